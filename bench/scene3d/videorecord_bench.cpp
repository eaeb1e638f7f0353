// Recording 250 frames of 1280 x 720 into an XVID video through the recorder, and ffmpeg
// encoding the same frames from a raw file to mpeg4 in AVI in the same run, on the same
// cores; the least of three runs each. The frames are a moving sky-over-hills picture drawn
// in memory, rows bottom-up as the view is read: red-green-blue-alpha as the view's
// read-back gives them to the recorder, and blue-green-red as a 24-bit bitmap would. The
// frames per second of both and their ratio are printed.
#include "bench/outsidetool.h"
#include "scene3d/engine/animation/avifile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 1280, kHeight = 720, kFrames = 250, kRuns = 3;

// The frames with 3 or 4 bytes a pixel.
const std::vector<std::vector<uint8_t>>& Frames(int bytes) {
  static std::vector<std::vector<uint8_t>> made[5];
  std::vector<std::vector<uint8_t>>& all = made[bytes];
  if (!all.empty()) return all;
  all.assign(kFrames, std::vector<uint8_t>(size_t(kWidth) * kHeight * size_t(bytes)));
  for (int f = 0; f < kFrames; ++f)
    for (int row = 0; row < kHeight; ++row) {
      const int y = kHeight - 1 - row;
      for (int x = 0; x < kWidth; ++x) {
        const double ridge = kHeight * (0.45 + 0.05 * std::sin((x + 4 * f) * 0.01));
        uint8_t r, g, b;
        if (y < ridge) {
          b = uint8_t(220 - y / 8), g = uint8_t(170 - y / 10), r = 140;
        } else {
          const int shade = int(20 * std::sin((x - 3 * f) * 0.03) * std::cos(y * 0.02));
          b = 60, g = uint8_t(154 + shade), r = uint8_t(76 + shade / 2);
        }
        uint8_t* p = &all[f][(size_t(row) * kWidth + x) * size_t(bytes)];
        if (bytes == 4)
          p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        else
          p[0] = b, p[1] = g, p[2] = r;
      }
    }
  return all;
}

fs::path Folder() {
  fs::path d = fs::temp_directory_path() / "qvbench_video";
  fs::create_directories(d);
  return d;
}

double Ours(int bytes) {
  const auto& frames = Frames(bytes);
  const std::string path = (Folder() / "record.avi").string();
  double best = 0;
  for (int run = 0; run < kRuns; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    CAviFile avi(path, FourCCFromText("XVID"), 25);
    for (const auto& f : frames)
      if (avi.AddFrame(kWidth, kHeight, f.data(), bytes * 8) != 0) return -1;
    avi.Close();
    const double s = qvbench::SecondsSince(t0);
    best = run == 0 ? s : std::min(best, s);
  }
  return best;
}

double Ffmpeg(int bytes) {
  const auto& frames = Frames(bytes);
  const fs::path raw = Folder() / "frames.raw";
  {
    std::ofstream out(raw, std::ios::binary);
    for (const auto& f : frames) out.write(reinterpret_cast<const char*>(f.data()), std::streamsize(f.size()));
  }
  const std::vector<std::string> argv = {"ffmpeg", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt",
                                         bytes == 4 ? "rgba" : "bgr24", "-s", "1280x720", "-r", "25", "-i",
                                         raw.string(), "-vf", "vflip", "-c:v", "mpeg4", "-vtag", "XVID",
                                         "-q:v", "2", "-g", "1", (Folder() / "ffmpeg.avi").string()};
  double best = 0;
  for (int run = 0; run < kRuns; ++run) {
    const double s = qvbench::RunQuiet(argv);
    if (s < 0) return -1;
    best = run == 0 ? s : std::min(best, s);
  }
  fs::remove(raw);
  return best;
}

void BM_RecordBesideFfmpeg(benchmark::State& state) {
  const int bytes = int(state.range(0));
  double ours = 0, tool = 0;
  for (auto _ : state) {
    ours = Ours(bytes);
    tool = Ffmpeg(bytes);
    if (ours < 0 || tool < 0) {
      state.SkipWithError(ours < 0 ? "the recorder failed" : "ffmpeg failed");
      return;
    }
  }
  const double oursFps = kFrames / ours, toolFps = kFrames / tool;
  state.counters["ours frames/s"] = oursFps;
  state.counters["ffmpeg frames/s"] = toolFps;
  std::printf("  %s frames: ours %.1f frames/s, ffmpeg %.1f frames/s, ours / ffmpeg %.2f\n",
              bytes == 4 ? "read-back RGBA" : "bitmap BGR", oursFps, toolFps, oursFps / toolFps);
}
BENCHMARK(BM_RecordBesideFfmpeg)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
