#include "scene3d/engine/view/guistate.h"

#include <gtest/gtest.h>
#include <osg/Group>
#include <osg/ref_ptr>

#include <string>
#include <vector>

namespace {

// A state with the panels and the six 3D items registered on nodes of their own.
struct StateFixture : ::testing::Test {
  GUIState state;
  std::vector<osg::ref_ptr<osg::Group>> nodes;
  void SetUp() override {
    for (const char* n : {"HUDControl", "HUDControlPan", "HUDControlSide", "HUDControlPlan", "Sky",
                          "Quorvanes", "Forests", "Hedges", "Trees", "Models", "Sun",
                          "TerrainGroup", "Terrain0001", "Terrain0002", "Tree"}) {
      nodes.push_back(new osg::Group);
      state.RegisterItem(n, nodes.back().get());
    }
  }
  unsigned Mask(const char* name) { return state.FindNode(name)->getNodeMask(); }
};

TEST_F(StateFixture, PlanViewRoundTripGivesBackOnlyWhatWasShown) {
  state.Realise();
  EXPECT_TRUE(state.IsItemShown("HUDControlPan"));
  EXPECT_FALSE(state.IsItemShown("HUDControlSide"));
  EXPECT_FALSE(state.IsItemShown("HUDControlPlan"));
  state.ShowItem("Trees", false);
  state.m_bGoToPoint = state.m_bZoomMode = state.m_bEditPoints = true;

  state.TogglePlanView();
  EXPECT_TRUE(state.m_bPlanView);
  EXPECT_TRUE(state.IsItemShown("HUDControlPlan"));
  EXPECT_FALSE(state.IsItemShown("HUDControlPan"));
  for (const char* n : {"Sky", "Quorvanes", "Forests", "Hedges", "Trees", "Models"}) {
    EXPECT_FALSE(state.IsItemShown(n)) << n;
    EXPECT_EQ(Mask(n), 0u) << n;
  }
  EXPECT_FALSE(state.m_bGoToPoint || state.m_bZoomMode || state.m_bEditPoints);

  // The pan/side switch does nothing in the plan view.
  state.TogglePanControl();
  EXPECT_TRUE(state.m_bPanControl);
  EXPECT_FALSE(state.IsItemShown("HUDControlSide"));

  state.TogglePlanView();
  EXPECT_FALSE(state.m_bPlanView);
  EXPECT_TRUE(state.IsItemShown("HUDControlPan"));
  EXPECT_FALSE(state.IsItemShown("HUDControlPlan"));
  for (const char* n : {"Sky", "Quorvanes", "Forests", "Hedges", "Models"})
    EXPECT_EQ(Mask(n), 0xFFFFFFFFu) << n;
  EXPECT_FALSE(state.IsItemShown("Trees"));
  EXPECT_EQ(Mask("Trees"), 0u);

  state.TogglePanControl();
  EXPECT_FALSE(state.m_bPanControl);
  EXPECT_TRUE(state.IsItemShown("HUDControlSide"));
  EXPECT_FALSE(state.IsItemShown("HUDControlPan"));
}

// The panel hidden before its nodes were made, or made again for a new surface size, is
// hidden once they are.
TEST_F(StateFixture, AHiddenControlPanelStaysHiddenWhenItsNodesAreMadeAgain) {
  state.Realise();
  state.ToggleControl();
  ASSERT_EQ(Mask("HUDControl"), 0u);
  osg::ref_ptr<osg::Group> again = new osg::Group;
  state.RegisterItem("HUDControl", again.get());
  state.Realise();
  EXPECT_EQ(again->getNodeMask(), 0u);
  EXPECT_FALSE(state.IsItemShown("HUDControl"));
  state.ToggleControl();
  EXPECT_NE(again->getNodeMask(), 0u);
  EXPECT_TRUE(state.m_bShowControl);
  // Shown, a new panel is left as it is made.
  osg::ref_ptr<osg::Group> shown = new osg::Group;
  state.RegisterItem("HUDControl", shown.get());
  state.Realise();
  EXPECT_NE(shown->getNodeMask(), 0u);
}

// Panels made again for a new surface while the plan view digitises: the plan panel is the
// one shown, the tasks go on, and leaving the plan view gives back what was shown before it.
TEST_F(StateFixture, NewPanelsLeaveThePlanViewItsTasksAndItsHiddenItems) {
  state.Realise();
  state.ShowItem("Trees", false);
  state.TogglePlanView();
  state.m_bZoomMode = state.m_bDistAngle = state.m_bEditPoints = true;
  std::vector<osg::ref_ptr<osg::Group>> again;
  for (const char* n : {"HUDControl", "HUDControlPan", "HUDControlSide", "HUDControlPlan"}) {
    again.push_back(new osg::Group);
    state.RegisterItem(n, again.back().get());
  }
  state.RealiseNewPanels();
  EXPECT_TRUE(state.m_bPlanView);
  EXPECT_TRUE(state.m_bZoomMode && state.m_bDistAngle && state.m_bEditPoints);
  EXPECT_NE(again[0]->getNodeMask(), 0u);
  EXPECT_EQ(again[1]->getNodeMask(), 0u);
  EXPECT_EQ(again[2]->getNodeMask(), 0u);
  EXPECT_NE(again[3]->getNodeMask(), 0u);
  for (const char* n : {"Sky", "Quorvanes", "Trees"}) EXPECT_EQ(Mask(n), 0u) << n;
  state.TogglePlanView();
  EXPECT_NE(again[1]->getNodeMask(), 0u);
  EXPECT_EQ(again[3]->getNodeMask(), 0u);
  for (const char* n : {"Sky", "Quorvanes", "Forests", "Hedges", "Models"}) EXPECT_NE(Mask(n), 0u) << n;
  EXPECT_EQ(Mask("Trees"), 0u);
  // In the 3D view with the side panel and the control hidden (F2): only that stays so.
  state.TogglePanControl();
  state.ToggleControl();
  const char* const names[4] = {"HUDControl", "HUDControlPan", "HUDControlSide", "HUDControlPlan"};
  for (size_t i = 0; i < 4; ++i) {
    again[i] = new osg::Group;
    state.RegisterItem(names[i], again[i].get());
  }
  state.RealiseNewPanels();
  EXPECT_FALSE(state.m_bPlanView);
  EXPECT_EQ(again[0]->getNodeMask(), 0u);
  EXPECT_EQ(again[1]->getNodeMask(), 0u);
  EXPECT_NE(again[2]->getNodeMask(), 0u);
  EXPECT_EQ(again[3]->getNodeMask(), 0u);
  EXPECT_FALSE(state.m_bShowControl);
}

TEST_F(StateFixture, ToggleInvertsTheMaskBits) {
  state.FindNode("Sun")->setNodeMask(0x0000FFFFu);
  state.ToggleItem("Sun");
  EXPECT_EQ(Mask("Sun"), 0xFFFF0000u);
  EXPECT_TRUE(state.IsItemShown("Sun"));
  state.FindNode("Sun")->setNodeMask(0xFFFFFFFFu);
  state.ToggleItem("Sun");
  EXPECT_FALSE(state.IsItemShown("Sun"));
  state.ToggleControl();
  EXPECT_FALSE(state.m_bShowControl);
  EXPECT_EQ(Mask("HUDControl"), 0u);
}

TEST_F(StateFixture, PrefixOperationsKeepTheMapOrder) {
  GUIState::ItemList list;
  EXPECT_EQ(state.GetItemsWithPrefix("Terrain", list), 3u);
  EXPECT_EQ(list[0].first, "Terrain0001");
  EXPECT_EQ(list[2].first, "TerrainGroup");
  state.SetItemsShown({{"Terrain0002", false}, {"Nowhere", false}});
  EXPECT_FALSE(state.IsItemShown("Terrain0002"));
  EXPECT_EQ(state.FindNode("Terrain0002")->getNodeMask(), 0u);

  state.RemoveItemsWithPrefix("Terrain");
  EXPECT_EQ(state.FindItem("TerrainGroup"), nullptr);
  EXPECT_EQ(state.FindItem("Terrain0001"), nullptr);
  EXPECT_NE(state.FindItem("Trees"), nullptr);
  EXPECT_NE(state.FindItem("Tree"), nullptr);
  EXPECT_EQ(state.m_Items.size(), 12u);
  // Registering names the node and replaces an entry of that name.
  osg::ref_ptr<osg::Group> other = new osg::Group;
  state.RegisterItem("Sky", other.get());
  EXPECT_EQ(other->getName(), "Sky");
  EXPECT_EQ(state.FindNode("Sky"), other.get());

  state.Clear();
  EXPECT_TRUE(state.m_Items.empty());
}

TEST(GUIState, TypeColoursAndInitDefaults) {
  GUIState s;
  const std::vector<std::pair<int32_t, uint32_t>> table = {
      {1005, 0xFF0000FF}, {1006, 0xFFFFFFFF}, {1009, 0xFFFFFFFF}, {2003, 0x0000FFFF},
      {2004, 0xFF0000FF}, {2005, 0xFFFF00FF}, {2007, 0xFFFFFFFF}, {1001, 0xFFFFFFFF}};
  for (const auto& [code, colour] : table) EXPECT_EQ(s.GetTypeColour(code), colour) << code;
  s.m_TreeColour = 0x11223344;
  EXPECT_EQ(s.GetTypeColour(1005), 0x11223344u);

  s.m_bPlanView = true;
  s.m_SelectedPoint = 4;
  s.m_MouseWorldX = 12;
  s.VelPanMax = 7;
  s.m_Statistics = "x";
  s.Init();
  EXPECT_FALSE(s.m_bPlanView);
  EXPECT_EQ(s.m_SelectedPoint, -1);
  EXPECT_EQ(s.m_MouseWorldX, 0);
  EXPECT_EQ(s.VelPanMax, 7);
  EXPECT_EQ(s.GetStatistics(), "x");
  EXPECT_EQ(s.GetEditGeom(), nullptr);
}

TEST(GUIState, FrameStatisticsAreKeptOnTheFirstAndEverySixtiethFrame) {
  GUIState s;
  struct Case {
    unsigned frame;
    double f, u;
    const char* text;  // null: the text stays as it was
  };
  const Case cases[] = {
      // The first frame drawn with none yet makes them, whatever its number, so that a view
      // drawing on demand shows them at once.
      {59, 0.05, 0.003, "Frequency   20.0\nFrame time  0.050\nUpdate time 0.003\n"},
      {60, 0.04, 0.002, "Frequency   25.0\nFrame time  0.040\nUpdate time 0.002\n"},
      {61, 1.0, 1.0, nullptr},
      {120, 0.0, 0.0005, "Frequency   0.0\nFrame time  0.000\nUpdate time 0.001\n"},
      {180, 0.0166, 0.0021, "Frequency   60.2\nFrame time  0.017\nUpdate time 0.002\n"},
  };
  std::string before = s.GetStatistics();
  for (const Case& c : cases) {
    const double stages[3] = {0.01, 0.02, 0.03};
    s.SetFrameStatistics(c.frame, c.f, c.u, stages);
    const std::string want = c.text ? c.text : before;
    EXPECT_EQ(s.GetStatistics(), want) << c.frame;
    if (c.text) {
      EXPECT_EQ(s.m_FrameNumber, c.frame);
      EXPECT_EQ(s.m_FrameTimes[0], c.f);
      EXPECT_EQ(s.m_FrameTimes[4], 0.03);
    }
    before = want;
  }
}

}  // namespace

// A run opened again makes a new scene while the items stay: the nodes of the scene that
// went read as none, and toggling, showing or realising them touches no freed node.
TEST_F(StateFixture, ItemsOfAFreedSceneReadAsNone) {
  state.ShowItem("Trees", false);
  nodes.clear();
  EXPECT_EQ(state.FindNode("Trees"), nullptr);
  EXPECT_EQ(state.FindNode("HUDControlPlan"), nullptr);
  state.ToggleItem("Forests");
  state.ShowItem("Trees", true);
  state.TogglePlanView();
  state.Realise();
  state.TogglePlanView();
  EXPECT_EQ(state.FindNode("Trees"), nullptr);
  // A node the new scene registers under the name is the one toggled.
  osg::ref_ptr<osg::Group> again = new osg::Group;
  state.RegisterItem("Forests", again.get());
  state.ToggleItem("Forests");
  EXPECT_EQ(again->getNodeMask(), 0u);
  EXPECT_FALSE(state.IsItemShown("Forests"));
}
