// WAsP histogram and resource files into wind roses, saved and read back by the rose
// document.
#include "conversion/wasprosedata.h"

#include "foundation/weibull.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

// Four sectors of 25 %, per-mille rows at 1, 2 and 3 m/s (factor 1), height 10 m.
const char* const kTab =
    "Test station\r\n  55.0  12.0  10.0\r\n 4 1.0 0.0 0\r\n 25.0 25.0 25.0 25.0\r\n"
    " 1 100 200 300 400\r\n 2 400 300 200 100\r\n 3 500 500 500 500\r\n";

// A resource line: label, x, y, z, height, A, k, power density, sectors, then the
// per-sector frequency (tenths of a percent), A (dm/s) and k (hundredths).
std::string RsfLine(const char* label, int sectors, int frequency, int a, int k) {
  char head[80];
  std::snprintf(head, sizeof head, "%-10s%10.1f%10.1f%8.1f%5.1f%5.2f%6.3f%15.0f%3d", label, 410000.0, 5612000.0,
                123.0, 60.0, 7.5, 2.1, 400.0, sectors);
  std::string line = head;
  for (int s = 0; s < sectors; ++s) {
    char t[32];
    std::snprintf(t, sizeof t, "%4d%4d%5d", frequency + s, a + s, k);
    line += t;
  }
  while (line.size() < 240) line += ' ';
  return line;
}

TEST(WaspRoseData, HistogramToFrequencyTable) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  struct Case {
    int32_t hours;
    float frequency0;
  };
  for (const Case c : {Case{8760, 0.25f}, Case{8766, 2190.0f / 8766}}) {
    CWASPRoseData r;
    ASSERT_EQ(r.ReadFile(dir.Write("h.TAB", kTab), CWASPRoseData::kindHistogram), 0) << r.GetErrorText();
    EXPECT_EQ(r.m_nRows, 3);
    EXPECT_EQ(r.m_nSectors, 4);
    EXPECT_TRUE(r.m_bFrequencyLine);
    ASSERT_TRUE(r.SetRoseParameters("", c.hours, 3, 0.143f, 0.1f));
    const std::string out = dir / "h.QVR";
    ASSERT_TRUE(r.ComputeAndSave(out));
    CQVRoseData back(nullptr);
    ASSERT_TRUE(back.OnOpenDocument(out)) << ::testing::PrintToString(messages->Texts());
    EXPECT_EQ(back.m_header.Title, "Test station");
    EXPECT_EQ(back.HoursInYear, c.hours);
    EXPECT_EQ(back.BinPosition, 3);
    EXPECT_FLOAT_EQ(back.ReferenceHeight, 10);
    ASSERT_EQ(back.NoOfWindSpeeds, 3);
    ASSERT_EQ(back.NoOfSectors, 4);
    // 25 % x 8.76 x per mille; the year of 8760 hours is not scaled to 8766.
    EXPECT_NEAR(back.TableValue(0, 0), 219, 1e-2);
    EXPECT_NEAR(back.TableValue(0, 1), 876, 1e-2);
    EXPECT_NEAR(back.TableValue(3, 0), 876, 1e-2);
    EXPECT_NEAR(back.m_frequency[0], c.frequency0, 1e-4);
    // Row speeds are bin ends: centres 0.5, 1.5 and 2.5.
    EXPECT_NEAR(back.m_meanSpeed[0], (0.5 * 219 + 1.5 * 876 + 2.5 * 1095) / 2190, 1e-3);
    EXPECT_NEAR(back.m_meanSpeed[3], (0.5 * 876 + 1.5 * 219 + 2.5 * 1095) / 2190, 1e-3);
    EXPECT_NEAR(back.m_weibullScale[0], back.m_meanSpeed[0] / GammaFunction(1 + 1 / back.m_weibullShape[0]), 1e-3);
    EXPECT_NEAR(back.m_exponent[0], 0.143, 1e-5);
    EXPECT_NEAR(back.m_turbulence[0], 0.1, 1e-5);
  }
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(WaspRoseData, LayoutFlagsAndScaling) {
  struct Case {
    const char* text;
    int32_t rows;
    float speed0, value00, value10;  // row 0 speed, sector 0 of rows 0 and 1 after scaling
  };
  const Case cases[] = {
      // No frequency line: values as read; 3000 hours are not scaled.
      {"T\n0 0 50\n1 2.0 0 0\nx\n1 1000\n2 2000\n", 2, 2, 1000, 2000},
      // 20000 hours are scaled down to the year.
      {"T\n0 0 50\n1 1.0 0 0\n\n1 8000\n2 12000\n", 2, 1, 8000 * 0.438f, 12000 * 0.438f},
      // Cumulative from the top: one row fewer, at the next row's speed.
      {"T\n0 0 50\n1 1.0 0 -1\n-\n1 5000\n2 3000\n3 1000\n", 2, 2, 2000, 2000},
      // Cumulative from the bottom: the first row stays.
      {"T\n0 0 50\n1 1.0 0 1\n-\n1 1000\n2 3000\n3 6000\n", 3, 1, 1000, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CWASPRoseData r;
    std::istringstream in(c.text);
    ASSERT_EQ(r.ReadStream(in, CWASPRoseData::kindHistogram), 0) << r.GetErrorText();
    EXPECT_FALSE(r.m_bFrequencyLine);
    ASSERT_EQ(r.m_nRows, c.rows);
    ASSERT_TRUE(r.SetRoseParameters("Given", 8760, 1, 0, 0.1f));
    ASSERT_TRUE(r.ComputeSectors());
    EXPECT_EQ(r.m_header.Title, "Given");
    EXPECT_FLOAT_EQ(r.m_binSpeed[0], c.speed0);
    EXPECT_NEAR(r.TableValue(0, 0), c.value00, 1e-2);
    EXPECT_NEAR(r.TableValue(0, 1), c.value10, 1e-2);
    double total = 0;
    for (int32_t b = 0; b < r.NoOfWindSpeeds; ++b) total += r.TableValue(0, b);
    EXPECT_NEAR(r.m_frequency[0], total / 8760, 1e-5);
  }
}

TEST(WaspRoseData, WeibullValuesFromHistogramAndResource) {
  {
    CWASPRoseData r;
    std::istringstream in("W\n0 0 30\n2 1.0 0 2\n40 60\n8.0 6.5\n2.0 1.8\n");
    ASSERT_EQ(r.ReadStream(in, CWASPRoseData::kindHistogram), 0) << r.GetErrorText();
    EXPECT_EQ(r.m_nForm, CWASPRoseData::formWeibull);
    ASSERT_TRUE(r.SetRoseParameters("", 8766, 2, 0.03f, 0.12f));
    ASSERT_TRUE(r.ComputeSectors());
    EXPECT_EQ(r.GetRoseLayout(), 1);
    EXPECT_EQ(r.DistributionType, 2);
    EXPECT_FLOAT_EQ(r.m_frequency[1], 0.6f);
    EXPECT_FLOAT_EQ(r.m_weibullScale[1], 6.5f);
    EXPECT_FLOAT_EQ(r.m_weibullShape[1], 1.8f);
    EXPECT_NEAR(r.m_meanSpeed[0], 8.0 * GammaFunction(1.5), 1e-5);
    EXPECT_FLOAT_EQ(r.m_z0[0], 0.03f);
    EXPECT_FLOAT_EQ(r.ReferenceHeight, 30);
  }
  // Header and short lines are no points; the second data line is point 2.
  const std::string rsf = "Resource grid header\r\n\r\n" + RsfLine("P1", 12, 80, 70, 205) + "\r\n" +
                          std::string(226, ' ') + "\n" + RsfLine("P2", 12, 90, 60, 190) + "\r\n";
  qvtest::TempDir dir;
  CWASPRoseData r;
  r.m_nPoint = 2;
  ASSERT_EQ(r.ReadFile(dir.Write("g.RSF", rsf), CWASPRoseData::kindResource), 0) << r.GetErrorText();
  EXPECT_EQ(r.m_strFileTitle, "P2         X,Y,Z =   410000.0 5612000.0   123.0");
  EXPECT_EQ(r.m_nSectors, 12);
  ASSERT_TRUE(r.SetRoseParameters("", 8760, 3, 0.143f, 0.1f));
  const std::string out = dir / "g.QVR";
  ASSERT_TRUE(r.ComputeAndSave(out));
  plat::ScopedScriptedMessages messages;
  CQVRoseData back(nullptr);
  ASSERT_TRUE(back.OnOpenDocument(out));
  ASSERT_EQ(back.NoOfSectors, 12);
  EXPECT_FLOAT_EQ(back.ReferenceHeight, 60);
  EXPECT_NEAR(back.m_frequency[3], 0.093, 1e-5);
  EXPECT_NEAR(back.m_weibullScale[3], 6.3, 1e-4);
  EXPECT_NEAR(back.m_weibullShape[3], 1.9, 1e-4);
  EXPECT_NEAR(back.m_meanSpeed[3], 6.3 * GammaFunction(1 + 1 / 1.9), 1e-3);
  EXPECT_EQ(back.m_header.Title, r.m_strFileTitle);
  // No third point.
  r.m_nPoint = 3;
  EXPECT_EQ(r.ReadFile(dir / "g.RSF", CWASPRoseData::kindResource), -1);
  EXPECT_EQ(r.m_nError, CWASPRoseData::errShort);
  EXPECT_FALSE(r.m_bLoaded);
}

TEST(WaspRoseData, RefusedFiles) {
  struct Case {
    int32_t kind;
    const char* text;
    int32_t error;
  };
  const Case cases[] = {
      {3, "T\n0 0 10\n1 1 0 0\n1\n1 1\n", CWASPRoseData::errKind},
      {1, "T\n0 0 10\n1 1 0 0\n1\n", CWASPRoseData::errShort},       // no speed row
      {1, "T\n0 0 10\n0 1 0 0\n1\n1 1\n", CWASPRoseData::errKind},   // no sector
      {1, "T\n0 0 10\n99999 1 0 0\n1\n1 1\n", CWASPRoseData::errKind},
      {1, "T\n0 0 nan\n1 1 0 0\n1\n1 1\n", CWASPRoseData::errKind},  // a height that is no number
      {1, "T\n0 0 10\n1 1 0 2\n1\n", CWASPRoseData::errShort},       // Weibull lines missing
      {2, "short line\n", CWASPRoseData::errShort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CWASPRoseData r;
    std::istringstream in(c.text);
    EXPECT_EQ(r.ReadStream(in, c.kind), -1);
    EXPECT_EQ(r.m_nError, c.error);
    EXPECT_FALSE(r.m_bLoaded);
    EXPECT_FALSE(r.SetRoseParameters("", 8760, 1, 0, 0.1f));
    EXPECT_NE(r.GetErrorText().find("CWASPRoseData"), std::string::npos) << r.GetErrorText();
  }
  CWASPRoseData r;
  EXPECT_EQ(r.GetErrorText(), "There is no error in rose data");
  EXPECT_EQ(r.ReadFile("/nonexistent/none.TAB", 1), -1);
  EXPECT_GT(r.m_nError, 0);
  EXPECT_NE(r.m_nError, CWASPRoseData::errShort);
}

}  // namespace
