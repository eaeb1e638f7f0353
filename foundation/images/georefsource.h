#pragma once
// Where an image's georeference comes from. GDAL prefers what an image holds itself
// (GeoTIFF tags, for one) to a world file beside it, so a world file written for such an
// image would change nothing.
#include <string>

namespace qvma {

// True when the image carries a georeference of its own, apart from any world file or
// auxiliary file beside it. False for an image that cannot be opened.
bool HasOwnGeoreference(const std::string& path);

}  // namespace qvma
