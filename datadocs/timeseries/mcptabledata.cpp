/*
 * Turns a table definition into the column layout of the time-series reader and then reads the
 * table with it. Both Open calls clear the error, run SetUp, set the number of rows to store and
 * read, in that order, and Finish shows a message when the read fails. SetUp refuses a definition
 * out of range before any layout is built, then chooses between separated values and fixed
 * character positions. The sector count is taken from the definition or from the rows parsed,
 * depending on how the table is oriented.
 */
#include "datadocs/timeseries/mcptabledata.h"

#include "datadocs/timeseries/tabledefinition.h"
#include "platform/messagebox.h"

namespace {
// Limits for the value columns, wide enough that ordinary table values stay inside them.
constexpr float kRange = 1e20f;

// The ranges the wizard's fields hold a definition to; a definition file could hold any
// value, and these size the layout.
bool InRanges(const CTableDefinition& d) {
  // The upper limits also keep the position sums small: the last character of a fixed layout is at
  // most 1000 + 100 x 1000 - 1 = 100999.
  const CTableGeneral& g = d.General;
  const CTableRowFormat& f = d.Format;
  return g.NoOfHeaders >= 0 && g.NoOfHeaders <= 100000 && g.LineTitle >= 0 &&
         g.LineTitle <= 100000 && g.NoOfFooters >= 0 && g.NoOfFooters <= 10000 &&
         g.NoOfParameters >= 1 && g.NoOfParameters <= 100 && g.MaximumRecords >= 0 &&
         g.MaximumRecords <= 100 && f.FirstChar >= 1 && f.FirstChar <= 1000 && f.FirstPar >= 1 &&
         f.FirstPar <= 1000 && f.CharsPerVal >= 1 && f.CharsPerVal <= 1000;
}
}  // namespace

// A missing definition gives the same error as one out of range. The error is set after FreeData,
// so freeing cannot overwrite it.
bool CQVMcpTableData::SetUp() {
  if (!m_pDef || !InRanges(*m_pDef)) {
    FreeData();
    m_nError = kErrLayout;
    return false;
  }
  m_nScanOnly = 0;
  return m_pDef->General.FixedFormat == 1 ? SetUpFixed() : SetUpFree();
}

// With ParamStart 1, FirstPar 3 and 12 parameters, two leading columns are counted, the line has
// 14 columns and the values are columns 3 to 14. With another ParamStart the reading starts at
// FirstChar and the values are columns 1 to 12.
bool CQVMcpTableData::SetUpFree() {
  const CTableDefinition& d = *m_pDef;
  int32_t start = 0, leading = 0;
  if (d.Format.ParamStart == 1)
    leading = d.Format.FirstPar - 1;
  else if (d.Format.FirstChar >= 0)
    start = d.Format.FirstChar;
  const CTableGeneral& g = d.General;
  if (!SetDefinition(0, 0, g.NoOfHeaders, g.LineTitle, 1, leading + g.NoOfParameters,
                     g.MaximumRecords, g.NoOfFooters, 1.0f))
    return false;
  m_nStartColumn = start;
  m_nDateMode = m_nTimeMode = 0;
  for (int32_t j = 1; j <= g.NoOfParameters; ++j)
    SetColumn(leading + j, leading + j, 0, kValue, -kRange, kRange, d.Format.DataFact,
              d.Format.DataOffset);
  m_nFirstValueColumn = leading + 1;
  m_nLastValueColumn = leading + g.NoOfParameters;
  return true;
}

// Values lie side by side without gaps: FirstChar 5 and 6 characters per value give characters 5
// to 10, then 11 to 16. ParamStart and FirstPar play no part here.
bool CQVMcpTableData::SetUpFixed() {
  const CTableDefinition& d = *m_pDef;
  const CTableGeneral& g = d.General;
  if (!SetDefinition(1, 0, g.NoOfHeaders, g.LineTitle, 1, g.NoOfParameters, g.MaximumRecords,
                     g.NoOfFooters, 1.0f))
    return false;
  m_nStartColumn = 0;
  m_nDateMode = m_nTimeMode = 0;
  const int32_t w = d.Format.CharsPerVal;
  for (int32_t j = 1; j <= g.NoOfParameters; ++j)
    SetColumn(j, d.Format.FirstChar + (j - 1) * w, d.Format.FirstChar + j * w - 1, kValue, -kRange,
              kRange, d.Format.DataFact, d.Format.DataOffset);
  m_nFirstValueColumn = 1;
  m_nLastValueColumn = g.NoOfParameters;
  return true;
}

bool CQVMcpTableData::Open(const std::string& fileName, int32_t rowsToStore) {
  m_nError = 0;
  if (!SetUp()) {
    plat::MessageBox("Error setting up data\n\n" + GetErrorText());
    return false;
  }
  m_nRowsToStore = rowsToStore;
  return Finish(ReadData(fileName), fileName);
}

// The name is used only in the message for a failed read.
bool CQVMcpTableData::Open(std::istream& in, const std::string& name, int32_t rowsToStore) {
  m_nError = 0;
  if (!SetUp()) {
    plat::MessageBox("Error setting up data\n\n" + GetErrorText());
    return false;
  }
  m_nRowsToStore = rowsToStore;
  return Finish(ReadStream(in), name);
}

bool CQVMcpTableData::Finish(bool read, const std::string& name) {
  if (read) return true;
  plat::MessageBox("Error opening file :\n\n" + name + "\n\n" + GetErrorText());
  return false;
}

// When columns are directions the answer is known before a read; when rows are directions it
// depends on the rows parsed, so the table has to be read first. With 16 rows, GetSectorWidth then
// gives 22.5 degrees.
int32_t CQVMcpTableData::GetNoOfSectors() const {
  if (!m_pDef || m_nDetached) return 0;
  if (m_pDef->Orientation.DirAlongCols == 0) return m_pDef->General.NoOfParameters;
  return m_nRecordsParsed;
}
