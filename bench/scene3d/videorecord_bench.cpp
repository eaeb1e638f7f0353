// Recording 250 frames of 1280 x 720 into an XVID video through the recorder, and ffmpeg
// encoding the same frames from a raw blue-green-red file to mpeg4 in AVI in the same run;
// the ratio of the two times is printed. The frames are a moving sky-over-hills picture
// drawn in memory, rows bottom-up as the window is read.
#include "scene3d/engine/avifile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr int kWidth = 1280, kHeight = 720, kFrames = 250;

const std::vector<std::vector<uint8_t>>& Frames() {
  static const std::vector<std::vector<uint8_t>> frames = [] {
    std::vector<std::vector<uint8_t>> all(kFrames, std::vector<uint8_t>(size_t(kWidth) * kHeight * 3));
    for (int f = 0; f < kFrames; ++f)
      for (int row = 0; row < kHeight; ++row) {
        const int y = kHeight - 1 - row;
        for (int x = 0; x < kWidth; ++x) {
          const double ridge = kHeight * (0.45 + 0.05 * std::sin((x + 4 * f) * 0.01));
          uint8_t* p = &all[f][(size_t(row) * kWidth + x) * 3];
          if (y < ridge) {
            p[0] = uint8_t(220 - y / 8), p[1] = uint8_t(170 - y / 10), p[2] = 140;
          } else {
            const int shade = int(20 * std::sin((x - 3 * f) * 0.03) * std::cos(y * 0.02));
            p[0] = 60, p[1] = uint8_t(154 + shade), p[2] = uint8_t(76 + shade / 2);
          }
        }
      }
    return all;
  }();
  return frames;
}

fs::path Folder() {
  fs::path d = fs::temp_directory_path() / "qvbench_video";
  fs::create_directories(d);
  return d;
}

double g_recorderSeconds = 0, g_ffmpegSeconds = 0;

void PrintRatio() {
  if (g_recorderSeconds > 0 && g_ffmpegSeconds > 0)
    std::printf("recorder / ffmpeg time ratio: %.2f\n", g_recorderSeconds / g_ffmpegSeconds);
}

void BM_RecordXvid(benchmark::State& state) {
  const auto& frames = Frames();
  const std::string path = (Folder() / "record.avi").string();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    CAviFile avi(path, FourCCFromText("XVID"), 25);
    for (const auto& f : frames)
      if (avi.AddFrame(kWidth, kHeight, f.data(), 24) != 0) {
        state.SkipWithError(avi.GetStatusText().c_str());
        return;
      }
    avi.Close();
    g_recorderSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["frames/s"] = benchmark::Counter(double(kFrames) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RecordXvid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_FfmpegMpeg4(benchmark::State& state) {
  const auto& frames = Frames();
  const fs::path raw = Folder() / "frames.bgr";
  {
    std::ofstream out(raw, std::ios::binary);
    for (const auto& f : frames) out.write(reinterpret_cast<const char*>(f.data()), std::streamsize(f.size()));
  }
  const std::string command = "ffmpeg -v error -y -f rawvideo -pix_fmt bgr24 -s 1280x720 -r 25 -i '" +
                              raw.string() + "' -vf vflip -c:v mpeg4 -vtag XVID -q:v 2 -g 1 '" +
                              (Folder() / "ffmpeg.avi").string() + "'";
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("ffmpeg failed");
      return;
    }
    g_ffmpegSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["frames/s"] = benchmark::Counter(double(kFrames) * state.iterations(), benchmark::Counter::kIsRate);
  PrintRatio();
}
BENCHMARK(BM_FfmpegMpeg4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
