#include "scene3d/engine/animationrecord.h"

#include "scene3d/engine/animationplay.h"
#include "scene3d/engine/cosgview.h"
#include "scene3d/engine/qvviewer.h"
#include "scene3d/engine/scenesurface.h"

AnimationRecord::AnimationRecord(const std::string& fileName, ISceneSurface* surface,
                                 int32_t width, int32_t height, int32_t framesPerSecond,
                                 uint32_t fourcc)
    : CAviFile(fileName, fourcc, framesPerSecond),
      m_nWidth(width),
      m_nHeight(height),
      m_pSurface(surface) {}

int32_t AnimationRecord::WriteFrame() {
  if (!m_pSurface) return kFail;
  const std::vector<uint8_t> rgba = m_pSurface->Colour();
  const size_t pixels = static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight);
  if (m_nWidth <= 0 || m_nHeight <= 0 || rgba.size() != pixels * 4) return kFail;
  // Both hold their rows from the bottom; the video takes blue, green, red.
  m_Frame.resize(pixels * 3);
  for (size_t i = 0; i < pixels; ++i) {
    m_Frame[3 * i] = rgba[4 * i + 2];
    m_Frame[3 * i + 1] = rgba[4 * i + 1];
    m_Frame[3 * i + 2] = rgba[4 * i];
  }
  return AddFrame(m_nWidth, m_nHeight, m_Frame.data(), m_nBitsPerPixel);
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
