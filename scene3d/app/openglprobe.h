#pragma once
// The OpenGL version of the graphics card, read once at start-up from a temporary surface
// of the kind the view draws on; 0 when none can be made.
double ProbeOpenGLVersion();
// The about box's line for the version: "OpenGL version used on graphics card = %.3f".
#include <string>
std::string OpenGLVersionLine(double version);
