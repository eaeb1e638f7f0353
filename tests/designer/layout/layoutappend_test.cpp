/*
 * Appends turbines, houses and anemometers to an open layout, from a second layout or from column
 * points, and checks the result along with the message boxes shown. CheckOriginalTurbines first
 * records whether the open layout has turbines and whether they have files; the append calls
 * compare the incoming turbines with that record. It has to be taken again once an append has
 * changed the turbines, as the first test does. A mismatch refuses the whole append, while
 * positions off the map region only bring a warning.
 */
#include "designer/layout/layoutappend.h"

#include "datadocs/layout/qvlayout.h"
#include "datadocs/layout/qvwindow.h"
#include "datadocs/project/qvproject.h"
#include "designer/layout/columntextreader.h"
#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The counts fit three turbines of which one has no file; the layout test and the column test both
// build that mix.
constexpr const char* kMixedAppending =
    "There are 3 turbines in the appending layout.\n\n - 1 do not have a turbine specified.\n\n"
    "Either none or all must be specified.\n\nPlease edit the layout and re-specify the turbines.";

// Gives each test an empty target and source and a region from 1000 to 2000 both ways. Message
// boxes are captured, so a test can read their texts and must clear them before checking the next
// ones.
class AppendTest : public ::testing::Test {
 protected:
  AppendTest() { region.SetRegion(1000, 1000, 2000, 2000); }

  // Turbines at the positions, with the ident and, when given, a turbine file each.
  static void AddTurbines(CQVLayout& layout, std::vector<std::pair<int32_t, int32_t>> at,
                          int32_t firstIdent, const char* file) {
    // Reuses a group that is already there, so a test can set its folder before adding turbines.
    CLayout* g = layout.FindLayout("TURBINES");
    if (!g) g = layout.AddLayout("TURBINES");
    for (const auto& [e, n] : at) {
      CLocation* r = g->AddLocation(e, n, firstIdent++);
      // Without a file the field stays empty, which is what counts as a turbine not specified.
      if (file) r->m_strFile = file;
    }
  }

  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  // Both layouts hold a pointer to the project, so it is declared before them and outlives them.
  CQVLayout target{&project}, source{&project};
  CMapRegion region;
};

TEST_F(AppendTest, LayoutTurbinesKeepTheirIdentsOnlyInAnEmptyGroup) {
  AddTurbines(source, {{1100, 1100}, {1200, 1200}}, 7, nullptr);
  source.FindLayout("TURBINES")->GetAt(1)->m_strLabel = "T7";
  COriginalTurbines original;
  // The target has no turbine group at all yet; that passes the check and leaves the flag false.
  ASSERT_TRUE(CheckOriginalTurbines(target, original));
  EXPECT_FALSE(original.m_bOrigTurbines);
  ASSERT_TRUE(AppendLayoutKind(target, source, AppendKind::Turbines, "/p", &region, original));
  const CLayout* g = target.FindLayout("TURBINES");
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->GetCount(), 2);
  // GetAt counts from 1. The group was empty, so the source's idents 7 and 8 are kept.
  EXPECT_EQ(g->GetAt(1)->m_nIdent, 7);
  EXPECT_EQ(g->GetAt(2)->m_nIdent, 8);
  EXPECT_EQ(g->GetAt(1)->m_strLabel, "T7");
  // Again: numbered on from the group.
  ASSERT_TRUE(CheckOriginalTurbines(target, original));
  EXPECT_TRUE(original.m_bOrigTurbines);
  EXPECT_FALSE(original.m_bOrigTurbineFiles);
  ASSERT_TRUE(AppendLayoutKind(target, source, AppendKind::Turbines, "/p", &region, original));
  ASSERT_EQ(g->GetCount(), 4);
  // Numbering goes on from ident 8, not from the count of 2, which would give 3.
  EXPECT_EQ(g->GetAt(3)->m_nIdent, 9);
  EXPECT_EQ(g->GetAt(4)->m_nIdent, 10);
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST_F(AppendTest, TurbineFilesAreStoredRelativeToTheProjectAndMustMatch) {
  source.AddLayout("TURBINES");
  // The file is relative to this folder: "..\Turbines" from /p/Other is /p/Turbines, which from
  // the project folder /p is ".\Turbines".
  source.FindLayout("TURBINES")->SetFolder("/p/Other");
  AddTurbines(source, {{1100, 1100}}, 1, "..\\Turbines\\A.WTD");
  // A record left at its defaults stands for a target without turbines, so there is nothing to
  // match.
  COriginalTurbines none;
  ASSERT_TRUE(AppendLayoutKind(target, source, AppendKind::Turbines, "/p", &region, none));
  EXPECT_EQ(target.FindLayout("TURBINES")->GetAt(1)->m_strFile, ".\\Turbines\\A.WTD");

  // An open layout whose turbines have no files refuses turbines with files.
  CQVLayout open(&project);
  AddTurbines(open, {{1500, 1500}}, 1, nullptr);
  COriginalTurbines original;
  // Passes because the layout is uniform: none of its turbines has a file. The conflict only shows
  // once the source is compared with it.
  ASSERT_TRUE(CheckOriginalTurbines(open, original));
  EXPECT_FALSE(AppendLayoutKind(open, source, AppendKind::Turbines, "/p", &region, original));
  ASSERT_EQ(msgs->Messages().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0],
            "The turbines in the original layout do not have the turbine specified.\n\n"
            "The turbines in the appending layout have the turbines specified.\n\n"
            "Both layouts must have none or all turbines specified.\n\n"
            "Please edit one of the layouts re-specifying the turbines.");
  EXPECT_EQ(msgs->Messages()[0].icon, plat::Icon::Exclamation);
  // The refusal comes before anything is added.
  EXPECT_EQ(open.FindLayout("TURBINES")->GetCount(), 1);
}

TEST_F(AppendTest, MixedTurbineFilesAreRefusedOnEitherSide) {
  AddTurbines(source, {{1100, 1100}, {1200, 1200}, {1300, 1300}}, 1, "A.WTD");
  source.FindLayout("TURBINES")->GetAt(2)->m_strFile.clear();
  COriginalTurbines original;
  // The source is refused for its own mix, with no turbines in the target to compare.
  EXPECT_FALSE(AppendLayoutKind(target, source, AppendKind::Turbines, "/p", &region, original));
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{kMixedAppending});
  // Not even an empty group may be left behind.
  EXPECT_EQ(target.FindLayout("TURBINES"), nullptr);
  msgs->Clear();
  // The mixed layout now plays the open one, so the message speaks of the original layout.
  EXPECT_FALSE(CheckOriginalTurbines(source, original));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  // With position 0, rfind matches at the start only, so this compares just the beginning of the
  // text.
  EXPECT_EQ(msgs->Texts()[0].rfind("There are 3 turbines in the original layout.\n\n - 1 ", 0), 0u);
}

TEST_F(AppendTest, HousesCarryTheirObjectsAndOutsidersAreCounted) {
  CLayout* houses = source.AddLayout("HOUSES");
  // 900 lies west of the region's edge at 1000, making this the one house the warning counts.
  CLocation* h = houses->AddLocation(900, 1500, 4, "Farm");
  auto window = std::make_unique<CQVWindow>();
  window->m_nIdent = 1;
  h->m_objectList.Add(std::move(window));
  // The list's own ID has to be carried over along with the objects in it.
  h->m_objectList.m_nObjectListID = 4;
  houses->AddLocation(2000, 2000, 5);  // on the edge: inside
  COriginalTurbines original;
  ASSERT_TRUE(AppendLayoutKind(target, source, AppendKind::Houses, "/p", &region, original));
  const CLayout* g = target.FindLayout("HOUSES");
  // The house off the region is appended all the same.
  ASSERT_EQ(g->GetCount(), 2);
  EXPECT_EQ(g->GetAt(1)->m_objectList.GetCount(), 1);
  EXPECT_EQ(g->GetAt(1)->m_objectList.m_nObjectListID, 4);
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"1 houses are not on the map region."});
  msgs->Clear();
  // The source has no anemometers, which is a refusal with a message and not an append of nothing.
  EXPECT_FALSE(AppendLayoutKind(target, source, AppendKind::Anemometers, "/p", &region, original));
  EXPECT_EQ(msgs->Texts(),
            std::vector<std::string>{"Could not locate any anemometers in the appended file"});
}

TEST_F(AppendTest, ColumnPointsAreNumberedOnWithTheirFileNames) {
  AddTurbines(target, {{1500, 1500}}, 1, "A.WTD");
  COriginalTurbines original;
  ASSERT_TRUE(CheckOriginalTurbines(target, original));
  ASSERT_TRUE(original.m_bOrigTurbineFiles);
  // The second easting, 3000, is off the region and leads to the warning below.
  std::vector<CColumnTextPoint> points = {{1100, 1200, "B.WTD"}, {3000, 1200, "C.WTD"}};
  ASSERT_TRUE(AppendColumnPoints(target, AppendKind::Turbines, points, true, &region, original));
  const CLayout* g = target.FindLayout("TURBINES");
  ASSERT_EQ(g->GetCount(), 3);
  // Column points bring no idents, so they are numbered on from the turbine with ident 1.
  EXPECT_EQ(g->GetAt(2)->m_nIdent, 2);
  EXPECT_EQ(g->GetAt(3)->m_nIdent, 3);
  EXPECT_EQ(g->GetAt(3)->m_strFile, "C.WTD");
  EXPECT_EQ(g->GetAt(3)->m_strLabel, "");
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"1 points are not on the map region."});
  msgs->Clear();

  // Turbines without files do not match the open layout's; anemometers are not asked.
  points = {{1100, 1200, ""}};
  // The record still holds, as the turbines appended since then have files too.
  EXPECT_FALSE(AppendColumnPoints(target, AppendKind::Turbines, points, false, &region, original));
  EXPECT_EQ(g->GetCount(), 3);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  msgs->Clear();
  ASSERT_TRUE(
      AppendColumnPoints(target, AppendKind::Anemometers, points, false, &region, original));
  // Each kind is numbered by itself: the three turbines don't count and the first anemometer gets
  // 1.
  EXPECT_EQ(target.FindLayout("ANEMOMETERS")->GetAt(1)->m_nIdent, 1);
  EXPECT_TRUE(msgs->Texts().empty());

  // Some points with a name and some without: nothing is appended.
  points = {{1100, 1200, "B.WTD"}, {1100, 1300, ""}, {1100, 1400, "B.WTD"}};
  // One nameless point of three gives the same counts as the layout test, hence the same message.
  EXPECT_FALSE(AppendColumnPoints(target, AppendKind::Turbines, points, true, &region, original));
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{kMixedAppending});
  EXPECT_EQ(g->GetCount(), 3);
}

}  // namespace
