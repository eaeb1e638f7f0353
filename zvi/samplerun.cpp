#include "zvi/samplerun.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/project/sampleproject.h"
#include "platform/paths.h"
#include "zvi/qvsightpagechecks.h"
#include "zvi/zvidata.h"

bool WriteSampleZVIRun(const std::string& folder) {
  const std::string site = plat::JoinPath(folder, "Sample");
  CQVProject project;
  if (!project.OnOpenDocument(plat::JoinPath(site, "Sample.QVP"))) return false;
  CZVIData run(&project);
  run.SetProjectName(project.GetProjectName());
  run.m_header.Title = "Six turbines seen from the site";
  run.m_header.Author = "Quorvane sample";
  // The calculation square is the map region, centred on the site.
  run.SetRegionFromMap(project.GetMapRegion());
  run.UseRefraction = 1;
  run.Farms.resize(1);
  run.Farms[0].LayoutFile = "Layout1.QVL";
  run.Farms[0].QuorvaneLabel = "Sample wind farm";
  // The count groups the run-data sheet makes for the layout's turbines, so that every
  // count the site shows has its colour (the defaults stop at four turbines).
  CZVILayoutTurbines turbines;
  if (!ReadLayoutTurbines(&project, site, run.Farms[0].LayoutFile, &turbines).empty()) return false;
  int32_t from[CZVIData::kMaxGroups], to[CZVIData::kMaxGroups];
  run.NoOfGroups =
      CZVIData::SetAutoGroups(run.CountType, static_cast<int32_t>(turbines.ids.size()), from, to);
  for (int32_t g = 0; g < run.NoOfGroups; ++g) run.Groups[g].From = from[g], run.Groups[g].To = to[g];
  run.CircleRadii = {1000, 2000};
  run.LegendWest = run.West + 200;
  run.LegendNorth = run.North - 200;
  // Named as the ZVI program numbers a project's first run: its prefix letter (the tenth
  // of the project's prefixes), the abbreviation and 001.
  const std::string base = SampleFileBase(project, 9);
  plat::CreateFolders(plat::JoinPath(site, "ZVI/Results"));
  return run.OnSaveDocument(plat::JoinPath(site, "ZVI/" + base + "001.QVZ"));
}
