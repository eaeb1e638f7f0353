#pragma once
// What the turbine information page of the noise sheet shows: the noise data of one
// turbine type of the calculation page's list at its current noise wind speed, and the
// stepping between types. With no type in the list the fields are empty and the
// stepping buttons hidden.
#include <array>
#include <cstdint>
#include <string>

class CWTurbList;

struct CNoiseTurbineInfo {
  std::string m_strFile;
  float m_fBroadband = 100.0f;  // dB(A)
  float m_fSpeed = 8.0f;        // m/s
  float m_fRefHeight = 10.0f;   // m
  float m_fRefZ0 = 0.05f;       // m
  float m_fGradient = 0.6f;     // dB(A) per m/s
  float m_fTonal = 0.0f;        // dB(A)
  std::array<float, 8> m_fOctave{79.2f, 87.8f, 92.6f, 95.8f, 91.8f, 90.5f, 89.3f, 81.2f};
  int32_t m_nBands = 8;
  int32_t m_nTypes = 0;
  int32_t m_nCurrent = 0;
  bool m_bEmpty = true;  // no type to show: every field blank

  struct Buttons {
    bool visible = false, prevEnabled = false, nextEnabled = false, octavesVisible = false;
  };

  // The page's activation: one type in specified-file mode (number 0), else the list's
  // types from number 1; then the first showing.
  void Activate(const CWTurbList* list, bool specifiedFile, const std::string& specifiedPath);
  // Fills the fields from the current type. A first showing takes the type's band count
  // and reports a type without octave data ("Octave data is not specified ..."); later
  // showings take it only while the page shows eight bands.
  void ShowTurbine(const CWTurbList* list, bool specifiedFile, const std::string& specifiedPath,
                   bool firstShowing);
  Buttons GetButtons() const;
  // ">>" and "<<": false when there is no type that way.
  bool Next(const CWTurbList* list, bool specifiedFile, const std::string& specifiedPath);
  bool Prev(const CWTurbList* list, bool specifiedFile, const std::string& specifiedPath);
};
