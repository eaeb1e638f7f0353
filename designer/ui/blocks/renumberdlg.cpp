/*
 * Builds the form, exchanges and checks its fields, and carries out the accepted choice. Apply
 * reads the members DoDataExchange filled, so it belongs after OK.
 */
#include "designer/ui/blocks/renumberdlg.h"

#include "datadocs/layout/layout.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

CRenumberDlg::CRenumberDlg(QWidget* parent) : plat::Dialog(parent, "Renumber") {
  SetHelpId(679);
  auto* grid = new QGridLayout;
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addLayout(grid);
  m_pByClicking = new QRadioButton("Renumber by clicking on objects");
  m_pFromObject = new QRadioButton("Renumber starting at object no (not ID)");
  m_pObject = new QLineEdit;
  m_pFirstId = new QLineEdit;
  grid->addWidget(m_pByClicking, 0, 0, 1, 4);
  grid->addWidget(m_pFromObject, 1, 0);
  grid->addWidget(m_pObject, 1, 1);
  grid->addWidget(new QLabel("with ID"), 1, 2);
  grid->addWidget(m_pFirstId, 1, 3);
  // The group is owned by the first radio button and goes with it.
  auto* group = new QButtonGroup(m_pByClicking);
  group->addButton(m_pByClicking);
  group->addButton(m_pFromObject);
  AddControl(6791, m_pByClicking);
  AddControl(6792, m_pFromObject);
  AddControl(6793, m_pObject);
  AddControl(6794, m_pFirstId);
  AddOkCancel();
}

CRenumberDlg::~CRenumberDlg() = default;

void CRenumberDlg::DoDataExchange(plat::DataExchange* dx) {
  // The list order sets m_nMode, which Apply tests: the second button gives 1.
  plat::DDX_Radio(dx, {m_pByClicking, m_pFromObject}, m_nMode);
  plat::DDX_Text(dx, m_pObject, m_nObject);
  // An empty list still gives the valid range 1 to 1. Both numbers are checked in either mode,
  // even when renumbering by clicking.
  plat::DDV_MinMaxInt(dx, m_nObject, 1, std::max(m_nCount, 1));
  plat::DDX_Text(dx, m_pFirstId, m_nFirstId);
  plat::DDV_MinMaxInt(dx, m_nFirstId, 1, 100000);
}

int32_t CRenumberDlg::Apply(CLayout& list) const {
  if (m_nMode == 1) {
    list.RenumberFrom(m_nObject, m_nFirstId);
    return 0;
  }
  // Nothing is renumbered yet; the returned 1 is where the clicks start.
  list.NegateIdents();
  return 1;
}
