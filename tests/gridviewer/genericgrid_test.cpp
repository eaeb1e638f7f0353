/*
 * Exports small grids to text formats and compares the text with what each format should hold.
 * MakeGrid writes a grid file into a temporary directory, a CGridData reopens it, a CGenericGrid
 * exports from that open grid, and the result is read back whole. Expected text is spelled with LF
 * and passed through Crlf, because the writers end lines with CR LF. Where a test counts messages,
 * a ScopedScriptedMessages object has to be alive before the export so that it collects their
 * texts. The later tests turn to refusals and to failures part-way, where the return value, the
 * message and the state of the target file are checked together.
 */
#include "gridviewer/genericgrid.h"

#include "mapdata/formats/textoutput.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "tests/gridviewer/gridfixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

using qvtest::Crlf;
using qvtest::GridShape;
using qvtest::MakeGrid;

// 3 x 2 heights at 50 m, value scale 10, one hole (-999 m in a GTH2 grid).
std::string SiteGrid(const qvtest::TempDir& dir) {
  // Stored values are ten times the heights: 1234 is 123.4 m, -5 is -0.5 m and -9990 is the -999 m
  // hole. Rows are given south first, so 1234 lies at (1000, 2000) and the hole at (1050, 2050).
  GridShape shape;
  shape.x0 = 1000;
  shape.y0 = 2000;
  shape.dx = shape.dy = 50;
  shape.valueScale = 10;
  shape.title = "Site";
  return MakeGrid<int16_t>(dir / "site.gth", shape, {{1234, -5, 0}, {20, -9990, 7}});
}

// Reopens the grid for each export, so no reading state passes from one format to the next. The
// checks are EXPECT because an ASSERT cannot be used in a function that returns a value; after a
// failure the text is still read and compared.
std::string ExportText(const std::string& gridPath, const std::string& out, int code) {
  CGridData g;
  EXPECT_TRUE(g.OpenGrid(gridPath, "", 0));
  CGenericGrid exporter(&g);
  EXPECT_TRUE(exporter.Export(out, code));
  return qvtest::ReadAll(out);
}

TEST(GenericGridExport, SiteGridInTheTextFormats) {
  qvtest::TempDir dir;
  const std::string grid = SiteGrid(dir);
  plat::ScopedScriptedMessages messages;
  // XYZ leaves a hole out: six points give five lines, and 1050 2050 is absent. Value scale 10
  // gives the heights one decimal.
  EXPECT_EQ(ExportText(grid, dir / "s.xyz", CGenericGrid::kXYZ),
            Crlf("1000.000 2000.000 123.4\n1050.000 2000.000 -0.5\n1100.000 2000.000 0.0\n"
                 "1000.000 2050.000 2.0\n1100.000 2050.000 0.7\n"));
  // Surfer needs a value for each node, so the hole is written as 1.70141e+38. The range line -0.5
  // 123.4 is taken without it. Rows run south to north, each followed by a blank line.
  EXPECT_EQ(ExportText(grid, dir / "s.grd", CGenericGrid::kSurfer),
            Crlf("DSAA\n3 2\n1000.000 1100.000\n2000.000 2050.000\n-0.5 123.4\n"
                 "123.4 -0.5 0.0 \n\n2.0 1.70141e+38 0.7 \n\n"));
  // The corner is that of the outer cell, half a cell from the first point: 1000 - 50 / 2 = 975.
  // Rows run north to south here, so the line starting with 2.0 comes first.
  EXPECT_EQ(ExportText(grid, dir / "s.asc", CGenericGrid::kArcInfoASCII),
            Crlf("ncols         3\nnrows         2\nxllcorner     975.000\n"
                 "yllcorner     1975.000\ncellsize      50.000\nnodata_value  -9999\n"
                 "2.0 -9999 0.7 \n123.4 -0.5 0.0 \n"));
  // The path is kept in a variable because the DXF repeats it in its second comment, after the
  // title.
  const std::string dxfPath = dir / "s.dxf";
  const std::string dxf = ExportText(grid, dxfPath, CGenericGrid::kDXF);
  const std::string comments = Crlf("999\nSite\n999\n" + dxfPath + "\n  0\nSECTION\n");
  EXPECT_EQ(dxf.substr(0, comments.size()), comments);
  // The hole must not widen the extents: the lowest Z is -0.5, not -999.
  EXPECT_NE(dxf.find(Crlf("  9\n$EXTMIN\n 10\n1000.000000\n 20\n2000.000000\n 30\n-0.500000\n"
                          "  9\n$EXTMAX\n 10\n1100.000000\n 20\n2050.000000\n 30\n123.400000\n")),
            std::string::npos);
  // One POINT for each height present, south row first, with an empty BLOCKS section before them.
  // The text runs to EOF, so comparing it with the file's end also shows that nothing follows the
  // last point.
  const std::string entities =
      Crlf("  0\nSECTION\n  2\nBLOCKS\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
           "  0\nPOINT\n  8\n1\n 10\n1000.000000\n 20\n2000.000000\n 30\n123.400000\n"
           "  0\nPOINT\n  8\n1\n 10\n1050.000000\n 20\n2000.000000\n 30\n-0.500000\n"
           "  0\nPOINT\n  8\n1\n 10\n1100.000000\n 20\n2000.000000\n 30\n0.000000\n"
           "  0\nPOINT\n  8\n1\n 10\n1000.000000\n 20\n2050.000000\n 30\n2.000000\n"
           "  0\nPOINT\n  8\n1\n 10\n1100.000000\n 20\n2050.000000\n 30\n0.700000\n"
           "  0\nENDSEC\n  0\nEOF\n");
  // Stops the test here if the file is too short; the unsigned subtraction in the next check would
  // otherwise wrap round and substr would throw.
  ASSERT_GE(dxf.size(), entities.size());
  EXPECT_EQ(dxf.substr(dxf.size() - entities.size()), entities);
  EXPECT_TRUE(messages->Texts().empty());
}

// The hole's code (-999 m) and the stored code (-9990) never appear as data.
TEST(GenericGridExport, NoFormatWritesTheMissingValueCode) {
  qvtest::TempDir dir;
  const std::string grid = SiteGrid(dir);
  // The three searches below cover the ways the code could be spelled: 999. for -999.0, 9990 for
  // the stored value and 9.99 for an exponent form. The ArcInfo -9999 and the DXF comment code 999
  // have no point after them, so they do not match.
  const struct {
    int code;
    const char* name;
  } formats[] = {{CGenericGrid::kXYZ, "a.xyz"},
                 {CGenericGrid::kSurfer, "a.grd"},
                 {CGenericGrid::kDXF, "a.dxf"},
                 {CGenericGrid::kArcInfoASCII, "a.asc"},
                 {CGenericGrid::kE00, "a.e00"}};
  for (const auto& f : formats) {
    const std::string text = ExportText(grid, dir / f.name, f.code);
    // An empty file would pass the three searches below, so it is ruled out first.
    EXPECT_FALSE(text.empty()) << f.name;
    EXPECT_EQ(text.find("999."), std::string::npos) << f.name;
    EXPECT_EQ(text.find("9990"), std::string::npos) << f.name;
    EXPECT_EQ(text.find("9.99"), std::string::npos) << f.name;
  }
}

// 6 x 2 integers on 25 x 50 m cells with a hole: integer GRD rows padded to five, a
// value table with the counts, and corners at the outer cell edges.
TEST(GenericGridExport, IntegerE00WithValueTable) {
  qvtest::TempDir dir;
  GridShape shape;
  // The outer edges lie half a cell beyond the points: x from -12.5 to 5 x 25 + 12.5 = 137.5, y
  // from -25 to 50 + 25 = 75.
  shape.dx = 25;
  shape.dy = 50;
  // The LOG section below holds Hills alone; the title's second line must not reach the file.
  shape.title = "Hills\nsecond line";
  // The value table counts both rows together: 11 occurs once in the south row and three times in
  // the north row, giving 4. The five counts add up to 11, the twelve points less the hole.
  const std::string grid =
      MakeGrid<int16_t>(dir / "h.gth", shape, {{10, 11, 12, 12, 13, -999}, {14, 10, 11, 11, 11, 12}});
  const std::string out = dir / "Hills.e00";
  // The north row comes first. Each row starts on a new line: six values fill one line of five and
  // leave one, followed by four zeros of padding. The hole is -2147483647 and gets no record in
  // the value table. The boundary record is four numbers of 24 columns, 96 in all, so it breaks
  // after column 80, inside the last number.
  const std::string expected =
      "EXP  0 " + out +
      "\nGRD  2\n"
      "         6         2 1-0.21474836470000E+10\n"
      "  2.5000000000000E+01  5.0000000000000E+01\n"
      " -1.2500000000000E+01 -2.5000000000000E+01\n"
      "  1.3750000000000E+02  7.5000000000000E+01\n"
      "            14            10            11            11            11\n"
      "            12             0             0             0             0\n"
      "            10            11            12            12            13\n"
      "   -2147483647             0             0             0             0\n"
      "EOG\nLOG  2\nHills\n~\nEOL\nIFO  3\n"
      "Hills.VAT                       XX   2   2   8         5\n"
      "VALUE             4-1   14-1  10-1 50-1  -1  -1-1                   1-\n"
      "COUNT             4-1   54-1  10-1 50-1  -1  -1-1                   2-\n"
      "         10          2\n         11          4\n         12          3\n"
      "         13          1\n         14          1\n"
      "Hills.BND                       XX   4   4  32         1\n"
      "XMIN              8-1   14-1  15 3 60-1  -1  -1-1                   1-\n"
      "YMIN              8-1   94-1  15 3 60-1  -1  -1-1                   2-\n"
      "XMAX              8-1  174-1  15 3 60-1  -1  -1-1                   3-\n"
      "YMAX              8-1  254-1  15 3 60-1  -1  -1-1                   4-\n"
      " -1.2500000000000000E+01 -2.5000000000000000E+01  1.3750000000000000E+02  7.5000\n"
      "000000000000E+01\n"
      "EOI\nEOS\n";
  EXPECT_EQ(ExportText(grid, out, CGenericGrid::kE00), Crlf(expected));
}

// Value scale 10 makes a real grid: real rows, the real no-data, and a value table
// whose counts stay zero.
TEST(GenericGridExport, RealE00RowsAndZeroCounts) {
  qvtest::TempDir dir;
  const std::string text = ExportText(SiteGrid(dir), dir / "s.e00", CGenericGrid::kE00);
  // The 2 before the no-data value marks real cells; the integer grid above has a 1 in that place.
  EXPECT_NE(text.find(Crlf("         3         2 2-0.34028234663853E+39\n")), std::string::npos);
  // The padding is spelled with a three-digit exponent, 0.000000E+000, unlike the real height
  // 0.000000E+00 in the second row. The hole is followed directly by the next number's blanks.
  EXPECT_NE(text.find(Crlf("  2.000000E+00-3.4028235E+38  7.000000E-01 0.000000E+000 0.000000E+000\n"
                           "  1.234000E+02 -5.000000E-01  0.000000E+00 0.000000E+000 0.000000E+000\n"
                           "EOG\n")),
            std::string::npos);
  // Rounded range -1 .. 123: 125 records, all zero.
  EXPECT_NE(text.find("s.VAT                           XX   2   2   8       125\r\n"), std::string::npos);
  // The range -0.5 to 123.4 rounds outwards at the low end, to -1. This record and the one for
  // 123, which stands right before the boundary table, are the two ends: 123 + 1 + 1 = 125
  // records.
  EXPECT_NE(text.find("\r\n         -1          0\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n        123          0\r\ns.BND"), std::string::npos);
}

TEST(GenericGridExport, DecimalCounts) {
  // The count goes up by one at each power of ten, so 99 still gives one decimal and 100 gives
  // two. Zero and negative scales give none.
  const struct {
    int32_t scale;
    int decimals;
  } integers[] = {{0, 0}, {-10, 0}, {1, 0}, {9, 0}, {10, 1}, {99, 1}, {100, 2}, {1000, 3}};
  for (const auto& c : integers)
    EXPECT_EQ(CGenericGrid::IntegerDecimals(c.scale), c.decimals) << c.scale;
  // The larger magnitude of the two ends decides, so -1234.5 to 10 gives the same three decimals
  // as 0 to 1234.5. From 1 upwards the digits add up to seven: four and three for 1234.5, one and
  // six for 9.99. An all-zero range must still give a finite count.
  const struct {
    double lowest, highest;
    int decimals;
  } reals[] = {{0, 1234.5, 3}, {-1234.5, 10, 3}, {0, 0, 9}, {1, 9.99, 6}, {0, 0.5, 8}};
  for (const auto& c : reals)
    EXPECT_EQ(CGenericGrid::RealDecimals(c.lowest, c.highest), c.decimals) << c.highest;
}

// Line ends of Surfer and E00 rows by row length.
TEST(GenericGridExport, RowLineBreaks) {
  qvtest::TempDir dir;
  // 10 and 20 fill their last line exactly in both formats; 12 and 23 leave a part line in both.
  for (int n : {10, 12, 20, 23}) {
    std::vector<int16_t> row(static_cast<size_t>(n), 5);
    const std::string grid = MakeGrid<int16_t>(dir / "r.gth", GridShape{}, {row, row});
    const std::string surfer = ExportText(grid, dir / "r.grd", CGenericGrid::kSurfer);
    // The blank after the second 5 tells the first row from the range line, which is also 5 5 but
    // ends there. The match starts at the line end before the row, hence the + 2 below.
    const size_t body = surfer.find("\r\n5 5 ") ;
    ASSERT_NE(body, std::string::npos);
    std::string line;
    for (int i = 0; i < n; ++i) {
      line += "5 ";
      if (i % 10 == 9) line += "\n";
    }
    // A full last line has already been ended in the loop, so only a part line gets its own end
    // here. The blank line after the row comes in both cases: 10 values give one line and a blank
    // one, 12 give two lines and a blank one.
    if (n % 10) line += "\n";
    line += "\n";
    EXPECT_EQ(surfer.substr(body + 2), Crlf(line + line)) << n;

    const std::string e00 = ExportText(grid, dir / "r.e00", CGenericGrid::kE00);
    std::string rowText;
    for (int i = 0; i < n; ++i) {
      rowText += "             5";
      if (i % 5 == 4) rowText += "\n";
    }
    if (n % 5) {
      // Pads the last line to five: for 12 values k runs from 2 to 4 and adds three zeros.
      for (int k = n % 5; k < 5; ++k) rowText += "             0";
      rowText += "\n";
    }
    // The E+01 anchors the rows to the end of the header, whose last number is the north edge, 15.
    // EOG closes them, so no extra line can slip in on either side.
    EXPECT_NE(e00.find(Crlf("E+01\n" + rowText + rowText + "EOG\n")), std::string::npos) << n;
    // One value only: no value table, the IFO section holds the boundary alone.
    EXPECT_NE(e00.find(Crlf("IFO  3\nr.BND")), std::string::npos) << n;
  }
}

TEST(GenericGridExport, OblongCellsWriteBothSizes) {
  qvtest::TempDir dir;
  GridShape shape;
  shape.dx = 25;
  shape.dy = 50;
  const std::string grid = MakeGrid<int16_t>(dir / "o.gth", shape, {{1, 2}, {3, 4}});
  const std::string text = ExportText(grid, dir / "o.asc", CGenericGrid::kArcInfoASCII);
  // Unequal spacings replace the one cellsize line with dx and dy. The corner uses the spacing of
  // its own direction: 0 - 50 / 2 = -25.
  EXPECT_NE(text.find("yllcorner     -25.000\r\ndx            25.000\r\ndy            50.000\r\n"
                      "nodata_value  -9999\r\n"),
            std::string::npos);
  EXPECT_EQ(text.find("cellsize"), std::string::npos);
}

// Coordinates keep the divisor's decimals (at least three); an E00 path and long names.
TEST(GenericGridExport, CoordinateDecimalsAndE00Names) {
  qvtest::TempDir dir;
  GridShape shape;
  // 12345 / 10000 = 1.2345, so four decimals are needed; the spacing of 5000 is half a metre.
  shape.divisor = 10000;
  shape.x0 = 12345;
  shape.dx = shape.dy = 5000;
  const std::string grid = MakeGrid<int16_t>(dir / "d.gth", shape, {{1, 2}, {3, 4}});
  EXPECT_EQ(ExportText(grid, dir / "d.xyz", CGenericGrid::kXYZ).substr(0, 17),
            "1.2345 0.0000 1.0");
  const std::string out = dir / "AVeryLongCoverageNameOfThirtyOneCh.e00";
  const std::string e00 = ExportText(grid, out, CGenericGrid::kE00);
  // The path is written whole in the first line, however long: 7 characters of prefix, the path
  // and 2 of line end.
  EXPECT_EQ(e00.substr(0, 9 + out.size()), "EXP  0 " + out + "\r\n");
  // The table name is cut from 34 letters to 27, which with .BND makes 31 and leaves one blank
  // before XX in column 33.
  EXPECT_NE(e00.find("\r\nAVeryLongCoverageNameOfThir.BND XX"), std::string::npos);
}

// A float grid with NaN and infinities reads them as its missing value and exports them as
// missing, never as text; without a missing value to read them as, it is not exported.
TEST(GenericGridExport, FloatGridWithNanAndInfinity) {
  qvtest::TempDir dir;
  GridShape shape;
  shape.type = "NOI1";
  shape.dataType = 4;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<std::vector<float>> rows{{1234.5f, nan, 2.25f}, {-inf, inf, 0.5f}};
  {
    // The block closes this grid and ends its message capture before the second half, where the
    // same rows are written again with a missing value set.
    plat::ScopedScriptedMessages messages;
    CGridData g;
    ASSERT_TRUE(g.OpenGrid(MakeGrid<float>(dir / "none.grd", shape, rows), "", 0));
    CGenericGrid exporter(&g);
    EXPECT_FALSE(exporter.Export(dir / "none.xyz", CGenericGrid::kXYZ));
    // The grid keeps the reason for the failed read, while the message names just the row.
    EXPECT_EQ(g.GetGridError(), CGridData::kErrNotANumber);
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_EQ(messages->Texts()[0], "Could not read row 1 of the grid.");
  }
  shape.noData = -999;
  const std::string grid = MakeGrid<float>(dir / "f.grd", shape, rows);
  for (int code : {CGenericGrid::kXYZ, CGenericGrid::kSurfer, CGenericGrid::kDXF,
                   CGenericGrid::kArcInfoASCII, CGenericGrid::kE00}) {
    const std::string text = ExportText(grid, dir / "f.out", code);
    // Both cases are searched, since printf-style output writes these values in capitals under an
    // upper-case format letter.
    for (const char* bad : {"nan", "NAN", "inf", "INF"})
      EXPECT_EQ(text.find(bad), std::string::npos) << code << " " << bad;
  }
  // Largest magnitude 1234.5: three decimals.
  EXPECT_EQ(ExportText(grid, dir / "f.xyz", CGenericGrid::kXYZ),
            Crlf("0.000 0.000 1234.500\n20.000 0.000 2.250\n20.000 10.000 0.500\n"));
}

// A single row takes the header's spacing; without one the export is refused.
TEST(GenericGridExport, SingleRowSpacing) {
  qvtest::TempDir dir;
  GridShape shape;
  // With one row the north-south spacing cannot be worked out from the points, which all share one
  // y; it has to come from the header.
  shape.dy = 30;
  const std::string grid = MakeGrid<int16_t>(dir / "one.gth", shape, {{1, 2, 3}});
  EXPECT_NE(ExportText(grid, dir / "one.asc", CGenericGrid::kArcInfoASCII)
                .find("dx            10.000\r\ndy            30.000\r\n"),
            std::string::npos);

  shape.dy = 0;
  const std::string flat = MakeGrid<int16_t>(dir / "flat.gth", shape, {{1, 2, 3}});
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(flat, "", 0));
  plat::ScopedScriptedMessages messages;
  CGenericGrid exporter(&g);
  EXPECT_FALSE(exporter.Export(dir / "flat.asc", CGenericGrid::kArcInfoASCII));
  // The refusal comes before any target is left on disk.
  EXPECT_FALSE(std::filesystem::exists(dir / "flat.asc"));
  ASSERT_EQ(messages->Texts().size(), 1u);
}

// Fails after a number of bytes, as a full disk does.
class FailingOutput : public CFileOutput {
 public:
  explicit FailingOutput(size_t limit) : m_limit(limit) {}

 protected:
  bool WriteBytes(const char* bytes, size_t length) override {
    // A block that would pass the limit is refused whole and not counted; one that reaches it
    // exactly still goes through.
    if (m_written + length > m_limit) return false;
    m_written += length;
    return CFileOutput::WriteBytes(bytes, length);
  }

 private:
  size_t m_limit;
  size_t m_written = 0;
};

TEST(GenericGridExport, FailuresLeaveTheTargetAsItWas) {
  qvtest::TempDir dir;
  const std::string grid = SiteGrid(dir);
  const std::string target = dir.Write("old.asc", "old contents\r\n");
  plat::ScopedScriptedMessages messages;
  {
    CGridData g;
    ASSERT_TRUE(g.OpenGrid(grid, "", 0));
    CGenericGrid exporter(&g);
    // The ArcInfo header alone is longer than 40 bytes, so the limit is reached however the
    // exporter divides its output into blocks.
    FailingOutput out(40);
    ASSERT_TRUE(out.Begin(target));
    // ExportTo takes an output the caller has already begun. The target is compared after the
    // block, when the output has been destroyed without the export having succeeded.
    EXPECT_FALSE(exporter.ExportTo(out, target, CGenericGrid::kArcInfoASCII));
  }
  EXPECT_EQ(qvtest::ReadAll(target), "old contents\r\n");
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Could not write the file " + target + ".");

  // A row that cannot be read: the grid file lost its last row after opening.
  messages->Clear();
  {
    CGridData g;
    ASSERT_TRUE(g.OpenGrid(grid, "", 0));
    // The grid is opened first, while the file is still whole. A row is three 16-bit values, 6
    // bytes, so losing 4 spoils row 2 and leaves row 1 readable.
    std::filesystem::resize_file(grid, std::filesystem::file_size(grid) - 4);
    CGenericGrid exporter(&g);
    EXPECT_FALSE(exporter.Export(target, CGenericGrid::kSurfer));
  }
  EXPECT_EQ(qvtest::ReadAll(target), "old contents\r\n");
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Could not read row 2 of the grid.");
}

TEST(GenericGridExport, RefusalsBeforeWriting) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  // A grid that was never opened: the export must refuse it before it creates x.xyz.
  CGridData closed;
  CGenericGrid none(&closed);
  EXPECT_FALSE(none.Export(dir / "x.xyz", CGenericGrid::kXYZ));
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(SiteGrid(dir), "", 0));
  CGenericGrid exporter(&g);
  const std::string bad = dir / "no/such/folder/x.xyz";
  EXPECT_FALSE(exporter.Export(bad, CGenericGrid::kXYZ));
  // Comparing the whole list checks the order as well, and that each refusal gives one message.
  EXPECT_EQ(messages->Texts(),
            (std::vector<std::string>{"Grid file is not open.", "Could not open for saving :" + bad}));
  EXPECT_FALSE(std::filesystem::exists(dir / "x.xyz"));
  // An unknown code leaves an empty file.
  EXPECT_TRUE(exporter.Export(dir / "x.bin", 1234));
  EXPECT_EQ(qvtest::ReadAll(dir / "x.bin"), "");
}

}  // namespace
