// Survey lists of viewpoints and locators as the append dialogs read them: the first byte
// picks the layout (fixed or free, titles or labels, a header line), the rest is the file.
// Every point read is appended to a viewpoint set and a run.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/support/fuzzsupport.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/import/pointimport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  if (size == 0) return 0;
  const uint8_t pick = data[0];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  CViewpointImportSettings v;
  v.Format = pick & 1;
  v.ReadTitle = (pick >> 1) & 1;
  v.HeaderLines = (pick >> 2) & 1;
  v.PointsToRead = (pick >> 3) & 1 ? 3 : 0;
  v.FileName = "input";
  if (v.Format == 1) {
    v.Easting = {1, 10}, v.Northing = {11, 20}, v.Height = {21, 25}, v.Direction = {26, 31};
    v.TargetEasting = {32, 41}, v.TargetNorthing = {42, 51}, v.Title = {52, 300};
  } else {
    v.Easting = {1, 0}, v.Northing = {2, 0}, v.Height = {3, 0}, v.Direction = {4, 0};
    v.TargetEasting = {5, 0}, v.TargetNorthing = {6, 0}, v.Pitch = {7, 0}, v.Title = {8, 0};
  }
  QV_FUZZ_CHECK(CPointTextImport::CheckViewpointSettings(v).ok);
  std::vector<CImportedViewpoint> points;
  std::istringstream in(text);
  const CImportResult r = CPointTextImport::ReadViewpoints(in, v, points);
  QV_FUZZ_CHECK(r.ok == !points.empty());
  QV_FUZZ_CHECK(static_cast<int32_t>(points.size()) <= CPointTextImport::kMaxPoints);
  if (r.ok) {
    CQvWireData wire(nullptr);
    const int32_t before = wire.GetViewpointCount();
    QV_FUZZ_CHECK(CPointTextImport::AppendViewpoints(wire, points, false, v.ReadTitle != 0).ok);
    QV_FUZZ_CHECK(wire.GetViewpointCount() == before + static_cast<int32_t>(points.size()));
  }

  CLocatorImportSettings l;
  l.Format = (pick >> 4) & 1;
  l.ReadLabel = (pick >> 5) & 1;
  l.HeaderLines = (pick >> 6) & 1;
  l.FileName = "input";
  if (l.Format == 1) {
    // Easting from column 0: read from column 1.
    l.Easting = {0, 8}, l.Northing = {9, 16}, l.LabelHeight = {17, 20}, l.MarkerHeight = {21, 24};
    l.Label = {25, 80};
  } else {
    l.Easting = {0, 1}, l.Northing = {2, 1}, l.LabelHeight = {3, 1}, l.MarkerHeight = {4, 1}, l.Label = {5, 1};
  }
  std::vector<CImportedLocator> locators;
  std::istringstream again(text);
  if (CPointTextImport::ReadLocators(again, l, locators).ok) {
    CQvMontageData run(nullptr);
    CPointTextImport::AppendLocators(run, locators, true);
    QV_FUZZ_CHECK(run.GetLocatorCount() == static_cast<int32_t>(locators.size()));
  }
  return 0;
}
