#pragma once
// Shapefile contour reader: hands out one contour per part of every shape, its height
// taken from the attribute the user chooses (arcattributechoice.h). The caller sets the
// name and path, calls ReadShapes and ChooseHeightAttribute, then GetNextContour and
// ReadContourPoints in turn until GetNextContour gives -1.
#include "mapdata/formats/contourtransform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {
class ShapeFile;
}

class CArcShape {
 public:
  enum : int32_t { errZeroHeightsDeclined = 15305, errReadFailed = 15314 };

  CArcShape();
  virtual ~CArcShape();
  CArcShape(const CArcShape&) = delete;
  CArcShape& operator=(const CArcShape&) = delete;

  void Clear();
  // Reads the shapes and attributes of the file at m_strPath. 0, or the shapefile's
  // error (10021, 15310-15314, 15025); when a shape cannot be read the user is asked
  // whether to go on with the shapes read (No gives 15314).
  int32_t ReadShapes();
  // Fills the array with the first shape's attribute names; returns their number.
  int32_t GetAttributeNames(std::vector<std::string>& names) const;
  // Formatted values of attributes first..last of records firstRow..lastRow, attribute by
  // attribute ("NULL" for a record without a shape); returns the entry count, 0 (array
  // empty) for a range outside the data or a reversed one.
  int32_t GetAttributeTexts(int32_t first, int32_t last, int32_t firstRow, int32_t lastRow,
                            std::vector<std::string>& texts) const;
  // The type code (qv::Attribute) of one attribute of a record: 0 when the record has no
  // such attribute, -1 when the record is not a shape.
  int32_t GetAttributeKind(int32_t record, int32_t attribute) const;
  // Asks for the height attribute (mode 99: none, no question). Without attributes the
  // user is asked to accept zero heights; No gives 15305. Rewinds to the first part.
  int32_t ChooseHeightAttribute(int32_t mode);
  // The current part's point count and, with a height attribute chosen, the height
  // (otherwise the height is left as given). 0, or -1 after the last shape. A deleted
  // record or a shape without parts gives a point count of 0: step over it with
  // ReadContourPoints (0, null, null).
  int32_t GetNextContour(int32_t& pointCount, double& height);
  // Copies the current part's points (through the transform when it is on) when count
  // > 0 and both arrays are given, then moves to the next part. Returns 1.
  int32_t ReadContourPoints(int32_t count, double* x, double* y);

  bool m_bReady = false;
  std::string m_strName, m_strPath;
  int32_t m_nError = 0;
  int32_t m_nXMin = 0, m_nYMin = 0, m_nXMax = 0, m_nYMax = 0;
  int32_t m_nXOrigin = 0, m_nYOrigin = 0;
  double m_dXMin = 0, m_dYMin = 0, m_dXMax = 0, m_dYMax = 0;
  ContourTransform m_Transform;  // its flag is the transform-on member; heights untouched
  int32_t m_nShapeType = 0;
  int32_t m_nCurrentShape = 0, m_nCurrentPart = 0;
  int32_t m_nChosen = 0;
  bool m_bHeightChosen = false;
  std::vector<std::string> m_AttNames;
  std::vector<std::string> m_ValueTexts;
  int32_t m_nAttCount = 0;
  int32_t m_nShapeCount = 0;
  int32_t m_nPreviewRows = 0;
  std::unique_ptr<qv::ShapeFile> m_pShapeFile;
};
