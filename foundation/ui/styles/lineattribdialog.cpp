/*
 * Lets the user edit a line's colour, style and width through a colour button and two sample
 * lists. OnInitDialog copies the members into the controls, so a caller sets them before the
 * dialog opens. After that the two list handlers write straight into the members, while the colour
 * waits for the saving pass of DoDataExchange.
 */
#include "foundation/ui/styles/lineattribdialog.h"

#include "foundation/ui/colourbtn.h"
#include "foundation/ui/styles/linetypecombobox.h"
#include "foundation/ui/styles/linewidthcombobox.h"
#include "foundation/ui/styles/linewidthdialog.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>

namespace qvdlg {

CLineAttribDialog::CLineAttribDialog(QWidget* parent) : plat::Dialog(parent, "Line Attributes") {
  m_pColourBtn = new CColourBtn;
  m_pTypeCombo = new CLineTypeComboBox;
  m_pWidthCombo = new CLineWidthComboBox;
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Line colour :"), 0, 0);
  grid->addWidget(m_pColourBtn, 0, 1);
  grid->addWidget(new QLabel("Line style :"), 1, 0);
  grid->addWidget(m_pTypeCombo, 1, 1);
  grid->addWidget(new QLabel("Line width :"), 2, 0);
  grid->addWidget(m_pWidthCombo, 2, 1);
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(grid);
  AddControl(2081, m_pTypeCombo);
  AddControl(2082, m_pWidthCombo);
  AddControl(2083, m_pColourBtn);
  AddOkCancel();
  // The activated signal comes only from a user's choice, so the selections made in OnInitDialog
  // do not reach the handlers. It also comes when the same entry is chosen again, which lets "
  // Custom " be reopened.
  QObject::connect(m_pTypeCombo, &QComboBox::activated, GetWindow(),
                   [this](int entry) { OnTypeSelected(entry); });
  QObject::connect(m_pWidthCombo, &QComboBox::activated, GetWindow(),
                   [this](int entry) { OnWidthSelected(entry); });
}

bool CLineAttribDialog::OnInitDialog() {
  m_pTypeCombo->Fill();
  // Filling clears the selection, so the type has to be selected after it.
  m_pTypeCombo->SelectType(m_nLineType);
  m_pWidthCombo->Fill();
  m_pWidthCombo->setCurrentIndex(CLineWidthComboBox::EntryOfWidth(m_nLineWidth));
  m_pColourBtn->m_crColour = m_crColour;
  m_pColourBtn->update();
  return plat::Dialog::OnInitDialog();
}

void CLineAttribDialog::DoDataExchange(plat::DataExchange* dx) {
  if (dx->m_bSaveAndValidate) m_crColour = m_pColourBtn->m_crColour;
}

void CLineAttribDialog::OnTypeSelected(int entry) {
  m_nLineType = CLineTypeComboBox::TypeOfEntry(entry);
}

void CLineAttribDialog::OnWidthSelected(int entry) {
  CLineWidthDialog::ApplyWidthChoice(entry, m_nLineWidth, GetWindow());
}

}  // namespace qvdlg
