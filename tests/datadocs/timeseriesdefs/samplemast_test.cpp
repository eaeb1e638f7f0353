// The sample's mast series and its definition: the bundled files are what the writer
// makes, and the definition reads every hour of 2001 from the series, dated from its text.
#include "datadocs/timeseriesdefs/samplemast.h"

#include "datadocs/project/sampleproject.h"

#include "datadocs/timeseriesdefs/qvmcptsdata.h"
#include "datadocs/timeseriesdefs/timeserieswindcfg.h"
#include "datadocs/timeseriesdefs/tssummary.h"

#include "platform/messagebox.h"
#include "tests/support/samplecopy.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kSeries = std::string(QV_SAMPLES_DIR) + "/Sample/WindData/SMPMAST.TXT";

TEST(SampleMast, TheBundledSeriesAndDefinitionAreWhatTheCodeWrites) {
  plat::ScopedScriptedMessages messages;
  qvtest::ExpectWriterMakesBundledFile(WriteSampleMastSeries, "Sample/WindData/SMPMAST.TXT");
  qvtest::ExpectWriterMakesBundledFile(WriteSampleMastSeries, "Sample/WindData/SMPMAST.TSW");
  EXPECT_TRUE(messages->Texts().empty());
}

// The sunshine of the series is that of the site: no sun in an hour that lies wholly
// before python3-ephem's sunrise or after its sunset there (the sun's upper limb with the
// standard refraction, two minutes' grace), and sun in most hours wholly between them.
TEST(SampleMast, TheSunShinesOnlyWhileTheSunIsUpAtTheSite) {
  const double latitude = kSampleLatitudeDeg + kSampleLatitudeMin / 60.0 + kSampleLatitudeSec / 3600.0;
  const double longitude = kSampleLongitudeDeg - kSampleLongitudeMin / 60.0 - kSampleLongitudeSec / 3600.0;
  char command[512];
  std::snprintf(command, sizeof command, "/usr/bin/python3 %s riseset 2001 %.8f %.8f %.1f 0 0",
                static_cast<const char*>(QV_SUNREF_SCRIPT), longitude, latitude, kSampleTimeZone);
  FILE* p = popen(command, "r");
  ASSERT_NE(p, nullptr);
  std::vector<std::pair<double, double>> days;
  double rise = 0, set = 0;
  int skip = 0;
  while (std::fscanf(p, "%lf %lf %d", &rise, &set, &skip) == 3) days.emplace_back(rise, set);
  ASSERT_EQ(pclose(p), 0) << "python3-ephem comes with scripts/install-deps.sh";
  ASSERT_EQ(days.size(), 365u);
  std::istringstream in(SampleMastSeriesText());
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  int dark = 0, daylight = 0, sunny = 0;
  for (size_t day = 0; day < days.size(); ++day)
    for (int hour = 0; hour < 24; ++hour) {
      ASSERT_TRUE(std::getline(in, line));
      std::istringstream fields(line);
      std::string skipped;
      for (int k = 1; k < kMastSun; ++k) fields >> skipped;
      int sun = -1;
      ASSERT_TRUE(fields >> sun) << line;
      const double grace = 2.0 / 60;
      if (hour + 1 <= days[day].first - grace || hour >= days[day].second + grace) {
        ++dark;
        EXPECT_EQ(sun, 0) << line;
      } else if (hour >= days[day].first && hour + 1 <= days[day].second) {
        ++daylight;
        sunny += sun > 0;
      }
    }
  EXPECT_GT(dark, 3000);
  EXPECT_GT(sunny, daylight / 2);
}

TEST(SampleMast, TheDefinitionReadsEveryHourOfTheYear) {
  plat::ScopedScriptedMessages messages;
  CTimeSeriesSheetData sheet(false);
  CTimeSeriesWindCfg cfg(&sheet);
  ASSERT_TRUE(cfg.OnOpenDocument(std::string(QV_SAMPLES_DIR) + "/Sample/WindData/SMPMAST.TSW"));
  const CTimeSeriesDefinition& d = sheet.Definition;
  EXPECT_EQ(d.DateFree.DateDefn, "YYYY/MM/DD");
  EXPECT_EQ(d.DateFree.TimeDefn, "HH:MM");
  EXPECT_EQ(d.Other.VelHeight1, 60.0f);
  EXPECT_EQ(d.Other.VelHeight2, 40.0f);
  EXPECT_EQ(d.Other.StdDeviation, 1);

  CQVMcpTSData scan(&d);
  ASSERT_TRUE(scan.OpenScan(kSeries));
  EXPECT_EQ(scan.m_nRecordsRead, 8760);
  EXPECT_EQ(scan.m_nRecordsParsed, 8760);

  CQVMcpTSData preview(&d);
  ASSERT_TRUE(preview.OpenPreview(kSeries));
  const CTSSummaryList list = MakeTSSummaryList(preview, d, false, 1.0);
  ASSERT_EQ(list.headers.size(), 13u);
  ASSERT_EQ(list.rows.size(), 100u);
  // The 27th record: 2 January 2001, 02:00, as the file's third data line of that day.
  EXPECT_EQ((std::vector<std::string>(list.rows[26].begin(), list.rows[26].begin() + 6)),
            (std::vector<std::string>{"2001", "1", "2", "2", "0", "0"}));
  EXPECT_TRUE(messages->Texts().empty());
}

}  // namespace
