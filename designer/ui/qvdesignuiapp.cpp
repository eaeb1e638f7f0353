#include "designer/ui/qvdesignuiapp.h"

#include "designer/ui/yieldcalcwindows.h"
#include "foundation/dialogs/pagesetupsheet.h"

// The program's calculations pump and show their busy windows through its windows.
CQvDesignUiApp::CQvDesignUiApp() { InstallYieldCalcWindows(); }
CQvDesignUiApp::~CQvDesignUiApp() = default;

void CQvDesignUiApp::LoadPageSetup() {
  if (!m_pPageSetup) m_pPageSetup = std::make_unique<qvdlg::CPageSetupSheet>();
  m_pPageSetup->LoadSettings();
}

void CQvDesignUiApp::SavePageSetup() {
  if (m_pPageSetup) m_pPageSetup->SaveSettings();
}
