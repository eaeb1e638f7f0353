// Wind farms copied from one run or viewpoint file into many: the source's list, the
// checks before copying, append and replace, and destinations that fail.
#include "photomontage/import/farmcopy.h"

#include "datadocs/project/qvproject.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/messagebox.h"
#include "tests/datadocs/docfixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// Each test gets a new fixture object, so the temporary folder, project and scripted messages are
// never shared between tests. Tests write real files with Write, run the copy on them, and read
// the result back with Farms.
struct FarmCopyFixture : ::testing::Test {
  void SetUp() override { project = ddtest::MakeProject(dir / "P.QVP", "PROJ"); }
  // A viewpoint file (or, by its name, a run file) with these wind farms, main first.
  std::string Write(const std::string& name, const std::vector<std::string>& farms,
                    const std::string& labelPrefix = "") {
    const std::string path = dir / name;
    auto fill = [&](CQvWireData& w) {
      w.SetDefaultViewpoint();
      // The stored count leaves out the main farm, which sits at index 0: three names store 2. The
      // list must therefore hold at least one name, since an empty one would store -1.
      w.m_nNoOfQuorvanes = static_cast<int32_t>(farms.size()) - 1;
      for (size_t i = 0; i < farms.size(); ++i) {
        w.m_Farms[i].LayoutFile = farms[i];
        // The prefix marks which file an entry came from, so a test can tell a copied farm ("src
        // B.QVL") from one that was there before ("old B.QVL") when the layout names match.
        w.m_Farms[i].Label = labelPrefix + farms[i];
      }
    };
    // The name alone picks the document type. A run file holds its wire data inside the montage
    // data, while a viewpoint file is the wire data itself.
    if (CFarmFile::IsRunFile(name)) {
      CQvMontageData run(project.get());
      fill(run.GetWireData());
      EXPECT_TRUE(run.OnSaveDocument(path));
    } else {
      CQvWireData wire(project.get());
      fill(wire);
      EXPECT_TRUE(wire.OnSaveDocument(path));
    }
    return path;
  }
  std::vector<std::pair<std::string, std::string>> Farms(const std::string& path) {
    CFarmFile f;
    // The last scripted message explains a failed open; the empty test keeps back() off an empty
    // list.
    EXPECT_TRUE(f.Open(project.get(), nullptr, path)) << (msgs->Texts().empty() ? "" : msgs->Texts().back());
    std::vector<std::pair<std::string, std::string>> out;
    // EXPECT_TRUE does not stop the function, so a file that failed to open can still arrive here
    // without wire data.
    if (!f.Wire()) return out;
    for (int32_t i = 0; i < f.Wire()->GetFarmCount(); ++i)
      out.emplace_back(f.Wire()->m_Farms[i].LayoutFile, f.Wire()->m_Farms[i].Label);
    return out;
  }
  // Members are destroyed in reverse order, so the folder outlives the project made inside it.
  qvtest::TempDir dir;
  std::unique_ptr<CQVProject> project;
  plat::ScopedScriptedMessages msgs;
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST_F(FarmCopyFixture, AppendOverwritesByNameAndReplaceKeepsOnlyTheCopied) {
  const std::string source = Write("S.QVV", {"A.QVL", "B.QVL", "C.QVL"}, "src ");
  const std::string d1 = Write("D1.VPT", {"A.QVL", "b.qvl"}, "old ");
  const std::string d2 = Write("D2.qvv", {"A.QVL", "B.QVL", "C.QVL"}, "old ");
  CFarmCopy::Outcome out;
  // The flag before the outcome chooses append (true) or replace (false).
  ASSERT_TRUE(CFarmCopy::Copy(project.get(), nullptr, source, {"B.QVL", "C.QVL"}, {d1}, true, out).ok);
  EXPECT_EQ(out.Summary(), "Wind farms of 1 files have been updated - 0 failed.");
  // A was not selected and keeps its old label. The destination's b.qvl matches B.QVL whatever the
  // case and takes the source's spelling and label in place; C is new and goes to the end.
  EXPECT_EQ(Farms(d1), (Pairs{{"A.QVL", "old A.QVL"}, {"B.QVL", "src B.QVL"}, {"C.QVL", "src C.QVL"}}));
  // A lower-case run-file name is still opened as run data; replace leaves C alone.
  ASSERT_TRUE(CFarmCopy::Copy(project.get(), nullptr, source, {"C.QVL"}, {d2}, false, out).ok);
  EXPECT_EQ(Farms(d2), (Pairs{{"C.QVL", "src C.QVL"}}));
  // Names no longer in the source are left out.
  ASSERT_TRUE(CFarmCopy::Copy(project.get(), nullptr, source, {"Z.QVL", "A.QVL"}, {d2}, true, out).ok);
  EXPECT_EQ(Farms(d2), (Pairs{{"C.QVL", "src C.QVL"}, {"A.QVL", "src A.QVL"}}));
}

TEST_F(FarmCopyFixture, DestinationsThatCannotTakeTheCopyAreCountedFailedAndLeftAsTheyWere) {
  // No N name repeats an M name, so appending to the full file would need 250 + 10 = 260 entries.
  std::vector<std::string> ten, many;
  for (int i = 0; i < 10; ++i) ten.push_back("N" + std::to_string(i) + ".QVL");
  for (int i = 0; i < 250; ++i) many.push_back("M" + std::to_string(i) + ".QVL");
  const std::string source = Write("S.VPT", ten);
  const std::string ok1 = Write("D1.VPT", {"A.QVL"});
  const std::string full = Write("D2.VPT", many);
  const std::string ok2 = Write("D3.QVV", {"A.QVL"});
  const std::string fullBefore = qvtest::ReadAll(full);
  CFarmCopy::Outcome out;
  ASSERT_TRUE(CFarmCopy::Copy(project.get(), nullptr, source, ten, {ok1, full, ok2}, true, out).ok);
  // The first number counts every destination, failed ones included. Copy itself still returns ok
  // when a destination fails.
  EXPECT_EQ(out.Summary(), "Wind farms of 3 files have been updated - 1 failed.");
  EXPECT_EQ(qvtest::ReadAll(full), fullBefore);
  EXPECT_EQ(Farms(ok1).size(), 11u);
  // This file comes after the full one in the list, so its 1 + 10 farms show that a failure does
  // not end the loop.
  EXPECT_EQ(Farms(ok2).size(), 11u);

  // A read-only destination and one that cannot be opened fail; the others are saved.
  const std::string locked = Write("D4.VPT", {"A.QVL"});
  const std::string lockedBefore = qvtest::ReadAll(locked);
  ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
  ASSERT_TRUE(CFarmCopy::Copy(project.get(), nullptr, source, {"N1.QVL"},
                              {locked, dir / "missing.QVV", ok1}, false, out).ok);
  chmod(locked.c_str(), 0644);
  // The outcome is reused from the copy above; 3 and 2, not 6 and 3, show that Copy starts its
  // counts afresh.
  EXPECT_EQ(out.Summary(), "Wind farms of 3 files have been updated - 2 failed.");
  EXPECT_EQ(qvtest::ReadAll(locked), lockedBefore);
  // Only the file that could not be opened leaves a message; the read-only one just adds to the
  // failed count.
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0], "Error opening photomontage file\n\n" + dir / "missing.QVV");
  EXPECT_EQ(Farms(ok1), (Pairs{{"N1.QVL", "N1.QVL"}}));
  // An unopenable source fails the whole copy, and the text comes back in the result.
  EXPECT_EQ(CFarmCopy::Copy(project.get(), nullptr, dir / "none.VPT", ten, {ok1}, true, out).message,
            "Error opening source viewpoint file\n\n" + dir / "none.VPT");
}

TEST_F(FarmCopyFixture, SourceListsRefuseRepeatsAndTheChecksNameTheirFault) {
  std::vector<std::string> names;
  ASSERT_TRUE(CFarmCopy::LoadSourceFarms(project.get(), nullptr, Write("S.VPT", {"A.QVL", "B.QVL"}), names).ok);
  EXPECT_EQ(names, (std::vector<std::string>{"A.QVL", "B.QVL"}));
  const CImportResult main = CFarmCopy::LoadSourceFarms(project.get(), nullptr, Write("R.VPT", {"A.QVL", "a.qvl"}), names);
  EXPECT_EQ(main.message, "a.qvl\n\nis the main wind farm and is also an additional one.\n\nChange the main or repeated wind farm.");
  // The two names from the earlier load are gone: a refused source empties the list.
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(CFarmCopy::LoadSourceFarms(project.get(), nullptr, Write("T.VPT", {"A.QVL", "B.QVL", "B.QVL"}), names).message,
            "B.QVL\n\nis a repeated additional wind farm.\n\nChange one of the repeated wind farms.");
  // An empty path loads without error here, although CheckCopy refuses it below.
  EXPECT_TRUE(CFarmCopy::LoadSourceFarms(project.get(), nullptr, "", names).ok);

  const std::string src = dir / "S.VPT", open = dir / "Open.QVV";
  struct Case {
    std::string source;
    std::vector<std::string> names, destinations;
    std::string message;
  };
  // Each row but the last breaks one rule. S.VPT was written above, so its rows get past the
  // source check. The long name is joined to the folder first, as its message shows, and s.vpt and
  // OPEN.qvv are caught despite their case. The last row passes although D.VPT does not exist and
  // "A" is not a farm in the source, so neither is checked at this stage.
  const std::vector<Case> cases = {
      {"", {"A"}, {"x"}, "A source file must be specified"},
      {src, {}, {"x"}, "There are no wind farms selected for copying.\nRe-select the source file."},
      {std::string(300, 'a'), {"A"}, {"x"},
       "The full file path must be less than 260 characters long:\n\n" + dir.Path() + "/" + std::string(300, 'a')},
      {dir / "gone.VPT", {"A"}, {"x"}, "Could not find source file\n" + dir / "gone.VPT"},
      {src, {"A"}, {}, "There are no destination files specified - please select some."},
      {src, {"A"}, {"x", dir / "s.vpt"}, "The source file must not be in the destination file list."},
      {src, {"A"}, {dir / "OPEN.qvv"}, "The file open in Photomontage must not be in the destination file list."},
      {src, {"A"}, {dir / "D.VPT"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(CFarmCopy::CheckCopy(c.source, dir.Path(), c.names, c.destinations, open).message, c.message);
  }
}

}  // namespace
