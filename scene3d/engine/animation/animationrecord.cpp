#include "scene3d/engine/animation/animationrecord.h"

#include "scene3d/engine/animation/animationplay.h"
#include "scene3d/engine/view/cosgview.h"
#include "scene3d/engine/view/qvviewer.h"
#include "scene3d/engine/terrain/scenesurface.h"

AnimationRecord::AnimationRecord(const std::string& fileName, ISceneSurface* surface,
                                 int32_t width, int32_t height, int32_t framesPerSecond,
                                 uint32_t fourcc)
    : CAviFile(fileName, fourcc, framesPerSecond),
      m_nWidth(width),
      m_nHeight(height),
      m_pSurface(surface) {}

int32_t AnimationRecord::WriteFrame() {
  if (!m_pSurface) return kFail;
  // The frame as the surface read it back: the writer converts it from there.
  const uint8_t* rgba = m_pSurface->ColourData();
  if (m_nWidth <= 0 || m_nHeight <= 0 || !rgba || m_pSurface->Width() != m_nWidth ||
      m_pSurface->Height() != m_nHeight)
    return kFail;
  return AddFrame(m_nWidth, m_nHeight, rgba, m_nBitsPerPixel);
}

namespace {
const char* const kNotStarted = "Unable to start recorder";
}  // namespace

RecordResult RecordAnimation(COSGView& view, AnimationData& data, const std::string& codec,
                             int32_t framesPerSecond) {
  RecordResult result;
  QVViewer* viewer = view.GetQVViewer();
  if (!viewer) {
    result.message = kNotStarted;
    return result;
  }
  viewer->SetAnimationData(&data);
  if (framesPerSecond > 0) data.m_nFramesPerSecond = framesPerSecond;
  // The terrain paged in first, as the window's first paint does.
  if (view.GetFrameNumber() == 0) view.Frame();
  bool ended = false;
  view.SetRecordingEnded([&](const std::string& error) {
    ended = true;
    result.error = error;
  });
  if (view.StartRecording(codec)) {
    // The render loop's steps: a frame each while the recording wants frames, bounded by
    // the path's frames and a few more.
    const AnimationPlay* player = viewer->GetPlayer();
    const double most = player ? player->m_dDuration * data.m_nFramesPerSecond + 10 : 0;
    for (int32_t k = 0; k < most && !ended; ++k) view.RenderIfActive(false);
  }
  view.SetRecordingEnded(nullptr);
  // Not ended within the bound: the video is closed on the frames it has and the player
  // stopped, as the view's own stop does.
  if (!ended) view.StopRecording();
  if (!ended || result.error == kNotStarted) {
    result.message = kNotStarted;
    result.error.clear();
    return result;
  }
  result.frames = view.GetFramesWritten();
  result.written = result.frames > 0;
  result.message = "Recording finished";
  return result;
}
