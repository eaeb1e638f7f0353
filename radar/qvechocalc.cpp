#include "radar/qvechocalc.h"

#include "datadocs/project/heightcoverage.h"
#include "datadocs/project/qvproject.h"
#include "foundation/geometry/mapregion.h"
#include "foundation/threading/parallelfor.h"
#include "platform/messagebox.h"
#include "radar/horizonsweep.h"
#include "radar/maxheightpyramid.h"
#include "radar/radardata.h"
#include "radar/zonecrossing.h"
#include "terrain/grids/gridbuild.h"
#include "terrain/grids/heightrows.h"
#include "terrain/grids/qvmapcover.h"
#include "terrain/inputs/contours/heightinputs.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

namespace {

constexpr uint32_t kResultRead = CDAFile::modeRead | CDAFile::shareExclusive;
constexpr const char* kTooLarge = "The calculation region is too large for its resolution.";
constexpr const char* kNoMemory = "There is not enough memory for the calculation region.";

int64_t CeilDiv(int64_t a, int64_t b) { return a <= 0 ? 0 : (a + b - 1) / b; }

// Bilinear value of a row-major table at fractional cell (i0 + fx, j0 + fy).
double Bilinear(const std::vector<int32_t>& t, int32_t nx, int32_t i0, int32_t j0, double fx,
                double fy) {
  const size_t a = size_t(j0) * nx + i0, b = a + nx;
  const double g0 = t[a] * (1 - fx) + t[a + 1] * fx;
  const double g1 = t[b] * (1 - fx) + t[b + 1] * fx;
  return (g1 - g0) * fy + g0;
}

// std::floor and std::ceil by an integer conversion rather than a call, of the same value
// (zeros aside, whose sign nothing here reads).
double Floor(double v) {
  if (!(std::fabs(v) < 1e15)) return std::floor(v);
  const double t = double(static_cast<int64_t>(v));
  return t > v ? t - 1 : t;
}
double Ceil(double v) {
  if (!(std::fabs(v) < 1e15)) return std::ceil(v);
  const double t = double(static_cast<int64_t>(v));
  return t < v ? t + 1 : t;
}

// The cell holding a coordinate along an axis of n regular nodes, kept inside 0 .. n - 2.
int32_t CellOf(double u, int32_t n) {
  const double c = std::trunc(u);
  if (!(c > 0)) return 0;
  return c >= n - 2 ? n - 2 : static_cast<int32_t>(c);
}

}  // namespace

CQvEchoCalc::CQvEchoCalc() = default;
CQvEchoCalc::~CQvEchoCalc() { Reset(); }

void CQvEchoCalc::Reset() {
  if (m_bRunning) return;
  m_nxH = m_nyH = m_nxR = m_nyR = 0;
  for (auto* v : {&m_xH, &m_yH, &m_H, &m_Ht, &m_Z, &m_xR, &m_yR}) std::vector<int32_t>().swap(*v);
  std::vector<int16_t>().swap(m_C);
  m_WallTops.clear();
  std::vector<Cuts>().swap(m_RowCuts);
  std::vector<double>().swap(m_InverseX);
  std::vector<double>().swap(m_InverseY);
  m_Pyramid.Clear();
  m_Horizon.Clear();
  m_Earth = {};
  m_bZones = m_bWalls = false;
  m_nDone = 0;
}

bool CQvEchoCalc::CheckRegion(bool quiet) const {
  const CRadarData& r = *m_pRun;
  const char* text = nullptr;
  if (r.Resolution < 1 || r.HeightResolution < 1)
    text = "Radar resolution and height data resolution must be at least 1";
  else if (r.Resolution < r.HeightResolution)
    text = "Radar resolution must not be less than the height data resolution";
  else if (r.Resolution % r.HeightResolution != 0)
    text = "Radar resolution must be a multiple of the height data resolution";
  else if (r.East <= r.West)
    text = "East must be greater than West";
  else if (r.North <= r.South)
    text = "North must be greater than South";
  if (!text) {
    const int64_t nx = (int64_t{r.East} - r.West) / r.Resolution + 1;
    const int64_t ny = (int64_t{r.North} - r.South) / r.Resolution + 1;
    if (nx > kMaxAxis || ny > kMaxAxis || nx * ny > kMaxNodes) text = kTooLarge;
  }
  if (text && !quiet) plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  return !text;
}

bool CQvEchoCalc::PrepareResultLattice() {
  if (!m_pRun || !CheckRegion(false)) return false;
  const CRadarData& r = *m_pRun;
  try {
    m_nxR = static_cast<int32_t>((int64_t{r.East} - r.West) / r.Resolution + 1);
    m_nyR = static_cast<int32_t>((int64_t{r.North} - r.South) / r.Resolution + 1);
    m_xR.resize(m_nxR);
    m_yR.resize(m_nyR);
    for (int32_t i = 0; i < m_nxR; ++i) m_xR[i] = static_cast<int32_t>(r.West + int64_t{i} * r.Resolution);
    for (int32_t j = 0; j < m_nyR; ++j) m_yR[j] = static_cast<int32_t>(r.South + int64_t{j} * r.Resolution);
    m_C.assign(size_t(m_nxR) * m_nyR, 0);
  } catch (const std::bad_alloc&) {
    Reset();
    plat::MessageBox(kNoMemory, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  return true;
}

bool CQvEchoCalc::BuildHeightRegion(int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) const {
  const CRadarData& r = *m_pRun;
  int64_t xmin = r.West, xmax = r.East, ymin = r.South, ymax = r.North;
  for (int32_t k = 0; k < std::clamp(r.NoOfRadars, 0, CRadarData::kMaxRadars); ++k) {
    xmin = std::min<int64_t>(xmin, r.RadarEasting[k]);
    xmax = std::max<int64_t>(xmax, r.RadarEasting[k]);
    ymin = std::min<int64_t>(ymin, r.RadarNorthing[k]);
    ymax = std::max<int64_t>(ymax, r.RadarNorthing[k]);
  }
  // The current radar too, should it not be one of the run's.
  xmin = std::min<int64_t>(xmin, r.Easting), xmax = std::max<int64_t>(xmax, r.Easting);
  ymin = std::min<int64_t>(ymin, r.Northing), ymax = std::max<int64_t>(ymax, r.Northing);
  if (m_bWalls)
    for (size_t z = 0; z < r.ZoneMinEasting.size(); ++z) {
      if (r.ZoneMinEasting[z] > r.ZoneMaxEasting[z]) continue;  // a zone without points
      xmin = std::min<int64_t>(xmin, r.ZoneMinEasting[z]);
      xmax = std::max<int64_t>(xmax, r.ZoneMaxEasting[z]);
      ymin = std::min<int64_t>(ymin, r.ZoneMinNorthing[z]);
      ymax = std::max<int64_t>(ymax, r.ZoneMaxNorthing[z]);
    }
  // Whole result steps out from West and South, so result nodes are height nodes.
  const int64_t res = r.Resolution;
  const int64_t X0 = r.West - res * CeilDiv(r.West - xmin, res);
  const int64_t Y0 = r.South - res * CeilDiv(r.South - ymin, res);
  const int64_t X1 = r.West + res * CeilDiv(xmax - r.West, res);
  const int64_t Y1 = r.South + res * CeilDiv(ymax - r.South, res);
  const int64_t nx = (X1 - X0) / r.HeightResolution + 1, ny = (Y1 - Y0) / r.HeightResolution + 1;
  // Centimetres of the height grid file must stay within 32 bits.
  const int64_t limit = INT32_MAX / 100;
  if (nx > kMaxAxis || ny > kMaxAxis || nx * ny > kMaxNodes || X0 < -limit || Y0 < -limit ||
      X1 > limit || Y1 > limit) {
    plat::MessageBox(kTooLarge, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  x0 = static_cast<int32_t>(X0), y0 = static_cast<int32_t>(Y0);
  x1 = static_cast<int32_t>(X1), y1 = static_cast<int32_t>(Y1);
  return true;
}

bool CQvEchoCalc::CheckCoverage(const CMapRegion& region) {
  CQVMapCover cover;
  const int32_t step = region.GetSpacingCM();
  int64_t missing = 0;
  const HeightCoverage found =
      CheckHeightCoverage(*m_pProject, region.GetXMinCM(), region.GetYMinCM(), region.GetXMaxCM(),
                          region.GetYMaxCM(), step, cover, missing);
  if (found == HeightCoverage::Covered) return true;
  if (found != HeightCoverage::Uncovered) return false;
  ShowUncoveredWarning(missing, "square calculation region");
  if (m_pHost) m_pHost->ShowCoverage(cover, region);
  return plat::MessageBox("Continue creating the calculation region?", {}, plat::Buttons::YesNo,
                          plat::Icon::Question) == plat::IdYes;
}

bool CQvEchoCalc::MakeHeights(const CMapRegion& region) {
  std::vector<std::string> heights;
  m_pProject->MakeFullPaths(heights, m_pProject->m_heightFiles);
  const std::string path =
      m_pProject->GetFolder() + "/" + m_pProject->GetAbbreviation() + "RAD.GTH";
  CHeightInputGrids inputs;
  std::string error;
  if (!inputs.Prepare(m_pProject->m_nHeightFileType, heights, region,
                      m_pProject->m_dDefaultHeight, 100, 1000, error)) {
    plat::MessageBox("Error creating radar height data : " + error);
    return false;
  }
  CHeightRows rows;
  return BuildHeightRows(
      inputs.Paths(), m_pProject->m_dDefaultHeight, region, path,
      "RADAR HEIGHT DATA FOR " + m_pProject->GetProjectName(), "Error creating radar height data : ",
      rows, [this](CGridBuild& build, const CHeightRows& built) {
        if (built.nx != m_nxH || built.ny != m_nyH) return false;
        m_xH = built.xs;
        m_yH = built.ys;
        m_H = built.heights;
        ApplyZonesAndCurvature();
        if (!m_bZones) return true;
        // The file keeps ground and zones; the curvature is the sweep's alone.
        std::vector<int32_t> row(m_nxH);
        for (int32_t j = 0; j < m_nyH; ++j) {
          const size_t at = size_t(j) * m_nxH;
          if (std::all_of(m_Z.begin() + at, m_Z.begin() + at + m_nxH, [](int32_t z) { return z == 0; }))
            continue;
          for (int32_t i = 0; i < m_nxH; ++i) {
            const double d2 = std::pow(m_xH[i] - m_E, 2) + std::pow(m_yH[j] - m_N, 2);
            row[i] = m_H[at + i] -
                     (m_Earth.use ? static_cast<int32_t>(std::trunc(m_Earth.At(d2) * 1000 + 0.5)) : 0);
          }
          if (!build.WriteRow(j + 1, row.data())) return false;
        }
        return true;
      });
}

void CQvEchoCalc::InterpolateVertexHeights(const std::vector<int32_t>& heights, int32_t nx,
                                           int32_t ny, const std::vector<int32_t>& xs,
                                           const std::vector<int32_t>& ys, const CMapContour& zone,
                                           double refE, double refN, const EarthCurvature& earth,
                                           std::vector<double>& out) {
  const size_t n = std::min(zone.m_Eastings.size(), zone.m_Northings.size());
  out.assign(n, 0.0);
  if (nx < 2 || ny < 2) return;
  const double dx = xs[1] - xs[0], dy = ys[1] - ys[0];
  for (size_t v = 0; v < n; ++v) {
    const double x = zone.m_Eastings[v], y = zone.m_Northings[v];
    const int32_t c = CellOf((x - xs[0]) / dx, nx), r = CellOf((y - ys[0]) / dy, ny);
    const double fx = std::clamp((x - xs[c]) / dx, 0.0, 1.0);
    const double fy = std::clamp((y - ys[r]) / dy, 0.0, 1.0);
    const double d2 = (x - refE) * (x - refE) + (y - refN) * (y - refN);
    out[v] = Bilinear(heights, nx, c, r, fx, fy) / 1000.0 + earth.At(d2);
  }
}

void CQvEchoCalc::ApplyZonesAndCurvature() {
  const CRadarData& run = *m_pRun;
  m_WallTops.clear();
  if (m_bWalls) {
    m_WallTops.resize(run.m_IntZones.GetCount());
    for (int32_t z = 0; z < run.m_IntZones.GetCount(); ++z) {
      const CMapContour& zone = *run.m_IntZones.GetContour(z);
      InterpolateVertexHeights(m_H, m_nxH, m_nyH, m_xH, m_yH, zone, m_E, m_N, m_Earth, m_WallTops[z]);
      for (double& t : m_WallTops[z]) t += zone.m_dValue2;
    }
  }
  for (int32_t j = 0; j < m_nyH; ++j) {
    const size_t at = size_t(j) * m_nxH;
    for (int32_t i = 0; i < m_nxH; ++i) {
      if (m_bZones) {
        const double z = run.GetZoneHeightAt(m_xH[i], m_yH[j]);
        if (z >= 0) {
          m_Z[at + i] = static_cast<int32_t>(std::trunc(z * 1000 + 0.5));
          m_H[at + i] += m_Z[at + i];
        }
      }
      if (m_Earth.use) {
        const double d2 = std::pow(m_yH[j] - m_N, 2) + std::pow(m_xH[i] - m_E, 2);
        m_H[at + i] += static_cast<int32_t>(std::trunc(m_Earth.At(d2) * 1000 + 0.5));
      }
    }
  }
}

bool CQvEchoCalc::Initialise(bool firstRadar) {
  if (m_bRunning) return false;
  Reset();
  if (!m_pRun || !m_pProject) {
    plat::MessageBox("Calculation files have not been initialised");
    return false;
  }
  if (!CheckRegion(false) || !PrepareResultLattice()) return false;
  CRadarData& run = *m_pRun;
  run.ComputeZoneExtents();
  m_bZones = run.ZonesInForce();
  m_bWalls = run.ZoneWallsTested() && m_bZones;
  m_E = run.Easting;
  m_N = run.Northing;
  int32_t x0, y0, x1, y1;
  if (!BuildHeightRegion(x0, y0, x1, y1)) return false;
  CMapRegion region;
  region.SetRegionCM(x0 * 100, y0 * 100, x1 * 100, y1 * 100);
  region.SetGridSpacing(run.HeightResolution);
  m_nxH = (x1 - x0) / run.HeightResolution + 1;
  m_nyH = (y1 - y0) / run.HeightResolution + 1;
  m_f = run.Resolution / run.HeightResolution;
  m_b = (run.West - x0) / run.HeightResolution;
  m_c = (run.South - y0) / run.HeightResolution;

  if (m_pProject->m_heightFiles.empty()) {
    if (plat::MessageBox("Warning - there is no project resource height data.\n\nContinue?", {},
                         plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes) {
      Reset();
      return false;
    }
  } else if (firstRadar && !CheckCoverage(region)) {
    Reset();
    return false;
  }
  try {
    const size_t nodes = size_t(m_nxH) * m_nyH;
    m_xH.assign(m_nxH, 0);
    m_yH.assign(m_nyH, 0);
    m_H.assign(nodes, 0);
    if (m_bZones) m_Z.assign(nodes, 0);
  } catch (const std::bad_alloc&) {
    Reset();
    plat::MessageBox(kNoMemory, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  m_Earth = {};
  m_Earth.twoR = run.RadiusKM * 2000.0;
  if (run.UseCurvature) {
    m_Earth.use = true;
    const double D = std::max<double>(int64_t{x1} - x0, int64_t{y1} - y0);
    m_Earth.w = std::max(2 * D * D / m_Earth.twoR, 5000.0);
    m_Earth.k = run.UseRefraction && run.RefractFactor > 1.0 ? run.RefractFactor : 1.0;
  }
  if (!MakeHeights(region)) {
    Reset();
    return false;
  }
  try {
    m_Ht.resize(m_H.size());
  } catch (const std::bad_alloc&) {
    Reset();
    plat::MessageBox(kNoMemory, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  for (int32_t j = 0; j < m_nyH; ++j)
    for (int32_t i = 0; i < m_nxH; ++i) m_Ht[size_t(i) * m_nyH + j] = m_H[size_t(j) * m_nxH + i];
  // The radar's cell and its altitude in the working frame.
  const double dx = m_xH[1] - m_xH[0], dy = m_yH[1] - m_yH[0];
  const double u = (m_E - m_xH[0]) / dx, v = (m_N - m_yH[0]) / dy;
  m_i0 = CellOf(u, m_nxH);
  m_j0 = CellOf(v, m_nyH);
  const double fx = u - m_i0, fy = v - m_j0;
  const double A = m_bZones ? Bilinear(m_Z, m_nxH, m_i0, m_j0, fx, fy) / 1000.0 : 0.0;
  const double B = m_Earth.use ? m_Earth.w : 0.0;
  // A radar stands its height above the ground, not above a zone it lies in.
  m_Zr = run.AboveSeaLevel ? run.Height + B
                           : (Bilinear(m_H, m_nxH, m_i0, m_j0, fx, fy) / 1000.0 - B - A + run.Height) + B;
  // The steepest slope from the radar over blocks, for both walks.
  try {
    m_Pyramid.Build([this](int32_t j, int32_t* out) { SlopeRow(j, out); }, m_nxH, m_nyH, m_nThreads);
    // The wedges take six twenty-fifths of the lattice's size: with the pyramid's twelfth,
    // under a third. The horizon sweep walks few points, over the pyramid alone.
    if (m_eWalk == qvradar::WalkMode::Blocks)
      m_Horizon.Build(m_H, m_xH, m_yH, m_E, m_N, m_Zr, size_t(m_nxH) * m_nyH * 6 / 25, m_nThreads);
  } catch (const std::bad_alloc&) {
    Reset();
    plat::MessageBox(kNoMemory, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  return true;
}

// A ray from the radar through the terrain where a sight line crosses a grid line between
// nodes a and b rises (t - Zr) / d, t the height there and d its distance from the radar.
// Where both nodes lie below the radar that is at most the larger of the nodes' own
// slopes: Zr - t is linear and positive and d convex along the grid line, so (Zr - t) / d
// takes its least value at an end. Where a node lies above the radar, the slope of any
// point of its four grid segments above the radar is at most its height over the radar
// divided by the segments' least distance from it. So the larger of the values made here
// bounds the rays through every crossing between two nodes; rounded up.
void CQvEchoCalc::SlopeRow(int32_t j, int32_t* out) const {
  const double dy = double(m_yH[size_t(j)]) - m_N;
  const double sx = m_xH[1] - m_xH[0], sy = m_yH[1] - m_yH[0];
  const int32_t* h = m_H.data() + size_t(j) * m_nxH;
  for (int32_t i = 0; i < m_nxH; ++i) {
    const double rise = h[i] / 1000.0 - m_Zr;
    const double dx = double(m_xH[size_t(i)]) - m_E;
    const double d = std::hypot(dx, dy);
    // The nearest the radar any point of the node's four grid segments comes, and at least
    // 1 m: no crossing nearer is tested.
    const double nearest = std::max(1.0, std::min(std::hypot(std::max(0.0, std::fabs(dx) - sx), dy),
                                                  std::hypot(dx, std::max(0.0, std::fabs(dy) - sy))));
    const double slope = rise < 0 ? (d > 0 ? rise / d : -HUGE_VAL) : rise / nearest;
    // A crossing's rounded position may lie a little beyond its cell's end: a margin for
    // that, growing toward the radar.
    // A node at the radar itself and below it bounds nothing: along each of its segments
    // the other end's slope is the larger (and no crossing within 1 m is tested).
    out[i] = slope == -HUGE_VAL ? -INT32_MAX : SlopeUnits(slope + 1e-5 / nearest);
  }
}

double CQvEchoCalc::WallCeiling(double x, double y, double Tr) const {
  qvradar::SightSegment s;
  if (!s.Set(x, y, m_E, m_N)) return 0.0;
  const CRadarData& run = *m_pRun;
  double best = 0.0;
  for (int32_t z = 0; z < static_cast<int32_t>(m_WallTops.size()); ++z) {
    if ((x > run.ZoneMaxEasting[z] && m_E > run.ZoneMaxEasting[z]) ||
        (x < run.ZoneMinEasting[z] && m_E < run.ZoneMinEasting[z]) ||
        (y > run.ZoneMaxNorthing[z] && m_N > run.ZoneMaxNorthing[z]) ||
        (y < run.ZoneMinNorthing[z] && m_N < run.ZoneMinNorthing[z]))
      continue;
    const CMapContour& zone = *run.m_IntZones.GetContour(z);
    const auto n = static_cast<int32_t>(m_WallTops[z].size());
    if (n < 1 || zone.m_dValue2 <= 0) continue;
    qvradar::ForEachZoneCrossing(s, zone.m_Eastings.data(), zone.m_Northings.data(),
                                 m_WallTops[z].data(), n, [&](double along, double top) {
                                   const double F = std::fabs(s.length - along) < 1 ? 1.0 : s.length - along;
                                   best = std::max(best, Tr - (m_Zr - top) * s.length / F);
                                 });
  }
  return best;
}

CQvEchoCalc::Cuts CQvEchoCalc::MakeCuts(const std::vector<int32_t>& axis, int32_t from,
                                        int32_t radarCell, double radar) {
  Cuts cuts;
  cuts.axis = axis.data();
  cuts.from = from;
  cuts.radar = radar;
  cuts.toPoint = radar - axis[size_t(from)];
  const double spacing = axis[1] - axis[0];
  const double toPoint = std::fabs(cuts.toPoint);
  cuts.share = toPoint == 0 ? 0.0 : spacing / toPoint;
  cuts.perShare = toPoint / spacing;
  cuts.step = from <= radarCell ? 1 : -1;
  cuts.count = from <= radarCell ? radarCell - from : from - radarCell - 1;
  // The lines come nearer the radar with each cut; those within 1 m of it are not tested.
  while (cuts.count > 0 && !(std::fabs(radar - axis[size_t(cuts.Line(cuts.count - 1))]) > 1.0)) --cuts.count;
  return cuts;
}

namespace {

// The walk of one family of grid lines for a result point: the cuts in order, each the ray
// from the radar grazing the terrain where the line of sight crosses a grid line.
// The best ray so far, shared by both families of a point's walk, and the steepest slope
// from the radar (in slope units) a block may have and not raise it. A candidate is
// Tr + (t - Zr) reach / d, reach the point's distance from the radar and d the cut's, so a
// block passes where its slope bound lies under (S - Tr) / reach by more than the rounding
// of the candidate, of its crossing's distance from the radar and of the reach (a
// crossing's rounded position off its cell is in the slopes' own margin).
struct BestRay {
  double S;
  double Tr, reach;
  double perReach = 1 / reach;  // the slopes' bounds by a product, inside their margins
  int32_t limit = 0;
  int32_t coarse = 0;  // the limit among the wedges' 16-bit values
  [[gnu::always_inline]] void Raise(double candidate) {
    S = candidate;
    if (S >= 3200.0) {
      limit = INT32_MAX;  // the ceiling is capped: nothing more can change it
      coarse = qvradar::WedgeHorizon::Coarse(limit);
      return;
    }
    // The lattice keeps the ceiling in tenths cut down: a cut that stays below the next
    // tenth above the best so far cannot change it.
    const double next = (Floor(CQvEchoCalc::kScale * S) + 1) / CQvEchoCalc::kScale;
    const double slope = (next - 1e-7 * (1 + next) - Tr) * perReach;
    const double margin = 1e-9 + 1e-7 * std::fabs(slope) + (1e-6 + 1e-9 * std::fabs(Tr)) * perReach;
    const double units = Floor((slope - margin) / CQvEchoCalc::kSlopeStep) - 1;
    // Below the slope units' range (or at the radar itself, where the slope has no value)
    // the least limit: nothing passes.
    limit = units >= double(INT32_MAX) ? INT32_MAX - 1 : units >= -double(INT32_MAX) ? int32_t(units) : INT32_MIN;
    coarse = qvradar::WedgeHorizon::Coarse(limit);
  }
};

struct CeilingWalk {
  const CQvEchoCalc::Cuts& cuts;
  // The heights line by line: the two nodes a crossing reads sit side by side, in one
  // cache line rather than a whole grid row apart.
  const int32_t* heights;
  int32_t stride;
  const std::vector<int32_t>& across;
  double from, toRadar, Zr, spacing, perSpacing;
  int32_t n;
  BestRay& best;
  int64_t* tests;
  int32_t family;  // 1 columns, 2 rows
  CQvEchoCalc::WalkHint* grazed;  // the cut that last raised the best, or left as it was
  int32_t done0 = 0, done1 = -1;  // cuts already tested
  // 1 / (radar - line) of every line, for the screening ratio where no ratios are kept.
  const double* inverse = nullptr;
  double magnitude = 0;  // |Zr| and four times the largest height, metres

  int32_t Line(int32_t k) const { return cuts.Line(k); }
  // The cell Exact reads: by a product, and by the quotient Exact takes where the product
  // lies too near a whole cell to be sure of it.
  int32_t Cell(int32_t k) const {
    const double u = (from + toRadar * cuts.Along(k) - across[0]) * perSpacing;
    // Cut toward zero by the conversion, as std::trunc would, in fewer steps.
    if (std::fabs(u) < 1e15) {
      const int64_t c = static_cast<int64_t>(u);
      const double part = u - double(c);
      if (part > 1e-6 && part < 1 - 1e-6) return c <= 0 ? 0 : c >= n - 2 ? n - 2 : static_cast<int32_t>(c);
    }
    const double p = from + toRadar * cuts.Along(k);
    return CellOf((p - across[0]) / spacing, n);
  }
  double Along(int32_t k) const { return cuts.Along(k); }
  // Cut k lies about k + 1 lines from the point.
  int32_t StepNear(double a) const {
    return cuts.count == 0 ? 0 : static_cast<int32_t>(std::min(a * cuts.perShare, 2e9)) - 1;
  }
  // The ray from the radar through the terrain where the line of sight crosses grid line
  // `line`, cut k's.
  [[gnu::always_inline]] double Candidate(int32_t k, int32_t line) const {
    const double p = from + toRadar * cuts.Along(k);
    const int32_t m = Cell(k);
    const int32_t* node = heights + size_t(line) * stride + m;
    const double h0 = node[0];
    const double h1 = node[1];
    const double t = ((h1 - h0) * (p - across[m]) / spacing + h0) / 1000.0;
    return best.Tr - (Zr - t) * cuts.Ratio(k);
  }
  // Ratio(k) within three units of its last place, without a quotient.
  double ScreenRatio(int32_t k) const {
    return cuts.ratios ? cuts.ratios[k] : cuts.toPoint * inverse[cuts.Line(k)];
  }
  // The candidate of cut k raises the best so far. At 3200 m the ceiling is decided.
  bool Exact(int32_t k) const {
    if (k >= done0 && k <= done1) return best.S >= 3200.0;
    const int32_t line = cuts.Line(k);
    const double candidate = Candidate(k, line);
    ++*tests;
    if (candidate > best.S) best.Raise(candidate), *grazed = {family, line};
    return best.S >= 3200.0;
  }
  // The same for cuts k0 .. k1 in order, in one loop: the best is raised once, to the
  // largest candidate, and the hint goes to the first cut that gave it, as the tests one by
  // one would leave them (short of the cap, where either way the ceiling is decided).
  bool ExactRun(int32_t k0, int32_t k1) const {
    if (k0 >= done0 && k0 <= done1) k0 = done1 + 1;
    if (k1 >= done0 && k1 <= done1) k1 = done0 - 1;
    if (k0 < done0 && k1 > done1) return ExactRun(k0, done0 - 1) || ExactRun(done1 + 1, k1);
    if (k0 > k1) return best.S >= 3200.0;
    double top = best.S;
    int32_t topLine = 0;
    bool raised = false;
    // Each candidate is screened by products in place of its quotients and by the cut's
    // share of its cell, which put it within a few units of the last place of its terms
    // (the share's of the lattice's width) of the exact value: only one within `slack` of
    // raising the best is worked out exactly, so the best moves as it would.
    const double slack =
        1e-8 * (std::max(ScreenRatio(k0), ScreenRatio(k1)) * magnitude + std::fabs(best.Tr) + 1);
    // The cut's place across its lattice cell as one product and sum in the cut's number:
    // it differs from Cell's by a few units of the last place of the lattice's width, and
    // the cell is clamped into the lattice as Cell clamps it, so the candidate read there
    // (extrapolated at either edge, as Candidate would) stays within the slack.
    const double per = perSpacing;
    const double offset = (from - across[0]) * per, rate = toRadar * cuts.share * per;
    const double lastCell = double(n - 2);
    const double tr = best.Tr, zr = Zr;
    const int32_t* node0 = heights + size_t(Line(k0)) * stride;
    const ptrdiff_t lineStep = ptrdiff_t(cuts.step) * stride;
    auto screenAll = [&](auto ratio) [[gnu::always_inline]] {
      double threshold = top - slack;
      ptrdiff_t row = 0;  // from node0, not a pointer that may step off the lattice's end
      for (int32_t k = k0; k <= k1; ++k, row += lineStep) {
        const double u = offset + rate * double(k + 1);
        const int32_t m = static_cast<int32_t>(std::min(std::max(u, 0.0), lastCell));
        const double share = u - double(m);
        const double h0 = node0[row + m];
        const double h1 = node0[row + m + 1];
        const double t = ((h1 - h0) * share + h0) * 1e-3;
        const double screen = tr - (zr - t) * ratio(k);
        if (screen > threshold) [[unlikely]] {
          const int32_t line = cuts.Line(k);
          const double candidate = Candidate(k, line);
          if (candidate > top) top = candidate, topLine = line, raised = true, threshold = top - slack;
        }
      }
    };
    if (cuts.ratios) {
      const double* const kept = cuts.ratios;
      screenAll([kept](int32_t k) { return kept[k]; });
    } else {
      const double* const inv = inverse;
      const double toPoint = cuts.toPoint;
      const int32_t first = cuts.from, step = cuts.step;
      screenAll([inv, toPoint, first, step](int32_t k) { return toPoint * inv[first + step * (k + 1)]; });
    }
    *tests += k1 - k0 + 1;
    if (raised) best.Raise(top), *grazed = {family, topLine};
    return best.S >= 3200.0;
  }
  // No cut of k1 .. k2 can raise the best when the steepest slope from the radar over
  // their block (in slope units) cannot.
  bool Passes(int32_t, int32_t, int32_t topSlope) const { return topSlope <= best.limit; }
};

}  // namespace

double CQvEchoCalc::Walk(const Cuts& columnCuts, const Cuts& rowCuts,
                         double x, double y, double Tr, double S, WalkHint& hint,
                         int64_t& tests) const {
  WalkHint grazed;
  BestRay best{S, Tr, std::sqrt((m_E - x) * (m_E - x) + (m_N - y) * (m_N - y))};
  best.Raise(S);
  const double dy = m_yH[1] - m_yH[0], dx = m_xH[1] - m_xH[0];
  CeilingWalk columns{columnCuts, m_Ht.data(), m_nyH, m_yH, y, m_N - y, m_Zr, dy, 1 / dy, m_nyH,
                      best, &tests, 1, &grazed};
  CeilingWalk rows{rowCuts, m_H.data(), m_nxH, m_xH, x, m_E - x, m_Zr, dx, 1 / dx, m_nxH,
                   best, &tests, 2, &grazed};
  columns.inverse = m_InverseX.data(), rows.inverse = m_InverseY.data();
  columns.magnitude = rows.magnitude = std::fabs(m_Zr) + 4 * m_HeightBound;
  const int32_t lastColumn = columnCuts.count - 1, lastRow = rowCuts.count - 1;
  if (m_eWalk != qvradar::WalkMode::Reference) {
    // The cuts next to the line where the previous point's best ray grazed the terrain
    // first: neighbouring points mostly share their horizon, and a high best so far passes
    // more blocks. A cut met twice changes nothing.
    auto near = [&](CeilingWalk& w, int32_t last, int32_t line) {
      if (last < 0) return;
      const int32_t k = std::clamp(std::abs(line - w.cuts.Line(0)), 0, last);
      const int32_t s = std::max(0, k - 2), e = std::min(last, k + 2);
      w.ExactRun(s, e);
      w.done0 = s, w.done1 = e;
    };
    if (hint.family == 1) near(columns, lastColumn, hint.line);
    if (hint.family == 2) near(rows, lastRow, hint.line);
    // The rings of the point's wedge from the point to the radar: where a run of rings
    // stands above the best ray (read as it rises), the cuts that may read its nodes go
    // over the pyramid's blocks; the cuts of the other rings cannot raise it.
    int64_t looks = 0;
    auto march = [&](int32_t c0, int32_t c1, int32_t r0, int32_t r1) {
      qvradar::MarchBlocks(m_Pyramid, qvradar::Crossings<CeilingWalk>{columns, c0, c1, true},
                           qvradar::Crossings<CeilingWalk>{rows, r0, r1, false}, &looks, false);
    };
    if (m_Horizon.Empty() || !(best.reach > 0)) {
      march(0, lastColumn, 0, lastRow);
    } else {
      const int32_t wedge = m_Horizon.WedgeNear(x - m_E, y - m_N, hint.wedge);
      hint.wedge = wedge;
      const int16_t* ring = m_Horizon.Rings(wedge);
      const int16_t* group = m_Horizon.Groups(wedge);
      const int16_t* spans = m_Horizon.Spans(wedge);
      constexpr int32_t shift = qvradar::WedgeHorizon::kGroupShift;
      constexpr int32_t spanShift = qvradar::WedgeHorizon::kSpanShift;
      static_assert(spanShift - shift == 3, "a span's groups are looked at as one group's rings are, eight at once");
      const double width = m_Horizon.RingWidth();
      // Cut k crosses the line (k + 1) / perShare of the way from the point, at distance
      // reach (1 - (k + 1) / perShare) from the radar: the cuts whose crossings lie between
      // dLo and dHi from it, and those within a millionth of a cut of it either way (far
      // beyond the rounding of either side).
      auto span = [&](const Cuts& c, int32_t last, double dLo, double dHi, int32_t& k0, int32_t& k1) {
        const double a0 = Ceil((1 - dHi * best.perReach) * c.perShare - 1 - 1e-6);
        const double a1 = Floor((1 - dLo * best.perReach) * c.perShare - 1 + 1e-6);
        k0 = a0 < 0 ? 0 : a0 > last ? last + 1 : static_cast<int32_t>(a0);
        k1 = a1 < 0 ? -1 : a1 > last ? last : static_cast<int32_t>(a1);
      };
      int32_t doneC = 0, doneR = 0;  // the first cuts not yet decided
      constexpr int32_t kLongRun = 16;  // rings from which a run goes over the blocks
      // The rings bound the crossings at their own distances: a run's cuts are those whose
      // crossings lie in its rings.
      auto run = [&](int32_t lowRing, int32_t highRing) {
        int32_t c0, c1, r0, r1;
        const double dLo = lowRing * width, dHi = (highRing + 1) * width;
        span(columnCuts, lastColumn, dLo, dHi, c0, c1);
        span(rowCuts, lastRow, dLo, dHi, r0, r1);
        c0 = std::max(c0, doneC), r0 = std::max(r0, doneR);
        if (highRing - lowRing < kLongRun) {
          // The blocks under a short run mostly stand above the best ray as its rings do:
          // its cuts are tested straight away.
          if (c0 <= c1) columns.ExactRun(c0, c1);
          if (r0 <= r1 && best.S < 3200.0) rows.ExactRun(r0, r1);
        } else if (c0 <= c1 || r0 <= r1) {
          march(c0, std::max(c1, c0 - 1), r0, std::max(r1, r0 - 1));
        }
        doneC = std::max(doneC, c1 + 1), doneR = std::max(doneR, r1 + 1);
      };
      const int32_t top = std::min(m_Horizon.RingCount() - 1, static_cast<int32_t>(best.reach / width) + 1);
      int32_t high = -1;  // the outer ring of the run being gathered
      auto flush = [&](int32_t low) {
        if (high >= 0) run(low, high), high = -1;
      };
      // Span by span, group by group, ring by ring: a clear span or group passes all its
      // rings with one look, and a ring of a standing group is looked at once.
      const int32_t topSpan = top >> spanShift;
      for (int32_t sp = topSpan; sp >= 0 && best.S < 3200.0; --sp) {
        const int32_t spanHigh = sp == topSpan ? top : ((sp + 1) << spanShift) - 1;
        if (spans[sp] <= best.coarse) {
          flush(spanHigh + 1);
          continue;
        }
        // The span's eight groups in one look, again after the best is raised.
        const int32_t lastGroup = (sp << spanShift) >> shift;
        uint32_t standingGroups = m_Horizon.GroupsStanding(group, lastGroup, best.coarse);
        for (int32_t g = spanHigh >> shift; g >= lastGroup && best.S < 3200.0; --g) {
          const int32_t groupHigh = std::min(spanHigh, ((g + 1) << shift) - 1);
          const uint32_t below = (1u << (g - lastGroup)) - 1;  // the span's groups after g
          if (!(standingGroups >> (g - lastGroup) & 1)) {
            if (high < 0) {
              // No run to end: on to the next group that stands, if any.
              if (!(standingGroups & below)) break;
              g = lastGroup + std::bit_width(standingGroups & below);
              continue;
            }
            const int32_t coarse = best.coarse;
            flush(groupHigh + 1);
            if (best.coarse != coarse)
              standingGroups = m_Horizon.GroupsStanding(group, lastGroup, best.coarse);
            continue;
          }
          const int32_t groupCoarse = best.coarse;
          // The group's rings from groupHigh down, a run at a time: where a run ends below
          // a ring that stands, it is tested, and a raised best is looked at again.
          const int32_t base = g << shift;
          uint32_t stand = m_Horizon.RingsStanding(ring, base, best.coarse);
          for (int32_t b = groupHigh - base; b >= 0 && best.S < 3200.0;) {
            if (high < 0) {
              const uint32_t standing = stand & ((2u << b) - 1);
              if (!standing) break;
              b = std::bit_width(standing) - 1;
              high = base + b;
            }
            const uint32_t clear = ~stand & ((2u << b) - 1);
            if (!clear) break;  // the run goes on into the next group
            b = std::bit_width(clear) - 1;
            const int32_t coarse = best.coarse;
            flush(base + b + 1);
            if (best.coarse != coarse) stand = m_Horizon.RingsStanding(ring, base, best.coarse);
            --b;
          }
          if (best.coarse != groupCoarse)
            standingGroups = m_Horizon.GroupsStanding(group, lastGroup, best.coarse);
        }
      }
      if (high >= 0 && best.S < 3200.0) run(0, high);
    }
    tests += looks;
    if (grazed.family) hint.family = grazed.family, hint.line = grazed.line;
  } else {
    // Every cut, capped or not.
    for (int32_t k = 0; k <= lastColumn; ++k) columns.Exact(k);
    for (int32_t k = 0; k <= lastRow; ++k) rows.Exact(k);
  }
  return best.S;
}

void CQvEchoCalc::SweepColumns(int32_t I0, int32_t I1) {
  // Side by side columns row by row: the points of a row lie in the same or neighbouring
  // wedges and their sight lines cross the same terrain, which stays in the core's cache.
  const int32_t count = std::min(I1 - I0, kSweepBlock);
  Cuts columnCuts[kSweepBlock];
  WalkHint hints[kSweepBlock];
  // The cuts of the column walk serve every row of the column; those of the row walk
  // every column of the row.
  // Every point of a column reads the column walk's ratios: kept, not divided again.
  thread_local std::vector<double> ratios[kSweepBlock];
  for (int32_t c = 0; c < count; ++c) {
    const int32_t i = m_b + (I0 + c) * m_f;
    columnCuts[c] = MakeCuts(m_xH, i, m_i0, m_E);
    ratios[c].resize(size_t(std::max(0, columnCuts[c].count)));
    for (int32_t k = 0; k < columnCuts[c].count; ++k) ratios[c][size_t(k)] = columnCuts[c].Ratio(k);
    columnCuts[c].ratios = ratios[c].data();
  }
  int64_t tests = 0;
  for (int32_t J = 0; J < m_nyR; ++J) {
    const int32_t r = m_c + J * m_f;
    const double y = m_yH[r];
    for (int32_t c = 0; c < count; ++c) {
      const int32_t i = m_b + (I0 + c) * m_f;
      const double x = m_xH[i];
      const size_t at = size_t(r) * m_nxH + i;
      const double zone = m_bZones ? m_Z[at] / 1000.0 : 0.0;
      // A point inside a zone is referred to its ground.
      const double G = m_H[at] / 1000.0 - zone;
      const double Tr = m_Zr - G;
      double S = m_bWalls ? WallCeiling(x, y, Tr) : 0.0;
      // Each grid column, then each grid row, strictly between the point and the radar:
      // the ray from the radar grazing the terrain there, above the point's reference height.
      S = Walk(columnCuts[c], m_RowCuts[size_t(J)], x, y, Tr, S, hints[c], tests);
      if (m_bZones) S = std::max(S, zone);
      S = std::min(S, 3200.0);
      m_C[size_t(J) * m_nxR + I0 + c] = static_cast<int16_t>(kScale * S);  // cut toward zero
    }
  }
  m_nTests += tests;
}

bool CQvEchoCalc::SweepHorizon() {
  std::vector<const int32_t*> rows(static_cast<size_t>(m_nyH));
  for (int32_t j = 0; j < m_nyH; ++j) rows[size_t(j)] = m_H.data() + size_t(j) * m_nxH;
  const qvradar::SweepLattice lattice{m_nxH, m_nyH, m_xH.data(), m_yH.data(), rows.data(), m_Ht.data()};
  const qvradar::SweepNodes nodes{m_b, m_c, m_f, m_nxR, m_nyR};
  qvradar::SweepView view;
  view.x = m_E, view.y = m_N, view.z = m_Zr;
  view.within = 1.0;
  // The walk's rounding: of its heights and the radar's altitude, of a crossing's place (by
  // the terrain's steepness there) and of its ratios.
  const double unit = std::ldexp(1.0, -52);
  double place = std::max(std::fabs(m_E), std::fabs(m_N));
  for (const double v : {double(m_xH.front()), double(m_xH.back()), double(m_yH.front()), double(m_yH.back())})
    place = std::max(place, std::fabs(v));
  view.height = 64 * unit * (m_HeightBound + std::fabs(m_Zr) + 1);
  view.gradient = 64 * unit * place;
  view.relative = 64 * unit;
  m_nLines = std::max<int64_t>(1, qvradar::HorizonSweep::Lines(lattice, view));

  // Each point's ceiling from its steepest crossing, where the value and its bound leave one
  // tenth of a metre; the few others walked, as the blocks walk would.
  struct Ceilings : qvradar::SweepVisitor {
    CQvEchoCalc& calc;
    explicit Ceilings(CQvEchoCalc& c) : calc(c) {}
    void Visit(const qvradar::SweepFound* found, int32_t count) override {
      int64_t walked = 0, tests = 0;
      for (int32_t k = 0; k < count; ++k) {
        const qvradar::SweepFound& f = found[k];
        const int32_t i = calc.m_b + f.I * calc.m_f, r = calc.m_c + f.J * calc.m_f;
        const size_t at = size_t(r) * calc.m_nxH + i;
        const double x = calc.m_xH[size_t(i)], y = calc.m_yH[size_t(r)];
        const double zone = calc.m_bZones ? calc.m_Z[at] / 1000.0 : 0.0;
        const double G = f.height / 1000.0 - zone;
        const double Tr = calc.m_Zr - G;
        const double S0 = calc.m_bWalls ? calc.WallCeiling(x, y, Tr) : 0.0;
        double lo = S0, hi = S0;
        if (f.sigma != qvradar::kNoCrossing) {
          const double rise = f.sPoint * f.sigma;
          const double doubt = f.sPoint * f.slack + 1e-12 * (1 + std::fabs(Tr) + std::fabs(rise));
          lo = std::max(lo, Tr + rise - doubt), hi = std::max(hi, Tr + rise + doubt);
        }
        if (calc.m_bZones) lo = std::max(lo, zone), hi = std::max(hi, zone);
        lo = std::min(lo, 3200.0), hi = std::min(hi, 3200.0);
        int16_t ceiling = static_cast<int16_t>(kScale * lo);
        if (ceiling != static_cast<int16_t>(kScale * hi)) {
          WalkHint hint;
          double S = calc.Walk(MakeCuts(calc.m_xH, i, calc.m_i0, calc.m_E), calc.m_RowCuts[size_t(f.J)], x, y, Tr,
                               S0, hint, tests);
          if (calc.m_bZones) S = std::max(S, zone);
          ceiling = static_cast<int16_t>(kScale * std::min(S, 3200.0));
          ++walked;
        }
        calc.m_C[size_t(f.J) * calc.m_nxR + f.I] = ceiling;
      }
      if (walked) calc.m_nWalked += walked, calc.m_nTests += tests;
    }
  } ceilings(*this);
  return qvradar::HorizonSweep::Run(lattice, nodes, view, ceilings, m_nThreads, &m_bStop, &m_nSwept);
}

bool CQvEchoCalc::Run(const std::string& progressText) {
  if (m_bRunning || m_H.empty() || m_C.empty()) return false;
  m_bStop = false;
  m_nDone = 0;
  m_nTests = 0;
  try {
    m_RowCuts.resize(size_t(m_nyR));
    m_InverseX.resize(size_t(m_nxH));
    m_InverseY.resize(size_t(m_nyH));
  } catch (const std::bad_alloc&) {
    plat::MessageBox(kNoMemory, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  for (int32_t J = 0; J < m_nyR; ++J) m_RowCuts[size_t(J)] = MakeCuts(m_yH, m_c + J * m_f, m_j0, m_N);
  // The lines within 1 m of the radar, where these have no use, are never cut.
  for (int32_t i = 0; i < m_nxH; ++i) m_InverseX[size_t(i)] = 1 / (m_E - m_xH[size_t(i)]);
  for (int32_t j = 0; j < m_nyH; ++j) m_InverseY[size_t(j)] = 1 / (m_N - m_yH[size_t(j)]);
  m_HeightBound = 0;
  for (const int32_t h : m_H) m_HeightBound = std::max(m_HeightBound, std::fabs(double(h)));
  m_HeightBound /= 1000;
  m_bRunning = true;
  if (m_pHost) m_pHost->StartProgress(progressText, m_nxR);
  std::mutex lock;
  std::condition_variable wake;
  bool finished = false;
  std::exception_ptr failed;
  m_nWalked = 0;
  m_nSwept = 0;
  std::thread sweep([&] {
    try {
      if (m_eWalk == qvradar::WalkMode::Sweep) {
        if (SweepHorizon()) m_nDone = m_nxR;
      } else {
      qvma::ParallelFor(
          size_t((m_nxR + kSweepBlock - 1) / kSweepBlock),
          [&](size_t B) {
            // The stop request is read between blocks of columns; a block once begun is
            // finished.
            if (m_bStop) return;
            const int32_t I0 = static_cast<int32_t>(B) * kSweepBlock, I1 = std::min(m_nxR, I0 + kSweepBlock);
            SweepColumns(I0, I1);
            m_nDone += I1 - I0;
            wake.notify_one();
          },
          m_nThreads);
        m_nWalked = int64_t(m_nxR) * m_nyR;
      }
    } catch (...) {
      failed = std::current_exception();
    }
    std::lock_guard<std::mutex> g(lock);
    finished = true;
    wake.notify_one();
  });
  {
    std::unique_lock<std::mutex> g(lock);
    while (!finished) {
      g.unlock();
      if (m_pHost) {
        m_pHost->Pump();
        m_pHost->StepProgress(m_eWalk == qvradar::WalkMode::Sweep
                                  ? static_cast<int32_t>(std::min<int64_t>(m_nxR, m_nSwept * m_nxR / m_nLines))
                                  : m_nDone.load());
      }
      g.lock();
      if (!finished) wake.wait_for(g, std::chrono::milliseconds(20));
    }
  }
  sweep.join();
  if (m_pHost) {
    m_pHost->StepProgress(m_nxR);
    m_pHost->EndProgress();
  }
  m_bRunning = false;
  if (failed) {
    plat::MessageBox(kNoMemory, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  return !m_bStop && m_nDone == m_nxR;
}

// ---- result grids ----

bool CQvEchoCalc::WriteResultGrid(const StagedGridName& name, int32_t groupFlag) const {
  const std::string& path = name.temporary;
  if (m_C.empty() || m_nxR < 1 || m_nyR < 1) return false;
  const int32_t res = m_nxR > 1 ? m_xR[1] - m_xR[0] : (m_nyR > 1 ? m_yR[1] - m_yR[0] : 1);
  CGridData g;
  if (!g.CreateGridVersion(1, path, "RAD1", 2, m_nxR, m_nyR, 1, 0, 256)) return false;
  g.SetXYZGrid(m_xR.front(), m_yR.front(), 1, m_xR.back(), m_yR.back(), 1, res, res, 1, m_nxR,
               m_nyR, 1, 1);
  g.SetTitle(name.path.substr(0, 80));
  g.Header().valueScale = (groupFlag & 1) ? 1 : kScale;
  bool ok = true;
  for (int32_t j = 0; j < m_nyR && ok; ++j) ok = g.WriteRow(j + 1, &m_C[size_t(j) * m_nxR]);
  if (!ok) {
    g.DiscardGrid();
    return false;
  }
  return g.CloseGrid(true);
}

bool CQvEchoCalc::OpenResult(const std::string& path, CGridData& grid, const char* failText) const {
  if (!grid.OpenGrid(path, "RAD1", kResultRead)) {
    if (failText) plat::MessageBox(std::string(failText) + path);
    return false;
  }
  if (grid.GetNx() != m_nxR || grid.GetNy() != m_nyR || grid.GetDataType() != 2) {
    grid.CloseGrid(false);
    if (failText)
      plat::MessageBox("The result file does not match the calculation region:\n\n" + path);
    return false;
  }
  return true;
}

bool CQvEchoCalc::ReadResultGrid(const std::string& path) {
  if (m_C.empty()) return false;
  CGridData g;
  if (!OpenResult(path, g, nullptr)) return false;
  bool ok = true;
  for (int32_t j = 0; j < m_nyR && ok; ++j) ok = g.ReadRow(j + 1, &m_C[size_t(j) * m_nxR]) == m_nxR;
  g.CloseGrid(false);
  return ok;
}

bool CQvEchoCalc::MergeResults(int32_t radars, const std::vector<std::string>& files,
                               int32_t displayType, int32_t ceilingType, int32_t ceiling,
                               const int32_t* eastings, const int32_t* northings,
                               const int32_t* radii, int32_t commonRadius) {
  if (m_C.empty() && !PrepareResultLattice()) return false;
  const bool group = (displayType & 1) != 0;
  std::fill(m_C.begin(), m_C.end(), group ? int16_t{0} : kNoCeiling);
  const int32_t threshold = kScale * ceiling;
  std::vector<int16_t> row(m_nxR);
  for (int32_t k = 0; k < radars && k < static_cast<int32_t>(files.size()); ++k) {
    const double radius = eastings && northings && radii ? radii[k] : commonRadius;
    const bool limit = eastings && northings && radius > 0;
    CGridData g;
    if (!OpenResult(files[k], g, "Could not open the result file for merging:\n\n")) return false;
    for (int32_t j = 0; j < m_nyR; ++j) {
      if (g.ReadRow(j + 1, row.data()) != m_nxR) {
        g.CloseGrid(false);
        plat::MessageBox("Could not open the result file for merging:\n\n" + files[k]);
        return false;
      }
      const double dy = limit ? double(m_yR[j]) - northings[k] : 0.0;
      if (limit && std::fabs(dy) > radius) continue;
      int16_t* out = &m_C[size_t(j) * m_nxR];
      for (int32_t i = 0; i < m_nxR; ++i) {
        if (limit) {
          const double dx = double(m_xR[i]) - eastings[k];
          if (radius * radius < dx * dx + dy * dy) continue;
        }
        const int16_t v = row[i];
        if (!group) {
          if (v < out[i]) out[i] = v;
        } else if (ceilingType == 1 ? v >= threshold : v <= threshold) {
          // 16-bit masks: the 16th radar sets the sign bit, later ones add nothing.
          if (k < 16) out[i] = static_cast<int16_t>(static_cast<uint16_t>(out[i]) + (1u << k));
        }
      }
    }
    g.CloseGrid(false);
  }
  return true;
}

bool CQvEchoCalc::CeilingsAtPoints(const std::vector<int32_t>& eastings,
                                   const std::vector<int32_t>& northings, std::vector<int32_t>& out) {
  if (!m_pRun) return false;
  if (m_C.empty() && !PrepareResultLattice()) return false;
  const CRadarData& run = *m_pRun;
  const int32_t radars = std::clamp(run.NoOfRadars, 0, CRadarData::kMaxRadars);
  const size_t points = std::min(eastings.size(), northings.size());
  out.assign(points * radars, kNoCeiling);
  for (int32_t k = 0; k < radars; ++k) {
    const double radius = run.SpecifyCircleRad == 1   ? run.DisplayCircleRad
                          : run.SpecifyCircleRad == 2 ? run.RadarRadius[k]
                                                      : 0.0;
    CGridData g;
    if (!OpenResult(run.RadarResultFile[k], g, "Could not open the result file for interpolation:\n\n"))
      return false;
    for (size_t p = 0; p < points; ++p) {
      const double x = eastings[p], y = northings[p];
      if (x < run.West || x > run.East || y < run.South || y > run.North) continue;
      double value;
      if (radius > 0) {
        const double ddx = x - run.RadarEasting[k], ddy = y - run.RadarNorthing[k];
        if (std::fabs(ddy) > radius || radius * radius < ddx * ddx + ddy * ddy) continue;
        value = g.GetValueAt(x, y);
      } else if (x > g.GetEast() || y > g.GetNorth() || x < g.GetWest() || y < g.GetSouth()) {
        value = 0;
      } else {
        value = g.InterpolateAt((x - g.GetX0()) / g.GetDx() + 1, (y - g.GetY0()) / g.GetDy() + 1);
      }
      out[p * radars + k] = static_cast<int32_t>(std::trunc(value + 0.5));
    }
    g.CloseGrid(false);
  }
  return true;
}
