/*
 * Cuts a photograph-sized export into horizontal bands and writes them as one image file with a
 * world file. Write checks the bands, then picks one of two paths. Bands that tile a ".jpg"
 * picture go through WriteJpeg, where a queue of tasks carries each band from m_Prepare through
 * its column strips in m_Composite to the coding of the JPEG chunks it touches. Everything else is
 * prepared, composited and written group by group. The queue, the counters and the failure state
 * of WriteJpeg are shared between threads under one mutex. The renderer's methods at the end do
 * the compositing of a band and find the columns where it may be cut.
 */
#include "photomontage/render/montagebandexport.h"

#include "foundation/images/dibimage.h"
#include "foundation/images/geoimage.h"
#include "foundation/threading/parallelfor.h"
#include "photomontage/horizon/horizonmodel.h"
#include "photomontage/photo/photocontrol.h"
#include "photomontage/photo/photooutput.h"
#include "photomontage/render/qvmontageblur.h"
#include "photomontage/render/jpegbandwriter.h"
#include "photomontage/render/qvmontagerender.h"
#include "platform/paths.h"
#include "platform/savetemps.h"

#include <gdal.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Each band holds its rows twice, from the top (offset) and from the bottom edge (lower, upper).
// With H = 1000, a tile from top 0 to bottom 256 gives offset 0, lower 744 and upper 1000.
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

// The last band takes what is left: height 1000 in steps of 300 gives offsets 0, 300, 600 and 900,
// the last band 100 rows high with lower = 0. A height of zero or less gives no bands.
std::vector<CMontageExportBand> EvenExportBands(int32_t height, int32_t rows) {
  std::vector<CMontageExportBand> bands;
  // A step of zero or less would keep the loop below from ever reaching the height.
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

namespace {

// The three-letter extension the image formats go by (".jpeg" is none of them).
bool IsJpegName(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  // A dot followed by a separator belongs to a directory, as in "maps.jpg/photo", and is no
  // extension.
  if (dot == std::string::npos || path.find_first_of("/\\", dot) != std::string::npos) return false;
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == "jpg";
}

// Bands one below the other from the top row to the bottom one.
bool TileThePicture(const std::vector<CMontageExportBand>& bands, int32_t height) {
  int32_t next = 0;
  for (const CMontageExportBand& b : bands) {
    if (b.offset != next) return false;
    next += b.height;
  }
  return next == height;
}

}  // namespace

// The strips cover columns 0 to m_nWidth - 1 without gap or overlap, so calls of m_Composite for
// different strips of one band change different columns. There is at least one strip, even when no
// cut is usable.
std::vector<std::pair<int32_t, int32_t>> CMontageBandExport::Strips(unsigned cores) const {
  std::vector<int32_t> cuts = m_Cuts;
  if (cuts.empty()) {
    // A turbine across a strip's edge is read once a strip: no narrower than this.
    const int32_t n = int32_t(std::max(cores, 1u));
    // Rounded up, so that there are no more strips than cores: 4000 columns on 4 cores give four
    // strips of 1000. On 8 cores, 1000 columns give only 0..511 and 512..999.
    const int32_t width = std::max<int32_t>(512, (m_nWidth + n - 1) / n);
    for (int32_t x = width; x < m_nWidth; x += width) cuts.push_back(x);
  }
  std::vector<std::pair<int32_t, int32_t>> strips;
  int32_t left = 0;
  for (int32_t cut : cuts)
    if (cut > left && cut < m_nWidth) {
      strips.emplace_back(left, cut - 1);
      left = cut;
    }
  strips.emplace_back(left, m_nWidth - 1);
  return strips;
}

// The calling thread makes the bands in order and runs queued tasks whenever it has to wait, while
// the workers run compositing and coding tasks. A band's last strip queues the chunks that have
// become ready, and a band's last chunk gives its picture back. The result goes to a temporary
// name and replaces the output only once it is whole.
bool CMontageBandExport::WriteJpeg(const std::string& output, std::string& error) const {
  CJpegBandWriter jpeg;
  if (!jpeg.Begin(m_nWidth, m_nHeight, error)) return false;
  const size_t bands = m_Bands.size();
  const int32_t chunks = jpeg.GetChunkCount();
  // The bands each chunk's rows lie in, and how many chunks still need each band.
  std::vector<size_t> firstBand(static_cast<size_t>(chunks)), lastBand(static_cast<size_t>(chunks));
  // Chunks and bands need not line up. With bands of 100 rows and chunks of 64, chunk 1 (rows
  // 64..127) lies in bands 0 and 1, so band 0 is needed by two chunks and band 1 (rows 100..199)
  // by chunks 1, 2 and 3.
  std::vector<int32_t> needed(bands, 0);
  auto bandOf = [this](int32_t y) {
    size_t b = 0;
    while (b + 1 < m_Bands.size() && m_Bands[b + 1].offset <= y) ++b;
    return b;
  };
  for (int32_t c = 0; c < chunks; ++c) {
    int32_t first = 0, count = 0;
    jpeg.GetChunkRows(c, first, count);
    firstBand[size_t(c)] = bandOf(first), lastBand[size_t(c)] = bandOf(first + count - 1);
    for (size_t b = firstBand[size_t(c)]; b <= lastBand[size_t(c)]; ++b) ++needed[b];
  }
  std::vector<std::unique_ptr<CDIBImage>> pictures(bands);
  // Pictures of coded bands, made again for later bands in the same memory.
  std::vector<std::unique_ptr<CDIBImage>> spare;
  constexpr size_t kSpare = 2;
  std::vector<char> composited(bands, 0), scheduled(static_cast<size_t>(chunks), 0);

  const unsigned cores = m_nThreads ? m_nThreads : qvma::UsableCores();
  // The bands a chunk's rows may reach over are in memory together, at least.
  size_t span = 1;
  for (int32_t c = 0; c < chunks; ++c) span = std::max(span, lastBand[size_t(c)] - firstBand[size_t(c)] + 1);
  // With fewer than span pictures allowed, the loop that makes the bands would wait for a picture
  // to be released, while the chunk that must release it waits for a band not yet made.
  const size_t limit = std::max<size_t>(span, cores);
  std::mutex lock;
  std::condition_variable changed;
  std::deque<std::function<void()>> tasks;
  size_t inMemory = 0;
  int32_t coded = 0;
  bool failed = false, closing = false;
  std::string failure;

  // The first failure's text is the one reported. Abandon is needed as well, or a writer thread
  // would go on waiting for chunks that will not come.
  auto fail = [&](const std::string& text) {  // with the lock held
    if (!failed) failure = text;
    failed = true;
    jpeg.Abandon();
  };
  // The rows are read without the lock. That holds because a picture is released only when needed
  // reaches zero, which cannot happen before this chunk is counted off, and because the pictures
  // vector never changes its size.
  auto codeChunk = [&](int32_t c) {
    const bool ok = jpeg.CodeChunk(c, [&](int32_t y) {
      const size_t b = bandOf(y);
      return pictures[b]->GetImageRow(y - m_Bands[b].offset);
    });
    std::lock_guard<std::mutex> held(lock);
    if (!ok) fail("Error trying to create export photo");
    ++coded;
    for (size_t b = firstBand[size_t(c)]; b <= lastBand[size_t(c)]; ++b)
      if (--needed[b] == 0) {
        if (spare.size() < kSpare) spare.push_back(std::move(pictures[b]));
        pictures[b].reset();
        --inMemory;
      }
    changed.notify_all();
  };
  const std::vector<std::pair<int32_t, int32_t>> stripColumns = Strips(cores);
  const int32_t strips = int32_t(stripColumns.size());
  std::vector<int32_t> stripsLeft(bands, strips);
  // Composites one strip of band k outside the lock. Only the strip that brings stripsLeft[k] to
  // zero goes on to mark the band and look for chunks to queue.
  auto composite = [&](size_t k, int32_t s) {
    const auto [left, right] = stripColumns[size_t(s)];
    if (m_Composite) m_Composite(k, *pictures[k], left, right);
    std::lock_guard<std::mutex> held(lock);
    if (--stripsLeft[k] > 0) return;
    composited[k] = 1;
    for (int32_t c = 0; c < chunks; ++c) {
      // Only chunks touching band k can have become ready now. A chunk over bands 0 and 1 is
      // queued by whichever of the two is finished last.
      if (scheduled[size_t(c)] || lastBand[size_t(c)] < k || firstBand[size_t(c)] > k) continue;
      bool ready = true;
      for (size_t b = firstBand[size_t(c)]; b <= lastBand[size_t(c)]; ++b) ready = ready && composited[b];
      if (!ready) continue;
      scheduled[size_t(c)] = 1;
      // The queued functions refer to locals of WriteJpeg, so the workers must be joined before it
      // returns.
      tasks.emplace_back([&codeChunk, c] { codeChunk(c); });
    }
    changed.notify_all();
  };
  // One task from the queue on this thread; false when there is none.
  auto runOne = [&](std::unique_lock<std::mutex>& held) {
    if (tasks.empty()) return false;
    std::function<void()> task = std::move(tasks.front());
    tasks.pop_front();
    // The tasks take the same mutex themselves, and a std::mutex cannot be locked twice by one
    // thread. The caller gets the lock back before the return.
    held.unlock();
    if (!failed) task();
    held.lock();
    return true;
  };
  std::vector<std::thread> workers;
  // One worker fewer than cores, since the calling thread runs tasks too. On one core there are no
  // workers and it runs them all.
  for (unsigned t = 1; t < cores; ++t)
    workers.emplace_back([&] {
      std::unique_lock<std::mutex> held(lock);
      for (;;) {
        if (runOne(held)) continue;
        // Looked at only when the queue is empty, so a worker does not leave queued tasks behind.
        if (closing) return;
        changed.wait(held);
      }
    });

  // Beside the output, under a hidden name of this process's own; what a killed export of
  // it left goes first.
  plat::RemoveStaleSaves(plat::ResolvePath(output));
  const std::string temporary = plat::SaveTemporaryName(output);
  // The file's coding follows the chunks on a thread of its own; on one core it comes last.
  bool written = false;
  std::string writeError;
  std::thread writer;
  // Write waits for chunks still to be coded, so it can start early only where other threads code
  // them. Its two results are read after the join below.
  if (cores > 1) writer = std::thread([&] { written = jpeg.Write(temporary, writeError, cores); });

  std::unique_lock<std::mutex> held(lock);
  for (size_t k = 0; k < bands && !failed; ++k) {
    // Keeps the number of pictures in use below the limit. Instead of idling, this thread runs a
    // task, and it sleeps only when the queue is empty.
    while (inMemory >= limit && !failed)
      if (!runOne(held)) changed.wait(held);
    if (failed) break;
    std::unique_ptr<CDIBImage> picture;
    if (!spare.empty()) {
      picture = std::move(spare.back());
      spare.pop_back();
    } else {
      picture = std::make_unique<CDIBImage>();
    }
    // m_Prepare runs without the lock, so that compositing and coding of earlier bands go on
    // meanwhile.
    held.unlock();
    std::string text;
    bool made = m_Prepare(k, *picture, text);
    // The coder takes rows of m_nWidth B, G, R pixels at y - offset from this picture, so a
    // picture of another depth or size must not get into the queue.
    if (made && (picture->IsNull() || picture->GetBPP() != 24 || picture->GetWidth() != m_nWidth ||
                 picture->GetHeight() != m_Bands[k].height))
      made = false;
    held.lock();
    if (!made) {
      fail(text.empty() ? "Error trying to create export photo" : text);
      break;
    }
    // The picture is in place before its tasks are queued, since a worker may start on them as
    // soon as the lock is free.
    pictures[k] = std::move(picture);
    ++inMemory;
    for (int32_t i = 0; i < strips; ++i) tasks.emplace_back([&composite, k, i] { composite(k, i); });
    changed.notify_all();
  }
  // The last bands are still being composited or coded here. Failed chunks count as coded too, but
  // they set failed, which ends the wait.
  while (coded < chunks && !failed)
    if (!runOne(held)) changed.wait(held);
  // Set under the lock, so that a worker between its check and its wait cannot miss the wake-up.
  // The lock must then be given up before the joins, as the workers need it to wake and return.
  closing = true;
  changed.notify_all();
  held.unlock();
  for (std::thread& w : workers) w.join();
  if (writer.joinable())
    writer.join();
  else if (!failed)
    written = jpeg.Write(temporary, writeError, cores);
  if (failed || !written) {
    error = failed ? failure : writeError;
    if (plat::PathExists(temporary)) plat::RemoveFile(temporary);
    return false;
  }
  // Until this rename an existing output is untouched.
  if (!plat::RenameReplace(plat::ResolvePath(temporary), plat::ResolvePath(output))) {
    plat::RemoveFile(temporary);
    error = "Unable to replace " + output;
    return false;
  }
  // The world file of photograph pixels, as GDAL writes it beside a JPEG.
  double transform[6] = {0.0, 1.0, 0.0, double(m_nHeight), 0.0, -1.0};
  GDALWriteWorldFile(output.c_str(), "wld", transform);
  return true;
}

// Bands that leave gaps or overlap are accepted here as long as each lies inside the picture; a
// JPEG of such bands takes the general path below.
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
  if (IsJpegName(output) && TileThePicture(m_Bands, m_nHeight)) return WriteJpeg(output, error);
  // hardware_concurrency may return 0 when the count is not known, and a group of 0 would never
  // advance the loop.
  const unsigned cores = m_nThreads ? m_nThreads : std::max(1u, std::thread::hardware_concurrency());
  // As many bands in memory as there are cores to composite them.
  const size_t group = cores;
  return qvph::WritePhotoFileWithWorld(
      output, m_nWidth, m_nHeight,
      [&](qvma::GeoImage& image, std::string& text) {
        // Ten bands on 4 cores go in groups of 4, 4 and 2. A group's pictures are freed before the
        // next group is made, which bounds the memory.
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
          if (m_Composite) {
            const std::vector<std::pair<int32_t, int32_t>> strips = Strips(cores);
            const size_t m = strips.size();
            qvma::ParallelFor(
                n * m,
                [&](size_t i) {
                  // Job i is strip i % m of band i / m: with 4 strips a band, job 6 is strip 2 of
                  // the group's band 1.
                  m_Composite(first + i / m, *pictures[i / m], strips[i % m].first, strips[i % m].second);
                },
                m_nThreads);
          }
          // Written one after the other on this thread, once the whole group is composited.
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
                                         int32_t photoHeight, int32_t left, int32_t right) const {
  if (!m_pView) return;
  std::vector<uint8_t> row;
  std::vector<char> overlap;
  bool any = false;
  // The scratch buffers belong to this call and are reused from turbine to turbine, so calls
  // running at once for other bands or strips do not share them.
  CompositeScratch scratch{row, overlap, any};
  for (int32_t k : m_pView->m_TurbineOrder)
    if (k >= 0 && k < n)
      CompositeTile(picture, false, k, 0, ht1, vt1, ht2, vt2, photoWidth, photoHeight, scratch, false, left,
                    right);
}

// Spans 100..199, 150..260 and 400..450 in a width of 1000 give the cuts 100, 400 and 451: the
// overlapping spans stay in one strip. A turbine whose file cannot be read is left out without a
// message.
std::vector<int32_t> CQvMontageRender::TurbineFreeCuts(int32_t n, int32_t width) const {
  std::vector<std::pair<int32_t, int32_t>> spans;
  if (m_pView)
    for (int32_t k : m_pView->m_TurbineOrder) {
      CQvMontageBlur blur;
      if (k < 0 || k >= n || !blur.Init(TurbineImagePath(k, 0), false)) continue;
      spans.emplace_back(blur.m_nHMin, blur.m_nHMin + blur.m_nHSize - 1);
      blur.Close();
    }
  std::sort(spans.begin(), spans.end());
  std::vector<int32_t> cuts;
  int32_t reach = INT32_MIN;  // the last column covered so far
  for (const auto& [from, to] : spans) {
    // At least one free column must lie before the span, so spans that merely touch are not
    // parted. The first span gets a cut at its left edge unless it starts at or before column 0.
    if (from > reach + 1 && from > 0 && from < width) cuts.push_back(from);
    reach = std::max(reach, to);
  }
  // Past the last turbine any column will do.
  if (reach < width - 1) cuts.push_back(std::max(reach + 1, 1));
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  return cuts;
}
