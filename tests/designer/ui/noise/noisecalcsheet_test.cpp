// The Noise tool on a copy of the sample project: the noise calculation sheet run
// offscreen, its run file and "NOI1" result grid, the profile's noise defaults, the
// folder and grid failures, and the turbine information page without a turbine type.
#include "designer/ui/noise/noisecalcsheet.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/settings/qvnoisedata.h"
#include "designer/mainmenu.h"
#include "designer/noise/noiseresultgrid.h"
#include "designer/ui/frame/qvdesignuiapp.h"
#include "designer/ui/frame/qvlayframe.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvlayview.h"
#include "designer/ui/noise/noisenewdialog.h"
#include "designer/ui/project/qvprojdoc.h"
#include "foundation/geometry/mapregion.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "terrain/grids/griddata.h"
#include "tests/designer/ui/layoutviewfixture.h"
#include "tests/designer/ui/sampleinstall.h"
#include "tests/support/contourpixels.h"
#include "tests/support/automationchild.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// The run name given in the new-run dialog. Both output names come from it: Noise/NSMP001.qvn for
// the run file and Noise/Results/NSMP001.NOI for the result grid.
constexpr const char* kRun = "NSMP001";

// Tests here either replace the frame's m_runNoiseSheet callback, which receives the sheet and
// returns true for OK, or build a CNoiseCalcSheet themselves and turn its pages without a modal
// loop.
class NoiseToolTest : public qvtest::LayoutViewFixture {
 protected:
  // A project the Noise tool has not been used with yet: the sample's own noise run and
  // its folder are left out.
  void SetUp() override {
    // The base fixture goes first, because the path removed next is built from its folder member.
    LayoutViewFixture::SetUp();
    // remove_all accepts a path that does not exist, so this step cannot fail on a missing folder.
    // With the folder gone, the first use of the tool shows the first-use message that some tests
    // expect or answer.
    std::filesystem::remove_all(folder + "/Noise");
  }
  // Runs the sheet modally: a new run file, then `steps` on the calculation page, then OK.
  void DriveSheet(std::function<void(CNoiseCalcSheet&)> steps) {
    // The callback is stored in the frame and runs after DriveSheet has returned, so steps is
    // captured by value; a reference would dangle by then.
    frame->m_runNoiseSheet = [this, steps](CNoiseCalcSheet& sheet) {
      ++sheetsShown;
      // Stands in for the new-run dialog: it fills in the fields and returns true as OK would, so
      // no second modal window waits for input.
      sheet.m_runNewDialog = [](qvdlg::CNoiseNewDialog& dlg) {
        dlg.m_strFileName = kRun;
        dlg.m_strTitle = "Sample noise";
        return true;
      };
      // Queued before DoModal because DoModal blocks. The zero timer fires once the modal loop
      // runs, so the steps act on an open sheet, and the sheet reference is still valid at that
      // point.
      QTimer::singleShot(0, [&sheet, steps] {
        sheet.m_filePage.OnNewRunFile();
        EXPECT_TRUE(sheet.SetActivePage(1));
        steps(sheet);
        sheet.PressFinish();
      });
      // The frame acts on this result: after true it remembers the run path and attaches the grid,
      // after false it treats the sheet as cancelled.
      return sheet.DoModal() == plat::IdOk;
    };
  }

  // A run path, the run-file page shown and left for the calculation page.
  bool OpenOnCalculationPage(CNoiseCalcSheet& sheet) {
    // The path is set on the sheet and on its first page by hand, in place of OnNewRunFile. This
    // helper creates no file at that path.
    sheet.m_strRunPath = folder + "/Noise/x.qvn";
    sheet.m_filePage.m_strPath = sheet.m_strRunPath;
    // Page 0 is activated first so that the move to page 1 really leaves it. SetActivePage returns
    // false when a page refuses to be left, and the && then skips the second move.
    return sheet.SetActivePage(0) && sheet.SetActivePage(1);
  }

  // Raised once for each sheet that reaches DriveSheet's callback. Tests that install their own
  // callback leave it at 0.
  int sheetsShown = 0;
};

// The files are read back from disk by separate objects, a new CQVNoiseData for the run and a
// CGridData for the grid, and the grid is compared with the levels the view holds in memory.
TEST_F(NoiseToolTest, AWholeRunWritesTheRunFileAndAResultGridOfTheComputedLevels) {
  DriveSheet([](CNoiseCalcSheet& sheet) { sheet.m_calcPage.OnCalculate(); });
  // 905 is the Noise tool's command. The call returns after the modal sheet has closed, so the
  // files can be checked straight away.
  frame->RunCommand(905);
  ASSERT_EQ(sheetsShown, 1);
  const std::string runFile = folder + "/Noise/" + kRun + ".qvn";
  ASSERT_TRUE(plat::PathExists(runFile));
  EXPECT_EQ(frame->m_strNoiseRunPath, runFile);
  CQVNoiseData run(&frame->GetProjDoc().GetProject());
  ASSERT_TRUE(run.OnOpenDocument(runFile));
  EXPECT_EQ(run.m_header.Title, "Sample noise");
  EXPECT_EQ(run.UseSpecifiedTurb, 0);

  const CComputedNoiseGrid& computed = View().m_computedNoise;
  ASSERT_GT(computed.m_nRows, 1);
  ASSERT_GT(computed.m_nColumns, 1);
  EXPECT_GT(View().m_houseResults.m_nHouses, 0);
  const std::string gridPath = folder + "/Noise/Results/" + kRun + ".NOI";
  CGridData grid;
  ASSERT_TRUE(grid.OpenGrid(gridPath, "NOI", CDAFile::modeRead));
  EXPECT_EQ(grid.GetTypeCode(), "NOI1");
  const CMapRegion& region = Doc().GetMapRegion();
  EXPECT_DOUBLE_EQ(grid.GetWest(), region.GetXMin());
  EXPECT_DOUBLE_EQ(grid.GetEast(), region.GetXMax());
  EXPECT_DOUBLE_EQ(grid.GetSouth(), region.GetYMin());
  // The sizes are asserted, not just expected, because the row buffer below is sized from the
  // computed columns; a wider grid in the file would not fit in it.
  ASSERT_EQ(grid.GetNx(), computed.m_nColumns);
  ASSERT_EQ(grid.GetNy(), computed.m_nRows);
  std::vector<float> row(static_cast<size_t>(computed.m_nColumns));
  // Grid rows count from 1 and m_rows from 0, so file row 1 is compared with m_rows[0]. The floats
  // must match exactly, which holds only if the file stores them without rounding.
  for (int32_t r = 1; r <= computed.m_nRows; ++r) {
    ASSERT_EQ(grid.ReadRow(r, row.data()), computed.m_nColumns);
    EXPECT_EQ(row, computed.m_rows[static_cast<size_t>(r - 1)]) << "row " << r;
  }
  // The test's own read access to the grid ends here, before the tool is used again below.
  grid.CloseGrid();
  EXPECT_TRUE(View().m_NoiseDisplay.m_bAttached);
  EXPECT_TRUE(View().m_NoiseDisplay.m_bVisible);
  // Only the Noise folders' first-use message.
  ASSERT_EQ(messages->Texts().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means
  // "begins with this text".
  EXPECT_EQ(messages->Texts()[0].rfind("This appears to be the first time that Noise", 0), 0u);

  // The next use starts from the remembered run file; cancelling after a run while the
  // contours show keeps the results.
  frame->m_runNoiseSheet = [](CNoiseCalcSheet& sheet) {
    EXPECT_EQ(sheet.m_filePage.m_strPath, sheet.m_strRunPath);
    EXPECT_EQ(sheet.GetRunName(), kRun);
    return false;
  };
  frame->OnNoiseTool();
  EXPECT_EQ(View().m_computedNoise.m_nRows, computed.m_nRows);
}

// After a run the noise contours show where the result grid crosses a level, and their
// toolbar switch is enabled without a menu being opened first.
TEST_F(NoiseToolTest, AfterARunTheNoiseContoursAreDrawnWhereTheResultGridCrossesALevel) {
  DriveSheet([](CNoiseCalcSheet& sheet) { sheet.m_calcPage.OnCalculate(); });
  frame->RunCommand(905);
  ASSERT_EQ(sheetsShown, 1);
  // The expected crossings come from the grid file, not from the view's memory, so the picture is
  // checked against what was written.
  const qvtest::GridValues grid =
      qvtest::ReadGridValues(folder + "/Noise/Results/" + std::string(kRun) + ".NOI");
  ASSERT_GT(grid.nc, 1);
  CQVLayView& v = View();
  ASSERT_TRUE(v.m_NoiseDisplay.m_bAttached && v.m_NoiseDisplay.m_bVisible);
  // This value reads the same in RGB and BGR byte order, so the colour test below works whichever
  // order the view uses.
  v.m_NoiseDisplay.m_crLineColour = 0xFF00FF;  // magenta
  // Height contours and map objects are switched off so that they neither cover the noise lines
  // nor add coloured pixels of their own.
  v.SetHeightContours(false);
  v.m_bShowTurbines = v.m_bShowHouses = v.m_bShowAnemometers = 0;
  // Just the first m_nLineLevelCount entries of the level array are in use, so the copy stops
  // there.
  const std::vector<double> levels(v.m_NoiseDisplay.m_pLineLevels.begin(),
                                   v.m_NoiseDisplay.m_pLineLevels.begin() +
                                       v.m_NoiseDisplay.m_nLineLevelCount);
  ASSERT_FALSE(levels.empty());
  const QImage image = Paint(10000);
  // Map coordinates are rounded to whole units for MapPointToLogical, then taken to device pixels
  // with the view's own region and mapping, so a grid point is looked up where the view would draw
  // it.
  auto toPixel = [&](double e, double n) {
    const CLogicalPoint q = MapPointToLogical(*v.m_pMapRegion, static_cast<int32_t>(std::lround(e)),
                                              static_cast<int32_t>(std::lround(n)));
    const plat::Point p = v.ClientMapping().LPtoDP(plat::Point{q.x, q.y});
    return QPointF(p.x, p.y);
  };
  // The limits leave room for blended line edges. Pure magenta (255, 0, 255) passes, and so does a
  // one-third mix with white (255, 85, 255), but an even mix (255, 128, 255) fails on green.
  auto magenta = [](QRgb c) { return qRed(c) > 150 && qBlue(c) > 150 && qGreen(c) < 110; };
  const auto check = qvtest::CheckContours(image, grid, levels, toPixel, magenta);
  // Without a fair number of crossings the share tested next would say little, and with none at
  // all it would pass on an empty picture.
  ASSERT_GT(check.crossed, 10);
  // At least nine tenths of the crossings must show a line: of 200 crossings, 180 have to be
  // drawn.
  EXPECT_GE(check.crossedDrawn, check.crossed * 9 / 10);
  // At most one in fifty quiet places may show the colour: 500 allow 10. The division is whole, so
  // fewer than 50 allow none.
  EXPECT_LE(check.quietDrawn, check.quiet / 50);

  // The program's loop between commands brings the toolbar up to date.
  QAction* toggle = frame->GetAction(designer_cmd::kToggleNoiseContours);
  ASSERT_NE(toggle, nullptr);
  QEventLoop loop;
  // The timer ends the loop after 50 ms; without it exec() would not return.
  QTimer::singleShot(50, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_TRUE(toggle->isEnabled());
}

// The opposite case to cancelling while contours show: no run has been accepted yet, so no grid is
// attached and the computed levels have nothing on the map that needs them.
TEST_F(NoiseToolTest, CancelAfterARunWithoutContoursShownDiscardsTheResults) {
  frame->m_runNoiseSheet = [this](CNoiseCalcSheet& sheet) {
    sheet.m_runNewDialog = [](qvdlg::CNoiseNewDialog& dlg) {
      dlg.m_strFileName = kRun;
      return true;
    };
    sheet.m_filePage.OnNewRunFile();
    EXPECT_TRUE(sheet.SetActivePage(1));
    sheet.m_calcPage.OnCalculate();
    // Shows that the calculation did fill the view, so the zero found after the tool returns
    // proves that the results were discarded and not merely absent.
    EXPECT_GT(View().m_computedNoise.m_nRows, 0);
    return false;
  };
  frame->OnNoiseTool();
  EXPECT_EQ(View().m_computedNoise.m_nRows, 0);
  EXPECT_EQ(View().m_houseResults.m_nHouses, 0);
  // The run path is remembered on OK alone, so a cancelled first run leaves it empty.
  EXPECT_TRUE(frame->m_strNoiseRunPath.empty());
}

TEST_F(NoiseToolTest, CancelClosesTheSheetAtOnceWhateverItsFieldsHold) {
  // The calculation page's file and speed emptied, the attenuation page never shown or
  // shown with a coefficient emptied: one Cancel ends the sheet and says nothing.
  for (const bool attenuationShown : {false, true}) {
    SCOPED_TRACE(attenuationShown);
    // Ends at 1 only if the queued steps ran and a single PressCancel hid the window, so a timer
    // that did not fire is caught as well.
    int cancelled = 0;
    frame->m_runNoiseSheet = [&](CNoiseCalcSheet& sheet) {
      sheet.m_runNewDialog = [](qvdlg::CNoiseNewDialog& dlg) {
        dlg.m_strFileName = kRun;
        return true;
      };
      QTimer::singleShot(0, [&] {
        sheet.m_filePage.OnNewRunFile();
        EXPECT_TRUE(sheet.SetActivePage(1));
        if (attenuationShown) {
          EXPECT_TRUE(sheet.SetActivePage(3));
          qobject_cast<QLineEdit*>(sheet.m_attenPage.GetDlgItem(4176))->clear();
        }
        // An empty file name stops SetActivePage from leaving this page, so Cancel would be held
        // up here if it ran the same check.
        for (int id : {4112, 4121})
          qobject_cast<QLineEdit*>(sheet.m_calcPage.GetDlgItem(id))->clear();
        // Earlier messages, such as the first-use one, are dropped so that the final check sees
        // just what Cancel itself produces.
        messages->Clear();
        sheet.PressCancel();
        cancelled += sheet.GetWindow()->isVisible() ? 0 : 1;
        // A way out for a failing test: if Cancel did not close the sheet, reject() ends the modal
        // loop, which would otherwise wait for ever.
        if (sheet.GetWindow()->isVisible()) sheet.GetWindow()->reject();
      });
      return sheet.DoModal() == plat::IdOk;
    };
    frame->OnNoiseTool();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{});
  }
}

TEST_F(NoiseToolTest, OkWithoutACalculationAsksAndNoStillWritesTheRunFile) {
  DriveSheet([this](CNoiseCalcSheet&) {
    messages->QueueAnswer(plat::IdYes);  // return to the sheet
  });
  // Answers are used up in the order the messages appear, and the first-use message comes before
  // the sheet opens, so its answer is queued first.
  messages->QueueAnswer(plat::IdOk);  // the first-use message
  frame->m_runNoiseSheet = [this, inner = frame->m_runNoiseSheet](CNoiseCalcSheet& sheet) {
    QTimer::singleShot(0, [&sheet, this] {
      sheet.m_filePage.OnNewRunFile();
      // The question is asked inside PressFinish, so its answer has to be queued beforehand. Yes
      // returns to the open sheet; No, queued for the second press, lets it close as OK.
      messages->QueueAnswer(plat::IdYes);
      sheet.PressFinish();  // kept open
      EXPECT_TRUE(sheet.GetWindow()->isVisible());
      messages->QueueAnswer(plat::IdNo);
      sheet.PressFinish();
    });
    sheet.m_runNewDialog = [](qvdlg::CNoiseNewDialog& dlg) {
      dlg.m_strFileName = kRun;
      return true;
    };
    return sheet.DoModal() == plat::IdOk;
  };
  frame->OnNoiseTool();
  const std::string ask = "A calculation has not been made.\n\nReturn to the noise dialog?";
  int asked = 0;
  // Adding the comparison counts the matches. Two are expected, one for each PressFinish.
  for (const std::string& t : messages->Texts()) asked += t == ask;
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(plat::PathExists(folder + "/Noise/" + kRun + ".qvn"));
  // OK without a calculation still saves the run's settings, but there are no levels to write, so
  // no grid file appears and nothing is attached to the map.
  EXPECT_FALSE(plat::PathExists(folder + "/Noise/Results/" + std::string(kRun) + ".NOI"));
  EXPECT_FALSE(View().m_NoiseDisplay.m_bAttached);
}

TEST_F(NoiseToolTest, AProjectFolderThatRefusesTheNoiseFolderShowsNoSheet) {
  // A file where the folder should go.
  ASSERT_TRUE(plat::PathExists(folder));
  std::FILE* f = std::fopen((folder + "/Noise").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // No steps are needed: the callback is there to count a sheet if one did open, and to close it
  // again so that the test would fail and not hang.
  DriveSheet([](CNoiseCalcSheet&) {});
  frame->OnNoiseTool();
  EXPECT_EQ(sheetsShown, 0);
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_EQ(messages->Texts()[0].rfind("Could not create new folder", 0), 0u);
}

TEST_F(NoiseToolTest, AResultsFolderThatRefusesTheGridGivesTheGridErrorAndKeepsTheOtherSteps) {
  // A folder with the grid's own name makes opening that file for writing fail, while the Noise
  // and Results folders around it stay usable. So the grid step alone goes wrong.
  std::filesystem::create_directories(folder + "/Noise/Results/" + kRun + ".NOI");
  DriveSheet([](CNoiseCalcSheet& sheet) {
    // Asks for the attenuation to be kept as the default, which gives OK another step whose effect
    // on the profile can be checked despite the grid failure.
    sheet.m_values.m_atten.m_bKeepDefault = 1;
    sheet.m_calcPage.OnCalculate();
  });
  frame->OnNoiseTool();
  ASSERT_EQ(sheetsShown, 1);
  EXPECT_FALSE(View().m_NoiseDisplay.m_bAttached);
  EXPECT_EQ(frame->m_strNoiseRunPath, folder + "/Noise/" + kRun + ".qvn");
  // The profile keeps the coefficients as text: eight fields, each nine characters wide with five
  // decimals, joined by one blank. The broadband value is a single field of the same form.
  EXPECT_EQ(plat::GetProfileString("NOISE", "Attenuation", ""),
            "  0.00000   0.00000   0.00100   0.00200   0.00400   0.00700   0.01700   0.05600");
  EXPECT_EQ(plat::GetProfileString("NOISE", "BroadBandAtt", ""), "  0.00500");
  const std::string shown = messages->Texts().back();
  EXPECT_NE(shown.find(folder + "/Noise/Results/" + kRun + ".NOI"), std::string::npos) << shown;
  // The message must say more than the path. The margin of two characters means that a path
  // followed by a line break or two would not be enough.
  EXPECT_GT(shown.size(), (folder + "/Noise/Results/" + kRun + ".NOI").size() + 2) << shown;
}

// Both uses are cancelled, yet the second no longer takes the profile values, so opening the tool
// once is enough to end the first use.
TEST_F(NoiseToolTest, ProfileDefaultsAreTakenOnTheFirstUseOnly) {
  // Three of the eight coefficients are given. Index 1 must therefore become 0.2, while index 7
  // keeps its hand-set default.
  plat::WriteProfileString("NOISE", "Attenuation", "  0.10000   0.20000   0.30000");
  plat::WriteProfileString("NOISE", "BroadBandAtt", "  0.00700");
  plat::WriteProfileString("NOISE", "LineOfSight", "FALSE");
  std::vector<CNoiseRunValues> seen;
  frame->m_runNoiseSheet = [&](CNoiseCalcSheet& sheet) {
    // The values are copied because the sheet belongs to the frame's call and is looked at after
    // both calls have returned.
    seen.push_back(sheet.m_values);
    return false;
  };
  frame->OnNoiseTool();
  frame->OnNoiseTool();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(seen[0].m_atten.m_fCoeff[1], 0.2f);
  EXPECT_FLOAT_EQ(seen[0].m_atten.m_fCoeff[7], CQVNoiseData::kHandSetDefaults[7]);
  EXPECT_FLOAT_EQ(seen[0].m_model.m_fBroadband, 0.007f);
  EXPECT_EQ(seen[0].m_model.m_bLineOfSight, 0);
  EXPECT_FLOAT_EQ(seen[1].m_atten.m_fCoeff[1], CQVNoiseData::kHandSetDefaults[1]);
  EXPECT_EQ(seen[1].m_model.m_bLineOfSight, 1);
}

TEST_F(NoiseToolTest, TheInformationPageWithoutATurbineTypeIsBlankWithoutButtons) {
  CNoiseCalcSheet sheet(nullptr, &View(), &Doc(), "", frame->Window());
  ASSERT_TRUE(OpenOnCalculationPage(sheet));
  // With no turbine file name passed in, the source starts at 1; a sheet given the layout's type
  // starts at 0.
  EXPECT_EQ(sheet.m_values.m_calc.m_nTurbineSource, 1);
  // An empty file name refuses to leave the calculation page: the check comes first.
  sheet.m_values.m_calc.m_strTurbineFile.clear();
  EXPECT_FALSE(sheet.SetActivePage(4));
  messages->Clear();
  // Page 4 cannot be reached through the sheet while the file name is empty, so its activation is
  // called directly to see the blank state.
  sheet.m_infoPage.OnSetActive();
  EXPECT_TRUE(sheet.m_infoPage.m_info.m_bEmpty);
  EXPECT_TRUE(sheet.m_infoPage.m_pFile->text().isEmpty());
  EXPECT_TRUE(sheet.m_infoPage.m_pBroadband->text().isEmpty());
  // isVisibleTo tells whether the button would show if its window did. The sheet is not run here,
  // and isVisible() would be false for every control in a hidden window, whether or not the page
  // had hidden it.
  EXPECT_FALSE(sheet.m_infoPage.m_pPrev->isVisibleTo(sheet.m_infoPage.GetWindow()));
  EXPECT_FALSE(sheet.m_infoPage.m_pNext->isVisibleTo(sheet.m_infoPage.GetWindow()));
  EXPECT_TRUE(messages->Texts().empty());
}

// Follows a choice from one page to the next: the model page is checked when it is left, and the
// attenuation page adapts to the chosen model when it is activated.
TEST_F(NoiseToolTest, TheModelPageRefusesABaseLevelOfZeroAndTheAttenuationPageFollowsIt) {
  CNoiseCalcSheet sheet(nullptr, &View(), &Doc(), ".\\Turbines\\QV2000.WTD", frame->Window());
  ASSERT_TRUE(OpenOnCalculationPage(sheet));
  ASSERT_TRUE(sheet.SetActivePage(2));
  sheet.m_modelPage.m_pIso->click();
  sheet.m_modelPage.m_pOctaves->click();
  sheet.m_modelPage.m_pUseBase->click();
  EXPECT_TRUE(sheet.m_modelPage.m_pBaseLevel->isEnabled());
  sheet.m_modelPage.m_pBaseLevel->setText("0");
  messages->Clear();
  EXPECT_FALSE(sheet.SetActivePage(3));
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Base noise must be greater than zero"});
  // focusWidget() gives the child that last received the focus even while the window is not
  // active, so this works offscreen.
  EXPECT_EQ(sheet.m_modelPage.GetWindow()->focusWidget(), sheet.m_modelPage.m_pBaseLevel);
  sheet.m_modelPage.m_pBaseLevel->setText("35");
  ASSERT_TRUE(sheet.SetActivePage(3));
  // ISO 9613 with octaves: the table source can be chosen and gives the 10 C, 70 % row.
  sheet.m_attenPage.m_pSource[2]->click();
  EXPECT_EQ(sheet.m_values.m_atten.m_nSource, 2);
  EXPECT_TRUE(sheet.m_attenPage.m_pHumidity->isEnabled());
  // The table value has to agree with the built-in ISO default to within 0.0005, not exactly.
  EXPECT_NEAR(sheet.m_values.m_atten.m_fCoeff[7], CQVNoiseData::kIsoDefaults[7], 5e-4);
  // Back to Danish: the next activation drops the table and the ground model.
  ASSERT_TRUE(sheet.SetActivePage(2));
  sheet.m_modelPage.m_pDanish->click();
  ASSERT_TRUE(sheet.SetActivePage(3));
  EXPECT_EQ(sheet.m_values.m_atten.m_nSource, 0);
  EXPECT_EQ(sheet.m_values.m_atten.m_nGround, 0);
  EXPECT_FALSE(sheet.m_attenPage.m_pHumidity->isEnabled());
}

TEST_F(NoiseToolTest, TheInformationPageShowsTheLayoutsTurbineType) {
  CNoiseCalcSheet sheet(nullptr, &View(), &Doc(), ".\\Turbines\\QV2000.WTD", frame->Window());
  ASSERT_TRUE(OpenOnCalculationPage(sheet));
  EXPECT_EQ(sheet.m_values.m_calc.m_nTurbineSource, 0);
  // The list of common speeds is filled once a turbine type is known, before the information page
  // is opened.
  EXPECT_FALSE(sheet.m_values.m_calc.m_wind.m_commonSpeeds.empty());
  ASSERT_TRUE(sheet.SetActivePage(4));
  EXPECT_FALSE(sheet.m_infoPage.m_info.m_bEmpty);
  EXPECT_EQ(sheet.m_infoPage.m_pSpeed->text().toStdString(), "8.0");
  EXPECT_FALSE(sheet.m_infoPage.m_pBroadband->text().isEmpty());
  // One type: no stepping.
  EXPECT_FALSE(sheet.m_infoPage.m_pNext->isVisibleTo(sheet.m_infoPage.GetWindow()));
  EXPECT_TRUE(sheet.m_infoPage.m_pOctave[0]->isVisibleTo(sheet.m_infoPage.GetWindow()));
}

TEST_F(NoiseToolTest, WindDistributionCommandsNeedAnOpenFile) {
  // The menu is found by its position, so a menu inserted before it in the bar would make this
  // test look at the wrong one.
  QMenu* wind = frame->Window()->menuBar()->actions()[5]->menu();
  ASSERT_TRUE(wind);
  std::vector<std::string> items;
  for (QAction* a : wind->actions()) {
    if (a->isSeparator()) continue;
    std::string text = a->text().toStdString();
    // A submenu's entries are added to its parent's text, so "&New" with two entries becomes the
    // single string "&New &Distribution File &Step File".
    if (QMenu* sub = a->menu())
      for (QAction* s : sub->actions()) text += " " + s->text().toStdString();
    items.push_back(text);
  }
  EXPECT_EQ(items, (std::vector<std::string>{"&New &Distribution File &Step File",
                                             "&Open &Distribution File &Step File", "&Edit...",
                                             "&View..."}));
  EXPECT_FALSE(frame->IsCommandEnabled(designer_cmd::kEditDistribution));
  EXPECT_FALSE(frame->IsCommandEnabled(designer_cmd::kViewDistribution));
  EXPECT_TRUE(frame->IsCommandEnabled(designer_cmd::kNewDistribution));
  // The sample has its WindData folder: no first-use message, the folder current.
  EXPECT_TRUE(frame->EnsureWindDataFolders());
  EXPECT_TRUE(messages->Texts().empty());
  // Deleting the folder brings the first-use case back: the second call must announce it, create
  // the subfolders again and still return true.
  std::filesystem::remove_all(folder + "/WindData");
  EXPECT_TRUE(frame->EnsureWindDataFolders());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].rfind("This appears to be the first time that wind data has\n", 0),
            0u);
  EXPECT_TRUE(plat::IsFolder(folder + "/WindData/Dump"));
  EXPECT_EQ(GetGlobalVars().GetFolder("WindDataResults"), folder + "/WindData/Results");
}

// The text is checked twice, as stored in the action and as it arrives in the status bar, so a
// lost connection to the window is noticed too.
TEST_F(NoiseToolTest, NoiseAndWindDistributionCommandsShowTheirStatusTexts) {
  using namespace designer_cmd;
  const struct {
    int32_t id;
    const char* status;
    const char* tip;
  } rows[] = {
      {905, "Calculate the site noise levels", "Noise"},
      {kNewDistribution, "Create a new wind distribution file", "New wind distribution file"},
      {kNewStepFile, "Create a new wind step file", "New wind step file"},
      {kOpenDistribution, "Open an existing wind distribution file", "Open wind distribution file"},
      {kOpenStepFile, "Open an existing wind step file", "Open wind step file"},
      {kEditDistribution, "Edit active wind file data", "Edit data"},
      {kViewDistribution, "View wind file data", "View data"},
  };
  QMainWindow* window = frame->Window();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    QAction* a = frame->GetAction(row.id);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->statusTip().toStdString(), row.status);
    EXPECT_EQ(a->toolTip().toStdString(), row.tip);
    // Hovering the item puts its text in the status bar.
    a->showStatusText(window);
    EXPECT_EQ(window->statusBar()->currentMessage().toStdString(), row.status);
  }
}

}  // namespace
