/*
 * Builds a run's radar list out of radars created here or copied from a list file. The vectors
 * m_InternalList and m_ExternalList hold the data, and the two tree widgets only mirror them, row
 * i showing element i. A command changes a vector first, has FillList rebuild the tree, and then
 * brings the buttons, and where needed the selection, into line through EnableButtons or
 * SetSelection. Opening a file replaces the external list alone, and saving writes the internal
 * one. While the code itself changes the trees, m_bFilling mutes their selection signals.
 */
#include "radar/ui/sheet/radarselectdlg.h"

#include "radar/qvradarlist.h"
#include "radar/radardata.h"
#include "radar/ui/sheet/qvradaropenexdlg.h"
#include "radar/ui/sheet/radareditdlg.h"

#include "foundation/globalvars.h"
#include "foundation/ui/indexdialog.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Changes the current folder to the one stored under the key. When no folder is stored the current
// one stays, so callers cannot count on a change.
void GoToFolder(const char* key) {
  const std::string folder = GetGlobalVars().GetFolder(key);
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

// The list is created without a parent; adding it to a layout of the dialog hands it to the
// window, which then deletes it. The header labels must keep the order in which RadarRow returns
// its texts.
QTreeWidget* MakeRadarList() {
  auto* list = new QTreeWidget;
  list->setRootIsDecorated(false);
  // Several rows can be selected at once: OnAdd copies all of them, while the editing commands act
  // on the first one only.
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setHeaderLabels({"Name", "Easting", "Northing", "Height", "ASL", "Radius"});
  list->setMinimumWidth(360);
  return list;
}

QStringList RadarRow(const CRadarLocation& r) {
  char height[64];
  // Two decimals are for display only, so 60 shows as 60.00 and the stored height keeps its full
  // value.
  std::snprintf(height, sizeof height, "%.2lf", r.Height);
  return {QString::fromLatin1(r.Name.c_str()), QString::number(r.Easting),
          QString::number(r.Northing),         QString::fromLatin1(height),
          r.AboveSeaLevel ? "Yes" : "No",      QString::number(r.Radius)};
}

}  // namespace

CQVRadarListOpenDlg::CQVRadarListOpenDlg(QWidget* parent)
    : plat::Dialog(parent, "Open Radar List File") {
  // The cast is unchecked and relies on the base dialog having given its window a QVBoxLayout.
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* own = new QRadioButton("Quorvane radar list file");
  auto* ext = new QRadioButton("External radar list file");
  layout->addWidget(own);
  layout->addWidget(ext);
  AddControl(idQuorvane, own);
  AddControl(idExternal, ext);
  AddOkCancel();
}

void CQVRadarListOpenDlg::DoDataExchange(plat::DataExchange* dx) {
  // The order of the buttons sets the number: the first gives 0 and the second 1, the values
  // OnOpen tests for.
  plat::DDX_Radio(dx,
                  {static_cast<QAbstractButton*>(GetDlgItem(idQuorvane)),
                   static_cast<QAbstractButton*>(GetDlgItem(idExternal))},
                  m_nType);
}

CRadListTitleDlg::CRadListTitleDlg(QWidget* parent) : plat::Dialog(parent, "Radar List Title") {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* file = new QLabel;
  auto* title = new QLineEdit;
  layout->addWidget(file);
  layout->addWidget(new QLabel("Title :"));
  layout->addWidget(title);
  AddControl(idFile, file);
  AddControl(idTitle, title);
  AddOkCancel();
}

void CRadListTitleDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(idFile), m_strFileName);
  plat::DDX_Text(dx, GetDlgItem(idTitle), m_strTitle);
  // Comes after the exchange of the title, because it checks the value that exchange has just
  // stored.
  plat::DDV_MaxChars(dx, m_strTitle, 260);
}

CRadarSelectDlg::CRadarSelectDlg(CQVProject* project, QWidget* parent)
    : plat::Dialog(parent, "Select Radars"), m_pProject(project) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  m_pExternal = MakeRadarList();
  m_pInternal = MakeRadarList();
  AddControl(idExternalList, m_pExternal);
  AddControl(idInternalList, m_pInternal);
  auto* file = new QLabel;
  AddControl(idExternalFile, file);
  grid->addWidget(new QLabel("External radar list (read only)"), 0, 0);
  grid->addWidget(new QLabel("Radars used in this run"), 0, 2);
  grid->addWidget(file, 1, 0);
  grid->addWidget(m_pExternal, 2, 0);
  auto* middle = new QVBoxLayout;
  middle->addWidget(AddCommandButton(idAdd, "Add >>", [this] { OnAdd(); }));
  middle->addWidget(AddCommandButton(idAddAll, "Add All >>", [this] { OnAddAll(); }));
  middle->addStretch();
  grid->addLayout(middle, 2, 1);
  grid->addWidget(m_pInternal, 2, 2);
  auto* right = new QVBoxLayout;
  right->addWidget(AddCommandButton(idAddNew, "Add New", [this] { OnAddNew(); }));
  right->addWidget(AddCommandButton(idEdit, "Edit", [this] { OnEdit(); }));
  right->addWidget(AddCommandButton(idDelete, "Delete", [this] { OnDelete(); }));
  right->addWidget(AddCommandButton(idMoveUp, "Move Up", [this] { OnMoveUp(); }));
  right->addWidget(AddCommandButton(idMoveDown, "Move Down", [this] { OnMoveDown(); }));
  right->addStretch();
  grid->addLayout(right, 2, 3);
  auto* foot = new QHBoxLayout;
  foot->addWidget(AddCommandButton(idOpen, "Open (read only)", [this] { OnOpen(); }));
  foot->addWidget(AddCommandButton(idSaveAs, "Save Radar List As", [this] { OnSaveAs(); }));
  foot->addStretch();
  foot->addWidget(AddCommandButton(idHelp, "Help", [this] {
    if (m_Help) m_Help(kHelpContext);
  }));
  layout->addLayout(grid);
  layout->addLayout(foot);
  AddOkCancel();
  // The window is the context object of both connections, so they end with it and the lambdas are
  // not called through a deleted window.
  QObject::connect(m_pExternal, &QTreeWidget::itemSelectionChanged, GetWindow(),
                   [this] { OnSelectionChanged(false); });
  QObject::connect(m_pInternal, &QTreeWidget::itemSelectionChanged, GetWindow(),
                   [this] { OnSelectionChanged(true); });
}

CRadarSelectDlg::~CRadarSelectDlg() = default;

bool CRadarSelectDlg::OnInitDialog() {
  const bool ok = plat::Dialog::OnInitDialog();
  // Both lists show whatever the members hold when the dialog opens, so a caller fills them
  // beforehand.
  FillList(true);
  FillList(false);
  SetDlgItemText(idExternalFile, m_strExternalFile);
  EnableButtons();
  return ok;
}

void CRadarSelectDlg::OnOK() {
  // The limit is checked only here, so the list may grow past it while being edited and may be
  // saved that way. The subtraction below is unsigned and cannot wrap, since it runs only when the
  // size is above the limit; two radars too many give "delete 2 of them".
  if (m_InternalList.size() > static_cast<size_t>(CRadarData::kMaxRadars)) {
    plat::MessageBox("A run can use at most " + std::to_string(CRadarData::kMaxRadars) +
                     " radars.\n\nPlease delete " +
                     std::to_string(m_InternalList.size() - CRadarData::kMaxRadars) + " of them.");
    return;
  }
  plat::Dialog::OnOK();
}

void CRadarSelectDlg::FillList(bool internal) {
  // Rebuilding and reselecting rows raises selection signals. Without the flag OnSelectionChanged
  // would run in the middle and could overwrite the index that is still to be read below.
  m_bFilling = true;
  QTreeWidget* list = GetList(internal);
  list->clear();
  for (const CRadarLocation& r : internal ? m_InternalList : m_ExternalList)
    list->addTopLevelItem(new QTreeWidgetItem(RadarRow(r)));
  const int sel = internal ? m_nInternalSel : m_nExternalSel;
  // The stored index may be -1 or past the end of a shorter list; then no row is selected.
  if (sel >= 0 && sel < list->topLevelItemCount()) list->topLevelItem(sel)->setSelected(true);
  m_bFilling = false;
}

void CRadarSelectDlg::EnableButtons() {
  const int n = static_cast<int>(m_InternalList.size());
  const bool sel = m_nInternalSel >= 0 && m_nInternalSel < n;
  GetDlgItem(idEdit)->setEnabled(sel);
  GetDlgItem(idDelete)->setEnabled(sel);
  // With three radars and row 2 selected, Move Up is enabled and Move Down is not, as 2 is the
  // last row.
  GetDlgItem(idMoveUp)->setEnabled(sel && m_nInternalSel > 0);
  GetDlgItem(idMoveDown)->setEnabled(sel && m_nInternalSel < n - 1);
  GetDlgItem(idAdd)->setEnabled(m_nExternalSel >= 0);
  GetDlgItem(idAddAll)->setEnabled(!m_ExternalList.empty());
}

void CRadarSelectDlg::OnSelectionChanged(bool internal) {
  if (m_bFilling) return;
  QTreeWidget* list = GetList(internal);
  // The lowest selected row wins: with rows 2 and 5 selected the index becomes 2. With none
  // selected it becomes -1 and the other list is left alone.
  int first = -1;
  for (int i = 0; i < list->topLevelItemCount() && first < 0; ++i)
    if (list->topLevelItem(i)->isSelected()) first = i;
  (internal ? m_nInternalSel : m_nExternalSel) = first;
  if (first >= 0) {
    (internal ? m_nExternalSel : m_nInternalSel) = -1;
    // Clearing the other list raises its own signal, which would re-enter this method.
    m_bFilling = true;
    GetList(!internal)->clearSelection();
    m_bFilling = false;
  }
  EnableButtons();
}

// Needs the internal tree to match m_InternalList already, because the row is limited by the
// vector's size but looked up in the tree. Callers therefore run FillList(true) first.
void CRadarSelectDlg::SetSelection(int row) {
  const int last = static_cast<int>(m_InternalList.size()) - 1;
  row = std::max(-1, std::min(row, last));
  m_nInternalSel = row;
  m_bFilling = true;
  m_pInternal->clearSelection();
  if (row >= 0) {
    m_pInternal->topLevelItem(row)->setSelected(true);
    m_pInternal->setCurrentItem(m_pInternal->topLevelItem(row));
    m_nExternalSel = -1;
    m_pExternal->clearSelection();
  }
  m_bFilling = false;
  EnableButtons();
}

// Copies the radar into the dialog and back only after OK, so cancelling leaves it untouched.
// Members the dialog does not show, such as Pitch, keep their values.
bool CRadarSelectDlg::EditRadar(CRadarLocation* radar) {
  CRadarEditDlg dlg(GetWindow());
  dlg.m_strName = radar->Name;
  dlg.m_nEast = radar->Easting;
  dlg.m_nNorth = radar->Northing;
  dlg.m_dHeight = radar->Height;
  dlg.m_nAboveSeaLevel = radar->AboveSeaLevel;
  dlg.m_nRadius = radar->Radius;
  if (dlg.DoModal() != plat::IdOk) return false;
  radar->Name = dlg.m_strName;
  radar->Easting = dlg.m_nEast;
  radar->Northing = dlg.m_nNorth;
  radar->Height = dlg.m_dHeight;
  radar->AboveSeaLevel = dlg.m_nAboveSeaLevel;
  radar->Radius = dlg.m_nRadius;
  return true;
}

void CRadarSelectDlg::OnAddNew() {
  CRadarLocation r(0, 0, 0, 100.0, 0.0, 0, "");
  if (!EditRadar(&r)) return;
  r.Pitch = 0;
  // The new radar goes to the end, so the index of a radar selected before still fits.
  m_InternalList.push_back(r);
  FillList(true);
  EnableButtons();
}

// Reads the selection from the tree, not from m_nExternalSel, which knows only the first row.
// Radars already in the run are not looked for, so adding one twice gives two entries. The entries
// are copies, and editing them leaves the external list as it was.
void CRadarSelectDlg::OnAdd() {
  for (int i = 0; i < m_pExternal->topLevelItemCount(); ++i)
    if (m_pExternal->topLevelItem(i)->isSelected() && i < static_cast<int>(m_ExternalList.size()))
      m_InternalList.push_back(m_ExternalList[static_cast<size_t>(i)]);
  FillList(true);
  EnableButtons();
}

void CRadarSelectDlg::OnAddAll() {
  m_InternalList.insert(m_InternalList.end(), m_ExternalList.begin(), m_ExternalList.end());
  FillList(true);
  EnableButtons();
}

void CRadarSelectDlg::OnEdit() {
  const int row = m_nInternalSel;
  if (row < 0 || row >= static_cast<int>(m_InternalList.size())) return;
  // Editing works on a copy, so the list changes only when EditRadar reports success.
  CRadarLocation r = m_InternalList[static_cast<size_t>(row)];
  if (!EditRadar(&r)) return;
  m_InternalList[static_cast<size_t>(row)] = r;
  FillList(true);
  SetSelection(row);
}

void CRadarSelectDlg::OnDelete() {
  const int row = m_nInternalSel;
  if (row < 0 || row >= static_cast<int>(m_InternalList.size())) return;
  m_InternalList.erase(m_InternalList.begin() + row);
  FillList(true);
  // The same index now names the radar after the deleted one. Deleting row 2 of three leaves 1 as
  // the last row, so SetSelection picks 1; deleting the only radar gives -1.
  SetSelection(row);
}

void CRadarSelectDlg::OnMoveUp() {
  const int row = m_nInternalSel;
  if (row <= 0 || row >= static_cast<int>(m_InternalList.size())) return;
  std::swap(m_InternalList[static_cast<size_t>(row)], m_InternalList[static_cast<size_t>(row - 1)]);
  FillList(true);
  // The selection follows the moved radar, so repeated presses carry the same one further up.
  SetSelection(row - 1);
}

void CRadarSelectDlg::OnMoveDown() {
  const int row = m_nInternalSel;
  if (row < 0 || row + 1 >= static_cast<int>(m_InternalList.size())) return;
  std::swap(m_InternalList[static_cast<size_t>(row)], m_InternalList[static_cast<size_t>(row + 1)]);
  FillList(true);
  SetSelection(row + 1);
}

int CRadarSelectDlg::AskListKind() {
  CQVRadarListOpenDlg dlg(GetWindow());
  return dlg.DoModal() == plat::IdOk ? dlg.m_nType : -1;
}

bool CRadarSelectDlg::ImportExternal(std::string* fileName, std::vector<CRadarLocation>* radars) {
  CQVRadarOpenExDlg dlg(GetWindow());
  dlg.m_Help = m_Help;
  if (dlg.DoModal() != plat::IdOk) return false;
  *fileName = dlg.m_strFileName;
  *radars = dlg.m_Radars;
  return true;
}

bool CRadarSelectDlg::AskListTitle(const std::string& fileName, std::string* title) {
  CRadListTitleDlg dlg(GetWindow());
  dlg.m_strFileName = fileName;
  if (dlg.DoModal() != plat::IdOk) return false;
  *title = dlg.m_strTitle;
  return true;
}

void CRadarSelectDlg::ReadRadarListFile() {
  GoToFolder("Module");
  qvdlg::CIndexDialog index("[QVRADARLIST]", "Radar list data (*.WRD)|*.WRD|All (*.*)|*.*||",
                            "Wind Farm Radar Data Selection", "Index of radar data files", {},
                            CIndexFileList::kindText, GetWindow());
  index.SetKindName("radar list");
  if (index.DoModal() != plat::IdOk) return;
  const std::string path = index.GetPathName();
  // Set back before the file is looked for and read; the early return above leaves this to OnOpen.
  GoToFolder("Project");
  if (!plat::FindExisting(path)) {
    plat::MessageBox("Could not find radar data file\n\n" + path);
    return;
  }
  CQVRadarList list;
  if (!list.OnOpenDocument(path)) {
    plat::MessageBox("Error reading radar data file\n\n" + path);
    return;
  }
  // An empty list is reported but still replaces the external list, whereas a missing or
  // unreadable file leaves the previous one in place.
  if (list.m_Radars.empty())
    plat::MessageBox("There are no radar locations specified in the radar data file.");
  m_ExternalList = list.m_Radars;
  m_strExternalFile = path;
  // Reset before FillList, or the old index would select an unrelated row of the new list.
  m_nExternalSel = -1;
  SetDlgItemText(idExternalFile, path);
  FillList(false);
  EnableButtons();
}

void CRadarSelectDlg::OnOpen() {
  GoToFolder("Project");
  const int kind = AskListKind();
  if (kind == 1) {
    std::string file;
    std::vector<CRadarLocation> radars;
    if (ImportExternal(&file, &radars)) {
      m_strExternalFile = file;
      m_ExternalList = std::move(radars);
      m_nExternalSel = -1;
      SetDlgItemText(idExternalFile, file);
      FillList(false);
      EnableButtons();
    }
  } else if (kind == 0) {
    ReadRadarListFile();
  }
  // Runs for a cancelled question too, and undoes the folder change ReadRadarListFile may have
  // left behind.
  GoToFolder("Project");
}

void CRadarSelectDlg::OnSaveAs() {
  GoToFolder("Module");
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.defaultExtension = "WRD";
  request.filter = "Radar list data (*.WRD)|*.WRD||";
  request.initialFolder = plat::CurrentFolder();
  request.mustExist = false;
  request.confirmOverwrite = true;
  std::string title;
  // The title is asked for only once a file is chosen, and cancelling either step writes nothing.
  if (const auto path = plat::ChooseFile(request); path && AskListTitle(*path, &title)) {
    CQVRadarList list;
    list.m_Radars = m_InternalList;
    list.m_header.Title = title;
    list.m_nOutputFormat = 4;
    list.OnSaveDocument(*path);
  }
  GoToFolder("Project");
}
