#pragma once
// Draws a scene without a display, for tests and benchmarks: an EGL surfaceless context
// made current by hand, the viewer embedded in it, the camera drawing into a framebuffer
// object whose colour and depth are read back into images.
#include "scene3d/engine/terrain/scenesurface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace osg {
class Node;
}
namespace osgViewer {
class Viewer;
}

class HeadlessRenderer : public ISceneSurface {
 public:
  HeadlessRenderer();
  ~HeadlessRenderer() override;
  HeadlessRenderer(const HeadlessRenderer&) = delete;
  HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

  // Makes the context and the viewer for a width by height image; false with the reason.
  bool Init(int width, int height) override;
  const std::string& GetError() const override { return m_strError; }
  // The viewer, for the camera's matrices and clear colour; null before Init.
  osgViewer::Viewer* GetViewer() const override;
  bool MakeCurrent() override;
  void SetScene(osg::Node* scene);
  // Draws frames until the database pager has nothing left to load (at least one frame,
  // at most the given number); false when no context is there.
  bool Render(int maxFrames = 1);
  // Draws one frame whose frame stamp carries the given reference time in seconds, so
  // that what moves with time stands where that time puts it.
  bool RenderAt(double referenceTime);

  int Width() const override { return m_nWidth; }
  int Height() const override { return m_nHeight; }
  // RGBA bytes of the last frame, rows from the bottom.
  std::vector<uint8_t> Colour() const override;
  const uint8_t* ColourData() const override;
  // Depth buffer values (0 near, 1 far) of the last frame, rows from the bottom.
  std::vector<float> Depth() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_pImpl;
  std::string m_strError;
  int m_nWidth = 0, m_nHeight = 0;
};
