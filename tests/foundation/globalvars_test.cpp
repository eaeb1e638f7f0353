/*
 * Checks how the suite's settings travel from the user's registry key into a GlobalVars object.
 * The settings functions write and read text under that key, and LoadSettings turns the text into
 * switches, bounded numbers and folder paths. WriteDefaultUserSettings fills the key at start-up,
 * while the folder table and the screen measures are set directly on the object. The tests share
 * the one registry key, so the fixture rebuilds it before each of them.
 */
#include "foundation/globalvars.h"

#include "platform/registry.h"

#include <gtest/gtest.h>

namespace {

using plat::RegRoot;

// Every test starts with a fresh user key, and the settings as a new object has them.
class GlobalVarsTest : public ::testing::Test {
 protected:
  // The key has to be created again after the delete, because WriteUserSetting fails when it is
  // missing. Without the delete, values written by one test would show up in the next.
  void SetUp() override {
    plat::RegDeleteKey(RegRoot::CurrentUser, SuiteRegistryKey());
    ASSERT_TRUE(CreateUserSettingsKey());
  }
  void Set(const char* name, const char* value) { ASSERT_TRUE(WriteUserSetting(name, value)); }
  // Loads into a new object, so a value that LoadSettings rejects shows as the constructor's
  // default and not as a leftover of an earlier load.
  qv::GlobalVars Loaded() {
    qv::GlobalVars v;
    v.LoadSettings();
    return v;
  }
};

TEST_F(GlobalVarsTest, Defaults) {
  qv::GlobalVars v;
  EXPECT_TRUE(v.UseMapArchive);
  EXPECT_TRUE(v.UseMapArchiveSingle);
  EXPECT_EQ(v.MapArchiveMaxPixels, 800u);
  EXPECT_EQ(v.MapArchiveSwitch, 120);
  EXPECT_EQ(v.PixPerInch, 96);
  EXPECT_EQ(v.TenthMMPerInch, 254);
  EXPECT_EQ(v.ScreenWidthPixels, 1920);
  EXPECT_EQ(v.ScreenHeightPixels, 1080);
  EXPECT_EQ(v.ScreenWidthTenthMM, 5080);
  // 1080 pixels * 254 / 96 is 2857.5 tenths of a millimetre, held as the whole number 2857. The
  // width comes out even: 1920 * 254 / 96 = 5080.
  EXPECT_EQ(v.ScreenHeightTenthMM, 2857);
  EXPECT_EQ(v.ScreenScale, 100);
  EXPECT_EQ(v.SmallIconScale, 100);
  EXPECT_EQ(v.IconSizeLevel, 0);
  EXPECT_DOUBLE_EQ(v.SmallIconScaleFactor, 1.0);
  EXPECT_DOUBLE_EQ(v.PixelScaleFactor, 1.0);
  EXPECT_TRUE(v.AllowProjectCheck);
  EXPECT_FALSE(v.AllowProjectSearch);
  EXPECT_FALSE(v.CheckProjectBlank);
  EXPECT_EQ(v.AllowProjectPath, "");
  EXPECT_EQ(v.GetFolder("Project"), "");
  // Both calls must return the same object, since the global settings are shared through it.
  EXPECT_EQ(&GetGlobalVars(), &GetGlobalVars());
}

TEST_F(GlobalVarsTest, FolderTableIsExactAndCaseSensitive) {
  qv::GlobalVars v;
  v.SetFolder("Map", "/p/Maps");
  v.SetFolder("MAP", "/other");
  // A second SetFolder with the same key replaces the path, while "MAP" stays a separate entry.
  v.SetFolder("Map", "/p/Maps2");
  v.SetProjectFolder("/data/Hill");
  v.SetFolder("Module", "/data/Hill/Radar");
  EXPECT_EQ(v.GetFolder("Map"), "/p/Maps2");
  EXPECT_EQ(v.FindFolder("MAP"), "/other");
  EXPECT_EQ(v.GetFolder("map"), "");
  EXPECT_EQ(v.GetFolder(nullptr), "");
  EXPECT_EQ(v.GetFolder("Project"), "/data/Hill");
  EXPECT_EQ(v.GetModuleFile("run.QVD"), "/data/Hill/Radar/run.QVD");
  EXPECT_EQ(v.GetFolderFile("Project", "a.QVL"), "/data/Hill/a.QVL");
  v.SetProjectFolder("");
  // An empty path does not remove the entry, so a lookup in the table still finds the key.
  EXPECT_EQ(v.GetFolders().count("Project"), 1u);
  EXPECT_EQ(v.GetFolder("Project"), "");
}

TEST_F(GlobalVarsTest, MissingValuesSwitchOffAndKeepNumbers) {
  qv::GlobalVars v = Loaded();
  // These two start as true in a new object. Loading turns them off because a missing value is not
  // the text "1", whereas a missing number leaves the default alone.
  EXPECT_FALSE(v.UseMapArchive);
  EXPECT_FALSE(v.UseMapArchiveSingle);
  EXPECT_EQ(v.MapArchiveMaxPixels, 800u);
  EXPECT_EQ(v.MapArchiveSwitch, 120);
  EXPECT_EQ(v.PixPerInch, 96);
  EXPECT_FALSE(v.AllowProjectCheck);
  EXPECT_EQ(v.AllowProjectPath, "");
  for (const char* key : {"QVExe", "Data", "WTDB", "TreeData", "SkyData"}) {
    EXPECT_EQ(v.GetFolders().count(key), 1u) << key;  // stored, also when empty
    EXPECT_EQ(v.GetFolder(key), "") << key;
  }
}

TEST_F(GlobalVarsTest, NumbersAreTakenWithinTheirBounds) {
  struct Case {
    const char* pixels;
    const char* sw;
    uint32_t wantPixels;
    int32_t wantSwitch;
  };
  // Pixels are accepted from 100 up, and 99 is refused. The switch must lie strictly between 100
  // and 200, so 101 and 199 pass and both ends are refused. Digits are read up to the first other
  // character, which makes "150x" count as 150. Text without digits, a negative number or one too
  // large leaves the defaults 800 and 120.
  const Case cases[] = {{"99", "100", 800, 120},    {"100", "101", 100, 101},
                        {"2000", "199", 2000, 199}, {"abc", "200", 800, 120},
                        {"-5", "150x", 800, 150},   {"99999999999", "", 800, 120}};
  for (const auto& c : cases) {
    Set("MapArchiveMaxPixels", c.pixels);
    Set("MapArchiveSwitch", c.sw);
    qv::GlobalVars v = Loaded();
    EXPECT_EQ(v.MapArchiveMaxPixels, c.wantPixels) << c.pixels;
    EXPECT_EQ(v.MapArchiveSwitch, c.wantSwitch) << c.sw;
  }
  Set("PixPerInch", "144");
  EXPECT_EQ(Loaded().PixPerInch, 144);
  Set("PixPerInch", "0");
  EXPECT_EQ(Loaded().PixPerInch, 96);
}

TEST_F(GlobalVarsTest, SwitchesAreOnOnlyForOne) {
  // The comparison is with the exact text "1", so a leading zero or a trailing space is enough to
  // leave the switch off.
  for (const char* text : {"yes", "true", "01", "1 ", "", "0"}) {
    Set("UseMapArchive", text);
    EXPECT_FALSE(Loaded().UseMapArchive) << "'" << text << "'";
  }
  Set("UseMapArchive", "1");
  Set("UseMapArchiveSingle", "1");
  Set("AllowProjectCheck", "1");
  Set("AllowProjectSearch", "1");
  Set("CheckProjectBlank", "1");
  qv::GlobalVars v = Loaded();
  EXPECT_TRUE(v.UseMapArchive);
  EXPECT_TRUE(v.UseMapArchiveSingle);
  EXPECT_TRUE(v.AllowProjectCheck);
  EXPECT_TRUE(v.AllowProjectSearch);
  EXPECT_TRUE(v.CheckProjectBlank);
}

TEST_F(GlobalVarsTest, ProjectPathAndNotNow) {
  struct Case {
    const char* value;
    // "NONE" stands for no path, and "NONEXISTENT", which begins with it, reads as empty too. The
    // match is case-sensitive, so "none" is kept as a path.
    const char* want;
  } const cases[] = {{"NONE", ""},
                     {"NONEXISTENT", ""},
                     {"", ""},
                     {"/data/Shared", "/data/Shared"},
                     {"none", "none"}};
  for (const auto& c : cases) {
    Set("AllowProjectPath", c.value);
    EXPECT_EQ(Loaded().AllowProjectPath, c.want) << c.value;
  }
  Set("AllowProjectCheck", "1");
  Set("AllowProjectSearch", "1");
  Set("CheckProjectBlank", "1");
  Set("AllowProjectPath", "/data/Shared");
  // This one value overrides the four project settings written above: the three switches load as
  // off and the path as empty, although the registry still holds them.
  Set("AllowPCPSNotNow", "1");
  qv::GlobalVars v = Loaded();
  EXPECT_FALSE(v.AllowProjectCheck);
  EXPECT_FALSE(v.AllowProjectSearch);
  EXPECT_FALSE(v.CheckProjectBlank);
  EXPECT_EQ(v.AllowProjectPath, "");
}

TEST_F(GlobalVarsTest, FoldersFromTheUserValues) {
  // The names in the registry differ from the folder keys for the first three: PathApp fills
  // "QVExe", PathData fills "Data" and PathWTDB fills "WTDB".
  Set("PathApp", "/opt/quorvane/QVExe");
  Set("PathData", "/home/u/Quorvane");
  Set("PathWTDB", "/home/u/WTDB");
  Set("TreeData", "/home/u/Trees");
  Set("SkyData", "/home/u/Sky");
  qv::GlobalVars v = Loaded();
  EXPECT_EQ(v.GetFolder("QVExe"), "/opt/quorvane/QVExe");
  EXPECT_EQ(v.GetFolder("Data"), "/home/u/Quorvane");
  EXPECT_EQ(v.GetFolder("WTDB"), "/home/u/WTDB");
  EXPECT_EQ(v.GetFolder("TreeData"), "/home/u/Trees");
  EXPECT_EQ(v.GetFolder("SkyData"), "/home/u/Sky");
}

TEST_F(GlobalVarsTest, StartUpDefaultsAreWrittenOnce) {
  WriteDefaultUserSettings();
  EXPECT_EQ(ReadUserSetting("UseMapArchive"), "1");
  EXPECT_EQ(ReadUserSetting("UseMapArchiveSingle"), "1");
  EXPECT_EQ(ReadUserSetting("MapArchiveMaxPixels"), "800");
  EXPECT_EQ(ReadUserSetting("MapArchiveSwitch"), "120");
  EXPECT_EQ(ReadUserSetting("AllowPCPSNotNow"), "0");
  EXPECT_EQ(ReadUserSetting("AllowProjectCheck"), "1");
  EXPECT_EQ(ReadUserSetting("AllowProjectSearch"), "0");
  EXPECT_EQ(ReadUserSetting("CheckProjectBlank"), "0");
  EXPECT_EQ(ReadUserSetting("AllowProjectPath"), "NONE");
  EXPECT_EQ(ReadUserSetting("StartupCheck"), "NO");
  qv::GlobalVars v = Loaded();
  EXPECT_TRUE(v.UseMapArchive);
  EXPECT_TRUE(v.AllowProjectCheck);
  // The stored text is "NONE", which loading turns into an empty path.
  EXPECT_EQ(v.AllowProjectPath, "");

  // A user's later choices stay; the one-run switches are reset.
  Set("UseMapArchive", "0");
  Set("MapArchiveMaxPixels", "1200");
  Set("AllowProjectCheck", "0");
  Set("AllowProjectPath", "/x");
  Set("AllowPCPSNotNow", "1");
  Set("StartupCheck", "YES");
  // The second call finds the values present and leaves them, except AllowPCPSNotNow and
  // StartupCheck, which it writes back to "0" and "NO".
  WriteDefaultUserSettings();
  EXPECT_EQ(ReadUserSetting("UseMapArchive"), "0");
  EXPECT_EQ(ReadUserSetting("MapArchiveMaxPixels"), "1200");
  EXPECT_EQ(ReadUserSetting("AllowProjectCheck"), "0");
  EXPECT_EQ(ReadUserSetting("AllowProjectPath"), "/x");
  EXPECT_EQ(ReadUserSetting("AllowPCPSNotNow"), "0");
  EXPECT_EQ(ReadUserSetting("StartupCheck"), "NO");
}

TEST_F(GlobalVarsTest, SettingsFunctions) {
  EXPECT_EQ(SuiteRegistryKey(), "Software\\Kelmor\\QuorvaneR5\\CurrentVersion");
  EXPECT_EQ(ReadRegistryString(RegRoot::CurrentUser, ""), "");  // the default value
  // A null text is stored as an empty one, and the write still succeeds.
  EXPECT_TRUE(WriteUserSetting("Empty", nullptr));
  EXPECT_EQ(ReadUserSetting("Empty"), "");
  std::string text519(519, 'a');
  EXPECT_TRUE(WriteUserSetting("Long", text519.c_str()));
  EXPECT_EQ(ReadUserSetting("Long"), text519);
  // 519 characters is the longest text accepted; one more makes the write fail.
  EXPECT_FALSE(WriteUserSetting("Longer", (text519 + "b").c_str()));
  // A value that does not fit the read buffer reads as empty.
  ASSERT_TRUE(plat::RegWriteString(RegRoot::CurrentUser, SuiteRegistryKey(), "Huge",
                                   std::string(600, 'h')));
  // A text of 600 characters had to be written through plat::RegWriteString, because
  // WriteUserSetting refuses that length.
  EXPECT_EQ(ReadUserSetting("Huge"), "");
  // Other keys and roots.
  ASSERT_TRUE(plat::RegCreateKey(RegRoot::LocalMachine, "Software\\Other"));
  ASSERT_TRUE(plat::RegWriteString(RegRoot::LocalMachine, "Software\\Other", "V", "m"));
  EXPECT_EQ(ReadRegistryString(RegRoot::LocalMachine, "V", "Software\\Other"), "m");
  EXPECT_EQ(ReadRegistryString(RegRoot::LocalMachine, "V", "Software\\Missing"), "");

  plat::RegDeleteKey(RegRoot::CurrentUser, SuiteRegistryKey());
  EXPECT_FALSE(WriteUserSetting("X", "1"));  // the key is not created
  EXPECT_FALSE(plat::RegKeyExists(RegRoot::CurrentUser, SuiteRegistryKey()));
}

TEST_F(GlobalVarsTest, ScreenMeasuresReplaceOnlyGivenValues) {
  qv::GlobalVars v;
  // Members left unset in the measures mean "not given", so the height and TenthMMPerInch keep
  // their defaults below.
  qv::ScreenMeasures m;
  m.PixPerInch = 144;
  m.ScreenWidthPixels = 2880;
  m.ScreenScale = 150;
  m.PixelScaleFactor = 1.5;
  m.SmallIconScaleFactor = 0.0;  // not above 0: kept
  v.SetScreenMeasures(m);
  EXPECT_EQ(v.PixPerInch, 144);
  EXPECT_EQ(v.ScreenWidthPixels, 2880);
  EXPECT_EQ(v.ScreenHeightPixels, 1080);
  EXPECT_EQ(v.TenthMMPerInch, 254);
  EXPECT_EQ(v.ScreenScale, 150);
  EXPECT_DOUBLE_EQ(v.PixelScaleFactor, 1.5);
  EXPECT_DOUBLE_EQ(v.SmallIconScaleFactor, 1.0);
}

}  // namespace
