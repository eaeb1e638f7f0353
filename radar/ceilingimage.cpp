/*
 * Turns the lattice of 16-bit results into colours, pixels, counts and legend rows.
 * BuildCeilingImage takes its palette from BuildCeilingPalette, then goes from pixel to lattice
 * node, from node value to table entry, and from entry to colour. In band display a result is
 * divided by kScale to whole metres; in group display it is compared with the masks as it stands.
 * The lattice is stored row by row from the south, and its size is checked before it is read.
 */
#include "radar/ceilingimage.h"

#include "radar/qvechocalc.h"
#include "radar/radardata.h"

#include "foundation/images/dibworld.h"

#include <algorithm>
#include <limits>

namespace {

uint8_t Byte(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Takes red first, but RGBQuad stores blue first; the draw byte goes into the reserved place.
RGBQuad Entry(int32_t red, int32_t green, int32_t blue, uint8_t draw) {
  return RGBQuad{Byte(blue), Byte(green), Byte(red), draw};
}

// The clamp keeps loops over the bands inside the fixed CeilingFrom and CeilingTo slots.
int32_t BandCount(const CRadarData& run) {
  return std::clamp(run.NoOfCeilings, 0, CRadarData::kMaxCeilings);
}

// The group lists run in parallel but may differ in length, so the shortest sets the limit: five
// groups with four colours count as four.
int32_t GroupCount(const CRadarData& run) {
  const CRadarDisplayList& g = run.m_GroupList;
  const size_t n =
      std::min({g.Show.size(), g.Mask.size(), g.Style.size(), g.Colour.size(), g.Intensity.size()});
  return std::min<int32_t>(g.GetGroupCount(), static_cast<int32_t>(n));
}

// Results are 16-bit tenths of a metre: a band reaching above this takes in nothing more,
// and the value tables stop here whatever a run file gives as a band's To.
constexpr int32_t kLargestResultMetres = std::numeric_limits<int16_t>::max() / CQvEchoCalc::kScale;

int32_t Digits(int32_t v) {
  int32_t n = 1;
  // Widened to 64 bits because the lowest 32-bit value has no positive counterpart. The sign is
  // not counted, and 0 has one digit.
  for (int64_t x = v < 0 ? -int64_t{v} : v; x >= 10; x /= 10) ++n;
  return n;
}

}  // namespace

int32_t LargestBandTo(const CRadarData& run) {
  int32_t top = 0;
  for (int32_t b = 0; b < BandCount(run); ++b) top = std::max(top, run.CeilingTo[b]);
  return top;
}

int32_t BuildCeilingPalette(const CRadarData& run, CCeilingPalette& palette) {
  auto& entries = palette.entries;
  entries.clear();
  if (run.IsGroupDisplay()) {
    const CRadarDisplayList& g = run.m_GroupList;
    // The group list holds at most 255 groups, so the white entry is the 256th at most.
    for (int32_t k = 0; k < GroupCount(run) && k < 255; ++k) {
      const int32_t style = g.Style[k];
      if (g.Show[k] && style / 256 != 1) {
        int32_t r, gr, b;
        g.GetGroupColour(k, true, r, gr, b);
        // Style 1 gives draw byte 1. Style 513 gives 2 * 32 + 513 = 577, whose low byte is 65, a
        // hatched entry.
        entries.push_back(
            Entry(r, gr, b, static_cast<uint8_t>(((style / 256) * 32 + style) & 0xFF)));
      } else {
        // A group that is not shown still takes an entry, so that entry k stays group k.
        entries.push_back(Entry(255, 255, 255, 0));
      }
    }
  } else {
    for (int32_t b = 0; b < CRadarData::kMaxCeilings; ++b) {
      // Red is in the low byte, blue in the third. All slots get an entry, though only the run's
      // own bands enter the table below.
      const uint32_t c = run.GetCeilingDisplayColour(b);
      entries.push_back(Entry(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 1));
    }
  }
  palette.count = static_cast<int32_t>(entries.size());
  entries.push_back(Entry(255, 255, 255, 0));

  // At least 256, because BuildCeilingImage looks up group values as far as 256 whatever the bands
  // are.
  const int32_t top = std::max(256, std::min(LargestBandTo(run), kLargestResultMetres));
  palette.table.assign(size_t(top) + 1, palette.count);
  if (run.IsGroupDisplay()) {
    for (int32_t k = 0; k < palette.count; ++k) {
      const int32_t mask = run.m_GroupList.Mask[k];
      // Where groups share a mask, the last one takes the table entry.
      if (mask >= 0 && mask <= top) palette.table[mask] = k;
    }
  } else {
    for (int32_t b = 0; b < BandCount(run); ++b) {
      if (run.CeilingTo[b] <= 0) continue;
      const int32_t from = std::max(0, run.CeilingFrom[b]);
      // Later bands overwrite earlier ones: with bands 0 to 100 and 100 to 200, the value 100
      // belongs to the second. CountCeilingPoints tries bands from the last for the same result.
      for (int32_t v = from; v <= std::min(run.CeilingTo[b], top); ++v) palette.table[v] = b;
    }
  }
  return palette.count;
}

bool BuildCeilingImage(const CRadarData& run, const CQvEchoCalc& calc, CDIBWorld& image,
                       int32_t west, int32_t south, int32_t east, int32_t north, int32_t width,
                       int32_t height) {
  // Destroyed first, so that the early returns leave no old image behind.
  image.DestroyImage();
  const int32_t nx = calc.GetResultColumns(), ny = calc.GetResultRows();
  const auto& C = calc.GetCeilings();
  if (nx <= 0 || ny <= 0 || C.size() < size_t(nx) * ny || run.Resolution <= 0) return false;
  if (east <= west || north <= south || width <= 0 || height <= 0) return false;
  const int32_t w = std::max(west, run.West), s = std::max(south, run.South);
  const int32_t e = std::min(east, run.East), n = std::min(north, run.North);
  // A rectangle that misses the region has nothing to show.
  if (e <= w || n <= s) return false;
  // The clipped part gets its share of the pixels: 600 m of a 1000 m rectangle drawn 500 wide
  // gives 300. The product is 64-bit so that it cannot overflow.
  const int32_t pw = static_cast<int32_t>(int64_t{e - w} * width / (east - west));
  const int32_t ph = static_cast<int32_t>(int64_t{n - s} * height / (north - south));
  // A sliver can round down to no pixels at all.
  if (pw <= 0 || ph <= 0) return false;
  if (!image.CreateImage(24, pw, ph, 1) || image.m_nError != 0 || image.IsNull()) {
    image.DestroyImage();
    return false;
  }
  image.SetWorldRectCM(w * 100, n * 100, e * 100, s * 100, 0);
  image.SetWorldRect(w, n, e, s);
  image.m_georeferenced = 1;

  CCeilingPalette palette;
  BuildCeilingPalette(run, palette);
  image.SetColourTableEntries(static_cast<int32_t>(palette.entries.size()), palette.entries.data());
  const bool group = run.IsGroupDisplay();
  const int32_t divisor = group ? 1 : CQvEchoCalc::kScale;
  const int32_t largest = group ? 256 : LargestBandTo(run);
  const int32_t r = run.Resolution, half = run.Resolution / 2;

  // Columns map the same way in every row.
  std::vector<int32_t> column(pw);
  for (int32_t j = 0; j < pw; ++j) {
    // A one-pixel image samples the west edge.
    const int64_t x = pw > 1 ? w + int64_t{j} * (e - w) / (pw - 1) : w;
    // Adding half a step picks the nearest node: at resolution 50 from the west edge, 70 m falls
    // to column 1 and 80 m to column 2.
    const int64_t c = x + half - run.West;
    column[j] = c >= 0 ? static_cast<int32_t>(c / r) : -1;
  }
  for (int32_t i = 0; i < ph; ++i) {
    // Row 0 samples the south edge and the last row the north edge.
    const int64_t y = ph > 1 ? s + int64_t{i} * (n - s) / (ph - 1) : s;
    if (y < int64_t{run.South} - half) continue;
    const int64_t row = (y + half - run.South) / r;
    if (row >= ny) continue;
    uint8_t* out = image.GetRow(i);
    const int16_t* lattice = &C[size_t(row) * nx];
    for (int32_t j = 0; j < pw; ++j) {
      // Pixels passed over here and below keep what CreateImage gave them.
      if (column[j] < 0 || column[j] >= nx) continue;
      const int32_t v = lattice[column[j]] / divisor;
      // Keeps v inside the table: group values stop at 256, and a 16-bit result divided by kScale
      // cannot pass kLargestResultMetres.
      if (v < 0 || v > largest) continue;
      const int32_t k = palette.table[v];
      // Only solid entries are painted; hatched and hidden ones are left out of the image.
      if (k >= palette.count || palette.entries[k].rgbReserved != 1) continue;
      out[3 * j] = palette.entries[k].rgbBlue;
      out[3 * j + 1] = palette.entries[k].rgbGreen;
      out[3 * j + 2] = palette.entries[k].rgbRed;
    }
  }
  return true;
}

CRadarPointCounts CountCeilingPoints(const CRadarData& run, const CQvEchoCalc& calc) {
  CRadarPointCounts points;
  const bool group = run.IsGroupDisplay();
  const int32_t categories = group ? GroupCount(run) : BandCount(run);
  points.counts.assign(size_t(categories), 0);
  const int32_t nx = calc.GetResultColumns(), ny = calc.GetResultRows();
  const auto& C = calc.GetCeilings();
  if (nx <= 0 || ny <= 0 || C.size() < size_t(nx) * ny) return points;
  // Counts the whole lattice, including points in no band or group, so the counts need not add up
  // to it.
  points.total = int64_t{nx} * ny;
  if (group) {
    // Several groups could share a mask: each of them counts the point.
    for (size_t p = 0; p < size_t(nx) * ny; ++p)
      for (int32_t k = 0; k < categories; ++k)
        if (run.m_GroupList.Mask[k] == C[p]) ++points.counts[k];
    return points;
  }
  // A table from value to band serves every point in one look-up.
  const int32_t top = std::clamp(LargestBandTo(run), 0, kLargestResultMetres);
  // -1 marks a value that no band covers.
  std::vector<int32_t> category(size_t(top) + 1, -1);
  for (int32_t v = 0; v <= top; ++v)
    for (int32_t b = categories - 1; b >= 0; --b)
      if (run.CeilingTo[b] > 0 && run.CeilingFrom[b] <= v && v <= run.CeilingTo[b]) {
        category[v] = b;
        break;
      }
  for (size_t p = 0; p < size_t(nx) * ny; ++p) {
    const int32_t v = C[p] / CQvEchoCalc::kScale;
    if (v >= 0 && v <= top && category[v] >= 0) ++points.counts[category[v]];
  }
  return points;
}

int32_t CountBandRows(const CRadarData& run, int32_t* labelCharacters) {
  int32_t rows = 0, top = 0;
  bool range = false;
  for (int32_t b = 0; b < BandCount(run); ++b) {
    // Band 0 keeps its row even when its To is 0.
    if (b != 0 && run.CeilingTo[b] <= 0) continue;
    ++rows;
    top = std::max(top, run.CeilingTo[b]);
    if (run.CeilingFrom[b] != run.CeilingTo[b]) range = true;
  }
  const int32_t digits = Digits(top);
  // With a largest To of 1200 a label takes 4 characters, or 2 * 4 + 4 = 12 once a counted band
  // spans a range.
  if (labelCharacters) *labelCharacters = rows == 0 ? 0 : range ? 2 * digits + 4 : digits;
  return rows;
}

bool GetBandInfo(const CRadarData& run, int32_t band, int32_t* from, int32_t* to, int32_t* red,
                 int32_t* green, int32_t* blue) {
  // The limit is the number of slots, not the run's band count, so an unused slot answers too.
  // Each output may be null, and a false return leaves them untouched.
  if (band < 0 || band >= CRadarData::kMaxCeilings) return false;
  const uint32_t c = run.GetCeilingDisplayColour(band);
  if (from) *from = run.CeilingFrom[band];
  if (to) *to = run.CeilingTo[band];
  if (red) *red = static_cast<int32_t>(c & 0xFF);
  if (green) *green = static_cast<int32_t>((c >> 8) & 0xFF);
  if (blue) *blue = static_cast<int32_t>((c >> 16) & 0xFF);
  return true;
}
