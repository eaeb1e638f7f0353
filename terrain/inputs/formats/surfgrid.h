#pragma once
// The Surfer ASCII grid (CSurfGrid) and the Swedish GSD grid (CGSDGrid): regular grids
// whose spacing need not be whole metres. The input grid is read whole and resampled
// bilinearly onto a grid of whole-metre nodes and spacing; nodes beyond the input's last
// cell are extrapolated from it. An input value of 1e38 or more is Surfer's blank: a node
// whose interpolation gives a blank any weight keeps the rows' no-data value.
#include "terrain/inputs/formats/gridreader.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

class CGridRows;

class CSurfGrid : public CGridReaderBase {
 public:
  CSurfGrid();
  virtual ~CSurfGrid();

  // Reads the header and lays out the output grid. 0 on success; 15243 without a file,
  // 15012 for a missing header line, 15245 for fewer than two nodes in a direction (input
  // or output) or a zero step, 15251 for more than 25000 points a side (after a message).
  virtual int32_t ReadHeader(std::istream* file);
  // Reads the input rows and resamples them into the rows. countOut is the number of input
  // nodes. 15248 when the data end before the last input row is complete.
  int32_t ReadData(std::istream* file, CGridRows& rows, int32_t& countOut);

  // Input values at or above this are blanks.
  static constexpr double kBlank = 1.0e38;

  int32_t m_nSpacing = 0;    // output spacing in metres; 0 takes it from the input
  int32_t m_nRoughness = 0;  // 1: roughness lengths in metres, stored x 10000
  std::vector<std::vector<double>> m_InputRows;  // row 0 at the lowest northing
  double m_dInWest = 0, m_dInSouth = 0, m_dInEast = 0, m_dInNorth = 0;
  double m_dInMin = 0, m_dInMax = 0;
  double m_dEastStep = 0, m_dNorthStep = 0;
  int32_t m_nInColumns = 0, m_nInRows = 0;

 protected:
  // The steps from the extents and counts, the output spacing and the output grid.
  int32_t ComputeSteps(const char* defaultTitle);
  int32_t ReadInputRows(std::istream& file);
  // Fills the row with count values cut from the text buffer (refilled from the file).
  // False when the file ends first.
  bool ReadRowValues(std::istream& file, std::string& text, int32_t count,
                     std::vector<double>& row);
  // Tokens dropped at the start of each input row (the GSD row label).
  int32_t m_nRowLabels = 0;
  void ResetSurf();
};

class CGSDGrid : public CSurfGrid {
 public:
  // The single header line: the title in its first 10 characters, then the extents,
  // steps and counts. Errors as the Surfer header's.
  int32_t ReadHeader(std::istream* file) override;
};
