#include "designer/qvreginstall.h"

#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kExitText = "\n\nQuorvane will now exit.";

std::string MachineValue(const char* name) {
  return ReadRegistryString(plat::RegRoot::LocalMachine, name);
}

std::string WithoutTrailingSeparators(std::string folder) {
  while (!folder.empty() && plat::IsSeparator(folder.back())) folder.pop_back();
  return folder;
}

bool Refuse(const std::string& text) {
  plat::MessageBox(text + kExitText, {}, plat::Buttons::Ok, plat::Icon::Stop);
  return false;
}

}  // namespace

bool CQVRegInstall::IsRootFolder(const std::string& folder) {
  const std::string n = plat::NormalisePath(folder);
  for (char c : n)
    if (!plat::IsSeparator(c)) return false;
  return true;
}

bool CQVRegInstall::IsCheckNeeded() {
  const std::string installNew = ReadUserSetting("InstallNew");
  if (installNew.empty() || installNew == "YES") return true;
  const std::string installed = WithoutTrailingSeparators(MachineValue("InstallPathData"));
  if (!installed.empty() &&
      StringsEqualNoCase(WithoutTrailingSeparators(ReadUserSetting("PathData")), installed) &&
      !StringsEqualNoCase(plat::UserDataFolder(), installed))
    return true;
  return ReadUserSetting("InstallDate") != MachineValue("InstallDate") ||
         ReadUserSetting("InstallTime") != MachineValue("InstallTime");
}

void CQVRegInstall::CopyMachineValue(const char* valueName) {
  const std::string v = MachineValue(valueName);
  if (!v.empty()) WriteUserSetting(valueName, v.c_str());
}

bool CQVRegInstall::CopyMachineValues() {
  plat::MessageBox("Checking installation registry settings", {}, plat::Buttons::Ok,
                   plat::Icon::Information);
  if (!CreateUserSettingsKey())
    return Refuse(
        "Failure creating the HKEY_CURRENT_USER installation key.\n\nPlease contact Kelmor Ltd.");

  const std::string app = MachineValue("InstallPathApp");
  if (app.empty())
    return Refuse(
        "The registry value for the installed program folder is blank."
        "\n\nPlease re-install Quorvane specifying a program folder location.");
  WriteUserSetting("InstallPathApp", app.c_str());

  const std::string data = MachineValue("InstallPathData");
  const char* reinstall =
      "\n\nPlease re-install Quorvane specifying a project data folder location.";
  if (data.empty())
    return Refuse(
        std::string("The registry value for the installed project data folder is blank.") +
        reinstall);
  if (IsRootFolder(data))
    return Refuse("Specifying the project data folder as " + data +
                  " without a folder name is not allowed." + reinstall);
  WriteUserSetting("InstallPathData", data.c_str());

  for (const char* name :
       {"InstallNew", "InstallDate", "InstallTime", "VCF15", "VCFI5", "Modules", "Version"})
    CopyMachineValue(name);
  return true;
}

bool CQVRegInstall::CheckDataFolders() {
  const std::string app = WithoutTrailingSeparators(ReadUserSetting("InstallPathApp"));
  const std::string installed = WithoutTrailingSeparators(ReadUserSetting("InstallPathData"));
  std::string previous = WithoutTrailingSeparators(ReadUserSetting("PathData"));
  if (!previous.empty() && !plat::IsFolder(previous)) previous.clear();
  // The installed folder was never the user's own (earlier versions worked in it): it and
  // the sub-folders inside it are replaced without a question.
  if (StringsEqualNoCase(previous, installed) && !plat::UserDataFolderNamed()) {
    previous.clear();
    for (const char* name : {"PathWTDB", "SkyData", "TreeData"}) {
      const std::string sub = ReadUserSetting(name);
      if (StringsEqualNoCase(sub.substr(0, installed.size() + 1), installed + "/"))
        WriteUserSetting(name, "");
    }
  }
  const std::string data = plat::UserDataFolderNamed() || previous.empty()
                               ? WithoutTrailingSeparators(plat::UserDataFolder())
                               : previous;

  if (!previous.empty() && !StringsEqualNoCase(previous, data)) {
    const plat::Answer first = plat::MessageBox(
        "The project data folder specified during the new installation is :\n" + data +
            "\n\nThe project data folder from the previous installation is :\n" + previous +
            "\n\nIs the new installation project data folder correct?",
        {}, plat::Buttons::YesNo, plat::Icon::Question);
    plat::Answer second = plat::IdNo;
    if (first == plat::IdYes)
      second = plat::MessageBox(
          "Changing the project data folder on installation is not recommended\n"
          "because file references in earlier projects may then be wrong."
          "\n\nPlease confirm that you want to change the default project data folder.",
          {}, plat::Buttons::YesNo, plat::Icon::Question);
    if (second != plat::IdYes)
      return Refuse(
          "Please re-install Quorvane specifying the correct project data folder location.");
  }
  if (!plat::CreateFolders(data))
    return Refuse("The project data folder " + data + " could not be created.");
  SeedDataFolder(installed, data);

  WriteUserSetting("PathApp", app.c_str());
  WriteUserSetting("PathData", data.c_str());
  CheckDataSubfolder("PathWTDB", data, "/WTDB");
  CheckDataSubfolder("SkyData", data, "/SkyData");
  CheckDataSubfolder("TreeData", data, "/TreeData");
  WriteUserSetting("PathContour", plat::JoinPath(data, "Profile/Contours/Config.CCF").c_str());
  WriteUserSetting("InstallNew", "NO");
  return true;
}

void CQVRegInstall::CheckDataSubfolder(const char* valueName, const std::string& dataFolder,
                                       const std::string& subFolder) {
  const std::string fresh = dataFolder + subFolder;
  std::string previous = ReadUserSetting(valueName);
  if (previous.empty() || !plat::IsFolder(previous)) previous = fresh;
  if (previous != fresh) {
    const plat::Answer a = plat::MessageBox(
        "The data folder " + subFolder + " specified during the new installation is :\n" + fresh +
            "\n\nThe folder from the previous installation is :\n" + previous +
            "\n\nIs the new installation data folder correct?"
            "\nIf the answer is NO it will not be changed",
        {}, plat::Buttons::YesNo, plat::Icon::Question);
    if (a != plat::IdYes) return;
  }
  if (!plat::IsFolder(fresh))
    plat::MessageBox("Creating a registry entry for " + std::string(valueName) +
                         "\nbut the folder does not exist.\n\n"
                         "It is recommended that you create the folder\n\n" +
                         fresh,
                     {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  WriteUserSetting(valueName, fresh.c_str());
}

bool CQVRegInstall::SeedDataFolder(const std::string& installed, const std::string& user) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (installed.empty() || !fs::is_directory(installed, ec)) return true;
  if (fs::equivalent(installed, user, ec)) return true;
  bool ok = true;
  for (const fs::directory_entry& entry : fs::directory_iterator(installed, ec)) {
    const std::string name = entry.path().filename().string();
    // The build's own marker files are no data.
    if (!name.empty() && name[0] == '.') continue;
    const fs::path target = fs::path(user) / name;
    if (fs::exists(target, ec) || plat::FindExisting(target.string())) continue;
    std::error_code copyError;
    fs::copy(entry.path(), target, fs::copy_options::recursive, copyError);
    if (copyError) {
      plat::MessageBox("The installed data " + entry.path().string() +
                           " could not be copied into your data folder " + user + ":\n" +
                           copyError.message(),
                       {}, plat::Buttons::Ok, plat::Icon::Exclamation);
      ok = false;
    }
  }
  return ok;
}
