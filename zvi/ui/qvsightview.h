#pragma once
// The ZVI program's view, for now its run half: the calculation object and the run
// control behind Run > Calculate ZVI and Run > Stop Calculation, the progress, pump and
// coverage hooks of the sweep, and the visibility counts after each result. It draws
// the empty map; the map, the result image, the markers, circles and the legend come
// with the map view.
#include "zvi/qvsightcalc.h"
#include "zvi/ui/qvsightseams.h"
#include "zvi/zvireport.h"
#include "zvi/zviruncontrol.h"

#include "foundation/dibworld.h"
#include "platform/ui/docview.h"

#include <functional>
#include <memory>
#include <string>

class CQVProject;
class CQvSightR5Doc;
namespace plat {
class WaitCursor;
}

class CQvSightView : public plat::View,
                     public IQvSightViewCalls,
                     private CZVIRunHost,
                     private CSightCalcUI {
 public:
  explicit CQvSightView(CQVProject& project);
  ~CQvSightView() override;

  // While a run is in progress the view keeps its last picture.
  void OnDraw(plat::DC* dc) override;

  void SetRunData(CZVIData* run) override;
  void ClearResults() override;
  bool ShowPreviousResults() override;
  bool IsCalculating() const override;

  // Run > Calculate ZVI for the document's run; refused while a run is in progress.
  void OnCalculateZVI();
  // Run > Stop Calculation.
  void OnStopCalculation();
  // Run > Test colours: the colour test as the display image.
  void OnTestColours();
  const CDIBWorld& GetDisplayImage() const { return m_DisplayImage; }

  CQvSightCalc& GetCalc() { return m_calc; }
  CZVIRunControl* GetRunControl() { return m_pControl.get(); }
  const CZVIVisibility& GetVisibility() const { return m_visibility; }

  // Set by the frame: the designer's save and the project's re-reading before a run,
  // the progress bar and the pump of the sweep (the platform's by default).
  std::function<void()> m_SaveDesignerDocuments;
  std::function<void(const std::string&, int64_t)> m_StartProgress;
  std::function<void(int64_t)> m_MoveProgress;
  std::function<void()> m_EndProgress;
  std::function<void()> m_Pump;

 private:
  CQvSightR5Doc* Doc() const;
  // CZVIRunHost
  bool CheckFarmLayout(int32_t farm) override;
  CQVLayout* GetLayout() override;
  void SaveDesignerDocuments() override;
  void SetDocumentSaved() override;
  void WaitCursor(bool on) override;
  void RefreshDisplay() override;
  void Redraw() override { Invalidate(); }
  // CSightCalcUI
  void StartProgress(const std::string& caption, int64_t range) override;
  void MoveProgress(int64_t position, const std::string& text) override;
  void EndProgress() override;
  void Pump() override;

  CQvSightCalc m_calc;
  CZVIData* m_pRunData = nullptr;
  std::unique_ptr<CZVIRunControl> m_pControl;
  std::unique_ptr<plat::WaitCursor> m_pWait;
  CZVIVisibility m_visibility;
  CDIBWorld m_DisplayImage;
};
