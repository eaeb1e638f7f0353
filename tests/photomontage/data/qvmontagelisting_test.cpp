// The run-data listing's lines for the sample run and for the branches of blades, Earth's
// curvature, wind farms, viewpoint and fog; the lines the printed listing expects.
#include "photomontage/data/qvmontagelisting.h"

#include "datadocs/project/qvproject.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/messagebox.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Flattens the listing body to plain text, one string for each item. A Wrapped item keeps its
// label in firstPrefix apart from its text, so the two are joined again here and the comparisons
// below see the whole line unbroken.
std::vector<std::string> Lines(const CQvMontageData& run) {
  std::vector<std::string> out;
  for (const CListingItem& item : MontageListingBody(run))
    out.push_back(item.kind == CListingItem::Wrapped ? item.firstPrefix + item.text : item.text);
  return out;
}

// Only a whole line counts as found, so the padding before the colon and the number of decimals
// must match too.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A run without a project, for the branch tests. The message script is declared before the run, so
// it is built first and destroyed last, and a message raised while the run is made or destroyed
// still lands in it.
struct ListingRun {
  plat::ScopedScriptedMessages quiet;
  CQvMontageData run{nullptr};
  // The branch tests change the first viewpoint's flags through GetFirstViewpoint(), so one has to
  // exist before they start.
  ListingRun() { run.GetWireData().SetDefaultViewpoint(); }
};

}  // namespace

// Compares the complete body at once, so a line that is added, lost or moved fails here, while the
// later tests look only at the lines around one heading.
TEST(MontageListing, TheSampleRunListsEverySectionInOrder) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  qvtest::CopySamples(dir);
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
  CQvMontageData run(&project);
  ASSERT_TRUE(run.OnOpenDocument(dir / "Sample/Photomontage/SMP01.QVV"));
  // The heading comes from a separate function and ends with its own blank line, which is why the
  // body's list below starts directly with the Created line.
  const std::vector<std::string> heading = MontageListingHeading(run, "SMP01.QVV");
  EXPECT_EQ(heading, (std::vector<std::string>{"Project name              : SAMPLE",
                                               "Photomontage run file     : SMP01.QVV", ""}));
  // The sample generator stamps the run with the time it was written.
  auto stamp = [&](const char* time, const char* date) {
    const std::string text = qvtest::ReadAll(dir / "Sample/Photomontage/SMP01.QVV");
    // A key is found only directly after a newline, so a longer key ending in the same word cannot
    // match. For TimeCreated, 11 characters, the search skips 13 from the newline to pass the
    // equals sign, then any spaces, and takes the rest up to the line break. An absent key gives
    // an empty string.
    auto value = [&](const std::string& key) {
      const size_t at = text.find("\n" + key + "=");
      if (at == std::string::npos) return std::string();
      const size_t start = text.find_first_not_of(' ', at + key.size() + 2);
      return text.substr(start, text.find_first_of("\r\n", start) - start);
    };
    return value(time) + "  " + value(date);
  };
  const std::vector<std::string> expected = {
      "Created                   : " + stamp("TimeCreated", "DateCreated"),
      "Revised                   : " + stamp("TimeRevised", "DateRevised"),
      "Revision                  : 1",
      "Title                     : Six turbines from the lane",
      "Author                    : Quorvane sample",
      "Comment                   : ",
      "",
      "GENERAL",
      "Photograph file           : .\\Photomontage\\Photos\\SMP01.jpg",
      "Photograph angle          : 0.00",
      "Turbine file              : No override",
      "Wind direction            : 225.00",
      "Random blade angle used",
      "EARTH'S RADIUS",
      "Using Earth's radius      : 6370",
      "Not using atmospheric refraction.",
      "",
      "WIND FARM LAYOUTS",
      "Number of wind farms      : 1",
      "Main wind farm            : Layout1.QVL",
      "",
      "VIEWPOINT",
      "Title                     : From the lane south-west of the ridge",
      "Viewpoint easting         : 410600",
      "Viewpoint northing        : 5610900",
      "Viewpoint height          : 1.60",
      "Included angle            : 40.00",
      "Direction                 : 46.40",
      "Pitch angle               : 0.00",
      "Target easting            : 412700",
      "Target northing           : 5612900",
      "Turbine geometry specification is not used",
      "LIGHTING",
      "Sun easting               : 1000",
      "Sun northing              : -1000",
      "Sun altitude              : 1000",
      "Ambient light             : 70%",
      "Ambient variability       : 20%",
      "Diffuse light             : 30%",
      "Specular light            : 100%",
      "Brightness shift          : 0%",
      "Red shift                 : 0%",
      "Green shift               : 0%",
      "Blue shift                : 0%",
      "Blur level                : 0",
      "FOG",
      "Model                     : Fog is not specified."};
  EXPECT_EQ(Lines(run), expected);
  // Target used, geometry not: one line less than the full 48 + title + comment.
  EXPECT_EQ(MontageListingExpectedLines(run), 48 + 1 + 1 - 1);
}

// The cases vary the blade and curvature flags, and all of them share a viewpoint with turbine
// geometry but no target, the reverse of the sample run.
TEST(MontageListing, BladesCurvatureAndViewpointBranches) {
  struct Case {
    // fromLocation matters only when random is set: the first case has it at 1 and still lists the
    // fixed angle.
    int32_t random, fromLocation, curvature, refraction;
    const char* blades;
    const char* earth1;
    const char* earth2;
  } cases[] = {
      {0, 1, 1, 1, "Fixed blade angle         : 12.50", "Using Earth's radius      : 6000",
       "Atmospheric refraction    : 0.1300"},
      {1, 1, 1, 0, "Random blade angle from turbine location", "Using Earth's radius      : 6000",
       "Not using atmospheric refraction."},
      // Refraction is not listed without curvature, whatever its flag holds.
      {1, 0, 0, 1, "Random blade angle used", "Not using Earth's curvature.",
       "Not using atmospheric refraction."},
  };
  for (const Case& c : cases) {
    ListingRun f;
    f.run.BladeRandom = c.random;
    f.run.BladeRandomLoc = c.fromLocation;
    // Listed with two decimals as 12.50, while the refraction coefficient 0.13 set below is listed
    // with four, as 0.1300.
    f.run.BladeAngle = 12.5f;
    CQvWireData& set = f.run.GetWireData();
    set.UseCurvature = c.curvature;
    set.UseRefraction = c.refraction;
    set.RadiusKM = 6000;
    set.RefractCoeff = 0.13;
    CViewPoint* v = set.GetFirstViewpoint();
    ASSERT_NE(v, nullptr);
    v->UseTarget = 0;
    v->UseSpecGeom = 1;
    v->TurbineHuhHeight = 80.0f;
    v->TurbineDiameter = 90.5f;
    const std::vector<std::string> lines = Lines(f.run);
    // This heading follows the blade line with no blank line between, so it serves as the anchor:
    // one line back is the blade setting, one and two lines on are curvature and refraction.
    const auto at = std::find(lines.begin(), lines.end(), "EARTH'S RADIUS");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at - 1), c.blades);
    EXPECT_EQ(*(at + 1), c.earth1);
    EXPECT_EQ(*(at + 2), c.earth2);
    EXPECT_TRUE(Has(lines, "Target point is not used"));
    EXPECT_FALSE(Has(lines, "Turbine geometry specification is not used"));
    EXPECT_TRUE(Has(lines, "Turbine hub height        : 80.00"));
    EXPECT_TRUE(Has(lines, "Turbine diameter          : 90.50"));
    // The geometry now takes two lines and the unused target one, the mirror image of the sample
    // run, so the total is 49 again. Turning curvature off does not change it, because its lines
    // are replaced and not removed.
    EXPECT_EQ(MontageListingExpectedLines(f.run), 48 + 1 + 1 - 1);
  }
}

TEST(MontageListing, AdditionalWindFarmsAreNumberedAfterTheMainOne) {
  ListingRun f;
  f.run.LayoutFile = "Main.QVL";
  CQvWireData& set = f.run.GetWireData();
  // Entry 0 is the main wind farm and entries 1 and 2 are additional ones. m_nNoOfQuorvanes counts
  // the additional ones alone, so its 2 is listed as 3 wind farms. The main name is listed from
  // the run's own LayoutFile, as this test gives entry 0 no name.
  set.m_Farms.resize(3);
  set.m_Farms[1].LayoutFile = "East.QVL";
  set.m_Farms[2].LayoutFile = "West.QVL";
  set.m_nNoOfQuorvanes = 2;
  // The line break makes the title count as two lines in the expected total at the end, 48 + 2 + 2
  // + 1 - 2 = 51.
  f.run.m_header.Title = "one\r\ntwo";
  CViewPoint* v = set.GetFirstViewpoint();
  ASSERT_NE(v, nullptr);
  v->UseTarget = 0;
  v->UseSpecGeom = 0;
  const std::vector<std::string> lines = Lines(f.run);
  const auto at = std::find(lines.begin(), lines.end(), "WIND FARM LAYOUTS");
  ASSERT_NE(at, lines.end());
  // The half-open range covers five lines: the count, the main wind farm, the two additional ones
  // and the blank line that closes the section.
  EXPECT_EQ(std::vector<std::string>(at + 1, at + 6),
            (std::vector<std::string>{"Number of wind farms      : 3",
                                      "Main wind farm            : Main.QVL",
                                      "Additional wind farm  1   : East.QVL",
                                      "Additional wind farm  2   : West.QVL", ""}));
  // Two farms more, a two-line title, a viewpoint with neither target nor geometry.
  EXPECT_EQ(MontageListingExpectedLines(f.run), 48 + 2 + 2 + 1 - 2);
}

TEST(MontageListing, FogByModelAndColourSource) {
  // Model 0 ends the section after one line even with lights at 1. Start and End are listed for
  // model 3 alone, although every case sets them. Source 0 lists the stored colour, while 1 and 2
  // name the nacelle or the blade tip instead.
  struct Case {
    int32_t model, source, lights;
    std::vector<std::string> tail;  // the lines after "FOG"
  } cases[] = {
      {0, 0, 1, {"Model                     : Fog is not specified."}},
      {1, 0, 1,
       {"Model                     : Exponential fading.", "Density                   : 0.000250",
        "Colour, red, green, blue  : 1,  2,  3", "Fog is applied to aviation lights"}},
      {2, 1, 0,
       {"Model                     : Exponential squared fading.",
        "Density                   : 0.000250",
        "Fog colour from photo at each nacelle for a turbine.",
        "Fog is not applied to aviation lights"}},
      {3, 2, 1,
       {"Model                     : Linear fading from start to end.",
        "Density                   : 0.000250", "Start                     : 150.0",
        "End                       : 2500.5",
        "Fog colour from photo at each blade tip for a turbine.",
        "Fog is applied to aviation lights"}},
      // An unknown model lists no model line but still its colour and lights.
      {7, 0, 0, {"Colour, red, green, blue  : 1,  2,  3", "Fog is not applied to aviation lights"}},
  };
  for (const Case& c : cases) {
    ListingRun f;
    f.run.m_nFogModel = c.model;
    f.run.m_nFogColourSource = c.source;
    f.run.AVLights = c.lights;
    f.run.Density = 0.00025;
    f.run.Start = 150.0;
    f.run.End = 2500.5;
    // Red 1, green 2 and blue 3 are read from the top byte down; the lowest byte, 0xFF, is not
    // listed.
    f.run.FogColour = 0x010203FFu;
    const std::vector<std::string> lines = Lines(f.run);
    const auto at = std::find(lines.begin(), lines.end(), "FOG");
    ASSERT_NE(at, lines.end());
    // Fog is the last section, so comparing up to the end of the listing also catches a stray line
    // after it.
    EXPECT_EQ(std::vector<std::string>(at + 1, lines.end()), c.tail) << "model " << c.model;
  }
}
