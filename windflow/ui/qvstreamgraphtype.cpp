/*
 * Builds the graph choice dialog and moves the choice between m_choice and the controls. The
 * caller fills the height and direction vectors and the two file flags before the dialog runs;
 * OnInitDialog passes m_choice through OpenGraphTypeChoice with their sizes, fills the lists and
 * enables what applies. A click on a quantity writes m_choice.quantity at once, and UpdateLists
 * switches the three lists to suit. DoDataExchange ties the same fields to the controls by
 * zero-based index.
 */
#include "windflow/ui/qvstreamgraphtype.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The row number is the quantity's number in m_choice.quantity, so the order is fixed: rows 5 and
// 6 are the turbine quantities that OnInitDialog enables by number.
const char* const kQuantities[7][2] = {
    {"Normalised wind speed", "None"},
    {"Wind speed", "Wind speed or rose"},
    {"Mean wind speed", "Wind speed or rose"},
    {"Energy density (Watts/m2)", "Wind speed or rose"},
    {"Mean energy density (Watts/m2)", "Wind speed or rose"},
    {"Turbine energy yield (GWh)", "Wind speed or rose and turbine"},
    {"Mean turbine energy yield (GWh)", "Wind speed or rose and turbine"},
};

}  // namespace

CQvStreamGraphType::CQvStreamGraphType(QWidget* parent) : plat::Dialog(parent, "Graph Type") {
  QDialog* w = GetWindow();
  // The cast is unchecked: the base dialog has to give its window a QVBoxLayout.
  auto* layout = static_cast<QVBoxLayout*>(w->layout());
  auto* data = new QGroupBox("Data to be plotted");
  auto* grid = new QGridLayout(data);
  grid->addWidget(new QLabel("Additional Data Required"), 0, 1);
  for (int k = 0; k < 7; ++k) {
    m_pQuantity[k] = new QRadioButton(kQuantities[k][0]);
    grid->addWidget(m_pQuantity[k], k + 1, 0);
    grid->addWidget(new QLabel(kQuantities[k][1]), k + 1, 1);
    // Identifiers are counted up from the first, so k = 6 gives 3737; the enum's numbers have to
    // stay consecutive.
    AddControl(idcQuantity + k, m_pQuantity[k]);
    QObject::connect(m_pQuantity[k], &QRadioButton::clicked, w, [this, k] {
      m_choice.quantity = k;
      UpdateLists();
    });
  }
  layout->addWidget(data);
  auto* plot = new QGroupBox("Type of plot");
  // Radio buttons exclude each other within one parent, so the plot buttons need their own group
  // box; otherwise picking one would clear the quantity.
  auto* row = new QHBoxLayout(plot);
  m_pPlot[0] = new QRadioButton("3-D surface");
  m_pPlot[1] = new QRadioButton("2-D contours");
  for (int k = 0; k < 2; ++k) {
    row->addWidget(m_pPlot[k]);
    AddControl(idcSurface + k, m_pPlot[k]);
  }
  layout->addWidget(plot);
  auto* lists = new QGridLayout;
  const char* const labels[3] = {"Calculation height :", "Calculation wind direction :", "Wind rose direction :"};
  for (int k = 0; k < 3; ++k) {
    m_pList[k] = new QComboBox;
    lists->addWidget(new QLabel(labels[k]), k, 0);
    lists->addWidget(m_pList[k], k, 1);
    AddControl(idcHeightList + k, m_pList[k]);
  }
  layout->addLayout(lists);
  layout->addWidget(new QLabel(
      "For wind speed graphs only the calculation direction can be used.\n"
      "For Watts and energy graphs if a wind rose file has been specified for the analysis then "
      "only wind rose directions can be used."));
  AddOkCancel();
}

CQvStreamGraphType::~CQvStreamGraphType() = default;

bool CQvStreamGraphType::OnInitDialog() {
  OpenGraphTypeChoice(m_choice, m_heights.size(), m_calcDirections.size(), m_roseDirections.size(),
                      m_bTurbineFile);
  const std::vector<float>* values[3] = {&m_heights, &m_calcDirections, &m_roseDirections};
  // Filled before the base call, since an index can select only an item that is already in its
  // list.
  for (int k = 0; k < 3; ++k) {
    m_pList[k]->clear();
    for (const std::string& t : GraphTypeListTexts(*values[k])) m_pList[k]->addItem(QString::fromStdString(t));
  }
  m_pQuantity[5]->setEnabled(m_bTurbineFile);
  m_pQuantity[6]->setEnabled(m_bTurbineFile);
  plat::Dialog::OnInitDialog();
  // Qt sends clicked for the user's clicks and not for a button checked by code, so the lists are
  // set once here for the opening quantity.
  UpdateLists();
  return true;
}

void CQvStreamGraphType::UpdateLists() {
  const CQvGraphTypeLists on = GraphTypeLists(m_choice.quantity, m_bRoseFile);
  m_pList[0]->setEnabled(on.height);
  m_pList[1]->setEnabled(on.calcDirection);
  m_pList[2]->setEnabled(on.roseDirection);
}

void CQvStreamGraphType::DoDataExchange(plat::DataExchange* dx) {
  std::vector<QAbstractButton*> quantities(m_pQuantity, m_pQuantity + 7);
  plat::DDX_Radio(dx, quantities, m_choice.quantity);
  plat::DDX_Radio(dx, {m_pPlot[0], m_pPlot[1]}, m_choice.plotType);
  plat::DDX_CBIndex(dx, m_pList[0], m_choice.height);
  plat::DDX_CBIndex(dx, m_pList[1], m_choice.calcDirection);
  plat::DDX_CBIndex(dx, m_pList[2], m_choice.roseDirection);
}
