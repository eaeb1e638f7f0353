/*
 * Draws height grids and contour data through CContourDisplay and checks the outcome by pixels, by
 * recorded shapes or by the messages raised. Shown builds a grid from a formula, hands its row
 * table to the display and sets the levels; MapOnto then maps the region onto a device context,
 * and Draw renders it. Export returns the picture for pixel comparison, while the tests with a
 * RecordingDevice compare the number of shapes with CDrawContour run directly on the same rows and
 * levels. The display reads the rows through a borrowed pointer table, so a Shown has to outlive
 * each drawing made from it.
 */
#include "terrain/ui/display/contourdisplay.h"

#include "foundation/geometry/mapregion.h"
#include "foundation/images/dibworld.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"
#include "terrain/contours/mapcondata.h"
#include "terrain/levels/drawcontour.h"
#include "tests/support/qtapp.h"
#include "tests/terrain/ui/configfolders.h"
#include "tests/terrain/ui/recordingdevice.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Counts polylines and ignores their points. The tests set the count against the number of shapes
// a RecordingDevice collects, which holds as long as the display emits one shape per polyline.
struct Counter : ContourOutput {
  size_t lines = 0;
  void Polyline(const ContourPoint*, size_t) override { ++lines; }
};

// A float grid shown through a contour display: nc x nr points, spacing metres apart
// from the map's origin, lines and opaque shading in light colours.
struct Shown {
  // Each row is its own allocation and table keeps the addresses, so rows must not be resized once
  // table is filled. In a copied Shown the display would still point at the table of the source.
  std::vector<std::vector<float>> rows;
  std::vector<const void*> table;
  CContourDisplay display;
  CMapRegion map;  // what the context shows
  Shown(int32_t nc, int32_t nr, double spacing, int32_t mapWidth, int32_t mapHeight) {
    rows.assign(static_cast<size_t>(nr), std::vector<float>(static_cast<size_t>(nc)));
    float lo = 1e30f, hi = -1e30f;
    for (int32_t j = 0; j < nr; ++j)
      for (int32_t i = 0; i < nc; ++i) {
        const double x = i * spacing, y = j * spacing;
        // The height stays within 300 +- 120 +- 30, that is 150 to 450, so an interval of 25 gives
        // at most 13 multiples to trace.
        const float v = static_cast<float>(300 + 120 * std::sin(x / 1700) * std::cos(y / 1300) +
                                           30 * std::sin((x + y) / 600));
        rows[j][i] = v;
        lo = std::min(lo, v), hi = std::max(hi, v);
      }
    for (auto& r : rows) table.push_back(r.data());
    display.m_ppGridRows = table.data();
    // Type 4 goes with rows of float here. The tests that run CDrawContour directly put the same
    // value into ContourGrid, since they read this same table.
    display.m_nValueType = 4;
    display.m_nColumns = nc;
    display.m_nRows = nr;
    CMapRegion data;
    // n points span n - 1 cells: 241 points 50 m apart reach 240 x 50 = 12000 m. The tests pass
    // that figure as mapWidth too, so data and map cover the same area.
    data.SetRegion(0, 0, static_cast<int32_t>((nc - 1) * spacing),
                   static_cast<int32_t>((nr - 1) * spacing));
    display.SetMapRegion(&data);
    display.m_dRawMin = display.m_dDataMin = lo;
    display.m_dRawMax = display.m_dDataMax = hi;
    display.m_dLineInterval = 25;
    display.m_bShading = 1;
    display.m_nShadeIntervalType = 0;
    display.m_dShadeMin = lo;
    display.m_dShadeMax = hi;
    display.m_dShadeInterval = 25;
    // Called once range, interval and shading are set. The colour loop has to follow it, because
    // it overwrites whatever entries m_ppShadeColours holds by then.
    display.SetLevels(true);
    // Light colours, so that the black lines stand out.
    for (size_t k = 0; k < display.m_ppShadeColours.size(); ++k)
      display.m_ppShadeColours[k] = 0xFF000000u | ((160 + 9 * k % 90) << 16) |
                                    ((200 + 13 * k % 50) << 8) | (150 + 29 * k % 100);
    map.SetRegion(0, 0, mapWidth, mapHeight);
  }
};

// A context showing the map's logical rectangle on w x h pixels, north up; the band from
// pixel row top on.
void MapOnto(plat::DC& dc, const CMapRegion& map, int w, int h, int fullHeight, int top) {
  const MapRect r = map.GetLogicalExtent();
  dc.SetMapMode(plat::MM_ANISOTROPIC);
  dc.SetWindowExt(r.right - r.left, r.top - r.bottom);
  // The scale comes from the height of the full picture and not from that of the band; otherwise
  // each band would be squeezed to a scale of its own.
  dc.SetViewportExt(w, -fullHeight);
  // Logical y = 0, the south edge of the maps used here, lands on row fullHeight - top. For
  // fullHeight 900 and top 600 that is row 300, just below a band of 300 rows; for top 0 it is row
  // 900, so the band shows the north.
  dc.SetViewportOrg(0, fullHeight - top);
  (void)h;
}

// A whole picture passes h equal to fullHeight and top 0, a band passes a smaller h. What Draw
// leaves alone stays white, which is how the tests tell shading from background.
QImage Export(Shown& s, int w, int h, int fullHeight, int top) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  plat::DC dc(&painter);
  MapOnto(dc, s.map, w, h, fullHeight, top);
  s.display.Draw(&dc, &s.map, false, true, 96, 96);
  return image;
}

// The shade colours set in Shown have 150 or more in each channel, so shading is not mistaken for
// a line at this threshold of 60.
bool Black(QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60; }

// Looks at the 3 x 3 pixels around the point, so a line shifted by one pixel still matches. The
// bounds check lets callers pass points on the border of the image.
bool NearBlack(const QImage& img, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int xx = x + dx, yy = y + dy;
      if (xx >= 0 && yy >= 0 && xx < img.width() && yy < img.height() && Black(img.pixel(xx, yy)))
        return true;
    }
  return false;
}

class ContourDisplayTest : public ::testing::Test {
  qvtest::ConfigFolders folders_;
};

// An export larger than any window carries lines and shading over the whole image;
// drawn in three bands it gives the same picture, the lines running on across the seams
// within a pixel.
TEST_F(ContourDisplayTest, ExportInBandsMatchesTheWholeExport) {
  Shown s(241, 181, 50, 12000, 9000);
  // Has to exist before the first Export, so that the check for an empty list covers the drawing
  // of the whole picture and of the bands.
  plat::ScopedScriptedMessages messages;
  const QImage whole = Export(s, 1200, 900, 900, 0);
  QImage stitched(1200, 900, QImage::Format_RGB32);
  {
    // The image needs no fill beforehand, as three bands of 300 rows cover its 900 rows. The block
    // ends the painter before the pixels are read.
    QPainter p(&stitched);
    for (int b = 0; b < 3; ++b) p.drawImage(0, 300 * b, Export(s, 1200, 300, 900, 300 * b));
  }
  EXPECT_TRUE(messages->Texts().empty());
  // Setting QV_DUMP saves the picture for a look by eye; the checks don't depend on it.
  if (std::getenv("QV_DUMP")) whole.save("/tmp/export_whole.png");
  int far = 0, lineFar = 0, blackBottomRight = 0, shadedBottomRight = 0;
  for (int y = 0; y < 900; ++y)
    for (int x = 0; x < 1200; ++x) {
      const QRgb a = whole.pixel(x, y), b = stitched.pixel(x, y);
      // Samples the corner farthest from the top left, where an export cut to window size would
      // stay white. It holds 599 x 449 = 268951 pixels, so the limit of 200000 asks for about
      // three quarters of them to be shaded.
      if (x > 600 && y > 450) {
        blackBottomRight += Black(a);
        shadedBottomRight += a != qRgb(255, 255, 255) && !Black(a);
      }
      if (Black(a) && !NearBlack(stitched, x, y)) ++lineFar;
      if (Black(b) && !NearBlack(whole, x, y)) ++lineFar;
      // Differences beside a line are left out, since a line may move by a pixel at a seam.
      // Anything else that differs is a shading error.
      if (a != b && !NearBlack(whole, x, y) && !NearBlack(stitched, x, y)) ++far;
    }
  EXPECT_GT(blackBottomRight, 1000);
  EXPECT_GT(shadedBottomRight, 200000);
  EXPECT_EQ(lineFar, 0);
  EXPECT_EQ(far, 0);
}

// On the screen the grid is thinned to the window; an export draws every cell of the
// image, and a band of it only the rows the band shows.
TEST_F(ContourDisplayTest, ExportDrawsEveryCellAndTheScreenThins) {
  // 6000 m on 300 pixels is 20 m a pixel while a cell is 10 m wide, so two cells fall on one pixel
  // in each direction and the screen has reason to thin.
  Shown s(601, 401, 10, 6000, 4000);
  // With shading off the recorded shapes are contour lines alone, so their number can be compared
  // with a polyline count.
  s.display.m_bShading = 0;
  auto record = [&](bool bitmap, int h, int top) {
    qvtest::RecordingDevice device(300, h);
    QPainter painter(&device);
    plat::DC dc(&painter);
    MapOnto(dc, s.map, 300, h, 200, top);
    s.display.Draw(&dc, &s.map, false, bitmap, 96, 96);
    // Copied out because the engine that holds the shapes goes away with the local device.
    std::vector<qvtest::RecordedShape> shapes = device.Engine().shapes;
    return shapes;
  };
  const auto screen = record(false, 200, 0);
  const auto exported = record(true, 200, 0);
  const auto band = record(true, 100, 0);

  ContourGrid grid;
  grid.valueType = 4;
  grid.rows = s.table.data();
  grid.nc = 601;
  grid.nr = 401;
  grid.x1 = 6000;
  grid.y1 = 4000;
  Counter every, thinned;
  CDrawContour all;
  all.m_nStep = 0;
  all.DrawGridSegments(&every, grid, s.display.m_pLineLevels.data(),
                       static_cast<int32_t>(s.display.m_pLineLevels.size()));
  CDrawContour thin;
  // Same rectangle and pixel size as the recorded screen drawing, so both must arrive at the same
  // thinning.
  const ContourView view{0, 0, 6000, 4000, 300, 200};
  thin.DrawGridSegments(&thinned, grid, s.display.m_pLineLevels.data(),
                        static_cast<int32_t>(s.display.m_pLineLevels.size()), &view);
  EXPECT_EQ(exported.size(), every.lines);
  EXPECT_EQ(screen.size(), thinned.lines);
  // The export must have more than one and a half times the lines of the screen: 1000 on the
  // screen would call for more than 1500.
  EXPECT_LT(screen.size() * 3 / 2, exported.size());
  // The upper band (north half) draws only its rows of cells.
  EXPECT_GT(band.size(), exported.size() / 4);
  // Half the rows need not hold exactly half the lines, so anything between a quarter and three
  // quarters passes. The point check below allows one row beyond the band's 100.
  EXPECT_LT(band.size(), exported.size() * 3 / 4);
  for (const auto& shape : band)
    for (const QPointF& p : shape.points) EXPECT_LT(p.y(), 101);
}

// The contour viewer's selected contour through the display: hollow squares of +-11
// units (zoom ratio 1) around each point of a height contour, filled 24 x 24 squares on
// a feature contour; the same drawing without them when nothing is selected.
TEST_F(ContourDisplayTest, SelectedContourOfContourData) {
  CMapRegion map;
  map.SetRegion(0, 0, 1000, 1000);
  ASSERT_DOUBLE_EQ(map.GetMetresPerUnit(), 1.0);
  // Draws one contour with or without selecting it. The data type is the other variable: 1 is used
  // for the height contour and 3 for the feature contour.
  auto draw = [&](int32_t dataType, bool selected) {
    CMapConData set;
    set.m_nDataType = dataType;
    set.m_nContourType = 1;
    auto c = std::make_unique<CMapContour>(100.0, 3);
    c->m_Eastings = {200, 500, 500};
    c->m_Northings = {500, 500, 800};
    c->m_nAttribute3 = 1;  // a thin line of its own for feature data
    // The set takes over the contour and c is empty afterwards, so the selection has to use the
    // returned pointer.
    const CMapContour* contour = set.AddContour(std::move(c));
    CContourDisplay display;
    display.m_bGrid = 0;
    display.m_pConData = &set;
    display.m_bConDataLoaded = 1;
    display.m_bAllLevels = 1;
    display.m_pSelectedContour = selected ? contour : nullptr;
    QImage image(1000, 1000, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    plat::DC dc(&painter);
    MapOnto(dc, map, 1000, 1000, 1000, 0);
    display.Draw(&dc, &map, false, false, 96, 96);
    return image;
  };
  // Device rows run down from the north edge: the point (200, 500) is pixel (200, 500).
  QImage plain = draw(1, false), marked = draw(1, true);
  // The probes lie on the square edges and clear of the contour itself: 189 = 200 - 11 and 511 =
  // 500 + 11. The last two belong to the point (500, 800), which is pixel (500, 200).
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{189, 495}, {211, 505}, {195, 489},
                                                             {205, 511}, {511, 210}, {489, 190}}) {
    EXPECT_FALSE(NearBlack(plain, x, y)) << x << "," << y;
    EXPECT_TRUE(NearBlack(marked, x, y)) << x << "," << y;
  }
  EXPECT_FALSE(NearBlack(marked, 196, 494));  // hollow
  EXPECT_FALSE(NearBlack(marked, 180, 500));
  // Selecting may add marks but must not remove any of the drawing. A step of 7 samples the image
  // instead of reading a million pixels.
  for (int y = 0; y < 1000; y += 7)
    for (int x = 0; x < 1000; x += 7)
      if (Black(plain.pixel(x, y))) EXPECT_TRUE(Black(marked.pixel(x, y))) << x << "," << y;

  // A 24 x 24 square around (200, 500) reaches 12 each way, from 188 to 212. Hence 190 and 210 are
  // inside, and the pixels 185 to 187 around 186 are not.
  QImage feature = draw(3, true);
  EXPECT_TRUE(Black(feature.pixel(190, 510)));  // inside the filled square
  EXPECT_TRUE(Black(feature.pixel(210, 490)));
  EXPECT_FALSE(NearBlack(feature, 186, 500));
  EXPECT_TRUE(Black(feature.pixel(350, 502)));  // the line, 6 wide and black
  EXPECT_FALSE(Black(feature.pixel(350, 505)));
}

// Three draws that must leave the image white: an output resolution of 0, a map beside the data,
// and a display whose region flag is cleared. The first and the last each add one message, in that
// order.
TEST_F(ContourDisplayTest, MessagesAndWhatIsNotDrawn) {
  Shown s(21, 21, 50, 1000, 1000);
  plat::ScopedScriptedMessages messages;
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    plat::DC dc(&painter);
    MapOnto(dc, s.map, 100, 100, 100, 0);
    s.display.Draw(&dc, &s.map, false, true, 0, 96);
    // A map that lies wholly beside the data draws nothing and says nothing.
    CMapRegion away;
    away.SetRegion(5000, 5000, 6000, 6000);
    s.display.Draw(&dc, &away, false, false, 96, 96);
    s.display.m_bRegionSet = 0;
    s.display.Draw(&dc, &s.map, false, false, 96, 96);
  }
  ASSERT_EQ(messages->Texts().size(), 2u);
  EXPECT_EQ(messages->Texts()[0], "Bitmap or output resolution is invalid");
  EXPECT_EQ(messages->Texts()[1], "CContourDisplay map has not been set - contact Kelmor");
  EXPECT_EQ(image.pixel(50, 50), qRgb(255, 255, 255));
}

TEST_F(ContourDisplayTest, LabelsScaleWithTheOutputResolution) {
  Shown s(81, 81, 50, 4000, 4000);
  s.display.m_bShading = 0;
  s.display.m_bLabels = 1;
  s.display.m_nLabelInterval = 1;
  // Map and device are the same in both runs, so a change in the label size can come only from the
  // output resolution.
  auto sizes = [&](int32_t output) {
    qvtest::RecordingDevice device(4000, 4000);
    QPainter painter(&device);
    plat::DC dc(&painter);
    MapOnto(dc, s.map, 4000, 4000, 4000, 0);
    s.display.Draw(&dc, &s.map, false, true, output, 96);
    std::vector<double> out;
    for (const auto& t : device.Engine().texts) out.push_back(t.pixelSize);
    return out;
  };
  const auto plain = sizes(96), fine = sizes(300);
  ASSERT_FALSE(plain.empty());
  ASSERT_FALSE(fine.empty());
  EXPECT_EQ(plain[0], 35);
  EXPECT_EQ(fine[0], 109);  // 35 x 3.125, truncated
}

// The grid has 120 x 90 cells, and 6 divides both, so a step of 6 ends exactly on the last column
// and row.
TEST_F(ContourDisplayTest, DraftPrintingTracesEverySixthPoint) {
  Shown s(121, 91, 50, 6000, 4500);
  s.display.m_bShading = 0;
  s.display.m_nLineWidth = 3;
  auto print = [&](int32_t draft) {
    s.display.m_bDraftPrint = draft;
    qvtest::RecordingDevice device(6000, 4500);
    QPainter painter(&device);
    plat::DC dc(&painter);
    dc.SetPrinting(true);
    MapOnto(dc, s.map, 6000, 4500, 4500, 0);
    s.display.Draw(&dc, &s.map, false, false, 96, 96);
    return device.Engine().shapes;
  };
  ContourGrid grid;
  grid.valueType = 4;
  grid.rows = s.table.data();
  grid.nc = 121;
  grid.nr = 91;
  grid.x1 = 6000;
  grid.y1 = 4500;
  const auto& levels = s.display.m_pLineLevels;
  Counter sixth, every;
  CDrawContour coarse;
  coarse.m_nStep = 6;
  coarse.DrawGridSegments(&sixth, grid, levels.data(), static_cast<int32_t>(levels.size()));
  CDrawContour fine;
  fine.m_nStep = 0;
  fine.DrawGridSegments(&every, grid, levels.data(), static_cast<int32_t>(levels.size()));
  // The counts are compared with direct runs of CDrawContour at step 6 and step 0, so no fixed
  // number has to be kept up when the surface changes.
  const auto draft = print(1), full = print(0);
  EXPECT_EQ(draft.size(), sixth.lines);
  EXPECT_EQ(full.size(), every.lines);
  ASSERT_FALSE(full.empty());
  // Twice the width on paper.
  EXPECT_EQ(full[0].penWidth, 6);
}

TEST_F(ContourDisplayTest, ShadeBitmapIsRenderedOnlyWhenSomethingChanged) {
  Shown s(41, 41, 50, 2000, 2000);
  // Left unfilled, since the test reads the display's own shade bitmap and not this canvas.
  QImage canvas(200, 200, QImage::Format_RGB32);
  QPainter painter(&canvas);
  plat::DC dc(&painter);
  MapOnto(dc, s.map, 200, 200, 200, 0);
  const MapRect clip = s.map.GetLogicalExtent();
  ASSERT_TRUE(s.display.PrepareShadeBitmap(&dc, &s.map, clip));
  CDIBWorld* image = s.display.m_Blend.GetImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetWidth(), 200);
  EXPECT_EQ(image->GetHeight(), 200);
  EXPECT_EQ(s.display.m_bShadeChanged, 0);
  double w, n, e, so;
  image->GetWorldEdges(&w, &n, &e, &so);
  EXPECT_NEAR(w, 0, 1e-6);
  EXPECT_NEAR(n, 2000, 1e-6);
  EXPECT_NE(image->GetPixelColour(100, 100), 0x00FFFFFFu);
  // Unchanged settings, region and size render nothing.
  image->GetImageRow(5)[3 * 5] = 7;
  EXPECT_TRUE(s.display.PrepareShadeBitmap(&dc, &s.map, clip));
  EXPECT_EQ(s.display.m_Blend.GetImage(), image);
  EXPECT_EQ(image->GetImageRow(5)[3 * 5], 7);
  // New settings do.
  s.display.m_bShadeChanged = 1;
  EXPECT_TRUE(s.display.PrepareShadeBitmap(&dc, &s.map, clip));
  // The 7 written above is a marker in the first byte of pixel 5, at three bytes a pixel. It
  // survives a call that renders nothing, and a new rendering replaces it, as the shade colours
  // have no channel below 150.
  EXPECT_NE(image->GetImageRow(5)[3 * 5], 7);
  EXPECT_EQ(s.display.m_Blend.m_nPercent1, 50);
  // Without a region the bitmap goes.
  EXPECT_FALSE(s.display.PrepareShadeBitmap(&dc, nullptr, clip));
  // The earlier image pointer must not be used past this point.
  EXPECT_EQ(s.display.m_Blend.GetImage(), nullptr);
}

}  // namespace
