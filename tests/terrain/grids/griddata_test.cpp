/*
 * Checks CGridData at the level of bytes and of values: what a created file holds, which damaged
 * or foreign files are refused, and how rows, look-ups, resampling and axis vectors behave. Most
 * tests create a grid with CreateGrid and SetXYZGrid, write its rows, close it and open it again,
 * since an open grid is exclusive. Others assemble header blocks by hand at fixed offsets to reach
 * states the class would not write. Coordinates in the header are integers over a divisor, values
 * are raw numbers over a value scale, and levels, rows and columns count from 1.
 */
#include "terrain/grids/griddata.h"

#include "terrain/grids/gridheader.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/grids/gridmodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {


template <typename T>
T At(const std::string& bytes, size_t offset) {
  // Copied rather than read through a cast pointer, because an offset need not be aligned for T.
  // Nothing checks the range: offset + sizeof(T) must lie within the string.
  T v;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

// An int16 grid with coordinates x0 + (i-1) dx, y0 + (j-1) dy and the given rows (south first).
std::string MakeInt16Grid(const qvtest::TempDir& dir, const std::string& name, const char* type,
                          int32_t x0, int32_t y0, int32_t d,
                          const std::vector<std::vector<int16_t>>& rows, bool centred = false,
                          int16_t noData = 0) {
  const int32_t ny = static_cast<int32_t>(rows.size());
  // The width comes from the first row, so rows must not be empty and the others must be as long
  // as the first.
  const int32_t nx = static_cast<int32_t>(rows[0].size());
  const std::string path = dir / name;
  CGridData g;
  EXPECT_TRUE(g.CreateGrid(path, type, 2, nx, ny, 1));
  EXPECT_TRUE(
      g.SetXYZGrid(x0, y0, 1, x0 + d * (nx - 1), y0 + d * (ny - 1), 1, d, d, 1, nx, ny, 1, 1));
  if (centred) g.SetCellCentred(true);
  // 0 stands for "leave the type's own no-data value", so this helper cannot set a no-data value
  // of 0.
  if (noData != 0) g.SetNoData(noData);
  for (int32_t r = 1; r <= ny; ++r) EXPECT_TRUE(g.WriteRow(r, rows[r - 1].data()));
  EXPECT_TRUE(g.CloseGrid(true));
  return path;
}

// Takes the row number from 1 and sizes the buffer from the open grid. The grid must hold int16
// values, or ReadRow would write past the end of the vector.
std::vector<int16_t> ReadInt16Row(CGridData& g, int32_t row) {
  std::vector<int16_t> v(static_cast<size_t>(g.GetNx()));
  EXPECT_EQ(g.ReadRow(row, v.data()), g.GetNx());
  return v;
}

TEST(GridDataTest, HeaderBytesOfAThreeColumnInt16Grid) {
  qvtest::TempDir dir;
  const std::string path = dir / "site.gth";
  {
    CGridData g;
    ASSERT_TRUE(g.CreateGrid(path, "gth2", 2, 3, 2, 1));
    // Three int16 values take 6 bytes and the record is padded to a multiple of 8. The row length
    // in the header stays 6.
    EXPECT_EQ(g.GetRecordLength(), 8u);
    EXPECT_EQ(g.Header().rowLength, 6);
    // Three columns 50 apart from 1000 end at 1100, and two rows from 2000 end at 2050. The header
    // stores the bounds as x0, x1, y0, y1, in another order than the arguments here.
    ASSERT_TRUE(g.SetXYZGrid(1000, 2000, 1, 1100, 2050, 1, 50, 50, 1, 3, 2, 1, 1));
    g.SetTitle("Site heights");
    const int16_t r1[3] = {1, 2, 3}, r2[3] = {-4, 5, -999};
    ASSERT_TRUE(g.WriteRow(1, r1));
    ASSERT_TRUE(g.WriteRow(2, r2));
    ASSERT_TRUE(g.CloseGrid(false));
  }
  const std::string b = qvtest::ReadAll(path);
  ASSERT_EQ(b.size(), 256u + 2 * 8u);
  // The type was given as "gth2" and is stored in capitals.
  EXPECT_EQ(b.substr(0, 12), "IIDAGD01GTH2");
  EXPECT_EQ(static_cast<uint8_t>(b[12]), 8);
  EXPECT_EQ(b.substr(16, 12), "Site heights");
  EXPECT_EQ(b[98], '-');
  EXPECT_EQ(b[102], '-');
  EXPECT_EQ(At<uint32_t>(b, 116), 256u);
  EXPECT_EQ(At<uint32_t>(b, 120), 8u);
  EXPECT_EQ(At<uint32_t>(b, 124), 2u);
  // Read as unsigned, -999 appears as 65536 - 999 = 64537.
  EXPECT_EQ(At<uint16_t>(b, 130), 64537);  // -999
  EXPECT_EQ(At<uint16_t>(b, 132), 2);
  EXPECT_EQ(At<uint16_t>(b, 134), 2);
  EXPECT_EQ(At<int32_t>(b, 136), 6);
  EXPECT_EQ(At<int32_t>(b, 140), 1);
  EXPECT_EQ(At<int32_t>(b, 144), 1000);
  EXPECT_EQ(At<int32_t>(b, 148), 1100);
  EXPECT_EQ(At<int32_t>(b, 152), 2000);
  EXPECT_EQ(At<int32_t>(b, 156), 2050);
  EXPECT_EQ(At<int32_t>(b, 168), 3);
  EXPECT_EQ(At<int32_t>(b, 172), 2);
  EXPECT_EQ(At<int32_t>(b, 176), 1);
  EXPECT_EQ(At<int32_t>(b, 180), 50);
  EXPECT_EQ(At<int32_t>(b, 192), 1);
  EXPECT_EQ(At<int32_t>(b, 248), 0);
  EXPECT_EQ(At<int32_t>(b, 252), 0);
  // Records padded to 8 bytes with zeros.
  EXPECT_EQ(b.substr(256, 8), std::string("\x01\0\x02\0\x03\0\0\0", 8));
  // 264 is the start of the second record, 256 + 8, and 4 bytes further is its third value.
  EXPECT_EQ(At<int16_t>(b, 264 + 4), -999);

  // Opening and closing read-only leaves every byte as it was.
  {
    CGridData g;
    ASSERT_TRUE(g.OpenGrid(path, "GTH", kRead));
    EXPECT_EQ(g.GetTitle(), "Site heights");
    EXPECT_EQ(g.GetNoData(), -999);
    EXPECT_DOUBLE_EQ(g.GetEast(), 1100);
    EXPECT_EQ(ReadInt16Row(g, 2), (std::vector<int16_t>{-4, 5, -999}));
    g.CloseGrid(true);
  }
  EXPECT_EQ(qvtest::ReadAll(path), b);
}

TEST(GridDataTest, EveryDataTypeReadsBackBitIdentical) {
  qvtest::TempDir dir;
  for (int type = 1; type <= 5; ++type) {
    const int size = qvgd::ValueSizeOf(type);
    const int32_t nx = 5, ny = 3, nz = 2;
    std::vector<uint8_t> values(static_cast<size_t>(nx * ny * nz * size));
    // The pattern must not form a NaN, which ReadRow refuses in this kind of grid. A top byte of
    // 0xFF would come at k = 159 for data type 4 and at k = 242 for data type 5, just beyond their
    // 120 and 240 bytes. A larger grid or another factor needs checking again.
    for (size_t k = 0; k < values.size(); ++k) values[k] = static_cast<uint8_t>(k * 37 + type);
    const std::string path = dir / ("t" + std::to_string(type) + ".grd");
    {
      CGridData g;
      ASSERT_TRUE(g.CreateGrid(path, "NOI1", type, nx, ny, nz)) << type;
      EXPECT_EQ(g.GetRecordLength() % 8, 0u);
      for (int32_t level = 1; level <= nz; ++level) {
        g.SetLevel(level);
        for (int32_t r = 1; r <= ny; ++r)
          ASSERT_TRUE(
              g.WriteRow(r, &values[static_cast<size_t>(((level - 1) * ny + r - 1) * nx * size)]));
      }
      ASSERT_TRUE(g.CloseGrid(false));
    }
    CGridData g;
    ASSERT_TRUE(g.OpenGrid(path, {}, kRead)) << type;
    EXPECT_EQ(g.GetDataType(), type);
    std::vector<uint8_t> back(values.size());
    for (int32_t level = 1; level <= nz; ++level) {
      g.SetLevel(level);
      // Rows come back packed, without the padding of the records. For data type 2 a row takes 5 *
      // 2 = 10 bytes in the buffer, although its record is longer.
      ASSERT_TRUE(g.ReadLevel(&back[static_cast<size_t>((level - 1) * ny * nx * size)]));
    }
    EXPECT_EQ(back, values) << type;
  }
}

// A real grid's heights that are no number (a block of NaN, an infinity either way) are
// read as the grid's missing value wherever its rows are read (whole rows, levels, the
// kept rows of look-ups, which then interpolate around them); a real grid without a
// missing value refuses the row that holds one.
TEST(GridDataTest, RealHeightsThatAreNoNumberAreReadAsMissing) {
  qvtest::TempDir dir;
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* type;
    int dataType;
    int16_t noData;     // 0: the type's own
    int32_t scale;
    // Where a missing value exists it is the no-data value times the scale: -999 * 100 = -99900,
    // and -1 * 10000 = -10000.
    double rawMissing;  // NaN: none, the row is refused
  } cases[] = {
      {"GTH2", 4, 0, 100, -99900}, {"GTH2", 5, 0, 1, -999}, {"FTH1", 4, -9, 1, -9},
      {"GTR1", 5, 0, 10000, -10000}, {"NOI1", 4, 0, 1, nan}, {"KGM1", 5, 0, 1, nan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.dataType));
    const std::string path = dir / "r.grd";
    // The two rows hold a NaN and both infinities, and leave each pair of columns at least one
    // real number for the look-ups below.
    const std::vector<double> south = {10, nan, 30, inf}, north = {50, -inf, 70, 80};
    {
      CGridData g;
      ASSERT_TRUE(g.CreateGrid(path, c.type, c.dataType, 4, 2, 1));
      ASSERT_TRUE(g.SetXYZGrid(0, 0, 1, 30, 10, 1, 10, 10, 1, 4, 2, 1, 1));
      g.Header().valueScale = c.scale;
      if (c.noData) g.SetNoData(c.noData);
      for (int32_t r = 1; r <= 2; ++r) {
        const std::vector<double>& v = r == 1 ? south : north;
        std::vector<float> f(v.begin(), v.end());
        // The row must match the grid's data type, so the float copy is passed for type 4 and the
        // double vector itself for type 5.
        ASSERT_TRUE(g.WriteRow(r, c.dataType == 4 ? static_cast<const void*>(f.data()) : v.data()));
      }
      ASSERT_TRUE(g.CloseGrid(true));
    }
    CGridData g;
    ASSERT_TRUE(g.OpenGrid(path, {}, kRead));
    // Sized for the larger type: four doubles take 32 bytes and two such rows 64. Floats fill only
    // the first half.
    std::vector<uint8_t> row(32), level(64);
    auto value = [&](const std::vector<uint8_t>& b, int i) {
      if (c.dataType == 5) return At<double>(std::string(b.begin(), b.end()), 8 * i);
      return static_cast<double>(At<float>(std::string(b.begin(), b.end()), 4 * i));
    };
    // Without a missing value there is nothing to put in place of the NaN, so whole rows, levels
    // and kept rows all have to fail.
    if (std::isnan(c.rawMissing)) {
      EXPECT_EQ(g.ReadRow(1, row.data()), 0);
      EXPECT_EQ(g.GetGridError(), CGridData::kErrNotANumber);
      EXPECT_FALSE(g.ReadLevel(level.data()));
      EXPECT_LT(g.LoadRow(2), 0);
      EXPECT_EQ(g.GetErrorText(CGridData::kErrNotANumber),
                "Gridded data holds a value that is not a number");
      continue;
    }
    ASSERT_EQ(g.ReadRow(1, row.data()), 4);
    EXPECT_EQ(value(row, 0), 10);
    EXPECT_EQ(value(row, 1), c.rawMissing);
    EXPECT_EQ(value(row, 3), c.rawMissing);
    ASSERT_TRUE(g.ReadLevel(level.data()));
    // Skips the four values of the first row, so that index 1 is the -infinity of the northern
    // row.
    std::vector<uint8_t> second(level.begin() + g.GetValueSize() * 4, level.end());
    EXPECT_EQ(value(second, 1), c.rawMissing);
    EXPECT_EQ(value(second, 2), 70);
    if (g.IsRoughness()) continue;  // its look-ups pick classes
    // A look-up beside the holes takes only the corners that hold data.
    EXPECT_DOUBLE_EQ(g.GetValueAt(0.0, 5.0), 30);
    // Of the four corners around x = 15 both in column 2 are missing, which leaves 30 and 70 and
    // their mean, 50. The results are raw: a value scale of 100 does not change them.
    EXPECT_EQ(g.GetValueAt(15.0, 5.0), 50);
    EXPECT_TRUE(std::isfinite(g.GetValueAt(25.0, 5.0)));
  }
}

// A height beyond any the earth has (12 000 m from sea level, at the grid's value scale) is
// a lie of the file whatever its data type: a height grid reads it as its missing value, a
// height grid without one refuses its row; other grids keep their values.
TEST(GridDataTest, HeightsBeyondAnyTheEarthHasAreReadAsMissing) {
  qvtest::TempDir dir;
  struct Case {
    const char* type;
    int dataType;
    int16_t noData;   // 0: the type's own
    int32_t scale;
    // The limit is compared after scaling: 2e6 at a scale of 100 is 20000 m and too high, 1.1e6 is
    // 11000 m and kept. 12000000 at 1000 is exactly 12000 m, which still counts as a height.
    double beyond, kept;  // raw values
    double rawMissing;    // NaN: none, the row is refused
  } cases[] = {
      {"GTH2", 5, 0, 1, 1e308, 8848, -999},           {"GTH2", 5, 0, 1, -12001, -11000, -999},
      {"GTH2", 4, 0, 100, 2e6, 1.1e6, -99900},        {"GTH1", 3, 0, 1000, 2147483647, 12000000, -1000},
      {"GTH1", 2, 0, 1, 32000, 11999, -1},            {"GTH3", 5, 0, 1, 1e9, 100, std::nan("")},
      {"KGM1", 5, 0, 1, 1e308, 1e308, std::nan("")},  {"NOI1", 3, 0, 1, 2147483647, 2147483647, std::nan("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.dataType) + " " + std::to_string(c.beyond));
    const std::string path = dir / "h.grd";
    const size_t size = static_cast<size_t>(qvgd::ValueSizeOf(c.dataType));
    // Gives the bytes of one value as the data type stores it. The string is sized by the type
    // first, so two of them joined make a packed row.
    auto raw = [&](double v) {
      std::string b(size, '\0');
      if (c.dataType == 5) std::memcpy(b.data(), &v, 8);
      if (c.dataType == 4) { const float f = static_cast<float>(v); std::memcpy(b.data(), &f, 4); }
      if (c.dataType == 3) { const int32_t i = static_cast<int32_t>(v); std::memcpy(b.data(), &i, 4); }
      if (c.dataType == 2) { const int16_t i = static_cast<int16_t>(v); std::memcpy(b.data(), &i, 2); }
      return b;
    };
    {
      CGridData g;
      ASSERT_TRUE(g.CreateGrid(path, c.type, c.dataType, 2, 1, 1));
      ASSERT_TRUE(g.SetXYZGrid(0, 0, 1, 10, 0, 1, 10, 10, 1, 2, 1, 1, 1));
      g.Header().valueScale = c.scale;
      if (c.noData) g.SetNoData(c.noData);
      // The good value comes first, so the test also shows that a bad neighbour does not spoil it.
      const std::string row = raw(c.kept) + raw(c.beyond);
      ASSERT_TRUE(g.WriteRow(1, row.data()));
      ASSERT_TRUE(g.CloseGrid(true));
    }
    CGridData g;
    ASSERT_TRUE(g.OpenGrid(path, {}, kRead));
    std::vector<uint8_t> row(16);
    auto value = [&](int i) {
      const std::string b(row.begin(), row.end());
      switch (c.dataType) {
        case 5: return At<double>(b, 8 * i);
        case 4: return static_cast<double>(At<float>(b, 4 * i));
        case 3: return static_cast<double>(At<int32_t>(b, 4 * i));
        default: return static_cast<double>(At<int16_t>(b, 2 * i));
      }
    };
    // Only type codes that begin with "GTH" are held to the limit. The KGM1 and NOI1 cases expect
    // the huge value back unchanged.
    const bool heights = std::string(c.type).rfind("GTH", 0) == 0;
    if (heights && std::isnan(c.rawMissing)) {
      EXPECT_EQ(g.ReadRow(1, row.data()), 0);
      EXPECT_EQ(g.GetGridError(), CGridData::kErrNotAHeight);
      EXPECT_EQ(g.GetErrorText(CGridData::kErrNotAHeight), "Gridded data holds a height beyond any the earth has");
      continue;
    }
    ASSERT_EQ(g.ReadRow(1, row.data()), 2);
    EXPECT_EQ(value(0), c.kept);
    EXPECT_EQ(value(1), heights ? c.rawMissing : c.beyond);
  }
}

// A version-1 header block built byte by byte.
std::string RawHeader(const char* magic, const char* type, uint32_t headerLength,
                      uint32_t recordLength, uint32_t recordCount, int32_t nx, int32_t ny,
                      int32_t nz, uint16_t dataType = 2) {
  // At least 256 bytes are set aside whatever length the header claims, so the fixed offsets below
  // fit. A caller that wants a shorter block cuts it afterwards.
  std::string h(std::max<uint32_t>(headerLength, 256), '\0');
  std::memcpy(h.data(), magic, 8);
  std::memcpy(h.data() + 8, type, 4);
  auto put = [&h](size_t off, auto v) { std::memcpy(h.data() + off, &v, sizeof v); };
  put(116, headerLength);
  put(120, recordLength);
  put(124, recordCount);
  put(132, dataType);
  put(134, static_cast<uint16_t>(qvgd::ValueSizeOf(dataType)));
  // The row length is derived from the columns and the data type, so a case can make the record
  // too short for it: three int16 values need 6 bytes and a record length of 4 is refused.
  put(136, nx * qvgd::ValueSizeOf(dataType));
  put(140, 1);
  // Coordinates run from 1 to nx and from 1 to ny with a spacing of 1, so the geometry adds up and
  // a refusal must come from the field that a case changes.
  put(148, nx);
  put(156, ny);
  put(144, 1);
  put(152, 1);
  put(168, nx);
  put(172, ny);
  put(176, nz);
  put(180, 1);
  put(184, 1);
  put(192, 1);
  return h;
}

TEST(GridDataTest, FilesOfAnotherKindOrWithImpossibleSizesAreRefused) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* prefix;
    int32_t error;
  };
  const std::string rows(64, '\0');
  std::string shortHeader = RawHeader("IIDAGD01", "GTH1", 200, 8, 2, 3, 2, 1);
  // Cuts the block to the 200 bytes that its header claims.
  shortHeader.resize(200);
  // Each case departs in one respect from a header that opens: 256 bytes, records of 8, two
  // records, 3 by 2 values and one level. "Levels beyond records" needs 2 * 3 = 6 records and has
  // 4. "Truncated rows" promises 4 * 8 = 32 bytes and has 20.
  const Case cases[] = {
      {"version 3", RawHeader("IIDAGD03", "GTH1", 256, 8, 2, 3, 2, 1) + rows, "", 15117},
      {"not a grid", RawHeader("IIDAXX01", "GTH1", 256, 8, 2, 3, 2, 1) + rows, "", 15112},
      {"not direct access", RawHeader("ZZZZGD01", "GTH1", 256, 8, 2, 3, 2, 1) + rows, "", 15102},
      {"header below 256", shortHeader + rows, "", 15111},
      {"wrong type", RawHeader("IIDAGD01", "GTR1", 256, 8, 2, 3, 2, 1) + rows, "GTH", 15120},
      {"row longer than record", RawHeader("IIDAGD01", "GTH1", 256, 4, 2, 3, 2, 1) + rows, "",
       15111},
      {"more rows than records", RawHeader("IIDAGD01", "GTH1", 256, 8, 2, 3, 3, 1) + rows, "",
       15111},
      {"levels beyond records", RawHeader("IIDAGD01", "GTH1", 256, 8, 4, 3, 2, 3) + rows, "",
       15111},
      {"data type 6", RawHeader("IIDAGD01", "GTH1", 256, 8, 2, 3, 2, 1, 6) + rows, "", 15111},
      {"no columns", RawHeader("IIDAGD01", "GTH1", 256, 8, 2, 0, 2, 1) + rows, "", 15111},
      {"truncated rows", RawHeader("IIDAGD01", "GTH1", 256, 8, 4, 3, 4, 1) + rows.substr(0, 20), "",
       15115},
      {"truncated header", RawHeader("IIDAGD01", "GTH1", 256, 8, 2, 3, 2, 1).substr(0, 200), "",
       15111},
  };
  qvtest::TempDir dir;
  for (const auto& c : cases) {
    const std::string path = dir.Write("g.gth", c.bytes);
    CGridData g;
    EXPECT_FALSE(g.OpenGrid(path, c.prefix, kRead)) << c.name;
    EXPECT_EQ(g.GetGridError(), c.error) << c.name;
    // A refused file must not stay open, neither as a grid nor as a plain file.
    EXPECT_FALSE(g.IsGridOpen()) << c.name;
    EXPECT_FALSE(g.IsOpen()) << c.name;
  }
}

TEST(GridDataTest, CreateRefusesDataTypeSix) {
  qvtest::TempDir dir;
  CGridData g;
  EXPECT_FALSE(g.CreateGrid(dir / "x.grd", "NOI1", 6, 3, 3, 1));
  EXPECT_EQ(g.GetGridError(), 15114);
  EXPECT_EQ(g.GetErrorText(15114), "Specified gridded data type is invalid");
  // The data type is refused before anything is written, so no content is found under that name.
  EXPECT_FALSE(qvtest::ReadAll(dir / "x.grd").size());
}

TEST(GridDataTest, GeometryThatDoesNotAddUpIsRefused) {
  qvtest::TempDir dir;
  CGridData g;
  ASSERT_TRUE(g.CreateGrid(dir / "x.grd", "NOI1", 4, 3, 3, 1));
  ASSERT_TRUE(g.SetXYZGrid(0, 0, 1, 20, 20, 1, 10, 10, 1, 3, 3, 1, 1));
  // Three columns 10 apart from 0 end at 20, not at 25. The call is refused as a whole and the
  // header keeps the geometry set before.
  EXPECT_FALSE(g.SetXYZGrid(0, 0, 1, 25, 20, 1, 10, 10, 1, 3, 3, 1, 1));
  EXPECT_EQ(g.GetGridError(), 15113);
  EXPECT_EQ(g.Header().x1, 20);
  // These bounds do add up, but the file was created for 3 by 3 points and cannot hold 4 by 4.
  EXPECT_FALSE(g.SetXYZGrid(0, 0, 1, 30, 30, 1, 10, 10, 1, 4, 4, 1, 1));  // more than created
  EXPECT_EQ(g.Header().nx, 3);
}

TEST(GridDataTest, TypeCodeDecidesTheNoDataValueAndRoughness) {
  qvtest::TempDir dir;
  std::string bytes = RawHeader("IIDAGD01", "GTH2", 256, 8, 2, 3, 2, 1) + std::string(16, '\0');
  const std::string gth = dir.Write("a.gth", bytes);
  // The same bytes under another extension. The extension, in any case of letters, makes this a
  // roughness grid with a no-data value of -1, although its type code says "GTH2".
  const std::string gtr = dir.Write("a.GtR", bytes);
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(gth, {}, kRead));
  EXPECT_EQ(g.GetNoData(), -999);
  EXPECT_FALSE(g.IsRoughness());
  // Opened on an object that still has a grid open: OpenGrid has to take leave of the first grid
  // and its settings.
  ASSERT_TRUE(g.OpenGrid(gtr, {}, kRead));
  EXPECT_EQ(g.GetNoData(), -1);
  EXPECT_TRUE(g.IsRoughness());
  std::memcpy(bytes.data() + 8, "GTH1", 4);
  ASSERT_TRUE(g.OpenGrid(dir.Write("b.gth", bytes), {}, kRead));
  EXPECT_EQ(g.GetNoData(), -1);
  std::memcpy(bytes.data() + 8, "FTR1", 4);
  // Here the extension says nothing, and the type code alone makes it a roughness grid.
  ASSERT_TRUE(g.OpenGrid(dir.Write("c.grd", bytes), {}, kRead));
  EXPECT_TRUE(g.IsRoughness());
}

// A version-2 "GTH2" header block: data type 2 (int16) or 3 (int32), nx by ny values of one
// level in unpadded rows, coordinate divisor 100, level divisor 1, three dimension entries
// and real bounds x0, y0, x1, y1 (z 1 to 1).
std::string VersionTwoHeader(int dataType, uint32_t nx, uint32_t ny, int32_t valueScale, double x0,
                             double y0, double x1, double y1) {
  std::string h(256, '\0');
  std::memcpy(h.data(), "IIDAGD02GTH2", 12);
  auto put = [&h](size_t off, auto v) { std::memcpy(h.data() + off, &v, sizeof v); };
  put(116, uint32_t{256});
  // The record is exactly as long as the row. Three int16 values give 6 bytes, where a version-1
  // file would use 8.
  put(120, nx * (dataType == 3 ? 4u : 2u));
  put(124, ny);
  // 0 in this field leaves the type's own value in force, and a reader then reports -999 for
  // "GTH2".
  put(130, int16_t{0});
  put(132, static_cast<uint16_t>(dataType));
  put(134, uint16_t{3});
  put(136, nx);
  put(140, ny);
  put(144, uint32_t{1});
  put(148, valueScale);
  put(152, int32_t{100});
  put(156, int32_t{1});
  // Bounds are stored as doubles, first the lower corner and then the upper one. No spacing is
  // stored, so the reader has to work it out from bounds and counts.
  put(160, x0);
  put(168, y0);
  put(176, 1.0);
  put(184, x1);
  put(192, y1);
  put(200, 1.0);
  return h;
}

TEST(GridDataTest, VersionTwoHeaderIsConvertedAndReadOnly) {
  qvtest::TempDir dir;
  const std::string h = VersionTwoHeader(2, 3, 2, 10, 500.0, 700.5, 520.0, 710.5);  // not padded
  const int16_t rows[6] = {10, 20, 30, 40, 50, 60};
  std::string bytes = h + std::string(reinterpret_cast<const char*>(rows), sizeof rows);
  const std::string path = dir.Write("v2.gth", bytes);

  CGridData g;
  // Asks for write access, but a version-2 file opened this way stays read-only: WriteRow fails
  // below and the file ends up byte for byte as it was.
  ASSERT_TRUE(g.OpenGrid(path, "GTH", kReadWrite));
  EXPECT_EQ(g.GetVersion(), 2);
  EXPECT_FALSE(g.IsGridWritable());
  EXPECT_EQ(g.GetNx(), 3);
  EXPECT_EQ(g.GetNy(), 2);
  EXPECT_EQ(g.Header().x0, 50000);
  EXPECT_EQ(g.Header().y1, 71050);
  // Derived from the bounds: (520 - 500) / (3 - 1) = 10 m, which is 1000 at a divisor of 100.
  EXPECT_EQ(g.Header().dx, 1000);
  EXPECT_EQ(g.Header().dy, 1000);
  EXPECT_EQ(g.Header().valueScale, 10);
  EXPECT_EQ(g.GetNoData(), -999);
  EXPECT_DOUBLE_EQ(g.GetX0(), 500.0);
  EXPECT_DOUBLE_EQ(g.GetDy(), 10.0);
  EXPECT_EQ(ReadInt16Row(g, 2), (std::vector<int16_t>{40, 50, 60}));
  float xs[3];
  ASSERT_TRUE(g.ReadXCoordinates(xs));
  EXPECT_FLOAT_EQ(xs[2], 520.0f);
  // x = 515 is midway between 20 and 30 in the southern row. The raw 25 is divided by the value
  // scale of 10.
  EXPECT_DOUBLE_EQ(g.GetScaledValueAt(515.0, 700.5), 2.5);
  const int16_t row[3] = {0, 0, 0};
  EXPECT_FALSE(g.WriteRow(1, row));
  EXPECT_EQ(g.GetGridError(), 15103);
  g.CloseGrid(true);
  EXPECT_EQ(qvtest::ReadAll(path), bytes);

  // Real coordinates that have no integer form in the header are a corrupt header.
  for (const double bad : {std::nan(""), 1e300, -3e7}) {
    std::string corrupt = bytes;
    std::memcpy(corrupt.data() + 184, &bad, sizeof bad);
    CGridData c;
    EXPECT_FALSE(c.OpenGrid(dir.Write("bad.gth", corrupt), {}, kRead)) << bad;
    EXPECT_EQ(c.GetGridError(), 15111) << bad;
    EXPECT_FALSE(c.IsOpen());
  }
}

// Integer header coordinates of a grid west and south of zero are the nearest units, as
// east and north of it: never moved a unit toward zero. Both from real bounds set here and
// from a version-2 header's reals.
TEST(GridDataTest, IntegerCoordinatesBelowZeroAreTheNearestUnits) {
  qvtest::TempDir dir;
  CGridData g;
  ASSERT_TRUE(g.CreateGrid(dir / "west.gth", "GTH2", 3, 3, 2, 1));
  // Both ends are rounded to the nearest unit first and the spacing follows from them: (0 - -2000)
  // / 2 = 1000 in x, and -1 - -1001 = 1000 in y. Cutting toward zero would give -1000 for y0 and 0
  // for y1.
  ASSERT_TRUE(g.SetRealGrid(3, 2, 100, -20.004, -10.006, -0.004, -0.006));
  EXPECT_EQ(g.Header().x0, -2000);  // -2000.4
  EXPECT_EQ(g.Header().y0, -1001);  // -1000.6
  EXPECT_EQ(g.Header().x1, 0);      // -0.4
  EXPECT_EQ(g.Header().y1, -1);     // -0.6
  EXPECT_EQ(g.Header().dx, 1000);
  EXPECT_EQ(g.Header().dy, 1000);
  g.CloseGrid(true);

  const std::string h = VersionTwoHeader(3, 2, 3, 1, -500.004, -700.006, -480.004, -680.006);
  // Two int32 values in each of three rows, without padding, make the 24 bytes.
  const std::string path = dir.Write("v2.gth", h + std::string(24, '\0'));
  CGridData v2;
  ASSERT_TRUE(v2.OpenGrid(path, {}, kRead));
  EXPECT_EQ(v2.Header().x0, -50000);
  EXPECT_EQ(v2.Header().y0, -70001);
  EXPECT_EQ(v2.Header().x1, -48000);
  EXPECT_EQ(v2.Header().y1, -68001);
  EXPECT_EQ(v2.Header().dx, 2000);
  EXPECT_EQ(v2.Header().dy, 1000);
}

TEST(GridDataTest, VersionTwoGridsWrittenHereReadBack) {
  qvtest::TempDir dir;
  const std::string path = dir / "v2.noi";
  {
    CGridData g;
    ASSERT_TRUE(g.CreateGridVersion(2, path, "NOI1", 4, 3, 2, 1));
    // Three floats take 12 bytes. Version 2 does not pad them to a multiple of 8.
    EXPECT_EQ(g.GetRecordLength(), 12u);
    ASSERT_TRUE(g.SetXYZGrid(100, 200, 1, 140, 220, 1, 20, 20, 1, 3, 2, 1, 10));
    const float r1[3] = {1.5f, 2.5f, 3.5f}, r2[3] = {4.5f, 5.5f, 6.5f};
    ASSERT_TRUE(g.WriteRow(1, r1));
    ASSERT_TRUE(g.WriteRow(2, r2));
    ASSERT_TRUE(g.CloseGrid(false));
  }
  const std::string b = qvtest::ReadAll(path);
  EXPECT_EQ(b.substr(0, 12), "IIDAGD02NOI1");
  // The coordinates were given as integers with a divisor of 10, and version 2 stores them as
  // reals: 140 / 10 = 14.0.
  EXPECT_EQ(At<double>(b, 184), 14.0);
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(path, {}, kRead));
  EXPECT_EQ(g.GetVersion(), 2);
  EXPECT_DOUBLE_EQ(g.GetX1(), 14.0);
  EXPECT_DOUBLE_EQ(g.GetY0(), 20.0);
  EXPECT_EQ(g.Header().dx, 20);
  // With a spacing of 20 / 10 = 2, x = 12 is column 2 and y = 22 is row 2, so a stored value comes
  // back without interpolation.
  EXPECT_DOUBLE_EQ(g.GetValueAt(12.0, 22.0), 5.5);
}

TEST(GridDataTest, ValueLookUpOnAndBetweenPoints) {
  qvtest::TempDir dir;
  const std::string path =
      MakeInt16Grid(dir, "h.gth", "GTH1", 0, 0, 10, {{0, 10, 20}, {30, 40, 50}, {60, 70, 80}});
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(path, "GTH", kRead));
  struct Case {
    double x, y, value;
    int outside;
  };
  // The point (5, 5) is the mean of 0, 10, 30 and 40. The bounds themselves are inside, as (20,
  // 20) shows. A position beyond them gives 0, which is also a real value here, so only the
  // outside flag tells the two apart.
  const Case cases[] = {
      {0, 0, 0, 0},    {5, 0, 5, 0},    {5, 5, 20, 0},   {20, 20, 80, 0}, {20, 5, 35, 0},
      {15, 20, 75, 0}, {-0.1, 5, 0, 1}, {20.1, 5, 0, 1}, {5, 20.5, 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(g.GetValueAt(c.x, c.y), c.value) << c.x << "," << c.y;
    EXPECT_EQ(g.GetOutsideFlag(), c.outside) << c.x << "," << c.y;
  }
  // The integer overload must give the same answer as the real one.
  EXPECT_DOUBLE_EQ(g.GetValueAt(int32_t{10}, int32_t{10}), 40);
}

// Look-ups from the file keep the rows they read: scattered positions give the values of
// the level held in memory, whether every row fits the keep limit or only two or three do,
// and rows written, cleared or of another level are never answered from a stale copy.
TEST(GridDataTest, LookUpsFromTheFileKeepTheirRowsAndStayInStepWithIt) {
  qvtest::TempDir dir;
  const int32_t nx = 31, ny = 40, nz = 2;
  const std::string path = dir / "k.gth";
  // Level 1 lies between 750 and 1252 and level 2 between 1750 and 2252, so a row taken from the
  // wrong level cannot go unnoticed.
  auto value = [](int32_t level, int32_t c, int32_t r) {
    return static_cast<int16_t>(level * 1000 + ((c * 37 + r * 101) % 503) - 250);
  };
  {
    CGridData g;
    ASSERT_TRUE(g.CreateGrid(path, "GTH1", 2, nx, ny, nz));
    ASSERT_TRUE(g.SetXYZGrid(0, 0, 1, 10 * (nx - 1), 10 * (ny - 1), nz, 10, 10, 1, nx, ny, nz, 1));
    std::vector<int16_t> row(nx);
    for (int32_t level = 1; level <= nz; ++level) {
      g.SetLevel(level);
      for (int32_t r = 1; r <= ny; ++r) {
        for (int32_t c = 0; c < nx; ++c) row[c] = value(level, c, r);
        ASSERT_TRUE(g.WriteRow(r, row.data()));
      }
    }
    ASSERT_TRUE(g.CloseGrid(true));
  }
  CGridData g;
  // Opened for writing as well, because the end of the test changes rows while look-ups have
  // copies of them.
  ASSERT_TRUE(g.OpenGrid(path, {}, CDAFile::modeReadWrite | CDAFile::shareExclusive));
  const size_t rowBytes = static_cast<size_t>(g.GetRecordLength());
  // The first limit holds all 40 rows of a level, the second three rows, and the last is 0, where
  // look-ups still have to work.
  for (size_t limit : {size_t{64} << 20, 3 * rowBytes, size_t{0}}) {
    g.SetRowKeepLimit(limit);
    for (int32_t level = 1; level <= nz; ++level) {
      g.SetLevel(level);
      std::vector<int16_t> all(static_cast<size_t>(nx) * ny);
      ASSERT_TRUE(g.ReadLevel(all.data()));
      std::vector<const void*> rows(ny);
      // Pointers into the level read above, with row 1 at index 0. The vector they point into must
      // outlive their use in the row table.
      for (int32_t r = 0; r < ny; ++r) rows[r] = &all[static_cast<size_t>(r) * nx];
      // The seed is fixed by level and limit, so a failure comes back at the same positions. The
      // unsigned arithmetic wraps by definition.
      uint32_t seed = 7u * level + static_cast<uint32_t>(limit);
      for (int k = 0; k < 3000; ++k) {
        seed = seed * 1103515245u + 12345u;
        // Gives quarter steps from 0 up to and including the last column at 300, so positions on
        // grid lines and on the edge turn up too.
        const double x = (seed >> 8) % (10 * (nx - 1) * 4 + 1) / 4.0;
        seed = seed * 1103515245u + 12345u;
        const double y = (seed >> 8) % (10 * (ny - 1) * 4 + 1) / 4.0;
        // While the table is set, GetValueAt reads from memory. Taking it away again sends the
        // next look-up to the file, and both must agree exactly.
        g.SetRowTable(rows.data());
        const double held = g.GetValueAt(x, y);
        g.SetRowTable(nullptr);
        ASSERT_EQ(g.GetValueAt(x, y), held) << limit << " " << level << " " << x << "," << y;
      }
    }
  }
  // A row written after look-ups read it answers with its new values.
  g.SetRowKeepLimit(size_t{64} << 20);
  g.SetLevel(1);
  // x = 20 is the third column, index 2 here, and y = 50 is row 6. The look-up also makes sure
  // that the row is kept before it is overwritten.
  EXPECT_EQ(g.GetValueAt(20.0, 50.0), value(1, 2, 6));
  std::vector<int16_t> row(nx, 4321);
  ASSERT_TRUE(g.WriteRow(6, row.data()));
  EXPECT_EQ(g.GetValueAt(20.0, 50.0), 4321);
  std::vector<int16_t> back(nx);
  EXPECT_EQ(g.ReadRow(6, back.data()), nx);
  EXPECT_EQ(back, row);
  // So does a block filled in the file.
  const int16_t five = 5;
  ASSERT_TRUE(g.FillCells(1, nx, 6, 6, &five));
  EXPECT_EQ(g.GetValueAt(20.0, 50.0), 5);
  g.SetLevel(2);
  // The write and the fill were made in level 1. The same position in level 2 must still have its
  // first value.
  EXPECT_EQ(g.GetValueAt(20.0, 50.0), value(2, 2, 6));
}

TEST(GridDataTest, CellCentredGridsAreClampedInTheirHalfCellMargin) {
  qvtest::TempDir dir;
  const std::string path = MakeInt16Grid(dir, "c.gth", "GTH1", 0, 0, 10, {{0, 10}, {20, 30}}, true);
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(path, {}, kRead));
  // The centres are at 0 and 10 and the cells reach half a spacing further, so the grid covers -5
  // to 15.
  EXPECT_DOUBLE_EQ(g.GetWest(), -5);
  EXPECT_DOUBLE_EQ(g.GetNorth(), 15);
  EXPECT_DOUBLE_EQ(g.GetValueAt(-4.0, 5.0), 10);  // clamped to column 1
  // Flag 2 marks a position that is covered but lies beyond the outermost centres. x = -4 is
  // treated as 0, and y = 5 then gives the mean of 0 and 20.
  EXPECT_EQ(g.GetOutsideFlag(), 2);
  EXPECT_DOUBLE_EQ(g.GetValueAt(14.0, 14.0), 30);
  EXPECT_EQ(g.GetOutsideFlag(), 2);
  EXPECT_DOUBLE_EQ(g.GetValueAt(-6.0, 5.0), 0);
  EXPECT_EQ(g.GetOutsideFlag(), 1);
  // A position that is not a number lies nowhere on the grid.
  const double nan = std::nan("");
  // Comparisons with a NaN are false, so a range test that only looks for "below" or "above" would
  // let it through to the index calculation.
  EXPECT_DOUBLE_EQ(g.GetValueAt(nan, 5.0), 0);
  EXPECT_EQ(g.GetOutsideFlag(), 1);
  EXPECT_DOUBLE_EQ(g.GetValueAt(5.0, nan), 0);
  EXPECT_EQ(g.GetOutsideFlag(), 1);
  EXPECT_DOUBLE_EQ(g.InterpolateAt(nan, 1.5), 0);
  EXPECT_EQ(g.GetOutsideFlag(), 1);
}

TEST(GridDataTest, InterpolationUsesOnlyValidNeighbours) {
  qvtest::TempDir dir;
  // GTH1: no-data -1.
  const std::string path =
      MakeInt16Grid(dir, "h.gth", "GTH1", 0, 0, 10, {{100, -1, -1}, {100, 100, -1}});
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(path, {}, kRead));
  // Three corners hold 100 and one is missing. A plain mean would be (100 - 1 + 100 + 100) / 4 =
  // 74.75.
  EXPECT_DOUBLE_EQ(g.GetValueAt(5.0, 5.0), 100);  // not pulled towards -1
  // Exactly on a missing point the answer is missing, although valid points lie next to it.
  EXPECT_DOUBLE_EQ(g.GetValueAt(10.0, 0.0), -1);  // on a gap
  EXPECT_DOUBLE_EQ(g.GetValueAt(20.0, 0.0), -1);
  // Only the corner at (10, 10) holds data here, so it decides the value alone, however small its
  // weight is.
  EXPECT_DOUBLE_EQ(g.GetValueAt(15.0, 2.0), 100);
  EXPECT_DOUBLE_EQ(g.GetValueAt(10.0, 10.0), 100);
}

TEST(GridDataTest, SingleRowAndSingleColumnGridsStayInside) {
  qvtest::TempDir dir;
  const std::string row = MakeInt16Grid(dir, "r.grd", "RAD1", 0, 0, 10, {{0, 10, 20}});
  const std::string col = MakeInt16Grid(dir, "c.grd", "RAD1", 0, 0, 10, {{5}, {15}});
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(row, {}, kRead));
  // There is no second row to interpolate with, so the look-up must not reach for one. The same
  // goes for the second column further down.
  EXPECT_DOUBLE_EQ(g.GetValueAt(15.0, 0.0), 15);
  EXPECT_DOUBLE_EQ(g.GetValueAt(20.0, 0.0), 20);
  // InterpolateAt takes positions counted in columns and rows from 1: column 2.5 is midway between
  // 10 and 20.
  EXPECT_DOUBLE_EQ(g.InterpolateAt(2.5, 1.0), 15);
  ASSERT_TRUE(g.OpenGrid(col, {}, kRead));
  EXPECT_DOUBLE_EQ(g.GetValueAt(0.0, 5.0), 10);
  EXPECT_DOUBLE_EQ(g.GetValueAt(0.0, 10.0), 15);
}

TEST(GridDataTest, RoughnessClassPick) {
  // The corners are given as origin, east, north and north-east. When three are alike, the odd one
  // keeps only the area near itself: at (0.3, 0.3) the origin is nearest, yet the answer is 2, and
  // only at (0.1, 0.1) is it 1.
  EXPECT_EQ(PickRoughnessClass(1, 2, 2, 2, 0.3, 0.3), 2);
  EXPECT_EQ(PickRoughnessClass(1, 2, 2, 2, 0.1, 0.1), 1);
  // With four different classes the nearest corner is taken. Classes are picked and not averaged,
  // so the result is one of the four given.
  EXPECT_EQ(PickRoughnessClass(1, 2, 3, 4, 0.9, 0.9), 4);
  EXPECT_EQ(PickRoughnessClass(1, 2, 3, 4, 0.9, 0.1), 2);
  EXPECT_EQ(PickRoughnessClass(1, 2, 3, 4, 0.1, 0.9), 3);
  EXPECT_EQ(PickRoughnessClass(5, 5, 5, 7, 0.7, 0.7), 5);  // d alone, under the diagonal
  EXPECT_EQ(PickRoughnessClass(0.5f, 0.1f, 0.1f, 0.1f, 0.3, 0.3), 0.1f);

  qvtest::TempDir dir;
  const std::string path = MakeInt16Grid(dir, "z.gtr", "GTR1", 0, 0, 10, {{1, 2}, {2, 2}});
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(path, "GTR", kRead));
  EXPECT_TRUE(g.IsRoughness());
  // With a spacing of 10 these are the fractions 0.3 and 0.1 from the first two checks, now
  // through a grid.
  EXPECT_DOUBLE_EQ(g.GetValueAt(3.0, 3.0), 2);
  EXPECT_DOUBLE_EQ(g.GetValueAt(1.0, 1.0), 1);
}

TEST(GridDataTest, TitleKeepsEightyCharactersWithoutTrailingBlanks) {
  qvtest::TempDir dir;
  CGridData g;
  ASSERT_TRUE(g.CreateGrid(dir / "t.grd", "ZVI1", 2, 2, 2, 1));
  // The 85 characters are more than the title holds. Of the 80 that fit, the last 10 are blanks
  // and are dropped when it is read.
  g.SetTitle(std::string(70, 'T') + std::string(15, ' '));
  EXPECT_EQ(g.GetTitle(), std::string(70, 'T'));
  g.SetTitle(std::string(90, 'A'));
  EXPECT_EQ(g.GetTitle(), std::string(80, 'A'));
}

// Every record of every level, and the header is left alone.
TEST(GridDataTest, FillAllRecordsCoversEveryLevel) {
  qvtest::TempDir dir;
  CGridData g;
  ASSERT_TRUE(g.CreateGrid(dir / "f.gth", "GTH2", 2, 3, 2, 3));
  ASSERT_TRUE(g.SetXYZGrid(0, 0, 1, 20, 10, 3, 10, 10, 1, 3, 2, 3, 1));
  const int16_t missing = -999;
  // Takes a pointer to a single value, which must be of the grid's data type, here int16.
  ASSERT_TRUE(g.FillAllRecords(&missing));
  // The magic at the start of the file shows that the fill began after the header.
  EXPECT_EQ(g.GetMagic(), "IIDAGD01");
  for (int level = 1; level <= 3; ++level) {
    g.SetLevel(level);
    for (int r = 1; r <= 2; ++r) {
      std::vector<int16_t> row(3);
      ASSERT_EQ(g.ReadRow(r, row.data()), 3);
      EXPECT_EQ(row, (std::vector<int16_t>{-999, -999, -999})) << level << " " << r;
    }
  }
  ASSERT_TRUE(g.CloseGrid(true));
  CGridData ro;
  ASSERT_TRUE(ro.OpenGrid(dir / "f.gth", {}, kRead));
  EXPECT_FALSE(ro.FillAllRecords(&missing));
  EXPECT_EQ(ro.GetGridError(), 15103);
}

TEST(GridDataTest, ResamplingCopiesSharedPointsAndKeepsGaps) {
  qvtest::TempDir dir;
  // Source in metres, target in centimetres at half the spacing, value scale 10.
  const std::string src =
      MakeInt16Grid(dir, "s.gth", "GTH1", 0, 0, 10, {{0, 10, 20}, {30, 40, 50}, {60, 70, 80}});
  CGridData target;
  ASSERT_TRUE(target.CreateGrid(dir / "t.gth", "GTH2", 3, 5, 5, 1));
  // 2000 at a divisor of 100 is 20 m, so the target covers the same area as the source with points
  // every 5 m. With its value scale of 10 a source height of 10 m is stored as 100.
  ASSERT_TRUE(target.SetXYZGrid(0, 0, 1, 2000, 2000, 1, 500, 500, 1, 5, 5, 1, 100));
  target.Header().valueScale = 10;
  // A value the source cannot produce after scaling, so a point that was skipped would stand out.
  const int32_t fill[5] = {7, 7, 7, 7, 7};
  for (int r = 1; r <= 5; ++r) ASSERT_TRUE(target.WriteRow(r, fill));
  {
    // The source is closed at the end of this block. The same file is opened again further down,
    // which a grid still open would prevent.
    CGridData source;
    ASSERT_TRUE(source.OpenGrid(src, {}, kRead));
    ASSERT_TRUE(target.ResampleFrom(source));
  }
  std::vector<int32_t> row(5);
  target.ReadRow(1, row.data());
  EXPECT_EQ(row, (std::vector<int32_t>{0, 50, 100, 150, 200}));
  target.ReadRow(2, row.data());
  EXPECT_EQ(row, (std::vector<int32_t>{150, 200, 250, 300, 350}));
  target.ReadRow(5, row.data());
  EXPECT_EQ(row, (std::vector<int32_t>{600, 650, 700, 750, 800}));

  // A source block with a no-data corner leaves the target value as it was.
  const std::string gap =
      MakeInt16Grid(dir, "g.gth", "GTH1", 0, 0, 10, {{1, 1, 1}, {1, 1, -1}, {1, 1, 1}});
  CGridData source;
  ASSERT_TRUE(source.OpenGrid(gap, {}, kRead));
  ASSERT_TRUE(target.ResampleFrom(source));
  target.ReadRow(1, row.data());
  // The gap is at x = 20, y = 10, and it spoils both blocks between x = 10 and 20. The point at x
  // = 10 counts with the block to its east, so it keeps 100, while x = 0 and 5 take 1 * 10 = 10.
  EXPECT_EQ(row, (std::vector<int32_t>{10, 10, 100, 150, 200}));
  target.ReadRow(5, row.data());
  EXPECT_EQ(row, (std::vector<int32_t>{10, 10, 700, 750, 800}));

  // Fill-only: the target's holes (-999 m, stored -9990) take the resampled values, the
  // points holding data keep theirs.
  {
    CGridData holed;
    ASSERT_TRUE(holed.CreateGrid(dir / "h.gth", "GTH2", 3, 5, 5, 1));
    ASSERT_TRUE(holed.SetXYZGrid(0, 0, 1, 2000, 2000, 1, 500, 500, 1, 5, 5, 1, 100));
    holed.Header().valueScale = 10;
    const int32_t holes[5] = {7, -9990, 7, -9990, 7};
    for (int r = 1; r <= 5; ++r) ASSERT_TRUE(holed.WriteRow(r, holes));
    CGridData whole;
    ASSERT_TRUE(whole.OpenGrid(src, {}, kRead));
    // The second argument selects the mode in which just the holes are filled. Points holding 7
    // must stay, even though the source has data for them.
    ASSERT_TRUE(holed.ResampleFrom(whole, 2));
    holed.ReadRow(1, row.data());
    EXPECT_EQ(row, (std::vector<int32_t>{7, 50, 7, 150, 7}));
    holed.ReadRow(2, row.data());
    EXPECT_EQ(row, (std::vector<int32_t>{7, 200, 7, 300, 7}));
  }

  // A source wholly east of the target changes nothing.
  const std::string east = MakeInt16Grid(dir, "e.gth", "GTH1", 100, 0, 10, {{1, 2}, {3, 4}});
  CGridData far;
  ASSERT_TRUE(far.OpenGrid(east, {}, kRead));
  // False reports that nothing overlapped, and the row read next confirms that nothing was
  // written.
  EXPECT_FALSE(target.ResampleFrom(far));
  target.ReadRow(5, row.data());
  EXPECT_EQ(row, (std::vector<int32_t>{10, 10, 700, 750, 800}));
}

TEST(GridDataTest, OverlapWindowAndBlanking) {
  qvtest::TempDir dir;
  CGridData target;
  ASSERT_TRUE(target.CreateGrid(dir / "t.gth", "GTH1", 2, 11, 11, 1));
  ASSERT_TRUE(target.SetXYZGrid(0, 0, 1, 100, 100, 1, 10, 10, 1, 11, 11, 1, 1));
  // Nine points 5 apart: the source covers x = 35 to 75 and y = 30 to 70, so its western and
  // eastern edges fall between target columns.
  const std::string src =
      MakeInt16Grid(dir, "s.gth", "GTH1", 35, 30, 5,
                    std::vector<std::vector<int16_t>>(9, std::vector<int16_t>(9, 1)));
  CGridData source;
  ASSERT_TRUE(source.OpenGrid(src, {}, kRead));
  CGridData::OverlapWindow w;
  ASSERT_TRUE(target.GetOverlapWindow(source, w));
  EXPECT_EQ(w.col0, 5);  // x = 40
  EXPECT_EQ(w.col1, 8);  // x = 70 (source ends at 75)
  EXPECT_EQ(w.row0, 4);  // y = 30
  EXPECT_EQ(w.row1, 8);
  // The window starts at x = 40, which is the second column of a source that begins at 35. All
  // indexes count from 1.
  EXPECT_EQ(w.srcCol, 2);
  EXPECT_EQ(w.srcRow, 1);

  // Blanking from x = 35 also takes the column at 30, west of the edge.
  ASSERT_TRUE(
      target.ClearRect(source.GetWest(), source.GetEast(), source.GetSouth(), source.GetNorth()));
  std::vector<int16_t> row(11);
  target.ReadRow(5, row.data());
  // Row 5 is y = 40. Columns from x = 30 to 70 are cleared: the western edge is taken outward to
  // the next column, the eastern edge at 75 is not taken on to 80.
  EXPECT_EQ(row, (std::vector<int16_t>{0, 0, 0, -1, -1, -1, -1, -1, 0, 0, 0}));
  target.ReadRow(3, row.data());
  // Row 3 is y = 20. The southern edge at 30 lies on a row, so the clearing does not go one row
  // further. Rows that were not written read as 0.
  EXPECT_EQ(row, std::vector<int16_t>(11, 0));
  EXPECT_FALSE(target.ClearRect(200, 300, 0, 100));
}

TEST(GridDataTest, FourDimensionalGridWithAxisVectors) {
  qvtest::TempDir dir;
  const std::string path = dir / "flow.ftv";
  // The third and fourth dimensions are folded into levels, two heights times three sectors, so
  // the file itself holds six levels.
  const int32_t nx = 4, ny = 3, heights = 2, sectors = 3, nz = heights * sectors;
  const int32_t dims[4] = {nx, ny, heights, sectors};
  // The x and y steps are uneven and cannot be expressed by origin and spacing, which is why the
  // axis vectors are stored.
  const float xs[4] = {0.5f, 1.5f, 3.0f, 7.0f}, ys[3] = {10, 20, 40};
  const float hs[2] = {50, 80}, ds[3] = {0, 120, 240};
  {
    CGridData g;
    ASSERT_TRUE(g.CreateGrid(path, "FTV1", 4, nx, ny, nz, 4, 256, 4, dims));
    // 256 + 4 x (4 + 3 + 2 + 3) bytes in records of 16 bytes: 19 trailing records.
    EXPECT_EQ(g.Header().trailingRecords, 19);
    EXPECT_EQ(g.GetRecordCount(), static_cast<uint32_t>(ny * nz + 19));
    for (int32_t level = 1; level <= nz; ++level) {
      g.SetLevel(level);
      for (int32_t r = 1; r <= ny; ++r) {
        const float row[4] = {float(level), float(r), 0, 1};
        ASSERT_TRUE(g.WriteRow(r, row));
      }
    }
    ASSERT_TRUE(g.WriteXCoordinates(xs));
    ASSERT_TRUE(g.WriteYCoordinates(ys));
    ASSERT_TRUE(g.WriteAxisVector(3, hs));
    ASSERT_TRUE(g.WriteAxisVector(4, ds));
    ASSERT_TRUE(g.CloseGrid(false));
  }
  const std::string b = qvtest::ReadAll(path);
  // T is where the trailing records begin, behind the header and the 18 rows of 16 bytes: 256 +
  // 288 = 544.
  const size_t T = 256 + static_cast<size_t>(ny * nz) * 16;
  ASSERT_EQ(b.size(), 256u + (ny * nz + 19) * 16u);
  EXPECT_EQ(At<int32_t>(b, 200), 4);
  EXPECT_EQ(At<int32_t>(b, 248), 4);
  // The block starts with the dimension sizes as int32, so the fourth is at T + 12, and the entry
  // after the last one is 0.
  EXPECT_EQ(At<int32_t>(b, T + 12), sectors);
  EXPECT_EQ(At<int32_t>(b, T + 16), 0);
  // The vectors follow the 256 bytes of the block without gaps, in the order of the dimensions.
  // The heights thus start after 4 + 3 = 7 floats.
  EXPECT_EQ(At<float>(b, T + 256 + 4 * 3), 7.0f);
  EXPECT_EQ(At<float>(b, T + 256 + 4 * (nx + ny) + 4), 80.0f);
  EXPECT_EQ(At<float>(b, T + 256 + 4 * (nx + ny + heights) + 8), 240.0f);

  CGridData g;
  ASSERT_TRUE(g.OpenGrid(path, "FTV", kRead));
  // 64 entries match the 256 bytes of a dimension block at 4 bytes each.
  int32_t sizes[64];
  ASSERT_EQ(g.GetDimensionList(sizes), 4);
  EXPECT_EQ(std::vector<int32_t>(sizes, sizes + 4), std::vector<int32_t>(dims, dims + 4));
  float back[4];
  ASSERT_TRUE(g.ReadXCoordinates(back));
  EXPECT_EQ(std::vector<float>(back, back + 4), std::vector<float>(xs, xs + 4));
  ASSERT_TRUE(g.ReadYCoordinates(back));
  EXPECT_EQ(back[2], 40.0f);
  ASSERT_TRUE(g.ReadAxisVector(3, back));
  EXPECT_EQ(back[1], 80.0f);
  ASSERT_TRUE(g.ReadAxisVector(4, back));
  EXPECT_EQ(back[2], 240.0f);
  // The grid has four dimensions, so a fifth vector has to be refused and not read from whatever
  // follows.
  EXPECT_FALSE(g.ReadAxisVector(5, back));
  g.SetLevel(5);
  float row[4];
  ASSERT_EQ(g.ReadRow(3, row), 4);
  // Each row was written with its level and row number first, so this shows that both reach the
  // right record.
  EXPECT_EQ(row[0], 5.0f);
  EXPECT_EQ(row[1], 3.0f);
}

// Damaged copies of a four-dimensional grid: each header or dimension-block byte set to
// values that size or index things when trusted. Every copy is refused or read within
// its bounds.
TEST(GridDataTest, DamagedHeadersAndDimensionBlocksAreReadSafely) {
  qvtest::TempDir dir;
  const std::string path = dir / "flow.ftv";
  const int32_t dims[4] = {4, 3, 2, 3};
  {
    CGridData g;
    ASSERT_TRUE(g.CreateGrid(path, "FTV1", 4, 4, 3, 6, 4, 256, 4, dims));
    const float row[4] = {1, 2, 3, 4};
    for (int32_t level = 1; level <= 6; ++level) {
      g.SetLevel(level);
      for (int32_t r = 1; r <= 3; ++r) ASSERT_TRUE(g.WriteRow(r, row));
    }
    ASSERT_TRUE(g.CloseGrid(false));
  }
  const std::string good = qvtest::ReadAll(path);
  // Three rows in six levels, with records of 16 bytes: the dimension block begins at 256 + 288 =
  // 544.
  const size_t T = 256 + 3 * 6 * 16;

  // A dimension entry the trailing records cannot hold is a corrupt header.
  for (const int32_t bad : {0x7FFFFFFF, -5, 200}) {
    std::string bytes = good;
    std::memcpy(bytes.data() + T + 12, &bad, sizeof bad);
    CGridData g;
    EXPECT_FALSE(g.OpenGrid(dir.Write("bad.ftv", bytes), {}, kRead)) << bad;
    EXPECT_EQ(g.GetGridError(), 15111) << bad;
  }

  std::vector<size_t> offsets;
  // Covers the numeric part of the header, after the text fields, and the four sizes that begin
  // the dimension block.
  for (size_t k = 116; k < 256; ++k) offsets.push_back(k);
  for (size_t k = T; k < T + 16; ++k) offsets.push_back(k);
  for (const size_t offset : offsets) {
    // These values clear a byte, set it to its extremes or flip the sign bit, so that in a high
    // byte they give huge or negative sizes.
    for (const uint8_t value : {uint8_t{0x00}, uint8_t{0x7F}, uint8_t{0x80}, uint8_t{0xFF}}) {
      std::string bytes = good;
      bytes[offset] = static_cast<char>(value);
      CGridData g;
      if (!g.OpenGrid(dir.Write("d.ftv", bytes), {}, kRead)) {
        EXPECT_NE(g.GetGridError(), 0) << offset;
        continue;
      }
      int32_t sizes[64];
      const int32_t count = g.GetDimensionList(sizes);
      // Checked with ASSERT before the loop, because the count is used as an index into the 64
      // entries.
      ASSERT_LE(count, 64);
      for (int32_t d = 1; d <= count; ++d) {
        ASSERT_GE(sizes[d - 1], 0) << offset;
        ASSERT_LE(sizes[d - 1], static_cast<int32_t>(bytes.size())) << offset;
        // The buffer is sized for the largest count that a damaged header could ask for on this
        // axis, and never for none, so that a write past its end would be the reader's doing.
        const size_t n = std::max({sizes[d - 1], g.GetNx(), g.GetNy(), g.GetNz(), 1});
        std::vector<float> axis(n);
        g.ReadAxisVector(d, axis.data());
      }
      // Rows are delivered packed, so a level takes rows times row length, both from the header
      // that was accepted.
      std::vector<uint8_t> level(static_cast<size_t>(g.GetNy()) * g.Header().rowLength);
      for (int32_t z = 1; z <= g.GetNz(); ++z) {
        g.SetLevel(z);
        g.ReadLevel(level.data());
        // Positions between points, on points and beyond the last column or row. The results are
        // not compared: what counts is that the look-ups stay within the rows.
        for (const double f : {0.5, 1.0, 1.5, 2.99, 3.0, 4.0})
          g.GetValueAt(g.GetWest() + f * g.GetDx(), g.GetSouth() + f * g.GetDy());
      }
    }
  }
}

TEST(GridDataTest, AxisVectorsWithoutADimensionBlockSurviveClosing) {
  qvtest::TempDir dir;
  const std::string path = dir / "flow.grd";
  const float xs[3] = {1, 2, 4}, ys[2] = {8, 16}, zs[2] = {10, 20};
  {
    CGridData g;
    ASSERT_TRUE(g.CreateGrid(path, "FTV1", 4, 3, 2, 2, 4));
    // No dimension sizes were passed, so the vectors follow the rows directly. A dimension block
    // written there on closing would overwrite the x vector.
    EXPECT_EQ(g.Header().numDimensions, 0);
    ASSERT_TRUE(g.WriteXCoordinates(xs));
    ASSERT_TRUE(g.WriteYCoordinates(ys));
    ASSERT_TRUE(g.WriteLevelCoordinates(zs));
    ASSERT_TRUE(g.CloseGrid(true));
  }
  const std::string b = qvtest::ReadAll(path);
  // Two rows in two levels make four records, and three floats are padded to 16 bytes.
  EXPECT_EQ(At<float>(b, 256 + 4 * 16), 1.0f);  // the x vector where a block would begin
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(path, {}, kRead));
  float back[3];
  ASSERT_TRUE(g.ReadXCoordinates(back));
  EXPECT_EQ(std::vector<float>(back, back + 3), std::vector<float>(xs, xs + 3));
  ASSERT_TRUE(g.ReadLevelCoordinates(back));
  EXPECT_EQ(back[1], 20.0f);
}

TEST(GridDataTest, RegularAxesWithoutAxisVectors) {
  qvtest::TempDir dir;
  const std::string path =
      MakeInt16Grid(dir, "h.gth", "GTH1", 100, 200, 25, {{1, 2, 3}, {4, 5, 6}});
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(path, {}, kRead));
  float xs[3], ys[2], zs[1];
  // Nothing is stored for the axes, so they are computed from origin and spacing: 100, 125 and
  // 150.
  ASSERT_TRUE(g.ReadXCoordinates(xs));
  ASSERT_TRUE(g.ReadYCoordinates(ys));
  ASSERT_TRUE(g.ReadLevelCoordinates(zs));
  EXPECT_EQ(std::vector<float>(xs, xs + 3), (std::vector<float>{100, 125, 150}));
  EXPECT_EQ(ys[1], 225.0f);
  EXPECT_EQ(zs[0], 1.0f);
  int32_t sizes[64];
  // Without a dimension list the sizes are those of the header: columns, rows and levels.
  ASSERT_EQ(g.GetDimensionList(sizes), 3);
  EXPECT_EQ(sizes[0], 3);
  EXPECT_EQ(sizes[1], 2);
  EXPECT_EQ(sizes[2], 1);
}

TEST(GridDataTest, ReadOnlyGridsRefuseRowWritesAndSharingIsExclusive) {
  qvtest::TempDir dir;
  const std::string path = MakeInt16Grid(dir, "h.gth", "GTH1", 0, 0, 10, {{1, 2}, {3, 4}});
  const std::string before = qvtest::ReadAll(path);
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(path, {}, kRead));
  const int16_t row[2] = {9, 9};
  EXPECT_FALSE(g.WriteRow(1, row));
  EXPECT_EQ(g.GetGridError(), 15103);
  EXPECT_EQ(g.GetDAError(), 15103);
  // The grid has two rows. The row number is checked before the right to write, so the error
  // differs from the one above although the grid is still read-only.
  EXPECT_FALSE(g.WriteRow(3, row));
  EXPECT_EQ(g.GetGridError(), 15116);

  CGridData other;
  // Even a second reader is refused while the first has the file open, which is why the other
  // tests close a grid before opening its file again.
  EXPECT_FALSE(other.OpenGrid(path, {}, kRead));
  EXPECT_EQ(other.GetGridError(), plat::CauseSharingViolation);
  g.CloseGrid(true);
  EXPECT_EQ(qvtest::ReadAll(path), before);

  // Opened for writing, rows go to the file and the header is rewritten on close.
  ASSERT_TRUE(g.OpenGrid(path, {}, kReadWrite));
  ASSERT_TRUE(g.WriteRow(2, row));
  // The row just written is visible to look-ups at once, before the grid is closed.
  EXPECT_DOUBLE_EQ(g.GetValueAt(0.0, 10.0), 9);
  ASSERT_TRUE(g.CloseGrid(false));
  ASSERT_TRUE(g.OpenGrid(path, {}, kRead));
  EXPECT_EQ(ReadInt16Row(g, 2), (std::vector<int16_t>{9, 9}));
  // The row that was not written must have kept its values through the reopening and the rewritten
  // header.
  EXPECT_EQ(ReadInt16Row(g, 1), (std::vector<int16_t>{1, 2}));
}

}  // namespace

TEST(GridDataTest, IntegerAxesDivideOriginAndSpacingBeforeTheSteps) {
  qvtest::TempDir dir;
  struct Case {
    int32_t x0, y0, d, divisor;
    std::vector<int32_t> xs, ys;
  } cases[] = {
      {100, 200, 25, 1, {100, 125, 150}, {200, 225}},
      {105, 200, 25, 10, {10, 12, 14}, {20, 22}},   // 10.5, 13.0, 15.5 as reals
      {-105, -5, 25, 10, {-10, -8, -6}, {0, 2}},    // truncated toward zero
  };
  for (const Case& c : cases) {
    const std::string path = dir / "g.gth";
    {
      CGridData g;
      ASSERT_TRUE(g.CreateGrid(path, "GTH2", 3, 3, 2, 1));
      ASSERT_TRUE(g.SetXYZGrid(c.x0, c.y0, 1, c.x0 + 2 * c.d, c.y0 + c.d, 1, c.d, c.d, 1, 3, 2, 1,
                               c.divisor));
      ASSERT_TRUE(g.CloseGrid(true));
    }
    CGridData g;
    ASSERT_TRUE(g.OpenGrid(path, {}, kRead));
    int32_t xs[3], ys[2];
    // The int32 overload is chosen by the type of the array. The float overload for the same axis
    // does not cut off fractions.
    ASSERT_TRUE(g.ReadXCoordinates(xs));
    ASSERT_TRUE(g.ReadYCoordinates(ys));
    EXPECT_EQ(std::vector<int32_t>(xs, xs + 3), c.xs) << c.x0 << "/" << c.divisor;
    EXPECT_EQ(std::vector<int32_t>(ys, ys + 2), c.ys) << c.y0 << "/" << c.divisor;
  }
  CGridData closed;
  int32_t none[1];
  // Without an open grid there is no axis to compute, so the call reports failure.
  EXPECT_FALSE(closed.ReadXCoordinates(none));
}

TEST(GridDataTest, StoredRealAxesReadAsIntegersRoundToNearest) {
  qvtest::TempDir dir;
  const std::string path = dir / "flow.grd";
  // Covers rounding down, a half that goes up, a negative value, and one that is too large for
  // int32.
  const float xs[3] = {1.4f, 2.5f, -3.6f}, ys[2] = {7.49f, 1e10f};
  {
    CGridData g;
    ASSERT_TRUE(g.CreateGrid(path, "FTV1", 4, 3, 2, 1, 4));
    ASSERT_TRUE(g.WriteXCoordinates(xs));
    ASSERT_TRUE(g.WriteYCoordinates(ys));
    ASSERT_TRUE(g.CloseGrid(true));
  }
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(path, {}, kRead));
  int32_t ix[3], iy[2];
  ASSERT_TRUE(g.ReadXCoordinates(ix));
  ASSERT_TRUE(g.ReadYCoordinates(iy));
  // Stored vectors are rounded, with 2.5 going to 3 and -3.6 to -4, unlike computed axes, whose
  // parts are cut toward zero.
  EXPECT_EQ(std::vector<int32_t>(ix, ix + 3), (std::vector<int32_t>{1, 3, -4}));
  EXPECT_EQ(iy[0], 7);
  EXPECT_EQ(iy[1], 2147483647);  // beyond the range: the nearest bound
  float real[3];
  ASSERT_TRUE(g.ReadXCoordinates(real));
  // The rounding belongs to the integer read alone. The file still holds the real value.
  EXPECT_EQ(real[1], 2.5f);
}

TEST(GridClearAllRecords, ZerosEveryRowAndForgetsTheKeptRows) {
  qvtest::TempDir dir;
  const std::string path =
      MakeInt16Grid(dir, "clear.GTH", "GTH", 0, 0, 50, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  {
    // Read-only: nothing written, 15103 recorded.
    CGridData g;
    ASSERT_TRUE(g.OpenGrid(path, "GTH", CDAFile::modeRead));
    g.ClearAllRecords();
    EXPECT_EQ(g.GetDAError(), 15103);
    // The refused clear has to leave the data alone: the point in the middle still reads 5.
    EXPECT_EQ(g.GetValueAt(50.0, 50.0), 5.0);
    // Has to be closed here, because the file is opened for writing next.
    g.CloseGrid();
  }
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(path, "GTH", CDAFile::modeReadWrite));
  // A row kept for a look-up must not outlive the clear.
  EXPECT_EQ(g.GetValueAt(50.0, 50.0), 5.0);
  g.ClearAllRecords();
  EXPECT_EQ(g.GetDAError(), 0);
  // Would still be 5 if the row kept from the look-up before the clear were used again.
  EXPECT_EQ(g.GetValueAt(50.0, 50.0), 0.0);
  // Starts at -1, so the zeros found below must have come from the file.
  std::vector<int16_t> row(3, -1);
  for (int32_t r = 1; r <= 3; ++r) {
    ASSERT_EQ(g.ReadRow(r, row.data()), 3);
    EXPECT_EQ(row, std::vector<int16_t>(3, 0)) << r;
  }
  EXPECT_TRUE(g.CloseGrid());
  // Not open: left alone.
  CGridData closed;
  closed.ClearAllRecords();
  // On an object without a grid the call does nothing and records no error.
  EXPECT_EQ(closed.GetDAError(), 0);
}
