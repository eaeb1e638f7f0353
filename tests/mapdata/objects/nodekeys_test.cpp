// The object kinds' view of the node: the general constructor, the resolution rule, the
// styles under their names and the node key block of the object files.
#include "mapdata/objects/geom.h"
#include "mapdata/objects/group.h"
#include "mapdata/objects/node.h"

#include "tests/datadocs/streamio.h"

#include <gtest/gtest.h>

namespace {

TEST(NodeKeys, GeneralConstructorNamesAndStyles) {
  qv::Node n(1, 1005, "Tree", 7, 12.347, -12.347);
  EXPECT_EQ(n.Base(), 1);
  EXPECT_EQ(n.GeomType(), 1);
  EXPECT_EQ(n.Type(), 1005);
  EXPECT_EQ(n.Name(), "Tree");
  EXPECT_EQ(n.Ident(), 7);
  EXPECT_EQ(n.X(), 1235);
  EXPECT_EQ(n.Y(), -1235);
  EXPECT_EQ(qv::Node(2, 2004, "Forest", 0, 0, 0).GeomType(), 0);
  // The names are the landed fields, so the shape readers and the object files agree.
  n.H() = 2000;
  n.Label() = "L";
  n.GroupIndex() = 3;
  n.File() = "f.png";
  EXPECT_EQ(n.m_spareB, 2000);
  EXPECT_EQ(n.m_text1, "L");
  EXPECT_EQ(n.m_spareC, 3);
  EXPECT_EQ(n.m_text3, "f.png");
  n.Symbol().Colour = 0xFF0000FFu;
  n.Symbol().Enabled = 1;
  n.Line2().Visible = true;
  EXPECT_EQ(n.m_display.v[5], static_cast<int32_t>(0xFF0000FFu));
  EXPECT_EQ(n.m_flags[1], 1);
  EXPECT_TRUE(n.m_display.flagB);
  EXPECT_EQ(n.Line().Colour, 0x000000FFu);
  EXPECT_EQ(n.Symbol().MaxSize, 120);

  for (int32_t r : {1, 100, 1000}) {
    n.SetResolution(r);
    EXPECT_EQ(n.Resolution(), r);
  }
  for (int32_t r : {0, 10, -100}) {
    n.SetResolution(r);
    EXPECT_EQ(n.Resolution(), 1000) << r;
  }
}

// Values below zero are stored to the nearest unit and stay put through repeated moves.
TEST(NodeKeys, NegativeMetresKeepTheirValueThroughMoves) {
  qv::Geom g;
  g.AddPoint(-1.2, 1.756, 0);
  EXPECT_EQ(g.m_points[0].x, -120);
  EXPECT_EQ(g.m_points[0].y, 176);
  for (int i = 0; i < 10; ++i) {
    double x = 0, y = 0, z = 0;
    g.GetVertex(0, &x, &y, &z);
    g.RemovePoint(0);
    g.InsertPoint(0, x + 0.0, y, z);
  }
  double x = 0, y = 0, z = 0;
  g.GetVertex(0, &x, &y, &z);
  EXPECT_DOUBLE_EQ(x, -1.2);
  EXPECT_EQ(g.m_points[0].y, 176);
  EXPECT_EQ(qv::ScaleToUnits(-12.347, 100), -1235);
}

std::string NodeBlock(const char* type, const char* geom, const char* title = "T") {
  return std::string("[TEST]                   Release=5.0 Format=4.1\r\n") + "Base=2\r\nGeomType=" +
         geom + "\r\nType=" + type +
         "\r\nName=Hedge\r\nLayer=4\r\nResolution=10\r\nX=-119\r\nY=5\r\nZ=6\r\nH=200\r\n"
         "Ident=9\r\nLabel=lab\r\nTitle=" +
         title + "\r\nFile=hedge.tgd\r\n";
}

TEST(NodeKeys, BlockRoundTripsAndUpgradesOlderCodes) {
  qvtest::TempDir dir;
  qv::Node n(2, 2005, "Hedge", 9, 0, 0);
  n.GeomType() = 3;
  n.X() = -119;
  n.Title() = std::string(300, 't');
  const std::string bytes = ddtest::Write(dir, 4, 2, [&](CDataStream& s) { qv::OutputNodeKeys(s, n); });
  const auto lines = ddtest::Lines(bytes);
  ASSERT_GE(lines.size(), 15u);
  EXPECT_EQ(lines[1], "Base=                    2");
  EXPECT_EQ(lines[7], "X=                       -119");
  EXPECT_EQ(lines[13].size(), 25u + 263u);  // the title, cut to 263 characters
  qv::Node back;
  ASSERT_TRUE(ddtest::Read(dir, bytes, [&](CDataStream& s) {
    return qv::InputNodeKeys(s, back, true);
  }));
  EXPECT_EQ(back.Type(), 2005);
  EXPECT_EQ(back.GeomType(), 3);
  EXPECT_EQ(back.X(), -119);
  EXPECT_EQ(back.Title(), std::string(263, 't'));

  // Format 4.1: the older codes, read by the block or by the caller before it; a stored
  // resolution that is not taken leaves 100 and the stored integers.
  for (bool readTypeKeys : {true, false}) {
    qv::Node old;
    std::string text = NodeBlock("205", "3", std::string(300, 'x').c_str());
    if (!readTypeKeys) text.erase(text.find("Base="), text.find("Name=") - text.find("Base="));
    ASSERT_TRUE(ddtest::Read(dir, text, [&](CDataStream& s) {
                               return qv::InputNodeKeys(s, old, readTypeKeys, 2, 3, 205);
                             }));
    EXPECT_EQ(old.Type(), 2005);
    EXPECT_EQ(old.GeomType(), 5);
    EXPECT_EQ(old.Resolution(), 100);
    EXPECT_EQ(old.X(), -119);
    EXPECT_EQ(old.Layer(), 4);
    EXPECT_EQ(old.Title().size(), 263u);
  }
  EXPECT_EQ(qv::UpgradeTypeCode(105), 1005);
  EXPECT_EQ(qv::UpgradeTypeCode(1001), 1001);

  // A key out of order: false, and the node keeps its values.
  qv::Node kept(1, 1005, "Tree", 1, 2.0, 3.0);
  std::string broken = NodeBlock("105", "1");
  broken.replace(broken.find("Layer"), 5, "Lyer=");
  EXPECT_FALSE(ddtest::Read(dir, broken, [&](CDataStream& s) {
    return qv::InputNodeKeys(s, kept, true);
  }));
  EXPECT_EQ(kept.Type(), 1005);
  EXPECT_EQ(kept.X(), 200);
  EXPECT_EQ(kept.Name(), "Tree");
}

TEST(NodeKeys, CopiesLeaveTheGroupAndExtentsFollowPoints) {
  smrt::ref_ptr<qv::Group> group(new qv::Group);
  smrt::ref_ptr<qv::Geom> g(new qv::Geom);
  group->AddChild(g.get());
  g->m_changed = true;
  qv::Geom copy(*g);
  EXPECT_EQ(copy.m_parent, nullptr);
  EXPECT_FALSE(copy.m_changed);
  EXPECT_TRUE(g->RemoveLastPoint());  // empty, still marked
  EXPECT_TRUE(g->m_changed);
  qv::GeoRegion extent;
  qv::AccumulateNodeBounds(extent, group.get());
  EXPECT_GT(extent.m_xMin, extent.m_xMax);  // still empty
}

}  // namespace
