// Editing the open project's data through the designer's main frame, on a copy of the
// sample project: the property sheet in both modes, the prefixes and folders, the
// background map and its edges (read back by GDAL's own tools) and the drawn map.
#include "datadocs/project/qvproject.h"
#include "designer/mainmenu.h"
#include "designer/sitemap.h"
#include "designer/ui/frame/qvdesignuiapp.h"
#include "designer/ui/frame/qvlayframe.h"
#include "designer/ui/layout/qvlayview.h"
#include "designer/ui/project/apppathdialog.h"
#include "designer/ui/project/projnewsheet.h"
#include "designer/ui/project/qveditedgedlg.h"
#include "designer/ui/project/qvprefixdialog.h"
#include "designer/ui/project/qvprojdoc.h"
#include "foundation/ui/dialogs/mapgroupdisplaydlg.h"
#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "terrain/grids/griddata.h"
#include "tests/designer/sitefixture.h"
#include "tests/designer/ui/sampleinstall.h"
#include "tests/support/automationchild.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using plat::RegRoot;
using namespace designer_cmd;

// Runs the designer's main frame on a fresh copy of the sample project and checks the project
// document, the files on disk and the drawn window after its commands. AnswerSheet and
// AnswerDialog replace the document's run hooks: they queue an action and enter the dialog's modal
// loop, where the action works the controls and closes it. Message boxes and file choices draw on
// answers queued before the command. Test maps come from CornerImage and are placed by a world
// file or by GDAL's tools. The fixture opens the project before a test body and closes the program
// after it.
void SettleEvents() {
  // Handling one event can post others, a repaint after a resize for instance, so one pass is not
  // enough to come to rest.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The output of a GDAL tool run through the shell with its arguments quoted.
std::string RunTool(const std::string& command) {
  std::string out;
  // Error output is folded into the text, so a check that prints it shows what the tool complained
  // about. If no pipe can be opened the result is empty.
  if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// A 1000 x 500 image, white with a 100-pixel block of its own colour in each corner.
QImage CornerImage() {
  QImage im(1000, 500, QImage::Format_RGB32);
  im.fill(Qt::white);
  QPainter p(&im);
  // The four colours differ so that a map drawn mirrored or upside down cannot match the pixel
  // checks.
  p.fillRect(0, 0, 100, 100, QColor(255, 0, 0));
  p.fillRect(900, 0, 100, 100, QColor(0, 160, 0));
  p.fillRect(0, 400, 100, 100, QColor(0, 0, 255));
  p.fillRect(900, 400, 100, 100, QColor(255, 200, 0));
  return im;
}

std::string Bytes(const std::string& path) {
  // A missing file gets a text of its own, so before and after compare equal when it stays away
  // and differ when it is created.
  return plat::PathExists(path) ? qvtest::ReadAll(path) : std::string("<none>");
}

class ProjectDataTest : public ::testing::Test {
 protected:
  // The order matters: the sample must be on disk before InitInstance opens it, and frame and doc
  // are taken from the running program. Messages from the start are cleared so that tests count
  // their own.
  void SetUp() override {
    data = qvtest::InstallSampleData(dir.Path());
    folder = data + "/Sample";
    project = folder + "/Sample.QVP";
    app.m_nSplash = 0;
    ASSERT_TRUE(app.InitInstance({project}));
    frame = app.GetMainFrame();
    doc = &frame->GetProjDoc();
    ASSERT_TRUE(frame->IsProjectOpen());
    messages->Clear();
  }
  void TearDown() override {
    app.ExitInstance();
    // Global state outlives the fixture and would otherwise go on naming the temporary folder.
    GetGlobalVars().SetProjectFolder("");
  }
  void Machine(const char* name, const std::string& v) {
    plat::RegWriteString(RegRoot::LocalMachine, SuiteRegistryKey(), name, v);
  }
  // The sheet shown, then act run inside its modal loop.
  void AnswerSheet(std::function<void(CProjNewSheet&)> act) {
    // The zero timer cannot fire until an event loop runs, here the one in DoModal, so act finds
    // the sheet open. It must close the sheet, or DoModal does not return. It is captured by value
    // because the hook stays in place after this call.
    doc->m_runSheet = [act](plat::PropertySheet& s) {
      auto& sheet = static_cast<CProjNewSheet&>(s);
      QTimer::singleShot(0, [&sheet, act] { act(sheet); });
      return sheet.DoModal();
    };
  }
  // The next project dialog answered inside its modal loop.
  template <class D>
  void AnswerDialog(std::function<void(D&)> act, int* shown = nullptr) {
    doc->m_runDialog = [act, shown](plat::Dialog& d) {
      auto* dialog = dynamic_cast<D*>(&d);
      EXPECT_TRUE(dialog);
      // With an unexpected dialog act could never close the loop, so it is cancelled at once and
      // the failure recorded above.
      if (!dialog) return static_cast<int>(plat::IdCancel);
      // Counted before the loop starts, so a count of 0 proves that the command asked for no such
      // dialog.
      if (shown) ++*shown;
      QTimer::singleShot(0, [dialog, act] { act(*dialog); });
      return d.DoModal();
    };
  }
  // A map image in the project folder, placed by its world file at 1000..3000 m east and
  // 2000..3000 m north (2 m a pixel), made the project's background through Select
  // Background Map.
  std::string UseBackgroundMap(const std::string& name, const char* format) {
    const std::string path = folder + "/" + name;
    EXPECT_TRUE(CornerImage().save(QString::fromStdString(path), format));
    const std::string world = std::string(format) == "PNG" ? ".pgw" : ".bpw";
    // A world file gives the pixel size and the centre of the upper left pixel, not its corner.
    // With 2 m pixels the centre 1001, 2999 puts the corner at 1000, 3000, and 1000 by 500 pixels
    // reach to 3000 east and 2000 north.
    dir.Write("Data/Sample/" + name.substr(0, name.rfind('.')) + world,
              "2.0\r\n0.0\r\n0.0\r\n-2.0\r\n1001.0\r\n2999.0\r\n");
    GetGlobalVars().UseMapArchive = false;
    GetGlobalVars().UseMapArchiveSingle = false;
    plat::ScopedScriptedFileChoice choice;
    choice->QueueAnswer(path, 1);
    // This far from the site the command finds no overlap and asks whether to reset the region, so
    // the answer has to be waiting.
    messages->QueueAnswer(plat::IdNo);  // keep the site region
    frame->RunCommand(kSelectBackgroundMap);
    return path;
  }

  qvtest::ScopedAutomationFolder automation;
  // Declared before app and so destroyed after it; the program's files are still there while it
  // goes down.
  qvtest::TempDir dir;
  std::string data, folder, project;
  plat::ScopedScriptedMessages messages;
  CQvDesignUiApp app;
  CQVLayFrame* frame = nullptr;
  CQVProjDoc* doc = nullptr;
};

TEST_F(ProjectDataTest, EditingTheRegionRebuildsTheSiteMapAndAnotherProcessReadsIt) {
  AnswerSheet([](CProjNewSheet& sheet) {
    EXPECT_EQ(sheet.GetWindow()->windowTitle().toStdString(), "Edit Project Data");
    EXPECT_EQ(sheet.m_editPage.m_pAbbreviation->text().toStdString(), "SMP");
    ASSERT_TRUE(sheet.SetActivePage(1));
    // Shown relative to the origin 410000, 5610000.
    EXPECT_EQ(sheet.m_sitePage.m_pEast->text().toStdString(), "6000");
    // 5000 from the origin 410000 moves the east edge from 416000 to 415000.
    sheet.m_sitePage.m_pEast->setText("5000");
    sheet.PressFinish();
  });
  frame->RunCommand(kEditProjectData);
  const CMapRegion& r = doc->GetProject().GetMapRegion();
  EXPECT_EQ(r.GetXMin(), 410000);
  EXPECT_EQ(r.GetXMax(), 415000);
  EXPECT_EQ(r.GetYMax(), 5616000);
  // The command saves the project itself, which the separate process below relies on when it opens
  // the copy.
  EXPECT_FALSE(doc->IsModified());
  // The default region was current again and is rebuilt, then copied to the site map.
  EXPECT_EQ(doc->GetSiteMapRegionFile(), folder + "/SMP001.GTH");
  for (const char* grid : {"/SMP001.GTH", "/SMPSIT.GTH"}) {
    CGridData g;
    ASSERT_TRUE(g.OpenGrid(folder + grid, {}, dstest::kGridRead)) << grid;
    EXPECT_DOUBLE_EQ(g.GetEast(), 415000) << grid;
    EXPECT_DOUBLE_EQ(g.GetWest(), 410000) << grid;
    g.CloseGrid();
  }
  EXPECT_EQ(GetGridTitle(folder + "/SMPSIT.GTH"), "COPY OF SMP001.GTH");

  qvtest::Child reader;
  const std::string copy = folder + "/Sample.QP$";
  ASSERT_TRUE(reader.Start([copy](const qvtest::Child::Context&) {
    CQVProject p;
    // Exit code 2 means that the copy could not be opened, 1 that it holds another region, so the
    // two failures can be told apart.
    if (!p.OnOpenDocument(copy)) return 2;
    return p.GetMapRegion().GetXMax() == 415000 && p.GetMapRegion().GetXMin() == 410000 ? 0 : 1;
  }));
  EXPECT_EQ(reader.Wait(), 0);
}

TEST_F(ProjectDataTest, ViewingTheProjectDataWritesNothingWhateverClosesIt) {
  const std::string before = Bytes(project), copyBefore = Bytes(folder + "/Sample.QP$");
  struct stat st0 {};
  stat(project.c_str(), &st0);
  int shown = 0;
  for (int way = 0; way < 3; ++way) {
    AnswerSheet([way, &shown](CProjNewSheet& sheet) {
      ++shown;
      EXPECT_EQ(sheet.GetWindow()->windowTitle().toStdString(), "Project Data");
      EXPECT_EQ(sheet.GetActivePage(), &sheet.m_createPage);
      EXPECT_EQ(static_cast<QLabel*>(sheet.m_createPage.GetDlgItem(3163))->text().toStdString(),
                "SMP");
      if (way == 0) sheet.PressFinish();
      if (way == 1) sheet.PressCancel();
      // reject() is the path that Escape takes in a Qt dialog.
      if (way == 2) sheet.GetWindow()->reject();
    });
    frame->RunCommand(kViewProjectData);
  }
  EXPECT_EQ(shown, 3);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(Bytes(project), before);
  EXPECT_EQ(Bytes(folder + "/Sample.QP$"), copyBefore);
  struct stat st1 {};
  stat(project.c_str(), &st1);
  // Equal bytes would not reveal a file rewritten unchanged; its modification time does.
  EXPECT_EQ(st0.st_mtim.tv_nsec, st1.st_mtim.tv_nsec);
}

TEST_F(ProjectDataTest, FlatTerrainClearsTheHeightFiles) {
  AnswerSheet([](CProjNewSheet& sheet) {
    ASSERT_TRUE(sheet.SetActivePage(4));
    sheet.m_heightPage.m_pNoData->click();
    sheet.PressFinish();
  });
  frame->RunCommand(kEditProjectData);
  CQVProjectExc& p = doc->GetProject();
  EXPECT_TRUE(p.m_heightFiles.empty());
  EXPECT_EQ(p.m_nHeightFileType, 0);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(ProjectDataTest, AHugeFineGridGetsTheLargeDataSetWarning) {
  // 65536 m square at 1 m: 2^32 cells, all of which a 32-bit count would lose.
  doc->m_runSheet = [](plat::PropertySheet& s) {
    auto& sheet = static_cast<CProjNewSheet&>(s);
    CProjSitePage& site = sheet.m_sitePage;
    // The sheet is never opened: the hook writes the site page's values and reports OK, so typing
    // into the boxes plays no part.
    site.m_nWest = site.m_nSouth = 0;
    site.m_nEast = site.m_nNorth = 65536;
    site.m_nOriginX = site.m_nOriginY = 0;
    site.m_dSpacing = 1.0;
    return static_cast<int>(plat::IdOk);
  };
  CProjNewSheet sheet(CProjNewSheet::kEditMode, "Edit Project Data");
  // The region no longer overlaps the sample's background map: kept when asked.
  messages->QueueAnswer(plat::IdOk);
  messages->QueueAnswer(plat::IdNo);
  // The two messages take the answers in this order: OK for the size warning, No for the reset of
  // the region.
  doc->EditProjectData(sheet, true);
  ASSERT_EQ(messages->Texts().size(), 2u);
  EXPECT_EQ(messages->Texts()[0],
            "WARNING!\n\nThe combination of region size and grid spacing will result in a "
            "large data set.\n\nA grid spacing of much less than 50m is usually not required "
            "in the Designer.\n\nIt may result in slow contour drawing.");
  EXPECT_EQ(messages->Texts()[1].rfind("The site map region and the background map do not overlap.", 0),
            0u);
  EXPECT_EQ(doc->GetProject().GetMapRegion().GetSpacingCM(), 100);
  EXPECT_TRUE(doc->IsModified());
  // Without this TearDown would close a project with changes that are not saved.
  doc->SetModifiedFlag(false);
}

TEST_F(ProjectDataTest, PrefixesForAllNewProjectsAndTheProjectsFolders) {
  AnswerDialog<qvdlg::CQVPrefixDialog>([](qvdlg::CQVPrefixDialog& d) {
    EXPECT_EQ(d.m_pBoxes[0]->text().toStdString(), "L");
    d.m_pBoxes[0]->setText("x");
    d.m_pUseForAll->click();
    d.OnOK();
  });
  frame->RunCommand(kFilePrefixes);
  // The lower case x comes back as a capital in the place of the L, the first letter after the
  // asterisk.
  EXPECT_EQ(doc->GetProject().m_strPrefix, "*XMRSYOFWZVK3TD*");
  // The tick for all new projects also puts the set in the profile as the default for them.
  EXPECT_EQ(plat::GetProfileString("PREFIX", "Default"), "*XMRSYOFWZVK3TD*");
  EXPECT_FALSE(doc->IsModified());
  EXPECT_NE(Bytes(project).find("*XMRSYOFWZVK3TD*"), std::string::npos);

  fs::create_directories(data + "/Heights");
  AnswerDialog<qvdlg::CAppPathDialog>([this](qvdlg::CAppPathDialog& d) {
    EXPECT_EQ(d.m_pEdits[qvdlg::CAppPathDialog::kProjectData]->text().toStdString(), data);
    // The slash at the end is dropped on the way: the checks below expect the folder without it,
    // stored relative to the project's folder.
    d.m_pEdits[qvdlg::CAppPathDialog::kHeight]->setText(QString::fromStdString(data + "/Heights/"));
    d.OnOK();
  });
  frame->RunCommand(kProjectFolders);
  EXPECT_EQ(MakeFullPath(folder, doc->GetProject().m_strAltitudePath), data + "/Heights");
  EXPECT_EQ(doc->GetProject().m_strAltitudePath.rfind("..\\", 0), 0u);
  EXPECT_FALSE(doc->IsModified());

  // Ctrl+F, a key without a menu item, only says that a project is open.
  messages->Clear();
  QAction* ctrlF = nullptr;
  // The key has no menu item to go through, so its action is looked up by shortcut among those of
  // the window.
  for (QAction* a : frame->Window()->actions())
    if (a->shortcut() == QKeySequence("Ctrl+F")) ctrlF = a;
  ASSERT_TRUE(ctrlF);
  ctrlF->trigger();
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{
                "Default folders can only be changed when there is no project open."});
}

TEST_F(ProjectDataTest, EditedEdgesOfPngAndBmpMapsAreReadBackByGdal) {
  for (const char* format : {"PNG", "BMP"}) {
    const std::string ext = std::string(".") + format;
    const std::string path = UseBackgroundMap(std::string("Edge") + format + ext, format);
    EXPECT_EQ(MakeFullPath(folder, doc->GetProject().GetBackgroundMap()), path) << format;
    // The filter the planner picked is kept.
    EXPECT_EQ(plat::GetProfileInt("IMAGELOAD", "Filter", 0), 1);
    int shown = 0;
    AnswerDialog<qvdlg::CQVEditEdgeDlg>(
        [](qvdlg::CQVEditEdgeDlg& d) {
          // 1000 m over 1000 pixels and 500 m over 500 make 1 m a pixel, with the outer upper left
          // corner at 0, 500. A world file for this holds the pixel centre, 0.5 and 499.5, so an
          // error of half a pixel would show in the origin GDAL prints.
          d.m_pWest->setText("0");
          d.m_pEast->setText("1000");
          d.m_pSouth->setText("0");
          d.m_pNorth->setText("500");
          d.OnOK();
        },
        &shown);
    frame->RunCommand(kEditMapEdges);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(doc->IsModified());
    const std::string info = RunTool("gdalinfo " + Quote(path));
    EXPECT_NE(info.find("Origin = (0.000000000000000,500.000000000000000)"), std::string::npos)
        << info;
    EXPECT_NE(info.find("Pixel Size = (1.000000000000000,-1.000000000000000)"), std::string::npos)
        << info;
  }
}

TEST_F(ProjectDataTest, AGeoTiffHoldingItsOwnPositionIsRefusedAndLeftAlone) {
  const std::string png = folder + "/plain.png";
  ASSERT_TRUE(CornerImage().save(QString::fromStdString(png), "PNG"));
  const std::string tif = folder + "/tagged.tif";
  RunTool("gdal_translate -q -of GTiff -a_ullr 411000 5615000 413000 5614000 " + Quote(png) + " " +
          Quote(tif));
  ASSERT_TRUE(plat::PathExists(tif));
  GetGlobalVars().UseMapArchive = false;
  doc->GetProject().m_strBackgroundMap = ".\\tagged.tif";
  // A world file beside the image must not make the edges editable: the position in the GeoTIFF
  // decides in both passes.
  for (bool withWorldFile : {false, true}) {
    const std::string tfw = folder + "/tagged.tfw";
    if (withWorldFile)
      dir.Write("Data/Sample/tagged.tfw", "2.0\r\n0.0\r\n0.0\r\n-2.0\r\n1.0\r\n1.0\r\n");
    const std::string tifBefore = Bytes(tif), tfwBefore = Bytes(tfw);
    messages->Clear();
    int shown = 0;
    AnswerDialog<qvdlg::CQVEditEdgeDlg>([](qvdlg::CQVEditEdgeDlg& d) { d.OnOK(); }, &shown);
    frame->RunCommand(kEditMapEdges);
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_NE(messages->Texts()[0].find("is stored in the image file itself"), std::string::npos);
    EXPECT_EQ(Bytes(tif), tifBefore);
    EXPECT_EQ(Bytes(tfw), tfwBefore);
    EXPECT_FALSE(doc->IsModified());
  }
}

TEST_F(ProjectDataTest, AGeoTiffAwayFromTheSiteResetsTheRegionToWholeHundreds) {
  const std::string png = folder + "/plain.png";
  ASSERT_TRUE(CornerImage().save(QString::fromStdString(png), "PNG"));
  const std::string tif = folder + "/away.tif";
  RunTool("gdal_translate -q -of GTiff -a_ullr 400049.6 6102000 401150.2 6100049.4 " + Quote(png) +
          " " + Quote(tif));
  ASSERT_TRUE(plat::PathExists(tif));
  GetGlobalVars().UseMapArchive = false;
  plat::ScopedScriptedFileChoice choice;
  choice->QueueAnswer(tif, 5);
  messages->QueueAnswer(plat::IdYes);
  EXPECT_EQ(doc->SelectBackgroundMap(), 1);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "The site map region and the background map do not overlap.\n\nSite map region:\n"
            "West  =  410000,    East  =  416000\nSouth = 5610000,    North = 5616000\n\n"
            "Background map region:\n"
            "West  =  400050,    East  =  401150\nSouth = 6100049,    North = 6102000\n\n"
            "Do you want the site map region reset to the background map region?");
  const CMapRegion& r = doc->GetProject().GetMapRegion();
  // The reset goes outwards to whole hundreds: west 400050 down to 400000, south 6100049 down to
  // 6100000, east 401150 up to 401200, while north 6102000 is already whole.
  EXPECT_EQ(r.GetXMin(), 400000);
  EXPECT_EQ(r.GetYMin(), 6100000);
  EXPECT_EQ(r.GetXMax(), 401200);
  EXPECT_EQ(r.GetYMax(), 6102000);
  EXPECT_EQ(r.GetOriginX(), 400000);
  EXPECT_EQ(r.GetOriginY(), 6100000);
  EXPECT_EQ(r.GetSpacingCM(), 5000);
  EXPECT_EQ(doc->GetSiteMapRegionFile(), folder + "/SMP001.GTH");
  EXPECT_EQ(plat::GetProfileInt("IMAGELOAD", "Filter", 0), 5);
  ASSERT_EQ(doc->GetProject().m_backgroundMaps.size(), 1u);
  EXPECT_EQ(doc->GetProject().m_backgroundMaps[0]->m_name, "Background map");
  doc->SetModifiedFlag(false);
}

TEST_F(ProjectDataTest, WithMapArchivesTheEdgeCommandOnlySaysSo) {
  // A name is set so that the archive message is the reason for stopping and not the lack of a
  // background map.
  doc->GetProject().m_strBackgroundMap = ".\\any.png";
  GetGlobalVars().UseMapArchive = true;
  int shown = 0;
  AnswerDialog<qvdlg::CQVEditEdgeDlg>([](qvdlg::CQVEditEdgeDlg& d) { d.OnOK(); }, &shown);
  frame->RunCommand(kEditMapEdges);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{"Cannot edit map locations when using map archives"});
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(ProjectDataTest, AMapWithoutGeoreferenceIsRefusedSilently) {
  const std::string first = UseBackgroundMap("First.png", "PNG");
  // The accepted map is noted first, so the check below shows that a refusal leaves it in place
  // instead of clearing it.
  const std::string kept = doc->GetProject().GetBackgroundMap();
  ASSERT_FALSE(kept.empty());
  const std::string bare = folder + "/bare.png";
  ASSERT_TRUE(CornerImage().save(QString::fromStdString(bare), "PNG"));
  messages->Clear();
  plat::ScopedScriptedFileChoice choice;
  choice->QueueAnswer(bare, 1);
  EXPECT_EQ(doc->SelectBackgroundMap(), 0);
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_EQ(doc->GetProject().GetBackgroundMap(), kept);
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(ProjectDataTest, MapGroupsAreCheckedOnlyWhenDisplayedAndRoundedInWholeMetres) {
  const std::string png = folder + "/plain.png";
  ASSERT_TRUE(CornerImage().save(QString::fromStdString(png), "PNG"));
  const std::string tif = folder + "/group.tif";
  RunTool("gdal_translate -q -of GTiff -a_ullr 400099.6 6102000 401150.2 6100049.4 " + Quote(png) +
          " " + Quote(tif));
  ASSERT_TRUE(plat::PathExists(tif));
  GetGlobalVars().UseMapArchive = true;
  GetGlobalVars().UseMapArchiveSingle = false;
  CQVProjectExc& p = doc->GetProject();
  CQVProject::MapListRef group = new qvma::MapList("Hills", 0, 1, 25000, 0);
  ASSERT_TRUE(group->AddMaps({tif}, false));
  p.m_mapGroups = {group};
  int shown = 0;
  AnswerDialog<qvdlg::CMapGroupDisplayDlg>([](qvdlg::CMapGroupDisplayDlg& d) { d.OnOK(); }, &shown);
  // No displayed group: nothing is checked and the region stays.
  EXPECT_EQ(doc->SelectBackgroundMap(), 0);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_EQ(p.GetMapRegion().GetXMin(), 410000);
  // OK in the dialog marks the project as modified even though no group is displayed and the
  // region stays.
  EXPECT_TRUE(doc->IsModified());
  ASSERT_EQ(p.m_mapGroups.size(), 1u);
  p.m_mapGroups[0]->m_displayed = 1;
  messages->QueueAnswer(plat::IdYes);
  EXPECT_EQ(doc->SelectBackgroundMap(), 1);
  ASSERT_EQ(messages->Texts().size(), 1u);
  // The groups' extent goes to whole metres first: 400099.6 is 400100, kept as a hundred.
  EXPECT_EQ(p.GetMapRegion().GetXMin(), 400100);
  // South goes from 6100049.4 to 6100049 and down to 6100000; east from 401150.2 to 401150 and up
  // to 401200.
  EXPECT_EQ(p.GetMapRegion().GetYMin(), 6100000);
  EXPECT_EQ(p.GetMapRegion().GetXMax(), 401200);
  EXPECT_EQ(p.GetMapRegion().GetYMax(), 6102000);
  // The origin is not the west edge here: 400100 gives 401000, while the single map above with its
  // west edge at 400000 has its origin there.
  EXPECT_EQ(p.GetMapRegion().GetOriginX(), 401000);
  doc->SetModifiedFlag(false);
}

TEST_F(ProjectDataTest, ATitleChangeKeepsTheCurrentRegionFileWhichIsRebuilt) {
  CQVSiteMap& site = doc->GetSiteMap();
  const std::string second = folder + "/SMP002.GTH";
  ASSERT_TRUE(site.CreateMapRegion(second, "Second region", doc->GetProject().GetMapRegion()));
  ASSERT_TRUE(site.UseSiteMapRegion(second));
  doc->SaveDocument();
  // The title serves as a marker: the region file is rebuilt by the edit, and a rebuild that made
  // up a new title would lose it.
  SetGridTitle(second, "Second region, kept");
  AnswerSheet([](CProjNewSheet& sheet) {
    sheet.m_editPage.m_pTitle->setText("Sample site, renamed");
    sheet.PressFinish();
  });
  frame->RunCommand(kEditProjectData);
  EXPECT_EQ(doc->GetProject().GetTitle(), "Sample site, renamed");
  // The second region stays current instead of giving way to SMP001.GTH, the default one.
  EXPECT_EQ(doc->GetSiteMapRegionFile(), second);
  EXPECT_EQ(GetGridTitle(second), "Second region, kept");
  EXPECT_EQ(GetGridTitle(folder + "/SMPSIT.GTH"), "COPY OF SMP002.GTH");
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(ProjectDataTest, TheMapPageTakesAGeoTiffAndInitialisesTheSiteRegion) {
  const std::string png = folder + "/plain.png";
  ASSERT_TRUE(CornerImage().save(QString::fromStdString(png), "PNG"));
  const std::string tif = folder + "/site.tif";
  RunTool("gdal_translate -q -of GTiff -a_ullr 400099.6 6102000 401150.2 6100049.4 " + Quote(png) +
          " " + Quote(tif));
  GetGlobalVars().UseMapArchive = false;
  CProjNewSheet sheet(CProjNewSheet::kEditMode, "Edit Project Data");
  sheet.SetActivePage(2);
  CProjMapPage& m = sheet.m_mapPage;
  plat::ScopedScriptedFileChoice choice;
  choice->QueueAnswer(png, 1);  // no georeference: refused
  choice->QueueAnswer(tif, 1);
  // The two queued answers are used one a click, first the plain PNG, then the GeoTIFF.
  static_cast<QPushButton*>(m.GetDlgItem(3157))->click();
  EXPECT_EQ(
      messages->Texts().back().rfind(png + "\n\ndoes not have geo-referencing information.", 0),
      0u);
  EXPECT_TRUE(m.m_strBackgroundMap.empty());
  static_cast<QPushButton*>(m.GetDlgItem(3157))->click();
  EXPECT_EQ(m.m_strBackgroundMap, tif);
  ASSERT_EQ(m.m_mapLists.size(), 1u);
  EXPECT_EQ(m.m_mapLists[0]->m_name, "Background map");
  EXPECT_EQ(m.m_mapLists[0]->m_scale, 50000);
  static_cast<QPushButton*>(m.GetDlgItem(3158))->click();
  // A single map's corners go through centimetres: 400099.6 is 400000.
  const CProjSitePage& s = sheet.m_sitePage;
  // Whole centimetres keep 400099.60 below 400100, so the hundred below it is 400000; the map
  // groups' rounding to metres gives 400100 for the same corner.
  EXPECT_EQ(s.m_nWest, 400000);
  EXPECT_EQ(s.m_nSouth, 6100000);
  EXPECT_EQ(s.m_nEast, 401200);
  EXPECT_EQ(s.m_nNorth, 6102000);
  EXPECT_EQ(s.m_nOriginX, 400000);
  EXPECT_EQ(s.m_nOriginY, 6100000);
  EXPECT_EQ(s.m_nSpacing, 50);
  EXPECT_TRUE(m.OnKillActive());
}

TEST_F(ProjectDataTest, TheMainWindowDrawsTheMapWhereItsNewEdgesPutIt) {
  frame->Window()->resize(1400, 900);
  frame->ActivateFrame();
  SettleEvents();
  UseBackgroundMap("Drawn.png", "PNG");
  // The map inside the region's north-west part: 2 m a pixel.
  constexpr double kWest = 410500, kEast = 412500, kSouth = 5614500, kNorth = 5615500;
  AnswerDialog<qvdlg::CQVEditEdgeDlg>([&](qvdlg::CQVEditEdgeDlg& d) {
    d.m_pWest->setText(QString::number(kWest, 'f', 0));
    d.m_pEast->setText(QString::number(kEast, 'f', 0));
    d.m_pSouth->setText(QString::number(kSouth, 'f', 0));
    d.m_pNorth->setText(QString::number(kNorth, 'f', 0));
    d.OnOK();
  });
  // The command has first to move the map from 1000..3000 east, where its world file put it, into
  // the region.
  frame->RunCommand(kEditMapEdges);
  CQVLayView& view = frame->GetLayoutView();
  view.SetHeightContours(false);  // the map alone, no contour lines across its corners
  view.m_nScale = 10000;
  // Scroll sizes depend on the scale, so they follow it; scrolling to 0, 0 then puts the region's
  // north-west corner at the viewport's upper left, which the pixel sums below assume.
  view.UpdateScrollSizes();
  view.ScrollToPosition({0, 0});
  SettleEvents();
  QWidget* port = static_cast<QAbstractScrollArea*>(view.GetWidget())->viewport();
  // The whole window is grabbed, so the viewport's offset within it is added to the map positions
  // below.
  const QImage shot = frame->Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint origin = port->mapTo(frame->Window(), QPoint(0, 0));
  if (const char* keep = std::getenv("QV_KEEP_SHOT")) shot.save(keep);
  // Screen pixels a metre at 1:10000, from the view's own resolution.
  const double perMetre = view.m_nPixPerInch / 25.4 * 1000.0 / 10000.0;
  constexpr double kRegionWest = 410000, kRegionNorth = 5616000;
  struct Corner {
    double east, north;  // the centre of a 100-pixel corner block, in metres
    QRgb colour;
  } const corners[] = {
      {kWest + 100, kNorth - 100, qRgb(255, 0, 0)},
      {kEast - 100, kNorth - 100, qRgb(0, 160, 0)},
      {kWest + 100, kSouth + 100, qRgb(0, 0, 255)},
      {kEast - 100, kSouth + 100, qRgb(255, 200, 0)},
  };
  for (const Corner& c : corners) {
    // At 96 pixels an inch a metre is 96 / 25.4 * 0.1 = 0.378 pixels; the red block's centre, 600
    // m east of the region's edge, falls on 226.8 and with + 0.5 rounds to 227.
    const int x = origin.x() + static_cast<int>((c.east - kRegionWest) * perMetre + 0.5);
    const int y = origin.y() + static_cast<int>((kRegionNorth - c.north) * perMetre + 0.5);
    // A point off the picture would give no valid pixel, so the test stops here instead of
    // comparing colours.
    ASSERT_TRUE(shot.rect().contains(x, y)) << x << "," << y;
    EXPECT_EQ(shot.pixel(x, y), c.colour) << x << "," << y;
  }
  // The map's outer corners: its corner pixel just inside, the region's white just outside.
  auto at = [&](double east, double north) {
    return shot.pixel(origin.x() + static_cast<int>((east - kRegionWest) * perMetre + 0.5),
                      origin.y() + static_cast<int>((kRegionNorth - north) * perMetre + 0.5));
  };
  // At 96 pixels an inch these are about 2 and 4.5 pixels, enough to keep rounding at the edge
  // from deciding the colour.
  const double in = 6, out = 12;  // metres, a few screen pixels
  // The north-west corner proves the west and north edges, the south-east one below the other two.
  EXPECT_EQ(at(kWest + in, kNorth - in), qRgb(255, 0, 0));
  EXPECT_EQ(at(kWest - out, kNorth - in), qRgb(255, 255, 255));
  EXPECT_EQ(at(kWest + in, kNorth + out), qRgb(255, 255, 255));
  EXPECT_EQ(at(kEast - in, kSouth + in), qRgb(255, 200, 0));
  EXPECT_EQ(at(kEast + out, kSouth + in), qRgb(255, 255, 255));
  EXPECT_EQ(at(kEast - in, kSouth - out), qRgb(255, 255, 255));
}

}  // namespace
