// The aviation-light editing records: a light through the light details dialog's values
// and back (pattern, units, colour, turbine list), the list's rows and deletion, new
// lights, the turbine chooser's insertion and the positions with their type's defaults.
#include "photomontage/lights/avlightedit.h"
#include "photomontage/lights/avlightdefaults.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A light through the dialog's values with a pattern typed and flashing as given.
std::unique_ptr<CAviationLight> ThroughDialog(const CAviationLight& source, int32_t flashing,
                                              const std::string& pattern) {
  CAvLightSpecValues v;
  v.LoadLight(source);
  v.flashing = flashing;
  v.pattern = pattern;
  auto out = std::make_unique<CAviationLight>();
  v.StoreLight(*out);
  return out;
}

}  // namespace

TEST(AvLightEdit, FlashPatternsKeepOnlyWholeOnOffPairs) {
  struct Case {
    const char* pattern;
    int32_t flashing;
    int32_t flashes;
    std::vector<int32_t> durations;  // the first four
    int32_t cycle;
  } cases[] = {
      {"50,150,25", 1, 2, {50, 150, 0, 0}, 200},
      {"50,0,100", 1, 0, {0, 0, 0, 0}, 0},
      {"50 150, 30 70", 1, 4, {50, 150, 30, 70}, 300},
      // Unticked: a steady light, whatever the pattern says.
      {"50,150", 0, 0, {0, 0, 0, 0}, 0},
  };
  CAviationLight flashing;
  ParseFlashPattern("20,80", flashing);
  for (const Case& c : cases) {
    const auto owned = ThroughDialog(flashing, c.flashing, c.pattern);
    const CAviationLight& l = *owned;
    EXPECT_EQ(l.GetNumOfFlashes(), c.flashes) << c.pattern;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(l.m_nFlashes[i], c.durations[static_cast<size_t>(i)]) << c.pattern << i;
    EXPECT_EQ(l.GetFlashCycle(), c.cycle) << c.pattern;
    // Shown again, the flashing box follows what was stored.
    CAvLightSpecValues again;
    again.LoadLight(l);
    EXPECT_EQ(again.flashing, c.flashes >= 2 ? 1 : 0) << c.pattern;
  }
}

TEST(AvLightEdit, ValuesShowTheDialogsUnitsAndGoBackWithTheTurbineList) {
  CAviationLight l;
  l.SetDefaults(CAviationLight::kTower);
  l.m_dSize = 0.126;       // 12.6 cm
  l.m_dSizeAtKm = 2.4996;  // 2499.6 m
  l.m_nColour = 0x102030FF;
  l.m_dAttConstant = 0.25;
  const int32_t ids[] = {4, 2, 9};
  l.SetTurbineIDs(3, ids);
  CAvLightSpecValues v;
  v.LoadLight(l);
  EXPECT_EQ(v.type, 1);
  EXPECT_EQ(v.sizeCM, 13);
  EXPECT_EQ(v.sizeAtM, 2500);
  EXPECT_EQ(v.colour, 0x302010u);
  EXPECT_EQ(v.mode, 1);
  EXPECT_EQ(v.turbines, (std::vector<int32_t>{4, 2, 9}));
  EXPECT_FALSE(v.noPositions);

  // Identifiers the layout lacks go; the rest keep their order. No layout: all kept.
  EXPECT_TRUE(v.CheckTurbineIDs({1, 2, 3, 4, 5}));
  EXPECT_EQ(v.turbines, (std::vector<int32_t>{4, 2}));
  EXPECT_FALSE(v.CheckTurbineIDs({}));
  EXPECT_EQ(v.turbines, (std::vector<int32_t>{4, 2}));

  CAviationLight out;
  v.StoreLight(out);
  EXPECT_EQ(out.m_nType, CAviationLight::kTower);
  EXPECT_DOUBLE_EQ(out.m_dSize, 0.13);
  EXPECT_DOUBLE_EQ(out.m_dSizeAtKm, 2.5);
  EXPECT_EQ(out.m_nColour, 0x102030FFu);
  EXPECT_DOUBLE_EQ(out.m_dAttConstant, 0.25);
  ASSERT_EQ(out.GetNumOfTurbs(), 2);
  EXPECT_EQ(out.m_nMode, 1);
  EXPECT_EQ(out.GetTurbineIDs()[0], 4);

  // "Selected turbines" with none chosen ends as all turbines.
  v.mode = 1;
  v.turbines.clear();
  v.StoreLight(out);
  EXPECT_EQ(out.m_nMode, 0);
  EXPECT_EQ(out.GetTurbineIDs(), nullptr);

  // A light with no positions.
  out.SetNumber(0);
  v.LoadLight(out);
  EXPECT_TRUE(v.noPositions);
}

TEST(AvLightEdit, ChecksBesidesTheLimits) {
  CAvLightSpecValues v;
  EXPECT_EQ(v.Check(), "");
  v.flashing = 1;
  v.pattern = " , ";
  EXPECT_EQ(v.Check(), "Flash pattern must be specified");
  v.pattern = "50,50";
  v.linear = 60;
  v.square = 50;
  EXPECT_EQ(v.Check(), "Linear + square % must total 100");
  v.square = 40;
  EXPECT_EQ(v.Check(), "");
}

TEST(AvLightEdit, DefaultsKeepTheLightsSwitchAndTurbinesAndTheSavedSetSetsEveryPosition) {
  CAvLightSpecValues v;
  v.type = 1;
  v.light = 0;
  v.turbines = {3, 1};
  v.sizeCM = 7;
  v.number = 3;
  v.SetBuiltInDefaults();
  EXPECT_EQ(v.light, 0);
  EXPECT_EQ(v.turbines, (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(v.mode, 1);
  EXPECT_EQ(v.sizeCM, 1800);
  EXPECT_EQ(v.number, 1);
  EXPECT_EQ(v.heightRef[5], 1);
  EXPECT_DOUBLE_EQ(v.height[5], 45.0);

  CAvLightDefaults saved;
  saved.m_nHeightAbDef = 0;
  saved.m_nHeightCM = 350;
  saved.m_nSizeCM = 900;
  saved.m_nFlash = 1;
  saved.m_strFlash = "10,90";
  saved.m_nColour = 0x00FF00;
  v.number = 2;
  v.ApplySaved(saved);
  EXPECT_EQ(v.sizeCM, 900);
  EXPECT_EQ(v.flashing, 1);
  EXPECT_EQ(v.pattern, "10,90");
  EXPECT_EQ(v.colour, 0x00FF00u);
  EXPECT_EQ(v.number, 2);
  for (int i : {0, 31}) {
    EXPECT_EQ(v.heightRef[static_cast<size_t>(i)], 0);
    EXPECT_DOUBLE_EQ(v.height[static_cast<size_t>(i)], 3.5);
  }
  CAvLightDefaults back;
  v.ToDefaults(back);
  EXPECT_EQ(back.m_nHeightCM, 350);
  EXPECT_EQ(back.m_nSizeCM, 900);
  EXPECT_EQ(back.m_strFlash, "10,90");
  EXPECT_EQ(back.m_nAttCPC, 50);
}

TEST(AvLightEdit, ListRowsDeletionAndNewLights) {
  CAviationLightList lights;
  for (int32_t type : {CAviationLight::kNacelle, CAviationLight::kTower, CAviationLight::kNacelle}) {
    auto l = std::make_unique<CAviationLight>();
    l->SetDefaults(type);
    lights.push_back(std::move(l));
  }
  const int32_t ids[] = {12, 3, 7};
  lights[1]->SetTurbineIDs(3, ids);
  lights[1]->m_nLight = 0;
  lights[2]->SetNumber(4);
  // Mode 0 with a list still reads "All".
  lights[2]->SetTurbineIDs(1, ids);
  lights[2]->m_nMode = 0;
  const auto rows = AvLightListRows(lights);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::array<std::string, 5>{"1", "Nacelle", "On", "1", "All"}));
  EXPECT_EQ(rows[1], (std::array<std::string, 5>{"2", "Tower", "Off", "1", "12, 3, 7"}));
  EXPECT_EQ(rows[2], (std::array<std::string, 5>{"3", "Nacelle", "On", "4", "All"}));

  // A tower light started from the nacelle light keeps its values but is a tower light.
  lights[0]->m_nSizeCore = 77;
  auto fromNacelle = NewAvLight(lights, 1, 1);
  EXPECT_EQ(fromNacelle->m_nType, CAviationLight::kTower);
  EXPECT_EQ(fromNacelle->m_nSizeCore, 77);
  auto fresh = NewAvLight(lights, 1, 0);
  EXPECT_EQ(fresh->m_nSizeCore, 35);
  EXPECT_DOUBLE_EQ(fresh->m_dHeight[0], 45.0);

  // Deleting the last of three leaves row 2 selected; the middle one keeps its row.
  CAviationLight* middle = lights[1].get();
  EXPECT_EQ(DeleteAvLight(lights, 2), 1);
  EXPECT_EQ(lights.size(), 2u);
  EXPECT_EQ(DeleteAvLight(lights, 0), 0);
  EXPECT_EQ(lights[0].get(), middle);
  EXPECT_EQ(DeleteAvLight(lights, 0), -1);
  EXPECT_EQ(DeleteAvLight(lights, 0), 0);  // nothing to delete
}

TEST(AvLightEdit, TurbineInsertionKeepsTheOrderAndNoRepeats) {
  struct Case {
    std::vector<int32_t> list;
    int32_t id;
    std::vector<int32_t> expected;
  } cases[] = {
      {{}, 5, {5}},
      {{2, 8}, 5, {2, 5, 8}},
      {{2, 8}, 9, {2, 8, 9}},
      {{2, 8}, 1, {1, 2, 8}},
      {{2, 8}, 8, {2, 8}},
      // A list in the given, unsorted order: before the first larger one.
      {{9, 3}, 4, {4, 9, 3}},
  };
  for (Case& c : cases) {
    InsertAvTurbine(c.list, c.id);
    EXPECT_EQ(c.list, c.expected) << c.id;
  }
}

TEST(AvLightEdit, PositionsBeyondTheCountTakeTheTypesDefault) {
  CAvLightSpecValues v;
  v.number = 2;
  v.heightRef.fill(0);
  v.height.fill(9.0);
  v.x.fill(3.0);
  CAvLightPositions p;
  p.Load(v.number, 1, v);
  EXPECT_EQ(p.count, 2);
  EXPECT_DOUBLE_EQ(p.height[1], 9.0);
  EXPECT_DOUBLE_EQ(p.x[1], 3.0);
  EXPECT_EQ(p.heightRef[2], 1);
  EXPECT_DOUBLE_EQ(p.height[2], 45.0);
  EXPECT_DOUBLE_EQ(p.x[2], 0.0);
  // Unchanged apart from the defaulted slots: a change all the same, once.
  EXPECT_TRUE(p.Store(v));
  EXPECT_FALSE(p.Store(v));
  p.count = 1;
  EXPECT_TRUE(p.Store(v));
  EXPECT_EQ(v.number, 1);
  EXPECT_DOUBLE_EQ(v.height[1], 45.0);
  p.count = 0;
  p.Store(v);
  EXPECT_TRUE(v.noPositions);
  // A count out of range is held within 0 to 32.
  p.Load(40, 0, v);
  EXPECT_EQ(p.count, 32);
}
