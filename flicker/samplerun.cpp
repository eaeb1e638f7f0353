#include "flicker/samplerun.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/location.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/project/sampleproject.h"
#include "flicker/calc/flikdata.h"
#include "flicker/flickerrun.h"
#include "datadocs/timeseriesdefs/samplemast.h"
#include "datadocs/timeseriesdefs/tsdefinition.h"
#include "foundation/globalvars.h"
#include "platform/paths.h"

#include <cmath>

int32_t FlickerReachOfLayout(CQVLayout& layout) {
  CLayout* turbines = layout.FindLayout("TURBINES");
  CLayout* houses = layout.FindLayout("HOUSES");
  if (!turbines || !houses) return 0;
  double reach = 0;
  bool any = false;
  for (int h = 1; h <= houses->GetCount(); ++h) {
    const CLocation* house = houses->GetAt(h);
    if (!house || house->m_objectList.CountWindows() == 0) continue;
    for (int t = 1; t <= turbines->GetCount(); ++t) {
      const CLocation* turbine = turbines->GetAt(t);
      if (!turbine) continue;
      any = true;
      reach = std::max(reach, std::hypot(double(turbine->m_nEasting) - house->m_nEasting,
                                         double(turbine->m_nNorthing) - house->m_nNorthing));
    }
  }
  if (!any) return 0;
  return static_cast<int32_t>(std::ceil(reach / 500.0) * 500.0);
}

bool WriteSampleFlickerRun(const std::string& folder) {
  const std::string site = plat::JoinPath(folder, "Sample");
  CQVProject project;
  if (!project.OnOpenDocument(plat::JoinPath(site, "Sample.QVP"))) return false;
  CFlikData run(&project);
  run.SetProjectName(project.GetProjectName());
  run.m_header.Title = "Shadow flicker at the sample's houses";
  run.m_header.Author = "Quorvane sample";
  run.m_header.Access = 1;
  SetNewFlickerRunDefaults(run, project, "Layout1.QVL");
  run.GridSpacing = 50;
  run.ShadowYear = 2025;
  run.VisibilityMode = 3;
  CQVLayout layout(&project);
  if (!layout.OnOpenDocument(plat::JoinPath(site, run.LayoutFile))) return false;
  const int32_t reach = FlickerReachOfLayout(layout);
  if (reach <= 0) return false;
  run.MaxMode = 0;
  run.MaxMetres = reach;
  // The mast's year of hours as the run's real-world data, ready to be switched on: its
  // wind at 60 m, direction and sunshine, of 2001, a year as long as the run's.
  run.TimeSeries = "WindData\\SMPMAST.TXT";
  run.UseRealWorld = 0;
  run.IgnoreYear = 1;
  run.DataYear = 2001;
  run.ReferenceHeight = 60.0f;
  run.RealWorldSheet().Definition = SampleMastRealWorldDefinition();
  run.RealWorldSheet().SetDataFileName(run.TimeSeries.c_str());
  // Named as the program numbers a project's first run: its prefix letter (the twelfth of
  // the project's prefixes), the abbreviation and 001.
  const std::string base = SampleFileBase(project, 11);
  plat::CreateFolders(plat::JoinPath(site, "ShadowFlicker/Results"));
  plat::CreateFolders(plat::JoinPath(site, "ShadowFlicker/Dump"));
  if (!run.OnSaveDocument(plat::JoinPath(site, "ShadowFlicker/" + base + "001.QVK"))) return false;
  // The same definition on its own, where the wizard's Initialise from Configuration File
  // looks first.
  return WriteSampleDefinition(SampleMastRealWorldDefinition(), true,
                               "Sample mast, wind at 60 m, direction and sunshine of 2001",
                               plat::JoinPath(folder, kSampleRealWorldDefinition));
}
