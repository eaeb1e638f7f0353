// Terrain grids built as the wind-flow program's terrain wizard builds them: the first
// bytes choose the input format, the grid's kind and options, the rest is a folder of
// input files (contours, outside grids or the suite's grids). Outside grids go through
// the conversion's check-only read first, as the wizard's summary page does, and one too
// large for the fuzzer's memory is left there; then the output grid is filled, its gaps
// closed, and written.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzzsupport.h"
#include "platform/paths.h"
#include "foundation/geometry/mapregion.h"
#include "terrain/inputs/convert/gridconvert.h"
#include "terrain/inputs/contours/qvmap.h"

namespace {

constexpr int32_t kFormats[] = {
    CQVMap::fmtOwnGrids, 1111, 1112, 1122, 1123, 1134, 1141, 1142, 1143, 1144, 1145, 1146, 1147,
    1148, 1149, 1150, 1151, 1152, 1201, 1211, 1222, 1223, 1224, 1234, 1241, 1242, 1243, 1250, 1251};
constexpr int64_t kMaxInputNodes = int64_t{1} << 18;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  if (size < 2) return 0;
  const int32_t format = kFormats[data[0] % (sizeof kFormats / sizeof kFormats[0])];
  const int32_t kind = (data[1] & 1) ? CQVMap::kindRoughness : CQVMap::kindHeight;
  const std::vector<std::string> files = qvfuzz::WriteFolder(
      std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2), "terrain", 8);
  if (files.empty()) return 0;
  if (format >= 1111 && format <= 1200)
    for (const std::string& f : files) {
      CGridConvert check;
      check.m_nQuiet = 1;
      check.SetKind(kind);
      if (check.ConvertFile(f, format, true) == -1) continue;
      if (int64_t{check.m_nNx} * check.m_nNy > kMaxInputNodes) return 0;
    }
  // A small region near the origin (where the test writers' grids lie) or about the sample.
  CMapRegion region;
  if (data[1] & 32)
    region.SetRegion(414000, 5614000, 416000, 5616000);
  else
    region.SetRegion(0, 0, 3000, 3000);
  region.SetGridSpacing(100);
  CQVMap map;
  map.SetQuiet(true);
  map.SetThreads((data[1] & 2) ? 2 : 1);
  map.SetLinear((data[1] & 4) != 0);
  map.SetClip((data[1] & 8) != 0, data[1] >> 4);
  if ((data[1] & 16) != 0) map.SetTransformation(100, 1.5f, -50, 0.5f, 2, 10);
  const std::string out = plat::JoinPath(qvfuzz::FolderOf("terrain"), "built.grd");
  if (!map.CreateOutputGrid(region, out, "Fuzz", kind, kind == CQVMap::kindHeight ? 10 : 10000, 1, 0))
    return 0;
  const bool filled = (format == 1241 || format == 1243) ? map.FillFromFile(-100000, 100000, format, files[0])
                                                        : map.Fill(format, files);
  if (filled) {
    (void)map.FillSingleGaps();
    (void)map.FillGapsFromFiles(files);
  }
  (void)map.CloseGrid(true);
  return 0;
}
