/*
 * Lets the user pick wind farms from one run or viewpoint file and copy them into a list of other
 * such files. CCopyQVDlg keeps its state in m_strSource, m_Names and m_Destinations; its commands
 * change these and then redraw the list boxes from them. Choosing farms is handed to CQVSelectDlg,
 * which reopens the source file, works on the caller's name list and writes it back on OK. The
 * file work itself is left to CFarmCopy: LoadSourceFarms fills the names, CheckCopy must pass,
 * then Copy runs. The copy dialog stays open afterwards, so several copies can be made before
 * leaving.
 */
#include "photomontage/ui/viewpoints/copyfarmsdlg.h"

#include "datadocs/project/qvproject.h"
#include "foundation/files/filesearch.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "foundation/ui/dirdialog.h"
#include "foundation/ui/horzlistbox.h"
#include "foundation/ui/mfiledialog.h"
#include "mapview/ui/dialogs/wilddialog.h"
#include "photomontage/data/qvwiredata.h"
#include "photomontage/import/farmcopy.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The cast is unchecked, so the dialog window's top layout must be a QVBoxLayout.
QVBoxLayout* CopyLayout(plat::Dialog& dlg) { return static_cast<QVBoxLayout*>(dlg.GetWindow()->layout()); }

constexpr const char* kCopyFilter =
    "Photomontage run files (*.QVV)|*.QVV|Viewpoint files (*.VPT)|*.VPT|All (*.*)|*.*||";

// Column widths follow the screen scale in percent: 150 gives widths of 225 and 375 pixels, while
// zero or a negative value counts as 100 percent.
QTreeWidget* FarmTable(plat::Dialog& dlg, int id) {
  auto* t = new QTreeWidget;
  t->setRootIsDecorated(false);
  t->setSelectionMode(QAbstractItemView::ExtendedSelection);
  t->setColumnCount(2);
  t->setHeaderLabels({"Layout", "Label"});
  const int32_t percent = GetGlobalVars().ScreenScale;
  const double scale = percent > 0 ? percent / 100.0 : 1.0;
  t->setColumnWidth(0, static_cast<int>(std::lround(150 * scale)));
  t->setColumnWidth(1, static_cast<int>(std::lround(250 * scale)));
  dlg.AddControl(id, t);
  return t;
}

}  // namespace

// The names pointer is both input and output and may be null. The dialog keeps the pointer itself,
// so the list must outlive it.
CQVSelectDlg::CQVSelectDlg(CQVProject* project, const CMapRegion* region, std::string source,
                           std::vector<std::string>* names, QWidget* parent)
    : plat::Dialog(parent, "Select Wind Farms"), m_pProject(project), m_pRegion(region),
      m_strSource(std::move(source)), m_pNames(names) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Source file name :"));
  auto* sourceLabel = new QLabel;
  AddControl(idSource, sourceLabel);
  row->addWidget(sourceLabel, 1);
  CopyLayout(*this)->addLayout(row);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Wind Farms in Source File:"), 0, 0);
  grid->addWidget(new QLabel("Wind Farms to be Copied:"), 0, 2);
  m_pSource = FarmTable(*this, idSourceList);
  m_pChosen = FarmTable(*this, idChosenList);
  // Overrides the extended selection set by FarmTable, because OnDelete removes one row at a time.
  m_pChosen->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->addWidget(m_pSource, 1, 0);
  auto* middle = new QVBoxLayout;
  middle->addWidget(AddCommandButton(idAdd, "Add >>", [this] { OnAdd(); }));
  middle->addWidget(AddCommandButton(idAddAll, "Add All >>", [this] { OnAddAll(); }));
  middle->addWidget(AddCommandButton(idDelete, "Delete", [this] { OnDelete(); }));
  middle->addWidget(AddCommandButton(idDeleteAll, "Delete All", [this] { OnDeleteAll(); }));
  middle->addStretch();
  middle->addWidget(AddCommandButton(idHelp, "Help", [this] {
    if (m_Help) m_Help(kHelpContext);
  }));
  grid->addLayout(middle, 1, 1);
  grid->addWidget(m_pChosen, 1, 2);
  CopyLayout(*this)->addLayout(grid);
  AddOkCancel();
  // A selection in one list clears the other's.
  QObject::connect(m_pSource, &QTreeWidget::itemSelectionChanged, GetWindow(), [this] {
    // The test for a non-empty selection keeps the lists from clearing each other in turn. The
    // blocker stops clearSelection from running the other handler; the single UpdateButtons call
    // below then sees both lists in their final state.
    if (!m_pSource->selectedItems().isEmpty()) {
      const QSignalBlocker b(m_pChosen);
      m_pChosen->clearSelection();
    }
    UpdateButtons();
  });
  QObject::connect(m_pChosen, &QTreeWidget::itemSelectionChanged, GetWindow(), [this] {
    if (!m_pChosen->selectedItems().isEmpty()) {
      const QSignalBlocker b(m_pSource);
      m_pSource->clearSelection();
    }
    UpdateButtons();
  });
}

// If the source can't be opened, a message appears and the dialog still opens, with empty lists.
// Rows of m_pSource are added in the order of m_Farms and must stay so, since OnAdd uses the row
// number as an index into m_Farms.
bool CQVSelectDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  SetDlgItemText(idSource, m_strSource);
  m_Farms.clear();
  CFarmFile file;
  if (!file.Open(m_pProject, m_pRegion, m_strSource)) {
    plat::MessageBox(std::string(CFarmFile::IsRunFile(m_strSource) ? "Error opening source photomontage file\n\n"
                                                                   : "Error opening source viewpoint file\n\n") +
                     m_strSource);
  } else {
    const CQvWireData& w = *file.Wire();
    for (int32_t i = 0; i < w.GetFarmCount(); ++i)
      m_Farms.emplace_back(w.m_Farms[static_cast<size_t>(i)].LayoutFile, w.m_Farms[static_cast<size_t>(i)].Label);
  }
  m_pSource->clear();
  for (const auto& [layout, label] : m_Farms)
    m_pSource->addTopLevelItem(new QTreeWidgetItem({QString::fromLatin1(layout.c_str()), QString::fromLatin1(label.c_str())}));
  m_pChosen->clear();
  // Preselects the farms named by the caller, in the caller's order. A name that the source file
  // lacks gets no row and so is gone from the list after OK.
  if (m_pNames)
    for (const std::string& name : *m_pNames)
      for (const auto& [layout, label] : m_Farms)
        if (StringsEqualNoCase(layout, name)) AddRow(layout, label);
  UpdateButtons();
  return true;
}

// Compares the layout column without regard to case and ignores the label, so two farms with one
// layout file count as the same farm.
bool CQVSelectDlg::IsChosen(const std::string& layout) const {
  for (int i = 0; i < m_pChosen->topLevelItemCount(); ++i)
    if (StringsEqualNoCase(m_pChosen->topLevelItem(i)->text(0).toStdString(), layout)) return true;
  return false;
}

void CQVSelectDlg::AddRow(const std::string& layout, const std::string& label) {
  m_pChosen->addTopLevelItem(new QTreeWidgetItem({QString::fromLatin1(layout.c_str()), QString::fromLatin1(label.c_str())}));
}

// Walks the rows from the top, so farms selected together are added in file order, not in the
// order they were clicked. Those already chosen are skipped.
void CQVSelectDlg::OnAdd() {
  for (int i = 0; i < m_pSource->topLevelItemCount(); ++i) {
    if (!m_pSource->topLevelItem(i)->isSelected()) continue;
    const auto& [layout, label] = m_Farms[static_cast<size_t>(i)];
    if (!IsChosen(layout)) AddRow(layout, label);
  }
  UpdateButtons();
}

// Clearing first puts the result in source order whatever was chosen before. IsChosen is still
// needed for a layout that occurs twice in the source: A, B, a gives A, B.
void CQVSelectDlg::OnAddAll() {
  m_pChosen->clear();
  for (const auto& [layout, label] : m_Farms)
    if (!IsChosen(layout)) AddRow(layout, label);
  UpdateButtons();
}

void CQVSelectDlg::OnDelete() {
  QTreeWidgetItem* item = m_pChosen->currentItem();
  // A row can remain current after its selection was cleared by a click in the other list, so
  // being current isn't enough to delete it.
  if (!item || !item->isSelected()) return;
  const int row = m_pChosen->indexOfTopLevelItem(item);
  // takeTopLevelItem passes ownership to the caller, hence the delete.
  delete m_pChosen->takeTopLevelItem(row);
  const int count = m_pChosen->topLevelItemCount();
  // Selects the row that moved up, or the new last row, so Delete can be pressed repeatedly. With
  // three rows, deleting row 2 leaves two and min(2, 1) selects row 1; deleting row 0 selects the
  // new row 0.
  if (count > 0) m_pChosen->setCurrentItem(m_pChosen->topLevelItem(std::min(row, count - 1)));
  UpdateButtons();
}

void CQVSelectDlg::OnDeleteAll() {
  m_pChosen->clear();
  UpdateButtons();
}

void CQVSelectDlg::UpdateButtons() {
  GetDlgButton(idDelete)->setEnabled(!m_pChosen->selectedItems().isEmpty());
  GetDlgButton(idDeleteAll)->setEnabled(m_pChosen->topLevelItemCount() > 0);
  GetDlgButton(idAdd)->setEnabled(!m_pSource->selectedItems().isEmpty());
  GetDlgButton(idAddAll)->setEnabled(m_pSource->topLevelItemCount() > 0);
}

// The caller's list is changed only here, so cancelling leaves it as it was. It receives layout
// names, not labels, and becomes empty if nothing is chosen.
void CQVSelectDlg::OnOK() {
  if (m_pNames) {
    m_pNames->clear();
    for (int i = 0; i < m_pChosen->topLevelItemCount(); ++i)
      m_pNames->push_back(m_pChosen->topLevelItem(i)->text(0).toStdString());
  }
  EndDialog(plat::IdOk);
}

CCopyQVDlg::CCopyQVDlg(CQVProject* project, const CMapRegion* region, std::string folder, std::string source,
                       QWidget* parent)
    : plat::Dialog(parent, "Copy Wind Farms"), m_strSource(std::move(source)), m_strFolder(std::move(folder)),
      m_pProject(project), m_pRegion(region) {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Copy from :"), 0, 0);
  auto* sourceEdit = new QLineEdit;
  sourceEdit->setMaxLength(260);
  AddControl(idSource, sourceEdit);
  grid->addWidget(sourceEdit, 0, 1);
  grid->addWidget(AddCommandButton(idBrowse, "Browse", [this] { OnBrowse(); }), 0, 2);
  grid->addWidget(new QLabel("Folder :"), 1, 0);
  auto* folderEdit = new QLineEdit;
  folderEdit->setMaxLength(260);
  AddControl(idFolder, folderEdit);
  grid->addWidget(folderEdit, 1, 1);
  grid->addWidget(AddCommandButton(idChangeFolder, "Change Folder...", [this] { OnChangeFolder(); }), 1, 2);
  CopyLayout(*this)->addLayout(grid);
  auto* lists = new QGridLayout;
  lists->addWidget(new QLabel("Wind farms to be copied:"), 0, 0);
  lists->addWidget(new QLabel("Files to receive the copied wind farms:"), 0, 1);
  m_pFarms = new CHorzListBox;
  AddControl(idFarms, m_pFarms);
  m_pDestinations = new CHorzListBox;
  m_pDestinations->setSelectionMode(QAbstractItemView::ExtendedSelection);
  AddControl(idDestinations, m_pDestinations);
  lists->addWidget(m_pFarms, 1, 0);
  lists->addWidget(m_pDestinations, 1, 1);
  CopyLayout(*this)->addLayout(lists);
  auto* add = new QHBoxLayout;
  add->addWidget(AddCommandButton(idSelectFarms, "Select Wind Farms", [this] { OnSelectFarms(); }));
  add->addWidget(AddCommandButton(idAddFiles, "Add Files...", [this] { OnAddFiles(); }));
  add->addWidget(AddCommandButton(idAddAll, "Add All Folder Files", [this] { OnAddAllFolderFiles(); }));
  add->addWidget(AddCommandButton(idWild, "Use Wild Cards to Specify Files to be Added...", [this] { OnWildCards(); }));
  CopyLayout(*this)->addLayout(add);
  auto* del = new QHBoxLayout;
  del->addWidget(AddCommandButton(idDeleteSelection, "Delete Selection", [this] { OnDeleteSelection(); }));
  del->addWidget(AddCommandButton(idDeleteAll, "Delete All", [this] { OnDeleteAll(); }));
  CopyLayout(*this)->addLayout(del);
  auto* replace = new QRadioButton("Replace all existing wind farms with copied wind farms.");
  auto* append = new QRadioButton("Append copied wind farms.\nWind farms with the same name will be replaced.");
  AddControl(idReplace, replace);
  AddControl(idAppend, append);
  CopyLayout(*this)->addWidget(replace);
  CopyLayout(*this)->addWidget(append);
  auto* foot = new QHBoxLayout;
  foot->addWidget(AddCommandButton(idCopy, "Copy Wind Farms", [this] { OnCopy(); }));
  foot->addWidget(AddCommandButton(idHelp, "Help", [this] {
    if (m_Help) m_Help(131749);
  }));
  foot->addWidget(AddCommandButton(plat::IdCancel, "Exit / Cancel", [this] { OnCancel(); }));
  CopyLayout(*this)->addLayout(foot);
  // Typing in the source field changes the control but not m_strSource, so the buttons have to be
  // refreshed from this signal.
  QObject::connect(sourceEdit, &QLineEdit::textChanged, GetWindow(), [this] { UpdateButtons(); });
}

void CCopyQVDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(idSource), m_strSource);
  plat::DDV_MaxChars(dx, m_strSource, 260);
  plat::DDX_Text(dx, GetDlgItem(idFolder), m_strFolder);
  plat::DDV_MaxChars(dx, m_strFolder, 260);
  // The order of the buttons sets the value: 0 replaces, 1 appends. OnCopy tests for 1, so
  // swapping them would reverse the two modes.
  plat::DDX_Radio(dx, {GetDlgButton(idReplace), GetDlgButton(idAppend)}, m_nMode);
}

bool CCopyQVDlg::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  // Keeps the path the dialog was opened with, since OnBrowse and typing change m_strSource;
  // OnCopy passes both to CheckCopy.
  m_strOpenPath = m_strSource;
  if (!m_strSource.empty()) LoadSourceFarms();
  FillLists();
  return true;
}

// Rebuilds both boxes from the vectors, which hold the real data. Each destination gets one row in
// vector order, and OnDeleteSelection depends on that match.
void CCopyQVDlg::FillLists() {
  m_pFarms->ResetContent();
  for (const std::string& n : m_Names) m_pFarms->AddString(n);
  m_pDestinations->ResetContent();
  for (const std::string& d : m_Destinations) m_pDestinations->AddPath(d);
  UpdateButtons();
}

void CCopyQVDlg::UpdateButtons() {
  const bool any = !m_Destinations.empty();
  for (int id : {idDeleteAll, idDeleteSelection, idCopy}) GetDlgButton(id)->setEnabled(any);
  // Reads the control, not m_strSource, which lags behind typed text until the next
  // UpdateData(true).
  GetDlgButton(idSelectFarms)->setEnabled(!GetDlgItemText(idSource).empty());
}

// The boxes are refilled after a failure too, so they show whatever m_Names then holds. OnBrowse
// uses the result to decide whether to go back to the previous file.
bool CCopyQVDlg::LoadSourceFarms() {
  const CImportResult r = CFarmCopy::LoadSourceFarms(m_pProject, m_pRegion, m_strSource, m_Names);
  if (!r.ok) plat::MessageBox(r.message);
  if (m_pFarms) FillLists();
  return r.ok;
}

void CCopyQVDlg::OnBrowse() {
  UpdateData(true);
  const std::string folder = plat::CurrentFolder();
  plat::FileChoiceRequest req;
  req.filter = kCopyFilter;
  req.initialFolder = m_strFolder;
  const auto path = plat::ChooseFile(req);
  // The file chooser may change the process's current folder, so it is put back before the early
  // return, which covers a cancelled choice as well.
  plat::SetCurrentFolder(folder);
  if (!path) return;
  const std::string previous = m_strSource;
  m_strSource = *path;
  // A file that fails to load isn't kept as the source. The previous path is restored and loaded
  // again so that m_Names belongs to it.
  if (!LoadSourceFarms()) {
    m_strSource = previous;
    LoadSourceFarms();
  }
  UpdateData(false);
  UpdateButtons();
}

void CCopyQVDlg::OnSelectFarms() {
  UpdateData(true);
  // The dialog edits a copy, and m_Names changes only on OK. It reads the file now named in the
  // source field: with names A and B and a file holding B and C, only B starts out chosen.
  std::vector<std::string> names = m_Names;
  CQVSelectDlg dlg(m_pProject, m_pRegion, m_strSource, &names, GetWindow());
  dlg.m_Help = m_Help;
  if (dlg.DoModal() != plat::IdOk) return;
  m_Names = names;
  FillLists();
}

void CCopyQVDlg::OnChangeFolder() {
  UpdateData(true);
  qvdlg::CDirDialog dlg(GetWindow());
  dlg.m_strStartFolder = m_strFolder;
  if (dlg.DoModal() != plat::IdOk) return;
  m_strFolder = dlg.GetFolder();
  UpdateData(false);
}

// Paths are compared as text without regard to case, and the first spelling is kept. The order of
// adding is the order of the list.
void CCopyQVDlg::AddDestination(const std::string& path) {
  for (const std::string& d : m_Destinations)
    if (StringsEqualNoCase(d, path)) return;
  m_Destinations.push_back(path);
}

void CCopyQVDlg::AddMatching(const std::string& pattern) {
  CFileSearch search;
  std::vector<std::string> names;
  search.FindFiles(pattern, names);
  // The folder comes from the pattern itself and is joined to each name found, so the list holds
  // paths that don't depend on m_strFolder changing later.
  const std::string folder = plat::FolderPart(pattern);
  for (const std::string& n : names) AddDestination(plat::JoinPath(folder, n));
}

void CCopyQVDlg::OnAddFiles() {
  UpdateData(true);
  std::vector<std::string> chosen;
  qvdlg::CMFileDialog dlg(kCopyFilter, m_strFolder, GetWindow());
  dlg.m_pStrings = &chosen;
  dlg.DoModal();
  // Acceptance is read from m_bClosed, not from the result of DoModal.
  if (!dlg.m_bClosed) return;
  for (const std::string& p : chosen) AddDestination(p);
  FillLists();
}

void CCopyQVDlg::OnAddAllFolderFiles() {
  UpdateData(true);
  AddMatching(plat::JoinPath(m_strFolder, "*.VPT"));
  AddMatching(plat::JoinPath(m_strFolder, "*.QVV"));
  FillLists();
}

void CCopyQVDlg::OnWildCards() {
  UpdateData(true);
  qvdlg::CWildDialog dlg(GetWindow(), "Add files from the folder:",
                         {"e.g. V*.vpt = all viewpoint files starting with 'V'",
                          "e.g. V*.qvv = all photomontage files starting with 'V'"},
                         kWildId, kWildFolderId);
  dlg.m_strFolder = m_strFolder;
  if (dlg.DoModal() != plat::IdOk) return;
  // An empty wild card becomes *.*, which takes in files of other types too.
  AddMatching(plat::JoinPath(m_strFolder, dlg.m_strWild.empty() ? std::string("*.*") : dlg.m_strWild));
  FillLists();
}

void CCopyQVDlg::OnDeleteSelection() {
  std::vector<std::string> kept;
  // Row i stands for m_Destinations[i]. Survivors are gathered in a new vector so the indexes stay
  // matched during the loop; with nothing selected the list is unchanged.
  for (size_t i = 0; i < m_Destinations.size(); ++i)
    if (!m_pDestinations->item(static_cast<int>(i))->isSelected()) kept.push_back(m_Destinations[i]);
  m_Destinations = kept;
  FillLists();
}

void CCopyQVDlg::OnDeleteAll() {
  m_Destinations.clear();
  FillLists();
}

// Any failure shows its message and returns to the open dialog with the lists intact. m_bCopied is
// set only after Copy succeeds and is never reset here, so a later failed attempt doesn't undo it.
void CCopyQVDlg::OnCopy() {
  if (!UpdateData(true)) return;
  // Without a project, the current folder takes the place of the project folder.
  const std::string folder = m_pProject ? m_pProject->GetFolder() : plat::CurrentFolder();
  CImportResult r = CFarmCopy::CheckCopy(m_strSource, folder, m_Names, m_Destinations, m_strOpenPath);
  if (!r.ok) {
    plat::MessageBox(r.message);
    return;
  }
  CFarmCopy::Outcome outcome;
  r = CFarmCopy::Copy(m_pProject, m_pRegion, m_strSource, m_Names, m_Destinations, m_nMode == 1, outcome);
  if (!r.ok) {
    plat::MessageBox(r.message);
    return;
  }
  for (const std::string& m : outcome.messages) plat::MessageBox(m);
  plat::MessageBox(outcome.Summary(), {}, plat::Buttons::Ok, plat::Icon::Information);
  m_bCopied = 1;
}

// Yes returns to the dialog and No closes it; after a successful copy the question is skipped. The
// dialog ends with IdCancel even then, so a caller must look at m_bCopied to learn whether
// anything was copied.
void CCopyQVDlg::OnCancel() {
  if (!m_bCopied && plat::MessageBox("No wind farms have been copied.\nReturn to dialog?", {}, plat::Buttons::YesNo,
                                     plat::Icon::Question) == plat::IdYes)
    return;
  EndDialog(plat::IdCancel);
}
