// The wind-distribution document over a project in a temporary folder, with its dialogs
// and editors answered by the test.
#include "designer/ui/wind/qvrosedoc.h"

#include "datadocs/project/qvproject.h"
#include "designer/ui/wind/qvrosenewdialog.h"
#include "designer/ui/wind/qvstepnewdialog.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/designer/sitefixture.h"
#include "tests/support/automationchild.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

using plat::Variant;

// Stands in for the user: each dialog, editor and graph hook of the document is answered from the
// public fields. A test sets the fields first and then calls NewRoseFile, NewStepFile or
// OpenRoseFile; the counters tell how often the editor and the graphs were reached.
class TestRoseDoc : public CQVRoseDoc {
 public:
  std::string name = "NH001", title = "Site rose", initialiseFrom;
  int32_t format = 0, sectors = 12;
  bool cancel = false, acceptEdit = true;
  // No value stands for a cancelled file choice.
  std::optional<std::string> chosen;
  int edits = 0, graphs = 0;

 protected:
  bool RunRoseNewDialog(qvdlg::CQVRoseNewDialog& d) override {
    if (cancel) return false;
    d.m_strFileName = name;
    d.m_strTitle = title;
    d.m_strInitialiseFrom = initialiseFrom;
    d.m_nFormat = format;
    d.m_nSectors = sectors;
    d.m_nHours = 8760;
    d.m_fRefHeight = 50.0f;
    return true;
  }
  // The three steps are found again as NoOfSectors when the written step file is read back.
  bool RunStepNewDialog(qvdlg::CQVStepNewDialog& d) override {
    if (cancel) return false;
    d.m_strFileName = name;
    d.m_strTitle = title;
    d.m_nSteps = 3;
    d.m_fSpeedStart = 4;
    d.m_fSpeedEnd = 12;
    d.m_fDirectionEnd = 180;
    return true;
  }
  std::optional<std::string> ChooseDataFile(const std::string&, const std::string&,
                                            const std::string&, const std::string&) override {
    return chosen;
  }
  // Changes no data. Whatever a test sees after an accepted edit therefore comes from the
  // document's own storing and flags.
  bool RunEditor(bool) override {
    ++edits;
    return acceptEdit;
  }
  void ShowGraphs() override { ++graphs; }
};

class RoseDocTest : public ::testing::Test {
 protected:
  RoseDocTest() {
    GetGlobalVars().AllowProjectCheck = false;
    folder = dir / "NorthHill";
    plat::CreateFolders(folder + "/WindData");
    dstest::SetUpProject(project, folder);
    project.m_strPrefix = "*LMRSYOFWZVK3TD*";
    // Taken before a document is made, because making a rose leaves the project folder as the
    // current folder. The destructor goes back to this one.
    saved = plat::CurrentFolder();
    GetGlobalVars().SetProjectFolder(folder);
  }
  // The body runs before the members are destroyed, so the process has left the project folder
  // while dir still exists.
  ~RoseDocTest() override {
    GetGlobalVars().SetProjectFolder({});
    plat::SetCurrentFolder(saved);
  }
  std::string Rose(const std::string& name) const { return folder + "/WindData/" + name; }
  // Reads through a separate CQVRoseData, so the result is what the file holds and not what doc
  // has in memory. A failed read is recorded by EXPECT, since ASSERT cannot be used in a function
  // that returns a value.
  int16_t FormatOnDisk(const std::string& path) {
    CQVRoseData read(nullptr);
    EXPECT_TRUE(read.OnOpenDocument(path));
    return read.m_header.Format;
  }

  // The order matters: members are destroyed in reverse, so doc goes first, while the project, the
  // scripted messages and the folder are still there.
  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  std::string folder, saved;
  TestRoseDoc doc;
};

TEST_F(RoseDocTest, ANewWindRoseIsWrittenWithItsLayoutAndOffersTheEditor) {
  struct Case {
    int32_t format, sectors;
    // The value expected in the header's Format. Format 0 gives 2 with 12 sectors but 1 with 13;
    // format 1 gives 3 with 12 as well as with 36.
    int16_t layout;
  } cases[] = {{0, 12, 2}, {0, 13, 1}, {1, 12, 3}, {1, 36, 3}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sectors);
    doc.name = "NH00" + std::to_string(++n);
    doc.format = c.format;
    doc.sectors = c.sectors;
    msgs->Clear();
    // Queued before the call, because the edit question is asked inside NewRoseFile.
    msgs->QueueAnswer(plat::IdNo);
    ASSERT_TRUE(doc.NewRoseFile(&project));
    const std::string path = Rose(doc.name + ".QVR");
    EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Created wind rose :\n\n" + path +
                                                      "\n\nDo you want to edit it?"});
    EXPECT_TRUE(doc.IsFileOpen());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(FormatOnDisk(path), c.layout);
    EXPECT_EQ(doc.GetDocumentName(), Variant::FromString(path));
  }
  EXPECT_EQ(doc.edits, 0);
  CQVRoseData read(nullptr);
  // The first case's file, read after three more roses were made by the same document: it must
  // still hold 12 sectors and its own header.
  ASSERT_TRUE(read.OnOpenDocument(Rose("NH001.QVR")));
  EXPECT_EQ(read.m_header.Version, 1);
  EXPECT_EQ(read.m_header.Title, "Site rose");
  EXPECT_EQ(read.NoOfSectors, 12);
  EXPECT_FLOAT_EQ(read.ReferenceHeight, 50.0f);
  EXPECT_EQ(read.GetProjectName(), "NORTHHILL");
  EXPECT_EQ(std::filesystem::path(plat::CurrentFolder()), std::filesystem::path(folder));

  // Yes: the edit is written again, still Version 1.
  doc.name = "NH009";
  msgs->QueueAnswer(plat::IdYes);
  ASSERT_TRUE(doc.NewRoseFile(&project));
  // Still 0 after four answers of No, so this 1 belongs to the Yes.
  EXPECT_EQ(doc.edits, 1);
  EXPECT_FALSE(doc.IsModified());
  CQVRoseData edited(nullptr);
  ASSERT_TRUE(edited.OnOpenDocument(Rose("NH009.QVR")));
  EXPECT_EQ(edited.m_header.Version, 1);
}

TEST_F(RoseDocTest, ACopiedRoseKeepsItsDataUnderAFreshHeader) {
  doc.format = 0;
  doc.sectors = 16;
  msgs->QueueAnswer(plat::IdNo);
  ASSERT_TRUE(doc.NewRoseFile(&project));
  CQVRoseData first(nullptr);
  ASSERT_TRUE(first.OnOpenDocument(Rose("NH001.QVR")));
  // Author and Access are written to the file by another object, so the copy below starts from a
  // header that differs from a new one.
  first.m_header.Author = "Someone";
  first.m_header.Access = 1;
  ASSERT_TRUE(first.OnSaveDocument(Rose("NH001.QVR")));

  doc.name = "NH002";
  doc.title = "Copy";
  // Differs from the 16 sectors of the source. The copy must end with 16 sectors and Format 1,
  // where a rose built from the dialog's 12 would have Format 2.
  doc.sectors = 12;
  doc.initialiseFrom = Rose("NH001.QVR");
  msgs->QueueAnswer(plat::IdNo);
  ASSERT_TRUE(doc.NewRoseFile(&project));
  CQVRoseData copy(nullptr);
  ASSERT_TRUE(copy.OnOpenDocument(Rose("NH002.QVR")));
  EXPECT_EQ(copy.NoOfSectors, 16);
  EXPECT_EQ(copy.m_header.Format, 1);
  EXPECT_EQ(copy.m_header.Title, "Copy");
  EXPECT_TRUE(copy.m_header.Author.empty());
  EXPECT_EQ(copy.m_header.Version, 1);

  // A copy that cannot be read leaves no distribution open.
  doc.initialiseFrom = Rose("Missing.QVR");
  // NH002 is still open at this point. The failed call must not leave it, or its path, in the
  // document.
  EXPECT_FALSE(doc.NewRoseFile(&project));
  EXPECT_FALSE(doc.IsFileOpen());
  EXPECT_TRUE(doc.GetFilePath().empty());
}

TEST_F(RoseDocTest, ANewFileTakesNothingOfTheFileOpenBefore) {
  // Another planner's rose, with an author, a comment and old dates.
  msgs->QueueAnswer(plat::IdNo);
  ASSERT_TRUE(doc.NewRoseFile(&project));
  CQVRoseData other(nullptr);
  ASSERT_TRUE(other.OnOpenDocument(Rose("NH001.QVR")));
  other.m_header.Author = "Someone";
  other.m_header.Comment = "Mast data";
  other.m_header.DateCreated = other.m_header.DateRevised = "17-Dec-2001";
  ASSERT_TRUE(other.OnSaveDocument(Rose("NH001.QVR")));
  const struct {
    bool rose;
    const char* name;
  } cases[] = {{true, "NH002"}, {false, "NH003"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened again in each round, so that the marked header is in the document's memory just
    // before the new file is made. Otherwise the second round would start from NH002.
    doc.chosen = Rose("NH001.QVR");
    ASSERT_TRUE(doc.OpenRoseFile());
    doc.name = c.name;
    doc.title = "Fresh";
    msgs->QueueAnswer(plat::IdNo);
    ASSERT_TRUE(c.rose ? doc.NewRoseFile(&project) : doc.NewStepFile(&project));
    CQVRoseData made(nullptr);
    ASSERT_TRUE(made.OnOpenDocument(Rose(std::string(c.name) + (c.rose ? ".QVR" : ".QVS"))));
    EXPECT_EQ(made.m_header.Title, "Fresh");
    EXPECT_TRUE(made.m_header.Author.empty());
    EXPECT_TRUE(made.m_header.Comment.empty());
    EXPECT_NE(made.m_header.DateCreated, "17-Dec-2001");
    EXPECT_EQ(made.m_header.Version, 1);
  }
}

TEST_F(RoseDocTest, AFailedWriteKeepsTheChangesAndTheNextCloseAsksAgain) {
  // The WindData folder is gone: the new rose cannot be written.
  std::filesystem::remove_all(folder + "/WindData");
  // True although nothing reached the disk: the new rose stays open in memory, marked as modified.
  EXPECT_TRUE(doc.NewRoseFile(&project));
  EXPECT_TRUE(doc.IsFileOpen());
  EXPECT_TRUE(doc.IsModified());
  ASSERT_EQ(msgs->Texts().size(), 1u);  // the data document's message; no edit question
  EXPECT_FALSE(plat::PathExists(Rose("NH001.QVR")));
  msgs->Clear();
  msgs->QueueAnswer(plat::IdCancel);
  // Cancel makes SaveModified return false, and the prompt names the full path of the unsaved
  // file.
  EXPECT_FALSE(doc.SaveModified());
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Save changes to " + Rose("NH001.QVR") + "?"});

  // An accepted edit of a read-only file keeps its flag as well.
  plat::CreateFolders(folder + "/WindData");
  msgs->Clear();
  // Answers are used in the order queued. NH001 is still modified, so making NH002 first asks
  // about saving it.
  msgs->QueueAnswer(plat::IdNo);  // the prompt of the close
  msgs->QueueAnswer(plat::IdNo);  // the edit question
  doc.name = "NH002";
  ASSERT_TRUE(doc.NewRoseFile(&project));
  EXPECT_FALSE(doc.IsModified());
  // Mode bits do not stop a process running as root, so the failing write needs an ordinary user.
  chmod(Rose("NH002.QVR").c_str(), 0444);
  // The editor accepts here, so false can come only from the failed store.
  EXPECT_FALSE(doc.EditAndStore());
  EXPECT_TRUE(doc.IsModified());
  // A second failed write must not clear the flag either.
  doc.SaveDocument();
  EXPECT_TRUE(doc.IsDocModified());
  chmod(Rose("NH002.QVR").c_str(), 0644);
  EXPECT_TRUE(doc.EditAndStore());
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(RoseDocTest, StepFilesExistOnlyAfterTheEditorIsAccepted) {
  msgs->QueueAnswer(plat::IdNo);
  ASSERT_TRUE(doc.NewRoseFile(&project));
  doc.acceptEdit = false;
  // Refusing the editor makes the whole call fail, unlike a rose, which is written before its edit
  // question.
  EXPECT_FALSE(doc.NewStepFile(&project));
  EXPECT_FALSE(doc.IsFileOpen());  // the rose was closed all the same
  EXPECT_FALSE(plat::PathExists(Rose("NH001.QVS")));
  doc.acceptEdit = true;
  ASSERT_TRUE(doc.NewStepFile(&project));
  EXPECT_FALSE(doc.IsRoseFile());
  CQVRoseData read(nullptr);
  ASSERT_TRUE(read.OnOpenDocument(Rose("NH001.QVS")));
  EXPECT_EQ(read.NoOfSectors, 3);
  EXPECT_EQ(read.m_header.Version, 1);
  // No graphs of wind steps.
  doc.ViewGraphs();
  EXPECT_EQ(doc.graphs, 0);
}

TEST_F(RoseDocTest, OpeningTheMembersAndTheGraphs) {
  EXPECT_EQ(doc.GetDocumentName(), Variant::NullString());
  EXPECT_FALSE(doc.IsDocActive());
  // Without an open file there is nothing to mark, so the flag must stay clear.
  doc.SetDocModified();
  EXPECT_FALSE(doc.IsDocModified());
  doc.ViewGraphs();
  EXPECT_EQ(doc.graphs, 0);

  msgs->QueueAnswer(plat::IdNo);
  ASSERT_TRUE(doc.NewRoseFile(&project));
  doc.CloseFile();
  EXPECT_FALSE(doc.IsFileOpen());
  doc.chosen = Rose("NH001.QVR");
  ASSERT_TRUE(doc.OpenRoseFile());
  EXPECT_TRUE(doc.IsDocActive());
  EXPECT_EQ(doc.GetFilePath(), Rose("NH001.QVR"));
  doc.ViewGraphs();
  EXPECT_EQ(doc.graphs, 1);

  // SaveDocument writes only a modified document.
  const auto before = std::filesystem::last_write_time(Rose("NH001.QVR"));
  // Moves the file time back by an hour, so that a write shows even when it follows the creation
  // within the clock's resolution.
  std::filesystem::last_write_time(Rose("NH001.QVR"), before - std::chrono::hours(1));
  doc.SaveDocument();
  EXPECT_EQ(std::filesystem::last_write_time(Rose("NH001.QVR")), before - std::chrono::hours(1));
  doc.SetDocModified();
  doc.SaveDocument();
  EXPECT_FALSE(doc.IsDocModified());
  EXPECT_NE(std::filesystem::last_write_time(Rose("NH001.QVR")), before - std::chrono::hours(1));

  // A chosen file that cannot be read leaves the document closed.
  doc.chosen = Rose("Missing.QVR");
  // NH001 was open until now; a failed open does not fall back to it.
  EXPECT_FALSE(doc.OpenRoseFile());
  EXPECT_FALSE(doc.IsFileOpen());
  EXPECT_TRUE(doc.GetFilePath().empty());
  doc.chosen.reset();
  EXPECT_FALSE(doc.OpenStepFile());
}

}  // namespace
