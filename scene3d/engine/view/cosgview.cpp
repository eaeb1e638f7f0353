#include "scene3d/engine/view/cosgview.h"

#include "foundation/errors/logstream.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibimage.h"
#include "scene3d/data/animationdata.h"
#include "scene3d/engine/animation/animationplay.h"
#include "scene3d/engine/animation/animationrecord.h"
#include "scene3d/data/viewpoints.h"
#include "scene3d/engine/scene/cosgdata.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/view/hudcontrols.h"
#include "scene3d/engine/view/planoverlay.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/engine/view/qvviewer.h"

#include <osg/Camera>
#include <osg/Group>
#include <osg/Timer>
#include <osgDB/DatabasePager>
#include <osgViewer/Viewer>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <thread>

namespace {
std::ostream& ViewTrace() { return GetLogStream(3); }

}  // namespace

COSGView::COSGView(GUIState* state, SurfaceFactory surfaces)
    : m_pGUIState(state), m_Surfaces(std::move(surfaces)) {}

COSGView::~COSGView() { Shutdown(); }

void COSGView::Shutdown() {
  // A recording cut short keeps the frames written so far.
  m_pRecorder.reset();
  m_nWritten = 0;
  if (!m_pSurface) return;
  if (osgViewer::Viewer* viewer = m_pSurface->GetViewer()) {
    m_pSurface->MakeCurrent();
    viewer->setDone(true);
    viewer->stopThreading();
    if (osgDB::DatabasePager* pager = viewer->getDatabasePager()) pager->cancel();
    // The scene outlives this context (a new size draws it in another): its textures and
    // buffers are made again there, not taken for the old context's.
    if (osg::Node* scene = viewer->getSceneData()) scene->releaseGLObjects();
    // Letting go of the scene would send the controller's camera home first.
    viewer->setCameraManipulator(nullptr, false);
    viewer->setSceneData(nullptr);
  }
  m_pSurface.reset();
  m_bModelLoaded = false;
}

bool COSGView::MakeSurface(int width, int height) {
  Shutdown();
  if (!m_Surfaces || width <= 0 || height <= 0) return false;
  m_pSurface = m_Surfaces();
  if (!m_pSurface || !m_pSurface->Init(width, height)) {
    if (m_pSurface) ViewTrace() << "COSGView::InitSurface() - " << m_pSurface->GetError() << "\n";
    m_pSurface.reset();
    return false;
  }
  osg::Camera* camera = m_pSurface->GetViewer()->getCamera();
  camera->setClearColor(osg::Vec4(0.2f, 0.2f, 0.4f, 1.0f));
  camera->setClearMask(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

bool COSGView::InitOSG(COSGData* data, int width, int height) {
  if (!MakeSurface(width, height)) {
    ViewTrace() << "\nCOSGView::InitOSG() - InitSurface() failed\n";
    return false;
  }
  ViewTrace() << "\nCOSGView::InitOSG() - InitSurface() done\n";
  if (!m_pQVViewer) {
    m_pQVViewer = new QVViewer(m_pGUIState);
    m_pQVViewer->SetWindowToScene([this](double& x, double& y) { return WindowToWorld(x, y); });
  }
  ViewTrace() << "\nCOSGView::InitOSG()\n";
  const bool loaded = Load3DModel(data);
  ViewTrace() << "\nCOSGView::InitOSG() - Load3DModel() done\n";
  return loaded;
}

namespace {

// The scene's terrain group, which the building names.
osg::Node* FindTerrainGroup(osg::Group& scene) {
  for (unsigned i = 0; i < scene.getNumChildren(); ++i)
    if (scene.getChild(i)->getName() == "TerrainGroup") return scene.getChild(i);
  return nullptr;
}

}  // namespace

bool COSGView::Load3DModel(COSGData* data) {
  m_bModelLoaded = false;
  if (!data) return false;
  if (!m_pSurface) {
    ViewTrace() << "\nCOSGView::Load3DModel() - failed - no m_posgSurface\n";
    return false;
  }
  ViewTrace() << "\nCOSGView::Load3DModel()\n";
  if (!m_pQVViewer) {
    ViewTrace() << "COSGView::Load3DModel() - failed - m_QVViewer.get() == NULL\n";
    return false;
  }
  m_pData = data;
  osg::Group* scene = data->GetRoot() ? data->GetRoot() : data->CreateScene();
  if (!scene) {
    ViewTrace() << "COSGView::Load3DModel() - failed in pData->CreateScene()\n";
    return false;
  }
  ViewTrace() << "\nCOSGView::Load3DModel() - scene created\n";
  m_pRoot = new osg::Group;
  // The control panel over the view, loaded once per scene; the view works without it.
  GUIState* gui = m_pQVViewer->GetGUIState();
  osg::ref_ptr<HUDControls> controls = new HUDControls(gui, m_pSurface->Width(), m_pSurface->Height());
  std::vector<HUDControl*> panels;
  m_pRoot->addChild(scene);
  if (controls->Load(GetGlobalVars().GetFolder("QVExe"), GetGlobalVars().PixelScaleFactor)) {
    m_pRoot->addChild(controls.get());
    for (unsigned i = 0; i < controls->getNumChildren(); ++i)
      panels.push_back(dynamic_cast<HUDControl*>(controls->getChild(i)));
    // A new size keeps the scene: entering the plan view again would end its tasks and
    // take the hidden items for the user's choice.
    if (gui) m_bKeepCamera ? gui->RealiseNewPanels() : gui->Realise();
  }
  ViewTrace() << "COSGView::Load3DModel() - m_Model added\n";
  osgViewer::Viewer* viewer = m_pSurface->GetViewer();
  viewer->setSceneData(m_pRoot.get());
  ViewTrace() << "COSGView::Load3DModel() - setSceneData() done\n";
  m_pSurface->MakeCurrent();
  viewer->realize();
  ViewTrace() << "COSGView::Load3DModel() - m_pSurfView->realize() done\n";
  // The chain takes the viewer's events (its members send their requests to the
  // controller) and gives the camera its view after each frame's events.
  viewer->setCameraManipulator(m_pQVViewer->GetManipulators(), false);
  m_pQVViewer->SetEventQueue([this]() -> osgGA::EventQueue* {
    return m_pSurface && m_pSurface->GetViewer() ? m_pSurface->GetViewer()->getEventQueue() : nullptr;
  });
  if (osgDB::DatabasePager* pager = viewer->getDatabasePager()) pager->registerPagedLODs(m_pRoot.get(), 0);
  ViewTrace() << "COSGView::Load3DModel() - m_pSurfView->getDatabasePager() done\n";
  m_nFrame = 0;
  if (!m_bKeepCamera) m_bTerrainPaged = false;
  m_pQVViewer->SetQvSceneData(data->GetRunData());
  ViewTrace() << "COSGView::Load3DModel() - m_QVViewer->SetQvSceneData() done\n";
  // The same grid again (a new size) leaves the manipulators' places alone.
  if (!m_bKeepCamera || m_pQVViewer->GetHeightGrid() != &data->GetHeightGrid())
    m_pQVViewer->SetHeightGrid(&data->GetHeightGrid());
  ViewTrace() << "COSGView::Load3DModel() - m_QVViewer->SetHeightGrid() done\n";
  // Clicks on the landscape: the picker follows the terrain group and this surface.
  data->SetViewer(m_pQVViewer.get());
  m_pQVViewer->SetTerrainHandler(m_pSurface.get(), FindTerrainGroup(*scene));
  m_pQVViewer->SetControlHandlers(m_pSurface.get(), panels);
  if (!m_bKeepCamera) m_pQVViewer->GoHome();
  m_bModelLoaded = true;
  ViewTrace() << "COSGView::Load3DModel() - m_bModelLoaded successful\n";
  UpdateProjection();
  return true;
}

void COSGView::Resize(int width, int height) {
  // A recording keeps the size its video was opened with.
  if (IsRecording()) return;
  if (m_pSurface && m_pSurface->Width() == width && m_pSurface->Height() == height) return;
  if (!m_pData || width <= 0 || height <= 0) return;
  // The controller keeps the camera; only the surface and its viewer are made again.
  if (!MakeSurface(width, height)) return;
  m_bKeepCamera = true;
  Load3DModel(m_pData);
  m_bKeepCamera = false;
}

void COSGView::UpdateProjection() {
  if (!m_pSurface || !m_pQVViewer) return;
  m_pQVViewer->UpdateProjection(m_pSurface->GetViewer()->getCamera(), m_pSurface->Width(),
                                m_pSurface->Height());
}

bool COSGView::IsPagerBusy() const {
  if (!m_pSurface) return false;
  osgDB::DatabasePager* pager = m_pSurface->GetViewer()->getDatabasePager();
  return pager && (pager->getFileRequestListSize() > 0 || pager->getRequestsInProgress() ||
                   pager->requiresUpdateSceneGraph());
}

namespace {
// A frame as the viewer's own, its stages timed for the statistics text.
void FrameWithStatistics(osgViewer::Viewer& viewer, GUIState& gui, unsigned frameNumber) {
  if (viewer.done()) return;
  const osg::Timer* timer = osg::Timer::instance();
  const osg::Timer_t start = timer->tick();
  viewer.advance();
  viewer.eventTraversal();
  const osg::Timer_t events = timer->tick();
  viewer.updateTraversal();
  const osg::Timer_t updated = timer->tick();
  viewer.renderingTraversals();
  const osg::Timer_t drawn = timer->tick();
  const double stages[3] = {timer->delta_s(start, events), timer->delta_s(updated, drawn), 0.0};
  gui.SetFrameStatistics(frameNumber, timer->delta_s(start, drawn), timer->delta_s(events, updated), stages);
}
}  // namespace

void COSGView::Frame() {
  if (!m_pSurface || !m_pQVViewer || !m_bModelLoaded) return;
  if (m_pGUIState && m_pGUIState->m_bHoldRender) return;
  osgViewer::Viewer* viewer = m_pSurface->GetViewer();
  if (!viewer->isRealized()) return;
  m_pSurface->MakeCurrent();
  // Vegetation builds register their Tab handlers with the scene builder; the viewer (a
  // new one after a resize) takes those it does not have yet.
  if (m_pData) {
    osgViewer::View::EventHandlers& handlers = viewer->getEventHandlers();
    for (const auto& h : m_pData->GetEventHandlers())
      if (std::find(handlers.begin(), handlers.end(), h) == handlers.end()) viewer->addEventHandler(h.get());
  }
  // The plan view's map of the run's objects, for this frame only.
  osg::ref_ptr<osg::Group> overlay;
  if (m_pGUIState && m_pGUIState->m_bPlanView && m_pData && m_pRoot) {
    PlanOverlayBuilder builder(GetPlanScale(96), *m_pGUIState, m_pData->GetRunData(), m_pData->GetHeightGrid().m_originX,
                               m_pData->GetHeightGrid().m_originY, GetGlobalVars().PixelScaleFactor);
    if (m_pQVViewer) {
      AnimationData* paths = m_pQVViewer->GetAnimationData();
      ViewpointData* points = m_pQVViewer->GetViewpointData();
      builder.SetPathsAndViewpoints(paths ? &paths->GetGroup() : nullptr, points ? &points->GetGroup() : nullptr);
    }
    overlay = builder.Build();
    if (overlay) m_pRoot->addChild(overlay.get());
  }
  // The first frame after loading pages the terrain in: at least 100, then on while the
  // pager is busy (bounded, should a tile never arrive). Only the first: a second such
  // wait (frame number 1) doubled the time to a drawn view after every load and resize.
  // After a new size the tiles are the scene's already: only those the pager still
  // fetches are waited for, so that the picture comes at once. A recording draws one
  // frame a step.
  const std::string statistics = m_pGUIState ? m_pGUIState->GetStatistics() : std::string();
  const bool loading = m_nFrame == 0 && !IsRecording();
  const int iterations = loading && !m_bTerrainPaged ? 100 : 1;
  bool ended = false;
  std::string error;
  for (int n = 0; n < iterations && !ended; ++n) {
    UpdateProjection();
    RenderFrame();
    ended = RecordFrame(error);
  }
  if (loading) {
    DrawWhilePaging(3000, 3, [this, viewer] {
      UpdateProjection();
      viewer->frame();
    });
    m_bTerrainPaged = true;
  }
  if (overlay) m_pRoot->removeChild(overlay.get());
  m_pQVViewer->ClearRedraw();
  // The panel took the statistics text before this frame made new figures: one more
  // frame shows them.
  if (m_pGUIState && m_pGUIState->m_bStatistics && m_pGUIState->GetStatistics() != statistics)
    m_pQVViewer->requestRedraw();
  ++m_nFrame;
  if (ended && m_RecordingEnded) {
    // The listener may close the run and with it this view: nothing of it is touched after.
    const std::function<void(const std::string&)> told = m_RecordingEnded;
    told(error);
  }
}

void COSGView::RenderFrame() {
  osgViewer::Viewer* viewer = m_pSurface->GetViewer();
  const AnimationPlay* player = m_pQVViewer->GetPlayer();
  if (player && player->m_bRecording && m_pRecorder) {
    // Each recorded frame a frame interval after the one before on the scene's clock
    // (the rotors turn as they would at the video's rate), however long drawing took.
    const osg::Timer* timer = osg::Timer::instance();
    const double t = timer->delta_s(viewer->getStartTick(), timer->tick());
    if (m_nWritten > 0) {
      const double surplus = t - m_dPreviousTime - player->m_dFrameInterval;
      const auto ticks = static_cast<long long>(surplus / timer->getSecondsPerTick());
      if (ticks != 0) viewer->setStartTick(static_cast<osg::Timer_t>(static_cast<long long>(viewer->getStartTick()) + ticks));
    }
    m_dPreviousTime = timer->delta_s(viewer->getStartTick(), timer->tick());
  }
  if (m_pGUIState && m_pGUIState->m_bStatistics && m_nFrame > 0)
    FrameWithStatistics(*viewer, *m_pGUIState, m_nFrame + 1);
  else
    viewer->frame();
}

int COSGView::FrameWhilePaging(int most) {
  return DrawWhilePaging(most, 0, [this] { Frame(); });
}

int COSGView::DrawWhilePaging(int most, int idleFrames, const std::function<void()>& draw) {
  int drawn = 0;
  for (int idle = 0; drawn < most;) {
    idle = IsPagerBusy() ? 0 : idle + 1;
    if (idle > idleFrames) break;
    if (idle == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    draw();
    ++drawn;
    if (idle > 0 && idle == idleFrames) break;
  }
  return drawn;
}

bool COSGView::IsRecording() const {
  const AnimationPlay* p = m_pQVViewer ? m_pQVViewer->GetPlayer() : nullptr;
  return p && p->m_bRecording;
}

bool COSGView::StartRecording(const std::string& codec) {
  if (!m_pQVViewer || !m_bModelLoaded || IsRecording()) return false;
  m_pRecorder.reset();
  m_nWritten = 0;
  m_strCodec = codec;
  m_pQVViewer->Record();
  return IsRecording();
}

void COSGView::StopRecording() {
  m_pRecorder.reset();
  if (IsRecording()) m_pQVViewer->Stop();
}

bool COSGView::RecordFrame(std::string& error) {
  AnimationPlay* player = m_pQVViewer->GetPlayer();
  if (!player || !player->m_bRecordingStarted) return false;
  if (!m_pRecorder) {
    if (m_nWritten > 0) return false;
    // The first frame of the path has been drawn: the recorder starts with it.
    const AnimationData* holder = m_pQVViewer->GetAnimationData();
    const std::string file = holder ? holder->m_strVideoFile : std::string();
    if (!m_pQVViewer->HasCurrentAnimation() || file.empty()) {
      m_pQVViewer->Stop();
      error = "Unable to start recorder";
      return true;
    }
    // The camera has just jumped to the path's start, where the terrain is still paging in:
    // the frame is drawn again until it has, before it is written. Drawing only, so the
    // path and the scene's clock stay on this frame.
    osgViewer::Viewer* viewer = m_pSurface->GetViewer();
    if (osgDB::DatabasePager* pager = viewer->getDatabasePager())
      DrawWhilePaging(500, 0, [viewer, pager] {
        pager->updateSceneGraph(*viewer->getFrameStamp());
        viewer->renderingTraversals();
      });
    m_pRecorder = std::make_unique<AnimationRecord>(file, m_pSurface.get(), m_pSurface->Width(),
                                                    m_pSurface->Height(), player->m_nFramesPerSecond,
                                                    FourCCFromText(m_strCodec));
  }
  ++m_nWritten;
  const bool failed = m_pRecorder->WriteFrame() < 0;
  if (!failed && !m_pQVViewer->IsEndReached()) return false;
  if (failed) error = m_pRecorder->GetStatusText();
  // The video is finished before anyone hears of the end.
  m_pRecorder.reset();
  m_pQVViewer->Stop();
  return true;
}

bool COSGView::RenderIfActive(bool force) {
  if (!m_pSurface || !m_pQVViewer || !m_bModelLoaded) return false;
  if (!force && !m_pQVViewer->WantsFrame()) return false;
  Frame();
  return true;
}

void COSGView::ResetHome() {
  if (!m_pQVViewer) return;
  m_pQVViewer->GoHome();
  RenderIfActive(true);
}

void COSGView::SetCamera(double east, double north, double eyeHeight, double heading, double includedAngle,
                         double pitch) {
  if (!m_pQVViewer) return;
  if (m_pData) {
    east -= m_pData->GetHeightGrid().m_originX;
    north -= m_pData->GetHeightGrid().m_originY;
  }
  m_pQVViewer->SetCamera(east, north, eyeHeight, heading, includedAngle, pitch);
  RenderIfActive(true);
}

double COSGView::GetPlanScale(double pixelsPerInch) const {
  double x0 = 0, y0 = 0, x1 = 10000, y1 = 10000;
  WorldToWindow(x0, y0);
  WorldToWindow(x1, y1);
  const double mm = std::fabs(x1 - x0) * 25.4 / (pixelsPerInch > 0 ? pixelsPerInch : 96);
  return 10000000.0 / std::max(mm, 1.0);
}

bool COSGView::RequestCapture(const std::string& path) {
  if (!m_pSurface || !m_pQVViewer || !m_bModelLoaded) return false;
  // Tiles still paging in would be missing from the picture and come a frame later on the
  // screen.
  FrameWhilePaging();
  Frame();
  const std::vector<uint8_t> rgba = m_pSurface->Colour();
  const int w = m_pSurface->Width(), h = m_pSurface->Height();
  if (path.empty() || rgba.size() != size_t(w) * h * 4) return false;
  CDIBImage image;
  if (!image.CreateImage(24, w, h, -1)) return false;
  // Both hold their rows from the bottom; the image's pixels are blue, green, red.
  for (int y = 0; y < h; ++y) {
    uint8_t* out = image.GetRow(y);
    const uint8_t* in = &rgba[size_t(y) * w * 4];
    for (int x = 0; x < w; ++x) {
      out[3 * x] = in[4 * x + 2];
      out[3 * x + 1] = in[4 * x + 1];
      out[3 * x + 2] = in[4 * x];
    }
  }
  return image.SaveDIB(path);
}

bool COSGView::WorldToWindow(double& x, double& y) const {
  if (!m_pSurface) return false;
  const osg::Camera* camera = m_pSurface->GetViewer()->getCamera();
  const osg::Matrixd m = camera->getViewMatrix() * camera->getProjectionMatrix() *
                         osg::Matrixd::translate(1, 1, 1) *
                         osg::Matrixd::scale(0.5 * m_pSurface->Width(), 0.5 * m_pSurface->Height(), 0.5);
  const osg::Vec3d w = osg::Vec3d(x, y, 0) * m;
  x = w.x();
  y = w.y();
  return x >= 0 && x <= m_pSurface->Width() && y >= 0 && y <= m_pSurface->Height();
}

bool COSGView::WindowToWorld(double& x, double& y) const {
  if (!m_pSurface) return false;
  const osg::Camera* camera = m_pSurface->GetViewer()->getCamera();
  const osg::Matrixd m = camera->getViewMatrix() * camera->getProjectionMatrix() *
                         osg::Matrixd::translate(1, 1, 1) *
                         osg::Matrixd::scale(0.5 * m_pSurface->Width(), 0.5 * m_pSurface->Height(), 0.5);
  const osg::Matrixd inv = osg::Matrixd::inverse(m);
  const osg::Vec3d a = osg::Vec3d(x, y, 0) * inv, b = osg::Vec3d(x, y, 1) * inv;
  if (std::fabs(b.z() - a.z()) < 1e-12) return false;
  const double t = -a.z() / (b.z() - a.z());
  x = a.x() + t * (b.x() - a.x());
  y = a.y() + t * (b.y() - a.y());
  if (!m_pData) return false;
  const QVHeightGrid& g = m_pData->GetHeightGrid();
  return x >= g.m_xMin && x <= g.m_xMax && y >= g.m_yMin && y <= g.m_yMax;
}

bool COSGView::WindowToMap(double& x, double& y) const {
  const bool inside = WindowToWorld(x, y);
  if (m_pData) {
    x += m_pData->GetHeightGrid().m_originX;
    y += m_pData->GetHeightGrid().m_originY;
  }
  return inside;
}

bool COSGView::MapToWindow(double east, double north, int& x, int& y) const {
  if (!m_pQVViewer || !m_pSurface) return false;
  if (m_pData) {
    east -= m_pData->GetHeightGrid().m_originX;
    north -= m_pData->GetHeightGrid().m_originY;
  }
  const bool inside = WorldToWindow(east, north);
  x = static_cast<int>(east + 0.5);
  y = static_cast<int>(m_pSurface->Height() - north + 0.5);
  return inside;
}
