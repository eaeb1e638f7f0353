/*
 * Lets the user pick two colours on a pair of buttons; DoDataExchange moves them between the
 * dialog's fields and the buttons, in the direction the save flag gives.
 */
#include "terrain/ui/new2colourscaledlg.h"

#include "foundation/ui/colourbtn.h"

#include <QDialog>
#include <QFormLayout>
#include <QVBoxLayout>

namespace qvdlg {

CNew2ColourScaleDlg::CNew2ColourScaleDlg(QWidget* parent)
    : plat::Dialog(parent, "New 2-Colour Scale") {
  m_pStart = new CColourBtn;
  m_pEnd = new CColourBtn;
  auto* form = new QFormLayout;
  form->addRow("Start colour", m_pStart);
  form->addRow("End colour", m_pEnd);
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addLayout(form);
  AddControl(6231, m_pStart);
  AddControl(6232, m_pEnd);
  AddOkCancel();
}

void CNew2ColourScaleDlg::DoDataExchange(plat::DataExchange* dx) {
  if (dx->m_bSaveAndValidate) {
    m_crStart = m_pStart->m_crColour;
    m_crEnd = m_pEnd->m_crColour;
  } else {
    m_pStart->m_crColour = m_crStart;
    m_pEnd->m_crColour = m_crEnd;
    // The colour is a plain field of the button, so setting it asks for no repaint.
    m_pStart->update();
    m_pEnd->update();
  }
}

}  // namespace qvdlg
