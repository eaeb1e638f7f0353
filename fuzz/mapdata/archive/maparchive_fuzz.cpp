// The map archive as the map view reads it: the container's directory and every member it
// names, then the archive with its tile tree; the tiles of each level over the archive's
// extent are loaded in their display layout and every pixel byte is read.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzzsupport.h"
#include "mapdata/archive/levelindex.h"
#include "mapdata/archive/maparchive.h"
#include "mapdata/archive/maparchiveimage.h"
#include "mapdata/archive/maparchiveio.h"
#include "mapdata/archive/maptile.h"

namespace {

volatile uint32_t g_sink;

uint32_t Sum(const uint8_t* p, size_t n) {
  uint32_t s = 0;
  for (size_t i = 0; i < n; ++i) s += p[i];
  return s;
}

void ReadMembers(const std::string& path) {
  smrt::ref_ptr<qvma::MapArchiveIO> io = new qvma::MapArchiveIO;
  if (!io->OpenRead(path, "mapa")) return;
  uint32_t sum = 0;
  for (const auto& [name, entry] : io->GetNameMap()) {
    int32_t count = 0;
    uint8_t* buffer = nullptr;
    if (io->ReadMAPX(name, count, buffer)) {
      QV_FUZZ_CHECK(count >= 0 && int64_t(count) <= entry.second);
      sum += Sum(buffer, size_t(count));
    }
    delete[] buffer;
    std::string bytes;
    if (io->ReadMemberBytes(name, bytes)) {
      QV_FUZZ_CHECK(int64_t(bytes.size()) == entry.second);
    }
    smrt::ref_ptr<qvma::MapArchiveImage> image = io->ReadPNG(name, nullptr, 0);
    if (image && image->m_pData) sum += Sum(image->m_pData, image->DataBytes());
  }
  io->Close(true);
  g_sink = sum;
}

void ReadArchive(const std::string& path) {
  smrt::ref_ptr<qvma::MapArchive> a = new qvma::MapArchive;
  if (!a->OpenArchive(path)) return;
  uint32_t sum = 0;
  const qv::GeoRegion extent = a->GetExtent();
  const int32_t levels = std::min(a->GetNumLevels(), 6);
  for (int32_t level = 1; level <= levels; ++level) {
    a->m_nActiveLevel = uint32_t(level);
    const auto& tiles = a->GenerateDisplayVect(extent, 0);
    for (size_t i = 0; i < tiles.size() && i < 64; ++i) {
      qvma::MapTile* tile = tiles[i].get();
      uint8_t* pixels = a->LoadImage(tile, nullptr, 0);
      if (!pixels) continue;
      const size_t row = (size_t(tile->m_nWidth) * size_t(tile->DisplayBytesPerPixel()) + 3) / 4 * 4;
      sum += Sum(pixels, row * size_t(tile->m_nHeight));
      delete[] pixels;
      tile->UnloadImage();
    }
  }
  int32_t cW = 0, rS = 0, cE = 0, rN = 0;
  a->GetPixelWindow(extent.XMin(), extent.YMin(), extent.XMax(), extent.YMax(), cW, rS, cE, rN);
  // The window saturates at the 32-bit bounds: summed wide.
  g_sink = sum + uint32_t(int64_t{cW} + rS + cE + rN);
  a->CloseArchive(true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string path = qvfuzz::WriteInput(data, size, "input.mapa");
  ReadMembers(path);
  ReadArchive(path);
  int32_t levels = 0, across = 0, down = 0, width = 0, height = 0;
  qvma::MapArchive::ProbeArchive(path, &levels, &across, &down, &width, &height);
  return 0;
}
