/*
 * Judges whether a frequency-table definition agrees with itself and with the rows last read, and
 * builds the texts and the list that show the outcome. The two checks only compare values and
 * change nothing. ReadTableSummary does the reading: it opens the table file with the sheet's
 * definition, keeps the row count in the sheet, and gives either the list of values or a message
 * saying why there is none. That count is what CheckTableSummary expects as rowsRead.
 */
#include "datadocs/timeseries/tablepagechecks.h"

#include "datadocs/timeseries/mcptabledata.h"
#include "datadocs/timeseries/tabledefinition.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr const char* kCorrect = "\n\nPlease go back and correct the table definition.";
}

int32_t CTableOrientation::DirectionBins() const {
  // The negated test also sends a NaN width to 0 bins.
  if (!(DirBinWidth > 0)) return 0;
  const double n = 360.0 / DirBinWidth + 0.5;
  // The cap keeps the cast within 32 bits for a tiny width.
  return n > 1e6 ? 1000000 : static_cast<int32_t>(n);
}

CTablePageProblem CheckTableOrientation(const CTableOrientation& o) {
  const int32_t n = o.DirectionBins();
  // Bins times width must come back to 360: a width of 25 gives 14 bins and 350, which fails,
  // while 51.429 gives 7 bins and 360.003, which passes. Zero bins fail here too.
  if (!(std::fabs(n * static_cast<double>(o.DirBinWidth) - 360.0) <= 0.01))
    return {"Direction sector width must divide exactly into 360", kIdcTableDirBinWidth};
  if (n > 36) return {"The maximum number of direction bins is 36", kIdcTableDirBinWidth};
  return {};
}

CTablePageProblem CheckTableSummary(const CTableDefinition& d, int32_t rowsRead) {
  const int32_t bins = d.Orientation.DirectionBins();
  // Directions lie across the row here, so one row must hold one value per direction bin.
  if (d.Orientation.DirAlongCols == 0) {
    if (d.General.NoOfParameters != bins)
      return {std::string("The number of direction bins on the Orientation ") +
                  "dialog page does not agree\n" + "with the number of values on each row specified " +
                  "on the first dialog page." + kCorrect,
              0};
    return {};
  }
  if (d.General.MaximumRecords >= 37)
    return {std::string("The maximum number of directions is 36.\n\n") +
                "The number of rows specified " + "on the first dialog page is greater than 36." +
                kCorrect,
            0};
  if (rowsRead != bins) {
    char head[64];
    std::snprintf(head, sizeof head, "%ld rows of data have been read.\n\n",
                  static_cast<long>(rowsRead));
    return {std::string(head) + "This does not agree with the number of direction bins " +
                "set up on the Orientation page." + kCorrect,
            0};
  }
  return {};
}

std::string NoValidDataMessage(const CQVMcpTableData& table) {
  int32_t worst = 0, most = 0;
  for (int32_t c = table.m_nFirstValueColumn; c <= table.m_nLastValueColumn; ++c) {
    const int32_t bad = table.m_badCount[static_cast<size_t>(c)];
    // The strict comparison keeps the leftmost column on a tie: bad counts of 3, 7 and 7 name
    // column 2.
    if (bad > most) {
      most = bad;
      worst = c - table.m_nFirstValueColumn + 1;
    }
  }
  if (most == 0) return "No valid data was found";
  char text[160];
  std::snprintf(text, sizeof text, "%s\n\n%s %ld\n", "No valid data was found.",
                "The most errors were in column", static_cast<long>(worst));
  return text;
}

CTableSummaryList MakeSummaryList(const CQVMcpTableData& table) {
  CTableSummaryList list;
  const int32_t columns = table.TableColumns();
  char text[64];
  list.headers.push_back("Row");
  for (int32_t k = 1; k <= columns; ++k) {
    std::snprintf(text, sizeof text, "Col %ld", static_cast<long>(k));
    list.headers.push_back(text);
  }
  const size_t n = static_cast<size_t>(table.m_nColumns);
  for (int32_t r = 0; r < table.m_nRecordsParsed; ++r) {
    std::vector<std::string> row;
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(r + 1));
    row.push_back(text);
    for (int32_t k = 0; k < columns; ++k) {
      // Rows lie one after another with n values each, and columns count from 1: with n 14 and
      // first value column 3, the second row starts its values at 14 + 3 - 1 = 16.
      const size_t at = static_cast<size_t>(r) * n + static_cast<size_t>(table.m_nFirstValueColumn + k - 1);
      std::snprintf(text, sizeof text, "%.1f", static_cast<double>(table.m_valueTable[at]));
      row.push_back(text);
    }
    list.rows.push_back(std::move(row));
  }
  return list;
}

std::string ReadTableSummary(CTableSheetData& sheet, CTableSummaryList* list) {
  *list = {};
  if (sheet.TableFile.empty()) return {};
  CQVMcpTableData table(&sheet.Definition);
  if (!table.Open(sheet.TableFile, 1000))
    return "General failure reading the data.\nCheck that the definition matches the data";
  // Stored before the count is tested, so that a read without valid rows records 0.
  sheet.RowsRead = table.m_nRecordsParsed;
  if (table.m_nRecordsParsed > 0) {
    *list = MakeSummaryList(table);
    return {};
  }
  return NoValidDataMessage(table);
}
