// WAsP power curve and PARK turbine files into turbine data, saved and read back by the
// turbine data document.
#include "conversion/waspturbdata.h"

#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Speeds in m/s (factor 1), power in W (factor 1 gives kW / 1000).
const char* const kPow =
    "Test 600 kW\r\n0\r\n1.0 1.0\r\n4 20000 0.8\r\n5 60000 0.8\r\n10 400000 0.7\r\n15 600000 0.3\r\n";

TEST(WaspTurbData, PowerCurveToTurbineFile) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CWASPTurbData t;
  ASSERT_EQ(t.ReadFile(dir.Write("t.POW", kPow), CWASPTurbData::kindPowerCurve), 0) << t.GetErrorText();
  EXPECT_EQ(t.m_nPowerRows, 4);
  EXPECT_EQ(t.m_nThrustRows, 4);
  // Comes after reading, and StoreTables after both: the same order as in the cases below. The
  // title checked next is the first line of the file.
  t.SetTurbineParameters("", 1, 2, 3, 60, 44, 28, 4, 25, 600, 14, 1.225f);
  EXPECT_EQ(t.m_header.Title, "Test 600 kW");
  EXPECT_EQ(t.m_nControlCode, 21);
  t.StoreTables();
  EXPECT_EQ(t.m_header.Format, 2);
  const std::string out = dir / "t.WTD";
  ASSERT_TRUE(t.OnSaveDocument(out));
  CWTurbData back;
  ASSERT_TRUE(back.OnOpenDocument(out)) << ::testing::PrintToString(messages->Texts());
  ASSERT_EQ(back.m_nPowerPoints, 4);
  EXPECT_FLOAT_EQ(back.m_powerSpeed[2], 10);
  // The file holds 400000 W at 10 m/s, the document 400 kW. GetPower is asked for a speed that is
  // itself a table point.
  EXPECT_FLOAT_EQ(back.m_power[2], 400);
  EXPECT_FLOAT_EQ(back.GetPower(10), 400);
  EXPECT_EQ(back.m_nThrustPoints, 4);
  // Index 3 is the fourth row, 15 m/s with a coefficient of 0.3.
  EXPECT_FLOAT_EQ(back.m_storedThrustCoeff[3], 0.3f);
  EXPECT_FLOAT_EQ(back.m_fDiameter, 44);
  EXPECT_EQ(back.GetTitle(), "Test 600 kW");
}

TEST(WaspTurbData, ThrustCurvesAndFormats) {
  struct Case {
    int32_t kind;
    const char* text;
    int32_t thrustRows, format, thrustModel;
  };
  // Kind 1 has a title and rows up to the end of the text, kind 2 a row count before each table.
  // Format 4 appears where the tables differ in length, three thrust rows against two power rows;
  // equal lengths or no thrust curve give 2.
  const Case cases[] = {
      // All thrust coefficients 0 or negative: no thrust curve, the derived selection.
      {1, "T\n0\n1 1000\n4 20 0\n5 60 -0.2\n", 0, 2, 10 * 11 + 1},
      {2, "1 2\n2\n4 20\n5 60\n0\n", 0, 2, 10 * 11 + 1},
      {2, "1 2\n2\n4 20\n5 60\n2\n4 0.8\n5 0.7\n", 2, 2, 0},
      {2, "1 2\n2\n4 20\n5 60\n3\n4 0.8\n5 0.7\n6 0.6\n", 3, 4, 0},
  };
  for (const Case& c : cases) {
    CWASPTurbData t;
    std::istringstream in(c.text);
    ASSERT_EQ(t.ReadStream(in, c.kind), 0) << c.text;
    EXPECT_EQ(t.m_nThrustRows, c.thrustRows) << c.text;
    t.SetTurbineParameters("", 1, 1, 3, 60, 44, 28, 4, 25, 600, 14, 1.225f);
    t.StoreTables();
    EXPECT_EQ(t.m_header.Format, c.format) << c.text;
    EXPECT_EQ(t.m_nThrustModel, c.thrustModel) << c.text;
    EXPECT_EQ(t.m_nPowerPoints, 2) << c.text;
    // Kind 2 opens with numbers, so the text offers no title.
    if (c.kind == 2) EXPECT_EQ(t.m_header.Title, "");
  }
}

TEST(WaspTurbData, ShortFilesAndErrors) {
  // In turn: no row after the factors, two rows where three are announced, no thrust count after a
  // complete power table, and a large count with no rows behind it.
  const std::pair<int32_t, const char*> shortFiles[] = {
      {1, "T\n0\n1 1\n"}, {2, "1 2\n3\n4 20\n5 60\n"}, {2, "1 2\n2\n4 20\n5 60\n"}, {2, "1 2\n99999\n"}};
  for (auto [kind, text] : shortFiles) {
    CWASPTurbData t;
    std::istringstream in(text);
    EXPECT_EQ(t.ReadStream(in, kind), -1) << text;
    EXPECT_EQ(t.m_nError, CWASPTurbData::errShort) << text;
  }
  CWASPTurbData t;
  EXPECT_EQ(t.GetErrorText(), "There is no error in turbine data");
  EXPECT_EQ(t.ReadFile("/nonexistent/t.POW", 3), -1);
  // The kind is checked before the file is opened: the path is missing here too, yet the error is
  // the kind's. With a valid kind the same path gives a positive error number.
  EXPECT_EQ(t.m_nError, CWASPTurbData::errKind);
  EXPECT_EQ(t.ReadFile("/nonexistent/t.POW", 1), -1);
  EXPECT_GT(t.m_nError, 0);
  EXPECT_NE(t.GetErrorText().find("CWASPTurbData"), std::string::npos);
}

}  // namespace
