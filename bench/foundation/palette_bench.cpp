// Colour mapping of a 4000 x 4000 true-colour map: the palette on its own (counting,
// building, mapping rows in memory) and the whole ConvertTo256 from a GeoTIFF to an
// 8-bit GeoTIFF. Reports Mpixel/s.
#include "foundation/images/geoimage.h"
#include "foundation/images/palette.h"

#include <benchmark/benchmark.h>
#include <gdal.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSide = 4000;
constexpr double kPixels = double(kSide) * kSide;

// A map-like picture: smooth shading with a few hundred distinct cells and sharp lines.
const std::vector<uint8_t>& MapPixels() {
  static const std::vector<uint8_t> px = [] {
    std::vector<uint8_t> v(static_cast<size_t>(kSide) * kSide * 3);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        uint8_t* p = &v[(static_cast<size_t>(y) * kSide + x) * 3];
        const bool line = (x % 250) < 2 || (y % 250) < 2;
        p[0] = line ? 20 : static_cast<uint8_t>(120 + (x / 40) % 100);        // B
        p[1] = line ? 20 : static_cast<uint8_t>(140 + (y / 50) % 90);         // G
        p[2] = line ? 200 : static_cast<uint8_t>(160 + ((x + y) / 90) % 80);  // R
      }
    return v;
  }();
  return px;
}

void BM_PaletteBuildAndMap(benchmark::State& state) {
  const auto& px = MapPixels();
  std::vector<uint8_t> idx(static_cast<size_t>(kSide) * kSide);
  for (auto _ : state) {
    qvma::Palette p;
    p.ClearHistogram();
    p.AddScanLines(kSide, kSide, kSide * 3, px.data(), true);
    p.Build256();
    p.MapPixels(kSide * kSide, px.data(), true, idx.data());
    benchmark::DoNotOptimize(idx.data());
  }
  state.counters["Mpixel/s"] =
      benchmark::Counter(kPixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PaletteBuildAndMap)->Unit(benchmark::kMillisecond);

void BM_PaletteMapPlainTable(benchmark::State& state) {
  const auto& px = MapPixels();
  std::vector<uint8_t> idx(static_cast<size_t>(kSide) * kSide);
  qvma::Palette p;
  uint32_t table[256];
  for (uint32_t i = 0; i < 256; ++i) table[i] = (i * 2654435761u) & 0xFFFFFF;
  p.SetEntries(table);
  for (auto _ : state) {
    p.MapPixels(kSide * kSide, px.data(), true, idx.data());
    benchmark::DoNotOptimize(idx.data());
  }
  state.counters["Mpixel/s"] =
      benchmark::Counter(kPixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PaletteMapPlainTable)->Unit(benchmark::kMillisecond);

// The Part's per-pixel rule, one GetIndex call a pixel, for comparison.
void BM_PaletteGetIndexPerPixel(benchmark::State& state) {
  const auto& px = MapPixels();
  qvma::Palette p;
  p.ClearHistogram();
  p.AddScanLines(kSide, kSide, kSide * 3, px.data(), true);
  p.Build256();
  const int rows = 250;  // a sixteenth of the image keeps the run short
  for (auto _ : state) {
    unsigned sum = 0;
    for (size_t i = 0; i < static_cast<size_t>(kSide) * rows; ++i)
      sum += p.GetIndex(px[3 * i + 2], px[3 * i + 1], px[3 * i]);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["Mpixel/s"] =
      benchmark::Counter(double(kSide) * rows / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PaletteGetIndexPerPixel)->Unit(benchmark::kMillisecond);

// The benchmark's folder, removed at exit.
struct BenchFolder {
  BenchFolder() {
    const std::string base = (std::filesystem::temp_directory_path() / "qvbenchXXXXXX").string();
    std::vector<char> tmpl(base.begin(), base.end());
    tmpl.push_back('\0');
    path = mkdtemp(tmpl.data());
  }
  ~BenchFolder() { std::filesystem::remove_all(path); }
  std::string path;
};

std::string MakeSource() {
  static BenchFolder folder;
  static const std::string path = [] {
    GDALAllRegister();
    const std::string dir = folder.path;
    const std::string p = dir + "/map.tif";
    qvma::GeoImage im;
    im.Create(p, kSide, kSide, 24, true);
    const double geo[6] = {400000, 1, 0, 6204000, 0, -1};
    im.SetGeoTransform(geo);
    const auto& px = MapPixels();
    // WriteScanLines123 takes bottom-up rows; write one row at a time.
    for (int y = 0; y < kSide; ++y)
      im.WriteScanLines123(y, 1, kSide * 3, &px[static_cast<size_t>(y) * kSide * 3]);
    im.Close();
    return p;
  }();
  return path;
}

// Converts the source map through a palette built from its colours, or through the same
// entries set from outside (a colour scale, another map's palette: each colour is mapped
// to its nearest entry).
void ConvertTo256(benchmark::State& state, bool plainTable) {
  const std::string src = MakeSource();
  const std::string out = src.substr(0, src.size() - 4) + (plainTable ? "_plain.tif" : "_256.tif");
  qvma::GeoImage im;
  im.OpenImage(src);
  qvma::Palette built;
  built.ClearHistogram();
  im.CountColours(&built);
  built.Build256();
  qvma::Palette plain;
  plain.SetEntries(built.m_entries);
  qvma::Palette* p = plainTable ? &plain : &built;
  for (auto _ : state) {
    if (!im.ConvertTo256(out, p)) state.SkipWithError("ConvertTo256 failed");
  }
  state.counters["Mpixel/s"] =
      benchmark::Counter(kPixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ConvertTo256(benchmark::State& state) { ConvertTo256(state, false); }
BENCHMARK(BM_ConvertTo256)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ConvertTo256PlainTable(benchmark::State& state) { ConvertTo256(state, true); }
BENCHMARK(BM_ConvertTo256PlainTable)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
