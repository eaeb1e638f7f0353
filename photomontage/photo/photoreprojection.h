#pragma once
// Converting a 24-bit photograph between the planar projection of an ordinary camera and
// the cylindrical projection of a panorama, keeping the horizontal included angle and the
// vertical scale at the centre column. Source rows are read when first needed and released
// as soon as no later output row needs them, so the photograph is never held whole.
#include <cstdint>
#include <functional>
#include <string>

namespace qvma {
class GeoImage;
}

namespace qvph {

enum class Projection : int32_t { kCylindrical = 0, kPlanar = 1 };
enum class Resampling : int32_t { kNearest = 0, kSimple = 1, kComplex = 2 };

// Percent done (0..100) and the text to show.
using ReprojectionProgress = std::function<void(int32_t percent, const std::string& text)>;

// The output size for an input of width x height: the planar input's output is
// cylindrical and the other way round; fullImage (cylindrical input only) keeps the whole
// height of the input's edge columns.
void ReprojectedSize(Projection input, double angle, int32_t width, int32_t height,
                     bool fullImage, int32_t& outWidth, int32_t& outHeight);

// One pixel (R, G, B) from four neighbours p00 (u, v), p01 (second column, v), p10 (u,
// second row), p11 and the column and row fractions.
void Blend(const uint8_t* p00, const uint8_t* p01, const uint8_t* p10, const uint8_t* p11,
           double f, double g, Resampling resampling, uint8_t* out);

// The row loops from an open source to a created destination (both three bands); nothing
// is done for a missing image or an angle not above 0. threads as ParallelFor. False
// when a row could not be read or written.
bool PlanarToCylindrical(qvma::GeoImage& source, qvma::GeoImage& destination,
                         const ReprojectionProgress& progress, double angle,
                         Resampling resampling, unsigned threads = 0);
bool CylindricalToPlanar(qvma::GeoImage& source, qvma::GeoImage& destination,
                         const ReprojectionProgress& progress, double angle,
                         Resampling resampling, unsigned threads = 0);

struct ReprojectionJob {
  std::string input;
  std::string output;
  Projection projection = Projection::kCylindrical;
  double angle = 90.0;
  bool fullImage = false;
  Resampling resampling = Resampling::kComplex;
  unsigned threads = 0;
};

// The whole conversion: the output is built under a temporary name beside it and renamed
// into place once complete, so a failure leaves no partial file and an existing output
// as it was. False with the image's error text; the input is only read.
bool ReprojectPhoto(const ReprojectionJob& job, const ReprojectionProgress& progress,
                    std::string& error);

}  // namespace qvph
