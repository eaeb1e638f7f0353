#pragma once
// The averaging of a run over its anemometers: every used wind rose has been calculated
// into its own dump; each turbine's records are combined with weights from the distances
// between the turbine and the anemometers (and, optionally, the roses' confidence levels)
// into the run's dump, read afterwards as the run's results. The per-rose dumps are read
// step by step in file order, one record at a time.
#include "terrain/grids/dafile.h"

#include <cstdint>
#include <string>
#include <vector>

class CQVLayout;
class CQVRoseData;
class CQVYieldData;

class CQVYieldAve {
 public:
  enum Kind { kFrequency, kNet, kTopographic, kBase, kSpeed, kTurbulence, kKinds };

  CQVYieldAve() = default;
  virtual ~CQVYieldAve();
  CQVYieldAve(const CQVYieldAve&) = delete;
  CQVYieldAve& operator=(const CQVYieldAve&) = delete;

  void SetInputs(CQVYieldData* run, CQVLayout* layout, CQVRoseData* rose) {
    m_pRun = run;
    m_pLayout = layout;
    m_pRose = rose;
  }
  // With weights only, nothing is written: the weights and per-rose totals are filled.
  void SetWeightsOnly(bool on) { m_bWeightsOnly = on; }
  unsigned m_nThreads = 0;  // 0 every core, 1 the calling thread only

  // The whole averaging; false after a message.
  bool AverageAnemometers();
  // The weights alone, from the inputs' positions; false after a message.
  bool ComputeWeights();

  // Weights from positions, for a turbine: the method, power, confidence switch, half
  // distance and each used anemometer's position and confidence (0 to 1). The weights sum
  // to 1.
  struct Method {
    int32_t type = 0, power = 2;
    bool confidence = false;
    double halfDistance = 0;
  };
  static std::vector<double> AnemometerMatrix(const Method& m, const std::vector<double>& east,
                                              const std::vector<double>& north,
                                              const std::vector<double>& confidence);
  static std::vector<double> TurbineWeights(const Method& m, double east, double north,
                                            const std::vector<double>& aEast,
                                            const std::vector<double>& aNorth,
                                            const std::vector<double>& confidence,
                                            const std::vector<double>& matrix);

  int32_t GetBins() const { return m_nBins; }
  int32_t GetSteps() const { return m_nSteps; }
  int32_t GetRoses() const { return m_nRoses; }
  int32_t GetTurbines() const { return m_nTurbines; }
  double GetHalfDistance() const { return m_dHalf; }
  // 1-based rose a and turbine t.
  double GetWeight(int32_t a, int32_t t) const;
  double GetRoseTotal(int32_t a, int32_t t, Kind kind) const;
  int32_t GetTurbineIdent(int32_t t) const { return Get(m_turbineIdent, t); }
  int32_t GetTurbineEast(int32_t t) const { return Get(m_turbineEast, t); }
  int32_t GetTurbineNorth(int32_t t) const { return Get(m_turbineNorth, t); }
  int32_t GetAnemometerIdent(int32_t a) const { return Get(m_anemIdent, a); }
  int32_t GetAnemometerEast(int32_t a) const { return Get(m_anemEast, a); }
  int32_t GetAnemometerNorth(int32_t a) const { return Get(m_anemNorth, a); }
  int32_t GetDumpType() const { return m_nDumpRead; }
  const std::string& GetDumpPath() const { return m_strDumpPath; }
  const std::string& GetDumpDate() const { return m_strDumpDate; }

 protected:
  // The dump of used rose a (1-based) opened and checked; false after a message.
  virtual bool OpenDump(int32_t a, CDAFile& file);
  // The averaged dump created; false after a message.
  virtual bool OpenDumpMain();

 private:
  static int32_t Get(const std::vector<int32_t>& v, int32_t i) {
    return i >= 1 && static_cast<size_t>(i) <= v.size() ? v[static_cast<size_t>(i - 1)] : 0;
  }
  bool Counts();
  bool ReadStep(CDAFile& file, int32_t step, std::vector<float>& record,
                std::vector<float>& values);

  CQVYieldData* m_pRun = nullptr;
  CQVLayout* m_pLayout = nullptr;
  CQVRoseData* m_pRose = nullptr;
  bool m_bWeightsOnly = false;
  int32_t m_nBins = 0, m_nSteps = 0, m_nRoses = 0, m_nTurbines = 0;
  std::vector<int32_t> m_turbineIdent, m_turbineEast, m_turbineNorth;
  std::vector<int32_t> m_anemIdent, m_anemEast, m_anemNorth;
  std::vector<double> m_confidence;
  double m_dHalf = 0;
  std::vector<double> m_weights;  // rose-major, A x T
  std::vector<double> m_matrix;   // A x A
  std::vector<double> m_totals;   // rose-major, A x T x 6
  int32_t m_nDumpRead = 0;
  std::string m_strDumpPath, m_strDumpDate;
  CDAFile m_main;
};
