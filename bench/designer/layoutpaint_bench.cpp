// One paint of the layout view: 2000 turbines and 200 houses with their labels and
// separation ellipses and circles into a full-HD image at 1:25000.
//   designer_layoutpaint_bench [--turbines=N] [--houses=M] [benchmark options]
// Reports milliseconds per paint, and the same without the separation areas and without
// the labels, to show where the time goes. The profile goes to a temporary folder.
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvprojectexc.h"
#include "designer/ui/layout/qvlayview.h"
#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

int g_turbines = 2000;
int g_houses = 200;

// The layout spread over the region: turbines on a grid, houses on a coarser one between.
struct Scene {
  CQVProjectExc project;
  std::unique_ptr<CQVLayout> layout;
  CMapRegion region;
  std::unique_ptr<CQVLayView> view;

  Scene() {
    layout = std::make_unique<CQVLayout>(&project);
    layout->m_identFont = CQVLayout::DefaultLayoutFont();
    region.SetRegion(0, 0, 12000, 7000);
    CLayout* turbines = layout->AddLayout("TURBINES");
    CLayout* houses = layout->AddLayout("HOUSES");
    for (int i = 0; i < g_turbines; ++i)
      turbines->AddLocation(200 + (i % 50) * 230, 200 + (i / 50) * 165, i + 1);
    for (int i = 0; i < g_houses; ++i)
      houses->AddLocation(315 + (i % 20) * 570, 280 + (i / 20) * 640, i + 1);
    view = std::make_unique<CQVLayView>();
    CQVLayView& v = *view;
    v.ShowRegion(&region);
    v.m_nScale = 25000;
    v.m_pLayout = layout.get();
    v.m_bLayoutOpen = 1;
    v.m_pTurbines = turbines;
    v.m_pHouses = houses;
    v.m_bDrawTurbineSep = 1;
    v.m_bDrawHouseSep = 1;
    v.m_nDownWindMetres = 500;
    v.m_nCrossWindMetres = 300;
    v.m_dDownWindAngle = 240;
    v.RebuildSeparationTables();
  }
};

// Argument: 0 everything, 1 without separation areas, 2 without labels either.
void BM_LayoutPaint(benchmark::State& state) {
  Scene scene;
  if (state.range(0) >= 1) scene.view->m_bDrawTurbineSep = scene.view->m_bDrawHouseSep = 0;
  if (state.range(0) >= 2) scene.view->m_bShowNumbers = 0;
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    plat::DC dc(&painter);
    scene.view->OnPrepareDC(&dc);
    scene.view->OnDraw(&dc);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["objects"] = g_turbines + g_houses;
}
BENCHMARK(BM_LayoutPaint)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--turbines=", 11) == 0)
      g_turbines = std::max(1, std::atoi(argv[i] + 11));
    else if (std::strncmp(argv[i], "--houses=", 9) == 0)
      g_houses = std::max(0, std::atoi(argv[i] + 9));
    else
      rest.push_back(argv[i]);
  }
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("qvbench-layout-" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(folder);
  setenv("QV_USER_CONFIG_DIR", folder.c_str(), 1);
  setenv("QV_MACHINE_CONFIG_DIR", folder.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_TIME, "C");
  plat::SetMessageService(std::make_unique<plat::ScriptedMessageService>());
  int n = static_cast<int>(rest.size());
  benchmark::Initialize(&n, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
