#pragma once
// The wind-flow program's view: a printable listing of the open run's results. The
// results and their charts are listed here once the calculation and the analysis give
// them; until then the view is empty. It runs Run > Calculate Wind Flow and its stop.
#include "foundation/ui/listview.h"

#include <cstdint>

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
};
