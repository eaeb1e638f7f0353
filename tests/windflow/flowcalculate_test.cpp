// Run > Calculate Wind Flow without its window: checks, inputs, the direction loop.
#include "windflow/flowcalculate.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvflowdata.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/privatetemp.h"
#include "tests/support/tempdir.h"
#include "tests/windflow/flowsite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qvtest::FlowSite;
constexpr int32_t kEast = qvtest::kFlowEast, kNorth = qvtest::kFlowNorth;

// No answer is queued here, so the scripted messages' default reply to the region question has to
// let the run go on. The refusal texts are streamed into the assertion because a false return
// alone would not say which check stopped the command.
TEST(FlowCalculate, ARunOfContourHeightsEndsInItsResults) {
  FlowSite site;
  auto command = site.Command();
  ASSERT_TRUE(command.Calculate()) << ::testing::PrintToString(site.msgs->Texts());
  // Only the last question, about the region, was asked.
  ASSERT_EQ(site.msgs->Texts().size(), 1u);
  // rfind from position 0 can match only at the very start, so this is a prefix test, and the part
  // of the message that depends on the region stays unchecked.
  EXPECT_EQ(site.msgs->Texts()[0].rfind("The stored output from the wind flow calculation is based on the\n"
                                        "site map region presently displayed in the Designer module and\n"
                                        "will be generated for the following region at a grid spacing of 100m.",
                                        0),
            0u);
  EXPECT_TRUE(fs::exists(site.In("ZedeRazo/Results/RUN.FTV")));
  EXPECT_TRUE(fs::exists(site.In("ZedeRazo/Results/RUN.FRF")));
  // The dump files are numbered from 1 in run order. FlowSite has two directions, so 002 exists
  // only when the second one was carried through.
  EXPECT_TRUE(fs::exists(site.In("ZedeRazo/Dump/QVSTREAM002.FVV")));
  // FlowSite records the start of the bar as its negated step count, so -4 is a bar of four steps
  // and 1 to 4 are its positions.
  EXPECT_EQ(site.progress, (std::vector<int32_t>{-4, 1, 2, 3, 4}));
  // The height input holds the hill, 900 m kept (in millimetres).
  const auto h = qvtest::ReadGridValues(site.In("HILFLO.GTH"));
  // max_element on an empty vector returns end(), which must not be dereferenced, so this has to
  // stop the test.
  ASSERT_FALSE(h.empty());
  EXPECT_GT(*std::max_element(h.begin(), h.end()), 850000);
  // The input grid reaches 4800 m each way from the origin: 9600 / 100 + 1 = 97 points a side.
  EXPECT_EQ(h.size(), 97u * 97u);
  // A roughness of 0.03 is stored as 300, that is in ten-thousandths.
  const auto r = qvtest::ReadGridValues(site.In("HILFLO.GTR"));
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r, std::vector<int32_t>(r.size(), 300));  // method 0: the default roughness
  const std::string temp = plat::PrivateTempFolder();
  // The empty check comes first because is_empty throws on a path that does not exist.
  EXPECT_TRUE(temp.empty() || fs::is_empty(temp));
}

// The command hands out its running calculation through m_OnRunning and calls it again with null
// at the end. The pointer is good only between those two calls, and the last check relies on the
// second.
TEST(FlowCalculate, AStopEndsWithoutResults) {
  FlowSite site;
  CQvStreamCalc* running = nullptr;
  auto command = site.Command();
  command.m_OnRunning = [&](CQvStreamCalc* c) { running = c; };
  // Stopped once the second direction's model has run.
  command.m_SetProgress = [&](int32_t at) {
    // This callback replaces the recorder that FlowSite installed, so it must keep the record
    // itself or the progress check below would find only the start.
    site.progress.push_back(at);
    if (at == 3 && running) running->Stop();
  };
  EXPECT_FALSE(command.Calculate());
  EXPECT_FALSE(fs::exists(site.In("ZedeRazo/Results/RUN.FTV")));
  EXPECT_TRUE(fs::exists(site.In("ZedeRazo/Dump/QVSTREAM001.FVV")));
  // The first direction's dump stays on disk after the stop, while the second's is missing
  // although its model had run.
  EXPECT_FALSE(fs::exists(site.In("ZedeRazo/Dump/QVSTREAM002.FVV")));
  EXPECT_EQ(site.progress, (std::vector<int32_t>{-4, 1, 2, 3, 4}));  // the bar removed
  EXPECT_EQ(running, nullptr);
}

// Each case bends a fresh site before the command is made, so no setting or message carries over.
// A refusal has to come before either input grid is written.
TEST(FlowCalculate, RefusalsWriteNothing) {
  struct Case {
    const char* what;
    std::function<void(FlowSite&)> set;
    std::string message;
  };
  const Case cases[] = {
      {"no directions", [](FlowSite& s) { s.run.NoOfDirections = 0; },
       "Cannot run with 0 wind directions - please edit data"},
      {"no heights", [](FlowSite& s) { s.run.NoOfHeights = 0; },
       "Cannot run with 0 heights - please edit the run data"},
      {"roughness type 2",
       [](FlowSite& s) {
         // No r.ctr is ever created, so the message about the type must come without the file
         // being read.
         s.run.RoughnessCalculation = 1;
         s.project.m_roughnessFiles = {"r.ctr"};
         s.project.m_nRoughnessFileType = 2;
       },
       "Roughness files of type 2 are not supported - please edit the project."},
  };
  for (const Case& c : cases) {
    FlowSite site;
    c.set(site);
    auto command = site.Command();
    EXPECT_FALSE(command.Calculate()) << c.what;
    ASSERT_FALSE(site.msgs->Texts().empty()) << c.what;
    // Only the last message is compared, which leaves room for questions asked before the refusal.
    EXPECT_EQ(site.msgs->Texts().back(), c.message) << c.what;
    EXPECT_FALSE(fs::exists(site.In("HILFLO.GTH"))) << c.what;
    EXPECT_FALSE(fs::exists(site.In("HILFLO.GTR"))) << c.what;
  }
}

// CheckRunSettings is called on its own here, so the questions and their effect on the run are
// seen without a calculation.
TEST(FlowCalculate, Questions) {
  {
    // A site region beyond the domain is asked about; No ends it.
    FlowSite site;
    // The domain is 64 x 100 = 6400 m wide about its origin and starts at kEast - 3200, so this
    // west edge lies 800 m outside.
    site.project.GetMapRegion().SetRegion(kEast - 4000, kNorth - 1000, kEast + 1000, kNorth + 1000);
    site.msgs->QueueAnswer(plat::IdNo);
    auto command = site.Command();
    EXPECT_FALSE(command.CheckRunSettings());
    ASSERT_EQ(site.msgs->Texts().size(), 1u);
    EXPECT_NE(site.msgs->Texts()[0].find("is partly outside the calculation domain."), std::string::npos);
  }
  {
    // A region equal to the domain is not; no height files set the edge height.
    FlowSite site;
    site.project.GetMapRegion().SetRegion(kEast - 3200, kNorth - 3200, kEast + 3200, kNorth + 3200);
    site.project.m_heightFiles.clear();
    site.run.RoughnessCalculation = 1;
    // This differs from the project's default of 0.03 and so brings up the second question.
    site.run.EdgeRoughness = 0.05f;
    site.project.m_roughnessFiles = {"r.grd"};
    auto command = site.Command();
    EXPECT_TRUE(command.CheckRunSettings());
    const auto texts = site.msgs->Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].rfind("There is no height data in the project", 0), 0u);
    EXPECT_EQ(texts[1].rfind("The default roughness set in the project data is different", 0), 0u);
    EXPECT_EQ(texts[2].rfind("The stored output", 0), 0u);
    // The 50 is the project's default height from FlowSite.
    EXPECT_EQ(site.run.EdgeHeight, 50.0f);
  }
  {
    // The square of the inputs holds every rotation of the domain.
    FlowSite site;
    CMapRegion region;
    // 4525.48 is 3200 times the square root of 2, half the domain's diagonal, which is as far as a
    // corner swings when the domain turns.
    site.Command().FlowGridRegion(region);
    // hx = hy = 3200: a = 100 * (trunc((4525.48 + 100) / 100) + 2) = 4800.
    EXPECT_EQ(region.GetXMin(), kEast - 4800);
    EXPECT_EQ(region.GetYMax(), kNorth + 4800);
    EXPECT_EQ(region.GetNumX(), 97);
  }
}

}  // namespace
