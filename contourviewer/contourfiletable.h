#pragma once
// Which reader and writer the contour viewer uses for a file, by the last three
// characters of its name (the readers' kinds are ContourFileKindOf's), and the file
// filters its open, save and append dialogs offer.
// The own formats (CTH, CTR, QVM, CTB) are the suite's contour file with different data;
// TCN, RBS and NTF are read only and written in the own format; SHP is read only; DXF
// and E00 are written only; MAP is read and written as a WAsP map.
#include <cstdint>
#include <string>

class CContourFileTable {
 public:
  // The last three characters of the path in upper case (all of a shorter path).
  static std::string Extension(const std::string& path);
  // CTH, CTR, QVM, TCN, RBS, MAP, NTF, SHP or CTB: read without asking for the file type.
  static bool IsReadable(const std::string& ext);
  // The writer for a path: DXF 1234, E00 1250, MAP 1241, anything else the own format 1201.
  static int32_t WriteFormat(const std::string& path);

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
