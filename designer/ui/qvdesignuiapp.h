#pragma once
// The designer's application object with its windows' part: the page set-up sheet, made
// on the first load of the settings and kept for the program's life.
#include "designer/qvdesignapp.h"

#include <memory>

namespace qvdlg {
class CPageSetupSheet;
}

class CQvDesignUiApp : public CQvDesignApp {
public:
  CQvDesignUiApp();
  ~CQvDesignUiApp() override;

  void LoadPageSetup() override;
  void SavePageSetup() override;
  qvdlg::CPageSetupSheet* GetPageSetupSheet() const { return m_pPageSetup.get(); }

private:
  std::unique_ptr<qvdlg::CPageSetupSheet> m_pPageSetup;
};
