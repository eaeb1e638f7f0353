/*
 * Checks that a shape's points, measures and parts stay consistent while it is edited, closed,
 * measured and cloned. AddVertex stores a measure with each point, and SetParts lays ranges over
 * the points by their start index. Apart from the constructor test, the tests build a shape vertex
 * by vertex, change it, and read the result through its methods and public fields.
 */
#include "mapdata/objects/shape.h"

#include <gtest/gtest.h>

namespace {

// Point i is (i, 2i) with measure i / 2, so a value read back tells which point it came from: y 18
// is point 9, measure 0.5 is point 1.
smrt::ref_ptr<qv::Shape> TenPoints() {
  smrt::ref_ptr<qv::Shape> s(new qv::Shape);
  for (int i = 0; i < 10; ++i) s->AddVertex(i, 2 * i, 0, i * 0.5);
  return s;
}

TEST(ShapeTest, ConstructedAsAShapeNode) {
  qv::Shape s;
  EXPECT_EQ(s.m_name, "Shape");
  EXPECT_EQ(s.m_category, 2);
  EXPECT_EQ(s.m_kind, 2006);
  EXPECT_EQ(s.m_geometryType, 0);
  EXPECT_EQ(s.m_units, 100);
  EXPECT_EQ(s.GetNumParts(), 0);
  EXPECT_TRUE(s.IsEmpty());
}

TEST(ShapeTest, PartRanges) {
  auto s = TenPoints();
  const int32_t starts[] = {0, 4};
  const int32_t codes[] = {5, 1};
  s->SetParts(2, starts, codes);
  struct Case {
    int part;
    int first, last, code;
  };
  // A part ends before the next start, and the last part ends at the last point: 0..3 and 4..9. An
  // index outside the parts gives 0..-1, so a loop from first to last does nothing.
  const Case cases[] = {{1, 4, 9, 1}, {0, 0, 3, 5}, {2, 0, -1, 0}, {-1, 0, -1, 0}};
  for (const auto& c : cases) {
    const qv::PartRange r = s->GetPartRange(c.part);
    EXPECT_EQ(r.first, c.first) << c.part;
    EXPECT_EQ(r.last, c.last) << c.part;
    EXPECT_EQ(r.code, c.code) << c.part;
  }
  double xs[10], ys[10];
  EXPECT_EQ(s->GetPartXY(1, xs, ys), 6);
  EXPECT_DOUBLE_EQ(xs[0], 4);
  EXPECT_DOUBLE_EQ(ys[5], 18);
  EXPECT_EQ(s->GetPartXY(2, xs, ys), 0);

  // Without parts every part index is out of range.
  s->SetParts(0, starts, codes);
  EXPECT_EQ(s->GetPartRange(0).last, -1);
  EXPECT_EQ(s->GetPartXY(0, xs, ys), 0);

  // Starts outside the points are clamped; a shape without points copies nothing.
  const int32_t wild[] = {-3, 20};
  s->SetParts(2, wild, codes);
  EXPECT_EQ(s->GetPartRange(0).first, 0);
  EXPECT_EQ(s->GetPartRange(1).first, 9);
  EXPECT_EQ(s->GetPartRange(1).last, 9);
  qv::Shape empty;
  empty.SetParts(1, starts, codes);
  EXPECT_EQ(empty.GetPartXY(0, xs, ys), 0);
}

TEST(ShapeTest, MeasuresRunInStepWithPoints) {
  auto s = TenPoints();
  EXPECT_EQ(s->GetNumPoints(), 10);
  s->RemovePoint(10);  // not below the measure count
  EXPECT_EQ(s->m_measures.size(), 10u);
  s->RemovePoint(0);
  EXPECT_EQ(s->m_points.size(), 9u);
  EXPECT_EQ(s->m_measures.front(), 0.5);
  // False while points are left, here 8; true for the empty shape below.
  EXPECT_FALSE(s->RemoveLastPoint());
  EXPECT_EQ(s->m_points.size(), 8u);
  EXPECT_EQ(s->m_measures.size(), 8u);
  qv::Shape empty;
  empty.m_changed = false;
  EXPECT_TRUE(empty.RemoveLastPoint());
  EXPECT_FALSE(empty.m_changed);
}

TEST(ShapeTest, ClosePolygonAppendsTheFirstMeasureWithTheFirstPoint) {
  qv::Shape s;
  s.m_geometryType = 5;
  s.AddVertex(0, 0, 0, 7);
  s.AddVertex(1, 0, 0, 8);
  s.AddVertex(1, 1, 0, 9);
  s.ClosePolygon();
  ASSERT_EQ(s.m_points.size(), 4u);
  ASSERT_EQ(s.m_measures.size(), 4u);
  EXPECT_EQ(s.m_measures.back(), 7);
  s.ClosePolygon();  // already closed
  EXPECT_EQ(s.m_points.size(), 4u);
}

TEST(ShapeTest, ValueRangeAndExtentOfAShape) {
  qv::Shape s;
  s.AddVertex(1, 1, 0, 3);
  s.AddVertex(2, 5, 0, -2);
  // Two measured vertices give 2; a shape without points gives 0 and its range stays empty.
  EXPECT_EQ(qv::ComputeValueRange(s), 2);
  EXPECT_EQ(s.m_measureRange.Minimum(), -2);
  EXPECT_EQ(s.m_measureRange.Maximum(), 3);
  qv::Shape none;
  EXPECT_EQ(qv::ComputeValueRange(none), 0);
  EXPECT_TRUE(none.m_measureRange.IsEmpty());
  // Cleared first, so the maximum of 3 below can only come from ComputeExtent.
  s.m_measureRange.Clear();
  s.ComputeExtent();  // recomputes the measure range too
  EXPECT_EQ(s.m_extent.YMax(), 5);
  EXPECT_EQ(s.m_measureRange.Maximum(), 3);
}

TEST(ShapeTest, CopyKeepsPartsAndMeasuresButNotAttributes) {
  auto s = TenPoints();
  const int32_t starts[] = {0, 4};
  const int32_t codes[] = {5, 1};
  s->SetParts(2, starts, codes);
  smrt::ref_ptr<qv::Attribute> a(new qv::Attribute);
  a->m_name = "HEIGHT";
  s->m_attributes.push_back(a);
  EXPECT_EQ(qv::GetNameList(*s), std::vector<std::string>{"HEIGHT"});
  EXPECT_EQ(s->GetAttribute(0), a.get());
  EXPECT_EQ(s->GetAttribute(1), nullptr);
  // Clone hands back a base pointer, so the cast proves that the copy is still a Shape.
  smrt::ref_ptr<qv::Object> c(s->Clone());
  auto* copy = dynamic_cast<qv::Shape*>(c.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetNumParts(), 2);
  EXPECT_EQ(copy->GetPartRange(1).last, 9);
  EXPECT_EQ(copy->m_measures.size(), 10u);
  EXPECT_TRUE(copy->m_attributes.empty());
  EXPECT_TRUE(copy->m_measureRange.IsEmpty());
  // The parts must go with the points, or their starts would refer to points that are gone.
  copy->ClearPoints();
  EXPECT_TRUE(copy->IsEmpty());
  EXPECT_EQ(copy->GetNumParts(), 0);
  EXPECT_EQ(copy->m_geometryType, 0);
}

}  // namespace
