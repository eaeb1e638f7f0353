/*
 * Two dialogs for the additional wind farms: a list with change and delete buttons, and a small
 * one that asks for a new count. The list dialog keeps the count and the selected row, and reaches
 * the entries themselves through LayoutName and DeleteEntry. Each change updates the members
 * first, then the controls with UpdateData(false), then the rows with FillList.
 */
#include "toolbase/ui/listqvdlg.h"

#include "foundation/globalvars.h"
#include "platform/messagebox.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The cast is unchecked: it relies on the dialog window having a QVBoxLayout.
QVBoxLayout* Layout(plat::Dialog& dlg) { return static_cast<QVBoxLayout*>(dlg.GetWindow()->layout()); }

}  // namespace

CAddQVDlg::CAddQVDlg(QWidget* parent) : plat::Dialog(parent, "Change Number of Wind Farms") {
  auto* row = new QHBoxLayout;
  auto* edit = new QLineEdit;
  AddControl(idCount, edit);
  row->addWidget(new QLabel("The number of additional wind farms :"));
  row->addWidget(edit);
  Layout(*this)->addLayout(row);
  Layout(*this)->addWidget(new QLabel(
      "If increased new ones will be added at the end of the list.\n"
      "If decreased they will be deleted from the end of the list."));
  AddOkCancel();
}

// Runs in both directions, filling the box and reading it back; a count outside 0 to 255 is
// refused on the way back.
void CAddQVDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(idCount), m_nQuorvanes);
  plat::DDV_MinMaxInt(dx, m_nQuorvanes, 0, 255);
}

// tableSize bounds the entry index, and firstListed is the entry shown in the first row, so row r
// stands for entry r + firstListed.
CListQVDlgBase::CListQVDlgBase(QWidget* parent, int32_t tableSize, int32_t firstListed)
    : plat::Dialog(parent, "Add or Delete Additional Wind Farms"),
      m_nSize(tableSize),
      m_nFirst(firstListed) {
  auto* row = new QHBoxLayout;
  auto* count = new QLineEdit;
  count->setReadOnly(true);
  AddControl(idCount, count);
  row->addWidget(new QLabel("Number of additional wind farms :"));
  row->addWidget(count);
  Layout(*this)->addLayout(row);
  m_pList = new QTreeWidget;
  m_pList->setRootIsDecorated(false);
  m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
  AddControl(idList, m_pList);
  Layout(*this)->addWidget(m_pList);
  // Keeps m_nSelected equal to the current row, counted from 0, or -1 when there is none.
  QObject::connect(m_pList, &QTreeWidget::currentItemChanged, GetWindow(),
                   [this](QTreeWidgetItem* item) {
                     m_nSelected = item ? m_pList->indexOfTopLevelItem(item) : -1;
                   });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddCommandButton(idChange, "&Change", [this] { OnChange(); }));
  buttons->addWidget(AddCommandButton(idDelete, "&Delete selection", [this] { OnDelete(); }));
  auto* confirm = new QCheckBox("Confirm delete");
  AddControl(idConfirm, confirm);
  // Reads the box at once, so m_bConfirm is up to date after each click.
  QObject::connect(confirm, &QCheckBox::clicked, GetWindow(), [this] { UpdateData(true); });
  buttons->addWidget(confirm);
  Layout(*this)->addLayout(buttons);
  AddOkCancel();
  // Asks for the count through CAddQVDlg. On cancel it returns false and leaves *n alone, which
  // OnChange takes as no change.
  m_RunCount = [this](int32_t* n) {
    CAddQVDlg dlg(GetWindow());
    dlg.m_nQuorvanes = *n;
    if (dlg.DoModal() != plat::IdOk) return false;
    *n = dlg.m_nQuorvanes;
    return true;
  };
}

CListQVDlgBase::~CListQVDlgBase() = default;

// Works on a local copy, so an unset count of -1 shows as 0 without m_nQuorvanes being altered.
void CListQVDlgBase::DoDataExchange(plat::DataExchange* dx) {
  int32_t shown = std::max(m_nQuorvanes, 0);
  plat::DDX_Text(dx, GetDlgItem(idCount), shown);
  plat::DDV_MinMaxInt(dx, shown, 0, 255);
  plat::DDX_Check(dx, static_cast<QCheckBox*>(GetDlgItem(idConfirm)), m_bConfirm);
}

bool CListQVDlgBase::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  // A negative count means the data was never set; the dialog still opens, with an empty list.
  if (m_nQuorvanes < 0) {
    plat::MessageBox("The wind farm data has not been set.");
    return true;
  }
  FillList();
  return true;
}

// Rebuilds the rows and tries to keep the selection. The old row is saved first, since clearing
// and refilling can change m_nSelected through the connected handler.
void CListQVDlgBase::FillList() {
  const int32_t selected = m_nSelected;
  m_pList->clear();
  m_pList->setColumnCount(2);
  m_pList->setHeaderLabels({"ID", "Wind Farm - click on ID to select"});
  // At 125 percent the columns become 38 and 625 pixels wide; zero or less counts as 100 percent.
  const int32_t percent = GetGlobalVars().ScreenScale;
  const double scale = percent > 0 ? percent / 100.0 : 1.0;
  m_pList->setColumnWidth(0, static_cast<int>(std::lround(30 * scale)));
  m_pList->setColumnWidth(1, static_cast<int>(std::lround(500 * scale)));
  // Rows are numbered from 1 whichever entry the first one shows.
  for (int32_t row = 0; row < m_nQuorvanes && row + m_nFirst < m_nSize; ++row)
    m_pList->addTopLevelItem(new QTreeWidgetItem(
        {QString::number(row + 1), QString::fromLatin1(LayoutName(row + m_nFirst).c_str())}));
  m_pList->setFocus();
  m_nSelected = -1;
  if (selected >= 0 && selected < m_pList->topLevelItemCount())
    m_pList->setCurrentItem(m_pList->topLevelItem(selected));
  // Set once more, so that a handler call made during the refill cannot leave a different row
  // behind.
  m_nSelected = selected >= 0 && selected < m_pList->topLevelItemCount() ? selected : -1;
}

void CListQVDlgBase::OnChange() {
  if (!UpdateData(true)) return;
  int32_t n = std::max(m_nQuorvanes, 0);
  if (!m_RunCount || !m_RunCount(&n) || n == m_nQuorvanes) return;
  // With a table of 256 entries the count stops at 255. The selection is dropped because its row
  // may be gone.
  m_nQuorvanes = std::clamp(n, 0, m_nSize - 1);
  m_nSelected = -1;
  UpdateData(false);
  FillList();
}

void CListQVDlgBase::OnDelete() {
  if (!UpdateData(true)) return;
  if (m_nSelected < 0 || m_nSelected >= m_pList->topLevelItemCount()) {
    plat::MessageBox("Click on the additional wind farm ID to select one to delete");
    return;
  }
  // The number the user sees, counted from 1, while DeleteEntry takes the table index: with
  // m_nFirst 0, the third row is farm 3 but entry 2.
  const int32_t farm = m_nSelected + 1;
  if (m_bConfirm &&
      plat::MessageBox("Are you sure you want to delete wind farm " + std::to_string(farm), {},
                       plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
    return;
  DeleteEntry(m_nSelected + m_nFirst);
  const int32_t rows = m_pList->topLevelItemCount() - 1;
  m_nQuorvanes = rows;
  // The selection stays at the same position, or moves up when the last row went: of three rows
  // with index 2 deleted, index 1 is selected next.
  m_nSelected = rows == 0 ? -1 : std::min(m_nSelected, rows - 1);
  UpdateData(false);
  FillList();
}
