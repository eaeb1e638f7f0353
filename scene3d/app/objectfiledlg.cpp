/*
 * Asks where a newly digitised object is to be stored, in a new file or in one already in the
 * caller's list, and runs the property dialogs for objects in an existing group. The constructor
 * builds the controls, OnInitDialog fills them from the caller's file list, and the enabling
 * follows the chosen radio button and list entry. Browse only fills the file name control; OnOK
 * moves the control contents into the members and checks them. The property functions report
 * through a result code and hand back an edited group only on Ok.
 */
#include "scene3d/app/objectfiledlg.h"

#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "mapdata/objects/group.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "scene3d/app/objectdialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cctype>

namespace {

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which a plain char above 127 can have.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// What Browse needs for one kind of object; the folder is relative to the project folder.
struct KindFiles {
  const char* kind;
  const char* folder;
  const char* filter;
  const char* extension;
};
// The kind names must be lower case, since OnBrowse lowers m_strKind before comparing: "Forest"
// finds "forest", but an entry spelt "Forest" would never match.
constexpr KindFiles kKinds[] = {
    {"forest", "Objects\\Forests", "Forest File (*.qof)|*.qof||", "qof"},
    {"tree", "Objects\\Trees", "Tree File (*.qot)|*.qot||", "qot"},
    {"hedge", "Objects\\Hedges", "Hedge File (*.qoh)|*.qoh||", "qoh"},
    {"model", "Objects\\Models", "Model File (*.qom)|*.qom||", "qom"},
};

std::string Project() { return GetGlobalVars().GetFolder("Project"); }

}  // namespace

QVObjectFileDlg::QVObjectFileDlg(const std::string& kind, QWidget* parent)
    : plat::Dialog(parent, "New Feature"), m_strKind(kind) {
  // Relies on the base dialog having given its window a vertical box layout; the cast is
  // unchecked.
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  for (int i = 0; i < 2; ++i) {
    auto* radio = new QRadioButton;
    AddControl(idFirstChoice + i, radio);
    m_Choices.push_back(radio);
    // clicked is emitted for user clicks, not when code checks a button, so OnInitDialog has to
    // call UpdateEnabling itself. i is captured by value as the choice number: 0 creates a file, 1
    // uses an existing one.
    QObject::connect(radio, &QRadioButton::clicked, GetWindow(), [this, i] {
      m_nChoice = i;
      UpdateEnabling();
    });
  }
  auto* box = new QGroupBox;
  auto* grid = new QGridLayout(box);
  grid->addWidget(m_Choices[0], 0, 0, 1, 3);
  grid->addWidget(new QLabel("File name :"), 1, 0);
  m_pFileName = new QLineEdit;
  m_pFileName->setReadOnly(true);
  AddControl(idFileName, m_pFileName);
  grid->addWidget(m_pFileName, 1, 1);
  m_pBrowse = AddCommandButton(idBrowse, "Browse", [this] { OnBrowse(); });
  grid->addWidget(m_pBrowse, 1, 2);
  grid->addWidget(new QLabel("File title :"), 2, 0);
  m_pTitle = new QLineEdit;
  m_pTitle->setMaxLength(260);
  AddControl(idTitle, m_pTitle);
  grid->addWidget(m_pTitle, 2, 1, 1, 2);
  grid->addWidget(m_Choices[1], 3, 0, 1, 3);
  m_pFiles2 = new QComboBox;
  AddControl(idFiles, m_pFiles2);
  grid->addWidget(m_pFiles2, 4, 0, 1, 3);
  QObject::connect(m_pFiles2, &QComboBox::currentIndexChanged, GetWindow(), [this](int index) {
    m_nIndex = index;
    UpdateEnabling();
  });
  layout->addWidget(box);
  AddOkCancel();
}

QVObjectFileDlg::~QVObjectFileDlg() = default;

bool QVObjectFileDlg::OnInitDialog() {
  GetWindow()->setWindowTitle(QString::fromStdString("New " + m_strKind));
  const std::string kind = Lower(m_strKind);
  m_Choices[0]->setText(QString::fromStdString("Create new " + kind + " file"));
  m_Choices[1]->setText(QString::fromStdString("Store with existing " + kind + " file"));
  m_FullPaths.clear();
  // Clearing and filling the box would emit currentIndexChanged, and the handler would overwrite
  // m_nIndex midway. With signals blocked, m_nIndex is set by hand below.
  m_pFiles2->blockSignals(true);
  m_pFiles2->clear();
  // A null list hides the choice altogether, while an empty one shows it with the second button
  // disabled.
  if (m_pFiles) {
    for (const std::string& f : *m_pFiles) {
      const std::string full = MakeFullPath(Project(), f);
      m_pFiles2->addItem(QString::fromStdString(MakeRelativePath(Project(), full)));
      // Kept in step with the box, so entry i of the box is m_FullPaths[i]. The box shows relative
      // paths, but the duplicate test in OnBrowse needs full ones.
      m_FullPaths.push_back(full);
    }
    m_nIndex = m_pFiles->empty() ? -1 : 0;
    m_pFiles2->setCurrentIndex(m_nIndex);
  } else {
    m_nIndex = -1;
    for (QAbstractButton* b : m_Choices) b->hide();
    m_pFiles2->hide();
  }
  m_pFiles2->blockSignals(false);
  const bool ok = plat::Dialog::OnInitDialog();
  UpdateEnabling();
  return ok;
}

void QVObjectFileDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, m_Choices, m_nChoice);
  plat::DDX_Text(dx, m_pFileName, m_strFileName);
  plat::DDX_Text(dx, m_pTitle, m_strTitle);
}

void QVObjectFileDlg::UpdateEnabling() {
  const bool create = m_nChoice == 0;
  m_pFiles2->setEnabled(!create);
  m_pTitle->setEnabled(create);
  m_pFileName->setEnabled(create);
  m_pBrowse->setEnabled(create);
  // An index of -1 means that no existing file is selected, so storing in one can't be chosen.
  m_Choices[1]->setEnabled(m_nIndex >= 0);
}

void QVObjectFileDlg::OnBrowse() {
  const std::string kind = Lower(m_strKind);
  const KindFiles* files = nullptr;
  for (const KindFiles& k : kKinds)
    if (kind == k.kind) files = &k;
  // A kind without a table entry has no folder or filter, so Browse does nothing.
  if (!files) return;
  const std::string folder = MakeFullPath(Project(), files->folder);
  plat::SetCurrentFolder(folder);
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.initialFolder = folder;
  request.filter = files->filter;
  request.defaultExtension = files->extension;
  request.mustExist = false;
  request.confirmOverwrite = true;
  const std::optional<std::string> chosen = plat::ChooseFile(request);
  if (!chosen) return;
  // A listed file is refused even if the user agreed to overwrite it. Case is ignored, so
  // "C:\Data\A.qof" matches "c:\data\a.qof".
  for (const std::string& existing : m_FullPaths) {
    if (Lower(existing) == Lower(*chosen)) {
      plat::MessageBox("The new file is in the existing file list and cannot be re-created.", "New Feature",
                       plat::Buttons::Ok, plat::Icon::Exclamation);
      return;
    }
  }
  // Only the control changes here; m_strFileName follows at the UpdateData call in OnOK.
  m_pFileName->setText(QString::fromStdString(*chosen));
  plat::SetCurrentFolder(Project());
}

void QVObjectFileDlg::OnOK() {
  // Must come before the test below, which reads the members and not the controls. Returning early
  // leaves the dialog open.
  if (!UpdateData(true)) return;
  if (m_nChoice == 0 && m_strFileName.empty()) {
    plat::MessageBox("Please specify a file name", "New Feature", plat::Buttons::Ok, plat::Icon::Exclamation);
    m_pFileName->setFocus();
    return;
  }
  plat::Dialog::OnOK();
}

PropertiesResult RunForestProperties(const qv::Group& group, int32_t number, QWidget* parent,
                                     smrt::ref_ptr<qv::Group>& edited) {
  // The group passed in stays unchanged: the dialog edits its own copy. number is 1-based and must
  // be set before DoModal.
  ForestPropDlg dialog(0, parent);
  dialog.SetGroup(&group);
  dialog.m_nCurrent = number;
  if (dialog.DoModal() != plat::IdOk) return PropertiesResult::Cancelled;
  // The reference taken here keeps the copy alive after the local dialog is destroyed. On cancel,
  // edited is left as it was.
  edited = dialog.GetGroup();
  return PropertiesResult::Ok;
}

// The dialogs of these kinds come with their own change.
PropertiesResult RunTreeProperties(const qv::Group&, int32_t, QWidget*, smrt::ref_ptr<qv::Group>&) {
  // edited isn't touched, so callers must look at the result before using it; the same holds for
  // the two functions below.
  return PropertiesResult::NotAvailable;
}
PropertiesResult RunHedgeProperties(const qv::Group&, int32_t, QWidget*, smrt::ref_ptr<qv::Group>&) {
  return PropertiesResult::NotAvailable;
}
PropertiesResult RunModelProperties(const qv::Group&, int32_t, QWidget*, smrt::ref_ptr<qv::Group>&) {
  return PropertiesResult::NotAvailable;
}
