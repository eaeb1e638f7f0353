// Animation descriptions as the player loads them: read, the counts checked before they
// size anything, then saved and read back unchanged.
#include <cstdint>
#include <string>

#include "fuzz/support/fuzzsupport.h"
#include "photomontage/archive/animdata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string path = qvfuzz::WriteInput(data, size, "input.mva");
  CAnimData d;
  // The archive is not there: the load ends at the archive whatever the description.
  d.LoadFile(path);
  CAnimData read;
  if (!read.OnOpenDocument(path)) return 0;
  QV_FUZZ_CHECK(read.HorizontalOrig.size() == read.VerticalOrig.size() &&
                read.HorizontalLength.size() == read.VerticalLength.size() &&
                read.HorizontalOrig.size() == read.HorizontalLength.size());
  std::string reason;
  const bool playable = read.CheckPlayable(uint64_t{1} << 28, reason);
  read.SetFileNames(qvfuzz::Folder() + "/saved");
  read.NoOfArchives = static_cast<int32_t>(read.m_ArchiveNames.size());
  if (!read.OnSaveDocument(qvfuzz::Folder() + "/saved.mva", true)) return 0;
  CAnimData back;
  QV_FUZZ_CHECK(back.OnOpenDocument(qvfuzz::Folder() + "/saved.mva"));
  QV_FUZZ_CHECK(back.NoOfBlocks == read.NoOfBlocks || !playable);
  QV_FUZZ_CHECK(back.HorizontalOrig == read.HorizontalOrig || !playable);
  return 0;
}
