// Vegetation placement, trees per second. A group of 20 forests of 25 ha at density 200
// (about 10^5 trees) is built on one core and on all of them (the cores share the work by
// forest); one 500 ha forest of 200 vertices at density 200 with the interior thinned times
// the fill and the thinning, and scipy's cKDTree doing the same greedy thinning on the same
// positions is timed in the same run.
#include "bench/outsidetool.h"
#include "foundation/globalvars.h"
#include "foundation/threading/parallelfor.h"
#include "mapdata/objects/group.h"
#include "platform/messagebox.h"
#include "scene3d/data/sceneobjects.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/engine/scene/vegetation.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Filled by the benchmark and read by Print after the runs have ended. A scipy time of -1 stands
// for a comparison that gave no result.
struct Figures {
  double oneCore = 0, allCores = 0, fill = 0, thin = 0, scipy = -1;
  size_t groupTrees = 0, filled = 0, kept = 0, scipyKept = 0;
  bool identical = false, sameKept = false;
  bool ran = false;
} g;

// Despite the name the ground rolls between about 80 and 120. The 121 posts at a spacing of 50
// reach 120 * 50 = 6000 each way, which covers the forests (up to 4600) and the large outline (up
// to about 4300).
void Flat(QVHeightGrid& grid) {
  const int n = 121;
  std::vector<float> h(n * n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) h[j * n + i] = 100.0f + 20.0f * std::sin(i * 0.1f) * std::cos(j * 0.13f);
  auto* tile = new QVHeightTile;
  tile->SetPosts(n, n, 0, 0, 50, 50, h);
  grid.AddTile(tile);
}

void BM_Vegetation(benchmark::State& state) {
  QVHeightGrid grid;
  Flat(grid);
  auto group = std::make_unique<qv::Group>();
  for (int f = 0; f < 20; ++f) {
    auto* forest = new qv::Forest;
    forest->Style = 1;
    forest->Density = 200;
    // Five forests to a row: f = 7 is column 2, row 1, with its corner at (2100, 1100). Squares of
    // 500 at a pitch of 1000 never overlap.
    const double ox = 100 + (f % 5) * 1000, oy = 100 + (f / 5) * 1000;
    // The fifth point repeats the first to close the ring. 500 m x 500 m is 25 ha, so density 200
    // asks for 5000 trees in each forest.
    for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {500, 0}, {500, 500}, {0, 500}, {0, 0}})
      forest->AddPoint(ox + x, oy + y, 0);
    group->AddChild(forest);
  }
  std::vector<double> xs, ys;
  // 500 ha is 5,000,000 square metres, giving a radius of about 1262 m. The seven-lobed ripple of
  // 3 % bends the outline but changes the area by less than 0.1 %. Unlike the forests above, this
  // ring does not repeat its first vertex.
  const double r = std::sqrt(500e4 / M_PI);
  for (int i = 0; i < 200; ++i) {
    const double a = i * 2 * M_PI / 200, rr = r * (1 + 0.03 * std::sin(7 * a));
    xs.push_back(3000 + rr * std::cos(a));
    ys.push_back(3000 + rr * std::sin(a));
  }
  for (auto _ : state) {
    QVForest one(&grid, nullptr), all(&grid, nullptr);
    // Only this object is held to one thread; the other keeps its default. Both get the same
    // group, so their results can be compared tree by tree.
    one.m_nThreads = 1;
    auto t0 = std::chrono::steady_clock::now();
    osg::ref_ptr<osg::Group> a = one.CreateForestGroup(1, *group, nullptr);
    g.oneCore = qvbench::SecondsSince(t0);
    t0 = std::chrono::steady_clock::now();
    osg::ref_ptr<osg::Group> b = all.CreateForestGroup(1, *group, nullptr);
    g.allCores = qvbench::SecondsSince(t0);
    // Each loop tests this flag first, so the comparison stops at the first difference in count,
    // position or width, and groupTrees is the full total only when the two builds agree.
    // Positions and widths are compared exactly, with no tolerance.
    g.identical = a && b && one.Built.size() == all.Built.size();
    g.groupTrees = 0;
    for (size_t f = 0; g.identical && f < one.Built.size(); ++f) {
      g.identical = one.Built[f].size() == all.Built[f].size();
      for (size_t i = 0; g.identical && i < one.Built[f].size(); ++i)
        g.identical = one.Built[f][i]->Position == all.Built[f][i]->Position &&
                      one.Built[f][i]->Width == all.Built[f][i]->Width;
      g.groupTrees += one.Built[f].size();
    }
    osg::ref_ptr<ForestTechniqueManager> m = new ForestTechniqueManager(false, &grid);
    // A fixed seed gives the fill the same random sequence on each run, so timings and tree counts
    // can be compared between runs.
    m->Rand.Seed(1);
    t0 = std::chrono::steady_clock::now();
    // The number of trees asked for is density times area, cut to a whole number: 200 * about 500
    // ha is roughly 100,000.
    const vegetation::TreeList filled = m->RandomFill(static_cast<long>(std::trunc(200 * vegetation::AreaHectares(200, xs.data(), ys.data()))),
                                                      1, 200, xs.data(), ys.data(), 16, 24, -10, 10, 0, 0);
    g.fill = qvbench::SecondsSince(t0);
    t0 = std::chrono::steady_clock::now();
    // The side of the square that one tree has to itself: 10,000 / 200 = 50 square metres, so
    // about 7.07 m. Thinning uses half of it, about 3.54 m.
    const double s = 100 / std::sqrt(200.0);
    const vegetation::TreeList kept = vegetation::Thin(filled, 0.5 * s);
    g.thin = qvbench::SecondsSince(t0);
    g.filled = filled.size();
    g.kept = kept.size();
    // Only these three steps count as the iteration's time. The one-core build, the comparison and
    // the scipy run are left out.
    state.SetIterationTime(g.allCores + g.fill + g.thin);
    const std::string folder = (std::filesystem::temp_directory_path() / "qv_vegetation_bench").string();
    std::filesystem::create_directories(folder);
    {
      // The inner block closes the stream, so the positions are all on disk before the script
      // opens the file. Nine significant digits are enough to restore a 32-bit float exactly.
      std::ofstream out(folder + "/positions.txt");
      out.precision(9);
      for (const auto& t : filled) out << t->Position.x() << ' ' << t->Position.y() << ' ' << t->Position.z() << '\n';
    }
    char m2[32];
    std::snprintf(m2, sizeof m2, "%.9g", 0.5 * s);
    // The script gets the same positions and the same distance as Thin. If it does not succeed,
    // scipy keeps its -1. Only the numbers of trees kept are compared, not which trees they are.
    if (qvbench::RunQuiet({"/usr/bin/python3", QV_THINREF_SCRIPT, folder + "/positions.txt", m2, folder + "/scipy.txt"}) > 0) {
      std::ifstream in(folder + "/scipy.txt");
      in >> g.scipy >> g.scipyKept;
      g.sameKept = g.scipyKept == g.kept;
    }
    std::filesystem::remove_all(folder);
  }
  g.ran = true;
}

void Print() {
  // A command-line filter may have left the benchmark out, and then there are no figures to print.
  if (!g.ran) return;
  std::printf("\nVegetation, %u cores:\n", qvma::UsableCores());
  std::printf("  20 forests of 25 ha at density 200: %zu trees; 1 core %.3f s (%.0f trees/s), all cores %.3f s "
              "(%.0f trees/s), %.2f times; all cores %s one core\n",
              g.groupTrees, g.oneCore, g.groupTrees / g.oneCore, g.allCores, g.groupTrees / g.allCores,
              g.oneCore / g.allCores, g.identical ? "identical to" : "DIFFERENT from");
  std::printf("  500 ha of 200 vertices at density 200: fill %zu trees %.3f s (%.0f trees/s), thinning to %zu "
              "%.3f s (%.0f trees/s)\n",
              g.filled, g.fill, g.filled / g.fill, g.kept, g.thin, g.filled / g.thin);
  // A missing result file leaves -1 and an unreadable number gives 0, so both end in the other
  // branch.
  if (g.scipy > 0) {
    std::printf("  scipy cKDTree greedy thinning %.3f s, %zu kept (%s)\n", g.scipy, g.scipyKept,
                g.sameKept ? "the same count" : "A DIFFERENT count");
    qvbench::PrintRatio("scipy cKDTree thinning against ours", g.scipy, g.thin);
  } else {
    std::printf("  the scipy thinning did not run\n");
  }
}

}  // namespace

// Manual time makes the library take the value given to SetIterationTime instead of its own clock.
BENCHMARK(BM_Vegetation)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) {
  plat::SetMessageService(std::make_unique<plat::ScriptedMessageService>());
  // The built-in tree pictures, as the build drew them.
  GetGlobalVars().SetFolder("QVExe", std::string(QV_EXE_FOLDER));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Print();
  return 0;
}
