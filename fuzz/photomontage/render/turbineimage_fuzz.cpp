// Rendered turbine image files as the compositor reads them: the file is opened through
// the blurring reader at a level taken from its first byte and composited, clipped and
// masked by an exclusion zone, into a small picture.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/images/dibimage.h"
#include "fuzz/support/fuzzsupport.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/horizon/horizonmodel.h"
#include "photomontage/render/qvmontageblur.h"
#include "photomontage/render/qvmontagerender.h"
#include "platform/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string folder = qvfuzz::Folder();
  plat::CreateFolders(folder + "/Photomontage/Turbines");
  CQvMontageRender pipe;
  pipe.m_strProjectFolder = folder;
  const std::string path = pipe.TurbineImagePath(0, 0);
  if (!plat::RenameReplace(qvfuzz::WriteInput(data, size, "input.T01"), path)) return 0;
  CQvMontageBlur blur;
  if (!blur.Init(path, false)) return 0;
  QV_FUZZ_CHECK(blur.m_nHSize >= 1 && blur.m_nVSize >= 1);
  blur.Close();
  CQvMontageData run(nullptr);
  run.BlurLevel = size > 0 ? data[0] % 8 : 0;
  auto zone = std::make_unique<CMapContour>(1.0, 3);
  zone->AllocatePoints();
  zone->m_Eastings = {2, 30, 10};
  zone->m_Northings = {2, 5, 20};
  run.m_ExcZones.AddContour(std::move(zone));
  run.UpdateZoneExtents();
  CHorizonModel view;
  pipe.m_pView = &view;
  pipe.m_pRunData = &run;
  pipe.m_nPhotoWidth = 40, pipe.m_nPhotoHeight = 24;
  CDIBImage picture;
  picture.CreateImage(24, 40, 24, 2, 100, 100, 100);
  pipe.SetupExclusionZones(&picture);
  pipe.AddTurbineToDIB(picture, 0, 0);
  CDIBImage tile;
  tile.CreateImage(24, 16, 8, 0);
  pipe.AddTurbineToDIB(tile, true, 0, 0, 8, 4, 23, 11, 40, 24);
  return 0;
}
