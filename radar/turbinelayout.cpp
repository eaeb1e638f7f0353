/*
 * Reads turbine positions and type sizes out of a layout file, and answers two questions about a
 * layout: how many turbines lie outside a run's region and whether the file sits in the project
 * folder. Reading passes through a series of checks, each with its own message, before the
 * turbines are walked.
 */
#include "radar/turbinelayout.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "platform/messagebox.h"
#include "radar/radardata.h"

#include <filesystem>
#include <system_error>

bool ReadLayoutTurbines(CQVProject* project, const std::string& path, std::vector<CTurbineAtRadar>& turbines) {
  // Emptied before any check, so a failed read does not leave an earlier layout's turbines behind.
  turbines.clear();
  if (path.empty()) return false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    plat::MessageBox("Could not find layout file\n\n" + path);
    return false;
  }
  CQVLayout layout(project);
  bool opened;
  {
    // The silencing ends with this block, before the message below is shown.
    plat::ScopedScriptedMessages quiet;  // the layout's own reasons; ours follows
    opened = layout.OnOpenDocument(path);
  }
  if (!opened) {
    plat::MessageBox("Error reading layout file\n\n" + path);
    return false;
  }
  CLayout* group = layout.FindLayout("TURBINES");
  if (!group) {
    plat::MessageBox("Could not locate TURBINES in the layout file");
    return false;
  }
  if (group->GetCount() == 0) {
    plat::MessageBox("There are no turbine locations specified in the layout.\n\nPlease edit the layout and add turbines.");
    return false;
  }
  CWTurbList types;
  // When the types cannot be loaded, typed is false and the first turbine already takes the
  // missing-type path.
  const bool typed = types.InitFromLayout(group, true, true);
  // Locations and types are both numbered from 1, so the loop includes GetCount().
  for (int n = 1; n <= group->GetCount(); ++n) {
    CTurbineAtRadar t;
    group->GetLocation(n, t.easting, t.northing);
    t.ident = group->GetLocationIdent(n);
    // GetTurbineData refuses an index beyond the loaded types as well as a missing one.
    const CWTurbData* type = typed ? types.GetTurbineData(n) : nullptr;
    if (!type) {
      t.hubHeight = t.rotorDiameter = -1;
      // The turbine is kept although reading stops, so the list then holds those read so far with
      // this one last. Its sizes of -1 give a tip height of 0.
      turbines.push_back(t);
      plat::MessageBox("Layout turbine list is corrupted");
      return false;
    }
    t.hubHeight = type->m_fHubHeight;
    t.rotorDiameter = type->m_fDiameter;
    turbines.push_back(t);
  }
  return true;
}

int32_t CountOutsideRegion(const CRadarData& run, const std::vector<CTurbineAtRadar>& turbines) {
  int32_t outside = 0;
  for (const CTurbineAtRadar& t : turbines)
    if (t.easting < run.West || t.easting > run.East || t.northing < run.South || t.northing > run.North) ++outside;
  return outside;
}

bool IsInProjectFolder(const std::string& path, const std::string& projectFolder) {
  namespace fs = std::filesystem;
  std::error_code ec1, ec2;
  // Only the file's immediate folder counts, so a layout in a subfolder of the project gives
  // false. Resolving both sides lets relative paths and links compare equal; a failure to resolve
  // either one also gives false.
  const fs::path folder = fs::weakly_canonical(fs::path(path).parent_path(), ec1);
  const fs::path project = fs::weakly_canonical(fs::path(projectFolder), ec2);
  return !ec1 && !ec2 && folder == project;
}
