/*
 * Offers four radio buttons and exchanges the selection with m_nChoice; a button's index is also
 * its offset from idBuiltIn and its place in the enabled array, so these orders must change
 * together.
 */
#include "windflow/ui/qvnewdlg.h"

#include <QDialog>
#include <QRadioButton>
#include <QVBoxLayout>

CQVNewDlg::CQVNewDlg(const bool (&enabled)[4], QWidget* parent)
    : plat::Dialog(parent, "New File Options") {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  static const char* const kLabels[4] = {
      "Calculate wind flow with the built-in spectral flow model ",
      "Create wind flow files from WAsP WRG or RSF files ",
      "Create wind flow files from WindSim files ",
      "Create wind flow files from MeteoDyn files ",
  };
  for (int k = 0; k < 4; ++k) {
    m_pChoice[k] = new QRadioButton(QString::fromLatin1(kLabels[k]));
    m_pChoice[k]->setEnabled(enabled[k]);
    AddControl(idBuiltIn + k, m_pChoice[k]);
    layout->addWidget(m_pChoice[k]);
  }
  AddOkCancel();
}

CQVNewDlg::~CQVNewDlg() = default;

bool CQVNewDlg::IsChoiceEnabled(int32_t choice) const {
  // The range is tested before the array is read, so -1 or 4 gives false.
  return choice >= 0 && choice < 4 && m_pChoice[choice]->isEnabled();
}

void CQVNewDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {m_pChoice[0], m_pChoice[1], m_pChoice[2], m_pChoice[3]}, m_nChoice);
}
