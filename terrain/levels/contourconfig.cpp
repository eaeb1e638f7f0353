/*
 * Manages the configurations that a folder owns, each pointing back to it through m_pParent.
 */
#include "terrain/levels/contourconfig.h"

std::unique_ptr<CContourFolder> CContourFolder::Clone() const {
  auto copy = std::make_unique<CContourFolder>(m_strName);
  // The copied configuration still names the old folder as its parent until Add sets the new one.
  for (const auto& c : m_Configs) copy->Add(std::make_unique<CContourConfig>(*c));
  return copy;
}

CContourConfig* CContourFolder::AddNewConfiguration() {
  return Add(std::make_unique<CContourConfig>(this, "New configuration"));
}

CContourConfig* CContourFolder::Add(std::unique_ptr<CContourConfig> config) {
  config->m_pParent = this;
  config->m_nKind = configItem;
  m_Configs.push_back(std::move(config));
  return m_Configs.back().get();
}

// Matches by address, not by description; the configuration is destroyed, so pointers to it end
// here.
bool CContourFolder::Remove(const CContourConfig* config) {
  for (auto it = m_Configs.begin(); it != m_Configs.end(); ++it) {
    if (it->get() != config) continue;
    m_Configs.erase(it);
    return true;
  }
  return false;
}

CContourConfig* CContourFolder::FindConfig(const std::string& description) const {
  for (const auto& c : m_Configs)
    if (c->m_strName == description) return c.get();
  return nullptr;
}
