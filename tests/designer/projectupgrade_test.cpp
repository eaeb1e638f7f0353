/*
 * Drives the upgrade of a Release 4 project folder in its two stages: the release check, which
 * rewrites the text of the project file, and the run, which sorts old module folders and loose
 * files into the new module folders. Tests build a small tree on disk, queue answers for the
 * questions they expect, and then compare folder listings, file contents and recorded message
 * texts. Messages are kept in the order they were shown, so checks address them by index. Run
 * files are written and reopened with the real document classes, which shows that the references
 * stored inside them follow the moved files.
 */
#include "designer/projectupgrade.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvflowdata.h"
#include "datadocs/settings/qvyielddata.h"
#include "designer/rundata/qvmastfile.h"
#include "designer/rundata/qvoptimdata.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/designer/rundata/rundatafixture.h"
#include "tests/designer/sitefixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr const char* kUpgradeQuestionStart = "This is a Release 4 project.";
constexpr const char* kUpgradePhotos =
    "Any photos referred to in the Photomontage run files\n"
    "have been left in their original locations\n"
    "and not moved to the Photomontage folder.";
constexpr const char* kUpgradeCompleted =
    "Update of folders and files from Release 4 to Release 5 completed.";

// The install folder appears twice in different case, QuorvaneR4 and quorvaneR4, so the conversion
// has to match without regard to case and still keep the case of each spelling. File contents are
// compared whole, so the \r\n line ends matter too.
const std::string kUpgradeRel4Project =
    "[PROJECT]                Release=4.0 Format=4.0\r\n"
    "AltitudePath=            C:\\QuorvaneR4\\Data\r\n"
    "Comment=                 none\r\n"
    "MapPath=                 c:\\quorvaneR4\\Data\\Maps\r\n";

const auto UpgradeFolderNames = dstest::FolderNames;

class UpgradeTest : public ::testing::Test {
protected:
  // Only the path and name are set in memory. No NH.QVP is written here, so a test that needs the
  // project file has to write it first.
  UpgradeTest() {
    plat::CreateFolders(dir / "F");
    F = dir / "F";
    project.SetPathName(F + "/NH.QVP");
    project.m_strProjectName = "NH";
  }
  std::string At(const std::string& rel) const { return F + "/" + rel; }
  // Parent folders are made first because rel may name a subfolder. The write goes through dir,
  // which takes paths relative to the temporary folder, hence the "F/" prefix where At() gives the
  // full path.
  void Touch(const std::string& rel) {
    plat::CreateFolders(plat::FolderPart(At(rel)));
    dir.Write("F/" + rel, "x");
  }

  // Declared first and so destroyed last: the folder outlives the message recorder and the
  // project.
  qvtest::TempDir dir;
  std::string F;
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
};

TEST_F(UpgradeTest, ReleaseFiveAndMissingFilesPassWithoutAQuestion) {
  const std::string p = dir.Write("F/NH.QVP", "[PROJECT]                Release=5.0 Format=5.0\r\n");
  EXPECT_TRUE(CheckProjectRelease(p));
  // A missing project goes on, so that the open names it.
  EXPECT_TRUE(CheckProjectRelease(At("NONE.QVP")));
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST_F(UpgradeTest, DecliningLeavesTheFileUntouched) {
  const std::string p = dir.Write("F/NH.QVP", kUpgradeRel4Project);
  msgs->QueueAnswer(plat::IdNo);
  EXPECT_FALSE(CheckProjectRelease(p));
  ASSERT_EQ(msgs->Messages().size(), 1u);
  // rfind with position 0 can only match at the very start, so this is a starts-with test and the
  // rest of the question may vary.
  EXPECT_EQ(msgs->Texts()[0].rfind(kUpgradeQuestionStart, 0), 0u);
  EXPECT_EQ(msgs->Messages()[0].buttons, plat::Buttons::YesNo);
  EXPECT_EQ(qvtest::ReadAll(p), kUpgradeRel4Project);
  // After a No there must be no backup or temporary file in the folder either.
  EXPECT_EQ(UpgradeFolderNames(F), std::vector<std::string>{"NH.QVP"});
}

TEST_F(UpgradeTest, TheInstallationReferencesAreRewritten) {
  const std::string p = dir.Write("F/NH.QVP", kUpgradeRel4Project);
  msgs->QueueAnswer(plat::IdYes);
  EXPECT_TRUE(CheckProjectRelease(p));
  // The first message is the question, the second reports the number of replacements.
  ASSERT_EQ(msgs->Messages().size(), 2u);
  EXPECT_EQ(msgs->Texts()[1],
            "There were 2 occurences of file location QuorvaneR4\n"
            "in the project file that have been changed to QuorvaneR5.\n\n"
            "If this is wrong then you will need to edit the project file");
  EXPECT_EQ(msgs->Messages()[1].icon, plat::Icon::Information);
  EXPECT_EQ(qvtest::ReadAll(p + "Rel4"), kUpgradeRel4Project);
  // Each find is case-sensitive and hits a different line, AltitudePath first and then MapPath.
  // Both names are 10 characters long, so nothing else shifts; the Release=4.0 header is expected
  // to stay as it was.
  std::string converted = kUpgradeRel4Project;
  converted.replace(converted.find("QuorvaneR4"), 10, "QuorvaneR5");
  converted.replace(converted.find("quorvaneR4"), 10, "quorvaneR5");
  EXPECT_EQ(qvtest::ReadAll(p), converted);
  EXPECT_EQ(UpgradeFolderNames(F), (std::vector<std::string>{"NH.QVP", "NH.QVPRel4"}));
}

TEST_F(UpgradeTest, ATakenBackupNameKeepsTheProjectAndNamesTheConvertedText) {
  const std::string p = dir.Write("F/NH.QVP", kUpgradeRel4Project);
  dir.Write("F/NH.QVPRel4", "an older backup");
  msgs->QueueAnswer(plat::IdYes);
  // The check still succeeds, so the project opens with its old text, and the converted text is
  // left in a temporary file beside it.
  EXPECT_TRUE(CheckProjectRelease(p));
  EXPECT_EQ(qvtest::ReadAll(p), kUpgradeRel4Project);
  EXPECT_EQ(qvtest::ReadAll(p + "Rel4"), "an older backup");
  std::string temp;
  // The temporary name is six characters plus ".txt". NH.QVPRel4 is ten characters long as well,
  // so the length alone would not tell them apart.
  for (const auto& n : UpgradeFolderNames(F))
    if (n.size() == 10 && n.substr(6) == ".txt") temp = n;
  ASSERT_FALSE(temp.empty());
  ASSERT_EQ(msgs->Texts().size(), 2u);
  // The second message has to give the full path, as the user has no other way to learn the
  // generated name.
  EXPECT_NE(msgs->Texts()[1].find(At(temp)), std::string::npos);
  EXPECT_NE(qvtest::ReadAll(At(temp)).find("C:\\QuorvaneR5\\Data"), std::string::npos);
}

TEST_F(UpgradeTest, ModuleFoldersAreRenamedAndFilesMovedIntoThem) {
  Touch("SHADOW/A.TXT");
  Touch("SHADOW/DUMP/d.bin");
  Touch("YIELD/y.txt");
  Touch("QVSTREAM/W001.dmp");
  Touch("QVSTREAM/run.txt");
  Touch("WINDANAL/DUMP/w.bin");
  Touch("QVMONTAGE/m.jpg");
  Touch("ZVI/z.txt");
  Touch("LNORTH.qvn");
  Touch("N001.run");
  Touch("NHN.wnx");
  Touch("site.qvk");
  Touch("keep.txt");
  CQVProjectUpgrade().Run(project);
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{kUpgradePhotos, kUpgradeCompleted}));
  EXPECT_TRUE(plat::IsPlainFile(At("ShadowFlicker/Results/A.TXT")));
  // Old contents of SHADOW go to Results, DUMP becomes Dump, and the loose site.qvk is brought in
  // from the project folder by its extension.
  EXPECT_EQ(UpgradeFolderNames(At("ShadowFlicker")), (std::vector<std::string>{"Dump", "Results", "site.qvk"}));
  EXPECT_EQ(UpgradeFolderNames(At("EnergyYield")), (std::vector<std::string>{"Results"}));
  // Loose files of QVSTREAM are split: W001.dmp goes to Dump, run.txt to Results.
  EXPECT_EQ(UpgradeFolderNames(At("ZedeRazo/Dump")), std::vector<std::string>{"W001.dmp"});
  EXPECT_EQ(UpgradeFolderNames(At("ZedeRazo/Results")), std::vector<std::string>{"run.txt"});
  // WINDANAL held nothing but its dump folder, and no Results folder is expected for it.
  EXPECT_EQ(UpgradeFolderNames(At("WindData")), std::vector<std::string>{"Dump"});
  EXPECT_EQ(UpgradeFolderNames(At("Photomontage/Animations")), std::vector<std::string>{"m.jpg"});
  EXPECT_EQ(UpgradeFolderNames(At("ZVI")), std::vector<std::string>{"Results"});
  // LNORTH.qvn changes its leading L to N and gains a number, giving NNORTH001.qvn. N001.run
  // already has one and keeps its name, while NHN.wnx becomes NHN001.wnx and goes to Results.
  EXPECT_EQ(UpgradeFolderNames(At("Noise")), (std::vector<std::string>{"N001.run", "NNORTH001.qvn", "Results"}));
  EXPECT_EQ(UpgradeFolderNames(At("Noise/Results")), std::vector<std::string>{"NHN001.wnx"});
  // The expected order is by character code: ZVI comes before ZedeRazo because V sorts before e,
  // and the lower-case keep.txt comes last. That file belongs to no module and stays put.
  EXPECT_EQ(UpgradeFolderNames(F), (std::vector<std::string>{"EnergyYield", "Noise", "Photomontage",
                                                "ShadowFlicker", "WindData", "ZVI", "ZedeRazo",
                                                "keep.txt"}));
}

// Case-only renames go through, and refuse when both spellings exist.
TEST_F(UpgradeTest, DumpFoldersChangeTheirCase) {
  Touch("YIELD/DUMP/a.bin");
  Touch("WINDANAL/DUMP/b.bin");
  // DUMP and Dump side by side need a case-sensitive file system. Renaming one would collide with
  // the other, so both are expected to survive.
  Touch("WINDANAL/Dump/c.bin");
  CQVProjectUpgrade().Run(project);
  EXPECT_EQ(UpgradeFolderNames(At("EnergyYield")), (std::vector<std::string>{"Dump", "Results"}));
  EXPECT_EQ(UpgradeFolderNames(At("EnergyYield/Dump")), std::vector<std::string>{"a.bin"});
  EXPECT_EQ(UpgradeFolderNames(At("WindData")), (std::vector<std::string>{"DUMP", "Dump"}));
}

TEST_F(UpgradeTest, NothingToUpgradeStillShowsBothMessages) {
  Touch("keep.txt");
  CQVProjectUpgrade().Run(project);
  EXPECT_EQ(msgs->Texts(), (std::vector<std::string>{kUpgradePhotos, kUpgradeCompleted}));
  EXPECT_EQ(UpgradeFolderNames(F), std::vector<std::string>{"keep.txt"});
  // A project without a folder: nothing at all.
  msgs->Clear();
  CQVProject none;
  CQVProjectUpgrade().Run(none);
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST_F(UpgradeTest, RunFilesFollowTheirReferencesIntoTheModuleFolders) {
  Touch("FLOW1.qvf");
  Touch("ROSE1.qvr");
  {
    CQVYieldData y(&project);
    y.FlowFile = "FLOW1.qvf";
    // GONE.qvr is never created, so its reference has to come through unchanged while ROSE1.qvr
    // gains a folder.
    y.m_roseFiles = {"ROSE1.qvr", "GONE.qvr"};
    // The lists below run parallel to m_roseFiles and hold one entry for each of these two roses.
    y.NoOfRoses = 2;
    y.m_use = {1, 1};
    y.m_east = {0, 0};
    y.m_north = {0, 0};
    y.m_confidence = {100, 100};
    ASSERT_TRUE(y.OnSaveDocument(At("RUN1.qvy"), true));
    CQVFlowData f(&project);
    f.RoseFile = "ROSE1.qvr";
    f.SetSingleRose();
    ASSERT_TRUE(f.OnSaveDocument(At("FLOW1.qvf"), true));
  }
  dir.Write("F/BAD.qvy", "not a run file");
  // Drops whatever the saves may have shown, so that the indexes below count from the run.
  msgs->Clear();
  CQVProjectUpgrade().Run(project);
  // The document's own refusal, then the upgrade's.
  ASSERT_EQ(msgs->Texts().size(), 4u);
  // The path is already the one inside EnergyYield: the file is moved first and fails only when it
  // is opened for its references. The message about photos comes first in the list and the
  // completion message last.
  EXPECT_EQ(msgs->Texts()[2], "Error opening EnergyYield file\n\n" + At("EnergyYield/BAD.qvy"));
  CQVYieldData y(&project);
  ASSERT_TRUE(y.OnOpenDocument(At("EnergyYield/RUN1.qvy")));
  // References are stored relative to the project folder and with backslashes, whatever separator
  // the test's own paths use.
  EXPECT_EQ(y.FlowFile, ".\\ZedeRazo\\FLOW1.qvf");
  ASSERT_EQ(y.m_roseFiles.size(), 2u);
  EXPECT_EQ(y.m_roseFiles[0], ".\\WindData\\ROSE1.qvr");
  EXPECT_EQ(y.m_roseFiles[1], "GONE.qvr");
  CQVFlowData f(&project);
  ASSERT_TRUE(f.OnOpenDocument(At("ZedeRazo/FLOW1.qvf")));
  EXPECT_EQ(f.RoseFile, ".\\WindData\\ROSE1.qvr");
}

TEST_F(UpgradeTest, WindAnalysisAndOptimisationRunFilesFollowTheirFiles) {
  Touch("SITE.txt");          // directly in the project folder: moved into WindData
  Touch("WindData/MET.txt");  // already there
  Touch("OUT.qvr");           // a rose, moved into WindData by its extension
  Touch("ROSE1.qvr");
  Touch("FLOW1.ruf");         // moved into ZedeRazo by its extension
  const std::string header = "[WINDANALYSIS]           Release=5.0 Format=3.1\r\n";
  // The four names come back below as the site, met, history and output file, in that order.
  dir.Write("F/RUN.qvw", header + rdtest::FixedHeader() +
                             rdtest::Body(2, true, "SITE.txt", "MET.txt", "GONE.txt", "OUT.qvr"));
  {
    CQVOptimData o(&project);
    o.FlowFile = "FLOW1.ruf";
    o.NoOfRoses = 2;
    o.m_use = {1, 1};
    o.m_east = {0, 0};
    o.m_north = {0, 0};
    o.m_confidence = {50, 50};
    o.m_roseFiles = {"ROSE1.qvr", "GONE.qvr"};
    ASSERT_TRUE(o.OnSaveDocument(At("OPT.qvo"), true));
  }
  dir.Write("F/BAD.qvo", "not a run file");
  msgs->Clear();
  CQVProjectUpgrade().Run(project);
  ASSERT_EQ(msgs->Texts().size(), 4u);
  EXPECT_EQ(msgs->Texts()[2], "Error opening optimisation file\n\n" + At("Optimisation/BAD.qvo"));

  CQvMastFile m(&project);
  ASSERT_TRUE(m.OnOpenDocument(At("WindData/RUN.qvw")));
  EXPECT_EQ(m.SiteFileName, ".\\WindData\\SITE.txt");
  EXPECT_TRUE(plat::IsPlainFile(At("WindData/SITE.txt")));
  // MET.txt was already in WindData, so only the stored name changes and no file is moved.
  EXPECT_EQ(m.MetFileName, ".\\WindData\\MET.txt");
  EXPECT_EQ(m.HistFileName, "GONE.txt");
  EXPECT_EQ(m.OutputName, ".\\WindData\\OUT.qvr");
  // The series lines have to survive the rewrite of the run file, not just the changed names.
  EXPECT_EQ(m.m_siteDefinition.size(), CQvMastFile::kSeriesLinesFixed);

  CQVOptimData o(&project);
  ASSERT_TRUE(o.OnOpenDocument(At("Optimisation/OPT.qvo")));
  EXPECT_EQ(o.FlowFile, ".\\ZedeRazo\\FLOW1.ruf");
  EXPECT_EQ(o.m_roseFiles, (std::vector<std::string>{".\\WindData\\ROSE1.qvr", "GONE.qvr"}));
}

TEST_F(UpgradeTest, AReferencedFileInTheProjectFolderMovesIntoTheModule) {
  Touch("SITE.txt");
  plat::CreateFolders(At("WindData"));
  CQVProjectUpgrade up;
  // The run leaves SITE.txt in the project folder, since a plain .txt has no module by extension;
  // it takes a reference to move it.
  up.Run(project);
  std::string stored = "SITE.txt";
  // The string is both input and output: it is rewritten to the new location once the file has
  // moved.
  up.MoveReferencedFile(stored, "WindData");
  EXPECT_EQ(stored, ".\\WindData\\SITE.txt");
  EXPECT_TRUE(plat::IsPlainFile(At("WindData/SITE.txt")));
  std::string elsewhere = "..\\other.txt";
  // A reference that leads out of the project folder keeps its text.
  up.MoveReferencedFile(elsewhere, "WindData");
  EXPECT_EQ(elsewhere, "..\\other.txt");
  // The name already ends in a number, so only the leading letter changes and nothing is appended.
  EXPECT_EQ(CQVProjectUpgrade::NoiseName("LN001.qvn", "qvn"), "NN001.qvn");
}

TEST_F(UpgradeTest, AFolderThatCannotBeMadeIsReported) {
  Touch("NoiseBlock");  // a file where the module folder should be
  CQVProjectUpgrade up;
  EXPECT_FALSE(up.CreateUpgradeFolder(At("NoiseBlock")));
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Could not create new folder\n\n" + At("NoiseBlock")});
}

}  // namespace
