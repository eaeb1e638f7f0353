/*
 * Turns a grid of turbine counts into pictures in map coordinates. For the display image each
 * pixel is taken to metres, then to a grid cell, then through the value table to a colour entry.
 * The colour table has to be built first, because the position of its last entry is the "no
 * colour" index that the value table gives to unmatched counts. The test picture needs no grid: it
 * sets the run's colours side by side and fades them from row to row.
 */
#include "zvi/zvidisplayimage.h"

#include "zvi/qvsightcalc.h"
#include "zvi/zvidata.h"
#include "zvi/zvireport.h"

#include "foundation/images/dibworld.h"
#include "foundation/threading/parallelfor.h"

#include <algorithm>
#include <cmath>

namespace {

// Red sits in the lowest byte, then green, then blue: 0x0080FF gives red 255, green 128, blue 0.
// The code is passed on untouched.
CZVIColourEntry FromColour(uint32_t colour, int32_t intensity, bool lighten, uint8_t code) {
  const int32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  if (!lighten) return {uint8_t(r), uint8_t(g), uint8_t(b), code};
  return {LightenChannel(r, intensity), LightenChannel(g, intensity), LightenChannel(b, intensity),
          code};
}

// Pixels are three bytes in the order blue, green, red. Nothing is checked here, so the caller
// must keep the column and row inside a 24-bit image.
void PutPixel(CDIBImage& image, int32_t x, int32_t rowFromBottom, uint8_t r, uint8_t g, uint8_t b) {
  uint8_t* p = image.GetRow(rowFromBottom) + static_cast<size_t>(x) * 3;
  p[0] = b, p[1] = g, p[2] = r;
}

}  // namespace

// Each cell is centred on its calculated point, hence the extra half cell. Centre 400000,
// RadiusCalc 1000 and Resolution 50 put the west edge at 398975, and the first cell reaches to
// 399025 around the point at 399000.
CZVIResultGrid ZVIResultGridOf(const CZVIData& run, const CQvSightCalc& calc) {
  CZVIResultGrid g;
  g.columns = std::max(calc.GetResultColumns(), 0);
  g.rows = std::max(calc.GetResultRows(), 0);
  g.west = run.CentreEast - run.RadiusCalc - run.Resolution / 2;
  g.south = run.CentreNorth - run.RadiusCalc - run.Resolution / 2;
  // Rows form the outer loop because the grid's At reads row * columns + column; swapping the
  // loops would turn the picture on its side.
  g.cells.reserve(static_cast<size_t>(g.columns) * g.rows);
  for (int32_t r = 0; r < g.rows; ++r)
    for (int32_t c = 0; c < g.columns; ++c)
      g.cells.push_back(static_cast<int16_t>(calc.GetResult(c, r)));
  return g;
}

// An entry's position is its group number, so a hidden group still adds an empty entry. Leaving it
// out would shift the colours of all later groups.
std::vector<CZVIColourEntry> BuildZVIColourTable(const CZVIData& run, bool withIntensity) {
  std::vector<CZVIColourEntry> table;
  if (IsZVIGroupDisplay(run)) {
    const CZVIDisplayList& list = run.m_DisplayList;
    for (int32_t k = 0; k < list.GetGroupCount(); ++k) {
      // The style packs a kind in steps of 256 and a pattern in the rest. Style 1 gives code 1,
      // filled; style 515 is 2 * 256 + 3 and gives 2 * 32 + 3 = 67, hatched. Kind 1 gets no
      // colour.
      const int32_t style = list.Style[k];
      if (list.Show[k] && style / 256 != 1)
        table.push_back(FromColour(static_cast<uint32_t>(list.Colour[k]), list.Intensity[k],
                                   withIntensity,
                                   static_cast<uint8_t>((style / 256) * 32 + style % 256)));
      else
        table.push_back({});
    }
  } else {
    for (int32_t g = 0; g < CZVIData::kMaxGroups; ++g)
      table.push_back(FromColour(run.Groups[g].Colour, run.Groups[g].Intensity, withIntensity, 1));
  }
  table.push_back({});
  return table;
}

// Only a run in mode 1 counts the turbines of all its farms; otherwise the first farm alone sets
// the range.
std::vector<int32_t> BuildZVIValueTable(const CZVIData& run, int32_t n) {
  int64_t turbines = 0;
  const int32_t farms = run.Mode == 1 ? run.NoOfQuorvanes() : std::min(1, run.NoOfQuorvanes());
  for (int32_t i = 0; i < farms; ++i) turbines += run.Farms[i].NoOfTurbines;
  int64_t w = int64_t(run.CountBladeTip) + run.CountNacelle + run.CountTower;
  if (w < 4) w = 3;
  const int64_t range = std::clamp<int64_t>(turbines * w, 0, CQvSightCalc::kStoredCountLimit);
  // Every value starts as unmatched. At least 257 entries are kept, so that values 0 to 256 can be
  // looked up even for a small run.
  std::vector<int32_t> values(static_cast<size_t>(std::max<int64_t>(257, range + 1)), n);
  if (IsZVIGroupDisplay(run)) {
    const CZVIDisplayList& list = run.m_DisplayList;
    const int64_t limit = std::max<int64_t>(256, range);
    // In group display a cell value is looked up as a group's mask, not as a count. Masks outside
    // the table are passed over.
    for (int32_t k = 0; k < list.GetGroupCount(); ++k)
      if (list.Mask[k] >= 0 && list.Mask[k] <= limit &&
          static_cast<size_t>(list.Mask[k]) < values.size())
        values[list.Mask[k]] = k;
    return values;
  }
  const int32_t groups = std::clamp(run.NoOfGroups, 0, CZVIData::kMaxGroups);
  bool anyTo = false;
  for (int32_t g = 0; g < groups; ++g) anyTo = anyTo || run.Groups[g].To >= 1;
  if (anyTo) {
    for (int64_t v = 0; v <= range; ++v)
      for (int32_t g = 0; g < groups; ++g) {
        // Where ranges overlap, the later group wins. A group with To at 0 matches nothing here,
        // so a first group of that kind gets value 0 separately below.
        const CZVICountGroup& grp = run.Groups[g];
        if (grp.To > 0 && grp.From <= v && v <= grp.To) values[v] = g;
      }
    if (groups > 0 && run.Groups[0].To == 0) values[0] = 0;
  } else {
    values[0] = 0;
  }
  return values;
}

// The old image is freed first, so a false return leaves none behind. True can also mean an image
// with nothing coloured, when the grid is empty.
bool BuildZVIDisplayImage(CDIBWorld& image, const CZVIData& run, const CZVIResultGrid& grid,
                          int32_t visibleWest, int32_t visibleSouth, int32_t visibleEast,
                          int32_t visibleNorth, int32_t drawWidth, int32_t drawHeight,
                          unsigned threads) {
  image.DestroyImage();
  const int32_t west = std::max(visibleWest, run.West), east = std::min(visibleEast, run.East);
  const int32_t south = std::max(visibleSouth, run.South),
                north = std::min(visibleNorth, run.North);
  const int64_t visibleWidth = int64_t(visibleEast) - visibleWest;
  const int64_t visibleHeight = int64_t(visibleNorth) - visibleSouth;
  if (east <= west || north <= south || visibleWidth <= 0 || visibleHeight <= 0) return false;
  // The clipped part keeps the scale of the drawing: 4000 m out of 10000 m visible on 800 pixels
  // gives 320 pixels.
  const int64_t width = (int64_t(east) - west) * drawWidth / visibleWidth;
  const int64_t height = (int64_t(north) - south) * drawHeight / visibleHeight;
  if (width < 1 || height < 1 || width > 1 << 15 || height > 1 << 15 ||
      !image.CreateImage(24, static_cast<int32_t>(width), static_cast<int32_t>(height))) {
    image.DestroyImage();
    return false;
  }
  image.SetWorldRect(west, north, east, south);
  image.m_georeferenced = 1;

  const std::vector<CZVIColourEntry> colours = BuildZVIColourTable(run, true);
  const int32_t n = static_cast<int32_t>(colours.size()) - 1;
  const std::vector<int32_t> values = BuildZVIValueTable(run, n);
  const int32_t res = run.Resolution;
  if (res < 1 || grid.columns < 1 || grid.rows < 1) return true;  // nothing to colour
  const int64_t rho = ZVIDisplayRadius(run);
  const bool circular = run.Shape == 1 || run.Shape == 3;
  // The circle is tested in cells. A radius of 1000 m with 50 m cells gives a = 2001 / 50 + 1 = 41
  // and r2 = 1681 / 4 = 420, so a cell 20 away (400) is inside and one 21 away (441) is outside.
  const int64_t a = (2 * rho + 1) / res + 1;
  const int64_t r2 = a * a / 4;
  const int32_t decay = run.Decay;
  // A band width below 100 m, only from a hand-made file, would give no bands but a
  // division by zero: such a run fades without bands.
  const bool bands = run.DecayBands && run.DecayKM >= 0.1;
  const double bandMetres = run.DecayKM * 1000.0;
  // Taking off 10 m stops a radius that is an exact multiple of the band from opening one more at
  // the rim: 10000 m with 2000 m bands gives 9990 / 2000 = 4, not 5.
  const int64_t lastBand = bands ? static_cast<int64_t>((rho - 10) / bandMetres) : 0;
  const int32_t imgW = image.GetWidth(), imgH = image.GetHeight();
  // Rows are independent: they are shared out over the cores, each written by one.
  qvma::ParallelFor(
      static_cast<size_t>(imgH),
      [&](size_t rr) {
        const int32_t r = static_cast<int32_t>(rr);
        // A single row or column samples the southern or western edge.
        const int64_t y =
            south + (imgH > 1 ? int64_t(r) * (int64_t(north) - south) / (imgH - 1) : 0);
        // The sign is tested before dividing because integer division cuts towards zero: -30 / 50
        // is 0 and would wrongly pick the first row. The column below needs the same test.
        const int64_t row = y - grid.south >= 0 ? (y - grid.south) / res : -1;
        if (row < 0 || row >= grid.rows) return;
        for (int32_t c = 0; c < imgW; ++c) {
          const int64_t x =
              west + (imgW > 1 ? int64_t(c) * (int64_t(east) - west) / (imgW - 1) : 0);
          const int64_t column = x - grid.west >= 0 ? (x - grid.west) / res : -1;
          if (column < 0 || column >= grid.columns) continue;
          const int32_t v = grid.At(static_cast<int32_t>(column), static_cast<int32_t>(row));
          const int32_t index = v >= 0 && static_cast<size_t>(v) < values.size() ? values[v] : n;
          // Only filled entries are painted; hatched groups, hidden groups and unmatched values
          // leave the pixel as it was.
          if (index < 0 || index >= n || colours[index].code != 1) continue;
          const int64_t dc = column - grid.columns / 2, dr = row - grid.rows / 2;
          // With RadiusFromWT a cell outside the circle still shows if a turbine of farm 0 lies
          // within the display radius. The turbine search runs only for such cells, as it visits
          // every turbine.
          if (circular && dc * dc + dr * dr > r2 &&
              !(run.RadiusFromWT &&
                run.GetNearestTurbineDistance2(0, double(x), double(y)) <= double(rho) * rho))
            continue;
          // Works on a copy, since the table is shared by all threads.
          CZVIColourEntry e = colours[index];
          if (decay > 0) {
            const double d = std::sqrt(double(dc * dc + dr * dr) * double(res) * double(res));
            int64_t fade;
            if (bands) {
              const int64_t band = static_cast<int64_t>(d / bandMetres);
              // With decay 60 and last band 4, bands 1, 2 and 3 fade by 15, 30 and 45, and later
              // ones by 60. The test against lastBand also keeps a last band of 0 from being
              // divided by.
              fade = band < 1 ? 0 : band < lastBand ? decay * band / lastBand : decay;
            } else {
              fade = d < rho ? static_cast<int64_t>(decay * d / rho) : decay;
            }
            auto fadeChannel = [&](uint8_t ch) {
              // Mixes towards white in percent: a channel of 100 faded by 40 becomes (6000 +
              // 10200) / 100 = 162.
              return static_cast<uint8_t>((ch * (100 - fade) + 255 * fade) / 100);
            };
            e.red = fadeChannel(e.red), e.green = fadeChannel(e.green),
            e.blue = fadeChannel(e.blue);
          }
          PutPixel(image, c, r, e.red, e.green, e.blue);
        }
      },
      threads);
  return true;
}

bool BuildZVITestImage(CDIBWorld& image, const CZVIData& run, const CDIBImage* background) {
  image.DestroyImage();
  const int64_t w = int64_t(run.East) - run.West;
  const int64_t h = int64_t(run.North) - run.South;
  // No region, no image: its pixel size would divide by its width.
  if (w <= 0 || h <= 0) return false;
  const bool groups = IsZVIGroupDisplay(run);
  // Group display needs a column for each combination of farms plus a white one: two farms give 4,
  // three groups and white. Count groups give 8 + 1 = 9.
  const int32_t m =
      groups ? (1 << std::clamp(run.NoOfQuorvanes(), 0, CRadarDisplayList::kMaxMembers)) : 9;
  int64_t width, height;
  if (background && !background->IsNull()) {
    width = background->GetWidth(), height = background->GetHeight();
  } else {
    // Picks metres per pixel from the region's width in started kilometres: 5200 m gives k = 6, so
    // 5 m per pixel and 1040 pixels. Height follows from the proportions.
    const int64_t k = (w - 1) / 1000 + 1;
    const int64_t d = k < 4     ? 2
                      : k < 10  ? 5
                      : k < 20  ? 10
                      : k < 25  ? 20
                      : k < 40  ? 25
                      : k < 50  ? 40
                      : k < 100 ? 50
                                : 100;
    width = w / d;
    height = width * h / w;
  }
  // m x 11 entries fit an 8-bit table only up to four wind farms.
  const bool direct = int64_t(m) * 11 > 256;
  if (width < 1 || height < 1 || width > 1 << 15 || height > 1 << 15 ||
      !image.CreateImage(direct ? 24 : 8, static_cast<int32_t>(width),
                         static_cast<int32_t>(height))) {
    image.DestroyImage();
    return false;
  }
  // Entries start white and the loop stops one short, so the last column stays white.
  std::vector<CZVIColourEntry> base(m);
  for (int32_t j = 0; j + 1 < m; ++j) {
    uint32_t colour = 0xFFFFFF;
    if (groups) {
      if (j < run.m_DisplayList.GetGroupCount())
        colour = static_cast<uint32_t>(run.m_DisplayList.Colour[j]);
    } else if (j < CZVIData::kMaxGroups) {
      colour = run.Groups[j].Colour;
    }
    base[j] = {uint8_t(colour & 0xFF), uint8_t((colour >> 8) & 0xFF),
               uint8_t((colour >> 16) & 0xFF), 1};
  }
  std::vector<CZVIColourEntry> table(static_cast<size_t>(m) * 11);
  // Colour j at fade l sits at l * m + j. The painting loop relies on the same formula.
  for (int32_t l = 0; l <= 10; ++l)
    for (int32_t j = 0; j < m; ++j) {
      auto fade = [&](int32_t c) { return LightenChannel(c, 100 - 10 * l); };
      const CZVIColourEntry& b = base[j];
      table[static_cast<size_t>(l) * m + j] = {fade(b.red), fade(b.green), fade(b.blue), 1};
    }
  if (!direct) {
    std::vector<RGBQuad> quads(table.size());
    for (size_t i = 0; i < table.size(); ++i)
      quads[i] = {table[i].blue, table[i].green, table[i].red, 0};
    image.SetColourTableEntries(static_cast<int32_t>(quads.size()), quads.data());
    image.CreatePaletteFromEntries();
  }
  const int32_t imgW = image.GetWidth(), imgH = image.GetHeight();
  std::vector<int32_t> band(imgW, m);
  // Consecutive bands share their boundary expression, so they leave no gap or overlap when the
  // width does not divide evenly: 100 pixels in 9 bands start at 0, 11, 22 and so on.
  for (int32_t b = 0; b < m; ++b)
    for (int64_t x = int64_t(b) * imgW / m; x < int64_t(b + 1) * imgW / m; ++x) band[x] = b;
  for (int32_t y = 0; y < imgH; ++y) {
    // Splits the height into eleven steps, 0 to 10, with step 0 in row 0.
    const int32_t l = static_cast<int32_t>(int64_t(11) * y / imgH);
    uint8_t* row = image.GetRow(y);
    for (int32_t x = 0; x < imgW; ++x) {
      const int32_t j = band[x];
      const size_t entry = j < m ? static_cast<size_t>(l) * m + j : static_cast<size_t>(10) * m;
      if (direct) {
        const CZVIColourEntry& e = table[entry];
        row[x * 3] = e.blue, row[x * 3 + 1] = e.green, row[x * 3 + 2] = e.red;
      } else {
        row[x] = static_cast<uint8_t>(entry);
      }
    }
  }
  image.SetWorldRect(run.West, run.North, run.East, run.South);
  image.m_georeferenced = 1;
  return true;
}
