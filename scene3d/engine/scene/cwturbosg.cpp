/*
 * Builds the OSG subgraph of one wind turbine, either from a turbine file or from proportions of
 * the hub height and diameter. Both ways end in CreateFromGeometry, which stores the dimensions in
 * the builder's members and then has the part builders fill vertex, normal and colour arrays that
 * MakeGeode turns into geodes. The model stands on the z axis with its front towards -y. Blades,
 * hub and disc hang under a rotor transform, which hangs with the bodies under a nacelle
 * transform, while the tower stays beside it and does not turn. Update callbacks set both
 * attitudes during the update traversal.
 */
#include "scene3d/engine/scene/cwturbosg.h"

#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturbgeom.h"
#include "foundation/errors/errorlist.h"

#include <osg/FrameStamp>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Material>
#include <osg/NodeVisitor>
#include <osg/PositionAttitudeTransform>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

using Colour = CWTurbGeom::Colour;

// Colour channels run from 0 to 255, so 230 becomes about 0.902; alpha is fixed at 1.
osg::Vec4 ToVec4(const Colour& c) {
  return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
          static_cast<float>(c.b) / 255.0f, 1.0f};
}

osg::Vec3 Normalised(osg::Vec3 v) {
  v.normalize();  // a zero vector stays zero
  return v;
}

// The unit normal of a quad p0 p1 p2 p3 from its diagonals, zero when it is degenerate;
// it points out of a part whose sections run in the model's order.
osg::Vec3 FaceNormal(const osg::Vec3& p0, const osg::Vec3& p1, const osg::Vec3& p2, const osg::Vec3& p3) {
  // Using the diagonals instead of two edges still gives a normal when one side of the quad has
  // shrunk to a point, as in the end caps of a body. The normal points to the side from which p0
  // p1 p2 p3 run clockwise, so the builders must keep the corner order lower, upper, upper, lower.
  return Normalised((p3 - p1) ^ (p2 - p0));
}

// The vertices, normals and (per vertex, when the part uses section colours) colours of
// one part, drawn as one quad list.
struct PartArrays {
  osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
  osg::ref_ptr<osg::Vec3Array> n = new osg::Vec3Array;
  // Stays null unless a builder allocates it. It must then hold one colour per vertex, because
  // MakeGeode falls back to the part's single colour when the counts differ.
  osg::ref_ptr<osg::Vec4Array> c;
  void Add(const osg::Vec3& p, const osg::Vec3& normal) {
    v->push_back(p);
    n->push_back(normal);
  }
};

// Returns null for a part without vertices. The offset is added to the caller's vertices in place,
// so the same arrays must not be passed twice. The geode comes back without a reference held on
// it, and the caller has to put it into a ref_ptr or under a parent.
osg::Geode* MakeGeode(PartArrays& a, const Colour& colour, int gloss, int specular,
                      const osg::Vec3& offset) {
  if (a.v->empty()) return nullptr;
  for (osg::Vec3& p : *a.v) p += offset;
  osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
  g->setVertexArray(a.v.get());
  g->setNormalArray(a.n.get(), osg::Array::BIND_PER_VERTEX);
  if (a.c && a.c->size() == a.v->size()) {
    g->setColorArray(a.c.get(), osg::Array::BIND_PER_VERTEX);
  } else {
    osg::ref_ptr<osg::Vec4Array> overall = new osg::Vec4Array;
    overall->push_back(ToVec4(colour));
    g->setColorArray(overall.get(), osg::Array::BIND_OVERALL);
  }
  g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, static_cast<GLsizei>(a.v->size())));
  osg::ref_ptr<osg::Material> m = new osg::Material;
  // With this mode the vertex or overall colour drives the ambient and diffuse terms, so the
  // material itself needs to set just the specular share and the shininess.
  m->setColorMode(osg::Material::AMBIENT_AND_DIFFUSE);
  // The specular value is a percentage: 20 gives a grey highlight of 0.2.
  const float s = static_cast<float>(specular) / 100.0f;
  m->setSpecular(osg::Material::FRONT_AND_BACK, {s, s, s, 1.0f});
  m->setShininess(osg::Material::FRONT_AND_BACK, static_cast<float>(std::clamp(gloss, 0, 128)));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(g.get());
  geode->getOrCreateStateSet()->setAttributeAndModes(m.get(), osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE);
  return geode.release();
}

// Section colours: a quad's lower vertices take the lower section's colour when the upper
// section grades into it (mode 2), the upper section's otherwise; its upper vertices the
// upper section's.
void AddQuadColours(osg::Vec4Array& c, int upperMode, const Colour& lower, const Colour& upper) {
  const osg::Vec4 lo = ToVec4(upperMode == 2 ? lower : upper), up = ToVec4(upper);
  // The order follows the quad corners as the builders add them: lower j, upper j, upper j+1,
  // lower j+1. Changing one order without the other would put the colours on the wrong ends.
  c.push_back(lo);
  c.push_back(up);
  c.push_back(up);
  c.push_back(lo);
}

// Values moved out so that each lies at least 0.001 beyond the one before.
void Separate(std::vector<double>& values) {
  // Works upwards, so a shift carries on to later values: 0, 0, 0 becomes 0, 0.001, 0.002, and 0,
  // 5, 3 becomes 0, 5, 5.001. The tower's slope divides by these differences, so equal heights
  // must not remain.
  for (size_t i = 1; i < values.size(); ++i)
    if (values[i] < values[i - 1] + 0.001) values[i] = values[i - 1] + 0.001;
}

// The profile tables: chord positions and thicknesses of chord 1 and thickness 0.15.
constexpr double kChord[17] = {1, 0.8, 0.6, 0.4, 0.25, 0.15, 0.075, 0.025, 0,
                               0.025, 0.075, 0.15, 0.25, 0.4, 0.6, 0.8, 1};
// The row is the profile code minus 2. The points start at the trailing edge, run along the
// negative side to the leading edge at index 8 and return along the positive side, in step with
// kChord.
constexpr double kThickness[3][17] = {
    {0, -0.0103, -0.0214, -0.0325, -0.0398, -0.0418, -0.0371, -0.0248, 0, 0.0417, 0.0691,
     0.0927, 0.1092, 0.1125, 0.093, 0.0555, 0},
    {0, -0.0329, -0.0572, -0.0725, -0.0745, -0.06725, -0.0531, -0.03325, 0, 0.03325, 0.0531,
     0.06725, 0.0745, 0.0725, 0.0572, 0.0329, 0},
    {0, 0, -0.009, -0.06, -0.075, -0.0687, -0.05355, -0.0327, 0, 0.0327, 0.05355, 0.0687, 0.075,
     0.072, 0.0555, 0.03, 0}};

osg::PositionAttitudeTransform* NewTransform() { return new osg::PositionAttitudeTransform; }

}  // namespace

// ---- callbacks ----

RotorTransformCallback::RotorTransformCallback(double rotorSpeed, double startAngle, double hubHeight,
                                               double overhang, double axisAngle)
    : m_dPeriod(rotorSpeed > 0 ? 60.0 / rotorSpeed : 4.0),
      m_Pivot(0, -overhang, hubHeight),
      m_dAxisAngle(axisAngle),
      m_dStartAngle(startAngle) {}

// Sets the rotor's attitude from the frame's reference time, so the speed does not depend on the
// frame rate. Without a frame stamp the attitude is left as it was, but the traversal goes on.
void RotorTransformCallback::operator()(osg::Node* node, osg::NodeVisitor* nv) {
  auto* pat = dynamic_cast<osg::PositionAttitudeTransform*>(node);
  const osg::FrameStamp* stamp = nv ? nv->getFrameStamp() : nullptr;
  if (pat && stamp) {
    const double t = stamp->getReferenceTime();
    // A flag of its own: a first frame at reference time 0 is a start like any other.
    if (!m_bStarted) {
      m_bStarted = true;
      m_dStartTime = t;
    }
    // Counts revolutions and keeps the fraction, so the angle stays small however long the run
    // lasts. At 15 rpm the period is 4 s; 5 s after the start with a start angle of 90 degrees,
    // 1.25 + 0.25 = 1.5 turns leaves 0.5, a spin of 180 degrees.
    const double n = (t - m_dStartTime) / m_dPeriod + m_dStartAngle / 360.0;
    const double spin = 2 * kPi * (n - std::floor(n));
    osg::Quat q;
    // The spin about the rotor's own y axis is applied first and the tilt about x second. The
    // other order would turn the rotor about a level axis and make the tilt wobble. A positive
    // axis angle raises the front of the rotor.
    q.makeRotate(spin, osg::Vec3d(0, 1, 0), -m_dAxisAngle * kDeg, osg::Vec3d(1, 0, 0), 0.0,
                 osg::Vec3d(0, 0, 1));
    // The rotor's vertices already lie at the hub, so pivot and position must be the same point.
    // With the pivot alone, the hub would be moved to the origin.
    pat->setPivotPoint(m_Pivot);
    pat->setPosition(m_Pivot);
    pat->setAttitude(q);
  }
  traverse(node, nv);
}

// The rotor is modelled at -y, hence the half turn. The angle is applied about -z, clockwise seen
// from above: a yaw of 0 brings the rotor to +y, a yaw of 90 to +x.
NacelleTransformCallback::NacelleTransformCallback(double yawDegrees)
    : m_dYaw((yawDegrees + 180.0) * kDeg) {}

void NacelleTransformCallback::operator()(osg::Node* node, osg::NodeVisitor* nv) {
  if (auto* pat = dynamic_cast<osg::PositionAttitudeTransform*>(node)) {
    pat->setPivotPoint(osg::Vec3d(0, 0, 0));
    pat->setAttitude(osg::Quat(m_dYaw, osg::Vec3d(0, 0, -1)));
  }
  // The rotor hangs below this node, so its own callback runs only if the traversal is passed on
  // here.
  traverse(node, nv);
}

// ---- builders ----

osg::Node* CWTurbOSG::CreateTurbine(const std::string& path, double yaw, double startAngle) {
  // The document lives just for this call. The builders copy what they need into arrays and
  // callbacks, so the returned nodes do not refer to it.
  auto data = std::make_unique<CWTurbData>();
  if (!data->OnOpenDocument(path)) {
    // The reader says nothing when the file cannot be opened at all.
    std::error_code ec;
    // The overload with an error code returns false instead of throwing when the lookup fails, so
    // such a path is reported as 10022 too.
    if (!std::filesystem::exists(path, ec))
      GetErrorList().SetError(10022, path.c_str(), "CWTurbOSG::CreateTurbine()");
    return nullptr;
  }
  CWTurbGeom& geom = data->m_geometry;
  if (!geom.m_blade.empty()) geom.m_blade.front().radius = 0;  // the root starts at the hub centre
  return CreateFromGeometry(geom, data->m_fRPM, yaw, startAngle);
}

// Needs no file. CreateFromGeometry overwrites the cone, axis and downwind members, so a builder
// that has already made another turbine passes that turbine's values on to this one.
osg::Node* CWTurbOSG::CreateDefaultTurbine(double H, double D, double yaw, double rotorSpeed,
                                           double startAngle) {
  CWTurbGeom geom;
  MakeDefaultGeometry(geom, H, D);
  // The turbine without data keeps the builder's cone angle, axis angle and downwind values.
  geom.m_fConeAngle = static_cast<float>(m_dConeAngle);
  // Has to follow MakeDefaultGeometry, which begins by clearing the geometry and does not set
  // these values itself.
  geom.m_fAxisAngle = static_cast<float>(m_dAxisAngle);
  geom.m_nDownwind = m_nDownwind;
  return CreateFromGeometry(geom, rotorSpeed, yaw, startAngle);
}

osg::Node* CWTurbOSG::CreateFromGeometry(const CWTurbGeom& geom, double rotorSpeed, double yaw,
                                         double startAngle) {
  // These members must be set before the parts are built: the tower, blades, hub and disc take the
  // hub height or the overhang from them and not from the geometry.
  m_dHubHeight = geom.m_fHubHeight;
  m_dDiameter = geom.m_fDiameter;
  m_dOverhang = geom.m_fOverhang;
  m_dConeAngle = geom.m_fConeAngle;
  m_dAxisAngle = geom.m_fAxisAngle;
  m_nDownwind = geom.m_nDownwind;
  m_dRotorSpeed = rotorSpeed;
  m_dYaw = yaw;
  m_dStartAngle = startAngle;

  osg::ref_ptr<osg::Geode> blades = geom.m_bBlades ? CreateBlades(geom) : nullptr;
  // The disc joins on behind the hub. CreateHub replaces this distance with that of its last
  // section; if no hub is drawn, the disc starts at the geometry's own front distance. The hub
  // must therefore be built before the disc.
  double last = geom.m_fDiscFront;
  osg::ref_ptr<osg::Geode> hub = geom.m_bHub ? CreateHub(geom, last) : nullptr;
  osg::ref_ptr<osg::Geode> disc = geom.m_bDisc ? CreateDisc(geom, last) : nullptr;
  osg::ref_ptr<osg::PositionAttitudeTransform> rotor;
  if (blades || hub || disc) {
    rotor = NewTransform();
    rotor->setName("Rotor");
    for (osg::Geode* g : {blades.get(), hub.get(), disc.get()})
      if (g) rotor->addChild(g);
    rotor->setUpdateCallback(new RotorTransformCallback(m_dRotorSpeed, m_dStartAngle, m_dHubHeight,
                                                        m_dOverhang, m_dAxisAngle));
  }
  std::vector<osg::ref_ptr<osg::Geode>> bodies;
  // A row with too few points or sections gives null and is skipped, and the other bodies are
  // still drawn.
  for (int r = 0; r < geom.m_nPartRows && r < CWTurbGeom::kMaxPartRows; ++r)
    if (osg::Geode* body = CreateNacelle(geom, r)) bodies.emplace_back(body);
  osg::ref_ptr<osg::PositionAttitudeTransform> nacelle;
  if (rotor || !bodies.empty()) {
    // Yaw turns the rotor and the bodies together about the tower axis. The axis tilt belongs to
    // the rotor's callback alone, so the bodies stay level.
    nacelle = NewTransform();
    nacelle->setName("Nacelle");
    if (rotor) nacelle->addChild(rotor.get());
    for (auto& b : bodies) nacelle->addChild(b.get());
    nacelle->setUpdateCallback(new NacelleTransformCallback(m_dYaw));
  }
  osg::ref_ptr<osg::Geode> tower = geom.m_bTower ? CreateTower(geom) : nullptr;
  // A turbine with nothing to draw gives null, so callers have to check the result.
  if (!tower && !nacelle) return nullptr;
  osg::ref_ptr<osg::PositionAttitudeTransform> root = NewTransform();
  if (nacelle) root->addChild(nacelle.get());
  if (tower) root->addChild(tower.get());
  return root.release();
}

// Draws the tower as rings of P points, joined by P quads per gap between two sections. Fewer than
// two sections or no segments gives null. The base is at the origin and no offset is added.
osg::Geode* CWTurbOSG::CreateTower(const CWTurbGeom& geom) const {
  const auto& s = geom.m_tower;
  const int P = geom.m_nTowerSegments;
  if (s.size() < 2 || P < 1) return nullptr;
  const size_t n = s.size();
  std::vector<double> h(n), r(n);
  for (size_t i = 0; i < n; ++i) {
    h[i] = s[i].height;
    r[i] = s[i].diameter / 2.0;
  }
  Separate(h);
  // A tower ending under the hub is drawn up halfway to it.
  if (h[n - 1] < m_dHubHeight) h[n - 1] = (h[n - 1] + m_dHubHeight) / 2.0;
  // How far the normals tilt above the horizontal at the lower and upper end of each gap. A radius
  // falling from 2.88 to 2.0 over a height of 80 gives atan(0.011), about 0.63 degrees. The
  // heights rise strictly after Separate, and lifting the last one keeps that, so the divisor is
  // positive.
  std::vector<double> lower(n - 1), upper(n - 1);
  for (size_t g = 0; g + 1 < n; ++g) lower[g] = upper[g] = std::atan((r[g] - r[g + 1]) / (h[g + 1] - h[g]));
  const bool flat = geom.m_nTowerPanelsFlat == 1;
  // At an inner section with code 1, the gaps below and above share the mean of their tilts and
  // the shading runs on across the joint. Other codes keep both tilts, which shows as an edge.
  if (!flat)
    for (size_t i = 1; i + 1 < n; ++i)
      if (s[i].code == 1) upper[i - 1] = lower[i] = (upper[i - 1] + lower[i]) / 2.0;
  bool sectionColours = false;
  // One section with a flag is enough to switch the whole tower from the single tower colour to
  // section colours.
  for (const auto& t : s) sectionColours = sectionColours || t.flag != 0;
  PartArrays a;
  if (sectionColours) a.c = new osg::Vec4Array;
  const double step = 2 * kPi / P;
  for (size_t g = 0; g + 1 < n; ++g) {
    for (int k = 0; k < P; ++k) {
      const double a0 = k * step, a1 = (k + 1) * step, mid = a0 + step / 2;
      auto point = [&](size_t i, double ang) {
        return osg::Vec3(static_cast<float>(r[i] * std::cos(ang)), static_cast<float>(r[i] * std::sin(ang)),
                         static_cast<float>(h[i]));
      };
      auto normal = [&](double ang, double t) {
        // Flat panels use the direction of the panel's middle at both sides, giving one normal per
        // panel. Round towers use the direction of the point, which neighbouring quads share.
        const double b = flat ? mid : ang;
        return osg::Vec3(static_cast<float>(std::cos(b) * std::cos(t)), static_cast<float>(std::sin(b) * std::cos(t)),
                         static_cast<float>(std::sin(t)));
      };
      a.Add(point(g, a0), normal(a0, lower[g]));
      a.Add(point(g + 1, a0), normal(a0, upper[g]));
      a.Add(point(g + 1, a1), normal(a1, upper[g]));
      a.Add(point(g, a1), normal(a1, lower[g]));
      if (a.c) AddQuadColours(*a.c, s[g + 1].flag, s[g].colour, s[g + 1].colour);
    }
  }
  return MakeGeode(a, geom.m_towerColour, geom.m_nTowerGloss, geom.m_nTowerSpecular, {});
}

// Returns the outline of one blade section about its pitch axis: x along the chord and y along the
// rotor axis at zero twist. The twist w is in degrees, t is the thickness as a share of the chord
// c, and e is the pitch axis position as a share of the chord from the leading edge.
std::array<osg::Vec2, 17> CWTurbOSG::BladeProfile(double w, double c, double t, double e, int code,
                                                  bool antiClockwise, bool downwind) {
  // Codes outside 2 to 4 mean a round section. CreateBlades repeats this test in its circle
  // lambda, and the two must agree.
  if (code < 2 || code > 4) code = 1;
  double u[17], v[17];
  for (int i = 0; i < 17; ++i) {
    if (code == 1) {
      u[i] = 0.5 + 0.5 * std::cos(i * kPi / 8);
      const double d = u[i] - 0.5;
      // A circle in the tables' scale, with a greatest half thickness of 0.075. For chord 2.5 and
      // thickness 1 it becomes 0.075 * 2.5 / 0.15 = 1.25, half the chord, so the section is truly
      // round.
      v[i] = 0.15 * std::sqrt(std::max(0.0, 0.25 - d * d));
      if (i >= 1 && i <= 7) v[i] = -v[i];
    } else {
      u[i] = kChord[i];
      v[i] = kThickness[code - 2][i];
    }
  }
  if (code == 4) {
    // Moves the thickest point, at 0.25 of the chord, to the pitch axis, but no nearer the leading
    // edge than 0.1. The rest is stretched so that 0 and 1 stay in place: with a pitch axis of
    // 0.4, 0.25 goes to 0.4 and 0.4 goes to 0.52.
    const double ep = std::max(e, 0.1);
    for (double& x : u) x = x <= 0.25 ? 4 * ep * x : x - (0.25 - ep) * (1 - x) / 0.75;
  }
  // Each of the two settings mirrors the chord, so together they cancel.
  double s = 1;
  if (antiClockwise) s = -s;
  if (downwind) s = -s;
  const double k = s * c;
  double sw = std::sin(w * kDeg);
  if (antiClockwise) sw = -sw;
  const double cw = std::cos(w * kDeg);
  std::array<osg::Vec2, 17> out;
  for (int i = 0; i < 17; ++i) {
    // Mirroring the chord would reverse the direction round the section and turn the face normals
    // inwards. Reading the points backwards restores it.
    const int j = k < 0 ? 16 - i : i;
    // Puts the pitch axis at 0: with chord 4 and pitch axis 0.25, the leading edge lies at +1 and
    // the trailing edge at -3.
    const double chord = (e - u[j]) * k, thick = v[j] * c * t / 0.15;
    out[static_cast<size_t>(i)] = osg::Vec2(static_cast<float>(thick * sw + cw * chord),
                                            static_cast<float>(thick * cw - sw * chord));
  }
  return out;
}

// Builds one blade pointing up z, smooths its normals and copies it round the rotor axis. Fewer
// than two sections or no blades gives null.
osg::Geode* CWTurbOSG::CreateBlades(const CWTurbGeom& geom) const {
  const auto& s = geom.m_blade;
  const int blades = geom.m_nBlades;
  if (s.size() < 2 || blades < 1) return nullptr;
  const size_t n = s.size();
  std::vector<double> radius(n);
  for (size_t i = 0; i < n; ++i) radius[i] = s[i].radius;
  Separate(radius);
  std::vector<std::array<osg::Vec3, 17>> ring(n);
  for (size_t i = 0; i < n; ++i) {
    const auto p = BladeProfile(s[i].twist, s[i].chord, s[i].thickness, s[i].pitchAxis, s[i].profile,
                                geom.m_nAntiClockwise != 0, geom.m_nDownwind != 0);
    for (size_t j = 0; j < 17; ++j) ring[i][j] = osg::Vec3(p[j].x(), p[j].y(), static_cast<float>(radius[i]));
  }
  auto circle = [&](size_t i) { return s[i].profile < 2 || s[i].profile > 4; };
  // Face normals per gap and edge, then the corner normals of every quad: [gap][edge][corner]
  // with corners in quad order (lower j, upper j, upper j+1, lower j+1).
  const size_t gaps = n - 1;
  std::vector<std::array<osg::Vec3, 16>> face(gaps);
  for (size_t g = 0; g < gaps; ++g)
    for (size_t j = 0; j < 16; ++j)
      face[g][j] = FaceNormal(ring[g][j], ring[g + 1][j], ring[g + 1][j + 1], ring[g][j + 1]);
  std::vector<std::array<std::array<osg::Vec3, 4>, 16>> corner(gaps);
  for (size_t g = 0; g < gaps; ++g) {
    for (size_t j = 0; j < 16; ++j) {
      // Round the profile: the corners at point j join edge j - 1, those at j + 1 edge j + 1;
      // across the trailing edge only on a round section.
      auto joined = [&](size_t section, bool before) {
        const osg::Vec3& f = face[g][j];
        if (before) {
          // Points 0 and 16 meet at the trailing edge. A round section blends across them, while a
          // profile keeps separate normals so that its trailing edge stays sharp.
          if (j > 0) return Normalised(face[g][j - 1] + f);
          return circle(section) ? Normalised(face[g][15] + f) : f;
        }
        if (j < 15) return Normalised(f + face[g][j + 1]);
        return circle(section) ? Normalised(f + face[g][0]) : f;
      };
      corner[g][j] = {joined(g, true), joined(g + 1, true), joined(g + 1, false), joined(g, false)};
    }
  }
  // Along the span: inner sections take the sum of the gap below and the gap above.
  for (size_t g = 0; g + 1 < gaps; ++g) {
    for (size_t j = 0; j < 16; ++j) {
      osg::Vec3& belowJ = corner[g][j][1];
      osg::Vec3& belowJ1 = corner[g][j][2];
      osg::Vec3& aboveJ = corner[g + 1][j][0];
      osg::Vec3& aboveJ1 = corner[g + 1][j][3];
      // Both means are taken before the references are written, because they point into the corner
      // table. The root and the tip have a gap on one side only and keep their normals.
      const osg::Vec3 atJ = Normalised(belowJ + aboveJ), atJ1 = Normalised(belowJ1 + aboveJ1);
      belowJ = aboveJ = atJ;
      belowJ1 = aboveJ1 = atJ1;
    }
  }
  bool sectionColours = false;
  for (const auto& b : s) sectionColours = sectionColours || static_cast<int>(b.further) != 0;
  PartArrays first;
  if (sectionColours) first.c = new osg::Vec4Array;
  for (size_t g = 0; g < gaps; ++g) {
    for (size_t j = 0; j < 16; ++j) {
      first.Add(ring[g][j], corner[g][j][0]);
      first.Add(ring[g + 1][j], corner[g][j][1]);
      first.Add(ring[g + 1][j + 1], corner[g][j][2]);
      first.Add(ring[g][j + 1], corner[g][j][3]);
      if (first.c) AddQuadColours(*first.c, static_cast<int>(s[g + 1].further), s[g].colour, s[g + 1].colour);
    }
  }
  // The other blades are the first turned about the rotor axis.
  PartArrays all;
  if (first.c) all.c = new osg::Vec4Array;
  for (int b = 0; b < blades; ++b) {
    // Three blades stand at 0, 120 and 240 degrees. The turn is about an axis through the origin,
    // so it must come before MakeGeode moves the vertices to the hub.
    const osg::Quat q(b * 2 * kPi / blades, osg::Vec3d(0, 1, 0));
    for (size_t i = 0; i < first.v->size(); ++i) all.Add(q * (*first.v)[i], q * (*first.n)[i]);
    if (all.c) all.c->insert(all.c->end(), first.c->begin(), first.c->end());
  }
  return MakeGeode(all, geom.m_bladeColour, geom.m_nBladeGloss, geom.m_nBladeSpecular,
                   osg::Vec3(0, static_cast<float>(-m_dOverhang), static_cast<float>(m_dHubHeight)));
}

// Turns the list of distances and radii about the y axis. On success lastDistance receives the
// rear end of the hub, measured from the hub centre; when null is returned it is left unchanged.
osg::Geode* CWTurbOSG::CreateHub(const CWTurbGeom& geom, double& lastDistance) const {
  const auto& s = geom.m_hub;
  const int P = geom.m_nHubSegments;
  // A spherical hub needs three sections for its largest radius; fewer draw no hub.
  if (s.size() < 2 || (geom.m_nHubShape == 2 && s.size() < 3) || P < 1) return nullptr;
  const size_t n = s.size();
  std::vector<double> d(n), r(n);
  for (size_t i = 0; i < n; ++i) {
    d[i] = s[i].x;
    r[i] = s[i].radius;
  }
  Separate(d);
  std::vector<double> slope(n - 1), f(n);
  for (size_t g = 0; g + 1 < n; ++g) {
    const double dr = r[g + 1] - r[g];
    // Angle of the normal from straight ahead (0) to radially outwards (90 degrees). A step of
    // 0.44 along the axis while the radius grows by 1.05 gives about 22.7 degrees. A nearly
    // constant radius is treated as a cylinder, which avoids dividing by zero.
    slope[g] = std::fabs(dr) < 0.001 ? kPi / 2 : std::atan((d[g + 1] - d[g]) / dr);
  }
  // The first section faces straight ahead so that the nose is shaded as a rounded tip; inner
  // sections take the mean of their two gaps.
  f[0] = 0;
  for (size_t i = 1; i + 1 < n; ++i) f[i] = (slope[i - 1] + slope[i]) / 2;
  f[n - 1] = slope[n - 2];
  PartArrays a;
  const double step = 2 * kPi / P;
  for (size_t g = 0; g + 1 < n; ++g) {
    for (int k = 0; k < P; ++k) {
      auto add = [&](size_t i, double ang) {
        a.Add(osg::Vec3(static_cast<float>(r[i] * std::sin(ang)), static_cast<float>(d[i]),
                        static_cast<float>(r[i] * std::cos(ang))),
              osg::Vec3(static_cast<float>(std::sin(ang) * std::sin(f[i])), static_cast<float>(-std::cos(f[i])),
                        static_cast<float>(std::cos(ang) * std::sin(f[i]))));
      };
      add(g, k * step);
      add(g + 1, k * step);
      add(g + 1, (k + 1) * step);
      add(g, (k + 1) * step);
    }
  }
  lastDistance = d[n - 1];
  return MakeGeode(a, geom.m_hubColour, geom.m_nHubGloss, geom.m_nHubSpecular,
                   osg::Vec3(0, static_cast<float>(-m_dOverhang), static_cast<float>(m_dHubHeight)));
}

// Draws a closed cylinder from distance d to d plus the width, both measured from the hub centre.
// A radius or width under 0.001 gives null.
osg::Geode* CWTurbOSG::CreateDisc(const CWTurbGeom& geom, double d) const {
  const double R = geom.m_fDiscRadius, W = geom.m_fDiscWidth;
  const int P = geom.m_nDiscSegments;
  if (R < 0.001 || W < 0.001 || P < 1) return nullptr;
  PartArrays a;
  const double step = 2 * kPi / P;
  auto at = [](double radius, double dist, double ang) {
    return osg::Vec3(static_cast<float>(radius * std::sin(ang)), static_cast<float>(dist),
                     static_cast<float>(radius * std::cos(ang)));
  };
  for (int k = 0; k < P; ++k) {
    const double a0 = k * step, a1 = (k + 1) * step;
    const osg::Vec3 front(0, -1, 0), back(0, 1, 0);
    // Each segment gives three quads: front, rim and back. Front and back have two corners at the
    // centre and so are really triangles, kept as quads to fit the one list.
    a.Add(at(0, d, a0), front);
    a.Add(at(R, d, a0), front);
    a.Add(at(R, d, a1), front);
    a.Add(at(0, d, a1), front);
    const osg::Vec3 n0 = at(1, 0, a0), n1 = at(1, 0, a1);
    a.Add(at(R, d, a0), n0);
    a.Add(at(R, d + W, a0), n0);
    a.Add(at(R, d + W, a1), n1);
    a.Add(at(R, d, a1), n1);
    // The back starts at the rim and not at the centre, so that its corners run the same way round
    // as the others seen from outside.
    a.Add(at(R, d + W, a0), back);
    a.Add(at(0, d + W, a0), back);
    a.Add(at(0, d + W, a1), back);
    a.Add(at(R, d + W, a1), back);
  }
  return MakeGeode(a, geom.m_discColour, geom.m_nDiscGloss, geom.m_nDiscSpecular,
                   osg::Vec3(0, static_cast<float>(-m_dOverhang), static_cast<float>(m_dHubHeight)));
}

// Draws one body from a grid of points, section by section. The points must fill P times S
// entries; otherwise null is returned. Sections are closed rings, but the ends are closed only if
// the data bring the points together there.
osg::Geode* CWTurbOSG::CreateNacelle(const CWTurbGeom& geom, int row) const {
  if (row < 0 || row >= static_cast<int>(geom.m_parts.size())) return nullptr;
  const CWTurbGeom::PartRow& body = geom.m_parts[static_cast<size_t>(row)];
  const int P = body.pointsPerSection, S = body.sectionCount;
  if (P < 1 || S < 2 || body.points.size() < static_cast<size_t>(P) * static_cast<size_t>(S)) return nullptr;
  auto pt = [&](int i, int j) -> const CWTurbGeom::PartPoint& {
    // The column wraps both ways, so with four points -1 means 3 and 4 means 0. The section index
    // does not wrap and must be in range.
    return body.points[static_cast<size_t>(i) * static_cast<size_t>(P) + static_cast<size_t>((j % P + P) % P)];
  };
  auto pos = [&](int i, int j) {
    const auto& p = pt(i, j);
    return osg::Vec3(p.x, p.y, p.z);
  };
  const int quads = S - 1;
  std::vector<osg::Vec3> F(static_cast<size_t>(quads) * static_cast<size_t>(P));
  auto face = [&](int i, int j) -> const osg::Vec3& {
    return F[static_cast<size_t>(i) * static_cast<size_t>(P) + static_cast<size_t>((j % P + P) % P)];
  };
  for (int i = 0; i < quads; ++i)
    for (int j = 0; j < P; ++j)
      F[static_cast<size_t>(i) * static_cast<size_t>(P) + static_cast<size_t>(j)] =
          FaceNormal(pos(i, j), pos(i + 1, j), pos(i + 1, j + 1), pos(i, j + 1));
  auto flat = [&](int i, int j) { return pt(i, j).flatPanel == 1; };
  // The normal at one corner of quad (i, j): the corner's point column jc (j or j + 1) and
  // section sc (i or i + 1).
  auto cornerNormal = [&](int i, int j, int jc, int sc) {
    const osg::Vec3& f = face(i, j);
    const int jn = jc == j ? j - 1 : j + 1;  // the neighbour across the point column
    const int in = sc == i ? i - 1 : i + 1;  // the neighbour across the section
    const osg::Vec3& fp = face(i, jn);
    const bool pFlat = flat(i, jn);
    // The first and last sections have no neighbour beyond them. The quad's own faces then stand
    // in, so the four-face sum becomes twice f + fp and keeps that direction.
    const bool hasS = in >= 0 && in < quads;
    const osg::Vec3& fs = hasS ? face(in, j) : f;
    const bool sFlat = hasS ? flat(in, j) : flat(i, j);
    const osg::Vec3& fd = hasS ? face(in, jn) : fp;
    const bool dFlat = hasS ? flat(in, jn) : pFlat;
    // Smoothing round the section is set by the point column, read at the quad's lower section i;
    // smoothing along the body is set by the first point of section sc.
    const bool smoothCorner = pt(i, jc).smoothCorner != 0;
    const bool smoothBlend = pt(sc, 0).smoothBlend != 0;
    if (!smoothCorner && !smoothBlend) return f;
    if (!smoothCorner) return sFlat ? fs : Normalised(f + fs);
    if (!smoothBlend) return pFlat ? fp : Normalised(f + fp);
    // A flat neighbour keeps its own face normal, so a smooth quad must take that normal over for
    // the shading to meet without an edge. The neighbour round the section comes first, then the
    // one along the body, then the diagonal one.
    if (pFlat) return fp;
    if (sFlat) return fs;
    if (dFlat) return fd;
    return Normalised(f + fp + fs + fd);
  };
  // Section colours when the body's first point asks for them, from each section's first point.
  const bool perSection = pt(0, 0).colourMode != 0;
  PartArrays a;
  if (perSection) a.c = new osg::Vec4Array;
  for (int i = 0; i < quads; ++i) {
    for (int j = 0; j < P; ++j) {
      // A flat quad uses its face normal at its four corners, whatever the smoothing settings say.
      const bool flatQuad = flat(i, j);
      const osg::Vec3& f = face(i, j);
      a.Add(pos(i, j), flatQuad ? f : cornerNormal(i, j, j, i));
      a.Add(pos(i + 1, j), flatQuad ? f : cornerNormal(i, j, j, i + 1));
      a.Add(pos(i + 1, j + 1), flatQuad ? f : cornerNormal(i, j, j + 1, i + 1));
      a.Add(pos(i, j + 1), flatQuad ? f : cornerNormal(i, j, j + 1, i));
      if (a.c) AddQuadColours(*a.c, pt(i + 1, 0).colourMode, pt(i, 0).colour, pt(i + 1, 0).colour);
    }
  }
  // Bodies carry their own offsets and reference height and do not use the builder's hub height or
  // overhang.
  return MakeGeode(a, body.colour, body.gloss, body.specular,
                   osg::Vec3(body.offsetX, body.offsetY, body.referenceHeight));
}

// Fills in a plain three-bladed turbine with sizes as shares of H and D. With H 80 and D 100, the
// tower narrows from 5.76 to 4 in diameter and the overhang is 6.75.
void CWTurbOSG::MakeDefaultGeometry(CWTurbGeom& g, double H, double D) {
  g.Clear();
  g.m_fHubHeight = static_cast<float>(H);
  g.m_fDiameter = static_cast<float>(D);
  g.m_fOverhang = static_cast<float>(0.0675 * D);
  const Colour grey{230, 230, 230};
  g.m_bTower = true;
  g.m_towerColour = grey;
  g.m_nTowerGloss = 2;
  g.m_nTowerSpecular = 20;
  g.m_nTowerSegments = 16;
  g.m_nTowerPanelsFlat = 0;
  // The section count has to be set before the entries are indexed; the blades, hub and body below
  // follow the same order.
  g.SetTowerSectionCount(2);
  g.m_tower[0].height = 0;
  g.m_tower[0].diameter = static_cast<float>(2 * 0.036 * H);
  g.m_tower[1].height = static_cast<float>(H);
  g.m_tower[1].diameter = static_cast<float>(2 * 0.02 * D);
  for (auto& t : g.m_tower) {
    t.code = 1;
    t.flag = 0;
    t.colour = grey;
  }
  g.m_bBlades = true;
  g.m_bladeColour = grey;
  g.m_nBladeGloss = 2;
  g.m_nBladeSpecular = 20;
  g.m_nBlades = 3;
  g.m_nAntiClockwise = 0;
  g.SetBladeSectionCount(4);
  // Columns: radius, twist, chord, thickness, pitch axis and profile code, with radius and chord
  // as shares of D. For D 100 the blade is a round root of 2.5 up to radius 5, ending at radius 50
  // with chord 1.25.
  const double blade[4][6] = {{0, 0, 0.025, 1.0, 0.5, 1},
                              {0.05, 0, 0.025, 1.0, 0.5, 1},
                              {0.1, 0, 0.0375, 0.35, 0.25, 3},
                              {0.5, 0, 0.0125, 0.15, 0.25, 2}};
  for (size_t i = 0; i < 4; ++i) {
    auto& b = g.m_blade[i];
    b.radius = static_cast<float>(blade[i][0] * D);
    b.twist = static_cast<float>(blade[i][1]);
    b.chord = static_cast<float>(blade[i][2] * D);
    b.thickness = static_cast<float>(blade[i][3]);
    b.pitchAxis = static_cast<float>(blade[i][4]);
    b.profile = static_cast<int32_t>(blade[i][5]);
    b.flag = 0;
    b.further = 0;
    b.colour = grey;
  }
  g.m_bHub = true;
  g.m_hubColour = grey;
  g.m_nHubGloss = 2;
  g.m_nHubSpecular = 20;
  g.m_nHubSegments = 16;
  g.m_nHubShape = 0;
  g.SetHubSectionCount(5);
  // Distance along the axis and radius, as shares of D. The first radius of 0 closes the nose.
  const double hub[5][2] = {{-0.045, 0}, {-0.0406, 0.0105}, {-0.028, 0.0195}, {-0.01, 0.0254}, {0.0125, 0.0275}};
  for (size_t i = 0; i < 5; ++i) {
    g.m_hub[i].x = static_cast<float>(hub[i][0] * D);
    g.m_hub[i].radius = static_cast<float>(hub[i][1] * D);
    g.m_hub[i].flag = 0;
    g.m_hub[i].colour = grey;
  }
  g.m_bDisc = false;
  g.m_nPartRows = 1;
  // This reference is still used after AllocPartSections, so that call must fill the row without
  // moving it.
  CWTurbGeom::PartRow& body = g.m_parts[0];
  body.colour = grey;
  body.gloss = 2;
  body.specular = 20;
  body.offsetX = body.offsetY = 0;
  body.referenceHeight = static_cast<float>(H);
  g.AllocPartSections(0, 4, 5);
  // Sections as (y, then (x, z) per point), in units of the diameter.
  const double ys[5] = {-0.0525, -0.0525, -0.025, 0.1, 0.1};
  // The first and last sections shrink to one point at the same y as their neighbours, which
  // closes the box with flat ends.
  const double xz[5][4][2] = {
      {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
      {{0.025, 0.0275}, {0.025, -0.0275}, {-0.025, -0.0275}, {-0.025, 0.0275}},
      {{0.0275, 0.0325}, {0.0275, -0.0375}, {-0.0275, -0.0375}, {-0.0275, 0.0325}},
      {{0.0225, 0.0125}, {0.0225, -0.0375}, {-0.0225, -0.0375}, {-0.0225, 0.0125}},
      {{0, -0.0125}, {0, -0.0125}, {0, -0.0125}, {0, -0.0125}}};
  for (size_t i = 0; i < 5; ++i) {
    for (size_t j = 0; j < 4; ++j) {
      // Same layout as CreateNacelle reads: section times points per section, plus the point.
      auto& p = body.points[i * 4 + j];
      p.x = static_cast<float>(xz[i][j][0] * D);
      p.y = static_cast<float>(ys[i] * D);
      p.z = static_cast<float>(xz[i][j][1] * D);
      p.flatPanel = 0;
      p.smoothCorner = 1;
      p.smoothBlend = 1;
      p.colour = grey;
    }
  }
}
