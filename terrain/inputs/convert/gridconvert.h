#pragma once
// Turns one grid file of an outside format into the rows of a suite grid and writes them
// as a height ("GTH1", "GTH2") or roughness ("GTR1") grid. Every format runs one sequence:
// the conversion settings handed to the reader, the header read, the counts, spacing and
// locations checked, the rows allocated as no-data, the values read into them. The
// generic and arbitrary XYZ readers live as long as the converter, so their layouts and
// options persist; the other readers live for one conversion.
#include "terrain/inputs/convert/gridrows.h"
#include "terrain/inputs/formats/arbgrid.h"
#include "terrain/inputs/formats/gengrid.h"

#include <cstdint>
#include <istream>
#include <string>

class CMapRegion;

// Where easting, northing and value stand in a line of an XYZ file: delimited fields
// (fixed 0) or character columns first to last (fixed 1), after the header lines.
struct CXyzLayout {
  int32_t fixed = 0, headerLines = 0, titleLine = 0;
  int32_t east = 1, north = 2, value = 3;
  int32_t eastLast = 0, northLast = 0, valueLast = 0;
  double spacing = 0;  // metres; 0 lets the arbitrary reader estimate it
};

class CGridConvert {
 public:
  // The format codes ReadFile takes.
  enum Format : int32_t {
    fmtGeneric = 1111, fmtArbitrary = 1112, fmtNtfGb = 1122, fmtNtfNi = 1123, fmtDxf = 1134,
    fmtDem = 1141, fmtEdx = 1142, fmtDtmIreland = 1143, fmtSurfer = 1144, fmtIgn = 1145,
    fmtMdt = 1146, fmtDmdf = 1147, fmtCded = 1148, fmtMem = 1149, fmtArcAscii = 1150,
    fmtArcE00 = 1151, fmtGsd = 1152
  };
  enum : int32_t { errUnknownFormat = 15241, errNtfRows = 15242 };

  // release: the output's release level (below 4 taken as 0; 5 the current grids).
  explicit CGridConvert(int32_t release = 5);

  void Reset();
  // 1 height or 2 roughness; any other kind is refused with a message, nothing changed.
  void SetKind(int32_t kind);
  // Reads the file into the rows. The number of points read, or -1 with m_nError set:
  // 15241 for an unknown code, 10000 + the open's cause, the reader's error, 15248 /
  // 15246 / 15247 from the checks (after their messages), 15251 for a grid too large.
  int32_t ReadFile(const std::string& path, int32_t format);
  // The same from an open stream (the open itself is the caller's).
  int32_t ReadStream(std::istream& file, int32_t format);
  // ReadFile, or with checkOnly the header alone: the extent, spacing and counts taken and
  // the counts and spacing checked, then 0 before any row is allocated or value read.
  int32_t ConvertFile(const std::string& path, int32_t format, bool checkOnly);
  // The wizard's layouts for the generic and arbitrary XYZ readers.
  void SetGenericLayout(const CXyzLayout& layout);
  void SetArbitraryLayout(const CXyzLayout& layout);
  // x' = x * xScale + xOffset, y' likewise, v' = (v + valueOffset) * valueScale.
  void SetTransformation(float xOffset, float xScale, float yOffset, float yScale,
                         float valueScale, float valueOffset);
  // Writes the rows as a suite grid; false with m_nError the grid file's error.
  bool WriteGrid(const std::string& path);
  void FreeRows();

  // The checks of the common sequence: false, with their message shown and the error set.
  bool CheckPointCounts();
  bool CheckSpacing();
  bool CheckLocations();
  // Offers to fill the gaps when fewer points were read than the grid holds; the count
  // stays as it is whatever the answer.
  void FillGaps(int32_t pointsRead);

  CGenGrid m_GenGrid;
  CArbGrid m_ArbGrid;
  int32_t m_nRelease = 5;
  int32_t m_nQuiet = 0;
  int32_t m_nCoordHundredths = 1, m_nCoordThousandths = 0;
  int32_t m_nValueHundredths = 0, m_nValueThousandths = 0;
  int32_t m_nKind = 1;
  int32_t m_nWest = 0, m_nEast = 0, m_nSouth = 0, m_nNorth = 0;
  int32_t m_nNx = 0, m_nNy = 0;
  int32_t m_nDx = 0, m_nDy = 0;
  int32_t m_nError = 0;
  double m_dMinimum = -999;
  int16_t m_nNoData = -999;
  std::string m_strTitle;
  CGridRows m_Rows;
  int32_t m_nCellCentred = 0;
  int32_t m_nDivisor = 1;
  int32_t m_nValueScale = 1;
  int32_t m_nDataType = 2;
  double m_dOutWest = 0, m_dOutEast = 0, m_dOutSouth = 0, m_dOutNorth = 0, m_dOutDx = 0,
         m_dOutDy = 0;
  int32_t m_nOutNx = 0, m_nOutNy = 0;
  const CMapRegion* m_pRegion = nullptr;
  int32_t m_nTransform = 0;
  float m_fXOffset = 0, m_fXScale = 1, m_fYOffset = 0, m_fYScale = 1, m_fValueScale = 1,
        m_fValueOffset = 0;
  bool m_bCheckOnly = false;
  bool m_bChecked = false;  // a check-only read stopped after the header checks

 private:
  int32_t Convert(std::istream& file, int32_t format);
  int32_t ConvertXyz(std::istream& file, bool arc);
  // Copies the extent and counts, checks them and allocates the rows; false on a failed
  // check (error set).
  bool TakeGrid(int32_t west, int32_t east, int32_t south, int32_t north, int32_t nx, int32_t ny);
  bool AllocateRows(int32_t storageType, int32_t noData);
  CGridTransform ReaderTransform() const;
  int32_t Failed(int32_t error) {
    m_nError = error;
    return -1;
  }
};

// The name other pieces give the converter.
using CGridFormatConverter = CGridConvert;
