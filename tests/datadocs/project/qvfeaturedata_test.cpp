/*
 * Exercises CQVFeatureData, which keeps features as ranges in one shared vertex list, through its
 * file formats, its measurements and its editing calls. Features are built in memory or read from
 * hand-written files in the current, version 1 and old layouts, and the tests check ranges,
 * rounding, error numbers and the text written back. Editing calls act on the current feature, so
 * their order matters, and removing or moving a feature shifts the ranges of others.
 */
#include "datadocs/project/qvfeaturedata.h"

#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the seven header lines that come before the records. The version is two characters
// directly in front of the first label, not a field of its own. The origin is passed as a finished
// line, so a caller can use fractions and negative numbers.
std::string Header(int dataType, const std::string& version = "02",
                   const std::string& origin = "         0         0") {
  char line[80];
  std::snprintf(line, sizeof line, "%10d %9d %9.4f %9d\n", dataType, 1, 1.0, 100);
  return "Features\n" + version + "DATATYPE   CONTYPE    DEFVAL   DEFTYPE\n" + line +
         "      WEST     SOUTH      EAST     NORTH\n         0         0       100       100\n"
         "    WEORIG    SNORIG\n" +
         origin + "\n";
}

// Vertex coordinates of feature i.
std::vector<std::pair<int32_t, int32_t>> Points(const CQVFeatureData& d, size_t i) {
  std::vector<std::pair<int32_t, int32_t>> v;
  const CQVFeature* f = d.GetFeature(i);
  // m_nFirst is a position in the shared vertex list, counted from 1, and the vertices of a
  // feature lie next to each other from there on.
  for (int32_t k = 0; k < f->m_nCount; ++k) {
    const CLocation* r = d.Vertices().GetAt(f->m_nFirst + k);
    v.emplace_back(r->m_nEasting, r->m_nNorthing);
  }
  return v;
}

TEST(QVFeatureData, WritesNewSetAsFeatureFile) {
  qvtest::TempDir dir;
  CQVFeatureData d;
  // The arguments are easting, northing, type, second value and four attributes. This call also
  // places the first vertex, so one AddVertex makes a line of two.
  d.AddFeature(10, 20, 5, 7, 0, 0, 1, 0);
  d.AddVertex(30, 40);
  d.AddFeature(0, 0, 0, 0, 1, 2, 3, 4);  // a single vertex: not written
  d.AddFeature(100, 100, 120, 0, 0, 0, 1, 0);
  // The value belongs to the latest feature and shares a number with the type in the file: 2 *
  // 10000 + 120 = 20120. Reading takes it apart again into value 2 and type 120.
  d.SetCurrentValue(2);
  d.AddVertex(200, 100);
  d.AddVertex(200, 200);
  // The origin is subtracted from the vertices on writing, so easting 30 becomes 20 and 200
  // becomes 190, while the bounds in the header stay absolute at 200. Reading adds it back.
  d.m_nOriginEasting = 10;
  ASSERT_TRUE(d.OutputData(dir / "f.qvm"));
  EXPECT_EQ(qvtest::ReadAll(dir / "f.qvm"),
            (dir / "f.qvm") +
                "\r\n"
                "02DATATYPE   CONTYPE    DEFVAL   DEFTYPE\r\n"
                "         3         1    1.0000       100\r\n"
                "      WEST     SOUTH      EAST     NORTH\r\n"
                "         0         0       200       200\r\n"
                "    WEORIG    SNORIG\r\n"
                "        10         0\r\n"
                "         2    0.0000    0.0000    0.0000         7 5 0 0 1 0\r\n"
                "         0        20\r\n"
                "        20        40\r\n"
                "         3    0.0000    0.0000    0.0000         0 20120 0 0 1 0\r\n"
                "        90       100\r\n"
                "       190       100\r\n"
                "       190       200\r\n");
  EXPECT_EQ(d.m_nDataType, 3);

  // Read back: values, types and vertices as written.
  CQVFeatureData back;
  ASSERT_EQ(back.InputData(dir / "f.qvm", false), 2);
  EXPECT_EQ(back.m_bNotFromFile, 0);
  EXPECT_EQ(back.m_nFileVersion, 2);
  EXPECT_EQ(back.Vertices().GetSectionName(), "FEATURES");
  EXPECT_EQ(back.GetFeature(0)->m_nType, 5);
  EXPECT_EQ(back.GetFeature(0)->m_nValue2, 7);
  EXPECT_EQ(back.GetFeature(1)->m_nType, 120);
  EXPECT_EQ(back.GetFeature(1)->m_nValue, 2);
  EXPECT_EQ(Points(back, 1),
            (std::vector<std::pair<int32_t, int32_t>>{{100, 100}, {200, 100}, {200, 200}}));
  // The first vertex of a feature carries the feature's type and the following one 10000. Idents
  // start again at 1 for a feature: the first has vertices 1 and 2, so position 4 is the second
  // vertex of the next one.
  EXPECT_EQ(back.Vertices().GetAt(1)->m_nType, 5);
  EXPECT_EQ(back.Vertices().GetAt(2)->m_nType, 10000);
  EXPECT_EQ(back.Vertices().GetAt(4)->m_nIdent, 2);
}

TEST(QVFeatureData, ReadingRecordsOfTheCurrentLayout) {
  qvtest::TempDir dir;
  // A record starts with its vertex count; the fifth number is the second value, the sixth the
  // type, then come the attributes. The first record has a single vertex and is not kept. The area
  // closes with 0.4 0.6, which is not exactly its first point but still counts as the closing one.
  std::string path =
      dir.Write("a.qvm", Header(3) +
                             "         1    0.0000    0.0000    0.0000         0 5 0 0 1 0\n  1 1\n"
                             "         5    0.0000    0.0000    0.0000         0 100 0 0 1 0\n"
                             "0 0\n10 0\n10 10\n0 10\n0.4 0.6\n"
                             "         4    0.0000    0.0000    0.0000         3 0 1 0 0 9\n"
                             "0 0\n5 0\n5 5\n0 0\n");
  CQVFeatureData d;
  ASSERT_EQ(d.InputData(path, false), 2);
  // The area drops its repeated closing point; the custom closed line keeps it.
  EXPECT_EQ(d.GetFeature(0)->m_nCount, 4);
  EXPECT_EQ(d.GetFeature(1)->m_nCount, 4);
  EXPECT_EQ(d.GetFeature(1)->m_nFirst, 5);
  EXPECT_EQ(d.GetFeature(1)->m_nAttribute1, 1);
  EXPECT_EQ(d.GetFeature(1)->m_nAttribute3, 0);  // 1 only when the first is 0 too
  EXPECT_EQ(d.GetFeature(1)->m_nAttribute4, 9);
  EXPECT_EQ(d.GetFeature(1)->m_nValue2, 3);
  // Measurements: the 10 m square area and the closed custom triangle.
  EXPECT_DOUBLE_EQ(d.GetValueOfVertex(2), 100.0);
  EXPECT_DOUBLE_EQ(d.GetTypeOfVertex(2), 40.0);
  EXPECT_DOUBLE_EQ(d.GetValueOfVertex(6), 12.5);
  EXPECT_DOUBLE_EQ(d.GetValueOfVertex(99), 0.0);
}

// A record's value beyond the 32-bit range gives the nearest bound, in either direction.
TEST(QVFeatureData, HugeRecordValuesSaturate) {
  qvtest::TempDir dir;
  std::string path =
      dir.Write("h.qvm", Header(3) +
                             "         2    0.0000    0.0000    0.0000   2.2e+51 0 0 0 1 0\n"
                             "0 0\n5 5\n"
                             "         2    0.0000    0.0000    0.0000  -2.2e+51 0 0 0 1 0\n"
                             "0 0\n5 5\n");
  CQVFeatureData d;
  ASSERT_EQ(d.InputData(path, false), 2);
  // Converting a double outside the range of int32_t is undefined in C++, so the value has to be
  // limited before the conversion.
  EXPECT_EQ(d.GetFeature(0)->m_nValue2, INT32_MAX);
  EXPECT_EQ(d.GetFeature(1)->m_nValue2, INT32_MIN);
}

// An origin and points west and south of zero are rounded to the nearest metre, half away
// from zero, as those east and north of it.
TEST(QVFeatureData, OriginAndPointsBelowZeroAreRounded) {
  qvtest::TempDir dir;
  std::string path =
      dir.Write("w.qvm", Header(3, "02", "    -100.5      -0.4") +
                             "         2    0.0000    0.0000    0.0000         0 5 0 0 1 0\n"
                             "-0.6 -10.5\n2.5 -2.4\n");
  CQVFeatureData d;
  ASSERT_EQ(d.InputData(path, false), 1);
  EXPECT_EQ(d.m_nOriginEasting, -101);
  EXPECT_EQ(d.m_nOriginNorthing, 0);
  // Origin and point are rounded separately and then added: -0.6 gives -1 and -1 - 101 = -102,
  // where rounding the sum -101.1 would give -101. In the same way 2.5 gives 3 and 3 - 101 = -98.
  EXPECT_EQ(Points(d, 0), (std::vector<std::pair<int32_t, int32_t>>{{-102, -11}, {-98, -2}}));
}

TEST(QVFeatureData, UnitSquareAndOpenLine) {
  CQVFeatureData d;
  d.AddFeature(0, 0, 100, 0, 0, 0, 1, 0);
  d.AddVertex(1, 0);
  d.AddVertex(1, 1);
  d.AddVertex(0, 1);
  d.AddFeature(0, 5, 3, 0, 0, 0, 1, 0);
  d.AddVertex(3, 9);
  EXPECT_DOUBLE_EQ(d.GetValueOfVertex(1), 1.0);
  // The side from the last vertex back to the first is included, which makes 4 and not 3. Vertex 5
  // is the first of the open line, which has no area and answers -1; its length from (0,5) to
  // (3,9) is the root of 9 + 16.
  EXPECT_DOUBLE_EQ(d.GetTypeOfVertex(3), 4.0);
  EXPECT_DOUBLE_EQ(d.GetValueOfVertex(5), -1.0);
  EXPECT_DOUBLE_EQ(d.GetTypeOfVertex(6), 5.0);
  CQVFeatureData one;
  one.AddFeature(0, 0, 100, 0, 0, 0, 1, 0);
  EXPECT_DOUBLE_EQ(one.GetTypeOfVertex(1), 0.0);
  EXPECT_DOUBLE_EQ(one.GetValueOfVertex(1), 0.0);
}

TEST(QVFeatureData, ReadFailuresAndVersionOneRecords) {
  qvtest::TempDir dir;
  CQVFeatureData d;
  EXPECT_EQ(d.InputData(dir.Write("b.qvm", Header(7) + "2 0 5 0 0 1 0\n0 0\n1 1\n"), false), -1);
  EXPECT_EQ(d.m_nError, 15204);
  // The second record is missing a point or a whole record: three vertices are announced and two
  // follow. The read fails, but the set keeps what it had, so a caller cannot take -1 to mean an
  // empty set.
  EXPECT_EQ(d.InputData(dir.Write("s.qvm", Header(3) + "3 0 0 0 0 5 0 0 1 0\n0 0\n1 1\n"), false),
            -1);
  EXPECT_EQ(d.m_nError, 15203);
  EXPECT_EQ(d.GetFeatureCount(), 1u);  // what was read stays
  EXPECT_EQ(d.InputData(dir / "missing.qvm", false), -1);
  EXPECT_EQ(d.m_nError, 2);
  EXPECT_EQ(d.InputData(dir.Write("t.qvm", "Features\n02\n"), false), -1);

  // Version 1: count, value, code, attributes.
  ASSERT_EQ(
      d.InputData(dir.Write("v1.qvm", Header(3, "01") + "2 6.6 20003 0 0 1 0\n0 0\n1 1\n"), false),
      1);
  EXPECT_EQ(d.GetFeature(0)->m_nType, 3);
  EXPECT_EQ(d.GetFeature(0)->m_nValue, 2);
  EXPECT_EQ(d.GetFeature(0)->m_nValue2, 7);
  EXPECT_EQ(d.m_nFileVersion, 1);
}

TEST(QVFeatureData, OldLayout) {
  qvtest::TempDir dir;
  // Records of this layout have no vertex count: a line starting with -1 opens a feature, and
  // points follow until the next such line. Version 01 stands in the header here too, so the
  // version does not tell the two layouts apart. The feature of type 7 has one point and is left
  // out.
  std::string path =
      dir.Write("o.qvm", Header(3, "01", "       100       200") +
                             "-1 4.4 20101\n1 1\n5 1\n5 5\n1 1\n-1 0 7\n3 3\n-1 0 8\n2 2\n4 4\n");
  CQVFeatureData d;
  EXPECT_EQ(d.ReadHeader(path), 3);
  EXPECT_EQ(d.m_bOldFormat, 1);
  ASSERT_EQ(d.InputData(path, false), 2);
  EXPECT_EQ(d.GetFeature(0)->m_nType, 101);
  EXPECT_EQ(d.GetFeature(0)->m_nValue, 2);
  EXPECT_EQ(d.GetFeature(0)->m_nValue2, 4);
  EXPECT_EQ(d.GetFeature(0)->m_nCount, 3);  // closing point dropped
  EXPECT_EQ(Points(d, 1), (std::vector<std::pair<int32_t, int32_t>>{{102, 202}, {104, 204}}));
}

TEST(QVFeatureData, AppendingAndStoredNames) {
  qvtest::TempDir dir;
  std::string a = dir.Write("a.qvm", Header(3) + "2 0 0 0 0 5 0 0 1 0\n0 0\n1 1\n");
  std::string b = dir.Write("b.qvm", Header(4) + "2 0 0 0 0 6 0 0 1 0\n5 5\n6 6\n");
  CQVFeatureData d;
  ASSERT_EQ(d.InputData(a, false), 1);
  // Appending returns the size of the whole set, not the number added. The second file gets key 1,
  // and its data type replaces that of the first.
  ASSERT_EQ(d.InputData(b, true), 2);
  EXPECT_EQ(d.GetFeature(1)->m_nFileKey, 1);
  EXPECT_EQ(d.m_nDataType, 4);
  ASSERT_EQ(d.m_FileNames.size(), 2u);
  // Key 0 is already stored, so the name passed here has no effect and the feature belongs to the
  // first file, although it is added after those of the second.
  d.StartFeature("ignored", "", 0, 50, 50, 7, 0, 0, 0, 1, 0);
  d.AddVertex(60, 60);
  EXPECT_EQ(d.GetCurrent()->m_nFileKey, 0);
  // Features are sorted into the stored files by key: the first file gets its own and the new one,
  // the second keeps one.
  ASSERT_TRUE(d.OutputDataToStoredNames());
  CQVFeatureData ra, rb;
  EXPECT_EQ(ra.InputData(a, false), 2);
  EXPECT_EQ(rb.InputData(b, false), 1);
  EXPECT_EQ(ra.GetFeature(1)->m_nType, 7);

  // A new file key adds a stored file.
  d.StartFeature(dir / "c.qvm", "Third", 9, 0, 0, 8, 0, 0, 0, 1, 0);
  // Key 9 is not stored yet; the feature gets the next free key, 2, and not the number passed.
  EXPECT_EQ(d.GetCurrent()->m_nFileKey, 2);
  EXPECT_EQ(d.m_strTitle, "Third");
  EXPECT_EQ(d.m_FileNames.size(), 3u);
}

TEST(QVFeatureData, EditingTheCurrentFeature) {
  CQVFeatureData d;
  d.AddVertex(1, 1);  // nothing to edit yet
  EXPECT_EQ(d.Vertices().GetCount(), 0);
  d.AddFeature(0, 0, 3, 0, 0, 0, 1, 0);
  d.AddVertex(10, 0);
  d.AddVertex(20, 0);
  d.AddVertexWithHeight(1, 5, 5);  // after the first vertex
  EXPECT_EQ(d.GetCurrent()->m_nCount, 4);
  EXPECT_EQ(Points(d, 0),
            (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {5, 5}, {10, 0}, {20, 0}}));
  // An insertion in the middle renumbers the vertices behind it, so idents stay 1 to 4 without
  // gaps.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(d.Vertices().GetAt(k)->m_nIdent, k);
  EXPECT_EQ(d.Vertices().GetAt(2)->m_nType, 100000);
  // In spite of the name, the argument picks the vertex: position 3, the point (10,0), goes and
  // not the last one.
  EXPECT_EQ(d.RemoveLastVertex(3), 3);
  EXPECT_EQ(Points(d, 0), (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {5, 5}, {20, 0}}));
  EXPECT_EQ(d.Vertices().GetHighestIdent(), 3);
  EXPECT_EQ(d.m_nEast, 20);

  d.AddFeature(100, 100, 110, 0, 0, 0, 1, 0);
  d.AddVertex(110, 100);
  d.AddFeature(200, 200, 120, 0, 0, 0, 1, 0);
  // A feature cannot be left without vertices, so it goes as a whole and editing is switched off.
  // The AddVertex below then has no effect and 3 + 2 = 5 vertices remain.
  EXPECT_EQ(d.RemoveLastVertex(d.GetCurrent()->m_nFirst), 0);  // its only vertex
  EXPECT_EQ(d.GetFeatureCount(), 2u);
  EXPECT_EQ(d.m_bEditing, 0);
  d.AddVertex(1, 1);  // editing is off
  EXPECT_EQ(d.Vertices().GetCount(), 5);

  // The feature moves to the end of the set and becomes the current one. Its vertices move as
  // well: the other feature, with two, now starts at 1 and this one at 3. Editing is on again.
  d.BringToFront(0);
  EXPECT_EQ(d.GetCurrentType(), 3);
  EXPECT_EQ(d.GetFeature(0)->m_nFirst, 1);
  EXPECT_EQ(d.GetFeature(1)->m_nFirst, 3);
  EXPECT_EQ(Points(d, 1), (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {5, 5}, {20, 0}}));
  EXPECT_EQ(d.m_bEditing, 1);
  d.RemoveLastFeature();
  d.RemoveLastFeature();
  EXPECT_EQ(d.GetFeatureCount(), 0u);
  EXPECT_EQ(d.GetCurrentType(), 0);
  EXPECT_EQ(d.m_bModified, 1);
}

TEST(QVFeatureData, UnwritableFileIsReported) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CQVFeatureData d;
  d.AddFeature(0, 0, 3, 0, 0, 0, 1, 0);
  d.AddVertex(1, 1);
  EXPECT_FALSE(d.OutputData(dir / "no/such/f.qvm"));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_NE(msgs->Texts()[0].find("CQVFeatureData::OutputData()"), std::string::npos);
}

}  // namespace
