/*
 * Gathers the run files and settings for a batch export. Adding and deleting change m_Runs, and
 * ShowList then rebuilds the list box from it, so the box is a view whose rows stand for entries
 * in the same order. The width is in centimetres for the caller but in the chosen unit while the
 * dialog is open: OnInitDialog converts it on the way in, OnUnit on a change of unit and OnOK on
 * the way out. The caller's m_Files is filled in OnOK, after the checks have passed.
 */
#include "photomontage/ui/dialogs/exportbatchdlg.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/filesearch.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibworld.h"
#include "foundation/ui/dirdialog.h"
#include "foundation/ui/horzlistbox.h"
#include "foundation/ui/mfiledialog.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

namespace {

// Makes a folder from the global settings the current one, which affects the whole process and not
// just this dialog. With no folder stored under the key, the current folder stays as it is.
void BatchFolder(const char* key) {
  const std::string folder = GetGlobalVars().GetFolder(key);
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

}  // namespace

CQVExportBatchDlg::CQVExportBatchDlg(QWidget* parent)
    : plat::Dialog(parent, "Batch Export of Images"), m_pList(new CHorzListBox) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  // Several rows can be selected at once, which is why OnDelete collects a list of rows.
  m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  AddControl(idList, m_pList);
  layout->addWidget(m_pList);
  auto* adds = new QGridLayout;
  adds->addWidget(AddCommandButton(idAddFolder, "Add all photomontage run files in a folder",
                                   [this] { OnAddFolder(); }), 0, 0);
  auto* sub = new QCheckBox("Include subfolders");
  AddControl(idSubfolders, sub);
  adds->addWidget(sub, 0, 1);
  adds->addWidget(AddCommandButton(idAddFiles, "Add files", [this] { OnAddFiles(); }), 1, 0);
  adds->addWidget(AddCommandButton(idAddList, "Add all photomontage run files listed in a text file",
                                   [this] { OnAddList(); }), 2, 0);
  adds->addWidget(AddCommandButton(idExportList, "Export file names to a text file",
                                   [this] { OnExportList(); }), 2, 1);
  adds->addWidget(AddCommandButton(idDelete, "Delete", [this] { OnDelete(); }), 3, 0);
  adds->addWidget(AddCommandButton(idDeleteAll, "Delete all", [this] { OnDeleteAll(); }), 3, 1);
  layout->addLayout(adds);
  auto* grid = new QGridLayout;
  int row = 0;
  // The output place and the content each need a button group. Radio buttons under one parent
  // otherwise exclude each other, so choosing a content would clear the place. The window as
  // parent deletes the group.
  auto* place = new QButtonGroup(GetWindow());
  auto* same = new QRadioButton("Output to same folder as the input run file");
  auto* to = new QRadioButton("Output to folder");
  AddControl(idSameFolder, same);
  AddControl(idToFolder, to);
  place->addButton(same);
  place->addButton(to);
  grid->addWidget(same, row++, 0, 1, 3);
  grid->addWidget(to, row++, 0, 1, 3);
  auto* folder = new QLineEdit;
  AddControl(idFolder, folder);
  grid->addWidget(new QLabel("Folder:"), row, 0);
  grid->addWidget(folder, row, 1);
  grid->addWidget(AddCommandButton(idBrowseFolder, "Browse", [this] { OnBrowseFolder(); }), row++, 2);
  auto* pattern = new QLineEdit;
  AddControl(idPattern, pattern);
  grid->addWidget(new QLabel("File:"), row, 0);
  grid->addWidget(pattern, row, 1);
  grid->addWidget(AddCommandButton(idBrowseFile, "Browse", [this] { OnBrowseFile(); }), row++, 2);
  grid->addWidget(new QLabel("The output file name must include \"%R\" or \"%r\", which will be "
                             "replaced\nby the input run file name, and the image type e.g. %R.png"),
                  row++, 0, 1, 3);
  auto* width = new QLineEdit;
  auto* unit = new QComboBox;
  unit->addItems({"cm", "inches"});
  AddControl(idWidth, width);
  AddControl(idUnit, unit);
  grid->addWidget(new QLabel("Width :"), row, 0);
  grid->addWidget(width, row, 1);
  grid->addWidget(unit, row++, 2);
  grid->addWidget(new QLabel("Width (only used to scale text)"), row++, 0, 1, 3);
  layout->addLayout(grid);
  auto* content = new QButtonGroup(GetWindow());
  for (const auto& [id, text] :
       {std::pair<int, const char*>{idRendered, "Rendered turbines plus label if visible and not exported"},
        {idRenderedWire, "Rendered turbines plus label and wire-frame etc."},
        {idOutline, "Outline turbines plus label and wire-frame etc."}}) {
    auto* r = new QRadioButton(text);
    AddControl(id, r);
    content->addButton(r);
    layout->addWidget(r);
  }
  for (const auto& [id, text] :
       {std::pair<int, const char*>{idExportLabel, "Export Label (it will not appear on the photomontage)"},
        {idViewPhoto, "View photograph - switch off for wireframe only"}}) {
    auto* c = new QCheckBox(text);
    AddControl(id, c);
    layout->addWidget(c);
  }
  // AddFolder reads m_bSubfolders without an UpdateData, so the member has to follow each click at
  // once.
  QObject::connect(sub, &QAbstractButton::clicked,
                   [this] { m_bSubfolders = GetDlgButton(idSubfolders)->isChecked() ? 1 : 0; });
  // Connected after addItems, since filling an empty combo box selects its first item and would
  // call OnUnit before the controls are ready.
  QObject::connect(unit, qOverload<int>(&QComboBox::currentIndexChanged), [this] { OnUnit(); });
  AddOkCancel();
}

CQVExportBatchDlg::~CQVExportBatchDlg() = default;

bool CQVExportBatchDlg::OnInitDialog() {
  // Has to come before the width is first written to its field. The default 40 cm becomes about
  // 15.748 when the unit is inches.
  if (m_nUnit == 1) m_dWidth /= 2.54;
  const bool ok = plat::Dialog::OnInitDialog();
  // Also sets the two delete buttons, which start disabled when no run has been added yet.
  ShowList();
  return ok;
}

void CQVExportBatchDlg::DoDataExchange(plat::DataExchange* dx) {
  dx->PrepareCtrl(GetDlgItem(idWidth));
  plat::DDX_Text(dx, GetDlgItem(idWidth), m_dWidth);
  // The limits apply to the number as shown, in whichever unit is selected.
  plat::DDV_MinMaxDouble(dx, m_dWidth, 0.0, 100000.0);
  // Loading may change the combo box index and so call OnUnit, which returns at once because the
  // index then equals m_nUnit.
  plat::DDX_CBIndex(dx, static_cast<QComboBox*>(GetDlgItem(idUnit)), m_nUnit);
  // The position in this list is the value of m_nContent: 0 rendered, 1 rendered with wire frame,
  // 2 outline. It is not the order of the ids, where idOutline comes before idRenderedWire.
  plat::DDX_Radio(dx, {GetDlgButton(idRendered), GetDlgButton(idRenderedWire), GetDlgButton(idOutline)},
                  m_nContent);
  plat::DDX_Radio(dx, {GetDlgButton(idSameFolder), GetDlgButton(idToFolder)}, m_nPlace);
  plat::DDX_Check(dx, GetDlgButton(idExportLabel), m_bExportLabel);
  plat::DDX_Check(dx, GetDlgButton(idViewPhoto), m_bViewPhoto);
  plat::DDX_Check(dx, GetDlgButton(idSubfolders), m_bSubfolders);
  dx->PrepareCtrl(GetDlgItem(idPattern));
  plat::DDX_Text(dx, GetDlgItem(idPattern), m_strPattern);
  plat::DDV_MaxChars(dx, m_strPattern, 260);
  dx->PrepareCtrl(GetDlgItem(idFolder));
  plat::DDX_Text(dx, GetDlgItem(idFolder), m_strFolder);
  plat::DDV_MaxChars(dx, m_strFolder, 260);
}

// Rebuilds the box from scratch, so a selection is lost. Call it after a change to m_Runs, or the
// rows that OnDelete reads no longer match the entries.
void CQVExportBatchDlg::ShowList() {
  m_pList->ResetContent();
  for (const std::string& e : m_Runs.Entries()) m_pList->AddPath(e);
  const bool any = !m_Runs.Entries().empty();
  GetDlgItem(idDelete)->setEnabled(any);
  GetDlgItem(idDeleteAll)->setEnabled(any);
}

void CQVExportBatchDlg::AddFile(const std::string& path) {
  if (m_Runs.Add(path)) ShowList();
}

void CQVExportBatchDlg::AddFolder(const std::string& folder) {
  const std::string name = plat::FileNamePart(folder);
  // The test also stops the recursion for a folder whose own name begins with a dot, and for a
  // path that is no folder.
  if ((!name.empty() && name[0] == '.') || !plat::IsFolder(folder)) return;
  CFileSearch search;
  std::vector<std::string> files;
  search.FindFiles(plat::JoinPath(folder, "*.qvv"), files);
  for (const std::string& f : files) {
    // The result is cut to its name and joined to the folder again, which gives the same path
    // whether the search returns bare names or full paths.
    const std::string n = plat::FileNamePart(f);
    if (!n.empty() && n[0] != '.') m_Runs.Add(plat::JoinPath(folder, n));
  }
  if (m_bSubfolders) {
    std::vector<std::string> folders;
    search.FindFolders(plat::JoinPath(folder, "*"), folders);
    for (const std::string& f : folders) {
      const std::string n = plat::FileNamePart(f);
      // Leaving out names that begin with a dot also drops "." and "..", which would otherwise
      // make the recursion run without end. Each level adds its own files before going deeper.
      if (!n.empty() && n[0] != '.') AddFolder(plat::JoinPath(folder, n));
    }
  }
  ShowList();
}

void CQVExportBatchDlg::OnAddFolder() {
  qvdlg::CDirDialog dlg(GetWindow());
  if (dlg.DoModal() == plat::IdOk) AddFolder(dlg.GetFolder());
}

void CQVExportBatchDlg::OnAddFiles() {
  const std::string module = GetGlobalVars().GetFolder("Module");
  // Declared outside the block because the file dialog writes through a pointer to it and the
  // strings are used after that dialog is gone.
  std::vector<std::string> chosen;
  {
    qvdlg::CMFileDialog dlg("Run files (*.qvv)|*.qvv||", module, GetWindow());
    dlg.m_pStrings = &chosen;
    dlg.DoModal();
    // Unless the dialog was closed with a choice, whatever it has put in the list is dropped, and
    // the loop below adds nothing.
    if (!dlg.m_bClosed) chosen.clear();
  }
  BatchFolder("Project");
  for (const std::string& f : chosen) m_Runs.Add(f);
  ShowList();
}

void CQVExportBatchDlg::OnAddList() {
  BatchFolder("Module");
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Open;
  request.filter = "All (*.*)|*.*||";
  request.initialFolder = plat::CurrentFolder();
  const auto path = plat::ChooseFile(request);
  // Comes before the test for a cancelled choice, so both ways out switch back to the project
  // folder.
  BatchFolder("Project");
  if (!path) return;
  int32_t cause = 0;
  if (!m_Runs.ReadListFile(*path, &cause)) {
    const std::string subject = "\n\nAborted add file list - could not open file:\n" + *path + "\n";
    plat::MessageBox(GetErrorNumberText(cause, subject, "CQVExportBatchDlg::OnAddList()"));
  }
  // Runs after a failure too, so the box matches m_Runs however the reading ended.
  ShowList();
}

void CQVExportBatchDlg::OnExportList() {
  if (m_Runs.Entries().empty()) {
    plat::MessageBox("There are no files in the list - please select some");
    return;
  }
  BatchFolder("Module");
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.filter = "All (*.*)|*.*||";
  request.initialFolder = plat::CurrentFolder();
  // The list file is to be created, so a name that does not exist yet has to be accepted.
  request.mustExist = false;
  const auto path = plat::ChooseFile(request);
  BatchFolder("Project");
  if (!path) return;
  int32_t cause = 0;
  if (!WriteBatchListFile(*path, m_Runs.Entries(), &cause))
    plat::MessageBox("Aborted export - could not create file \n\n" +
                     GetErrorNumberText(cause, *path, "CQVExportBatchDlg::OnExportList()"));
}

void CQVExportBatchDlg::OnDelete() {
  std::vector<int32_t> rows;
  // The row numbers are all taken before Remove and ShowList, since the rebuild deletes the items
  // they come from. They follow the selection and are not sorted here. With nothing selected the
  // list is empty.
  for (QListWidgetItem* item : m_pList->selectedItems()) rows.push_back(m_pList->row(item));
  m_Runs.Remove(rows);
  ShowList();
}

void CQVExportBatchDlg::OnDeleteAll() {
  m_Runs.Clear();
  ShowList();
}

void CQVExportBatchDlg::OnBrowseFolder() {
  qvdlg::CDirDialog dlg(GetWindow());
  // Only the field changes here; m_strFolder gets the text at the next UpdateData(true). Cancel
  // leaves the field alone.
  if (dlg.DoModal() == plat::IdOk) SetDlgItemText(idFolder, dlg.GetFolder());
}

void CQVExportBatchDlg::OnBrowseFile() {
  const std::string folder = GetDlgItemText(idFolder);
  const std::string before = plat::CurrentFolder();
  // The output folder is made current just for the file choice, and only when output goes to a
  // given folder. It is put back straight after, ahead of the returns for an error or a cancelled
  // choice.
  if (GetDlgButton(idToFolder)->isChecked() && !folder.empty()) plat::SetCurrentFolder(folder);
  CDIBWorld image;
  int32_t filter = m_nImageType;
  const std::string path = image.SelectExportFile(&filter);
  plat::SetCurrentFolder(before);
  if (image.m_nError) {
    plat::MessageBox(image.GetErrorMessage(), {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return;
  }
  if (path.empty()) return;
  // The image type goes in as the starting filter and is stored again only once a file has been
  // chosen.
  m_nImageType = filter;
  // Only the name goes into the pattern. The output folder remains the one set by the radio
  // buttons and the folder field.
  SetDlgItemText(idPattern, plat::FileNamePart(path));
}

// Converts the width when the unit changes. Going from 40 cm to inches stores 15.74803149606...
// and shows "15.7480315". Going back, the text still matches, so the stored value is used and
// gives 40 again; the rounded text would give 40.00000001. Once the user edits the field, the text
// no longer matches and the typed number is converted instead.
void CQVExportBatchDlg::OnUnit() {
  double shown = std::atof(GetDlgItemText(idWidth).c_str());
  // The value last shown, unrounded, while the field still shows it.
  char last[64];
  std::snprintf(last, sizeof last, "%.10g", m_dShownWidth);
  if (GetDlgItemText(idWidth) == last) shown = m_dShownWidth;
  const int32_t unit = static_cast<QComboBox*>(GetDlgItem(idUnit))->currentIndex();
  if (unit == m_nUnit) return;
  m_nUnit = unit;
  m_dShownWidth = unit == 1 ? shown / 2.54 : shown * 2.54;
  char text[64];
  std::snprintf(text, sizeof text, "%.10g", m_dShownWidth);
  SetDlgItemText(idWidth, text);
}

void CQVExportBatchDlg::OnOK() {
  if (!UpdateData(true)) return;
  // The folder matters to the check only through the flag for output to a given folder. Any text
  // returned is shown, and the dialog stays open.
  const std::string error =
      BatchExportError(m_Runs.Entries().size(), m_nPlace == 1, m_strFolder, m_strPattern);
  if (!error.empty()) {
    plat::MessageBox(error);
    return;
  }
  m_Files = m_Runs.Entries();
  // Done after the last early return, so a refused OK leaves m_dWidth in the unit on display.
  // m_nUnit keeps its value, and OnInitDialog converts again at the next opening.
  if (m_nUnit == 1) m_dWidth *= 2.54;
  EndDialog(plat::IdOk);
}
