#pragma once
// WAsP wind files into a wind rose: an observed wind climate histogram (*.TAB: title,
// height, sectors with the speed factor and layout flag, sector frequencies, then a row of
// values per speed bin or the Weibull values per sector) or a point of a resource grid
// (*.RSF: fixed columns with height, sector count and a frequency, A and k per sector).
#include "datadocs/settings/qvrosedata.h"

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

class CWASPRoseData : public CQVRoseData {
 public:
  enum : int32_t { kindHistogram = 1, kindResource = 2, errKind = 15011, errShort = 15012 };
  enum : int32_t { formWeibull = 1, formTable = 3 };

  explicit CWASPRoseData(CQVProject* project = nullptr) : CQVRoseData(project) {}

  // 0, or -1 with the error number (the file's cause when it cannot be opened).
  int32_t ReadFile(const std::string& path, int32_t kind);
  int32_t ReadStream(std::istream& in, int32_t kind);
  // Sets the rose up for what was read; the given title, else the file's. False when
  // nothing was read.
  bool SetRoseParameters(const std::string& title, int32_t hoursInYear, int32_t profileType,
                         float profileValue, float turbulence);
  // The sector values from what was read; false when the rose was not set up for it.
  bool ComputeSectors();
  // ComputeSectors, then the rose saved; the save's result.
  bool ComputeAndSave(const std::string& path);
  std::string GetErrorText() const;

  bool m_bLoaded = false;
  std::string m_strFileTitle;
  int32_t m_nError = 0;
  int32_t m_nPoint = 1;  // the resource point wanted, from 1
  int32_t m_nSectors = 0, m_nRows = 0, m_nForm = formTable, m_nKind = 2;
  double m_dLine2[3] = {0, 0, 0};
  double m_dSpeedFactor = 1, m_dLine3Third = 0;
  bool m_bFrequencyLine = false;
  std::vector<float> m_wFrequency, m_wScale, m_wShape;  // per sector
  std::vector<float> m_wRowSpeed;                       // per speed row
  std::vector<float> m_wValues;                         // row r, sector s at r x sectors + s
  double m_dSum = 0;

 private:
  bool ReadHistogram(std::istream& in);
  bool ReadResource(std::istream& in);
  void Clear();
};
