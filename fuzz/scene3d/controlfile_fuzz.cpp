// Control panel description files as the 3D view loads them: every panel built holds the
// buttons the file gave, each converted to window pixels around the centre line.
#include <cstdint>
#include <string>

#include "fuzz/scene3d/scene3dfuzz.h"
#include "scene3d/engine/view/controlfile.h"
#include "scene3d/engine/view/hudcontrols.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupScene();
  qvfuzz::WriteInput(data, size, "QvSceneControl.dat");
  std::vector<ControlPanel> panels;
  std::string error;
  int line = 0;
  const bool read = ReadControlFile(qvfuzz::Folder() + "/QvSceneControl.dat", panels, error, line);
  QV_FUZZ_CHECK(read || panels.empty());
  osg::ref_ptr<HUDControls> controls = new HUDControls(nullptr, 1000, 700);
  const bool loaded = controls->Load(qvfuzz::Folder(), 1.0);
  QV_FUZZ_CHECK(loaded == read);
  if (!loaded) return 0;
  QV_FUZZ_CHECK(controls->getNumChildren() == panels.size());
  for (size_t i = 0; i < panels.size(); ++i) {
    const auto* panel = dynamic_cast<const HUDControl*>(controls->getChild(static_cast<unsigned>(i)));
    QV_FUZZ_CHECK(panel && panel->GetButtons().size() == panels[i].buttons.size());
    for (const auto& b : panel->GetButtons()) b->ComputeDeflection(b->m_nCentreX + 1000, b->m_nCentreY - 1000);
  }
  controls->Resize(640, 480);
  return 0;
}
