/*
 * Searches for the turbine positions that give the best yield, count or spacing measure under the
 * run's limits. Initialise sizes the arrays, Setup fills them from the run, and Run drives
 * Optimise, which alternates simplex searches with random moves and optional grid searches;
 * UpdateLayout then writes the positions to the layout. Everything goes through Evaluate, which
 * turns normalised coordinates into whole metres, factors and one score to be minimised. It leaves
 * positions, factors and noise in members that IsValid, WriteListing and FinalValue read, so the
 * order of evaluations matters. The per-turbine arrays hold the movable turbines first and the
 * fixed ones after them.
 */
#include "optimisation/qvplacecalc.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/location.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/rundata/qvoptimdata.h"
#include "designer/yield/qvyieldcalc.h"
#include "foundation/threading/parallelfor.h"
#include "foundation/threading/workerpool.h"
#include "mapdata/search/huntindex.h"
#include "optimisation/qvplacehouses.h"
#include "platform/crt.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/grids/griddata.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>

namespace {

// The smallest value taken as more than nothing: below it a flow value is not inverted and a
// starting yield counts as zero.
constexpr double kCalcTiny = 1.1920928955078125e-07;  // 2^-23

using qvdd::Fmt;

}  // namespace

CQvPlaceCalc::CQvPlaceCalc() = default;
CQvPlaceCalc::~CQvPlaceCalc() = default;

// Without a pool the work runs on the calling thread. The copies made by CopyForWorker get no
// pool, so a yield calculation inside a worker does not start work on the pool it is itself
// running on.
void CQvPlaceCalc::Runner(size_t count, const std::function<void(size_t)>& body) const {
  if (m_pool)
    m_pool->Run(count, body);
  else
    for (size_t i = 0; i < count; ++i) body(i);
}

// Must succeed before Setup, which needs the TURBINES group and the array sizes made here. It also
// clears the stop flag, so a stop asked for earlier is forgotten.
bool CQvPlaceCalc::Initialise() {
  m_bStop = false;
  if (!m_pData || !m_pLayout) {
    plat::MessageBox("Calculation has not been initialised");
    return false;
  }
  m_pGroup = m_pLayout->FindLayout("TURBINES");
  if (!m_pGroup) {
    plat::MessageBox("Could not locate TURBINES in the layout file");
    return false;
  }
  m_nSectors = m_pRose ? m_pRose->NoOfSectors : 0;
  m_nSteps = m_pData->StepsPerSector;
  if (m_nSteps < 1) {
    plat::MessageBox(
        "The number of integration steps per wind sector is below 1\n"
        "Set at least one step per wind sector in the Energy Yield default file.\n");
    return false;
  }
  // The product is taken in 64 bits so that large counts cannot wrap round and pass. 12 sectors of
  // 30 steps make 360 and are accepted; 31 steps make 372 and are refused.
  if (static_cast<int64_t>(m_nSectors) * m_nSteps > 360) {
    plat::MessageBox(
        "The number of integration steps around the compass is greater than 360\n"
        "Reduce the number of steps per wind sector in the Energy Yield default file.\n");
    return false;
  }
  m_nDirections = m_nSectors * m_nSteps;
  m_nN = m_pGroup->GetCount();
  const size_t N = static_cast<size_t>(m_nN);
  m_layoutIndex.assign(N, 0);
  m_positionOf.assign(N, 0);
  m_ie.assign(N, 0);
  m_in.assign(N, 0);
  m_x.assign(N, 0.0);
  m_y.assign(N, 0.0);
  m_hub.assign(N, 0.0f);
  m_diam.assign(N, 0.0f);
  // 1 is the neutral value in the product of factors. The boundary, house and gradient loops cover
  // only movable turbines, so the fixed ones keep it.
  for (auto* v : {&m_value, &m_total, &m_house, &m_spacing, &m_gradient, &m_spare, &m_boundary})
    v->assign(N, 1.0);
  return true;
}

// Copies the run's settings and derives the speed bins, the graph size and the normalising scale.
// It needs m_nN from Initialise, and the yield set-up needs the bins made here.
void CQvPlaceCalc::SetParameters() {
  const CQVOptimData& d = *m_pData;
  m_nOptMode = d.OptMode;
  m_nOptType = d.OptType;
  m_nCalcLevel = d.CalcLevel;
  m_nOutput = d.Output;
  m_fFixedCost = d.FixedCost;
  m_nMinimumTurbines = d.MinimumTurbines;
  m_nMaximumTurbines = d.MaximumTurbines;
  m_nStarts = d.NoOfStarts;
  m_nCalcs = d.NoOfCalcs;
  m_dCalcTolerance = d.CalcTolerance;
  m_dRepeatTolerance = d.RepeatTolerance;
  m_nRandomStart = d.RandomStart;
  m_nRandomStep = d.RandomStep;
  m_nMatrixStart = d.MatrixStart;
  m_nMatrixEnd = d.MatrixEnd;
  if (m_nCalcLevel == 1) {
    m_nBins = 5;
    m_fBinWidth = 3;
  } else if (m_nCalcLevel == 2) {
    m_nBins = 20;
    m_fBinWidth = 1;
  } else {
    m_nBins = 1;
    m_fBinWidth = 3;
  }
  // Level 0 keeps the single centre 8.5. Level 1 gives 5.5, 8.5, 11.5, 14.5 and 17.5, and level 2
  // runs from 4.5 to 23.5 in steps of 1.
  m_centres.assign(static_cast<size_t>(m_nBins), 8.5f);
  for (int32_t b = 1; b <= m_nBins && m_nCalcLevel >= 1; ++b)
    m_centres[b - 1] = m_nCalcLevel == 1 ? 3.0f * b + 2.5f : b + 3.5f;
  // For 3 starts, 1000 calculations and 10 turbines this is 5 x 1000 / 100 + 20 = 70 points. The
  // clamp keeps room for at least one point and bounds the memory when the run asks for huge
  // counts.
  const int64_t capacity =
      (static_cast<int64_t>(std::max(m_nStarts, 0)) + 2) * std::max(m_nCalcs, 0) / 100 + 2 * m_nN;
  m_nGraphCapacity = static_cast<int32_t>(std::clamp<int64_t>(capacity, 1, 10000000));
  m_graphX.assign(static_cast<size_t>(m_nGraphCapacity), 0.0f);
  m_graphY.assign(static_cast<size_t>(m_nGraphCapacity), 0.0f);
  m_nGraph = 0;
  m_nEvaluations = 0;
  m_limit = d.OverallLimit;
  // The limit is ordered west, south, east, north. Sums and differences are taken in double
  // because two large map coordinates could overflow 32 bits.
  m_dCentreE = (static_cast<double>(m_limit[0]) + m_limit[2]) / 2;
  m_dCentreN = (static_cast<double>(m_limit[1]) + m_limit[3]) / 2;
  m_dHalfW = (static_cast<double>(m_limit[2]) - m_limit[0]) / 2;
  m_dHalfH = (static_cast<double>(m_limit[3]) - m_limit[1]) / 2;
  // A limit without width would divide by 0 when positions are normalised.
  if (m_dHalfW <= 0) m_dHalfW = 0.5;
  if (m_dHalfH <= 0) m_dHalfH = 0.5;
  // The truncated centre serves as the boundaries' origin. Normalising uses the exact one, so the
  // two can differ by half a metre: 1000 to 2001 gives 1500.5 and 1500.
  m_nCentreE = static_cast<int32_t>(m_dCentreE);
  m_nCentreN = static_cast<int32_t>(m_dCentreN);
}

// The order is fixed by what each step reads. SetParameters gives the bins for m_yield.Init, Init
// must precede SetupTurbines and SetupDirections, which write into m_yield, and the houses and
// noise need the calculation order and positions from SetupTurbines. The first failure ends the
// set-up.
bool CQvPlaceCalc::Setup() {
  if (!m_pData || !m_pGroup) {
    plat::MessageBox("Calculation has not been initialised");
    return false;
  }
  // The wake table is read once and kept for later set-ups of the same object.
  if (!m_wake.GetWakeTable()) {
    m_wake.SetFolder(m_strProgramFolder);
    if (!m_wake.ReadWakeTable()) {
      plat::MessageBox("Error reading wake data");
      return false;
    }
  }
  SetParameters();
  const unsigned threads = m_nThreads == 0 ? qvma::UsableCores() : m_nThreads;
  // The pool is rebuilt only when the thread count changes; a setting of 0 asks for all usable
  // cores.
  if (!m_pool || m_pool->GetThreads() != threads) m_pool = std::make_unique<qvma::WorkerPool>(threads);
  // At least one turbine and one direction are passed, so an empty group or a missing wind rose
  // still gives sizes above 0.
  if (!m_yield.Init(m_nCalcLevel, std::max(m_nN, 1), std::max(m_nDirections, 1), m_nSectors,
                    m_nBins, m_centres.data(), m_wake.GetWakeTable())) {
    plat::MessageBox("Error reading wake data");
    return false;
  }
  if (!SetupTurbines()) return false;
  if (!SetupDirections()) return false;
  if (m_pHouses) {
    m_pHouses->SetCalculationOrder(m_layoutIndex, m_pool.get());
    if (!m_pHouses->SetupHouses(*m_pData, *m_pLayout)) return false;
    // With the limit off too: the listing shows every house's level.
    if (!m_pHouses->SetupNoise(*m_pData, m_pTurbines, m_nN, m_nM, m_x.data(), m_y.data())) return false;
  }
  if (!m_boundaryObj.Setup(*m_pData, m_nCentreE, m_nCentreN)) return false;
  if (!m_grad.Setup(*m_pData, m_strSiteGrid)) return false;
  if (!ReadFlowData()) {
    plat::MessageBox("Error reading wind flow data");
    return false;
  }
  return true;
}

// Puts the turbines in calculation order, loads each one's position, size, power and thrust into
// the yield object and prepares the spacing, distance and simplex objects. False after a message
// for bad fixed numbers, missing turbine data or a diameter that is not above 0.
bool CQvPlaceCalc::SetupTurbines() {
  const CQVOptimData& d = *m_pData;
  const int32_t N = m_nN;
  // Fixed turbines: each number once, within the group.
  std::vector<bool> fixed(static_cast<size_t>(N), false);
  // A repeated number has to be refused because m_nM is the group size less the length of this
  // list, and a duplicate would make it too small.
  for (int32_t f : d.m_fixedTurbines) {
    if (f < 1 || f > N || fixed[f - 1]) {
      plat::MessageBox("Fixed turbine numbers are invalid");
      return false;
    }
    fixed[f - 1] = true;
  }
  m_nM = N - static_cast<int32_t>(d.m_fixedTurbines.size());
  int32_t p = 0;
  // The first pass takes the movable turbines and the second the fixed ones. With 5 turbines and
  // number 2 fixed, m_layoutIndex becomes 1, 3, 4, 5, 2, m_nM is 4 and m_positionOf[1] is 4. Loops
  // up to m_nM rely on this to leave fixed turbines alone.
  for (int pass = 0; pass < 2; ++pass)
    for (int32_t i = 1; i <= N; ++i)
      if (fixed[i - 1] == (pass == 1)) {
        m_layoutIndex[p] = i;
        m_positionOf[i - 1] = p;
        ++p;
      }

  // Air density of every type from the run's climate.
  const double rho = CQVYieldCalc::SiteAirDensity(d.Altitude, d.Temperature, d.TempLocation);
  if (m_pTurbines)
    for (int t = 1; t <= m_pTurbines->GetLoadedCount(); ++t) {
      CWTurbData* type = m_pTurbines->GetTypeData(t);
      if (!type) continue;
      type->m_fTemperature = d.Temperature;
      if (type->m_fAirDensity > 0)
        type->m_fDensityRatio = static_cast<float>(rho / type->m_fAirDensity);
    }

  bool different = false;
  for (int32_t k = 0; k < N; ++k) {
    const int32_t li = m_layoutIndex[k];
    const CLocation* loc = m_pGroup->GetAt(li);
    m_ie[k] = loc ? loc->m_nEasting : 0;
    m_in[k] = loc ? loc->m_nNorthing : 0;
    m_x[k] = m_ie[k];
    m_y[k] = m_in[k];
    const CWTurbData* type = m_pTurbines ? m_pTurbines->GetTurbineData(li) : nullptr;
    if (!type) {
      plat::MessageBox(Fmt("Turbine %d has no turbine data", static_cast<int>(li)));
      return false;
    }
    if (!(type->m_fDiameter > 0)) {
      plat::MessageBox(Fmt("Turbine %d has a rotor diameter of 0 or less", static_cast<int>(li)));
      return false;
    }
    m_hub[k] = type->m_fHubHeight;
    m_diam[k] = type->m_fDiameter;
    // Comparing with the first diameter is enough to learn whether the turbines are all one size,
    // which the spacing and distance objects are told.
    if (m_diam[k] != m_diam[0]) different = true;
    m_yield.m_hub[k] = m_hub[k];
    m_yield.m_diam[k] = m_diam[k];
    m_yield.m_east[k] = m_ie[k];
    m_yield.m_north[k] = m_in[k];

    float* P = m_yield.Power(k);
    float* C = m_yield.Thrust(k);
    const int32_t np = type->m_nPowerPoints;
    const float* ps = type->m_powerSpeed.data();
    // Without a swept area the disc area is worked out from the diameter: 80 m gives about 5027
    // square metres.
    const double A = type->m_fSweptArea > 0 ? type->m_fSweptArea
                                            : 3.14159265358979 * type->m_fDiameter * type->m_fDiameter / 4;
    const double rhoRef = type->m_fAirDensity > 0 ? type->m_fAirDensity : 1.225;
    const int32_t nt = std::min<int32_t>(type->m_nThrustPoints,
                                         static_cast<int32_t>(std::min(type->m_thrustSpeed.size(), type->m_thrust.size())));
    const float* ts = type->m_thrustSpeed.data();
    // Both curves are tabulated at whole speeds 1 to 30 and indexed by the speed itself, so slot 0
    // is not written here.
    for (int32_t v = 1; v <= 30; ++v) {
      const float fv = static_cast<float>(v);
      float power = 0;
      // Power stays 0 beyond the cut-out, outside the speeds of the curve, or when the curve's
      // arrays are shorter than its point count. The count is tested first, so ps is not read for
      // an empty curve.
      if (np > 0 && static_cast<size_t>(np) <= type->m_powerSpeed.size() &&
          static_cast<size_t>(np) <= type->m_power.size() && !(fv > type->m_fCutOut) &&
          !(fv < ps[0]) && !(fv > ps[np - 1]))
        power = type->GetCurveValueWith(type->m_nDensityCorrection, fv, ps, type->m_power.data(), np);
      P[v] = power;
      double T;
      if (nt < 1 || fv < ts[0] || fv > type->m_fCutOut) {
        // This thrust cancels against the divisor below and leaves a coefficient of 1000 x 2.5e-5
        // / 0.5 = 0.05 at any speed. It covers a missing curve, speeds below its first point and
        // speeds beyond the cut-out.
        T = rhoRef * 2.5e-5 * A * v * v;
      } else if (fv > ts[nt - 1]) {
        T = 0;
      } else {
        // The clamp keeps i + 1 inside the curve, also at its last speed. Between 300 at speed 10
        // and 340 at speed 12, speed 11 gives 320; a single point or two equal speeds give tv[i]
        // and avoid dividing by 0.
        int32_t i = nt == 1 ? 0 : std::clamp(HuntIndexFloat(ts, nt, fv), 0, nt - 2);
        const float* tv = type->m_thrust.data();
        const double ds = nt == 1 ? 0 : ts[i + 1] - ts[i];
        T = ds != 0 ? tv[i] + (fv - ts[i]) / ds * (tv[i + 1] - tv[i]) : tv[i];
      }
      C[v] = static_cast<float>(1000 * T / (0.5 * rhoRef * A * v * v));
    }
  }
  m_spacingObj.m_bSmoothing = m_bSmoothing;
  m_spacingObj.m_dSmoothing = m_dSmoothing;
  // The spacing object works through these pointers: MatrixSearch writes m_x and m_y and then asks
  // IsClear. The arrays must therefore not be resized after this call.
  m_spacingObj.SetDimensions(d, N, m_diam.data(), m_x.data(), m_y.data(), different);
  m_spacingObj.Setup();
  m_distance.Setup(d, N, m_x.data(), m_y.data(), different, m_diam.data());
  // The search has two unknowns for each movable turbine: all the x values first, then all the y
  // values.
  m_simplex.Allocate(2 * m_nM);
  return true;
}

// Fills one row of angle, turbulence, frequencies and height factors for each integration step.
// The index j runs on through all the sectors, matching m_nDirections. Without a wind rose there
// is nothing to fill.
bool CQvPlaceCalc::SetupDirections() {
  if (!m_pRose) return true;
  const CQVRoseData& w = *m_pRose;
  int32_t j = 0;
  std::vector<float> F(static_cast<size_t>(m_nBins));
  const int32_t N = m_nN;
  for (int32_t s = 0; s < m_nSectors; ++s) {
    for (int32_t b = 0; b < m_nBins; ++b) F[b] = w.GetSpeedBinFrequency(m_centres[b], m_fBinWidth, s);
    const float start = w.m_sectorStart[s], end = w.m_sectorEnd[s];
    const float step = (end - start) / m_nSteps;
    // Starting half a step back makes each step's angle the middle of its part of the sector. A
    // sector from -15 to 15 in 3 steps starts at -20 and gives -10, 0 and 10.
    float a = start - step / 2;
    for (int32_t k = 0; k < m_nSteps; ++k, ++j) {
      a += step;
      // Angles are brought into one turn: -10 becomes 350, and the next step of 10 reaches 360 and
      // becomes 0. The limit just below 360 catches sums that rounding leaves slightly short.
      if (a < 0) a += 360;
      if (a >= 359.999f) a -= 360;
      m_yield.m_angle[j] = a;
      m_yield.m_turb[j] = w.m_turbulence[s];
      m_yield.m_weight[j] = 1;
      // Each step gets an equal share of its sector's frequency, so the number of steps does not
      // change the total.
      for (int32_t b = 0; b < m_nBins; ++b)
        m_yield.m_freq[static_cast<size_t>(j) * m_nBins + b] = F[b] / m_nSteps;
      for (int32_t t = 0; t < N; ++t) {
        const double H = m_hub[t];
        double h = 1;
        // The factor scales the wind from the reference height to the hub. The logarithmic profile
        // with z0 = 0.1 and reference 10 gives (2 + 1) / (1 + 1) = 1.5 at 100 m. A hub at or below
        // z0 gets 0, and other profile types keep 1.
        if (w.ProfileType == 2) {
          const double z0 = w.m_z0[s];
          if (w.ReferenceHeight <= 0) h = 1;
          else if (H <= z0) h = 0;
          else h = (std::log10(H) - std::log10(z0)) / (std::log10(w.ReferenceHeight) - std::log10(z0));
        } else if (w.ProfileType == 3) {
          h = w.ReferenceHeight <= 0 ? 1 : std::pow(H / w.ReferenceHeight, w.m_exponent[s]);
        }
        m_yield.m_height[static_cast<size_t>(j) * N + t] = static_cast<float>(h);
      }
    }
  }
  return true;
}

// Derives the results path from the run's flow name: C:\Work\Site.abc becomes
// C:\Work\Results\Site.FTV. A name without a folder goes to the default results folder, and a path
// that is still relative is taken from the project folder when one is set.
std::string CQvPlaceCalc::FlowResultsPath() const {
  const std::string& f = m_pData->FlowFile;
  const size_t d = f.find_last_of('.');
  const size_t b = f.find_last_of("\\/");
  std::string stored;
  if (b == std::string::npos)
    stored = ".\\ZedeRazo\\Results\\" + f.substr(0, d) + ".FTV";
  else
    stored = f.substr(0, b) + "\\Results" + f.substr(b, d == std::string::npos || d < b ? std::string::npos : d - b) + ".FTV";
  std::string path = plat::NormalisePath(stored);
  if (!plat::IsAbsolutePath(path) && !m_strProjectFolder.empty()) {
    if (path.rfind("./", 0) == 0) path.erase(0, 2);
    path = plat::JoinPath(m_strProjectFolder, path);
  }
  return path;
}

// A run without a flow name succeeds with no flow data. A grid without directions also succeeds,
// but F stays 0 and no grid is handed to the yield object.
bool CQvPlaceCalc::ReadFlowData() {
  if (m_pData->FlowFile.empty()) return true;
  CQvPlaceFlow flow;
  const bool ok = ReadFlowFile(FlowResultsPath(), m_limit, *m_pData, flow);
  if (flow.F > 0) m_yield.SetFlowGrid(std::move(flow));
  return ok;
}

// Reads the grid into flow and works out the factor of each rose. The result is reset first, and F
// is set only after the axes have passed their checks, so a refusal before that leaves an empty
// flow. Each exit after the grid is open closes it.
bool CQvPlaceCalc::ReadFlowFile(const std::string& path, const std::array<int32_t, 4>& limit,
                                const CRunRoses& roses, CQvPlaceFlow& flow) {
  flow = CQvPlaceFlow{};
  const std::string fileError = "Error reading wind flow file\n\n" + path;
  CGridData grid;
  if (!grid.OpenGrid(path, {}, CDAFile::modeRead | CDAFile::shareDenyWrite)) {
    plat::MessageBox(fileError);
    return false;
  }
  int32_t dims[64] = {};
  const int32_t count = grid.GetDimensionList(dims);
  const int32_t nx = dims[0], ny = dims[1], L = dims[2], F = dims[3];
  // A grid of fewer than four dimensions, fewer than two eastings or northings, or no
  // height cannot serve the yield.
  if (count < 4 || nx < 2 || ny < 2 || L < 1 || F < 0 || nx != grid.GetNx() ||
      ny != grid.GetNy() || static_cast<int64_t>(L) * F > grid.GetNz()) {
    grid.CloseGrid();
    plat::MessageBox(fileError);
    return false;
  }
  std::vector<float> xs(nx), ys(ny), hs(L), ds(std::max(F, 1));
  const bool axes = grid.ReadXCoordinates(xs.data()) && grid.ReadYCoordinates(ys.data()) &&
                    grid.ReadAxisVector(3, hs.data()) && (F == 0 || grid.ReadAxisVector(4, ds.data()));
  // Finite and rising, or no grid position can be found on them.
  auto rising = [](const std::vector<float>& v) {
    for (size_t i = 0; i < v.size(); ++i)
      if (!std::isfinite(v[i]) || (i > 0 && !(v[i] > v[i - 1]))) return false;
    return true;
  };
  if (axes && (!rising(xs) || !rising(ys) || !rising(hs))) {
    grid.CloseGrid();
    plat::MessageBox(fileError);
    return false;
  }
  // The whole limit has to lie on the grid, edges included, so that positions within the limit
  // fall between grid coordinates.
  if (axes && (limit[2] > xs[nx - 1] || limit[0] < xs[0] || limit[3] > ys[ny - 1] || limit[1] < ys[0])) {
    grid.CloseGrid();
    plat::MessageBox(
        "Optimisation limits are outside the wind flow region\n\n"
        "Reset the limits or change the wind flow calculation");
    return false;
  }
  if (!axes) {
    grid.CloseGrid();
    return false;
  }
  if (F <= 0) {
    // A grid without directions keeps no flow data.
    grid.CloseGrid();
    return true;
  }
  // Flow direction q stands for (q - 1) x 360 / F degrees.
  for (int32_t q = 0; q < F; ++q)
    if (!(std::fabs(ds[q] - q * 360.0 / F) <= 0.001)) {
      // The negated comparison also refuses a direction that is not a number. With 36 directions,
      // entry 9 must read 90 within 0.001.
      grid.CloseGrid();
      plat::MessageBox("The directions of the wind flow file\n\n" + path +
                       "\n\nare not evenly spaced from 0 degrees.");
      return false;
    }
  flow.x0 = xs[0];
  flow.dx = xs[1] - xs[0];
  flow.y0 = ys[0];
  flow.dy = ys[1] - ys[0];
  flow.nx = nx;
  flow.ny = ny;
  flow.F = F;
  flow.L = L;
  flow.heights = hs;
  const size_t plane = static_cast<size_t>(nx) * ny;
  // The planes follow the grid's level order, with heights varying fastest within a direction.
  flow.planes.assign(plane * F * L, 0.0f);
  flow.roses = std::max(roses.NoOfRoses, 0);
  flow.use.assign(static_cast<size_t>(flow.roses), 0);
  flow.anem.assign(static_cast<size_t>(flow.roses) * F * L, 1.0f);
  for (int32_t r = 0; r < flow.roses; ++r)
    flow.use[r] = static_cast<size_t>(r) < roses.m_use.size() ? roses.m_use[r] : 0;
  const double scale = grid.GetValueScale() == 0 ? 1.0 : grid.GetValueScale();
  const int size = grid.GetValueSize();
  // Levels arrive as raw bytes in the grid's own value type. Copying each value out with memcpy
  // avoids alignment and aliasing trouble; an unknown type ends the read with false.
  std::vector<uint8_t> raw(plane * static_cast<size_t>(std::max(size, 1)));
  bool ok = true;
  for (int32_t i = 1; i <= F * L && ok; ++i) {
    grid.SetLevel(i);
    if (!grid.ReadLevel(raw.data())) {
      ok = false;
      break;
    }
    float* out = flow.planes.data() + plane * (i - 1);
    for (size_t k = 0; k < plane; ++k) {
      double v;
      switch (grid.GetDataType()) {
        case 1: v = raw[k]; break;
        case 2: { int16_t x; std::memcpy(&x, &raw[2 * k], 2); v = x; break; }
        case 3: { int32_t x; std::memcpy(&x, &raw[4 * k], 4); v = x; break; }
        case 4: { float x; std::memcpy(&x, &raw[4 * k], 4); v = x; break; }
        case 5: { double x; std::memcpy(&x, &raw[8 * k], 8); v = x; break; }
        default: v = 0; ok = false; break;
      }
      out[k] = static_cast<float>(v / scale);
    }
    // With 3 heights, level 5 is direction 1 and height 1, both counted from 0.
    if (!ok) break;
    // The anemometer factors make the values relative to the flow at each rose.
    const int32_t q = (i - 1) / L, l = (i - 1) % L;
    for (int32_t r = 0; r < flow.roses; ++r) {
      float factor = 1.0f;
      if (flow.use[r]) {
        const float e = static_cast<float>(static_cast<size_t>(r) < roses.m_east.size() ? roses.m_east[r] : 0);
        const float n = static_cast<float>(static_cast<size_t>(r) < roses.m_north.size() ? roses.m_north[r] : 0);
        // The clamp keeps the cell and its upper neighbours on the grid. A rose beyond the edge is
        // extrapolated from the nearest cell.
        const int32_t ix = std::clamp(HuntIndexFloat(xs.data(), nx, e), 0, nx - 2);
        const int32_t iy = std::clamp(HuntIndexFloat(ys.data(), ny, n), 0, ny - 2);
        const float fx = (e - xs[ix]) / (xs[ix + 1] - xs[ix]);
        const float fy = (n - ys[iy]) / (ys[iy + 1] - ys[iy]);
        const float* p = out;
        const size_t a = static_cast<size_t>(iy) * nx + ix;
        const float lo = p[a] + (p[a + 1] - p[a]) * fx;
        const float hi = p[a + nx] + (p[a + nx + 1] - p[a + nx]) * fx;
        const float v = lo + (hi - lo) * fy;
        // A flow value of 1.25 at the rose gives 0.8. A value near 0 or negative keeps 1 in place
        // of a huge or negative factor.
        factor = v < kCalcTiny ? 1.0f : 1.0f / v;
      }
      flow.anem[(static_cast<size_t>(r) * F + q) * L + l] = factor;
    }
  }
  grid.CloseGrid();
  return ok;
}

// ---- the objective ----

double CQvPlaceCalc::Smooth(double a) const {
  // Values of 0, 1 and beyond pass unchanged. With m_dSmoothing at 0.2, a factor of 0.75 gives s =
  // 0.5 and 1 - 0.1 - 0.2 = 0.7; at 0 the formula returns the factor itself.
  if (!m_bSmoothing || !(a > 0 && a < 1)) return a;
  const double s = std::sqrt(1 - a);
  return 1 - m_dSmoothing * s - (1 - m_dSmoothing) * s * s;
}

bool CQvPlaceCalc::InsideLimit(int32_t e, int32_t n) const {
  return e >= m_limit[0] && e <= m_limit[2] && n >= m_limit[1] && n <= m_limit[3];
}

// Adding a half before floor rounds to the nearest metre on both sides of zero, where a plain cast
// would cut towards 0. The clamp comes before the cast because converting a double beyond the
// 32-bit range is undefined.
int32_t CQvPlaceCalc::ToMetres(double v, bool east) const {
  const double m = east ? std::floor(m_dHalfW * v + 0.5 + m_dCentreE)
                        : std::floor(m_dHalfH * v + 0.5 + m_dCentreN);
  return static_cast<int32_t>(std::clamp(m, -2147483648.0, 2147483647.0));
}

// The inverse of ToMetres apart from rounding: the west and south limits become -1 and the east
// and north limits 1.
void CQvPlaceCalc::Normalise(int32_t e, int32_t n, double& x, double& y) const {
  x = (e - m_dCentreE) / m_dHalfW;
  y = (n - m_dCentreN) / m_dHalfH;
}

// Raises m_bBoundaryLow but does not clear it; Evaluate resets the flag before each call. The test
// applies to the smoothed factor.
void CQvPlaceCalc::ComputeBoundaryFactors() {
  for (int32_t k = 0; k < m_nM; ++k) {
    const double a = Smooth(m_boundaryObj.PointFactor(m_ie[k], m_in[k]));
    m_boundary[k] = a;
    if (a < 0.1) m_bBoundaryLow = true;
  }
}

void CQvPlaceCalc::ComputeHouseFactors() {
  if (!m_pHouses) return;
  for (int32_t k = 0; k < m_nM; ++k) m_house[k] = Smooth(m_pHouses->HouseFactor(m_x[k], m_y[k]));
}

void CQvPlaceCalc::ComputeGradientFactors() {
  if (!m_grad.HasGrid()) return;
  for (int32_t k = 0; k < m_nM; ++k) m_gradient[k] = Smooth(m_grad.Factor(m_ie[k], m_in[k]));
}

// With listing set, only the levels at the houses are worked out and m_dNoise is left alone.
// Otherwise the factor is multiplied into m_dNoise, which the caller must have set to 1.
void CQvPlaceCalc::ComputeNoise(bool listing) {
  if (!m_pHouses || m_pHouses->GetHouseCount() == 0) return;
  std::vector<double> x, y;
  if (m_nOptMode == 1) {
    // Evaluate parks turbines 20 m south of the region's northern edge, so this test drops them
    // and they make no noise.
    for (int32_t k = 0; k < m_nM; ++k)
      if (m_in[k] < m_nRegionNorth - 21) {
        x.push_back(m_x[k]);
        y.push_back(m_y[k]);
      }
  } else {
    x.assign(m_x.begin(), m_x.begin() + m_nM);
    y.assign(m_y.begin(), m_y.begin() + m_nM);
  }
  const int32_t n = static_cast<int32_t>(x.size());
  if (listing) {
    m_pHouses->ComputeLevels(n, x.data(), y.data());
    return;
  }
  float F = static_cast<float>(m_pHouses->NoiseFactor(n, x.data(), y.data()));
  if (m_nOptMode == 1) {
    m_dNoise *= Smooth(F);
    return;
  }
  // This smoothing has its own weights and does not depend on m_bSmoothing. A factor of 0.75
  // becomes 0.7, and squaring it below makes 0.49.
  if (F > 0 && F < 1) {
    const double s = std::sqrt(1.0 - F);
    F = static_cast<float>(1 - 0.2 * s - 0.8 * s * s);
  }
  m_dNoise *= static_cast<double>(F) * F;
}

// Scores the point xv, given as M normalised x values and then M y values. A finished evaluation
// returns the negated, scaled yield, so lower is better; an abandoned one returns 1 and is not
// counted in m_nEvaluations, which is how MatrixSearch tells them apart.
double CQvPlaceCalc::Evaluate(const double* xv) {
  if (!m_bQuiet) Pump();
  const int32_t N = m_nN, M = m_nM;
  double out = 1.0;
  m_dNoise = 1.0;
  for (auto* v : {&m_total, &m_house, &m_spacing, &m_gradient, &m_spare, &m_boundary})
    std::fill(v->begin(), v->end(), 1.0);
  m_bOutside = false;
  m_nParked = 0;
  std::vector<bool> parked;
  for (int32_t k = 0; k < M; ++k) {
    m_ie[k] = ToMetres(xv[k], true);
    m_in[k] = ToMetres(xv[M + k], false);
    m_x[k] = m_ie[k];
    m_y[k] = m_in[k];
    if (InsideLimit(m_ie[k], m_in[k])) continue;
    if (m_nOptMode == 0) {
      // Turbines after this one keep the positions of an earlier evaluation, because the loop ends
      // here.
      m_bOutside = true;
      return out;
    }
    // Parked turbines stand 10 m apart along the region's northern edge.
    m_ie[k] = m_nRegionEast - 10 * (k + 1);
    m_in[k] = m_nRegionNorth - 20;
    m_x[k] = m_ie[k];
    m_y[k] = m_in[k];
    if (parked.empty()) parked.assign(static_cast<size_t>(N), false);
    parked[k] = true;
    // With 10 turbines and a minimum of 8, the third parked turbine ends the evaluation.
    if (++m_nParked > N - m_nMinimumTurbines) return out;
  }
  m_bBoundaryLow = false;
  ComputeBoundaryFactors();
  // The starting listing, mode 1, is made even when a turbine breaks a boundary.
  const bool strict = m_bStrictBoundaries && m_nMode != 1;
  if (m_nOptMode == 0 && strict && m_bBoundaryLow) return out;
  if (m_pData->HouseApply) ComputeHouseFactors();
  // With no fixed turbines the loop stops at N - 1, and the last turbine keeps the factor 1.
  for (int32_t k = 1; k <= std::min(M, N - 1); ++k) m_spacing[k - 1] = m_spacingObj.SpacingFactor(k);
  if (m_pData->GradientApply) ComputeGradientFactors();
  if (m_pData->NoiseApply) ComputeNoise(false);
  // A parked turbine counts towards the unfactored total S but adds nothing to the factored one.
  for (int32_t k = 0; k < N; ++k)
    m_total[k] = (!parked.empty() && parked[k])
                     ? 0.0
                     : m_spacing[k] * m_house[k] * m_gradient[k] * m_boundary[k] * m_spare[k];
  // During the search a layout this noisy is given up before the yield calculation; the two
  // listing modes carry on.
  if (m_nMode == 0 && m_dNoise < 0.01) return out;
  for (int32_t k = 0; k < N; ++k) {
    m_yield.m_east[k] = m_ie[k];
    m_yield.m_north[k] = m_in[k];
  }
  // After a stop the starting listing gets values of 1 and no yield is calculated.
  if (m_bStop && m_nMode == 1) {
    std::fill(m_value.begin(), m_value.end(), 1.0);
  } else if (m_nOptType == 1) {
    std::fill(m_value.begin(), m_value.end(), 1.0);
  } else if (m_nOptType == 2 || m_nOptType == 3) {
    if (m_distance.GetCount() <= 1) {
      if (N > 0) m_value[0] = 1;
      m_dLastMeasure = 1;
    } else {
      m_dLastMeasure = m_distance.Measure(m_value.data());
    }
  } else {
    m_fLastYield = m_yield.CalcYield(m_value.data(), [this](size_t n, const std::function<void(size_t)>& b) { Runner(n, b); });
  }
  double S = 0, Sf = 0;
  for (int32_t k = 0; k < N; ++k) {
    S += m_value[k];
    Sf += m_value[k] * m_total[k];
  }
  if (m_nMode == 1 || m_nMode == 2) WriteListing(S, Sf);
  // With a scale of 20, a factored sum of 22 and no noise loss the score is -1.1, a tenth better
  // than the start. Optimise first sets the scale to -1 so that this line returns the plain
  // positive yield.
  out = -(m_dNoise * Sf / m_dScale);
  if (m_nOptMode == 1) {
    // The fixed share of the cost stays when turbines are parked. With 10 turbines, 2 parked and a
    // fixed cost of 30, c is 8 x 70 / 10 + 30 = 86 and the score is divided by 0.86.
    const float c = static_cast<float>(N - m_nParked) * (100 - m_fFixedCost) / N + m_fFixedCost;
    out /= c / 100.0;
  }
  ++m_nEvaluations;
  return out;
}

// Called from inside Evaluate once the values and factors are complete. Rows go out in the
// layout's order through m_positionOf, not in calculation order.
void CQvPlaceCalc::WriteListing(double S, double Sf) {
  Line(m_nMode == 1 ? "Starting locations and yield\n\n" : "\nEnding locations and yield\n\n");
  Line("                               Factors due to constraints Total Factored\n");
  Line("Ident Easting Northing  Yield Spacing House  Bound   Grad Factor  Yield\n");
  for (int32_t li = 1; li <= m_nN; ++li) {
    const int32_t k = m_positionOf[li - 1];
    const CLocation* loc = m_pGroup->GetAt(li);
    Line(Fmt("%4ld%9ld%9ld%7.3f%7.3f%7.3f%7.3f%7.3f%7.3f%7.3f\n",
             static_cast<long>(loc ? loc->m_nIdent : 0), static_cast<long>(m_ie[k]),
             static_cast<long>(m_in[k]), m_value[k], m_spacing[k], m_house[k], m_boundary[k],
             m_gradient[k], m_total[k], m_value[k] * m_total[k]));
  }
  Line(Fmt("\nTotal%24.3f%42.3f\n", S, Sf));
  Line(Fmt("\nNoise Factor%59.3f\n", m_dNoise));
  Line(Fmt("Final%66.3f\n", m_dNoise * Sf));
  // The start has index 100. A run that goes from 20 to 25 ends at 20 x 100 / 25 = 80; with a
  // variable number of turbines, the cost percentage takes the place of 100.
  double index = 100.0;
  if (m_nMode == 2) {
    const double v = m_dNoise * Sf;
    if (m_nOptMode == 1) {
      const float c = static_cast<float>(m_nN - m_nParked) * (100 - m_fFixedCost) / m_nN + m_fFixedCost;
      index = v != 0 ? m_dScale * c / v : 0;
    } else {
      index = v != 0 ? m_dScale * 100 / v : 0;
    }
  }
  Line(Fmt("\nCost of energy index%51.1f\n", index));
  Line("\nHouse  Total Noise db(A)\n");
  if (m_pHouses) {
    ComputeNoise(true);
    for (int32_t h = 1; h <= m_pHouses->GetHouseCount(); ++h)
      Line(Fmt("%4ld%14.2f\n", static_cast<long>(m_pHouses->GetHouseIdent(h)), m_pHouses->GetHouseLevel(h)));
  }
  // This heads the table that the progress function in Optimise fills line by line.
  if (m_nMode == 1 && m_bDebug) {
    Line("\nOPTIMISATION OUTPUT\n\n");
    Line(" REPEAT NO   NO OF CALCS   NO OF CALLS       VALUE\n");
  }
}

// Judges the point evaluated last, from the noise and total factors left in the members, so it has
// to be called before another point is evaluated.
bool CQvPlaceCalc::IsValid() const {
  if (m_dNoise < 0.95) return false;
  for (int32_t k = 0; k < m_nN; ++k)
    if (m_total[k] < 0.95) return false;
  return true;
}

// A negative a gives a place on the axis and any other a step on from the last point. With a total
// of 20, -5 plots at 25 and a following 1 plots at 30. The first point is at 0.
void CQvPlaceCalc::AddGraphPoint(double a, double value) {
  if (m_nOutput != 1) return;
  if (m_nGraph >= m_nGraphCapacity) return;  // points beyond the capacity are dropped
  const double T = m_nGraphTotal > 0 ? m_nGraphTotal : 1;
  float x;
  if (m_nGraph == 0)
    x = 0;
  else if (a < 0)
    x = static_cast<float>(-100 * a / T);
  else
    x = static_cast<float>(m_graphX[m_nGraph - 1] + 100 * a / T);
  m_graphX[m_nGraph] = x;
  m_graphY[m_nGraph] = static_cast<float>(value);
  ++m_nGraph;
  if (m_graph) m_graph(m_nGraph, m_graphX.data(), m_graphY.data());
}

// ---- the search ----

void CQvPlaceCalc::CopyForWorker(const CQvPlaceCalc& c) {
  m_pData = c.m_pData;
  m_pLayout = c.m_pLayout;
  m_pRose = c.m_pRose;
  m_pTurbines = c.m_pTurbines;
  m_pHouses = nullptr;
  m_nRegionEast = c.m_nRegionEast;
  m_nRegionNorth = c.m_nRegionNorth;
  m_nThreads = 1;
  m_pGroup = c.m_pGroup;
  m_nN = c.m_nN, m_nM = c.m_nM, m_nSectors = c.m_nSectors, m_nSteps = c.m_nSteps;
  m_nDirections = c.m_nDirections, m_nBins = c.m_nBins, m_fBinWidth = c.m_fBinWidth;
  m_centres = c.m_centres;
  m_nOptMode = c.m_nOptMode, m_nOptType = c.m_nOptType, m_nCalcLevel = c.m_nCalcLevel;
  m_nOutput = 0, m_fFixedCost = c.m_fFixedCost, m_nMinimumTurbines = c.m_nMinimumTurbines;
  m_limit = c.m_limit;
  m_dCentreE = c.m_dCentreE, m_dCentreN = c.m_dCentreN, m_dHalfW = c.m_dHalfW, m_dHalfH = c.m_dHalfH;
  m_layoutIndex = c.m_layoutIndex;
  m_positionOf = c.m_positionOf;
  m_ie = c.m_ie, m_in = c.m_in, m_x = c.m_x, m_y = c.m_y;
  m_hub = c.m_hub, m_diam = c.m_diam;
  m_value = c.m_value, m_total = c.m_total, m_house = c.m_house, m_spacing = c.m_spacing;
  m_gradient = c.m_gradient, m_spare = c.m_spare, m_boundary = c.m_boundary;
  m_dScale = c.m_dScale;
  m_nMode = c.m_nMode;
  m_bStop = false;
  m_bStrictBoundaries = c.m_bStrictBoundaries;
  m_bSmoothing = c.m_bSmoothing, m_dSmoothing = c.m_dSmoothing;
  m_yield = c.m_yield;
  m_spacingObj = c.m_spacingObj;
  // The copied spacing and distance objects have to be pointed at this copy's arrays; otherwise
  // they would follow the positions of the original while the worker moves its own.
  m_spacingObj.SetPositions(m_x.data(), m_y.data());
  m_distance = c.m_distance;
  m_distance.SetPositions(m_x.data(), m_y.data());
  m_boundaryObj = c.m_boundaryObj;
  m_grad = c.m_grad;
  m_nEvaluations = 0;
}

// Tries one movable turbine at a time on a 39 by 39 grid while the others stay in place, and moves
// it to the best cell before going on to the next. On return x and f hold the improved point and
// its score.
void CQvPlaceCalc::MatrixSearch(double* x, double& f, int32_t offset) {
  const int32_t M = m_nM, n = 2 * M;
  const int32_t total = m_nStarts + 2 + (m_nMatrixStart ? M : 0) + (m_nMatrixEnd ? M : 0);
  // The cells of a turbine go out in batches of one size whatever the core count, each to a
  // worker's own copy of the evaluation; the choice among them is then made in cell order,
  // as one core makes it. The house and noise model is not shared among threads.
  constexpr int32_t kBatch = 39;
  const bool shared = m_pHouses == nullptr && m_pool && m_pool->GetThreads() > 1;
  const size_t workers = shared ? std::min<size_t>(m_pool->GetThreads(), kBatch) : 0;
  std::vector<std::unique_ptr<CQvPlaceCalc>> copies;
  for (size_t w = 0; w < workers; ++w) {
    copies.push_back(std::make_unique<CQvPlaceCalc>());
    copies.back()->CopyForWorker(*this);
  }
  struct Cell {
    int32_t a = 0, b = 0;
    bool skip = true, completed = false, own = false;
    double g = 1.0;
  };
  std::vector<Cell> cells(kBatch);
  // Each worker changes turbine i in its own copy of the point, so x itself is not written while
  // the pool runs.
  std::vector<std::vector<double>> points(std::max<size_t>(workers, 1), std::vector<double>(x, x + n));
  for (int32_t i = 0; i < M && !m_bStop; ++i) {
    // Screening the previous turbine left it at the last cell tested, so all the positions are set
    // again from x.
    for (int32_t k = 0; k < M; ++k) {
      m_ie[k] = ToMetres(x[k], true);
      m_in[k] = ToMetres(x[M + k], false);
      m_x[k] = m_ie[k];
      m_y[k] = m_in[k];
    }
    const double keepX = x[i], keepY = x[M + i];
    bool V = m_total[i] >= 0.95;
    double best = f;
    int32_t bestA = 0, bestB = 0, lastA = 0, lastB = 0;
    for (auto& p : points) p.assign(x, x + n);
    for (int32_t a = 1; a <= 39 && !m_bStop; ++a) {
      // The tests that skip a cell, on this thread.
      for (int32_t b = 1; b <= 39; ++b) {
        Cell& c = cells[b - 1];
        c = Cell{a, b};
        // Cells run from -0.95 through 0 at a = 20 to 0.95, so the limit's edges are not tried.
        const double cx = -1 + 0.05 * a, cy = -1 + 0.05 * b;
        const int32_t e = ToMetres(cx, true), nn = ToMetres(cy, false);
        if (!InsideLimit(e, nn)) continue;
        if (m_pData->HouseApply && m_pHouses && m_pHouses->HouseFactor(e, nn) < 0.5) continue;
        // The candidate position is written into the shared arrays because the spacing and noise
        // tests read it from there.
        m_ie[i] = e;
        m_in[i] = nn;
        m_x[i] = e;
        m_y[i] = nn;
        if (!m_spacingObj.IsClear(i + 1)) continue;
        if (m_pData->GradientApply && m_grad.HasGrid()) {
          const int32_t byte = m_grad.CellByte(e, nn);
          if (byte <= 0 || byte < 50) continue;
        }
        if (m_boundaryObj.PointFactor(e, nn) < 0.5) continue;
        if (m_pData->NoiseApply && m_nOptMode == 0 && m_pHouses && m_pHouses->GetHouseCount() > 0 &&
            m_pHouses->NoiseFactor(M, m_x.data(), m_y.data()) < 0.5)
          continue;
        c.skip = false;
      }
      auto evaluate = [&](CQvPlaceCalc& on, std::vector<double>& p, Cell& c) {
        p[i] = -1 + 0.05 * c.a;
        p[M + i] = -1 + 0.05 * c.b;
        const int32_t before = on.m_nEvaluations;
        c.g = on.Evaluate(p.data());
        c.completed = on.m_nEvaluations != before;
        on.m_nEvaluations = before;  // counted in cell order below
        c.own = on.m_total[i] >= 0.95;
      };
      if (workers > 0) {
        // Worker w takes cells w, w + workers and so on; with 8 workers, worker 2 takes 2, 10, 18,
        // 26 and 34. No cell, copy or point is shared between two of them, so no lock is needed.
        m_pool->Run(workers, [&](size_t w) {
          for (size_t k = w; k < cells.size(); k += workers)
            if (!cells[k].skip) evaluate(*copies[w], points[w], cells[k]);
        });
      } else {
        m_bQuiet = true;
        for (Cell& c : cells)
          if (!c.skip) evaluate(*this, points[0], c);
        m_bQuiet = false;
      }
      for (const Cell& c : cells) {
        if (c.skip) continue;
        if (c.completed) ++m_nEvaluations;
        lastA = c.a, lastB = c.b;
        // Until the turbine has had a place with a factor of at least 0.95, any better score is
        // taken. After that only such places compete, so V stays true once it is set.
        if (!V || c.own) {
          if (c.g < best) {
            best = c.g;
            bestA = c.a;
            bestB = c.b;
          }
          V = c.own;
        }
      }
      Pump();
    }
    if (lastA) {
      // The state the last cell's evaluation leaves, as the one-core search leaves it.
      const int32_t count = m_nEvaluations;
      const double sx = x[i], sy = x[M + i];
      x[i] = -1 + 0.05 * lastA;
      x[M + i] = -1 + 0.05 * lastB;
      m_bQuiet = true;
      Evaluate(x);
      m_bQuiet = false;
      m_nEvaluations = count;
      x[i] = sx;
      x[M + i] = sy;
    }
    // Cell numbers start at 1, so bestA of 0 means that no cell improved the score and the turbine
    // stays where it was.
    if (bestA) {
      f = best;
      x[i] = -1 + 0.05 * bestA;
      x[M + i] = -1 + 0.05 * bestB;
    } else {
      x[i] = keepX;
      x[M + i] = keepY;
    }
    AddGraphPoint(1, -f);
    if (m_bShowProgress && m_progressSet) {
      if (offset + i + 1 < total)
        m_progressSet(offset + i + 1);
      else if (m_progressFinish)
        m_progressFinish();
    }
    Pump();
  }
}

// Writes the listing's heading, runs the progress bar round Optimise and reports failure. Returns
// 1 on success and also when the stop flag was already set on entry, and 0 after a message.
int32_t CQvPlaceCalc::Run() {
  const bool wasStopped = m_bStop;
  std::time_t now = std::time(nullptr);
  char when[64] = {};
  std::strftime(when, sizeof when, "%X, %d %b %Y", std::localtime(&now));
  Line(Fmt("Project  : %s\n", m_pData->GetProjectName().c_str()));
  Line(Fmt("Run Name : %s\n", plat::FileNamePart(m_pData->GetPathName()).c_str()));
  Line(Fmt("Title    : %s\n", m_pData->m_header.Title.c_str()));
  Line(Fmt("Time     : %s\n\n", when));
  const int32_t M = m_nM;
  // One step goes to each start, two are extra, and each grid search adds one for each movable
  // turbine: 5 starts with 10 turbines and both searches make 27.
  const int32_t total = m_nStarts + 2 + (m_nMatrixStart ? M : 0) + (m_nMatrixEnd ? M : 0);
  bool bar = false;
  if (m_bShowProgress && m_progressStart) {
    m_progressStart(total, "Calculating:");
    bar = true;
    if (total > 1) {
      if (m_progressSet) m_progressSet(1);
    } else if (m_progressFinish) {
      m_progressFinish();
      // Clearing bar prevents a second finish after the search.
      bar = false;
    }
  }
  const int32_t result = Optimise();
  if (bar && m_progressFinish) m_progressFinish();
  if (wasStopped) return 1;
  if (result < 0) {
    plat::MessageBox(
        "   Optimise unsuccessful\n\nA valid solution could not be found.\nTry relaxing the contraints.");
    return 0;
  }
  if (result > 0) {
    plat::MessageBox(Fmt("Error executing OPTIMISE, number %ld", static_cast<long>(result)));
    return 0;
  }
  return 1;
}

// Gives the plain measure of the optimisation type: the number of turbines, the last distance
// measure or the last yield. The latter two come from the most recent Evaluate that calculated
// them.
double CQvPlaceCalc::FinalValue() const {
  if (m_nOptType == 1) return m_nN;
  if (m_nOptType == 2 || m_nOptType == 3) return m_distance.GetCount() <= 1 ? 1.0 : m_dLastMeasure;
  return m_fLastYield;
}

// Starts from the layout's positions, lists them, then repeats simplex search, choice of point and
// random move until the starts are used up, the results repeat or a stop comes. Returns 0 when the
// final score is negative and -1 otherwise.
int32_t CQvPlaceCalc::Optimise() {
  const int32_t M = m_nM, n = 2 * M;
  std::vector<double> x(static_cast<size_t>(std::max(n, 1))), best, r(x.size());
  for (int32_t k = 0; k < M; ++k) Normalise(m_ie[k], m_in[k], x[k], x[M + k]);
  best = x;
  plat::Srand(static_cast<uint32_t>(m_nRandomStart));
  // L is the size of the random moves in metres while above 0. At 0 the closing step is due, -2
  // means a run without random moves, and -1 marks the closing step as done.
  double L = m_nRandomStart;
  if (m_nRandomStart <= 0) L = -2;
  int32_t R = 0, offset = 0;
  m_nRestart = 1;
  m_nGraphTotal = m_nStarts + (m_nMatrixStart ? M : 0) + (m_nMatrixEnd ? M : 0);
  const int32_t total = m_nStarts + 2 + (m_nMatrixStart ? M : 0) + (m_nMatrixEnd ? M : 0);
  double result;

  m_dScale = -1;
  m_nMode = 1;
  const bool strict = m_bStrictBoundaries;
  m_bStrictBoundaries = false;
  double f0 = Evaluate(x.data());
  m_bStrictBoundaries = strict;
  if (m_bOutside) {
    plat::MessageBox(
        "The layout has at least one turbine outside the overall limit.\n\nPlease modify the layout or boundary and re-start.");
    m_nMode = 0;
    return -1;
  }
  if (m_bStop) {
    result = f0 < kCalcTiny ? 0 : f0;
    m_nMode = 0;
    return result < 0 ? 0 : -1;
  }
  if (f0 < kCalcTiny) {
    const plat::Answer a = plat::MessageBox(
        "Initial layout is invalid giving zero yield.\n\nDo you wish to continue and try to find a valid solution?",
        {}, plat::Buttons::YesNo, plat::Icon::Question);
    if (a != plat::IdYes) {
      m_nMode = 0;
      return -1;
    }
    // The starting value becomes the divisor of later scores, so a zero yield is replaced by 1.
    f0 = 1.0;
  }
  m_dScale = f0;
  double Gref = f0;
  m_nMode = 0;
  double f = Evaluate(x.data());
  AddGraphPoint(0, -f);
  if (m_nMatrixStart) {
    MatrixSearch(x.data(), f, 0);
    offset = M;
  }
  // Scores are turned back into yield here: with a scale of 20, -1.1 is 22. G, Gbest and Gref are
  // all kept in yield, where higher is better.
  double Gbest = -m_dScale * f;
  double G = f0;
  best = x;
  // Validity of the point in x: the evaluation just made left its factors.
  Evaluate(x.data());
  bool bestValid = IsValid();
  // The last point evaluated, whose value is G: random moves after it are never evaluated.
  std::vector<double> last = x;
  bool lastValid = bestValid;

  auto progress = [&](int32_t icount, double ylo) {
    AddGraphPoint(100.0 / std::max(m_nCalcs, 1), -ylo);
    if (m_bDebug && m_listing)
      Line(Fmt("%10ld%14ld%14ld%12.4lf\n", static_cast<long>(m_nRestart),
               static_cast<long>(m_nEvaluations), static_cast<long>(icount), -ylo));
  };
  auto objective = [this](const double* p) { return Evaluate(p); };

  // R counts the restarts in a row whose value lies within the repeat tolerance of Gref; the sixth
  // ends the loop.
  while (m_nRestart <= m_nStarts && R <= 5 && !m_bStop) {
    m_nEvaluations = 0;
    double ylo = 0;
    m_simplex.Minimise(n, x.data(), ylo, m_dCalcTolerance, n + 1, m_nCalcs, objective, progress);
    f = ylo;
    Pump();

    // The point in whole metres, as the last evaluation left it, against the point found.
    int32_t outsideK = -1;
    if (M > 0) {
      for (int32_t k = 0; k < M; ++k) Normalise(m_ie[k], m_in[k], r[k], r[M + k]);
      const double fr = Evaluate(r.data());
      const bool vr = IsValid();
      const double fx = Evaluate(x.data());
      const bool vx = IsValid();
      // The rounded point r wins when it scores better, unless that would give up a valid layout
      // for an invalid one. It also wins with a worse score when it alone is valid. Each IsValid
      // above must directly follow its own Evaluate.
      const bool take = (fr < fx && !(vx && !vr)) || (fr >= fx && !vx && vr);
      if (take) {
        x = r;
        f = fr;
      } else {
        f = fx;
      }
      for (int32_t k = 0; k < M; ++k) {
        int32_t e, nn;
        if (take) {
          e = ToMetres(x[k], true);
          nn = ToMetres(x[M + k], false);
        } else {
          e = static_cast<int32_t>(m_dHalfW * x[k] + m_dCentreE);
          nn = static_cast<int32_t>(m_dHalfH * x[M + k] + m_dCentreN);
        }
        if (!InsideLimit(e, nn)) outsideK = k;
      }
      const bool v = take ? vr : vx;
      // A score of 0 or more means that the search found nothing usable, so it goes back to the
      // best point so far.
      if (f < 0) {
        G = -m_dScale * f;
        last = x;
        lastValid = v;
        if (std::fabs(G - Gref) / m_dScale < m_dRepeatTolerance)
          ++R;
        else
          R = 0;
        // A valid best point is not replaced by an invalid one, however high its value.
        if (G > Gbest && (!bestValid || v)) {
          best = x;
          Gbest = G;
          bestValid = v;
        }
      } else {
        f = -Gbest / m_dScale;
        Gref = 0;
        x = best;
      }
    } else {
      f = -Gbest / m_dScale;
      Gref = 0;
    }
    AddGraphPoint(-(m_nRestart + offset), -f);

    // The closing step returns to the best point and runs the final grid search. Without random
    // moves it comes at the third start from the end, and with them once L has shrunk to 0.
    if ((L == -2 && m_nRestart >= m_nStarts - 2) || L == 0 || m_bStop) {
      x = best;
      f = -Gbest / m_dScale;
      if (m_nMatrixEnd && !m_bStop) {
        MatrixSearch(x.data(), f, m_nRestart + offset);
        Gbest = -m_dScale * f;
        best = x;
        Evaluate(x.data());
        bestValid = IsValid();
      }
      if (m_nMatrixEnd) offset += M;
      L = -1;
    } else if (L > 0) {
      // On every fifth restart a turbine found outside the limit is put back at the centre, which
      // is 0, 0 in normalised units.
      if (m_nRestart % 5 == 0 && outsideK >= 0) {
        x[outsideK] = 0;
        x[M + outsideK] = 0;
      }
      for (int32_t k = 0; k < M; ++k) {
        // For Rand values from 0 to 32767 the bracket runs from -1 to just under 1. A move of up
        // to L = 200 m in a half width of 1000 m is at most 0.2.
        x[k] += (plat::Rand() * (1.0 / 16384) - 1) * L / m_dHalfW;
        x[M + k] += (plat::Rand() * (1.0 / 16384) - 1) * L / m_dHalfH;
      }
      // The moves shrink at each restart: 300 with a step of 100 gives 300, 200 and 100, and then
      // 0, which brings the closing step next time.
      L -= m_nRandomStep;
      if (L < 0) L = 0;
    }
    if (m_bStop) m_nRestart = m_nStarts;
    ++m_nRestart;
    if (m_bShowProgress && m_progressSet) {
      if (offset + m_nRestart < total)
        m_progressSet(offset + m_nRestart);
      else if (m_progressFinish)
        m_progressFinish();
    }
  }
  if (!bestValid)
    plat::MessageBox(
        "A valid layout was not found during optimisation.\n\nThe final layout will probably be unsatisfactory.");
  // The run ends on the last point evaluated, or on the best one when that is better or is
  // valid where the last is not: a layout that breaks the run's limits is never the result
  // while a valid one was found.
  x = Gbest > G || (bestValid && !lastValid) ? best : last;
  // Mode 2 makes this evaluation write the ending listing and keeps the measures that FinalValue
  // reads below.
  m_nMode = 2;
  result = Evaluate(x.data());
  m_nMode = 0;
  // Evaluate may have left turbines at their parking places. Their own positions outside the limit
  // are put back so that UpdateLayout can recognise and remove them.
  for (int32_t k = 0; k < M; ++k) {
    m_ie[k] = ToMetres(x[k], true);
    m_in[k] = ToMetres(x[M + k], false);
    m_x[k] = m_ie[k];
    m_y[k] = m_in[k];
  }
  m_dScale = FinalValue();
  return result < 0 ? 0 : -1;
}

// Writes the positions to the layout and, with a variable number of turbines, removes those
// outside the limit. After a removal the index arrays no longer match the group, so Initialise and
// Setup must run again before another search.
void CQvPlaceCalc::UpdateLayout() {
  if (!m_pGroup) return;
  for (int32_t k = 0; k < m_nN; ++k)
    m_pGroup->SetLocationPosition(m_layoutIndex[k], m_ie[k], m_in[k]);
  if (m_nOptMode != 1) return;
  // Going from the last number down keeps the lower numbers valid while entries are removed.
  for (int32_t li = m_nN; li >= 1; --li) {
    const int32_t k = m_positionOf[li - 1];
    if (!InsideLimit(m_ie[k], m_in[k])) m_pGroup->RemoveAt(li);
  }
}
