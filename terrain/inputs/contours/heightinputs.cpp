/*
 * Turns contour files into one temporary grid and lists its path, or lists the given files
 * unchanged. Each Prepare first removes the temporary grids of the previous one, so paths obtained
 * earlier no longer hold.
 */
#include "terrain/inputs/contours/heightinputs.h"

#include "terrain/inputs/contours/qvmap.h"

#include <cmath>

bool CHeightInputGrids::Prepare(int32_t fileType, const std::vector<std::string>& files,
                                const CMapRegion& region, double defaultHeight, int32_t divisor,
                                int32_t valueScale, std::string& error) {
  m_temps.RemoveAll();
  m_paths.clear();
  error.clear();
  if (fileType != typeContours || files.empty()) {
    m_paths = files;
    return true;
  }
  std::string path;
  const int32_t cause = m_temps.Make(path);
  CQVMap map;
  if (cause != 0) {
    // Causes below 10000 are moved into the 10000 range for the text lookup: 5 becomes 10005.
    error = map.GetErrorText(cause + (cause < 10000 ? 10000 : 0));
    return false;
  }
  const double scale = valueScale > 1 ? valueScale : 1;
  const auto stored = static_cast<int32_t>(std::trunc(defaultHeight * scale + 0.5));
  bool ok = map.CreateOutputGrid(region, path, "Contour heights", CQVMap::kindHeight, valueScale,
                                 divisor, stored) &&
            map.Fill(1201, files);
  if (!ok) {
    const int32_t number = map.GetErrorNumber();
    // The text is taken before DiscardGrid, and a contour error goes ahead of the map's own
    // number.
    error = map.m_Contours.m_nError != 0 ? map.m_Contours.GetErrorText() : map.GetErrorText(number);
    map.DiscardGrid();
    m_temps.RemoveAll();
    return false;
  }
  if (!map.CloseGrid(true)) {
    error = map.CGridData::GetErrorText(map.GetGridError());
    m_temps.RemoveAll();
    return false;
  }
  m_paths.push_back(path);
  return true;
}
