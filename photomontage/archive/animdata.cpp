/*
 * Reads and writes the text description of an animation and ties it to the frame archive beside
 * it. When an animation is made, the frame count and image type must be settled before the archive
 * is created, because its name is built from them; StoreFile then writes the description. Loading
 * goes the other way: LoadFile reads the text, has CheckPlayable test the counts, and only then
 * derives the names and opens the archive. The four block arrays run in parallel, with one entry
 * per block in each, and one archive at most is held at a time.
 */
#include "photomontage/archive/animdata.h"

#include "datadocs/settings/settingsio.h"
#include "foundation/errors/errorlist.h"
#include "foundation/files/datastream.h"
#include "platform/messagebox.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <new>

using qvdd::RL;

namespace {
constexpr const char* kTag = "[ANIMDATA]";
// Blocks read before the count is trusted: the arrays grow as blocks are met.
constexpr int32_t kReserveLimit = 4096;

// Either separator counts and the last one wins, so "/p\ani/park.pnga" gives "park.pnga". A path
// that ends in a separator gives an empty name.
std::string FileNamePart(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

// A virtual call made in a constructor stays in this class, so a derived class's SetDefaults does
// not run here.
CAnimData::CAnimData() : CQVData("animation", kTag, 5, 0, nullptr) { SetDefaults(); }

CAnimData::~CAnimData() { CloseArchive(true); }

// Leaves the paths and the block arrays alone; ResetData and AllocateFrames clear the arrays
// themselves. The zeros in NoOfFrames and TimeStep are values CheckPlayable refuses, so a
// description that never sets them is not played.
void CAnimData::SetDefaults() {
  ArchiveType = 1;
  ImageType = 2;
  PlayMode = 2;
  ClientWidth = ClientHeight = 0;
  NoOfFrames = 0;
  FramesPerSec = 10;
  SpeedUp = 0.0;
  TimeStep = 0.0;
  NoOfBlocks = 0;
  NoOfArchives = 0;
  m_ArchiveNames.clear();
  m_nOutputFormat = 5;
}

// The base path is not cleared here, unlike in AllocateFrames.
void CAnimData::ResetData() {
  CQVData::ResetData();
  HorizontalOrig.clear(), VerticalOrig.clear(), HorizontalLength.clear(), VerticalLength.clear();
  m_nBlockRoom = 0;
  CloseArchive(true);
  SetDefaults();
}

// A negative n counts as 0. The full n is kept in m_nBlockRoom, but memory is reserved for 4096
// blocks at most. The base path is emptied, so SetFileNames has to come after this call, not
// before it.
void CAnimData::AllocateFrames(int32_t n) {
  n = std::max(n, 0);
  m_nBlockRoom = n;
  HorizontalOrig.clear(), VerticalOrig.clear(), HorizontalLength.clear(), VerticalLength.clear();
  const size_t room = static_cast<size_t>(std::min(n, kReserveLimit));
  HorizontalOrig.reserve(room), VerticalOrig.reserve(room);
  HorizontalLength.reserve(room), VerticalLength.reserve(room);
  NoOfFrames = 0;
  NoOfBlocks = 0;
  m_strBasePath.clear();
}

// ImageType must be final by now: the background path is fixed here, while GetArchiveName builds
// its name anew on each call.
void CAnimData::SetFileNames(const std::string& basePath) {
  m_strBasePath = basePath;
  SetPathName(basePath + ".mva");
  m_strBackgroundPath = basePath + (ImageType == 1 ? "Ani.bmp" : "Ani.png");
}

// With base "/p/park" and 36 frames the result is "/p/park-F1To36.pnga". If NoOfFrames or
// ImageType changes after CreateArchive, OpenArchive looks for a different file. The number takes
// 11 characters at most, so the tail fits its buffer.
std::string CAnimData::GetArchiveName() const {
  char tail[48];
  std::snprintf(tail, sizeof tail, ImageType == 1 ? "-F1To%ld.bmpa" : "-F1To%ld.pnga",
                long(NoOfFrames));
  return m_strBasePath + tail;
}

// With forget false the object stays, so GetArchive still returns it although it has been closed.
void CAnimData::CloseArchive(bool forget) {
  if (!m_pArchive) return;
  m_pArchive->Close(forget);
  if (forget) m_pArchive.reset();
}

// The archive in use is closed before the new one is tried, and m_pArchive is set only on success.
// After a failure GetArchive therefore returns null, not the earlier archive.
bool CAnimData::OpenOrCreate(bool create, const char* where) {
  const std::string name = GetArchiveName();
  CloseArchive(true);
  std::unique_ptr<qvar::ArchiveIO> archive(new (std::nothrow) qvar::ArchiveIO);
  if (!archive) {
    GetErrorList().SetError(15451, name.c_str(), where);
    return false;
  }
  const bool ok = create ? archive->OpenCreate(name) : archive->OpenRead(name);
  if (!ok) {
    // The error belongs to the local archive object, which is destroyed on return, so it is passed
    // to the list first.
    GetErrorList().AddCaller(archive->GetErrorBase(), where);
    return false;
  }
  m_pArchive = std::move(archive);
  if (create) m_ArchiveNames.push_back(FileNamePart(name));
  return true;
}

bool CAnimData::CreateArchive() { return OpenOrCreate(true, "CAnimData::CreateArchive()"); }

bool CAnimData::OpenArchive() { return OpenOrCreate(false, "CAnimData::OpenArchive()"); }

bool CAnimData::StoreFile(int32_t clientWidth, int32_t clientHeight) {
  ClientWidth = clientWidth;
  ClientHeight = clientHeight;
  // Taken from the list, so that the count written matches the ArchiveName lines that
  // InputArchives will expect.
  NoOfArchives = static_cast<int32_t>(m_ArchiveNames.size());
  m_nOutputFormat = 5;
  if (!OnSaveDocument(m_strBasePath + ".mva", true)) {
    GetErrorList().AddError(15002, nullptr, "CAnimData::StoreFile()");
    return false;
  }
  return true;
}

// sysconf returns -1 for a value it cannot tell, and the budget is then 1 GiB. With 4194304 pages
// of 4096 bytes (16 GiB) it is 8 GiB.
uint64_t CAnimData::BlockMemoryBudget() {
  const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || size <= 0) return uint64_t{1} << 30;
  return uint64_t(pages) * uint64_t(size) / 2;
}

bool CAnimData::CheckPlayable(uint64_t budget, std::string& reason) const {
  // The assignment binds tighter than the comma, so the reason is set and false is returned. This
  // test must come first, since NoOfFrames is a divisor below.
  if (NoOfFrames < 1) return reason = "NoOfFrames is below 1", false;
  // Written as a negation so that a NaN is refused too.
  if (!(TimeStep > 0)) return reason = "TimeStep is not above 0", false;
  if (NoOfBlocks < 0 || static_cast<size_t>(NoOfBlocks) > HorizontalOrig.size())
    return reason = "NoOfBlocks does not match the blocks", false;
  // The block bitmaps of every frame: rows of 3 bytes a pixel padded to 4, and the
  // bookkeeping of each bitmap, so that many tiny blocks count too. Summed so that no
  // sum overflows.
  constexpr uint64_t kBitmapBookkeeping = 1024;
  // Dividing the budget, instead of multiplying the block sizes by the frame count, keeps the
  // numbers small enough not to overflow.
  const uint64_t perFrame = budget / uint64_t(NoOfFrames);
  uint64_t bytes = 0;
  for (int32_t b = 0; b < NoOfBlocks; ++b) {
    const int32_t w = HorizontalLength[size_t(b)], h = VerticalLength[size_t(b)];
    if (w < 1 || h < 1) return reason = "A block has a size below 1", false;
    // A block 101 wide needs 303 bytes a row, padded to 304. With a budget of 1000000 and 100
    // frames, perFrame is 10000, so a first block may have (10000 - 1024) / 304 = 29 rows; one of
    // 50 rows is refused.
    const uint64_t row = (uint64_t(w) * 3 + 3) / 4 * 4;
    const uint64_t left = perFrame - bytes;  // bytes never exceeds perFrame
    if (left < kBitmapBookkeeping || uint64_t(h) > (left - kBitmapBookkeeping) / row)
      return reason = "The blocks of all frames do not fit in memory", false;
    bytes += row * uint64_t(h) + kBitmapBookkeeping;
  }
  return true;
}

bool CAnimData::LoadFile(const std::string& name) {
  static const char* kWhere = "CAnimData::LoadFile()";
  std::string base;
  if (!name.empty()) {
    // The last four characters are cut without a look at them, so the name must carry its ".mva".
    base = name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
  } else {
    base = m_strBasePath;
    if (base.empty()) {
      plat::MessageBox("Animation file name is not defined\nIn source : CAnimData::LoadFile()");
      return false;
    }
  }
  if (!OnOpenDocument(base + ".mva")) {
    GetErrorList().SetError(10024, (base + ".mva").c_str(), kWhere);
    return false;
  }
  std::string reason;
  if (!CheckPlayable(BlockMemoryBudget(), reason)) {
    GetErrorList().SetError(10024, base + ".mva: " + reason, kWhere);
    return false;
  }
  // Has to follow the reading, because ImageType and NoOfFrames from the description decide the
  // names. A failure before this point leaves the stored paths as SetFileNames last set them, but
  // the fields already read stay changed.
  SetFileNames(base);
  return OpenArchive();
}

bool CAnimData::TextOutputRel5(CDataStream& s) {
  s.OutputFirstLine(kTag, 5, 0);
  if (!m_header.Output(s)) return false;
  s.OutputTag("[GENERAL]");
  s.OutputInt("ArchiveType", "%ld", ArchiveType);
  s.OutputInt("ImageType", "%ld", ImageType);
  s.OutputInt("PlayMode", "%ld", PlayMode);
  s.OutputInt("ClientWidth", "%ld", ClientWidth);
  s.OutputInt("ClientHeight", "%ld", ClientHeight);
  s.OutputTag("[ENDGENERAL]");
  s.OutputTag("[FRAMES]");
  s.OutputInt("NoOfFrames", "%ld", NoOfFrames);
  s.OutputInt("FramesPerSec", "%ld", FramesPerSec);
  s.OutputDouble("SpeedUp", SpeedUp, "%.1f");
  // Three decimals round the step to milliseconds: 1/30 s is stored as 0.033, and that is the step
  // a reloaded animation has.
  s.OutputDouble("TimeStep", TimeStep, "%.3f");
  s.OutputTag("[ENDFRAMES]");
  s.OutputTag("[ARCHIVES]");
  s.OutputInt("NoOfArchives", "%ld", NoOfArchives);
  for (int32_t i = 0; i < NoOfArchives && i < static_cast<int32_t>(m_ArchiveNames.size()); ++i)
    s.OutputKey("ArchiveName", m_ArchiveNames[size_t(i)]);
  s.OutputTag("[ENDARCHIVES]");
  s.OutputTag("[BLOCKS]");
  // Limited to the blocks held, so the count in the file equals the number of [BLOCK] sections
  // after it; InputBlocks fails if there are fewer.
  const int32_t blocks = std::min<int32_t>(NoOfBlocks, static_cast<int32_t>(HorizontalOrig.size()));
  s.OutputInt("NoOfBlocks", "%ld", blocks);
  for (int32_t b = 0; b < blocks; ++b) {
    s.OutputTag("[BLOCK]");
    s.OutputInt("HorizontalOrig", "%ld", HorizontalOrig[size_t(b)]);
    s.OutputInt("VerticalOrig", "%ld", VerticalOrig[size_t(b)]);
    s.OutputInt("HorizontalLength", "%ld", HorizontalLength[size_t(b)]);
    s.OutputInt("VerticalLength", "%ld", VerticalLength[size_t(b)]);
    s.OutputTag("[ENDBLOCK]");
  }
  s.OutputTag("[ENDBLOCKS]");
  s.OutputTag("[ENDANIMDATA]");
  return true;
}

// Later formats are refused before anything is read into the fields. Format 5 is read here, and
// the remaining ones are left to the base class.
bool CAnimData::TextInput(CDataStream& s) {
  if (!s.InputFirstLine(kTag)) return false;
  if (IsLaterFormat(s.m_nFormatMajor, s.m_nFormatMinor)) return false;
  m_nFormatRead = s.m_nFormatMajor;
  return s.m_nFormatMajor == 5 ? TextInputRel5(s) : CQVData::TextInput(s);
}

// The chain stops at the first field that fails; the fields after it keep the values they had.
bool CAnimData::InputGeneral(CDataStream& s) {
  return RL(s, "ArchiveType", ArchiveType, qvfile::FieldKind::code) && RL(s, "ImageType", ImageType, qvfile::FieldKind::code) &&
         RL(s, "PlayMode", PlayMode, qvfile::FieldKind::code) && RL(s, "ClientWidth", ClientWidth, qvfile::FieldKind::pixels) &&
         RL(s, "ClientHeight", ClientHeight, qvfile::FieldKind::pixels);
}

bool CAnimData::InputFrames(CDataStream& s) {
  return RL(s, "NoOfFrames", NoOfFrames, qvfile::FieldKind::count) && RL(s, "FramesPerSec", FramesPerSec, qvfile::FieldKind::factor) &&
         s.ReadDouble("SpeedUp", SpeedUp, qvfile::FieldKind::windSpeed) && s.ReadDouble("TimeStep", TimeStep, qvfile::FieldKind::time);
}

// Names are added to the list as it stands, so it must be empty beforehand, which SetDefaults sees
// to.
bool CAnimData::InputArchives(CDataStream& s) {
  if (!RL(s, "NoOfArchives", NoOfArchives, qvfile::FieldKind::count) || NoOfArchives < 0) return false;
  for (int32_t i = 0; i < NoOfArchives; ++i) {
    std::string name;
    if (!s.InputString("ArchiveName", name)) return false;
    m_ArchiveNames.push_back(name);
  }
  return true;
}

bool CAnimData::InputBlocks(CDataStream& s) {
  if (!RL(s, "NoOfBlocks", NoOfBlocks, qvfile::FieldKind::count) || NoOfBlocks < 0) return false;
  // The count comes from the file: the arrays grow with the blocks actually present.
  HorizontalOrig.clear(), VerticalOrig.clear(), HorizontalLength.clear(), VerticalLength.clear();
  const int32_t count = NoOfBlocks;
  const size_t room = static_cast<size_t>(std::min(count, kReserveLimit));
  HorizontalOrig.reserve(room), VerticalOrig.reserve(room);
  HorizontalLength.reserve(room), VerticalLength.reserve(room);
  for (int32_t b = 0; b < count; ++b) {
    int32_t h = 0, v = 0, w = 0, l = 0;
    // A block is read into locals and appended only when complete, so the four arrays keep equal
    // lengths even when the input breaks off.
    if (!(s.InputTag("[BLOCK]") && RL(s, "HorizontalOrig", h, qvfile::FieldKind::metres) && RL(s, "VerticalOrig", v, qvfile::FieldKind::metres) &&
          RL(s, "HorizontalLength", w, qvfile::FieldKind::metres) && RL(s, "VerticalLength", l, qvfile::FieldKind::metres) && s.InputTag("[ENDBLOCK]")))
      return false;
    HorizontalOrig.push_back(h), VerticalOrig.push_back(v);
    HorizontalLength.push_back(w), VerticalLength.push_back(l);
  }
  m_nBlockRoom = count;
  return true;
}

// The sections may come in any order, and a missing one is no error here. Reading ends well at
// [ENDANIMDATA] or when no tag is left; a known section that is broken makes it fail.
bool CAnimData::TextInputRel5(CDataStream& s) {
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  std::string tag;
  while (qvdd::PeekTag(s, tag)) {
    bool ok = true;
    if (tag == "[ENDANIMDATA]") {
      s.InputTag(tag.c_str());
      return true;
    }
    if (tag == "[GENERAL]") {
      s.InputTag(tag.c_str());
      ok = InputGeneral(s) && s.InputTag("[ENDGENERAL]");
    } else if (tag == "[FRAMES]") {
      s.InputTag(tag.c_str());
      ok = InputFrames(s) && s.InputTag("[ENDFRAMES]");
    } else if (tag == "[ARCHIVES]") {
      s.InputTag(tag.c_str());
      ok = InputArchives(s) && s.InputTag("[ENDARCHIVES]");
    } else if (tag == "[BLOCKS]") {
      s.InputTag(tag.c_str());
      ok = InputBlocks(s) && s.InputTag("[ENDBLOCKS]");
    } else {
      // An unknown section is passed over tag by tag: its opening, inner and closing tags each
      // come through this branch.
      s.InputTag(tag.c_str());
      if (!s.SkipToNextTag()) return true;
    }
    if (!ok) return false;
  }
  return true;
}
