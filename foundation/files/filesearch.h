#pragma once
// Wildcard searches of a folder. Names come back without their folder, in the order
// the file system lists them; hidden entries (dot names other than "." and "..") are
// left out. The wildcard match ignores case, as it does on Windows.
#include <string>
#include <vector>

class CFileSearch {
 public:
  CFileSearch();
  virtual ~CFileSearch();
  CFileSearch(const CFileSearch&) = delete;
  CFileSearch& operator=(const CFileSearch&) = delete;

  // Empties the list and fills it with the plain files matching the pattern (a path
  // whose last part holds "*" and "?"); returns their number, 0 when none or no folder.
  int FindFiles(const std::string& pattern, std::vector<std::string>& list);
  // The same for sub-folders; "." and ".." are listed when the pattern matches them.
  int FindFolders(const std::string& pattern, std::vector<std::string>& list);
  // Ends the current search (a new search and the destructor do it too).
  void Close();
  bool IsOpen() const { return m_nHandle != -1; }
  // The entry found last.
  const std::string& GetLastName() const { return m_strLastName; }
  bool LastIsFolder() const { return m_bLastIsFolder; }

 private:
  int Find(const std::string& pattern, std::vector<std::string>& list, bool folders);

  std::string m_strLastName;
  bool m_bLastIsFolder = false;
  int m_nHandle = -1;
};

// Plain files of a folder (neither sub-folders nor hidden), in the order found.
std::vector<std::string> ListFolderFiles(const std::string& folder);
