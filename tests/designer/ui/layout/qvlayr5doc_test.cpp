// The layout document over a project in a temporary folder, with the view, the automation
// client and the tool list standing in as recorders, and the dialogs answered by the test.
#include "designer/ui/layout/qvlayr5doc.h"

#include "datadocs/project/qvprojectexc.h"
#include "designer/layouthold.h"
#include "designer/mainmenu.h"
#include "designer/noise/noiseresults.h"
#include "designer/qvdesignapp.h"
#include "designer/toollist.h"
#include "designer/ui/layout/layoutviewlink.h"
#include "designer/ui/dialogs/qvlaynewdialog.h"
#include "designer/ui/layout/qvlayoutappenddlg.h"
#include "designer/ui/listings/qvlayoutdatadlg.h"
#include "foundation/automation/docautomation.h"
#include "foundation/globalvars.h"
#include "foundation/ui/suminfodialog.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "tests/designer/sitefixture.h"
#include "tests/support/automationchild.h"
#include "tests/support/childprocess.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QDialog>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using plat::Variant;

// Stands in for the view behind the document. Most overrides append a short text to calls, so a
// test can check what the document asked for, how often and in which order. The edit mode is the
// one piece of view state it imitates, because the document's commands can be seen to end it.
class RecordingView : public CLayoutViewLink {
 public:
  int32_t GetEditMode() const override { return mode; }
  // The mode drops to 0 as well as being noted, so a test can set mode to 1, run a command and
  // read GetEditMode's value to see that editing was left.
  void LeaveEditMode() override { Note("leave edit"); mode = 0; }
  void ResetEditMode() override { Note("reset edit"); mode = 0; }
  // The number is part of the noted text, so a test can tell which turbine was selected. Nothing
  // checks it against the layout here: a number past the end would be recorded too, which is how
  // the tests show that the document filters it out first.
  void SelectTurbine(int32_t n) override {
    Note("select turbine " + std::to_string(n));
    mode = 1;
  }
  void SelectViewpoint(int32_t n) override { Note("select viewpoint " + std::to_string(n)); }
  void SetLocatorsActive(bool on) override { Note(on ? "locators on" : "locators off"); }
  // Notes whether a region was given, not which one. The pointer is not kept, so the region need
  // not outlive the call.
  void ShowRegion(const CMapRegion* r) override { Note(r ? "region" : "no region"); }
  void ReleaseMaps() override { Note("release maps"); }
  void SetupBackgroundMaps() override { Note("background maps"); }
  bool ShowsBackgroundMap() const override { return false; }
  void SetHeightContours(bool on) override { Note(on ? "contours on" : "contours off"); }
  void InitialUpdate() override { Note("initial update"); }
  void FreeNoiseResults() override { Note("free noise"); }
  void ClearLocationEditor() override { Note("clear editor"); }
  void SetBusy(bool b) override { Note(b ? "busy" : "not busy"); }
  void Repaint() override { Note("repaint"); }
  const CHouseNoiseResults* GetHouseNoiseResults() const override { return houseResults; }
  // Not owned. Null stands for no noise run; a test that points it at a local result must keep
  // that result alive as long as the document may ask for it.
  const CHouseNoiseResults* houseResults = nullptr;

  void Note(const std::string& s) { calls.push_back(s); }
  // Counts whole-text matches: "select turbine 2" does not count "select turbine 20". The
  // comparison yields 0 or 1, which is added to n.
  int Count(const std::string& s) const {
    int n = 0;
    for (const auto& c : calls) n += c == s;
    return n;
  }
  std::vector<std::string> calls;
  int32_t mode = 0;
};

// One SetDocumentInfo call as the document made it: the receiving program's class identifier, the
// code and the value.
struct Sent {
  std::string classId;
  int32_t code;
  Variant value;
};

// Takes the place of the automation client, so what the document sends through the application is
// kept in this process and can be compared. Both sending calls report success, so the tests that
// use it never exercise a refused send.
class RecordingClient : public CDocAutomation {
 public:
  bool SetDocModified(const std::string& id) override {
    modified.push_back(id);
    return true;
  }
  Variant GetDocumentInfo(const std::string&, int32_t code) override {
    // The code is noted before the lookup, so a question without a prepared answer shows up in
    // asked too.
    asked.push_back(code);
    auto it = answers.find(code);
    // A code missing from answers gives an empty Variant, which is not the same as the text "0"
    // that a test may prepare as a reply.
    return it == answers.end() ? Variant() : Variant::FromString(it->second);
  }
  bool SetDocumentInfo(const std::string& id, int32_t code, const Variant& v) override {
    sent.push_back({id, code, v});
    return true;
  }
  std::vector<std::string> modified;
  std::vector<int32_t> asked;
  std::vector<Sent> sent;
  std::map<int32_t, std::string> answers;
};

// The set decides which programs the document believes are running. Tests change it midway to play
// a program starting or ending; no process is involved.
class StubTools : public CToolList {
 public:
  bool IsToolRunning(int32_t id) override { return running.count(id) > 0; }
  std::set<int32_t> running;
};

// The real document with its dialog hooks answered from public fields. A test sets the fields,
// calls a document command and then reads what the hooks recorded, so no modal dialog ever waits
// for a user.
class TestLayDoc : public CQVLayR5Doc {
 public:
  // The name NH001 is what LayoutPath() builds on. A test that changes name must spell out the
  // resulting path itself.
  std::string name = "NH001", title = "First layout", initialiseFrom;
  bool cancel = false;
  int dialogs = 0;
  bool lastSaveAs = false;
  std::vector<int32_t> featureChoices;  // answers of the Save Features dialog, then Cancel
  // The value -1 plays Cancel in the append choice; 0 and 1 pick the Quorvane and the external
  // layout.
  int32_t appendSource = -1;
  std::string appendTitle;

 protected:
  // Hands out the prepared choices from the front, one for each showing of the dialog. An empty
  // list answers Cancel, so a dialog that is shown more often than planned still gets an answer.
  int32_t RunFeatureSaveDialog(qvdlg::CQVFeatureSaveDlg&) override {
    if (featureChoices.empty()) return -1;
    const int32_t c = featureChoices.front();
    featureChoices.erase(featureChoices.begin());
    return c;
  }
  int32_t RunAppendChoiceDialog(qvdlg::CQVLayoutAppendDlg&) override { return appendSource; }
  // The offered title is recorded before the answer is looked at, so it can be checked after a
  // Cancel as well. An infoTitle without a value means Cancel.
  bool RunSumInfoDialog(qvdlg::CSumInfoDialog& d) override {
    infoShownTitle = d.m_strTitle;
    if (!infoTitle) return false;
    d.m_strTitle = *infoTitle;
    return true;
  }
  // Fills the dialog through OnInitDialog without showing it, then copies the house list's
  // headings and first row as text. Both copies are cleared first because a test opens the listing
  // more than once, and the row stays empty when there is no house.
  void RunLayoutDataDialog(CQVLayoutDataDlg& d) override {
    d.OnInitDialog();
    QTreeWidget* houses = d.List(CQVLayoutDataDlg::idHouses);
    listingHouseHeads.clear();
    listingHouseRow.clear();
    for (int c = 0; c < houses->columnCount(); ++c) {
      listingHouseHeads.push_back(houses->headerItem()->text(c).toStdString());
      if (houses->topLevelItem(0)) listingHouseRow.push_back(houses->topLevelItem(0)->text(c).toStdString());
    }
  }

 public:
  std::optional<std::string> infoTitle;
  std::string infoShownTitle;
  std::vector<std::string> listingHouseHeads, listingHouseRow;

 protected:
  // Plays an append that brings in exactly one turbine, so a turbine count tells how many appends
  // ran. The layout must already have its TURBINES group, since the result of FindLayout is used
  // without a check.
  bool RunAppendDialog(qvdlg::CQVLayoutAppendBase& d) override {
    appendTitle = d.GetWindow()->windowTitle().toStdString();
    d.m_pLayout->FindLayout("TURBINES")->AddLocation(700, 700);
    return true;
  }
  // The dialog is counted and its mode noted before a Cancel is answered, so a cancelled dialog
  // counts as shown.
  bool RunNewLayoutDialog(qvdlg::CQVLayNewDialog& d) override {
    ++dialogs;
    lastSaveAs = d.m_bSaveAs;
    if (cancel) return false;
    d.m_strFileName = name;
    d.m_strTitle = title;
    d.m_strInitialiseFrom = initialiseFrom;
    return true;
  }
};

// Sets up a document over a project in a temporary folder, with the recorders in place but no
// project attached yet. A test normally calls Attach() or NewLayout() first, and sets
// tools.running before that if it wants to see the messages those steps send.
class LayoutDocTest : public ::testing::Test {
 protected:
  LayoutDocTest() {
    plat::SetProfile(CQvDesignApp::kProfileKey, "LayoutDocTest");
    GetGlobalVars().AllowProjectCheck = false;
    GetGlobalVars().AllowProjectSearch = false;
    folder = dir / "NorthHill";
    plat::CreateFolders(folder);
    dstest::SetUpProject(project, folder);
    // The bounds decide which objects count as off the map: with 0 to 2000 both ways, 3000, -5 and
    // 2001 lie outside.
    project.m_mapRegion.SetRegion(0, 0, 2000, 2000);
    // The raw pointer is taken before ownership moves to the application, so the tests can still
    // read what the client recorded.
    auto c = std::make_unique<RecordingClient>();
    client = c.get();
    app.SetAutomationClient(std::move(c));
    app.SetToolList(&tools);
    doc.SetView(&view);
    // The document's file commands change the process's current folder, so the folder in force
    // before the test is kept for the destructor.
    saved = plat::CurrentFolder();
  }
  ~LayoutDocTest() override {
    // This body runs before the members are destroyed, so the process has left the project folder
    // by the time dir goes.
    plat::SetCurrentFolder(saved);
    // tools is declared after app and therefore destroyed before it. Without this call the
    // application would be left pointing at a destroyed tool list.
    app.SetToolList(nullptr);
  }

  // Attaches the project and takes the start-up call, as the template does.
  void Attach() {
    // A document's first OnNewDocument call opens nothing and shows no dialog. It is used up here
    // so that the next one, in NewLayout() or in the test, runs the layout dialog.
    doc.OnNewDocument();
    ASSERT_TRUE(doc.SetProject(&project, true));
  }
  // Goes from an unattached document to an open layout stored as NH001.QVL with the default dialog
  // answers. It returns void because the ASSERT macros leave the function with a plain return.
  void NewLayout() {
    Attach();
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.IsLayoutOpen());
  }
  std::string LayoutPath() const { return folder + "/NH001.QVL"; }
  // Reduces the recorded messages to their codes, in sending order, so that one comparison checks
  // order, number and kind together.
  std::vector<int32_t> SentCodes() const {
    std::vector<int32_t> codes;
    for (const auto& s : client->sent) codes.push_back(s.code);
    return codes;
  }
  // Looks the group up at each call instead of keeping a reference, because opening or creating a
  // layout replaces what an earlier reference pointed to. A layout must be open.
  CLayout& Turbines() { return *doc.GetLayout()->FindLayout("TURBINES"); }

  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  plat::ScopedScriptedFileChoice files;
  CQvDesignApp app;
  StubTools tools;
  RecordingClient* client = nullptr;
  RecordingView view;
  CQVProjectExc project;
  std::string folder, saved;
  // Declared last, so it is destroyed first, while the view, project, tools and application it
  // works with still exist.
  TestLayDoc doc;
};

TEST_F(LayoutDocTest, TheStartUpCallAndACallWithoutProjectOpenNothing) {
  // A project already attached (from the command line) still gets no dialog at start-up.
  ASSERT_TRUE(doc.SetProject(&project, true));
  EXPECT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(doc.dialogs, 0);
  EXPECT_FALSE(doc.IsLayoutOpen());
  EXPECT_TRUE(doc.GetTitle().empty());

  // A second document that never gets a project. Its first OnNewDocument is the start-up call; the
  // second one and the open that follows are real requests, and between them they give a single
  // message.
  TestLayDoc other;
  other.OnNewDocument();
  EXPECT_TRUE(other.OnNewDocument());
  EXPECT_EQ(other.dialogs, 0);
  EXPECT_FALSE(other.OnOpenDocument(LayoutPath()));
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Open the project first"});
}

// The colours are read when a document is constructed and written when it is destroyed. The test
// therefore uses a document of its own in an inner block: the fixture's one was built before these
// profile values were written.
TEST_F(LayoutDocTest, TheOverlayColoursComeFromAndGoBackToTheProfile) {
  plat::WriteProfileInt("COLOURS", "GridContour", 0x0000FF);
  plat::WriteProfileInt("COLOURS", "ContContour", 0x00FF00);
  {
    CQVLayR5Doc other;
    EXPECT_EQ(other.m_gridOverlay.m_Display.m_crLineColour, 0x0000FFu);
    EXPECT_EQ(other.m_contourOverlay.m_crLineColour, 0x00FF00u);
    other.m_contourOverlay.m_crLineColour = 0x123456;
  }
  // Read after the block has ended, since the destructor does the writing. The changed contour
  // colour arrives, and the untouched grid colour comes back as it was read.
  EXPECT_EQ(plat::GetProfileInt("COLOURS", "ContContour", 0), 0x123456);
  EXPECT_EQ(plat::GetProfileInt("COLOURS", "GridContour", 0), 0x0000FF);
}

TEST_F(LayoutDocTest, ANewLayoutIsOnDiskWithVersionOneAndTheTwoEmptyGroups) {
  // Set before the project is attached, so that the refresh sent by the attach itself is recorded
  // along with the one for the new layout.
  tools.running = {CQVLayR5Doc::kMontageTool};
  NewLayout();
  EXPECT_EQ(doc.GetPathName(), LayoutPath());
  EXPECT_EQ(doc.GetTitle(), "NH001.QVL");
  EXPECT_FALSE(doc.IsModified());
  // A separate layout object reads the file back, so the checks that follow see what is on disk
  // and not what the document holds in memory.
  CQVLayout read(&project);
  ASSERT_TRUE(read.OnOpenDocument(LayoutPath()));
  EXPECT_EQ(read.m_header.Version, 1);
  EXPECT_EQ(read.m_header.Title, "First layout");
  EXPECT_EQ(read.GetProjectName(), "NORTHHILL");
  ASSERT_EQ(read.GetLayoutCount(), 2);
  EXPECT_EQ(read.GetLayoutAt(0)->GetSectionName(), "TURBINES");
  EXPECT_EQ(read.GetLayoutAt(1)->GetSectionName(), "ANEMOMETERS");
  EXPECT_EQ(read.GetLayoutAt(0)->GetCount() + read.GetLayoutAt(1)->GetCount(), 0);
  // Refresh with kind 0 on the attach, kind 1 for the new layout.
  ASSERT_EQ(SentCodes(), (std::vector<int32_t>{DTM_REFRESH, DTM_REFRESH}));
  EXPECT_EQ(client->sent[0].value, Variant::FromInt(0));
  EXPECT_EQ(client->sent[1].value, Variant::FromInt(1));
  EXPECT_EQ(client->sent[1].classId, CQVLayR5Doc::kMontageClassId);

  // Saving once more writes Version 1 again.
  doc.SetModifiedFlag(true);
  ASSERT_TRUE(doc.OnSaveDocument(doc.GetPathName()));
  CQVLayout again(&project);
  ASSERT_TRUE(again.OnOpenDocument(LayoutPath()));
  EXPECT_EQ(again.m_header.Version, 1);

  // Cancel leaves no layout open.
  doc.cancel = true;
  // Cancel is not a failure: the call returns true, yet the layout that was open before has been
  // closed. A layout that cannot be written returns false instead.
  EXPECT_TRUE(doc.OnNewDocument());
  EXPECT_FALSE(doc.IsLayoutOpen());
}

TEST_F(LayoutDocTest, ANewLayoutThatCannotBeWrittenLeavesNoLayoutOpen) {
  Attach();
  // The project folder is gone: nothing can be created in it.
  fs::remove_all(folder);
  // Drops messages from the set-up, so the single message counted below belongs to the failed
  // creation.
  msgs->Clear();
  EXPECT_FALSE(doc.OnNewDocument());
  EXPECT_FALSE(doc.IsLayoutOpen());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(doc.GetPathName().empty());
  EXPECT_EQ(msgs->Texts().size(), 1u);  // the data document's message only
  EXPECT_FALSE(doc.IsDocActive());
}

TEST_F(LayoutDocTest, AReadOnlyLayoutKeepsItsChangesAndSendsNoTurbineMove) {
  tools.running = {CQVLayR5Doc::kMontageTool};
  NewLayout();
  // The bytes of the freshly created file, before the turbine is added. The later comparison shows
  // that a failed save neither truncates nor partly rewrites it.
  const std::string before = qvtest::ReadAll(LayoutPath());
  Turbines().AddLocation(500, 500);
  doc.SetModifiedFlag(true);
  // Without write permission the save fails while the file stays readable, which keeps the
  // comparison with its old contents possible.
  chmod(LayoutPath().c_str(), 0444);
  msgs->Clear();
  EXPECT_FALSE(doc.OnSaveDocument(doc.GetPathName()));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(msgs->Texts().size(), 1u);

  // Automation SaveDocument leaves the old file and the flag.
  doc.SaveDocument();
  // The automation call returns nothing, so a failed save can be recognised from the flag that
  // stays set and from the unchanged file.
  EXPECT_TRUE(doc.IsDocModified());
  EXPECT_EQ(qvtest::ReadAll(LayoutPath()), before);

  // A turbine move would make the other program read the old file: nothing is sent.
  client->sent.clear();
  doc.SendLayoutInfo(DIA_MOVE, DIK_TURBINE, 1, 0, 600, 600);
  EXPECT_TRUE(client->sent.empty());
  // A viewpoint move needs no save and goes out.
  doc.SendLayoutInfo(DIA_MOVE, DIK_VIEWPOINT, 1, 0, 600, 600);
  ASSERT_EQ(SentCodes(), std::vector<int32_t>{DTM_VIEWPOINT_MOVE});
  // The text is position, identifier, easting and northing separated by blanks, the same four
  // numbers in the order they were passed to SendLayoutInfo.
  EXPECT_EQ(client->sent[0].value, Variant::FromString("1 0 600 600"));

  // Close: Yes saves, the save fails, the layout stays; the next close asks again.
  msgs->Clear();
  msgs->QueueAnswer(plat::IdYes);
  doc.OnCloseLayout();
  EXPECT_TRUE(doc.IsLayoutOpen());
  EXPECT_TRUE(doc.IsModified());
  msgs->Clear();
  // No gives the changes up, so nothing has to be written and the close succeeds although the file
  // is still read-only.
  msgs->QueueAnswer(plat::IdNo);
  doc.OnCloseLayout();
  ASSERT_FALSE(msgs->Texts().empty());
  EXPECT_NE(msgs->Texts()[0].find("Save changes to"), std::string::npos);
  EXPECT_FALSE(doc.IsLayoutOpen());
  // Gives the file its write permission back before the temporary folder goes.
  chmod(LayoutPath().c_str(), 0644);
}

TEST_F(LayoutDocTest, OpeningReportsObjectsOutsideTheRegionAndAForeignProject) {
  {
    CQVLayout l(&project);
    l.SetProjectName("northhill");  // differs only in case: no warning
    CLayout* t = l.AddLayout("TURBINES");
    // Of the three turbines the first lies inside the region of 0 to 2000, the second is too far
    // in one direction and the third is negative in the other, so two are reported.
    t->AddLocation(100, 100);
    t->AddLocation(3000, 100);
    t->AddLocation(100, -5);
    l.AddLayout("HOUSES")->AddLocation(2001, 2000);
    l.m_header.Access = 1;
    ASSERT_TRUE(l.OnSaveDocument(folder + "/Old.QVL"));
  }
  Attach();
  msgs->Clear();
  ASSERT_TRUE(doc.OnOpenDocument(folder + "/Old.QVL"));
  // Both groups are reported in one message box, and a group without objects outside adds no line.
  // The texts are joined into one string, hence a vector with a single element.
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{
                               "There are 2 turbines not on the map region.\n\n"
                               "There are 1 houses not on the map region.\n\n"});
  // The stored file has no ANEMOMETERS group. Opening adds the empty one without marking the
  // layout as modified, so closing it straight away need not ask about saving.
  EXPECT_NE(doc.GetLayout()->FindLayout("ANEMOMETERS"), nullptr);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.GetTitle(), "Old.QVL");
  EXPECT_EQ(Turbines().GetCount(), 3);  // nothing moved or removed

  project.m_strProjectName = "SOUTHHILL";
  msgs->Clear();
  ASSERT_TRUE(doc.OnOpenDocument(folder + "/Old.QVL"));
  // The foreign project comes first and the objects off the region second. Both are warnings: the
  // layout still opens.
  ASSERT_EQ(msgs->Messages().size(), 2u);
  EXPECT_EQ(msgs->Messages()[0].text,
            "The layout file is not from this project and normally should not be used.\n\n"
            "The layout file project identifier is northhill\n\n"
            "The present project identifer is SOUTHHILL");
  EXPECT_EQ(msgs->Messages()[0].icon, plat::Icon::Information);

  msgs->Clear();
  EXPECT_FALSE(doc.OnOpenDocument(folder + "/Missing.QVL"));
  ASSERT_FALSE(msgs->Texts().empty());
  EXPECT_EQ(msgs->Texts().back(), "Error opening " + folder + "/Missing.QVL");
  // The layout opened before is closed by the failed attempt, so the document does not fall back
  // to it.
  EXPECT_FALSE(doc.IsLayoutOpen());
}

TEST_F(LayoutDocTest, SaveAsKeepsLayoutsInTheResolvedProjectFolder) {
  NewLayout();
  const std::string link = dir / "Linked";
  fs::create_directory_symlink(folder, link);
  // Differs from the project folder only in case. On a case-sensitive file system it is another
  // folder, so comparing folder names without regard to case would wrongly accept it.
  const std::string upper = dir / "NORTHHILL";
  plat::CreateFolders(upper);
  struct Case {
    std::string path;
    int filter;
    std::string message;  // empty: stored
  } cases[] = {
      {folder + "/notes.txt", 1, "Invalid file qualifier : TXT"},
      {upper + "/Case.QVL", 1, "Layouts can only be stored in the project folder"},
      {dir / "Other.QVL", 1, "Layouts can only be stored in the project folder"},
      {folder + "/Sub/../lower.qvl", 1, ""},
      {link + "/Linked.QVL", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    msgs->Clear();
    // No answers the question that Save As asks first, which leads on to the file choice. Yes
    // would run the layout dialog instead.
    msgs->QueueAnswer(plat::IdNo);
    files->QueueAnswer(c.path, c.filter);
    doc.SetModifiedFlag(true);
    doc.OnSaveLayoutAs();
    // The question is always the first message. A stored file therefore leaves one message and a
    // refused one leaves two, with the reason at index 1.
    ASSERT_EQ(msgs->Texts().size(), c.message.empty() ? 1u : 2u);
    if (!c.message.empty()) {
      EXPECT_EQ(msgs->Texts()[1], c.message);
      EXPECT_TRUE(doc.IsModified());
      continue;
    }
    const std::string name = c.path.substr(c.path.find_last_of('/') + 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), name);
    // The document keeps the resolved path, not the one chosen: "Sub/../lower.qvl" becomes
    // lower.qvl in the project folder, and the path through the link becomes the project folder's
    // own.
    EXPECT_EQ(doc.GetPathName(), folder + "/" + name);
    EXPECT_TRUE(plat::PathExists(folder + "/" + name));
  }
  ASSERT_FALSE(files->Requests().empty());
  EXPECT_EQ(files->Requests()[0].initialFolder, folder);
  EXPECT_EQ(files->Requests()[0].defaultExtension, "QVL");
  EXPECT_EQ(fs::path(plat::CurrentFolder()), fs::path(folder));
}

TEST_F(LayoutDocTest, SaveAsReleaseThreeAndAsANewLayoutFile) {
  NewLayout();
  Turbines().AddLocation(100, 100);
  doc.SetModifiedFlag(true);
  msgs->QueueAnswer(plat::IdNo);
  // The second filter writes a release 3 copy. Such a copy is an export: the document keeps its
  // own path and title and stays modified, as the checks below show.
  files->QueueAnswer(folder + "/Old3.QVL", 2);
  doc.OnSaveLayoutAs();
  EXPECT_EQ(doc.GetPathName(), LayoutPath());
  EXPECT_EQ(doc.GetTitle(), "NH001.QVL");
  EXPECT_EQ(doc.GetLayout()->GetPathName(), LayoutPath());
  EXPECT_TRUE(doc.IsModified());
  EXPECT_NE(qvtest::ReadAll(folder + "/Old3.QVL").find("Format=3"), std::string::npos);
  EXPECT_EQ(msgs->Messages().back().icon, plat::Icon::Information);

  // Yes: the layout dialog in its save-as mode names the new file.
  msgs->Clear();
  // With Yes no file is chosen, so none is queued; the new name and title come from the scripted
  // layout dialog.
  msgs->QueueAnswer(plat::IdYes);
  doc.name = "NH002";
  doc.title = "Second";
  doc.OnSaveLayoutAs();
  EXPECT_TRUE(doc.lastSaveAs);
  EXPECT_EQ(doc.GetPathName(), folder + "/NH002.QVL");
  EXPECT_FALSE(doc.IsModified());
  CQVLayout read(&project);
  ASSERT_TRUE(read.OnOpenDocument(folder + "/NH002.QVL"));
  EXPECT_EQ(read.m_header.Title, "Second");
  EXPECT_EQ(read.m_header.Version, 1);
}

TEST_F(LayoutDocTest, ANewLayoutFromAnInitialisationFileAndAppends) {
  NewLayout();
  Turbines().AddLocation(100, 100);
  doc.SetModifiedFlag(true);
  // The turbine has to be on disk, because the next layout is started from the file and not from
  // the document in memory.
  ASSERT_TRUE(doc.OnSaveDocument(doc.GetPathName()));

  // Started from NH001: its turbines, a fresh header with the dialog's title.
  doc.name = "NH002";
  doc.title = "From the first";
  doc.initialiseFrom = LayoutPath();
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(doc.GetPathName(), folder + "/NH002.QVL");
  CQVLayout read(&project);
  ASSERT_TRUE(read.OnOpenDocument(folder + "/NH002.QVL"));
  EXPECT_EQ(read.m_header.Title, "From the first");
  EXPECT_EQ(read.m_header.Version, 1);
  EXPECT_EQ(read.FindLayout("TURBINES")->GetCount(), 1);

  // Append: cancelled changes nothing; each source runs its own dialog.
  view.mode = 1;
  // appendSource is still -1 here, so the choice is cancelled. Edit mode is left even then, but
  // the layout stays unmodified.
  doc.OnAppendLayout();
  EXPECT_EQ(view.mode, 0);
  EXPECT_FALSE(doc.IsModified());
  struct Case {
    int32_t source;
    const char* title;
  } cases[] = {{0, "Append Quorvane Layout"}, {1, "Append External Layout"}};
  for (const Case& c : cases) {
    doc.appendSource = c.source;
    view.calls.clear();
    doc.OnAppendLayout();
    EXPECT_EQ(doc.appendTitle, c.title);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.Count("repaint"), 1);
    // Cleared so that the next pass has to set the flag by itself for its check to hold.
    doc.SetModifiedFlag(false);
  }
  // One turbine came from NH001 and each of the two appends added one: 1 + 2 = 3.
  EXPECT_EQ(Turbines().GetCount(), 3);
}

TEST_F(LayoutDocTest, EditedFeaturesAreStoredOrDiscarded) {
  {
    CQVFeatureData roads;
    // A road from (100, 100) to (900, 900): AddFeature gives the start and AddVertex adds the next
    // point. It is written to disk before the project is attached, which loads the listed files.
    roads.AddFeature(100, 100, 11, 0, 0, 0, 1, 0);
    roads.AddVertex(900, 900);
    ASSERT_TRUE(roads.OutputData(folder + "/Roads.QVM"));
  }
  project.m_featureFiles = {"Roads.QVM"};
  Attach();
  ASSERT_EQ(doc.m_features.GetFeatureCount(), 1u);
  EXPECT_FALSE(doc.SaveFeatures());  // nothing edited

  // Imitates an edit by hand: a second feature in memory plus the two flags that SaveFeatures goes
  // by. The file on disk is not touched, so discarding can be told from saving by the feature
  // count.
  auto Edit = [&] {
    doc.m_features.m_bEditing = 1;
    doc.m_features.AddFeature(200, 200, 12, 0, 0, 0, 1, 0);
    doc.m_features.AddVertex(300, 300);
    doc.m_bFeaturesModified = 1;
  };
  // Cancel, then No to the question, shows the dialog again; the second Cancel and Yes
  // discard the edit.
  Edit();
  // One choice is enough for two showings. The first takes this -1, and the second finds the list
  // empty and is answered with Cancel as well.
  doc.featureChoices = {-1};
  msgs->Clear();
  msgs->QueueAnswer(plat::IdNo);
  msgs->QueueAnswer(plat::IdYes);
  view.calls.clear();
  EXPECT_TRUE(doc.SaveFeatures());
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>(2, "Do you want to delete all changes?")));
  EXPECT_EQ(msgs->Messages()[0].buttons, plat::Buttons::YesNoDefaultNo);
  // The edit had raised the count to 2; discarding brings it back to the one road in the file.
  EXPECT_EQ(doc.m_features.GetFeatureCount(), 1u);
  EXPECT_EQ(view.calls.front(), "busy");
  EXPECT_EQ(view.Count("not busy"), 1);
  EXPECT_EQ(doc.m_bFeaturesModified, 0);

  // Their defined files: the file gets the new feature and the list its full path.
  Edit();
  doc.featureChoices = {0};
  EXPECT_TRUE(doc.SaveFeatures());
  EXPECT_EQ(doc.m_features.GetFeatureCount(), 2u);
  // The project listed the bare name Roads.QVM. Storing replaces it with the full path of the file
  // that was written.
  EXPECT_EQ(project.m_featureFiles, std::vector<std::string>{folder + "/Roads.QVM"});
  CQVFeatureData read;
  EXPECT_EQ(read.InputData(folder + "/Roads.QVM", false), 2);

  // One new file chosen in the save dialog.
  Edit();
  doc.featureChoices = {1};
  files->QueueAnswer(folder + "/All.QVM");
  EXPECT_TRUE(doc.SaveFeatures());
  // The list is replaced, not extended: the new file holds all three features, so keeping
  // Roads.QVM in it as well would load the first two twice.
  EXPECT_EQ(project.m_featureFiles, std::vector<std::string>{folder + "/All.QVM"});
  EXPECT_EQ(doc.m_features.GetFeatureCount(), 3u);
}

// The optimiser's link starts closed: boundaries are only written for an optimiser that
// the designer started from Tools.
TEST_F(LayoutDocTest, BoundariesReachOnlyAnOptimiserStartedFromTools) {
  tools.running = {CQvDesignApp::kOptimiserTool};
  NewLayout();
  const std::string ziv = folder + "/Optimisation/NH.ZIV";
  EXPECT_EQ(doc.GetBoundsFile(), ziv);
  plat::CreateFolders(folder + "/Optimisation");
  // Old contents are put there on purpose, to show that saving with a closed link removes a
  // boundary file left from before.
  std::ofstream(ziv) << "old boundaries\r\n";
  // Draws one boundary and sets the flags an edit would leave behind. Every save below clears or
  // writes the boundaries, so each stage needs a fresh edit.
  auto EditBounds = [&] {
    doc.m_bounds.m_bEditing = 1;
    doc.m_bounds.AddFeature(100, 100, 100, 0, 0, 0, 1, 0);
    doc.m_bounds.AddVertex(900, 100);
    doc.m_bounds.AddVertex(900, 900);
    doc.m_bBoundsModified = 1;
    doc.SetModifiedFlag(true);
  };
  EditBounds();
  ASSERT_TRUE(doc.OnSaveDocument(doc.GetPathName()));
  EXPECT_FALSE(plat::PathExists(ziv));
  // The drawn boundary is dropped from memory too, so the document does not go on showing one that
  // was not stored.
  EXPECT_EQ(doc.m_bounds.GetFeatureCount(), 0u);
  EXPECT_TRUE(client->modified.empty());

  app.m_bOptimLinkClosed = 0;  // what a Tools start of 902 does
  EditBounds();
  ASSERT_TRUE(doc.OnSaveDocument(doc.GetPathName()));
  ASSERT_TRUE(plat::PathExists(ziv));
  EXPECT_EQ(client->modified, std::vector<std::string>{CQvDesignApp::kOptimiserClassId});
  ASSERT_TRUE(doc.ReloadBounds());
  EXPECT_EQ(doc.m_bounds.GetFeatureCount(), 1u);

  // The optimiser's exit closes the link again. The next save removes the boundary file and sends
  // no further notice, so the count of notices stays at the one from the open link.
  doc.SetDocumentInfo(OTD_EXITING, {});
  EXPECT_EQ(app.m_bOptimLinkClosed, 1);
  EditBounds();
  ASSERT_TRUE(doc.OnSaveDocument(doc.GetPathName()));
  EXPECT_FALSE(plat::PathExists(ziv));
  EXPECT_EQ(client->modified.size(), 1u);
  EXPECT_FALSE(doc.ReloadBounds());
}

TEST_F(LayoutDocTest, TheDocumentMembersAndTheOptimiserCodes) {
  Attach();
  EXPECT_EQ(doc.GetDocumentName(), Variant::NullString());
  EXPECT_TRUE(doc.GetDocumentInfo(DQM_VIEWPOINT).IsEmpty());
  doc.SetDocModified();
  // Without an open layout there is nothing to save, so the caller's request to set the flag is
  // ignored.
  EXPECT_FALSE(doc.IsDocModified());  // no layout open
  const std::string path = LayoutPath();
  doc.SaveDocument();
  EXPECT_FALSE(plat::PathExists(path));
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(doc.GetDocumentName(), Variant::FromString(path));
  doc.SetDocModified();
  EXPECT_TRUE(doc.IsDocModified());
  doc.SaveDocument();
  EXPECT_FALSE(doc.IsDocModified());

  // The rows build on each other, since the flags live in the application and are not reset
  // between codes. Each row lists all four flags after its code, so the order matters: the run end
  // keeps the changed boundaries at 1 and the exit clears them, while the open run file stays at 1
  // until its own closing code.
  struct Case {
    int32_t code;
    int32_t running, runOpen, closed, changed;
  } cases[] = {
      {OTD_RUN_START, 1, 0, 1, 0},          {OTD_RUNFILE_OPEN, 1, 1, 1, 0},
      {OTD_BOUNDARIES_CHANGED, 1, 1, 1, 1}, {0x40005, 1, 1, 1, 1},
      {OTD_RUN_END, 0, 1, 1, 1},            {OTD_EXITING, 0, 1, 1, 0},
      {OTD_RUNFILE_CLOSED, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    doc.SetDocumentInfo(c.code, {});
    EXPECT_EQ(app.m_bOptimRunning, c.running);
    EXPECT_EQ(app.m_bOptimRunOpen, c.runOpen);
    EXPECT_EQ(app.m_bOptimLinkClosed, c.closed);
    EXPECT_EQ(app.m_bOptimBoundariesChanged, c.changed);
  }
}

TEST_F(LayoutDocTest, ReceivedValuesAreBounded) {
  tools.running = {CQVLayR5Doc::kMontageTool};
  NewLayout();
  Turbines().AddLocation(100, 100);
  Turbines().AddLocation(200, 200);
  // Forgets what setting up the layout sent, so that an empty list below means the received codes
  // were not echoed back. An echo could make the two programs answer each other without end.
  client->sent.clear();
  view.calls.clear();

  // A selection past the end changes nothing; one inside selects and sends nothing back.
  doc.SetDocumentInfo(MTD_TURBINE_SELECT, Variant::FromInt(3));
  EXPECT_EQ(view.Count("select turbine 3"), 0);
  doc.SetDocumentInfo(MTD_TURBINE_SELECT, Variant::FromInt(2));
  EXPECT_EQ(view.Count("select turbine 2"), 1);
  EXPECT_TRUE(client->sent.empty());
  // 0x10020005 is in the photomontage group but matches no code.
  doc.SetDocumentInfo(0x10020005, {});
  EXPECT_TRUE(client->sent.empty());

  // Viewpoints: records 1 and 2 arrive, 5 is beyond the end and dropped.
  const std::string longName(200, 'v');
  // The text starts with position, identifier, easting and northing and ends with the name. Here
  // the name 12 equals the identifier 12, which counts as having no name.
  doc.SetDocumentInfo(MTD_VIEWPOINT_ADD, Variant::FromString("1 12 300 400 0 0 0 1.500 40.000 90.000 0.000 0.000 0 80.000 90.000 12"));
  doc.SetDocumentInfo(MTD_VIEWPOINT_ADD, Variant::FromString("2 13 500 600 0 0 0 1.500 40.000 90.000 0.000 0.000 0 80.000 90.000 " + longName));
  // With two records held, position 3 is the next one that can be added. Position 5 would leave a
  // gap and is dropped without a message.
  doc.SetDocumentInfo(MTD_VIEWPOINT_ADD, Variant::FromString("5 14 1 1 0 0 0 1 1 1 1 1 0 1 1"));
  ASSERT_EQ(doc.m_vptLayout.GetCount(), 2);
  ASSERT_EQ(doc.m_vptList.size(), 2u);
  EXPECT_EQ(doc.m_vptLayout.GetLocationLabel(1), "");  // the name was its identifier
  // The name of 200 characters is cut to 79, in the record list and in the layout's label alike.
  EXPECT_EQ(doc.m_vptList[1]->ViewID, std::string(79, 'v'));
  EXPECT_EQ(doc.m_vptLayout.GetLocationLabel(2), std::string(79, 'v'));
  // A deletion past the end changes nothing; one inside removes that record.
  doc.SetDocumentInfo(MTD_VIEWPOINT_DELETE, Variant::FromInt(3));
  EXPECT_EQ(doc.m_vptLayout.GetCount(), 2);
  doc.SetDocumentInfo(MTD_VIEWPOINT_DELETE, Variant::FromInt(1));
  ASSERT_EQ(doc.m_vptLayout.GetCount(), 1);
  // The former second record has moved up to position 1 with its identifier 13. The layout and the
  // record list must shrink together, because both are addressed by the same position.
  EXPECT_EQ(doc.m_vptLayout.GetLocationIdent(1), 13);
  EXPECT_EQ(doc.m_vptList[0]->Ident, 13);

  // Locators: a label that is the identifier is emptied; long labels are cut; beyond
  // the end plus one is refused with its message.
  doc.SetDocumentInfo(MTD_LOCATOR, Variant::FromString("1 7 1000 2000 7"));
  doc.SetDocumentInfo(MTD_LOCATOR, Variant::FromString("2 8 1100 2100 " + std::string(200, 'L')));
  msgs->Clear();
  // Two locators are held and position 4 gives 4 - 1 = 3, which is not 2, so it is refused. Unlike
  // a viewpoint out of range, this one is reported.
  doc.SetDocumentInfo(MTD_LOCATOR, Variant::FromString("4 9 1 1 x"));
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"nvp-1 != m_locLayout.Number()"});
  ASSERT_EQ(doc.m_locLayout.GetCount(), 2);
  EXPECT_EQ(doc.m_locLayout.GetLocationLabel(1), "");
  EXPECT_EQ(doc.m_locLayout.GetLocationLabel(2), std::string(79, 'L'));

  // The target: position 2 changes nothing.
  doc.SetDocumentInfo(MTD_TARGET, Variant::FromString("1 1 50 60 T"));
  // There is a single target, so any position but 1 is ignored; the easting of 50 read below shows
  // that the move to 70 did not happen.
  doc.SetDocumentInfo(MTD_TARGET_MOVE, Variant::FromString("2 0 70 80"));
  int32_t e = 0, n = 0;
  doc.m_targLayout.GetLocation(1, e, n);
  EXPECT_EQ(e, 50);
  doc.SetDocumentInfo(MTD_TARGET_MOVE, Variant::FromString("1 0 70 80"));
  doc.m_targLayout.GetLocation(1, e, n);
  EXPECT_EQ(e, 70);
  EXPECT_TRUE(client->sent.empty());

  // Closing while the photomontage program runs sends the deletion of all and keeps the
  // mirrored data; when it does not run the data goes.
  doc.OnCloseLayout();
  EXPECT_EQ(SentCodes(), std::vector<int32_t>{DTM_TURBINE_DELETE_ALL});
  EXPECT_EQ(doc.m_locLayout.GetCount(), 2);
  // With the photomontage program gone, nothing is left for the mirrored locators and viewpoints
  // to follow, so the next close clears them.
  tools.running.clear();
  ASSERT_TRUE(doc.OnNewDocument());
  doc.OnCloseLayout();
  EXPECT_EQ(doc.m_locLayout.GetCount(), 0);
  EXPECT_TRUE(doc.m_vptList.empty());
}

TEST_F(LayoutDocTest, ViewpointQuestionsRebuildTheRecords) {
  tools.running = {CQVLayR5Doc::kMontageTool};
  Attach();
  // Three positions without records. ReloadViewpoints takes their number as the number of
  // questions to ask and does not need names or matching identifiers.
  doc.m_vptLayout.AddLocation(1, 1, 1);
  doc.m_vptLayout.AddLocation(2, 2, 2);
  doc.m_vptLayout.AddLocation(3, 3, 3);
  client->answers[DQM_VIEWPOINT + 1] = "1 21 10 20 0 0 0 1.5 40 90 0 0 0 80 90 21";
  // The text "0" means that there is no such viewpoint. It makes no record, so three questions
  // lead to two entries in the list.
  client->answers[DQM_VIEWPOINT + 2] = "0";
  client->answers[DQM_VIEWPOINT + 3] = "3 23 30 40 0 0 0 1.5 40 45 0 0 0 80 90 Hill";
  doc.ReloadViewpoints();
  EXPECT_EQ(client->asked, (std::vector<int32_t>{DQM_VIEWPOINT + 1, DQM_VIEWPOINT + 2, DQM_VIEWPOINT + 3}));
  ASSERT_EQ(doc.m_vptList.size(), 2u);
  EXPECT_EQ(doc.m_vptList[0]->ViewID, "21");  // fetched records keep the name as sent
  EXPECT_EQ(doc.m_vptList[1]->ViewID, "Hill");
  client->answers[DQM_VIEWPOINT + 2] = "2 22 1 1 0 0 0 1 1 1 1 1 0 1 1 Two";
  doc.ReloadViewpoint(2);
  EXPECT_EQ(doc.m_vptList[1]->ViewID, "Two");
  EXPECT_EQ(doc.GetViewpointRecord(9), "0");

  tools.running.clear();
  // Asking while the program is not running gives "0" and also drops the mirrored viewpoints,
  // since they can no longer be confirmed.
  EXPECT_EQ(doc.GetViewpointRecord(1), "0");
  EXPECT_TRUE(doc.m_vptList.empty());
  EXPECT_EQ(doc.m_vptLayout.GetCount(), 0);
}

// A caller in another process: while the layout is held, a layout-file code and a
// turbine move wait (the caller with them); a redraw is served at once.
TEST_F(LayoutDocTest, HeldCodesActOnlyAfterTheHoldEnds) {
  NewLayout();
  Turbines().AddLocation(100, 100);
  doc.SetModifiedFlag(false);
  // The gate applies to the whole process and is taken out again at the end of the test, so that
  // it cannot hold up calls in later ones.
  InstallLayoutCallGate();
  // Starts a caller in another process, holds the layout and shows that the code waits and then
  // acts. acted looks at this process's document, once during the hold and once after it. The
  // caller must clear view.calls first, because the repaint count marks the arrival of the redraw.
  auto RunHeld = [&](LayoutHoldKind kind, int32_t code, const std::string& value,
                     const std::function<bool()>& acted) {
    qvtest::Child caller;
    ASSERT_TRUE(caller.Start([code, value](const qvtest::Child::Context&) {
      CDocAutomation link;
      // The redraw goes first and returns before the tested code is sent, so its arrival proves
      // that the caller is connected. The exit codes tell the stages apart: 2 for a failed redraw,
      // 3 for a failed code, 0 for both served.
      if (!link.SetDocumentInfo(CQVLayR5Doc::kClassId, MTD_REDRAW, {})) return 2;
      return link.SetDocumentInfo(CQVLayR5Doc::kClassId, code, Variant::FromString(value)) ? 0 : 3;
    }));
    {
      CLayoutHold hold(kind);
      // Serves calls for up to 50 rounds and stops as soon as the redraw has arrived, so a quick
      // caller costs no extra waiting.
      for (int i = 0; i < 50 && view.Count("repaint") == 0; ++i) plat::ServeAutomation(20);
      EXPECT_EQ(view.Count("repaint"), 1);
      // Ten more rounds give the second call time to come in. Without them the check that nothing
      // happened could pass simply because it was made too early.
      for (int i = 0; i < 10; ++i) plat::ServeAutomation(20);
      EXPECT_FALSE(acted());
      EXPECT_TRUE(caller.Running());
    }
    // The hold has ended with the block above, so the waiting call can now be served. The loop
    // ends when the caller exits and is bounded at 100 rounds.
    for (int i = 0; i < 100 && caller.Running(); ++i) plat::ServeAutomation(20);
    EXPECT_EQ(caller.Wait(), 0);
    EXPECT_TRUE(acted());
  };
  int32_t e = 0, n = 0;
  view.calls.clear();
  // The turbine starts at (100, 100), so reading (700, 800) proves that the move was carried out.
  RunHeld(LayoutHoldKind::QuickYield, MTD_TURBINE_MOVE, "1 0 700 800", [&] {
    Turbines().GetLocation(1, e, n);
    return e == 700 && n == 800;
  });
  view.calls.clear();
  // The layout-file code with an empty text closes the layout, which is what the predicate looks
  // for.
  RunHeld(LayoutHoldKind::ObjectDialog, MTD_LAYOUT_FILE, "", [&] { return !doc.IsLayoutOpen(); });
  // A turbine move does not wait for an object dialog.
  EXPECT_TRUE(LayoutCallMayRun(CQVLayR5Doc::kClassId, DISPID_SETDOCUMENTINFO, {Variant::FromInt(MTD_TURBINE_MOVE)}));
  {
    CLayoutHold hold(LayoutHoldKind::ObjectDialog);
    EXPECT_TRUE(LayoutCallMayRun(CQVLayR5Doc::kClassId, DISPID_SETDOCUMENTINFO, {Variant::FromInt(MTD_TURBINE_MOVE)}));
    EXPECT_FALSE(LayoutCallMayRun(CQVLayR5Doc::kClassId, DISPID_SETDOCUMENTINFO, {Variant::FromInt(MTD_LAYOUT_FILE)}));
    // The gate concerns calls to the layout document alone: the very code refused above may run
    // when it is meant for another class.
    EXPECT_TRUE(LayoutCallMayRun("{211986A2-8CB3-FA50-BB53-D816194E116B}", DISPID_SETDOCUMENTINFO, {Variant::FromInt(MTD_LAYOUT_FILE)}));
  }
  plat::SetAutomationCallGate({});
}

// ---------------------------------------------------------------- File and Contours commands

TEST_F(LayoutDocTest, CommandsFollowTheLayoutAndTheProject) {
  using namespace designer_cmd;
  // Nothing is attached yet, so even the commands that need no layout, printing and opening an
  // overlay, are off.
  for (int32_t id : {kFileInformation, kCloseLayout, kSaveLayout, kLayoutData, kPrint,
                     kOpenGridFile, kOpenContourFile})
    EXPECT_FALSE(doc.IsDocCommandEnabled(id)) << id;
  Attach();
  // A project and no layout: the overlays open, the layout's File commands stay off.
  for (int32_t id : {kFileInformation, kCloseLayout, kSaveLayout, kSaveLayoutAs, kLayoutData,
                     kAppendLayout, kCloseGridFile, kSelectGridPlane, kGridFileContours,
                     kToggleGridContours, kCloseContourFile, kContourFileContours,
                     kToggleContourContours})
    EXPECT_FALSE(doc.IsDocCommandEnabled(id)) << id;
  for (int32_t id : {kPrint, kPrintPreview, kPageSetup, kOpenGridFile, kOpenContourFile})
    EXPECT_TRUE(doc.IsDocCommandEnabled(id)) << id;
  // Attach() has used up the start-up call, so this one runs the dialog and opens a layout.
  ASSERT_TRUE(doc.OnNewDocument());
  for (int32_t id : {kFileInformation, kCloseLayout, kSaveLayout, kLayoutData, kAppendLayout})
    EXPECT_TRUE(doc.IsDocCommandEnabled(id)) << id;
  EXPECT_FALSE(CQVLayR5Doc::IsDocCommand(kOpenProject));
}

TEST_F(LayoutDocTest, FileInformationEditsTheHeaderAndMarksTheLayoutModified) {
  NewLayout();
  // No value makes the dialog answer Cancel; the title it was offered is still recorded and the
  // layout stays unmodified.
  doc.infoTitle.reset();
  doc.OnDocCommand(designer_cmd::kFileInformation);
  EXPECT_EQ(doc.infoShownTitle, "First layout");
  EXPECT_FALSE(doc.IsModified());
  doc.infoTitle = "Second thoughts";
  doc.OnDocCommand(designer_cmd::kFileInformation);
  EXPECT_EQ(doc.GetLayout()->m_header.Title, "Second thoughts");
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(LayoutDocTest, LayoutListingShowsTheLastRunsLevelsOnlyForTheSameHouses) {
  NewLayout();
  CLayout* houses = doc.GetLayout()->AddLayout("HOUSES");
  for (int i = 1; i <= 4; ++i) houses->AddLocation(100 * i, 200, i);
  Turbines().AddLocation(500, 500, 1);
  CHouseNoiseResults results;
  results.m_bValid = 1;
  results.m_nHouses = 3;
  results.m_nTurbines = 1;
  // One entry for each of the three houses. Both values in an entry are equal, so the expected
  // listing does not depend on which of them is taken.
  results.m_levels = {{43.27f, 43.27f}, {40.0f, 40.0f}, {39.5f, 39.5f}};
  view.houseResults = &results;
  // Three results, four houses: no noise column.
  EXPECT_TRUE(doc.ListingNoiseLevels().empty());
  doc.OnDocCommand(designer_cmd::kLayoutData);
  // Seven columns end with Rec.Height when the house counts differ (3 results, 4 houses). The
  // noise column would be the eighth.
  ASSERT_EQ(doc.listingHouseHeads.size(), 7u);
  EXPECT_EQ(doc.listingHouseHeads.back(), "Rec.Height");

  // Three houses again and a turbine moved since the run: the column stays.
  houses->RemoveAt(4);
  Turbines().SetLocationPosition(1, 600, 650);
  // Marks the results as out of date, as after a change to the turbines. The levels are still
  // listed, because the number of houses decides and not this flag.
  results.m_bValid = 0;
  EXPECT_EQ(doc.ListingNoiseLevels(), (std::vector<float>{43.27f, 40.0f, 39.5f}));
  doc.OnDocCommand(designer_cmd::kLayoutData);
  ASSERT_EQ(doc.listingHouseHeads.size(), 8u);
  EXPECT_EQ(doc.listingHouseHeads.back(), "Noise (dB)");
  EXPECT_EQ(doc.listingHouseRow.back(), "43.27");

  view.houseResults = nullptr;
  EXPECT_TRUE(doc.ListingNoiseLevels().empty());
}

TEST_F(LayoutDocTest, GridOverlayOpensShowsTogglesAndCloses) {
  using namespace designer_cmd;
  Attach();
  const std::string start = plat::CurrentFolder();
  // A file that cannot be read: the message, the folder back, no repaint.
  files->QueueAnswer(folder + "/missing.GTH");
  view.calls.clear();
  doc.OnDocCommand(kOpenGridFile);
  ASSERT_FALSE(msgs->Texts().empty());
  EXPECT_EQ(msgs->Texts().back(), "Could not open file " + folder + "/missing.GTH");
  EXPECT_EQ(view.Count("repaint"), 0);
  // A failed open has to put the current folder back; a successful one leaves it at the project
  // folder, as checked further down.
  EXPECT_EQ(fs::path(plat::CurrentFolder()), fs::path(start));
  ASSERT_EQ(files->Requests().size(), 1u);
  EXPECT_EQ(files->Requests()[0].filterIndex, 2);
  EXPECT_EQ(files->Requests()[0].initialFolder, project.GetFolder());
  EXPECT_FALSE(doc.HasGridOverlay());

  // The sample's height grid: shown, released by its file, one plane.
  fs::copy_file(std::string(QV_SAMPLES_DIR) + "/Sample/SMPSIT.GTH", folder + "/SMPSIT.GTH");
  files->QueueAnswer(folder + "/SMPSIT.GTH");
  msgs->Clear();
  doc.OnDocCommand(kOpenGridFile);
  ASSERT_TRUE(doc.HasGridOverlay()) << ::testing::PrintToString(msgs->Texts());
  // The overlay keeps what it needs in memory and lets go of the file, so having an overlay and
  // having the grid open are two different states.
  EXPECT_FALSE(doc.m_gridOverlay.IsGridOpen());
  EXPECT_EQ(view.Count("repaint"), 1);
  EXPECT_EQ(fs::path(plat::CurrentFolder()), fs::path(project.GetFolder()));
  EXPECT_TRUE(doc.IsDocCommandChecked(kToggleGridContours));
  // With a single plane there is nothing to choose from, so the command stays off although a grid
  // is shown.
  EXPECT_FALSE(doc.IsDocCommandEnabled(kSelectGridPlane));
  EXPECT_TRUE(doc.IsDocCommandEnabled(kCloseGridFile));
  doc.OnDocCommand(kToggleGridContours);
  EXPECT_FALSE(doc.IsDocCommandChecked(kToggleGridContours));
  doc.OnDocCommand(kToggleGridContours);
  EXPECT_TRUE(doc.IsDocCommandChecked(kToggleGridContours));
  // One repaint for the open and one for each of the two toggles. The failed open before them
  // added none, so the list did not need clearing.
  EXPECT_EQ(view.Count("repaint"), 3);
  doc.OnDocCommand(kCloseGridFile);
  EXPECT_FALSE(doc.HasGridOverlay());
  EXPECT_FALSE(doc.IsDocCommandEnabled(kToggleGridContours));
  // Toggling without a grid changes nothing but repaints.
  view.calls.clear();
  // Called directly, because the command itself is disabled without a grid and the handler still
  // has to cope with that state.
  doc.OnToggleGridContours();
  EXPECT_EQ(view.Count("repaint"), 1);
  EXPECT_FALSE(doc.HasGridOverlay());
}

TEST_F(LayoutDocTest, ContourFileContoursOfABoundaryFileOnlyExplains) {
  using namespace designer_cmd;
  Attach();
  // The overlay's name and type are set by hand, so the test needs no boundary file on disk.
  doc.m_contourOverlay.m_strFileName = folder + "/edge.CTB";
  doc.m_contourOverlay.m_strFileType = "CTB";
  ASSERT_TRUE(doc.IsDocCommandEnabled(kContourFileContours));
  const int32_t before = doc.m_contourOverlay.m_nLineLevelCount;
  view.calls.clear();
  doc.OnDocCommand(kContourFileContours);
  ASSERT_EQ(msgs->Messages().size(), 1u);
  EXPECT_EQ(msgs->Messages()[0].icon, plat::Icon::Information);
  EXPECT_EQ(msgs->Messages()[0].text.rfind("Feature and boundary files have their display", 0), 0u);
  EXPECT_EQ(doc.m_contourOverlay.m_nLineLevelCount, before);
  EXPECT_EQ(view.Count("repaint"), 0);
  // A contour file the user gives no type for: nothing happens.
  files->QueueAnswer(folder + "/odd.XYZ");
  // The extension XYZ does not tell the type, so the chooser is asked; -1 is its Cancel. The
  // overlay shown before must survive, which the type still being CTB confirms.
  SetContourFileTypeChooser([](const std::string&) { return -1; });
  doc.OnDocCommand(kOpenContourFile);
  // The chooser is set outside the document and would outlast this test, so it is cleared straight
  // after use.
  SetContourFileTypeChooser({});
  EXPECT_EQ(doc.m_contourOverlay.m_strFileType, "CTB");
  doc.OnDocCommand(kCloseContourFile);
  EXPECT_FALSE(doc.HasContourOverlay());
}

}  // namespace
