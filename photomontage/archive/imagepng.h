#pragma once
// PNG coding of frame archive members, on the map code's libpng coder. The frame archive
// keeps its own options (blue first, top-down rows, no palette expansion); they are handed
// to the coder through the process-wide option list for the length of one call and the
// list is then put back, so the map archives' own settings survive.
#include "foundation/errors/errorbase.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace qvar {

class ArchiveImage;

class ImagePNG : public qv::ErrorBase {
 public:
  // Decodes one PNG into a new image (its pixels in the buffer when one is given; the
  // image owns its data either way). Null with 10024 for a stream that is not an 8-bit
  // index, RGB or RGBA PNG, is damaged, or does not fit the buffer; 15015 out of memory.
  std::unique_ptr<ArchiveImage> ReadPNG(std::istream& in, void* buffer, size_t size);
  // Codes the image at the stream's position. 10025 when refused or the library fails.
  bool WritePNG(std::ostream& out, const ArchiveImage* image);

  // While one lives, the process-wide option list holds these options; the list is
  // restored when it ends. Coding under one scope may run on many threads at once.
  class OptionScope {
   public:
    explicit OptionScope(const ImagePNG& options);
    ~OptionScope();
    OptionScope(const OptionScope&) = delete;
    OptionScope& operator=(const OptionScope&) = delete;

   private:
    std::vector<std::string> m_Saved;
  };
  // WritePNG into bytes with the option list as it stands (inside an OptionScope); safe
  // to call from several threads.
  static bool Encode(const ArchiveImage& image, std::string& bytes, qv::ErrorBase& error);

  bool m_bExpandPalette = false;
  bool m_bTopDown = true;
  bool m_bBGRSwitch = true;
  int32_t m_nFiller = 0;  // 1 adds a fourth byte 0 after each RGB pixel, 2 adds 255
  int32_t m_nPacking = 4;
};

}  // namespace qvar
