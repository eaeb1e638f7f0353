#include "foundation/ui/styles/areatypecombobox.h"
#include "foundation/ui/styles/linetypecombobox.h"
#include "foundation/ui/styles/linewidthcombobox.h"
#include "tests/support/qtapp.h"

#include <QAbstractItemDelegate>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

const QRgb kWhite = qRgb(255, 255, 255), kBlack = qRgb(0, 0, 0);

// An item of 200 x 16 pixels drawn on white at the given resolution.
QImage DrawItemImage(const qvdlg::COwnerDrawComboBox& combo, int32_t code, bool selected,
                     bool editPart, int dpi = 96, int w = 200, int h = 16) {
  QImage image(w, h, QImage::Format_RGB32);
  image.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
  image.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
  image.fill(kWhite);
  QPainter painter(&image);
  combo.DrawItem(painter, QRect(0, 0, w, h), code, selected, editPart);
  return image;
}

// Lengths of the alternating black and white runs along a row from x0 to x1 (exclusive),
// starting with black.
std::vector<int> Runs(const QImage& image, int y, int x0, int x1) {
  std::vector<int> runs;
  bool black = true;
  int n = 0;
  for (int x = x0; x < x1; ++x) {
    const bool b = image.pixel(x, y) == kBlack;
    if (b == black) {
      ++n;
    } else {
      runs.push_back(n);
      black = b;
      n = 1;
    }
  }
  runs.push_back(n);
  return runs;
}

// The Windows cosmetic pen patterns laid along a length, cut at its end.
std::vector<int> PatternRuns(const std::vector<int>& pattern, int length) {
  std::vector<int> runs;
  for (size_t i = 0; length > 0; ++i) {
    const int n = std::min(pattern[i % pattern.size()], length);
    runs.push_back(n);
    length -= n;
  }
  return runs;
}

TEST(LineTypeComboBox, OrderSelectionAndTheDrawnPatterns) {
  qvdlg::CLineTypeComboBox combo;
  combo.Fill();
  ASSERT_EQ(combo.count(), 5);
  EXPECT_EQ(combo.currentIndex(), -1);
  const int32_t order[5] = {0, 2, 1, 3, 4};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(combo.CodeAt(i), order[i]);
  const struct {
    int32_t type;
    int entry;
  } selects[] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}, {4, 4}};
  for (const auto& s : selects) {
    combo.SelectType(s.type);
    EXPECT_EQ(combo.currentIndex(), s.entry) << s.type;
    EXPECT_EQ(qvdlg::CLineTypeComboBox::TypeOfEntry(s.entry), s.type);
  }
  combo.SelectType(5);
  combo.SelectType(-1);
  EXPECT_EQ(combo.currentIndex(), 4);
  EXPECT_EQ(qvdlg::CLineTypeComboBox::TypeOfEntry(7), 0);

  // The line runs from x 20 to 179 on row 8 of a 200 x 16 item.
  const struct {
    int32_t code;
    std::vector<int> pattern;
  } lines[] = {{0, {160}}, {1, {18, 6}}, {2, {3, 3}}, {3, {9, 6, 3, 6}}, {4, {9, 3, 3, 3, 3, 3}}};
  for (const auto& l : lines) {
    const QImage image = DrawItemImage(combo, l.code, false, true);
    EXPECT_EQ(Runs(image, 8, 20, 180), PatternRuns(l.pattern, 160)) << l.code;
    EXPECT_EQ(image.pixel(19, 8), kWhite);
    EXPECT_EQ(image.pixel(180, 8), kWhite);
    for (int x = 0; x < 200; ++x) {
      ASSERT_EQ(image.pixel(x, 7), kWhite) << x;
      ASSERT_EQ(image.pixel(x, 9), kWhite) << x;
    }
  }
}

TEST(OwnerDrawComboBoxes, SelectedItemsAreFramedInBlackTheEditPartNever) {
  qvdlg::CLineTypeComboBox lines;
  qvdlg::CAreaTypeComboBox areas;
  const struct {
    const qvdlg::COwnerDrawComboBox* combo;
    int32_t code;
  } items[] = {{&lines, 2}, {&areas, 256}};
  for (const auto& it : items) {
    const QImage selected = DrawItemImage(*it.combo, it.code, true, false);
    const QImage plain = DrawItemImage(*it.combo, it.code, false, false);
    const QImage edit = DrawItemImage(*it.combo, it.code, true, true);
    for (int x = 0; x < 200; ++x) {
      EXPECT_EQ(selected.pixel(x, 0), kBlack) << x;
      EXPECT_EQ(selected.pixel(x, 15), kBlack) << x;
      EXPECT_EQ(plain.pixel(x, 0), kWhite) << x;
      EXPECT_EQ(edit.pixel(x, 15), kWhite) << x;
    }
    for (int y = 0; y < 16; ++y) {
      EXPECT_EQ(selected.pixel(0, y), kBlack) << y;
      EXPECT_EQ(selected.pixel(199, y), kBlack) << y;
      EXPECT_EQ(plain.pixel(199, y), kWhite) << y;
    }
  }
}

TEST(OwnerDrawComboBoxes, TheListDrawingGoesWithTheComboBox) {
  // A combo box does not own the delegate it is given: it must be its child, or each
  // style dialog left one behind.
  auto* combo = new qvdlg::CLineWidthComboBox;
  QPointer<QAbstractItemDelegate> delegate = combo->itemDelegate();
  ASSERT_FALSE(delegate.isNull());
  delete combo;
  EXPECT_TRUE(delegate.isNull());
}

int BlackRowsAt(const QImage& image, int x) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) n += image.pixel(x, y) == kBlack;
  return n;
}

TEST(LineWidthComboBox, WidthsArePointsAtTheDevicesResolution) {
  qvdlg::CLineWidthComboBox combo;
  combo.Fill();
  ASSERT_EQ(combo.count(), 9);
  EXPECT_EQ(combo.CodeAt(0), 1);
  EXPECT_EQ(combo.CodeAt(8), 9);
  const struct {
    int32_t width;
    int entry;
  } entries[] = {{1, 0}, {8, 7}, {0, 8}, {9, 8}, {-3, 8}, {144, 8}};
  for (const auto& e : entries)
    EXPECT_EQ(qvdlg::CLineWidthComboBox::EntryOfWidth(e.width), e.entry);
  // A point is a 72nd of an inch; the pen takes whole pixels (truncated).
  for (int dpi : {96, 144}) {
    for (int points = 1; points <= 8; ++points) {
      const QImage image = DrawItemImage(combo, points, false, true, dpi, 200, 40);
      EXPECT_EQ(BlackRowsAt(image, 100), dpi * points / 72) << dpi << " dpi, " << points << " pt";
    }
  }
  // " Custom ": black text starting at the line's left end, about the middle.
  const QImage custom = DrawItemImage(combo, 9, false, true, 96, 200, 40);
  int top = 40, bottom = -1, left = 200;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x)
      if (qGray(custom.pixel(x, y)) < 100) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
      }
  ASSERT_GE(bottom, top);
  EXPECT_GT(left, 20);
  EXPECT_LT(left, 40);
  EXPECT_NEAR((top + bottom) / 2.0, 20.0, 4.0);
}

TEST(AreaTypeComboBox, ListsByModeAndTheDrawnFills) {
  qvdlg::CAreaTypeComboBox combo;
  combo.Fill(7);  // any mode but 2 is the full list
  EXPECT_EQ(combo.m_nListMode, 1);
  std::vector<int32_t> codes;
  for (int i = 0; i < combo.count(); ++i) codes.push_back(combo.CodeAt(i));
  EXPECT_EQ(codes, (std::vector<int32_t>{1, 256, 515, 516, 517, 514, 512, 513}));
  EXPECT_EQ(combo.GetStyle(), 1);  // nothing selected
  combo.SelectStyle(517);
  EXPECT_EQ(combo.currentIndex(), 4);
  EXPECT_EQ(combo.GetStyle(), 517);
  combo.Fill(2);
  codes.clear();
  for (int i = 0; i < combo.count(); ++i) codes.push_back(combo.CodeAt(i));
  EXPECT_EQ(codes, (std::vector<int32_t>{1, 515, 514, 512, 513}));
  // Codes the reduced list lacks leave the selection.
  combo.SelectStyle(514);
  for (int32_t lacking : {256, 516, 517}) {
    combo.SelectStyle(lacking);
    EXPECT_EQ(combo.GetStyle(), 514) << lacking;
  }

  // Solid: the item black inside a white frame.
  const QImage solid = DrawItemImage(combo, 1, false, true);
  for (int y = 1; y < 15; ++y)
    for (int x = 1; x < 199; ++x) ASSERT_EQ(solid.pixel(x, y), kBlack) << x << "," << y;
  for (int x = 0; x < 200; ++x) EXPECT_EQ(solid.pixel(x, 0), kWhite);
  // Horizontal hatch: whole black rows between white ones; vertical: whole columns.
  const QImage horizontal = DrawItemImage(combo, 512, false, true);
  const QImage vertical = DrawItemImage(combo, 513, false, true);
  int fullRows = 0, emptyRows = 0, fullColumns = 0;
  for (int y = 1; y < 15; ++y) {
    int n = 0;
    for (int x = 1; x < 199; ++x) n += horizontal.pixel(x, y) == kBlack;
    fullRows += n == 198;
    emptyRows += n == 0;
  }
  for (int x = 1; x < 199; ++x) fullColumns += BlackRowsAt(vertical, x) == 14;
  EXPECT_GE(fullRows, 1);
  EXPECT_GE(emptyRows, 10);
  EXPECT_GE(fullColumns, 198 / 8);
  EXPECT_LE(fullColumns, 198 / 8 + 1);
  // None: black text from a tenth of the width on, nothing filled.
  const QImage none = DrawItemImage(combo, 256, false, true);
  int left = 200;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 200; ++x)
      if (qGray(none.pixel(x, y)) < 100) left = std::min(left, x);
  EXPECT_GT(left, 20);
  EXPECT_LT(left, 40);
  EXPECT_EQ(none.pixel(150, 8), kWhite);
}

}  // namespace
