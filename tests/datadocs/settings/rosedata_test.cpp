/*
 * Checks wind roses, frequency tables and wind steps, all held by CQVRoseData. Objects are created
 * from parameters, saved, and opened again in a second object, with the text of the file checked
 * in between. Calculated hours are compared with closed-form Weibull and Rayleigh distributions
 * worked out here. The layout number runs through the tests: 1 and 2 describe sectors by their
 * distribution parameters, 3 adds a table of hours per speed bin.
 */
#include "datadocs/settings/qvrosedata.h"

#include "tests/datadocs/settings/settingsfixture.h"

#include <cmath>

using ddtest::Key;
using ddtest::Lines;
using ddtest::TaggedFile;

namespace {

// Saved uses EXPECT because the ASSERT macros return without a value and so cannot stand in a
// function that returns one. Value gives the text from column 25, where values start after the
// padded key, of the first line with that key; further lines of the same key are not looked at.
struct RoseTest : ddtest::SettingsTest {
  std::vector<std::string> Saved(CQVRoseData& r, const std::string& name) {
    EXPECT_TRUE(r.OnSaveDocument(dir / name)) << Messages();
    return Lines(qvtest::ReadAll(dir / name));
  }
  std::string Value(const std::vector<std::string>& lines, const std::string& key) {
    for (const auto& l : lines)
      if (l.rfind(key + "=", 0) == 0) return l.substr(25);
    return "<none>";
  }
};

// Share of the time with a speed below x, for scale A and shape k. The share of a bin is the
// difference between its two edges.
double WeibullCdf(double x, double A, double k) { return 1 - std::exp(-std::pow(x / A, k)); }
// The Weibull form with shape 2, written by its mean: A = m / Gamma(1.5), so (x / A)^2 becomes pi
// / 4 x (x / m)^2.
double RayleighCdf(double x, double m) { return 1 - std::exp(-M_PI / 4 * (x / m) * (x / m)); }

}  // namespace

TEST_F(RoseTest, TwelveSectorsFromParameters) {
  CQVRoseData r(project.get());
  // The seventh parameter is read by profile type: type 2 takes it as roughness length, type 3 as
  // exponent. Type 1 uses neither, so the 0.14 here must not show up in the file.
  ASSERT_TRUE(r.CreateFromParameters(2, 2, 8766, 12, 0.1f, 1, 0.14f, 7, 7.9f, 2.1f));
  // Sectors are centred on their direction. Twelve of them are 30 degrees wide, so the first runs
  // from -15 to 15 and the last, round 330, from 315 to 345.
  EXPECT_FLOAT_EQ(r.m_sectorStart[0], -15);
  EXPECT_FLOAT_EQ(r.m_sectorEnd[0], 15);
  EXPECT_FLOAT_EQ(r.m_sectorStart[11], 315);
  EXPECT_FLOAT_EQ(r.m_frequency[5], 1.0f / 12);
  auto lines = Saved(r, "P.QVR");
  EXPECT_EQ(lines[0], "[WINDROSE]               Release=5.0 Format=3.1");
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "[WINDSPEEDDATA]"), lines.end());
  // Both lines start with eight blanks, followed by one column of eight characters for each
  // sector.
  std::string eightEach(8, ' '), zeros(8, ' ');
  for (int i = 0; i < 12; ++i) {
    eightEach += "   8.333";
    zeros += "  0.0000";
  }
  EXPECT_EQ(Value(lines, "Frequency"), eightEach);
  EXPECT_EQ(Value(lines, "Exponent"), zeros);  // profile type 1 writes no exponents
  CQVRoseData b(project.get());
  ASSERT_TRUE(b.OnOpenDocument(dir / "P.QVR")) << Messages();
  EXPECT_EQ(b.GetRoseLayout(), 2);
  ASSERT_EQ(b.NoOfSectors, 12);
  EXPECT_EQ(b.NoOfWindSpeeds, 0);
  // The file holds percent with three decimals. 8.333 comes back as 0.08333, about 3e-6 away from
  // 1/12 and so within the tolerance.
  EXPECT_NEAR(b.m_frequency[7], 1.0 / 12, 1e-5);
  EXPECT_NEAR(b.m_sectorEnd[11], 345, 1e-3);
  EXPECT_NEAR(b.m_weibullScale[3], 7.9, 1e-3);
  EXPECT_NEAR(b.m_turbulence[3], 0.1, 1e-5);
  EXPECT_EQ(b.DistributionType, 2);
}

TEST_F(RoseTest, BinFrequenciesFollowTheClosedFormDistributions) {
  CQVRoseData r(project.get());
  ASSERT_TRUE(r.CreateFromParameters(2, 2, 8766, 4, 0.1f, 2, 0.05f, 6.5f, 7.3f, 1.8f));
  // Unequal shares, so that hours taken from the wrong sector would show.
  r.m_frequency = {0.1f, 0.2f, 0.3f, 0.4f};
  // Centre and width of each bin. The first two, 0 to 0.5 and 0 to 2, start exactly at zero speed.
  const struct { float v, w; } bins[] = {{0.25f, 0.5f}, {1, 2}, {5.5f, 1}, {12, 3}, {20, 1}};
  for (int s = 0; s < 4; ++s)
    for (auto b : bins) {
      const double p = WeibullCdf(b.v + b.w / 2, 7.3, 1.8) -
                       WeibullCdf(std::max(0.0, double(b.v) - b.w / 2), 7.3, 1.8);
      EXPECT_NEAR(r.GetSpeedBinFrequency(b.v, b.w, s), 8766 * r.m_frequency[s] * p, 1e-3)
          << s << " " << b.v;
    }
  // The type alone selects the formula; nothing is recalculated in between. The Rayleigh form uses
  // the mean speed 6.5 and ignores scale and shape.
  r.DistributionType = 1;
  for (auto b : bins) {
    const double p = RayleighCdf(b.v + b.w / 2, 6.5) - RayleighCdf(std::max(0.0, double(b.v) - b.w / 2), 6.5);
    EXPECT_NEAR(r.GetSpeedBinFrequency(b.v, b.w, 2), 8766 * 0.3 * p, 1e-3) << b.v;
  }
  // The bins of a whole year add up to the sector's hours.
  double total = 0;
  // Centres 0.5 to 59.5 with width 1 cover 0 to 60 without gaps, and practically nothing lies
  // above that. Sector 3 has 0.4 of the year, 3506.4 hours.
  for (int i = 0; i < 60; ++i) total += r.GetSpeedBinFrequency(i + 0.5f, 1, 3);
  EXPECT_NEAR(total, 8766 * 0.4, 0.05);
  // The Rayleigh formula divides by the mean. A sector with mean 0 has to give exactly 0 hours,
  // not an invalid number.
  r.m_meanSpeed[0] = 0;
  EXPECT_EQ(r.GetSpeedBinFrequency(3, 1, 0), 0);
}

TEST_F(RoseTest, OverallDistribution) {
  CQVRoseData r(project.get());
  ASSERT_TRUE(r.CreateFromParameters(2, 2, 8766, 12, 0.1f, 1, 0.14f, 0, 8.0f, 2.2f));
  r.CensorSpeed = 0.1f;
  r.CalcSpeedDistribution();
  // All twelve sectors are alike, so the rose as a whole has to come out close to the 8.0 and 2.2
  // of any one of them.
  EXPECT_NEAR(r.m_fOverallShape, 2.2, 0.1);
  EXPECT_NEAR(r.m_fOverallScale, 8.0, 0.2);
  r.DistributionType = 1;
  // The rose was created with mean 0, which a Rayleigh distribution cannot use. The overall shape
  // is then exactly 2, as a Rayleigh distribution is a Weibull one of that shape.
  r.m_meanSpeed.assign(12, 7.0f);
  r.CalcSpeedDistribution();
  EXPECT_EQ(r.m_fOverallShape, 2);
  EXPECT_NEAR(r.m_fOverallMean, 7.0, 0.02);
}

// The overall values alone: those of the whole derivation, every sector's as it stood.
// A frequency table's sectors are not derived again from the table; a Weibull rose's
// never are.
TEST_F(RoseTest, OverallDistributionAloneLeavesTheSectors) {
  struct Case {
    const char* what;
    int32_t layout, type;
  } cases[] = {{"frequency table", 3, 2}, {"Weibull sectors", 2, 2}};
  for (const Case& c : cases) {
    CQVRoseData r(project.get());
    ASSERT_TRUE(r.CreateFromParameters(c.layout, c.type, 8766, 6, 0.1f, 1, 0.14f, 6.5f, 7.5f, 2.1f));
    // Sector values a table does not give: kept by the overall derivation alone.
    for (int s = 0; s < 6; ++s) {
      // Different in each sector and unlike the 6.5, 7.5 and 2.1 given at creation, so that a
      // sector derived anew would be noticed.
      r.m_meanSpeed[s] = 1.0f + s;
      r.m_weibullScale[s] = 2.0f + s;
      r.m_weibullShape[s] = 1.5f;
    }
    const auto mean = r.m_meanSpeed, scale = r.m_weibullScale, shape = r.m_weibullShape;
    r.CalcOverallDistribution();
    EXPECT_EQ(r.m_meanSpeed, mean) << c.what;
    EXPECT_EQ(r.m_weibullScale, scale) << c.what;
    EXPECT_EQ(r.m_weibullShape, shape) << c.what;
    // Without this, two objects that had both calculated nothing would pass the comparisons below
    // as equal.
    ASSERT_GT(r.m_fOverallScale, 0.0f) << c.what;
    CQVRoseData whole(project.get());
    ASSERT_TRUE(whole.CreateFromParameters(c.layout, c.type, 8766, 6, 0.1f, 1, 0.14f, 6.5f, 7.5f, 2.1f));
    // A Weibull rose's overall values come from its sectors, so the second object needs the same
    // ones. For the table they come from the hours, which both objects already share.
    if (c.layout != 3) whole.m_weibullScale = scale, whole.m_weibullShape = shape;
    whole.CalcSpeedDistribution();
    // Compared for exact equality: both ways have to go through the same arithmetic, not merely
    // come close.
    EXPECT_EQ(r.m_fOverallMean, whole.m_fOverallMean) << c.what;
    EXPECT_EQ(r.m_fOverallScale, whole.m_fOverallScale) << c.what;
    EXPECT_EQ(r.m_fOverallShape, whole.m_fOverallShape) << c.what;
  }
  // Of the table alone: its Weibull hours give its Weibull values back.
  CQVRoseData r(project.get());
  ASSERT_TRUE(r.CreateFromParameters(3, 2, 8766, 6, 0.1f, 1, 0.14f, 6.5f, 7.5f, 2.1f));
  r.CalcOverallDistribution();
  EXPECT_NEAR(r.m_fOverallShape, 2.1, 0.05);
  EXPECT_NEAR(r.m_fOverallScale, 7.5, 0.1);
}

TEST_F(RoseTest, TableLayoutRoundTripAndBinShares) {
  CQVRoseData r(project.get());
  ASSERT_TRUE(r.CreateFromParameters(3, 2, 8766, 6, 0.12f, 2, 0.03f, 0, 7.5f, 2.0f));
  // Layout 3 turns the type into 3, a table. The type 2 passed in only decides that the table is
  // filled with Weibull hours.
  EXPECT_EQ(r.DistributionType, 3);
  ASSERT_EQ(r.NoOfWindSpeeds, 50);
  // Bins are 1 m/s wide from zero, so index 5 covers 5 to 6. A sector has 8766 / 6 = 1461 hours to
  // share out.
  const double p = WeibullCdf(6, 7.5, 2) - WeibullCdf(5, 7.5, 2);
  EXPECT_NEAR(r.TableValue(2, 5), 8766 / 6.0 * p, 1e-2);
  // A query inside one table bin takes its share of that bin.
  EXPECT_NEAR(r.GetTableBinFrequency(5.5f, 0.5f, 2), r.TableValue(2, 5) / 2, 1e-3);
  // The query runs from 4.5 to 6.5: all of bin 5, and half each of bins 4 and 6.
  EXPECT_NEAR(r.GetTableBinFrequency(5.5f, 2.0f, 2), r.TableValue(2, 5) + (r.TableValue(2, 4) + r.TableValue(2, 6)) / 2, 1e-2);

  Saved(r, "T.QVR");
  CQVRoseData b(project.get());
  ASSERT_TRUE(b.OnOpenDocument(dir / "T.QVR")) << Messages();
  EXPECT_EQ(b.GetRoseLayout(), 3);
  EXPECT_EQ(b.NoOfSectors, 6);
  EXPECT_EQ(b.NoOfWindSpeeds, 50);
  EXPECT_EQ(b.ProfileType, 2);
  for (int s = 0; s < 6; ++s) {
    EXPECT_NEAR(b.m_z0[s], 0.03f, 1e-5);
    EXPECT_NEAR(b.m_turbulence[s], 0.12f, 1e-5);
    EXPECT_NEAR(b.m_frequency[s], 1 / 6.0, 1e-5);
    for (int i = 0; i < 50; ++i) EXPECT_NEAR(b.TableValue(s, i), r.TableValue(s, i), 0.005);
  }
  // Derives the sector values from the table's hours. The mean given at creation was 0, so the one
  // checked below, 7.5 x Gamma(1.5) or about 6.65, can only come from the table.
  b.PrepareFrequencyTable();
  EXPECT_NEAR(b.m_frequency[1], 1 / 6.0, 1e-3);
  EXPECT_NEAR(b.m_meanSpeed[1], 7.5 * std::tgamma(1.5), 0.02);
}

TEST_F(RoseTest, SectorLinesRoundTripAndWideValuesStayApart) {
  CQVRoseData r(project.get());
  ASSERT_TRUE(r.CreateFromParameters(1, 2, 8766, 3, 0.1f, 3, 0.14f, 6.2f, 7.0f, 2.05f));
  // Nine characters wide. The writer must keep it apart from its neighbours even though the reader
  // will not accept such a scale.
  r.m_weibullScale[1] = 12345.678f;
  auto lines = Saved(r, "S.QVR");
  EXPECT_EQ(Value(lines, "NoOfSectors"), "3");
  // Written apart, but no wind has such a scale: the reader refuses it at its line.
  int wide = 0;
  for (const auto& l : lines)
    if (l.find(" 12345.678 ") != std::string::npos) ++wide;
  EXPECT_EQ(wide, 1);
  {
    CQVRoseData refused(project.get());
    EXPECT_FALSE(refused.OnOpenDocument(dir / "S.QVR"));
    EXPECT_NE(Messages().find("12345.678"), std::string::npos) << Messages();
  }
  // Large but accepted by the reader, so the same rose can now make the whole round trip.
  r.m_weibullScale[1] = 999.5f;
  lines = Saved(r, "S.QVR");
  CQVRoseData b(project.get());
  ASSERT_TRUE(b.OnOpenDocument(dir / "S.QVR")) << Messages();
  ASSERT_EQ(b.NoOfSectors, 3);
  // Three sectors are 120 degrees wide and the first is centred on 0, so the second starts at 60.
  EXPECT_NEAR(b.m_sectorStart[1], 60, 1e-3);
  EXPECT_NEAR(b.m_exponent[2], 0.14f, 1e-4);
  EXPECT_NEAR(b.m_weibullShape[1], 2.05f, 1e-3);
  EXPECT_NEAR(b.m_weibullScale[1], 999.5f, 1e-2);
  EXPECT_NEAR(b.m_weibullScale[2], 7.0f, 1e-3);
  EXPECT_NEAR(b.m_meanSpeed[0], 6.2f, 1e-3);
}

TEST_F(RoseTest, WindStepsAndTheirCounts) {
  CQVRoseData r(project.get());
  ASSERT_TRUE(r.CreateStepFromParameters(0, 5, 180, 4, 12, 0.1f, 0.2f, 2, 0.01f, 0.05f));
  // First and last values are given and the steps between are evenly spaced: directions 0, 45, 90,
  // 135, 180 and speeds 4, 6, 8, 10, 12. Turbulence and roughness length run the same way, so step
  // 3 has roughness 0.04.
  EXPECT_FLOAT_EQ(r.m_sectorStart[2], 90);
  EXPECT_FLOAT_EQ(r.m_binSpeed[4], 12);
  auto lines = Saved(r, "St.QVS");
  EXPECT_EQ(lines[0], "[WINDSTEP]               Release=5.0 Format=3.1");
  EXPECT_EQ(Value(lines, "NoOfSteps"), "5");
  // Direction, speed, turbulence in percent and roughness length of the first step.
  EXPECT_EQ(Value(lines, "Step"), "   0.000   4.000   10.00 0.01000");
  CQVRoseData b(project.get());
  ASSERT_TRUE(b.OnOpenDocument(dir / "St.QVS")) << Messages();
  EXPECT_EQ(b.m_nStep, 1);
  EXPECT_EQ(b.GetTag(), "[WINDSTEP]");
  ASSERT_EQ(b.NoOfSectors, 5);
  EXPECT_NEAR(b.m_z0[3], 0.04f, 1e-5);
  EXPECT_NEAR(b.m_turbulence[4], 0.2f, 1e-5);

  std::string bytes = qvtest::ReadAll(dir / "St.QVS");
  // The search starts at NoOfSteps to reach the first step line; that key itself does not match,
  // as an s stands before its equals sign.
  size_t cut = bytes.find("Step=", bytes.find("NoOfSteps"));
  for (int i = 0; i < 3; ++i) cut = bytes.find("\r\n", cut) + 2;
  std::string three = bytes.substr(0, cut);
  three.replace(three.find("NoOfSteps=               5"), 26, "NoOfSteps=               3");
  // Three step lines were kept and the count was set to 3. Cutting the last one leaves two, so the
  // count and the lines disagree.
  three = three.substr(0, three.rfind("Step="));
  EXPECT_FALSE(b.OnOpenDocument(dir.Write("Short.QVS", three)));  // two Step lines for three
}

TEST_F(RoseTest, CensorSpeedOptionalAndOneBinTableRefused) {
  // Builds a rose of one sector with a table. Position 1 makes the speeds bin centres and 2 bin
  // starts; CensorSpeed is written only when asked for.
  auto table = [](const std::string& bins, const std::string& position, bool censor) {
    std::vector<std::string> l = {"[GENERAL]", Key("Project", "SITE"),
                                  Key("ReferenceHeight", "40.00"), Key("DistributionType", "3"),
                                  Key("ProfileType", "1"), Key("HoursInYear", "8766"),
                                  "[SECTORDATA]", Key("NoOfSectors", "1"),
                                  Key("SectorStart", "0"), Key("SectorEnd", "360"),
                                  Key("Turbulence", "10"), Key("Exponent", "0"),
                                  Key("Frequency", "100"), Key("MeanWindSpeed", "7"),
                                  Key("WeibullScale", "8"), Key("WeibullShape", "2"),
                                  "[WINDSPEEDDATA]", Key("NoOfWindSpeeds", bins),
                                  Key("BinPosition", position)};
    if (censor) l.push_back(Key("CensorSpeed", "3.000"));
    l.push_back(Key("WindSpeed", "5.0 8766"));
    if (bins == "2") l.push_back(Key("WindSpeed", "6.0 0"));
    std::string f = TaggedFile("[WINDROSE]", "3.1", l);
    // TaggedFile writes Format=1 into the header, but a file with a table needs layout 3 there.
    // The first line is not touched, as its Format=3.1 does not match the search.
    f.replace(f.find("Format=1\r\n"), 10, "Format=3\r\n");
    return f;
  };
  CQVRoseData r(project.get());
  ASSERT_TRUE(r.OnOpenDocument(dir.Write("a.QVR", table("2", "2", false)))) << Messages();
  // Without the key the value is 4; the next file shows that a given one replaces it.
  EXPECT_FLOAT_EQ(r.CensorSpeed, 4.0f);
  ASSERT_TRUE(r.OnOpenDocument(dir.Write("b.QVR", table("2", "2", true))));
  EXPECT_FLOAT_EQ(r.CensorSpeed, 3.0f);
  // With bin starts, the speed 5.0 stands for 5 to 6, which is just what the query covers, so it
  // gets all the hours.
  EXPECT_NEAR(r.GetTableBinFrequency(5.5f, 1, 0), 8766, 1e-2);
  // Emptied so that the first message looked at below comes from the next file.
  msgs->Clear();
  EXPECT_FALSE(r.OnOpenDocument(dir.Write("c.QVR", table("1", "2", true))));
  ASSERT_FALSE(msgs->Texts().empty());
  EXPECT_EQ(msgs->Texts()[0], "A frequency table whose speeds are bin starts needs at least two bins.");
  // The same single bin opens with position 1. Only a bin start needs the next speed to tell how
  // wide its bin is.
  EXPECT_TRUE(r.OnOpenDocument(dir.Write("d.QVR", table("1", "1", true))));
}

TEST(RoseEmptyTable, FrequencyTableOfZerosWithTheBinsAsked) {
  // Layout 3 with distribution type 3 has no closed form: the table stays all zeros.
  for (int32_t bins : {25, 50}) {
    CQVRoseData r(nullptr);
    // Both ways of creating the table must agree: CreateFromParameters gives 50 bins when no count
    // is passed, CreateEmptyTable takes the count as its last argument.
    if (bins == 50)
      ASSERT_TRUE(r.CreateFromParameters(3, 3, 8766, 12, 0.1f, 2, 0.03f, 8, 9.027f, 2));
    else
      r.CreateEmptyTable(8766, 12, 0.1f, 2, 0.03f, 8, 9.027f, 2, bins);
    EXPECT_EQ(r.DistributionType, 3);
    EXPECT_EQ(r.GetRoseLayout(), 3);
    ASSERT_EQ(r.NoOfSectors, 12);
    EXPECT_FLOAT_EQ(r.m_sectorStart[0], -15);
    EXPECT_FLOAT_EQ(r.m_sectorEnd[0], 15);
    EXPECT_FLOAT_EQ(r.m_sectorStart[11], 315);
    EXPECT_FLOAT_EQ(r.m_sectorEnd[11], 345);
    EXPECT_FLOAT_EQ(r.m_frequency[7], 1.0f / 12);
    EXPECT_FLOAT_EQ(r.m_z0[7], 0.03f);
    ASSERT_EQ(r.NoOfWindSpeeds, bins);
    EXPECT_FLOAT_EQ(r.m_binSpeed[0], 0.5f);
    EXPECT_FLOAT_EQ(r.m_binSpeed[static_cast<size_t>(bins - 1)], bins - 0.5f);
    // One flat array for all sectors, with room for every bin of each.
    ASSERT_EQ(r.m_table.size(), static_cast<size_t>(12 * bins));
    for (float v : r.m_table) ASSERT_EQ(v, 0.0f);
  }
  CQVRoseData r(nullptr);
  EXPECT_FALSE(r.CreateFromParameters(3, 3, 8766, 12, 0.1f, 2, 0.03f, 8, 9.027f, 2, -1));
}
