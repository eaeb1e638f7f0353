/*
 * Reads and writes the user's settings as short registry texts and keeps the working values in one
 * process-wide object. The read helpers turn a missing value into an empty text, and the number
 * and switch readers turn that into 0 or false, so a caller can't tell a missing value from an
 * empty one. At start-up the key has to exist before defaults can be written, and the defaults
 * have to be written before LoadSettings reads them.
 */
#include "foundation/globalvars.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The limit holds in both directions: 519 characters pass, while 520 are refused on writing and
// read back as empty.
constexpr size_t kValueLimit = 519;

// A missing, non-numeric or out-of-range setting gives 0. LoadSettings accepts 0 for none of its
// numbers, so the present value then stays. Leading digits are enough: "120x" gives 120.
int32_t ReadWholeNumber(const char* name) {
  std::string v = ReadUserSetting(name);
  long n = std::strtol(v.c_str(), nullptr, 10);
  if (n > INT32_MAX || n < INT32_MIN) return 0;
  return static_cast<int32_t>(n);
}

bool ReadSwitch(const char* name) { return ReadUserSetting(name) == "1"; }

}  // namespace

namespace qv {

GlobalVars::GlobalVars() = default;
GlobalVars::~GlobalVars() = default;

void GlobalVars::SetFolder(const std::string& key, const std::string& path) {
  m_Folders[key] = path;
}

std::string GlobalVars::FindFolder(const std::string& key) const {
  auto it = m_Folders.find(key);
  return it == m_Folders.end() ? std::string() : it->second;
}

std::string GlobalVars::GetFolder(const char* key) const {
  return FindFolder(std::string(key ? key : ""));
}

std::string GlobalVars::GetFolderFile(const std::string& key, const std::string& name) const {
  return FindFolder(key) + "/" + name;
}

void GlobalVars::SetScreenMeasures(const ScreenMeasures& m) {
  auto take = [](int32_t& field, int32_t v) {
    if (v != 0) field = v;
  };
  take(PixPerInch, m.PixPerInch);
  take(TenthMMPerInch, m.TenthMMPerInch);
  take(ScreenWidthPixels, m.ScreenWidthPixels);
  take(ScreenHeightPixels, m.ScreenHeightPixels);
  take(ScreenWidthTenthMM, m.ScreenWidthTenthMM);
  take(ScreenHeightTenthMM, m.ScreenHeightTenthMM);
  take(ScreenScale, m.ScreenScale);
  take(SmallIconScale, m.SmallIconScale);
  take(IconSizeLevel, m.IconSizeLevel);
  if (m.SmallIconScaleFactor > 0.0) SmallIconScaleFactor = m.SmallIconScaleFactor;
  if (m.PixelScaleFactor > 0.0) PixelScaleFactor = m.PixelScaleFactor;
}

void GlobalVars::LoadSettings() {
  if (int32_t ppi = ReadWholeNumber("PixPerInch"); ppi != 0) PixPerInch = ppi;
  UseMapArchive = ReadSwitch("UseMapArchive");
  UseMapArchiveSingle = ReadSwitch("UseMapArchiveSingle");
  if (int32_t px = ReadWholeNumber("MapArchiveMaxPixels"); px > 99)
    MapArchiveMaxPixels = static_cast<uint32_t>(px);
  if (int32_t sw = ReadWholeNumber("MapArchiveSwitch"); sw >= 101 && sw <= 199)
    MapArchiveSwitch = sw;
  // This switch overrides the four project-check settings: they are not read at all while it is
  // "1".
  if (ReadSwitch("AllowPCPSNotNow")) {
    AllowProjectCheck = false;
    AllowProjectSearch = false;
    CheckProjectBlank = false;
    AllowProjectPath.clear();
  } else {
    AllowProjectCheck = ReadSwitch("AllowProjectCheck");
    AllowProjectSearch = ReadSwitch("AllowProjectSearch");
    CheckProjectBlank = ReadSwitch("CheckProjectBlank");
    std::string path = ReadUserSetting("AllowProjectPath");
    // Only the first four characters are compared, in upper case, so a longer text beginning with
    // NONE also clears the folder.
    AllowProjectPath = path.compare(0, 4, "NONE") == 0 ? std::string() : path;
  }
  // These folders are stored even when the setting is missing; an earlier path is then replaced by
  // an empty one.
  SetFolder("QVExe", ReadUserSetting("PathApp"));
  SetFolder("Data", ReadUserSetting("PathData"));
  SetFolder("WTDB", ReadUserSetting("PathWTDB"));
  SetFolder("TreeData", ReadUserSetting("TreeData"));
  SetFolder("SkyData", ReadUserSetting("SkyData"));
}

}  // namespace qv

qv::GlobalVars& GetGlobalVars() {
  // The language makes sure that this is constructed once, even when threads race for the first
  // call; later access to the members has no lock.
  static qv::GlobalVars vars;
  return vars;
}

std::string SuiteRegistryKey() {
  char key[64];
  std::snprintf(key, sizeof key, "Software\\Kelmor\\QuorvaneR%d\\CurrentVersion", 5);
  return key;
}

std::string ReadRegistryString(plat::RegRoot root, const char* valueName, const char* keyPath) {
  std::string key = keyPath ? std::string(keyPath) : SuiteRegistryKey();
  auto value = plat::RegReadString(root, key, valueName ? valueName : "");
  if (!value) return {};
  // Up to the first terminator, and only when it fits the value buffer.
  std::string text(value->c_str());
  return text.size() > kValueLimit ? std::string() : text;
}

std::string ReadUserSetting(const char* valueName) {
  return ReadRegistryString(plat::RegRoot::CurrentUser, valueName, nullptr);
}

bool WriteUserSetting(const char* valueName, const char* text) {
  std::string t = text ? text : "";
  if (t.size() > kValueLimit) return false;
  return plat::RegWriteString(plat::RegRoot::CurrentUser, SuiteRegistryKey(),
                              valueName ? valueName : "", t);
}

bool CreateUserSettingsKey() {
  std::string key = SuiteRegistryKey();
  if (!plat::RegCreateKey(plat::RegRoot::CurrentUser, key)) return false;
  // The empty name addresses the key's default value.
  return plat::RegWriteString(plat::RegRoot::CurrentUser, key, "", "");
}

void WriteDefaultUserSettings() {
  // UseMapArchive speaks for its whole group: once it has a text, none of the four values is
  // written, so the user's choices survive later starts.
  if (ReadUserSetting("UseMapArchive").empty()) {
    WriteUserSetting("UseMapArchive", "1");
    WriteUserSetting("UseMapArchiveSingle", "1");
    WriteUserSetting("MapArchiveMaxPixels", "800");
    WriteUserSetting("MapArchiveSwitch", "120");
  }
  WriteUserSetting("AllowPCPSNotNow", "0");
  if (ReadUserSetting("AllowProjectCheck").empty()) {
    WriteUserSetting("AllowProjectCheck", "1");
    WriteUserSetting("AllowProjectSearch", "0");
    WriteUserSetting("CheckProjectBlank", "0");
    WriteUserSetting("AllowProjectPath", "NONE");
  }
  WriteUserSetting("StartupCheck", "NO");
}
