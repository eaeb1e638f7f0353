// Batch export list files: every line checked as a run file and added once, then the
// list written out and read back to the same entries.
#include <cstdint>
#include <string>

#include "fuzz/support/fuzzsupport.h"
#include "photomontage/data/batchexportlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  CBatchRunList list;
  int32_t cause = 0;
  QV_FUZZ_CHECK(list.ReadListFile(qvfuzz::WriteInput(data, size, "input.txt"), &cause));
  for (const std::string& e : list.Entries()) QV_FUZZ_CHECK(!e.empty() && e.back() != ' ');
  const std::string saved = qvfuzz::Folder() + "/saved.txt";
  if (!WriteBatchListFile(saved, list.Entries(), &cause)) return 0;
  CBatchRunList back;
  QV_FUZZ_CHECK(back.ReadListFile(saved, &cause));
  QV_FUZZ_CHECK(back.Entries() == list.Entries());
  return 0;
}
