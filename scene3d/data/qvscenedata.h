#pragma once
// The 3D run file (*.qv3, "[QUORVANE3DDATA]"): the terrain-database runs shown, sky, sun and
// lighting, fog, the home viewpoint, the wind farms and their turbine settings, and the object
// files of forests, trees, hedges and models, loaded into one type group per object type
// with one file group per object file. File names are kept relative to the project folder;
// the terrain runs' archives and height files are resolved against the Data folder.
#include "foundation/files/dataheader.h"
#include "mapdata/objects/group.h"
#include "scene3d/data/viewpoints.h"

#include <cstdint>
#include <string>
#include <vector>

class CDataStream;

class QvSceneData {
 public:
  QvSceneData();
  virtual ~QvSceneData();
  // Errors go to the process-wide error list and the caller shows them, except the object
  // files' messages, which are shown at once.
  virtual bool OnOpenDocument(const std::string& path);
  virtual bool OnSaveDocument(const std::string& path);

  void SetDefaults();
  void Reset();
  void SetFilePath(const std::string& path);
  void SetProjectName(const std::string& name) { m_strProjectName = name; }
  bool SerializeText(CDataStream& ds);
  bool TextOutput(CDataStream& ds);
  bool TextInput(CDataStream& ds);
  // The terrain runs checked and merged, then the home viewpoint placed on the map region.
  bool ValidateInput();
  bool CheckTDBFiles();
  // The direction towards the sun (unit length), its azimuth from north clockwise and its
  // elevation, in degrees: the fixed vector, or by date and time at the site.
  void GetSunDirection(float& x, float& y, float& z, float& azimuth, float& elevation) const;
  void AddLayout(const std::string& layoutPath);

  // Object groups; types are the object type codes.
  static qv::Group* MakeTypeGroup(int32_t base, int32_t geomType, int32_t type,
                                  const std::string& name);
  qv::Group* FindGroup(int32_t type) const;
  bool AddObjectFile(int32_t type, const std::string& fileName);
  bool SetGroupFiles(int32_t type, const std::vector<std::string>& names);
  int GetGroupItemNames(int32_t type, std::vector<std::string>& names) const;
  qv::Group* GetFileGroup(int32_t type, size_t index) const;
  int CountGroupObjects(int32_t type) const;
  void SetFileGroupModified(int32_t type, size_t index);
  void MergeGroupFiles(int32_t type, const char* fileName);
  bool SaveObjectFiles();
  qv::Group* InputObjectGroup(const std::string& fileName);
  bool OutputObjectFile(qv::Group* fileGroup);

  qv::Group& GetObjectRoot() { return *m_pObjectRoot; }
  qv::Group& GetTurbineGroup() { return *m_pTurbineGroup; }
  qv::Viewpoint& GetHomeViewpoint() { return *m_pHome; }

  int32_t m_nOutputRelease = 5;
  std::string m_strPathName;
  std::string m_strFileName;
  std::string m_strProjectName;
  CDataHeader m_Header;
  std::vector<std::string> m_TDBFiles;
  std::vector<std::string> m_TDBArchives;
  std::vector<std::string> m_HeightFiles;
  bool m_bUseCurvature = true;
  bool m_bUseRefraction = false;
  int32_t m_nRadiusKM = 6370;
  double m_dRefractCoeff = 0.075;
  double m_dHeightShift = 5000.0;
  int32_t m_nWest = 0, m_nSouth = 0, m_nEast = 0, m_nNorth = 0;
  int32_t m_nSpacing = 50;
  int32_t m_nFixedSpacing = 1;
  bool m_bHomeRead = false;
  int32_t m_nSkyType = 0;
  int32_t m_nSkyImageType = 0;
  int32_t m_nAutoOffset = 1;
  int32_t m_nOffset = 0;
  uint32_t m_ColourHorizon = 0xA0AADCFF;
  uint32_t m_ColourOverhead = 0x283C8CFF;
  std::string m_strSkyImageFile;
  int32_t m_nNoOfQuorvanes = 0;
  std::vector<std::string> m_LayoutFiles;
  std::vector<std::string> m_TurbineFiles;
  std::vector<int32_t> m_UseTurbineFile;
  std::vector<int32_t> m_Display;
  double m_dBladeAngle = 20.0;
  double m_dYawAngle = 180.0;
  double m_dPitchAngle = 0.0;
  bool m_bBladeRandom = true;
  int32_t m_nFogMode = 0;
  double m_dFogDensity = 0.0001;
  double m_dFogStart = 0.0;
  double m_dFogEnd = 10000.0;
  uint32_t m_FogColour = 0x7F7F7FFF;
  int32_t m_nSunDirectionType = 0;
  int32_t m_nMonth = 1, m_nDay = 1, m_nHour = 0, m_nMinute = 0;
  int32_t m_nZSun = 1000, m_nXSun = 1000, m_nYSun = -1000;
  int32_t m_nAmbient = 60, m_nDiffuse = 40, m_nSpecular = 100;
  int32_t m_nSunType = 1;
  // Copied from the project before use.
  double m_dLongitude = 0.0;
  double m_dLatitude = 0.0;
  double m_dTimeZone = 0.0;

 private:
  bool InputSection(CDataStream& ds, bool& known);
  std::string ProjectPath(const std::string& name) const;

  smrt::ref_ptr<qv::Viewpoint> m_pHome;
  smrt::ref_ptr<qv::Group> m_pObjectRoot;
  smrt::ref_ptr<qv::Group> m_pTurbineGroup;
};
