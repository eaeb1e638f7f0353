/*
 * Codes and decodes PNG images by lending this object's options to the shared coder and moving
 * pixels between the two image classes without copying them. Both directions set the options
 * through an OptionScope, which puts the earlier ones back however the call ends.
 */
#include "photomontage/archive/imagepng.h"

#include "mapdata/archive/imageiopng.h"
#include "mapdata/archive/maparchiveimage.h"
#include "mapdata/objects/options.h"
#include "photomontage/archive/archiveimage.h"

#include <cstring>
#include <istream>
#include <new>
#include <ostream>
#include <sstream>

namespace qvar {

// The list is copied before it is overwritten. Since it is shared by the whole process, scopes
// with different options must not overlap on different threads.
ImagePNG::OptionScope::OptionScope(const ImagePNG& o)
    : m_Saved(qv::Options::Instance().m_texts) {
  qvma::SetPNGOptionList(o.m_bExpandPalette, false, o.m_bTopDown, o.m_bBGRSwitch, o.m_nFiller,
                         o.m_nPacking);
}

ImagePNG::OptionScope::~OptionScope() { qv::Options::Instance().m_texts = std::move(m_Saved); }

std::unique_ptr<ArchiveImage> ImagePNG::ReadPNG(std::istream& in, void* buffer, size_t size) {
  static const char* kWhere = "ImagePNG::ReadPNG()";
  smrt::ref_ptr<qvma::MapArchiveImage> decoded;
  smrt::ref_ptr<qvma::ImageIOPNG> coder = new qvma::ImageIOPNG;
  {
    OptionScope scope(*this);
    decoded = coder->ReadPNG(in, buffer, size);
  }
  if (!decoded) {
    const qv::ErrorBase& e = coder->GetErrorBase();
    // The coder's own code is kept; 10024 stands in when it gave none.
    SetError(e.GetError() ? e.GetError() : 10024, e.GetSubject().c_str(), kWhere);
    return nullptr;
  }
  auto image = std::unique_ptr<ArchiveImage>(new (std::nothrow) ArchiveImage);
  if (!image) {
    SetError(15015, "Allocating qvar::ArchiveImage", kWhere);
    return nullptr;
  }
  // The pixels change hands: the image owns them, whether they are the caller's buffer
  // or newly allocated, as the frame player expects.
  image->SetImage(decoded->m_nWidth, decoded->m_nHeight, decoded->m_nPixelFormat,
                  decoded->m_nPacking, decoded->m_pData);
  image->m_bOwnsData = decoded->m_bOwnsData;
  // Without this both objects would own the same pixels and free them twice.
  decoded->m_bOwnsData = false;
  if (decoded->m_nPixelFormat == qvma::kColourIndex && decoded->m_Palette)
    for (int i = 0; i < 256; ++i) image->m_Palette.m_Entries[size_t(i)] = decoded->m_Palette->Entry(i);
  return image;
}

// The view borrows the image's pixels, so its ownership flag is cleared before any return can
// destroy it. The view and the coder are local, which leaves the option list as the only shared
// state.
bool ImagePNG::Encode(const ArchiveImage& image, std::string& bytes, qv::ErrorBase& error) {
  qvma::MapArchiveImage view;
  view.SetImage(image.m_nWidth, image.m_nHeight, image.m_nPixelFormat, image.m_nPacking,
                image.m_pData);
  view.m_bOwnsData = false;
  if (image.m_nPixelFormat == qvma::kColourIndex && view.m_Palette)
    view.m_Palette->SetEntries(image.m_Palette.m_Entries.data());
  std::ostringstream out;
  smrt::ref_ptr<qvma::ImageIOPNG> coder = new qvma::ImageIOPNG;
  if (!coder->WritePNG(out, &view)) {
    const qv::ErrorBase& e = coder->GetErrorBase();
    error.SetError(e.GetError() ? e.GetError() : 10025, e.GetSubject().c_str(),
                   "ImagePNG::WritePNG()");
    return false;
  }
  bytes = out.str();
  return true;
}

bool ImagePNG::WritePNG(std::ostream& out, const ArchiveImage* image) {
  if (!image || !image->m_pData) {
    SetError(10025, "Image or data is NULL", "ImagePNG::WritePNG()");
    return false;
  }
  // Coding into memory first means that a failed coding writes nothing to the stream.
  std::string bytes;
  {
    OptionScope scope(*this);
    if (!Encode(*image, bytes, *this)) return false;
  }
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Flushed before the test, because a buffered stream may not report a failed write until then.
  out.flush();
  if (!out.good()) {
    SetError(10025, "Write failed", "ImagePNG::WritePNG()");
    return false;
  }
  return true;
}

}  // namespace qvar
