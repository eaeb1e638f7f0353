#pragma once
// What the camera saw along an animation path, for the recording tests: the eye of each
// drawn frame, and the check that frame k stands k steps along the path.
#include "scene3d/data/animationdata.h"
#include "scene3d/engine/terrain/qvheightgrid.h"

#include <gtest/gtest.h>
#include <osg/Camera>
#include <osg/RenderInfo>
#include <osg/Vec2d>
#include <osg/Vec3d>

#include <cmath>
#include <vector>

namespace qvtest {

// The eye of every frame the camera draws, in scene coordinates; a frame drawn again at
// the same eye (while its terrain pages in) counts once.
struct EyeAtDraw : osg::Camera::DrawCallback {
  std::vector<osg::Vec3d>* eyes;
  explicit EyeAtDraw(std::vector<osg::Vec3d>* e) : eyes(e) {}
  void operator()(osg::RenderInfo& info) const override {
    const osg::Vec3d eye = info.getCurrentCamera()->getInverseViewMatrix().getTrans();
    if (eyes->empty() || eyes->back() != eye) eyes->push_back(eye);
  }
};

// Whether eye k lies within a millimetre of the point k * step metres along the path.
inline ::testing::AssertionResult EyesFollowPath(const std::vector<osg::Vec3d>& eyes, const qv::Animation& path,
                                                 const QVHeightGrid& grid, double step) {
  std::vector<osg::Vec2d> points;
  for (int i = 0; i < path.GetNumPoints(); ++i)
    points.emplace_back(path.m_points[i].x / 100.0 - grid.m_originX, path.m_points[i].y / 100.0 - grid.m_originY);
  auto along = [&](double s) {
    for (size_t i = 1; i < points.size(); ++i) {
      const double d = (points[i] - points[i - 1]).length();
      if (s <= d) return points[i - 1] + (points[i] - points[i - 1]) * (s / d);
      s -= d;
    }
    return points.back();
  };
  for (size_t k = 0; k < eyes.size(); ++k) {
    const osg::Vec2d want = along(static_cast<double>(k) * step);
    if (std::abs(eyes[k].x() - want.x()) > 1e-3 || std::abs(eyes[k].y() - want.y()) > 1e-3)
      return ::testing::AssertionFailure() << "frame " << k << " at " << eyes[k].x() << ", " << eyes[k].y()
                                           << " against " << want.x() << ", " << want.y();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace qvtest
