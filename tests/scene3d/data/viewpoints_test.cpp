// Viewpoints between the 3D program's objects and the shared viewpoint files.
#include "scene3d/data/viewpoints.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/viewpoint.h"
#include "photomontage/data/qvwiredata.h"
#include "tests/scene3d/data/scenefixture.h"
#include "tests/support/samplecopy.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using s3dtest::SceneFiles;

// Records hold whole metres for positions while the object holds hundredths, so 250 becomes 25000
// and -3 becomes -300. The eye height of 1.756 m becomes 175.6 and rounds to 176.
TEST(Viewpoints, RecordsConvertBothWays) {
  CViewPoint r;
  r.ViewEasting = 250;
  r.ViewNorthing = -3;
  r.ViewEyeHeight = 1.756;
  // Projection 7 and UseTarget 2 are deliberately odd inputs: they arrive as 3 and true, and the 3
  // then survives the way back.
  r.Projection = 7;
  r.UseTarget = 2;
  r.TargetEasting = 410000;
  r.Ident = 12;
  r.ViewID = "VP12";
  qv::Viewpoint v;
  // Defaults are read before the conversion overwrites them; a height of 200 is 2 m.
  EXPECT_EQ(v.H(), 200);
  EXPECT_EQ(v.Symbol().Kind, 128);
  qv::RecordToViewpoint(r, v);
  EXPECT_EQ(v.X(), 25000);
  EXPECT_EQ(v.Y(), -300);
  EXPECT_EQ(v.H(), 176);
  EXPECT_EQ(v.Projection, 3);
  EXPECT_TRUE(v.UseTarget);
  EXPECT_EQ(v.Label(), "VP12");
  // A move below zero and back to whole metres rounds to the nearest metre.
  v.Y() = -251;
  CViewPoint back;
  qv::ViewpointToRecord(v, back);
  EXPECT_EQ(back.ViewEasting, 250);
  // -251 is -2.51 m. Truncating towards zero would give -2, and so would adding a half and then
  // truncating.
  EXPECT_EQ(back.ViewNorthing, -3);
  // The third decimal was lost on the way in, at 176, so 1.756 can't come back.
  EXPECT_DOUBLE_EQ(back.ViewEyeHeight, 1.76);
  EXPECT_EQ(back.TargetEasting, 410000);
  EXPECT_EQ(back.Projection, 3);
  smrt::ref_ptr<qv::Object> copy(v.Clone());
  EXPECT_TRUE(v.IsSameKindAs(copy.get()));
  EXPECT_EQ(dynamic_cast<qv::Viewpoint*>(copy.get())->H(), 176);
  EXPECT_EQ(qv::Viewpoint().TitleLeft, 10000);
}

TEST_F(SceneFiles, ViewpointFilesLoadAndSaveThroughTheViewpointDocument) {
  qvtest::CopySamples(dir);
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
  CQvWireData wire(&project);
  ViewpointData list;
  // A region far from the sample: every viewpoint lies off it, all are loaded.
  ASSERT_TRUE(list.LoadFile(wire, dir / "Sample/Photomontage/SMP01.VPT", 0, 0, 1000, 1000, false));
  // One message covers the whole load, however many viewpoints lie outside, and the load still
  // succeeds.
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "None of the viewpoints are on the terrain map region.");
  ASSERT_GT(list.GetCount(), 0);
  EXPECT_EQ(list.GetCurrentViewpoint(), nullptr);
  qv::Viewpoint* first = list.GetFirstViewpoint();
  ASSERT_NE(first, nullptr);
  // Stepping back here reaches the last child, index count - 1, so the list wraps round.
  EXPECT_EQ(list.GetPreviousViewpoint(), list.GetGroup().GetChild(list.GetCount() - 1));

  // Ident() gives a reference into the list's own object, so the save below writes the new number.
  first->Ident() = 12;
  const std::string saved = dir / "Sample/Photomontage/Saved.VPT";
  ASSERT_TRUE(list.SaveFile(wire, saved, project.GetProjectName()));
  // At least 12, not exactly 12, because the sample's own numbers may be higher.
  EXPECT_GE(wire.m_nHighestIdent, 12);
  ViewpointData again;
  CQvWireData reader(&project);
  ASSERT_TRUE(again.LoadFile(reader, saved, 409000, 5609000, 417000, 5617000, false));
  EXPECT_EQ(again.GetCount(), list.GetCount());
  EXPECT_GE(again.GetHighestIdent(), 12);
  EXPECT_EQ(again.GetFirstViewpoint()->X(), first->X());
  // A failed load also clears the path left by the successful one before it.
  EXPECT_FALSE(again.LoadFile(reader, dir / "none.VPT", 0, 0, 1, 1, false));
  EXPECT_TRUE(again.m_strPathName.empty());
}

TEST_F(SceneFiles, ThePresentViewIsAddedOneAboveTheHighestAndSavedWithTheFile) {
  qvtest::CopySamples(dir);
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
  CQvWireData wire(&project);
  ViewpointData list;
  ASSERT_TRUE(list.LoadFile(wire, dir / "Sample/Photomontage/SMP01.VPT", 409000, 5609000, 417000,
                            5617000, false));
  const int32_t count = list.GetCount();
  // The highest number is found by hand, so the checks on GetHighestIdent don't depend on it.
  int32_t highest = 0;
  for (int32_t i = 0; i < count; ++i)
    highest = std::max(highest, list.GetGroup().GetChild(static_cast<size_t>(i))->Ident());
  ASSERT_GT(highest, 0);
  // The new viewpoint takes its target from home, 413000.25 m becoming 41300025, but not the
  // UseTarget flag.
  qv::Viewpoint home;
  home.TargetEast = home.ToUnits(413000.25);
  home.TargetNorth = home.ToUnits(5613000);
  home.UseTarget = true;
  qv::Viewpoint* added =
      AddPresentView(list, home, 412345.678, 5611000.004, 1.755, 271.5, 35.25, -4.25);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(list.GetCount(), count + 1);
  // The new viewpoint goes last, so its index is the old count; the reread below finds it there
  // again.
  EXPECT_EQ(list.GetGroup().GetChild(static_cast<size_t>(count)), added);
  EXPECT_EQ(added->Ident(), highest + 1);
  EXPECT_EQ(list.GetHighestIdent(), highest + 1);
  // 412345.678 m is 41234567.8 hundredths, rounded up; the northing's extra 0.4 is rounded away.
  EXPECT_EQ(added->X(), 41234568);
  EXPECT_EQ(added->Y(), 561100000);
  EXPECT_EQ(added->H(), 176);
  EXPECT_EQ(added->TargetEast, 41300025);
  EXPECT_FALSE(added->UseTarget);
  EXPECT_DOUBLE_EQ(added->Direction, 271.5);
  // A second one is numbered on from the first.
  EXPECT_EQ(AddPresentView(list, home, 412000, 5611000, 2, 0, 40, 0)->Ident(), highest + 2);

  // This overwrites the copied sample file that the list was loaded from.
  ASSERT_TRUE(list.SaveFile(wire, list.m_strPathName, project.GetProjectName()));
  ViewpointData again;
  CQvWireData reader(&project);
  ASSERT_TRUE(again.LoadFile(reader, dir / "Sample/Photomontage/SMP01.VPT", 409000, 5609000,
                             417000, 5617000, false));
  ASSERT_EQ(again.GetCount(), count + 2);
  auto* back = static_cast<qv::Viewpoint*>(again.GetGroup().GetChild(static_cast<size_t>(count)));
  EXPECT_EQ(back->Ident(), highest + 1);
  // The file keeps whole metres.
  EXPECT_EQ(back->X(), 41234600);
  // Already whole metres, so nothing is lost, unlike the easting, where 412345.68 became 412346.
  EXPECT_EQ(back->Y(), 561100000);
  EXPECT_NEAR(back->Direction, 271.5, 1e-6);
  EXPECT_NEAR(back->IncAngle, 35.25, 1e-6);
  EXPECT_NEAR(back->Pitch, -4.25, 1e-6);
  EXPECT_FALSE(back->UseTarget);
  EXPECT_EQ(again.GetHighestIdent(), highest + 2);
}

}  // namespace
