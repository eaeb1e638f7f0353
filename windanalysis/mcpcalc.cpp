/*
 * Carries out one measure-correlate-predict calculation for a sheet. Calculate reads and checks
 * the inputs, has the core fit the concurrent site and met data by sector, offers the fits for
 * editing, and predicts the site's hours from a historical series or table. The numerical work is
 * done in m_core; this class moves the sheet's settings and the readers' columns into it and the
 * results back out. m_predicted links the later stages: the prediction fills it, the veer
 * correction works on it and WriteOutputRose puts it into the output.
 */
#include "windanalysis/mcpcalc.h"

#include "datadocs/keyio.h"
#include "foundation/files/pathutil.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "windanalysis/mcppagechecks.h"
#include "windanalysis/mcpsheetdata.h"

#include <algorithm>

using qvdd::Fmt;

namespace {

// Returns the checks' failure value, so a check can show its message and fail in one statement.
int32_t Terminated(const std::string& text) {
  plat::MessageBox(text + "\n\nAnalysis terminated.");
  return 0;
}

}  // namespace

CQVMcpCalc::CQVMcpCalc(CQVMcpSheetData* sheet)
    : m_pRose(std::make_unique<CRawWindData>()), m_pSheet(sheet) {
  // Read once here and written back by the destructor, so a setting changed in between is kept for
  // next time. It is 1 when the profile holds none.
  m_nUnitsSetting = plat::GetProfileInt("VIEW", "Units", 1);
  // The callback captures this object's address, so the calculator must stay where it was
  // constructed.
  m_core.m_progress = [this](int32_t position) { Progress(position); };
}

CQVMcpCalc::~CQVMcpCalc() {
  plat::WriteProfileInt("VIEW", "Units", m_nUnitsSetting);
  m_pRose->ResetData();
  m_core.FreeArrays();
}

std::string CQVMcpCalc::FullPath(const std::string& name) const {
  return MakeFullPath(m_pSheet->Files.BaseFolder, name);
}

// Copies one column, cut to the sample count or the column's length, whichever is smaller. Slot 0
// means the series lacks that parameter; it and an index past the columns give an empty vector.
std::vector<float> CQVMcpCalc::Slot(const CQVMcpTSData& series, int32_t slot) {
  const size_t n = static_cast<size_t>(std::max(series.m_nSamples, 0));
  if (slot <= 0 || static_cast<size_t>(slot) >= series.m_values.size()) return {};
  const std::vector<float>& v = series.m_values[static_cast<size_t>(slot)];
  return std::vector<float>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min(n, v.size())));
}

// The definition and the switches are set before Open, which depends on them. Direction is
// requested on each read, speed only when useSpeed says so.
bool CQVMcpCalc::ReadSeries(CQVMcpTSData& series, const CTimeSeriesSheetData& definition,
                            const std::string& name, int32_t useSpeed) {
  series.AttachDefinition(&definition.Definition);
  series.m_nUseSpeed = useSpeed;
  series.m_nUseDirection = 1;
  series.m_nAllParameters = 0;
  return series.Open(FullPath(name), 0);
}

// Returns 1 with the inputs open and the units, the speed and direction flags and the history's
// sectors set. A file that cannot be read returns 0 with no message from here; a broken rule shows
// its own. Calculate relies on the members set here, so it calls this first.
int32_t CQVMcpCalc::CheckInputs() {
  if (!m_pSheet) return 0;
  CQVMcpSheetData& d = *m_pSheet;
  if (!ReadSeries(m_site, d.Site, d.Files.SiteFileName, 1)) return 0;
  m_nSiteUnit = m_site.GetVelUnits();
  m_nSiteHasSpeed = m_site.GetSpeedSlot() > 0;
  m_nSiteHasDirection = m_site.GetDirectionSlot() > 0;
  if (!ReadSeries(m_met, d.Met, d.Files.MetFileName, 1)) return 0;
  m_nMetUnit = m_met.GetVelUnits();
  m_nMetHasSpeed = m_met.GetSpeedSlot() > 0;
  m_nMetHasDirection = m_met.GetDirectionSlot() > 0;
  if (!m_nSiteHasSpeed || !m_nMetHasSpeed)
    return Terminated("Both site and met wind speeds must be specified");
  // One direction series is enough for the fit; the veer correction later asks for both.
  if (!m_nSiteHasDirection && !m_nMetHasDirection)
    return Terminated("Either site or met wind direction must be specified");
  // The core works with fixed-size tables, so counts above its limits are refused before Calculate
  // passes them on.
  if (d.Method.NoOfSectors > kMcpMaxSectors) return Terminated(kMcpTooManySectors);
  if (d.Output.NoOfVels > kMcpMaxSpeeds) return Terminated(kMcpTooManySpeeds);
  bool empty = false;
  if (d.HistoryIsSeries()) {
    if (!ReadSeries(m_histSeries, d.HistSeries, d.Files.HistFileName, 1)) return 0;
    m_nHistUnit = m_histSeries.GetVelUnits();
    // A series has no sectors of its own and takes the method's; a table brings its own count and
    // start.
    m_nHistSectors = d.Method.NoOfSectors;
    m_fHistStart = d.Method.StartDirection;
    empty = m_histSeries.m_nSamples <= 0;
  } else {
    m_histTable.Attach(&d.HistTable.Definition);
    if (!m_histTable.Open(FullPath(d.Files.HistFileName), 0)) return 0;
    m_nHistUnit = m_histTable.GetVelUnits();
    m_nHistSectors = m_histTable.GetNoOfSectors();
    // Shifts the first direction back to the sector's lower edge by half a sector per step of
    // DirLocation: direction 0, width 30 and location 1 give -15. The negative value is not folded
    // into 0 to 360 here.
    m_fHistStart = m_histTable.GetFirstDirection() -
                   m_histTable.GetSectorWidth() * 0.5f *
                       static_cast<float>(m_histTable.GetDirLocation());
    // The core's tables hold 36 sectors of 100 speed bins.
    const bool rowsAreSectors = d.HistTable.Definition.Orientation.DirAlongCols == 1;
    // With sectors in rows the columns are the speed bins; otherwise each row is a bin.
    const int32_t bins = rowsAreSectors ? m_histTable.TableColumns() : m_histTable.m_nSamples;
    if (m_nHistSectors > kMcpMaxSectors) return Terminated(kMcpTooManySectors);
    if (bins > kMcpMaxSpeeds) return Terminated(kMcpTooManySpeeds);
    double hours = 0;
    for (int32_t r = 0; r < m_histTable.m_nSamples; ++r)
      for (int32_t k = 0; k < m_histTable.TableColumns(); ++k) hours += m_histTable.Value(r, k);
    // Written as a negation so that a sum that is not a number counts as empty, like a sum of 0.
    empty = !(hours > 0);
  }
  if (empty) return Terminated("The historical data holds no records");
  // The fits are made on the met speeds and then applied to the history, so these two must share a
  // unit. The site's unit may differ.
  if (m_nHistUnit != m_nMetUnit)
    return Terminated("Concurrent and historical data must have the same units");
  return 1;
}

// Opens m_site and m_met again without speeds, replacing what CheckInputs loaded and its flags. It
// may therefore run only after the fit has used the speeds. When it returns 0, Calculate skips the
// veer correction and keeps the prediction.
int32_t CQVMcpCalc::CheckVeerInputs() {
  CQVMcpSheetData& d = *m_pSheet;
  if (!ReadSeries(m_site, d.Site, d.Files.SiteFileName, 0) ||
      !ReadSeries(m_met, d.Met, d.Files.MetFileName, 0))
    return 0;
  m_nSiteUnit = m_site.GetVelUnits();
  m_nSiteHasSpeed = m_site.GetSpeedSlot() > 0;
  m_nSiteHasDirection = m_site.GetDirectionSlot() > 0;
  m_nMetUnit = m_met.GetVelUnits();
  m_nMetHasSpeed = m_met.GetSpeedSlot() > 0;
  m_nMetHasDirection = m_met.GetDirectionSlot() > 0;
  if (!m_nSiteHasDirection || !m_nMetHasDirection) {
    plat::MessageBox(
        "Both site and met wind direction must be specified\n\nVeer analysis terminated.");
    return 0;
  }
  return 1;
}

// Called after the fit and again after the veer correction, each time passing the same members for
// the core to fill.
void CQVMcpCalc::FetchResults() {
  m_core.GetResults(&m_nMatched, &m_nSectors, m_count.data(), m_gradient.data(),
                    m_intercept.data(), &m_dMeanSite, &m_dMeanMet);
}

// Rearranges the history table into the core's [bin][sector] hours, whichever way round it is laid
// out, and passes on its sector and speed geometry and its calm hours. The means come back through
// the three members given to the core.
bool CQVMcpCalc::PredictFromTable() {
  const CTableDefinition& t = m_pSheet->HistTable.Definition;
  // A detached table takes nothing from the definition: starts, widths and calms become 0, and its
  // rows are read as speed bins.
  const bool bound = !m_histTable.m_nDetached;
  const int32_t dirAlongCols = bound ? t.Orientation.DirAlongCols : 0;
  const int32_t values = m_histTable.TableColumns();
  const int32_t rows = m_histTable.m_nSamples;
  const int32_t sectors = dirAlongCols == 1 ? rows : (bound ? t.General.NoOfParameters : 0);
  const int32_t bins = dirAlongCols == 1 ? (bound ? t.General.NoOfParameters : 0) : rows;
  const float width = sectors > 0 ? 360.0f / static_cast<float>(sectors) : 0.0f;
  const float velWidth = bound ? t.Orientation.VelBinWidth : 0.0f;
  const float firstSector =
      bound ? t.Orientation.DirMinimum - 0.5f * width * static_cast<float>(t.Orientation.DirLocation)
            : 0.0f;
  // The same shift as for directions: minimum 1, width 1 and location 1 put the first bin's lower
  // edge at 0.5, while location 0 leaves the minimum as it is.
  const float firstSpeed =
      bound ? t.Orientation.VelMinimum - 0.5f * velWidth * static_cast<float>(t.Orientation.VelLocation)
            : 0.0f;
  const int32_t unitsData = bound ? t.Units.UnitsData : 0;
  float calms = bound && unitsData == 0 ? t.Units.NoOfCalms : 0.0f;
  CMcpCore::HourTable input{};
  double sum = 0;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t k = 0; k < values; ++k) {
      const size_t bin = static_cast<size_t>(dirAlongCols == 1 ? k : r);
      const size_t sector = static_cast<size_t>(dirAlongCols == 1 ? r : k);
      // Keeps the write inside the core's fixed table. A cell skipped here is left out of the sum
      // too, so the scaling below rests only on what the core receives.
      if (bin >= CMcpCore::kMaxBins || sector >= CMcpCore::kMaxSectors) continue;
      input[bin][sector] = m_histTable.Value(r, k);
      sum += input[bin][sector];
    }
  // The values here are percentages. With 8760 hours and a sum of 95 each value is multiplied by
  // 87.6 and the missing 5 become 438 calm hours. A sum of 102 is scaled by 8760 / 102 instead, so
  // the cells fill the year and no calms remain.
  if (unitsData == 1) {
    const double hours = m_pSheet->Output.HoursInYear;
    const double scale = sum > 100 ? hours / sum : hours / 100;
    for (auto& row : input)
      for (float& v : row) v = static_cast<float>(v * scale);
    calms = sum > 100 ? 0.0f : static_cast<float>((100 - sum) * hours / 100);
  }
  m_core.m_fCalmHours = calms;
  m_core.m_nPredSectors = sectors;
  m_core.m_fPredStart = firstSector;
  m_core.m_fPredWidth = width;
  m_core.m_nInputBins = bins;
  m_core.m_fInputStart = firstSpeed;
  m_core.m_fInputWidth = velWidth;
  return m_core.PredictFromTable(input, m_predicted, &m_dMeanHistorical, &m_dMeanPredicted,
                                 &m_dMeanLongTerm);
}

// Reads the site file again, this time with all its parameters, and computes the output rose from
// it with the predicted hours as its distribution. It needs m_predicted, m_dUnitRatio and the
// history's sectors, so it comes after the prediction.
bool CQVMcpCalc::WriteOutputRose() {
  CQVMcpSheetData& d = *m_pSheet;
  const CTimeSeriesDefinition& def = d.Site.Definition;
  m_site.AttachDefinition(&def);
  // Replaces the speed and direction switches left by the earlier reads. SetupLayout must follow,
  // before the parameter columns are used below.
  m_site.m_nUseSpeed = m_site.m_nUseDirection = 0;
  m_site.m_nAllParameters = 1;
  if (!m_site.SetupLayout(0)) return false;
  CRawWindData& rose = *m_pRose;
  rose.m_pReader = &m_site;
  const CQVMcpOutputValues& o = d.Output;
  // The sheet's profile 0, 1 or 2 becomes 1, 2 or 3 for the rose, accompanied by 0, Z0 or the
  // exponent. Other numbers are treated as 0.
  const int32_t profile = o.Profile == 2 ? 3 : o.Profile == 1 ? 2 : 1;
  const float value = o.Profile == 2 ? o.Exponent : o.Profile == 1 ? o.Z0 : 0.0f;
  if (!rose.SetUpRose(m_strProjectId, o.Title, o.HoursInYear, profile, value,
                      o.Turbulence * 0.01f, o.VelMinimum, o.VelMaximum, o.VelInterval, 0.0f,
                      m_nHistSectors, m_fHistStart)) {
    plat::MessageBox(rose.GetErrorText());
    return false;
  }
  const auto& c = m_site.m_paramColumns;
  rose.SetColumns(def.Info.MaximumRecords, m_site.m_nColumns, c[kTSVel1], c[kTSVel2],
                  c[kTSStDev1], c[kTSStDev2], c[kTSDir], c[kTSTemp], c[kTSPres]);
  // The predicted distribution is the site series', at its first anemometer's height.
  rose.SetHeights(def.Other.VelHeight1, def.Other.VelHeight2);
  rose.m_fSampleTime = def.Info.SampleTime;
  rose.m_nDeviationForm = def.Other.StdDeviation != 0 ? 1 : 0;
  const double censor = o.TurbCensor * m_dUnitRatio;
  // A negative entry leaves the rose's own censor value in place.
  if (censor >= 0) rose.m_fTurbulenceCensor = static_cast<float>(censor);
  if (rose.ReadSiteFile(FullPath(d.Files.SiteFileName)) != 0) {
    plat::MessageBox(rose.GetErrorText());
    return false;
  }
  // Set once the site file has been read and before the sectors are computed, so that they use the
  // predicted hours.
  rose.SetHourTable(m_predicted);
  const std::string output = FullPath(o.OutputName);
  return rose.ComputeSectors(&output);
}

// Fills the shown copies and leaves the calculated values alone, so it can run again after a
// change of setting without scaling twice. The factor is the met unit's over the site unit's, or 1
// when the units setting is 0; unit numbers are clamped to stay inside the factor table.
void CQVMcpCalc::ScaleResults() {
  const double x = m_nUnitsSetting != 0
                       ? m_core.m_unitFactor[static_cast<size_t>(std::clamp(m_nMetUnit, 0, 4))] /
                             m_core.m_unitFactor[static_cast<size_t>(std::clamp(m_nSiteUnit, 0, 4))]
                       : 1.0;
  for (size_t s = 0; s < kSectors; ++s) {
    m_interceptShown[s] = m_intercept[s] * x;
    m_calcInterceptShown[s] = m_calcIntercept[s] * x;
    m_standardErrorShown[s] = m_standardError[s] * x;
    m_meanMetShown[s] = m_meanMet[s] * x;
    m_meanSiteShown[s] = m_meanSite[s] * x;
    // These are sums of products of two speeds, so the factor enters twice: with x = 2 a sum of 10
    // is shown as 40.
    m_sxxShown[s] = m_sxx[s] * x * x;
    m_syyShown[s] = m_syy[s] * x * x;
    m_sxyShown[s] = m_sxy[s] * x * x;
  }
}

// Returns 1 once a prediction has been made and 0 when a check or a core step fails. The stages
// depend on this order, as each uses members the one before has set.
int32_t CQVMcpCalc::Calculate() {
  if (!m_pSheet) return 0;
  CQVMcpSheetData& d = *m_pSheet;
  Wait(true);
  Progress(3);
  // The early returns after Wait(true) go through here, so the progress display and the wait state
  // are undone on failure as well.
  auto fail = [&] {
    Progress(-1);
    Wait(false);
    return 0;
  };
  if (!CheckInputs()) return fail();
  Progress(5);
  CMcpCore& core = m_core;
  core.m_nMethod = d.Method.Method;
  core.m_nVeer = d.Method.VeerCorrection != 0 ? 1 : 0;
  // One number packs three settings: 31550 gives deviation model 3, site fraction 0.15 and met
  // fraction 0.50.
  core.m_nDeviationModel = d.Method.Model / 10000;
  core.m_fSiteFraction = static_cast<float>((d.Method.Model % 10000) / 100) / 100.0f;
  core.m_fMetFraction = static_cast<float>(d.Method.Model % 100) / 100.0f;
  core.m_nSectors = d.Method.NoOfSectors;
  core.m_fStartDirection = d.Method.StartDirection;
  core.m_fSectorWidth = d.Method.NoOfSectors > 0 ? 360.0f / static_cast<float>(d.Method.NoOfSectors) : 0.0f;
  core.m_nSiteUnit = m_nSiteUnit;
  core.m_nSiteHasSpeed = m_nSiteHasSpeed;
  core.m_nSiteHasDirection = m_nSiteHasDirection;
  core.m_nMetUnit = m_nMetUnit;
  core.m_nMetHasSpeed = m_nMetHasSpeed;
  core.m_nMetHasDirection = m_nMetHasDirection;
  m_dUnitRatio = core.m_unitFactor[static_cast<size_t>(m_nOutputUnit)] /
                 core.m_unitFactor[static_cast<size_t>(std::clamp(m_nSiteUnit, 0, 4))];

  std::vector<float> siteSpeed = Slot(m_site, m_site.GetSpeedSlot());
  const std::vector<float> siteDirection = Slot(m_site, m_site.GetDirectionSlot());
  const std::vector<float> metSpeed = Slot(m_met, m_met.GetSpeedSlot());
  const std::vector<float> metDirection = Slot(m_met, m_met.GetDirectionSlot());
  int32_t siteCount = static_cast<int32_t>(siteSpeed.size());
  int32_t metCount = static_cast<int32_t>(metSpeed.size());
  // CheckInputs lets at most one of the two series lack a direction column, and a missing one goes
  // in as a null pointer.
  if (!core.AnalyseConcurrent(siteCount, m_site.m_keys.data(), siteSpeed.data(),
                              siteDirection.empty() ? nullptr : siteDirection.data(), metCount,
                              m_met.m_keys.data(), metSpeed.data(),
                              metDirection.empty() ? nullptr : metDirection.data()))
    return fail();
  FetchResults();
  core.GetSectorStatistics(m_coefficient.data(), m_standardError.data(), m_meanMet.data(),
                           m_meanSite.data(), m_sxx.data(), m_syy.data(), m_sxy.data());
  std::copy(core.m_siteDeviation.begin(), core.m_siteDeviation.end(), m_siteDeviation.begin());
  std::copy(core.m_metDeviation.begin(), core.m_metDeviation.end(), m_metDeviation.begin());
  // Kept before any editing, so the calculated fits remain available beside the ones used.
  m_calcGradient = m_gradient;
  m_calcIntercept = m_intercept;

  m_nModified = 0;
  if (plat::MessageBox("Do you want to modify the calculated gradients or intercepts", {},
                       plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes &&
      m_editFits) {
    const size_t n = static_cast<size_t>(std::clamp(m_nSectors, 0, static_cast<int32_t>(kSectors)));
    // The editor works on copies of the sectors in use, so cancelling it leaves the fits
    // unchanged.
    std::vector<double> g(m_gradient.begin(), m_gradient.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<double> c(m_intercept.begin(), m_intercept.begin() + static_cast<std::ptrdiff_t>(n));
    // Vectors of another length are refused, which keeps the copies below inside the fixed arrays.
    if (m_editFits(g, c) && g.size() == n && c.size() == n) {
      m_nModified = 1;
      std::copy(g.begin(), g.end(), m_gradient.begin());
      std::copy(c.begin(), c.end(), m_intercept.begin());
      // The core needs the edited fits as well, since the prediction below runs on its own
      // members.
      std::copy(g.begin(), g.end(), core.m_gradient.begin());
      std::copy(c.begin(), c.end(), core.m_intercept.begin());
    }
  }

  core.m_nHoursInYear = d.Output.HoursInYear;
  core.m_nOutputBins = d.Output.NoOfVels;
  core.m_fVelMinimum = d.Output.VelMinimum;
  core.m_fVelInterval = d.Output.VelInterval;
  core.m_nHistUnit = m_nHistUnit;
  bool predicted = false;
  if (d.HistoryIsSeries()) {
    const std::vector<float> speed = Slot(m_histSeries, m_histSeries.GetSpeedSlot());
    std::vector<float> direction = Slot(m_histSeries, m_histSeries.GetDirectionSlot());
    // A history without directions has them all at 0.
    direction.resize(speed.size(), 0.0f);
    predicted = core.PredictFromTimeSeries(static_cast<int32_t>(speed.size()), speed.data(),
                                           direction.data(), m_predicted, &m_dMeanHistorical,
                                           &m_dMeanPredicted, &m_dMeanLongTerm);
  } else {
    predicted = PredictFromTable();
  }
  if (!predicted) return fail();
  Progress(52);

  // Comes after the prediction because it works on m_predicted.
  if (d.Method.VeerCorrection && CheckVeerInputs()) {
    const std::vector<float> siteDir = Slot(m_site, m_site.GetDirectionSlot());
    const std::vector<float> metDir = Slot(m_met, m_met.GetDirectionSlot());
    core.VeerCorrection(static_cast<int32_t>(siteDir.size()), m_site.m_keys.data(),
                        siteDir.data(), static_cast<int32_t>(metDir.size()), m_met.m_keys.data(),
                        metDir.data(), m_predicted);
    FetchResults();
  }
  core.GetDirectionTable(m_direction);

  // The means pass through float first, so the three decimals shown are those of the
  // single-precision value. They are shown as the core gave them, before the division by the unit
  // ratio below.
  if (m_showMeans)
    m_showMeans({Fmt("%.3f", static_cast<double>(static_cast<float>(m_dMeanSite))),
                 Fmt("%.3f", static_cast<double>(static_cast<float>(m_dMeanMet))),
                 Fmt("%.3f", static_cast<double>(static_cast<float>(m_dMeanHistorical))),
                 Fmt("%.3f", static_cast<double>(static_cast<float>(m_dMeanLongTerm)))});
  m_dMeanSiteMS = m_dMeanSite / m_dUnitRatio;
  m_dMeanMetMS = m_dMeanMet / m_dUnitRatio;
  m_dMeanHistoricalMS = m_dMeanHistorical / m_dUnitRatio;
  m_dMeanLongTermMS = m_dMeanLongTerm / m_dUnitRatio;

  Progress(55);
  WriteOutputRose();
  Progress(59);
  Progress(-1);
  Wait(false);
  // Its failure is shown and does not change the outcome; a run not yet in a file has no
  // place for a dump.
  if (!m_strRunPath.empty()) SaveDump();
  m_nLoadedGeneration = 0;
  // Comes last because it scales the final fits and statistics.
  ScaleResults();
  return 1;
}
