/*
 * Shows the frequency distribution of a wind rose as a bar and line chart and lets the user move
 * through its sectors. The caller sets the sector, display choice and top speed before DoModal and
 * can read the first two back afterwards. The navigation buttons change m_nSector and go through
 * Step, which updates the buttons, recomputes m_dist and redraws. A new display choice redraws
 * from the m_dist already held. Nothing is drawn until OnInitDialog has set m_bGraph.
 */
#include "designer/ui/wind/qvrosefreqgraph.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/qvrosedata.h"
#include "platform/messagebox.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

CQVRoseFreqGraph::CQVRoseFreqGraph(CQVRoseData* rose, int32_t mode, QWidget* parent)
    : plat::Dialog(parent, "Wind Frequency Distribution"),
      m_nMode(mode),
      m_pRose(rose),
      m_chart(nullptr) {
  SetHelpId(486);
  auto* top = static_cast<QVBoxLayout*>(GetWindow()->layout());
  top->addWidget(m_chart.GetWidget(), 1);
  AddControl(idChart, m_chart.GetWidget());
  auto* row = new QHBoxLayout;
  row->addWidget(AddCommandButton(idFirst, "<<  First", [this] { OnFirst(); }));
  row->addWidget(AddCommandButton(idPrevious, "<  Previous", [this] { OnPrevious(); }));
  row->addWidget(AddCommandButton(idNext, "Next  >", [this] { OnNext(); }));
  row->addWidget(AddCommandButton(idLast, "Last  >>", [this] { OnLast(); }));
  auto* display = new QComboBox;
  display->addItems({"Histogram and Weibull curve", "Weibull curve only", "Histogram only"});
  AddControl(idDisplay, display);
  // The activated signal comes from a user's choice and not from setting the index in code, so
  // loading the dialog's values does not cause a redraw.
  QObject::connect(display, QOverload<int>::of(&QComboBox::activated), GetWindow(),
                   [this](int) { OnDisplayChoice(); });
  row->addWidget(display);
  row->addStretch(1);
  row->addWidget(AddCommandButton(1, "Exit", [this] { OnOK(); }));
  top->addLayout(row);
  GetWindow()->resize(700, 500);
  m_chart.SetRightReleaseHandler([this](int x, int y) { OnChartRightRelease(x, y); });
}

CQVRoseFreqGraph::~CQVRoseFreqGraph() {
  // Adding the chart to the layout made its widget a child of the dialog window, and Qt deletes
  // children with their parent. Detaching it leaves the deletion to m_chart.
  if (QWidget* w = m_chart.GetWidget()) w->setParent(nullptr);
}

void CQVRoseFreqGraph::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_CBIndex(dx, static_cast<QComboBox*>(GetDlgItem(idDisplay)), m_nDisplay);
}

bool CQVRoseFreqGraph::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  m_chart.SetKind(plat::ChartWidget::Kind::Bar);
  m_chart.SetAxisTitles("Wind speed (m/s)", "Hours");
  // Type 3 is a table with its own number of speeds; other types count as 50. A missing rose or a
  // table of one speed therefore ends in the message, and the dialog stays open with m_bGraph
  // false.
  const int32_t bins = !m_pRose ? 0 : m_pRose->DistributionType == 3 ? m_pRose->NoOfWindSpeeds : 50;
  if (bins < 2) {
    plat::MessageBox("There must be at least 2 wind speeds in the table", {}, plat::Buttons::Ok);
    return true;
  }
  m_bGraph = true;
  EnableNavigation();
  ComputeDistribution();
  DrawChart();
  return true;
}

void CQVRoseFreqGraph::EnableNavigation() {
  const int32_t sectors = m_pRose ? m_pRose->NoOfSectors : 0;
  // Navigation applies to the single-sector mode. With 12 sectors, First and Previous are off at
  // sector 1, Next and Last at sector 12.
  const bool one = m_nMode == 1;
  GetDlgItem(idFirst)->setEnabled(one && m_nSector > 1);
  GetDlgItem(idPrevious)->setEnabled(one && m_nSector > 1);
  GetDlgItem(idNext)->setEnabled(one && m_nSector < sectors);
  GetDlgItem(idLast)->setEnabled(one && m_nSector < sectors);
}

void CQVRoseFreqGraph::ComputeDistribution() {
  if (m_pRose) m_dist = ComputeRoseFrequency(*m_pRose, m_nMode, m_nSector, m_fMaxSpeed);
}

void CQVRoseFreqGraph::DrawChart() {
  if (!m_bGraph) return;
  m_chart.SetTitle(m_nDisplay == 2 ? m_dist.title1 : m_dist.title1 + m_dist.title2);
  // The count is held between 0 and the number of bin centres, and it cuts labels, curve and
  // histogram alike so that they stay aligned.
  const size_t shown = size_t(std::clamp(m_dist.shown, 0, int32_t(m_dist.centre.size())));
  std::vector<std::string> labels;
  for (size_t i = 0; i < shown; ++i) labels.push_back(qvdd::Fmt("%.2f", m_dist.centre[i]));
  m_chart.SetCategories(labels);
  const char* curve = m_pRose && m_pRose->DistributionType == 1 ? "Rayleigh" : "Weibull";
  m_chart.SetSeries(
      {curve, "Hours"},
      {std::vector<double>(m_dist.curve.begin(), m_dist.curve.begin() + long(shown)),
       std::vector<double>(m_dist.histogram.begin(), m_dist.histogram.begin() + long(shown))});
  m_chart.SetSeriesAsLine(0, true);
  ShowSeries();
}

void CQVRoseFreqGraph::ShowSeries() {
  // The indexes follow the order given to SetSeries in DrawChart: 0 is the curve, 1 the histogram.
  m_chart.SetSeriesVisible(0, m_nDisplay == 0 || m_nDisplay == 1);
  m_chart.SetSeriesVisible(1, m_nDisplay == 0 || m_nDisplay == 2);
}

void CQVRoseFreqGraph::Step() {
  if (!m_bGraph) return;
  EnableNavigation();
  ComputeDistribution();
  DrawChart();
}

void CQVRoseFreqGraph::OnFirst() {
  m_nSector = 1;
  Step();
}

void CQVRoseFreqGraph::OnPrevious() {
  if (m_nSector > 1) --m_nSector;
  Step();
}

void CQVRoseFreqGraph::OnNext() {
  if (m_pRose && m_nSector < m_pRose->NoOfSectors) ++m_nSector;
  Step();
}

void CQVRoseFreqGraph::OnLast() {
  // A rose with no sectors still gives sector 1, keeping the number at 1 or above.
  if (m_pRose) m_nSector = std::max(m_pRose->NoOfSectors, 1);
  Step();
}

void CQVRoseFreqGraph::OnDisplayChoice() {
  // Brings the combo box's index into m_nDisplay before drawing. The distribution does not depend
  // on it, so it is not recomputed.
  UpdateData(true);
  DrawChart();
}

void CQVRoseFreqGraph::OnChartRightRelease(int x, int y) {
  m_popup.TrackPopup(m_chart.GetWidget(), x, y, &m_chart);
}
