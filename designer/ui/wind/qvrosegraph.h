#pragma once
// "Wind Rose": the open rose as a polar chart of five closed lines, the hours up to 5, 10,
// 15, 20 and 60 m/s by direction as fractions of the year, the outermost first. A right
// button release opens the chart's context menu.
#include "foundation/ui/menuvcpopup.h"
#include "platform/ui/drawing/chartwidget.h"
#include "platform/ui/dialogs/dialog.h"

#include <string>

struct CRoseGraphSeries;

class CQVRoseGraph : public plat::Dialog {
 public:
  enum : int { idChart = 3281 };

  // The series are not owned and must outlive the dialog.
  CQVRoseGraph(const std::string& title, const CRoseGraphSeries* series, QWidget* parent = nullptr);
  ~CQVRoseGraph() override;

  bool OnInitDialog() override;
  plat::ChartWidget& Chart() { return m_chart; }
  qvdlg::CMenuVCPopup& Popup() { return m_popup; }
  // Opens the chart's context menu at the point (chart coordinates).
  virtual void OnChartRightRelease(int x, int y);

 private:
  std::string m_strTitle;
  const CRoseGraphSeries* m_pSeries;
  plat::ChartWidget m_chart;
  qvdlg::CMenuVCPopup m_popup;
};
