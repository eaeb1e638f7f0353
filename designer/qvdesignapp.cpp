#include "designer/qvdesignapp.h"

#include "designer/toollist.h"
#include "foundation/automation/docautomation.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

CQvDesignApp* g_currentDesignApp = nullptr;

struct DesignColourKey {
  const char* key;
  uint32_t CQvDesignApp::*member;
};
constexpr DesignColourKey kDesignColours[] = {
    {"Turbine", &CQvDesignApp::m_colTurbine},
    {"Anemometer", &CQvDesignApp::m_colAnemometer},
    {"House", &CQvDesignApp::m_colHouse},
    {"Locator", &CQvDesignApp::m_colLocator},
    {"OptBoundary", &CQvDesignApp::m_colOptBoundary},
};

struct DesignPathKey {
  const char* key;
  std::string CQvDesignApp::*member;
};
constexpr DesignPathKey kDesignPaths[] = {
    {"PathAltitude", &CQvDesignApp::m_strPathAltitude},
    {"PathRoughness", &CQvDesignApp::m_strPathRoughness},
    {"PathGeometry", &CQvDesignApp::m_strPathGeometry},
    {"PathMap", &CQvDesignApp::m_strPathMap},
};

}  // namespace

CQvDesignApp::CQvDesignApp() { g_currentDesignApp = this; }

CQvDesignApp::~CQvDesignApp() {
  if (g_currentDesignApp == this) g_currentDesignApp = nullptr;
}

CQvDesignApp* QvDesignApp() { return g_currentDesignApp; }

void CQvDesignApp::SetUpFolders() {
  const qv::GlobalVars& g = GetGlobalVars();
  m_strQVExe = g.GetFolder("QVExe");
  m_strWTDB = g.GetFolder("WTDB");
  m_strData = g.GetFolder("Data");
  m_strTreeData = g.GetFolder("TreeData");
  m_strSkyData = g.GetFolder("SkyData");
}

void CQvDesignApp::LoadSettings() {
  for (const auto& p : kDesignPaths) this->*p.member = plat::GetProfileString("PATHS", p.key);

  m_strPrefixDefault = plat::GetProfileString("PREFIX", "Default");
  if (m_strPrefixDefault.empty()) {
    m_strPrefixDefault = std::string(kPrefixTemplate).substr(0, 16);
    plat::WriteProfileString("PREFIX", "Default", m_strPrefixDefault);
  }

  for (const auto& c : kDesignColours) {
    const std::string text = plat::GetProfileString("COLOURS", c.key);
    if (text.empty()) continue;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || errno != 0) continue;
    this->*c.member = static_cast<uint32_t>(v);
  }
  LoadPageSetup();
}

void CQvDesignApp::SaveSettings() {
  for (const auto& p : kDesignPaths) plat::WriteProfileString("PATHS", p.key, this->*p.member);
  for (const auto& c : kDesignColours) {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(static_cast<int32_t>(this->*c.member)));
    plat::WriteProfileString("COLOURS", c.key, text);
  }
  SavePageSetup();
}

bool CQvDesignApp::CreateProjectSubfolder(const std::string& name) {
  std::string project = GetGlobalVars().GetFolder("Project");
  plat::SetCurrentFolder(project);
  while (project.size() > 1 && plat::IsSeparator(project.back())) project.pop_back();
  const std::string folder = plat::JoinPath(project, name);
  const bool ok = plat::IsFolder(folder) || plat::CreateFolder(folder);
  if (!ok)
    plat::MessageBox("Could not create new folder\n\n" + folder, {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
  plat::SetCurrentFolder(project);
  return ok;
}

bool CQvDesignApp::CreateNoiseFolders() {
  qv::GlobalVars& g = GetGlobalVars();
  const std::string project = g.GetFolder("Project");
  // Without a project there is nowhere to put them.
  if (project.empty()) return false;
  const bool existed = plat::IsFolder(plat::JoinPath(project, "Noise"));
  if (!CreateProjectSubfolder("Noise") || !CreateProjectSubfolder("Noise/Results")) return false;
  g.SetFolder("Noise", plat::JoinPath(project, "Noise"));
  g.SetFolder("NoiseResults", plat::JoinPath(project, "Noise/Results"));
  if (!existed)
    plat::MessageBox("This appears to be the first time that Noise has\n"
                     "been used with this project and therefore these\n"
                     "default folders have been created in the project.\n"
                     "\n\nNoise\n" + g.GetFolder("Noise") + "\n\nNoise Results\n" +
                         g.GetFolder("NoiseResults"),
                     {}, plat::Buttons::Ok, plat::Icon::Information);
  return true;
}

void CQvDesignApp::NotifyOptimiserBoundariesChanged() {
  if (m_bOptimRunning || m_bOptimLinkClosed || !m_pToolList ||
      !m_pToolList->IsToolRunning(kOptimiserTool))
    return;
  GetAutomationClient().SetDocModified(kOptimiserClassId);
}

CDocAutomation& CQvDesignApp::GetAutomationClient() {
  if (!m_pAutomation) m_pAutomation = std::make_unique<CDocAutomation>();
  return *m_pAutomation;
}

void CQvDesignApp::SetAutomationClient(std::unique_ptr<CDocAutomation> client) {
  m_pAutomation = std::move(client);
}

bool CQvDesignApp::IsOptimiserRunOpen() const {
  if (m_bOptimRunning) return true;
  if (m_bOptimLinkClosed || !m_pToolList || !m_pToolList->IsToolRunning(kOptimiserTool))
    return false;
  return m_bOptimRunOpen != 0;
}
