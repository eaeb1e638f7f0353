#pragma once
// The contour configuration file ("*.CCF", tag "[CONTOURCONFIGURATION]", format 5.0): the
// folders of configurations in file order. Each user has "Profile/Contours/Config.CCF"
// below the Data folder, started on first use from "ContDef.CCF" in the program folder.
#include "foundation/files/dataheader.h"
#include "terrain/levels/contourconfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDataStream;

class CContourConfigData {
 public:
  // Locates and reads the user's configuration file at once.
  CContourConfigData();
  // An empty data set that reads nothing yet.
  struct NoLocate {};
  explicit CContourConfigData(NoLocate);
  virtual ~CContourConfigData();
  CContourConfigData(const CContourConfigData&) = delete;
  CContourConfigData& operator=(const CContourConfigData&) = delete;

  // Header, paths and folders cleared; modified 0, empty 1, ask-on-duplicate 1, DrawMode 0.
  void Clear();
  // Reads the user's file, or on first use the default file, which is then saved as the
  // user's file and named in the user setting PathContour. False, with a message and no
  // folders, when neither file can be read.
  bool LocateConfigFile();
  // Clear, then OpenDocument.
  virtual bool ReadFile(const std::string& path);
  // Reads another file into the present folders (asking before a configuration of the
  // same description is replaced, when askOnDuplicate is set) and keeps the file path.
  // A file that fails to read leaves the present folders as they were.
  virtual bool ReadFileKeepPath(const std::string& path, bool askOnDuplicate);
  // False with "Could not open :<path>" (10021 no name, 10022 cannot open) or when the
  // file is not a configuration file (the data is then cleared).
  bool OpenDocument(const std::string& path);
  // Writes the file to the path as given; false, with a message, when it cannot be.
  virtual bool OnSaveDocument(const std::string& path);
  bool SerializeText(CDataStream& ds);
  bool TextOutput(CDataStream& ds);
  bool TextInput(CDataStream& ds);

  CContourFolder* FindFolder(const std::string& name) const;
  CContourConfig* FindConfig(const std::string& description, const CContourFolder* folder) const;
  // A new empty folder at the end of the list.
  CContourFolder* AddFolder(const std::string& name);
  void DeleteFolder(CContourFolder* folder);
  const std::vector<std::unique_ptr<CContourFolder>>& GetFolders() const { return m_Folders; }

  // The file path as given when read or written; IsPath compares in upper case.
  const std::string& GetPathName() const { return m_strPathName; }
  bool IsPath(const std::string& path) const;
  // The user's file and the default file.
  static std::string UserConfigPath();
  static std::string DefaultConfigPath();

  int32_t m_bModified = 0;
  int32_t m_bEmpty = 1;
  int32_t m_bAskOnDuplicate = 1;
  CDataHeader m_Header;
  std::string m_strPathName;
  std::string m_strSecondPath;
  int32_t DrawMode = 0;

 private:
  bool ReadConfiguration(CDataStream& ds);
  bool ReadSections(CDataStream& ds, CContourConfig& config);

  std::vector<std::unique_ptr<CContourFolder>> m_Folders;
};

// Makes the folder (relative, either separator) below the Data folder when it is missing.
// False, with "Could not create new folder\n<folder>", when it cannot be made.
bool CreateDataSubfolder(const std::string& relativeFolder);
