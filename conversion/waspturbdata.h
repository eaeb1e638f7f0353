#pragma once
// WAsP turbine files into turbine data: a power curve file (*.POW: title, one number, the
// speed and power factors, then rows of speed, power and thrust coefficient) or a PARK
// turbine file (*.TRB: the power rows, then the thrust rows, each under its count). The
// page's turbine properties complete the turbine, which is saved as turbine data.
#include "datadocs/turbines/wturbdata.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

class CWASPTurbData : public CWTurbData {
 public:
  enum : int32_t { kindPowerCurve = 1, kindPark = 2, errKind = 15011, errShort = 15012 };

  // 0, or -1 with the error number (the file's cause when it cannot be opened).
  int32_t ReadFile(const std::string& path, int32_t kind);
  int32_t ReadStream(std::istream& in, int32_t kind);
  // powerControl 1 pitch, 2 stall; speedControl 1 constant, 2 variable.
  void SetTurbineParameters(const std::string& title, int32_t powerControl, int32_t speedControl,
                            int32_t blades, float hubHeight, float diameter, float rpm, float cutIn,
                            float cutOut, float ratedPower, float ratedSpeed, float airDensity);
  // The curves read into the turbine data.
  void StoreTables();
  std::string GetErrorText() const;

  bool m_bLoaded = false;
  std::string m_strWaspTitle;
  int32_t m_nError = 0;
  int32_t m_nPowerRows = 0, m_nThrustRows = 0;
  double m_dFirst[2] = {0, 0};
  std::vector<float> m_wSpeed, m_wThrustSpeed, m_wPower, m_wThrust;

 private:
  bool ReadPowerCurve(std::istream& in);
  bool ReadPark(std::istream& in);
};
