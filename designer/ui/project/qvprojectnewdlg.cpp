/*
 * Runs two dialogs: one collects what a new project needs, the other holds the options for
 * checking and searching projects. In the first, each edit of the identifier is filtered and
 * handed to Propose, which rewrites the location and abbreviation fields directly; the member
 * strings follow only when DoDataExchange stores the controls. m_strLastFolder carries the
 * appended folder name from one proposal to the next, so that it can be taken off again. Storing
 * ends with a test of the path built from the members just stored. In the second, both buttons
 * store the controls, change the folder member and refresh the controls.
 */
#include "designer/ui/project/qvprojectnewdlg.h"

#include "designer/ui/dialogs/fieldcheck.h"
#include "foundation/files/textutil.h"
#include "foundation/ui/dirdialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/text.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>

namespace qvdlg {
namespace {

// Locations are taken up to the system's limit on path length.
constexpr int kLocationLimit = PATH_MAX - 1;

// Text made up only of separators comes back empty: "/" gives "", while "/work/AB//" gives
// "/work/AB".
std::string DropTrailingSeparators(std::string text) {
  while (!text.empty() && plat::IsSeparator(text.back())) text.pop_back();
  return text;
}

}  // namespace

CQVProjectNewDlg::CQVProjectNewDlg(QWidget* parent) : plat::Dialog(parent, "New Project") {
  SetHelpId(325);
  QDialog* w = GetWindow();
  auto* layout = static_cast<QVBoxLayout*>(w->layout());
  auto* grid = new QGridLayout;
  m_pIdentifier = new QLineEdit;
  m_pLocation = new QLineEdit;
  m_pAbbreviation = new QLineEdit;
  m_pTitle = new QLineEdit;
  m_pAutoNames = new QCheckBox("Automatic names");
  grid->addWidget(new QLabel("Project identifier:"), 0, 0);
  grid->addWidget(m_pIdentifier, 0, 1);
  grid->addWidget(new QLabel("Location:"), 1, 0);
  grid->addWidget(m_pLocation, 1, 1);
  grid->addWidget(AddCommandButton(3102, "Change Location...", [this] { OnChangeLocation(); }), 1, 2);
  grid->addWidget(new QLabel("Abbreviation:"), 2, 0);
  grid->addWidget(m_pAbbreviation, 2, 1);
  grid->addWidget(new QLabel("Title:"), 3, 0);
  grid->addWidget(m_pTitle, 3, 1, 1, 2);
  grid->addWidget(m_pAutoNames, 4, 1);
  layout->addLayout(grid);
  AddControl(3101, m_pLocation);
  AddControl(3103, m_pIdentifier);
  AddControl(3112, m_pAbbreviation);
  AddControl(3111, m_pTitle);
  AddControl(3113, m_pAutoNames);
  AddOkCancel();
  // textEdited is emitted for the user's typing but not for setText, so DoDataExchange can rewrite
  // this field without starting another proposal.
  QObject::connect(m_pIdentifier, &QLineEdit::textEdited, w, [this] { OnIdentifierChanged(); });
}

CQVProjectNewDlg::~CQVProjectNewDlg() = default;

// Characters are only dropped, never replaced or added, and DoDataExchange relies on that when it
// compares lengths. "Moor Farm.2" gives "MoorFarm2".
std::string CQVProjectNewDlg::FilterIdentifier(const std::string& text) {
  std::string word;
  for (unsigned char c : text) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '&' || c == '-' || c == '_';
    if (keep) word.push_back(static_cast<char>(c));
  }
  return word;
}

bool CQVProjectNewDlg::OnInitDialog() {
  MakeUpper(m_strProjectId);
  plat::Dialog::OnInitDialog();
  // The hidden box still takes part in the exchange: DoDataExchange reads m_nAutoNames back from
  // it, so the control cannot be removed on its own.
  m_pAutoNames->hide();
  m_pLocation->setText(plat::ToQString(m_strLocation));
  return true;
}

// Swaps the folder name appended last time for the new one. With "/work/AB" in the field and "AB"
// remembered, the word "ABC" takes off "AB", then the separator, and appends "/ABC". An empty word
// leaves "/work/", ready for the next name.
void CQVProjectNewDlg::Propose(const std::string& word) {
  std::string location = plat::FromQString(m_pLocation->text());
  const std::string& last = m_strLastFolder;
  // The size test keeps the subtraction from wrapping when the location is shorter than the
  // remembered name. An empty remembered name matches as well, and then nothing is erased.
  if (location.size() >= last.size() &&
      location.compare(location.size() - last.size(), last.size(), last) == 0)
    location.erase(location.size() - last.size());
  location = DropTrailingSeparators(location);
  if (!word.empty()) location += "/" + word.substr(0, word.find('.'));
  else location += "/";
  // Has to follow the comparison above, because "last" is a reference to this member and would
  // already hold the new word.
  m_strLastFolder = word;
  m_pLocation->setText(plat::ToQString(location));
  m_pAbbreviation->setText(plat::ToQString(word.substr(0, word.find(' '))));
}

void CQVProjectNewDlg::OnIdentifierChanged() {
  Propose(FilterIdentifier(plat::FromQString(m_pIdentifier->text())));
}

void CQVProjectNewDlg::OnChangeLocation() {
  CDirDialog picker(GetWindow());
  if (picker.DoModal() != 1) return;
  m_pLocation->setText(plat::ToQString(picker.GetFolder()));
  // The new proposal also rewrites the abbreviation from the identifier, replacing one the user
  // typed by hand.
  OnIdentifierChanged();
}

// Works from the members, not the controls, so typed text counts only once it has been stored.
// Location "/work/AB/" with abbreviation "AB" gives "/work/AB/AB.QVP".
std::string CQVProjectNewDlg::GetProjectPath() const {
  return plat::JoinPath(DropTrailingSeparators(m_strLocation), m_strAbbreviation + ".QVP");
}

void CQVProjectNewDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pLocation, m_strLocation);
  plat::DDV_MaxChars(dx, m_strLocation, kLocationLimit);
  plat::DDX_Text(dx, m_pIdentifier, m_strProjectId);
  plat::DDV_MaxChars(dx, m_strProjectId, 64);
  plat::DDX_Text(dx, m_pAbbreviation, m_strAbbreviation);
  plat::DDV_MaxChars(dx, m_strAbbreviation, 64);
  plat::DDX_Text(dx, m_pTitle, m_strTitle);
  plat::DDV_MaxChars(dx, m_strTitle, 255);
  plat::DDX_Check(dx, m_pAutoNames, m_nAutoNames);
  // The checks below need stored values that have passed the length limits, so loading the
  // controls or an earlier failure ends here.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;

  MakeUpper(m_strProjectId);
  if (m_strProjectId.empty()) return RefuseField(dx, m_pIdentifier, "Please enter a project identifier.");
  const std::string filtered = FilterIdentifier(m_strProjectId);
  m_pIdentifier->setText(plat::ToQString(filtered));
  // Because filtering only removes characters, equal lengths mean equal text. "MOOR 1" has six
  // characters and becomes "MOOR1" with five, so the user is shown the changed identifier and must
  // confirm again. One that filters down to nothing is caught by the empty test on the next
  // attempt.
  if (filtered.size() != m_strProjectId.size()) {
    m_strProjectId = filtered;
    return RefuseField(dx, m_pIdentifier,
                  "The project identifier has been changed to meet the restrictions specified.");
  }
  if (m_strLocation.empty()) return RefuseField(dx, m_pLocation, "Please enter a location.");
  if (m_strAbbreviation.empty())
    return RefuseField(dx, m_pAbbreviation, "Please enter a project abbreviation.");
  // The abbreviation names files inside the project folder.
  if (m_strAbbreviation.find_first_of("/\\") != std::string::npos)
    return RefuseField(dx, m_pAbbreviation,
                  "The project abbreviation cannot contain the folder separators / or \\.");
  // The path is formed only after the location and abbreviation are known to be filled in and the
  // abbreviation to hold no separator.
  const std::string path = GetProjectPath();
  if (plat::PathExists(path)) {
    const auto answer = plat::MessageBox(
        "Project :" + path + "\nalready exists\n\nDo you want to replace it?", {},
        plat::Buttons::YesNo, plat::Icon::Exclamation);
    if (answer != plat::IdYes) {
      dx->PrepareCtrl(m_pLocation);
      dx->Fail();
    }
  }
}

CQVProjectCheckDlg::CQVProjectCheckDlg(QWidget* parent)
    : plat::Dialog(parent, "Project Check and Search") {
  SetHelpId(431);
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  m_pAllowCheck = new QCheckBox("Allow project check in data files");
  m_pAllowSearch = new QCheckBox("Allow project search in data files");
  m_pCheckBlank = new QCheckBox("Check blank project names in data files");
  m_pNotNow = new QCheckBox("Do not check or search for this session");
  m_pFolder = new QLineEdit;
  // Read-only, so the user changes the folder through Browse and Clear alone.
  m_pFolder->setReadOnly(true);
  for (QWidget* c : {static_cast<QWidget*>(m_pAllowCheck), static_cast<QWidget*>(m_pAllowSearch),
                     static_cast<QWidget*>(m_pCheckBlank), static_cast<QWidget*>(m_pNotNow)})
    layout->addWidget(c);
  layout->addWidget(new QLabel("Folder not to be checked:"));
  layout->addWidget(m_pFolder);
  auto* row = new QHBoxLayout;
  row->addWidget(AddCommandButton(4315, "Browse", [this] { OnBrowse(); }));
  row->addWidget(AddCommandButton(4316, "Clear", [this] { OnClear(); }));
  layout->addLayout(row);
  AddControl(4310, m_pAllowCheck);
  AddControl(4311, m_pAllowSearch);
  AddControl(4312, m_pCheckBlank);
  AddControl(4313, m_pNotNow);
  AddControl(4314, m_pFolder);
  AddOkCancel();
}

CQVProjectCheckDlg::~CQVProjectCheckDlg() = default;

void CQVProjectCheckDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, m_pAllowCheck, m_bAllowCheck);
  plat::DDX_Check(dx, m_pAllowSearch, m_bAllowSearch);
  plat::DDX_Check(dx, m_pCheckBlank, m_bCheckBlank);
  plat::DDX_Check(dx, m_pNotNow, m_bNotNow);
  plat::DDX_Text(dx, m_pFolder, m_strFolder);
  plat::DDV_MaxChars(dx, m_strFolder, 260);
}

void CQVProjectCheckDlg::OnBrowse() {
  // Storing first keeps check box changes the user has just made; otherwise the refresh at the end
  // would put the older member values back. If storing fails, the picker does not open.
  if (!UpdateData(true)) return;
  CDirDialog picker(GetWindow());
  // A cancelled picker leaves the earlier folder in place.
  if (picker.DoModal() == 1) m_strFolder = picker.GetFolder();
  UpdateData(false);
}

void CQVProjectCheckDlg::OnClear() {
  // Stored first for the same reason as in OnBrowse: only the folder may change in the refresh.
  if (!UpdateData(true)) return;
  m_strFolder.clear();
  UpdateData(false);
}

}  // namespace qvdlg
