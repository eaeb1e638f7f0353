// The roughness page offscreen: its output kind on display by format, a change-line map
// converted from the summary page, the warning before a map goes to a contour file, and
// the height page's cross check of picked grid files.
#include "conversion/ui/xformsheet.h"

#include "conversion/xformcrosscheck.h"
#include "datadocs/turbines/wturbdata.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/ui/dialogs/dialog.h"
#include "terrain/grids/griddata.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractButton>
#include <QComboBox>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Types into a control of a page by its id. A failed ASSERT in a helper leaves only the helper:
// the failure is recorded with the id, but the calling test runs on.
void TypeRough(plat::Dialog& page, int id, const std::string& text) {
  ASSERT_TRUE(plat::TypeIntoControl(page.GetDlgItem(id), text)) << id;
}

// A change line north through x = 510: 1.0 m west (its left), 0.03 m east.
std::string RoughLine() {
  // The line with 0.03000 holds the roughness on the left, the one on the right and the number of
  // points, 2. The points run from -100 to 1100 north, beyond both ends of the 0 to 1000 region
  // used below, so the line crosses every row of the grid.
  return "+ Line\r\n         0.0         0.0         0.0         0.0\r\n"
         "         1.0         1.0         1.0         1.0\r\n         1.0         0.0\r\n"
         "     1.00000     0.03000           2\r\n       510.0      -100.0\r\n       510.0      1100.0\r\n";
}

// Each test starts on the input page with roughness chosen, which ToRoughPage relies on. Members
// are destroyed in reverse order, so the sheet goes before the scripted messages and the folder
// with its files.
struct XformRoughFixture : ::testing::Test {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CQvXformSheet sheet;
  void SetUp() override {
    sheet.SetActivePage(xfPageInput);
    sheet.m_Input.GetDlgButton(CQvXformInputPage::idRoughness)->click();
  }
  // The format and file chosen, on through the transformation page to the roughness page.
  void ToRoughPage(const char* format, const std::string& file) {
    // A test may call this again from a later page; the sheet then returns to the input page
    // first, where the format and file are typed.
    if (sheet.GetActiveIndex() != xfPageInput) sheet.SetActivePage(xfPageInput);
    TypeRough(sheet.m_Input, idcXfFormatList, format);
    TypeRough(sheet.m_Input, idcXfInputFile, file);
    sheet.PressNext();
    ASSERT_EQ(sheet.GetActiveIndex(), xfPageTrans);
    sheet.PressNext();
    ASSERT_EQ(sheet.GetActiveIndex(), xfPageRough);
  }
};

TEST_F(XformRoughFixture, OutputKindOnDisplayFollowsTheFormat) {
  const std::string map = dir.Write("line.map", RoughLine());
  ToRoughPage("WASP terrain data (*.MAP)", map);
  CQvXformRoughPage& page = sheet.m_Rough;
  EXPECT_TRUE(page.GetDlgButton(idcXrGridded)->isChecked());
  EXPECT_TRUE(page.GetDlgItem(idcXrContour)->isEnabled());
  EXPECT_EQ(page.GetDlgItemText(idcXrDefault), "0.0400");
  EXPECT_EQ(page.GetDlgItemText(idcXrSpacing), "50");
  page.GetDlgButton(idcXrContour)->click();
  // Spacing and minimum are locked while contour output is chosen and come back with gridded
  // output.
  EXPECT_FALSE(page.GetDlgItem(idcXrSpacing)->isEnabled());
  EXPECT_FALSE(page.GetDlgItem(idcXrMinimum)->isEnabled());
  // Going back and forward shows the page anew, which is what resets the output kind.
  sheet.PressBack();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageTrans);
  sheet.PressNext();
  // Shown again: a map returns to gridded output.
  EXPECT_TRUE(page.GetDlgButton(idcXrGridded)->isChecked());
  EXPECT_TRUE(page.GetDlgItem(idcXrSpacing)->isEnabled());
  // A grid format disables the contour choice; a contour format enables it again.
  ToRoughPage("Arc/Info raster ASCII grid data", dir.Write("r.asc", "ncols 2\n"));
  // The file holds a single header line and no grid, so the page's state here cannot depend on a
  // complete file.
  EXPECT_FALSE(page.GetDlgItem(idcXrContour)->isEnabled());
  // The same .map file is given under the contour format: the choice follows the format picked in
  // the list, not the file's extension.
  ToRoughPage("Quorvane contour data (*.CTR)", map);
  EXPECT_TRUE(page.GetDlgItem(idcXrContour)->isEnabled());
}

// Takes a map through the whole sheet and reads the grid back node by node, after checking that a
// missing output file holds the sheet on the roughness page.
TEST_F(XformRoughFixture, ConvertsAChangeLineMap) {
  ToRoughPage("WASP terrain data (*.MAP)", dir.Write("line.map", RoughLine()));
  CQvXformRoughPage& page = sheet.m_Rough;
  // The region is first taken from the line itself. Both its points lie at 510 east, so that
  // extent has no width, and a region of 1000 m square is typed over it.
  page.OnRegionInit();
  EXPECT_EQ(page.GetDlgItemText(idcXrWest), "510");
  EXPECT_EQ(page.GetDlgItemText(idcXrNorth), "1100");
  EXPECT_EQ(page.GetDlgItemText(idcXrOriginE), "0");
  TypeRough(page, idcXrWest, "0");
  TypeRough(page, idcXrSouth, "0");
  TypeRough(page, idcXrEast, "1000");
  TypeRough(page, idcXrNorth, "1000");
  // The first failing check keeps the page.
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageRough);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Please select an output file"});
  // The refusal is cleared so that the check for no messages after the conversion covers the
  // conversion alone.
  messages->Clear();
  const std::string out = dir / "line.GTR";
  TypeRough(page, idcXrOutFile, out);
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageFinish);
  EXPECT_EQ(sheet.m_Finish.GetDlgItemText(idcXfFinishOutput), out);
  EXPECT_EQ(sheet.m_Finish.GetDlgItemText(idcXfFinishOutType), "Quorvane gridded data");
  sheet.PressNext();  // Convert
  EXPECT_EQ(sheet.m_Finish.GetDlgItemText(idcXfMess1), "The file has been converted.\n\n");
  // The text after the check is evaluated only when the check fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts().front();
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(out, "GTR", CDAFile::modeRead));
  // The 1000 m region at the default spacing of 50 m has 1000 / 50 + 1 = 21 nodes each way.
  ASSERT_EQ(g.GetNx(), 21);
  ASSERT_EQ(g.GetNy(), 21);
  std::vector<int16_t> row(21);
  // Rows are numbered from 1, while the values within a row are indexed from 0.
  for (int32_t j = 1; j <= 21; ++j) {
    ASSERT_EQ(g.ReadRow(j, row.data()), 21);
    // Node i lies at i * 50 m. Node 10 at 500 m is still west of the line at 510 and holds 1.0 m
    // as 10000; node 11 at 550 m is east of it and holds 0.03 m as 300. The stored unit is thus
    // 0.0001 m.
    for (int32_t i = 0; i < 21; ++i) EXPECT_EQ(row[static_cast<size_t>(i)], i <= 10 ? 10000 : 300) << i << "," << j;
  }
  g.CloseGrid();
  sheet.PressBack();  // Another
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageInput);
  // Starting another conversion drops the region's initialised state, so the next file does not
  // pass with the region of this one.
  EXPECT_FALSE(sheet.m_RoughValues.regionInitialised);
}

// Two questions stand between this map and a contour file: one on leaving the page with its region
// not initialised, one on Convert. Answering No to the second must leave no output file behind.
TEST_F(XformRoughFixture, MapToContourFileIsQuestioned) {
  ToRoughPage("WASP terrain data (*.MAP)", dir.Write("line.map", RoughLine()));
  CQvXformRoughPage& page = sheet.m_Rough;
  page.GetDlgButton(idcXrContour)->click();
  const std::string out = dir / "line.CTR";
  TypeRough(page, idcXrOutFile, out);
  messages->QueueAnswer(plat::IdYes);  // the uninitialised region
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageFinish);
  EXPECT_EQ(sheet.m_Finish.GetDlgItemText(idcXfFinishOutType), "Quorvane contour data");
  // The region question is removed so that the warning is the first and only text looked at below.
  messages->Clear();
  messages->QueueAnswer(plat::IdNo);
  sheet.PressNext();  // Convert
  ASSERT_EQ(messages->Texts().size(), 1u);
  // A position of 0 means that the message begins with this text; the rest of it is left
  // unchecked.
  EXPECT_EQ(messages->Texts()[0].rfind("Conversion of this file type to a Quorvane contour file\n", 0), 0u);
  EXPECT_EQ(sheet.m_Finish.GetDlgItemText(idcXfMess1), "The file has not been converted.");
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace

namespace {

// The cross check from the height page: the prompt, two files gathered in the selection
// dialog, each completed from the other.
TEST(XformCrossCheckPage, GathersFilesAndChecksThem) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice choices;
  auto tile = [&](const std::string& name, int32_t x0, const std::vector<int16_t>& v) {
    CGridData g;
    // EXPECT is used since the lambda returns a value, and ASSERT works only where the return type
    // is void.
    EXPECT_TRUE(g.CreateGrid(dir / name, "GTH1", 2, 3, 2, 1, 0, 256, 0, nullptr));
    EXPECT_TRUE(g.SetXYZGrid(x0, 0, 1, x0 + 100, 50, 1, 50, 50, 1, 3, 2, 1, 1));
    EXPECT_TRUE(g.WriteRow(1, v.data()));
    // The six values are two rows of three, so the second row starts at the fourth value.
    EXPECT_TRUE(g.WriteRow(2, v.data() + 3));
    EXPECT_TRUE(g.CloseGrid(true));
    return dir / name;
  };
  const std::string a = tile("a.GTH", 0, {1, 2, -1, 4, 5, -1});
  // The tiles share the column at x = 100: it is the last of a.GTH, where both values are -1, and
  // the first of b.GTH, with 7 and 10. Those two values fill the gaps in a.GTH. b.GTH has no gaps
  // of its own.
  const std::string b = tile("b.GTH", 100, {7, 8, 9, 10, 11, 12});
  choices->QueueAnswer(a);
  choices->QueueAnswer(b);
  choices->QueueAnswer(std::nullopt);  // the panel's cancel closes the list
  // The check is called on the class, so no sheet has to be built for it.
  CQvXformHeightPage::CrossCheckFiles(1, 0);
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_EQ(messages->Texts()[0], XformCrossCheckPrompt(1, true));
  EXPECT_EQ(messages->Texts().size(), 1u) << messages->Texts().back();
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(a, "GTH", CDAFile::modeRead));
  std::vector<int16_t> row(3);
  ASSERT_EQ(g.ReadRow(1, row.data()), 3);
  // The 1 and 2 that were already there stay; only the -1 is replaced.
  EXPECT_EQ(row, (std::vector<int16_t>{1, 2, 7}));
  ASSERT_EQ(g.ReadRow(2, row.data()), 3);
  EXPECT_EQ(row, (std::vector<int16_t>{4, 5, 10}));
}

}  // namespace

namespace {

// A WAsP power curve through the turbine page into a turbine file; a file cut after its
// third line is refused with the reader's error.
TEST(XformTurbPage, ConvertsAPowerCurve) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CQvXformSheet sheet;
  sheet.SetActivePage(xfPageInput);
  sheet.m_Input.GetDlgButton(CQvXformInputPage::idTurbine)->click();
  const std::string pow = dir.Write("t.POW", "Test 600 kW\r\n0\r\n1.0 1.0\r\n4 20000 0.8\r\n10 400000 0.7\r\n");
  TypeRough(sheet.m_Input, idcXfFormatList, "WASP power data (*.POW)");
  TypeRough(sheet.m_Input, idcXfInputFile, pow);
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageTurbine);
  CQvXformTurbPage& page = sheet.m_Turb;
  EXPECT_EQ(page.GetDlgItemText(idcXtBlades), "3");
  sheet.PressNext();
  EXPECT_EQ(sheet.GetActiveIndex(), xfPageTurbine);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Please select an output file"});
  messages->Clear();
  const std::string out = dir / "t.WTD";
  TypeRough(page, idcXtOutFile, out);
  // The diameter is not in the power file, so the value typed here is the one expected in the
  // turbine file.
  TypeRough(page, idcXtDiameter, "44");
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageFinish);
  EXPECT_EQ(sheet.m_Finish.GetDlgItemText(idcXfFinishOutType), "Quorvane turbine data");
  sheet.PressNext();  // Convert
  EXPECT_EQ(sheet.m_Finish.GetDlgItemText(idcXfMess1), "The file has been converted.\n\n");
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts().front();
  CWTurbData back;
  ASSERT_TRUE(back.OnOpenDocument(out));
  ASSERT_EQ(back.m_nPowerPoints, 2);
  // The second point's 400000 in the power file comes back as 400: watts are turned into
  // kilowatts.
  EXPECT_FLOAT_EQ(back.m_power[1], 400);
  EXPECT_FLOAT_EQ(back.m_fDiameter, 44);
  EXPECT_EQ(back.GetTitle(), "Test 600 kW");

  sheet.PressBack();  // Another
  const std::string cut = dir.Write("cut.POW", "Test\r\n0\r\n1.0 1.0\r\n");
  TypeRough(sheet.m_Input, idcXfInputFile, cut);
  // Next is pressed twice, with nothing typed on the turbine page in between. The sheet still
  // reaches the last page, so the output file is not asked for again.
  sheet.PressNext();
  sheet.PressNext();
  ASSERT_EQ(sheet.GetActiveIndex(), xfPageFinish);
  sheet.PressNext();
  EXPECT_EQ(sheet.m_Finish.GetDlgItemText(idcXfMess1), "The file has not been converted.");
  // The list was empty after the first conversion, so this single text comes from the failed one.
  // It is searched for the name of the reader that refused the file.
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_NE(messages->Texts()[0].find("CWASPTurbData"), std::string::npos) << messages->Texts()[0];
}

}  // namespace
