// Animation files: every path read is walked, then the file is saved and read back with the
// same animations and points.
#include <cstdint>
#include <string>

#include "fuzz/scene3d/scene3dfuzz.h"
#include "scene3d/data/animationdata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupScene();
  AnimationData doc;
  if (!doc.OnOpenDocument(qvfuzz::WriteInput(data, size, "input.qva"))) {
    // A refused file must leave the document empty, with no half-read animations kept.
    QV_FUZZ_CHECK(doc.GetCount() == 0);
    return 0;
  }
  size_t points = 0;
  for (int32_t i = 1; i <= doc.GetCount(); ++i) {
    // Selection numbers start at 1, so the loop runs up to and including GetCount(), and
    // GetSelectedAnimation follows m_nSelected.
    doc.m_nSelected = i;
    qv::Animation* a = doc.GetSelectedAnimation();
    QV_FUZZ_CHECK(a != nullptr);
    QV_FUZZ_CHECK(a->Projection >= 1 && a->Projection <= 4);
    // Points may sit only on geometry types 3 and 5; another type passes only with none.
    QV_FUZZ_CHECK(a->GetNumPoints() == 0 || a->GeomType() == 3 || a->GeomType() == 5);
    points += static_cast<size_t>(a->GetNumPoints());
  }
  const std::string saved = qvfuzz::Folder() + "/saved.qva";
  if (doc.OnSaveDocument(saved)) {
    AnimationData back;
    QV_FUZZ_CHECK(back.OnOpenDocument(saved));
    QV_FUZZ_CHECK(back.GetCount() == doc.GetCount());
    size_t again = 0;
    // Children count from 0, unlike the selection. The totals are compared: paths of 3 and 4
    // points must come back as 7.
    for (size_t i = 0; i < back.GetGroup().GetNumChildren(); ++i)
      again += static_cast<size_t>(back.GetGroup().GetChild(i)->AsGeom()->GetNumPoints());
    QV_FUZZ_CHECK(again == points);
  }
  return 0;
}
