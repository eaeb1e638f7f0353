#pragma once
// Base of every keyed-text data document that belongs to a project: open and save, the
// first-line check that refuses files of a later format, one writer and one reader per
// format generation (3 to 6), the optional [USERDATA] strings, and the check that a file
// read from disk belongs to the open project.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/files/dataheader.h"

class CDataStream;
class CQVProject;

class CQVData {
public:
  // With a project, its path (with the project extension), folder and name are copied
  // and the project check switches come from the settings; without one both are off.
  CQVData(const std::string& description, const std::string& tag, int32_t newestMajor,
          int32_t newestMinor, CQVProject* project);
  virtual ~CQVData();
  CQVData(const CQVData&) = delete;
  CQVData& operator=(const CQVData&) = delete;

  // Resets, then reads the file. A file that cannot be opened shows the error text
  // (10021 no name, 10022 cannot open) and gives false; a failed read leaves the
  // document reset and empty.
  virtual bool OnOpenDocument(const std::string& path);
  // Writes through a temporary file renamed into place, so a failed save leaves the old
  // file as it was. A read-only target (10022), a write failure (10025) and a refused
  // read-only question give false.
  virtual bool OnSaveDocument(const std::string& path, bool force = false);
  virtual void ResetData();
  virtual bool SerializeText(CDataStream& stream);
  virtual bool TextOutput(CDataStream& stream);
  virtual bool TextOutputRel6(CDataStream& stream);
  virtual bool TextOutputRel5(CDataStream& stream);
  virtual bool TextOutputRel4(CDataStream& stream);
  virtual bool TextOutputRel3(CDataStream& stream);
  virtual bool TextInput(CDataStream& stream);
  virtual bool TextInputRel6(CDataStream& stream);
  virtual bool TextInputRel5(CDataStream& stream);
  virtual bool TextInputRel4(CDataStream& stream);
  virtual bool TextInputRel3(CDataStream& stream);
  virtual bool TextOutputUserData(CDataStream& stream);
  virtual bool TextInputUserData(CDataStream& stream);
  virtual bool ValidateInput();

  // For documents whose format 5 is their format 4.
  bool TextInputRel5AsRel4(CDataStream& stream) { return TextInputRel4(stream); }
  bool TextOutputRel5AsRel4(CDataStream& stream) { return TextOutputRel4(stream); }

  std::string GetProjectName() const { return m_strProjectName; }
  void SetProjectName(const std::string& name) { m_strProjectName = name; }
  const std::string& GetProjectPathName() const { return m_strProjectPath; }
  const std::string& GetProjectFolder() const { return m_strProjectFolder; }
  void SetProjectPathName(const std::string& path);
  const std::string& GetPathName() const { return m_strPathName; }
  const std::string& GetFileName() const { return m_strFileName; }
  void SetPathName(const std::string& path);
  std::string MakeProjectFilePath(const std::string& name) const;
  // The [GENERAL] keys of a project's file: Project (required) and an optional
  // ProjectFile, which becomes the project path. False when Project is missing.
  bool InputProjectKeys(CDataStream& stream);
  // False means the reading is abandoned.
  bool CheckOwningProject(const std::string& recordedProjectPath);
  CQVProject* GetProject() const { return m_pProject; }
  bool IsEmpty() const { return m_bEmpty; }
  int32_t GetFormatRead() const { return m_nFormatRead; }
  const std::string& GetDescription() const { return m_strDescription; }
  const std::string& GetTag() const { return m_strTag; }

  int32_t m_nOutputFormat = 5;
  int32_t m_nFormatRead = 0;
  bool m_bEmpty = true;
  CDataHeader m_header;
  std::vector<std::string> m_userStrings;
  bool m_bProjectCheck = false;
  bool m_bProjectSearch = false;

protected:
  // The newest format is older than the file's (later release).
  bool IsLaterFormat(int32_t major, int32_t minor) const;
  void CopyFromProject();

  std::string m_strPathName;
  std::string m_strFileName;
  std::string m_strDescription;
  std::string m_strTag;
  int32_t m_nNewestMajor = 0;
  int32_t m_nNewestMinor = 0;
  std::string m_strProjectPath;
  std::string m_strProjectFolder;
  std::string m_strProjectName;
  CQVProject* m_pProject = nullptr;
};
