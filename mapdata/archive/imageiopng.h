#pragma once
// PNG coding of archive tile images through libpng. The memory layout of decoded pixels
// (row order, blue first, filler byte, row alignment, palette expansion) follows the
// named options of the process-wide qv::Options list, read at the start of every call.
#include "foundation/errors/errorbase.h"
#include "foundation/referenced.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>

namespace qvma {

class MapArchiveImage;

// Empties the process-wide option list and sets the PNG options in the archive code's
// order: the four switches as "TRUE"/"FALSE", then FILLER and PACKING.
void SetPNGOptionList(bool expandPalette, bool transparency, bool topDown, bool bgrSwitch,
                      int32_t filler = 0, int32_t packing = 4);

class ImageIOPNG : public smrt::Referenced {
 public:
  ImageIOPNG() = default;
  ~ImageIOPNG() override = default;

  // Decodes one PNG stream. With a buffer the pixels go there (it must hold the image);
  // the image owns its data either way. Null with 10024 for a stream that is not an
  // 8-bit index, RGB or RGBA PNG, or that is damaged; 15015 when memory runs out.
  smrt::ref_ptr<MapArchiveImage> ReadPNG(std::istream& in, void* buffer, size_t bufferSize);
  // The same with the options as they stand in this coder, the process-wide list left
  // alone: coders on several threads at once.
  smrt::ref_ptr<MapArchiveImage> Decode(std::istream& in, void* buffer, size_t bufferSize);
  // Codes the image (format 6400, 6407, 6408, 32992 or 32993) as a PNG stream. 10025 when
  // refused or when the library fails.
  bool WritePNG(std::ostream& out, const MapArchiveImage* image);
  // Loads the six options from qv::Options; a missing option keeps its value.
  void ReadOptions();

  const qv::ErrorBase& GetErrorBase() const { return m_Error; }

  bool m_bExpandPalette = false;
  bool m_bTransparency = false;
  bool m_bTopDown = true;
  bool m_bBGRSwitch = false;
  int32_t m_nFiller = 0;
  int32_t m_nPacking = 4;

 private:
  qv::ErrorBase m_Error;
};

}  // namespace qvma
