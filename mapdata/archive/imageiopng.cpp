/*
 * Decodes and codes archive tile images as PNG through libpng. ReadPNG loads the process-wide
 * options and passes on to Decode, which runs DecodePng and wraps the pixels in an image; WritePNG
 * loads the same options, maps the pixel format to a PNG colour type and runs EncodePng. Library
 * errors leave by longjmp, so the two functions that call libpng keep to plain data and hand
 * results back in a struct, from which the callers fill m_Error.
 */
#include "mapdata/archive/imageiopng.h"

#include "mapdata/archive/maparchiveimage.h"
#include "mapdata/objects/options.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <memory>
#include <new>
#include <ostream>
#include <vector>

namespace qvma {

namespace {

// libpng reports its errors here; the message ends the call through the jump buffer.
struct PngErrorSink {
  // A fixed array, because a string object would need a destructor; longer messages are cut to 199
  // characters.
  char message[200] = {};
};

// libpng requires that an error handler does not return. The message is copied first, as the jump
// abandons the library's frames.
void OnPngError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<PngErrorSink*>(png_get_error_ptr(png));
  if (sink) std::snprintf(sink->message, sizeof sink->message, "%s", message ? message : "");
  png_longjmp(png, 1);
}

// An empty handler replaces libpng's default one, which prints warnings to the console.
void OnPngWarning(png_structp, png_const_charp) {}

void ReadFromStream(png_structp png, png_bytep data, png_size_t length) {
  auto* in = static_cast<std::istream*>(png_get_io_ptr(png));
  in->read(reinterpret_cast<char*>(data), std::streamsize(length));
  // libpng counts on getting all the bytes it asked for, so a short read must become an error.
  // png_error does not return.
  if (in->gcount() != std::streamsize(length)) png_error(png, "Read past end of data");
}

void WriteToStream(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::ostream*>(png_get_io_ptr(png));
  out->write(reinterpret_cast<const char*>(data), std::streamsize(length));
  if (!out->good()) png_error(png, "Write failed");
}

void FlushStream(png_structp png) {
  auto* out = static_cast<std::ostream*>(png_get_io_ptr(png));
  out->flush();
}

// Filled by DecodePng and read after it has returned, so nothing here may point into libpng's
// structures.
struct ReadResult {
  int32_t error = 0;
  char text[200] = {};
  uint32_t width = 0, height = 0;
  int32_t format = 0;
  size_t rowBytes = 0;
  uint8_t* data = nullptr;
  // True when data was allocated by the decoder, false when it is the caller's buffer; it decides
  // who frees the pixels if no image can be made.
  bool ownsAllocated = false;
  int paletteCount = 0;
  uint32_t palette[256] = {};
};

void SetResultError(ReadResult& r, int32_t number, const char* text) {
  r.error = number;
  std::snprintf(r.text, sizeof r.text, "%s", text);
}

// All libpng work of a read in one frame without C++ objects, so that a jump out of the
// library skips no destructor. Row pointers live in memory this frame frees itself.
void DecodePng(std::istream& in, const ImageIOPNG& opt, void* buffer, size_t bufferSize,
               ReadResult& r) {
  PngErrorSink sink;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  if (!png) {
    SetResultError(r, 10024, "Create read structure");
    return;
  }
  png_infop info = png_create_info_struct(png);
  png_infop endInfo = png_create_info_struct(png);
  // Both pointers change after setjmp and are read after a jump back. Without volatile on the
  // pointers themselves their values would then be indeterminate.
  png_bytep* volatile rows = nullptr;
  uint8_t* volatile allocated = nullptr;
  if (!info || !endInfo) {
    // Either structure may be the one that failed, so only those that exist are passed for
    // destruction.
    png_destroy_read_struct(&png, info ? &info : nullptr, endInfo ? &endInfo : nullptr);
    SetResultError(r, 10024, "Create info structure");
    return;
  }
  // Every later failure, from libpng or from the checks below, lands here. Both pointers may still
  // be null, which free and delete[] accept.
  if (setjmp(png_jmpbuf(png))) {
    std::free(rows);
    delete[] allocated;
    png_destroy_read_struct(&png, &info, &endInfo);
    // An error recorded before the jump keeps its own number and text; otherwise the library's
    // message is used.
    if (!r.error) SetResultError(r, 10024, sink.message[0] ? sink.message : "Decoding failed");
    r.data = nullptr;
    return;
  }

  png_byte signature[8];
  in.read(reinterpret_cast<char*>(signature), 8);
  if (in.gcount() != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    SetResultError(r, 10024, "Check signature");
    png_longjmp(png, 1);
  }
  png_set_read_fn(png, &in, ReadFromStream);
  // The signature has already been taken from the stream. Without this call libpng would look for
  // those 8 bytes again and fail.
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);

  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colourType = 0;
  png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);

  int32_t format = 0;
  const bool palette = colourType == PNG_COLOR_TYPE_PALETTE;
  // A filler byte turns three-byte pixels into four, so the reported format becomes kRGBA.
  // Greyscale images match no branch and are refused.
  if (colourType == PNG_COLOR_TYPE_RGB)
    format = opt.m_nFiller ? kRGBA : kRGB;
  else if (colourType == PNG_COLOR_TYPE_RGB_ALPHA)
    format = kRGBA;
  else if (palette)
    format = opt.m_bExpandPalette ? (opt.m_nFiller ? kRGBA : kRGB) : kColourIndex;
  else {
    SetResultError(r, 10024, "Image not index, RGB or RGBA");
    png_longjmp(png, 1);
  }
  // This refuses palettes of 1, 2 or 4 bits as well as 16-bit colour.
  if (bitDepth != 8) {
    SetResultError(r, 10024, "Image not unsigned byte");
    png_longjmp(png, 1);
  }

  const bool expanded = palette && opt.m_bExpandPalette;
  if (expanded) png_set_palette_to_rgb(png);
  // Palette indices have no colour order, so blue first applies only to real colour pixels.
  if (opt.m_bBGRSwitch && (!palette || expanded)) png_set_bgr(png);
  // An option value of 2 fills with 255 and any other nonzero value with 0. Images with their own
  // alpha channel get no filler.
  if (opt.m_nFiller && (colourType == PNG_COLOR_TYPE_RGB || expanded))
    png_set_filler(png, opt.m_nFiller == 2 ? 255 : 0, PNG_FILLER_AFTER);
  // Must follow the transformations and come before png_get_rowbytes, which then gives the size of
  // the converted rows.
  png_read_update_info(png, info);

  const size_t packing = opt.m_nPacking > 0 ? size_t(opt.m_nPacking) : 1;
  // Rounds the row up to a multiple of the packing: 5 RGB pixels take 15 bytes, and packing 4
  // makes that 16. A packing of 0 or less counts as 1.
  const size_t rowBytes = (png_get_rowbytes(png, info) + packing - 1) / packing * packing;
  const size_t imageBytes = rowBytes * height;
  uint8_t* data = nullptr;
  if (buffer) {
    if (bufferSize < imageBytes) {
      std::snprintf(r.text, sizeof r.text, "Buffer size %d too small, need %d bytes for data",
                    int(bufferSize), int(imageBytes));
      r.error = 10024;
      png_longjmp(png, 1);
    }
    data = static_cast<uint8_t*>(buffer);
  } else {
    // The nothrow form returns null, so running out of memory takes the same cleanup path as other
    // failures. An empty image still gets one byte.
    allocated = new (std::nothrow) uint8_t[imageBytes ? imageBytes : 1];
    if (!allocated) {
      std::snprintf(r.text, sizeof r.text, "Allocating %d bytes for data", int(imageBytes));
      r.error = 15015;
      png_longjmp(png, 1);
    }
    data = allocated;
  }
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * (height ? height : 1)));
  if (!rows) {
    std::snprintf(r.text, sizeof r.text, "Allocating %d bytes for row_p",
                  int(sizeof(png_bytep) * height));
    r.error = 15015;
    png_longjmp(png, 1);
  }
  for (png_uint_32 i = 0; i < height; ++i) {
    // libpng delivers the top row first. Bottom-up with height 3, row 0 goes to offset 2 *
    // rowBytes and row 2 to offset 0.
    const size_t row = opt.m_bTopDown ? i : height - 1 - i;
    rows[i] = data + row * rowBytes;
  }
  // Padding bytes of the rows are not written by the library.
  if (rowBytes > png_get_rowbytes(png, info)) {
    const size_t used = png_get_rowbytes(png, info);
    for (png_uint_32 i = 0; i < height; ++i)
      std::memset(data + size_t(i) * rowBytes + used, 0, rowBytes - used);
  }
  png_read_image(png, rows);
  png_read_end(png, endInfo);
  std::free(rows);
  // Cleared because a later libpng call could still jump back, and the cleanup would free the rows
  // a second time.
  rows = nullptr;

  // Copied before the structures are destroyed, since entries points into memory libpng owns.
  // Colours are packed with red highest: 255, 128, 0 becomes 0xFF8000. The palette is copied even
  // when the pixels were expanded.
  if (palette && png_get_valid(png, info, PNG_INFO_PLTE)) {
    png_colorp entries = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &entries, &count);
    if (count > 256) count = 256;
    for (int i = 0; i < count; ++i)
      r.palette[i] =
          (uint32_t(entries[i].red) << 16) | (uint32_t(entries[i].green) << 8) | entries[i].blue;
    r.paletteCount = count;
  }
  png_destroy_read_struct(&png, &info, &endInfo);
  r.width = width;
  r.height = height;
  r.format = format;
  r.rowBytes = rowBytes;
  r.data = data;
  r.ownsAllocated = allocated != nullptr;
}

// Carries the request into EncodePng and the outcome back; an error of 0 means that the image was
// written.
struct WriteJob {
  const MapArchiveImage* image;
  int colourType;
  bool bgr;
  bool topDown;
  int32_t error = 0;
  char text[200] = {};
};

void EncodePng(std::ostream& out, WriteJob& job) {
  PngErrorSink sink;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  if (!png) {
    job.error = 10025;
    std::snprintf(job.text, sizeof job.text, "Create write structure");
    return;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    job.error = 10025;
    std::snprintf(job.text, sizeof job.text, "Create info structure");
    return;
  }
  // Volatile for the same reason as in DecodePng: set after setjmp and freed after a jump.
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    std::free(rows);
    png_destroy_write_struct(&png, &info);
    if (!job.error) {
      job.error = 10025;
      std::snprintf(job.text, sizeof job.text, "Set error handling");
    }
    return;
  }
  const MapArchiveImage* image = job.image;
  png_set_write_fn(png, &out, WriteToStream, FlushStream);
  png_set_IHDR(png, info, image->m_nWidth, image->m_nHeight, 8, job.colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Level -1 is zlib's own default compromise between speed and size.
  png_set_compression_level(png, -1);
  png_color entries[256];
  if (job.colourType == PNG_COLOR_TYPE_PALETTE) {
    for (int i = 0; i < 256; ++i) {
      // All 256 entries are written, black ones when the image has no palette.
      const uint32_t c = image->m_Palette ? image->m_Palette->m_entries[i] : 0;
      entries[i].red = png_byte(c >> 16);
      entries[i].green = png_byte(c >> 8);
      entries[i].blue = png_byte(c);
    }
    png_set_PLTE(png, info, entries, 256);
  }
  const png_uint_32 height = image->m_nHeight;
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * (height ? height : 1)));
  if (!rows) {
    job.error = 15015;
    std::snprintf(job.text, sizeof job.text, "Allocating %d bytes for rows",
                  int(sizeof(png_bytep) * height));
    png_longjmp(png, 1);
  }
  const size_t rowBytes = image->RowBytes();
  for (png_uint_32 i = 0; i < height; ++i) {
    // PNG wants the top row first, so a bottom-up image is handed over from its last stored row.
    const size_t row = job.topDown ? i : height - 1 - i;
    rows[i] = image->m_pData + row * rowBytes;
  }
  png_write_info(png, info);
  // Swaps red and blue in libpng's copy of each row, so the image's own pixels stay as they are.
  if (job.bgr) png_set_bgr(png);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::free(rows);
  rows = nullptr;
}

}  // namespace

void SetPNGOptionList(bool expandPalette, bool transparency, bool topDown, bool bgrSwitch,
                      int32_t filler, int32_t packing) {
  qv::Options& options = qv::Options::Instance();
  // Options set earlier by other code are lost too, so a caller that needs them must set them
  // again.
  options.Clear();
  options.SetOption("EXPANDPALETTE", expandPalette ? "TRUE" : "FALSE");
  options.SetOption("TRANSPARENCY", transparency ? "TRUE" : "FALSE");
  options.SetOption("TOPDOWN", topDown ? "TRUE" : "FALSE");
  options.SetOption("BGRSWITCH", bgrSwitch ? "TRUE" : "FALSE");
  options.SetOptionInt("FILLER", filler);
  options.SetOptionInt("PACKING", packing);
}

void ImageIOPNG::ReadOptions() {
  qv::Options& options = qv::Options::Instance();
  options.GetOptionBool("EXPANDPALETTE", &m_bExpandPalette);
  options.GetOptionBool("TRANSPARENCY", &m_bTransparency);
  options.GetOptionBool("TOPDOWN", &m_bTopDown);
  options.GetOptionBool("BGRSWITCH", &m_bBGRSwitch);
  options.GetOptionInt("FILLER", &m_nFiller);
  options.GetOptionInt("PACKING", &m_nPacking);
}

smrt::ref_ptr<MapArchiveImage> ImageIOPNG::ReadPNG(std::istream& in, void* buffer,
                                                   size_t bufferSize) {
  ReadOptions();
  return Decode(in, buffer, bufferSize);
}

// Touches only this coder's options and error, so parallel use needs a separate coder for each
// thread.
smrt::ref_ptr<MapArchiveImage> ImageIOPNG::Decode(std::istream& in, void* buffer,
                                                  size_t bufferSize) {
  static const char* kWhere = "ImageIOPNG::ReadPNG()";
  // Owned here, outside the frame that libpng jumps within, so it is released normally on every
  // return.
  auto result = std::make_unique<ReadResult>();
  DecodePng(in, *this, buffer, bufferSize, *result);
  if (result->error) {
    m_Error.SetError(result->error, result->text, kWhere);
    return nullptr;
  }
  smrt::ref_ptr<MapArchiveImage> image = new (std::nothrow) MapArchiveImage;
  if (!image) {
    // A caller's buffer is left alone; only pixels allocated by the decoder are freed.
    if (result->ownsAllocated) delete[] result->data;
    m_Error.SetError(15015, "Allocating image", kWhere);
    return nullptr;
  }
  image->SetImage(result->width, result->height, result->format, m_nPacking, result->data);
  if (result->paletteCount > 0 && image->m_Palette) {
    // Entries the file does not define stay 0: with 16 colours, entries 16 to 255 are black.
    uint32_t table[256] = {};
    std::memcpy(table, result->palette, sizeof(uint32_t) * size_t(result->paletteCount));
    image->m_Palette->SetEntries(table);
  }
  return image;
}

bool ImageIOPNG::WritePNG(std::ostream& out, const MapArchiveImage* image) {
  static const char* kWhere = "ImageIOPNG::WritePNG()";
  if (!image || !image->m_pData) {
    m_Error.SetError(10025, "Image or data is NULL", kWhere);
    return false;
  }
  ReadOptions();
  WriteJob job{image, 0, false, m_bTopDown};
  switch (image->m_nPixelFormat) {
    case kColourIndex:
      job.colourType = PNG_COLOR_TYPE_PALETTE;
      break;
    case kRGB:
      job.colourType = PNG_COLOR_TYPE_RGB;
      break;
    case kRGBA:
      job.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
      break;
    // PNG has no blue-first colour type, so these pixels are coded as RGB with the swap turned on.
    case kBGR:
      job.colourType = PNG_COLOR_TYPE_RGB;
      job.bgr = true;
      break;
    case kBGRA:
      job.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
      job.bgr = true;
      break;
    default:
      m_Error.SetError(10025, "ColourType invalid", kWhere);
      return false;
  }
  EncodePng(out, job);
  if (job.error) {
    m_Error.SetError(job.error, job.text, kWhere);
    return false;
  }
  out.flush();
  return true;
}

}  // namespace qvma
