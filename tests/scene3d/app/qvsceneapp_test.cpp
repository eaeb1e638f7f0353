// The 3D program's start-up, frame and document against a process in the designer's
// place, on a copy of the sample project.
#include "scene3d/app/qvsceneapp.h"
#include "scene3d/app/openglprobe.h"

#include "foundation/automation/docautomation.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "scene3d/app/qvsceneeditsheet.h"
#include "scene3d/app/qvsceneframe.h"
#include "scene3d/app/qvsceneview.h"
#include "scene3d/app/qvscener5doc.h"
#include "scene3d/data/viewpoints.h"
#include "tests/support/designerpeer.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QMainWindow>
#include "scene3d/app/cosginterface.h"
#include "scene3d/app/qvsceneview.h"
#include "scene3d/engine/cosgview.h"
#include "scene3d/engine/guistate.h"
#include "scene3d/engine/qvviewer.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Reads in binary so that CR LF pairs come back unchanged, which the checks for "\r\n" in saved
// files rely on. A file that cannot be opened gives an empty string, the same as an empty file.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test its own copy of the sample project in a temporary folder, with fresh user
// settings, scripted message boxes and a peer standing in for the designer. Tests may therefore
// edit, lock or delete project files freely. A test builds its CQvSceneApp itself and passes it to
// Start.
class SceneProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    start = plat::CurrentFolder();
    // Settings left by an earlier test would otherwise be read at start-up. The key is made again
    // and the paths written before any test creates its program object.
    plat::RegDeleteKey(plat::RegRoot::CurrentUser, "Software");
    ASSERT_TRUE(CreateUserSettingsKey());
    ASSERT_TRUE(WriteUserSetting("PathApp", qvtest::ProgramFolder().c_str()));
    // The installation's tree pictures, as the build drew them.
    fs::create_directories(dir / "data/TreeData");
    fs::copy(std::string(QV_STAGED_DATA_DIR) + "/TreeData", dir / "data/TreeData", fs::copy_options::recursive);
    ASSERT_TRUE(WriteUserSetting("PathData", (dir / "data").c_str()));
    ASSERT_TRUE(WriteUserSetting("TreeData", (dir / "data/TreeData").c_str()));
    qv::GlobalVars& g = GetGlobalVars();
    // These folders are held globally, outside the fixture, so values from the previous test would
    // still be there. Emptying them means that what a test reads after Start was put there by that
    // start-up.
    for (const char* key : {"Project", "Module", "Quorvane3D", "Terrain", "Objects", "Forests",
                            "Trees", "Hedges", "Models", "Photomontage", "Codecs"})
      g.SetFolder(key, "");
    // Copies the contents of the samples folder, not the folder itself, so its Sample subfolder
    // lands at dir / "Sample", where the paths below expect it.
    fs::copy(QV_SAMPLES_DIR, dir.Path(), fs::copy_options::recursive);
    // The sample's 3D terrain as installed in the data folder: its heights and the archive
    // the build wrote, which the scene is built from.
    fs::create_directories(dir / "data/Sample/Terrain");
    fs::copy_file(std::string(QV_SAMPLES_DIR) + "/Sample/SampleHill.GTH", dir / "data/Sample/SampleHill.GTH");
    fs::copy_file(std::string(QV_STAGED_DATA_DIR) + "/Sample/Terrain/TSMP001.tdba",
                  dir / "data/Sample/Terrain/TSMP001.tdba");
    folder = dir / "Sample";
    run = folder + "/Quorvane3D/3SMP001.qv3";
    fs::copy_file(folder + "/Sample.QVP", folder + "/Sample.QP$");
  }
  // Runs before the fixture's members are destroyed, so the process has left the temporary folder
  // by the time that folder's owner goes away. The run gets its owner write bit back after tests
  // that removed it.
  void TearDown() override {
    plat::SetCurrentFolder(start);
    // The overload taking an error code does not throw on a missing file. That matters because the
    // first-use test deletes the folder holding the run.
    std::error_code ec;
    fs::permissions(run, fs::perms::owner_write, fs::perm_options::add, ec);
  }
  // No write bit anywhere, which the run's writer honours even for root.
  void MakeRunReadOnly() {
    // Only the three write bits are cleared and the others stay as they were: a mode of 0644
    // becomes 0444.
    fs::permissions(run, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  // The peer has to be up before the program looks for it. If the peer fails to start,
  // InitInstance is not called and the test stops at its ASSERT_TRUE.
  bool Start(CQvSceneApp& app) {
    return peer.Start(folder + "/Sample.QVP", folder + "/Layout1.QVL", dir / "saves") &&
           app.InitInstance({});
  }

  // Members are destroyed in reverse order: the peer first, then the message script, then the
  // temporary folder, and the automation folder last. Keep the peer declared after the things it
  // works with.
  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  std::string start, folder, run;
  plat::ScopedScriptedMessages messages;
  qvtest::DesignerPeer peer;
};

}  // namespace

// The sample already has its Quorvane3D folder, so start-up has nothing to announce; the first-use
// test deletes that folder to get the message. CDocAutomation then asks for the document's name as
// another program would, before and after the run is opened.
TEST_F(SceneProgram, StartsQuietlyOnTheSampleAndOpensItsRunForTheOtherPrograms) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  // The streamed text is evaluated only when the expectation fails, which means at least one
  // message exists, so indexing the first one is valid.
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  qv::GlobalVars& g = GetGlobalVars();
  // Terrain and Objects beside the 3D folder; the codecs in the data folder.
  EXPECT_EQ(g.GetFolder("Module"), plat::JoinPath(folder, "Quorvane3D"));
  EXPECT_EQ(g.GetFolder("Terrain"), plat::JoinPath(folder, "Terrain"));
  EXPECT_EQ(g.GetFolder("Models"), plat::JoinPath(folder, "Objects/Models"));
  EXPECT_EQ(g.GetFolder("Photomontage"), plat::JoinPath(folder, "Photomontage"));
  EXPECT_EQ(g.GetFolder("Codecs"), plat::JoinPath(dir / "data", "Profile/Codecs"));
  for (const char* f : {"Objects/Forests", "Objects/Trees", "Objects/Hedges", "Objects/Models"})
    EXPECT_TRUE(fs::is_directory(folder + "/" + f)) << f;
  EXPECT_TRUE(fs::is_directory(dir / "data/Profile/Codecs"));

  CQvSceneR5Doc& doc = *app.GetDocument();
  EXPECT_FALSE(doc.IsRunLoaded());
  CDocAutomation client;
  // Starts non-empty so that a call reporting success without writing the name is caught. With no
  // run open, either a failed call or an empty name passes.
  std::string name = "x";
  EXPECT_FALSE(client.GetDocumentName(CQvSceneR5Doc::kClassId, &name) && !name.empty());
  ASSERT_TRUE(doc.OnOpenDocument(run));
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  app.GetMainFrame()->UpdateTitle();
  EXPECT_EQ(app.GetMainWindow()->windowTitle().toStdString(), "Quorvane 3D - 3SMP001.qv3");
  ASSERT_TRUE(client.GetDocumentName(CQvSceneR5Doc::kClassId, &name));
  EXPECT_EQ(name, run);
  EXPECT_DOUBLE_EQ(doc.GetRunData().m_dLatitude, doc.GetProject().m_dLatitude);
  ASSERT_TRUE(doc.OnFileClose());
  EXPECT_FALSE(doc.IsRunLoaded());
  EXPECT_EQ(doc.GetTitle(), "");
}

// Both passes work on the same project copy. Terrain and Objects are not deleted between them, yet
// the message is expected to name them each time; only the Photomontage entry depends on whether
// its folder was there before the start.
TEST_F(SceneProgram, TheFirstUseNamesTheFoldersAndPhotomontageOnlyWhenItWasMade) {
  for (const bool hadPhotomontage : {true, false}) {
    SCOPED_TRACE(hadPhotomontage);
    // Deleted in each pass, since the first pass's start-up makes the folder again and the second
    // would then no longer count as a first use.
    fs::remove_all(folder + "/Quorvane3D");
    if (!hadPhotomontage) fs::remove_all(folder + "/Photomontage");
    messages->Clear();
    {
      // The inner block ends the program before its peer is stopped, so the second pass begins
      // with a new peer and a new program object.
      CQvSceneApp app;
      ASSERT_TRUE(Start(app));
      app.ExitInstance();
    }
    peer.Stop();
    std::string expected =
        "This appears to be the first time that Quorvane 3D\n"
        "has been used with this project and therefore these\n"
        "default folders have been created in the project.\n"
        "\nQuorvane3D\n" + plat::JoinPath(folder, "Quorvane3D");
    // Each entry is headed by the last part of the path with the full path beneath:
    // "Objects/Forests" appears as "Forests" followed by the project folder's Objects/Forests. The
    // order of this list is part of the expected text.
    for (const char* f : {"Terrain", "Objects", "Objects/Forests", "Objects/Trees",
                          "Objects/Hedges", "Objects/Models"})
      expected += "\n\n" + plat::FileNamePart(f) + "\n" + plat::JoinPath(folder, f);
    if (!hadPhotomontage) expected += "\n\nPhotomontage\n" + plat::JoinPath(folder, "Photomontage");
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_EQ(messages->Texts()[0], expected);
  }
}

// The run is locked only after it has been opened and its bytes kept, so the refusal comes from
// the save and not from the opening. A refused save must leave the file, the edit in memory and
// the modified flag all as they were.
TEST_F(SceneProgram, AReadOnlyRunIsNotSavedAndKeepsItsEdits) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  const std::string before = Bytes(run);
  MakeRunReadOnly();
  doc.GetRunData().m_nFogMode = 2;
  doc.SetModifiedFlag(true);
  messages->Clear();
  EXPECT_FALSE(doc.OnSaveDocument(run));
  EXPECT_EQ(messages->Texts().size(), 1u);
  EXPECT_TRUE(doc.IsModified());
  // Over automation too: the caller sees the run still modified.
  CDocAutomation client;
  // The call returns true although nothing was written. A caller learns that the save failed only
  // by asking IsDocModified afterwards.
  ASSERT_TRUE(client.SaveDocument(CQvSceneR5Doc::kClassId));
  bool modified = false;
  ASSERT_TRUE(client.IsDocModified(CQvSceneR5Doc::kClassId, &modified));
  EXPECT_TRUE(modified);
  EXPECT_EQ(Bytes(run), before);
  EXPECT_EQ(doc.GetRunData().m_nFogMode, 2);
}

TEST_F(SceneProgram, TheDebugLogHoldsItsHeaderAndTheNextRunUntilItCloses) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneR5Doc& doc = *app.GetDocument();
  const std::string log = doc.SetLogLevel(1);
  ASSERT_EQ(plat::FileNamePart(log).substr(0, 8), "QvScene-");
  // Rebuilding the path from the file name alone shows that the log lies directly in the project's
  // 3D folder.
  EXPECT_EQ(plat::JoinPath(folder, "Quorvane3D/" + plat::FileNamePart(log)), log);
  ASSERT_TRUE(doc.OnOpenDocument(run));
  // Closing the run ends the log and puts the level back to 0, so the file is read only after
  // this.
  ASSERT_TRUE(doc.OnFileClose());
  EXPECT_EQ(doc.GetLogLevel(), 0);
  const std::string text = Bytes(log);
  // With a start position of 0, rfind tests for a prefix only. The compared text stops just before
  // the date, which differs from run to run.
  EXPECT_EQ(text.rfind("Quorvane 3D Program\n\nDate           : ", 0), 0u) << text;
  // These lines may stand anywhere in the log, so their order is not checked. Each ends in a
  // newline, so a value with extra text after it does not match.
  for (const std::string& line :
       {std::string("Log level      : 3\n"), "Log file       : " + log + "\n",
        "Project dir    : " + doc.GetProject().GetFolder() + "\n",
        "QvScene run file  : " + run + "\n",
        std::string("CQvSceneR5Doc::OnOpenDocument() - Model loaded from Quorvane 3D file\n")})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(SceneProgram, ATerrainDatabaseThatCannotStartIsSaid) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  // Set after start-up so that only the terrain database's launch is affected. The test does not
  // create this folder, so there is no program in it to start.
  GetGlobalVars().SetFolder("QVExe", dir / "noprograms");
  messages->Clear();
  EXPECT_FALSE(app.GetMainFrame()->StartTerrainDatabase());
  ASSERT_EQ(messages->Texts().size(), 1u);
  // Only the beginning is compared, up to the blank line after the program's path; the text that
  // follows it is left open.
  EXPECT_EQ(messages->Texts()[0].rfind("The program could not be started:\n\n" +
                                           plat::JoinPath(dir / "noprograms", "QvReliefR5") + "\n\n",
                                       0),
            0u)
      << messages->Texts()[0];
}

namespace {

// Records the scene's updates by name.
class RecordingScene : public CNoScene {
 public:
  // The list is borrowed, not owned. The view owns this object while the test reads the list
  // directly, so the list has to exist for as long as updates can arrive. Updates not overridden
  // below go to CNoScene and leave no entry.
  explicit RecordingScene(std::vector<std::string>* calls) : calls_(calls) {}
  void UpdateSky() override { calls_->push_back("sky"); }
  void UpdateSun() override { calls_->push_back("sun"); }
  void UpdateFog() override { calls_->push_back("fog"); }
  void UpdateQuorvanes() override { calls_->push_back("farms"); }
  void SetHomeViewpoint() override { calls_->push_back("home"); }
  void UpdateForest() override { calls_->push_back("forests"); }

 private:
  std::vector<std::string>* calls_;
};

}  // namespace

TEST_F(SceneProgram, ARunDataEditWritesBackWhatChangedAndUpdatesOnlyThatInTheScene) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneR5Doc& doc = *app.GetDocument();
  std::vector<std::string> calls;
  // Installed before the run is opened, and the list is not cleared in between. The exact
  // comparison after the edit therefore also requires that opening the run records none of these
  // updates.
  app.GetMainFrame()->GetView().SetInterface(std::make_unique<RecordingScene>(&calls));
  ASSERT_TRUE(doc.OnOpenDocument(run));
  const std::vector<std::string> tdb = doc.GetRunData().m_TDBFiles;
  // The function takes the place of showing the sheet: it fills in the pages as a user would, and
  // its result stands for OK (true) or Cancel (false).
  doc.SetSheetRun([](CQvSceneEditSheet& sheet) {
    sheet.Fog().m_values.colour = 0x0000FF;  // red on screen
    sheet.Sun().m_values.sunType = 3;
    ApplySceneLightingPreset(sheet.Sun().m_values);
    return true;
  });
  ASSERT_TRUE(doc.EditRunData());
  EXPECT_TRUE(doc.IsModified());
  // The sheet's 0x0000FF is kept in the run as 0xFF0000FF, with the top byte filled in, so the two
  // values cannot be compared directly.
  EXPECT_EQ(doc.GetRunData().m_FogColour, 0xFF0000FFu);
  EXPECT_EQ(doc.GetRunData().m_nSpecular, 0);
  EXPECT_EQ(doc.GetRunData().m_TDBFiles, tdb);
  // The sheet changed the fog before the sun, but the scene is updated sun first: the order is the
  // document's, not that of the edits. The absence of other names shows that unchanged pages cause
  // no update.
  EXPECT_EQ(calls, (std::vector<std::string>{"sun", "fog"}));
  // A cancelled sheet changes nothing.
  calls.clear();
  doc.SetSheetRun([](CQvSceneEditSheet& sheet) {
    sheet.Fog().m_values.colour = 0;
    return false;
  });
  EXPECT_FALSE(doc.EditRunData());
  EXPECT_EQ(doc.GetRunData().m_FogColour, 0xFF0000FFu);
  EXPECT_TRUE(calls.empty());
}

// Forces the full update while the run file cannot be written. One message appears, as for a
// refused plain save, but EditRunData still returns true, the run stays loaded and the new fog
// mode is kept as an unsaved change.
TEST_F(SceneProgram, AReadOnlyRunKeepsAFullUpdateEditOnScreen) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  const std::string before = Bytes(run);
  MakeRunReadOnly();
  const std::string terrain = doc.GetRunData().m_TDBFiles.front();
  doc.SetSheetRun([&](CQvSceneEditSheet& sheet) {
    // The same terrain run named another way counts as another terrain.
    sheet.Terrain().m_strFile = plat::JoinPath(folder, "Terrain/TSMP001.tdb");
    sheet.Terrain().m_bForceFull = true;
    sheet.Fog().m_values.mode = 3;
    return true;
  });
  messages->Clear();
  ASSERT_TRUE(doc.EditRunData());
  EXPECT_EQ(messages->Texts().size(), 1u);
  EXPECT_TRUE(doc.IsRunLoaded());
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetRunData().m_nFogMode, 3);
  EXPECT_EQ(Bytes(run), before);
}

// The run's scene in the view: drawn for the window's size; the render loop steps only
// when the controller wants a frame and never while a modal dialog is open; closing the
// run while the loop runs leaves it drawing nothing.
TEST_F(SceneProgram, TheViewDrawsTheRunAndItsLoopWaitsForModalDialogs) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  CQvSceneView& view = app.GetMainFrame()->GetView();
  COSGInterface* osg = view.GetOSGInterface();
  ASSERT_NE(osg, nullptr);
  ASSERT_FALSE(osg->Paint(160, 120).isNull()) << "the scene was not loaded";
  // The control panel is wider than this small view: hidden (as F2 does), the scene shows.
  ASSERT_TRUE(osg->GetView() && osg->GetView()->GetQVViewer()->GetGUIState());
  osg->GetView()->GetQVViewer()->GetGUIState()->ShowItem("HUDControl", false);
  // A frame is stepped after hiding the panel so that the change has taken effect before the
  // picture is taken.
  osg->GetView()->Frame();
  const QImage frame = osg->Paint(160, 120);
  ASSERT_FALSE(frame.isNull()) << "the scene was not loaded";
  EXPECT_EQ(frame.size(), QSize(160, 120));
  // Sky at the top (bluer than green), terrain at the bottom (greener than blue).
  const QColor top = frame.pixelColor(80, 5), bottom = frame.pixelColor(80, 115);
  EXPECT_GT(top.blue(), top.green());
  EXPECT_GT(bottom.green(), bottom.blue());
  QVViewer* controller = osg->GetView()->GetQVViewer();
  EXPECT_FALSE(view.LoopStep());  // nothing asked for
  // Asked for once, before the dialog opens. The step refused while the dialog is up must not use
  // up the request, because the step after it closes returns true without a new one.
  controller->requestRedraw();
  {
    QDialog modal(app.GetMainWindow());
    modal.setWindowModality(Qt::ApplicationModal);
    // Uses show, not exec, so that the test goes on running while the dialog is the active modal
    // widget.
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    EXPECT_FALSE(view.LoopStep());
  }
  EXPECT_TRUE(view.LoopStep());
  EXPECT_FALSE(view.LoopStep());  // the request taken
  view.StartRendering();
  EXPECT_TRUE(view.IsRendering());
  // Leaves a frame request pending when the run closes, so the false result below comes from the
  // missing run and not from an idle controller. Processing events then lets anything the running
  // loop has queued execute without a scene.
  controller->requestRedraw();
  ASSERT_TRUE(doc.OnFileClose());
  EXPECT_FALSE(view.LoopStep());
  QApplication::processEvents();
  view.StopRendering();
}

// The animation file beside the run: a new one named in the 3D folder says it was made, a
// changed one is asked about at its close (Cancel keeps it, No drops the changes, Yes writes
// them), and File > Close of the run asks about it first.
TEST_F(SceneProgram, AnimationFilesAreCreatedOpenedAndAskedAboutAtClose) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  messages->Clear();
  ASSERT_TRUE(doc.CreateAnimationFile("ASMP002", "A new flight", ""));
  const std::string made = folder + "/Quorvane3D/ASMP002.qva";
  EXPECT_TRUE(doc.IsAnimationOpen());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "The new animation file has been created.\n\nUse the Edit / Animations / Add menu item\n"
            "when in plan view to digitise a path.");
  EXPECT_NE(Bytes(made).find("Title=                   A new flight\r\n"), std::string::npos);
  // The selection counts from 1, and 0 means none: a new file has no path yet, while the sample's
  // flight opens with its first path selected.
  EXPECT_EQ(doc.GetAnimationData().m_nSelected, 0);

  // The sample's flight: no message, its path the current one.
  messages->Clear();
  // Nothing has been changed since the file was made, so it closes without a question and no
  // answer is queued.
  ASSERT_TRUE(doc.CloseAnimationFile());
  ASSERT_TRUE(doc.OpenAnimationFile(folder + "/Quorvane3D/ASMP001.qva"));
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_EQ(doc.GetAnimationData().m_nSelected, 1);
  const std::string before = Bytes(folder + "/Quorvane3D/ASMP001.qva");
  doc.GetAnimationData().GetSelectedAnimation()->Speed = 80;
  // The speed is written straight into the data, so the flag has to be raised by hand; an
  // unmodified file closes without asking.
  doc.GetAnimationData().m_bModified = true;
  const std::string question = "Save changes to " + folder + "/Quorvane3D/ASMP001.qva?";
  // An answer has to be queued before the call that shows the box, one for each question. Cancel
  // makes the close return false and leaves the animation open, whether the close came from the
  // animation itself or from the run.
  messages->QueueAnswer(plat::IdCancel);
  EXPECT_FALSE(doc.CloseAnimationFile());
  EXPECT_TRUE(doc.IsAnimationOpen());
  messages->QueueAnswer(plat::IdCancel);
  EXPECT_FALSE(doc.OnFileClose());  // the run's close asks about the animation first
  EXPECT_TRUE(doc.IsRunLoaded());
  ASSERT_EQ(messages->Texts().size(), 2u);
  EXPECT_EQ(messages->Texts()[0], question);
  EXPECT_EQ(messages->Texts()[1], question);
  EXPECT_EQ(Bytes(folder + "/Quorvane3D/ASMP001.qva"), before);
  messages->QueueAnswer(plat::IdYes);
  ASSERT_TRUE(doc.CloseAnimationFile());
  EXPECT_FALSE(doc.IsAnimationOpen());
  EXPECT_NE(Bytes(folder + "/Quorvane3D/ASMP001.qva").find("Speed=                   80.00\r\n"), std::string::npos);
  // No: closed without writing.
  ASSERT_TRUE(doc.OpenAnimationFile(made));
  doc.GetAnimationData().m_Header.Title = "Changed";
  doc.GetAnimationData().m_bModified = true;
  // The No answer is given through the run's close, which then goes ahead and takes the animation
  // with it. The old title still in the file shows that the change was dropped.
  messages->Clear();
  messages->QueueAnswer(plat::IdNo);
  ASSERT_TRUE(doc.OnFileClose());
  EXPECT_FALSE(doc.IsAnimationOpen());
  EXPECT_NE(Bytes(made).find("A new flight"), std::string::npos);
  // An unreadable file says why and leaves none open.
  messages->Clear();
  // The temporary stream is destroyed at the end of this statement, so the text is on disk before
  // the file is opened.
  std::ofstream(folder + "/Quorvane3D/ABAD001.qva") << "not an animation file\r\n";
  EXPECT_FALSE(doc.OpenAnimationFile(folder + "/Quorvane3D/ABAD001.qva"));
  EXPECT_FALSE(doc.IsAnimationOpen());
  EXPECT_EQ(messages->Texts().size(), 1u);
}

// The sample's viewpoint file read through the shared viewpoint document against the run's
// map region, asked about when changed, and written back with its header.
TEST_F(SceneProgram, ViewpointFilesOpenSaveAndAreAskedAboutAtClose) {
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  CQvSceneR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  messages->Clear();
  const std::string vpt = folder + "/Photomontage/SMP01.VPT";
  ASSERT_TRUE(doc.OpenViewpointFile(vpt));
  EXPECT_TRUE(doc.IsViewpointOpen());
  ViewpointData& vps = doc.GetViewpointData();
  ASSERT_GT(vps.GetCount(), 0);
  // Viewpoints are numbered from 1 to the count. One past the end gives a null viewpoint, so
  // callers must check the pointer before using it.
  vps.SetCurrentIndex(vps.GetCount() + 1);
  EXPECT_EQ(vps.GetCurrentViewpoint(), nullptr);
  vps.SetCurrentIndex(1);
  ASSERT_NE(vps.GetCurrentViewpoint(), nullptr);
  const int32_t count = vps.GetCount();
  vps.m_Header.Title = "Viewpoints seen in 3D";
  vps.m_bModified = true;
  messages->Clear();
  messages->QueueAnswer(plat::IdCancel);
  EXPECT_FALSE(doc.OnFileClose());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Save changes to " + vpt + "?");
  messages->QueueAnswer(plat::IdYes);
  ASSERT_TRUE(doc.CloseViewpointFile());
  EXPECT_FALSE(doc.IsViewpointOpen());
  EXPECT_NE(Bytes(vpt).find("Viewpoints seen in 3D"), std::string::npos);
  // Reading the file again, and not only searching its bytes, shows that the saved file still
  // parses with the same number of viewpoints and the new title.
  ASSERT_TRUE(doc.OpenViewpointFile(vpt));
  EXPECT_EQ(doc.GetViewpointData().GetCount(), count);
  EXPECT_EQ(doc.GetViewpointData().m_Header.Title, "Viewpoints seen in 3D");
  // Nothing has changed since the reopening, so no answer is queued for this close.
  ASSERT_TRUE(doc.OnFileClose());
  EXPECT_FALSE(doc.IsViewpointOpen());
}

// The about box ends with the OpenGL version measured at the end of start-up.
TEST_F(SceneProgram, TheAboutBoxGivesTheMeasuredOpenGLVersion) {
  // The line always shows three decimals: 4.5 becomes 4.500, and a version of 0 is still printed,
  // as 0.000.
  EXPECT_EQ(OpenGLVersionLine(4.5), "OpenGL version used on graphics card = 4.500");
  EXPECT_EQ(OpenGLVersionLine(0), "OpenGL version used on graphics card = 0.000");
  CQvSceneApp app;
  ASSERT_TRUE(Start(app));
  const std::string text = app.AboutText();
  const std::string line = OpenGLVersionLine(app.GetOpenGLVersion());
  // Stops the test if the text is shorter than the line; the unsigned subtraction below would wrap
  // to a huge position and substr would throw.
  ASSERT_GE(text.size(), line.size());
  EXPECT_EQ(text.substr(text.size() - line.size()), line);
  EXPECT_GT(app.GetOpenGLVersion(), 1.0);  // Mesa's
}
