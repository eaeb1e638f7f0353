// The small option dialogs: limits, enabling, the two "Save settings as the default"
// buttons with the profile they write, the window split's message and store, and the
// start-up wire frame's modes.
#include "photomontage/ui/dialogs/smalloptiondlgs.h"

#include "platform/messagebox.h"
#include "platform/registry.h"
#include "tests/photomontage/ui/dialogtyping.h"
#include "tests/support/qtapp.h"
#include "tests/support/samplecopy.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A profile of the program's own in a temporary folder.
struct ProfileSite {
  // dir is made before the constructor body uses it and removed after the destructor body has run,
  // so the two variables do not outlive the folder they point into.
  qvtest::TempDir dir;
  ProfileSite() {
    setenv("QV_USER_CONFIG_DIR", (dir / "user").c_str(), 1);
    setenv("QV_MACHINE_CONFIG_DIR", (dir / "machine").c_str(), 1);
    plat::SetProfile("Kelmor Release 5", "QvMontageR5");
  }
  ~ProfileSite() {
    unsetenv("QV_USER_CONFIG_DIR");
    unsetenv("QV_MACHINE_CONFIG_DIR");
  }
};

}  // namespace

// Each row types into a fresh dialog and presses OK. The rows sit at the edges of the accepted
// ranges: 99 is refused and 100 taken, 1000001 refused; -11 refused, -10 taken, 11 refused.
TEST(SmallOptionDialogs, LimitsAreRefusedAndTheDialogStaysOpen) {
  struct Case {
    std::function<std::unique_ptr<plat::Dialog>()> make;
    std::vector<std::pair<int, std::string>> values;
    bool closes;
  } cases[] = {
      {[] { return std::make_unique<CQVAdaptiveGridDlg>(); }, {{3996, "99"}}, false},
      {[] { return std::make_unique<CQVAdaptiveGridDlg>(); }, {{3996, "100"}}, true},
      {[] { return std::make_unique<CQVAdaptiveGridDlg>(); }, {{3996, "1000001"}}, false},
      {[] { return std::make_unique<CQVRidgeLineDlg>(); }, {{6718, "-11"}}, false},
      {[] { return std::make_unique<CQVRidgeLineDlg>(); }, {{6718, "-10"}}, true},
      {[] { return std::make_unique<CQVRidgeLineDlg>(); }, {{6718, "11"}}, false},
  };
  for (const Case& c : cases) {
    // The script lives for one row, so the message count below starts at zero: one message for a
    // refusal, none when the dialog closes.
    plat::ScopedScriptedMessages msgs;
    auto dlg = c.make();
    dlg->OnInitDialog();
    const std::string what = ::testing::PrintToString(c.values);
    EXPECT_EQ(qvtest::TypeAndOk(*dlg, c.values), c.closes) << what;
    EXPECT_EQ(msgs->Texts().size(), c.closes ? 0u : 1u) << what;
  }
}

TEST(SmallOptionDialogs, AdaptiveGridSavedOffOnlyAfterTheQuestion) {
  ProfileSite site;
  plat::ScopedScriptedMessages msgs;
  CQVAdaptiveGridDlg dlg;
  dlg.m_nGridStep = 2500;
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.GetDlgItem(CQVAdaptiveGridDlg::idStep)->isEnabled());
  dlg.GetDlgButton(CQVAdaptiveGridDlg::idUse)->click();
  EXPECT_FALSE(dlg.GetDlgItem(CQVAdaptiveGridDlg::idStep)->isEnabled());
  // Answers are queued before the click because click() runs the handler at once, and the question
  // is asked and answered inside it.
  msgs->QueueAnswer(plat::IdNo);
  dlg.GetDlgButton(CQVAdaptiveGridDlg::idSave)->click();
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0],
            "It is recommended that adaptive grid is switched on as the default.\n\n"
            "Please confirm that you wish to switch it off.");
  // -7 is the fallback GetProfileInt returns for a missing entry. No save here could store it, so
  // reading it back proves that No wrote nothing.
  EXPECT_EQ(plat::GetProfileInt("ADAPTGRID", "AdaptiveGrid", -7), -7);
  msgs->QueueAnswer(plat::IdYes);
  dlg.GetDlgButton(CQVAdaptiveGridDlg::idSave)->click();
  EXPECT_EQ(plat::GetProfileInt("ADAPTGRID", "AdaptiveGrid", -7), 0);
  // The step of 2500 is stored together with the 0, although its field is disabled at that moment.
  EXPECT_EQ(plat::GetProfileInt("ADAPTGRID", "GridStep", -7), 2500);
  // The dialog stays open; switched on it saves without asking.
  msgs->Clear();
  dlg.GetDlgButton(CQVAdaptiveGridDlg::idUse)->click();
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(CQVAdaptiveGridDlg::idStep), "7000"));
  dlg.GetDlgButton(CQVAdaptiveGridDlg::idSave)->click();
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_EQ(plat::GetProfileInt("ADAPTGRID", "AdaptiveGrid", -7), 1);
  EXPECT_EQ(plat::GetProfileInt("ADAPTGRID", "GridStep", -7), 7000);
  // Values that fail their limits write nothing.
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(CQVAdaptiveGridDlg::idStep), "50"));
  dlg.GetDlgButton(CQVAdaptiveGridDlg::idSave)->click();
  EXPECT_EQ(plat::GetProfileInt("ADAPTGRID", "GridStep", -7), 7000);
}

TEST(SmallOptionDialogs, RidgeLinesSavedAsTheDefaultOnlyWhenValid) {
  ProfileSite site;
  plat::ScopedScriptedMessages msgs;
  CQVRidgeLineDlg dlg;
  dlg.m_nRidgeAng = 5;
  dlg.OnInitDialog();
  // isVisibleTo asks whether the field would show if the window did; isVisible would be false for
  // a window that is not open, whatever the dialog had hidden.
  EXPECT_FALSE(dlg.GetDlgItem(CQVRidgeLineDlg::idAngle)->isVisibleTo(dlg.GetWindow()));
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(CQVRidgeLineDlg::idVisible), "12"));
  dlg.GetDlgButton(CQVRidgeLineDlg::idSave)->click();
  // 12 is over the limit of 10, and the fallback of -99 lies outside the range, so it cannot pass
  // for a saved value.
  EXPECT_EQ(plat::GetProfileInt("RIDGELINE", "RidgeVis", -99), -99);
  ASSERT_TRUE(plat::TypeIntoControl(dlg.GetDlgItem(CQVRidgeLineDlg::idVisible), "-4"));
  dlg.GetDlgButton(CQVRidgeLineDlg::idSave)->click();
  EXPECT_EQ(plat::GetProfileInt("RIDGELINE", "RidgeVis", -99), -4);
  // The angle of 5 was set in the member and its field is hidden, yet the save writes it along
  // with the typed value.
  EXPECT_EQ(plat::GetProfileInt("RIDGELINE", "RidgeAng", -99), 5);
}

TEST(SmallOptionDialogs, TheSimplifiedNacelleBelongsToTheGeometrySchematicOnly) {
  CWTSchematicDlg dlg;
  // Type 1 with a ticked box is the pair that must not take effect: SimpleNacelle() answers from
  // both the type and the box, not from the box alone.
  dlg.m_nSchematicType = 1;
  dlg.m_bSimpleNacelle = 1;
  dlg.OnInitDialog();
  EXPECT_FALSE(dlg.GetDlgItem(CWTSchematicDlg::idSimple)->isEnabled());
  EXPECT_FALSE(dlg.SimpleNacelle());
  dlg.GetDlgButton(CWTSchematicDlg::idGeometry)->click();
  EXPECT_TRUE(dlg.GetDlgItem(CWTSchematicDlg::idSimple)->isEnabled());
  // The box was not touched: its tick survived being disabled and counts again once the geometry
  // type is chosen.
  EXPECT_TRUE(dlg.SimpleNacelle());
  dlg.GetDlgButton(CWTSchematicDlg::idOld)->click();
  EXPECT_FALSE(dlg.GetDlgItem(CWTSchematicDlg::idSimple)->isEnabled());
  EXPECT_TRUE(qvtest::TypeAndOk(dlg, {}));
  EXPECT_EQ(dlg.m_nSchematicType, 0);
  EXPECT_FALSE(dlg.SimpleNacelle());
}

TEST(SmallOptionDialogs, AChangedWindowSplitIsToldAndStoredTheSameOneIsNot) {
  ProfileSite site;
  plat::ScopedScriptedMessages msgs;
  CWndSplitDlg dlg;
  dlg.m_nSplit = 0;
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.GetDlgButton(CWndSplitDlg::idAbove)->isChecked());
  EXPECT_TRUE(qvtest::TypeAndOk(dlg, {}));
  // ApplyWindowSplit takes the split before and after the dialog. With 0 and 0 it returns false,
  // shows no message and leaves the entry unwritten, so the fallback -1 comes back.
  EXPECT_FALSE(ApplyWindowSplit(0, dlg.m_nSplit));
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_EQ(plat::GetProfileInt("SPLITWND", "SplitVert", -1), -1);
  dlg.GetDlgButton(CWndSplitDlg::idSide)->click();
  EXPECT_TRUE(qvtest::TypeAndOk(dlg, {}));
  EXPECT_TRUE(ApplyWindowSplit(0, dlg.m_nSplit));
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"Windows will be split side by side\nwhen Photomontage is restarted."}));
  EXPECT_EQ(plat::GetProfileInt("SPLITWND", "SplitVert", -1), 1);
  EXPECT_TRUE(ApplyWindowSplit(1, 0));
  EXPECT_EQ(msgs->Texts().back(), "Windows will be split one above the other\nwhen Photomontage is restarted.");
  EXPECT_EQ(plat::GetProfileInt("SPLITWND", "SplitVert", -1), 0);
}

TEST(SmallOptionDialogs, TheStartUpWireFrameModesAndTheViewsSwitches) {
  // With the wire frame off the horizon flag is dropped: 0 and 1 give mode 0, and applying mode 0
  // gives back 0 and 0. The other three pairs come back unchanged.
  struct Case {
    int32_t wire, horizon, mode, wireAfter, horizonAfter;
  } cases[] = {{0, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {1, 0, 1, 1, 0}, {1, 1, 2, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(CQVWireFrameDlg::ModeOf(c.wire, c.horizon), c.mode);
    // 7 is a value none of the rows expects, so a switch that Apply fails to write would show.
    int32_t w = 7, h = 7;
    CQVWireFrameDlg::Apply(c.mode, w, h);
    EXPECT_EQ(w, c.wireAfter);
    EXPECT_EQ(h, c.horizonAfter);
  }
  CQVWireFrameDlg dlg;
  dlg.m_nWireFrame = 2;
  dlg.OnInitDialog();
  EXPECT_TRUE(dlg.GetDlgButton(CQVWireFrameDlg::idHorizon)->isChecked());
  dlg.GetDlgButton(CQVWireFrameDlg::idNone)->click();
  EXPECT_TRUE(qvtest::TypeAndOk(dlg, {}));
  EXPECT_EQ(dlg.m_nWireFrame, 0);
}
