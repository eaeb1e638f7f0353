/*
 * Holds the pixels of an archive member and joins the archive's reader and writer objects to the
 * PNG codec, copying the codec's error to the reader or writer because the codec lasts for one
 * call only.
 */
#include "photomontage/archive/archiveimage.h"

#include "photomontage/archive/imagepng.h"

#include <new>
#include <ostream>

namespace qvar {

ArchiveImage::~ArchiveImage() {
  if (m_bOwnsData) delete[] m_pData;
}

// Takes the pointer without copying the pixels, and does not free an earlier one. The bits per
// pixel follow from the format, and RowBytes depends on them.
void ArchiveImage::SetImage(uint32_t width, uint32_t height, int32_t format, int32_t packing,
                            uint8_t* data) {
  m_nWidth = width;
  m_nHeight = height;
  m_nPixelFormat = format;
  m_nPacking = packing;
  m_nBitsPerPixel = qvma::BitsPerPixelOf(format);
  m_pData = data;
}

bool ArchiveWriteImage::Write(std::ostream& out) {
  static const char* kWhere = "ArchiveWriteImage::()";
  if (!m_pari) {
    SetError(15011, "m_pari has not been specified and is NULL", kWhere);
    return false;
  }
  ImagePNG codec;
  if (!codec.WritePNG(out, m_pari)) {
    AddCaller(codec, kWhere);
    return false;
  }
  return true;
}

std::unique_ptr<ArchiveObject> ArchiveReadImage::ReadImage(std::istream& in, void* buffer,
                                                           size_t size) {
  ImagePNG codec;
  codec.m_bBGRSwitch = m_bBGR;
  std::unique_ptr<ArchiveImage> image = codec.ReadPNG(in, buffer, size);
  // The codec's reason travels on with the reader, so the caller can tell a damaged
  // member from a missing one.
  if (!image) AddCaller(codec, "ArchiveReadImage::()");
  return image;
}

// An empty member counts as an error, so nothing of zero length is stored through this writer.
bool ArchiveWriteBytes::Write(std::ostream& out) {
  if (!m_pBytes || m_pBytes->empty()) {
    SetError(15011, "No member bytes", "ArchiveWriteBytes::Write()");
    return false;
  }
  out.write(m_pBytes->data(), std::streamsize(m_pBytes->size()));
  return out.good();
}

}  // namespace qvar
