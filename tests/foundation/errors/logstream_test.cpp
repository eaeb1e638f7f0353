// The standard log stream sent into log files and given back.
#include "foundation/errors/logstream.h"

#include "platform/crt.h"
#include "platform/paths.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The log's first destination for the test, put back afterwards.
struct FirstDestination {
  std::ostringstream text;
  FirstDestination() { plat::RedirectLog(&text); }
  ~FirstDestination() {
    // The file destination is dropped first, then the log lets go of text. Members die after this
    // body, so a pointer left in place would have later log lines write into a destroyed stream.
    RestoreLogStream();
    plat::RedirectLog(nullptr);
  }
};

TEST(LogRedirection, LevelsInOrderTwoFilesAndBack) {
  qvtest::TempDir dir;
  FirstDestination first;
  ASSERT_TRUE(RedirectLogStream(dir / "one.log"));
  EXPECT_TRUE(IsLogStreamRedirected());
  GetLogStream(1) << "failure\n";
  // Level 4 is above the trace level of 3 and is dropped, so one.log holds only the level 1 and
  // level 3 lines.
  GetLogStream(4) << "trace\n";
  GetLogStream(3) << "note\n";
  ASSERT_TRUE(RedirectLogStream(dir / "two.log"));
  GetLogStream(2) << "second\n";
  // One restore is enough after two redirections: they do not stack, so the next line reaches
  // first.text and not one.log.
  RestoreLogStream();
  EXPECT_FALSE(IsLogStreamRedirected());
  GetLogStream(3) << "after\n";
  EXPECT_EQ(qvtest::ReadAll(dir / "one.log"), "failure\nnote\n");
  EXPECT_EQ(qvtest::ReadAll(dir / "two.log"), "second\n");
  EXPECT_EQ(first.text.str(), "after\n");
  // Restoring again changes nothing.
  RestoreLogStream();
  GetLogStream(1) << "still";
  EXPECT_EQ(first.text.str(), "after\nstill");
}

TEST(LogRedirection, MissingFolderLosesLinesAndExistingFileIsEmptied) {
  qvtest::TempDir dir;
  FirstDestination first;
  // True even though the folder is missing, so the result does not prove that a file was opened;
  // lines sent meanwhile are lost, not passed to the first destination.
  EXPECT_TRUE(RedirectLogStream(dir / "no/such.log"));
  GetLogStream(3) << "lost\n";
  RestoreLogStream();
  GetLogStream(3) << "back\n";
  EXPECT_EQ(first.text.str(), "back\n");
  EXPECT_FALSE(plat::PathExists(dir / "no/such.log"));

  { std::ofstream(dir / "old.log") << "earlier run\n"; }
  ASSERT_TRUE(RedirectLogStream(dir / "old.log"));
  RestoreLogStream();
  EXPECT_EQ(qvtest::ReadAll(dir / "old.log"), "");
}

}  // namespace

namespace {

TEST(LogRedirection, TraceLevelDecidesWhichLevelsReachTheLog) {
  FirstDestination first;
  EXPECT_EQ(GetTraceLevel(), 3);
  GetLogStream(3) << "progress\n";
  GetLogStream(4) << "hidden\n";
  SetTraceLevel(4);
  GetLogStream(4) << "detail\n";
  SetTraceLevel(1);
  GetLogStream(2) << "hidden too\n";
  GetLogStream(1) << "failure\n";
  // The level outlives the test, and the first test here counts on level 4 being hidden, so 3 is
  // put back.
  SetTraceLevel(3);
  EXPECT_EQ(first.text.str(), "progress\ndetail\nfailure\n");
}

}  // namespace
