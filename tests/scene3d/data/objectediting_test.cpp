// Editing objects without a window: the finishing and point rules of digitising, the point
// objects a run of clicks makes, removing the selection, and saving digitised objects into the
// sample's object files, read back from disk.
#include "scene3d/data/objectediting.h"

#include "datadocs/project/qvproject.h"
#include "foundation/files/pathutil.h"
#include "scene3d/data/animationdata.h"
#include "scene3d/data/qvobjectdata.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/sceneobjects.h"
#include "scene3d/data/viewpoints.h"
#include "tests/scene3d/data/scenefixture.h"
#include "tests/support/samplecopy.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using qv::PointInt;
using qv3d::Refusal;

// A geometry in metres at 100 units a metre, closed when asked (last repeats first).
smrt::ref_ptr<qv::Geom> Line(std::vector<std::pair<int, int>> pts, bool closed) {
  smrt::ref_ptr<qv::Geom> g(new qv::Forest);
  g->GeomType() = closed ? 5 : 3;
  for (auto [x, y] : pts) g->AddPoint(x, y, 0);
  if (closed) g->ClosePolygon();
  return g;
}

std::vector<std::pair<int, int>> Metres(const qv::Geom& g) {
  std::vector<std::pair<int, int>> out;
  for (const PointInt& p : g.m_points) out.emplace_back(p.x / 100, p.y / 100);
  return out;
}

TEST(ObjectEditing, FinishingRulesByTypeAndPointCount) {
  struct Case {
    int32_t type;
    int points;
    bool closed;
    const char* refusal;
    bool information;
  };
  const Case cases[] = {
      {qv::kForestType, 2, true, "There must be at least 3 points in a forest", true},
      {qv::kForestType, 3, true, "", true},
      {qv::kForestType, 5, false, "There must be at least 3 points in a forest", true},
      {qv::kHedgeType, 1, false, "There must be at least 2 points in a hedge", true},
      {qv::kHedgeType, 2, false, "", true},
      {qv::kHedgeType, 2, true, "There must be at least 3 points to close a hedge line", false},
      {qv::kHedgeType, 3, true, "", true},
      {qv::kAnimationType, 1, false, "There must be at least 2 points in an animation", true},
      {qv::kAnimationType, 1, true, "There must be at least 2 points in an animation", true},
      {qv::kAnimationType, 2, true, "", true},
      {qv::kTreeType, 1, false, "", true},
      {qv::kViewpointType, 1, false, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.points << " " << c.closed);
    const Refusal r = c.closed ? qv3d::CheckFinishClosed(c.type, c.points)
                               : qv3d::CheckFinishOpen(c.type, c.points);
    EXPECT_EQ(r.text, c.refusal);
    if (!r.text.empty()) {
      EXPECT_EQ(r.information, c.information);
    }
  }
  // Ending point edits: a forest needs more than 2 stored points, lines 2.
  EXPECT_EQ(qv3d::CheckEndEditing(qv::kForestType, 2).text,
            "There must be at least 3 points in a forest");
  EXPECT_FALSE(qv3d::CheckEndEditing(qv::kForestType, 3));
  EXPECT_FALSE(qv3d::CheckEndEditing(qv::kHedgeType, 2));
  EXPECT_TRUE(qv3d::CheckEndEditing(qv::kAnimationType, 1));
}

TEST(ObjectEditing, InsertMoveAndDeleteKeepPolygonsClosed) {
  // Insert after a middle point, after an open line's end, and after a polygon's closing
  // copy (which counts as its first point).
  auto open = Line({{0, 0}, {10, 0}, {20, 0}}, false);
  EXPECT_EQ(qv3d::InsertPointAfter(*open, 0, 5.4, 1.6), 1);
  EXPECT_EQ(Metres(*open), (std::vector<std::pair<int, int>>{{0, 0}, {5, 2}, {10, 0}, {20, 0}}));
  EXPECT_EQ(qv3d::InsertPointAfter(*open, 3, 30, 0), 4);
  EXPECT_EQ(open->GetNumPoints(), 5);
  EXPECT_EQ(Metres(*open).back(), (std::pair<int, int>{30, 0}));
  EXPECT_EQ(qv3d::InsertPointAfter(*open, -1, 1, 1), -1);
  EXPECT_EQ(open->GetNumPoints(), 5);

  auto poly = Line({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  ASSERT_TRUE(qv3d::IsClosed(*poly));
  EXPECT_EQ(qv3d::InsertPointAfter(*poly, 4, -5, 5), 1);
  EXPECT_EQ(Metres(*poly),
            (std::vector<std::pair<int, int>>{{0, 0}, {-5, 5}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));

  // Moving point 0 or the closing copy moves both.
  poly = Line({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  ASSERT_TRUE(qv3d::MovePoint(*poly, 0, 1.2, -0.6));
  EXPECT_EQ(poly->m_points.front(), (PointInt{100, -100, 0}));
  EXPECT_EQ(poly->m_points.back(), poly->m_points.front());
  ASSERT_TRUE(qv3d::MovePoint(*poly, 4, 3, 3));
  EXPECT_EQ(poly->m_points.front(), (PointInt{300, 300, 0}));
  EXPECT_TRUE(poly->Modified());
  EXPECT_FALSE(qv3d::MovePoint(*poly, 5, 0, 0));
  ASSERT_TRUE(qv3d::MovePoint(*open, 4, 7, 7));
  EXPECT_NE(open->m_points.front(), open->m_points.back());

  // Deleting point 0 of a polygon drops the closing copy and moves point 0 onto the new last.
  poly = Line({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  int sel = 0;
  EXPECT_FALSE(qv3d::DeleteSelectedPoint(*poly, sel));
  EXPECT_EQ(Metres(*poly), (std::vector<std::pair<int, int>>{{0, 10}, {10, 0}, {10, 10}, {0, 10}}));
  EXPECT_EQ(sel, 0);
  EXPECT_TRUE(qv3d::IsClosed(*poly));
  // Four stored points are the smallest polygon.
  EXPECT_EQ(qv3d::DeleteSelectedPoint(*poly, sel).text,
            "There must be at least 3 points in a polygon.");
  EXPECT_EQ(poly->GetNumPoints(), 4);
  // A middle point: the selection goes to the one before.
  poly = Line({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  sel = 2;
  EXPECT_FALSE(qv3d::DeleteSelectedPoint(*poly, sel));
  EXPECT_EQ(sel, 1);
  EXPECT_EQ(Metres(*poly), (std::vector<std::pair<int, int>>{{0, 0}, {10, 0}, {0, 10}, {0, 0}}));
  // Open lines keep 2 points; without a selection nothing goes.
  auto two = Line({{0, 0}, {10, 0}, {20, 0}}, false);
  sel = -1;
  EXPECT_FALSE(qv3d::DeleteSelectedPoint(*two, sel));
  EXPECT_EQ(two->GetNumPoints(), 3);
  sel = 0;
  EXPECT_FALSE(qv3d::DeleteSelectedPoint(*two, sel));
  EXPECT_EQ(sel, 0);
  EXPECT_EQ(Metres(*two), (std::vector<std::pair<int, int>>{{10, 0}, {20, 0}}));
  EXPECT_EQ(qv3d::DeleteSelectedPoint(*two, sel).text, "There must be at least 2 points in a line.");
}

TEST(ObjectEditing, DigitisedRunsMakeTheirObjects) {
  // Ten trees take the six images in turn.
  smrt::ref_ptr<qv::Geom> clicks(qv3d::NewDigitiseGeom(qv::kTreeType));
  for (int i = 0; i < 10; ++i) clicks->AddPoint(1000.0 + i, 2000.25, 0);
  qv::Group trees;
  EXPECT_EQ(qv3d::MakeDigitisedObjects(*clicks, false, qv::kTreeType, trees, {}), 10);
  const char* names[] = {"Deciduous_ZB001", "Conifer_ZB001", "Deciduous_ZB002", "Conifer_ZB002",
                         "Deciduous_ZB003", "Conifer_ZB003", "Deciduous_ZB001", "Conifer_ZB001",
                         "Deciduous_ZB002", "Conifer_ZB002"};
  ASSERT_EQ(trees.GetNumChildren(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    const qv::Node* t = trees.GetChild(i);
    EXPECT_EQ(t->Name(), names[i]) << i;
    EXPECT_EQ(t->X(), static_cast<int32_t>(100000 + 100 * i));
    EXPECT_EQ(t->Y(), 200025);
    EXPECT_TRUE(dynamic_cast<const qv::Tree*>(t));
  }
  EXPECT_EQ(trees.GetChild(1)->File(), ".\\Conifer\\Conifer_ZB001.png");
  EXPECT_EQ(trees.Type(), qv::kTreeType);

  // A closed forest: one object, kind 5, the closing point added, the chosen file index.
  smrt::ref_ptr<qv::Geom> outline(qv3d::NewDigitiseGeom(qv::kForestType));
  outline->AddPoint(0, 0, 0);
  outline->AddPoint(100.5, 0, 0);
  outline->AddPoint(100, 100, 0);
  qv::Group forests;
  qv3d::DigitiseContext ctx;
  ctx.fileIndex = 2;
  EXPECT_EQ(qv3d::MakeDigitisedObjects(*outline, true, qv::kForestType, forests, ctx), 1);
  const auto* f = dynamic_cast<const qv::Forest*>(forests.GetChild(0));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->GeomType(), 5);
  EXPECT_EQ(f->GetNumPoints(), 4);
  EXPECT_EQ(f->m_points[1], (PointInt{10050, 0, 0}));
  EXPECT_EQ(f->m_points.back(), f->m_points.front());
  EXPECT_EQ(f->GroupIndex(), 2);
  EXPECT_TRUE(f->m_changed);
  // An open animation path is not continuous; an empty geometry makes nothing.
  smrt::ref_ptr<qv::Geom> path(qv3d::NewDigitiseGeom(qv::kAnimationType));
  path->AddPoint(0, 0, 0);
  path->AddPoint(50, 50, 0);
  qv::Group paths;
  EXPECT_EQ(qv3d::MakeDigitisedObjects(*path, false, qv::kAnimationType, paths, {}), 1);
  const auto* a = dynamic_cast<const qv::Animation*>(paths.GetChild(0));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GeomType(), 3);
  EXPECT_FALSE(a->Continuous);
  path->ClearPoints();
  EXPECT_EQ(qv3d::MakeDigitisedObjects(*path, false, qv::kAnimationType, paths, {}), 0);
}

TEST(ObjectEditing, NewViewpointsFaceTheHomeTargetAndNumberOnward) {
  EXPECT_DOUBLE_EQ(qv3d::HeadingTowards(0, 0, 0, 100), 0.0);
  EXPECT_DOUBLE_EQ(qv3d::HeadingTowards(0, 0, -100, 0), 270.0);
  EXPECT_DOUBLE_EQ(qv3d::HeadingTowards(0, 0, 100, 100), 45.0);
  EXPECT_DOUBLE_EQ(qv3d::HeadingTowards(0, 0, 1, -1000), 179.943);
  EXPECT_DOUBLE_EQ(qv3d::HeadingTowards(5, 5, 5, 5), 0.0);

  ViewpointData vps;
  vps.NextIdent();
  vps.NextIdent();  // two numbered so far
  qv::Viewpoint home;
  home.SetResolution(1);
  home.TargetEast = 1000;
  home.TargetNorth = 2000;
  home.H() = 3;
  home.IncAngle = 55;
  home.Pitch = -2;
  qv3d::DigitiseContext ctx{&vps, &home, 0};
  qv::Node* made = qv3d::MakePointObject(qv::kViewpointType, 2000, 2000, 0, vps.GetGroup(), ctx);
  auto* v = dynamic_cast<qv::Viewpoint*>(made);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Ident(), 3);
  EXPECT_EQ(vps.GetHighestIdent(), 3);
  EXPECT_TRUE(v->UseTarget);
  EXPECT_EQ(v->TargetEast, 100000);  // home's metres in the new viewpoint's units
  EXPECT_EQ(v->H(), 300);
  EXPECT_DOUBLE_EQ(v->Direction, 270.0);
  EXPECT_DOUBLE_EQ(v->IncAngle, 55);
  EXPECT_EQ(v->X(), 200000);
  EXPECT_EQ(vps.GetCount(), 1);
  EXPECT_EQ(qv3d::MakePointObject(qv::kForestType, 0, 0, 0, vps.GetGroup(), ctx), nullptr);
}

TEST(ObjectEditing, RemovingTheSelectionMovesItOn) {
  smrt::ref_ptr<qv::Group> a(new qv::Group), b(new qv::Group);
  smrt::ref_ptr<qv::Node> t[3] = {new qv::Tree, new qv::Tree, new qv::Tree};
  a->AddChild(t[0].get());
  b->AddChild(t[1].get());
  b->AddChild(t[2].get());
  const std::vector<qv::Group*> groups{a.get(), b.get()};
  qv3d::EditSelection sel{t[2].get(), qv::kTreeType, 1, 1};
  // The object before the removed one.
  ASSERT_TRUE(qv3d::RemoveSelected(sel, *b, groups));
  EXPECT_EQ(sel.item, t[1].get());
  EXPECT_EQ(sel.point, 0);
  EXPECT_EQ(sel.groupIndex, 1);
  // Not in the group: nothing.
  qv3d::EditSelection other{t[0].get(), qv::kTreeType, 0, 1};
  EXPECT_FALSE(qv3d::RemoveSelected(other, *b, groups));
  // The group empties: the first group holding an object gives the selection.
  ASSERT_TRUE(qv3d::RemoveSelected(sel, *b, groups));
  EXPECT_EQ(sel.item, t[0].get());
  EXPECT_EQ(sel.groupIndex, 0);
  EXPECT_EQ(sel.type, qv::kTreeType);
  ASSERT_TRUE(qv3d::RemoveSelected(sel, *a, groups));
  EXPECT_EQ(sel.item, nullptr);
  EXPECT_EQ(sel.type, 0);
}

// The sample's copy with its run read, as the 3D program holds it.
class SampleObjects : public s3dtest::SampleRun {
 protected:
  void SetUp() override {
    SampleRun::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(run.OnOpenDocument(RunPath())) << GetErrorList().GetText();
    run.SetProjectName("Sample");
  }
  // A digitised forest of three points, closed.
  smrt::ref_ptr<qv::Group> Digitised(int east) {
    smrt::ref_ptr<qv::Group> g(new qv::Group);
    smrt::ref_ptr<qv::Geom> clicks(qv3d::NewDigitiseGeom(qv::kForestType));
    clicks->AddPoint(east, 5612000, 0);
    clicks->AddPoint(east + 200, 5612000, 0);
    clicks->AddPoint(east + 100, 5612300, 0);
    qv3d::MakeDigitisedObjects(*clicks, true, qv::kForestType, *g, {});
    return g;
  }
  // The forests of an object file read from disk.
  std::vector<const qv::Forest*> Reread(const std::string& rel, QVObjectData& doc) {
    std::vector<const qv::Forest*> out;
    EXPECT_TRUE(doc.OnOpenDocument(MakeFullPath(dir / "Sample", rel))) << GetErrorList().GetText();
    for (auto& g : doc.Groups)
      for (size_t i = 0; i < g->GetNumChildren(); ++i)
        out.push_back(dynamic_cast<const qv::Forest*>(g->GetChild(i)));
    return out;
  }
  QvSceneData run;
};

TEST_F(SampleObjects, DigitisedForestsSaveIntoTheChosenOrANewFile) {
  std::vector<std::string> files;
  ASSERT_EQ(run.GetGroupItemNames(qv::kForestType, files), 1);
  const std::string existing = files[0];

  // Into the sample's own forest file: its forest and the new one, read back from disk.
  auto first = Digitised(411000);
  ASSERT_TRUE(qv3d::SaveIntoChosenFile(run, qv::kForestType, *first, 0, existing, "", files))
      << GetErrorList().GetText();
  EXPECT_EQ(run.CountGroupObjects(qv::kForestType), 2);
  {
    QVObjectData doc;
    const auto forests = Reread(existing, doc);
    ASSERT_EQ(forests.size(), 2u);
    ASSERT_NE(forests[1], nullptr);
    EXPECT_EQ(forests[1]->GetNumPoints(), 4);
    EXPECT_EQ(forests[1]->m_points[1], (PointInt{41120000, 561200000, 0}));
    EXPECT_EQ(forests[1]->GeomType(), 5);
  }
  // A further file named at Add: written, and loaded as a second group.
  auto second = Digitised(412000);
  const std::string added = ".\\Objects\\Forests\\Added.qof";
  ASSERT_TRUE(qv3d::SaveIntoChosenFile(run, qv::kForestType, *second, 1, added, "More trees",
                                       files))
      << GetErrorList().GetText();
  ASSERT_EQ(qv3d::FileGroups(run, qv::kForestType).size(), 2u);
  EXPECT_EQ(run.CountGroupObjects(qv::kForestType), 3);
  {
    QVObjectData doc;
    EXPECT_EQ(Reread(added, doc).size(), 1u);
    EXPECT_EQ(doc.Header.Title, "More trees");
  }
  // All in one new file: every forest merged, the run reloaded from that file alone.
  auto third = Digitised(413000);
  const std::string single = ".\\Objects\\Forests\\All.qof";
  ASSERT_TRUE(qv3d::SaveIntoSingleFile(run, qv::kForestType, *third, single, "All forests"))
      << GetErrorList().GetText();
  files.clear();
  EXPECT_EQ(run.GetGroupItemNames(qv::kForestType, files), 1);
  EXPECT_EQ(run.CountGroupObjects(qv::kForestType), 4);
  {
    QVObjectData doc;
    const auto forests = Reread(single, doc);
    ASSERT_EQ(forests.size(), 4u);
    EXPECT_EQ(forests[3]->m_points[0], (PointInt{41300000, 561200000, 0}));
    EXPECT_EQ(doc.Project, "Sample");
  }
  // No temporary file is left beside the saves.
  for (const auto& e : std::filesystem::directory_iterator(dir / "Sample/Objects/Forests"))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST_F(SampleObjects, AFailedWriteIsReported) {
  std::vector<std::string> files;
  run.GetGroupItemNames(qv::kForestType, files);
  auto g = Digitised(411000);
  // A folder that does not exist.
  EXPECT_FALSE(qv3d::SaveIntoChosenFile(run, qv::kForestType, *g, 1, ".\\Missing\\Dir\\x.qof", "",
                                        files));
  EXPECT_NE(Error(), 0);
  EXPECT_EQ(run.CountGroupObjects(qv::kForestType), 1);
}

}  // namespace
