// An outside grid converted into one of the suite's grids as the terrain wizard converts
// it: the first bytes choose the format, kind, transformation and the release of the
// output; the header is checked alone first (a grid too large for the fuzzer's memory is
// left there), then read whole and written.
#include <cstdint>
#include <string>

#include "fuzz/support/fuzzsupport.h"
#include "terrain/inputs/convert/gridconvert.h"

namespace {

constexpr int32_t kFormats[] = {1111, 1112, 1122, 1123, 1134, 1141, 1142, 1143, 1144,
                                1145, 1146, 1147, 1148, 1149, 1150, 1151, 1152};
constexpr int64_t kMaxNodes = int64_t{1} << 18;

void Settle(CGridConvert& c, uint8_t options) {
  c.m_nQuiet = 1;
  c.SetKind((options & 1) ? 2 : 1);
  if (options & 2) c.SetTransformation(10, 2, -10, 0.5f, 0.1f, 5);
  c.m_GenGrid.m_dSpacing = c.m_GenGrid.m_dSpacing2 = (options & 4) ? 50 : 0;
  c.m_ArbGrid.m_nGridSpacing = (options & 8) ? 25 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  if (size < 2) return 0;
  const int32_t format = kFormats[data[0] % (sizeof kFormats / sizeof kFormats[0])];
  const std::string path = qvfuzz::WriteInput(data + 2, size - 2, "input.grid");
  const int32_t release = (data[1] & 16) ? 3 : 5;
  {
    CGridConvert check(release);
    Settle(check, data[1]);
    if (check.ConvertFile(path, format, true) == -1) return 0;
    if (int64_t{check.m_nNx} * check.m_nNy > kMaxNodes) return 0;
  }
  CGridConvert convert(release);
  Settle(convert, data[1]);
  const int32_t read = convert.ConvertFile(path, format, false);
  if (read <= 0) return 0;
  QV_FUZZ_CHECK(convert.m_nOutNx >= 1 && convert.m_nOutNy >= 1);
  (void)convert.WriteGrid(qvfuzz::Folder() + "/converted.grd");
  return 0;
}
