#pragma once
// A background map image opened through GDAL: size, bands by colour interpretation,
// palette, georeference (from the file or its world file) and map extent; reading and
// writing in blocks of scan lines; creating images and copies with world files; and
// conversion of a true-colour image to 256 colours.
// Failures set m_error (numbers from the error-number files) and return false.
#include "foundation/errors/errorbase.h"
#include "foundation/geometry/georegion.h"
#include "foundation/images/palette.h"
#include "foundation/referenced.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qvma {

class GeoImage {
 public:
  GeoImage();
  virtual ~GeoImage();
  GeoImage(const GeoImage&) = delete;
  GeoImage& operator=(const GeoImage&) = delete;

  // Forgets the dataset (closing it if the caller has not), zeroes sizes, bands, extent
  // and flags, releases the palette and drops the colour counter.
  void Reset();
  // Closes the open dataset (writing what a created image holds) and resets.
  void Close();

  // 10002 missing file, 10022 not readable by GDAL, 15421 no pixels or no bands.
  bool OpenImage(const std::string& path);
  // OpenImage that also requires a georeference (else closed, 15420).
  bool OpenWorld(const std::string& path);
  // Takes size, bands, palette and georeference, then closes the dataset.
  bool GetImageInfo(const std::string& path);
  // 0 missing, 1 unreadable; else 3 + 8 (palette or grey) / 16 (true colour) / 32 (with
  // alpha) + 4 georeferenced + 64 very large (over 100000 a side or 400 Mpixel).
  int32_t ProbeImage(const std::string& path, int32_t* width, int32_t* height, int32_t* bits);
  // GDAL driver of a path's three-letter extension: for a copy BMP GIF JPG PNG TIF, for
  // creating BMP TIF. Any other sets 15425 and gives "".
  std::string GetGDALIdentifier(const std::string& path, bool forCopy);
  // Copies an image into the format of the target's extension, with a world file when the
  // source is georeferenced (and worldFile). 10022 source unreadable, 15422 no driver,
  // 15427 copy failed. The old target is replaced only by a complete copy.
  bool CreateCopy(const std::string& source, const std::string& target, bool worldFile = true);
  // Creates an 8-bit (palette) or 24-bit image (BMP or TIF) open for writing rows; as an
  // output, with the creation options of a copy (a compressed TIFF), so that rows written
  // in order make the finished file. 15424 other bits, 15422 no driver, 15426 creation
  // failed.
  bool Create(const std::string& path, int32_t width, int32_t height, int32_t bits, bool worldFile,
              bool asOutput = false);
  // Puts a closed image made by Create in place of the target (same format), its world and
  // side files with it; whatever the target held is deleted first. 15427 when it cannot.
  bool MoveInto(const std::string& created, const std::string& target);
  // Writes a geotransform to the open dataset and takes the extent from it.
  bool SetGeoTransform(const double transform[6]);

  // Stores size and edges and the transform of origin (west, north) with pixel sizes
  // (east - west) / width and (south - north) / height; hands it to an open dataset.
  void SetWorld(int32_t width, int32_t height, int32_t west, int32_t south, int32_t east,
                int32_t north);
  // One row of the red, green and blue bands as R, G, B (3 x width bytes), and back.
  bool ReadScanLine123(int32_t row, uint8_t* buffer);
  bool WriteScanLine123(int32_t row, const uint8_t* buffer);

  // Rows of band 1, top row first, width bytes a row at rowStride.
  bool ReadScanLines(int32_t firstRow, int32_t rowCount, int32_t rowStride, uint8_t* buffer);
  // Red, green, blue bands as three-byte pixels (B, G, R with blueFirst), top row first.
  bool ReadScanLines123(int32_t firstRow, int32_t rowCount, int32_t rowStride, uint8_t* buffer,
                        bool blueFirst);
  bool WriteScanLines(int32_t band, int32_t firstRow, int32_t rowCount, int32_t rowStride,
                      const uint8_t* buffer);
  // B, G, R pixels of a bottom-up buffer: its last row goes to firstRow.
  bool WriteScanLines123(int32_t firstRow, int32_t rowCount, int32_t rowStride,
                         const uint8_t* buffer);

  bool CopyPaletteFromBand();
  bool CopyPaletteToBand();
  bool CountColours(Palette* palette);
  bool CountColoursFromPalette(Palette* palette);
  // Writes an 8-bit copy of the open true-colour image (an alpha band is left out), mapped
  // through the palette.
  // 15428/15429 when a buffer cannot be allocated.
  bool ConvertTo256(const std::string& target, Palette* palette);
  // Union of the extents of georeferenced images (origin 0); failed counts the others.
  qv::GeoRegion UnionOfImageRegions(const std::vector<std::string>& paths, int32_t* failed);

  // Palette whose histogram counts every three-band row read or written; not owned.
  void SetColourCounter(Palette* counter) { m_colourCounter = counter; }
  bool IsOpen() const { return m_dataset != nullptr; }
  // The message of the image's error through the process-wide error list, or "There is no
  // error number set in GeoImage" without one.
  std::string GetErrorText() const;

  double m_geoTransform[6] = {};
  double m_west = 0, m_east = 0, m_south = 0, m_north = 0;
  int32_t m_width = 0;
  int32_t m_height = 0;
  int32_t m_bandCount = 0;
  int32_t m_paletteBand = 0;
  int32_t m_redBand = 0, m_greenBand = 0, m_blueBand = 0, m_alphaBand = 0;
  bool m_trueColour = false;
  bool m_trueColourAlpha = false;
  bool m_georeferenced = false;
  smrt::ref_ptr<Palette> m_palette;
  Palette* m_colourCounter = nullptr;
  qv::ErrorBase m_error;

 private:
  struct DatasetCloser {
    void operator()(void* dataset) const;
  };
  bool NeedDataset(const char* where);
  void ReadInfo(const std::string& path);

  std::unique_ptr<void, DatasetCloser> m_dataset;
  void* m_driver = nullptr;
};

}  // namespace qvma
