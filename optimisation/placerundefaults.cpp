#include "optimisation/placerundefaults.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvyielddata.h"
#include "designer/rundata/qvoptimdata.h"
#include "foundation/files/textutil.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <filesystem>
#include <system_error>

std::string YieldDefaultsPath(const CQVProject& project) {
  return plat::JoinPath(plat::JoinPath(project.GetFolder(), "EnergyYield"),
                        project.GetAbbreviation() + ".QVY");
}

bool InitFromYieldDefaults(CQVOptimData& run, const CQVProject& project) {
  const std::string path = YieldDefaultsPath(project);
  if (!plat::IsPlainFile(path)) {
    plat::MessageBox("Could not find the Energy Yield project defaults file:\n\n" + path, {},
                     plat::Buttons::Ok, plat::Icon::Information);
    run.StepsPerSector = -1;
    return false;
  }
  CQVYieldData defaults(const_cast<CQVProject*>(&project));
  defaults.m_bProjectCheck = false;
  if (!defaults.OnOpenDocument(path)) return true;
  run.StepsPerSector = defaults.StepsPerSector;
  run.Altitude = defaults.Altitude;
  run.Temperature = defaults.Temperature;
  run.TempLocation = defaults.TempLocation;
  run.FirstWindSpeed = defaults.FirstWindSpeed;
  run.LastWindSpeed = defaults.LastWindSpeed;
  run.BinWidth = defaults.BinWidth;
  run.FlowFile = defaults.FlowFile;
  return true;
}

void SetMiddleHalfLimit(CQVOptimData& run, const CQVProject& project) {
  const CMapRegion& r = project.GetMapRegion();
  const int32_t w = r.GetXMin(), e = r.GetXMax(), s = r.GetYMin(), n = r.GetYMax();
  run.OverallLimit = {w + (e - w) / 4, s + (n - s) / 4, e - (e - w) / 4, n - (n - s) / 4};
}

std::string FlowResultsFile(const std::string& flowFile) {
  const size_t k = flowFile.find_last_of('\\');
  size_t j = flowFile.find_last_of('.');
  if (k == std::string::npos) {
    if (j == std::string::npos) j = flowFile.size();
    return ".\\ZedeRazo\\Results\\" + flowFile.substr(0, j) + ".FTV";
  }
  if (j == std::string::npos || j < k) j = flowFile.size();
  return flowFile.substr(0, k) + "\\Results" + flowFile.substr(k, j - k) + ".FTV";
}

namespace {

std::filesystem::path Resolved(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(plat::FullPath(path), ec);
  return ec ? std::filesystem::path(plat::FullPath(path)) : p;
}

}  // namespace

bool IsSameFolder(const std::string& a, const std::string& b) {
  return StringsEqualNoCase(Resolved(a).string(), Resolved(b).string());
}

bool IsDefaultRunFile(const std::string& path, const CQVProject& project) {
  const std::filesystem::path given = Resolved(path);
  return IsSameFolder(given.parent_path().string(), project.GetFolder()) &&
         StringsEqualNoCase(given.filename().string(), project.GetAbbreviation() + ".QVO");
}
