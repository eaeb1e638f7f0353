/*
 * Exercises reading and writing of ArcInfo E00 exports, mostly on text built in memory. Small
 * builders compose ARC sections and .AAT tables in the fixed columns of the format, and ReadArcs
 * drives a reader the way an importer would: choose the height attribute, then alternate between
 * an arc's header and its points. Scripted message boxes and attribute choices stand in for the
 * user, so their answers must be queued before the call that asks. The writer tests compare exact
 * text, then send a complete export through both the reader here and OGR.
 */
#include "foundation/globalvars.h"
#include "mapdata/formats/arcattributechoice.h"
#include "mapdata/formats/arce00contour.h"
#include "mapdata/formats/arce00output.h"
#include "mapdata/formats/textoutput.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string Fmt(const char* f, ...) {
  // Output beyond 511 characters would be cut by vsnprintf. The longest line built here is far
  // shorter: an item line has 70 characters and its line feed.
  char buf[512];
  va_list a;
  va_start(a, f);
  std::vsnprintf(buf, sizeof buf, f, a);
  va_end(a);
  return buf;
}

// One item definition line of an INFO table. The columns are fixed, so the widths in the format
// string matter more than the blanks between values; stored is the binary size in bytes and out
// the width when printed.
std::string Item(const char* name, int stored, int out, int dec, int type, int number) {
  return Fmt("%-16s%3d%-9s%4d%2d%3d%-28s%4d-\n", name, stored, "-1   14-1", out, dec, type,
             "-1  -1  -1-1", number);
}

// An arc to be written as text. The coordinates are flat x, y pairs, so three points take six
// entries in xy.
struct Arc {
  int userId;
  std::vector<double> xy;
};

// A single-precision ARC section.
std::string ArcSection(const std::vector<Arc>& arcs) {
  std::string s = "ARC  2\n";
  int cov = 1;
  for (const Arc& a : arcs) {
    int n = static_cast<int>(a.xy.size() / 2);
    s += Fmt("%10d%10d%10d%10d%10d%10d%10d\n", cov++, a.userId, 0, 0, 0, 0, n);
    // Four values, that is two points, go on a line. An arc of 3 points has 6 values and takes two
    // lines, the second half full.
    for (size_t i = 0; i < a.xy.size(); i += 4) {
      for (size_t k = i; k < i + 4 && k < a.xy.size(); ++k) s += Fmt("%14.7E", a.xy[k]);
      s += "\n";
    }
  }
  // A header whose first number is -1 closes the section; without it a reader would take the next
  // section's header for an arc.
  s += Fmt("%10d%10d%10d%10d%10d%10d%10d\n", -1, 0, 0, 0, 0, 0, 0);
  return s;
}

// An .AAT with the seven standard items plus HEIGHT (real, 14 wide); records by user id.
std::string AatTable(const std::vector<std::pair<int, double>>& records, bool withHeight = true) {
  int items = withHeight ? 8 : 7;
  // The header gives the table name in 32 columns, the item count twice, the record length in
  // stored bytes and the number of records. Seven items of 4 bytes make 28, and HEIGHT brings it
  // to 32.
  std::string s = Fmt("%-32sXX%4d%4d%4d%11d\n", "HILLS.AAT", items, items, withHeight ? 32 : 28,
                      static_cast<int>(records.size()));
  s += Item("FNODE#", 4, 5, -1, 50, 1) + Item("TNODE#", 4, 5, -1, 50, 2) +
       Item("LPOLY#", 4, 5, -1, 50, 3) + Item("RPOLY#", 4, 5, -1, 50, 4) +
       Item("LENGTH", 4, 12, 3, 40, 5) + Item("HILLS#", 4, 5, -1, 50, 6) +
       Item("HILLS-ID", 4, 5, -1, 50, 7);
  if (withHeight) s += Item("HEIGHT", 4, 12, 3, 40, 8);
  for (auto& r : records) {
    // The seven standard values fill 4 x 11 + 14 + 2 x 11 = 80 columns, exactly one line. HEIGHT
    // therefore starts on a second line, which makes a record of 94 characters.
    std::string rec = Fmt("%11d%11d%11d%11d%14.7E%11d%11d", 0, 0, 0, 0, 1.0, 0, r.first);
    if (withHeight) rec += Fmt("%14.7E", r.second);
    size_t cut = 0;
    // Records are cut at column 80 without regard to field borders. The strict comparison matters
    // for a record of exactly 80 characters, which would otherwise get an empty line after it.
    while (cut < rec.size()) {
      s += rec.substr(cut, 80) + "\n";
      cut += 80;
    }
  }
  return s;
}

std::string Export(const std::string& body) { return "EXP  0 /data/hills.e00\n" + body + "EOS\n"; }

// An arc as the reader returned it, with the height after any attribute lookup.
struct ReadArc {
  int n;
  double height;
  std::vector<double> x, y;
};

// Collects the arcs up to the first header with no points, which is the normal end. Returns 0 or
// the reader's error code; arcs read before an error stay in out.
int32_t ReadArcs(CArcE00Contour& r, std::istream& in, std::vector<ReadArc>& out) {
  int32_t e = r.ChooseHeightAttribute(in);
  if (e) return e;
  for (;;) {
    int32_t n = 0;
    // Set afresh for every arc, so a height of -5 in the result shows that the reader left the
    // value alone.
    double h = -5;  // the caller's height
    if (r.ReadArcHeight(n, h) != 0) return r.m_nError;
    if (n < 1) return 0;
    ReadArc a{n, h, std::vector<double>(n), std::vector<double>(n)};
    if (!r.ReadArcPoints(n, a.x.data(), a.y.data(), false, false)) return r.m_nError;
    out.push_back(a);
  }
}

// The user ids 11 to 13 differ from the running numbers 1 to 3, so matching by the wrong column
// would show. The last arc brings the negative coordinates for the extent checks.
const std::vector<Arc> kArcs{{11, {0, 0, 10, 0, 10, 10}}, {12, {5, 5, 6, 6}}, {13, {-1, -2, 3, 4}}};

}  // namespace

// A first line that is no EXP header, or no line at all, gives 15300. An EXP line with 1 in place
// of 0 is recognised but refused with 15301.
TEST(E00Reader, HeaderChecks) {
  struct Case {
    const char* text;
    int32_t error;
  } cases[] = {{"EXP  1 /data/x.e00\nEOS\n", 15301}, {"ARC  2\nEOS\n", 15300}, {"", 15300}};
  for (const Case& c : cases) {
    CArcE00Contour r;
    std::istringstream in(c.text);
    EXPECT_EQ(r.OpenE00(in), c.error) << c.text;
  }
}

TEST(E00Reader, ListedSectionsAreSkippedUnknownOnesRefused) {
  // Each entry of the list names a section and the text that ends it. XYZ runs to EOX, so its line
  // "-1 here" must not end it, while QRS does end at -1.
  qvtest::TempDir dir;
  std::string list = dir.Write(
      "ARCE00EX.TXT", "Sections\r\n--------\r\nXYZ     001       EOX\r\nQRS     002       -1\r\n");
  plat::ScopedScriptedMessages msgs;
  {
    CArcE00Contour r;
    r.m_strListFile = list;
    std::istringstream in(
        Export("XYZ  2\nanything\n-1 here\nEOX\nQRS  2\n1 2 3\n-1\n" + ArcSection(kArcs)));
    EXPECT_EQ(r.OpenE00(in), 0);
    // Adding 0.5 and cutting the fraction would turn -1 into 0, since -0.5 is cut to 0, and the
    // extent would lose the point at -1.
    EXPECT_EQ(r.m_nXMin, -1);  // rounded half away from zero, not moved toward it
    EXPECT_EQ(r.m_nYMin, -2);
    EXPECT_EQ(r.m_nYMax, 10);
  }
  EXPECT_TRUE(msgs->Messages().empty());
  CArcE00Contour r;
  r.m_strListFile = list;
  std::istringstream in(Export("ABC  2\n"));
  EXPECT_EQ(r.OpenE00(in), 15302);
  // The count also covers the reader above, since both report to the same recorder: the one
  // message comes from ABC.
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "Unknown section header found <ABC>");
  CArcE00Contour r2;
  // With no list to consult, the same unknown section gives a different error, 10002, and a
  // message about the list itself.
  r2.m_strListFile = dir / "missing.txt";
  std::istringstream in2(Export("ABC  2\n"));
  EXPECT_EQ(r2.OpenE00(in2), 10002);
  EXPECT_EQ(msgs->Texts().back(), "Problem with ArcInfo section header file ARCE00EX.TXT");
}

TEST(E00Reader, EveryKnownSectionIsPassedOver) {
  std::string sections =
      "LAB  2\n         1         0 1.0000000E+00 2.0000000E+00\n"
      " 1.0000000E+00 2.0000000E+00 1.0000000E+00 2.0000000E+00\n"
      "        -1         0 0.0000000E+00 0.0000000E+00\n"
      " 0.0000000E+00 0.0000000E+00 0.0000000E+00 0.0000000E+00\n"
      "TOL  2\n         1         0 0.0000000E+00\n        -1         0 0.0000000E+00\n"
      "PAL  2\n         2 0.0000000E+00 0.0000000E+00 1.0000000E+00 1.0000000E+00\n"
      "         1         0         0         2         0         0\n"
      "        -1 0.0000000E+00 0.0000000E+00 0.0000000E+00 0.0000000E+00\n"
      "         0         0         0         0         0         0         0\n"
      "LOG  2\nmade by hand\nEOL\nPRJ  2\nProjection UTM\nEOP\nSIN  2\nEOX\n"
      "TX7  2\nanything\nJABBERWOCKY\n"
      "TXT  2\n         1         2         3         4         5\nl1\nl2\nl3\nl4\nhello\n"
      "        -1         0         0         0         0\n"
      "GRD  2\n         3         2         1\n 1.0 1.0\n 0.0 0.0\n 3.0 2.0\n 1 2 3\n 4 5 6\nEOG\n";
  // The arcs come last on purpose: a section passed over by one line too many or too few would
  // upset what follows, so three arcs and the right extent vouch for all sections before them.
  CArcE00Contour r;
  std::istringstream in(Export(sections + ArcSection(kArcs)));
  ASSERT_EQ(r.OpenE00(in), 0);
  EXPECT_EQ(r.m_nArcCount, 3);
  EXPECT_EQ(r.m_nYMax, 10);

  CArcE00 grid;
  std::istringstream g(" 3 2\n 1.0 1.0\n 0.0 0.0\n 3.0 2.0\n 1 2 3\n 4 5 6\nEOG\n");
  // ReadSection works on the body alone, so the stream starts after the GRD line and the section
  // kind is set by hand. Three columns and two rows follow the counts, and the second row must
  // hold 4, 5, 6.
  grid.m_pFile = &g;
  grid.m_nSection = CArcE00::secGRD;
  ASSERT_TRUE(grid.ReadSection(false, false));
  ASSERT_EQ(grid.m_GridRows.size(), 2u);
  EXPECT_EQ(grid.m_GridRows[1], (std::vector<double>{4, 5, 6}));
}

TEST(E00Reader, SectionListFromTheProgramFolder) {
  qvtest::TempDir dir;
  dir.Write("ARCE00EX.TXT", "Sections\r\n--------\r\nXYZ     001       EOX\r\n");
  ASSERT_TRUE(CreateUserSettingsKey());
  ASSERT_TRUE(WriteUserSetting("PathApp", dir.Path().c_str()));
  // No list file is set on this reader, so the XYZ section can be skipped only if the list is
  // found through the PathApp setting.
  CArcE00Contour r;
  std::istringstream in(Export("XYZ  2\nEOX\n" + ArcSection(kArcs)));
  EXPECT_EQ(r.OpenE00(in), 0);
  // The setting lives outside the test and would send later readers to this folder. The check
  // above is an EXPECT, so a failure there still gets here.
  WriteUserSetting("PathApp", "");
}

TEST(E00Reader, HeightsMatchedByUserIdInAnyOrder) {
  // The records stand in the order 13, 11, 12. Matching by position would give the first arc 300
  // where its own id calls for 100.5.
  std::string text = Export(ArcSection(kArcs) + "IFO  2\n" +
                            AatTable({{13, 300}, {11, 100.5}, {12, 200}}) + "EOI\n");
  ScopedScriptedAttributeChoice choice;
  // Answers count from 1 among the names offered. The seven standard items are not offered, so 1
  // is HEIGHT.
  choice.QueueAnswer(1);
  CArcE00Contour r;
  std::istringstream in(text);
  std::vector<ReadArc> arcs;
  ASSERT_EQ(ReadArcs(r, in, arcs), 0);
  ASSERT_EQ(arcs.size(), 3u);
  EXPECT_DOUBLE_EQ(arcs[0].height, 100.5);
  EXPECT_DOUBLE_EQ(arcs[1].height, 200);
  EXPECT_DOUBLE_EQ(arcs[2].height, 300);
  // A single-precision record of 3 points took 2 point lines and the next arc followed.
  EXPECT_EQ(arcs[0].n, 3);
  EXPECT_DOUBLE_EQ(arcs[0].x[2], 10);
  EXPECT_DOUBLE_EQ(arcs[2].y[0], -2);
  ASSERT_EQ(choice.Requests().size(), 1u);
  const ArcAttributeChoiceRequest& req = choice.Requests()[0];
  EXPECT_EQ(req.names, std::vector<std::string>{"HEIGHT"});
  EXPECT_EQ(req.rows, 3);
  // The values are listed in table order, not arc order: index 1 is the second record, user id 11.
  // The text keeps its 14 columns, leading blank included.
  EXPECT_EQ(ArcAttributeValues(req, 1)[1], " 1.0050000E+02");
}

TEST(E00Reader, OneUnmatchedArcLeavesEveryHeight) {
  // Arc 12 has no record, as 99 stands in its place. Arcs 11 and 13 do have one, yet they too must
  // keep the caller's -5, so heights are given to all arcs or to none.
  std::string text = Export(ArcSection(kArcs) + "IFO  2\n" +
                            AatTable({{11, 100}, {99, 200}, {13, 300}}) + "EOI\n");
  ScopedScriptedAttributeChoice choice;
  choice.QueueAnswer(1);
  CArcE00Contour r;
  std::istringstream in(text);
  std::vector<ReadArc> arcs;
  ASSERT_EQ(ReadArcs(r, in, arcs), 0);
  ASSERT_EQ(arcs.size(), 3u);
  for (const ReadArc& a : arcs) EXPECT_DOUBLE_EQ(a.height, -5);
}

TEST(E00Reader, InfoBeforeArcsKeepsCallersHeight) {
  std::string text = Export("IFO  2\n" + AatTable({{11, 100}, {12, 200}, {13, 300}}) + "EOI\n" +
                            ArcSection(kArcs));
  ScopedScriptedAttributeChoice choice;
  choice.QueueAnswer(1);
  CArcE00Contour r;
  std::istringstream in(text);
  std::vector<ReadArc> arcs;
  ASSERT_EQ(ReadArcs(r, in, arcs), 0);
  ASSERT_EQ(arcs.size(), 3u);
  for (const ReadArc& a : arcs) EXPECT_DOUBLE_EQ(a.height, -5);
  // Only the heights are given up in this order of sections; the points are still read in full.
  EXPECT_DOUBLE_EQ(arcs[2].x[1], 3);

  // A table without arcs ends at once and counts as success, not as an error.
  std::istringstream noArcs(Export("IFO  2\n" + AatTable({{11, 100}}) + "EOI\n"));
  CArcE00Contour r2;
  choice.QueueAnswer(1);
  std::vector<ReadArc> none;
  EXPECT_EQ(ReadArcs(r2, noArcs, none), 0);
  EXPECT_TRUE(none.empty());

  // Neither arcs nor a table: with Yes queued, the read still ends with 0 and no arcs.
  plat::ScopedScriptedMessages msgs;
  msgs->QueueAnswer(plat::IdYes);
  std::istringstream empty(Export(""));
  CArcE00Contour r3;
  EXPECT_EQ(ReadArcs(r3, empty, none), 0);
  EXPECT_TRUE(none.empty());
}

TEST(E00Reader, StandardItemsOnlyAskZeroHeights) {
  std::string text = Export(ArcSection(kArcs) + "IFO  2\n" +
                            AatTable({{11, 0}, {12, 0}, {13, 0}}, false) + "EOI\n");
  for (plat::Answer answer : {plat::IdNo, plat::IdYes}) {
    // A new recorder per answer starts with an empty queue and no texts, so the count of one below
    // holds in both rounds.
    plat::ScopedScriptedMessages msgs;
    msgs->QueueAnswer(answer);
    CArcE00Contour r;
    std::istringstream in(text);
    std::vector<ReadArc> arcs;
    int32_t e = ReadArcs(r, in, arcs);
    ASSERT_EQ(msgs->Texts().size(), 1u);
    EXPECT_EQ(msgs->Texts()[0],
              "There are no attributes in the E00 file that could be contour height.\n"
              "All contours will be set to zero height.\n\nContinue?");
    EXPECT_EQ(msgs->Messages()[0].buttons, plat::Buttons::YesNo);
    // No gives up the import with 15305, while Yes goes on and still delivers all three arcs.
    if (answer == plat::IdNo) {
      EXPECT_EQ(e, 15305);
    } else {
      EXPECT_EQ(e, 0);
      EXPECT_EQ(arcs.size(), 3u);
    }
  }
}

TEST(E00Reader, RecordsLongerThanAnyFixedBuffer) {
  // Twenty text items of 300 characters: each record spans 77 lines, 6000 bytes and more.
  std::string s = Fmt("%-32sXX%4d%4d%4d%11d\n", "HILLS.AAT", 28, 28, 6032, 1);
  s += Item("FNODE#", 4, 5, -1, 50, 1) + Item("TNODE#", 4, 5, -1, 50, 2) +
       Item("LPOLY#", 4, 5, -1, 50, 3) + Item("RPOLY#", 4, 5, -1, 50, 4) +
       Item("LENGTH", 4, 12, 3, 40, 5) + Item("HILLS#", 4, 5, -1, 50, 6) +
       Item("HILLS-ID", 4, 5, -1, 50, 7);
  for (int i = 0; i < 20; ++i)
    s += Item(("NOTE" + std::to_string(i)).c_str(), 300, 300, -1, 20, 8 + i);
  s += Item("HEIGHT", 4, 12, 3, 40, 28);
  std::string rec = Fmt("%11d%11d%11d%11d%14.7E%11d%11d", 0, 0, 0, 0, 1.0, 0, 11) +
                    std::string(6000, 'n') + Fmt("%14.7E", 77.25);
  for (size_t cut = 0; cut < rec.size(); cut += 80) s += rec.substr(cut, 80) + "\n";
  ScopedScriptedAttributeChoice choice;
  // Twenty NOTE items come before HEIGHT in the list offered, so its number is 21.
  choice.QueueAnswer(21);
  CArcE00Contour r;
  std::istringstream in(Export(ArcSection({kArcs[0]}) + "IFO  2\n" + s + "EOI\n"));
  std::vector<ReadArc> arcs;
  ASSERT_EQ(ReadArcs(r, in, arcs), 0);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_DOUBLE_EQ(arcs[0].height, 77.25);
}

TEST(E00Reader, PointCountBeyondTheFileIsRefused) {
  CArcE00Contour r;
  // Taken at its word, the count would call for 2 x 8 x 2000000000 bytes, about 32 GB, of
  // coordinates. OpenE00 must refuse it before a caller sizes its arrays by it.
  std::istringstream in(Export("ARC  2\n         1         1         0         0         0         0 2000000000\n"
                               " 1.0000000E+00 2.0000000E+00\n"));
  EXPECT_EQ(r.OpenE00(in), 15012);
}

TEST(E00Reader, GluedNegativeCoordinatesSplit) {
  CArcE00 r;
  // Each number is 14 columns wide and a minus sign takes the place of the leading blank, so
  // nothing separates the first three. Splitting at blanks would fail here.
  std::istringstream in(" 1.5000000E+02-2.5000000E+01-3.0000000E+00 4.0000000E+00\n");
  r.m_pFile = &in;
  double x[2], y[2];
  ASSERT_TRUE(r.ReadArcPoints(2, x, y, false, false));
  EXPECT_DOUBLE_EQ(x[0], 150);
  EXPECT_DOUBLE_EQ(y[0], -25);
  EXPECT_DOUBLE_EQ(x[1], -3);
  EXPECT_DOUBLE_EQ(y[1], 4);
}

// Table names take 32 columns. The folder, with either kind of slash, and the extension are
// dropped, an empty path becomes TEMP, and a long name is cut to 27 characters so that the 4 of
// the suffix still fit.
TEST(E00Writer, TableNamesFromPath) {
  struct Case {
    const char* path;
    const char* aat;
  } cases[] = {
      {"C:\\Data\\Hills.e00", "Hills.AAT                       "},
      {"/data/maps/Hills.e00", "Hills.AAT                       "},
      {"", "TEMP.AAT                        "},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234.e00", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1.AAT "},
  };
  for (const Case& c : cases) {
    CARCE00Output w;
    w.SetFileName(c.path);
    w.SetContourCount(1);
    CStringOutput out;
    w.m_pFile = &out;
    double x[2] = {0, 1}, y[2] = {0, 0};
    // The arc goes to an output of its own. Changing m_pFile before each table makes the first 32
    // characters of its text the table name.
    w.WriteArc(2, x, y, 5);
    CStringOutput aat;
    w.m_pFile = &aat;
    w.WriteAAT();
    EXPECT_EQ(aat.Text().substr(0, 32), c.aat) << c.path;
    CStringOutput bnd;
    w.m_pFile = &bnd;
    w.WriteBND();
    std::string expected = std::string(c.aat).replace(std::string(c.aat).find(".AAT"), 4, ".BND");
    EXPECT_EQ(bnd.Text().substr(0, 32), expected);
  }
}

TEST(E00Writer, ArcAttributeAndBoundaryLinesExact) {
  plat::ScopedScriptedMessages msgs;
  CARCE00Output w;
  w.SetFileName("C:\\Data\\Hills.e00");
  w.SetContourCount(2);
  CStringOutput arcs;
  w.m_pFile = &arcs;
  double x[3] = {0, 3, 3}, y[3] = {0, 4, 10};
  // The next arc still gets number 1, so an empty arc uses up neither a number nor one of the two
  // places.
  w.WriteArc(0, x, y, 1);  // nothing, not counted
  w.WriteArc(3, x, y, 120.5);
  w.WriteArc(2, x, y, 130);
  w.WriteArc(2, x, y, 140);  // beyond the maximum
  ASSERT_EQ(msgs->Texts(), std::vector<std::string>{"More contours than maximum number."});
  EXPECT_EQ(arcs.Text(),
            "         1         1         0         0         0         0         3\r\n"
            "  0.0000000000000E+00  0.0000000000000E+00\r\n"
            "  3.0000000000000E+00  4.0000000000000E+00\r\n"
            "  3.0000000000000E+00  1.0000000000000E+01\r\n"
            "         2         2         0         0         0         0         2\r\n"
            "  0.0000000000000E+00  0.0000000000000E+00\r\n"
            "  3.0000000000000E+00  4.0000000000000E+00\r\n");
  // From (0, 0) to (3, 4) is 5 and on to (3, 10) is 6. WriteArc stores the length, and WriteAAT
  // puts it into the table.
  EXPECT_DOUBLE_EQ(w.m_Lengths[0], 11);
  CStringOutput aat;
  w.m_pFile = &aat;
  w.WriteAAT();
  // The record length of 40 is six items of 4 bytes and two of 8. The start positions 1, 5, 9, 13,
  // 17, 25, 29 and 33 each add the size of the item before.
  EXPECT_EQ(aat.Text(),
            "Hills.AAT                       XX   8   8  40         2\r\n"
            "FNODE#            4-1   14-1   8-1 50-1  -1  -1-1                   1-\r\n"
            "TNODE#            4-1   54-1   8-1 50-1  -1  -1-1                   2-\r\n"
            "LPOLY#            4-1   94-1   8-1 50-1  -1  -1-1                   3-\r\n"
            "RPOLY#            4-1  134-1   8-1 50-1  -1  -1-1                   4-\r\n"
            "LENGTH            8-1  174-1  12 1 60-1  -1  -1-1                   5-\r\n"
            "CONTOURS#         4-1  254-1   8-1 50-1  -1  -1-1                   6-\r\n"
            "CONTOURS-ID       4-1  294-1   8-1 50-1  -1  -1-1                   7-\r\n"
            "ELEVATION         8-1  334-1  12 3 60-1  -1  -1-1                   8-\r\n"
            "          0          0          0          0  1.1000000000000000E+01          0\r\n"
            "         1  1.2050000000000000E+02\r\n"
            "          0          0          0          0  5.0000000000000000E+00          0\r\n"
            "         2  1.3000000000000000E+02\r\n");
  // The first record line holds 79 characters, so the id spans the line break when read.
  EXPECT_EQ(aat.Text().find("\r\n", aat.Text().find("          0          0")) -
                aat.Text().find("          0          0"),
            79u);
  // The bounds are taken from these members, not from the arcs: -10 occurs in no arc but must
  // appear as YMIN.
  w.m_dXMin = 0, w.m_dYMin = -10, w.m_dXMax = 3, w.m_dYMax = 10;
  CStringOutput bnd;
  w.m_pFile = &bnd;
  w.WriteBND();
  // Four values of 24 columns make 96, so the cut at column 80 falls inside the fourth: 8 of its
  // characters end the first line and 16 begin the second.
  EXPECT_EQ(bnd.Text(),
            "Hills.BND                       XX   4   4  32         1\r\n"
            "XMIN              8-1   14-1  15 3 60-1  -1  -1-1                   1-\r\n"
            "YMIN              8-1   94-1  15 3 60-1  -1  -1-1                   2-\r\n"
            "XMAX              8-1  174-1  15 3 60-1  -1  -1-1                   3-\r\n"
            "YMAX              8-1  254-1  15 3 60-1  -1  -1-1                   4-\r\n"
            "  0.0000000000000000E+00 -1.0000000000000000E+01  3.0000000000000000E+00  1.0000\r\n"
            "000000000000E+01\r\n");
  // The contour count has to be set before the first arc; without it WriteArc reports this
  // message.
  CARCE00Output unset;
  unset.WriteArc(2, x, y, 1);
  EXPECT_EQ(msgs->Texts().back(), "Number of contours not set.");
}

namespace {

// A whole export as the contour data set frames it.
void WriteExport(CTextOutput& out, const std::string& path,
                 const std::vector<std::vector<double>>& lines, const std::vector<double>& levels) {
  CARCE00Output w;
  w.Clear();
  w.m_pFile = &out;
  w.SetFileName(path);
  // The count must match the arcs that follow, as arcs beyond it are dropped with a message.
  w.SetContourCount(static_cast<int32_t>(lines.size()));
  w.m_dXMin = -5, w.m_dYMin = 0, w.m_dXMax = 100, w.m_dYMax = 50;
  out.Write("EXP  0 " + path + "\nARC  3\n");
  for (size_t i = 0; i < lines.size(); ++i) {
    std::vector<double> x, y;
    for (size_t k = 0; k < lines[i].size(); k += 2)
      x.push_back(lines[i][k]), y.push_back(lines[i][k + 1]);
    w.WriteArc(static_cast<int32_t>(x.size()), x.data(), y.data(), levels[i]);
  }
  // The writer leaves the framing to its caller, so the line of -1 that ends the arcs is written
  // here, as are the section headers and end marks.
  out.Write("        -1         0         0         0         0         0         0\n");
  out.Write("LOG  2\n" + path + "\n~\nEOL\nIFO  3\n");
  // The table holds the lengths and levels collected by WriteArc, so it can only follow the last
  // arc.
  w.WriteAAT();
  w.WriteBND();
  out.Write("EOI\nEOS\n");
}

}  // namespace

TEST(E00Writer, ExportReadsBackHereAndInOgr) {
  std::vector<std::vector<double>> lines{
      {0, 0, 100, 0, 100, 50}, {-5, 1, 2, 3.25}, {7, 7, 8, 8, 9, 7, 7, 7}};
  std::vector<double> levels{10, 20.5, 30};
  qvtest::TempDir dir;
  std::string path = dir / "Hills.e00";
  CFileOutput out;
  ASSERT_TRUE(out.Begin(path));
  WriteExport(out, path, lines, levels);
  // The file must be complete under its own name before the readers below open it by path.
  ASSERT_TRUE(out.Commit());

  {
    CArcE00Contour r;
    std::ifstream in(path, std::ios::binary);
    ASSERT_EQ(r.OpenE00(in), 0);
    EXPECT_EQ(r.m_nXMin, -5);  // rounded, so the extent covers the arc at -5
    EXPECT_EQ(r.m_nXMax, 100);
    EXPECT_EQ(r.m_nYMax, 50);
    EXPECT_EQ(r.m_nArcCount, 3);
  }
  ScopedScriptedAttributeChoice choice;
  choice.QueueAnswer(1);
  CArcE00Contour r;
  std::ifstream in(path, std::ios::binary);
  std::vector<ReadArc> arcs;
  ASSERT_EQ(ReadArcs(r, in, arcs), 0);
  ASSERT_EQ(choice.Requests().size(), 1u);
  // The items CONTOURS# and CONTOURS-ID carry another name than the file, yet they must still
  // count as standard and leave ELEVATION as the only choice.
  EXPECT_EQ(choice.Requests()[0].names, std::vector<std::string>{"ELEVATION"});
  ASSERT_EQ(arcs.size(), 3u);
  for (size_t i = 0; i < arcs.size(); ++i) {
    EXPECT_DOUBLE_EQ(arcs[i].height, levels[i]);
    for (int k = 0; k < arcs[i].n; ++k) {
      EXPECT_DOUBLE_EQ(arcs[i].x[k], lines[i][2 * k]);
      EXPECT_DOUBLE_EQ(arcs[i].y[k], lines[i][2 * k + 1]);
    }
  }

  GDALAllRegister();
  GDALDatasetH ds = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
  ASSERT_NE(ds, nullptr);
  OGRLayerH arc = GDALDatasetGetLayerByName(ds, "ARC");
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(OGR_L_GetFeatureCount(arc, 1), 3);
  OGR_L_ResetReading(arc);
  OGRFeatureH f = OGR_L_GetNextFeature(arc);
  ASSERT_NE(f, nullptr);
  // The elevation is stored in the attribute table and not with the arc, so finding it on an ARC
  // feature shows that OGR accepted the table as well and joined it to the arcs.
  int field = OGR_F_GetFieldIndex(f, "ELEVATION");
  ASSERT_GE(field, 0);
  EXPECT_DOUBLE_EQ(OGR_F_GetFieldAsDouble(f, field), 10);
  EXPECT_EQ(OGR_G_GetPointCount(OGR_F_GetGeometryRef(f)), 3);
  // A feature refers to its layer's definition, so it is released before the data set is closed.
  OGR_F_Destroy(f);
  GDALClose(ds);
}

// Numbers of an arc header beyond the 32-bit range stop at its ends (a user id of 4.4E+46
// still meets the table's 2147483647), and "nan" or "inf" is no number of the file.
TEST(E00Reader, HostileArcHeaderNumbers) {
  const std::string arc = "ARC  2\n         1   4.4E+46         0         0         0         0         2\n"
                          " 1.0000000E+00 2.0000000E+00 3.0000000E+00 4.0000000E+00\n"
                          "        -1         0         0         0         0         0         0\n";
  std::string text = Export(arc + "IFO  2\n" + AatTable({{2147483647, 250}}) + "EOI\n");
  ScopedScriptedAttributeChoice choice;
  choice.QueueAnswer(1);
  CArcE00Contour r;
  std::istringstream in(text);
  std::vector<ReadArc> arcs;
  ASSERT_EQ(ReadArcs(r, in, arcs), 0);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_DOUBLE_EQ(arcs[0].height, 250);
  EXPECT_DOUBLE_EQ(arcs[0].x[1], 3);

  // Both words end in the last of the ten columns of the point count, where a lenient number
  // parser would accept them. They must give the same error as a count beyond the file.
  for (const char* count : {"nan", "inf"}) {
    CArcE00Contour bad;
    std::istringstream badIn(Export(std::string("ARC  2\n         1         1         0         0"
                                                "         0         0       ") +
                                    count + "\n 1.0000000E+00 2.0000000E+00\n"));
    EXPECT_EQ(bad.OpenE00(badIn), 15012) << count;
  }
}
