/*
 * Turns mouse events into picks on the terrain and presses on the HUD panel. Both handlers first
 * map the event to a window pixel. The terrain handler then shoots a ray through it and sends the
 * controller to the first hit, while the panel handler asks the panel which button lies there. The
 * button found by a push stays selected for the drags and the release that follow.
 */
#include "scene3d/engine/pickhandlers.h"

#include "scene3d/engine/guistate.h"
#include "scene3d/engine/hudcontrols.h"
#include "scene3d/engine/viewmanipulator.h"
#include "scene3d/engine/qvviewer.h"
#include "scene3d/engine/scenesurface.h"

#include <osg/Camera>
#include <osgUtil/IntersectionVisitor>
#include <osgUtil/LineSegmentIntersector>
#include <osgViewer/Viewer>

// Normalized coordinates run from -1 to 1 across the viewport. At 0.5 in a viewport 800 wide
// starting at 0, x becomes 1.5 / 2 * 800 = 600. On false, x and y are left as they were.
bool PickHandler::EventPixel(const osgGA::GUIEventAdapter& ea, double& x, double& y) const {
  if (!m_pSurface || !m_pSurface->GetViewer()) return false;
  const osg::Viewport* vp = m_pSurface->GetViewer()->getCamera()->getViewport();
  if (!vp) return false;
  x = vp->x() + (ea.getXnormalized() + 1.0) / 2.0 * vp->width();
  y = vp->y() + (ea.getYnormalized() + 1.0) / 2.0 * vp->height();
  return true;
}

// Appends to hits and returns true when this call added something. Locking the target keeps the
// node alive until the pick is done.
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
  // Window depth 0 lies on the near plane and 1 on the far plane, so the two points span the
  // visible depth.
  const osg::Vec3d nearPoint = osg::Vec3d(x, y, 0.0) * inverse, farPoint = osg::Vec3d(x, y, 1.0) * inverse;
  const size_t before = hits.size();
  osg::Node* root = viewer->getSceneData();
  // A target with several parents stands in the scene once per path, so the ray is tested against
  // one placement at a time.
  for (osg::NodePath path : target->getParentalNodePaths(root)) {
    // Visiting the target applies its own transform and records it in the hit's matrix; left in
    // the path, it would count twice.
    if (!path.empty()) path.pop_back();  // the target itself
    const osg::Matrixd toWorld = path.empty() ? osg::Matrixd() : osg::computeLocalToWorld(path);
    osg::Matrixd toLocal;
    if (!toLocal.invert(toWorld)) continue;
    osg::ref_ptr<osgUtil::LineSegmentIntersector> ray =
        new osgUtil::LineSegmentIntersector(osgUtil::Intersector::MODEL, nearPoint * toLocal, farPoint * toLocal);
    osgUtil::IntersectionVisitor visitor(ray.get());
    visitor.setTraversalMask(~0u);
    target->accept(visitor);
    // Intersections come sorted from near to far, so the first hit of a path is its nearest.
    for (const auto& hit : ray->getIntersections()) {
      PickHit h;
      h.local = hit.getLocalIntersectPoint();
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

bool TerrainHandler::handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter&) {
  if (!m_pController || m_pController->IsPlanView()) return false;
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

// Clears the selection before any test, so a miss or a hidden panel (node mask 0) leaves no button
// from an earlier press.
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

void ControlHandler::Action(Button* button, const osgGA::GUIEventAdapter& ea) {
  if (!m_pController) return;
  if (!m_pController->IsPlanView() && button && ea.getEventType() == osgGA::GUIEventAdapter::PUSH &&
      button->m_strName == "Animate") {
    // The mode has to be set first: requestContinuousUpdate reads it and would otherwise decide on
    // the old value.
    m_pController->m_bAnimateMode = button->m_nToggleState != 0;
    m_pController->requestContinuousUpdate(m_pController->m_bAnimateMode);
    if (!m_pController->m_bAnimateMode) m_pController->requestRedraw();
    return;
  }
  if (m_pController->IsPlanView() || !button || !m_pController->GetGUIState()) return;
  if (m_pController->GetViewManipulator()->PressButton(button, *m_pController->GetGUIState()))
    m_pController->requestRedraw();
}

bool ControlHandler::handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter&) {
  using E = osgGA::GUIEventAdapter;
  const int mask = ea.getButtonMask();
  switch (ea.getEventType()) {
    case E::PUSH: {
      if (mask != E::LEFT_MOUSE_BUTTON) return false;
      if (!Pick(ea) || m_pSelected->m_nMouseMask != 1) return false;
      Button* b = m_pSelected;
      // Kind 1 latches. The first push sets the state to 1 and the selection outlives the release;
      // the next push sets it to 0 and drops the selection. The state changes before Action, which
      // reads it for the Animate button.
      if (b->m_nPressKind == 1) {
        if (b->m_nToggleState) {
          b->m_nToggleState = 0;
          Action(b, ea);
          m_pSelected = nullptr;
          Action(nullptr, ea);
          return true;
        }
        b->m_nToggleState = 1;
      }
      Action(b, ea);
      // Kind 4 acts while held: the flag keeps WantsFrame true until the release clears it, and
      // drags repeat the action.
      if (b->m_nPressKind == 4) m_pController->SetButtonHeld(true);
      return true;
    }
    case E::RELEASE:
      if (!m_pSelected) return false;
      if (m_pSelected->m_nPressKind == 1) return true;
      m_pSelected = nullptr;
      Action(nullptr, ea);
      m_pController->SetButtonHeld(false);
      return true;
    case E::DRAG:
      if (m_pSelected && m_pSelected->m_nPressKind == 4) {
        Action(m_pSelected, ea);
        return true;
      }
      return false;
    default:
      return false;
  }
}
