/*
 * Turns a run's flow grid (".FTV") into wind speed, power density and energy values on the site
 * grid, for display or for storing as grids of their own. Init comes first: it sizes the
 * per-direction arrays and reads the flow speeds at the reference point, by which the levels are
 * later divided. AnalyseProfile then combines those speeds with the ratios in ".FRF" to get a
 * reference speed per direction and height, and the results in wind units depend on it.
 * GetGridData fills m_rows with one quantity, from a stored grid where one was made and otherwise
 * through Produce. The Create functions run the same calculation over the levels and set a flag
 * that lets GetGridData read the files instead.
 */
#include "windflow/model/qvstreamanal.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvflowdata.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/settings/qvyielddata.h"
#include "datadocs/settings/streamvel.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/yield/qvyieldcalc.h"
#include "foundation/globalvars.h"
#include "foundation/errors/errorlist.h"
#include "foundation/weibull.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/inputs/convert/gridprogress.h"
#include "terrain/inputs/formats/gridreader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// The gap between 1 and the next double. It serves as "practically zero" for roughness lengths,
// reference-point speeds and the excess of a speed ratio over 1.
constexpr double kEps = 2.220446049250313e-16;

}  // namespace

CQvStreamAnal::CQvStreamAnal() : m_rose(nullptr) {}

CQvStreamAnal::~CQvStreamAnal() = default;

// The parts are simply joined, so the folder has to end with its separator already. Without a run
// the result is the folder followed by the extension.
std::string CQvStreamAnal::ResultPath(const std::string& extension) const {
  return m_strFolder + (m_pRun ? m_pRun->m_strRunName : std::string()) + extension;
}

void CQvStreamAnal::FreeRows() {
  m_rows.clear();
  m_nx = m_ny = 0;
}

// The stored flags go together with the arrays: they vouch for grids made from these values, and
// after a change of run they would make GetGridData read the files as if they were up to date.
void CQvStreamAnal::FreeProfileArrays() {
  m_speedRatio.clear();
  m_exponent.clear();
  m_upstreamZ0.clear();
  m_z0.clear();
  m_refSpeed.clear();
  m_anemVels.clear();
  m_directions.clear();
  m_sectorDirections.clear();
  m_nSectors = 0;
  m_bProfile = m_bStoredEnergy = m_bStoredWatts = m_bStoredSpeed = false;
}

// The project may be null here; the functions that write grids test for it later. A false return
// can leave the members partly filled, so the object must not be used until Init succeeds.
bool CQvStreamAnal::Init(CQVProject* project, CQVFlowData* run, const std::string& resultsFolder) {
  FreeProfileArrays();
  FreeRows();
  m_pProject = project;
  m_pRun = run;
  m_strFolder = resultsFolder;
  if (!run) return false;
  // Negative counts become zero, because the casts to size_t below would turn them into huge array
  // sizes.
  m_nHeights = std::max(run->NoOfHeights, 0);
  m_nDirections = std::max(run->NoOfDirections, 0);
  m_dAirDensity = 1.225;
  const size_t D = static_cast<size_t>(m_nDirections), H = static_cast<size_t>(m_nHeights);
  m_speedRatio.assign(D, 0);
  m_exponent.assign(D, 0);
  m_upstreamZ0.assign(D, 0);
  m_z0.assign(D, 0);
  m_refSpeed.assign(D, std::vector<double>(H, 0));
  // One flat array, direction by direction: direction index d (from 0) and height k (from 1) are
  // at d * H + k - 1. With 3 heights, the second direction's second height is at 1 * 3 + 2 - 1 =
  // 4, the same order as the grid's levels.
  m_anemVels.assign(D * H, 0);
  // Has to follow the sizing above, since the copy in GetAnemVels is bounded by the size of
  // m_anemVels.
  if (!GetAnemVels()) return false;
  CGridData grid;
  if (!OpenInputGrid(grid, ResultPath(".FTV"))) return false;
  // Rounds to whole metres before going to centimetres, so 1234.6 m becomes 1235 m and then
  // 123500.
  auto cm = [](double metres) { return static_cast<int32_t>(std::lround(metres) * 100); };
  m_region.SetRegionCM(cm(grid.GetWest()), cm(grid.GetSouth()), cm(grid.GetEast()), cm(grid.GetNorth()));
  const int32_t nx = grid.GetNx();
  // The extent is rounded to whole metres and divided by the nx - 1 intervals between the points:
  // 5000 m with 101 points gives 50. A single column has no interval, and the zero then leaves the
  // region's spacing as it is.
  const int32_t spacing =
      nx > 1 ? static_cast<int32_t>(grid.GetEast() - grid.GetWest() + 0.5) / (nx - 1) : 0;
  if (spacing > 0) m_region.SetGridSpacing(spacing);
  grid.CloseGrid();
  return true;
}

// Which test applies depends on the format of the run. A false return stops Init, while a point
// outside the inner region brings up a warning and the checks go on.
bool CQvStreamAnal::CheckReferencePoint() {
  const CQVFlowData& d = *m_pRun;
  // Widened to 64 bits before subtracting, because the squares below soon pass the 32-bit range:
  // 100 km is 100000 m, and its square is 10^10.
  const int64_t dE = int64_t{d.East} - d.WEOrigin, dN = int64_t{d.North} - d.SNOrigin;
  const double r = std::sqrt(double(dE * dE + dN * dN));
  const int64_t we = int64_t{d.NoOfWEPoints} * d.WESpacing, sn = int64_t{d.NoOfSNPoints} * d.SNSpacing;
  const int32_t source = d.m_header.Format;
  if (source == 2) {
    // N points span N - 1 spacings, so one spacing comes off before halving. With 101 points at 50
    // m, we is 5050 and the limit is (5050 - 50) / 2 = 2500 m either side of the origin.
    if (std::llabs(dE) <= (we - d.WESpacing) / 2 && std::llabs(dN) <= (sn - d.SNSpacing) / 2) return true;
    plat::MessageBox(qvgrid::Printf("%s\n\n%s", "The anemometer reference point is not on the WAsP grid region.",
                            "Change the reference point in the analysis data."));
    return false;
  }
  if (source == 3 || source == 4) {
    if (std::llabs(dE) <= we / 2 && std::llabs(dN) <= sn / 2) return true;
    plat::MessageBox(qvgrid::Printf("%s\n\n%s", "The anemometer reference point is not on the grid region.",
                            "Change the reference point in the analysis data."));
    return false;
  }
  if (d.HeightCalculation != 0 || d.RoughnessCalculation == 1) {
    // InnerRegion is a percentage of the full width, so dividing by 200 gives a radius. 40 percent
    // of 10000 m by 8000 m gives 2000 and 1600, and the smaller one counts.
    const double c = std::min(d.InnerRegion * double(we) / 200, d.InnerRegion * double(sn) / 200);
    if (r > c)
      plat::MessageBox(qvgrid::Printf("%s%s %ldm.\n\n%s\n%s",
                              "WARNING!\n\nThe anemometer reference point is not within the inner region ",
                              "radius of ", static_cast<long>(c),
                              "If this is not intended change the reference point in the analysis data.",
                              "Alternatively increase the domain size or the inner region percentage."));
  }
  // The largest circle that stays one spacing inside the shorter side: 101 points at 50 m give
  // 5050 / 2 - 50 = 2475 m. Unlike the box tests above, this one compares the straight-line
  // distance r.
  const int64_t b = std::min(we / 2 - d.WESpacing, sn / 2 - d.SNSpacing);
  if (r > double(b)) {
    plat::MessageBox(qvgrid::Printf("%s%s %ldm.\n\n%s\n\n%s",
                            "The anemometer reference point is not within the calculation domain ",
                            "radius of ", static_cast<long>(b),
                            "The reference point must be at least one grid spacing inside the domain.",
                            "Change the reference point in the analysis data or increase the domain size."));
    return false;
  }
  return true;
}

bool CQvStreamAnal::GetAnemVels() {
  if (!CheckReferencePoint()) return false;
  const std::string path = ResultPath(".FTV");
  CQvStreamVel vel;
  if (!vel.LoadGridFile(path)) {
    plat::MessageBox("Error reading flow file\n\n" + path + "\n\n" +
                     GetErrorNumberText(vel.m_nError, path, "CQvStreamAnal::GetAnemVels()"));
    return false;
  }
  vel.m_nNormalise = 1;
  vel.m_nRefEasting = m_pRun->East;
  vel.m_nRefNorthing = m_pRun->North;
  std::vector<double> values;
  if (!vel.ReadAllLevelsAtReference(values)) {
    plat::MessageBox(GetErrorNumberText(vel.m_nError, "", "CQvStreamAnal::GetAnemVels()"));
    return false;
  }
  // Copies as far as both arrays reach. Entries without a value stay zero, and AnalyseProfile
  // refuses a zero at either of its two profile heights.
  for (size_t k = 0; k < m_anemVels.size() && k < values.size(); ++k) m_anemVels[k] = values[k];
  return true;
}

// Other programs may read the file meanwhile but not write to it. On success m_strStamp takes the
// creation text of this grid, so it belongs to the grid opened last.
bool CQvStreamAnal::OpenInputGrid(CGridData& grid, const std::string& path) {
  if (path.empty()) return false;
  if (grid.OpenGrid(path, "", CDAFile::modeRead | CDAFile::shareDenyWrite)) {
    m_strStamp = grid.GetCreationText();
    return true;
  }
  // The remainder keeps the last four digits, the cause, and drops what is added above them: 50002
  // leaves 2.
  const int32_t cause = grid.GetGridError() % 10000;
  if (cause == plat::CauseSharingViolation)
    plat::MessageBox("Data file is locked by other user :\n\n" + path);
  else if (cause == plat::CauseFileNotFound)
    plat::MessageBox("Results file could not be found for run :\n\n" + m_pRun->m_strRunName);
  else
    plat::MessageBox("Error opening grid data file :\n\n" + path);
  return false;
}

// Density from the standard atmosphere: 1.225 kg/m3 at 288.15 K, falling with the pressure ratio
// and with the site's absolute temperature. Produce uses the result for the power density.
void CQvStreamAnal::SetAirDensity() {
  const CQVFlowData& d = *m_pRun;
  if (d.DensityCorrection == 0) {
    m_dAirDensity = 1.225;
    return;
  }
  const double T = d.Temperature + 273.15, h = d.Altitude;
  double site, sea;
  // Setting 1 takes the temperature as a sea-level value and cools it by 0.0065 K per metre up to
  // the site; the other settings take it as measured at the site and work down. For 15 degrees at
  // sea level and 1000 m altitude, site is 281.65, sea 288.15 and the density about 1.112.
  if (d.DensityCorrection == 1) {
    site = T - 0.0065 * h;
    sea = T;
  } else {
    site = T;
    sea = T + 0.0065 * h;
  }
  m_dAirDensity = 1.225 * std::pow(site / sea, 5.25588) * 288.15 / site;
}

// Fills the run's directions and, if a rose file is named and opens, one representative direction
// per sector. In the other cases m_nSectors stays zero, which is how AnalyseProfile sees that
// there is no rose.
void CQvStreamAnal::LoadDirections() {
  m_directions.assign(m_pRun->m_directions.begin(),
                      m_pRun->m_directions.begin() +
                          std::min<size_t>(m_pRun->m_directions.size(), static_cast<size_t>(m_nDirections)));
  m_nSectors = 0;
  m_sectorDirections.clear();
  if (m_pRun->RoseFile.empty()) return;
  m_rose.ResetData();
  std::vector<std::string> full;
  if (m_pProject) m_pProject->MakeFullPaths(full, {m_pRun->RoseFile});
  if (!m_rose.OnOpenDocument(full.empty() ? m_pRun->MakeProjectFilePath(m_pRun->RoseFile) : full.front()))
    return;
  m_nSectors = m_rose.NoOfSectors;
  for (int32_t i = 0; i < m_nSectors; ++i) {
    const float start = m_rose.m_sectorStart[static_cast<size_t>(i)];
    const float end = m_rose.m_sectorEnd[static_cast<size_t>(i)];
    // Distribution type 101 gives the direction itself as the sector start. For the other types
    // the middle is used, so a sector from 15 to 45 degrees stands for 30.
    m_sectorDirections.push_back(m_rose.DistributionType == 101 ? start : (start + end) / 2);
  }
}

// For each direction, derives the speed ratio between two chosen heights, fits a power-law
// exponent and a roughness length to it, and spreads the reference wind over the heights.
// m_bProfile turns true at the very end, so a failure on the way leaves it false.
bool CQvStreamAnal::AnalyseProfile() {
  m_bProfile = m_bStoredEnergy = m_bStoredWatts = m_bStoredSpeed = false;
  CQVFlowData& run = *m_pRun;
  const std::string path = ResultPath(".FRF");
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    plat::MessageBox(GetErrorNumberText(plat::CauseFileNotFound, path, "CQvStreamAnal::AnalyseProfile()"));
    return false;
  }
  std::string line;
  // The first two lines are headings. After them comes one line per height, direction by
  // direction.
  std::getline(in, line);
  std::getline(in, line);
  const int32_t H = m_nHeights;
  if (H < 1 || static_cast<int32_t>(run.m_heights.size()) < H) return false;
  // Height1 and Height2 are height numbers counted from 1, and the corrected values are written
  // back to the run. An upper number of 1 or beyond the last height becomes the top one, and a
  // lower number not below the upper one falls back to 1.
  if (run.Height2 > H || run.Height2 == 1) run.Height2 = H;
  if (run.Height1 >= run.Height2) run.Height1 = 1;
  run.Height1 = std::max(run.Height1, 1);
  run.Height2 = std::max(run.Height2, 1);
  const double z1 = run.m_heights[static_cast<size_t>(run.Height1 - 1)];
  const double z2 = run.m_heights[static_cast<size_t>(run.Height2 - 1)];
  double uRef = 0, zRef = run.Height;
  if (run.WindSpec == 0) {
    uRef = run.MeanWindSpeed;
  } else if (run.WindSpec == 1) {
    // The mean of a Weibull distribution is its scale times Gamma(1 + 1/k). Shape 2 and scale 8
    // give 0.886 * 8 = 7.09.
    uRef = GammaFunction(1 + 1.0 / run.WeibullShape) * run.WeibullScale;
  } else if (run.ProfileSpec != 2) {
    // No distribution to take the reference wind from.
    plat::MessageBox(qvgrid::Printf("Wind climate setting %ld is not supported", static_cast<long>(run.WindSpec)));
    return false;
  }
  LoadDirections();
  if (run.ProfileSpec == 2) {
    if (m_nSectors <= 0) return false;
  } else {
    // With one reference wind for every direction the sectors must not be used, so the rose that
    // LoadDirections may have read is dropped again. The list of directions is kept.
    m_rose.ResetData();
    m_nSectors = 0;
    m_sectorDirections.clear();
  }
  // The ratio starts at zero, so a file without data lines ends at the message below instead of
  // giving a profile.
  double dir = 0, height = 0, z0u = 0, ratio = 0;
  for (int32_t d = 0; d < m_nDirections; ++d) {
    double u1 = 0, u2 = 0;
    for (int32_t k = 1; k <= H; ++k) {
      if (std::getline(in, line)) std::sscanf(line.c_str(), "%lf %lf %lf %lf", &dir, &height, &z0u, &ratio);
      const double a = m_anemVels[static_cast<size_t>(d * H + k - 1)];
      // The reference-point speed matters at the two profile heights alone: u1 is a divisor and u2
      // goes into a logarithm. The ratio must be nonzero at every height.
      if (ratio == 0 || ((k == run.Height1 || k == run.Height2) && a == 0)) {
        plat::MessageBox(std::string("A velocity ratio of zero has been calculated.\n\n") +
                         "It is possible that the reference point is" +
                         " not in the\ncalculation domain for " +
                         qvgrid::Printf("direction %.1lf, and height %.1lf.", dir, height));
        return false;
      }
      if (k == run.Height1) u1 = a * ratio;
      if (k == run.Height2) u2 = a * ratio;
    }
    double s = 1, alpha = 0, z0 = z0u;
    if (H > 1) {
      // The factor by which a logarithmic profile over the upwind roughness grows from z1 to z2.
      // For heights 10 and 40 and roughness 0.1 it is ln 400 / ln 100 = 1.301. It is left at 1 for
      // a negligible roughness and for format 2.
      const double r = (z0u < kEps || run.m_header.Format == 2) ? 1 : std::log(z2 / z0u) / std::log(z1 / z0u);
      s = u2 * r / u1;
      // The power-law exponent that gives the ratio s between the two heights: ln 1.301 / ln 4 =
      // 0.19 in the example above if u1 equals u2. Equal heights would divide by ln 1 = 0, so they
      // give 0.
      alpha = z2 == z1 ? 0 : std::log(s) / std::log(z2 / z1);
      // A speed that does not grow with height has no logarithmic profile, and s - 1 is a divisor
      // below, so the smallest roughness is used.
      if (s - 1 < kEps) {
        z0 = 0.0001;
      } else {
        // Solves s = ln(z2 / z0) / ln(z1 / z0) for z0. With s = 1.301 and heights 10 and 40 the
        // exponent is (2.996 - 3.689) / 0.301 = -2.303, which returns the roughness 0.1.
        z0 = std::exp((s * std::log(z1) - std::log(z2)) / (s - 1));
        // Written as a negated comparison so that a result that is not a number also ends at the
        // lower limit.
        if (!(z0 > 0.0001)) z0 = 0.0001;
      }
    } else if (z0u > 0) {
      s = std::log(z2 / z0u) / std::log(z1 / z0u);
      if (z2 != z1) alpha = std::log(s) / std::log(z2 / z1);
    }
    m_speedRatio[static_cast<size_t>(d)] = s;
    m_exponent[static_cast<size_t>(d)] = alpha;
    m_upstreamZ0[static_cast<size_t>(d)] = z0u;
    m_z0[static_cast<size_t>(d)] = z0;
    int law = run.ProfileSpec == 1 ? 2 : 1;  // 1 power, 2 logarithmic
    // The fitted exponent and roughness are the defaults; with a rose all four values are replaced
    // by those of the matching sector.
    double u = uRef, zr = zRef, a = alpha, zz0 = z0;
    if (run.ProfileSpec == 2) {
      const float D = m_directions[static_cast<size_t>(d)];
      int32_t sector = 0;
      // Picks the first sector whose end is not below the direction. With 12 sectors ending at 15,
      // 45 and so on to 345, direction 90 gets index 3. Direction 350 lies past the last end and
      // stays with sector 0, which spans north.
      if (m_rose.m_sectorEnd[static_cast<size_t>(m_nSectors - 1)] > D) {
        while (sector < m_nSectors - 1 && D > m_rose.m_sectorEnd[static_cast<size_t>(sector)]) ++sector;
      }
      u = m_rose.m_meanSpeed[static_cast<size_t>(sector)];
      zr = m_rose.ReferenceHeight;
      a = m_rose.m_exponent[static_cast<size_t>(sector)];
      zz0 = m_rose.m_z0[static_cast<size_t>(sector)];
      // Rose profile types 1 and 3 use the power law and type 2 the logarithmic one. Any other
      // type gives 0, and the speeds of that direction are then zero.
      law = (m_rose.ProfileType == 1 || m_rose.ProfileType == 3) ? 1 : m_rose.ProfileType == 2 ? 2 : 0;
    }
    for (int32_t h = 0; h < H; ++h) {
      const double z = run.m_heights[static_cast<size_t>(h)];
      double v = 0;
      if (law == 1) v = u * std::pow(z / zr, a);
      else if (law == 2) v = u * std::log(z / zz0) / std::log(zr / zz0);
      m_refSpeed[static_cast<size_t>(d)][static_cast<size_t>(h)] = v;
    }
  }
  m_bProfile = true;
  return true;
}

// Reads one level divided by its speed at the reference point, so a value of 1 means "as windy as
// the reference point". n and h count from 1.
bool CQvStreamAnal::ReadNormalisedLevel(CGridData& grid, int32_t n, int32_t h,
                                        std::vector<std::vector<float>>& rows) {
  const int32_t level = (n - 1) * m_nHeights + h;
  grid.SetLevel(level);
  const double a = m_anemVels[static_cast<size_t>(level - 1)];
  // A speed of practically zero cannot be divided by, so such a level is passed on unscaled.
  const float f = static_cast<float>(a > kEps ? 1 / a : 1);
  rows.assign(static_cast<size_t>(grid.GetNy()), std::vector<float>(static_cast<size_t>(grid.GetNx()) + 2, 0));
  for (int32_t j = 0; j < grid.GetNy(); ++j) {
    if (grid.ReadRow(j + 1, rows[static_cast<size_t>(j)].data()) != grid.GetNx()) {
      plat::MessageBox(GetErrorNumberText(grid.GetGridError(), grid.GetPathName(),
                                          "CQvStreamAnal::ReadNormalisedLevel()"));
      return false;
    }
    for (float& v : rows[static_cast<size_t>(j)]) v *= f;
  }
  return true;
}

// The counterpart of ReadNormalisedLevel for a rose sector, whose direction need not be one of the
// calculated ones. The sector counts from 0 but h from 1. Each call loads the flow file again, so
// a sum over 12 sectors loads it 12 times.
bool CQvStreamAnal::SectorLevel(int32_t sector, int32_t h, std::vector<std::vector<float>>& rows) {
  const std::string path = ResultPath(".FTV");
  CQvStreamVel vel;
  if (!vel.LoadGridFile(path)) {
    plat::MessageBox("Error reading flow file\n\n" + path);
    return false;
  }
  vel.m_nNormalise = 1;
  vel.m_nRefEasting = m_pRun->East;
  vel.m_nRefNorthing = m_pRun->North;
  std::vector<float> level(static_cast<size_t>(vel.m_nx) * vel.m_ny);
  if (!vel.ReadLevelForDirection(m_sectorDirections[static_cast<size_t>(sector)], h, level.data())) {
    plat::MessageBox(GetErrorNumberText(vel.m_nError, "", "CQvStreamAnal::GetWattsRose()"));
    return false;
  }
  rows.assign(static_cast<size_t>(vel.m_ny), std::vector<float>(static_cast<size_t>(vel.m_nx) + 2, 0));
  // Cuts the flat buffer, nx values per row, into rows of the same layout that ReadNormalisedLevel
  // makes, so Produce can treat both alike.
  for (int32_t j = 0; j < vel.m_ny; ++j)
    std::copy_n(level.begin() + static_cast<std::ptrdiff_t>(j) * vel.m_nx, vel.m_nx, rows[static_cast<size_t>(j)].begin());
  return true;
}

// The quantity of kind 0..4 into m_rows from the open speed-up grid.
bool CQvStreamAnal::Produce(CGridData& input, int32_t kind, int32_t n, int32_t h) {
  // Kind 0 is the ratio to the reference point, 1 the speed in direction n, 2 the mean speed, 3
  // the power density contributed by direction or sector n, and 4 the sum of those contributions.
  // SetAirDensity must have run before kinds 3 and 4.
  const int32_t D = m_nDirections;
  m_nx = input.GetNx();
  m_ny = input.GetNy();
  std::vector<std::vector<float>> level;
  // The sums for kinds 2 and 4 are built with add, which accumulates, so they have to start from
  // zero rows of the right size.
  auto zeroRows = [&] { m_rows.assign(static_cast<size_t>(m_ny), std::vector<float>(static_cast<size_t>(m_nx) + 2, 0)); };
  auto add = [&](const std::vector<std::vector<float>>& src, auto f) {
    for (size_t j = 0; j < m_rows.size(); ++j)
      for (int32_t i = 0; i < m_nx; ++i) m_rows[j][static_cast<size_t>(i)] += f(src[j][static_cast<size_t>(i)]);
  };
  const double rho = m_dAirDensity;
  // A wind given by its mean alone has no shape, so 2, the Rayleigh distribution, is assumed.
  const double k = m_pRun->WindSpec == 0 ? 2.0 : m_pRun->WeibullShape;
  const double z = m_pRun->m_heights[static_cast<size_t>(h - 1)];
  // Power follows the mean of the cubed speed, A^3 * Gamma(1 + 3/k), not the cube of the mean.
  // With U = 8, k = 2, density 1.225 and s = 1 this is about 599 W/m2. The D directions count as
  // equally likely, so with 12 of them each contributes about 50.
  auto wattsUniform = [&](int32_t d, double s) {
    const double U = m_refSpeed[static_cast<size_t>(d - 1)][static_cast<size_t>(h - 1)];
    const double A = U / GammaFunction(1 + 1 / k);
    return static_cast<float>(s * s * s * rho / 2 * A * A * A * GammaFunction(1 + 3 / k) / D);
  };
  // Here the sector's own frequency is the weight in place of 1 / D. The height factor f and the
  // local ratio s both scale the speed, so both enter as cubes.
  auto wattsSector = [&](int32_t sector, double s) {
    const double f = m_rose.GetProfileFactor(static_cast<float>(z), sector);
    return static_cast<float>(rho / 2 * f * f * f * m_rose.GetMeanCubedSpeed(sector) *
                              m_rose.m_frequency[static_cast<size_t>(sector)] * s * s * s);
  };
  switch (kind) {
    case 0:
    case 1: {
      if (!ReadNormalisedLevel(input, n, h, m_rows)) return false;
      if (kind == 1) {
        const float U = static_cast<float>(m_refSpeed[static_cast<size_t>(n - 1)][static_cast<size_t>(h - 1)]);
        for (auto& row : m_rows) for (float& v : row) v *= U;
      }
      return true;
    }
    case 2:
      zeroRows();
      if (RoseInUse()) {
        for (int32_t s = 0; s < m_nSectors; ++s) {
          if (!SectorLevel(s, h, level)) return false;
          // The weight does not depend on the point, so it is worked out once per sector: mean
          // speed brought to height z, times the sector's frequency.
          const double w = m_rose.GetProfileFactor(static_cast<float>(z), s) * m_rose.m_meanSpeed[static_cast<size_t>(s)] *
                           m_rose.m_frequency[static_cast<size_t>(s)];
          add(level, [&](float v) { return static_cast<float>(w * v); });
        }
        return true;
      }
      for (int32_t d = 1; d <= D; ++d) {
        if (!ReadNormalisedLevel(input, d, h, level)) return false;
        const double U = m_refSpeed[static_cast<size_t>(d - 1)][static_cast<size_t>(h - 1)];
        add(level, [&](float v) { return static_cast<float>(v * U / D); });
      }
      return true;
    case 3:
      if (RoseInUse()) {
        // n counts from 1 as for directions, but sectors are indexed from 0.
        if (!SectorLevel(n - 1, h, m_rows)) return false;
        for (auto& row : m_rows) for (float& v : row) v = wattsSector(n - 1, v);
        return true;
      }
      if (!ReadNormalisedLevel(input, n, h, m_rows)) return false;
      for (auto& row : m_rows) for (float& v : row) v = wattsUniform(n, v);
      return true;
    case 4:
      zeroRows();
      if (RoseInUse()) {
        for (int32_t s = 0; s < m_nSectors; ++s) {
          if (!SectorLevel(s, h, level)) return false;
          add(level, [&](float v) { return wattsSector(s, v); });
        }
        return true;
      }
      for (int32_t d = 1; d <= D; ++d) {
        if (!ReadNormalisedLevel(input, d, h, level)) return false;
        add(level, [&](float v) { return wattsUniform(d, v); });
      }
      return true;
    default:
      return false;
  }
}

// With no rows the minimum stays at 1e20 and the maximum at -1e20, so a minimum above the maximum
// marks an empty result.
void CQvStreamAnal::UpdateMinMax() {
  m_fMin = 1e20f;
  m_fMax = -1e20f;
  for (const auto& row : m_rows)
    for (int32_t i = 0; i < m_nx; ++i) {
      m_fMin = std::min(m_fMin, row[static_cast<size_t>(i)]);
      m_fMax = std::max(m_fMax, row[static_cast<size_t>(i)]);
    }
}

bool CQvStreamAnal::GetGridData(int32_t kind, int32_t n, int32_t h) {
  // With a rose, n selects a sector for kinds 2 and up; kinds 0 and 1 still refer to a calculated
  // direction. Values out of range are moved to the nearest valid one instead of being refused.
  const int32_t limit = (RoseInUse() && kind >= 2) ? m_nSectors : m_nDirections;
  n = std::clamp(n, 1, std::max(limit, 1));
  h = std::clamp(h, 1, std::max(m_nHeights, 1));
  if (kind == 5 || kind == 6) {
    // The energy grids are made at the first request. They hold a single height, the turbine's
    // hub, so h plays no part in choosing their level.
    if (!m_bStoredEnergy && !CreateEnergyGrids()) return false;
    return kind == 5 ? GetStoredData(".FDE", n) : GetStoredData(".FME", 1);
  }
  // If a stored grid cannot be read, control falls through and the values are calculated from the
  // flow grid.
  if (kind == 2 && m_bStoredSpeed && GetStoredData(".FMV", h)) return true;
  // The level number follows the order in which WriteGrids writes: with 3 heights, direction 2 at
  // height 1 is level 4.
  if (kind == 3 && m_bStoredWatts && GetStoredData(".FDW", (n - 1) * m_nHeights + h)) return true;
  if (kind == 4 && m_bStoredWatts && GetStoredData(".FMW", h)) return true;
  CGridData input;
  FreeRows();
  if (!OpenInputGrid(input, ResultPath(".FTV"))) return false;
  SetAirDensity();
  const bool ok = Produce(input, kind, n, h);
  input.CloseGrid();
  // A failed extraction leaves no rows, so that nothing of it is charted.
  if (!ok) FreeRows();
  UpdateMinMax();
  return ok;
}

bool CQvStreamAnal::GetStoredData(const std::string& extension, int32_t level) {
  const std::string path = ResultPath(extension);
  FreeRows();
  // Tested before opening so that a stored grid that has gone gives a quiet false, without the
  // message OpenInputGrid would show.
  if (!plat::PathExists(path)) return false;
  CGridData grid;
  if (!OpenInputGrid(grid, path)) {
    plat::MessageBox("GetStoredData : GridOpen failure");
    return false;
  }
  if (grid.GetNz() < level || level < 1) return false;
  grid.SetLevel(level);
  m_nx = grid.GetNx();
  m_ny = grid.GetNy();
  m_rows.assign(static_cast<size_t>(m_ny), std::vector<float>(static_cast<size_t>(m_nx) + 2, 0));
  for (int32_t j = 0; j < m_ny; ++j) grid.ReadRow(j + 1, m_rows[static_cast<size_t>(j)].data());
  UpdateMinMax();
  return true;
}

// On success the grid is left open, filled with zeros and with its axes written; the caller writes
// the rows and closes it. On a failure after creation it is discarded here. m is the number of
// directions or sectors, or 0 for a grid with heights only.
bool CQvStreamAnal::CreateOutputGrid(CGridData& out, const std::string& ext,
                                     const std::vector<float>& heights, int32_t m,
                                     const std::vector<float>& directions) {
  const std::string path = ResultPath(ext);
  // The letters of the extension followed by 1, so ".FDV" gives "FDV1".
  const std::string type = ext.substr(ext.size() - 3) + "1";
  const int32_t H = static_cast<int32_t>(heights.size());
  const int32_t levels = m > 0 ? H * m : H;
  const int32_t nx = m_region.GetNumX(), ny = m_region.GetNumY();
  const int32_t dims[4] = {nx, ny, H, m};
  if (!out.CreateGrid(path, type, 4, nx, ny, levels, 4, 256, m > 0 ? 4 : 3, dims)) {
    plat::MessageBox(GetErrorNumberText(out.GetGridError(), "", "CQvStreamAnal::CreateOutputGrid()"));
    return false;
  }
  out.SetTitle(path.substr(0, 80));
  const int32_t s = m_region.GetSpacing();
  // The bounds are the first and last points, hence nx - 1 spacings. The third axis is just the
  // level number from 1 up; the real heights and directions go into the axis vectors below.
  if (!out.SetXYZGrid(m_region.GetXMin(), m_region.GetYMin(), 1, m_region.GetXMin() + (nx - 1) * s,
                      m_region.GetYMin() + (ny - 1) * s, levels, s, s, 1, nx, ny, levels, 1)) {
    plat::MessageBox("SetXYZGrid failure");
    out.DiscardGrid();
    return false;
  }
  std::vector<float> x(static_cast<size_t>(nx)), y(static_cast<size_t>(ny));
  for (int32_t i = 0; i < nx; ++i) x[static_cast<size_t>(i)] = float(m_region.GetXMin() + i * s);
  for (int32_t j = 0; j < ny; ++j) y[static_cast<size_t>(j)] = float(m_region.GetYMin() + j * s);
  const float zero = 0;
  if (out.FillAllRecords(&zero) && out.WriteXCoordinates(x.data()) && out.WriteYCoordinates(y.data()) &&
      out.WriteAxisVector(3, heights.data()) && (m == 0 || out.WriteAxisVector(4, directions.data())))
    return true;
  plat::MessageBox(GetErrorNumberText(out.GetGridError(), "", "CQvStreamAnal::CreateOutputGrid()"));
  out.DiscardGrid();
  return false;
}

// Writes two grids, first the one by direction or sector, then the mean or total. If the second
// fails, the first has already been closed, but the false return keeps the caller from setting its
// stored flag.
bool CQvStreamAnal::WriteGrids(const char* text, const char* byDirection, const char* mean,
                               int32_t byKind, int32_t meanKind, int32_t count, const std::vector<float>& directions) {
  const int32_t H = m_nHeights;
  // One step per level of both grids, the first at once; closed on every way out.
  CGridProgress box(text, int64_t(count + 1) * H + 1);
  int64_t step = 1;
  box.Step(step, text);
  const std::vector<float> heights(m_pRun->m_heights.begin(), m_pRun->m_heights.begin() + H);
  for (const bool perDirection : {true, false}) {
    const std::string ext = perDirection ? byDirection : mean;
    const int32_t m = perDirection ? count : 0;
    const int32_t ny = m_region.GetNumY();
    CGridData out;
    if (!CreateOutputGrid(out, ext, heights, m, directions)) return false;
    bool ok = true;
    // Runs on through both loops, which gives (n - 1) * H + h, the numbering GetGridData uses to
    // read the levels back.
    int32_t level = 1;
    for (int32_t n = 1; ok && n <= (perDirection ? m : 1); ++n) {
      for (int32_t h = 1; ok && h <= H; ++h, ++level) {
        CGridData input;
        FreeRows();
        // The speed-up grid may have gone since the analysis began: no rows, no grid.
        ok = OpenInputGrid(input, ResultPath(".FTV"));
        if (!ok) break;
        SetAirDensity();
        // The second grid has no n of its own: kinds 2 and 4 sum over the directions or sectors
        // themselves and ignore the number passed.
        ok = Produce(input, perDirection ? byKind : meanKind, std::min(n, std::max(count, 1)), h);
        input.CloseGrid();
        if (!ok) break;
        out.SetLevel(level);
        // Bounded by the rows of both the output and the input; output rows beyond the input keep
        // the zeros from CreateOutputGrid.
        for (int32_t j = 0; ok && j < ny && j < m_ny; ++j) ok = out.WriteRow(j + 1, m_rows[static_cast<size_t>(j)].data());
        box.Step(++step, text);
      }
    }
    if (!ok) {
      out.DiscardGrid();
      return false;
    }
    if (!out.CloseGrid(true)) return false;
  }
  return true;
}

bool CQvStreamAnal::CreateSpeedGrids() {
  if (!m_pProject) return false;
  if (m_bStoredSpeed) return true;
  // Organised by calculated direction even with a rose, because kind 1 takes its reference speeds
  // per direction. Kind 2 weights by sector on its own when a rose is in use.
  if (!WriteGrids("Calculating Wind Speeds.", ".FDV", ".FMV", 1, 2, m_nDirections, m_directions)) return false;
  m_bStoredSpeed = true;
  return true;
}

bool CQvStreamAnal::CreateWattsGrids() {
  if (!m_pProject) return false;
  if (m_bStoredWatts) return true;
  // Kind 3 gives a contribution per sector when a rose is in use, so the count and the axis values
  // have to switch together.
  const bool rose = RoseInUse();
  if (!WriteGrids("Calculating Watts/m2.", ".FDW", ".FMW", 3, 4, rose ? m_nSectors : m_nDirections,
                  rose ? m_sectorDirections : m_directions))
    return false;
  m_bStoredWatts = true;
  return true;
}

bool CQvStreamAnal::LoadTurbineType(CWTurbList& list) {
  list.RemoveAll();
  if (m_pRun->TurbineFile.empty()) return false;
  std::vector<std::string> full;
  m_pProject->MakeFullPaths(full, {m_pRun->TurbineFile});
  const std::string path = full.empty() ? m_pRun->TurbineFile : full.front();
  if (!plat::PathExists(path)) {
    plat::MessageBox("Could not find turbine file\n\n" + path);
    return false;
  }
  // One entry per point of the region, to match the turbines that CreateEnergyGrids places.
  const int32_t count = m_region.GetNumX() * m_region.GetNumY();
  if (!list.SetOverrideFile(count, path) || list.GetLoadedCount() < 1) {
    plat::MessageBox("Error reading turbine file\n\n" + path);
    return false;
  }
  return true;
}

void CQvStreamAnal::FillRoseFromWind(float hubHeight) {
  if (m_rose.NoOfSectors > 0 || m_nDirections < 1) return;
  const CQVFlowData& run = *m_pRun;
  const int32_t D = m_nDirections;
  const bool log = run.ProfileSpec == 1;
  m_rose.CreateFromParameters(2, run.WindSpec + 1, 8760, D, 0.1f, log ? 2 : 3, log ? 0.03f : 0.143f,
                              run.MeanWindSpeed, run.WeibullScale, run.WeibullShape);
  for (int32_t i = 0; i < D && i < m_rose.NoOfSectors; ++i) {
    const size_t k = static_cast<size_t>(i);
    // Each sector is centred on its direction: with 12 directions the first runs from -15 to 15
    // degrees. This assumes directions evenly spaced from north, and the equal frequencies add up
    // to 1.
    m_rose.m_sectorStart[k] = static_cast<float>((i - 0.5) * 360.0 / D);
    m_rose.m_sectorEnd[k] = static_cast<float>((i + 0.5) * 360.0 / D);
    m_rose.m_frequency[k] = 1.0f / static_cast<float>(D);
  }
  int32_t nearest = 0;
  // Finds the calculated height closest to the hub; the strict comparison keeps the earlier one on
  // a tie. The sector speeds below are taken at this height, so it must also become the rose's
  // reference height.
  for (int32_t h = 1; h < m_nHeights; ++h)
    if (std::fabs(run.m_heights[static_cast<size_t>(h)] - hubHeight) <
        std::fabs(run.m_heights[static_cast<size_t>(nearest)] - hubHeight))
      nearest = h;
  if (m_nHeights > 0 && run.m_heights[static_cast<size_t>(nearest)] > 0)
    m_rose.ReferenceHeight = run.m_heights[static_cast<size_t>(nearest)];
  const double k = run.WindSpec == 0 ? 2.0 : run.WeibullShape;
  for (int32_t d = 0; d < D && d < m_rose.NoOfSectors && static_cast<size_t>(d) < m_refSpeed.size(); ++d) {
    const size_t s = static_cast<size_t>(d);
    const double U = m_refSpeed[s][static_cast<size_t>(nearest)];
    m_rose.m_meanSpeed[s] = static_cast<float>(U);
    // The inverse of the mean formula in AnalyseProfile: the scale is the mean divided by Gamma(1
    // + 1/k).
    m_rose.m_weibullScale[s] = static_cast<float>(U / GammaFunction(1 + 1 / k));
    m_rose.m_weibullShape[s] = static_cast<float>(k);
    if (log) m_rose.m_z0[s] = static_cast<float>(m_z0[s]);
    else m_rose.m_exponent[s] = static_cast<float>(m_exponent[s]);
  }
}

// Gets the energy at each grid point by placing a turbine of one type on every point and running
// the yield calculation once. The flow file and turbine type are loaded before the rose is
// touched, so their early returns leave it as it was.
bool CQvStreamAnal::CreateEnergyGrids() {
  if (!m_pProject || !m_pRun) return false;
  if (m_bStoredEnergy) return true;
  const std::string path = ResultPath(".FTV");
  CQvStreamVel flow;
  if (!flow.LoadGridFile(path)) {
    plat::MessageBox("Error reading flow file\n\n" + path);
    return false;
  }
  CWTurbList turbines;
  if (!LoadTurbineType(turbines)) return false;
  const CWTurbData* type = turbines.GetTypeData(1);
  const float hub = type ? type->m_fHubHeight : 0.0f;
  flow.m_nGridPointMode = 1;
  if (hub > 0) flow.m_fChosenHeight = hub;
  // Remembered because FillRoseFromWind changes the count. A rose made here is temporary and is
  // cleared again at the end, whether or not the calculation succeeded.
  const bool emptyRose = m_rose.NoOfSectors == 0;
  if (emptyRose) FillRoseFromWind(hub);
  // One turbine at every point of the region, row by row from the south-west.
  CQVLayout layout(m_pProject);
  layout.SetProjectName(m_pProject->GetProjectName());
  const int32_t nx = m_region.GetNumX(), ny = m_region.GetNumY(), s = m_region.GetSpacing();
  CLayout* group = layout.AddLayout("TURBINES");
  // The order of these loops fixes the turbine numbers, and the write step below relies on it to
  // find the point of each energy.
  for (int32_t r = 0; r < ny; ++r)
    for (int32_t c = 0; c < nx; ++c) group->AddLocation(m_region.GetXMin() + c * s, m_region.GetYMin() + r * s);
  layout.AddLayout("ANEMOMETERS")->AddLocation(m_pRun->East, m_pRun->North);
  CQVYieldData settings(m_pProject);
  settings.UseTurbineFile = 1;
  settings.RunMode = 0;
  settings.StepsPerSector = 1;
  settings.Altitude = m_pRun->Altitude;
  settings.Temperature = m_pRun->Temperature;
  // Density setting 2 means a temperature measured at the site, as in SetAirDensity.
  settings.TempLocation = m_pRun->DensityCorrection == 2 ? 1 : 0;
  settings.FirstWindSpeed = 0;
  settings.LastWindSpeed = 30.0f;
  settings.BinWidth = 1.0f;
  settings.WakeDeficit = settings.WakeCombination = settings.WakeMeander = 1;
  settings.NoOfTurbSectors = settings.Turbulence = 1;
  settings.Thrust = 0;
  settings.m_nUseReference = 1;
  settings.m_nReferenceEast = m_pRun->East;
  settings.m_nReferenceNorth = m_pRun->North;
  CQVYieldCalc calc;
  calc.m_nWakes = 0;
  calc.m_nPre42 = m_bPre42 ? 1 : 0;
  calc.SetWakeDataFolder(GetGlobalVars().GetFolder("QVExe"));
  calc.ShowProgress(nullptr, "Calculating turbine energy yields.");
  // The objects passed by address are locals declared before calc, or members, so they outlive it.
  calc.SetInputs(&settings, &layout, &m_rose, &flow, &turbines);
  bool ok = calc.InitRun(false, false, false) && calc.Calculate();
  if (!ok) plat::MessageBox("Yield calculation failure");
  std::vector<float> sectors;
  for (int32_t k = 0; k < m_rose.NoOfSectors; ++k) {
    const float start = m_rose.m_sectorStart[static_cast<size_t>(k)];
    // The same rule as in LoadDirections, so the sector axis agrees with the other grids.
    sectors.push_back(m_rose.DistributionType == 101 ? start : (start + m_rose.m_sectorEnd[static_cast<size_t>(k)]) / 2);
  }
  const std::vector<float> heights{hub};
  auto write = [&](const char* ext, int32_t m) {
    CGridData out;
    if (!CreateOutputGrid(out, ext, heights, m, sectors)) return false;
    std::vector<float> row(static_cast<size_t>(nx));
    // The mean grid is written with m = 0 but still has one level, hence the lower limit of 1.
    for (int32_t level = 1; level <= std::max(m, 1); ++level) {
      out.SetLevel(level);
      for (int32_t r = 0; r < ny; ++r) {
        for (int32_t c = 0; c < nx; ++c) {
          // The turbine number, from 1, in the order the locations were added: with 101 columns, r
          // = 2 and c = 4 give 2 * 101 + 4 + 1 = 207.
          const int32_t n = r * nx + c + 1;
          row[static_cast<size_t>(c)] =
              static_cast<float>(m == 0 ? calc.GetTurbineEnergy(n) : calc.GetEnergy(level, n));
        }
        if (!out.WriteRow(r + 1, row.data())) {
          out.DiscardGrid();
          return false;
        }
      }
    }
    return out.CloseGrid(true);
  };
  // Nothing is written after a failed calculation, and the flag needs both grids, so a failure in
  // either one means a new calculation at the next request.
  ok = ok && write(".FME", 0) && write(".FDE", m_rose.NoOfSectors);
  if (ok) m_bStoredEnergy = true;
  if (emptyRose) m_rose.ResetData();
  return m_bStoredEnergy;
}
