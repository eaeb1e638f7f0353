/*
 * Builds viewpoint files as text, has CQvWireData read and write them in a temporary directory,
 * and checks the set, its read stage and the messages it raises. Helpers in the fixture produce
 * vectors of lines, File wraps them in a header, Open writes the result to disk and reads it, and
 * Save returns the bytes a set writes. The tests share a project whose map region decides which
 * viewpoints can be current. Messages are captured per scope, so the scripted message object has
 * to exist before the set under test. Later tests build sets in memory and check placing,
 * stepping, deleting, moving and merging.
 */
#include "photomontage/data/qvwiredata.h"

#include "datadocs/project/qvproject.h"
#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "tests/datadocs/docfixture.h"
#include "tests/datadocs/streamio.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ddtest::Key;

// A project whose map region runs from (1000, 2000) to (5000, 6000).
struct WireFixture : ::testing::Test {
  // googletest makes a new fixture for each test, so the project and its region start afresh. The
  // viewpoint (2000, 3000) used by many tests lies inside this region, while easting 500 or 0 lies
  // west of it.
  void SetUp() override {
    project = ddtest::MakeProject(dir / "P.QVP", "PROJ");
    project->GetMapRegion().SetRegion(1000, 2000, 5000, 6000);
  }
  // A viewpoint file around the body lines, at the given format.
  std::string File(const std::vector<std::string>& body, int major = 5) {
    // The header keeps Release=5.0 whatever the format, so the Format number is what varies: 3
    // gives 3.1, and 5 gives 5.0. The project key is the name SetUp gives the project.
    std::string out = "[QVWIREDATA]             Release=5.0 Format=" + std::to_string(major) +
                      (major == 3 ? ".1" : ".0") + "\r\n" + ddtest::HeaderBlock() +
                      "[GENERAL]\r\n" + Key("Project", "PROJ") + "\r\n[ENDGENERAL]\r\n";
    // Body lines come without line ends; CR LF is added here, so callers can compare them directly
    // with lines quoted in a message.
    for (const auto& l : body) out += l + "\r\n";
    return out;
  }
  // The order of the entries matters to NestedRelease3ReadsOneViewpoint, which cuts the last four
  // off to get an older record. The fixed target (3000, 4000) is the centre of the fixture's
  // region.
  static std::vector<std::string> Viewpoint(int ident, int east, int north, const std::string& id = "") {
    return {"[VIEWPOINT]",          Key("Ident", std::to_string(ident)), Key("ViewID", id),
            Key("Title", "t"),      Key("ViewEyeHeight", "1.60"),
            Key("ViewEasting", std::to_string(east)), Key("ViewNorthing", std::to_string(north)),
            Key("UseTarget", "1"),  Key("TargetEasting", "3000"), Key("TargetNorthing", "4000"),
            Key("ViewIncAngle", "40.00"), Key("ViewDirection", "45.00"), Key("ViewPitch", "0.00"),
            Key("ViewBank", "0.00"), Key("TurbineHuhHeight", "40.00"),
            Key("TurbineDiameter", "40.00"), Key("UseSpecGeom", "0"), Key("Projection", "1"),
            Key("TitleLeft", "10000"), Key("TitleTop", "0"), "[ENDVIEWPOINT]"};
  }
  // The count is taken from the list, so it matches the records by construction. Tests that need a
  // wrong count write the section by hand instead.
  static std::vector<std::string> Viewpoints(const std::vector<std::vector<std::string>>& list) {
    std::vector<std::string> out = {"[VIEWPOINTS]", Key("NoOfViewPoints", std::to_string(list.size()))};
    for (const auto& v : list) out.insert(out.end(), v.begin(), v.end());
    out.push_back("[ENDVIEWPOINTS]");
    return out;
  }
  // The caller supplies the position lines in middle, either Number with Location lines or
  // HeightAbove with Height. The section is left open: a test whose file is to be read must append
  // [ENDAVIATIONLIGHT]. A flashes value other than 0 declares flashes without adding any Flashes
  // line.
  static std::vector<std::string> Light(const std::vector<std::string>& middle,
                                        const std::string& flashes = "0") {
    std::vector<std::string> out = {"[AVIATIONLIGHT]", Key("Type", "10"), Key("Mode", "0"),
                                    Key("Light", "1")};
    out.insert(out.end(), middle.begin(), middle.end());
    for (const auto& l : {Key("Model", "2"), Key("EdgeModel", "0"), Key("Size", "18.00"),
                          Key("SizeAtKm", "13.00"), Key("SizeGrad", "0"), Key("SizeCore", "35"),
                          Key("MinPixel", "2"), Key("Linear", "50"), Key("Square", "50"),
                          Key("Range", "40000"), Key("MinLight", "50"), Key("AttConstant", "0.500"),
                          Key("Colour", "ffffffff"), Key("RandomFlash", "0"),
                          Key("NumOfFlashes", flashes)})
      out.push_back(l);
    return out;
  }
  // One wind farm is written whatever declared says, and that farm declares one light whatever
  // lights holds. Farms(2, ...) therefore promises a farm that is not there, and an empty lights
  // vector promises a light that is not there.
  static std::vector<std::string> Farms(int declared, const std::vector<std::string>& lights) {
    std::vector<std::string> out = {"[QUORVANES]", Key("NoOfQuorvanes", std::to_string(declared)),
                                    "[QUORVANE]", Key("LayoutFile", "L.QVL"), Key("Label", "A"),
                                    Key("Display", "1"), Key("Markers", "1"),
                                    Key("MarkPosition", "0"), Key("QuorvaneMark", "0"),
                                    Key("QVMarkPosition", "0"), Key("ColourTurbine", "255"),
                                    Key("ColourFill", "16777215"), "[AVIATIONLIGHTS]",
                                    Key("NoOfAvLights", "1")};
    out.insert(out.end(), lights.begin(), lights.end());
    for (const char* l : {"[ENDAVIATIONLIGHTS]", "[ENDQUORVANE]", "[ENDQUORVANES]"}) out.push_back(l);
    return out;
  }
  bool Open(CQvWireData& set, const std::string& bytes) {
    return set.OnOpenDocument(dir.Write("V.VPT", bytes));
  }
  // The chosen format stays in the set after the call, so a later Save without an argument puts it
  // back to 5. The file has another name than the one Open writes, so saving leaves the input as
  // it was.
  std::string Save(CQvWireData& set, int release = 5) {
    set.m_nOutputFormat = release;
    const std::string path = dir / "S.VPT";
    EXPECT_TRUE(set.OnSaveDocument(path, true));
    return qvtest::ReadAll(path);
  }

  // Members are destroyed in reverse order, so the project goes before the directory that holds
  // its file.
  qvtest::TempDir dir;
  std::unique_ptr<CQVProject> project;
};

// Taking whole vectors lets a call mix helper results with braced lists of single lines, kept in
// the order given.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

TEST_F(WireFixture, ASetWithLightsRoundTripsInRelease5) {
  plat::ScopedScriptedMessages msgs;
  CQvWireData set(project.get());
  set.SetProjectName("PROJ");
  set.SetDefaultViewpoint()->ViewID = "Church";
  set.AddViewpoint()->ViewEyeHeight = 1.6;
  set.UseProfileDesc = 1;
  set.ProfileDesc = "Dusk";
  set.RefractCoeff = 0.13;
  // The member holds the index of the last farm, not the number of farms: 1 here means entries 0
  // and 1, which is why the file must say NoOfQuorvanes 2 and GetFarmCount returns 2.
  set.m_nNoOfQuorvanes = 1;
  set.m_Farms[1].LayoutFile = "Other.QVL";
  auto light = std::make_unique<CAviationLight>();
  light->SetDefaults(CAviationLight::kNacelle);
  // Two locations, of which only index 1 is changed below. Index 0 keeps its defaults, and shows
  // up in the file as the first expected Location line.
  light->SetNumber(2);
  light->m_dX[1] = -1.5;
  light->m_dHeight[1] = 3.25;
  light->m_nHeightRef[1] = 1;
  light->SetNumOfFlashes(2);
  light->m_nFlashes[0] = 100;
  light->m_nFlashes[1] = 50;
  const int32_t ids[] = {2, 5};
  light->SetTurbineIDs(2, ids);
  // After the move the farm owns the light and the local pointer is null, so nothing below may go
  // through it.
  set.m_Farms[1].Lights.push_back(std::move(light));

  const std::string bytes = Save(set);
  const auto lines = ddtest::Lines(bytes);
  // Whole lines are compared, so the padding counts too: a location is three numbers of width 8
  // with two decimals and a reference of width 5, and each flash takes width 4, giving " 100  50".
  for (const std::string& want :
       {Key("Location", "    0.00    0.00    2.00    0"), Key("Location", "   -1.50    0.00    3.25    1"),
        Key("Flashes", " 100  50"), Key("NumOfTurbs", "2"), Key("TurbineID", "5"),
        Key("ColourSch", "ff0000ff"), Key("RefractCoeff", "0.1300"), Key("NoOfQuorvanes", "2"),
        Key("ColourTurbine", "16711680"), std::string("[ENDQVWIREDATA]")})
    EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << want;

  CQvWireData back(project.get());
  ASSERT_TRUE(Open(back, bytes)) << ::testing::PrintToString(msgs->Texts());
  EXPECT_EQ(back.GetViewpointCount(), 2);
  EXPECT_EQ(back.GetFirstViewpoint()->ViewID, "Church");
  EXPECT_EQ(back.GetViewpointAt(2)->ViewEyeHeight, 1.6);
  EXPECT_EQ(back.ProfileDesc, "Dusk");
  EXPECT_DOUBLE_EQ(back.RefractCoeff, 0.13);
  // Fatal checks on the sizes come before the indexing that depends on them.
  ASSERT_EQ(back.GetFarmCount(), 2);
  ASSERT_EQ(back.m_Farms[1].Lights.size(), 1u);
  const CAviationLight& l = *back.m_Farms[1].Lights[0];
  EXPECT_EQ(l.GetNumber(), 2u);
  EXPECT_EQ(l.m_dHeight[1], 3.25);
  EXPECT_EQ(l.m_nHeightRef[1], 1);
  EXPECT_EQ(l.GetNumOfFlashes(), 2);
  EXPECT_EQ(l.m_nFlashes[1], 50);
  ASSERT_EQ(l.GetNumOfTurbs(), 2);
  EXPECT_EQ(l.GetTurbineIDs()[1], 5);
  EXPECT_GT(l.GetLinearCoefficient(), 0.0);
  EXPECT_EQ(back.CountAviationLights(), 1);
  // One light with flashes of 100 and 50 gives a single cycle of 100 + 50 = 150.
  EXPECT_EQ(back.GetFlashCycles(), std::vector<int32_t>{150});
  // A set read from a format 5 file is not marked converted, unlike one filled by
  // SetDefaultViewpoint.
  EXPECT_FALSE(back.m_bConverted);
  // Read back and written again, the file is the same but for its header.
  EXPECT_EQ(ddtest::Body(Save(back)), ddtest::Body(bytes));
}

// Counts beyond the tables, or beyond the records the file holds, refuse the file at the
// stage that holds them, before any light or viewpoint is kept, with one message that
// names the file and quotes the count's line; the file itself is not touched.
TEST_F(WireFixture, CountsBeyondTheTablesFailTheRead) {
  // A valid viewpoint section follows the farms in the cases below, so a refusal there comes from
  // the farm or light count.
  const auto view = Viewpoints({Viewpoint(1, 2000, 3000)});
  // Puts any count, as text, in front of exactly one valid viewpoint. Only "1" would agree with
  // the record held; "2" and "2147483647" promise more, and "0" and "-1" are refused as counts.
  const auto counted = [](const std::string& count) {
    return Concat({{"[VIEWPOINTS]", Key("NoOfViewPoints", count)}, Viewpoint(1, 2000, 3000),
                   {"[ENDVIEWPOINTS]"}});
  };
  const auto oneLight =
      Concat({Light({Key("HeightAbove", "1"), Key("Height", "45.5")}), {"[ENDAVIATIONLIGHT]"}});
  // The stage tells where reading stopped. A wrong number of farms stops at stageFarms even if the
  // farm that is present is complete, whereas a wrong number of lights, locations or flashes stops
  // at stageLights.
  struct Case {
    const char* what;
    std::vector<std::string> body;
    int32_t stage;
    std::string line;  // quoted by the message
  } const cases[] = {
      {"257 wind farms", Concat({Farms(257, {}), view}), CQvWireData::stageFarms,
       Key("NoOfQuorvanes", "257")},
      {"two wind farms, one held", Concat({Farms(2, oneLight), view}), CQvWireData::stageFarms,
       Key("NoOfQuorvanes", "2")},
      {"Number 33", Concat({Farms(1, Light({Key("Number", "33")})), view}), CQvWireData::stageLights,
       Key("Number", "33")},
      {"three locations, one held",
       Concat({Farms(1, Light({Key("Number", "3"), Key("Location", "0 0 2 0")})), view}),
       CQvWireData::stageLights, Key("Number", "3")},
      {"one light declared, none held", Concat({Farms(1, {}), view}), CQvWireData::stageLights,
       Key("NoOfAvLights", "1")},
      {"NumOfFlashes 11",
       Concat({Farms(1, Light({Key("Number", "1"), Key("Location", "0 0 2 0")}, "11")), view}),
       CQvWireData::stageLights, Key("NumOfFlashes", "11")},
      {"2147483647 viewpoints, one held", counted("2147483647"), CQvWireData::stageViewpoint,
       Key("NoOfViewPoints", "2147483647")},
      {"two viewpoints, one held", counted("2"), CQvWireData::stageViewpoint,
       Key("NoOfViewPoints", "2")},
      {"-1 viewpoints", counted("-1"), CQvWireData::stageViewpoint, Key("NoOfViewPoints", "-1")},
      {"no viewpoint", counted("0"), CQvWireData::stageViewpoint, Key("NoOfViewPoints", "0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::ScopedScriptedMessages msgs;
    CQvWireData set(project.get());
    const std::string bytes = File(c.body);
    // Written here and not through Open, because the path is needed afterwards to look for it in
    // the message and to compare the file's bytes.
    const std::string path = dir.Write("V.VPT", bytes);
    EXPECT_FALSE(set.OnOpenDocument(path));
    EXPECT_EQ(set.m_nReadStage, c.stage);
    EXPECT_EQ(set.CountAviationLights(), 0);
    // Zero also where the file holds a good viewpoint: a failed read leaves no partial set behind.
    EXPECT_EQ(set.GetViewpointCount(), 0);
    EXPECT_EQ(qvtest::ReadAll(path), bytes);
    ASSERT_EQ(msgs->Texts().size(), 1u);
    const std::string text = msgs->Texts()[0];
    EXPECT_NE(text.find("or it has been corrupted"), std::string::npos);
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_NE(text.find("line:\n" + c.line), std::string::npos) << text;
  }
}

// A position, height or angle that no field of its kind holds is refused at its line with
// the file named, and nothing of the set is kept; the widest values the editing pages allow
// (an easting of 100 000 km, a pitch of -80 degrees, a refraction coefficient of 0.5) read.
TEST_F(WireFixture, ValuesBeyondTheirKindAreRefusedAtTheirLine) {
  const std::vector<std::string> viewpoint = Viewpoints({Viewpoint(1, 2000, 3000)});
  // The file's body with the key's line holding the value: a viewpoint's key, a light's
  // location or height (older form), or the refraction coefficient.
  const auto body = [&viewpoint](const std::string& key, const std::string& value) {
    // Both light forms go through the same farm, but the light is closed here, since the widest
    // values have to be read to the end of the file.
    if (key == "Location" || key == "Height") {
      const std::vector<std::string> where =
          key == "Location" ? std::vector<std::string>{Key("Number", "1"), Key("Location", value)}
                            : std::vector<std::string>{Key("HeightAbove", "1"), Key("Height", value)};
      return Concat({Farms(1, Concat({Light(where), {"[ENDAVIATIONLIGHT]"}})), viewpoint});
    }
    if (key == "RefractCoeff")
      return Concat({{"[EARTHCURVATURE]", Key("UseCurvature", "1"), Key("UseRefraction", "1"),
                      Key("RadiusKM", "6370"), Key("RefractCoeff", value), "[ENDEARTHCURVATURE]"},
                     viewpoint});
    std::vector<std::string> changed = viewpoint;
    // The "=" keeps a key from matching a longer one that starts with it, as Title would match
    // TitleLeft. If no line matched, the body would come back unchanged and open, so a mistyped
    // key in the table fails at its beyond value.
    for (std::string& line : changed)
      if (line.rfind(key + "=", 0) == 0) {
        line = Key(key, value);
        break;
      }
    return changed;
  };
  // Each row pairs a value to refuse with one to accept. Some pairs sit right at the limit:
  // easting 100000000 reads and 100000001 does not. Others are huge yet finite, 1e308 as a double
  // and 3e38 even as a float, so testing for infinity alone would not refuse them.
  struct Case {
    const char *key, *beyond, *widest;
  } const cases[] = {
      {"ViewEyeHeight", "1e308", "100000"},      {"ViewEasting", "100000001", "100000000"},
      {"ViewNorthing", "-2000000000", "0"},      {"TargetEasting", "2000000000", "100000000"},
      {"TargetNorthing", "-100000001", "0"},            {"ViewIncAngle", "1e30", "180"},
      {"ViewDirection", "1e30", "360"},          {"ViewPitch", "-1e30", "-80"},
      {"ViewBank", "361", "-360"},               {"TurbineHuhHeight", "1e30", "500"},
      {"TurbineDiameter", "3e38", "500"},        {"Location", "0 0 1e308 0", "-10 10 500 0"},
      {"Location", "1e300 0 45 0", "0 0 45 0"}, {"Height", "1e308", "500"},
      {"RefractCoeff", "2", "0.5"},
  };
  for (const Case& c : cases) {
    // The loop variable is a std::string, which makes the comparison with c.widest below one of
    // text and not of pointers. The two values of a row must differ as text for this to tell them
    // apart.
    for (const std::string value : {c.beyond, c.widest}) {
      SCOPED_TRACE(std::string(c.key) + "=" + value);
      plat::ScopedScriptedMessages msgs;
      CQvWireData set(project.get());
      const std::string path = dir.Write("V.VPT", File(body(c.key, value)));
      const bool opened = set.OnOpenDocument(path);
      if (value == c.widest) {
        EXPECT_TRUE(opened) << ::testing::PrintToString(msgs->Texts());
        EXPECT_EQ(set.GetViewpointCount(), 1);
        continue;
      }
      EXPECT_FALSE(opened);
      EXPECT_EQ(set.GetViewpointCount(), 0);
      EXPECT_EQ(set.CountAviationLights(), 0);
      ASSERT_EQ(msgs->Texts().size(), 1u);
      const std::string text = msgs->Texts()[0];
      // rfind with position 0 tests for a prefix: the message has to begin with the path, not
      // merely contain it.
      EXPECT_EQ(text.rfind(path + "\n\nis not a ", 0), 0u) << text;
      EXPECT_NE(text.find("line:\n" + Key(c.key, value)), std::string::npos) << text;
    }
  }
}

// One message recorder spans all the blocks, so the final count of two also proves that the files
// which opened raised no message.
TEST_F(WireFixture, ReadingEdgeCases) {
  plat::ScopedScriptedMessages msgs;
  {
    // A ViewID equal to the Ident is dropped; "07" is kept. Viewpoints 1 and 2 lie off the
    // region, so 3 becomes current. An unknown section is skipped.
    CQvWireData set(project.get());
    ASSERT_TRUE(Open(set, File(Concat({{"[EARTHCURVATURE]", Key("UseCurvature", "0"),
                                        Key("UseRefraction", "1"), Key("RadiusKM", "8000"),
                                        Key("RefractCoeff", "0.1"), "[ENDEARTHCURVATURE]",
                                        "[SOMETHINGNEW]", Key("Odd", "1"), "[ENDSOMETHINGNEW]"},
                                       Viewpoints({Viewpoint(7, 500, 3000, "7"),
                                                   Viewpoint(8, 2000, 9000, "07"),
                                                   Viewpoint(9, 1000, 6000)})}))));
    EXPECT_EQ(set.GetFirstViewpoint()->ViewID, "");
    EXPECT_EQ(set.GetViewpointAt(2)->ViewID, "07");
    // Positions count from 1 and are separate from Idents: the current viewpoint is at position 3
    // and has Ident 9. It sits at (1000, 6000), exactly on a corner of the region, and still
    // counts as on it.
    EXPECT_EQ(set.GetCurrentIndex(), 3);
    EXPECT_EQ(set.GetCurrentViewpoint()->Ident, 9);
    EXPECT_EQ(set.GetCurrentViewpoint()->OnRegion, 1) << "the west and north bounds are on it";
    // Refraction and radius are kept even though UseCurvature is 0 in the same section.
    EXPECT_EQ(set.UseRefraction, 1);
    EXPECT_EQ(set.RadiusKM, 8000);
  }
  {
    CQvWireData set(project.get());
    ASSERT_TRUE(Open(set, File(Viewpoints({Viewpoint(1, 0, 0)}))));
    // Opening succeeds without a current viewpoint, so callers have to expect null from
    // GetCurrentViewpoint after a good read.
    EXPECT_EQ(set.GetCurrentViewpoint(), nullptr) << "no viewpoint on the region";
  }
  {
    CQvWireData set(project.get());
    EXPECT_FALSE(Open(set, File({"[VIEWPOINTS]", Key("NoOfViewPoints", "0"), "[ENDVIEWPOINTS]"})));
    EXPECT_EQ(set.m_nReadStage, CQvWireData::stageViewpoint);
    // Nor is a file without viewpoints at all.
    EXPECT_FALSE(Open(set, File({"[PROFILEDESC]", Key("UseProfileDesc", "0"), Key("ProfileDesc", ""),
                                 "[ENDPROFILEDESC]"})));
    // The stage is the viewpoint one even though the file has no such section, and the same set
    // object can be opened again after a refusal.
    EXPECT_EQ(set.m_nReadStage, CQvWireData::stageViewpoint);
  }
  {
    // A light by HeightAbove and Height, and no schematic keys.
    CQvWireData set(project.get());
    auto light = Light({Key("HeightAbove", "1"), Key("Height", "45.5")});
    light.push_back("[ENDAVIATIONLIGHT]");
    ASSERT_TRUE(Open(set, File(Concat({Farms(1, light), Viewpoints({Viewpoint(1, 2000, 3000)})}))));
    ASSERT_EQ(set.CountAviationLights(), 1);
    const CAviationLight& l = *set.m_Farms[0].Lights[0];
    // The older form has no Number key and is read as one location, its reference taken from
    // HeightAbove. The sizes, symbol and colour checked below appear nowhere in the file, so they
    // are the values a light gets when those keys are absent.
    EXPECT_EQ(l.GetNumber(), 1u);
    EXPECT_EQ(l.m_dHeight[0], 45.5);
    EXPECT_EQ(l.m_nHeightRef[0], 1);
    EXPECT_EQ(l.m_nSizeMM, 30);
    EXPECT_EQ(l.m_nSizeMetres, 2);
    EXPECT_EQ(l.m_nSymbol, 2);
    EXPECT_EQ(l.m_nColourSch, 0x0000FFFFu);
  }
  EXPECT_EQ(msgs->Texts().size(), 2u) << "only the refused empty sets";
}

TEST_F(WireFixture, OlderReleasesWriteWhatTheyKnew) {
  plat::ScopedScriptedMessages msgs;
  CQvWireData set(project.get());
  set.SetDefaultViewpoint();
  set.AddViewpoint();
  for (int k = 0; k < 3; ++k) {
    auto light = std::make_unique<CAviationLight>();
    light->SetDefaults(CAviationLight::kTower);
    set.m_Farms[0].Lights.push_back(std::move(light));
  }
  // Compares complete lines, so counting "[AVIATIONLIGHT]" does not pick up the plural
  // "[AVIATIONLIGHTS]" as a substring search would.
  const auto count = [](const std::string& bytes, const std::string& line) {
    const auto lines = ddtest::Lines(bytes);
    return std::count(lines.begin(), lines.end(), line);
  };
  const std::string plain = Save(set, 4);
  EXPECT_EQ(count(plain, "[AVIATIONLIGHT]"), 0);
  EXPECT_EQ(count(plain, "[PROFILEDESC]"), 0);
  // This flag changes what format 4 holds. Without it no light is written; with it two of the
  // farm's three lights are, without the enclosing section or schematic keys. The set itself keeps
  // all three, and the third is lost only in the file.
  set.m_bRel4253 = 1;
  const std::string compatible = Save(set, 4);
  EXPECT_EQ(count(compatible, "[AVIATIONLIGHT]"), 2);
  EXPECT_EQ(count(compatible, "[AVIATIONLIGHTS]"), 0);
  EXPECT_EQ(compatible.find("SchematicDraw"), std::string::npos);
  CQvWireData back(project.get());
  ASSERT_TRUE(Open(back, compatible));
  EXPECT_EQ(back.CountAviationLights(), 2);
  EXPECT_EQ(back.m_Farms[0].Lights[0]->m_nSizeMM, 30);
  EXPECT_EQ(back.GetViewpointCount(), 2);

  // Format 3 has no end line for a viewpoint and no farms. Checking the second viewpoint after
  // reading shows that the records are still told apart.
  const std::string three = Save(set, 3);
  EXPECT_EQ(count(three, "[ENDVIEWPOINT]"), 0);
  EXPECT_EQ(count(three, "[QUORVANES]"), 0);
  CQvWireData old(project.get());
  ASSERT_TRUE(Open(old, three));
  EXPECT_EQ(old.GetViewpointCount(), 2);
  EXPECT_EQ(old.GetViewpointAt(2)->Ident, 2);
  EXPECT_EQ(old.GetViewpointAt(2)->TitleLeft, 10000);
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
}

TEST_F(WireFixture, NestedRelease3ReadsOneViewpoint) {
  plat::ScopedScriptedMessages msgs;
  std::vector<std::string> body;
  for (int i = 1; i <= 3; ++i) {
    auto v = Viewpoint(i, 2000, 3000);
    // The cut removes Projection, so the value 1 checked at the end comes from the reader and not
    // from the file.
    v.resize(v.size() - 4);  // no Projection, TitleLeft, TitleTop, end line
    body.insert(body.end(), v.begin(), v.end());
  }
  CQvWireData set(project.get());
  set.m_bNested = 1;
  // The qualified ddtest::File is needed because the fixture has its own File with other
  // parameters. ReadNested takes an open stream where OnOpenDocument takes a path, and keeps one
  // of the three viewpoints in it.
  ASSERT_TRUE(ddtest::Read(dir, ddtest::File(3, 1, body), [&](CDataStream& s) { return set.ReadNested(s); }));
  EXPECT_EQ(set.GetViewpointCount(), 1);
  EXPECT_EQ(set.GetCurrentViewpoint()->Projection, 1);
}

TEST_F(WireFixture, NewViewpointsArePlacedOnTheRegion) {
  plat::ScopedScriptedMessages msgs;
  CQvWireData set(project.get());
  CViewPoint* v = set.SetDefaultViewpoint();
  // The position is 100 in from the south-west corner, 1000 + 100 and 2000 + 100. The target is
  // the middle of the region, (1000 + 5000) / 2 = 3000 and (2000 + 6000) / 2 = 4000.
  EXPECT_EQ(v->ViewEasting, 1100);
  EXPECT_EQ(v->ViewNorthing, 2100);
  EXPECT_EQ(v->TargetEasting, 3000);
  EXPECT_EQ(v->TargetNorthing, 4000);
  EXPECT_EQ(v->ViewEyeHeight, 2.0);
  EXPECT_EQ(v->ViewIncAngle, 40.0f);
  EXPECT_EQ(v->Projection, 1);
  EXPECT_EQ(v->OnRegion, 1);
  EXPECT_TRUE(set.m_bConverted);
  set.AddViewpoint();
  EXPECT_EQ(set.GetCurrentViewpoint()->Ident, 2);
  EXPECT_EQ(set.GetCurrentIndex(), 2);

  CMapRegion narrow;
  // The region is 80 wide, so an easting 100 in from the west would fall outside and becomes 1
  // instead. The height of 5000 leaves room, so the northing is still 0 + 100.
  narrow.SetRegion(0, 0, 80, 5000);
  // A null project raises the one message checked below, yet the set still works once it is given
  // a region directly.
  CQvWireData small(nullptr);
  small.SetMapRegion(&narrow);
  EXPECT_EQ(small.SetDefaultViewpoint()->ViewEasting, 1);
  EXPECT_EQ(small.GetCurrentViewpoint()->ViewNorthing, 100);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "CQvWireData : the open project must be specified for this class.");
}

// Five viewpoints; the ones whose easting is given 0 lie off the region.
struct ListFixture : WireFixture {
  // The flags must not be empty and the first must be true, since SelectViewpoint does not move to
  // a viewpoint off the region. Calling this again on a filled set relies on SetDefaultViewpoint
  // cutting the list back to one entry; otherwise the loop would index past the flags.
  void Fill(CQvWireData& set, const std::vector<bool>& on) {
    set.SetDefaultViewpoint();
    for (size_t i = 1; i < on.size(); ++i) set.AddViewpoint();
    for (int32_t i = 1; i <= set.GetViewpointCount(); ++i)
      if (!on[size_t(i - 1)]) set.GetViewpointAt(i)->ViewEasting = 0;
    set.SelectViewpoint(1);
  }
};

TEST_F(ListFixture, SteppingSkipsViewpointsOffTheRegion) {
  plat::ScopedScriptedMessages msgs;
  CQvWireData set(project.get());
  Fill(set, {true, false, false, true});
  // Stepping from 1 passes 2 and 3 with a message each and stops at 4. At the end of the list, for
  // a viewpoint off the region and for position 9 of 4, the current viewpoint stays and is
  // returned where there is a result.
  EXPECT_EQ(set.SelectNextOnRegion()->Ident, 4);
  EXPECT_EQ(set.GetCurrentIndex(), 4);
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{"Viewpoint 2 is not on the map region",
                                                     "Viewpoint 3 is not on the map region"}));
  EXPECT_EQ(set.SelectNextOnRegion()->Ident, 4) << "the end of the list";
  set.SelectViewpoint(2);
  EXPECT_EQ(set.GetCurrentIndex(), 4);
  EXPECT_EQ(set.SelectViewpoint(9)->Ident, 4);
}

TEST_F(ListFixture, DeletingViewpoints) {
  plat::ScopedScriptedMessages msgs;
  {
    CQvWireData set(project.get());
    Fill(set, {true, true, true, true, true});
    set.SelectViewpoint(3);
    // The viewpoint before the deleted one becomes current, leaving Idents 1, 2, 4, 5. Deleting
    // Ident 1 then moves the current viewpoint from position 2 to 1 without changing which one it
    // is.
    EXPECT_EQ(set.DeleteCurrentViewpoint()->Ident, 2);
    EXPECT_EQ(set.GetViewpointCount(), 4);
    EXPECT_EQ(set.GetCurrentIndex(), 2);
    EXPECT_FALSE(set.DeleteViewpointByIdent(2)) << "the current one stays";
    EXPECT_TRUE(set.DeleteViewpointByIdent(1));
    EXPECT_EQ(set.GetCurrentIndex(), 1);
    EXPECT_FALSE(set.DeleteViewpointByIdent(42));
  }
  {
    CQvWireData set(project.get());
    Fill(set, {true, true, true});
    // With nothing before the first viewpoint, the following one becomes current.
    EXPECT_EQ(set.DeleteCurrentViewpoint()->Ident, 2);
    EXPECT_EQ(set.GetCurrentIndex(), 1);
    EXPECT_EQ(set.GetViewpointCount(), 2);
  }
  EXPECT_TRUE(msgs->Texts().empty());
  {
    CQvWireData set(project.get());
    Fill(set, {true, false});
    // Two viewpoints exist but one is on the region, so deletion is refused and the current one is
    // returned. Once m_bNested is set, the same list gives the photomontage message, so that test
    // comes before the one for the region.
    EXPECT_EQ(set.DeleteCurrentViewpoint()->Ident, 1);
    set.m_bNested = 1;
    set.DeleteCurrentViewpoint();
    Fill(set, {true});
    set.DeleteCurrentViewpoint();
    EXPECT_EQ(msgs->Texts(),
              (std::vector<std::string>{
                  "There must be at least one view point available.\nYou cannot delete the last "
                  "one on the map region",
                  "This view point is attached to a photomontage\nand cannot be deleted",
                  "There must be at least one view point.\nYou cannot delete the last one"}));
  }
}

TEST_F(ListFixture, MovingAndRenumbering) {
  plat::ScopedScriptedMessages msgs;
  CQvWireData set(project.get());
  Fill(set, {true, true, true, true});
  // The sign chooses the place and the absolute value the Ident: -10 moves the third to the front
  // as 10, giving 10, 1, 2, 4. Then 7 sends it to position 4, giving 1, 2, 4, 7, and the 0 below
  // renumbers the list from 1.
  EXPECT_EQ(set.MoveViewpoint(3, -10)->Ident, 10);
  EXPECT_EQ(set.GetFirstViewpoint()->Ident, 10);
  EXPECT_EQ(set.GetCurrentIndex(), 1);
  EXPECT_EQ(set.MoveViewpoint(1, 7)->Ident, 7);
  EXPECT_EQ(set.GetCurrentIndex(), 4);
  set.MoveViewpoint(3, 0);
  std::vector<int32_t> idents;
  for (CViewPoint* v = set.GetFirstViewpoint(); v; v = set.GetNextViewpoint(v)) idents.push_back(v->Ident);
  EXPECT_EQ(idents, (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(ListFixture, CopyingAndMergingWindFarms) {
  plat::ScopedScriptedMessages msgs;
  CQvWireData from(project.get()), to(project.get());
  from.m_nNoOfQuorvanes = 2;
  const char* names[] = {"A.QVL", "B.QVL", "C.QVL"};
  for (int i = 0; i < 3; ++i) {
    from.m_Farms[size_t(i)].LayoutFile = names[i];
    from.m_Farms[size_t(i)].Label = std::string("from ") + names[i];
  }
  from.m_Farms[1].Lights.push_back(std::make_unique<CAviationLight>());
  // The copy has its own lights: from must keep its light, because the later merge of entry 1
  // takes it again and expects one.
  to.CopyFarmList(&from);
  EXPECT_EQ(to.GetFarmCount(), 3);
  EXPECT_EQ(to.CountAviationLights(), 1);
  EXPECT_EQ(to.GetFarmLayoutPath(-1), "");
  EXPECT_EQ(to.GetFarmLayoutPath(3), "");
  EXPECT_EQ(to.GetFarmLayoutPath(2), to.MakeProjectFilePath("C.QVL"));

  // Appending a farm whose layout is already entry 2 (case ignored) overwrites it.
  from.m_Farms[2].LayoutFile = "c.qvl";
  from.m_Farms[2].Label = "again";
  // Entries are chosen by their index in the source list, counted from 0.
  const int32_t pick[] = {2};
  EXPECT_TRUE(to.MergeFarms(&from, 1, pick, true));
  EXPECT_EQ(to.GetFarmCount(), 3);
  EXPECT_EQ(to.m_Farms[2].Label, "again");
  // Without appending the list becomes the chosen entries.
  const int32_t both[] = {1, 1};
  // Choosing entry 1 twice yields one farm, as the second finds its layout already in the list.
  EXPECT_TRUE(to.MergeFarms(&from, 2, both, false));
  EXPECT_EQ(to.GetFarmCount(), 1);
  EXPECT_EQ(to.m_Farms[0].LayoutFile, "B.QVL");
  EXPECT_EQ(to.CountAviationLights(), 1);

  // 250 entries and ten new ones would not fit: nothing changes.
  CQvWireData many(project.get()), ten(project.get());
  // Last index 249 means 250 farms. Ten more would make 260, above the 256 the list takes, so all
  // ten are refused and slot 250 stays empty; the first six fit exactly, 250 + 6 = 256.
  many.m_nNoOfQuorvanes = 249;
  for (int i = 0; i < 250; ++i) many.m_Farms[size_t(i)].LayoutFile = "M" + std::to_string(i);
  ten.m_nNoOfQuorvanes = 9;
  std::vector<int32_t> chosen;
  for (int i = 0; i < 10; ++i) {
    ten.m_Farms[size_t(i)].LayoutFile = "T" + std::to_string(i);
    chosen.push_back(i);
  }
  EXPECT_FALSE(many.MergeFarms(&ten, 10, chosen.data(), true));
  EXPECT_EQ(many.GetFarmCount(), 250);
  EXPECT_EQ(many.m_Farms[250].LayoutFile, "");
  EXPECT_TRUE(many.MergeFarms(&ten, 6, chosen.data(), true));
  EXPECT_EQ(many.GetFarmCount(), 256);
}
