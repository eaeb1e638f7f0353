// The radar selection dialog and the outside-list import dialog: copying, editing and
// reordering the run's radars, reading lists from files, and the refusals that keep the
// dialogs open.
#include "radar/ui/sheet/radarselectdlg.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "radar/qvradarlist.h"
#include "radar/ui/sheet/qvradaropenexdlg.h"
#include "tests/support/helptopics.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace {

// The radars are made here with a northing one above the easting, and the tests compare lists by
// name and order. A subclass of the selection dialog answers its nested dialogs, so the handlers
// can be called directly without a modal loop. OnInitDialog has to follow the filling of
// m_InternalList, as it builds the rows. The run's own radars are the internal list; a file or an
// import fills the external one, from which radars are copied across.
CRadarLocation Radar(const std::string& name, int32_t e) { return {e, e + 1, 0, 50.0, 0.0, 0, name}; }

std::vector<std::string> Names(const std::vector<CRadarLocation>& list) {
  std::vector<std::string> n;
  for (const auto& r : list) n.push_back(r.Name);
  return n;
}

// Answers the nested dialogs from queues.
class ScriptedSelectDlg : public CRadarSelectDlg {
 public:
  ScriptedSelectDlg() : CRadarSelectDlg(nullptr) {}
  // One entry is used for each call of EditRadar. An empty optional means the user cancelled, and
  // so does an empty queue.
  std::deque<std::optional<CRadarLocation>> edits;
  // The tests set 1 to make OnOpen go through ImportExternal, and 0 to make it ask the file choice
  // service for a radar list file.
  int kind = -1;
  std::vector<CRadarLocation> imported;
  std::string title;
  std::vector<CRadarLocation> seen;

 protected:
  bool EditRadar(CRadarLocation* r) override {
    // Recorded before the reply overwrites it, so a test can see which values the dialog was
    // offered.
    seen.push_back(*r);
    if (edits.empty()) return false;
    const std::optional<CRadarLocation> e = edits.front();
    edits.pop_front();
    // On a cancel the caller's radar is left as it was.
    if (e) *r = *e;
    return e.has_value();
  }
  int AskListKind() override { return kind; }
  bool ImportExternal(std::string* file, std::vector<CRadarLocation>* radars) override {
    *file = "list.txt";
    *radars = imported;
    return true;
  }
  bool AskListTitle(const std::string&, std::string* t) override {
    *t = title;
    return true;
  }
};

bool Enabled(const CRadarSelectDlg& d, int id) { return d.GetDlgItem(id)->isEnabled(); }

// The Help buttons of the radar list and of the outside list import: each its dialog's
// topic, which the program's help has.
TEST(RadarSelectDialog, HelpButtonsOpenTheirDialogsTopics) {
  std::vector<int> asked;
  // The vector is captured by reference, so the copies held by both dialogs add to the same
  // record.
  auto record = [&asked](int context) { asked.push_back(context); };
  CRadarSelectDlg select(nullptr);
  select.m_Help = record;
  select.GetDlgButton(CRadarSelectDlg::idHelp)->click();
  CQVRadarOpenExDlg import;
  import.m_Help = record;
  import.GetDlgButton(CQVRadarOpenExDlg::idHelp)->click();
  EXPECT_EQ(asked, (std::vector<int>{0x20169, 0x201E3}));
  qvtest::ExpectHelpTopics("qvecho", asked);
  // Without a help the buttons do nothing.
  CRadarSelectDlg bare(nullptr);
  bare.GetDlgButton(CRadarSelectDlg::idHelp)->click();
  EXPECT_EQ(asked.size(), 2u);
}

TEST(RadarSelectDialog, CopiesEditsDeletesAndMovesTheRunsRadars) {
  ScriptedSelectDlg dlg;
  dlg.m_InternalList = {Radar("A", 1), Radar("B", 2)};
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetList(true)->topLevelItemCount(), 2);
  EXPECT_EQ(dlg.GetList(true)->topLevelItem(0)->text(3).toStdString(), "50.00");
  EXPECT_EQ(dlg.GetList(true)->topLevelItem(0)->text(4).toStdString(), "No");
  // No row is selected yet, so there is nothing to edit; the external list is empty, so there is
  // nothing to add.
  EXPECT_FALSE(Enabled(dlg, CRadarSelectDlg::idEdit));
  EXPECT_FALSE(Enabled(dlg, CRadarSelectDlg::idAddAll));

  dlg.kind = 1;
  dlg.imported = {Radar("X", 10), Radar("Y", 20), Radar("Z", 30)};
  dlg.OnOpen();
  EXPECT_EQ(dlg.GetDlgItemText(CRadarSelectDlg::idExternalFile), "list.txt");
  EXPECT_TRUE(Enabled(dlg, CRadarSelectDlg::idAddAll));
  EXPECT_FALSE(Enabled(dlg, CRadarSelectDlg::idAdd));
  dlg.OnAdd();  // nothing selected: nothing added
  EXPECT_EQ(dlg.m_InternalList.size(), 2u);

  // Several external rows go across in list order, whatever order they were picked in.
  dlg.GetList(false)->topLevelItem(2)->setSelected(true);
  dlg.GetList(false)->topLevelItem(0)->setSelected(true);
  // With rows 2 and 0 both selected the member holds 0, the upper one, though it was picked last.
  EXPECT_EQ(dlg.m_nExternalSel, 0);
  EXPECT_TRUE(Enabled(dlg, CRadarSelectDlg::idAdd));
  dlg.OnAdd();
  EXPECT_EQ(Names(dlg.m_InternalList), (std::vector<std::string>{"A", "B", "X", "Z"}));
  // Adding does not look for duplicates: X and Z are there already, and all three external radars
  // still go in, 4 + 3 = 7.
  dlg.OnAddAll();
  EXPECT_EQ(dlg.m_InternalList.size(), 7u);

  // Selecting an internal row clears the external selection.
  dlg.GetList(true)->topLevelItem(6)->setSelected(true);
  EXPECT_EQ(dlg.m_nInternalSel, 6);
  EXPECT_EQ(dlg.m_nExternalSel, -1);
  EXPECT_TRUE(dlg.GetList(false)->selectedItems().isEmpty());
  EXPECT_TRUE(Enabled(dlg, CRadarSelectDlg::idMoveUp));
  EXPECT_FALSE(Enabled(dlg, CRadarSelectDlg::idMoveDown));
  dlg.OnMoveDown();  // on the last row: nothing
  EXPECT_EQ(dlg.m_InternalList.back().Name, "Z");
  dlg.OnDelete();  // the last row: the one before it is selected
  EXPECT_EQ(dlg.m_InternalList.size(), 6u);
  // With index 6 gone the last row is 5, the Y. The selection follows that row when it moves up to
  // 4.
  EXPECT_EQ(dlg.m_nInternalSel, 5);
  dlg.OnMoveUp();
  EXPECT_EQ(dlg.m_nInternalSel, 4);
  EXPECT_EQ(dlg.m_InternalList[4].Name, "Y");
  dlg.SetSelection(0);
  dlg.OnMoveUp();  // on the first row: nothing
  EXPECT_EQ(dlg.m_InternalList[0].Name, "A");
  // The index is brought into range: 99 becomes 5, the last of six rows, and a negative value
  // becomes -1, no selection.
  dlg.SetSelection(99);
  EXPECT_EQ(dlg.m_nInternalSel, 5);
  dlg.SetSelection(-7);
  EXPECT_EQ(dlg.m_nInternalSel, -1);

  // Add New starts from the new-radar values; Edit keeps the row selected.
  dlg.edits = {CRadarLocation(5, 6, 1, 70.0, 0.0, 900, "New")};
  dlg.OnAddNew();
  // A new radar is offered with height 100, not with the 60 the edit dialog starts from by itself.
  EXPECT_EQ(dlg.seen.back(), CRadarLocation(0, 0, 0, 100.0, 0.0, 0, ""));
  EXPECT_EQ(dlg.m_InternalList.back().Name, "New");
  dlg.SetSelection(1);
  dlg.edits = {CRadarLocation(7, 8, 0, 30.0, 0.0, 0, "B2")};
  dlg.OnEdit();
  EXPECT_EQ(dlg.seen.back().Name, "B");
  EXPECT_EQ(dlg.m_InternalList[1].Name, "B2");
  EXPECT_EQ(dlg.m_nInternalSel, 1);
  // An empty optional at the front of the queue plays the cancel.
  dlg.edits = {std::nullopt};
  dlg.OnEdit();  // cancelled: unchanged
  EXPECT_EQ(dlg.m_InternalList[1].Name, "B2");
}

TEST(RadarSelectDialog, OkRefusesMoreRadarsThanARunHolds) {
  plat::ScopedScriptedMessages msgs;
  ScriptedSelectDlg dlg;
  // The list is filled directly, one past the limit, which no nested dialog has to allow.
  dlg.m_InternalList.assign(257, Radar("R", 1));
  dlg.OnInitDialog();
  dlg.OnOK();
  EXPECT_EQ(dlg.GetWindow()->result(), 0);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_NE(msgs->Texts()[0].find("at most 256 radars"), std::string::npos);
  // 256 radars are accepted, so the limit itself is allowed. The same dialog is used again after
  // its refusal.
  dlg.m_InternalList.pop_back();
  dlg.OnOK();
  EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
}

TEST(RadarSelectDialog, RadarListFilesOpenAndSave) {
  plat::ScopedScriptedMessages msgs;
  // The service takes ownership below; this raw pointer serves only to queue answers and is valid
  // until the previous service is put back at the end.
  auto* choices = new plat::ScriptedFileChoiceService;
  auto previous = plat::SetFileChoiceService(std::unique_ptr<plat::FileChoiceService>(choices));
  qvtest::TempDir dir;
  ScriptedSelectDlg dlg;
  dlg.m_InternalList = {Radar("A", 1), Radar("B", 2)};
  dlg.OnInitDialog();
  dlg.title = "Two radars";
  // The answer has to be queued before the handler runs, as the handler asks for the file name at
  // once.
  choices->QueueAnswer(dir / "two.WRD");
  dlg.OnSaveAs();
  // The file is read back with a list object of its own, so the check rests on what was written
  // and not on the dialog's state.
  CQVRadarList saved;
  ASSERT_TRUE(saved.OnOpenDocument(dir / "two.WRD"));
  EXPECT_EQ(saved.m_header.Title, "Two radars");
  EXPECT_EQ(Names(saved.m_Radars), (std::vector<std::string>{"A", "B"}));

  dlg.kind = 0;
  choices->QueueAnswer(dir / "two.WRD");
  dlg.OnOpen();
  // An opened file fills the external list; its radars join the run only when they are added.
  EXPECT_EQ(Names(dlg.m_ExternalList), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(dlg.m_strExternalFile, dir / "two.WRD");

  CQVRadarList empty;
  // Saving an empty list succeeds; it is the opening that reports it. The A and B loaded before
  // must go as well, so that no old rows stay beside the new file.
  ASSERT_TRUE(empty.OnSaveDocument(dir / "none.WRD", true));
  choices->QueueAnswer(dir / "none.WRD");
  msgs->Clear();
  dlg.OnOpen();
  EXPECT_TRUE(dlg.m_ExternalList.empty());
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{
                               "There are no radar locations specified in the radar data file."}));
  // Puts back the service shared by the whole process, so later tests do not meet the scripted
  // one.
  plat::SetFileChoiceService(std::move(previous));
}

TEST(RadarImportDialog, ReadsTheFileOrStaysOpenWithTheMessage) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  const std::string good = dir.Write("good.txt", "E N\r\n1000 2000 30\r\n1100 2100 31\r\n");
  const std::string bad = dir.Write("bad.txt", "1 2\n3 4\n\n5 6\n7 8\n9 10\nnine 10\n");
  auto setUp = [](CQVRadarOpenExDlg& dlg, const std::string& file) {
    dlg.OnInitDialog();
    dlg.SetDlgItemText(CRadarImportFormat::idFile, file);
    // Only the northing and height positions are typed; the easting keeps the dialog's own start
    // value, which reads the first column.
    dlg.SetDlgItemText(CRadarImportFormat::idNorthStart, "2");
    dlg.SetDlgItemText(CRadarImportFormat::idHeightStart, "3");
  };
  {
    CQVRadarOpenExDlg dlg;
    setUp(dlg, good);
    // One header line is skipped, so the row of letters is not read as a radar.
    dlg.SetDlgItemText(CQVRadarOpenExDlg::idHeader, "1");
    dlg.OnOK();
    EXPECT_EQ(dlg.GetWindow()->result(), plat::IdOk);
    ASSERT_EQ(dlg.m_Radars.size(), 2u);
    EXPECT_EQ(dlg.m_Radars[1].Easting, 1100);
    EXPECT_DOUBLE_EQ(dlg.m_Radars[1].Height, 31.0);
  }
  {
    CQVRadarOpenExDlg dlg;
    setUp(dlg, bad);
    msgs->Clear();
    dlg.OnOK();
    EXPECT_EQ(dlg.GetWindow()->result(), 0);
    // The import is all or nothing: the good rows before the fault are not handed back.
    EXPECT_TRUE(dlg.m_Radars.empty());
    EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"The easting on line 7 is missing or not a number."}));
  }
  {
    // A position clash names its field.
    CQVRadarOpenExDlg dlg;
    setUp(dlg, good);
    // Height and northing now both point at position 2. The message names both, and the focus goes
    // to the northing.
    dlg.SetDlgItemText(CRadarImportFormat::idHeightStart, "2");
    msgs->Clear();
    dlg.OnOK();
    EXPECT_EQ(dlg.GetWindow()->result(), 0);
    EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"Others must be a different position to Northing"}));
    EXPECT_EQ(dlg.GetWindow()->focusWidget(), dlg.GetDlgItem(CRadarImportFormat::idNorthStart));
  }
  {
    // Fixed format shows the end fields and the character labels.
    CQVRadarOpenExDlg dlg;
    dlg.OnInitDialog();
    // isHidden reports the field's own state; isVisible would be false for each field, since the
    // window is never shown.
    EXPECT_TRUE(dlg.GetDlgItem(CRadarImportFormat::idEastEnd)->isHidden());
    static_cast<QRadioButton*>(dlg.GetDlgItem(CQVRadarOpenExDlg::idFixed))->setChecked(true);
    EXPECT_FALSE(dlg.GetDlgItem(CRadarImportFormat::idEastEnd)->isHidden());
    EXPECT_FALSE(dlg.GetDlgItem(CRadarImportFormat::idNameStart)->isEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(CQVRadarOpenExDlg::idDefaultHeight)->isEnabled());
  }
}

}  // namespace
