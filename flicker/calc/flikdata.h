#pragma once
// The run data of one shadow flicker run, the keyed text file *.QVK: layout, earth
// curvature, calculation settings, the real-world data section, the flicker map region
// and the graph titles. Written in format 5; formats 4.2 and 3.1 read and written.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datadocs/qvdata.h"
#include "datadocs/timeseriesdefs/tsdefinition.h"

struct QVGraphTitles;

class CFlikData : public CQVData {
public:
  // The owning project is required; without one a message says so (the object is still
  // made).
  explicit CFlikData(CQVProject* project);
  ~CFlikData() override;

  void ResetData() override;
  void SetDefaults();
  // The run's layout file made absolute against the project folder.
  std::string GetLayoutFullPath() const;
  // The maximum distance of shadow influence in metres for a turbine of the given hub
  // height, diameter and mean chord (the run's own geometry when it says so or all are 0).
  float GetMaxShadowDistance(float hubHeight, float diameter, float chord) const;
  // Real-world data: the hourly wind speed, direction and sun factor of the calculation
  // year read from TimeSeries with the run's time-series definition. The number of usable
  // hours (8760 or 8784), or 0 after its message.
  int32_t LoadRWData();
  void FreeRealWorldData();
  // TimeSeries names a file (resolved against the project folder); a missing one says so.
  bool RealWorldFileExists() const;
  // TimeSeries as a full path against the project folder.
  std::string RealWorldPath() const;
  // A data file name as the run stores it, below the project folder unless absolute.
  static std::string ResolveRealWorldPath(const std::string& projectFolder, const std::string& name);
  // The share of a shadow event (start and end as times of day in hours on the given day
  // of the year) that the loaded weather leaves; 1 without real-world data.
  double GetRealWorldFactor(double windowEasting, double windowNorthing, int32_t turbineEasting,
                            int32_t turbineNorthing, float hubHeight, int32_t day, double start,
                            double end) const;
  // How much of the rotor disc the window sees for a wind from the direction, given the unit
  // vector from the window to the turbine; never below cos(MaximumWindAngle).
  double GetRotorAngleFactor(double unitEast, double unitNorth, double direction) const;
  // Hours from sunrise to sunset of every day of ShadowYear, and their monthly sums.
  void ComputeDayLengths();

  // The time-series definition of the real-world data file, with the wizard's values
  // beside it; it lives as long as the run data and resetting the run leaves it alone.
  CTimeSeriesSheetData& RealWorldSheet() { return m_RealWorldSheet; }
  const CTimeSeriesSheetData& RealWorldSheet() const { return m_RealWorldSheet; }
  struct RWRecord {
    float speed = 0, direction = 0, sun = 0;
  };
  const std::vector<RWRecord>& RealWorldData() const { return m_RWData; }
  int32_t RealWorldRecordsRead() const { return m_nRWRecordsRead; }
  int32_t RealWorldHours() const { return m_nRWUsable; }
  int32_t YearDays() const { return m_nYearDays; }
  int32_t YearHours() const { return m_nYearHours; }
  const std::vector<float>& DayLengths() const { return m_DayLengths; }
  const std::array<float, 12>& MonthSunHours() const { return m_MonthSunHours; }
  const std::array<int32_t, 12>& MonthHours() const { return m_MonthHours; }

  // The run's sections in format 5 without the first line and header, whose revision
  // times change on every save.
  void OutputSettings(CDataStream& stream) { WriteSections(stream, true); }
  bool TextOutputRel5(CDataStream& stream) override;
  bool TextOutputRel4(CDataStream& stream) override;
  bool TextOutputRel3(CDataStream& stream) override;
  bool TextInputRel5(CDataStream& stream) override;
  bool TextInputRel4(CDataStream& stream) override;
  bool TextInputRel3(CDataStream& stream) override;

  // The view's graph titles, read and written while attached; null until then.
  void AttachGraphTitles(QVGraphTitles* titles) { m_pGraphTitles = titles; }
  QVGraphTitles* GetGraphTitles() const { return m_pGraphTitles; }
  bool IsOlderFormat() const { return m_bOlderFormat; }

  // EARTHCURVATURE
  int32_t UseCurvature = 1;
  int32_t UseRefraction = 0;
  int32_t RadiusKM = 6370;
  double RefractCoeff = 0.075;
  // QUORVANE
  std::string LayoutFile;
  int32_t UseSpecifiedGeom = 0;
  float TurbineHuhHeight = 60.0f;
  float TurbineDiameter = 60.0f;
  float TurbineAveChord = 2.0f;
  // CALCULATION
  int32_t ShadowYear = 1984;
  int32_t VisibilityMode = 3;
  int32_t MaxMode = 0;
  int32_t MaxMetres = 2000;
  int32_t MaxDiams = 10;
  int32_t MaxBTips = 10;
  int32_t MaxChords = 682;
  float MinimumSunHeight = 2.0f;
  // REALWORLD
  std::string TimeSeries;
  int32_t UseRealWorld = 0;
  int32_t UseVisibility = 1;
  int32_t UseWindSpeed = 1;
  int32_t UseWindAngle = 1;
  int32_t IgnoreYear = 0;
  int32_t DataYear = 1984;
  int32_t Period = 0;
  int32_t VisibilityType = 0;
  float MaximumWindAngle = 85.0f;
  float MinimumWindSpeed = 3.0f;
  float MaximumWindSpeed = 25.0f;
  int32_t Profile = 2;
  float Z0 = 0.04f;
  float Exponent = 0.143f;
  float ReferenceHeight = 10.0f;
  // MAPREGION: absolute coordinates; the file holds the bounds relative to the origin.
  int32_t OriginEast = 4000;
  int32_t OriginNorth = 4000;
  int32_t West = 0;
  int32_t East = 8000;
  int32_t South = 0;
  int32_t North = 8000;
  int32_t GridSpacing = 50;

private:
  void WriteSections(CDataStream& s, bool rel5);
  void WriteMapRegion(CDataStream& s, bool endLine);
  bool ReadSections(CDataStream& s, bool rel5);
  bool ReadMapRegionKeys(CDataStream& s);
  void WriteRealWorld(CDataStream& s);
  bool ReadRealWorld(CDataStream& s);
  void SetYear();
  bool ExpandDaily(int32_t days);
  void ExpandMonthly();

  QVGraphTitles* m_pGraphTitles = nullptr;
  CTimeSeriesSheetData m_RealWorldSheet{true};
  std::vector<RWRecord> m_RWData;
  int32_t m_nRWRecordsRead = 0;
  int32_t m_nRWUsable = 0;
  int32_t m_nYearDays = 365;
  int32_t m_nYearHours = 8760;
  std::vector<float> m_DayLengths;
  std::array<float, 12> m_MonthSunHours{};
  std::array<int32_t, 12> m_MonthHours{};
  bool m_bOlderFormat = false;
};
