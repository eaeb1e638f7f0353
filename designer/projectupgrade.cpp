#include "designer/projectupgrade.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvflowdata.h"
#include "datadocs/settings/qvyielddata.h"
#include "designer/rundata/qvmastfile.h"
#include "designer/rundata/qvoptimdata.h"
#include "foundation/files/filesearch.h"
#include "foundation/files/pathutil.h"
#include "foundation/files/textutil.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/savetemps.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// One line or the next part of a long one: at most 259 characters, as the converter reads.
bool ReadUpgradeChunk(FILE* in, std::string& chunk) {
  char buf[260];
  if (!std::fgets(buf, sizeof buf, in)) return false;
  chunk.assign(buf);
  return true;
}

// The converted text while it is written: a new hidden file beside the project, named for
// this process as a save's temporaries are, once what a killed conversion left is gone.
FILE* CreateConversionFile(const std::string& project, std::string& path) {
  plat::RemoveStaleSaves(project);
  path = plat::SaveTemporaryName(project);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    ::close(fd);
    ::unlink(path.c_str());
  }
  return f;
}

// Converted text that could not replace the project stays for the user under a name of
// six random letters and ".txt" in its folder, one no file has (the hidden name where
// none can be had). The name it has then.
std::string KeepConversionFile(const std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    char letters[7];
    MakeRandomLetters(letters);
    const std::string kept = plat::JoinPath(plat::FolderPart(temp), std::string(letters) + ".txt");
    if (plat::RenameNoReplace(temp, kept)) return kept;
    if (errno != EEXIST) break;
  }
  return temp;
}

// A plain rename: a missing source or a taken target leaves both as they are. A change of
// case only is a rename too.
void UpgradeRename(const std::string& from, const std::string& to) {
  plat::RenameNoReplace(from, to);
}

}  // namespace

bool CheckProjectRelease(const std::string& path) {
  if (!plat::PathExists(path)) return true;
  const std::string actual = plat::FindExisting(path).value_or(path);
  FILE* in = std::fopen(actual.c_str(), "rb");
  if (!in) {
    plat::MessageBox("Could not open project file:\n\n" + path);
    return false;
  }
  std::string first;
  if (!ReadUpgradeChunk(in, first) || first.find("Release=4") == std::string::npos) {
    std::fclose(in);
    return true;
  }
  const auto answer = plat::MessageBox(
      "This is a Release 4 project.\n\n"
      "Any Release 4 project should be copied from the release 4\n"
      "data folder to the release 5 data folder before conversion.\n\n"
      "Are you sure you want it converted to Release 5?\n\n"
      "Continue?",
      {}, plat::Buttons::YesNo, plat::Icon::Question);
  if (answer == plat::IdNo) {
    std::fclose(in);
    return false;
  }
  std::string temp;
  FILE* out = CreateConversionFile(actual, temp);
  if (!out) {
    std::fclose(in);
    plat::MessageBox("Could not open temporary file for converting the project file.");
    return false;
  }
  bool written = std::fwrite(first.data(), 1, first.size(), out) == first.size();
  int count = 0;
  std::string chunk;
  while (ReadUpgradeChunk(in, chunk)) {
    std::string upper = chunk;
    MakeUpper(upper);
    const size_t at = upper.find("QUORVANER4");
    if (at != std::string::npos) {
      chunk[at + 9] = '5';
      ++count;
    }
    written = written && std::fwrite(chunk.data(), 1, chunk.size(), out) == chunk.size();
  }
  const bool readOk = !std::ferror(in);
  std::fclose(in);
  if (std::fclose(out) != 0) written = false;
  if (count == 0) {
    plat::RemoveFile(temp);
    return true;
  }
  if (!written || !readOk) {
    plat::RemoveFile(temp);
    plat::MessageBox("Could not open temporary file for converting the project file.");
    return false;
  }
  // The old file keeps its place until the backup name is its own.
  const std::string backup = actual + "Rel4";
  if (!plat::RenameNoReplace(actual, backup)) {
    temp = KeepConversionFile(temp);
    plat::MessageBox("The project file could not be kept as\n" + backup +
                         "\nbecause that name is already taken, so it has not been converted.\n\n"
                         "The converted text is in the file\n" + temp +
                         "\n\nThe project is opened unchanged.",
                     {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return true;
  }
  if (!plat::RenameNoReplace(temp, actual)) {
    plat::RenameNoReplace(backup, actual);
    temp = KeepConversionFile(temp);
    plat::MessageBox("The converted project file could not be put in place.\n\n"
                     "The converted text is in the file\n" + temp,
                     {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return true;
  }
  char text[512];
  std::snprintf(text, sizeof text, "There were %d %s\n%s\n\n%s", count,
                "occurences of file location QuorvaneR4",
                "in the project file that have been changed to QuorvaneR5.",
                "If this is wrong then you will need to edit the project file");
  plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Information);
  return true;
}

std::string CQVProjectUpgrade::Folder(const std::string& relative) const {
  return plat::JoinPath(m_strFolder, relative);
}

bool CQVProjectUpgrade::CreateUpgradeFolder(const std::string& path) {
  if (plat::IsFolder(path)) {
    plat::SetCurrentFolder(path);
    return true;
  }
  if (plat::CreateFolder(path)) return true;
  plat::MessageBox("Could not create new folder\n\n" + path, {}, plat::Buttons::Ok,
                   plat::Icon::Exclamation);
  return false;
}

void CQVProjectUpgrade::MoveFolderFiles(bool onlyW, const std::string& source,
                                        const std::string& target) {
  for (const auto& name : ListFolderFiles(source)) {
    if (onlyW && (name.empty() || name[0] != 'W')) continue;
    UpgradeRename(plat::JoinPath(source, name), plat::JoinPath(target, name));
  }
}

std::string CQVProjectUpgrade::NoiseName(const std::string& name, const std::string& extension) {
  std::string n = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
  if (n.size() < 3 || n.compare(n.size() - 3, 3, "001") != 0) n += "001";
  n += "." + extension;
  if (n[0] == 'L') n[0] = 'N';
  return n;
}

void CQVProjectUpgrade::MoveProjectFiles(const std::string& extension, bool toResults,
                                         bool noiseRenaming, const std::string& module) {
  std::vector<std::string> files;
  CFileSearch search;
  if (search.FindFiles(Folder("*." + extension), files) == 0) return;
  search.Close();
  std::string target = Folder(module);
  if (!CreateUpgradeFolder(target)) return;
  if (toResults) {
    target = plat::JoinPath(target, "Results");
    if (!CreateUpgradeFolder(target)) return;
  }
  for (const auto& name : files) {
    const std::string newName = noiseRenaming ? NoiseName(name, extension) : name;
    UpgradeRename(Folder(name), plat::JoinPath(target, newName));
  }
}

void CQVProjectUpgrade::ReanchorPath(std::string& stored, const std::string& module) {
  if (stored.empty()) return;
  const std::string full = MakeFullPath(Folder(module), stored);
  const auto found = plat::FindExisting(full);
  if (found && plat::IsPlainFile(*found)) stored = MakeRelativePath(m_strFolder, *found);
}

void CQVProjectUpgrade::ReanchorPathList(std::vector<std::string>& list,
                                         const std::string& module) {
  for (auto& entry : list) ReanchorPath(entry, module);
}

void CQVProjectUpgrade::MoveReferencedFile(std::string& stored, const std::string& module) {
  if (stored.empty()) return;
  const std::string full = MakeFullPath(m_strFolder, stored);
  const std::string target = plat::JoinPath(Folder(module), plat::FileNamePart(full));
  const bool direct = StringsEqualNoCase(plat::FolderPart(plat::NormalisePath(full)),
                                         plat::NormalisePath(m_strFolder));
  bool moved = false;
  if (direct && plat::PathExists(full)) moved = plat::RenameNoReplace(full, target);
  if (moved || plat::PathExists(target)) stored = MakeRelativePath(m_strFolder, target);
}

void CQVProjectUpgrade::UpgradeModuleFolders() {
  // 1, shadow flicker.
  if (plat::IsFolder(Folder("SHADOW"))) {
    UpgradeRename(Folder("SHADOW"), Folder("ShadowFlicker"));
    UpgradeRename(Folder("ShadowFlicker/DUMP"), Folder("ShadowFlicker/Dump"));
    if (CreateUpgradeFolder(Folder("ShadowFlicker/Results")))
      MoveFolderFiles(false, Folder("ShadowFlicker"), Folder("ShadowFlicker/Results"));
  }
  // 2 and 3, ZVI and radar.
  for (const char* module : {"ZVI", "Radar"}) {
    const std::string m = Folder(module), results = plat::JoinPath(m, "Results");
    if (plat::IsFolder(m) && !plat::PathExists(results) && CreateUpgradeFolder(results))
      MoveFolderFiles(false, m, results);
  }
  // 4, photomontage.
  if (plat::IsFolder(Folder("QVMONTAGE")) && !plat::PathExists(Folder("Photomontage"))) {
    UpgradeRename(Folder("QVMONTAGE"), Folder("Photomontage"));
    if (CreateUpgradeFolder(Folder("Photomontage/Animations")))
      MoveFolderFiles(false, Folder("Photomontage"), Folder("Photomontage/Animations"));
  } else if (plat::PathExists(Folder("Photomontage"))) {
    UpgradeRename(Folder("Photomontage/Temp"), Folder("Photomontage/Dump"));
  }
  // 5, energy yield.
  if (plat::IsFolder(Folder("YIELD"))) {
    UpgradeRename(Folder("YIELD"), Folder("EnergyYield"));
    UpgradeRename(Folder("EnergyYield/DUMP"), Folder("EnergyYield/Dump"));
    if (CreateUpgradeFolder(Folder("EnergyYield/Results")))
      MoveFolderFiles(false, Folder("EnergyYield"), Folder("EnergyYield/Results"));
  }
  // 6, wind flow: dump files begin with "W".
  if (plat::IsFolder(Folder("QVSTREAM"))) {
    UpgradeRename(Folder("QVSTREAM"), Folder("ZedeRazo"));
    if (CreateUpgradeFolder(Folder("ZedeRazo/Dump")))
      MoveFolderFiles(true, Folder("ZedeRazo"), Folder("ZedeRazo/Dump"));
    if (CreateUpgradeFolder(Folder("ZedeRazo/Results")))
      MoveFolderFiles(false, Folder("ZedeRazo"), Folder("ZedeRazo/Results"));
  }
  // 7, wind data.
  if (plat::IsFolder(Folder("WINDANAL"))) {
    UpgradeRename(Folder("WINDANAL"), Folder("WindData"));
    UpgradeRename(Folder("WindData/DUMP"), Folder("WindData/Dump"));
  }
  // 8, files by extension.
  struct Row {
    const char* module;
    std::vector<const char*> inModule, inResults;
    bool noise;
  };
  const Row rows[] = {
      {"ShadowFlicker", {"qvk", "ruk"}, {"wkx"}, false},
      {"ZVI", {"qvz", "ruz"}, {"wzx"}, false},
      {"Radar", {"qvd", "rud"}, {"wdx"}, false},
      {"Photomontage", {"vpt", "qvv", "ruv"}, {"wvx"}, false},
      {"EnergyYield", {"qvy", "ruy"}, {"wyx"}, false},
      {"ZedeRazo", {"qvf", "ruf"}, {"qvx"}, false},
      {"WindData", {"qvw", "qvr", "tfw", "tsw"}, {"wwx"}, false},
      {"Optimisation", {"qvo", "ruo", "ziv"}, {"wox"}, false},
      {"Noise", {"qvn", "run"}, {"wnx", "noi"}, true},
  };
  for (const Row& r : rows) {
    for (const char* ext : r.inModule) MoveProjectFiles(ext, false, r.noise, r.module);
    for (const char* ext : r.inResults) MoveProjectFiles(ext, true, r.noise, r.module);
  }
}

void CQVProjectUpgrade::RewriteRunFiles(CQVProject& project) {
  plat::MessageBox("Any photos referred to in the Photomontage run files\n"
                   "have been left in their original locations\n"
                   "and not moved to the Photomontage folder.",
                   {}, plat::Buttons::Ok, plat::Icon::Information);
  // The run files whose references move with the folders.
  struct RunFileRow {
    const char* module;
    const char* extension;
    const char* unreadable;
    bool (*rewrite)(CQVProjectUpgrade& up, CQVProject& project, const std::string& path);
  };
  static const RunFileRow kRows[] = {
      {"EnergyYield", "qvy", "Error opening EnergyYield file\n\n",
       [](CQVProjectUpgrade& up, CQVProject& project, const std::string& path) {
         CQVYieldData doc(&project);
         if (!doc.OnOpenDocument(path)) return false;
         up.ReanchorPath(doc.FlowFile, "ZedeRazo");
         up.ReanchorPathList(doc.m_roseFiles, "WindData");
         doc.OnSaveDocument(path, true);
         return true;
       }},
      {"ZedeRazo", "qvf", "Error opening ZedeRazo file\n\n",
       [](CQVProjectUpgrade& up, CQVProject& project, const std::string& path) {
         CQVFlowData doc(&project);
         if (!doc.OnOpenDocument(path)) return false;
         up.ReanchorPath(doc.RoseFile, "WindData");
         up.ReanchorPathList(doc.m_roseFiles, "WindData");
         doc.OnSaveDocument(path, true);
         return true;
       }},
      {"WindData", "qvw", "Error opening WindData file\n\n",
       [](CQVProjectUpgrade& up, CQVProject& project, const std::string& path) {
         CQvMastFile doc(&project);
         if (!doc.OnOpenDocument(path)) return false;
         for (std::string* file : {&doc.SiteFileName, &doc.MetFileName, &doc.HistFileName}) {
           up.MoveReferencedFile(*file, "WindData");
           up.ReanchorPath(*file, "WindData");
         }
         up.ReanchorPath(doc.OutputName, "WindData");
         doc.OnSaveDocument(path, true);
         return true;
       }},
      {"Optimisation", "qvo", "Error opening optimisation file\n\n",
       [](CQVProjectUpgrade& up, CQVProject& project, const std::string& path) {
         CQVOptimData doc(&project);
         if (!doc.OnOpenDocument(path)) return false;
         up.ReanchorPath(doc.FlowFile, "ZedeRazo");
         up.ReanchorPathList(doc.m_roseFiles, "WindData");
         doc.OnSaveDocument(path, true);
         return true;
       }},
  };
  for (const RunFileRow& row : kRows) {
    const std::string folder = Folder(row.module);
    std::vector<std::string> files;
    CFileSearch search;
    search.FindFiles(plat::JoinPath(folder, std::string("*.") + row.extension), files);
    search.Close();
    for (const auto& name : files) {
      const std::string path = plat::JoinPath(folder, name);
      if (!row.rewrite(*this, project, path)) plat::MessageBox(row.unreadable + path);
    }
  }
}

void CQVProjectUpgrade::Run(CQVProject& project) {
  m_strFolder = project.GetFolder();
  if (m_strFolder.empty()) return;
  UpgradeModuleFolders();
  RewriteRunFiles(project);
  plat::MessageBox("Update of folders and files from Release 4 to Release 5 completed.", {},
                   plat::Buttons::Ok, plat::Icon::Information);
}
