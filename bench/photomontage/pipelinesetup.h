#pragma once
// The photomontage pipeline of the benchmarks: 30 sample turbines at 1 to 6 km across a
// photograph's window of 60 degrees, fog on, blur level 2 and two exclusion zones, over a
// temporary project folder.
#include "foundation/images/dibimage.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/horizon/horizonmodel.h"
#include "photomontage/render/qvmontagerender.h"
#include "platform/messagebox.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace pipelinebench {

namespace fs = std::filesystem;

constexpr int kTurbines = 30;
constexpr int32_t kWidth = 6000, kHeight = 4000;

struct Pipeline {
  std::unique_ptr<CQvMontageData> run;
  CHorizonModel view;
  CQvMontageRender pipe;
  std::string folder;
  // The turbines are of the type in the turbine file.
  Pipeline(const std::string& name, unsigned threads, const std::string& turbineFile,
           int32_t width = kWidth, int32_t height = kHeight) {
    plat::ScopedScriptedMessages quiet;  // the run has no project
    run = std::make_unique<CQvMontageData>(nullptr);
    run->BlurLevel = 2;
    run->m_nFogModel = 1;
    run->Density = 1e-4;
    run->DirectionType = 0;
    // Two foreground zones in photograph pixels (y up), across the lower middle.
    for (int z = 0; z < 2; ++z) {
      auto c = std::make_unique<CMapContour>(1.0, 5);
      c->AllocatePoints();
      const double x0 = 1500 + z * 2000;
      const double xs[5] = {x0, x0 + 1200, x0 + 1000, x0 + 300, x0 - 100};
      const double ys[5] = {0, 0, 1900, 2100, 1200};
      const double k = double(width) / kWidth;
      for (int i = 0; i < 5; ++i) c->m_Eastings[i] = xs[i] * k, c->m_Northings[i] = ys[i] * k;
      run->m_ExcZones.AddContour(std::move(c));
    }
    run->UpdateZoneExtents();
    view.ViewEasting = 0, view.ViewNorthing = 0, view.m_dEyeHeight = 10;
    view.ViewDirection = 0, view.ViewIncAngle = 60, view.ViewPitch = 0;
    for (int t = 0; t < kTurbines; ++t) {
      CHorizonModel::Turbine w;
      const double d = 1000 + t * 5000.0 / (kTurbines - 1);
      const double a = (-25 + 50.0 * ((t * 7) % kTurbines) / (kTurbines - 1)) * M_PI / 180;
      w.e = d * std::sin(a), w.n = d * std::cos(a), w.hub = 80, w.diameter = 80;
      w.ident = t + 1, w.bladeAngle = t * 17;
      view.m_Turbines.push_back(w);
      pipe.m_TurbineFiles.push_back(turbineFile);
    }
    folder = (fs::temp_directory_path() / ("qvpipelinebench-" + name + std::to_string(::getpid()))).string();
    fs::create_directories(folder);
    pipe.m_pView = &view;
    pipe.m_pRunData = run.get();
    pipe.m_strProjectFolder = folder;
    pipe.m_nPhotoWidth = width, pipe.m_nPhotoHeight = height;
    pipe.GetRenderer().SetThreads(threads);
  }
  ~Pipeline() { fs::remove_all(folder); }
  // The turbine files only.
  void Render() { pipe.RenderTurbines(nullptr); }
  // Every rendered turbine into a fresh copy of the photograph.
  void Composite(CDIBImage& picture, const CDIBImage& photo) {
    picture.CreateFrom(24, &photo, true, false, false, false);
    pipe.SetupExclusionZones(&picture);
    for (int32_t k : pipe.m_Rendered) pipe.AddTurbineToDIB(picture, k, 0);
  }
};

}  // namespace pipelinebench
