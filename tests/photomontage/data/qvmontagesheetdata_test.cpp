// The run-data sheet's value record over the sample run: loading and storing with their
// conversions, the wind-farm table of both editors, and the pages' checks.
#include "photomontage/data/qvmontagesheetdata.h"

#include "datadocs/project/qvproject.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/samplecopy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const char* kSheetRun = "Sample/Photomontage/SMP01.QVV";

// The sample project opened in a temporary folder, with its run. Members are destroyed in reverse
// order, so the run goes before the project whose pointer it was given, and the folder goes last.
struct SheetSampleRun {
  qvtest::TempDir dir;
  CQVProject project;
  std::unique_ptr<CQvMontageData> run;
  SheetSampleRun() {
    qvtest::CopySamples(dir);
    // These are EXPECT checks because the ASSERT forms return from the function, which a
    // constructor does not allow.
    EXPECT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
    run = std::make_unique<CQvMontageData>(&project);
    EXPECT_TRUE(run->OnOpenDocument(dir / kSheetRun));
  }
  std::string Folder() const { return project.GetFolder(); }
  // Saves the run and returns the file's text without what changes between two saves, so that
  // equal texts mean equal data.
  std::string Written(const std::string& name) {
    const std::string path = dir / name;
    EXPECT_TRUE(run->OnSaveDocument(path));
    // Each save counts the run's version up.
    std::string text = ddtest::WithoutTimeLines(qvtest::ReadAll(path));
    // Only the text from the first Version= up to its line end is cut out; the newline stays, so
    // the other lines keep their places.
    const size_t at = text.find("Version=");
    return at == std::string::npos ? text : text.erase(at, text.find('\n', at) - at);
  }
};

std::unique_ptr<CAviationLight> SheetLight(int32_t type, double size) {
  auto l = std::make_unique<CAviationLight>();
  // The defaults go in first, because setting them afterwards could overwrite the size given here.
  l->SetDefaults(type);
  l->m_dSize = size;
  return l;
}

}  // namespace

// A round trip without edits: the values loaded into the sheet and stored again must leave the
// saved file the same and report no change. This guards the conversions in both directions at
// once.
TEST(MontageSheetData, StoringTheLoadedValuesWritesTheSameRun) {
  plat::ScopedScriptedMessages msgs;
  SheetSampleRun s;
  const std::string before = s.Written("before.QVV");
  CQvMontageSheetData d;
  CQvMontageViewColours view;
  LoadMontageSheet(*s.run, &s.project, s.Folder(), view, d);
  EXPECT_EQ(d.PhotoFile, ".\\Photomontage\\Photos\\SMP01.jpg");
  EXPECT_EQ(d.FogColour, 0xC0C0C0u);
  // The count covers additional wind farms only, so a run with just the main one has 0.
  EXPECT_EQ(d.farms.count, 0);
  EXPECT_EQ(d.mainLabel, "Sample wind farm");
  const CQvMontageStoreResult r = StoreMontageSheet(d, *s.run, view);
  EXPECT_FALSE(r.photoChanged);
  EXPECT_FALSE(r.layoutChanged);
  EXPECT_FALSE(r.markersSwitchedOn);
  EXPECT_EQ(s.Written("after.QVV"), before);
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
}

TEST(MontageSheetData, EditedValuesGoBackWithTheirConversions) {
  plat::ScopedScriptedMessages msgs;
  SheetSampleRun s;
  s.run->AddLocator(411000, 5611000);
  s.run->LabelHeight[0] = 12.5;
  // The run keeps a line break in the title as the two characters backslash and n, while the
  // sheet's edit box holds a carriage return and line feed. Loading and storing convert between
  // them, as the checks on both titles show.
  s.run->Title = "Two\\nwords";
  s.run->m_nFogModel = 3;
  s.run->m_nFogColourSource = 1;
  CQvMontageSheetData d;
  CQvMontageViewColours view;
  view.turbine = 0x0000FF;
  LoadMontageSheet(*s.run, &s.project, s.Folder(), view, d);
  EXPECT_EQ(d.Title, "Two\r\nwords");
  // The sheet holds each locator as one record, while the run keeps parallel arrays such as
  // Easting, LabelHeight and Label, all read here at index 0.
  ASSERT_EQ(d.locators.size(), 1u);
  EXPECT_FLOAT_EQ(d.locators[0].LabelHeight, 12.5f);
  EXPECT_EQ(d.FogColourSource, 1);
  // Loading gave the main wind farm the view's colour at once.
  EXPECT_EQ(s.run->GetWireData().m_Farms[0].ColourTurbine, 0x0000FFu);
  d.Title = "Label\r\nof two lines";
  d.FogColour = 0x112233;  // blue 0x11, green 0x22, red 0x33
  d.PhotoAngle = 2.5f;
  d.ProfileDesc = "Evening";
  // A negative height must survive the way back into the run as well.
  d.locators[0].MarkerHeight = -3.25f;
  d.locators[0].Label = "Mast";
  d.RadiusKM = 8000;
  d.farms.farms[0].ColourTurbine = 0x00FF00;
  const CQvMontageStoreResult r = StoreMontageSheet(d, *s.run, view);
  // Both flags are set although neither the photograph's name nor the layout's was edited, so
  // callers must not read them as a change of file.
  EXPECT_TRUE(r.photoChanged);
  EXPECT_TRUE(r.layoutChanged);
  EXPECT_EQ(s.run->Title, "Label\\nof two lines");
  // The sheet's colour has blue in the high byte and the run's has red in the top byte with 0xFF
  // at the bottom, so 0x112233 is stored as 0x332211FF.
  EXPECT_EQ(s.run->FogColour, 0x332211FFu);
  EXPECT_EQ(s.run->m_nFogColourSource, 1);
  // The locator's position was not edited and must come through the store unchanged.
  EXPECT_EQ(s.run->Easting[0], 411000);
  EXPECT_DOUBLE_EQ(s.run->MarkerHeight[0], -3.25);
  EXPECT_EQ(s.run->Label[0], "Mast");
  EXPECT_EQ(s.run->GetWireData().RadiusKM, 8000);
  EXPECT_EQ(s.run->GetWireData().ProfileDesc, "Evening");
  // Storing also hands the main wind farm's new colour back to the view, the reverse of what
  // loading did.
  EXPECT_EQ(view.turbine, 0x00FF00u);
  // Read back from the written file.
  ASSERT_TRUE(s.run->OnSaveDocument(s.dir / "edited.QVV"));
  // A new object, so these values can have come only from the saved file and not from the run in
  // memory.
  CQvMontageData again(&s.project);
  ASSERT_TRUE(again.OnOpenDocument(s.dir / "edited.QVV"));
  EXPECT_EQ(again.FogColour, 0x332211FFu);
  EXPECT_EQ(again.Title, "Label\\nof two lines");
  EXPECT_EQ(again.GetWireData().m_Farms[0].ColourTurbine, 0x00FF00u);
}

TEST(MontageSheetData, OnlyTheMainWindFarmMarkersAreSwitchedOnWithTheirMessage) {
  plat::ScopedScriptedMessages msgs;
  SheetSampleRun s;
  CQvMontageSheetData d;
  CQvMontageViewColours view;
  LoadMontageSheet(*s.run, &s.project, s.Folder(), view, d);
  // Loading with no additional wind farm switched them on; the user switched them off.
  EXPECT_EQ(d.farms.farms[0].Markers, 1);
  // Storing sets the markers in the run but leaves this record at 0. The second store below relies
  // on that, since it expects 0 in the run once there is another wind farm.
  d.farms.farms[0].Markers = 0;
  EXPECT_TRUE(StoreMontageSheet(d, *s.run, view).markersSwitchedOn);
  EXPECT_EQ(s.run->GetWireData().m_Farms[0].Markers, 1);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0].rfind("Because there is only the main wind farm\n", 0), 0u);
  // With an additional wind farm they stay off, without a message.
  d.farms.count = 1;
  d.farms.farms[1].LayoutFile = "Other.QVL";
  EXPECT_FALSE(StoreMontageSheet(d, *s.run, view).markersSwitchedOn);
  EXPECT_EQ(s.run->GetWireData().m_Farms[0].Markers, 0);
  EXPECT_EQ(s.run->GetWireData().m_nNoOfQuorvanes, 1);
  // Still the one message from the first store, so the second raised none.
  EXPECT_EQ(msgs->Texts().size(), 1u);
}

// Shows that the defaults fill the entries above the loaded count, so raising the count later
// brings up entries that are already coloured.
TEST(MontageFarmTable, RaisedEntriesTakeEachEditorsOwnDefaultColours) {
  CQvMontageViewColours view;
  view.turbine = 0x102030;
  view.fill = 0x405060;
  const struct {
    bool sheet;
    // The two editors use the same colours shifted by one place: entry 3 of the sheet and entry 2
    // of the multiple layouts are both 0xC000C0. Entry 9 falls back to the view's turbine colour
    // in both.
    uint32_t pen2, pen3, pen9;
  } cases[] = {{true, 0x00C000, 0xC000C0, 0x102030}, {false, 0xC000C0, 0xE0C000, 0x102030}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet ? "sheet" : "multiple layouts");
    CQvMontageFarmTable t;
    if (c.sheet)
      t.SetSheetDefaults(view.turbine, view.fill, view.groupPen, view.groupFill);
    else
      t.SetMultiLayoutDefaults(view.turbine, view.fill, view.groupPen, view.groupFill);
    // The defaults are set before Load(), which then overwrites entry 1 from the set and leaves
    // those above its count of 1 alone.
    CQvWireData wire(nullptr);
    wire.m_nNoOfQuorvanes = 1;
    wire.m_Farms[1].LayoutFile = "B.QVL";
    wire.m_Farms[1].ColourTurbine = 0x123456;
    t.Load(wire);
    // Raising the count touches no entry; entries 2 and 3 already hold their defaults.
    t.count = 3;
    EXPECT_EQ(t.farms[1].ColourTurbine, 0x123456u);
    EXPECT_EQ(t.farms[2].ColourTurbine, c.pen2);
    EXPECT_EQ(t.farms[3].ColourTurbine, c.pen3);
    EXPECT_EQ(t.farms[9].ColourTurbine, c.pen9);
    EXPECT_EQ(t.farms[3].ColourFill, c.sheet ? 0xFFFFFFu : 0xFFFFFFu);
    // The fill colour at this high index comes from the view too, not from the built-in colours.
    EXPECT_EQ(t.farms[200].ColourFill, 0x405060u);
    // The entries above the count are stored reset.
    t.count = 1;
    t.farms[2].ColourTurbine = 0;
    // Entry 2 was set to 0 while above the count, yet the set must receive its default colour, so
    // leftovers of a removed wind farm are not kept.
    t.Store(wire);
    EXPECT_EQ(wire.m_Farms[2].ColourTurbine, c.pen2);
  }
}

// Storing compares before it replaces: light objects in the set keep their addresses until a light
// really changes, which matters to code holding pointers to them.
TEST(MontageFarmTable, UnchangedLightsStayTheSetsObjectsAndOneChangeReplacesThemAll) {
  CQvWireData wire(nullptr);
  wire.m_nNoOfQuorvanes = 2;
  wire.m_Farms[0].Lights.push_back(SheetLight(CAviationLight::kNacelle, 18));
  wire.m_Farms[2].Lights.push_back(SheetLight(CAviationLight::kTower, 10));
  // These addresses show whether the objects were kept. They are compared only before a light is
  // edited, since replacing the lights destroys the old objects and leaves the pointers dangling.
  const CAviationLight* main = wire.m_Farms[0].Lights[0].get();
  const CAviationLight* tower = wire.m_Farms[2].Lights[0].get();
  CQvMontageFarmTable t;
  t.Load(wire);
  ASSERT_EQ(t.farms[2].Lights.size(), 1u);
  EXPECT_NE(t.farms[2].Lights[0].get(), tower);  // the table's own copy
  // A label change makes Store() report a change, but it must not cause the lights to be replaced.
  t.farms[1].Label = "renamed";
  EXPECT_TRUE(t.Store(wire));
  EXPECT_EQ(wire.m_Farms[0].Lights[0].get(), main);
  EXPECT_EQ(wire.m_Farms[2].Lights[0].get(), tower);
  EXPECT_EQ(wire.m_Farms[1].Label, "renamed");
  // Storing the same table again finds nothing different and reports no change.
  EXPECT_FALSE(t.Store(wire));
  // This edits the table's own copy, so the set still holds 10 until the next store.
  t.farms[2].Lights[0]->m_dSize = 11;
  EXPECT_TRUE(t.Store(wire));
  ASSERT_EQ(wire.m_Farms[2].Lights.size(), 1u);
  EXPECT_DOUBLE_EQ(wire.m_Farms[2].Lights[0]->m_dSize, 11);
  // Compared by value, because the main wind farm's light may now be a new object even though its
  // settings did not change.
  EXPECT_TRUE(wire.m_Farms[0].Lights[0]->IsEqual(t.farms[0].Lights[0].get()));
}

// Names are compared without regard to case. With b.qvl at entry 1 and B.QVL at entry 3, the index
// returned is 3, while the message uses the earlier spelling. Two empty names count as repeated
// too.
TEST(MontageFarmTable, RepeatedLayoutsAreFoundWithEachEditorsText) {
  const struct {
    const char* what;
    std::vector<std::string> layouts;  // entries 0 to count
    const CQvMontageFarmTexts* texts;
    // Index of the later entry of the repeated pair, or -1 when there is none.
    int32_t later;
    std::string message;
  } cases[] = {
      {"case apart", {"Main.QVL", "b.qvl", "C.QVL", "B.QVL"}, &kSheetFarmTexts, 3,
       "b.qvl\nis a repeated additional wind farm.\n\nEdit the additional wind farms."},
      {"main again, sheet", {"Main.QVL", "B.QVL", "MAIN.qvl"}, &kSheetFarmTexts, 2,
       "Main.QVL\nis the main wind farm and is also an additional one.\n\nChange the main wind "
       "farm in the File page\nor the repeated wind farm in the cunulative page."},
      {"main again, layouts", {"Main.QVL", "B.QVL", "MAIN.qvl"}, &kMultiLayoutFarmTexts, 2,
       "Main.QVL\nis the main wind farm and is also an additional one.\n\nChange the main wind "
       "farm in the Designer\nor the repeated wind farm in multiple layouts."},
      {"two empty", {"Main.QVL", "", ""}, &kSheetFarmTexts, 2,
       "\nis a repeated additional wind farm.\n\nEdit the additional wind farms."},
      {"none", {"Main.QVL", "B.QVL", "C.QVL"}, &kSheetFarmTexts, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CQvMontageFarmTable t;
    // The list includes the main wind farm at entry 0 and the count does not, so four names give a
    // count of 3.
    t.count = static_cast<int32_t>(c.layouts.size()) - 1;
    for (size_t i = 0; i < c.layouts.size(); ++i) t.farms[i].LayoutFile = c.layouts[i];
    int32_t later = -1;
    EXPECT_EQ(t.FindRepeated(*c.texts, &later), c.message);
    EXPECT_EQ(later, c.later);
  }
}

// Both buttons skip entry 0 and run through to the last place, 255, whatever the count is, so
// entries brought into use later carry the choice as well.
TEST(MontageFarmTable, DisplayButtonsLeaveTheMainWindFarm) {
  CQvMontageFarmTable t;
  t.farms[0].Display = 1;
  t.farms[0].Markers = 0;
  t.SetAllDisplay(0);
  t.SetAllMarkers(1);
  EXPECT_EQ(t.farms[0].Display, 1);
  EXPECT_EQ(t.farms[0].Markers, 0);
  EXPECT_EQ(t.farms[1].Display, 0);
  EXPECT_EQ(t.farms[255].Markers, 1);
}

TEST(MontageSheetChecks, TheFilesPageRefusesEachMissingOrUnfitFile) {
  plat::ScopedScriptedMessages msgs;
  SheetSampleRun s;
  const std::string folder = s.Folder();
  // An 8-bit palette photograph made by GDAL from one band of the sample photograph.
  const std::string gif = s.dir / "Sample/Photomontage/Photos/grey.gif";
  // The single quotes keep the shell from splitting a path at a space. The tool has to be on the
  // search path, or the check on its exit status below ends the test.
  const std::string cmd = "gdal_translate -q -of GIF -b 1 '" + (s.dir / "Sample/Photomontage/Photos/SMP01.jpg") +
                          "' '" + gif + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // Pads the folder to exactly 250 characters; a slash and the ten of Layout.QVL bring the path to
  // 261, over the limit. The folder does not exist, so this case also shows that the length is
  // checked before the file is looked for. The sample folder itself must be shorter than 250.
  const std::string longFolder = folder + "/" + std::string(250 - folder.size() - 1, 'x');
  // Layout, photograph and turbine are checked in that order, and the first problem is the one
  // reported: the case without a layout also names a photograph that does not exist. The last
  // value in the braces is the turbine check box; at 0 a missing turbine file is ignored.
  const struct {
    const char* what;
    std::string folder;
    CQvMontageFileValues v;
    std::string message;
    // Number of the control the problem belongs to; 0 goes with an empty message and means the
    // page is accepted.
    int control;
  } cases[] = {
      {"sample", folder, {"Layout1.QVL", ".\\Photomontage\\Photos\\SMP01.jpg", "", 0}, "", 0},
      {"no layout", folder, {"", "x.jpg", "", 0}, "A layout file must be specified", 3101},
      {"long path", longFolder, {"Layout.QVL", "x.jpg", "", 0},
       "The full file path must be less than 260 characters long:\n\n" + longFolder + "/Layout.QVL", 3101},
      {"layout missing", folder, {"Gone.QVL", "x.jpg", "", 0}, "Could not find layout file\nGone.QVL", 3101},
      {"no photo", folder, {"Layout1.QVL", "", "", 0}, "A photo file must be specified", 3104},
      {"photo missing", folder, {"Layout1.QVL", "gone.jpg", "", 0}, "Could not find photo file\ngone.jpg", 3104},
      {"palette photo", folder, {"Layout1.QVL", "./Photomontage/Photos/grey.gif", "", 0},
       "Photo must be 24-bit full colour image file", 3104},
      {"turbine box set, no file", folder, {"Layout1.QVL", ".\\Photomontage\\Photos\\SMP01.jpg", "", 1},
       "Specify a wind turbine file or un-check the box", 3106},
      {"turbine missing", folder, {"Layout1.QVL", ".\\Photomontage\\Photos\\SMP01.jpg", "T.WTD", 1},
       "Could not find turbine file\nT.WTD", 3106},
      {"missing turbine unused", folder, {"Layout1.QVL", ".\\Photomontage\\Photos\\SMP01.jpg", "T.WTD", 0},
       "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CQvMontagePageProblem p = CheckMontageFiles(c.folder, c.v);
    EXPECT_EQ(p.message, c.message);
    EXPECT_EQ(p.control, c.control);
  }
}

TEST(MontageSheetChecks, FileNamesAreStoredRelativeInsideTheProjectAndFullOutside) {
  // A file directly in the project folder is stored by its bare name, one further down with a
  // leading dot and backslashes. SampleTwo begins with the same letters as Sample but is another
  // folder, so the comparison has to end at a folder boundary.
  const struct {
    const char* name;
    const char* stored;
  } cases[] = {{"/p/Sample/Layout1.QVL", "Layout1.QVL"},
               {"/p/Sample/Photomontage/Photos/a.jpg", ".\\Photomontage\\Photos\\a.jpg"},
               {"./Photomontage/Photos/a.jpg", ".\\Photomontage\\Photos\\a.jpg"},
               {".\\Photomontage\\Photos\\a.jpg", ".\\Photomontage\\Photos\\a.jpg"},
               {"/p/Other/b.QVL", "/p/Other/b.QVL"},
               {"/p/SampleTwo/b.QVL", "/p/SampleTwo/b.QVL"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MontageStoredName("/p/Sample", c.name), c.stored);
  }
  // The way back for display: the stored backslashes become forward slashes and the leading dot
  // stays.
  EXPECT_EQ(MontageShownName(".\\Photomontage\\Photos\\a.jpg"), "./Photomontage/Photos/a.jpg");
}

// The date is checked only for type 1: the type 0 case has 31 April 1800 and passes without a
// question. The sun's position is checked for both types.
TEST(MontageSheetChecks, TheSunPageRefusesTheSunAtTheWindFarmAndDaysOutsideTheMonth) {
  const struct {
    int32_t type, year, month, day;
    int32_t x, y, z;
    // Year 0 asks twice, first about being before 1900 and then about the approximate position.
    // Answering no to either refuses the page with control 3157 and an empty message, since the
    // question itself has already been shown.
    std::vector<int> answers;  // to the year questions
    std::string message;
    int control;
    size_t questions;
  } cases[] = {
      {0, 2026, 1, 1, 0, 0, 0, {}, "Sun location cannot be at wind farm", 3143, 0},
      {1, 2026, 1, 1, 0, 0, 0, {}, "Sun location cannot be at wind farm", 3143, 0},
      {1, 2023, 2, 29, 1, 1, 1, {}, "", 0, 0},
      {1, 2026, 2, 30, 1, 1, 1, {}, "Invalid day for February", 3159, 0},
      {1, 2026, 4, 31, 1, 1, 1, {}, "Invalid day for April", 3159, 0},
      {1, 2026, 11, 31, 1, 1, 1, {}, "Invalid day for November", 3159, 0},
      {0, 1800, 4, 31, 1, 1, 1, {}, "", 0, 0},
      {1, 1800, 1, 1, 1, 1, 1, {plat::IdNo}, "", 3157, 1},
      {1, 0, 1, 1, 1, 1, 1, {plat::IdYes, plat::IdYes}, "", 0, 2},
      {1, 0, 1, 1, 1, 1, 1, {plat::IdYes, plat::IdNo}, "", 3157, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    // A new script for each case, so that answers left unused by one case cannot reach the next.
    plat::ScopedScriptedMessages msgs;
    // The answers must be queued before the check runs, because the questions are asked inside it.
    for (int a : c.answers) msgs->QueueAnswer(static_cast<plat::Answer>(a));
    CQvMontageSheetData d;
    d.DirectionType = c.type, d.Year = c.year, d.Month = c.month, d.Day = c.day;
    d.XSun = c.x, d.YSun = c.y, d.ZSun = c.z;
    const CQvMontagePageProblem p = CheckMontageSun(d);
    EXPECT_EQ(p.message, c.message);
    EXPECT_EQ(p.control, c.control);
    // A problem counts as true by its control and not by its text, which is what makes a refusal
    // with an empty message work.
    EXPECT_EQ(static_cast<bool>(p), c.control != 0);
    // Must stop the case when it fails, because the lines below index into the texts.
    ASSERT_EQ(msgs->Texts().size(), c.questions);
    if (c.questions > 0) EXPECT_EQ(msgs->Texts()[0], "The year is set to before 1900.\n\nIs this intended?");
    if (c.questions > 1)
      EXPECT_EQ(msgs->Texts()[1], "Setting the year to 0 uses an approximate sun's position.\n\nIs this intended?");
  }
}

TEST(MontageSheetChecks, TheLightingPresetsSetTheirFourValues) {
  CQvMontageSheetData d;
  // Choice 0 is no preset: it is refused and the ambient light stays at 70.
  EXPECT_FALSE(MontageLightingPreset(0, d));
  EXPECT_EQ(d.Ambient, 70);
  // One row for each choice from 1 to 4, in the order ambient, ambient variability, diffuse and
  // specular.
  const int32_t expected[4][4] = {{75, 20, 25, 100}, {75, 20, 15, 50}, {75, 20, 0, 0}, {20, 20, 0, 0}};
  for (int32_t choice = 1; choice <= 4; ++choice) {
    ASSERT_TRUE(MontageLightingPreset(choice, d));
    EXPECT_EQ(d.Ambient, expected[choice - 1][0]);
    EXPECT_EQ(d.AmbientVar, expected[choice - 1][1]);
    EXPECT_EQ(d.Diffuse, expected[choice - 1][2]);
    EXPECT_EQ(d.Specular, expected[choice - 1][3]);
  }
}

// ephem's sun, the north offset added to its azimuth, against the page's update.
TEST(MontageSheetChecks, TheSunFromDateAndTimeIsEphemsWithinTwoThousandths) {
  plat::ScopedScriptedMessages msgs;
  SheetSampleRun s;
  const struct {
    int y, m, d, hour, minute;
  } cases[] = {{2026, 6, 21, 12, 0}, {2026, 12, 21, 9, 30}, {2026, 3, 20, 16, 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.m) + "/" + std::to_string(c.d));
    CQvMontageSheetData d;
    // The sun's place depends on the project's longitude, latitude, time zone and true direction,
    // so the record needs its project before the calculation.
    d.project = &s.project;
    d.DirectionType = 1, d.Year = c.y, d.Month = c.m, d.Day = c.d, d.Hour = c.hour, d.Minute = c.minute;
    MontageSunFromDateTime(d);
    char line[300];
    // The script reads the date, the decimal hour, the time zone and the position from its
    // standard input. 9:30 goes in as 9.5 and 16:45 as 16.75.
    std::snprintf(line, sizeof line, "echo '%d %d %d %.6f %.6f %.8f %.8f' | /usr/bin/python3 %s position",
                  c.y, c.m, c.d, c.hour + c.minute / 60.0, s.project.m_dTimeZone, s.project.m_dLongitude,
                  s.project.m_dLatitude, QV_SUNREF_SCRIPT);
    FILE* p = popen(line, "r");
    ASSERT_NE(p, nullptr);
    char out[200] = {};
    // The line is read before pclose(), which ends the stream. Its success is tested only
    // afterwards, so the process is closed even when nothing was read.
    const bool read = std::fgets(out, sizeof out, p) != nullptr;
    ASSERT_EQ(pclose(p), 0);
    ASSERT_TRUE(read);
    double alt = 0, az = 0;
    ASSERT_EQ(std::sscanf(out, "%lf %lf", &alt, &az), 2);
    // The script gives degrees, so they are turned into radians, after the project's true
    // direction is added to the azimuth.
    const double k = M_PI / 180.0, a = (az + s.project.m_dTrueDirection) * k;
    // The expected sun is a vector of length 1000 with east from the sine and north from the
    // cosine. An azimuth of 180 and an altitude of 30 would give 0, -866 and 500. The tolerance of
    // 2 in 1000 leaves room for whole-number coordinates.
    EXPECT_NEAR(d.XSun, 1000 * std::sin(a) * std::cos(alt * k), 2);
    EXPECT_NEAR(d.YSun, 1000 * std::cos(a) * std::cos(alt * k), 2);
    EXPECT_NEAR(d.ZSun, 1000 * std::sin(alt * k), 2);
  }
  EXPECT_TRUE(msgs->Texts().empty());
}

// Both limits of each range are accepted, 2000 and 10000 for the radius, 0 and 0.5 for the
// coefficient. The radius is checked even with curvature off, as the case with 10001 shows.
TEST(MontageSheetChecks, EarthRadiusValuesTheirEnablingAndTheProjectsReset) {
  const struct {
    int32_t curvature, refraction, radius;
    double coeff;
    std::string message;
    int control;
    bool radiusOn, coeffOn;
  } cases[] = {
      {1, 0, 6370, 0.075, "", 0, true, false},
      {1, 1, 2000, 0.5, "", 0, true, true},
      {0, 1, 10000, 0, "", 0, false, false},
      {1, 1, 1999, 0.1, "Please enter an integer between 2000 and 10000.", 3221, true, true},
      {0, 0, 10001, 0.1, "Please enter an integer between 2000 and 10000.", 3221, false, false},
      {1, 1, 6370, 0.51, "Please enter a number between 0 and 0.5.", 3222, true, true},
      {1, 1, 6370, -0.01, "Please enter a number between 0 and 0.5.", 3222, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.radius) + " " + std::to_string(c.coeff));
    const CQvEarthRadiusValues v{c.curvature, c.refraction, c.radius, c.coeff};
    const CQvMontagePageProblem p = CheckEarthRadiusValues(v);
    EXPECT_EQ(p.message, c.message);
    EXPECT_EQ(p.control, c.control);
    // Enabling depends on the two check boxes and not on whether the values are valid. The
    // refraction box follows curvature just as the radius does, and the coefficient needs both
    // boxes ticked.
    const CQvEarthRadiusEnabling e = EarthRadiusEnabling(v);
    EXPECT_EQ(e.radius, c.radiusOn);
    EXPECT_EQ(e.refraction, c.radiusOn);
    EXPECT_EQ(e.coeff, c.coeffOn);
  }
  // Starts with both flags opposite to what the reset gives, so the checks below show that it sets
  // them. Without a project the reset reports false and changes nothing.
  CQvEarthRadiusValues v{0, 1, 3000, 0.3};
  EXPECT_FALSE(ResetEarthRadiusFromProject(nullptr, v));
  EXPECT_EQ(v.RadiusKM, 3000);
  CQVProject project;
  project.m_nEarthRadiusKM = 6400;
  project.m_dEarthRCoeff = 0.13;
  ASSERT_TRUE(ResetEarthRadiusFromProject(&project, v));
  EXPECT_EQ(v.UseCurvature, 1);
  // The project's coefficient is copied, yet refraction is switched off, so the value waits until
  // the user ticks the box.
  EXPECT_EQ(v.UseRefraction, 0);
  EXPECT_EQ(v.RadiusKM, 6400);
  EXPECT_DOUBLE_EQ(v.RefractCoeff, 0.13);
}

TEST(MontageSheetChecks, LocatorHeightsWithinAThousandMetresAndAnEmptyBoxKeepsTheHeight) {
  const struct {
    const char* text;
    float expected;
    bool refused;
  } cases[] = {{"1000", 1000.0f, false}, {"-1000", -1000.0f, false}, {"1000.5", 7.0f, true},
               {"-2000", 7.0f, true},    {"", 7.0f, false},          {"12.25", 12.25f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A height that no case enters, so a refused or empty text can be seen to leave it alone.
    float h = 7.0f;
    const CQvMontagePageProblem p = ReadLocatorHeight(c.text, &h, 5006);
    // An empty box is not a problem; it keeps the old height, unlike a value out of range, which
    // keeps it too but is refused.
    EXPECT_EQ(static_cast<bool>(p), c.refused);
    if (c.refused) EXPECT_EQ(p.message, "Please specify a height between -1000m and 1000m.");
    EXPECT_FLOAT_EQ(h, c.expected);
  }
}

TEST(MontageSheetChecks, TheLayoutsTurbineIdsAndTheCumulativeLeaveCheck) {
  plat::ScopedScriptedMessages msgs;
  SheetSampleRun s;
  const std::vector<int32_t> ids = GetMontageTurbineIDs(&s.project, s.Folder(), "Layout1.QVL");
  EXPECT_EQ(ids.size(), 6u);
  EXPECT_TRUE(msgs->Texts().empty());
  // A missing layout gives an empty list and one message, so an empty result alone does not tell a
  // caller that the layout has no turbines.
  EXPECT_TRUE(GetMontageTurbineIDs(&s.project, s.Folder(), "Gone.QVL").empty());
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "Could not find layout file\n\nGone.QVL\n\nCQvMontageCumPage::GetTurbineIDs()");

  CQvMontageFarmTable t;
  t.count = 2;
  t.farms[0].LayoutFile = "Layout1.QVL";
  t.farms[1].LayoutFile = "Layout1.QVL";
  int32_t current = 0;
  // Entry 2 has no layout name yet, but the repeated name is reported first. The index comes back
  // as 1, the entry to be corrected.
  CQvMontagePageProblem p = CheckCumulativeLeave(&s.project, s.Folder(), t, kSheetFarmTexts, &current, 3842);
  EXPECT_EQ(current, 1);
  EXPECT_NE(p.message.find("is the main wind farm"), std::string::npos);
  // An unreadable layout is refused without a message of the check's own.
  std::ofstream(s.dir / "Sample/Bad.QVL", std::ios::binary) << "not a layout\r\n";
  // The path goes down a folder and up again to reach the file in the project folder, so
  // backslashes and parent steps have to be resolved before it can be opened.
  t.farms[1].LayoutFile = ".\\Photomontage\\..\\Bad.QVL";
  // Entry 2 is missing as well, but the check stops at the first bad entry, so the index below is
  // 1.
  t.farms[2].LayoutFile = "Gone.QVL";
  current = 0;
  p = CheckCumulativeLeave(&s.project, s.Folder(), t, kSheetFarmTexts, &current, 3842);
  EXPECT_TRUE(p.silent);
  EXPECT_EQ(current, 1);
  t.farms[1].LayoutFile = "Layout1.QVL";
  // With another name for the main wind farm, Layout1.QVL at entry 1 is no longer a repeat, and
  // the check gets as far as the missing file at entry 2.
  t.farms[0].LayoutFile = "Main.QVL";
  // Set back before each check, so an index left by the previous one cannot pass for a new result.
  current = 0;
  p = CheckCumulativeLeave(&s.project, s.Folder(), t, kSheetFarmTexts, &current, 3842);
  EXPECT_EQ(p.message, "Could not find layout file\n\nGone.QVL");
  EXPECT_EQ(current, 2);
}

TEST(MontageFarmTable, DeletingAWindFarmMovesTheLaterOnesDownWithTheirLights) {
  CQvMontageFarmTable t;
  t.count = 3;
  for (int i = 1; i <= 3; ++i) t.farms[i].LayoutFile = "F" + std::to_string(i) + ".QVL";
  // The lights differ in type, so the check on entry 2 can tell that entry 3's light moved with
  // its wind farm and that the deleted one's is gone.
  t.farms[2].Lights.push_back(SheetLight(CAviationLight::kNacelle, 5));
  t.farms[3].Lights.push_back(SheetLight(CAviationLight::kTower, 7));
  t.farms[255].Label = "last";
  // Everything above the deleted entry moves down one place, whatever the count: entry 3 goes to
  // 2, the empty entry 4 to 3 and entry 255 to 254.
  t.Delete(2);
  EXPECT_EQ(t.farms[2].LayoutFile, "F3.QVL");
  ASSERT_EQ(t.farms[2].Lights.size(), 1u);
  EXPECT_EQ(t.farms[2].Lights[0]->m_nType, CAviationLight::kTower);
  EXPECT_TRUE(t.farms[3].LayoutFile.empty());
  EXPECT_EQ(t.farms[254].Label, "last");
  EXPECT_EQ(t.farms[255].Label, "last");  // the last place keeps its values
  t.Delete(0);  // never the main wind farm
  EXPECT_EQ(t.farms[1].LayoutFile, "F1.QVL");
}
