/*
 * Runs CRawPrinter against a fake lp placed first on PATH, which records its arguments and a copy
 * of the file it was given in a temp folder. The tests compare those records with what was asked
 * for. An empty argument record means that lp has not run.
 */
#include "photomontage/ui/rawprinter.h"

#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

// An lp on the search path that keeps its arguments and the file it is given, or fails.
class RawPrinterStub : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied before setenv, which may invalidate the pointer getenv returned.
    oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.Path() + ":" + oldPath).c_str(), 1);
    Stub("0");
  }
  void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }
  void Stub(const std::string& exitCode) {
    // The loop leaves the last argument in $last, so the file must end the command line. Both
    // records are written before the exit, whatever its code.
    const std::string lp = dir.Write("lp", "#!/bin/sh\necho \"$@\" > '" + (dir / "args") +
                                               "'\nfor a; do last=$a; done\ncat \"$last\" > '" +
                                               (dir / "received") + "'\nexit " + exitCode + "\n");
    chmod(lp.c_str(), 0755);
  }
  qvtest::TempDir dir;
  std::string oldPath;
};

TEST_F(RawPrinterStub, TheQueueGetsTheFileUnchangedWithItsCopies) {
  std::string bytes(10240, 'x');
  // The embedded NUL would end the string early without a length. The 16 counts 15 written
  // characters and the literal's own terminator.
  bytes += std::string("\x1b%-12345X\r\n\0PG;", 16);
  const std::string plot = dir.Write("plot.plt", bytes);
  CRawPrinter printer;
  const std::string name(300, 'P');  // no length limit
  printer.m_ChoosePrinter = [&](std::string& p, int32_t& copies) {
    p = name, copies = 3;
    return true;
  };
  EXPECT_TRUE(printer.PrintFile(plot));
  EXPECT_EQ(printer.m_nError, 0);
  EXPECT_EQ(qvtest::ReadAll(dir / "received"), bytes);
  EXPECT_EQ(qvtest::ReadAll(dir / "args"), "-o raw -d " + name + " -n 3 -- " + plot + "\n");
}

TEST_F(RawPrinterStub, FailuresLeaveTheirNumbersAndACancelSendsNothing) {
  const std::string plot = dir.Write("plot.plt", "IN;SP1;");
  CRawPrinter printer;
  // A marker that must survive: a cancel returns true and leaves m_nError alone.
  printer.m_nError = 77;
  printer.m_ChoosePrinter = [](std::string&, int32_t&) { return false; };
  EXPECT_TRUE(printer.PrintFile(plot));
  EXPECT_EQ(printer.m_nError, 77);
  EXPECT_TRUE(qvtest::ReadAll(dir / "args").empty());
  // A missing file opens no printer.
  EXPECT_FALSE(printer.SendFile("", 1, dir / "missing.plt"));
  EXPECT_EQ(printer.m_nError, CRawPrinter::causeFileNotFound);
  EXPECT_TRUE(qvtest::ReadAll(dir / "args").empty());
  // The queue refuses the job; no print command at all.
  Stub("1");
  EXPECT_FALSE(printer.SendFile("", 1, plot));
  EXPECT_EQ(printer.m_nError, CRawPrinter::errWrite);
  printer.m_strProgram = dir / "no-such-lp";
  EXPECT_FALSE(printer.SendFile("", 1, plot));
  EXPECT_EQ(printer.m_nError, CRawPrinter::errOpenPrinter);
  // No copies: an empty document, nothing sent.
  Stub("0");
  // Finds the stub through PATH again; success resets the earlier errOpenPrinter to 0.
  printer.m_strProgram = "lp";
  EXPECT_TRUE(printer.SendFile("", 0, plot));
  EXPECT_EQ(printer.m_nError, 0);
}

}  // namespace
