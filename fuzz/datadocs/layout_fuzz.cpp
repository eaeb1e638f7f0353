// Layout files of every format, opened under a project as the designer opens them: every
// group and record is used (extent, identifiers, positions against the project region),
// then the layout is saved again in formats 5 and 3.
#include <cstdint>
#include <string>

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "fuzz/datadocs/docfuzz.h"

namespace {
volatile double g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  CQVProject& owner = qvfuzz::OwnerProject();
  CQVLayout l(&owner);
  if (!l.OnOpenDocument(qvfuzz::WriteInput(data, size, "input.QVL"))) return 0;
  double sum = 0;
  for (int g = 0; g < l.GetLayoutCount(); ++g) {
    CLayout* layout = l.GetLayoutAt(g);
    QV_FUZZ_CHECK(layout != nullptr);
    const CLayoutBounds b = layout->GetExtent();
    sum += double(b.west) + b.north + layout->CountOutsideRegion(&owner.GetMapRegion());
    for (int i = 1; i <= layout->GetCount(); ++i) {
      int32_t e = 0, n = 0;
      sum += layout->GetLocation(i, e, n) + double(e) + n;
      sum += layout->GetLocationLabel(i).size();
    }
    l.CheckTurbineFiles(layout, false);
  }
  for (int n = 0; n < CQVLayout::kSlots; ++n) sum += l.GetIdentText(n).size();
  g_sink = sum;
  for (int32_t format : {5, 3}) {
    l.m_nOutputFormat = format;
    l.OnSaveDocument(qvfuzz::Folder() + "/saved.QVL", true);
  }
  return 0;
}
