#pragma once
// The run document of a wind-flow calculation (*.QVF, tag "[ZEDERAZO]"): the domain, the
// terrain and roughness treatment, the directions and heights computed, the upstream
// roughness per direction and the analysis settings (profile, reference wind, air
// density, wind roses, turbine). Written in formats 5, 4 and 3; the extents, the active
// radius and the run name are derived by every reader and never written.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datadocs/qvdata.h"
#include "datadocs/settings/yieldrunsettings.h"

struct QVGraphTitles;

class CQVFlowData : public CQVData, public CRunRoses {
public:
  // The upstream table has one entry per direction.
  static constexpr int32_t kMaxDirections = 36;
  static constexpr int32_t kMaxHeights = 1000;

  explicit CQVFlowData(CQVProject* project);
  ~CQVFlowData() override;

  void SetDefaults();
  void ResetData() override;
  bool TextOutputRel5(CDataStream& stream) override;
  bool TextOutputRel4(CDataStream& stream) override;
  bool TextOutputRel3(CDataStream& stream) override;
  bool TextInputRel5(CDataStream& stream) override;
  bool TextInputRel4(CDataStream& stream) override;
  bool TextInputRel3(CDataStream& stream) override;
  // One rose: RoseFile at the reference position, in use, with confidence 100.
  void SetSingleRose();
  // The extents (points x spacing), the inner radius (InnerRegion per cent of half the
  // smaller extent; from the radius, InnerRegion instead) and the run name, as every
  // reader derives them. An edited run takes them the same way, so that it blends its
  // terrain alike before and after it is read again.
  void Derive(bool fromActiveRadius);

  std::string m_strRunName;
  int32_t WEOrigin = 0, SNOrigin = 0;
  int32_t WEExtent = 12800, SNExtent = 12800;
  int32_t WESpacing = 50, SNSpacing = 50;
  int32_t NoOfWEPoints = 256, NoOfSNPoints = 256;
  int32_t NoOfDirections = 0, NoOfHeights = 0;
  int32_t HeightCalculation = 1, RoughnessCalculation = 0;
  int32_t ActiveRadius = 3200;
  int32_t InnerRegion = 80, OuterRegion = 90, SquareRegion = 1;
  float MinimumHeight = 0.0f, EdgeHeight = 100.0f;
  float MinimumRoughness = 0.0001f, EdgeRoughness = 0.04f;
  float HeightScaleFactor = 100.0f, LengthScaleFactor = 2000.0f;
  float Z0Amplitude = 2.0f, Z0Reference = 0.04f, Z0Upstream = 0.04f;
  float IncludedAngle = 30.0f;
  std::array<float, kMaxDirections> m_upstreamZ0{};
  std::array<int32_t, kMaxDirections> m_upstreamDistance{};
  std::array<int32_t, kMaxDirections> m_upstreamApplied{};
  std::vector<float> m_heights;
  std::vector<float> m_directions;
  float Height = 40.0f;  // of the reference wind
  float MeanWindSpeed = 8.0f, WeibullScale = 9.027f, WeibullShape = 2.0f;
  float Altitude = 0.0f, Temperature = 15.0f;
  int32_t DensityCorrection = 0;
  int32_t WindSpec = 0, ProfileSpec = 0;
  int32_t Height1 = 1, Height2 = 2;
  int32_t East = 0, North = 0;  // the reference (anemometer) position
  int32_t TurbineCalc = 0;
  std::string RoseFile, TurbineFile;
  QVGraphTitles* m_pGraphTitles = nullptr;  // not owned

private:
  bool WriteBody(CDataStream& s, bool withTitles);
  bool ReadBody(CDataStream& s, bool format5);
  bool ReadTopSection(CDataStream& s, const std::string& tag, bool format5);
  bool ReadAnalysisSection(CDataStream& s, const std::string& tag, bool format5, bool& known);
  bool ReadRoses(CDataStream& s);
  bool ReadUpstream(CDataStream& s);
  bool ReadHeights(CDataStream& s);
  // The key groups that every release writes in the same order, read and written as
  // pairs; a reader is false at the first key that does not match.
  bool ReadGridKeys(CDataStream& s);
  bool ReadRegionKeys(CDataStream& s);
  bool ReadHeightKeys(CDataStream& s);
  bool ReadRoughnessKeys(CDataStream& s);
  bool ReadWindKeys(CDataStream& s);
  bool ReadClimateKeys(CDataStream& s);
  bool ReadProfileKeys(CDataStream& s);
  void WriteGridKeys(CDataStream& s) const;
  void WriteRegionKeys(CDataStream& s) const;
  void WriteHeightKeys(CDataStream& s) const;
  void WriteRoughnessKeys(CDataStream& s) const;
  void WriteHeights(CDataStream& s) const;
  void WriteUpstream(CDataStream& s) const;
  void WriteWindKeys(CDataStream& s) const;
  void WriteClimateKeys(CDataStream& s) const;
  void WriteProfileKeys(CDataStream& s) const;
  bool RefuseTooManyDirections() const;
};
