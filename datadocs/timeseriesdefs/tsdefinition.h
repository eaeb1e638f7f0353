#pragma once
// The description of a measured series as the time-series wizard's pages edit it: the
// record information, the two forms of dates and times, the seven parameters with their
// ranges and scaling, the other settings, and the real-world parameters of the shadow
// flicker variant. The definition file (*.TSW), the embedded blocks of the run files and
// the definition-bound reader all work on one of these, so definitions are read, written
// and used without windows. The sheet's own values sit beside it.
#include <array>
#include <cstdint>
#include <string>

struct CTSRecordInfo {
  int32_t FixedFormat = 0;
  int32_t NoOfHeaders = 0;
  int32_t LineTitle = 0;
  int32_t NoofRecords = 1;  // lines per record
  int32_t NoOfParameters = 13;
  int32_t MaximumRecords = 0;
  float SampleTime = 60.0f;
};

struct CTSDateFree {
  int32_t FirstYear = 1950;
  int32_t TimeLocation = 0;
  int32_t DateSpec = 0;  // 0 none (from DateStart), 1 columns, 2 one text column
  std::array<int32_t, 4> DatePos{0, 0, 0, 0};  // text column, year, month, day columns
  std::array<int32_t, 3> DateStart{2000, 1, 1};
  std::string DateDefn;
  int32_t TimeSpec = 0;
  std::array<int32_t, 4> TimePos{0, 0, 0, 0};  // text column, hour, minute, second columns
  std::array<int32_t, 3> TimeStart{0, 0, 0};
  std::string TimeDefn;
};

struct CTSDateFixed {
  int32_t FirstYear = 1950;
  int32_t TimeLocation = 0;
  std::array<int32_t, 3> DateP1{0, 0, 0};  // start characters of year, month, day
  std::array<int32_t, 3> DateP2{0, 0, 0};  // end characters
  std::array<int32_t, 3> TimeP1{0, 0, 0};
  std::array<int32_t, 3> TimeP2{0, 0, 0};
};

struct CTSParameter {
  int32_t Position = 0;  // column (free format) or start character (fixed); 0 not read
  int32_t End = 0;       // end character, fixed format only
  float Minimum = 0.0f;
  float Maximum = 0.0f;
  float Scale = 1.0f;
  float Offset = 0.0f;
};

// The seven parameters in their fixed order.
enum : int { kTSVel1, kTSVel2, kTSStDev1, kTSStDev2, kTSDir, kTSTemp, kTSPres, kTSParameters };

struct CTSOther {
  float VelHeight1 = 0.0f;
  float VelHeight2 = 0.0f;
  int32_t StdDeviation = 0;
  int32_t UnitsTemp = 0;
  int32_t UnitsVel = 0;
  int32_t VelRepresentation = 0;
  float VelRepUnits = 1.0f;
  int32_t DirRepresentation = 0;
  float DirRepUnits = 1.0f;
};

// Wind speed, direction and sun factor of the real-world variant, and the wind's height;
// they travel in the slots of wind speed 1, direction, temperature and VelHeight1.
struct CTSRealWorld {
  CTSParameter Speed{0, 0, 0.0f, 80.0f};
  CTSParameter Direction{0, 0, 0.0f, 90.0f};
  CTSParameter Sun{0, 0, 0.0f, 100.0f};
  float Height = 0.0f;
};

struct CTimeSeriesDefinition {
  CTimeSeriesDefinition() { ResetParameters(); }
  CTSRecordInfo Info;
  CTSDateFree DateFree;
  CTSDateFixed DateFixed;
  std::array<CTSParameter, kTSParameters> Params;
  CTSOther Other;
  CTSRealWorld RealWorld;

  void Reset() { *this = CTimeSeriesDefinition(); }
  // Positions, end characters and ranges of the parameter table (scales and offsets kept),
  // both heights 0 and StdDeviation 0: where writing a real-world definition starts from.
  void ResetParameters();
  // The real-world parameters into their slots, and back.
  void CopyRealWorldToParameters();
  void CopyParametersToRealWorld();
};

// What the wizard sheet keeps beside the definition.
struct CTimeSeriesSheetData {
  explicit CTimeSeriesSheetData(bool realWorld = false) : RealWorld(realWorld ? 1 : 0) {}
  CTimeSeriesDefinition Definition;
  int32_t RealWorld = 0;
  int32_t FixedFormat = 0;          // the flag the pages share; follows Info.FixedFormat
  int32_t ParametersPerRecord = 0;  // NoOfParameters as the first page was left
  int32_t CalcYear = 2001;
  std::string DataFileName;
  int32_t Offset = 1;
  std::string LoadedDefinition;  // the definition file last loaded, for the first page
  void SetDataFileName(const char* name) { DataFileName = name ? name : ""; }
};
