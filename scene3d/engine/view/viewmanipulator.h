#pragma once
// The camera of the perspective view: an observer walking over the terrain at an eye height
// above the ground, with a compass heading (clockwise from north), a pitch (up positive)
// and an included horizontal angle. Mouse drags turn, walk and lift it.
#include <osg/Quat>
#include <osg/Vec3d>
#include <osg/ref_ptr>
#include <osgGA/CameraManipulator>

struct AnimationStep;
class Button;
class GUIState;
class QVHeightGrid;
class QVViewer;

class ViewManipulator : public osgGA::CameraManipulator {
 public:
  explicit ViewManipulator(QVViewer* controller = nullptr);

  const char* className() const override { return "ViewManipulator"; }
  void setByMatrix(const osg::Matrixd& matrix) override;
  void setByInverseMatrix(const osg::Matrixd& matrix) override;
  osg::Matrixd getMatrix() const override;
  osg::Matrixd getInverseMatrix() const override;
  void setNode(osg::Node* node) override;
  const osg::Node* getNode() const override { return m_pNode.get(); }
  osg::Node* getNode() override { return m_pNode.get(); }
  void home(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) override;
  void home(double time) override;
  void init(const osgGA::GUIEventAdapter&, osgGA::GUIActionAdapter&) override { FlushMouseEvents(); }
  bool handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) override;

  // The home position from the grid's extent: looking north at the centre from a quarter
  // of the way up from the southern edge.
  virtual void SetHeightGrid(const QVHeightGrid* grid);
  const QVHeightGrid* GetHeightGrid() const { return m_pHeightGrid; }

  void SetLookAt(const osg::Vec3d& eye, const osg::Vec3d& point);
  void LookAtPoint(const osg::Vec3d& point, bool level);
  void SetHeading(double degrees);
  void Turn(double degrees) { SetHeading(m_dHeading + degrees); }
  void SetPitch(double degrees);
  void ChangePitch(double degrees) { SetPitch(m_dPitch + degrees); }
  void SetIncludedAngle(double degrees);
  void ChangeIncludedAngle(double degrees) { SetIncludedAngle(m_dIncludedAngle + degrees); }
  void SetEyeHeight(double metres);
  void ChangeEyeHeight(double metres) { SetEyeHeight(m_dEyeHeight + metres); }
  void FollowGround();
  void MoveForward(double metres);
  void MoveSideways(double metres);
  void SetTargetPoint(double x, double y);
  // The eye's x and y clamped into the grid (nothing without one); the altitude follows.
  void SetEyePosition(double x, double y);
  // A step button of the control panel, by its name, with the navigation steps of the GUI
  // state; false for a name the view does not act on.
  bool PressButton(const Button* button, const GUIState& gui);
  // A held stick for dt seconds at its present deflection: signed, quadratic rates of the
  // GUI state's full-stick speeds; false for a stick the view does not move by.
  bool MoveByStick(const Button& stick, double dt, const GUIState& gui);
  void UpdateRotation();
  void FlushMouseEvents();
  void AddMouseEvent(const osgGA::GUIEventAdapter& ea);
  // A drag between the two remembered events: true when the camera moved.
  bool CalcMouseMovement();
  // The time of the latest remembered event, -1 without one.
  double GetLatestEventTime() const;
  // The camera where the controller's player puts it at the latest event's time; true also
  // when nothing moves (no player, or one paused or held without a seek).
  bool FollowAnimation();
  // A player's pose, in map metres less the grid's false origin, within the camera's limits.
  void ApplyAnimationStep(const AnimationStep& step);

  const osg::Vec3d& GetEye() const { return m_Eye; }
  const osg::Vec3d& GetTargetPoint() const { return m_TargetPoint; }
  double GetHeading() const { return m_dHeading; }
  double GetPitch() const { return m_dPitch; }
  double GetIncludedAngle() const { return m_dIncludedAngle; }
  double GetEyeHeight() const { return m_dEyeHeight; }
  double GetMinEyeHeight() const { return m_dMinEyeHeight; }
  double GetHalfDiagonal() const { return m_dHalfDiagonal; }
  bool IsMouseHeld() const { return m_bMouseHeld; }

  double m_dPitchMin = -90, m_dPitchMax = 80;
  double m_dIncAngMin = 1, m_dIncAngMax = 170;
  double m_dEyeHeightDef = 2, m_dMinEyeHeight = 1;

 private:
  double TerrainHeight(double x, double y) const;

  osg::ref_ptr<const osgGA::GUIEventAdapter> m_pPrevious, m_pLatest;
  osg::ref_ptr<osg::Node> m_pNode;
  QVViewer* m_pController;
  const QVHeightGrid* m_pHeightGrid = nullptr;
  double m_dHalfDiagonal = 1.0;
  osg::Vec3d m_Eye{0, -10, 0}, m_LookPoint, m_TargetPoint, m_Direction{0, 1, 0};
  osg::Quat m_Rotation, m_BaseRotation, m_HeadingRotation, m_PitchRotation;
  double m_dEyeHeight = 40, m_dHeading = 0, m_dPitch = 0, m_dIncludedAngle = 40;
  bool m_bMouseHeld = false;
};

// A held stick's signed, quadratic input |d| d / r² dt (d its deflection, r its range);
// movements no larger than kStickEpsilon are not made.
double StickInput(int deflection, float invRange2, double dt);
constexpr double kStickEpsilon = 2.220446049250313e-16;

// Brings degrees into [0, 360).
double NormaliseHeading(double degrees);
