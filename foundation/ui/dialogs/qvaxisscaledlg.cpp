/*
 * Asks for the limits of a graph's axis and for one third value, an increment or a number of
 * divisions. The constructor registers the controls under ids, and the later methods find them by
 * those ids. DoDataExchange moves the values between the edits and the members and checks them.
 * OnInitDialog and OnCustomScale both end in UpdateControls, which derives what is shown and
 * enabled from the two switches.
 */
#include "foundation/ui/dialogs/qvaxisscaledlg.h"

#include "platform/messagebox.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qvdlg {

// The layout cast is unchecked, so the base class must give the window a QVBoxLayout.
CQVAxisScaleDlg::CQVAxisScaleDlg(QWidget* parent) : plat::Dialog(parent, "Graph Axis Scale") {
  QDialog* w = GetWindow();
  auto* layout = static_cast<QVBoxLayout*>(w->layout());
  auto* custom = new QCheckBox("Use custom scale :");
  custom->setLayoutDirection(Qt::RightToLeft);  // the text on the left of the box
  layout->addWidget(custom, 0, Qt::AlignLeft);
  AddControl(idcCustomScale, custom);
  // Qt emits clicked for the user's clicks and not for setChecked, so loading the box from
  // m_bCustomScale does not flip the switch.
  QObject::connect(custom, &QCheckBox::clicked, w, [this] { OnCustomScale(); });

  auto* grid = new QGridLayout;
  auto edit = [&](int id, int row, const char* label, int labelId) {
    auto* text = new QLabel(label);
    auto* e = new QLineEdit;
    e->setFixedWidth(80);
    grid->addWidget(text, row, 0);
    grid->addWidget(e, row, 1);
    AddControl(id, e);
    // The third row's labels get an id because UpdateControls must hide them along with their
    // edits.
    if (labelId) AddControl(labelId, text);
  };
  edit(idcMinimum, 0, "Minimum value :", 0);
  edit(idcMaximum, 1, "Maximum value :", 0);
  // The third row holds both pairs in one place; only one is shown at a time.
  edit(idcIncrement, 2, "Increment :", idcIncrementLabel);
  edit(idcDivisions, 2, "No of Divisions :", idcDivisionsLabel);
  layout->addLayout(grid);
  AddOkCancel();
}

bool CQVAxisScaleDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  UpdateControls();
  return true;
}

void CQVAxisScaleDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(idcMinimum), m_dMinimum);
  plat::DDX_Text(dx, GetDlgItem(idcMaximum), m_dMaximum);
  plat::DDX_Text(dx, GetDlgItem(idcIncrement), m_dIncrement);
  plat::DDV_MinMaxDouble(dx, m_dIncrement, 1e-16, 1e20);
  plat::DDX_Text(dx, GetDlgItem(idcDivisions), m_nDivisions);
  plat::DDV_MinMaxInt(dx, m_nDivisions, 1, 100);
  plat::DDX_Check(dx, GetDlgButton(idcCustomScale), m_bCustomScale);
  // The limits are compared only when saving, with the custom scale on and no earlier failure; 5
  // and 5 is refused as well as 6 and 5.
  if (!dx->m_bSaveAndValidate || dx->Failed() || !m_bCustomScale) return;
  if (m_dMinimum >= m_dMaximum) {
    plat::MessageBox("Maximum must be greater then minimum");
    dx->PrepareCtrl(GetDlgItem(idcMaximum));
    dx->Fail();
  }
}

void CQVAxisScaleDlg::OnCustomScale() {
  m_bCustomScale = m_bCustomScale ? 0 : 1;
  UpdateControls();
}

// Reads the member switches and not the box, so m_bDivisionsForm must be set before the dialog is
// initialised.
void CQVAxisScaleDlg::UpdateControls() {
  const bool c = m_bCustomScale != 0, d = m_bDivisionsForm != 0;
  GetDlgItem(idcMinimum)->setEnabled(c);
  GetDlgItem(idcMaximum)->setEnabled(c);
  GetDlgItem(idcIncrement)->setVisible(!d);
  GetDlgItem(idcIncrementLabel)->setVisible(!d);
  GetDlgItem(idcDivisions)->setVisible(d);
  GetDlgItem(idcDivisionsLabel)->setVisible(d);
  GetDlgItem(idcIncrement)->setEnabled(c && !d);
  GetDlgItem(idcDivisions)->setEnabled(c && d);
}

}  // namespace qvdlg
