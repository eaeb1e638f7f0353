// The project property sheet, its pages and the small project dialogs, offscreen, with
// the message boxes and file choices answered by the test.
#include "datadocs/project/qvproject.h"
#include "designer/qvdesignapp.h"
#include "designer/ui/project/apppathdialog.h"
#include "designer/ui/project/projnewsheet.h"
#include "designer/ui/project/qveditedgedlg.h"
#include "designer/ui/project/qvfeaturefiledlg.h"
#include "designer/ui/project/qvprefixdialog.h"
#include "foundation/globalvars.h"
#include "foundation/ui/horzlistbox.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "tests/designer/sitefixture.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The cast is unchecked, so id must belong to a QLabel that the page has already created; another
// widget type or a missing id would be undefined behaviour rather than a failed expectation.
std::string Label(plat::Dialog& page, int id) {
  return static_cast<QLabel*>(page.GetDlgItem(id))->text().toStdString();
}

// A suite contour file (the roughness pages read its header and values).
std::string ContourFile(const qvtest::TempDir& dir, const std::string& name, double defaultValue,
                        const std::vector<double>& values) {
  // Five decimals are needed here and in the records below. The roughness tests use 0.00009 and
  // 0.00005, and with four decimals 0.00009 would become 0.0001, which is exactly the accepted
  // minimum.
  char head[160];
  std::snprintf(head, sizeof head, "         1         5 %9.5f         7", defaultValue);
  std::string text = "Roughness\r\n02DATATYPE   CONTYPE    DEFVAL   DEFTYPE\r\n" +
                     std::string(head) +
                     "\r\n      WEST     SOUTH      EAST     NORTH\r\n         0         0      "
                     "1000      1000\r\n    WEORIG    SNORIG\r\n         0         0\r\n";
  // Each value adds one contour: a record line that starts with 2 and carries the value, then two
  // lines of coordinates. An empty list would leave the header alone.
  for (double v : values) {
    char rec[120];
    std::snprintf(rec, sizeof rec, "         2 %9.5f    0.0000    0.0000    0.0000 0 0 0 1 0\r\n",
                  v);
    text += rec;
    text += "       1.00        2.00\r\n       3.00        4.00\r\n";
  }
  // Write gives back the full path of the file, and the tests use that path both in the page's
  // file list and in the expected message texts.
  return dir.Write(name, text);
}

// Gives each test an application object, a temporary project folder and scripted message boxes.
// The sheets also read process-wide state through GetGlobalVars, so what a test changes there has
// to be undone when it ends.
class ProjectSheetTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, so dir and app exist when their paths are used. The
  // profile name sends the settings that the pages store to a section belonging to these tests.
  ProjectSheetTest() {
    plat::SetProfile(CQvDesignApp::kProfileKey, "ProjectSheetTest");
    GetGlobalVars().SetProjectFolder(dir.Path());
    app.m_strData = dir.Path();
  }
  // The body runs before the members are destroyed, so tiling and single still hold the switch
  // values found at the start. Without this, a test that turns map groups on would change the map
  // page for the tests after it.
  ~ProjectSheetTest() override {
    GetGlobalVars().SetProjectFolder("");
    GetGlobalVars().UseMapArchive = tiling;
    GetGlobalVars().UseMapArchiveSingle = single;
  }
  // These initialisers run before the constructor's body and before any test code, so they record
  // the switches as they were found.
  bool tiling = GetGlobalVars().UseMapArchive, single = GetGlobalVars().UseMapArchiveSingle;
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CQvDesignApp app;
};

// Checks the two ways to build the sheet. Edit mode offers seven pages as tabs, while view mode
// holds the summary page alone, with no visible tabs and a single button.
TEST_F(ProjectSheetTest, EditModeHasSevenTabsInOrderAndViewModeOneOkButton) {
  CProjNewSheet edit(CProjNewSheet::kEditMode, "Edit Project Data");
  EXPECT_EQ(edit.m_bWizardMode, 0);
  std::vector<std::string> titles;
  for (int i = 0; i < edit.GetPageCount(); ++i) titles.push_back(edit.GetPage(i)->Title());
  // The order matters beyond the titles, because the other tests activate pages by index: 1 is the
  // site region, 2 the maps, 3 the earth, 4 the heights, 5 the roughness and 6 longitude and
  // latitude.
  EXPECT_EQ(titles,
            (std::vector<std::string>{
                "Project Title", "Wind Farm Site Region", "Map and Feature Data", "Earth's Radius",
                "Terrain Height Data", "Terrain Roughness Data", "Longitude and Latitude"}));
  EXPECT_FALSE(edit.IsWizard());
  EXPECT_EQ(edit.GetWindow()->windowTitle().toStdString(), "Edit Project Data");

  CProjNewSheet view(CProjNewSheet::kViewMode, "Project Data");
  EXPECT_EQ(view.m_bWizardMode, 1);
  EXPECT_EQ(view.GetPageCount(), 1);
  EXPECT_EQ(view.GetPage(0), &view.m_createPage);
  // DoModal blocks until the sheet closes, so the checks are queued first and run from its event
  // loop. The lambda must end the dialog itself, here with PressFinish, or DoModal would not
  // return.
  QTimer::singleShot(0, [&] {
    QDialog* w = view.GetWindow();
    // The tab bar exists but is hidden. isVisibleTo asks whether a widget would show inside w, so
    // the answer doesn't depend on the window itself being on the screen.
    EXPECT_FALSE(w->findChild<QTabBar*>()->isVisibleTo(w));
    std::vector<std::string> shown;
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->isVisibleTo(w)) shown.push_back(b->text().toStdString());
    EXPECT_EQ(shown, std::vector<std::string>{"OK"});
    view.PressFinish();
  });
  EXPECT_EQ(view.DoModal(), plat::IdOk);
}

// The summary page takes its texts from the sibling pages' fields, so the test sets those fields
// and calls FillTexts directly without showing the sheet. FillTexts can be repeated, and each call
// reflects the fields as they are then.
TEST_F(ProjectSheetTest, TheSummaryReadsEveryOtherPage) {
  CProjNewSheet sheet(CProjNewSheet::kViewMode, "Project Data");
  sheet.m_newPage.m_strLocation = "/data/NorthHill";
  sheet.m_newPage.m_strProjectId = "NORTH HILL";
  // The abbreviation reappears in a file name in the summary: NH gives NHSIT.GTH in label 3170.
  sheet.m_editPage.m_strAbbreviation = "NH";
  sheet.m_editPage.m_strTitle = "North Hill";
  sheet.m_sitePage.m_nWest = 400000;
  sheet.m_sitePage.m_nNorth = 6102000;
  sheet.m_sitePage.m_dSpacing = 12.5;
  CProjHeightPage& h = sheet.m_heightPage;
  h.m_bNoData = 0;
  // The sentence about height files is built from this count. The test puts no paths into m_files,
  // yet the text says 2 files.
  h.m_nFileCount = 2;
  h.m_dDefaultHeight = 85;
  sheet.m_earthPage.m_nEarthCurve = 0;
  CProjCreatePage& page = sheet.m_createPage;
  page.FillTexts();
  EXPECT_EQ(Label(page, 3161), "/data/NorthHill");
  EXPECT_EQ(Label(page, 3162), "NORTH HILL");
  EXPECT_EQ(Label(page, 3165), "Automatic file naming is being used.");
  EXPECT_EQ(Label(page, 3166), "400000");
  EXPECT_EQ(Label(page, 3167), "6102000");
  EXPECT_EQ(Label(page, 3170),
            "A height data file NHSIT.GTH, is being used.\nA grid spacing of 12.50 is being used.");
  // The number is padded, so the run of spaces before 85 is part of the expected text. The
  // roughness line below has the same kind of padding before 0.0400, a default the test doesn't
  // set.
  EXPECT_EQ(Label(page, 3171),
            "There are 2 Quorvane gridded height data files with a default height of    85");
  EXPECT_EQ(Label(page, 3172), "The region is uniform with a default roughness height of  0.0400");
  EXPECT_EQ(Label(page, 3173), "There is no feature data");
  EXPECT_EQ(Label(page, 3174), "There is no background map");
  // Curvature off: only its first line.
  EXPECT_EQ(Label(page, 3175), "Not using Earth's curvature.");
  EXPECT_EQ(Label(page, 3176), "");
  EXPECT_EQ(Label(page, 3177), "");

  // Label 3170 has three wordings. A file count above 0 names the site file, a count of 0 with
  // m_bNoData still 0 says that no files were specified, and m_bNoData 1 says that the region is
  // flat.
  h.m_nFileCount = 0;
  sheet.m_earthPage.m_nEarthCurve = 1;
  sheet.m_earthPage.m_nEarthRefract = 1;
  sheet.m_mapPage.m_strBackgroundMap = "/maps/a.png";
  page.FillTexts();
  EXPECT_EQ(Label(page, 3170),
            "No data files have been specified so a height data file is not being used.");
  EXPECT_EQ(Label(page, 3174), "Background map : /maps/a.png");
  // The test sets neither the radius nor the coefficient, so 6370 and 0.0750 are the values the
  // earth page starts with. They appear once curvature and refraction are both on.
  EXPECT_EQ(Label(page, 3176), "6370");
  EXPECT_EQ(Label(page, 3178), "0.0750");
  h.m_bNoData = 1;
  page.FillTexts();
  EXPECT_EQ(Label(page, 3170), "The region is flat so a height data file is not being used.");
}

// The fields of the site page hold absolute coordinates, while its edits can show them relative to
// the origin. The conversion takes place on entering and leaving the page, so the test moves
// between pages to trigger it.
TEST_F(ProjectSheetTest, TheSitePageShowsRelativeExtentsAndStoresAbsoluteOnes) {
  CProjNewSheet sheet(CProjNewSheet::kEditMode, "Edit Project Data");
  CProjSitePage& site = sheet.m_sitePage;
  site.m_nOriginX = 400000;
  site.m_nOriginY = 6100000;
  site.m_nWest = 400000;
  site.m_nEast = 402000;
  site.m_nSouth = 6100000;
  site.m_nNorth = 6102000;
  sheet.SetActivePage(0);
  ASSERT_TRUE(sheet.SetActivePage(1));
  // With the origin at 400000, the stored east of 402000 is shown as 402000 - 400000 = 2000.
  EXPECT_EQ(site.m_pEast->text().toStdString(), "2000");
  site.m_pWest->setText("1000");
  ASSERT_TRUE(sheet.SetActivePage(2));
  // Leaving the page adds the origin back: the typed 1000 becomes 400000 + 1000 = 401000. East was
  // not edited and comes back from 2000 to 402000 unchanged.
  EXPECT_EQ(site.m_nWest, 401000);
  EXPECT_EQ(site.m_nEast, 402000);
  // Back on the page, relative display switched off shows the absolute value.
  ASSERT_TRUE(sheet.SetActivePage(1));
  // The click rewrites the edits at once, without leaving the page, so the west edit turns from
  // 1000 into 401000. What is typed from here on is therefore absolute.
  site.m_pShowRelative->click();
  EXPECT_EQ(site.m_pWest->text().toStdString(), "401000");
  EXPECT_EQ(site.m_bShowRelative, 0);

  // A refusal keeps the page with its message.
  site.m_pEast->setText("401010");
  // East minus west is now 401010 - 401000 = 10, which is no multiple of the spacing.
  // SetActivePage then returns false and page 1 stays the active one.
  EXPECT_FALSE(sheet.SetActivePage(0));
  EXPECT_EQ(msgs->Texts().back(), "The distance East-West must be a multiple of the grid spacing");
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  site.m_pEast->setText("401050");
  // The width is now 401050 - 401000 = 50, which is 4 steps of 12.5, and the height of 2000 is 160
  // steps, so the page can be left.
  site.m_pSpacing->setText("12.5");
  EXPECT_TRUE(sheet.SetActivePage(0));
  // The whole-number spacing is the rounded one, 12.5 becoming 13, while m_dSpacing keeps the
  // exact value. Code that needs the true grid step has to read the double.
  EXPECT_EQ(site.m_nSpacing, 13);
  EXPECT_DOUBLE_EQ(site.m_dSpacing, 12.5);
}

// Leaving the longitude and latitude page may raise questions, and a No keeps the user on the
// page. Each case gives the page's values, the scripted answers, the questions expected and
// whether the page lets go.
TEST_F(ProjectSheetTest, LongitudeLatitudeQuestions) {
  // The site spans 400000 to 402000 east and 6100000 to 6102000 north, so 401000, 6101000 is its
  // centre and raises no question about the reference point. An easting of 450000 lies 48000
  // beyond the east edge and raises one. For 0, 0 the northing is asked about before the easting.
  // Longitude 8 is questioned with time zone 2.5 but not with 1.0.
  struct Case {
    int32_t longitude, latitude, east, north;
    double zone;
    std::vector<plat::Answer> answers;
    std::vector<std::string> asked;  // first words of the questions
    bool leaves;
  } const cases[] = {
      {7, 50, 401000, 6101000, 1.0, {}, {}, true},
      {8, 50, 401000, 6101000, 2.5, {plat::IdNo}, {"The difference"}, false},
      {8, 50, 401000, 6101000, 2.5, {plat::IdYes}, {"The difference"}, true},
      {8,
       50,
       0,
       0,
       1.0,
       {plat::IdYes, plat::IdYes},
       {"The reference point northing", "The reference point easting"},
       true},
      {8, 50, 450000, 6101000, 1.0, {plat::IdNo}, {"The reference point is more"}, false},
  };
  for (const Case& c : cases) {
    msgs->Clear();
    // The questions are asked inside OnKillActive, so the answers have to be queued before that
    // call and in the order of the questions.
    for (plat::Answer a : c.answers) msgs->QueueAnswer(a);
    CProjNewSheet sheet(CProjNewSheet::kEditMode, "Edit Project Data");
    sheet.m_sitePage.m_nWest = 400000;
    sheet.m_sitePage.m_nEast = 402000;
    sheet.m_sitePage.m_nSouth = 6100000;
    sheet.m_sitePage.m_nNorth = 6102000;
    CProjLongLatPage& ll = sheet.m_longLatPage;
    ll.m_nLongitudeDeg = c.longitude;
    ll.m_nLatitudeDeg = c.latitude;
    ll.m_nReferenceEast = c.east;
    ll.m_nReferenceNorth = c.north;
    ll.m_dTimeZone = c.zone;
    sheet.SetActivePage(6);
    // OnKillActive is called directly to get its verdict without going on to another page.
    EXPECT_EQ(ll.OnKillActive(), c.leaves) << c.longitude << " " << c.zone;
    std::vector<std::string> asked;
    for (const std::string& t : msgs->Texts()) {
      // rfind with position 0 can match at the very start alone, so this is a prefix test. A
      // message that fits none of the prefixes is not collected here, but the size check below
      // still catches it.
      for (const std::string& w : c.asked)
        if (t.rfind(w, 0) == 0) asked.push_back(w);
    }
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(msgs->Texts().size(), c.asked.size());
  }
}

TEST_F(ProjectSheetTest, TheEarthPageKeepsTheUsersDefaults) {
  // An empty stored coefficient makes the page fall back to its built-in values when it is
  // activated, and it then writes them to the profile: 0.0750 and a radius of 6370.
  plat::WriteProfileString("EARTH", "EarthRCoeff", "");
  CProjNewSheet sheet(CProjNewSheet::kEditMode, "Edit Project Data");
  CProjEarthPage& earth = sheet.m_earthPage;
  earth.m_nEarthCurve = 0;
  sheet.SetActivePage(3);
  EXPECT_EQ(plat::GetProfileString("EARTH", "EarthRCoeff"), "0.0750");
  EXPECT_EQ(plat::GetProfileInt("EARTH", "EarthRadKM", 0), 6370);
  EXPECT_FALSE(earth.m_pRadius->isEnabled());
  EXPECT_FALSE(earth.m_pRefract->isEnabled());
  // The order of the clicks matters. Refraction is disabled while curvature is off, and Qt ignores
  // click() on a disabled button. The coefficient becomes editable once both are on.
  earth.m_pCurve->click();
  earth.m_pRefract->click();
  EXPECT_TRUE(earth.m_pCoeff->isEnabled());
  earth.m_pRadius->setText("6400");
  earth.m_pCoeff->setText("0.12");
  // Button 3195 stores the page's present values as the user's defaults. The coefficient is
  // written with four decimals, so the typed 0.12 is read back as 0.1200.
  static_cast<QPushButton*>(earth.GetDlgItem(3195))->click();
  EXPECT_EQ(plat::GetProfileString("EARTH", "EarthRCoeff"), "0.1200");
  EXPECT_EQ(plat::GetProfileInt("EARTH", "EarthRefract", 0), 1);
  earth.m_pRadius->setText("7000");
  // Button 3194 does the reverse and loads the stored defaults. The 7000 typed just before was not
  // stored, so both the field and the edit return to 6400.
  static_cast<QPushButton*>(earth.GetDlgItem(3194))->click();
  EXPECT_EQ(earth.m_nEarthRadiusKM, 6400);
  EXPECT_EQ(earth.m_pRadius->text().toStdString(), "6400");
}

// Leaving the height page checks the listed files one after another, and the first one refused
// decides the message. The cases cover a reserved name, a file that is no grid and files that
// don't match the chosen type.
TEST_F(ProjectSheetTest, HeightFilesAreCheckedInListOrder) {
  const std::string grid = dstest::MakeHeightGrid(dir / "Hill.GTH", 0, 0, 1000, 1000, 50, 100);
  // The name is in lower case on purpose. With the abbreviation NH the reserved name is NH001.GTH,
  // and the comparison has to ignore case to refuse this file.
  const std::string protectedName =
      dstest::MakeHeightGrid(dir / "nh001.gth", 0, 0, 100, 100, 50, 1);
  // This file has a marker at its start and no grid behind it, yet the page accepts it. The check
  // on leaving the page therefore looks at the beginning of the file and does not read the
  // heights.
  const std::string odd = dir.Write("Odd.GTH", "IIDAGD01GTHZ and more");
  const std::string text = dir.Write("notes.txt", "not a grid at all");
  const std::string contour = ContourFile(dir, "old.CTH", 100, {150});
  // Type 0 stands for gridded files and 1 for contour files. An empty message means that no box
  // may appear. The last case shows that a message does not always mean a refusal, since a lone
  // contour file brings a notice and the page still lets go.
  struct Case {
    std::vector<std::string> files;
    int32_t type;
    bool leaves;
    std::string message;
  } const cases[] = {
      {{grid, odd}, 0, true, ""},
      {{grid, protectedName},
       0,
       false,
       "NH001.GTH is a special name used for the default height data region.\n\nIt is protected "
       "and cannot be used for a terrain height file."},
      {{text},
       0,
       false,
       text + "\n\nis not a gridded height file.\n\nIs the file type set correctly?"},
      // A first contour file (a project of an earlier release) sets the contour type.
      {{contour, grid},
       1,
       false,
       grid + "\n\nis a gridded height file.\n\nIs the file type set correctly?"},
      {{contour},
       1,
       true,
       "Contour files should not be used for height data and only gridded files are now "
       "allowed.\n\nBecause this is a project from Release 3 it should continue to work.\n"
       "It is recommended that a grid file created from the contour data is used."},
  };
  for (const Case& c : cases) {
    msgs->Clear();
    CProjNewSheet sheet(CProjNewSheet::kEditMode, "Edit Project Data");
    // The reserved name is made from the abbreviation on the title page, so it has to be set for
    // the second case to be refused.
    sheet.m_editPage.m_strAbbreviation = "NH";
    CProjHeightPage& h = sheet.m_heightPage;
    h.m_bNoData = 0;
    h.m_files = c.files;
    h.m_nFileType = c.type;
    sheet.SetActivePage(4);
    EXPECT_EQ(h.OnKillActive(), c.leaves) << c.files.back();
    // Only the last message is compared, and no message at all counts as the empty string.
    EXPECT_EQ(msgs->Texts().empty() ? "" : msgs->Texts().back(), c.message);
  }
  // Flat terrain: the list stays and is not looked at.
  CProjNewSheet sheet(CProjNewSheet::kEditMode, "Edit Project Data");
  // This sheet keeps its starting setting, flat terrain. The same text file was refused above with
  // files wanted, while here it passes and stays in the list.
  sheet.m_heightPage.m_files = {text};
  sheet.SetActivePage(4);
  EXPECT_TRUE(sheet.m_heightPage.OnKillActive());
  EXPECT_EQ(sheet.m_heightPage.m_files, std::vector<std::string>{text});
  // Files wanted but none given.
  sheet.m_heightPage.m_pNoData->click();
  sheet.m_heightPage.m_files.clear();
  msgs->Clear();
  // The click above turned flat terrain off and the list is now empty, so neither choice is made
  // and the page refuses to close.
  EXPECT_FALSE(sheet.m_heightPage.OnKillActive());
  EXPECT_EQ(msgs->Texts(),
            std::vector<std::string>{"Select either a flat landscape or height data files"});
}

// The chosen file is added behind those already listed, so the list afterwards holds the old entry
// first and then the new one. The list box and the file count follow at once, before the page is
// left.
TEST_F(ProjectSheetTest, SelectedFilesReplaceTheListWhenTheFileDialogCloses) {
  plat::CreateFolders(dir / "Heights");
  app.m_strPathAltitude = dir / "Heights";
  const std::string old = dstest::MakeHeightGrid(dir / "Old.GTH", 0, 0, 100, 100, 50, 1);
  const std::string added = dstest::MakeHeightGrid(dir / "Heights/New.GTH", 0, 0, 100, 100, 50, 1);
  CProjNewSheet sheet(CProjNewSheet::kEditMode, "Edit Project Data");
  CProjHeightPage& h = sheet.m_heightPage;
  h.m_bNoData = 0;
  h.m_files = {old};
  sheet.SetActivePage(4);
  // The current folder is moved away from the project folder, so that the check further down can
  // show that the page puts it back.
  plat::SetCurrentFolder(dir / "Heights");
  plat::ScopedScriptedFileChoice choice;
  choice->QueueAnswer(added);
  static_cast<QPushButton*>(h.GetDlgItem(3133))->click();
  EXPECT_EQ(h.m_files, (std::vector<std::string>{old, added}));
  EXPECT_EQ(h.m_pList->count(), 2);
  EXPECT_EQ(h.m_nFileCount, 2);
  ASSERT_FALSE(choice->Requests().empty());
  EXPECT_EQ(choice->Requests()[0].filter,
            "Gridded data (*.GTH)|*.GTH|Contour data (*.CTH)|*.CTH|All (*.*)|*.*||");
  EXPECT_EQ(choice->Requests()[0].initialFolder, dir / "Heights");
  // dir.Path() is the project folder set by the fixture. Relative file names depend on the current
  // folder, so choosing files elsewhere must not leave it changed.
  EXPECT_EQ(plat::CurrentFolder(), dir.Path());
  EXPECT_TRUE(h.OnKillActive());
}

// The button takes the rectangle that encloses the listed files and widens it to multiples of 100,
// so that no file is cut off at an edge.
TEST_F(ProjectSheetTest, HeightFilesInitialiseTheSiteRegionRoundedOutward) {
  const std::string a =
      dstest::MakeHeightGrid(dir / "A.GTH", 400050, 6100020, 401050, 6101020, 50, 10);
  const std::string b =
      dstest::MakeHeightGrid(dir / "B.GTH", 399990, 6100500, 400490, 6102000, 10, 10);
  CProjNewSheet sheet(CProjNewSheet::kEditMode, "Edit Project Data");
  CProjHeightPage& h = sheet.m_heightPage;
  h.m_bNoData = 0;
  h.m_files = {dir / "missing.GTH", a, b};
  sheet.SetActivePage(4);
  static_cast<QPushButton*>(h.GetDlgItem(3137))->click();
  // The missing first file leaves the extents starting from 0.
  EXPECT_EQ(sheet.m_sitePage.m_nWest, 0);
  EXPECT_EQ(sheet.m_sitePage.m_nSouth, 0);
  // File A ends at 401050 in the east, rounded up to 401100. B's north edge of 6102000 is already
  // a multiple of 100 and stays.
  EXPECT_EQ(sheet.m_sitePage.m_nEast, 401100);
  EXPECT_EQ(sheet.m_sitePage.m_nNorth, 6102000);
  h.m_files = {a, b};
  h.OnInitSiteRegion();
  // Without the missing file the first readable grid sets the starting extents. West is the
  // smaller of 400050 and 399990, rounded down to 399900, and south is 6100020 rounded down to
  // 6100000.
  EXPECT_EQ(sheet.m_sitePage.m_nWest, 399900);
  EXPECT_EQ(sheet.m_sitePage.m_nSouth, 6100000);
  EXPECT_EQ(h.m_nFileCount, 2);
}

// Roughness files carry a default value of their own, which the page compares with its own default
// and between the files. The files differ in one respect each, so that a case can fail for a
// single reason.
TEST_F(ProjectSheetTest, RoughnessFilesAndTheirDefaults) {
  const std::string first = ContourFile(dir, "first.CTR", 0.05, {0.1, 0.2});
  const std::string second = ContourFile(dir, "second.CTR", 0.07, {0.1});
  // Just below the minimum of 0.0001, while the next file has both its default and its value
  // exactly on it.
  const std::string tiny = ContourFile(dir, "tiny.CTR", 0.00009, {0.1});
  const std::string edge = ContourFile(dir, "edge.CTR", 0.0001, {0.0001});
  // Its default of 0.03 is acceptable, but two of its three contours, 0.00005 and 0.00002, are too
  // low. The message has to give that count.
  const std::string low = ContourFile(dir, "low.CTR", 0.03, {0.00005, 0.1, 0.00002});
  const std::string gridded = dir.Write("r.GTR", "IIDAGD01GTR1....");
  const std::string almost = dir.Write("s.GTR", "IIDAGD01GTR2....");
  // Builds a new sheet for each run, so the page's default starts from 0.0400 again and no run
  // depends on the one before. The result says whether the page could be left, and defaultOut
  // receives the roughness it ended with.
  auto run = [&](std::vector<std::string> files, int32_t type, std::vector<plat::Answer> answers,
                 double* defaultOut = nullptr) {
    msgs->Clear();
    for (plat::Answer a : answers) msgs->QueueAnswer(a);
    CProjNewSheet sheet(CProjNewSheet::kEditMode, "Edit Project Data");
    CProjRoughPage& r = sheet.m_roughPage;
    r.m_bNoData = 0;
    r.m_files = std::move(files);
    r.m_nFileType = type;
    sheet.SetActivePage(5);
    const bool left = r.OnKillActive();
    if (defaultOut) *defaultOut = r.m_dDefaultRoughness;
    return left;
  };
  double def = 0;
  // The first file's default replaces the page's after a notice; a later one that differs asks.
  EXPECT_TRUE(run({first}, 1, {}, &def));
  EXPECT_DOUBLE_EQ(def, 0.05);
  EXPECT_EQ(
      msgs->Texts().front().rfind("The default roughness 0.0400 has been changed to 0.0500", 0),
      0u);
  // Two boxes appear in turn. The OK answers the notice that 0.0400 became 0.0500, and the No
  // answers the question about the second file's 0.07, which keeps the page open.
  EXPECT_FALSE(run({first, second}, 1, {plat::IdOk, plat::IdNo}));
  EXPECT_EQ(
      msgs->Texts()[1].rfind("The default roughness 0.0500 matches the first file but not", 0), 0u);
  EXPECT_TRUE(run({first, second}, 1, {plat::IdOk, plat::IdYes}));
  // The minimum 0.0001 passes, below it does not.
  EXPECT_TRUE(run({edge}, 1, {}));
  // The refusal is the first message, although the file's default also differs from the page's
  // 0.0400. The minimum is therefore checked before the notice of a changed default.
  EXPECT_FALSE(run({tiny}, 1, {}));
  EXPECT_EQ(msgs->Texts().front(),
            "The default roughness is less than the minimum 0.0001m in file:\n\n" + tiny);
  EXPECT_FALSE(run({low}, 1, {}));
  EXPECT_EQ(msgs->Texts().front(),
            "There are 2 roughness contours with a height less than 0.0001m in file:\n\n" + low);
  // Gridded roughness needs all twelve marker characters.
  EXPECT_TRUE(run({gridded}, 0, {}));
  EXPECT_FALSE(run({almost}, 0, {}));
  // The file is a valid gridded one, but the page is set to contours, so it is refused. Content
  // and chosen type have to agree.
  EXPECT_FALSE(run({gridded}, 1, {}));
}

// With map groups off, the background map is a single file named in the edit. Leaving the page
// checks the feature files and that file, and either can hold the user back.
TEST_F(ProjectSheetTest, MapPageChecksFeatureFilesAndTheBackgroundMap) {
  GetGlobalVars().UseMapArchive = false;
  const std::string features = ContourFile(dir, "roads.QVM", 1, {1});
  // The same content as the accepted file but without the QVM extension. That raises a question
  // rather than an outright refusal, and the No queued below is its answer.
  const std::string oddName = ContourFile(dir, "roads.txt", 1, {1});
  const std::string junk = dir.Write("junk.QVM", "");
  CProjNewSheet sheet(CProjNewSheet::kEditMode, "Edit Project Data");
  CProjMapPage& m = sheet.m_mapPage;
  sheet.SetActivePage(2);
  // Checked even when "not required" is set.
  m.m_files = {features, junk};
  EXPECT_FALSE(m.OnKillActive());
  EXPECT_EQ(msgs->Texts().back(),
            junk + "\n\nis not a map feature file\nor the data has been corrupted.");
  msgs->QueueAnswer(plat::IdNo);
  m.m_files = {oddName};
  EXPECT_FALSE(m.OnKillActive());
  m.m_files = {features};
  m.m_pBackgroundMap->setText(QString::fromStdString(dir / "nomap.png"));
  msgs->Clear();
  // The feature list is acceptable by now, so the missing map file is the one remaining reason to
  // stay. Comparing the whole list of texts shows that no other box appeared.
  EXPECT_FALSE(m.OnKillActive());
  EXPECT_EQ(msgs->Texts(),
            std::vector<std::string>{"Could not open file :\n\n" + (dir / "nomap.png")});
  m.m_pBackgroundMap->clear();
  EXPECT_TRUE(m.OnKillActive());
  EXPECT_EQ(m.m_nFileCount, 1);
  // Removing the map empties the box and the lists.
  m.m_mapLists.push_back(new qvma::MapList("Background map", 1, 1, 50000, 0));
  m.m_pBackgroundMap->setText("x");
  static_cast<QPushButton*>(m.GetDlgItem(3159))->click();
  EXPECT_TRUE(m.m_mapLists.empty());
  EXPECT_TRUE(m.m_pBackgroundMap->text().isEmpty());
  msgs->Clear();
  // A site region cannot be taken from a map that isn't there. The map was just removed, so the
  // call ends with this request.
  m.OnInitSiteRegion();
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Please select a background map file."});
}

// With map groups on, the page works on its own copies, so that edits don't reach the project's
// lists until they are copied out. The edit then shows a fixed text instead of a file path.
TEST_F(ProjectSheetTest, WithMapGroupsTheMapPageEditsCopiesOfTheGroups) {
  GetGlobalVars().UseMapArchive = true;
  GetGlobalVars().UseMapArchiveSingle = false;
  CProjNewSheet sheet(CProjNewSheet::kEditMode, "Edit Project Data");
  CProjMapPage& m = sheet.m_mapPage;
  std::vector<CProjMapPage::MapListRef> project = {new qvma::MapList("Hills", 1, 1, 25000, 0)};
  m.CopyMapListsIn(project);
  ASSERT_EQ(m.m_mapLists.size(), 1u);
  // Comparing the addresses proves that the list was copied and not shared with the project.
  EXPECT_NE(m.m_mapLists[0].get(), project[0].get());
  sheet.SetActivePage(2);
  bool shown = false;
  // The click on 3157 opens a modal dialog and does not return until that closes, so the OK has to
  // be queued beforehand. If no dialog opens, shown stays false and the test fails instead of
  // hanging.
  QTimer::singleShot(0, [&shown] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    shown = true;
    // The return ends the loop after the first OK button, so the remaining buttons are not touched
    // once the dialog is closing.
    for (QPushButton* b : modal->findChildren<QPushButton*>())
      if (b->text() == "OK") return b->click();
  });
  static_cast<QPushButton*>(m.GetDlgItem(3157))->click();
  EXPECT_TRUE(shown);
  EXPECT_EQ(m.m_pBackgroundMap->text().toStdString(), "Map groups used");
  ASSERT_EQ(m.m_mapLists.size(), 1u);
  EXPECT_EQ(m.m_mapLists[0]->m_name, "Hills");
  // Removing keeps the text; the groups go.
  static_cast<QPushButton*>(m.GetDlgItem(3159))->click();
  EXPECT_TRUE(m.m_mapLists.empty());
  EXPECT_EQ(m.m_pBackgroundMap->text().toStdString(), "Map groups used");
  // The copies out are new objects again.
  std::vector<CProjMapPage::MapListRef> out = {project[0]};
  m.CopyMapListsIn(project);
  // The target starts with one entry and has one afterwards, so copying out replaces its contents
  // and does not append. The entry is a new object, different from the project's.
  m.CopyMapListsOut(out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].get(), project[0].get());
  EXPECT_EQ(out[0]->m_name, "Hills");
}

// The prefix string has 16 characters, a star at each end and 14 between them. Three dialogs try
// the default button, edited boxes and the button that clears all boxes.
TEST_F(ProjectSheetTest, PrefixDialogDefaultsCaseAndEmptyBoxes) {
  qvdlg::CQVPrefixDialog d;
  QTimer::singleShot(0, [&] {
    // Button 4620 chooses the defaults, which hides the boxes, and OK then yields the default
    // string.
    static_cast<QPushButton*>(d.GetDlgItem(4620))->click();
    EXPECT_FALSE(d.m_pBoxes[1]->isVisibleTo(d.GetWindow()));
    d.OnOK();
  });
  ASSERT_EQ(d.DoModal(), plat::IdOk);
  EXPECT_EQ(d.m_strPrefix, "*LMRSYOFWZVK3TD*");

  qvdlg::CQVPrefixDialog e;
  e.m_strPrefix = "*LMRSYOFWZVK3TD*";
  QTimer::singleShot(0, [&] {
    e.m_pBoxes[0]->setText("q");
    e.m_pBoxes[2]->clear();
    e.OnOK();
  });
  ASSERT_EQ(e.DoModal(), plat::IdOk);
  // Box 0 stands for the character at index 1 and box 2 for the one at index 3. The typed q is
  // stored as a capital Q, and the emptied box becomes a star in place of R.
  EXPECT_EQ(e.m_strPrefix, "*QM*SYOFWZVK3TD*");

  qvdlg::CQVPrefixDialog f;
  f.m_strPrefix = "*LMRSYOFWZVK3TD*";
  QTimer::singleShot(0, [&] {
    static_cast<QPushButton*>(f.GetDlgItem(4638))->click();
    f.OnOK();
  });
  ASSERT_EQ(f.DoModal(), plat::IdOk);
  EXPECT_EQ(f.m_strPrefix, std::string(16, '*'));
}

// Equal edges would give a region without width or height, so OK refuses them. A null message
// marks the case that is accepted.
TEST_F(ProjectSheetTest, EdgeDialogRefusesEqualOrCrossedEdges) {
  struct Case {
    const char *west, *east, *south, *north, *message;
  } const cases[] = {
      {"1000", "1000", "0", "500", "East must be greater than West"},
      {"0", "1000", "500", "500", "North must be greater than South"},
      {"0", "1000", "0", "500", nullptr},
  };
  for (const Case& c : cases) {
    msgs->Clear();
    qvdlg::CQVEditEdgeDlg d;
    QTimer::singleShot(0, [&] {
      d.m_pWest->setText(c.west);
      d.m_pEast->setText(c.east);
      d.m_pSouth->setText(c.south);
      d.m_pNorth->setText(c.north);
      d.OnOK();
      // A refused OK leaves the dialog open, so the test cancels it or DoModal would not return.
      // This is why a case with a message expects IdCancel.
      if (d.GetWindow()->isVisible()) d.OnCancel();
    });
    const int result = d.DoModal();
    EXPECT_EQ(result, c.message ? plat::IdCancel : plat::IdOk);
    EXPECT_EQ(msgs->Texts(),
              c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

// The dialog either makes a new feature file or picks one that is already open. m_nChoice tells
// the two apart, 0 for new and 1 for existing.
TEST_F(ProjectSheetTest, FeatureFileDialogChoicesAndBrowse) {
  CQVProject project;
  // The open files are listed relative to the project's folder, so the project needs a path before
  // a chosen full path can be compared with them.
  project.SetPathName(dir / "NH.QVP");
  // Without open files only a new file can be made.
  qvdlg::CQVFeatureFileDlg none(&project, nullptr);
  none.OnInitDialog();
  EXPECT_EQ(none.m_nIndex, -1);
  EXPECT_FALSE(none.m_pExisting->isEnabled());
  EXPECT_FALSE(none.m_pFiles->isEnabled());

  const std::vector<std::string> open = {".\\Roads.QVM", ".\\Rivers.QVM"};
  qvdlg::CQVFeatureFileDlg d(&project, &open);
  plat::ScopedScriptedFileChoice choice;
  // Differs in case from the listed .\Roads.QVM and is a full path, yet it has to be recognised as
  // the same file. The second answer is a name that isn't listed.
  choice->QueueAnswer(dir / "ROADS.qvm");
  choice->QueueAnswer(dir / "Tracks.QVM");
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(d.m_nIndex, 0);
    EXPECT_TRUE(d.m_pExisting->isEnabled());
    // An empty path is refused for a new file.
    d.OnOK();
    EXPECT_EQ(msgs->Texts().back(), "Please specify a file name");
    static_cast<QPushButton*>(d.GetDlgItem(4923))->click();
    EXPECT_EQ(msgs->Texts().back(),
              "The new file is in the existing file list and cannot be re-created.");
    // The refused choice must not be kept, or a later OK would take a file that is already open.
    EXPECT_TRUE(d.m_strPath.empty());
    static_cast<QPushButton*>(d.GetDlgItem(4923))->click();
    d.m_pTitle->setText("Tracks");
    d.OnOK();
  });
  ASSERT_EQ(d.DoModal(), plat::IdOk);
  EXPECT_EQ(d.m_nChoice, 0);
  EXPECT_EQ(d.m_strPath, dir / "Tracks.QVM");
  EXPECT_EQ(d.m_strTitle, "Tracks");
  ASSERT_EQ(choice->Requests().size(), 2u);
  EXPECT_EQ(choice->Requests()[0].defaultExtension, "QVM");
  EXPECT_EQ(choice->Requests()[0].filter, "Feature data (*.QVM)|*.QVM||");

  qvdlg::CQVFeatureFileDlg pick(&project, &open);
  QTimer::singleShot(0, [&] {
    pick.m_pExisting->click();
    EXPECT_TRUE(pick.m_pFiles->isEnabled());
    EXPECT_FALSE(pick.m_pTitle->isEnabled());
    pick.m_pFiles->setCurrentIndex(1);
    // The handler is called by hand because the index was set by code and not by a user's choice
    // in the list.
    pick.OnSelectionChange();
    pick.OnOK();
  });
  ASSERT_EQ(pick.DoModal(), plat::IdOk);
  EXPECT_EQ(pick.m_nChoice, 1);
  EXPECT_EQ(pick.m_nIndex, 1);
  // The chosen file is given back as it stands in the list, still relative to the project folder.
  EXPECT_EQ(pick.m_strChosen, ".\\Rivers.QVM");
}

// One dialog serves two purposes: without a title it edits a project's folders, with one the
// application's defaults. The first part takes the project mode through OK, and the second works
// on the application mode without running it modally.
TEST_F(ProjectSheetTest, FolderDialogChecksTrimsAndSetsDefaults) {
  const std::string data = dir / "Data";
  plat::CreateFolders(data + "/WTDB");
  plat::CreateFolders(dir / "srv/Heights");
  // A folder deeper than any fixed-width field.
  std::string deep = dir.Path();
  while (deep.size() < 300) deep += "/abcdefghij";
  // The folder is really created, since OK refuses folders that don't exist. Its path has at least
  // 300 characters and must come back whole.
  plat::CreateFolders(deep);

  qvdlg::CAppPathDialog d;  // project mode
  d.m_folders[qvdlg::CAppPathDialog::kProjectData] = data;
  // The slash at the end is there to be trimmed. After OK the folder is expected without it.
  d.m_folders[qvdlg::CAppPathDialog::kTurbine] = data + "/WTDB/";
  d.m_folders[qvdlg::CAppPathDialog::kHeight] = dir / "srv/Heights";
  d.m_folders[qvdlg::CAppPathDialog::kMap] = deep;
  QTimer::singleShot(0, [&] {
    EXPECT_FALSE(d.m_pEdits[qvdlg::CAppPathDialog::kSky]->isVisibleTo(d.GetWindow()));
    EXPECT_TRUE(d.m_pEdits[qvdlg::CAppPathDialog::kProjectData]->isReadOnly());
    EXPECT_EQ(d.GetWindow()->windowTitle().toStdString(), "Project Folders");
    // A folder that doesn't exist keeps the dialog open with a message that names the field, while
    // an empty field is accepted by the second OK.
    d.m_pEdits[qvdlg::CAppPathDialog::kRoughness]->setText(QString::fromStdString(dir / "nowhere"));
    d.OnOK();
    EXPECT_EQ(msgs->Texts().back(),
              "The roughness project data folder does not exist - please use the Browse button.");
    d.m_pEdits[qvdlg::CAppPathDialog::kRoughness]->clear();
    d.OnOK();
  });
  ASSERT_EQ(d.DoModal(), plat::IdOk);
  EXPECT_EQ(d.m_folders[qvdlg::CAppPathDialog::kTurbine], data + "/WTDB");
  EXPECT_EQ(d.m_folders[qvdlg::CAppPathDialog::kMap], deep);
  EXPECT_GT(deep.size(), 299u);

  // Sub-folders: a folder with a name moves below the data folder, an empty one stays.
  d.OnSubFolders();
  // Only the last part of the path is kept: srv/Heights becomes Heights below the data folder.
  EXPECT_EQ(d.m_folders[qvdlg::CAppPathDialog::kHeight], data + "/Heights");
  EXPECT_EQ(d.m_folders[qvdlg::CAppPathDialog::kRoughness], "");
  // Defaults in project mode keep the project data folder.
  d.OnDefaults();
  EXPECT_EQ(d.m_folders[qvdlg::CAppPathDialog::kProjectData], data);
  EXPECT_EQ(d.m_folders[qvdlg::CAppPathDialog::kTurbine], data + "/WTDB");
  EXPECT_EQ(d.m_folders[qvdlg::CAppPathDialog::kHeight], "");

  // In application mode the user's own data folder is the default, never the
  // installation's.
  ASSERT_TRUE(CreateUserSettingsKey());
  // A decoy: if the defaults came from the installation's folder, the paths expected below would
  // start with /opt/quorvane.
  WriteUserSetting("InstallPathData", "/opt/quorvane/Data/");
  const char* named = std::getenv("QV_USER_DATA_DIR");
  // The value is copied before setenv runs, because a later change of the environment can
  // invalidate the pointer from getenv. Afterwards named serves only to tell whether the variable
  // was set.
  const std::string kept = named ? named : "";
  setenv("QV_USER_DATA_DIR", "/home/planner/quorvane/", 1);
  qvdlg::CAppPathDialog a("Application Data Folders");
  a.OnInitDialog();
  a.OnDefaults();
  if (named)
    setenv("QV_USER_DATA_DIR", kept.c_str(), 1);
  else
    unsetenv("QV_USER_DATA_DIR");
  // The slash at the end of the variable's value is trimmed, and the sky, tree and turbine folders
  // are formed below the result.
  EXPECT_EQ(a.m_folders[qvdlg::CAppPathDialog::kProjectData], "/home/planner/quorvane");
  EXPECT_EQ(a.m_folders[qvdlg::CAppPathDialog::kSky], "/home/planner/quorvane/SkyData");
  EXPECT_EQ(a.m_folders[qvdlg::CAppPathDialog::kTree], "/home/planner/quorvane/TreeData");
  EXPECT_EQ(a.m_folders[qvdlg::CAppPathDialog::kTurbine], "/home/planner/quorvane/WTDB");
  EXPECT_EQ(a.GetWindow()->windowTitle().toStdString(), "Application Data Folders");

  // Browse puts the chosen folder in, trimmed; Cancel keeps the edit.
  a.m_chooseFolder = [&](const std::string&) { return data + "/"; };
  a.OnBrowse(qvdlg::CAppPathDialog::kHeight);
  EXPECT_EQ(a.m_pEdits[qvdlg::CAppPathDialog::kHeight]->text().toStdString(), data);
  // An empty string is how the folder chooser reports a cancel, so the edit keeps the folder from
  // the browse before.
  a.m_chooseFolder = [](const std::string&) { return std::string(); };
  a.OnBrowse(qvdlg::CAppPathDialog::kHeight);
  EXPECT_EQ(a.m_pEdits[qvdlg::CAppPathDialog::kHeight]->text().toStdString(), data);
}

// The defaults have to reach three places: the stored user settings, the global folders and the
// application object. The callback stands in for the dialog and returns true for OK.
TEST_F(ProjectSheetTest, ApplicationDefaultFoldersAreWrittenForTheWholeSuite) {
  ASSERT_TRUE(CreateUserSettingsKey());
  const std::string data = dir / "Data";
  plat::CreateFolders(data + "/WTDB");
  app.m_strData = data;
  app.m_strWTDB = data + "/WTDB";
  // Only the file name of this setting survives. Config.CCF is expected below the new data folder
  // in Profile/Contours, in place of /old.
  WriteUserSetting("PathContour", "/old/Config.CCF");
  // With a project open it only says so.
  qvdlg::SetApplicationDefaultFolders(app, true, nullptr, [](qvdlg::CAppPathDialog&) {
    // With a project open the function must stop after its message, so reaching this callback is
    // itself the failure.
    ADD_FAILURE() << "no dialog with a project open";
    return false;
  });
  EXPECT_EQ(msgs->Texts(),
            std::vector<std::string>{
                "Default folders can only be changed when there is no project open."});
  msgs->Clear();
  // Two boxes are answered in order, first the warning before the dialog and then a further
  // question. Both have to be agreed to before anything is stored.
  msgs->QueueAnswer(plat::IdOk);
  msgs->QueueAnswer(plat::IdYes);
  qvdlg::SetApplicationDefaultFolders(app, false, nullptr, [&](qvdlg::CAppPathDialog& d) {
    // The dialog is filled from the application's folders before the callback sees it, so a change
    // to one folder leaves the others as they were.
    EXPECT_EQ(d.m_folders[qvdlg::CAppPathDialog::kProjectData], data);
    d.m_folders[qvdlg::CAppPathDialog::kSky] = data + "/SkyData";
    return true;
  });
  ASSERT_EQ(msgs->Texts().size(), 2u);
  EXPECT_EQ(msgs->Texts()[0].rfind("WARNING : Only change the default folders", 0), 0u);
  EXPECT_EQ(ReadUserSetting("PathData"), data);
  EXPECT_EQ(ReadUserSetting("PathWTDB"), data + "/WTDB");
  EXPECT_EQ(ReadUserSetting("SkyData"), data + "/SkyData");
  EXPECT_EQ(ReadUserSetting("PathContour"), data + "/Profile/Contours/Config.CCF");
  EXPECT_EQ(GetGlobalVars().GetFolder("Data"), data);
  EXPECT_EQ(app.m_strSkyData, data + "/SkyData");
}

}  // namespace
