/*
 * Checks how CQVFlowData reads, derives and writes flow settings in file formats 3, 4 and 5.
 * Format3 and Format5 supply the lines of a file body, TaggedFile puts the first line in front,
 * and the fixture's Open writes the result to disk and loads it. The tests then look at values
 * worked out from others, at defaults that survive when a section is absent, and at sections that
 * are skipped or refused. The round trip saves one filled document in each format and compares
 * what comes back.
 */
#include "datadocs/settings/qvflowdata.h"

#include "datadocs/settings/graphtitles.h"
#include "tests/datadocs/settings/settingsfixture.h"

using ddtest::Key;
using ddtest::Lines;
using ddtest::TaggedFile;

namespace {

// The caller's region line sits at index 10, just before [HEIGHTDATA], so lines that must follow
// it go in at index 11. The grid is 256 points at 50 spacing, an extent of 12800, which the radius
// figures below depend on.
std::vector<std::string> Format3(const std::string& regionLine) {
  return {"[GENERAL]", Key("Project", "SITE"), Key("NoOfWEPoints", "256"),
          Key("NoOfSNPoints", "256"), Key("WEOrigin", "1000"), Key("SNOrigin", "2000"),
          Key("WESpacing", "50"), Key("SNSpacing", "50"), Key("WEReference", "1100"),
          Key("SNReference", "2100"), regionLine, "[HEIGHTDATA]", Key("HeightCalculation", "1"),
          Key("MinimumHeight", "0.0"), Key("EdgeHeight", "100.0"),
          Key("HeightScaleFactor", "100.00"), Key("LengthScaleFactor", "2000.00"),
          "[ROUGHNESSDATA]", Key("RoughnessCalculation", "0"), Key("MinimumRoughness", "0.00010"),
          Key("EdgeRoughness", "0.04000"), Key("Z0Amplitude", "2.00000"),
          Key("Z0Reference", "0.04000"), Key("Z0Upstream", "0.04000"), "[ZEDERAZODATA]",
          Key("NoOfDirections", "12"), Key("FirstDirection", "0.00"), Key("NoOfHeights", "2"),
          Key("Height", "10.00"), Key("Height", "50.00")};
}

// A format-5 file: GENERAL, REGION, then the lines given, then the analysis lines.
std::vector<std::string> Format5(const std::vector<std::string>& middle,
                                 const std::vector<std::string>& analysis) {
  // The region is 100 by 200 points at 25 spacing, so its extents are 2500 and 5000. No
  // [ENDZEDERAZO] is added; a test that wants the closing tag passes it in the last argument.
  std::vector<std::string> l = {"[GENERAL]", Key("Project", "SITE"), "[ENDGENERAL]", "[REGION]",
                                Key("NoOfWEPoints", "100"), Key("NoOfSNPoints", "200"),
                                Key("WEOrigin", "0"), Key("SNOrigin", "0"), Key("WESpacing", "25"),
                                Key("SNSpacing", "25"), Key("InnerRegion", "50"),
                                Key("OuterRegion", "90"), Key("SquareRegion", "1"), "[ENDREGION]"};
  l.insert(l.end(), middle.begin(), middle.end());
  l.insert(l.end(), analysis.begin(), analysis.end());
  return l;
}

struct FlowTest : ddtest::SettingsTest {
  // The document is returned even when reading fails, so a test must look at last before it trusts
  // the fields. Each call overwrites last, and it must therefore be checked before the next Open.
  std::unique_ptr<CQVFlowData> Open(const std::string& name, const std::string& bytes) {
    auto f = std::make_unique<CQVFlowData>(project.get());
    last = f->OnOpenDocument(dir.Write(name, bytes));
    return f;
  }
  bool last = false;
};

}  // namespace

TEST_F(FlowTest, OldActiveRadiusGivesTheInnerRegion) {
  auto f = Open("Old.QVF", TaggedFile("[ZEDERAZO]", "3.1", Format3(Key("ActiveRadius", "1000"))));
  ASSERT_TRUE(last) << Messages();
  // The fraction is cut off after the half is added, so 16.125 becomes 16.
  EXPECT_EQ(f->InnerRegion, 16);  // 1000 x 200 / 12800 + 0.5 = 16.125
  // Format 3 with ActiveRadius says nothing of the outer or square region, so 90 and 0 are not
  // from the file.
  EXPECT_EQ(f->OuterRegion, 90);
  EXPECT_EQ(f->SquareRegion, 0);
  EXPECT_EQ(f->ActiveRadius, 1000);
  // Comes from WEReference, which this old format uses in place of a rose position.
  EXPECT_EQ(f->East, 1100);
  EXPECT_EQ(f->NoOfRoses, 1);
  EXPECT_EQ(f->m_use, std::vector<int32_t>{1});
  EXPECT_EQ(f->Height1, 1);
  EXPECT_EQ(f->Height2, 2);
  ASSERT_EQ(f->m_directions.size(), 12u);
  // Twelve directions from 0 lie 30 apart, so the last is 11 x 30 = 330.
  EXPECT_FLOAT_EQ(f->m_directions[11], 330);

  auto g = Open("New.QVF", TaggedFile("[ZEDERAZO]", "3.1", Format3(Key("InnerRegion", "80"))));
  ASSERT_FALSE(last);  // InnerRegion needs OuterRegion and SquareRegion after it
  auto lines = Format3(Key("InnerRegion", "80"));
  // Puts the two keys straight after InnerRegion, the order in which the reader expects them.
  lines.insert(lines.begin() + 11, {Key("OuterRegion", "90"), Key("SquareRegion", "1")});
  g = Open("New.QVF", TaggedFile("[ZEDERAZO]", "3.1", lines));
  ASSERT_TRUE(last) << Messages();
  // The reverse of the sum above: 80 x 12800 / 200 = 5120.
  EXPECT_EQ(g->ActiveRadius, 5120);
  EXPECT_EQ(g->InnerRegion, 80);
}

TEST_F(FlowTest, FirstDirectionGivesEvenDirections) {
  auto f = Open("Even.QVF",
                TaggedFile("[ZEDERAZO]", "5.0",
                           Format5({"[CALCDATA]", Key("NoOfDirections", "12"),
                                    Key("FirstDirection", "17.0"), Key("NoOfHeights", "1"),
                                    Key("Height", "40.00"), "[ENDCALCDATA]"},
                                   {})));
  ASSERT_TRUE(last) << Messages();
  ASSERT_EQ(f->m_directions.size(), 12u);
  // The 17 degrees in the file do not shift the directions; they start at 0 and step by 360 / 12.
  for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(f->m_directions[i], 30.0f * i);
  EXPECT_EQ(f->ActiveRadius, 625);  // min(2500, 5000) x 50 / 200
}

TEST_F(FlowTest, OneRoseIsAlwaysInUseWithFullConfidence) {
  std::vector<std::string> roses = {"[ANALYSIS]", "[ROSES]", Key("AverageType", "1"),
                                    Key("AveragePower", "2"), Key("NoOfRoses", "1"), "[ROSE]",
                                    Key("Use", "0"), Key("East", "500"), Key("North", "600"),
                                    Key("Confidence", "50.00"), Key("RoseFile", "Mast.QVR"),
                                    "[ENDROSE]", "[ENDROSES]", "[ENDANALYSIS]", "[ENDZEDERAZO]"};
  auto f = Open("One.QVF", TaggedFile("[ZEDERAZO]", "5.0", Format5({}, roses)));
  ASSERT_TRUE(last) << Messages();
  // The file says Use 0 and 50 per cent, but a single rose cannot be switched off or share its
  // weight, so both values are replaced on reading.
  EXPECT_EQ(f->m_use[0], 1);
  EXPECT_EQ(f->m_confidence[0], 100.0);
  EXPECT_EQ(f->East, 500);
  EXPECT_EQ(f->RoseFile, "Mast.QVR");
  ASSERT_TRUE(f->OnSaveDocument(dir / "One2.QVF"));
  auto lines = Lines(qvtest::ReadAll(dir / "One2.QVF"));
  auto at = std::find(lines.begin(), lines.end(), "[ROSE]");
  ASSERT_NE(at, lines.end());
  // Offsets count lines from [ROSE]: Use is 1, East 2, North 3 and Confidence 4. The saved file
  // must carry the corrected values, not those first read.
  EXPECT_EQ(at[1], Key("Use", "1"));
  EXPECT_EQ(at[4], Key("Confidence", "100.00"));

  // No roses at all: the writer's own empty list reads back.
  CQVFlowData empty(project.get());
  ASSERT_TRUE(empty.OnSaveDocument(dir / "None.QVF"));
  CQVFlowData back(project.get());
  ASSERT_TRUE(back.OnOpenDocument(dir / "None.QVF")) << Messages();
  EXPECT_EQ(back.NoOfRoses, 0);
}

TEST_F(FlowTest, UnknownAndMisplacedSectionsAreSkipped) {
  std::vector<std::string> lines = Format5(
      {"[PLUGIN]", Key("Name", "x"), "[ENDPLUGIN]", "[HEIGHTDATA]", Key("HeightCalculation", "0"),
       Key("MinimumHeight", "5.0"), Key("EdgeHeight", "90.0"), Key("HeightScaleFactor", "1.00"),
       Key("LengthScaleFactor", "2.00"), "[ENDHEIGHTDATA]", "[UPSTREAMZ0]",
       Key("IncludedAngle", "20.00"), "[ENDUPSTREAMZ0]"},
      {});
  auto f = Open("Cut.QVF", TaggedFile("[ZEDERAZO]", "5.0", lines));
  ASSERT_TRUE(last) << Messages();  // ends after [ENDUPSTREAMZ0]
  // Proves that reading resumed properly after the unknown [PLUGIN] section, whose contents were
  // passed over.
  EXPECT_EQ(f->HeightCalculation, 0);
  EXPECT_FLOAT_EQ(f->IncludedAngle, 20);
  // This and the Weibull scale have no line in the file, so they show that defaults remain when
  // the file ends early.
  EXPECT_EQ(f->TurbineCalc, 0);
  EXPECT_FLOAT_EQ(f->WeibullScale, 9.027f);

  // Here [REGION] is a known section in the wrong place, nested in [ANALYSIS].
  std::vector<std::string> late = {"[GENERAL]", Key("Project", "SITE"), "[ENDGENERAL]",
                                   "[ANALYSIS]", "[REGION]", Key("NoOfWEPoints", "10"),
                                   "[ENDREGION]", "[ENDANALYSIS]", "[ENDZEDERAZO]"};
  auto g = Open("Late.QVF", TaggedFile("[ZEDERAZO]", "5.0", late));
  ASSERT_TRUE(last) << Messages();
  // The 10 in the misplaced section is ignored and the default stays.
  EXPECT_EQ(g->NoOfWEPoints, 256);
}

TEST_F(FlowTest, RunNameAndProjectFileLine) {
  std::vector<std::string> withFile = {"[GENERAL]", Key("Project", "SITE"),
                                       Key("ProjectFile", "C:\\Sites\\Site.QVP"), "[ENDGENERAL]",
                                       "[ENDZEDERAZO]"};
  // Only the last extension is removed, so the dot inside the run name survives.
  auto f = Open("Ridge.north.QVF", TaggedFile("[ZEDERAZO]", "4.1", withFile));
  ASSERT_TRUE(last) << Messages();
  EXPECT_EQ(f->m_strRunName, "Ridge.north");
  // The same lines under format 5.0 are refused, as ProjectFile is accepted in 4.1 but not here,
  // and the message quotes that line.
  auto g = Open("Five.QVF", TaggedFile("[ZEDERAZO]", "5.0", withFile));
  EXPECT_FALSE(last);
  EXPECT_NE(Messages().find("Failure has been caused by line:\n" + Key("ProjectFile", "C:\\Sites\\Site.QVP")),
            std::string::npos)
      << Messages();
}

TEST_F(FlowTest, RoundTripInEveryFormat) {
  QVGraphTitles titles;
  titles.Main = "Speed-up";
  titles.Sub2Show = 1;
  CQVFlowData f(project.get());
  // The document only points at the titles, so they must outlive its use; they are declared first
  // for that reason.
  f.m_pGraphTitles = &titles;
  f.NoOfWEPoints = 128;
  f.WESpacing = 40;
  f.NoOfDirections = 3;
  // Uneven on purpose: a format that stores only a count cannot reproduce them, which tells the
  // formats apart below.
  f.m_directions = {10, 100, 200};
  f.NoOfHeights = 2;
  f.m_heights = {30, 80};
  // Index 2 is the last of the three directions, so losing or shifting the table's entries would
  // show.
  f.m_upstreamZ0[2] = 0.3f;
  f.m_upstreamDistance[2] = 1500;
  f.m_upstreamApplied[2] = 1;
  f.MeanWindSpeed = 7.25f;
  f.DensityCorrection = 2;
  f.Altitude = 350;
  f.ProfileSpec = 1;
  f.TurbineCalc = 1;
  f.TurbineFile = "K60.WTD";
  f.NoOfRoses = 2;
  f.m_use = {1, 0};
  f.m_east = {10, 20};
  f.m_north = {30, 40};
  f.m_confidence = {80, 20};
  f.m_roseFiles = {"A.QVR", "B.QVR"};
  for (int format : {5, 4, 3}) {
    SCOPED_TRACE(format);
    f.m_nOutputFormat = format;
    const std::string path = dir / ("R" + std::to_string(format) + ".QVF");
    ASSERT_TRUE(f.OnSaveDocument(path)) << Messages();
    // Fresh titles and a fresh document for each format, so nothing can pass because an earlier
    // round left it there.
    QVGraphTitles readTitles;
    CQVFlowData r(project.get());
    r.m_pGraphTitles = &readTitles;
    ASSERT_TRUE(r.OnOpenDocument(path)) << Messages();
    EXPECT_EQ(r.GetFormatRead(), format);
    EXPECT_EQ(r.NoOfWEPoints, 128);
    EXPECT_EQ(r.WEExtent, 128 * 40);
    EXPECT_EQ(r.m_heights, f.m_heights);
    EXPECT_FLOAT_EQ(r.m_upstreamZ0[2], 0.3f);
    EXPECT_EQ(r.m_upstreamDistance[2], 1500);
    EXPECT_EQ(r.m_upstreamApplied[2], 1);
    EXPECT_FLOAT_EQ(r.MeanWindSpeed, 7.25f);
    EXPECT_EQ(r.DensityCorrection, 2);
    EXPECT_FLOAT_EQ(r.Altitude, 350);
    EXPECT_EQ(r.ProfileSpec, 1);
    EXPECT_EQ(r.TurbineFile, "K60.WTD");
    if (format == 3) {
      // Uneven directions, the roses and the turbine switch are not part of format 3.
      EXPECT_EQ(r.m_directions, (std::vector<float>{0, 120, 240}));
      // Two roses were saved, but reading format 3 gives the single rose made from the reference
      // point.
      EXPECT_EQ(r.NoOfRoses, 1);
      EXPECT_EQ(r.TurbineCalc, 0);
    } else {
      EXPECT_EQ(r.m_directions, f.m_directions);
      EXPECT_EQ(r.NoOfRoses, 2);
      EXPECT_EQ(r.m_roseFiles, f.m_roseFiles);
      EXPECT_EQ(r.m_use, f.m_use);
      EXPECT_EQ(r.m_confidence, f.m_confidence);
      // East follows the first rose in the list, not the second at 20.
      EXPECT_EQ(r.East, 10);
      EXPECT_EQ(r.TurbineCalc, 1);
      // Graph titles travel only in format 5; after format 4 the fresh object still holds its
      // initial values.
      EXPECT_EQ(readTitles.Main, format == 5 ? "Speed-up" : "");
      EXPECT_EQ(readTitles.Sub2Show, format == 5 ? 1 : 0);
    }
  }
}

TEST_F(FlowTest, MoreDirectionsThanTheUpstreamTableHolds) {
  CQVFlowData f(project.get());
  f.NoOfDirections = 40;
  // The list is made as long as the count, so the save fails on the limit of 36 and not on a
  // mismatch between the two.
  f.m_directions.assign(40, 0.0f);
  EXPECT_FALSE(f.OnSaveDocument(dir / "Many.QVF"));
  EXPECT_NE(Messages().find("at most 36 directions"), std::string::npos) << Messages();
  // Reading fails as well, with a [CALCDATA] section that goes no further than the count of 40.
  auto g = Open("Many.QVF", TaggedFile("[ZEDERAZO]", "5.0",
                                       Format5({"[CALCDATA]", Key("NoOfDirections", "40")}, {})));
  EXPECT_FALSE(last);
}
