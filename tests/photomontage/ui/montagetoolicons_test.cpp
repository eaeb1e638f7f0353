// The photomontage tool bar's own button pictures.
#include "photomontage/ui/montagetoolicons.h"

#include "tests/support/qtapp.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyle>

#include <gtest/gtest.h>

#include <vector>

namespace {

QImage Picture(const QIcon& icon, QIcon::Mode mode) {
  return icon.pixmap(QSize(16, 16), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

int Inked(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += qAlpha(img.pixel(x, y)) > 100;
  return n;
}

}  // namespace

// Each view command of the bar has a picture of its own at the bar's smallest size, not
// the style's page, and a grey disabled form; other commands have none.
TEST(MontageToolIcons, EachViewCommandHasAPictureOfItsOwn) {
  const int ids[] = {32832, 32808, 32856, 32857, 32812, 32805, 32782, 32792,
                     32810, 32811, 32873, 32781, 32854, 32870, 32875};
  const QImage page = Picture(QApplication::style()->standardIcon(QStyle::SP_FileIcon), QIcon::Normal);
  std::vector<QImage> seen;
  for (int id : ids) {
    const QIcon icon = MontageToolIcon(id);
    ASSERT_FALSE(icon.isNull()) << id;
    const QImage normal = Picture(icon, QIcon::Normal), disabled = Picture(icon, QIcon::Disabled);
    EXPECT_GT(Inked(normal), 12) << id;
    EXPECT_LT(Inked(normal), 16 * 16 * 3 / 4) << id;
    EXPECT_NE(normal, disabled) << id;
    EXPECT_NE(normal, page) << id;
    for (const QImage& other : seen) EXPECT_NE(normal, other) << id;
    seen.push_back(normal);
  }
  EXPECT_TRUE(MontageToolIcon(57601).isNull());
  EXPECT_TRUE(MontageToolIcon(0).isNull());
}
