#include "photomontage/horizon/turbinetype.h"

#include "datadocs/turbines/wturbdata.h"

#include <fstream>

bool ReadTurbineTypeValues(const std::string& path, CHorizonModel::Turbine& turbine, bool sizes) {
  // Only turbine data files carry the machine's values; the reader would complain of any
  // other file.
  std::ifstream in(path, std::ios::binary);
  std::string first;
  if (!in || !std::getline(in, first) || first.rfind("[TURBINEDATA]", 0) != 0) return false;
  in.close();
  CWTurbData type;
  if (!type.OnOpenDocument(path)) return false;
  turbine.rpm = type.m_fRPM;
  turbine.blades = type.m_nBlades;
  turbine.rotationSign = type.m_nRotation == 1 ? -1 : 1;
  if (sizes) turbine.hub = type.m_fHubHeight, turbine.diameter = type.m_fDiameter;
  return true;
}
