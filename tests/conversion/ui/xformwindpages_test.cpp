// The wind distribution pages offscreen: raw wind data through its layout, transform and
// output pages into a rose with the run's statistics on the summary page, and the WAsP
// formats through the output page, whose controls follow the format.
#include "conversion/ui/xformsheet.h"

#include "datadocs/settings/qvrosedata.h"
#include "conversion/xformcrosscheck.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/ui/dialogs/dialog.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void TypeWind(plat::Dialog& page, int id, const std::string& text) {
  ASSERT_TRUE(plat::TypeIntoControl(page.GetDlgItem(id), text)) << id;
}

// The sheet's Back button as the user sees it.
bool BackEnabled(CQvXformSheet& sheet) {
  for (QPushButton* b : sheet.GetWindow()->findChildren<QPushButton*>())
    if (b->text().contains("Back")) return b->isEnabled();
  ADD_FAILURE() << "no Back button";
  return false;
}

struct XformWindFixture : ::testing::Test {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CQvXformSheet sheet;
  void SetUp() override {
    sheet.SetActivePage(xfPageInput);
    sheet.GetWindow()->resize(780, 640);
    sheet.m_Input.GetDlgButton(CQvXformInputPage::idWind)->click();
  }
  void Choose(const char* format, const std::string& file) {
    TypeWind(sheet.m_Input, idcXfFormatList, format);
    TypeWind(sheet.m_Input, idcXfInputFile, file);
  }
  bool Shown(plat::Dialog& page, int id) { return !page.GetDlgItem(id)->isHidden(); }
  bool On(plat::Dialog& page, int id) { return page.GetDlgItem(id)->isEnabled(); }
};

TEST_F(XformWindFixture, RawWindThroughItsPagesWithTheStatistics) {
  // A calm (below 1 m/s), a direction out of range and two binned records, 10 minutes apart.
  Choose("Raw wind data", dir.Write("mast.txt", "Test mast\r\n5.5 0.5 10\r\n6.5 0.6 100\r\n0.5 0.1 200\r\n"
                                                "7.2 0.7 361\r\n"));
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageWindRaw);
  CQvXformWindRawPage& raw = sheet.m_WindRaw;
  EXPECT_EQ(raw.GetDlgItemText(idcXwColumn), "1");
  EXPECT_EQ(raw.GetDlgItemText(idcXwColumn + 4), "2");
  // The height of anemometer 1 has to be entered.
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageWindRaw);
  ASSERT_EQ(messages->Texts().size(), 1u);
  messages->Clear();
  for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{
           {idcXwHeaderLines, "1"}, {idcXwTitleLine, "1"}, {idcXwParameters, "3"}, {idcXwColumn + 4, "3"},
           {idcXwColumn + 1, "2"}, {idcXwHeight1, "60"}})
    TypeWind(raw, id, text);
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageWindRaw);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Please specify a height for the 2nd anemometer"});
  messages->Clear();
  TypeWind(raw, idcXwColumn + 1, "0");
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageWindTrans);
  EXPECT_EQ(sheet.m_WindTrans.GetDlgItemText(idcXwScale), "1");
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageRose);
  CQvXformRosePage& rose = sheet.m_Rose;
  // The way back is open on every page after the input page.
  EXPECT_TRUE(BackEnabled(sheet));
  EXPECT_TRUE(Shown(rose, idcXwCensor));
  EXPECT_FALSE(Shown(rose, idcXwPoint));
  EXPECT_TRUE(On(rose, idcXwMinSpeed) && On(rose, idcXwDirections));
  EXPECT_EQ(rose.GetDlgItemText(idcXwDirections), "12");
  // Back goes the way it came.
  sheet.PressBack();
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageWindTrans);
  sheet.PressBack();
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageWindRaw);
  sheet.PressNext();
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageRose);
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageRose);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Please select an output file"});
  messages->Clear();
  const std::string out = dir / "mast.QVR";
  TypeWind(rose, idcXwOutFile, out);
  TypeWind(rose, idcXwCalm, "1");
  TypeWind(rose, idcXwHours, "8766");
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageFinish);
  EXPECT_EQ(sheet.m_Finish.GetDlgItemText(idcXfFinishOutType), "Quorvane rose data");
  EXPECT_EQ(sheet.m_Finish.GetDlgItemText(idcXfFinishType), "Raw wind data");
  sheet.PressNext();  // Convert
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts().front();
  EXPECT_EQ(sheet.m_Finish.GetDlgItemText(idcXfMess1),
            "The file has been converted.\n\nNumber of observations\t\t\t4\nNumber bad or out of range\t\t1\n"
            "Number of calms\t\t\t\t1\nNumber of non calm valid data points\t2\n");
  // Calms count as speed 0 in both means.
  EXPECT_EQ(sheet.m_Finish.GetDlgItemText(idcXfMess2),
            "Mean wind speed of all valid data\t\t4.000\nMean wind speed of the output table\t4.000\n"
            "Mean temperature\t\t\t0.00\nMean pressure\t\t\t\t0.0\n");
  CQVRoseData back(nullptr);
  ASSERT_TRUE(back.OnOpenDocument(out));
  EXPECT_EQ(back.m_header.Title, "Test mast");
  EXPECT_EQ(back.HoursInYear, 8766);
  EXPECT_FLOAT_EQ(back.ReferenceHeight, 60);
  ASSERT_EQ(back.NoOfSectors, 12);
  // Two binned records and a calm share the year: a third each.
  EXPECT_NEAR(back.TableValue(0, 5), 8766.0 / 3, 0.5);
  EXPECT_NEAR(back.TableValue(3, 6), 8766.0 / 3, 0.5);
  sheet.PressBack();  // Another
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageInput);
  EXPECT_FALSE(BackEnabled(sheet));
}

TEST_F(XformWindFixture, WaspFormatsThroughTheOutputPage) {
  const std::string tab = dir.Write("h.TAB", "Hill station\r\n 0 0 25\r\n 2 1.0 0 0\r\n 40 60\r\n"
                                             " 2 500 400\r\n 4 500 600\r\n");
  Choose("WASP histogram data (*.TAB)", tab);
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageRose);
  CQvXformRosePage& rose = sheet.m_Rose;
  EXPECT_TRUE(Shown(rose, idcXwPoint));
  EXPECT_FALSE(On(rose, idcXwPoint));
  EXPECT_FALSE(Shown(rose, idcXwCensor));
  EXPECT_FALSE(On(rose, idcXwMinSpeed) || On(rose, idcXwDirections));
  const std::string out = dir / "h.QVR";
  TypeWind(rose, idcXwOutFile, out);
  sheet.PressNext();
  sheet.PressNext();  // Convert
  EXPECT_EQ(sheet.m_Finish.GetDlgItemText(idcXfMess1), "The file has been converted.\n\n");
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts().front();
  CQVRoseData back(nullptr);
  ASSERT_TRUE(back.OnOpenDocument(out));
  EXPECT_EQ(back.m_header.Title, "Hill station");
  ASSERT_EQ(back.NoOfSectors, 2);
  EXPECT_NEAR(back.TableValue(1, 1), 0.6 * 8.76 * 600, 1e-2);
  EXPECT_NEAR(back.m_frequency[0], 0.4, 1e-4);

  // Another: a resource file shows the point enabled; one without that point is refused.
  sheet.PressBack();
  Choose("WASP resource data (*.RSF)", dir.Write("g.RSF", "header only\r\n"));
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageRose);
  EXPECT_TRUE(Shown(rose, idcXwPoint) && On(rose, idcXwPoint));
  sheet.PressBack();
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageInput);
  sheet.PressNext();
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageFinish);
  sheet.PressNext();
  EXPECT_EQ(sheet.m_Finish.GetDlgItemText(idcXfMess1), "The file has not been converted.");
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_NE(messages->Texts()[0].find("CWASPRoseData"), std::string::npos) << messages->Texts()[0];
}

}  // namespace

namespace {

// The input page's hidden button runs the cross check of the chosen kind's grids, after no
// conversion; for turbine and wind data it does nothing.
TEST(XformInputPage, HiddenCrossCheckFollowsTheDataKind) {
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice choices;
  CQvXformSheet sheet;
  sheet.SetActivePage(xfPageInput);
  QAbstractButton* cross = sheet.m_Input.GetDlgButton(idcXfCrossCheck);
  ASSERT_NE(cross, nullptr);
  EXPECT_TRUE(cross->isHidden());
  const struct {
    int kindButton;
    std::vector<std::string> texts;
  } cases[] = {{CQvXformInputPage::idHeight, {XformCrossCheckPrompt(1, false)}},
               {CQvXformInputPage::idRoughness, {XformCrossCheckPrompt(2, false)}},
               {CQvXformInputPage::idTurbine, {}},
               {CQvXformInputPage::idWind, {}}};
  for (const auto& c : cases) {
    messages->Clear();
    sheet.m_Input.GetDlgButton(c.kindButton)->click();
    choices->QueueAnswer(std::nullopt);  // the selection cancelled: nothing is checked
    cross->click();
    EXPECT_EQ(messages->Texts(), c.texts) << c.kindButton;
  }
  EXPECT_NE(XformCrossCheckPrompt(2, false).find("gridded roughness (*.GTR)"), std::string::npos);
}

}  // namespace
