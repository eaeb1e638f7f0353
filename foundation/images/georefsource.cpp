#include "foundation/images/georefsource.h"

#include "foundation/images/gdalsupport.h"

#include <string>

namespace qvma {

bool HasOwnGeoreference(const std::string& path) {
  qvgdal::RegisterDrivers();
  qvgdal::QuietErrors quiet;
  GDALDriverH driver = GDALIdentifyDriver(path.c_str(), nullptr);
  if (!driver) return false;
  // A driver that cannot be told to look inside the file only reads sidecar files.
  const char* options = GDALGetMetadataItem(driver, GDAL_DMD_OPENOPTIONLIST, nullptr);
  if (!options || std::string(options).find("GEOREF_SOURCES") == std::string::npos) return false;
  const char* const open[] = {"GEOREF_SOURCES=INTERNAL", nullptr};
  qvgdal::Dataset ds(
      GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, open, nullptr));
  if (!ds) return false;
  double t[6];
  if (GDALGetGeoTransform(qvgdal::H(ds), t) == CE_None) return true;
  return GDALGetGCPCount(qvgdal::H(ds)) > 0;
}

}  // namespace qvma
