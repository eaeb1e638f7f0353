/*
 * Turns mouse, key and frame events into picks on terrain or panel buttons, and those into camera
 * moves through the controller. Both handlers map the event to a window pixel with EventPixel; the
 * terrain handler then sends a ray through PickNodes, while the control handler asks its panel for
 * the button there. ControlHandler::handle tracks the selected button, whether it is held and its
 * toggle state, and hands it to Action, which steers the plan or the 3D manipulator. Returning
 * true takes the event; false leaves it to others in the chain.
 */
#include "scene3d/engine/view/pickhandlers.h"

#include "scene3d/engine/animation/animationplay.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/view/hudcontrols.h"
#include "scene3d/engine/view/viewmanipulator.h"
#include "scene3d/engine/view/qvviewer.h"
#include "scene3d/engine/terrain/scenesurface.h"

#include <osg/Camera>
#include <osgText/Text>
#include <osgUtil/IntersectionVisitor>
#include <osgUtil/LineSegmentIntersector>
#include <osgViewer/Viewer>

#include <algorithm>
#include <cmath>

// Maps -1..1 onto the viewport: with x 0 and width 800, a normalized 0 gives 400. On failure x and
// y keep the caller's values, which MoveStick relies on to fall back to the last pointer place.
bool PickHandler::EventPixel(const osgGA::GUIEventAdapter& ea, double& x, double& y) const {
  if (!m_pSurface || !m_pSurface->GetViewer()) return false;
  const osg::Viewport* vp = m_pSurface->GetViewer()->getCamera()->getViewport();
  if (!vp) return false;
  x = vp->x() + (ea.getXnormalized() + 1.0) / 2.0 * vp->width();
  y = vp->y() + (ea.getYnormalized() + 1.0) / 2.0 * vp->height();
  return true;
}

bool PickHandler::PickNodes(double x, double y, std::vector<PickHit>& hits) const {
  osg::ref_ptr<osg::Node> target;
  if (!m_pTarget.lock(target) || !m_pSurface || !m_pSurface->GetViewer()) return false;
  osgViewer::Viewer* viewer = m_pSurface->GetViewer();
  osg::Camera* camera = viewer->getCamera();
  if (!camera || !camera->getViewport()) return false;
  // The ray of the window point through the camera's matrices, in scene coordinates.
  const osg::Matrixd vpw = camera->getViewMatrix() * camera->getProjectionMatrix() *
                           camera->getViewport()->computeWindowMatrix();
  osg::Matrixd inverse;
  if (!inverse.invert(vpw)) return false;
  // Window depth 0 is the near plane and 1 the far plane, so the segment spans what the camera can
  // show at this pixel.
  const osg::Vec3d nearPoint = osg::Vec3d(x, y, 0.0) * inverse, farPoint = osg::Vec3d(x, y, 1.0) * inverse;
  const size_t before = hits.size();
  osg::Node* root = viewer->getSceneData();
  for (osg::NodePath path : target->getParentalNodePaths(root)) {
    // The traversal below starts at the target and adds its own transform to hit.matrix; leaving
    // it in the path would apply that transform twice.
    if (!path.empty()) path.pop_back();  // the target itself
    const osg::Matrixd toWorld = path.empty() ? osg::Matrixd() : osg::computeLocalToWorld(path);
    osg::Matrixd toLocal;
    if (!toLocal.invert(toWorld)) continue;
    osg::ref_ptr<osgUtil::LineSegmentIntersector> ray =
        new osgUtil::LineSegmentIntersector(osgUtil::Intersector::MODEL, nearPoint * toLocal, farPoint * toLocal);
    osgUtil::IntersectionVisitor visitor(ray.get());
    visitor.setTraversalMask(~0u);
    target->accept(visitor);
    for (const auto& hit : ray->getIntersections()) {
      PickHit h;
      h.local = hit.getLocalIntersectPoint();
      // Row vectors multiply from the left: first from the geometry up to the target's parent,
      // then on to the scene. A null hit.matrix means no transform was met, hence the identity.
      h.world = hit.getLocalIntersectPoint() * (hit.matrix.valid() ? *hit.matrix : osg::Matrixd()) * toWorld;
      h.geode = hit.nodePath.empty() ? nullptr : hit.nodePath.back();
      hits.push_back(h);
    }
  }
  return hits.size() > before;
}

bool TerrainHandler::Pick(const osgGA::GUIEventAdapter& ea) {
  double x = 0, y = 0;
  std::vector<PickHit> hits;
  if (!EventPixel(ea, x, y) || !PickNodes(x, y, hits)) return false;
  // The terrain tiles carry no transforms: the hit geometry's own coordinates are the scene's.
  m_dX = hits.front().local.x();
  m_dY = hits.front().local.y();
  return true;
}

// Cheap checks on mode and event come first, the ray last. Unlike the control panel, this handler
// also stays off while a player is paused. The mask must equal the left button alone.
bool TerrainHandler::handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter&) {
  if (!m_pController || m_pController->IsPlanView()) return false;
  // A path being played owns the camera.
  if (m_pController->GetPlayer()) return false;
  const GUIState* gui = m_pController->GetGUIState();
  if (!gui || !gui->m_bGoToPoint) return false;
  if (ea.getEventType() != osgGA::GUIEventAdapter::PUSH ||
      ea.getButtonMask() != osgGA::GUIEventAdapter::LEFT_MOUSE_BUTTON)
    return false;
  if (!Pick(ea)) return false;
  m_pController->GoToPoint(m_dX, m_dY);
  return true;
}

ControlHandler::ControlHandler(QVViewer* controller, ISceneSurface* surface, HUDControl* panel)
    : PickHandler(surface, panel), m_pController(controller) {}

// Drops the old selection first, so a miss or a hidden panel (node mask 0) leaves nothing
// selected. A caller that needs the former button must save it beforehand.
bool ControlHandler::Pick(const osgGA::GUIEventAdapter& ea) {
  m_pSelected = nullptr;
  osg::ref_ptr<osg::Node> target;
  if (!m_pTarget.lock(target) || target->getNodeMask() == 0) return false;
  auto* panel = dynamic_cast<HUDControl*>(target.get());
  double x = 0, y = 0;
  if (!panel || !EventPixel(ea, x, y)) return false;
  // The panel camera draws in window pixels: its buttons are found there.
  m_pSelected = panel->ButtonAt(x, y);
  return m_pSelected != nullptr;
}

HUDControl* ControlHandler::Panel() const {
  osg::ref_ptr<osg::Node> target;
  return m_pTarget.lock(target) ? dynamic_cast<HUDControl*>(target.get()) : nullptr;
}

// With statistics off, or in the plan view, the text stays empty and so clears the label. With
// them on, the panel that is not active returns early and its label is left as it was.
void ControlHandler::UpdateLabel() {
  HUDControl* panel = Panel();
  const GUIState* gui = m_pController ? m_pController->GetGUIState() : nullptr;
  osgText::Text* label = panel ? panel->GetTextLabel() : nullptr;
  if (!label || !gui) return;
  std::string text;
  if (gui->m_bStatistics && !m_pController->IsPlanView()) {
    const bool active = gui->m_bPanControl ? panel->m_strName == "HUDControlPan" : panel->m_strName == "HUDControlSide";
    if (!active) return;
    text = gui->GetStatistics();
  }
  // Setting the text lays out its glyphs again: only when it changed.
  if (label->getText().createUTF8EncodedString() != text) label->setText(text);
}

void ControlHandler::MoveStick(Button* stick, const osgGA::GUIEventAdapter& ea) {
  using E = osgGA::GUIEventAdapter;
  HUDControl* panel = Panel();
  GUIState* gui = m_pController->GetGUIState();
  if (!panel || !gui) return;
  const E::EventType type = ea.getEventType();
  double x = m_dStickX, y = m_dStickY;
  if ((type == E::PUSH || type == E::DRAG) && EventPixel(ea, x, y)) {
    m_dStickX = x;
    m_dStickY = y;
  }
  // A press starts the clock with a step of 0; later events cover the time since the last one, so
  // speed does not hang on the event rate. A press at 10.00 s and a frame at 10.02 s give 0.02.
  const double dt = type == E::PUSH || m_dStickTime < 0 ? 0.0 : std::max(0.0, ea.getTime() - m_dStickTime);
  m_dStickTime = ea.getTime();
  // Buttons count x from the window's centre line: in a window 1000 wide, pixel 620 becomes 120.
  // The deflection is stored in the stick, so this must come before MoveByStick reads it.
  stick->ComputeDeflection(static_cast<int>(std::floor(x)) - panel->m_nWindowWidth / 2, static_cast<int>(std::floor(y)));
  const bool moved = m_pController->IsPlanView() ? m_pController->GetPlanManipulator()->MoveByStick(*stick, dt, *gui)
                                                 : m_pController->GetViewManipulator()->MoveByStick(*stick, dt, *gui);
  if (moved && dt > 0) m_pController->requestRedraw();
}

// Viewpoint and animation buttons are served here, sticks by MoveStick, the rest by the current
// view's manipulator. A null button, passed by handle after a release or a toggle switched off,
// does nothing here, but an override would see it.
void ControlHandler::Action(Button* button, const osgGA::GUIEventAdapter& ea) {
  if (!m_pController) return;
  const bool plan = m_pController->IsPlanView();
  if (!plan && button && ea.getEventType() == osgGA::GUIEventAdapter::PUSH) {
    if (button->m_strName == "Previous" || button->m_strName == "Next") {
      if (button->m_strName == "Next") m_pController->NextViewpoint();
      else m_pController->PreviousViewpoint();
      m_pController->requestRedraw();
      return;
    }
    if (button->m_strName == "Animate") {
      // handle flips the toggle state before calling Action, so a press from state 0 reads 1 here
      // and starts the continuous frames.
      m_pController->m_bAnimateMode = button->m_nToggleState != 0;
      m_pController->requestContinuousUpdate(m_pController->m_bAnimateMode);
      if (!m_pController->m_bAnimateMode) m_pController->requestRedraw();
      return;
    }
  }
  if (!button || !m_pController->GetGUIState()) return;
  if (button->m_nPressKind == 4) {
    MoveStick(button, ea);
    return;
  }
  const GUIState& gui = *m_pController->GetGUIState();
  if (plan ? m_pController->GetPlanManipulator()->PressButton(button, gui)
           : m_pController->GetViewManipulator()->PressButton(button, gui))
    m_pController->requestRedraw();
}

bool ControlHandler::handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter&) {
  using E = osgGA::GUIEventAdapter;
  // Runs ahead of the early returns, so the statistics text keeps up even on events this handler
  // declines.
  UpdateLabel();
  if (!m_pController) return false;
  // The panel waits while a path plays; paused, it takes the camera back.
  if (const AnimationPlay* player = m_pController->GetPlayer(); player && !player->m_bPaused) return false;
  const unsigned mask = ea.getButtonMask();
  if (mask == E::MIDDLE_MOUSE_BUTTON || mask == E::RIGHT_MOUSE_BUTTON) return false;
  const int pressMask = mask == E::LEFT_MOUSE_BUTTON ? 1 : -1;  // no button answers to -1
  auto continuous = [&](Button* b) { return b && (b->m_nFrameKind == 4 || b->m_nHoverKind == 4); };
  switch (ea.getEventType()) {
    case E::PUSH: {
      m_bHeld = false;
      if (!Pick(ea) || m_pSelected->m_nMouseMask != pressMask) return false;
      Button* b = m_pSelected;
      if (b->m_nPressKind == 1) {
        // Press kind 1 is a toggle: the second press clears the state before Action reads it, then
        // drops the selection.
        if (b->m_nToggleState) {
          b->m_nToggleState = 0;
          Action(b, ea);
          m_pSelected = nullptr;
          Action(nullptr, ea);
          return true;
        }
        b->m_nToggleState = 1;
      } else {
        m_bHeld = true;
      }
      Action(b, ea);
      if (b->m_nPressKind == 4) m_pController->SetButtonHeld(true);
      return true;
    }
    case E::RELEASE:
      // No new pick is made, so a pressed button gets its release even when the pointer has left
      // it.
      if (!m_pSelected) return false;
      if (m_pSelected->m_nPressKind == 1) return true;
      m_pSelected = nullptr;
      m_bHeld = false;
      m_dStickTime = -1;
      Action(nullptr, ea);
      m_pController->SetButtonHeld(false);
      return true;
    case E::DRAG:
      // The stick is not picked again, so it keeps following the pointer outside its rectangle,
      // with its deflection clamped.
      if (m_bHeld && m_pSelected && m_pSelected->m_nPressKind == 4) {
        Action(m_pSelected, ea);
        return true;
      }
      return false;
    case E::MOVE: {
      Button* old = m_pSelected;
      Pick(ea);
      // Leaving a button that acted while hovered stops the frames it asked for, also
      // when the pointer leaves the panel.
      if (old && old != m_pSelected && old->m_nHoverKind == 4) m_pController->requestContinuousUpdate(false);
      Button* b = m_pSelected;
      if (!b) return false;
      // Hover kind 4 acts on each move and, through the continuous frames, under a resting pointer
      // too; kind 2 acts once, on entry.
      if (b->m_nHoverKind == 4) {
        Action(b, ea);
        m_pController->requestContinuousUpdate(true);
      } else if (b->m_nHoverKind == 2 && b != old) {
        Action(b, ea);
        m_pController->requestContinuousUpdate(false);
        m_pController->requestRedraw();
      }
      return true;
    }
    case E::FRAME:
      // Held sticks move on every frame, and in the plan view so do held step buttons.
      if (m_bHeld && m_pSelected &&
          (m_pSelected->m_nPressKind == 4 || (m_pController->IsPlanView() && m_pSelected->m_nFrameKind == 2))) {
        // The press has already acted once and each frame adds a step: a held plan Zoomin takes
        // the zoom from 1 to 1.25 on the press and to 1.5625 one frame later.
        Action(m_pSelected, ea);
        return true;
      }
      break;
    case E::KEYDOWN: {
      bool taken = true;
      GUIState* gui = m_pController->GetGUIState();
      const int key = ea.getKey();
      if ((key == 'c' || key == 'C') && gui) gui->TogglePanControl();
      else if (key == E::KEY_F2) m_pController->ToggleControl();
      else if (key == E::KEY_F3 && gui) gui->m_bStatistics = !gui->m_bStatistics;
      else taken = false;
      // The call at the top ran before the key changed the state, so the label is refreshed again
      // here.
      if (taken) {
        UpdateLabel();
        m_pController->requestRedraw();
      }
      if (continuous(m_pSelected)) {
        Action(m_pSelected, ea);
        return true;
      }
      return taken;
    }
    default:
      break;
  }
  if (continuous(m_pSelected)) {
    Action(m_pSelected, ea);
    return true;
  }
  return false;
}
