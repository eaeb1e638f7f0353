// The sample's mast series and its definition: the bundled files are what the writer
// makes, and the definition reads every hour of 2001 from the series, dated from its text.
#include "flicker/timeseries/samplemast.h"

#include "flicker/timeseries/qvmcptsdata.h"
#include "flicker/timeseries/timeserieswindcfg.h"
#include "flicker/timeseries/tssummary.h"

#include "platform/messagebox.h"
#include "tests/support/samplecopy.h"

#include <gtest/gtest.h>

namespace {

const std::string kSeries = std::string(QV_SAMPLES_DIR) + "/Sample/WindData/SMPMAST.TXT";

TEST(SampleMast, TheBundledSeriesAndDefinitionAreWhatTheCodeWrites) {
  plat::ScopedScriptedMessages messages;
  qvtest::ExpectWriterMakesBundledFile(WriteSampleMastSeries, "Sample/WindData/SMPMAST.TXT");
  qvtest::ExpectWriterMakesBundledFile(WriteSampleMastSeries, "Sample/WindData/SMPMAST.TSW");
  EXPECT_TRUE(messages->Texts().empty());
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
