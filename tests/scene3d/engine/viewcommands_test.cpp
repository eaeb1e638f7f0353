// The 3D view's command rules: enabled and checked states by the view's situation, the
// tool toggles that exclude each other, the plan display switches with their messages and
// the keeping of the type being added, the screen size placement and the item labels.
#include "scene3d/engine/view/viewcommands.h"

#include "mapdata/objects/node.h"
#include "scene3d/engine/view/guistate.h"

#include <gtest/gtest.h>
#include <osg/Group>
#include <osg/ref_ptr>

#include <string>
#include <vector>

namespace {

using namespace viewcmd;

TEST(ViewCommands, EachCommandIsEnabledOnlyInItsSituation) {
  struct Case {
    int id;
    bool data, plan, busy, playing, enabled;
  };
  const Case cases[] = {
      // Fit to window only in the plan view; Reset to Home Position in either.
      {idFitToWindow, true, false, false, false, false},
      {idFitToWindow, true, true, false, false, true},
      {idResetHome, true, false, false, false, true},
      {idResetHome, true, false, false, true, false},
      {idResetHome, false, false, false, false, false},
      // Plan tools refused while digitising, the go-to tool only in 3D.
      {idZoomMode, true, true, false, false, true},
      {idZoomMode, true, true, true, false, false},
      {idDistAngle, true, false, false, false, false},
      {idGoToPoint, true, false, false, false, true},
      {idGoToPoint, true, true, false, false, false},
      {idGoToPoint, true, false, false, true, false},
      {idPlanView, true, false, false, false, true},
      {idPlanView, true, true, true, false, false},
      {idPlanView, true, false, false, true, false},
      {idPanControl, true, true, false, false, false},
      {idControl, true, true, false, false, true},
      {idDisplay, true, false, false, false, true},
      {idDisplay, true, true, false, false, false},
      {idDisplay, true, false, true, false, false},
      {idScreenCapture, true, false, false, false, true},
      {idScreenCapture, true, false, false, true, false},
      {idScreenSize, false, false, false, false, false},
      {idPlanTurbines, false, true, false, false, true},
      {idPlanTurbines, true, false, false, false, false},
      {idPreferences, false, false, false, true, false},
      {idViewUpdate, false, false, false, true, true},
      {idFilePrint, true, false, false, false, false},
      {idFilePrintPreview, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    GUIState gui;
    gui.m_bPlanView = c.plan;
    gui.m_bEditPoints = c.busy;
    Context ctx;
    ctx.data = c.data;
    ctx.viewer = true;
    ctx.playing = c.playing;
    EXPECT_EQ(IsEnabled(c.id, gui, ctx), c.enabled) << c.id << " data " << c.data << " plan " << c.plan
                                                    << " busy " << c.busy << " playing " << c.playing;
  }
  // The object types need their groups, or the file for animations and viewpoints.
  GUIState gui;
  gui.m_bPlanView = true;
  Context ctx;
  ctx.data = true;
  EXPECT_FALSE(IsEnabled(idPlanForests, gui, ctx));
  EXPECT_FALSE(IsEnabled(idShowAllObjects, gui, ctx));
  EXPECT_FALSE(IsEnabled(idPlanAnimations, gui, ctx));
  ctx.forestGroups = ctx.animationFile = true;
  EXPECT_TRUE(IsEnabled(idPlanForests, gui, ctx));
  EXPECT_FALSE(IsEnabled(idPlanTrees, gui, ctx));
  EXPECT_TRUE(IsEnabled(idHideAllObjects, gui, ctx));
  EXPECT_TRUE(IsEnabled(idPlanAnimations, gui, ctx));
  EXPECT_FALSE(IsEnabled(idPlanViewpoints, gui, ctx));
  gui.m_EditType = kForests;  // a selection counts as busy
  EXPECT_FALSE(IsEnabled(idHideAllObjects, gui, ctx));
  EXPECT_FALSE(IsEnabled(idDisplay, gui, ctx));
}

TEST(ViewCommands, ToolTogglesExcludeEachOtherAndKeepToTheirView) {
  GUIState gui;
  // Zoom and distance are plan tools: outside the plan view they are cleared.
  EXPECT_TRUE(Toggle(idZoomMode, gui));
  EXPECT_FALSE(gui.m_bZoomMode);
  EXPECT_TRUE(Toggle(idGoToPoint, gui));
  EXPECT_TRUE(gui.m_bGoToPoint);
  EXPECT_EQ(Checked(idGoToPoint, gui), 1);
  gui.m_bPlanView = true;
  Toggle(idGoToPoint, gui);
  EXPECT_FALSE(gui.m_bGoToPoint);
  Toggle(idZoomMode, gui);
  EXPECT_TRUE(gui.m_bZoomMode);
  Toggle(idDistAngle, gui);
  EXPECT_TRUE(gui.m_bDistAngle);
  EXPECT_FALSE(gui.m_bZoomMode);
  EXPECT_EQ(Checked(idZoomMode, gui), 0);
  EXPECT_EQ(Checked(idDistAngle, gui), 1);
  Toggle(idZoomMode, gui);
  EXPECT_TRUE(gui.m_bZoomMode);
  EXPECT_FALSE(gui.m_bDistAngle);
  Toggle(idZoomMode, gui);
  EXPECT_FALSE(gui.m_bZoomMode || gui.m_bDistAngle);
  // The plain switches invert their value; commands without a mark say so.
  for (int id : {idViewpointTitle, idStatistics, idPlanTurbines}) {
    const int before = Checked(id, gui);
    EXPECT_TRUE(Toggle(id, gui));
    EXPECT_EQ(Checked(id, gui), 1 - before) << id;
  }
  EXPECT_EQ(Checked(idScreenCapture, gui), -1);
  EXPECT_FALSE(Toggle(idScreenCapture, gui));
}

TEST(ViewCommands, ControlAndPanControlSwitchTheirPanelItems) {
  GUIState gui;
  std::vector<osg::ref_ptr<osg::Group>> nodes;
  for (const char* n : {"HUDControl", "HUDControlPan", "HUDControlSide"}) {
    nodes.push_back(new osg::Group);
    gui.RegisterItem(n, nodes.back().get());
  }
  gui.ShowItem("HUDControlSide", false);
  Toggle(idControl, gui);
  EXPECT_FALSE(gui.m_bShowControl);
  EXPECT_EQ(gui.FindNode("HUDControl")->getNodeMask(), 0u);
  Toggle(idControl, gui);
  EXPECT_TRUE(gui.m_bShowControl);
  EXPECT_NE(gui.FindNode("HUDControl")->getNodeMask(), 0u);
  Toggle(idPanControl, gui);
  EXPECT_FALSE(gui.m_bPanControl);
  EXPECT_FALSE(gui.IsItemShown("HUDControlPan"));
  EXPECT_TRUE(gui.IsItemShown("HUDControlSide"));
  // Nothing in the plan view.
  gui.m_bPlanView = true;
  Toggle(idPanControl, gui);
  EXPECT_FALSE(gui.m_bPanControl);
}

TEST(ViewCommands, PlanDisplaySwitchesSayWhenThereIsNothingAndKeepWhatIsBeingAdded) {
  GUIState gui;
  // No forest in any group: the message, the flag unchanged.
  const std::string none = TogglePlanDisplay(gui, kForests, 0);
  EXPECT_EQ(none, "There are no forests to view.\n\nUse the Edit / Forests / Add  menu item to digitise a forest.");
  EXPECT_FALSE(gui.m_bPlanForests);
  EXPECT_EQ(TogglePlanDisplay(gui, kViewpoints, 0), "There are no viewpoints to view in this file.\n\n");
  // An Add Forests in progress: nothing at all, not even the message.
  gui.m_DigitiseType = kForests;
  EXPECT_EQ(TogglePlanDisplay(gui, kForests, 0), "");
  EXPECT_EQ(TogglePlanDisplay(gui, kForests, 5), "");
  EXPECT_FALSE(gui.m_bPlanForests);
  gui.m_DigitiseType = 0;
  // A selection of the type is cleared as the flag turns.
  int dummy = 0;
  gui.m_pEditItem = reinterpret_cast<qv::Node*>(&dummy);
  gui.m_EditType = kTrees;
  gui.m_SelectedPoint = 3;
  gui.m_EditGroupIndex = 2;
  gui.m_bAddPoints = true;
  EXPECT_EQ(TogglePlanDisplay(gui, kTrees, 4), "");
  EXPECT_TRUE(gui.m_bPlanTrees);
  EXPECT_EQ(gui.m_pEditItem, nullptr);
  EXPECT_EQ(gui.m_EditType, 0);
  EXPECT_EQ(gui.m_SelectedPoint, -1);
  EXPECT_EQ(gui.m_EditGroupIndex, 0);
  EXPECT_FALSE(gui.m_bAddPoints);
  EXPECT_EQ(TogglePlanDisplay(gui, kAnimations, 1), "");
  EXPECT_FALSE(gui.m_bPlanAnimations);

  // Hide All Objects during Edit > Trees > Add keeps the trees, and the selected type.
  ShowAllObjects(gui, true);
  EXPECT_TRUE(gui.m_bPlanForests && gui.m_bPlanTrees && gui.m_bPlanHedges && gui.m_bPlanModels);
  gui.m_DigitiseType = kTrees;
  gui.m_EditType = kHedges;
  ShowAllObjects(gui, false);
  EXPECT_TRUE(gui.m_bPlanTrees);
  EXPECT_TRUE(gui.m_bPlanHedges);
  EXPECT_FALSE(gui.m_bPlanForests || gui.m_bPlanModels);
  // Animation paths and viewpoints are not objects of the run.
  EXPECT_FALSE(gui.m_bPlanAnimations);
  EXPECT_TRUE(gui.m_bPlanViewpoints);
}

TEST(ViewCommands, ScreenSizePlacesTheFrameOnTheDesktop) {
  int w = 0, h = 0;
  LargestViewSize(false, 800, 600, 820, 680, 1920, 1040, w, h);
  EXPECT_EQ(w, 1900);
  EXPECT_EQ(h, 960);
  LargestViewSize(true, 1920, 1080, 1920, 1080, 1920, 1040, w, h);
  EXPECT_EQ(w, 1920);
  EXPECT_EQ(h, 1080);
  struct Case {
    int fx, fy, chosenW, chosenH, x, y, width, height;
  };
  // A frame of 820 x 680 round a client of 800 x 600, on a desktop of 1920 x 1040.
  const Case cases[] = {
      {100, 50, 640, 400, 100, 50, 660, 480},   // fits: stays
      {1500, 50, 640, 400, 1260, 50, 660, 480},  // past the right edge: moved back in
      {100, 700, 640, 400, 100, 0, 660, 480},   // past the bottom: to the top
      {-30, -10, 640, 400, 0, 0, 660, 480},     // left of and above the desktop
      {100, 50, 1800, 900, 0, 0, 1820, 980},    // over 90 %: to the corner
      {100, 50, 2000, 1000, -50, -20, 2020, 1080},  // larger: centred, overhanging evenly
  };
  for (const Case& c : cases) {
    const Placement p = PlaceFrame(c.fx, c.fy, 820, 680, 800, 600, c.chosenW, c.chosenH, 1920, 1040);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    EXPECT_EQ(p.x, c.x) << c.fx << " " << c.chosenW;
    EXPECT_EQ(p.y, c.y) << c.fy << " " << c.chosenH;
  }
  EXPECT_EQ(ScreenPreset(0).width, 640);
  EXPECT_EQ(ScreenPreset(8).height, 900);
  EXPECT_EQ(std::string(ScreenPreset(9).text), "Custom");
  EXPECT_EQ(ScreenPreset(9).id, 3759);
}

TEST(ViewCommands, DisplayItemsAreLabelledByTheirKind) {
  const std::pair<const char*, const char*> cases[] = {
      {"Quorvane0003", "Wind farm  3"},
      {"Quorvane0003T0012", "Wind farm  3, turbine  12"},
      {"ForestGroup0002", "Forest group  2"},
      {"ForestGroup0002F0007", "Forest group  2, forest   7"},
      {"ForestBaseGroup0001", "Forest group  1"},
      {"ForestBaseGroup0001S0004", "Forest group  1, shadow   4"},
      {"TreeGroup0001", "TreeGroup0001"},
  };
  for (const auto& [name, label] : cases) EXPECT_EQ(DisplayItemLabel(name), label) << name;
}

}  // namespace

// The cursor over the view: zoom mode first, then navigation, then the measuring cross,
// and the window's own cursor without run data.
TEST(ViewCommands, TheCursorFollowsZoomNavigationAndDistanceModes) {
  using viewcmd::Cursor;
  struct Case {
    bool data, zoom, distance, navigating;
    Cursor cursor;
  } cases[] = {
      {false, true, false, true, Cursor::Keep},     {true, false, false, false, Cursor::Keep},
      {true, true, false, false, Cursor::Zoom},     {true, true, false, true, Cursor::Zoom},
      {true, false, false, true, Cursor::Navigate}, {true, false, true, true, Cursor::Navigate},
      {true, false, true, false, Cursor::Cross},    {false, false, true, false, Cursor::Keep},
  };
  for (const Case& c : cases) {
    GUIState gui;
    gui.m_bZoomMode = c.zoom;
    gui.m_bDistAngle = c.distance;
    EXPECT_EQ(viewcmd::CursorFor(gui, c.data, c.navigating), c.cursor)
        << c.data << c.zoom << c.distance << c.navigating;
  }
}

// While digitising the cross shows, except while the digitising menu is open.
TEST(ViewCommands, DigitisingShowsTheCrossUnlessItsMenuIsOpen) {
  GUIState gui;
  gui.m_bEditPoints = true;
  EXPECT_EQ(viewcmd::CursorFor(gui, true, false, false), viewcmd::Cursor::Cross);
  EXPECT_EQ(viewcmd::CursorFor(gui, true, false, true), viewcmd::Cursor::Keep);
  EXPECT_EQ(viewcmd::CursorFor(gui, false, false, false), viewcmd::Cursor::Keep);
}

// Edit > ... Add, Delete and Properties: Add in the plan view (viewpoints in either view)
// with the kind's file; Delete only of a selection of the kind; Properties only while
// nothing is digitised, selected or played, with objects of the kind.
TEST(ViewCommands, EditCommandsFollowTheFilesTheViewAndTheSelection) {
  int step = -1;
  EXPECT_EQ(viewcmd::EditCommandType(32812, step), 2004);
  EXPECT_EQ(step, 0);
  EXPECT_EQ(viewcmd::EditCommandType(32826, step), 1006);
  EXPECT_EQ(step, 2);
  EXPECT_EQ(viewcmd::EditCommandType(32833, step), 1009);
  EXPECT_EQ(step, 1);
  EXPECT_EQ(viewcmd::EditCommandType(32815, step), 0);
  EXPECT_EQ(viewcmd::EditCommandType(32811, step), 0);

  smrt::ref_ptr<qv::Node> item(new qv::Node);
  struct Case {
    int id;
    bool plan, animationFile, viewpointFile, forests, selectedForest, digitising, playing;
    bool enabled;
  } cases[] = {
      {32812, true, false, false, false, false, false, false, true},    // forests Add in the plan
      {32812, false, false, false, true, false, false, false, false},   // not in 3D
      {32820, true, false, false, false, false, false, false, false},   // paths need their file
      {32820, true, true, false, false, false, false, false, true},
      {32824, false, false, true, false, false, false, false, true},    // viewpoints in 3D too
      {32824, false, false, false, false, false, false, false, false},
      {32813, true, false, false, true, true, false, false, true},      // Delete of the selection
      {32813, true, false, false, true, false, false, false, false},
      {32813, false, false, false, true, true, false, false, false},
      {32817, true, false, false, true, true, false, false, false},     // trees: not selected
      {32814, false, false, false, true, false, false, false, true},    // Properties while idle
      {32814, true, false, false, true, true, false, false, false},
      {32814, true, false, false, true, false, true, false, false},
      {32814, false, false, false, true, false, false, true, false},
      {32814, false, false, false, false, false, false, false, false},  // no forest file
      {32826, false, false, true, false, false, false, false, true},    // three viewpoints
      {32822, false, true, false, false, false, false, false, false},   // no path yet
  };
  for (const Case& c : cases) {
    GUIState gui;
    gui.m_bPlanView = c.plan;
    gui.m_bEditPoints = c.digitising;
    if (c.selectedForest) {
      gui.m_pEditItem = item.get();
      gui.m_EditType = 2004;
      gui.m_SelectedPoint = 0;
    }
    viewcmd::Context ctx;
    ctx.data = true;
    ctx.animationFile = c.animationFile;
    ctx.viewpointFile = c.viewpointFile;
    ctx.forestGroups = c.forests;
    ctx.playing = c.playing;
    ctx.viewpointCount = 3;
    EXPECT_EQ(viewcmd::IsEnabled(c.id, gui, ctx), c.enabled) << c.id << " plan " << c.plan;
  }
}
