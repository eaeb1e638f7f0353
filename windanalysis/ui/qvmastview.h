#pragma once
// The wind analysis program's view: the listing of the open run's results (correlation per
// sector, the four means, the output rose's sectors and the veer matrix), printed and
// exported (*.WWX). Run > MCP Analysis runs the analysis through the sheet; a run opened
// with a dump newer than its output rose and its three data files shows that dump's
// results, otherwise the user is told to analyse again.
#include "foundation/ui/listview.h"

#include "datadocs/settings/graphtitles.h"
#include "foundation/ui/menuvcpopup.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CQvMastR5Doc;
struct CMcpListingLine;
struct CMcpTitleValues;
namespace plat {
class ChartWidget;
}

class CQvMastView : public CListView {
 public:
  CQvMastView();
  ~CQvMastView() override;

  void OnInitialUpdate() override;
  void OnUpdate(plat::View* sender, long hint, void* hintObject) override;
  void PrintHeader(plat::DC* dc) override;
  void PrintBody(plat::DC* dc) override;

  void OnRunAnalysis();
  void OnViewListing();
  void OnExportListing();
  // Both unit commands toggle the engine's units setting.
  void OnToggleUnits();
  void SetUpResults();
  // View > Graph...: the graphing options, then the graph chosen.
  void OnViewGraph();
  // The graph's sector, wrapping past either end (types 1 and 3); in the listing PageUp and
  // PageDown scroll.
  void OnNextSector();
  void OnPreviousSector();
  void OnFirstSector();
  void OnLastSector();
  // The last sector of the graph shown: the correlation's or the output rose's.
  int32_t LastSector() const;
  bool IsGraphShown() const { return m_nDisplayMode == 4 && m_pChart != nullptr; }
  plat::ChartWidget* GetChart() const { return m_pChart.get(); }
  // The graph's title for its type and sector, or the user's titles where set.
  std::string MakeGraphTitle() const;
  // Edit > Graph Titles: the user's titles; on OK the run is modified (the run file keeps
  // them) and the graph drawn again.
  void OnEditGraphTitles();
  // What the dialog starts with: no custom text, both sub-titles shown.
  static QVGraphTitles DefaultGraphTitles();
  QVGraphTitles& GetGraphTitles() { return m_graphTitles; }
  // The graph chosen, as the graphing options give it (type 1 to 4).
  void ShowGraph(int32_t type, int32_t sector, float maximum);

  bool HasResults() const;
  bool IsSiteUnits() const;
  // What the listing shows now (heading then body), as text.
  std::vector<std::string> ListingLines(bool oneVeerBlock) const;

  // 0 nothing, 1 listing, 2 printing, 3 export, 4 graph.
  int32_t m_nDisplayMode = 1;
  int32_t m_nGraphType = 1;
  int32_t m_nSector = 1;
  float m_fMaxSpeed = 25.0f;
  bool m_bResults = false;
  bool m_bDisplayed = false;

 private:
  CQvMastR5Doc* Doc() const;
  void RestoreResults();
  std::vector<CMcpListingLine> Body(bool oneVeerBlock) const;
  std::vector<std::string> Heading() const;
  // The values of the title codes for the graph's type and sector.
  CMcpTitleValues TitleValues() const;
  // Six blanks either side of the user's text, its codes replaced.
  std::string CustomTitle(const std::string& text) const;
  // The built-in axis titles unless the user's are set.
  void SetAxisTitles(plat::ChartWidget& chart, const std::string& x, const std::string& y) const;
  void DestroyChart();
  // False (the listing shown again) when a frequency graph has no bins to draw.
  bool FillChart();

  std::unique_ptr<plat::ChartWidget> m_pChart;
  qvdlg::CMenuVCPopup m_chartMenu;
  QVGraphTitles m_graphTitles = DefaultGraphTitles();
};
