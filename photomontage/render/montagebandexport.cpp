#include "photomontage/render/montagebandexport.h"

#include "foundation/images/dibimage.h"
#include "foundation/images/geoimage.h"
#include "foundation/threading/parallelfor.h"
#include "photomontage/horizon/horizonmodel.h"
#include "photomontage/photo/photocontrol.h"
#include "photomontage/photo/photooutput.h"
#include "photomontage/render/qvmontagerender.h"

#include <algorithm>
#include <memory>
#include <thread>

std::vector<CMontageExportBand> ArchiveExportBands(const qvph::PhotoControl& photo) {
  std::vector<CMontageExportBand> bands;
  int32_t levels = 0, columns = 0, rows = 0;
  photo.GetArchiveInfo(levels, columns, rows);
  if (levels <= 0 || columns <= 0 || rows <= 0) return bands;
  const int32_t H = photo.GetHeight();
  for (int32_t r = 0; r < rows; ++r) {
    int32_t w = 0, h = 0, left = 0, top = 0, right = 0, bottom = 0;
    photo.GetTileInfo(levels - 1, 0, r, w, h, left, top, right, bottom);
    CMontageExportBand b;
    b.height = h;
    b.lower = H - bottom;
    b.upper = H - top;
    b.offset = top;
    bands.push_back(b);
  }
  return bands;
}

std::vector<CMontageExportBand> EvenExportBands(int32_t height, int32_t rows) {
  std::vector<CMontageExportBand> bands;
  rows = std::max(rows, 1);
  for (int32_t top = 0; top < height; top += rows) {
    CMontageExportBand b;
    b.offset = top;
    b.height = std::min(rows, height - top);
    b.upper = height - top;
    b.lower = b.upper - b.height;
    bands.push_back(b);
  }
  return bands;
}

bool CMontageBandExport::Write(const std::string& output, std::string& error) const {
  if (m_nWidth <= 0 || m_nHeight <= 0 || m_Bands.empty() || !m_Prepare) {
    error = "There is no picture to export.";
    return false;
  }
  for (const CMontageExportBand& b : m_Bands)
    if (b.height <= 0 || b.offset < 0 || b.offset + b.height > m_nHeight) {
      error = "The photograph's tiles do not cover the picture.";
      return false;
    }
  const unsigned cores = m_nThreads ? m_nThreads : std::max(1u, std::thread::hardware_concurrency());
  // As many bands in memory as there are cores to composite them.
  const size_t group = cores;
  return qvph::WritePhotoFileWithWorld(
      output, m_nWidth, m_nHeight,
      [&](qvma::GeoImage& image, std::string& text) {
        for (size_t first = 0; first < m_Bands.size(); first += group) {
          const size_t n = std::min(group, m_Bands.size() - first);
          std::vector<std::unique_ptr<CDIBImage>> pictures(n);
          for (size_t i = 0; i < n; ++i) {
            pictures[i] = std::make_unique<CDIBImage>();
            CDIBImage& p = *pictures[i];
            if (!m_Prepare(first + i, p, text)) {
              if (text.empty()) text = "Error trying to create export photo";
              return false;
            }
            const CMontageExportBand& b = m_Bands[first + i];
            if (p.IsNull() || p.GetBPP() != 24 || p.GetWidth() != m_nWidth || p.GetHeight() != b.height) {
              text = "Error trying to create export photo";
              return false;
            }
          }
          if (m_Composite)
            qvma::ParallelFor(n, [&](size_t i) { m_Composite(first + i, *pictures[i]); }, m_nThreads);
          for (size_t i = 0; i < n; ++i) {
            const CMontageExportBand& b = m_Bands[first + i];
            CDIBImage& p = *pictures[i];
            if (!image.WriteScanLines123(b.offset, b.height, p.GetRowLength(), p.GetBits())) return false;
          }
        }
        return true;
      },
      error);
}

// The rendered turbines into one band of an export (a member of the renderer, whose
// compositing it shares).
void CQvMontageRender::CompositeTurbines(CDIBImage& picture, int32_t n, int32_t ht1, int32_t vt1,
                                         int32_t ht2, int32_t vt2, int32_t photoWidth,
                                         int32_t photoHeight) const {
  if (!m_pView) return;
  std::vector<uint8_t> row;
  std::vector<char> overlap;
  bool any = false;
  CompositeScratch scratch{row, overlap, any};
  for (int32_t k : m_pView->m_TurbineOrder)
    if (k >= 0 && k < n)
      CompositeTile(picture, false, k, 0, ht1, vt1, ht2, vt2, photoWidth, photoHeight, scratch, false);
}
