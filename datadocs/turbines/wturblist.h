#pragma once
// The turbine types of a layout: the distinct turbine files of the TURBINES group
// numbered 1, 2, ... in order of first use (compared without regard to case), one loaded
// CWTurbData per type, and each turbine's type. One override file can serve every turbine.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CLayout;
class CWTurbData;

class CWTurbList {
public:
  CWTurbList();
  ~CWTurbList();
  CWTurbList(const CWTurbList&) = delete;
  CWTurbList& operator=(const CWTurbList&) = delete;

  void RemoveAll();
  // Types from the group; with the read flag the turbine files are loaded. Every failure
  // is shown in a message box and gives false.
  bool InitFromLayout(const CLayout* group, bool read, bool allRequired);
  // The same; overridePossible (the run data can name one turbine for all) only makes
  // the messages add that choice.
  bool InitFromLayout(const CLayout* group, bool read, bool overridePossible, bool allRequired);
  // Types from the turbine file names, one per turbine, and the files read; false (shown)
  // for no names or a missing file.
  bool InitFromNames(const std::vector<std::string>& names);
  // Numbers the turbine files; returns the number of types (0 without turbine files).
  int InitFileList();
  // The first missing type file shows "Could not find turbine file\n\n" and its path.
  bool CheckFilesExist();
  bool ReadTurbineFiles();
  CWTurbData* LoadType(const std::string& path);
  bool SetOverrideFile(int32_t turbineCount, const std::string& path);

  int32_t GetTypeIndex(int32_t turbine) const;  // 1-based; 0 for none
  CWTurbData* GetTypeData(int32_t type) const;
  CWTurbData* GetTurbineData(int32_t turbine) const;
  std::string GetTypeFile(int32_t type) const;
  std::string GetTypeName(int32_t type) const;
  std::string GetTurbineTypeName(int32_t turbine) const;

  int32_t GetTurbineCount() const { return m_nTurbineCount; }
  int GetTypeCount() const { return static_cast<int>(m_typeFiles.size()); }
  int GetLoadedCount() const { return static_cast<int>(m_types.size()); }
  const std::vector<std::string>& GetTypeFiles() const { return m_typeFiles; }
  // The turbine files, one per turbine (empty for one without a file).
  void SetTurbineFiles(std::vector<std::string> files) { m_turbineFiles = std::move(files); }

private:
  int32_t m_nTurbineCount = 0;
  int32_t m_nOverrideType = 0;
  std::vector<std::unique_ptr<CWTurbData>> m_types;
  std::vector<std::string> m_turbineFiles;
  std::vector<std::string> m_typeFiles;
  std::vector<std::string> m_typeNames;
  std::vector<int32_t> m_turbineTypes;
};
