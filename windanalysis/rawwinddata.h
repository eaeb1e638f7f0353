#pragma once
// A wind rose that fills itself from measured site data: per speed bin and direction sector
// the mean speeds, turbulence intensities and hours of one or two anemometers, from which it
// derives the sector frequencies, means, Weibull values, turbulence, wind shear exponent and
// roughness length. The analysis then hands it the predicted long-term hours and saves it as
// the output rose. The accumulation takes its records from a source function, so the same
// routine serves a series read with its definition and any other record parser.
#include "datadocs/settings/qvrosedata.h"

#include <array>
#include <cstdint>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

class CTimeSeries;

class CRawWindData : public CQVRoseData {
 public:
  // The values of one record: V1, V2, first and second deviation, direction, temperature,
  // pressure; an absent column counts as valid with value 0.
  enum Field : size_t { kV1, kV2, kDev1, kDev2, kDirection, kTemperature, kPressure, kFields };
  struct Record {
    std::array<float, kFields> value{};
    std::array<bool, kFields> valid{};
  };
  // Fills the next record; false at the end of the data.
  using RecordSource = std::function<bool(Record&)>;

  explicit CRawWindData(CQVProject* project = nullptr);
  ~CRawWindData() override;

  // An empty frequency-table rose of bins of the given width from minimum to maximum (a
  // last part bin when maximum lies more than 0.01 beyond a whole bin) and sectors from
  // firstSector. False, leaving the rose empty, for a width not above 0, no bins or more
  // than the rose holds, or a sector count outside 1..36.
  bool SetUpRose(const std::string& projectId, const std::string& title, int32_t hoursInYear,
                 int32_t profileType, float profileValue, float turbulence, float minimum,
                 float maximum, float width, float calmThreshold, int32_t sectors,
                 float firstSector);
  // Column numbers of the record reader's layout, 0 for an absent column.
  void SetColumns(int32_t maxRecords, int32_t parameters, int32_t v1, int32_t v2, int32_t dev1,
                  int32_t dev2, int32_t direction, int32_t temperature, int32_t pressure);
  // Reads the site file through the record reader (its layout set up beforehand): 0 after
  // the accumulation, -1 when the file cannot be opened (the error number is then the
  // file's cause) or there is no reader.
  int32_t ReadSiteFile(const std::string& path);
  // The same from a stream (tests and the fuzz target).
  int32_t ReadSiteStream(std::istream& in);
  // The one accumulation: bins the records, turns the sums into means, turbulence and
  // hours, then computes the sectors without saving.
  void AccumulateRecords(const RecordSource& next);
  // The predicted hours [speed bin][sector]; bins and sectors beyond the table get 0.
  void SetHourTable(const std::array<std::array<float, 36>, 100>& table);
  // Frequencies, means and Weibull values from the hour table, and the overall values from
  // its bin totals; without an output path also the turbulence and shear of the measured data. With a path the rose is saved there: an
  // empty one gives "No output file name has been specified". False when nothing was saved
  // with a path given.
  bool ComputeSectors(const std::string* outputPath = nullptr);
  std::string GetErrorText() const;
  // The heights of the two anemometers; the rose stands at the first (a first height of 0
  // or less, which no rose can be read with, keeps the rose's own).
  void SetHeights(float first, float second);

  CTimeSeries* m_pReader = nullptr;  // not owned
  int32_t m_nDataComputed = 0;
  int32_t m_nError = 0;
  int32_t m_nBins = 0, m_nSectors = 0;
  float m_fCalmThreshold = 0;
  int32_t m_nDeviationForm = 1;  // 1 standard deviations, 0 means of squared speeds
  float m_fHeight1 = 0, m_fHeight2 = 0;
  float m_fSampleTime = 60;
  float m_fTotalHours = 0;
  int32_t m_nMaxRecords = 0, m_nParameters = 0;
  std::array<int32_t, kFields> m_column{};
  int32_t m_nRead = 0, m_nCalms = 0, m_nPlacedV1 = 0, m_nPlacedV2 = 0;
  float m_fWeibullMinimum = 4.0f;
  float m_fTurbulenceCensor = 0;
  Record m_current;
  // [bin][sector] at bin x sectors + sector.
  std::vector<float> m_v1Mean, m_v1Turbulence, m_v1Hours, m_v1WithV2Hours, m_v2Mean, m_v2Turbulence,
      m_v2Hours;
  std::vector<float> m_speedEdge, m_sectorEdge;

 protected:
  // Opens the file (its name matched as the suite matches names); false with the error
  // number set to the file's cause.
  bool OpenRecordFile(const std::string& path, std::ifstream& in);

 private:
  size_t Cell(int32_t bin, int32_t sector) const {
    return static_cast<size_t>(bin) * static_cast<size_t>(m_nSectors) + static_cast<size_t>(sector);
  }
  int32_t SpeedBin(float v) const;
  int32_t SectorBin(float direction) const;
  void FreeTables();
};
