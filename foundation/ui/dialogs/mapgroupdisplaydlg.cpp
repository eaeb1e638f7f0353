/*
 * Lets the user page through map groups and edit when each is displayed. The dialog works on its
 * own set of lists: CopyMapListsIn fills it, DoDataExchange moves values between the visible rows
 * and the groups, and CopyMapListsOut hands the result back. The range from m_nFirst to m_nLast
 * says which groups the fixed rows stand for. CopyMapListsIn sets it, and the paging handlers move
 * it only after the visible rows have been stored.
 */
#include "foundation/ui/dialogs/mapgroupdisplaydlg.h"

#include "foundation/ui/dialogs/maplistcopies.h"
#include "platform/messagebox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qvdlg {

CMapGroupDisplayDlg::CMapGroupDisplayDlg(QWidget* parent)
    : plat::Dialog(parent, "Map Group Display Selection") {
  QDialog* w = GetWindow();
  auto* layout = static_cast<QVBoxLayout*>(w->layout());
  auto* countRow = new QHBoxLayout;
  m_pCount = new QLineEdit;
  m_pCount->setReadOnly(true);
  countRow->addWidget(new QLabel("Number of map groups:"));
  countRow->addWidget(m_pCount);
  countRow->addStretch(1);
  layout->addLayout(countRow);
  AddControl(6460, m_pCount);

  auto* grid = new QGridLayout;
  for (int r = 0; r < kRows; ++r) {
    Row& row = m_rows[static_cast<size_t>(r)];
    row.name = new QLabel;
    // Plain text keeps a group name that looks like markup from being rendered as rich text.
    row.name->setTextFormat(Qt::PlainText);
    row.always = new QRadioButton("Always");
    row.upTo = new QRadioButton("1 :");
    auto* modes = new QButtonGroup(w);  // each row's pair is exclusive on its own
    modes->addButton(row.always);
    modes->addButton(row.upTo);
    row.maxScale = new QLineEdit;
    row.display = new QCheckBox("Display");
    grid->addWidget(row.name, r, 0);
    grid->addWidget(row.always, r, 1);
    grid->addWidget(row.upTo, r, 2);
    grid->addWidget(row.maxScale, r, 3);
    grid->addWidget(row.display, r, 4);
    // Row r owns the five numbers from 6470 + 5 * r, so row 2 starts at 6480. ShowRows finds the
    // controls by the same formula, and the two must change together.
    AddControl(6470 + 5 * r, row.name);
    AddControl(6471 + 5 * r, row.always);
    AddControl(6472 + 5 * r, row.upTo);
    AddControl(6473 + 5 * r, row.maxScale);
    AddControl(6474 + 5 * r, row.display);
  }
  layout->addLayout(grid);
  auto* paging = new QHBoxLayout;
  auto* prev = new QPushButton("<< Prev 5");
  auto* next = new QPushButton("Next 5 >>");
  // Without this, Enter in a field could press a paging button instead of the dialog's default
  // button.
  prev->setAutoDefault(false);
  next->setAutoDefault(false);
  paging->addWidget(prev);
  paging->addWidget(next);
  paging->addStretch(1);
  layout->addLayout(paging);
  AddControl(6461, prev);
  AddControl(6462, next);
  QObject::connect(prev, &QPushButton::clicked, w, [this] { OnPrevPage(); });
  QObject::connect(next, &QPushButton::clicked, w, [this] { OnNextPage(); });
  AddOkCancel();
}

CMapGroupDisplayDlg::~CMapGroupDisplayDlg() { ReleaseMapLists(m_groups); }

void CMapGroupDisplayDlg::CopyMapListsIn(const std::vector<MapListRef>& groups) {
  m_groups = CopyMapLists(groups);
  m_nGroups = static_cast<int32_t>(m_groups.size());
  m_nFirst = 0;
  // With no groups m_nLast becomes -1, below m_nFirst, so the exchange loop does not run and
  // ShowRows hides the rows.
  m_nLast = m_nGroups < 6 ? m_nGroups - 1 : kRows - 1;
}

void CMapGroupDisplayDlg::CopyMapListsOut(std::vector<MapListRef>& groups) const {
  // The caller's old lists are released before being replaced. It receives a separate copy because
  // the destructor releases the dialog's own set.
  ReleaseMapLists(groups);
  groups = CopyMapLists(m_groups);
}

bool CMapGroupDisplayDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  ShowRows();
  return true;
}

void CMapGroupDisplayDlg::DoDataExchange(plat::DataExchange* dx) {
  m_nGroups = static_cast<int32_t>(m_groups.size());
  if (!dx->m_bSaveAndValidate) plat::DDX_Text(dx, m_pCount, m_nGroups);
  const int32_t last = std::min(m_nLast, m_nGroups - 1);
  for (int32_t group = m_nFirst; group <= last && !dx->Failed(); ++group) {
    const size_t r = static_cast<size_t>(group - m_nFirst);
    if (r >= m_rows.size()) break;
    Row& row = m_rows[r];
    qvma::MapList& g = *m_groups[static_cast<size_t>(group)];
    // The name is only displayed: a save may read the label back into m_strName, but nothing
    // writes it to the group.
    m_strName = g.m_name;
    plat::DDX_Text(dx, row.name, m_strName);
    if (!dx->m_bSaveAndValidate) {
      // Groups store the mode as 1 or 2 while the radio pair counts from 0, hence the shift here
      // and its reverse on saving.
      m_nMode = g.m_displayMode - 1;
      m_nMaxScale = g.m_maximumScale;
      m_nDisplay = g.m_displayed;
    }
    plat::DDX_Radio(dx, {row.always, row.upTo}, m_nMode);
    plat::DDX_Text(dx, row.maxScale, m_nMaxScale);
    plat::DDX_Check(dx, row.display, m_nDisplay);
    // Loading ends here for the row, and a row whose fields failed to convert is not stored.
    if (!dx->m_bSaveAndValidate || dx->Failed()) continue;
    // The scale is checked only when "1 :" is selected; with "Always" any number is stored as
    // typed. Rows before a failing one have already been written to their groups.
    if (m_nMode == 1 && m_nMaxScale < 1) {
      plat::MessageBox("Maximum scale must be greater than 0");
      dx->PrepareCtrl(row.maxScale);
      dx->Fail();
      break;
    }
    g.m_displayMode = m_nMode + 1;
    g.m_maximumScale = m_nMaxScale;
    g.m_displayed = m_nDisplay == 1 ? 1 : 0;
  }
}

void CMapGroupDisplayDlg::ShowRows() {
  GetDlgItem(6461)->setEnabled(m_nFirst > 0);
  GetDlgItem(6462)->setEnabled(m_nLast < m_nGroups - 1);
  // For 12 groups the last page covers 10 to 11, so two rows are shown and the rest hidden.
  const int shown = m_nLast >= m_nFirst ? m_nLast - m_nFirst + 1 : 0;
  for (int r = 0; r < kRows; ++r) {
    const bool visible = r < shown;
    for (int c = 0; c < 5; ++c) GetDlgItem(6470 + 5 * r + c)->setVisible(visible);
  }
}

void CMapGroupDisplayDlg::OnPrevPage() {
  // The visible rows are saved while m_nFirst still points at their groups. If validation fails
  // the page stays, so the user can correct the entry.
  if (!UpdateData(true)) return;
  if (m_nFirst > 0) {
    // The end is derived from the old start because the last page may be short: from 10 to 11 this
    // gives 5 to 9, whereas moving both ends back by five would give 5 to 6.
    m_nLast = m_nFirst - 1;
    m_nFirst = std::max(m_nFirst - kRows, 0);
  }
  UpdateData(false);
  ShowRows();
}

void CMapGroupDisplayDlg::OnNextPage() {
  if (!UpdateData(true)) return;
  if (m_nLast < m_nGroups - 1) {
    m_nFirst += kRows;
    // The end is capped at the last group: with 12 groups, going on from 5 to 9 gives 10 to 11.
    m_nLast = std::min(m_nLast + kRows, m_nGroups - 1);
  }
  UpdateData(false);
  ShowRows();
}

}  // namespace qvdlg
