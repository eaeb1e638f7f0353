// The display-profile dialogs over the data folder's profile file: made at the first start,
// the protected first profile, new and overwritten profiles, Cancel and a damaged file.
#include "photomontage/ui/viewpoints/profiledlg.h"

#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QListWidget>

#include <string>

namespace {

// Points the process-wide Data folder at a temporary directory and puts the old one back in
// TearDown, which runs before dir is destroyed, so later tests are not left with a folder that is
// gone. SetUp makes the folder but not the profile file, which the dialog has to create.
struct ProfileSite : ::testing::Test {
  void SetUp() override {
    keep = GetGlobalVars().GetFolder("Data");
    GetGlobalVars().SetFolder("Data", dir / "Data");
    plat::CreateFolders(dir / "Data");
    path = CQvMontageProfileData::GlobalPath(dir / "Data");
  }
  void TearDown() override { GetGlobalVars().SetFolder("Data", keep); }
  // A view whose settings are one number, taken and applied through the copy's hooks.
  CQvMontageProfileCopy View() {
    // The hooks hold this and use ridge when they are called, not when View() is, so a test can
    // change ridge after making the copy.
    return CQvMontageProfileCopy([this](CQvMontageProfile& p) { p.RidgeLines = ridge; },
                                 [this](const CQvMontageProfile& p) { ridge = p.RidgeLines; });
  }
  qvtest::TempDir dir;
  std::string keep, path;
  int32_t ridge = 7;
  plat::ScopedScriptedMessages msgs;
};

TEST_F(ProfileSite, TheFirstStartMakesTheFileAndTheFirstProfileIsProtected) {
  const CQvMontageProfileCopy view = View();
  CProfileDlg dlg(CProfileDlg::modeEdit, &view);
  dlg.OnInitDialog();
  ASSERT_TRUE(plat::PathExists(path));
  ASSERT_EQ(dlg.GetList()->count(), 1);
  EXPECT_EQ(dlg.GetList()->item(0)->text().toStdString(), "Quorvane Defaults");
  dlg.GetList()->setCurrentRow(0);
  dlg.OnEditDescription();
  EXPECT_EQ(msgs->Texts().back(), "You cannot edit the Quorvane Defaults description.");
  dlg.OnDeleteProfile();
  EXPECT_EQ(msgs->Texts().back(), "You cannot delete the Quorvane Defaults profile.");

  CProfileDlg store(CProfileDlg::modeStore, &view);
  store.OnInitDialog();
  EXPECT_EQ(store.GetDlgButton(CProfileDlg::idEdit)->text().toStdString(), "Store Profile");
  store.GetList()->setCurrentRow(0);
  store.OnStoreProfile();
  EXPECT_EQ(msgs->Texts().back(), "You cannot overwrite the Quorvane Defaults.");
  // New profiles: the defaults' name in any case and a name already there are refused.
  for (const auto& [text, message] :
       std::vector<std::pair<std::string, std::string>>{{"quorvane defaults", "You cannot overwrite the Quorvane Defaults profile."}}) {
    // Takes the place of the description prompt: it fills in the text and returns true to accept
    // it. The init capture t = text is there because C++17 does not let a lambda capture a
    // structured binding by name.
    store.m_RunDescription = [t = text](std::string& s) { s = t; return true; };
    store.OnNewProfile();
    EXPECT_EQ(msgs->Texts().back(), message);
  }
  store.m_RunDescription = [](std::string& s) { s = "Evening"; return true; };
  store.OnNewProfile();
  ASSERT_EQ(store.GetList()->count(), 2);
  EXPECT_EQ(store.m_nSelected, 1);
  // The new profile took its number from the view through the first hook.
  EXPECT_EQ(store.m_Profiles.GetProfileAt(1)->RidgeLines, 7);
  store.m_RunDescription = [](std::string& s) { s = "EVENING"; return true; };
  store.OnNewProfile();
  EXPECT_EQ(msgs->Texts().back(), "Cannot create - the description already exists.");
  // Cancel: the file as it was.
  const std::string before = qvtest::ReadAll(path);
  // The file was read after Evening was added, so equality shows that OnCancel itself writes
  // nothing.
  store.OnCancel();
  EXPECT_EQ(qvtest::ReadAll(path), before);

  // Kept with OK, then loaded into the view by a double click's path, and overwritten.
  store.OnInitDialog();
  store.m_RunDescription = [](std::string& s) { s = "Evening"; return true; };
  store.OnNewProfile();
  store.OnOK();
  // Changed so that the 7 found after loading must come from the stored profile.
  ridge = 1;
  CProfileDlg load(CProfileDlg::modeLoad, &view);
  load.OnInitDialog();
  EXPECT_TRUE(load.GetDlgButton(CProfileDlg::idEdit)->isHidden());
  load.OnOK();
  EXPECT_EQ(msgs->Texts().back(), "Click on a profile in the list to select one.");
  load.GetList()->setCurrentRow(1);
  load.OnOK();
  EXPECT_EQ(ridge, 7);
  // Select mode gets no view to act on; its result is the description of the chosen row.
  CProfileDlg select(CProfileDlg::modeSelect, nullptr);
  select.OnInitDialog();
  EXPECT_TRUE(select.GetDlgButton(CProfileDlg::idDelete)->isHidden());
  select.GetList()->setCurrentRow(1);
  select.OnOK();
  EXPECT_EQ(select.m_strDescription, "Evening");
}

TEST_F(ProfileSite, AFileThatCannotBeReadIsNotOverwrittenOnOk) {
  plat::CreateFolders(plat::FolderPart(path));
  const std::string damaged = "[QVMONTAGEPROFILE]  nonsense\r\nthis is not a profile\r\n";
  dir.Write("Data/Profile/Photomontage/QvMontageProfiles.prf", damaged);
  const CQvMontageProfileCopy view = View();
  // One damaged file serves both modes, since a pass that leaves it unchanged also sets up the
  // next.
  for (int32_t mode : {CProfileDlg::modeStore, CProfileDlg::modeEdit}) {
    msgs->Clear();
    CProfileDlg dlg(mode, &view);
    dlg.OnInitDialog();
    // Asserted because back() on an empty vector is undefined.
    ASSERT_FALSE(msgs->Texts().empty());
    EXPECT_EQ(msgs->Texts().back(), "Failure reading photomontage profile file:\n\n" + path);
    // A new profile gives OK something to write. It must still refuse, as saving the list would
    // replace whatever the damaged file holds.
    dlg.m_RunDescription = [](std::string& s) { s = "Mine"; return true; };
    dlg.OnNewProfile();
    dlg.OnOK();
    EXPECT_EQ(msgs->Texts().back(), "The photomontage profile file could not be read, so it has not been changed.");
    EXPECT_EQ(qvtest::ReadAll(path), damaged);
  }
}

}  // namespace
