/*
 * Projects a terrain grid into viewing angles and draws it from one viewpoint with the ground
 * behind nearer ground hidden. Heights are loaded as thousandths of a metre, TransformTerrain
 * turns the nodes into horizontal and vertical units of 1/500 degree, and SetAngleWindow sets the
 * limits in those units. The wireframe walks rings outwards and tests each edge against a floating
 * horizon, which grows by the parts found visible; the filled drawing paints from far to near
 * instead. The order is load, transform, set the window, draw. A change of viewpoint or of the
 * picture's geometry needs a new transform.
 */
#include "photomontage/horizon/horizonmodel.h"

#include "datadocs/viewpoint.h"
#include "foundation/geometry/periods.h"
#include "foundation/threading/parallelfor.h"
#include "photomontage/horizon/horizonsink.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr double kDegToRad = 0.0174532925199433;
constexpr double kTinyDistance = 1.1920928955078125e-7;  // 2^-23
constexpr int32_t kShareViolation = 11;
constexpr int32_t kGrowBy = 5000;
constexpr int32_t kSubdivisions = 50;
// Bounds the crossings followed along one edge, so that the loop in DrawHorizonSegments ends
// whatever the horizon looks like.
constexpr int32_t kMaxCrossings = 1000;

int32_t ClampToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// A stored value in thousandths of a metre. The value scale counts stored units per metre
// (a negative scale metres per stored unit); 0 counts as 1. Rounded, in 64-bit integers.
int32_t Thousandths(int64_t raw, int32_t scale) {
  // A raw 1234 at scale 10 gives 123400, that is 123.4 m; a raw 50 at scale -2 gives 100000, that
  // is 100 m. Halves round away from zero, because the negative branch rounds the magnitude.
  if (scale == 0) scale = 1;
  if (scale < 0) return ClampToInt32(raw * 1000 * -int64_t{scale});
  const int64_t num = raw * 1000, s = scale;
  return ClampToInt32(num >= 0 ? (num + s / 2) / s : -((-num + s / 2) / s));
}

int32_t ThousandthsOfReal(double raw, int32_t scale) {
  const double s = scale == 0 ? 1.0 : scale > 0 ? scale : 1.0 / -static_cast<double>(scale);
  const double v = std::round(raw * 1000.0 / s);
  // Both tests are negated so that NaN takes the first return instead of reaching the cast, whose
  // result would be undefined.
  if (!(v < 2147483647.0)) return std::numeric_limits<int32_t>::max();
  if (!(v > -2147483648.0)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

int32_t SignOf(int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

}  // namespace

void CHorizonSink::Polyline(const int32_t* x, const int32_t* y, int32_t n) {
  if (n < 1) return;
  MoveToAngle(x[0], y[0]);
  for (int32_t i = 1; i < n; ++i) LineToAngle(x[i], y[i]);
}

// No font is consulted: the estimate is 100 units, a fifth of a degree, for each byte of the text.
int32_t CHorizonSink::TextWidth(const std::string& text) {
  return static_cast<int32_t>(text.size()) * 100;
}

int32_t CHorizonSink::TextHeight(const std::string&) { return 200; }

// The pen stays set afterwards, so drawing that follows in another style has to set its own.
void CHorizonSink::SmoothPolyline(const int32_t* x, const int32_t* y, int32_t n, uint32_t colour, int32_t width) {
  SetPen(penMarker, colour, width);
  Polyline(x, y, n);
}

void CHorizonSink::SmoothText(int32_t x, int32_t y, const std::string& text, uint32_t colour, const uint32_t* back) {
  SetTextBackground(back ? *back : 0, back != nullptr);
  SetTextColour(colour);
  Text(x, y, text);
}

// The horizon and the visible chain number their points from 1 and leave element 0 idle, hence one
// element more than the capacity. The searches and copies below count on this numbering.
CHorizonModel::CHorizonModel() : m_Visibility(this) {
  m_HorX.assign(m_nHorizonCap + 1, 0);
  m_HorY.assign(m_nHorizonCap + 1, 0);
  m_VisX.assign(m_nVisibleCap + 1, 0);
  m_VisY.assign(m_nVisibleCap + 1, 0);
}

CHorizonModel::~CHorizonModel() = default;

void CHorizonModel::SetViewpoint(const CViewPoint& v) {
  ViewEasting = v.ViewEasting;
  ViewNorthing = v.ViewNorthing;
  UseTarget = v.UseTarget;
  TargetEasting = v.TargetEasting;
  TargetNorthing = v.TargetNorthing;
  ViewIncAngle = v.ViewIncAngle;
  ViewDirection = v.ViewDirection;
  ViewPitch = v.ViewPitch;
  ViewBank = v.ViewBank;
  TurbineHubHeight = v.TurbineHuhHeight;
  TurbineDiameter = v.TurbineDiameter;
  UseSpecGeom = v.UseSpecGeom;
  ViewEyeHeight = v.ViewEyeHeight;
  // Saved picture values belong to the former viewpoint. With the flag left set, WidenWindow would
  // write them over the ones just copied.
  m_bWindowNarrowed = 0;
}

void CHorizonModel::NarrowWindow(float direction, float pitch, float factor) {
  // The picture's values are saved at the first narrowing only, so repeated calls do not compound:
  // with 40 degrees and a factor of 0.5, a second call gives 20 again, not 10.
  if (!m_bWindowNarrowed) {
    m_fPictureIncAngle = ViewIncAngle, m_fPictureDirection = ViewDirection, m_fPicturePitch = ViewPitch;
    m_bWindowNarrowed = 1;
  }
  ViewDirection = direction;
  ViewPitch = pitch;
  ViewIncAngle = m_fPictureIncAngle * factor;
}

void CHorizonModel::WidenWindow() {
  // Without a narrowing there are no saved values to put back.
  if (!m_bWindowNarrowed) return;
  ViewIncAngle = m_fPictureIncAngle, ViewDirection = m_fPictureDirection, ViewPitch = m_fPicturePitch;
  m_bWindowNarrowed = 0;
}

void CHorizonModel::ReleaseViewData() {
  m_Heights.clear();
  m_NodeX.clear();
  m_NodeY.clear();
  m_ColEasting.clear();
  m_RowNorthing.clear();
  m_Visibility.ReleaseVisibility();
  m_bLoaded = 0;
}

bool CHorizonModel::OpenTerrainGrid() {
  m_bLoaded = 0;
  if (!m_pGrid || m_strGridPath.empty()) return false;
  // A grid that is already open is closed and opened again, so reading starts from a fresh open in
  // the mode given here.
  if (m_pGrid->IsGridOpen()) m_pGrid->CloseGrid();
  if (m_pGrid->OpenGrid(m_strGridPath, {}, CDAFile::modeRead | CDAFile::shareExclusive)) {
    m_bLoaded = 1;
    return true;
  }
  if (m_pGrid->GetDAError() == kShareViolation)
    plat::MessageBox("Grid data file is locked by another user :\n\n" + m_strGridPath);
  else
    plat::MessageBox("Error opening grid data file :\n\n" + m_strGridPath);
  return false;
}

bool CHorizonModel::LoadTerrain() {
  if (!OpenTerrainGrid()) {
    ReleaseViewData();
    return false;
  }
  ReadTerrainGrid();
  m_pGrid->CloseGrid();
  // Reading first drops the flag and sets it again only for a grid of at least two columns and two
  // rows, so the flag tells whether loading got that far.
  return m_bLoaded != 0;
}

void CHorizonModel::ReadTerrainGrid() {
  const double twoR = RadiusKM * 2000.0;
  m_Visibility.ReleaseVisibility();
  if (!m_pGrid || !m_pGrid->IsGridOpen()) return;
  ReleaseViewData();
  CGridData& g = *m_pGrid;
  const int32_t nx = g.GetNx(), ny = g.GetNy();
  // Interpolation needs a whole cell. A smaller grid leaves the model released and not loaded.
  if (nx < 2 || ny < 2) return;
  m_nValueType = g.GetDataType();
  m_nColumns = nx;
  m_nRows = ny;
  m_dDx = g.GetDx();
  m_dDy = g.GetDy();
  m_nWest = static_cast<int32_t>(g.GetWest() + 0.5);
  m_nEast = static_cast<int32_t>(g.GetEast() + 0.5);
  m_nSouth = static_cast<int32_t>(g.GetSouth() + 0.5);
  m_nNorth = static_cast<int32_t>(g.GetNorth() + 0.5);
  std::vector<int32_t> xs(nx), ys(ny);
  // If either list of coordinates cannot be read, both are computed from the origin and the
  // spacing, so the two never come from different sources.
  if (!g.ReadXCoordinates(xs.data()) || !g.ReadYCoordinates(ys.data())) {
    for (int32_t i = 0; i < nx; ++i) xs[i] = static_cast<int32_t>(std::lround(g.GetX0() + i * m_dDx));
    for (int32_t i = 0; i < ny; ++i) ys[i] = static_cast<int32_t>(std::lround(g.GetY0() + i * m_dDy));
  }
  m_ColEasting.assign(xs.begin(), xs.end());
  m_RowNorthing.assign(ys.begin(), ys.end());
  m_dLowest = 1e20;
  m_dHighest = -1e20;

  double d = 0, k = 0;
  const double cx = (m_ColEasting.front() + m_ColEasting.back()) * 0.5;
  const double cy = (m_RowNorthing.front() + m_RowNorthing.back()) * 0.5;
  if (UseCurvature) {
    const double w = std::max(m_ColEasting.back() - m_ColEasting.front(),
                              m_RowNorthing.back() - m_RowNorthing.front());
    // The offset lifts the terrain so that the curvature drop does not push it down below zero.
    // Squared distances within the grid are at most 2 * w * w, hence the formula: with w = 20000
    // and a radius of 6371 km it is about 62.8 m, which the next step raises to 5000 unless
    // m_bPre4021 is set. The eye height carries the same offset, so it cancels when heights are
    // compared.
    d = 2 * w * w / twoR;
    k = UseRefraction ? 1 - 2 * RefractCoeff : 1;
    if (!m_bPre4021 && d < 5000) d = 5000;
  }
  m_dHeightOffset = d;
  m_dCurvatureFactor = UseCurvature ? k / twoR : 0;
  // Set before the rows are in. The height lookups therefore also test whether m_Heights is empty.
  m_bLoaded = 1;

  if (m_Progress) m_Progress("Loading:", 0);
  // Rows come off the file in order; their conversion shares out over the cores.
  const int32_t valueSize = std::max(g.GetValueSize(), 1);
  std::vector<std::vector<uint8_t>> raw(ny);
  for (int32_t r = 0; r < ny; ++r) {
    if (m_Progress) m_Progress("Loading:", static_cast<int>(int64_t{r} * 100 / ny));
    // Eight bytes per value hold the widest type, so one buffer size serves all of them.
    raw[r].assign(static_cast<size_t>(nx) * 8, 0);
    // A row that does not come in full is taken as zeros and marks the grid with an error, but
    // loading goes on and the model still counts as loaded.
    if (g.ReadRow(r + 1, raw[r].data()) != nx) {
      std::fill(raw[r].begin(), raw[r].end(), 0);
      g.SetGridError(15116);
    }
  }
  (void)valueSize;
  const int32_t scale = g.Header().valueScale;
  const int type = m_nValueType;
  // Sized before the parallel part, so that each task writes only its own row. The lowest and
  // highest values are kept per row for the same reason and combined afterwards on one thread.
  m_Heights.assign(ny, {});
  std::vector<double> lo(ny, 1e20), hi(ny, -1e20);
  const bool bake = UseCurvature && m_bPre4021;
  const double factor = m_dCurvatureFactor;
  qvma::ParallelFor(
      static_cast<size_t>(ny),
      [&](size_t r) {
        std::vector<int32_t>& row = m_Heights[r];
        row.assign(static_cast<size_t>(nx) + 1, 0);
        const uint8_t* b = raw[r].data();
        for (int32_t i = 0; i < nx; ++i) {
          int32_t v;
          // Type 3 is a 32-bit integer, 4 a float and 5 a double; anything else is read as a
          // 16-bit integer. The memcpy calls avoid unaligned reads from the byte buffer.
          if (type == 3) {
            int32_t s;
            std::memcpy(&s, b + 4 * i, 4);
            v = Thousandths(s, scale);
          } else if (type == 4) {
            float f;
            std::memcpy(&f, b + 4 * i, 4);
            v = ThousandthsOfReal(f, scale);
          } else if (type == 5) {
            double f;
            std::memcpy(&f, b + 8 * i, 8);
            v = ThousandthsOfReal(f, scale);
          } else {
            int16_t s;
            std::memcpy(&s, b + 2 * i, 2);
            v = Thousandths(s, scale);
          }
          // With m_bPre4021 the curvature is measured from the grid's centre and stored in the
          // heights themselves. The lookups then leave it out, so a change of this flag or of the
          // curvature settings needs a new load.
          if (bake) {
            const double de = m_ColEasting[i] - cx, dn = m_RowNorthing[r] - cy;
            v = ClampToInt32(int64_t{v} +
                             static_cast<int64_t>((d - (de * de + dn * dn) * factor) * 1000 + 0.5));
          }
          row[i] = v;
          lo[r] = std::min(lo[r], static_cast<double>(v));
          hi[r] = std::max(hi[r], static_cast<double>(v));
        }
      },
      m_nThreads);
  for (int32_t r = 0; r < ny; ++r) {
    m_dLowest = std::min(m_dLowest, lo[r]);
    m_dHighest = std::max(m_dHighest, hi[r]);
  }
  m_dLowest /= 1000;
  m_dHighest /= 1000;
  if (m_Progress) m_Progress("Loading:", -1);
}

// x and y are metres from the south-west corner, and a point outside the region gives 0. The
// height is interpolated along two neighbouring rows and then between them.
double CHorizonModel::GetRegionHeightAt(double x, double y) const {
  if (!m_bLoaded || m_Heights.empty()) return 0;
  const double right = m_nEast - m_nWest, top = m_nNorth - m_nSouth;
  if (!(x >= 0 && x <= right && y >= 0 && y <= top)) return 0;
  const double gx = x / (right / (m_nColumns - 1)), gy = y / (top / (m_nRows - 1));
  // A point on the east or north border belongs to the last cell: with 100 columns, gx = 99 gives
  // c = 98 and fx = 1, so c + 1 stays within the row.
  const int32_t c = std::min(static_cast<int32_t>(gx), m_nColumns - 2);
  const int32_t r = std::min(static_cast<int32_t>(gy), m_nRows - 2);
  const double fx = gx - c;
  const double u = m_Heights[r][c + 1] * fx + m_Heights[r][c] * (1 - fx);
  const double v = m_Heights[r + 1][c + 1] * fx + m_Heights[r + 1][c] * (1 - fx);
  return (u + (gy - r) * (v - u)) / 1000;
}

double CHorizonModel::GetTerrainHeightAtPoint(int32_t e, int32_t n) const {
  // The older method's heights carry the curvature already: the map region here is the
  // grid's own bounds in metres.
  if (m_bPre4021) return GetRegionHeightAt(static_cast<double>(e) - m_nWest, static_cast<double>(n) - m_nSouth);
  // This method and GetTerrainHeightAt call each other, but on opposite values of m_bPre4021, so
  // the chain ends after one step. Both tests have to stay.
  return GetTerrainHeightAt(e, n);
}

double CHorizonModel::GetTerrainHeightAt(double e, double n, int32_t* col, int32_t* row) const {
  // The cell is reported only for a point inside the grid with m_bPre4021 clear; otherwise the
  // outputs stay 0, which is also a valid cell. GetTerrainCell tells the two apart by its result.
  if (col) *col = 0;
  if (row) *row = 0;
  if (m_bPre4021)
    return GetTerrainHeightAtPoint(static_cast<int32_t>(e + 0.5), static_cast<int32_t>(n + 0.5));
  if (!m_bLoaded || m_Heights.empty()) return 0;
  double h = 0;
  if (e >= m_nWest && e <= m_nEast && n >= m_nSouth && n <= m_nNorth) {
    const double gx = (e - m_nWest) / m_dDx, gy = (n - m_nSouth) / m_dDy;
    const int32_t c = std::min(static_cast<int32_t>(gx), m_nColumns - 2);
    const int32_t r = std::min(static_cast<int32_t>(gy), m_nRows - 2);
    if (col) *col = c;
    if (row) *row = r;
    const double fx = gx - c;
    const double u = m_Heights[r][c + 1] * fx + m_Heights[r][c] * (1 - fx);
    const double v = m_Heights[r + 1][c + 1] * fx + m_Heights[r + 1][c] * (1 - fx);
    h = (u + (gy - r) * (v - u)) / 1000;
  }
  // Applied outside the grid as well: ground there counts as height 0 but still falls away with
  // distance from the viewpoint.
  const double de = e - ViewEasting, dn = n - ViewNorthing;
  return m_dHeightOffset - (de * de + dn * dn) * m_dCurvatureFactor + h;
}

bool CHorizonModel::GetTerrainCell(double e, double n, int32_t& col, int32_t& row) const {
  col = row = 0;
  if (!m_bLoaded || m_nColumns < 2 || m_nRows < 2) return false;
  if (!(e >= m_nWest && e <= m_nEast && n >= m_nSouth && n <= m_nNorth)) return false;
  col = std::min(static_cast<int32_t>((e - m_nWest) / m_dDx), m_nColumns - 2);
  row = std::min(static_cast<int32_t>((n - m_nSouth) / m_dDy), m_nRows - 2);
  return true;
}

// Unlike GetTerrainCell, this gives a point off the grid the border cell next to it. The clamping
// is done on doubles, before a far coordinate could overflow the cast.
void CHorizonModel::GetNearestCell(double e, double n, int32_t& col, int32_t& row) const {
  col = row = 0;
  if (!m_bLoaded || m_nColumns < 2 || m_nRows < 2 || m_dDx <= 0 || m_dDy <= 0) return;
  const double gx = std::floor((e - m_nWest) / m_dDx), gy = std::floor((n - m_nSouth) / m_dDy);
  col = static_cast<int32_t>(std::clamp(gx, 0.0, static_cast<double>(m_nColumns - 2)));
  row = static_cast<int32_t>(std::clamp(gy, 0.0, static_cast<double>(m_nRows - 2)));
}

// The drop depends on the current viewpoint, so values derived from this are stale once the
// viewpoint moves. The caller has to keep col and row within the grid.
double CHorizonModel::NodeHeight(int32_t col, int32_t row) const {
  const double h = m_Heights[row][col] / 1000.0;
  if (m_bPre4021) return h;
  const double de = m_ColEasting[col] - ViewEasting, dn = m_RowNorthing[row] - ViewNorthing;
  return m_dHeightOffset - (de * de + dn * dn) * m_dCurvatureFactor + h;
}

// Returns the bearing in 0 to 180000, a full turn, and the elevation through vertical. In the
// plain projection a point 1000 m due east and 100 m above the eye gives 45000 and about 2865.
int32_t CHorizonModel::ProjectPoint(double northing, double height, double easting,
                                    int32_t& vertical) const {
  double dn = northing - ViewNorthing, de = easting - ViewEasting, dz = height - m_dEyeHeight;
  const double c = m_dCosDir, s = m_dSinDir;
  if (m_bTiltedProjection) {
    // Turns the point into forward and sideways distances, tilts forward and height by the pitch,
    // and turns back. ClipAtLimit repeats these formulas and has to change together with them.
    const double f = s * de + c * dn, g = m_dSinPitch * dz + m_dCosPitch * f, h = c * de - s * dn;
    dn = c * g - s * h;
    de = s * g + c * h;
    dz = m_dCosPitch * dz - m_dSinPitch * f;
  }
  const double b = dn * dn + de * de;
  // A point at the viewpoint itself has no bearing. The marker makes the drawing code skip edges
  // that end there.
  if (!(b > kTinyDistance)) {
    vertical = kNoDirection;
    return 0;
  }
  int32_t x;
  const double forward = s * de + c * dn, lateral = c * de - s * dn;
  // The flat picture holds only in front of the viewer, up to about 63 degrees to either side,
  // where the sideways distance is twice the forward one. Other points fall back to the angular
  // formula.
  if (m_bPlaneProjection && forward > kTinyDistance && 2 * forward > std::fabs(lateral)) {
    x = static_cast<int32_t>((m_dPlaneFactor * lateral / forward + PictureDirection()) * 500 + 0.5);
    vertical = static_cast<int32_t>(dz * 500 * m_dPlaneFactor / forward + 0.5);
  } else {
    x = static_cast<int32_t>(std::atan2(de, dn) * kUnitsPerRadian + 0.5);
    vertical = static_cast<int32_t>(dz * kUnitsPerRadian / std::sqrt(b) + 0.5);
  }
  if (x > 180000) x -= 180000;
  if (x < 0) x += 180000;
  return x;
}

double CHorizonModel::VerticalWindowOffset(double pitchDegrees) const {
  // The tilted projection has the pitch in the points already, so shifting the window too would
  // apply it twice.
  if (m_bTiltedProjection) return 0;
  const double t = std::tan(pitchDegrees * kDegToRad);
  if (m_bPlaneProjection) return t * 500 * m_dPlaneFactor;
  return t * kUnitsPerRadian;
}

// The inverse of VerticalWindowOffset. In the tilted projection the offset carries no pitch, so
// the picture's own is returned whatever the argument.
double CHorizonModel::PitchOfVerticalOffset(double vertical) const {
  if (m_bTiltedProjection) return PicturePitch();
  const double units = m_bPlaneProjection ? 500 * m_dPlaneFactor : kUnitsPerRadian;
  return std::atan(vertical / units) / kDegToRad;
}

void CHorizonModel::TransformTerrain() {
  if (!m_bLoaded || m_Heights.empty()) return;
  // Comes first because ProjectPoint subtracts the eye height from each node.
  m_dEyeHeight = GetTerrainHeightAtPoint(ViewEasting, ViewNorthing) + ViewEyeHeight;
  // The picture's own geometry: a narrowed window leaves the projection as it was.
  const double direction = PictureDirection(), pitch = PicturePitch(), included = PictureIncAngle();
  m_dCosDir = std::cos(direction * kDegToRad);
  m_dSinDir = std::sin(direction * kDegToRad);
  m_dCosPitch = std::cos(pitch * kDegToRad);
  m_dSinPitch = std::sin(pitch * kDegToRad);
  if (included <= 120) {
    const double half = included / 2.0;
    // Chosen so that the picture's edges fall at the same x as in the angular projection: for 40
    // degrees it is 20 / tan(20°), about 54.95, and a point 20 degrees off the middle lands 20 *
    // 500 = 10000 units from it.
    m_dPlaneFactor = half / std::tan(half * kDegToRad);
  }
  // The eye height and the projection factors are set even when no wireframe is wanted, but the
  // node arrays are not filled.
  if (!ViewWireFrame) return;
  // Comparing the number of rows is enough, as loading a grid clears these arrays and so a former
  // column count cannot survive.
  if (m_NodeX.size() != m_Heights.size()) {
    m_NodeX.assign(m_nRows, std::vector<int32_t>(m_nColumns, 0));
    m_NodeY.assign(m_nRows, std::vector<int32_t>(m_nColumns, 0));
  }
  if (m_Progress) m_Progress("Transforming data:", 0);
  qvma::ParallelFor(
      static_cast<size_t>(m_nRows),
      [&](size_t r) {
        const int32_t row = static_cast<int32_t>(r);
        for (int32_t c = 0; c < m_nColumns; ++c)
          m_NodeX[r][c] = ProjectPoint(m_RowNorthing[r], NodeHeight(c, row), m_ColEasting[c],
                                       m_NodeY[r][c]);
      },
      m_nThreads);
  if (m_Progress) m_Progress("Transforming data:", -1);
}

// Vertical units grow upwards, so the top is the larger number. With 40 degrees, direction 46.4,
// pitch 0 and an 800 by 400 client area the window runs from 13200 to 33200 and from 5000 down to
// -5000.
void CHorizonModel::SetAngleWindow(int32_t clientWidth, int32_t clientHeight) {
  m_nWinWidth = static_cast<int32_t>(ViewIncAngle * 500 + 0.5);
  m_nWinHeight = clientWidth > 0
                     ? static_cast<int32_t>(double(clientHeight) * m_nWinWidth / clientWidth + 0.5)
                     : m_nWinWidth;
  m_nWinLeft = static_cast<int32_t>(ViewDirection * 500.0 - m_nWinWidth * 0.5 + 0.5);
  m_nWinRight = m_nWinLeft + m_nWinWidth;
  m_nWinTop = static_cast<int32_t>(std::floor(m_nWinHeight * 0.5 + VerticalWindowOffset(ViewPitch) + 0.5));
  m_nWinBottom = m_nWinTop - m_nWinHeight;
  m_nCentre = m_nWinLeft + m_nWinWidth / 2;
  // The limits lie one degree outside the window on either side, so that the cut ends of lines are
  // not seen.
  m_nLeftLimit = m_nCentre - m_nWinWidth / 2 - 500;
  m_nRightLimit = m_nCentre + m_nWinWidth / 2 + 500;
  m_nWrapLeft = m_nCentre - 90000;
  m_nWrapRight = m_nCentre + 90000;
}

void CHorizonModel::LayoutPage(int32_t dpiX, int32_t dpiY, int32_t horzRes, int32_t vertRes,
                               int32_t width, int32_t height, bool usePrinterResolution) {
  // Margins are in centimetres and become device dots here.
  const double left = m_fMarginLeft * dpiX / 2.54, right = horzRes - m_fMarginRight * dpiX / 2.54;
  const double top = m_fMarginTop * dpiY / 2.54, bottom = vertRes - m_fMarginBottom * dpiY / 2.54;
  double t;
  if (m_bFitToPage && width > 0 && height > 0) {
    // The smaller of the two ratios keeps the picture's proportions and fits it both ways.
    t = std::min((right - left) / width, (bottom - top) / height);
  } else {
    t = m_nScale / 100.0;
    // At 254 units to the inch, width and height count as tenths of a millimetre: at 100 percent
    // and 600 dpi, 254 units become 600 dots. One factor for both axes avoids distortion.
    if (usePrinterResolution) t = std::min(t * dpiX / 254, t * dpiY / 254);
  }
  const double w = width * t, h = height * t;
  // One number holds both alignments: 5 gives 5 % 3 = 2, the right, and 5 / 3 = 1, the middle of
  // the height.
  const int32_t ha = m_nAlignment % 3, va = m_nAlignment / 3;
  const double x = ha == 0 ? left : ha == 1 ? left + (right - left - w) / 2 : right - w;
  const double y = va == 0 ? top : va == 1 ? top + (bottom - top - h) / 2 : bottom - h;
  m_nPageLeft = static_cast<int32_t>(x);
  m_nPageTop = static_cast<int32_t>(y);
  m_nPageWidth = static_cast<int32_t>(w);
  m_nPageHeight = static_cast<int32_t>(h);
  m_nPageRight = m_nPageLeft + m_nPageWidth;
  m_nPageBottom = m_nPageTop + m_nPageHeight;
}

// Moves a bearing by full turns to within half a turn of the window's centre, so that x runs on
// across north: with the centre at 0, 179000 becomes -1000. SetAngleWindow must have set the
// centre.
int32_t CHorizonModel::Unwrap(int32_t x) const {
  return qvgeo::StepInto(x, int64_t{m_nCentre} - 90000, int64_t{m_nCentre} + 90000, 180000);
}

bool CHorizonModel::IsGeneralHorizon() const {
  return m_bGeneralHorizon || m_bTiltedProjection || m_bPlaneProjection;
}

// ---- the floating horizon ----

void CHorizonModel::InitHorizon() {
  // Low ground between two high walls: between them anything above the bottom guard is visible at
  // first, beyond them nothing below the top guard is. The walls stand 250 units inside the clip
  // limits and so still outside the window. Searches rely on the two guard points at each end
  // staying in place.
  const int32_t pts[6][2] = {{m_nCentre - 90000, kTopGuard},      {m_nLeftLimit + 250, kTopGuard},
                             {m_nLeftLimit + 250, kBottomGuard},  {m_nRightLimit - 250, kBottomGuard},
                             {m_nRightLimit - 250, kTopGuard},    {m_nCentre + 90000, kTopGuard}};
  for (int32_t i = 0; i < 6; ++i) {
    m_HorX[i + 1] = pts[i][0];
    m_HorY[i + 1] = pts[i][1];
  }
  m_nHorizon = 6;
  m_nVisible = 0;
}

// Gives the same answer as IsAboveHorizon by stepping through the points one by one; the two have
// to be changed together. Being level with the horizon counts as above.
bool CHorizonModel::IsAboveHorizonLinear(int32_t x, int32_t y, int32_t& index) const {
  const int32_t n = m_nHorizon;
  const std::vector<int32_t>&hx = m_HorX, &hy = m_HorY;
  index = 0;
  if (x < hx[2] || x > hx[n - 1]) return false;
  int32_t i = 3;
  while (i < n && hx[i] < x) ++i;
  index = i;
  if (hx[i] == x) {
    int32_t j = i;
    while (j < n && hx[j + 1] == x) ++j;
    return y >= hy[j];
  }
  const int64_t at = hy[i - 1] + int64_t{hy[i] - hy[i - 1]} * (x - hx[i - 1]) / (hx[i] - hx[i - 1]);
  return y >= at;
}

bool CHorizonModel::IsAboveHorizon(int32_t x, int32_t y, int32_t& index) const {
  const int32_t n = m_nHorizon;
  const std::vector<int32_t>&hx = m_HorX, &hy = m_HorY;
  index = 0;
  if (x < hx[2] || x > hx[n - 1]) return false;
  // The horizon is ordered by x: the first point at or right of x. At a vertical step the
  // horizon just right of it counts: the last point at that x (where the chains that start
  // on the left guard pile up).
  const auto first = hx.begin() + 3, end = hx.begin() + n;
  // The search starts at point 3, so there is a point i - 1 to interpolate from, and stops at n,
  // which is the result when no earlier point reaches x.
  const int32_t i = static_cast<int32_t>(std::lower_bound(first, end, x) - hx.begin());
  index = i;
  if (hx[i] == x) {
    const int32_t j = static_cast<int32_t>(std::upper_bound(first, end + 1, x) - hx.begin()) - 1;
    return y >= hy[j];
  }
  // The product is formed in 64 bits, as a height difference times a width can exceed 32. The
  // divisor is not 0: point i lies right of x here and point i - 1 does not.
  const int64_t at = hy[i - 1] + int64_t{hy[i] - hy[i - 1]} * (x - hx[i - 1]) / (hx[i] - hx[i - 1]);
  return y >= at;
}

bool CHorizonModel::IntersectSegments(const int32_t a[4], const int32_t b[4], int32_t& x,
                                      int32_t& y) {
  // Segments that share an end point do not count as crossing; otherwise an edge starting on the
  // horizon would be cut at its own start.
  if ((a[0] == b[0] && a[1] == b[1]) || (a[0] == b[2] && a[1] == b[3]) ||
      (a[2] == b[0] && a[3] == b[1]) || (a[2] == b[2] && a[3] == b[3]))
    return false;
  const bool va = a[0] == a[2], vb = b[0] == b[2];
  auto within = [](int32_t v, int32_t p, int32_t q) { return v >= std::min(p, q) && v <= std::max(p, q); };
  auto at = [](const int32_t s[4], double px) {
    return s[1] + (s[3] - s[1]) * (px - s[0]) / double(s[2] - s[0]);
  };
  if (va && vb) return false;
  if (va || vb) {
    const int32_t* v = va ? a : b;
    const int32_t* o = va ? b : a;
    if (!within(v[0], o[0], o[2])) return false;
    const double py = at(o, v[0]);
    if (!(py >= std::min(v[1], v[3]) && py <= std::max(v[1], v[3]))) return false;
    x = v[0];
    y = static_cast<int32_t>(py);
    return true;
  }
  // For (0,0)-(10,10) and (0,10)-(10,0) the slopes are 1 and -1 and the intercepts 0 and 10, so px
  // = 10 / 2 = 5 and y = 5. Parallel lines have returned before the division.
  const double ma = (a[3] - a[1]) / double(a[2] - a[0]), mb = (b[3] - b[1]) / double(b[2] - b[0]);
  if (ma == mb) return false;
  const double ca = a[1] - ma * a[0], cb = b[1] - mb * b[0];
  const double px = (cb - ca) / (ma - mb);
  if (!(std::fabs(px) < 2e9)) return false;
  x = static_cast<int32_t>(px);
  if (!within(x, a[0], a[2]) || !within(x, b[0], b[2])) return false;
  // Taken at the truncated x, so that the reported point stays close to segment b.
  y = static_cast<int32_t>(at(b, x));
  return true;
}

bool CHorizonModel::FindHorizonCrossing(const SegPoint& p, const SegPoint& q, int32_t& cx,
                                        int32_t& cy) const {
  const int32_t seg[4] = {p.x, p.y, q.x, q.y};
  // The axis with the larger extent measures progress along the edge, so a steep edge can still
  // advance when its x hardly changes.
  const bool vertical = std::abs(int64_t{q.y} - p.y) > std::abs(int64_t{q.x} - p.x);
  const int32_t dir = vertical ? SignOf(int64_t{q.y} - p.y) : SignOf(int64_t{q.x} - p.x);
  const int32_t sx0 = std::min(p.x, q.x), sx1 = std::max(p.x, q.x);
  const int32_t sy0 = std::min(p.y, q.y), sy1 = std::max(p.y, q.y);
  const int32_t n = m_nHorizon;
  const std::vector<int32_t>&hx = m_HorX, &hy = m_HorY;
  // Beyond the start along the main axis, so the crossing just passed is not met again.
  auto beyond = [&](int32_t x, int32_t y) {
    return vertical ? int64_t{y - p.y} * dir > 0 : int64_t{x - p.x} * dir > 0;
  };
  auto test = [&](int32_t j, int32_t& x, int32_t& y) {
    const int32_t e[4] = {hx[j - 1], hy[j - 1], hx[j], hy[j]};
    // Cheap tests of the bounding boxes come before the intersection itself, as most calls may end
    // here on a long horizon.
    if (std::max(e[0], e[2]) < sx0 || std::min(e[0], e[2]) > sx1) return false;
    if (std::max(e[1], e[3]) < sy0 || std::min(e[1], e[3]) > sy1) return false;
    return IntersectSegments(e, seg, x, y) && beyond(x, y);
  };
  // Needs p.x <= q.x. Starts with the horizon segment that ends at or right of p and stops once
  // segments begin beyond q, giving the first crossing met from left to right.
  int32_t j = static_cast<int32_t>(std::lower_bound(hx.begin() + 2, hx.begin() + n + 1, p.x) - hx.begin());
  j = std::max(j, 2);
  for (; j <= n && hx[j - 1] <= q.x; ++j) {
    int32_t x, y;
    if (test(j, x, y)) {
      cx = x, cy = y;
      return true;
    }
  }
  return false;
}

void CHorizonModel::AppendVisiblePoint(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  auto add = [&](int32_t x, int32_t y) {
    if (m_nVisible + 1 > m_nVisibleCap) {
      m_nVisibleCap += kGrowBy;
      m_VisX.resize(m_nVisibleCap + 1);
      m_VisY.resize(m_nVisibleCap + 1);
    }
    ++m_nVisible;
    m_VisX[m_nVisible] = x;
    m_VisY[m_nVisible] = y;
  };
  // Only a new chain takes both ends. Later calls add just the end, on the understanding that
  // their start is the chain's last point, so callers flush wherever the line is broken.
  if (m_nVisible == 0) add(x0, y0);
  add(x1, y1);
}

void CHorizonModel::FlushVisible(CHorizonSink& sink) {
  if (m_nVisible > 0) {
    MergeIntoHorizon();
    // With ViewHorizon or ridge lines on, the chain only feeds the horizon; DrawWireframe draws
    // the finished outline at the end.
    if (!ViewHorizon && !m_bRidgeLines) sink.Polyline(&m_VisX[1], &m_VisY[1], m_nVisible);
  }
  m_nVisible = 0;
}

void CHorizonModel::MergeIntoHorizon() {
  const int32_t m = m_nVisible, n = m_nHorizon;
  if (m < 1) return;
  const int32_t a = m_VisX[1], b = m_VisX[m];
  // Replaces the horizon points strictly between the chain's ends. For points at x = 0, 10, 20,
  // 30, 40 and a chain at 10, 18, 30, only the one at 20 goes, leaving 0, 10, 10, 18, 30, 30, 40.
  // Pairs at equal x form a vertical step if their heights differ; identical ones are removed
  // afterwards.
  const int32_t from = static_cast<int32_t>(
      std::upper_bound(m_HorX.begin() + 1, m_HorX.begin() + n + 1, a) - m_HorX.begin());
  const int32_t last = static_cast<int32_t>(
      std::lower_bound(m_HorX.begin() + 1, m_HorX.begin() + n + 1, b) - m_HorX.begin()) - 1;
  const int32_t removed = std::max(0, last - from + 1);
  const int32_t count = n - removed + m;
  if (count > m_nHorizonCap) {
    // Far rings of a large grid leave long visible chains: grow in steps as far as needed.
    const int32_t cap = m_nHorizonCap + kGrowBy * ((count - m_nHorizonCap + kGrowBy - 1) / kGrowBy);
    try {
      m_HorX.resize(static_cast<size_t>(cap) + 1);
      m_HorY.resize(static_cast<size_t>(cap) + 1);
    } catch (const std::bad_alloc&) {
      plat::MessageBox("Too many insertion points");
      // The horizon keeps its former points and count, so only this chain is missing from it.
      return;
    }
    m_nHorizonCap = cap;
  }
  const int32_t tail = n - (from + removed) + 1;  // points from + removed .. n
  // The tail is copied out first because the chain is about to be written over it, and the two
  // ranges may overlap after the shift.
  std::vector<int32_t> tx(m_HorX.begin() + from + removed, m_HorX.begin() + from + removed + tail);
  std::vector<int32_t> ty(m_HorY.begin() + from + removed, m_HorY.begin() + from + removed + tail);
  std::copy(m_VisX.begin() + 1, m_VisX.begin() + m + 1, m_HorX.begin() + from);
  std::copy(m_VisY.begin() + 1, m_VisY.begin() + m + 1, m_HorY.begin() + from);
  std::copy(tx.begin(), tx.end(), m_HorX.begin() + from + m);
  std::copy(ty.begin(), ty.end(), m_HorY.begin() + from + m);
  m_nHorizon = count;
  RemoveHorizonDuplicates();
}

void CHorizonModel::RemoveHorizonDuplicates() {
  int32_t w = 1;
  for (int32_t i = 2; i <= m_nHorizon; ++i) {
    // Only neighbours equal in both coordinates are dropped; points with the same x and different
    // heights are needed for vertical steps.
    if (m_HorX[i] == m_HorX[w] && m_HorY[i] == m_HorY[w]) continue;
    ++w;
    m_HorX[w] = m_HorX[i];
    m_HorY[w] = m_HorY[i];
  }
  m_nHorizon = w;
}

int32_t CHorizonModel::HorizonHeightAt(int32_t x) const {
  const int32_t n = m_nHorizon;
  // The guard points are left out, so a direction outside the walls, or a horizon not yet set up,
  // reads as kTopGuard.
  if (n < 6 || x < m_HorX[3] || x > m_HorX[n - 2]) return kTopGuard;
  int32_t best = std::numeric_limits<int32_t>::min();
  for (int32_t j = 4; j <= n - 2; ++j) {
    const int32_t x1 = m_HorX[j - 1], y1 = m_HorY[j - 1], x2 = m_HorX[j], y2 = m_HorY[j];
    if (std::min(x1, x2) > x || std::max(x1, x2) < x) continue;
    // At a vertical step the higher end counts here, whereas IsAboveHorizon takes the last point
    // at that x.
    const int64_t at = x1 == x2 ? std::max(y1, y2) : y1 + int64_t{y2 - y1} * (x - x1) / (x2 - x1);
    best = std::max(best, static_cast<int32_t>(at));
  }
  return best == std::numeric_limits<int32_t>::min() ? kTopGuard : best;
}

// ---- the walk ----

void CHorizonModel::ClipAtLimit(SegPoint& p, const SegPoint& other, int32_t limit) const {
  // Moves p along the edge in space to the vertical plane at the limit's bearing and projects it
  // again. A straight edge is generally not straight in angles, so cutting it on the picture would
  // give a different height.
  double bearing = limit / 500.0;
  if (m_bPlaneProjection)
    bearing = PictureDirection() + std::atan((limit / 500.0 - PictureDirection()) / m_dPlaneFactor) / kDegToRad;
  const double sb = std::sin(bearing * kDegToRad), cb = std::cos(bearing * kDegToRad);
  auto side = [&](const SegPoint& s) {
    double dn = s.n - ViewNorthing, de = s.e - ViewEasting;
    if (m_bTiltedProjection) {
      const double c = m_dCosDir, sn = m_dSinDir, dz = s.h - m_dEyeHeight;
      const double f = sn * de + c * dn, g = m_dSinPitch * dz + m_dCosPitch * f, h = c * de - sn * dn;
      dn = c * g - sn * h;
      de = sn * g + c * h;
    }
    return de * cb - dn * sb;
  };
  const double a = side(p), b = side(other);
  // Both ends on the same side of that plane means there is nothing to cut, and p stays as it was.
  if (a * b > 0 || a == b) return;
  // The signed distances give the share of the way: -30 and 10 make t = -30 / -40 = 0.75.
  const double t = a / (a - b);
  p.e += t * (other.e - p.e);
  p.n += t * (other.n - p.n);
  p.h += t * (other.h - p.h);
  p.x = Unwrap(ProjectPoint(p.n, p.h, p.e, p.y));
}

void CHorizonModel::DrawHorizonSegments(CHorizonSink& sink, const std::vector<SegPoint>& pts,
                                        const std::vector<char>& ridge) {
  // ridge[k] belongs to the edge that ends at point k, so entry 0 is not read. Visible pieces
  // collect in one chain, which is merged at each break, so that later edges are tested against
  // it.
  for (size_t k = 1; k < pts.size(); ++k) {
    SegPoint p = pts[k - 1], q = pts[k];
    const bool isRidge = ridge[k] != 0;
    // The plane and tilted projections turn some edges in front of the viewer against the
    // bearing: such an edge is tested from its left end, as a chain of its own, so that the
    // horizon stays ordered by x (an edge across the back of the view stays skipped).
    const bool reversed = m_bGeneral && q.x < p.x && int64_t{p.x} - q.x < 90000;
    if (reversed) {
      FlushVisible(sink);
      std::swap(p, q);
    }
    const bool noDir = p.y == kNoDirection || q.y == kNoDirection ||
                       (p.y < kBottomGuard && q.y > kTopGuard) || (q.y < kBottomGuard && p.y > kTopGuard);
    // Edges outside the limits or still running leftwards are left out. The flush ends the chain,
    // which would otherwise be joined straight across the gap.
    if (noDir || q.x <= m_nLeftLimit || p.x >= m_nRightLimit || q.x < p.x) {
      FlushVisible(sink);
      continue;
    }
    if (p.x < m_nLeftLimit) ClipAtLimit(p, q, m_nLeftLimit);
    if (q.x > m_nRightLimit) ClipAtLimit(q, p, m_nRightLimit);
    // The part between the start and a crossing is above the horizon or below it all
    // along: its middle decides, free of the truncation at the crossing.
    auto visible = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
      int32_t i;
      return IsAboveHorizon(static_cast<int32_t>((int64_t{x0} + x1) / 2),
                            static_cast<int32_t>((int64_t{y0} + y1) / 2), i);
    };
    bool reached = false;
    int32_t cx, cy;
    // The horizon is searched anew each round, since the flush inside may have changed it.
    for (int32_t it = 0; it < kMaxCrossings && FindHorizonCrossing(p, q, cx, cy); ++it) {
      if (visible(p.x, p.y, cx, cy)) {
        AppendVisiblePoint(p.x, p.y, cx, cy);
        if (isRidge) {
          sink.MoveToAngle(p.x, p.y);
          sink.LineToAngle(cx, cy);
        }
      }
      // Visibility can change at a crossing, so the chain ends here and enters the horizon before
      // the next search.
      FlushVisible(sink);
      const bool vertical = std::abs(int64_t{q.y} - p.y) > std::abs(int64_t{q.x} - p.x);
      const int64_t total = vertical ? int64_t{q.y} - p.y : int64_t{q.x} - p.x;
      int64_t moved = vertical ? int64_t{cy} - p.y : int64_t{cx} - p.x;
      // A crossing truncated back onto the start would make no progress, so the start moves by at
      // least one unit towards the end.
      if (std::abs(moved) < 1) moved = SignOf(total);
      if (std::abs(moved) >= std::abs(total)) {
        reached = true;
        break;
      }
      // The main axis moves by whole units and the other by the same share: from (0,0) towards
      // (100,40), a crossing at x = 25 gives t = 0.25 and a new start of (25,10).
      const double t = double(moved) / double(total);
      const int32_t nx = vertical ? static_cast<int32_t>(p.x + t * (q.x - p.x)) : static_cast<int32_t>(p.x + moved);
      const int32_t ny = vertical ? static_cast<int32_t>(p.y + moved) : static_cast<int32_t>(p.y + t * (q.y - p.y));
      p.e += t * (q.e - p.e);
      p.n += t * (q.n - p.n);
      p.h += t * (q.h - p.h);
      p.x = nx;
      p.y = ny;
    }
    if (reached) continue;
    // What remains after the last crossing, or the whole edge if there was none, is decided by its
    // middle.
    if (visible(p.x, p.y, q.x, q.y)) {
      AppendVisiblePoint(p.x, p.y, q.x, q.y);
      if (isRidge) {
        sink.MoveToAngle(p.x, p.y);
        sink.LineToAngle(q.x, q.y);
      }
    } else if (m_nVisible > 0) {
      FlushVisible(sink);
    }
    // The next edge does not begin at the right end of a swapped one, so it must not be appended
    // to the same chain.
    if (reversed) FlushVisible(sink);
  }
  // The line has to be in the horizon before the next ring is tested against it.
  FlushVisible(sink);
}

void CHorizonModel::DrawGridLine(CHorizonSink& sink, int32_t ring, const std::vector<int32_t>& cols,
                                 const std::vector<int32_t>& rows, const std::vector<char>& ridge) {
  std::vector<SegPoint> pts;
  std::vector<char> flags;
  const size_t nodes = cols.size();
  pts.reserve(ring <= 3 ? nodes * kSubdivisions : nodes);
  auto node = [&](size_t i) {
    const int32_t c = cols[i], r = rows[i];
    return SegPoint{Unwrap(m_NodeX[r][c]), m_NodeY[r][c], m_ColEasting[c], m_RowNorthing[r], NodeHeight(c, r)};
  };
  pts.push_back(node(0));
  // ridge has one entry per edge, while the flags go with points and refer to the edge ending
  // there. The first point ends no edge.
  flags.push_back(0);
  for (size_t i = 1; i < nodes; ++i) {
    const SegPoint a = node(i - 1), b = node(i);
    if (ring <= 3) {
      // Near edges span large angles: follow them in short pieces.
      for (int32_t s = 1; s < kSubdivisions; ++s) {
        // Pieces are interpolated on the ground and then projected, so that the curve in angles is
        // followed; joining projected end points would miss it.
        const double t = double(s) / kSubdivisions;
        SegPoint m{0, 0, a.e + t * (b.e - a.e), a.n + t * (b.n - a.n), a.h + t * (b.h - a.h)};
        m.x = Unwrap(ProjectPoint(m.n, m.h, m.e, m.y));
        pts.push_back(m);
        flags.push_back(ridge[i - 1]);
      }
    }
    pts.push_back(b);
    flags.push_back(ridge[i - 1]);
  }
  DrawHorizonSegments(sink, pts, flags);
}

void CHorizonModel::DrawWireframe(CHorizonSink& sink) {
  m_nLastRing = 0;
  m_nLastStep = 1;
  // The node arrays exist only after TransformTerrain has run with ViewWireFrame on; otherwise
  // nothing is drawn and no device pass is opened.
  if (!m_bLoaded || m_NodeX.size() != static_cast<size_t>(m_nRows) || m_nRows < 2) return;
  m_bGeneral = IsGeneralHorizon();
  sink.BeginDevicePass(kDeviceWirePen, WFrameLW, 0);
  sink.SetPen(CHorizonSink::penWireframe, WireFrame, m_nWireWidth);
  InitHorizon();
  // From the cell nearest the viewpoint, so that the rings run front to back even for a
  // viewpoint off the grid.
  int32_t vc, vr;
  GetNearestCell(ViewEasting, ViewNorthing, vc, vr);
  int32_t threshold = m_dDx > 0 ? static_cast<int32_t>(m_nAdaptiveDistance / m_dDx) : 1000;
  // At least 4, and made even because half of it becomes a ring number: 2550 / 50 = 51 becomes 50.
  threshold = std::max(threshold, 4) & ~1;
  int32_t g = 1;
  if (m_bRidgeLines) m_Visibility.PrepareVisibility(1);
  const int32_t cols = m_nColumns, rows = m_nRows;
  // Stops the walk by distance, in cells, should a corner not be recorded as touched.
  const int64_t farthest = 2 * (int64_t{cols} + rows) + 8;
  // The walk is over once rings have reached or passed all four corners of the grid.
  bool corner[4] = {false, false, false, false};
  std::vector<int32_t> runC, runR;
  std::vector<char> runRidge;
  auto flushRun = [&](int32_t ring) {
    if (runC.size() >= 2) DrawGridLine(sink, ring, runC, runR, runRidge);
    runC.clear();
    runR.clear();
    runRidge.clear();
  };
  auto touch = [&](int32_t c, int32_t r) {
    if (c < 1 && r < 1) corner[0] = true;
    if (c < 1 && r >= rows - 1) corner[1] = true;
    if (c >= cols - 1 && r < 1) corner[2] = true;
    if (c >= cols - 1 && r >= rows - 1) corner[3] = true;
  };
  auto inside = [&](int32_t c, int32_t r) { return c >= 0 && c < cols && r >= 0 && r < rows; };
  int32_t counter = 0;
  for (;;) {
    int32_t k;
    if (m_bAdaptiveGrid && counter == threshold) {
      // The step doubles and the ring number halves, so the distance carries on: with a threshold
      // of 50, ring 50 at step 1 is followed by ring 25 at step 2. IsRidgeEdge is asked with the
      // new step, so its data are prepared first.
      g *= 2;
      k = threshold / 2;
      if (m_bRidgeLines) m_Visibility.PrepareVisibility(g);
    } else {
      k = counter + 1;
    }
    const int32_t len = 2 * k - 1;
    int64_t c = vc - int64_t{k - 2} * g, r = vr;
    // Horizontal and vertical moves alternate, and each count turns its direction round at 0 and
    // at len, which traces a closed staircase diamond clockwise in 4 * len moves. Ring 1 runs from
    // (vc + 1, vr) west, north, east and south, once round the cell. Clockwise means increasing
    // bearing, which the horizon tests need.
    int32_t hc = 1, hd = -1, vcnt = k - 1, vd = 1;
    touch(static_cast<int32_t>(c), static_cast<int32_t>(r));
    const int32_t moves = 4 * len;
    for (int32_t m = 0; m < moves; ++m) {
      const int64_t pc = c, pr = r;
      if ((m & 1) == 0) {
        c += int64_t{hd} * g;
        hc += hd;
        if (hc == 0 || hc == len) hd = -hd;
      } else {
        r += int64_t{vd} * g;
        vcnt += vd;
        if (vcnt == 0 || vcnt == len) vd = -vd;
      }
      // Positions off the grid are held one step outside it. They can still mark a corner as
      // passed, and the comparison with the unclamped position below rejects them.
      const int32_t ic = static_cast<int32_t>(std::clamp<int64_t>(c, -1, cols));
      const int32_t ir = static_cast<int32_t>(std::clamp<int64_t>(r, -1, rows));
      touch(ic, ir);
      const bool in0 = pc >= 0 && pc < cols && pr >= 0 && pr < rows;
      if (in0 && inside(ic, ir) && ic == c && ir == r) {
        // A run starts with both ends of its first edge, so it has one node more than ridge
        // entries.
        if (runC.empty()) {
          runC.push_back(static_cast<int32_t>(pc));
          runR.push_back(static_cast<int32_t>(pr));
        }
        runC.push_back(ic);
        runR.push_back(ir);
        runRidge.push_back(m_bRidgeLines ? m_Visibility.IsRidgeEdge(static_cast<int32_t>(pc), static_cast<int32_t>(pr),
                                                                    ic, ir, vc, vr, g)
                                         : 0);
      } else {
        // Leaving the grid ends the run, as its nodes must be neighbours along the ring.
        flushRun(k);
      }
    }
    flushRun(k);
    counter = k;
    m_nLastRing = k;
    m_nLastStep = g;
    if (corner[0] && corner[1] && corner[2] && corner[3]) break;
    if (int64_t{k} * g > farthest) break;
  }
  if ((ViewHorizon || m_bRidgeLines) && m_nHorizon > 5)
    sink.Polyline(&m_HorX[3], &m_HorY[3], m_nHorizon - 4);
  sink.EndDevicePass();
}

// ---- filled strips ----

void CHorizonModel::DrawQuadrant(CHorizonSink& sink, int32_t quadrant, int32_t vc, int32_t vr) {
  // Quadrant 1 lies north-east of the viewpoint, 2 south-east, 3 south-west, 4 north-west.
  const int32_t sx = quadrant == 1 || quadrant == 2 ? 1 : -1;
  // Rows run from south to north, so a positive sy leads north.
  const int32_t sy = quadrant == 1 || quadrant == 4 ? 1 : -1;
  const int32_t oc = vc, orow = vr;
  // The numbers of cells from the starting node to the border along each axis, counted outwards in
  // either direction.
  const int32_t umax = sx > 0 ? m_nColumns - 1 - oc : oc, vmax = sy > 0 ? m_nRows - 1 - orow : orow;
  if (umax < 0 || vmax < 0) return;
  // Mirror images run the other way round to keep increasing bearing.
  const bool forward = quadrant == 1 || quadrant == 3;
  sink.SetBrush(0xFFFFFF, false);
  std::vector<std::pair<int32_t, int32_t>> stair;
  // From the farthest diagonal inwards, so that nearer strips paint over farther ones. The horizon
  // arrays play no part here.
  for (int32_t s = umax + vmax; s >= 0; --s) {
    // The edges between the diagonals s and s + 1, from one border to the other.
    stair.clear();
    // For s = 1 the staircase is (0,2), (0,1), (1,1), (1,0), (2,0). Steps beyond the borders are
    // produced too and are skipped one by one below.
    stair.emplace_back(0, s + 1);
    for (int32_t u = 0; u <= s; ++u) {
      stair.emplace_back(u, s - u);
      stair.emplace_back(u + 1, s - u);
    }
    // Keeps the edges running from left to right in the mirrored quadrants; without it the test bx
    // <= ax would drop them.
    if (!forward) std::reverse(stair.begin(), stair.end());
    for (size_t i = 1; i < stair.size(); ++i) {
      const auto [ua, va] = stair[i - 1];
      const auto [ub, vb] = stair[i];
      if (ua > umax || ub > umax || va > vmax || vb > vmax || ua < 0 || ub < 0 || va < 0 || vb < 0) continue;
      const int32_t ca = oc + sx * ua, ra = orow + sy * va, cb = oc + sx * ub, rb = orow + sy * vb;
      if (m_NodeY[ra][ca] == kNoDirection || m_NodeY[rb][cb] == kNoDirection) continue;
      const int32_t ax = Unwrap(m_NodeX[ra][ca]), ay = m_NodeY[ra][ca];
      const int32_t bx = Unwrap(m_NodeX[rb][cb]), by = m_NodeY[rb][cb];
      if (bx <= ax) continue;
      // The polygon hangs from the edge far down below the horizon and so covers what was painted
      // behind it; the edge is then drawn on top.
      const int32_t px[4] = {ax, bx, bx, ax}, py[4] = {ay, by, -100000, -100000};
      sink.FillPolygon(px, py, 4);
      sink.MoveToAngle(ax, ay);
      sink.LineToAngle(bx, by);
    }
  }
}

void CHorizonModel::DrawFilledTerrain(CHorizonSink& sink) {
  if (!m_bLoaded || m_NodeX.size() != static_cast<size_t>(m_nRows) || m_nRows < 2) return;
  int32_t vc, vr;
  GetNearestCell(ViewEasting, ViewNorthing, vc, vr);
  sink.BeginDevicePass(kDeviceWirePen, WFrameLW, 0);
  sink.SetPen(CHorizonSink::penWireframe, WireFrame, m_nWireWidth);
  double left = ViewDirection - ViewIncAngle / 2.0;
  // Brings both borders of the view back into one turn, so that a view across north finds its
  // quadrants.
  if (left < 0) left += 360;
  double right = left + ViewIncAngle;
  if (right >= 360) right -= 360;
  auto quadrantOf = [](double b) { return std::clamp(static_cast<int32_t>(b / 90) + 1, 1, 4); };
  double dir = ViewDirection;
  if (dir < 0) dir += 360;
  if (dir >= 360) dir -= 360;
  const int32_t q0 = quadrantOf(dir), ql = quadrantOf(left), qr = quadrantOf(right);
  // Paints the quadrants of the view's middle and of its two borders, each once: direction 80 with
  // 40 degrees runs from 60 to 100 and needs quadrants 1 and 2.
  DrawQuadrant(sink, q0, vc, vr);
  if (ql != q0) DrawQuadrant(sink, ql, vc, vr);
  if (qr != q0 && qr != ql) DrawQuadrant(sink, qr, vc, vr);
  sink.EndDevicePass();
}
