#pragma once
// The optimisation program's one view: the printable results listing of the last run (the
// calculation summary) or the run's progress graph, and the Run commands. It holds the one
// calculation, gives it the inputs the document read, runs it on the user-interface thread
// (serving the window between evaluations, so that Stop and the designer's calls come
// through) and afterwards asks how to keep the optimised layout.
#include "foundation/ui/listview.h"
#include "foundation/ui/menuvcpopup.h"
#include "optimisation/qvplacecalc.h"
#include "optimisation/qvplacehouse.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CQvPlaceR5Doc;
namespace plat {
class AtomicWriter;
class ChartWidget;
}

class CQvPlaceView : public CListView {
 public:
  static constexpr int32_t kGraphMode = 4;

  CQvPlaceView();
  ~CQvPlaceView() override;

  CQvPlaceR5Doc& GetDocument() const;
  CQvPlaceCalc& GetCalc() { return m_calc; }
  CQvPlaceHouse& GetHouses() { return m_houses; }

  // The status bar's progress control: start (range, text), position, end.
  struct Progress {
    std::function<void(int32_t, const std::string&)> start;
    std::function<void(int32_t)> set;
    std::function<void()> end;
  };
  void SetProgress(Progress progress) { m_progress = std::move(progress); }
  // The new layout to keep the optimised layout in (its path and title), named through the
  // designer's new-layout dialog in save-as mode; nothing when cancelled.
  std::function<std::optional<std::pair<std::string, std::string>>(const std::string& projectFolder)>
      m_NewLayoutName;
  // Shows the house noise levels of the calculation just set up.
  std::function<void(CQvPlaceView&)> m_ShowNoiseLevels;
  // The constraint-satisfaction choice (1 to 3), installed with the run-data sheet; none:
  // the command is disabled.
  std::function<std::optional<int32_t>(int32_t optType)> m_ChooseOptType;

  void OnInitialUpdate() override;
  void OnUpdate(plat::View* sender, long hint, void* hintObject) override;
  void OnDraw(plat::DC* dc) override;
  void PrintHeader(plat::DC* dc) override;
  void PrintBody(plat::DC* dc) override;

  // Commands.
  void OnOptimise();
  void OnConstraintSatisfaction();
  void OnStop();
  void OnTestConstraints();
  void OnNoiseLevels();
  void OnCalculationSummary();
  void OnProgressGraph();
  // File > Print... or, with preview, File > Print Preview of the results listing.
  void OnPrint(bool preview = false);
  void OnToggleDebug();
  void OnToggleStrictBoundaries();

  // The results listing of the open run: Module\Results\<run name>.WOX.
  std::string ResultsPath() const;
  // The listing's lines; 0 after the message when it cannot be read.
  int32_t LoadResultsListing();
  const std::vector<std::string>& GetLines() const { return m_lines; }
  int32_t GetHeaderLines() const { return m_nHeaderLines; }
  bool IsRunning() const { return m_bRunning; }
  bool IsStopped() const { return m_bStopped; }
  plat::ChartWidget* GetChart() const { return m_pChart.get(); }
  void SetUpGraphProgress();
  void FillProgressGraph(int32_t count, const float* progress, const float* values);
  bool RunForWindRoses();
  bool SaveOptimisedLayout();
  // The display back to nothing shown (the run closed or its data edited).
  void ResetDisplay();

 private:
  bool Prepare();
  bool GiveInputs();
  bool OpenResultsListing();
  void CloseResultsListing();
  void RunCalculation();
  void DestroyChart();
  bool Ask(const std::string& text, bool cancel, int* answer = nullptr) const;

  CQvPlaceCalc m_calc;
  CQvPlaceHouse m_houses;
  std::unique_ptr<plat::ChartWidget> m_pChart;
  qvdlg::CMenuVCPopup m_chartMenu;
  std::vector<std::string> m_lines;
  int32_t m_nHeaderLines = 4;
  bool m_bRunning = false;
  bool m_bStopped = false;
  Progress m_progress;
  // The listing of the run being made; it replaces the last run's once closed.
  std::unique_ptr<plat::AtomicWriter> m_pResultsWriter;
  FILE* m_pResults = nullptr;
};
