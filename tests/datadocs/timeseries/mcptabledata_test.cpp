/*
 * Reads small frequency tables under a table definition and checks the cells, row counts, sector
 * figures and errors that come out. Each test fills a definition, hands its address to a reader
 * and then opens a text, mostly from a string stream. With a row count of 0 the tests look at the
 * samples and at Value; with a count of 1000 they look at the records parsed, the value table or
 * the message for bad data.
 */
#include "datadocs/timeseries/mcptabledata.h"

#include "datadocs/timeseries/tabledefinition.h"
#include "datadocs/timeseries/tablepagechecks.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The text comes from the stream; the file name passed along is only a name.
bool OpenText(CQVMcpTableData& t, const std::string& text, int32_t rows = 0) {
  std::istringstream in(text);
  return t.Open(in, "TABLE.TXT", rows);
}

TEST(FrequencyTableReader, FreeFormatSkipsLeadingLabelsAndScales) {
  CTableDefinition d;
  d.General.NoOfHeaders = 1;
  d.General.LineTitle = 1;
  d.General.NoOfParameters = 3;
  d.Format.FirstPar = 2;
  d.Format.DataFact = 2;
  d.Format.DataOffset = 0.5f;
  CQVMcpTableData t(&d);
  ASSERT_TRUE(OpenText(t, "Hours at 80 m\r\nN 1 2 3\r\nE,4,,5 6\r\n"));
  EXPECT_EQ(t.m_strTitle, "Hours at 80 m");
  EXPECT_EQ(t.m_nFirstValueColumn, 2);
  // Three values from column 2 on end in column 2 + 3 - 1 = 4.
  EXPECT_EQ(t.m_nLastValueColumn, 4);
  ASSERT_EQ(t.m_nSamples, 2);
  EXPECT_FLOAT_EQ(t.Value(0, 0), 3);  // 2 x (1 + 0.5)
  // The doubled comma in "E,4,,5 6" counts as one separator, so the third value is 6 and 2 x (6 +
  // 0.5) = 13. An empty field would have made the third value 5 and the result 11.
  EXPECT_FLOAT_EQ(t.Value(1, 2), 13);

  // Starting at a character instead: the first characters are cut off.
  d.Format.ParamStart = 0;
  // Characters count from 1, so a start at 3 cuts off "N ". FirstPar is still 2 but has no effect
  // here; otherwise the first value would be 2.
  d.Format.FirstChar = 3;
  d.Format.DataFact = 1;
  d.Format.DataOffset = 0;
  d.General.NoOfHeaders = 0;
  CQVMcpTableData c(&d);
  ASSERT_TRUE(OpenText(c, "N 1 2 3\n"));
  EXPECT_FLOAT_EQ(c.Value(0, 0), 1);
  EXPECT_FLOAT_EQ(c.Value(0, 2), 3);
}

TEST(FrequencyTableReader, SectorsAndUnitsForTheWindAnalysis) {
  // Without a definition the sector queries answer zero. With one, the circle is divided by the
  // number of values in a row or by the number of rows read, depending on DirAlongCols: 360 / 4 =
  // 90 and 360 / 3 = 120.
  CQVMcpTableData unbound;
  EXPECT_EQ(unbound.GetNoOfSectors(), 0);
  EXPECT_EQ(unbound.GetSectorWidth(), 0.0f);
  EXPECT_EQ(unbound.GetFirstDirection(), 0.0f);
  CTableDefinition d;
  d.General.NoOfParameters = 4;
  d.Orientation.DirMinimum = 0;
  d.Orientation.DirLocation = 1;
  d.Units.UnitsVel = 2;
  CQVMcpTableData columns(&d);
  ASSERT_TRUE(OpenText(columns, "1 2 3 4\n5 6 7 8\n4 3 2 1\n"));
  EXPECT_EQ(columns.GetNoOfSectors(), 4);
  EXPECT_FLOAT_EQ(columns.GetSectorWidth(), 90);
  EXPECT_EQ(columns.GetDirLocation(), 1);
  EXPECT_EQ(columns.GetVelUnits(), 2);
  // Rows as directions: as many sectors as rows read.
  d.Orientation.DirAlongCols = 1;
  CQVMcpTableData rows(&d);
  ASSERT_TRUE(OpenText(rows, "1 2 3 4\n5 6 7 8\n4 3 2 1\n"));
  EXPECT_EQ(rows.GetNoOfSectors(), 3);
  EXPECT_FLOAT_EQ(rows.GetSectorWidth(), 120);
}

TEST(FrequencyTableReader, FixedFormatCutsValuesOfTheirWidth) {
  CTableDefinition d;
  d.General.FixedFormat = 1;
  d.General.NoOfParameters = 3;
  d.Format.ParamStart = 1;  // fixed format always starts at a character
  d.Format.FirstChar = 5;
  d.Format.CharsPerVal = 6;
  CQVMcpTableData t(&d);
  ASSERT_TRUE(OpenText(t, "0-1 123.5 -7.25    9\n"));
  ASSERT_EQ(t.m_nSamples, 1);
  // Value 2 follows the first six characters, 5 to 10, and so covers 11 to 16. The line ends
  // inside the third field, which still reads as 9.
  EXPECT_EQ(t.m_start[2], 11);
  EXPECT_EQ(t.m_end[2], 16);
  EXPECT_FLOAT_EQ(t.Value(0, 0), 123.5f);
  EXPECT_FLOAT_EQ(t.Value(0, 1), -7.25f);
  EXPECT_FLOAT_EQ(t.Value(0, 2), 9);
}

TEST(FrequencyTableReader, TrailingLinesAreRowsUnlessTheRowCountStopsThem) {
  CTableDefinition d;
  d.General.NoOfParameters = 2;
  const std::string text = "1 2\n3 4\n\nend of table\n";
  CQVMcpTableData all(&d);
  ASSERT_TRUE(OpenText(all, text));
  // The blank line and the closing text are both taken as rows, and their cells read as 0. Only a
  // row limit keeps them out.
  ASSERT_EQ(all.m_nSamples, 4);
  EXPECT_FLOAT_EQ(all.Value(2, 0), 0);
  EXPECT_FLOAT_EQ(all.Value(3, 1), 0);
  d.General.MaximumRecords = 2;
  CQVMcpTableData two(&d);
  ASSERT_TRUE(OpenText(two, text));
  EXPECT_EQ(two.m_nSamples, 2);
  // A row read keeps the rows and their values.
  CQVMcpTableData rows(&d);
  ASSERT_TRUE(OpenText(rows, text, 1000));
  EXPECT_EQ(rows.m_nRecordsParsed, 2);
  // Two rows of two values fill elements 0 to 3, so the last element is the 4.
  EXPECT_FLOAT_EQ(rows.m_valueTable[3], 4);
}

TEST(FrequencyTableReader, ValuesBeyondTheRangeMakeRowsBadAndNameTheWorstColumn) {
  plat::ScopedScriptedMessages messages;
  CTableDefinition d;
  d.General.NoOfParameters = 3;
  d.Format.FirstPar = 2;
  CQVMcpTableData t(&d);
  // Past the label, column 2 holds an outsize number in two rows, while columns 1 and 3 have one
  // bad value each. No row is left without a bad value, so none is counted as parsed.
  ASSERT_TRUE(OpenText(t, "a 1 2e21 3\nb 1 -2e20 4e20\nc nan 1 1\n", 1000));
  EXPECT_EQ(t.m_nRecordsParsed, 0);
  EXPECT_EQ(NoValidDataMessage(t), "No valid data was found.\n\nThe most errors were in column 2\n");
  // An empty text opens without failure. With no errors to count, the message names no column and
  // has no line break at its end.
  CQVMcpTableData none(&d);
  ASSERT_TRUE(OpenText(none, "", 1000));
  EXPECT_EQ(NoValidDataMessage(none), "No valid data was found");
  EXPECT_TRUE(messages->Messages().empty());
}

TEST(FrequencyTableReader, SetupAndOpenFailuresAreShown) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CTableDefinition d;
  d.General.NoOfParameters = 1000000000;  // beyond what a definition holds
  CQVMcpTableData big(&d);
  // No T.TXT exists in the folder, yet the message is about setting up: that step fails before the
  // file is looked for.
  EXPECT_FALSE(big.Open(dir / "T.TXT", 0));
  ASSERT_EQ(messages->Messages().size(), 1u);
  EXPECT_EQ(messages->Messages()[0].text.substr(0, 23), "Error setting up data\n\n");
  EXPECT_EQ(big.m_nError, 15011);
  // Cleared so that the next count covers the second failure alone.
  messages->Clear();
  d.General.NoOfParameters = 12;
  CQVMcpTableData missing(&d);
  EXPECT_FALSE(missing.Open(dir / "T.TXT", 0));
  ASSERT_EQ(messages->Messages().size(), 1u);
  EXPECT_EQ(messages->Messages()[0].text.substr(0, 22 + (dir / "T.TXT").size()),
            "Error opening file :\n\n" + (dir / "T.TXT"));
  EXPECT_EQ(missing.m_nError, plat::CauseFileNotFound);
  CQVMcpTableData detached;
  EXPECT_EQ(detached.m_nDetached, 1);
  EXPECT_FALSE(detached.SetUp());
}

}  // namespace
