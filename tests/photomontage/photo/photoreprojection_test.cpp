/*
 * Checks the reprojection of photographs between a flat and a cylindrical picture, from the output
 * size and the blending of four pixels up to whole files. The file tests write a synthetic TIFF,
 * run the job through one helper and read the result back as interleaved bytes. Geometry is
 * checked against formulas worked out again here, with the sampling left to a Python script that
 * exchanges raw files with the test. The remaining tests compare thread counts and make sure that
 * a failed job leaves the folder as it was.
 */
#include "photomontage/photo/photoreprojection.h"

#include "foundation/images/geoimage.h"
#include "tests/support/tempdir.h"

#include <gdal.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

using qvph::Projection;
using qvph::Resampling;

// A photograph, R, G, B top row first, written as an uncompressed TIFF.
struct Photo {
  int32_t w = 0, h = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* At(int32_t x, int32_t y) const { return rgb.data() + (size_t(y) * w + x) * 3; }
};

// Red and blue are smooth waves that stay within 8 to 248 and 28 to 228, so nothing clips. Green
// climbs by 7 per column and wraps at 256, which adds hard edges where a misplaced sample gives a
// large difference.
Photo MakePhoto(int32_t w, int32_t h) {
  Photo p{w, h, std::vector<uint8_t>(size_t(w) * h * 3)};
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* o = p.rgb.data() + (size_t(y) * w + x) * 3;
      o[0] = static_cast<uint8_t>(128 + 120 * std::sin(x * 0.031 + y * 0.007));
      o[1] = static_cast<uint8_t>((x * 7 + y * 3) % 256);
      o[2] = static_cast<uint8_t>(128 + 100 * std::cos(y * 0.043) * std::sin(x * 0.011));
    }
  return p;
}

// Returns void because the ASSERT macros need it. It also registers the GDAL drivers, which
// ReadPhoto relies on without doing so itself.
void WritePhoto(const Photo& p, const std::string& path) {
  GDALAllRegister();
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), p.w, p.h, 3,
                               GDT_Byte, nullptr);
  ASSERT_NE(ds, nullptr);
  // The null band list means bands 1 to 3 in order. The spacings of 3 bytes per pixel, 3 * w per
  // row and 1 per band describe interleaved RGB.
  ASSERT_EQ(GDALDatasetRasterIO(ds, GF_Write, 0, 0, p.w, p.h, const_cast<uint8_t*>(p.rgb.data()),
                                p.w, p.h, GDT_Byte, 3, nullptr, 3, 3 * p.w, 1),
            CE_None);
  // Closing flushes the TIFF to disk, so it has to happen before a job opens the file.
  GDALClose(ds);
}

// A file that does not open gives a 0 by 0 photo, while a failed read keeps the size but empties
// the bytes. Testing rgb for emptiness therefore covers both.
Photo ReadPhoto(const std::string& path) {
  Photo p;
  GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
  if (!ds) return p;
  p.w = GDALGetRasterXSize(ds), p.h = GDALGetRasterYSize(ds);
  p.rgb.resize(size_t(p.w) * p.h * 3);
  if (GDALDatasetRasterIO(ds, GF_Read, 0, 0, p.w, p.h, p.rgb.data(), p.w, p.h, GDT_Byte, 3,
                          nullptr, 3, 3 * p.w, 1) != CE_None)
    p.rgb.clear();
  GDALClose(ds);
  return p;
}

bool Reproject(const std::string& in, const std::string& out, Projection projection,
               double angle, Resampling resampling, unsigned threads = 0,
               std::string* error = nullptr) {
  qvph::ReprojectionJob job;
  job.input = in, job.output = out, job.projection = projection, job.angle = angle;
  job.resampling = resampling, job.threads = threads;
  std::string e;
  const bool ok = qvph::ReprojectPhoto(job, nullptr, e);
  // The text is replaced on every run, so a caller that reuses one string sees the last job's
  // error and not an earlier one.
  if (error) *error = e;
  return ok;
}

TEST(PhotoReprojectionTest, OutputSizes) {
  struct Case {
    Projection input;
    double angle;
    bool full;
    int32_t w, h;
  };
  // At 90 degrees the half angle is pi / 4. A planar input has d = 600 / tan(pi / 4) = 600 and an
  // arc of 2 * 600 * pi / 4 = 942.5, giving 942. A cylindrical one has d = 600 / (pi / 4) = 763.9
  // and a width of 2 * 763.9 = 1527.9, giving 1528. The full height matters just for the second:
  // 800 / cos(pi / 4) = 1131.4.
  const Case cases[] = {{Projection::kPlanar, 90, false, 942, 800},
                        {Projection::kPlanar, 90, true, 942, 800},
                        {Projection::kCylindrical, 90, false, 1528, 800},
                        {Projection::kCylindrical, 90, true, 1528, 1131}};
  for (const Case& c : cases) {
    int32_t w = 0, h = 0;
    qvph::ReprojectedSize(c.input, c.angle, 1200, 800, c.full, w, h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

TEST(PhotoReprojectionTest, BlendAveragesAndKeepsBrightness) {
  const uint8_t a[3] = {200, 100, 0}, b[3] = {0, 0, 100}, c[3] = {10, 20, 30}, d[3] = {0, 0, 0};
  uint8_t out[3];
  qvph::Blend(a, b, c, d, 0.0, 0.0, Resampling::kSimple, out);
  EXPECT_EQ(out[0], 200);
  // Halfway between a and b, with c and d at weight zero: (200 + 0) / 2, (100 + 0) / 2 and (0 +
  // 100) / 2.
  qvph::Blend(a, b, c, d, 0.5, 0.0, Resampling::kSimple, out);
  EXPECT_EQ(out[0], 100);
  EXPECT_EQ(out[1], 50);
  EXPECT_EQ(out[2], 50);
  // The bilinear colour (100, 50, 50) takes the bilinear brightness (200 + 100) / 2.
  qvph::Blend(a, b, c, d, 0.5, 0.0, Resampling::kComplex, out);
  // Brightness is the largest channel, 200 in a and 100 in b. The colour's own largest channel is
  // 100, so all three are scaled by 150 / 100 = 1.5.
  EXPECT_EQ(out[0], 150);
  EXPECT_EQ(out[1], 75);
  EXPECT_EQ(out[2], 75);
  // Black has a brightness of zero, so the scaling must not turn into a division by zero.
  qvph::Blend(d, d, d, d, 0.3, 0.7, Resampling::kComplex, out);
  EXPECT_EQ(out[0] | out[1] | out[2], 0);
}

// The Part's own source positions, computed here again, sampled by scipy's
// map_coordinates (order 1, mode 'nearest') at pixel centres.
TEST(PhotoReprojectionTest, MatchesScipyBilinearSampling) {
  qvtest::TempDir dir;
  const Photo photo = MakePhoto(1200, 800);
  WritePhoto(photo, dir / "in.tif");
  {
    // The inner block closes the stream, so the bytes are on disk before the script reads them.
    std::ofstream f(dir / "in.raw", std::ios::binary);
    f.write(reinterpret_cast<const char*>(photo.rgb.data()),
            static_cast<std::streamsize>(photo.rgb.size()));
  }
  for (Projection projection : {Projection::kPlanar, Projection::kCylindrical})
    for (double angle : {60.0, 90.0}) {
      ASSERT_TRUE(Reproject(dir / "in.tif", dir / "out.tif", projection, angle,
                            Resampling::kSimple));
      const Photo out = ReadPhoto(dir / "out.tif");
      ASSERT_FALSE(out.rgb.empty());
      const double h = angle * 0.5 * 0.0174532925199433;
      const double cxs = photo.w / 2.0, cys = photo.h / 2.0, cxd = out.w / 2.0,
                   cyd = out.h / 2.0;
      std::vector<double> positions;
      std::vector<size_t> inside;
      size_t black = 0, outside = 0;
      for (int32_t j = 0; j < out.h; ++j)
        for (int32_t i = 0; i < out.w; ++i) {
          double p, k;
          if (projection == Projection::kPlanar) {
            // An output column is a distance along the arc, so dividing by d gives its angle and
            // the tangent gives the place on the flat photo. k is 1 / cos of that angle and at
            // least 1, which pushes rows near the sides past the top and bottom of the source.
            const double d = cxs / std::tan(h), x = std::tan((i + 0.5 - cxd) / d) * d;
            p = x + cxs, k = std::sqrt(x * x + d * d) / d;
          } else {
            // The opposite direction: a flat output column becomes an arc length. Here k is the
            // cosine, at most 1, so the rows are drawn towards the middle and stay inside the
            // source.
            const double d = cxd / std::tan(h), g = i - cxd + 0.5;
            p = std::atan(g / d) * d + cxs, k = d / std::sqrt(g * g + d * d);
          }
          const double q = k * (j + 0.5 - cyd) + cys;
          // The cast cuts towards zero, so a position between -1 and 0 counts as column or row 0
          // and not as outside.
          const int32_t u = static_cast<int32_t>(p), v = static_cast<int32_t>(q);
          if (u < 0 || u >= photo.w || v < 0 || v >= photo.h) {
            ++outside;
            const uint8_t* o = out.At(i, j);
            black += (o[0] | o[1] | o[2]) == 0;
            continue;
          }
          // In p and q the centre of the first pixel is 0.5, whereas map_coordinates puts it at 0.
          positions.push_back(p - 0.5);
          positions.push_back(q - 0.5);
          inside.push_back(size_t(j) * out.w + i);
        }
      EXPECT_EQ(black, outside);
      EXPECT_EQ(outside > 0, projection == Projection::kPlanar);  // the corners
      {
        std::ofstream f(dir / "pos.raw", std::ios::binary);
        f.write(reinterpret_cast<const char*>(positions.data()),
                static_cast<std::streamsize>(positions.size() * 8));
      }
      char args[600];
      std::snprintf(args, sizeof args, " sample %s %s %d %d %s", (dir / "in.raw").c_str(),
                    (dir / "ref.raw").c_str(), photo.w, photo.h, (dir / "pos.raw").c_str());
      const std::string cmd = std::string("/usr/bin/python3 ") + QV_IMAGEREF_SCRIPT + std::string(args);
      ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
      const std::string ref = qvtest::ReadAll(dir / "ref.raw");
      // The script returns three doubles of 8 bytes for each position, in the order the positions
      // were written.
      ASSERT_EQ(ref.size(), inside.size() * 3 * 8);
      const double* r = reinterpret_cast<const double*>(ref.data());
      size_t wrong = 0;
      for (size_t n = 0; n < inside.size(); ++n)
        for (int c = 0; c < 3; ++c) {
          // The small addition keeps a value such as 99.9999999999 from being cut to 99. One level
          // of difference is still allowed for rounding.
          const int32_t expected = static_cast<int32_t>(r[n * 3 + c] + 1e-9);
          if (std::abs(out.rgb[inside[n] * 3 + c] - expected) > 1) ++wrong;
        }
      EXPECT_EQ(wrong, 0u) << static_cast<int>(projection) << " at " << angle;
    }
}

TEST(PhotoReprojectionTest, VerticalLineLandsAtItsAngle) {
  qvtest::TempDir dir;
  Photo photo{1200, 800, std::vector<uint8_t>(1200 * 800 * 3, 255)};
  // The 60 degrees given to the job span the whole width, so the half angle is 30 and d is about
  // 1039.2.
  const double h = 30 * 0.0174532925199433, d = 600 / std::tan(h);
  for (double theta : {-0.4, 0.1, 0.45}) {
    std::fill(photo.rgb.begin(), photo.rgb.end(), 255);
    // For theta 0.1 this is 0.1003 * 1039.2 + 600 = 704.3, so column 704. The cut fraction is why
    // the expected position is computed from x and not from theta.
    const int32_t x = static_cast<int32_t>(std::tan(theta) * d + 600);
    // Three pixels wide, so that no output column steps over it near the edges.
    for (int32_t y = 0; y < 800; ++y)
      std::memset(photo.rgb.data() + (size_t(y) * 1200 + x - 1) * 3, 0, 9);
    WritePhoto(photo, dir / "line.tif");
    // Nearest sampling keeps the line at exactly 0, which the search for black columns depends on;
    // blending could turn its edges grey.
    ASSERT_TRUE(Reproject(dir / "line.tif", dir / "line-out.tif", Projection::kPlanar, 60,
                          Resampling::kNearest));
    const Photo out = ReadPhoto(dir / "line-out.tif");
    double sum = 0;
    int32_t count = 0;
    // The middle row stays inside the source at every column, so the black corners of a planar
    // result cannot be taken for the line.
    for (int32_t i = 0; i < out.w; ++i)
      if (out.At(i, out.h / 2)[0] == 0) sum += i, ++count;
    ASSERT_GT(count, 0) << theta;
    const double darkest = sum / count;
    // The line's own column centre, x + 0.5, is at angle atan((x + 0.5 - 600) / d).
    const double expected = out.w / 2.0 + std::atan((x + 0.5 - 600) / d) * d - 0.5;
    EXPECT_NEAR(darkest, expected, 1.0) << theta;
  }
}

TEST(PhotoReprojectionTest, AllCoresEqualOneCore) {
  qvtest::TempDir dir;
  WritePhoto(MakePhoto(700, 450), dir / "in.tif");
  for (Projection projection : {Projection::kPlanar, Projection::kCylindrical})
    for (Resampling r : {Resampling::kNearest, Resampling::kSimple, Resampling::kComplex}) {
      // Both runs must match byte for byte, so the way rows are shared between threads may not
      // affect any pixel. The thread count 0 is also the helper's default.
      ASSERT_TRUE(Reproject(dir / "in.tif", dir / "one.tif", projection, 75, r, 1));
      ASSERT_TRUE(Reproject(dir / "in.tif", dir / "all.tif", projection, 75, r, 0));
      EXPECT_EQ(ReadPhoto(dir / "one.tif").rgb, ReadPhoto(dir / "all.tif").rgb);
    }
}

// Looks for three fixed names only, so any other file in the folder goes uncounted.
size_t FilesIn(const std::string& folder) {
  size_t n = 0;
  for (const char* name : {"in.tif", "old.xyz", "out.jpg"})
    n += access((folder + "/" + name).c_str(), F_OK) == 0;
  return n;
}

TEST(PhotoReprojectionTest, FailuresLeaveNoPartialFileAndKeepTheOldOne) {
  qvtest::TempDir dir;
  WritePhoto(MakePhoto(120, 80), dir / "in.tif");
  const std::string before = qvtest::ReadAll(dir / "in.tif");
  std::string error;
  // A folder that cannot take the output.
  EXPECT_FALSE(Reproject(dir / "in.tif", dir / "missing/out.jpg", Projection::kPlanar, 60,
                         Resampling::kSimple, 0, &error));
  EXPECT_FALSE(error.empty());
  // A copy that fails onto an existing file: the file stays as it was.
  qvtest::TempDir other;
  WritePhoto(MakePhoto(120, 80), other / "in.tif");
  other.Write("old.xyz", "keep me");
  EXPECT_FALSE(Reproject(other / "in.tif", other / "old.xyz", Projection::kPlanar, 60,
                         Resampling::kSimple, 0, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(qvtest::ReadAll(other / "old.xyz"), "keep me");
  // Nothing but the two files is left behind, and the input is untouched.
  std::string listing;
  // The -A option also lists dot files, so a hidden temporary file left by the job would show up
  // here.
  FILE* ls = popen(("ls -A " + other.Path()).c_str(), "r");
  char buf[256];
  while (ls && fgets(buf, sizeof buf, ls)) listing += buf;
  if (ls) pclose(ls);
  EXPECT_EQ(listing, "in.tif\nold.xyz\n");
  EXPECT_EQ(qvtest::ReadAll(dir / "in.tif"), before);
  // A read-only folder (only meaningful where permissions bind the test's user).
  if (geteuid() != 0) {
    qvtest::TempDir ro;
    WritePhoto(MakePhoto(60, 40), ro / "in.tif");
    chmod(ro.Path().c_str(), 0555);
    EXPECT_FALSE(Reproject(ro / "in.tif", ro / "out.jpg", Projection::kPlanar, 60,
                           Resampling::kSimple, 0, &error));
    // The one file counted is the input, so no out.jpg was made.
    EXPECT_EQ(FilesIn(ro.Path()), 1u);
    // Write permission has to come back before the folder's contents can be deleted.
    chmod(ro.Path().c_str(), 0755);
  }
  // A palette photograph is refused.
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), (dir / "pal.tif").c_str(), 20, 20,
                               1, GDT_Byte, nullptr);
  GDALColorTableH table = GDALCreateColorTable(GPI_RGB);
  GDALColorEntry e{10, 20, 30, 255};
  GDALSetColorEntry(table, 0, &e);
  GDALSetRasterColorTable(GDALGetRasterBand(ds, 1), table);
  // The band keeps its own copy of the table, so the caller destroys this one.
  GDALDestroyColorTable(table);
  GDALClose(ds);
  EXPECT_FALSE(Reproject(dir / "pal.tif", dir / "pal-out.jpg", Projection::kPlanar, 60,
                         Resampling::kSimple, 0, &error));
  EXPECT_EQ(error, "Photo must be 24-bit full colour image file");
}

}  // namespace
