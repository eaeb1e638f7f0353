#include "zvi/samplerun.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/project/sampleproject.h"
#include "platform/paths.h"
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
  run.CircleRadii = {1000, 2000};
  run.LegendWest = run.West + 200;
  run.LegendNorth = run.North - 200;
  // Named as the ZVI program numbers a project's first run: its prefix letter (the tenth
  // of the project's prefixes), the abbreviation and 001.
  const std::string base = SampleFileBase(project, 9);
  plat::CreateFolders(plat::JoinPath(site, "ZVI/Results"));
  return run.OnSaveDocument(plat::JoinPath(site, "ZVI/" + base + "001.QVZ"));
}
