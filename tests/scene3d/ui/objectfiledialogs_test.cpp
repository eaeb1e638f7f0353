// The object file dialogs on a copy of the sample: the new-file choice with its refusals,
// and the group selection's rows, added and removed files, file information and the
// property dialog whose edits are saved into the object file.
#include "scene3d/ui/objectdialogs.h"

#include "datadocs/project/qvproject.h"
#include "foundation/errors/errorlist.h"
#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "foundation/ui/suminfodialog.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "scene3d/data/qvobjectdata.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/sceneobjects.h"
#include "tests/support/qtapp.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Runs the new-file dialog and the list of a kind's object files without a user: message boxes and
// file choices take their answers from scripted queues, so one call or click runs to its end, and
// the recorded texts and requests are checked afterwards. Answers are used in the order they were
// queued, so each must be queued before the click that needs it. The first test has an empty
// temporary project; the fixture's tests open a copy of the sample and change its run in place.
// The project folder is global state that the dialogs read, so it is set before they are
// initialised.
TEST(ObjectFileDialog, NewOrExistingFilesAndTheRefusedChoices) {
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice files;
  qvtest::TempDir dir;
  GetGlobalVars().SetFolder("Project", dir.Path());

  // Saving all objects into a new single file: only the new file's fields.
  {
    QVObjectFileDlg dialog("Forest");
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.GetWindow()->windowTitle().toStdString(), "New Forest");
    EXPECT_TRUE(dialog.GetDlgButton(4920)->isHidden());
    EXPECT_TRUE(dialog.GetDlgItem(QVObjectFileDlg::idExisting)->isHidden());
    // With no name typed OK must leave the dialog open: its result is still 0, and the same dialog
    // is then filled in and accepted below.
    dialog.OnOK();
    EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"Please specify a file name"}));
    EXPECT_EQ(dialog.GetWindow()->result(), 0);
    files->QueueAnswer(dir / "Objects/Forests/Ridge.qof");
    dialog.GetDlgButton(QVObjectFileDlg::idBrowse)->click();
    ASSERT_EQ(files->Requests().size(), 1u);
    EXPECT_EQ(files->Requests()[0].kind, plat::FileChoiceRequest::Kind::Save);
    EXPECT_EQ(files->Requests()[0].initialFolder, dir / "Objects/Forests");
    EXPECT_EQ(files->Requests()[0].filter, "Forest File (*.qof)|*.qof||");
    EXPECT_EQ(files->Requests()[0].defaultExtension, "qof");
    dialog.SetDlgItemText(QVObjectFileDlg::idTitle, "The ridge");
    dialog.OnOK();
    EXPECT_EQ(dialog.GetWindow()->result(), plat::IdOk);
    EXPECT_EQ(dialog.m_nChoice, 0);
    EXPECT_EQ(dialog.m_strFileName, dir / "Objects/Forests/Ridge.qof");
    EXPECT_EQ(dialog.m_strTitle, "The ridge");
  }
  // No open tree file: an empty list and no storing with an existing one.
  {
    // An empty list is not the same as no list. With m_pExisting unset, as above, both choices are
    // hidden; here they are shown, but the second is disabled. The dialog holds only a pointer, so
    // the list is declared before it and outlives it.
    const std::vector<std::string> none;
    QVObjectFileDlg dialog("Tree");
    dialog.m_pExisting = &none;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.GetDlgButton(4920)->text().toStdString(), "Create new tree file");
    EXPECT_EQ(dialog.GetDlgButton(4921)->text().toStdString(), "Store with existing tree file");
    EXPECT_EQ(static_cast<QComboBox*>(dialog.GetDlgItem(QVObjectFileDlg::idExisting))->count(), 0);
    EXPECT_FALSE(dialog.GetDlgButton(4921)->isEnabled());
    EXPECT_EQ(dialog.m_nExisting, -1);
  }
  // Open files listed relative to the project; one differing only in case is not re-created.
  {
    const std::vector<std::string> open = {".\\Objects\\Forests\\SMP001.qof", "Wood.qof"};
    QVObjectFileDlg dialog("Forest");
    dialog.m_pExisting = &open;
    dialog.OnInitDialog();
    auto* combo = static_cast<QComboBox*>(dialog.GetDlgItem(QVObjectFileDlg::idExisting));
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1).toStdString(), "Wood.qof");
    // The first open file is already picked although the combo is off, because creating a new file
    // is the choice in force at the start.
    EXPECT_EQ(dialog.m_nExisting, 0);
    EXPECT_FALSE(combo->isEnabled());
    messages->Clear();
    // The refused choice leaves the project folder current, not the kind's own folder.
    std::filesystem::create_directories(dir / "Objects/Forests");
    // Browsing changes the current folder of the whole process, so it is remembered here and put
    // back once checked; otherwise the following tests would start in this temporary folder.
    const std::string start = plat::CurrentFolder();
    files->QueueAnswer(dir / "objects/forests/smp001.QOF");
    dialog.GetDlgButton(QVObjectFileDlg::idBrowse)->click();
    // The list holds ".\Objects\Forests\SMP001.qof" and the choice is a full path in another case
    // with other separators. They match only once the entry is resolved against the project folder
    // and case is ignored.
    EXPECT_EQ(messages->Texts(),
              (std::vector<std::string>{
                  "The new file is in the existing file list and cannot be re-created."}));
    EXPECT_EQ(dialog.GetDlgItemText(QVObjectFileDlg::idFileName), "");
    // Compares what the two paths lead to, not their spelling, so a temporary folder reached
    // through a link still passes.
    EXPECT_TRUE(std::filesystem::equivalent(plat::CurrentFolder(), dir.Path()))
        << plat::CurrentFolder();
    plat::SetCurrentFolder(start);
    dialog.GetDlgButton(4921)->click();
    EXPECT_TRUE(combo->isEnabled());
    // A title is only asked for when a new file is made.
    EXPECT_FALSE(dialog.GetDlgItem(QVObjectFileDlg::idTitle)->isEnabled());
    // Row 1 differs from the row 0 picked at the start, so m_nExisting being 1 below shows that OK
    // reads the combo.
    combo->setCurrentIndex(1);
    dialog.OnOK();
    EXPECT_EQ(dialog.GetWindow()->result(), plat::IdOk);
    EXPECT_EQ(dialog.m_nChoice, 1);
    EXPECT_EQ(dialog.m_nExisting, 1);
  }
}

class GroupSelection : public ::testing::Test {
 protected:
  // The folders are set before the documents are opened, and old errors are cleared so that a
  // failed open prints only its own. A failed ASSERT here keeps the test's body from running.
  void SetUp() override {
    qvtest::CopySamples(dir);
    sample = dir / "Sample";
    GetGlobalVars().SetFolder("Project", sample);
    GetGlobalVars().SetFolder("Data", dir.Path());
    GetGlobalVars().SetFolder("TreeData", dir / "Trees");
    dir.Write("Trees/Oak.png", "png");
    GetErrorList().ClearError();
    ASSERT_TRUE(project.OnOpenDocument(sample + "/Sample.QVP"));
    ASSERT_TRUE(run.OnOpenDocument(sample + "/Quorvane3D/3SMP001.qv3")) << GetErrorList().GetText();
    run.SetProjectName("Sample");
  }
  // Joins file name and title of each row into one string, such as "Second.qof | title", so that a
  // single comparison covers the number of rows, their order and both columns.
  std::vector<std::string> Rows(GroupSelect& d) {
    std::vector<std::string> rows;
    QTreeWidget* list = d.GetList();
    for (int r = 0; r < list->topLevelItemCount(); ++r)
      rows.push_back(list->topLevelItem(r)->text(0).toStdString() + " | " +
                     list->topLevelItem(r)->text(1).toStdString());
    return rows;
  }
  // The row must exist: for one out of range Qt returns a null item, and the list would be left
  // with nothing current.
  void Select(GroupSelect& d, int row) { d.GetList()->setCurrentItem(d.GetList()->topLevelItem(row)); }

  // Declared first and therefore destroyed last, after the project and the run that were opened
  // from it.
  qvtest::TempDir dir;
  std::string sample;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice files;
  CQVProject project;
  QvSceneData run;
};

TEST_F(GroupSelection, AddRemoveAndTheFileInformation) {
  const std::string forests = sample + "/Objects/Forests";
  // A byte copy carries the same title inside, which is why both rows show one title below.
  std::filesystem::copy_file(forests + "/SMP001.qof", forests + "/Second.qof");
  dir.Write("Sample/Objects/Forests/Broken.qof", "[QUORVANEOBJECTDATA]\r\nnonsense\r\n");
  const std::string title = "The forestry block on the ridge's south-east flank";

  GroupSelect dialog(qv::kForestType, run);
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.GetWindow()->windowTitle().toStdString(), "Edit Forest File Properties");
  EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"SMP001.qof | " + title}));
  EXPECT_EQ(dialog.GetList()->columnWidth(1), 700);
  // These three buttons work on the current row, so they are off until Select makes one current.
  for (int id : {3492, 3493, 3494}) EXPECT_FALSE(dialog.GetDlgButton(id)->isEnabled()) << id;
  Select(dialog, 0);
  for (int id : {3492, 3493, 3494}) EXPECT_TRUE(dialog.GetDlgButton(id)->isEnabled()) << id;

  // Add: a listed name in another case is refused, a damaged file shows its error, a new
  // file is listed last and marked modified.
  files->QueueAnswer(dir / "elsewhere/smp001.QOF");
  files->QueueAnswer(forests + "/Broken.qof");
  files->QueueAnswer(forests + "/Second.qof");
  // The three clicks use up the queued answers in turn: refused, failed to load, added. Hence
  // three requests but two messages.
  for (int i = 0; i < 3; ++i) dialog.GetDlgButton(GroupSelect::idAdd)->click();
  ASSERT_EQ(files->Requests().size(), 3u);
  EXPECT_EQ(files->Requests()[0].initialFolder, sample + "/Objects/Forests");
  EXPECT_EQ(files->Requests()[0].filter, "Forest File (*.qof)|*.qof||");
  ASSERT_EQ(messages->Texts().size(), 2u);
  // The refused file lies in another folder than the listed one, so the file name alone decides
  // here, without regard to case.
  EXPECT_EQ(messages->Texts()[0], "The file is in the existing file list and cannot be added.");
  EXPECT_NE(messages->Texts()[1].find("Broken.qof"), std::string::npos) << messages->Texts()[1];
  EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"SMP001.qof | " + title, "Second.qof | " + title}));
  EXPECT_TRUE(dialog.m_bFileListChanged);
  EXPECT_TRUE(run.GetFileGroup(qv::kForestType, 1)->Modified());
  std::vector<std::string> names;
  run.GetGroupItemNames(qv::kForestType, names);
  // The run stores the path relative to the project, with backslashes, although the file choice
  // returned a full path; the list shows just the name.
  EXPECT_EQ(names[1], ".\\Objects\\Forests\\Second.qof");

  // Remove: No keeps the file, Yes takes it from the list and leaves it on disk.
  Select(dialog, 1);
  // Emptied so that the remove questions are counted from index 0.
  messages->Clear();
  messages->QueueAnswer(plat::IdNo);
  messages->QueueAnswer(plat::IdYes);
  dialog.GetDlgButton(GroupSelect::idRemove)->click();
  EXPECT_EQ(dialog.GetList()->topLevelItemCount(), 2);
  Select(dialog, 1);
  dialog.GetDlgButton(GroupSelect::idRemove)->click();
  ASSERT_EQ(messages->Texts().size(), 2u);
  EXPECT_EQ(messages->Texts()[0], "Remove Second.qof from the list?\n\nTitle : " + title);
  EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"SMP001.qof | " + title}));
  EXPECT_TRUE(std::filesystem::exists(forests + "/Second.qof"));

  // File information alone marks the file modified without a list change.
  GroupSelect info(qv::kForestType, run);
  // A new dialog starts with its own flags clear. In the first one m_bFileListChanged is already
  // true from the added file, so it could not show that editing information leaves the flag alone.
  info.OnInitDialog();
  Select(info, 0);
  std::string shownPath;
  // Stands in for the modal run of the information dialog: it fills the fields, types a title and
  // reads the fields back. The result of UpdateData(true) is returned as the answer, so a failed
  // check would count as not confirmed.
  info.m_RunInfo = [&](qvdlg::CSumInfoDialog& d) {
    d.OnInitDialog();
    shownPath = d.m_strFolder + "/" + d.m_strFileName;
    d.m_pTitle->setText("Spruce on the flank");
    return d.UpdateData(true);
  };
  info.GetDlgButton(GroupSelect::idEditInfo)->click();
  EXPECT_EQ(Rows(info), (std::vector<std::string>{"SMP001.qof | Spruce on the flank"}));
  EXPECT_TRUE(info.m_bFileDataModified);
  EXPECT_FALSE(info.m_bFileListChanged);
  EXPECT_TRUE(run.GetFileGroup(qv::kForestType, 0)->Modified());
  // The information dialog gets folder and file name separately; joined, they must give the full
  // path of the relative name kept in the run.
  EXPECT_EQ(MakeFullPath(sample, ".\\Objects\\Forests\\SMP001.qof"), shownPath);
}

TEST_F(GroupSelection, EditedForestsTakeTheFilesPlaceAndAreSavedIntoIt) {
  GroupSelect dialog(qv::kForestType, run);
  dialog.OnInitDialog();
  Select(dialog, 0);
  // After the edit this pointer is compared only by address. The number of objects is taken now,
  // because the replaced group may be gone by then.
  qv::Group* before = run.GetFileGroup(qv::kForestType, 0);
  const int32_t objects = static_cast<int32_t>(before->GetNumChildren());
  ASSERT_GT(objects, 0);
  // The forest dialog runs modally; the user retypes the density and presses OK.
  bool seen = false;
  // Queued before the click, since the click does not return until the modal dialog closes; the
  // timer fires inside that dialog's own event loop. An ASSERT in the lambda leaves only the
  // lambda, so "seen" tells the test that it got past the cast.
  QTimer::singleShot(0, [&] {
    auto* d = dynamic_cast<ForestPropDlg*>(plat::DialogOfWindow(QApplication::activeModalWidget()));
    ASSERT_NE(d, nullptr);
    seen = true;
    // Objects are numbered from 1 in the dialog, so number 1 is child 0 of the group, whose
    // density is checked below.
    EXPECT_EQ(d->m_nCurrent, 1);
    d->SetDlgItemText(ForestPropDlg::idDensity, "321");
    d->OnOK();
  });
  dialog.GetDlgButton(GroupSelect::idEditGroup)->click();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(dialog.m_bFileListChanged);
  qv::Group* after = run.GetFileGroup(qv::kForestType, 0);
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  EXPECT_TRUE(after->Modified());
  EXPECT_EQ(static_cast<qv::Forest*>(after->GetChild(0))->Density, 321);

  // The copy saves into the sample's forest file, which reads back with the new density.
  ASSERT_TRUE(run.SaveObjectFiles()) << GetErrorList().GetText();
  // A separate document reads the file from disk, so the density checked here cannot come from the
  // run's memory. The equal object count shows that replacing the group lost none of the others.
  QVObjectData doc;
  ASSERT_TRUE(doc.OnOpenDocument(sample + "/Objects/Forests/SMP001.qof"))
      << GetErrorList().GetText();
  ASSERT_FALSE(doc.Groups.empty());
  ASSERT_EQ(static_cast<int32_t>(doc.Groups[0]->GetNumChildren()), objects);
  EXPECT_EQ(static_cast<const qv::Forest*>(doc.Groups[0]->GetChild(0))->Density, 321);
  EXPECT_TRUE(messages->Texts().empty()) << ::testing::PrintToString(messages->Texts());
}

}  // namespace
