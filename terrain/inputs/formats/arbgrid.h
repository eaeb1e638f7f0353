#pragma once
// The arbitrary XYZ reader: scattered or roughly gridded points (easting, northing, value,
// one a line, in the line layout of the generic reader) turned into a regular grid. Every
// point is held in memory; the scan lines are the runs of points that advance in one
// direction, the input spacing is estimated from them, and each node inside the convex
// hull of the points gets the inverse-distance mean of its nearest points (power 1, at
// most 8, within three spacings). The nodes are worked out on every core, each row by one
// worker, with the results of one core.
#include "terrain/inputs/formats/gridreader.h"

#include <atomic>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

class CGridRows;

class CArbGrid : public CGridReaderBase {
 public:
  struct Point {
    double east = 0, north = 0, value = 0;
  };

  CArbGrid();
  virtual ~CArbGrid();

  // Reads all points, finds the scan lines, estimates the spacing (unless given; a low
  // estimate asks whether to use 5 m instead) and lays out the grid. 0 on success; errors:
  // 15243 without a file, 15012 for a missing header line, 15244
  // with no point, 15248 for two points or fewer, for points that all lie on one straight
  // line (their hull has no area) and for one scan line only (no spacing across it),
  // 15249 when the points repeat one position, 15250 with no direction, 15245 for fewer
  // than two columns or rows, 15251 for more than 25000 a side or more points than memory
  // holds (after a message). A progress box counts the lines read.
  int32_t ReadHeader(std::istream* file);
  // Interpolates every node inside or on the hull into the rows (16-bit values, row 0
  // south); nodes outside keep what the rows hold. 0, or 15251 after a message when memory
  // ran out part way (the rows then hold what was filled). A progress box counts the rows.
  int32_t ReadData(CGridRows& rows);
  // Frees the points and scan lines and clears the members.
  void Reset();
  std::string GetTitle() const { return m_strTitle; }

  // The node value before rounding: the mean of the nearest points within three spacings
  // by inverse distance, a point's own value at a distance below 1.5e-8 m, 0 with none.
  double Interpolate(double easting, double northing) const;

  // Settings, as for the generic reader.
  int32_t m_nQuiet = 0;
  int32_t m_nFixedColumns = 0;
  int32_t m_nHeaderLines = 0;
  int32_t m_nTitleLine = 0;
  int32_t m_nEastField = 1, m_nNorthField = 2, m_nValueField = 3;
  int32_t m_nEastLast = 0, m_nNorthLast = 0, m_nValueLast = 0;
  int32_t m_nGridSpacing = 0;  // whole metres; 0 lets the header read estimate it
  int32_t m_nRoughness = 0;
  // Cores for the node loop: 0 all, 1 the calling thread only.
  unsigned m_nThreads = 0;

  Point m_Current;
  double m_dMinEast = 0, m_dMinNorth = 0, m_dMaxEast = 0, m_dMaxNorth = 0;
  // First the signed mean step of the rows' direction, then the estimated input spacings.
  double m_dEastStep = 0, m_dNorthStep = 0;
  int32_t m_nLineCount = 0;      // scan lines found
  int32_t m_nRowsAlongEast = 0;  // 1: points advance along the easting within a line
  int32_t m_nPointCount = 0;
  std::vector<Point> m_Points;
  // Entry k: the index of the first point after scan line k; the last is the point count.
  std::vector<int32_t> m_LineEnds;

  int32_t ReadPoint(std::istream& file, int32_t& blankLines);
  int32_t ReadPoints(std::istream& file, int32_t& blankLines);
  int32_t FindRowDirection();
  int32_t EstimateSpacing();

 private:
  // Splits the points into scan lines where the step along the rows turns back against
  // the line's own way.
  void FindScanLines();
  // Whether every point lies on one straight line (within a micrometre).
  bool PointsOnOneLine() const;
  // Interpolates output row r into its own slots of the rows.
  void FillRow(int32_t r, const std::vector<double>& hullX, const std::vector<double>& hullY,
               CGridRows& rows, std::vector<int32_t>& firstLine,
               std::vector<int32_t>& lastLine) const;
  // The interpolation among the points of scan lines first .. last.
  double InterpolateLines(double easting, double northing, int32_t first, int32_t last) const;
  // Whether scan line k's end points are both beyond one side of the window around the node.
  bool LineOutside(int32_t k, double easting, double northing) const;
  int32_t LineStart(int32_t k) const { return k == 0 ? 0 : m_LineEnds[static_cast<size_t>(k - 1)]; }

};
