// The suite's feature files: read, every feature and its vertices used (values, types,
// areas and lengths as the feature editor shows them), then written again.
#include <cstdint>
#include <string>

#include "datadocs/layout/layout.h"
#include "datadocs/project/qvfeaturedata.h"
#include "fuzz/datadocs/docfuzz.h"

namespace {
volatile double g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  CQVFeatureData f;
  if (f.InputData(qvfuzz::WriteInput(data, size, "input.fea"), false) < 0) return 0;
  const int vertices = f.Vertices().GetCount();
  double sum = 0;
  for (size_t i = 0; i < f.GetFeatureCount(); ++i) {
    const CQVFeature* feature = f.GetFeature(i);
    QV_FUZZ_CHECK(feature != nullptr);
    const int first = feature->m_nFirst, last = feature->m_nFirst + feature->m_nCount - 1;
    if (feature->m_nCount > 0 && first >= 1 && last <= vertices) {
      sum += f.CalcLength(first, last, feature->IsClosed());
      if (feature->IsClosed()) sum += f.CalcArea(first, last);
    }
  }
  for (int n = 1; n <= vertices; ++n) sum += f.GetValueOfVertex(n) + f.GetTypeOfVertex(n);
  g_sink = sum;
  f.OutputData(qvfuzz::Folder() + "/saved.fea");
  return 0;
}
