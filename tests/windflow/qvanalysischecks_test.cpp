/*
 * Checks the rules behind the analysis dialogs by calling them as plain functions. A test fills a
 * struct with a page's values, and the functions correct it in place, return which controls are
 * enabled, or return a problem that carries a message and the control it belongs to; with nothing
 * wrong the problem tests false. A warning comes back separately and can accompany success. File
 * checks look in a temporary project folder.
 */
#include "windflow/qvanalysischecks.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The temporary stream closes at the end of the statement, so the file is on disk when the next
// call looks for it.
void Touch(const std::string& path) { std::ofstream(path) << "x"; }

// A calculated run with a height calculation on a 64 x 64 grid of 50 m, inner region 80.
CQVProfPageValues CalculatedRun() {
  CQVProfPageValues v;
  v.heights = {40.0f, 60.0f};
  v.lower = 0;
  v.upper = 1;
  v.weOrigin = 10000;
  v.snOrigin = 20000;
  v.weSize = v.snSize = 3200;
  // The reference point starts at the domain centre, so a test can add an offset and know the
  // distance.
  v.east = v.weOrigin;
  v.north = v.snOrigin;
  return v;
}

}  // namespace

TEST(GraphTypeDialog, OpeningChoiceAndLists) {
  // No turbine file: a turbine quantity falls back; indices beyond their lists reset.
  CQvGraphTypeChoice c{6, 1, 5, 2, 9};
  // With two heights and twelve directions, height 5 is past the end and becomes 0, while
  // directions 2 and 9 stay.
  OpenGraphTypeChoice(c, 2, 12, 12, false);
  EXPECT_EQ(c.quantity, 0);
  EXPECT_EQ(c.plotType, 1);
  EXPECT_EQ(c.height, 0);
  EXPECT_EQ(c.calcDirection, 2);
  EXPECT_EQ(c.roseDirection, 9);
  CQvGraphTypeChoice t{5, 0, 1, 0, 0};
  OpenGraphTypeChoice(t, 2, 12, 12, true);
  EXPECT_EQ(t.quantity, 5);
  EXPECT_EQ(t.height, 1);

  // Quantities 3 and 5 are tried both ways: the rose flag moves the choice from the second list to
  // the third.
  struct Case {
    int32_t quantity;
    bool rose;
    CQvGraphTypeLists lists;
  } const cases[] = {
      {0, false, {true, true, false}},  {1, true, {true, true, false}},   {2, true, {true, false, false}},
      {4, false, {true, false, false}}, {3, false, {true, true, false}},  {3, true, {true, false, true}},
      {5, false, {false, true, false}}, {5, true, {false, false, true}},  {6, true, {false, false, false}},
  };
  for (const Case& k : cases) EXPECT_EQ(GraphTypeLists(k.quantity, k.rose), k.lists) << k.quantity << k.rose;

  // Directions 3 and 7 differ so that the result tells which field was used. Quantity 1 ignores
  // the rose flag, quantity 2 follows it.
  CQvGraphTypeChoice d{1, 0, 0, 3, 7};
  EXPECT_EQ(GraphTypeDirection(d, true), 3);  // wind speed: calculation direction
  d.quantity = 2;
  EXPECT_EQ(GraphTypeDirection(d, true), 7);
  EXPECT_EQ(GraphTypeDirection(d, false), 3);
  EXPECT_EQ(GraphTypeListTexts({60.0f, 22.5f}), (std::vector<std::string>{"60.00", "22.50"}));
}

TEST(AnalysisProfilePage, ShowingAndEnabling) {
  CQVProfPageValues one;
  // A single height leaves no pair to choose, so source 0 turns into 2 and both indices go to 0.
  // Source 2 then needs a rose file, which the check asks for.
  one.heights = {60.0f};
  one.source = 0;
  one.lower = 3;
  one.upper = 4;
  ShowProfPage(one);
  EXPECT_EQ(one.source, 2);
  EXPECT_EQ(one.lower, 0);
  EXPECT_EQ(one.upper, 0);
  EXPECT_EQ(ProfPageEnabling(one), (CQVProfPageEnabling{true, false, false, true}));
  std::string warning;
  EXPECT_EQ(CheckProfPage(one, &warning).message, "A wind rose file has not been specified");

  CQVProfPageValues wasp = CalculatedRun();
  wasp.runFormat = 2;
  ShowProfPage(wasp);
  EXPECT_EQ(wasp.source, 2);
  EXPECT_EQ(ProfPageEnabling(wasp), (CQVProfPageEnabling{false, false, false, true}));

  CQVProfPageValues two = CalculatedRun();
  ShowProfPage(two);
  EXPECT_EQ(two.source, 0);
  EXPECT_EQ(ProfPageEnabling(two), (CQVProfPageEnabling{true, true, true, false}));
  // Equal heights fail as well: 60 is not greater than 60. The index goes back to 0 afterwards so
  // that the range error of east is the one seen.
  two.lower = 1;
  const CQVFlowPageProblem p = CheckProfPage(two, &warning);
  EXPECT_EQ(p.message, "The upper height must be greater than the lower");
  EXPECT_EQ(p.control, idcProfLower);
  two.lower = 0;
  two.east = -1;
  EXPECT_EQ(CheckProfPage(two, &warning).message, "Please enter an integer between 0 and 100000000.");
}

TEST(AnalysisProfilePage, ReferencePoint) {
  const std::string waspMsg =
      "The reference point is not on the WAsP grid region.\n\nChange the reference point or the domain.";
  const std::string gridMsg =
      "The reference point is not on the grid region.\n\nChange the reference point in the analysis data.";
  const std::string domainMsg =
      "The anemometer reference point is not within the calculation domain radius of  1550m.\n\n"
      "The reference point must be at least one grid spacing inside the domain.\n\n"
      "Change the reference point in the analysis data or increase the domain size.";
  const std::string innerWarning =
      "WARNING!\n\nThe anemometer reference point is not within the inner region radius of  1280m.\n\n"
      "If this is not intended change the reference point in the analysis data.\n"
      "Alternatively increase the domain size or the inner region percentage.";
  struct Case {
    int32_t format, heightCalc, dx, dy;
    std::string message, warning;
  } const cases[] = {
      {2, 1, 1575, -1575, "", ""},  // on the WAsP grid's edge
      {2, 1, 1576, 0, waspMsg, ""},
      {3, 1, 1600, 1600, "", ""},
      {4, 1, 0, -1601, gridMsg, ""},
      {0, 1, 1000, 0, "", ""},
      {0, 1, 1300, 0, "", innerWarning},
      {0, 1, 0, 1600, domainMsg, innerWarning},
      {0, 0, 1300, 0, "", ""},  // no height calculation: no inner-region warning
  };
  // Half the 3200 m side is 1600. Format 0 measures a radius: a warning beyond 80 % = 1280, an
  // error beyond 1600 - 50 = 1550, and 1600 brings both. Formats 2 and 3 limit each axis on its
  // own, since (1600, 1600) passes in format 3 though it is 2263 from the centre. Format 2 stops
  // half a spacing earlier, at 1575.
  for (const Case& c : cases) {
    CQVProfPageValues v = CalculatedRun();
    v.runFormat = c.format;
    v.heightCalculation = c.heightCalc;
    v.east += c.dx;
    v.north += c.dy;
    std::string warning;
    const CQVFlowPageProblem p = CheckReferencePoint(v, &warning);
    EXPECT_EQ(p.message, c.message) << c.format << " " << c.dx << " " << c.dy;
    EXPECT_EQ(warning, c.warning) << c.format << " " << c.dx << " " << c.dy;
    // East is named even when the north offset is the one at fault.
    if (p) {
      EXPECT_EQ(p.control, idcProfEast);
    }
  }
}

TEST(AnalysisProfilePage, RoseAndTurbineFiles) {
  qvtest::TempDir dir;
  const std::string project = dir.Path();
  Touch(project + "/rose.QVR");
  CQVProfPageValues v = CalculatedRun();
  v.projectFolder = project;
  v.source = 2;
  v.roseFile = "missing.QVR";
  std::string warning;
  EXPECT_EQ(CheckProfPage(v, &warning).message, "Could not find rose file\n\nmissing.QVR");
  // An absolute path inside the project folder is accepted and shortened in the struct to the bare
  // name.
  v.roseFile = project + "/rose.QVR";
  EXPECT_FALSE(CheckProfPage(v, &warning));
  EXPECT_EQ(v.roseFile, "rose.QVR");

  // A path that passes as given but is too long made absolute.
  const std::string longName(259 - project.size(), 'r');
  // Folder, slash and name make exactly 260 characters, one too many. The file exists, so the
  // length is what fails.
  Touch(project + "/" + longName);
  v.roseFile = longName;
  EXPECT_EQ(CheckProfPage(v, &warning).message,
            "The full file path must be less than 260 characters long:\n\n" + project + "/" + longName);

  std::string turbine;
  // An empty turbine name passes, but a name that is given must exist in the project folder.
  EXPECT_FALSE(CheckTurbinePage(turbine, project));
  turbine = "QV2000.WTD";
  const CQVFlowPageProblem p = CheckTurbinePage(turbine, project);
  EXPECT_EQ(p.message, "Could not find turbine file\n\nQV2000.WTD");
  EXPECT_EQ(p.control, idcTurbFile);
  Touch(project + "/QV2000.WTD");
  EXPECT_FALSE(CheckTurbinePage(turbine, project));
}

TEST(AnalysisClimatePage, EnablingAndDistributions) {
  CQVWindPageValues v;
  EXPECT_EQ(WindPageEnabling(v), (CQVWindPageEnabling{true, true, true, false, false}));
  v.source = 2;
  v.density = 1;
  EXPECT_EQ(WindPageEnabling(v), (CQVWindPageEnabling{false, false, false, false, true}));
  v.source = 1;
  // Choosing windSpec 1 swaps the third flag for the fourth; density is still 1 from the step
  // before, which keeps the last flag on.
  v.windSpec = 1;
  EXPECT_EQ(WindPageEnabling(v), (CQVWindPageEnabling{true, true, false, true, true}));

  CQVWindPageValues r;
  r.mean = 8.0f;
  r.scale = 1.0f;
  ChooseWindDistribution(r, 1);
  // The scale follows from the mean at k = 2: 8 / 0.8862 = 9.027, and the old value of 1 is
  // discarded.
  EXPECT_FLOAT_EQ(r.scale, 9.027f);
  EXPECT_FLOAT_EQ(r.shape, 2.0f);
  EXPECT_EQ(r.windSpec, 1);
  r.shape = 3.0f;
  ChooseWindDistribution(r, 0);  // from Weibull: the mean from A and k, then k = 2
  EXPECT_NEAR(r.mean, 9.027 * 0.8930, 0.002);
  EXPECT_FLOAT_EQ(r.shape, 2.0f);

  CQVWindPageValues w;
  w.windSpec = 1;
  w.scale = 10.0f;
  w.shape = 2.0f;
  // The check also fills in the mean from scale and shape: 10 x 0.8862 = 8.862.
  EXPECT_FALSE(CheckWindPage(w));
  EXPECT_NEAR(w.mean, 8.862, 0.002);
  w.height = 301.0f;
  const CQVFlowPageProblem p = CheckWindPage(w);
  EXPECT_EQ(p.message, "Please enter a number between 1 and 300.");
  EXPECT_EQ(p.control, idcWindHeight);
}

TEST(OutputDialogs, NamesAndExistingPairs) {
  const auto with = OutputFileNames("QVRun01", true);
  EXPECT_EQ(with[0], ".\\ZedeRazo\\Results\\QVRun01.FDV");
  EXPECT_EQ(with[5], ".\\ZedeRazo\\Results\\QVRun01.FME");
  EXPECT_TRUE(OutputEnergyEnabled(with));
  const auto without = OutputFileNames("QVRun01", false);
  EXPECT_EQ(without[3], ".\\ZedeRazo\\Results\\QVRun01.FMW");
  EXPECT_EQ(without[4], "");
  EXPECT_FALSE(OutputEnergyEnabled(without));

  qvtest::TempDir dir;
  const std::string folder = dir.Path() + "/";
  // Just .FMW is left out. A pair counts when both its files exist, so the middle one is off
  // although .FDW is there.
  for (const char* ext : {".FDV", ".FMV", ".FDW", ".FDE", ".FME"}) Touch(folder + "R1" + ext);
  const CQVOutputUse u = CheckExistingOutput(folder, "R1");
  EXPECT_EQ(u.use, (std::array<int32_t, 3>{1, 0, 1}));
  EXPECT_EQ(u.enabled, (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(CheckExistingOutput(folder, "R2").use, (std::array<int32_t, 3>{0, 0, 0}));
}
