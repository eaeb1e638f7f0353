#pragma once
// Where the viewer draws: a context and framebuffer of a given size with the viewer embedded
// in it, and the colour of the last frame read back. The program's view and the tests each
// give one.
#include <cstdint>
#include <string>
#include <vector>

namespace osgViewer {
class Viewer;
}

class ISceneSurface {
 public:
  virtual ~ISceneSurface() = default;
  // A context and viewer for width by height pixels; false with the reason.
  virtual bool Init(int width, int height) = 0;
  virtual const std::string& GetError() const = 0;
  virtual osgViewer::Viewer* GetViewer() const = 0;
  // Makes the surface's context current for a frame of its viewer.
  virtual bool MakeCurrent() = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // RGBA bytes of the last frame, rows from the bottom.
  virtual std::vector<uint8_t> Colour() const = 0;
  // The same bytes where the surface holds them, Width() x Height() x 4, valid until the
  // next frame; null when there are none.
  virtual const uint8_t* ColourData() const = 0;
};
