// A 1280 x 720 flight along the sample's animation path over its terrain, turbines, forest,
// trees and hedge, drawn headless at a fixed step of 1/25 s: frames per second and the
// median frame time, with Mesa's rasteriser on one thread (LP_NUM_THREADS=1) and on all.
// Mesa reads the thread count once per process, so each measurement runs in a child
// process of this program; the ratio of the two rates is printed.
#include "foundation/errors/errorlist.h"
#include "foundation/globalvars.h"
#include "scene3d/data/animationdata.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/engine/animation/animationplay.h"
#include "scene3d/engine/scene/cosgdata.h"
#include "scene3d/engine/view/cosgview.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/view/qvviewer.h"
#include "scene3d/engine/view/viewmanipulator.h"
#include "scene3d/headless/headlessrenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kWidth = 1280, kHeight = 720, kFrames = 250, kFps = 25;

// The flight in this process: "<frames/s> <median ms>" on standard output, 1 on failure.
int Fly() {
  qv::GlobalVars& g = GetGlobalVars();
  const std::string data = QV_STAGED_DATA_DIR;
  g.SetFolder("Data", data);
  g.SetFolder("Project", data + "/Sample");
  g.SetFolder("QVExe", QV_STAGED_EXE_DIR);
  g.SetFolder("TreeData", data + "/TreeData");
  QvSceneData run;
  if (!run.OnOpenDocument(data + "/Sample/Quorvane3D/3SMP001.qv3")) {
    std::fprintf(stderr, "%s\n", GetErrorList().GetText().c_str());
    return 1;
  }
  GUIState gui;
  COSGData scene;
  scene.SetGUIState(&gui);
  if (!scene.Set3DData(&run)) return 1;
  AnimationData animations;
  if (!animations.OnOpenDocument(data + "/Sample/Quorvane3D/ASMP001.qva")) return 1;
  animations.m_nSelected = 1;
  COSGView view(&gui, [] { return std::make_unique<HeadlessRenderer>(); });
  if (!view.InitOSG(&scene, kWidth, kHeight)) return 1;
  view.Frame();  // the terrain paged in
  AnimationPlay* player = CreatePlayer(animations, view.GetQVViewer()->GetHeightGrid());
  if (!player) return 1;
  player->m_bFixedTimeStep = true;
  player->m_dFrameInterval = 1.0 / kFps;
  ViewManipulator* camera = view.GetQVViewer()->GetViewManipulator();
  std::vector<double> ms;
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < kFrames; ++k) {
    const auto t0 = std::chrono::steady_clock::now();
    camera->ApplyAnimationStep(player->Step(double(k) / kFps));
    view.UpdateProjection();
    view.Frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  std::printf("%.3f %.3f\n", kFrames / seconds, ms[ms.size() / 2]);
  view.Shutdown();
  scene.CloseScene();
  return 0;
}

std::string g_self;
double g_fps[2] = {0, 0};

void BM_FlyThrough(benchmark::State& state) {
  const bool one = state.range(0) == 1;
  const std::string command = std::string(one ? "LP_NUM_THREADS=1 " : "env -u LP_NUM_THREADS ") + "'" +
                              g_self + "' --fly 2>/dev/null";
  double fps = 0, median = 0;
  for (auto _ : state) {
    FILE* p = popen(command.c_str(), "r");
    if (!p || std::fscanf(p, "%lf %lf", &fps, &median) != 2) {
      if (p) pclose(p);
      state.SkipWithError("the flight did not draw");
      return;
    }
    pclose(p);
  }
  state.counters["frames/s"] = fps;
  state.counters["median_ms"] = median;
  g_fps[one ? 0 : 1] = fps;
  if (g_fps[0] > 0 && g_fps[1] > 0)
    std::printf("all threads / one thread frame rate: %.2f\n", g_fps[1] / g_fps[0]);
}
BENCHMARK(BM_FlyThrough)->Arg(1)->Arg(0)->ArgName("one_thread")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--fly") == 0) return Fly();
  g_self = "/proc/" + std::to_string(getpid()) + "/exe";
  char path[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n > 0) g_self.assign(path, size_t(n));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
