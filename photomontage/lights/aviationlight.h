#pragma once
// One aviation (obstruction) light definition of a wind farm: where on the turbine its
// positions sit, how large and bright it looks with distance, its flash pattern and the
// turbines it applies to. Each wind farm of the viewpoint data owns an ordered list of
// them; the list operations below keep ownership in the list.
//
// Number stays within 0..32 and NumOfFlashes within 0..10 whatever a caller asks for, so
// no operation indexes past the positions or the durations.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CAviationLight {
public:
  enum : int32_t { kNacelle = 9, kTower = 10 };
  enum : int32_t { kMaxPositions = 32, kMaxFlashes = 10 };

  // Without a source: a nacelle light with the nacelle defaults. With one: the defaults of
  // the source's type, then its values; the turbine list only when the source's Mode is
  // set and its list is not empty (Mode becomes 0 otherwise).
  CAviationLight();
  explicit CAviationLight(const CAviationLight* source);
  virtual ~CAviationLight();
  CAviationLight(const CAviationLight&) = delete;
  CAviationLight& operator=(const CAviationLight&) = delete;

  // Type 10 gives a tower light, any other a nacelle light; every value and all 32
  // positions take the type's defaults; Mode 0 and no turbine list.
  void SetDefaults(int32_t type);
  // Whether every value that shapes the light is the same (see the source for the list);
  // false for no other light, or when a positive turbine count meets a missing list.
  bool IsEqual(const CAviationLight* other) const;
  // Replaces the turbine list; Mode is 1 exactly when the new list is not empty.
  void SetTurbineIDs(int32_t count, const int32_t* ids);
  // Sums the first NumOfFlashes durations into the flash cycle and returns it.
  int32_t GetFlashTotal();
  // Whether the light is lit at t seconds into the flash pattern (a steady light always).
  bool IsLightOn(double seconds);
  // The attenuation coefficients from Linear, Square, Range, MinLight and AttConstant.
  // A Range at or below 0 (only a file gives one) leaves both 0.
  void UpdateSizeFactors();

  // Setters that keep the counts within the arrays.
  void SetNumber(int64_t number);
  void SetNumOfFlashes(int64_t count);
  uint32_t GetNumber() const { return m_nNumber; }
  int32_t GetNumOfFlashes() const { return m_nNumOfFlashes; }
  int32_t GetFlashCycle() const { return m_nFlashCycle; }
  int32_t GetNumOfTurbs() const { return m_nNumOfTurbs; }
  // The turbine list; null when there is none.
  const int32_t* GetTurbineIDs() const { return m_pTurbineID.get(); }
  // Whether the light applies to a turbine of its wind farm (Mode 0: every one).
  bool AppliesToTurbine(int32_t turbineId) const;
  double GetLinearCoefficient() const { return m_dLinear; }
  double GetQuadraticCoefficient() const { return m_dQuadratic; }
  // The default position of a type: nacelle above hub 2.0 m, tower above ground 45.0 m.
  static void DefaultPosition(int32_t type, int32_t* heightRef, double* height);

  int32_t m_nType = kNacelle;
  int32_t m_nLight = 1;
  int32_t m_nMode = 0;
  int32_t m_nModel = 2;
  int32_t m_nEdgeModel = 0;
  // Per position: 0 above hub height, 1 above ground level; height, X (east), Y (north).
  int32_t m_nHeightRef[kMaxPositions] = {};
  double m_dHeight[kMaxPositions] = {};
  double m_dX[kMaxPositions] = {};
  double m_dY[kMaxPositions] = {};
  double m_dSize = 18.0;      // metres across at the reference distance
  double m_dSizeAtKm = 13.0;  // reference distance, km
  int32_t m_nSizeGrad = 0;    // % per 10 km beyond the reference distance
  int32_t m_nSizeCore = 35;   // % of the radius at full brightness
  int32_t m_nMinPixel = 2;
  int32_t m_nLinear = 50;     // % of the attenuation that is inverse-linear
  int32_t m_nSquare = 50;     // % that is inverse-square
  int32_t m_nRange = 40000;   // metres
  int32_t m_nMinLight = 50;   // % intensity at the range distance
  int32_t m_nRandomFlash = 0;
  int32_t m_nFlashes[kMaxFlashes] = {};  // hundredths of a second, on first
  uint32_t m_nColour = 0xFF0000FF;       // RGBA, red in the top byte
  double m_dAttConstant = 0.5;
  int32_t m_nSchematicDraw = 1;
  int32_t m_nSizeType = 0;
  int32_t m_nSizeMM = 20;     // 0.1 mm
  int32_t m_nSizeMetres = 4;
  int32_t m_nSymbol = 1;
  uint32_t m_nColourSch = 0xFF0000FF;

private:
  void CopyFrom(const CAviationLight& source);
  uint32_t m_nNumber = 1;
  int32_t m_nNumOfFlashes = 0;
  int32_t m_nFlashCycle = 0;
  int32_t m_nNumOfTurbs = 0;
  std::unique_ptr<int32_t[]> m_pTurbineID;
  double m_dLinear = 0.0;
  double m_dQuadratic = 0.0;
};

// A wind farm's lights, in order; the list owns them.
using CAviationLightList = std::vector<std::unique_ptr<CAviationLight>>;

// Frees every light of the list and empties it.
void ClearAviationLights(CAviationLightList& lights);
// Replaces the destination by copies of the source's lights, in order; nothing happens
// when the source is empty.
void CopyAviationLights(const CAviationLightList& source, CAviationLightList& destination);

// A flash pattern as the aviation light dialog shows it: the durations up to the first
// that is not positive (at most ten), separated by commas.
std::string FormatFlashPattern(const CAviationLight& light);
// Reads up to ten blank- or comma-separated durations, stopping at the first missing or
// non-positive one; only whole on/off pairs count. Sets NumOfFlashes and the durations
// (the rest 0) and sums the cycle.
void ParseFlashPattern(const std::string& text, CAviationLight& light);
