/*
 * Reads a frame archive back, either to play it in a view or to export its blocks as image files.
 * For playing, OpenDIBArray decodes the whole animation into m_pDIB, indexed by frame and then
 * block, so that the display loop just copies bitmaps. Export decodes one block at a time through
 * ExtractBlockDIB and does not fill m_pDIB. Both routes start with LoadFile, since the counts,
 * block rectangles and archive are used straight after it, and both decode in ReadBlock.
 */
#include "photomontage/animation/animplay.h"

#include "foundation/errors/errorlist.h"
#include "foundation/images/dibimage.h"
#include "photomontage/animation/animate.h"
#include "photomontage/archive/archiveimage.h"
#include "photomontage/archive/archiveobject.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <thread>

CAnimPlay::CAnimPlay() = default;

CAnimPlay::~CAnimPlay() = default;

void CAnimPlay::ResetData() {
  CAnimData::ResetData();
  FreeDIBArray();
}

void CAnimPlay::AllocateFrames(int32_t n) {
  CAnimData::AllocateFrames(n);
  // Bitmaps held for the earlier frame count no longer fit, so they are dropped.
  FreeDIBArray();
}

// The array owns its bitmaps through unique_ptr: clearing it destroys them, and raw pointers taken
// from it become invalid.
void CAnimPlay::FreeDIBArray() { m_pDIB.clear(); }

bool CAnimPlay::CreateDIBArray() {
  FreeDIBArray();
  std::string reason;
  // The counts come from a file: checked against memory before they size anything.
  if (!CheckPlayable(BlockMemoryBudget(), reason)) {
    GetErrorList().SetError(15015, "Allocating m_pDIB array: " + reason,
                            "CAnimPlay::CreateDIBArray()");
    return false;
  }
  m_pDIB.resize(size_t(NoOfFrames));
  for (auto& frame : m_pDIB) {
    frame.resize(size_t(NoOfBlocks));
    // These are empty image objects; OpenDIBArray gives them their size and pixels.
    for (auto& block : frame) block = std::make_unique<CDIBImage>();
  }
  return true;
}

// The bitmap must already be created at the block's size, because its own buffer is offered to the
// archive as the place to decode into.
bool CAnimPlay::ReadBlock(int32_t frame, int32_t block, CDIBImage& bitmap, const char* caller) {
  qvar::ArchiveIO* archive = GetArchive();
  const int32_t w = HorizontalLength[size_t(block)], h = VerticalLength[size_t(block)];
  const std::string name = CAnimate::MemberName(frame, block);
  if (!archive) {
    GetErrorList().SetError(15403, "Archive is not valid", caller);
    return false;
  }
  qvar::ArchiveReadImage reader;
  // Members hold red first, bitmaps blue first. The row order needs no change, as both start with
  // the bottom row.
  reader.m_bBGR = true;
  const size_t size = size_t(h) * size_t(bitmap.GetRowLength());
  std::unique_ptr<qvar::ArchiveObject> o = archive->ReadFile(name, bitmap.GetBits(), size, reader);
  // A null result and an object of another type both give null here, so one branch handles both.
  auto* image = dynamic_cast<qvar::ArchiveImage*>(o.get());
  if (!image) {
    GetErrorList().AddCaller(archive->GetErrorBase(), caller);
    return false;
  }
  // When the decoder used the bitmap's buffer, the image must give up ownership before any return
  // below, or destroying it would free the bitmap's pixels.
  if (image->m_pData == bitmap.GetBits()) image->m_bOwnsData = false;
  // Rows of another width or count would land in the bitmap with the wrong stride.
  if (image->m_nWidth != uint32_t(w) || image->m_nHeight != uint32_t(h) ||
      image->m_nBitsPerPixel != 24) {
    char text[160];
    std::snprintf(text, sizeof text, "%s: %u x %u, the block is %d x %d", name.c_str(),
                  image->m_nWidth, image->m_nHeight, w, h);
    GetErrorList().SetError(10024, text, caller);
    return false;
  }
  // The decoder may have used a buffer of its own. The smaller of the two sizes bounds the copy.
  if (image->m_pData != bitmap.GetBits()) {
    const size_t bytes = std::min(image->DataBytes(), size);
    std::copy_n(image->m_pData, bytes, bitmap.GetBits());
  }
  return true;
}

bool CAnimPlay::LoadDIB(int32_t frame, int32_t block) {
  static const char* kWhere = "CAnimPlay::LoadDIB()";
  // Both vector levels are checked before indexing, so a call before CreateDIBArray fails with an
  // error entry.
  if (frame < 0 || block < 0 || size_t(frame) >= m_pDIB.size() ||
      size_t(block) >= m_pDIB[size_t(frame)].size() || !m_pDIB[size_t(frame)][size_t(block)]) {
    char text[64];
    std::snprintf(text, sizeof text, "m_pDIB[%d][%d] == NULL", frame, block);
    GetErrorList().SetError(15403, text, kWhere);
    return false;
  }
  return ReadBlock(frame, block, *m_pDIB[size_t(frame)][size_t(block)], kWhere);
}

std::unique_ptr<CDIBImage> CAnimPlay::ExtractBlockDIB(int32_t frame, int32_t block) {
  static const char* kWhere = "CAnimPlay::ExtractBlockDIB()";
  // A bad block number returns null without an error entry; BlockExport adds its own for any null.
  // On success the caller owns the bitmap.
  if (block < 0 || block >= NoOfBlocks || size_t(block) >= HorizontalLength.size()) return nullptr;
  auto bitmap = std::unique_ptr<CDIBImage>(new (std::nothrow) CDIBImage);
  char text[128];
  if (!bitmap) {
    std::snprintf(text, sizeof text, "When allocating DIB for block export, frame = %d, block = %d",
                  frame, block);
    GetErrorList().SetError(15015, text, kWhere);
    return nullptr;
  }
  const int32_t w = HorizontalLength[size_t(block)], h = VerticalLength[size_t(block)];
  // The resulting size is compared as well, since ReadBlock fills the buffer on the strength of w
  // and h.
  if (!bitmap->CreateImage(24, w, h, 1) || bitmap->GetWidth() != w || bitmap->GetHeight() != h) {
    std::snprintf(text, sizeof text, "Creating DIB : frame, block, width, height = %d, %d, %d, %d",
                  frame, block, w, h);
    GetErrorList().SetError(15015, text, kWhere);
    return nullptr;
  }
  if (!ReadBlock(frame, block, *bitmap, kWhere)) return nullptr;
  return bitmap;
}

int32_t CAnimPlay::OpenDIBArray() {
  static const char* kWhere = "CAnimPlay::OpenDIBArray()";
  FreeDIBArray();
  if (!GetArchive()) {
    GetErrorList().SetError(15403, "Archive is not valid", kWhere);
    return 0;
  }
  if (!CreateDIBArray()) {
    GetErrorList().AddError(15403, nullptr, kWhere);
    return 0;
  }
  for (int32_t f = 0; f < NoOfFrames; ++f)
    for (int32_t b = 0; b < NoOfBlocks && ArchiveType == 1; ++b) {
      CDIBImage& bitmap = *m_pDIB[size_t(f)][size_t(b)];
      const int32_t w = HorizontalLength[size_t(b)], h = VerticalLength[size_t(b)];
      if (!bitmap.CreateImage(24, w, h, 1) || bitmap.GetWidth() != w || bitmap.GetHeight() != h) {
        char text[128];
        std::snprintf(text, sizeof text, "Frame, block, width, height = %d, %d, %d, %d", f, b, w, h);
        GetErrorList().SetError(15015, text, kWhere);
        FreeDIBArray();
        return 0;
      }
      if (!LoadDIB(f, b)) {
        GetErrorList().AddError(15403, nullptr, kWhere);
        FreeDIBArray();
        return 0;
      }
    }
  return 1;
}

bool CAnimRel5::ViewAnimate(const std::string& path, CDIBImage& picture, IAnimationView& view) {
  static const char* kWhere = "CAnimRel5::ViewAnimate()";
  CAnimPlay play;
  if (!play.LoadFile(path)) {
    GetErrorList().AddError(15002, nullptr, kWhere);
    return false;
  }
  // Blocks are drawn at stored pixel positions without scaling, so they fit just the client width
  // they were made for.
  if (play.ClientWidth != view.GetClientWidth()) {
    GetErrorList().SetError(
        10024, "Display size does not match stored version.\nThe animation will have to be re-run",
        kWhere);
    return false;
  }
  if (!play.OpenDIBArray()) {
    GetErrorList().AddError(15002, nullptr, kWhere);
    return false;
  }
  const bool pan = m_bPan && m_nPanTime >= 1;
  const double range = pan ? double(view.GetScrollableWidth() - view.GetClientWidth()) : 0;
  // Pixels per frame: a range of 600 with m_nPanTime 10 and TimeStep 0.1 is 600 / 100 = 6. Both
  // times are in seconds.
  double step = pan ? range / (m_nPanTime / play.TimeStep) : 0;
  double position = view.GetScrollX();

  // A stop requested before this point is discarded. Apart from a drawing failure, the loop relies
  // on code called from it, such as PumpMessages, to set m_bStop.
  m_bStop = 0;
  m_nShown = 0;
  double slack = 0;
  const auto start = m_Now();
  auto sleep = m_Sleep ? m_Sleep : [](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); };
  for (int64_t n = 0; !m_bStop; ++n) {
    const int32_t k = static_cast<int32_t>(n % play.NoOfFrames);
    if (pan && range > 0) {
      position += step;
      // Turns round at the ends: 598 plus a step of 6 is held at 600 and the step becomes -6. The
      // position stays a double so that fractions of a pixel add up between frames.
      if (position > range) position = range, step = -step;
      if (position < 0) position = 0, step = -step;
      view.ScrollTo(static_cast<int32_t>(position), view.GetScrollY());
    }
    // Every frame covers the same rectangles, so the new blocks overwrite the previous ones and
    // the rest of the picture needs no redrawing.
    for (int32_t i = 0; i < play.NoOfBlocks; ++i) {
      const CDIBImage* block = play.m_pDIB[size_t(k)][size_t(i)].get();
      // Blocks are clipped to the picture as they are copied.
      if (!block || !block->BitBltTo(picture, play.HorizontalOrig[size_t(i)],
                                     play.VerticalOrig[size_t(i)], 0, 0, block->GetWidth(),
                                     block->GetHeight())) {
        plat::MessageBox("Failure drawing image for animation display");
        m_bStop = 1;
      }
    }
    view.DrawPicture(picture, view.GetScrollX(), view.GetScrollY());
    ++m_nShown;
    // Due times count from the start, not from the previous frame, so a late frame shortens the
    // following waits. At TimeStep 0.04 the third frame is due at 120 ms; with 95 ms elapsed the
    // wait is 25.
    const double due = std::trunc(double(m_nShown) * 1000 * play.TimeStep);
    const double elapsed =
        std::chrono::duration<double, std::milli>(m_Now() - start).count();
    const double wait = std::trunc(due - elapsed);
    if (wait >= 1 && wait <= 2999) sleep(std::chrono::milliseconds(static_cast<int64_t>(wait)));
    // Negative waits count too, so running late lowers the sum.
    slack += wait;
    if (!m_bStop) view.PumpMessages();
  }
  // Frees the decoded frames before a message box waits for the user.
  play.FreeDIBArray();
  const double total = std::trunc(double(m_nShown) * 1000 * play.TimeStep);
  // The share of playing time spent working: 100 frames at 0.04 s make 4000 ms, and waits
  // totalling 3000 give 0.25. Above 1 the waits sum to less than zero, so display fell behind.
  m_dBusy = total > 0 ? 1 - slack / total : 1;
  if (m_dBusy > 1) {
    plat::MessageBox("The number of frames is too high.\nCannot display at the frame rate.");
  } else {
    // The floor keeps the divisor below above zero when nearly all the time was spent waiting.
    m_dBusy = std::max(m_dBusy, 0.001);
    m_nMaxRate = std::min<int64_t>(static_cast<int64_t>(play.NoOfFrames / m_dBusy), 50);
    char text[256];
    std::snprintf(text, sizeof text, "%s\n\n%s%ld\n%s", "Animation ended.",
                  "The maximum frame rate is ", long(m_nMaxRate),
                  "for this photomontage and display setting");
    plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Information);
  }
  return true;
}

int32_t CAnimRel5::BlockExport(const std::string& path, int32_t imageType) {
  static const char* kWhere = "CAnimRel5::BlockExport()";
  const char* ext = imageType == 1 ? ".bmp" : imageType == 2 ? ".jpg" : ".png";
  // Drops the last four characters as the extension: "out/site.abc" gives folder "out" and name
  // "site", so the first PNG is "out/siteFR001BL001.png". A shorter path leaves the base empty.
  const std::string base = path.size() >= 4 ? path.substr(0, path.size() - 4) : std::string();
  const size_t slash = base.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? std::string() : base.substr(0, slash);
  const std::string name = slash == std::string::npos ? base : base.substr(slash + 1);
  plat::MessageBox(std::string("The images will be stored in folder:\n\n") + folder +
                       "\n\nwith names:\n\n" + name + "FRxxxBLyyy" + ext +
                       "\n\nwhere frame number xxx is 001, 002 etc." +
                       "\nand     block number yyy is 001, 002 etc.",
                   {}, plat::Buttons::Ok, plat::Icon::Information);
  CAnimPlay play;
  if (!play.LoadFile(path)) {
    GetErrorList().AddError(15002, nullptr, kWhere);
    return 0;
  }
  bool all = true;
  for (int32_t f = 1; f <= play.NoOfFrames && all; ++f) {
    for (int32_t b = 1; b <= play.NoOfBlocks; ++b) {
      // File names count from 1, members from 0: FR001BL001 comes from L00_X00_Y00.png.
      std::unique_ptr<CDIBImage> bitmap = play.ExtractBlockDIB(f - 1, b - 1);
      if (!bitmap) {
        char text[64];
        std::snprintf(text, sizeof text, "Frame %d, block %d", f, b);
        GetErrorList().SetError(15410, text, kWhere);
        all = false;
        // A block that cannot be read ends its frame at once, and the outer test on all then ends
        // the export.
        break;
      }
      char file[64];
      std::snprintf(file, sizeof file, "FR%03ldBL%03ld", long(f), long(b));
      const std::string out = base + file + ext;
      if (!bitmap->SaveDIB(out)) {
        std::string subject = out;
        if (bitmap->m_nError == 5) subject += "\n\nPossibly trying to write to a read-only medium";
        // 15404 stands in when the bitmap reports no error number of its own.
        GetErrorList().SetError(bitmap->m_nError ? bitmap->m_nError : 15404, subject, kWhere);
        all = false;  // the rest of this frame is still written
      }
    }
  }
  char text[160];
  std::snprintf(text, sizeof text, "Exported %d frames, each with %d blocks.\n\ngiving a total of %d images",
                play.NoOfFrames, play.NoOfBlocks, play.NoOfFrames * play.NoOfBlocks);
  plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Information);
  // After a failure the result is 0, but files already written stay on disk.
  return all ? 1 : 0;
}
