/*
 * Counts, for the points of a square result grid, the turbine points whose sight lines clear the
 * terrain and the zone walls. An initialisation reads the turbines, sizes the results and loads a
 * height lattice, raised by zones and corrected for curvature; CalculateZVI refuses to run without
 * these. A runner thread does the sight lines while the calling thread serves the interface. The
 * walk tests grid crossings line by line, whereas the sweep marks visible observers as bits and
 * walks the doubtful ones. The counts can then be stored, read back or merged with other grids.
 */
#include "zvi/qvsightcalc.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/heightcoverage.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "foundation/geometry/mapregion.h"
#include "foundation/geometry/pointinpolygon.h"
#include "foundation/threading/parallelfor.h"
#include "platform/messagebox.h"
#include "radar/horizonsweep.h"
#include "radar/maxheightpyramid.h"
#include "radar/qvechocalc.h"
#include "radar/zonecrossing.h"
#include "terrain/contours/zonerules.h"
#include "terrain/grids/gridbuild.h"
#include "terrain/grids/griddata.h"
#include "terrain/grids/qvmapcover.h"
#include "terrain/inputs/contours/heightinputs.h"
#include "zvi/excblock.h"
#include "zvi/zvidata.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <limits>
#include <mutex>
#include <new>
#include <thread>

namespace {

// The longest wait between two pumps of the interface while the runner works; the runner's end
// cuts it short.
constexpr auto kPumpInterval = std::chrono::milliseconds(30);

// Rounds to the nearest millimetre, for negative heights too, because floor is used instead of the
// cast's cut towards zero: -0.0012 m gives floor(-0.7) = -1.
int32_t RoundMM(double metres) { return static_cast<int32_t>(std::floor(metres * 1000.0 + 0.5)); }

// Whether a zone's wall (its feet in m_Heights, |height| high) stands above the line that
// rises by rise per metre from zo at the segment's start.
bool WallBlocks(const CMapContour& z, const qvradar::SightSegment& seg, double zo, double rise) {
  // The shortest of the three lists counts, so a zone whose vertex heights were not set has no
  // wall here.
  const size_t n = std::min({z.m_Eastings.size(), z.m_Northings.size(), z.m_Heights.size()});
  if (n < 2 || z.m_dValue2 == 0) return false;
  thread_local std::vector<double> tops;
  tops.resize(n);
  // A zone with a negative height has a wall as well, as high as the value without its sign.
  const double h = std::fabs(z.m_dValue2);
  for (size_t k = 0; k < n; ++k) tops[k] = z.m_Heights[k] + h;
  bool blocked = false;
  qvradar::ForEachZoneCrossing(seg, z.m_Eastings.data(), z.m_Northings.data(), tops.data(),
                               static_cast<int32_t>(n), [&](double along, double top) {
                                 // With zo = 100 and a rise of 0.02 a metre, the line is 10 m
                                 // above zo after 500 m. A wall top at 111 blocks it because 11 >
                                 // 10; a top at exactly 110 does not.
                                 blocked = blocked || top - zo > along * rise;
                               },
                               true);
  return blocked;
}

// Whether a square of points across is one this machine can hold (the height lattice keeps
// 16 bytes a point: millimetres by rows and by columns, and metres; the result grid 4);
// shows why not.
bool SquareFits(int64_t across, int64_t bytesPerPoint, const char* what) {
  // The bound on across is tested before the product, which then stays far inside 64 bits. At 16
  // bytes a point the limit allows 32768 points across, and at 4 bytes 65536.
  constexpr int64_t kLimit = int64_t(1) << 34;  // 16 GiB
  if (across >= 2 && across <= 1000000 && across * across * bytesPerPoint <= kLimit) return true;
  plat::MessageBox(qvdd::Fmt("The calculation square of %lld by %lld %s is too large.",
                             static_cast<long long>(across), static_cast<long long>(across), what));
  return false;
}

}  // namespace

// One turbine point swept over the observers, with the line parameters of every observer
// column and row worked out once.
struct CQvSightCalc::Point {
  int32_t turbine = 0;
  int32_t weight = 1;
  double tx = 0, ty = 0, zt = 0;
  int32_t ix = 0, iy = 0;
  bool firstOfTurbine = true;  // count type 1: the tower point opens a turbine
  // For an observer in column i, kx[i] is the part of the sight line between two neighbouring
  // columns, and ky[j] likewise for rows. With 50 m cells and a turbine 1000 m to the east, kx is
  // 0.05. It is 0 when the two share a column, where no column is crossed.
  std::vector<double> kx, ky;
};

CQvSightCalc::CQvSightCalc(CQVProject* project) : m_pProject(project) {}

CQvSightCalc::~CQvSightCalc() = default;

// Empties everything that a preparation fills. CalculateZVI tests m_Result and m_Heights for being
// empty, so a preparation that fails early cannot be followed by a calculation on old arrays.
void CQvSightCalc::FreeArrays() {
  m_nTurbines = m_nMeanEast = m_nMeanNorth = 0;
  m_TurbineX.clear(), m_TurbineY.clear();
  m_TurbineGround.clear(), m_HubHeight.clear(), m_Diameter.clear();
  m_nHeightCols = m_nHeightRows = 0;
  m_HeightX.clear(), m_HeightY.clear(), m_Heights.clear(), m_HeightsM.clear(), m_HeightsT.clear();
  m_Pyramid.Clear();
  m_nResultCols = m_nResultRows = 0;
  m_ResultX.clear(), m_ResultY.clear(), m_Result.clear();
}

// ---------------------------------------------------------------- initialisation

bool CQvSightCalc::CheckResolutions() {
  const CZVIData& d = *m_pRunData;
  if (d.Resolution < 1) {
    plat::MessageBox("Please enter an integer between 1 and 1000.");
    return false;
  }
  // A height resolution of 0 or less stands for the result resolution; the same fallback is
  // repeated wherever the two grids are related.
  const int32_t hr = d.HeightResolution > 0 ? d.HeightResolution : d.Resolution;
  if (hr > d.Resolution) {
    plat::MessageBox("ZVI resolution must not be less than the height data resolution");
    return false;
  }
  // The result points must fall on height nodes, because the sweep reaches observer a at node a *
  // c. Resolutions of 100 and 50 give c = 2, while 100 and 40 are refused.
  if (d.Resolution % hr != 0) {
    plat::MessageBox("ZVI resolution must be a multiple of the height data resolution");
    return false;
  }
  return true;
}

// The checks shared by both initialisations. The old arrays go first, and the group is handed back
// only after it was found and has locations, which the mean in ReadTurbineLocations needs as its
// divisor.
bool CQvSightCalc::TurbinesPrepared(CLayout*& group) {
  FreeArrays();
  if (!m_pRunData) {
    plat::MessageBox("Calculation files have not been initialised");
    return false;
  }
  if (!CheckResolutions()) return false;
  group = m_pLayout ? m_pLayout->FindLayout("TURBINES") : nullptr;
  if (!group) {
    plat::MessageBox("Could not locate TURBINES in the layout file");
    return false;
  }
  if (group->GetCount() == 0) {
    plat::MessageBox("There are no turbine locations specified in the layout.\n\n"
                     "Please edit the layout and add turbines.");
    return false;
  }
  ReadTurbineLocations(group);
  // When the run specifies the geometry itself, the layout's turbine types are not needed and
  // m_HubHeight stays empty; TurbinePoints makes the same choice before it reads that array.
  if (!m_pRunData->m_nCurUseSpecified && !GetTurbineGeom(group)) return false;
  return true;
}

// Runs an initialisation and turns a failed allocation into a message and false. The arrays are
// freed before the message, so that the message box has memory to work with.
bool CQvSightCalc::Guarded(const std::function<bool()>& step) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
    FreeArrays();
    plat::MessageBox("There is not enough memory for the calculation square.");
    return false;
  }
}

bool CQvSightCalc::InitCalculation(bool checkCoverage) {
  return Guarded([&] {
    CLayout* group = nullptr;
    if (!TurbinesPrepared(group)) return false;
    const std::string path =
        m_pProject->GetFolder() + "/" + m_pProject->GetAbbreviation() + "ZVI.GTH";
    return CreateCalcRegion(path, checkCoverage);
  });
}

bool CQvSightCalc::InitCalculationFromGrid(CGridData& heights) {
  return Guarded([&] {
    CLayout* group = nullptr;
    if (!TurbinesPrepared(group)) return false;
    // The calculation radius has to be settled first, since AllocateResultGrid sizes its arrays
    // from it.
    m_pRunData->SetCalcRadius();
    return AllocateResultGrid() && LoadHeights(heights);
  });
}

bool CQvSightCalc::ReadTurbineLocations(CLayout* group) {
  m_nTurbines = group->GetCount();
  m_TurbineX.assign(m_nTurbines, 0);
  m_TurbineY.assign(m_nTurbines, 0);
  m_TurbineGround.assign(m_nTurbines, 0.0);
  // Summed in 64 bits: a thousand northings of 5,000,000 m already exceed a 32-bit sum.
  int64_t sx = 0, sy = 0;
  for (int32_t n = 0; n < m_nTurbines; ++n) {
    int32_t e = 0, no = 0;
    // Layout locations are numbered from 1. One that cannot be read stays at (0, 0) and still
    // enters the mean.
    if (group->GetLocation(n + 1, e, no)) m_TurbineX[n] = e, m_TurbineY[n] = no;
    sx += m_TurbineX[n], sy += m_TurbineY[n];
  }
  m_nMeanEast = static_cast<int32_t>(sx / m_nTurbines);
  m_nMeanNorth = static_cast<int32_t>(sy / m_nTurbines);
  return true;
}

bool CQvSightCalc::GetTurbineGeom(CLayout* group) {
  m_HubHeight.assign(m_nTurbines, -1.0);
  m_Diameter.assign(m_nTurbines, -1.0);
  // Locations without a turbine file are counted first, so that a layout with no types at all and
  // one with a few gaps get different messages, and the list is loaded only when neither applies.
  const int without = group->CountWithoutFile();
  if (without == group->GetCount()) {
    plat::MessageBox("There are no turbines types specified in the layout.\n\n"
                     "Please edit the layout and select turbines\nor override the geometry.");
    return false;
  }
  if (without > 0) {
    plat::MessageBox(qvdd::Fmt("%ld %s\n\n%s\n%s", long(without),
                               "locations in the layout do not have a turbine specified.",
                               "Please edit the layout and select turbines",
                               "or override the geometry."));
    return false;
  }
  CWTurbList list;
  if (!list.InitFromLayout(group, true, true)) return false;
  bool ok = true;
  for (int32_t n = 0; n < m_nTurbines; ++n) {
    const int32_t type = list.GetTypeIndex(n + 1);
    const CWTurbData* t = type >= 1 ? list.GetTypeData(type) : nullptr;
    if (!t) {
      // The loop goes on after a bad entry, but the result is false; the entry keeps its -1
      // values.
      plat::MessageBox("ZVI GetTurbineGeom() - Layout turbine list is corrupted");
      ok = false;
      continue;
    }
    m_HubHeight[n] = t->m_fHubHeight;
    m_Diameter[n] = t->m_fDiameter;
  }
  return ok;
}

bool CQvSightCalc::CreateCalcRegion(const std::string& path, bool checkCoverage) {
  CZVIData& d = *m_pRunData;
  d.SetCalcRadius();
  const int32_t hr = d.HeightResolution > 0 ? d.HeightResolution : d.Resolution;
  const int32_t west = d.CentreEast - d.RadiusCalc, east = d.CentreEast + d.RadiusCalc;
  const int32_t south = d.CentreNorth - d.RadiusCalc, north = d.CentreNorth + d.RadiusCalc;
  // Without height files the user may go on, and CreateHeightGrid then builds the grid without
  // input grids. With files, the coverage is checked only when the caller asks for it.
  if (m_pProject->m_heightFiles.empty()) {
    if (plat::MessageBox("Warning - there is no project resource height data.\n\nContinue?", {},
                         plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
      return false;
  } else if (checkCoverage) {
    CQVMapCover cover;
    int64_t missing = 0;
    // Multiplied in 64 bits before narrowing, as 100 times a coordinate in metres may pass the
    // 32-bit range on the way.
    auto cm = [](int32_t metres) { return static_cast<int32_t>(int64_t(metres) * 100); };
    const HeightCoverage found = CheckHeightCoverage(*m_pProject, cm(west), cm(south), cm(east),
                                                     cm(north), cm(hr), cover, missing);
    // These two outcomes end the preparation without a question; an uncovered part is shown to the
    // user, who may accept it.
    if (found == HeightCoverage::Failed || found == HeightCoverage::Unreadable) return false;
    if (found == HeightCoverage::Uncovered) {
      ShowUncoveredWarning(missing, "square calculation region");
      CMapRegion square;
      square.SetRegion(west, south, east, north);
      m_pUI->ShowCoverage(cover, square);
      if (plat::MessageBox("Continue creating the calculation region?", {}, plat::Buttons::YesNo,
                           plat::Icon::Question) != plat::IdYes)
        return false;
    }
  }
  return AllocateResultGrid() && CreateHeightGrid(path);
}

bool CQvSightCalc::AllocateResultGrid() {
  CZVIData& d = *m_pRunData;
  // A square too large to hold (or an empty one) is refused before anything is sized.
  const int32_t hr = d.HeightResolution > 0 ? d.HeightResolution : d.Resolution;
  // Both edges of the square carry points: a radius of 5000 with a resolution of 50 gives 2 * 5000
  // / 50 + 1 = 201 columns.
  const int64_t cols = 2 * int64_t(d.RadiusCalc) / d.Resolution + 1;
  if (d.RadiusCalc < 1 || !SquareFits(cols, 4, "result points") ||
      !SquareFits(2 * int64_t(d.RadiusCalc) / hr + 1, 16, "height points"))
    return false;
  m_nResultCols = m_nResultRows = static_cast<int32_t>(cols);
  const int32_t west = d.CentreEast - d.RadiusCalc, south = d.CentreNorth - d.RadiusCalc;
  m_ResultX.resize(m_nResultCols);
  m_ResultY.resize(m_nResultRows);
  for (int32_t k = 0; k < m_nResultCols; ++k) m_ResultX[k] = west + k * d.Resolution;
  for (int32_t k = 0; k < m_nResultRows; ++k) m_ResultY[k] = south + k * d.Resolution;
  m_Result.assign(m_nResultRows, std::vector<int32_t>(m_nResultCols + 4, 0));
  if (d.ExcBoundary < 1) return true;
  // The zones are painted in list order and a later one overwrites an earlier one. A zone of zero
  // or negative height therefore clears the mark inside a raised zone listed before it, and the
  // last zone holding the point decides.
  for (int32_t zi = 0; zi < d.m_Zones.GetCount(); ++zi) {
    const CMapContour* z = d.m_Zones.GetContour(zi);
    const size_t n = std::min(z->m_Eastings.size(), z->m_Northings.size());
    if (n == 0) continue;
    double h = z->m_dValue2;
    if (std::fabs(h) < qvzone::kZeroHeight) h = 0;
    auto range = [&](double lo, double hi, int32_t origin, int32_t count, int32_t& a, int32_t& b) {
      // The range may be slightly too wide but not too narrow, as the polygon test decides in the
      // end. With a resolution of 100, extents from 250 to 430 past the origin give indices 2 to
      // 5. The clamp keeps zones that reach beyond the square inside the arrays.
      a = std::clamp<int64_t>(static_cast<int64_t>((lo - origin) / d.Resolution), 0, count - 1);
      b = std::clamp<int64_t>(static_cast<int64_t>((hi - origin + d.Resolution - 1) / d.Resolution),
                              0, count - 1);
    };
    int32_t c0, c1, r0, r1;
    range(z->m_dMinEasting, z->m_dMaxEasting, west, m_nResultCols, c0, c1);
    range(z->m_dMinNorthing, z->m_dMaxNorthing, south, m_nResultRows, r0, r1);
    for (int32_t r = r0; r <= r1; ++r)
      for (int32_t c = c0; c <= c1; ++c)
        if (PointInPolygon(m_ResultX[c], m_ResultY[r], z->m_Eastings.data(),
                           z->m_Northings.data(), static_cast<int32_t>(n)) >= 0)
          m_Result[r][c] = h > 0 ? kInsideZone : 0;
  }
  return true;
}

bool CQvSightCalc::CreateHeightGrid(const std::string& path) {
  CZVIData& d = *m_pRunData;
  const int32_t hr = d.HeightResolution > 0 ? d.HeightResolution : d.Resolution;
  CMapRegion region;
  // The region is set in centimetres; the products are formed in 64 bits before they are narrowed.
  region.SetRegionCM(int32_t(int64_t(d.CentreEast - d.RadiusCalc) * 100),
                     int32_t(int64_t(d.CentreNorth - d.RadiusCalc) * 100),
                     int32_t(int64_t(d.CentreEast + d.RadiusCalc) * 100),
                     int32_t(int64_t(d.CentreNorth + d.RadiusCalc) * 100));
  region.SetGridSpacing(hr);
  const std::string title = "ZVI HEIGHT DATA FOR " + m_pProject->GetTitle();
  CGridBuild build(5);
  build.SetDefaultValue(m_pProject->m_dDefaultHeight);
  build.SetReplaceLow(true);
  bool ok;
  CHeightInputGrids inputs;
  if (!m_pProject->m_heightFiles.empty()) {
    std::vector<std::string> files;
    m_pProject->MakeFullPaths(files, m_pProject->m_heightFiles);
    std::string error;
    if (!inputs.Prepare(m_pProject->m_nHeightFileType, files, region,
                        m_pProject->m_dDefaultHeight, 100, 1000, error)) {
      plat::MessageBox("Error creating ZVI height data : " + error);
      return false;
    }
    // The steps depend on each other: the inputs are opened, then a blank grid is made, then the
    // inputs are merged into it. The first failure skips the rest.
    ok = build.OpenInputGrids(inputs.Paths()) &&
         build.CreateBlankGrid(region, path, title, 100, 3, 1000) && build.MergeInputGrids();
  } else {
    ok = build.CreateAndLimit(region, path, title, 100, 3, 1000);
  }
  // The heights are loaded while the grid is still open, because LoadHeights reads its rows and
  // writes the zone-raised ones back.
  if (ok) ok = LoadHeights(build);
  if (!ok) {
    // The text is taken before the grid is discarded, so that the message does not depend on what
    // the discarding leaves behind.
    const std::string why = build.GetErrorText();
    build.DiscardGrid();
    plat::MessageBox("Error creating ZVI height data : " + why);
    return false;
  }
  return build.CloseGrid(true);
}

bool CQvSightCalc::LoadHeights(CGridData& grid) {
  CZVIData& d = *m_pRunData;
  m_nHeightCols = grid.GetNx();
  m_nHeightRows = grid.GetNy();
  // The rows are read straight into int32_t arrays, so another data type is refused. SquareFits
  // also guarantees at least two points each way, which the differences of the first two
  // coordinates below rely on.
  if (grid.GetDataType() != 3 || m_nHeightRows != m_nHeightCols ||
      !SquareFits(m_nHeightCols, 16, "height points"))
    return false;
  m_HeightX.resize(m_nHeightCols);
  m_HeightY.resize(m_nHeightRows);
  if (!grid.ReadXCoordinates(m_HeightX.data()) || !grid.ReadYCoordinates(m_HeightY.data()) ||
      m_HeightX[1] <= m_HeightX[0] || m_HeightY[1] <= m_HeightY[0])
    return false;
  m_dCurveE = m_dCurveF = 0;
  // Twice the earth's radius in metres: 6371 km gives 12,742,000.
  m_dCurveC = 2000.0 * d.RadiusKM;
  if (d.UseCurvature) {
    const double span = std::max(m_HeightX.back() - m_HeightX.front(),
                                 m_HeightY.back() - m_HeightY.front());
    // The offset that keeps corrected heights positive. With a span of 20000 m, 2 * span * span /
    // c is about 63 m, so the floor of 5000 applies.
    m_dCurveE = std::max(2.0 * span * span / m_dCurveC, 5000.0);
    // The share of the drop that is left after refraction: a coefficient of 0.075 gives 1 - 0.15 =
    // 0.85.
    m_dCurveF = d.UseRefraction ? 1.0 - 2.0 * d.RefractCoeff : 1.0;
  }
  m_Heights.assign(m_nHeightRows, std::vector<int32_t>(m_nHeightCols + 1, 0));
  for (int32_t j = 0; j < m_nHeightRows; ++j)
    if (grid.ReadRow(j + 1, m_Heights[j].data()) != m_nHeightCols) return false;
  // This call and the next need the raw terrain and add the curvature themselves. They must stay
  // ahead of the loops below, which change m_Heights in place; later, the wall feet and the
  // turbine bases would hold zone heights or the curvature twice.
  SetZoneVertexHeights();
  SetTurbineGroundHeights();

  // Zones raise the ground; the file keeps terrain plus zones, without curvature.
  if (d.ExcBoundary >= 1 && d.m_Zones.GetCount() > 0) {
    // Builds the zone index before the workers start, since they query it at the same time.
    d.SetZoneBlocks(true);
    // One char a row, not vector<bool>: workers set flags of different rows at once, and packed
    // bits would share bytes.
    std::vector<char> raised(m_nHeightRows, 0);
    qvma::ParallelFor(
        m_nHeightRows,
        [&](size_t j) {
          for (int32_t i = 0; i < m_nHeightCols; ++i) {
            const double h = d.GetZoneHeight(m_HeightX[i], m_HeightY[j]);
            // A negative answer means that no zone holds the node. A zone of height 0 marks the
            // row as raised but leaves its heights as they are.
            if (h >= 0) m_Heights[j][i] += RoundMM(h), raised[j] = 1;
          }
        },
        m_nThreads);
    // The rows are written after the parallel loop and on one thread, because the grid is a single
    // open file. This also comes before the curvature is added, which the file must not contain.
    for (int32_t j = 0; j < m_nHeightRows; ++j)
      if (raised[j] && grid.IsGridWritable()) grid.WriteRow(j + 1, m_Heights[j].data());
  }
  if (d.UseCurvature) {
    const EarthCurvature earth = Curvature();
    for (int32_t j = 0; j < m_nHeightRows; ++j) {
      const double dy = double(m_HeightY[j]) - d.CentreNorth;
      for (int32_t i = 0; i < m_nHeightCols; ++i) {
        const double dx = double(m_HeightX[i]) - d.CentreEast;
        // The distance is measured from the square's centre, the same reference as for the turbine
        // bases and the wall feet, so their heights can be compared.
        m_Heights[j][i] += RoundMM(earth.At(dx * dx + dy * dy));
      }
    }
  }
  // A flat copy in metres for the march, with node (i, j) at j * m_nHeightCols + i. It is made
  // after the last change to m_Heights.
  m_HeightsM.resize(size_t(m_nHeightRows) * m_nHeightCols);
  for (int32_t j = 0; j < m_nHeightRows; ++j)
    for (int32_t i = 0; i < m_nHeightCols; ++i)
      m_HeightsM[size_t(j) * m_nHeightCols + i] = m_Heights[j][i] / 1000.0;
  // Reciprocals of the cell size, so that the march multiplies where it would otherwise divide at
  // each crossing.
  m_dPerCellX = 1.0 / (m_HeightX[1] - m_HeightX[0]);
  m_dPerCellY = 1.0 / (m_HeightY[1] - m_HeightY[0]);
  // The highest heights over blocks, of the lattice the march reads: zone-raised and
  // curvature-corrected.
  std::vector<const int32_t*> rows(m_nHeightRows);
  for (int32_t j = 0; j < m_nHeightRows; ++j) rows[j] = m_Heights[j].data();
  m_Pyramid.Build(rows, m_nHeightCols, m_nHeightRows, m_nThreads);
  return true;
}

namespace {

// A view that points into the height rows and into its own rows vector. The height array must
// outlive it, and it must not be copied, since the copy's grid.rows would still point into the
// first object.
struct LatticeView {
  std::vector<const int32_t*> rows;
  qvzone::MmLattice grid;
  LatticeView(const std::vector<std::vector<int32_t>>& h, const std::vector<int32_t>& x,
              const std::vector<int32_t>& y) {
    for (const auto& r : h) rows.push_back(r.data());
    grid.rows = rows.data();
    grid.nx = static_cast<int32_t>(x.size());
    grid.ny = static_cast<int32_t>(y.size());
    grid.x0 = x[0], grid.y0 = y[0];
    grid.dx = x[1] - x[0], grid.dy = y[1] - y[0];
  }
};

}  // namespace

EarthCurvature CQvSightCalc::Curvature() const {
  // The drop below the tangent plane at the centre, d^2 f / c, kept positive by e.
  EarthCurvature earth;
  earth.use = m_pRunData->UseCurvature != 0;
  earth.w = m_dCurveE;
  // m_dCurveF is 0 when curvature is switched off; the test gives infinity instead of a division
  // by zero.
  earth.k = m_dCurveF > 0 ? 1.0 / m_dCurveF : std::numeric_limits<double>::infinity();
  earth.twoR = m_dCurveC;
  return earth;
}

void CQvSightCalc::SetTurbineGroundHeights() {
  const CZVIData& d = *m_pRunData;
  LatticeView raw(m_Heights, m_HeightX, m_HeightY);
  const EarthCurvature earth = Curvature();
  for (int32_t n = 0; n < m_nTurbines; ++n) {
    const double dx = m_TurbineX[n] - double(d.CentreEast), dy = m_TurbineY[n] - double(d.CentreNorth);
    double h;
    // The lattice holds raw terrain at this stage, so the curvature at the turbine is added to the
    // interpolated height. A turbine outside the lattice gets a ground height of 0.
    m_TurbineGround[n] = qvzone::InterpolateLattice(raw.grid, m_TurbineX[n], m_TurbineY[n], h)
                             ? h + earth.At(dx * dx + dy * dy)
                             : 0.0;
  }
}

void CQvSightCalc::SetZoneVertexHeights() {
  CZVIData& d = *m_pRunData;
  // Below 2 the zones have no vertex heights set here, and WallBlocks finds no wall for a zone
  // whose list is empty.
  if (d.ExcBoundary < 2 || d.m_Zones.GetCount() == 0) return;
  // The raw terrain row after row, as the vertex routine reads it.
  std::vector<int32_t> raw(size_t(m_nHeightCols) * m_nHeightRows);
  // The rows of m_Heights are one value longer than the lattice is wide, so they are copied one by
  // one without the extra value.
  for (int32_t j = 0; j < m_nHeightRows; ++j)
    std::copy(m_Heights[j].begin(), m_Heights[j].begin() + m_nHeightCols,
              raw.begin() + ptrdiff_t(j) * m_nHeightCols);
  const EarthCurvature earth = Curvature();
  for (int32_t i = 0; i < d.m_Zones.GetCount(); ++i) {
    CMapContour* z = d.m_Zones.GetContour(i);
    // Fills z->m_Heights, the feet of the wall that WallBlocks later raises by the zone's height.
    CQvEchoCalc::InterpolateVertexHeights(raw, m_nHeightCols, m_nHeightRows, m_HeightX, m_HeightY,
                                          *z, d.CentreEast, d.CentreNorth, earth, z->m_Heights);
  }
}

// ---------------------------------------------------------------- the sweep

std::vector<CQvSightCalc::Point> CQvSightCalc::TurbinePoints() const {
  const CZVIData& d = *m_pRunData;
  std::vector<Point> points;
  int32_t first = 0, last = m_nTurbines - 1;
  // A number from 1 to the turbine count selects that turbine alone: 3 gives index 2. Other
  // values, 0 among them, take all turbines.
  if (d.CountNumber >= 1 && d.CountNumber <= m_nTurbines) first = last = d.CountNumber - 1;
  const double dx = m_HeightX[1] - m_HeightX[0], dy = m_HeightY[1] - m_HeightY[0];
  LatticeView now(m_Heights, m_HeightX, m_HeightY);
  for (int32_t n = first; n <= last; ++n) {
    const double hub = d.m_nCurUseSpecified ? d.m_fCurHubHeight : m_HubHeight[n];
    const double dia = d.m_nCurUseSpecified ? d.m_fCurDiameter : m_Diameter[n];
    // Setting 0 is half the hub height, 2 is a height in metres from the run data, and other
    // values mean 1 m. A hub at 80 m gives 40 m for setting 0.
    const double tower = d.TowerPoint == 0 ? hub / 2 : d.TowerPoint == 2 ? d.TowerPtMtr : 1.0;
    struct Wanted {
      double height;
      int32_t weight;
    };
    std::vector<Wanted> wanted;
    if (d.CountType == 1) {
      // Three points from tower to blade tip, with a weight each. For a hub at 80 m and a diameter
      // of 90 m, the last one is at 80 + 45 = 125 m. CountRow relies on this order when it takes
      // the later points as seen once an earlier one is.
      wanted = {{tower, d.CountTower}, {hub, d.CountNacelle}, {hub + dia / 2, d.CountBladeTip}};
    } else {
      wanted = {{d.VisiblePoint == 0 ? hub + dia / 2 : d.VisiblePoint == 1 ? hub : tower, 1}};
    }
    Point base;
    base.turbine = n;
    base.tx = m_TurbineX[n], base.ty = m_TurbineY[n];
    const double u = (base.tx - m_HeightX[0]) / dx, v = (base.ty - m_HeightY[0]) / dy;
    base.ix = static_cast<int32_t>(u), base.iy = static_cast<int32_t>(v);
    double ground = m_TurbineGround[n];
    // The lattice is now zone-raised and curvature-corrected, so the interpolated height is used
    // as it is. m_TurbineGround holds the terrain without zones, already corrected for curvature.
    if (d.UsesRaisedTurbineBases()) {
      double h;
      ground = qvzone::InterpolateLattice(now.grid, base.tx, base.ty, h) ? h : 0.0;
    }
    base.kx.resize(m_nHeightCols);
    base.ky.resize(m_nHeightRows);
    for (int32_t i = 0; i < m_nHeightCols; ++i) {
      const double dist = std::fabs(base.tx - m_HeightX[i]);
      // An observer in the turbine's own column has distance 0 and gets 0, a value that SightClear
      // recognises before it takes the reciprocal.
      base.kx[i] = dist > 0 ? dx / dist : 0.0;
    }
    for (int32_t j = 0; j < m_nHeightRows; ++j) {
      const double dist = std::fabs(base.ty - m_HeightY[j]);
      base.ky[j] = dist > 0 ? dy / dist : 0.0;
    }
    for (size_t k = 0; k < wanted.size(); ++k) {
      Point p = base;
      p.zt = ground + wanted[k].height;
      p.weight = wanted[k].weight;
      // Marks where a turbine's points begin. SweepRow and SweepPoints cut the list at these
      // marks, so the points of one turbine must stay next to each other.
      p.firstOfTurbine = k == 0;
      points.push_back(std::move(p));
    }
  }
  return points;
}

// Tests the sight line against the zones one after another, without the block index. A line with
// both ends beyond the same side of a zone's extents cannot cross it, so that zone is skipped
// before the costlier wall test.
bool CQvSightCalc::IsBlockedByZoneScan(double tx, double ty, double zt, double xo, double yo,
                                       double zo) const {
  const CZVIData& d = *m_pRunData;
  qvradar::SightSegment seg;
  // An observer and a point at the same place give no segment; no wall can stand between them, and
  // no division by the length takes place.
  if (!seg.Set(xo, yo, tx, ty)) return false;
  const double rise = (zt - zo) / seg.length;
  for (int32_t i = 0; i < d.m_Zones.GetCount(); ++i) {
    const CMapContour& z = *d.m_Zones.GetContour(i);
    if ((tx > z.m_dMaxEasting && xo > z.m_dMaxEasting) ||
        (tx < z.m_dMinEasting && xo < z.m_dMinEasting) ||
        (ty > z.m_dMaxNorthing && yo > z.m_dMaxNorthing) ||
        (ty < z.m_dMinNorthing && yo < z.m_dMinNorthing))
      continue;
    if (WallBlocks(z, seg, zo, rise)) return true;
  }
  return false;
}

bool CQvSightCalc::IsBlockedByZoneBlocks(double tx, double ty, double zt, double xo, double yo,
                                         double zo) const {
  thread_local ExcBlock::BlockList list;
  // Blocks set in m_pBlocks go before the run data's own index, but only when they have been laid
  // out.
  const ExcBlock& index = m_pBlocks && m_pBlocks->HasBlocks() ? *m_pBlocks
                                                              : m_pRunData->m_ExcBlock;
  if (index.GetLineBlocks(tx, ty, xo, yo, list) == 0) return false;
  qvradar::SightSegment seg;
  if (!seg.Set(xo, yo, tx, ty)) return false;
  const double rise = (zt - zo) / seg.length;
  for (const auto& [c, r] : list) {
    const ExcBlock::ZoneVector* zones = index.GetBlockAt(c, r);
    if (!zones) continue;
    // A zone filed in several of the line's blocks is tested again in each of them. That costs
    // time but cannot change the answer, since one blocked crossing settles it.
    for (const CMapContour* z : *zones)
      if (WallBlocks(*z, seg, zo, rise)) return true;
  }
  return false;
}

namespace {

// The march across one family of grid lines: n steps from the observer, step k on line
// first + k * dir at the cross position c0 + k * run and the sight height z0 + k * climb,
// share k * share of the way to the point. Heights of line l at cell q are at
// heights[l * lineStride + q * cellStride] (and the next cell one cellStride on); c is
// converted to cells by (c - origin) * perCell.
struct March {
  const double* heights;
  int32_t first, dir, n;
  double c0, run, z0, climb, share, perShare, origin, perCell, margin;
  int32_t lastCell;
  ptrdiff_t lineStride, cellStride;
  int64_t* tests;
  int32_t* blockedLine;  // set to the line of the step that finds the terrain above

  int32_t Line(int32_t k) const { return first + k * dir; }
  int32_t Cell(int32_t k) const {
    const double c = c0 + k * run;
    // Clamped to the last cell that still has a next node, because Exact reads both ends of the
    // cell.
    return std::clamp(static_cast<int32_t>((c - origin) * perCell), 0, lastCell);
  }
  double Along(int32_t k) const { return k * share; }
  // The cap keeps the value inside the int32_t range before the cast.
  int32_t StepNear(double a) const { return static_cast<int32_t>(std::min(a * perShare, 2e9)); }
  // Whether step k finds the terrain above the line (a line exactly at terrain height is
  // clear).
  bool Exact(int32_t k) const {
    // Counts the crossings that are really tested, through a pointer that both families share;
    // SightClear counts the possible crossings apart from it.
    ++*tests;
    const double c = c0 + k * run;
    const double z = z0 + k * climb;
    const double u = (c - origin) * perCell;
    const int32_t q = std::clamp(static_cast<int32_t>(u), 0, lastCell);
    const double* h = heights + ptrdiff_t(first + k * dir) * lineStride + ptrdiff_t(q) * cellStride;
    const double h0 = h[0], h1 = h[cellStride];
    const double a0 = h0 - z, a1 = h1 - z;
    if (a0 <= 0 && a1 <= 0) return false;
    // The interpolation is needed only when one node is above the line and the other is not. Nodes
    // at 100 and 110 with the crossing halfway give 105: a line at 104 is blocked, one at 105 is
    // clear.
    if ((a0 > 0 && a1 > 0) || h0 + (h1 - h0) * (u - q) > z) {
      *blockedLine = Line(k);
      return true;
    }
    return false;
  }
  // A step can only be blocked where a node it reads is above the line; the line's height
  // is linear in k, so its lowest over k1 .. k2 is at an end. Compared in millimetres, less
  // a margin far above the rounding of z0 + k * climb (k climb is at most the whole rise)
  // and of the conversions.
  bool Passes(int32_t k1, int32_t k2, int32_t topMM) const {
    const double z1 = z0 + k1 * climb, z2 = z0 + k2 * climb;
    return double(topMM) <= (std::min(z1, z2) - margin) * 1000.0;
  }
};

}  // namespace

// Whether observer (i, j) sees the point: every grid column and row the line crosses
// between them, interpolating along the grid line, then the zone walls. Over blocks, the
// crossings where the line from the previous observer of the row met the terrain (hint)
// are tested first: neighbouring lines mostly meet the same ridge, and any blocked
// crossing decides. The hint is set to where this line met the terrain, or cleared.
bool CQvSightCalc::SightClear(int32_t i, int32_t j, const Point& p, double kx, double ky,
                              int64_t& crossings, int64_t& tests, SightHint& hint, bool walls) const {
  const CZVIData& d = *m_pRunData;
  const int32_t nx = m_nHeightCols;
  const double* Z = m_HeightsM.data();
  const double xo = m_HeightX[i], yo = m_HeightY[j];
  // The observer's eye stands above the corrected ground by the view height, and the whole line
  // starts from there.
  const double zo = Z[ptrdiff_t(j) * nx + i] + d.ViewHeight;
  const double rise = p.zt - zo;
  // Columns towards the turbine's reference column, then rows towards its reference row.
  const int32_t colRef = std::clamp(i <= p.ix ? p.ix : p.ix + 1, 0, nx - 1);
  // The steps run from the observer to the last line before the turbine's cell is left. With the
  // turbine in cell 10, an observer at column 3 takes 7 steps to column 10, and one at column 15
  // takes 4 steps to column 11. Step 0, the observer's own node, is not tested.
  const int32_t nCols = std::abs(colRef - i);
  const int32_t rowRef = std::clamp(j <= p.iy ? p.iy : p.iy + 1, 0, m_nHeightRows - 1);
  const int32_t nRows = std::abs(rowRef - j);
  crossings += nCols + nRows;
  const double perKx = kx > 0 ? 1 / kx : 0, perKy = ky > 0 ? 1 / ky : 0;
  const double margin = 1e-9 + 2e-12 * (std::fabs(zo) + 2 * std::fabs(rise));
  int32_t blockedColumn = -1, blockedRow = -1;
  March columns{Z, i, i <= p.ix ? 1 : -1, nCols, yo, (p.ty - yo) * kx, zo, rise * kx, kx, perKx,
                double(m_HeightY[0]), m_dPerCellY, margin, m_nHeightRows - 2, 1, nx, &tests,
                &blockedColumn};
  March rows{Z, j, j <= p.iy ? 1 : -1, nRows, xo, (p.tx - xo) * ky, zo, rise * ky, ky, perKy,
             double(m_HeightX[0]), m_dPerCellX, margin, nx - 2, nx, 1, &tests, &blockedRow};
  if (m_eWalk != qvradar::WalkMode::Reference) {
    // Steps k - 1 .. k + 1 of the family on the hint's line, when it crosses it.
    auto near = [&](const March& m, int32_t line) {
      // Turns the hinted line into a step of this family. Lines at or behind the observer, or
      // beyond the last step, fall outside 1 .. n and are no use as a hint.
      const int32_t k = (line - m.first) * m.dir;
      if (k < 1 || k > m.n) return false;
      for (int32_t s = std::max(1, k - 1), e = std::min(m.n, k + 1); s <= e; ++s)
        if (m.Exact(s)) return true;
      return false;
    };
    bool blocked = (hint.family == 1 && near(columns, hint.line)) ||
                   (hint.family == 2 && near(rows, hint.line));
    if (!blocked)
      blocked = qvradar::MarchBlocks(m_Pyramid, qvradar::Crossings<March>{columns, 1, nCols, true},
                                     qvradar::Crossings<March>{rows, 1, nRows, false}, &tests);
    // Cleared first, so that a clear line leaves no hint for the next observer.
    hint = {};
    if (blocked) {
      // Exact has recorded the line that blocked, whichever test found it. A column is recognised
      // by its index no longer being -1.
      hint = blockedColumn >= 0 ? SightHint{1, blockedColumn} : SightHint{2, blockedRow};
      return false;
    }
  } else {
    // The reference walk tests the crossings one after another without hints or the pyramid, up to
    // the first blocked one.
    for (int32_t k = 1; k <= nCols; ++k)
      if (columns.Exact(k)) return false;
    for (int32_t k = 1; k <= nRows; ++k)
      if (rows.Exact(k)) return false;
  }
  // The walls come last, when the terrain has left the line open. The sweep passes walls = false
  // because CountRow tests them itself.
  return !walls || WallsClear(p, xo, yo, zo);
}

bool CQvSightCalc::WallsClear(const Point& p, double xo, double yo, double zo) const {
  const CZVIData& d = *m_pRunData;
  // Zone walls count only from method 2 on. Otherwise, or without zones, the terrain alone
  // decides.
  if (d.EffectiveMethod() < 2 || d.m_Zones.GetCount() == 0) return true;
  // The flag chooses the plain scan; without it the block index is used, which CalculateZVI has
  // built before the workers start.
  return d.m_bZoneMethodFlag ? !IsBlockedByZoneScan(p.tx, p.ty, p.zt, xo, yo, zo)
                             : !IsBlockedByZoneBlocks(p.tx, p.ty, p.zt, xo, yo, zo);
}

// One observer row with every turbine point in order: each cell sees the same sequence of
// tests and additions as in a turbine-by-turbine sweep.
void CQvSightCalc::SweepRow(int32_t rr, const std::vector<Point>& points,
                            std::vector<int32_t>& work) {
  // Each turbine's points in turn, every sight line walked.
  static const SeenBits walkAll;
  work.resize(size_t(m_nResultCols));
  for (size_t first = 0; first < points.size();) {
    size_t last = first + 1;
    while (last < points.size() && !points[last].firstOfTurbine) ++last;
    // The swept mask 0 says that no point has marks, so CountRow walks the lines and does not read
    // walkAll.
    CountRow(rr, points, first, last, walkAll, 0, work);
    first = last;
  }
}

bool CQvSightCalc::SweepVisibility(const Point& p, size_t plane, SeenBits& seen, unsigned threads, double bound,
                                   bool& used) {
  // A return of true with used still false tells the caller that the point was not swept and its
  // lines must be walked; false means stopped.
  used = false;
  const CZVIData& d = *m_pRunData;
  const int32_t nx = m_nHeightCols, ny = m_nHeightRows;
  // The walk stops at the lattice's edge for a point beyond it.
  if (!(p.tx >= m_HeightX.front() && p.tx <= m_HeightX.back() && p.ty >= m_HeightY.front() &&
        p.ty <= m_HeightY.back()))
    return true;
  // A point on a grid line is crossed at itself by the sight lines from one side: the
  // sweep leaves that crossing out, so it stands for the walk only where the ground round
  // the point stays below it.
  const bool onColumn = p.tx == m_HeightX[size_t(std::min(p.ix, nx - 1))];
  const bool onRow = p.ty == m_HeightY[size_t(std::min(p.iy, ny - 1))];
  if (onColumn || onRow) {
    int32_t top = INT32_MIN;
    for (int32_t j = std::max(0, p.iy - 1); j <= std::min(ny - 1, p.iy + 1); ++j)
      for (int32_t i = std::max(0, p.ix - 1); i <= std::min(nx - 1, p.ix + 1); ++i) top = std::max(top, m_Heights[j][i]);
    // The ground round the point must stay below it by more than a small tolerance, or the point
    // is left to the walk.
    if (!(top / 1000.0 < p.zt - 1e-6 * (1 + std::fabs(p.zt)))) return true;
  }
  used = true;
  std::vector<const int32_t*> rows(static_cast<size_t>(ny));
  for (int32_t j = 0; j < ny; ++j) rows[size_t(j)] = m_Heights[j].data();
  // Height nodes between two result points: 100 over 50 gives 2, so result point (I, J) is node
  // (2I, 2J).
  const int32_t c = std::max(d.Resolution / (d.HeightResolution > 0 ? d.HeightResolution : d.Resolution), 1);
  const qvradar::SweepLattice lattice{nx, ny, m_HeightX.data(), m_HeightY.data(), rows.data(), m_HeightsT.data()};
  const qvradar::SweepNodes nodes{0, 0, c, m_nResultCols, m_nResultRows};
  qvradar::SweepView view;
  view.x = p.tx, view.y = p.ty, view.z = p.zt;
  view.within = 0;
  // Observers left out are the ones that cannot see the point: their marks stay clear.
  view.onlyUnsure = true;
  view.eye = d.ViewHeight;
  // The march's rounding: of its heights and sight-line heights, of a crossing's place (by
  // the terrain's steepness there) and of its steps.
  const double unit = std::ldexp(1.0, -52);
  // The largest coordinate in use, as the rounding of a crossing's place grows with the size of
  // the coordinates.
  double place = std::max(std::fabs(p.tx), std::fabs(p.ty));
  for (const double v : {double(m_HeightX.front()), double(m_HeightX.back()), double(m_HeightY.front()),
                         double(m_HeightY.back())})
    place = std::max(place, std::fabs(v));
  view.height = 64 * unit * (bound + std::fabs(p.zt) + std::fabs(d.ViewHeight) + 1);
  view.gradient = 64 * unit * place;
  view.relative = 64 * unit;
  // Each observer's verdict from the steepest crossing seen from the point, where the value
  // and its bound leave no doubt; the others walked, as the blocks march would.
  struct Verdicts : qvradar::SweepVisitor {
    const CQvSightCalc& calc;
    const Point& p;
    uint64_t* marks;
    size_t words;
    bool shared;  // lines swept on several cores at once may mark the same word
    int32_t c;
    double eye;
    std::atomic<int64_t> walked{0}, tests{0};
    Verdicts(const CQvSightCalc& k, const Point& q, uint64_t* m, size_t w, bool many, int32_t step, double e)
        : calc(k), p(q), marks(m), words(w), shared(many), c(step), eye(e) {}
    void Visit(const qvradar::SweepFound* found, int32_t count) override {
      int64_t walks = 0, made = 0, crossings = 0;
      for (int32_t k = 0; k < count; ++k) {
        const qvradar::SweepFound& f = found[k];
        bool clear = true;
        if (f.sigma != qvradar::kNoCrossing) {
          const double zo = f.height / 1000.0 + eye;
          // Here the slope runs from the turbine point towards the observer's eye, the opposite of
          // SightClear. Terrain hides the observer when it rises more steeply than this line.
          const double rise = (zo - p.zt) / f.sPoint;
          const double over = f.sigma - rise;
          // The margin inside which the comparison is not trusted. With sigma 0.050 and rise
          // 0.048, the difference 0.002 is far above it and the observer is hidden. A difference
          // inside the margin, or one that is not a number, fails both comparisons and is walked.
          const double doubt = f.slack + 1e-12 * (std::fabs(f.sigma) + std::fabs(rise)) + 1e-300;
          if (over > doubt) {
            clear = false;
          } else if (!(over < -doubt)) {
            const int32_t i = f.I * c, j = f.J * c;
            SightHint hint;
            clear = calc.SightClear(i, j, p, p.kx[size_t(i)], p.ky[size_t(j)], crossings, made, hint, false);
            ++walks;
          }
        }
        if (clear) {
          // Sixty-four observers share a word: column 70 is bit 6 of word 1 in its row.
          uint64_t& word = marks[size_t(f.J) * words + size_t(f.I >> 6)];
          const uint64_t bit = uint64_t{1} << (f.I & 63);
          // Relaxed order is enough because nothing else is published through the word; it only
          // keeps two cores from losing each other's bits.
          if (shared) std::atomic_ref<uint64_t>(word).fetch_or(bit, std::memory_order_relaxed);
          else word |= bit;
        }
      }
      // Added once a batch, so that the cores seldom compete for the shared counters.
      if (walks) walked += walks, tests += made;
    }
  } verdicts(*this, p, seen.Row(plane, 0), size_t(seen.words), threads != 1, c, d.ViewHeight);
  std::atomic<bool>& stop = m_nStop;
  const bool done = qvradar::HorizonSweep::Run(lattice, nodes, view, verdicts, threads, &stop);
  m_nWalked += verdicts.walked, m_nTests += verdicts.tests;
  return done;
}

// Adds one turbine's points, first to last - 1, to a result row. Bit n of swept says whether plane
// n of seen holds the answers for point first + n; points without the bit are walked observer by
// observer.
void CQvSightCalc::CountRow(int32_t rr, const std::vector<Point>& points, size_t first, size_t last,
                            const SeenBits& seen, uint32_t swept, std::vector<int32_t>& work) {
  const CZVIData& d = *m_pRunData;
  const int32_t c = std::max(d.Resolution / (d.HeightResolution > 0 ? d.HeightResolution : d.Resolution), 1);
  const int32_t j = rr * c;
  std::vector<int32_t>& res = m_Result[rr];
  const int32_t t = d.CountType;
  const bool walls = d.EffectiveMethod() >= 2 && d.m_Zones.GetCount() > 0;
  int64_t crossings = 0, tests = 0, walked = 0;
  // Count type 1 needs the turbine's points together, and walls still have to be tested, so
  // neither can take this short way.
  if (t != 1 && !walls && last == first + 1 && (swept & 1)) {
    // One swept point and no walls: only the observers that see it are counted, word by
    // word, with the same tests and additions as below.
    const uint64_t* row = seen.Row(0, rr);
    const int32_t weight = points[first].weight;
    // The loop takes the lowest set bit and then clears it, so words without a visible observer
    // cost one test.
    for (int32_t w = 0; w < seen.words; ++w)
      for (uint64_t bits = row[w]; bits; bits &= bits - 1) {
        int32_t& cell = res[size_t(w) * 64 + size_t(std::countr_zero(bits))];
        // A cell inside a raised zone keeps its mark, and count type 2 counts a cell once however
        // many turbines are seen.
        if (cell == kInsideZone || (t == 2 && cell > 0)) continue;
        cell += weight;
      }
    return;
  }
  if (t == 1)
    for (int32_t a = 0; a < m_nResultCols; ++a) work[size_t(a)] = res[a] == kInsideZone ? kInsideZone : 0;
  std::vector<int32_t>& target = t == 1 ? work : res;
  for (size_t pi = first; pi < last; ++pi) {
    const Point& p = points[pi];
    const uint64_t* row = swept & (1u << (pi - first)) ? seen.Row(pi - first, rr) : nullptr;
    const double ky = p.ky[size_t(j)];
    // A fresh hint for this point and row, because a line index found for another turbine point
    // tells nothing here.
    SightHint hint;
    // The same tests and additions, cell by cell, as the walk's row.
    for (int32_t a = 0; a < m_nResultCols; ++a) {
      int32_t& cell = target[size_t(a)];
      if (cell == kInsideZone) continue;
      if (t == 2 && cell > 0) continue;
      // Once a lower point of the turbine is counted, the later, higher ones are added without a
      // test. With weights 1, 1 and 1, a visible tower gives 3, a nacelle as the first visible
      // point 2, and the blade tip alone 1.
      if (t == 1 && cell > 0) {
        cell += p.weight;
        continue;
      }
      const int32_t i = a * c;
      bool clear;
      if (row) {
        // The marks speak for the terrain only, so the walls are tested here, and just for
        // observers that the terrain lets through.
        clear = (row[a >> 6] >> (a & 63) & 1) && (!walls || WallsClear(p, m_HeightX[size_t(i)], m_HeightY[size_t(j)],
                                                m_HeightsM[size_t(j) * m_nHeightCols + i] + d.ViewHeight));
      } else {
        clear = SightClear(i, j, p, p.kx[size_t(i)], ky, crossings, tests, hint);
        ++walked;
      }
      if (clear) cell += p.weight;
    }
  }
  if (t == 1)
    for (int32_t a = 0; a < m_nResultCols; ++a)
      if (res[a] != kInsideZone) res[a] += work[size_t(a)];
  m_nCrossings.fetch_add(crossings);
  m_nTests.fetch_add(tests);
  m_nWalked.fetch_add(walked);
}

void CQvSightCalc::SweepPoints(const std::vector<Point>& points) {
  // The copy by columns, 64 columns at a time so that each row's line is read once; and
  // the largest height, a band of rows on each core.
  constexpr size_t kStrip = 64;
  const size_t nx = size_t(m_nHeightCols), ny = size_t(m_nHeightRows);
  // Built once for a loaded lattice and kept for later sweeps; FreeArrays empties it, so new
  // heights do not meet an old copy.
  if (m_HeightsT.empty()) {
    m_HeightsT.resize(nx * ny);
    qvma::ParallelFor(
        (nx + kStrip - 1) / kStrip,
        [&](size_t s) {
          const size_t i0 = s * kStrip, i1 = std::min(nx, i0 + kStrip);
          for (size_t j = 0; j < ny; ++j) {
            const int32_t* row = m_Heights[int32_t(j)].data();
            // Column after column: node (i, j) is at i * ny + j, where m_HeightsM has it at j * nx
            // + i. The strips write separate columns, so no lock is needed.
            for (size_t i = i0; i < i1; ++i) m_HeightsT[i * ny + j] = row[i];
          }
        },
        m_nThreads);
  }
  // Each band writes its own entry and the entries are compared afterwards. The largest absolute
  // height bounds the rounding that SweepVisibility allows for.
  std::vector<double> highest((ny + kStrip - 1) / kStrip, 0.0);
  qvma::ParallelFor(
      highest.size(),
      [&](size_t s) {
        double top = 0;
        for (size_t k = s * kStrip * nx, end = std::min(ny, (s + 1) * kStrip) * nx; k < end; ++k)
          top = std::max(top, std::fabs(m_HeightsM[k]));
        highest[s] = top;
      },
      m_nThreads);
  double bound = 0;
  for (const double v : highest) bound = std::max(bound, v);
  // A turbine's points: first .. last - 1 (at most three).
  std::vector<std::pair<size_t, size_t>> turbines;
  for (size_t first = 0; first < points.size();) {
    size_t last = first + 1;
    while (last < points.size() && !points[last].firstOfTurbine) ++last;
    turbines.emplace_back(first, last);
    first = last;
  }
  // A thread count of 0 means all usable cores.
  const unsigned cores = m_nThreads == 0 ? qvma::UsableCores() : m_nThreads;
  std::atomic<size_t> done{0};
  auto finished = [&] {
    // Progress is kept in result rows, the unit in which CalculateZVI started the bar: 2 of 8
    // turbines done with 400 rows shows 100.
    m_nRowsDone.store(static_cast<int32_t>(int64_t(m_nResultRows) * int64_t(++done) / int64_t(turbines.size())));
  };
  // Sweeps turbine t's points into seen on `threads` cores; false when stopped.
  auto sweep = [&](size_t t, SeenBits& seen, uint32_t& swept, unsigned threads) {
    swept = 0;
    // The marks start clear, one plane for each of the turbine's points, since the sweep only ever
    // sets bits.
    seen.Reset(m_nResultCols, m_nResultRows, turbines[t].second - turbines[t].first);
    for (size_t pi = turbines[t].first; pi < turbines[t].second; ++pi) {
      bool used = false;
      if (!SweepVisibility(points[pi], pi - turbines[t].first, seen, threads, bound, used) ||
          IsStopped())
        return false;
      // Set only for a point that was really swept; CountRow reads the same bit to choose between
      // the marks and the walk.
      if (used) swept |= 1u << (pi - turbines[t].first);
    }
    return true;
  };
  // With fewer turbines than cores, working side by side would leave cores idle, so the sweeps are
  // then shared out inside a turbine.
  if (cores > 1 && turbines.size() >= cores) {
    // Turbines side by side, each swept on one core; a turbine's rows are counted band by
    // band, each band by one core at a time, starting where the others seldom are.
    constexpr size_t kBands = 64;
    std::vector<std::mutex> bands(kBands);
    qvma::ParallelFor(
        turbines.size(),
        [&](size_t t) {
          if (IsStopped()) return;
          thread_local SeenBits seen;
          thread_local std::vector<int32_t> work;
          uint32_t swept = 0;
          // A turbine that is stopped during its sweep is not counted at all.
          if (!sweep(t, seen, swept, 1)) return;
          work.resize(size_t(m_nResultCols));
          // Rounded up, so that the bands cover the rows: 201 rows give 4 a band, the first 51
          // bands hold them and the others are empty.
          const size_t rows = size_t(m_nResultRows), per = (rows + kBands - 1) / kBands;
          for (size_t k = 0; k < kBands; ++k) {
            const size_t band = (t + k) % kBands;
            // The rows of a band are changed under its lock, as turbines on different cores add to
            // the same cells. The order of the turbines does not matter: the counts are sums, and
            // count type 2 sets a cell only once.
            std::lock_guard<std::mutex> lock(bands[band]);
            for (size_t rr = band * per; rr < std::min(rows, (band + 1) * per); ++rr)
              CountRow(int32_t(rr), points, turbines[t].first, turbines[t].second, seen, swept, work);
          }
          finished();
        },
        cores);
    return;
  }
  // Each point's sweep over every core, then every row counted on every core.
  SeenBits seen;
  for (size_t t = 0; t < turbines.size() && !IsStopped(); ++t) {
    uint32_t swept = 0;
    if (!sweep(t, seen, swept, cores)) break;
    // No locks here: the rows are separate and the marks are no longer written once the sweep has
    // returned.
    qvma::ParallelFor(
        size_t(m_nResultRows),
        [&](size_t rr) {
          thread_local std::vector<int32_t> work;
          work.resize(size_t(m_nResultCols));
          CountRow(int32_t(rr), points, turbines[t].first, turbines[t].second, seen, swept, work);
        },
        cores);
    finished();
  }
}

bool CQvSightCalc::CalculateZVI(const std::string& caption) {
  // A stop requested before this point is forgotten; one that arrives later is seen by the
  // workers.
  m_nStop.store(false);
  m_nSightLines = 0;
  // An initialisation must have succeeded. The counts are added to what m_Result holds, so it must
  // start with the zeros and zone marks that AllocateResultGrid puts there; a second calculation
  // needs a new initialisation.
  if (!m_pRunData || m_Result.empty() || m_Heights.empty() || m_nTurbines == 0) return false;
  CZVIData& d = *m_pRunData;
  // The index is built here, on this thread, so that no worker ever asks an empty one.
  if (d.EffectiveMethod() >= 2 && !d.m_bZoneMethodFlag && !(m_pBlocks && m_pBlocks->HasBlocks()))
    d.SetZoneBlocks(true);
  const std::vector<Point> points = TurbinePoints();
  m_nRowsDone.store(0);
  m_nCrossings.store(0);
  m_nTests.store(0);
  std::mutex mutex;
  std::condition_variable wake;
  bool finished = false;
  m_pUI->StartProgress(caption, m_nResultRows);
  m_nWalked.store(0);
  // The work runs on a thread of its own so that this one can go on calling the interface. The
  // lambda uses the locals above by reference, so the join below must come before they go out of
  // scope.
  std::thread runner([&] {
    if (m_eWalk == qvradar::WalkMode::Sweep) {
      SweepPoints(points);
    } else {
      qvma::ParallelFor(
          m_nResultRows,
          [&](size_t rr) {
            // After a stop the remaining rows are passed over, and they are not counted as done.
            if (m_nStop.load()) return;
            std::vector<int32_t> work;
            SweepRow(static_cast<int32_t>(rr), points, work);
            m_nRowsDone.fetch_add(1);
          },
          m_nThreads);
    }
    // The flag is set under the mutex, so the waiting thread cannot miss the wake-up between its
    // test and its wait.
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
    wake.notify_all();
  });
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (!finished) {
      // Released while the interface runs, since a pump may take long and the runner needs the
      // mutex to report its end.
      lock.unlock();
      m_pUI->Pump();
      m_pUI->MoveProgress(m_nRowsDone.load(), caption);
      lock.lock();
      wake.wait_for(lock, kPumpInterval, [&] { return finished; });
    }
  }
  runner.join();
  // Read after the join, so the row count is final: 201 rows of 201 observers with 10 points make
  // 404,010 sight lines.
  m_nSightLines = int64_t(m_nRowsDone.load()) * m_nResultCols * int64_t(points.size());
  // Negative values become 0 only now, because the sweep still compares cells with the zone mark
  // while it runs.
  for (auto& row : m_Result)
    for (int32_t& v : row)
      if (v < 0) v = 0;
  m_pUI->MoveProgress(m_nResultRows, caption);
  m_pUI->EndProgress();
  // False after a stop; m_Result then holds incomplete counts.
  return !IsStopped();
}

// ---------------------------------------------------------------- result files

bool CQvSightCalc::WriteResultGrid(const StagedGridName& name) {
  // The rows go to the temporary name, while the title carries the final path, cut to 80
  // characters.
  const std::string& path = name.temporary;
  m_bCapped = false;
  CGridData g;
  // Two points each way are needed, as the spacing is taken from the first two coordinates.
  bool ok = m_nResultCols >= 2 && m_nResultRows >= 2 &&
            g.CreateGridVersion(1, path, "ZVI1", 2, m_nResultCols, m_nResultRows, 1);
  if (ok) {
    g.SetTitle(name.path.substr(0, 80));
    ok = g.SetXYZGrid(m_ResultX.front(), m_ResultY.front(), 1, m_ResultX.back(), m_ResultY.back(),
                      1, m_ResultX[1] - m_ResultX[0], m_ResultY[1] - m_ResultY[0], 1,
                      m_nResultCols, m_nResultRows, 1, 1);
  }
  std::vector<int16_t> row(m_nResultCols);
  for (int32_t r = 0; ok && r < m_nResultRows; ++r) {
    for (int32_t a = 0; a < m_nResultCols; ++a) {
      const int32_t v = std::max(m_Result[r][a], 0);
      if (v > kStoredCountLimit) m_bCapped = true;
      // Limited before it is narrowed to 16 bits. One capped cell is enough for the message after
      // writing.
      row[a] = static_cast<int16_t>(std::min(v, kStoredCountLimit));
    }
    ok = g.WriteRow(r + 1, row.data());
  }
  if (ok) {
    g.SetModified();
    // A failed close is reported like a failed row, so the function returns true only for a grid
    // that was closed.
    ok = g.CloseGrid(true);
  } else {
    g.DiscardGrid();
  }
  if (!ok) {
    plat::MessageBox("Error writing ZVI result grid :\n\n" + path);
    return false;
  }
  if (m_bCapped)
    plat::MessageBox(qvdd::Fmt("Some points see more than the result grid can hold: their "
                               "counts are stored as %ld.",
                               long(kStoredCountLimit)),
                     {}, plat::Buttons::Ok, plat::Icon::Information);
  return true;
}

// Takes the result size and coordinates from an open grid and sets the counts to 0, ready for
// reading or merging.
bool CQvSightCalc::ResetResultGrid(CGridData& g) {
  m_nResultCols = g.GetNx(), m_nResultRows = g.GetNy();
  if (m_nResultCols < 2 || m_nResultRows < 2) return false;
  m_ResultX.resize(m_nResultCols);
  m_ResultY.resize(m_nResultRows);
  if (!g.ReadXCoordinates(m_ResultX.data()) || !g.ReadYCoordinates(m_ResultY.data())) return false;
  // A stored square exactly twice the run's radius wide was laid over that radius: a width of
  // 10000 with a radius of 5000 sets RadiusCalc to 5000.
  if (m_pRunData && m_ResultX.back() - m_ResultX.front() == 2 * m_pRunData->Radius)
    m_pRunData->RadiusCalc = m_pRunData->Radius;
  m_Result.assign(m_nResultRows, std::vector<int32_t>(m_nResultCols + 4, 0));
  return true;
}

bool CQvSightCalc::ReadResultGrid(const std::string& path) {
  // Works only when a result array is already there; its size is then replaced by the file's.
  if (m_Result.empty()) return false;
  CGridData g;
  if (!g.OpenGrid(path, "ZVI", CDAFile::modeRead) || g.GetDataType() != 2) return false;
  if (!ResetResultGrid(g)) return false;
  std::vector<int16_t> row(m_nResultCols);
  for (int32_t r = 0; r < m_nResultRows; ++r) {
    if (g.ReadRow(r + 1, row.data()) != m_nResultCols) return false;
    // Widens the 16-bit counts into the row; the cells beyond the last column stay 0.
    std::copy(row.begin(), row.end(), m_Result[r].begin());
  }
  g.CloseGrid();
  return true;
}

bool CQvSightCalc::MergeResultGrids(const std::vector<std::string>& paths, int32_t displayType,
                                    const int32_t* E, const int32_t* N, const int32_t* R) {
  // Nothing to merge is a success and leaves the present results as they are.
  if (paths.empty()) return true;
  // Bit 0 of the display type stores which grids see a cell instead of how much they see; bit 1
  // keeps cells that the first grid sees. The two can be combined.
  const bool bits = displayType & 1, mainOnly = displayType & 2;
  // The circles apply only when all three arrays are given, and these then need an entry for each
  // path.
  const bool circles = E && N && R;
  const bool fromWT = m_pRunData && m_pRunData->RadiusFromWT;
  double x0 = 0, y0 = 0, sdx = 0, sdy = 0;
  for (size_t f = 0; f < paths.size(); ++f) {
    CGridData g;
    if (!g.OpenGrid(paths[f], "ZVI", CDAFile::modeRead) || g.GetDataType() != 2) return false;
    if (f == 0) {
      if (!ResetResultGrid(g)) return false;
      // The first grid sets the geometry that the others must match exactly. A refusal later on
      // leaves the grids added so far in m_Result.
      x0 = g.GetX0(), y0 = g.GetY0(), sdx = g.GetDx(), sdy = g.GetDy();
    } else if (g.GetNx() != m_nResultCols || g.GetNy() != m_nResultRows || g.GetX0() != x0 ||
               g.GetY0() != y0 || g.GetDx() != sdx || g.GetDy() != sdy) {
      // Cells of another grid would land on the wrong points.
      return false;
    }
    const double r2 = circles ? double(R[f]) * R[f] : 0.0;
    const CZVIFarm* farm =
        fromWT && m_pRunData && f < m_pRunData->Farms.size() ? &m_pRunData->Farms[f] : nullptr;
    std::vector<int16_t> row(m_nResultCols);
    for (int32_t r = 0; r < m_nResultRows; ++r) {
      if (g.ReadRow(r + 1, row.data()) != m_nResultCols) return false;
      const double y = m_ResultY[r];
      if (circles) {
        // A row that lies wholly beyond the radius is skipped before its cells are looked at; with
        // a farm, the radius is measured from the farm's extent instead of the centre.
        if (!farm && std::fabs(y - N[f]) > R[f]) continue;
        if (farm && (y < double(farm->MinNorthing) - R[f] || y > double(farm->MaxNorthing) + R[f]))
          continue;
      }
      for (int32_t a = 0; a < m_nResultCols; ++a) {
        if (row[a] <= 0) continue;
        int32_t& cell = m_Result[r][a];
        // The first grid has been added by now, so a cell that is still 0 is not seen by it and
        // takes nothing from the others.
        if (mainOnly && f > 0 && cell <= 0) continue;
        if (circles) {
          const double x = m_ResultX[a], ex = x - E[f], ny = y - N[f];
          if (!farm) {
            if (std::fabs(ex) > R[f] || ex * ex + ny * ny > r2) continue;
          } else {
            if (x < double(farm->MinEasting) - R[f] || x > double(farm->MaxEasting) + R[f]) continue;
            // A cell inside the circle round the centre is accepted at once; for the others the
            // distance to the nearest turbine is asked, which is the costlier test.
            if (ex * ex + ny * ny > r2 &&
                m_pRunData->GetNearestTurbineDistance2(static_cast<int32_t>(f), x, y) > r2)
              continue;
          }
        }
        // Grid f adds the value of bit f: a cell seen in grids 0 and 2 gets 1 + 4 = 5. From grid
        // 31 on nothing is added, as that bit is the sign of an int32_t.
        cell += bits ? (f < 31 ? int32_t(1) << f : 0) : row[a];
      }
    }
    g.CloseGrid();
  }
  return true;
}
