/*
 * Feeds hand-built record text to the contour readers for Great Britain, Ireland and Northern
 * Ireland and checks the points, heights and error codes that come back. Rec, Pad and Num build
 * lines whose fields must sit at exact columns, and the section and volume helpers join them into
 * whole data sets. ReadAll then drives a reader in the order it needs: the volume header first,
 * then contours until one gives no points or an error. The reader carries the section's state from
 * call to call.
 */
#include "mapdata/formats/ntfgbcontour.h"
#include "mapdata/formats/ntfircontour.h"
#include "mapdata/formats/ntfnicontour.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One record line: two-digit type, the body from column 3, continuation mark and "%".
std::string Rec(const char* type, const std::string& body, bool more = false) {
  return std::string(type) + body + (more ? "1" : "0") + "%\n";
}

// Cuts as well as pads: a text longer than n loses its tail, so the fields after it keep their
// columns.
std::string Pad(const std::string& s, size_t n) {
  std::string r = s;
  r.resize(n, ' ');
  return r;
}

// The width counts the minus sign, so Num(-999999999, 10) fills its ten columns exactly. A value
// that needs more than w characters is not cut and would push the fields after it to the right.
std::string Num(long v, int w) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*ld", w, v);
  return buf;
}

// Section header of Great Britain products 2 and 4, with its extent continuation.
std::string SectionGB4(long x0, long y0) {
  // The extent in the continuation is relative to the origin: with x0 300000 and y0 600000 the
  // reader reports the maxima 310000 and 620000.
  return Rec("07", "NT00" + std::string(40, ' ') + Num(x0, 10) + Num(y0, 10), true) +
         Rec("00", Num(0, 10) + Num(0, 10) + Num(10000, 10) + Num(20000, 10));
}

// Products 1 and 3, and the Irish form: multipliers in thousandths.
std::string SectionMult(const std::string& ref, long xy, long z, long x0, long y0) {
  // ref may have at most 18 characters, since the subtraction is unsigned and would wrap to a huge
  // count. The origin starts 44 characters into the body (18 + 10 + 6 + 10), the same place as in
  // SectionGB4.
  std::string r = ref + std::string(18 - ref.size(), ' ') + Num(xy, 10) + std::string(6, ' ') +
                  Num(z, 10) + Num(x0, 10) + Num(y0, 10);
  return Rec("07", r, true) + Rec("00", Num(0, 10) + Num(0, 10) + Num(500, 10) + Num(600, 10));
}

struct NtfLine {
  int32_t n;
  double h;
  std::vector<int32_t> x, y;
};

// Works for each reader through the names they share: ReadVolumeHeader, ReadNextContour, m_X and
// m_Y. Returns 0 at the end of the data or else the reader's error, and out keeps the contours
// read before an error.
template <class Reader>
int32_t ReadAll(Reader& r, std::istream& in, std::vector<NtfLine>& out) {
  int32_t e = r.ReadVolumeHeader(in);
  if (e) return e;
  for (;;) {
    int32_t n = 0;
    double h = 0;
    e = r.ReadNextContour(n, h);
    if (e || n < 1) return e;
    out.push_back({n, h, r.m_X, r.m_Y});
  }
}

// The first feature has code 0201, height 150 and three points, the last of them in a continuation
// record. The second has code 0999 and is there to be skipped. moreVolumes sets the mark on the
// closing 99 record, which makes the reader ask for a further file.
std::string Landranger(bool moreVolumes = false) {
  return Rec("01", Pad("OS DONOR", 52) + "02") + Rec("02", Pad("LANDRANGER_CON", 20)) +
         SectionGB4(300000, 600000) +
         Rec("15",
             "000001  000150"
             "0201") +
         Rec("21", "       0003" + Num(100, 10) + Num(200, 10) + Num(300, 10) + Num(400, 10),
             true) +
         Rec("00", Num(500, 10) + " " + Num(600, 10)) +
         Rec("15",
             "000002  000160"
             "0999") +
         Rec("21", "       0002" + Num(1, 10) + Num(2, 10) + Num(3, 10) + Num(4, 10)) +
         Rec("99", "", moreVolumes);
}

// A PROFILE_CON volume of one two-point contour (feature 0071) in six-digit form: the XY
// multiplier in thousandths, Z multiplier 0.1, section origin (200000, 100000), and the
// 3D geometry record with its continuation.
std::string Profile(long xyMultiplier, const std::string& geometry, const std::string& more) {
  return Rec("02", Pad("PROFILE_CON", 20)) +
         SectionMult("NT12SE", xyMultiplier, 100, 200000, 100000) +
         Rec("15", "000007" + std::string(8, ' ') + "0071") +
         Rec("22", "       0002" + geometry, true) + Rec("00", more) + Rec("99", "");
}

}  // namespace

TEST(NtfReader, LandrangerTenDigitCoordinatesAndLineHeights) {
  std::istringstream in(Landranger());
  CNTFGBContour r;
  r.m_Transform = {false, 0, 1, 0, 1, 2, 5};  // heights (h + 5) x 2
  std::vector<NtfLine> c;
  ASSERT_EQ(ReadAll(r, in, c), 0);
  EXPECT_EQ(r.m_nProduct, 4);
  EXPECT_EQ(r.m_strSection, "NT00");
  EXPECT_EQ(r.m_nLevel, 2);
  EXPECT_EQ(r.m_nXMax, 310000);
  EXPECT_EQ(r.m_nYMax, 620000);
  ASSERT_EQ(c.size(), 1u);  // feature 0999 is no contour
  EXPECT_EQ(c[0].n, 3);
  EXPECT_DOUBLE_EQ(c[0].h, 310);
  EXPECT_EQ(c[0].x, (std::vector<int32_t>{300100, 300300, 300500}));
  EXPECT_EQ(c[0].y, (std::vector<int32_t>{600200, 600400, 600600}));
}

TEST(NtfReader, ProfileSixDigitMultipliersAndHeightAcrossRecords) {
  // XY multiplier 5000 (5), Z multiplier 100 (0.1); the second height sits at the start
  // of the continuation record because a blank ended the record before.
  std::istringstream in(Profile(5000, "000100000201 001234 000300000401 ", "001500 "));
  CNTFGBContour r;
  std::vector<NtfLine> c;
  ASSERT_EQ(ReadAll(r, in, c), 0);
  EXPECT_EQ(r.m_nProduct, 3);
  EXPECT_EQ(r.m_strSection, "NT12SE");
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].x, (std::vector<int32_t>{200500, 201500}));
  EXPECT_EQ(c[0].y, (std::vector<int32_t>{101005, 102005}));  // (int)(201 x 5 + 0.5)
  EXPECT_DOUBLE_EQ(c[0].h, 150);                              // the last height read, 1500 x 0.1
}

// Six-digit coordinates west or south of the section origin round to the nearest unit as
// those east and north of it: -5 x 0.5 is -3, not -2 (adding a half and truncating moved
// it toward the origin).
TEST(NtfReader, SixDigitValuesBelowZeroAreRoundedHalfAwayFromZero) {
  std::istringstream in(Profile(500, "-00005000201 001234 000300-00401 ", "001500 "));
  CNTFGBContour r;
  std::vector<NtfLine> c;
  ASSERT_EQ(ReadAll(r, in, c), 0);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].x, (std::vector<int32_t>{200000 - 3, 200000 + 150}));
  // 201 x 0.5 is 100.5 and goes up to 101, while -401 x 0.5 is -200.5 and goes down to -201.
  EXPECT_EQ(c[0].y, (std::vector<int32_t>{100000 + 101, 100000 - 201}));
  EXPECT_DOUBLE_EQ(c[0].h, 150);
}

// A section origin from the file near the top of the range: offsets beyond it give the
// range's end instead of wrapping round to the far side.
TEST(NtfReader, SixDigitOffsetsFromAHugeOriginSaturate) {
  const std::string volume = Rec("02", Pad("PROFILE_CON", 20)) +
                             SectionMult("NT12SE", 2000000000, 100, 2147000000, -999999999) +
                             Rec("15", "000007" + std::string(8, ' ') + "0071") +
                             Rec("22", "       0002000100-99999 001234 000300000401 ", true) +
                             Rec("00", "001500 ") + Rec("99", "");
  std::istringstream in(volume);
  CNTFGBContour r;
  std::vector<NtfLine> c;
  ASSERT_EQ(ReadAll(r, in, c), 0);
  ASSERT_EQ(c.size(), 1u);
  // The multiplier is 2000000, so 100 and 300 add 200000000 and 600000000 to an origin only 483647
  // below INT32_MAX.
  EXPECT_EQ(c[0].x, (std::vector<int32_t>{INT32_MAX, INT32_MAX}));
  // -99999 x 2000000 lies far below the range, but the second offset, 802000000, still fits and
  // comes out exact at -197999999.
  EXPECT_EQ(c[0].y, (std::vector<int32_t>{INT32_MIN, 401 * 2000000 - 999999999}));
}

TEST(NtfReader, PointCountMismatch) {
  std::string text =
      Rec("02", Pad("LANDRANGER_CON", 20)) + SectionGB4(0, 0) +
      Rec("15",
          "000001  000150"
          "0201") +
      Rec("21", "       0003" + Num(1, 10) + Num(2, 10) + Num(3, 10) + Num(4, 10) + Num(5, 10)) +
      Rec("99", "");
  std::istringstream in(text);
  CNTFGBContour r;
  std::vector<NtfLine> c;
  EXPECT_EQ(ReadAll(r, in, c), 15261);
}

// The geometry record comes before any 07 record, so there is no origin to add its offsets to.
// ReadVolumeHeader itself returns the error, before a contour is asked for.
TEST(NtfReader, DataBeforeSectionHeader) {
  std::istringstream in(Rec("02", Pad("LANDRANGER_CON", 20)) +
                        Rec("21", "       0001" + Num(1, 10) + Num(2, 10)));
  CNTFGBContour r;
  EXPECT_EQ(r.ReadVolumeHeader(in), 15263);
}

TEST(NtfReader, MissingEndMark) {
  // Great Britain goes on and takes the end of the file as the end of the data set.
  std::string text = Landranger();
  text = text.substr(0, text.rfind("99"));
  text += "15000009  000170020100\n";  // no "%"
  std::istringstream in(text);
  CNTFGBContour r;
  std::vector<NtfLine> c;
  EXPECT_EQ(ReadAll(r, in, c), 0);
  EXPECT_EQ(c.size(), 1u);

  // The Irish reader answers a record without its end mark with the error 15262 instead of taking
  // it as the end of the data.
  std::string irish = Rec("05", "0100" + std::string(10, ' ') + "Contour line") +
                      SectionMult("IR00000000", 1000, 1000, 0, 0) + "14      FC01000\n";
  std::istringstream in2(irish);
  CNTFIRContour ir;
  std::vector<NtfLine> c2;
  EXPECT_EQ(ReadAll(ir, in2, c2), 15262);
}

// The second volume has no section header of its own, so its offsets 7 and 9 become 300007 and
// 300009 from the first volume's origin. Its closing record carries no continuation mark, which is
// why the question comes up only once.
TEST(NtfReader, NextVolumeQuestion) {
  qvtest::TempDir dir;
  std::string next = dir.Write("vol2.ntf", Rec("15",
                                               "000003  000200"
                                               "0202") +
                                               Rec("21", "       0002" + Num(7, 10) + Num(8, 10) +
                                                             Num(9, 10) + Num(10, 10)) +
                                               Rec("99", ""));
  for (bool goOn : {false, true}) {
    plat::ScopedScriptedMessages msgs;
    msgs->QueueAnswer(goOn ? plat::IdYes : plat::IdNo);
    plat::ScopedScriptedFileChoice files;
    files->QueueAnswer(next);
    std::istringstream in(Landranger(true));
    CNTFGBContour r;
    std::vector<NtfLine> c;
    ASSERT_EQ(ReadAll(r, in, c), 0);
    ASSERT_EQ(msgs->Texts().size(), 1u);
    EXPECT_EQ(
        msgs->Texts()[0],
        "The end of file marker has been reached and\nit indicates that there are more data files\n"
        "which form part of the same data set.\n\nDo you wish to specify the next file and "
        "continue?");
    ASSERT_EQ(c.size(), goOn ? 2u : 1u);
    if (goOn) {
      EXPECT_EQ(files->Requests()[0].filter, "All (*.*)|*.*||");
      EXPECT_EQ(c[1].x, (std::vector<int32_t>{300007, 300009}));
      EXPECT_DOUBLE_EQ(c[1].h, 200);
      EXPECT_EQ(r.m_strPath, next);
    }
  }
}

// Each triple is an x and a y of ten columns and a height of seven. Class 0100 counts as contours
// because its 05 record describes it as a contour line, so FC0100 features are candidates and the
// FC0200 one is passed over.
TEST(NtfReader, IrelandContourCodesAndCandidates) {
  std::string triple1 = Num(1000, 10) + Num(2000, 10) + Num(1234, 7);
  std::string triple2 = Num(3000, 10) + Num(4000, 10) + Num(1250, 7);
  std::string text = Rec("05", "0100" + std::string(10, ' ') + "Contour line") +
                     Rec("05", "0200" + std::string(10, ' ') + "Road") +
                     SectionMult("IR00000000", 1000, 100, 5000, 6000) + Rec("14", "      FC0100") +
                     Rec("22", "       0002" + triple1, true) + Rec("00", triple2) +
                     Rec("14", "      FC0200") + Rec("22", "       0002" + triple1, true) +
                     Rec("00", triple2) + Rec("14", "      FC0100") +
                     Rec("22", "       0001" + triple1) + Rec("22", "       0002" + triple1, true) +
                     Rec("00", triple2) + Rec("99", "");
  std::istringstream in(text);
  CNTFIRContour r;
  std::vector<NtfLine> c;
  ASSERT_EQ(ReadAll(r, in, c), 0);
  EXPECT_EQ(r.m_FeatureClasses, std::vector<std::string>{"0100"});
  EXPECT_EQ(r.m_strSection, "IR00000000");
  ASSERT_EQ(c.size(), 1u);  // the road, and the geometry after a one-point one, are none
  EXPECT_EQ(c[0].x, (std::vector<int32_t>{6000, 8000}));
  EXPECT_EQ(c[0].y, (std::vector<int32_t>{8000, 10000}));
  EXPECT_DOUBLE_EQ(c[0].h, 125);  // (int)(1250 x 0.1 + 0.5)

  // With no class described as a contour line the header fails with 15260. A later ReadNextContour
  // still returns 0 and overwrites n with 0, so a loop like the one in ReadAll would end.
  std::istringstream none(Rec("05", "0200" + std::string(10, ' ') + "Road") +
                          SectionMult("IR", 1000, 1000, 0, 0));
  CNTFIRContour r2;
  EXPECT_EQ(r2.ReadVolumeHeader(none), 15260);
  int32_t n = 5;
  double h = 5;
  EXPECT_EQ(r2.ReadNextContour(n, h), 0);
  EXPECT_EQ(n, 0);
}

// No 05 record describes the classes here, yet FC2206 is taken as a contour. The two equal triples
// show that a line whose points coincide is still returned.
TEST(NtfReader, NorthernIrelandCodes) {
  std::string triple1 = Num(10, 10) + Num(20, 10) + Num(50, 7);
  std::string text = SectionMult("NI00000000", 1000, 1000, 100, 100) + Rec("14", "      FC2206") +
                     Rec("22", "       0002" + triple1, true) + Rec("00", triple1) + Rec("99", "");
  std::istringstream in(text);
  CNTFNIContour r;
  std::vector<NtfLine> c;
  ASSERT_EQ(ReadAll(r, in, c), 0);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_DOUBLE_EQ(c[0].h, 50);
  EXPECT_EQ(c[0].x[0], 110);
}
