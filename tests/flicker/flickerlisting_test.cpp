// The run-data listing and the run-data dialog's texts.
#include "flicker/flickerlisting.h"

#include "datadocs/project/qvproject.h"
#include "flicker/calc/flikdata.h"
#include "platform/messagebox.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Turns the items into whole lines for comparison. A wrapped item keeps its label in firstPrefix
// apart from the text, so the two are joined; other items carry the complete line in text.
std::vector<std::string> Lines(const std::vector<CListingItem>& items) {
  std::vector<std::string> out;
  for (const CListingItem& i : items)
    out.push_back(i.kind == CListingItem::Wrapped ? i.firstPrefix + i.text : i.text);
  return out;
}

struct ShadeListing : ::testing::Test {
  void SetUp() override {
    run.SetProjectName("Sample");
    run.m_header.Title = "Flicker";
    run.m_header.Author = "Ann";
    run.m_header.Comment = "One line";
    run.LayoutFile = "Layout1.QVL";
    run.MaxMetres = 2500;
    run.ShadowYear = 2025;
    run.West = 409000, run.South = 5609000, run.East = 417000, run.North = 5617000;
  }
  // The order of these members matters: run is built with the address of project, so project must
  // come first. Messages are caught before either is built and until both are gone.
  plat::ScopedScriptedMessages quiet;
  CQVProject project;
  CFlikData run{&project};
};

}  // namespace

TEST_F(ShadeListing, ARunWithoutRealWorldDataHasTheseLines) {
  EXPECT_EQ(ShadeListingHeader(run, "KSMP001.QVK"),
            (std::vector<std::string>{"Project name              : Sample",
                                      "Shadow flicker file       : KSMP001.QVK", ""}));
  std::vector<std::string> lines = Lines(ShadeListingBody(run));
  // Makes sure the erase below has its three lines to remove.
  ASSERT_GE(lines.size(), 7u);
  lines.erase(lines.begin(), lines.begin() + 3);  // created, revised, revision
  // The whole list is compared, so the order, the empty lines and the padding before each colon
  // count as well as the words.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Title                     : Flicker",
                       "Author                    : Ann",
                       "Comment                   : One line",
                       "",
                       "GENERAL",
                       "Layout file name          : Layout1.QVL",
                       "Maximum shadow distance   : 2500 metres",
                       "Minimum sun height        : 2.00 degs",
                       "Calculation year          : 2025",
                       "Calculation based on sun relative to horizon at rotor hub edges.",
                       "Layout turbine geometry used.",
                       "",
                       "",
                       "EARTH'S RADIUS",
                       "Using Earth's radius      : 6370",
                       "Not using atmospheric refraction.",
                       "",
                       "MAP REGION",
                       "West                      : 409000",
                       "South                     : 5609000",
                       "East                      : 417000",
                       "North                     : 5617000",
                       "Grid spacing              : 50",
                       "",
                       "REAL WORLD DATA",
                       "Not using real World data.",
                   }));
  EXPECT_EQ(ShadeListingLength(run), 31);
  // A line break inside the comment adds one line to the length, 31 to 32; the \r\n pair counts as
  // a single break.
  run.m_header.Comment = "First\r\nSecond";
  EXPECT_EQ(ShadeListingLength(run), 32);
}

// Switches the run to the other branch of most choices in the first test, then looks for the lines
// that should change. The values not set here, such as 682, 85.00 and 0.0400, are the run's
// defaults.
TEST_F(ShadeListing, ModesGeometryCurvatureAndRealWorldDataNameWhatTheRunUses) {
  // Mode 3 gives the distance in blade chords, where the run of the first test gave it in metres.
  run.MaxMode = 3;
  run.VisibilityMode = 1;
  // With this set, the hub height and diameter below are listed in place of the line about the
  // layout's geometry.
  run.UseSpecifiedGeom = 1;
  run.TurbineHuhHeight = 80;
  run.TurbineDiameter = 90;
  run.UseRefraction = 1;
  run.UseRealWorld = 1;
  run.TimeSeries = "met.txt";
  // Wind angle is left on, so the listing must treat the two switches separately: one line with
  // the maximum angle, one saying that speed is not used.
  run.UseWindSpeed = 0;
  // Profile 1 is the one described by z0, and it brings the reference height with it.
  run.Profile = 1;
  // Built once, after all settings are made; the changes further down reach only the dialog's
  // texts.
  const std::vector<std::string> lines = Lines(ShadeListingBody(run));
  // Looks for a complete line, so a wrong label, unit or number of decimals counts as missing.
  // Where the line stands is not checked.
  auto has = [&](const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
  };
  EXPECT_TRUE(has("Maximum shadow distance   : 682 x average blade chord"));
  EXPECT_TRUE(has("Calculation based on the pre 5.0.2.2 release horizon method."));
  EXPECT_TRUE(has("Turbine hub height        : 80.00 m"));
  EXPECT_TRUE(has("Turbine diameter          : 90.00 m"));
  EXPECT_TRUE(has("Atmospheric refraction    : 0.0750"));
  EXPECT_TRUE(has("Using real World data."));
  EXPECT_TRUE(has("File name                 : met.txt"));
  EXPECT_TRUE(has("Using wind angle, maximum : 85.00 degs"));
  EXPECT_TRUE(has("Not using wind speed."));
  EXPECT_TRUE(has("Using wind profile,  z0   : 0.0400"));
  EXPECT_TRUE(has("    at reference height   : 10.00 metres"));
  EXPECT_FALSE(has("Not using real World data."));
  // The dialog says the same.
  std::vector<std::string> texts;
  for (const CQvShadeDataField& f : ShadeDataFields(run, "KSMP001.QVK")) texts.push_back(f.text);
  // Captures texts by reference, so the same check works on the new texts once the vector has been
  // filled again.
  auto shows = [&](const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  };
  EXPECT_TRUE(shows("682 x average blade chord"));
  EXPECT_TRUE(shows("Turbine hub height specified :"));
  EXPECT_TRUE(shows("0.0750"));
  EXPECT_TRUE(shows("File name :   met.txt"));
  EXPECT_TRUE(shows("Using wind profile,  z0 0.0400 at reference height 10.00 metres"));
  run.UseRealWorld = 0;
  run.UseCurvature = 0;
  // Emptied first, since texts left over from the real-world run would make the checks for absence
  // below fail.
  texts.clear();
  for (const CQvShadeDataField& f : ShadeDataFields(run, "KSMP001.QVK")) texts.push_back(f.text);
  EXPECT_TRUE(shows("Not using real World data."));
  EXPECT_TRUE(shows("Not using Earth's curvature."));
  EXPECT_FALSE(shows("Using real World data."));
  EXPECT_FALSE(shows("Not using atmospheric refraction."));
}
