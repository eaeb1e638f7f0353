#pragma once
// Finds project files: reads a project file's identity (title, name, abbreviation)
// without loading the project, looks for a project of a given name in a data file's
// folder and each folder above it, and lists every project below the data folder.
// The search shows no messages; unreadable files and folders are passed over.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/files/dataheader.h"

struct CProjectInfo {
  CProjectInfo(const std::string& path, const std::string& title, const std::string& projectName,
               const std::string& abbreviation)
      : m_strPath(path), m_strTitle(title), m_strProjectName(projectName),
        m_strAbbreviation(abbreviation) {}
  std::string m_strPath;
  std::string m_strTitle;
  std::string m_strProjectName;
  std::string m_strAbbreviation;
};

using CProjectInfoList = std::vector<std::unique_ptr<CProjectInfo>>;

class CQVProjectFind {
public:
  // Folders deeper than this below the searched folder are not visited.
  static constexpr int kMaxDepth = 32;

  CQVProjectFind() = default;
  virtual ~CQVProjectFind() = default;

  // Only for paths ending in "QVP" or "QP$" (any case); a missing project file is tried
  // once more as its working copy ("QP$"). False when the file is missing or lacks the
  // first line, the header, [GENERAL], ProjectName or Abbreviation.
  bool ReadProjectInfo(const std::string& path, std::string& title, std::string& projectName,
                       std::string& abbreviation);
  // Appends a record for every readable project file at or below the path. A folder is
  // visited once however many links lead to it.
  void SearchFolder(const std::string& path);
  void SearchDataFolder(CProjectInfoList& list);
  std::string FindProjectPath(const std::string& projectName);
  std::string FindProjectInParentFolders(const std::string& filePath,
                                         const std::string& projectName);

  CDataHeader m_header;

private:
  bool ReadFrom(const std::string& path, std::string& title, std::string& projectName,
                std::string& abbreviation);
  void Search(const std::string& path, int depth);

  CProjectInfoList* m_pTarget = nullptr;
  std::set<std::string> m_visited;
};
