/*
 * Decides whether the current wind farm may be calculated, going from the file to the turbine
 * positions and then to the turbine types, and stopping at the first stage that fails. The opened
 * layout stays in the caller's document.
 */
#include "zvi/zvilayoutcheck.h"

#include "zvi/zvidata.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/runcurvature.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <cstdlib>

bool CheckZVIFarmLayout(CZVIData& run, CQVLayout& layout, int32_t index,
                        const ZVITurbineListShow& show) {
  // The farm is the one last chosen with SetCurrentFarm; index is only handed on to show.
  const std::string& name = run.m_strCurLayout;
  const std::string path = run.LayoutPath(name);
  if (name.empty() || !plat::FindExisting(path)) {
    plat::MessageBox("Could not find layout file\n\n" + name);
    return false;
  }
  bool opened;
  {
    plat::ScopedScriptedMessages quiet;  // the layout's own reasons; ours follows
    opened = layout.OnOpenDocument(*plat::FindExisting(path));
  }
  if (!opened) {
    plat::MessageBox("Error reading layout file\n\n" + name);
    return false;
  }
  CLayout* turbines = layout.FindLayout("TURBINES");
  if (!turbines || turbines->GetCount() == 0) {
    plat::MessageBox(qvdd::Fmt(
        "%s\n%s\n\n%s", "There are no turbine locations specified in the layout:", name.c_str(),
        "Please edit the layout and add turbines."));
    return false;
  }
  std::vector<CZVIListedTurbine> outside, inZones;
  for (int n = 1; n <= turbines->GetCount(); ++n) {
    CZVIListedTurbine t;
    turbines->GetLocation(n, t.easting, t.northing);
    t.ident = turbines->GetLocationIdent(n);
    // The test is on a square and per axis: a turbine exactly Radius away still passes.
    if (std::llabs(int64_t(t.easting) - run.CentreEast) > run.Radius ||
        std::llabs(int64_t(t.northing) - run.CentreNorth) > run.Radius)
      outside.push_back(t);
    // A turbine can land in both lists. With exclusion zones switched off GetZoneHeight gives 0,
    // so none is listed here.
    if (run.ExcTurbs == 0 && run.GetZoneHeight(t.easting, t.northing) > 0.0) inZones.push_back(t);
  }
  // Both lists are shown before the farm is refused, and it is refused even when show is empty.
  if (!outside.empty() && show) show(ZVITurbineList::OutsideRegion, index, outside);
  if (!inZones.empty() && show) show(ZVITurbineList::InExclusionZones, index, inZones);
  if (!outside.empty() || !inZones.empty()) return false;
  // Overridden geometry makes turbine types unnecessary, so they are checked only past this point.
  if (run.m_nCurUseSpecified) return true;
  const int untyped = turbines->CountWithoutFile();
  if (untyped >= turbines->GetCount()) {
    plat::MessageBox(
        "There are no turbines types specified in the layout.\n\n"
        "Please edit the layout and select turbines\nor override the geometry.");
    return false;
  }
  if (untyped > 0) {
    plat::MessageBox(qvdd::Fmt("%ld %s\n\n%s\n%s", static_cast<long>(untyped),
                               "locations in the layout do not have a turbine specified.",
                               "Please edit the layout and select turbines",
                               "or override the geometry."));
    return false;
  }
  return true;
}

std::string CheckZVICurvatureConsistency(CZVIData& run, const std::string& moduleFolder) {
  return RunCurvatureMessage(
      CountRunCurvature(run, moduleFolder, "*.QVZ", [&run] { return run.UseCurvature != 0; }),
      "ZVI");
}
