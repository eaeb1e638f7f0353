/*
 * Loading the settings creates the page set-up sheet, a second load keeps the same object, and
 * saving writes values under the sheet's own section of a profile reserved for this test.
 */
#include "designer/ui/frame/qvdesignuiapp.h"

#include "foundation/ui/dialogs/pagesetupsheet.h"
#include "platform/registry.h"
#include "tests/support/qtapp.h"

#include <gtest/gtest.h>

namespace {

// The settings load makes the page set-up sheet once; the exit writes its section.
TEST(DesignUiApp, ThePageSetUpSheetComesWithTheSettings) {
  plat::SetProfile(CQvDesignApp::kProfileKey, "DesignUiAppTest");
  // Values left by an earlier run would satisfy the last section check even if the save wrote
  // nothing.
  plat::RegDeleteKey(plat::RegRoot::CurrentUser, plat::ProfileKeyPath("PageSetup"));
  CQvDesignUiApp app;
  EXPECT_EQ(app.GetPageSetupSheet(), nullptr);
  app.LoadSettings();
  qvdlg::CPageSetupSheet* sheet = app.GetPageSetupSheet();
  ASSERT_NE(sheet, nullptr);
  app.LoadSettings();
  EXPECT_EQ(app.GetPageSetupSheet(), sheet);
  app.SaveSettings();
  EXPECT_FALSE(plat::RegValueNames(plat::RegRoot::CurrentUser, plat::ProfileKeyPath("PageSetup")).empty());
  EXPECT_EQ(plat::GetProfileString("PREFIX", "Default"), "*LMRSYOFWZVK3TD*");
}

}  // namespace
