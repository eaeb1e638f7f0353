// Frequency-table definitions (*.TFW): the file (first part) read into a definition, then a
// small table (second part) read with it and turned into a wind rose, as the table wizard's
// summary and the conversion use a definition loaded from a file.
#include "datadocs/timeseries/mcptabledata.h"
#include "datadocs/timeseries/tabledefinition.h"
#include "datadocs/timeseries/tablefreqdistcfg.h"
#include "datadocs/timeseries/tablepagechecks.h"
#include "datadocs/timeseries/tablerose.h"
#include "datadocs/settings/qvrosedata.h"
#include "fuzz/datadocs/docfuzz.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  CTableSheetData sheet;
  CTableFreqDistCfg cfg(&sheet);
  if (!cfg.OnOpenDocument(qvfuzz::WriteInput(qvfuzz::Part(all, 0, 2), "input.TFW"))) return 0;
  QV_FUZZ_CHECK(sheet.FixedFormat == sheet.Definition.General.FixedFormat);
  (void)CheckTableOrientation(sheet.Definition.Orientation);
  const std::string table(qvfuzz::Part(all, 1, 2));
  {
    CQVMcpTableData rows(&sheet.Definition);
    std::istringstream in(table);
    if (rows.Open(in, "table", 1000)) {
      QV_FUZZ_CHECK(rows.m_nRecordsParsed <= 1000);
      (void)MakeSummaryList(rows);
      (void)CheckTableSummary(sheet.Definition, rows.m_nRecordsParsed);
      if (rows.m_nRecordsParsed == 0) (void)NoValidDataMessage(rows);
    }
  }
  CQVMcpTableData samples(&sheet.Definition);
  std::istringstream in(table);
  if (!samples.Open(in, "table", 0)) return 0;
  CQVRoseData rose(nullptr);
  std::string error;
  if (BuildTableRose(sheet.Definition, samples, CTableRoseSettings(), rose, &error)) {
    QV_FUZZ_CHECK(rose.m_table.size() ==
                  static_cast<size_t>(rose.NoOfSectors) * static_cast<size_t>(rose.NoOfWindSpeeds));
    rose.OnSaveDocument(qvfuzz::Folder() + "/saved.QVR", true);
  }
  cfg.OnSaveDocument(qvfuzz::Folder() + "/saved.TFW", true);
  return 0;
}
