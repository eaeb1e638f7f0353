/*
 * Shows the scene's frames in a window and turns the window's mouse and key messages into events
 * for the viewer. Each input handler asks Events for the queue, adds its event and calls
 * AfterInput, which renders and repaints if a frame came of it. Without the engine's own
 * interface, a surface and a loaded model there is no queue, and input is dropped.
 */
#include "scene3d/app/qvsceneview.h"

#include "platform/ui/dc.h"
#include "scene3d/app/cosginterface.h"
#include "scene3d/engine/cosgview.h"

#include <QPainter>
#include <QWidget>
#include <osgGA/EventQueue>
#include <osgViewer/Viewer>

namespace {
// The window's keys in the viewer's key symbols.
int KeySymbol(unsigned key) {
  using E = osgGA::GUIEventAdapter;
  // Named keys are matched first; the rest are read as characters. The key 0x10041 becomes 0x41,
  // "A", and is returned as "a". A result of 0 means the viewer has no use for the key.
  switch (key) {
    case plat::VK_SPACE: return E::KEY_Space;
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
}  // namespace

CQvSceneView::CQvSceneView() { SetInterface(std::make_unique<COSGInterface>()); }

CQvSceneView::~CQvSceneView() = default;

void CQvSceneView::SetInterface(std::unique_ptr<ISceneInterface> scene) {
  m_pInterface = std::move(scene);
  // m_pOSG does not own the interface and must be renewed with it; for another kind of interface
  // it is null and nothing is drawn.
  m_pOSG = dynamic_cast<COSGInterface*>(m_pInterface.get());
}

void CQvSceneView::OnDraw(plat::DC* dc) {
  if (!m_pOSG) return;
  const plat::Rect r = GetClientRect();
  const QImage frame = m_pOSG->Paint(r.Width(), r.Height());
  if (!frame.isNull() && dc->Painter()) dc->Painter()->drawImage(0, 0, frame);
}

osgGA::EventQueue* CQvSceneView::Events() const {
  COSGView* view = m_pOSG ? m_pOSG->GetView() : nullptr;
  if (!view || !view->GetSurface() || !view->IsModelLoaded()) return nullptr;
  osgGA::EventQueue* queue = view->GetSurface()->GetViewer()->getEventQueue();
  const ISceneSurface& s = *view->GetSurface();
  // Set on every call, so that the range follows the surface's current size. Window points count
  // downwards from the top, and the viewer must be told or vertical movement would be reversed.
  queue->getCurrentEventState()->setInputRange(0, 0, s.Width(), s.Height());
  queue->getCurrentEventState()->setMouseYOrientation(osgGA::GUIEventAdapter::Y_INCREASING_DOWNWARDS);
  return queue;
}

void CQvSceneView::AfterInput() {
  if (m_pOSG && m_pOSG->RenderIfActive(false)) Invalidate();
}

void CQvSceneView::OnLButtonDown(unsigned, plat::Point p) {
  if (osgGA::EventQueue* q = Events()) {
    // With the capture, the release reaches this window even if the mouse has left it.
    SetCapture();
    q->mouseButtonPress(p.x, p.y, 1);
    AfterInput();
  }
}

void CQvSceneView::OnRButtonDown(unsigned, plat::Point p) {
  if (osgGA::EventQueue* q = Events()) {
    SetCapture();
    // The viewer numbers the buttons 1 left, 2 middle and 3 right.
    q->mouseButtonPress(p.x, p.y, 3);
    AfterInput();
  }
}

void CQvSceneView::OnLButtonUp(unsigned, plat::Point p) {
  // Released before the queue is asked for, so the capture ends even if the model went during the
  // drag.
  if (HasCapture()) ReleaseCapture();
  if (osgGA::EventQueue* q = Events()) {
    q->mouseButtonRelease(p.x, p.y, 1);
    AfterInput();
  }
}

void CQvSceneView::OnRButtonUp(unsigned, plat::Point p) {
  if (HasCapture()) ReleaseCapture();
  if (osgGA::EventQueue* q = Events()) {
    q->mouseButtonRelease(p.x, p.y, 3);
    AfterInput();
  }
}

void CQvSceneView::OnMouseMove(unsigned, plat::Point p) {
  if (osgGA::EventQueue* q = Events()) {
    q->mouseMotion(p.x, p.y);
    AfterInput();
  }
}

bool CQvSceneView::OnKeyDown(unsigned key, unsigned, unsigned) {
  osgGA::EventQueue* q = Events();
  const int symbol = KeySymbol(key);
  if (!q || symbol == 0) return false;
  q->keyPress(symbol);
  // The release follows at once, so the viewer never sees a key held down.
  q->keyRelease(symbol);
  AfterInput();
  return true;
}
