/*
 * Tests CLayout, an ordered list of locations, through its edits, its cursor, its wind order and
 * its two text formats. Positions count from 1 and change as records are inserted, moved or
 * removed; idents are numbers of their own, and a new one is normally one above the highest so
 * far. Look-ups also move the cursor that later calls work from, so the order of calls matters.
 * The format tests write a block through a stream and compare its lines, or read a block into a
 * new layout and check what arrived.
 */
#include "datadocs/layout/layout.h"

#include "datadocs/layout/qvwindow.h"
#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "tests/datadocs/streamio.h"

#include <gtest/gtest.h>

#include <random>

using ddtest::Key;
using ddtest::Lines;

// A name must match to the letter: other case, a trailing blank or an empty name gives code 0.
// Each name gets a new layout, so no code can be left over from the one before.
TEST(Layout, SectionCodesAreExactAndCaseSensitive) {
  struct Case {
    const char* name;
    int32_t code;
  } cases[] = {{"TURBINES", 1001}, {"TEXTBOXES", 1010}, {"FEATURES", 2001},
               {"HEDGES", 2005},   {"TRACKS", 3001},    {"Turbines", 0},
               {"TURBINES ", 0},   {"", 0}};
  for (const auto& c : cases) {
    CLayout g;
    EXPECT_EQ(g.SetSectionName(c.name), c.code) << c.name;
    EXPECT_EQ(g.GetSectionCode(), c.code);
  }
}

TEST(Layout, AddInsertCursorAndExtent) {
  CLayout g;
  g.SetSectionName("HOUSES");
  g.AddLocation(100, 200);
  g.AddLocation(50, 400, 7, "far");
  CLocation* r = g.AddLocation(300, 100);
  // The first record took ident 1 and the second was given 7, so the next automatic ident is 8.
  // Its type is the code of the section, 1003 for HOUSES.
  EXPECT_EQ(r->m_nIdent, 8);
  EXPECT_EQ(r->m_nType, 1003);
  auto ext = g.GetExtent();
  EXPECT_EQ(ext.west, 50);
  EXPECT_EQ(ext.east, 300);
  EXPECT_EQ(ext.south, 100);
  EXPECT_EQ(ext.north, 400);

  // The first argument is the position to insert after. The idents go from 1, 7, 8 to 9, 1, 7, 8,
  // then 9, 1, 10, 7, 8, and at last 9, 1, 10, 7, 8, 11, as a position past the end appends.
  g.InsertLocation(0, 1, 1);   // head
  g.InsertLocation(2, 2, 2);   // after record 2
  g.InsertLocation(99, 3, 3);  // end
  EXPECT_EQ(g.GetCount(), 6);
  EXPECT_EQ(g.GetLocationIdent(1), 9);
  EXPECT_EQ(g.GetLocationIdent(3), 10);
  EXPECT_EQ(g.GetLocationIdent(6), 11);
  EXPECT_EQ(g.GetLocationLabel(4), "far");
  EXPECT_EQ(g.GetLocationIdent(7), 0);

  int32_t e, n;
  EXPECT_EQ(g.GetLocation(6, e, n), 11);
  // After the last record the cursor starts over.
  int32_t first = 0;
  // This makes seven calls for six records. The look-up above left the cursor past the end, so the
  // first call starts again at record 1 and the seventh does so once more, giving ident 9.
  for (int i = 0; i <= g.GetCount(); ++i) first = g.GetNextLocation(e, n);
  EXPECT_EQ(first, 9);
  EXPECT_EQ(g.GetLocation(7, e, n), 0);
  EXPECT_EQ(e, 0);

  g.GetLocation(2, e, n);  // cursor now on record 3
  EXPECT_EQ(g.RemoveCurrentLocation(), 10);
  // A removal leaves no current record, so a second one in a row gives 0. Looking up record 5
  // makes a record current again, which is why the removal after it takes ident 11.
  EXPECT_EQ(g.RemoveCurrentLocation(), 0);
  EXPECT_EQ(g.GetCount(), 5);
  EXPECT_EQ(g.GetLocationIdent(5), 11);
  EXPECT_EQ(g.RemoveCurrentLocation(), 11);
  g.AddLocation(3, 3);

  // The records are now at (1, 1), (100, 200), (50, 400), (300, 100) and (3, 3). The bounds are
  // given as west, south, east, north, and just the first and last records lie outside.
  CLayoutBounds b{50, 100, 300, 400};
  EXPECT_EQ(g.CountOutsideBounds(&b), 2);  // the two inserted records left; 50 on the bound is in
  EXPECT_EQ(g.CountOutsideBounds(nullptr), 0);
  CMapRegion region;
  region.SetRegion(50, 100, 300, 400);
  EXPECT_EQ(g.CountOutsideRegion(&region), 2);
  EXPECT_EQ(g.CountOutsideRegion(nullptr), 0);
}

TEST(Layout, RenumberFromGivesFollowingIdents) {
  CLayout g;
  g.SetSectionName("TURBINES");
  for (int32_t id : {40, 30, 5, 6, 7}) g.AddLocation(0, 0, id);
  // Gives 10, 11 and 12 to records 3 to 5 and leaves the first two alone. The highest ident is
  // then the last one given, 12, although the list still holds 40 and 30. The replaced ident stays
  // in m_nOldIdent.
  g.RenumberFrom(3, 10);
  std::vector<int32_t> ids;
  for (int i = 1; i <= 5; ++i) ids.push_back(g.GetLocationIdent(i));
  EXPECT_EQ(ids, (std::vector<int32_t>{40, 30, 10, 11, 12}));
  EXPECT_EQ(g.GetHighestIdent(), 12);
  EXPECT_EQ(g.GetAt(3)->m_nOldIdent, 5);
  // There is no record 9, so nothing is renumbered, yet the highest ident is still set to one
  // below the start: 3 - 1 = 2.
  g.RenumberFrom(9, 3);
  EXPECT_EQ(g.GetHighestIdent(), 2);
}

TEST(Layout, ClickRenumberingMovesPickedRecordsToTheEndAndUndoes) {
  CLayout g;
  g.SetSectionName("TURBINES");
  for (int i = 0; i < 4; ++i) g.AddLocation(i, 0);  // idents 1..4
  g.SaveIdents();
  // A negative ident marks a record not yet picked, so the highest ident falls to 0 and picking
  // can count from 1.
  g.NegateIdents();
  EXPECT_EQ(g.GetHighestIdent(), 0);
  // Takes a position and the new ident. The idents go from -1, -2, -3, -4 to -1, -2, -4, 1 and
  // then to -2, -4, 1, 2, so the picked records gather at the end in the order of picking.
  EXPECT_EQ(g.MoveLocationToEnd(3, 1), 1);  // record ident -3 picked first
  EXPECT_EQ(g.MoveLocationToEnd(1, 2), 1);  // record ident -1 picked second
  EXPECT_EQ(g.GetLocationIdent(3), 1);
  EXPECT_EQ(g.GetLocationIdent(4), 2);
  EXPECT_EQ(g.MoveLocationToEnd(3, 5), 0);   // picked, not last
  // Ident 0 on the last record undoes its pick: it regains -1 and goes back to the front, leaving
  // -1, -2, -4, 1. A picked record that is not last gives 0 and stays as it is.
  EXPECT_EQ(g.MoveLocationToEnd(4, 0), -1);  // the last pick undone
  EXPECT_EQ(g.GetLocationIdent(1), -1);
  EXPECT_EQ(g.GetHighestIdent(), 1);
  EXPECT_EQ(g.MoveLocationToEnd(9, 1), 0);
  // Just the negative idents are turned back. The record still picked keeps its new ident 1, so 1
  // occurs twice in the list, and the highest ident is 4 again.
  g.RestoreNegativeIdents();
  std::vector<int32_t> ids;
  for (int i = 1; i <= 4; ++i) ids.push_back(g.GetLocationIdent(i));
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 4, 1}));
  EXPECT_EQ(g.GetHighestIdent(), 4);
}

namespace {
// The neighbour-swapping passes of the wind-aligned order, as a reference.
std::vector<int32_t> BubbleOrder(std::vector<std::pair<int32_t, int32_t>> v) {
  for (size_t pass = 0; pass < v.size(); ++pass) {
    bool swapped = false;
    // Written as i + 1 < size because size - 1 would wrap round for an empty list.
    for (size_t i = 0; i + 1 < v.size(); ++i)
      if (v[i + 1].first < v[i].first) {
        std::swap(v[i], v[i + 1]);
        swapped = true;
      }
    if (!swapped) break;
  }
  std::vector<int32_t> out;
  for (auto& p : v) out.push_back(p.second);
  return out;
}
}  // namespace

TEST(Layout, WindAlignedOrder) {
  CLayout g;
  g.SetSectionName("TURBINES");
  g.AddLocation(1000, 1500);
  g.AddLocation(1200, 900);
  g.AddLocation(800, 2000);
  g.BuildWindAlignedList(0, 1000, 1000);  // from the north: north first
  std::vector<int32_t> order;
  for (const auto& r : g.GetWindAlignedList()) order.push_back(r->m_nIdent);
  EXPECT_EQ(order, (std::vector<int32_t>{3, 1, 2}));
  // 270 degrees: by ascending easting, rotated coordinates in hundredths of a metre.
  g.BuildWindAlignedList(270, 1000, 1000);
  // Location 3 at (800, 2000) lies 200 m west and 1000 m north of the centre (1000, 1000). A wind
  // of 270 degrees needs no rotation, so it becomes -20000 and 100000 in hundredths.
  const auto& w = g.GetWindAlignedList();
  EXPECT_EQ(w[0]->m_nIdent, 3);
  EXPECT_EQ(w[0]->m_nEasting, -20000);
  EXPECT_EQ(w[0]->m_nNorthing, 100000);
  EXPECT_EQ(w[2]->m_nIdent, 2);
  EXPECT_EQ(w[2]->m_nType, 1001);

  // Against the neighbour-swapping passes, ties included, for random layouts and winds.
  std::mt19937 rng(7);
  // The coordinates have 41 possible values each, 100 m apart, so locations often share one and
  // the sort meets equal keys.
  std::uniform_int_distribution<int32_t> pos(0, 40);
  for (int trial = 0; trial < 50; ++trial) {
    CLayout t;
    t.SetSectionName("TURBINES");
    for (int i = 0; i < 30; ++i) t.AddLocation(pos(rng) * 100, pos(rng) * 100);
    // Steps through the twelve directions from 0 to 330 degrees and then starts over.
    float dir = static_cast<float>(trial * 30 % 360);
    t.BuildWindAlignedList(dir, 1000, 1000);
    std::vector<std::pair<int32_t, int32_t>> unsorted;
    // The angle is zero at 270 degrees, where the key is simply dx. At 0 degrees the cosine is 0
    // and the sine 1, so the key is -dy and the northernmost record comes first.
    const double a = (dir - 270.0) * 0.0174532925199433;
    for (int i = 1; i <= t.GetCount(); ++i) {
      double dx = t.GetAt(i)->m_nEasting - 1000.0, dy = t.GetAt(i)->m_nNorthing - 1000.0;
      // The key is cut to whole hundredths before sorting, and that decides which records tie. The
      // loop number serves as the ident because the records were numbered from 1 as they were
      // added.
      unsorted.push_back({static_cast<int32_t>((dx * std::cos(a) - dy * std::sin(a)) * 100), i});
    }
    std::vector<int32_t> got;
    for (const auto& r : t.GetWindAlignedList()) got.push_back(r->m_nIdent);
    EXPECT_EQ(got, BubbleOrder(unsorted)) << dir;
    // The caller's own list holds the same entries and leaves the group's list alone.
    std::vector<CWindAlignedEntry> own;
    // The list is filled for another wind first, so the second call must replace those entries and
    // not add to them. It also shows that the group's own list is left as it was.
    t.BuildWindAlignedEntries(dir + 90, 1000, 1000, own);
    t.BuildWindAlignedEntries(dir, 1000, 1000, own);
    ASSERT_EQ(own.size(), t.GetWindAlignedList().size());
    for (size_t i = 0; i < own.size(); ++i) {
      const CLocation& r = *t.GetWindAlignedList()[i];
      EXPECT_EQ(own[i].ident, r.m_nIdent);
      EXPECT_EQ(own[i].x, r.m_nEasting);
      EXPECT_EQ(own[i].y, r.m_nNorthing);
    }
  }
}

TEST(Layout, Format4BlockRoundTripAndIdentRules) {
  qvtest::TempDir dir;
  CLayout g;
  g.SetSectionName("HOUSES");
  CLocation* h = g.AddLocation(1000, 2000, 3, "Farm");
  h->m_nAltitude = 120;
  h->m_nHeight = 6;
  h->m_strFile = ".\\Houses\\farm.txt";
  auto w = std::make_unique<CQVWindow>();
  w->m_fWidth = 2;
  // The object list takes over ownership, so w is empty from here on.
  h->m_objectList.Add(std::move(w));
  g.AddLocation(1500, 2500, 4, "Barn");
  std::string bytes = ddtest::Write(dir, 4, 2, [&](CDataStream& s) { g.SerializeText(s); });
  auto lines = Lines(bytes);
  EXPECT_EQ(lines[1], "[LAYOUT]");
  EXPECT_EQ(lines[2], Key("Section", "HOUSES"));
  EXPECT_EQ(lines[3], Key("Number", "2"));
  EXPECT_EQ(lines[6], Key("Type", "1003"));
  EXPECT_EQ(lines[13], "[OBJECTLIST]");

  // No section name is set, so the code 1003 checked below must come from the block itself.
  CLayout back;
  ASSERT_TRUE(ddtest::Read(dir, bytes, [&](CDataStream& s) { return back.SerializeText(s); }));
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetSectionCode(), 1003);
  EXPECT_EQ(back.GetAt(1)->m_strFile, ".\\Houses\\farm.txt");
  EXPECT_EQ(back.GetAt(1)->m_nAltitude, 120);
  EXPECT_EQ(back.GetAt(1)->m_objectList.CountWindows(), 1);
  EXPECT_EQ(back.GetAt(2)->m_strLabel, "Barn");
  EXPECT_EQ(back.GetHighestIdent(), 4);

  // Ident 0 takes the next free one; 7 raises the highest; a wrong Type is the group's.
  std::string file = ddtest::File(
      4, 2,
      {"[LAYOUT]", Key("Section", "TURBINES"), Key("Number", "3"), "[LOCATION]",
       Key("Ident", "3"), Key("Type", "1003"), Key("Easting", "1"), Key("Northing", "2"),
       Key("Altitude", "0"), Key("Height", "80"), Key("Label", ""), Key("File", "a.wtd"),
       "[ENDLOCATION]", "[LOCATION]", Key("Ident", "0"), Key("Type", "1001"),
       Key("Easting", "1"), Key("Northing", "2"), Key("Altitude", "0"), Key("Height", "80"),
       Key("Label", ""), Key("File", ""), "[ENDLOCATION]", "[LOCATION]", Key("Ident", "7"),
       Key("Type", "1001"), Key("Easting", "1"), Key("Northing", "2"), Key("Altitude", "0"),
       Key("Height", "80"), Key("Label", ""), Key("File", ""), "[ENDLOCATION]", "[ENDLAYOUT]"});
  CLayout t;
  ASSERT_TRUE(ddtest::Read(dir, file, [&](CDataStream& s) { return t.TextInputRel4(s); }));
  // The highest ident is 3 when the second record is read, so its 0 becomes 4; the third record
  // then brings 7.
  EXPECT_EQ(t.GetLocationIdent(2), 4);
  EXPECT_EQ(t.GetHighestIdent(), 7);
  EXPECT_EQ(t.GetAt(1)->m_nType, 1001);
  EXPECT_EQ(t.GetAt(1)->m_nHeight, 80);

  // A missing key fails the block.
  std::string broken = ddtest::File(4, 2, {"[LAYOUT]", Key("Section", "TURBINES"),
                                           Key("Number", "1"), "[LOCATION]", Key("Ident", "1"),
                                           "[ENDLOCATION]", "[ENDLAYOUT]"});
  CLayout b2;
  EXPECT_FALSE(ddtest::Read(dir, broken, [&](CDataStream& s) { return b2.TextInputRel4(s); }));
}

TEST(Layout, Format3SectionLinesAndRead) {
  qvtest::TempDir dir;
  CLayout g;
  g.SetSectionName("ANEMOMETERS");
  g.AddLocation(412345, 5612345, 2, "Mast");
  auto lines = Lines(ddtest::Write(dir, 3, -1, [&](CDataStream& s) { g.SerializeText(s); }));
  EXPECT_EQ(lines[1], "[ANEMOMETERS]");
  EXPECT_EQ(lines[2], Key("TypeCount", "0"));
  EXPECT_EQ(lines[3], Key("Number", "1"));
  EXPECT_EQ(lines[4], Key("Origin", "           0           0"));
  // After easting and northing come the number of the turbine type, 0 as there are no types here,
  // then the ident and the label.
  EXPECT_EQ(lines[5], Key("Location", "      412345     5612345    0    2 Mast"));

  CLayout other;
  other.SetSectionName("TREES");
  // The layout holds a location, so the refusal below is not down to an empty list.
  other.AddLocation(1, 1);
  plat::ScopedScriptedMessages msgs;
  auto none = Lines(ddtest::Write(dir, 3, -1, [&](CDataStream& s) {
    EXPECT_FALSE(other.TextOutputRel3(s, 0, nullptr));
  }));
  // The one line left is written ahead of the section, so a refused section adds nothing to the
  // file.
  EXPECT_EQ(none.size(), 1u);

  // Only easting and northing: the origin added, the next free ident, no label.
  std::string file = ddtest::File(3, 0,
                                  {"[TURBINES]", Key("TypeCount", "1"), Key("TypeData", "1"),
                                   Key("Type", "C:\\WTDB\\big.wtd"), Key("Number", "3"),
                                   Key("Origin", "1000 2000"), Key("Location", "10 20"),
                                   Key("Location", "30 40 1 9 T9"), Key("Location", "5 5 4 0 X")});
  CLayout t;
  ASSERT_TRUE(ddtest::Read(dir, file, [&](CDataStream& s) { return t.TextInputRel3(s, nullptr); }));
  EXPECT_EQ(t.GetSectionName(), "TURBINES");
  ASSERT_EQ(t.GetCount(), 3);
  // The origin 1000, 2000 is added to the 10, 20 of the line. With no type number the record gets
  // no turbine file.
  EXPECT_EQ(t.GetAt(1)->m_nEasting, 1010);
  EXPECT_EQ(t.GetAt(1)->m_nNorthing, 2020);
  EXPECT_EQ(t.GetLocationIdent(1), 1);
  EXPECT_TRUE(t.GetAt(1)->m_strFile.empty());
  EXPECT_EQ(t.GetLocationIdent(2), 9);
  EXPECT_EQ(t.GetLocationLabel(2), "T9");
  EXPECT_EQ(t.GetAt(2)->m_strFile, "C:\\WTDB\\big.wtd");
  // Type 4 is capped at the one type; ident 0 keeps the automatic ident and no label.
  EXPECT_EQ(t.GetAt(3)->m_strFile, "C:\\WTDB\\big.wtd");
  // The record before brought ident 9, so the next automatic one is 10.
  EXPECT_EQ(t.GetLocationIdent(3), 10);
  EXPECT_EQ(t.GetLocationLabel(3), "");
}

TEST(Layout, Format3LongLabelIsCutNotOverrun) {
  qvtest::TempDir dir;
  std::string label(2000, 'L');
  std::string file = ddtest::File(3, 0, {"[HOUSES]", Key("Number", "1"), Key("Origin", "0 0"),
                                         Key("Location", "1 2 0 3 " + label.substr(0, 480))});
  CLayout t;
  ASSERT_TRUE(ddtest::Read(dir, file, [&](CDataStream& s) { return t.TextInputRel3(s, nullptr); }));
  // The line holds 480 letters of label and 259 are kept; the record is read all the same.
  EXPECT_EQ(t.GetLocationLabel(1).size(), 259u);
}

// A file may hold the highest identifier there is: the records after it still read, with
// new identifiers stopping at that bound rather than wrapping below zero.
TEST(Layout, HighestIdentFromAFileSaturates) {
  qvtest::TempDir dir;
  std::string file = ddtest::File(3, 0, {"[HOUSES]", Key("Number", "2"), Key("Origin", "0 0"),
                                         Key("Location", "1 2 0 2147483647 Top"),
                                         Key("Location", "3 4")});
  CLayout t;
  ASSERT_TRUE(ddtest::Read(dir, file, [&](CDataStream& s) { return t.TextInputRel3(s, nullptr); }));
  ASSERT_EQ(t.GetCount(), 2);
  EXPECT_EQ(t.GetLocationIdent(1), 2147483647);
  // The second line has no ident and would need one above 2147483647, which an int32_t cannot
  // hold. It takes the bound itself, as do the inserted and added records below, so idents are no
  // longer unique once the bound is reached.
  EXPECT_EQ(t.GetLocationIdent(2), 2147483647);
  EXPECT_EQ(t.InsertLocation(0, 5, 6)->m_nIdent, 2147483647);
  EXPECT_EQ(t.AddLocation(7, 8)->m_nIdent, 2147483647);
}

TEST(LayoutLocations, NumbersOutsideTheLayoutGiveNothingAndKeepTheCursor) {
  CLayout g;
  g.AddLocation(100, 200, 7);
  g.AddLocation(300, 400, 8);
  int32_t e = -1, n = -1;
  // Looking up record 1 leaves the cursor on record 2, which the calls with bad numbers must not
  // change.
  EXPECT_EQ(g.GetLocation(1, e, n), 7);
  for (int number : {0, -3, 3}) {
    // Set to -1 again each time, so the zeros show that a failed look-up writes both coordinates.
    // The number 3 is the first one past the two records.
    e = n = -1;
    EXPECT_EQ(g.GetLocation(number, e, n), 0);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(n, 0);
  }
  // The cursor still stands after the first location.
  EXPECT_EQ(g.GetNextLocation(e, n), 8);
  EXPECT_EQ(e, 300);
  EXPECT_EQ(n, 400);
}
