// The editable block drawn into an image: its turbines as red squares where the rows and
// the pattern put them, and its positions in map metres agreeing with the dialog's.
#include "designer/ui/blocks/qvaddblock.h"

#include "designer/ui/blocks/qvaddblockdlg.h"
#include "foundation/geometry/mapregion.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(AddBlockTest, TurbinesAreDrawnOnTheRowsAndGivenInMetresLikeTheDialog) {
  CMapRegion region;
  region.SetRegion(0, 0, 300, 300);
  region.SetScale(5000);  // half a metre per logical unit
  CQVAddBlockDlg dlg(&region);
  dlg.m_nMode = 1;
  dlg.m_nRows = 3;
  dlg.m_nPerRow = 4;
  dlg.m_nRowSpacing = 40;
  dlg.m_nTurbineSpacing = 30;
  dlg.m_fDirection = 20;
  ASSERT_EQ(dlg.Check().message, nullptr);

  CQVAddBlock block;
  block.SetBlock(&region, dlg.m_rcBlock.left, dlg.m_rcBlock.bottom, dlg.m_rcBlock.right,
                 dlg.m_rcBlock.top);
  block.m_nRows = dlg.m_nRows;
  block.m_nPerRow = dlg.m_nPerRow;
  block.m_nPattern = dlg.m_nPattern;
  block.RotateTo(dlg.m_fDirection * 0.0174532925199433);
  const double unit = region.GetMetresPerUnit();
  for (int32_t r = 1; r <= 3; ++r)
    for (int32_t t = 1; t <= 4; ++t) {
      int32_t e = 0, n = 0, de = 0, dn = 0;
      block.GetTurbinePosition(r, t, e, n);
      dlg.GetTurbinePosition(r, t, de, dn);
      EXPECT_LE(std::abs(e - de), 2 * unit + 1) << r << "," << t;
      EXPECT_LE(std::abs(n - dn), 2 * unit + 1) << r << "," << t;
    }

  // Drawn with one logical unit a pixel, origin at the image's corner.
  QImage img(600, 600, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter painter(&img);
    plat::DC dc(&painter);
    block.Draw(&dc);
  }
  // Turbine (r, t) lies on the row from corner 0 + row shift along to corner 3 + shift,
  // computed here from the corners the block holds.
  const auto& c = block.m_rect.m_dCorner;
  int red = 0;
  for (int32_t r = 1; r <= 3; ++r)
    for (int32_t t = 1; t <= 4; ++t) {
      const double f = (r - 1) / 2.0, k = (t - 1) / 3.0;
      const double x = c[0].x + (c[1].x - c[0].x) * f + k * (c[3].x - c[0].x);
      const double y = c[0].y + (c[1].y - c[0].y) * f + k * (c[3].y - c[0].y);
      const QRgb p = img.pixel(int(std::lround(x)), int(std::lround(y)));
      if (p == qRgb(255, 0, 0)) ++red;
    }
  EXPECT_EQ(red, 12);
  // Half-way between two turbines of a row nothing red is drawn.
  const double x = c[0].x + (c[3].x - c[0].x) / 6, y = c[0].y + (c[3].y - c[0].y) / 6;
  EXPECT_NE(img.pixel(int(std::lround(x)), int(std::lround(y))), qRgb(255, 0, 0));
}

}  // namespace
