// Raw wind records into a wind rose: the sample mast series against numpy's binning of
// it, records joined from several long lines, and values no range check catches.
#include "conversion/windrawdata.h"

#include "platform/messagebox.h"
#include "platform/process.h"
#include "tests/support/tempdir.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int32_t kNoColumns[CWindRawData::pCount] = {0, 0, 0, 0, 0, 0, 0};

// 12 sectors, 1 m/s bins from 0 to 50, calm 0: the output page's defaults.
void DefaultTable(CWindRawData& raw, int32_t hours = 8766) {
  ASSERT_TRUE(raw.SetTableDefinition("", hours, 3, 0.14f, 0.1f, 0, 50, 1, 0, 12));
}

// Speed in column 1, direction in column 2 of n parameters, one line a record.
void SpeedAndDirection(CWindRawData& raw, int32_t parameters, int32_t lines = 1,
                       double maxDirection = 360) {
  int32_t cols[CWindRawData::pCount] = {1, 0, 0, 0, 2, 0, 0};
  ASSERT_TRUE(raw.SetRecordLayout(0, 0, 0, lines, parameters, cols));
  raw.SetParameterLimits(CWindRawData::pV1, 0, 50, 1, 0);
  raw.SetParameterLimits(CWindRawData::pDirection, 0, maxDirection, 1, 0);
}

TEST(WindRawData, SampleMastAgainstNumpy) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  const std::string series = std::string(QV_SAMPLES_DIR) + "/Sample/WindData/SMPMAST.TXT";
  const std::string ref = dir / "ref.txt";
  plat::Process p;
  ASSERT_TRUE(p.Start({"/usr/bin/python3", std::string(QV_CONVERSION_TEST_DIR) + "/rawwind_reference.py",
                       series, ref, "8766", "5"}));
  p.Wait(-1);
  ASSERT_EQ(p.ExitCode(), 0);

  CWindRawData raw;
  DefaultTable(raw);
  // Date, time, speed and deviation at 60 m and 40 m, direction, temperature, pressure, sun.
  const int32_t cols[CWindRawData::pCount] = {3, 5, 4, 6, 7, 8, 9};
  ASSERT_TRUE(raw.SetRecordLayout(2, 1, 0, 1, 10, cols));
  raw.SetParameterLimits(CWindRawData::pV1, 0, 50, 1, 0);
  raw.SetParameterLimits(CWindRawData::pV2, 0, 50, 1, 0);
  raw.SetParameterLimits(CWindRawData::pSquare1, 0, 50, 1, 0);
  raw.SetParameterLimits(CWindRawData::pSquare2, 0, 50, 1, 0);
  raw.SetParameterLimits(CWindRawData::pDirection, 0, 360, 1, 0);
  raw.SetParameterLimits(CWindRawData::pTemperature, -50, 60, 1, 0);
  raw.SetParameterLimits(CWindRawData::pPressure, 800, 1100, 1, 0);
  raw.m_fHeight1 = 60, raw.m_fHeight2 = 40, raw.m_fSampleTime = 60;
  raw.m_nDeviationForm = 1;
  ASSERT_EQ(raw.ReadFile(series), 0);
  EXPECT_EQ(raw.m_nObservations, 8760);
  EXPECT_EQ(raw.m_nBinned, 8760);
  EXPECT_EQ(raw.m_nBinnedV2, 8760);
  EXPECT_EQ(raw.m_nTempPres, 8760);
  EXPECT_EQ(raw.m_dDataHours, 8760);
  EXPECT_EQ(raw.m_strFileTitle, "Sample mast, hourly means of 2001");
  const std::string out = dir / "SMPMAST.QVR";
  ASSERT_TRUE(raw.ComputeAndSave(out));
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts().front();

  // The rose in memory against numpy; the file as the landed rose reads it against the
  // rose at the precision the file keeps.
  CQVRoseData rose(nullptr);
  ASSERT_TRUE(rose.OnOpenDocument(out));
  ASSERT_EQ(rose.NoOfSectors, 12);
  ASSERT_EQ(rose.NoOfWindSpeeds, 50);
  std::ifstream in(ref);
  double total = 0;
  for (int32_t s = 0; s < 12; ++s)
    for (int32_t b = 0; b < 50; ++b) {
      double h = 0;
      in >> h;
      EXPECT_NEAR(raw.TableValue(s, b), h, 1e-3) << s << " " << b;
      EXPECT_NEAR(rose.TableValue(s, b), raw.TableValue(s, b), 0.0051) << s << " " << b;
      total += raw.TableValue(s, b);
    }
  EXPECT_NEAR(total, 8766, 0.05);
  for (int32_t s = 0; s < 12; ++s) {
    const size_t k = static_cast<size_t>(s);
    double mean = 0, turbulence = 0;
    in >> mean >> turbulence;
    EXPECT_NEAR(raw.m_meanSpeed[k], mean, 1e-4) << s;
    EXPECT_NEAR(raw.m_turbulence[k], turbulence, 1e-5) << s;
    EXPECT_NEAR(rose.m_meanSpeed[k], raw.m_meanSpeed[k], 5.1e-4) << s;
    EXPECT_NEAR(rose.m_turbulence[k], raw.m_turbulence[k], 5.1e-6) << s;
  }
  ASSERT_TRUE(in.good());
}

// Five lines a record of 300 characters each read as one record each; one line of 900
// as one record too.
TEST(WindRawData, LongLinesAndJoinedRecords) {
  qvtest::TempDir dir;
  auto padded = [](const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); };
  std::string five, one;
  for (int r = 0; r < 3; ++r) {
    five += padded("7.5", 300) + "\r\n" + padded("200", 300) + "\r\n";
    for (int k = 0; k < 3; ++k) five += padded("1", 300) + "\r\n";
    one += padded("7.5 200", 900) + " 1\r\n";
  }
  CWindRawData a;
  DefaultTable(a);
  SpeedAndDirection(a, 5, 5);
  ASSERT_EQ(a.ReadStream(*std::make_unique<std::istringstream>(five)), 0);
  EXPECT_EQ(a.m_nObservations, 3);
  EXPECT_EQ(a.m_nBinned, 3);
  CWindRawData b;
  DefaultTable(b);
  SpeedAndDirection(b, 3);
  ASSERT_EQ(b.ReadStream(*std::make_unique<std::istringstream>(one)), 0);
  EXPECT_EQ(b.m_nObservations, 3);
  EXPECT_EQ(b.m_nBinned, 3);
  EXPECT_NEAR(b.m_dMeanSpeedAll, 7.5, 1e-6);
  EXPECT_NEAR(b.m_dMeanSpeedTable, 7.5, 1e-6);
}

TEST(WindRawData, NonFiniteAndHugeDirections) {
  struct Case {
    const char* record;
    double maxDirection;
    int32_t binned;
  };
  const Case cases[] = {
      {"8 nan\n", 360, 0},
      {"8 1e30\n", 1e38, 1},
      {"8 inf\n", 1e308, 0},
      {"8 370\n", 360, 0},  // above the limit
      {"8 360\n", 360, 1},
  };
  for (const Case& c : cases) {
    CWindRawData raw;
    DefaultTable(raw);
    SpeedAndDirection(raw, 2, 1, c.maxDirection);
    std::istringstream in(c.record);
    ASSERT_EQ(raw.ReadStream(in), 0);
    EXPECT_EQ(raw.m_nObservations, 1) << c.record;
    EXPECT_EQ(raw.m_nBinned, c.binned) << c.record;
  }
}

// Calms keep their share of the year; the records-to-read count takes bad records too.
TEST(WindRawData, CallsAndRecordCount) {
  CWindRawData raw;
  ASSERT_TRUE(raw.SetTableDefinition("T", 8760, 3, 0.14f, 0.1f, 0, 50, 1, 0.5f, 12));
  int32_t cols[CWindRawData::pCount] = {1, 0, 0, 0, 2, 0, 0};
  ASSERT_TRUE(raw.SetRecordLayout(0, 0, 5, 1, 2, cols));
  raw.SetParameterLimits(CWindRawData::pV1, 0, 50, 1, 0);
  raw.SetParameterLimits(CWindRawData::pDirection, 0, 360, 1, 0);
  std::istringstream in("0.2 90\n99 90\n6 90\n6 100\n0.1 400\n6 90\n");
  ASSERT_EQ(raw.ReadStream(in), 0);
  EXPECT_EQ(raw.m_nObservations, 5);
  EXPECT_EQ(raw.m_nCalms, 1);
  EXPECT_EQ(raw.m_nBinned, 2);
  double sum = 0;
  for (float f : raw.m_frequency) sum += f;
  EXPECT_NEAR(sum, 2.0 / 3.0, 1e-6);
  EXPECT_NEAR(raw.m_dMeanSpeedAll, (6 + 6) / 3.0, 1e-6);
  EXPECT_EQ(raw.m_header.Title, "T");
}

TEST(WindRawData, LayoutAndFileErrors) {
  CWindRawData raw;
  DefaultTable(raw);
  int32_t beyond[CWindRawData::pCount] = {3, 0, 0, 0, 2, 0, 0};
  EXPECT_FALSE(raw.SetRecordLayout(0, 0, 0, 1, 2, beyond));
  EXPECT_FALSE(raw.SetRecordLayout(0, 0, 0, 101, 2, kNoColumns));
  EXPECT_EQ(raw.ReadFile("/nonexistent/raw.txt"), -1);
  EXPECT_GT(raw.m_nError, 0);
  // The conversion's reader names itself as the place.
  EXPECT_NE(raw.GetErrorText().find("CWindRawData"), std::string::npos) << raw.GetErrorText();
  EXPECT_EQ(CWindRawData().GetErrorText(), "There is no error in raw wind data");
}

}  // namespace
