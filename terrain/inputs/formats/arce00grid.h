#pragma once
// The ArcInfo E00 grid reader: the GRD section of an uncompressed export, resampled onto
// whole metres at the smaller cell size by bilinear interpolation between cell centres,
// as the ArcInfo ASCII reader does. A node whose interpolation would weigh a cell holding
// the section's no-data value is left no-data.
#include "terrain/inputs/formats/gridreader.h"

#include "mapdata/formats/arce00.h"

#include <cstdint>
#include <istream>
#include <string>

class CGridRows;

class CArcE00Grid : public CArcE00 {
 public:
  CArcE00Grid();
  ~CArcE00Grid() override;

  // The reader's own reset: the E00 state and every member of the grid (the
  // transformation stays).
  void Clear() override;

  // Reads the sections up to the GRD section's header, reports the input grid and lays
  // out the output. 0 on success; 15243 without a file, 15300 when the file is no export,
  // 15301 when it is compressed, 15245 for fewer than two columns or rows (also with no
  // GRD section or no positive cell size), 15251 for more than 25000 points a side (after
  // a message), or the E00 reader's error (15012 at the end of the file).
  int32_t ReadHeader(std::istream* file);
  // Reads the file again, now with the grid's values, and resamples them into the rows
  // (16-bit values, row 0 south). countOut is the number of output points.
  int32_t ReadData(std::istream* file, CGridRows& rows, int32_t& countOut);
  std::string GetTitle() const { return m_strTitle; }

  int32_t m_active = 0;
  int32_t m_nProgress = 1;
  std::string m_strTitle;
  int32_t m_nWest = 0, m_nSouth = 0, m_nEast = 0, m_nNorth = 0;
  int32_t m_nOriginEast = 0, m_nOriginNorth = 0;
  int32_t m_nColumns = 0, m_nRows = 0;
  int32_t m_nSpacing = 0;
  // Centres of the south-west and north-east input cells.
  double m_dSouthWestEast = 0, m_dSouthWestNorth = 0, m_dNorthEastEast = 0, m_dNorthEastNorth = 0;
  CGridTransform m_GridTransform;

 private:
  void ResetGrid();
  // Reads the sections after the export header up to and with the GRD one: its values
  // only when values is set. False with the E00 reader's error; no GRD section leaves
  // the counts 0.
  bool ReadToGrid(bool values);
  int32_t ResampleRows(CGridRows& rows, int32_t& countOut);
};
