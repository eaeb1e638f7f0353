// Shading and contour lines (GDI and GDI+) of a 4000 x 4000 grid with 20 levels drawn onto
// a full-HD view (thinned to the view) and into a 4000 x 4000 image (every cell), against
// gdal_contour -p (the same bands as polygons) on the same grid written as a GeoTIFF with
// the same (nudged) levels, timed in the same run.
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/ui/drawing/dc.h"
#include "terrain/levels/drawcontour.h"
#include "terrain/ui/display/contourdcoutput.h"
#include "terrain/ui/display/shadecontour.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <gdal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Draws one generated grid again and again into fresh off-screen images, as shades and as lines,
// and has gdal_contour build polygons from the same heights in a GeoTIFF. The grid, its levels and
// the file are made once, by the first benchmark that asks for them, and shared by the rest. Shade
// and Lines do the work for the small benchmark functions, which just choose view or full image
// and the drawing mode. The averages of the full-image runs stay in globals, from which main
// prints the ratios to gdal_contour.
constexpr int32_t kSize = 4000;
// The number of levels and also of colours; both are passed to the drawing as bare pointers with
// this one count.
constexpr int kLevels = 20;
constexpr int kViewWidth = 1920, kViewHeight = 1080;

// The grid points into rows, and rows into values, so neither vector may be resized, nor the
// object copied, once the constructor has linked them.
struct BenchGrid {
  std::vector<float> values;
  std::vector<const void*> rows;
  ContourGrid grid;
  std::vector<double> levels;
  std::vector<uint32_t> colours;
  std::string tiff;

  BenchGrid() {
    values.resize(static_cast<size_t>(kSize) * kSize);
    // Start beyond any height the formula can give, so the first value replaces both.
    float lo = 1e30f, hi = -1e30f;
    for (int32_t j = 0; j < kSize; ++j)
      for (int32_t i = 0; i < kSize; ++i) {
        const double x = i, y = j;
        const float h =
            static_cast<float>(300 + 150 * std::sin(x / 310) * std::cos(y / 420) +
                               40 * std::sin(x / 70 + y / 95) + 8 * std::cos(x / 13 - y / 17));
        values[static_cast<size_t>(j) * kSize + i] = h;
        lo = std::min(lo, h);
        hi = std::max(hi, h);
      }
    // Done after values has its final size, as a later reallocation would leave these pointers
    // dangling. Row 0 is the southern one.
    for (int32_t j = 0; j < kSize; ++j) rows.push_back(&values[static_cast<size_t>(j) * kSize]);
    grid.valueType = 4;
    grid.rows = rows.data();
    grid.nc = grid.nr = kSize;
    grid.x1 = grid.y1 = kSize - 1;  // one drawing unit a cell
    // 20 levels cut the range into 21 equal parts, so that neither the lowest nor the highest
    // point is itself a level before rounding. Heights from 100 to 520 would give a step of 20 and
    // the levels 120, 140 and so on up to 500.
    const double step = (hi - lo) / (kLevels + 1);
    for (int k = 1; k <= kLevels; ++k) levels.push_back(std::round(lo + k * step));
    // A ramp whose parts stay within one byte: from 40, 230, 90 at k = 0 to 230, 59, 223 at k =
    // 19. More levels would need smaller steps, or a part would spill into its neighbour's bits.
    for (int k = 0; k < kLevels; ++k)
      colours.push_back(0xFF000000u | ((40 + 10 * k) << 16) | ((230 - 9 * k) << 8) | (90 + 7 * k));

    GDALAllRegister();
    tiff = plat::JoinPath(plat::TempFolder(), "qv_contourdraw_bench.tif");
    GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), tiff.c_str(), kSize, kSize, 1,
                                 GDT_Float32, nullptr);
    // Moves the corner out by half a pixel so that pixel centres match the grid's points: the
    // first column lies at 0 and the top row at 3999.5 - 0.5 = 3999.
    double gt[6] = {-0.5, 1, 0, grid.y1 + 0.5, 0, -1};
    GDALSetGeoTransform(ds, gt);
    GDALRasterBandH band = GDALGetRasterBand(ds, 1);
    // The file starts in the north and the grid in the south, so file row 0 takes grid row 3999.
    for (int32_t k = 0; k < kSize; ++k)
      if (GDALRasterIO(band, GF_Write, 0, k, kSize, 1,
                       &values[static_cast<size_t>(kSize - 1 - k) * kSize], kSize, 1, GDT_Float32,
                       0, 0) != CE_None)
        std::fprintf(stderr, "could not write %s\n", tiff.c_str());
    // Completes the file on disk before gdal_contour, a separate process, reads it.
    GDALClose(ds);
  }
  ~BenchGrid() { plat::RemoveFile(tiff); }
};

// Built on the first call and kept until the program ends, when the destructor removes the
// GeoTIFF. The benchmarks call it ahead of their timing loops, so the building is not timed.
BenchGrid& Grid() {
  static BenchGrid g;
  return g;
}

// A context on an image showing the whole grid, north up: the image's pixels in full
// (every cell), or a full-HD view (the grid thinned to it).
struct Target {
  // The order of these members matters: they are destroyed from the last to the first, so the
  // context goes before the painter it uses, and the painter before its image.
  QImage image;
  std::unique_ptr<QPainter> painter;
  std::unique_ptr<plat::DC> dc;
  Target(int w, int h) : image(w, h, QImage::Format_RGB32) {
    image.fill(Qt::white);
    painter = std::make_unique<QPainter>(&image);
    dc = std::make_unique<plat::DC>(painter.get());
    dc->SetMapMode(plat::MM_ANISOTROPIC);
    // The negative height and the origin at the bottom edge turn north up. In a view 1080 pixels
    // high, y = 0 maps to 1080 and y = 3999 to 0.
    dc->SetWindowExt(kSize - 1, kSize - 1);
    dc->SetViewportExt(w, -h);
    dc->SetViewportOrg(0, h);
  }
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Average seconds per run, for the full images and gdal_contour; the view runs show up in their
// counters alone. Zero means not run.
double g_shadeImage = 0, g_linesImage = 0, g_linesPlusImage = 0, g_gdal = 0;

// Takes the average time of one repaint, so the rate is cells of the whole grid per second, even
// where a view is drawn from a thinned grid. At 0.1 s, the 15,992,001 cells give about 160 million
// a second.
void Report(benchmark::State& state, double seconds, double cells) {
  state.counters["cells/s"] = cells / seconds;
  state.counters["ms/repaint"] = seconds * 1000;
}

// Shading; full is every cell of a 4000 x 4000 image, else a full-HD view.
void Shade(benchmark::State& state, bool full) {
  BenchGrid& g = Grid();
  double total = 0;
  for (auto _ : state) {
    // A new white image for each iteration, made before the clock starts, so that its allocation
    // and filling are not timed.
    Target t(full ? kSize : kViewWidth, full ? kSize : kViewHeight);
    const auto t0 = std::chrono::steady_clock::now();
    CShadeContour s;
    s.m_bProgress = 0;
    // Zero asks for every cell; for the view the step keeps the value that the class gives it.
    if (full) s.m_nStep = 0;
    const ContourView view = ContourViewOf(*t.dc);
    s.DrawShades(t.dc.get(), g.grid, g.colours.data(), g.levels.data(), kLevels, view, 0);
    const double sec = Seconds(t0);
    state.SetIterationTime(sec);
    total += sec;
  }
  const double seconds = total / state.iterations();
  // main compares with gdal_contour over the full grid, so the thinned view is not recorded here.
  if (full) g_shadeImage = seconds;
  Report(state, seconds, static_cast<double>(kSize - 1) * (kSize - 1));
}

void BM_ShadeView(benchmark::State& state) { Shade(state, false); }
// The macro registers the benchmark before main begins; the grid itself is not built until a
// benchmark runs.
BENCHMARK(BM_ShadeView)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
void BM_ShadeImage(benchmark::State& state) { Shade(state, true); }
BENCHMARK(BM_ShadeImage)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

// Lines: drawMode 2 draws through GDI+ (anti-aliased), else GDI.
void Lines(benchmark::State& state, bool full, int32_t drawMode) {
  BenchGrid& g = Grid();
  double total = 0;
  for (auto _ : state) {
    Target t(full ? kSize : kViewWidth, full ? kSize : kViewHeight);
    const auto t0 = std::chrono::steady_clock::now();
    {
      // The inner block ends the life of the output before the clock is read, so whatever work its
      // destructor does is counted in the drawing time.
      CContourDCOutput out(t.dc.get(), drawMode, false);
      out.SetPen(0, 1, 0);
      CDrawContour d;
      d.m_nDrawMode = drawMode;
      d.m_bPumpMessages = 0;
      if (full) d.m_nStep = 0;
      const ContourView view = ContourViewOf(*t.dc);
      d.DrawGridLevels(&out, g.grid, g.levels.data(), kLevels, &view);
    }
    const double sec = Seconds(t0);
    state.SetIterationTime(sec);
    total += sec;
  }
  const double seconds = total / state.iterations();
  // Picks the global by drawing mode, so that the GDI and GDI+ images are reported apart.
  if (full) (drawMode == 2 ? g_linesPlusImage : g_linesImage) = seconds;
  Report(state, seconds, static_cast<double>(kSize - 1) * (kSize - 1));
}

void BM_LinesGdiView(benchmark::State& state) { Lines(state, false, 0); }
BENCHMARK(BM_LinesGdiView)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
void BM_LinesGdiPlusView(benchmark::State& state) { Lines(state, false, 2); }
BENCHMARK(BM_LinesGdiPlusView)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
void BM_LinesGdiImage(benchmark::State& state) { Lines(state, true, 0); }
BENCHMARK(BM_LinesGdiImage)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
void BM_LinesGdiPlusImage(benchmark::State& state) { Lines(state, true, 2); }
BENCHMARK(BM_LinesGdiPlusImage)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

// gdal_contour -p: the bands between the same levels as polygons.
void BM_GdalContourPolygons(benchmark::State& state) {
  BenchGrid& g = Grid();
  const std::string out = plat::JoinPath(plat::TempFolder(), "qv_contourdraw_bench.gpkg");
  // The fixed part of the command; the levels follow -fl, then the input and the output file, in
  // that order.
  std::vector<std::string> argv = {"gdal_contour", "-q", "-p", "-amin", "lo",
                                   "-amax",        "hi", "-f", "GPKG",  "-fl"};
  for (double level : g.levels) {
    char text[64];
    // 17 significant digits carry a double through text unchanged, so gdal_contour gets exactly
    // the nudged levels.
    std::snprintf(text, sizeof text, "%.17g", NudgedLevel(level));
    argv.push_back(text);
  }
  argv.push_back(g.tiff);
  argv.push_back(out);
  double total = 0;
  for (auto _ : state) {
    // Clears away the output of the previous iteration, or of an earlier run, before the clock
    // starts.
    plat::RemoveFile(out);
    const auto t0 = std::chrono::steady_clock::now();
    plat::Process p;
    // Failing to start, failing to wait and a non-zero exit code all count as failure; g_gdal then
    // stays zero and main prints no comparison.
    if (!p.Start(argv) || !p.Wait(-1) || p.ExitCode() != 0) {
      state.SkipWithError("gdal_contour did not run");
      return;
    }
    const double sec = Seconds(t0);
    state.SetIterationTime(sec);
    total += sec;
  }
  plat::RemoveFile(out);
  g_gdal = total / state.iterations();
  Report(state, g_gdal, static_cast<double>(kSize - 1) * (kSize - 1));
}
BENCHMARK(BM_GdalContourPolygons)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  // Lets the program run without a display. The final 0 leaves a platform already set by the user
  // in force, and the call must come before QGuiApplication, which reads the variable when it is
  // constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Comes before the benchmark library's turn at the arguments, as Qt takes its own options out of
  // argc and argv.
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Each line below is a ratio to gdal_contour's time, so without that run there is nothing to
  // print.
  if (g_gdal > 0) {
    std::printf(
        "\n20 levels, %d x %d cells drawn into a %d x %d image (gdal_contour -p "
        "includes reading the GeoTIFF and writing the polygons):\n",
        kSize - 1, kSize - 1, kSize, kSize);
    // A drawing left out by a filter is still at zero; the test drops its line and avoids a
    // division by zero.
    if (g_shadeImage > 0)
      std::printf("  shading:       %8.3f s, gdal_contour -p / shading   = %.2f\n", g_shadeImage,
                  g_gdal / g_shadeImage);
    if (g_linesImage > 0)
      std::printf("  lines (GDI):   %8.3f s, gdal_contour -p / GDI lines  = %.2f\n", g_linesImage,
                  g_gdal / g_linesImage);
    if (g_linesPlusImage > 0)
      std::printf("  lines (GDI+):  %8.3f s, gdal_contour -p / GDI+ lines = %.2f\n",
                  g_linesPlusImage, g_gdal / g_linesPlusImage);
    std::printf("  gdal_contour -p: %6.3f s\n", g_gdal);
  }
  return 0;
}
