// The 3D run-data sheet's pages over the sample run's values.
#include "scene3d/ui/qvsceneeditsheet.h"

#include "foundation/globalvars.h"
#include "foundation/ui/colourbtn.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "scene3d/data/qvscenedata.h"
#include "tests/support/helptopics.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// The pages' places in the sheet.
enum : int { kTerrain = 0, kWindFarms = 1, kSky = 2, kSun = 3, kFog = 4, kHome = 5, kObjects = 6 };

// The run file's own text of a key, as the file holds it ("a0aadcff").
std::string RunText(const std::string& key) {
  // Binary mode keeps a carriage return at the end of each line where the run file has one.
  std::ifstream in(std::string(QV_SAMPLES_DIR) + "/Sample/Quorvane3D/3SMP001.qv3", std::ios::binary);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + "=", 0) == 0) {
      // Extraction stops at the first white space, so a trailing carriage return or further words
      // are dropped. A missing file or key falls through to the empty string, on which the
      // callers' std::stoul throws.
      std::istringstream s(line.substr(key.size() + 1));
      std::string value;
      s >> value;
      return value;
    }
  return {};
}

// The colour in the middle of the button's face, as it shows on screen.
QRgb Face(CColourBtn* button) {
  // The widget is rendered into an image, so the test sees what the button paints and not the
  // value it stores. The mask drops the alpha byte that QImage::pixel puts on top.
  const QImage image = button->grab().toImage();
  return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFFu;
}

// A screen colour holds red in its low byte and a QRgb holds it in bits 16 to 23, so the outer
// bytes change places: 0xDCAAA0 becomes 0xA0AADC. The top byte is dropped, to match what Face
// returns.
QRgb ScreenToRgb(uint32_t screen) {
  return ((screen & 0xFF) << 16) | (screen & 0xFF00) | ((screen >> 16) & 0xFF);
}

// Must be called before the click that opens the dialog. The click blocks in the dialog's own
// event loop, and the zero timer fires inside that loop, where the dialog is already the active
// modal widget.
void AnswerColourDialog(const QColor& colour) {
  QTimer::singleShot(0, [colour] {
    auto* dlg = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    dlg->setCurrentColor(colour);
    dlg->accept();
  });
}

}  // namespace

// Colours pass through three forms here: the run file's RRGGBBAA text, the page's screen value and
// the painted QRgb. The page is fed as a loaded run would feed it, and the results are read back
// after Finish.
TEST(SceneSheet, TheSkyPageShowsTheRunsColoursAndTakesAChosenOne) {
  plat::ScopedScriptedMessages messages;
  const uint32_t horizon = static_cast<uint32_t>(std::stoul(RunText("ColourHorizon"), nullptr, 16));
  const uint32_t overhead = static_cast<uint32_t>(std::stoul(RunText("ColourOverhead"), nullptr, 16));
  // Pins the sample's own value, so that the literal colours expected below fail here first if the
  // sample run is edited.
  ASSERT_EQ(horizon, 0xA0AADCFFu);
  CQvSceneEditSheet sheet;
  sheet.Sky().m_values.horizon = SceneColourToScreen(horizon);
  sheet.Sky().m_values.overhead = SceneColourToScreen(overhead);
  QRgb shownHorizon = 0, shownOverhead = 0, changed = 0;
  // m_RunModal stands in for the modal loop: Run calls it with the sheet, the body plays the user,
  // and the window's result it returns decides whether Run gives true or false.
  sheet.m_RunModal = [&](plat::PropertySheet& s) {
    s.SetActivePage(kSky);
    s.GetWindow()->resize(500, 500);
    shownHorizon = Face(sheet.Sky().HorizonButton());
    shownOverhead = Face(sheet.Sky().OverheadButton());
    // Queued ahead of the click on the next line, which does not return until the dialog has been
    // answered.
    AnswerColourDialog(QColor(255, 0, 0));
    sheet.Sky().HorizonButton()->click();
    changed = Face(sheet.Sky().HorizonButton());
    s.PressFinish();
    return s.GetWindow()->result();
  };
  ASSERT_TRUE(sheet.Run());
  EXPECT_EQ(shownHorizon, ScreenToRgb(SceneColourToScreen(horizon)));
  EXPECT_EQ(shownHorizon, 0xA0AADCu);
  EXPECT_EQ(shownOverhead, 0x283C8Cu);
  EXPECT_EQ(changed, 0xFF0000u);
  // The chosen red returns to the run's form with FF as its last byte, although the dialog was
  // given no alpha.
  EXPECT_EQ(SceneColourFromScreen(sheet.Sky().m_values.horizon), 0xFF0000FFu);
  // The button that was not touched must give back its run value bit for bit, the last byte
  // included.
  EXPECT_EQ(SceneColourFromScreen(sheet.Sky().m_values.overhead), overhead);
}

// Each page checks its values when the user leaves it or presses Finish. A refusal leaves the
// sheet on that page with one message, so the two refusals here give exactly two texts.
TEST(SceneSheet, AnImageSkyWithoutItsFileAndFogEndingAtItsStartAreRefused) {
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice choices;
  GetGlobalVars().SetFolder("SkyData", "/sky");
  CQvSceneEditSheet sheet;
  sheet.Sky().m_values.skyType = 1;
  // Equal values are the edge case: 500 is not less than 500, so the fog is refused although the
  // end does not lie before the start.
  sheet.Fog().m_values.start = sheet.Fog().m_values.end = 500;
  int32_t keptOn = -1;
  sheet.m_RunModal = [&](plat::PropertySheet& s) {
    s.SetActivePage(kSky);
    // Sky type 1 with no image file holds the sheet on the Sky page.
    EXPECT_FALSE(s.SetActivePage(kFog));
    EXPECT_TRUE(sheet.Sky().GetDlgItem(CQvSceneSkyPage::idOffset)->isEnabled() == false);
    // The image is chosen in the sky data folder.
    choices->QueueAnswer(std::string("/sky/dome.png"));
    // The answer has to be queued before this call, which asks for the file and puts the chosen
    // path in the edit box.
    sheet.Sky().OnImageSelect();
    EXPECT_EQ(sheet.Sky().GetDlgItemText(CQvSceneSkyPage::idImageFile), "/sky/dome.png");
    EXPECT_TRUE(s.SetActivePage(kFog));
    s.PressFinish();
    // Read before the cancel. Finish was refused, so the sheet is still open on the Fog page; only
    // the cancel then ends it, and Run gives false.
    keptOn = s.GetActiveIndex();
    s.PressCancel();
    return s.GetWindow()->result();
  };
  EXPECT_FALSE(sheet.Run());
  EXPECT_EQ(keptOn, kFog);
  ASSERT_EQ(choices->Requests().size(), 1u);
  EXPECT_EQ(choices->Requests()[0].initialFolder, "/sky");
  // rfind from position 0 compares with the start of the text only, so the filter's further
  // entries may change freely.
  EXPECT_EQ(choices->Requests()[0].filter.rfind("All Image Files |", 0), 0u);
  ASSERT_EQ(messages->Texts().size(), 2u) << ::testing::PrintToString(messages->Texts());
  EXPECT_EQ(messages->Texts()[0], "A sky image file must be specified");
  EXPECT_EQ(messages->Texts()[1], "Start must be less than end");
}

// The sheet starts with direction type 1, which needs the site's position. As there is none, the
// page says so once, disables the date and falls back to type 0.
TEST(SceneSheet, SunPresetsLockTheirPercentagesAndASiteWithoutPositionKeepsToTheVector) {
  plat::ScopedScriptedMessages messages;
  CQvSceneEditSheet sheet;
  sheet.Sun().m_values.directionType = 1;
  std::string ambient;
  // Each flag starts as the opposite of what is expected, so a modal body that never ran would
  // fail the test.
  bool lockedCloudy = false, lockedCustom = true, dateEnabled = true;
  sheet.m_RunModal = [&](plat::PropertySheet& s) {
    s.SetActivePage(kSun);
    CQvSceneSunPage& sun = sheet.Sun();
    dateEnabled = sun.GetDlgItem(CQvSceneSunPage::idDateTime)->isEnabled();
    static_cast<QAbstractButton*>(sun.GetDlgItem(CQvSceneSunPage::idCloudy))->click();
    auto* edit = static_cast<QLineEdit*>(sun.GetDlgItem(CQvSceneSunPage::idSpecular));
    lockedCloudy = edit->isReadOnly();
    ambient = sun.GetDlgItemText(CQvSceneSunPage::idAmbient) + " " +
              sun.GetDlgItemText(CQvSceneSunPage::idDiffuse) + " " + edit->text().toStdString();
    // Custom is clicked after Cloudy on the same edit box, which shows that the lock is lifted
    // again and not merely absent.
    static_cast<QAbstractButton*>(sun.GetDlgItem(CQvSceneSunPage::idCustom))->click();
    lockedCustom = edit->isReadOnly();
    s.PressFinish();
    return s.GetWindow()->result();
  };
  ASSERT_TRUE(sheet.Run());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].rfind("Longitude and latitude have to be set in the project data\n", 0), 0u);
  EXPECT_FALSE(dateEnabled);
  EXPECT_EQ(sheet.Sun().m_values.directionType, 0);
  EXPECT_TRUE(lockedCloudy);
  EXPECT_FALSE(lockedCustom);
  EXPECT_EQ(ambient, "50 40 0");
  EXPECT_EQ(sheet.Sun().m_values.sunType, 0);
  // Going from Cloudy to Custom keeps the preset's percentages as the starting point: specular
  // stays at the 0 that Cloudy put there.
  EXPECT_EQ(sheet.Sun().m_values.specular, 0);
}

TEST(SceneSheet, TheHomePageMovesAnOutsideTargetToTheCentreAndShowsItsRoundings) {
  plat::ScopedScriptedMessages messages;
  CQvSceneEditSheet sheet;
  CQvSceneHomePage& home = sheet.Home();
  // The region runs west, south, east, north. Its centre is (1000 + 5000) / 2 = 3000 east and
  // (2000 + 6000) / 2 = 4000 north.
  home.m_region = {1000, 2000, 5000, 6000};
  // The viewpoint 3000, 3000 lies inside the region but the target 9000, 9000 does not, so only
  // the target has to move. The angle and pitch carry a fourth decimal to show the rounding to
  // three: 45.0004 reads "45" and -12.3456 reads "-12.346".
  home.m_values = {3000, 3000, 40, 0, 45.0004, -12.3456, 9000, 9000};
  std::string target, pitch, angle;
  bool left = false;
  sheet.m_RunModal = [&](plat::PropertySheet& s) {
    s.SetActivePage(kHome);
    target = home.GetDlgItemText(CQvSceneHomePage::idEastTarget) + " " +
             home.GetDlgItemText(CQvSceneHomePage::idNorthTarget);
    pitch = home.GetDlgItemText(CQvSceneHomePage::idPitch);
    angle = home.GetDlgItemText(CQvSceneHomePage::idIncAngle);
    // The page can be left because the target was already corrected when the page was shown; an
    // outside target costs the user no message.
    left = s.SetActivePage(kSky);
    s.PressCancel();
    return s.GetWindow()->result();
  };
  EXPECT_FALSE(sheet.Run());
  EXPECT_EQ(target, "3000 4000");
  EXPECT_EQ(pitch, "-12.346");
  EXPECT_EQ(angle, "45");
  EXPECT_TRUE(left);
  // Texts()[0] is safe on an empty list only because gtest evaluates the streamed part when the
  // expectation fails, and then there is at least one text.
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
}

// Leaving the Terrain page does two things in turn: it demands a file, then takes the region from
// it and fills a home that is still zero. The second departure finds the home already set and must
// stay silent.
TEST(SceneSheet, TheTerrainPageTakesTheRunsRegionAndSetsAZeroHomeOnce) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  // The test works in a copy of the samples, so nothing it does can reach the shared sample tree.
  std::filesystem::copy(QV_SAMPLES_DIR, dir.Path(), std::filesystem::copy_options::recursive);
  const std::string project = dir / "Sample";
  GetGlobalVars().SetFolder("Project", project);
  CQvSceneEditSheet sheet;
  CQvSceneTerrPage& terrain = sheet.Terrain();
  terrain.m_strProjectFolder = project;
  bool leftEmpty = true, left = false, leftAgain = false;
  sheet.m_RunModal = [&](plat::PropertySheet& s) {
    s.SetActivePage(kTerrain);
    leftEmpty = s.SetActivePage(kSky);
    // The path is typed as relative to the project folder and with backslashes, so the page has to
    // cope with both before it can read the region.
    terrain.SetDlgItemText(CQvSceneTerrPage::idFile, ".\\Terrain\\TSMP001.tdb");
    left = s.SetActivePage(kSky);
    s.SetActivePage(kTerrain);
    // A second notice about the home viewpoint here would make three messages and fail the count
    // of two below.
    leftAgain = s.SetActivePage(kHome);
    s.PressFinish();
    return s.GetWindow()->result();
  };
  ASSERT_TRUE(sheet.Run());
  EXPECT_FALSE(leftEmpty);
  EXPECT_TRUE(left);
  EXPECT_TRUE(leftAgain);
  ASSERT_EQ(messages->Texts().size(), 2u) << ::testing::PrintToString(messages->Texts());
  EXPECT_EQ(messages->Texts()[0], "A terrain data file must be specified");
  EXPECT_EQ(messages->Texts()[1].rfind("The home viewpoint and target have been set.", 0), 0u);
  const CQvSceneRegion& r = terrain.m_region;
  EXPECT_LT(r.west, r.east);
  EXPECT_LT(r.south, r.north);
  const CQvSceneHomeValues& home = sheet.Home().m_values;
  EXPECT_DOUBLE_EQ(home.eastTarget, (r.west + r.east) / 2.0);
  // The viewpoint stands a quarter of the way up from the south edge. With south 2000 and north
  // 6000 that is 0.75 * 2000 + 0.25 * 6000 = 3000.
  EXPECT_DOUBLE_EQ(home.north, 0.75 * r.south + 0.25 * r.north);
}

// The check on leaving has to go over all kinds. The kind at fault is made required, then another
// one is selected, so a check of the selected kind alone would let the page go.
TEST(SceneSheet, TheObjectsPageRefusesARequiredKindWithoutFilesWhicheverKindIsSelected) {
  plat::ScopedScriptedMessages messages;
  CQvSceneEditSheet sheet;
  CQvSceneObjectPage& objects = sheet.Objects();
  objects.m_values.notRequired[0] = false;
  objects.m_values.files[0] = {"F1.qof", "F2.qof"};
  int listed = 0;
  bool hedgeSelectEnabled = true, left = true;
  sheet.m_RunModal = [&](plat::PropertySheet& s) {
    s.SetActivePage(kObjects);
    listed = static_cast<QListWidget*>(objects.GetDlgItem(CQvSceneObjectPage::idList))->count();
    // The controls of a kind are found by adding its index to the first control's id; index 2 is
    // the hedges throughout this test.
    static_cast<QAbstractButton*>(objects.GetDlgItem(CQvSceneObjectPage::idForests + 2))->click();
    hedgeSelectEnabled = objects.GetDlgItem(CQvSceneObjectPage::idSelect + 2)->isEnabled();
    // Unticks the flag, so hedge files are now required while none are listed. Until then the flag
    // kept the select button disabled.
    static_cast<QAbstractButton*>(objects.GetDlgItem(CQvSceneObjectPage::idNotRequired + 2))->click();
    static_cast<QAbstractButton*>(objects.GetDlgItem(CQvSceneObjectPage::idForests + 1))->click();
    left = s.SetActivePage(kSky);
    s.PressCancel();
    return s.GetWindow()->result();
  };
  EXPECT_FALSE(sheet.Run());
  EXPECT_EQ(listed, 2);
  EXPECT_FALSE(hedgeSelectEnabled);
  EXPECT_FALSE(left);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Check the no hedge files flag or select some hedge files");
}

// Every page's Help asks for a context the program's help answers.
TEST(SceneSheet, EveryPagesHelpHasItsTopic) {
  plat::ScopedScriptedMessages messages;
  CQvSceneEditSheet sheet;
  qvtest::RecordedHelp help;
  // A reference into the recorder, so it grows with each press of Help.
  std::vector<int>& topics = help.asked;
  sheet.Home().m_region = {1000, 2000, 5000, 6000};
  // The viewpoint and target both lie inside the region, so the Home page can be left without a
  // message on the way through.
  sheet.Home().m_values = {1500, 2500, 40, 10, 45, -5, 2000, 3000};
  sheet.m_RunModal = [&](plat::PropertySheet& s) {
    // The Terrain page (without a terrain file) last: it would not let go.
    for (int i = s.GetPageCount() - 1; i >= 0; --i) {
      EXPECT_TRUE(s.SetActivePage(i)) << i << ::testing::PrintToString(messages->Texts());
      s.PressHelp();
    }
    s.PressCancel();
    return s.GetWindow()->result();
  };
  EXPECT_FALSE(sheet.Run());
  // Works on a sorted copy, because std::unique removes only neighbouring duplicates; topics
  // itself keeps the order of asking.
  std::vector<int> distinct = topics;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  // Seven pages and seven different contexts: two pages sharing a topic would give fewer.
  EXPECT_EQ(distinct.size(), 7u);
  qvtest::ExpectHelpTopics("qvscene", topics);
}

// Help gives the active page's topic; a cancelled sheet resets the Home page only once it
// was shown, its target kept.
TEST(SceneSheet, HelpNamesTheActivePagesTopicAndCancelResetsAShownHomePage) {
  plat::ScopedScriptedMessages messages;
  for (const bool showHome : {false, true}) {
    SCOPED_TRACE(showHome);
    CQvSceneEditSheet sheet;
    // Made anew in each pass, so the topics of the first pass do not run into the second.
    qvtest::RecordedHelp help;
    std::vector<int>& topics = help.asked;
    CQvSceneHomePage& home = sheet.Home();
    home.m_region = {1000, 2000, 5000, 6000};
    home.m_values = {1500, 2500, 40, 10, 45, -5, 2000, 3000};
    sheet.m_RunModal = [&](plat::PropertySheet& s) {
      s.SetActivePage(kFog);
      s.PressHelp();
      // When the Home page is skipped the sheet is still on Fog, so the next Help gives the Fog
      // topic a second time.
      if (showHome) s.SetActivePage(kHome);
      s.PressHelp();
      // Terrain comes last because it has no file and would refuse to be left; Cancel is not held
      // back by that.
      s.SetActivePage(kTerrain);
      s.PressHelp();
      s.PressCancel();
      return s.GetWindow()->result();
    };
    EXPECT_FALSE(sheet.Run());
    EXPECT_EQ(topics, (std::vector<int>{0x2013F, showHome ? 0x2013E : 0x2013F, 0x20139}));
    qvtest::ExpectHelpTopics("qvscene", topics);
    // The reset puts the viewpoint at the middle of the region from west to east, (1000 + 5000) /
    // 2 = 3000, and a quarter up from the south, 1500 + 1500 = 3000. An unshown page keeps 1500
    // and 2500.
    EXPECT_EQ(home.m_values.east, showHome ? 3000 : 1500);
    EXPECT_EQ(home.m_values.north, showHome ? 0.25 * 6000 + 0.75 * 2000 : 2500);
    EXPECT_EQ(home.m_values.eastTarget, 2000);
    EXPECT_EQ(home.m_values.northTarget, 3000);
  }
  // The contexts do not follow the page order: page 1 has 0x20136 and page 6 has 0x20138, while
  // page 0 has 0x20139. They cannot be worked out by adding the index to a base.
  EXPECT_EQ(CQvSceneEditSheet::HelpContext(kWindFarms), 0x20136);
  EXPECT_EQ(CQvSceneEditSheet::HelpContext(kObjects), 0x20138);
}

TEST(SceneSheet, TheWindFarmsPageStepsThroughItsFarmsAndTurnsToTheFirstWithoutALayout) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  dir.Write("L1.QVL", "x");
  CQvSceneEditSheet sheet;
  CQvSceneQvDesignPage& farms = sheet.WindFarms();
  farms.m_strProjectFolder = dir.Path();
  bool layoutEnabled = true, leftEmpty = false, left = true;
  std::string shownAfterLowering, shownAfterRefusal;
  sheet.m_RunModal = [&](plat::PropertySheet& s) {
    s.SetActivePage(kWindFarms);
    layoutEnabled = farms.GetDlgItem(CQvSceneQvDesignPage::idLayout)->isEnabled();
    // With a count of zero there is no layout to ask for, so the page may be left.
    leftEmpty = s.SetActivePage(kSky);
    s.SetActivePage(kWindFarms);
    farms.SetDlgItemText(CQvSceneQvDesignPage::idCount, "4");
    // Farms 1 and 2 get a layout and are left by Next. The third round only clears the box, so the
    // page stays on farm 3.
    for (int n = 0; n < 3; ++n) {
      farms.SetDlgItemText(CQvSceneQvDesignPage::idLayout, n == 2 ? "" : "L1.QVL");
      if (n < 2) farms.OnNext();
    }
    // Farm 3 without a layout cannot be left by Next.
    farms.OnNext();
    farms.SetDlgItemText(CQvSceneQvDesignPage::idLayout, "L1.QVL");
    farms.OnNext();
    // Farm 4 is showing when the count drops to 2, so the page has to fall back to the last farm
    // that still exists.
    farms.SetDlgItemText(CQvSceneQvDesignPage::idCount, "2");
    shownAfterLowering = farms.GetDlgItemText(CQvSceneQvDesignPage::idNumber);
    farms.SetDlgItemText(CQvSceneQvDesignPage::idCount, "4");
    // Index 2 is farm 3. It is emptied behind the page while farm 2 is showing, so only a check
    // over all the farms can find it. Farm 4 never got a layout either, which shows that the page
    // turns to the first one at fault.
    farms.m_values.layouts[2].clear();
    left = s.SetActivePage(kSky);
    shownAfterRefusal = farms.GetDlgItemText(CQvSceneQvDesignPage::idNumber);
    s.PressCancel();
    return s.GetWindow()->result();
  };
  EXPECT_FALSE(sheet.Run());
  EXPECT_FALSE(layoutEnabled);
  EXPECT_TRUE(leftEmpty);
  EXPECT_EQ(shownAfterLowering, "2");
  EXPECT_FALSE(left);
  EXPECT_EQ(shownAfterRefusal, "3");
  ASSERT_EQ(messages->Texts().size(), 2u) << ::testing::PrintToString(messages->Texts());
  EXPECT_EQ(messages->Texts()[0], "A layout file must be specified");
  EXPECT_EQ(messages->Texts()[1], "A layout file must be specified for wind farm 3");
}

// The list dialog of the Wind Farms page lists every wind farm, the first included, and
// a delete moves the later wind farms up in all four lists.
TEST(SceneSheet, TheWindFarmListDeletesAWindFarmFromAllFourLists) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  // ScreenScale is global to the program, so it is kept here and put back after Run for the tests
  // that follow.
  const int32_t scale = GetGlobalVars().ScreenScale;
  GetGlobalVars().ScreenScale = 150;
  CQvSceneEditSheet sheet;
  CQvSceneQvDesignPage& farms = sheet.WindFarms();
  farms.m_strProjectFolder = dir.Path();
  // A reference to the page's own values, so what the list dialog stores can be read through it
  // after Run.
  CQvSceneFarmValues& v = farms.m_values;
  v.count = 4;
  v.current = 4;
  for (size_t k = 0; k < 4; ++k) {
    const std::string n = std::to_string(k + 1);
    dir.Write("L" + n + ".QVL", "x");
    dir.Write("T" + n + ".WTD", "x");
    v.layouts[k] = "L" + n + ".QVL";
    v.turbines[k] = "T" + n + ".WTD";
    // The two flag lists get different patterns, 0 1 0 1 here and 1 1 0 0 for display, so a list
    // that was left out of the move or mixed up with the other would show.
    v.useTurbine[k] = static_cast<int32_t>(k % 2);
    v.display[k] = static_cast<int32_t>(k < 2);
  }
  std::vector<std::string> rows;
  int widths[2] = {};
  bool changedAgain = true;
  std::string shown;
  sheet.m_RunModal = [&](plat::PropertySheet& s) {
    s.SetActivePage(kWindFarms);
    for (int n = 0; n < 3; ++n) farms.OnNext();  // the page shows wind farm 4
    // Takes the place of running the dialog. OnInitDialog must come first, since it fills the list
    // that the rest reads; the return value says that the dialog was left with OK.
    farms.m_RunList = [&](CListQVDlgOf<CQvSceneFarmValues>& dlg) {
      dlg.OnInitDialog();
      QTreeWidget* list = dlg.GetList();
      for (int r = 0; r < list->topLevelItemCount(); ++r)
        rows.push_back(list->topLevelItem(r)->text(0).toStdString() + " " +
                       list->topLevelItem(r)->text(1).toStdString());
      widths[0] = list->columnWidth(0);
      widths[1] = list->columnWidth(1);
      // Row 1 is wind farm 2, as the rows count from 0.
      list->setCurrentItem(list->topLevelItem(1));
      // The delete asks first, so the Yes has to be waiting before OnDelete is called.
      messages->QueueAnswer(plat::IdYes);
      dlg.OnDelete();
      dlg.OnOK();
      return true;
    };
    farms.OnList();
    shown = farms.GetDlgItemText(CQvSceneQvDesignPage::idNumber) + " " +
            farms.GetDlgItemText(CQvSceneQvDesignPage::idLayout) + " " +
            farms.GetDlgItemText(CQvSceneQvDesignPage::idCount);
    // OK without a change hands nothing back.
    farms.m_RunList = [&](CListQVDlgOf<CQvSceneFarmValues>& dlg) {
      dlg.OnInitDialog();
      CQvSceneFarmValues before = v;
      int32_t n = v.count;
      // Store tells whether the dialog changed anything. It gets copies, so the page's values
      // cannot be altered by the question.
      changedAgain = dlg.Store(&n, &before);
      return true;
    };
    farms.OnList();
    // Cancelling the sheet does not bring the farm back: the list's OK had already put its result
    // into the page's values.
    s.PressCancel();
    return s.GetWindow()->result();
  };
  sheet.Run();
  GetGlobalVars().ScreenScale = scale;
  EXPECT_EQ(rows, (std::vector<std::string>{"1 L1.QVL", "2 L2.QVL", "3 L3.QVL", "4 L4.QVL"}));
  // Both widths hold for the ScreenScale of 150 set above.
  EXPECT_EQ(widths[0], 45);
  EXPECT_EQ(widths[1], 750);
  EXPECT_EQ(v.count, 3);
  const std::vector<std::string> layouts(v.layouts.begin(), v.layouts.begin() + 4);
  const std::vector<std::string> turbines(v.turbines.begin(), v.turbines.begin() + 4);
  // Farms 3 and 4 move up one place and the freed fourth place is emptied, so no stale copy of
  // farm 4 stays behind the new count.
  EXPECT_EQ(layouts, (std::vector<std::string>{"L1.QVL", "L3.QVL", "L4.QVL", ""}));
  EXPECT_EQ(turbines, (std::vector<std::string>{"T1.WTD", "T3.WTD", "T4.WTD", ""}));
  EXPECT_EQ(std::vector<int32_t>(v.useTurbine.begin(), v.useTurbine.begin() + 4),
            (std::vector<int32_t>{0, 0, 1, 0}));
  // 1 1 0 0 without its second entry gives 1 0 0, and the freed place returns to 1, where
  // useTurbine returns to 0.
  EXPECT_EQ(std::vector<int32_t>(v.display.begin(), v.display.begin() + 4),
            (std::vector<int32_t>{1, 0, 0, 1}));
  // Wind farm 4 was shown; the page lowers it to the last one left.
  EXPECT_EQ(shown, "3 L4.QVL 3");
  EXPECT_FALSE(changedAgain);
  EXPECT_EQ(messages->Texts(), (std::vector<std::string>{"Are you sure you want to delete wind farm 2"}));
}
