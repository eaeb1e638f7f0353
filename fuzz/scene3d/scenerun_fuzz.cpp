// 3D run files with the files they name: the input's parts are the run, its terrain run and
// its forest, tree and hedge object files, under the names of the sample's run. The sun is
// computed, the object groups counted and merged, and the run saved and read back.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/scene3d/scene3dfuzz.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/sceneobjects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupScene();
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::string folder = qvfuzz::Folder();
  const char* const names[] = {"run.qv3", "Terrain/TSMP001.tdb",
                               "Objects/Forests/SMP001.qof",
                               "Objects/Trees/SMP001.qot",
                               "Objects/Hedges/SMP001.qoh"};
  std::string runPath;
  for (int i = 0; i < 5; ++i) {
    std::filesystem::create_directories(std::filesystem::path(folder + "/" + names[i]).parent_path());
    const std::string p = qvfuzz::WriteInput(qvfuzz::Part(all, i, 5), "part.tmp");
    std::filesystem::rename(p, folder + "/" + names[i]);
    if (i == 0) runPath = folder + "/" + names[i];
  }
  QvSceneData run;
  if (!run.OnOpenDocument(runPath)) return 0;
  run.m_nSunDirectionType = 1;
  float x, y, z, az, el;
  run.GetSunDirection(x, y, z, az, el);
  QV_FUZZ_CHECK(std::isfinite(az) && std::isfinite(el));
  int objects = 0;
  for (int32_t type : {qv::kForestType, qv::kTreeType, qv::kHedgeType, qv::kModelType})
    objects += run.CountGroupObjects(type);
  QV_FUZZ_CHECK(run.m_TDBArchives.size() == run.m_TDBFiles.size());
  const std::string saved = folder + "/saved.qv3";
  if (run.OnSaveDocument(saved)) {
    QvSceneData back;
    if (back.OnOpenDocument(saved)) {
      QV_FUZZ_CHECK(back.m_LayoutFiles == run.m_LayoutFiles);
      int again = 0;
      for (int32_t type : {qv::kForestType, qv::kTreeType, qv::kHedgeType, qv::kModelType})
        again += back.CountGroupObjects(type);
      QV_FUZZ_CHECK(again == objects);
    }
  }
  for (int32_t type : {qv::kForestType, qv::kTreeType}) run.MergeGroupFiles(type, nullptr);
  return 0;
}
