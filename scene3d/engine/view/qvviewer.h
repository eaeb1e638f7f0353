#pragma once
// The navigation controller: the action adapter of the viewer's event handlers, owner of
// the camera manipulators, and the way the program moves the camera (home, viewpoints)
// and sets its projection.
#include "scene3d/engine/view/planmanipulator.h"
#include "scene3d/engine/view/viewmanipulator.h"

#include <functional>
#include <vector>

#include <osg/Referenced>
#include <osg/ref_ptr>
#include <osgGA/GUIActionAdapter>

namespace osg {
class Camera;
}
namespace osgGA {
class EventQueue;
}
namespace qv {
class Animation;
class Viewpoint;
}
class AnimationData;
class AnimationPlay;
class GUIState;
class ISceneSurface;
class TerrainHandler;
class HUDControl;
class QvSceneData;
class ViewpointData;

// The chain the viewer sees as its one camera manipulator: each event goes to the members
// in turn until one takes it; camera questions go to the plan manipulator in the plan view
// and to the view manipulator otherwise.
class Manipulators : public osgGA::CameraManipulator {
 public:
  enum Kind { kView = 1, kPlan = 2, kTerrain = 3, kControls = 4 };
  explicit Manipulators(QVViewer* controller) : m_pController(controller) {}
  const char* className() const override { return "Manipulators"; }
  void Add(osgGA::CameraManipulator* member, Kind kind);
  void RemoveKind(Kind kind);
  bool handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) override;
  void setByMatrix(const osg::Matrixd& matrix) override;
  void setByInverseMatrix(const osg::Matrixd& matrix) override;
  osg::Matrixd getMatrix() const override;
  osg::Matrixd getInverseMatrix() const override;
  void setNode(osg::Node* node) override;
  const osg::Node* getNode() const override;
  osg::Node* getNode() override;
  void home(double time) override;
  void home(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) override;
  void init(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) override;

 private:
  osgGA::CameraManipulator* Current() const;

  QVViewer* m_pController;
  osg::Matrixd m_Matrix;
  std::vector<osg::ref_ptr<osgGA::CameraManipulator>> m_Members;
  std::vector<Kind> m_Kinds;
  ViewManipulator* m_pView = nullptr;
  PlanManipulator* m_pPlan = nullptr;
};

class QVViewer : public osgGA::GUIActionAdapter, public osg::Referenced {
 public:
  explicit QVViewer(GUIState* state = nullptr);

  osg::View* asView() override { return nullptr; }
  void requestRedraw() override { m_bRedrawRequested = true; }
  void requestContinuousUpdate(bool needed = true) override;
  void requestWarpPointer(float, float) override {}

  bool IsPlanView() const;
  GUIState* GetGUIState() const { return m_pGUIState; }
  ViewManipulator* GetViewManipulator() const { return m_pViewManipulator.get(); }
  PlanManipulator* GetPlanManipulator() const { return m_pPlanManipulator.get(); }
  Manipulators* GetManipulators() const { return m_pManipulators.get(); }
  // Window pixels (origin bottom left) to scene coordinates on z = 0, through the render
  // view once it is there; false outside the grid or without a view.
  void SetWindowToScene(std::function<bool(double&, double&)> convert) { m_WindowToScene = std::move(convert); }
  bool WindowToScene(double& x, double& y) const { return m_WindowToScene && m_WindowToScene(x, y); }
  void SetQvSceneData(QvSceneData* data) { m_pQvScene = data; }
  // Kept, not owned; handed to the manipulators.
  void SetHeightGrid(const QVHeightGrid* grid);
  const QVHeightGrid* GetHeightGrid() const { return m_pHeightGrid; }

  // The run's home viewpoint (the view manipulator's own home without run data).
  void GoHome();
  void ApplyHomeViewpoint();
  void GoToViewpoint(const qv::Viewpoint* viewpoint);
  // The eye over a scene point at its height above the ground (clamped to the grid).
  void GoToPoint(double x, double y);
  // The camera at a grid point (x, y), its eye height above the ground, and, outside the
  // plan view, its heading (brought into [0, 360)), included angle and pitch within the
  // view's limits; the plan view takes the point as its centre.
  void SetCamera(double x, double y, double eyeHeight, double heading, double includedAngle, double pitch);
  // The terrain picker of the chain, made on the first call (ahead of the cameras) and
  // pointed at the surface and terrain group given; a replaced terrain only retargets it.
  TerrainHandler* SetTerrainHandler(ISceneSurface* surface, osg::Node* terrain);
  void RetargetTerrainHandler(osg::Node* terrain);
  TerrainHandler* GetTerrainHandler() const { return m_pTerrainHandler.get(); }
  // One control handler per panel, ahead of everything else; the old ones are dropped.
  void SetControlHandlers(ISceneSurface* surface, const std::vector<HUDControl*>& panels);

  // The document's viewpoints (kept, not owned; null without a viewpoint file), stepped
  // through by the panel's "Previous" and "Next" buttons, both ends wrapping round.
  void SetViewpointData(ViewpointData* data) { m_pViewpoints = data; }
  ViewpointData* GetViewpointData() const { return m_pViewpoints; }
  void NextViewpoint();
  void PreviousViewpoint();
  // Shows or hides the whole control panel.
  void ToggleControl();

  // The camera's projection for a width by height window: in perspective the vertical
  // field of view from the horizontal included angle, near 1, far reaching past the grid's
  // far side; in plan the grid's extent, shrunk by the zoom, widened to the window's shape.
  void UpdateProjection(osg::Camera* camera, int width, int height) const;
  // Far plane distance for the current eye.
  double FarDistance() const;

  // One frame is due: motion, the navigation button or a redraw requested.
  bool WantsFrame() const { return m_bContinuousUpdate || m_bButtonHeld || m_bRedrawRequested; }
  void ClearRedraw() { m_bRedrawRequested = false; }
  void SetButtonHeld(bool held) { m_bButtonHeld = held; }
  bool IsContinuousUpdate() const { return m_bContinuousUpdate; }
  // The control panel's "Animate" button is down: navigation runs on by itself.
  bool m_bAnimateMode = false;

  // The document's animations (kept, not owned; null without an animation file) and the
  // viewer's event queue (for frame events pushed and events thrown away).
  void SetAnimationData(AnimationData* data) { m_pAnimations = data; }
  AnimationData* GetAnimationData() const { return m_pAnimations; }
  void SetEventQueue(std::function<osgGA::EventQueue*()> queue) { m_EventQueue = std::move(queue); }
  bool HasCurrentAnimation() const { return GetCurrentAnimation() != nullptr; }
  const qv::Animation* GetCurrentAnimation() const;
  // The player of the current animation, null when none plays.
  AnimationPlay* GetPlayer() const;
  // Starts the current animation, or resumes the one there is.
  void Play();
  // As Play, at the holder's frame rate with a fixed time step.
  void Record();
  void Pause(bool paused);
  // Playback held while the mouse is outside the window or a menu is open.
  void Hold(bool held);
  void Stop();
  bool IsEndReached() const;
  // A frame event at the timer's present time, so the camera follows a seek at once.
  void PushFrameEvent();
  void FlushEvents();

 protected:
  ~QVViewer() override;

 private:
  // The time a pause or hold keeps the path at.
  double PauseTimeOf(const AnimationPlay& p) const;
  GUIState* m_pGUIState;
  QvSceneData* m_pQvScene = nullptr;
  const QVHeightGrid* m_pHeightGrid = nullptr;
  osg::ref_ptr<ViewManipulator> m_pViewManipulator;
  osg::ref_ptr<PlanManipulator> m_pPlanManipulator;
  osg::ref_ptr<Manipulators> m_pManipulators;
  osg::ref_ptr<TerrainHandler> m_pTerrainHandler;
  std::function<bool(double&, double&)> m_WindowToScene;
  bool m_bContinuousUpdate = false, m_bButtonHeld = false, m_bRedrawRequested = false;
  AnimationData* m_pAnimations = nullptr;
  std::function<osgGA::EventQueue*()> m_EventQueue;
  bool m_bPanelShownBeforeAnimation = true;
  // Starts a player as Play and Record do; null without one.
  AnimationPlay* StartPlayer(bool recording);
  ViewpointData* m_pViewpoints = nullptr;
};
