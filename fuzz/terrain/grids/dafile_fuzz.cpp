// The direct-access container under grids and dumps: the header block and every record
// are read into buffers of the sizes the header gives, as the grid and dump readers do.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/fuzzsupport.h"
#include "terrain/grids/dafile.h"

namespace {
volatile uint32_t g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string path = qvfuzz::WriteInput(data, size, "input.da");
  CDAFile f;
  if (!f.OpenFile(path, CDAFile::modeRead)) return 0;
  QV_FUZZ_CHECK(CDAFile::SizesValid(f.GetHeaderLength(), f.GetRecordLength(), f.GetRecordCount()));
  std::vector<uint8_t> header(f.GetHeaderLength());
  uint32_t sum = f.ReadHeaderBlock(header.data());
  std::vector<uint8_t> record(f.GetRecordLength());
  // Records past the end of a short file read short or fail; the walk stops at the first
  // that fails, and at the size of the input.
  const uint32_t count = std::min<uint64_t>(f.GetRecordCount(), size + 1);
  for (uint32_t r = 1; r <= count; ++r) {
    const uint32_t got = f.ReadRecord(r, record.data());
    QV_FUZZ_CHECK(got <= record.size());
    if (!got) break;
    for (uint32_t i = 0; i < got; ++i) sum += record[i];
  }
  uint8_t bytes[64];
  for (uint64_t at : {uint64_t{0}, uint64_t{f.GetHeaderLength()}, uint64_t{size / 2}, uint64_t{size}})
    if (f.SeekByte(at)) sum += static_cast<uint32_t>(f.ReadBytes(bytes, sizeof bytes));
  g_sink = sum;
  f.CloseFile();
  return 0;
}
