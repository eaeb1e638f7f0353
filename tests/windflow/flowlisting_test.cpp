/*
 * Fills a run's settings by hand, without a project, and compares the listing and the short
 * display texts built from them with the expected wording. The listing comes as typed items, which
 * are flattened to plain lines so that a check can look for one whole line. The line count is
 * checked against the separately computed length, which has to follow the settings as they change.
 */
#include "windflow/flowlisting.h"

#include "datadocs/settings/qvflowdata.h"
#include "windflow/qvstreampagechecks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Keeps only the items that carry text. A wrapped item counts as one line with its first prefix in
// front, however many rows it would fill, and other kinds are dropped, so the result can be
// compared with FlowListingLength.
std::vector<std::string> Lines(const std::vector<CListingItem>& items) {
  std::vector<std::string> out;
  for (const CListingItem& i : items)
    if (i.kind == CListingItem::Line) out.push_back(i.text);
    else if (i.kind == CListingItem::Wrapped) out.push_back(i.firstPrefix + i.text);
  return out;
}

// Matches the whole line, so padding, column widths and rounding are all part of what is tested.
bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

struct FlowListingTest : ::testing::Test {
  CQVFlowData run{nullptr};
  void SetUp() override {
    run.SetProjectName("SMP");
    run.m_header.Title = "Ridge";
    run.NoOfDirections = 36;
    run.m_directions = FlowDirectionAngles(36);
    run.NoOfHeights = 2;
    run.m_heights = {60, 80};
    run.EdgeHeight = 100.5f;
    run.MinimumHeight = 12.49f;
    // Every second direction gets an upstream roughness. At 10 degrees a step, index 2 is 20
    // degrees and is applied, index 1 is 10 degrees and is not, which leaves 18 of each.
    for (int d = 0; d < 36; d += 2) {
      run.m_upstreamApplied[size_t(d)] = 1;
      run.m_upstreamZ0[size_t(d)] = 0.03f;
      run.m_upstreamDistance[size_t(d)] = 7000;
    }
    // Derive runs last, once the fields above are filled in.
    run.Derive(false);
  }
};

}  // namespace

TEST_F(FlowListingTest, ABuiltInRunListsItsSettingsInTheirLines) {
  const std::vector<std::string> lines = Lines(FlowListingBody(run));
  EXPECT_TRUE(Has(lines, "GENERAL DATA"));
  EXPECT_TRUE(Has(lines, "Number of wind directions : 36"));
  EXPECT_TRUE(Has(lines, "Topo. height calculation  : Yes"));
  EXPECT_TRUE(Has(lines, "Roughness calculation     : No"));
  // 100.5 has to come out as 101, so a half rounds up here and not to the even 100; 12.49 rounds
  // down to 12.
  EXPECT_TRUE(Has(lines, "Edge height               : 101"));
  EXPECT_TRUE(Has(lines, "Minimum height            : 12"));
  EXPECT_TRUE(Has(lines, "East West domain size     : 12800"));
  EXPECT_TRUE(Has(lines, "Inner region (%)          : 80"));
  EXPECT_TRUE(Has(lines, "Upstream included angle   :  30.00"));
  EXPECT_TRUE(Has(lines, "Direction, Z0, distance   :  20.00  0.0300    7000"));
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("Not applied for direction", 0) == 0; }),
            18);
  EXPECT_TRUE(Has(lines, "Not applied for direction :  10.00"));
  EXPECT_TRUE(Has(lines, "Calculated exponents used for wind profile"));
  EXPECT_TRUE(Has(lines, "Lower height              : 60.0"));
  EXPECT_TRUE(Has(lines, "Upper height              : 80.0"));
  EXPECT_TRUE(Has(lines, "No turbine file specified"));
  // One body line per line the printed listing is given.
  EXPECT_EQ(static_cast<int32_t>(lines.size()), FlowListingLength(run));
  EXPECT_EQ(FlowListingHeader(run)[0], "Project name              : SMP");

  // The same run now takes its profile from a rose file, which changes the lines listed, so the
  // length is compared once more.
  run.ProfileSpec = 2;
  run.RoseFile = "WindData\\RSMP001.QVR";
  const std::vector<std::string> rose = Lines(FlowListingBody(run));
  EXPECT_TRUE(Has(rose, "Wind rose specified       : WindData\\RSMP001.QVR"));
  EXPECT_EQ(static_cast<int32_t>(rose.size()), FlowListingLength(run));
  EXPECT_EQ(FlowDistributionText(run), "Not used");
  EXPECT_EQ(FlowProfileText(run), "Rose file used : WindData\\RSMP001.QVR");
}

// One source has two names: the long one in the listing and the short one in the display texts.
TEST_F(FlowListingTest, ImportedRunsNameTheirSource) {
  struct Case {
    int16_t format;
    const char* title;
    const char* listed;
    const char* shown;
  } const cases[] = {{2, "GENERAL DATA FROM WAsP RESOURCE FILE", "WAsP resource file", "WAsP RSF"},
                     {3, "GENERAL DATA FROM WindSim FILES", "WindSim files", "WindSim"},
                     {4, "GENERAL DATA FROM MeteoDyn FILES", "MeteoDyn files", "MeteoDyn"}};
  // Method 2 stays set for all three formats, and the source's name still takes the place of the
  // method.
  run.RoughnessCalculation = 2;
  for (const Case& c : cases) {
    run.m_header.Format = c.format;
    const std::vector<std::string> lines = Lines(FlowListingBody(run));
    EXPECT_TRUE(Has(lines, c.title)) << c.format;
    EXPECT_TRUE(Has(lines, std::string("Topo. height calculation  : ") + c.listed)) << c.format;
    EXPECT_TRUE(Has(lines, std::string("Roughness calculation     : ") + c.listed)) << c.format;
    EXPECT_EQ(FlowHeightCalculationText(run), c.shown);
    EXPECT_EQ(FlowRoughnessCalculationText(run), c.shown);
  }
  // With format 1 the same method 2 shows under its own name, so the format decides before the
  // method does.
  run.m_header.Format = 1;
  EXPECT_EQ(FlowRoughnessCalculationText(run), "Alternate");
  run.RoughnessCalculation = 1;
  EXPECT_EQ(FlowRoughnessCalculationText(run), kSpectralRoughnessLabel);
  run.DensityCorrection = 2;
  EXPECT_EQ(FlowDensityText(run), "At atlitude");
}
