/*
 * Offers a three-way radio choice and exchanges it with m_nChoice, so the index of a button in
 * m_pChoices is the value the caller reads. The constructor makes the buttons first, because
 * DoDataExchange hands their pointers to the radio exchange.
 */
#include "designer/ui/project/qvfeaturesavedlg.h"

#include <QDialog>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qvdlg {

CQVFeatureSaveDlg::CQVFeatureSaveDlg(QWidget* parent) : plat::Dialog(parent, "Save Features") {
  SetHelpId(493);
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  const char* const texts[3] = {"Save features in their defined files ",
                                "Save all features in a new single file",
                                "Do not save modified features"};
  for (int i = 0; i < 3; ++i) {
    m_pChoices[i] = new QRadioButton(texts[i]);
    layout->addWidget(m_pChoices[i]);
    // Identifiers run from 4930 to 4932 in button order.
    AddControl(4930 + i, m_pChoices[i]);
  }
  AddOkCancel();
}

CQVFeatureSaveDlg::~CQVFeatureSaveDlg() = default;

void CQVFeatureSaveDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {m_pChoices[0], m_pChoices[1], m_pChoices[2]}, m_nChoice);
}

}  // namespace qvdlg
