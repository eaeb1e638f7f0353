#pragma once
// The OpenGL version of the graphics card, read once at start-up from a small temporary
// viewer whose realize step runs an operation in its new context.
#include "scene3d/engine/view/cosgview.h"

#include <osg/GraphicsThread>

#include <mutex>

class GLSupportOperation : public osg::GraphicsOperation {
 public:
  GLSupportOperation();
  void operator()(osg::GraphicsContext* gc) override;
  // 0 until the operation has run in a context.
  float GetVersion() const;

 private:
  mutable std::mutex m_Mutex;
  float m_fVersion = 0.0f;
};

// A 200 by 200 surface from the factory, realized with the operation above; 0 when no
// surface or context can be made.
float GetOpenGLVersion(const COSGView::SurfaceFactory& surfaces);
