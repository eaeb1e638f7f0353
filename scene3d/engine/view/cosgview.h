#pragma once
// The render view of a 3D run: the viewer on its surface, the scene loaded into it, the
// navigation controller, frames drawn on demand (the first ones until the paged terrain
// has every tile in view) and the conversions between the window and the map.
#include "scene3d/engine/terrain/scenesurface.h"

#include <osg/ref_ptr>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace osg {
class Group;
}
class AnimationRecord;
class COSGData;
class GUIState;
class QVViewer;

class COSGView {
 public:
  using SurfaceFactory = std::function<std::unique_ptr<ISceneSurface>()>;
  COSGView(GUIState* state, SurfaceFactory surfaces);
  ~COSGView();
  COSGView(const COSGView&) = delete;
  COSGView& operator=(const COSGView&) = delete;

  // The surface for the window's size, the controller and the scene; false (with the trace
  // log's line) when any is missing.
  bool InitOSG(COSGData* data, int width, int height);
  bool Load3DModel(COSGData* data);
  // A new window size: the surface is made again at that size and loads afresh.
  void Resize(int width, int height);
  void UpdateProjection();
  // Draws: the first frames after loading go on until the pager has nothing pending.
  void Frame();
  // One frame when the controller wants one (or when forced).
  bool RenderIfActive(bool force);
  void ResetHome();
  // The camera at a map point (easting, northing), an eye height above the ground, heading,
  // included angle and pitch in degrees; then a frame.
  void SetCamera(double east, double north, double eyeHeight, double heading, double includedAngle,
                 double pitch);
  // Draws a frame and writes it, as 24-bit colour, by the file name's extension (BMP,
  // JPEG, TIFF, PNG); the writer says why a file cannot be written (a GIF must be 8-bit).
  // An empty path reads the pixels and writes nothing. True when written.
  bool RequestCapture(const std::string& path);
  // Frames drawn on while the pager is busy, a 2 ms pause before each, at most `most` of
  // them should a tile never arrive; the count drawn. A camera that jumped gets its
  // terrain so.
  int FrameWhilePaging(int most = 100);
  // The stop of the render loop: the viewer's threads and the pager's requests ended.
  void Shutdown();

  // Recording the controller's current animation: the frames drawn while its player records
  // go into the animation data's video file, written with the codec's first four characters
  // as code. The count of written frames starts again at 0 and the controller records.
  bool StartRecording(const std::string& codec);
  // Told once when a recording ends, after the video file has been finished and the player
  // stopped: the recorder's status text when a frame could not be written, "Unable to start
  // recorder" when it could not start, empty when the path reached its end. The last thing a
  // frame does, so the listener may close the run.
  void SetRecordingEnded(std::function<void(const std::string& error)> ended) { m_RecordingEnded = std::move(ended); }
  // The video finished with the frames written so far (the player stopped by its owner);
  // nothing is told.
  void StopRecording();
  // A player records (the recorder may not have started yet).
  bool IsRecording() const;
  int32_t GetFramesWritten() const { return m_nWritten; }

  // The plan view's map-scale denominator: the window distance of 10 km on the screen.
  double GetPlanScale(double pixelsPerInch) const;
  // Grid coordinates to window pixels (origin bottom left) and back onto z = 0.
  bool WorldToWindow(double& x, double& y) const;
  bool WindowToWorld(double& x, double& y) const;
  // Map coordinates (easting, northing) to window pixels with the origin top left.
  bool MapToWindow(double east, double north, int& x, int& y) const;
  bool WindowToMap(double& x, double& y) const;

  bool IsModelLoaded() const { return m_bModelLoaded; }
  QVViewer* GetQVViewer() const { return m_pQVViewer.get(); }
  ISceneSurface* GetSurface() const { return m_pSurface.get(); }
  // The pager still loading or asked for tiles.
  bool IsPagerBusy() const;
  unsigned GetFrameNumber() const { return m_nFrame; }

 private:
  bool MakeSurface(int width, int height);
  // One frame of the viewer, its scene time advanced by exactly one frame interval while a
  // recording writes frames.
  void RenderFrame();
  // The frame just drawn into the video (the recorder started at the first one); true when
  // the recording has ended, with its error text.
  bool RecordFrame(std::string& error);
  // The loop of the waits for the pager: while it is busy, a pause and a frame; with
  // `idleFrames`, frames go on until it has been idle that many frames in a row. At most
  // `most` frames; the count drawn.
  int DrawWhilePaging(int most, int idleFrames, const std::function<void()>& draw);

  GUIState* m_pGUIState;
  SurfaceFactory m_Surfaces;
  std::unique_ptr<ISceneSurface> m_pSurface;
  COSGData* m_pData = nullptr;
  osg::ref_ptr<osg::Group> m_pRoot;
  osg::ref_ptr<QVViewer> m_pQVViewer;
  unsigned m_nFrame = 0;
  bool m_bModelLoaded = false;
  // A new size loads the scene into a new surface under the same camera.
  bool m_bKeepCamera = false;
  // The scene's terrain has been paged in once: a new size finds its tiles there.
  bool m_bTerrainPaged = false;
  std::unique_ptr<AnimationRecord> m_pRecorder;
  std::string m_strCodec;
  int32_t m_nWritten = 0;
  double m_dPreviousTime = 0;
  std::function<void(const std::string&)> m_RecordingEnded;
};
