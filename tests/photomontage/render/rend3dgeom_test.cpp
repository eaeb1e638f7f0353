/*
 * Feeds turbine geometry text to CRend3D and checks the components, panels and materials it
 * builds, or the error number with which it refuses the text. RendGeomInput reads a file into the
 * model, and RendGeomSetup then places that model for a rotor azimuth and a yaw, so a test looks
 * at panels either as read or as placed. SmallTower, Nacelle and Hub write single sections, which
 * StandAlone turns into a complete file and Repeat multiplies. Errors also land in a list shared
 * by the whole process, so the tests that inspect it clear it before they read a file.
 */
#include "photomontage/render/rend3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "datadocs/turbines/wturbdata.h"
#include "foundation/errors/errorlist.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/photomontage/render/renderfixture.h"
#include "tests/support/tempdir.h"

namespace {

using rendtest::SampleTower;
using rendtest::StandAlone;

// RendGeomInput hands back two reals inside an integer array, as their bit patterns. Copying the
// bytes recovers them, where a cast would convert the number: 0.8f is stored as 1061997773.
float AsFloat(int32_t v) {
  float f;
  std::memcpy(&f, &v, sizeof f);
  return f;
}

TEST(Rend3DGeometry, TheSampleTurbineBecomesItsPanelModel) {
  auto r = std::make_unique<CRend3D>();
  int32_t counts[3] = {};
  ASSERT_EQ(r->RendGeomInput(rendtest::SampleTurbine(), counts), 0);
  EXPECT_EQ(counts[0], 1);
  EXPECT_FLOAT_EQ(AsFloat(counts[1]), 0.8f);
  EXPECT_FLOAT_EQ(AsFloat(counts[2]), 80.0f);
  // Tower, blade template with three blades, hub template and hub, the nacelle count's
  // entry, nacelle template and nacelle.
  const int32_t types[] = {1, 12, 6, 7, 8, 13, 3, 0, 15, 5};
  // Later lines reach components by their index here: 0 the tower, 2 the first blade, 6 the placed
  // hub. Templates keep panels of their own, which is why the blade's 48 count four times for
  // three blades and the total is 16 + 192 + 128 + 72 = 408.
  ASSERT_EQ(r->GetComponentCount(), 10);
  for (int32_t c = 0; c < 10; ++c) EXPECT_EQ(r->GetComponent(c).type, types[c]) << c;
  EXPECT_EQ(r->GetComponent(3).material, 1);
  EXPECT_EQ(r->GetComponent(6).material, 5);
  // 2 x 8 tower, 4 x 48 blade, 2 x 64 hub and 2 x 36 nacelle panels (the body's 12 round
  // between its closing points in front and behind).
  EXPECT_EQ(r->GetPanelCount(), 16 + 4 * 48 + 2 * 64 + 2 * 3 * 12);
  EXPECT_EQ(r->GetNacelleCount(), 1);
  EXPECT_EQ(r->GetBlades(), 3);
  EXPECT_EQ(r->GetMaterial(0).grey, 230);
  EXPECT_EQ(r->GetMaterial(0).gloss, 2);
  // The hub height of 80, the blades' reach of 40 and a further 1 on either side give the limits
  // 121 and 39.
  EXPECT_FLOAT_EQ(r->GetHighestZ(), 80 + 40 + 1);
  EXPECT_FLOAT_EQ(r->GetLowestTip(), 80 - 40 - 1);
  // The first tower panel: corners on the lower and upper section, its normal outwards.
  const CRend3D::Panel& p = r->GetPanel(0);
  EXPECT_FLOAT_EQ(p.x[0], 2.1f);
  EXPECT_FLOAT_EQ(p.z[1], 40.0f);
  EXPECT_FLOAT_EQ(p.x[1], 1.8f);
  // Height 20 is halfway between the sections at 0 and 40, so the radius is the mean of 2.1 and
  // 1.8. Above the tower's top the radius is 0.
  EXPECT_NEAR(r->TowerRadiusAt(20), 1.95f, 1e-5);
  EXPECT_FLOAT_EQ(r->TowerRadiusAt(100), 0);

  ASSERT_EQ(r->RendGeomSetup(-10, 0, 0), 0);
  EXPECT_FLOAT_EQ(r->GetAzimuthOffset(), -10);
  EXPECT_FLOAT_EQ(r->GetYaw(), 0);
  const CRend3D::Panel& t = r->GetPanel(0);
  // The normal has unit length and is nearly horizontal. With eight panels round the tower, the
  // middle of the first one lies at 22.5 degrees, where the cosine is 0.924, just above the limit
  // below.
  EXPECT_NEAR(std::hypot(t.pnx, t.pny), 1, 0.01);
  EXPECT_GT(t.pnx, 0.9f);
  // The hub lies in front of the tower (towards negative y) at hub height.
  const CRend3D::Component& hub = r->GetComponent(6);
  EXPECT_LT(r->GetPanel(hub.first).y[0], -4.0f);
  EXPECT_NEAR(r->GetPanel(hub.first).z[0], 80, 1.0);
  // Setting up again starts from the templates.
  const float x = r->GetPanel(r->GetComponent(2).first + 20).x[1];
  ASSERT_EQ(r->RendGeomSetup(-10, 0, 0), 0);
  EXPECT_EQ(r->GetPanel(r->GetComponent(2).first + 20).x[1], x);
  // The yaw turns clockwise seen from above: the rotor that faced negative y at yaw 0 faces
  // negative x at 90.
  ASSERT_EQ(r->RendGeomSetup(0, 90, 0), 0);
  EXPECT_FLOAT_EQ(r->GetYaw(), 90);
  EXPECT_LT(r->GetPanel(hub.first).x[0], -4.0f);  // the rotor now faces west
}

// The same geometry written by the geometry writer as a file of its own reads into the same
// model as inside the turbine data file.
TEST(Rend3DGeometry, AGeometryFileOfItsOwnGivesTheSameModel) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  CWTurbData data;
  ASSERT_TRUE(data.OnOpenDocument(rendtest::SampleTurbine()));
  data.m_geometry.m_bEmbedded = false;
  const std::string own = dir / "QV2000.GEO";
  ASSERT_TRUE(data.m_geometry.OnSaveDocument(own));
  // rfind with position 0 can match only at the very start, so the section line must open the
  // file.
  ASSERT_EQ(qvtest::ReadAll(own).rfind("[TURBINEGEOMETRY]", 0), 0u);

  auto a = std::make_unique<CRend3D>();
  auto b = std::make_unique<CRend3D>();
  int32_t ca[3] = {}, cb[3] = {};
  ASSERT_EQ(a->RendGeomInput(rendtest::SampleTurbine(), ca), 0);
  ASSERT_EQ(b->RendGeomInput(own, cb), 0);
  // Both models need the same placing before their panels can be compared; angles away from 0 and
  // 90 make a difference in either horizontal axis show up.
  ASSERT_EQ(a->RendGeomSetup(25, 200, 3), 0);
  ASSERT_EQ(b->RendGeomSetup(25, 200, 3), 0);
  EXPECT_EQ(std::memcmp(ca, cb, sizeof ca), 0);
  // These must stop the test on a mismatch, since the loops below index both models with the
  // counts of the first.
  ASSERT_EQ(a->GetComponentCount(), b->GetComponentCount());
  ASSERT_EQ(a->GetPanelCount(), b->GetPanelCount());
  for (int32_t c = 0; c < a->GetComponentCount(); ++c) {
    EXPECT_EQ(a->GetComponent(c).type, b->GetComponent(c).type);
    EXPECT_EQ(a->GetComponent(c).first, b->GetComponent(c).first);
    EXPECT_EQ(a->GetComponent(c).last, b->GetComponent(c).last);
  }
  for (int32_t p = 0; p < a->GetPanelCount(); ++p) {
    const CRend3D::Panel& x = a->GetPanel(p);
    const CRend3D::Panel& y = b->GetPanel(p);
    // The writer puts the reals out as text, so coordinates and normals may differ by rounding.
    // Colours are whole numbers and must match exactly.
    for (int k = 0; k < 4; ++k) {
      ASSERT_NEAR(x.x[k], y.x[k], 1e-4) << p;
      ASSERT_NEAR(x.z[k], y.z[k], 1e-4) << p;
      ASSERT_NEAR(x.nx[k], y.nx[k], 1e-4) << p;
      ASSERT_NEAR(x.nz[k], y.nz[k], 1e-4) << p;
      ASSERT_EQ(x.colour[k], y.colour[k]) << p;
    }
    ASSERT_NEAR(x.pny, y.pny, 1e-4) << p;
  }
}

// An older turbine data file: a "[GEOMETRY]" section without gloss, specular, section
// colours or closing lines; a four-bladed rotor and two sections at one height.
TEST(Rend3DGeometry, AnOlderGeometrySectionReadsWithoutItsLaterLines) {
  qvtest::TempDir dir;
  const std::string text =
      "[TURBINEDATA]            Release=5.0 Format=5.1\r\n[TURBINE]\r\nModel=Old\r\n"
      "[GEOMETRY]\r\nFormat=3\r\nLoadFromFile=0\r\nGeomFile=\r\nDiameter=40\r\nHubHeight=40\r\n"
      "Overhang=2\r\nAxisAngle=0\r\nConeAngle=0\r\nDownwind=0\r\n"
      "[TOWER]\r\nFormat=3\r\nRGB=100 110 120\r\nPanelsFlat=1\r\nNoOfPanels=4\r\n"
      "NoOfSections=3\r\nSection=0 2 0\r\nSection=0 1.9 0\r\nSection=30 1 0\r\n"
      "[BLADE]\r\nFormat=3\r\nRGB=10 20 30\r\nAntiClockwise=1\r\nNoOfBlades=4\r\n"
      "NoOfSections=2\r\nSection=1 10 1 0.3 0.3 1 0\r\nSection=20 0 0.5 0.2 0.3 1 0\r\n"
      "[ENDTURBINEDATA]\r\n";
  auto r = std::make_unique<CRend3D>();
  int32_t counts[3] = {};
  ASSERT_EQ(r->RendGeomInput(dir.Write("old.WTD", text), counts), 0);
  // The tower, the blade template and four blades, with no hub or nacelle entries. The tower's two
  // intervals of 4 panels and five blades of 16 make 88 panels.
  ASSERT_EQ(r->GetComponentCount(), 6);
  EXPECT_EQ(r->GetComponent(5).type, 9);  // the fourth blade, never drawn
  EXPECT_EQ(r->GetPanelCount(), 2 * 4 + 5 * 16);
  // The text has no gloss line, so this is the value the reader supplies itself.
  EXPECT_EQ(r->GetMaterial(0).gloss, 2);
  EXPECT_EQ(r->GetMaterial(1).grey, 20);
  const CRend3D::Panel& p = r->GetPanel(0);
  // Two sections share height 0. The reader moves them 0.011 apart, so the panels between them
  // keep some height.
  EXPECT_FLOAT_EQ(p.z[1] - p.z[0], 0.011f);
  // Without colours on the section lines, the corners take the tower's own RGB, packed with red
  // highest: 100, 110, 120 is 0x64, 0x6E, 0x78.
  EXPECT_EQ(p.colour[0], 0x646E78);
  EXPECT_EQ(p.colourMode, 0);
  // Flat panels: every corner takes the azimuth of the panel's middle.
  EXPECT_FLOAT_EQ(p.nx[0], p.nx[3]);
  // Corners 0 and 3 are the two ends of the lower edge, 1 and 2 those of the upper. On a smoothly
  // shaded tower of four panels their normals would lie 90 degrees apart.
  EXPECT_FLOAT_EQ(p.ny[1], p.ny[2]);
  EXPECT_EQ(r->RendGeomSetup(0, 0, 0), 0);
}

struct BadGeometry {
  // More than a label: the loop searches it for "257", "33 nacelle" and "51 hub" to choose the
  // cases whose message is checked too, so renaming one of those silently drops its checks.
  const char* name;
  std::string text;  // empty: the file is missing
  int32_t error;
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Kept to three panels, so that 257 copies make only 771 panels and run into the limit on
// components, not the one on panels.
std::string SmallTower() {
  return "[TOWER]\r\nFormat=3\r\nRGB=1 2 3\r\nGloss=2\r\nSpecular=20\r\nExtension=0\r\n"
         "FixedPoint=1\r\nPanelsFlat=0\r\nNoOfPanels=3\r\nNoOfSections=2\r\n"
         "Section=0 2 0 0 0 0 0\r\nSection=10 1 0 0 0 0 0\r\n[ENDTOWER]\r\n";
}

// Each row is a unit circle in x and z, and the rows stand 3 apart along y, starting at -1.
// Nacelle(4, 3) gives rows at y = -1, 2 and 5 with points at 0, 90, 180 and 270 degrees.
std::string Nacelle(int points, int rows, const std::string& flags = "0 1 0") {
  std::string s = "[NACELLE]\r\nFormat=3\r\nName=Part\r\nRGB=230 230 230\r\nGloss=2\r\n"
                  "Specular=20\r\nOrigin=0 0 80\r\nPositionXYZ=1 1 1\r\nRotationAxis=1 0 0\r\n"
                  "Rotation=0\r\nSimpleShape=220\r\nNoOfPanels=" + std::to_string(points) +
                  "\r\nNoOfSections=" + std::to_string(rows) + "\r\n";
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < points; ++k) {
      const double t = 2 * M_PI * k / std::max(points, 1);
      char line[128];
      std::snprintf(line, sizeof line, "Point=%.3f %.3f %.3f %s 0 230 230 230\r\n",
                    std::cos(t), r * 3.0 - 1, std::sin(t), flags.c_str());
      s += line;
    }
  return s + "[ENDNACELLE]\r\n";
}

// Small steps keep the values ordinary however many sections are asked for, so that only their
// number can be refused: the last of 51 lines starts with -3 + 5 = 2 and 0.5 + 0.5 = 1.
std::string Hub(int sections) {
  std::string s = "[HUB]\r\nFormat=3\r\nRGB=230 230 230\r\nGloss=2\r\nSpecular=20\r\nShape=0\r\n"
                  "NoOfPanels=8\r\nNoOfSections=" + std::to_string(sections) + "\r\n";
  for (int i = 0; i < sections; ++i)
    s += "Section=" + std::to_string(-3.0 + i * 0.1) + " " + std::to_string(0.5 + i * 0.01) +
         " 60 0 230 230 230\r\n";
  return s + "[ENDHUB]\r\n";
}

TEST(Rend3DGeometry, BadFilesAreRefusedWithTheirErrorNumbers) {
  const std::string sample = qvtest::ReadAll(rendtest::SampleTurbine());
  // Both sections have radius 0, so every panel collapses onto the axis. The text itself is well
  // formed and reads without error.
  const std::string degenerate =
      "[TOWER]\r\nFormat=3\r\nRGB=1 2 3\r\nGloss=2\r\nSpecular=20\r\nExtension=0\r\n"
      "PanelsFlat=0\r\nNoOfPanels=4\r\nNoOfSections=2\r\nSection=0 0 0 0 0 0 0\r\n"
      "Section=10 0 0 0 0 0 0\r\n[ENDTOWER]\r\n";
  // The text ends right after the count. Getting 15525 and not 15523, the number for a file that
  // ends early, shows that the count is refused before any section is read.
  std::string manySections = "[TOWER]\r\nFormat=3\r\nRGB=1 2 3\r\nGloss=2\r\nSpecular=20\r\n"
                             "Extension=0\r\nPanelsFlat=0\r\nNoOfPanels=4\r\nNoOfSections=65\r\n";
  // The truncated cases cut the sample at a marker. If the sample loses that marker, find returns
  // npos, substr keeps the whole text, and the case fails because the file reads without error.
  const BadGeometry cases[] = {
      {"missing", "", 10002},
      {"not turbine data", "[PROJECT]\r\n", 15521},
      {"truncated in the general block", sample.substr(0, sample.find("Overhang=")), 15523},
      {"truncated in the blades", sample.substr(0, sample.find("Section=                    10.000    8.000")), 15523},
      {"no geometry", sample.substr(0, sample.find("[TURBINEGEOMETRY]")), 15523},
      {"value line without =", rendtest::Replace(sample, "AntiClockwise=           0", "AntiClockwise 0"), 15521},
      {"65 tower sections", StandAlone(manySections), 15525},
      {"10001 panels", StandAlone(rendtest::Replace(SmallTower(), "NoOfPanels=3", "NoOfPanels=10001")), 15524},
      {"33 points per nacelle row", StandAlone("[NACELLES]\r\nNoOfNacelles=1\r\n" + Nacelle(33, 2)), 15528},
      {"129 nacelle rows", StandAlone("[NACELLES]\r\nNoOfNacelles=1\r\n" + Nacelle(3, 129)), 15527},
      {"257 components", StandAlone(Repeat(SmallTower(), 257)), 15521},
      {"33 nacelle parts", StandAlone("[NACELLES]\r\nNoOfNacelles=33\r\n" + Repeat(Nacelle(3, 2), 33)), 15521},
      {"51 hub sections", StandAlone(Hub(51)), 15521},
      {"a real that is no number", rendtest::Replace(sample, "HubHeight=               80.000", "HubHeight=nan"), 15521},
  };
  qvtest::TempDir dir;
  for (const BadGeometry& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.text.empty() ? dir / "none.WTD" : dir.Write("bad.WTD", c.text);
    // An error left by the previous case would otherwise still be in the shared list when this one
    // is checked.
    GetErrorList().ClearError();
    auto r = std::make_unique<CRend3D>();
    int32_t counts[3] = {};
    EXPECT_EQ(r->RendGeomInput(path, counts), c.error);
    EXPECT_EQ(r->GetLastError(), c.error);
    EXPECT_EQ(GetErrorList().GetError(), c.error);
    EXPECT_NE(GetErrorList().GetWhere().find("CRend3D::"), std::string::npos);
    if (std::string(c.name).find("257") != std::string::npos ||
        std::string(c.name).find("33 nacelle") != std::string::npos ||
        std::string(c.name).find("51 hub") != std::string::npos) {
      // For these three limits the message must name the reading method first and state the
      // permitted number.
      EXPECT_EQ(GetErrorList().GetWhere().rfind("CRend3D::RendGeomInput()", 0), 0u);
      EXPECT_NE(GetErrorList().GetSubject().find("at most"), std::string::npos);
    }
    // A failed model is neither placed nor rendered, and writes nothing.
    EXPECT_NE(r->RendGeomSetup(0, 180, 0), 0);
    EXPECT_NE(r->RendTurbine(dir.Path(), 10001, ".\\Photomontage\\Dump\\PHWTFILE", 0, 1000, 0, -100), 0);
    EXPECT_FALSE(plat::PathExists(dir / "Photomontage/Turbines/T0010001.T01"));
    // The next read of a sound file succeeds.
    EXPECT_EQ(r->RendGeomInput(rendtest::SampleTurbine(), counts), 0);
  }
  // A panel without area is found when the model is placed.
  auto r = std::make_unique<CRend3D>();
  int32_t counts[3] = {};
  ASSERT_EQ(r->RendGeomInput(dir.Write("flat.GEO", StandAlone(degenerate)), counts), 0);
  EXPECT_EQ(r->RendGeomSetup(0, 180, 0), 15530);
}

TEST(Rend3DGeometry, DeclaredNacellesThatDifferAreReportedButRead) {
  qvtest::TempDir dir;
  GetErrorList().ClearError();
  auto r = std::make_unique<CRend3D>();
  int32_t counts[3] = {};
  const std::string path =
      dir.Write("n.GEO", StandAlone("[NACELLES]\r\nNoOfNacelles=2\r\n" + Nacelle(4, 3)));
  ASSERT_EQ(r->RendGeomInput(path, counts), 0);
  // The read returns 0, so the mismatch can be seen only in the error list. The first count
  // repeats the declared 2, while GetNacelleCount gives the 1 part that was really read.
  EXPECT_EQ(GetErrorList().GetError(), 15535);
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(r->GetNacelleCount(), 1);
  EXPECT_EQ(r->RendGeomSetup(0, 180, 0), 0);
}

TEST(Rend3DGeometry, ATwoBladedRotorUsesOnlyItsFourOrderRows) {
  qvtest::TempDir dir;
  std::string sample = qvtest::ReadAll(rendtest::SampleTurbine());
  // The pattern includes the line before the blade count, which ties the replacement to the blade
  // section.
  sample = rendtest::Replace(sample, "AntiClockwise=           0\r\nNoOfBlades=              3",
                             "AntiClockwise=           0\r\nNoOfBlades=              2");
  auto r = std::make_unique<CRend3D>();
  int32_t counts[3] = {};
  ASSERT_EQ(r->RendGeomInput(dir.Write("two.WTD", sample), counts), 0);
  r->REND_VIEW_POINT(0, 0, 10, 0, 0, 40);
  // Comparing the complete set at the end proves two things: no other row is ever chosen, and each
  // of the four is reached.
  std::set<int32_t> rows;
  for (int az = 0; az < 360; ++az) {
    ASSERT_EQ(r->RendGeomSetup(static_cast<float>(az), 130, 0), 0);
    for (int d = 0; d < 360; d += 15) {
      // The angle is a compass bearing, so the sine gives east and the cosine north: 90 degrees is
      // the point (1000, 0). With the yaw held at 130, the 24 bearings see the rotor from the
      // front, from behind and from the sides.
      const double a = d * M_PI / 180;
      rows.insert(r->OrderRowFor(1000 * std::sin(a), 1000 * std::cos(a)));
    }
  }
  EXPECT_EQ(rows, (std::set<int32_t>{8, 10, 12, 14}));
}

}  // namespace
