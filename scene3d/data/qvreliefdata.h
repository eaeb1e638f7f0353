#pragma once
// A terrain-database run file (*.tdb, "[QUORVANETERRAIN]"): one paged terrain database's
// output archive, cell, image and terrain sizes, default height and colour, earth
// curvature, regions, false origin and the height and image files it is built from (file
// names relative to the Data folder). Files of the older layout (an Origin key in
// [GENERAL], names relative to the project folder) are rewritten when read.
#include "foundation/files/dataheader.h"

#include <cstdint>
#include <string>
#include <vector>

class CDataStream;

class CQvReliefData {
 public:
  CQvReliefData();
  virtual ~CQvReliefData();
  // Errors go to the process-wide error list; the caller shows them.
  virtual bool OnOpenDocument(const std::string& path);
  virtual bool OnSaveDocument(const std::string& path);

  void Reset();
  bool SerializeText(CDataStream& ds);
  bool TextOutput(CDataStream& ds);
  bool TextInput(CDataStream& ds);

  std::string m_strPathName;
  std::string m_strFileName;
  std::string Project;
  CDataHeader m_Header;
  std::string OutputFile;
  double CellSize = 1000.0;
  int32_t ImageSize = 256;
  int32_t TerrainSize = 101;
  int32_t DiagOptimisation = 0;
  int32_t DefaultHeight = 0;
  uint32_t DefaultColour = 0;
  bool UseCurvature = true;
  bool UseRefraction = false;
  int32_t RadiusKM = 6370;
  double RefractCoeff = 0.075;
  double HeightShift = 5000.0;
  int32_t GeoWest = 0, GeoSouth = 0, GeoEast = 1000, GeoNorth = 1000;
  int32_t MapWest = 0, MapSouth = 0, MapEast = 1000, MapNorth = 1000;
  int32_t Spacing = 50;
  int32_t FixedSpacing = 1;
  int32_t Origin = 1;
  int32_t Easting = 0, Northing = 0;
  std::vector<std::string> HeightFiles;
  std::vector<std::string> ImageFiles;

  bool m_bModified = false;
  bool m_bReset = true;
  int32_t m_nOutputFormat = 5;
  bool m_bUpgrade = false;

 private:
  bool InputSection(CDataStream& ds);
  void UpgradeOlderLayout();
};
