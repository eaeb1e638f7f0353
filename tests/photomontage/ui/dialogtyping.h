#pragma once
// A dialog filled as a user fills it: each value typed into its control, then OK.
#include "platform/messagebox.h"
#include "platform/ui/dialogs/dialog.h"

#include <QDialog>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qvtest {

inline bool DialogClosed(const plat::Dialog& dlg) { return dlg.GetWindow()->result() == plat::IdOk; }

// True when OK closed the dialog.
inline bool TypeAndOk(plat::Dialog& dlg, const std::vector<std::pair<int, std::string>>& values) {
  dlg.GetWindow()->setResult(0);
  for (const auto& [id, text] : values)
    EXPECT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(id), text)) << id << " " << text;
  dlg.OnOK();
  return DialogClosed(dlg);
}

}  // namespace qvtest
