// The copy-wind-farms dialog and the wind-farm selection: the source's list, destinations
// added from the folder once each, the copy's closing count, and Exit without a copy.
#include "photomontage/ui/viewpoints/copyfarmsdlg.h"

#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace {

std::string WriteSet(const qvtest::TempDir& dir, const std::string& name, const std::vector<std::string>& farms) {
  auto fill = [&](CQvWireData& w) {
    w.SetDefaultViewpoint();
    w.m_nNoOfQuorvanes = static_cast<int32_t>(farms.size()) - 1;
    for (size_t i = 0; i < farms.size(); ++i) w.m_Farms[i].LayoutFile = farms[i], w.m_Farms[i].Label = "L " + farms[i];
  };
  const std::string path = dir / name;
  if (name.size() > 3 && (name.substr(name.size() - 3) == "qvv" || name.substr(name.size() - 3) == "QVV")) {
    CQvMontageData run(nullptr);
    fill(run.GetWireData());
    EXPECT_TRUE(run.OnSaveDocument(path));
  } else {
    CQvWireData w(nullptr);
    fill(w);
    EXPECT_TRUE(w.OnSaveDocument(path));
  }
  return path;
}

TEST(CopyWindFarmsDialog, CopiesIntoTheFolderFilesAndCountsTheFailures) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  const std::string open = WriteSet(dir, "open.qvv", {"A.QVL", "B.QVL"});
  WriteSet(dir, "D1.VPT", {"X.QVL"});
  WriteSet(dir, "D2.QVV", {"Y.QVL"});
  dir.Write("D3.VPT", "not a viewpoint file\r\n");
  msgs->Clear();
  CCopyQVDlg dlg(nullptr, nullptr, dir.Path(), open);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_Names, (std::vector<std::string>{"A.QVL", "B.QVL"}));
  EXPECT_FALSE(dlg.GetDlgButton(CCopyQVDlg::idCopy)->isEnabled());
  dlg.OnAddAllFolderFiles();
  dlg.OnAddAllFolderFiles();
  // The open run is no destination: taken off again.
  ASSERT_EQ(dlg.m_Destinations.size(), 4u);
  dlg.OnCopy();
  EXPECT_EQ(msgs->Texts().back(), "The source file must not be in the destination file list.");
  std::erase_if(dlg.m_Destinations, [&](const std::string& d) { return d == open; });
  dlg.OnCopy();
  EXPECT_EQ(msgs->Texts().back(), "Wind farms of 3 files have been updated - 1 failed.");
  CQvWireData d1(nullptr);
  ASSERT_TRUE(d1.OnOpenDocument(dir / "D1.VPT"));
  EXPECT_EQ(d1.GetFarmCount(), 3);
  EXPECT_EQ(d1.m_Farms[2].LayoutFile, "B.QVL");
  EXPECT_EQ(dlg.m_bCopied, 1);
  msgs->Clear();
  dlg.OnCancel();
  EXPECT_TRUE(msgs->Texts().empty());

  CCopyQVDlg fresh(nullptr, nullptr, dir.Path(), open);
  fresh.OnInitDialog();
  msgs->QueueAnswer(plat::IdYes);
  fresh.OnCancel();
  EXPECT_EQ(msgs->Texts().back(), "No wind farms have been copied.\nReturn to dialog?");
}

TEST(CopyWindFarmsDialog, TheSelectionAddsEachWindFarmOnceInSourceOrder) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  const std::string source = WriteSet(dir, "s.qvv", {"A.QVL", "B.QVL", "C.QVL"});
  std::vector<std::string> names = {"c.qvl"};
  CQVSelectDlg dlg(nullptr, nullptr, source, &names);
  dlg.OnInitDialog();
  for (const std::string& t : msgs->Texts()) EXPECT_EQ(t.find("Error opening"), std::string::npos) << t;
  ASSERT_EQ(dlg.GetSourceList()->topLevelItemCount(), 3);
  ASSERT_EQ(dlg.GetChosenList()->topLevelItemCount(), 1);
  dlg.GetSourceList()->topLevelItem(1)->setSelected(true);
  dlg.OnAdd();
  dlg.OnAddAll();
  dlg.OnOK();
  EXPECT_EQ(names, (std::vector<std::string>{"A.QVL", "B.QVL", "C.QVL"}));
}

}  // namespace
