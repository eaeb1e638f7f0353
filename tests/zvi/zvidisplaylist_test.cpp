/*
 * Checks how a run's display list groups its wind farms: by count and mask, with labels renewed on
 * request.
 */
#include "zvi/zvidisplaylist.h"

#include "tests/zvi/zvifixture.h"
#include "zvi/zvidata.h"

#include <gtest/gtest.h>

namespace {

TEST(ZVIDisplayList, GroupsOverTheRunsWindFarms) {
  qvtest::TempDir dir;
  auto project = zvitest::MakeProject(dir);
  CZVIData run(project.get());
  EXPECT_EQ(run.m_DisplayList.Build(), 0);
  run.Farms.resize(3);
  run.Farms[0].QuorvaneLabel = "North";
  // Three farms give 2^3 - 1 = 7 combinations.
  ASSERT_EQ(run.m_DisplayList.Build(), 7);
  // Groups by size, then mask: 1, 2, 4, 3, 5, 6, 7.
  EXPECT_EQ(run.m_DisplayList.Mask[4], 5);
  // Mask 5 is binary 101, farms 1 and 3; the unlabelled third gets a numbered name.
  EXPECT_EQ(run.m_DisplayList.GetLabel(4), "North + Wind Farm 3");
  EXPECT_EQ(run.m_DisplayList.GetNumberLabel(4), "1 + 3");
  run.Farms[2].QuorvaneLabel = "East";
  run.m_DisplayList.SetAllNames();
  EXPECT_EQ(run.m_DisplayList.GetLabel(4), "North + East");
  // The three-colour preset: brightest-channel blending for any count.
  run.Farms.resize(2);
  run.m_DisplayList.Build(CRadarDisplayList::presetThreeColour);
  EXPECT_EQ(run.m_DisplayList.BlendType, 1);
  run.Farms.resize(9);
  // Nine farms yield no groups.
  EXPECT_EQ(run.m_DisplayList.Build(), 0);
}

}  // namespace
