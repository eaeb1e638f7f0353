#pragma once
// The output page both import wizards share the leaving rules of: Next runs the page's
// checks and stays on a failure; Back keeps what was typed without checking it.
#include "platform/ui/dialogs/propertysheet.h"

#include <string>

class CQVImportOutputPage : public plat::PropertyPage {
 public:
  explicit CQVImportOutputPage(const std::string& title) : plat::PropertyPage(title) {}
  bool OnKillActive() override {
    m_bForward = true;
    return UpdateData(true);
  }
  int OnWizardBack() override {
    m_bForward = false;
    UpdateData(true);
    m_bForward = true;
    return -1;
  }

 protected:
  // False while Back takes the values in: the checks in DoDataExchange are skipped.
  bool m_bForward = true;
};
