#include "designer/ui/qvdesignuiapp.h"

#include "foundation/dialogs/pagesetupsheet.h"

CQvDesignUiApp::CQvDesignUiApp() = default;
CQvDesignUiApp::~CQvDesignUiApp() = default;

void CQvDesignUiApp::LoadPageSetup() {
  if (!m_pPageSetup) m_pPageSetup = std::make_unique<qvdlg::CPageSetupSheet>();
  m_pPageSetup->LoadSettings();
}

void CQvDesignUiApp::SavePageSetup() {
  if (m_pPageSetup) m_pPageSetup->SaveSettings();
}
