#include "designer/qvdesignapp.h"

#include "foundation/globalvars.h"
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
