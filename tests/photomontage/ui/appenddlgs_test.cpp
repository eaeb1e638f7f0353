// The append dialogs: a survey text file of viewpoints appended through its dialog, its
// checks keeping the dialog open, a lower-case viewpoint file refused by Browse and a
// run file's locators appended.
#include "photomontage/ui/viewpoints/appenddlgs.h"

#include "datadocs/viewpoint.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include <memory>
#include <string>

namespace {

TEST(AppendDialogs, AnOutsideViewpointListIsCheckedReadAndAppended) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  CQvWireData wire(nullptr);
  wire.SetDefaultViewpoint();
  msgs->Clear();
  // The columns count from 1 and include their ends: east 1 to 10, north 11 to 20, height 21 to
  // 25, title from 26. The first line is the header, and the last row stops after its northing.
  const std::string path = dir.Write("survey.txt", "E N\r\n    410600   5610900  2.0 Lane end\r\n    410700   5611000\r\n");
  CQVViewpointAppExDlg dlg(nullptr, &wire, nullptr);
  dlg.OnInitDialog();
  // OK waits for a file name; the fixed format shows its end columns.
  EXPECT_FALSE(dlg.GetDlgButton(plat::IdOk)->isEnabled());
  dlg.GetDlgButton(CQVViewpointAppExDlg::idFixed)->click();
  EXPECT_FALSE(dlg.GetDlgItem(CQVViewpointAppExDlg::idEastEnd)->isHidden());
  dlg.SetDlgItemText(CQVViewpointAppExDlg::idFile, path);
  EXPECT_TRUE(dlg.GetDlgButton(plat::IdOk)->isEnabled());
  // North from 5 to 19 cuts into east from 1 to 10, so OK must refuse and append nothing.
  for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{
           {CQVViewpointAppExDlg::idHeader, "1"},       {CQVViewpointAppExDlg::idEastStart, "1"},
           {CQVViewpointAppExDlg::idEastEnd, "10"},     {CQVViewpointAppExDlg::idNorthStart, "5"},
           {CQVViewpointAppExDlg::idNorthEnd, "19"}})
    dlg.SetDlgItemText(id, text);
  dlg.OnOK();
  ASSERT_FALSE(msgs->Texts().empty());
  EXPECT_EQ(msgs->Texts().back(), "There is an overlap between East and North");
  EXPECT_EQ(wire.GetViewpointCount(), 1);
  dlg.SetDlgItemText(CQVViewpointAppExDlg::idNorthStart, "11");
  dlg.SetDlgItemText(CQVViewpointAppExDlg::idNorthEnd, "20");
  dlg.SetDlgItemText(CQVViewpointAppExDlg::idHeightStart, "21");
  dlg.SetDlgItemText(CQVViewpointAppExDlg::idHeightEnd, "25");
  dlg.GetDlgButton(CQVViewpointAppExDlg::idReadTitle)->click();
  dlg.SetDlgItemText(CQVViewpointAppExDlg::idTitleStart, "26");
  dlg.SetDlgItemText(CQVViewpointAppExDlg::idTitleEnd, "80");
  msgs->Clear();
  dlg.OnOK();
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts()[0];
  // The default viewpoint plus the two rows. GetViewpointAt counts from 1, so number 2 is the
  // first appended.
  ASSERT_EQ(wire.GetViewpointCount(), 3);
  EXPECT_EQ(wire.GetViewpointAt(2)->ViewNorthing, 5610900);
  EXPECT_DOUBLE_EQ(wire.GetViewpointAt(2)->ViewEyeHeight, 2.0);
  // Column 26 holds the blank before the title, which must not end up in it.
  EXPECT_EQ(wire.GetViewpointAt(2)->Title, "Lane end");
  // The row without height and title is still taken.
  EXPECT_EQ(wire.GetViewpointAt(3)->ViewEasting, 410700);
}

TEST(AppendDialogs, BrowseRefusesALowerCaseViewpointFileAndLocatorsComeFromARun) {
  plat::ScopedScriptedMessages msgs;
  // The raw pointer is kept to queue answers while the installed service owns the object, so it
  // must not be used once the previous service is back.
  auto* choices = new plat::ScriptedFileChoiceService;
  auto previous = plat::SetFileChoiceService(std::unique_ptr<plat::FileChoiceService>(choices));
  qvtest::TempDir dir;
  CQvWireData set(nullptr);
  set.SetDefaultViewpoint();
  // This is a proper viewpoint file, so the refusal below comes from its qualifier and not from
  // its content.
  ASSERT_TRUE(set.OnSaveDocument(dir / "hill.vpt"));
  CQvWireData wire(nullptr);
  CQVViewpointAppQVDlg vp(nullptr, &wire, nullptr);
  vp.OnInitDialog();
  msgs->Clear();
  choices->QueueAnswer(dir / "hill.vpt");
  vp.OnBrowse();
  ASSERT_FALSE(msgs->Texts().empty());
  EXPECT_EQ(msgs->Texts().back(), "Invalid file qualifier : vpt");
  EXPECT_EQ(vp.GetDlgItemText(CQVViewpointAppQVDlg::idFile), "");

  CQvMontageData source(nullptr);
  source.AddLocator(410650, 5610950);
  // Labels run parallel to the locators, so the last label belongs to the locator just added.
  source.Label.back() = "Gate";
  source.GetWireData().SetDefaultViewpoint();  // a run always holds its viewpoint
  ASSERT_TRUE(source.OnSaveDocument(dir / "other.qvv"));
  CQvMontageData run(nullptr);
  CQVLocatorAppPHDlg loc(nullptr, &run, nullptr);
  loc.OnInitDialog();
  msgs->Clear();
  // The answer has to be queued before OnBrowse, which asks for the file during the call.
  choices->QueueAnswer(dir / "other.qvv");
  loc.OnBrowse();
  EXPECT_EQ(loc.GetDlgItemText(CQVLocatorAppPHDlg::idFile), dir / "other.qvv");
  loc.OnOK();
  ASSERT_EQ(run.GetLocatorCount(), 1);
  EXPECT_EQ(run.Label[0], "Gate");
  // Puts the earlier service back, so that later tests in this process do not meet the scripted
  // one.
  plat::SetFileChoiceService(std::move(previous));
}

}  // namespace
