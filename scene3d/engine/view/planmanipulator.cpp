/*
 * Keeps a camera looking straight down on the terrain and moves it by drags, clicks, panel buttons
 * and sticks. All these inputs end in a few primitives: MoveForward and MoveSideways shift the eye
 * horizontally, SetCentreXY places it within the grid and SetZoom changes a factor, not the eye's
 * height. SetHeightGrid derives the altitude and the home position, and should come first, since
 * SetCentreXY does nothing without a grid. Mouse input is held as the last two events, whose
 * difference gives the drag.
 */
#include "scene3d/engine/view/planmanipulator.h"

#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/view/hudcontrols.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/engine/view/qvviewer.h"

#include <osg/Matrixd>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPlanRadPerDeg = 0.0174532925199433;
}

PlanManipulator::PlanManipulator(QVViewer* controller) : m_pController(controller) {
  setAutoComputeHomePosition(false);
  setHomePosition({0, 0, 1000}, {0, 0, 0}, {0, 1, 0});
  // The base rotation of 90 degrees and the pitch of -90 about the same axis cancel, so at heading
  // 0 the camera has no rotation: it looks along -z with +y, north, at the top.
  m_BaseRotation.makeRotate(90 * kPlanRadPerDeg, osg::Vec3d(1, 0, 0));
  UpdateRotation();
}

void PlanManipulator::UpdateRotation() {
  const osg::Quat heading(-m_dHeading * kPlanRadPerDeg, osg::Vec3d(0, 0, 1));
  m_Rotation = m_BaseRotation * osg::Quat(m_dPitch * kPlanRadPerDeg, osg::Vec3d(1, 0, 0)) * heading;
  // Leaves out the pitch, so that moves stay horizontal although the camera looks down.
  m_HeadingRotation = m_BaseRotation * heading;
}

// Takes over just eye and rotation. Heading and pitch stay as they were, and the next
// UpdateRotation replaces this rotation with one made from them.
void PlanManipulator::setByMatrix(const osg::Matrixd& matrix) {
  m_Eye = matrix.getTrans();
  m_Rotation = matrix.getRotate();
}

void PlanManipulator::setByInverseMatrix(const osg::Matrixd& matrix) {
  setByMatrix(osg::Matrixd::inverse(matrix));
}

osg::Matrixd PlanManipulator::getMatrix() const {
  return osg::Matrixd::rotate(m_Rotation) * osg::Matrixd::translate(m_Eye);
}

osg::Matrixd PlanManipulator::getInverseMatrix() const {
  return osg::Matrixd::translate(-m_Eye) * osg::Matrixd::rotate(m_Rotation.inverse());
}

void PlanManipulator::home(const osgGA::GUIEventAdapter&, osgGA::GUIActionAdapter& us) {
  SetCentre(_homeEye);
  us.requestRedraw();
}

void PlanManipulator::home(double) {
  SetCentre(_homeEye);
  m_dZoom = 1.0;
}

// The grid is not owned and SetCentreXY reads it later, so it must stay alive while set here. An
// axis without extent counts as 0 to 0. Null clears the grid but keeps altitude and home.
void PlanManipulator::SetHeightGrid(const QVHeightGrid* grid) {
  m_pHeightGrid = grid;
  if (!grid) return;
  const bool xs = grid->m_xMax > grid->m_xMin, ys = grid->m_yMax > grid->m_yMin;
  const double x0 = xs ? grid->m_xMin : 0, x1 = xs ? grid->m_xMax : 0;
  const double y0 = ys ? grid->m_yMin : 0, y1 = ys ? grid->m_yMax : 0;
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const osg::Vec3d centre(cx, cy, grid->GetHeight(cx, cy));
  // Must be set before SetCentre, which takes the eye's height from here and ignores the point's
  // own z. A highest ground of 350 with the default 1000 and no offset gives 1350.
  m_dAltitude = grid->m_zMax + m_dHeightAboveTerrain + grid->m_Curvature.m_dOffset;
  setHomePosition({cx, cy, m_dAltitude}, centre, {0, 1, 0});
  m_TargetPoint = centre;
  SetCentre(_homeEye);
  // A grid of 600 by 800 gives 500; the floor of 1 keeps the value above zero for an empty one.
  m_dHalfDiagonal = std::max(1.0, osg::Vec2d(x1 - x0, y1 - y0).length() / 2);
}

void PlanManipulator::SetCentre(const osg::Vec3d& point) {
  m_Eye = {point.x(), point.y(), m_dAltitude};
  m_TargetPoint = {point.x(), point.y(), point.z() - 1000};
  m_dHeading = 0;
  m_dPitch = -90;
  UpdateRotation();
}

void PlanManipulator::SetCentreXY(double x, double y) {
  if (!m_pHeightGrid) return;
  const QVHeightGrid& g = *m_pHeightGrid;
  // std::clamp needs its upper bound not below the lower one; the max ensures that when the grid's
  // limits are reversed.
  m_Eye.x() = std::clamp(x, g.m_xMin, std::max(g.m_xMin, g.m_xMax));
  m_Eye.y() = std::clamp(y, g.m_yMin, std::max(g.m_yMin, g.m_yMax));
}

void PlanManipulator::SetZoom(double factor) { m_dZoom = std::clamp(factor, m_dZoomMin, m_dZoomMax); }

void PlanManipulator::MoveForward(double metres) {
  const osg::Vec3d up = m_HeadingRotation * osg::Vec3d(0, 1, 0);
  // At heading 0 up is +z and right is +x, so their cross product below is +y: forward means
  // north.
  const osg::Vec3d right = m_HeadingRotation * osg::Vec3d(1, 0, 0);
  m_Eye += (up ^ right) * metres;
}

void PlanManipulator::MoveSideways(double metres) {
  m_Eye += (m_HeadingRotation * osg::Vec3d(1, 0, 0)) * metres;
}

void PlanManipulator::FlushMouseEvents() {
  m_pPrevious = nullptr;
  m_pLatest = nullptr;
}

void PlanManipulator::AddMouseEvent(const osgGA::GUIEventAdapter& ea) {
  // The reference pointers keep both events alive after the handler call that delivered them has
  // ended.
  m_pPrevious = m_pLatest;
  m_pLatest = &ea;
}

// Also true without a controller, so callers that get false may use m_pController unchecked. A
// missing GUI state does not decline.
bool PlanManipulator::Declines() const {
  if (!m_pController || !m_pController->IsPlanView()) return true;
  const GUIState* s = m_pController->GetGUIState();
  return s && (s->m_bEditPoints || s->m_EditType > 0 || s->m_bDistAngle);
}

bool PlanManipulator::CalcMouseMovement() {
  if (Declines() || !m_pLatest) return false;
  using E = osgGA::GUIEventAdapter;
  const double dx = m_pPrevious ? m_pLatest->getX() - m_pPrevious->getX() : 0;
  const double dy = m_pPrevious ? m_pLatest->getY() - m_pPrevious->getY() : 0;
  const bool zoomMode = m_pController->GetGUIState() && m_pController->GetGUIState()->m_bZoomMode;
  const unsigned buttons = m_pLatest->getButtonMask();
  if (buttons == E::LEFT_MOUSE_BUTTON && m_pLatest->getEventType() == E::DRAG) {
    // Converting two pixels one apart gives the scene distance per pixel. At 2 m per pixel, a drag
    // of 10 pixels to the right moves the eye 20 m to the left, so the ground follows the pointer.
    double x1 = 1, y1 = 1, x2 = 2, y2 = 2;
    // Outside the grid the conversion still gives the scene point.
    m_pController->WindowToScene(x1, y1);
    m_pController->WindowToScene(x2, y2);
    MoveForward(-(y2 - y1) * dy);
    MoveSideways(-(x2 - x1) * dx);
    return true;
  }
  if ((buttons == E::LEFT_MOUSE_BUTTON || buttons == E::RIGHT_MOUSE_BUTTON) && zoomMode) {
    double x = m_pLatest->getX(), y = m_pLatest->getY();
    m_pController->WindowToScene(x, y);
    SetCentreXY(x, y);
    // The factors are reciprocal, so a left and a right click cancel out unless a zoom limit cuts
    // in.
    SetZoom(m_dZoom * (buttons == E::LEFT_MOUSE_BUTTON ? 1.25 : 0.8));
    return true;
  }
  return false;
}

bool PlanManipulator::handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) {
  if (Declines()) return false;
  using E = osgGA::GUIEventAdapter;
  osgGA::GUIActionAdapter& a = *m_pController;
  switch (ea.getEventType()) {
    case E::PUSH:
      if (GUIState* s = m_pController->GetGUIState()) s->SetLastMouseEvent(nullptr);
      AddMouseEvent(ea);
      a.requestContinuousUpdate(false);
      if (CalcMouseMovement()) a.requestRedraw();
      return true;
    case E::RELEASE:
      // Forgets the finished drag, so the next one is measured from its own press.
      FlushMouseEvents();
      AddMouseEvent(ea);
      a.requestContinuousUpdate(false);
      return true;
    case E::DRAG:
      AddMouseEvent(ea);
      if (CalcMouseMovement()) a.requestRedraw();
      return true;
    case E::KEYDOWN:
      if (ea.getKey() != E::KEY_Space) return false;
      FlushMouseEvents();
      home(ea, us);
      a.requestRedraw();
      a.requestContinuousUpdate(false);
      return true;
    default:
      return false;
  }
}

bool PlanManipulator::PressButton(const Button* button, const GUIState& gui) {
  // Steps have a fixed size per call, without elapsed time; holding a button repeats them because
  // ControlHandler calls again on each frame.
  if (!button || button->m_nFrameKind != 2) return false;
  const std::string& n = button->m_strName;
  if (n == "Joyup") MoveForward(gui.DeltaForward);
  else if (n == "Joydown") MoveForward(-gui.DeltaForward);
  else if (n == "Joysideright" || n == "Sideright") MoveSideways(gui.DeltaSide);
  else if (n == "Joysideleft" || n == "Sideleft") MoveSideways(-gui.DeltaSide);
  else if (n == "Zoomin") SetZoom(m_dZoom * 1.25);
  else if (n == "Zoomout") SetZoom(m_dZoom * 0.8);
  else return false;
  return true;
}

bool PlanManipulator::MoveByStick(const Button& stick, double dt, const GUIState& gui) {
  if (stick.m_nPressKind != 4) return false;
  constexpr double kEps = kStickEpsilon;
  const double X = StickInput(stick.m_nDeflectionX, stick.m_fInvRangeX2, dt);
  const double Y = StickInput(stick.m_nDeflectionY, stick.m_fInvRangeY2, dt);
  const std::string& n = stick.m_strName;
  if (n == "Joystick") {
    if (std::abs(X) > kEps || std::abs(Y) > kEps) {
      MoveForward(gui.VelForwardMax * Y);
      MoveSideways(gui.VelSideMax * X);
    }
  } else if (n == "Sidestick") {
    if (std::abs(X) > kEps) MoveSideways(gui.VelSideMax * X);
  } else if (n == "Zoomstick") {
    const double m = gui.VelZoomMax * X;
    // Equal and opposite inputs cancel: 0.25 multiplies the zoom by 1.25 and -0.25 divides it by
    // 1.25. The divisor is above 1 here, so it cannot reach zero.
    if (m > kEps) SetZoom(m_dZoom * (m + 1));
    else if (m < -kEps) SetZoom(m_dZoom / (1 - m));
  } else {
    return false;
  }
  // True means the stick is known here, even when its input was too small to move anything.
  return true;
}
