// The ceiling image of a 2000 x 2000 result lattice at 50 m: built for a full-HD view and
// drawn over it (AND) at three zooms, in milliseconds per paint; and the whole lattice
// coloured at its own size beside gdaldem color-relief on the same values and bands.
//   radar_image_bench [benchmark options]
#include "bench/outsidetool.h"
#include "radar/ceilingimage.h"
#include "radar/qvechocalc.h"
#include "radar/radardata.h"
#include "radar/ui/map/echooverlays.h"

#include "datadocs/project/qvproject.h"
#include "foundation/images/dibworld.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <gdal.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

// Builds one synthetic run in file-scope objects, which each benchmark and the gdaldem comparison
// then read, so MakeRun has to come before them. The paint benchmark builds and draws the visible
// part of the ceiling image at three zooms, and the lattice benchmark fills an image of one pixel
// per node. Both leave their times in globals. After the benchmarks, main writes the same ceilings
// to a GeoTIFF, times gdaldem on it and prints the figures together.
constexpr int32_t kNodes = 2000, kStep = 50, kWidth = 1920, kHeight = 1080;
// The run is made from a raw pointer to the project, and the calculator from raw pointers to both.
// Declared in this order they are destroyed in reverse, so neither pointer outlives its object.
std::unique_ptr<CQVProject> g_project;
std::unique_ptr<CRadarData> g_run;
std::unique_ptr<CQvEchoCalc> g_calc;
double g_paintMs[3] = {0, 0, 0};
double g_oursSeconds = 0, g_gdalSeconds = 0;

void MakeRun() {
  g_project = std::make_unique<CQVProject>();
  g_run = std::make_unique<CRadarData>(g_project.get());
  CRadarData& r = *g_run;
  r.West = 0, r.South = 0, r.East = (kNodes - 1) * kStep, r.North = (kNodes - 1) * kStep;
  r.Resolution = r.HeightResolution = kStep;
  r.NoOfCeilings = 4;
  const int32_t from[4] = {0, 50, 100, 200}, to[4] = {50, 100, 200, 3000};
  const uint32_t colour[4] = {0x0000FF, 0x00A5FF, 0x00FFFF, 0x00FF00};
  for (int b = 0; b < 4; ++b) {
    r.CeilingFrom[b] = from[b], r.CeilingTo[b] = to[b];
    r.CeilingColour[b] = colour[b], r.CeilingIntensity[b] = 60;
  }
  g_calc = std::make_unique<CQvEchoCalc>();
  g_calc->SetRunData(g_run.get(), g_project.get());
  // Has to precede the writes below, which index the ceilings as kNodes x kNodes values, row by
  // row from the south, without a check.
  g_calc->PrepareResultLattice();
  auto& c = g_calc->GetCeilings();
  for (int32_t j = 0; j < kNodes; ++j)
    for (int32_t i = 0; i < kNodes; ++i) {
      const double x = double(i) / kNodes, y = double(j) / kNodes;
      const double m =
          150 + 120 * std::sin(9 * x + 2 * y) * std::cos(7 * y - x) + 60 * std::sin(23 * x * y);
      // Ceilings are stored in tenths of a metre: 75.5 m becomes 755. The clamp lifts the
      // formula's negative values to 0, and its upper bound keeps the product at 32000 or less,
      // inside an int16_t.
      c[size_t(j) * kNodes + i] = static_cast<int16_t>(std::clamp(m, 0.0, 3200.0) * 10);
    }
}

// One paint: the visible part (zoom 1 shows the whole region's height) built and drawn.
void BM_Paint(benchmark::State& state) {
  const int zoom = static_cast<int>(state.range(0));
  const int32_t size = (kNodes - 1) * kStep;
  CMapRegion region;
  region.SetRegion(0, 0, size, size);
  // The region is 99950 m high, so zoom 1 gives about 92.5 m a pixel and zoom 4 about 23.1 m. At
  // zoom 1 the view is wider than the region, with its west edge near -38870 m, which is why the
  // extents are clipped in the loop.
  const double metresPerPixel = double(size) / kHeight / zoom;
  const int32_t cx = size / 2, cy = size / 2;
  const int32_t halfW = static_cast<int32_t>(kWidth * metresPerPixel / 2);
  const int32_t halfH = static_cast<int32_t>(kHeight * metresPerPixel / 2);
  const int32_t w = cx - halfW, e = cx + halfW, s = cy - halfH, n = cy + halfH;
  int32_t lx0, ly0, lx1, ly1;
  region.ToLogical(w, n, lx0, ly0);
  region.ToLogical(e, s, lx1, ly1);
  QImage screen(kWidth, kHeight, QImage::Format_RGB32);
  // Image and copy are declared outside the loop, so successive paints reuse the same objects.
  CDIBWorld image;
  std::unique_ptr<CDIBWorld> copy;
  int64_t paints = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // White has all bits set, so an AND onto it leaves the image's own colours. Without the refill
    // each paint would combine with the one before.
    screen.fill(Qt::white);
    QPainter painter(&screen);
    plat::DC dc(&painter, 96, 96);
    dc.SetMapMode(plat::MM_ANISOTROPIC);
    // The view's north-west corner maps to pixel (0, 0) and its south-east corner to (1920, 1080).
    // The extents keep their sign, so this holds whichever way logical y runs.
    dc.SetWindowOrg(lx0, ly0);
    dc.SetWindowExt(lx1 - lx0, ly1 - ly0);
    dc.SetViewportOrg(0, 0);
    dc.SetViewportExt(kWidth, kHeight);
    // The region's part in view, at the pixels it covers.
    const int32_t cw = std::max(w, 0), ce = std::min(e, size), cs = std::max(s, 0),
                  cn = std::min(n, size);
    const int32_t pw = static_cast<int32_t>((ce - cw) / metresPerPixel),
                  ph = static_cast<int32_t>((cn - cs) / metresPerPixel);
    if (!BuildCeilingImage(*g_run, *g_calc, image, cw, cs, ce, cn, pw, ph)) {
      state.SkipWithError("no image");
      return;
    }
    DrawResultImage(dc, image, region, true, copy);
    ++paints;
  }
  // The mean over wall time, with the white fill and painter setup included. The last call for a
  // zoom leaves its figure for the report; a skipped one leaves the earlier value, at first 0.
  const double ms = qvbench::SecondsSince(t0) * 1000 / std::max<int64_t>(paints, 1);
  g_paintMs[zoom == 1 ? 0 : zoom == 4 ? 1 : 2] = ms;
  state.counters["ms_per_paint"] = ms;
}
BENCHMARK(BM_Paint)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// The whole lattice at its own size, as gdaldem colours it.
void BM_WholeLattice(benchmark::State& state) {
  const int32_t size = (kNodes - 1) * kStep;
  CDIBWorld image;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    BuildCeilingImage(*g_run, *g_calc, image, 0, 0, size, size, kNodes, kNodes);
    // Overwritten on each pass, so the report shows the last of the three.
    g_oursSeconds = qvbench::SecondsSince(t0);
  }
}
BENCHMARK(BM_WholeLattice)->Unit(benchmark::kMillisecond)->Iterations(3);

bool WriteLatticeTiff(const std::string& path) {
  GDALAllRegister();
  GDALDriverH drv = GDALGetDriverByName("GTiff");
  if (!drv) return false;
  GDALDatasetH ds = GDALCreate(drv, path.c_str(), kNodes, kNodes, 1, GDT_Int16, nullptr);
  if (!ds) return false;
  const auto& c = g_calc->GetCeilings();
  std::vector<int16_t> row(kNodes);
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  bool ok = true;
  // Row 0 of the file takes lattice row 1999, which starts at index 3998000. A failed write ends
  // the loop, and the dataset is still closed below.
  for (int32_t j = 0; j < kNodes && ok; ++j) {
    // GDAL's rows run from the north; ours from the south.
    std::copy_n(&c[size_t(kNodes - 1 - j) * kNodes], kNodes, row.begin());
    ok = GDALRasterIO(band, GF_Write, 0, j, kNodes, 1, row.data(), kNodes, 1, GDT_Int16, 0, 0) ==
         CE_None;
  }
  // Closing flushes the raster to disk, which has to happen before gdaldem opens it.
  GDALClose(ds);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin when the application object is constructed, so this comes first.
  // The final 0 keeps a value already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  plat::ScopedScriptedMessages quiet;
  MakeRun();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();

  // gdaldem on the same values (tenths of a metre) and bands, nearest entry, no blending.
  char folder[] = "/tmp/qvradarimgXXXXXX";
  // mkdtemp writes the final name into the array, hence no const pointer. If it fails, the gdaldem
  // time stays 0.
  if (mkdtemp(folder)) {
    const std::string tif = std::string(folder) + "/lattice.tif",
                      out = std::string(folder) + "/relief.tif",
                      table = std::string(folder) + "/bands.txt";
    std::ofstream t(table);
    // Limits are in tenths of a metre, so 500 is the 50 m band edge. The colours are the run's at
    // 60 % over white: green 165 becomes 165 x 0.6 + 255 x 0.4 = 201.
    t << "0 255 102 102\n500 255 201 102\n1000 255 255 102\n2000 102 255 102\n32000 102 255 102\n";
    // Flushes the table before gdaldem reads it.
    t.close();
    if (WriteLatticeTiff(tif))
      g_gdalSeconds = qvbench::RunQuiet(
          {"gdaldem", "color-relief", "-q", "-nearest_color_entry", tif, table, out});
    std::filesystem::remove_all(folder);
  }
  std::printf("\nCeiling image of a %d x %d lattice at %d m into a %d x %d view:\n", kNodes, kNodes,
              kStep, kWidth, kHeight);
  const int zooms[3] = {1, 4, 16};
  for (int k = 0; k < 3; ++k)
    std::printf("  zoom %2dx (whole height x %d)   %8.2f ms per paint\n", zooms[k], zooms[k],
                g_paintMs[k]);
  qvbench::PrintRatio("gdaldem color-relief against our whole-lattice fill", g_gdalSeconds,
                      g_oursSeconds, "ms", 1000.0);
  return 0;
}
