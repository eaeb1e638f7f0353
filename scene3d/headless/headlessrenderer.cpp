/*
 * Init builds the display, the context, the viewer and two images in that order, and the other
 * methods refuse to work until those exist. Render and RenderAt drive the viewer on the calling
 * thread, and the camera copies each finished frame into the two images, from which Colour,
 * ColourData and Depth read. The context has to be current on the drawing thread: Init leaves it
 * so, and MakeCurrent brings it back. The CPU set read at the start of Init is applied again after
 * each drawing call.
 */
#include "scene3d/headless/headlessrenderer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <osg/Camera>
#include <osg/Image>
#include <osgDB/DatabasePager>
#include <osgViewer/Viewer>
#include <OpenThreads/Affinity>

#include <sched.h>
#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <algorithm>
#include <cstring>

namespace {
// OpenThreads keeps its own list of CPU numbers, so the kernel's mask is copied bit by bit: a mask
// with bits 2 and 3 set becomes an affinity of CPUs 2 and 3.
OpenThreads::Affinity AffinityOf(const cpu_set_t& set) {
  OpenThreads::Affinity own;
  for (unsigned c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) own.add(c);
  return own;
}

// The driver's own helper threads (a shader cache writer) widen themselves to every CPU:
// each thread of the process that may run outside the given CPUs is put back on them.
void KeepThreadsOn(const cpu_set_t& own) {
  std::error_code ec;
  // With ec passed, a directory that cannot be opened gives an empty loop instead of an exception.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    const pid_t tid = static_cast<pid_t>(std::atoi(task.path().filename().c_str()));
    cpu_set_t set;
    // A thread may end between the listing and this query; the call then fails and the entry is
    // skipped. Zero must not get through, as it would mean the calling thread.
    if (tid <= 0 || sched_getaffinity(tid, sizeof set, &set) != 0) continue;
    // The union equals own only if the thread's set lies within it. With own {0,1}, a thread on
    // {1} gives {0,1} and is left alone; one on {0..7} gives {0..7} and is reset.
    CPU_OR(&set, &set, &own);
    if (CPU_EQUAL(&set, &own)) continue;
    sched_setaffinity(tid, sizeof own, &own);
  }
}
}  // namespace

struct HeadlessRenderer::Impl {
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  osg::ref_ptr<osgViewer::Viewer> viewer;
  osg::ref_ptr<osg::Image> colour, depth;
  // The CPUs the process was given, when it could tell.
  cpu_set_t own{};
  // True once own has been read, even if it holds every CPU. While false, own is empty and must
  // not be applied to a thread.
  bool narrowed = false;
  // The driver starts helper threads as it draws, not only as the context is made: each
  // drawing puts any that went wider back.
  void KeepThreads() const {
    if (narrowed) KeepThreadsOn(own);
  }

  // Init can stop at several points, so each handle is tested before it is used or freed.
  ~Impl() {
    if (display != EGL_NO_DISPLAY && context != EGL_NO_CONTEXT)
      eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
    viewer = nullptr;  // GL objects go while the context is still current
    if (display != EGL_NO_DISPLAY) {
      // EGL puts off destroying a context that is still current, so it is released first.
      eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
      eglTerminate(display);
    }
  }
};

HeadlessRenderer::HeadlessRenderer() = default;
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
HeadlessRenderer::~HeadlessRenderer() = default;

// A repeated call destroys the earlier Impl, and its context, before the new display is opened.
// After a failure the new Impl stays without a viewer, so the other methods test for more than a
// null Impl.
bool HeadlessRenderer::Init(int width, int height) {
  m_pImpl = std::make_unique<Impl>();
  Impl& p = *m_pImpl;
  // The CPUs the user or taskset gave the process.
  cpu_set_t& own = p.own;
  // Zero asks for the calling thread's mask, read before EGL or the viewer can alter it.
  p.narrowed = sched_getaffinity(0, sizeof own, &own) == 0;
  const bool narrowed = p.narrowed;
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    m_strError = "eglGetPlatformDisplayEXT is not available";
    return false;
  }
  p.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (p.display == EGL_NO_DISPLAY || !eglInitialize(p.display, &major, &minor)) {
    // Cleared so that the destructor does not terminate a display that was never initialised.
    p.display = EGL_NO_DISPLAY;
    m_strError = "no surfaceless EGL display";
    return false;
  }
  // No surface type is named, so EGL looks for window configs, and a surfaceless display may offer
  // none. Count then stays 0.
  const EGLint configAttribs[] = {EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                                  EGL_DEPTH_SIZE, 24, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                  EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  eglChooseConfig(p.display, configAttribs, &config, 1, &count);
  // Surfaceless contexts need no config at all where the config list is empty.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    m_strError = "EGL has no desktop OpenGL";
    return false;
  }
  // The context is made for the API bound just above; without that binding EGL would make an
  // OpenGL ES one.
  p.context = eglCreateContext(p.display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr);
  if (p.context == EGL_NO_CONTEXT ||
      !eglMakeCurrent(p.display, EGL_NO_SURFACE, EGL_NO_SURFACE, p.context)) {
    m_strError = "the EGL context could not be made current";
    return false;
  }
  m_nWidth = width;
  m_nHeight = height;
  p.viewer = new osgViewer::Viewer;
  // The context is current on this thread only, so drawing must not move to another.
  p.viewer->setThreadingModel(osgViewer::Viewer::SingleThreaded);
  // The viewer would pin this thread to CPU 0 and, given no CPUs, send its pager's threads
  // onto every CPU: all of them keep the ones the process was given.
  if (narrowed) {
    const OpenThreads::Affinity cpus = AffinityOf(own);
    p.viewer->setUseConfigureAffinity(false);
    p.viewer->setProcessorAffinity(cpus);
    if (osgDB::DatabasePager* pager = p.viewer->getDatabasePager()) pager->setProcessorAffinity(cpus);
    KeepThreadsOn(own);
  }
  // An embedded window makes no context of its own and relies on the one made current above.
  p.viewer->setUpViewerAsEmbeddedInWindow(0, 0, width, height);
  p.viewer->setReleaseContextAtEndOfFrameHint(false);
  osg::Camera* camera = p.viewer->getCamera();
  p.colour = new osg::Image;
  p.colour->allocateImage(width, height, 1, GL_RGBA, GL_UNSIGNED_BYTE);
  p.depth = new osg::Image;
  // One float for each pixel, without padding: Depth copies width times height of them in one
  // block, so the two must change together.
  p.depth->allocateImage(width, height, 1, GL_DEPTH_COMPONENT, GL_FLOAT);
  // Without a surface there is no default framebuffer to draw on. The attached images make OSG
  // read both buffers back after drawing.
  camera->setRenderTargetImplementation(osg::Camera::FRAME_BUFFER_OBJECT);
  camera->attach(osg::Camera::COLOR_BUFFER, p.colour.get());
  camera->attach(osg::Camera::DEPTH_BUFFER, p.depth.get());
  camera->setViewport(0, 0, width, height);
  return true;
}

osgViewer::Viewer* HeadlessRenderer::GetViewer() const {
  return m_pImpl ? m_pImpl->viewer.get() : nullptr;
}

bool HeadlessRenderer::MakeCurrent() {
  if (!m_pImpl || m_pImpl->context == EGL_NO_CONTEXT) return false;
  return eglMakeCurrent(m_pImpl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_pImpl->context);
}

void HeadlessRenderer::SetScene(osg::Node* scene) {
  if (m_pImpl && m_pImpl->viewer) m_pImpl->viewer->setSceneData(scene);
}

bool HeadlessRenderer::Render(int maxFrames) {
  if (!m_pImpl || !m_pImpl->viewer) return false;
  osgViewer::Viewer& viewer = *m_pImpl->viewer;
  if (!viewer.isRealized()) viewer.realize();
  for (int n = 0; n < std::max(1, maxFrames); ++n) {
    viewer.frame();
    osgDB::DatabasePager* pager = viewer.getDatabasePager();
    // The first frame never ends the loop, since drawing it is what raises the pager's requests.
    // With maxFrames 5 and nothing to load, two frames are drawn. The result is true even if the
    // frames run out first.
    if (n > 0 && (!pager || !pager->requiresUpdateSceneGraph()) &&
        (!pager || pager->getFileRequestListSize() == 0) && (!pager || !pager->getRequestsInProgress()))
      break;
  }
  m_pImpl->KeepThreads();
  return true;
}

bool HeadlessRenderer::RenderAt(double referenceTime) {
  if (!m_pImpl || !m_pImpl->viewer) return false;
  osgViewer::Viewer& viewer = *m_pImpl->viewer;
  if (!viewer.isRealized()) viewer.realize();
  viewer.advance(referenceTime);
  // advance uses the given value as simulation time but takes the reference time from the clock,
  // so it is overwritten here, before the traversals read it.
  viewer.getFrameStamp()->setReferenceTime(referenceTime);
  viewer.eventTraversal();
  viewer.updateTraversal();
  viewer.renderingTraversals();
  m_pImpl->KeepThreads();
  return true;
}

std::vector<uint8_t> HeadlessRenderer::Colour() const {
  if (!m_pImpl || !m_pImpl->colour) return {};
  const osg::Image& im = *m_pImpl->colour;
  return std::vector<uint8_t>(im.data(), im.data() + im.getTotalSizeInBytes());
}

// Points into the live image without a copy: the next frame overwrites it, and it goes with the
// renderer or a new Init.
const uint8_t* HeadlessRenderer::ColourData() const {
  if (!m_pImpl || !m_pImpl->colour || !m_pImpl->colour->data()) return nullptr;
  return m_pImpl->colour->data();
}

std::vector<float> HeadlessRenderer::Depth() const {
  if (!m_pImpl || !m_pImpl->depth) return {};
  const osg::Image& im = *m_pImpl->depth;
  std::vector<float> out(static_cast<size_t>(m_nWidth) * m_nHeight);
  std::memcpy(out.data(), im.data(), out.size() * sizeof(float));
  return out;
}
