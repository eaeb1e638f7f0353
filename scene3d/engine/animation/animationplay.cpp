/*
 * Flies a camera along an animation path. The constructor turns the path's points into parallel
 * tables, indexed alike, and Step looks a distance up in them for each frame time, then works out
 * eye height, heading and pitch in that order, since pitch uses the other two. Step also moves the
 * stored clock and distance on, so its result depends on earlier calls and on the pause, seek and
 * recording fields. The path and grid are borrowed and read on each step, so they must outlive the
 * player.
 */
#include "scene3d/engine/animation/animationplay.h"

#include "mapdata/search/huntindex.h"
#include "scene3d/engine/terrain/qvheightgrid.h"

#include <cmath>

namespace {

constexpr double kDegrees = 57.2957795130823;

// East goes first into atan2 so that 0 is north and angles grow clockwise: due west gives -90,
// returned as 270.
double HeadingOf(double dirEast, double dirNorth) {
  double h = std::atan2(dirEast, dirNorth) * kDegrees;
  return h < 0 ? h + 360 : h;
}

}  // namespace

AnimationPlay::AnimationPlay(const qv::Animation* path, const QVHeightGrid* grid)
    : m_pPath(path), m_pGrid(grid) {
  Prepare();
}

AnimationPlay::~AnimationPlay() { Clear(); }

void AnimationPlay::Clear() {
  for (auto* t : {&m_East, &m_North, &m_Ground, &m_Slope, &m_Distance, &m_DirEast, &m_DirNorth})
    t->clear();
  m_nCount = 0;
  m_bPaused = m_bHeld = m_bRecording = m_bRecordingStarted = false;
  m_bEndReached = m_bEndFrameDelivered = m_bFixedTimeStep = false;
  m_dStartTime = 0;
  // A last time below the start time marks a player that has not started; Step tests for that. For
  // the pause time and seek distance, -1 means none.
  m_dLastTime = -1;
  m_dPauseTime = -1;
  m_dFrameInterval = 0.5;
  m_dDistance = -1;
  m_dSeekDistance = -1;
  m_dTotalLength = m_dDuration = 0;
  m_dSpeed = 50.0;
  m_nFramesPerSecond = 2;
}

double AnimationPlay::Ground(double east, double north) const {
  if (!m_pGrid) return 0;
  return m_pGrid->GetHeight(east - m_pGrid->m_originX, north - m_pGrid->m_originY);
}

void AnimationPlay::Prepare() {
  if (!m_pPath) return;
  const int32_t n = m_pPath->GetNumPoints();
  if (n <= 0) return;
  // Path points are in the path's own units; dividing by the resolution gives metres, and a
  // resolution of 0 counts as 1.
  const double r = m_pPath->Resolution() ? m_pPath->Resolution() : 1.0;
  auto east = [&](int k) { return m_pPath->m_points[static_cast<size_t>(k)].x / r; };
  auto north = [&](int k) { return m_pPath->m_points[static_cast<size_t>(k)].y / r; };
  auto push = [&](double e, double no, double g, double s, double d, double de, double dn) {
    m_East.push_back(e), m_North.push_back(no), m_Ground.push_back(g), m_Slope.push_back(s);
    m_Distance.push_back(d), m_DirEast.push_back(de), m_DirNorth.push_back(dn);
  };
  push(east(0), north(0), Ground(east(0), north(0)), 0, 0, 0, 0);
  for (int k = 1; k < n; ++k) {
    const double de = east(k) - east(k - 1), dn = north(k) - north(k - 1);
    const double d = std::sqrt(de * de + dn * dn);
    // Near-coincident points are dropped, which also keeps the divisions by d below away from
    // zero.
    if (d < 0.01) continue;
    const double g = Ground(east(k), north(k));
    const double slope = m_pGrid ? std::atan2(g - m_Ground.back(), d) * kDegrees : 0.0;
    // Each entry holds the direction of the segment that ends at it: a step of 30 east and 40
    // north adds 50 m with direction 0.6, 0.8.
    push(east(k), north(k), g, slope, m_Distance.back() + d, de / d, dn / d);
  }
  m_nCount = static_cast<int32_t>(m_East.size());
  m_dTotalLength = m_Distance.back();
  m_dSpeed = m_pPath->Speed > 0 ? m_pPath->Speed : 50.0;
  m_dDuration = m_dTotalLength / m_dSpeed;
  if (m_nCount >= 2) {
    const bool loop = m_pPath->Continuous;
    // Each point gets the mean of the segments before and after it, so turns are gradual: north
    // then east gives 0.5, 0.5, a heading of 45. An open path's first point takes its only
    // segment, while a loop joins last and first.
    for (auto* t : {&m_DirEast, &m_DirNorth, &m_Slope}) {
      std::vector<double>& v = *t;
      const std::vector<double> old = v;
      for (int32_t j = 0; j <= m_nCount - 2; ++j) {
        const int32_t before = j == 0 ? (loop ? m_nCount - 1 : 1) : j;
        v[static_cast<size_t>(j)] = (old[static_cast<size_t>(before)] + old[static_cast<size_t>(j + 1)]) * 0.5;
      }
      if (loop) v[static_cast<size_t>(m_nCount - 1)] = v[0];
    }
  }
}

// Needs at least two points. With distances 0, 50 and 150, s = 100 lies at j = 1, f = 0.5.
// Direction components are blended rather than angles, so going from 350 to 10 degrees passes
// through north.
void AnimationPlay::Interpolate(double s, double& east, double& north, double& ground,
                                double& slope, double& heading) const {
  int32_t j = HuntIndex(m_Distance.data(), m_nCount, s);
  double f = 0;
  if (s >= m_dTotalLength || j >= m_nCount - 1) {
    // At or past the end, the last segment with f = 1 gives the last point itself.
    j = m_nCount - 2;
    f = 1;
  } else {
    if (j < 0) j = 0;
    const double span = m_Distance[static_cast<size_t>(j + 1)] - m_Distance[static_cast<size_t>(j)];
    f = span > 0 ? (s - m_Distance[static_cast<size_t>(j)]) / span : 0;
  }
  const auto lerp = [&](const std::vector<double>& v) {
    return v[static_cast<size_t>(j)] + f * (v[static_cast<size_t>(j + 1)] - v[static_cast<size_t>(j)]);
  };
  east = lerp(m_East);
  north = lerp(m_North);
  ground = lerp(m_Ground);
  slope = lerp(m_Slope);
  heading = HeadingOf(lerp(m_DirEast), lerp(m_DirNorth));
}

AnimationStep AnimationPlay::Step(double t) {
  AnimationStep out;
  if (m_dStartTime > m_dLastTime) {
    m_dStartTime = m_dLastTime = t;
    m_dDistance = 0;
  } else if (m_bFixedTimeStep) {
    // Places the last frame exactly one interval back and shifts the start equally, so elapsed
    // time is kept and each frame advances the same distance, however long it took to draw: 0.5 s
    // at speed 50 is 25 m.
    const double last = t - m_dFrameInterval;
    m_dStartTime = last - m_dLastTime + m_dStartTime;
    m_dLastTime = last;
  }
  // Resuming moves both clocks on by the length of the pause. Paused at 10 and resumed at 14, both
  // gain 4 and the camera continues where it stopped.
  if (m_dPauseTime >= m_dStartTime && m_dSeekDistance < 0) {
    m_dStartTime += t - m_dPauseTime;
    m_dLastTime += t - m_dPauseTime;
    m_dPauseTime = -1;
  }
  if (m_nCount == 0 || !m_pPath) return out;
  const qv::Animation& a = *m_pPath;
  out.fieldOfView = a.ViewIncAngle;
  double ground = 0, slope = 0, heading = 0;
  if (m_nCount == 1) {
    out.east = m_East[0];
    out.north = m_North[0];
    ground = m_Ground[0];
    slope = m_Slope[0];
  } else {
    double s = 0, frameTime = t;
    if (m_dSeekDistance >= 0) {
      s = m_dSeekDistance;
      // Using the pause time as the frame time lets play resume from the sought distance once the
      // seek is cleared.
      frameTime = m_dPauseTime;
    } else {
      s = (t - m_dLastTime) * m_dSpeed + m_dDistance;
    }
    m_dDistance = s;
    m_dLastTime = frameTime;
    if (m_bRecording) {
      m_bRecordingStarted = true;
      if (m_bEndReached) {
        s = m_dTotalLength;
        m_bEndFrameDelivered = true;
        m_dDistance = m_dTotalLength;
        m_dLastTime = m_dDuration;
      } else if (!a.Continuous) {
        // For a duration of 20 and an interval of 0.5, a frame past 19.75 snaps to the path's end,
        // so rounding cannot lose the final position.
        if (frameTime - m_dStartTime > m_dDuration - 0.5 * m_dFrameInterval) {
          s = m_dTotalLength;
          m_bEndReached = true;
          m_dDistance = m_dTotalLength;
          m_dLastTime = m_dDuration;
        }
      } else if (frameTime - m_dStartTime > m_dDuration - 1.5 * m_dFrameInterval) {
        m_bEndReached = true;
      }
    } else if (a.Continuous || s < m_dTotalLength) {
      // On a 1000 m loop, 2300 becomes 300. The stored distance stays unwrapped. Two kept points
      // guarantee a length above zero.
      s -= std::floor(s / m_dTotalLength) * m_dTotalLength;
    } else {
      s = m_dTotalLength;
    }
    if (s < 0) s = 0;
    Interpolate(s, out.east, out.north, ground, slope, heading);
  }
  // Eye height.
  if (a.EyeHeightFixed == 1) {
    // The fixed height is a level, turned into height above ground: 300 over ground at 250 gives
    // 50, never less than the minimum.
    double h = a.EyeHeight - ground;
    if (m_pGrid && m_pGrid->m_Curvature.m_bCurvature && m_pGrid->m_Curvature.m_bComputed) {
      const QVCurvature& c = m_pGrid->m_Curvature;
      const double ex = out.east - m_pGrid->m_originX - c.m_dCentreX;
      const double ey = out.north - m_pGrid->m_originY - c.m_dCentreY;
      h += c.m_dOffset - (ex * ex + ey * ey) * c.m_dCoefficient;
    }
    out.eyeHeight = h < a.EyeHeightMin ? a.EyeHeightMin : h;
  } else {
    out.eyeHeight = a.EyeHeight;
  }
  // Heading.
  const double te = a.ToMetres(a.TargetEast), tn = a.ToMetres(a.TargetNorth);
  switch (a.LookAt) {
    case 1: out.heading = a.ViewDirection; break;
    case 2: out.heading = heading + a.ViewAngle; break;
    case 3: out.heading = HeadingOf(te - out.east, tn - out.north); break;
    default: out.heading = heading; break;
  }
  // Pitch.
  if (a.LookAt == 3 && a.ViewPitchFixed == 2) {
    const double dx = te - out.east, dy = tn - out.north;
    // The eye height is relative to the ground, so the ground is added back before comparing it
    // with the target's level.
    const double rise = Ground(te, tn) + a.ToMetres(a.TargetHeight) - (out.eyeHeight + ground);
    out.pitch = std::atan2(rise, std::sqrt(dx * dx + dy * dy)) * kDegrees;
  } else if (a.ViewPitchFixed == 1) {
    out.pitch = a.ViewPitch;
  } else if (a.LookAt == 1) {
    out.pitch = slope;
  } else {
    const double h = out.heading / kDegrees;
    // Looks along the terrain by sampling 25 m ahead: ground 2.5 m higher there gives about 5.7
    // degrees up.
    const double ahead = Ground(out.east + 25 * std::sin(h), out.north + 25 * std::cos(h));
    out.pitch = std::atan2(ahead - Ground(out.east, out.north), 25) * kDegrees;
  }
  return out;
}

AnimationPlay* CreatePlayer(AnimationData& data, const QVHeightGrid* grid) {
  // The old player goes even when nothing is selected. The data owns the new one, so the returned
  // pointer lasts only until the data drops it.
  data.DeletePlayer();
  const qv::Animation* a = data.GetSelectedAnimation();
  if (!a) return nullptr;
  auto player = std::make_unique<AnimationPlay>(a, grid);
  AnimationPlay* p = player.get();
  data.SetPlayer(std::move(player));
  return p;
}
