// The plan view's measuring line and its tool.
#include "scene3d/data/distang.h"

#include "mapdata/objects/group.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/sceneobjects.h"

#include <gtest/gtest.h>

namespace distang_test {

TEST(DistAngle, TheToolPutsOneUnmodifiedLineInTheRunAndTakesItsGroupAwayAgain) {
  QvSceneData run;
  qv::Group& root = run.GetObjectRoot();
  // Something before the measuring group, so that its place is above 0.
  root.AddChild(QvSceneData::MakeTypeGroup(2, 0, qv::kForestType, "Forest"));
  // The count before the start is also the index that a group added at the end will get.
  const size_t before = root.GetNumChildren();
  {
    // The tool lives only in this block, so that its destructor has run when the group is looked
    // for again below, while the run is still there.
    CDistAngle tool(&run);
    tool.Start();
    ASSERT_EQ(root.GetNumChildren(), before + 1);
    EXPECT_EQ(tool.m_nIndex, static_cast<int>(before));
    EXPECT_TRUE(tool.m_bAdded);
    qv::DistAng* line = tool.GetLine();
    ASSERT_TRUE(line);
    EXPECT_STREQ(line->ClassName(), "DistAng");
    EXPECT_EQ(line->GeomType(), 3);
    EXPECT_EQ(line->H(), 1400000);
    EXPECT_TRUE(line->Line().Visible);
    EXPECT_EQ(line->Line().Colour, 0xFFFFFFFFu);
    // Measuring adds to the run's tree but must leave neither the line nor its group marked as
    // modified.
    EXPECT_FALSE(line->Modified());
    EXPECT_FALSE(run.FindGroup(qv::kDistAngType)->Modified());
    ASSERT_EQ(line->GetNumPoints(), 2);
    EXPECT_EQ(line->m_points[1].x, 100);

    // A second start reuses the group and drops the old line for a fresh one.
    ASSERT_TRUE(tool.UpdateLine(50, 60, 70, 80));
    // UpdateLine has just moved the points away, so the 0 and 100 found below can only come from a
    // fresh line.
    tool.Start();
    EXPECT_EQ(root.GetNumChildren(), before + 1);
    EXPECT_EQ(run.FindGroup(qv::kDistAngType)->GetNumChildren(), 1u);
    ASSERT_TRUE(tool.GetLine());
    EXPECT_EQ(tool.GetLine()->m_points[0].x, 0);
    EXPECT_EQ(tool.GetLine()->m_points[1].y, 100);

    // Resolution 100: 12.34 m is 1234, 12.347 m 1235.
    ASSERT_TRUE(tool.UpdateLine(12.34, 12.347, 103, 104));
    const auto& p = tool.GetLine()->m_points;
    EXPECT_EQ(p[0].x, 1234);
    EXPECT_EQ(p[0].y, 1235);
    EXPECT_EQ(p[1].x, 10300);
    EXPECT_EQ(p[1].y, 10400);
    EXPECT_FALSE(tool.GetLine()->Modified());
  }
  EXPECT_EQ(root.GetNumChildren(), before);
  EXPECT_FALSE(run.FindGroup(qv::kDistAngType));

  // Without a run the tool does nothing: Start leaves the index at 0 and UpdateLine returns false.
  CDistAngle none(nullptr);
  none.Start();
  EXPECT_FALSE(none.UpdateLine(0, 0, 1, 1));
  EXPECT_EQ(none.m_nIndex, 0);
}

TEST(DistAngle, TheStatusTextGivesWholeMetresAndTheBearing) {
  // Bearings run clockwise from north: 3 east and 4 north give 36.9. The last case shows that
  // metres are cut, not rounded: 7.71 becomes 7 and 5612907.9 becomes 5612907. Its angle of 2.2
  // comes from the uncut 0.3 east and 7.7 north; the cut coordinates would give 0.
  struct Case {
    double x0, y0, x1, y1;
    const char* text;
  } cases[] = {
      {100, 100, 103, 104, "Distance  5,  Angle  36.9,  from (100,100)  to (103,104)"},
      {500, 500, 500, 400, "Distance  100,  Angle  180.0,  from (500,500)  to (500,400)"},
      {10, 10, 9, 10, "Distance  1,  Angle  270.0,  from (10,10)  to (9,10)"},
      {412700.6, 5612900.2, 412700.9, 5612907.9, "Distance  7,  Angle  2.2,  from (412700,5612900)  to (412700,5612907)"},
  };
  for (const Case& c : cases) EXPECT_EQ(qv::DistanceAngleText(c.x0, c.y0, c.x1, c.y1), c.text);
}

}  // namespace distang_test
