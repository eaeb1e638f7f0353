/*
 * Asks which graph to draw, for which sector and up to which speed, and closes with OK only when
 * the entries fit the chosen graph. The caller sets the public members before DoModal and reads
 * them afterwards, while DoDataExchange moves them to and from the controls. Limits are checked in
 * two steps: fixed ranges in the exchange, then the chosen graph's own number of sectors in OnOK.
 */
#include "windanalysis/ui/wwgraphdialog.h"

#include "datadocs/keyio.h"
#include "platform/messagebox.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CWWGraphDialog::CWWGraphDialog(QWidget* parent) : plat::Dialog(parent, "Graphing Options") {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  // In the group's order: values 0 to 3.
  const struct {
    int id;
    const char* text;
  } types[] = {{idSpeed, "Wind speed correlation for one sector"},
               {idDirection, "Wind direction correlation"},
               {idFrequency, "Frequency table for one sector"},
               {idTotal, "Frequency table total for all sectors"}};
  for (int k = 0; k < 4; ++k) {
    m_pType[k] = new QRadioButton(types[k].text);
    AddControl(types[k].id, m_pType[k]);
    layout->addWidget(m_pType[k]);
    // k is captured by value, because the loop variable is gone by the time a button is clicked.
    QObject::connect(m_pType[k], &QRadioButton::clicked, [this, k] { SetType(k); });
  }
  auto* form = new QFormLayout;
  m_pSector = new QLineEdit;
  m_pMaximum = new QLineEdit;
  AddControl(idSector, m_pSector);
  AddControl(idMaximum, m_pMaximum);
  form->addRow("Sector number :", m_pSector);
  form->addRow("Maximum wind speed (site) :", m_pMaximum);
  layout->addLayout(form);
  AddOkCancel();
  GetDlgButton(plat::IdOk)->setText("View");
  GetDlgButton(plat::IdCancel)->setText("Exit");
}

CWWGraphDialog::~CWWGraphDialog() = default;

// For dumps of generation 1 or 2 the correlation types 0 and 1 become 2, a sector's frequency
// table; 2 and 3 stay as they are.
void CWWGraphDialog::AdjustForGeneration() {
  if ((m_nDumpGeneration == 1 || m_nDumpGeneration == 2) && m_nGraphType < 2) m_nGraphType = 2;
}

bool CWWGraphDialog::OnInitDialog() {
  AdjustForGeneration();
  const bool ok = plat::Dialog::OnInitDialog();
  if (m_nDumpGeneration == 1 || m_nDumpGeneration == 2) {
    // Disabled so that the user cannot go back to a type AdjustForGeneration has just replaced.
    m_pType[0]->setEnabled(false);
    m_pType[1]->setEnabled(false);
  }
  return ok;
}

void CWWGraphDialog::SetType(int32_t type) {
  m_nGraphType = type;
  // The sector field is open only for the two graphs of a single sector.
  m_pSector->setEnabled(type == 0 || type == 2);
}

void CWWGraphDialog::DoDataExchange(plat::DataExchange* dx) {
  // Applied when the controls are filled, not when they are read back, where the user's choice
  // stands.
  if (!dx->m_bSaveAndValidate) AdjustForGeneration();
  plat::DDX_Radio(dx, {m_pType[0], m_pType[1], m_pType[2], m_pType[3]}, m_nGraphType);
  dx->PrepareCtrl(m_pSector);
  plat::DDX_Text(dx, m_pSector, m_nSector);
  plat::DDV_MinMaxInt(dx, m_nSector, 1, 36);
  dx->PrepareCtrl(m_pMaximum);
  plat::DDX_Text(dx, m_pMaximum, m_fMaximum);
  plat::DDV_MinMaxFloat(dx, m_fMaximum, 1.0f, 100.0f);
  m_pSector->setEnabled(m_nGraphType == 0 || m_nGraphType == 2);
}

void CWWGraphDialog::OnOK() {
  if (!UpdateData(true)) return;
  // The exchange accepts sectors 1 to 36 for every type. With type 2 and 12 output sectors, 20
  // passes there but is refused here, and the dialog stays open with the cursor in the field.
  const int32_t most = m_nGraphType == 0   ? m_nCorrelationSectors
                       : m_nGraphType == 2 ? m_nOutputSectors
                                           : 36;
  if ((m_nGraphType == 0 || m_nGraphType == 2) && m_nSector > most) {
    plat::MessageBox(qvdd::Fmt("Maximum sector number is %ld", static_cast<long>(most)));
    m_pSector->setFocus();
    return;
  }
  EndDialog(plat::IdOk);
}
