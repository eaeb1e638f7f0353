#include "photomontage/render/qvmontageblur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/messagebox.h"
#include "tests/photomontage/render/compositefixture.h"
#include "tests/support/pyreference.h"
#include "tests/support/tempdir.h"
#include "tests/support/testpaths.h"

namespace {

using comptest::TurbineFile;

// Every output row of a reader, four planes of HSIZE bytes per row.
struct Rows {
  std::vector<uint8_t> red, green, blue, mask;
};
Rows ReadAllRows(CQvMontageBlur& b) {
  Rows r;
  const size_t w = b.m_nHSize;
  std::vector<uint8_t> rr(w), gg(w), bb(w), mm(w);
  for (int32_t j = 0; j < b.m_nVSize; ++j) {
    b.NextRow(rr.data(), gg.data(), bb.data(), mm.data());
    r.red.insert(r.red.end(), rr.begin(), rr.end());
    r.green.insert(r.green.end(), gg.begin(), gg.end());
    r.blue.insert(r.blue.end(), bb.begin(), bb.end());
    r.mask.insert(r.mask.end(), mm.begin(), mm.end());
  }
  return r;
}

// The 5 x 5 correlation over the whole plane at once, outside pixels taken as `outside`,
// rounded as (sum + divisor / 2) / divisor: a reference built apart from the rolling window.
std::vector<uint8_t> Correlate(const std::vector<uint8_t>& plane, int32_t w, int32_t h,
                               int32_t level, uint8_t outside) {
  const int32_t* k = CQvMontageBlur::Kernel(level);
  const int32_t div = CQvMontageBlur::Divisor(level);
  std::vector<uint8_t> out(plane.size());
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      int64_t sum = 0;
      for (int32_t dy = -2; dy <= 2; ++dy)
        for (int32_t dx = -2; dx <= 2; ++dx) {
          const int32_t yy = y + dy, xx = x + dx;
          const int32_t v = yy < 0 || yy >= h || xx < 0 || xx >= w ? outside : plane[yy * w + xx];
          sum += int64_t(k[(dy + 2) * 5 + dx + 2]) * v;
        }
      out[y * w + x] = static_cast<uint8_t>(std::clamp<int64_t>((sum + div / 2) / div, 0, 255));
    }
  return out;
}

TEST(QvMontageBlur, EveryLevelMatchesTheWholePlaneCorrelation) {
  qvtest::TempDir dir;
  std::mt19937 rng(7);
  TurbineFile t(13, 9, 5, 7);  // 13 columns, 9 rows at (5, 7)
  for (int32_t y = 0; y < t.vsize; ++y)
    for (int32_t x = 0; x < t.hsize; ++x) {
      const int kind = rng() % 3;  // empty, covered or partly covered
      const uint8_t m = kind == 0 ? 255 : kind == 1 ? 0 : static_cast<uint8_t>(1 + rng() % 254);
      t.Set(y, x, m, rng() % 256, rng() % 256, rng() % 256);
    }
  const std::string path = t.Write(dir / "T0010001.T01");
  // The reader clears the colours of empty pixels before filtering; so does the reference.
  std::vector<uint8_t> red(t.hsize * t.vsize), mask(red.size());
  for (int32_t y = 0; y < t.vsize; ++y)
    for (int32_t x = 0; x < t.hsize; ++x) {
      mask[y * t.hsize + x] = t.At(y, 1, x);
      red[y * t.hsize + x] = t.At(y, 1, x) == 255 ? 0 : t.At(y, 2, x);
    }
  for (int32_t level = 0; level <= 6; ++level) {
    SCOPED_TRACE(level);
    CQvMontageBlur b;
    ASSERT_TRUE(b.Init(path, true));
    EXPECT_EQ(b.m_nHMin, 5);
    EXPECT_EQ(b.m_nVMin, 7);
    b.m_nBlurLevel = level;
    const Rows r = ReadAllRows(b);
    EXPECT_EQ(r.red, Correlate(red, t.hsize, t.vsize, level, 0));
    EXPECT_EQ(r.mask, Correlate(mask, t.hsize, t.vsize, level, 255));
  }
}

// Levels 1 to 6 against scipy.ndimage.correlate with the kernels written out in the
// reference script, on the colour and mask planes of a turbine file: every pixel, the
// interior and the border rows and columns alike, the same.
TEST(QvMontageBlur, LevelsOneToSixMatchScipyCorrelate) {
  qvtest::TempDir dir;
  std::mt19937 rng(11);
  TurbineFile t(23, 17, 40, 3);
  for (int32_t y = 0; y < t.vsize; ++y)
    for (int32_t x = 0; x < t.hsize; ++x) {
      // A tower and rotor-like block of cover with soft edges among empty pixels.
      const bool inside = std::abs(x - 11) < 4 || std::abs(y - 6) < 2;
      const uint8_t m = inside ? (rng() % 4 == 0 ? static_cast<uint8_t>(rng() % 255) : 0)
                               : (rng() % 5 == 0 ? static_cast<uint8_t>(100 + rng() % 156) : 255);
      t.Set(y, x, m, rng() % 256, rng() % 256, rng() % 256);
    }
  const std::string path = t.Write(dir / "T0010001.T01");
  const std::vector<double> want = qvtest::RunPythonReference(
      QV_BLURREF_SCRIPT, path, {1, 2, 3, 4, 5, 6}, dir.Path());
  const size_t n = static_cast<size_t>(t.hsize) * t.vsize;
  ASSERT_EQ(want.size(), 6 * 4 * n);
  for (int32_t level = 1; level <= 6; ++level) {
    SCOPED_TRACE(level);
    CQvMontageBlur b;
    ASSERT_TRUE(b.Init(path, true));
    b.m_nBlurLevel = level;
    const Rows r = ReadAllRows(b);
    const std::vector<uint8_t>* planes[] = {&r.red, &r.green, &r.blue, &r.mask};
    for (int p = 0; p < 4; ++p) {
      const double* ref = want.data() + ((level - 1) * 4 + p) * n;
      int wrong = 0;
      for (size_t i = 0; i < n; ++i) wrong += (*planes[p])[i] != ref[i];
      EXPECT_EQ(wrong, 0) << "plane " << p;
    }
  }
}

TEST(QvMontageBlur, ALoneCoveredPixelAndARowOfOne) {
  qvtest::TempDir dir;
  TurbineFile t(5, 1, 0, 0);
  t.Set(0, 2, 0, 200, 10, 20);
  const std::string path = t.Write(dir / "T.T01");
  CQvMontageBlur b;
  ASSERT_TRUE(b.Init(path, true));
  b.m_nBlurLevel = 1;
  Rows r = ReadAllRows(b);
  EXPECT_EQ(r.red[2], (8 * 200 + 10) / 20);
  EXPECT_EQ(r.mask[2], (12 * 255 + 10) / 20);
  EXPECT_EQ(r.red[2], 80);
  EXPECT_EQ(r.mask[2], 153);
  // At level 0 the single row comes out as it was.
  ASSERT_TRUE(b.Init(path, true));
  b.m_nBlurLevel = 0;
  r = ReadAllRows(b);
  EXPECT_EQ(r.red[2], 200);
  EXPECT_EQ(r.mask[2], 0);
  EXPECT_EQ(r.mask[0], 255);
}

TEST(QvMontageBlur, ShiftsRaiseColoursIntoOneTo255) {
  qvtest::TempDir dir;
  TurbineFile t(4, 1, 0, 0);
  t.Set(0, 0, 0, 0, 0, 0);
  t.Set(0, 1, 0, 100, 250, 5);
  t.Set(0, 2, 255, 90, 90, 90);  // empty: colours dropped
  t.Set(0, 3, 10, 240, 0, 0);
  const std::string path = t.Write(dir / "T.T01");
  CQvMontageBlur b;
  ASSERT_TRUE(b.Init(path, true));
  Rows r = ReadAllRows(b);
  EXPECT_EQ(r.red[0], 0);  // no shift: 0 stays 0
  EXPECT_EQ(r.red[2], 0);
  ASSERT_TRUE(b.Init(path, true));
  b.m_nBrightShift = 10, b.m_nRedShift = -5;
  r = ReadAllRows(b);
  EXPECT_EQ(r.red[0], 25 - 12);           // any shift lifts a 0
  EXPECT_EQ(r.red[1], 100 + 25 - 12);
  EXPECT_EQ(r.green[1], 255);             // 250 + 25
  EXPECT_EQ(r.blue[1], 30);
  EXPECT_EQ(r.red[3], 253);
  EXPECT_EQ(r.red[2], 0);
}

TEST(QvMontageBlur, RefusesMissingShortAndOversizedFilesWithTheOpenMessage) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  TurbineFile t(6, 4, 0, 0);
  const std::string whole = t.Write(dir / "whole.T01");
  std::string bytes = qvtest::ReadAll(whole);
  const std::string half = dir.Write("half.T01", bytes.substr(0, bytes.size() - 2 * 5 * 6));
  // A header that claims 100000 x 100000 over the same few bytes.
  std::string big = bytes;
  for (int at : {12, 16}) big[at] = '\xA0', big[at + 1] = '\x86', big[at + 2] = '\x01', big[at + 3] = 0;
  const std::string huge = dir.Write("huge.T01", big);
  std::string neg = bytes;
  neg[20] = neg[21] = neg[22] = neg[23] = '\xFF';
  const std::string negative = dir.Write("neg.T01", neg);
  // Placed two thousand million pixels off the picture.
  std::string far = bytes;
  far[4] = far[5] = far[6] = 0, far[7] = '\x80';
  const std::string distant = dir.Write("far.T01", far);
  CQvMontageBlur b;
  EXPECT_TRUE(b.Init(whole, true));
  for (const std::string& p : {dir / "missing.T01", half, huge, negative, distant}) {
    SCOPED_TRACE(p);
    messages->Clear();
    EXPECT_FALSE(b.Init(p, true));
    EXPECT_FALSE(b.IsOpen());
    ASSERT_EQ(messages->Texts().size(), 1u);
    EXPECT_EQ(messages->Texts()[0],
              "CQvMontageBlur::Init() - could not open turbine render file.\n\n" + p);
    messages->Clear();
    EXPECT_FALSE(b.Init(p, false));
    EXPECT_TRUE(messages->Texts().empty());
  }
}

}  // namespace
