#pragma once
// The wake model of the energy yield. For one wind direction the turbines are taken
// upwind first (a wind-aligned list); for every speed bin and every turbine in that order
// the model gives the ratio of the wind speed at the turbine to the free speed there,
// caused by the wakes of the turbines further upwind, and records the turbine's effective
// speed, turbulence intensity, thrust coefficient and near-wake length, which the
// turbines downwind read in turn. The axisymmetric deficit model reads its centre-line
// deficits from the wake table wake.dat in the program folder.
//
// One object serves one direction at a time. For several directions at once, each worker
// takes a copy of the set-up (CopySetUp): the wake table is shared, the list and the five
// tables are its own.
#include "datadocs/layout/layout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CWTurbData;
class CWTurbList;

class CQVYieldWake {
 public:
  static constexpr int32_t kMaxRotorPoints = 72;
  // 9 turbulences (0 to 0.40) x 7 thrust coefficients (0 to 1.2) x 100 distances (1 to 100 D).
  static constexpr int32_t kTableValues = 6300;
  static constexpr int32_t kTableFileBytes = 26800;  // 67 blocks of 100 floats
  static constexpr int32_t kTableOffset = 1600;      // four blocks the reader passes over

  CQVYieldWake();
  ~CQVYieldWake();
  CQVYieldWake(const CQVYieldWake&) = delete;
  CQVYieldWake& operator=(const CQVYieldWake&) = delete;

  // Prepares a run: stores the codes and references and sizes the five tables (bins x
  // turbines). False after a message for a bin or turbine count below 1, more than 72
  // rotor points, a combination code above 4, a turbine without turbine data, an empty
  // folder, or (axisymmetric model) a wake table that cannot be read; the table is read
  // once and kept for later runs.
  bool InitWake(int32_t deficit, int32_t combination, int32_t meander, int32_t turbulence,
                int32_t rotorPoints, int32_t bins, int32_t turbines, CLayout* group,
                CWTurbList* types, const std::string& folder);
  // Takes the set-up of a prepared model (codes, turbines, ambient turbulence and its
  // wake table, shared) with tables of this object's own.
  void CopySetUp(const CQVYieldWake& model);

  // The list of the direction in hand: built from the group about (1000, 1000), or
  // copied from the group's own wind-aligned list once the caller has built it.
  void BuildWindAlignedList(float direction);
  void TakeGroupWindAlignedList();
  const std::vector<CWindAlignedEntry>& GetWindAlignedList() const { return m_list; }
  // The turbine (1-based) at position k of the list; 0 outside.
  int32_t GetTurbineAt(int32_t k) const;

  void SetAmbientTurbulence(float turbulence) { m_fAmbient = turbulence; }
  float GetAmbientTurbulence() const { return m_fAmbient; }

  // The velocity ratio at the turbine at position k (1-based) of the list for the free
  // hub-height speed v (m/s) in bin b (1-based), from positions 1 to k - 1 of the same bin,
  // which earlier calls of this direction filled; stores the turbine's state for the bin.
  // 1 for a bin or position outside the tables.
  float CalcVelocityRatio(float v, int32_t bin, int32_t k);

  // The state of a turbine (1-based) in a bin (1-based) after its CalcVelocityRatio.
  float GetSpeed(int32_t bin, int32_t turbine) const { return Cell(m_speed, bin, turbine); }
  float GetTurbulence(int32_t bin, int32_t turbine) const { return Cell(m_turb, bin, turbine); }
  float GetRatio(int32_t bin, int32_t turbine) const { return Cell(m_ratio, bin, turbine); }
  float GetThrust(int32_t bin, int32_t turbine) const { return Cell(m_thrust, bin, turbine); }
  float GetNearWake(int32_t bin, int32_t turbine) const { return Cell(m_near, bin, turbine); }

  // Reads the folder's wake.dat. False when it cannot be opened, is shorter than 26,800
  // bytes or holds a deficit that is not finite; the table held before stays.
  bool ReadWakeTable();
  // The 6300 deficits, or null before a table was read.
  const float* GetWakeTable() const { return m_table ? m_table->data() : nullptr; }

  // The formulas of the model, for readers and checks.
  // The centre-line deficit at x rotor diameters for thrust coefficient ct and
  // turbulence ti, linear in distance, thrust and turbulence; below 1 D the 1 D value,
  // beyond 100 D, 1.2 and 0.40 the last intervals extended.
  static double LookUpTable(const float* table, double x, double ct, double ti);
  // Near-wake length (rotor diameters) behind a rotor of radius R (m) turning at rpm
  // in wind of speed U (m/s) with thrust coefficient ct and ambient turbulence i0.
  static double NearWakeLength(double ct, double U, double R, double rpm, double i0);
  // The square of the turbulence that a wake adds at x rotor diameters (code 0 none,
  // 1 and 1001 Garrad Hassan, 2 RISO, 3 Larsen, 4 thrust squared, 99 speed dependent).
  static double AddedTurbulence(int32_t code, double x, double ct, double speed, double nearWake,
                                double i0);
  // The thrust coefficient of a type at speed E (m/s): 0.05 below the thrust curve and
  // above cut-out, 0 for a speed below 0.000001.
  static double ThrustCoefficient(const CWTurbData& type, double E);

  int32_t m_nDeficit = 1;
  int32_t m_nCombination = 1;
  int32_t m_nMeander = 1;
  int32_t m_nTurbulence = 1;
  int32_t m_nRotorPoints = 1;

  int32_t GetBinCount() const { return m_nBins; }
  int32_t GetTurbineCount() const { return m_nTurbines; }
  const std::string& GetFolder() const { return m_strFolder; }
  // The folder of wake.dat (the program folder), for readers that need only the table.
  void SetFolder(const std::string& folder) { m_strFolder = folder; }

 private:
  struct Machine {  // what the model reads of a turbine's type
    const CWTurbData* type = nullptr;
    double hub = 0, diameter = 0, radius = 0, rpm = 0;
  };
  float Cell(const std::vector<float>& t, int32_t bin, int32_t turbine) const;
  void Allocate();
  // Deficit d and half-width w (upwind rotor radii) of the wake of the turbine at
  // column j of the bin's rows at x rotor diameters.
  void WakeShape(size_t row, int32_t j, double x, double& d, double& w) const;
  double Profile(double s) const;
  double RatioFrom(double S, double v) const;
  void Combine(double& S, double e, double upwindSpeed) const;

  float m_fAmbient = 0.1f;
  int32_t m_nBins = 0;
  int32_t m_nTurbines = 0;
  std::vector<float> m_turb, m_speed, m_ratio, m_thrust, m_near;  // bin-major
  std::shared_ptr<const std::vector<float>> m_table;
  std::string m_strFolder;
  CLayout* m_pGroup = nullptr;
  CWTurbList* m_pTypes = nullptr;
  std::vector<Machine> m_machines;
  std::vector<CWindAlignedEntry> m_list;
  struct Upwind {  // an upwind turbine whose wake may reach the position in hand
    int32_t ident;
    double dh, dy, r, x, diameter;
  };
  std::vector<Upwind> m_upwind;
  int32_t m_nUpwindFor = 0;                    // the position m_upwind belongs to; 0 for none
  std::vector<double> m_pointCos, m_pointSin;  // rotor points on the unit circle
};
