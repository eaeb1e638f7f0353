#pragma once
// A measured series read with the layout of a time-series definition: a preview of the
// first 100 records and a scan of the whole file for the wizard's summary, the averaged
// speed and direction samples of a wind analysis, and the real-world records (three chosen
// columns per record) of a shadow flicker run. The definition's lines per record are kept.
#include <array>
#include <iosfwd>
#include <string>
#include <vector>

#include "datadocs/timeseries/timeseries.h"
#include "datadocs/timeseriesdefs/tsdefinition.h"

class CQVMcpTSData : public CTimeSeries {
public:
  CQVMcpTSData() = default;
  explicit CQVMcpTSData(const CTimeSeriesDefinition* definition) { AttachDefinition(definition); }

  void AttachDefinition(const CTimeSeriesDefinition* definition) {
    m_pDef = definition;
    m_nDetached = definition ? 0 : 1;
  }
  // The layout from the definition, rows the records to keep (0 or less: averaged
  // samples). A definition outside its ranges or naming a column beyond the record fails
  // with 15011 and "Error setting up data" with the error text.
  bool SetupLayout(int32_t rows);
  // Sets up and reads the file, then adds the representation's half-bin. A limit of 0 or
  // less reads every record as averaged samples of the reduced set (wind speed 1 and the
  // direction, as wanted) unless all parameters are asked for; a positive limit keeps that
  // many records of all seven. A file that cannot be read shows "Error opening file :"
  // with its name.
  bool Open(const std::string& fileName, int32_t limit);
  bool Open(std::istream& in, const std::string& name, int32_t limit);
  // The first 100 records, as the wizard's summary shows them.
  bool OpenPreview(const std::string& fileName) { return Open(fileName, 100); }
  bool OpenPreview(std::istream& in, const std::string& name) { return Open(in, name, 100); }
  // Counts over the whole file.
  bool OpenScan(const std::string& fileName);
  bool OpenScan(std::istream& in, const std::string& name);
  // At most count records (0: all) of the file, each as the current values of columns c1,
  // c2 and c3; a value that fails its range keeps the previous record's. The number read.
  int32_t LoadRealWorldRecords(const std::string& fileName, int32_t count, int32_t c1,
                               int32_t c2, int32_t c3, std::vector<std::array<float, 3>>* out);
  int32_t LoadRealWorldRecords(std::istream& in, int32_t count, int32_t c1, int32_t c2,
                               int32_t c3, std::vector<std::array<float, 3>>* out);
  void ApplyRepresentation();

  // The value slots of wind speed 1 and the direction after the set-up (0 not loaded), and
  // the definition's speed unit code; 0 for a series bound to no definition.
  int32_t GetSpeedSlot() const { return m_paramColumns[kTSVel1]; }
  int32_t GetDirectionSlot() const { return m_paramColumns[kTSDir]; }
  int32_t GetVelUnits() const { return m_pDef && !m_nDetached ? m_pDef->Other.UnitsVel : 0; }

  int32_t m_nDetached = 1;
  int32_t m_nUseSpeed = 1;
  int32_t m_nUseDirection = 1;
  int32_t m_nAllParameters = 0;
  // The layout column of Vel1, Vel2, StDev1, StDev2, Dir, Temp, Pres (0 not read).
  std::array<int32_t, kTSParameters> m_paramColumns{};

private:
  bool SetupFree(int32_t rows);
  bool SetupFixed(int32_t rows);
  bool Finish(bool read, const std::string& name);
  int32_t ReadRealWorld(std::istream& in, int32_t count, int32_t c1, int32_t c2, int32_t c3,
                        std::vector<std::array<float, 3>>* out);

  const CTimeSeriesDefinition* m_pDef = nullptr;
};
