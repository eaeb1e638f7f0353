#pragma once
// ArcInfo E00 export reader: section headers, ARC records, the INFO tables of the IFO
// section, and the skipping of every other section. CArcE00Contour (arce00contour.h)
// hands out contours with it. Lines of any length are read whole.
#include "mapdata/formats/contourtransform.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// One item definition of an INFO table.
struct CArcAttDef {
  int32_t storedWidth = 0;
  int32_t outputWidth = 0;
  int32_t decimals = 0;
  int32_t itemType = 0;
  int32_t textWidth = 0;  // width in the E00 record text
  int32_t position = 0;   // start in the record text
  std::string name;
};

// One ARC record header.
struct CArcARCDef {
  int32_t coverage = 0;
  int32_t userId = 0;
  int32_t fromNode = 0;
  int32_t toNode = 0;
  int32_t leftPolygon = 0;
  int32_t rightPolygon = 0;
  int32_t pointCount = 0;
};

class CArcE00 {
 public:
  enum Section : int32_t {
    secEOS = 0,
    secEXP = 1,
    secARC = 2,
    secGRD = 3,
    secCNT = 4,
    secLAB = 5,
    secPAL = 6,
    secPAR = 7,
    secTOL = 8,
    secTXT = 9,
    secTX6 = 10,
    secTX7 = 11,
    secSIN = 12,
    secLOG = 13,
    secPRJ = 14,
    secRXP = 15,
    secRPL = 16,
    secIFO = 17,
    secListedMarker = 98,
    secListedEnd = 99
  };
  enum TableType : int32_t { tabOther = 0, tabAAT, tabACODE, tabBND, tabPAT, tabPCODE, tabTIC };
  enum : int32_t {
    errEndOfFile = 15012,
    errNoFile = 15016,
    errNotExport = 15300,
    errCompressed = 15301,
    errUnknownSection = 15302,
    errItemCount = 15304
  };

  CArcE00();
  virtual ~CArcE00();
  CArcE00(const CArcE00&) = delete;
  CArcE00& operator=(const CArcE00&) = delete;

  // Frees the item and arc definitions, attribute tables and grid rows; resets the texts
  // and counters (the file and the transform stay).
  virtual void Clear();
  // The next section header's code, or -1: 15016 without a file, 15012 at the end,
  // 15302 (after the message "Unknown section header found <XYZ>") for a name neither
  // known nor listed in ARCE00EX.TXT; a list file that cannot be opened shows "Problem
  // with ArcInfo section header file ARCE00EX.TXT" and gives 10000 + the file cause.
  int32_t ReadSectionHeader();
  // Reads a header line: false with 15300 unless it is EXP, 15301 when compressed.
  bool CheckExportHeader();
  // Reads (scan: only through, keeping nothing) or skips the current section. A GRD
  // section's header values are kept when scanned; its rows only when read. A GRD section
  // of more cells than a file can sensibly hold fails with 15012, its counts kept.
  bool ReadSection(bool scan, bool skip);
  // One ARC header: its point count, 0 at the end of the section, -1 on error (15012
  // also for a point count the rest of the file cannot hold). The header is appended to
  // the arc definitions.
  int32_t ReadArcHeader();
  // The arc's n points (two pairs a line, one in double precision). With skip the lines
  // are passed over; otherwise every pair widens the extent and, without scan and with
  // both arrays, is stored. False with 15012 when the file ends.
  bool ReadArcPoints(int32_t n, double* x, double* y, bool scan, bool skip);
  // Reads a line; k > 0 appends it to the record text after padding that to a multiple
  // of 80 characters. Every line is padded to 80. False with 15012 at the end.
  bool ReadLine(int32_t k);
  bool SkipLines(int64_t n);
  // Records of n lines up to (and with) the one whose first number is -1.
  bool SkipSection(int32_t n);
  // Lines up to and with the one beginning with the marker.
  bool FindSection(const std::string& marker);

  // Where ARCE00EX.TXT is looked for: the program folder (PathApp of the user, else of
  // the machine). Set it to use another file.
  std::string m_strListFile;

  std::string m_strPath;
  int32_t m_nError = 0;
  int64_t m_nLineCount = 0;
  int32_t m_nXMin = 0, m_nYMin = 0, m_nXMax = 0, m_nYMax = 0;
  int32_t m_nXOrigin = 0, m_nYOrigin = 0;  // always 0: exports carry no origin
  int32_t m_nArcCount = 0;                 // arcs of the last ARC section read
  int32_t m_nSection = 0;
  int32_t m_nPrecision = 0;
  bool m_bDouble = false;
  bool m_bCompressed = false;
  std::string m_strEndMarker;
  std::string m_strLine;  // the record text
  std::string m_strTableName;
  int32_t m_nTableType = tabOther;
  int32_t m_nItemCount = 0;
  int32_t m_nRecordCount = 0;
  int32_t m_nTextWidth = 0;
  double m_dXMin = 0, m_dYMin = 0, m_dXMax = 0, m_dYMax = 0;
  ContourTransform m_Transform;
  // The GRD section: cell sizes, counts, the value type digit (1 integer, 2 real), the
  // lower-left corner of the grid (the outer edge of its south-west cell), the value that
  // marks a cell without data and the rows, north row first.
  double m_dCellX = 0, m_dCellY = 0;
  int32_t m_nGridColumns = 0, m_nGridRows = 0, m_nGridPrecision = 0;
  double m_dGridWest = 0, m_dGridSouth = 0;
  bool m_bGridNoData = false;
  double m_dGridNoData = 0;
  std::vector<std::vector<double>> m_GridRows;
  std::istream* m_pFile = nullptr;
  std::vector<CArcARCDef> m_ArcDefs;
  std::vector<std::string> m_AttNames;
  std::vector<std::string> m_AttTexts;  // per record: the text from the first attribute on
  std::vector<int32_t> m_AttPositions;  // relative to the first attribute
  std::vector<int32_t> m_AttWidths;
  std::vector<int32_t> m_ArcIds;  // per record
  int32_t m_nAttCount = 0;
  int32_t m_nAttRecords = 0;
  std::vector<CArcAttDef> m_ItemDefs;

 protected:
  // Reads the item definitions of the table whose header is in m_strLine.
  bool ReadTableHeader();
  bool ReadItemDefinitions();
  bool SkipRecords();
  bool ReadRecord();
  bool ReadAAT(bool scan, bool skip);
  bool ReadBND(bool skip);
  bool ReadInfo(bool scan, bool skip);
  bool ReadGrid(bool scan, bool skip);
  bool SkipPolygons();
  bool SkipTexts();
  int32_t LookUpListFile(const std::string& name);
  void SetIntegerExtent();
  int32_t RecordLines() const { return m_nTextWidth > 0 ? (m_nTextWidth - 1) / 80 + 1 : 1; }
  bool ReadRaw(std::string& line);
  void PushBackLine() { m_bLinePushed = true; }

  std::string m_strRaw;
  bool m_bLinePushed = false;
};
