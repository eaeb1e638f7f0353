#pragma once
// A run-data listing as drawn: the view's lines at the listing font (Courier New of 20
// units on a 144 dpi page, one unit a pixel) and the check that every non-blank line is one
// band of ink at the font's line spacing. Include in a UI test with the listing's lines.
#include "foundation/ui/listview.h"
#include "platform/logfont.h"
#include "platform/ui/dc.h"
#include "platform/ui/font.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvtest {

inline void ExpectOneInkBandPerLine(CListView& view, const std::vector<std::string>& lines,
                                    int headLines, int width) {
  plat::LogFont lf;
  lf.lfHeight = -20;
  lf.lfPitchAndFamily = plat::FIXED_PITCH | plat::FF_MODERN;
  plat::SetFaceName(lf, "Courier New");
  const QFontMetrics fm(plat::ToQFont(lf, -20));
  const int spacing = fm.height() + std::max(0, fm.leading());
  view.m_nOutputMode = 1;
  view.m_nHeadLines = headLines;
  view.m_nTotalLines = static_cast<int32_t>(lines.size());
  view.OnInitialUpdate();
  QImage img(width, spacing * static_cast<int>(lines.size() + 4), QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    plat::DC dc(&p, 144, 144);
    view.OnPrepareDC(&dc);
    view.OnDraw(&dc);
  }
  std::vector<int> bands;  // first rows of the runs of inked rows
  bool inked = false;
  for (int y = 0; y < img.height(); ++y) {
    bool row = false;
    for (int x = 0; x < img.width() && !row; ++x) row = qGray(img.pixel(x, y)) < 128;
    if (row && !inked) bands.push_back(y);
    inked = row;
  }
  std::vector<size_t> textLines;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find_first_not_of(' ') != std::string::npos) textLines.push_back(i);
  ASSERT_EQ(bands.size(), textLines.size()) << "line spacing " << spacing;
  for (size_t b = 1; b < bands.size(); ++b) {
    const int expected = static_cast<int>(textLines[b] - textLines[0]) * spacing;
    EXPECT_NEAR(bands[b] - bands[0], expected, 3 + static_cast<int>(textLines[b]) / 10)
        << lines[textLines[b]];
  }
}

}  // namespace qvtest
