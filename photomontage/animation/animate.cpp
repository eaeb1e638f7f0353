/*
 * Stores the rendered frames of an animation as PNG members of an archive, one for each block of a
 * frame. Blocks are gathered first, by ClipBlock, into four parallel vectors that share one index;
 * CopyDIB merges them at frame 0, and from then on that index names the members. Frame 0 must
 * therefore come first, after the last block is added, and frame NoOfFrames - 1 last, because
 * these two calls create and close the archive. Failures are put on the shared error list and
 * returned as false.
 */
#include "photomontage/animation/animate.h"

#include "foundation/errors/errorlist.h"
#include "foundation/images/dibimage.h"
#include "foundation/threading/parallelfor.h"
#include "mapdata/archive/maparchiveimage.h"
#include "photomontage/archive/archiveimage.h"
#include "photomontage/archive/archiveobject.h"
#include "photomontage/archive/imagepng.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

CAnimate::CAnimate() = default;

CAnimate::~CAnimate() = default;

void CAnimate::ResetData() {
  CAnimData::ResetData();
  m_RotationStep.clear();
}

void CAnimate::AllocateFrames(int32_t n) {
  // This wipes the steps, so SetRotationSteps has to run afterwards; it sizes the vector again, by
  // turbine.
  CAnimData::AllocateFrames(n);
  m_RotationStep.assign(static_cast<size_t>(std::max(n, 0)), 0.0);
}

void CAnimate::SetRotationSteps(int32_t turbines, const float* rpm, const int32_t* blades) {
  m_RotationStep.assign(static_cast<size_t>(std::max(turbines, 0)), 0.0);
  for (int32_t i = 0; i < turbines; ++i) {
    const double s = rpm[i];
    const int32_t b = blades[i];
    const double speed = (SpeedUp / 100 + 1) * s;
    // Skipped turbines keep the 0.0 from assign. The negated test also catches a NaN speed, and
    // the divisors below stay above zero.
    if (b <= 0 || !(speed > 0) || NoOfFrames <= 0) continue;
    const double spacing = 360.0 / b;
    const double revolution = 60 / speed;
    const double passings = TimeStep * NoOfFrames * 360 / revolution / spacing;
    // Rounding to whole spacings closes the loop. With 3 blades, 20 rpm, SpeedUp 0, TimeStep 0.1
    // and 48 frames, passings is 4.8, rounded to 5, so the step is 5 * 120 / 48 = 12.5 degrees
    // instead of 12. Under half a spacing rounds to 0 and the rotor stands still.
    m_RotationStep[size_t(i)] = std::trunc(passings + 0.5) * spacing / NoOfFrames;
  }
}

double CAnimate::GetRotationStep(int32_t turbine) const {
  return turbine >= 0 && static_cast<size_t>(turbine) < m_RotationStep.size()
             ? m_RotationStep[size_t(turbine)]
             : 0.0;
}

int32_t CAnimate::ClipBlock(bool add, int32_t top, int32_t rows, int32_t left, int32_t width,
                            int32_t height) {
  // Only rows are clipped; columns may hang over the sides, where ConvertBlock leaves white. Top
  // -10 with 50 rows in a 480-row picture gives rows 0 to 39, count 40. The 64-bit sums keep top +
  // rows from overflowing.
  const int64_t ctop = top > 0 ? top : 0;
  const int64_t cbottom = std::min<int64_t>(int64_t(top) + rows - 1, int64_t(height) - 1);
  const int64_t count = cbottom - ctop + 1;
  if (add && count >= 1 && width >= 1) {
    HorizontalOrig.push_back(left);
    VerticalOrig.push_back(static_cast<int32_t>(ctop));
    HorizontalLength.push_back(width);
    VerticalLength.push_back(static_cast<int32_t>(count));
    NoOfBlocks = static_cast<int32_t>(HorizontalOrig.size());
  }
  // Zero or negative when the block lies wholly above or below the picture: top 500, 20 rows,
  // height 480 gives -20.
  return static_cast<int32_t>(count);
}

void CAnimate::MergeBlocks() {
  // Edges are inclusive, so a pair must share a pixel: columns 0-9 and 10-19 stay apart, 0-10 and
  // 10-19 can merge.
  auto right = [&](size_t i) { return int64_t(HorizontalOrig[i]) + HorizontalLength[i] - 1; };
  auto bottom = [&](size_t i) { return int64_t(VerticalOrig[i]) + VerticalLength[i] - 1; };
  bool merged = true;
  // A grown rectangle can reach blocks already passed over, so the scan restarts after each merge.
  // It ends because every merge removes a block.
  while (merged) {
    merged = false;
    const size_t n = HorizontalOrig.size();
    for (size_t i = 0; i < n && !merged; ++i) {
      for (size_t j = i + 1; j < n && !merged; ++j) {
        if (!(HorizontalOrig[i] <= right(j) && right(i) >= HorizontalOrig[j] &&
              VerticalOrig[i] <= bottom(j) && bottom(i) >= VerticalOrig[j]))
          continue;
        // The lambdas read the vectors live, so all four edges are taken before any is stored.
        const int64_t l = std::min(HorizontalOrig[i], HorizontalOrig[j]);
        const int64_t t = std::min(VerticalOrig[i], VerticalOrig[j]);
        const int64_t r = std::max(right(i), right(j)), b = std::max(bottom(i), bottom(j));
        HorizontalOrig[i] = static_cast<int32_t>(l);
        VerticalOrig[i] = static_cast<int32_t>(t);
        HorizontalLength[i] = static_cast<int32_t>(r - l + 1);
        VerticalLength[i] = static_cast<int32_t>(b - t + 1);
        for (auto* v : {&HorizontalOrig, &VerticalOrig, &HorizontalLength, &VerticalLength})
          v->erase(v->begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
    }
  }
  NoOfBlocks = static_cast<int32_t>(HorizontalOrig.size());
}

int32_t CAnimate::CheckSize() {
  int64_t pixels = 0;
  for (size_t b = 0; b < HorizontalOrig.size(); ++b)
    pixels += int64_t(HorizontalLength[b]) * VerticalLength[b];
  // The division comes first and drops part megapixels: 2,900,000 pixels over 1000 frames give
  // 2000, and under a million pixels gives 0 for any frame count.
  const int64_t estimate = int64_t(NoOfFrames) * (pixels / 1000000);
  NoOfArchives = 1;
  if (estimate > 1800) {
    char text[400];
    std::snprintf(text, sizeof text, "Size of archive file estimated to be %dMB.\n\n%s\n\n%s",
                  int(estimate + 1), "It may be too large but continuing.",
                  "Please contact Kelmor sending photo pixel width and height.");
    plat::MessageBox(text);
  }
  return static_cast<int32_t>(std::min<int64_t>(estimate, INT32_MAX));
}

// CAnimPlay::ReadBlock finds members by this same name, so a changed format would no longer match
// existing archives. Two digits are a minimum: frame 123, block 4 is "L123_X04_Y00.png".
std::string CAnimate::MemberName(int32_t frame, int32_t block) {
  char name[40];
  std::snprintf(name, sizeof name, "L%02d_X%02d_Y%02d.png", frame, block, 0);
  return name;
}

bool CAnimate::ConvertBlock(const CDIBImage& picture, int32_t b, std::vector<uint8_t>& rgb) const {
  if (picture.GetBPP() != 24 || picture.IsNull()) return false;
  const int32_t left = HorizontalOrig[size_t(b)], top = VerticalOrig[size_t(b)];
  const int32_t w = HorizontalLength[size_t(b)], h = VerticalLength[size_t(b)];
  // Rounds up to a multiple of 4 bytes: 5 pixels take 15 bytes, stored as 16.
  const size_t row = (size_t(w) * 3 + 3) / 4 * 4;
  rgb.assign(row * size_t(h), 255);
  // Block columns that fall inside the picture: left -3 starts at column 3, and left 795 with
  // width 10 in an 800-wide picture stops before column 5.
  const int32_t x0 = std::max(0, -left), x1 = std::min(w, picture.GetWidth() - left);
  for (int32_t r = 0; r < h; ++r) {
    // The first stored row is the block's bottom row, as a bottom-up bitmap holds it.
    const int32_t y = top + h - 1 - r;
    if (y < 0 || y >= picture.GetHeight()) continue;
    const uint8_t* src = picture.GetImageRow(y);
    uint8_t* dst = rgb.data() + size_t(r) * row;
    for (int32_t x = x0; x < x1; ++x) {
      const uint8_t* p = src + size_t(left + x) * 3;
      uint8_t* q = dst + size_t(x) * 3;
      q[0] = p[2], q[1] = p[1], q[2] = p[0];
    }
  }
  return true;
}

bool CAnimate::WriteImage(int32_t frame, int32_t block, int32_t width, int32_t height,
                          int32_t bits, uint8_t* pixels) {
  static const char* kWhere = "CAnimate::WriteImage()";
  qvar::ArchiveIO* archive = GetArchive();
  if (!archive || !archive->IsOpen()) {
    GetErrorList().SetError(15446, "Archive is invalid", kWhere);
    return false;
  }
  const int32_t format = bits == 8 ? qvma::kColourIndex : bits == 32 ? qvma::kRGBA : qvma::kRGB;
  qvar::ArchiveImage image;
  // The pixels stay the caller's; the image must not free them.
  image.m_bOwnsData = false;
  image.SetImage(uint32_t(width), uint32_t(height), format, 4, pixels);
  qvar::ArchiveWriteImage writer;
  writer.m_pari = &image;
  if (!archive->WriteFile(MemberName(frame, block), writer)) {
    GetErrorList().AddCaller(archive->GetErrorBase(), kWhere);
    return false;
  }
  return true;
}

bool CAnimate::CopyDIB(const CDIBImage& picture, int32_t frame) {
  static const char* kWhere = "CAnimate::CopyDIB()";
  if (picture.IsNull()) {
    GetErrorList().SetError(15011, "pDIBSrce is NULL", kWhere);
    return false;
  }
  if (frame == 0) {
    // Merging renumbers the blocks, so it has to be done before the first member is named.
    MergeBlocks();
    CheckSize();
    if (!CreateArchive()) {
      GetErrorList().AddError(15001, nullptr, kWhere);
      return false;
    }
  }
  qvar::ArchiveIO* archive = GetArchive();
  if (!archive || !archive->IsOpen()) {
    GetErrorList().SetError(15446, "Archive is invalid", "CAnimate::WriteImage()");
    return false;
  }
  // Each block converted and coded on its own core, then appended in block order.
  const size_t blocks = HorizontalOrig.size();
  std::vector<std::string> coded(blocks);
  std::vector<qv::ErrorBase> errors(blocks);
  // Each worker writes just its own slots, without a lock. A vector<bool> would pack neighbouring
  // flags into shared bytes and make these writes race.
  std::vector<char> converted(blocks, 0);
  {
    qvar::ImagePNG options;
    qvar::ImagePNG::OptionScope scope(options);
    qvma::ParallelFor(
        blocks,
        [&](size_t b) {
          std::vector<uint8_t> rgb;
          if (!ConvertBlock(picture, static_cast<int32_t>(b), rgb)) return;
          // Tells a refused picture (15448 below) from a coding failure, whose reason is in
          // errors[b].
          converted[b] = 1;
          qvar::ArchiveImage image;
          image.m_bOwnsData = false;
          image.SetImage(uint32_t(HorizontalLength[b]), uint32_t(VerticalLength[b]), qvma::kRGB, 4,
                         rgb.data());
          qvar::ImagePNG::Encode(image, coded[b], errors[b]);
        },
        m_nThreads);
  }
  for (size_t b = 0; b < blocks; ++b) {
    const int32_t nb = static_cast<int32_t>(b);
    char text[160];
    if (!converted[b]) {
      std::snprintf(text, sizeof text, "Frame, nb, nx, ny, width, height = %d, %d, %d, %d, %d, %d",
                    frame, nb, HorizontalOrig[b], VerticalOrig[b], HorizontalLength[b],
                    VerticalLength[b]);
      GetErrorList().SetError(15448, text, kWhere);
      return false;
    }
    bool ok = !coded[b].empty();
    if (ok) {
      qvar::ArchiveWriteBytes writer;
      writer.m_pBytes = &coded[b];
      ok = archive->WriteFile(MemberName(frame, nb), writer);
      if (!ok) GetErrorList().AddCaller(archive->GetErrorBase(), "CAnimate::WriteImage()");
    } else {
      GetErrorList().AddCaller(errors[b], "CAnimate::WriteImage()");
    }
    if (!ok) {
      GetErrorList().AddError(15002, nullptr, "CAnimate::AddNewImage()");
      GetErrorList().AddError(15001, "AddNewImage() error", kWhere);
      return false;
    }
  }
  // With a single frame, the same call creates and closes the archive.
  if (frame == NoOfFrames - 1) CloseArchive(false);
  return true;
}
