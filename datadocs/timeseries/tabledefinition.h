#pragma once
// The description of a generic frequency table as the table wizard's pages edit it: where
// the values lie in each line (general values and row format), how the table is oriented
// and its units. The definition file (*.TFW) and the table reader are bound to one of
// these, so definitions are read, written and used without windows. The sheet's values
// (table file, embedded and offset flags, the fixed-format flag the pages share, result
// code, rows read) sit beside it.
#include <cstdint>
#include <string>

struct CTableGeneral {
  int32_t FixedFormat = 0;
  int32_t NoOfHeaders = 0;
  int32_t LineTitle = 0;
  int32_t NoOfFooters = 0;
  int32_t NoofRecords = 1;
  int32_t NoOfParameters = 1;
  int32_t MaximumRecords = 0;
};

struct CTableRowFormat {
  int32_t ParamStart = 1;  // 0 at character FirstChar, 1 at value FirstPar
  int32_t FirstChar = 1;
  int32_t FirstPar = 1;
  int32_t CharsPerVal = 1;
  float DataFact = 1.0f;
  float DataOffset = 0.0f;
};

struct CTableOrientation {
  int32_t DirAlongCols = 0;  // 0 columns are directions, 1 rows are directions
  int32_t DirLocation = 0;   // 0 beginning, 1 middle, 2 end of the bin
  float DirBinWidth = 30.0f;
  float DirMinimum = -15.0f;
  int32_t VelLocation = 0;
  float VelBinWidth = 1.0f;
  float VelMinimum = 0.0f;
  // The direction bins worked out from the width (360 / width, rounded).
  int32_t DirectionBins() const;
};

struct CTableUnitValues {
  int32_t UnitsData = 0;  // 0 hours, 1 percentage of the year
  int32_t UnitsVel = 0;   // m/s, knots, mph, ft/s, km/h
  float NoOfCalms = 0.0f;
};

struct CTableDefinition {
  CTableGeneral General;
  CTableRowFormat Format;
  CTableOrientation Orientation;
  CTableUnitValues Units;
  void Reset() { *this = CTableDefinition(); }
};

struct CTableSheetData {
  CTableDefinition Definition;
  std::string TableFile;
  int32_t Embedded = 0;
  int32_t Offset = 1;
  int32_t FixedFormat = 0;  // the flag the pages share; follows General.FixedFormat
  int32_t ResultCode = 2;
  int32_t RowsRead = 0;     // by the summary page's last read
  std::string LoadedDefinition;  // the definition file last loaded, for the first page
};
