#pragma once
// Playback of one animation path: the path turned once into tables of position, ground,
// slope, distance and direction, then, for each frame time, where the camera is, how high,
// where it looks and how wide.
#include "scene3d/data/animationdata.h"

#include <cstdint>
#include <vector>

class QVHeightGrid;

struct AnimationStep {
  double east = 0, north = 0;  // map metres
  double eyeHeight = 0;        // above the ground
  double heading = 0;          // degrees clockwise from north
  double pitch = 0;            // degrees, positive up
  double fieldOfView = 0;      // degrees
};

class AnimationPlay : public AnimationPlayer {
 public:
  // The grid may be null: the ground is then at 0.
  AnimationPlay(const qv::Animation* path, const QVHeightGrid* grid);
  ~AnimationPlay() override;

  AnimationStep Step(double time);
  void Clear();
  int32_t GetCount() const { return m_nCount; }
  // The distance table, for the tests and the video bar's slider.
  const std::vector<double>& Distances() const { return m_Distance; }

  bool m_bPaused = false;
  bool m_bHeld = false;
  bool m_bRecording = false;
  bool m_bRecordingStarted = false;
  bool m_bEndReached = false;
  bool m_bEndFrameDelivered = false;
  bool m_bFixedTimeStep = false;
  double m_dStartTime = 0;
  double m_dLastTime = -1;
  double m_dPauseTime = -1;
  double m_dFrameInterval = 0.5;
  double m_dDistance = -1;
  double m_dSeekDistance = -1;
  double m_dTotalLength = 0;
  double m_dDuration = 0;
  double m_dSpeed = 50.0;
  int32_t m_nFramesPerSecond = 2;

 private:
  void Prepare();
  double Ground(double east, double north) const;
  // Position, ground, slope and heading at a distance along the path.
  void Interpolate(double s, double& east, double& north, double& ground, double& slope,
                   double& heading) const;

  const qv::Animation* m_pPath;
  const QVHeightGrid* m_pGrid;
  std::vector<double> m_East, m_North, m_Ground, m_Slope, m_Distance, m_DirEast, m_DirNorth;
  int32_t m_nCount = 0;
};

// The player of the selected animation, kept by the data (null when none is selected).
AnimationPlay* CreatePlayer(AnimationData& data, const QVHeightGrid* grid);
