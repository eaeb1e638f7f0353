/*
 * Checks the noise settings document by saving it and reading its text back, or by opening text
 * put together line by line. Tests that save compare the file with a fixed list or open it in a
 * second object; tests that parse pass their lines through TaggedFile and then look at the
 * members. Format 4 closes its blocks with end tags and holds every setting tested here, while
 * format 3 holds fewer, so the expected values depend on the format.
 */
#include "datadocs/settings/qvnoisedata.h"

#include "tests/datadocs/settings/settingsfixture.h"

using ddtest::Key;
using ddtest::Lines;
using ddtest::TaggedFile;

namespace {

// Body leaves out the first line and the header block, so that what follows can be compared with a
// fixed list whatever the header holds.
struct NoiseTest : ddtest::SettingsTest {
  std::vector<std::string> Body(const std::string& path) {
    auto lines = Lines(qvtest::ReadAll(path));
    auto it = std::find(lines.begin(), lines.end(), "[ENDHEADER]");
    return std::vector<std::string>(it + 1, lines.end());
  }
};

}  // namespace

TEST_F(NoiseTest, NewDocumentInFormat4) {
  CQVNoiseData n(project.get());
  ASSERT_TRUE(n.OnSaveDocument(dir / "N.QVN"));
  // The tag is padded with blanks to 25 columns, here 13 characters and 12 blanks. No output
  // format was set, so this is also what a new document writes by default.
  EXPECT_EQ(Lines(qvtest::ReadAll(dir / "N.QVN"))[0],
            "[QVNOISEDATA]            Release=5.0 Format=4.2");
  const std::vector<std::string> expected = {
      "[GENERAL]", Key("Project", "SITE"), "[ENDGENERAL]", "[CALCULATION]",
      Key("CalculateGrid", "1"), Key("CalculateHouse", "1"), Key("UseSpecifiedTurb", "0"),
      Key("TurbineName", ""), "[ENDCALCULATION]", "[MODEL]", Key("NoiseModel", "0"),
      Key("SpreadingModel", "0"), Key("LineOfSight", "1"), Key("UseTerrainHeight", "0"),
      Key("UseTerrainBarrier", "0"), "[ENDMODEL]", "[ATMOSATTENUATION]",
      Key("AttenuationBroad", "0.00500"), Key("AttenuationModel", "0"), Key("Humidity", "7"),
      Key("Temperature", "6"), Key("NoOfOctaves", "8"), Key("OctAttenuation", "0.00000"),
      Key("OctAttenuation", "0.00000"), Key("OctAttenuation", "0.00100"),
      Key("OctAttenuation", "0.00200"), Key("OctAttenuation", "0.00400"),
      Key("OctAttenuation", "0.00700"), Key("OctAttenuation", "0.01700"),
      Key("OctAttenuation", "0.05600"), "[ENDATMOSATTENUATION]", "[GROUNDATTENUATION]",
      Key("GroundModel", "0"), Key("PorositySource", "0.000"), Key("PorosityMiddle", "0.000"),
      Key("PorosityReceiver", "0.000"), Key("HeightReceiver", "2.00"),
      Key("UseReceiverData", "0"), "[ENDGROUNDATTENUATION]", "[BASELEVEL]",
      Key("UseBaseLevel", "0"), Key("BaseLevelNoise", "0.00"), "[ENDBASELEVEL]",
      "[DISTANCELIMIT]", Key("UseDistanceLimit", "0"), Key("DistanceLimit", "5000"),
      "[ENDDISTANCELIMIT]", "[WIND]", Key("UseRefConditions", "1"), Key("Height", "10.000"),
      Key("WindSpeed", "8.000"), Key("UseTurbineProfile", "0"), Key("UseExponent", "0"),
      Key("Exponent", "0.1600"), Key("Z0", "0.0500"), "[ENDWIND]", "[ENDQVNOISEDATA]"};
  // The lists are compared whole, so a missing, added or moved line fails, and so does a changed
  // number of decimals. NoOfOctaves=8 has to agree with the eight OctAttenuation lines after it.
  EXPECT_EQ(Body(dir / "N.QVN"), expected);
}

TEST_F(NoiseTest, RoundTripInFormats4And3) {
  CQVNoiseData n(project.get());
  n.CalculateGrid = 0;
  n.UseSpecifiedTurb = 1;
  n.TurbineName = "K60.WTD";
  n.NoiseModel = 1;
  n.SpreadingModel = 1;
  n.AttenuationBroad = 0.00625f;
  n.AttenuationModel = 2;
  n.Humidity = 5;
  n.NoOfOctaves = 8;
  n.OctAttenuation = CQVNoiseData::kIsoDefaults;
  n.GroundModel = 1;
  n.PorosityMiddle = 0.5f;
  n.UseReceiverData = 1;
  n.UseBaseLevel = 1;
  n.BaseLevelNoise = 35.5f;
  n.UseDistanceLimit = 1;
  n.DistanceLimit = 3000;
  // Has to be 0 for the exponent below to survive format 3: with reference conditions on, reading
  // that format puts the profile back to its defaults.
  n.UseRefConditions = 0;
  n.Height = 80;
  n.WindSpeed = 9.5f;
  n.UseExponent = 1;
  n.Exponent = 0.2f;
  for (int format : {4, 3}) {
    SCOPED_TRACE(format);
    n.m_nOutputFormat = format;
    const std::string path = dir / ("N" + std::to_string(format) + ".QVN");
    ASSERT_TRUE(n.OnSaveDocument(path));
    // A new reader for each format. One reader used twice could still hold the format 4 values and
    // hide what format 3 leaves out.
    CQVNoiseData r(project.get());
    ASSERT_TRUE(r.OnOpenDocument(path)) << Messages();
    EXPECT_EQ(r.CalculateGrid, 0);
    EXPECT_EQ(r.TurbineName, "K60.WTD");
    EXPECT_EQ(r.SpreadingModel, 1);
    EXPECT_NEAR(r.AttenuationBroad, 0.00625f, 1e-6);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(r.OctAttenuation[i], CQVNoiseData::kIsoDefaults[i], 1e-5);
    EXPECT_FLOAT_EQ(r.Height, 80);
    EXPECT_FLOAT_EQ(r.WindSpeed, 9.5f);
    EXPECT_EQ(r.UseExponent, 1);
    EXPECT_FLOAT_EQ(r.Exponent, 0.2f);
    // Keys that format 3 does not hold keep their defaults there.
    EXPECT_EQ(r.NoiseModel, format == 4 ? 1 : 0);
    EXPECT_EQ(r.AttenuationModel, format == 4 ? 2 : 0);
    // The value saved differs from the default, 5 against 7, so the two outcomes can be told
    // apart. The same holds for the distance limit, 3000 against 5000.
    EXPECT_EQ(r.Humidity, format == 4 ? 5 : 7);
    EXPECT_FLOAT_EQ(r.PorosityMiddle, format == 4 ? 0.5f : 0);
    EXPECT_EQ(r.UseReceiverData, format == 4 ? 1 : 0);
    EXPECT_FLOAT_EQ(r.BaseLevelNoise, format == 4 ? 35.5f : 0);
    EXPECT_EQ(r.DistanceLimit, format == 4 ? 3000 : 5000);
  }
}

TEST_F(NoiseTest, OptionalEndsAndKeys) {
  std::vector<std::string> body = {"[GENERAL]", Key("Project", "SITE"), "[ENDGENERAL]",
                                   "[GROUNDATTENUATION]", Key("GroundModel", "2"),
                                   Key("PorositySource", "1.0"), Key("PorosityMiddle", "0.5"),
                                   Key("PorosityReceiver", "0.0"), Key("HeightReceiver", "4.0"),
                                   "[ENDGROUNDATTENUATION]", "[SOMETHINGNEW]", Key("A", "1"),
                                   "[ENDSOMETHINGNEW]"};
  CQVNoiseData n(project.get());
  ASSERT_TRUE(n.OnOpenDocument(dir.Write("a.QVN", TaggedFile("[QVNOISEDATA]", "4.2", body))))
      << Messages();
  EXPECT_EQ(n.GroundModel, 2);
  // The block ends without a UseReceiverData line, which is accepted and leaves the member at 0.
  // The unknown block and the absent closing [ENDQVNOISEDATA] do not stop the reading either.
  EXPECT_EQ(n.UseReceiverData, 0);
  EXPECT_FLOAT_EQ(n.HeightReceiver, 4);

  // Index 9 is [ENDGROUNDATTENUATION], so the new line lands between HeightReceiver and the end
  // tag. A missing optional key is tolerated there, but another key in its place is not.
  body.insert(body.begin() + 9, Key("Extra", "1"));  // a stray key where the end tag belongs
  EXPECT_FALSE(n.OnOpenDocument(dir.Write("b.QVN", TaggedFile("[QVNOISEDATA]", "4.2", body))));
}

TEST_F(NoiseTest, TenOctaveLinesKeepEightAndStayInStep) {
  std::vector<std::string> body = {"[GENERAL]", Key("Project", "SITE"), "[ENDGENERAL]",
                                   "[ATMOSATTENUATION]", Key("AttenuationBroad", "0.004"),
                                   Key("AttenuationModel", "1"), Key("Humidity", "3"),
                                   Key("Temperature", "4"), Key("NoOfOctaves", "10")};
  // The values run from 0.5 to 9.5, so each one tells which line it came from.
  for (int i = 0; i < 10; ++i) body.push_back(Key("OctAttenuation", std::to_string(i) + ".5"));
  body.push_back("[ENDATMOSATTENUATION]");
  body.push_back("[ENDQVNOISEDATA]");
  CQVNoiseData n(project.get());
  ASSERT_TRUE(n.OnOpenDocument(dir.Write("o.QVN", TaggedFile("[QVNOISEDATA]", "4.2", body))))
      << Messages();
  // The count is cut from 10 to 8, yet the two surplus lines must still be read past. Otherwise
  // the reader would meet an OctAttenuation line where it looks for the end tag.
  EXPECT_EQ(n.NoOfOctaves, 8);
  EXPECT_FLOAT_EQ(n.OctAttenuation[7], 7.5f);
  EXPECT_EQ(n.AttenuationModel, 1);
}

TEST_F(NoiseTest, Format3ReferenceConditionsResetTheProfile) {
  std::vector<std::string> body = {"[GENERAL]", Key("Project", "SITE"), "[MODELPAGEDATA]",
                                   Key("LineOfSight", "0"), Key("Mode", "1"),
                                   Key("Attenuation", "0.00500"), Key("UseRefConditions", "1"),
                                   Key("Height", "10.000"), Key("WindSpeed", "8.000"),
                                   Key("UseExponent", "1"), Key("Exponent", "0.2000"),
                                   Key("Z0", "0.3000"), "[INFOPAGEDATA]", Key("NoOfOctaves", "0")};
  CQVNoiseData n(project.get());
  ASSERT_TRUE(n.OnOpenDocument(dir.Write("3.QVN", TaggedFile("[QVNOISEDATA]", "3.1", body))))
      << Messages();
  // The file gives 0.2, 1 and 0.3 for the exponent, its switch and Z0. UseRefConditions=1
  // overrides them with 0.16, 0 and 0.05, the values a new document has.
  EXPECT_FLOAT_EQ(n.Exponent, 0.16f);
  EXPECT_EQ(n.UseExponent, 0);
  EXPECT_FLOAT_EQ(n.Z0, 0.05f);
  EXPECT_EQ(n.LineOfSight, 0);
  // A count of zero is kept as read and does not fall back to the default 8; no OctAttenuation
  // lines follow it.
  EXPECT_EQ(n.NoOfOctaves, 0);
}
