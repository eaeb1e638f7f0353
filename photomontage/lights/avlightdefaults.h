#pragma once
// The user's saved defaults of each light type, kept in the program's profile (section
// "AVLIGHTNACELLE" for nacelle lights, "AVLIGHTTOWER" for tower lights) in the units the
// specification dialog shows: centimetres for size and height, metres for the reference
// distance, C x 100, a Windows colour value (red in the low byte).
#include <cstdint>
#include <string>

class CAviationLight;

struct CAvLightDefaults {
  int32_t m_nModel = 2;
  int32_t m_nEdgeModel = 0;
  int32_t m_nHeightAbDef = 0;
  int32_t m_nHeightCM = 200;
  int32_t m_nSizeCM = 1800;
  int32_t m_nSizeAtM = 13000;
  int32_t m_nSizeGrad = 0;
  int32_t m_nSizeCore = 50;
  int32_t m_nMinPix = 2;
  int32_t m_nLinear = 50;
  int32_t m_nSquare = 50;
  int32_t m_nRange = 40000;
  int32_t m_nAttCPC = 50;
  int32_t m_nMinLight = 50;
  uint32_t m_nColour = 255;
  int32_t m_nFlash = 0;
  int32_t m_nFlashRandom = 0;
  std::string m_strFlash;

  // The profile section of a light type: 10 tower, any other nacelle.
  static const char* SectionOf(int32_t type);
  // Reads the type's saved set, with the missing-key values of the type. True only when
  // the set is present (its Size reads non-zero).
  bool Read(int32_t type);
  // Writes every key; false when the profile cannot be written.
  bool Write(int32_t type) const;
  // The set from a light's values (its first position's height reference and height).
  void FromLight(const CAviationLight& light);
  // Applies the set to a light: its values, and all 32 positions at the saved height
  // reference and height with X = Y = 0. Number is not changed.
  void ApplyTo(CAviationLight& light) const;
};
