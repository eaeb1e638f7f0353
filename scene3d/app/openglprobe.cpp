#include "scene3d/app/openglprobe.h"

#include "scene3d/headless/headlessrenderer.h"

#include <osg/GL>

#include <cstdio>
#include <cstdlib>

double ProbeOpenGLVersion() {
  // A temporary surface of the kind the view draws on, made current once.
  HeadlessRenderer surface;
  if (!surface.Init(1, 1) || !surface.MakeCurrent()) return 0;
  // "4.5 (Compatibility Profile) Mesa ...": the number at the front.
  const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return text ? std::atof(text) : 0;
}

std::string OpenGLVersionLine(double version) {
  char line[80];
  std::snprintf(line, sizeof line, "OpenGL version used on graphics card = %.3f", version);
  return line;
}
