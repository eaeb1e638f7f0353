#pragma once
// The A-weighted sound pressure level that a layout's turbines produce at a receiver:
// the Danish model or ISO 9613 (ISO 9613-2 divergence and ground attenuation with
// atmospheric absorption coefficients in dB/m), each with broadband or octave-band
// spreading, four ground models for ISO 9613, an optional base level and an optional
// distance limit. The designer's noise run and the optimiser's noise constraints use it.
//
// Calling order: set the members, SetOctaveAttenuation, SetGroundModel, SetDistanceLimit;
// SetTurbineList or SetTurbineData; InitTurbines; then any number of CalcLevelAt calls.
// The level calls only read this object and the turbine types, so several threads may
// call them at once; changing a setting needs an object of one's own (copies share the
// turbine source, which is never owned).
#include "datadocs/turbines/wturbdata.h"

#include <array>
#include <cstdint>
#include <vector>

class CWTurbList;

class CQVNoise {
 public:
  static constexpr int32_t kBands = 8;
  // Squared distances below this are raised to it, so that 2 pi s^2 is never below 1.
  static constexpr double kMinDistanceSquared = 0.159155;

  CQVNoise();
  ~CQVNoise();
  // Copies every setting, the turbine source and the buffers; the embedded type starts
  // fresh in the copy.
  CQVNoise(const CQVNoise& other) = default;
  CQVNoise& operator=(const CQVNoise& other) = default;

  // One type for every turbine; the list is cleared. Returns 1.
  int SetTurbineData(CWTurbData* type);
  // The list's types by turbine; the single type is cleared. Returns 1.
  int SetTurbineList(CWTurbList* list);
  CWTurbData* GetTurbineData() const { return m_pTurbineData; }
  CWTurbList* GetTurbineList() const { return m_pTurbineList; }
  // Octave coefficients in dB/m, 63 Hz to 8 kHz; a negative value is taken as 0.
  void SetOctaveAttenuation(const float* coefficients);
  // With the flag set the limit is the value (at least 1 m); off, it is 10000 m and unused.
  void SetDistanceLimit(int32_t flag, int32_t metres);
  // Ground model 0 none, 1 ISO 9613 general, 2 alternative, 3 simple; the porosities are
  // clamped to 0..1, a negative receiver height becomes 0, the simple adjustment 0.
  void SetGroundModel(int32_t model, float source, float middle, float receiver,
                      float receiverHeight, int32_t useReceiverData);

  // Prepares every turbine type's sound power, tonal penalty, octave levels and octave
  // coefficients at the calculation wind speed. Returns 0 when a type has no noise wind
  // speed within 0.01 m/s of it (reference mode) or a list type is missing ("Initialising
  // noise : turbine %d data is NULL." is shown); 1 otherwise, also without turbines.
  int InitTurbines();
  int InitTurbineType(CWTurbData& type);

  // Level in dB(A) at (x, y) from turbines 1..n, base level applied; the arrays are
  // 1-based (element 0 is not read). -1000 when no turbine reaches the point; 0, without
  // base level, for a spreading other than 1 or 2.
  double CalcLevelAt(int32_t n, const double* easting, const double* northing, double x,
                     double y) const;
  double CalcBroadband(int32_t n, const double* easting, const double* northing, double x, double y,
                       double sum) const;
  double CalcOctaves(int32_t n, const double* easting, const double* northing, double x, double y,
                     double sum) const;
  // A_gr - D_Omega of the alternative ground method (dB), for the source-receiver
  // distance r, the heights and the ground distance.
  double AlternateGround(double r, double sourceHeight, double receiverHeight,
                         double groundDistance) const;
  // The eight band values (dB) of the general ground method.
  void GeneralGround(double source, double middle, double receiver, double groundDistance,
                     double sourceHeight, double receiverHeight, double* bands) const;

  // Settings; the owner sets them directly between the calls above.
  std::vector<double> m_workBuffers[8];  // the optimiser's; not used by the designer
  int32_t m_nNoiseModel = 0;             // 0 Danish, 1 ISO 9613
  int32_t m_bLineOfSight = 1;            // distance includes the hub height
  int32_t m_nSpreading = 1;              // 1 broadband, 2 octave bands
  int32_t m_bUseReferenceSpeed = 0;      // 1: tabulated values at the wind speed itself
  float m_fHeight = 10.0f;               // height of the specified wind speed, m
  float m_fWindSpeed = 8.0f;             // calculation wind speed, m/s
  int32_t m_bUseExponent = 0;            // 1 power law, 0 logarithmic law
  float m_fExponent = 0.16f;
  float m_fRoughness = 0.05f;     // m
  float m_fAttenuation = 0.005f;  // broadband coefficient, dB/m
  float m_fMaxTonalPenalty = 0;   // largest over the types at the wind speed
  std::array<float, kBands> m_octaveAttenuation{};
  int32_t m_bUseReceiverData = 0;  // the house loop applies it itself
  int32_t m_bUseBaseLevel = 0;
  float m_fBaseLevel = 0;  // dB(A)
  int32_t m_bUseDistanceLimit = 0;
  int32_t m_nDistanceLimit = 5000;  // m
  int32_t m_nGroundModel = 1;       // 0 none, 1 general, 2 alternative, 3 simple
  float m_fGroundSource = 0, m_fGroundMiddle = 0, m_fGroundReceiver = 0;
  float m_fSimpleGround = 0;       // dB, always 0 in the designer
  float m_fReceiverHeight = 2.0f;  // m

 private:
  // The optimiser's own type; copies start with a fresh one.
  struct EmbeddedType {
    CWTurbData data;
    EmbeddedType() = default;
    EmbeddedType(const EmbeddedType&) {}
    EmbeddedType& operator=(const EmbeddedType&) { return *this; }
  };

  const CWTurbData* TypeOf(int32_t turbine) const;
  void ReleaseBuffers();

  EmbeddedType m_embeddedType;
  CWTurbData* m_pTurbineData = nullptr;  // not owned
  CWTurbList* m_pTurbineList = nullptr;  // not owned
  std::vector<double> m_ownedBuffers[2];
};
