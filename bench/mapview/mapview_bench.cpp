// Map view export and repaint over the map archive of a generated RGB GeoTIFF, and the
// repaints of a grid view shading a large height grid.
//   mapview_bench [--size=N] [--export=M] [--shade=G] [benchmark options]
// N pixels a side of the source (20000 by default, 0.5 m pixels), M pixels a side of the
// exported image (12000 by default: six bands), G points a side of the shaded grid (4000
// by default, 0 for none). The archive is built once per run.
// Reports megapixels per second and the peak memory of the export (with gdal_translate
// cutting the same window from the source as a yardstick, written plain and written as the
// export writes its TIFF), milliseconds per full-HD
// repaint at three scales, and milliseconds per full-HD repaint of the grid shaded at 20
// levels: unchanged, after a pan and after a zoom.
#include "bench/generatedmap.h"
#include "bench/outsidetool.h"
#include "foundation/globalvars.h"
#include "foundation/ui/gridview/gridview.h"
#include "foundation/images/maplist.h"
#include "mapdata/archive/maparchivecreate.h"
#include "mapview/exportbands.h"
#include "mapview/ui/mapview.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "terrain/levels/contourcontrol.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <gdal.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

int g_size = 20000;
int g_export = 12000;
int g_shade = 4000;
constexpr double kPixel = 0.5;
constexpr double kWest = 500000, kNorth = 6000000;
std::string g_folder;
std::string g_tiff;
double g_gdalSeconds = 0;
double g_gdalSameSeconds = 0;
double g_exportSeconds = 0;

using qvbench::PeakMegabytes;

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM"); -1 when unreadable.
double StatusMegabytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(status, line))
    if (line.compare(0, prefix.size(), prefix) == 0) return std::atof(line.c_str() + prefix.size()) / 1024.0;
  return -1;
}

// Starts a new peak of the resident memory (Linux 4.0 and later).
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A map view over the whole source, its background the source's map archive.
class BenchView : public CMapView {
public:
  BenchView() {
    const int32_t extent = int32_t(g_size * kPixel);
    m_Region.SetRegion(int32_t(kWest), int32_t(kNorth) - extent, int32_t(kWest) + extent,
                       int32_t(kNorth));
    m_pMapRegion = &m_Region;
    m_nGridMode = 0;
    m_bFrame = 0;
    m_bMapArchiveMode = 1;
  }
  CMapRegion m_Region;
};

BenchView* g_view = nullptr;

bool OpenView() {
  auto* view = new BenchView;
  view->Create(nullptr, false);
  // Shown, so that its viewport (the client area) takes the full-HD size.
  view->GetWidget()->resize(1920, 1080);
  view->GetWidget()->show();
  QApplication::processEvents();
  view->OnInitialUpdate();
  smrt::ref_ptr<qvma::MapList> group = new qvma::MapList("Bench", 1, 1, 0, 0);
  if (!group->AddMap(g_tiff)) return false;
  if (!view->OpenMapGroupImages({group})) return false;
  g_view = view;
  return true;
}

void BM_ExportBands(benchmark::State& state) {
  if (!g_view) {
    state.SkipWithError("no view");
    return;
  }
  BenchView& view = *g_view;
  // A window of export x export source pixels in the middle of the map, at the source's
  // own resolution (1:5000 at 100 pixels a centimetre is 0.5 m a pixel).
  const int32_t half = int32_t(g_export * kPixel / 2);
  const int32_t cx = int32_t(kWest + g_size * kPixel / 2), cy = int32_t(kNorth - g_size * kPixel / 2);
  CMapRegion saved;
  saved.CopyFrom(&view.m_Region);
  view.m_Region.SetRegion(cx - half, cy - half, cx + half, cy + half);
  view.m_nExportScale = 5000;
  view.m_dResolution = 100.0;
  view.m_nOutputWidthPixels = view.m_nOutputHeightPixels = 2 * half * 2;
  const std::string out = g_folder + "/export.tif";
  CExportBands bands;
  bands.Split(view.m_nOutputWidthPixels, view.m_nOutputHeightPixels);
  const double before = StatusMegabytes("VmRSS");
  ResetPeakMemory();
  const auto e0 = std::chrono::steady_clock::now();
  for (auto _ : state) view.ExportBitmapArchive(out, false);
  g_exportSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - e0).count();
  // The export's own peak above what the process held before it.
  state.counters["rss_before_MB"] = before;
  state.counters["export_peak_MB"] = StatusMegabytes("VmHWM") - before;
  view.m_Region.CopyFrom(&saved);
  const double pixels = double(view.m_nOutputWidthPixels) * view.m_nOutputHeightPixels;
  state.counters["Mpixel/s"] =
      benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["bands"] = bands.GetCount();
  state.counters["band_MB"] = double(view.m_nOutputWidthPixels) * bands.GetBandHeight() * 3 / 1e6;
  state.counters["peak_MB"] = PeakMegabytes();

  // The same window cut from the source by gdal_translate.
  char win[4][32];
  std::snprintf(win[0], sizeof win[0], "%d", int(cx - half));
  std::snprintf(win[1], sizeof win[1], "%d", int(cy + half));
  std::snprintf(win[2], sizeof win[2], "%d", int(cx + half));
  std::snprintf(win[3], sizeof win[3], "%d", int(cy - half));
  g_gdalSeconds = qvbench::RunQuiet({"gdal_translate", "-q", "-of", "GTiff", "-projwin", win[0],
                                     win[1], win[2], win[3], g_tiff, g_folder + "/gdal.tif"});
  if (g_gdalSeconds > 0) state.counters["gdal_translate_Mpixel/s"] = pixels / 1e6 / g_gdalSeconds;
  // And written as the export writes its TIFF: LZW in strips of 16 rows on every core.
  g_gdalSameSeconds = qvbench::RunQuiet(
      {"gdal_translate", "-q", "-of", "GTiff", "-co", "INTERLEAVE=PIXEL", "-co", "COMPRESS=LZW",
       "-co", "PROFILE=BASELINE", "-co", "NUM_THREADS=ALL_CPUS", "-co", "BLOCKYSIZE=16", "-projwin",
       win[0], win[1], win[2], win[3], g_tiff, g_folder + "/gdal-lzw.tif"});
}

// One full-HD paint at a scale, scrolled to the middle of the map.
void BM_Repaint(benchmark::State& state) {
  if (!g_view) {
    state.SkipWithError("no view");
    return;
  }
  BenchView& view = *g_view;
  view.m_nScale = int32_t(state.range(0));
  view.UpdateScrollSizes();
  // Scroll positions are tenths of a millimetre of the screen.
  const plat::Size total = view.GetTotalSize();
  const int dpi = std::max(1, view.GetWidget()->logicalDpiX());
  const int halfW = 960 * 254 / dpi, halfH = 540 * 254 / dpi;
  view.ScrollToPosition(plat::Point{std::max(0, total.cx / 2 - halfW), std::max(0, total.cy / 2 - halfH)});
  QImage screen(1920, 1080, QImage::Format_RGB32);
  // The first paint at a scale loads the tiles and makes their screen copies.
  const auto t0 = std::chrono::steady_clock::now();
  {
    screen.fill(Qt::white);
    QPainter painter(&screen);
    plat::DC dc(&painter);
    view.OnPrepareDC(&dc, nullptr);
    view.OnDraw(&dc);
  }
  state.counters["first_paint_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  for (auto _ : state) {
    screen.fill(Qt::white);
    QPainter painter(&screen);
    plat::DC dc(&painter);
    view.OnPrepareDC(&dc, nullptr);
    view.OnDraw(&dc);
  }
  // How much of the screen the map covered in the last paint (a blank paint would be fast).
  int64_t drawn = 0;
  for (int y = 0; y < screen.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
    for (int x = 0; x < screen.width(); ++x) drawn += (line[x] & 0xFFFFFF) != 0xFFFFFF;
  }
  state.counters["drawn_%"] = 100.0 * double(drawn) / (double(screen.width()) * screen.height());
  state.counters["peak_MB"] = PeakMegabytes();
}


// ------------------------------------------------------------ the shaded grid view

constexpr int32_t kShadeSpacing = 25;  // metres
constexpr int kShadeLevels = 20;
std::string g_gridPath;
CGridData g_gridData;  // outlives the view
CGridView* g_gridView = nullptr;
double g_shadeMs[3] = {-1, -1, -1};  // unchanged, pan, zoom

// Rolling hills and a fine ripple, as float heights, written as a grid file.
bool WriteShadeGrid(std::vector<double>& levels) {
  const int32_t n = g_shade;
  CGridData g;
  if (!g.CreateGrid(g_gridPath, "GTH1", 4, n, n, 1, 0, 256, 0, nullptr)) return false;
  const int32_t x0 = 400000, y0 = 5500000;
  if (!g.SetXYZGrid(x0, y0, 1, x0 + kShadeSpacing * (n - 1), y0 + kShadeSpacing * (n - 1), 1,
                    kShadeSpacing, kShadeSpacing, 1, n, n, 1, 1))
    return false;
  g.SetLevel(1);
  std::vector<float> row(static_cast<size_t>(n));
  float lo = 1e30f, hi = -1e30f;
  for (int32_t j = 0; j < n; ++j) {
    for (int32_t i = 0; i < n; ++i) {
      const double x = i, y = j;
      const float h =
          static_cast<float>(300 + 150 * std::sin(x / 310) * std::cos(y / 420) +
                             40 * std::sin(x / 70 + y / 95) + 8 * std::cos(x / 13 - y / 17));
      row[static_cast<size_t>(i)] = h;
      lo = std::min(lo, h);
      hi = std::max(hi, h);
    }
    if (!g.WriteRow(j + 1, row.data())) return false;
  }
  if (!g.CloseGrid(true)) return false;
  const double step = (hi - lo) / (kShadeLevels + 1);
  levels.clear();
  for (int k = 0; k <= kShadeLevels; ++k) levels.push_back(std::round(lo + k * step));
  levels.resize(kShadeLevels);
  return true;
}

bool OpenGridView() {
  std::vector<double> levels;
  if (!WriteShadeGrid(levels)) return false;
  auto* view = new CGridView;
  view->m_pGridData = &g_gridData;
  view->m_strGridPath = g_gridPath;
  view->m_nGridMode = 0;
  view->m_bFrame = 0;
  view->Create(nullptr, false);
  view->GetWidget()->resize(1920, 1080);
  view->GetWidget()->show();
  QApplication::processEvents();
  view->OnInitialUpdate();
  if (!view->HasRows()) {
    delete view;
    return false;
  }
  // Shading only, laid opaquely over the view.
  view->m_bGridShown = 1;
  view->m_bShadeShown = 1;
  view->m_bContourShown = 0;
  CContourControl& cc = *view->m_pContourControl;
  cc.m_bShading = 1;
  cc.m_bOpaque = 1;
  cc.m_nTransparency = 0;
  cc.m_nShadeFlags = 0;
  cc.m_pShadeLevels = levels;
  cc.m_nShadeCount = kShadeLevels;
  cc.m_ppShadeColours.clear();
  for (int k = 0; k < kShadeLevels; ++k)
    cc.m_ppShadeColours.push_back(0xFF000000u | ((40 + 10 * k) << 16) | ((230 - 9 * k) << 8) |
                                  (90 + 7 * k));
  cc.m_bShadeChanged = 1;
  g_gridView = view;
  return true;
}

// One full-HD paint of the grid view.
double PaintGridView(QImage& screen) {
  const auto t0 = std::chrono::steady_clock::now();
  screen.fill(Qt::white);
  QPainter painter(&screen);
  plat::DC dc(&painter);
  g_gridView->OnPrepareDC(&dc, nullptr);
  g_gridView->OnDraw(&dc);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Scrolls the grid view to a position (tenths of a millimetre of the screen) about the middle.
void ScrollGridView(int dx, int dy) {
  CGridView& view = *g_gridView;
  const plat::Size total = view.GetTotalSize();
  const int dpi = std::max(1, view.GetWidget()->logicalDpiX());
  const int halfW = 960 * 254 / dpi, halfH = 540 * 254 / dpi;
  view.ScrollToPosition(
      plat::Point{std::max(0, total.cx / 2 - halfW + dx), std::max(0, total.cy / 2 - halfH + dy)});
}

// The scale at which the grid is about twice the window's width: every cell shown is shaded.
int32_t CloseScale() {
  const int dpi = std::max(1, g_gridView->GetWidget()->logicalDpiX());
  const double gridCm = double(kShadeSpacing) * (g_shade - 1) * 100.0;
  const double windowCm = 1920.0 / dpi * 2.54;
  return std::max<int32_t>(1000, int32_t(gridCm / (2 * windowCm) / 1000) * 1000);
}

// Repaints of the shaded grid: 0 unchanged (the image already made), 1 after a pan of a
// fifth of the window, 2 after a zoom (between two scales).
void BM_ShadeRepaint(benchmark::State& state) {
  if (!g_gridView) {
    state.SkipWithError("no grid view");
    return;
  }
  CGridView& view = *g_gridView;
  const int mode = int(state.range(0));
  const int32_t close = CloseScale();
  view.m_nScale = close;
  view.UpdateScrollSizes();
  ScrollGridView(0, 0);
  QImage screen(1920, 1080, QImage::Format_RGB32);
  state.counters["first_paint_ms"] = PaintGridView(screen);
  const int dpi = std::max(1, view.GetWidget()->logicalDpiX());
  const int panX = 384 * 254 / dpi, panY = 216 * 254 / dpi;  // a fifth of the window
  double total = 0;
  int64_t n = 0;
  for (auto _ : state) {
    if (mode == 1) {
      ScrollGridView((n % 2) ? 0 : panX, (n % 2) ? 0 : panY);
    } else if (mode == 2) {
      view.m_nScale = (n % 2) ? close : close * 2;
      view.UpdateScrollSizes();
      ScrollGridView(0, 0);
    }
    const double ms = PaintGridView(screen);
    state.SetIterationTime(ms / 1000);
    total += ms;
    ++n;
  }
  g_shadeMs[mode] = total / double(std::max<int64_t>(1, n));
  int64_t shaded = 0;
  for (int y = 0; y < screen.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
    for (int x = 0; x < screen.width(); ++x) shaded += (line[x] & 0xFFFFFF) != 0xFFFFFF;
  }
  state.counters["scale"] = double(close);
  state.counters["shaded_%"] = 100.0 * double(shaded) / (double(screen.width()) * screen.height());
  state.counters["ms/repaint"] = g_shadeMs[mode];
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--size=", 7) == 0)
      g_size = std::atoi(argv[i] + 7);
    else if (std::strncmp(argv[i], "--export=", 9) == 0)
      g_export = std::atoi(argv[i] + 9);
    else if (std::strncmp(argv[i], "--shade=", 8) == 0)
      g_shade = std::atoi(argv[i] + 8);
    else
      rest.push_back(argv[i]);
  }
  if (g_size < 64) g_size = 64;
  g_export = std::max(16, std::min(g_export, g_size - 4));
  g_export -= g_export % 4;
  g_folder =
      (std::filesystem::temp_directory_path() / ("qvbench-mapview-" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(g_folder);
  g_tiff = g_folder + "/source.tif";
  std::clog.setstate(std::ios::badbit);  // the archive code's trace lines
  std::cout << "Generating " << g_size << " x " << g_size << " RGB GeoTIFF..." << std::endl;
  if (!qvbench::GenerateMapInChild(g_tiff, g_size, true)) {
    std::cerr << "cannot write " << g_tiff << "\n";
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_TIME, "C");
  GDALAllRegister();
  GDALSetCacheMax64(int64_t(64) << 20);
  std::cout << "Tiling it into a map archive..." << std::endl;
  // Also in a child: the archive builder's band buffers are not the view's memory.
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t builder = fork();
  if (builder == 0) {
    qvma::MapArchiveCreate creator;
    const bool built = creator.New(g_tiff, 1, nullptr);
    if (!built) std::cerr << creator.GetErrorMessage() << "\n";
    _exit(built ? 0 : 1);
  }
  int status = 0;
  if (builder < 0 || waitpid(builder, &status, 0) != builder || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::cerr << "cannot tile " << g_tiff << "\n";
    return 1;
  }
  std::cout << "Archive built in "
            << std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count()
            << " s" << std::endl;
  plat::SetMessageService(std::make_unique<plat::ScriptedMessageService>());
  if (!OpenView()) {
    std::cerr << "cannot open the map archive in a view\n";
    return 1;
  }
  g_gridPath = g_folder + "/shade.gth";
  if (g_shade >= 16) {
    std::cout << "Writing a " << g_shade << " x " << g_shade << " height grid..." << std::endl;
    if (!OpenGridView()) {
      std::cerr << "cannot open " << g_gridPath << " in a grid view\n";
      std::error_code ec;
      std::filesystem::remove_all(g_folder, ec);
      return 1;
    }
  }
  int n = int(rest.size());
  benchmark::Initialize(&n, rest.data());
  benchmark::RegisterBenchmark("ExportBands", BM_ExportBands)
      ->Iterations(1)
      ->Unit(benchmark::kSecond)
      ->UseRealTime();
  for (int scale : {2000, 10000, 50000})
    benchmark::RegisterBenchmark("RepaintFullHD/scale", BM_Repaint)
        ->Arg(scale)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  if (g_gridView)
    for (const char* name : {"ShadeRepaintFullHD/unchanged", "ShadeRepaintFullHD/pan",
                             "ShadeRepaintFullHD/zoom"}) {
      static int mode = 0;
      benchmark::RegisterBenchmark(name, BM_ShadeRepaint)
          ->Arg(mode++)
          ->Iterations(10)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime();
    }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("Cutting the same window from the source:\n");
  qvbench::PrintRatio("gdal_translate -projwin vs band export", g_gdalSeconds, g_exportSeconds);
  qvbench::PrintRatio("the same, written LZW as the export", g_gdalSameSeconds, g_exportSeconds);
  if (g_gridView) {
    std::printf("%d x %d grid shaded at %d levels, full-HD repaint:\n", g_shade, g_shade,
                kShadeLevels);
    const char* what[3] = {"unchanged view", "after a pan", "after a zoom"};
    for (int k = 0; k < 3; ++k)
      if (g_shadeMs[k] >= 0) std::printf("  %-15s %8.1f ms\n", what[k], g_shadeMs[k]);
  }
  delete g_gridView;
  delete g_view;
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
  return 0;
}
