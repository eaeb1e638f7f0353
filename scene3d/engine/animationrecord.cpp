#include "scene3d/engine/animationrecord.h"

#include "scene3d/engine/animationplay.h"
#include "scene3d/engine/cosgview.h"
#include "scene3d/engine/qvheightgrid.h"
#include "scene3d/engine/qvviewer.h"
#include "scene3d/engine/scenesurface.h"
#include "scene3d/engine/viewmanipulator.h"

#include <cmath>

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

RecordResult RecordAnimation(COSGView& view, AnimationData& data, const std::string& codec,
                             int32_t framesPerSecond) {
  RecordResult result;
  QVViewer* viewer = view.GetQVViewer();
  ISceneSurface* surface = view.GetSurface();
  const int32_t fps = framesPerSecond > 0 ? framesPerSecond : 25;
  AnimationPlay* player =
      viewer && surface && !data.m_strVideoFile.empty() ? CreatePlayer(data, viewer->GetHeightGrid())
                                                        : nullptr;
  if (!player || player->GetCount() == 0) {
    data.DeletePlayer();
    result.message = "Unable to start recorder";
    return result;
  }
  player->m_bRecording = player->m_bFixedTimeStep = true;
  player->m_dFrameInterval = 1.0 / fps;
  player->m_nFramesPerSecond = fps;
  ViewManipulator* camera = viewer->GetViewManipulator();
  // The loop places the camera itself: the viewer's own frame events must not step the
  // player a second time on the clock's time.
  AnimationData* holder = viewer->GetAnimationData();
  viewer->SetAnimationData(nullptr);
  {
    AnimationRecord recorder(data.m_strVideoFile, surface, surface->Width(), surface->Height(),
                             fps, FourCCFromText(codec));
    // A bound on the frames: the path's duration and a few more.
    const double most = player->m_dDuration * fps + 10;
    for (int32_t k = 0; k < most; ++k) {
      const AnimationStep s = player->Step(k / static_cast<double>(fps));
      if (camera) camera->ApplyAnimationStep(s);
      view.UpdateProjection();
      view.Frame();
      if (recorder.WriteFrame() != 0) {
        result.error = recorder.GetStatusText();
        break;
      }
      if (player->m_bEndReached) break;
    }
    result.frames = recorder.GetFramesWritten();
  }
  viewer->SetAnimationData(holder);
  result.written = result.frames > 0;
  data.DeletePlayer();
  result.message = "Recording finished";
  return result;
}
