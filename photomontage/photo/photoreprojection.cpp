/*
 * Each output pixel is traced back to the point of the source photograph it shows, the planar
 * picture being treated as a plane that touches the cylinder at the centre column. The two
 * direction functions work out, per output column, a source column, its blend fraction and a row
 * scale; one shared row loop does the rest. That loop takes the output in bands: it finds the
 * source rows a band needs, reads them on the calling thread, computes the pixels in parallel,
 * then writes the rows in order. The job function opens and checks the input, sizes the output and
 * runs the loop inside the temporary-file writer.
 */
#include "photomontage/photo/photoreprojection.h"

#include "foundation/images/geoimage.h"
#include "foundation/threading/parallelfor.h"
#include "photomontage/photo/photooutput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace qvph {

namespace {

constexpr double kRadiansPerDegree = 0.0174532925199433;
// Destination rows computed together: their source rows are read first on this thread.
constexpr int32_t kBand = 128;

// What every pixel of one destination column shares.
struct Column {
  int32_t u = 0;     // source column
  int32_t u2 = 0;    // second column of the blend
  double f = 0;      // column fraction, not negative
  double k = 1;      // row scale
};

// p is a position where pixel n covers n to n + 1 and has its centre at n + 0.5. So p = 10.2 gives
// u 10, neighbour 9 and fraction 0.3, while p = 10.7 gives neighbour 11 and fraction 0.2.
void FinishColumn(Column& c, double p, int32_t ws) {
  c.u = static_cast<int32_t>(p);  // toward zero
  double f = p - c.u - 0.5;
  // Beyond the centre of an edge column there is no neighbour, so that column is used alone; this
  // keeps u2 inside the picture whenever u is. A p between -1 and 0 also lands here, as it
  // truncates to column 0.
  if ((c.u == 0 && f < 0) || (c.u == ws - 1 && f > 0)) f = 0;
  c.u2 = f > 0 ? c.u + 1 : f < 0 ? c.u - 1 : c.u;
  c.f = std::fabs(f);
}

// Source rows held while needed, read once and released when no later row can need them.
class RowCache {
 public:
  RowCache(qvma::GeoImage& image, int32_t width, int32_t height)
      : m_image(image), m_rows(static_cast<size_t>(height)),
        m_bytes((static_cast<size_t>(width) * 3 + 3) / 4 * 4) {}
  // Callers may pass a range that runs past either end, since it is clamped here. An empty vector
  // marks a row not held. This changes the rows, so it must not run while the parallel loop
  // samples them.
  bool Need(int32_t first, int32_t last) {
    first = std::max(first, 0);
    last = std::min<int32_t>(last, static_cast<int32_t>(m_rows.size()) - 1);
    for (int32_t r = first; r <= last; ++r) {
      auto& row = m_rows[static_cast<size_t>(r)];
      if (!row.empty()) continue;
      row.resize(m_bytes);
      ++m_reads;
      if (!m_image.ReadScanLine123(r, row.data())) return false;
    }
    return true;
  }
  void ReleaseBelow(int32_t n) {
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    for (int32_t r = m_released; r < n; ++r) std::vector<uint8_t>().swap(m_rows[static_cast<size_t>(r)]);
    m_released = std::max(m_released, n);
  }
  // Nothing is checked: the row must have been brought in by Need and u must lie inside the width.
  const uint8_t* Pixel(int32_t u, int32_t v) const {
    return m_rows[static_cast<size_t>(v)].data() + static_cast<size_t>(u) * 3;
  }

 private:
  qvma::GeoImage& m_image;
  std::vector<std::vector<uint8_t>> m_rows;
  size_t m_bytes;
  int32_t m_released = 0;
  int64_t m_reads = 0;
};

// Expects one entry in columns for each destination column.
bool RunRows(qvma::GeoImage& src, qvma::GeoImage& dst, const std::vector<Column>& columns,
             Resampling resampling, const ReprojectionProgress& progress, unsigned threads) {
  const int32_t ws = src.m_width, hs = src.m_height;
  const int32_t wd = dst.m_width, hd = dst.m_height;
  const double cys = hs / 2.0, cyd = hd / 2.0;
  RowCache cache(src, ws, hs);
  std::vector<uint8_t> band(static_cast<size_t>(wd) * 3 * kBand);
  std::vector<int32_t> lowest(kBand);
  int32_t lastPercent = -1;
  // Both the search for needed rows and the sampling use this function, so the rows read match the
  // rows sampled. With both heights 100 and k = 1.25, output row 20 gives q = 1.25 * (20.5 - 50) +
  // 50 = 13.125, so row 13; row 0 gives -11.875, outside the picture.
  auto rowOf = [&](const Column& c, int32_t j) {
    const double q = c.k * (j + 0.5 - cyd) + cys;
    return std::pair<double, int32_t>(q, static_cast<int32_t>(q));
  };
  for (int32_t j0 = 0; j0 < hd; j0 += kBand) {
    const int32_t j1 = std::min(hd, j0 + kBand);
    // Rows vary continuously across the columns: the band needs one run of rows.
    int32_t first = hs, last = -1;
    for (int32_t j = j0; j < j1; ++j) {
      int32_t low = hs;
      for (const Column& c : columns) {
        const int32_t v = rowOf(c, j).second;
        // Pixels that will come out black count here too, which can only lower the value and so
        // delay a release.
        low = std::min(low, v);
        if (c.u < 0 || c.u >= ws || v < 0 || v >= hs) continue;
        // One row either side is included because the blend may take the row above or below.
        first = std::min(first, v - 1);
        last = std::max(last, v + 1);
      }
      lowest[static_cast<size_t>(j - j0)] = low;
    }
    // last stays -1 when the whole band falls outside the source; nothing is read then and the
    // band is written black.
    if (last >= 0 && !cache.Need(first, last)) return false;
    // Each task writes its own row of the band and only reads the cache, so no lock is needed. The
    // writing below relies on all tasks having finished.
    qvma::ParallelFor(static_cast<size_t>(j1 - j0), [&](size_t k) {
      const int32_t j = j0 + static_cast<int32_t>(k);
      uint8_t* out = band.data() + k * static_cast<size_t>(wd) * 3;
      for (int32_t i = 0; i < wd; ++i) {
        const Column& c = columns[static_cast<size_t>(i)];
        const auto [q, v] = rowOf(c, j);
        uint8_t* o = out + static_cast<size_t>(i) * 3;
        if (c.u < 0 || c.u >= ws || v < 0 || v >= hs) {
          o[0] = o[1] = o[2] = 0;
          continue;
        }
        const uint8_t* p00 = cache.Pixel(c.u, v);
        if (resampling == Resampling::kNearest) {
          o[0] = p00[0], o[1] = p00[1], o[2] = p00[2];
          continue;
        }
        // As for the columns: the sign tells whether the second row is below or above, and at the
        // top and bottom edges row v is used alone. For q = 13.125, g is -0.375, so row 12 is
        // blended in with weight 0.375.
        double g = q - v - 0.5;
        int32_t v2 = v;
        if ((v == 0 && g < 0) || (v == hs - 1 && g > 0)) {
          g = 0;
        } else if (g > 0) {
          v2 = v + 1;
        } else if (g < 0) {
          v2 = v - 1;
          g = -g;
        }
        Blend(p00, cache.Pixel(c.u2, v), cache.Pixel(c.u, v2), cache.Pixel(c.u2, v2), c.f, g,
              resampling, o);
      }
    }, threads);
    for (int32_t j = j0; j < j1; ++j) {
      if (!dst.WriteScanLine123(j, band.data() + static_cast<size_t>(j - j0) * wd * 3))
        return false;
      cache.ReleaseBelow(std::min(hs, lowest[static_cast<size_t>(j - j0)]));
      // The product is taken in 64 bits so that it cannot overflow for tall pictures. As j is
      // below hd, the figure ends at 99 at most.
      const int32_t percent = static_cast<int32_t>(static_cast<int64_t>(j) * 100 / hd);
      if (percent != lastPercent && progress) {
        lastPercent = percent;
        char text[32];
        std::snprintf(text, sizeof text, "%d%% complete", percent);
        progress(percent, text);
      }
    }
  }
  return true;
}

bool Usable(const qvma::GeoImage& a, const qvma::GeoImage& b, double angle) {
  return a.IsOpen() && b.IsOpen() && angle > 0 && a.m_width > 0 && a.m_height > 0 &&
         b.m_width > 0 && b.m_height > 0;
}

}  // namespace

// The distance from eye to plane is also the cylinder's radius, so the half width is that distance
// times tan(h) on the plane and times h on the cylinder. At 90 degrees a planar width of 1000
// becomes 785, and a cylindrical one 1273.
void ReprojectedSize(Projection input, double angle, int32_t width, int32_t height,
                     bool fullImage, int32_t& outWidth, int32_t& outHeight) {
  const double h = angle * kRadiansPerDegree * 0.5;
  outHeight = height;
  if (input == Projection::kPlanar) {
    outWidth = static_cast<int32_t>(width * h / std::tan(h) + 0.5);
  } else {
    outWidth = static_cast<int32_t>(std::tan(h) * width / h + 0.5);
    // The edge columns are sampled with a row scale of cos(h), so they need this much more height
    // to reach the source's top and bottom: 1000 rows become 1414 at 90 degrees.
    if (fullImage) outHeight = static_cast<int32_t>(height / std::cos(h) + 0.5);
  }
}

void Blend(const uint8_t* p00, const uint8_t* p01, const uint8_t* p10, const uint8_t* p11,
           double f, double g, Resampling resampling, uint8_t* out) {
  // The four weights add up to 1, so the blended values stay within a byte.
  const double a = 1 - g, b = 1 - f;
  int32_t t[3];
  for (int c = 0; c < 3; ++c)
    t[c] = static_cast<int32_t>(a * b * p00[c] + a * f * p01[c] + b * g * p10[c] +
                                f * g * p11[c]);
  if (resampling != Resampling::kComplex) {
    for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(t[c]);
    return;
  }
  // Averaging different colours darkens them, so the complex method scales the result until its
  // largest channel equals the weighted mean of the neighbours' largest channels. Halfway between
  // (200, 0, 0) and (0, 200, 0) the plain blend is (100, 100, 0); the mean is 200, the scale 2 and
  // the result (200, 200, 0).
  const int32_t m = std::max({t[0], t[1], t[2]});
  // Avoids a division by zero below.
  if (m == 0) {
    out[0] = out[1] = out[2] = 0;
    return;
  }
  auto top = [](const uint8_t* p) { return static_cast<double>(std::max({p[0], p[1], p[2]})); };
  const double bright = a * f * top(p01) + a * b * top(p00) + b * g * top(p10) + f * g * top(p11);
  const double scale = bright / m;
  for (int c = 0; c < 3; ++c)
    out[c] = static_cast<uint8_t>(std::min(255, static_cast<int32_t>(t[c] * scale)));
}

bool PlanarToCylindrical(qvma::GeoImage& source, qvma::GeoImage& destination,
                         const ReprojectionProgress& progress, double angle,
                         Resampling resampling, unsigned threads) {
  if (!Usable(source, destination, angle)) return true;
  const int32_t ws = source.m_width, wd = destination.m_width;
  const double h = angle * 0.5 * kRadiansPerDegree, cxs = ws / 2.0, cxd = wd / 2.0;
  // Distance to the plane in source pixels, also used as the cylinder's radius.
  const double d = cxs / std::tan(h);
  std::vector<Column> columns(static_cast<size_t>(wd));
  for (int32_t i = 0; i < wd; ++i) {
    Column& c = columns[static_cast<size_t>(i)];
    const double theta = (i + 0.5 - cxd) / d;
    const double x = std::tan(theta) * d;
    FinishColumn(c, x + cxs, ws);
    // This is 1 / cos(theta): 1 at the centre and about 1.41 at the edges of a 90 degree picture,
    // whose corners therefore fall outside the source and come out black.
    c.k = std::sqrt(x * x + d * d) / d;
  }
  return RunRows(source, destination, columns, resampling, progress, threads);
}

bool CylindricalToPlanar(qvma::GeoImage& source, qvma::GeoImage& destination,
                         const ReprojectionProgress& progress, double angle,
                         Resampling resampling, unsigned threads) {
  if (!Usable(source, destination, angle)) return true;
  const int32_t ws = source.m_width, wd = destination.m_width;
  const double h = angle * 0.5 * kRadiansPerDegree, cxs = ws / 2.0, cxd = wd / 2.0;
  // Taken from the destination's width, because here the plane is the output.
  const double d = cxd / std::tan(h);
  std::vector<Column> columns(static_cast<size_t>(wd));
  for (int32_t i = 0; i < wd; ++i) {
    Column& c = columns[static_cast<size_t>(i)];
    const double g = i - cxd + 0.5;
    // The cosine of the column's angle, never above 1: away from the centre, output rows step
    // through the source more slowly.
    c.k = d / std::sqrt(g * g + d * d);
    FinishColumn(c, std::atan(g / d) * d + cxs, ws);
  }
  return RunRows(source, destination, columns, resampling, progress, threads);
}

bool ReprojectPhoto(const ReprojectionJob& job, const ReprojectionProgress& progress,
                    std::string& error) {
  auto show = [&](int32_t percent, const char* text) {
    if (progress) progress(percent, text);
  };
  show(0, "Opening image file");
  qvma::GeoImage input;
  if (!input.OpenImage(job.input)) {
    error = input.GetErrorText();
    return false;
  }
  // The row loops handle three colour bytes per pixel, so palette and other images are refused
  // before any output is created.
  if (input.m_paletteBand > 0 || !input.m_trueColour) {
    error = "Photo must be 24-bit full colour image file";
    return false;
  }
  int32_t wo = 0, ho = 0;
  ReprojectedSize(job.projection, job.angle, input.m_width, input.m_height, job.fullImage, wo,
                  ho);
  show(0, "Creating new image file");
  return WritePhotoFile(job.output, wo, ho, [&](qvma::GeoImage& output, std::string& text) {
    const bool done =
        job.projection == Projection::kPlanar
            ? PlanarToCylindrical(input, output, progress, job.angle, job.resampling, job.threads)
            : CylindricalToPlanar(input, output, progress, job.angle, job.resampling, job.threads);
    // An error set on the input means a read failed; otherwise the output is blamed. The text is
    // fetched before the input is closed.
    if (!done) text = input.m_error.GetError() != 0 ? input.GetErrorText() : output.GetErrorText();
    // Closed inside the callback, before the finished file takes the output's place, so this
    // handle is no longer open if both paths name the same file.
    input.Close();
    return done;
  }, error);
}

}  // namespace qvph
