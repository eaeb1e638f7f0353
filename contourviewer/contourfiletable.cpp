/*
 * Turns a contour file's extension or data type into the filters of the file dialogs and the
 * format to write. Extension supplies the upper-case form that the comparisons expect; WriteFormat
 * calls it itself, while the other lookups by extension compare what they are given, so a
 * lower-case one matches nothing. In a filter each label and pattern ends in a bar, and one more
 * bar closes the list. No state is kept between calls.
 */
#include "contourviewer/contourfiletable.h"

#include "foundation/files/textutil.h"
#include "terrain/contours/mapconlist.h"

namespace {

// Each piece ends in a single bar so that pieces can be joined in a row; SaveAsFilter adds the
// closing one.
const char* const kHeightPiece = "Quorvane height data (*.CTH)|*.CTH|";
const char* const kRoughnessPiece = "Quorvane roughness data (*.CTR)|*.CTR|";
const char* const kFeaturePiece = "Quorvane feature data (*.QVM)|*.QVM|";
const char* const kBoundaryPiece = "Quorvane boundary data (*.CTB)|*.CTB|";
const char* const kDxfE00Pieces =
    "AutoCad DXF data (*.DXF)|*.DXF|Arc/Info E00 data (*.E00)|*.E00|";
const char* const kWaspPiece = "WAsP height data (*.MAP)|*.MAP|";

}  // namespace

// Takes the last three characters without looking for a dot, so hills.cth gives CTH.
std::string CContourFileTable::Extension(const std::string& path) {
  std::string ext = RightPart(path, 3);
  MakeUpper(ext);
  return ext;
}

bool CContourFileTable::IsReadable(const std::string& ext) {
  for (const char* known : {"CTH", "CTR", "QVM", "TCN", "RBS", "MAP", "NTF", "SHP", "CTB"})
    if (ext == known) return true;
  return false;
}

int32_t CContourFileTable::WriteFormat(const std::string& path) {
  const std::string ext = Extension(path);
  if (ext == "DXF") return CMapConList::fmtDxf;
  if (ext == "E00") return CMapConList::fmtE00;
  if (ext == "MAP") return CMapConList::fmtWaspMap;
  // Anything else, SHP included, is written in the suite's own format.
  return CMapConList::fmtOwn;
}

std::string CContourFileTable::OpenFilter() {
  return "Height data (*.CTH)|*.CTH|"
         "Roughness data (*.CTR)|*.CTR|"
         "Feature data (*.QVM)|*.QVM|"
         "Boundary data (*.CTB)|*.CTB|"
         "Arc/Info shape data (*.SHP)|*.SHP|"
         "All (*.*)|*.*||";
}

// A MAP file may hold heights or roughness, so dataType decides: roughness gets the roughness, DXF
// and E00 pieces, without the WAsP one. For SHP the representation, 1 to 4, decides.
std::string CContourFileTable::SaveAsFilter(const std::string& ext, int32_t dataType,
                                            int32_t shapeRepresentation) {
  const bool shape = ext == "SHP";
  std::string filter;
  if (ext == "CTH" || (ext == "MAP" && dataType == CMapConList::dtHeight) ||
      (shape && shapeRepresentation == 1)) {
    filter = std::string(kHeightPiece) + kDxfE00Pieces + kWaspPiece;
  } else if (ext == "CTR" || (ext == "MAP" && dataType == CMapConList::dtRoughness) ||
             (shape && shapeRepresentation == 2)) {
    filter = std::string(kRoughnessPiece) + kDxfE00Pieces;
  } else if (ext == "QVM" || (shape && shapeRepresentation == 3)) {
    filter = std::string(kFeaturePiece) + kDxfE00Pieces;
  } else if (ext == "CTB" || (shape && shapeRepresentation == 4)) {
    filter = std::string(kBoundaryPiece) + kDxfE00Pieces;
  } else if (!shape) {
    filter = std::string(kHeightPiece) + kRoughnessPiece + kFeaturePiece + kBoundaryPiece +
             kDxfE00Pieces + kWaspPiece;
  } else {
    // A shape file of another representation has nothing to offer, not even the closing bar.
    return {};
  }
  return filter + "|";
}

std::string CContourFileTable::AppendFilter(const std::string& ext) {
  if (ext == "CTH") return "Quorvane height data (*.CTH)|*.CTH||";
  if (ext == "CTR") return "Quorvane roughness data (*.CTR)|*.CTR||";
  if (ext == "QVM") return "Quorvane feature data (*.QVM)|*.QVM||";
  if (ext == "MAP") return "WAsP data (*.MAP)|*.MAP||";
  if (ext == "CTB") return "Quorvane boundary data (*.CTB)|*.CTB||";
  return {};
}

std::string CContourFileTable::OwnExtension(int32_t dataType) {
  switch (dataType) {
    case CMapConList::dtRoughness:
      return "CTR";
    case CMapConList::dtFeature:
      return "QVM";
    case CMapConList::dtBoundary:
      return "CTB";
    default:
      return "CTH";
  }
}
