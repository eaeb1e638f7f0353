#include "foundation/ui/gridview/gridview.h"

#include "mapview/ui/dialogs/gvplanedlg.h"
#include "mapview/ui/dialogs/planedialog.h"
#include "platform/messagebox.h"
#include "terrain/levels/contourcontrol.h"
#include "tests/foundation/ui/gridview/gridfixture.h"
#include "tests/support/qtapp.h"
#include "tests/support/stagedfiles.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/ui/modalanswer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

using qvtest::GridFrame;
using qvtest::GridSpec;
using qvtest::WriteGrid;

// Values that tell the cells apart: 10 x row + column (both from 0) plus 100 x level.
double Ramp(int32_t i, int32_t j, int32_t level) { return 100.0 * (level - 1) + 10.0 * j + i; }

TEST(GridViewReadOut, FitsTheRegionAndInterpolatesInsideTheCells) {
  qvtest::TempDir dir;
  GridSpec s;
  s.nx = 4;
  s.ny = 3;
  s.x0 = 500000;
  s.y0 = 6000000;
  s.dx = s.dy = 50;
  const std::string path = WriteGrid(dir / "site.gth", s, Ramp);
  GridFrame f(path);
  CGridView& v = f.View();
  ASSERT_EQ(v.m_bHasGridData, 1);
  ASSERT_TRUE(v.HasRows());
  EXPECT_FALSE(f.Grid().IsGridOpen());  // closed after the load
  EXPECT_EQ(v.m_GridRegion.GetXMin(), 500000);
  EXPECT_EQ(v.m_GridRegion.GetXMax(), 500150);
  EXPECT_EQ(v.m_GridRegion.GetYMax(), 6000100);
  EXPECT_EQ(v.m_GridRegion.GetScaleBase(), 10000);
  EXPECT_EQ(v.m_GridRegion.GetSpacingCM(), 5000);
  EXPECT_FLOAT_EQ(v.m_fDataMin, 0);
  EXPECT_FLOAT_EQ(v.m_fDataMax, 23);
  EXPECT_DOUBLE_EQ(v.m_dHeightFactor, 1.0);

  struct Case {
    int32_t x, y;
    double value;
  } cases[] = {
      {500000, 6000000, 0},      // south-west corner
      {500025, 6000000, 0.5},    // half way along the first cell
      {500075, 6000025, 6.5},    // inside the middle column's cell
      {500150, 6000100, 23},     // north-east corner: the last cell with fractions 1
      {500150, 6000000, 3},      // south-east corner
      {500000, 6000100, 20},     // north-west corner
      {499999, 6000000, 0},      // outside the region: 0
      {500151, 6000050, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_NEAR(v.GetValueAt(c.x, c.y), c.value, 1e-9);
  }
}

TEST(GridViewReadOut, ValueScalesDivideEveryDataType) {
  qvtest::TempDir dir;
  struct Case {
    int dataType;
    int32_t scale;
    double value;
  } cases[] = {{2, 10, 110.1}, {3, 10, 110.1}, {4, 10, 110.1}, {5, 10, 110.1},
               {2, -10, 11010}, {3, -10, 11010}, {5, -10, 11010}, {4, 1, 1101}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.dataType << " scale " << c.scale);
    GridSpec s;
    s.dataType = c.dataType;
    s.valueScale = c.scale;
    s.nx = s.ny = 2;
    const std::string path = WriteGrid(dir / "scaled.gth", s, [](int32_t, int32_t, int32_t) {
      return 1101.0;  // heights all: 11010 m is the highest the earth may have
    });
    GridFrame f(path);
    EXPECT_NEAR(f.View().GetValueAt(30, 70), c.value, 1e-9);
    EXPECT_EQ(f.View().m_bScaled, c.scale == 1 ? 0 : 1);
    // The value range stays raw; the contour control gets it in real units.
    EXPECT_FLOAT_EQ(f.View().m_fDataMax, 1101);
    EXPECT_NEAR(f.View().m_pContourControl->m_dDataMax, c.value, 1e-3);
  }
}

// A grid of one row (cell-centred, so that its limits are sound) reads out along the row;
// a cell with a corner holding no data interpolates the others.
TEST(GridViewReadOut, OneRowAndNoDataCorners) {
  qvtest::TempDir dir;
  {
    GridSpec s;
    s.nx = 4;
    s.ny = 1;
    s.cellCentred = true;
    s.dataType = 2;
    const std::string path =
        WriteGrid(dir / "row.gth", s, [](int32_t i, int32_t, int32_t) { return 10.0 * (i + 1); });
    GridFrame f(path);
    CGridView& v = f.View();
    ASSERT_EQ(v.m_bHasGridData, 1);
    EXPECT_EQ(v.m_GridRegion.GetYMin(), -50);
    EXPECT_EQ(v.m_GridRegion.GetYMax(), 50);
    EXPECT_DOUBLE_EQ(v.GetValueAt(150, 0), 25);
    EXPECT_DOUBLE_EQ(v.GetValueAt(150, 40), 25);   // across the row: the same
    EXPECT_DOUBLE_EQ(v.GetValueAt(300, -50), 40);  // the east point
    EXPECT_DOUBLE_EQ(v.GetValueAt(-50, 0), 10);    // the outer half cell keeps the first
  }
  {
    GridSpec s;
    s.nx = s.ny = 2;
    s.dataType = 2;
    s.noData = -1;
    // Corners 10 (south-west), 20, 30 and no data (north-east).
    const std::string path = WriteGrid(dir / "holes.gth", s, [](int32_t i, int32_t j, int32_t) {
      return i == 1 && j == 1 ? -1.0 : 10.0 * (1 + i + 2 * j);
    });
    GridFrame f(path);
    CGridView& v = f.View();
    // The no-data value is not part of the range.
    EXPECT_FLOAT_EQ(v.m_fDataMin, 10);
    EXPECT_FLOAT_EQ(v.m_fDataMax, 30);
    // At the centre the three valid corners weigh alike.
    EXPECT_DOUBLE_EQ(v.GetValueAt(50, 50), 20);
    EXPECT_DOUBLE_EQ(v.GetValueAt(50, 0), 15);
    // At the north-east corner only the no-data corner carries weight.
    EXPECT_DOUBLE_EQ(v.GetValueAt(100, 100), -1);
  }
}

// In class-value mode no classes are mixed, and class values keep their width.
TEST(GridViewReadOut, ClassValuesAreCornerClasses) {
  qvtest::TempDir dir;
  for (int type : {2, 3, 4, 5}) {
    SCOPED_TRACE(type);
    GridSpec s;
    s.typeCode = "GTR1";
    s.dataType = type;
    s.nx = s.ny = 2;
    const double big = type == 2 ? 7 : 70000;  // beyond int16 for the wider types
    // Three corners share class big; the south-west one is 3.
    const std::string path = WriteGrid(dir / "rough.gtr", s, [big](int32_t i, int32_t j, int32_t) {
      return i == 0 && j == 0 ? 3.0 : big;
    });
    GridFrame f(path, [](CGridView& v) {
      v.m_nDataKind = 2;  // not heights: the levels may be logarithmic
      v.m_pContourControl->m_bLogarithmic = 1;
      v.m_pContourControl->m_bRoughnessBoundaries = 1;
    });
    CGridView& v = f.View();
    ASSERT_TRUE(v.UseClassValues());
    EXPECT_DOUBLE_EQ(v.GetValueAt(50, 50), big);  // the centre of the four
    EXPECT_DOUBLE_EQ(v.GetValueAt(10, 10), 3);    // well inside the south-west quadrant
    EXPECT_DOUBLE_EQ(v.GetValueAt(30, 30), big);  // beyond the diagonal
    EXPECT_DOUBLE_EQ(v.GetValueAt(90, 5), big);
    // Without class values the same position averages.
    v.m_pContourControl->m_bRoughnessBoundaries = 0;
    EXPECT_DOUBLE_EQ(v.GetValueAt(50, 50), (3 + 3 * big) / 4);
  }
}

TEST(GridViewLoad, LimitsAndOpenFailuresLeaveTheDefaultRegion) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  GridSpec s;
  s.dx = 0;  // west equals east
  s.x0 = 5000;
  const std::string flat = WriteGrid(dir / "flat.gth", s, Ramp);
  {
    GridFrame f(flat);
    CGridView& v = f.View();
    EXPECT_EQ(v.m_bHasGridData, 0);
    EXPECT_FALSE(v.HasRows());
    EXPECT_EQ(v.m_GridRegion.GetXMin(), 0);
    EXPECT_EQ(v.m_GridRegion.GetXMax(), 1000);
    EXPECT_EQ(v.m_GridRegion.GetYMax(), 1000);
    EXPECT_EQ(v.m_GridRegion.GetScaleBase(), 10000);
    EXPECT_LT(v.m_nScale, 0);  // fit mode
    EXPECT_FALSE(f.Grid().IsGridOpen());
    EXPECT_DOUBLE_EQ(v.GetValueAt(500, 500), 0);
  }
  // The frame gives the view its initial update and the test frame once more.
  ASSERT_FALSE(messages->Texts().empty());
  for (const std::string& text : messages->Texts())
    EXPECT_EQ(text,
              "Site map limits corrupted - if using the Designer edit the project and check the "
              "site map region.");

  messages->Clear();
  s.dx = 100;
  const std::string held = WriteGrid(dir / "held.gth", s, Ramp);
  CGridData holder;
  ASSERT_TRUE(holder.OpenGrid(held, {}, CDAFile::modeRead | CDAFile::shareExclusive));
  {
    GridFrame f(held);
    EXPECT_EQ(f.View().m_bHasGridData, 0);
  }
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_EQ(messages->Texts().back(), "Grid data file is locked by other user :\n\n" + held);
  {
    GridFrame f(dir / "missing.gth");
    EXPECT_EQ(f.View().m_bHasGridData, 0);
  }
  EXPECT_EQ(messages->Texts().back(), "Error opening grid data file :\n\n" + dir / "missing.gth");
}

// A row that cannot be read fails the load with the row's error: no rows, no grid.
TEST(GridViewLoad, AnUnreadableRowShowsNoGrid) {
  qvtest::TempDir dir;
  GridSpec s;
  s.nx = 512;  // rows wide enough that reads go past what the file layer holds buffered
  s.ny = 6;
  const std::string path = WriteGrid(dir / "cut.gth", s, Ramp);
  plat::ScopedScriptedMessages messages;
  GridFrame f(path, [](CGridView& v) { v.m_bLoadOnDemand = 1; });
  CGridView& v = f.View();
  ASSERT_EQ(v.m_bHasGridData, 1);  // scanned only
  EXPECT_FALSE(v.HasRows());
  EXPECT_FLOAT_EQ(v.m_fDataMax, 50 + 511);

  ASSERT_TRUE(v.OpenGridFile());
  std::filesystem::resize_file(path, 256 + 4 * 512 * 4 + 100);
  EXPECT_EQ(v.LoadGridData(), 15115);
  EXPECT_EQ(v.m_bHasGridData, 0);
  EXPECT_FALSE(v.HasRows());
  EXPECT_DOUBLE_EQ(v.GetValueAt(100, 100), 0);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], f.Grid().GetErrorText(15115) + "\n\n" + path);
  f.Grid().CloseGrid();
}

// With load on demand the rows go at the next repaint that shows nothing of the grid and
// come back at the next one that does.
TEST(GridViewLoad, LoadOnDemandFreesAndReloads) {
  qvtest::TempDir dir;
  GridSpec s;
  const std::string path = WriteGrid(dir / "demand.gth", s, Ramp);
  GridFrame f(path, [](CGridView& v) { v.m_bLoadOnDemand = 1; });
  CGridView& v = f.View();
  EXPECT_FALSE(v.HasRows());  // only scanned at the first update
  EXPECT_FLOAT_EQ(v.m_fDataMax, 22);
  v.m_bGridShown = 1;
  v.m_bContourShown = 1;
  f.frame->RenderView();
  ASSERT_TRUE(v.HasRows());
  EXPECT_DOUBLE_EQ(v.GetValueAt(100, 100), 11);
  EXPECT_FALSE(f.Grid().IsGridOpen());
  v.m_bGridShown = 0;
  f.frame->RenderView();
  EXPECT_FALSE(v.HasRows());
  v.m_bGridShown = 1;
  v.m_bContourShown = 0;
  v.m_bShadeShown = 1;
  f.frame->RenderView();
  EXPECT_TRUE(v.HasRows());
  // Without load on demand the rows stay while nothing is shown.
  v.m_bLoadOnDemand = 0;
  v.m_bGridShown = 0;
  f.frame->RenderView();
  EXPECT_TRUE(v.HasRows());
}

// A failed load inside a paint is told once, after the paint, and not tried by every
// repaint after it.
TEST(GridViewLoad, APaintThatCannotLoadTellsOnce) {
  qvtest::TempDir dir;
  GridSpec s;
  const std::string path = WriteGrid(dir / "gone.gth", s, Ramp);
  plat::ScopedScriptedMessages messages;
  GridFrame f(path, [](CGridView& v) { v.m_bLoadOnDemand = 1; });
  CGridView& v = f.View();
  std::filesystem::remove(path);
  v.m_bGridShown = 1;
  v.m_bShadeShown = 1;
  for (int i = 0; i < 3; ++i) {
    f.frame->RenderView();
    v.Invalidate();
  }
  f.frame->Settle();
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Error opening grid data file :\n\n" + path);
  EXPECT_EQ(v.m_bHasGridData, 0);
}

// A flow grid of 3 heights and 12 directions; the value of each plane is its number.
std::string WriteFlowGrid(const qvtest::TempDir& dir, const std::string& name) {
  GridSpec s;
  s.typeCode = "FTV1";
  s.nx = 3;
  s.ny = 2;
  s.nz = 36;
  s.dims = {3, 2, 3, 12};
  s.further.push_back({10, 25, 50});
  std::vector<float> sectors;
  for (int k = 0; k < 12; ++k) sectors.push_back(30.0f * k);
  s.further.push_back(sectors);
  return WriteGrid(dir / name, s, [](int32_t, int32_t, int32_t level) { return level; });
}

TEST(GridViewPlanes, FlowGridPlaneFromHeightAndDirection) {
  qvtest::TempDir dir;
  const std::string path = WriteFlowGrid(dir, "speed.ftv");
  GridFrame f(path);
  CGridView& v = f.View();
  ASSERT_EQ(v.m_bHasGridData, 1);
  EXPECT_EQ(v.m_nHeights, 3);
  EXPECT_EQ(v.m_nDirections, 12);
  EXPECT_EQ(v.m_nPlanes, 36);
  EXPECT_DOUBLE_EQ(v.GetValueAt(50, 50), 1);

  int32_t preHeight = -1, preDirection = -1, heights = 0, directions = 0;
  qvtest::WhenModal([&](QWidget* w) {
    auto* d = qobject_cast<QDialog*>(w);
    ASSERT_NE(d, nullptr);
    // The heights' list is made first.
    const auto combos = d->findChildren<QComboBox*>();
    ASSERT_EQ(combos.size(), 2);
    QComboBox* height = combos[0];
    QComboBox* direction = combos[1];
    preHeight = height->currentIndex();
    preDirection = direction->currentIndex();
    heights = height->count();
    directions = direction->count();
    height->setCurrentIndex(2);
    direction->setCurrentIndex(5);
    d->accept();
  });
  int32_t plane = 14;
  v.ChoosePlane(plane);
  EXPECT_EQ(preHeight, 1);
  EXPECT_EQ(preDirection, 4);
  EXPECT_EQ(heights, 3);
  EXPECT_EQ(directions, 12);
  EXPECT_EQ(plane, 2 + 3 * 5 + 1);
  EXPECT_EQ(v.m_nPlane, 18);
  EXPECT_DOUBLE_EQ(v.GetValueAt(50, 50), 18);  // the rows of plane 18
  EXPECT_FALSE(f.Grid().IsGridOpen());

  // Cancel keeps the plane and reads nothing.
  qvtest::WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  v.ChoosePlane(plane);
  EXPECT_EQ(plane, 18);

  // The plane a repaint reloads with load on demand is the one chosen.
  v.m_bLoadOnDemand = 1;
  v.m_bGridShown = 0;
  f.frame->RenderView();
  ASSERT_FALSE(v.HasRows());
  v.m_bGridShown = 1;
  v.m_bContourShown = 1;
  f.frame->RenderView();
  EXPECT_DOUBLE_EQ(v.GetValueAt(50, 50), 18);
}

TEST(GridViewPlanes, OtherGridsAskTheGeneralDialog) {
  qvtest::TempDir dir;
  GridSpec s;
  s.nz = 6;
  s.dims = {3, 3, 2, 3};
  s.further = {{1, 2}, {1, 2, 3}};
  const std::string path = WriteGrid(dir / "cube.gtx", s, Ramp);
  GridFrame f(path);
  CGridView& v = f.View();
  ASSERT_EQ(v.m_nPlanes, 6);
  qvtest::WhenModal([](QWidget* w) {
    // Plane 5 of sizes 2 and 3 is point 1 of the first further axis and 3 of the second;
    // point 2 of the first makes plane 6.
    auto* point = w->findChild<QLineEdit*>();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->text(), "1");
    point->setText("2");
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->text() == "Select Point") b->click();
    qobject_cast<QDialog*>(w)->accept();
  });
  int32_t plane = 5;
  v.ChoosePlane(plane);
  EXPECT_EQ(plane, 6);
  EXPECT_DOUBLE_EQ(v.GetValueAt(100, 100), 511);
}

// Levels of a grid file as the file holds them, level by level, row by row.
std::vector<std::vector<float>> ReadLevels(const std::string& path) {
  CGridData g;
  EXPECT_TRUE(g.OpenGrid(path, {}, CDAFile::modeRead));
  std::vector<std::vector<float>> levels;
  for (int32_t level = 1; level <= g.GetNz(); ++level) {
    g.SetLevel(level);
    std::vector<float> values;
    std::vector<float> row(static_cast<size_t>(g.GetNx()));
    for (int32_t r = 1; r <= g.GetNy(); ++r) {
      EXPECT_EQ(g.ReadRow(r, row.data()), g.GetNx());
      values.insert(values.end(), row.begin(), row.end());
    }
    levels.push_back(values);
  }
  g.DiscardGrid();
  return levels;
}

TEST(GridViewSave, WritesThePlaneShownAndLeavesTheOtherLevels) {
  qvtest::TempDir dir;
  GridSpec s;
  s.nz = 3;
  const std::string path = WriteGrid(dir / "levels.gth", s, Ramp);
  const auto before = ReadLevels(path);
  plat::ScopedScriptedMessages messages;
  GridFrame f(path, [](CGridView& v) { v.m_nPlane = 2; });
  CGridView& v = f.View();
  ASSERT_TRUE(v.HasRows());
  ASSERT_EQ(v.m_nPlane, 2);
  // The rows in memory, edited as a height modification does.
  auto* south = const_cast<float*>(static_cast<const float*>(v.GetRows()[0]));
  auto* north = const_cast<float*>(static_cast<const float*>(v.GetRows()[2]));
  south[1] = -7.5f;
  north[2] = 999.0f;
  ASSERT_TRUE(v.SaveGridData());
  auto expected = before;
  expected[1][1] = -7.5f;
  expected[1][2 * 3 + 2] = 999.0f;
  EXPECT_EQ(ReadLevels(path), expected);
  EXPECT_FALSE(f.Grid().IsGridOpen());
  EXPECT_TRUE(qvtest::StagedBeside(path).empty());
  EXPECT_TRUE(messages->Texts().empty());
}

// A file held by another program or marked read-only is not touched; the edited rows stay.
TEST(GridViewSave, AFileThatCannotBeWrittenStaysAsItWas) {
  qvtest::TempDir dir;
  GridSpec s;
  const std::string path = WriteGrid(dir / "kept.gth", s, Ramp);
  const auto before = ReadLevels(path);
  plat::ScopedScriptedMessages messages;
  GridFrame f(path);
  CGridView& v = f.View();
  ASSERT_TRUE(v.HasRows());
  const_cast<float*>(static_cast<const float*>(v.GetRows()[0]))[0] = 55.0f;
  {
    CGridData holder;
    ASSERT_TRUE(holder.OpenGrid(path, {}, CDAFile::modeRead | CDAFile::shareExclusive));
    EXPECT_FALSE(v.SaveGridData());
    ASSERT_FALSE(messages->Texts().empty());
    EXPECT_EQ(messages->Texts().back(), "Grid data file is locked by other user :\n\n" + path);
  }
  EXPECT_EQ(ReadLevels(path), before);
  EXPECT_TRUE(v.HasRows());
  EXPECT_EQ(v.m_bHasGridData, 1);
  EXPECT_FLOAT_EQ(static_cast<const float*>(v.GetRows()[0])[0], 55.0f);

  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  EXPECT_FALSE(v.SaveGridData());
  EXPECT_EQ(ReadLevels(path), before);
  EXPECT_TRUE(qvtest::StagedBeside(path).empty());

  CGridView empty;
  EXPECT_FALSE(empty.SaveGridData());  // no rows
}

}  // namespace
