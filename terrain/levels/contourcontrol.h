#pragma once
// The contour settings of one data set (a terrain grid or contour data) and the two
// level tables computed from them: the line levels, at which lines are traced, and the
// shading levels with one colour index and one 0xAARRGGBB colour per band (band k lies
// between levels k and k + 1). Levels are kept in raw units (real value x unit factor).
#include "terrain/levels/colourscalelist.h"

#include <cstdint>
#include <functional>
#include <vector>

// What the settings dialogs show and hand back; the control fills it, the dialog edits
// it, and the control takes the edited values over when the dialog was accepted.
struct ContourSettings {
  // Lines (also the interval dialog of contour data).
  int32_t Grid = 1;
  int32_t Display = 1;
  int32_t Limit = 0;
  int32_t All = 0;
  double Interval = 0, Minimum = 0, Maximum = 0;
  int32_t Width = 1, Type = 0;
  int32_t Label = 0, LabelInterval = 5, LabelWidth = 2, LabelType = 0;
  uint32_t Colour = 0;
  // Shading (grids only).
  int32_t ShadeDisplay = 0, Full = 1, AND = 0, Block = 0;
  int32_t Transparency = 50, Intensity = 100;
  int32_t Index1 = 20, Index2 = 236, IntervalType = 0;
  double ShadeInterval = 20, ShadeMinimum = 0, ShadeMaximum = 1000;
  int32_t StartLimit = 0, EndLimit = 0;
  double DataMinimum = 0, DataMaximum = 0;
  int32_t ColourScale = 0;
  CColourScaleList* ColourScales = nullptr;
};

class CContourControl {
 public:
  // Shows the settings (the interval dialog for contour data, the display sheet for
  // grids); true when the user accepted them. Installed by the user interface.
  using SettingsEditor = std::function<bool(ContourSettings& settings)>;
  static void SetSettingsEditor(SettingsEditor editor);

  CContourControl();
  virtual ~CContourControl();
  CContourControl(const CContourControl&) = delete;
  CContourControl& operator=(const CContourControl&) = delete;

  // Shows the settings through the installed editor, takes over what was accepted and
  // recomputes the levels (forced). Without an editor only the levels are recomputed.
  void EditSettings();
  // Recomputes both tables; more than 100 line levels asks whether to reset them
  // (when forced or visible).
  void SetLevels(bool force);
  // Back to the default line levels; the shading takes over the line interval and range.
  void ResetLevels();
  void ComputeLineLevels();
  void ComputeShadeLevels();
  void ComputeLogLineLevels();
  void ComputeLogShadeLevels();
  void FreeShadeArrays();
  void FreeLineLevels();
  bool UsesClassBoundaries() const { return m_bLogarithmic && m_bRoughnessBoundaries; }

  // The settings as the dialogs show them, and taking them back after OK.
  ContourSettings GetSettings();
  void ApplySettings(const ContourSettings& s);

  int32_t m_nError = 0;
  int32_t m_bGrid = 1;
  int32_t m_bVisible = 1;
  int32_t m_bRoughnessBoundaries = 1;
  int32_t m_bLogarithmic = 0;
  int32_t m_bBackgroundMap = 0;
  int32_t m_bChanged = 0;
  int32_t m_bDraftPrint = 0;
  uint32_t m_crLineColour = 0;  // 0x00BBGGRR
  double m_dRawMin = 0, m_dRawMax = 0;
  double m_dDataMin = 0, m_dDataMax = 0;
  double m_dUnitFactor = 1;
  int32_t m_bScaled = 0;
  double m_dLineMin = 0, m_dLineMax = 0;
  double m_dLineInterval = 0;
  int32_t m_bLimit = 0;
  int32_t m_nLineLevelCount = 0;
  std::vector<double> m_pLineLevels;
  int32_t m_bLines = 1;
  int32_t m_bAllLevels = 0;
  int32_t m_bLabels = 0;
  int32_t m_nLabelInterval = 5;
  int32_t m_nLabelLineType = 0, m_nLabelLineWidth = 2;
  int32_t m_nLineType = 0, m_nLineWidth = 1;
  int32_t m_bShadeChanged = 0;
  int32_t m_bBlendChanged = 0;
  int32_t m_bShading = 0;
  int32_t m_bOpaque = 1;
  int32_t m_bAndBlend = 0;
  int32_t m_nTransparency = 50;
  int32_t m_nIntensity = 100;
  int32_t m_nColourScale = 0;
  int32_t m_nStartIndex = 20, m_nEndIndex = 236;
  int32_t m_nShadeIntervalType = 0;
  int32_t m_nShadeFlags = 0;  // 1 start limit, 2 end limit, 4 blocks at grid points
  double m_dShadeInterval = 20;
  double m_dShadeMin = 0, m_dShadeMax = 1000;
  int32_t m_nShadeCount = 0;
  std::vector<double> m_pShadeLevels;
  std::vector<int32_t> m_pColourIndices;
  std::vector<uint32_t> m_ppShadeColours;  // 0xAARRGGBB
  CColourScaleList m_ColourScales;

 private:
  void AllocShadeArrays(int32_t n);
  void FillShadeColours(bool sea, bool lighten);
  double UnitFactorInForce();
};

// n colour entries, each opaque black (0xFF000000).
std::vector<uint32_t> AllocColourArray(int32_t n);
// The logarithmic level table: kind 3 lists 1, 2 and 5 times each power of ten from 1e-4
// to 5, then 10 (16 values); any other kind 1, 2, 3, 5 and 7 times each power (26
// values). With ends the first and last value are doubled (18 or 28 values).
std::vector<double> BuildLogLevelTable(int32_t kind, int32_t& count, bool withEnds);
