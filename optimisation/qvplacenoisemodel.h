#pragma once
// The noise model of an optimisation run as its sheet's pages hold it: the designer's
// wind, model and attenuation values and the turbine noise values of the optimiser's own
// page; their exchange with the run file and with the noise settings file that the
// designer keeps for the project.
#include "designer/noise/noiserunvalues.h"

#include <array>
#include <cstdint>
#include <string>

class CQVNoiseData;
class CQVOptimData;
class CQVProject;
class CWTurbList;

// "Turbine Noise Data": the run's turbine noise, specified or taken from a turbine type.
struct CPlaceTurbNoiseValues {
  static constexpr int32_t kBands = 8;
  float m_fSoundPower = 100.0f;  // dB(A)
  float m_fRefSpeed = 8.0f;      // m/s
  float m_fRefHeight = 10.0f;    // m
  float m_fRefZ0 = 0.05f;        // m
  float m_fGradient = 0.6f;      // dB(A) per m/s
  float m_fTonal = 0.0f;         // dB(A)
  int32_t m_nSource = 1;         // 0 the turbine data, 1 specified
  int32_t m_nBands = kBands;
  std::array<float, kBands> m_fOctave{};
  std::string m_strFile;  // the type shown
  int32_t m_nTypes = 0, m_nCurrent = 0;  // current is 1-based

  // "Reset to defaults".
  void ResetDefaults();
  // The current type's noise at its current sound-power speed (the list's override type
  // when it names one). A type without octave bands keeps the levels and, when warn,
  // says that only broadband calculations can be made. False without a type.
  bool LoadFromType(const CWTurbList* list, bool warn);
};

struct CPlaceNoiseModel {
  CNoiseWindValues m_wind;
  CNoiseModelValues m_model;
  CNoiseAttenValues m_atten;
  CPlaceTurbNoiseValues m_turb;

  // The designer's settings into the pages, and the pages into them (the fields the pages
  // do not hold are left as they are).
  void FromDesigner(const CQVNoiseData& data);
  void ToDesigner(CQVNoiseData& data) const;
  // The run's noise settings into the pages (a spreading model of 0 or less is
  // broadband), and back; storing sets the run's tonal flag for a penalty above 0.
  void LoadRunData(const CQVOptimData& run);
  void StoreRunData(CQVOptimData& run) const;
};

// The project's designer noise settings file: folder "\N" abbreviation ".QVN".
std::string DesignerNoiseSettingsPath(const CQVProject& project);
// Copies the designer's settings into the model when the file exists and reads; a missing
// or unreadable file changes nothing. True when copied.
bool LoadDesignerNoiseSettings(CQVProject* project, const std::string& path, CPlaceNoiseModel& model);
// Writes the model's fields into the designer's file. The file is read again first, so
// every field the pages do not hold keeps the designer's current value; an existing file
// that does not read is left alone ("...could not be read and has not been changed"),
// false. False too when the save failed (said by the save).
bool SaveDesignerNoiseSettings(CQVProject* project, const std::string& path,
                               const CPlaceNoiseModel& model);
