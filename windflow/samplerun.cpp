#include "windflow/samplerun.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/project/sampleproject.h"
#include "datadocs/settings/qvflowdata.h"
#include "platform/paths.h"
#include "windflow/flowrundefaults.h"
#include "windflow/qvstreampagechecks.h"

bool WriteSampleFlowRun(const std::string& folder) {
  const std::string site = plat::JoinPath(folder, "Sample");
  CQVProject project;
  if (!project.OnOpenDocument(plat::JoinPath(site, "Sample.QVP"))) return false;
  CQVFlowData run(&project);
  run.SetProjectName(project.GetProjectName());
  run.m_header.Title = "Wind flow over the sample site";
  run.m_header.Author = "Quorvane sample";
  SetNewFlowRunDefaults(run, project);
  bool found = false;
  if (!ReadLayoutAnemometer(&project, plat::JoinPath(site, "Layout1.QVL"), &run.East, &run.North,
                            &found) ||
      !found)
    return false;
  run.NoOfWEPoints = run.NoOfSNPoints = 256;
  run.NoOfDirections = 12;
  run.m_directions = FlowDirectionAngles(12);
  run.NoOfHeights = 2;
  run.m_heights = {60.0f, 80.0f};
  run.Height1 = 1;
  run.Height2 = 2;
  run.HeightCalculation = 1;
  run.RoughnessCalculation = 1;
  // The analysis takes the sample's wind rose and turbine, stored against the project folder.
  run.ProfileSpec = 2;
  run.RoseFile = "WindData\\" + SampleFileBase(project, 3) + "001.QVR";
  run.SetSingleRose();
  run.TurbineFile = "Turbines\\QV2000.WTD";
  ApplyFlowRunEdit(run, 50);
  // Named as the wind-flow program numbers a project's first run: its prefix letter (the
  // eighth of the project's prefixes), the abbreviation and 001.
  const std::string base = SampleFileBase(project, 7);
  plat::CreateFolders(plat::JoinPath(site, "ZedeRazo/Results"));
  plat::CreateFolders(plat::JoinPath(site, "ZedeRazo/Dump"));
  return run.OnSaveDocument(plat::JoinPath(site, "ZedeRazo/" + base + "001.QVF"));
}
