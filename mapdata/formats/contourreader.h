#pragma once
// One shape for the contour readers of every outside format: recognise a file, open it,
// read the next contour with its points and values; the formats and what they can do
// stand in one table. Each reader works on a stream (shapefiles, read through shapelib,
// on a path), so tests feed them from memory. The format codes are the contour data
// set's: 1222/1223/1224 NTF (Great Britain, Northern Ireland, Ireland), 1234 DXF,
// 1241 WAsP map, 1250 ArcInfo E00, 1251 shapefile.
#include "mapdata/formats/contourtransform.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

struct ContourFormatInfo {
  int32_t code;
  const char* name;
  const char* extensions;  // "dxf", "e00;E00" ...
  bool canRead;
  bool canWrite;          // written here (DXF, E00); WAsP maps by the contour data set
  bool choosesAttribute;  // asks which attribute holds the height
  bool asksNextVolume;    // may ask for further files
  bool readerTransforms;  // the points come out through the transform already
};

// Every format of the table, and the entry of a code (null when unknown).
const std::vector<ContourFormatInfo>& ContourFormats();
const ContourFormatInfo* FindContourFormat(int32_t code);
// The format of a file from its first bytes (and, for shapefiles, its name): a format
// code, or 0 when none is recognised. NTF gives 1222; the variant is the caller's.
int32_t IdentifyContourFormat(const std::string& firstBytes, const std::string& name = {});

struct ContourRecord {
  int32_t pointCount = 0;
  double value = 0.0;   // height, or left roughness
  double value2 = 0.0;  // right roughness (WAsP roughness lines)
  std::vector<double> x, y;
  int32_t shapeType = 0, shape = -1, part = -1;  // shapefiles only
};

class CContourReader {
 public:
  virtual ~CContourReader() = default;
  // Reads the header (and, where the format has one, asks for the height attribute).
  // 0, or the format reader's error number.
  virtual int32_t Open(std::istream& file) = 0;
  // Shapefiles open on their path; the stream readers refuse (10021).
  virtual int32_t OpenPath(const std::string& path);
  // The next contour: 0 with pointCount >= 1, 0 with pointCount 0 at the end, or the
  // error number. Points come out through the transform when it is on.
  virtual int32_t ReadNext(ContourRecord& contour) = 0;

  // Header extent and origin as the format gives them (west, south, east, north).
  int32_t m_nWest = 0, m_nSouth = 0, m_nEast = 0, m_nNorth = 0;
  int32_t m_nXOrigin = 0, m_nYOrigin = 0;
  std::string m_strTitle;
  // Handed to the format reader only when on (heights too: a transform that is off
  // changes nothing).
  ContourTransform m_Transform;
  int32_t m_nDataType = 1;  // WAsP maps: 1 heights, 2 roughness
};

// A reader for a format code, null for a code that cannot be read.
std::unique_ptr<CContourReader> CreateContourReader(int32_t formatCode);
