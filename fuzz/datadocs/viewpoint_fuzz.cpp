// Viewpoint records as the photomontage program sends them: one text line parsed into a
// record, which is sent back and must parse to the same numbers.
#include "fuzz/support/fuzzsupport.h"

#include "datadocs/viewpoint.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string text(reinterpret_cast<const char*>(data), size);
  CViewPoint v;
  const int32_t n = v.Parse(text);
  QV_FUZZ_CHECK(v.ViewID.size() <= CViewPoint::kMaxName);
  v.ClearNameEqualToIdent();
  CViewPoint back;
  QV_FUZZ_CHECK(back.Parse(v.Format(n)) == n);
  QV_FUZZ_CHECK(back.Ident == v.Ident && back.ViewEasting == v.ViewEasting &&
                back.ViewNorthing == v.ViewNorthing && back.UseTarget == v.UseTarget &&
                back.TargetEasting == v.TargetEasting && back.TargetNorthing == v.TargetNorthing &&
                back.UseSpecGeom == v.UseSpecGeom);
  QV_FUZZ_CHECK(back.ViewID == v.ViewID);
  return 0;
}
