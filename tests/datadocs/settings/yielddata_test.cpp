/*
 * Saves yield documents into a temporary folder, reads them back through a second document object,
 * and checks what each file format keeps and what it loses. The fixture supplies the project, the
 * folder and the message list that the tests look at afterwards. Files that need old keys or
 * missing keys are built by hand from key lines under a tagged first line, so reading is also
 * tested apart from the writer.
 */
#include "datadocs/settings/qvyielddata.h"

#include "datadocs/settings/graphtitles.h"
#include "tests/datadocs/settings/settingsfixture.h"

using ddtest::Key;
using ddtest::Lines;
using ddtest::TaggedFile;

namespace {

using YieldTest = ddtest::SettingsTest;

// The roses lie in five parallel vectors, where one index means one rose. A rose therefore has to
// be appended to all five at once, and NoOfRoses is taken from the new length so that the count
// cannot drift from the vectors.
void AddRose(CQVYieldData& y, int32_t use, int32_t e, int32_t n, double c, const std::string& f) {
  y.m_use.push_back(use);
  y.m_east.push_back(e);
  y.m_north.push_back(n);
  y.m_confidence.push_back(c);
  y.m_roseFiles.push_back(f);
  y.NoOfRoses = static_cast<int32_t>(y.m_use.size());
}

}  // namespace

TEST_F(YieldTest, NewDocumentWritesFormat5WithoutRoses) {
  CQVYieldData y(project.get());
  ASSERT_TRUE(y.OnSaveDocument(dir / "Y.QVY"));
  auto lines = Lines(qvtest::ReadAll(dir / "Y.QVY"));
  EXPECT_EQ(lines[0], "[QVENERGYYIELD]          Release=5.0 Format=5.0");
  // The search is for a whole line, so the padding counts too: Key puts 15 spaces after
  // "NoOfRoses=", which starts the value in column 26.
  EXPECT_NE(std::find(lines.begin(), lines.end(), Key("NoOfRoses", "0")), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "[ROSE]"), lines.end());
  EXPECT_EQ(lines.back(), "[ENDQVENERGYYIELD]");
}

TEST_F(YieldTest, RoundTripInEveryFormat) {
  QVGraphTitles titles;
  titles.XAxis = "Wind speed";
  titles.YAxisCustom = 1;
  CQVYieldData y(project.get());
  y.m_pGraphTitles = &titles;
  y.FlowFile = "Ridge.QVF";
  y.LayoutFile = "Farm.QVL";
  y.TurbineFile = "K60.WTD";
  y.UseTurbineFile = 1;
  y.RunMode = 2;
  y.StepsPerSector = 3;
  y.Altitude = 250;
  y.Temperature = 11.5f;
  y.TempLocation = 1;
  y.FirstWindSpeed = 3;
  y.LastWindSpeed = 25;
  y.BinWidth = 0.5f;
  y.WakeDeficit = 2;
  y.WakeMeander = 1;
  y.NoOfTurbSectors = 36;
  y.Thrust = 111;
  y.UseConfidence = 0;
  y.HalfDistance = 800;
  AddRose(y, 1, 100, 200, 60, "A.QVR");
  AddRose(y, 1, 300, 400, 40, "B.QVR");
  // One object is saved three times, so a save that changed the document would show up in the next
  // format. The reader and its titles are new in each pass; otherwise values left from format 5
  // could satisfy the checks for format 4.
  for (int format : {5, 4, 3}) {
    SCOPED_TRACE(format);
    y.m_nOutputFormat = format;
    const std::string path = dir / ("Y" + std::to_string(format) + ".QVY");
    ASSERT_TRUE(y.OnSaveDocument(path));
    QVGraphTitles back;
    CQVYieldData r(project.get());
    r.m_pGraphTitles = &back;
    ASSERT_TRUE(r.OnOpenDocument(path)) << Messages();
    EXPECT_EQ(r.FlowFile, "Ridge.QVF");
    EXPECT_EQ(r.TurbineFile, "K60.WTD");
    EXPECT_EQ(r.UseTurbineFile, 1);
    EXPECT_EQ(r.RunMode, 2);
    EXPECT_EQ(r.StepsPerSector, 3);
    EXPECT_FLOAT_EQ(r.Temperature, 11.5f);
    EXPECT_FLOAT_EQ(r.BinWidth, 0.5f);
    EXPECT_EQ(r.WakeDeficit, 2);
    EXPECT_EQ(r.NoOfTurbSectors, 36);
    EXPECT_EQ(r.Thrust, 111);
    if (format == 3) {
      EXPECT_EQ(r.NoOfRoses, 1);  // the first rose only, at the origin with full confidence
      EXPECT_EQ(r.m_roseFiles, std::vector<std::string>{"A.QVR"});
      EXPECT_EQ(r.m_confidence[0], 100.0);
      EXPECT_EQ(r.m_nMultiAnemometer, 0);
      // The 800 set above does not survive format 3, and the document read ends with 1000 instead.
      EXPECT_EQ(r.HalfDistance, 1000);
    } else {
      EXPECT_EQ(r.NoOfRoses, 2);
      EXPECT_EQ(r.m_roseFiles, y.m_roseFiles);
      EXPECT_EQ(r.m_north, y.m_north);
      EXPECT_EQ(r.m_confidence, y.m_confidence);
      // Both roses were added with Use 1, so both count as in use.
      EXPECT_EQ(r.m_nRosesInUse, 2);
      EXPECT_EQ(r.m_nMultiAnemometer, 1);
      EXPECT_EQ(r.UseConfidence, 0);
      EXPECT_EQ(r.HalfDistance, 800);
      // Graph titles come back from format 5 only. After format 4 the title object holds empty
      // text and 0.
      EXPECT_EQ(back.XAxis, format == 5 ? "Wind speed" : "");
      EXPECT_EQ(back.YAxisCustom, format == 5 ? 1 : 0);
    }
  }
}

// The body has no keys for the confidence switch or the half distance. Read as 4.0 it is accepted
// and both members keep what they held before the open.
TEST_F(YieldTest, Format4RosesWithoutConfidenceKeys) {
  std::vector<std::string> body = {"[GENERAL]", Key("Project", "SITE"),
                                   Key("ProjectFile", "Site.QVP"), Key("RunMode", "1"),
                                   "[ENDGENERAL]", "[ROSES]", Key("AverageType", "2"),
                                   Key("AveragePower", "1"), Key("NoOfRoses", "1"), "[ROSE]",
                                   Key("Use", "1"), Key("East", "5"), Key("North", "6"),
                                   Key("Confidence", "100.00"), Key("RoseFile", "M.QVR"),
                                   "[ENDROSE]", "[ENDROSES]", "[ENDQVENERGYYIELD]"};
  CQVYieldData y(project.get());
  // Set before the open so that a reader which reset the absent keys would be noticed.
  y.UseConfidence = 0;
  y.HalfDistance = 700;
  ASSERT_TRUE(y.OnOpenDocument(dir.Write("4.QVY", TaggedFile("[QVENERGYYIELD]", "4.0", body))))
      << Messages();
  EXPECT_EQ(y.AverageType, 2);
  EXPECT_EQ(y.UseConfidence, 0);
  EXPECT_EQ(y.HalfDistance, 700);
  EXPECT_EQ(y.m_roseFiles, std::vector<std::string>{"M.QVR"});
  // The very body that 4.0 accepts is refused under 5.0, so the format on the first line decides
  // which content is required.
  EXPECT_FALSE(y.OnOpenDocument(dir.Write("5.QVY", TaggedFile("[QVENERGYYIELD]", "5.0", body))));
}

TEST_F(YieldTest, OldStepCountIsReplacedWithAMessage) {
  auto col = [](const std::string& k, const std::string& v) { return Key(k, v); };
  // The body stops after the thrust key with no closing lines, and format 3.1 still loads it. The
  // empty RoseFile yields no roses rather than one rose without a name.
  std::vector<std::string> body = {
      "[GENERAL]",           col("Project", "SITE"),        col("RoseFile", ""),
      col("FlowFile", "F"),  col("LayoutFile", "L"),        col("TurbineFile", ""),
      col("UseTurbineFile", "0"), col("RunMode", "0"),      col("NoOfSteps", "36"),
      col("Altitude", "0.0"), col("Temperature", "15.00"),  col("TempLocation", "0"),
      col("FirstWindSpeed", "0.00"), col("LastWindSpeed", "30.00"), col("BinWidth", "1.00"),
      "[OVERRIDES]",         col("WakeDeficitModel", "1"),  col("WakeCombinationModel", "1"),
      col("WakeMeander", "0"), col("NoOfSects", "12"),      col("TurbulenceModel", "1"),
      col("ThrustModel", "0")};
  CQVYieldData y(project.get());
  ASSERT_TRUE(y.OnOpenDocument(dir.Write("3.QVY", TaggedFile("[QVENERGYYIELD]", "3.1", body))))
      << Messages();
  // The file's NoOfSteps of 36 is not carried over as a number of steps per sector. StepsPerSector
  // becomes 5, the 36 is kept in m_nOldStepCount, and one message tells the user.
  EXPECT_EQ(y.StepsPerSector, 5);
  EXPECT_EQ(y.m_nOldStepCount, 36);
  EXPECT_EQ(y.NoOfRoses, 0);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  // With a start position of 0, rfind can match only at the beginning, so this compares the first
  // line of the message and leaves the rest open.
  EXPECT_EQ(msgs->Texts()[0].rfind("This is an old data format specifying the number of\n", 0), 0u);
}

// Access is 0 in both saves and only the title differs. With the built-in title the save goes
// through silently; with the other title, over the file just written, exactly one message appears.
TEST_F(YieldTest, BuiltInSetsSaveWithoutTheReadOnlyQuestion) {
  CQVYieldData y(project.get());
  y.m_header.Access = 0;
  y.m_header.Title = CQVYieldData::kProjectDefaults;
  ASSERT_TRUE(y.OnSaveDocument(dir / "D.QVY"));
  EXPECT_TRUE(msgs->Texts().empty()) << Messages();
  y.m_header.Title = "quorvane project defaults";
  y.OnSaveDocument(dir / "D.QVY");
  EXPECT_EQ(msgs->Texts().size(), 1u);
}
