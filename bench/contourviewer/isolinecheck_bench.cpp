// The contour viewer's intersection check on a generated height file of nested closed
// contours (250 segments each, none crossing, so that the plain loop tests every pair),
// and on the same file with a few contours pushed across their neighbours: the indexed
// check, the plain all-pairs loop (once, at the full size and at a fifth of it, to show
// its quadratic growth), and reading and drawing that file.
//   isolinecheck_bench [--rings=N] [benchmark options]   (400 rings, 100,000 segments)
#include "contourviewer/contourintersections.h"
#include "contourviewer/isolinefile.h"
#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/dc.h"
#include "terrain/contours/mapcondatasource.h"
#include "terrain/levels/drawcontour.h"
#include "terrain/ui/display/contourdcoutput.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSegments = 250;
constexpr double kCentreEast = 400000, kCentreNorth = 5600000;
constexpr double kInnerRadius = 200, kSpacing = 10;
int g_rings = 400;

// Rings of 251 points (the first repeated at the end), radius growing by kSpacing; the
// crossing variant moves every 80th ring east by one and a half spacings.
std::unique_ptr<CMapConData> Rings(int rings, bool crossing) {
  auto set = std::make_unique<CMapConData>();
  set->m_nDataType = CMapConList::dtHeight;
  set->m_nContourType = CMapConList::ctNormal;
  set->m_strTitle = "Generated rings";
  for (int r = 0; r < rings; ++r) {
    const double radius = kInnerRadius + kSpacing * r;
    const double shift = crossing && r % 80 == 40 ? 1.5 * kSpacing : 0;
    auto c = std::make_unique<CMapContour>(100.0 + r, kSegments + 1);
    for (int i = 0; i <= kSegments; ++i) {
      const double a = 2 * M_PI * (i % kSegments) / kSegments;
      c->m_Eastings.push_back(std::round((kCentreEast + shift + radius * std::cos(a)) * 10) / 10);
      c->m_Northings.push_back(std::round((kCentreNorth + radius * std::sin(a)) * 10) / 10);
    }
    c->CalcExtents();
    set->AddContour(std::move(c));
    set->RegisterContour(100.0 + r, 0, static_cast<size_t>(r));
  }
  return set;
}

void Report(benchmark::State& state, const CMapConList& set, size_t pairs) {
  state.counters["segments"] = static_cast<double>(set.GetCount()) * kSegments;
  state.counters["pairs found"] = static_cast<double>(pairs);
}

void BM_IndexedCheck(benchmark::State& state) {
  const auto set = Rings(g_rings, state.range(0) != 0);
  size_t pairs = 0;
  for (auto _ : state) {
    const std::vector<ContourPair> found = FindIntersections(*set);
    pairs = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  Report(state, *set, pairs);
}

void BM_AllPairsLoop(benchmark::State& state) {
  const int rings = static_cast<int>(state.range(0));
  const auto set = Rings(rings, state.range(1) != 0);
  size_t pairs = 0;
  for (auto _ : state) {
    const std::vector<ContourPair> found = FindIntersectionsAllPairs(*set);
    pairs = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  Report(state, *set, pairs);
  const double segments = static_cast<double>(rings) * kSegments;
  state.counters["segment tests"] = segments * (segments - kSegments) / 2;
}

std::string g_file;

void BM_ReadFile(benchmark::State& state) {
  plat::ScopedScriptedMessages quiet;
  for (auto _ : state) {
    CQvIsolineFile file;
    if (!file.ReadContourFile(g_file)) state.SkipWithError("the generated file did not read");
    benchmark::DoNotOptimize(file.m_ConData.GetCount());
  }
}

// The whole file onto a full-HD view, every contour's level drawn, in the GDI way (draw
// mode 3, solid lines) or the GDI+ way (2, anti-aliased), with one contour selected.
void BM_Draw(benchmark::State& state) {
  const auto set = Rings(g_rings, false);
  CMapRegion region;
  region.SetRegion(static_cast<int32_t>(set->m_nWest), static_cast<int32_t>(set->m_nSouth),
                   static_cast<int32_t>(set->m_nEast), static_cast<int32_t>(set->m_nNorth));
  region.SetScale(10000);
  const MapRect extent = region.GetLogicalExtent();
  QImage image(1920, 1080, QImage::Format_RGB32);
  const int32_t drawMode = static_cast<int32_t>(state.range(0));
  const CMapContour* selected = state.range(1) ? set->GetContour(static_cast<size_t>(g_rings / 2))
                                               : nullptr;
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    plat::DC dc(&painter);
    dc.SetMapMode(plat::MM_ISOTROPIC);
    dc.SetWindowOrg(extent.left, extent.top);
    dc.SetWindowExt(extent.right - extent.left, extent.top - extent.bottom);
    dc.SetViewportExt(1080, -1080);
    CContourDCOutput out(&dc, drawMode, false);
    out.SetPen(0, 1, 0x000080);
    CDrawContour draw;
    draw.m_nDrawMode = drawMode;
    draw.m_bAllLevels = 1;
    draw.m_bPumpMessages = 0;
    draw.DrawContourDataLevels(&out, region, CMapConDataSource(*set), nullptr, 0, selected);
  }
  state.counters["contours"] = static_cast<double>(set->GetCount());
}

}  // namespace

BENCHMARK(BM_IndexedCheck)->Arg(0)->Arg(1)->ArgName("crossing")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllPairsLoop)
    ->Args({80, 0})
    ->Args({80, 1})
    ->ArgNames({"rings", "crossing"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw)->Args({3, 0})->Args({2, 0})->Args({3, 1})->ArgNames({"mode", "selected"})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strncmp(argv[i], "--rings=", 8) == 0)
      g_rings = std::max(2, std::atoi(argv[i] + 8));
    else
      rest.push_back(argv[i]);
  }
  argc = static_cast<int>(rest.size());
  argv = rest.data();
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  // The plain loop once at the full size: the figure the index saves.
  benchmark::RegisterBenchmark("BM_AllPairsLoop/full", BM_AllPairsLoop)
      ->Args({g_rings, 0})
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  g_file = plat::JoinPath(plat::TempFolder(), "qv_isolinecheck_bench.cth");
  if (Rings(g_rings, false)->WriteFile(g_file, CMapConList::fmtOwn, 0) != 1) {
    std::fprintf(stderr, "could not write %s\n", g_file.c_str());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  plat::RemoveFile(g_file);
  return 0;
}
