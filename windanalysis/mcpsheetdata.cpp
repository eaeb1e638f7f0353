/*
 * Resets the run data by assigning fresh default values; Mode and Analysis keep theirs either way.
 */
#include "windanalysis/mcpsheetdata.h"

void CQVMcpSheetData::ResetPages() {
  Files.Reset();
  Method.Reset();
  Output.ResetData();
}

void CQVMcpSheetData::ResetAll() {
  ResetPages();
  Site = CTimeSeriesSheetData();
  Met = CTimeSeriesSheetData();
  HistSeries = CTimeSeriesSheetData();
  HistTable = CTableSheetData();
}
