#include "mapview/ui/dialogs/mapregionsdlg.h"

#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "terrain/grids/qvmapcover.h"
#include "terrain/ui/preview/drawregion.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A height grid of nx x ny points d metres apart from (x0, y0) metres.
std::string CoverGrid(const qvtest::TempDir& dir, const std::string& name, int32_t x0, int32_t y0,
                      int32_t d, int32_t nx, int32_t ny) {
  CGridData g;
  EXPECT_TRUE(g.CreateGrid(dir / name, "GTH1", 2, nx, ny, 1));
  EXPECT_TRUE(
      g.SetXYZGrid(x0, y0, 1, x0 + d * (nx - 1), y0 + d * (ny - 1), 1, d, d, 1, nx, ny, 1, 1));
  std::vector<int16_t> row(static_cast<size_t>(nx), 5);
  for (int32_t r = 1; r <= ny; ++r) EXPECT_TRUE(g.WriteRow(r, row.data()));
  EXPECT_TRUE(g.CloseGrid(true));
  return dir / name;
}

bool IsBlackNear(const QImage& image, int x, int y, bool vertical) {
  const QRgb black = qRgb(0, 0, 0);
  return vertical ? image.pixel(x, y) == black || image.pixel(x - 1, y) == black
                  : image.pixel(x, y) == black || image.pixel(x, y - 1) == black;
}

// Two height grids, one reaching east of a 1000..3000 m x 2000..4000 m map region:
// A covers 1200..1800 x 2200..3000 m, B 2500..4000 x 2500..3200 m.
// With both regions shown the view is 70000..420000 x 180000..410000 cm (snapped to
// 100 m, margins 20000 and 10000), which a 350 x 230 face draws at 1 pixel per 1000 cm:
// x = (e - 70000) / 1000, y = (410000 - n) / 1000. Fitted to the map region the view is
// 80000..310000 x 180000..410000 at the same scale: x = (e - 80000) / 1000.
TEST(MapRegionsDLG, ShowsEdgesAndDrawsTheCoverageWhereItsExtentsLie) {
  qvtest::TempDir dir;
  CQVMapCover cover;
  ASSERT_TRUE(
      cover.SetFileList(CQVMapCover::typeGrid, {CoverGrid(dir, "a.gth", 1200, 2200, 100, 7, 9),
                                                CoverGrid(dir, "b.gth", 2500, 2500, 100, 16, 8)}));
  CMapRegion region;
  region.SetRegionCM(100000, 200000, 300000, 400000);
  qvdlg::CMapRegionsDLG dlg;
  dlg.SetMapCover(&cover);
  dlg.SetMapRegion(&region);
  EXPECT_EQ(dlg.m_nDisplay, 1);
  std::vector<std::string> edges;
  QImage both, fitted;
  bool boundingChecked = false;
  QTimer::singleShot(0, [&] {
    for (int id = 5303; id <= 5310; ++id) edges.push_back(dlg.GetDlgItemText(id));
    boundingChecked = static_cast<QRadioButton*>(dlg.GetDlgItem(5302))->isChecked();
    dlg.GetDrawRegion()->setFixedSize(350, 230);
    both = dlg.GetDrawRegion()->grab().toImage();
    static_cast<QRadioButton*>(dlg.GetDlgItem(5301))->click();
    fitted = dlg.GetDrawRegion()->grab().toImage();
    static_cast<QPushButton*>(dlg.GetDlgItem(plat::IdOk))->click();  // "Close"
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdOk);
  EXPECT_EQ(dlg.GetWindow()->windowTitle().toStdString(), "Map Region Coverage");
  EXPECT_TRUE(boundingChecked);
  EXPECT_EQ(dlg.m_nDisplay, 0);
  EXPECT_EQ(dlg.GetDrawRegion()->m_nFitToRegion, 1);
  // North, South, West, East of the map region, then of the bounding region.
  EXPECT_EQ(edges, (std::vector<std::string>{"4000.00", "2000.00", "1000.00", "3000.00", "3200.00",
                                             "2200.00", "1200.00", "4000.00"}));
  ASSERT_EQ(both.size(), QSize(350, 230));
  ASSERT_EQ(fitted.size(), QSize(350, 230));
  const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), white = qRgb(255, 255, 255);
  // Both regions: the map frame's west side at x 30, grid A's east side at 109 and its
  // north at y 110, grid B's west side at x 180.
  for (int y = 15; y <= 205; ++y) EXPECT_TRUE(IsBlackNear(both, 30, y, true)) << y;
  for (int y = 112; y <= 188; ++y) EXPECT_EQ(both.pixel(109, y), red) << y;
  for (int x = 52; x <= 107; ++x) EXPECT_EQ(both.pixel(x, 110), red) << x;
  for (int y = 92; y <= 158; ++y) EXPECT_EQ(both.pixel(180, y), green) << y;
  EXPECT_EQ(both.pixel(25, 100), white);
  // Fitted: the frame's west side at x 20, grid A's east side at 99; grid B is cut off
  // at the face's east side beyond the frame.
  for (int y = 15; y <= 205; ++y) EXPECT_TRUE(IsBlackNear(fitted, 20, y, true)) << y;
  for (int y = 112; y <= 188; ++y) EXPECT_EQ(fitted.pixel(99, y), red) << y;
  for (int y = 92; y <= 158; ++y) EXPECT_EQ(fitted.pixel(170, y), green) << y;
  EXPECT_EQ(fitted.pixel(30, 100), white);
}

TEST(MapRegionsDLG, WithoutCoverageOnlyTheRegionAndAZeroBoundingRegion) {
  CMapRegion region;
  region.SetRegionCM(100000, 200000, 300000, 400000);
  qvdlg::CMapRegionsDLG dlg;
  dlg.SetMapRegion(&region);
  std::vector<std::string> bounds;
  QTimer::singleShot(0, [&] {
    for (int id = 5307; id <= 5310; ++id) bounds.push_back(dlg.GetDlgItemText(id));
    dlg.GetWindow()->reject();
  });
  EXPECT_EQ(dlg.DoModal(), plat::IdCancel);
  EXPECT_EQ(bounds, (std::vector<std::string>{"0.00", "0.00", "0.00", "0.00"}));
}

}  // namespace
