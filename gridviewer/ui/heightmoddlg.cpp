/*
 * Builds a dialog with one number field, which DoDataExchange ties to m_dHeight.
 */
#include "gridviewer/ui/heightmoddlg.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>

CHeightModDlg::CHeightModDlg(QWidget* parent)
    : plat::Dialog(parent, "Height Modification Boundary") {
  auto* form = new QFormLayout;
  auto* height = new QLineEdit;
  // Filed under its id, which is how DoDataExchange finds the field again.
  AddControl(IDC_HEIGHT, height);
  height->setObjectName("3821");
  form->addRow("Height of modification boundary above ground level : ", height);
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(form);
  AddOkCancel();
}

void CHeightModDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(IDC_HEIGHT), m_dHeight);
  // Comes after DDX_Text so that the limits apply to the number just read.
  plat::DDV_MinMaxDouble(dx, m_dHeight, -100000, 100000);
}
