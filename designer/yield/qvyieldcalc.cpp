/*
 * Works out the energy yield of a turbine layout by stepping through the wind directions and
 * summing power times hours over the speed bins, with wakes, terrain speed-up and height profile
 * applied per turbine. A caller sets the inputs, then calls InitRun to check them and size the
 * tables, then Calculate. Calculate lists the direction steps serially, lets workers compute them
 * in parallel batches and adds the results back on the calling thread in step order. A stepping
 * run takes one wind speed per sector instead of bins, and a run stored in a dump file is summed
 * by CalcFromDump instead of Calculate. The stop flag m_nStop is shared by all these stages and is
 * left at 1 when a run ends.
 */
#include "designer/yield/qvyieldcalc.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/settings/qvyielddata.h"
#include "datadocs/settings/streamvel.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "foundation/threading/parallelfor.h"
#include "mapview/progress/progresscallback.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cmath>
#include <thread>

// One direction step to work out: what the serial loop over sectors and steps decided
// for it before the steps are spread over the cores.
struct CQVYieldCalc::StepTask {
  int32_t sector = 0;              // of the wind data, from 0
  int32_t h = 0;                   // step number, from 1
  double theta = 0;                // wind direction of the step, degrees
  float ambient = 0.1f;            // ambient turbulence of the step
  const double* hours = nullptr;   // window hours per bin
  const double* speeds = nullptr;  // bin speeds
  double stepSpeed = 0;            // stepping run: the step's wind speed
  // The sector's base yield divided by its number of steps; it stays 0 in a stepping run.
  double baseShare = 0;
};

// A worker's own state for one direction step, and the step's results.
struct CQVYieldCalc::StepWork {
  CQVYieldWake wake;
  // Farm sums of the step with and without wakes; e and en hold the same per turbine, indexed by
  // turbine number less one, and p holds the wake result per speed bin summed over the turbines.
  // basePower is filled in a stepping run only.
  double E = 0, En = 0;
  std::vector<double> e, en, p, basePower;
  std::vector<double> binE, binN, binB;
  DumpTables dump;
};

namespace {

// Above this a run's workers would hold more memory than it is worth: fewer directions
// are then worked on at once.
constexpr double kYieldWorkerBytes = 512.0 * 1024 * 1024;

bool IsStepData(const CQVRoseData& w) { return w.m_nStep != 0 || w.GetRoseLayout() == 101; }

// An index outside the table gives 0, so a table shorter than the sector count, or sector -1 when
// there are no sectors, reads as "no value" instead of out of bounds.
float SectorValue(const std::vector<float>& v, int32_t s) {
  return s >= 0 && static_cast<size_t>(s) < v.size() ? v[static_cast<size_t>(s)] : 0.0f;
}

}  // namespace

// ---- installed functions ----

std::function<void()>& CQVYieldCalc::Pump() {
  // The function-local static is built on first use, and one pump serves every calculation in the
  // process.
  static std::function<void()> pump;
  return pump;
}

CQVYieldCalc::ProgressBoxMaker& CQVYieldCalc::BoxMaker() {
  static ProgressBoxMaker maker;
  return maker;
}

std::function<void()>& CQVYieldCalc::PhasePump() {
  static std::function<void()> pump;
  return pump;
}

// Either pump may be empty. Without a phase pump the longer phases of a run fall back on the
// message pump, and with neither nothing is pumped.
void CQVYieldCalc::SetMessagePump(std::function<void()> pump, std::function<void()> phasePump) {
  Pump() = std::move(pump);
  PhasePump() = std::move(phasePump);
}

void CQVYieldCalc::PumpPhase() {
  if (PhasePump())
    PhasePump()();
  else
    PumpMessages();
}
void CQVYieldCalc::SetProgressBoxMaker(ProgressBoxMaker maker) { BoxMaker() = std::move(maker); }

void CQVYieldCalc::PumpMessages() {
  if (Pump()) Pump()();
}

// ---- construction and inputs ----

CQVYieldCalc::CQVYieldCalc() = default;

CQVYieldCalc::~CQVYieldCalc() {
  CloseProgress();
  // A dump whose run never ended is not moved into place.
  m_dump.DiscardFile();
}

void CQVYieldCalc::ShowProgress(void* parent, const std::string& text) {
  // The old box is destroyed before the maker builds a new one, so two windows never stand open
  // for one calculation. Without a maker the run goes on with no box.
  m_pProgress.reset();
  if (BoxMaker()) m_pProgress = BoxMaker()(parent, text);
}

void CQVYieldCalc::SetProgressBox(std::unique_ptr<CProgressCallback> box) {
  m_pProgress = std::move(box);
}

// The pointers are only stored, not taken over, so the objects must outlive the run.
void CQVYieldCalc::SetInputs(CQVYieldData* settings, CQVLayout* layout, CQVRoseData* wind,
                             CQvStreamVel* flow, CWTurbList* turbines) {
  m_pSettings = settings;
  m_pLayout = layout;
  m_pWind = wind;
  m_pFlow = flow;
  m_pTurbines = turbines;
  m_bPrepared = false;  // new inputs need a new preparation
}

// Reads a table with an index counted from 1; anything outside it, such as an optional table that
// was not asked for and is empty, reads as 0.
double CQVYieldCalc::At(const std::vector<double>& v, int32_t i) {
  return i >= 1 && static_cast<size_t>(i) <= v.size() ? v[static_cast<size_t>(i - 1)] : 0.0;
}

// Rows and columns count from 1 and rows lie one after another: with a width of 12, row 2 and
// column 3 give k = 14. The test of j against the width is needed because a column too far would
// otherwise read from the next row.
double CQVYieldCalc::At2(const std::vector<double>& v, int32_t width, int32_t i, int32_t j) {
  if (i < 1 || j < 1 || j > width) return 0;
  const size_t k =
      static_cast<size_t>(i - 1) * static_cast<size_t>(width) + static_cast<size_t>(j - 1);
  return k < v.size() ? v[k] : 0.0;
}

// Clearing alone would keep the memory, so shrink_to_fit asks for it to be given back before the
// tables of the next run are sized.
void CQVYieldCalc::FreeTables() {
  for (auto* v : {&m_binSpeed, &m_binHours, &m_sectorHours, &m_stepDirection, &m_sectorEnergy,
                  &m_turbineEnergy, &m_energy, &m_sectorBase, &m_base, &m_sectorNoWake, &m_noWake,
                  &m_stepEnergy, &m_stepBase, &m_stepNoWake, &m_sectorBin}) {
    v->clear();
    v->shrink_to_fit();
  }
  m_dTotal = m_dTotalBase = m_dTotalNoWake = 0;
}

// ---- preparing a run ----

bool CQVYieldCalc::InitRun(bool baseYield, bool noWakeYield, bool storeSteps) {
  // The run starts here: a Stop served by the preparation's pumps is kept for the
  // integration, which tests it before its first step.
  m_nStop = 0;
  const bool prepared = PrepareRun(baseYield, noWakeYield, storeSteps);
  if (!prepared) m_nStop = 1;
  return prepared;
}

// m_bPrepared goes to false first and to true as the last step, so every early return leaves a
// state that Calculate refuses.
bool CQVYieldCalc::PrepareRun(bool baseYield, bool noWakeYield, bool storeSteps) {
  m_bPrepared = false;
  if (!m_pSettings || !m_pWind || !m_pTurbines) {
    plat::MessageBox("Calculation files have not been initialised");
    return false;
  }
  m_pGroup = m_pLayout ? m_pLayout->FindLayout("TURBINES") : nullptr;
  if (!m_pGroup) {
    plat::MessageBox("Could not locate TURBINES in the layout file");
    return false;
  }
  const CQVYieldData& y = *m_pSettings;
  m_bBase = baseYield;
  m_bNoWake = noWakeYield;
  m_nRunMode = y.RunMode;
  // A stepping run neither writes nor reads a dump and keeps no step tables; those belong to run
  // mode 0.
  if (m_nRunMode == 1) {
    m_nWriteDump = m_nUseDump = 0;
    m_bStore = false;
  } else {
    m_bStore = m_nRunMode == 0 && storeSteps;
  }
  if (m_nRunMode == 0) {
    if (y.StepsPerSector < 1) {
      plat::MessageBox("The number of steps per wind sector must be at least 1");
      return false;
    }
    // The product is taken in 64 bits so that large settings cannot overflow before the
    // comparison. 36 sectors of 10 steps give 360 and pass; 12 sectors of 31 give 372 and are
    // refused.
    if (int64_t(y.StepsPerSector) * m_pWind->NoOfSectors > 360) {
      plat::MessageBox(
          "The number of integration steps is greater than 360\n"
          "Reduce the number of steps per wind sector\n");
      return false;
    }
  }

  FreeTables();
  m_dump.DiscardFile();
  m_strDumpPath.clear();
  if (m_nRunMode == 0) {
    // Checked before anything is sized: a zero or negative width or a reversed range
    // gives no bins, and a tiny width more than the tables are meant for.
    const float span = (y.LastWindSpeed - y.FirstWindSpeed) / y.BinWidth + 0.5f;
    // The comparisons are written negated so that a NaN, as from 0 divided by 0 when width and
    // range are both zero, fails them too.
    if (!(y.BinWidth > 0) || !(span >= 1.0f) || !(span < 1001.0f)) {
      plat::MessageBox(
          qvdd::Fmt("The wind speeds do not give 1 to 1000 speed bins:\n\n"
                    "BinWidth = %g\nFirstWindSpeed = %g\nLastWindSpeed = %g",
                    double(y.BinWidth), double(y.FirstWindSpeed), double(y.LastWindSpeed)));
      return false;
    }
    // The half added above makes the cut to an integer round to the nearest count: speeds 0 to 25
    // with a width of 0.5 give 50.5 and so 50 bins.
    m_nBins = static_cast<int32_t>(span);
    m_nStepsPerSector = y.StepsPerSector;
  } else {
    m_nBins = 1;
    m_nStepsPerSector = 1;
  }
  m_nSectors = std::max(m_pWind->NoOfSectors, 0);
  m_nSteps = m_nSectors * m_nStepsPerSector;
  m_nTurbines = m_pGroup->GetCount();
  // The integration uses each turbine's data without testing the pointer, so a turbine without
  // data has to end the run here.
  for (int32_t n = 1; n <= m_nTurbines; ++n)
    if (!m_pTurbines->GetTurbineData(n)) {
      plat::MessageBox(qvdd::Fmt("Turbine %d has no turbine data for the yield calculation", n));
      return false;
    }

  // The two-way tables run sector by sector: sector s, turbine n is at s * T + n, and sector s,
  // bin b at s * B + b, counted from 0. The optional tables below stay empty unless asked for, so
  // code that writes them must test the same flag first.
  const size_t S = static_cast<size_t>(m_nSectors), T = static_cast<size_t>(m_nTurbines),
               B = static_cast<size_t>(m_nBins), H = static_cast<size_t>(m_nSteps);
  m_binSpeed.assign(B, 0.0);
  m_binHours.assign(S * B, 0.0);
  m_sectorHours.assign(S, 0.0);
  m_stepDirection.assign(H, 0.0);
  m_sectorEnergy.assign(S, 0.0);
  m_turbineEnergy.assign(T, 0.0);
  m_energy.assign(S * T, 0.0);
  if (m_bBase) {
    m_sectorBase.assign(S, 0.0);
    m_base.assign(S * T, 0.0);
  }
  if (m_bNoWake) {
    m_sectorNoWake.assign(S, 0.0);
    m_noWake.assign(S * T, 0.0);
  }
  if (m_bStore) {
    m_stepEnergy.assign(H, 0.0);
    m_stepBase.assign(H, 0.0);
    m_stepNoWake.assign(H, 0.0);
    m_sectorBin.assign(S * B, 0.0);
  }

  if (m_nRunMode == 1) {
    // Without sectors the table is empty and has no first element to set.
    if (S > 0) m_binHours[0] = 1.0;
  } else {
    // Each bin is represented by its centre: from 4 with a width of 0.5 the bins lie at 4.25, 4.75
    // and so on. TurbineEnergy relies on this when it adds half a width to find a bin's upper
    // edge.
    for (size_t b = 0; b < B; ++b)
      m_binSpeed[b] = double(y.FirstWindSpeed) + (double(b) + 0.5) * double(y.BinWidth);
    for (size_t s = 0; s < S; ++s) {
      double sum = 0;
      for (size_t b = 0; b < B; ++b) {
        const double h = m_pWind->GetSpeedBinFrequency(static_cast<float>(m_binSpeed[b]),
                                                       y.BinWidth, static_cast<int32_t>(s));
        m_binHours[s * B + b] = h;
        sum += h;
      }
      m_sectorHours[s] = sum;
    }
  }

  if (m_nRunMode == 0 && (m_nWriteDump || m_nUseDump) && !PrepareDump()) return false;

  if (!m_nUseDump) {
    if (m_nWakes) {
      // The switch for the old variant travels inside the model number: model 2 with the switch on
      // is passed as 1002.
      const int32_t meander = y.WakeMeander + (y.m_nOldMeander ? 1000 : 0);
      const int32_t turbulence = y.Turbulence + (y.m_nOldTurbulence ? 1000 : 0);
      if (!m_wake.InitWake(y.WakeDeficit, y.WakeCombination, meander, turbulence, y.NoOfTurbSectors,
                           m_nBins, m_nTurbines, m_pGroup, m_pTurbines, m_strWakeFolder))
        return false;
    }
    PumpPhase();
    if (m_pFlow) {
      if (y.m_nUseReference >= 1) {
        m_pFlow->m_nNormalise = 1;
        m_pFlow->m_nRefEasting = y.m_nReferenceEast;
        m_pFlow->m_nRefNorthing = y.m_nReferenceNorth;
      } else {
        // The flow object may still hold the reference of an earlier run, so the coordinates are
        // cleared together with the switch.
        m_pFlow->m_nNormalise = 0;
        m_pFlow->m_nRefEasting = m_pFlow->m_nRefNorthing = 0;
      }
      // The loader keeps its error number; there is no message here.
      if (!m_pFlow->LoadAtLocations(m_pGroup, m_pTurbines)) return false;
    }
  }
  PumpPhase();
  m_bPrepared = true;
  return true;
}

// ---- air density ----

double CQVYieldCalc::SiteAirDensity(double h, double temperature, int32_t tempLocation) {
  // Standard atmosphere with a fall of 0.0065 degrees per metre. Location 0 means the temperature
  // is given at sea level, any other value that it is given at the site, and the other temperature
  // is derived from it. At 15 degrees and height 0 the result is 1.225; with 15 degrees at sea
  // level and a site at 1000 m it is about 1.112.
  const double T = temperature + 273.15;
  double site, sea;
  if (tempLocation == 0) {
    site = T - 0.0065 * h;
    sea = T;
  } else {
    site = T;
    sea = T + 0.0065 * h;
  }
  return 1.225 * std::pow(site / sea, 5.25588) * 288.15 / site;
}

void CQVYieldCalc::SetAirDensity() {
  const CQVYieldData& y = *m_pSettings;
  // Settings 1 to 4 choose a thrust curve code; any other value leaves 0, and the turbine types
  // then keep the curve they have.
  int32_t code = 0;
  switch (y.Thrust) {
    case 1:
      code = 111;
      break;
    case 2:
      code = 121;
      break;
    case 3:
      code = 211;
      break;
    case 4:
      code = 221;
      break;
    default:
      break;
  }
  const double rho = SiteAirDensity(y.Altitude, y.Temperature, y.TempLocation);
  // This writes to the turbine types that the workers read later, so it has to be finished before
  // the steps are spread over threads. A type without a positive air density keeps its former
  // ratio.
  for (int t = 1; t <= m_pTurbines->GetLoadedCount(); ++t) {
    CWTurbData* type = m_pTurbines->GetTypeData(t);
    if (!type) continue;
    if (type->m_fAirDensity > 0)
      type->m_fDensityRatio = static_cast<float>(rho / type->m_fAirDensity);
    if (code != 0) type->SelectThrustCurve(code);
  }
}

// ---- the integration ----

double CQVYieldCalc::HeightRatio(int32_t s, double H) const {
  // Gives the factor from the wind speed at the reference height to the speed at height H. Profile
  // types other than 2 and 3, and a reference height that is not positive, leave the speed
  // unchanged.
  const CQVRoseData& w = *m_pWind;
  const double ref = w.ReferenceHeight;
  if (w.ProfileType == 2) {
    const double z0 = SectorValue(w.m_z0, s);
    if (ref <= 0) return 1;
    // A hub at or below the roughness length gets no wind; returning here also keeps the logarithm
    // below from a height of 0 or less.
    if (H <= z0) return 0;
    // A roughness of 0 or less, or one at the reference height, has no logarithmic
    // profile; the speeds are then taken as they are.
    if (z0 <= 0 || ref == z0) return 1;
    // With a roughness of 0.1, a reference height of 10 and a hub at 100 this is (2 + 1) / (1 + 1)
    // = 1.5.
    return (std::log10(H) - std::log10(z0)) / (std::log10(ref) - std::log10(z0));
  }
  if (w.ProfileType == 3) {
    if (ref <= 0) return 1;
    // With a reference height of 50, a hub at 100 and an exponent of 0.14 the factor is about
    // 1.10.
    return std::pow(H / ref, double(SectorValue(w.m_exponent, s)));
  }
  return 1;
}

// Sums power times hours over the bins for turbine n, unscaled. u is the terrain factor and r the
// height factor on the bin speeds. k is the turbine's place in the wind-aligned order, not its
// number, and matters only with a wake; a null wake gives the free-stream result. perBin may be
// null.
double CQVYieldCalc::TurbineEnergy(int32_t n, CQVYieldWake* wake, int32_t k, const double* speeds,
                                   const double* hours, double u, double r, double* perBin) const {
  const CWTurbData& t = *m_pTurbines->GetTurbineData(n);
  const CQVYieldData& y = *m_pSettings;
  const double m = u * r;
  const double half = 0.5 * double(y.BinWidth) * m;
  double g = double(y.FirstWindSpeed) * m;
  const double cut = t.m_fCutOut;
  // A stepping run takes the power at the step's own speed: its one bin has no edges.
  const bool split = !m_nPre42 && m_nRunMode != 1;
  double sum = 0;
  for (int32_t b = 0; b < m_nBins; ++b) {
    double v = speeds[b] * m;
    double q = 1;
    if (wake && m_nWakes) {
      q = wake->CalcVelocityRatio(static_cast<float>(v), b + 1, k);
      v *= q;
    }
    double weight = 1;
    if (split) {
      const double top = q * half + v;
      // The cut-out speed falls inside this bin, so only the part below it counts, at the middle
      // of that part. For a bin from 25 to 26 and a cut-out of 25.4 the weight is 0.4 and the
      // power is taken at 25.2.
      if (cut > g && top > cut) {
        weight = (cut - g) / (top - g);
        v = (g + cut) / 2;
      }
      // The next bin starts at this bin's upper edge after the wake loss, so the bins leave no gap
      // or overlap when the loss differs from bin to bin.
      g = top;
    }
    const double P = t.GetPower(static_cast<float>(v));
    const double energy = P * hours[b] * weight;
    if (perBin) perBin[b] = energy;
    sum += energy;
  }
  return sum;
}

// Runs on several threads at once, so it changes nothing but its own StepWork. Workers are used
// again for later batches, which is why the sums are cleared before the turbines are added.
void CQVYieldCalc::DirectionStep(const StepTask& task, StepWork& work) const {
  const bool wakes = m_nWakes != 0;
  const bool stepping = m_nRunMode == 1;
  // A stepping run keeps the plain power at the step's speed; a distribution run divides its
  // energy by 1,000,000.
  const double scale = stepping ? 1.0 : 1.0 / 1000000.0;
  const float theta = static_cast<float>(task.theta);
  if (wakes) {
    work.wake.SetAmbientTurbulence(task.ambient);
    work.wake.BuildWindAlignedList(theta);
  }
  work.E = work.En = 0;
  std::fill(work.e.begin(), work.e.end(), 0.0);
  std::fill(work.en.begin(), work.en.end(), 0.0);
  std::fill(work.p.begin(), work.p.end(), 0.0);
  const size_t B = static_cast<size_t>(m_nBins);
  const bool dump = m_nWriteDump && !stepping;
  if (dump)
    for (size_t b = 0; b < B; ++b) work.dump.hours[b] = static_cast<float>(task.hours[b]);
  // A stepping run has a single bin, so an array of one speed lets TurbineEnergy serve both kinds
  // of run.
  double stepSpeed[1] = {task.stepSpeed};
  const double* speeds = stepping ? stepSpeed : task.speeds;

  for (int32_t k = 1; k <= m_nTurbines; ++k) {
    // With wakes the turbines are taken in the wind-aligned order built above, and k is turned
    // into the turbine number for the results. Without wakes the order does not matter and both
    // are the same.
    const int32_t n = wakes ? work.wake.GetTurbineAt(k) : k;
    if (n < 1) continue;
    const size_t ni = static_cast<size_t>(n - 1);
    const double u = m_pFlow ? m_pFlow->GetValueForDirection(theta, n) : 1.0;
    const double hub = m_pTurbines->GetTurbineData(n)->m_fHubHeight;
    const double r = HeightRatio(task.sector, hub);
    const double E = TurbineEnergy(n, wakes ? &work.wake : nullptr, k, speeds, task.hours, u, r,
                                   work.binE.data()) *
                     scale;
    work.E += E;
    work.e[ni] += E;
    if (m_bStore)
      for (size_t b = 0; b < B; ++b) work.p[b] += work.binE[b] * scale;
    if (m_bNoWake) {
      // No wake but still the terrain factor u; the base values further down use 1.0 in its place,
      // so they keep only the height profile.
      const double En =
          TurbineEnergy(n, nullptr, k, speeds, task.hours, u, r, work.binN.data()) * scale;
      work.En += En;
      work.en[ni] += En;
    }
    if (stepping && m_bBase) {
      const double one[1] = {1.0};
      work.basePower[ni] = TurbineEnergy(n, nullptr, k, speeds, one, 1.0, r, nullptr);
    }
    if (dump) {
      TurbineEnergy(n, nullptr, k, speeds, task.hours, 1.0, r, work.binB.data());
      for (size_t b = 0; b < B; ++b) {
        // Dump tables are filed by turbine number, not by place in the wake order: with 30 bins,
        // turbine 2 starts at cell 30. binE, binN and binB hold unscaled values, hence the
        // division here.
        const size_t c = ni * B + b;
        work.dump.energy[c] = static_cast<float>(work.binE[b] / 1000000.0);
        work.dump.noWake[c] = m_bNoWake ? static_cast<float>(work.binN[b] / 1000000.0) : 0.0f;
        work.dump.base[c] = static_cast<float>(work.binB[b] / 1000000.0);
        if (wakes) {
          work.dump.speed[c] = work.wake.GetSpeed(static_cast<int32_t>(b) + 1, n);
          work.dump.turbulence[c] = work.wake.GetTurbulence(static_cast<int32_t>(b) + 1, n);
        } else {
          work.dump.speed[c] = static_cast<float>(speeds[b] * r * u);
          work.dump.turbulence[c] = task.ambient;
        }
      }
    }
  }
}

void CQVYieldCalc::CalcBaseYield() {
  const size_t T = static_cast<size_t>(m_nTurbines), B = static_cast<size_t>(m_nBins);
  std::vector<double> energy(static_cast<size_t>(m_nSectors) * T, 0.0);
  // Sector and turbine are packed into one index, so with 5 turbines index 12 is sector 2, counted
  // from 0, and turbine 3. Each index writes only its own slot; the sums are made serially
  // afterwards, so they do not depend on the order of the threads.
  qvma::ParallelFor(
      energy.size(),
      [&](size_t i) {
        const int32_t s = static_cast<int32_t>(i / T);
        if (!(SectorValue(m_pWind->m_frequency, s) > 0)) return;
        const int32_t n = static_cast<int32_t>(i % T) + 1;
        const double r = HeightRatio(s, m_pTurbines->GetTurbineData(n)->m_fHubHeight);
        energy[i] = TurbineEnergy(n, nullptr, 0, m_binSpeed.data(),
                                  &m_binHours[static_cast<size_t>(s) * B], 1.0, r, nullptr) /
                    1000000.0;
      },
      m_nThreads);
  for (size_t s = 0; s < static_cast<size_t>(m_nSectors); ++s) {
    m_sectorBase[s] = 0;
    // Sectors without a positive frequency were skipped above, and their base yield stays 0.
    if (!(SectorValue(m_pWind->m_frequency, static_cast<int32_t>(s)) > 0)) continue;
    for (size_t n = 0; n < T; ++n) {
      const double E = energy[s * T + n];
      m_base[s * T + n] = E;
      m_sectorBase[s] += E;
      m_dTotalBase += E;
    }
  }
}

size_t CQVYieldCalc::BatchSize() const {
  // hardware_concurrency may return 0 when the count is unknown, so at least one core is assumed.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned threads = m_nThreads == 0 ? cores : m_nThreads;
  const double cells = double(m_nTurbines) * double(m_nBins);
  // A rough estimate of a worker's bytes: five floats per turbine and bin, ten when a dump is
  // written, and 64 bytes per turbine. 100 turbines with 50 bins and no dump come to 106,400
  // bytes, so about 5,000 workers would fit and 8 threads get the 32 they want. At least one
  // worker is always made, however large the layout.
  const double perWorker = cells * 4 * (5 + (m_nWriteDump ? 5 : 0)) + double(m_nTurbines) * 64;
  const double fit = std::max(1.0, std::floor(kYieldWorkerBytes / std::max(perWorker, 1.0)));
  // Several directions per thread even out the threads' shares between two waits; on
  // one thread every direction is handed on (and pumped) at once.
  const double wanted = threads <= 1 ? 1.0 : 4.0 * threads;
  return static_cast<size_t>(std::min(wanted, fit));
}

std::vector<CQVYieldCalc::StepWork> CQVYieldCalc::MakeWorkers(size_t count) const {
  std::vector<StepWork> workers(count);
  const size_t T = static_cast<size_t>(m_nTurbines), B = static_cast<size_t>(m_nBins);
  for (auto& w : workers) {
    // Each worker needs its own wake object, since the ambient turbulence and the wind-aligned
    // order differ from direction to direction.
    if (m_nWakes) w.wake.CopySetUp(m_wake);
    w.e.assign(T, 0.0);
    w.en.assign(T, 0.0);
    w.basePower.assign(T, 0.0);
    w.p.assign(B, 0.0);
    w.binE.assign(B, 0.0);
    w.binN.assign(B, 0.0);
    w.binB.assign(B, 0.0);
    // The same condition as in DirectionStep, which writes to these tables without checking their
    // size.
    if (m_nWriteDump && m_nRunMode != 1) {
      w.dump.hours.assign(B, 0.0f);
      for (auto* v :
           {&w.dump.energy, &w.dump.noWake, &w.dump.base, &w.dump.speed, &w.dump.turbulence})
        v->assign(T * B, 0.0f);
    }
  }
  return workers;
}

void CQVYieldCalc::ProgressTo(int32_t counter) {
  if (!m_pProgress) return;
  // Taken in 64 bits because the counter times 100 could overflow. The range is one more than the
  // full count, so the last step shows 99 percent and not 100: 3600 of 3601.
  const int percent = static_cast<int>(int64_t(counter) * 100 / std::max(m_nProgressRange, 1));
  m_pProgress->Progress(percent, 0, std::string());
}

void CQVYieldCalc::CloseProgress() { m_pProgress.reset(); }

// A cancelled box is remembered in m_nStop, so the run still counts as stopped after the box has
// been closed.
bool CQVYieldCalc::StopRequested() {
  // A busy window whose user asked to stop stops the run the same way.
  if (m_pProgress && m_pProgress->IsCancelled()) m_nStop = 1;
  return m_nStop != 0;
}

bool CQVYieldCalc::Calculate() {
  if (!m_pSettings) {
    plat::MessageBox("Calculation has not been initialised");
    return false;
  }
  // InitRun has to come before each Calculate: a finished run leaves m_nStop at 1, and the stop
  // test below would then end a second one at once.
  if (!m_bPrepared) return false;
  // A run that uses a stored dump reads it (the energy-yield program's part); the wake
  // model and the flow speed-ups were never prepared for integrating.
  if (m_nUseDump) {
    FinishDump(false);
    plat::MessageBox("The stored run is read from its dump file, not calculated");
    return false;
  }
  SetAirDensity();
  // The bin speeds, bin hours and sector hours are left out because they are inputs made by the
  // preparation, not results.
  for (auto* v :
       {&m_sectorEnergy, &m_turbineEnergy, &m_energy, &m_sectorBase, &m_base, &m_sectorNoWake,
        &m_noWake, &m_stepEnergy, &m_stepBase, &m_stepNoWake, &m_sectorBin, &m_stepDirection})
    std::fill(v->begin(), v->end(), 0.0);
  m_dTotal = m_dTotalBase = m_dTotalNoWake = 0;

  PumpPhase();
  if (StopRequested()) {
    CloseProgress();
    FinishDump(false);
    return false;
  }
  if (m_nRunMode == 1) return RunStepping();
  return RunDistribution();
}

// Works through the tasks in batches of as many workers as there are: 72 steps with 32 workers go
// as 32, 32 and 8. Within a batch the directions run in parallel; then serial takes their results
// one by one in task order, so sums and dump records come in the same order for any number of
// threads. When serial returns false, the rest of the batch is dropped.
void CQVYieldCalc::RunSteps(const std::vector<StepTask>& tasks,
                            const std::function<bool(const StepTask&, const StepWork&)>& serial) {
  if (tasks.empty()) return;
  std::vector<StepWork> workers = MakeWorkers(std::min(BatchSize(), tasks.size()));
  for (size_t first = 0; first < tasks.size(); first += workers.size()) {
    const size_t count = std::min(workers.size(), tasks.size() - first);
    qvma::ParallelFor(
        count, [&](size_t i) { DirectionStep(tasks[first + i], workers[i]); }, m_nThreads);
    for (size_t i = 0; i < count; ++i)
      if (!serial(tasks[first + i], workers[i])) return;
  }
}

bool CQVYieldCalc::RunDistribution() {
  // Comes first because each step's baseShare is taken from the sector sums made here.
  if (m_bBase) CalcBaseYield();
  m_nProgressRange = m_nSteps * m_nTurbines + 1;
  m_nProgress = 0;
  ProgressTo(0);
  PumpPhase();

  const CQVRoseData& w = *m_pWind;
  const bool stepData = IsStepData(w);
  const size_t B = static_cast<size_t>(m_nBins), T = static_cast<size_t>(m_nTurbines);

  // The serial order of sectors and steps: step numbers, directions, window hours.
  std::vector<std::vector<double>> window(static_cast<size_t>(m_nSectors));
  std::vector<StepTask> tasks;
  tasks.reserve(static_cast<size_t>(m_nSteps));
  // Starting at the last number makes the first step wrap round to 1.
  int32_t h = m_nSteps;
  float ambient = m_wake.GetAmbientTurbulence();
  const float lastEnd = SectorValue(w.m_sectorEnd, m_nSectors - 1);
  for (int32_t s = 0; s < m_nSectors; ++s) {
    const float sectorTurbulence = SectorValue(w.m_turbulence, s);
    // A sector without a turbulence of its own keeps the value of the sector before it; the first
    // one falls back on the wake model's.
    if (sectorTurbulence > 0.0001f) ambient = sectorTurbulence;
    const double start = SectorValue(w.m_sectorStart, s), end = SectorValue(w.m_sectorEnd, s);
    const double d = (end - start) / m_nStepsPerSector;
    // Half a step before the sector, because the step loop adds d before using it; the first
    // direction is then start + d / 2.
    double theta = start - d / 2;
    // When the first sector spans north, its steps below 0 degrees take the last numbers, so that
    // numbering starts at north. For -15 to 15 in 3 steps out of 36, the directions -10, 0 and 10
    // become steps 36, 1 and 2. The margin of 0.01 keeps a rounding error at 0 from counting as
    // below north.
    if (m_nFromNorth && s == 0 && start < 0 && end > 0)
      for (double e = theta + d; e < -0.01; e += d) --h;
    const double c = stepData ? start : (start + end) / 2;
    // Window hours of the step's direction interval from every sector it overlaps; the
    // first sector is also met again beyond the last one's end.
    std::vector<double>& F = window[static_cast<size_t>(s)];
    F.assign(B, 0.0);
    const double lo = c - d / 2, hi = c + d / 2;
    for (int32_t j = 0; j < m_nSectors; ++j) {
      double sj = SectorValue(w.m_sectorStart, j), ej = SectorValue(w.m_sectorEnd, j);
      if (j == 0 && hi > lastEnd) {
        sj += 360;
        ej += 360;
      }
      if (!(hi > sj && lo < ej) || !(ej > sj)) continue;
      // The part of sector j that the window covers. A 30 degree sector in 3 steps has a window of
      // 10 degrees in its middle and takes a third of its hours. For step data the window is
      // centred on the sector's start, so it can also take hours from the sector before. The test
      // above has already passed over sectors of no width, which would divide by 0.
      const double share = (std::min(hi, ej) - std::max(lo, sj)) / (ej - sj);
      for (size_t b = 0; b < B; ++b) F[b] += m_binHours[static_cast<size_t>(j) * B + b] * share;
    }
    const double baseShare = m_bBase && m_sectorHours[static_cast<size_t>(s)] > 0
                                 ? m_sectorBase[static_cast<size_t>(s)] / m_nStepsPerSector
                                 : 0.0;
    for (int32_t i = 0; i < m_nStepsPerSector; ++i) {
      h = h == m_nSteps ? 1 : h + 1;
      theta += d;
      StepTask t;
      t.sector = s;
      t.h = h;
      t.theta = theta;
      t.ambient = ambient;
      // The tasks keep a pointer into window, so window must not be resized and must live until
      // RunSteps returns. All steps of a sector share the same hours.
      t.hours = F.data();
      t.speeds = m_binSpeed.data();
      t.baseShare = baseShare;
      tasks.push_back(t);
    }
  }
  // The workers set the turbulence on their own wake objects; this leaves m_wake with the value of
  // the last sector.
  if (m_nWakes) m_wake.SetAmbientTurbulence(ambient);

  RunSteps(tasks, [&](const StepTask& t, const StepWork& r) {
    const size_t hi = static_cast<size_t>(t.h - 1), s = static_cast<size_t>(t.sector);
    // A direction below north is stored as a compass bearing, so -10 becomes 350.
    m_stepDirection[hi] = m_nFromNorth && t.theta < 0 ? t.theta + 360 : t.theta;
    m_dTotal += r.E;
    m_dTotalNoWake += r.En;
    if (m_bStore) {
      m_stepEnergy[hi] = r.E;
      m_stepBase[hi] = t.baseShare;
      // Without a no-wake calculation the base share stands in for it.
      m_stepNoWake[hi] = m_bNoWake ? r.En : t.baseShare;
    }
    m_sectorEnergy[s] += r.E;
    for (size_t n = 0; n < T; ++n) m_energy[s * T + n] += r.e[n];
    if (m_bNoWake) {
      m_sectorNoWake[s] += r.En;
      for (size_t n = 0; n < T; ++n) m_noWake[s * T + n] += r.en[n];
    }
    if (m_bStore)
      for (size_t b = 0; b < B; ++b) m_sectorBin[s * B + b] += r.p[b];
    if (m_nWriteDump) WriteDumpStep(t.h, r.dump);
    m_nProgress += m_nTurbines;
    ProgressTo(m_nProgress);
    PumpMessages();
    // Tested after the step has been added, so a stopped run keeps the steps finished so far.
    return !StopRequested();
  });
  CloseProgress();
  // A dump to be written counts as complete only when the run was not stopped, and the run
  // succeeds only if finishing the dump does too.
  const bool dumped = !(m_nWriteDump || m_nUseDump) || FinishDump(m_nStop == 0);
  for (size_t n = 0; n < T; ++n) {
    double sum = 0;
    for (size_t s = 0; s < static_cast<size_t>(m_nSectors); ++s) sum += m_energy[s * T + n];
    m_turbineEnergy[n] = sum;
  }
  if (m_nStop == 0) {
    m_nStop = 1;
    return dumped;
  }
  return false;
}

// Each sector is one time step with a single wind speed, so m_nSteps equals the number of sectors
// and the results are powers, not energies.
bool CQVYieldCalc::RunStepping() {
  m_nWriteDump = m_nUseDump = 0;
  m_nProgressRange = m_nSteps * m_nTurbines + 1;
  if (!m_binHours.empty()) m_binHours[0] = 1.0;
  m_nProgress = 0;
  ProgressTo(0);

  const CQVRoseData& w = *m_pWind;
  const bool stepData = IsStepData(w);
  const size_t T = static_cast<size_t>(m_nTurbines);
  static const double kOneHour[1] = {1.0};
  std::vector<StepTask> tasks(static_cast<size_t>(m_nSteps));
  float ambient = m_wake.GetAmbientTurbulence();
  for (int32_t i = 0; i < m_nSteps; ++i) {
    StepTask& t = tasks[static_cast<size_t>(i)];
    const double start = SectorValue(w.m_sectorStart, i), end = SectorValue(w.m_sectorEnd, i);
    t.sector = i;
    t.h = i + 1;
    t.theta = stepData ? start : (start + end) / 2;
    // Step data carries a speed for each step; other wind data gives its mean speed for the
    // sector.
    t.stepSpeed = stepData ? SectorValue(w.m_binSpeed, i) : SectorValue(w.m_meanSpeed, i);
    const float turbulence = SectorValue(w.m_turbulence, i);
    if (turbulence > 0.0001f) ambient = turbulence;
    t.ambient = ambient;
    t.hours = kOneHour;
  }

  RunSteps(tasks, [&](const StepTask& t, const StepWork& r) {
    PumpMessages();
    // Here the stop is tested before the step is added, so the step at which it is seen leaves no
    // trace in the totals.
    if (StopRequested()) return false;
    const size_t s = static_cast<size_t>(t.sector);
    if (!m_binSpeed.empty()) m_binSpeed[0] = t.stepSpeed;
    if (m_nWakes) m_wake.SetAmbientTurbulence(t.ambient);
    m_stepDirection[s] = t.theta;
    if (m_bBase)
      for (size_t n = 0; n < T; ++n) {
        m_base[s * T + n] = r.basePower[n];
        m_sectorBase[s] += r.basePower[n];
        m_dTotalBase += r.basePower[n];
      }
    m_sectorEnergy[s] += r.E;
    m_dTotal += r.E;
    if (m_bNoWake) {
      m_sectorNoWake[s] += r.En;
      m_dTotalNoWake += r.En;
    }
    for (size_t n = 0; n < T; ++n) {
      // Assigned and not added, because a sector has exactly one step here; the turbine totals do
      // add up over the steps.
      m_energy[s * T + n] = r.e[n];
      m_turbineEnergy[n] += r.e[n];
      if (m_bNoWake) m_noWake[s * T + n] = r.en[n];
    }
    m_nProgress += m_nTurbines;
    ProgressTo(m_nProgress);
    return true;
  });
  CloseProgress();
  if (m_nStop != 0) return false;
  m_nStop = 1;
  return true;
}

// ---- results from a stored dump ----

bool CQVYieldCalc::CalcFromDump() {
  // Needs a preparation made with m_nUseDump set, which also opens the dump; the wake and flow
  // models are not used.
  if (!m_pSettings || !m_bPrepared || !m_nUseDump || !m_dump.IsOpen() || m_nRunMode != 0) {
    plat::MessageBox("Calculation has not been initialised");
    return false;
  }
  if (m_nDump != 3 && m_nDump != 4) {
    m_dump.CloseFile();
    plat::MessageBox("CQVYieldCalc::m_nDump not set - please contact Kelmor.");
    return false;
  }
  for (auto* v :
       {&m_sectorEnergy, &m_turbineEnergy, &m_energy, &m_sectorBase, &m_base, &m_sectorNoWake,
        &m_noWake, &m_stepEnergy, &m_stepBase, &m_stepNoWake, &m_sectorBin, &m_stepDirection})
    std::fill(v->begin(), v->end(), 0.0);
  m_dTotal = m_dTotalBase = m_dTotalNoWake = 0;
  m_nProgressRange = m_nSteps * m_nTurbines + 1;
  m_nProgress = 0;
  ProgressTo(0);

  const CQVRoseData& w = *m_pWind;
  const size_t B = static_cast<size_t>(m_nBins), T = static_cast<size_t>(m_nTurbines);
  // Six blocks of one float per bin for each turbine. The buffer is sized once and filled anew for
  // each step.
  std::vector<float> records(6 * T * B);
  DumpStepSums sums;
  bool ok = true;
  int32_t h = m_nSteps;
  for (int32_t s = 0; ok && s < m_nSectors; ++s) {
    const double start = SectorValue(w.m_sectorStart, s), end = SectorValue(w.m_sectorEnd, s);
    const double d = (end - start) / m_nStepsPerSector;
    double theta = start - d / 2;
    const size_t si = static_cast<size_t>(s);
    for (int32_t i = 0; i < m_nStepsPerSector; ++i) {
      h = h == m_nSteps ? 1 : h + 1;
      theta += d;
      // A step that cannot be read ends both loops; the sums made so far stay in the tables, but
      // the function returns false.
      if (!ReadDumpStep(h, records)) {
        ok = false;
        break;
      }
      const size_t hi = static_cast<size_t>(h - 1);
      m_stepDirection[hi] = theta;
      SumStepFromDump(records, sums);
      const double stepNet = sums.net, stepBase = sums.base, stepTopo = sums.topo;
      const std::vector<double>&net = sums.e, &base = sums.b, &topo = sums.t, &perBin = sums.bin;
      m_dTotal += stepNet;
      m_dTotalBase += stepBase;
      m_sectorEnergy[si] += stepNet;
      for (size_t n = 0; n < T; ++n) m_energy[si * T + n] += net[n];
      if (m_bBase) {
        m_sectorBase[si] += stepBase;
        for (size_t n = 0; n < T; ++n) m_base[si * T + n] += base[n];
      }
      if (m_bNoWake) {
        m_dTotalNoWake += stepTopo;
        m_sectorNoWake[si] += stepTopo;
        for (size_t n = 0; n < T; ++n) m_noWake[si * T + n] += topo[n];
      }
      if (m_bStore) {
        m_stepEnergy[hi] = stepNet;
        m_stepBase[hi] = stepBase;
        m_stepNoWake[hi] = m_bNoWake ? stepTopo : stepBase;
        for (size_t b = 0; b < B; ++b) m_sectorBin[si * B + b] += perBin[b];
      }
      if (StopRequested()) {
        ok = false;
        break;
      }
    }
  }
  CloseProgress();
  m_dump.CloseFile();
  // Also done after a stop or a read failure, so the turbine totals match the sectors that were
  // added.
  for (size_t n = 0; n < T; ++n) {
    double sum = 0;
    for (size_t s = 0; s < static_cast<size_t>(m_nSectors); ++s) sum += m_energy[s * T + n];
    m_turbineEnergy[n] = sum;
  }
  m_nStop = 1;
  return ok;
}

void CQVYieldCalc::SumStepFromDump(const std::vector<float>& records, DumpStepSums& sums) {
  const size_t B = static_cast<size_t>(m_nBins), T = static_cast<size_t>(m_nTurbines);
  // The caller passes the same sums for every step, so they are reset here.
  sums.net = sums.base = sums.topo = 0;
  sums.e.assign(T, 0.0);
  sums.b.assign(T, 0.0);
  sums.t.assign(T, 0.0);
  sums.bin.assign(B, 0.0);
  for (size_t n = 0; n < T; ++n) {
    // With 30 bins the second turbine starts at 180, its net energies at 210, the no-wake ones at
    // 240 and the base ones at 270. The other three blocks are not needed for the sums.
    const float* r = &records[6 * B * n];
    for (size_t b = 0; b < B; ++b) {
      sums.e[n] += r[B + b];
      sums.t[n] += r[2 * B + b];
      sums.b[n] += r[3 * B + b];
      if (m_bStore) sums.bin[b] += r[B + b];
    }
    sums.net += sums.e[n];
    sums.base += sums.b[n];
    // The topographic records are read either way; summed only when asked for.
    if (m_bNoWake) sums.topo += sums.t[n];
    // Progress moves on by one per turbine, which over all steps adds up to the same range as in a
    // calculated run.
    ProgressTo(++m_nProgress);
    PumpMessages();
  }
}
