/*
 * Puts up a dialog with one level field and checks the level against the kind of data when the
 * values are read back. The constructor registers the field under the id by which the data
 * exchange later finds it, and a refused level fails that exchange.
 */
#include "gridviewer/ui/qvvaluedialog.h"

#include "gridviewer/digitising.h"
#include "platform/messagebox.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace qvdlg {

CValueDialog::CValueDialog(QWidget* parent) : plat::Dialog(parent, "Contour or Region Level") {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Level : "));
  auto* level = new QLineEdit;
  AddControl(IDC_LEVEL, level);
  level->setObjectName(QString::number(IDC_LEVEL));  // reachable by id from outside
  row->addWidget(level);
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(row);
  AddOkCancel();
}

CValueDialog::~CValueDialog() = default;

void CValueDialog::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(IDC_LEVEL), m_fLevel);
  // Filling the field or a failed text conversion ends here, so the range checks see only a
  // freshly read number.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  const char* refusal = nullptr;
  // A level of 0 passes for a height but not for a roughness.
  if (m_nKind == dkHeight && m_fLevel < 0) refusal = "Level must not be less than 0";
  if (m_nKind == dkRoughness && m_fLevel <= 0) refusal = "Level must be greater than 0";
  if (!refusal) return;
  plat::MessageBox(refusal, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  dx->Fail();  // the focus goes back to the level
}

}  // namespace qvdlg
