#pragma once
// Ordnance Survey National Transfer Format: the record reader and record parsers shared
// by the contour readers of the three national variants (ntfgbcontour.h,
// ntfnicontour.h, ntfircontour.h). Records are text lines of fixed columns ending in
// "%"; a data set may go on in further files (volumes), which the user is asked for.
#include "mapdata/formats/contourtransform.h"

#include <cstdint>
#include <fstream>
#include <istream>
#include <memory>
#include <string>
#include <vector>

class CNTFormat {
 public:
  enum : int32_t {
    errEndOfFile = 15012,
    errNoFile = 15016,
    errNoContourClass = 15260,
    errPointCount = 15261,
    errNoEndMark = 15262,
    errBeforeSection = 15263,
    errOutsideGrid = 15252
  };
  // A slot of a grid record that held no number (a short or blank line).
  static constexpr int16_t kNoGridValue = -32768;
  enum Variant : int32_t { GreatBritain = 0, NorthernIreland = 1, Ireland = 2 };

  CNTFormat();
  virtual ~CNTFormat();
  CNTFormat(const CNTFormat&) = delete;
  CNTFormat& operator=(const CNTFormat&) = delete;

  // Empties the texts and the feature class list, frees the coordinates, forgets the
  // current file and resets the numbers (variant and transform stay).
  virtual void Clear();
  // The next record's type (its text in m_strRecord, without the continuation mark), or
  // -1: 15016 without a file, 15012 at the end of the file (99 when a record without
  // end mark came before), 15262 for Ireland records without "%"; for the other variants
  // 15262 stays recorded in m_nError and reading goes on. A type-99 record that
  // announces another volume asks for the next file (plat::ChooseFile) and gives 0 when
  // reading goes on there; 10000 + the file cause when that file cannot be opened.
  int32_t ReadRecord();
  // Reads records while the last one announced a continuation.
  void SkipContinuations();

  // Height grids. The layout follows the data set: Great Britain DTM products (product
  // kind 1) write layout A, Northern Ireland layout B, other Great Britain products C.
  // Parses the current record (type 50) as a grid header: the counts, and for Northern
  // Ireland the tile's corners (west, south from this record, east, north from the next,
  // which keep their values when it cannot be read) and its name as the section; for
  // layout C the grid's origin.
  void ReadGridHeader();
  // Parses the current record (type 51) with the records that carry its values into the
  // record members. Returns 0; 15252 (nothing read) when the record's columns or rows lie
  // outside the last grid header's counts or its value count is negative or larger than
  // the grid. A read that fails part way keeps the values read so far; the caller's next
  // record read reports it.
  int32_t ReadGridRecord();

  std::string m_strPath;
  std::string m_strDonor, m_strDataSet;
  std::string m_strSection;  // the section reference: the contour data set's name
  std::string m_strFeatureCode, m_strAttributeCode;
  int32_t m_nFeatureClasses = 0;
  std::vector<std::string> m_FeatureClasses;  // code followed by description
  int32_t m_nError = 0;
  int64_t m_nLineCount = 0;
  int32_t m_nRecordLength = 0;
  int32_t m_nRecordType = 0;
  bool m_bContinuation = false;
  int32_t m_nLevel = 0;
  int32_t m_nXMin = 0, m_nYMin = 0, m_nXMax = 0, m_nYMax = 0;
  int32_t m_nXOrigin = 0, m_nYOrigin = 0;
  int32_t m_nLineId = 0, m_nSecondId = 0;
  int32_t m_nHeight = 0;
  int32_t m_nPoints = 0;
  std::vector<int32_t> m_X, m_Y;
  double m_dXYMultiplier = 1.0, m_dZMultiplier = 1.0;
  int32_t m_nVariant = GreatBritain;
  int32_t m_nProduct = 0;
  ContourTransform m_Transform;
  // The last grid header and grid record. Direction 1: the record is one column (south to
  // north), 2: one row (west to east); columns and rows count from 1. The values are
  // heights in metres, one per slot the record's lines held (kNoGridValue for a slot
  // without a number); fewer than m_nValueCount when the file ended early.
  int32_t m_nGridColumns = 0, m_nGridRows = 0;
  int32_t m_nDirection = 0;
  int32_t m_nFirstColumn = 0, m_nLastColumn = 0, m_nFirstRow = 0, m_nLastRow = 0;
  int32_t m_nValueCount = 0;
  std::vector<int16_t> m_pGridValues;
  std::istream* m_pFile = nullptr;
  std::unique_ptr<std::ifstream> m_pOwnFile;
  bool m_bReady = false;
  std::string m_strRecord;

 protected:
  bool SixDigit() const { return m_nVariant == GreatBritain && m_nProduct == 3; }
  // Record parsers; the record is in m_strRecord.
  // Records 01, 02 and 05 of a header, with their continuations; false for other types.
  bool ParseHeaderRecord(int32_t type);
  void ParseVolumeHeader();
  void ParseDataSetHeader();
  void ParseFeatureClass();
  // Parses a type-07 record and its continuation with the extent.
  int32_t ParseSectionHeader();
  void ParseAttribute();
  void ParseLineRecord();
  // Reads a geometry record with its continuations into the point arrays: 0, 15261 when
  // the values do not match the point count (the previous arrays stay), or a read error.
  int32_t ReadGeometry2D();
  int32_t ReadGeometry3D();
  // Gathers the data of a geometry record and its continuations.
  int32_t GeometrySegments(std::vector<std::string>& segments);
  // Asks for the next volume: 1 when reading goes on there, 0 when not, -1 on error.
  int NextVolume();
  // Appends up to n values of the slots of width w from column first (1-based) of the
  // current record, each scaled and rounded by the height rule of the layout.
  void TakeGridValues(int32_t n, size_t first, size_t width, double scale, bool round);

 private:
  std::string m_strLine;
};
