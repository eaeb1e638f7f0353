/*
 * Edits an ordered list of map groups through one table and one set of controls that shows the
 * current group. The button commands run through Command, which stores the controls into the
 * current group, makes its change, then reloads controls and table. DoDataExchange carries values
 * between controls, members and group, while typing in the name and scale boxes writes straight to
 * the group. The shared state is m_nCurrent, counted from 1: it may move only after a store, or
 * the edits would land in another group.
 */
#include "foundation/ui/dialogs/mapgroupspecdlg.h"

#include "foundation/ui/dialogs/maplistcopies.h"
#include "foundation/errors/errorlist.h"
#include "foundation/files/saturate.h"
#include "foundation/globalvars.h"
#include "mapview/ui/dialogs/mapgroupdlg.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/text.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <utility>

namespace qvdlg {
namespace {

constexpr const char* kNotDeleted =
    "The first group is the background map\nand can be edited but not deleted.";
constexpr const char* kStaysFirst = "The first group is the background map\nand must stay as the first.";

QLineEdit* ReadOnly() {
  auto* e = new QLineEdit;
  e->setReadOnly(true);
  return e;
}

}  // namespace

// The widgets are created without a parent; adding them to the window's layouts hands them to the
// window, so the member pointers do not own them.
CMapGroupSpecDlg::CMapGroupSpecDlg(QWidget* parent) : plat::Dialog(parent, "Map Groups") {
  QDialog* w = GetWindow();
  // The base class must already have given the window a QVBoxLayout, since the static_cast does
  // not check it.
  auto* layout = static_cast<QVBoxLayout*>(w->layout());
  // The six columns are matched by the header labels, the widths in OnInitDialog and the cells in
  // FillList; a new column needs all of them changed.
  m_pList = new QTableWidget(0, 6);
  m_pList->setSelectionMode(QAbstractItemView::NoSelection);
  m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_pList->verticalHeader()->hide();
  m_pList->setHorizontalHeaderLabels(
      {"No", "Name  (click No to select)", "Scale", "Mode", "MaxSc", "Display"});
  AddControl(6440, m_pList);
  layout->addWidget(m_pList, 1);

  auto* grid = new QGridLayout;
  m_pCount = ReadOnly();
  m_pCurrent = ReadOnly();
  m_pMapCount = ReadOnly();
  m_pName = new QLineEdit;
  m_pScale = new QLineEdit;
  m_pMaxScale = new QLineEdit;
  m_pAlways = new QRadioButton("Always");
  m_pUpTo = new QRadioButton("1 :");
  m_pDisplay = new QCheckBox("Display this group of maps");
  grid->addWidget(new QLabel("Number of groups:"), 0, 0);
  grid->addWidget(m_pCount, 0, 1);
  grid->addWidget(new QLabel("Current group:"), 0, 2);
  grid->addWidget(m_pCurrent, 0, 3);
  grid->addWidget(new QLabel("Name:"), 1, 0);
  grid->addWidget(m_pName, 1, 1, 1, 3);
  grid->addWidget(new QLabel("Scale 1 :"), 2, 0);
  grid->addWidget(m_pScale, 2, 1);
  grid->addWidget(new QLabel("Number of maps:"), 2, 2);
  grid->addWidget(m_pMapCount, 2, 3);
  grid->addWidget(new QLabel("Draw:"), 3, 0);
  grid->addWidget(m_pAlways, 3, 1);
  auto* upTo = new QHBoxLayout;
  upTo->addWidget(m_pUpTo);
  upTo->addWidget(m_pMaxScale);
  grid->addLayout(upTo, 3, 2, 1, 2);
  grid->addWidget(m_pDisplay, 4, 0, 1, 4);
  layout->addLayout(grid);
  AddControl(6442, m_pCount);
  AddControl(6441, m_pCurrent);
  AddControl(6455, m_pMapCount);
  AddControl(6446, m_pName);
  AddControl(6447, m_pScale);
  AddControl(6454, m_pMaxScale);
  AddControl(6452, m_pAlways);
  AddControl(6453, m_pUpTo);
  AddControl(6457, m_pDisplay);

  auto* buttons = new QHBoxLayout;
  // EnableControls finds several of these buttons again by number through GetDlgItem, so the
  // numbers must agree in both places.
  struct Button {
    int id;
    const char* text;
    void (CMapGroupSpecDlg::*command)();
  } const table[] = {
      {6444, "<< Prev", &CMapGroupSpecDlg::OnPrev},
      {6445, "Next >>", &CMapGroupSpecDlg::OnNext},
      {6448, "Add Group", &CMapGroupSpecDlg::OnAddGroup},
      {6449, "Delete Selection", &CMapGroupSpecDlg::OnDeleteSelection},
      {6450, "Move Up", &CMapGroupSpecDlg::OnMoveUp},
      {6451, "Move Down", &CMapGroupSpecDlg::OnMoveDown},
      {6456, "Select Maps", &CMapGroupSpecDlg::OnSelectMaps},
  };
  for (const Button& b : table) {
    // Copied by value because the lambda outlives the local table that b refers to.
    auto command = b.command;
    buttons->addWidget(AddCommandButton(b.id, b.text, [this, command] { (this->*command)(); }));
  }
  layout->addLayout(buttons);
  AddOkCancel();

  QObject::connect(m_pList, &QTableWidget::cellClicked, w, [this](int row, int) { OnClickList(row); });
  // Qt sends clicked only for user actions, so loading these buttons from a group does not store
  // them back.
  for (QAbstractButton* b : {m_pAlways, m_pUpTo, m_pDisplay})
    QObject::connect(b, &QAbstractButton::clicked, w, [this] { OnModeOrDisplay(); });
  // textEdited is likewise not sent by setText, so filling the boxes does not count as typing.
  QObject::connect(m_pName, &QLineEdit::textEdited, w, [this] { OnNameEdited(); });
  QObject::connect(m_pScale, &QLineEdit::textEdited, w, [this] { OnScaleEdited(false); });
  QObject::connect(m_pMaxScale, &QLineEdit::textEdited, w, [this] { OnScaleEdited(true); });
  // textChanged is sent by setText too, which is why OnGroupCountChanged has to check the two
  // flags before it acts.
  QObject::connect(m_pCount, &QLineEdit::textChanged, w, [this] { OnGroupCountChanged(); });
}

CMapGroupSpecDlg::~CMapGroupSpecDlg() { ReleaseMapLists(m_groups); }

// Null groups are dropped, so the count is taken from the copies. The current number 0 is clamped
// to 1 by the first load when there is a group.
void CMapGroupSpecDlg::CopyMapListsIn(const std::vector<MapListRef>& groups) {
  m_groups = CopyMapLists(groups);
  m_nGroups = static_cast<int32_t>(m_groups.size());
  m_nCurrent = 0;
}

// Copying once more keeps caller and dialog from sharing MapList objects, which the destructor
// empties. The argument must not be m_groups itself, as it is emptied before the copying starts.
void CMapGroupSpecDlg::CopyMapListsOut(std::vector<MapListRef>& groups) const {
  ReleaseMapLists(groups);
  groups = CopyMapLists(m_groups);
}

// Null when no group is current, and also just after the last group was deleted, while m_nCurrent
// still points past the end.
qvma::MapList* CMapGroupSpecDlg::Current() const {
  if (m_nCurrent < 1 || m_nCurrent > static_cast<int32_t>(m_groups.size())) return nullptr;
  return m_groups[static_cast<size_t>(m_nCurrent - 1)].get();
}

bool CMapGroupSpecDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  const double factor = GetGlobalVars().SmallIconScaleFactor;
  const int widths[6] = {30, 180, 50, 45, 50, 53};
  for (int c = 0; c < 6; ++c) m_pList->setColumnWidth(c, RoundToInt32(widths[c] * factor));
  FillList();
  Highlight();
  EnableControls();
  // Set last, so that changes of the count box while the dialog fills itself add no groups.
  m_bInitialised = true;
  return true;
}

void CMapGroupSpecDlg::DoDataExchange(plat::DataExchange* dx) {
  // Filling the count box below sends textChanged; this flag keeps OnGroupCountChanged from adding
  // groups in the middle of an exchange.
  m_bInExchange = true;
  const int32_t n = static_cast<int32_t>(m_groups.size());
  auto reset = [this] {
    m_nCurrent = 0;
    m_nScale = 0;
    m_nMaps = 0;
    m_nMaxScale = 0;
    m_nMode = 0;
    m_nDisplay = 1;
    m_strName.clear();
  };
  if (!dx->m_bSaveAndValidate) {
    m_nGroups = n;
    if (n == 0) {
      reset();
    } else {
      // Repairs a current number that is 0 on the first load or past the end after a deletion:
      // with two groups left, 3 becomes 2.
      m_nCurrent = std::clamp(m_nCurrent, 1, n);
      const qvma::MapList& g = *m_groups[static_cast<size_t>(m_nCurrent - 1)];
      m_strName = g.m_name;
      m_nScale = g.m_scale;
      m_nMaxScale = g.m_maximumScale;
      // The group counts its modes from 1, the radio buttons from 0: mode 2 selects the second
      // button, "1 :", and storing adds the 1 again.
      m_nMode = g.m_displayMode - 1;
      m_nDisplay = g.m_displayed;
      m_nMaps = static_cast<int32_t>(g.m_files.size());
    }
  }
  if (!dx->m_bSaveAndValidate) {
    // Read-only numbers: shown, never read back.
    plat::DDX_Text(dx, m_pCount, m_nGroups);
    plat::DDX_Text(dx, m_pCurrent, m_nCurrent);
    plat::DDX_Text(dx, m_pMapCount, m_nMaps);
  }
  plat::DDX_Text(dx, m_pName, m_strName);
  plat::DDX_Text(dx, m_pScale, m_nScale);
  plat::DDX_Text(dx, m_pMaxScale, m_nMaxScale);
  plat::DDX_Radio(dx, {m_pAlways, m_pUpTo}, m_nMode);
  plat::DDX_Check(dx, m_pDisplay, m_nDisplay);
  // A failed conversion leaves the group untouched; the maximum scale is checked only once the
  // values are in the group.
  if (dx->m_bSaveAndValidate && !dx->Failed()) {
    if (n > 0) {
      m_nCurrent = std::clamp(m_nCurrent, 1, n);
      qvma::MapList& g = *m_groups[static_cast<size_t>(m_nCurrent - 1)];
      g.m_name = m_strName;
      g.m_scale = m_nScale;
      g.m_maximumScale = m_nMaxScale;
      g.m_displayMode = m_nMode + 1;
      g.m_displayed = m_nDisplay == 1 ? 1 : 0;
      // The maximum matters only in mode 2. With "1 :" chosen and 0 in the box the store fails, so
      // the command that asked for it stops; with "Always" the same 0 is accepted.
      if (g.m_displayMode == 2 && g.m_maximumScale < 1) {
        plat::MessageBox("Maximum scale must be greater than 0");
        dx->PrepareCtrl(m_pMaxScale);
        dx->Fail();
      }
    } else {
      // Without a group there is nothing to store into, so whatever was typed is dropped from the
      // members.
      reset();
    }
  }
  m_bInExchange = false;
}

void CMapGroupSpecDlg::FillList() {
  // Going through zero rows deletes the old items; the table owns the new ones. The selection is
  // lost as well, so callers follow with Highlight.
  m_pList->setRowCount(0);
  m_pList->setRowCount(static_cast<int>(m_groups.size()));
  for (size_t i = 0; i < m_groups.size(); ++i) {
    const qvma::MapList& g = *m_groups[i];
    const int row = static_cast<int>(i);
    const QString cells[6] = {QString::number(row + 1), plat::ToQString(g.m_name),
                              QString::number(g.m_scale), QString::number(g.m_displayMode),
                              QString::number(g.m_maximumScale), g.m_displayed ? "Yes" : "No"};
    for (int c = 0; c < 6; ++c) m_pList->setItem(row, c, new QTableWidgetItem(cells[c]));
  }
}

void CMapGroupSpecDlg::Highlight() {
  // In NoSelection mode selectRow has no effect, so selecting is allowed just for this step.
  // Afterwards user clicks again cannot select rows by themselves, and the highlight keeps
  // following m_nCurrent.
  m_pList->setSelectionMode(QAbstractItemView::MultiSelection);
  m_pList->clearSelection();
  m_pList->setCurrentItem(nullptr);
  if (m_nCurrent >= 1 && m_nCurrent <= m_pList->rowCount()) m_pList->selectRow(m_nCurrent - 1);
  m_pList->setSelectionMode(QAbstractItemView::NoSelection);
  EnableControls();
}

// With no groups m_nCurrent is 0 and n is 0, so both comparisons switch the paging and moving
// buttons off. Move Up stays enabled on group 2, where OnMoveUp answers with a message.
void CMapGroupSpecDlg::EnableControls() {
  const int32_t n = static_cast<int32_t>(m_groups.size());
  const bool any = n > 0;
  m_pName->setEnabled(any);
  m_pScale->setEnabled(any);
  m_pMaxScale->setEnabled(any);
  GetDlgItem(6449)->setEnabled(any);
  GetDlgItem(6444)->setEnabled(m_nCurrent > 1);
  GetDlgItem(6450)->setEnabled(m_nCurrent > 1);
  GetDlgItem(6445)->setEnabled(m_nCurrent < n);
  GetDlgItem(6451)->setEnabled(m_nCurrent < n);
}

// A return inside the change ends only the change; the reload, the list and the highlight still
// follow. The template can be defined here because its callers are in this file.
template <class F>
void CMapGroupSpecDlg::Command(F&& change) {
  if (!UpdateData(true)) return;
  change();
  UpdateData(false);
  FillList();
  Highlight();
}

void CMapGroupSpecDlg::OnClickList(int row) {
  if (!UpdateData(true)) {
    // The click selected nothing, and the current group stays the one whose values were refused.
    Highlight();
    return;
  }
  if (row >= 0 && row < static_cast<int>(m_groups.size())) m_nCurrent = row + 1;
  UpdateData(false);
  Highlight();
}

void CMapGroupSpecDlg::OnPrev() {
  Command([this] {
    if (m_nCurrent > 1) --m_nCurrent;
  });
}

void CMapGroupSpecDlg::OnNext() {
  Command([this] {
    if (m_nCurrent < static_cast<int32_t>(m_groups.size())) ++m_nCurrent;
  });
}

// The store itself is the change here: it puts the clicked mode or display state into the group,
// and the table is then refilled from it.
void CMapGroupSpecDlg::OnModeOrDisplay() {
  if (!UpdateData(true)) return;
  FillList();
  Highlight();
}

// The new group goes to the end and becomes current: after three groups it is "Map group 4" with
// current number 4. The number is the position, so a name can occur again after a deletion.
void CMapGroupSpecDlg::OnAddGroup() {
  Command([this] {
    const int32_t number = static_cast<int32_t>(m_groups.size()) + 1;
    char name[48];
    std::snprintf(name, sizeof name, "Map group %d", number);
    m_groups.emplace_back(new qvma::MapList(name, 1, 1, 50000, 100000));
    m_nCurrent = number;
  });
}

// The number stays as it is: deleting 2 of 3 makes the former third group current, and deleting 3
// of 3 leaves 3 for the reload to clamp to 2.
void CMapGroupSpecDlg::OnDeleteSelection() {
  Command([this] {
    if (m_nCurrent == 1) {
      plat::MessageBox(kNotDeleted);
      return;
    }
    if (qvma::MapList* g = Current()) {
      g->DeleteContents();
      m_groups.erase(m_groups.begin() + (m_nCurrent - 1));
    }
  });
}

void CMapGroupSpecDlg::OnMoveUp() {
  Command([this] {
    // Moving group 2 up would push the background map out of first place, just as moving group 1
    // down would.
    if (m_nCurrent == 2) {
      plat::MessageBox(kStaysFirst);
    } else if (m_nCurrent > 2 && Current()) {
      std::swap(m_groups[static_cast<size_t>(m_nCurrent - 1)],
                m_groups[static_cast<size_t>(m_nCurrent - 2)]);
      --m_nCurrent;
    }
  });
}

void CMapGroupSpecDlg::OnMoveDown() {
  Command([this] {
    if (m_nCurrent < 1 || m_nCurrent >= static_cast<int32_t>(m_groups.size())) return;
    if (m_nCurrent == 1) {
      plat::MessageBox(kStaysFirst);
      return;
    }
    std::swap(m_groups[static_cast<size_t>(m_nCurrent - 1)],
              m_groups[static_cast<size_t>(m_nCurrent)]);
    ++m_nCurrent;
  });
}

void CMapGroupSpecDlg::OnSelectMaps() {
  Command([this] {
    qvma::MapList* g = Current();
    if (!g) return;
    std::vector<std::string> maps;
    if (!ChooseMaps(g->GetFiles(), maps)) return;
    // Replacing the maps on a copy: a map that cannot be added must not empty the group,
    // which would lose the project's maps at the next save.
    qvma::MapList trial(*g);
    if (trial.AddMaps(maps, false)) {
      // Only the two file lists are taken from the copy; the group object and its other settings
      // remain.
      g->m_files = trial.m_files;
      g->m_archiveFiles = trial.m_archiveFiles;
      return;
    }
    plat::MessageBox("The group keeps its maps: this map could not be added.\n\n" +
                     GetErrorBaseText(trial.m_error));
  });
}

bool CMapGroupSpecDlg::ChooseMaps(const std::vector<std::string>& maps,
                                  std::vector<std::string>& chosen) {
  CMapGroupDlg dlg(GetWindow());
  dlg.SetMapList(maps);
  if (dlg.DoModal() != plat::IdOk) return false;
  dlg.GetMapList(chosen);
  return true;
}

void CMapGroupSpecDlg::OnNameEdited() {
  qvma::MapList* g = Current();
  // An empty box is ignored, so clearing it to type a new name does not blank the group's name at
  // once.
  const std::string text = plat::FromQString(m_pName->text());
  if (!g || text.empty()) return;
  g->m_name = text.substr(0, 30);
  FillList();
  Highlight();
}

// Leading digits are enough: "250 m" gives 250, while "abc" leaves the scale alone. A maximum
// below 1 is accepted during typing and refused at the next store in mode 2.
void CMapGroupSpecDlg::OnScaleEdited(bool maximum) {
  qvma::MapList* g = Current();
  const std::string text = plat::FromQString((maximum ? m_pMaxScale : m_pScale)->text());
  if (!g || text.empty()) return;
  int value = 0;
  if (std::sscanf(text.substr(0, 30).c_str(), "%d", &value) == 1)
    (maximum ? g->m_maximumScale : g->m_scale) = value;
  FillList();
  Highlight();
}

// Adds groups until the list has the number in the box; a smaller number deletes none. With 3
// groups and 5 wanted, OnAddGroup runs twice. Its reload rewrites the box, but the wanted number
// was read beforehand.
void CMapGroupSpecDlg::OnGroupCountChanged() {
  if (!m_bInitialised || m_bInExchange) return;
  int wanted = 0;
  if (std::sscanf(plat::FromQString(m_pCount->text()).c_str(), "%d", &wanted) != 1) return;
  while (static_cast<int>(m_groups.size()) < wanted) {
    const size_t before = m_groups.size();
    OnAddGroup();
    // Without this a store that keeps failing would repeat the loop, and its message, without end.
    if (m_groups.size() == before) break;  // the controls did not store
  }
}

}  // namespace qvdlg
