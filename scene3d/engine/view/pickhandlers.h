#pragma once
// Pickers at the front of the manipulator chain: they take the events that land on what
// they pick and leave the others to the cameras. The terrain handler moves the eye to a
// clicked point of the landscape when the go-to mode is on.
#include <osg/Matrixd>
#include <osg/Vec3d>
#include <osg/observer_ptr>
#include <osgGA/CameraManipulator>

#include <vector>

class Button;
class HUDControl;
class ISceneSurface;
class QVViewer;

// One pick hit: the point in the coordinates of the hit geometry, and in the scene.
struct PickHit {
  osg::Vec3d local;
  osg::Vec3d world;
  osg::Node* geode = nullptr;
};

class PickHandler : public osgGA::CameraManipulator {
 public:
  PickHandler(ISceneSurface* surface, osg::Node* target) : m_pSurface(surface), m_pTarget(target) {}
  const char* className() const override { return "PickHandler"; }
  void SetSurface(ISceneSurface* surface) { m_pSurface = surface; }
  void SetTarget(osg::Node* target) { m_pTarget = target; }
  osg::Node* GetTarget() const { return m_pTarget.get(); }
  // Never asked for the camera by the chain: the matrix is only kept.
  void setByMatrix(const osg::Matrixd& matrix) override { m_Matrix = matrix; }
  void setByInverseMatrix(const osg::Matrixd& matrix) override { m_Matrix = osg::Matrixd::inverse(matrix); }
  osg::Matrixd getMatrix() const override { return m_Matrix; }
  osg::Matrixd getInverseMatrix() const override { return m_Matrix; }
  bool handle(const osgGA::GUIEventAdapter&, osgGA::GUIActionAdapter&) override { return false; }
  virtual bool Pick(const osgGA::GUIEventAdapter&) { return false; }

  // Appends the hits of the target under the window pixel (origin bottom left), nearest
  // first; true when there was one. False without a target or a camera.
  bool PickNodes(double x, double y, std::vector<PickHit>& hits) const;
  // The event's window pixel in the surface's viewport, origin bottom left.
  bool EventPixel(const osgGA::GUIEventAdapter& ea, double& x, double& y) const;

 protected:
  ISceneSurface* m_pSurface;
  osg::observer_ptr<osg::Node> m_pTarget;
  osg::Matrixd m_Matrix;
};

class TerrainHandler : public PickHandler {
 public:
  TerrainHandler(QVViewer* controller, ISceneSurface* surface, osg::Node* terrain)
      : PickHandler(surface, terrain), m_pController(controller) {}
  const char* className() const override { return "TerrainHandler"; }
  // A left press on the terrain with the go-to mode on, outside the plan view: the eye
  // moves there at its height above the ground.
  bool handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) override;
  bool Pick(const osgGA::GUIEventAdapter& ea) override;
  double GetPickedX() const { return m_dX; }
  double GetPickedY() const { return m_dY; }

 private:
  QVViewer* m_pController;
  double m_dX = 0, m_dY = 0;
};

// The buttons of one control panel: a left press on a button acts on the cameras and is
// not passed on; the picture round the buttons lets events through.
class ControlHandler : public PickHandler {
 public:
  ControlHandler(QVViewer* controller, ISceneSurface* surface, HUDControl* panel);
  const char* className() const override { return "ControlHandler"; }
  bool handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) override;
  bool Pick(const osgGA::GUIEventAdapter& ea) override;
  virtual void Action(Button* button, const osgGA::GUIEventAdapter& ea);
  Button* GetSelected() const { return m_pSelected; }

 private:
  HUDControl* Panel() const;
  // The panel's text shows the frame statistics while they are on, in the active 3D panel.
  void UpdateLabel();
  // A held stick moves the camera for the time since its last move, at its deflection
  // under the pointer (the last pointer place for frame events).
  void MoveStick(Button* stick, const osgGA::GUIEventAdapter& ea);

  QVViewer* m_pController;
  Button* m_pSelected = nullptr;
  bool m_bHeld = false;  // a press on the selected button, not yet released
  double m_dStickTime = -1, m_dStickX = 0, m_dStickY = 0;
};
