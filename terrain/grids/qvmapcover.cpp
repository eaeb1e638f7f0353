/*
 * Collects one rectangle per height file from its header and counts the raster points that lie
 * outside all of them. SetFileList empties the rectangles and picks the reader, and
 * CountNotCoveredCM then tests its points with IsCovered. Fail records the error and gives false,
 * so that callers can return it directly; loading and counting both clear the previous error
 * first.
 */
#include "terrain/grids/qvmapcover.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/saturate.h"
#include "terrain/contours/qvcontour.h"
#include "terrain/grids/griddata.h"

#include <fstream>

namespace {

// 1234.56 m gives 123456.
int32_t Centimetres(double metres) { return RoundToInt32(metres * 100.0); }

}  // namespace

CQVMapCover::CQVMapCover() = default;
CQVMapCover::~CQVMapCover() = default;

void CQVMapCover::ClearError() {
  m_nError = 0;
  m_strSubject.clear();
  m_strLocation.clear();
}

bool CQVMapCover::Fail(int32_t number, const std::string& subject, const char* location) {
  m_nError = number;
  m_strSubject = subject;
  m_strLocation = location;
  return false;
}

bool CQVMapCover::SetFileList(int32_t fileType, const std::vector<std::string>& paths) {
  ClearError();
  m_Rects.clear();
  if (fileType == typeContour) return ProcessQVContour(paths);
  if (fileType == typeGrid) return ProcessQVGrid(paths);
  return Fail(errInvalidArgument, "Invalid file type", "CQVMapCover::SetFileList()");
}

// Rectangles are added to those already present, so a direct call, without SetFileList, extends
// the earlier list.
bool CQVMapCover::ProcessQVContour(const std::vector<std::string>& paths) {
  ClearError();
  static const char* kWhere = "CQVMapCover::ProcessQVContour()";
  for (const std::string& path : paths) {
    std::ifstream in;
    if (int32_t cause = OpenTextForRead(path, in)) return Fail(cause, path, kWhere);
    CQVContour reader;
    if (int32_t r = reader.ReadHeader(in)) return Fail(r, path, kWhere);
    m_Rects.push_back({Centimetres(reader.m_nWest), Centimetres(reader.m_nSouth),
                       Centimetres(reader.m_nEast), Centimetres(reader.m_nNorth)});
  }
  return true;
}

bool CQVMapCover::ProcessQVGrid(const std::vector<std::string>& paths) {
  ClearError();
  for (const std::string& path : paths) {
    CGridData grid;
    if (!grid.OpenGrid(path, "", CDAFile::modeRead | CDAFile::shareExclusive))
      return Fail(grid.GetGridError(), path, "CQVMapCover::ProcessQVGrid()");
    m_Rects.push_back({Centimetres(grid.GetWest()), Centimetres(grid.GetSouth()),
                       Centimetres(grid.GetEast()), Centimetres(grid.GetNorth())});
    // The grid was opened for exclusive use, so it is given up as soon as its extent is copied.
    grid.CloseGrid();
  }
  return true;
}

// Overlapping rectangles do no harm, as the first match ends the search. Without rectangles no
// point is covered.
bool CQVMapCover::IsCovered(int32_t x, int32_t y) const {
  for (const Rect& r : m_Rects)
    if (r.west <= x && x <= r.east && r.south <= y && y <= r.north) return true;
  return false;
}

int64_t CQVMapCover::CountNotCoveredCM(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t dx,
                                       int32_t dy) {
  ClearError();
  if (x1 < x0 || y1 < y0 || dx < 1 || dy < 1) {
    Fail(errInvalidArgument, "Invalid range or spacing", "CQVMapCover::CountNotCoveredCM()");
    return -1;
  }
  // With x0 0, x1 250 and dx 100 the columns are 0, 100 and 200; 250 itself is not tested.
  int64_t count = 0;
  // 64-bit steps, so that a raster reaching the int32 limit cannot wrap round.
  for (int64_t x = x0; x <= x1; x += dx)
    for (int64_t y = y0; y <= y1; y += dy)
      if (!IsCovered(static_cast<int32_t>(x), static_cast<int32_t>(y))) ++count;
  return count;
}

std::string CQVMapCover::GetErrorText() const {
  if (m_nError < 1) return "There is no error in map coverage check";
  return GetErrorNumberText(m_nError, m_strSubject, m_strLocation);
}
