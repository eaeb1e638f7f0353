#pragma once
// The navigation controller: the action adapter of the viewer's event handlers, owner of
// the camera manipulators, and the way the program moves the camera (home, viewpoints)
// and sets its projection.
#include "scene3d/engine/viewmanipulator.h"

#include <osg/Referenced>
#include <osg/ref_ptr>
#include <osgGA/GUIActionAdapter>

namespace osg {
class Camera;
}
namespace qv {
class Viewpoint;
}
class GUIState;
class QvSceneData;

class QVViewer : public osgGA::GUIActionAdapter, public osg::Referenced {
 public:
  explicit QVViewer(GUIState* state = nullptr);

  osg::View* asView() override { return nullptr; }
  void requestRedraw() override { m_bRedrawRequested = true; }
  void requestContinuousUpdate(bool needed = true) override;
  void requestWarpPointer(float, float) override {}

  bool IsPlanView() const;
  ViewManipulator* GetViewManipulator() const { return m_pViewManipulator.get(); }
  void SetQvSceneData(QvSceneData* data) { m_pQvScene = data; }
  // Kept, not owned; handed to the manipulators.
  void SetHeightGrid(const QVHeightGrid* grid);
  const QVHeightGrid* GetHeightGrid() const { return m_pHeightGrid; }

  // The run's home viewpoint (the view manipulator's own home without run data).
  void GoHome();
  void ApplyHomeViewpoint();
  void GoToViewpoint(const qv::Viewpoint* viewpoint);

  // The camera's projection for a width by height window: the vertical field of view
  // from the horizontal included angle, near 1, far reaching past the grid's far side.
  void UpdateProjection(osg::Camera* camera, int width, int height) const;
  // Far plane distance for the current eye.
  double FarDistance() const;

  // One frame is due: motion, the navigation button or a redraw requested.
  bool WantsFrame() const { return m_bContinuousUpdate || m_bButtonHeld || m_bRedrawRequested; }
  void ClearRedraw() { m_bRedrawRequested = false; }
  void SetButtonHeld(bool held) { m_bButtonHeld = held; }
  bool IsContinuousUpdate() const { return m_bContinuousUpdate; }
  // The animation player's mode: until it is there, continuous update stays off.
  bool m_bAnimateMode = false;

 protected:
  ~QVViewer() override;

 private:
  GUIState* m_pGUIState;
  QvSceneData* m_pQvScene = nullptr;
  const QVHeightGrid* m_pHeightGrid = nullptr;
  osg::ref_ptr<ViewManipulator> m_pViewManipulator;
  bool m_bContinuousUpdate = false, m_bButtonHeld = false, m_bRedrawRequested = false;
};
