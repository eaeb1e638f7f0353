/*
 * Works out where the turbines of a block stand. In CBlockOfTurbines, Check tests the inputs, then
 * ComputeBlock turns them into the centre, the extent and the two ends of the first row;
 * IsOutsideRegion and GetTurbinePosition read these, so they need a successful ComputeBlock first.
 * CTurbineBlock starts from an unrotated rectangle and then works from the corners of a CRectRot.
 * Both classes place a turbine alike: shift the first row across the block to row r, then go along
 * it by the fraction from BlockRowFraction.
 */
#include "designer/layout/blockofturbines.h"

#include "designer/layout/rectrot.h"

#include <cmath>
#include <limits>

namespace {
constexpr double kBlockDegToRad = 0.0174532925199433;
constexpr const char* kBlockOutsideRegion = "Location is outside site map region";
constexpr const char* kBlockOutsideMap =
    "Specification will place turbines outside the map region.";
constexpr const char* kBlockSpacing = "Spacing must be positive";

// x + 0.5 truncated toward zero, as a 64-bit value (block sums are checked before they
// are stored).
int64_t BlockWhole64(double x) {
  // Halves go up, but negatives lean toward zero: 2.5 gives 3 and -2.7 gives -2.
  const double w = std::trunc(x + 0.5);
  // The negated less-than catches NaN too; the value returned then fails BlockFits.
  if (!(std::fabs(w) < 9.0e18)) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(w);
}
// There is no range check: x + 0.5 must fit in 32 bits, or the cast is undefined.
int32_t BlockWhole(double x) { return static_cast<int32_t>(x + 0.5); }
bool BlockFits(int64_t v) {
  return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}
int64_t BlockHalf(int64_t v) { return v / 2; }
}  // namespace

// A triangular row is n - 0.5 spacings long, the half being the stagger. For n = 5 a square row
// runs from 0 to 1 in steps of 0.25; a triangular one runs from 0 to 4/4.5 in odd rows and from
// 0.5/4.5 to 1 in even rows. A single turbine stands at the row start.
double BlockRowFraction(int32_t pattern, int32_t n, int32_t r, int32_t t) {
  if (n < 2) return 0.0;
  if (pattern == 0) return static_cast<double>(t - 1) / (n - 1);
  if (r % 2 == 1) return (t - 1) / (n - 0.5);
  return (t - 0.5) / (n - 0.5);
}

CBlockOfTurbines::CBlockOfTurbines(const CMapRegion* region) : m_pRegion(region) {
  // The default is a line running north: edges of 0 and 4000 both ways give easting 1000 and
  // northings 1000 to 3000. The 3LL makes the sums 64-bit.
  m_nStartE = m_nEndE = static_cast<int32_t>((3LL * West() + East()) / 4);
  m_nStartN = static_cast<int32_t>((3LL * South() + North()) / 4);
  m_nEndN = static_cast<int32_t>((3LL * North() + South()) / 4);
}

CBlockOfTurbines::Failure CBlockOfTurbines::Check() {
  auto outE = [&](int32_t e) { return e < West() || e > East(); };
  auto outN = [&](int32_t n) { return n < South() || n > North(); };
  if (m_nRows < 1) return {"Number of rows must be at least 1", kRows};
  if (m_nPerRow < 1) return {"Number of turbines must be at least 1", kPerRow};
  if (m_nMode == 2 || m_nMode == 3) {
    if (outE(m_nStartE)) return {kBlockOutsideRegion, kStartE};
    if (outN(m_nStartN)) return {kBlockOutsideRegion, kStartN};
  }
  if (m_nMode == 2) {
    if (outE(m_nEndE)) return {kBlockOutsideRegion, kEndE};
    if (outN(m_nEndN)) return {kBlockOutsideRegion, kEndN};
    // ComputeBlock divides by the distance between the two points, so it must not be 0.
    if (m_nStartE == m_nEndE && m_nStartN == m_nEndN)
      return {"End points must be different", kStartE};
  }
  if (m_nMode == 1 || m_nMode == 3) {
    if (m_fDirection < 0.0f || m_fDirection > 360.0f) return {"Invalid direction", kDirection};
    if (m_nTurbineSpacing < 1) return {kBlockSpacing, kTurbineSpacing};
  }
  if (m_nMode != 0 && m_nRowSpacing < 1) return {kBlockSpacing, kRowSpacing};
  if (!ComputeBlock() || IsOutsideRegion()) return {kBlockOutsideMap, kRows};
  return {};
}

// Rows run along (sin, cos) of the direction and successive rows step along (cos, -sin), to its
// right: at 90 degrees rows run east and later rows lie further south. The start point is the
// corner that is lower left before rotation.
bool CBlockOfTurbines::ComputeBlock() {
  const int64_t n = m_nPerRow, m = m_nRows;
  const bool stagger = m_nPattern == 1 && m > 1 && n > 1;
  const int64_t west = West(), east = East(), south = South(), north = North();
  const int64_t rcE = BlockHalf(west + east), rcN = BlockHalf(south + north);
  int64_t width = 0, length = 0, cE = rcE, cN = rcN;
  int64_t sE = m_nStartE, sN = m_nStartN, eE = m_nEndE, eN = m_nEndN;
  double theta = m_fDirection * kBlockDegToRad;
  // Replaces only zero or less, such as the width of a single row; 40 stays 40.
  auto atLeast100 = [](int64_t& v) {
    if (v <= 0) v = 100;
  };
  if (m_nMode == 0) {
    // One spacing serves both ways, sized from half the region and capped at 200. A region of 4000
    // by 4000 with 5 rows of 21 gives min(2000/4, 2000/20) = 100, so width 400 and length 2000.
    const int64_t hw = BlockHalf(east - west), hl = BlockHalf(north - south);
    int64_t g = 200;
    if (m > 1 && n > 1)
      g = std::min(hw / (m - 1), hl / (n - 1));
    else if (m > 1)
      g = hw / (m - 1);
    else if (n > 1)
      g = hl / (n - 1);
    g = std::min<int64_t>(g, 200);
    m_nRowSpacing = m_nTurbineSpacing = static_cast<int32_t>(g);
    width = (m - 1) * g;
    length = (n - 1) * g + (stagger ? BlockHalf(g) : 0);
    atLeast100(width);
    atLeast100(length);
    m_fDirection = 0;
    theta = 0;
    sE = eE = cE - BlockHalf(width);
    sN = cN - BlockHalf(length);
    eN = cN + BlockHalf(length);
  } else if (m_nMode == 2) {
    const double dE = static_cast<double>(eE - sE), dN = static_cast<double>(eN - sN);
    const double d = std::sqrt(dE * dE + dN * dN);
    // East comes first so that the angle is clockwise from north; due west comes out as -90 and
    // becomes 270.
    double deg = std::atan2(dE, dN) / kBlockDegToRad;
    if (deg < 0) deg += 360.0;
    m_fDirection = static_cast<float>(deg);
    theta = m_fDirection * kBlockDegToRad;
    length = BlockWhole64(d);
    width = (m - 1) * m_nRowSpacing;
    atLeast100(width);
    atLeast100(length);
    // Tested before the centre is worked out, which keeps the 64-bit sums below from overflowing.
    if (!BlockFits(width) || !BlockFits(length)) return false;
    // dE/d and dN/d are the sine and cosine of the direction. From (1000, 1000) to (1300, 1400)
    // with width 400, the centre is 1000 + 150 + 160 = 1310 east and 1000 + 200 - 120 = 1080
    // north.
    cE = sE + BlockWhole64((dE / d) * (d * 0.5) + (dN / d) * (width * 0.5));
    cN = sN + BlockWhole64((dN / d) * (d * 0.5) - (dE / d) * (width * 0.5));
  } else {
    width = (m - 1) * m_nRowSpacing;
    length = (n - 1) * m_nTurbineSpacing + (stagger ? BlockHalf(m_nTurbineSpacing) : 0);
    atLeast100(width);
    atLeast100(length);
    if (!BlockFits(width) || !BlockFits(length)) return false;
    const double c = std::cos(theta), s = std::sin(theta);
    const double a = width * 0.5, b = length * 0.5;
    // Mode 1 centres the block on the region and derives both ends; mode 3 keeps the start point
    // and derives the centre and the end.
    if (m_nMode == 1) {
      sE = cE + BlockWhole64(-b * s - a * c);
      sN = cN + BlockWhole64(-b * c + a * s);
      eE = cE + BlockWhole64(b * s - a * c);
      eN = cN + BlockWhole64(b * c + a * s);
    } else {
      cE = sE + BlockWhole64(b * s + a * c);
      cN = sN + BlockWhole64(b * c - a * s);
      eE = sE + BlockWhole64(length * s);
      eN = sN + BlockWhole64(length * c);
    }
  }
  // Taking the far edge as left + width keeps an odd extent whole: width 5 about 100 runs from 98
  // to 103. None of the values below is stored unless all fit, though modes 0 and 2 have already
  // set the direction.
  const int64_t left = cE - BlockHalf(width), bottom = cN - BlockHalf(length);
  for (int64_t v :
       {width, length, cE, cN, sE, sN, eE, eN, left, bottom, left + width, bottom + length})
    if (!BlockFits(v)) return false;
  m_nWidth = static_cast<int32_t>(width);
  m_nLength = static_cast<int32_t>(length);
  m_nCentreE = static_cast<int32_t>(cE);
  m_nCentreN = static_cast<int32_t>(cN);
  m_nStartE = static_cast<int32_t>(sE);
  m_nStartN = static_cast<int32_t>(sN);
  m_nEndE = static_cast<int32_t>(eE);
  m_nEndN = static_cast<int32_t>(eN);
  m_rcBlock.left = static_cast<int32_t>(left);
  m_rcBlock.right = static_cast<int32_t>(left + width);
  m_rcBlock.bottom = static_cast<int32_t>(bottom);
  m_rcBlock.top = static_cast<int32_t>(bottom + length);
  return true;
}

bool CBlockOfTurbines::IsOutsideRegion() const {
  const double theta = m_fDirection * kBlockDegToRad;
  const double c = std::cos(theta), s = std::sin(theta);
  const double a = m_nWidth * 0.5, b = m_nLength * 0.5;
  // Opposite corners mirror each other about the centre, so two offsets give all four. A corner on
  // the region's edge counts as inside.
  const int64_t p = BlockWhole64(a * c + b * s), q = BlockWhole64(b * c - a * s);
  const int64_t p2 = BlockWhole64(-a * c + b * s), q2 = BlockWhole64(b * c + a * s);
  const int64_t cE = m_nCentreE, cN = m_nCentreN;
  for (int64_t e : {cE + p, cE - p, cE + p2, cE - p2})
    if (e < West() || e > East()) return true;
  for (int64_t n : {cN + q, cN - q, cN + q2, cN - q2})
    if (n < South() || n > North()) return true;
  return false;
}

void CBlockOfTurbines::GetTurbinePosition(int32_t r, int32_t t, int32_t& easting,
                                          int32_t& northing) const {
  const double theta = m_fDirection * kBlockDegToRad;
  double shiftE = 0, shiftN = 0;
  if (m_nRows >= 2) {
    // Row 1 gets 0 and the last row the full width, so with 5 rows over 400 metres row 3 is
    // shifted by 200.
    const double f = static_cast<double>(r - 1) / (m_nRows - 1);
    shiftE = m_nWidth * f * std::cos(theta);
    shiftN = -m_nWidth * f * std::sin(theta);
  }
  const double k = BlockRowFraction(m_nPattern, m_nPerRow, r, t);
  const double sE = m_nStartE + shiftE, sN = m_nStartN + shiftN;
  const double eE = m_nEndE + shiftE, eN = m_nEndN + shiftN;
  easting = BlockWhole(sE + k * (eE - sE));
  northing = BlockWhole(sN + k * (eN - sN));
}

// --- the edited block ---

void CTurbineBlock::SetBlock(const CMapRegion* region, CRectRot& rect, int32_t left, int32_t bottom,
                             int32_t right, int32_t top) {
  m_pRegion = region;
  if (!region || region->GetMetresPerUnit() <= 0) return;
  const double mpu = region->GetMetresPerUnit();
  const double ox = region->GetOriginX(), oy = region->GetOriginY();
  const double l = BlockWhole((left - ox) / mpu), r = BlockWhole((right - ox) / mpu);
  const double b = BlockWhole((bottom - oy) / mpu), t = BlockWhole((top - oy) / mpu);
  rect.SetEmpty();
  rect.m_dCorner[0] = {l, b};
  rect.m_dCorner[1] = {r, b};
  rect.m_dCorner[2] = {r, t};
  rect.m_dCorner[3] = {l, t};
  rect.UpdatePoints();
  // Derives the map corners from the rounded logical ones so that both agree: at 25 metres per
  // unit and origin 0, an edge at 1010 becomes unit 40 and is stored as 1000.
  LogicalToMap(rect);
}

void CTurbineBlock::LogicalToMap(const CRectRot& rect) {
  if (!m_pRegion) return;
  m_nScaleStamp = m_pRegion->GetScale();
  const double mpu = m_pRegion->GetMetresPerUnit();
  for (int i = 0; i < 4; ++i) {
    m_ptMapCorner[i][0] = BlockWhole(rect.m_ptCorner[i].x * mpu) + m_pRegion->GetOriginX();
    m_ptMapCorner[i][1] = BlockWhole(rect.m_ptCorner[i].y * mpu) + m_pRegion->GetOriginY();
  }
}

// Leaves the scale stamp alone, so a stale scale still reads as stale until LogicalToMap runs.
void CTurbineBlock::MapToLogical(CRectRot& rect) {
  if (!m_pRegion || m_pRegion->GetMetresPerUnit() <= 0) return;
  const double mpu = m_pRegion->GetMetresPerUnit();
  for (int i = 0; i < 4; ++i) {
    rect.m_dCorner[i].x = BlockWhole((m_ptMapCorner[i][0] - m_pRegion->GetOriginX()) / mpu);
    rect.m_dCorner[i].y = BlockWhole((m_ptMapCorner[i][1] - m_pRegion->GetOriginY()) / mpu);
  }
  rect.UpdatePoints();
}

bool CTurbineBlock::IsScaleStale() const {
  return m_pRegion && m_pRegion->GetScale() != m_nScaleStamp;
}

void CTurbineBlock::GetTurbinePosition(const CRectRot& rect, int32_t r, int32_t t, int32_t& easting,
                                       int32_t& northing) const {
  easting = northing = 0;
  if (!m_pRegion) return;
  const double mpu = m_pRegion->GetMetresPerUnit();
  auto metres = [&](int i, double& x, double& y) {
    x = BlockWhole(BlockWhole(rect.m_dCorner[i].x) * mpu);
    y = BlockWhole(BlockWhole(rect.m_dCorner[i].y) * mpu);
  };
  double x0, y0, x1, y1, x3, y3;
  metres(0, x0, y0);
  metres(1, x1, y1);
  metres(3, x3, y3);
  double shiftX = 0, shiftY = 0;
  if (m_nRows >= 2) {
    // Corner 0 to 1 leads across the rows, corner 0 to 3 along them. With x0 = 1000 and x1 = 1400,
    // row 3 of 5 shifts by 400 * 2 / 4 = 200.
    shiftX = (x1 - x0) * (r - 1) / (m_nRows - 1);
    shiftY = (y1 - y0) * (r - 1) / (m_nRows - 1);
  }
  const double sx = x0 + m_pRegion->GetOriginX() + shiftX,
               sy = y0 + m_pRegion->GetOriginY() + shiftY;
  const double ex = x3 + m_pRegion->GetOriginX() + shiftX,
               ey = y3 + m_pRegion->GetOriginY() + shiftY;
  const double k = m_nPerRow < 2 ? 0.0 : BlockRowFraction(m_nPattern, m_nPerRow, r, t);
  easting = BlockWhole(sx + k * (ex - sx));
  northing = BlockWhole(sy + k * (ey - sy));
}

// Needs no region and rounds only the result, while the metre position rounds the corners first,
// so the two can differ slightly.
void CTurbineBlock::GetLogicalPosition(const CRectRot& rect, int32_t r, int32_t t, int32_t& x,
                                       int32_t& y) const {
  const auto& c0 = rect.m_dCorner[0];
  const auto& c1 = rect.m_dCorner[1];
  const auto& c3 = rect.m_dCorner[3];
  double shiftX = 0, shiftY = 0;
  if (m_nRows >= 2) {
    shiftX = (c1.x - c0.x) * (r - 1) / (m_nRows - 1);
    shiftY = (c1.y - c0.y) * (r - 1) / (m_nRows - 1);
  }
  const double sx = c0.x + shiftX, sy = c0.y + shiftY;
  const double ex = c3.x + shiftX, ey = c3.y + shiftY;
  const double k = BlockRowFraction(m_nPattern, m_nPerRow, r, t);
  x = BlockWhole(sx + k * (ex - sx));
  y = BlockWhole(sy + k * (ey - sy));
}
