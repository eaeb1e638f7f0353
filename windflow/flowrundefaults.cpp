/*
 * Fills a new run's starting values from its project and looks up an anemometer in a layout file.
 * The two functions share no state and can be called in either order.
 */
#include "windflow/flowrundefaults.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvflowdata.h"

void SetNewFlowRunDefaults(CQVFlowData& run, const CQVProject& project) {
  const CMapRegion& region = project.GetMapRegion();
  run.WEOrigin = (region.GetXMin() + region.GetXMax()) / 2;
  run.SNOrigin = (region.GetYMin() + region.GetYMax()) / 2;
  // Copies the centre, so both origins must be set first.
  run.East = run.WEOrigin;
  run.North = run.SNOrigin;
  run.EdgeRoughness = static_cast<float>(project.m_dDefaultRoughness);
}

bool ReadLayoutAnemometer(CQVProject* project, const std::string& layoutPath, int32_t* east,
                          int32_t* north, bool* found) {
  *found = false;
  CQVLayout layout(project);
  if (!layout.OnOpenDocument(layoutPath)) return false;
  CLayout* masts = layout.FindLayout("ANEMOMETERS");
  if (masts && masts->GetCount() > 0) {
    // Layout objects are counted from 1.
    masts->GetLocation(1, *east, *north);
    *found = true;
  }
  return true;
}
