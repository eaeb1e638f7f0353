#pragma once
// The 3D program's view: it holds the document's way to the scene and shows the scene's
// frames in its window, drawn on demand; mouse and keys go to the viewer's events.
#include "platform/ui/docview.h"
#include "scene3d/app/sceneinterface.h"

#include <memory>

class COSGInterface;
namespace osgGA {
class EventQueue;
}

class CQvSceneView : public plat::View {
 public:
  CQvSceneView();
  ~CQvSceneView() override;

  // Null while the view has no way to the scene: the document then reads no run.
  ISceneInterface* GetInterface() const { return m_pInterface.get(); }
  void SetInterface(std::unique_ptr<ISceneInterface> scene);
  // The engine's handle when the view draws the scene (null for another interface).
  COSGInterface* GetOSGInterface() const { return m_pOSG; }

  void OnDraw(plat::DC* dc) override;
  void OnLButtonDown(unsigned flags, plat::Point p) override;
  void OnRButtonDown(unsigned flags, plat::Point p) override;
  void OnLButtonUp(unsigned flags, plat::Point p) override;
  void OnRButtonUp(unsigned flags, plat::Point p) override;
  void OnMouseMove(unsigned flags, plat::Point p) override;
  bool OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;

 private:
  osgGA::EventQueue* Events() const;
  // A frame for the events queued, then the window repainted.
  void AfterInput();

  std::unique_ptr<ISceneInterface> m_pInterface;
  COSGInterface* m_pOSG = nullptr;
};
