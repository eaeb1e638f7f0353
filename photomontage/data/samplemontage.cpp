#include "photomontage/data/samplemontage.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/viewpoint.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/paths.h"

#include <cmath>

namespace {

// The middle of the six turbines of the sample layout.
constexpr int32_t kTargetEasting = 412700, kTargetNorthing = 5612900;
constexpr int32_t kViewEasting = 410600, kViewNorthing = 5610900;

void DescribeFarm(CQvWireData& set) {
  CQvWireData::Farm& farm = set.m_Farms[0];
  farm.LayoutFile = "Layout1.QVL";
  farm.Label = "Sample wind farm";
}

}  // namespace

void SetSampleViewpoint(CViewPoint& v) {
  v.ViewID = "Lane";
  v.Title = "From the lane south-west of the ridge";
  v.ViewEyeHeight = 1.6;
  v.ViewEasting = kViewEasting;
  v.ViewNorthing = kViewNorthing;
  v.UseTarget = 1;
  v.TargetEasting = kTargetEasting;
  v.TargetNorthing = kTargetNorthing;
  v.ViewIncAngle = 40.0f;
  // The layout's QV2000, so that the viewpoint's own turbine size agrees with the layout.
  v.TurbineHuhHeight = 80.0f;
  v.TurbineDiameter = 80.0f;
  // The bearing of the target, as the view aims at it.
  const double bearing = std::atan2(kTargetEasting - kViewEasting, kTargetNorthing - kViewNorthing);
  v.ViewDirection = static_cast<float>(std::round(bearing * 180.0 / 3.14159265358979323846 * 100) / 100);
}

bool WriteSamplePhotomontage(const std::string& folder) {
  const std::string site = plat::JoinPath(folder, "Sample");
  CQVProject project;
  if (!project.OnOpenDocument(plat::JoinPath(site, "Sample.QVP"))) return false;
  const std::string module = plat::JoinPath(site, "Photomontage");
  plat::CreateFolders(module);

  CQvWireData set(&project);
  set.SetProjectName(project.GetProjectName());
  set.m_header.Title = "The sample viewpoint";
  set.m_header.Author = "Quorvane sample";
  SetSampleViewpoint(*set.SetDefaultViewpoint());
  set.CheckViewpointsOnRegion();
  DescribeFarm(set);
  if (!set.OnSaveDocument(plat::JoinPath(module, "SMP01.VPT"))) return false;

  CQvMontageData run(&project);
  run.SetProjectName(project.GetProjectName());
  run.m_header.Title = "Six turbines from the lane";
  run.m_header.Author = "Quorvane sample";
  run.PhotoFile = ".\\Photomontage\\Photos\\SMP01.jpg";
  run.LayoutFile = "Layout1.QVL";
  run.Title = "Sample wind farm from the lane";
  // A summer afternoon at the site.
  run.DirectionType = 1;
  run.Year = 2025, run.Month = 7, run.Day = 15, run.Hour = 15, run.Minute = 30;
  run.WindDirection = 225.0f;
  // The run's own lighting (ambient 70, diffuse 30), so that the lighting choice is the
  // custom one: a preset would put its own values in their place.
  run.SunType = 0;
  CQvWireData& nested = run.GetWireData();
  SetSampleViewpoint(*nested.SetDefaultViewpoint());
  nested.CheckViewpointsOnRegion();
  nested.SetProjectName(project.GetProjectName());
  DescribeFarm(nested);
  return run.OnSaveDocument(plat::JoinPath(module, "SMP01.QVV"));
}
