#pragma once
// The project file (*.QVP, "[PROJECT]"): name, abbreviation, file-name prefixes, earth
// curvature, geographic reference, the site map region, height, roughness and feature
// files, background map and map groups, the default text-box style, extra object groups
// and the default folders. Written in formats 5, 4 and 3; every read of a project file
// ends with the repair of resource files that have gone missing.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvtextbox.h"
#include "foundation/files/dataheader.h"
#include "foundation/geometry/mapregion.h"
#include "foundation/images/maplist.h"
#include "foundation/referenced.h"

class CDataStream;

class CQVProject {
public:
  static constexpr const char* kPrefixTemplate = "*LMRSYOFWZVK3TDN*****";
  using MapListRef = smrt::ref_ptr<qvma::MapList>;

  CQVProject();
  virtual ~CQVProject();
  CQVProject(const CQVProject&) = delete;
  CQVProject& operator=(const CQVProject&) = delete;

  // Resets, then reads. An unopenable file shows the error text (10021, 10022) with
  // "CQVProject::OnOpenDocument()"; a bad file "This is not a project file ...".
  virtual bool OnOpenDocument(const std::string& path);
  // Writes in the output format through a temporary file; the stored path is unchanged.
  virtual bool OnSaveDocument(const std::string& path);
  void ResetData();
  bool SerializeText(CDataStream& stream);
  bool TextInput(CDataStream& stream);
  bool TextOutputRel5(CDataStream& stream);
  bool TextInputRel5(CDataStream& stream);
  bool TextOutputRel4(CDataStream& stream);
  bool TextInputRel4(CDataStream& stream);
  bool TextOutputRel3(CDataStream& stream);
  bool TextInputRel3(CDataStream& stream);
  void TextOutputFileList(CDataStream& stream, const std::vector<std::string>& list,
                          int32_t fileType);
  bool TextInputFileList(CDataStream& stream, std::vector<std::string>& list, int32_t& fileType);
  bool TextInputMapRegions(CDataStream& stream);
  bool TextInputSiteRegion(CDataStream& stream);
  void SetFilePrefix(const std::string& text);
  void UpdateLatLong();
  // Repairs the entries of a list whose files are missing (messages and questions).
  void ReplaceMissingFile(std::vector<std::string>& list, const std::string& defaultFolder);

  std::string GetProjectPathName() const;
  std::string GetProjectName() const { return m_strProjectName; }
  std::string GetAbbreviation() const { return m_strAbbreviation; }
  std::string GetTurbinePath() const { return m_strTurbinePath; }
  std::string GetFolder() const { return m_strFolder; }
  std::string GetTitle() const { return m_header.Title; }
  const std::string& GetPathName() const { return m_strPathName; }
  const std::string& GetFileName() const { return m_strFileName; }
  const std::string& GetBackgroundMap() const { return m_strBackgroundMap; }
  const CMapRegion& GetMapRegion() const { return m_mapRegion; }
  CMapRegion& GetMapRegion() { return m_mapRegion; }
  bool IsEmpty() const { return m_bEmpty; }
  // Where the project is: path, folder and file name as an open would set them.
  void SetPathName(const std::string& path);
  void MakeFullPaths(std::vector<std::string>& out, const std::vector<std::string>& list) const;
  CLayout* FindTextBoxLayout() const;
  CLayout* AddTextBoxLayout();
  void RemoveMapGroups() { m_mapGroups.clear(); }
  void RemoveBackgroundMaps() { m_backgroundMaps.clear(); }
  int CountMapsInGroups() const;

  bool m_bEmpty = true;
  int32_t m_nOutputFormat = 5;
  CDataHeader m_header;
  std::string m_strProjectName;
  std::string m_strPrefix;
  std::string m_strAbbreviation;
  int32_t m_nAutoFileNames = 1;
  int32_t m_nMissingFileState = 0;
  int32_t m_nHeightFileType = 0;
  int32_t m_nRoughnessFileType = 0;
  int32_t m_nFeatureFileType = 0;
  std::vector<std::string> m_heightFiles;
  std::vector<std::string> m_roughnessFiles;
  std::vector<std::string> m_featureFiles;
  double m_dDefaultHeight = 0;
  double m_dDefaultRoughness = 0.04;
  int32_t m_nNoOfMapRegions = 0;
  int32_t m_nActiveMapRegion = 0;
  CMapRegion m_mapRegion;
  int32_t m_nDefinitionType = 0;
  int32_t m_nLatitudeDeg = 0;
  int32_t m_nLatitudeMin = 0;
  double m_dLatitudeSec = 0;
  int32_t m_nLongitudeDeg = 0;
  int32_t m_nLongitudeMin = 0;
  double m_dLongitudeSec = 0;
  int32_t m_nReferenceEast = 0;
  int32_t m_nReferenceNorth = 0;
  double m_dTrueDirection = 0;
  double m_dLongitude = 0;
  double m_dLatitude = 0;
  double m_dTimeZone = 0;
  int32_t m_nEarthCurve = 1;
  int32_t m_nEarthRefract = 0;
  int32_t m_nEarthRadiusKM = 6370;
  double m_dEarthRCoeff = 0.075;
  std::string m_strBackgroundMap;
  int32_t m_bUseMapArchive = 0;
  int32_t m_bUseMapArchiveSingle = 0;
  std::vector<MapListRef> m_mapGroups;
  std::vector<MapListRef> m_backgroundMaps;
  std::vector<std::unique_ptr<CLayout>> m_layouts;
  CQVTextBox m_textBox;
  std::string m_strAltitudePath;
  std::string m_strRoughnessPath;
  std::string m_strTurbinePath;
  std::string m_strGeometryPath;
  std::string m_strMapPath;

protected:
  std::string m_strPathName;
  std::string m_strFolder;
  std::string m_strFileName;

private:
  bool InputHeader(CDataStream& s);
  bool ReadSectionsRel45(CDataStream& s, bool format5);
  bool ReadMapGroups(CDataStream& s, bool format5);
  void SetBackgroundMapList(const std::string& fullPath);
  void FinishRead();
  void WriteBody(CDataStream& s, bool format5);
  void WriteMapRegion(CDataStream& s);
  void WriteMapGroups(CDataStream& s);
  void WriteDirectories(CDataStream& s, bool endTag);
  void WriteReference(CDataStream& s);
  bool ReadReference(CDataStream& s);
  bool ReadDirectories(CDataStream& s, bool endTag);
};

// Where a resource file named in a project is: the path itself when it exists (status
// 0), its bare file name when that exists in the current folder (1), the file name in the
// default folder when it is there (2); else an empty path (-1). The repair of missing
// files and the programs that read projects look files up through this.
std::string LocateResourceFile(const std::string& path, const std::string& defaultFolder,
                               int* status);
// True when the text is exactly one "*".
bool IsStarOnly(const std::string& text);
