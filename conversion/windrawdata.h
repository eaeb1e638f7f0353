#pragma once
// Raw wind measurements into a frequency-table wind rose: a text file of records laid out
// by column numbers, each column with its accepted range, scale and offset. The records
// go through the wind analysis's one accumulation; this class parses them and keeps the
// run's statistics for the summary page.
#include "windanalysis/rawwinddata.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

class CWindRawData : public CRawWindData {
 public:
  enum Parameter : int32_t { pV1, pV2, pSquare1, pSquare2, pDirection, pTemperature, pPressure, pCount };
  struct Column {
    bool used = false;
    double minimum = -1e30, maximum = 1e30, scale = 1, offset = 0;
  };

  explicit CWindRawData(CQVProject* project = nullptr) : CRawWindData(project) {}

  // The rose: equal sectors, the first centred on north, bins of the width from the
  // minimum. False for a table the rose cannot hold.
  bool SetTableDefinition(const std::string& title, int32_t hoursInYear, int32_t profileType,
                          float profileValue, float turbulence, float minimum, float maximum,
                          float width, float calm, int32_t directions);
  // The layout; columns are 1-based, 0 for a parameter not in the file. False for counts
  // outside 0..100 or a column beyond the parameters.
  bool SetRecordLayout(int32_t headerLines, int32_t titleLine, int32_t records, int32_t linesPerRecord,
                       int32_t parameters, const int32_t (&columns)[pCount]);
  // The range, scale and offset of a parameter, stored under its column (marked used).
  void SetParameterLimits(int32_t parameter, double minimum, double maximum, double scale, double offset);

  // 0 after the accumulation; -1 with the file's cause when it cannot be opened.
  int32_t ReadFile(const std::string& path);
  int32_t ReadStream(std::istream& in);
  // The rose scaled to the year and saved; the save's result.
  bool ComputeAndSave(const std::string& path);
  std::string GetErrorText() const;

  std::string m_strFileTitle;
  int32_t m_nHeaderLines = 0, m_nTitleLine = 0, m_nRecords = 0, m_nLinesPerRecord = 1;
  std::vector<Column> m_columns;  // index 0 never read
  // Statistics of the last read.
  int32_t m_nObservations = 0, m_nBinned = 0, m_nBinnedV2 = 0, m_nTempPres = 0;
  double m_dMeanTemperature = 0, m_dMeanPressure = 0;
  double m_dMeanSpeedAll = 0, m_dMeanSpeedTable = 0, m_dDataHours = 0;
  bool m_bLoaded = false;

 private:
  std::vector<int32_t> m_parameterColumn = std::vector<int32_t>(pCount, 0);
};
