// Viewpoints between the 3D program's objects and the shared viewpoint files.
#include "scene3d/data/viewpoints.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/viewpoint.h"
#include "photomontage/data/qvwiredata.h"
#include "tests/scene3d/data/scenefixture.h"
#include "tests/support/samplecopy.h"

#include <gtest/gtest.h>

namespace {

using s3dtest::SceneFiles;

TEST(Viewpoints, RecordsConvertBothWays) {
  CViewPoint r;
  r.ViewEasting = 250;
  r.ViewNorthing = -3;
  r.ViewEyeHeight = 1.756;
  r.Projection = 7;
  r.UseTarget = 2;
  r.TargetEasting = 410000;
  r.Ident = 12;
  r.ViewID = "VP12";
  qv::Viewpoint v;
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
  EXPECT_EQ(back.ViewNorthing, -3);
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
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "None of the viewpoints are on the terrain map region.");
  ASSERT_GT(list.GetCount(), 0);
  EXPECT_EQ(list.GetCurrentViewpoint(), nullptr);
  qv::Viewpoint* first = list.GetFirstViewpoint();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(list.GetPreviousViewpoint(), list.GetGroup().GetChild(list.GetCount() - 1));

  first->Ident() = 12;
  const std::string saved = dir / "Sample/Photomontage/Saved.VPT";
  ASSERT_TRUE(list.SaveFile(wire, saved, project.GetProjectName()));
  EXPECT_GE(wire.m_nHighestIdent, 12);
  ViewpointData again;
  CQvWireData reader(&project);
  ASSERT_TRUE(again.LoadFile(reader, saved, 409000, 5609000, 417000, 5617000, false));
  EXPECT_EQ(again.GetCount(), list.GetCount());
  EXPECT_GE(again.GetHighestIdent(), 12);
  EXPECT_EQ(again.GetFirstViewpoint()->X(), first->X());
  EXPECT_FALSE(again.LoadFile(reader, dir / "none.VPT", 0, 0, 1, 1, false));
  EXPECT_TRUE(again.m_strPathName.empty());
}

}  // namespace
