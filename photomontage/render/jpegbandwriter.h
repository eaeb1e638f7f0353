#pragma once
// A picture's JPEG file coded from its rows in chunks, byte for byte the file GDAL's JPEG
// driver writes for the whole picture (baseline, quality 90, optimised Huffman tables,
// JFIF): the chunks' colour conversion and DCT may run on several threads at once into one
// store of coefficients; the entropy coding then runs once over the whole picture, since
// optimised tables need every coefficient's statistics before the first byte, following
// the chunks as they are done. The store takes 2 bytes a coefficient, 1.5 coefficients a
// pixel.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CJpegBandWriter {
 public:
  // Rows of one chunk, a multiple of the 16 of a JPEG's subsampled block row.
  static constexpr int32_t kChunkRows = 64;

  CJpegBandWriter();
  ~CJpegBandWriter();
  CJpegBandWriter(const CJpegBandWriter&) = delete;
  CJpegBandWriter& operator=(const CJpegBandWriter&) = delete;

  // Makes the store for a picture of the size; false with the reason when it cannot.
  bool Begin(int32_t width, int32_t height, std::string& error);
  int32_t GetChunkCount() const;
  // Rows [first, first + count) of chunk c.
  void GetChunkRows(int32_t c, int32_t& first, int32_t& count) const;
  // Codes chunk c from its rows, row(y) giving picture row y (from the top) as B, G, R
  // pixels. Chunks may be coded on several threads at once, each chunk once.
  bool CodeChunk(int32_t c, const std::function<const uint8_t*(int32_t y)>& row);
  // Writes the file, waiting for each chunk as the coding reaches it; may run beside
  // CodeChunk on another thread. False with the reason (nothing is left at the path).
  bool Write(const std::string& path, std::string& error);
  // A chunk that will never be coded: Write stops and fails.
  void Abandon();

  struct Impl;  // the store and the chunks' state, shared with the coder's callbacks

 private:
  std::unique_ptr<Impl> d_;
};
