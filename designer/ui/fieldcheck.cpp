/*
 * Reports a failed field check and marks the exchange as failed.
 */
#include "designer/ui/fieldcheck.h"

#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/dialog.h"

// Control returns to the caller after Fail, so the caller has to end its own checks.
void RefuseField(plat::DataExchange* dx, QWidget* field, const std::string& text) {
  plat::MessageBox(text);
  dx->PrepareCtrl(field);
  dx->Fail();
}

bool AskBeforeReplacing(plat::DataExchange* dx, QWidget* field, const std::string& path) {
  // A path that does not exist is accepted without a question.
  if (!plat::PathExists(path)) return true;
  const plat::Answer answer =
      plat::MessageBox("The file\n\n" + path + "\n\nalready exists. Do you want to replace it?", {},
                       plat::Buttons::YesNoDefaultNo, plat::Icon::Question);
  if (answer == plat::IdYes) return true;
  dx->PrepareCtrl(field);
  dx->Fail();
  return false;
}
