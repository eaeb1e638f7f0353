#pragma once
// Writing a photograph-sized 24-bit picture into an image file of any format: the rows go
// into a temporary bitmap beside the output, which is converted under a name of its own
// and takes the output's place only when whole. The temporary files and the side files
// GDAL writes beside them are deleted on every path, so a failure leaves no partial file
// and an existing output as it was.
#include <cstdint>
#include <functional>
#include <string>

namespace qvma {
class GeoImage;
}

namespace qvph {

// fill writes the rows into the created temporary image and returns whether all were
// written; its failure text goes into error unless it set one itself.
bool WritePhotoFile(const std::string& output, int32_t width, int32_t height,
                    const std::function<bool(qvma::GeoImage& image, std::string& error)>& fill,
                    std::string& error);
// The same with a world file in photograph pixels beside the output (pixel size 1 and -1,
// origin at the top-left corner, rows counted up from the bottom edge), moved in with it.
bool WritePhotoFileWithWorld(
    const std::string& output, int32_t width, int32_t height,
    const std::function<bool(qvma::GeoImage& image, std::string& error)>& fill,
    std::string& error);

}  // namespace qvph
