/*
 * Routes viewer events, moves the camera and runs animation playback. Manipulators offers each
 * event to its members in order, pickers before cameras, and answers camera questions through the
 * manipulator that the controller's plan flag selects. QVViewer owns that chain and both camera
 * manipulators; Play and Record start a player or resume the one there, Pause and Hold stop it
 * independently of each other, and Stop deletes it. UpdateProjection finally carries the
 * manipulators' state to the OSG camera.
 */
#include "scene3d/engine/view/qvviewer.h"

#include "scene3d/data/animationdata.h"
#include "scene3d/engine/animation/animationplay.h"

#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/viewpoints.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/engine/view/pickhandlers.h"

#include <osg/Camera>
#include <osgGA/EventQueue>

#include <algorithm>
#include <cmath>

// m_Members and m_Kinds run in parallel, so an insertion or removal must change both at the same
// index.
void Manipulators::Add(osgGA::CameraManipulator* member, Kind kind) {
  if (!member) return;
  // The pickers go ahead of the cameras: the panels first, then the terrain.
  if (kind == kControls || kind == kTerrain) {
    // A new picker goes behind those of its own kind. In a chain of controls, terrain, view and
    // plan, another control lands at index 1 and another terrain picker at index 2.
    size_t at = 0;
    while (at < m_Kinds.size() && (m_Kinds[at] == kControls || (kind == kTerrain && m_Kinds[at] == kTerrain))) ++at;
    m_Members.insert(m_Members.begin() + static_cast<std::ptrdiff_t>(at), member);
    m_Kinds.insert(m_Kinds.begin() + static_cast<std::ptrdiff_t>(at), kind);
    return;
  }
  m_Members.emplace_back(member);
  m_Kinds.push_back(kind);
  // These plain pointers spare Current a search; the reference in m_Members keeps the objects
  // alive.
  if (kind == kView) m_pView = dynamic_cast<ViewManipulator*>(member);
  if (kind == kPlan) m_pPlan = dynamic_cast<PlanManipulator*>(member);
}

void Manipulators::RemoveKind(Kind kind) {
  // Walking backwards, an erase shifts only entries that have already been examined.
  for (size_t i = m_Kinds.size(); i-- > 0;)
    if (m_Kinds[i] == kind) {
      m_Kinds.erase(m_Kinds.begin() + static_cast<std::ptrdiff_t>(i));
      m_Members.erase(m_Members.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// The plan manipulator also stands in when there is no view manipulator; null means that both are
// missing.
osgGA::CameraManipulator* Manipulators::Current() const {
  if (m_pController && m_pController->IsPlanView() && m_pPlan) return m_pPlan;
  if (m_pView) return m_pView;
  return m_pPlan;
}

// A picker that returns true hides the event from the cameras behind it. The loop runs over
// m_Members itself, so a member that returns false must leave the chain unchanged.
bool Manipulators::handle(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) {
  for (auto& member : m_Members)
    if (member->handle(ea, us)) return true;
  return false;
}

void Manipulators::setByMatrix(const osg::Matrixd& matrix) {
  if (osgGA::CameraManipulator* m = Current()) m->setByMatrix(matrix);
}

void Manipulators::setByInverseMatrix(const osg::Matrixd& matrix) {
  setByMatrix(osg::Matrixd::inverse(matrix));
}

osg::Matrixd Manipulators::getMatrix() const {
  const osgGA::CameraManipulator* m = Current();
  // Nothing here writes m_Matrix, so it stays the identity, which is its own inverse and therefore
  // serves getInverseMatrix as well.
  return m ? m->getMatrix() : m_Matrix;
}

osg::Matrixd Manipulators::getInverseMatrix() const {
  const osgGA::CameraManipulator* m = Current();
  return m ? m->getInverseMatrix() : m_Matrix;
}

// Reaches only the manipulator in charge at the time of the call, not both.
void Manipulators::setNode(osg::Node* node) {
  if (osgGA::CameraManipulator* m = Current()) m->setNode(node);
}

const osg::Node* Manipulators::getNode() const {
  const osgGA::CameraManipulator* m = Current();
  return m ? m->getNode() : nullptr;
}

osg::Node* Manipulators::getNode() {
  osgGA::CameraManipulator* m = Current();
  return m ? m->getNode() : nullptr;
}

void Manipulators::home(double time) {
  if (osgGA::CameraManipulator* m = Current()) m->home(time);
}

void Manipulators::home(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) {
  if (osgGA::CameraManipulator* m = Current()) m->home(ea, us);
}

void Manipulators::init(const osgGA::GUIEventAdapter& ea, osgGA::GUIActionAdapter& us) {
  // The chosen manipulator forgets its remembered events.
  if (osgGA::CameraManipulator* m = Current()) m->init(ea, us);
}

QVViewer::QVViewer(GUIState* state) : m_pGUIState(state) {
  m_pViewManipulator = new ViewManipulator(this);
  m_pPlanManipulator = new PlanManipulator(this);
  m_pManipulators = new Manipulators(this);
  m_pManipulators->Add(m_pViewManipulator.get(), Manipulators::kView);
  m_pManipulators->Add(m_pPlanManipulator.get(), Manipulators::kPlan);
}

QVViewer::~QVViewer() = default;

bool QVViewer::IsPlanView() const { return m_pGUIState && m_pGUIState->m_bPlanView; }

// In that state a false from Pause, Hold or Stop leaves a running view running.
void QVViewer::requestContinuousUpdate(bool needed) {
  // With the Animate button down the perspective view keeps running whoever asks it to stop.
  if (IsPlanView() || !m_bAnimateMode)
    m_bContinuousUpdate = needed;
  else
    m_bContinuousUpdate = m_bContinuousUpdate || needed;
}

const qv::Animation* QVViewer::GetCurrentAnimation() const {
  return m_pAnimations ? m_pAnimations->GetSelectedAnimation() : nullptr;
}

AnimationPlay* QVViewer::GetPlayer() const {
  return m_pAnimations ? dynamic_cast<AnimationPlay*>(m_pAnimations->GetPlayer()) : nullptr;
}

// Callers check HasCurrentAnimation first, because m_pAnimations is dereferenced before any test.
AnimationPlay* QVViewer::StartPlayer(bool recording) {
  const qv::Animation* a = GetCurrentAnimation();
  AnimationPlay* player = CreatePlayer(*m_pAnimations, m_pHeightGrid);
  if (!player || !a) return nullptr;
  if (recording) {
    const int32_t fps = m_pAnimations->m_nFramesPerSecond;
    // 25 frames per second gives an interval of 0.04 seconds; a rate of zero or less leaves the
    // player's own values.
    if (fps > 0) {
      player->m_nFramesPerSecond = fps;
      player->m_dFrameInterval = 1.0 / fps;
    }
    player->m_bRecording = player->m_bFixedTimeStep = true;
    player->m_bEndFrameDelivered = false;
  }
  if (m_pGUIState && (recording ? m_pGUIState->m_bHideControlRec : m_pGUIState->m_bHideControlAni)) {
    // Remembered so that Stop does not open a panel that was already closed before playback.
    m_bPanelShownBeforeAnimation = m_pGUIState->m_bShowControl;
    if (m_bPanelShownBeforeAnimation) m_pGUIState->ToggleControl();
  }
  ViewManipulator& m = *m_pViewManipulator;
  m.SetIncludedAngle(a->ViewIncAngle);
  // An EyeHeight of exactly 1.0 selects EyeHeightMin instead, and the manipulator's minimum bounds
  // either value from below.
  m.SetEyeHeight(std::max(a->EyeHeight == 1.0 ? a->EyeHeightMin : a->EyeHeight, m.GetMinEyeHeight()));
  return player;
}

// With a player present this only lifts the pause; no new player is made.
void QVViewer::Play() {
  if (IsPlanView() || !HasCurrentAnimation()) return;
  if (GetPlayer()) {
    Pause(false);
    return;
  }
  if (!StartPlayer(false)) return;
  requestRedraw();
  requestContinuousUpdate(true);
}

void QVViewer::Record() {
  if (IsPlanView() || !HasCurrentAnimation()) return;
  if (AnimationPlay* p = GetPlayer()) {
    // The existing player is switched to recording before it resumes, rather than being replaced.
    p->m_bRecording = p->m_bFixedTimeStep = true;
    p->m_bEndFrameDelivered = false;
    Pause(false);
    return;
  }
  if (!StartPlayer(true)) return;
  requestContinuousUpdate(true);
}

double QVViewer::PauseTimeOf(const AnimationPlay& p) const {
  // With no event kept since the mouse events were flushed, the path stops at the time of
  // the frame on show; an unknown time would leave End and the seeks nothing to seek from.
  const double latest = m_pViewManipulator->GetLatestEventTime();
  return latest >= 0 ? latest : p.m_dLastTime;
}

// Paused and held are separate flags, and updates are requested only once both are clear. While
// the player is held, only the flag changes here, as Hold has already stopped the updates and
// noted the time.
void QVViewer::Pause(bool paused) {
  AnimationPlay* p = GetPlayer();
  if (IsPlanView() || !HasCurrentAnimation() || !p) return;
  p->m_bPaused = paused;
  if (!p->m_bHeld) {
    if (paused) {
      // A pause time later than the start is kept. The time has to be taken before
      // FlushMouseEvents, which discards the events it comes from.
      if (p->m_dPauseTime <= p->m_dStartTime) p->m_dPauseTime = PauseTimeOf(*p);
      if (osgGA::EventQueue* q = m_EventQueue ? m_EventQueue() : nullptr) q->clear();
    }
    m_pViewManipulator->FlushMouseEvents();
    requestContinuousUpdate(!paused);
  }
  FlushEvents();
}

// The counterpart of Pause: on a paused player only the flag changes, so releasing the hold does
// not restart what the user paused.
void QVViewer::Hold(bool held) {
  AnimationPlay* p = GetPlayer();
  if (IsPlanView() || !HasCurrentAnimation() || !p) return;
  p->m_bHeld = held;
  if (!p->m_bPaused) {
    if (held && p->m_dPauseTime <= p->m_dStartTime) p->m_dPauseTime = PauseTimeOf(*p);
    m_pViewManipulator->FlushMouseEvents();
    requestContinuousUpdate(!held);
  }
  FlushEvents();
}

void QVViewer::Stop() {
  if (IsPlanView() || !HasCurrentAnimation()) return;
  if (AnimationPlay* p = GetPlayer()) {
    const bool hide = m_pGUIState && (p->m_bRecording ? m_pGUIState->m_bHideControlRec : m_pGUIState->m_bHideControlAni);
    // The panel is toggled only while it is still hidden, as toggling one reopened during playback
    // would close it. This comes before DeletePlayer because the player's recording flag chooses
    // the setting.
    if (hide && m_bPanelShownBeforeAnimation && !m_pGUIState->m_bShowControl) m_pGUIState->ToggleControl();
    m_pAnimations->DeletePlayer();
  }
  requestContinuousUpdate(false);
}

bool QVViewer::IsEndReached() const {
  const AnimationPlay* p = GetPlayer();
  return p && p->m_bEndReached;
}

// Does nothing when no queue function is set or when it returns null.
void QVViewer::PushFrameEvent() {
  if (osgGA::EventQueue* q = m_EventQueue ? m_EventQueue() : nullptr) q->frame(q->getTime());
}

// Drops the events the view manipulator remembers as well as those still waiting in the queue.
void QVViewer::FlushEvents() {
  m_pViewManipulator->FlushMouseEvents();
  if (osgGA::EventQueue* q = m_EventQueue ? m_EventQueue() : nullptr) q->clear();
}

// Both cameras get the same pointer. A player receives the grid when it is created and is not told
// of a change here.
void QVViewer::SetHeightGrid(const QVHeightGrid* grid) {
  m_pHeightGrid = grid;
  m_pViewManipulator->SetHeightGrid(grid);
  m_pPlanManipulator->SetHeightGrid(grid);
}

void QVViewer::GoToPoint(double x, double y) {
  m_pViewManipulator->SetEyePosition(x, y);
  m_bRedrawRequested = true;
}

// The handler is made once and keeps its place in the chain; later calls change only its surface
// and target.
TerrainHandler* QVViewer::SetTerrainHandler(ISceneSurface* surface, osg::Node* terrain) {
  if (!m_pTerrainHandler) {
    m_pTerrainHandler = new TerrainHandler(this, surface, terrain);
    m_pManipulators->Add(m_pTerrainHandler.get(), Manipulators::kTerrain);
  }
  m_pTerrainHandler->SetSurface(surface);
  m_pTerrainHandler->SetTarget(terrain);
  return m_pTerrainHandler.get();
}

// Add keeps the order of the vector, so the first panel is offered an event first. Null entries
// are skipped.
void QVViewer::SetControlHandlers(ISceneSurface* surface, const std::vector<HUDControl*>& panels) {
  m_pManipulators->RemoveKind(Manipulators::kControls);
  for (HUDControl* panel : panels)
    if (panel) m_pManipulators->Add(new ControlHandler(this, surface, panel), Manipulators::kControls);
}

void QVViewer::RetargetTerrainHandler(osg::Node* terrain) {
  if (m_pTerrainHandler) m_pTerrainHandler->SetTarget(terrain);
}

void QVViewer::NextViewpoint() {
  if (m_pViewpoints) GoToViewpoint(m_pViewpoints->GetNextViewpoint());
}

void QVViewer::PreviousViewpoint() {
  if (m_pViewpoints) GoToViewpoint(m_pViewpoints->GetPreviousViewpoint());
}

void QVViewer::ToggleControl() {
  if (m_pGUIState) m_pGUIState->ToggleControl();
}

// Without a height grid the eye stays where it is, but height, heading, pitch and angle still
// change.
void QVViewer::GoToViewpoint(const qv::Viewpoint* vp) {
  if (!vp) return;
  ViewManipulator& m = *m_pViewManipulator;
  if (m_pHeightGrid) {
    // Stored coordinates are divided by the resolution, then made relative to the grid: X =
    // 5123450 at resolution 10 with origin 500000 gives 12345. A resolution of zero or less counts
    // as 1, which avoids dividing by zero.
    const double res = vp->Resolution() > 0 ? vp->Resolution() : 1;
    m.SetEyePosition(vp->X() / res - m_pHeightGrid->m_originX, vp->Y() / res - m_pHeightGrid->m_originY);
  }
  m.SetEyeHeight(vp->ToMetres(vp->H()));
  m.SetHeading(vp->Direction);
  m.SetPitch(vp->Pitch);
  m.SetIncludedAngle(vp->IncAngle);
}

// Adds the target point, which GoToViewpoint does not set.
void QVViewer::ApplyHomeViewpoint() {
  if (!m_pQvScene) return;
  const qv::Viewpoint& home = m_pQvScene->GetHomeViewpoint();
  GoToViewpoint(&home);
  if (m_pHeightGrid) {
    const double res = home.Resolution() > 0 ? home.Resolution() : 1;
    m_pViewManipulator->SetTargetPoint(home.TargetEast / res - m_pHeightGrid->m_originX,
                                       home.TargetNorth / res - m_pHeightGrid->m_originY);
  }
}

// The redraw is requested here for all three cases, since ApplyHomeViewpoint asks for none itself.
void QVViewer::GoHome() {
  if (IsPlanView())
    m_pPlanManipulator->home(0.0);
  else if (m_pQvScene)
    ApplyHomeViewpoint();
  else
    m_pViewManipulator->home(0.0);
  m_bRedrawRequested = true;
}

// The eye's horizontal distance to the grid's centre plus the half diagonal covers the farthest
// corner, and a tenth is added: 3000 and 5000 give 8800.
double QVViewer::FarDistance() const {
  if (!m_pHeightGrid) return 20000.0;
  const QVHeightGrid& g = *m_pHeightGrid;
  const double cx = (g.m_xMin + g.m_xMax) / 2, cy = (g.m_yMin + g.m_yMax) / 2;
  const osg::Vec3d& eye = m_pViewManipulator->GetEye();
  return (m_pViewManipulator->GetHalfDiagonal() + std::hypot(eye.x() - cx, eye.y() - cy)) * 1.1;
}

void QVViewer::UpdateProjection(osg::Camera* camera, int width, int height) const {
  if (!camera || width <= 0 || height <= 0) return;
  // Otherwise OSG would replace the near and far planes set below with its own while culling.
  camera->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
  const double aspect = double(width) / height;
  if (IsPlanView()) {
    if (!m_pHeightGrid) {
      camera->setProjectionMatrixAsOrtho(-(width / 2), width / 2, 0, height, -13000, 13000);
      return;
    }
    const QVHeightGrid& g = *m_pHeightGrid;
    const double gw = std::max(0.0, g.m_xMax - g.m_xMin), gh = std::max(0.0, g.m_yMax - g.m_yMin);
    // Here a is the window's shape over the grid's, and only the axis that is too short gets
    // stretched. A 10000 by 5000 grid in a square window gives a = 0.5, so s = 1 and s2 = 2, and
    // the view covers 10000 by 10000.
    const double a = gw > 0 && gh > 0 ? aspect / (gw / gh) : aspect;
    const double s = std::max(a, 1.0), s2 = std::max(1 / a, 1.0);
    const double z = m_pPlanManipulator->GetZoom();
    // Dividing by the zoom shrinks the extent. Subtracting the middle below centres it on zero,
    // because the view matrix already carries the plan centre.
    const long left0 = long(g.m_xMin / z * s), right0 = long(g.m_xMax / z * s);
    const long bottom0 = long(g.m_yMin / z * s2), top0 = long(g.m_yMax / z * s2);
    const long cx = (right0 + left0) / 2, cy = (top0 + bottom0) / 2;
    camera->setProjectionMatrixAsOrtho(left0 - cx, right0 - cx, bottom0 - cy, top0 - cy, -13000, 13000);
    // The chain's matrix: looking down from the plan manipulator's centre.
    camera->setViewMatrix(m_pPlanManipulator->getInverseMatrix());
    return;
  }
  const double included = IsPlanView() ? 40.0 : m_pViewManipulator->GetIncludedAngle();
  const double rad = M_PI / 180;
  // An included angle of 90 at aspect 2 gives 2 * atan(1 / 2), about 53.1 degrees.
  const double fovy = 2 * std::atan(std::tan(included / 2 * rad) / aspect) / rad;
  camera->setProjectionMatrixAsPerspective(fovy, aspect, 1.0, FarDistance());
  camera->setViewMatrix(m_pViewManipulator->getInverseMatrix());
}

// In the plan view everything but the point is dropped, and the view manipulator keeps its
// previous state.
void QVViewer::SetCamera(double x, double y, double eyeHeight, double heading, double includedAngle,
                         double pitch) {
  if (IsPlanView()) {
    if (m_pPlanManipulator) m_pPlanManipulator->SetCentreXY(x, y);
    return;
  }
  if (!m_pViewManipulator) return;
  m_pViewManipulator->SetEyePosition(x, y);
  m_pViewManipulator->SetEyeHeight(eyeHeight);
  m_pViewManipulator->SetIncludedAngle(includedAngle);
  m_pViewManipulator->SetPitch(pitch);
  m_pViewManipulator->SetHeading(heading);
}
