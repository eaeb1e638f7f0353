#pragma once
// What the readers of outside terrain grids share: their error numbers, the suite's
// rounding, the transformation a converter hands them, the members every reader carries,
// the ceiling on grid sizes and the reading of text lines and numbers.
#include "foundation/files/saturate.h"

#include <cstdint>
#include <istream>
#include <string>

namespace qvgrid {

enum : int32_t {
  errEndOfFile = 15012,  // a line or value could not be read
  errHeaderKeywords = 15029,
  errNoFile = 15243,
  errNoPoints = 15244,
  errTooFewNodes = 15245,  // fewer than two columns or rows
  errCellSizes = 15246,
  errShortRow = 15248,  // a row ended early; also too few points for a grid
  errRepeatedPoints = 15249,
  errNoDirection = 15250,
  errTooLarge = 15251,
  errOneGridLine = 15294,  // every point on one easting or one northing
  errNoInterval = 15295    // a grid interval that is missing or zero
};

// No grid of more points a side is converted: its rows alone would take gigabytes.
constexpr int64_t kMaxPointsPerSide = 25000;

// The suite's rounding: add 0.5 and truncate toward zero (-999 gives -998), within int32.
inline int32_t Round(double value) { return SaturateToInt32(value + 0.5); }

// 0 for a grid of at most kMaxPointsPerSide points a side; otherwise shows a message that
// names both counts and returns errTooLarge. Counts below 1 pass (other checks refuse them).
int32_t CheckGridSize(int64_t columns, int64_t rows);
// CheckGridSize, and errTooFewNodes for fewer than two columns or rows.
int32_t CheckGridCounts(int64_t columns, int64_t rows);
// Shows the text as a warning and returns the error.
int32_t Refuse(int32_t error, const std::string& text);
// Asks the question (Yes/No); true for Yes.
bool AskYes(const std::string& question);
// Shows the text as information.
void Inform(const std::string& text);

// printf into a string of whatever length the values take (a file's wild numbers
// included).
std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Reads the next line that holds text (at most max - 1 characters of it), counting the
// blank lines passed. False at the end of the stream.
bool ReadTextLine(std::istream& in, std::string& line, size_t max, int32_t& blankLines);
// Reads one line without its line end (LF or CR LF), keeping at most max - 1 characters of
// it. False at the end of the stream.
bool ReadLine(std::istream& in, std::string& line, size_t max);
// Back to the start of a text stream, its end-of-file state cleared.
void Rewind(std::istream& in);
// The number at the start of the text (leading blanks skipped) as "%lf" reads it; false
// for none and for "nan" or "inf", which no grid file holds as a value.
bool ParseNumber(const char* text, double& value);
// Whether the text (leading blanks, tabs and commas skipped) begins with a number that is
// none, "nan" or "inf" as strtod reads them: a height that no grid holds, read as a node
// without data.
bool IsNoNumberWord(const char* text);
// Whether the text holds anything but blanks, tabs and line ends.
bool HasText(const std::string& text);

}  // namespace qvgrid

// The fitted extent of a grid on one axis pair, in the units of a factor (1 metres, 100
// hundredths): the spacing, the extent and the counts. Counts are 64-bit so that a wild
// file cannot overflow them before they are checked.
struct CGridFit {
  int32_t spacing = 0;
  int32_t west = 0, south = 0, east = 0, north = 0;
  int64_t columns = 0, rows = 0;
};

// Fits a grid of the given spacing (times factor) over the points' extent (times factor):
// the extent is the points' rounded, the counts follow when the scaled spacing is whole to
// within 0.01; otherwise west and south move onto the points and east and north come back
// to within 0.01 of the last points. A spacing that rounds below 1 is taken as 1.
CGridFit FitGridExtent(double minEast, double minNorth, double maxEast, double maxNorth,
                       double spacing, double factor);

// 15245 when either fit has fewer than two columns or rows, the size check's error for a
// grid too large in either unit, otherwise 0.
int32_t CheckGridFits(const CGridFit& metres, const CGridFit& hundredths);

// The coordinate and value transformation a converter hands to a reader:
// easting' = easting x scale + offset, likewise northing; value' = (value + offset) x scale.
struct CGridTransform {
  int32_t m_nFlag = 0;  // 0 none, 1 apply
  float m_fEastOffset = 0.0f, m_fEastScale = 1.0f;
  float m_fNorthOffset = 0.0f, m_fNorthScale = 1.0f;
  float m_fValueScale = 1.0f, m_fValueOffset = 0.0f;

  // A transformed easting or northing, truncated (with addHalf, 0.5 added first).
  int32_t East(double easting, bool addHalf) const;
  int32_t North(double northing, bool addHalf) const;
  // A value as stored: round(value), or with the transformation on
  // round((value + offset) x scale).
  int32_t Value(double value) const;
};

// The members every reader carries, in the order the converter knows them. The origin is
// the south-west node in the file's own coordinates: rows and columns are always counted
// from it, whatever the transformation does to the extents.
struct CGridReaderBase {
  int32_t m_active = 0;  // 1 once a header was read; data reading does nothing before
  std::string m_strTitle;
  int32_t m_nError = 0;
  int32_t m_nWest = 0, m_nSouth = 0, m_nEast = 0, m_nNorth = 0;
  int32_t m_nOriginEast = 0, m_nOriginNorth = 0;
  int32_t m_nColumns = 0, m_nRows = 0;
  CGridTransform m_Transform;

  // Clears everything but the transformation (the caller's setting).
  void ResetBase();
  // Applies the transformation, when on, to the four extents.
  void TransformExtents(bool addHalf);
  // Takes the extent and counts of a fit (checked by CheckGridFits).
  void TakeFit(const CGridFit& fit);
  // Keeps the error and returns it.
  int32_t Fail(int32_t error) { return m_nError = error; }
};
