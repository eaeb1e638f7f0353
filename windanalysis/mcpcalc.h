#pragma once
// The measure-correlate-predict analysis of a run: reads the site, met and historical data
// through the run's definitions, correlates site with met speeds per sector in the core,
// predicts the long-term hours from the history, moves them by the veer between met and
// site directions, and writes the output rose from the site data with those hours. Its ties
// to windows (progress, wait cursor, the question and dialog of edited fits, the means the
// analysis page shows) are installed functions, so it runs without windows.
#include "datadocs/timeseries/mcptabledata.h"
#include "datadocs/timeseriesdefs/qvmcptsdata.h"
#include "windanalysis/mcpcore.h"
#include "windanalysis/rawwinddata.h"

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

struct CQVMcpSheetData;

// What an analysis leaves and its dump file keeps: the inputs' units, the core with its
// matched data, and the results the view lists and graphs.
struct CMcpResults {
  static constexpr size_t kSectors = CMcpCore::kMaxSectors;
  using SectorValues = std::array<double, kSectors>;

  CMcpCore m_core;

  // Units and presence of the inputs.
  int32_t m_nSiteUnit = 0, m_nSiteHasSpeed = 0, m_nSiteHasDirection = 0;
  int32_t m_nMetUnit = 0, m_nMetHasSpeed = 0, m_nMetHasDirection = 0;
  int32_t m_nHistUnit = 0;
  int32_t m_nHistSectors = 0;
  float m_fHistStart = 0;
  int32_t m_nOutputUnit = 0;
  double m_dUnitRatio = 1;
  int32_t m_nLoadedGeneration = 0;

  // Results.
  CMcpCore::HourTable m_predicted{};
  CMcpCore::DirectionTable m_direction{};
  double m_dMeanSite = 0, m_dMeanMet = 0, m_dMeanHistorical = 0, m_dMeanPredicted = 0,
         m_dMeanLongTerm = 0;
  double m_dMeanSiteMS = 0, m_dMeanMetMS = 0, m_dMeanHistoricalMS = 0, m_dMeanLongTermMS = 0;
  int32_t m_nModified = 0;
  int32_t m_nMatched = 0;
  int32_t m_nSectors = 0;
  std::array<int32_t, kSectors> m_count{};
  SectorValues m_gradient{}, m_intercept{}, m_interceptShown{}, m_calcGradient{},
      m_calcIntercept{}, m_calcInterceptShown{}, m_siteDeviation{}, m_metDeviation{},
      m_coefficient{}, m_standardError{}, m_meanMet{}, m_meanSite{}, m_sxx{}, m_syy{}, m_sxy{};
  SectorValues m_standardErrorShown{}, m_meanMetShown{}, m_meanSiteShown{}, m_sxxShown{},
      m_syyShown{}, m_sxyShown{};

  int32_t m_nUnitsSetting = 1;
  std::string m_strDumpTime;
};

class CQVMcpCalc : public CMcpResults {
 public:
  explicit CQVMcpCalc(CQVMcpSheetData* sheet = nullptr);
  ~CQVMcpCalc();
  void Bind(CQVMcpSheetData* sheet) { m_pSheet = sheet; }

  // 1 when the analysis ran to its end, 0 when a check failed (its message shown).
  int32_t Calculate();
  int32_t CheckInputs();
  int32_t CheckVeerInputs();
  // The frequency-table branch of the prediction. False when the core refuses the table.
  bool PredictFromTable();
  // False when the site data could not be read (its error text shown) or nothing was saved.
  bool WriteOutputRose();
  // The display copies of the intercepts, errors, means and sums: in site units when the
  // units setting is set, else in met units.
  void ScaleResults();

  // Ties to windows. Progress gets 3 to 60, and -1 when the bar is to be cleared.
  std::function<void(int32_t)> m_progress;
  std::function<void(bool)> m_waitCursor;
  // The gradient and intercept dialog, one row per sector: true (values edited) on OK.
  std::function<bool(std::vector<double>& gradients, std::vector<double>& intercepts)> m_editFits;
  // The four means of the analysis page: site, met, historical, long term.
  std::function<void(const std::array<std::string, 4>&)> m_showMeans;

  // The dump beside the run file: its folder's "Dump" folder, the run's name, ".WDU".
  static std::string GetDumpPath(const std::string& runPath);
  // Writes the results of the analysis; 0 (its message shown) when the file cannot be made.
  int32_t SaveDump();
  // Reads a dump of any generation; the results change only when the whole dump and the
  // output rose it names could be read. 0, with its message, otherwise.
  int32_t LoadDump();
  std::string WriteDump();
  // The dump's fields into the results; false for a damaged or foreign dump.
  bool ReadDump(std::istream& in, CMcpResults& into) const;

  std::string m_strProjectId;  // of the run file, for the output rose
  std::string m_strRunPath;    // the run file, for the dump's place
  std::string m_strDumpPath;

  // Readers and the output rose.
  CQVMcpTSData m_site, m_met, m_histSeries;
  CQVMcpTableData m_histTable;
  std::unique_ptr<CRawWindData> m_pRose;

 private:
  bool ReadSeries(CQVMcpTSData& series, const struct CTimeSeriesSheetData& definition,
                  const std::string& name, int32_t useSpeed);
  void Progress(int32_t position) const {
    if (m_progress) m_progress(position);
  }
  void Wait(bool on) const {
    if (m_waitCursor) m_waitCursor(on);
  }
  std::string FullPath(const std::string& name) const;
  void FetchResults();
  // The samples of a series read for the analysis: keys, and the values of a slot (empty
  // for slot 0).
  static std::vector<float> Slot(const CQVMcpTSData& series, int32_t slot);

  CQVMcpSheetData* m_pSheet = nullptr;
};
