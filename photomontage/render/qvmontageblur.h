#pragma once
// The reader of a rendered turbine image file: its rows one by one, top row first, the
// colours optionally shifted and the colours and mask softened by a 5 x 5 filter. Only
// five rows per plane are held, so any turbine is read in memory proportional to its
// width.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

class CQvMontageBlur {
 public:
  CQvMontageBlur() = default;
  ~CQvMontageBlur();
  CQvMontageBlur(const CQvMontageBlur&) = delete;
  CQvMontageBlur& operator=(const CQvMontageBlur&) = delete;

  // Opens the file (one attempt) and reads its header and first two rows. A file that
  // cannot be opened, or whose length is not what its header gives (at least one column
  // and row, 0 to 256 component records), or placed 2^28 pixels or more off the picture's
  // corner, is refused, with the open message when asked.
  bool Init(const std::string& fileName, bool showMessage);
  // The next output row (HSIZE bytes each); call it exactly VSIZE times.
  void NextRow(uint8_t* red, uint8_t* green, uint8_t* blue, uint8_t* mask);
  // Moves past rows as that many NextRow calls would, without making them (the rows of a
  // turbine above the part of the picture being composited).
  void SkipRows(int32_t count);
  void Close();
  bool IsOpen() const { return m_bOpen; }

  // Set between Init and the first NextRow.
  int32_t m_nBlurLevel = 0;  // 0 to 6
  int32_t m_nBrightShift = 0, m_nRedShift = 0, m_nGreenShift = 0, m_nBlueShift = 0;

  int32_t m_nHMin = 0, m_nVMin = 0, m_nHSize = 0, m_nVSize = 0, m_nVMid = 0, m_nComponents = 0;
  int32_t m_nRowsRead = 0;

  // The kernel of a level (0 to 6): 25 weights, row-major, and their sum.
  static const int32_t* Kernel(int32_t level);
  static int32_t Divisor(int32_t level);

 private:
  void Advance();
  void ReadRow(int32_t offset);
  void ApplyShift(int32_t offset);
  void Filter(const std::vector<uint8_t>& buffer, uint8_t* out) const;

  bool m_bOpen = false;
  int32_t m_nCalls = 0;
  std::string m_strFileName;
  std::ifstream m_File;
  int32_t m_nOffset[5] = {};
  std::vector<uint8_t> m_Red, m_Green, m_Blue, m_Mask;
  std::vector<uint8_t> m_Planes;  // one file row, five planes
};
