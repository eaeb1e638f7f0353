#pragma once
// The 3D program's view: it holds the document's way to the scene. The scene is drawn
// here once the viewer is there; until then the view is an empty window.
#include "platform/ui/docview.h"
#include "scene3d/app/sceneinterface.h"

#include <memory>

class CQvSceneView : public plat::View {
 public:
  CQvSceneView();
  ~CQvSceneView() override;

  // Null while the view has no way to the scene: the document then reads no run.
  ISceneInterface* GetInterface() const { return m_pInterface.get(); }
  void SetInterface(std::unique_ptr<ISceneInterface> scene) { m_pInterface = std::move(scene); }

 private:
  std::unique_ptr<ISceneInterface> m_pInterface;
};
