/*
 * Offers three ways of choosing maps, with m_nMode and m_nGroup as the chosen indexes. The caller
 * sets m_groupNames and m_bGroupsOffered before the dialog runs. OnInitDialog fills the list from
 * them, and each button click reads the widgets back and decides whether the list can be used.
 */
#include "mapview/ui/mapselectdlg.h"

#include "platform/messagebox.h"
#include "platform/ui/drawing/text.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qvdlg {

CMapSelectDlg::CMapSelectDlg(QWidget* parent) : plat::Dialog(parent, "Select Maps") {
  static const char* const texts[3] = {"Single map", "Multiple maps",
                                       "Select a group of maps from the open project"};
  auto* column = new QVBoxLayout;
  for (int i = 0; i < 3; ++i) {
    m_pModes[i] = new QRadioButton(texts[i]);
    column->addWidget(m_pModes[i]);
    // The three ids follow on from IDC_SINGLE, so i is the mode as well as the offset of the id.
    AddControl(IDC_SINGLE + i, m_pModes[i]);
    QObject::connect(m_pModes[i], &QRadioButton::clicked, GetWindow(), [this] { OnModeButton(); });
  }
  m_pGroups = new QComboBox;
  column->addWidget(m_pGroups);
  AddControl(IDC_GROUPS, m_pGroups);
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(column);
  AddOkCancel();
}

bool CMapSelectDlg::OnInitDialog() {
  m_pGroups->clear();
  if (m_bGroupsOffered) {
    for (const std::string& name : m_groupNames) m_pGroups->addItem(plat::ToQString(name));
    if (m_pGroups->count() > 0 && (m_nGroup < 0 || m_nGroup >= m_pGroups->count())) m_nGroup = 0;
  }
  const bool ok = plat::Dialog::OnInitDialog();
  m_pModes[2]->setEnabled(m_bGroupsOffered);
  EnableGroupList();
  return ok;
}

void CMapSelectDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {m_pModes[0], m_pModes[1], m_pModes[2]}, m_nMode);
  // With an empty list there is no index to exchange, and m_nGroup keeps its value.
  if (m_pGroups->count() > 0) plat::DDX_CBIndex(dx, m_pGroups, m_nGroup);
}

void CMapSelectDlg::EnableGroupList() {
  m_pGroups->setEnabled(m_bGroupsOffered && m_nMode == 2 && !m_groupNames.empty());
}

void CMapSelectDlg::OnModeButton() {
  // Has to come first, because EnableGroupList goes by m_nMode and not by the state of the
  // buttons.
  UpdateData(true);
  // Without a project nothing is offered, and the single and multiple choices need no
  // word about groups.
  if (m_bGroupsOffered && m_groupNames.empty()) {
    plat::MessageBox("There are no groups specified in the project.", {}, plat::Buttons::Ok,
                     plat::Icon::Information);
    m_pGroups->setEnabled(false);
    return;
  }
  EnableGroupList();
}

}  // namespace qvdlg
