// The radar map's drawing steps on a context: the fourteen symbols, the hatching of
// individual radars, the circle labels, the zones and their vertex hits, the bearing.
#include "radar/ui/map/echooverlays.h"

#include "radar/radardata.h"

#include "datadocs/project/qvproject.h"
#include "foundation/images/dibworld.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"
#include "tests/support/qtapp.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// 200 x 200 pixels, one logical unit a pixel, y up from the bottom-left corner.
QImage Draw(const std::function<void(plat::DC&)>& draw) {
  // Drawing is done on a white bitmap, so a pixel that is not white was touched by the drawing
  // step under test.
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  plat::DC dc(&painter, 96, 96);
  dc.SetMapMode(plat::MM_ANISOTROPIC);
  dc.SetWindowExt(200, 200);
  // The negative viewport height with its origin at row 200 turns the y axis upwards: logical y =
  // 150 falls on row 50.
  dc.SetViewportExt(200, -200);
  dc.SetViewportOrg(0, 200);
  draw(dc);
  return image;
}

// Undoes the flip made in Draw() and drops the alpha byte. Row 200 does not exist, so y has to be
// from 1 to 200.
uint32_t At(const QImage& image, int x, int y) { return image.pixel(x, 200 - y) & 0xFFFFFF; }

TEST(EchoOverlays, FourteenSymbols) {
  // Per symbol: a point that must be ink, and what the centre holds.
  const int x = 100, y = 100, h = 30;
  struct Case {
    int symbol;
    int inkX, inkY;
    uint32_t centre;
  };
  // With h = 30 around (100, 100), the ink point of symbol 3 is (100, 160), two half sizes up.
  // Symbols 6 and 7 have ink at the centre although their brush is empty, and symbol 5 has a blue
  // centre that neither the black pen nor the empty brush provides.
  const Case cases[] = {
      {1, x - h, y, 0xFFFFFF},     {2, x - h, y, 0xFFFFFF},
      {3, x, y + 2 * h, 0xFFFFFF}, {4, x - h, y + 10, 0xFFFFFF},
      {5, x - h, y, 0x0000FF},     {6, x - 20, y - 20, 0},
      {7, x, y + 20, 0},           {8, x - h / 2, y, 0xFFFFFF},
      {9, x + 20, y, 0},           {10, x + 20, y, 0},
      {11, x, y + h + 10, 0},      {12, x + 25, y - 25, 0},
      {13, x + 25, y, 0},          {14, x - 20, y - 20, 0},
  };
  for (const Case& c : cases) {
    const QImage image = Draw([&](plat::DC& dc) {
      dc.SelectPen({plat::PS_SOLID, 1, 0});
      // From symbol 9 on the shapes are drawn with a solid black brush, which is why their centres
      // are expected to be black.
      dc.SelectBrush(c.symbol >= 9 ? plat::Brush{plat::BS_SOLID, 0, 0}
                                   : plat::StockBrush(plat::NULL_BRUSH));
      DrawSymbol(dc, c.symbol, x, y, h, 2);
    });
    EXPECT_EQ(At(image, c.inkX, c.inkY), 0u) << c.symbol;
    EXPECT_EQ(At(image, x, y), c.centre) << c.symbol;
    // Nothing beyond the symbol's box (the house's roof reaches 2h up).
    EXPECT_EQ(At(image, x + h + 8, y), 0xFFFFFFu) << c.symbol;
  }
  // A number past the last symbol draws nothing.
  const QImage none = Draw([](plat::DC& dc) { DrawSymbol(dc, 15, 100, 100, 30, 2); });
  EXPECT_EQ(none.pixel(100, 100) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(EchoOverlays, SymbolPicturesForTheSymbolsPages) {
  // 16 pixels: centre (8, 8), half size 6; outline shapes keep a white centre.
  for (int symbol : {1, 2, 4}) {
    const QImage p = SymbolPicture(symbol);
    ASSERT_EQ(p.width(), 16);
    EXPECT_EQ(p.pixel(8, 8) & 0xFFFFFF, 0xFFFFFFu) << symbol;
    EXPECT_EQ(p.pixel(2, 8) & 0xFFFFFF, 0u) << symbol;  // the left edge, x - h
    EXPECT_EQ(p.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu) << symbol;
  }
  for (int symbol : {9, 10}) EXPECT_EQ(SymbolPicture(symbol).pixel(8, 8) & 0xFFFFFF, 0u) << symbol;
  const QImage none = SymbolPicture(15);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(none.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(EchoOverlays, CircleLabelsAndBearings) {
  const struct {
    int32_t radius, label;
    const char* text;
  } cases[] = {{2500, 1, "2.5 km"},
               {2510, 1, "2.51 km"},
               {2505, 1, "2.505 km"},
               {2000, 1, "2 km"},
               {2500, 2, "2500 m"}};
  // Label kind 1 gives kilometres without trailing zeros, so 2500 becomes 2.5 and 2000 becomes 2,
  // while 2505 keeps its three decimals. Kind 2 gives plain metres.
  for (const auto& c : cases) EXPECT_EQ(RadiusLabelText(c.radius, c.label), c.text);
  // The arguments are the differences east and north, and the bearing runs clockwise from north in
  // 0 to 360, so due west is 270 and not -90.
  EXPECT_DOUBLE_EQ(BearingDegrees(-10, 0), 270.0);
  EXPECT_DOUBLE_EQ(BearingDegrees(0, 10), 0.0);
  EXPECT_DOUBLE_EQ(BearingDegrees(10, 0), 90.0);
  EXPECT_DOUBLE_EQ(BearingDegrees(0, -10), 180.0);
  // A negative scale is shown without its sign. The last flag chooses two decimals; without it the
  // altitude is cut rather than rounded, 12.9 giving 12. When the flag before the altitude is
  // false, the pane shows 0 whatever value is passed.
  const auto panes = ShowPointerStatus(-25000, 410050, 5611020, true, 123.456, true);
  EXPECT_EQ(panes[0], "Scale 1:25000");
  EXPECT_EQ(panes[1], "Altitude  123.46");
  EXPECT_EQ(panes[2], "East  410050,  North  5611020");
  EXPECT_EQ(ShowPointerStatus(1000, 0, 0, true, 12.9, false)[1], "Altitude  12");
  EXPECT_EQ(ShowPointerStatus(1000, 0, 0, false, 12.9, false)[1], "Altitude  0");
}

// Two radars by groups over a 4 x 4 lattice at 50 m; every cell holds radar 2's bit.
class Hatching : public ::testing::Test {
 protected:
  Hatching() : run(&project) {
    run.West = 0, run.South = 0, run.East = 150, run.North = 150, run.Resolution = 50;
    run.NoOfRadars = 2;
    run.DisplayType = 1;
    // The groups are built first and their settings overwritten afterwards. Index 1 belongs to
    // radar 2, whose bit has the value 2.
    run.BuildGroups();
    auto& g = run.m_GroupList;
    g.Show = {1, 1, 1};
    g.Style = {1, 512, 1};  // radar 2 horizontal
    g.Colour = {0x0000FF, 0x00FF00, 0xFF0000};
    g.Intensity = {100, 100, 100};
    // The four nodes run from 0 to 150 m, and half a cell is added on each side. The region is
    // then 200 m wide, which makes one metre a pixel and each lattice row 50 pixels high.
    region.SetRegion(-25, -25, 175, 175);
  }
  // Rows with a line through their middle.
  std::vector<int> RowsDrawn(int32_t interval) {
    // The interval under test goes to radar 2, the one radar with a bit in the masks.
    run.m_GroupList.Interval = {1, interval, 1};
    const std::vector<int16_t> masks(16, 2);
    MapRect e = region.GetLogicalExtent();
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      plat::DC dc(&painter, 96, 96);
      dc.SetMapMode(plat::MM_ANISOTROPIC);
      dc.SetWindowOrg(e.left, e.top);
      dc.SetWindowExt(e.right - e.left, e.bottom - e.top);
      dc.SetViewportExt(200, 200);
      DrawGroupHatching(dc, run, masks, 4, 4, region, false);
    }
    std::vector<int> rows;
    for (int r = 0; r < 4; ++r) {
      // Row 0 is the southernmost: its middle is at 200 - 25 = 175 from the top, and row 3 has its
      // middle at 25. Two pixels either way allow for rounding in the mapping.
      const int y = 200 - (r * 50 + 25);  // the row's middle, from the top
      bool ink = false;
      for (int dy = -2; dy <= 2; ++dy)
        ink = ink || (image.pixel(60, y + dy) & 0xFFFFFF) == 0x00FF00;
      if (ink) rows.push_back(r);
    }
    return rows;
  }
  CQVProject project;
  CRadarData run;
  CMapRegion region;
};

// An interval of 2 draws rows 0 and 2 of the four. With DisplayType 0 nothing is hatched even
// though the masks still hold the bit.
TEST_F(Hatching, IntervalZeroIsOneAndOneRadarDrawsNone) {
  EXPECT_EQ(RowsDrawn(0), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(RowsDrawn(2), (std::vector<int>{0, 2}));
  run.DisplayType = 0;
  EXPECT_TRUE(RowsDrawn(1).empty());
}

TEST(EchoOverlays, ZonesAndVertexHits) {
  CMapRegion region;
  region.SetRegion(0, 0, 1000, 1000);
  CMapConList zones;
  auto z = std::make_unique<CMapContour>(0.0, 10.0, 0, CMapConList::ctRegion);
  // The zone is a closed triangle, so its last point repeats the first and three corners make four
  // points.
  z->m_Eastings = {200, 800, 800, 200};
  z->m_Northings = {200, 200, 800, 200};
  z->m_nPoints = 4;
  // The list takes ownership on the next line; this pointer stays usable for as long as the zone
  // remains in the list.
  const CMapContour* zone = z.get();
  zones.AddContour(std::move(z));
  int32_t lx, ly;
  region.ToLogical(800, 200, lx, ly);
  // Starting from -2, which neither outcome gives, shows that the call writes the zone index both
  // on a hit and on a miss.
  int32_t hit = -2;
  // The return value is the vertex index, 1 for (800, 200), and the zone index comes back through
  // the pointer. Two units off lies within the tolerance of 3; five units off does not.
  EXPECT_EQ(HitTestZoneVertex(zones, region, lx + 2, ly - 2, 3, &hit), 1);
  EXPECT_EQ(hit, 0);
  EXPECT_EQ(HitTestZoneVertex(zones, region, lx + 5, ly, 3, &hit), -1);
  EXPECT_EQ(hit, -1);

  MapRect e = region.GetLogicalExtent();
  auto draw = [&](const CMapContour* selected) {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    plat::DC dc(&painter, 96, 96);
    dc.SetMapMode(plat::MM_ANISOTROPIC);
    dc.SetWindowOrg(e.left, e.top);
    dc.SetWindowExt(e.right - e.left, e.bottom - e.top);
    dc.SetViewportExt(100, 100);
    // Colours are given with red in the low byte, so 0x0000FF shows as the pixel value 0xFF0000
    // checked below.
    DrawZones(dc, zones, region, selected, {}, 0x0000FF, 0);
    return image;
  };
  const QImage plain = draw(nullptr), chosen = draw(zone);
  // The south edge at y = 200 m is row 80; a vertex square reaches beyond the corner.
  EXPECT_EQ(plain.pixel(50, 80) & 0xFFFFFF, 0xFF0000u);
  EXPECT_NE(plain, chosen);
}

}  // namespace
