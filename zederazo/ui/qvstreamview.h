#pragma once
// The wind-flow program's view: a printable listing of the open run's results. The
// results and their charts are listed here once the calculation and the analysis give
// them; until then the view is empty. It runs Run > Calculate Wind Flow and its stop.
#include "foundation/ui/listview.h"
#include "zederazo/model/qvstreamanal.h"

#include <cstdint>
#include <string>

class CQVFlowData;
class CQvStreamCalc;
class CQvStreamR5Doc;
namespace plat {
class FrameWindow;
}

class CQvStreamView : public CListView {
 public:
  CQvStreamView();
  ~CQvStreamView() override;

  // Run > Calculate Wind Flow on the document's run, the progress in the frame's status
  // bar. The project is read again by the caller first.
  void OnCalculate(CQvStreamR5Doc& doc, plat::FrameWindow& frame);
  // Run > Stop Calculation: asks, and sets or clears the running calculation's stop flag.
  void OnStopCalculation();
  bool IsCalculating() const { return m_pCalc != nullptr; }
  // The analysis of the run's results (Init and the profile); false falls back to the
  // listing.
  bool AnalyseResults(CQvStreamR5Doc& doc);
  // Results of the open run found in the results folder, with the run unchanged since,
  // are analysed and listed.
  void LoadExistingResults(CQvStreamR5Doc& doc);
  void OnInitialUpdate() override;
  void OnUpdate(plat::View* sender, long hint, void* hintObject) override;
  // Lays the listing out again for the mode and repaints.
  void ShowResults();
  // View > Listing and View > Export...: the listing, or the listing written to a ".QVX"
  // file (space- or tab-delimited) in the results folder.
  void OnListing();
  // The listing on (or back) by the height of the view.
  void ScrollPage(bool down);
  void OnExport();
  // A run is open with an analysed profile.
  bool CanList(CQvStreamR5Doc& doc) const;
  void PrintHeader(plat::DC* dc) override;
  void PrintBody(plat::DC* dc) override;
  CQvStreamAnal& Analysis() { return m_anal; }
  // A run is open and made by the built-in model (not imported).
  static bool CanCalculate(CQvStreamR5Doc& doc);

  // What the view lists: 0 nothing yet, 1 the results listing.
  int32_t m_nMode = 0;
  // The run's site velocity grid and normalisation listing are there and current.
  bool m_bResults = false;
  bool m_bListingReady = false;
  bool m_bShowProgress = true;

 private:
  CQvStreamCalc* m_pCalc = nullptr;
  CQvStreamAnal m_anal;
  CQVFlowData* m_pFlowData = nullptr;
  std::string m_strRunFile;
};
