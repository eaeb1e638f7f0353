// Survey text imports of viewpoints and locators, appending from other viewpoint and run
// files, and the settings checks of the import dialogs.
#include "photomontage/import/pointimport.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/viewpoint.h"
#include "foundation/geometry/mapregion.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/messagebox.h"
#include "tests/datadocs/docfixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The text goes through a string stream, so a test needs no file on disk. A read replaces what the
// caller's vector held: tests below reuse one vector and find just the points of the last text, or
// none after a refusal.
CImportResult ReadVp(const std::string& text, const CViewpointImportSettings& s,
                     std::vector<CImportedViewpoint>& points) {
  std::istringstream in(text);
  return CPointTextImport::ReadViewpoints(in, s, points);
}

CImportResult ReadLoc(const std::string& text, const CLocatorImportSettings& s,
                      std::vector<CImportedLocator>& points) {
  std::istringstream in(text);
  return CPointTextImport::ReadLocators(in, s, points);
}

// Builds settings for fixed columns, which Format 1 selects. Both ends of a range count from 1 and
// belong to the field, so Fixed(1, 10, 11, 20) gives two fields of ten characters and needs a line
// of 20. The file name is a placeholder, as the text comes from a stream.
CViewpointImportSettings Fixed(int32_t e0, int32_t e1, int32_t n0, int32_t n1) {
  CViewpointImportSettings s;
  s.Format = 1;
  s.Easting = {e0, e1};
  s.Northing = {n0, n1};
  s.FileName = "x";
  return s;
}

TEST(PointImport, FixedLinesAreReadWholeAndCountTheirLineEnd) {
  // A 300-character line gives one point from its first columns, not a second from its tail.
  std::string longLine = "    410600   5610900" + std::string(280, 'x');
  ASSERT_EQ(longLine.size(), 300u);
  auto s = Fixed(1, 10, 11, 20);
  std::vector<CImportedViewpoint> p;
  ASSERT_TRUE(ReadVp(longLine + "\n    410700   5611000\n", s, p).ok);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].Easting, 410600);
  EXPECT_EQ(p[0].Northing, 5610900);
  EXPECT_EQ(p[1].Easting, 410700);
  EXPECT_EQ(p[1].Northing, 5611000);

  struct Case {
    const char* what;
    std::string text;
    bool ok;
  };
  // The two fields end at column 20, and the line end counts as one character: 19 characters and
  // LF make 20 and pass. CR LF also counts as one, not two, for 18 characters with it are refused
  // although 18 + 2 would reach 20.
  const std::string n20 = "      1000      2000";  // 20 characters
  const std::vector<Case> cases = {
      {"20 characters, no line end", n20, true},
      {"19 characters and CR LF", n20.substr(1) + "\r\n", true},
      {"19 characters and LF", n20.substr(1) + "\n", true},
      {"18 characters and LF", n20.substr(2) + "\n", false},
      {"18 characters and CR LF", n20.substr(2) + "\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CImportResult r = ReadVp(c.text, s, p);
    EXPECT_EQ(r.ok, c.ok);
    if (!c.ok) {
      EXPECT_EQ(r.message, "The text for point 1 is not long enough");
      EXPECT_TRUE(p.empty());
    }
  }
  // The title of a CR LF line holds no carriage return.
  s.ReadTitle = 1;
  s.Title = {21, 60};
  ASSERT_TRUE(ReadVp(n20 + " Lane end\r\n", s, p).ok);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].Title.find('\r'), std::string::npos);
  CQvWireData wire(nullptr);
  EXPECT_TRUE(CPointTextImport::AppendViewpoints(wire, p, true, true).ok);
  // The blank in column 21 belongs to the title's field, yet the appended title starts at its
  // first letter. Viewpoint positions count from 1.
  EXPECT_EQ(wire.GetViewpointAt(1)->Title, "Lane end");
}

TEST(PointImport, FixedValuesDefaultsAndRefusals) {
  auto s = Fixed(1, 6, 7, 12);
  s.Height = {13, 17};
  std::vector<CImportedViewpoint> p;
  ASSERT_TRUE(ReadVp("  1000  2000  2.5\n", s, p).ok);
  EXPECT_DOUBLE_EQ(p[0].Height, 2.5);
  EXPECT_EQ(p[0].Direction, CImportedViewpoint::kNoAngle);
  s.UseDefHeight = 1;
  s.DefHeight = 7.0;
  ASSERT_TRUE(ReadVp("  1000  2000  2.5\n", s, p).ok);
  EXPECT_DOUBLE_EQ(p[0].Height, 7.0);
  // Easting made whole by adding a half.
  ASSERT_TRUE(ReadVp("1000.5  2000.4\n", s, p).ok);
  // 1000.5 + 0.5 = 1001.0, cut to 1001. The northing beside it ends at column 12 and so reads "
  // 2000"; the ".4" lies in columns 13 and 14, outside the field.
  EXPECT_EQ(p[0].Easting, 1001);
  EXPECT_EQ(p[0].Northing, 2000);

  EXPECT_EQ(ReadVp("  1000\t 2000\n", s, p).message,
            "There are tabs in the data,\nwhich are not allowed with fixed format.");
  // Two lines cannot fill a header of three, so the text ends inside it. With a header of two both
  // lines are used up and the message is a different one: nothing is left to convert.
  s.HeaderLines = 3;
  EXPECT_EQ(ReadVp("a\nb\n", s, p).message, "Unexpected end of file in header");
  s.HeaderLines = 2;
  EXPECT_EQ(ReadVp("a\nb\n", s, p).message, "Did not find any points to convert");
}

TEST(PointImport, FreeFieldsTitlesAndPointCounts) {
  CViewpointImportSettings s;
  // Without Format 1 the first number of a pair is the position of a field on the line, counted
  // from 1, and no end column is needed.
  s.Easting = {1, 0};
  s.Northing = {2, 0};
  s.Direction = {3, 0};
  s.FileName = "x";
  std::vector<CImportedViewpoint> p;
  // Empty fields between commas are skipped by the tokenizer.
  ASSERT_TRUE(ReadVp("1000,2000,,45\n", s, p).ok);
  // Positions count the fields that hold text: in "1000,2000,,45" the 45 is the third, not the
  // fourth, and so becomes the direction.
  EXPECT_EQ(p[0].Easting, 1000);
  EXPECT_EQ(p[0].Northing, 2000);
  EXPECT_DOUBLE_EQ(p[0].Direction, 45.0);
  // A field missing from a short line gives 0.
  ASSERT_TRUE(ReadVp("1000 2000\n", s, p).ok);
  EXPECT_DOUBLE_EQ(p[0].Direction, 0.0);
  // The title is the rest of the line from its position.
  s.ReadTitle = 1;
  s.Title = {4, 0};
  ASSERT_TRUE(ReadVp("1000 2000 45   Hill top, north\r\n", s, p).ok);
  CQvWireData wire(nullptr);
  ASSERT_TRUE(CPointTextImport::AppendViewpoints(wire, p, true, true).ok);
  // The comma and the blanks inside the title survive, although both part the fields ahead of it;
  // the blanks before it and the line end do not.
  EXPECT_EQ(wire.GetViewpointAt(1)->Title, "Hill top, north");

  s.ReadTitle = 0;
  std::string eight;
  for (int i = 0; i < 8; ++i) eight += std::to_string(1000 + i) + " 2000 10\n";
  s.PointsToRead = 5;
  ASSERT_TRUE(ReadVp(eight, s, p).ok);
  EXPECT_EQ(p.size(), 5u);
  EXPECT_EQ(p[4].Easting, 1004);
  // A count of 0 means all lines, up to a limit of 9999 points. One more refuses the whole text
  // and does not cut it off at the limit, so the vector comes back empty.
  s.PointsToRead = 0;
  std::string many;
  for (int i = 0; i < 9999; ++i) many += "1 2 3\n";
  ASSERT_TRUE(ReadVp(many, s, p).ok);
  EXPECT_EQ(p.size(), 9999u);
  const CImportResult r = ReadVp(many + "1 2 3\n", s, p);
  EXPECT_EQ(r.message, "Too many points to convert");
  EXPECT_TRUE(p.empty());
}

// Gives each test a new project with a map region that takes in points such as 2000, 3000 but not
// 9000, 9000. Members are destroyed in reverse order, so the project and the message script go
// before the directory that holds the files.
struct RegionFixture : ::testing::Test {
  void SetUp() override {
    project = ddtest::MakeProject(dir / "P.QVP", "PROJ");
    project->GetMapRegion().SetRegion(1000, 2000, 5000, 6000);
  }
  qvtest::TempDir dir;
  std::unique_ptr<CQVProject> project;
  plat::ScopedScriptedMessages msgs;
};

TEST_F(RegionFixture, AppendedViewpointsTakeTargetsBearingsAndTheRegion) {
  CQvWireData wire(project.get());
  wire.SetMapRegion(&project->GetMapRegion());
  wire.AddViewpoint();
  const int32_t before = wire.GetViewpointCount();
  std::vector<CImportedViewpoint> p(3);
  // No direction but a target: 100 east and 100 south of the viewpoint, which is a bearing of 135
  // degrees.
  p[0].Easting = 1000, p[0].Northing = 3000, p[0].TargetEasting = 1100, p[0].TargetNorthing = 2900;
  // This one has both a direction and a target. Its own direction of 20 wins and UseTarget is 0,
  // while the target's coordinates are still stored.
  p[1].Easting = 2000, p[1].Northing = 3000, p[1].Direction = 20, p[1].TargetEasting = 5,
  p[1].TargetNorthing = 6, p[1].Height = 3.0, p[1].IncAngle = 50, p[1].Pitch = -2;
  p[2].Easting = 9000, p[2].Northing = 9000;
  const CImportResult r = CPointTextImport::AppendViewpoints(wire, p, false, false);
  // The point at 9000, 9000 is off the region, yet it is appended with the others and the result
  // is ok; the message is a notice. The refusal further down comes when no point is on the region.
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.message, "1 points are not on the map region.");
  ASSERT_EQ(wire.GetViewpointCount(), before + 3);
  const CViewPoint* a = wire.GetViewpointAt(before + 1);
  EXPECT_EQ(a->UseTarget, 1);
  EXPECT_NEAR(a->ViewDirection, 135.0, 1e-4);
  const CViewPoint* b = wire.GetViewpointAt(before + 2);
  EXPECT_EQ(b->UseTarget, 0);
  EXPECT_FLOAT_EQ(b->ViewDirection, 20.0f);
  EXPECT_EQ(b->TargetEasting, 5);
  EXPECT_DOUBLE_EQ(b->ViewEyeHeight, 3.0);
  EXPECT_FLOAT_EQ(b->ViewIncAngle, 50.0f);
  EXPECT_FLOAT_EQ(b->ViewPitch, -2.0f);
  EXPECT_EQ(wire.GetViewpointAt(before + 3)->Ident, a->Ident + 2);

  // Every point off the region: nothing appended, not even with delete-all.
  std::vector<CImportedViewpoint> off(2);
  off[0].Easting = off[1].Easting = 99999;
  EXPECT_EQ(CPointTextImport::AppendViewpoints(wire, off, true, false).message,
            "None of the viewpoints are on the map region.");
  // The region is checked before anything is deleted, so a refused import with delete-all costs no
  // viewpoint.
  EXPECT_EQ(wire.GetViewpointCount(), before + 3);
  // Delete-all starts the identifiers again at 1.
  p.resize(1);
  ASSERT_TRUE(CPointTextImport::AppendViewpoints(wire, p, true, false).ok);
  ASSERT_EQ(wire.GetViewpointCount(), 1);
  EXPECT_EQ(wire.GetViewpointAt(1)->Ident, 1);
}

TEST_F(RegionFixture, ViewpointsAndLocatorsAppendFromOtherFiles) {
  CQvWireData source(project.get());
  source.SetMapRegion(&project->GetMapRegion());
  for (int i = 0; i < 2; ++i) {
    CViewPoint* v = source.AddViewpoint();
    v->ViewEasting = 1500 + 100 * i;
    v->ViewNorthing = 2500;
    v->Title = "S" + std::to_string(i);
    v->ViewID = "designer";
    v->TurbineDiameter = 77;
  }
  const std::string path = dir / "S.VPT";
  ASSERT_TRUE(source.OnSaveDocument(path));
  CQvWireData wire(project.get());
  wire.SetMapRegion(&project->GetMapRegion());
  wire.AddViewpoint();
  const int32_t before = wire.GetViewpointCount(), added = source.GetViewpointCount();
  ASSERT_TRUE(CPointTextImport::AppendViewpointFile(wire, project.get(), &project->GetMapRegion(), path, false).ok);
  ASSERT_EQ(wire.GetViewpointCount(), before + added);
  const CViewPoint* v = wire.GetViewpointAt(before + added);
  // The numbering goes on from the viewpoint that was already there: the last one added is higher
  // by the number of viewpoints in the file.
  EXPECT_EQ(v->Ident, wire.GetViewpointAt(before)->Ident + added);
  EXPECT_EQ(v->Title, "S1");
  EXPECT_EQ(v->ViewEasting, 1600);
  EXPECT_FLOAT_EQ(v->TurbineDiameter, 77.0f);
  // ViewID is left empty on the way in, whereas other fields such as the turbine diameter come
  // across as saved.
  EXPECT_TRUE(v->ViewID.empty());
  EXPECT_EQ(CPointTextImport::AppendViewpointFile(wire, project.get(), nullptr, dir / "none.VPT", false).message,
            "Could not open " + dir / "none.VPT");
  // OK with no file chosen asks for one, and leaves the viewpoints as they were.
  const int32_t kept = wire.GetViewpointCount();
  const CImportResult none = CPointTextImport::AppendViewpointFile(wire, project.get(), nullptr, "", true);
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.message, "Please select a file");
  EXPECT_EQ(wire.GetViewpointCount(), kept);

  CQvMontageData run(project.get());
  run.AddLocator(1200, 2200);
  // AddLocator extends parallel vectors, one per property, so back() in each of them is the
  // locator just added.
  run.LabelHeight.back() = 5;
  run.Label.back() = "L1";
  run.GetWireData().SetDefaultViewpoint();  // a run always holds its viewpoint
  const std::string runPath = dir / "R.QVV";
  ASSERT_TRUE(run.OnSaveDocument(runPath));
  CQvMontageData to(project.get());
  to.AddLocator(1, 2);
  ASSERT_TRUE(CPointTextImport::AppendLocatorFile(to, project.get(), nullptr, runPath, true).ok);
  ASSERT_EQ(to.GetLocatorCount(), 1);
  EXPECT_EQ(to.Easting[0], 1200);
  EXPECT_DOUBLE_EQ(to.LabelHeight[0], 5.0);
  EXPECT_EQ(to.Label[0], "L1");
  // Locators are numbered from 1 while the vectors are indexed from 0, so a current number of 0
  // stands for none.
  EXPECT_EQ(to.m_nCurrentLocator, 0);
  CQvMontageData empty(project.get());
  empty.GetWireData().SetDefaultViewpoint();
  ASSERT_TRUE(empty.OnSaveDocument(dir / "E.QVV"));
  EXPECT_EQ(CPointTextImport::AppendLocatorFile(to, project.get(), nullptr, dir / "E.QVV", true).message,
            "Could not find any locators in the appending file");
  // A file without locators is refused before the existing ones are deleted.
  EXPECT_EQ(to.GetLocatorCount(), 1);
  EXPECT_EQ(CPointTextImport::AppendLocatorFile(to, project.get(), nullptr, "", true).message,
            "Please select a file");
  EXPECT_EQ(to.GetLocatorCount(), 1);
}

TEST(PointImport, LocatorsFixedFromColumnOneAndFree) {
  CLocatorImportSettings s;
  s.Format = 1;
  s.Easting = {0, 6};  // start 0 reads from column 1
  s.Northing = {7, 14};
  s.FileName = "x";
  std::vector<CImportedLocator> p;
  ASSERT_TRUE(ReadLoc("410600 5610900\n", s, p).ok);
  EXPECT_EQ(p[0].Easting, 410600);
  EXPECT_EQ(p[0].Northing, 5610900);
  EXPECT_TRUE(p[0].Label.empty());
  EXPECT_EQ(ReadLoc("4106\n", s, p).message, "The line of text for point 1 is not long enough");
  EXPECT_EQ(ReadLoc("410600\t5610900\n", s, p).message,
            "There are tabs in the appending data,\nwhich are not allowed with fixed format.");

  CLocatorImportSettings f;
  f.Easting = {1, 1};
  f.Northing = {2, 1};
  f.MarkerHeight = {3, 1};
  f.ReadLabel = 1;
  f.Label = {4, 1};
  f.UseDefLabelHeight = 1;
  f.DefLabelHeight = 12;
  f.FileName = "x";
  ASSERT_TRUE(ReadLoc("1 2 3 Gate post\r\n4,5\n", f, p).ok);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].Label, "Gate post");
  EXPECT_DOUBLE_EQ(p[0].MarkerHeight, 3.0);
  EXPECT_DOUBLE_EQ(p[0].LabelHeight, 12.0);
  // The second line, "4,5", stops after the northing. Fields missing at the end do not refuse a
  // free line; its label is just empty.
  EXPECT_TRUE(p[1].Label.empty());
  EXPECT_EQ(ReadLoc("", f, p).message, "Did not find any points in the appending file");
  f.HeaderLines = 1;
  EXPECT_EQ(ReadLoc("", f, p).message, "Unexpected end of file in header of appending file");

  CQvMontageData run(nullptr);
  run.AddLocator(9, 9);
  f.HeaderLines = 0;
  ReadLoc("1 2 3 A\n", f, p);
  CPointTextImport::AppendLocators(run, p, false);
  ASSERT_EQ(run.GetLocatorCount(), 2);
  EXPECT_EQ(run.Label[1], "A");
  EXPECT_EQ(run.m_nCurrentLocator, 0);
}

TEST(PointImport, SettingsChecksName) {
  using F = CViewpointImportSettings;
  // Each case changes valid settings and names the message expected; an empty message means that
  // the settings pass. In the overlap case the ranges share column 10, which ends one and starts
  // the other, while a title from column 21 is fine because the values end at 20.
  struct Case {
    const char* what;
    std::function<void(F&)> change;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"no file", [](F& s) { s.FileName.clear(); }, "Please specify a file name"},
      {"fixed end before start", [](F& s) { s.Format = 1, s.Pitch = {9, 8}; }, "End character cannot be less than start"},
      {"fixed overlap", [](F& s) { s.Format = 1, s.Easting = {1, 10}, s.Northing = {10, 20}; },
       "There is an overlap between East and North"},
      {"fixed title before values", [](F& s) { s.Format = 1, s.ReadTitle = 1, s.Title = {5, 9}; },
       "Title must start after all other values"},
      {"fixed title at 0", [](F& s) { s.Format = 1, s.ReadTitle = 1, s.Title = {0, 0}; },
       "Title character start cannot be 0"},
      {"fixed fine", [](F& s) { s.Format = 1, s.ReadTitle = 1, s.Title = {21, 40}; }, ""},
      {"free easting twice", [](F& s) { s.Pitch = {1, 0}; }, "Others must be a different position to Easting"},
      {"free northing twice", [](F& s) { s.Height = {2, 0}; }, "Others must be a different position to Northing"},
      {"free target twice", [](F& s) { s.TargetEasting = {3, 0}, s.Direction = {3, 0}; },
       "Others must be a different position to target Easting"},
      {"free direction and pitch", [](F& s) { s.Direction = {4, 0}, s.Pitch = {4, 0}; },
       "Direction, included angle and pitch must have different positions"},
      {"free angle and pitch", [](F& s) { s.IncAngle = {4, 0}, s.Pitch = {4, 0}; },
       "Included angle and pitch must have different positions"},
      {"free title not last", [](F& s) { s.ReadTitle = 1, s.Title = {3, 0}, s.Pitch = {4, 0}; },
       "Title position must be after all other values"},
      {"free fine", [](F& s) { s.ReadTitle = 1, s.Title = {5, 0}, s.Pitch = {4, 0}; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    F s;
    s.Easting = {1, 10};
    s.Northing = {11, 20};
    // The start of the case's name picks the base settings: names with "free" in front get field
    // positions 1 and 2, the others column ranges. A free case named otherwise would have its
    // northing at position 11.
    if (std::string(c.what).rfind("free", 0) == 0) s.Easting = {1, 0}, s.Northing = {2, 0};
    s.FileName = "x";
    c.change(s);
    const CImportResult r = CPointTextImport::CheckViewpointSettings(s);
    EXPECT_EQ(r.message, c.message);
    EXPECT_EQ(r.ok, std::string(c.message).empty());
  }
  CLocatorImportSettings l;
  l.FileName = "x";
  l.Easting = {1, 1};
  l.Northing = {2, 1};
  l.LabelHeight = {3, 1};
  l.MarkerHeight = {3, 1};
  EXPECT_EQ(CPointTextImport::CheckLocatorSettings(l).message, "Others must be a different position to height");
  l.Format = 1;
  // With Format 1 the second number is an end column, so 5 to 4 runs backwards.
  l.Easting = {5, 4};
  EXPECT_EQ(CPointTextImport::CheckLocatorSettings(l).message, "End column cannot be less than start");
}

}  // namespace
