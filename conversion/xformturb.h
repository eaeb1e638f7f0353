#pragma once
// The turbine output page's values, check and conversion: the properties a WAsP turbine
// file does not carry, and the turbine data file written from the file read.
#include "conversion/xformpagechecks.h"

#include <cstdint>
#include <string>

enum QvXformTurbControl : int {
  idcXtOutFile = 2060, idcXtOutBrowse = 2061, idcXtTitle = 2062, idcXtBlades = 2063,
  idcXtDiameter = 2064, idcXtHubHeight = 2065, idcXtRPM = 2066, idcXtCutIn = 2067,
  idcXtCutOut = 2068, idcXtRatedPower = 2069, idcXtRatedSpeed = 2070, idcXtDensity = 2071,
  idcXtPitch = 2072, idcXtStall = 2073, idcXtConstant = 2074, idcXtVariable = 2075,
};

struct CQvXformTurbValues {
  std::string outputFile, title;
  int32_t blades = 3;
  double diameter = 40, hubHeight = 40, rpm = 25, cutIn = 1, cutOut = 25, ratedPower = 500,
         ratedSpeed = 14, airDensity = 1.225;
  int32_t powerControl = 0;  // 0 pitch, 1 stall
  int32_t speedControl = 0;  // 0 constant, 1 variable
};

// Moving forward: the output file named.
CQvXformProblem CheckXformTurb(const CQvXformTurbValues& v);
// The conversion of format 1401 (*.POW) or 1402 (*.TRB): true when the file was written;
// the reader's error shown otherwise.
bool XformTurbConvert(const CQvXformTurbValues& v, const std::string& inputFile, int32_t code);
