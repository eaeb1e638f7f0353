#pragma once
// The run data of one shadow flicker run, the keyed text file *.QVK: layout, earth
// curvature, calculation settings, the real-world data section, the flicker map region
// and the graph titles. Written in format 5; formats 4.2 and 3.1 read and written.
#include <cstdint>
#include <string>
#include <vector>

#include "datadocs/qvdata.h"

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
  // The share of a shadow period that real-world weather and wind leave; 1 until the
  // real-world data are read.
  double GetRealWorldFactor(double windowEasting, double windowNorthing, int32_t turbineEasting,
                            int32_t turbineNorthing, float hubHeight, int32_t day, double start,
                            double end) const {
    return 1.0;
  }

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
  // The [REALWORLD] section as read, from its tag to its end line, written back as it was.
  const std::vector<std::string>& GetRealWorldLines() const { return m_realWorldLines; }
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
  // REALWORLD (values kept at their defaults until the real-world data are loaded)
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
  bool ReadRealWorldLines(CDataStream& s);

  QVGraphTitles* m_pGraphTitles = nullptr;
  std::vector<std::string> m_realWorldLines;
  bool m_bOlderFormat = false;
};
