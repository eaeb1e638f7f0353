/*
 * Tests the values behind the pages of the noise dialog without the dialog itself: reading and
 * writing a run file, the rules by which one page changes another, the input checks and the list
 * of common wind speeds. Turbine files with chosen noise tables are written to a temporary folder
 * and loaded through TypeList or checked by path. Message boxes are captured by
 * ScopedScriptedMessages, so a test can require a certain text or none. The last test writes a
 * result grid and reads it back with CGridData.
 */
#include "designer/noise/noiserunvalues.h"

#include "datadocs/layout/layout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvnoisedata.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/noise/noiseresultgrid.h"
#include "designer/noise/noiseresults.h"
#include "designer/noise/noiseturbineinfo.h"
#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "tests/designer/noise/noisetypes.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using noisetest::NoiseRow;
using noisetest::SampleOctaves;

namespace {

// The reference height is assigned after the table so that it replaces whatever SetNoiseTable
// leaves there. An empty row list makes a type without noise data.
std::string WriteType(const qvtest::TempDir& dir, const std::string& name, float refHeight,
                      const std::vector<NoiseRow>& rows) {
  CWTurbData t;
  t.m_header.Title = name;
  noisetest::SetNoiseTable(t, 80.0f, rows);
  t.m_fNoiseRefHeight = refHeight;
  const std::string path = dir / (name + ".WTD");
  EXPECT_TRUE(t.OnSaveDocument(path));
  return path;
}

// A list with one type per file, as the calculation page fills it from the layout.
struct TypeList {
  CLayout group;
  CWTurbList list;
  // One turbine for each file, so with different files the type numbers follow the order of the
  // arguments, counted from 1.
  explicit TypeList(const std::vector<std::string>& files) {
    group.SetSectionName("TURBINES");
    int32_t x = 100;
    for (const std::string& f : files) group.AddLocation(x += 100, 100)->m_strFile = f;
    EXPECT_TRUE(list.InitFromLayout(&group, true, true));
  }
};

// Without octaves the row has a broadband level alone, which is what the octave warnings look for.
NoiseRow Row(float speed, float power = 100.0f, bool octaves = true) {
  return {speed, power, 0.0f, octaves ? SampleOctaves() : std::vector<float>{}};
}

TEST(NoiseRunValuesTest, RunFileRoundTripKeepsEveryPageValueAndRelativeTurbinePath) {
  qvtest::TempDir dir;
  CQVProject project;
  // The values go from the pages into CQVNoiseData, into a file, into a second CQVNoiseData and
  // into fresh pages, so a value lost at either step shows at the end.
  CNoiseRunValues v;
  v.m_calc.m_bCalcGrid = 0;
  v.m_calc.m_nTurbineSource = 1;
  v.m_calc.m_strTurbineFile = dir / "Turbines/T1.WTD";
  v.m_calc.m_wind.m_nWindMode = 1;
  v.m_calc.m_wind.m_fHeight = 45.0f;
  v.m_calc.m_wind.m_fWindSpeed = 7.5f;
  v.m_calc.m_wind.m_nProfile = 0;
  v.m_calc.m_wind.m_fExponent = 0.2f;
  v.m_calc.m_wind.m_fZ0 = 0.3f;
  v.m_model.m_nModel = 1;
  v.m_model.m_nSpreading = 1;
  v.m_model.m_bLineOfSight = 0;
  v.m_model.m_bTerrainBarrier = 1;
  v.m_model.m_bBaseLevel = 1;
  v.m_model.m_fBaseLevel = 30.0f;
  v.m_model.m_bDistanceLimit = 1;
  v.m_model.m_nDistanceLimit = 3000;
  v.m_atten.m_nGround = 2;
  v.m_atten.m_nSource = 2;
  v.m_atten.m_nHumidity = 3;
  v.m_atten.m_nTemperature = 9;
  v.m_atten.m_fMiddleFactor = 0.5f;
  v.m_atten.m_fReceiverHeight = 4.0f;
  v.m_atten.m_fCoeff[7] = 0.25f;

  CQVNoiseData data(&project);
  v.WriteTo(data, dir.Path());
  // WriteTo changes the page as well as the data: the path below the project folder becomes
  // relative and takes backslashes.
  EXPECT_EQ(v.m_calc.m_strTurbineFile, ".\\Turbines\\T1.WTD");  // relative in the page too
  EXPECT_EQ(data.TurbineName, ".\\Turbines\\T1.WTD");
  // The settings name these choices the other way round: wind mode 1 (specified speed) is
  // UseRefConditions 0, and profile 0 (exponent) is UseExponent 1.
  EXPECT_EQ(data.UseRefConditions, 0);
  EXPECT_EQ(data.UseExponent, 1);
  EXPECT_EQ(data.NoOfOctaves, 8);
  ASSERT_TRUE(data.OnSaveDocument(dir / "run.qvn"));

  CQVNoiseData back(&project);
  ASSERT_TRUE(back.OnOpenDocument(dir / "run.qvn"));
  CNoiseRunValues r;
  // The name of the first turbine's file is not part of the run file; the caller passes it in from
  // the layout.
  r.ReadFrom(back, "first.WTD");
  EXPECT_EQ(r.m_calc.m_bCalcGrid, 0);
  EXPECT_EQ(r.m_calc.m_nTurbineSource, 1);
  EXPECT_EQ(r.m_calc.m_strFirstTurbineFile, "first.WTD");
  EXPECT_EQ(r.m_calc.m_wind.m_nWindMode, 1);
  EXPECT_FLOAT_EQ(r.m_calc.m_wind.m_fHeight, 45.0f);
  EXPECT_FLOAT_EQ(r.m_calc.m_wind.m_fWindSpeed, 7.5f);
  EXPECT_EQ(r.m_calc.m_wind.m_nProfile, 0);
  EXPECT_FLOAT_EQ(r.m_calc.m_wind.m_fExponent, 0.2f);
  EXPECT_FLOAT_EQ(r.m_calc.m_wind.m_fZ0, 0.3f);
  EXPECT_EQ(r.m_model.m_nModel, 1);
  EXPECT_EQ(r.m_model.m_bLineOfSight, 0);
  EXPECT_EQ(r.m_model.m_bTerrainBarrier, 1);
  EXPECT_FLOAT_EQ(r.m_model.m_fBaseLevel, 30.0f);
  EXPECT_EQ(r.m_model.m_nDistanceLimit, 3000);
  EXPECT_EQ(r.m_atten.m_nGround, 2);
  EXPECT_EQ(r.m_atten.m_nSource, 2);
  EXPECT_EQ(r.m_atten.m_nHumidity, 3);
  EXPECT_EQ(r.m_atten.m_nTemperature, 9);
  EXPECT_FLOAT_EQ(r.m_atten.m_fMiddleFactor, 0.5f);
  EXPECT_FLOAT_EQ(r.m_atten.m_fReceiverHeight, 4.0f);
  EXPECT_FLOAT_EQ(r.m_atten.m_fCoeff[7], 0.25f);
}

TEST(NoiseRunValuesTest, ReferenceModeWritesTheChosenSpeedAndFixedProfile) {
  CQVProject project;
  CQVNoiseData data(&project);
  // Left in reference mode, which is how the pages are constructed.
  CNoiseRunValues v;
  v.m_calc.m_wind.m_fRefHeight = 12.5f;
  v.m_calc.m_wind.m_fRefSpeed = 9.0f;
  // Set to show that it is ignored: in reference mode the fixed exponent 0.16 and Z0 0.05 are
  // written instead of the page's profile.
  v.m_calc.m_wind.m_fExponent = 0.3f;
  v.WriteTo(data, "/p");
  EXPECT_EQ(data.UseRefConditions, 1);
  // Height and WindSpeed serve both modes. Here they take the reference pair, and ReadFrom puts
  // them back there because UseRefConditions is 1.
  EXPECT_FLOAT_EQ(data.Height, 12.5f);
  EXPECT_FLOAT_EQ(data.WindSpeed, 9.0f);
  EXPECT_FLOAT_EQ(data.Exponent, 0.16f);
  EXPECT_FLOAT_EQ(data.Z0, 0.05f);
  EXPECT_EQ(data.UseExponent, 0);
  CNoiseRunValues r;
  r.ReadFrom(data, "");
  // A layout whose first turbine has no file opens in specified-file mode.
  EXPECT_EQ(r.m_calc.m_nTurbineSource, 1);
  EXPECT_EQ(r.m_calc.m_wind.m_nWindMode, 0);
  EXPECT_FLOAT_EQ(r.m_calc.m_wind.m_fRefSpeed, 9.0f);
  EXPECT_FLOAT_EQ(r.m_calc.m_wind.m_fRefHeight, 12.5f);
}

TEST(NoiseRunValuesTest, RunNameDropsTheExtension) {
  EXPECT_EQ(NoiseRunName("/p/Noise/NSIT001.qvn"), "NSIT001");
  // Both kinds of slash end the folder part, as run names may carry Windows paths.
  EXPECT_EQ(NoiseRunName("C:\\p\\Noise\\A.qvn"), "A");
  EXPECT_EQ(NoiseRunName("/p/Noise/.qvn"), "");
  // Four characters are cut from the end whatever they are, so a name of four letters without an
  // extension becomes empty.
  EXPECT_EQ(NoiseRunName("abcd"), "");
  EXPECT_EQ(NoiseRunName(""), "");
}

TEST(NoiseAttenValuesTest, ProfileValueFormatsEightFieldsAndReadsOnlyWhatIsThere) {
  CNoiseAttenValues a;
  // Five decimals, right-aligned in nine columns with a blank between the fields.
  EXPECT_EQ(a.FormatProfile(),
            "  0.00000   0.00000   0.00100   0.00200   0.00400   0.00700   0.01700   0.05600");
  CNoiseAttenValues b;
  // A value none of the defaults has, so the comparison below fails if a field is not read.
  b.m_fCoeff.fill(0.5f);
  EXPECT_EQ(b.ReadProfile(a.FormatProfile()), 8);
  EXPECT_EQ(b.m_fCoeff, a.m_fCoeff);
  // Three fields: the other five coefficients stay as the page had them.
  CNoiseAttenValues c;
  // The return value is the number of fields read, which tells a short line from a full one.
  EXPECT_EQ(c.ReadProfile("  0.10000   0.20000   0.30000"), 3);
  EXPECT_FLOAT_EQ(c.m_fCoeff[0], 0.1f);
  EXPECT_FLOAT_EQ(c.m_fCoeff[2], 0.3f);
  for (size_t i = 3; i < 8; ++i) EXPECT_EQ(c.m_fCoeff[i], CQVNoiseData::kHandSetDefaults[i]) << i;
}

// Activate adapts the attenuation page to the model page. Ground model 1 needs ISO with octave
// spreading, 2 needs ISO, and coefficient source 2, the table, needs ISO too; a choice that no
// longer fits falls back to 0.
TEST(NoiseAttenValuesTest, ActivationAndResetFollowTheModelPage) {
  struct Case {
    int32_t model, spreading, ground, source;
    int32_t wantGround, wantSource;
  };
  const Case cases[] = {
      {0, 1, 2, 2, 0, 0},  // Danish: no ground model, no table
      {0, 1, 1, 1, 0, 1},  // manual stays
      {1, 0, 1, 2, 0, 2},  // broadband drops ISO ground
      {1, 0, 2, 2, 2, 2},  // the alternative one stays
      {1, 1, 1, 2, 1, 2},
  };
  for (const Case& c : cases) {
    CNoiseModelValues m;
    m.m_nModel = c.model;
    m.m_nSpreading = c.spreading;
    CNoiseAttenValues a;
    a.m_nGround = c.ground;
    a.m_nSource = c.source;
    // A marker: 0.9 afterwards means that the coefficients were left alone.
    a.m_fCoeff.fill(0.9f);
    a.Activate(m);
    EXPECT_EQ(a.m_nGround, c.wantGround) << c.model << c.spreading << c.ground << c.source;
    EXPECT_EQ(a.m_nSource, c.wantSource);
    // Source 0 brings the default coefficients back, while source 1 is manual input and keeps what
    // was typed.
    if (c.wantSource == 0) {
      EXPECT_EQ(a.m_fCoeff[7], CQVNoiseData::kHandSetDefaults[7]);
    }
    if (c.wantSource == 1) {
      EXPECT_EQ(a.m_fCoeff[7], 0.9f);
    }
  }
  CNoiseModelValues iso;
  iso.m_nModel = 1;
  CNoiseAttenValues a;
  // Indices other than the defaults, so Reset has to move both: to 7 for 70 % and 6 for 10 C.
  a.m_nHumidity = 2;
  a.m_nTemperature = 1;
  a.Reset(iso);
  EXPECT_EQ(a.m_nSource, 2);
  EXPECT_EQ(a.m_nHumidity, 7);
  EXPECT_EQ(a.m_nTemperature, 6);
  for (size_t i = 0; i < 8; ++i)
    EXPECT_NEAR(a.m_fCoeff[i], CQVNoiseData::kIsoDefaults[i], 5e-6) << i;
  // A newly constructed model page has the Danish model, so Reset goes from the table back to
  // source 0.
  a.Reset(CNoiseModelValues{});
  EXPECT_EQ(a.m_nSource, 0);
  EXPECT_EQ(a.m_fCoeff, CQVNoiseData::kHandSetDefaults);
}

TEST(NoiseModelValuesTest, BaseLevelAndDistanceLimitChecks) {
  struct Case {
    int32_t base;
    float level;
    int32_t limitOn, limit;
    int32_t focus;
    const char* message;
  };
  // Zero is an error and returns the control to put the focus on. A low but positive value gives a
  // warning and still returns 0, so the input is accepted. The last case shows that a level of -1
  // passes while its switch is off.
  const Case cases[] = {
      {1, 5.0f, 0, 0, 0, "Warning - the base noise level is unusually low."},
      {1, 0.0f, 0, 0, 4137, "Base noise must be greater than zero"},
      {1, 35.0f, 0, 0, 0, nullptr},
      {0, 0.0f, 1, 800, 0, "Warning - the distance limit is unusually low."},
      {0, 0.0f, 1, 0, 4138, "The distance limit must be greater than zero"},
      {0, -1.0f, 1, 5000, 0, nullptr},
  };
  for (const Case& c : cases) {
    plat::ScopedScriptedMessages msgs;
    CNoiseModelValues m;
    m.m_bBaseLevel = c.base;
    m.m_fBaseLevel = c.level;
    m.m_bDistanceLimit = c.limitOn;
    m.m_nDistanceLimit = c.limit;
    EXPECT_EQ(m.Check(), c.focus);
    if (c.message) {
      EXPECT_EQ(msgs->Texts(), std::vector<std::string>{c.message});
    } else {
      EXPECT_TRUE(msgs->Texts().empty());
    }
  }
}

TEST(NoiseWindValuesTest, CommonSpeedsChooseEightThenTheFirst) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  const std::string a = WriteType(dir, "A", 10.0f, {Row(6), Row(8), Row(10)});
  const std::string b = WriteType(dir, "B", 10.0f, {Row(6), Row(8), Row(10), Row(12)});
  TypeList both({a, b});
  // Files keep two decimals: values within the tolerances are set in memory.
  both.list.GetTypeData(2)->m_fNoiseRefHeight = 10.005f;
  both.list.GetTypeData(2)->m_noiseSpeed[1] = 8.005f;
  CNoiseWindValues w;
  w.FillSpeedList(&both.list, true, true);
  // 12 m/s is missing because type A has no such row.
  EXPECT_EQ(w.SpeedTexts(), (std::vector<std::string>{"6.00", "8.00", "10.00"}));
  // 8 m/s is preferred where it is common, wherever it stands in the list; here it is the second
  // entry.
  EXPECT_EQ(w.m_nSelIndex, 1);
  EXPECT_FLOAT_EQ(w.m_fRefSpeed, 8.0f);
  EXPECT_EQ(w.m_nWindMode, 0);
  EXPECT_EQ(w.SpeedLabel(), "m/s  at 10.00m height");

  const std::string c = WriteType(dir, "C", 10.0f, {Row(7), Row(9)});
  TypeList odd({c});
  CNoiseWindValues v;
  v.FillSpeedList(&odd.list, true, true);
  // No 8 m/s in this table, so the first speed is taken.
  EXPECT_FLOAT_EQ(v.m_fRefSpeed, 7.0f);
  // A remembered speed wins on a reset or before the page was shown.
  CNoiseWindValues r;
  r.m_fRefSpeed = 10.0f;
  r.FillSpeedList(&both.list, false, true);
  // 8 m/s is in the list as well, but the remembered 10 m/s goes first.
  EXPECT_FLOAT_EQ(r.m_fRefSpeed, 10.0f);
  EXPECT_TRUE(msgs->Texts().empty());

  // Leaving the page makes the chosen speed current in every type.
  w.m_nSelIndex = 2;
  w.m_fRefSpeed = 10.0f;
  w.SelectInTurbines(&both.list);
  // Indices count from 0: 10 m/s is the third row in both tables.
  EXPECT_EQ(both.list.GetTypeData(1)->m_nNoiseSpeedIndex, 2);
  EXPECT_EQ(both.list.GetTypeData(2)->m_nNoiseSpeedIndex, 2);
}

TEST(NoiseWindValuesTest, DifferentReferenceHeightsOrNoCommonSpeedForceSpecifiedSpeed) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  const std::string a = WriteType(dir, "A", 10.0f, {Row(8)});
  // 0.02 m above the other type, so the reference speeds are not taken at one height.
  const std::string high = WriteType(dir, "H", 10.02f, {Row(8)});
  const std::string other = WriteType(dir, "O", 10.0f, {Row(9)});
  TypeList heights({a, high});
  CNoiseWindValues w;
  w.FillSpeedList(&heights.list, true, true);
  // The page changes to a specified speed by itself, offers no common speeds and shows the height
  // of the first type.
  EXPECT_EQ(w.m_nWindMode, 1);
  EXPECT_TRUE(w.m_commonSpeeds.empty());
  EXPECT_FLOAT_EQ(w.m_fRefHeight, 10.0f);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0],
            "At least one turbine has a different reference height of 10.02\nto the first "
            "turbine, which has a reference height of 10.00.\n\nPlease specify the wind speed "
            "and height, which will be interpolated as necessary.");
  msgs->Clear();
  TypeList none({a, other});
  CNoiseWindValues v;
  // With the page marked as shown, a second message follows the one about the speeds.
  v.m_bNotShown = 0;
  v.FillSpeedList(&none.list, true, true);
  EXPECT_EQ(v.m_nWindMode, 1);
  EXPECT_FALSE(v.UseReferenceSpeed());
  ASSERT_EQ(msgs->Texts().size(), 2u);
  // rfind with position 0 tests whether the text starts with this phrase.
  EXPECT_EQ(msgs->Texts()[0].rfind("No common reference wind speeds have been found", 0), 0u);
}

TEST(NoiseCalcValuesTest, TurbineFileChecks) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  // One object goes through the four files in turn, so the last check also shows that the octave
  // mark of the previous file is cleared.
  CNoiseCalcValues c;
  EXPECT_FALSE(c.CheckTurbineFile(dir / "none.WTD"));
  EXPECT_EQ(msgs->Texts().back(), "Could not find turbine file\n\n" + (dir / "none.WTD"));
  // No rows at all: the file exists and loads but is refused.
  const std::string quiet = WriteType(dir, "Q", 10.0f, {});
  EXPECT_FALSE(c.CheckTurbineFile(quiet));
  EXPECT_EQ(msgs->Texts().back(), "Noise data is not specified in the turbine file\n\n" + quiet +
                                      "\n\nSelect another file.");
  const std::string flat = WriteType(dir, "F", 10.0f, {Row(8, 100, false)});
  // Missing octaves do not refuse the file; they are remembered in m_nNoOctaveType because they
  // rule out octave spreading.
  EXPECT_TRUE(c.CheckTurbineFile(flat));
  EXPECT_EQ(c.m_nNoOctaveType, 1);
  const std::string full = WriteType(dir, "G", 10.0f, {Row(8)});
  EXPECT_TRUE(c.CheckTurbineFile(full));
  EXPECT_EQ(c.m_nNoOctaveType, 0);
}

TEST(NoiseTurbineInfoTest, ShowsTypesStepsAndIsBlankWithoutOne) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CNoiseTurbineInfo empty;
  CWTurbList none;
  // An empty list leaves the page blank with its buttons hidden, and without a message.
  empty.Activate(&none, false, {});
  EXPECT_TRUE(empty.m_bEmpty);
  EXPECT_TRUE(empty.m_strFile.empty());
  const auto nb = empty.GetButtons();
  EXPECT_FALSE(nb.visible);
  EXPECT_FALSE(nb.octavesVisible);
  EXPECT_TRUE(msgs->Texts().empty());

  const std::string flat = WriteType(dir, "F", 10.0f, {Row(8, 101.5f, false)});
  const std::string full = WriteType(dir, "G", 12.0f, {Row(8, 104.0f)});
  TypeList two({flat, full});
  CNoiseTurbineInfo info;
  info.Activate(&two.list, false, {});
  EXPECT_EQ(info.m_nTypes, 2);
  EXPECT_EQ(info.m_strFile, flat);
  EXPECT_FLOAT_EQ(info.m_fBroadband, 101.5f);
  // The page opens on the type without octaves, so it has no bands and the warning names that
  // file.
  EXPECT_EQ(info.m_nBands, 0);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "Octave data is not specified in the turbine file\n\n" + flat +
                                  "\n\nOnly broadband calculations can be made.");
  auto b = info.GetButtons();
  EXPECT_TRUE(b.visible);
  EXPECT_FALSE(b.prevEnabled);
  EXPECT_TRUE(b.nextEnabled);
  ASSERT_TRUE(info.Next(&two.list, false, {}));
  EXPECT_FLOAT_EQ(info.m_fRefHeight, 12.0f);
  EXPECT_FALSE(info.GetButtons().octavesVisible);  // until the page is activated again
  // Already at the last type, so Next refuses and the page stays where it is.
  EXPECT_FALSE(info.Next(&two.list, false, {}));
  info.Activate(&two.list, false, {});
  // Succeeds again because Activate went back to the first type.
  ASSERT_TRUE(info.Next(&two.list, false, {}));
  // Moving on does not set the number of bands; it is still 0 from the first type, though this one
  // has octaves.
  EXPECT_EQ(info.m_nBands, 0);
  // Set by hand to reach the state in which the octave values of the second type are shown.
  info.m_nBands = 8;
  info.ShowTurbine(&two.list, false, {}, false);
  EXPECT_TRUE(info.GetButtons().octavesVisible);
  EXPECT_FLOAT_EQ(info.m_fOctave[0], SampleOctaves()[0]);
}

TEST(NoiseResultGridTest, WritesANoi1GridOverTheRegionSouthRowFirst) {
  qvtest::TempDir dir;
  CMapRegion region;
  // 300 m by 200 m with 4 by 3 nodes. The nodes lie on the edges, so the step is 300 / (4 - 1) =
  // 100.
  region.SetRegion(1000, 2000, 1300, 2200);
  CComputedNoiseGrid grid;
  grid.m_nColumns = 4;
  grid.m_nRows = 3;
  for (int j = 0; j < 3; ++j)
    grid.m_rows.push_back({10.0f * j, 10.0f * j + 1, 10.0f * j + 2, -1000});
  std::string error;
  const std::string path = NoiseResultGridPath(dir.Path(), "N001");
  EXPECT_EQ(path, dir / "Noise/Results/N001.NOI");
  // The parent has to be made first. Both folders must exist before the grid is written, as the
  // failing call at the end shows for a missing one.
  ASSERT_EQ(mkdir((dir / "Noise").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((dir / "Noise/Results").c_str(), 0755), 0);
  ASSERT_TRUE(WriteNoiseResultGrid(path, grid, region, error)) << error;
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(path, "NOI", CDAFile::modeRead));
  EXPECT_EQ(g.GetTypeCode(), "NOI1");
  EXPECT_EQ(g.GetMagic(), "IIDAGD01");
  EXPECT_EQ(g.GetNx(), 4);
  EXPECT_EQ(g.GetNy(), 3);
  EXPECT_DOUBLE_EQ(g.GetWest(), 1000);
  EXPECT_DOUBLE_EQ(g.GetEast(), 1300);
  EXPECT_DOUBLE_EQ(g.GetSouth(), 2000);
  EXPECT_DOUBLE_EQ(g.GetDx(), 100);
  // The title may be shorter than the path, so it is compared with as much of the path as it
  // holds.
  EXPECT_EQ(g.GetTitle(), path.substr(0, g.GetTitle().size()));
  for (int r = 1; r <= 3; ++r) {
    float row[4] = {};
    ASSERT_EQ(g.ReadRow(r, row), 4);
    // File rows count from 1 and m_rows from 0; row 1 is the southern one in both. The -1000 at
    // the end of each row has to come back unchanged.
    EXPECT_EQ(std::vector<float>(row, row + 4), grid.m_rows[r - 1]) << r;
  }
  g.CloseGrid();

  // A folder that refuses the file: the grid file's own error text.
  EXPECT_FALSE(WriteNoiseResultGrid(dir / "Missing/N.NOI", grid, region, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
