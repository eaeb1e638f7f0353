#pragma once
// Builds a terrain grid over a map region from files of one kind: contour files (heights,
// roughness or class areas), the suite's own grids, or grids in outside formats. The
// output grid is created first and then filled in one call.
//
// Contours are gridded along every row, every column and both diagonals; each point keeps
// the value of the direction in which the terrain is steepest there. The lines of a pass
// run on all cores, one CLineCrossings per worker; passes and the rotations between them
// stay on the calling thread, and every cell is merged in the one-core order, so the grid
// is the one-core grid bit for bit.
#include "terrain/contours/mapcondata.h"
#include "terrain/grids/griddata.h"
#include "terrain/inputs/convert/gridconvert.h"

#include <cstdint>
#include <string>
#include <vector>

class CMapRegion;

class CQVMap : public CGridData {
 public:
  enum : int32_t { kindHeight = 1, kindRoughness = 2, kindClass = 5 };
  enum : int32_t { fmtOwnGrids = 1101, errFillType = 15011 };

  CQVMap();
  ~CQVMap() override;

  // Ends the created state and resets the error number; the header reaches the disk
  // (when forced or modified) and the grid moves into place.
  bool CloseGrid(bool force = false) override;
  void DiscardGrid() override;

  // The output grid over the region, the default value (stored units) at every point.
  // Kind 1 heights: "GTH2" when the divisor or the value scale is above 1 (32-bit values
  // with a value scale, 16-bit without), else "GTH1"; divisor 100 gives centimetre
  // coordinates. Kind 2 roughness: "GTR1", 16-bit, value scale 10000, metre coordinates.
  // False with the grid file's error. A file under the name is replaced on close.
  bool CreateOutputGrid(const CMapRegion& region, const std::string& path,
                        const std::string& title, int32_t kind, int32_t valueScale,
                        int32_t divisor, int32_t defaultValue);
  bool CreateRoughnessGrid(const CMapRegion& region, const std::string& path,
                           const std::string& title, int32_t defaultValue) {
    return CreateOutputGrid(region, path, title, kindRoughness, 10000, 0, defaultValue);
  }

  // Fills the created grid from the files (borrowed for the call) of the format: above
  // 1200 contours, 1111 to 1200 outside grids, 1101 the suite's grids. False with the
  // error number (15011 and a message for another code; the reader's or grid's error).
  bool Fill(int32_t format, const std::vector<std::string>& files);
  // Fill with the caller's value limits (stored units) from one file. Heights and
  // roughness only (else 15011).
  bool FillFromFile(int32_t lower, int32_t upper, int32_t format, const std::string& path);
  // The limits in real units: roughness trunc(v * 10000 + 0.5), else v * the value scale.
  bool FillWithLimits(double minimum, double maximum, int32_t format, const std::string& path);

  // Rasterises a roughness map into the created grid (1241 change lines, 1243 dividing
  // lines with seed points); the fill's limits, format and default set. False with the
  // reader's error; row write errors are kept without stopping.
  bool RasteriseRoughnessMap(const std::string& path);
  // Index i with axis[i] <= p < axis[i + 1] (n - 2 at the last value); outside, -1 or
  // n - 1 by the nearer end.
  static int32_t GridLineAtOrBelow(const std::vector<double>& axis, double p);

  // Completes the open grid from the files of the list (grids of its type): every point
  // holding the gap value takes the point of an overlapping file at the same place. The
  // gap is -1 in 16-bit grids and -1 m in stored units in 32-bit ones. False with the
  // input's error at the first file that is not such a grid, or 15115 for an unreadable
  // row; at once when no grid is open.
  bool FillGapsFromFiles(const std::vector<std::string>& paths);
  // Closes single gaps from the means of their left and right, then lower and upper
  // neighbours, three rows at a time; false with 15115 at a row that cannot be read.
  bool FillSingleGaps();

  // The wizard's transformation, for contour and outside grid inputs alike.
  void SetTransformation(float xOffset, float xScale, float yOffset, float yScale,
                         float valueScale, float valueOffset);
  void SetGenericLayout(const CXyzLayout& layout) { m_GenericLayout = layout, m_bGenericLayout = true; }
  void SetArbitraryLayout(const CXyzLayout& layout) {
    m_ArbitraryLayout = layout, m_bArbitraryLayout = true;
  }
  // Every point of the current level holding the header's no-data value (times the value
  // scale) takes v in stored units. False for an unknown data type or a row that cannot
  // be read or written.
  bool ReplaceNoData(double v);
  // The same with explicit stored values, one per data type (false for another type).
  bool ReplaceValue16(int16_t from, int16_t to);
  bool ReplaceValue32(int32_t from, int32_t to);
  bool ReplaceValueFloat(float from, float to);
  bool ReplaceValueDouble(double from, double to);

  int32_t GetErrorNumber() const { return m_nError; }
  std::string GetErrorText() const { return CGridData::GetErrorText(m_nError); }
  using CGridData::GetErrorText;
  bool IsCreated() const { return m_bCreated; }
  int32_t GetBuildType() const { return m_nBuildType; }
  int32_t GetValueScaleSetting() const { return m_nValueScale; }
  int32_t GetLowerLimit() const { return m_nLowerLimit; }
  int32_t GetUpperLimit() const { return m_nUpperLimit; }

  void SetContourTypeOverride(int32_t type) { m_nContourOverride = type; }
  void SetLinear(bool on) { m_bLinear = on; }
  void SetClip(bool on, int32_t marginPercent) {
    m_bClip = on;
    m_nClipMargin = marginPercent;
  }
  // Outside grid readers keep their header summaries to themselves.
  void SetQuiet(bool on) { m_bQuiet = on; }
  // Cores for the passes: 0 all, 1 the calling thread alone.
  void SetThreads(unsigned threads) { m_nThreads = threads; }

  // The progress step: 1 up to 250 lines, else the smallest power of two leaving at most
  // 250 shown lines, above 10 rounded down to a multiple of ten.
  static int32_t ProgressStep(int32_t lines);

  CMapConData m_Contours;

 protected:
  bool FillFromContours();
  bool FillFromGrids(const std::vector<std::string>& files);
  // Each outside grid converted into a private temporary grid, then merged as the suite's
  // own; the temporary grids are removed on every way out.
  bool FillFromOutsideGrids(const std::vector<std::string>& files);
  bool FillRun(int32_t format, const std::vector<std::string>& files);
  // Each roughness class flooded from its starting point over the class grid up to the
  // change marks; then the marks and stray cells take their neighbours' classes.
  void FillClassesFromSeeds(std::vector<int16_t>& cells);
  // Change lines through row and column crossing lists; writes the grid rows.
  void RasteriseChangeLines();
  void MarkSegmentCrossings(std::vector<int16_t>& cells, double x1, double y1, double x2,
                            double y2) const;
  bool WriteStoredRow(int32_t j, const int32_t* values);
  template <typename T>
  bool FillGapsTyped(const std::vector<std::string>& paths, T gap);
  template <typename T>
  bool FillSingleGapsTyped(T gap);
  int64_t GapValue() const;
  template <typename T>
  bool ReplaceRaw(int dataType, T from, T to);
  bool FailMap(int32_t number) {
    m_nError = number;
    return false;
  }

  int32_t m_nBuildType = 0;
  int32_t m_nContourOverride = 1;
  int32_t m_nFormat = 0;
  int32_t m_nDefault = 0;
  int32_t m_nValueScale = 0;
  int32_t m_nClipMargin = 100;
  int32_t m_nError = 0;
  bool m_bCreated = false;
  bool m_bClip = true;
  bool m_bLinear = false;
  const std::vector<std::string>* m_pFiles = nullptr;
  const CMapRegion* m_pRegion = nullptr;
  int32_t m_nLowerLimit = -10000;
  int32_t m_nUpperLimit = 32000;
  int32_t m_nNx = 0, m_nNy = 0;
  std::vector<double> m_Eastings, m_Northings;
  unsigned m_nThreads = 0;
  bool m_bQuiet = false;
  bool m_bTransform = false;
  float m_fTransform[6] = {0, 1, 0, 1, 1, 0};
  CXyzLayout m_GenericLayout, m_ArbitraryLayout;
  bool m_bGenericLayout = false, m_bArbitraryLayout = false;
  // The stored roughness of each class (class n at index n - 1), for one rasterisation.
  std::vector<int32_t> m_ClassTable;
};
