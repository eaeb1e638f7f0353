#pragma once
// A run-data listing as drawn: the view's lines at the listing font (Courier New of 20
// units on a 144 dpi page, one unit a pixel) and the check that every non-blank line is one
// band of ink at the font's line spacing. Include in a UI test with the listing's lines.
#include "foundation/ui/listview.h"
#include "platform/logfont.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/drawing/font.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvtest {

inline QFont ListingFont() {
  plat::LogFont lf;
  lf.lfHeight = -20;
  lf.lfPitchAndFamily = plat::FIXED_PITCH | plat::FF_MODERN;
  plat::SetFaceName(lf, "Courier New");
  return plat::ToQFont(lf, -20);
}

inline int ListingLineSpacing() {
  const QFontMetrics fm(ListingFont());
  return fm.height() + std::max(0, fm.leading());
}

// The view's listing of the given number of lines drawn on screen as it shows them.
inline QImage DrawListing(CListView& view, size_t lineCount, int headLines, int width) {
  view.m_nOutputMode = 1;
  view.m_nHeadLines = headLines;
  view.m_nTotalLines = static_cast<int32_t>(lineCount);
  view.OnInitialUpdate();
  QImage img(width, ListingLineSpacing() * static_cast<int>(lineCount + 4), QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    plat::DC dc(&p, 144, 144);
    view.OnPrepareDC(&dc);
    view.OnDraw(&dc);
  }
  return img;
}

// One run of inked rows: its first row and the columns of its leftmost and rightmost ink.
struct InkBand {
  int top = 0, left = 0, right = -1;
};

inline std::vector<InkBand> InkBands(const QImage& img) {
  std::vector<InkBand> bands;
  bool inked = false;
  for (int y = 0; y < img.height(); ++y) {
    int left = -1, right = -1;
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        if (left < 0) left = x;
        right = x;
      }
    const bool row = left >= 0;
    if (row && !inked) bands.push_back({y, left, right});
    if (row) {
      bands.back().left = std::min(bands.back().left, left);
      bands.back().right = std::max(bands.back().right, right);
    }
    inked = row;
  }
  return bands;
}

// The indices of the lines with text.
inline std::vector<size_t> TextLines(const std::vector<std::string>& lines) {
  std::vector<size_t> textLines;
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find_first_not_of(' ') != std::string::npos) textLines.push_back(i);
  return textLines;
}

inline void ExpectOneInkBandPerLine(CListView& view, const std::vector<std::string>& lines,
                                    int headLines, int width) {
  const int spacing = ListingLineSpacing();
  const std::vector<InkBand> bands = InkBands(DrawListing(view, lines.size(), headLines, width));
  const std::vector<size_t> textLines = TextLines(lines);
  ASSERT_EQ(bands.size(), textLines.size()) << "line spacing " << spacing;
  for (size_t b = 1; b < bands.size(); ++b) {
    const int expected = static_cast<int>(textLines[b] - textLines[0]) * spacing;
    EXPECT_NEAR(bands[b].top - bands[0].top, expected, 3 + static_cast<int>(textLines[b]) / 10)
        << lines[textLines[b]];
  }
}

}  // namespace qvtest
