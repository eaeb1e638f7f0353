/*
 * Builds the options dialog for the power and energy listing, for the whole wind farm, for the
 * turbines together or for one turbine chosen by number. DoDataExchange moves the choices to and
 * from m_options and checks the turbine number, Enable greys out controls that the present choice
 * makes meaningless, and ShowIdent shows the ident of the number typed.
 */
#include "yield/ui/qvpowerlistdlg.h"

#include "datadocs/layout/layout.h"
#include "platform/messagebox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CQVPowerListDlg::CQVPowerListDlg(int32_t turbines, const CLayout* group, QWidget* parent)
    : plat::Dialog(parent, "Power and Energy Listing"), m_nTurbines(turbines), m_pGroup(group) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  // The buttons are created but not placed, because the one-turbine button shares its row with the
  // number and ident fields.
  auto radios = [&](QAbstractButton** out, int id0, int id1, const char* a, const char* b) {
    auto* g = new QButtonGroup(GetWindow());
    out[0] = new QRadioButton(a);
    out[1] = new QRadioButton(b);
    AddControl(id0, out[0]);
    AddControl(id1, out[1]);
    g->addButton(out[0]);
    g->addButton(out[1]);
  };
  radios(m_pQuantity, idPower, idEnergy, "Power (kW for turbines)", "Energy (MWh for turbines)");
  layout->addWidget(m_pQuantity[0]);
  layout->addWidget(m_pQuantity[1]);
  m_pTotal = new QCheckBox("Total power (MW) or energy (GWh) for whole wind farm");
  AddControl(idTotal, m_pTotal);
  layout->addWidget(m_pTotal);
  radios(m_pWhich, idAll, idOne, "All turbines", "One turbine;    number : ");
  layout->addWidget(m_pWhich[0]);
  auto* row = new QHBoxLayout;
  row->addWidget(m_pWhich[1]);
  m_pNumber = new QLineEdit;
  AddControl(idNumber, m_pNumber);
  row->addWidget(m_pNumber);
  m_pIdent = new QLineEdit;
  m_pIdent->setReadOnly(true);
  AddControl(idIdent, m_pIdent);
  row->addWidget(m_pIdent);
  layout->addLayout(row);
  m_pRunData = new QCheckBox("Include run data");
  AddControl(idRunData, m_pRunData);
  layout->addWidget(m_pRunData);
  m_pExport = new QCheckBox("Export to file");
  AddControl(idExport, m_pExport);
  layout->addWidget(m_pExport);
  radios(m_pFormat, idText, idTabs, "Text file", "Tab delimited");
  layout->addWidget(m_pFormat[0]);
  layout->addWidget(m_pFormat[1]);
  // The clicked signal comes from the user and not from values set by the program, so OnInitDialog
  // calls Enable for the opening state. The same holds for textEdited and ShowIdent.
  for (QAbstractButton* b : {m_pTotal, m_pWhich[0], m_pWhich[1], m_pExport})
    QObject::connect(b, &QAbstractButton::clicked, [this] { Enable(); });
  QObject::connect(m_pNumber, &QLineEdit::textEdited, [this] { ShowIdent(); });
  AddOkCancel();
}

CQVPowerListDlg::~CQVPowerListDlg() = default;

bool CQVPowerListDlg::OnInitDialog() {
  const bool ok = plat::Dialog::OnInitDialog();
  if (!m_pGroup) {
    plat::MessageBox("Could not locate TURBINES in the layout file");
    return ok;
  }
  ShowIdent();
  Enable();
  return ok;
}

void CQVPowerListDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {m_pQuantity[0], m_pQuantity[1]}, m_options.quantity);
  plat::DDX_Check(dx, m_pTotal, m_options.total);
  plat::DDX_Radio(dx, {m_pWhich[0], m_pWhich[1]}, m_options.oneTurbine);
  plat::DDX_Text(dx, m_pNumber, m_options.turbineNumber);
  // The number is checked only when it will be used, so a leftover 12 with 10 turbines does not
  // block a listing of all turbines or of the total.
  if (m_options.oneTurbine && !m_options.total) plat::DDV_MinMaxInt(dx, m_options.turbineNumber, 1, m_nTurbines);
  // After a refused number the options below keep their earlier values.
  if (dx->Failed()) return;
  plat::DDX_Check(dx, m_pRunData, m_options.includeRunData);
  plat::DDX_Check(dx, m_pExport, m_options.exportToFile);
  plat::DDX_Radio(dx, {m_pFormat[0], m_pFormat[1]}, m_options.tabDelimited);
  // The total covers the whole farm, so a one-turbine choice left in the greyed buttons is cleared
  // on saving.
  if (dx->m_bSaveAndValidate && m_options.total) m_options.oneTurbine = 0;
}

void CQVPowerListDlg::Enable() {
  const bool total = m_pTotal->isChecked();
  m_pWhich[0]->setEnabled(!total);
  m_pWhich[1]->setEnabled(!total);
  m_pNumber->setEnabled(!total && m_pWhich[1]->isChecked());
  const bool exporting = m_pExport->isChecked();
  m_pFormat[0]->setEnabled(exporting);
  m_pFormat[1]->setEnabled(exporting);
}

void CQVPowerListDlg::ShowIdent() {
  bool ok = false;
  const int n = m_pNumber->text().toInt(&ok);
  // The layout group may be null here, so it is tested before the lookup.
  if (ok && n >= 1 && n <= m_nTurbines && m_pGroup)
    m_pIdent->setText(QString::number(m_pGroup->GetLocationIdent(n)));
}
