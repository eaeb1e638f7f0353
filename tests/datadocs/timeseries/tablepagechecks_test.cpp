/*
 * Checks the rules that hold a table definition together before it is used: the direction width
 * alone, then the definition against the rows read, then the summary list built from a real file.
 * The first two checks return a problem that is false when nothing is wrong and otherwise carries
 * a message; the summary returns its message as text, empty for success.
 */
#include "datadocs/timeseries/tablepagechecks.h"

#include "datadocs/timeseries/mcptabledata.h"
#include "datadocs/timeseries/tabledefinition.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(TableWizardChecks, DirectionWidthMustDivideTheCircle) {
  struct Case {
    float width;
    int32_t bins;
    bool ok;
  };
  // Two rules apply: the width must divide 360, and there may be at most 36 bins. 360 / 25 is
  // 14.4, cut to 14 bins and refused; 7.5 divides exactly but gives 48 bins, so it fails on the
  // limit alone.
  for (const Case& c : {Case{22.5f, 16, true}, Case{25, 14, false}, Case{30, 12, true},
                        Case{360, 1, true}, Case{10, 36, true}, Case{7.5f, 48, false}}) {
    CTableOrientation o;
    o.DirBinWidth = c.width;
    EXPECT_EQ(o.DirectionBins(), c.bins) << c.width;
    const CTablePageProblem p = CheckTableOrientation(o);
    EXPECT_EQ(!p, c.ok) << c.width;
    if (p) EXPECT_EQ(p.control, kIdcTableDirBinWidth);
  }
  CTableOrientation narrow;
  narrow.DirBinWidth = 7.5f;
  EXPECT_EQ(CheckTableOrientation(narrow).message, "The maximum number of direction bins is 36");
  narrow.DirBinWidth = 25;
  EXPECT_EQ(CheckTableOrientation(narrow).message,
            "Direction sector width must divide exactly into 360");
}

TEST(TableWizardChecks, SummaryHoldsTheTableToItsOrientation) {
  CTableDefinition d;
  d.General.NoOfParameters = 12;
  // The default orientation has 12 directions across the columns, so 12 values in a row agree. The
  // 30 rows are speeds here and are not held to the number of directions.
  EXPECT_FALSE(CheckTableSummary(d, 30));
  d.General.NoOfParameters = 13;
  EXPECT_EQ(CheckTableSummary(d, 30).message,
            "The number of direction bins on the Orientation dialog page does not agree\nwith the "
            "number of values on each row specified on the first dialog page.\n\nPlease go back "
            "and correct the table definition.");
  // Now the rows are the directions: 360 / 22.5 asks for 16 of them. The 13 values in a row, wrong
  // a moment ago, no longer matter.
  d.Orientation.DirAlongCols = 1;
  d.Orientation.DirBinWidth = 22.5f;
  EXPECT_FALSE(CheckTableSummary(d, 16));
  EXPECT_EQ(CheckTableSummary(d, 17).message,
            "17 rows of data have been read.\n\nThis does not agree with the number of direction "
            "bins set up on the Orientation page.\n\nPlease go back and correct the table definition.");
  // The limit on the definition is tested apart from the rows read: 16 rows still agree, but a
  // maximum of 37 is refused.
  d.General.MaximumRecords = 37;
  EXPECT_EQ(CheckTableSummary(d, 16).message,
            "The maximum number of directions is 36.\n\nThe number of rows specified on the first "
            "dialog page is greater than 36.\n\nPlease go back and correct the table definition.");
}

TEST(TableWizardChecks, SummaryListsTheRowsRead) {
  qvtest::TempDir dir;
  CTableSheetData sheet;
  sheet.Definition.General.NoOfParameters = 2;
  sheet.Definition.Format.FirstPar = 2;
  CTableSummaryList list;
  EXPECT_EQ(ReadTableSummary(sheet, &list), "");  // no table file yet: nothing shown
  EXPECT_TRUE(list.headers.empty());
  sheet.TableFile = dir.Write("T.TXT", "0 1.25 2\r\n1 3.05 4\r\n");
  EXPECT_EQ(ReadTableSummary(sheet, &list), "");
  EXPECT_EQ(list.headers, (std::vector<std::string>{"Row", "Col 1", "Col 2"}));
  ASSERT_EQ(list.rows.size(), 2u);
  // The leading label is dropped and the row number counts from 1. The nearest binary value to
  // 3.05 lies just below it, so one decimal gives 3.0.
  EXPECT_EQ(list.rows[1], (std::vector<std::string>{"2", "3.0", "4.0"}));
  EXPECT_EQ(sheet.RowsRead, 2);

  plat::ScopedScriptedMessages messages;
  sheet.TableFile = dir / "GONE.TXT";
  EXPECT_EQ(ReadTableSummary(sheet, &list),
            "General failure reading the data.\nCheck that the definition matches the data");
  EXPECT_EQ(messages->Messages().size(), 1u);  // the reader's own message first
  // Both rows are spoilt by their second value, so that column is named.
  sheet.TableFile = dir.Write("BAD.TXT", "0 1 1e21\r\n0 2 2e21\r\n");
  EXPECT_EQ(ReadTableSummary(sheet, &list),
            "No valid data was found.\n\nThe most errors were in column 2\n");
}

}  // namespace
