/*
 * Turns a run's settings into fog, sun and sky nodes through three independent functions.
 * CreateSun builds two directional lights with MakeLight; with a specular share they stay where
 * the run's sun stands, otherwise they hang under a transform that SunTransformCallback turns on
 * each update traversal. CreateSky works out the image path and rotation and leaves the geometry
 * to QVSky. The nodes are returned without a reference held, so the caller has to take one.
 */
#include "scene3d/engine/scene/scenelights.h"

#include "foundation/files/pathutil.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/engine/scene/qvsky.h"

#include <osg/Fog>
#include <osg/Geode>
#include <osg/Group>
#include <osg/LightSource>
#include <osg/NodeCallback>
#include <osg/NodeVisitor>
#include <osg/PositionAttitudeTransform>

#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Turns the sun's transform about the vertical with the viewer's heading, so that a sun
// without a direction of its own lights the scene from behind the viewer.
class SunTransformCallback : public osg::NodeCallback {
 public:
  explicit SunTransformCallback(std::function<double()> heading) : m_Heading(std::move(heading)) {}
  void operator()(osg::Node* node, osg::NodeVisitor* nv) override {
    auto* pat = dynamic_cast<osg::PositionAttitudeTransform*>(node);
    if (pat && nv) {
      if (m_bTurning) {
        const double t = nv->getFrameStamp() ? nv->getFrameStamp()->getSimulationTime() : 0.0;
        if (m_dStart < 0) m_dStart = t;
        const double f = (t - m_dStart) / m_dPeriod;
        m_dAngle = 2 * std::numbers::pi * (f - std::floor(f));
      } else if (m_bFollowHeading && m_Heading) {
        // The check on m_Heading matters because calling an empty std::function throws; without a
        // function the angle stays 0.
        m_dAngle = m_Heading() * std::numbers::pi / 180.0;
      }
      pat->setPivotPoint(osg::Vec3d(0, 0, 0));
      // The axis points down, so a growing heading turns the light clockwise seen from above, as a
      // compass does. At heading 90 a light from (0, -1, 0) comes from (-1, 0, 0), behind a viewer
      // looking along +x.
      pat->setAttitude(osg::Quat(m_dAngle, osg::Vec3d(0, 0, -1)));
    }
    // Without this call the traversal would stop here and not reach the lights below.
    traverse(node, nv);
  }

 private:
  double m_dAngle = 0;
  double m_dStart = -1;
  double m_dPeriod = 10;
  bool m_bFollowHeading = true;
  bool m_bTurning = false;
  std::function<double()> m_Heading;
};

osg::LightSource* MakeLight(int number, const osg::Vec3& v, float ambient, float diffuse,
                            float specular, osg::StateSet* state) {
  osg::ref_ptr<osg::Light> light = new osg::Light(number);
  // The fourth component 0 makes the light directional: v is the direction towards the light, not
  // a place.
  light->setPosition(osg::Vec4(v, 0.0f));
  light->setDirection(-v);
  light->setAmbient(osg::Vec4(ambient, ambient, ambient, 1));
  light->setDiffuse(osg::Vec4(diffuse, diffuse, diffuse, 1));
  light->setSpecular(osg::Vec4(specular, specular, specular, 1));
  light->setSpotCutoff(180.0f);
  light->setConstantAttenuation(1.0f);
  light->setLinearAttenuation(0.0f);
  light->setQuadraticAttenuation(0.0f);
  light->setSpotExponent(0.0f);
  osg::ref_ptr<osg::LightSource> source = new osg::LightSource;
  source->setLight(light.get());
  source->setLocalStateSetModes(osg::StateAttribute::ON);
  // Switching the light on in the caller's state set as well lets it reach nodes that are not
  // below the light source.
  if (state) source->setStateSetModes(*state, osg::StateAttribute::ON);
  return source.release();
}

}  // namespace

osg::Fog* CreateFog(const QvSceneData& run) {
  if (run.m_nFogMode == 0) return nullptr;
  osg::ref_ptr<osg::Fog> fog = new osg::Fog;
  // Any other mode except 0 still gives a fog, with the mode osg::Fog starts with.
  if (run.m_nFogMode == 1) fog->setMode(osg::Fog::EXP);
  if (run.m_nFogMode == 2) fog->setMode(osg::Fog::EXP2);
  if (run.m_nFogMode == 3) fog->setMode(osg::Fog::LINEAR);
  fog->setDensity(static_cast<float>(run.m_dFogDensity));
  fog->setStart(static_cast<float>(run.m_dFogStart));
  fog->setEnd(static_cast<float>(run.m_dFogEnd));
  const uint32_t c = run.m_FogColour;
  // Red is the top byte. The lowest byte is not used and alpha is fixed at 1.
  fog->setColor(osg::Vec4(((c >> 24) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f,
                          ((c >> 8) & 0xFF) / 255.0f, 1.0f));
  return fog.release();
}

osg::Node* CreateSun(const QvSceneData& run, osg::StateSet* state, std::function<double()> heading) {
  float x, y, z, azimuth, elevation;
  run.GetSunDirection(x, y, z, azimuth, elevation);
  osg::Vec3 sun(x, y, z);
  // The fill light has the sun's azimuth and 90 degrees minus its elevation: for a unit vector at
  // 30 degrees z is 0.5, the new z is 0.75 / 0.5 = 1.5, which stands at 60. With the sun at or
  // below the horizon it shines straight down, which also avoids dividing by zero.
  osg::Vec3 fill = z > 0.001f ? osg::Vec3(x, y, (x * x + y * y) / z) : osg::Vec3(0, 0, 1);
  const float a = run.m_nAmbient / 100.0f, s = run.m_nSpecular / 100.0f;
  float d = run.m_nDiffuse / 100.0f;
  if (run.m_nSpecular > 0) {
    // The cut is greatest at 45 degrees, where a diffuse share of 0.80 becomes 0.726, and vanishes
    // at 0 and 90.
    d -= static_cast<float>(0.074 * std::sin(2 * elevation * std::numbers::pi / 180.0));
  } else {
    // This is the direction behind a viewer at heading 0. The fill light lies on the turning axis,
    // so the transform leaves it unchanged.
    sun.set(0, -1, 0);
    fill.set(0, 0, 1);
  }
  osg::ref_ptr<osg::Group> group = new osg::Group;
  // Specular comes from light 0 alone and ambient from light 1 alone, so neither is counted twice;
  // both carry the diffuse share.
  group->addChild(MakeLight(0, sun, 0.0f, d, s, state));
  group->addChild(MakeLight(1, fill, a, d, 0.0f, state));
  if (run.m_nSpecular > 0) return group.release();
  osg::ref_ptr<osg::PositionAttitudeTransform> pat = new osg::PositionAttitudeTransform;
  pat->setUpdateCallback(new SunTransformCallback(std::move(heading)));
  pat->addChild(group.get());
  return pat.release();
}

osg::Geode* CreateSky(const QvSceneData& run, const QVHeightGrid* grid,
                      const std::string& projectFolder) {
  // An empty name must stay empty: a path made from the folder alone would count as an image in
  // IsImageSky.
  const std::string image =
      run.m_strSkyImageFile.empty() ? std::string() : MakeFullPath(projectFolder, run.m_strSkyImageFile);
  float x, y, z, azimuth, elevation;
  run.GetSunDirection(x, y, z, azimuth, elevation);
  // With the automatic offset the sky turns with the sun's azimuth; otherwise the run's own offset
  // in degrees is used.
  const float rotation = run.m_nAutoOffset == 1 ? azimuth : static_cast<float>(run.m_nOffset);
  QVSky sky(grid, image);
  return sky.Create(run.m_nSkyType, run.m_nSkyImageType, rotation, run.m_ColourHorizon,
                    run.m_ColourOverhead);
}
