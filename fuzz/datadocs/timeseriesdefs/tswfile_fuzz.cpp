// Time-series definitions (*.TSW): the file (first part) read into the wind-data sheet's
// definition and into a real-world sheet's, the pages' checks run on what was read, then a
// small series (second part) previewed, scanned and loaded as real-world records with it.
#include "datadocs/timeseriesdefs/qvmcptsdata.h"
#include "datadocs/timeseriesdefs/timeserieswindcfg.h"
#include "datadocs/timeseriesdefs/tsdefinition.h"
#include "datadocs/timeseriesdefs/tspagechecks.h"
#include "datadocs/timeseriesdefs/tssummary.h"
#include "fuzz/datadocs/docfuzz.h"

#include <cstdint>
#include <sstream>
#include <string>

// Each reader below sits in its own block with its own stream, because reading uses a stream up;
// the shared string lets all three start from the first byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::string path = qvfuzz::WriteInput(qvfuzz::Part(all, 0, 2), "input.TSW");
  // This sheet's open result is ignored, so later steps use whatever definition it then holds.
  // Only a failed open of the wind-data sheet ends the run.
  CTimeSeriesSheetData realWorld(true);
  (void)CTimeSeriesWindCfg(&realWorld).OnOpenDocument(path);
  CTimeSeriesSheetData sheet;
  CTimeSeriesWindCfg cfg(&sheet);
  if (!cfg.OnOpenDocument(path)) return 0;
  // The format flag is held both on the sheet and in its definition, and loading must leave the
  // two equal.
  QV_FUZZ_CHECK(sheet.FixedFormat == sheet.Definition.Info.FixedFormat);
  const CTimeSeriesDefinition& d = sheet.Definition;
  (void)CheckTSInfo(d.Info, false);
  (void)CheckTSDateFree(d.DateFree, d.Info.NoOfParameters);
  (void)CheckTSDateFixed(d.DateFixed);
  (void)CheckTSParams(d, d.Info.FixedFormat == 1, d.Info.NoOfParameters);
  (void)CheckTSUnits(d.Other);
  const std::string series(qvfuzz::Part(all, 1, 2));
  {
    CQVMcpTSData preview(&d);
    std::istringstream in(series);
    if (preview.OpenPreview(in, "series")) {
      // The preview must stop at 100 records however long the series is, and its summary may not
      // list more rows than that.
      QV_FUZZ_CHECK(preview.m_nRecordsParsed <= 100);
      // The same records are then summarised under the other sheet's definition, one they were not
      // read with.
      const CTSSummaryList list = MakeTSSummaryList(preview, d, false, 1.5);
      QV_FUZZ_CHECK(list.headers.size() == list.widths.size() && list.rows.size() <= 100);
      (void)MakeTSSummaryList(preview, realWorld.Definition, true, 1.0);
      if (preview.m_nRecordsParsed == 0)
        (void)TSNoValidDataMessage(preview, false, d.Info.FixedFormat == 1);
    }
  }
  {
    CQVMcpTSData scan(&d);
    std::istringstream in(series);
    if (scan.OpenScan(in, "series")) {
      // A record can be read without being parsed, so the parsed count may be lower but never
      // higher.
      QV_FUZZ_CHECK(scan.m_nRecordsParsed <= scan.m_nRecordsRead);
      (void)TSScanReport(scan, d, false);
      (void)TSYearCheckMessage(scan.m_nRecordsRead, realWorld.CalcYear);
    }
  }
  {
    CQVMcpTSData records(&realWorld.Definition);
    std::vector<std::array<float, 3>> out;
    std::istringstream in(series);
    const int32_t n = records.LoadRealWorldRecords(in, 8784, 7, 11, 12, &out);
    // The return value must match the number of records stored, from 0 up to the 8784 passed in; a
    // negative result is not accepted as an error code.
    QV_FUZZ_CHECK(n >= 0 && n <= 8784 && out.size() == static_cast<size_t>(n));
  }
  // The two sheets are saved under different names, so the second does not overwrite the first.
  cfg.OnSaveDocument(qvfuzz::Folder() + "/saved.TSW", true);
  CTimeSeriesWindCfg(&realWorld).OnSaveDocument(qvfuzz::Folder() + "/savedrw.TSW", true);
  return 0;
}
