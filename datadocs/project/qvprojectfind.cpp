/*
 * Identifies projects by reading the head of their files, and finds them by walking folders down
 * or up. ReadProjectInfo vets the path and picks the file, then ReadFrom parses it and overwrites
 * m_header each time it gets as far as the header. The downward walk shares two members:
 * SearchFolder empties m_visited before it starts, and SearchDataFolder points m_pTarget at the
 * caller's list just while it runs. The upward climb in FindProjectInParentFolders uses neither
 * and stops at the first match.
 */
#include "datadocs/project/qvprojectfind.h"

#include "foundation/files/datastream.h"
#include "foundation/files/filesearch.h"
#include "foundation/files/stdiofile.h"
#include "foundation/globalvars.h"
#include "platform/paths.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace {

// Takes the last three characters, not a true extension, and gives back a shorter path whole. The
// cast to unsigned char is needed because toupper is undefined for negative char values.
std::string UpperLast3(const std::string& path) {
  std::string ext = path.size() >= 3 ? path.substr(path.size() - 3) : path;
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext;
}

}  // namespace

bool CQVProjectFind::ReadFrom(const std::string& path, std::string& title,
                              std::string& projectName, std::string& abbreviation) {
  if (!plat::IsPlainFile(path)) return false;
  qvio::StdioFile file;
  if (!file.Open(path, qvio::StdioFile::modeRead)) return false;
  CDataStream s(file, CDataStream::load);
  if (!s.InputFirstLine("[PROJECT]")) return false;
  // The [HEADER] tag is optional: without it the header fields are read straight after the first
  // line.
  bool ok = s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s);
  // Set before the result is checked, so the title may be filled in although the read fails;
  // callers must go by the return value.
  title = m_header.Title;
  if (!ok) return false;
  return s.InputTag("[GENERAL]") && s.InputString("ProjectName", projectName) &&
         s.InputString("Abbreviation", abbreviation);
}

bool CQVProjectFind::ReadProjectInfo(const std::string& path, std::string& title,
                                     std::string& projectName, std::string& abbreviation) {
  title.clear();
  projectName.clear();
  abbreviation.clear();
  const std::string ext = UpperLast3(path);
  if (ext != "QVP" && ext != "QP$") return false;
  if (plat::IsPlainFile(path)) return ReadFrom(path, title, projectName, abbreviation);
  // For a missing "Site.qvp" this tries "Site.QP$"; a missing "QP$" file has no further fallback.
  if (ext == "QVP") {
    std::string copy = path.substr(0, path.size() - 3) + "QP$";
    return ReadFrom(copy, title, projectName, abbreviation);
  }
  return false;
}

void CQVProjectFind::Search(const std::string& path, int depth) {
  if (path.empty() || path[0] == '.') return;
  if (plat::IsFolder(path)) {
    if (depth > kMaxDepth) return;
    // A folder reached again through a link is not searched twice.
    char real[PATH_MAX];
    const std::string resolved = plat::ResolvePath(path);
    // The real path is the key for m_visited, so two links to one folder give the same key. If
    // realpath fails, the resolved path serves instead.
    std::string key = realpath(resolved.c_str(), real) ? std::string(real) : resolved;
    if (!m_visited.insert(key).second) return;
    CFileSearch search;
    std::vector<std::string> names;
    search.FindFiles(plat::JoinPath(path, "*.qvp"), names);
    for (const auto& n : names)
      if (!n.empty() && n[0] != '.') Search(plat::JoinPath(path, n), depth);
    // Subfolders come after the folder's own project files, so FindProjectPath meets a project
    // higher up a branch first.
    search.FindFolders(plat::JoinPath(path, "*"), names);
    for (const auto& n : names)
      if (!n.empty() && n[0] != '.') Search(plat::JoinPath(path, n), depth + 1);
    return;
  }
  if (plat::IsPlainFile(path) && m_pTarget) {
    std::string title, name, abbreviation;
    if (ReadProjectInfo(path, title, name, abbreviation))
      m_pTarget->push_back(std::make_unique<CProjectInfo>(path, title, name, abbreviation));
  }
}

void CQVProjectFind::SearchFolder(const std::string& path) {
  m_visited.clear();
  Search(path, 0);
}

void CQVProjectFind::SearchDataFolder(CProjectInfoList& list) {
  const std::string data = ReadUserSetting("PathData");
  if (data.empty()) return;
  m_pTarget = &list;
  SearchFolder(data);
  m_pTarget = nullptr;
}

std::string CQVProjectFind::FindProjectPath(const std::string& projectName) {
  CProjectInfoList list;
  // The whole data folder is walked before names are compared; the comparison is exact and the
  // first match wins.
  SearchDataFolder(list);
  for (const auto& info : list)
    if (info->m_strProjectName == projectName) return info->m_strPath;
  return {};
}

std::string CQVProjectFind::FindProjectInParentFolders(const std::string& filePath,
                                                       const std::string& projectName) {
  std::string folder = filePath;
  // Each step climbs one folder, so the loop ends at the root at the latest.
  for (int guard = 0; guard < 4096; ++guard) {
    folder = plat::FolderPart(folder);
    if (folder.empty()) return {};
    size_t sep = plat::LastSeparator(folder);
    // In "//server" the last separator is at index 1, so the climb ends before searching it.
    if (sep == 1 && plat::IsSeparator(folder[0])) return {};  // the server part of a share
    CFileSearch search;
    std::vector<std::string> names;
    search.FindFiles(plat::JoinPath(folder, "*.qvp"), names);
    for (const auto& n : names) {
      std::string p = plat::JoinPath(folder, n);
      std::string title, name, abbreviation;
      if (ReadProjectInfo(p, title, name, abbreviation) && name == projectName) return p;
    }
    // Tested after the search, so "C:" itself is still looked through before the climb ends.
    if (folder.size() == 2 && folder[1] == ':') return {};
    if (plat::LastSeparator(folder) == std::string::npos) return {};
  }
  return {};
}
