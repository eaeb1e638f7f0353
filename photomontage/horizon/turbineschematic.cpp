/*
 * Fills the schematic's vertex, panel and part arrays, either from a built-in recipe (Build) or
 * through CWTOutline, and works out in which order and on which side of the tower the nacelle
 * parts are drawn. SelectSchematic picks the model and leaves m_pOutlineGeometry set only for an
 * outline. Vertices follow one sequence (tower, nacelle, hub, blades, tip circle, markers), and
 * index fields record where the groups end. OrderParts and FaceParts read the part keys and
 * centres that the outline builder supplies, so the model has to be built before they run.
 */
#include "photomontage/horizon/turbineschematic.h"

#include "datadocs/turbines/wturbgeom.h"
#include "photomontage/horizon/wtoutline.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSchemDeg = 0.0174532925199433;

// The nacelle's ten panels of the fixed schematic (four corners each).
constexpr float kNacelle[10][4][3] = {
    {{0.055f, -0.105f, 0.055f}, {0.0675f, -0.05f, 0.065f}, {0.0675f, -0.05f, -0.075f}, {0.055f, -0.105f, -0.055f}},
    {{-0.055f, -0.105f, 0.055f}, {-0.0675f, -0.05f, 0.065f}, {0.0675f, -0.05f, 0.065f}, {0.055f, -0.105f, 0.055f}},
    {{-0.055f, -0.105f, -0.055f}, {-0.0675f, -0.05f, -0.075f}, {-0.0675f, -0.05f, 0.065f}, {-0.055f, -0.105f, 0.055f}},
    {{0.055f, -0.105f, -0.055f}, {0.0675f, -0.05f, -0.075f}, {-0.0675f, -0.05f, -0.075f}, {-0.055f, -0.105f, -0.055f}},
    {{0.0675f, -0.05f, 0.065f}, {0.045f, 0.2f, 0.025f}, {0.045f, 0.2f, -0.075f}, {0.0675f, -0.05f, -0.075f}},
    {{-0.0675f, -0.05f, 0.065f}, {-0.045f, 0.2f, 0.025f}, {0.045f, 0.2f, 0.025f}, {0.0675f, -0.05f, 0.065f}},
    {{-0.0675f, -0.05f, -0.075f}, {-0.045f, 0.2f, -0.075f}, {-0.045f, 0.2f, 0.025f}, {-0.0675f, -0.05f, 0.065f}},
    {{0.0675f, -0.05f, -0.075f}, {0.045f, 0.2f, -0.075f}, {-0.045f, 0.2f, -0.075f}, {-0.0675f, -0.05f, -0.075f}},
    {{0.055f, -0.105f, 0.055f}, {0.055f, -0.105f, -0.055f}, {-0.055f, -0.105f, -0.055f}, {-0.055f, -0.105f, 0.055f}},
    {{0.045f, 0.2f, 0.025f}, {-0.045f, 0.2f, 0.025f}, {-0.045f, 0.2f, -0.075f}, {0.045f, 0.2f, -0.075f}},
};

}  // namespace

void CTurbineSchematic::BuildSchematic() { Build(false, 20, 40); }

void CTurbineSchematic::BuildScaledSchematic(double radius, double hubHeight) {
  Build(true, radius, hubHeight);
}

void CTurbineSchematic::SelectSchematic(double radius, double hubHeight, const CWTurbGeom* geometry) {
  // Cleared first, so that IsOutline() is false on every path that ends in a built-in model.
  m_pOutlineGeometry = nullptr;
  if (SchematicType == 0) {
    BuildSchematic();
    return;
  }
  if (SchematicType != 1 && geometry) {
    if (BuildOutlineSchematic(*geometry)) {
      // Only the address is kept, so the geometry has to stay alive as long as this model is in
      // use.
      m_pOutlineGeometry = geometry;
      return;
    }
    // Remembering the fallback sends later calls straight to the scaled model instead of failing
    // again with the same message. A type 2 without a geometry also gets the scaled model but
    // keeps its type.
    SchematicType = 1;
  }
  BuildScaledSchematic(radius, hubHeight);
}

bool CTurbineSchematic::BuildOutlineSchematic(const CWTurbGeom& geometry) {
  // The outline object writes its points and normals straight into this schematic's arrays, while
  // the counts and index limits arrive only with GetOutlineResults. A model that is too large
  // returns 0 before the first point is written, so the previous model is still whole.
  CWTOutline outline(*this);
  outline.m_dYaw = YawAngle;
  outline.m_dRotor = BladeAngle;
  outline.m_dTwist = 10.0;
  outline.m_dTilt = geometry.m_fAxisAngle;
  outline.m_dCone = geometry.m_fConeAngle;
  outline.m_dMarkerOffset = 3.0;
  outline.m_dMarkerFraction = 0.5;
  outline.m_dMarkerPercent1 = PercentStart;
  outline.m_dMarkerPercent2 = PercentEnd;
  outline.m_bSimpleBoxes = SchematicSimp != 0;
  if (outline.BuildOutline(geometry) <= 0) return false;
  outline.GetOutlineResults();
  return true;
}

void CTurbineSchematic::Build(bool scaled, double radius, double hubHeight) {
  const double t = std::tan(10 * kSchemDeg);
  // Divisor that turns nacelle and hub sizes into multiples of the radius. It grows more slowly
  // than the radius: 20 gives 20, but 40 gives 40 / 1.5 = 26.7, so size is 0.75 and the nacelle
  // comes out 1.5 times as large in real units for a rotor twice as large.
  const double a = scaled && radius > 0 ? radius / ((radius / 20 + 1) * 0.5) : 20.0;
  // Thins the tower and the blade chord for tall hubs: 1 at a height of 40, 0.5 at 160. A height
  // of 0 or less keeps 1 and avoids the division.
  const double g = scaled && hubHeight > 0 ? std::sqrt(40 / hubHeight) : 1.0;
  const double q = std::sqrt(g);
  const double size = 20.0 / a;  // 1 for the fixed schematic
  auto set = [&](int32_t i, double x, double y, double z) {
    m_X[i] = static_cast<float>(x);
    m_Y[i] = static_cast<float>(y);
    m_Z[i] = static_cast<float>(z);
  };
  // Vertices that are not set below, among them 1 to 5 and 8 to 12, must not keep values from an
  // earlier and perhaps larger model.
  for (int32_t i = 0; i < kMaxVertices; ++i) m_X[i] = m_Y[i] = m_Z[i] = 0;
  // Tower; vertices 1 to 5 and 8 to 12 are placed with the turbine.
  const double top = TowerTopRad / 100.0 * g, bottom = TowerBottomRad / 100.0 * g;
  const double topZ = scaled ? -1.5 / a : -0.075;
  set(0, top, 0, topZ);
  set(6, bottom, 0, 0);
  set(7, -bottom, 0, 0);
  set(13, -top, 0, topZ);
  set(14, top, 0, topZ);
  m_nLastTower = 14;
  // Nacelle: one part of ten closed panels.
  int32_t v = 15;
  for (const auto& panel : kNacelle) {
    // The fifth vertex repeats the first corner and closes the panel, so panel 1 takes vertices 15
    // to 19 and panel 10 takes 60 to 64.
    for (int c = 0; c < 5; ++c) {
      const float* p = panel[c % 4];
      set(v++, p[0] * size, p[1] * size, p[2] * size);
    }
  }
  m_nParts = 1;
  m_PartFirstVertex[0] = 15;
  m_PartLastVertex[0] = 64;
  m_PartRing[0] = 5;
  m_PartFirstPanel[0] = 1;
  m_PartLastPanel[0] = 10;
  m_PartOrder[0] = 0;
  m_PartFacing[0] = 0;
  m_nFacedParts = 0;
  m_nLastPanelled = 64;
  for (int32_t k = 0; k <= 8; ++k)
    set(v++, std::sin(45 * k * kSchemDeg) * 0.055 * size, -0.11 * size, std::cos(45 * k * kSchemDeg) * 0.055 * size);
  m_nLastHubDisc = 73;
  m_nNoseSplit = 0;
  // The nose is half an ellipse in the plane x = 0. It leaves the hub disc at the top (k = 0),
  // reaches furthest towards negative y at k = 4 and returns to the disc's lower edge at k = 8.
  for (int32_t k = 0; k <= 8; ++k) {
    const double s = std::sin(22.5 * k * kSchemDeg), c = std::cos(22.5 * k * kSchemDeg);
    if (scaled)
      set(v++, 0, (-2.3 * q * s - 2.2) / a, 1.1 * c / a);
    else
      set(v++, 0, (-2.3 * s - 2.2) / 20, 1.1 * c / 20);
  }
  m_nBeforeBlade = m_nHubCapStart = 82;
  // Blades in the rotor plane; the trailing points lie set back downwind.
  const double chord = BladeChord / 100.0 * (scaled ? g : 1.0);
  const double plane = scaled ? -2.7 / a : -0.135;
  const double root = scaled ? 0.77 / a : 0.05;
  // One point of a blade outline: j across the blade, r outwards from the rotor axis, back its
  // shift along y. The ninth point repeats the first to close the outline.
  struct P {
    double j, r, back;
  };
  const P fixedPts[9] = {{0.02, 0.05, 0},       {0.02, 0.085, 0},        {0.025, 0.175, 0},
                         {0.005, 1, 0},         {-0.015, 1, 0.02 * t},   {-(chord - 0.025), 0.175, chord * t},
                         {-0.02, 0.085, 0.04 * t}, {-0.02, 0.05, 0.04 * t}, {0.02, 0.05, 0}};
  const P scaledPts[9] = {{0.02, root, 0},       {0.02, 0.085, 0},         {0.02, 0.175, 0},
                          {0.002, 1, 0},         {-0.012, 1, 0.014 * t},   {-(chord - 0.02), 0.175, chord * t},
                          {-0.02, 0.085, 0.04 * t}, {-0.02, root, 0.04 * t}, {0.02, root, 0}};
  const P* pts = scaled ? scaledPts : fixedPts;
  m_nBlades = NumBlades <= 1 ? 1 : NumBlades == 2 ? 2 : 3;
  m_nPerBlade = 9;
  for (int32_t b = 0; b < m_nBlades; ++b) {
    // Angle 0 points straight up and growing angles turn towards positive x, so with BladeAngle 10
    // three blades stand at 10, 130 and 250 degrees.
    const double th = (BladeAngle + b * 360.0 / m_nBlades) * kSchemDeg;
    for (int k = 0; k < 9; ++k) {
      const P& p = pts[k];
      set(v++, p.r * std::sin(th) + p.j * std::cos(th), plane + p.back, p.r * std::cos(th) - p.j * std::sin(th));
    }
  }
  // With three blades this is 109. The tip circle then takes 110 to 140, its last point on its
  // first, and the four markers 141 to 144, which makes 145 vertices.
  m_nLastBlade = v - 1;
  for (int32_t k = 0; k <= 30; ++k) set(v++, std::sin(12 * k * kSchemDeg), plane, std::cos(12 * k * kSchemDeg));
  set(v++, 0, 0, 0);
  set(v++, 0, 0, 0);
  set(v++, 0, 0, PercentStart / 100.0);
  set(v++, 0, 0, PercentEnd / 100.0);
  m_nVertices = v;
  // Yaw about the vertical axis, everything but the tower.
  if (YawAngle != 0) {
    // This has to come before the panel loop below, which takes its normals from the turned
    // vertices.
    const double sy = std::sin(YawAngle * kSchemDeg), cy = std::cos(YawAngle * kSchemDeg);
    for (int32_t i = m_nLastTower + 1; i < m_nVertices; ++i) {
      const double x = m_X[i], y = m_Y[i];
      m_X[i] = static_cast<float>(y * sy + x * cy);
      m_Y[i] = static_cast<float>(y * cy - x * sy);
    }
  }
  m_nPanels = m_nVisibleCount = 10;
  for (int32_t k = 1; k <= 10; ++k) {
    const int32_t s = 15 + 5 * (k - 1);
    // The cross product of the two diagonals gives a normal that points outwards: panel 1, on the
    // positive x side, gets a positive nx before the yaw. Reversing the corner order in kNacelle
    // would flip it.
    const double ax = m_X[s + 2] - m_X[s], ay = m_Y[s + 2] - m_Y[s], az = m_Z[s + 2] - m_Z[s];
    const double bx = m_X[s + 1] - m_X[s + 3], by = m_Y[s + 1] - m_Y[s + 3], bz = m_Z[s + 1] - m_Z[s + 3];
    double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    const double len2 = nx * nx + ny * ny + nz * nz;
    // The limit applies to the squared length, so it catches lengths below about 1.5e-8 before the
    // division.
    if (len2 < 2.220446049250313e-16) {
      plat::MessageBox(scaled ? "Zero panel in scaled schematic" : "Zero panel in schematic");
      nx = ny = 0, nz = 1;
    } else {
      const double len = std::sqrt(len2);
      nx /= len, ny /= len, nz /= len;
    }
    m_NX[k] = nx, m_NY[k] = ny, m_NZ[k] = nz;
    m_EdgeMask[k] = 15;
  }
}

void CTurbineSchematic::OrderParts(int32_t row, bool hubBelowEye) {
  const int32_t n = std::clamp(m_nParts, 0, kMaxParts);
  const bool turnFront = (row >= 4 && row <= 7) || (row >= 12 && row <= 15);
  const bool turnLeft = row >= 0 && row < 16 && (row % 4) < 2;
  int64_t keys[kMaxParts];
  bool taken[kMaxParts] = {};
  for (int32_t p = 0; p < n; ++p) {
    int64_t l = m_PartKeys[p][0], f = m_PartKeys[p][1], z = m_PartKeys[p][2];
    // Ranks run from 1 to n, so n + 1 - z reverses their order: with three parts, 1 becomes 3 and
    // 2 stays.
    if (hubBelowEye) z = n + 1 - z;
    if (turnFront) f = n + 1 - f;
    if (turnLeft) l = n + 1 - l;
    // Bottom-top outweighs front-back, which outweighs left-right: ranks 2, 1 and 3 give 20103.
    keys[p] = z * 10000 + f * 100 + l;
  }
  // Repeatedly the largest remaining key, the first of equal ones.
  for (int32_t k = 0; k < n; ++k) {
    int32_t best = -1;
    for (int32_t p = 0; p < n; ++p)
      if (!taken[p] && (best < 0 || keys[p] > keys[best])) best = p;
    taken[best] = true;
    m_PartOrder[k] = best;
  }
}

void CTurbineSchematic::FaceParts(double yaw) {
  const int32_t n = std::clamp(m_nParts, 0, kMaxParts);
  auto wrap360 = [](double a) {
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360 : a;
  };
  m_nFacedParts = 0;
  for (int32_t p = 0; p < n; ++p) {
    m_PartFacing[p] = 0;
    if (m_PartKeys[p][2] != 0) continue;
    // Angle 0 is a part towards negative y, the viewer's side, and 90 a part towards positive x,
    // in the same sense in which the yaw turns the model.
    const double a = wrap360(std::atan2(m_PartCentre[p][0], -m_PartCentre[p][1]) / kSchemDeg);
    double d = a - wrap360(yaw);
    // Brings the difference into -180 to 180. A part at 0 with a yaw of -10, wrapped to 350, gives
    // -350 and then 10, so it stands in front. Exactly 90 counts as behind.
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    m_PartFacing[p] = std::fabs(d) < 90 ? 1 : -1;
    ++m_nFacedParts;
  }
}
