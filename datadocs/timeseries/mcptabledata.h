#pragma once
// A generic frequency table read with its definition: each line after the header lines is
// one row, and the series' value columns are the table's columns. Open with rows to store 0
// gives one sample per row (the conversion to a wind rose); a positive count keeps at most
// that many rows in the stored value table (the wizard's summary).
#include "datadocs/timeseries/tabledefinition.h"
#include "datadocs/timeseries/timeseries.h"

class CQVMcpTableData : public CTimeSeries {
 public:
  CQVMcpTableData() = default;
  explicit CQVMcpTableData(const CTableDefinition* definition) { Attach(definition); }

  void Attach(const CTableDefinition* definition) {
    m_pDef = definition;
    m_nDetached = definition ? 0 : 1;
  }
  // Sets the reader up from the definition and reads the file. A definition out of its
  // ranges shows "Error setting up data" with the error text (15011); a file that cannot be
  // opened or read shows "Error opening file :" with the name and the error text.
  bool Open(const std::string& fileName, int32_t rowsToStore);
  // The same from a stream; name is the one shown in messages.
  bool Open(std::istream& in, const std::string& name, int32_t rowsToStore);
  // The layout from the definition; false (15011) when a value is out of its range.
  bool SetUp();

  // Value k (0-based within the table) of sample (row) r after an averaging read.
  float Value(int32_t r, int32_t k) const {
    return m_values[static_cast<size_t>(m_nFirstValueColumn + k)][static_cast<size_t>(r)];
  }
  int32_t TableColumns() const { return m_nLastValueColumn - m_nFirstValueColumn + 1; }

  // What the wind analysis takes from the table and its definition; 0 for a table bound to
  // no definition, which callers treat as a table without sectors. Sectors are the values
  // per row when the columns are directions, else the rows read.
  int32_t GetNoOfSectors() const;
  float GetFirstDirection() const {
    return m_pDef && !m_nDetached ? m_pDef->Orientation.DirMinimum : 0.0f;
  }
  float GetSectorWidth() const {
    const int32_t n = GetNoOfSectors();
    return n > 0 ? 360.0f / static_cast<float>(n) : 0.0f;
  }
  int32_t GetDirLocation() const {
    return m_pDef && !m_nDetached ? m_pDef->Orientation.DirLocation : 0;
  }
  int32_t GetVelUnits() const { return m_pDef && !m_nDetached ? m_pDef->Units.UnitsVel : 0; }

  int32_t m_nDetached = 1;
  int32_t m_nFirstValueColumn = 0, m_nLastValueColumn = -1;

 private:
  bool SetUpFree();
  bool SetUpFixed();
  bool Finish(bool read, const std::string& name);

  const CTableDefinition* m_pDef = nullptr;
};
