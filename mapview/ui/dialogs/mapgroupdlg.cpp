/*
 * Gathers map paths from single picks, whole folders or wild cards and lets the user order and
 * delete them. The list box holds the working list: OnInitDialog fills it from m_mapList, the
 * commands change only the box, and OnOK copies it back. Additions go through AddPath, which drops
 * duplicates, while sorting and moving put back paths that were already listed. The commands that
 * change entries finish with AfterChange, directly or through Refill, so that the buttons match
 * the list.
 */
#include "mapview/ui/dialogs/mapgroupdlg.h"

#include "foundation/files/filesearch.h"
#include "foundation/images/dibworld.h"
#include "foundation/ui/dirdialog.h"
#include "foundation/ui/horzlistbox.h"
#include "foundation/ui/mfiledialog.h"
#include "mapview/ui/dialogs/wilddialog.h"
#include "mapview/mapcheck.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/drawing/text.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

namespace qvdlg {
namespace {

int CompareNoCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // tolower is undefined for negative values, which a plain char above 127 can have, hence the
    // cast.
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // When one string begins with the other, the shorter comes first: "map" before "map1".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The order of a sorted list box: letter case only breaks ties.
bool SortsBefore(const std::string& a, const std::string& b) {
  const int c = CompareNoCase(a, b);
  // "A.png" and "a.png" are equal without case, so the plain comparison decides and puts the
  // capital first. Only identical strings are left without an order.
  return c != 0 ? c < 0 : a < b;
}

}  // namespace

CMapGroupDlg::CMapGroupDlg(QWidget* parent) : plat::Dialog(parent, "Select a Group of Maps") {
  QDialog* w = GetWindow();
  auto* layout = static_cast<QVBoxLayout*>(w->layout());
  m_pFolder = new QLineEdit;
  m_pFolder->setReadOnly(true);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(new QLabel("Folder:"));
  folderRow->addWidget(m_pFolder, 1);
  layout->addLayout(folderRow);
  AddControl(6401, m_pFolder);

  m_pList = new CHorzListBox;
  m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  AddControl(6405, m_pList);
  auto* middle = new QHBoxLayout;
  middle->addWidget(m_pList, 1);
  auto* buttons = new QVBoxLayout;
  // Rows are in screen order, not number order. AfterChange relies on the numbers: 6408 to 6413
  // must remain the commands that need a filled list.
  struct Button {
    int id;
    const char* text;
    void (CMapGroupDlg::*command)();
  } const table[] = {
      {6402, "Change Folder...", &CMapGroupDlg::OnChangeFolder},
      {6404, "Use Wild Cards to Specify Maps to be Added...", &CMapGroupDlg::OnWildCards},
      {6403, "Add All Folder Files", &CMapGroupDlg::OnAddAllFolderFiles},
      {6407, "Add Maps...", &CMapGroupDlg::OnAddMaps},
      {6409, "Delete Selection", &CMapGroupDlg::OnDeleteSelection},
      {6408, "Delete All", &CMapGroupDlg::OnDeleteAll},
      {6410, "Sort Maps  A-->Z", &CMapGroupDlg::OnSortAscending},
      {6411, "Sort Maps  Z-->A", &CMapGroupDlg::OnSortDescending},
      {6412, "Move Up", &CMapGroupDlg::OnMoveUp},
      {6413, "Move Down", &CMapGroupDlg::OnMoveDown},
  };
  for (const Button& b : table) {
    // The lambda runs long after this loop and the table are gone, so it captures its own copy of
    // the member pointer.
    auto command = b.command;
    buttons->addWidget(AddCommandButton(b.id, b.text, [this, command] { (this->*command)(); }));
  }
  buttons->addStretch(1);
  middle->addLayout(buttons);
  layout->addLayout(middle, 1);
  AddOkCancel();
}

bool CMapGroupDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  m_strFolder = plat::CurrentFolder();
  m_pFolder->setText(plat::PathToQString(m_strFolder));
  m_pList->ResetContent();
  // Going through AddPath also drops duplicates that the caller's list may contain.
  for (const std::string& p : m_mapList) AddPath(p);
  AfterChange();
  return true;
}

// Paths that differ only in letter case count as the same, and the one listed first stays. Each
// call walks the whole list.
bool CMapGroupDlg::AddPath(const std::string& path) {
  for (int i = 0; i < m_pList->count(); ++i)
    if (CompareNoCase(m_pList->GetPath(i), path) == 0) return false;
  m_pList->AddPath(path);
  return true;
}

std::vector<std::string> CMapGroupDlg::ListedPaths() const {
  std::vector<std::string> paths;
  for (int i = 0; i < m_pList->count(); ++i) paths.push_back(m_pList->GetPath(i));
  return paths;
}

void CMapGroupDlg::AfterChange() {
  const bool any = m_pList->count() > 0;
  // These are the delete, sort and move buttons; the ones that add maps stay enabled on an empty
  // list.
  for (int id = 6408; id <= 6413; ++id)
    if (QWidget* b = GetDlgItem(id)) b->setEnabled(any);
}

void CMapGroupDlg::Refill(const std::vector<std::string>& paths) {
  m_pList->ResetContent();
  for (const std::string& p : paths) m_pList->AddPath(p);
  AfterChange();
}

void CMapGroupDlg::OnChangeFolder() {
  CDirDialog dlg(GetWindow());
  dlg.DoModal();
  if (!dlg.m_bAccepted) return;
  m_strFolder = dlg.GetFolder();
  m_pFolder->setText(plat::PathToQString(m_strFolder));
}

void CMapGroupDlg::AddFolderFiles(const std::string& pattern) {
  CFileSearch search;
  std::vector<std::string> names;
  search.FindFiles(m_strFolder + "/" + pattern, names);
  // The search gives names without their folder, so it is put in front again before the duplicate
  // check, which compares full paths.
  for (const std::string& name : names) AddPath(m_strFolder + "/" + name);
  AfterChange();
}

void CMapGroupDlg::OnWildCards() {
  CWildDialog dlg(GetWindow());
  dlg.m_strFolder = m_strFolder;
  if (dlg.DoModal() != plat::IdOk) return;
  // An empty entry searches with "*.*", just as Add All Folder Files does.
  AddFolderFiles(dlg.m_strWild.empty() ? "*.*" : dlg.m_strWild);
}

void CMapGroupDlg::OnAddAllFolderFiles() { AddFolderFiles("*.*"); }

void CMapGroupDlg::OnAddMaps() {
  // The current folder is noted here and set again at the end, so a change made while the file
  // dialog is open does not outlast the command.
  const std::string working = plat::CurrentFolder();
  CDIBWorld image;
  const std::string filter = image.GetImportFilter();
  // An error is only reported; the file dialog still opens with the filter obtained.
  if (image.m_nError) plat::MessageBox(image.GetErrorMessage());
  CMFileDialog dlg(filter, m_strFolder, GetWindow());
  dlg.m_nFilterIndex = plat::GetProfileInt("IMAGELOAD", "Filter", 1);
  std::vector<std::string> chosen;
  dlg.m_pStrings = &chosen;
  dlg.DoModal();
  // The chosen paths and the filter number are taken over only when the dialog sets this flag.
  if (dlg.m_bClosed) {
    for (const std::string& p : chosen) AddPath(p);
    plat::WriteProfileInt("IMAGELOAD", "Filter", dlg.m_nFilterIndex);
  }
  AfterChange();
  plat::SetCurrentFolder(working);
}

void CMapGroupDlg::OnDeleteSelection() {
  // Deleting moves up only the entries behind, which this backward walk has already seen. Going
  // forward with 2 and 3 selected, deleting 2 would turn 3 into 2 and skip it.
  for (int i = m_pList->count() - 1; i >= 0; --i)
    if (m_pList->item(i)->isSelected()) m_pList->DeleteString(i);
  AfterChange();
}

void CMapGroupDlg::OnDeleteAll() {
  m_pList->ResetContent();
  AfterChange();
}

void CMapGroupDlg::OnSortAscending() {
  std::vector<std::string> paths = ListedPaths();
  std::stable_sort(paths.begin(), paths.end(), SortsBefore);
  Refill(paths);
}

void CMapGroupDlg::OnSortDescending() {
  std::vector<std::string> paths = ListedPaths();
  std::stable_sort(paths.begin(), paths.end(), SortsBefore);
  // Reversing the ascending order makes this its exact mirror, including entries that differ only
  // in case.
  std::reverse(paths.begin(), paths.end());
  Refill(paths);
}

void CMapGroupDlg::SelectionBounds(int& first, int& last) const {
  // Both stay -1 without a selection. Gaps do not count: with entries 1 and 4 selected the bounds
  // are 1 and 4, and the moves treat 2 and 3 as part of the block.
  first = last = -1;
  for (int i = 0; i < m_pList->count(); ++i)
    if (m_pList->item(i)->isSelected()) {
      if (first < 0) first = i;
      last = i;
    }
}

// The entry above the selection goes to where the last selected entry is, so the
// selected block moves up by one and stays selected.
void CMapGroupDlg::OnMoveUp() {
  int first = -1, last = -1;
  SelectionBounds(first, last);
  // Stops both without a selection (-1) and when the block is already at the top (0).
  if (first <= 0) return;
  const std::string above = m_pList->GetPath(first - 1);
  m_pList->DeleteString(first - 1);
  // With A B C D and B C selected, first is 1 and last is 2. Removing A leaves B C D, and
  // inserting it at 2 gives B C A D.
  m_pList->InsertPath(last, above);
  AfterChange();
}

void CMapGroupDlg::OnMoveDown() {
  int first = -1, last = -1;
  SelectionBounds(first, last);
  if (last < 0 || last >= m_pList->count() - 1) return;
  const std::string below = m_pList->GetPath(last + 1);
  m_pList->DeleteString(last + 1);
  // The removed entry lay behind the block, so first is still valid: with A B C D and B C
  // selected, D goes in at 1 and gives A D B C.
  m_pList->InsertPath(first, below);
  AfterChange();
}

void CMapGroupDlg::OnOK() {
  if (!UpdateData(true)) return;
  m_mapList.clear();
  CMapCheck check;
  for (int i = 0; i < m_pList->count(); ++i) {
    const std::string path = m_pList->GetPath(i);
    // The path is stored before its check, so with m_bCheckMaps off the list is taken as it
    // stands.
    m_mapList.push_back(path);
    if (!m_bCheckMaps) continue;
    std::string message;
    if (!check.IsOK(path, message, true)) {
      // The first map that fails empties the result, so no partial list is left, and the dialog
      // stays open with the list box unchanged.
      m_mapList.clear();
      plat::MessageBox(message);
      m_pList->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  EndDialog(plat::IdOk);
}

}  // namespace qvdlg
