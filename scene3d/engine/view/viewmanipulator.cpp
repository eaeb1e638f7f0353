/*
 * Holds the camera of the 3D view as an eye point, a heading, a pitch and an included angle, and
 * turns them into the matrices OSG asks for. Mouse drags, on-screen buttons, sticks and animation
 * steps all end in the same few setters and moves. The matrices read the cached m_Rotation, so a
 * change of angle takes effect only through UpdateRotation. Moves change the eye horizontally, and
 * FollowGround then puts it back at eye height above the terrain grid. In the plan view events are
 * left to others.
 */
#include "scene3d/engine/view/viewmanipulator.h"

#include "foundation/geometry/periods.h"
#include "scene3d/engine/animation/animationplay.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/view/hudcontrols.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/engine/view/qvviewer.h"

#include <osg/Matrixd>
#include <osg/Node>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kRadPerDeg = 0.0174532925199433;
}

double NormaliseHeading(double degrees) {
  // Infinity would keep the loops below running for ever, and NaN would spread into the rotation.
  // Finite input is brought into one turn: -90 becomes 270 and 360 becomes 0.
  if (!std::isfinite(degrees)) return 0;
  degrees = qvgeo::NearPeriod(degrees, 180, 360);
  while (degrees >= 360) degrees -= 360;
  while (degrees < 0) degrees += 360;
  return degrees;
}

ViewManipulator::ViewManipulator(QVViewer* controller) : m_pController(controller) {
  setAutoComputeHomePosition(false);
  setHomePosition({0, -10, 0}, {0, 0, 0}, {0, 0, 1});
  // An unrotated OSG camera looks down -z with y up. A quarter turn about x makes it look along +y
  // with z up, which is heading 0 and pitch 0.
  m_BaseRotation.makeRotate(90 * kRadPerDeg, osg::Vec3d(1, 0, 0));
  UpdateRotation();
}

// Must run after each change of m_dHeading or m_dPitch. In an OSG quaternion product the left
// factor applies first, so pitch tilts about x before the heading turns the view.
// m_HeadingRotation leaves the pitch out, which keeps moves horizontal when looking up or down.
void ViewManipulator::UpdateRotation() {
  // Headings run clockwise while a positive turn about z runs counterclockwise, hence the minus:
  // heading 90 looks along +x.
  const osg::Quat heading(-m_dHeading * kRadPerDeg, osg::Vec3d(0, 0, 1));
  m_PitchRotation = m_BaseRotation * osg::Quat(m_dPitch * kRadPerDeg, osg::Vec3d(1, 0, 0));
  m_Rotation = m_PitchRotation * heading;
  m_HeadingRotation = m_BaseRotation * heading;
}

// Heading and pitch are not derived from the matrix, so the next UpdateRotation replaces this
// rotation with one built from them.
void ViewManipulator::setByMatrix(const osg::Matrixd& matrix) {
  m_Eye = matrix.getTrans();
  m_Rotation = matrix.getRotate();
}

void ViewManipulator::setByInverseMatrix(const osg::Matrixd& matrix) {
  setByMatrix(osg::Matrixd::inverse(matrix));
}

osg::Matrixd ViewManipulator::getMatrix() const {
  return osg::Matrixd::rotate(m_Rotation) * osg::Matrixd::translate(m_Eye);
}

osg::Matrixd ViewManipulator::getInverseMatrix() const {
  // The inverse undoes the steps of getMatrix in reverse order: first the shift, then the turn.
  return osg::Matrixd::translate(-m_Eye) * osg::Matrixd::rotate(m_Rotation.inverse());
}

void ViewManipulator::setNode(osg::Node* node) {
  m_pNode = node;
  if (!node) return;
  const double r = node->getBound().radius();
  m_dHalfDiagonal = r;
  // Puts the home eye two bounding radii from the origin along -y. SetHeightGrid replaces this
  // home and the half diagonal when it gets a grid.
  setHomePosition({0, -2 * r, 0}, _homeCenter, _homeUp);
}

void ViewManipulator::home(const osgGA::GUIEventAdapter&, osgGA::GUIActionAdapter& us) {
  home(0.0);
  us.requestRedraw();
}

// SetLookAt levels the view, so going home also resets the pitch. The time argument is not used.
void ViewManipulator::home(double) { SetLookAt(_homeEye, _homeCenter); }

double ViewManipulator::TerrainHeight(double x, double y) const {
  // Without a grid the ground counts as flat at height 0.
  if (!m_pHeightGrid) return 0;
  int32_t col = 0, row = 0;
  return m_pHeightGrid->GetHeight(x, y, col, row);
}

// The grid is stored first because TerrainHeight reads it below. Null only drops the grid; home
// and eye stay. For a grid of 0 to 4000 by 0 to 6000 the target is its centre (2000, 3000), and
// the eye stands at (2000, 1500), looking along +y.
void ViewManipulator::SetHeightGrid(const QVHeightGrid* grid) {
  m_pHeightGrid = grid;
  if (!grid) return;
  // An axis without extent becomes 0 to 0, so an empty grid gives a home at the origin.
  auto span = [](double lo, double hi, double& a, double& b) {
    a = hi > lo ? lo : 0;
    b = hi > lo ? hi : 0;
  };
  double x0, x1, y0, y1;
  span(grid->m_xMin, grid->m_xMax, x0, x1);
  span(grid->m_yMin, grid->m_yMax, y0, y1);
  osg::Vec3d centre((x0 + x1) / 2, (y0 + y1) / 2, 0);
  osg::Vec3d eye(centre.x(), (y0 + centre.y()) / 2, 0);
  centre.z() = TerrainHeight(centre.x(), centre.y()) + m_dEyeHeight;
  eye.z() = TerrainHeight(eye.x(), eye.y()) + m_dEyeHeight;
  setHomePosition(eye, centre, {0, 0, 1});
  m_TargetPoint = centre;
  SetLookAt(eye, centre);
  // The floor of 1 keeps the size above zero for an empty grid.
  m_dHalfDiagonal = std::max(1.0, std::hypot(x1 - x0, y1 - y0) / 2);
}

void ViewManipulator::SetLookAt(const osg::Vec3d& eye, const osg::Vec3d& point) {
  m_Eye = eye;
  // Two points this close give no usable direction, so the view falls back to heading 0.
  if ((point - eye).length() < 1e-4) {
    m_LookPoint = eye + osg::Vec3d(0, 1, 0);
    m_Direction = {0, 1, 0};
    m_dHeading = 0;
  } else {
    m_LookPoint = point;
    osg::Vec3d d = point - eye;
    d.z() = 0;
    // A point straight above or below leaves no horizontal part; normalize then returns 0 and +y
    // is used.
    if (d.normalize() == 0) d = {0, 1, 0};
    m_Direction = d;
    // With x as the first argument the angle counts clockwise from +y: (1, 0) gives 90, and (-1,
    // 0) gives -90, stored as 270.
    m_dHeading = NormaliseHeading(std::atan2(d.x(), d.y()) / kRadPerDeg);
  }
  m_dPitch = 0;
  UpdateRotation();
}

// Turns towards the point from where the eye is. Unless level is set, the pitch stays as it was
// and only the heading follows the point.
void ViewManipulator::LookAtPoint(const osg::Vec3d& point, bool level) {
  if ((point - m_Eye).length() < 1e-4) return;
  m_LookPoint = point;
  osg::Vec3d d = point - m_Eye;
  if (level) {
    d.z() = 0;
    m_dPitch = 0;
  }
  if (d.normalize() == 0) return;
  m_Direction = d;
  m_dHeading = std::atan2(d.x(), d.y()) / kRadPerDeg;
  UpdateRotation();
}

void ViewManipulator::SetHeading(double degrees) {
  m_dHeading = NormaliseHeading(degrees);
  UpdateRotation();
}

void ViewManipulator::SetPitch(double degrees) {
  m_dPitch = std::clamp(degrees, m_dPitchMin, m_dPitchMax);
  UpdateRotation();
}

void ViewManipulator::SetIncludedAngle(double degrees) {
  m_dIncludedAngle = std::clamp(degrees, m_dIncAngMin, m_dIncAngMax);
}

void ViewManipulator::SetEyeHeight(double metres) {
  // The minimum is applied before the eye is moved, so m_dEyeHeight and the eye's z agree.
  m_dEyeHeight = std::max(metres, m_dMinEyeHeight);
  FollowGround();
}

void ViewManipulator::FollowGround() {
  m_Eye.z() = TerrainHeight(m_Eye.x(), m_Eye.y()) + m_dEyeHeight;
}

void ViewManipulator::MoveForward(double metres) {
  const osg::Vec3d up = m_HeadingRotation * osg::Vec3d(0, 1, 0);
  const osg::Vec3d right = m_HeadingRotation * osg::Vec3d(1, 0, 0);
  // Up cross right is the horizontal forward direction; at heading 0 that is z cross x, which is
  // +y. The eye's z is left for FollowGround.
  m_Eye += (up ^ right) * metres;
}

void ViewManipulator::MoveSideways(double metres) {
  m_Eye += (m_HeadingRotation * osg::Vec3d(1, 0, 0)) * metres;
}

void ViewManipulator::SetTargetPoint(double x, double y) {
  if (!m_pHeightGrid) return;
  // The inner max matters because std::clamp is undefined when the upper limit is below the lower
  // one. A reversed range pins the point to its minimum.
  m_TargetPoint = {std::clamp(x, m_pHeightGrid->m_xMin, std::max(m_pHeightGrid->m_xMin, m_pHeightGrid->m_xMax)),
                   std::clamp(y, m_pHeightGrid->m_yMin, std::max(m_pHeightGrid->m_yMin, m_pHeightGrid->m_yMax)), 0};
}

void ViewManipulator::SetEyePosition(double x, double y) {
  if (!m_pHeightGrid) return;
  m_Eye.x() = std::clamp(x, m_pHeightGrid->m_xMin, std::max(m_pHeightGrid->m_xMin, m_pHeightGrid->m_xMax));
  m_Eye.y() = std::clamp(y, m_pHeightGrid->m_yMin, std::max(m_pHeightGrid->m_yMin, m_pHeightGrid->m_yMax));
  FollowGround();
}

// After a flush two new events must arrive before CalcMouseMovement sees a movement.
void ViewManipulator::FlushMouseEvents() {
  m_pPrevious = nullptr;
  m_pLatest = nullptr;
}

void ViewManipulator::AddMouseEvent(const osgGA::GUIEventAdapter& ea) {
  m_pPrevious = m_pLatest;
  m_pLatest = &ea;
}

// Works on the last two events, in normalised coordinates that span 2 across the window. The mask
// must equal a single button, so drags with several buttons held do nothing. The result tells
// whether the view needs a redraw.
bool ViewManipulator::CalcMouseMovement() {
  if (!m_pPrevious || !m_pLatest) return false;
  const double dx = m_pLatest->getXnormalized() - m_pPrevious->getXnormalized();
  const double dy = m_pLatest->getYnormalized() - m_pPrevious->getYnormalized();
  if (dx == 0 && dy == 0) return false;
  // Taken from the earlier event, as that button was down when the movement began.
  const unsigned buttons = m_pPrevious->getButtonMask();
  if (buttons == osgGA::GUIEventAdapter::LEFT_MOUSE_BUTTON) {
    UpdateRotation();
    // A drag across the full width (dx = 2) turns by about 57.3 degrees, against the direction of
    // the drag.
    Turn(dx * 0.5 * -57.2957795130823);
    // A drag of 0.1 upwards moves the eye 200 metres ahead.
    MoveForward(dy * 2000);
    FollowGround();
    return true;
  }
  if (buttons == osgGA::GUIEventAdapter::MIDDLE_MOUSE_BUTTON) {
    // Dragging up lowers the eye: 0.1 gives a change of -50.
    ChangeEyeHeight(dy * -500);
    return true;
  }
  if (buttons == osgGA::GUIEventAdapter::RIGHT_MOUSE_BUTTON) {
    UpdateRotation();
    MoveForward(dy * 2000);
    MoveSideways(dx * -2000);
    FollowGround();
    return true;
  }
  return false;
}

bool ViewManipulator::handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) {
  using E = osgGA::GUIEventAdapter;
  if (m_pController && m_pController->IsPlanView()) return false;
  // Redraw and update requests go to the navigation controller, whoever delivers the event.
  osgGA::GUIActionAdapter& a = m_pController ? *m_pController : us;
  auto common = [&] {
    AddMouseEvent(ea);
    if (CalcMouseMovement()) a.requestRedraw();
    return true;
  };
  // While a player drives the camera only frame events move it.
  if (const AnimationPlay* p = m_pController ? m_pController->GetPlayer() : nullptr;
      p && (!p->m_bPaused || p->m_dSeekDistance >= 0)) {
    // A seek distance of 0 or more lets steps through even when the player is paused or held.
    if (p->m_dSeekDistance < 0 && (p->m_bPaused || p->m_bHeld)) return false;
    if (ea.getEventType() != E::FRAME) return false;
    // Stored because FollowAnimation takes the step's time from the latest event.
    AddMouseEvent(ea);
    if (FollowAnimation()) a.requestRedraw();
    return true;
  }
  switch (ea.getEventType()) {
    case E::PUSH:
    case E::RELEASE:
      m_bMouseHeld = ea.getEventType() == E::PUSH;
      // Drops hover events, so that the first drag is measured from the press itself.
      FlushMouseEvents();
      AddMouseEvent(ea);
      a.requestContinuousUpdate(false);
      return true;
    case E::DRAG:
      // A drag whose press did not come through here is left to other handlers.
      return m_bMouseHeld ? common() : false;
    case E::MOVE:
      AddMouseEvent(ea);
      return false;
    case E::KEYDOWN:
      if (ea.getKey() == E::KEY_Space) {
        FlushMouseEvents();
        if (m_pController) m_pController->GoHome();
        a.requestContinuousUpdate(false);
        return true;
      }
      return false;
    default:
      return false;
  }
}

double ViewManipulator::GetLatestEventTime() const { return m_pLatest ? m_pLatest->getTime() : -1; }

bool ViewManipulator::FollowAnimation() {
  AnimationPlay* p = m_pController ? m_pController->GetPlayer() : nullptr;
  if (!p) return true;
  if (p->m_dSeekDistance < 0 && (p->m_bPaused || p->m_bHeld)) return true;
  // The step is given the time of the latest stored event, or 0 when there is none.
  ApplyAnimationStep(p->Step(m_pLatest ? m_pLatest->getTime() : 0));
  return true;
}

// Goes through the setters, so the limits for pitch, included angle and eye height hold for
// animations too.
void ViewManipulator::ApplyAnimationStep(const AnimationStep& s) {
  SetPitch(s.pitch);
  UpdateRotation();
  SetIncludedAngle(s.fieldOfView);
  SetHeading(NormaliseHeading(s.heading));
  UpdateRotation();
  // Steps carry full coordinates while the eye is relative to the grid's origin: east 451200 with
  // origin 450000 gives x = 1200. Without a grid the horizontal position stays.
  if (m_pHeightGrid) SetEyePosition(s.east - m_pHeightGrid->m_originX, s.north - m_pHeightGrid->m_originY);
  SetEyeHeight(s.eyeHeight);
  FollowGround();
}

// Buttons are told apart by name, so a renamed button stops working without an error. False means
// that the button was not handled here.
bool ViewManipulator::PressButton(const Button* button, const GUIState& gui) {
  if (!button || button->m_nFrameKind != 2) return false;
  const std::string& n = button->m_strName;
  if (n == "North") SetHeading(0);
  else if (n == "Target") LookAtPoint(m_TargetPoint, true);
  else if (n == "Horizontal") SetPitch(0);
  else if (n == "Eyeheight") SetEyeHeight(gui.EyeHeightDef);
  else if (n == "Joyup") MoveForward(gui.DeltaForward);
  else if (n == "Joydown") MoveForward(-gui.DeltaForward);
  else if (n == "Joydirright" || n == "Dirright") Turn(gui.DeltaPan);
  else if (n == "Joydirleft" || n == "Dirleft") Turn(-gui.DeltaPan);
  else if (n == "Joysideright" || n == "Sideright") MoveSideways(gui.DeltaSide);
  else if (n == "Joysideleft" || n == "Sideleft") MoveSideways(-gui.DeltaSide);
  else if (n == "Heightup") ChangeEyeHeight(gui.DeltaHeight);
  else if (n == "Heightdown") ChangeEyeHeight(-gui.DeltaHeight);
  else if (n == "Pitchup") ChangePitch(gui.DeltaPitch);
  else if (n == "Pitchdown") ChangePitch(-gui.DeltaPitch);
  else if (n == "Zoomin") ChangeIncludedAngle(-gui.DeltaIncAng);
  else if (n == "Zoomout") ChangeIncludedAngle(gui.DeltaIncAng);
  else return false;
  return true;
}

double StickInput(int deflection, float invRange2, double dt) {
  // Squares the deflection but keeps its sign, for fine control near the centre. With invRange2
  // 0.0001, a deflection of 50 gives 0.25 * dt and -100 gives -1 * dt. Scaling by dt makes the
  // movement depend on time, not on the number of calls.
  return std::abs(deflection) * double(deflection) * invRange2 * dt;
}

namespace {
double StickRate(int deflection, float invRange2, double dt) {
  const double v = StickInput(deflection, invRange2, dt);
  // Tiny input becomes exactly 0, which the tests against 0 in MoveByStick rely on.
  return std::abs(v) > kStickEpsilon ? v : 0.0;
}
}  // namespace

// Multiplies each rate by the top speed of its movement. True means that the stick is known, even
// when it is at rest.
bool ViewManipulator::MoveByStick(const Button& stick, double dt, const GUIState& gui) {
  if (stick.m_nPressKind != 4) return false;
  const double X = StickRate(stick.m_nDeflectionX, stick.m_fInvRangeX2, dt);
  const double Y = StickRate(stick.m_nDeflectionY, stick.m_fInvRangeY2, dt);
  const std::string& n = stick.m_strName;
  if (n == "Joystick") {
    // Pan control decides what the X axis does: it turns the view when on and slides the eye
    // sideways when off.
    if (gui.m_bPanControl) {
      if (X != 0) Turn(gui.VelPanMax * X);
      if (Y != 0) MoveForward(gui.VelForwardMax * Y);
      FollowGround();
    } else if (X != 0 || Y != 0) {
      MoveForward(gui.VelForwardMax * Y);
      MoveSideways(gui.VelSideMax * X);
      FollowGround();
    }
  } else if (n == "Dirstick") {
    if (gui.m_bPanControl) {
      if (X != 0) Turn(gui.VelPanMax * X);
    } else if (X != 0) {
      MoveSideways(gui.VelSideMax * X);
      FollowGround();
    }
  } else if (n == "Heightstick") {
    if (Y != 0) ChangeEyeHeight(gui.VelHeightMax * Y);
  } else if (n == "Pitchstick") {
    if (Y != 0) ChangePitch(gui.VelPitchMax * Y);
  } else if (n == "Zoomstick") {
    // Pushing towards positive X narrows the included angle and so zooms in.
    if (X != 0) ChangeIncludedAngle(-gui.VelIncAngMax * X);
  } else {
    return false;
  }
  return true;
}
