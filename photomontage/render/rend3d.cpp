// Rendering the placed model into turbine image files, and the run's summary file.
#include "photomontage/render/rend3d.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "foundation/errors/errorlist.h"
#include "foundation/geometry/periods.h"
#include "foundation/threading/parallelfor.h"
#include "photomontage/lights/aviationlight.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

// Turns the turbine model into one image per position: RendTurbine projects the panels, fixes a
// back-to-front list of steps in a Scene, has bands of rows rendered in parallel and writes five
// byte planes after a small header. View, sun, lights and materials are members that persist
// between calls, so they must be set before RendTurbine. RenderRow plays the steps through
// DrawComponent and DrawLights into 4 by 4 sub-samples a pixel, then averages them. The summary
// stays open across turbines, gaining a line for each one drawn, until CloseSummary commits it.
constexpr float kEps = 1.1920929e-7f;
constexpr double kDegToRad = 0.017453292519943295;
constexpr int32_t kRowsPerBand = 8;

// A C conversion that truncates towards zero, kept within range for any input.
int32_t ToInt(double v) {
  // Written as a negated test so that NaN fails it too and comes out as the lower limit.
  if (!(v > -1e9)) return -1000000000;
  if (v > 1e9) return 1000000000;
  return static_cast<int32_t>(v);
}
uint8_t ToByte(int32_t v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// Brings an angle into the half-open turn (centre - 180, centre + 180], so 350 about a centre of
// 10 becomes -10. The loops settle the two ends whatever NearPeriod picks there.
double WrapNear(double a, double centre) {
  a = qvgeo::NearPeriod(a, centre, 360);
  while (a > centre + 180) a -= 360;
  while (a <= centre - 180) a += 360;
  return a;
}

// Lowest byte first whatever the machine, so 300 goes out as 2C 01 00 00.
void PutInt(std::vector<uint8_t>& out, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// The order tables: seven component type codes per row, back to front.
const int32_t kOrder[16][7] = {
    {5, 1, 4, 8, 3, 7, 6}, {5, 1, 4, 8, 7, 3, 6}, {5, 1, 4, 6, 7, 3, 8}, {5, 1, 4, 6, 3, 7, 8},
    {8, 3, 7, 6, 4, 5, 1}, {8, 7, 3, 6, 4, 5, 1}, {6, 7, 3, 8, 4, 5, 1}, {6, 3, 7, 8, 4, 5, 1},
    {5, 1, 4, 7, 3, 6, 0}, {5, 1, 4, 6, 3, 7, 0}, {5, 1, 4, 6, 3, 7, 0}, {5, 1, 4, 7, 3, 6, 0},
    {7, 3, 6, 4, 5, 1, 0}, {6, 3, 7, 4, 5, 1, 0}, {6, 3, 7, 4, 5, 1, 0}, {7, 3, 6, 4, 5, 1, 0},
};

}  // namespace

// What one turbine's rows share: projected corners, view and half vectors per panel, the
// drawing sequence and the lights in pixels. Read-only while the bands render.
struct CRend3D::Scene {
  struct PanelView {
    double col[4], row[4];
    float v[3], hv[3];
    // Stays false for panels turned away and for component types RendTurbine passes over;
    // DrawComponent then leaves them out.
    bool draw;
  };
  struct LightView {
    int32_t type, pass;  // pass for tower lights: 0 before the tower, 1 after
    double hc, vc, r, rc;
    double w;
    int32_t edgeModel;
    float core;
    int32_t red, green, blue;
  };
  // A drawing step: a component (>= 0) or the lights of a kind (-9, -10 before, -11 after).
  std::vector<int32_t> steps;
  std::vector<PanelView> panels;  // indexed by panel
  std::vector<LightView> lights;
  int32_t ih1 = 0, ih2 = 0, m = 4, width = 0;
  // Share of its own colour an object keeps, 1 meaning no fog; fogAdd is the fog colour times the
  // rest.
  double fog = 1;
  int32_t fogAdd[3] = {0, 0, 0};
  bool sunOn = false;
};

// One band's sub-sample buffers: pixel after pixel, m x m sub-samples each.
struct CRend3D::RowBuffers {
  // in holds coverage, where 0 means empty; mask is how much background shows, 255 for all of it
  // and 0 for none.
  std::vector<uint8_t> in, mask, r, g, b;
  int32_t lo = INT32_MAX, hi = -1;
  explicit RowBuffers(size_t n) : in(n, 0), mask(n, 255), r(n, 0), g(n, 0), b(n, 0) {}
  // Resets just the touched range, which is cheaper than the whole row. A write that did not go
  // through Widen would survive into the next row.
  void Clear() {
    if (hi < lo) return;
    const size_t n = static_cast<size_t>(hi - lo + 1);
    std::memset(&in[lo], 0, n);
    std::memset(&mask[lo], 255, n);
    std::memset(&r[lo], 0, n);
    std::memset(&g[lo], 0, n);
    std::memset(&b[lo], 0, n);
    lo = INT32_MAX;
    hi = -1;
  }
  void Widen(int32_t i) {
    lo = std::min(lo, i);
    hi = std::max(hi, i);
  }
};

CRend3D::CRend3D() : m_pPanels(new Panel[kMaxPanels]) {
  std::memset(m_pPanels.get(), 0, sizeof(Panel) * kMaxPanels);
  ResetModel();
  REND_INIT(1);
}

CRend3D::~CRend3D() { CloseSummary(); }

// Unknown projections fall back to 1. The nacelle count returns to 0, so until it is set again the
// nacelle components are drawn in model order.
void CRend3D::REND_INIT(int32_t projection) {
  m_nProjection = projection == 3 || projection == 4 ? projection : 1;
  m_nBlades = 1;
  m_fAmbient = 0.75f;
  m_fDiffuse = 0.25f;
  m_fAmbientVar = 0.2f;
  m_fSpecular = 1.0f;
  m_nFogMode = 0;
  m_fFogDensity = 0.0001f;
  m_fFogStart = 0;
  m_fFogEnd = 10000;
  m_fogColour[0] = m_fogColour[1] = m_fogColour[2] = 192;
  m_bFogLights = true;
  m_bShift = false;
  m_shift[0] = m_shift[1] = m_shift[2] = 0;
  ResetLights();
  m_dEast = 0;
  m_dNorth = -5000;
  m_dEye = 0;
  m_dDirection = 0;
  m_dCosD = 1;
  m_dSinD = 0;
  // Already of unit length, 0.5 + 0.25 + 0.25 = 1, which the shading relies on.
  m_sun[0] = 0.70710678f;
  m_sun[1] = -0.5f;
  m_sun[2] = 0.5f;
  for (Material& m : m_materials) m = {230, 230, 230, 230, 30, m.specular};
  m_fYaw = m_fAzimuthOffset = m_fPitch = 0;
  m_nNacelles = 0;
  m_nSuper = 1;
}

void CRend3D::REND_VIEW_POINT(double easting, double northing, double eyeHeight,
                              float direction, float pitch, float fieldOfView) {
  m_dEast = easting;
  m_dNorth = northing;
  m_dEye = eyeHeight;
  m_dDirection = direction;
  m_dPitchView = pitch;
  m_dFieldOfView = fieldOfView;
  m_dCosD = std::cos(direction * kDegToRad);
  m_dSinD = std::sin(direction * kDegToRad);
  m_dCosP = std::cos(pitch * kDegToRad);
  m_dSinP = std::sin(pitch * kDegToRad);
  // Scales a tangent so that the edge of the field lands at half the field in degrees: for 60
  // degrees the focal length is 30 / tan 30 = 51.96. The constant above 120 degrees is close to
  // the 34.64 reached there.
  m_dFocal = fieldOfView <= 120 ? fieldOfView * 0.5 / std::tan(fieldOfView * 0.5 * kDegToRad)
                                : 35.0;
}

void CRend3D::REND_PLOT_INIT(int32_t firstColumn, int32_t firstRow, int32_t lastColumn,
                             int32_t lastRow, double hScale, double hOffset, double vScale,
                             double vOffset) {
  m_nIhMin = firstColumn;
  m_nIvMin = firstRow;
  m_nIhMax = lastColumn;
  m_nIvMax = lastRow;
  m_dHScale = hScale;
  m_dHOffset = hOffset;
  m_dVScale = vScale;
  m_dVOffset = vOffset;
}

// Takes a vector of any length towards the sun. A zero vector means a sun 45 degrees up, 135
// degrees clockwise from the view direction, so REND_VIEW_POINT has to come first for that case.
void CRend3D::REND_SOURCE_POINT(float x, float y, float z) {
  const float l = std::sqrt(x * x + y * y + z * z);
  if (l > 0) {
    x /= l;
    y /= l;
    z /= l;
  } else {
    const double a = (m_dDirection + 135) * kDegToRad, c45 = std::cos(45 * kDegToRad);
    x = static_cast<float>(std::sin(a) * c45);
    y = static_cast<float>(std::cos(a) * c45);
    z = static_cast<float>(std::sin(45 * kDegToRad));
  }
  m_sun[0] = x;
  m_sun[1] = y;
  m_sun[2] = z;
  // Sun at or under the horizon: the sky light comes from straight above, and the division by z
  // further down is avoided.
  if (!(z > 0.001f)) {
    m_sky[0] = 0;
    m_sky[1] = 0;
    m_sky[2] = 1;
    m_fElevation = 0;
    return;
  }
  // The sky vector shares the sun's bearing but has the complementary elevation: a sun at 30
  // degrees gives a sky direction at 60. It nears vertical for a low sun and horizontal for a high
  // one, which is where the two special cases join on.
  const float f = x * x + y * y;
  if (f > 0.001f) {
    const float fz = f / z, d = std::sqrt(fz * fz + f);
    m_sky[0] = x / d;
    m_sky[1] = y / d;
    m_sky[2] = fz / d;
    m_fElevation = std::atan(z / std::sqrt(f));
  } else {
    const double a = (m_dDirection + 135) * kDegToRad;
    m_sky[0] = static_cast<float>(std::sin(a));
    m_sky[1] = static_cast<float>(std::cos(a));
    m_sky[2] = 0;
    m_fElevation = 1.5707964f;
  }
}

void CRend3D::REND_LIGHT_INTENSITY(float ambientVariation, float ambient, float diffuse,
                                   float specular) {
  m_fAmbientVar = ambientVariation;
  m_fAmbient = ambient;
  m_fDiffuse = diffuse;
  m_fSpecular = specular;
}

void CRend3D::REND_COLOUR_SHIFT(int32_t brightness, int32_t red, int32_t green, int32_t blue) {
  m_bShift = brightness != 0 || red != 0 || green != 0 || blue != 0;
  const int32_t c[3] = {red, green, blue};
  // Percentages become steps of 255 by integer division, one term at a time: red 10 with
  // brightness -5 gives 25 - 12 = 13.
  for (int i = 0; i < 3; ++i) m_shift[i] = c[i] * 255 / 100 + brightness * 255 / 100;
}

void CRend3D::REND_FOG(int32_t mode, float density, float start, float end, bool fogLights,
                       int32_t red, int32_t green, int32_t blue) {
  m_nFogMode = mode;
  m_fFogDensity = density;
  m_fFogStart = start;
  m_fFogEnd = end;
  m_bFogLights = fogLights;
  m_fogColour[0] = red;
  m_fogColour[1] = green;
  m_fogColour[2] = blue;
}

void CRend3D::ResetLights() {
  for (Light& l : m_lights) {
    l = Light{};
    l.type = 0;
    l.on = 0;
    l.height = 3.0f;
    l.size = 18.0f;
    l.sizeDistance = 13.0f;
    l.model = 0;
    l.edgeModel = 0;
    l.minimum = 2;
    l.red = 255;
  }
}

// Slots count from 1 while location counts from 0; arguments outside their range leave the slot as
// it was. The hub height must be known by now, because it goes into the extents.
void CRend3D::SetLight(int32_t slot, int32_t type, int32_t state, int32_t location,
                       const CAviationLight& light) {
  if (slot < 1 || slot > kMaxLights || (type != 9 && type != 10)) return;
  if (location < 0 || location >= CAviationLight::kMaxPositions) return;
  Light& l = m_lights[slot - 1];
  l.type = type;
  l.on = state != 0;
  l.height = static_cast<float>(light.m_dHeight[location]);
  l.x = l.xTurned = static_cast<float>(light.m_dX[location]);
  l.y = l.yTurned = static_cast<float>(light.m_dY[location]);
  l.heightFlag = light.m_nHeightRef[location];
  l.model = light.m_nModel;
  l.edgeModel = light.m_nEdgeModel;
  l.size = static_cast<float>(light.m_dSize);
  l.sizeDistance = static_cast<float>(light.m_dSizeAtKm);
  l.growth = static_cast<float>(light.m_nSizeGrad);
  l.core = static_cast<float>(light.m_nSizeCore);
  l.minimum = static_cast<float>(light.m_nMinPixel);
  l.linear = light.GetLinearCoefficient();
  l.quadratic = light.GetQuadraticCoefficient();
  l.constant = light.m_dAttConstant;
  l.red = static_cast<int32_t>((light.m_nColour >> 24) & 255);
  l.green = static_cast<int32_t>((light.m_nColour >> 16) & 255);
  l.blue = static_cast<int32_t>((light.m_nColour >> 8) & 255);
  // A zero heightFlag measures from the hub, otherwise from the turbine's base. The extents only
  // grow here, so that RendTurbine's window takes in a light set above the blade tips.
  const float h = l.height + (l.heightFlag ? 0 : m_fHubHeight);
  m_fZMax = std::max(m_fZMax, h);
  m_fZMin = std::min(m_fZMin, h);
  m_fTipMin = std::min(m_fTipMin, h);
}

// Turns a world position into a bearing and a vertical angle, both in units of 1/500 degree.
void CRend3D::Project(double e, double n, double h, double* hu, double* vu) const {
  double de = e - m_dEast, dn = n - m_dNorth, dz = h - m_dEye;
  const double c = m_dCosD, s = m_dSinD;
  // Tilts the offset about the eye by the pitch: split it into forward and sideways, rotate
  // forward against height, then turn back to east and north so that the code below serves both
  // plane projections.
  if (m_nProjection == 4) {
    const double fwd = c * dn + s * de, side = c * de - s * dn;
    const double fwd2 = m_dSinP * dz + m_dCosP * fwd;
    const double dz2 = m_dCosP * dz - m_dSinP * fwd;
    de = c * side + s * fwd2;
    dn = c * fwd2 - s * side;
    dz = dz2;
  }
  const double hor2 = de * de + dn * dn;
  // A point straight above or below the eye has no bearing, and the division by the horizontal
  // distance would fail; a fixed position is given instead.
  if (hor2 <= 1e-8) {
    *hu = 180.0 * 500;
    *vu = -640.0 * 500;
    return;
  }
  double hh, vv;
  const double fwd = c * dn + s * de, side = c * de - s * dn;
  // The plane projection is used only in front of the eye and within about 63 degrees of the axis,
  // where sideways is under twice forward. Further out the tangent would run away, so the point
  // falls back to the bearing formula.
  if ((m_nProjection == 3 || m_nProjection == 4) && fwd > 1e-8 && 2 * fwd > std::fabs(side)) {
    hh = m_dFocal * side / fwd + m_dDirection;
    vv = m_dFocal * dz / fwd;
  } else {
    hh = std::atan2(de, dn) / kDegToRad;
    // The vertical is a tangent scaled by degrees per radian, not an angle: 100 m up at 1000 m
    // gives 5.73, or 2865 units.
    vv = dz * 57.2957795130823 / std::sqrt(hor2);
  }
  hh = WrapNear(hh, m_dDirection);
  *hu = hh * 500;
  *vu = vv * 500;
}

// Builds an index into kOrder from blade count, blade position and where the rotor faces. With
// three blades, offset 30, yaw 200, azimuth 0 and no downwind rotor, a is -160: 0, plus 4 for
// behind, plus 2 for negative, gives row 6.
int32_t CRend3D::OrderRow(double azimuth) const {
  const double yaw = WrapNear(m_fYaw, m_dDirection);
  double a = qvgeo::NearPeriod(yaw - azimuth, 0, 360);
  while (a >= 180) a -= 360;
  while (a < -180) a += 360;
  int32_t row;
  if (m_nBlades == 2) row = m_fAzimuthOffset > 180 ? 9 : 8;
  else row = m_fAzimuthOffset > 60 ? 1 : 0;
  const bool behind = m_nDownwind == 1 ? std::fabs(a) <= 90 : std::fabs(a) > 90;
  if (behind) row += 4;
  if (a < 0) row += 2;
  return row;
}

int32_t CRend3D::OrderRowFor(double easting, double northing) const {
  const double az = WrapNear(std::atan2(easting - m_dEast, northing - m_dNorth) / kDegToRad,
                             m_dDirection);
  return OrderRow(az);
}

bool CRend3D::StartSummary(const std::string& projectFolder, const std::string& summaryPath) {
  // Folders made on Windows may differ in case: the existing ones are used.
  const std::string full =
      plat::ResolvePath(plat::JoinPath(projectFolder, plat::NormalisePath(summaryPath)));
  plat::CreateFolders(plat::FolderPart(full));
  // Staged beside the last run's summary, which stays until this one is complete.
  m_pSummary = std::make_unique<plat::AtomicWriter>();
  if (!m_pSummary->Begin(full)) {
    // Dropping the writer lets the next turbine try again, since RendTurbine starts a summary
    // whenever there is none.
    m_pSummary.reset();
    return false;
  }
  FILE* f = m_pSummary->Stream();
  std::fprintf(f, "%s\r\n   IHMAX   IVMAX   NCOMP\r\n%8d%8d%8d\r\n", summaryPath.c_str(), m_nIhMax,
               m_nIvMax, m_nComponents);
  std::fprintf(f, "     RED   GREEN    BLUE  COLDEF REFLECT    COMP\r\n");
  for (int32_t c = 0; c < m_nComponents; ++c) {
    const Material& mt = m_materials[c];
    std::fprintf(f, "%8d%8d%8d%8d%8d%8d\r\n", mt.red, mt.green, mt.blue, mt.grey, mt.gloss,
                 c + 1);
  }
  std::fprintf(f, " AMBIENT     SUN\r\n%8.4f%8.4f\r\n RGB TABLE\r\n", m_fAmbient, m_fDiffuse);
  for (int i = 0; i < 32; ++i) {
    for (int j = 0; j < 8; ++j) std::fprintf(f, "%8d", 0);
    std::fprintf(f, "\r\n");
  }
  std::fprintf(f, "    FILENAME        HMIN    VMIN   HSIZE   VSIZE    DIST    VMID\r\n");
  return true;
}

// Does nothing and succeeds when no summary is open. Afterwards a further turbine would begin a
// new one at its summary path.
bool CRend3D::CloseSummary() {
  if (!m_pSummary) return true;
  const bool ok = m_pSummary->Commit();
  const std::string target = m_pSummary->Target();
  m_pSummary.reset();
  if (!ok) {
    m_nLastError = 15017;
    GetErrorList().SetError(15017, target.c_str(), "CRend3D::RendTurbine()");
  }
  return ok;
}

// Returns 0 when an image was written, 1 when the turbine is hidden or outside the picture, and
// otherwise Fail's result for an error code.
int32_t CRend3D::RendTurbine(const std::string& projectFolder, int32_t identifier,
                             const std::string& summaryPath, double easting, double northing,
                             double baseHeight, double hidingHeight) {
  static const char* kWhere = "CRend3D::RendTurbine()";
  if (!m_bModelReady) return Fail(m_nLastError ? m_nLastError : 15523, m_strGeomFile, kWhere);
  m_nLastError = 0;
  const double top = baseHeight + m_fZMax;
  if (hidingHeight > top) return 1;
  const double de = easting - m_dEast, dn = northing - m_dNorth;
  const double distance = std::sqrt(de * de + dn * dn);
  const double azimuth = WrapNear(std::atan2(de, dn) / kDegToRad, m_dDirection);
  const double hubAboveEye = m_fHubHeight + baseHeight - m_dEye;

  Scene sc;
  double f = 1;
  // Modes 1 and 2 fall off exponentially, mode 3 linearly. With density 0.0001 at 5000 m, mode 1
  // keeps exp(-0.5) = 0.61; between 0 and 10000, mode 3 keeps 0.5. Other modes leave 1.
  switch (m_nFogMode) {
    case 1: f = std::exp(-m_fFogDensity * distance); break;
    case 2: f = std::exp(-std::pow(m_fFogDensity * distance, 2)); break;
    case 3:
      f = m_fFogEnd != m_fFogStart ? (m_fFogEnd - distance) / (m_fFogEnd - m_fFogStart) : 1;
      break;
    default: break;
  }
  sc.fog = std::clamp(f, 0.0, 1.0);
  if (!(sc.fog == sc.fog)) sc.fog = 1;
  for (int i = 0; i < 3; ++i) sc.fogAdd[i] = ToInt(m_fogColour[i] * (1 - sc.fog));

  auto rowAt = [&](double h) {
    double hu, vu;
    Project(easting, northing, h, &hu, &vu);
    return RowOf(vu);
  };
  const double vHide = rowAt(hidingHeight);
  const double vBase = rowAt(baseHeight + m_fZMin);
  const double vTop = rowAt(top);
  double hu, vu;
  Project(easting, northing, baseHeight + m_fTipMin, &hu, &vu);
  const double hAxis = ColumnOf(hu), vLow = RowOf(vu);
  const double span = m_fZMax - m_fZMin;
  if (!(span > 0)) return 1;
  // Half the window's width in pixels, taken from the vertical scale: 300 rows for 150 m of height
  // and a radius of 50 m give 2 x 50 x 1.1 = 110.
  const double B = (vTop - vBase) * m_fRadius * 1.1 / span;
  int32_t ih1 = ToInt(hAxis + 0.5 - B - 1), ih2 = ToInt(hAxis + 0.5 + B + 1);
  // The window starts at the higher of base and hiding line, so rows below the hiding height never
  // reach the file.
  int32_t iv1 = ToInt(std::max(vBase, vHide) + 0.5), iv2 = ToInt(vTop + 0.5 + 1);
  int32_t vmid = ToInt(std::max(vLow, vHide) + 0.5);
  if (!(iv1 < iv2 && iv1 < m_nIvMax && m_nIvMin < iv2 && ih1 < m_nIhMax && m_nIhMin < ih2))
    return 1;
  iv1 = std::min(m_nIvMax, std::max(m_nIvMin, iv1));
  iv2 = std::min(m_nIvMax, iv2);
  vmid = std::min(m_nIvMax, std::max(m_nIvMin, vmid));
  ih1 = std::min(m_nIhMax, std::max(m_nIhMin, ih1));
  ih2 = std::min(m_nIhMax, ih2);
  const int32_t m = 4;
  m_nSuper = m;

  if (!m_pSummary && !StartSummary(projectFolder, summaryPath))
    return Fail(15017, summaryPath, kWhere);
  char name[64];
  std::snprintf(name, sizeof name, "T%03d%04d.T01", identifier / 10000, identifier % 10000);
  const std::string stored = std::string(".\\Photomontage\\Turbines\\") + name;
  const int32_t hsize = ih2 - ih1 + 1, vsize = iv2 - iv1 + 1;
  // Rows count upward during rendering and downward in the files: with m_nIvMax 2000, a top row of
  // 1500 is written as 500.
  std::fprintf(m_pSummary->Stream(), "    %s%8d%8d%8d%8d%8d%8d\r\n", stored.c_str(), ih1,
               m_nIvMax - iv2, hsize, vsize, ToInt(distance + 0.5), m_nIvMax - vmid);

  // What every row shares.
  sc.ih1 = ih1;
  sc.ih2 = ih2;
  sc.m = m;
  sc.width = hsize;
  sc.sunOn = m_fSpecular > 0.01f;
  sc.panels.resize(static_cast<size_t>(m_nPanels));
  const double eye[3] = {m_dEast, m_dNorth, m_dEye};
  for (int32_t c = 0; c < m_nComponents; ++c) {
    const int32_t type = m_components[c].type;
    if (type < kTower || type > kBlade1 + 2) continue;
    for (int32_t p = m_components[c].first; p <= m_components[c].last; ++p) {
      const Panel& pn = m_pPanels[p];
      Scene::PanelView& pv = sc.panels[p];
      pv.draw = false;
      double centre[3] = {0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        double h, v;
        Project(pn.x[k] + easting, pn.y[k] + northing, pn.z[k] + baseHeight, &h, &v);
        pv.col[k] = ColumnOf(h);
        pv.row[k] = RowOf(v);
        centre[0] += pn.x[k] + easting;
        centre[1] += pn.y[k] + northing;
        centre[2] += pn.z[k] + baseHeight;
      }
      double dv[3];
      for (int i = 0; i < 3; ++i) dv[i] = eye[i] - centre[i] / 4;
      const double lv = std::sqrt(dv[0] * dv[0] + dv[1] * dv[1] + dv[2] * dv[2]);
      if (!(lv >= kEps) || !std::isfinite(lv)) continue;
      float v[3];
      for (int i = 0; i < 3; ++i) v[i] = static_cast<float>(dv[i] / lv);
      float hv[3] = {m_sun[0] + v[0], m_sun[1] + v[1], m_sun[2] + v[2]};
      const float lh = std::sqrt(hv[0] * hv[0] + hv[1] * hv[1] + hv[2] * hv[2]);
      if (!(lh >= kEps)) continue;
      for (float& x : hv) x /= lh;
      if (!(pn.pnx * v[0] + pn.pny * v[1] + pn.pnz * v[2] > 0)) continue;
      std::memcpy(pv.v, v, sizeof v);
      std::memcpy(pv.hv, hv, sizeof hv);
      pv.draw = true;
    }
  }

  // The drawing sequence: order row, nacelle parts back to front, lights.
  const int32_t orderRow = OrderRow(azimuth);
  const double a = [&] {
    double x = qvgeo::NearPeriod(WrapNear(m_fYaw, m_dDirection) - azimuth, 0, 360);
    while (x >= 180) x -= 360;
    while (x < -180) x += 360;
    return x;
  }();
  int32_t order[7];
  std::memcpy(order, kOrder[orderRow], sizeof order);
  const bool hubBelow = hubAboveEye < 0;
  // With the eye above the hub the nacelle covers the tower top, so the tower goes first. The
  // entry after the nacelle is overwritten, which works only while the tables keep the tower right
  // behind it.
  if (hubBelow) {
    for (int i = 0; i < 6; ++i)
      if (order[i] == kNacelle) {
        order[i] = kTower;
        order[i + 1] = kNacelle;
        break;
      }
  }
  std::vector<int32_t> parts;  // nacelle copies, part by part
  for (int32_t c = 0; c < m_nComponents; ++c)
    if (m_components[c].type == kNacelle) parts.push_back(c);
  const int32_t nParts = std::min<int32_t>(static_cast<int32_t>(parts.size()), m_nNacelles);
  std::vector<int32_t> sorted;
  std::vector<int32_t> facing(static_cast<size_t>(std::max(nParts, 0)), 0);
  bool hasFacing = false;
  if (nParts > 1) {
    std::vector<std::pair<int64_t, int32_t>> keyed;
    // These are the rows to which OrderRow added 4; flipX picks those without its 2, that is with
    // a not negative. Reversing a rank maps 1 to nParts and back.
    const bool rear = (orderRow >= 4 && orderRow <= 7) || orderRow >= 12;
    const bool flipX = orderRow == 0 || orderRow == 1 || orderRow == 4 || orderRow == 5 ||
                       orderRow == 8 || orderRow == 9 || orderRow == 12 || orderRow == 13;
    const double aa = a < 0 ? a + 360 : a;
    for (int32_t p = 0; p < nParts; ++p) {
      int64_t X = m_nacRank[p][0], Y = m_nacRank[p][1], Z = m_nacRank[p][2];
      if (hubBelow) Z = nParts - Z + 1;
      if (rear) Y = nParts - Y + 1;
      if (flipX) X = nParts - X + 1;
      // Z decides first, then Y, then X: ranks 2, 1 and 3 make 20103. The fields stay apart while
      // ranks are under 100.
      keyed.push_back({Z * 10000 + Y * 100 + X, p});
      // Height rank 0 marks a part placed against the tower: 1 if its bearing lies within 90
      // degrees of the relative yaw, -1 if not.
      if (m_nacRank[p][2] == 0) {
        double ang = std::atan2(m_nacMean[p][0], -m_nacMean[p][1]) / kDegToRad;
        if (ang < 0) ang += 360;
        double diff = std::fabs(ang - aa);
        if (diff > 180) diff = 360 - diff;
        facing[p] = diff <= 90 ? 1 : -1;
        hasFacing = true;
      }
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& l, const auto& r) { return l.first > r.first; });
    for (const auto& k : keyed) sorted.push_back(k.second);
  }
  bool partsDrawn = false;
  for (int32_t entry : order) {
    if (entry == 0) continue;
    if (entry == kNacelle) sc.steps.push_back(-9);
    if (entry == kTower) sc.steps.push_back(-10);
    for (int32_t c = 0; c < m_nComponents; ++c) {
      if (m_components[c].type != entry) continue;
      if (entry == kTower) {
        // Parts facing away go under the tower, those facing the viewer over it. With the hub
        // above the eye, the nacelle step draws these too, and the repeat here puts them on top.
        if (hasFacing && hubBelow)
          for (int32_t p : sorted)
            if (facing[p] == -1) sc.steps.push_back(parts[p]);
        sc.steps.push_back(c);
        for (int32_t p : sorted)
          if (facing[p] == 1) sc.steps.push_back(parts[p]);
      } else if (entry == kNacelle && nParts > 1) {
        // The first nacelle component brings in the whole sorted list, so the others must not add
        // it again.
        if (partsDrawn) continue;
        partsDrawn = true;
        for (int32_t p : sorted)
          if (!(hubBelow && facing[p] != 0)) sc.steps.push_back(parts[p]);
      } else {
        sc.steps.push_back(c);
      }
    }
    if (entry == kTower) sc.steps.push_back(-11);
  }

  // Lights in pixels.
  const double pixelAngle =
      (m_nProjection == 1 ? m_dFieldOfView * kDegToRad
                          : 2 * std::tan(m_dFieldOfView * 0.5 * kDegToRad)) /
      std::max(m_nIhMax, 1);
  const double tx = distance > 0 ? de / distance : 0, ty = distance > 0 ? dn / distance : 1;
  for (const Light& l : m_lights) {
    if ((l.type != 9 && l.type != 10) || !l.on) continue;
    Scene::LightView lv{};
    lv.type = l.type;
    const double rel = l.height + (l.heightFlag ? 0 : m_fHubHeight);
    const double hl = rel + baseHeight;
    const double dz = m_dEye - hl, dd2 = de * de + dn * dn;
    const double u = std::max(std::sqrt(dz * dz + dd2), 1e-3);
    lv.w = 1 / std::max(u * l.linear + l.constant + (dz * dz + dd2) * l.quadratic, 0.01);
    const double km = u / 1000;
    if (l.type == 10) {
      const double ox = l.xTurned, oy = l.yTurned;
      // Positive means the light sits beyond the tower axis. It is then dropped if its sideways
      // offset is within the tower's radius at that height, else drawn before the tower; near-side
      // lights come after it.
      if (ox * tx + oy * ty > 0.01) {
        if (std::fabs(ox * ty - oy * tx) < TowerRadiusAt(static_cast<float>(rel)) - 0.1) continue;
        lv.pass = 0;
      } else {
        lv.pass = 1;
      }
    }
    double h, v;
    Project(easting + l.xTurned, northing + l.yTurned, hl, &h, &v);
    lv.hc = ColumnOf(h);
    lv.vc = RowOf(v);
    const double sd = l.sizeDistance > 0 ? l.sizeDistance : 1e-6;
    // Size factor. Model 2 grows as a quarter sine up to the reference distance; otherwise the
    // change is linear. Both formulas give 1 at that distance, so there is no jump. Growth 50 at 3
    // km past it gives 1.15.
    const double e =
        l.model == 2 && km < sd ? std::sin(km * M_PI / 2 / sd) : (km - sd) * l.growth / 1000 + 1;
    const double H = l.size * e * 0.5;
    // Metres to pixels: at 60 degrees over 3000 columns a pixel spans 0.00035 in projection 1, so
    // a 9 m half size at 5000 m is about 5.2 pixels. Model 1 multiplies by distance, which cancels
    // the division.
    double r = (l.model == 1 ? H * km / sd : H) / (pixelAngle * u);
    const double rc = l.core * r / 100;
    // The minimum is a diameter, hence the halving. The core was worked out before, so it does not
    // grow with a light raised to the minimum.
    if (l.minimum > 2 * r) r = l.minimum / 2;
    r = std::max(r, 1.0);
    const double limit = 4.0 * (std::max(m_nIhMax, m_nIvMax) + 10);
    lv.r = std::min(r, limit);
    lv.rc = std::min(rc, limit);
    lv.edgeModel = l.edgeModel;
    lv.core = l.core;
    lv.red = l.red;
    lv.green = l.green;
    lv.blue = l.blue;
    sc.lights.push_back(lv);
  }

  // Rows in bands; each band starts with cleared buffers, so the bytes do not depend on
  // how the rows are shared out.
  const size_t rowBytes = static_cast<size_t>(hsize) * 5;
  std::vector<uint8_t> image;
  const size_t bufferBytes = static_cast<size_t>(hsize) * (m * m + 1) * 5;
  try {
    image.resize(rowBytes * static_cast<size_t>(vsize));
  } catch (const std::bad_alloc&) {
    char text[64];
    std::snprintf(text, sizeof text, "Allocating %zu bytes", rowBytes * vsize + bufferBytes);
    return Fail(15015, text, kWhere);
  }
  const int32_t bands = (vsize + kRowsPerBand - 1) / kRowsPerBand;
  // An exception must not leave a worker, so the bands only raise a flag and the error is reported
  // here once they are done.
  std::atomic<bool> outOfMemory{false};
  qvma::ParallelFor(
      static_cast<size_t>(bands),
      [&](size_t band) {
        try {
          RowBuffers buf(static_cast<size_t>(hsize) * m * m);
          const int32_t k0 = static_cast<int32_t>(band) * kRowsPerBand;
          const int32_t k1 = std::min(vsize, k0 + kRowsPerBand);
          // k 0 is the top row iv2, so the file runs downward while G counts upward. Bands write
          // separate stretches of image and need no lock.
          for (int32_t k = k0; k < k1; ++k) RenderRow(sc, iv2 - k, buf, &image[rowBytes * k]);
        } catch (const std::bad_alloc&) {
          outOfMemory = true;
        }
      },
      m_nThreads);
  if (outOfMemory) {
    char text[64];
    std::snprintf(text, sizeof text, "Allocating %zu bytes", bufferBytes);
    return Fail(15015, text, kWhere);
  }

  std::vector<uint8_t> head;
  // Header of 32-bit integers: 24 bytes plus 16 per component, 136 for seven components.
  PutInt(head, m_nIvMax - vmid);
  PutInt(head, ih1);
  PutInt(head, m_nIvMax - iv2);
  PutInt(head, hsize);
  PutInt(head, vsize);
  PutInt(head, m_nComponents);
  for (int32_t c = 0; c < m_nComponents; ++c) {
    PutInt(head, m_materials[c].red);
    PutInt(head, m_materials[c].green);
    PutInt(head, m_materials[c].blue);
    PutInt(head, m_materials[c].grey);
  }
  const std::string folder =
      plat::ResolvePath(plat::JoinPath(projectFolder, "Photomontage/Turbines"));
  plat::CreateFolders(folder);
  const std::string path = plat::ResolvePath(plat::JoinPath(folder, name));
  // Staged and renamed into place once complete, as every product of a run is.
  plat::AtomicWriter file;
  if (!file.Begin(path)) return Fail(15017, path, kWhere);
  // Commit is reached only when both writes were complete, so a short write cannot replace a
  // finished file.
  if (std::fwrite(head.data(), 1, head.size(), file.Stream()) != head.size() ||
      std::fwrite(image.data(), 1, image.size(), file.Stream()) != image.size() || !file.Commit())
    return Fail(15017, path, kWhere);
  return 0;
}

// Coverage and colours are averaged over 16 sub-samples, empty ones included, so colour comes out
// already weighted by coverage.
void CRend3D::RenderRow(const Scene& sc, int32_t G, RowBuffers& buf, uint8_t* out) const {
  buf.Clear();
  for (int32_t step : sc.steps) {
    if (step >= 0) DrawComponent(sc, step, G, buf);
    else DrawLights(sc, step, G, buf);
  }
  const int32_t W = sc.width, mm = sc.m * sc.m;
  uint8_t* oi = out;
  uint8_t* om = out + W;
  uint8_t* orr = out + 2 * W;
  uint8_t* og = out + 3 * W;
  uint8_t* ob = out + 4 * W;
  std::memset(oi, 0, W);
  std::memset(om, 255, W);
  std::memset(orr, 0, 3 * static_cast<size_t>(W));
  if (buf.hi < buf.lo) return;
  for (int32_t px = buf.lo / mm; px <= buf.hi / mm && px < W; ++px) {
    int32_t s[5] = {0, 0, 0, 0, 0};
    for (int32_t j = px * mm; j < (px + 1) * mm; ++j) {
      s[0] += buf.in[j];
      s[1] += buf.mask[j];
      s[2] += buf.r[j];
      s[3] += buf.g[j];
      s[4] += buf.b[j];
    }
    // Rounded average: five of 16 sub-samples at 200 sum to 1000, and (1000 + 8) / 16 is 63. With
    // mask 0 on those five, the mask comes to 2813 / 16 = 175.
    oi[px] = ToByte((s[0] + mm / 2) / mm);
    om[px] = ToByte((s[1] + mm / 2) / mm);
    orr[px] = ToByte((s[2] + mm / 2) / mm);
    og[px] = ToByte((s[3] + mm / 2) / mm);
    ob[px] = ToByte((s[4] + mm / 2) / mm);
  }
}

// Later panels simply overwrite earlier ones, with no depth test, so the order of steps and panels
// alone decides what hides what.
void CRend3D::DrawComponent(const Scene& sc, int32_t comp, int32_t G, RowBuffers& buf) const {
  const Component& cp = m_components[comp];
  const Material& mt = m_materials[cp.material];
  const float grey = mt.grey / 255.0f;
  const float specFrac = std::max(mt.specular / 100.0f, 0.0f);
  const float gloss = static_cast<float>(std::clamp(mt.gloss, 1, 128));
  const int32_t m = sc.m, W = sc.width, mm = m * m, U = W * m;
  float L = m_fDiffuse + 0.5f * m_fAmbientVar;
  if (sc.sunOn) L -= 0.074f * std::sin(2 * m_fElevation);

  for (int32_t p = cp.first; p <= cp.last; ++p) {
    const Scene::PanelView& pv = sc.panels[p];
    if (!pv.draw) continue;
    const Panel& pn = m_pPanels[p];
    double hs[4], vs[4];
    double vmin = 1e300, vmax = -1e300;
    for (int k = 0; k < 4; ++k) {
      // Sub-sample coordinates, counted from 1: a corner 2.5 pixels right of ih1 lies at 3.5 x 4 =
      // 14. Sub-rows 1 to 4 belong to row G.
      hs[k] = (pv.col[k] + 1 - sc.ih1) * m;
      vs[k] = (pv.row[k] + 1 - G) * m;
      vmin = std::min(vmin, vs[k]);
      vmax = std::max(vmax, vs[k]);
    }
    if (ToInt(vmin + 0.5) > m || ToInt(vmax + 0.5) <= 0) continue;
    const bool blend = pn.colourMode == 2;
    float cc[4][3];
    for (int k = 0; k < 4; ++k) {
      cc[k][0] = static_cast<float>((pn.colour[k] >> 16) & 255);
      cc[k][1] = static_cast<float>((pn.colour[k] >> 8) & 255);
      cc[k][2] = static_cast<float>(pn.colour[k] & 255);
    }
    // For each sub-row the outermost edge crossings are kept with their normal and colour, and the
    // stretch between them is filled, which suits convex panels.
    for (int32_t i = 1; i <= m; ++i) {
      bool any = false;
      int32_t left = 0, right = 0;
      float nl[3] = {}, nr[3] = {}, cl[3] = {}, cr[3] = {};
      auto candidate = [&](int32_t col, int k0, int k1, float t) {
        float n[3] = {pn.nx[k0] + (pn.nx[k1] - pn.nx[k0]) * t,
                      pn.ny[k0] + (pn.ny[k1] - pn.ny[k0]) * t,
                      pn.nz[k0] + (pn.nz[k1] - pn.nz[k0]) * t};
        float c[3];
        for (int q = 0; q < 3; ++q) c[q] = cc[k0][q] + (cc[k1][q] - cc[k0][q]) * t;
        if (!any || col < left) {
          left = col;
          std::memcpy(nl, n, sizeof n);
          std::memcpy(cl, c, sizeof c);
        }
        if (!any || col > right) {
          right = col;
          std::memcpy(nr, n, sizeof n);
          std::memcpy(cr, c, sizeof c);
        }
        any = true;
      };
      for (int k = 0; k < 4; ++k) {
        const int k1 = (k + 1) & 3;
        const double dv = vs[k1] - vs[k];
        // A level edge would divide by zero; it counts only when it lies on the sub-row, and then
        // with both ends.
        if (std::fabs(dv) < kEps) {
          if (std::fabs(i - vs[k]) < kEps) {
            candidate(ToInt(hs[k] + 0.5), k, k1, 0);
            candidate(ToInt(hs[k1] + 0.5), k, k1, 1);
          }
        } else if ((i - vs[k]) * (i - vs[k1]) <= 0) {
          const double t = (i - vs[k]) / dv;
          candidate(ToInt(hs[k] + (hs[k1] - hs[k]) * t + 0.5), k, k1, static_cast<float>(t));
        }
      }
      if (!any || right <= 0) continue;
      auto norm = [](float* n) {
        const float l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (l > 0)
          for (int q = 0; q < 3; ++q) n[q] /= l;
      };
      norm(nl);
      norm(nr);
      if (blend)
        for (int q = 0; q < 3; ++q) {
          cl[q] = std::trunc(cl[q]);
          cr[q] = std::trunc(cr[q]);
        }
      const int32_t u0 = std::max(left, 1), u1 = std::min(right, U);
      const float len = right == left ? 1.0f : static_cast<float>(right - left);
      for (int32_t u = u0; u <= u1; ++u) {
        const float t = right == left ? 0.0f : (u - left) / len;
        float n[3] = {nl[0] + (nr[0] - nl[0]) * t, nl[1] + (nr[1] - nl[1]) * t,
                      nl[2] + (nr[2] - nl[2]) * t};
        norm(n);
        const float* v = pv.v;
        const float nv = n[0] * v[0] + n[1] * v[1] + n[2] * v[2];
        if (!(nv > kEps)) continue;  // turned away: the sub-sample stays empty
        float cosNL, cosK;
        if (sc.sunOn) {
          cosNL = m_sun[0] * n[0] + m_sun[1] * n[1] + m_sun[2] * n[2];
          cosK = m_sky[0] * n[0] + m_sky[1] * n[1] + m_sky[2] * n[2];
        } else {
          // Straight above or below the eye the view has no horizontal direction.
          const float hl = std::sqrt(v[0] * v[0] + v[1] * v[1]);
          cosNL = hl < 1e-6f ? 0.0f : (n[0] * v[0] + n[1] * v[1]) / hl;
          cosK = n[2];
        }
        const float D = L * (cosK + cosNL);
        float I = grey * (m_fAmbient + D);
        float S = 0;
        const float hn = pv.hv[0] * n[0] + pv.hv[1] * n[1] + pv.hv[2] * n[2];
        if (sc.sunOn && specFrac > 0.01f && hn > 0) {
          S = std::pow(hn, gloss) * specFrac * m_fSpecular;
          I += (1 - grey) * S;
        }
        I = std::min(I, 1.0f);
        int32_t ib = std::clamp(ToInt(I * 255 + 0.5), 0, 255);
        // A covered sub-sample stays opaque however dark it is shaded.
        if (ib == 0) ib = 1;
        // Sub-samples of one pixel lie together: u 6 in sub-row 3 gives 1 x 16 + 2 x 4 + 1 = 25.
        const int32_t idx = ((u - 1) / m) * mm + (i - 1) * m + (u - 1) % m;
        float c[3];
        if (blend) {
          for (int q = 0; q < 3; ++q) c[q] = std::trunc(cl[q] + (cr[q] - cl[q]) * t);
        } else {
          for (int q = 0; q < 3; ++q) c[q] = cc[0][q];
        }
        uint8_t out[3];
        for (int q = 0; q < 3; ++q) {
          // The highlight S fades the panel's colour towards white. The shift comes before the
          // fog, so the fog colour itself stays unshifted.
          int32_t ch = ToInt(c[q] * (m_fAmbient + D) * (1 - S) + 0.5 + 255 * S);
          if (m_bShift) ch += m_shift[q];
          ch = std::clamp(ch, 0, 255);
          if (m_nFogMode != 0 && sc.fog <= 0.99)
            ch = std::clamp(ToInt(ch * sc.fog + sc.fogAdd[q] + 0.5), 0, 255);
          out[q] = static_cast<uint8_t>(ch);
        }
        buf.in[idx] = static_cast<uint8_t>(ib);
        buf.mask[idx] = 0;
        buf.r[idx] = out[0];
        buf.g[idx] = out[1];
        buf.b[idx] = out[2];
        buf.Widen(idx);
      }
    }
  }
}

// Blends lights of one kind over what is already drawn; panels of later steps then cover them.
void CRend3D::DrawLights(const Scene& sc, int32_t kind, int32_t G, RowBuffers& buf) const {
  const int32_t m = sc.m, mm = m * m, U = sc.width * m;
  const bool fogged = m_bFogLights && m_nFogMode != 0 && sc.fog <= 0.99;
  for (const Scene::LightView& l : sc.lights) {
    if (kind == -9 ? l.type != 9 : l.type != 10) continue;
    if (kind == -10 && l.pass != 0) continue;
    if (kind == -11 && l.pass != 1) continue;
    const double N = (l.hc + 1 - sc.ih1) * m, O = (l.vc + 1 - G) * m;
    const double R = m * l.r, Rc = m * std::max(l.rc, 1.0);
    if (ToInt((l.vc - l.r + 1 - G) * m + 0.5) > m ||
        ToInt((l.vc + l.r + 1 - G) * m + 0.5 + m - 1) < 1)
      continue;
    const int32_t j0 = std::max(ToInt((l.hc - l.r + 1 - sc.ih1) * m + 0.5), 1);
    const int32_t j1 = std::min(ToInt((l.hc + l.r + 1 - sc.ih1) * m + 0.5 + m - 1), U);
    // With fog the weight may exceed 1, so that a strong light survives the dimming: at weight 2
    // and fog 0.5 a red of 255 is 510, then 255 again.
    const double w = fogged ? l.w : std::min(l.w, 1.0);
    for (int32_t i = 1; i <= m; ++i) {
      for (int32_t j = j0; j <= j1; ++j) {
        const double q = (i - O) * (i - O) + (j - N) * (j - N);
        double T;
        if (q >= R * R) T = 1;
        else if (q <= Rc * Rc || l.core > 99) T = 0;
        else {
          // d runs from 0 at the core to 1 at the rim; R exceeds Rc here, as q lies between their
          // squares. At d 0.5, T is 0.25 for edge model 1 and 0.5 for the others.
          const double d = (std::sqrt(q) - Rc) / (R - Rc);
          if (l.edgeModel == 1) T = d * d;
          else if (l.edgeModel == 2) T = d <= 0.5 ? 2 * d * d : 1 - 2 * (1 - d) * (1 - d);
          else T = d;
        }
        if (T > 0.996) continue;
        const double e = (1 - T) * w;
        const double g = e < 1 ? 1 - e : 0;
        const int32_t src[3] = {l.red, l.green, l.blue};
        // Capped at 254 so that a touched sub-sample does not count as plain background.
        const int32_t alpha = std::min(ToInt(g * 255 + 0.5), 254);
        const int32_t ib = std::clamp(ToInt(e * 255 + 0.5), 0, 255);
        const int32_t idx = ((j - 1) / m) * mm + (i - 1) * m + (j - 1) % m;
        uint8_t* chans[3] = {&buf.r[idx], &buf.g[idx], &buf.b[idx]};
        const bool over = alpha > 1 && buf.in[idx] != 0;
        for (int c = 0; c < 3; ++c) {
          int32_t ch = ToInt(src[c] * e + 0.5);
          if (m_bShift) ch += m_shift[c];
          if (fogged) ch = ToInt(ch * sc.fog) + ToInt(sc.fogAdd[c] * (255 - alpha) / 255.0);
          if (over) ch += ToInt(*chans[c] * g + 0.5);
          *chans[c] = ToByte(ch);
        }
        if (over) {
          buf.in[idx] = ToByte(std::max<int32_t>(buf.in[idx], ib));
          buf.mask[idx] = ToByte(buf.mask[idx] * ib / 255);
        } else {
          buf.in[idx] = ToByte(ib);
          buf.mask[idx] = ToByte(alpha > 1 ? alpha : 0);
          // A sub-sample with coverage is in the range already, so the branch above needs no
          // Widen.
          buf.Widen(idx);
        }
      }
    }
  }
}
