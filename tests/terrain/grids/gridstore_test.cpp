#include "terrain/grids/gridstore.h"

#include "platform/messagebox.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/grids/gridmodes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {


// A float grid of nz levels whose value at column i, row r, level k is 100 k + 10 r + i.
std::string MakeLevels(const qvtest::TempDir& dir, const std::string& name, int32_t nx, int32_t ny,
                       int32_t nz) {
  const std::string path = dir / name;
  CGridData g;
  EXPECT_TRUE(g.CreateGrid(path, "GTH1", 4, nx, ny, nz));
  EXPECT_TRUE(g.SetXYZGrid(1000, 2000, 1, 1000 + 50 * (nx - 1), 2000 + 50 * (ny - 1), nz, 50, 50, 1,
                           nx, ny, nz, 1));
  for (int32_t k = 1; k <= nz; ++k) {
    g.SetLevel(k);
    for (int32_t r = 1; r <= ny; ++r) {
      std::vector<float> row(static_cast<size_t>(nx));
      for (int32_t i = 0; i < nx; ++i) row[static_cast<size_t>(i)] = float(100 * k + 10 * r + i);
      EXPECT_TRUE(g.WriteRow(r, row.data()));
    }
  }
  EXPECT_TRUE(g.CloseGrid(true));
  return path;
}

float StoredValue(const CGridStore& s, int32_t row, int32_t column) {
  return static_cast<const float*>(s.GetRows()[row - 1])[column];
}

TEST(GridStoreTest, OpensWithLevelOneAndRefusesLevelsOutsideTheGrid) {
  qvtest::TempDir dir;
  const std::string path = MakeLevels(dir, "three.gth", 4, 5, 3);
  plat::ScopedScriptedMessages messages;
  CGridStore s;
  s.m_bShowErrors = 1;
  ASSERT_TRUE(s.OpenGrid(path, "GTH", kRead));
  EXPECT_EQ(s.m_nLoadedLevel, 1);
  EXPECT_EQ(s.m_bLevelLoaded, 1);
  EXPECT_EQ(s.m_strPathName, path);
  EXPECT_EQ(s.m_strTypeCode, "GTH");
  EXPECT_EQ(s.m_nVectorCount, 4);
  EXPECT_EQ(s.m_nPointCount, 20);
  EXPECT_FLOAT_EQ(s.m_fMinValue, 110);
  EXPECT_FLOAT_EQ(s.m_fMaxValue, 153);
  EXPECT_FLOAT_EQ(StoredValue(s, 2, 3), 123);

  for (int32_t level : {0, 4}) {
    SCOPED_TRACE(level);
    EXPECT_FALSE(s.LoadData(level));
    EXPECT_EQ(s.GetGridError(), 15011);
    EXPECT_EQ(s.m_nLoadedLevel, 1);
    EXPECT_TRUE(s.RowsValid());
  }
  ASSERT_EQ(messages->Texts().size(), 2u);
  EXPECT_NE(messages->Texts()[0].find("CGridStore::LoadData()"), std::string::npos);

  ASSERT_TRUE(s.LoadData(3));
  EXPECT_FLOAT_EQ(StoredValue(s, 5, 0), 350);
  EXPECT_FLOAT_EQ(s.m_fMinValue, 310);
  // Values from memory: an inner point, and just outside the covered extent.
  EXPECT_DOUBLE_EQ(s.GetValueAt(1050.0, 2050.0), 321.0);
  EXPECT_DOUBLE_EQ(s.GetValueAt(1025.0, 2000.0), 310.5);
  EXPECT_EQ(s.GetValueAt(999.0, 2000.0), 0.0);
  EXPECT_EQ(s.GetOutsideFlag(), 1);
}

// The range of a level in every whole-number and real type: values all above zero give
// their own minimum, not one from the empty range's bound cast to the value type.
TEST(GridStoreTest, RangeOfEveryValueType) {
  qvtest::TempDir dir;
  for (int dataType : {2, 3, 4, 5}) {
    SCOPED_TRACE(dataType);
    const std::string path = dir / ("t" + std::to_string(dataType) + ".gth");
    {
      CGridData g;
      ASSERT_TRUE(g.CreateGrid(path, "GTH1", dataType, 3, 2, 1));
      ASSERT_TRUE(g.SetXYZGrid(0, 0, 1, 100, 50, 1, 50, 50, 1, 3, 2, 1, 1));
      for (int32_t r = 1; r <= 2; ++r) {
        std::vector<uint8_t> row(3 * size_t(g.GetValueSize()));
        for (int32_t i = 0; i < 3; ++i) {
          const int v = 100 + 10 * r + i;
          uint8_t* at = row.data() + size_t(i) * size_t(g.GetValueSize());
          if (dataType == 2) { int16_t x = int16_t(v); std::memcpy(at, &x, 2); }
          if (dataType == 3) { int32_t x = v; std::memcpy(at, &x, 4); }
          if (dataType == 4) { float x = float(v); std::memcpy(at, &x, 4); }
          if (dataType == 5) { double x = v; std::memcpy(at, &x, 8); }
        }
        ASSERT_TRUE(g.WriteRow(r, row.data()));
      }
      ASSERT_TRUE(g.CloseGrid(true));
    }
    CGridStore s;
    ASSERT_TRUE(s.OpenGrid(path, {}, kRead));
    EXPECT_FLOAT_EQ(s.m_fMinValue, 110);
    EXPECT_FLOAT_EQ(s.m_fMaxValue, 122);
  }
}

TEST(GridStoreTest, TheLevelAlreadyLoadedIsNotReadAgain) {
  qvtest::TempDir dir;
  // Rows wide enough that reads go past what the file layer holds buffered.
  const std::string path = MakeLevels(dir, "two.gth", 512, 4, 2);
  CGridStore s;
  ASSERT_TRUE(s.OpenGrid(path, {}, kRead));
  // With the rows gone from the file, only a load that reads nothing can succeed.
  std::filesystem::resize_file(path, 256);
  EXPECT_TRUE(s.LoadData(1));
  EXPECT_FALSE(s.LoadData(2));
}

// A level-2 read that fails halfway leaves no level loaded and marks the rows invalid:
// level 1 is then read again in full, and a forced close writes nothing back.
TEST(GridStoreTest, AFailedLoadLeavesNoLevelAndWritesNoRowsBack) {
  qvtest::TempDir dir;
  // Rows wide enough that reads go past what the file layer holds buffered.
  const int32_t nx = 512, ny = 6, nz = 3;
  const std::string path = MakeLevels(dir, "three.gth", nx, ny, nz);
  const uint64_t record = 4 * nx;
  const uint64_t cut = 256 + record * (ny + ny / 2);
  plat::ScopedScriptedMessages messages;

  {
    CGridStore s;
    ASSERT_TRUE(s.OpenGrid(path, {}, kReadWrite));
    std::filesystem::resize_file(path, cut);
    EXPECT_FALSE(s.LoadData(2));
    EXPECT_EQ(s.GetGridError(), 15115);
    EXPECT_EQ(s.m_nLoadedLevel, 0);
    EXPECT_EQ(s.m_bLevelLoaded, 0);
    EXPECT_FALSE(s.RowsValid());
    // The first rows hold level 2 already: level 1 must be read again, every row of it.
    EXPECT_FLOAT_EQ(StoredValue(s, 1, 0), 210);
    ASSERT_TRUE(s.LoadData(1));
    EXPECT_TRUE(s.RowsValid());
    for (int32_t r = 1; r <= ny; ++r) EXPECT_FLOAT_EQ(StoredValue(s, r, 2), 100 + 10 * r + 2);
    EXPECT_FLOAT_EQ(s.m_fMinValue, 110);
    EXPECT_FLOAT_EQ(s.m_fMaxValue, 100 + 60 + nx - 1);

    EXPECT_FALSE(s.LoadData(2));
    EXPECT_FALSE(s.SetStoreData());
    s.CloseGrid(true);
  }
  const std::string bytes = qvtest::ReadAll(path);
  ASSERT_EQ(bytes.size(), cut);  // no rows appended
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(path, {}, kRead) || g.GetGridError() == 15115);
  // Level 1 is as it was.
  for (int32_t r = 1; r <= ny; ++r) {
    float v;
    std::memcpy(&v, bytes.data() + 256 + record * (r - 1) + 4, sizeof v);
    EXPECT_FLOAT_EQ(v, 100 + 10 * r + 1);
  }
  // Level 2's readable rows keep level 2's values.
  float v;
  std::memcpy(&v, bytes.data() + 256 + record * ny, sizeof v);
  EXPECT_FLOAT_EQ(v, 210);
}

TEST(GridStoreTest, ACreatedGridFilledAndClosedWithForceWritesItsRows) {
  qvtest::TempDir dir;
  const std::string path = dir / "new.gth";
  {
    CGridStore s;
    ASSERT_TRUE(s.CreateGridVersion(1, path, "GTH1", 2, 3, 2, 1));
    EXPECT_EQ(s.m_nOpenMode, 4114u);
    EXPECT_EQ(s.m_strPathName, path);
    EXPECT_TRUE(s.RowsValid());
    ASSERT_TRUE(s.SetXYZGrid(0, 0, 1, 100, 50, 1, 50, 50, 1, 3, 2, 1, 1));
    auto* rows = const_cast<void* const*>(s.GetRows());
    const int16_t r1[3] = {1, 2, 3}, r2[3] = {-4, 5, 6};
    std::memcpy(rows[0], r1, sizeof r1);
    std::memcpy(rows[1], r2, sizeof r2);
    EXPECT_TRUE(s.CloseGrid(true));
    EXPECT_FALSE(s.HasRows());
  }
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(path, "GTH", kRead));
  int16_t row[3];
  ASSERT_EQ(g.ReadRow(2, row), 3);
  EXPECT_EQ(row[0], -4);
  EXPECT_EQ(row[2], 6);
}

TEST(GridStoreTest, TheMinimumTakesTheNoDataValue) {
  qvtest::TempDir dir;
  const std::string path = dir / "holes.gth";
  {
    CGridData g;
    ASSERT_TRUE(g.CreateGrid(path, "GTH1", 2, 3, 2, 1));
    ASSERT_TRUE(g.SetXYZGrid(0, 0, 1, 100, 50, 1, 50, 50, 1, 3, 2, 1, 1));
    const int16_t r1[3] = {12, -1, 30}, r2[3] = {40, 50, 60};
    ASSERT_TRUE(g.WriteRow(1, r1));
    ASSERT_TRUE(g.WriteRow(2, r2));
    ASSERT_TRUE(g.CloseGrid(true));
  }
  CGridStore s;
  ASSERT_TRUE(s.OpenGrid(path, {}, kRead));
  EXPECT_FLOAT_EQ(s.m_fMinValue, -1);
  EXPECT_FLOAT_EQ(s.m_fMaxValue, 60);
}

TEST(GridStoreTest, OpenFailuresReportAndLeaveTheStoreEmpty) {
  qvtest::TempDir dir;
  const std::string path = MakeLevels(dir, "held.gth", 3, 3, 1);
  plat::ScopedScriptedMessages messages;
  CGridData holder;
  ASSERT_TRUE(holder.OpenGrid(path, {}, kRead));
  CGridStore s;
  s.m_bShowErrors = 1;
  EXPECT_FALSE(s.OpenGrid(path, {}, kRead));
  EXPECT_FALSE(s.HasRows());
  EXPECT_TRUE(s.m_strPathName.empty());
  EXPECT_FALSE(s.OpenGrid(dir / "missing.gth", {}, kRead));
  ASSERT_EQ(messages->Texts().size(), 2u);
  EXPECT_EQ(messages->Texts()[0], "Grid data file is locked by another user :\n\n" + path);
  EXPECT_EQ(messages->Texts()[1], "Error opening grid data file :\n\n" + dir / "missing.gth");
}

// A flow grid of 3 heights and 4 directions.
std::string MakeFlowGrid(const qvtest::TempDir& dir, const std::string& name) {
  const std::string path = dir / name;
  const int32_t nx = 3, ny = 2, heights = 3, sectors = 4, nz = heights * sectors;
  const int32_t dims[4] = {nx, ny, heights, sectors};
  const float xs[3] = {0, 50, 100}, ys[2] = {0, 50}, hs[3] = {10, 25, 50},
              ds[4] = {0, 90, 180, 270};
  CGridData g;
  EXPECT_TRUE(g.CreateGrid(path, "FTV1", 4, nx, ny, nz, 4, 256, 4, dims));
  for (int32_t level = 1; level <= nz; ++level) {
    g.SetLevel(level);
    for (int32_t r = 1; r <= ny; ++r) {
      const float row[3] = {float(level), float(level), float(level)};
      EXPECT_TRUE(g.WriteRow(r, row));
    }
  }
  EXPECT_TRUE(g.WriteXCoordinates(xs));
  EXPECT_TRUE(g.WriteYCoordinates(ys));
  EXPECT_TRUE(g.WriteAxisVector(3, hs));
  EXPECT_TRUE(g.WriteAxisVector(4, ds));
  EXPECT_TRUE(g.CloseGrid(false));
  return path;
}

TEST(GridStoreTest, PlaneChoiceOfAFlowGridAndOfAPlainGrid) {
  qvtest::TempDir dir;
  const std::string flow = MakeFlowGrid(dir, "speed.ftv");
  std::vector<PlaneChoice> asked;
  CGridStore::SetPlaneChooser([&](PlaneChoice& c) {
    asked.push_back(c);
    if (c.flow) {
      c.levelIndex = 1;
      c.fourthIndex = 3;
    } else {
      c.level = 1;
    }
    return true;
  });
  {
    CGridStore s;
    ASSERT_TRUE(s.OpenGrid(flow, {}, kRead));
    EXPECT_EQ(s.m_nLevelAxisCount, 3);
    EXPECT_EQ(s.m_nFourthAxisCount, 4);
    // Proposal 7: fourth index 2, height index 0; the choice (1, 3) is level 1 + 3 x 3 + 1.
    EXPECT_EQ(s.SelectFlowPlane(7), 11);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].flow);
    EXPECT_EQ(asked[0].fourthIndex, 2);
    EXPECT_EQ(asked[0].levelIndex, 0);
    EXPECT_EQ(asked[0].levelCount, 3);
    EXPECT_FLOAT_EQ(asked[0].levelValues[2], 50);
    EXPECT_FLOAT_EQ(asked[0].fourthValues[3], 270);
    EXPECT_FLOAT_EQ(StoredValue(s, 1, 0), 11);
    // With the file closed the store reopens it for the load and closes it again.
    s.CGridData::CloseGrid(false);
    CGridStore::SetPlaneChooser([](PlaneChoice& c) {
      c.levelIndex = 2;
      c.fourthIndex = 0;
      return true;
    });
    EXPECT_EQ(s.SelectFlowPlane(11), 3);
    EXPECT_FALSE(s.IsGridOpen());
    EXPECT_FLOAT_EQ(StoredValue(s, 2, 2), 3);
  }
  // A one-level height grid asks the general plane dialog.
  asked.clear();
  CGridStore::SetPlaneChooser([&](PlaneChoice& c) {
    asked.push_back(c);
    return false;
  });
  const std::string plain = MakeLevels(dir, "site.gth", 3, 3, 1);
  CGridStore s;
  ASSERT_TRUE(s.OpenGrid(plain, {}, kRead));
  EXPECT_EQ(s.SelectFlowPlane(1), 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].flow);
  EXPECT_EQ(asked[0].dimensionCount, 3);
  EXPECT_EQ(asked[0].dimensionSizes[0], 3);
  EXPECT_EQ(asked[0].level, 1);
  CGridStore::SetPlaneChooser({});
}

}  // namespace
