// The copy-wind-farms dialog and the wind-farm selection: the source's list, destinations
// added from the folder once each, the copy's closing count, and Exit without a copy.
#include "photomontage/ui/viewpoints/copyfarmsdlg.h"

#include "mapview/ui/dialogs/wilddialog.h"

#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "tests/support/helptopics.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Writes one source or destination file and returns its path. The extension picks the writer:
// "qvv" or "QVV" saves a whole run through CQvMontageData, while anything else, a mixed-case "Qvv"
// included, is saved as bare viewpoint data. The save is checked with EXPECT, so the path comes
// back even when saving failed.
std::string WriteSet(const qvtest::TempDir& dir, const std::string& name, const std::vector<std::string>& farms) {
  auto fill = [&](CQvWireData& w) {
    w.SetDefaultViewpoint();
    // The stored number is the index of the last wind farm, not the count: two farms store 1.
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
  // Named like a viewpoint file but unreadable as one, this is the destination that must fail in
  // the closing count.
  dir.Write("D3.VPT", "not a viewpoint file\r\n");
  msgs->Clear();
  CCopyQVDlg dlg(nullptr, nullptr, dir.Path(), open);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.m_Names, (std::vector<std::string>{"A.QVL", "B.QVL"}));
  EXPECT_FALSE(dlg.GetDlgButton(CCopyQVDlg::idCopy)->isEnabled());
  dlg.OnAddAllFolderFiles();
  // The second call must add nothing: the folder's four files, D3.VPT among them, stay at four
  // entries.
  dlg.OnAddAllFolderFiles();
  // The open run is no destination: taken off again.
  ASSERT_EQ(dlg.m_Destinations.size(), 4u);
  dlg.OnCopy();
  EXPECT_EQ(msgs->Texts().back(), "The source file must not be in the destination file list.");
  std::erase_if(dlg.m_Destinations, [&](const std::string& d) { return d == open; });
  // Three destinations are left, and the 3 in the message includes the one that failed.
  dlg.OnCopy();
  EXPECT_EQ(msgs->Texts().back(), "Wind farms of 3 files have been updated - 1 failed.");
  CQvWireData d1(nullptr);
  ASSERT_TRUE(d1.OnOpenDocument(dir / "D1.VPT"));
  // D1.VPT held one farm and gains the source's two, 1 + 2 = 3. They are appended, so index 2 is
  // the source's last, B.QVL.
  EXPECT_EQ(d1.GetFarmCount(), 3);
  EXPECT_EQ(d1.m_Farms[2].LayoutFile, "B.QVL");
  EXPECT_EQ(dlg.m_bCopied, 1);
  msgs->Clear();
  dlg.OnCancel();
  EXPECT_TRUE(msgs->Texts().empty());

  // A second dialog is needed because the first has already copied, and a dialog that has copied
  // closes without the question.
  CCopyQVDlg fresh(nullptr, nullptr, dir.Path(), open);
  fresh.OnInitDialog();
  // The answer must be queued before OnCancel, which asks its question during the call.
  msgs->QueueAnswer(plat::IdYes);
  fresh.OnCancel();
  EXPECT_EQ(msgs->Texts().back(), "No wind farms have been copied.\nReturn to dialog?");
}

TEST(CopyWindFarmsDialog, TheSelectionAddsEachWindFarmOnceInSourceOrder) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  const std::string source = WriteSet(dir, "s.qvv", {"A.QVL", "B.QVL", "C.QVL"});
  // Lower case on purpose: the name must match the source's C.QVL, and the result must carry the
  // source's spelling.
  std::vector<std::string> names = {"c.qvl"};
  CQVSelectDlg dlg(nullptr, nullptr, source, &names);
  dlg.OnInitDialog();
  for (const std::string& t : msgs->Texts()) EXPECT_EQ(t.find("Error opening"), std::string::npos) << t;
  ASSERT_EQ(dlg.GetSourceList()->topLevelItemCount(), 3);
  ASSERT_EQ(dlg.GetChosenList()->topLevelItemCount(), 1);
  // Item 1 is B.QVL. Adding it first and then everything would give C, B, A by order of adding,
  // and B and C twice, if the selection neither sorted nor skipped what it holds.
  dlg.GetSourceList()->topLevelItem(1)->setSelected(true);
  dlg.OnAdd();
  dlg.OnAddAll();
  dlg.OnOK();
  EXPECT_EQ(names, (std::vector<std::string>{"A.QVL", "B.QVL", "C.QVL"}));
}

}  // namespace

namespace {

// The dialog that the next modal run shows, answered by act once it is up.
template <class Dialog>
void WhenShown(std::function<void(Dialog&)> act) {
  // The timer fires only once an event loop runs, so this must be called before the call that
  // opens the dialog. The action is captured by value because this function has returned by then.
  QTimer::singleShot(0, [act] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    // The cast is unchecked: the template argument must name the dialog that is really shown.
    act(*static_cast<Dialog*>(w->property("qvDialog").value<void*>()));
  });
}

TEST(CopyWindFarmsDialog, FilesAddedByChoiceAndByWildCardsAreListedOnceAndHelpNamesEachTopic) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  const std::string open = WriteSet(dir, "open.qvv", {"A.QVL"});
  const std::string d1 = WriteSet(dir, "D1.VPT", {"X.QVL"});
  const std::string v1 = WriteSet(dir, "V1.QVV", {"Y.QVL"});
  const std::string v2 = WriteSet(dir, "V2.VPT", {"Z.QVL"});
  CCopyQVDlg dlg(nullptr, nullptr, dir.Path(), open);
  std::vector<int> topics;
  dlg.m_Help = [&topics](int topic) { topics.push_back(topic); };
  dlg.OnInitDialog();
  // "Use Wild Cards": the folder shown, "*.*" offered; the pattern's case does not matter.
  std::string shownFolder, shownWild, caption;
  // The action runs inside OnWildCards, so the captured strings are filled by the time that call
  // returns.
  WhenShown<qvdlg::CWildDialog>([&](qvdlg::CWildDialog& w) {
    caption = w.GetWindow()->windowTitle().toStdString();
    shownFolder = w.GetDlgItemText(CCopyQVDlg::kWildFolderId);
    shownWild = w.GetDlgItemText(CCopyQVDlg::kWildId);
    w.SetDlgItemText(CCopyQVDlg::kWildId, "v*.vpt");
    w.OnOK();
  });
  dlg.OnWildCards();
  EXPECT_EQ(caption, "Add Using Wild Cards");
  EXPECT_EQ(shownFolder, dir.Path());
  EXPECT_EQ(shownWild, "*.*");
  // V1.QVV fails the pattern by its extension and D1.VPT by its first letter.
  EXPECT_EQ(dlg.m_Destinations, (std::vector<std::string>{v2}));
  // An empty pattern is every file of the folder; those listed stay listed once.
  WhenShown<qvdlg::CWildDialog>([](qvdlg::CWildDialog& w) {
    w.SetDlgItemText(CCopyQVDlg::kWildId, "");
    w.OnOK();
  });
  dlg.OnWildCards();
  std::vector<std::string> all = dlg.m_Destinations;
  // Sorted so that the check does not depend on the folder's listing order; capitals sort first,
  // which puts open.qvv last.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::string>{d1, v1, v2, open})) << all.size();
  // "Add Files...": the files chosen one after another until the choice is cancelled,
  // a repeat left out.
  dlg.OnDeleteAll();
  {
    plat::ScopedScriptedFileChoice choice;
    // The third answer repeats the first, so three choices leave two entries, in the order chosen.
    for (const std::string& f : {v1, d1, v1}) choice->QueueAnswer(f);
    dlg.OnAddFiles();
    ASSERT_FALSE(choice->Requests().empty());
    EXPECT_EQ(choice->Requests()[0].initialFolder, dir.Path());
  }
  EXPECT_EQ(dlg.m_Destinations, (std::vector<std::string>{v1, d1}));
  // Help on the copy dialog and on the wind-farm selection: each its own topic.
  static_cast<QAbstractButton*>(dlg.GetDlgItem(CCopyQVDlg::idHelp))->click();
  WhenShown<CQVSelectDlg>([](CQVSelectDlg& s) {
    static_cast<QAbstractButton*>(s.GetDlgItem(CQVSelectDlg::idHelp))->click();
    // Closing the selection ends its modal run; without it OnSelectFarms would not return.
    s.OnCancel();
  });
  dlg.OnSelectFarms();
  EXPECT_EQ(topics, (std::vector<int>{131749, CQVSelectDlg::kHelpContext}));
  qvtest::ExpectHelpTopics("qvmontage", topics);
  // Pins the number itself, since the comparison above uses the constant and would follow any
  // change to it.
  EXPECT_EQ(CQVSelectDlg::kHelpContext, 131753);
}

}  // namespace
