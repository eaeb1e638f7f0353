#pragma once
// The run data of a wind analysis as its sheet's pages edit it: the input files and the
// kind of historical data, the correlation method and sectors, the output rose, and the
// four definitions that read the site, met and historical files. The run file and the
// engine work on one of these, so neither needs a window.
#include "datadocs/timeseries/tabledefinition.h"
#include "datadocs/timeseriesdefs/tsdefinition.h"

#include <cstdint>
#include <string>

// Input Data Files.
struct CQVMcpFilesValues {
  std::string BaseFolder;
  std::string SiteFileName, MetFileName, HistFileName;
  // 0 frequency table, 1 time series, 2 a wind rose file (*.QVR) read as a table.
  int32_t DataType = 0;
  // Found when the historical file is checked; not stored.
  int32_t HistSectors = 12;
  float HistStartDirection = -15.0f;
  void Reset() { *this = CQVMcpFilesValues(); }
};

// Correlation Method.
struct CQVMcpMethodValues {
  int32_t Method = 1;  // 0 least squares, 1 York
  float StartDirection = -15.0f;
  int32_t NoOfSectors = -1;  // -1 not yet chosen
  // Deviation model x 10000 + site percentage x 100 + met percentage.
  int32_t Model = 1515;
  int32_t VeerCorrection = 1;
  void Reset() { *this = CQVMcpMethodValues(); }
};

// Output Data.
struct CQVMcpOutputValues {
  std::string BaseFolder;
  std::string OutputName, Title;
  float Exponent = 0.143f;
  int32_t Profile = 2;  // 0 uniform, 1 logarithmic, 2 exponential
  float Turbulence = 10.0f;
  float Z0 = 0.04f;
  int32_t HoursChoice = 0;  // 0 "8760", 1 "8766"
  float VelMinimum = 0.0f, VelMaximum = 50.0f, VelInterval = 1.0f;
  float TurbCensor = 5.0f;
  int32_t HoursInYear = 8760;
  int32_t NoOfVels = 50;
  // Generated output names: stem, extension and prefix letter ('*' none); not stored.
  std::string NameStem, NameExtension = "QVR";
  char PrefixLetter = '*';
  void ResetData() { *this = CQVMcpOutputValues(); }
};

struct CQVMcpSheetData {
  CQVMcpFilesValues Files;
  CQVMcpMethodValues Method;
  CQVMcpOutputValues Output;
  CTimeSeriesSheetData Site, Met, HistSeries;
  CTableSheetData HistTable;
  int32_t Mode = -1;  // -1 run data, 4 analysis
  int32_t Analysis = 0;

  // The run's clear: the three pages to their defaults; the definitions are kept.
  void ResetPages();
  // The pages and the four definitions, as after a failed read of a run file.
  void ResetAll();
  // -1 the run-data pages, any other mode the analysis page (wizard).
  void SetMode(int32_t mode) {
    Mode = mode;
    Analysis = mode == -1 ? 0 : 1;
  }
  // The definition that reads the historical file: the series for DataType 1.
  bool HistoryIsSeries() const { return Files.DataType == 1; }
};
