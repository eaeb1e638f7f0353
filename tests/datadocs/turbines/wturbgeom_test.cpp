/*
 * Checks CWTurbGeom from several sides: scaling to another turbine, building hub and body
 * outlines, and writing and reading the geometry file in its current and older forms. Fill
 * supplies one small complete geometry, with the raw dimensions set first and the outlines then
 * built from them. Tests that need other numbers set fields on a bare object and call the build
 * methods directly. File tests save to a temporary folder, reopen into a second object and collect
 * the messages shown, so that both the data and the wording of refusals can be compared.
 */
#include "datadocs/turbines/wturbgeom.h"

#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Sets neither diameter, hub height nor overhang. The 40, 40 and 2.7 that the scaling results
// depend on are already in the object, so a change to those defaults shifts the expected values
// below.
void Fill(CWTurbGeom& g) {
  g.m_bTower = true;
  // The count sizes m_tower, so it has to come before the sections are indexed; the blades follow
  // the same order.
  g.SetTowerSectionCount(3);
  const float h[3] = {0, 20, 38.5f}, d[3] = {3.0f, 2.5f, 2.0f};
  for (int i = 0; i < 3; ++i) {
    g.m_tower[i].height = h[i];
    g.m_tower[i].diameter = d[i];
  }
  g.m_bBlades = true;
  g.SetBladeSectionCount(2);
  g.m_blade[0] = {1.0f, 10, 1.5f, 0.4f, 0.3f, 2, 0, 0, {}};
  g.m_blade[1] = {20.0f, 0, 0.5f, 0.12f, 0.3f, 3, 1, 0, {}};
  g.m_bHub = true;
  g.m_fHubFront = -2.0f;
  g.m_fHubEnd = 0.5f;
  g.m_fHubRadius = 1.0f;
  // The profile is worked out from front, end and radius, so these three must already be set.
  g.BuildHubProfile();
  g.m_nPartRows = 1;
  auto& p = g.m_parts[0];
  p.name = "Main Body";
  p.shapeKind = 1;
  p.stationCount = 2;
  p.stations[0] = {-1.0f, 2.0f, 1.5f, -1.0f, 0};
  p.stations[1] = {6.0f, 1.5f, 1.0f, -0.5f, 1};
  // Outline points are derived from the stations and the shape kind, which is why this comes last.
  g.BuildPartSections(0);
}

}  // namespace

TEST(WTurbGeom, ScalingMovesTheTowerTopBelowTheNewHub) {
  CWTurbGeom g;
  Fill(g);
  // The rotor factor is 80 / 40 = 2. The tower does not use it directly: the gap between hub and
  // tower top, 40 - 38.5 = 1.5, doubles to 3, which puts the new top at 60 - 3 = 57.
  g.ScaleToTurbine(80, 60);
  EXPECT_FLOAT_EQ(g.m_tower[2].height, 57.0f);
  // Lower sections and the diameters follow the tower's own factor, 57 / 38.5 or about 1.48, so
  // the tower keeps its proportions.
  EXPECT_FLOAT_EQ(g.m_tower[1].height, 20 * 57 / 38.5f);
  EXPECT_FLOAT_EQ(g.m_tower[0].diameter, 3.0f * 57 / 38.5f);
  EXPECT_FLOAT_EQ(g.m_blade[1].radius, 40);
  EXPECT_FLOAT_EQ(g.m_blade[0].chord, 3);
  EXPECT_FLOAT_EQ(g.m_fDiameter, 80);
  EXPECT_FLOAT_EQ(g.m_fHubHeight, 60);
  EXPECT_FLOAT_EQ(g.m_fOverhang, 5.4f);
  EXPECT_FLOAT_EQ(g.m_fHubFront, -4);
  EXPECT_FLOAT_EQ(g.m_fHubEnd, 1);
  EXPECT_FLOAT_EQ(g.m_fHubRadius, 2);
  EXPECT_FLOAT_EQ(g.m_parts[0].stations[1].position, 12);
  EXPECT_FLOAT_EQ(g.m_parts[0].stations[0].width, 4);
  // The body's origin moves to the new hub height, while its station positions and widths take the
  // rotor factor 2.
  EXPECT_FLOAT_EQ(g.m_parts[0].referenceHeight, 60);

  CWTurbGeom z;
  Fill(z);
  // A zero in either argument makes the call do nothing, even when the other argument is valid.
  z.ScaleToTurbine(0, 60);
  z.ScaleToTurbine(80, 0);
  EXPECT_FLOAT_EQ(z.m_tower[2].height, 38.5f);
  EXPECT_FLOAT_EQ(z.m_fDiameter, 40);
}

TEST(WTurbGeom, HubProfiles) {
  CWTurbGeom g;
  g.m_fHubFront = -2;
  g.m_fHubEnd = 0.5f;
  g.m_fHubRadius = 1;
  // With shape 0 the five points lie at 0, 22.5, 45, 67.5 and 90 degrees along a quarter ellipse.
  // Point 2 is therefore at 45 degrees, where sine and cosine are both 0.7071 and the length is
  // 0.5 + 2 = 2.5.
  ASSERT_TRUE(g.BuildHubProfile());
  ASSERT_EQ(g.m_hub.size(), 5u);
  EXPECT_FLOAT_EQ(g.m_hub[0].x, -2);
  EXPECT_NEAR(g.m_hub[2].x, 0.5 - 2.5 * 0.7071, 1e-5);
  EXPECT_NEAR(g.m_hub[2].radius, 0.7071, 1e-5);
  EXPECT_FLOAT_EQ(g.m_hub[4].angle, 90);
  g.m_nHubShape = 2;
  ASSERT_TRUE(g.BuildHubProfile());
  // The spherical form has one point more, because the outline goes on past its widest point and
  // narrows towards the rear at 0.5.
  ASSERT_EQ(g.m_hub.size(), 6u);
  EXPECT_NEAR(g.m_hub[3].radius, 1, 1e-6);  // the widest point, third from the end
  EXPECT_NEAR(g.m_hub[5].x, 0.5, 1e-5);
  g.m_nHubShape = 0;
  g.m_fHubEnd = -2;  // not behind the front
  // A front and end at the same place leave a hub of no length. The build refuses it and also
  // clears the hub flag, so callers find no hub rather than a stale one.
  EXPECT_FALSE(g.BuildHubProfile());
  EXPECT_FALSE(g.m_bHub);
}

TEST(WTurbGeom, CornerPercentagesAreLimited) {
  CWTurbGeom g;
  auto& p = g.m_parts[0];
  g.m_nPartRows = 1;
  p.stationCount = 1;
  // The station is 2 wide with its top at 1 and its bottom at -1, so the outline has to fit a
  // square running from -1 to 1 both ways.
  p.stations[0] = {0, 2.0f, 1.0f, -1.0f, 0};
  p.shapeKind = 0;
  // 80 % cut from both ends of a side would make the cuts cross. With the limit of 45 % the first
  // point lands at -1 + 0.9 = -0.1, still left of the middle.
  p.cornerPercent = 80;
  ASSERT_TRUE(g.BuildPartSections(0));
  ASSERT_EQ(p.points.size(), 8u);
  EXPECT_NEAR(p.points[0].x, -1 + 0.45 * 2, 1e-6);  // cut at 45 % of the width
  p.shapeKind = 4;
  p.cornerPercent = 60;
  ASSERT_TRUE(g.BuildPartSections(0));
  // This shape spends three points on a corner, where shape 0 spends two.
  ASSERT_EQ(p.points.size(), 12u);
  // Both maxima start well below the box, so the first point replaces them.
  float top = -10, right = -10;
  for (auto& pt : p.points) {
    top = std::max(top, pt.z);
    right = std::max(right, pt.x);
  }
  EXPECT_NEAR(top, 1.0, 1e-6);
  EXPECT_LE(right, 1.0f + 1e-6f);
  // Every shape runs clockwise seen from the front: a negative shoelace area.
  for (int kind : {0, 1, 2, 4}) {
    p.shapeKind = kind;
    p.cornerPercent = 20;
    ASSERT_TRUE(g.BuildPartSections(0));
    double area = 0;
    const size_t n = p.points.size();
    // The modulo joins the last point back to the first; without that closing edge the shoelace
    // sum would not be an area.
    for (size_t i = 0; i < n; ++i) {
      const auto& u = p.points[i];
      const auto& w = p.points[(i + 1) % n];
      // The sum is twice the signed area, hence the halving in the size checks below.
      area += double(u.x) * w.z - double(w.x) * u.z;
      if (i > 0) {
        // Neighbouring points must differ in at least one coordinate, so that no edge has zero
        // length.
        EXPECT_NE(u.x == p.points[i - 1].x && u.z == p.points[i - 1].z, true) << kind;
      }
    }
    EXPECT_LT(area, 0) << kind;
    EXPECT_LT(std::fabs(area / 2), 2.0 * 2.0 + 1e-6) << kind;  // inside the 2 x 2 box
    // Together the two limits keep the area between 2.4 and 4, which catches outlines that
    // collapse as well as those that spill out.
    EXPECT_GT(std::fabs(area / 2), 2.0 * 2.0 * 0.6) << kind;
  }
  // Kind 3 is refused by both build calls, which is why the loop above leaves it out; -1 is
  // accepted.
  p.shapeKind = 3;
  EXPECT_FALSE(g.BuildPartSections(0));
  EXPECT_FALSE(g.BuildPartRow(0));
  p.shapeKind = -1;
  EXPECT_TRUE(g.BuildPartSections(0));
}

TEST(WTurbGeom, FileRoundTripAndRefusals) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CWTurbGeom g;
  Fill(g);
  g.m_header.Title = "K60";
  ASSERT_TRUE(g.OnSaveDocument(dir / "K60.GEO"));
  CWTurbGeom r;
  ASSERT_TRUE(r.OnOpenDocument(dir / "K60.GEO"));
  ASSERT_EQ(r.m_tower.size(), 3u);
  EXPECT_FLOAT_EQ(r.m_tower[2].height, 38.5f);
  EXPECT_FLOAT_EQ(r.m_tower[0].diameter, 3.0f);
  ASSERT_EQ(r.m_blade.size(), 2u);
  EXPECT_EQ(r.m_blade[1].profile, 3);
  EXPECT_FLOAT_EQ(r.m_fHubRadius, 1);
  EXPECT_EQ(r.m_nPartRows, 1);
  EXPECT_EQ(r.m_parts[0].name, "Main Body");
  EXPECT_FLOAT_EQ(r.m_parts[0].stations[1].top, 1.0f);
  EXPECT_EQ(r.m_header.Title, "K60");
  // A successful save and open must stay silent.
  EXPECT_TRUE(msgs->Texts().empty());

  std::string bytes = qvtest::ReadAll(dir / "K60.GEO");
  // An unknown block is passed over; a file without its end line is accepted.
  std::string cut = bytes.substr(0, bytes.find("[ENDTURBINEGEOMETRY]"));
  // Found before the insertion, and cut is a leading part of bytes, so this offset is valid in
  // bytes and its copies too; the doubled block below relies on that.
  size_t tower = cut.find("[TOWER]");
  cut.insert(tower, "[LIGHTS]\r\nCount=2\r\n[ENDLIGHTS]\r\n");
  ASSERT_TRUE(r.OnOpenDocument(dir.Write("cut.GEO", cut)));
  // The object already held three sections from the earlier open. Still three means that reading
  // replaces the old data instead of adding to it.
  EXPECT_EQ(r.m_tower.size(), 3u);

  std::string twice = bytes;
  // 12 is the length of the end marker with its line break, 10 + 2, so end points just past the
  // block.
  size_t end = twice.find("[ENDTOWER]\r\n") + 12;
  // Puts a second copy of the tower block straight after the first. The reader must stop at the
  // repeated opening line, which the message then quotes.
  twice.insert(end, twice.substr(tower, end - tower));
  EXPECT_FALSE(r.OnOpenDocument(dir.Write("twice.GEO", twice)));
  std::string later = bytes;
  later.replace(later.find("Format=5.1"), 10, "Format=5.2");
  EXPECT_FALSE(r.OnOpenDocument(dir.Write("later.GEO", later)));
  ASSERT_EQ(msgs->Texts().size(), 2u);
  EXPECT_NE(msgs->Texts()[0].find("\n\nFailure caused by line:\n[TOWER]"), std::string::npos);
  const std::string second = msgs->Texts()[1];
  EXPECT_TRUE(second.find("later release") != std::string::npos ||
              second.find("15019") != std::string::npos)
      << second;
}

TEST(WTurbGeom, OlderGenerations) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CWTurbGeom g;
  Fill(g);
  // Five sections are needed because the release 3 form carries four, so the fifth has to be made
  // up on reading.
  g.SetBladeSectionCount(5);
  for (int i = 0; i < 5; ++i) {
    // The radii become 4, 8, 12, 16 and 20, and the chords 2.0, 1.7, 1.4, 1.1 and 0.8.
    g.m_blade[i].radius = 4.0f * (i + 1);
    g.m_blade[i].chord = 2.0f - 0.3f * i;
    g.m_blade[i].twist = -1.0001f - 0.5f * i;  // -2.0001 at place 2, -3.0001 at the tip
  }
  g.m_nPartRows = 2;
  g.m_parts[1] = g.m_parts[0];
  g.m_parts[1].name = "Cooler";

  g.m_nRelease = 4;
  ASSERT_TRUE(g.OnSaveDocument(dir / "G4.GEO"));
  EXPECT_EQ(qvtest::ReadAll(dir / "G4.GEO").find("[NACELLES]"), std::string::npos);
  CWTurbGeom r4;
  ASSERT_TRUE(r4.OnOpenDocument(dir / "G4.GEO")) << msgs->Texts().size();
  EXPECT_EQ(r4.m_nPartRows, 2);
  EXPECT_EQ(r4.m_parts[0].name, "Main Body");
  EXPECT_EQ(r4.m_parts[1].name, "");
  EXPECT_EQ(r4.m_parts[1].format, 4);  // two bodies make the geometry detailed
  EXPECT_EQ(r4.m_nFormat, 4);
  EXPECT_EQ(r4.m_blade.size(), 5u);

  g.m_nRelease = 3;
  ASSERT_TRUE(g.OnSaveDocument(dir / "G3.GEO"));
  CWTurbGeom r3;
  ASSERT_TRUE(r3.OnOpenDocument(dir / "G3.GEO")) << (msgs->Texts().empty() ? "" : msgs->Texts().back());
  ASSERT_EQ(r3.m_tower.size(), 2u);  // foot and top only
  EXPECT_FLOAT_EQ(r3.m_tower[1].height, 38.5f);
  ASSERT_EQ(r3.m_blade.size(), 5u);  // four written, five read back
  // 0.9 x 20 = 18, which lies (18 - 12) / (20 - 12) = 0.75 of the way from place 2 to the tip.
  // Chord and twist are interpolated with that share, so the original section at 16 plays no part.
  EXPECT_FLOAT_EQ(r3.m_blade[3].radius, 18.0f);  // 90 % of the tip radius
  EXPECT_NEAR(r3.m_blade[3].chord, 1.4f + (0.8f - 1.4f) * 0.75f, 1e-3);
  EXPECT_EQ(r3.m_blade[3].flag, 1);
  // -2.7501 to three decimals, half away from zero: -2.75 (truncating after adding a half
  // gave -2.749).
  EXPECT_NEAR(r3.m_blade[3].twist, -2.75f, 1e-5);
  EXPECT_EQ(r3.m_nPartRows, 2);
  EXPECT_EQ(r3.m_parts[0].cornerPercent, 25);
  EXPECT_EQ(r3.m_parts[0].format, 3);
  EXPECT_FLOAT_EQ(r3.m_fDiscFront, 0.5f);  // the rear of the hub
  EXPECT_TRUE(msgs->Texts().empty());

  g.m_nRelease = 4;
  g.m_nHubShape = 2;
  EXPECT_FALSE(g.OnSaveDocument(dir / "Sphere.GEO"));
  ASSERT_FALSE(msgs->Texts().empty());
  // The message is the first in the list because the earlier saves and opens showed none.
  EXPECT_EQ(msgs->Texts()[0], "Cannot output release 4 format with a spherical hub.");
  EXPECT_FALSE(plat::PathExists(dir / "Sphere.GEO"));
}

TEST(WTurbGeom, PackedShapeKindsAndCorners) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CWTurbGeom g;
  Fill(g);
  g.m_parts[0].format = 4;  // detailed: the points stay as they are
  ASSERT_TRUE(g.OnSaveDocument(dir / "S.GEO"));
  const std::string bytes = qvtest::ReadAll(dir / "S.GEO");
  // The padding must match the written file exactly, since the replacement puts this same key back
  // in front of the new value.
  const std::string key = "SimpleShape=             ";
  const size_t at = bytes.find(key);
  ASSERT_NE(at, std::string::npos);
  const size_t end = bytes.find("\r\n", at);
  // Values of 100 and up pack a corner percentage with the kind: 212 is kind 4 with 12, and 110 is
  // kind 0 with 10. 275 asks for 75 and is held at 50. The plain values 3 and 1 are the kind
  // itself, with a corner of 10.
  const struct { const char* value; int kind, corner; } cases[] = {
      {"212", 4, 12}, {"275", 4, 50}, {"3", 3, 10}, {"110", 0, 10}, {"1", 1, 10}};
  for (auto c : cases) {
    // Editing a fresh copy keeps the offsets at and end valid when the values differ in length.
    std::string edited = bytes;
    edited.replace(at, end - at, key + c.value);
    CWTurbGeom r;
    ASSERT_TRUE(r.OnOpenDocument(dir.Write("e.GEO", edited))) << c.value;
    EXPECT_EQ(r.m_parts[0].shapeKind, c.kind) << c.value;
    EXPECT_EQ(r.m_parts[0].cornerPercent, c.corner) << c.value;
  }
}

TEST(WTurbGeom, WorkedExamplesOfTheDerivations) {
  // An elliptical hub, nose -1.8, rear 0.5, radius 1.1: distance, radius, normal angle.
  CWTurbGeom g;
  g.m_nHubShape = 0;
  g.m_fHubFront = -1.8f;
  g.m_fHubEnd = 0.5f;
  g.m_fHubRadius = 1.1f;
  ASSERT_TRUE(g.BuildHubProfile());
  const double want[5][3] = {
      {-1.8, 0, 0}, {-1.625, 0.421, 40.892}, {-1.126, 0.778, 64.438}, {-0.38, 1.016, 78.794}, {0.5, 1.1, 90}};
  ASSERT_EQ(g.m_hub.size(), 5u);
  // Point i sits at t = i x 22.5 degrees, with length 0.5 + 1.8 = 2.3. For i = 1, x is 0.5 - 2.3
  // cos t = -1.625, the radius 1.1 sin t = 0.421, and the normal angle the arctangent of 2.3 / 1.1
  // x tan t = 40.892.
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(g.m_hub[i].x, want[i][0], 5e-4) << i;
    EXPECT_NEAR(g.m_hub[i].radius, want[i][1], 5e-4) << i;
    EXPECT_NEAR(g.m_hub[i].angle, want[i][2], 5e-4) << i;
  }
  // A spherical hub whose nose is not in front of the hub centre is dropped.
  for (float nose : {0.0f, 0.3f}) {
    CWTurbGeom s;
    // Set beforehand so that finding it false afterwards shows the build cleared it.
    s.m_bHub = true;
    s.m_nHubShape = 2;
    s.m_fHubFront = nose;
    s.m_fHubEnd = 0.5f;
    s.m_fHubRadius = 1.0f;
    EXPECT_FALSE(s.BuildHubProfile()) << nose;
    EXPECT_FALSE(s.m_bHub) << nose;
  }
  // Diameter 40, hub height 40, overhang 2.7, tower top 38.5, body origin at 40, scaled to
  // 80 and 80: c = 2, the origin at 80, the tower factor (80 - (40 - 38.5) x 2) / 38.5 = 2.
  CWTurbGeom t;
  t.m_fDiameter = 40;
  t.m_fHubHeight = 40;
  t.m_fOverhang = 2.7f;
  t.m_bTower = true;
  t.SetTowerSectionCount(2);
  t.m_tower[0] = {0.0f, 3.0f};
  t.m_tower[1] = {38.5f, 2.0f};
  t.m_nPartRows = 1;
  t.m_parts[0].shapeKind = -1;
  t.m_parts[0].referenceHeight = 40;
  t.ScaleToTurbine(80, 80);
  EXPECT_FLOAT_EQ(t.m_parts[0].referenceHeight, 80);
  EXPECT_FLOAT_EQ(t.m_tower[1].height, 77);
  EXPECT_FLOAT_EQ(t.m_tower[1].diameter, 4);
  EXPECT_FLOAT_EQ(t.m_tower[0].diameter, 6);
  EXPECT_FLOAT_EQ(t.m_fOverhang, 5.4f);
  EXPECT_FLOAT_EQ(t.m_fDiameter, 80);
  EXPECT_FLOAT_EQ(t.m_fHubHeight, 80);
  // A negative diameter or hub height changes nothing.
  t.ScaleToTurbine(-80, 80);
  t.ScaleToTurbine(80, -1);
  EXPECT_FLOAT_EQ(t.m_fDiameter, 80);
  EXPECT_FLOAT_EQ(t.m_tower[1].height, 77);
}
