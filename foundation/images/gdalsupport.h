#pragma once
// Small pieces shared by the foundation's GDAL users (images and bitmaps). Include only
// from .cpp files: it pulls in GDAL's headers.
#include <cpl_error.h>
#include <gdal.h>

#include <memory>
#include <string>

namespace qvgdal {

// Registers GDAL's drivers once per process.
void RegisterDrivers();

// Silences GDAL's own messages for failures the caller reports itself.
class QuietErrors {
 public:
  QuietErrors() { CPLPushErrorHandler(CPLQuietErrorHandler); }
  ~QuietErrors() { CPLPopErrorHandler(); }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;
};

struct DatasetCloser {
  void operator()(void* dataset) const {
    if (dataset) GDALClose(static_cast<GDALDatasetH>(dataset));
  }
};
using Dataset = std::unique_ptr<void, DatasetCloser>;
inline GDALDatasetH H(const Dataset& d) { return static_cast<GDALDatasetH>(d.get()); }

// The extension of the path's file name in upper case, "" when it has none.
std::string UpperExtension(const std::string& path);

}  // namespace qvgdal
