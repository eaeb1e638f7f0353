// The run files of a batch export: checks and their messages, list files read a whole
// line per entry, repeats in other letter case, the OK checks and the output names.
#include "photomontage/data/batchexportlist.h"

#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST(BatchExportList, ChecksEachFileWithItsMessage) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  std::filesystem::create_directories(dir / "sub");
  Write(dir / "sub/View1.qvv", "[QVMONTAGEDATA]\r\n");
  Write(dir / "sub/View1.QVV.bak", "x");
  // A doubled separator and a trailing blank: one platform path without the blank.
  EXPECT_EQ(CheckBatchRunFile(dir.Path() + "/sub//View1.qvv "), dir / "sub/View1.qvv");
  EXPECT_EQ(CheckBatchRunFile(dir.Path() + "\\sub\\View1.qvv"), dir / "sub/View1.qvv");
  EXPECT_EQ(CheckBatchRunFile("   "), "");
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
  EXPECT_EQ(CheckBatchRunFile(dir / "sub/View1.QVV.bak"), "");
  EXPECT_EQ(CheckBatchRunFile(dir / "sub/Missing.QVV"), "");
  EXPECT_EQ(CheckBatchRunFile(dir / "sub/NoType"), "");
  // A NUL ends the name the system sees: the line names no file, however real its start.
  const std::string nul = dir / "sub/View1.qvv" + std::string(1, '\0') + "/other.qvv";
  EXPECT_EQ(CheckBatchRunFile(nul), "");
  ASSERT_EQ(msgs->Texts().size(), 4u);
  EXPECT_EQ(msgs->Texts()[3], "Could not find photomontage run file:\n" + nul);
  EXPECT_EQ(msgs->Texts()[0], "File type is not QVV for file:\n" + (dir / "sub/View1.QVV.bak") + "\nBAK");
  EXPECT_EQ(msgs->Texts()[1], "Could not find photomontage run file:\n" + (dir / "sub/Missing.QVV"));
  EXPECT_EQ(msgs->Texts()[2], "File type is not QVV for file:\n" + (dir / "sub/NoType") + "\n");
}

TEST(BatchExportList, ListFilesGiveWholeLinesAndNoRepeats) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  Write(dir / "View1.qvv", "[QVMONTAGEDATA]\r\n");
  const std::string longLine = dir.Path() + "/" + std::string(700, 'a') + ".qvv";
  Write(dir / "list.txt", longLine + "\n" + dir.Path() + "/View1.qvv\r\n" + dir.Path() +
                              "/VIEW1.QVV\n\n" + dir.Path() + "/View1.qvv");
  std::vector<std::string> lines;
  int32_t cause = 0;
  ASSERT_TRUE(ReadBatchListFile(dir / "list.txt", lines, &cause));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], dir / "View1.qvv");
  CBatchRunList list;
  ASSERT_TRUE(list.ReadListFile(dir / "list.txt", &cause));
  // One message for the long line, none for the empty one; the run once of three.
  EXPECT_EQ(msgs->Texts().size(), 1u) << ::testing::PrintToString(msgs->Texts());
  ASSERT_EQ(list.Entries().size(), 1u);
  EXPECT_EQ(list.Entries()[0], dir / "View1.qvv");
  EXPECT_EQ(msgs->Texts()[0].rfind("Could not find photomontage run file:\n", 0), 0u);
  EXPECT_FALSE(ReadBatchListFile(dir / "none.txt", lines, &cause));
  EXPECT_EQ(cause, 2);  // file not found

  ASSERT_TRUE(WriteBatchListFile(dir / "out.txt", list.Entries(), &cause));
  std::vector<std::string> back;
  ASSERT_TRUE(ReadBatchListFile(dir / "out.txt", back, &cause));
  EXPECT_EQ(back, list.Entries());
  EXPECT_FALSE(WriteBatchListFile(dir / "no/such/folder/out.txt", list.Entries(), &cause));
  list.Remove({0, 0, 5});
  EXPECT_TRUE(list.Entries().empty());
}

TEST(BatchExportList, OkChecksAndOutputNames) {
  struct Case {
    size_t files;
    bool toFolder;
    const char* folder;
    const char* pattern;
    const char* error;
  } cases[] = {
      {0, false, "", "%R.png", "At least one input file name must be specified"},
      {1, true, "", "%R.png", "Folder name must be specified"},
      {1, false, "", "", "Please specify an output file name."},
      {1, false, "", "out.png", "Please specify %R or %r in the output file name."},
      {1, true, "/out", "%r_export.png", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BatchExportError(c.files, c.toFolder, c.folder, c.pattern), c.error) << c.pattern;
  const std::string out = BatchOutputPath("Runs/View1.qvv", "", "%r_export.png");
  EXPECT_EQ(out, "Runs/View1_export.png");
  EXPECT_EQ(BatchLegendPath(out), "Runs/View1_exportLeg.png");
  EXPECT_EQ(BatchOutputPath("Runs\\View1.qvv", "/out", "%R-%r.bmp"), "/out/View1-View1.bmp");
}
