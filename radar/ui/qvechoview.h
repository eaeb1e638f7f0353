#pragma once
// The radar program's view: for now the run it is given and whether results are shown,
// drawn as the empty map; the map, the ceilings and the overlays come with the radar
// window.
#include "platform/ui/docview.h"
#include "radar/ui/qvechoseams.h"

class CQvEchoView : public plat::View, public IQvEchoViewCalls {
 public:
  CQvEchoView();
  ~CQvEchoView() override;

  void OnDraw(plat::DC* dc) override;

  void SetRunData(CRadarData* run) override { m_pRunData = run; }
  void ResetCalculation() override {}
  void ResetMapControl() override {}
  void ClearGrid() override {}
  void InitialUpdate() override { OnInitialUpdate(); }
  void ResetCeilingDisplay() override {}
  void SetResultsShown(bool shown) override { m_bResultsShown = shown; }
  void Repaint() override { Invalidate(); }
  void ReloadResults() override;

  CRadarData* GetRunData() const { return m_pRunData; }
  bool AreResultsShown() const { return m_bResultsShown; }

 private:
  CRadarData* m_pRunData = nullptr;
  bool m_bResultsShown = false;
};
