/*
 * Edits the data folders of the application or of one project, and applies the application's
 * choice to the running program and the user settings. One table drives the controls, the checks
 * and their messages. The edit boxes and m_folders are separate copies: UpdateData(true) checks
 * the boxes and stores them, UpdateData(false) shows m_folders, and the buttons work between the
 * two. SetApplicationDefaultFolders fills m_folders before the dialog runs and reads it back only
 * after OK.
 */
#include "designer/ui/project/apppathdialog.h"

#include "designer/projectrules.h"
#include "designer/qvdesignapp.h"
#include "designer/ui/dialogs/fieldcheck.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "foundation/ui/dirdialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/drawing/text.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>

namespace qvdlg {
namespace {

// Folders are taken up to the system's limit on path length.
constexpr int kFolderLimit = PATH_MAX - 1;

// One row of the dialog: edit and browse are control ids, empty is the message when the box is
// blank, and missing is the message when the named folder does not exist.
struct FolderRow {
  const char* label;
  int edit;
  int browse;
  const char* empty;  // null: may be empty
  const char* missing;
};

// Indexed by CAppPathDialog::Folder, so the rows must stay in the order of that enum. The order
// also sets the layout from top to bottom and which failure is reported first.
const FolderRow kRows[CAppPathDialog::kFolders] = {
    {"Project data folder:", 4681, 4692, "Please specify a project data folder.",
     "The project data folder does not exist - please use the Browse button."},
    {"Turbine data folder:", 4682, 4688, "Please specify a turbine data folder.",
     "The turbine data folder does not exist - please use the Browse button."},
    {"Sky data folder:", 4702, 4703, nullptr,
     "The sky data folder does not exist - please use the Browse button."},
    {"Tree data folder:", 4704, 4705, nullptr,
     "The tree data folder does not exist - please use the Browse button."},
    {"Height data folder:", 4683, 4689, nullptr,
     "The height data folder does not exist - please use the Browse button."},
    {"Roughness data folder:", 4684, 4690, nullptr,
     "The roughness project data folder does not exist - please use the Browse button."},
    {"Map data folder:", 4685, 4691, nullptr,
     "The map data folder does not exist - please use the Browse button."},
};

}  // namespace

CAppPathDialog::CAppPathDialog(const std::string& title, QWidget* parent)
    : plat::Dialog(parent, "Project Folders"), m_strTitle(title) {
  SetHelpId(468);
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  for (int i = 0; i < kFolders; ++i) {
    const FolderRow& r = kRows[i];
    auto* edit = new QLineEdit;
    edit->setMaxLength(kFolderLimit);
    edit->setMinimumWidth(360);
    m_pEdits[static_cast<size_t>(i)] = edit;
    auto* label = new QLabel(r.label);
    // The label is not registered as a control, so it gets a name made from its edit's id, such as
    // "label4702" for the sky folder. OnInitDialog finds it by that name when it hides the row.
    label->setObjectName(QString("label%1").arg(r.edit));
    grid->addWidget(label, i, 0);
    grid->addWidget(edit, i, 1);
    const auto folder = static_cast<Folder>(i);
    grid->addWidget(AddCommandButton(r.browse, "Browse...", [this, folder] { OnBrowse(folder); }),
                    i, 2);
    AddControl(r.edit, edit);
  }
  layout->addLayout(grid);
  layout->addWidget(
      AddCommandButton(4686, "Set all other folders to sub-folders of the project data folder",
                       [this] { OnSubFolders(); }));
  layout->addWidget(
      AddCommandButton(4701, "Set all folders to Quorvane defaults", [this] { OnDefaults(); }));
  AddOkCancel();
  // The default chooser opens at start when there is one, and turns anything but an accepted
  // choice into an empty string, which OnBrowse takes as no change.
  m_chooseFolder = [this](const std::string& start) {
    CDirDialog dialog(GetWindow());
    if (!start.empty()) {
      dialog.m_strStartFolder = start;
      dialog.m_strCurrentFolder = start;
    }
    dialog.DoModal();
    return dialog.m_bAccepted ? dialog.GetFolder() : std::string();
  };
}

CAppPathDialog::~CAppPathDialog() = default;

// Application mode keeps every row and only replaces the window title. Project mode locks the
// project data folder, against which the others are placed, and hides the sky and tree rows.
bool CAppPathDialog::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  if (IsApplicationMode()) {
    GetWindow()->setWindowTitle(plat::ToQString(m_strTitle));
    return true;
  }
  m_pEdits[kProjectData]->setReadOnly(true);
  GetDlgItem(kRows[kProjectData].browse)->hide();
  for (Folder f : {kSky, kTree}) {
    m_pEdits[f]->hide();
    GetDlgItem(kRows[f].browse)->hide();
    if (auto* label = GetWindow()->findChild<QLabel*>(QString("label%1").arg(kRows[f].edit)))
      label->hide();
  }
  return true;
}

void CAppPathDialog::DoDataExchange(plat::DataExchange* dx) {
  // The exchange works on a copy, so a refused field leaves m_folders as it was.
  std::array<std::string, kFolders> values = m_folders;
  for (int i = 0; i < kFolders; ++i) {
    plat::DDX_Text(dx, m_pEdits[static_cast<size_t>(i)], values[static_cast<size_t>(i)]);
    plat::DDV_MaxChars(dx, values[static_cast<size_t>(i)], kFolderLimit);
  }
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  for (int i = 0; i < kFolders; ++i) {
    const std::string& v = values[static_cast<size_t>(i)];
    // Hidden folders of project mode pass through unchecked.
    if (!IsApplicationMode() && (i == kSky || i == kTree)) continue;
    // A blank box is refused only where the row has a message for it, that is for the project and
    // turbine folders. For the others blank is a valid value and skips the existence check.
    if (v.empty()) {
      if (kRows[i].empty) return RefuseField(dx, m_pEdits[static_cast<size_t>(i)], kRows[i].empty);
      continue;
    }
    if (!plat::IsFolder(v))
      return RefuseField(dx, m_pEdits[static_cast<size_t>(i)], kRows[i].missing);
  }
  // Reached only when every checked folder has passed, so m_folders changes as a whole or not at
  // all.
  for (int i = 0; i < kFolders; ++i)
    m_folders[static_cast<size_t>(i)] = TrimFolderSeparators(values[static_cast<size_t>(i)]);
  for (int i = 0; i < kFolders; ++i)
    m_pEdits[static_cast<size_t>(i)]->setText(
        plat::PathToQString(m_folders[static_cast<size_t>(i)]));
}

void CAppPathDialog::OnBrowse(Folder folder) {
  // The values are taken without stopping on a failed check.
  for (int i = 0; i < kFolders; ++i)
    m_folders[static_cast<size_t>(i)] =
        plat::PathFromQString(m_pEdits[static_cast<size_t>(i)]->text());
  // The chooser runs with the start folder as the process's current folder. That setting is shared
  // by the whole program, so the old one is put back at the end, whether or not a folder was
  // chosen.
  const std::string saved = plat::CurrentFolder();
  const std::string& start = m_folders[folder];
  if (!start.empty()) plat::SetCurrentFolder(start);
  const std::string chosen = m_chooseFolder ? m_chooseFolder(start) : std::string();
  if (!chosen.empty()) {
    m_folders[folder] = TrimFolderSeparators(chosen);
    m_pEdits[folder]->setText(plat::PathToQString(m_folders[folder]));
  }
  plat::SetCurrentFolder(saved);
}

void CAppPathDialog::OnSubFolders() {
  // Storing first makes the project data folder current and checked before the others are moved
  // below it. If a field is refused, nothing moves.
  if (!UpdateData(true)) return;
  const std::string& data = m_folders[kProjectData];
  std::vector<Folder> moved = {kTurbine, kHeight, kRoughness, kMap};
  // Sky and tree have no visible row in project mode, so they are left alone there.
  if (IsApplicationMode()) moved.insert(moved.end(), {kSky, kTree});
  for (Folder f : moved) m_folders[f] = MoveBelowDataFolder(m_folders[f], data);
  // Showing runs no existence check, so a moved folder that does not exist is refused only at the
  // next store, for instance on OK.
  UpdateData(false);
}

// Starts from m_folders without reading the boxes, so text typed since the last store is replaced.
// The project data folder must be settled first because the turbine, sky and tree folders are
// joined to it; in project mode it stays as it is. Height, roughness and map become blank, which
// their rows allow.
void CAppPathDialog::OnDefaults() {
  if (IsApplicationMode()) {
    // The user's own data folder stands where the Windows suite had its fixed drive.
    std::string data = TrimFolderSeparators(plat::UserDataFolder());
    if (data.empty()) data = m_folders[kProjectData];
    m_folders[kProjectData] = data;
    m_folders[kSky] = plat::JoinPath(data, "SkyData");
    m_folders[kTree] = plat::JoinPath(data, "TreeData");
  }
  m_folders[kTurbine] = plat::JoinPath(m_folders[kProjectData], "WTDB");
  m_folders[kHeight].clear();
  m_folders[kRoughness].clear();
  m_folders[kMap].clear();
  UpdateData(false);
}

// Warns, runs the dialog on copies of the app's folders, and after OK updates app, then the user
// settings, then the global variables. Cancel returns before anything is changed. Height,
// roughness and map folders go to app alone; the settings written here are the data, WTDB, sky,
// tree and contour ones.
void SetApplicationDefaultFolders(CQvDesignApp& app, bool projectOpen, QWidget* parent,
                                  const std::function<bool(CAppPathDialog&)>& run) {
  if (projectOpen) {
    plat::MessageBox("Default folders can only be changed when there is no project open.", {},
                     plat::Buttons::Ok, plat::Icon::Information);
    return;
  }
  plat::MessageBox(
      "WARNING : Only change the default folders if you fully understand the effects.\n\n"
      "A project stores the default folder locations at the time it is created.\n\n"
      "The stored locations in a project will not be changed. Those folders\n"
      "should not be deleted or moved because Quorvane will be unable to\n"
      "locate files that are referenced relative to the project folder.\n\n"
      "Any changes made here will only apply to new projects.",
      {}, plat::Buttons::Ok, plat::Icon::Information);
  CAppPathDialog dialog("Application Data Folders", parent);
  auto& f = dialog.m_folders;
  f[CAppPathDialog::kProjectData] = app.m_strData;
  f[CAppPathDialog::kTurbine] = app.m_strWTDB;
  f[CAppPathDialog::kSky] = app.m_strSkyData;
  f[CAppPathDialog::kTree] = app.m_strTreeData;
  f[CAppPathDialog::kHeight] = app.m_strPathAltitude;
  f[CAppPathDialog::kRoughness] = app.m_strPathRoughness;
  f[CAppPathDialog::kMap] = app.m_strPathMap;
  const bool ok = run ? run(dialog) : dialog.DoModal() == plat::IdOk;
  if (!ok) return;
  app.m_strData = f[CAppPathDialog::kProjectData];
  app.m_strWTDB = f[CAppPathDialog::kTurbine];
  app.m_strSkyData = f[CAppPathDialog::kSky];
  app.m_strTreeData = f[CAppPathDialog::kTree];
  app.m_strPathAltitude = f[CAppPathDialog::kHeight];
  app.m_strPathRoughness = f[CAppPathDialog::kRoughness];
  app.m_strPathMap = f[CAppPathDialog::kMap];

  // A failed write does not stop the sequence; report decides whether the user hears of it. Blank
  // sky and tree folders are not written, so their stored settings stay.
  auto write = [](const char* name, const std::string& value, bool report) {
    if (!WriteUserSetting(name, value.c_str()) && report)
      plat::MessageBox(std::string("Error setting ") + name + " to " + value);
  };
  write("PathData", app.m_strData, true);
  write("PathWTDB", app.m_strWTDB, true);
  if (!app.m_strSkyData.empty()) write("SkyData", app.m_strSkyData, false);
  if (!app.m_strTreeData.empty()) write("TreeData", app.m_strTreeData, false);

  // The contour file is a setting of its own and does not follow the data folder by itself. The
  // question comes up only when a path is stored and differs from the expected one by more than
  // letter case.
  const std::string stored = ReadUserSetting("PathContour");
  const std::string expected = plat::JoinPath(app.m_strData, "Profile/Contours/Config.CCF");
  if (!stored.empty() && !StringsEqualNoCase(stored, expected) &&
      plat::MessageBox("The stored contour configuration file name is :\n" + stored +
                           "\n\nThe default would normally be based on the project data folder "
                           "i.e. :\n" +
                           expected +
                           "\n\nDo want it reset to be based on the project data folder?",
                       {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes)
    write("PathContour", expected, true);

  // The globals are loaded from the settings as read back, not from app, so this must come after
  // the writes.
  qv::GlobalVars& g = GetGlobalVars();
  g.SetFolder("Data", ReadUserSetting("PathData"));
  g.SetFolder("WTDB", ReadUserSetting("PathWTDB"));
  g.SetFolder("TreeData", ReadUserSetting("TreeData"));
  g.SetFolder("SkyData", ReadUserSetting("SkyData"));
}

}  // namespace qvdlg
