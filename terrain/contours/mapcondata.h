#pragma once
// The contour data set with the outside map formats: NTF (Great Britain, Northern
// Ireland, Ireland), DXF, ArcInfo E00, shapefiles, WAsP map files and the height and
// roughness column files, read through the format readers of the map data folder; and
// written as DXF, E00 or WAsP map besides the suite's own format.
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapseedlist.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

class CArcShape;
class CTextOutput;

class CMapConData : public CMapConList {
 public:
  enum : int32_t { errWaspDataType = 15208 };

  CMapConData();
  ~CMapConData() override;

  // CMapConList::Clear, roughness seeds and work arrays. A kept shapefile reader stays.
  void Clear() override;
  // Formats 1201, 1211, 1222-1224, 1234, 1241-1243, 1250, 1251 (else 15201). Returns the
  // contour count, or -1 with the error number (the open's file-exception cause, the
  // reader's own number, 15203 for short WAsP points). Questions and choices go through
  // the message and attribute-choice services. Without the clip window the level range
  // still covers the values read.
  int32_t ReadFile(const std::string& fileName, int32_t format, bool append, int32_t lowestFreeType,
                   int32_t highestFreeType) override;
  // Formats 1201, 1234 (DXF), 1241 (WAsP map) and 1250 (E00), else 15201. 15209 without
  // contours, 15208 for a WAsP map of data other than heights and roughness (checked
  // before the file is touched), the file-exception cause when it cannot be written.
  // The file is replaced only once it has been written completely.
  int32_t WriteFile(const std::string& fileName, int32_t format, int32_t sourceFile) override;

  int32_t ReadNTFGB(std::istream& file);
  int32_t ReadNTFNI(std::istream& file);
  int32_t ReadNTFIR(std::istream& file);
  int32_t ReadDXF(std::istream& file);
  int32_t ReadE00(std::istream& file);
  int32_t ReadWAsPMap(std::istream& file);
  int32_t ReadColumnFile(std::istream& file);
  int32_t ReadRoughnessColumnFile(std::istream& file);
  int32_t ReadShapefile();

  int32_t WriteDXF(CTextOutput& file);
  int32_t WriteE00(CTextOutput& file, const std::string& outputName);
  // 0 with 15208 for data other than heights and roughness.
  int32_t WriteWAsPMap(CTextOutput& file);

  // The shapefile reader of the last shapefile import (its attribute table), or null.
  CArcShape* GetShapeReader() const { return m_pShapeReader.get(); }
  // Deletes the kept shapefile reader, which Clear leaves (a viewer's reset drops it).
  void DeleteShapeReader();

  CMapSeedList m_Seeds;
  std::vector<double> m_WorkA;
  std::vector<double> m_WorkB;

 private:
  template <class Reader>
  int32_t ReadNTF(std::istream& file, Reader& reader);
  // A normal contour of the value with its points (the transform applied when
  // transformPoints is set), its extent, and registration when clipping; without the
  // clip window only the level range is widened. Null when the clip window dropped it.
  CMapContour* AddImported(double value, std::vector<double>&& eastings,
                           std::vector<double>&& northings, bool transformPoints);
  void TakeReaderHeader(int32_t west, int32_t south, int32_t east, int32_t north, int32_t originE,
                        int32_t originN);

  std::unique_ptr<CArcShape> m_pShapeReader;
};
