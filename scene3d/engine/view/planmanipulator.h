#pragma once
// The camera of the plan view: straight down on the terrain, north up, from above the
// highest ground; dragged with the left button, zoomed by clicks in zoom mode and the
// space key brings it back to the centre. Its zoom factor scales the plan projection.
#include <osg/Quat>
#include <osg/Vec3d>
#include <osg/ref_ptr>
#include <osgGA/CameraManipulator>

class Button;
class GUIState;
class QVHeightGrid;
class QVViewer;

class PlanManipulator : public osgGA::CameraManipulator {
 public:
  explicit PlanManipulator(QVViewer* controller = nullptr);

  const char* className() const override { return "PlanManipulator"; }
  void setByMatrix(const osg::Matrixd& matrix) override;
  void setByInverseMatrix(const osg::Matrixd& matrix) override;
  osg::Matrixd getMatrix() const override;
  osg::Matrixd getInverseMatrix() const override;
  void setNode(osg::Node* node) override { m_pNode = node; }
  const osg::Node* getNode() const override { return m_pNode.get(); }
  osg::Node* getNode() override { return m_pNode.get(); }
  // The event form keeps the zoom; the time form sets it back to 1.
  void home(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) override;
  void home(double time) override;
  void init(const osgGA::GUIEventAdapter&, osgGA::GUIActionAdapter&) override { FlushMouseEvents(); }
  bool handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) override;

  virtual void SetHeightGrid(const QVHeightGrid* grid);
  void SetCentre(const osg::Vec3d& point);
  void SetCentreXY(double x, double y);
  void SetZoom(double factor);
  void MoveForward(double metres);
  void MoveSideways(double metres);
  void FlushMouseEvents();
  void AddMouseEvent(const osgGA::GUIEventAdapter& ea);
  bool CalcMouseMovement();
  // The plan panel's step buttons and sticks, as the view's (a held step acts again on
  // every frame); false for a button the plan does not act on.
  bool PressButton(const Button* button, const GUIState& gui);
  bool MoveByStick(const Button& stick, double dt, const GUIState& gui);

  const osg::Vec3d& GetEye() const { return m_Eye; }
  double GetZoom() const { return m_dZoom; }
  double GetAltitude() const { return m_dAltitude; }
  double GetHalfDiagonal() const { return m_dHalfDiagonal; }

  double m_dZoomMin = 0.5, m_dZoomMax = 100;
  double m_dHeightAboveTerrain = 1000;

 private:
  bool Declines() const;
  void UpdateRotation();

  osg::ref_ptr<const osgGA::GUIEventAdapter> m_pPrevious, m_pLatest;
  osg::ref_ptr<osg::Node> m_pNode;
  QVViewer* m_pController;
  const QVHeightGrid* m_pHeightGrid = nullptr;
  double m_dHalfDiagonal = 1.0;
  osg::Vec3d m_Eye{0, 0, 1000}, m_TargetPoint;
  osg::Quat m_Rotation, m_BaseRotation, m_HeadingRotation;
  double m_dAltitude = 1000, m_dHeading = 0, m_dPitch = -90, m_dZoom = 1.0;
};
