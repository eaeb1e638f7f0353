#pragma once
// The per-user installation check: the installation writes its folders, date and time
// into the machine scope, every program reads the user scope, so the designer copies the
// installation into the user's values once per installation and derives the user's data
// folders from the installed project data folder.
#include <string>

class CQVRegInstall {
 public:
  // True when this user never took over an installation, was told to ("YES"), or took
  // over one whose date or time differs from the machine's.
  static bool IsCheckNeeded();
  // The machine's values into the user scope; false (after its message) ends start-up.
  static bool CopyMachineValues();
  // One value from machine to user when the machine value is not empty.
  static void CopyMachineValue(const char* valueName);
  // The user's program, data and sub-folders from the copied installation; false (after
  // its message) ends start-up.
  static bool CheckDataFolders();
  static void CheckDataSubfolder(const char* valueName, const std::string& dataFolder,
                                 const std::string& subFolder);
  // A folder without a folder name: the root, whichever way it is written ("/", "C:\").
  static bool IsRootFolder(const std::string& folder);
};
