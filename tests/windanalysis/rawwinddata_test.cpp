// The two-height raw wind data: the rose it lays out, the accumulation of records, the
// sector values and the shear, the saved rose and the errors.
#include "windanalysis/rawwinddata.h"

#include "datadocs/timeseries/timeseries.h"

#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Record = CRawWindData::Record;

// A source over a list of records (V1, V2, first and second deviation, direction).
CRawWindData::RecordSource FromList(const std::vector<std::array<float, 5>>& rows) {
  auto i = std::make_shared<size_t>(0);
  return [rows, i](Record& r) {
    if (*i >= rows.size()) return false;
    const auto& row = rows[(*i)++];
    for (size_t f = 0; f < 5; ++f) {
      r.value[f] = row[f];
      r.valid[f] = true;
    }
    r.valid[CRawWindData::kTemperature] = r.valid[CRawWindData::kPressure] = true;
    return true;
  };
}

void SetUp12(CRawWindData& raw, float maximum = 25) {
  ASSERT_TRUE(raw.SetUpRose("SMP", "Mast 1", 8766, 3, 0.14f, 0.1f, 0, maximum, 1, 0, 12, -15));
}

TEST(RawWindDataRose, BinsAndSectorsFromTheSettings) {
  CRawWindData raw;
  SetUp12(raw);
  EXPECT_EQ(raw.NoOfWindSpeeds, 25);
  EXPECT_FLOAT_EQ(raw.m_binSpeed[0], 0.5f);
  EXPECT_FLOAT_EQ(raw.m_binSpeed[24], 24.5f);
  EXPECT_EQ(raw.DistributionType, 3);
  EXPECT_EQ(raw.BinPosition, 1);
  EXPECT_EQ(raw.m_header.Title, "Mast 1");
  EXPECT_FLOAT_EQ(raw.m_sectorStart[0], -15);
  EXPECT_FLOAT_EQ(raw.m_sectorEnd[11], 345);
  EXPECT_FLOAT_EQ(raw.m_weibullScale[4], 9.027f);
  EXPECT_FLOAT_EQ(raw.m_meanSpeed[4], 8.0f);
  EXPECT_FLOAT_EQ(raw.m_exponent[4], 0.14f);
  SetUp12(raw, 25.5f);
  EXPECT_EQ(raw.NoOfWindSpeeds, 26);
  EXPECT_FALSE(raw.SetUpRose("SMP", "", 8766, 1, 0, 0.1f, 0, 25, 0, 0, 12, -15));
  EXPECT_FALSE(raw.SetUpRose("SMP", "", 8766, 1, 0, 0.1f, 0, 25, 1, 0, 40, -15));
}

TEST(RawWindDataAccumulation, RecordsFallInTheirBinsAndSectors) {
  plat::ScopedScriptedMessages messages;
  CRawWindData raw;
  SetUp12(raw);
  raw.SetColumns(0, 5, 1, 0, 3, 0, 5, 0, 0);
  raw.m_fSampleTime = 60;
  // 350 and 10 degrees: the north sector (-15 to 15); 25 (the top edge): the last bin;
  // 25.5: none; -710 folds to 10 and 1e30 to a sector of its own without a loop.
  raw.AccumulateRecords(FromList({{5.2f, 0, 0.52f, 0, 350},
                                  {5.8f, 0, 0.58f, 0, 10},
                                  {25.0f, 0, 2.5f, 0, 100},
                                  {25.5f, 0, 2.5f, 0, 100},
                                  {6.4f, 0, 0.64f, 0, -710},
                                  {7.0f, 0, 0.7f, 0, 1e30f}}));
  EXPECT_EQ(raw.m_nRead, 6);
  EXPECT_EQ(raw.m_nPlacedV1, 5);
  EXPECT_EQ(raw.m_nDataComputed, 1);
  EXPECT_FLOAT_EQ(raw.m_v1Hours[5 * 12 + 0], 2.0f);
  EXPECT_FLOAT_EQ(raw.m_v1Hours[6 * 12 + 0], 1.0f);
  EXPECT_FLOAT_EQ(raw.m_v1Hours[24 * 12 + 3], 1.0f);
  EXPECT_FLOAT_EQ(raw.m_v1Mean[5 * 12 + 0], 5.5f);
  EXPECT_NEAR(raw.m_v1Turbulence[5 * 12 + 0], 0.1f, 1e-6);
  EXPECT_FLOAT_EQ(raw.m_fTotalHours, 5.0f);
  // Frequencies from the measured hours scaled to the year, means from the bin centres.
  EXPECT_NEAR(raw.m_frequency[0], 3.0 / 5, 1e-6);
  EXPECT_NEAR(raw.m_meanSpeed[0], (5.5 * 2 + 6.5) / 3, 1e-5);
  EXPECT_NEAR(raw.m_turbulence[0], 0.1, 1e-6);
  EXPECT_NEAR(raw.m_frequency[3], 1.0 / 5, 1e-6);
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(RawWindDataShear, ExponentAndRoughnessFromTwoHeights) {
  struct Case {
    float v1, v2, exponent, z0;
  } cases[] = {{6.5f, 7.5f, 0.130256f, 0.00792f},  // bin-centre means 6.5 and 7.5
               {6.5f, 6.5f, 0.0f, 0.0001f}};
  for (const Case& c : cases) {
    plat::ScopedScriptedMessages messages;
    CRawWindData raw;
    SetUp12(raw);
    raw.SetColumns(0, 5, 1, 2, 3, 4, 5, 0, 0);
    raw.m_fHeight1 = 10;
    raw.m_fHeight2 = 30;
    std::vector<std::array<float, 5>> rows(50, {c.v1, c.v2, 0.5f, 0.5f, 95});
    raw.AccumulateRecords(FromList(rows));
    const double r = 6.5 / c.v2;
    EXPECT_NEAR(raw.m_exponent[3], std::log10(r) / std::log10(10.0 / 30), 1e-6);
    EXPECT_NEAR(raw.m_exponent[3], c.exponent, 1e-5);
    if (c.v1 != c.v2) {
      EXPECT_NEAR(raw.m_z0[3], std::exp((r * std::log(30.0) - std::log(10.0)) / (r - 1)), 1e-6);
    }
    EXPECT_NEAR(raw.m_z0[3], c.z0, 1e-4);
    EXPECT_TRUE(messages->Texts().empty());
  }
  // The worked example of means 6 and 7 through the same formulas.
  const double r = 6.0 / 7.0;
  EXPECT_NEAR(std::log10(r) / std::log10(10.0 / 30), 0.1403, 1e-4);
  EXPECT_NEAR(std::exp((r * std::log(30.0) - std::log(10.0)) / (r - 1)), 0.0137, 1e-4);
}

TEST(RawWindDataSectors, WeibullScaleFollowsTheMeanAndTheGammaPolynomial) {
  CRawWindData raw;
  SetUp12(raw);
  std::array<std::array<float, 36>, 100> table{};
  // Hours of a Rayleigh-like sector whose fit has k of about 2.
  for (int b = 0; b < 25; ++b) {
    const double lo = b, hi = b + 1.0, A = 8.0;
    table[static_cast<size_t>(b)][2] = static_cast<float>(
        1000 * (std::exp(-std::pow(lo / A, 2)) - std::exp(-std::pow(hi / A, 2))));
  }
  raw.SetHourTable(table);
  ASSERT_TRUE(raw.ComputeSectors());
  EXPECT_NEAR(raw.m_weibullShape[2], 2.0, 0.01);
  const double k = raw.m_weibullShape[2];
  const double gamma = 1 - 0.5748646 / k + 0.9512363 / (k * k) - 0.6998588 / std::pow(k, 3) +
                       0.4245549 / std::pow(k, 4) - 0.1010678 / std::pow(k, 5);
  EXPECT_NEAR(raw.m_weibullScale[2], raw.m_meanSpeed[2] / gamma, 1e-4);
  // An empty sector: mean, A and frequency 0, k 2.
  EXPECT_EQ(raw.m_meanSpeed[5], 0.0f);
  EXPECT_EQ(raw.m_weibullScale[5], 0.0f);
  EXPECT_EQ(raw.m_weibullShape[5], 2.0f);
  EXPECT_EQ(raw.m_frequency[5], 0.0f);
}

TEST(RawWindDataFiles, SiteFileThroughTheSeriesDefinitionAndTheSavedRose) {
  qvtest::TempDir dir;
  CTimeSeries reader;
  // Two lines per record: speed and deviation on the first, direction on the second.
  ASSERT_TRUE(reader.SetDefinition(0, 1, 1, 0, 2, 3, 0, 0, 10));
  ASSERT_TRUE(reader.SetColumn(1, 1, 0, CTimeSeries::kValue, 0, 100));
  ASSERT_TRUE(reader.SetColumn(2, 2, 0, CTimeSeries::kValue, 0, 100));
  ASSERT_TRUE(reader.SetColumn(3, 3, 0, CTimeSeries::kValue, 0, 360));
  std::string text = "Speed Deviation / Direction\r\n";
  for (int i = 0; i < 12; ++i)
    text += std::to_string(4 + i) + ".5 0.5\r\n" + std::to_string(30 * i) + "\r\n";
  const std::string site = dir.Path() + "/site.txt";
  {
    std::ofstream f(site, std::ios::binary);
    f << text;
  }
  CRawWindData raw;
  SetUp12(raw);
  raw.SetColumns(0, 3, 1, 0, 2, 0, 3, 0, 0);
  raw.m_fSampleTime = 10;
  raw.m_pReader = &reader;
  ASSERT_EQ(raw.ReadSiteFile(site), 0);
  EXPECT_EQ(raw.m_nRead, 12);
  EXPECT_EQ(raw.m_nPlacedV1, 12);
  EXPECT_NEAR(raw.m_fTotalHours, 2.0, 1e-6);
  for (int s = 0; s < 12; ++s) EXPECT_NEAR(raw.m_meanSpeed[static_cast<size_t>(s)], 4.5 + s, 1e-5);

  // The predicted table, then the saved rose: frequencies from it, turbulence measured.
  std::array<std::array<float, 36>, 100> table{};
  for (size_t s = 0; s < 12; ++s) table[7][s] = 8766.0f / 12;
  raw.SetHourTable(table);
  {
    plat::ScopedScriptedMessages messages;
    const std::string empty;
    EXPECT_FALSE(raw.ComputeSectors(&empty));
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_EQ(messages->Texts()[0], "No output file name has been specified");
  }
  const std::string out = dir.Path() + "/LONGTERM.QVR";
  ASSERT_TRUE(raw.ComputeSectors(&out));
  CQVRoseData back(nullptr);
  ASSERT_TRUE(back.OnOpenDocument(out));
  EXPECT_EQ(back.NoOfSectors, 12);
  EXPECT_EQ(back.NoOfWindSpeeds, 25);
  EXPECT_NEAR(back.m_frequency[4], 1.0 / 12, 1e-5);
  EXPECT_NEAR(back.m_meanSpeed[4], 7.5, 1e-4);
  EXPECT_NEAR(back.TableValue(4, 7), 8766.0 / 12, 1e-2);
  EXPECT_NEAR(back.m_turbulence[4], raw.m_turbulence[4], 1e-5);

  // A missing file: -1 and the file's cause in the error text.
  CRawWindData missing;
  missing.m_pReader = &reader;
  EXPECT_EQ(missing.ReadSiteFile(dir.Path() + "/none.txt"), -1);
  EXPECT_GT(missing.m_nError, 0);
  EXPECT_NE(missing.GetErrorText(), "There is no error in raw wind data");
  EXPECT_EQ(CRawWindData().GetErrorText(), "There is no error in raw wind data");
}

}  // namespace
