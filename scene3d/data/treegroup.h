#pragma once
// A tree group file (*.tgd, "[TREEGROUPDATA]"): a named list of tree or bush images that
// forests and hedges name when their Tree value is 100 or more. Entries are kept as written,
// usually relative to the TreeData folder, which also holds the images.
#include "foundation/files/dataheader.h"

#include <cstdint>
#include <string>
#include <vector>

class CDataStream;

class TreeGroup {
 public:
  TreeGroup();
  virtual ~TreeGroup();
  // Errors go to the process-wide error list; the caller shows them.
  virtual bool OnOpenDocument(const std::string& path);
  virtual bool OnSaveDocument(const std::string& path);

  // Header, path and entries cleared; not opened yet; release 5. The file name stays.
  void Reset();
  // A new name to save under: the header keeps its title, author and comment.
  void SetPath(const std::string& path);
  std::string GetTreeFile(int n) const;
  std::string GetTreeFilePath(int n) const;
  std::string GetRelativeTreeFile(int n) const;
  int MakeTreeFilesRelative();

  bool SerializeText(CDataStream& ds);
  bool TextOutput(CDataStream& ds);
  bool TextInput(CDataStream& ds);
  // False (15025) without entries, (10002) when an image is missing.
  bool CheckData();

  bool Modified = false;
  bool LoadFailed = true;
  int32_t Release = 5;
  std::string Path;
  std::string FileName;
  CDataHeader Header;
  std::vector<std::string> Files;
};
