#pragma once
// Which reader and writer the contour viewer uses for a file, by the last three
// characters of its name, and the file filters its open, save and append dialogs offer.
// The own formats (CTH, CTR, QVM, CTB) are the suite's contour file with different data;
// TCN, RBS and NTF are read only and written in the own format; SHP is read only; DXF
// and E00 are written only; MAP is read and written as a WAsP map.
#include <cstdint>
#include <optional>
#include <string>

// How a file of one kind is read: the reader's format code and what the data set is set
// to before the reading. A kind without its own default value keeps the data set's.
struct ContourFileKind {
  int32_t format = 0;
  int32_t dataType = 0;
  int32_t contourType = 0;
  std::optional<double> defaultValue;
};

class CContourFileTable {
 public:
  // The last three characters of the path in upper case (all of a shorter path).
  static std::string Extension(const std::string& path);
  // CTH, CTR, QVM, TCN, RBS, MAP, NTF, SHP or CTB: read without asking for the file type.
  static bool IsReadable(const std::string& ext);
  // The kind of a readable extension (ext upper case). A MAP file is heights unless
  // mapAsRoughness; a shapefile takes data and contour type from the representation
  // (1 height, 2 roughness, 3 feature, 4 boundary; 0 leaves them 0). Format 0 for an
  // extension that cannot be read.
  static ContourFileKind ReadKind(const std::string& ext, bool mapAsRoughness = false,
                                  int32_t shapeRepresentation = 0);
  // The writer for a path: DXF 1234, E00 1250, MAP 1241, anything else the own format 1201.
  static int32_t WriteFormat(const std::string& path);
  // The contour type a shapefile representation gives (height 1, roughness 3, feature 1,
  // boundary 3); 0 outside 1 to 4.
  static int32_t ShapeContourType(int32_t representation);

  // The filters, in the class library's form.
  static std::string OpenFilter();
  // Save As for the open file's extension, data type and shapefile representation;
  // empty for a shapefile whose representation is not chosen (no dialog then).
  static std::string SaveAsFilter(const std::string& ext, int32_t dataType,
                                  int32_t shapeRepresentation);
  // Append for the open file's extension; empty for other extensions.
  static std::string AppendFilter(const std::string& ext);
  // The own extension of a data type (CTH for anything but 2 CTR, 3 QVM, 4 CTB).
  static std::string OwnExtension(int32_t dataType);
};
