/*
 * Reads the OpenGL version inside a context made just for the question. GetOpenGLVersion hangs the
 * operation on the viewer of a temporary surface, and realizing that viewer runs it; the mutex
 * guards the stored number between the operation and its reader. A surface that cannot be made,
 * started or made current gives 0.
 */
#include "scene3d/engine/view/glsupport.h"

#include <osg/GLExtensions>
#include <osg/State>
#include <osgViewer/Viewer>

GLSupportOperation::GLSupportOperation() : osg::GraphicsOperation("GLSupportOperation", false) {}

void GLSupportOperation::operator()(osg::GraphicsContext* gc) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  // The version string of the context, which is current while the operation runs; the
  // extension table is the fallback where the driver gives no string.
  float version = osg::getGLVersionNumber();
  if (version <= 0.0f && gc && gc->getState()) {
    const osg::GLExtensions* ext = osg::GLExtensions::Get(gc->getState()->getContextID(), true);
    if (ext) version = ext->glVersion;
  }
  m_fVersion = version;
}

float GLSupportOperation::GetVersion() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_fVersion;
}

float GetOpenGLVersion(const COSGView::SurfaceFactory& surfaces) {
  if (!surfaces) return 0.0f;
  std::unique_ptr<ISceneSurface> surface = surfaces();
  if (!surface || !surface->Init(200, 200) || !surface->GetViewer()) return 0.0f;
  osgViewer::Viewer* viewer = surface->GetViewer();
  osg::ref_ptr<GLSupportOperation> operation = new GLSupportOperation;
  // Set before realize, which is the step that runs it; set later, the version would still read 0.
  viewer->setRealizeOperation(operation.get());
  if (!surface->MakeCurrent()) return 0.0f;
  viewer->realize();
  const float version = operation->GetVersion();
  viewer->setRealizeOperation(nullptr);
  return version;
}
