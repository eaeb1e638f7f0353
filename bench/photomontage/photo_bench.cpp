// Photograph rotation and reprojection on a generated 6000 x 4000 photograph, on one core
// and on all, beside scipy.ndimage doing the same work on the same pixels in the same run.
#include "bench/outsidetool.h"
#include "foundation/errors/logstream.h"
#include "foundation/images/dibimage.h"
#include "foundation/images/geoimage.h"
#include "foundation/threading/parallelfor.h"
#include "photomontage/photo/photocontrol.h"
#include "photomontage/photo/photoreprojection.h"

#include <benchmark/benchmark.h>
#include <gdal.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWidth = 6000, kHeight = 4000;
constexpr float kTilt = 2.5f;
// The full angle. The scipy script is given half of it, 30.000.
constexpr double kIncluded = 60.0;

std::string Folder() {
  static const std::string folder = [] {
    char name[] = "/tmp/photo_bench_XXXXXX";
    return std::string(mkdtemp(name) ? name : "/tmp");
  }();
  return folder;
}

// The photograph as R, G, B rows, and its TIFF and raw copies.
const std::vector<uint8_t>& Pixels() {
  // The one source of the picture: the TIFF, the raw file and the in-memory image are all filled
  // from it, so each program works on the same pixels.
  static const std::vector<uint8_t> rgb = [] {
    std::vector<uint8_t> p(size_t(kWidth) * kHeight * 3);
    // Each index fills one row of its own. Since y is a size_t, the offset is computed in that
    // type too.
    qvma::ParallelFor(kHeight, [&](size_t y) {
      for (int32_t x = 0; x < kWidth; ++x) {
        uint8_t* o = p.data() + (y * kWidth + x) * 3;
        // Red stays within 8 to 248 and blue within 28 to 228, so the casts do not wrap. Green
        // wraps on purpose through the mask: x = 40, y = 0 gives 280, stored as 24.
        o[0] = static_cast<uint8_t>(128 + 120 * std::sin(x * 0.011 + y * 0.003));
        o[1] = static_cast<uint8_t>((x * 7 + y * 3) & 255);
        o[2] = static_cast<uint8_t>(128 + 100 * std::cos(y * 0.017));
      }
    });
    return p;
  }();
  return rgb;
}

const std::string& PhotoFile() {
  static const std::string path = [] {
    const std::string file = Folder() + "/photo.tif";
    // The drivers have to be registered before GTiff can be looked up by name.
    GDALAllRegister();
    GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), file.c_str(), kWidth, kHeight, 3,
                                 GDT_Byte, nullptr);
    if (ds) {
      // The spacings describe interleaved pixels: 3 bytes to the next pixel, 18,000 to the next
      // row, 1 to the next band. GDAL takes one non-const pointer for reading and writing, hence
      // the cast, but GF_Write only reads the buffer.
      if (GDALDatasetRasterIO(ds, GF_Write, 0, 0, kWidth, kHeight,
                              const_cast<uint8_t*>(Pixels().data()), kWidth, kHeight, GDT_Byte,
                              3, nullptr, 3, 3 * kWidth, 1) != CE_None)
        std::fprintf(stderr, "photo_bench: the photograph could not be written\n");
      // Closing writes out what GDAL still holds, so it must happen before the path is handed to a
      // reader.
      GDALClose(ds);
    }
    // The raw copy has no header, so the script is told the width and height on its command line.
    // The temporary stream closes the file at the end of the statement.
    std::ofstream(Folder() + "/photo.raw", std::ios::binary)
        .write(reinterpret_cast<const char*>(Pixels().data()),
               static_cast<std::streamsize>(Pixels().size()));
    return file;
  }();
  return path;
}

// Copies the shared pixels into the image row by row, swapping R, G, B to B, G, R. The row pointer
// is fetched anew for each row, so no assumption is made about the distance between rows.
void MakePicture(CDIBImage& im) {
  im.CreateImage(24, kWidth, kHeight, 0);
  for (int32_t y = 0; y < kHeight; ++y) {
    const uint8_t* in = Pixels().data() + size_t(y) * kWidth * 3;
    uint8_t* out = im.GetImageRow(y);
    for (int32_t x = 0; x < kWidth; ++x)
      out[3 * x] = in[3 * x + 2], out[3 * x + 1] = in[3 * x + 1], out[3 * x + 2] = in[3 * x];
  }
}

// Seconds under the stage name and the thread argument, such as "reproject 0" for all cores. A
// later iteration overwrites an earlier one, so the last remains.
std::map<std::string, double> g_seconds;

void BM_RotateSeparate(benchmark::State& state) {
  CDIBImage src, dst;
  MakePicture(src);
  dst.CreateImage(24, kWidth, kHeight, 1);
  const unsigned threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    src.RotateInto(dst, kTilt, threads);
    g_seconds["rotate separate " + std::to_string(threads)] = qvbench::SecondsSince(t0);
  }
}
BENCHMARK(BM_RotateSeparate)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RotateInPlace(benchmark::State& state) {
  CDIBImage im;
  const unsigned threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    // The rotation overwrites its own source, so each iteration needs a new picture. Making it is
    // kept out of the library's timing and out of t0.
    state.PauseTiming();
    MakePicture(im);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    im.RotateInto(im, kTilt, threads);
    g_seconds["rotate in place " + std::to_string(threads)] = qvbench::SecondsSince(t0);
  }
}
BENCHMARK(BM_RotateInPlace)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PlanarToCylindrical(benchmark::State& state) {
  const unsigned threads = static_cast<unsigned>(state.range(0));
  int32_t wo = 0, ho = 0;
  // Computes the output size wo x ho from the projection and the angle. The output file has to be
  // created with it.
  qvph::ReprojectedSize(qvph::Projection::kPlanar, kIncluded, kWidth, kHeight, false, wo, ho);
  for (auto _ : state) {
    qvma::GeoImage in, out;
    in.OpenImage(PhotoFile());
    out.Create(Folder() + "/out24.bmp", wo, ho, 24, false);
    // Opening and creating the files come before this clock and closing them after it. The summary
    // therefore shows the reprojection alone, while the library's own figure includes the file
    // handling.
    const auto t0 = std::chrono::steady_clock::now();
    qvph::PlanarToCylindrical(in, out, nullptr, kIncluded, qvph::Resampling::kSimple, threads);
    g_seconds["reproject " + std::to_string(threads)] = qvbench::SecondsSince(t0);
    in.Close();
    out.Close();
  }
}
BENCHMARK(BM_PlanarToCylindrical)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

// The rotated archive of the photograph's tiled archive (800-pixel tiles, built once);
// the archive code's trace lines go to a log file in the bench folder.
void BM_RotatedArchive(benchmark::State& state) {
  // Static because the function is entered once for each argument: the first run builds the
  // archive and the second finds it open.
  static qvph::PhotoControl control;
  RedirectLogStream(Folder() + "/archive.log");
  if (!control.IsArchiveOpen() && !control.OpenArchive(PhotoFile()))
    state.SkipWithError("the photograph's archive could not be built");
  // The thread count is a setting of the control here, not an argument of the call, so it must be
  // set before the rotation.
  control.m_threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    if (!control.IsArchiveOpen()) break;
    const auto t0 = std::chrono::steady_clock::now();
    if (!control.RotatePhotoArchive(kTilt, Folder() + "/rotated.mapa"))
      state.SkipWithError("the rotated archive failed");
    g_seconds["rotated archive " + std::to_string(control.m_threads)] =
        qvbench::SecondsSince(t0);
  }
  if (control.m_threads == 0) control.Clear();  // the last run: its trace lines go too
  RestoreLogStream();
}
// The run with 0 has to stay last, because it clears the control. Clearing earlier would make the
// next run build the archive again.
BENCHMARK(BM_RotatedArchive)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

// Runs the reference script on the raw file and reads its output as pairs of a name and seconds,
// such as "rotate 1.52". The names must be the "rotate" and "reproject" looked up below.
void PrintSummary() {
  std::map<std::string, double> scipy;
  char cmd[512];
  std::snprintf(cmd, sizeof cmd, "/usr/bin/python3 %s %s/photo.raw %d %d %.3f %.3f",
                QV_PHOTOREF_SCRIPT, Folder().c_str(), kWidth, kHeight, kTilt, kIncluded / 2);
  // popen starts a shell and can succeed even when Python or scipy is missing. Failure therefore
  // shows as an empty map, tested further down.
  if (FILE* p = popen(cmd, "r")) {
    // The 31 in the format leaves room for the terminating zero.
    char name[32];
    double s;
    while (std::fscanf(p, "%31s %lf", name, &s) == 2) scipy[name] = s;
    pclose(p);
  }
  std::printf("\nPhotograph %d x %d, %u cores:\n", kWidth, kHeight, qvma::UsableCores());
  for (const char* what : {"rotate separate", "rotate in place", "rotated archive", "reproject"}) {
    // A stage that did not run reads as 0, and the test before the division then prints a ratio of
    // 0.
    const double one = g_seconds[std::string(what) + " 1"];
    const double all = g_seconds[std::string(what) + " 0"];
    std::printf("  %-16s 1 core %8.3f s  all cores %8.3f s  1 core / all %6.2f\n", what, one,
                all, all > 0 ? one / all : 0.0);
  }
  if (scipy.empty()) {
    std::printf("  scipy did not run (python3-scipy comes with scripts/install-deps.sh)\n");
    return;
  }
  // PrintRatio writes nothing when either time is 0, so a stage left out by a filter just drops
  // its line.
  qvbench::PrintRatio("scipy affine_transform order 0 / rotate, all cores", scipy["rotate"],
                      g_seconds["rotate separate 0"]);
  qvbench::PrintRatio("scipy affine_transform order 0 / rotate, 1 core", scipy["rotate"],
                      g_seconds["rotate separate 1"]);
  qvbench::PrintRatio("scipy map_coordinates order 1 / reproject, all", scipy["reproject"],
                      g_seconds["reproject 0"]);
  qvbench::PrintRatio("scipy map_coordinates order 1 / reproject, 1 core", scipy["reproject"],
                      g_seconds["reproject 1"]);
  // The same scipy rotation time serves again here, set against a run that writes its result to an
  // archive file.
  qvbench::PrintRatio("scipy affine_transform order 0 / rotated archive, all", scipy["rotate"],
                      g_seconds["rotated archive 0"]);
  qvbench::PrintRatio("scipy affine_transform order 0 / rotated archive, 1", scipy["rotate"],
                      g_seconds["rotated archive 1"]);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Generates the pixels and both files up front. Otherwise the first benchmark to need them would
  // do so, possibly inside its timed loop.
  PhotoFile();
  benchmark::RunSpecifiedBenchmarks();
  // The script still reads photo.raw here, so the folder can be removed only afterwards.
  PrintSummary();
  std::filesystem::remove_all(Folder());
  return 0;
}
