#pragma once
// The suite's bitmap: 8-, 24- and 32-bit pixels with a 256-entry colour table, conversion
// between depths with a palette built from the image's own colours, fills, blits and
// scaling, and image files read and written through GDAL (BMP, JPEG, GIF, TIFF, PNG).
// This is the model half; drawing to a device context belongs to the UI.
//
// Memory order: rows are held bottom-up, as a bottom-up DIB section holds them. Row n in
// memory order (GetRow(n)) is image row height - 1 - n; GetRow(0) is the bottom row, and
// its first 32 bytes carry the georeference block of third-release images.
// Pixels: 8 bits an index, 24 bits B, G, R, 32 bits B, G, R, A. Rows are padded to 4 bytes.
//
// Failures set m_nError and m_errorText (GetErrorMessage composes the message) and, where
// the user must know, show a message box.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {
class ErrorBase;
}

// File types by extension: 1 BMP, 2 JPEG, 3 GIF, 4 TIFF, 5 PNG, 0 anything else.
int32_t GetImageFileType(const std::string& path);
std::string GetWorldExtensionOfType(int32_t type);  // "bpw" "jgw" "gfw" "tfw" "pgw", else ""
std::string GetImageExtensionOfType(int32_t type);  // "bmp" "jpg" "gif" "tif" "png", else ""
std::string GetWorldFileExtension(const std::string& path);

struct RGBQuad {
  uint8_t rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
struct PaletteEntry {
  uint8_t peRed, peGreen, peBlue, peFlags;
};
// A rectangle in pixels, y down from the top row; right and bottom exclusive.
struct DIBRect {
  int32_t left, top, right, bottom;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
};
// Constant alpha (0-255) and, with alphaFormat 1, the source's own premultiplied alpha.
struct DIBBlend {
  uint8_t blendOp = 0, blendFlags = 0, sourceConstantAlpha = 255, alphaFormat = 0;
};

// Entries 0-215 the 6x6x6 cube (levels 0, 51 ... 255; blue slowest, red fastest), then white.
void FillColourCubePalette(RGBQuad* table);
// Entries 0-124 the 5x5x5 cube (levels 0, 63 ... 252; blue x 25 + green x 5 + red), then white.
void FillSmallColourCubePalette(RGBQuad* table);
void RGBQuadsToPaletteEntries(const RGBQuad* quads, PaletteEntry* entries, int32_t count);

class CDIBImage {
 public:
  CDIBImage();
  virtual ~CDIBImage();
  CDIBImage(const CDIBImage&) = delete;
  CDIBImage& operator=(const CDIBImage&) = delete;

  // Frees pixels, tables and palette, then resets; keepError keeps number and text.
  virtual void DestroyImage(bool keepError = false);
  // 10002 missing file, 15402 unknown type, 15403 load failed.
  virtual bool OpenDIB(const std::string& path);
  // A blank image of 8, 24 or 32 bits (others: notice and 8); sides below 1 become 4.
  // fill: -1 none, 0 black, 1 white, 2 the colour; table null: the 6-level cube.
  virtual bool CreateImage(int32_t bits, int32_t width, int32_t height, int32_t fill = 1,
                           uint8_t red = 255, uint8_t green = 255, uint8_t blue = 255,
                           const RGBQuad* table = nullptr);
  // A 24-bit image holding pixels made elsewhere (bottom-up rows of the image's row
  // length), as CreateImage would hold them; false, keeping the pixels, when they do not
  // fit the size.
  bool AdoptPixels(int32_t width, int32_t height, std::vector<uint8_t>& pixels);
  // The bytes of a 24-bit image's pixels of that size.
  static size_t PixelBytes24(int32_t width, int32_t height);
  // An image of the source's size, its pixels converted to the depth when copyPixels; an
  // 8-bit target from a deeper source gets the adaptive palette with buildPalette.
  virtual bool CreateFrom(int32_t bits, const CDIBImage* source, bool copyPixels, bool usePalette,
                          bool buildPalette, bool progress);
  // A white image shaped like the source (a zero side from the source, keeping the aspect).
  virtual bool CreateBlankLike(const CDIBImage* source, int32_t width, int32_t height,
                               int32_t bits);
  virtual void Close();
  // Writes the file by its extension (none: ".PNG" appended after a notice). GIF must be
  // 8-bit and JPEG 24-bit. 15014 empty name, 15404 write failed. True when written.
  virtual bool SaveDIB(const std::string& path);
  virtual void ResetImage();

  // A scaled copy: a side of 0 keeps the aspect; bits 0 keeps the source's depth.
  bool CopyScaled(const CDIBImage& source, int32_t width, int32_t height, int32_t bits);

  std::string GetErrorMessage();
  void SetError(int32_t number, const std::string& text);

  void UpdateGeometry();
  // The colour table from the given table, the image's own (readFromBitmap) or the cube.
  bool UpdateImageRGBQuad(const RGBQuad* table, bool readFromBitmap);
  bool UpdateImageBitmapInfo();
  bool CreatePaletteFromEntries();
  void GetColourTable(RGBQuad* table) const;  // 256 entries
  void SetColourTable(const RGBQuad* table);
  void FillWithColour(int32_t fill, uint8_t red, uint8_t green, uint8_t blue);
  // The 5-level cube, the 111 most frequent 5-bit colours of a 24/32-bit source, 16 greys.
  static bool BuildAdaptivePalette(const CDIBImage& source, RGBQuad* table);
  // Index among the adaptive entries 125-235 of a colour (low three bits cleared), or -1.
  int FindExtraColour(uint8_t red, uint8_t green, uint8_t blue) const;
  // Index of the entry nearest to a colour by the sum of absolute differences.
  int NearestIndex(uint8_t red, uint8_t green, uint8_t blue) const;
  bool BuildFilterTable();

  // Copies a block into another image of the same depth (8-bit into deeper ones through
  // the colour table). Coordinates are pixels from the top left.
  bool BitBltTo(CDIBImage& target, int32_t x, int32_t y, int32_t sourceX, int32_t sourceY,
                int32_t width, int32_t height) const;
  // Stretches a block into another image (nearest neighbour).
  bool StretchToImage(CDIBImage& target, const DIBRect& dest, const DIBRect& source);
  // Nearest-neighbour scaling of the pixel buffers; see the source for the row convention.
  void ScaleInto(CDIBImage& target, int32_t destX, int32_t destY, int32_t destWidth,
                 int32_t destHeight, int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                 int32_t sourceHeight) const;

  // 0x00BBGGRR of the pixel at column x of memory row y (0 the bottom row); 0 for an 8-bit
  // image without a colour table. The pixel must lie inside the image.
  uint32_t GetPixelColour(int32_t x, int32_t y) const;
  // Draws this image rotated by the angle (degrees, about the top-left corner) into the
  // destination, which may be this image: the picture keeps its size, corners rotated in
  // take the first stored pixel's colour and source pixels of the transparent colour leave
  // the destination's. Only 8 and 24 bits of equal depth are drawn. threads as ParallelFor.
  void RotateInto(CDIBImage& destination, float angle, unsigned threads = 0);
  // Copies the first min(count, 256) entries into the colour table (reserved bytes 0).
  // True without a table; false for a negative count.
  bool SetColourTableEntries(int32_t count, const RGBQuad* entries);

  // Every pixel (24 and 32 bits; the fourth byte stays) or every colour-table entry (8
  // bits) becomes its grey, (76 red + 150 green + 29 blue) / 255. Other depths are left.
  void ConvertToGrey();

  bool IsNull() const { return m_pixels.empty(); }
  int32_t GetWidth() const { return m_width; }
  int32_t GetHeight() const { return m_height; }
  int32_t GetBPP() const { return m_bitsPerPixel; }
  int32_t GetRowLength() const { return m_rowLength; }
  int32_t GetOrientation() const { return m_orientation; }
  uint8_t* GetBits() { return m_pBits; }
  const uint8_t* GetBits() const { return m_pBits; }
  // Row n in memory order (0 is the bottom row).
  uint8_t* GetRow(int32_t n) { return m_pBits + static_cast<size_t>(n) * m_rowLength; }
  const uint8_t* GetRow(int32_t n) const { return m_pBits + static_cast<size_t>(n) * m_rowLength; }
  // Image row y counted from the top.
  uint8_t* GetImageRow(int32_t y) { return GetRow(m_height - 1 - y); }
  const uint8_t* GetImageRow(int32_t y) const { return GetRow(m_height - 1 - y); }
  const RGBQuad* ColourTable() const {
    return m_colourTable.empty() ? nullptr : m_colourTable.data();
  }
  const std::string& GetFileName() const { return m_fileName; }

  // File type and filter state.
  int32_t m_imageType = 0;
  int32_t m_filterIndex = 1;
  int32_t m_exportTypeCount = 0;
  int32_t m_exportTypes[33] = {};
  int32_t m_encoderPresent[33] = {};
  int32_t m_filterTableBuilt = 0;
  std::string m_importFilter;
  std::string m_exportFilter;

  int32_t m_nError = 0;
  std::string m_errorText;
  int32_t m_ownScaler = 0;

  bool m_transparentColour = false;
  uint8_t m_transparentRed = 0, m_transparentGreen = 0, m_transparentBlue = 0;
  bool m_transparentIndex = false;
  uint8_t m_transparentIndexValue = 0;

 protected:
  // Zeroed pixels for the size; memory of the same size given in `reuse` is taken (and
  // zeroed) instead of new memory.
  bool AllocatePixels(int32_t bits, int32_t width, int32_t height, std::vector<uint8_t>* reuse = nullptr);

  int32_t m_orientation = 2;
  uint8_t* m_pBits = nullptr;
  std::vector<uint8_t> m_pixels;
  std::vector<uint8_t> m_bitmapInfo;  // 40-byte header and the colour table
  std::string m_fileName;
  std::vector<RGBQuad> m_colourTable;
  std::vector<PaletteEntry> m_paletteEntries;
  int32_t m_entryCount = 0;
  bool m_hasPalette = false;
  int32_t m_width = 0;
  int32_t m_height = 0;
  int32_t m_bitsPerPixel = 0;
  int32_t m_rowLength = 0;
};
