/*
 * Takes the project document through creating, opening, saving, closing and destroying projects in
 * a temporary folder, and compares the files on disk with what the document reports. A derived
 * document answers its dialogs from fields that a test sets beforehand, while message boxes and
 * file choices come from scripted queues. Document and application share the global project folder
 * and the map switches, so opening and closing have to set and restore them. Closing writes the
 * project file, which is why many tests let one document go out of scope before reading its files
 * with another. The last test starts a second process that works on the open project through
 * automation.
 */
#include "designer/ui/project/qvprojdoc.h"

#include "datadocs/project/qvprojectexc.h"
#include "designer/qvdesignapp.h"
#include "designer/sitemap.h"
#include "designer/ui/project/mapregnewdialog.h"
#include "designer/ui/project/qvprojectnewdlg.h"
#include "foundation/automation/docautomation.h"
#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "mapview/ui/dialogs/mapregionsdlg.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "terrain/ui/preview/drawregion.h"
#include "tests/designer/sitefixture.h"
#include "tests/support/automationchild.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const auto DocFolderNames = dstest::FolderNames;

// The document with its dialogs answered by the test.
class TestProjDoc : public CQVProjDoc {
public:
  // What the new project dialog is answered with. MakeDoc fills location, and a test that needs a
  // second project changes the others before calling NewProject.
  std::string id = "North Hill", location, abbreviation = "NH", title = "North Hill";
  bool cancelNew = false;
  std::string regionName;
  // Without a value this stands for a cancelled choice, which is the state a new document starts
  // in.
  std::optional<std::string> chosenProject;
  bool useIndex = false;
  QImage coverage;  // the coverage drawing as the dialog showed it
  int coverageShown = 0;

protected:
  // A cancel returns before any field of the dialog is filled, as if the user had closed it
  // untouched.
  bool RunNewProjectDialog(qvdlg::CQVProjectNewDlg& dlg) override {
    if (cancelNew) return false;
    dlg.m_strProjectId = id;
    dlg.m_strLocation = location;
    dlg.m_strAbbreviation = abbreviation;
    dlg.m_strTitle = title;
    return true;
  }
  bool RunMapRegionDialog(qvdlg::CMapRegNewDialog& dlg) override {
    dlg.m_strFileName = regionName;
    dlg.m_strTitle = "Second region";
    // The new region is made 1000 m wide whatever the dialog proposed, so it can be told from the
    // project's own region, whose east edge is 2000.
    dlg.m_nEast = dlg.m_nWest + 1000;
    return true;
  }
  void RunCoverageDialog(qvdlg::CMapRegionsDLG& dlg) override {
    ++coverageShown;
    // The dialog is run for real, so the picture is taken from its event loop. The fixed size of
    // 220 by 220 comes before the grab because the test reads pixels at computed places, and
    // accept then lets DoModal return.
    QTimer::singleShot(0, [&] {
      dlg.GetDrawRegion()->setFixedSize(220, 220);
      coverage = dlg.GetDrawRegion()->grab().toImage();
      dlg.GetWindow()->accept();
    });
    dlg.DoModal();
  }
  std::optional<std::string> ChooseProjectFile(const std::string& data) override {
    // With useIndex set, the base class runs its own selection, which ends in the scripted file
    // choice instead of the stored answer.
    return useIndex ? CQVProjDoc::ChooseProjectFile(data) : chosenProject;
  }
};

// Gives each test its own data folder, settings and automation folder. The member automation is
// declared first, so it is built before the application object and outlives it.
class ProjDocTest : public ::testing::Test {
protected:
  ProjDocTest() {
    plat::SetProfile(CQvDesignApp::kProfileKey, "ProjDocTest");
    plat::CreateFolders(dir / "Data");
    plat::CreateFolders(dir / "QVExe");
    app.m_strData = dir / "Data";
    app.m_strQVExe = dir / "QVExe";
    app.m_strWTDB = dir / "WTDB";
    GetGlobalVars().SetProjectFolder(std::string());
    CreateUserSettingsKey();
    WriteUserSetting("UseMapArchive", "1");
    WriteUserSetting("UseMapArchiveSingle", "1");
    // Both switches are on in the settings and in memory. The closing test relies on this starting
    // state when it expects them to be true again.
    GetGlobalVars().UseMapArchive = GetGlobalVars().UseMapArchiveSingle = true;
    saved = plat::CurrentFolder();
  }
  // The body runs before dir is destroyed, so the process leaves the temporary folder while that
  // still exists.
  ~ProjDocTest() override { plat::SetCurrentFolder(saved); }

  // Each call gives a new document that reports its window titles to the fixture. The callback
  // holds a pointer to the fixture, so a document must not outlive the test.
  std::unique_ptr<TestProjDoc> MakeDoc() {
    auto doc = std::make_unique<TestProjDoc>();
    doc->location = dir / "Data/NorthHill";
    doc->m_setMainWindowTitle = [this](const std::string& t) { titles.push_back(t); };
    return doc;
  }
  std::string ProjectPath() const { return dir / "Data/NorthHill/NH.QVP"; }

  qvtest::ScopedAutomationFolder automation;
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CQvDesignApp app;
  std::vector<std::string> titles;
  std::string saved;
};

TEST_F(ProjDocTest, ANewProjectGetsItsFolderFilesAndSiteMap) {
  // A new project takes its earth values from the user's profile. Both differ from the usual
  // 0.0750 and 6370, so the checks below can't pass by accident.
  plat::WriteProfileString("EARTH", "EarthRCoeff", "0.125");
  plat::WriteProfileInt("EARTH", "EarthRadKM", 6400);
  auto doc = MakeDoc();
  EXPECT_TRUE(doc->IsRegistered());
  doc->NewProject();
  ASSERT_TRUE(doc->IsProjectOpen()) << (msgs->Texts().empty() ? "" : msgs->Texts()[0]);
  EXPECT_TRUE(msgs->Texts().empty());
  const std::string folder = dir / "Data/NorthHill";
  // Creating a project leaves four files: the project, its working copy NH.QP$, the default region
  // NH001.GTH and the site map NHSIT.GTH, which is a copy of that region.
  EXPECT_EQ(DocFolderNames(folder), (std::vector<std::string>{"NH.QP$", "NH.QVP", "NH001.GTH", "NHSIT.GTH"}));
  CQVProjectExc& p = doc->GetProject();
  EXPECT_EQ(p.GetProjectName(), "NORTH HILL");
  EXPECT_EQ(p.GetAbbreviation(), "NH");
  EXPECT_EQ(p.GetTitle(), "North Hill");
  EXPECT_EQ(p.m_header.Version, 0);
  EXPECT_DOUBLE_EQ(p.m_dEarthRCoeff, 0.125);
  EXPECT_EQ(p.m_nEarthRadiusKM, 6400);
  // The turbine path is resolved against the project's folder before comparing, so the check holds
  // whether it is stored relative or in full.
  EXPECT_EQ(MakeFullPath(folder, p.m_strTurbinePath), dir / "WTDB");
  EXPECT_EQ(p.m_bUseMapArchive, 1);
  EXPECT_EQ(GetGridTitle(folder + "/NHSIT.GTH"), "COPY OF NH001.GTH");
  EXPECT_EQ(doc->GetSiteMapRegionFile(), folder + "/NH001.GTH");
  EXPECT_EQ(doc->GetDocumentName(), plat::Variant::FromString(ProjectPath()));
  EXPECT_TRUE(doc->IsDocActive());
  EXPECT_FALSE(doc->IsDocModified());
  EXPECT_EQ(GetGlobalVars().GetFolder("Project"), folder);
  EXPECT_EQ(titles.back(), "Quorvane Designer : NH");

  // Cancel in the dialog: no project, nothing made.
  doc->CloseProject();
  doc->cancelNew = true;
  doc->NewProject();
  // The flag is checked after an earlier project was closed, so a cancel must not bring that
  // project back either.
  EXPECT_FALSE(doc->IsProjectOpen());
}

// A folder that holds the project already: its default region is a reserved name, so
// the old project file stays as it was.
TEST_F(ProjDocTest, AnExistingProjectIsNotReplacedWhenTheSiteMapIsRefused) {
  {
    auto doc = MakeDoc();
    doc->NewProject();
    ASSERT_TRUE(doc->IsProjectOpen());
  }
  // Read after the first document has gone, since destroying it writes the project file once more.
  const std::string before = qvtest::ReadAll(ProjectPath());
  auto doc = MakeDoc();
  // Had the project been replaced, this title would be in the file and the comparison of the bytes
  // would fail.
  doc->title = "Another";
  doc->NewProject();
  EXPECT_FALSE(doc->IsProjectOpen());
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_NE(msgs->Texts()[0].find("already exists and it is a reserved name"), std::string::npos);
  EXPECT_EQ(qvtest::ReadAll(ProjectPath()), before);
}

TEST_F(ProjDocTest, SavingWritesOnlyWhenModifiedAndAFailedSaveStaysModified) {
  auto doc = MakeDoc();
  doc->NewProject();
  ASSERT_TRUE(doc->IsProjectOpen());
  const std::string copy = dir / "Data/NorthHill/NH.QP$";
  // With the copy removed, its presence after a save shows whether that save wrote anything.
  std::remove(copy.c_str());
  doc->SaveDocument();  // not modified: nothing written
  EXPECT_FALSE(plat::PathExists(copy));
  doc->SetDocModified();
  doc->GetProject().m_dDefaultHeight = 12.5;
  doc->SaveDocument();
  EXPECT_FALSE(doc->IsDocModified());
  CQVProject read;
  ASSERT_TRUE(read.OnOpenDocument(copy));
  EXPECT_DOUBLE_EQ(read.m_dDefaultHeight, 12.5);

  // Makes the project file read-only so that the save fails. Mode bits don't stop the root user,
  // so the test needs an ordinary account.
  chmod(ProjectPath().c_str(), 0444);
  msgs->Clear();
  doc->SetDocModified();
  doc->GetProject().m_dDefaultHeight = 99;
  doc->SaveDocument();
  EXPECT_FALSE(msgs->Texts().empty());
  // After a failed save the flag, the value in memory and the project's path all stay as they
  // were, so the user can try again without losing the change.
  EXPECT_TRUE(doc->IsDocModified());
  EXPECT_DOUBLE_EQ(doc->GetProject().m_dDefaultHeight, 99);
  EXPECT_EQ(doc->GetProject().GetPathName(), ProjectPath());
  EXPECT_FALSE(doc->OnSaveDocument(ProjectPath()));
  EXPECT_TRUE(doc->IsDocModified());
  // Has to come before the document is destroyed, because closing writes this file again.
  chmod(ProjectPath().c_str(), 0644);
}

TEST_F(ProjDocTest, ClosingAlwaysWritesTheFileAndRestoresTheTilingSwitches) {
  {
    auto doc = MakeDoc();
    doc->NewProject();
    // The switches are stored with the project and here are the opposite of the application's.
    // Opening the project must turn them off, and closing must bring the application's own values
    // back.
    doc->GetProject().m_bUseMapArchive = 0;
    doc->GetProject().m_bUseMapArchiveSingle = 0;
    doc->SetDocModified();
    doc->SaveDocument();
  }
  auto doc = MakeDoc();
  ASSERT_TRUE(doc->OpenProject(ProjectPath()));
  EXPECT_FALSE(GetGlobalVars().UseMapArchive);
  EXPECT_FALSE(GetGlobalVars().UseMapArchiveSingle);
  // Unchanged, the file is written all the same: its version counts up, the rest stays.
  const std::string before = qvtest::ReadAll(ProjectPath());
  doc->CloseProject();
  const std::string after = qvtest::ReadAll(ProjectPath());
  // Cuts the version line out of the text so that the rest can be compared. The search for the end
  // starts 2 characters on, past the line break that was matched, so the next line break remains.
  auto withoutVersion = [](std::string text) {
    const size_t at = text.find("\r\nVersion=");
    return at == std::string::npos ? text : text.erase(at, text.find("\r\n", at + 2) - at);
  };
  EXPECT_NE(after, before);
  EXPECT_EQ(withoutVersion(after), withoutVersion(before));
  EXPECT_TRUE(GetGlobalVars().UseMapArchive);
  EXPECT_TRUE(GetGlobalVars().UseMapArchiveSingle);
  EXPECT_EQ(titles.back(), "Quorvane Designer");
  EXPECT_EQ(GetGlobalVars().GetFolder("Project"), "");
  EXPECT_EQ(doc->GetDocumentName(), plat::Variant::NullString());
  EXPECT_FALSE(doc->IsDocActive());
  // Without a project there is nothing to mark, so the call has no effect.
  doc->SetDocModified();
  EXPECT_FALSE(doc->IsDocModified());

  // Changed, it is written with the next version.
  ASSERT_TRUE(doc->OpenProject(ProjectPath()));
  const int32_t version = doc->GetProject().m_header.Version;
  doc->GetProject().m_dDefaultHeight = 44;
  doc->SetDocModified();
  doc->CloseProject();
  CQVProject read;
  ASSERT_TRUE(read.OnOpenDocument(ProjectPath()));
  EXPECT_DOUBLE_EQ(read.m_dDefaultHeight, 44);
  // Opening does not count the version up and closing writes once, so the number rises by exactly
  // one.
  EXPECT_EQ(read.m_header.Version, version + 1);
}

// The frame's end with a project open saves it.
TEST_F(ProjDocTest, DestroyingTheDocumentWithAProjectOpenWritesTheProjectFile) {
  auto doc = MakeDoc();
  doc->NewProject();
  ASSERT_TRUE(doc->IsProjectOpen());
  doc->GetProject().m_dDefaultHeight = 33;
  doc->SetDocModified();
  // The file is deleted while the project is open, so if it exists afterwards the destructor must
  // have written it.
  std::remove(ProjectPath().c_str());
  doc.reset();
  CQVProject read;
  ASSERT_TRUE(read.OnOpenDocument(ProjectPath()));
  EXPECT_DOUBLE_EQ(read.m_dDefaultHeight, 33);
  EXPECT_EQ(GetGlobalVars().GetFolder("Project"), "");

  // Without a project nothing is written.
  std::remove(ProjectPath().c_str());
  // This document never opens a project, so destroying it must not bring the deleted file back.
  MakeDoc().reset();
  EXPECT_FALSE(plat::PathExists(ProjectPath()));
}

TEST_F(ProjDocTest, OpeningRefusesAMissingProjectAndAnAbbreviationWithAFolder) {
  auto doc = MakeDoc();
  const std::string missing = dir / "Data/None.QVP";
  EXPECT_FALSE(doc->OpenProject(missing));
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Could not find the project file\n" + missing});
  EXPECT_FALSE(doc->IsProjectOpen());

  plat::CreateFolders(dir / "Data/Odd");
  {
    CQVProject p;
    p.m_strProjectName = "ODD";
    // The abbreviation becomes part of file names, and a slash in it would lead into another
    // folder. The project is saved through the plain project class, so that such a file exists to
    // be opened.
    p.m_strAbbreviation = "a/b";
    ASSERT_TRUE(p.OnSaveDocument(dir / "Data/Odd/Odd.QVP"));
  }
  msgs->Clear();
  EXPECT_FALSE(doc->OpenProject(dir / "Data/Odd/Odd.QVP"));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_NE(msgs->Texts()[0].find("\"a/b\""), std::string::npos);
  EXPECT_FALSE(doc->IsProjectOpen());
  EXPECT_EQ(DocFolderNames(dir / "Data/Odd"), (std::vector<std::string>{"Odd.QP$", "Odd.QVP"}));
  // The refusal comes before anything is made: the data folder holds no new entry beside Odd.
  EXPECT_EQ(DocFolderNames(dir / "Data"), (std::vector<std::string>{"Odd"}));

  // Cancel in the choice of a project.
  EXPECT_FALSE(doc->OpenProject());
}

TEST_F(ProjDocTest, ANewMapRegionIsBuiltAndTheProjectStaysAsItWas) {
  auto doc = MakeDoc();
  doc->NewProject();
  ASSERT_TRUE(doc->IsProjectOpen());
  // Given without an extension; the region is built as NH002.GTH in the project's folder.
  doc->regionName = "NH002";
  doc->NewMapRegion();
  const std::string region = dir / "Data/NorthHill/NH002.GTH";
  EXPECT_EQ(GetGridTitle(region), "Second region");
  // The dialog's region ended at 1000, so 2000 shows that the project's own region was left alone.
  // Making a region does not select it.
  EXPECT_EQ(doc->GetProject().GetMapRegion().GetXMax(), 2000);
  EXPECT_EQ(doc->GetSiteMapRegionFile(), dir / "Data/NorthHill/NH001.GTH");
  EXPECT_FALSE(doc->IsDocModified());
}

// A release-4 project: the question, then the folder upgrade after the read.
TEST_F(ProjDocTest, AReleaseFourProjectIsUpgradedWhenOpened) {
  {
    auto doc = MakeDoc();
    doc->NewProject();
    doc->GetProject().m_nOutputFormat = 4;
    doc->SetDocModified();
    doc->SaveDocument();
  }
  std::string text = qvtest::ReadAll(ProjectPath());
  const size_t at = text.find("Release=5.0");
  // Stops the test if the text isn't there, since replacing at npos would throw.
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 11, "Release=4.0");
  dir.Write("Data/NorthHill/NH.QVP", text);
  // A file in the place where a release 4 project keeps it. The upgrade has to bring it into the
  // ShadowFlicker folder.
  dir.Write("Data/NorthHill/SITE.qvk", "flicker run");
  msgs->Clear();
  msgs->QueueAnswer(plat::IdYes);
  auto doc = MakeDoc();
  ASSERT_TRUE(doc->OpenProject(ProjectPath()));
  // The release that was read stays 4 in memory even though the folders have been upgraded.
  EXPECT_EQ(doc->GetProject().m_nReleaseMajor, 4);
  ASSERT_GE(msgs->Texts().size(), 2u);
  EXPECT_EQ(msgs->Texts()[0].rfind("This is a Release 4 project.", 0), 0u);
  EXPECT_EQ(msgs->Texts().back(), "Update of folders and files from Release 4 to Release 5 completed.");
  EXPECT_TRUE(plat::IsPlainFile(dir / "Data/NorthHill/ShadowFlicker/SITE.qvk"));

  // Declining leaves no project open.
  doc->CloseProject();
  // Closing wrote the project again, so the release 4 text is put back before the second attempt.
  // Declining must then leave it byte for byte as it is.
  dir.Write("Data/NorthHill/NH.QVP", text);
  msgs->Clear();
  msgs->QueueAnswer(plat::IdNo);
  EXPECT_FALSE(doc->OpenProject(ProjectPath()));
  EXPECT_FALSE(doc->IsProjectOpen());
  EXPECT_EQ(qvtest::ReadAll(ProjectPath()), text);
}

// Height files covering the west half: the warning, then the coverage dialog with the
// file's rectangle and the region. The region, 0..2000 m, is shown with a margin of 100 m
// on each side: 220 pixels for 2200 m, x = 10 + east / 10, y = 210 - north / 10.
TEST_F(ProjDocTest, HalfCoveringHeightsShowTheCoverage) {
  auto doc = MakeDoc();
  doc->NewProject();
  ASSERT_TRUE(doc->IsProjectOpen());
  const std::string folder = dir / "Data/NorthHill";
  dstest::MakeHeightGrid(folder + "/west.gth", 0, 0, 1000, 2000, 50, 150);
  // The name is relative, so it is looked up in the project's folder. The grid covers 0 to 1000 of
  // the region's 2000 m in width and the whole of its height.
  doc->GetProject().m_heightFiles = {"west.gth"};
  doc->GetProject().m_dDefaultHeight = 75;
  msgs->Clear();
  ASSERT_TRUE(doc->GetSiteMap().CreateMapRegion(folder + "/NH002.GTH", "Half",
                                                doc->GetProject().GetMapRegion()));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  // At 50 m the region has 41 by 41 points. The file covers the columns from 0 to 1000 m, which
  // are 21, so 20 columns of 41 points are left, and 20 * 41 = 820.
  EXPECT_EQ(msgs->Texts()[0].rfind("820 points in the site map region are not in the\n", 0), 0u);
  ASSERT_EQ(doc->coverageShown, 1);
  const QImage& img = doc->coverage;
  ASSERT_EQ(img.size(), QSize(220, 220));
  const QRgb red = qRgb(255, 0, 0), black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
  // Accepts a black pixel at the place or beside it, which allows for a frame drawn one pixel off
  // or with gaps. The places tested lie well inside the image, so the neighbours exist.
  auto blackNear = [&](int x, int y) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (img.pixel(x + dx, y + dy) == black) return true;
    return false;
  };
  // The region's frame: its east side and the part of its north side beyond the file.
  for (int y = 15; y <= 205; ++y) EXPECT_TRUE(blackNear(210, y)) << y;
  // The file's north side ends at x = 10 + 1000 / 10 = 110. Starting at 120 keeps clear of its red
  // line, so the region's own frame is seen.
  for (int x = 120; x <= 200; ++x) EXPECT_TRUE(blackNear(x, 10)) << x;
  // The file's rectangle: every red pixel inside 10..110 x 10..210 and its east side red
  // at x 109 (a rectangle leaves out its east and south edges, where the bounding
  // region's dotted line runs); nothing east of it inside the region.
  int red109 = 0, redInside = 0;
  for (int y = 0; y < 220; ++y)
    for (int x = 0; x < 220; ++x) {
      if (img.pixel(x, y) != red) continue;
      EXPECT_TRUE(x >= 9 && x <= 111 && y >= 9 && y <= 211) << x << "," << y;
      ++redInside;
      if (x == 109) ++red109;
    }
  // The file's east side runs from y 10 to 210, about 200 pixels, and a few may be covered where
  // other lines cross it.
  EXPECT_GT(red109, 190);
  EXPECT_GT(redInside, 400);
  // This pixel lies 1500 m east and 1000 m north, in the half without data, so nothing may be
  // drawn there.
  EXPECT_EQ(img.pixel(160, 110), white);
  // The region file was built all the same, with the default height in the east.
  const auto h = dstest::ReadHeights(folder + "/NH002.GTH");
  ASSERT_EQ(h.size(), 41u);
  // Row 20 is 1000 m north. Column 0 lies in the file and has its height of 150, while column 40
  // is at 2000 m east and gets the project's default of 75.
  EXPECT_DOUBLE_EQ(h[20][0], 150);
  EXPECT_DOUBLE_EQ(h[20][40], 75);
}

// The index dialogs, answered by the file-choice service.
TEST_F(ProjDocTest, ProjectsAndRegionsAreChosenFromTheirIndexes) {
  {
    // Prepares a project with two regions. The document goes out of scope before the next one
    // opens the same project.
    auto doc = MakeDoc();
    doc->NewProject();
    doc->regionName = "NH002";
    doc->NewMapRegion();
  }
  plat::ScopedScriptedFileChoice files;
  auto doc = MakeDoc();
  doc->useIndex = true;
  files->QueueAnswer(ProjectPath());
  ASSERT_TRUE(doc->OpenProject());
  EXPECT_EQ(files->Requests().back().title, "Project data selection");
  EXPECT_FALSE(doc->IsDocModified());

  files->QueueAnswer(dir / "Data/NorthHill/NH002.GTH");
  doc->SelectMapRegion();
  EXPECT_TRUE(doc->IsDocModified());
  EXPECT_EQ(files->Requests().back().title, "Map region selection");
  EXPECT_EQ(doc->GetSiteMapRegionFile(), dir / "Data/NorthHill/NH002.GTH");
  // Selecting a region makes it the project's own, so the east edge drops from 2000 to the 1000 of
  // NH002, and the site map is copied anew from that file.
  EXPECT_EQ(doc->GetProject().GetMapRegion().GetXMax(), 1000);
  EXPECT_EQ(GetGridTitle(dir / "Data/NorthHill/NHSIT.GTH"), "COPY OF NH002.GTH");
  doc->SaveDocument();
  EXPECT_FALSE(doc->IsDocModified());

  // The site map itself: nothing changes but the modified flag.
  const std::string bytes = qvtest::ReadAll(dir / "Data/NorthHill/NHSIT.GTH");
  // Choosing the site map would mean copying a file onto itself, so its bytes must stay as they
  // were.
  files->QueueAnswer(dir / "Data/NorthHill/NHSIT.GTH");
  doc->SelectMapRegion();
  EXPECT_TRUE(doc->IsDocModified());
  EXPECT_EQ(qvtest::ReadAll(dir / "Data/NorthHill/NHSIT.GTH"), bytes);
}

// The members with no project open: nothing is active, named, marked or written.
TEST_F(ProjDocTest, WithoutAProjectTheMembersAnswerEmpty) {
  auto doc = MakeDoc();
  EXPECT_FALSE(doc->IsDocActive());
  EXPECT_EQ(doc->GetDocumentName(), plat::Variant::NullString());
  doc->SetDocModified();
  EXPECT_FALSE(doc->IsDocModified());
  doc->SaveDocument();
  // The request gives an empty answer without a project, and the checks after it show that no file
  // was made and no box appeared.
  EXPECT_TRUE(doc->GetDocumentInfo(1).IsEmpty());
  EXPECT_TRUE(DocFolderNames(dir / "Data").empty());
  EXPECT_TRUE(msgs->Texts().empty());
}

// Opening a second project writes the open one first, with what it holds in memory.
TEST_F(ProjDocTest, OpeningAnotherProjectFirstWritesTheOpenOne) {
  {
    // A second project in its own folder is needed as the one to change to. Its document is
    // destroyed here, so the project is closed when the next one opens it.
    auto doc = MakeDoc();
    doc->location = dir / "Data/South";
    doc->id = "South";
    doc->abbreviation = "SO";
    doc->NewProject();
    ASSERT_TRUE(doc->IsProjectOpen());
  }
  auto doc = MakeDoc();
  doc->NewProject();
  ASSERT_TRUE(doc->IsProjectOpen());
  // This value exists in memory alone. Finding 21 in the first project's file afterwards shows
  // that opening South wrote it.
  doc->GetProject().m_dDefaultHeight = 21;
  doc->SetDocModified();
  const std::string south = dir / "Data/South/SO.QVP";
  // The unchanged project South is written as it closes for the next one, holding what it
  // held.
  const std::string southBefore = qvtest::ReadAll(south);
  ASSERT_TRUE(doc->OpenProject(south));
  EXPECT_EQ(doc->GetProject().GetAbbreviation(), "SO");
  EXPECT_EQ(doc->GetDocumentName(), plat::Variant::FromString(south));
  EXPECT_EQ(GetGlobalVars().GetFolder("Project"), dir / "Data/South");
  EXPECT_EQ(titles.back(), "Quorvane Designer : SO");
  CQVProject first;
  ASSERT_TRUE(first.OnOpenDocument(ProjectPath()));
  EXPECT_DOUBLE_EQ(first.m_dDefaultHeight, 21);
  ASSERT_TRUE(doc->OpenProject(ProjectPath()));
  // South was not changed, yet its bytes differ after it closes, because closing writes the file
  // all the same.
  EXPECT_NE(qvtest::ReadAll(south), southBefore);
  CQVProject southAfter;
  ASSERT_TRUE(southAfter.OnOpenDocument(south));
  EXPECT_EQ(southAfter.GetAbbreviation(), "SO");
}

// A tool in another process: it takes the path, marks the project modified, asks for a
// save and reads the working copy.
TEST_F(ProjDocTest, AToolSavesTheProjectAndReadsTheWorkingCopy) {
  // The pipe holds the tool back. It is started before the document exists and must not ask about
  // it until the project is open.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  const std::string report = dir / "tool.txt";
  const std::string toolFile = dir / "tool.QVP";
  qvtest::Child tool;
  ASSERT_TRUE(tool.Start([&](const qvtest::Child::Context&) {
    // The tool closes its copy of the writing end. Otherwise, if the designer ended without
    // writing, the read below would wait for ever instead of returning 0.
    close(go[1]);
    char c;
    if (read(go[0], &c, 1) != 1) return 2;
    CDocAutomation link;
    bool active = false;
    // Each step that fails returns its own number, and Wait reports it, so a failure names the
    // step that went wrong.
    if (!link.IsDocActive(CQVProjDoc::kClassId, &active) || !active) return 10;
    if (!link.GetDocumentInfo(CQVProjDoc::kClassId, 1).IsEmpty()) return 11;
    std::string path;
    if (!link.GetDocumentName(CQVProjDoc::kClassId, &path)) return 3;
    if (!link.SetDocModified(CQVProjDoc::kClassId)) return 4;
    bool modified = false;
    if (!link.IsDocModified(CQVProjDoc::kClassId, &modified) || !modified) return 5;
    if (!link.SaveDocument(CQVProjDoc::kClassId)) return 6;
    if (!link.IsDocModified(CQVProjDoc::kClassId, &modified) || modified) return 7;
    CQVProject copy;
    // The tool reads the working copy beside the project file, which is what the save it asked for
    // has just written.
    if (!copy.OnOpenDocument(CQVProjectExc::CopyPathOf(path))) return 8;
    const CMapRegion& r = copy.GetMapRegion();
    std::ofstream(report) << copy.GetProjectName() << "|" << copy.GetAbbreviation() << "|"
                          << copy.GetTitle() << "|" << copy.m_dDefaultHeight << "|" << r.GetXMin()
                          << " " << r.GetYMin() << " " << r.GetXMax() << " " << r.GetYMax() << "|"
                          << copy.m_header.Version;
    // The whole project as the tool read it, for the designer to compare.
    if (!copy.CQVProject::OnSaveDocument(toolFile)) return 9;
    return 0;
  }));
  close(go[0]);
  auto doc = MakeDoc();
  doc->NewProject();
  ASSERT_TRUE(doc->IsProjectOpen());
  // The flag is left alone here, so it is the tool's SetDocModified that makes the save write this
  // value.
  doc->GetProject().m_dDefaultHeight = 42;  // changed in the designer, not yet saved
  const std::string copyPath = dir / "Data/NorthHill/NH.QP$";
  // Removes the copy made when the project was created, so the tool can't read an old one by
  // mistake.
  std::remove(copyPath.c_str());
  ASSERT_EQ(write(go[1], "g", 1), 1);
  close(go[1]);
  // The tool's requests are answered only while this process serves them, so it has to keep
  // serving until the tool ends. The limit on the rounds ends the loop if the tool never finishes.
  for (int i = 0; i < 1000 && tool.Running(); ++i) plat::ServeAutomation(20);
  EXPECT_EQ(tool.Wait(), 0);
  const CQVProjectExc& p = doc->GetProject();
  const CMapRegion& r = p.GetMapRegion();
  std::ostringstream expected;
  expected << p.GetProjectName() << "|" << p.GetAbbreviation() << "|" << p.GetTitle() << "|"
           << p.m_dDefaultHeight << "|" << r.GetXMin() << " " << r.GetYMin() << " " << r.GetXMax()
           << " " << r.GetYMax() << "|" << p.m_header.Version;
  EXPECT_EQ(qvtest::ReadAll(report), expected.str());
  // Makes sure that the compared text contains the changed value, since two equal texts with the
  // old height would also match.
  EXPECT_NE(expected.str().find("|42|"), std::string::npos);
  EXPECT_FALSE(doc->IsDocModified());
  // Every line of the project the tool read equals the designer's, but the header's
  // stamps of the writes themselves.
  const std::string designerFile = dir / "designer.QVP";
  // Naming the base class picks the plain save, the same call the tool used for its file, so the
  // two files are written in the same way.
  ASSERT_TRUE(doc->GetProject().CQVProject::OnSaveDocument(designerFile));
  // Leaves out the revised date and time, which differ because the two files are written at
  // different moments.
  auto lines = [](const std::string& bytes) {
    std::vector<std::string> out;
    std::istringstream in(bytes);
    for (std::string l; std::getline(in, l);)
      if (l.rfind("DateRevised=", 0) != 0 && l.rfind("TimeRevised=", 0) != 0) out.push_back(l);
    return out;
  };
  const std::vector<std::string> designerLines = lines(qvtest::ReadAll(designerFile));
  // Guards the comparison below, which would also succeed if both files were empty.
  EXPECT_GT(designerLines.size(), 40u);
  EXPECT_EQ(lines(qvtest::ReadAll(toolFile)), designerLines);
}

}  // namespace
