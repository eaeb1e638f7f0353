#pragma once
// The wind analysis program's view: the listing of the open run's results (correlation per
// sector, the four means, the output rose's sectors and the veer matrix), printed and
// exported (*.WWX). Run > MCP Analysis runs the analysis through the sheet; a run opened
// with a dump newer than its output rose and its three data files shows that dump's
// results, otherwise the user is told to analyse again.
#include "foundation/ui/listview.h"

#include <cstdint>
#include <string>
#include <vector>

class CQvMastR5Doc;
struct CMcpListingLine;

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

  bool HasResults() const;
  bool IsSiteUnits() const;
  // What the listing shows now (heading then body), as text.
  std::vector<std::string> ListingLines(bool oneVeerBlock) const;

  // 0 nothing, 1 listing, 2 printing, 3 export, 4 graph.
  int32_t m_nDisplayMode = 1;
  bool m_bResults = false;
  bool m_bDisplayed = false;

 private:
  CQvMastR5Doc* Doc() const;
  void RestoreResults();
  std::vector<CMcpListingLine> Body(bool oneVeerBlock) const;
  std::vector<std::string> Heading() const;
};
