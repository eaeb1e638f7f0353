#pragma once
// A photomontage run (*.QVV, "[QVMONTAGEDATA]"): the photograph, the layout and an optional
// turbine file, the turbines' orientation and blades, the sun (a vector, or a date and time
// at the site), lighting, colour shift and blur, fog, locators, exclusion zones, the title
// label and, nested at the end, its viewpoint set. Written and read in releases 5, 4, 3.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datadocs/logfont.h"
#include "datadocs/qvdata.h"
#include "terrain/contours/mapconlist.h"

class CQVProject;
class CQvWireData;

class CQvMontageData : public CQVData {
public:
  // Without a project: a message, and the run is built all the same.
  explicit CQvMontageData(CQVProject* project);
  ~CQvMontageData() override;

  void ResetData() override;
  bool TextOutputRel5(CDataStream& stream) override;
  bool TextOutputRel4(CDataStream& stream) override;
  bool TextOutputRel3(CDataStream& stream) override;
  bool TextInputRel5(CDataStream& stream) override;
  bool TextInputRel4(CDataStream& stream) override;
  bool TextInputRel3(CDataStream& stream) override;
  // Accepts every run; the viewpoint set takes the project that the read settled on.
  bool ValidateInput() override;

  // The run and its viewpoint set are written in one release.
  void SetOutputRelease(int32_t release);

  // Locators count from 1; a number outside 1..count changes nothing.
  void AddLocator(int32_t easting, int32_t northing);
  void ClearLocators();
  void DeleteLocator(int32_t n);
  void MoveLocator(int32_t n, int32_t easting, int32_t northing);
  void MoveLocatorToEnd(int32_t n);
  int32_t GetLocatorCount() const { return static_cast<int32_t>(Easting.size()); }
  // NoOfExcZones from the zone set, and each zone's extents.
  void UpdateZoneExtents();
  void PassProjectToViewpoints();
  void SetWindDirectionFromView(double angle);
  double GetYawToView() const;
  // The sun as a unit vector (east, north, up), its azimuth (degrees from north, 0..360)
  // and elevation (degrees). From a date and time the site's longitude, latitude, time
  // zone and north offset are used: the view copies them from the project.
  void GetSunDirection(double& x, double& y, double& z, double& azimuth, double& elevation) const;
  std::string GetLayoutPath() const;
  std::string GetTurbinePath() const;

  // The [FONT] record of the label.
  static void TextOutputFont(CDataStream& stream, const qv::LogFont& font, int32_t fixedSize,
                             int32_t colour);
  static bool TextInputFont(CDataStream& stream, qv::LogFont& font, int32_t& fixedSize,
                            int32_t& colour);

  CQvWireData& GetWireData() { return *m_pWireData; }
  const CQvWireData& GetWireData() const { return *m_pWireData; }

  std::string PhotoFile;
  std::string LayoutFile;
  std::string TurbineFile;
  int32_t UseTurbineFile = 0;
  float PhotoAngle = 0.0f;
  int32_t IncludedPixels = 0;
  int32_t UseTiledPhoto = 0;
  float BladeAngle = 20.0f;
  float WindDirection = 0.0f;
  float PitchAngle = 0.0f;
  int32_t BladeRandom = 1;
  int32_t BladeRandomQV = 0;
  int32_t BladeRandomLoc = 0;
  int32_t DirectionType = 0;
  int32_t Year = 2000, Month = 1, Day = 1;
  int32_t Hour = 12, Minute = 0;
  int32_t XSun = 1000, YSun = -1000, ZSun = 1000;
  int32_t Ambient = 70, AmbientVar = 20, Diffuse = 30, Specular = 100, SunType = 1;
  double m_dSiteLongitude = 0.0, m_dSiteLatitude = 0.0, m_dSiteTimeZone = 0.0;
  double m_dNorthOffset = 0.0;
  int32_t BrightShift = 0, RedShift = 0, GreenShift = 0, BlueShift = 0;
  int32_t BlurLevel = 0;
  int32_t m_nFogModel = 0;
  int32_t m_nFogColourSource = 0;
  double Density = 0.0001;
  double Start = 0.0;
  double End = 10000.0;
  int32_t AVLights = 1;
  uint32_t FogColour = 0xC0C0C0FF;
  int32_t m_nCurrentLocator = 0;
  std::vector<int32_t> Easting, Northing;
  std::vector<double> LabelHeight, MarkerHeight;
  std::vector<std::string> Label;
  CMapConList m_ExcZones;
  int32_t NoOfExcZones = 0;
  int32_t ShowLabel = 1;
  int32_t ShowLegend = 1;
  int32_t Left = 100000;
  int32_t Top = 0;
  std::string Title;
  qv::LogFont m_LabelFont;
  int32_t FixedSize = 1;
  int32_t m_nLabelColour = 0;
  // Set when a file of an older layout was read.
  bool m_bConverted = false;

private:
  void ApplyDefaults();
  bool InputRel45(CDataStream& s, bool release5);
  bool InputZones(CDataStream& s, bool release3);
  bool InputNested(CDataStream& s);
  void OutputZones(CDataStream& s, const char* pointFormat);
  void OutputSunDateTime(CDataStream& s);
  void OutputLighting(CDataStream& s);
  bool OutputZonesLabelAndViewpoints(CDataStream& s, int32_t format);

  std::unique_ptr<CQvWireData> m_pWireData;
};
