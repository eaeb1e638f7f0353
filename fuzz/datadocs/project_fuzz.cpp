// Project files of every format, opened as the designer opens them: the region, the file
// lists and map groups are used, then the project is saved again in formats 5 and 3.
#include <cstdint>
#include <string>
#include <vector>

#include "datadocs/layout/layout.h"
#include "datadocs/project/qvproject.h"
#include "fuzz/datadocs/docfuzz.h"

namespace {
volatile double g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  CQVProject p;
  if (!p.OnOpenDocument(qvfuzz::WriteInput(data, size, "input.QVP"))) return 0;
  const CMapRegion& r = p.GetMapRegion();
  double sum = r.GetNumX() + r.GetNumY() + r.GetMetresPerUnit() + r.GetKmLineX0();
  MapRect rect{r.GetXMin(), r.GetYMax(), r.GetXMax(), r.GetYMin()};
  r.RectToLogical(rect);
  sum += rect.left + rect.bottom;
  p.UpdateLatLong();
  std::vector<std::string> paths;
  for (const auto* list : {&p.m_heightFiles, &p.m_roughnessFiles, &p.m_featureFiles}) {
    p.MakeFullPaths(paths, *list);
    sum += paths.size();
  }
  sum += p.CountMapsInGroups();
  for (const auto& layout : p.m_layouts)
    if (layout)
      for (int i = 1; i <= layout->GetCount(); ++i) {
        QV_FUZZ_CHECK(layout->GetAt(i) != nullptr);
        sum += layout->GetAt(i)->m_nEasting;
      }
  g_sink = sum + p.m_dLatitude + p.m_dLongitude;
  for (int32_t format : {5, 3}) {
    p.m_nOutputFormat = format;
    p.OnSaveDocument(qvfuzz::Folder() + "/saved.QVP");
  }
  return 0;
}
