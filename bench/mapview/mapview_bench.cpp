// Map view export and repaint over the map archive of a generated RGB GeoTIFF.
//   mapview_bench [--size=N] [--export=M] [benchmark options]
// N pixels a side of the source (20000 by default, 0.5 m pixels), M pixels a side of the
// exported image (12000 by default: six bands). The archive is built once per run.
// Reports megapixels per second and the peak memory of the export (with gdal_translate
// cutting the same window from the source as a yardstick), and milliseconds per full-HD
// repaint at three scales.
#include "bench/generatedmap.h"
#include "bench/outsidetool.h"
#include "foundation/globalvars.h"
#include "foundation/images/maplist.h"
#include "mapdata/archive/maparchivecreate.h"
#include "mapview/exportbands.h"
#include "mapview/ui/mapview.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <gdal.h>

#include <chrono>
#include <clocale>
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
constexpr double kPixel = 0.5;
constexpr double kWest = 500000, kNorth = 6000000;
std::string g_folder;
std::string g_tiff;
double g_gdalSeconds = 0;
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

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--size=", 7) == 0)
      g_size = std::atoi(argv[i] + 7);
    else if (std::strncmp(argv[i], "--export=", 9) == 0)
      g_export = std::atoi(argv[i] + 9);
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
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("Cutting the same window from the source:\n");
  qvbench::PrintRatio("gdal_translate -projwin vs band export", g_gdalSeconds, g_exportSeconds);
  delete g_view;
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
  return 0;
}
