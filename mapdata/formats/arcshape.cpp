/*
 * Loads a whole shapefile into memory and then walks it with a cursor of one shape and one part.
 * ReadShapes fills the shape group, the extent and a preview of the attribute values;
 * ChooseHeightAttribute offers that preview to the user and rewinds the cursor. GetNextContour
 * only looks at the part under the cursor, while ReadContourPoints alone moves it. The two must
 * therefore alternate: two GetNextContour calls in a row describe the same part.
 */
#include "mapdata/formats/arcshape.h"

#include "mapdata/formats/arcattributechoice.h"
#include "mapdata/formats/attributetable.h"
#include "mapdata/objects/group.h"
#include "mapdata/objects/shape.h"
#include "mapdata/formats/shapefile.h"
#include "platform/messagebox.h"

#include <cstdio>
#include <cstdlib>

namespace {

qv::Shape* ShapeAt(const qv::ShapeFile* file, int32_t i) {
  if (!file || !file->m_pGroup || i < 0) return nullptr;
  return dynamic_cast<qv::Shape*>(file->m_pGroup->GetChild(static_cast<size_t>(i)));
}

}  // namespace

CArcShape::CArcShape() = default;

CArcShape::~CArcShape() { Clear(); }

// Leaves the path, the transform, the cursor and the chosen attribute as they are, so ReadShapes
// can start with it and still find m_strPath.
void CArcShape::Clear() {
  m_bReady = false;
  m_nError = 0;
  m_AttNames.clear();
  m_ValueTexts.clear();
  m_nAttCount = m_nShapeCount = m_nPreviewRows = 0;
  if (m_pShapeFile) m_pShapeFile->Close();
  m_pShapeFile.reset();
}

int32_t CArcShape::ReadShapes() {
  Clear();
  m_pShapeFile = std::make_unique<qv::ShapeFile>();
  if (!m_pShapeFile->Open(m_strPath)) return m_nError = m_pShapeFile->m_nError;
  int expected = m_pShapeFile->GetShapeCount();
  if (!m_pShapeFile->ReadShapes()) {
    // Only a failed shape read can be continued by the user; other errors end the load here, with
    // m_bReady still false.
    if (m_pShapeFile->m_nError != errReadFailed) return m_nError = m_pShapeFile->m_nError;
    char text[256];
    std::snprintf(text, sizeof text, "%s\n\n%d shapes expected but only %d read\n\nContinue?",
                  "There was an error reading the shape file.", expected,
                  static_cast<int>(m_pShapeFile->m_pGroup->GetNumChildren()));
    if (plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
      return m_nError = errReadFailed;
    m_pShapeFile->m_nError = 0;
  }
  m_pShapeFile->ReadAttributes();
  const qv::Group& group = *m_pShapeFile->m_pGroup;
  m_dXMin = group.m_coveredRegion.XMin();
  m_dYMin = group.m_coveredRegion.YMin();
  m_dXMax = group.m_coveredRegion.XMax();
  m_dYMax = group.m_coveredRegion.YMax();
  // Counted from the group and not from the expected number, so after a partial read the cursor
  // stops at the last shape that was read.
  m_nShapeCount = static_cast<int32_t>(group.GetNumChildren());
  qv::Shape* first = ShapeAt(m_pShapeFile.get(), 0);
  // The first shape's attribute count stands for the whole file; a later record with fewer
  // attributes shows "NULL" in the preview.
  m_nAttCount = first ? static_cast<int32_t>(first->m_attributes.size()) : 0;
  GetAttributeNames(m_AttNames);
  m_nPreviewRows = m_nShapeCount < 100 ? m_nShapeCount : 100;
  // 250 shapes with 3 attributes give 100 preview rows and 300 texts, with row j of attribute a at
  // a * 100 + j. Without shapes or attributes a last index is -1 and the range test returns an
  // empty array.
  GetAttributeTexts(0, m_nAttCount - 1, 0, m_nPreviewRows - 1, m_ValueTexts);
  // The integer extent goes through m_Transform, which must be set before this call; the double
  // extent stays in file coordinates.
  m_nXMin = qvfmt::RoundX(m_Transform, m_dXMin);
  m_nYMin = qvfmt::RoundY(m_Transform, m_dYMin);
  m_nXMax = qvfmt::RoundX(m_Transform, m_dXMax);
  m_nYMax = qvfmt::RoundY(m_Transform, m_dYMax);
  m_bReady = true;
  return 0;
}

int32_t CArcShape::GetAttributeNames(std::vector<std::string>& names) const {
  names.clear();
  qv::Shape* first = ShapeAt(m_pShapeFile.get(), 0);
  if (first) names = qv::GetNameList(*first);
  // Pads or cuts the list so that its length matches the count returned.
  names.resize(static_cast<size_t>(m_nAttCount));
  return m_nAttCount;
}

int32_t CArcShape::GetAttributeTexts(int32_t first, int32_t last, int32_t firstRow,
                                     int32_t lastRow, std::vector<std::string>& texts) const {
  texts.clear();
  if (firstRow < 0 || firstRow >= m_nShapeCount || lastRow < 0 || lastRow >= m_nShapeCount ||
      lastRow < firstRow || first < 0 || first >= m_nAttCount || last < 0 ||
      last >= m_nAttCount || last < first)
    return 0;
  texts.reserve(static_cast<size_t>(last - first + 1) * static_cast<size_t>(lastRow - firstRow + 1));
  for (int32_t a = first; a <= last; ++a) {
    for (int32_t j = firstRow; j <= lastRow; ++j) {
      qv::Shape* s = ShapeAt(m_pShapeFile.get(), j);
      qv::Attribute* attr = s ? s->GetAttribute(static_cast<size_t>(a)) : nullptr;
      texts.push_back(attr ? qv::FormatAttributeValue(*attr) : std::string("NULL"));
    }
  }
  return static_cast<int32_t>(texts.size());
}

int32_t CArcShape::GetAttributeKind(int32_t record, int32_t attribute) const {
  qv::Shape* s = ShapeAt(m_pShapeFile.get(), record);
  if (!s) return -1;
  qv::Attribute* attr = attribute >= 0 ? s->GetAttribute(static_cast<size_t>(attribute)) : nullptr;
  return attr ? attr->m_type : 0;
}

int32_t CArcShape::ChooseHeightAttribute(int32_t mode) {
  m_bHeightChosen = false;
  m_nChosen = 0;
  m_nCurrentShape = m_nCurrentPart = 0;
  if (m_nAttCount <= 0) {
    if (!AcceptZeroHeights("shape")) return m_nError = errZeroHeightsDeclined;
  } else if (mode != 99) {
    ArcAttributeChoiceRequest request;
    request.names = m_AttNames;
    request.texts = m_ValueTexts;
    request.count = m_nAttCount;
    request.rows = m_nPreviewRows;
    std::optional<int32_t> choice = ChooseArcAttribute(request);
    // The choice counts from 1, and 0 means no height attribute: choice 2 makes GetNextContour
    // read attribute index 1. No choice, or one out of range, leaves 0.
    if (choice && *choice >= 0 && *choice <= m_nAttCount) m_nChosen = *choice;
  }
  if (m_nChosen > 0) m_bHeightChosen = true;
  m_bReady = true;
  return 0;
}

int32_t CArcShape::GetNextContour(int32_t& pointCount, double& height) {
  if (m_nCurrentShape >= m_nShapeCount) return -1;
  qv::Shape* s = ShapeAt(m_pShapeFile.get(), m_nCurrentShape);
  pointCount = 0;
  if (!s) return 0;
  qv::Attribute* first = s->GetAttribute(0);
  // AttributeTable::ReadRecords gives all fields of a record the same deletion flag, so the first
  // one is enough.
  if (first && first->m_deleted) return 0;
  m_nShapeType = s->m_geometryType;
  if (s->GetNumParts() > 0) {
    qv::PartRange r = s->GetPartRange(m_nCurrentPart);
    // Both ends of the range belong to the part: 5 to 9 is 5 points.
    pointCount = r.last - r.first + 1;
    if (pointCount < 0) pointCount = 0;
  }
  if (m_bHeightChosen) {
    qv::Attribute* a = s->GetAttribute(static_cast<size_t>(m_nChosen - 1));
    // Going through the display text lets one conversion serve all attribute types; text that does
    // not start with a number gives 0.
    if (a) height = std::atof(qv::FormatAttributeValue(*a).c_str());
  }
  return 0;
}

int32_t CArcShape::ReadContourPoints(int32_t count, double* x, double* y) {
  if (m_nCurrentShape >= m_nShapeCount) return 1;
  qv::Shape* s = ShapeAt(m_pShapeFile.get(), m_nCurrentShape);
  if (s && count > 0 && x && y) {
    qv::PartRange r = s->GetPartRange(m_nCurrentPart);
    // Arrays too small for the part are left untouched, but the cursor still moves on below.
    if (r.last - r.first + 1 <= count) {
      int32_t n = s->GetPartXY(m_nCurrentPart, x, y);
      if (m_Transform.on) {
        for (int32_t i = 0; i < n; ++i) {
          x[i] = x[i] * m_Transform.xScale + m_Transform.xOffset;
          y[i] = y[i] * m_Transform.yScale + m_Transform.yOffset;
        }
      }
    }
  }
  ++m_nCurrentPart;
  // A shape of two parts is visited as part 0, part 1, then part 0 of the next shape. A shape
  // without parts is left after one call, since 1 >= 0.
  if (!s || m_nCurrentPart >= s->GetNumParts()) {
    ++m_nCurrentShape;
    m_nCurrentPart = 0;
  }
  return 1;
}
