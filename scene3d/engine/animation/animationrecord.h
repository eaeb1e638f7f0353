#pragma once
// Recording an animation: the view's frames, one per frame interval of the player's fixed
// time step, appended to a video file.
#include "scene3d/engine/animation/avifile.h"

#include <cstdint>
#include <string>

class AnimationData;
class COSGView;
class ISceneSurface;

class AnimationRecord : public CAviFile {
 public:
  AnimationRecord(const std::string& fileName, ISceneSurface* surface, int32_t width,
                  int32_t height, int32_t framesPerSecond, uint32_t fourcc);
  // The surface's last frame into the video, read where the surface holds it; kFail
  // without one (the status text says why).
  int32_t WriteFrame();

  int32_t m_nWidth, m_nHeight;
  // The read-back's red, green, blue and alpha bytes.
  int32_t m_nBitsPerPixel = 32;

 private:
  ISceneSurface* m_pSurface;
};

struct RecordResult {
  bool written = false;       // at least one frame went into the video
  std::string error;          // the recorder's status text after a failure
  std::string message;        // what the user is told at the end
  int32_t frames = 0;
};

// Records the selected animation as the render loop does, one frame a step until the
// recording ends (for tests and benchmarks, which have no window). The player is made for
// the flight and deleted after it.
RecordResult RecordAnimation(COSGView& view, AnimationData& data, const std::string& codec,
                             int32_t framesPerSecond);
