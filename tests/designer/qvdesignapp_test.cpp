/*
 * Checks how the application object loads its settings from the user profile, falls back to
 * defaults and stores them again, and how it takes over or creates its folders. Settings pass
 * through a separate test profile whose sections are wiped before each test, while folder names
 * live in process-wide global variables that the tests set and blank again themselves.
 */
#include "designer/qvdesignapp.h"

#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

class DesignAppTest : public ::testing::Test {
protected:
  void SetUp() override {
    plat::SetProfile(CQvDesignApp::kProfileKey, "DesignAppTest");
    // Stored values outlive the process, so whatever an earlier test or run left behind has to go
    // before defaults can be observed.
    for (const char* s : {"PATHS", "PREFIX", "COLOURS"})
      plat::RegDeleteKey(plat::RegRoot::CurrentUser, plat::ProfileKeyPath(s));
  }
};

TEST_F(DesignAppTest, AFreshProfileGetsThePrefixTemplateAndTheDefaultColours) {
  CQvDesignApp app;
  EXPECT_EQ(QvDesignApp(), &app);
  app.LoadSettings();
  EXPECT_EQ(app.m_strPrefixDefault, "*LMRSYOFWZVK3TD*");
  // Loading also writes the default back, so a fresh profile holds it before any save.
  EXPECT_EQ(plat::GetProfileString("PREFIX", "Default"), "*LMRSYOFWZVK3TD*");
  EXPECT_EQ(app.m_colLocator, 0xFF0000u);
  EXPECT_EQ(app.m_colTurbine, 0u);
  EXPECT_EQ(app.m_strPathAltitude, "");
}

TEST_F(DesignAppTest, StoredValuesAreReadAndWrittenBackInDecimal) {
  plat::WriteProfileString("PREFIX", "Default", "ABCDEFGHIJKLMNOP");
  plat::WriteProfileString("COLOURS", "Turbine", "255");
  // An entry that exists but is blank reads as colour 0.
  plat::WriteProfileString("COLOURS", "House", "");
  plat::WriteProfileString("PATHS", "PathMap", "/data/maps");
  {
    CQvDesignApp app;
    app.LoadSettings();
    EXPECT_EQ(app.m_strPrefixDefault, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(app.m_colTurbine, 255u);  // red
    EXPECT_EQ(app.m_colHouse, 0u);
    EXPECT_EQ(app.m_strPathMap, "/data/maps");
    // The layout's colour dialog changes them; the exit stores them.
    app.m_colAnemometer = 0x00FF00;
    app.m_strPathAltitude = "/data/heights";
    app.SaveSettings();
  }
  // Colours are stored as decimal text: 0x00FF00 is 255 * 256 = 65280. Locator was never changed,
  // so its default 0xFF0000 is stored too, as 255 * 65536 = 16711680.
  EXPECT_EQ(plat::GetProfileString("COLOURS", "Anemometer"), "65280");
  EXPECT_EQ(plat::GetProfileString("COLOURS", "Locator"), "16711680");
  CQvDesignApp next;
  next.LoadSettings();
  EXPECT_EQ(next.m_colAnemometer, 0x00FF00u);
  EXPECT_EQ(next.m_strPathAltitude, "/data/heights");
}

TEST_F(DesignAppTest, TheFoldersComeFromTheFolderTable) {
  qv::GlobalVars& g = GetGlobalVars();
  g.SetFolder("Data", "/q/Data");
  g.SetFolder("WTDB", "/q/WTDB");
  CQvDesignApp app;
  app.SetUpFolders();
  EXPECT_EQ(app.m_strData, "/q/Data");
  EXPECT_EQ(app.m_strWTDB, "/q/WTDB");
  // The folder table is shared by the whole process, so the entries are blanked for the tests that
  // follow.
  g.SetFolder("Data", "");
  g.SetFolder("WTDB", "");
}

TEST_F(DesignAppTest, NoiseFoldersAreMadeOnceInTheProjectAndNeverWithoutOne) {
  qv::GlobalVars& g = GetGlobalVars();
  plat::ScopedScriptedMessages messages;
  CQvDesignApp app;
  // Put back at the end while dir still exists, so that the process is not left standing in a
  // deleted folder.
  const std::string keep = plat::CurrentFolder();
  g.SetProjectFolder("");
  g.SetFolder("Noise", "");
  // Without a project folder the call fails silently and leaves the folder table alone.
  EXPECT_FALSE(app.CreateNoiseFolders());
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_EQ(g.GetFolder("Noise"), "");

  qvtest::TempDir dir;
  g.SetProjectFolder(dir.Path());
  EXPECT_TRUE(app.CreateNoiseFolders());
  EXPECT_TRUE(plat::IsFolder(dir / "Noise/Results"));
  EXPECT_EQ(g.GetFolder("Noise"), dir / "Noise");
  // Both folders are entered in the table as well as made on disk.
  EXPECT_EQ(g.GetFolder("NoiseResults"), dir / "Noise/Results");
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].rfind("This appears to be the first time that Noise has\n", 0), 0u);
  EXPECT_TRUE(app.CreateNoiseFolders());
  EXPECT_EQ(messages->Texts().size(), 1u);  // later runs show nothing

  // A project folder where nothing can be made.
  g.SetProjectFolder(dir / "missing/deeper");
  messages->Clear();
  EXPECT_FALSE(app.CreateNoiseFolders());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Could not create new folder\n\n" + (dir / "missing/deeper/Noise"));
  g.SetProjectFolder("");
  g.SetFolder("Noise", "");
  g.SetFolder("NoiseResults", "");
  plat::SetCurrentFolder(keep);
}

}  // namespace
