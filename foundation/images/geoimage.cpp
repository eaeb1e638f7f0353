/*
 * Opens, creates, reads, writes and converts raster images through GDAL, with an object holding at
 * most one open dataset and the facts taken from it. OpenImage and Create first close what was
 * open, then fill in size, band numbers and palette; the row, palette and counting calls work from
 * those fields and refuse to run without a dataset. Pixels pass through band lists built from
 * colour roles, so callers see a fixed byte order whatever order the file stores its bands in. A
 * colour counter, when set, is fed by the multi-row three-band calls. Errors go into m_error,
 * which Close and Reset leave as it is, so it can still be read once the object is empty.
 */
#include "foundation/images/geoimage.h"

#include "platform/files.h"

#include "foundation/errors/errorlist.h"
#include "foundation/errors/logstream.h"
#include "foundation/images/gdalsupport.h"
#include "platform/paths.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <new>

namespace qvma {

namespace {

// The driver for a new image and the path to write it to, with any existing file there
// deleted through the driver (its world and side files too), else plainly. Null when the
// driver is not available.
GDALDriverH PrepareTarget(const std::string& driverName, const std::string& target,
                          std::string* out) {
  GDALDriverH driver = GDALGetDriverByName(driverName.c_str());
  if (!driver) return nullptr;
  *out = plat::ResolvePath(target);
  if (plat::PathExists(*out)) {
    // A failed delete is an expected case, for example when the old file is not one this driver
    // can open; the plain removal then takes over.
    qvgdal::QuietErrors quiet;
    if (GDALDeleteDataset(driver, out->c_str()) != CE_None) plat::RemoveFile(*out);
  }
  return driver;
}

// The creation options of an output image in a driver's format, with its world file when
// georeferenced. TIFF compression runs on every core, a strip of 16 rows to a job.
CPLStringList OutputOptions(const std::string& driverName, bool geo) {
  CPLStringList options;
  if (driverName == "GTiff") {
    // Pixel interleaving keeps the three colour bytes of a pixel together, the layout the
    // three-band row calls use.
    options.SetNameValue("INTERLEAVE", "PIXEL");
    options.SetNameValue("COMPRESS", "LZW");
    // BASELINE keeps GeoTIFF tags out of the file, so the georeference travels in the .tfw file
    // instead.
    options.SetNameValue("PROFILE", "BASELINE");
    options.SetNameValue("NUM_THREADS", "ALL_CPUS");
    options.SetNameValue("BLOCKYSIZE", "16");
    // The key depends on the driver: TIFF has TFW, the others WORLDFILE. GDAL reads YES and ON
    // alike as true.
    if (geo) options.SetNameValue("TFW", "YES");
  } else if (driverName == "JPEG") {
    options.SetNameValue("QUALITY", "90");
    if (geo) options.SetNameValue("WORLDFILE", "YES");
  } else if (driverName == "GIF") {
    if (geo) options.SetNameValue("WORLDFILE", "ON");
  } else if (geo) {
    options.SetNameValue("WORLDFILE", "YES");
  }
  return options;
}

// Band indices (from 1) by colour interpretation, 0 where missing; the last palette or
// grey band wins.
struct BandRoles {
  int palette = 0, red = 0, green = 0, blue = 0, alpha = 0;
};

// Roles come from the interpretation the driver reports, not from band order: a file stored blue,
// green, red gives red 3, green 2, blue 1. A band of any other kind gets no role, and the
// three-band calls refuse an image in which one of the three colours is left at 0.
BandRoles ClassifyBands(GDALDatasetH ds) {
  BandRoles roles;
  const int count = GDALGetRasterCount(ds);
  for (int b = 1; b <= count; ++b) {
    switch (GDALGetRasterColorInterpretation(GDALGetRasterBand(ds, b))) {
      case GCI_PaletteIndex:
      case GCI_GrayIndex:
        // A grey band shares the palette role because its values serve as indices too, into the
        // grey ramp that CopyPaletteFromBand builds.
        roles.palette = b;
        break;
      case GCI_RedBand:
        roles.red = b;
        break;
      case GCI_GreenBand:
        roles.green = b;
        break;
      case GCI_BlueBand:
        roles.blue = b;
        break;
      case GCI_AlphaBand:
        roles.alpha = b;
        break;
      default:
        break;
    }
  }
  return roles;
}

// The subject of a buffer that could not be allocated.
std::string AllocationSubject(int64_t bytes) {
  char text[64];
  // The cast matches %lld on platforms where int64_t is a plain long.
  std::snprintf(text, sizeof text, "Allocation size %lld bytes", static_cast<long long>(bytes));
  return text;
}

}  // namespace

// The dataset handle is kept as void* so that the header needs no GDAL include. GDALClose also
// flushes a created image, so this call completes the file.
void GeoImage::DatasetCloser::operator()(void* dataset) const {
  if (dataset) GDALClose(static_cast<GDALDatasetH>(dataset));
}

// Goes through Reset for its driver registration, which has to come before any open or create by
// this object.
GeoImage::GeoImage() { Reset(); }

GeoImage::~GeoImage() { Close(); }

// m_error is not among the fields cleared: OpenImage sets 15421 and then closes, and the caller
// must still find the number.
void GeoImage::Reset() {
  qvgdal::RegisterDrivers();
  // Callers close first; a dataset still held is closed rather than left open unowned.
  m_dataset.reset();
  m_driver = nullptr;
  std::fill(std::begin(m_geoTransform), std::end(m_geoTransform), 0.0);
  m_west = m_east = m_south = m_north = 0;
  m_width = m_height = m_bandCount = 0;
  m_paletteBand = m_redBand = m_greenBand = m_blueBand = m_alphaBand = 0;
  m_trueColour = m_trueColourAlpha = m_georeferenced = false;
  m_palette.reset();
  // OpenImage and Create both pass through here, so a colour counter has to be set after them, not
  // before.
  m_colourCounter = nullptr;
}

void GeoImage::Close() {
  m_dataset.reset();
  Reset();
}

std::string GeoImage::GetErrorText() const {
  if (!m_error.IsError()) return "There is no error number set in GeoImage";
  return GetErrorBaseText(m_error);
}

// Shared guard of the calls that touch pixels; the caller's name goes into the error to show which
// one ran without an image. After GetImageInfo the sizes are filled in but there is no dataset, so
// this test and not m_width tells whether rows can be read.
bool GeoImage::NeedDataset(const char* where) {
  if (m_dataset) return true;
  m_error.SetError(15423, "", where);
  return false;
}

// Needs an open dataset. Takes size and band count as GDAL reports them and logs each band;
// judging the values is left to OpenImage.
void GeoImage::ReadInfo(const std::string& path) {
  GDALDatasetH ds = static_cast<GDALDatasetH>(m_dataset.get());
  GDALDriverH drv = GDALGetDatasetDriver(ds);
  std::ostream& log = GetLogStream(3);
  // snprintf cuts a line at 1023 characters, so a very long path shortens the log text instead of
  // overrunning the buffer.
  char line[1024];
  std::snprintf(line, sizeof line, "GeoImage::ReadImageData()  - reading image data      :%s\n",
                path.c_str());
  log << line;
  std::snprintf(line, sizeof line, "  Driver: %s\n          %s\n", GDALGetDriverShortName(drv),
                GDALGetDriverLongName(drv));
  log << line;
  m_width = GDALGetRasterXSize(ds);
  m_height = GDALGetRasterYSize(ds);
  m_bandCount = GDALGetRasterCount(ds);
  std::snprintf(line, sizeof line, "  Number of bands = %d,  m_numX, m_numY = %d, %d\n",
                m_bandCount, m_width, m_height);
  log << line;
  for (int b = 1; b <= m_bandCount; ++b) {
    GDALRasterBandH band = GDALGetRasterBand(ds, b);
    int bx = 0, by = 0;
    GDALGetBlockSize(band, &bx, &by);
    const GDALDataType type = GDALGetRasterDataType(band);
    const GDALColorInterp ci = GDALGetRasterColorInterpretation(band);
    std::snprintf(line, sizeof line, "    Band=%d, Block=%dx%d Type=%d, %s, ColorInterp=%d, %s\n",
                  b, bx, by, static_cast<int>(type), GDALGetDataTypeName(type),
                  static_cast<int>(ci), GDALGetColorInterpretationName(ci));
    log << line;
  }
}

// The steps depend on each other: size and band count first, then the band roles, then the
// palette, then the extent, which needs the size. Any failure leaves the object closed with
// m_error set.
bool GeoImage::OpenImage(const std::string& path) {
  static const char* kWhere = "GeoImage::OpenImage()";
  // Closing comes before the checks, so even a missing path gives up the image that was open.
  Close();
  if (path.empty() || !plat::PathExists(path)) {
    m_error.SetError(10002, path.c_str(), kWhere);
    return false;
  }
  // GDAL gets the resolved path; errors and log lines keep the path as the caller gave it.
  const std::string real = plat::ResolvePath(path);
  {
    qvgdal::QuietErrors quiet;
    m_dataset.reset(GDALOpen(real.c_str(), GA_ReadOnly));
  }
  if (!m_dataset) {
    m_error.SetError(10022, path.c_str(), kWhere);
    return false;
  }
  ReadInfo(path);
  // Some formats open as containers with no bands of their own. They are refused here, so the code
  // below can count on at least one band and one pixel.
  if (m_width <= 0 || m_height <= 0 || m_bandCount <= 0) {
    m_error.SetError(15421, path.c_str(), kWhere);
    Close();
    return false;
  }
  GDALDatasetH ds = static_cast<GDALDatasetH>(m_dataset.get());
  const BandRoles roles = ClassifyBands(ds);
  m_paletteBand = roles.palette;
  m_redBand = roles.red;
  m_greenBand = roles.green;
  m_blueBand = roles.blue;
  m_alphaBand = roles.alpha;
  // CopyPaletteFromBand reads m_paletteBand and the open dataset, so both are in place before this
  // step.
  if (m_paletteBand) {
    m_palette = new Palette;
    CopyPaletteFromBand();
  }
  // At most one of the two flags is set. Three colour bands alone give m_trueColour, with an alpha
  // band m_trueColourAlpha; grey with alpha gives neither.
  const bool rgb = m_redBand && m_greenBand && m_blueBand;
  m_trueColour = rgb && !m_alphaBand;
  m_trueColourAlpha = rgb && m_alphaBand;
  // Read into a local array because GDAL fills in a default transform even when it reports
  // failure; m_geoTransform then keeps the zeros from Reset.
  double g[6];
  if (GDALGetGeoTransform(ds, g) == CE_None) {
    std::copy(g, g + 6, m_geoTransform);
    m_georeferenced = true;
    m_west = g[0];
    m_north = g[3];
    // The far corner, column m_width and row m_height, goes through the whole transform including
    // the rotation terms. With origin (1000, 5000), pixel sizes 2 and -2 and 300 x 200 pixels,
    // east is 1600 and south 4600. A positive g[5] puts south above north, so the edges are not
    // always in order.
    m_east = g[1] * m_width + g[0] + g[2] * m_height;
    m_south = g[4] * m_width + g[3] + g[5] * m_height;
  } else {
    // Without a georeference the extent is the pixel grid with its origin at the lower left: 640 x
    // 480 pixels give west 0, east 640, south 0, north 480.
    m_georeferenced = false;
    m_west = 0;
    m_east = m_width;
    m_south = 0;
    m_north = m_height;
  }
  return true;
}

bool GeoImage::OpenWorld(const std::string& path) {
  static const char* kWhere = "GeoImage::OpenWorld()";
  if (!OpenImage(path)) {
    // OpenImage sets an error on each of its failing paths; 15002 is the fallback for a failure
    // without a number.
    if (m_error.IsError())
      m_error.AddCaller(m_error, kWhere);
    else
      m_error.SetError(15002, path.c_str(), kWhere);
    return false;
  }
  // OpenImage gives such an image an extent in pixels, which a caller expecting map coordinates
  // could not tell from a real one.
  if (!m_georeferenced) {
    Close();
    m_error.SetError(15420, path.c_str(), kWhere);
    return false;
  }
  return true;
}

bool GeoImage::GetImageInfo(const std::string& path) {
  static const char* kWhere = "GeoImage::GetImageInfo()";
  if (!OpenImage(path)) {
    if (m_error.IsError())
      m_error.AddCaller(m_error, kWhere);
    else
      m_error.SetError(15002, path.c_str(), kWhere);
    return false;
  }
  // Close would also wipe the fields just read. After this IsOpen is false and row calls fail with
  // 15423, while size, palette and extent stay until the next open.
  m_dataset.reset();  // keep what was read, close the file
  return true;
}

// Works on a local dataset and touches neither the members nor m_error, so an image open in this
// object is undisturbed. The output pointers may be null; a missing or unreadable file gives
// zeros.
int32_t GeoImage::ProbeImage(const std::string& path, int32_t* width, int32_t* height,
                             int32_t* bits) {
  int32_t w = 0, h = 0, b = 0, flags = 0;
  if (!path.empty() && plat::PathExists(path)) {
    const std::string real = plat::ResolvePath(path);
    qvgdal::Dataset ds;
    {
      qvgdal::QuietErrors quiet;
      ds.reset(GDALOpen(real.c_str(), GA_ReadOnly));
    }
    if (!ds) {
      flags = 1;
    } else {
      GDALDatasetH d = static_cast<GDALDatasetH>(ds.get());
      w = GDALGetRasterXSize(d);
      h = GDALGetRasterYSize(d);
      flags = 3;
      const BandRoles roles = ClassifyBands(d);
      const bool rgb = roles.red && roles.green && roles.blue;
      // A palette or grey band takes precedence over colour bands. A georeferenced true-colour
      // file gives 3 + 16 + 4 = 23 and 24 bits. Bands that match none of the cases, such as red
      // and green alone, add nothing and leave the bits at 0.
      if (roles.palette) {
        flags += 8;
        b = 8;
      } else if (rgb && !roles.alpha) {
        flags += 16;
        b = 24;
      } else if (rgb && roles.alpha) {
        flags += 32;
        b = 32;
      }
      double gt[6];
      if (GDALGetGeoTransform(d, gt) == CE_None) flags += 4;
      // The side tests run first, so the product is at most 100 * 100 and cannot overflow.
      // Division cuts off the remainder: 20999 x 20999 counts as 20 * 20 = 400 and is not flagged,
      // 21000 x 20000 counts as 420 and is.
      if (w > 100000 || h > 100000 || (w / 1000) * (h / 1000) > 400) flags += 64;
    }
  }
  if (width) *width = w;
  if (height) *height = h;
  if (bits) *bits = b;
  return flags;
}

// Looks at the name alone, so the file need not exist. The list for creating is shorter because
// GDAL's GIF, PNG and JPEG drivers write only by copying a whole dataset, while BMP and GTiff also
// accept rows into a new one.
std::string GeoImage::GetGDALIdentifier(const std::string& path, bool forCopy) {
  const std::string ext = qvgdal::UpperExtension(path);
  if (ext == "BMP") return "BMP";
  if (ext == "TIF") return "GTiff";
  if (forCopy) {
    if (ext == "GIF") return "GIF";
    if (ext == "PNG") return "PNG";
    if (ext == "JPG") return "JPEG";
  }
  m_error.SetError(
      15425, path.c_str(),
      forCopy ? "GeoImage::GetGDALIdentifier() - copy" : "GeoImage::GetGDALIdentifier() - create");
  return {};
}

bool GeoImage::CreateCopy(const std::string& source, const std::string& target, bool worldFile) {
  static const char* kWhere = "GeoImage::CreateCopy()";
  // GDAL would recognise the source by its content, but a source with an unlisted extension is
  // refused here with 15425 before it is opened.
  if (GetGDALIdentifier(source, true).empty()) return false;
  const std::string driverName = GetGDALIdentifier(target, true);
  if (driverName.empty()) return false;
  // A local dataset, so copying leaves the image open in this object alone.
  qvgdal::Dataset src;
  {
    qvgdal::QuietErrors quiet;
    src.reset(GDALOpen(plat::ResolvePath(source).c_str(), GA_ReadOnly));
  }
  if (!src) {
    m_error.SetError(10022, source.c_str(), kWhere);
    return false;
  }
  double g[6];
  // Only the result matters, not the values in g: it decides whether a world file is asked for.
  // GDALCreateCopy takes the transform from the source itself.
  const bool geo =
      worldFile && GDALGetGeoTransform(static_cast<GDALDatasetH>(src.get()), g) == CE_None;
  CPLStringList options = OutputOptions(driverName, geo);
  GDALDriverH driver = GDALGetDriverByName(driverName.c_str());
  if (!driver) {
    m_error.SetError(15422, target.c_str(), kWhere);
    return false;
  }
  // Written beside the target and renamed into place once closed: a copy that fails
  // leaves the old image, and its world file, as they were.
  plat::StagedFile staged;
  // The side extensions are passed on the same condition that makes OutputOptions request a world
  // file; the two have to agree.
  if (!staged.Begin(target, geo ? std::vector<std::string>{".wld", ".tfw"} : std::vector<std::string>{})) {
    m_error.SetError(15427, target.c_str(), kWhere);
    return false;
  }
  bool ok;
  {
    qvgdal::QuietErrors quiet;
    // Clears older GDAL errors, which CPLGetLastErrorType below would otherwise count against this
    // copy.
    CPLErrorReset();
    // FALSE permits an inexact copy where the target format cannot hold the source as it is, as
    // with JPEG.
    qvgdal::Dataset copy(GDALCreateCopy(driver, staged.Path().c_str(),
                                        static_cast<GDALDatasetH>(src.get()), FALSE,
                                        options.List(), nullptr, nullptr));
    ok = copy != nullptr;
    copy.reset();  // closed (and its last bytes written) before it is put in place
    // Read after the close, since a full disk may show only when the last blocks are flushed.
    // Warnings rank below CE_Failure and do not fail the copy.
    ok = ok && CPLGetLastErrorType() < CE_Failure;
  }
  // GDAL's own side file of the staged copy is not part of the output (as with MoveInto).
  plat::RemoveFile(staged.Path() + ".aux.xml");
  if (!ok || !staged.Commit()) {
    m_error.SetError(15427, target.c_str(), kWhere);
    return false;
  }
  return true;
}

// bits / 8 is also the band count: 8 gives one index band, 24 gives three colour bands. The size
// is not tested here; GDAL refuses a width or height of zero, which ends as 15426.
bool GeoImage::Create(const std::string& path, int32_t width, int32_t height, int32_t bits,
                      bool worldFile, bool asOutput) {
  static const char* kWhere = "GeoImage::Create()";
  Close();
  if (bits != 8 && bits != 24) {
    m_error.SetError(15424, "", kWhere);
    return false;
  }
  const std::string driverName = GetGDALIdentifier(path, false);
  if (driverName.empty()) return false;
  CPLStringList options;
  if (asOutput) {
    options = OutputOptions(driverName, worldFile);
  } else if (driverName == "GTiff") {
    options.SetNameValue("INTERLEAVE", "PIXEL");
    options.SetNameValue("PROFILE", "BASELINE");
    if (worldFile) options.SetNameValue("TFW", "YES");
  } else if (worldFile) {
    options.SetNameValue("WORLDFILE", "YES");
  }
  std::string out;
  // Once the driver is found, an image already at the path is gone, even if creation then fails.
  // MoveInto is the way to replace a target without that loss.
  GDALDriverH driver = PrepareTarget(driverName, path, &out);
  if (!driver) {
    m_error.SetError(15422, path.c_str(), kWhere);
    return false;
  }
  {
    qvgdal::QuietErrors quiet;
    m_dataset.reset(
        GDALCreate(driver, out.c_str(), width, height, bits / 8, GDT_Byte, options.List()));
  }
  if (!m_dataset) {
    m_error.SetError(15426, path.c_str(), kWhere);
    return false;
  }
  m_driver = driver;
  m_width = width;
  m_height = height;
  m_bandCount = bits / 8;
  // Set ahead of the transform, which stays all zeros until SetGeoTransform or SetWorld supplies
  // it.
  m_georeferenced = worldFile;
  GDALDatasetH ds = static_cast<GDALDatasetH>(m_dataset.get());
  if (bits == 8) {
    GDALSetRasterColorInterpretation(GDALGetRasterBand(ds, 1), GCI_PaletteIndex);
    m_paletteBand = 1;
    // This palette exists only in memory; its colours reach the file through CopyPaletteToBand.
    m_palette = new Palette;
  } else {
    GDALSetRasterColorInterpretation(GDALGetRasterBand(ds, 1), GCI_RedBand);
    GDALSetRasterColorInterpretation(GDALGetRasterBand(ds, 2), GCI_GreenBand);
    GDALSetRasterColorInterpretation(GDALGetRasterBand(ds, 3), GCI_BlueBand);
    // These numbers must match the interpretations just given to the bands, since the three-band
    // calls build their band lists from them.
    m_redBand = 1;
    m_greenBand = 2;
    m_blueBand = 3;
    m_trueColour = true;
  }
  return true;
}

bool GeoImage::MoveInto(const std::string& created, const std::string& target) {
  static const char* kWhere = "GeoImage::MoveInto()";
  // The created image may be the one open in this object; its last bytes and its world file have
  // to be on disk before the rename.
  Close();
  const std::string driverName = GetGDALIdentifier(target, false);
  if (driverName.empty()) return false;
  // The rename replaces the old image in one step: nothing is deleted before it.
  const std::string out = plat::ResolvePath(target);
  const std::string from = plat::ResolvePath(created);
  // The driver is looked up only to check that the format is available. The test comes first, so
  // without a driver no rename is tried.
  if (!GDALGetDriverByName(driverName.c_str()) || !plat::RenameReplace(from, out)) {
    m_error.SetError(15427, target.c_str(), kWhere);
    return false;
  }
  // The world file goes with the image, named as a copy names it; the side file GDAL
  // keeps beside a created image (the colour roles a BMP holds anyway) is not part of the
  // output, as it is not of a copy.
  auto base = [](const std::string& path) {
    // Cuts the extension only when the last dot lies after the last slash: /maps.v2/area.tif gives
    // /maps.v2/area, while /maps.v2/area stays whole.
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash)
               ? path
               : path.substr(0, dot);
  };
  // Which of the two exists depends on the format: TFW writes .tfw for a TIFF, WORLDFILE writes
  // .wld for a BMP.
  for (const char* world : {".wld", ".tfw"})
    if (plat::PathExists(base(from) + world)) plat::RenameReplace(base(from) + world, base(out) + world);
  plat::RemoveFile(from + ".aux.xml");
  return true;
}

bool GeoImage::SetGeoTransform(const double transform[6]) {
  if (!NeedDataset("GeoImage::SetGeoTransform()")) return false;
  // The members change before GDAL is called, so the new extent stands in the object even when the
  // result is false.
  std::copy(transform, transform + 6, m_geoTransform);
  const double* g = m_geoTransform;
  m_west = g[0];
  m_north = g[3];
  m_east = m_width * g[1] + g[0];
  m_south = m_height * g[5] + g[3];
  m_georeferenced = true;
  qvgdal::QuietErrors quiet;
  return GDALSetGeoTransform(static_cast<GDALDatasetH>(m_dataset.get()), m_geoTransform) == CE_None;
}

// Also works without a dataset, to describe an extent only. With one open, width and height should
// be its own, because the row calls take their limits from m_width and m_height. For 400 x 200
// pixels from west 1000 to east 1800 and south 0 to north 400, the pixel sizes are 2 and -2.
void GeoImage::SetWorld(int32_t width, int32_t height, int32_t west, int32_t south, int32_t east,
                        int32_t north) {
  m_width = width;
  m_height = height;
  m_georeferenced = true;
  m_west = west;
  m_south = south;
  m_east = east;
  m_north = north;
  m_geoTransform[0] = west;
  // One edge is made double before the subtraction, so edges far apart cannot overflow 32 bits. A
  // zero size gives a zero pixel size instead of a division by zero.
  m_geoTransform[1] = width ? (double(east) - west) / width : 0.0;
  m_geoTransform[2] = 0;
  m_geoTransform[3] = north;
  m_geoTransform[4] = 0;
  m_geoTransform[5] = height ? (double(south) - north) / height : 0.0;
  if (m_dataset) {
    qvgdal::QuietErrors quiet;
    GDALSetGeoTransform(static_cast<GDALDatasetH>(m_dataset.get()), m_geoTransform);
  }
}

bool GeoImage::ReadScanLine123(int32_t row, uint8_t* buffer) {
  if (!m_dataset) {
    m_error.SetError(15423, "", "GeoImage::ReadScanLine123()");
    return false;
  }
  // A row wider than a 32-bit stride is refused by the check of the stride.
  const int64_t stride = 3 * static_cast<int64_t>(m_width);
  // A width of 800000000 needs 2400000000 bytes a row; cut to 2147483647 this is less than three
  // times the width, so ReadScanLines123 refuses it with 15011. A plain cast could wrap to a
  // misleading value.
  return ReadScanLines123(row, 1, static_cast<int32_t>(std::min<int64_t>(stride, INT32_MAX)),
                          buffer, false);
}

bool GeoImage::WriteScanLine123(int32_t row, const uint8_t* buffer) {
  static const char* kWhere = "GeoImage::WriteScanLine123()";
  if (!NeedDataset(kWhere)) return false;
  if (!buffer || row < 0 || row >= m_height || !m_redBand || !m_greenBand || !m_blueBand) {
    m_error.SetError(15011, "", kWhere);
    return false;
  }
  // The order of this list sets the byte order of the buffer: R, G, B here, where
  // WriteScanLines123 takes B, G, R.
  int bands[3] = {m_redBand, m_greenBand, m_blueBand};
  qvgdal::QuietErrors quiet;
  // The steps are 3 bytes to the next pixel and 1 to the next band, so pixel x has red at 3x,
  // green at 3x + 1 and blue at 3x + 2. GDAL takes a non-const pointer for both directions but
  // only reads it for GF_Write, which is why the const_cast is harmless.
  if (GDALDatasetRasterIOEx(static_cast<GDALDatasetH>(m_dataset.get()), GF_Write, 0, row, m_width,
                            1, const_cast<uint8_t*>(buffer), m_width, 1, GDT_Byte, 3, bands, 3,
                            3 * static_cast<GSpacing>(m_width), 1, nullptr) != CE_None) {
    m_error.SetError(15002, CPLGetLastErrorMsg(), kWhere);
    return false;
  }
  return true;
}

namespace {
// The sum is taken in 64 bits so that a first row near INT32_MAX cannot wrap round and pass. With
// height 100, rows 90 + 10 are inside and 91 + 10 are not; zero rows are inside even at first =
// 100.
bool RowsInside(int32_t first, int32_t count, int32_t height) {
  return first >= 0 && count >= 0 && static_cast<int64_t>(first) + count <= height;
}
}  // namespace

bool GeoImage::ReadScanLines(int32_t firstRow, int32_t rowCount, int32_t rowStride,
                             uint8_t* buffer) {
  static const char* kWhere = "GeoImage::ReadScanLines()";
  if (!NeedDataset(kWhere)) return false;
  // A stride below the width would make the rows overlap in the buffer; a larger one leaves
  // padding that is not written.
  if (!buffer || !RowsInside(firstRow, rowCount, m_height) || rowStride < m_width) {
    m_error.SetError(15011, "", kWhere);
    return false;
  }
  // Zero rows is a valid request that never reaches GDAL, though the buffer must still be non-null
  // because the checks come first.
  if (rowCount == 0) return true;
  GDALRasterBandH band = GDALGetRasterBand(static_cast<GDALDatasetH>(m_dataset.get()), 1);
  qvgdal::QuietErrors quiet;
  // Asking for GDT_Byte makes GDAL convert wider samples and clamp them to the byte range: a
  // 16-bit value of 1000 arrives as 255.
  if (GDALRasterIOEx(band, GF_Read, 0, firstRow, m_width, rowCount, buffer, m_width, rowCount,
                     GDT_Byte, 1, rowStride, nullptr) != CE_None) {
    m_error.SetError(15002, CPLGetLastErrorMsg(), kWhere);
    return false;
  }
  return true;
}

bool GeoImage::ReadScanLines123(int32_t firstRow, int32_t rowCount, int32_t rowStride,
                                uint8_t* buffer, bool blueFirst) {
  static const char* kWhere = "GeoImage::ReadScanLines123()";
  if (!NeedDataset(kWhere)) return false;
  // Three times the width is computed in 64 bits, so a huge width cannot wrap and make a short
  // stride look sufficient.
  if (!buffer || !RowsInside(firstRow, rowCount, m_height) ||
      rowStride < 3 * static_cast<int64_t>(m_width) || !m_redBand || !m_greenBand || !m_blueBand) {
    m_error.SetError(15011, "", kWhere);
    return false;
  }
  if (rowCount == 0) return true;
  int bands[3] = {m_redBand, m_greenBand, m_blueBand};
  // Swapping the band numbers makes GDAL itself deliver B, G, R: bands 1, 2, 3 are read as 3, 2,
  // 1, with no second pass over the pixels.
  if (blueFirst) std::swap(bands[0], bands[2]);
  qvgdal::QuietErrors quiet;
  if (GDALDatasetRasterIOEx(static_cast<GDALDatasetH>(m_dataset.get()), GF_Read, 0, firstRow,
                            m_width, rowCount, buffer, m_width, rowCount, GDT_Byte, 3, bands, 3,
                            rowStride, 1, nullptr) != CE_None) {
    m_error.SetError(15002, CPLGetLastErrorMsg(), kWhere);
    return false;
  }
  // Reached only after a successful read, so the counter does not see a partly filled buffer.
  // CountColours detaches the counter for its own reads.
  if (m_colourCounter)
    m_colourCounter->AddScanLines(rowCount, m_width, rowStride, buffer, blueFirst);
  return true;
}

// The band is counted from 1 as in GDAL, and any band may be written, while ReadScanLines reads
// band 1 only. The buffer is top-down, unlike that of WriteScanLines123.
bool GeoImage::WriteScanLines(int32_t band, int32_t firstRow, int32_t rowCount, int32_t rowStride,
                              const uint8_t* buffer) {
  static const char* kWhere = "GeoImage::WriteScanLines()";
  if (!NeedDataset(kWhere)) return false;
  if (!buffer || band < 1 || band > m_bandCount || !RowsInside(firstRow, rowCount, m_height) ||
      rowStride < m_width) {
    m_error.SetError(15011, "", kWhere);
    return false;
  }
  if (rowCount == 0) return true;
  GDALRasterBandH h = GDALGetRasterBand(static_cast<GDALDatasetH>(m_dataset.get()), band);
  qvgdal::QuietErrors quiet;
  if (GDALRasterIOEx(h, GF_Write, 0, firstRow, m_width, rowCount, const_cast<uint8_t*>(buffer),
                     m_width, rowCount, GDT_Byte, 1, rowStride, nullptr) != CE_None) {
    m_error.SetError(15002, CPLGetLastErrorMsg(), kWhere);
    return false;
  }
  return true;
}

bool GeoImage::WriteScanLines123(int32_t firstRow, int32_t rowCount, int32_t rowStride,
                                 const uint8_t* buffer) {
  static const char* kWhere = "GeoImage::WriteScanLines123()";
  if (!NeedDataset(kWhere)) return false;
  if (!buffer || !RowsInside(firstRow, rowCount, m_height) ||
      rowStride < 3 * static_cast<int64_t>(m_width) || !m_redBand || !m_greenBand || !m_blueBand) {
    m_error.SetError(15011, "", kWhere);
    return false;
  }
  // Blue comes first because the buffer holds B, G, R.
  int bands[3] = {m_blueBand, m_greenBand, m_redBand};
  GDALDatasetH ds = static_cast<GDALDatasetH>(m_dataset.get());
  qvgdal::QuietErrors quiet;
  // The buffer is bottom-up: its last row is the first image row, and the rows go upwards
  // through memory in one call.
  if (rowCount > 0) {
    // With 3 rows at a stride of 12, top is buffer + 24 and goes to firstRow; the negative line
    // step then takes offsets 12 and 0. With zero rows rowCount - 1 would turn into a huge offset,
    // hence the test around this block.
    const uint8_t* top = buffer + static_cast<size_t>(rowCount - 1) * rowStride;
    if (GDALDatasetRasterIOEx(ds, GF_Write, 0, firstRow, m_width, rowCount,
                              const_cast<uint8_t*>(top), m_width, rowCount, GDT_Byte, 3, bands, 3,
                              -static_cast<GSpacing>(rowStride), 1, nullptr) != CE_None) {
      m_error.SetError(15002, CPLGetLastErrorMsg(), kWhere);
      return false;
    }
  }
  // The counter gets the rows from the start of the buffer, the reverse of image order, which
  // makes no difference to a histogram.
  if (m_colourCounter) m_colourCounter->AddScanLines(rowCount, m_width, rowStride, buffer, true);
  return true;
}

bool GeoImage::CopyPaletteFromBand() {
  static const char* kWhere = "GeoImage::CopyPaletteFromBand()";
  if (!NeedDataset(kWhere)) return false;
  if (!m_paletteBand) {
    m_error.SetError(15011, "", kWhere);
    return false;
  }
  if (!m_palette) m_palette = new Palette;
  // Entries beyond the end of a shorter colour table stay 0, which is black.
  uint32_t table[256] = {};
  GDALRasterBandH band =
      GDALGetRasterBand(static_cast<GDALDatasetH>(m_dataset.get()), m_paletteBand);
  GDALColorTableH ct = GDALGetRasterColorTable(band);
  // A grey band, or a palette band without a table, gets a grey ramp: index 128 becomes 0x808080.
  if (GDALGetRasterColorInterpretation(band) == GCI_GrayIndex || !ct) {
    for (uint32_t i = 0; i < 256; ++i) table[i] = (i << 16) | (i << 8) | i;
  } else {
    const int n = std::min(GDALGetColorEntryCount(ct), 256);
    for (int i = 0; i < n; ++i) {
      GDALColorEntry e;
      GDALGetColorEntryAsRGB(ct, i, &e);
      // Packs red, green and blue from high to low, leaving the top byte 0: (255, 128, 0) becomes
      // 0xFF8000. CopyPaletteToBand unpacks in the same order.
      table[i] = (static_cast<uint32_t>(e.c1 & 0xFF) << 16) |
                 (static_cast<uint32_t>(e.c2 & 0xFF) << 8) | static_cast<uint32_t>(e.c3 & 0xFF);
    }
  }
  m_palette->SetEntries(table);
  return true;
}

bool GeoImage::CopyPaletteToBand() {
  static const char* kWhere = "GeoImage::CopyPaletteToBand()";
  if (!NeedDataset(kWhere)) return false;
  if (!m_paletteBand || !m_palette) {
    m_error.SetError(15011, "", kWhere);
    return false;
  }
  GDALColorTableH ct = GDALCreateColorTable(GPI_RGB);
  for (int i = 0; i < 256; ++i) {
    const uint32_t c = m_palette->m_entries[i];
    GDALColorEntry e;
    e.c1 = static_cast<short>((c >> 16) & 0xFF);
    e.c2 = static_cast<short>((c >> 8) & 0xFF);
    e.c3 = static_cast<short>(c & 0xFF);
    e.c4 = static_cast<short>((c >> 24) & 0xFF);
    GDALSetColorEntry(ct, i, &e);
  }
  CPLErr err;
  {
    qvgdal::QuietErrors quiet;
    err = GDALSetRasterColorTable(
        GDALGetRasterBand(static_cast<GDALDatasetH>(m_dataset.get()), m_paletteBand), ct);
  }
  // GDAL keeps its own copy of the table, so this one is destroyed whether or not the call
  // succeeded, and before the error return.
  GDALDestroyColorTable(ct);
  if (err != CE_None) {
    m_error.SetError(15002, CPLGetLastErrorMsg(), kWhere);
    return false;
  }
  return true;
}

// Counts how often each index occurs, then hands the 256 counts over with this image's colours.
// The argument receives the histogram; m_palette only supplies the colours.
bool GeoImage::CountColoursFromPalette(Palette* palette) {
  static const char* kWhere = "GeoImage::CountColoursFromPalette()";
  if (!NeedDataset(kWhere)) return false;
  if (!palette || !m_paletteBand || !m_palette) return false;
  int32_t counts[256] = {};
  std::vector<uint8_t> row;
  try {
    // The width comes from the file and may exceed the memory available; the exception is turned
    // into 15429 here.
    row.resize(static_cast<size_t>(m_width));
  } catch (const std::bad_alloc&) {
    m_error.SetError(15429, AllocationSubject(m_width).c_str(), kWhere);
    return false;
  }
  GDALRasterBandH band =
      GDALGetRasterBand(static_cast<GDALDatasetH>(m_dataset.get()), m_paletteBand);
  qvgdal::QuietErrors quiet;
  for (int32_t y = 0; y < m_height; ++y) {
    if (GDALRasterIO(band, GF_Read, 0, y, m_width, 1, row.data(), m_width, 1, GDT_Byte, 0, 0) !=
        CE_None) {
      m_error.SetError(15002, CPLGetLastErrorMsg(), kWhere);
      return false;
    }
    // A byte cannot exceed 255, so the index always lies inside counts.
    for (uint8_t v : row) ++counts[v];
  }
  palette->SetHistogramFromPalette(counts, m_palette->m_entries);
  return true;
}

bool GeoImage::CountColours(Palette* palette) {
  static const char* kWhere = "GeoImage::CountColours()";
  if (!palette) return false;
  if (!NeedDataset(kWhere)) return false;
  // An image with a palette or grey band is counted by index; the others go through the three-band
  // read below, which fails with 15011 if a colour band is missing.
  if (m_paletteBand && m_palette) return CountColoursFromPalette(palette);
  // A file may give a width whose rows do not fit the 32-bit strides or memory.
  const int64_t stride64 = (3 * static_cast<int64_t>(m_width) + 3) & ~int64_t{3};
  if (stride64 > INT32_MAX) {
    m_error.SetError(15428, AllocationSubject(stride64).c_str(), kWhere);
    return false;
  }
  // Rows are padded to a multiple of 4 bytes: a width of 101 needs 303 and gets 304.
  const int32_t stride = static_cast<int32_t>(stride64);
  // As many rows as fit in 2 MB, but at least one and no more than the image has. A stride of 3000
  // gives 699 rows; one above 2097152 gives a single row at a time.
  const int32_t rows = std::max<int32_t>(1, std::min<int32_t>(m_height, (1 << 21) / stride));
  std::vector<uint8_t> buffer;
  try {
    buffer.resize(static_cast<size_t>(stride) * rows);
  } catch (const std::bad_alloc&) {
    m_error.SetError(15428, AllocationSubject(static_cast<int64_t>(stride) * rows).c_str(), kWhere);
    return false;
  }
  // ReadScanLines123 would also feed these rows to the counter, and if that is the same palette
  // each pixel would count twice. The loop stops through ok and not by returning, so the counter
  // is put back after a failed read too.
  Palette* counter = m_colourCounter;
  m_colourCounter = nullptr;  // counted once, here
  bool ok = true;
  for (int32_t y = 0; ok && y < m_height; y += rows) {
    const int32_t n = std::min(rows, m_height - y);
    ok = ReadScanLines123(y, n, stride, buffer.data(), true);
    if (ok) palette->AddScanLines(n, m_width, stride, buffer.data(), true);
  }
  m_colourCounter = counter;
  return ok;
}

bool GeoImage::ConvertTo256(const std::string& target, Palette* palette) {
  static const char* kWhere = "GeoImage::ConvertTo256()";
  if (!NeedDataset(kWhere)) return false;
  if (!palette || !m_redBand || !m_greenBand || !m_blueBand) {
    m_error.SetError(15011, target.c_str(), kWhere);
    return false;
  }
  GeoImage out;
  // Create accepts only BMP and TIF names and deletes what it finds there, so the target must not
  // be the file open in this object.
  if (!out.Create(target, m_width, m_height, 8, m_georeferenced)) {
    m_error.AddCaller(out.m_error, kWhere);
    return false;
  }
  if (m_georeferenced) out.SetGeoTransform(m_geoTransform);
  std::copy(std::begin(palette->m_entries), std::end(palette->m_entries), out.m_palette->m_entries);
  out.m_palette->m_built = false;
  // The colours go onto the band before the first row is written, since a TIFF's colour table
  // belongs in the directory set up ahead of the pixel data.
  if (!out.CopyPaletteToBand()) {
    if (out.m_error.IsError())
      m_error.AddCaller(out.m_error, kWhere);
    else
      m_error.SetError(15002, target.c_str(), kWhere);
    return false;
  }

  // Chunks of about 2 MB of colour rows, sized in 64 bits.
  const int64_t k = static_cast<int64_t>(m_width) * m_height * 3 / 1000;
  int64_t chunks = 1;
  // k is the colour data in thousands of bytes; below 2000 the image is one chunk. 4000 x 3000
  // pixels give k = 36000, so 19 chunks of 158 rows, the last with 156.
  if (k >= 2000) chunks = std::max<int64_t>(2, (k + 1) / 2000 + 1);
  // Rounded up, so the chunks together cover the height and an image with rows never gets a chunk
  // of none, which would keep the loop below from advancing.
  const int64_t rowsPerChunk = (m_height + chunks - 1) / chunks;
  const int64_t colourStride = (3 * static_cast<int64_t>(m_width) + 3) & ~int64_t{3};
  const int64_t indexStride = (static_cast<int64_t>(m_width) + 3) & ~int64_t{3};
  const int64_t colourBytes = colourStride * rowsPerChunk;
  // Row strides are passed on as 32-bit values: a wider row cannot be handled.
  std::unique_ptr<uint8_t[]> colours;
  // For a stride beyond 32 bits the buffer stays null, and the case is reported as 15428 like a
  // failed allocation. The nothrow form gives null where plain new would throw.
  if (colourStride <= INT32_MAX)
    colours.reset(new (std::nothrow) uint8_t[static_cast<size_t>(colourBytes)]);
  if (!colours) {
    m_error.SetError(15428, AllocationSubject(colourBytes).c_str(), kWhere);
    return false;
  }
  const int64_t indexBytes = indexStride * rowsPerChunk;
  // An index row is never longer than a colour row, so indexStride fits 32 bits once colourStride
  // has passed its check.
  std::unique_ptr<uint8_t[]> indices(new (std::nothrow) uint8_t[static_cast<size_t>(indexBytes)]);
  if (!indices) {
    m_error.SetError(15429, AllocationSubject(indexBytes).c_str(), kWhere);
    return false;
  }
  for (int64_t y = 0; y < m_height; y += rowsPerChunk) {
    const int32_t n = static_cast<int32_t>(std::min<int64_t>(rowsPerChunk, m_height - y));
    // A colour counter set on this image sees these rows as well, since it is not detached here.
    if (!ReadScanLines123(static_cast<int32_t>(y), n, static_cast<int32_t>(colourStride),
                          colours.get(), true)) {
      m_error.AddCaller(m_error, kWhere);
      return false;
    }
    // Input and output rows are both top-down, so the indices go to the same row numbers they were
    // read from.
    palette->MapRows(n, m_width, colours.get(), colourStride, true, indices.get(), indexStride);
    if (!out.WriteScanLines(1, static_cast<int32_t>(y), n, static_cast<int32_t>(indexStride),
                            indices.get())) {
      m_error.AddCaller(out.m_error, kWhere);
      return false;
    }
  }
  out.Close();
  return true;
}

// Uses this object as the reader: an image open before the call is closed, and m_error keeps the
// failure of a path that could not be used. An empty list leaves the region as constructed and
// sets failed to 0.
qv::GeoRegion GeoImage::UnionOfImageRegions(const std::vector<std::string>& paths,
                                            int32_t* failed) {
  qv::GeoRegion region;
  int32_t bad = 0;
  for (const auto& path : paths) {
    if (OpenWorld(path)) {
      // The corners are sorted first because the signs in a transform can put east below west or
      // south above north. Close must wait until both are taken, as it zeroes the edges.
      region.Expand2D(std::min(m_west, m_east), std::min(m_south, m_north));
      region.Expand2D(std::max(m_west, m_east), std::max(m_south, m_north));
      Close();
    } else {
      ++bad;
    }
  }
  if (failed) *failed = bad;
  return region;
}

}  // namespace qvma
