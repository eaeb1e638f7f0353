/*
 * Keeps a picture of 8, 24 or 32 bits in one bottom-up buffer, with a 256-entry colour table and a
 * packed header that repeats size and colours, and loads, saves, copies, scales and recolours it.
 * A new picture is built in a fixed order: the old one is destroyed, pixels are allocated, then
 * geometry, colour table and header follow, each using what the step before has set. GDAL reads
 * and writes the files. A registered error number and its text stay in the object, and can outlive
 * the pixels, so that a caller can ask for the message after a failure.
 */
#include "foundation/images/dibimage.h"

#include "foundation/errors/errorbase.h"
#include "foundation/errors/errorlist.h"
#include "foundation/images/gdalsupport.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* fmt, ...) {
  // Longer results are cut at 4095 characters; vsnprintf never writes beyond the size it is given.
  char buf[4096];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return buf;
}

void Notice(const std::string& text) {
  plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Information);
}

int32_t RowLengthOf(int32_t bits, int32_t width) {
  // Rows are padded to whole 32-bit words. Five pixels of 24 bits are 120 bits, which need 4
  // words, so the row takes 16 bytes and not 15. The product is formed in 64 bits because a wide
  // picture could overflow 32.
  return static_cast<int32_t>(((static_cast<int64_t>(width) * bits + 31) / 32) * 4);
}

}  // namespace

// The numbers 1 to 5 index the two extension tables below and the driver names in SaveDIB and,
// less one, the arrays in BuildFilterTable. A new format has to be added to all of them in the
// same position; 0 means not recognised.
int32_t GetImageFileType(const std::string& path) {
  const std::string ext = qvgdal::UpperExtension(path);
  if (ext == "BMP") return 1;
  if (ext == "JPG" || ext == "JPEG" || ext == "JPE" || ext == "JFIF") return 2;
  if (ext == "GIF") return 3;
  if (ext == "TIF" || ext == "TIFF") return 4;
  if (ext == "PNG") return 5;
  return 0;
}

std::string GetWorldExtensionOfType(int32_t type) {
  static const char* k[] = {"", "bpw", "jgw", "gfw", "tfw", "pgw"};
  return type >= 1 && type <= 5 ? k[type] : "";
}

std::string GetImageExtensionOfType(int32_t type) {
  static const char* k[] = {"", "bmp", "jpg", "gif", "tif", "png"};
  return type >= 1 && type <= 5 ? k[type] : "";
}

std::string GetWorldFileExtension(const std::string& path) {
  return GetWorldExtensionOfType(GetImageFileType(path));
}

// Six levels per colour, 51 apart, with red running fastest. Blue 102, green 0 and red 255 are
// levels 2, 0 and 5, so they sit at 2 * 36 + 0 * 6 + 5 = 77. CreateFrom computes indices with the
// same order and recognises this table by the red value 51 in entry 1, so neither can change
// alone.
void FillColourCubePalette(RGBQuad* t) {
  for (int b = 0; b < 6; ++b)
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r)
        t[b * 36 + g * 6 + r] = {static_cast<uint8_t>(b * 51), static_cast<uint8_t>(g * 51),
                                 static_cast<uint8_t>(r * 51), 0};
  for (int i = 216; i < 256; ++i) t[i] = {255, 255, 255, 0};
}

// Five levels, 63 apart, fill only 125 entries (0 to 252 per colour) and leave the rest for
// BuildAdaptivePalette. The red value 63 in entry 1 is the mark by which FindExtraColour and
// CreateFrom know this layout.
void FillSmallColourCubePalette(RGBQuad* t) {
  for (int b = 0; b < 5; ++b)
    for (int g = 0; g < 5; ++g)
      for (int r = 0; r < 5; ++r)
        t[b * 25 + g * 5 + r] = {static_cast<uint8_t>(b * 63), static_cast<uint8_t>(g * 63),
                                 static_cast<uint8_t>(r * 63), 0};
  for (int i = 125; i < 256; ++i) t[i] = {255, 255, 255, 0};
}

void RGBQuadsToPaletteEntries(const RGBQuad* q, PaletteEntry* e, int32_t count) {
  for (int32_t i = 0; i < count; ++i) e[i] = {q[i].rgbRed, q[i].rgbGreen, q[i].rgbBlue, 0};
}

CDIBImage::CDIBImage() { ResetImage(); }

CDIBImage::~CDIBImage() = default;

// Puts the descriptive fields back to their start values but frees nothing: pixels, colour table
// and header are emptied by DestroyImage before it calls this.
void CDIBImage::ResetImage() {
  m_imageType = 0;
  m_filterIndex = 1;
  m_nError = 0;
  m_errorText.clear();
  m_fileName.clear();
  m_ownScaler = 0;
  m_transparentColour = m_transparentIndex = false;
  m_transparentRed = m_transparentGreen = m_transparentBlue = m_transparentIndexValue = 0;
  m_orientation = 2;
  m_pBits = m_pixels.empty() ? nullptr : m_pixels.data();
  m_width = m_height = m_bitsPerPixel = m_rowLength = 0;
  m_entryCount = 0;
}

void CDIBImage::DestroyImage(bool keepError) {
  // Copied first, because ResetImage clears both. Failure paths pass keepError as true so that the
  // reason can still be read once the half-made picture is gone.
  const int32_t error = m_nError;
  const std::string text = m_errorText;
  // Swapping with a temporary really releases the memory; clear() would keep the capacity.
  std::vector<uint8_t>().swap(m_pixels);
  m_colourTable.clear();
  m_paletteEntries.clear();
  m_hasPalette = false;
  m_bitmapInfo.clear();
  // The filter table belongs to the image's life, not to its bitmap.
  const int32_t built = m_filterTableBuilt;
  ResetImage();
  m_filterTableBuilt = built;
  if (keepError) {
    m_nError = error;
    m_errorText = text;
  }
}

void CDIBImage::Close() { DestroyImage(false); }

void CDIBImage::SetError(int32_t number, const std::string& text) {
  m_nError = number;
  m_errorText = text;
}

std::string CDIBImage::GetErrorMessage() {
  // 15001 carries its complete message in the text (see StretchToImage), so it bypasses the error
  // list. For other numbers the text is only the added detail.
  if (m_nError == 15001) return m_errorText;
  if (m_nError == 0) return "There is no error number registered in CDIBImage." + m_errorText;
  qv::ErrorBase error;
  error.SetError(m_nError, m_errorText.c_str(), "CDIBImage");
  return error.BuildMessage(&GetErrorList());
}

bool CDIBImage::AllocatePixels(int32_t bits, int32_t width, int32_t height, std::vector<uint8_t>* reuse) {
  const int32_t row = RowLengthOf(bits, width);
  // A negative height becomes a huge unsigned product and is refused by the limit below. A height
  // of 0 would pass with an empty buffer, so CreateImage and OpenDIB make sure of at least 1
  // before they call.
  const uint64_t bytes = static_cast<uint64_t>(row) * static_cast<uint64_t>(height);
  // A DIB section is limited to 32-bit sizes.
  if (row <= 0 || bytes > 0x7FFFFFFFull) return false;
  // The old buffer is taken over only when its byte count is exactly right. It is cleared then, so
  // the caller finds zeroed pixels on either path.
  if (reuse && reuse->size() == static_cast<size_t>(bytes)) {
    std::fill(reuse->begin(), reuse->end(), uint8_t(0));
    m_pixels.swap(*reuse);
  } else {
    if (reuse) std::vector<uint8_t>().swap(*reuse);  // not held beside the new memory
    try {
      std::vector<uint8_t> px(static_cast<size_t>(bytes), 0);
      // The swap comes after the allocation has succeeded, so running out of memory leaves the
      // members as they were.
      m_pixels.swap(px);
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  m_bitsPerPixel = bits;
  m_width = width;
  m_height = height;
  m_rowLength = row;
  return true;
}

void CDIBImage::UpdateGeometry() {
  // Bitmaps are held bottom-up: the buffer start is the bottom row.
  m_orientation = 2;
  m_pBits = m_pixels.empty() ? nullptr : m_pixels.data();
  m_rowLength = m_pixels.empty() ? 0 : RowLengthOf(m_bitsPerPixel, m_width);
}

// Fills the colour table from one of three sources: the table passed in, the table read with the
// bitmap, or else the six-level cube. The result has 256 entries at every depth, so 24-bit and
// 32-bit pictures carry a table too, and the palette entries are derived from it.
bool CDIBImage::UpdateImageRGBQuad(const RGBQuad* table, bool readFromBitmap) {
  // The bitmap's own table (read from a file) is the current table.
  std::vector<RGBQuad> own;
  own.swap(m_colourTable);
  m_paletteEntries.clear();
  m_hasPalette = false;
  // An error registered earlier ends the work here, with the tables already emptied, so that it
  // isn't overwritten by a later one.
  if (m_nError) return false;
  try {
    m_colourTable.resize(256);
  } catch (const std::bad_alloc&) {
    SetError(15015, "\nAllocating RGBQUAD[256] in UpdateImageRGBQuad().");
    return false;
  }
  if (table) {
    std::copy(table, table + 256, m_colourTable.begin());
  } else if (readFromBitmap && m_bitsPerPixel <= 8) {
    // The depth decides how many entries count: 16 for 4 bits, 256 for 8. Entries beyond that, or
    // beyond what was read, become white.
    const size_t n = size_t{1} << m_bitsPerPixel;
    for (size_t i = 0; i < 256; ++i)
      m_colourTable[i] = i < n && i < own.size() ? own[i] : RGBQuad{255, 255, 255, 0};
  } else {
    FillColourCubePalette(m_colourTable.data());
  }
  m_entryCount = 256;
  try {
    m_paletteEntries.resize(256);
  } catch (const std::bad_alloc&) {
    SetError(15015, "\nAllocating PALETTEENTRY[256] in UpdateImageRGBQuad().");
    return false;
  }
  RGBQuadsToPaletteEntries(m_colourTable.data(), m_paletteEntries.data(), 256);
  return CreatePaletteFromEntries();
}

bool CDIBImage::CreatePaletteFromEntries() {
  m_hasPalette = m_paletteEntries.size() == 256;
  if (!m_hasPalette) {
    SetError(15015, "\nAllocating CPalette in CreatePaletteFromEntries().");
    return false;
  }
  return true;
}

bool CDIBImage::UpdateImageBitmapInfo() {
  if (IsNull()) {
    SetError(15400, "\nFrom information retrieved in UpdateImageBitmapInfo().");
    return false;
  }
  const int32_t entries = m_bitsPerPixel <= 8 ? 256 : 0;
  // An 8-bit picture gets 40 + 4 * 256 = 1064 bytes, a deeper one the 40 header bytes alone. The
  // block is a copy of the members, so it has to be built again after a change of size or colours,
  // as the colour table setters do.
  m_bitmapInfo.assign(40 + 4 * entries, 0);
  auto put32 = [this](size_t at, uint32_t v) {
    // Lowest byte first, whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i) m_bitmapInfo[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, static_cast<uint32_t>(m_width));
  put32(8, static_cast<uint32_t>(m_height));  // positive: bottom-up
  m_bitmapInfo[12] = 1;
  m_bitmapInfo[14] = static_cast<uint8_t>(m_bitsPerPixel);
  put32(20, static_cast<uint32_t>(m_rowLength) * static_cast<uint32_t>(m_height));
  put32(32, static_cast<uint32_t>(entries));
  for (int32_t i = 0; i < entries && i < static_cast<int32_t>(m_colourTable.size()); ++i)
    std::memcpy(&m_bitmapInfo[40 + 4 * i], &m_colourTable[i], 4);
  return true;
}

void CDIBImage::GetColourTable(RGBQuad* table) const {
  for (int i = 0; i < 256; ++i)
    table[i] = i < static_cast<int>(m_colourTable.size()) ? m_colourTable[i] : RGBQuad{0, 0, 0, 0};
}

// Expects 256 entries. The pixels keep their indices, so an 8-bit picture changes its look at once
// without being redrawn.
void CDIBImage::SetColourTable(const RGBQuad* table) {
  m_colourTable.assign(table, table + 256);
  m_paletteEntries.resize(256);
  RGBQuadsToPaletteEntries(table, m_paletteEntries.data(), 256);
  if (!m_bitmapInfo.empty()) UpdateImageBitmapInfo();
}

// The result has blue in the third byte, green in the second and red in the lowest: blue 1, green
// 2, red 3 give 0x010203. Neither coordinate is checked, and y is a row in memory order, counted
// from the bottom. An empty picture and an unsupported depth give 0, the same as black.
uint32_t CDIBImage::GetPixelColour(int32_t x, int32_t y) const {
  if (IsNull()) return 0;
  const uint8_t* row = GetRow(y);
  if (m_bitsPerPixel == 24 || m_bitsPerPixel == 32) {
    const uint8_t* p = row + static_cast<size_t>(x) * m_bitsPerPixel / 8;
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
  if (m_bitsPerPixel == 8) {
    if (m_colourTable.size() < 256) return 0;
    const RGBQuad& q = m_colourTable[row[x]];
    return (uint32_t{q.rgbBlue} << 16) | (uint32_t{q.rgbGreen} << 8) | q.rgbRed;
  }
  return 0;
}

bool CDIBImage::SetColourTableEntries(int32_t count, const RGBQuad* entries) {
  // A picture without a table has nothing to change, and that counts as success.
  if (m_colourTable.empty()) return true;
  if (count < 0 || (count > 0 && !entries)) return false;
  // Entries beyond the table are ignored: of 300 passed, 256 are used. The remaining entries of
  // the table keep their colours when fewer are passed.
  const int32_t n = std::min<int32_t>(count, static_cast<int32_t>(m_colourTable.size()));
  for (int32_t i = 0; i < n; ++i)
    m_colourTable[i] = {entries[i].rgbBlue, entries[i].rgbGreen, entries[i].rgbRed, 0};
  RGBQuadsToPaletteEntries(
      m_colourTable.data(), m_paletteEntries.data(),
      static_cast<int32_t>(std::min(m_colourTable.size(), m_paletteEntries.size())));
  if (!m_bitmapInfo.empty()) UpdateImageBitmapInfo();
  return true;
}

// Distance is the sum of the three absolute differences. Only a smaller distance replaces the best
// one, so the lowest index wins a tie: in the six-level cube, red 25 alone is 25 from entry 0 and
// 26 from entry 1, and gives 0. An empty table gives 0 as well.
int CDIBImage::NearestIndex(uint8_t red, uint8_t green, uint8_t blue) const {
  int best = 0, bestD = 1 << 30;
  for (int i = 0; i < static_cast<int>(m_colourTable.size()); ++i) {
    const RGBQuad& q = m_colourTable[i];
    const int d =
        std::abs(red - q.rgbRed) + std::abs(green - q.rgbGreen) + std::abs(blue - q.rgbBlue);
    if (d < bestD) {
      bestD = d;
      best = i;
      if (d == 0) break;
    }
  }
  return best;
}

void CDIBImage::FillWithColour(int32_t fill, uint8_t red, uint8_t green, uint8_t blue) {
  // Fill 0 is black, 1 is white and 2 is the colour passed; other values leave the pixels alone,
  // which is how CreateImage is told not to fill.
  if (IsNull() || fill < 0 || fill > 2) return;
  if (fill == 0) red = green = blue = 0;
  if (fill == 1) red = green = blue = 255;
  for (int32_t y = 0; y < m_height; ++y) {
    uint8_t* p = GetRow(y);
    switch (m_bitsPerPixel) {
      case 8:
        // Eight-bit pixels can hold only an index, so the fill is the nearest colour the table
        // offers. The table therefore has to be in place before a fill.
        std::memset(p, NearestIndex(red, green, blue), static_cast<size_t>(m_width));
        break;
      case 24:
        if (red == green && green == blue) {  // white or grey: one byte throughout
          std::memset(p, red, static_cast<size_t>(m_width) * 3);
          break;
        }
        for (int32_t x = 0; x < m_width; ++x, p += 3) {
          p[0] = blue;
          p[1] = green;
          p[2] = red;
        }
        break;
      case 32:
        for (int32_t x = 0; x < m_width; ++x, p += 4) {
          p[0] = blue;
          p[1] = green;
          p[2] = red;
          p[3] = 255;
        }
        break;
    }
  }
}

bool CDIBImage::CreateImage(int32_t bits, int32_t width, int32_t height, int32_t fill, uint8_t red,
                            uint8_t green, uint8_t blue, const RGBQuad* table) {
  if (bits != 8 && bits != 24 && bits != 32) {
    Notice(
        "Only images with 8,24 or 32-bit colour depth are supported.\n\n"
        "Continuing with 8-bit.");
    bits = 8;
  }
  std::vector<RGBQuad> tableCopy;  // the table may be this image's own
  if (table) tableCopy.assign(table, table + 256);
  // A picture made again keeps its memory for pixels of the same size: no new pages to
  // fault in for a picture made band after band.
  std::vector<uint8_t> reuse;
  // The buffer must be taken out before DestroyImage, which frees whatever m_pixels still holds.
  reuse.swap(m_pixels);
  DestroyImage(false);
  // A size below 1 is not an error here; that side becomes 4 pixels.
  if (width < 1) width = 4;
  if (height < 1) height = 4;
  if (!AllocatePixels(bits, width, height, &reuse)) {
    SetError(15015, "Failure creating bitmap, lack of memory");
    m_errorText +=
        Format("\n\nwidth=%ld, height=%ld, nBPP=%ld in CreateImage().", static_cast<long>(width),
               static_cast<long>(height), static_cast<long>(bits));
    plat::MessageBox(GetErrorMessage());
    // The partly built picture is dropped, but the error just shown stays readable for the caller.
    DestroyImage(true);
    return false;
  }
  UpdateGeometry();
  if (!UpdateImageRGBQuad(tableCopy.empty() ? nullptr : tableCopy.data(), false) ||
      !UpdateImageBitmapInfo()) {
    DestroyImage(true);
    return false;
  }
  // Filling comes last because an 8-bit fill searches the table set above. With a negative fill
  // the pixels stay zero, for callers that write all of them next.
  if (fill >= 0) FillWithColour(fill, red, green, blue);
  return true;
}

size_t CDIBImage::PixelBytes24(int32_t width, int32_t height) {
  if (width < 1 || height < 1) return 0;
  return static_cast<size_t>(RowLengthOf(24, width)) * static_cast<size_t>(height);
}

bool CDIBImage::AdoptPixels(int32_t width, int32_t height, std::vector<uint8_t>& pixels) {
  const size_t bytes = PixelBytes24(width, height);
  // The size must match to the byte, padding included: 5 by 2 pixels need 2 * 16 = 32 bytes. A
  // refusal leaves both the caller's vector and this picture untouched.
  if (bytes == 0 || pixels.size() != bytes || bytes > 0x7FFFFFFFull) return false;
  DestroyImage(false);
  // The pixels change owner without being copied. Because this picture was destroyed first, the
  // caller gets an empty vector back. The rows are taken to be bottom first and in blue, green,
  // red order, like those of any picture held here.
  m_pixels.swap(pixels);
  m_bitsPerPixel = 24;
  m_width = width;
  m_height = height;
  m_rowLength = RowLengthOf(24, width);
  UpdateGeometry();
  if (!UpdateImageRGBQuad(nullptr, false) || !UpdateImageBitmapInfo()) {
    DestroyImage(true);
    return false;
  }
  return true;
}

bool CDIBImage::CreateBlankLike(const CDIBImage* source, int32_t width, int32_t height,
                                int32_t bits) {
  if (source && !source->IsNull()) {
    if (bits != 8 && bits != 24 && bits != 32) bits = source->m_bitsPerPixel;
    const int32_t sw = source->m_width, sh = source->m_height;
    // A side given as 0 follows the source's proportions: from 400 by 300, a width of 200 gives a
    // height of 300 * 200 / 400 = 150. With both at 0 the source's size is taken.
    if (width == 0)
      width = height && sh ? static_cast<int32_t>(static_cast<int64_t>(sw) * height / sh) : sw;
    if (height == 0)
      height = width && sw ? static_cast<int32_t>(static_cast<int64_t>(sh) * width / sw) : sh;
    // Table, sizes and filter index are copied out before CreateImage, which destroys this
    // picture; the source may be this picture itself and isn't read afterwards.
    std::vector<RGBQuad> table(256);
    source->GetColourTable(table.data());
    const int32_t filter = source->m_filterIndex;
    if (!CreateImage(bits, width, height, -1, 0, 0, 0, table.data())) return false;
    FillWithColour(1, 255, 255, 255);
    m_filterIndex = filter;
    return true;
  }
  if (bits != 8 && bits != 24 && bits != 32) bits = 8;
  return CreateImage(bits, width, height, 1, 255, 255, 255, nullptr);
}

// Builds a table for turning a deep picture into 8 bits: 0 to 124 the five-level cube, 125 to 235
// the 111 most frequent colours, 236 to 251 greys from 0 to 240, and white at the end. CreateFrom
// and FindExtraColour rely on these limits.
bool CDIBImage::BuildAdaptivePalette(const CDIBImage& source, RGBQuad* table) {
  const int32_t step = source.m_bitsPerPixel / 8;
  if (source.IsNull() || (step != 3 && step != 4)) return false;
  // Counts per 5-bit colour, and the order of first appearance within each blue list.
  std::vector<int32_t> count(32768, 0);
  std::vector<int32_t> firstSeen(32768, -1);
  int32_t seen = 0;
  for (int32_t y = 0; y < source.m_height; ++y) {
    const uint8_t* p = source.GetRow(y);
    for (int32_t x = 0; x < source.m_width; ++x, p += step) {
      // Five bits per colour, blue on top. Blue 200, green 100, red 50 become 25, 12 and 6, so the
      // key is 25 * 1024 + 12 * 32 + 6 = 25990. The entry made from it later is 200, 96, 48, as
      // the low three bits are lost.
      const int key = ((p[0] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[2] >> 3);
      if (count[key]++ == 0) firstSeen[key] = seen++;
    }
  }
  // Each blue list in order of first appearance: the scan order that decides ties.
  std::vector<int> order;
  for (int blue = 0; blue < 32; ++blue) {
    std::vector<int> list;
    for (int k = 0; k < 1024; ++k)
      if (count[(blue << 10) | k]) list.push_back((blue << 10) | k);
    // No two colours share a first-seen number, so the order is fully determined and the same
    // picture always gives the same table.
    std::sort(list.begin(), list.end(), [&](int a, int b) { return firstSeen[a] < firstSeen[b]; });
    order.insert(order.end(), list.begin(), list.end());
  }
  FillSmallColourCubePalette(table);
  std::vector<bool> used(order.size(), false);
  for (int e = 125; e <= 235; ++e) {
    int best = -1;
    // Only a higher count replaces the best, so among equally frequent colours the one that comes
    // first in the order is taken.
    for (size_t i = 0; i < order.size(); ++i)
      if (!used[i] && (best < 0 || count[order[i]] > count[order[best]]))
        best = static_cast<int>(i);
    if (best < 0) {
      // This loop moves the outer counter on. A picture with 10 different keys fills 125 to 134
      // and leaves 135 to 235 black.
      for (; e <= 235; ++e) table[e] = {0, 0, 0, 0};
      break;
    }
    used[best] = true;
    const int key = order[best];
    table[e] = {static_cast<uint8_t>((key >> 10) * 8), static_cast<uint8_t>(((key >> 5) & 31) * 8),
                static_cast<uint8_t>((key & 31) * 8), 0};
  }
  for (int i = 0; i < 16; ++i) {
    const uint8_t v = static_cast<uint8_t>(16 * i);
    table[236 + i] = {v, v, v, 0};
  }
  for (int i = 252; i < 256; ++i) table[i] = {255, 255, 255, 0};
  return true;
}

int CDIBImage::FindExtraColour(uint8_t red, uint8_t green, uint8_t blue) const {
  // Without the mark in entry 1 the range 125 to 235 doesn't hold extra colours, so there is
  // nothing to search.
  if (m_colourTable.size() < 256 || m_colourTable[1].rgbRed != 63) return -1;
  // The extra colours are multiples of 8, so the low three bits must go before comparing: red 50
  // is looked up as 48.
  const uint8_t r = red & 0xF8, g = green & 0xF8, b = blue & 0xF8;
  for (int i = 125; i <= 235; ++i) {
    const RGBQuad& q = m_colourTable[i];
    if (q.rgbRed == r && q.rgbGreen == g && q.rgbBlue == b) return i;
  }
  return -1;
}

// Makes this picture the size of the source at the depth asked for. Without copyPixels it becomes
// white; with it, the pixels are converted row by row. The source must then be a different
// picture, because CreateImage empties this one before the copying starts.
bool CDIBImage::CreateFrom(int32_t bits, const CDIBImage* source, bool copyPixels, bool usePalette,
                           bool buildPalette, bool progress) {
  if (bits != 8 && bits != 24 && bits != 32) {
    Notice(
        "Only images with 8,24 or 32-bit colour depth are supported.\n\n"
        "Continuing with 8-bit.");
    bits = 8;
  }
  if (!source || source->IsNull()) {
    SetError(15011, "\nCreateImage called with based_on = NULL");
    return false;
  }
  const int32_t sbits = source->m_bitsPerPixel;
  std::vector<RGBQuad> table;
  if (copyPixels || usePalette) {
    table.resize(256);
    // Going from deep colour to 8 bits needs a table that suits the result, an adaptive one if
    // asked for and the six-level cube otherwise. In the other cases the source's table is carried
    // over, so that 8-bit indices keep their meaning.
    if (bits == 8 && (sbits == 24 || sbits == 32)) {
      if (!buildPalette || !BuildAdaptivePalette(*source, table.data()))
        FillColourCubePalette(table.data());
    } else {
      source->GetColourTable(table.data());
    }
  }
  // The source may share pixels with nothing here, but keep its values safe from a reset.
  const int32_t filter = source->m_filterIndex;
  if (!CreateImage(bits, source->m_width, source->m_height, -1, 0, 0, 0,
                   table.empty() ? nullptr : table.data()))
    return false;
  // Only size, depth and, if usePalette is set, colours were wanted.
  if (!copyPixels) {
    FillWithColour(1, 255, 255, 255);
    m_filterIndex = filter;
    return true;
  }
  const int32_t w = m_width;
  if (bits == sbits) {
    // Equal width and depth give equal row lengths, so whole rows can be copied, padding included.
    for (int32_t y = 0; y < m_height; ++y)
      std::memcpy(GetRow(y), source->GetRow(y), static_cast<size_t>(m_rowLength));
  } else if ((sbits == 24 || sbits == 32) && (bits == 24 || bits == 32)) {
    const int ss = sbits / 8, ts = bits / 8;
    for (int32_t y = 0; y < m_height; ++y) {
      const uint8_t* s = source->GetRow(y);
      uint8_t* t = GetRow(y);
      for (int32_t x = 0; x < w; ++x, s += ss, t += ts) {
        t[0] = s[0];
        t[1] = s[1];
        t[2] = s[2];
        if (ts == 4) t[3] = 255;
      }
    }
  } else if (sbits == 8 && (bits == 24 || bits == 32)) {
    const int ts = bits / 8;
    // A local copy of the table always has 256 entries, so any byte in the source is a valid
    // index.
    RGBQuad st[256];
    source->GetColourTable(st);
    for (int32_t y = 0; y < m_height; ++y) {
      const uint8_t* s = source->GetRow(y);
      uint8_t* t = GetRow(y);
      for (int32_t x = 0; x < w; ++x, t += ts) {
        const RGBQuad& q = st[s[x]];
        t[0] = q.rgbBlue;
        t[1] = q.rgbGreen;
        t[2] = q.rgbRed;
        if (ts == 4) t[3] = 255;
      }
    }
  } else if ((sbits == 24 || sbits == 32) && bits == 8) {
    const int ss = sbits / 8;
    // Entry 1 tells which table is in use. Both cubes allow the index to be computed directly; any
    // other table needs a search through its entries for each pixel.
    const bool five = m_colourTable[1].rgbRed == 63;
    const bool six = m_colourTable[1].rgbRed == 51;
    // Extra colours by their 5-bit cell, so each pixel costs one look-up.
    std::vector<int16_t> extra;
    if (five) {
      extra.assign(32768, -1);
      // Running downwards lets the lowest index overwrite the others when a colour occurs twice,
      // which agrees with the upward search in FindExtraColour.
      for (int i = 235; i >= 125; --i) {
        const RGBQuad& q = m_colourTable[i];
        // An entry that isn't made of multiples of 8 can't be an exact 5-bit colour and must not
        // claim a cell.
        if ((q.rgbRed & 7) || (q.rgbGreen & 7) || (q.rgbBlue & 7)) continue;
        extra[((q.rgbBlue >> 3) << 10) | ((q.rgbGreen >> 3) << 5) | (q.rgbRed >> 3)] =
            static_cast<int16_t>(i);
      }
    }
    if (progress) {
      // The progress box belongs to the UI; the console keeps quiet during conversion.
    }
    for (int32_t y = 0; y < m_height; ++y) {
      const uint8_t* s = source->GetRow(y);
      uint8_t* t = GetRow(y);
      for (int32_t x = 0; x < w; ++x, s += ss) {
        const int b = s[0], g = s[1], r = s[2];
        int index = five ? extra[((b >> 3) << 10) | ((g >> 3) << 5) | (r >> 3)] : -1;
        if (index < 0) {
          // Each colour is rounded to its nearest level. With the five-level cube, blue 200, green
          // 100, red 50 give levels 3, 2 and 1, so the index is (3 * 5 + 2) * 5 + 1 = 86, whose
          // colour is 189, 126, 63. The same holds for six levels with a step of 51.
          if (five)
            index = ((b + 32) / 63 * 5 + (g + 32) / 63) * 5 + (r + 32) / 63;
          else if (six)
            index = ((b + 26) / 51 * 6 + (g + 26) / 51) * 6 + (r + 26) / 51;
          else
            index = NearestIndex(static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                                 static_cast<uint8_t>(b));
        }
        t[x] = static_cast<uint8_t>(index);
      }
    }
  } else {
    Notice(
        "Only images with 8,24 or 32-bit colour depth can be copied.\n\n"
        "Setting created image to white.");
    FillWithColour(1, 255, 255, 255);
  }
  // Set after CreateImage, which puts the index back to 1.
  m_filterIndex = filter;
  return true;
}

bool CDIBImage::BuildFilterTable() {
  // The table is built once per object. The flag survives DestroyImage, so opening picture after
  // picture doesn't repeat the driver queries.
  if (m_filterTableBuilt) return true;
  qvgdal::RegisterDrivers();
  static const char* kDrivers[] = {"BMP", "JPEG", "GIF", "GTiff", "PNG"};
  static const char* kExport[] = {
      "Windows Bitmap (*.bmp)|*.bmp|", "JPEG (*.jpg)|*.jpg|", "Graphics Interchange (*.gif)|*.gif|",
      "Tagged Image Format (*.tif)|*.tif|", "Portable Network Graphics (*.png)|*.png|"};
  static const char* kPatterns[] = {"*.bmp", ";*.jpg;*.jpeg;*.jpe;*.jfif", ";*.gif",
                                    ";*.tif;*.tiff", ";*.png"};
  static const char* kImport[] = {"Windows Bitmap (*.bmp)|*.bmp|",
                                  "JPEG (*.jpg;*.jpeg;*.jpe;*.jfif)|*.jpg;*.jpeg;*.jpe;*.jfif|",
                                  "Graphics Interchange (*.gif)|*.gif|",
                                  "Tagged Image Format (*.tif;*.tiff)|*.tif;*.tiff|",
                                  "Portable Network Graphics (*.png)|*.png|"};
  std::fill(std::begin(m_encoderPresent), std::end(m_encoderPresent), 0);
  std::fill(std::begin(m_exportTypes), std::end(m_exportTypes), 0);
  int present = 0;
  for (int t = 0; t < 5; ++t) {
    GDALDriverH d = GDALGetDriverByName(kDrivers[t]);
    // A driver counts as an encoder if it can either create a file or copy a dataset into one.
    m_encoderPresent[t] = d && (GDALGetMetadataItem(d, GDAL_DCAP_CREATECOPY, nullptr) ||
                                GDALGetMetadataItem(d, GDAL_DCAP_CREATE, nullptr))
                              ? 1
                              : 0;
    present += m_encoderPresent[t];
  }
  if (!present) {
    SetError(15401, "GetExporterFilter failed: there are no export types.");
    plat::MessageBox(GetErrorMessage());
    return false;
  }
  if (!m_encoderPresent[0]) {
    plat::MessageBox(
        "Windows Bitmap (*.BMP) exporter was not found.\n\n"
        "Please contact Kelmor.");
    m_errorText.clear();
  }
  m_exportFilter.clear();
  m_exportTypeCount = 0;
  std::string patterns, entries;
  for (int t = 0; t < 5; ++t) {
    if (!m_encoderPresent[t]) continue;
    m_exportFilter += kExport[t];
    // Maps a position in the export list, counted from 1, to a type number. Without a GIF encoder
    // the positions 1 to 4 stand for the types 1, 2, 4 and 5.
    m_exportTypes[++m_exportTypeCount] = t + 1;
    // The patterns bring their own separator. If the BMP encoder is missing, the first one present
    // begins with a semicolon, which is skipped here.
    patterns += m_exportTypeCount == 1 && kPatterns[t][0] == ';' ? kPatterns[t] + 1 : kPatterns[t];
    entries += kImport[t];
  }
  m_exportFilter += "|";
  m_importFilter = "All Image Files |" + patterns + "|" + entries;
  int32_t filter = plat::GetProfileInt("IMAGELOAD", "Filter", 1);
  // The import list has one entry more than the export list, the one for all image files in front,
  // so count + 1 is still valid. Anything outside goes back to 1.
  if (filter < 1 || filter > m_exportTypeCount + 1) filter = 1;
  plat::WriteProfileInt("IMAGELOAD", "Filter", filter);
  m_filterIndex = filter;
  m_filterTableBuilt = 1;
  return true;
}

bool CDIBImage::OpenDIB(const std::string& path) {
  // The previous picture goes first, so it is lost even when the new file can't be opened.
  DestroyImage(false);
  if (path.empty() || !plat::PathExists(path)) {
    SetError(10002, "\n" + path);
    return false;
  }
  // Has to run before the picture is read: the filter index at the end is looked up in the export
  // types it fills.
  if (!BuildFilterTable()) return false;
  // The type is judged by the extension alone, while GDALOpen recognises the contents for itself.
  const int32_t type = GetImageFileType(path);
  if (type == 0) {
    SetError(15402, "\nIn OpenDIB(), file name:\n" + path);
    plat::MessageBox(GetErrorMessage());
    DestroyImage(true);
    return false;
  }
  qvgdal::RegisterDrivers();
  qvgdal::Dataset ds;
  {
    qvgdal::QuietErrors quiet;
    ds.reset(GDALOpen(plat::ResolvePath(path).c_str(), GA_ReadOnly));
  }
  auto fail = [&](const std::string& why) {
    // The text is complete before DestroyImage runs, and passing true keeps it for the caller.
    SetError(15403, Format("\nResult:%x - %s", 0x80004005u, why.c_str()));
    plat::MessageBox(GetErrorMessage());
    DestroyImage(true);
    return false;
  };
  if (!ds) return fail("The file could not be read as an image.");
  const int w = GDALGetRasterXSize(qvgdal::H(ds)), h = GDALGetRasterYSize(qvgdal::H(ds));
  const int bands = GDALGetRasterCount(qvgdal::H(ds));
  if (w <= 0 || h <= 0 || bands <= 0) return fail("The image has no pixels.");
  GDALRasterBandH first = GDALGetRasterBand(qvgdal::H(ds), 1);
  GDALColorTableH ct = GDALGetRasterColorTable(first);
  // Depth by bands: one band with a table or grey is 8 bits, two (grey and alpha) and four
  // are 32, three are 24.
  const int bits = bands == 1 ? 8 : bands == 3 ? 24 : 32;
  if (!AllocatePixels(bits, w, h)) {
    SetError(15015, Format("Failure creating bitmap, lack of memory\n\nwidth=%ld, height=%ld, "
                           "nBPP=%ld in CreateImage().",
                           static_cast<long>(w), static_cast<long>(h), static_cast<long>(bits)));
    plat::MessageBox(GetErrorMessage());
    DestroyImage(true);
    return false;
  }
  UpdateGeometry();
  // Starts white, so entries the file's own table doesn't supply stay white.
  std::vector<RGBQuad> own(256, RGBQuad{255, 255, 255, 0});
  if (bits == 8) {
    if (ct) {
      const int n = std::min(GDALGetColorEntryCount(ct), 256);
      for (int i = 0; i < n; ++i) {
        GDALColorEntry e;
        GDALGetColorEntryAsRGB(ct, i, &e);
        own[i] = {static_cast<uint8_t>(e.c3), static_cast<uint8_t>(e.c2),
                  static_cast<uint8_t>(e.c1), 0};
      }
    } else {
      // A single band without a colour table is grey: each index stands for its own brightness.
      for (int i = 0; i < 256; ++i)
        own[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
    }
  }
  // File rows are top first; memory rows bottom first.
  CPLErr err = CE_None;
  {
    qvgdal::QuietErrors quiet;
    uint8_t* top = GetRow(h - 1);
    // A negative line step turns the picture over while reading. With 3 rows of 16 bytes, the
    // file's first row goes to byte 32, the next to 16 and the last to 0.
    const GSpacing line = -static_cast<GSpacing>(m_rowLength);
    if (bits == 8) {
      err = GDALRasterIOEx(first, GF_Read, 0, 0, w, h, top, w, h, GDT_Byte, 1, line, nullptr);
    } else {
      const int step = bits / 8;
      int map[4] = {3, 2, 1, 4};  // B, G, R, A from bands R, G, B, A
      // Grey with alpha: the one grey band feeds blue, green and red, and band 2 becomes the alpha
      // byte.
      if (bands == 2) map[0] = map[1] = map[2] = 1, map[3] = 2;
      if (bands > 4) map[3] = 4;
      for (int c = 0; c < step && err == CE_None; ++c) {
        const int b = c < 3 ? map[c] : (bands >= 4 || bands == 2 ? map[3] : 0);
        if (b == 0) continue;
        // Each band is written to every step-th byte starting at its own offset, so separate bands
        // end up interleaved in the pixels.
        err = GDALRasterIOEx(GDALGetRasterBand(qvgdal::H(ds), b), GF_Read, 0, 0, w, h, top + c, w,
                             h, GDT_Byte, step, line, nullptr);
      }
    }
  }
  if (err != CE_None) return fail(CPLGetLastErrorMsg());
  // UpdateImageRGBQuad takes the bitmap's own table from this member, so it must be set before the
  // call. For 24 and 32 bits it is replaced by the colour cube.
  m_colourTable = own;
  if (!UpdateImageRGBQuad(nullptr, true) || !UpdateImageBitmapInfo()) {
    DestroyImage(true);
    return false;
  }
  m_imageType = type;
  m_filterIndex = 1;
  // One more than the export position, because the import list begins with the entry for all image
  // files. A type without an encoder keeps 1.
  for (int32_t i = 1; i <= m_exportTypeCount; ++i)
    if (m_exportTypes[i] == type) m_filterIndex = i + 1;
  m_fileName = path;
  return true;
}

bool CDIBImage::SaveDIB(const std::string& givenPath) {
  if (givenPath.empty()) {
    SetError(15014, "\nEmpty file name in SaveDIB()");
    return false;
  }
  std::string path = givenPath;
  int32_t type = GetImageFileType(path);
  if (type == 0) {
    Notice(Format("\nSpecification error in file name:\n%s\n\n%s", path.c_str(),
                  "The qualifier/type is not specified - default PNG will be used."));
    // The ending is added, not exchanged: "map.dat" is saved as "map.dat.PNG".
    path += ".PNG";
    type = 5;
  }
  // The depth is never changed silently on saving. These two checks come before any file is
  // touched, and they report by a notice only, without registering an error number.
  if (type == 3 && m_bitsPerPixel != 8) {
    Notice(
        "GIF file format must be 8-bit, 256 colour\n\n"
        "Please choose another format or convert to 8-bit.");
    return false;
  }
  if (type == 2 && m_bitsPerPixel != 24) {
    Notice(
        "JPEG file format must be 24-bit, full colour\n\n"
        "Please choose another format or convert to 24-bit.");
    return false;
  }
  auto fail = [&](const std::string& why) {
    SetError(15404, Format("\nResult:%x - %s", 0x80004005u, why.c_str()));
    plat::MessageBox(GetErrorMessage());
    return false;
  };
  if (IsNull()) return fail("There is no image to save.");
  qvgdal::RegisterDrivers();
  static const char* kDrivers[] = {"", "BMP", "JPEG", "GIF", "GTiff", "PNG"};
  GDALDriverH driver = GDALGetDriverByName(kDrivers[type]);
  if (!driver) return fail("No encoder for this file type.");
  const std::string target = plat::ResolvePath(path);
  if (plat::PathExists(target) && !plat::IsWritable(target)) return fail("The file is read-only.");

  // Bands of the file: index with its table, or R, G, B (and A where the format keeps it).
  const bool keepAlpha = m_bitsPerPixel == 32 && (type == 4 || type == 5);
  // Three bands also serve a 32-bit picture saved in a format other than TIFF or PNG; its alpha is
  // left out.
  const int bands = m_bitsPerPixel == 8 ? 1 : keepAlpha ? 4 : 3;
  // GDALCreateCopy needs a dataset as its source, so the pixels first go into one held in memory.
  qvgdal::Dataset mem(
      GDALCreate(GDALGetDriverByName("MEM"), "", m_width, m_height, bands, GDT_Byte, nullptr));
  if (!mem) return fail("Not enough memory.");
  // Starts at the top row and steps backwards, as in OpenDIB, since the dataset is top first. The
  // const_cast below only satisfies GDAL's signature; with GF_Write the buffer is read, not
  // changed.
  const uint8_t* top = GetRow(m_height - 1);
  const GSpacing line = -static_cast<GSpacing>(m_rowLength);
  CPLErr err = CE_None;
  if (bands == 1) {
    err = GDALRasterIOEx(GDALGetRasterBand(qvgdal::H(mem), 1), GF_Write, 0, 0, m_width, m_height,
                         const_cast<uint8_t*>(top), m_width, m_height, GDT_Byte, 1, line, nullptr);
    GDALColorTableH ct = GDALCreateColorTable(GPI_RGB);
    for (int i = 0; i < 256; ++i) {
      const RGBQuad q = i < static_cast<int>(m_colourTable.size()) ? m_colourTable[i] : RGBQuad{};
      GDALColorEntry e{q.rgbRed, q.rgbGreen, q.rgbBlue, 255};
      GDALSetColorEntry(ct, i, &e);
    }
    GDALSetRasterColorTable(GDALGetRasterBand(qvgdal::H(mem), 1), ct);
    // The band keeps its own copy of the table, so this one has to be released here.
    GDALDestroyColorTable(ct);
  } else {
    const int step = m_bitsPerPixel / 8;
    const int offset[4] = {2, 1, 0, 3};  // R, G, B, A within B, G, R, A
    for (int b = 0; b < bands && err == CE_None; ++b) {
      GDALRasterBandH band = GDALGetRasterBand(qvgdal::H(mem), b + 1);
      err = GDALRasterIOEx(band, GF_Write, 0, 0, m_width, m_height,
                           const_cast<uint8_t*>(top) + offset[b], m_width, m_height, GDT_Byte, step,
                           line, nullptr);
      // Relies on GDAL numbering red, green, blue and alpha one after the other.
      GDALSetRasterColorInterpretation(band, static_cast<GDALColorInterp>(GCI_RedBand + b));
    }
  }
  if (err != CE_None) return fail("Not enough memory.");

  // Written beside the target and renamed into place, so a failed write loses nothing.
  plat::StagedFile staged;
  if (!staged.Begin(target)) return fail("The file could not be written.");
  const std::string& temp = staged.Path();
  char** options = nullptr;
  if (type == 2) options = CSLSetNameValue(options, "QUALITY", "90");
  if (type == 4 && keepAlpha) options = CSLSetNameValue(options, "ALPHA", "UNASSOCIATED");
  bool ok;
  {
    qvgdal::QuietErrors quiet;
    // Keeps GDAL from leaving a side file with metadata beside the staged one. The option holds
    // for this thread only and is taken back below, whether or not the copy succeeded.
    CPLSetThreadLocalConfigOption("GDAL_PAM_ENABLED", "NO");
    qvgdal::Dataset out(
        GDALCreateCopy(driver, temp.c_str(), qvgdal::H(mem), FALSE, options, nullptr, nullptr));
    ok = out != nullptr;
    if (ok) {
      // Some write errors show up only when the cached blocks go to disk, so the error state is
      // read after the flush.
      GDALFlushCache(qvgdal::H(out));
      ok = CPLGetLastErrorType() < CE_Failure;
    }
    // Closing the dataset completes the file; this must happen before Commit renames it.
    out.reset();
    CPLSetThreadLocalConfigOption("GDAL_PAM_ENABLED", nullptr);
  }
  CSLDestroy(options);
  // A failed copy is never committed, so an existing target keeps its contents.
  if (!ok || !staged.Commit()) return fail("The file could not be written.");
  m_imageType = type;
  return true;
}

bool CDIBImage::BitBltTo(CDIBImage& target, int32_t x, int32_t y, int32_t sourceX, int32_t sourceY,
                         int32_t width, int32_t height) const {
  if (IsNull() || target.IsNull()) return false;
  const int ss = m_bitsPerPixel / 8, ts = target.m_bitsPerPixel / 8;
  // Pixels are copied at equal depth or looked up from an 8-bit source. There is no conversion
  // between 24 and 32 bits here, nor from deep colour to 8. Between two 8-bit pictures only
  // indices are copied, so the colours follow the target's table.
  if (ss != ts && ss != 1) return false;
  for (int32_t j = 0; j < height; ++j) {
    const int32_t sy = sourceY + j, ty = y + j;
    if (sy < 0 || sy >= m_height || ty < 0 || ty >= target.m_height) continue;
    const uint8_t* s = GetImageRow(sy);
    uint8_t* t = target.GetImageRow(ty);
    // The part of the row inside both images.
    const int32_t i0 = std::max({0, -sourceX, -x});
    // With x = -3, width 10, a source 8 wide from column 0 and a target 5 wide, the run is 3 to 8:
    // source columns 3 to 7 land on target columns 0 to 4.
    const int32_t i1 = std::min({width, m_width - sourceX, target.m_width - x});
    if (i1 <= i0) continue;
    if (ss == ts) {
      std::memcpy(t + size_t(x + i0) * ts, s + size_t(sourceX + i0) * ss, size_t(i1 - i0) * ss);
      continue;
    }
    for (int32_t i = i0; i < i1; ++i) {
      const RGBQuad& q = m_colourTable[s[sourceX + i]];
      uint8_t* p = t + size_t(x + i) * ts;
      p[0] = q.rgbBlue;
      p[1] = q.rgbGreen;
      p[2] = q.rgbRed;
      if (ts == 4) p[3] = 255;
    }
  }
  return true;
}

void CDIBImage::ScaleInto(CDIBImage& target, int32_t destX, int32_t destY, int32_t destWidth,
                          int32_t destHeight, int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                          int32_t sourceHeight) const {
  if (IsNull() || target.IsNull() || destWidth <= 0 || destHeight <= 0) return;
  const int ss = m_bitsPerPixel / 8, ts = target.m_bitsPerPixel / 8;
  if (ts == 1 && ss != 1) {
    Notice("My StretchBlt to 8 bits is not implemented");
    return;
  }
  // Wholly outside the target: nothing.
  if (destX + destWidth <= 0 || destX >= target.m_width || destY >= target.m_height ||
      destY + destHeight <= 0)
    return;
  // Rows in memory order count from the bottom: destination row offset j is memory row
  // (target height - destY - destHeight) + j, its source the memory row
  // (source height - sourceY - sourceHeight) + j * sourceHeight / destHeight.
  const int32_t targetBase = target.m_height - destY - destHeight;
  const int32_t sourceBase = m_height - sourceY - sourceHeight;
  for (int32_t j = 0; j < destHeight; ++j) {
    const int32_t ty = targetBase + j;
    if (ty < 0 || ty >= target.m_height) continue;
    const int32_t sy =
        sourceBase + static_cast<int32_t>(static_cast<int64_t>(j) * sourceHeight / destHeight);
    if (sy < 0 || sy >= m_height) continue;  // source rows outside the source are skipped
    const uint8_t* s = GetRow(sy);
    uint8_t* t = target.GetRow(ty);
    // Each target pixel takes one source pixel, with no mixing of neighbours. Two columns
    // stretched to four are read as 0, 0, 1, 1, and four shrunk to two as 0, 2. The 64-bit product
    // keeps large sizes from overflowing.
    for (int32_t i = 0; i < destWidth; ++i) {
      const int32_t tx = destX + i;
      if (tx < 0 || tx >= target.m_width) continue;
      const int32_t sx =
          sourceX + static_cast<int32_t>(static_cast<int64_t>(i) * sourceWidth / destWidth);
      if (sx < 0 || sx >= m_width) continue;
      const uint8_t* sp = s + sx * ss;
      uint8_t* tp = t + tx * ts;
      if (ss == 1) {
        // A transparent pixel is skipped, so whatever the target already holds there shows
        // through.
        if (m_transparentIndex && sp[0] == m_transparentIndexValue) continue;
        if (ts == 1) {
          tp[0] = sp[0];
        } else {
          const RGBQuad& q = m_colourTable[sp[0]];
          tp[0] = q.rgbBlue;
          tp[1] = q.rgbGreen;
          tp[2] = q.rgbRed;
          if (ts == 4) tp[3] = 255;
        }
        continue;
      }
      // Transparency needs an exact match of all three colours; a pixel that differs by 1 is
      // drawn.
      if (m_transparentColour && sp[0] == m_transparentBlue && sp[1] == m_transparentGreen &&
          sp[2] == m_transparentRed)
        continue;
      tp[0] = sp[0];
      tp[1] = sp[1];
      tp[2] = sp[2];
      // Between 24 and 32 bits: colours copied, a 32-bit target's alpha from the source or 255.
      if (ts == 4) tp[3] = ss == 4 ? sp[3] : 255;
    }
  }
}

bool CDIBImage::StretchToImage(CDIBImage& target, const DIBRect& dest, const DIBRect& source) {
  // ScaleInto refuses deep colour into 8 bits, so this case has its own loop.
  if (target.m_bitsPerPixel == 8 && m_bitsPerPixel != 8) {
    if (m_ownScaler) Notice("My StretchBlt 24,32 to 8 bits is not implemented");
    // The system stretch maps to the target's table; do the same here.
    for (int32_t j = 0; j < dest.Height(); ++j) {
      const int32_t ty = dest.top + j;
      const int32_t sy = source.top + static_cast<int32_t>(static_cast<int64_t>(j) *
                                                           source.Height() / dest.Height());
      if (ty < 0 || ty >= target.m_height || sy < 0 || sy >= m_height) continue;
      for (int32_t i = 0; i < dest.Width(); ++i) {
        const int32_t tx = dest.left + i;
        const int32_t sx = source.left + static_cast<int32_t>(static_cast<int64_t>(i) *
                                                              source.Width() / dest.Width());
        if (tx < 0 || tx >= target.m_width || sx < 0 || sx >= m_width) continue;
        const uint8_t* p = GetImageRow(sy) + sx * (m_bitsPerPixel / 8);
        // Searches the target's table for every pixel, which is much slower than the copying in
        // ScaleInto.
        target.GetImageRow(ty)[tx] = static_cast<uint8_t>(target.NearestIndex(p[2], p[1], p[0]));
      }
    }
    return true;
  }
  if (dest.Width() <= 0 || dest.Height() <= 0 || source.Width() <= 0 || source.Height() <= 0) {
    SetError(15001,
             "Error displaying bitmap.\n\nIt is possibly zoomed in or out too far.\n\n"
             "This is a Windows error.");
    plat::MessageBox(m_errorText);
    return false;
  }
  ScaleInto(target, dest.left, dest.top, dest.Width(), dest.Height(), source.left, source.top,
            source.Width(), source.Height());
  return true;
}

bool CDIBImage::CopyScaled(const CDIBImage& source, int32_t width, int32_t height, int32_t bits) {
  // The source must be another picture, because this one is destroyed before the scaling reads it.
  if (source.IsNull() || &source == this) {
    SetError(15011, "\nCopyScaled called without a source image");
    return false;
  }
  if (bits == 0) bits = source.m_bitsPerPixel;
  if (width == 0 && height == 0) {
    width = source.m_width;
    height = source.m_height;
  }
  // A single given side sets the other by proportion: 640 by 480 at width 320 becomes 240 high.
  if (height == 0)
    height = static_cast<int32_t>(static_cast<int64_t>(width) * source.m_height / source.m_width);
  if (width == 0)
    width = static_cast<int32_t>(static_cast<int64_t>(height) * source.m_width / source.m_height);
  if (bits == 8 && source.m_bitsPerPixel != 8) {
    // Deeper sources into 8 bits: scale at the source's depth, then convert.
    CDIBImage scaled;
    // Asking for the source's own depth avoids this branch in the inner call, so the recursion is
    // one level deep.
    if (!scaled.CopyScaled(source, width, height, source.m_bitsPerPixel)) {
      // The error is taken over before the temporary picture disappears with it.
      SetError(scaled.m_nError, scaled.m_errorText);
      return false;
    }
    // Converting after scaling means that the adaptive table is chosen from the pixels that really
    // appear in the result.
    return CreateFrom(8, &scaled, true, true, true, false);
  }
  // The blank picture is white, so source pixels skipped as transparent come out white.
  if (!CreateBlankLike(&source, width, height, bits)) return false;
  source.ScaleInto(*this, 0, 0, m_width, m_height, 0, 0, source.m_width, source.m_height);
  return true;
}

void CDIBImage::ConvertToGrey() {
  if (IsNull()) return;
  auto grey = [](uint8_t blue, uint8_t green, uint8_t red) {
    // The weights add up to 255, so white stays 255 and the result always fits a byte. Red 200,
    // green 100, blue 50 give 31650 / 255, cut to 124.
    return static_cast<uint8_t>((red * 76 + green * 150 + blue * 29) / 255);
  };
  if (m_bitsPerPixel > 8) {
    if (m_bitsPerPixel != 24 && m_bitsPerPixel != 32) return;
    const int32_t step = m_bitsPerPixel / 8;
    for (int32_t y = 0; y < m_height; ++y) {
      uint8_t* p = GetRow(y);
      // The grey value is computed from all three bytes before the first is overwritten; a fourth
      // byte, the alpha, stays as it is.
      for (int32_t x = 0; x < m_width; ++x, p += step) p[0] = p[1] = p[2] = grey(p[0], p[1], p[2]);
    }
    return;
  }
  // For 8 bits only the table turns grey and the indices stay. The mark in entry 1 goes with it
  // (63 becomes 18), so a later conversion using this table searches for the nearest entry instead
  // of computing the cube index.
  for (RGBQuad& q : m_colourTable)
    q.rgbRed = q.rgbGreen = q.rgbBlue = grey(q.rgbBlue, q.rgbGreen, q.rgbRed);
  // The header holds its own copy of the colours and must follow the table.
  if (!m_bitmapInfo.empty()) UpdateImageBitmapInfo();
  m_paletteEntries.resize(m_colourTable.size());
  RGBQuadsToPaletteEntries(m_colourTable.data(), m_paletteEntries.data(),
                           static_cast<int32_t>(m_colourTable.size()));
  if (m_paletteEntries.size() == 256) CreatePaletteFromEntries();
}
