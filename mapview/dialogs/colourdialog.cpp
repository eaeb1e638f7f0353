/*
 * Shows a column of labelled colour buttons and carries colours between them and m_crColours.
 * OnInitDialog loads the buttons from the array, and DoDataExchange copies them back when saving.
 */
#include "mapview/dialogs/colourdialog.h"

#include "foundation/ui/colourbtn.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>

namespace qvdlg {

CColourDialog::CColourDialog(QWidget* parent) : plat::Dialog(parent, "Colours") {
  // The order ties each label to the same index in m_crColours and m_pButtons, so moving a name
  // changes which colour the row edits.
  static const char* const names[kColours] = {"Turbines",
                                              "Anemometers",
                                              "Houses",
                                              "Locators",
                                              "Major grid lines",
                                              "Minor grid lines",
                                              "Optimisation boundaries"};
  auto* grid = new QGridLayout;
  for (int i = 0; i < kColours; ++i) {
    m_pButtons[i] = new CColourBtn;
    m_pButtons[i]->setMinimumSize(48, 22);
    grid->addWidget(new QLabel(names[i]), i, 0);
    grid->addWidget(m_pButtons[i], i, 1);
    // Control numbers follow the template number: a template of 12 would give 121 for the first
    // row and 122 for the second.
    AddControl(m_nTemplate * 10 + i + 1, m_pButtons[i]);
  }
  // The cast is unchecked, so the window's layout must be a QBoxLayout.
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(grid);
  AddOkCancel();
}

CColourBtn* CColourDialog::GetButton(int n) const {
  // Buttons are counted from 1 here, unlike the arrays: 1 gives the turbine button, and 0 gives
  // null.
  return n >= 1 && n <= kColours ? m_pButtons[n - 1] : nullptr;
}

bool CColourDialog::OnInitDialog() {
  for (int i = 0; i < kColours; ++i) {
    m_pButtons[i]->m_crColour = m_crColours[i];
    // The colour is set directly in the member, so a repaint has to be requested.
    m_pButtons[i]->update();
  }
  return plat::Dialog::OnInitDialog();
}

void CColourDialog::DoDataExchange(plat::DataExchange* dx) {
  // Loading needs nothing here because OnInitDialog has filled the buttons.
  if (!dx->m_bSaveAndValidate) return;
  for (int i = 0; i < kColours; ++i) m_crColours[i] = m_pButtons[i]->m_crColour;
}

}  // namespace qvdlg
