// The layout view's commands through the designer's frame, as the menus, toolbars and
// keys reach them: enabling and check marks across the view's states, the zoom factors,
// the keyboard switches and the nudge keys.
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "designer/layout/layoutedit.h"
#include "designer/mainmenu.h"
#include "designer/qvdesignapp.h"
#include "designer/ui/blocks/addlinedlg.h"
#include "designer/ui/blocks/qvseparationdlg.h"
#include "designer/ui/noise/qvhousenoisedatadlg.h"
#include "designer/ui/objects/qvlaylocdlg.h"
#include "designer/ui/objects/qvnumberdlg.h"
#include "mapview/ui/dialogs/colourdialog.h"
#include "tests/designer/ui/layoutviewfixture.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace layoutcommands_test {

using namespace designer_cmd;

// Adds a shortcut lookup and a way back to the starting state to the shared layout fixture, which
// supplies the frame, view, document, recorded messages and client used below.
class LayoutCommands : public qvtest::LayoutEditFixture {
 protected:
  // The window's key action with the sequence, null when none.
  QAction* KeyAction(const QKeySequence& keys) const {
    // Looks only at actions attached to the window itself and takes the first whose primary
    // shortcut equals the sequence, so callers assert that the result is not null before they
    // trigger it.
    for (QAction* a : frame->Window()->actions())
      if (a->shortcut() == keys) return a;
    return nullptr;
  }
  // Back to the state after SetUp: Layout1 open, no mode, the default switches.
  void Reset() {
    // Undoes just the members that the state setters of the table test change. A setter that
    // touches another member, say another show switch, needs its undo here too, or its state leaks
    // into the rows after it.
    CQVLayView& v = View();
    v.m_nRenumberNext = 0;
    v.m_bAddBlock = v.m_bZoomCursor = v.m_bDistanceAngle = 0;
    v.OnNotEditing();
    v.SetGridMode(1);
    v.m_bShowNumbers = v.m_bShowViewpoints = 1;
    // The layout is closed only after a "no layout" row. ASSERT_TRUE leaves the function with a
    // plain return, so this helper has to stay void.
    if (!Doc().IsLayoutOpen()) ASSERT_TRUE(Doc().OnOpenDocument(folder + "/Layout1.QVL"));
    // Sent after the reopening, so that the view is told about the layout that is open now. The
    // "no layout" setter sends the same hint after closing.
    v.OnUpdate(nullptr, CQVLayR5Doc::kHintProject, nullptr);
  }
};

// One row of the table: the setter puts the view and document, fresh from Reset, into the state,
// and the two flags are what the frame must then report for the command.
struct StateCase {
  // Used only in the trace text of a failure; the setter alone decides the real state.
  const char* state;
  std::function<void(CQVLayView&, CQVLayR5Doc&)> set;
  int32_t id;
  bool enabled;
  bool checked;
};

// Each row starts again from Reset, applies its setter and asks the frame and then the QAction
// about one command. Enabled and checked are separate answers: while renumbering, kShowBackground
// is disabled yet still checked.
TEST_F(LayoutCommands, EachCommandIsEnabledAndCheckedByTheViewsState) {
  auto none = [](CQVLayView&, CQVLayR5Doc&) {};
  auto turbines = [](CQVLayView& v, CQVLayR5Doc&) { v.OnEditTurbines(); };
  // Selecting a location is what enables the nudge commands: with turbine editing alone
  // kNudgeFirst is disabled, while with location 2 selected kNudgeFirst + 3 is enabled.
  auto selected = [](CQVLayView& v, CQVLayR5Doc&) {
    v.OnEditTurbines();
    v.SelectLocation(2);
  };
  // A nonzero m_nRenumberNext is the whole mode. It blocks kNotEditing, kZoomFit and a change of
  // edit kind, but leaves kGoTo, the numbers switch and the grid labels available.
  auto renumbering = [](CQVLayView& v, CQVLayR5Doc&) {
    v.OnEditTurbines();
    v.m_nRenumberNext = 1;
  };
  auto placing = [](CQVLayView& v, CQVLayR5Doc&) { v.m_bAddBlock = 1; };
  // Turbine editing comes first so that the rows show the zoom cursor overriding it: kEditClear is
  // enabled while turbines are edited and disabled once the cursor is on.
  auto zoomCursor = [](CQVLayView& v, CQVLayR5Doc&) {
    v.OnEditTurbines();
    v.OnZoomCursor();
  };
  auto distance = [](CQVLayView& v, CQVLayR5Doc&) { v.OnDistanceAngle(); };
  // The switches keep their values when the layout closes, so kShowTurbines is expected disabled
  // but still checked, while kShowFeatures and kEditTextBoxes stay enabled.
  auto noLayout = [](CQVLayView& v, CQVLayR5Doc& d) {
    d.OnCloseLayout();
    v.OnUpdate(nullptr, CQVLayR5Doc::kHintProject, nullptr);
  };
  // Grid command ids follow the mode number: mode 2 checks kGridNone + 2 and unchecks kGridNone +
  // 1, which Reset had chosen with mode 1.
  auto gridMinor = [](CQVLayView& v, CQVLayR5Doc&) { v.SetGridMode(2); };
  auto numbersOff = [](CQVLayView& v, CQVLayR5Doc&) { v.m_bShowNumbers = 0; };
  // The switch is on but there is no list, and the command must be unchecked as well as disabled.
  // The check mark therefore depends on the list too, not just on the switch.
  auto noViewpoints = [](CQVLayView& v, CQVLayR5Doc&) {
    v.m_pViewpoints = nullptr;
    v.m_bShowViewpoints = 1;
  };
  // The state names repeat on purpose, one row for each command looked at, so that a failure is
  // reported with its state and command id.
  const StateCase cases[] = {
      {"idle", none, kEditTurbines, true, false},
      {"idle", none, kNotEditing, true, true},
      {"idle", none, kEditClear, false, false},
      {"idle", none, kEditClearAll, false, false},
      {"idle", none, kExportMap, true, false},
      {"idle", none, kGoTo, false, false},
      {"idle", none, kShowTurbines, true, true},
      {"idle", none, kShowNumbers, true, true},
      {"idle", none, kZoom400, true, false},
      {"idle", none, kGridNone + 1, true, true},
      {"idle", none, kZoomCursor, true, false},
      {"idle", none, kDistanceAngle, true, false},
      {"idle", none, kActiveScroll, true, false},
      {"idle", none, kYieldIntegration, true, false},
      {"idle", none, kNoiseContours, false, false},
      {"idle", none, kEditBoundaries, false, false},
      {"turbines", turbines, kEditTurbines, true, true},
      {"turbines", turbines, kNotEditing, true, false},
      {"turbines", turbines, kEditClear, true, false},
      {"turbines", turbines, kEditClearAll, true, false},
      {"turbines", turbines, kEditLocation, true, false},
      {"turbines", turbines, kGoTo, true, false},
      {"turbines", turbines, kNudgeFirst, false, false},
      {"selected", selected, kNudgeFirst + 3, true, false},
      {"renumbering", renumbering, kEditHouses, false, false},
      {"renumbering", renumbering, kNotEditing, false, false},
      {"renumbering", renumbering, kZoomFit, false, false},
      {"renumbering", renumbering, kShowBackground, false, true},
      {"renumbering", renumbering, kShowNumbers, true, true},
      {"renumbering", renumbering, kGridLabels, true, false},
      {"renumbering", renumbering, kGoTo, true, false},
      {"placing a block", placing, kEditTurbines, false, false},
      {"placing a block", placing, kNotEditing, true, true},
      {"placing a block", placing, kZoomFit, true, false},
      {"placing a block", placing, kShowTurbines, false, true},
      {"placing a block", placing, kDistanceAngle, false, false},
      {"zoom cursor", zoomCursor, kZoomCursor, true, true},
      {"zoom cursor", zoomCursor, kEditClear, false, false},
      {"zoom cursor", zoomCursor, kNotEditing, false, false},
      {"zoom cursor", zoomCursor, kShowTurbines, true, true},
      {"distance", distance, kDistanceAngle, true, true},
      {"distance", distance, kEditAnemometers, false, false},
      {"no layout", noLayout, kEditTurbines, false, false},
      {"no layout", noLayout, kEditTextBoxes, true, false},
      {"no layout", noLayout, kShowTurbines, false, true},
      {"no layout", noLayout, kShowFeatures, true, true},
      {"no layout", noLayout, kShowNumbers, false, true},
      {"no layout", noLayout, kYieldIntegration, false, false},
      {"minor grid", gridMinor, kGridNone + 2, true, true},
      {"minor grid", gridMinor, kGridNone + 1, true, false},
      {"numbers off", numbersOff, kShowNumbers, true, false},
      {"no viewpoints", noViewpoints, kShowViewpoints, false, false},
      {"no viewpoints", noViewpoints, kEditViewpoints, false, false},
      {"idle", none, kAddBlock, true, false},
      {"placing a block", placing, kAddBlock, true, false},
      {"placing a block", placing, kAddLine, false, false},
      {"renumbering", renumbering, kAddBlock, false, false},
      {"zoom cursor", zoomCursor, kAddBlock, false, false},
      {"distance", distance, kAddBlock, false, false},
      {"no layout", noLayout, kAddBlock, false, false},
      {"idle", none, kBlockOK, true, false},
      {"renumbering", renumbering, kBlockCancel, true, false},
      {"no layout", noLayout, kBlockZoomIn, true, false},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.id));
    // Reset must come before the setter, since the setters change only what makes their own state
    // and rely on defaults for the rest.
    Reset();
    c.set(View(), Doc());
    EXPECT_EQ(frame->IsCommandEnabled(c.id), c.enabled);
    EXPECT_EQ(frame->IsCommandChecked(c.id), c.checked);
    // The menus and buttons show the same.
    frame->UpdateCommandUI();
    // A command may have no action, and then only the frame's two answers are tested. A plain
    // action that is not checkable has no mark to compare, hence the inner test.
    if (QAction* a = frame->GetAction(c.id)) {
      EXPECT_EQ(a->isEnabled(), c.enabled);
      if (a->isCheckable()) EXPECT_EQ(a->isChecked(), c.checked);
    }
  }
}

// Runs commands both by triggering the QAction and through RunCommand, and reads the result from
// the view's members, so both ways in must end at the same view code.
TEST_F(LayoutCommands, MenuItemsAndButtonsRunTheViewsCommands) {
  CQVLayView& v = View();
  // The View menu's switch flips and repaints.
  frame->UpdateCommandUI();
  // The first flip goes through the action and the second through RunCommand, which takes the
  // switch from 1 to 0 and back to 1.
  frame->GetAction(kShowHouses)->trigger();
  EXPECT_EQ(v.m_bShowHouses, 0);
  frame->RunCommand(kShowHouses);
  EXPECT_EQ(v.m_bShowHouses, 1);
  // Edit > Turbines, then the toolbar's "Not editing".
  frame->RunCommand(kEditTurbines);
  EXPECT_EQ(v.m_nEditMode, 1);
  QToolBar* tools = frame->Window()->findChild<QToolBar*>("Tools");
  ASSERT_NE(tools, nullptr);
  QAction* notEditing = frame->GetAction(kNotEditing);
  ASSERT_NE(notEditing, nullptr);
  // The toolbar holds the very action that GetAction returns, so one update of its state serves
  // the button as well.
  EXPECT_TRUE(tools->actions().contains(notEditing));
  // Brings the action's state in line with turbine editing before it is triggered.
  frame->UpdateCommandUI();
  notEditing->trigger();
  EXPECT_EQ(v.m_nEditMode, 0);
  // A grid mode is a radio choice of the View menu.
  frame->RunCommand(kGridNone);
  EXPECT_EQ(v.m_nGridMode, 0);
  EXPECT_TRUE(frame->IsCommandChecked(kGridNone));
  // The zoom cursor ends the distance mode; Distance and Angle ends the zoom cursor.
  frame->RunCommand(kDistanceAngle);
  frame->RunCommand(kZoomCursor);
  EXPECT_EQ(v.m_bZoomCursor, 1);
  EXPECT_EQ(v.m_bDistanceAngle, 0);
  frame->RunCommand(kDistanceAngle);
  EXPECT_EQ(v.m_bDistanceAngle, 1);
  EXPECT_EQ(v.m_bZoomCursor, 0);
  // The height contours' toggle turns lines on when neither lines nor shading were.
  v.m_bGridShown = 0;
  // With lines and shading both off the toggle has nothing to bring back and must choose. It picks
  // lines, so m_bContourShown becomes 1 and m_bShadeShown stays 0.
  v.m_pContourControl->m_bLines = v.m_pContourControl->m_bShading = 0;
  frame->RunCommand(kToggleHeightContours);
  EXPECT_EQ(v.m_bGridShown, 1);
  EXPECT_EQ(v.m_pContourControl->m_bLines, 1);
  EXPECT_EQ(v.m_bContourShown, 1);
  EXPECT_EQ(v.m_bShadeShown, 0);
  EXPECT_TRUE(frame->IsCommandChecked(kToggleHeightContours));
  frame->RunCommand(kActiveScroll);
  EXPECT_EQ(v.m_bActiveScroll, 1);
}

// The scale is the denominator of the map scale, so it falls as the zoom grows. It works out as
// 1000000 divided by the percentage: 400 gives 2500, 100 gives 10000 and 20 gives 50000.
TEST_F(LayoutCommands, ZoomCommandsSetTheirScalesWithTheMenusFactors) {
  CQVLayView& v = View();
  const struct {
    // Six ids run on from kZoom400 in order of growing scale; kZoom20 is named separately.
    int32_t id;
    int32_t scale;
  } cases[] = {{kZoom400, 2500},     {kZoom400 + 1, 5000},  {kZoom400 + 2, 7500},
               {kZoom400 + 3, 10000}, {kZoom400 + 4, 15000}, {kZoom400 + 5, 25000},
               {kZoom20, 50000}};
  for (const auto& c : cases) {
    frame->RunCommand(c.id);
    EXPECT_EQ(v.m_nScale, c.scale) << c.id;
  }
  frame->RunCommand(kZoomFit);
  // Fitting leaves a negative value instead of a real scale, so code that reads m_nScale must look
  // at the sign before using it as a denominator. Just the sign is tested.
  EXPECT_LT(v.m_nScale, 0);
}

// The modifiers choose the step: Shift moves by 1 and Ctrl+Alt+Shift by 100. Right adds to the
// easting and Down subtracts from the northing, and the first press must leave the northing as it
// was.
TEST_F(LayoutCommands, ShiftRightMovesTheSelectedTurbineOneMetreEast) {
  CQVLayView& v = View();
  v.OnEditTurbines();
  // Without a selected location the nudge commands are disabled. Positions count from 1, so this
  // is the same turbine that GetAt(2) returns.
  v.SelectLocation(2);
  CLocation* t = v.m_pTurbines->GetAt(2);
  // The starting point is copied because the presses change the location in place; the expected
  // values are relative to it and do not depend on the sample layout's coordinates.
  const int32_t e0 = t->m_nEasting, n0 = t->m_nNorthing;
  QAction* right = KeyAction(QKeySequence(Qt::SHIFT | Qt::Key_Right));
  ASSERT_NE(right, nullptr);
  right->trigger();
  EXPECT_EQ(t->m_nEasting, e0 + 1);
  EXPECT_EQ(t->m_nNorthing, n0);
  QAction* down = KeyAction(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Down));
  ASSERT_NE(down, nullptr);
  down->trigger();
  EXPECT_EQ(t->m_nNorthing, n0 - 100);
}

// The first press does two things, opening the editor and setting the switch, and the second only
// flips the switch back. Each flip reports which calculation is now in use.
TEST_F(LayoutCommands, CtrlYShowsTheClosedEditorAndFlipsItsYieldSwitch) {
  CQVLayView& v = View();
  // The editor has to start closed, or the first press would not show that the key opens it.
  ASSERT_FALSE(v.m_pLocEditor->IsShown());
  QAction* ctrlY = KeyAction(QKeySequence("Ctrl+Y"));
  ASSERT_NE(ctrlY, nullptr);
  ctrlY->trigger();
  EXPECT_TRUE(v.m_pLocEditor->IsShown());
  EXPECT_EQ(v.m_pLocEditor->m_bPre42Yield, 1);
  // An ASSERT, because the next line indexes the list and must not run when it is empty.
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "Using pre release 4.2 energy yield calculation - small error in last wind speed bin "
            "integration.");
  ctrlY->trigger();
  EXPECT_EQ(v.m_pLocEditor->m_bPre42Yield, 0);
  EXPECT_EQ(messages->Texts().back(),
            "Using release 4.2 energy yield calculation - correction to last wind speed bin "
            "integration.");
}

TEST_F(LayoutCommands, CtrlDFlipsTheReleaseOfHeightDataAndSaysSo) {
  QAction* ctrlD = KeyAction(QKeySequence("Ctrl+D"));
  ASSERT_NE(ctrlD, nullptr);
  ctrlD->trigger();
  EXPECT_EQ(View().m_bReleaseHeightData, 1);
  ctrlD->trigger();
  EXPECT_EQ(View().m_bReleaseHeightData, 0);
  // Messages collect in order over both presses, so one comparison checks the two texts, their
  // order and that nothing else was shown. Setting the flag to 1 gives the first text.
  const std::vector<std::string> expected = {
      "Height data will not be retained unless contours are being drawn.",
      "Height data will be retained in memory after contours are drawn."};
  EXPECT_EQ(messages->Texts(), expected);
}

// Three passes: a cancelled dialog adds nothing although it asks for 3, a count of 1 puts one
// turbine on the start point, and a count of 3 spreads them over the line with both ends included.
TEST_F(LayoutCommands, CtrlAAddsALineOfTurbinesFromItsStartPointWithNewIdentifiers) {
  CQVLayView& v = View();
  const struct {
    bool ok;
    int32_t count;
  } cases[] = {{false, 3}, {true, 1}, {true, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    CLayout* turbines = v.m_pTurbines;
    // Counted anew in each pass, because the turbines added by earlier passes stay in the layout.
    const int before = turbines->GetCount();
    int32_t highest = 0;
    // New identifiers follow the highest one in use, not the number of turbines, as identifiers
    // need not match positions.
    for (int i = 1; i <= before; ++i) highest = std::max(highest, turbines->GetAt(i)->m_nIdent);
    // Drops what earlier passes sent, so that the number of add messages below belongs to this
    // pass alone.
    client->sent.clear();
    // Stands in for the modal dialog: it fills in the fields as a user would and returns true for
    // OK or false for Cancel. It captures locals by reference, so it may run only within this
    // pass.
    v.m_runAddLineDialog = [&](CAddLineDlg& d) {
      d.m_nMode = 0;
      d.m_nStartE = 411000, d.m_nStartN = 5614000;
      d.m_nEndE = 413000, d.m_nEndN = 5614000;
      d.m_nCount = c.count;
      return c.ok;
    };
    QAction* ctrlA = KeyAction(QKeySequence("Ctrl+A"));
    ASSERT_NE(ctrlA, nullptr);
    ctrlA->trigger();
    const int added = c.ok ? c.count : 0;
    ASSERT_EQ(turbines->GetCount(), before + added);
    EXPECT_EQ(client->Texts(DTM_TURBINE_ADD).size(), static_cast<size_t>(added));
    for (int i = 1; i <= added; ++i) {
      const CLocation* t = turbines->GetAt(before + i);
      EXPECT_EQ(t->m_nIdent, highest + i);
      EXPECT_EQ(t->m_nNorthing, 5614000);
      // The step is the length divided by count - 1: (413000 - 411000) / 2 = 1000, giving 411000,
      // 412000 and 413000. A count of 1 has no step, so its turbine stays at the start.
      EXPECT_EQ(t->m_nEasting, c.count == 1 ? 411000 : 411000 + (i - 1) * 1000);
    }
    // The text sent is position, identifier, easting and northing, separated by spaces. After a
    // cancelled pass there is no message, and back() on an empty list would be undefined.
    if (added)
      EXPECT_EQ(client->Texts(DTM_TURBINE_ADD).back(),
                std::to_string(before + added) + " " + std::to_string(highest + added) + " " +
                    std::to_string(turbines->GetAt(before + added)->m_nEasting) + " 5614000");
  }
}

// The dialog works on copies of the view's values. Its edits reach the view on OK, and after
// Cancel both values are as they were.
TEST_F(LayoutCommands, SeparationIsFilledFromTheViewAndTakenBackOnlyOnOk) {
  CQVLayView& v = View();
  v.m_nHouseRadius = 650;
  v.m_bDrawHouseSep = 0;
  QAction* separation = frame->GetAction(kSeparation);
  ASSERT_NE(separation, nullptr);
  // Renumbering disables the command, and clearing the mode enables it again at the next update of
  // the menus.
  v.m_nRenumberNext = 1;
  frame->UpdateCommandUI();
  EXPECT_FALSE(separation->isEnabled());
  v.m_nRenumberNext = 0;
  frame->UpdateCommandUI();
  ASSERT_TRUE(separation->isEnabled());
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    int32_t shown = 0;
    v.m_runSeparationDialog = [&](qvdlg::CQVSeparationDlg& d) {
      // Read before it is overwritten. As shown starts at 0, finding 650 also proves that the
      // dialog was opened.
      shown = d.m_nRadius;
      d.m_nRadius = 800;
      d.m_bDrawHouses = 1;
      return ok;
    };
    separation->trigger();
    EXPECT_EQ(shown, 650);
    EXPECT_EQ(v.m_nHouseRadius, ok ? 800 : 650);
    EXPECT_EQ(v.m_bDrawHouseSep, ok ? 1 : 0);
    // The OK pass leaves 800 and 1 behind, so both values are put back to keep the passes
    // independent of their order.
    v.m_nHouseRadius = 650;
    v.m_bDrawHouseSep = 0;
  }
}

// Stored noise results can be shown only if they exist, are still valid and match the layout's
// house and turbine counts. Otherwise the dialog stays closed and exactly one message gives the
// first reason found.
TEST_F(LayoutCommands, HouseNoiseLevelsSayWhyTheyCannotShowOrShowTheLevels) {
  CQVLayView& v = View();
  const int32_t houses = v.m_pHouses ? v.m_pHouses->GetCount() : 0;
  const int32_t turbines = v.m_pTurbines ? v.m_pTurbines->GetCount() : 0;
  // The mismatch rows need real objects: with no houses in the layout, the zero in the first row
  // would not differ from it.
  ASSERT_GT(houses, 0);
  ASSERT_GT(turbines, 0);
  const std::string recalc = "\n\nUse the Noise Tool to re-calculate the noise levels.";
  // The rows also fix the order of the checks. The first has a house count of 0, which does not
  // match the layout either, yet the answer is that there is no data, so emptiness is tested
  // before the house count.
  const struct {
    int32_t valid, houses, turbines;
    std::string message;  // empty: the levels are shown
  } cases[] = {
      {1, 0, turbines, "There is no noise data to display.\n\nUse the Noise Tool to calculate the noise levels."},
      {0, houses, turbines, "Cannot display the house noise data as something has changed in the layout." + recalc},
      {1, houses + 1, turbines, "Number of houses in the layout does not match the house noise data." + recalc},
      {1, houses, turbines - 1, "Number of turbines in the layout does not match the house noise data." + recalc},
      {1, houses, turbines, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    CHouseNoiseResults& r = v.m_houseResults;
    r.m_bValid = c.valid;
    r.m_nHouses = c.houses;
    r.m_nTurbines = c.turbines;
    // Keeps the table in step with the counts: a row for each house, at least one, and turbines +
    // 1 values in each row. The level itself does not matter here.
    r.m_levels.assign(static_cast<size_t>(std::max(c.houses, 1)),
                      std::vector<float>(static_cast<size_t>(c.turbines + 1), 35.0f));
    bool shown = false;
    v.m_runHouseNoiseDialog = [&](CQVHouseNoiseDataDlg&) { shown = true; };
    messages->Clear();
    // Called on the view directly, so the messages are tested whatever state the menu item is in.
    v.OnViewHouseNoiseLevels();
    EXPECT_EQ(shown, c.message.empty());
    if (c.message.empty())
      EXPECT_TRUE(messages->Texts().empty());
    else
      EXPECT_EQ(messages->Texts(), std::vector<std::string>{c.message});
  }
  // The last row left valid, matching results in the view, which is why the command is enabled
  // here. Clearing them disables it at the next update.
  frame->UpdateCommandUI();
  EXPECT_TRUE(frame->GetAction(kHouseNoise)->isEnabled());
  v.m_houseResults.Clear();
  frame->UpdateCommandUI();
  EXPECT_FALSE(frame->GetAction(kHouseNoise)->isEnabled());
}

// The dialog gets seven colours in a fixed order and all seven return to the view on OK. Five are
// then also looked up in the application object: indexes 0 to 3 and 6, leaving out the two grid
// colours.
TEST_F(LayoutCommands, ColoursTakeAllSevenAndKeepTheLayoutsFiveForTheProgram) {
  CQVLayView& v = View();
  CQvDesignApp* app = QvDesignApp();
  ASSERT_NE(app, nullptr);
  // The order here is the order of the dialog's m_crColours, so index 0 is the turbine colour and
  // index 6 the optimiser boundary.
  uint32_t* colours[] = {&v.m_crTurbine, &v.m_crAnemometer, &v.m_crHouse, &v.m_crLocator,
                         &v.m_crGridMajor, &v.m_crGridMinor, &v.m_crOptBoundary};
  // Seven different values, 0x10 to 0x16, so two colours exchanged on the way would be noticed.
  for (uint32_t i = 0; i < 7; ++i) *colours[i] = 0x10 + i;
  // Cancel has to come first. After the OK pass the view keeps 0x200 and up, and the check of the
  // shown colours would no longer find 0x10 to 0x16.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    std::vector<uint32_t> shown;
    v.m_runColourDialog = [&](qvdlg::CColourDialog& d) {
      shown = d.m_crColours;
      for (uint32_t i = 0; i < d.m_crColours.size(); ++i) d.m_crColours[i] = 0x200 + i;
      return ok;
    };
    frame->UpdateCommandUI();
    ASSERT_TRUE(frame->GetAction(kColourSettings)->isEnabled());
    frame->GetAction(kColourSettings)->trigger();
    ASSERT_EQ(shown, (std::vector<uint32_t>{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16}));
    for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(*colours[i], (ok ? 0x200u : 0x10u) + i) << i;
    if (ok) {
      EXPECT_EQ(app->m_colTurbine, 0x200u);
      EXPECT_EQ(app->m_colAnemometer, 0x201u);
      EXPECT_EQ(app->m_colHouse, 0x202u);
      EXPECT_EQ(app->m_colLocator, 0x203u);
      EXPECT_EQ(app->m_colOptBoundary, 0x206u);
    }
  }
}

// The dialog's rows are not the layout's slot numbers: row 0 edits slot 1 and row 3 edits slot 6,
// while slot 4 has no row. Values outside their range are ignored one by one, and the rest are
// still taken.
TEST_F(LayoutCommands, SymbolsAndLabelsEditTheSixKindsSlotsAndMarkTheLayoutModified) {
  CQVLayView& v = View();
  ASSERT_NE(v.m_pLayout, nullptr);
  CQVLayout& layout = *v.m_pLayout;
  layout.m_slots[6] = CIdentSlot{};  // viewpoints unused: the dialog starts from defaults
  layout.m_slots[1].m_nNumber = 1;
  layout.m_slots[1].m_nSymbol = 4;
  layout.m_slots[1].m_strPrefix = "T";
  // A full copy, so that any field of slot 4 changed by the dialog shows up in the comparison.
  const CIdentSlot untouched = layout.m_slots[4];
  // Cancel comes first because OK puts slot 6 into use for good, and the checks on row 3 need it
  // to be unused when the dialog opens.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    // Cleared in each pass, so the flag read at the end can only come from this dialog.
    Doc().SetModifiedFlag(false);
    std::array<int32_t, 6> symbols{}, weights{};
    std::string prefix;
    v.m_runNumberDialog = [&](CQVNumberDlg& d) {
      symbols = d.m_nSymbol;
      weights = d.m_nWeight;
      prefix = d.m_strPrefix[0];
      d.m_nSymbol[0] = 7;       // taken
      d.m_nWeight[0] = 0;       // not above 0: kept
      d.m_nIdentPos[3] = 9;     // outside 0..8: kept
      d.m_strPrefix[3] = "VP";  // viewpoints, slot 6
      return ok;
    };
    frame->UpdateCommandUI();
    ASSERT_TRUE(frame->GetAction(kSymbolsLabels)->isEnabled());
    frame->GetAction(kSymbolsLabels)->trigger();
    EXPECT_EQ(symbols[0], 4);
    EXPECT_EQ(prefix, "T");
    EXPECT_EQ(symbols[3], 0);  // an unused slot shows symbol 0 and weight 1
    EXPECT_EQ(weights[3], 1);
    EXPECT_EQ(layout.m_slots[1].m_nSymbol, ok ? 7 : 4);
    EXPECT_GT(layout.m_slots[1].m_nWeight, 0);
    // A slot in use carries its own number and an unused one carries 0, so OK turns slot 6 from 0
    // into 6.
    EXPECT_EQ(layout.m_slots[6].m_nNumber, ok ? 6 : 0);
    EXPECT_EQ(layout.m_slots[6].m_strPrefix, ok ? "VP" : "");
    // The position 9 was refused even on OK, so the slot holds the default while its prefix from
    // the same row was accepted.
    EXPECT_EQ(layout.m_slots[6].m_nTextPosition, CIdentSlot{}.m_nTextPosition);
    EXPECT_EQ(layout.m_slots[4], untouched);  // slot 4 is no row of the dialog
    EXPECT_EQ(Doc().IsModified(), ok);
    layout.m_slots[1].m_nSymbol = 4;
  }
}

// Updating the menus is more than a display step here: when boundary editing is no longer
// permitted, the update itself leaves the edit mode and drops the view's boundary pointers.
TEST_F(LayoutCommands, ABoundaryEditEndsAtTheMenuUpdateOnceTheOptimiserWithdrawsIt) {
  CQVLayView& v = View();
  CQvDesignApp* app = QvDesignApp();
  ASSERT_NE(app, nullptr);
  CLayout vertices;
  for (const auto& [e, n] : {std::pair{411000, 5611000}, {412000, 5611000}, {412000, 5612000}})
    vertices.AddLocation(e, n, 0);
  // The withdrawn pass comes last and leaves both list pointers null, so the view no longer refers
  // to the local vertices when they are destroyed.
  for (const bool withdrawn : {false, true}) {
    SCOPED_TRACE(withdrawn);
    app->m_bOptimRunning = 1;  // a run in progress permits boundary editing
    v.m_pBoundaryData = &Doc().m_bounds;
    v.m_pBoundaryList = &vertices;
    frame->UpdateCommandUI();
    ASSERT_TRUE(frame->GetAction(kEditBoundaries)->isEnabled());
    frame->GetAction(kEditBoundaries)->trigger();
    ASSERT_EQ(v.m_nEditMode, 5);
    // The run ends with no run file open: editing is no longer permitted.
    if (withdrawn) app->m_bOptimRunning = 0;
    frame->UpdateCommandUI();
    EXPECT_EQ(frame->GetAction(kEditBoundaries)->isEnabled(), !withdrawn);
    EXPECT_EQ(v.m_nEditMode, withdrawn ? 0 : 5);
    // Kind 2 goes with the boundary being edited and 1 is the ordinary kind, to which the
    // withdrawal returns.
    EXPECT_EQ(v.m_nEditKind, withdrawn ? 1 : 2);
    EXPECT_EQ(v.m_pBoundaryList, withdrawn ? nullptr : &vertices);
    EXPECT_EQ(v.m_pCurrentList, withdrawn ? nullptr : &vertices);
    // When permission was kept the edit is still active, so it is ended by hand before the next
    // pass begins.
    v.m_nEditKind = 1;
    v.OnNotEditing();
  }
  // The flag belongs to the application object and not to the view, so it is cleared for the code
  // that runs after this test.
  app->m_bOptimRunning = 0;
}

}  // namespace layoutcommands_test
