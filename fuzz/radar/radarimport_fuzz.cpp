// Outside radar lists as the import dialog reads them: the first bytes choose the format
// (free or fixed, header lines, field positions, defaults), the rest is the list. Only a
// format the dialog's checks pass is read; what the reader accepts is checked as the
// dialog's callers use it.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/support/fuzzsupport.h"
#include "radar/radarimport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  if (size < 12) return 0;
  CRadarImportFormat f;
  f.Format = data[0] & 1;
  f.HeaderLines = (data[0] >> 1) % 4;
  f.PointsToRead = (data[0] >> 3) % 8;
  f.ReadName = (data[1] & 1) != 0;
  f.UseDefaultAsl = (data[1] & 2) != 0;
  f.UseDefaultHeight = (data[1] & 4) != 0;
  f.DefaultAsl = (data[1] >> 3) & 1;
  f.DefaultHeight = data[1] >> 4;
  f.EastStart = data[2] % 24;
  f.EastEnd = f.EastStart + data[3] % 12;
  f.NorthStart = data[4] % 24;
  f.NorthEnd = f.NorthStart + data[5] % 12;
  f.AslStart = data[6] % 24;
  f.AslEnd = f.AslStart + data[7] % 4;
  f.HeightStart = data[8] % 24;
  f.HeightEnd = f.HeightStart + data[9] % 12;
  f.NameStart = data[10] % 48;
  f.NameEnd = f.NameStart + data[11] % 40;
  if (CheckRadarImportFormat(f, "input.txt")) return 0;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 12, size - 12));
  std::vector<CRadarLocation> radars;
  std::string error;
  const bool ok = ReadRadarLocations(in, f, &radars, &error);
  QV_FUZZ_CHECK(ok == error.empty());
  QV_FUZZ_CHECK(ok == !radars.empty());
  QV_FUZZ_CHECK(radars.size() <= static_cast<size_t>(CRadarImportFormat::kMaxPoints));
  for (const CRadarLocation& r : radars) {
    QV_FUZZ_CHECK(std::isfinite(r.Height));
    QV_FUZZ_CHECK(r.AboveSeaLevel == 0 || r.AboveSeaLevel == 1);
  }
  return 0;
}
