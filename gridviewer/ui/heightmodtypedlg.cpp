/*
 * Offers two radio buttons as one choice, which DoDataExchange ties to m_nType.
 */
#include "gridviewer/ui/heightmodtypedlg.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

CHeightModTypeDlg::CHeightModTypeDlg(QWidget* parent)
    : plat::Dialog(parent, "Height Modification Type") {
  auto* group = new QGroupBox("Type of height modification");
  // Constructed on the group box, so the layout and the buttons added to it belong to that box.
  auto* column = new QVBoxLayout(group);
  m_pSet = new QRadioButton("Set grid height to modification height");
  m_pAdd = new QRadioButton("Add modification height to grid height");
  column->addWidget(m_pSet);
  column->addWidget(m_pAdd);
  AddControl(IDC_SET, m_pSet);
  AddControl(IDC_ADD, m_pAdd);
  m_pSet->setObjectName("6721");
  m_pAdd->setObjectName("6722");
  static_cast<QBoxLayout*>(GetWindow()->layout())->addWidget(group);
  AddOkCancel();
}

void CHeightModTypeDlg::DoDataExchange(plat::DataExchange* dx) {
  // The order in the list gives the number: m_pSet is 0 and m_pAdd is 1. Exchanging them would
  // reverse the meaning of m_nType.
  plat::DDX_Radio(dx, {m_pSet, m_pAdd}, m_nType);
}
