/*
 * Tests the section window from sampling to image file. A SectionFrame holds a grid filled from a
 * plane and a section dialog on it; SetSectionLine samples the heights, and DrawItem then works
 * out the scale and paints, so scale members and pixel positions are read after painting. Expected
 * heights come straight from the plane, and painted lines are found by their colour. Other tests
 * cover export through GDAL, the stored window size, fonts and settings, and the two dialogs
 * opened from the window. A modal answer is set up before the call that opens its dialog.
 */
#include "mapview/ui/section/sectiondlg.h"

#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "mapview/ui/section/drawsection.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "tests/mapview/ui/section/sectionfixture.h"
#include "tests/support/qtapp.h"
#include "tests/terrain/ui/modalanswer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <gdal.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

namespace {

using qvtest::Plane;
using qvtest::PlaneGrid;
using qvtest::PlaneValues;
using qvtest::SectionFrame;

// Linear interpolation between grid values reproduces a plane exactly, so the expected height at
// any point is simply kPlane(x, y), whether or not a grid value lies there.
constexpr Plane kPlane{0.3, -0.2, 400.0};

// Grid lines strictly between two positions on an axis of n lines from first at step.
int32_t LinesBetween(double a, double b, double first, double step, int32_t n) {
  // Sorting the ends makes a reversed line count the same. The strict comparison leaves out a grid
  // line through an end, since the ends are samples of their own. From 1010 to 1490 with lines at
  // 1000.3 + 12.5 k, k runs from 1 (1012.8) to 39 (1487.8), which gives 39.
  const double lo = std::min(a, b), hi = std::max(a, b);
  int32_t count = 0;
  for (int32_t k = 0; k < n; ++k) {
    const double at = first + k * step;
    if (at > lo && at < hi) ++count;
  }
  return count;
}

bool OnLine(double p, double first, double step) {
  // Finds the nearest line index and compares positions with a small tolerance. The index is not
  // checked against the size of the grid.
  const double k = std::round((p - first) / step);
  return std::fabs(first + k * step - p) < 1e-6;
}

TEST(SectionWindow, PlaneGridsSampleThePlaneAtEveryGridLineCrossed) {
  // For the scaled types the tolerance is half a stored step, 0.05 at scale 10 and 0.005 at scale
  // 100, with a little added for rounding.
  struct Type {
    int dataType;
    int32_t scale;
    double tolerance;  // the precision of the stored values
  } types[] = {{4, 1, 1e-4}, {5, 1, 1e-9}, {2, 10, 0.05 + 1e-9}, {3, 100, 0.005 + 1e-9},
               {4, -2, 2e-4}};
  // Eight directions, including lines parallel to an axis, where one coordinate does not change
  // and no grid line of that axis is crossed. The east line from 1001 to 1500 crosses 39 columns
  // and no row, so it has 41 samples.
  struct Line {
    const char* what;
    int32_t x1, y1, x2, y2;
  } lines[] = {
      {"north-east", 1010, 2010, 1490, 2390}, {"south-west", 1490, 2390, 1010, 2010},
      {"south-east", 1020, 2395, 1480, 2005}, {"north-west", 1480, 2005, 1020, 2395},
      {"east", 1001, 2200, 1500, 2200},       {"west", 1500, 2333, 1001, 2333},
      {"north", 1250, 2001, 1250, 2400},      {"south", 1111, 2400, 1111, 2001},
  };
  for (const Type& type : types) {
    SCOPED_TRACE(testing::Message() << "type " << type.dataType << " scale " << type.scale);
    const qvtest::GridSpec shape = PlaneGrid(type.dataType, type.scale);
    // One frame serves all the lines of a type, so the counts below also show that a new section
    // line replaces the earlier samples instead of adding to them.
    SectionFrame f(shape, PlaneValues(shape, kPlane));
    ASSERT_TRUE(f.View().HasGridData());
    // With this origin and a step of 12.5, grid lines end in .3 or .8 across and in .7 or .2
    // upwards. The whole-number end points can therefore not lie on one.
    ASSERT_DOUBLE_EQ(f.View().m_dX0, 1000.3);
    ASSERT_DOUBLE_EQ(f.View().m_dY0, 2000.7);
    qvdlg::CSectionDlg& dlg = f.Dlg();
    for (const Line& l : lines) {
      SCOPED_TRACE(l.what);
      dlg.SetSectionLine(l.x1, l.y1, l.x2, l.y2);
      const CSectionProfile& s = dlg.Section();
      const int32_t columns = LinesBetween(l.x1, l.x2, 1000.3, 12.5, 41);
      const int32_t rows = LinesBetween(l.y1, l.y2, 2000.7, 12.5, 33);
      // One sample for each grid line crossed plus the two ends. The north-east line crosses 39
      // columns and 31 rows, so it has 72.
      ASSERT_EQ(s.GetCount(), columns + rows + 2);
      const int32_t n = s.GetCount();
      EXPECT_EQ(s.m_X[0], l.x1);
      EXPECT_EQ(s.m_Y[0], l.y1);
      EXPECT_EQ(s.m_X[static_cast<size_t>(n - 1)], l.x2);
      EXPECT_EQ(s.m_Y[static_cast<size_t>(n - 1)], l.y2);
      const double dx = l.x2 - l.x1, dy = l.y2 - l.y1, length = std::hypot(dx, dy);
      int32_t onColumns = 0, onRows = 0;
      for (int32_t i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        const double x = s.m_X[k], y = s.m_Y[k];
        EXPECT_NEAR(s.m_Height[k], kPlane(x, y), type.tolerance) << "sample " << i;
        // On the section line, in order along it.
        EXPECT_NEAR(((x - l.x1) * dy - (y - l.y1) * dx) / length, 0.0, 1e-6);
        EXPECT_NEAR(s.m_Distance[k], std::hypot(x - l.x1, y - l.y1), 1e-9);
        if (i > 0) {
          EXPECT_GE(s.m_Distance[k], s.m_Distance[k - 1] - 1e-9);
        }
        // The ends lie off the grid lines and would fail the check that follows.
        if (i == 0 || i == n - 1) continue;
        const bool column = OnLine(x, 1000.3, 12.5), row = OnLine(y, 2000.7, 12.5);
        EXPECT_TRUE(column || row) << "sample " << i << " at " << x << ", " << y;
        // A sample on a grid node would add to both tallies. Lines added to this test must
        // therefore miss the nodes, or the totals no longer match.
        onColumns += column;
        onRows += row;
      }
      EXPECT_EQ(onColumns, columns);
      EXPECT_EQ(onRows, rows);
    }
  }
}

TEST(SectionWindow, AGridOfOneRowOrColumnGivesNoSection) {
  for (const bool oneRow : {true, false}) {
    SCOPED_TRACE(oneRow ? "one row" : "one column");
    // Cell-centred, so the view takes the single line as a grid with an extent.
    qvtest::GridSpec shape = PlaneGrid(4, 1, oneRow ? 41 : 1, oneRow ? 1 : 33);
    shape.cellCentred = true;
    SectionFrame f(shape, PlaneValues(shape, kPlane));
    ASSERT_TRUE(f.View().HasGridData());
    ASSERT_TRUE(f.View().HasRows());
    qvdlg::CSectionDlg& dlg = f.Dlg();
    dlg.SetSectionLine(1001, 2000, 1499, 2001);
    // A second line replaces the first, one slanting and one due north. The checks below look at
    // the state after this one.
    dlg.SetSectionLine(1001, 2001, 1001, 2400);
    EXPECT_EQ(dlg.Section().GetCount(), 0);
    EXPECT_EQ(dlg.m_nX2, 1001);  // the line is kept as the current one
    // Drawing without samples leaves the area white.
    QImage image(200, 100, QImage::Format_RGB32);
    // Starts black, so the white pixel checked below must have come from DrawItem.
    image.fill(Qt::black);
    {
      // The painter lives in its own block so that painting has ended before the image is read.
      QPainter painter(&image);
      plat::DC dc(&painter);
      dlg.GetDrawSection()->DrawItem(dc, plat::Rect{0, 0, 200, 100});
    }
    EXPECT_EQ(image.pixel(100, 50), qRgb(255, 255, 255));
  }
}

TEST(SectionWindow, HeightScaleFollowsTheFormulaAndAFlatRangeCountsOneMetre) {
  plat::ScopedScriptedMessages messages;
  qvtest::ClearSectionProfile();
  qvdlg::CSectionDlg dlg(nullptr);
  CDrawSection& draw = *dlg.GetDrawSection();
  // Length 1000 on 540 usable pixels gives 0.54 across, and 2000 gives 0.27. Upwards the smaller
  // of two limits counts: for "sight below top" 366 / 300 = 1.22 beats 350 / 200 = 1.75. A false
  // zero of 120 above a lowest point of 100 makes the range start at 100, hence 350 / 200.
  struct Case {
    const char* what;
    int32_t heightZero, heightScale;
    double lowest, highest, sightStart, sightEnd, kl2, length;
    double xScale, yScale;
  } cases[] = {
      // H 400, W 600, margins 30, 20, 10 and 2: fit 350, sight-limited 366.
      {"sight end on top", 0, 0, 100, 300, 150, 300, 0, 1000, 0.54, 350.0 / 300},
      {"sight below top", 0, 0, 100, 300, 150, 200, 0, 1000, 0.54, std::min(366.0 / 300, 350.0 / 200)},
      {"false zero above the lowest", 120, 0, 100, 300, 150, 300, 0, 1000, 0.54, 350.0 / 200},
      {"curvature above the heights", 0, 0, 0.2, 0.6, 0.2, 0.6, 40, 1000, 0.54, 366.0 / 40},
      {"same scale", 0, 1, 100, 300, 150, 300, 0, 2000, 0.27, 0.27},
      // Everything on the false zero: a metre of height.
      {"flat at sea level", 0, 0, 0, 0, 0, 0, 0, 1000, 0.54, 366.0},
      {"flat with a little curvature", 0, 0, 0, 0.078, 0.078, 0, 0.078, 1000, 0.54, 366.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dlg.m_Settings.m_nHeightZero = c.heightZero;
    dlg.m_Settings.m_nHeightScale = c.heightScale;
    // The inputs that a section would supply are set by hand, so the formula is tested without a
    // grid or a view.
    draw.m_rcItem = {0, 0, 600, 400};
    draw.m_dLowest = c.lowest;
    draw.m_dHighest = c.highest;
    draw.m_dSightStart = c.sightStart;
    draw.m_dSightEnd = c.sightEnd;
    draw.m_dKL2 = c.kl2;
    draw.m_dFirstDistance = 0;
    draw.m_dLastDistance = c.length;
    draw.ComputeSectionScale(30, 20, 10);
    EXPECT_NEAR(draw.m_dXScale, c.xScale, 1e-12);
    EXPECT_NEAR(draw.m_dYScale, c.yScale, 1e-12);
    EXPECT_NEAR(draw.m_dXOffset, 30.0, 1e-12);
    // When the false zero lies above the lowest point, the base drops to that point cut to whole
    // metres. For 120 and 100 the base is 100 and the offset 380 + 1.75 * 100 = 555, which puts
    // height 100 on row 380.
    const double base = c.heightZero > c.lowest ? std::trunc(c.lowest) : c.heightZero;
    EXPECT_NEAR(draw.m_dYOffset, 380.0 + draw.m_dYScale * base, 1e-9);
  }
}

TEST(SectionWindow, ASectionLyingOnTheFalseZeroDrawsOverOneMetre) {
  for (const int32_t curve : {0, 1}) {
    SCOPED_TRACE(curve ? "with curvature" : "without curvature");
    const qvtest::GridSpec shape = PlaneGrid(4, 1);
    // A zero plane on a false zero of 0 has no height range at all. Without the one-metre minimum
    // the vertical scale would divide by zero.
    SectionFrame f(shape, PlaneValues(shape, Plane{0, 0, 0}));
    qvdlg::CSectionDlg& dlg = f.Dlg();
    dlg.m_Settings.m_bEarthCurve = curve;
    // Hides every line but the profile, so the blue pixel looked for below can come from nothing
    // else.
    for (int line : {0, 2, 3}) dlg.m_Settings.m_Lines[line].show = 0;
    dlg.SetSectionLine(1010, 2010, 1490, 2390);
    ASSERT_GT(dlg.Section().GetCount(), 2);
    const CDrawSection& draw = *dlg.GetDrawSection();
    QImage image(600, 400, QImage::Format_RGB32);
    {
      QPainter painter(&image);
      plat::DC dc(&painter);
      dlg.GetDrawSection()->DrawItem(dc, plat::Rect{0, 0, 600, 400});
    }
    ASSERT_TRUE(std::isfinite(draw.m_dYScale));
    EXPECT_GT(draw.m_dYScale, 100.0);  // a metre over most of the height
    // The profile runs along the false zero, inside the image.
    const int y = static_cast<int>(draw.m_dYOffset);
    ASSERT_GT(y, 0);
    ASSERT_LT(y, 400);
    EXPECT_EQ(image.pixel(300, y), qRgb(0, 0, 255));
  }
}

// The curvature correction of each sample is k (L² - d²), so the start is raised by kL²
// and the end not at all; the sight line runs from the raised start to the true end,
// each with its height above ground. Without curvature the curvature line lies flat on
// the false zero.
TEST(SectionWindow, CurvatureRaisesTheStartByKL2AndTheEndNotAtAll) {
  const struct {
    const char* what;
    int32_t curve, radiusKm;
    double k;  // per metre, 1 / (2 R)
  } cases[] = {{"no curvature", 0, 6370, 0.0},
               {"the earth", 1, 6370, 1.0 / 12740000.0},
               {"a small planet", 1, 2, 1.0 / 4000.0}};
  const int32_t x1 = 1010, y1 = 2010, x2 = 1490, y2 = 2390;
  const double length = std::hypot(x2 - x1, y2 - y1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const qvtest::GridSpec shape = PlaneGrid(4, 1);
    SectionFrame f(shape, PlaneValues(shape, kPlane));
    qvdlg::CSectionDlg& dlg = f.Dlg();
    dlg.m_Settings.m_bEarthCurve = c.curve;
    // Without refraction the factor k depends on the radius alone and can be compared with 1 / (2
    // R).
    dlg.m_Settings.m_bEarthRefract = 0;
    dlg.m_Settings.m_nEarthRadKM = c.radiusKm;
    dlg.m_dHeight1 = 25;
    dlg.m_dHeight2 = 10.5;
    dlg.SetSectionLine(x1, y1, x2, y2);
    const CSectionProfile& s = dlg.Section();
    const int32_t n = s.GetCount();
    ASSERT_GT(n, 2);
    const CDrawSection& draw = *dlg.GetDrawSection();
    // The line is 480 by 380 metres, so its squared length is 374800. That gives 93.7 m for the 2
    // km radius and about 0.03 m for the earth.
    const double kl2 = c.k * length * length;
    // The tolerance is relative, so the case without curvature demands exactly 0.
    EXPECT_NEAR(dlg.m_dK, c.k, c.k * 1e-9);
    EXPECT_NEAR(draw.m_dKL2, kl2, kl2 * 1e-9);
    double lowest = 1e20, highest = -1e20;
    for (int32_t i = 0; i < n; ++i) {
      const size_t k = static_cast<size_t>(i);
      const double d = std::hypot(s.m_X[k] - x1, s.m_Y[k] - y1);
      // Halfway along, d is half the length and the correction is three quarters of its value at
      // the start: about 70.3 m for the 2 km radius.
      const double expected = c.k * (length * length - d * d);
      EXPECT_NEAR(s.m_Correction[k], expected, 1e-9) << "sample " << i;
      lowest = std::min(lowest, kPlane(s.m_X[k], s.m_Y[k]) + expected);
      highest = std::max(highest, kPlane(s.m_X[k], s.m_Y[k]) + expected);
    }
    EXPECT_NEAR(s.m_Correction[0], kl2, 1e-9);
    EXPECT_NEAR(s.m_Correction[static_cast<size_t>(n - 1)], 0.0, 1e-9);
    const double sightStart = kPlane(x1, y1) + 25 + kl2, sightEnd = kPlane(x2, y2) + 10.5;
    EXPECT_NEAR(draw.m_dSightStart, sightStart, 1e-4);
    EXPECT_NEAR(draw.m_dSightEnd, sightEnd, 1e-4);
    // The height range covers the raised ground and both ends of the sight line, so a tall
    // observer can set the top and a low end point the bottom.
    EXPECT_NEAR(draw.m_dLowest, std::min({lowest, sightStart, sightEnd}), 1e-4);
    EXPECT_NEAR(draw.m_dHighest, std::max({highest, sightStart, sightEnd}), 1e-4);

    // The curvature line alone: flat on the false zero unless the correction reaches a
    // whole metre, when it falls from kL² at the start to the false zero at the end.
    for (int line : {0, 1, 2}) dlg.m_Settings.m_Lines[line].show = 0;
    QImage image(600, 400, QImage::Format_RGB32);
    {
      QPainter painter(&image);
      plat::DC dc(&painter);
      dlg.GetDrawSection()->DrawItem(dc, plat::Rect{0, 0, 600, 400});
    }
    const int32_t zero = dlg.m_Settings.m_nHeightZero;
    // Adding 0.5 and cutting rounds to whole metres: 93.7 becomes 94 and 0.03 becomes 0. YOf and
    // XOf use the scale that DrawItem worked out, so these calls must follow the painting.
    const int startRow = draw.YOf(static_cast<int32_t>(kl2 + 0.5) + zero);
    const int endRow = draw.YOf(zero);
    const int startColumn = draw.XOf(0), endColumn = draw.XOf(length);
    // The line's first and last drawn columns, and its rows there (a polyline may leave
    // out its last pixel).
    int left = image.width(), right = -1;
    bool offTheZero = false;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == qRgb(0, 192, 0)) {
          left = std::min(left, x);
          right = std::max(right, x);
          offTheZero = offTheZero || y != endRow;
        }
    ASSERT_LE(left, right);
    EXPECT_LE(std::abs(left - startColumn), 1);
    EXPECT_LE(std::abs(right - endColumn), 1);
    // Lists the green rows of a column from top to bottom, so front() is the highest pixel and
    // back() the lowest. The falling line is compared by its highest pixel at the start and its
    // lowest at the end.
    auto greenRows = [&](int x) {
      std::vector<int> rows;
      for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) == qRgb(0, 192, 0)) rows.push_back(y);
      return rows;
    };
    const std::vector<int> atStart = greenRows(left), atEnd = greenRows(right);
    EXPECT_LE(std::abs(atStart.front() - startRow), 1) << atStart.front() << " " << startRow;
    EXPECT_LE(std::abs(atEnd.back() - endRow), 1) << atEnd.back() << " " << endRow;
    if (kl2 < 0.5) {
      EXPECT_FALSE(offTheZero);  // flat on the false zero's row
    } else {
      // Guards against a line that merely wobbles: the start must stand more than 20 rows above
      // the false zero.
      EXPECT_LT(atStart.front(), endRow - 20);
    }
  }
}

// The title at each justification: its ink starts at the left margin, is centred, or
// ends at the right margin (2 pixels inside the area).
TEST(SectionWindow, TitleJustificationPlacesTheTitleBetweenTheMargins) {
  const qvtest::GridSpec shape = PlaneGrid(4, 1);
  SectionFrame f(shape, PlaneValues(shape, kPlane));
  qvdlg::CSectionDlg& dlg = f.Dlg();
  // With all four lines hidden, the title is the one magenta thing that can appear in the rows
  // searched.
  for (int line = 0; line < 4; ++line) dlg.m_Settings.m_Lines[line].show = 0;
  dlg.m_Settings.m_bShowTitle = 1;
  dlg.m_Settings.m_strTitle = "HILL TO MOOR";
  dlg.m_TitleFont.m_crColour = 0xFF00FF;  // magenta: no line or label has it
  dlg.SetSectionLine(1010, 2010, 1490, 2390);
  ASSERT_GT(dlg.Section().GetCount(), 2);
  const int width = 600, margin = 2;
  int centres[3] = {0, 0, 0};
  for (int justify = 0; justify < 3; ++justify) {
    SCOPED_TRACE(justify);
    dlg.m_Settings.m_nTitleJustify = justify;
    QImage image(width, 400, QImage::Format_RGB32);
    {
      QPainter painter(&image);
      plat::DC dc(&painter);
      dlg.GetDrawSection()->DrawItem(dc, plat::Rect{0, 0, width, 400});
    }
    int left = width, right = -1;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < width; ++x) {
        const QRgb p = image.pixel(x, y);
        // Text edges may be blended with the white ground. Magenta over white keeps red and blue
        // at 255 while green rises, so green below 96 accepts pixels covered by about 62 percent
        // or more.
        if (qRed(p) > 160 && qBlue(p) > 160 && qGreen(p) < 96) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    // Also catches a missing title: with no pixel found, left stays 600 and right -1, and the
    // difference is negative.
    ASSERT_GT(right - left, 40);
    if (justify == 0) {
      EXPECT_GE(left, margin);
      // A few pixels are allowed because a glyph's ink need not begin exactly at its origin.
      EXPECT_LE(left, margin + 3);
    }
    if (justify == 2) {
      // The last column inside the margin is 600 - 2 - 1 = 597, and the ink must reach at least
      // 594.
      EXPECT_LE(right, width - margin - 1);
      EXPECT_GE(right, width - margin - 4);
    }
    centres[justify] = (left + right) / 2;
  }
  EXPECT_NEAR(centres[1], width / 2, 3);
}

TEST(SectionWindow, PaintedProfileLiesWhereThePlanePutsIt) {
  const Plane steep{0.8, -0.1, 0.0};
  const qvtest::GridSpec shape = PlaneGrid(4, 1);
  SectionFrame f(shape, PlaneValues(shape, steep));
  qvdlg::CSectionDlg& dlg = f.Dlg();
  dlg.m_Settings.m_bEarthCurve = 0;
  for (int line : {0, 2, 3}) dlg.m_Settings.m_Lines[line].show = 0;
  ASSERT_TRUE(dlg.Create());
  // The drawing area is 20 pixels narrower than the window, so 820 gives the width of 800 checked
  // below.
  dlg.GetWindow()->resize(820, 560);
  const int32_t x1 = 1010, y1 = 2010, x2 = 1490, y2 = 2390;
  dlg.SetSectionLine(x1, y1, x2, y2);
  CDrawSection& draw = *dlg.GetDrawSection();
  EXPECT_EQ(draw.width(), 800);
  QImage image(draw.size(), QImage::Format_RGB32);
  // Renders the widget itself, so this test goes through its paint event instead of calling
  // DrawItem directly.
  draw.render(&image);
  // The image is a finished copy, and the drawing object outlives the window, so its scale members
  // can still be read below.
  dlg.DestroyWindow();

  // Along the line: metres from the start at each pixel column, and the plane's height.
  const double length = std::hypot(x2 - x1, y2 - y1);
  ASSERT_GT(draw.m_dXScale, 0);
  ASSERT_LT(draw.m_dYScale, 1.0);  // whole metres stay below a pixel
  // Two columns are left out at each end, where the line starts and stops within a pixel.
  const int first = static_cast<int>(draw.m_dXOffset) + 2;
  const int last = static_cast<int>(draw.m_dXOffset + length * draw.m_dXScale) - 2;
  ASSERT_GT(last - first, 500);
  int checked = 0;
  for (int px = first; px <= last; ++px) {
    // Undoes the horizontal mapping at the middle of the pixel column: take off the offset, then
    // divide by pixels per metre.
    const double d = (px + 0.5 - draw.m_dXOffset) / draw.m_dXScale;
    // The distance as a fraction of the length gives the ground position on the section line,
    // where the plane supplies the true height.
    const double e = x1 + (x2 - x1) * d / length, n = y1 + (y2 - y1) * d / length;
    const double expected = draw.m_dYOffset - steep(e, n) * draw.m_dYScale;
    // How far the expected line passes from the nearest drawn pixel (row py covers py to
    // py + 1).
    double nearest = 1e9;
    // A pixel row that contains the expected position counts as distance 0. For an expected 100.4,
    // row 100 gives 0 and row 102 gives 1.6; the smallest value in the column is kept.
    for (int py = 0; py < image.height(); ++py)
      if (image.pixel(px, py) == qRgb(0, 0, 255))
        nearest = std::min(nearest, std::max({0.0, py - expected, expected - (py + 1)}));
    EXPECT_LE(nearest, 1.0) << "column " << px;
    ++checked;
  }
  EXPECT_GT(checked, 500);
}

// Palette colour of each pixel of a column of an 8-bit file, top to bottom.
std::vector<uint32_t> ColumnColours(GDALDatasetH ds, int column) {
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  GDALColorTableH table = GDALGetRasterColorTable(band);
  const int rows = GDALGetRasterYSize(ds);
  std::vector<uint8_t> index(static_cast<size_t>(rows));
  // Reads a window one pixel wide and the full height into one byte per row, so the buffer holds
  // palette indices, not colours.
  EXPECT_EQ(GDALRasterIO(band, GF_Read, column, 0, 1, rows, index.data(), 1, rows, GDT_Byte, 0, 0),
            CE_None);
  std::vector<uint32_t> colours;
  for (uint8_t i : index) {
    // The entry belongs to the dataset's colour table. Its parts are copied into plain numbers, so
    // the caller may close the dataset afterwards.
    const GDALColorEntry* c = GDALGetColorEntry(table, i);
    // Packs red into the high byte, the reverse of the section's line colours, where 0xFF0000 is
    // drawn blue.
    colours.push_back(uint32_t(c->c1) << 16 | uint32_t(c->c2) << 8 | uint32_t(c->c3));
  }
  return colours;
}

TEST(SectionWindow, ExportsAnEightBitImageWithTheColourCube) {
  plat::ScopedScriptedMessages messages;
  const qvtest::GridSpec shape = PlaneGrid(4, 1);
  SectionFrame f(shape, PlaneValues(shape, kPlane));
  qvdlg::CSectionDlg& dlg = f.Dlg();
  dlg.m_Settings.m_nEarthRadKM = 2;  // a curvature line well clear of the false zero
  // Both sight heights are raised to 100 m, which lifts the sight line clear of the ground so that
  // the colours down the middle have a fixed order.
  dlg.m_dHeight1 = dlg.m_dHeight2 = 100;
  dlg.SetSectionLine(1010, 2010, 1490, 2390);
  ASSERT_GT(dlg.Section().GetCount(), 2);
  // 100 pixels per centimetre over 15 by 10 centimetres gives the 1500 by 1000 pixels expected
  // below.
  dlg.m_dExportResolution = 100;
  dlg.m_dExportWidth = 15;
  dlg.m_dExportHeight = 10;
  dlg.m_bExportAspect = 0;
  dlg.m_strExportFile = f.m_Dir / "section.png";
  qvtest::WhenModal([](QWidget* w) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "Export Image");
    qobject_cast<QDialog*>(w)->accept();
  });
  dlg.OnExport();
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts().front();
  // The fonts are back at the window's resolution.
  EXPECT_EQ(dlg.m_nLabelPixPerInch, 80);
  // 10 points at 80 pixels per inch give 800 / 72, rounded to 11, so the height is -11. If the
  // export's resolution stayed in force, the window would draw its labels about three times too
  // large.
  EXPECT_EQ(dlg.m_LabelFont.GetFont()->lfHeight, -plat::MulDiv(10, 80, 72));

  // GDAL's drivers must be registered before a file can be opened.
  GDALAllRegister();
  GDALDatasetH ds = GDALOpen(dlg.m_strExportFile.c_str(), GA_ReadOnly);
  ASSERT_NE(ds, nullptr);
  EXPECT_EQ(GDALGetRasterXSize(ds), 1500);
  EXPECT_EQ(GDALGetRasterYSize(ds), 1000);
  ASSERT_EQ(GDALGetRasterCount(ds), 1);
  GDALColorTableH table = GDALGetRasterColorTable(GDALGetRasterBand(ds, 1));
  ASSERT_NE(table, nullptr);
  ASSERT_GE(GDALGetColorEntryCount(table), 216);
  // The index is red + 6 * green + 36 * blue, each a level from 0 to 5 in steps of 51. Pure green
  // at level 4 is index 24 with the value 204, which is why 0x00C000 (192) turns up as 0x00CC00
  // below.
  for (int i = 0; i < 216; ++i) {
    const GDALColorEntry* c = GDALGetColorEntry(table, i);
    ASSERT_EQ(c->c1, 51 * (i % 6)) << i;
    ASSERT_EQ(c->c2, 51 * (i / 6 % 6)) << i;
    ASSERT_EQ(c->c3, 51 * (i / 36)) << i;
  }
  // Down the middle: the sight line (red), the section (blue), the curvature line
  // (green, nearest cube colour of 0x00C000) and the frame's base (black), in that order.
  const std::vector<uint32_t> column = ColumnColours(ds, 750);
  GDALClose(ds);
  const uint32_t red = 0xFF0000, blue = 0x0000FF, green = 0x00CC00, black = 0;
  std::vector<uint32_t> order;
  // White is skipped and a repeated colour is taken once, so the list shows the order of the lines
  // whatever their thickness. A single blended pixel between them would add an entry and fail the
  // comparison.
  for (uint32_t c : column)
    if (c != 0xFFFFFF && (order.empty() || order.back() != c)) order.push_back(c);
  EXPECT_EQ(order, (std::vector<uint32_t>{red, blue, green, black}));
  // The frame's verticals stand at both ends.
  const std::vector<uint32_t> row500 = [&] {
    // The first dataset is already closed, so the file is opened a second time to read one full
    // row across the middle.
    GDALDatasetH again = GDALOpen(dlg.m_strExportFile.c_str(), GA_ReadOnly);
    std::vector<uint32_t> colours;
    GDALRasterBandH band = GDALGetRasterBand(again, 1);
    GDALColorTableH t = GDALGetRasterColorTable(band);
    std::vector<uint8_t> index(1500);
    EXPECT_EQ(GDALRasterIO(band, GF_Read, 0, 500, 1500, 1, index.data(), 1500, 1, GDT_Byte, 0, 0),
              CE_None);
    for (uint8_t i : index) {
      const GDALColorEntry* c = GDALGetColorEntry(t, i);
      colours.push_back(uint32_t(c->c1) << 16 | uint32_t(c->c2) << 8 | uint32_t(c->c3));
    }
    GDALClose(again);
    return colours;
  }();
  const auto firstBlack = std::find(row500.begin(), row500.end(), black);
  // Searching from the back gives the distance from the right edge. If the forward search finds
  // black, this one does too, so one assertion covers both.
  const auto lastBlack = std::find(row500.rbegin(), row500.rend(), black);
  ASSERT_NE(firstBlack, row500.end());
  EXPECT_LT(firstBlack - row500.begin(), 200);
  EXPECT_LT(lastBlack - row500.rbegin(), 200);
}

// The labels of an export at 100 pixels per cm are set at 254 pixels per inch: the end
// point's label, 10 points high, is about three times as wide as on the screen.
TEST(SectionWindow, ExportedLabelsAreSetAtTheImageResolution) {
  plat::ScopedScriptedMessages messages;
  const qvtest::GridSpec shape = PlaneGrid(4, 1);
  SectionFrame f(shape, PlaneValues(shape, kPlane));
  qvdlg::CSectionDlg& dlg = f.Dlg();
  dlg.m_LabelFont.m_crColour = 0xFF00FF;  // magenta, a colour of the cube no line has
  dlg.SetSectionLine(1010, 2010, 1490, 2390);
  // 100 pixels per centimetre times 2.54 is the 254 pixels per inch at which the labels are set.
  dlg.m_dExportResolution = 100;
  dlg.m_dExportWidth = 15;
  dlg.m_dExportHeight = 10;
  dlg.m_bExportAspect = 0;
  dlg.m_strExportFile = f.m_Dir / "labels.png";
  qvtest::WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); });
  dlg.OnExport();
  ASSERT_TRUE(messages->Texts().empty()) << messages->Texts().front();

  // The same label measured on the screen, at 80 pixels per inch.
  QImage screen(600, 400, QImage::Format_RGB32);
  {
    QPainter painter(&screen);
    plat::DC dc(&painter);
    dlg.GetDrawSection()->DrawItem(dc, plat::Rect{0, 0, 600, 400});
  }
  // Looks at the bottom tenth and the right third of the image, where the end point's label
  // stands: rows 360 to 399 and columns 400 to 599 of the screen image. Both images are searched
  // in the same proportions. Without a hit the result is negative and fails the check on the
  // screen width.
  auto magentaWidth = [](int width, int height, const std::function<QRgb(int, int)>& at) {
    int left = width, right = -1;
    for (int y = height - height / 10; y < height; ++y)
      for (int x = width * 2 / 3; x < width; ++x) {
        const QRgb p = at(x, y);
        if (qRed(p) > 160 && qBlue(p) > 160 && qGreen(p) < 96) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    return right - left;
  };
  const int onScreen = magentaWidth(600, 400, [&](int x, int y) { return screen.pixel(x, y); });
  ASSERT_GT(onScreen, 20);

  GDALAllRegister();
  GDALDatasetH ds = GDALOpen(dlg.m_strExportFile.c_str(), GA_ReadOnly);
  ASSERT_NE(ds, nullptr);
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  GDALColorTableH table = GDALGetRasterColorTable(band);
  std::vector<uint8_t> index(1500 * 1000);
  ASSERT_EQ(GDALRasterIO(band, GF_Read, 0, 0, 1500, 1000, index.data(), 1500, 1000, GDT_Byte, 0, 0),
            CE_None);
  const int exported = magentaWidth(1500, 1000, [&](int x, int y) {
    // The buffer is row by row, 1500 bytes each. The palette entry becomes a QRgb, so the same
    // colour test serves both images.
    const GDALColorEntry* c = GDALGetColorEntry(table, index[static_cast<size_t>(y) * 1500 + x]);
    return qRgb(c->c1, c->c2, c->c3);
  });
  GDALClose(ds);
  // 254 / 80 is 3.175, and the accepted range is 2.675 to 3.675. Glyph widths are rounded to
  // pixels, so an exact ratio cannot be expected.
  EXPECT_NEAR(double(exported) / onScreen, 254.0 / 80.0, 0.5);
}

TEST(SectionWindow, CancelledExportWritesNothing) {
  plat::ScopedScriptedMessages messages;
  const qvtest::GridSpec shape = PlaneGrid(4, 1);
  SectionFrame f(shape, PlaneValues(shape, kPlane));
  qvdlg::CSectionDlg& dlg = f.Dlg();
  dlg.SetSectionLine(1010, 2010, 1490, 2390);
  dlg.m_strExportFile = f.m_Dir / "never.png";
  qvtest::WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  dlg.OnExport();
  // Cancelling is no error: there must be neither a file nor a message.
  EXPECT_FALSE(std::filesystem::exists(dlg.m_strExportFile));
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(SectionWindow, StoredSizeFollowsTheScreenWidthAndTheWindowSitsAtTheViewCorner) {
  const qvtest::GridSpec shape = PlaneGrid(4, 1);
  SectionFrame f(shape, PlaneValues(shape, kPlane));
  qvdlg::CSectionDlg& dlg = f.Dlg();
  qv::GlobalVars& globals = GetGlobalVars();
  // Puts the global screen width back on leaving the test, even when a failed assertion returns
  // early. It reads the width when constructed, so it has to stand before the assignment of 1280.
  struct RestoreScreen {
    int32_t width = GetGlobalVars().ScreenWidthPixels;
    ~RestoreScreen() { GetGlobalVars().ScreenWidthPixels = width; }
  } restore;
  // The size is stored with the screen width it was made for. On a 1280 pixel screen 600 becomes
  // 600 * 1280 / 1920 = 400 and 300 becomes 200.
  plat::WriteProfileInt("DIALOGSIZE", "SectionDlgWidth", 600);
  plat::WriteProfileInt("DIALOGSIZE", "SectionDlgHeight", 300);
  plat::WriteProfileInt("DIALOGSIZE", "SectionDlgPixels", 1920);
  globals.ScreenWidthPixels = 1280;
  dlg.LoadWindowSize();
  EXPECT_EQ(dlg.m_nWidth, 400);
  EXPECT_EQ(dlg.m_nHeight, 200);

  ASSERT_TRUE(dlg.Create());
  QDialog* window = dlg.GetWindow();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->width(), 400);
  EXPECT_EQ(window->height(), 200);
  QWidget* view = f.View().GetWidget();
  const QPoint corner = view->mapToGlobal(QPoint(0, 0));
  // The window's right edge lies 2 pixels beyond the view's right edge, and its top 2 pixels below
  // the view's top.
  EXPECT_EQ(window->x(), corner.x() + f.View().GetClientRect().Width() - 400 + 2);
  EXPECT_EQ(window->y(), corner.y() + 2);
  // The drawing area keeps its corner and ends 10 and 8 pixels inside the window.
  const QRect area = dlg.GetDrawSection()->geometry();
  EXPECT_EQ(area.left() + area.width(), 400 - 10);
  EXPECT_EQ(area.top() + area.height(), 200 - 8);

  // Close hides and stores the size; Reset goes back to the size the window started at.
  dlg.GetWindow()->resize(500, 250);
  dlg.OnClose();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(plat::GetProfileInt("DIALOGSIZE", "SectionDlgWidth", 0), 500);
  // The present screen width is stored with the size. Without it the 500 would be scaled by the
  // old 1920 at the next load.
  EXPECT_EQ(plat::GetProfileInt("DIALOGSIZE", "SectionDlgPixels", 0), 1280);
  ASSERT_TRUE(dlg.Create());
  // The same pointer is still good: closing hides the window, and a second Create shows that
  // window again.
  EXPECT_TRUE(window->isVisible());
  window->reject();  // Escape is Close as well
  EXPECT_FALSE(window->isVisible());
  // Reset is called on the hidden window; it resizes it all the same and stores the new size at
  // once.
  dlg.OnReset();
  EXPECT_EQ(window->width(), 640);
  EXPECT_EQ(window->height(), 400);
  EXPECT_EQ(plat::GetProfileInt("DIALOGSIZE", "SectionDlgWidth", 0), 640);
}

TEST(SectionWindow, FixedPointsComeFromTheEndPointsDialog) {
  // This grid type keeps heights to within 1e-9, which the tight comparisons of the sight line
  // below need.
  const qvtest::GridSpec shape = PlaneGrid(5, 1);
  SectionFrame f(shape, PlaneValues(shape, kPlane));
  qvdlg::CSectionDlg& dlg = f.Dlg();
  dlg.SetSectionLine(1010, 2010, 1490, 2390);
  const int32_t mouseSamples = dlg.Section().GetCount();
  qvtest::WhenModal([](QWidget* w) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "End Points");
    const QList<QLineEdit*> edits = w->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 6);
    // The fields are filled in the order in which findChildren returns them: position and height
    // of the first point, then of the second. A change in that order would put the values into the
    // wrong fields.
    const char* values[] = {"1100", "2100", "25", "1400", "2100", "10.5"};
    for (int i = 0; i < 6; ++i) edits[i]->setText(values[i]);
    qobject_cast<QDialog*>(w)->accept();
  });
  dlg.OnPoints();
  EXPECT_EQ(dlg.m_nFixedX1, 1100);
  EXPECT_EQ(dlg.m_nFixedX2, 1400);
  EXPECT_DOUBLE_EQ(dlg.m_dHeight1, 25.0);
  EXPECT_DOUBLE_EQ(dlg.m_dHeight2, 10.5);
  // Mouse mode keeps the mouse line's section; fixed mode sections the fixed points.
  EXPECT_EQ(dlg.Section().GetCount(), mouseSamples);
  // The heights take effect at once even in mouse mode: the new 10.5 is added at the mouse line's
  // end, not at the fixed point.
  EXPECT_NEAR(dlg.GetDrawSection()->m_dSightEnd, kPlane(1490, 2390) + 10.5, 1e-9);
  dlg.OnFixedPoints();
  EXPECT_EQ(dlg.m_nPointsMode, 1);
  EXPECT_EQ(dlg.m_nX1, 1100);
  // Both fixed points have the same northing, so no rows are crossed. Between 1100 and 1400 lie 24
  // columns, from 1100.3 to 1387.8, which makes 26 samples against 72 for the mouse line.
  EXPECT_EQ(dlg.Section().GetCount(), LinesBetween(1100, 1400, 1000.3, 12.5, 41) + 2);
  // The sight line starts from the raised ground, so kL² belongs to the start but not to the end
  // checked above.
  EXPECT_NEAR(dlg.GetDrawSection()->m_dSightStart,
              kPlane(1100, 2100) + 25 + dlg.GetDrawSection()->m_dKL2, 1e-9);
  dlg.OnMousePoints();
  EXPECT_EQ(dlg.m_nPointsMode, 0);
}

TEST(SectionWindow, StoredSettingsAndFontsAreReadAndKeepTheirStyle) {
  qvtest::ClearSectionProfile();
  // The values must be written before the dialog is constructed, because the constructor reads
  // them.
  plat::WriteProfileInt("LANDSECTION", "ShowTitle", 1);
  plat::WriteProfileString("LANDSECTION", "Title", "Ridge");
  plat::WriteProfileInt("LANDSECTION", "LineColour1", 0x123456);
  plat::WriteProfileString("LANDSECTION", "LabelFont", "-13 0 0 0 700 1 0 0 0 1 2 2 34");
  plat::WriteProfileString("LANDSECTION", "LabelFace", "Arial");
  plat::WriteProfileInt("LANDSECTION", "LabelColour", 0xFF);
  plat::WriteProfileInt("LANDSECTION", "LabelSize", 9);
  qvdlg::CSectionDlg dlg(nullptr);
  EXPECT_EQ(dlg.m_Settings.m_bShowTitle, 1);
  EXPECT_EQ(dlg.m_Settings.m_strTitle, "Ridge");
  EXPECT_EQ(dlg.m_Settings.m_Lines[1].colour, 0x123456u);
  EXPECT_EQ(dlg.m_LabelFont.m_nPointSize, 9);
  EXPECT_EQ(dlg.m_LabelFont.m_crColour, 0xFFu);
  // Loading does not recompute the height: 9 points at 80 pixels per inch would give -10.
  EXPECT_EQ(dlg.m_LabelFont.GetFont()->lfHeight, -13);  // as stored
  // The title keeps its factory font: 12 points bold at 80 pixels per inch.
  EXPECT_EQ(dlg.m_TitleFont.GetFont()->lfHeight, -plat::MulDiv(12, 80, 72));
  EXPECT_EQ(dlg.m_TitleFont.GetFont()->lfWeight, 700);

  // A new resolution realises both fonts again; the bold italic label stays so.
  dlg.SetDisplayResolution(254);
  // 9 * 254 / 72 is 31.75 and gives -32; the title's 12 points give 42.3 and so -42.
  EXPECT_EQ(dlg.m_LabelFont.GetFont()->lfHeight, -plat::MulDiv(9, 254, 72));
  EXPECT_EQ(dlg.m_LabelFont.GetFont()->lfWeight, 700);
  EXPECT_EQ(dlg.m_LabelFont.GetFont()->lfItalic, 1);
  EXPECT_EQ(dlg.m_TitleFont.GetFont()->lfHeight, -plat::MulDiv(12, 254, 72));
  // A resolution below 10 is kept but not realised.
  dlg.SetDisplayResolution(9);
  // The window remembers the 9, while the font keeps the 254 of its last realisation, so the two
  // may differ.
  EXPECT_EQ(dlg.m_nTitlePixPerInch, 9);
  EXPECT_EQ(dlg.m_TitleFont.m_nPixPerInch, 254);
  qvtest::ClearSectionProfile();
}

TEST(SectionWindow, OptionsTakenOnOkChangeTheCurvatureAndTheLabelFont) {
  const qvtest::GridSpec shape = PlaneGrid(4, 1);
  SectionFrame f(shape, PlaneValues(shape, kPlane));
  qvdlg::CSectionDlg& dlg = f.Dlg();
  dlg.SetSectionLine(1010, 2010, 1490, 2390);
  // Curvature is on at the start; otherwise the click below would turn it on and the zeros checked
  // later would prove nothing.
  EXPECT_GT(dlg.m_dK, 0);
  qvtest::WhenModal([](QWidget* w) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "Options");
    for (QCheckBox* box : w->findChildren<QCheckBox*>())
      if (box->text() == "Include Earth's curvature") box->click();
    // The label font: 14 points italic.
    QPushButton* labelFont = nullptr;
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->text() == "Label font") labelFont = b;
    ASSERT_NE(labelFont, nullptr);
    // The button opens a second modal window inside the first, so its answer must be in place
    // before the click. The click returns once the font window is closed, and the options dialog
    // is accepted after that.
    qvtest::WhenModal([](QWidget* fontWindow) {
      auto* part = fontWindow->findChild<QFontDialog*>();
      ASSERT_NE(part, nullptr);
      QFont font("Liberation Sans");
      font.setPointSize(14);
      font.setItalic(true);
      part->setCurrentFont(font);
      qobject_cast<QDialog*>(fontWindow)->accept();
    });
    labelFont->click();
    qobject_cast<QDialog*>(w)->accept();
  });
  dlg.OnOptions();
  EXPECT_EQ(dlg.m_Settings.m_bEarthCurve, 0);
  // Taking the options recomputes the curvature factor and kL² for the section already shown,
  // without a new section line.
  EXPECT_EQ(dlg.m_dK, 0.0);
  EXPECT_EQ(dlg.GetDrawSection()->m_dKL2, 0.0);
  EXPECT_EQ(dlg.m_LabelFont.m_nPointSize, 14);
  // 14 points at the window's 80 pixels per inch: 1120 / 72 rounds to 16, so the height is -16.
  EXPECT_EQ(dlg.m_LabelFont.GetFont()->lfHeight, -plat::MulDiv(14, 80, 72));
  EXPECT_EQ(dlg.m_LabelFont.GetFont()->lfItalic, 1);
}

}  // namespace
