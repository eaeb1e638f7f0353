// Reading contour files of 1,000,000 points: DXF and ArcInfo E00, written first by the
// suite's own writers. Reports points per second and the peak resident memory.
#include "mapdata/formats/arcattributechoice.h"
#include "mapdata/formats/arce00contour.h"
#include "mapdata/formats/arce00output.h"
#include "mapdata/formats/dxf14contour.h"
#include "mapdata/formats/dxfoutput.h"
#include "mapdata/formats/textoutput.h"
#include "platform/paths.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kLines = 1000;
constexpr int kPointsPerLine = 1000;

void LinePoints(int line, std::vector<double>& x, std::vector<double>& y) {
  x.resize(kPointsPerLine);
  y.resize(kPointsPerLine);
  for (int k = 0; k < kPointsPerLine; ++k) {
    double a = k * 2 * M_PI / kPointsPerLine;
    x[k] = 500000.0 + (10.0 + line) * std::cos(a);
    y[k] = 6000000.0 + (10.0 + line) * std::sin(a);
  }
}

const std::string& DxfFile() {
  static std::string path = [] {
    std::string p = plat::JoinPath(plat::TempFolder(), "qv_bench_contours.dxf");
    CFileOutput out;
    out.Begin(p);
    CDXFOutput w;
    w.m_pFile = &out;
    w.m_dXMin = 499000, w.m_dYMin = 5999000, w.m_dXMax = 501100, w.m_dYMax = 6001100;
    w.m_strTitle = "benchmark";
    w.WriteHeader();
    w.WriteTables();
    out.Write("  0\nSECTION\n  2\nBLOCKS\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n");
    std::vector<double> x, y;
    for (int i = 0; i < kLines; ++i) {
      LinePoints(i, x, y);
      w.WritePolylineStart(i);
      for (int k = 0; k < kPointsPerLine; ++k) w.WriteVertex(x[k], y[k], i);
      out.Write("  0\nSEQEND\n");
    }
    out.Write("  0\nENDSEC\n  0\nEOF\n");
    out.Commit();
    return p;
  }();
  return path;
}

const std::string& E00File() {
  static std::string path = [] {
    std::string p = plat::JoinPath(plat::TempFolder(), "qv_bench_contours.e00");
    CFileOutput out;
    out.Begin(p);
    CARCE00Output w;
    w.m_pFile = &out;
    w.SetFileName(p);
    w.SetContourCount(kLines);
    w.m_dXMin = 499000, w.m_dYMin = 5999000, w.m_dXMax = 501100, w.m_dYMax = 6001100;
    out.Write("EXP  0 " + p + "\nARC  3\n");
    std::vector<double> x, y;
    for (int i = 0; i < kLines; ++i) {
      LinePoints(i, x, y);
      w.WriteArc(kPointsPerLine, x.data(), y.data(), i);
    }
    out.Write("        -1         0         0         0         0         0         0\n");
    out.Write("LOG  2\nbenchmark\n~\nEOL\nIFO  3\n");
    w.WriteAAT();
    w.WriteBND();
    out.Write("EOI\nEOS\n");
    out.Commit();
    return p;
  }();
  return path;
}

void ReportMemory(benchmark::State& state, int64_t points) {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["points/s"] =
      benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
  state.counters["peak_MB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_ReadDxf(benchmark::State& state) {
  const std::string& path = DxfFile();
  int64_t points = 0;
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    CDXF14Contour r;
    r.m_bCheckVertexHeights = true;
    if (r.ReadHeader(in) != 0) state.SkipWithError("header");
    for (;;) {
      int32_t n = 0;
      double h = 0;
      if (r.ReadNextContour(n, h) != 0 || n < 1) break;
      points += n;
      benchmark::DoNotOptimize(r.GetPoints());
    }
  }
  ReportMemory(state, points);
}
BENCHMARK(BM_ReadDxf)->Unit(benchmark::kMillisecond);

void BM_ReadE00(benchmark::State& state) {
  const std::string& path = E00File();
  ScopedScriptedAttributeChoice choice;
  int64_t points = 0;
  std::vector<double> x, y;
  for (auto _ : state) {
    choice.QueueAnswer(1);
    std::ifstream in(path, std::ios::binary);
    CArcE00Contour r;
    if (r.ChooseHeightAttribute(in) != 0) state.SkipWithError("header");
    for (;;) {
      int32_t n = 0;
      double h = 0;
      if (r.ReadArcHeight(n, h) != 0 || n < 1) break;
      if (x.size() < static_cast<size_t>(n)) x.resize(n), y.resize(n);
      if (!r.ReadArcPoints(n, x.data(), y.data(), false, false)) break;
      points += n;
    }
  }
  ReportMemory(state, points);
}
BENCHMARK(BM_ReadE00)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
