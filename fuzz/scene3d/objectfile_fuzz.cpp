// Object files: every object's extent is computed and its points walked, then the file is
// saved and read back with the same groups and objects.
#include <cstdint>
#include <string>

#include "fuzz/scene3d/scene3dfuzz.h"
#include "scene3d/data/qvobjectdata.h"
#include "scene3d/data/sceneobjects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupScene();
  smrt::ref_ptr<QVObjectData> doc(new QVObjectData);
  if (!doc->OnOpenDocument(qvfuzz::WriteInput(data, size, "input.qof"))) return 0;
  size_t objects = 0;
  for (const auto& g : doc->Groups) {
    // A group's own type has to agree with the one worked out from its children.
    QV_FUZZ_CHECK(g->Type() == CommonChildType(*g));
    for (size_t i = 0; i < g->GetNumChildren(); ++i) {
      qv::Node* n = g->GetChild(i);
      QV_FUZZ_CHECK(n->m_parent == g.get());
      // A node that is not geometry gives null here and skips the walk, but is still counted
      // below.
      if (qv::Geom* geom = n->AsGeom()) {
        // The extent and coordinates are not compared with anything; this step checks only that
        // the calls get through every point read.
        geom->ComputeExtent();
        for (int p = 0; p < geom->GetNumPoints(); ++p) {
          double x, y, z;
          geom->GetVertex(static_cast<size_t>(p), &x, &y, &z);
        }
      }
      ++objects;
    }
  }
  const std::string saved = qvfuzz::Folder() + "/saved.qof";
  // A refused save ends the run without a failure; a successful one must give a file that opens.
  if (doc->OnSaveDocument(saved)) {
    smrt::ref_ptr<QVObjectData> back(new QVObjectData);
    QV_FUZZ_CHECK(back->OnOpenDocument(saved));
    QV_FUZZ_CHECK(back->Groups.size() == doc->Groups.size());
    size_t again = 0;
    // Sums direct children of whatever kind, as the first count did: groups of 2 and 3 give 5.
    for (const auto& g : back->Groups) again += g->GetNumChildren();
    QV_FUZZ_CHECK(again == objects);
  }
  return 0;
}
