#pragma once
// The checks of the frequency-table wizard's pages and the texts of its summary, as
// functions of the definition, so that the pages call them and tests reach them without
// windows. A check returns an empty problem when the values pass, else its message and
// the control that gets the focus.
#include <cstdint>
#include <string>
#include <vector>

struct CTableDefinition;
struct CTableOrientation;
struct CTableSheetData;
class CQVMcpTableData;

struct CTablePageProblem {
  std::string message;
  int control = 0;
  explicit operator bool() const { return !message.empty(); }
};

// Controls of the pages.
enum : int {
  kIdcTableHeaders = 4103,
  kIdcTableTitleLine = 4104,
  kIdcTableLinesPerRow = 4105,
  kIdcTableParameters = 4106,
  kIdcTableFooters = 4107,
  kIdcTableMaxRecords = 4108,
  kIdcTableLoadedFile = 4109,
  kIdcTableFirstChar = 4201,
  kIdcTableFirstPar = 4202,
  kIdcTableCharsPerVal = 4203,
  kIdcTableScale = 4204,
  kIdcTableOffset = 4205,
  kIdcTableVelMinimum = 4301,
  kIdcTableVelBinWidth = 4302,
  kIdcTableDirMinimum = 4303,
  kIdcTableDirBinWidth = 4304,
  kIdcTableCalms = 4401,
  kIdcTableList = 4501,
};

// The Orientation page on Next: the direction width divides 360, at most 36 bins.
CTablePageProblem CheckTableOrientation(const CTableOrientation& o);

// The summary page on Next or Finish: the orientation against the values per row and the
// rows read (rowsRead from the summary's last read).
CTablePageProblem CheckTableSummary(const CTableDefinition& d, int32_t rowsRead);

// The summary's message when no row was read: the table column (from 1) with the most bad
// values, or the bare message when no column had any.
std::string NoValidDataMessage(const CQVMcpTableData& table);

// The summary list of a row read: the headers ("Row", "Col 1" ...) and per row its number
// and values ("%.1f").
struct CTableSummaryList {
  std::vector<std::string> headers;
  std::vector<std::vector<std::string>> rows;
};
CTableSummaryList MakeSummaryList(const CQVMcpTableData& table);

// The summary page's read of the table (a row read of at most 1000 rows): fills the list,
// the sheet's rows read, and returns the message the page shows (empty when rows were read
// or there is no table file yet).
std::string ReadTableSummary(CTableSheetData& sheet, CTableSummaryList* list);
