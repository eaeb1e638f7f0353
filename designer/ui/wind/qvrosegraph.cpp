/*
 * Shows a wind rose as a polar chart in a modal dialog. The constructor places the chart in the
 * window, and OnInitDialog fills it once from the caller's series, which is read through a pointer
 * and not copied by the dialog. The levels are passed in reverse, widest speed range first.
 */
#include "designer/ui/wind/qvrosegraph.h"

#include "designer/rosegraph.h"

#include <QDialog>
#include <QVBoxLayout>

CQVRoseGraph::CQVRoseGraph(const std::string& title, const CRoseGraphSeries* series,
                           QWidget* parent)
    : plat::Dialog(parent, "Wind Rose"), m_strTitle(title), m_pSeries(series), m_chart(nullptr) {
  SetHelpId(328);
  auto* top = static_cast<QVBoxLayout*>(GetWindow()->layout());
  top->addWidget(m_chart.GetWidget(), 1);
  AddControl(idChart, m_chart.GetWidget());
  GetWindow()->resize(600, 600);
  m_chart.SetRightReleaseHandler([this](int x, int y) { OnChartRightRelease(x, y); });
}

CQVRoseGraph::~CQVRoseGraph() {
  // The layout gave the chart's window to the dialog: take it back for the chart to free.
  if (QWidget* w = m_chart.GetWidget()) w->setParent(nullptr);
}

bool CQVRoseGraph::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  m_chart.SetKind(plat::ChartWidget::Kind::Polar);
  m_chart.SetTitle(m_strTitle);
  // Without a series the dialog still opens, showing the title and no lines.
  if (!m_pSeries) return true;
  m_chart.SetXValues(m_pSeries->angle);
  // Series 1 the outermost level, series 5 the 0 to 5 m/s band.
  m_chart.SetSeries({"0 - 60 m/s", "0 - 20 m/s", "0 - 15 m/s", "0 - 10 m/s", "0 - 5 m/s"},
                    {m_pSeries->level[4], m_pSeries->level[3], m_pSeries->level[2],
                     m_pSeries->level[1], m_pSeries->level[0]});
  return true;
}

void CQVRoseGraph::OnChartRightRelease(int x, int y) {
  m_popup.TrackPopup(m_chart.GetWidget(), x, y, &m_chart);
}
