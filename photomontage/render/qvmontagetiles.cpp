// Rendered turbines into the tiles of a tiled photograph, written as a new tiled archive.
#include "foundation/errors/errorlist.h"
#include "foundation/errors/logstream.h"
#include "foundation/images/dibimage.h"
#include "foundation/images/dibworld.h"
#include "foundation/threading/parallelfor.h"
#include "mapdata/archive/maparchivecreate.h"
#include "photomontage/horizon/horizonmodel.h"
#include "photomontage/photo/photocontrol.h"
#include "photomontage/render/qvmontagerender.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <filesystem>
#include <string>
#include <vector>

// Draws the turbines into a copy of a tiled photograph and returns the new archive opened for
// reading, or null after showing a message. Tiles of the highest-numbered level go through row by
// row: loaded or filled with a plain colour, composited and coded in parallel, then written in
// column order. The new index lives inside the photo from CreateNewIndex to FreeNewIndex, so the
// creator may be used only between those two calls. A failure clears ok, which ends the loops but
// still lets the archive writer be closed.
std::unique_ptr<qvph::PhotoControl> CQvMontageRender::AddTurbinesToArchive(
    qvph::PhotoControl& photo, int32_t n, bool showPhoto, uint32_t background,
    CProgressCallback* progress) {
  std::ostream& log = GetLogStream(3);
  int32_t levels = 0, columns = 0, rows = 0;
  photo.GetArchiveInfo(levels, columns, rows);
  log << "AddTurbinesToArchive() - nturbs " << n << ", nframes " << 1 << ", nlevels " << levels
      << ", nxtiles " << columns << ", nytiles " << rows << '\n';
  if (levels == 0 || columns == 0 || rows == 0) {
    plat::MessageBox("Error archive does not exist.");
    return nullptr;
  }
  const int32_t level = levels - 1;
  const int32_t W = photo.GetWidth(), H = photo.GetHeight();
  const std::string output = plat::ResolvePath(
      plat::JoinPath(m_strProjectFolder, plat::NormalisePath(kRenderedArchive)));
  plat::CreateFolders(std::filesystem::path(output).parent_path().string());
  plat::RemoveFile(output);
  if (!photo.CreateNewIndex(output, progress) || !photo.GetNewIndex()) {
    // The message is copied out before FreeNewIndex, since the index that may hold it goes with
    // that call.
    const std::string message = photo.GetNewIndex() ? photo.GetNewIndex()->GetErrorMessage()
                                                    : GetErrorList().GetText();
    photo.FreeNewIndex();
    plat::MessageBox(message);
    return nullptr;
  }
  qvma::MapArchiveCreate& creator = *photo.GetNewIndex();
  // Keeps the view's drawing order but drops indices outside 0 to n - 1. Without a view the list
  // stays empty and the tiles pass through with no turbine drawn.
  std::vector<int32_t> order;
  if (m_pView)
    for (int32_t k : m_pView->m_TurbineOrder)
      if (k >= 0 && k < n) order.push_back(k);

  bool ok = true;
  bool first = true;
  const size_t across = static_cast<size_t>(columns);
  std::vector<std::unique_ptr<CDIBImage>> work(across);
  std::vector<std::string> coded(across);
  std::vector<qv::ErrorBase> errors(across);
  struct Edges {
    int32_t left, lower, right, upper;
  };
  std::vector<Edges> edges(across);
  for (int32_t r = 0; ok && r < rows; ++r) {
    // The row's tiles stay in memory for the row.
    photo.BeginTileFrame();
    for (int32_t c = 0; ok && c < columns; ++c) {
      int32_t w = 0, h = 0, left = 0, top = 0, right = 0, bottom = 0;
      photo.GetTileInfo(level, c, r, w, h, left, top, right, bottom);
      auto image = std::make_unique<CDIBImage>();
      if (showPhoto) {
        CDIBWorld* tile = photo.GetTileImage(level, c, r);
        if (!tile || tile->IsNull()) {
          log << "Retrieved image tile is NULL\n";
          ok = false;
          break;
        }
        GetLogStream(4) << "Retrieved tile - nxb,nyb,pTile   : " << c << ", " << r << ", "
                        << static_cast<const void*>(tile) << '\n';
        ok = image->CreateFrom(24, tile, true, false, false, false);
      } else {
        // White, black, or the colour (0x00BBGGRR).
        const uint32_t colour = background;
        // The low byte is red: 0x00FF8000 gives fill 2 and the bytes 0, 128 and 255.
        const int32_t fill = colour == 0xFFFFFF ? 1 : colour == 0 ? 0 : 2;
        ok = image->CreateImage(24, w, h, fill, uint8_t(colour), uint8_t(colour >> 8),
                                uint8_t(colour >> 16));
      }
      if (!ok) break;
      // Rows of the tile counted upward from the photograph's bottom edge.
      edges[size_t(c)] = {left, H - bottom, right - 1, H - top - 1};
      work[size_t(c)] = std::move(image);
    }
    // Reached on failure too, as the break leaves only the column loop, so the frame opened for
    // the row is closed before the outer loop ends.
    photo.EndTileFrame();
    if (!ok) break;
    for (int32_t k : order) log << "AddTurbineToDIB() - turbine : " << TurbineImagePath(k, 0) << '\n';
    // Each tile composited and coded on its own core, then written in column order. The
    // frame writer, when there is one, hears of the blocks of the first tile, in order.
    creator.PrepareCoding();
    const bool firstRow = first;
    first = false;
    qvma::ParallelFor(
        across,
        [&](size_t c) {
          CDIBImage& image = *work[c];
          std::vector<uint8_t> rowBuffer;
          std::vector<char> overlap;
          bool any = false;
          CompositeScratch scratch{rowBuffer, overlap, any};
          const Edges& e = edges[c];
          for (int32_t k : order)
            CompositeTile(image, firstRow && c == 0, k, 0, e.left, e.lower, e.right, e.upper, W, H,
                          scratch, false);
          // The slots are reused row after row, so they start each tile empty.
          errors[c].ClearError();
          creator.CodeNewImage(level, int32_t(c), r, size_t(image.GetRowLength()),
                               image.GetBits(), coded[c], errors[c]);
        },
        m_pFrameWriter ? 1 : m_nThreads);
    for (int32_t c = 0; ok && c < columns; ++c) {
      if (errors[size_t(c)].IsError()) {
        // Handed to the creator, because the message shown at the end is read from there.
        creator.m_Error.CopyError(errors[size_t(c)]);
        ok = false;
      } else {
        ok = creator.WriteNewImage(level, c, r, coded[size_t(c)]);
      }
      // Swapping with an empty string gives the memory back, which clear() need not do.
      std::string().swap(coded[size_t(c)]);
      work[size_t(c)].reset();
    }
  }
  const bool tilesDone = ok;
  // Create comes first in the expression so that it runs even after a failed tile, and its
  // argument tells it of the failure.
  ok = creator.Create(tilesDone) && tilesDone;
  const std::string message = creator.GetErrorMessage();
  photo.FreeNewIndex();
  log << "AddTurbinesToArchive() completed\n";
  if (!ok) {
    plat::MessageBox(message);
    return nullptr;
  }
  auto rendered = std::make_unique<qvph::PhotoControl>();
  rendered->m_folders = photo.m_folders;
  rendered->m_makeProgress = photo.m_makeProgress;
  if (!rendered->OpenArchive(output)) {
    plat::MessageBox(rendered->GetErrorText());
    return nullptr;
  }
  return rendered;
}
