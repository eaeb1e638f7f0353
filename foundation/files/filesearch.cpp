/*
 * Splits a pattern into folder and wildcard, takes one listing of that folder and keeps the
 * visible entries of the wanted sort. The public searches and ListFolderFiles all end in Find. The
 * handle is only a marker: 1 once a listing gave entries, -1 after Close.
 */
#include "foundation/files/filesearch.h"

#include "platform/paths.h"

CFileSearch::CFileSearch() = default;

CFileSearch::~CFileSearch() { Close(); }

void CFileSearch::Close() { m_nHandle = -1; }

int CFileSearch::Find(const std::string& pattern, std::vector<std::string>& list, bool folders) {
  list.clear();
  Close();
  size_t sep = plat::LastSeparator(pattern);
  std::string folder = sep == std::string::npos ? "." : pattern.substr(0, sep);
  std::string wild = sep == std::string::npos ? pattern : pattern.substr(sep + 1);
  if (folder.empty()) folder = "/";
  if (wild.empty()) return 0;
  std::vector<plat::DirEntry> entries = plat::ListFolder(folder, wild, true);
  if (entries.empty()) return 0;
  m_nHandle = 1;
  for (const auto& e : entries) {
    // Recorded before the filter, so it can name an entry the list leaves out.
    m_strLastName = e.name;
    m_bLastIsFolder = e.isFolder;
    if (e.isHidden || e.isFolder != folders) continue;
    list.push_back(e.name);
  }
  return static_cast<int>(list.size());
}

int CFileSearch::FindFiles(const std::string& pattern, std::vector<std::string>& list) {
  return Find(pattern, list, false);
}

int CFileSearch::FindFolders(const std::string& pattern, std::vector<std::string>& list) {
  return Find(pattern, list, true);
}

std::vector<std::string> ListFolderFiles(const std::string& folder) {
  std::vector<std::string> list;
  CFileSearch search;
  search.FindFiles(folder + "/*", list);
  return list;
}
