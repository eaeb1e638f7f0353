#include "platform/process.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

namespace {

TEST(ProcessTest, ExitCodeAndStillActive) {
  plat::Process p;
  ASSERT_TRUE(p.Start({"/bin/sh", "-c", "exit 3"}));
  EXPECT_TRUE(p.Wait(10000));
  EXPECT_FALSE(p.IsRunning());
  EXPECT_EQ(p.ExitCode(), 3u);

  plat::Process sleeper;
  ASSERT_TRUE(sleeper.Start({"/bin/sleep", "5"}));
  EXPECT_TRUE(sleeper.IsRunning());
  EXPECT_EQ(sleeper.ExitCode(), plat::kStillActive);
  EXPECT_FALSE(sleeper.Wait(50));
  kill(sleeper.Pid(), SIGTERM);
  EXPECT_TRUE(sleeper.Wait());
  EXPECT_EQ(sleeper.ExitCode(), 128u + SIGTERM);
}

TEST(ProcessTest, ArgumentsReachTheProgramUnchanged) {
  qvtest::TempDir dir;
  std::string out = dir / "out.txt";
  // No shell parses the words: quotes, blanks and $ arrive as given.
  plat::Process p;
  ASSERT_TRUE(p.Start({"/bin/sh", "-c", "printf '%s|' \"$@\" > out.txt; pwd >> out.txt", "sh",
                       "a b", "$HOME", "\"q\""},
                      dir.Path()));
  ASSERT_TRUE(p.Wait(10000));
  EXPECT_EQ(p.ExitCode(), 0u);
  EXPECT_EQ(qvtest::ReadAll(out), "a b|$HOME|\"q\"|" + dir.Path() + "\n");
}

TEST(ProcessTest, StartFailures) {
  plat::Process p;
  EXPECT_FALSE(p.Start({}));
  EXPECT_FALSE(p.Start({"/nonexistent/program"}));
  EXPECT_FALSE(p.Start({"no-such-program-on-path"}));
  EXPECT_FALSE(p.Start({"/bin/true"}, "/nonexistent/folder"));
  // Found on PATH, and moved.
  ASSERT_TRUE(p.Start({"true"}));
  plat::Process q(std::move(p));
  EXPECT_TRUE(q.Wait(10000));
  EXPECT_EQ(q.ExitCode(), 0u);
}

// A program in a group of its own is spared the signals sent to this program's group.
TEST(ProcessTest, OwnProcessGroupIsLeftOutOfTheStartersGroup) {
  qvtest::TempDir dir;
  plat::Process own, shared;
  ASSERT_TRUE(own.Start({"/bin/sh", "-c", "cut -d' ' -f5 /proc/$$/stat > own.txt; sleep 5"}, dir.Path(), true));
  ASSERT_TRUE(shared.Start({"/bin/sh", "-c", "cut -d' ' -f5 /proc/$$/stat > shared.txt"}, dir.Path()));
  ASSERT_TRUE(shared.Wait(10000));
  for (int i = 0; i < 200 && qvtest::ReadAll(dir / "own.txt").empty(); ++i) usleep(10000);
  EXPECT_EQ(std::stoi(qvtest::ReadAll(dir / "own.txt")), own.Pid());
  EXPECT_EQ(std::stoi(qvtest::ReadAll(dir / "shared.txt")), static_cast<int>(getpgrp()));
  kill(own.Pid(), SIGTERM);
  EXPECT_TRUE(own.Wait(10000));
}

TEST(ProcessTest, AFailedStartTellsWhyInErrno) {
  plat::Process p;
  errno = 0;
  EXPECT_FALSE(p.Start({"/nonexistent/program"}));
  EXPECT_EQ(errno, ENOENT);
  errno = 0;
  EXPECT_FALSE(p.Start({"/bin/true"}, "/nonexistent/folder"));
  EXPECT_EQ(errno, ENOENT);
}

// A forgotten program's exit is still collected: no zombie stays behind.
TEST(ProcessTest, ForgottenProgramLeavesNoZombie) {
  int pid;
  {
    plat::Process p;
    ASSERT_TRUE(p.Start({"/bin/sleep", "0.2"}));
    pid = p.Pid();
  }
  std::string stat = "/proc/" + std::to_string(pid) + "/stat";
  bool gone = false;
  for (int i = 0; i < 500 && !gone; ++i) {
    gone = qvtest::ReadAll(stat).empty();
    if (!gone) usleep(10000);
  }
  EXPECT_TRUE(gone);
}

TEST(ProcessTest, SplitCommandLineTable) {
  using V = std::vector<std::string>;
  struct Case { const char* line; V words; };
  const Case cases[] = {
      {"\"C:\\Prog\\x.exe\" QUICKTOUR.RUN", V{"C:\\Prog\\x.exe", "QUICKTOUR.RUN"}},
      {"  a\tb  ", V{"a", "b"}},
      {"", V{}},
      {"\"\"", V{""}},
      {"a\"b c\"d", V{"ab cd"}},
      {"C:\\Data\\ x", V{"C:\\Data\\", "x"}},
      {"\"C:\\Data\\\\\" x", V{"C:\\Data\\", "x"}},
      {"a\\\"b", V{"a\"b"}},
      {"\"say \"\"hi\"\"\"", V{"say \"hi\""}},
      {"/I /R /C", V{"/I", "/R", "/C"}},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::SplitCommandLine(c.line), c.words) << c.line;
}

// A program named as Windows names it (any case, ".EXE") is the executable file of that name
// in the folder, or the file a path names, found whatever its case; a plain data file of
// that name, or none, gives nothing.
TEST(ProcessTest, FindProgramFileFollowsTheNameInAnyCase) {
  qvtest::TempDir dir;
  const std::string relief = dir.Write("QvReliefR5", "#!/bin/sh\n");
  ASSERT_EQ(chmod(relief.c_str(), 0755), 0);
  dir.Write("QvMovieR5", "not a program");
  const struct {
    std::string folder, name, found;
  } cases[] = {
      {dir.Path(), "QvReliefR5", relief},
      {dir.Path(), "qvreliefr5.exe", relief},
      {dir.Path(), "QVRELIEFR5.EXE", relief},
      {"/elsewhere", dir / "qvReliefR5.exe", relief},
      {dir.Path(), "QvMovieR5", ""},
      {dir.Path(), "QvWarpR5", ""},
      {dir / "missing", "QvReliefR5", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(plat::FindProgramFile(c.folder, c.name), c.found) << c.folder << " " << c.name;
}

}  // namespace
