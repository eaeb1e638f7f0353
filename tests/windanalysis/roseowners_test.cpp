// Which runs of a folder write a rose: the sample's run and a copy of it name one rose, a
// third run names another; the asking run, files that are not runs and a rose that is not
// there name nobody, and nothing is said.
#include "windanalysis/roseowners.h"

#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/testpaths.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RoseOwners, RunsNamingTheRoseAreFoundQuietly) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  const std::string wind = dir / "WindData";
  ASSERT_TRUE(plat::CreateFolders(wind));
  const std::string sample = std::string(QV_SAMPLES_DIR) + "/Sample/WindData/WSMP001.QVW";
  std::string text = qvtest::ReadAll(sample);
  std::string name;
  ASSERT_TRUE(ReadRunOutputName(sample, name));
  EXPECT_EQ(name, ".\\WindData\\RSMP002.QVR");
  const size_t at = text.find("RSMP002.QVR");
  ASSERT_NE(at, std::string::npos);
  dir.Write("WindData/WSMP001.QVW", text);
  dir.Write("WindData/WSMP003.QVW", text);
  dir.Write("WindData/WSMP004.QVW", std::string(text).replace(at, 11, "RSMP004.QVR"));
  dir.Write("WindData/Garbage.QVW", std::string(5000, 'x'));
  dir.Write("WindData/Empty.QVW", "");
  // A run cut before its output section.
  dir.Write("WindData/Cut.QVW", text.substr(0, text.find("[OUTPUT]")));
  const std::string rose = dir.Write("WindData/RSMP002.QVR", "rose");

  using Names = std::vector<std::string>;
  EXPECT_EQ(RunsWritingRose(wind, dir.Path(), rose, wind + "/WSMP003.QVW"), Names{"WSMP001.QVW"});
  EXPECT_EQ(RunsWritingRose(wind, dir.Path(), rose, wind + "/WSMP001.QVW"), Names{"WSMP003.QVW"});
  // The rose named in other letters and another separator is the same file.
  EXPECT_EQ(RunsWritingRose(wind, dir.Path(), dir / "winddata\\rsmp002.qvr", wind + "/WSMP004.QVW"),
            (Names{"WSMP001.QVW", "WSMP003.QVW"}));
  EXPECT_EQ(RunsWritingRose(wind, dir.Path(), rose, ""), (Names{"WSMP001.QVW", "WSMP003.QVW"}));
  EXPECT_TRUE(RunsWritingRose(wind, dir.Path(), wind + "/RSMP004.QVR", wind + "/WSMP001.QVW").empty());
  for (const char* bad : {"Garbage.QVW", "Empty.QVW", "Cut.QVW", "Missing.QVW"})
    EXPECT_FALSE(ReadRunOutputName(wind + "/" + bad, name)) << bad;
  EXPECT_TRUE(msgs->Texts().empty());
}

}  // namespace
