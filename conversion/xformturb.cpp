/*
 * Reads a WAsP power curve or park turbine file, adds the properties typed on the page and saves
 * the result as a turbine document. One CWASPTurbData carries it all, so the steps run in a fixed
 * order: read, set the parameters, store the tables, save.
 */
#include "conversion/xformturb.h"

#include "conversion/waspturbdata.h"
#include "platform/messagebox.h"

CQvXformProblem CheckXformTurb(const CQvXformTurbValues& v) {
  if (v.outputFile.empty()) return {"Please select an output file", idcXtOutFile};
  return {};
}

bool XformTurbConvert(const CQvXformTurbValues& v, const std::string& inputFile, int32_t code) {
  if (code != 1401 && code != 1402) return false;
  CWASPTurbData t;
  if (t.ReadFile(inputFile, code == 1401 ? CWASPTurbData::kindPowerCurve : CWASPTurbData::kindPark) != 0) {
    plat::MessageBox(t.GetErrorText(), {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  // The page's 0 and 1 are passed on as 1 and 2, so stall, 1 on the page, becomes 2.
  t.SetTurbineParameters(v.title, v.powerControl == 0 ? 1 : 2, v.speedControl == 0 ? 1 : 2, v.blades,
                         static_cast<float>(v.hubHeight), static_cast<float>(v.diameter),
                         static_cast<float>(v.rpm), static_cast<float>(v.cutIn), static_cast<float>(v.cutOut),
                         static_cast<float>(v.ratedPower), static_cast<float>(v.ratedSpeed),
                         static_cast<float>(v.airDensity));
  t.StoreTables();
  return t.OnSaveDocument(v.outputFile);
}
