// Reading contour files of 1,000,000 points: DXF, ArcInfo E00 and a shapefile, written first
// (DXF and E00 by the suite's own writers, the shapefile through shapelib), each beside
// GDAL's OGR reading the same file in the same run: in-process through the OGR API (every
// feature, its geometry's points and its fields), and ogrinfo as a process. Reports points
// per second and the peak resident memory, then each ratio OGR time / ours.
#include "bench/outsidetool.h"

#include "mapdata/formats/arcattributechoice.h"
#include "mapdata/formats/arce00contour.h"
#include "mapdata/formats/arce00output.h"
#include "mapdata/formats/arcshape.h"
#include "mapdata/formats/dxf14contour.h"
#include "mapdata/formats/dxfoutput.h"
#include "mapdata/formats/textoutput.h"
#include "platform/paths.h"

#include <benchmark/benchmark.h>
#include <gdal.h>
#include <ogr_api.h>
#include <shapefil.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// Times whole reads of the same contour set in three formats, by the suite's readers and by GDAL.
// Each file is written when a benchmark first asks for its path, outside the timed part, and is
// then shared by the benchmarks of that format. TimeReads and BM_Ogrinfo store the mean seconds
// per read in g_seconds under keys such as "dxf/ours" and "dxf/ogr". After the run main pairs
// these keys to print the ratios, then removes the files listed in g_created.
constexpr int kLines = 1000;
constexpr int kPointsPerLine = 1000;

// The files written, removed at the end.
std::vector<std::string> g_created;

// Circles about one centre with radius 10 + line, so from 10 to 1009, which never cross. The last
// point stops one step (0.36 degrees) before the first, so the line is not closed by a repeated
// point.
void LinePoints(int line, std::vector<double>& x, std::vector<double>& y) {
  x.resize(kPointsPerLine);
  y.resize(kPointsPerLine);
  for (int k = 0; k < kPointsPerLine; ++k) {
    double a = k * 2 * M_PI / kPointsPerLine;
    x[k] = 500000.0 + (10.0 + line) * std::cos(a);
    y[k] = 6000000.0 + (10.0 + line) * std::sin(a);
  }
}

// The static is set by a lambda that runs on the first call only, so the file is written once
// although the library may call a benchmark function several times. The returned reference stays
// valid for the rest of the run.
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
    // WritePolylineStart, WriteVertex and SEQEND below form entities, so the ENTITIES section has
    // to be open before the first line; an empty BLOCKS section precedes it.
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
    g_created.push_back(p);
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
    // The record starting with -1 ends the ARC section; without it a reader would take the LOG
    // lines for another arc.
    out.Write("        -1         0         0         0         0         0         0\n");
    out.Write("LOG  2\nbenchmark\n~\nEOL\nIFO  3\n");
    w.WriteAAT();
    w.WriteBND();
    out.Write("EOI\nEOS\n");
    out.Commit();
    g_created.push_back(p);
    return p;
  }();
  return path;
}

// One arc shape per line with its height in the attribute HEIGHT.
const std::string& ShpFile() {
  static std::string path = [] {
    const std::string base = plat::JoinPath(plat::TempFolder(), "qv_bench_contours");
    SHPHandle shp = SHPCreate(base.c_str(), SHPT_ARC);
    DBFHandle dbf = DBFCreate(base.c_str());
    if (!shp || !dbf) {
      std::fprintf(stderr, "cannot write %s.shp\n", base.c_str());
      if (shp) SHPClose(shp);
      if (dbf) DBFClose(dbf);
      // The static keeps this empty path, so a failed creation is not tried again in the same run.
      return std::string();
    }
    const int field = DBFAddField(dbf, "HEIGHT", FTDouble, 10, 1);
    std::vector<double> x, y;
    for (int i = 0; i < kLines; ++i) {
      LinePoints(i, x, y);
      SHPObject* obj = SHPCreateSimpleObject(SHPT_ARC, kPointsPerLine, x.data(), y.data(), nullptr);
      // Shape number -1 appends. The record number returned is used for the attribute row, which
      // keeps each height beside its own shape.
      const int record = SHPWriteObject(shp, -1, obj);
      SHPDestroyObject(obj);
      DBFWriteDoubleAttribute(dbf, record, field, i);
    }
    // Shapelib completes the file headers on closing, so both handles are closed before the path
    // is handed to a reader.
    SHPClose(shp);
    DBFClose(dbf);
    for (const char* ext : {".shp", ".shx", ".dbf"}) g_created.push_back(base + ext);
    return base + ".shp";
  }();
  return path;
}

void ReportMemory(benchmark::State& state, int64_t points) {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["points/s"] =
      benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
  // Linux gives ru_maxrss in kilobytes. It is the highest value since the process started, so a
  // benchmark also shows the peaks of those that ran before it.
  state.counters["peak_MB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Seconds per read, by the name of the format and the reader.
std::map<std::string, double> g_seconds;

// The library may call a benchmark repeatedly while it looks for a suitable iteration count. Each
// call overwrites the entry, so the last one counts.
void Record(const std::string& key, benchmark::State& state, double total) {
  if (state.iterations() > 0) g_seconds[key] = total / static_cast<double>(state.iterations());
}

// Times one whole read of the file per iteration; the read returns the points it handed
// over, or a negative value when it failed.
template <typename Read>
void TimeReads(benchmark::State& state, const std::string& key, Read read) {
  int64_t points = 0;
  double total = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    // The read callback opens the file and builds its reader itself, so both are part of the time.
    // A failed read returns before Record, which leaves this call without an entry.
    const int64_t n = read();
    if (n < 0) {
      state.SkipWithError(("cannot read for " + key).c_str());
      return;
    }
    points += n;
    total += qvbench::SecondsSince(t0);
  }
  ReportMemory(state, points);
  Record(key, state, total);
}

void BM_ReadDxf(benchmark::State& state) {
  const std::string& path = DxfFile();
  TimeReads(state, "dxf/ours", [&]() -> int64_t {
    std::ifstream in(path, std::ios::binary);
    CDXF14Contour r;
    r.m_bCheckVertexHeights = true;
    if (r.ReadHeader(in) != 0) return -1;
    int64_t points = 0;
    for (;;) {
      int32_t n = 0;
      double h = 0;
      // A nonzero result or an empty contour ends the read, and the points so far are returned;
      // only a header failure counts as a failed read.
      if (r.ReadNextContour(n, h) != 0 || n < 1) return points;
      points += n;
      benchmark::DoNotOptimize(r.GetPoints());
    }
  });
}
BENCHMARK(BM_ReadDxf)->Unit(benchmark::kMillisecond);

void BM_ReadE00(benchmark::State& state) {
  const std::string& path = E00File();
  ScopedScriptedAttributeChoice choice;
  // The buffers live outside the callback and only grow, so after the first read no allocation is
  // timed.
  std::vector<double> x, y;
  TimeReads(state, "e00/ours", [&]() -> int64_t {
    // One answer is queued for each read, before ChooseHeightAttribute, so that the choice of
    // attribute is answered by the script.
    choice.QueueAnswer(1);
    std::ifstream in(path, std::ios::binary);
    CArcE00Contour r;
    if (r.ChooseHeightAttribute(in) != 0) return -1;
    int64_t points = 0;
    for (;;) {
      int32_t n = 0;
      double h = 0;
      if (r.ReadArcHeight(n, h) != 0 || n < 1) return points;
      if (x.size() < static_cast<size_t>(n)) x.resize(n), y.resize(n);
      if (!r.ReadArcPoints(n, x.data(), y.data(), false, false)) return points;
      points += n;
    }
  });
}
BENCHMARK(BM_ReadE00)->Unit(benchmark::kMillisecond);

void BM_ReadShp(benchmark::State& state) {
  const std::string& path = ShpFile();
  ScopedScriptedAttributeChoice choice;
  std::vector<double> x, y;
  TimeReads(state, "shp/ours", [&]() -> int64_t {
    choice.QueueAnswer(1);
    CArcShape r;
    r.m_strPath = path;
    if (r.ReadShapes() != 0 || r.ChooseHeightAttribute(0) != 0) return -1;
    int64_t points = 0;
    for (;;) {
      int32_t n = 0;
      double h = 0;
      // Here only the result ends the loop; the point count is not tested as in the other two
      // readers.
      if (r.GetNextContour(n, h) != 0) return points;
      if (x.size() < static_cast<size_t>(n)) x.resize(n), y.resize(n);
      r.ReadContourPoints(n, x.data(), y.data());
      points += n;
    }
  });
}
BENCHMARK(BM_ReadShp)->Unit(benchmark::kMillisecond);

// Every feature of every layer through the OGR API: its fields as reals and the points of
// its geometry (and of the parts of a collection) copied out, as our readers hand them over.
int64_t ReadWithOgr(const std::string& path) {
  GDALDatasetH ds =
      GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  if (!ds) return -1;
  int64_t points = 0;
  std::vector<double> x, y, z;
  double sum = 0;
  // Copies one geometry's points into buffers that grow to the largest size met. Geometries
  // without points of their own, such as collections, are passed over.
  auto take = [&](OGRGeometryH g) {
    const int n = OGR_G_GetPointCount(g);
    if (n <= 0) return;
    if (x.size() < static_cast<size_t>(n)) x.resize(n), y.resize(n), z.resize(n);
    OGR_G_GetPoints(g, x.data(), sizeof(double), y.data(), sizeof(double), z.data(),
                    sizeof(double));
    points += n;
  };
  for (int l = 0; l < GDALDatasetGetLayerCount(ds); ++l) {
    OGRLayerH layer = GDALDatasetGetLayer(ds, l);
    OGR_L_ResetReading(layer);
    while (OGRFeatureH f = OGR_L_GetNextFeature(layer)) {
      for (int k = 0; k < OGR_F_GetFieldCount(f); ++k) sum += OGR_F_GetFieldAsDouble(f, k);
      // The geometry and its parts belong to the feature, so they are used before OGR_F_Destroy
      // and not freed here. Parts are taken one level deep.
      if (OGRGeometryH g = OGR_F_GetGeometryRef(f)) {
        const int parts = OGR_G_GetGeometryCount(g);
        if (parts == 0) take(g);
        for (int k = 0; k < parts; ++k) take(OGR_G_GetGeometryRef(g, k));
      }
      OGR_F_Destroy(f);
    }
  }
  GDALClose(ds);
  // Using the sum keeps the compiler from dropping the field reads.
  benchmark::DoNotOptimize(sum);
  return points;
}

// Takes the function that makes the file, not a path: the captures below are evaluated at program
// start, and this way a file is written only if its benchmark runs.
void BM_OgrApi(benchmark::State& state, const std::string& (*file)(), const char* key) {
  const std::string& path = file();
  TimeReads(state, std::string(key) + "/ogr", [&] { return ReadWithOgr(path); });
}
BENCHMARK_CAPTURE(BM_OgrApi, dxf, DxfFile, "dxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OgrApi, e00, E00File, "e00")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OgrApi, shp, ShpFile, "shp")->Unit(benchmark::kMillisecond);

// ogrinfo reading every feature; fields off and the geometry as a point-count summary, so
// that its time is reading, not printing a million coordinates (output goes to /dev/null).
void BM_Ogrinfo(benchmark::State& state, const std::string& (*file)(), const char* key) {
  const std::vector<std::string> argv = {"ogrinfo",    "-ro",           "-al", "-q",
                                         "-fields=NO", "-geom=SUMMARY", file()};
  double total = 0;
  for (auto _ : state) {
    const double s = qvbench::RunQuiet(argv);
    if (s < 0) {
      state.SkipWithError("ogrinfo did not run");
      return;
    }
    // RunQuiet measures the process itself, so its result is handed over as manual time; the
    // registrations need UseManualTime for it to count.
    state.SetIterationTime(s);
    total += s;
  }
  Record(std::string(key) + "/ogrinfo", state, total);
}
BENCHMARK_CAPTURE(BM_Ogrinfo, dxf, DxfFile, "dxf")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Ogrinfo, e00, E00File, "e00")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_Ogrinfo, shp, ShpFile, "shp")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Unknown options end the program here, before a benchmark has written its file.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  GDALAllRegister();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nReading %d lines of %d points, OGR time / our time:\n", kLines, kPointsPerLine);
  for (const char* format : {"dxf", "e00", "shp"}) {
    const auto ours = g_seconds.find(std::string(format) + "/ours");
    // A filter or a failed read can leave a key out, so the format or the single ratio is then
    // skipped. find is used because operator[] would add a zero entry.
    if (ours == g_seconds.end()) continue;
    for (const auto& [tool, name] : {std::pair{"ogr", "OGR API"}, {"ogrinfo", "ogrinfo process"}}) {
      const auto it = g_seconds.find(std::string(format) + "/" + tool);
      if (it == g_seconds.end()) continue;
      const std::string label = std::string(format) + ", " + name;
      qvbench::PrintRatio(label.c_str(), it->second, ours->second);
    }
  }
  // The list holds only files that were really written, so formats left out by a filter need no
  // special case.
  for (const std::string& p : g_created) plat::RemoveFile(p);
  return 0;
}
