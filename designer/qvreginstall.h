#pragma once
// The per-user installation check: the installation writes its folders, date and time
// into the machine scope, every program reads the user scope, so the designer copies the
// installation into the user's values once per installation and sets up the user's data
// folders. The installed project data folder holds the sample data; the user works in a
// folder of their own (plat::UserDataFolder, or the one they named), which starts as a
// copy of it, so that nothing a user makes or changes is written into the installation.
#include <string>

class CQVRegInstall {
 public:
  // True when this user never took over an installation, was told to ("YES"), took over
  // one whose date or time differs from the machine's, or still works in the installed
  // data folder (as earlier versions had it).
  static bool IsCheckNeeded();
  // The machine's values into the user scope; false (after its message) ends start-up.
  static bool CopyMachineValues();
  // One value from machine to user when the machine value is not empty.
  static void CopyMachineValue(const char* valueName);
  // The user's program, data and sub-folders from the copied installation; false (after
  // its message) ends start-up. The data folder is the user's earlier one when it exists
  // outside the installation, else the user data folder; QV_USER_DATA_DIR names one
  // outright (a change from the earlier one is asked about twice, as for a new
  // installation's folder). It is made when missing and seeded (SeedDataFolder).
  static bool CheckDataFolders();
  // Copies each entry of the installed data folder that the user's folder lacks, whole
  // (a sample project the user already has is left as it is). Nothing when both are one
  // folder. False, after a warning naming the entry, when a copy fails.
  static bool SeedDataFolder(const std::string& installed, const std::string& user);
  static void CheckDataSubfolder(const char* valueName, const std::string& dataFolder,
                                 const std::string& subFolder);
  // A folder without a folder name: the root, whichever way it is written ("/", "C:\").
  static bool IsRootFolder(const std::string& folder);
};
