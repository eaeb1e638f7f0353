#pragma once
// The process-wide settings object: the named folders of the installation and of the
// open project, the map-archive and project-check switches read from the user's
// settings, and the screen measures that drawing code scales by. Also the functions
// that read and write string values under the suite's key
// "Software\Kelmor\QuorvaneR5\CurrentVersion".
#include "platform/registry.h"

#include <cstdint>
#include <map>
#include <string>

namespace qv {

// Screen measures as the main frame takes them; a value of 0 (or a factor not above 0)
// leaves the stored value as it is.
struct ScreenMeasures {
  int32_t PixPerInch = 0;
  int32_t TenthMMPerInch = 0;
  int32_t ScreenWidthPixels = 0;
  int32_t ScreenHeightPixels = 0;
  int32_t ScreenWidthTenthMM = 0;
  int32_t ScreenHeightTenthMM = 0;
  int32_t ScreenScale = 0;
  int32_t SmallIconScale = 0;
  int32_t IconSizeLevel = 0;
  double SmallIconScaleFactor = 0.0;
  double PixelScaleFactor = 0.0;
};

class GlobalVars {
 public:
  GlobalVars();
  virtual ~GlobalVars();

  // Folder table. Keys are compared exactly, with case; a key never set reads as "".
  void SetFolder(const std::string& key, const std::string& path);
  void SetProjectFolder(const std::string& path) { SetFolder("Project", path); }
  std::string GetFolder(const char* key) const;
  std::string FindFolder(const std::string& key) const;
  // The folder under the key joined with the name by one separator.
  std::string GetFolderFile(const std::string& key, const std::string& name) const;
  std::string GetModuleFile(const std::string& name) const { return GetFolderFile("Module", name); }
  // The form the wind-flow program calls, with a leading argument it does not use.
  std::string GetModuleFile(int, const std::string& name) const { return GetModuleFile(name); }
  const std::map<std::string, std::string>& GetFolders() const { return m_Folders; }
  // The project-check folder (AllowProjectPath); an empty text clears it.
  void SetProjectPath(const std::string& path) { AllowProjectPath = path; }

  // Stores each measure that is not 0 (factors: above 0).
  void SetScreenMeasures(const ScreenMeasures& m);

  // Reads the user's values (see the settings functions below); missing values keep the
  // defaults, and the "1" switches become false.
  void LoadSettings();

  bool UseMapArchive = true;
  bool UseMapArchiveSingle = true;
  uint32_t MapArchiveMaxPixels = 800;
  int32_t MapArchiveSwitch = 120;  // percent, 101 to 199
  int32_t PixPerInch = 96;
  int32_t TenthMMPerInch = 254;
  int32_t ScreenWidthPixels = 1920;
  int32_t ScreenHeightPixels = 1080;
  int32_t ScreenWidthTenthMM = 5080;
  int32_t ScreenHeightTenthMM = 2857;
  int32_t ScreenScale = 100;     // pixels per inch as a percentage of 96
  int32_t SmallIconScale = 100;  // small-icon width as a percentage of 16 pixels
  int32_t IconSizeLevel = 0;
  double SmallIconScaleFactor = 1.0;
  double PixelScaleFactor = 1.0;
  bool AllowProjectCheck = true;
  bool AllowProjectSearch = false;
  bool CheckProjectBlank = false;
  std::string AllowProjectPath;
  int32_t Release = 5;

 private:
  std::map<std::string, std::string> m_Folders;
};

}  // namespace qv

// The one settings object of the process, made with its defaults on first use.
qv::GlobalVars& GetGlobalVars();

// The suite's key under the user and machine roots.
std::string SuiteRegistryKey();
// The value's text under the key (the suite's key when keyPath is null; the empty name
// is the default value). Empty when the key or value is missing or longer than 519.
std::string ReadRegistryString(plat::RegRoot root, const char* valueName,
                               const char* keyPath = nullptr);
std::string ReadUserSetting(const char* valueName);
// Stores the text under the user's suite key, which must exist (it is not created).
// False when the key is missing, the text is longer than 519 characters or the write fails.
bool WriteUserSetting(const char* valueName, const char* text);
// Creates (or opens) the user's suite key with an empty default value; false on failure.
bool CreateUserSettingsKey();
// The designer's start-up step before LoadSettings: completes the map-archive and
// project-check defaults once, and resets AllowPCPSNotNow and StartupCheck.
void WriteDefaultUserSettings();
