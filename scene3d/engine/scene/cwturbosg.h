#pragma once
// One turbine of a wind farm as a scene-graph subtree: a tower, a nacelle turned to the
// wind and a rotor (blades, hub and disc) that spins at the rotor speed. Every turbine
// reads its own data file and builds its own geometry, transforms and callbacks.
#include <osg/NodeCallback>
#include <osg/Vec2>
#include <osg/Vec3d>

#include <array>
#include <string>

namespace osg {
class Geode;
class Node;
}  // namespace osg
class CWTurbGeom;

class CWTurbOSG {
 public:
  CWTurbOSG() = default;
  virtual ~CWTurbOSG() = default;

  // The turbine of a data file facing the bearing yaw (0 north), its rotor at the start
  // angle in degrees; null when the file cannot be read or holds nothing to draw.
  osg::Node* CreateTurbine(const std::string& path, double yaw, double startAngle);
  // A turbine of fixed proportions for a hub height and rotor diameter.
  osg::Node* CreateDefaultTurbine(double hubHeight, double diameter, double yaw, double rotorSpeed,
                                  double startAngle);
  // The turbine of a geometry held by the caller, with the rotor speed in revolutions a minute.
  osg::Node* CreateFromGeometry(const CWTurbGeom& geom, double rotorSpeed, double yaw, double startAngle);

  // One geode of a part, or null when the part has nothing to draw.
  osg::Geode* CreateTower(const CWTurbGeom& geom) const;
  osg::Geode* CreateBlades(const CWTurbGeom& geom) const;
  // The hub's last section distance goes to lastDistance (the disc starts there).
  osg::Geode* CreateHub(const CWTurbGeom& geom, double& lastDistance) const;
  osg::Geode* CreateDisc(const CWTurbGeom& geom, double start) const;
  osg::Geode* CreateNacelle(const CWTurbGeom& geom, int row) const;

  // The 17 points of a blade section, trailing edge first, round the lower surface to the
  // leading edge (point 8) and back. Codes other than 2 to 4 are drawn as code 1.
  static std::array<osg::Vec2, 17> BladeProfile(double twist, double chord, double thickness,
                                                double pitchAxis, int code, bool antiClockwise,
                                                bool downwind);
  // The geometry of the turbine without data.
  static void MakeDefaultGeometry(CWTurbGeom& geom, double hubHeight, double diameter);

  double m_dHubHeight = 1.0;
  double m_dDiameter = 1.0;
  double m_dConeAngle = 0.0;
  double m_dYaw = 0.0;
  double m_dOverhang = 0.0675;
  double m_dAxisAngle = 5.0;
  double m_dRotorSpeed = 15.0;
  double m_dStartAngle = 0.0;
  int m_nDownwind = 0;
};

// Turns the rotor transform about the hub centre at the rotor speed from its start angle,
// the axis tilted nose up by the axis angle.
class RotorTransformCallback : public osg::NodeCallback {
 public:
  RotorTransformCallback(double rotorSpeed, double startAngle, double hubHeight, double overhang,
                         double axisAngle);
  void operator()(osg::Node* node, osg::NodeVisitor* nv) override;
  double GetPeriod() const { return m_dPeriod; }
  double GetStartAngle() const { return m_dStartAngle; }

 private:
  bool m_bStarted = false;
  double m_dStartTime = 0.0;
  double m_dPeriod = 4.0;
  osg::Vec3d m_Pivot;
  double m_dAxisAngle = 0.0;
  double m_dStartAngle = 0.0;
};

// Turns the nacelle so that the rotor faces the bearing the wind comes from.
class NacelleTransformCallback : public osg::NodeCallback {
 public:
  explicit NacelleTransformCallback(double yawDegrees);
  void operator()(osg::Node* node, osg::NodeVisitor* nv) override;

 private:
  double m_dYaw = 0.0;  // radians
};
