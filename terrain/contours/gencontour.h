#pragma once
// Configurable reader of column contour files: a few header lines, then per contour a
// record header holding the point count and the level, then easting/northing numbers.
// Records are either counted (the count is a column of the record header) or end at a
// marker line, in which case the file is scanned once in advance. Lines are read whole,
// whatever their length.
#include "mapdata/formats/contourtransform.h"

#include <cstdint>
#include <fstream>
#include <istream>
#include <string>
#include <vector>

// Opens a text file for reading with the case-insensitive fallback for names made on
// Windows. Returns 0, or the file-exception cause (1 to 14) when it cannot be opened.
int32_t OpenTextForRead(const std::string& path, std::ifstream& in);

// The next line that holds more than white space; false at the end of the file.
bool ReadNonBlankLine(std::istream& file, std::string& line);

class CGenContour {
 public:
  enum : int32_t { errEndOfFile = 15203, errNotMarked = 15207, errBadNumber = 15210 };
  // Column numbers are 1-based; a value column beyond this is read as 0.
  enum : int32_t { maxColumns = 1000 };

  CGenContour();
  virtual ~CGenContour();
  CGenContour(const CGenContour&) = delete;
  CGenContour& operator=(const CGenContour&) = delete;

  // Empty title, no counted records, not ready, column buffer released; the layout stays.
  void Reset();
  // Stores the eight layout numbers as given. A marker (leading white space skipped) that
  // leaves text sets the marker flag and the point-count column 0, so each contour ends at
  // its marker line; no marker, or blanks only, leaves the reader counting points.
  void SetLayout(int32_t headerLines, int32_t titleLine, int32_t recordHeaderLines,
                 int32_t valueLine, int32_t columns, int32_t countColumn, int32_t valueColumn,
                 int32_t value2Column, const char* marker = nullptr);
  // Reads the header lines (after the marker scan when the marker flag is set) and keeps
  // the title line. Returns 0 with the reader ready; 15203 when the file ends first, or
  // the scan's error (15203, 15207).
  int32_t ReadHeader(std::istream& file);
  // Reads one record header: the point count (0 at the end of the file), the value and
  // the second value ((column + value offset) x value scale when their column is set).
  // Returns 0; 15210 (and a count of 0) for a count column below zero other than -1, or
  // not a number. A count of -1, the older form's end mark, ends the records (0 points) as
  // a count from 0 to below 1 does.
  // Does nothing while the reader is not ready.
  int32_t ReadRecordHeader(std::istream& file, int32_t& pointCount, double& value,
                           double& secondValue);
  // Reads pointCount easting/northing pairs (the transform applied: scale, then offset)
  // from the following non-blank lines; the rest of the line that completes them is
  // dropped. Returns 1 when all were read, 0 when the file ends first or the reader is
  // not ready. With skip set the numbers are read and dropped.
  int32_t ReadPoints(std::istream& file, int32_t pointCount, std::vector<double>& eastings,
                     std::vector<double>& northings, bool skip = false);
  // Marker scan: counts the point lines of every marker-terminated record, then rewinds.
  // Returns 0; 15203 when the file ends among header lines; 15207 (file rewound) when the
  // first record does not begin with the marker.
  int32_t CountTerminatedRecords(std::istream& file);

  // Number n (1-based) of the last value line; 0 beyond the columns read.
  double GetColumn(int n) const;
  // The layout's column count, bounded so that a wild setting cannot size the buffer.
  int32_t ColumnCount() const;

  int32_t m_nReady = 0;
  int32_t m_nCountedRecords = 0;
  std::string m_strTitle;
  ContourTransform m_Transform;
  int32_t m_nHeaderLines = 1;
  int32_t m_nTitleLine = 1;
  int32_t m_nRecordHeaderLines = 1;
  int32_t m_nValueLine = 1;
  int32_t m_nColumns = 2;
  int32_t m_nCountColumn = 1;
  int32_t m_nValueColumn = 2;
  int32_t m_nValue2Column = 0;
  int32_t m_nMarkerFlag = 0;
  std::string m_strMarker;
  std::vector<double> m_Columns;  // element 0 unused
  int32_t m_nNumbersRead = 0;
  std::vector<int32_t> m_RecordCounts;

 protected:
  static void Rewind(std::istream& file);

 private:
  size_t m_nNextCount = 0;  // next record count to hand out
};
