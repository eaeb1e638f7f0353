#pragma once
// "Wind Frequency Distribution": hours against wind speed for one sector (mode 1, with
// navigation through the sectors) or all sectors (mode 2), as a histogram with its
// Rayleigh or Weibull curve, either or both as the display choice says. A right button
// release opens the chart's context menu.
#include "designer/rosegraph.h"
#include "foundation/ui/menuvcpopup.h"
#include "platform/ui/drawing/chartwidget.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class CQVRoseData;

class CQVRoseFreqGraph : public plat::Dialog {
 public:
  enum : int {
    idChart = 4860,
    idDisplay = 4861,
    idPrevious = 4862,
    idNext = 4863,
    idLast = 4864,
    idFirst = 4865,
  };

  // The rose is not owned; mode 1 one sector, 2 all sectors.
  CQVRoseFreqGraph(CQVRoseData* rose, int32_t mode, QWidget* parent = nullptr);
  ~CQVRoseFreqGraph() override;

  // A table of fewer than 2 speeds: "There must be at least 2 wind speeds in the table"
  // and no graph.
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void EnableNavigation();
  void ComputeDistribution();
  void DrawChart();
  void ShowSeries();
  void OnFirst();
  void OnPrevious();
  void OnNext();
  void OnLast();
  void OnDisplayChoice();
  plat::ChartWidget& Chart() { return m_chart; }
  qvdlg::CMenuVCPopup& Popup() { return m_popup; }
  const CRoseFrequency& Distribution() const { return m_dist; }
  virtual void OnChartRightRelease(int x, int y);

  int32_t m_nMode;
  int32_t m_nSector = 1;
  int32_t m_nDisplay = 0;  // 0 histogram and curve, 1 curve only, 2 histogram only
  float m_fMaxSpeed = 25.0f;

 private:
  void Step();

  CQVRoseData* m_pRose;
  CRoseFrequency m_dist;
  bool m_bGraph = false;
  plat::ChartWidget m_chart;
  qvdlg::CMenuVCPopup m_popup;
};
