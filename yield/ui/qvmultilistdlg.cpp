/*
 * Builds the options dialog for the multi-anemometer listing and moves its choices to and from
 * m_options. The constructor creates the controls, DoDataExchange ties them to the options, and
 * Enable makes the file format selectable while export is ticked.
 */
#include "yield/ui/qvmultilistdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

CQVMultiListDlg::CQVMultiListDlg(QWidget* parent) : plat::Dialog(parent, "Multi-Anemometer Output") {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  // Each call makes its own button group, so choosing a format does not clear the kind of data.
  // The array behind out needs a place for each item, and the order of the items is the order used
  // in the data exchange.
  auto radios = [&](QAbstractButton** out, std::initializer_list<std::pair<int, const char*>> items, QLayout* to) {
    auto* g = new QButtonGroup(GetWindow());
    int k = 0;
    for (const auto& [id, text] : items) {
      out[k] = new QRadioButton(text);
      AddControl(id, out[k]);
      g->addButton(out[k]);
      to->addWidget(out[k]);
      ++k;
    }
  };
  auto* box = new QGroupBox("Turbine Data");
  auto* boxLayout = new QVBoxLayout(box);
  radios(m_pKind,
         {{idWeights, "Weightings used to obtain averages"},
          {idYields, "Total turbine energy yields and average"},
          {idWeighted, "Weighted turbine energy yields and total"}},
         boxLayout);
  layout->addWidget(box);
  m_pRunData = new QCheckBox("Include run data");
  AddControl(idRunData, m_pRunData);
  layout->addWidget(m_pRunData);
  m_pExport = new QCheckBox("Export to file");
  AddControl(idExport, m_pExport);
  layout->addWidget(m_pExport);
  QObject::connect(m_pExport, &QAbstractButton::toggled, [this] { Enable(); });
  auto* formats = new QHBoxLayout;
  radios(m_pFormat, {{idText, "Text file"}, {idTabs, "Tab delimited"}}, formats);
  layout->addLayout(formats);
  AddOkCancel();
}

CQVMultiListDlg::~CQVMultiListDlg() = default;

bool CQVMultiListDlg::OnInitDialog() {
  const bool ok = plat::Dialog::OnInitDialog();
  // The toggled signal comes when the tick changes, so a box that starts unticked needs this call
  // to grey out the formats.
  Enable();
  return ok;
}

void CQVMultiListDlg::Enable() {
  for (QAbstractButton* b : m_pFormat) b->setEnabled(m_pExport->isChecked());
}

void CQVMultiListDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {m_pKind[0], m_pKind[1], m_pKind[2]}, m_options.kind);
  plat::DDX_Check(dx, m_pRunData, m_options.includeRunData);
  plat::DDX_Check(dx, m_pExport, m_options.exportToFile);
  plat::DDX_Radio(dx, {m_pFormat[0], m_pFormat[1]}, m_options.tabDelimited);
}
