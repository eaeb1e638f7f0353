// The preferences: the profile read into the GUI state and written back, and the sheet's
// colour swatches drawn in exactly the profile's colours and handed back after OK.
#include "scene3d/ui/scenepreferences.h"

#include "foundation/ui/colourbtn.h"
#include "platform/registry.h"
#include "scene3d/engine/view/guistate.h"
#include "tests/support/helptopics.h"
#include "tests/support/qtapp.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(ScenePreferences, TheProfileFillsTheStateAndTheSheetShowsItsColours) {
  // A first start: nothing in the profile gives the defaults and the first codec.
  for (const char* key : {"FrameRate", "DefaultCodec", "HideControlRec"})
    plat::WriteProfileString("VIDEO", key, "");
  plat::WriteProfileString("CONTROLPANEL", "VelSideMax", "");
  plat::WriteProfileString("CONTROLPANEL", "DeltaPitch", "3.5");
  plat::WriteProfileInt("COLOURS", "Forest", 0x00FF00FF);
  GUIState gui;
  ReadScenePreferences(gui);
  EXPECT_EQ(gui.m_FrameRate, 25);
  EXPECT_TRUE(gui.m_bHideControlRec);
  EXPECT_EQ(gui.m_DefaultCodec, "XVID");
  EXPECT_DOUBLE_EQ(gui.VelSideMax, 1000);
  EXPECT_DOUBLE_EQ(gui.DeltaPitch, 3.5);
  EXPECT_EQ(gui.m_ForestColour, 0x00FF00FFu);

  CQvScenePreferencesSheet sheet;
  sheet.Fill(gui);
  sheet.m_colours.OnInitDialog();
  CColourBtn* forest = sheet.m_colours.Button(2);
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    forest->DrawItem(painter, QRect(0, 0, 40, 20), true, false);
  }
  EXPECT_EQ(image.pixel(20, 10) & 0xFFFFFF, 0x00FF00u) << std::hex << image.pixel(20, 10);
  // The distance-and-angle colour is taken but never stored.
  sheet.m_colours.Button(6)->m_crColour = 0x0000FF;  // red as the screen keeps it
  sheet.m_colours.UpdateData(true);
  sheet.m_video.m_nFrameRate = 10;
  sheet.Take(gui);
  EXPECT_EQ(gui.m_ForestColour, 0x00FF00FFu);
  EXPECT_EQ(gui.m_DistAngleColour, 0xFF0000FFu);
  EXPECT_EQ(gui.m_FrameRate, 10);
  WriteScenePreferences(gui);
  EXPECT_EQ(static_cast<uint32_t>(plat::GetProfileInt("COLOURS", "Forest", 0)), 0x00FF00FFu);
  EXPECT_EQ(plat::GetProfileString("CONTROLPANEL", "DeltaPitch", ""), "3.500");
  EXPECT_EQ(plat::GetProfileInt("VIDEO", "FrameRate", 0), 10);
  EXPECT_EQ(plat::GetProfileString("VIDEO", "DefaultCodec", ""), "XVID");
  GUIState again;
  ReadScenePreferences(again);
  EXPECT_EQ(again.m_DistAngleColour, 0xFFFFFFFFu);
  EXPECT_EQ(again.m_FrameRate, 10);
}

TEST(ScenePreferences, ThePagesCheckTheirRanges) {
  CQvScenePreferencesSheet sheet;
  GUIState gui;
  sheet.Fill(gui);
  sheet.m_control.OnInitDialog();
  sheet.m_control.m_Values[8] = 0;  // the forward step
  sheet.m_control.UpdateData(false);
  EXPECT_FALSE(sheet.m_control.UpdateData(true));
  sheet.m_video.OnInitDialog();
  sheet.m_video.m_nFrameRate = 101;
  sheet.m_video.UpdateData(false);
  EXPECT_FALSE(sheet.m_video.UpdateData(true));
}

// Help on each page asks for that page's topic, which the program's help has.
TEST(ScenePreferences, HelpAsksForThePageInFront) {
  CQvScenePreferencesSheet sheet;
  qvtest::RecordedHelp help;
  std::vector<int>& asked = help.asked;
  GUIState gui;
  ReadScenePreferences(gui);
  sheet.Fill(gui);
  for (int page : {2, 1, 0}) {
    ASSERT_TRUE(sheet.Sheet().SetActivePage(page)) << page;
    sheet.Sheet().PressHelp();
  }
  EXPECT_EQ(asked, (std::vector<int>{0x20000 + 373, 0x20000 + 372, 0x20000 + 370}));
  qvtest::ExpectHelpTopics("qvscene", asked);
}

}  // namespace
