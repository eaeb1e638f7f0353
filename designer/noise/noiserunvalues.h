#pragma once
// What the pages of the noise calculation sheet hold, apart from their windows: the
// calculation page with its wind group, the model page and the attenuation page, and
// their exchange with the noise run document. The checks and rules of the pages live
// here so that they run without windows; messages go through the message service.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CQVNoiseData;
class CWTurbList;

// The wind group of the calculation page, and the stand-alone wind page.
struct CNoiseWindValues {
  static constexpr int32_t kMaxSpeeds = 8;

  float m_fExponent = 0.16f;
  float m_fHeight = 10.0f;    // specified height, m
  float m_fWindSpeed = 8.0f;  // specified speed, m/s
  int32_t m_nProfile = 1;     // 0 exponent, 1 roughness length
  int32_t m_nWindMode = 0;    // 0 reference speed, 1 specified speed
  float m_fZ0 = 0.05f;        // roughness length, m
  int32_t m_nSelIndex = -1;   // selection in the reference speed list
  std::vector<float> m_commonSpeeds;
  float m_fRefSpeed = 0;       // the selected common reference speed
  float m_fRefHeight = 10.0f;  // reference height of the turbines' noise data
  int32_t m_bNotShown = 1;

  // The reference speeds that every type of the list tabulates (within 0.01 m/s), in the
  // first type's order, with the first type's reference height. False, with the height
  // back at 10 m and no speeds, when there are no types, the first tabulates none, a
  // reference height differs by more than 0.01 m, or no speed is common (each but the
  // first with its message).
  bool FindCommonSpeeds(const CWTurbList* list);
  // The list's entries ("%.2f") and its label ("m/s  at %.2fm height").
  std::vector<std::string> SpeedTexts() const;
  std::string SpeedLabel() const;
  // Fills the speed choice: specified-speed mode when no speeds are common; with reset the
  // selection is cleared. An empty selection becomes the remembered speed (when
  // rememberedToo and it is above 0), else 8.0, else the first entry.
  void FillSpeedList(const CWTurbList* list, bool reset, bool rememberedToo);
  // Leaving the page: every type's current noise speed becomes the chosen reference speed,
  // or its first tabulated speed without a selection.
  void SelectInTurbines(CWTurbList* list) const;
  // "Use reference wind speed": refused (with its message, back in specified-speed mode)
  // once the page has been shown without common speeds.
  bool UseReferenceSpeed();
};

struct CNoiseCalcValues {
  int32_t m_bCalcGrid = 1;
  int32_t m_bCalcHouses = 1;
  std::string m_strTurbineFile;       // the specified turbine file
  std::string m_strFirstTurbineFile;  // the file of the layout's first turbine type
  int32_t m_nTurbineSource = 0;       // 0 layout, 1 specified file
  int32_t m_nNoOctaveType = 0;        // first turbine type without octave data (0 none)
  int32_t m_bChanged = 1;
  CNoiseWindValues m_wind;

  // A specified turbine file must exist, read and hold noise data (each refusal with its
  // message); sets the no-octave member to 1 for a file without octave bands.
  bool CheckTurbineFile(const std::string& path);
};

struct CNoiseModelValues {
  int32_t m_nModel = 0;      // 0 Danish, 1 ISO 9613
  int32_t m_nSpreading = 0;  // 0 broadband, 1 octave bands
  float m_fBroadband = 0.005f;
  int32_t m_bLineOfSight = 1;
  int32_t m_bBaseLevel = 0;
  float m_fBaseLevel = 0.0f;
  int32_t m_bDistanceLimit = 0;
  int32_t m_nDistanceLimit = 5000;
  int32_t m_bTerrainHeight = 0, m_bTerrainBarrier = 0;

  // The checks when the page is left: 0 when it may be left (warnings shown), else the
  // control to focus (the refusal shown).
  int32_t Check() const;
};

struct CNoiseAttenValues {
  static constexpr int32_t kBands = 8;
  int32_t m_nGround = 0;  // 0 none, 1 ISO 9613, 2 alternative ISO 9613, 3 simple
  int32_t m_nSource = 0;  // 0 Danish default, 1 manual, 2 ISO 9613 table
  float m_fSourceFactor = 0, m_fMiddleFactor = 0, m_fReceiverFactor = 0;
  float m_fReceiverHeight = 2.0f;
  int32_t m_nHumidity = 7;     // 70 %
  int32_t m_nTemperature = 6;  // 10 degrees C
  int32_t m_bKeepDefault = 0;
  int32_t m_bUseReceiverData = 0;
  int32_t m_nBands = kBands;
  std::array<float, kBands> m_fCoeff{};

  CNoiseAttenValues() { SetDefaults(); }
  void SetDefaults();
  // The coefficients of the source: Danish defaults, the table at the two indices, or
  // (manual) as they are. A failed table look-up shows its message and keeps them.
  void ApplySource();
  // The page's activation: a Danish model allows no ground model and no table, broadband
  // spreading no ISO ground model; then the source's coefficients.
  void Activate(const CNoiseModelValues& model);
  // "Reset attenuation to original defaults" and the sheet's cancel.
  void Reset(const CNoiseModelValues& model);

  // The profile's "Attenuation" value: eight "%9.5f" fields joined by blanks.
  std::string FormatProfile() const;
  // Reads a field from each tenth character as far as the value goes; fields past its
  // end keep their coefficients. Returns the number of fields read.
  int32_t ReadProfile(const std::string& value);
};

// The whole sheet's values and their exchange with the run document.
struct CNoiseRunValues {
  CNoiseCalcValues m_calc;
  CNoiseModelValues m_model;
  CNoiseAttenValues m_atten;

  // Copies a run document that was read into the pages. An empty first-turbine file makes
  // a layout source a specified file.
  void ReadFrom(const CQVNoiseData& data, const std::string& firstTurbineFile);
  // Copies the pages into the run document; the specified turbine file becomes relative
  // to the project folder, in the page as well.
  void WriteTo(CQVNoiseData& data, const std::string& projectFolder);
};

// The run name that names the result grid: the file name part without its last four
// characters, empty for names of four characters or fewer.
std::string NoiseRunName(const std::string& runPath);
