/*
 * Ties a loaded image to the map and keeps that tie through opening, saving and copying.
 * SetWorldRect and SetWorldRectCM fill the metre and centimetre forms of the rectangle together
 * and raise m_georeferenced, which both world-to-pixel conversions test first. World files and
 * SetWorldFromEdges work with pixel sizes, so the image must have its width and height before they
 * are used. Opening tries the world file before the embedded block, and saving writes the image
 * before its world file. The file choosers share one remembered filter index, counted as in the
 * import filter.
 */
#include "foundation/images/dibworld.h"

#include "foundation/files/saturate.h"
#include "platform/filechoice.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The path without the part from the last "." of its file name on.
std::string BaseOf(const std::string& path) {
  const size_t sep = plat::LastSeparator(path);
  const size_t dot = path.rfind('.');
  // A dot before the last separator belongs to a folder: "maps.v2/site" has no extension and comes
  // back whole.
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return path;
  return path.substr(0, dot);
}

// Rounded half away from zero: corners west or south of the origin are below zero.
int32_t ToCM(double metres) { return RoundToInt32(metres * 100.0); }

// False at the end of the file or on a read error, with the value left as it was. Text after the
// number on a line is ignored.
bool ReadLine(FILE* fp, double* value) {
  char line[512];
  if (!std::fgets(line, sizeof line, fp)) return false;
  *value = std::strtod(line, nullptr);
  return true;
}

}  // namespace

void CDIBWorld::ResetImage() {
  CDIBImage::ResetImage();
  m_georeferenced = 0;
  m_x0CM = m_y0CM = m_x1CM = m_y1CM = 0;
  m_x0 = m_y0 = m_x1 = m_y1 = 0;
}

// The metres are kept as given and the centimetres rounded from them: 12.346 m is held as 1235 cm.
void CDIBWorld::SetWorldRect(double x0, double y0, double x1, double y1) {
  m_x0 = x0;
  m_y0 = y0;
  m_x1 = x1;
  m_y1 = y1;
  m_x0CM = ToCM(x0);
  m_y0CM = ToCM(y0);
  m_x1CM = ToCM(x1);
  m_y1CM = ToCM(y1);
  m_georeferenced = 1;
}

void CDIBWorld::SetWorldRectCM(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t unitCode) {
  // Metres from an embedded block may not fit as centimetres.
  const double f = unitCode == 3 ? 100.0 : 1.0;
  m_x0CM = SaturateToInt32(x0 * f);
  m_y0CM = SaturateToInt32(y0 * f);
  m_x1CM = SaturateToInt32(x1 * f);
  m_y1CM = SaturateToInt32(y1 * f);
  // The metres are taken back from the centimetres, so both forms agree even where a value was
  // limited to the 32-bit range.
  m_x0 = m_x0CM / 100.0;
  m_y0 = m_y0CM / 100.0;
  m_x1 = m_x1CM / 100.0;
  m_y1 = m_y1CM / 100.0;
  m_georeferenced = 1;
}

// The edges are the outer borders of the image, so the corner centres lie half a pixel inside
// them. With 100 columns from 0 to 200 a pixel is 2 wide and the centres run from 1 to 199.
void CDIBWorld::SetWorldFromEdges(double west, double north, double east, double south) {
  const double pw = m_width ? (east - west) / m_width : 0.0;
  const double ph = m_height ? (north - south) / m_height : 0.0;
  SetWorldRect(west + pw / 2, north - ph / 2, east - pw / 2, south + ph / 2);
}

void CDIBWorld::GetWorldEdges(double* west, double* north, double* east, double* south) const {
  // Between the first and last centres lie width - 1 steps: centres 1 and 199 over 100 columns
  // give 198 / 99 = 2, hence edges 0 and 200. A single column or row has no step to measure, and
  // its edges fall on the centre.
  const double pw = m_width >= 2 ? (m_x1 - m_x0) / (m_width - 1) : 0.0;
  const double ph = m_height >= 2 ? (m_y0 - m_y1) / (m_height - 1) : 0.0;
  if (west) *west = m_x0 - pw / 2;
  if (north) *north = m_y0 + ph / 2;
  if (east) *east = m_x1 + pw / 2;
  if (south) *south = m_y1 - ph / 2;
}

// Without a georeference, or with a rectangle of no width or height, x and y keep their centimetre
// values.
void CDIBWorld::WorldToPixel(int32_t* x, int32_t* y) const {
  if (!x || !y || !m_georeferenced || m_x0CM == m_x1CM || m_y0CM == m_y1CM) return;
  const double col = (double(*x) - m_x0CM) * (m_width - 1) / (double(m_x1CM) - m_x0CM);
  // The row is counted up from the bottom centre and rounded before it is flipped. With 101 rows
  // over 0 to 10000 cm, y = 2550 gives 25.5, rounded to 26, so image row 74; flipping first would
  // give 75.
  const double row = (double(*y) - m_y1CM) * (m_height - 1) / (double(m_y0CM) - m_y1CM);
  // Rounded half away from zero: a point west of or above the image gives a column or row
  // below zero.
  *x = RoundToInt32(col);
  *y = SaturateToInt32(m_height - 1 - static_cast<double>(RoundToInt32(row)));
}

// Gives the pixels whose centres lie in the rectangle, with the west and south edges exclusive and
// the east and north inclusive, so rectangles sharing an edge do not both take a pixel. The result
// is not clipped to the image, and a rectangle holding no centre gives a first column beyond the
// last, or a top row below the bottom one.
void CDIBWorld::WorldRectToPixels(double west, double north, double east, double south,
                                  int32_t* firstColumn, int32_t* topRow, int32_t* lastColumn,
                                  int32_t* bottomRow) const {
  int32_t c0 = 0, r0 = 0, c1 = 0, r1 = 0;
  if (m_georeferenced && m_x1 != m_x0 && m_y0 != m_y1) {
    const double sx = (m_width - 1) / (m_x1 - m_x0);
    const double sy = (m_height - 1) / (m_y0 - m_y1);
    // Edges far outside the image give the nearest representable pixel, not a wrapped one.
    auto at = [](double v) { return SaturateToInt32(std::floor(v)); };
    // With centres at 0 to 100 over 101 columns, west 10 and east 20 give columns 11 to 20.
    c0 = SaturateToInt32(at((west - m_x0) * sx) + 1.0);
    c1 = at((east - m_x0) * sx);
    r0 = SaturateToInt32(m_height - 1.0 - at((north - m_y1) * sy));
    r1 = SaturateToInt32(m_height - 1.0 - (at((south - m_y1) * sy) + 1.0));
  }
  if (firstColumn) *firstColumn = c0;
  if (topRow) *topRow = r0;
  if (lastColumn) *lastColumn = c1;
  if (bottomRow) *bottomRow = r1;
}

bool CDIBWorld::ReadWorldFile() {
  if (m_fileName.empty()) return false;
  const std::string base = BaseOf(m_fileName);
  // The first plain file found wins: for map.tif of type 4 the order is map.tfw, map.wld,
  // map.tifw.
  const std::string candidates[] = {base + "." + GetWorldExtensionOfType(m_imageType),
                                    base + ".wld", m_fileName + "w"};
  std::string found;
  for (const auto& c : candidates) {
    if (auto p = plat::FindExisting(c); p && plat::IsPlainFile(*p)) {
      found = *p;
      break;
    }
  }
  if (found.empty()) return false;
  FILE* fp = std::fopen(found.c_str(), "rb");
  if (!fp) {
    plat::MessageBox("Could not open World file " + found);
    return false;
  }
  double v[6];
  bool complete = true;
  for (double& d : v)
    if (!ReadLine(fp, &d)) complete = false;
  std::fclose(fp);
  if (!complete) {
    SetError(15406, "Unexpected end of world file.");
    plat::MessageBox(GetErrorMessage());
    return false;
  }
  // Lines two and three, the rotation terms, are read but not used. The last centre is width - 1
  // steps from the first: x0 = 1000 with a = 0.5 and 101 columns gives x1 = 1050. A negative e
  // puts y1 south of y0.
  const double a = v[0], e = v[3], x0 = v[4], y0 = v[5];
  SetWorldRect(x0, y0, x0 + (m_width - 1) * a, y0 + (m_height - 1) * e);
  return true;
}

bool CDIBWorld::WriteWorldFile(const std::string& imagePath) {
  const std::string path = BaseOf(imagePath) + "." + GetWorldFileExtension(imagePath);
  // The 1.0 for a single column or row does no harm on reading, where it is multiplied by width -
  // 1 or height - 1, which is 0.
  const double a = m_width < 2 ? 1.0 : (m_x1 - m_x0) / (m_width - 1);
  const double e = m_height < 2 ? 1.0 : (m_y1 - m_y0) / (m_height - 1);
  plat::AtomicWriter writer;
  bool ok = writer.Begin(plat::ResolvePath(path), true);
  if (ok) {
    ok = std::fprintf(writer.Stream(), "%.6lf\r\n0.0\r\n0.0\r\n%.6lf\r\n%.6lf\r\n%.6lf\r\n", a, e,
                      m_x0, m_y0) > 0;
    ok = writer.Commit() && ok;
  }
  if (!ok) {
    SetError(15407, path);
    plat::MessageBox(GetErrorMessage());
    return false;
  }
  return true;
}

// The block must have 32 readable bytes: a marker in bytes 0-7, four little-endian integers x0,
// y0, x1, y1 from byte 8, and the same marker again from byte 24. A world file takes precedence,
// and finding neither clears the georeference.
bool CDIBWorld::ReadWorldMarker(const uint8_t* block) {
  if (ReadWorldFile()) return true;
  bool found = false;
  if (block) {
    auto marked = [block](const char* marker) {
      return std::memcmp(block, marker, 8) == 0 && std::memcmp(block + 24, marker, 8) == 0;
    };
    auto get = [block](int at) {
      // Assembled unsigned, so that a top byte of 128 or more is not shifted into a sign bit.
      return static_cast<int32_t>(
          static_cast<uint32_t>(block[at]) | static_cast<uint32_t>(block[at + 1]) << 8 |
          static_cast<uint32_t>(block[at + 2]) << 16 | static_cast<uint32_t>(block[at + 3]) << 24);
    };
    if (marked("*WORLDCM")) {
      SetWorldRectCM(get(8), get(12), get(16), get(20), 0);
      found = true;
    } else if (marked("*KELMOR*")) {
      SetWorldRectCM(get(8), get(12), get(16), get(20), 3);
      found = true;
    }
  }
  m_georeferenced = found ? 1 : 0;
  return found;
}

bool CDIBWorld::OpenWithWorld(const std::string& path) {
  if (!OpenDIB(path)) return false;
  // Cleared so that a position left from an earlier image cannot pass for this one's.
  m_georeferenced = 0;
  if (ReadWorldFile()) return m_nError == 0;
  const size_t bytes = static_cast<size_t>(m_rowLength) * m_height;
  // A world file that was too short has set an error by now, so the block is not tried and the
  // image is dropped below with that error kept.
  if (m_nError == 0 && bytes >= 32 && ReadWorldMarker(GetBits())) {
    plat::MessageBox(
        "This is a Release 3 image without a World file.\n\n"
        "A World file is being created.\n\n"
        "Please use World files to avoid this message.");
    WriteWorldFile(path);
    // A failed write has set the error, so the call returns false, though the image stays loaded.
    return m_nError == 0;
  }
  if (m_nError == 0) SetError(15405, "\n" + path);
  DestroyImage(true);
  return false;
}

bool CDIBWorld::SaveWithWorld(const std::string& path) {
  const size_t bytes = static_cast<size_t>(m_rowLength) * m_height;
  // Wipes the old block from the pixels in memory as well; left in place, it could later be read
  // as the position if the world file were lost.
  if (!IsNull() && bytes >= 32 &&
      (std::memcmp(GetBits(), "*WORLDCM", 8) == 0 || std::memcmp(GetBits(), "*KELMOR*", 8) == 0))
    std::memset(GetBits(), 0, 32);
  if (!SaveDIB(path)) return false;
  // A path without a known type was saved as PNG.
  return WriteWorldFile(GetImageFileType(path) ? path : path + ".PNG");
}

// Any depth other than 24 gives an 8-bit copy. Copying an image onto itself is refused, and a
// source that is not a CDIBWorld leaves the copy without a georeference.
bool CDIBWorld::CopyFrom(const CDIBImage& source, int32_t bits) {
  const auto* world = dynamic_cast<const CDIBWorld*>(&source);
  if (world == this) return false;
  const bool ok = bits == 24 ? CreateFrom(24, &source, true, true, false, false)
                             : CreateFrom(8, &source, true, true, true, true);
  if (!ok) return false;
  if (world && world->m_georeferenced) {
    m_georeferenced = 1;
    m_x0CM = world->m_x0CM;
    m_y0CM = world->m_y0CM;
    m_x1CM = world->m_x1CM;
    m_y1CM = world->m_y1CM;
    m_x0 = world->m_x0;
    m_y0 = world->m_y0;
    m_x1 = world->m_x1;
    m_y1 = world->m_y1;
  } else {
    m_georeferenced = 0;
  }
  return true;
}

// Nearest-neighbour scaling with the blend done pixel by pixel. The target must have 24 or 32
// bits; blendOp and blendFlags are not read. Positions outside either image are skipped, so both
// rectangles may overhang.
bool CDIBWorld::AlphaBlendTo(CDIBImage& target, const DIBRect& dest, const DIBRect& source,
                             const DIBBlend& blend) const {
  const int ss = GetBPP() / 8, ts = target.GetBPP() / 8;
  if (IsNull() || target.IsNull() || ts < 3 || dest.Width() <= 0 || dest.Height() <= 0 ||
      source.Width() <= 0 || source.Height() <= 0)
    return false;
  const int sca = blend.sourceConstantAlpha;
  const bool perPixel = blend.alphaFormat != 0 && ss == 4;
  const RGBQuad* table = ColourTable();
  for (int32_t j = 0; j < dest.Height(); ++j) {
    const int32_t ty = dest.top + j;
    // The product is formed in 64 bits so that large sides cannot overflow. Five source rows over
    // ten target rows put target row 3 on source row 1.
    const int32_t sy = source.top + static_cast<int32_t>(static_cast<int64_t>(j) * source.Height() /
                                                         dest.Height());
    if (ty < 0 || ty >= target.GetHeight() || sy < 0 || sy >= m_height) continue;
    const uint8_t* srow = GetImageRow(sy);
    uint8_t* trow = target.GetImageRow(ty);
    for (int32_t i = 0; i < dest.Width(); ++i) {
      const int32_t tx = dest.left + i;
      const int32_t sx = source.left + static_cast<int32_t>(static_cast<int64_t>(i) *
                                                            source.Width() / dest.Width());
      if (tx < 0 || tx >= target.GetWidth() || sx < 0 || sx >= m_width) continue;
      uint8_t px[4];
      if (ss == 1) {
        const RGBQuad& q = table[srow[sx]];
        px[0] = q.rgbBlue;
        px[1] = q.rgbGreen;
        px[2] = q.rgbRed;
        px[3] = 255;
      } else {
        std::memcpy(px, srow + sx * ss, 3);
        px[3] = ss == 4 ? srow[sx * ss + 3] : 255;
      }
      uint8_t* t = trow + tx * ts;
      // Source over destination; with per-pixel alpha the source is premultiplied.
      const int keep = perPixel ? 255 * 255 - px[3] * sca : (255 - sca) * 255;
      // Weights are scaled by 255 * 255 = 65025, and 32512 rounds to nearest. Constant alpha 128
      // with source 200 over target 100 gives (6528000 + 3238500 + 32512) / 65025 = 150. The limit
      // of 255 catches premultiplied colours larger than their alpha allows.
      for (int c = 0; c < 3; ++c)
        t[c] =
            static_cast<uint8_t>(std::min(255, (px[c] * sca * 255 + t[c] * keep + 32512) / 65025));
      if (ts == 4)
        t[3] =
            static_cast<uint8_t>(std::min(255, (px[3] * sca * 255 + t[3] * keep + 32512) / 65025));
    }
  }
  return true;
}

std::string CDIBWorld::GetImportFilter() {
  BuildFilterTable();
  return m_importFilter;
}

std::string CDIBWorld::GetExportFilter() {
  BuildFilterTable();
  return m_exportFilter;
}

std::string CDIBWorld::SelectImportFile(int32_t* filterIndex, const char* initialFolder) {
  if (m_nError || !BuildFilterTable()) return {};
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Open;
  request.filter = m_importFilter + "|";
  request.initialFolder = initialFolder ? initialFolder : plat::CurrentFolder();
  request.mustExist = true;
  const int32_t start = filterIndex && *filterIndex > 0 ? *filterIndex : m_filterIndex;
  request.filterIndex = start;
  int32_t picked = 0;
  request.chosenFilterIndex = &picked;
  // The current folder is put back after the dialog, whether or not a file was chosen.
  const std::string folder = plat::CurrentFolder();
  auto chosen = plat::ChooseFile(request);
  plat::SetCurrentFolder(folder);
  if (!chosen) return {};
  // The filter the planner left the dialog with; a service that does not tell gets the
  // entry of the file's type, else the one the dialog started at.
  int32_t index = picked;
  if (index <= 0) {
    index = start;
    const int32_t type = GetImageFileType(*chosen);
    // Import filter numbers are one higher than places in m_exportTypes: a type at place 2 is
    // filter 3.
    for (int32_t i = 1; i <= m_exportTypeCount; ++i)
      if (m_exportTypes[i] == type) index = i + 1;
  }
  m_filterIndex = index;
  if (filterIndex) *filterIndex = index;
  plat::WriteProfileInt("IMAGELOAD", "Filter", index);
  return *chosen;
}

std::string CDIBWorld::SelectExportFile(int32_t* filterIndex) {
  if (m_nError || !BuildFilterTable()) return {};
  int32_t entry = 1;  // 1-based entry of the export filter
  // Turns an import filter number into an export entry, the caller's before the remembered one: 3
  // becomes entry 2. Numbers past the table fall back to entry 1.
  if (filterIndex && *filterIndex > 1)
    entry = *filterIndex - 1;
  else if (m_filterIndex > 1)
    entry = m_filterIndex - 1;
  if (entry > m_exportTypeCount) entry = 1;
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.filter = m_exportFilter + "|";
  request.initialFolder = plat::CurrentFolder();
  request.mustExist = false;
  request.confirmOverwrite = true;
  request.defaultExtension = GetImageExtensionOfType(m_exportTypes[entry]);
  const std::string folder = plat::CurrentFolder();
  auto chosen = plat::ChooseFile(request);
  plat::SetCurrentFolder(folder);
  if (!chosen) return {};
  std::string path = *chosen;
  const int32_t type = GetImageFileType(path);
  // An unknown extension is kept and the entry's added, so "plan.v2" becomes "plan.v2.png" for a
  // PNG entry. A known one overrules the entry the dialog was opened for.
  if (type == 0) {
    path += "." + GetImageExtensionOfType(m_exportTypes[entry]);
  } else {
    for (int32_t i = 1; i <= m_exportTypeCount; ++i)
      if (m_exportTypes[i] == type) entry = i;
  }
  m_filterIndex = entry + 1;
  if (filterIndex) *filterIndex = m_filterIndex;
  plat::WriteProfileInt("IMAGELOAD", "Filter", m_filterIndex);
  return path;
}
