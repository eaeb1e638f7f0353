#pragma once
// The display settings of the landscape section that the profile keeps in section
// "LANDSECTION" (the fonts apart): title, height axis, the four lines and the earth's
// curvature and refraction. The section window and its options dialog hold one each.
#include <cstdint>
#include <string>

// One drawn line: shown, pen style (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot),
// width in points and colour (0x00BBGGRR).
struct SectionLineStyle {
  int32_t show = 1;
  int32_t type = 0;
  int32_t width = 1;
  uint32_t colour = 0;
  bool operator==(const SectionLineStyle&) const = default;
};

struct CSectionSettings {
  enum : int32_t { kFrame = 0, kSection = 1, kSightLine = 2, kCurvature = 3, kLines = 4 };
  static constexpr int32_t kMaxTitle = 259;
  static constexpr const char* kProfileSection = "LANDSECTION";

  int32_t m_bShowTitle = 0;
  int32_t m_nTitleJustify = 1;  // 0 left, 1 middle, 2 right
  std::string m_strTitle;       // at most kMaxTitle characters
  int32_t m_bFalseZero = 0;
  int32_t m_nHeightZero = 0;  // metres
  int32_t m_nHeightScale = 0;  // 0 fit height to window, 1 same scale as distance
  SectionLineStyle m_Lines[kLines] = {{1, 0, 2, 0x000000},
                                      {1, 0, 1, 0xFF0000},
                                      {1, 0, 1, 0x0000FF},
                                      {1, 0, 1, 0x00C000}};
  int32_t m_bEarthCurve = 1;
  int32_t m_bEarthRefract = 0;
  int32_t m_nEarthRadKM = 6370;
  int32_t m_nEarthRMethod = 0;  // 0 refraction factor, 1 refraction coefficient
  double m_dEarthRFactor = 1.0;
  double m_dEarthRCoeff = 0.0;

  bool operator==(const CSectionSettings&) const = default;

  // The settings of a new window (and "Reset to Quorvane defaults").
  void SetDefaults() { *this = CSectionSettings{}; }
  // Reads every key with the defaults above as fallbacks; an empty (or unreadable)
  // "EarthRFactor" or "EarthRCoeff" keeps the present value. The title is cut to 259.
  void Load();
  // Writes every key; the two refraction values as "%.4lf".
  void Save() const;
  // k per metre for these settings (SectionCurvatureCoefficient).
  double CurvatureCoefficient() const;
};
