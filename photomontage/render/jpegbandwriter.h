#pragma once
// A picture's JPEG file coded from its rows in chunks, byte for byte the file GDAL's JPEG
// driver writes for the whole picture (baseline, quality 90, optimised Huffman tables,
// JFIF). Each chunk's colour conversion, DCT and quantisation run on any thread, and turn
// the chunk's coefficients at once into its Huffman symbols and their counts; only the
// symbols are kept (a few bytes a coded coefficient). Optimised tables need every
// symbol's count before the first byte, so the file is written once every chunk is in:
// the tables from the summed counts, then the chunks' entropy-coded bits made on several
// threads at once (each chunk's bit position known from its counts) and joined in order
// as they are done, as one scan without restart markers.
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

  // Gets ready for a picture of the size; false with the reason when it cannot.
  bool Begin(int32_t width, int32_t height, std::string& error);
  int32_t GetChunkCount() const;
  // Rows [first, first + count) of chunk c.
  void GetChunkRows(int32_t c, int32_t& first, int32_t& count) const;
  // Codes chunk c from its rows, row(y) giving picture row y (from the top) as B, G, R
  // pixels. Chunks may be coded on several threads at once, each chunk once.
  bool CodeChunk(int32_t c, const std::function<const uint8_t*(int32_t y)>& row);
  // Writes the file once every chunk is coded, waiting for them; may run beside CodeChunk
  // on another thread. The entropy coding runs on at most `threads` threads (0: every
  // core), this one among them; the file is the same for any number. False with the
  // reason (nothing is left at the path).
  bool Write(const std::string& path, std::string& error, unsigned threads = 1);
  // A chunk that will never be coded: Write stops and fails.
  void Abandon();

  struct Impl;  // the chunks' symbols and state, shared with the coder's callbacks

 private:
  std::unique_ptr<Impl> d_;
};
