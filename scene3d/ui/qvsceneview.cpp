#include "scene3d/ui/qvsceneview.h"

#include "scene3d/ui/scenepreferences.h"

#include "platform/ui/drawing/dc.h"
#include "scene3d/ui/arrowtracker3d.h"
#include "scene3d/ui/cosginterface.h"
#include "scene3d/data/distang.h"
#include "scene3d/engine/animation/animationplay.h"
#include "scene3d/engine/view/cosgview.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/view/qvviewer.h"
#include "scene3d/engine/view/viewcommands.h"
#include "mapview/ui/mapcursors.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <osgGA/EventQueue>
#include <osgViewer/Viewer>

#include <algorithm>
#include <utility>

namespace {
// The window's keys in the viewer's key symbols.
int KeySymbol(unsigned key) {
  using E = osgGA::GUIEventAdapter;
  switch (key) {
    case plat::VK_SPACE: return E::KEY_Space;
    case plat::VK_TAB: return E::KEY_Tab;
    case plat::VK_ESCAPE: return E::KEY_Escape;
    case plat::VK_RETURN: return E::KEY_Return;
    case plat::VK_LEFT: return E::KEY_Left;
    case plat::VK_RIGHT: return E::KEY_Right;
    case plat::VK_UP: return E::KEY_Up;
    case plat::VK_DOWN: return E::KEY_Down;
    case plat::VK_HOME: return E::KEY_Home;
    case plat::VK_PRIOR: return E::KEY_Page_Up;
    case plat::VK_NEXT: return E::KEY_Page_Down;
    default: break;
  }
  // Letters and digits arrive as their Qt key code (upper case ASCII) plus 0x10000.
  const unsigned qt = key >= 0x10000 ? key - 0x10000 : key;
  if (qt >= 'A' && qt <= 'Z') return int(qt - 'A' + 'a');
  if (qt >= 0x20 && qt < 0x7F) return int(qt);
  return 0;
}
// Starts the loop as the mouse comes over the window and stops it as it leaves.
class HoverWatch : public QObject {
 public:
  explicit HoverWatch(CQvSceneView* view) : m_pView(view) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The wheel turns over the window's viewport; the rest is the window's own.
    if (watched != m_pView->GetWidget()) {
      if (e->type() == QEvent::Wheel) Wheel(static_cast<QWheelEvent*>(e)->angleDelta().y());
      return false;
    }
    if (e->type() == QEvent::Enter) m_pView->StartRendering();
    if (e->type() == QEvent::Leave) m_pView->OnMouseLeave();
    if (e->type() == QEvent::Hide) m_pView->StopRendering();
    return false;
  }

 private:
  void Wheel(int delta) {
    // Eighths of a degree, 120 a notch; a fine wheel's parts add up to notches.
    m_nEighths += delta;
    const int notches = m_nEighths / 120;
    m_nEighths -= notches * 120;
    if (notches != 0) m_pView->OnMouseWheel(notches);
  }

  CQvSceneView* m_pView;
  int m_nEighths = 0;
};

QVViewer* ControllerOf(COSGInterface* osg) {
  COSGView* view = osg ? osg->GetView() : nullptr;
  return view ? view->GetQVViewer() : nullptr;
}
}  // namespace

CQvSceneView::CQvSceneView() {
  SetInterface(std::make_unique<COSGInterface>());
  if (m_pOSG && m_pOSG->GetGUIState()) ReadScenePreferences(*m_pOSG->GetGUIState());
}

CQvSceneView::~CQvSceneView() {
  ForgetDistanceTool();
  if (m_pOSG && m_pOSG->GetGUIState()) WriteScenePreferences(*m_pOSG->GetGUIState());
  StopRendering();
  if (m_pHover && GetWidget()) {
    GetWidget()->removeEventFilter(m_pHover.get());
    if (auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget())) area->viewport()->removeEventFilter(m_pHover.get());
  }
}

void CQvSceneView::OnInitialUpdate() {
  plat::View::OnInitialUpdate();
  QWidget* w = GetWidget();
  if (!w || m_pLoop) return;
  m_pLoop = new QTimer(w);
  m_pLoop->setInterval(0);
  QObject::connect(m_pLoop, &QTimer::timeout, w, [this] { LoopStep(); });
  m_pHover = std::make_unique<HoverWatch>(this);
  w->installEventFilter(m_pHover.get());
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) area->viewport()->installEventFilter(m_pHover.get());
}

void CQvSceneView::StartRendering() {
  if (!m_pLoop || m_pLoop->isActive()) return;
  // A path held while the mouse was away goes on (a paused one stays paused).
  QVViewer* v = ControllerOf(m_pOSG);
  if (v && !v->IsPlanView() && v->GetPlayer()) v->Hold(false);
  m_bHeldForMenu = false;
  m_pLoop->start(0);
}

void CQvSceneView::StopRendering() {
  if (m_pLoop) m_pLoop->stop();
}

bool CQvSceneView::IsRendering() const { return m_pLoop && m_pLoop->isActive(); }

int CQvSceneView::LoopWait() const { return m_pLoop ? m_pLoop->interval() : 0; }

bool CQvSceneView::LoopStep() {
  if (!m_pOSG || QApplication::activeModalWidget()) return false;
  QVViewer* v = ControllerOf(m_pOSG);
  const AnimationPlay* p = v ? v->GetPlayer() : nullptr;
  if (QApplication::activePopupWidget()) {
    if (p && !p->m_bHeld && !p->m_bRecording) {
      v->Hold(true);
      m_bHeldForMenu = true;
    }
    return false;
  }
  if (m_bHeldForMenu) {
    m_bHeldForMenu = false;
    if (p && p->m_bHeld) v->Hold(false);
  }
  const bool drawn = m_pOSG->RenderIfActive(false);
  // Nothing to draw: the loop looks again a little later instead of spinning a core; input
  // draws at once through AfterInput.
  if (m_pLoop && m_pLoop->isActive()) m_pLoop->setInterval(drawn ? 0 : kIdleStepMs);
  if (!drawn) return false;
  Invalidate();
  if (m_AfterFrame) m_AfterFrame();
  return true;
}

void CQvSceneView::OnMouseLeave() {
  COSGView* view = m_pOSG ? m_pOSG->GetView() : nullptr;
  const AnimationPlay* p = view && view->GetQVViewer() ? view->GetQVViewer()->GetPlayer() : nullptr;
  if (p && !p->m_bPaused) return;
  // A paused path is held too, and released when the loop starts again.
  if (p) view->GetQVViewer()->Hold(true);
  StopRendering();
}

void CQvSceneView::PointerMovedTo(int x, int y) {
  QWidget* w = GetWidget();
  auto* area = qobject_cast<QAbstractScrollArea*>(w);
  QWidget* viewport = area ? area->viewport() : w;
  if (!viewport || !viewport->isVisible() || !w->rect().contains(w->mapFromGlobal(QPoint(x, y)))) return;
  // A point on the view's border counts as its nearest pixel.
  const QPoint at = viewport->mapFromGlobal(QPoint(x, y));
  const QRect r = viewport->rect();
  const plat::Point p{std::clamp(at.x(), r.left(), r.right()), std::clamp(at.y(), r.top(), r.bottom())};
  StartRendering();
  // The viewer of the new size takes the move and draws the frame.
  COSGView* view = m_pOSG ? m_pOSG->GetView() : nullptr;
  if (view && view->GetSurface()) view->Resize(r.width(), r.height());
  OnMouseMove(0, p);
  AfterInput(true);
}

void CQvSceneView::SetInterface(std::unique_ptr<ISceneInterface> scene) {
  m_pInterface = std::move(scene);
  m_pOSG = dynamic_cast<COSGInterface*>(m_pInterface.get());
}

void CQvSceneView::OnDraw(plat::DC* dc) {
  if (!m_pOSG) return;
  const plat::Rect r = GetClientRect();
  COSGView* before = m_pOSG->GetView();
  const bool loading = !before || !before->GetSurface() || before->GetFrameNumber() == 0;
  const QImage frame = m_pOSG->Paint(r.Width(), r.Height());
  if (!frame.isNull() && dc->Painter()) dc->Painter()->drawImage(0, 0, frame);
  // The paint that loaded the scene drew its first frames: the bars take the camera's
  // values from it (until then they show their reset values, E 0 and N 0), once this
  // paint is over.
  if (loading && !frame.isNull() && m_AfterFrame && GetWidget())
    QTimer::singleShot(0, GetWidget(), [this] {
      if (m_AfterFrame) m_AfterFrame();
    });
}

osgGA::EventQueue* CQvSceneView::Events() const {
  COSGView* view = m_pOSG ? m_pOSG->GetView() : nullptr;
  if (!view || !view->GetSurface() || !view->IsModelLoaded()) return nullptr;
  osgGA::EventQueue* queue = view->GetSurface()->GetViewer()->getEventQueue();
  const ISceneSurface& s = *view->GetSurface();
  queue->getCurrentEventState()->setInputRange(0, 0, s.Width(), s.Height());
  queue->getCurrentEventState()->setMouseYOrientation(osgGA::GUIEventAdapter::Y_INCREASING_DOWNWARDS);
  return queue;
}

void CQvSceneView::AfterInput(bool force) {
  // A press, a release or a key queued for the viewer is taken by the next frame, which
  // nothing else would ask for: it is drawn now.
  if (!force) {
    LoopStep();
    return;
  }
  if (!m_pOSG || !m_pOSG->RenderIfActive(true)) return;
  Invalidate();
  if (m_AfterFrame) m_AfterFrame();
}

void CQvSceneView::OnLButtonDown(unsigned flags, plat::Point p) {
  GUIState* gui = m_pOSG ? m_pOSG->GetGUIState() : nullptr;
  // The click that closes the digitising menu does nothing else.
  if (m_bMenuPending) {
    m_bMenuPending = false;
    return;
  }
  // A click on a playing path switches full screen and leaves the camera to the path.
  if (IsPlaying()) {
    if (m_FullScreen) m_FullScreen();
    return;
  }
  // The control panel and the go-to pick take their clicks through the viewer's events;
  // the plan view's tasks take the others.
  const bool viewerTakes = !gui || !Events() || gui->IsOverControl(p.x, p.y) || gui->m_bGoToPoint;
  if (!viewerTakes && gui->m_bPlanView && gui->m_bEditPoints) {
    DigitiseClick(p);
    return;
  }
  if (!viewerTakes && gui->m_bDistAngle && m_pDistAngle) {
    StartMeasuring(p);
    return;
  }
  if (!viewerTakes && gui->m_bPlanView) {
    if (EditClick(flags, p)) return;
    if (gui->m_bAddPoints) {
      AddPointAtClick(p);
      return;
    }
    // A click beside the edited object leaves the camera where it is.
    if (gui->m_EditType > 0) return;
  }
  if (osgGA::EventQueue* q = Events()) {
    SetCapture();
    m_bNavigating = !(gui && gui->m_bZoomMode);
    // A press on the control panel or a go-to pick is the handlers'; elsewhere it steers the
    // camera, and frames are drawn while the button is held.
    m_bSteering = m_bNavigating && !(gui && (gui->IsOverControl(p.x, p.y) || gui->m_bGoToPoint));
    if (m_bSteering) SetViewerButtonHeld(true);
    ShowCursor();
    q->mouseButtonPress(p.x, p.y, 1);
    AfterInput(true);
  }
}

void CQvSceneView::OnRButtonDown(unsigned, plat::Point p) {
  if (IsPlaying()) return;
  GUIState* gui = m_pOSG ? m_pOSG->GetGUIState() : nullptr;
  if (gui && Events() && !gui->IsOverControl(p.x, p.y) && gui->m_bPlanView && viewcmd::IsBusy(*gui)) {
    OpenDigitiseMenu(p);
    return;
  }
  if (osgGA::EventQueue* q = Events()) {
    SetCapture();
    q->mouseButtonPress(p.x, p.y, 3);
    AfterInput(true);
  }
}

void CQvSceneView::OnLButtonUp(unsigned, plat::Point p) {
  GUIState* gui = m_pOSG ? m_pOSG->GetGUIState() : nullptr;
  if (gui && gui->m_bDragPoint) {
    const plat::Rect r = GetClientRect();
    if (p.x >= 0 && p.y >= 0 && p.x < r.Width() && p.y < r.Height()) {
      EndDrag(p);
      return;
    }
    gui->m_bDragPoint = false;
    if (COSGView* view = m_pOSG->GetView(); view && view->GetQVViewer()) view->GetQVViewer()->SetButtonHeld(false);
  }
  if (HasCapture()) ReleaseCapture();
  // The release of a click that switched full screen; a press that navigated still ends.
  if (IsPlaying() && !m_bNavigating) return;
  if (m_bNavigating) {
    m_bNavigating = false;
    // The window's own cursor again, unless a mode has one of its own.
    GUIState* gui = m_pOSG ? m_pOSG->GetGUIState() : nullptr;
    if (gui && viewcmd::CursorFor(*gui, true, false) == viewcmd::Cursor::Keep) SetCursor(plat::IDC_ARROW);
    else ShowCursor();
  }
  if (osgGA::EventQueue* q = Events()) {
    q->mouseButtonRelease(p.x, p.y, 1);
    AfterInput(true);
  }
  // The release has been drawn: the camera rests.
  if (m_bSteering) SetViewerButtonHeld(false);
  m_bSteering = false;
}

void CQvSceneView::OnRButtonUp(unsigned, plat::Point p) {
  if (HasCapture()) ReleaseCapture();
  if (IsPlaying()) return;
  if (osgGA::EventQueue* q = Events()) {
    q->mouseButtonRelease(p.x, p.y, 3);
    AfterInput(true);
  }
}

void CQvSceneView::OnMouseMove(unsigned flags, plat::Point p) {
  const GUIState* gui = m_pOSG ? m_pOSG->GetGUIState() : nullptr;
  if ((flags & plat::MK_LBUTTON) && gui && gui->m_bDistAngle && m_pDistAngle) {
    MeasureTo(p);
    return;
  }
  if (osgGA::EventQueue* q = Events()) {
    q->mouseMotion(p.x, p.y);
    AfterInput();
  }
}

bool CQvSceneView::OnKeyDown(unsigned key, unsigned, unsigned) {
  if (key == plat::VK_DELETE) {
    GUIState* gui = m_pOSG ? m_pOSG->GetGUIState() : nullptr;
    if (gui && viewcmd::IsBusy(*gui)) {
      DeleteKey();
      return true;
    }
  }
  if (m_KeyCommands && m_KeyCommands(key)) return true;
  osgGA::EventQueue* q = Events();
  const int symbol = KeySymbol(key);
  if (!q || symbol == 0) return false;
  q->keyPress(symbol);
  q->keyRelease(symbol);
  AfterInput(true);
  return true;
}

bool CQvSceneView::IsPlaying() const {
  const QVViewer* v = ControllerOf(m_pOSG);
  const AnimationPlay* p = v ? v->GetPlayer() : nullptr;
  return p && !p->m_bPaused;
}

bool CQvSceneView::IsRecording() const {
  const QVViewer* v = ControllerOf(m_pOSG);
  const AnimationPlay* p = v ? v->GetPlayer() : nullptr;
  return p && p->m_bRecording;
}

bool CQvSceneView::OnMouseWheel(int notches) {
  QVViewer* v = ControllerOf(m_pOSG);
  const AnimationPlay* p = v ? v->GetPlayer() : nullptr;
  if (!p || p->m_bRecording || !m_WheelSpeed) return false;
  m_WheelSpeed(notches);
  return true;
}

bool CQvSceneView::OnSetCursor() {
  GUIState* gui = m_pOSG ? m_pOSG->GetGUIState() : nullptr;
  if (!gui) return false;
  const bool data = m_pOSG->GetView() && m_pOSG->GetView()->IsModelLoaded();
  if (viewcmd::CursorFor(*gui, data, m_bNavigating, m_bMenuPending) == viewcmd::Cursor::Keep) return false;
  ShowCursor();
  return true;
}

void CQvSceneView::ShowCursor() {
  GUIState* gui = m_pOSG ? m_pOSG->GetGUIState() : nullptr;
  if (!gui) return;
  const bool data = m_pOSG->GetView() && m_pOSG->GetView()->IsModelLoaded();
  switch (viewcmd::CursorFor(*gui, data, m_bNavigating, m_bMenuPending)) {
    case viewcmd::Cursor::Zoom: SetCursor(ZoomCursor()); break;
    case viewcmd::Cursor::Navigate: SetCursor(plat::IDC_SIZEALL); break;
    case viewcmd::Cursor::Cross: SetCursor(plat::IDC_CROSS); break;
    case viewcmd::Cursor::Keep: break;
  }
}

void CQvSceneView::SetViewerButtonHeld(bool held) {
  COSGView* view = m_pOSG ? m_pOSG->GetView() : nullptr;
  if (view && view->GetQVViewer()) view->GetQVViewer()->SetButtonHeld(held);
}

void CQvSceneView::Redraw() {
  // A second frame when the first asked for one (the statistics it made).
  if (m_pOSG && m_pOSG->RenderIfActive(true)) m_pOSG->RenderIfActive(false);
  Invalidate();
}

void CQvSceneView::SetDistanceTool(bool on, QvSceneData* run) {
  if (on) {
    m_pDistAngle = std::make_unique<CDistAngle>(run);
    m_pDistAngle->Start();
  } else {
    // The tool's end takes its line out of the run.
    m_pDistAngle.reset();
  }
  m_strMeasure.clear();
}

void CQvSceneView::ForgetDistanceTool() {
  if (m_pDistAngle) m_pDistAngle->m_bAdded = false;
  m_pDistAngle.reset();
  m_strMeasure.clear();
}

void CQvSceneView::StartMeasuring(plat::Point p) {
  if (HasCapture()) ReleaseCapture();
  SetCursor(plat::IDC_CROSS);
  m_DistStart = p;
  CArrowTracker3D tracker;
  tracker.m_bConvert = true;
  if (tracker.Track(this, nullptr, p.x, p.y)) QApplication::beep();
  MeasureTo({0, 0});
  // The release the drag took: the viewer's button is up.
  COSGView* view = m_pOSG ? m_pOSG->GetView() : nullptr;
  if (view && view->GetQVViewer()) view->GetQVViewer()->SetButtonHeld(false);
  if (HasCapture()) ReleaseCapture();
}

void CQvSceneView::MeasureTo(plat::Point p) {
  if (m_bInMeasure && !(p.x == 0 && p.y == 0)) return;
  COSGView* view = m_pOSG ? m_pOSG->GetView() : nullptr;
  if (!view || !m_pDistAngle) return;
  m_bInMeasure = true;
  view->RenderIfActive(true);
  m_strMeasure.clear();
  if (p.x == 0 && p.y == 0) {
    m_pDistAngle->UpdateLine(0, 0, 1, 1);
    Invalidate();
  } else if (p.x > 0 && p.y > 0 && view->GetSurface()) {
    // Window rows count from the top, the viewer's from the bottom.
    const int h = view->GetSurface()->Height();
    double x0 = m_DistStart.x, y0 = h - m_DistStart.y, x1 = p.x, y1 = h - p.y;
    if (view->WindowToMap(x0, y0) && view->WindowToMap(x1, y1)) {
      m_strMeasure = qv::DistanceAngleText(x0, y0, x1, y1);
      m_pDistAngle->UpdateLine(x0, y0, x1, y1);
    }
  }
  if (m_StatusOut) m_StatusOut(m_strMeasure);
  view->RenderIfActive(true);
  Invalidate();
  m_bInMeasure = false;
}
