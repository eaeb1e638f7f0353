// The landscape section during a drag: SetSectionLine along the diagonal of a 4000 x 4000
// height grid (12.5 m spacing, about 8000 crossings a section), the end point moving a
// little between calls as the mouse does. Reports sections per second for the window's
// call alone, for the sampling alone, and for the call with the repaint of an 800 x 400
// drawing area that a drag shows after each move.
#include "mapview/heightgridsource.h"
#include "mapview/ui/section/drawsection.h"
#include "mapview/ui/section/sectiondlg.h"
#include "mapview/ui/mapview.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kSide = 4000;
constexpr double kSpacing = 12.5;
constexpr double kWest = 500000.0, kSouth = 6000000.0;

// A map view holding a float height grid of rolling hills in memory.
class HillGridView : public CMapView, public CHeightGridSource {
public:
  HillGridView() {
    m_Rows.assign(static_cast<size_t>(kSide), std::vector<float>(static_cast<size_t>(kSide)));
    for (int32_t j = 0; j < kSide; ++j)
      for (int32_t i = 0; i < kSide; ++i)
        m_Rows[static_cast<size_t>(j)][static_cast<size_t>(i)] =
            static_cast<float>(200.0 + 80.0 * std::sin(i * 0.013) * std::cos(j * 0.017) + 0.01 * j);
    for (const std::vector<float>& row : m_Rows) m_Table.push_back(row.data());
    m_bHasGridData = 1;
  }
  bool HasGridData() const override { return true; }
  const void* const* GetGridRows() const override { return m_Table.data(); }
  int32_t GetGridValueType() const override { return 4; }
  int32_t GetGridValueScale() const override { return 1; }
  int32_t GetGridColumnCount() const override { return kSide; }
  int32_t GetGridRowCount() const override { return kSide; }
  const float* GetGridColumnEastings() const override { return nullptr; }
  const float* GetGridRowNorthings() const override { return nullptr; }
  void GetGridCorners(double& x0, double& y0, double& x1, double& y1) const override {
    x0 = kWest;
    y0 = kSouth;
    x1 = kWest + kSpacing * (kSide - 1);
    y1 = kSouth + kSpacing * (kSide - 1);
  }

private:
  std::vector<std::vector<float>> m_Rows;
  std::vector<const void*> m_Table;
};

HillGridView* g_view = nullptr;

// The drag's line: start near the south-west corner, end near the north-east corner,
// moving by a few metres each call.
void DragLine(int64_t step, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
  const int32_t extent = static_cast<int32_t>(kSpacing * (kSide - 1));
  x1 = static_cast<int32_t>(kWest) + 3;
  y1 = static_cast<int32_t>(kSouth) + 5;
  x2 = static_cast<int32_t>(kWest) + extent - 3 - static_cast<int32_t>(step % 17);
  y2 = static_cast<int32_t>(kSouth) + extent - 5 - static_cast<int32_t>(step % 23);
}

void BM_SetSectionLine(benchmark::State& state) {
  qvdlg::CSectionDlg dlg(g_view);
  int64_t step = 0;
  int64_t samples = 0;
  for (auto _ : state) {
    int32_t x1, y1, x2, y2;
    DragLine(step++, x1, y1, x2, y2);
    dlg.SetSectionLine(x1, y1, x2, y2);
    samples += dlg.Section().GetCount();
    benchmark::DoNotOptimize(dlg.Section().m_Height.data());
  }
  state.counters["sections/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["samples"] = double(samples) / double(std::max<int64_t>(state.iterations(), 1));
}

void BM_ComputeSection(benchmark::State& state) {
  CSectionProfile profile;
  int64_t step = 0;
  for (auto _ : state) {
    int32_t x1, y1, x2, y2;
    DragLine(step++, x1, y1, x2, y2);
    benchmark::DoNotOptimize(profile.ComputeSection(g_view, x1, y1, x2, y2));
  }
  state.counters["sections/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SectionDragWithRepaint(benchmark::State& state) {
  qvdlg::CSectionDlg dlg(g_view);
  QImage image(800, 400, QImage::Format_RGB32);
  int64_t step = 0;
  for (auto _ : state) {
    int32_t x1, y1, x2, y2;
    DragLine(step++, x1, y1, x2, y2);
    dlg.SetSectionLine(x1, y1, x2, y2);
    QPainter painter(&image);
    plat::DC dc(&painter);
    dlg.GetDrawSection()->DrawItem(dc, plat::Rect{0, 0, 800, 400});
  }
  state.counters["sections/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_SetSectionLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeSection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SectionDragWithRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_TIME, "C");
  plat::SetMessageService(std::make_unique<plat::ScriptedMessageService>());
  HillGridView view;
  g_view = &view;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_view = nullptr;
  return 0;
}
