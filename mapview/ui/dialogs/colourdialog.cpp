/*
 * Shows a colour button beside each label and carries the colours between m_crColours and the
 * buttons. The constructors chain down to the last one, which builds the rows in label order, so
 * one index stands for the same colour in the labels, m_pButtons and m_crColours. The caller sets
 * m_crColours between construction and opening.
 */
#include "mapview/ui/dialogs/colourdialog.h"

#include "foundation/ui/colourbtn.h"
#include "platform/ui/drawing/text.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>

namespace qvdlg {

CColourDialog::CColourDialog(QWidget* parent)
    : CColourDialog(parent, {"Turbines", "Anemometers", "Houses", "Locators", "Major grid lines",
                             "Minor grid lines", "Optimisation boundaries"}) {}

CColourDialog::CColourDialog(QWidget* parent, const std::vector<std::string>& labels)
    : CColourDialog(parent, labels, 200) {}

CColourDialog::CColourDialog(QWidget* parent, const std::vector<std::string>& labels,
                             int32_t templateId)
    : plat::Dialog(parent, "Colours"),
      m_nTemplate(templateId),
      m_nColours(static_cast<int32_t>(labels.size())),
      m_crColours(labels.size(), 0) {
  SetHelpId(m_nTemplate);
  auto* grid = new QGridLayout;
  for (int i = 0; i < m_nColours; ++i) {
    auto* button = new CColourBtn;
    button->setMinimumSize(48, 22);
    grid->addWidget(new QLabel(plat::ToQString(labels[static_cast<size_t>(i)])), i, 0);
    grid->addWidget(button, i, 1);
    AddControl(m_nTemplate * 10 + i + 1, button);
    m_pButtons.push_back(button);
  }
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(grid);
  AddOkCancel();
}

CColourBtn* CColourDialog::GetButton(int n) const {
  // Colours count from 1 here but from 0 in the vector: n = 1 gives m_pButtons[0].
  return n >= 1 && n <= m_nColours ? m_pButtons[static_cast<size_t>(n - 1)] : nullptr;
}

bool CColourDialog::OnInitDialog() {
  // Both vectors are indexed up to m_nColours, so a caller that replaces m_crColours must give it
  // that many entries.
  for (int i = 0; i < m_nColours; ++i) {
    m_pButtons[static_cast<size_t>(i)]->m_crColour = m_crColours[static_cast<size_t>(i)];
    m_pButtons[static_cast<size_t>(i)]->update();
  }
  return plat::Dialog::OnInitDialog();
}

void CColourDialog::DoDataExchange(plat::DataExchange* dx) {
  // Only saving is done here, as OnInitDialog has its own loop for loading the buttons.
  if (!dx->m_bSaveAndValidate) return;
  for (int i = 0; i < m_nColours; ++i)
    m_crColours[static_cast<size_t>(i)] = m_pButtons[static_cast<size_t>(i)]->m_crColour;
}

}  // namespace qvdlg
