#include "mapview/exportbands.h"

#include <algorithm>

namespace {

int64_t g_nBandLimitKB = CExportBands::kDefaultBandLimitKB;

// north - rows x (north - south) / height, rounded half away from zero, in 64 bits.
int32_t RowEdgeCM(int32_t northCM, int32_t southCM, int64_t rows, int64_t height) {
  const int64_t span = int64_t(northCM) - southCM;
  const int64_t num = rows * span;
  // Round num / height half away from zero.
  const int64_t q = num >= 0 ? (2 * num + height) / (2 * height)
                             : -((-2 * num + height) / (2 * height));
  return static_cast<int32_t>(int64_t(northCM) - q);
}

}  // namespace

int64_t CExportBands::ImageSizeKB(int64_t width, int64_t height) {
  return width * height * 3 / 1000 + 1;
}

int64_t CExportBands::GetBandLimitKB() { return g_nBandLimitKB; }

void CExportBands::SetBandLimitKB(int64_t limitKB) {
  g_nBandLimitKB = limitKB > 0 ? limitKB : kDefaultBandLimitKB;
}

bool CExportBands::Split(int32_t width, int32_t height) {
  m_nWidth = m_nHeight = m_nCount = m_nBandHeight = 0;
  if (width <= 0 || height <= 0) return false;
  m_nWidth = width;
  m_nHeight = height;
  const int64_t size = ImageSizeKB(width, height);
  const int64_t limit = g_nBandLimitKB;
  int64_t n = 1;
  if (size > limit) {
    // The smallest n from 2 with size / n (integer division) below the limit, that is
    // n > size / limit; never more bands than rows.
    n = std::max<int64_t>(2, size / limit + 1);
    n = std::min<int64_t>(n, height);
  }
  m_nBandHeight = static_cast<int32_t>((height + n - 1) / n);
  // A band height rounded up can leave the last bands without rows: drop them.
  m_nCount = static_cast<int32_t>((height + m_nBandHeight - 1) / m_nBandHeight);
  return true;
}

ExportBand CExportBands::GetBand(int32_t index, bool frame) const {
  ExportBand b;
  if (index < 0 || index >= m_nCount) return b;
  b.index = index;
  b.first = index == 0;
  b.last = index == m_nCount - 1;
  b.firstRow = index * m_nBandHeight;
  b.rows = b.last ? m_nHeight - b.firstRow : m_nBandHeight;
  // Bands lower than the overlap (only with a lowered limit) never render above the image.
  b.renderTop = b.first ? 0 : std::max(0, b.firstRow - kOverlapRows);
  const int32_t end = b.last ? m_nHeight : std::min(m_nHeight, b.firstRow + b.rows + kOverlapRows);
  b.renderRows = end - b.renderTop;
  if (frame) b.edgeMask = (b.first ? 7 : 5) | (b.last ? 8 : 0);
  return b;
}

ExportBandEdgesCM CExportBands::BandEdgesCM(const ExportBand& band, int32_t westCM,
                                             int32_t southCM, int32_t eastCM,
                                             int32_t northCM) const {
  ExportBandEdgesCM e;
  e.west = westCM;
  e.east = eastCM;
  if (m_nHeight <= 0) return e;
  e.north = RowEdgeCM(northCM, southCM, band.renderTop, m_nHeight);
  const int64_t bottom = int64_t(band.renderTop) + band.renderRows;
  e.south = bottom >= m_nHeight ? southCM : RowEdgeCM(northCM, southCM, bottom, m_nHeight);
  return e;
}
