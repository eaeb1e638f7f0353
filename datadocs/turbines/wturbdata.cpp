/*
 * Holds one turbine's data, reads and writes it as a keyed text file, and works out power, thrust
 * and noise at a given wind speed from its tables. Opening and saving both pass through
 * SerializeText, which leads to TextInput and ReadBody or to TextOutput. The thrust table found in
 * a file is kept apart from the working one: SelectThrustCurve either copies it or has a curve
 * derived from the power curve. That choice is the last step of loading, since it needs the power
 * points, area and density already read. The noise lookups share one table of speeds, and
 * GetSoundPowerAtSpeed leaves its answers in members.
 */
#include "datadocs/turbines/wturbdata.h"

#include "datadocs/docsave.h"
#include "datadocs/keyio.h"
#include "datadocs/settings/settingsio.h"
#include "foundation/files/datastream.h"
#include "foundation/files/stdiofile.h"
#include "mapdata/search/huntindex.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using qvdd::Fmt;

namespace {

// Two neighbouring noise speeds closer than this count as one speed, so the interpolation does not
// divide by a zero step.
constexpr float kFloatEpsilon = 1.1920929e-7f;

bool ReadLong(CDataStream& s, const char* key, int32_t& v, const qvfile::FieldKind& kind) {
  return s.InputValue(key, "%ld", &v, kind);
}

}  // namespace

// Reset leaves the noise values alone, so a new object needs both calls.
CWTurbData::CWTurbData() {
  Reset();
  SetNoiseReferenceDefaults();
}

CWTurbData::~CWTurbData() = default;

void CWTurbData::Reset() {
  m_bEmpty = true;
  m_header.Clear();
  m_strPathName.clear();
  m_strFileTitle.clear();
  m_strManufacturer.clear();
  m_strModel.clear();
  m_strSource.clear();
  m_fRPM = m_fCutIn = m_fRatedPower = 0;
  m_nBlades = 3;
  m_nRotation = 0;
  m_nPowerControl = m_nSpeedControl = m_nControlCode = 0;
  m_bPowerCurve = false;
  m_nPowerRegulation = 0;
  m_nPowerPoints = m_nThrustPoints = 0;
  m_nThrustModel = m_nCalcThrustModel = 0;
  m_nSplitIndex = 0;
  m_fSweptArea = m_fHubHeight = m_fDiameter = m_fCutOut = m_fRatedSpeed = 0;
  m_fAirDensity = 1.225f;
  // A ratio of 1 makes both density corrections neutral, the one on speed and the one on power.
  m_fDensityRatio = 1.0f;
  m_nDensityCorrection = 1;
  m_fTemperature = 15.0f;
  m_fMaxPowerCoefficient = 0;
  // Zero stands for "no thrust table from a file"; SelectThrustCurve and TextOutput both test it.
  m_fThrustMarker = 0;
  for (auto* v : {&m_powerSpeed, &m_thrustSpeed, &m_power, &m_thrust, &m_thrustCoeff,
                  &m_storedThrust, &m_storedThrustCoeff, &m_powerCoeff})
    v->clear();
  m_geometry.Clear();
  m_bGeometryReady = false;
}

// The first row gets example values, but the counts stay 0, so the lookups do not use that row
// until a count is set. The eight default levels of that row add up, as sound energy, to about 100
// dB, the sound power given beside them; change them together.
void CWTurbData::SetNoiseReferenceDefaults() {
  m_fAttenuation = 0.005f;
  m_fNoiseGradient = 0.6f;
  m_fNoiseRefHeight = 10.0f;
  m_fNoiseRefZ0 = 0.05f;
  m_noiseSpeed.fill(0);
  m_soundPower.fill(0);
  m_tonalPenalty.fill(0);
  m_noiseSpeed[0] = 8.0f;
  m_soundPower[0] = 100.0f;
  m_nNoiseSpeedIndex = 0;
  m_nNoiseSpeeds = 0;
  m_nOctaves = 0;
  m_octaveFrequency = {63, 125, 250, 500, 1000, 2000, 4000, 8000};
  m_octaveFurther = {0, 0, 0.001f, 0.002f, 0.004f, 0.007f, 0.017f, 0.056f};
  for (auto& row : m_octaveLevel) row.fill(0);
  m_octaveLevel[0] = {79.2f, 87.8f, 92.6f, 95.8f, 91.8f, 90.5f, 89.3f, 81.2f};
}

// ---- noise ----

bool CWTurbData::SelectNoiseWindSpeed(float speed) {
  // The first speed within 0.01 wins, so 8.005 selects a row for 8.00. Without a match the index
  // falls back to row 0, which keeps it usable, and the result tells the caller that the speed was
  // not found.
  for (int32_t i = 0; i < m_nNoiseSpeeds; ++i)
    if (std::fabs(m_noiseSpeed[static_cast<size_t>(i)] - speed) <= 0.01f) {
      m_nNoiseSpeedIndex = i;
      return true;
    }
  m_nNoiseSpeedIndex = 0;
  return false;
}

// The caller provides room for kOctaves values. They stay untouched when there is no spectrum, so
// they should be set beforehand or m_nOctaves checked.
void CWTurbData::GetOctaveSpectrum(float* levels) const {
  if (m_nOctaves != kOctaves || !levels) return;
  const auto& row = m_octaveLevel[static_cast<size_t>(std::clamp(m_nNoiseSpeedIndex, 0, 7))];
  std::copy(row.begin(), row.end(), levels);
}

// The values run parallel to m_noiseSpeed, one for each speed, in rising order of speed. Outside
// the table the nearest end segment is extended: with 98 dB at 6 m/s and 102 dB at 8 m/s, 9 m/s
// gives 98 + 3 * 4 / 2 = 104 dB.
float CWTurbData::InterpolateNoiseTable(float v, const float* values) const {
  const int32_t n = m_nNoiseSpeeds;
  const float* s = m_noiseSpeed.data();
  if (n <= 0) return 0;
  // A single point has no slope of its own, so the gradient stands in: 100 dB at 8 m/s with 0.6
  // gives 101.2 dB at 10 m/s.
  if (n == 1) return values[0] + (v - s[0]) * m_fNoiseGradient;
  // Starting at 1 makes sure that i - 1 exists, also for a speed below the first one.
  int32_t i = 1;
  while (i < n && !(v <= s[i])) ++i;
  if (i >= n) i = n - 1;
  if (std::fabs(s[i] - s[i - 1]) < kFloatEpsilon) return values[i];
  return values[i - 1] + (v - s[i - 1]) * (values[i] - values[i - 1]) / (s[i] - s[i - 1]);
}

// A penalty is taken from the nearest speed, not interpolated, and outside the table from the end
// point. With penalties 0 at 6 m/s and 5 at 8 m/s, 6.9 m/s gives 0, while 7 m/s lies midway and
// takes the larger, 5.
float CWTurbData::PickTonalPenalty(float v) const {
  const int32_t n = m_nNoiseSpeeds;
  const float* s = m_noiseSpeed.data();
  const float* p = m_tonalPenalty.data();
  if (n <= 0) return 0;
  if (n == 1) return p[0];
  int32_t i = 0;
  while (i < n && !(v <= s[i])) ++i;
  if (i == 0) return p[0];
  if (i >= n) return p[n - 1];
  const float below = v - s[i - 1], above = s[i] - v;
  if (below < above) return p[i - 1];
  if (above < below) return p[i];
  return std::max(p[i - 1], p[i]);
}

void CWTurbData::InterpolateOctaveLevels(float v, float* levels) const {
  if (m_nOctaves != kOctaves || !levels) return;
  for (int32_t b = 0; b < kOctaves; ++b) {
    // The levels are stored as a row of bands for each speed, while the interpolation wants one
    // band over the speeds, so the band is gathered here. Rows past m_nNoiseSpeeds are copied too
    // but not read.
    float column[kMaxNoiseSpeeds];
    for (int32_t j = 0; j < kMaxNoiseSpeeds; ++j)
      column[j] = m_octaveLevel[static_cast<size_t>(j)][static_cast<size_t>(b)];
    levels[b] = InterpolateNoiseTable(v, column);
  }
}

// Takes a wind speed v at height h, moves it to the height the noise table refers to and looks the
// table up there. With a reference height of 10 m, 10 m/s at 50 m becomes 7.25 m/s by the power
// law with exponent 0.2, or 7.67 m/s by the logarithmic law with z0 = 0.05 m.
void CWTurbData::GetSoundPowerAtSpeed(float v, float h, bool powerLaw, float z0, float exponent) {
  const float H = m_fNoiseRefHeight;
  // At the reference height itself, or with a height that is not positive, the speed is used as it
  // comes. The logarithmic law is also passed over when h equals z0, where its divisor would be
  // zero.
  if (std::fabs(h - H) > 0.01f && h > 0) {
    if (powerLaw)
      v = static_cast<float>(v * std::pow(H / h, exponent));
    else if (z0 > 0 && std::fabs(std::log(h / z0)) > 0)
      v = static_cast<float>(v * std::log(H / z0) / std::log(h / z0));
  }
  // The results are in bels, a tenth of the decibel values in the tables: 101.2 dB is kept as
  // 10.12.
  m_fSoundPowerB = InterpolateNoiseTable(v, m_soundPower.data()) / 10.0f;
  m_fTonalPenaltyB = PickTonalPenalty(v) / 10.0f;
  // Without a spectrum m_octaveB is not refreshed, so it has meaning only while m_nOctaves equals
  // kOctaves.
  if (m_nOctaves == kOctaves) {
    InterpolateOctaveLevels(v, m_octaveB.data());
    for (auto& o : m_octaveB) o /= 10.0f;
  }
}

// ---- power and thrust ----

float CWTurbData::GetCurveValueWith(int32_t mode, float v, const float* s, const float* p,
                                    int32_t n) const {
  // Mode 1 corrects for air density by shifting the speed with the cube root of the ratio, since
  // wind power grows with density times speed cubed: at a ratio of 0.9, 10 m/s is read as 9.65
  // m/s. Mode 2 keeps the speed and scales the power instead.
  if (n < 1 || !s || !p) return 0;
  float ve = v, factor = 1;
  if (mode == 1)
    ve = static_cast<float>(v * std::pow(static_cast<double>(m_fDensityRatio), 0.3333333333));
  else if (mode == 2)
    factor = m_fDensityRatio;
  // The range is tested with the real speed, because the turbine stops at the real cut-out speed
  // and not at a corrected one.
  if (v > m_fCutOut || v < s[0] || v > s[n - 1]) return 0;
  // A correction that would pass cut-out or the end of the curve is dropped. With cut-out at 25
  // and a ratio of 1.1, 24.5 m/s would become 25.29 and lose its power, so it stays 24.5.
  if (!(ve > m_fCutOut) && !(ve > s[n - 1])) v = ve;
  // A corrected speed below the curve's first speed has no power either; extrapolating
  // the first segment would give negative power.
  if (v < s[0]) return 0;
  float value;
  if (n == 1) {
    value = p[0];
  } else {
    int32_t i = HuntIndexFloat(s, n, v);
    // Above the last speed the search answers n - 1; the segment read is the last one.
    i = std::clamp(i, 0, n - 2);
    // Two points at the same speed have no slope; the lower point's value is taken rather than
    // dividing by zero.
    const float ds = s[i + 1] - s[i];
    value = ds != 0 ? p[i] + (v - s[i]) / ds * (p[i + 1] - p[i]) : p[i];
  }
  // Regulation 2 scales the power at every speed, regulation 1 only below rated speed, so that
  // rated power is not scaled. Other codes leave the curve's value as it is.
  if (mode == 2 &&
      (m_nPowerRegulation == 2 || (m_nPowerRegulation == 1 && v < m_fRatedSpeed)))
    value *= factor;
  return value;
}

// Model 0 asks for the table from the file; other codes ask for a derived curve. Asking for the
// current model does nothing, so a caller that has changed the inputs must first change
// m_nThrustModel to get a new curve, as ReadBody does.
void CWTurbData::SelectThrustCurve(int32_t m) {
  if (m == m_nThrustModel) return;
  if (m == 0) {
    if (m_fThrustMarker > 1e-6f) {
      // The stored table is copied, not moved, so that it survives a later switch to a derived
      // model and can still be saved.
      m_thrust = m_storedThrust;
      m_thrustCoeff = m_storedThrustCoeff;
      // Keeps both arrays as long as m_thrustSpeed, whose indexes they share.
      m_thrust.resize(static_cast<size_t>(m_nThrustPoints), 0.0f);
      m_thrustCoeff.resize(static_cast<size_t>(m_nThrustPoints), 0.0f);
      m_nThrustModel = 0;
      return;
    }
    // Without a stored table, model 0 falls back to the calculation model that came with the file.
    m = m_nCalcThrustModel;
    if (m == m_nThrustModel) return;
  }
  m_nThrustModel = m;
  DeriveThrustFromPower();
}

// Finds the power coefficient at each thrust speed and has SolveThrustCoefficient turn it into
// thrust. With no power curve, or with model 0, the arrays are left as they were.
void CWTurbData::DeriveThrustFromPower() {
  if (!m_bPowerCurve || m_nPowerPoints < 1 || m_nThrustModel == 0) return;
  const size_t n = static_cast<size_t>(m_nThrustPoints);
  m_thrust.assign(n, 0.0f);
  m_thrustCoeff.assign(n, 0.0f);
  m_powerCoeff.assign(n, 0.0f);
  // Speeds from this one upwards use the low-induction solution, those below it the other one.
  const float split = m_powerSpeed[static_cast<size_t>(std::clamp(m_nSplitIndex, 0, m_nPowerPoints - 1))];
  // The largest thrust so far, handed from point to point; this is why the loop must run from low
  // to high speed.
  float running = 0;
  const int32_t savedMode = m_nDensityCorrection;
  // The derivation runs with correction mode 0. The mode is put back after the loop, so a return
  // added in between would leave the object changed.
  m_nDensityCorrection = 0;
  for (size_t k = 0; k < n; ++k) {
    const float v = m_thrustSpeed[k];
    double cp = 0;
    if (v >= 1e-6f) {
      const double P = GetCurveValue(v, m_powerSpeed.data(), m_power.data(), m_nPowerPoints);
      // Power in the wind in watts, hence the factor 1000 on the curve's kW. With density 1.225,
      // an area of 5026.5 and 10 m/s it is about 3079 kW, so 1500 kW gives a coefficient of 0.487.
      const double denom = m_fAirDensity * 0.5 * m_fSweptArea * double(v) * v * v;
      cp = denom > 0 ? P * 1000 / denom : 0;
    }
    // Without a maximum coefficient the curve's own values are taken as they are.
    double c = m_fMaxPowerCoefficient > 0 ? cp * 16 / (27 * m_fMaxPowerCoefficient) : cp;
    // The scaling above maps the turbine's best coefficient to 16/27, the Betz limit: 0.36 with a
    // maximum of 0.45 becomes 0.474. The cap catches points above that maximum, for which the
    // solver has no exact solution.
    c = std::min(c, 0.59259);
    float ct = 0;
    m_powerCoeff[k] = static_cast<float>(cp);
    m_thrust[k] = SolveThrustCoefficient(static_cast<float>(c), v >= split,
                                         static_cast<int32_t>(k), ct, running);
    m_thrustCoeff[k] = ct;
  }
  m_nDensityCorrection = savedMode;
}

// Solves c = 4a(1 - a)^2 for the induction a, then returns the thrust in kN and its coefficient in
// ct. An index outside the speeds, or a speed of zero, gives zero for both.
float CWTurbData::SolveThrustCoefficient(float c, bool lowInduction, int32_t k, float& ct,
                                         float& running) const {
  const float v = k >= 0 && k < static_cast<int32_t>(m_thrustSpeed.size())
                      ? m_thrustSpeed[static_cast<size_t>(k)]
                      : 0.0f;
  if (v < 1e-6f) {
    ct = 0;
    return 0;
  }
  double a;
  // The equation has two useful roots, one on each side of a = 1/3, and each branch iterates
  // towards its own. For c = 0.5 the first finds a = 0.191 and the second a = 0.5, so c / (1 - a)
  // gives 0.62 or 1.0.
  if (lowInduction) {
    a = 0.3323;
    double prev = 0;
    for (int it = 0; it < 200 && std::fabs(a - prev) > 1e-6; ++it) {
      prev = a;
      a = a + 1.8 * (c * 0.25 / ((1 - a) * (1 - a)) - a);
      // The upper bound keeps 1 - a at 0.2 or more, so the division above stays finite.
      a = std::clamp(a, 0.0, 0.8);
    }
  } else if (c > 0.1) {
    a = 0.334;
    double prev = 0;
    for (int it = 0; it < 100 && std::fabs(a - prev) > 1e-6; ++it) {
      prev = a;
      a = a + 1.8 * (1 - std::sqrt(c * 0.25 / a) - a);
      // The lower bound matters here, as the next round divides by a.
      a = std::clamp(a, 1e-6, 0.8);
    }
  } else {
    // For a small coefficient below the split speed, a is set to its upper bound without
    // iterating.
    a = 0.8;
  }
  a = std::min(a, 0.8);
  // The code is read by its digits. Code 221 uses the straight line for high induction (last digit
  // 1), carries the largest thrust forward (last two digits above 19) and is capped at 0.8888 (200
  // to 299).
  const int32_t code = m_nThrustModel;
  double t;
  // The line takes over where both formulas nearly agree: at a = 0.326 each gives about 0.88.
  if (code % 10 == 1 && a > 0.326)
    t = 1.39 * a + 0.425;
  else
    t = std::max(c / (1 - a), 0.05);
  // Must follow the line above: at a speed with no power a can be 0.8, for which the straight line
  // would give 1.54.
  if (c < 1e-4) t = 0.05;
  if (code >= 200 && code <= 299) t = std::min(t, 0.8888);
  const double F = m_fAirDensity * 0.5 * m_fSweptArea * double(v) * v / 1000;
  // Thrust does not fall as speed rises, and the coefficient is raised to match. After 160 kN, a
  // point with F = 242 and t = 0.6 would give 145 kN; it keeps 160 and t becomes 0.66.
  if (code % 100 > 19 && F > 0) {
    const double T = std::max(static_cast<double>(running), t * F);
    running = static_cast<float>(T);
    t = T / F;
  }
  ct = static_cast<float>(t);
  return static_cast<float>(t * F);
}

// ---- file ----

bool CWTurbData::OnOpenDocument(const std::string& path) {
  if (path.empty()) return false;
  // Clearing comes before the file is opened, so a file that cannot be opened leaves an empty
  // object, not the previous turbine.
  Reset();
  qvio::StdioFile file;
  if (!file.Open(path, qvio::StdioFile::modeRead)) return false;
  // Set before reading, because LoadGeometryFile resolves its file name against this path and the
  // failure message names it.
  m_strPathName = path;
  m_strFileTitle = plat::FileNamePart(path);
  bool ok;
  {
    // The inner block ends the stream before the file beneath it is closed.
    CDataStream s(file, CDataStream::load);
    ok = SerializeText(s);
  }
  file.Close();
  if (ok) {
    m_strPathName = path;
    m_strFileTitle = plat::FileNamePart(path);
  }
  m_bEmpty = !ok;
  return ok;
}

bool CWTurbData::OnSaveDocument(const std::string& path) {
  if (path.empty()) return false;
  if (!m_header.ConfirmOverwrite(path)) return false;
  bool ok = SaveKeyedText(path, "CWTurbData::OnSaveDocument()",
                          [this](CDataStream& s) { return SerializeText(s); });
  // The new name is taken over only after a successful save; a refused or failed one keeps the old
  // name.
  if (ok) {
    m_strPathName = path;
    m_strFileTitle = plat::FileNamePart(path);
  }
  return ok;
}

bool CWTurbData::SerializeText(CDataStream& s) {
  if (s.IsStoring()) return TextOutput(s);
  // A file whose structure reads well still fails if the stream refused one of its values.
  if (TextInput(s) && !s.IsValueRefused()) return true;
  std::string text;
  // Repeats the version test of TextInput to pick the message: 5.2 or 6.0 counts as a later
  // release, anything up to 5.1 as a damaged or foreign file.
  if (s.m_nFormatMajor > 5 || (s.m_nFormatMajor == 5 && s.m_nFormatMinor > 1))
    text = "The file format is from a later release of Quorvane\n"
           "and cannot be used by this release.";
  else
    // Which file, first: a run reads several turbine files.
    text = (m_strPathName.empty() ? "" : m_strPathName + "\n\n") +
           "This is not a wind turbine data file or it has been corrupted."
           "\n\nFailure caused by line:\n" +
           s.GetLastLine();
  plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  // Comes after the message has been put together, since this clears the path used in it.
  Reset();
  return false;
}

// The file: first line "[TURBINEDATA]" with format 5.1, the header block, then [TURBINE]
// (names, dimensions, speeds and control codes), [PERFORMANCE] (air density, correction
// and thrust settings, "Power=speed kW" lines and "Thrust=speed Ct kN" lines), [NOISE]
// (reference height and roughness, gradient, attenuation, "Speed=speed dB penalty" lines
// and one "Octaves=" line of eight levels per speed), the embedded [TURBINEGEOMETRY]
// block when there is a geometry, and "[ENDTURBINEDATA]". Readers take the sections in
// any order and pass over sections they do not know.
bool CWTurbData::TextOutput(CDataStream& s) {
  // ReadBody asks for the keys of a section in the order written here, so a key added, moved or
  // removed must change in both places.
  s.OutputFirstLine("[TURBINEDATA]", 5, 1);
  if (!m_header.Output(s)) return false;
  s.OutputTag("[TURBINE]");
  s.OutputKey("Manufacturer", m_strManufacturer);
  s.OutputKey("Model", m_strModel);
  s.OutputKey("Source", m_strSource);
  s.OutputKey("HubHeight", Fmt("%.2f", m_fHubHeight));
  s.OutputKey("Diameter", Fmt("%.2f", m_fDiameter));
  s.OutputKey("SweptArea", Fmt("%.2f", m_fSweptArea));
  s.OutputKey("RPM", Fmt("%.2f", m_fRPM));
  s.OutputInt("NoOfBlades", "%ld", m_nBlades);
  s.OutputInt("Rotation", "%ld", m_nRotation);
  s.OutputKey("CutInSpeed", Fmt("%.2f", m_fCutIn));
  s.OutputKey("CutOutSpeed", Fmt("%.2f", m_fCutOut));
  s.OutputKey("RatedPower", Fmt("%.1f", m_fRatedPower));
  s.OutputKey("RatedSpeed", Fmt("%.2f", m_fRatedSpeed));
  s.OutputInt("PowerControl", "%ld", m_nPowerControl);
  s.OutputInt("SpeedControl", "%ld", m_nSpeedControl);
  s.OutputInt("ControlCode", "%ld", m_nControlCode);
  s.OutputTag("[ENDTURBINE]");

  s.OutputTag("[PERFORMANCE]");
  s.OutputKey("AirDensity", Fmt("%.4f", m_fAirDensity));
  s.OutputInt("DensityCorrection", "%ld", m_nDensityCorrection);
  s.OutputInt("PowerRegulation", "%ld", m_nPowerRegulation);
  s.OutputInt("ThrustModel", "%ld", m_nThrustModel);
  s.OutputInt("CalcThrustModel", "%ld", m_nCalcThrustModel);
  s.OutputInt("SplitIndex", "%ld", m_nSplitIndex);
  s.OutputKey("MaxPowerCoefficient", Fmt("%.4f", m_fMaxPowerCoefficient));
  const int32_t np = m_bPowerCurve ? m_nPowerPoints : 0;
  s.OutputInt("NoOfPowerPoints", "%ld", np);
  for (int32_t i = 0; i < np; ++i)
    s.OutputKey("Power", Fmt("%8.2f %10.2f", m_powerSpeed[static_cast<size_t>(i)],
                             m_power[static_cast<size_t>(i)]));
  // The thrust table is written only when the file carries one.
  const int32_t nt = m_fThrustMarker > 1e-6f ? m_nThrustPoints : 0;
  // The stored table is written and not m_thrust, so choosing a derived model does not overwrite
  // the file's own data. A count of 0 makes the reader use the power speeds again.
  s.OutputInt("NoOfThrustPoints", "%ld", nt);
  for (int32_t i = 0; i < nt; ++i)
    s.OutputKey("Thrust", Fmt("%8.2f %8.4f %10.3f", m_thrustSpeed[static_cast<size_t>(i)],
                              m_storedThrustCoeff[static_cast<size_t>(i)],
                              m_storedThrust[static_cast<size_t>(i)]));
  s.OutputTag("[ENDPERFORMANCE]");

  s.OutputTag("[NOISE]");
  s.OutputKey("ReferenceHeight", Fmt("%.2f", m_fNoiseRefHeight));
  s.OutputKey("ReferenceRoughness", Fmt("%.4f", m_fNoiseRefZ0));
  s.OutputKey("NoiseGradient", Fmt("%.3f", m_fNoiseGradient));
  s.OutputKey("Attenuation", Fmt("%.5f", m_fAttenuation));
  s.OutputInt("NoOfSpeeds", "%ld", m_nNoiseSpeeds);
  for (int32_t i = 0; i < m_nNoiseSpeeds; ++i)
    s.OutputKey("Speed", Fmt("%8.2f %8.2f %8.2f", m_noiseSpeed[static_cast<size_t>(i)],
                             m_soundPower[static_cast<size_t>(i)],
                             m_tonalPenalty[static_cast<size_t>(i)]));
  s.OutputInt("NoOfOctaves", "%ld", m_nOctaves);
  if (m_nOctaves == kOctaves)
    for (int32_t i = 0; i < m_nNoiseSpeeds; ++i) {
      std::string v;
      for (float o : m_octaveLevel[static_cast<size_t>(i)]) v += Fmt("%8.1f", o);
      s.OutputKey("Octaves", v);
    }
  s.OutputTag("[ENDNOISE]");

  // LoadGeometryFile sets m_nLoadFromFile even when it fails, so the block is still written if the
  // separate geometry file could not be read.
  if (m_bGeometryReady || m_geometry.m_nLoadFromFile) {
    m_geometry.m_bEmbedded = true;
    if (!m_geometry.TextOutput(s)) return false;
  }
  s.OutputTag("[ENDTURBINEDATA]");
  return true;
}

bool CWTurbData::LoadGeometryFile() {
  // The geometry lives in a file of its own, named relative to the turbine file.
  const std::string stored = m_geometry.m_strGeomFile;
  if (stored.empty()) return false;
  const std::string path = qvdd::FullPath(plat::FolderPart(m_strPathName), stored);
  m_geometry.m_bEmbedded = false;
  const bool ok = m_geometry.OnOpenDocument(path);
  m_geometry.m_bEmbedded = true;
  // These fields are put back whether or not the opening worked, as it ran on this same geometry
  // object; the name is therefore copied beforehand.
  m_geometry.m_nLoadFromFile = 1;
  m_geometry.m_strGeomFile = stored;
  return ok;
}

bool CWTurbData::TextInput(CDataStream& s) {
  if (!s.InputFirstLine("[TURBINEDATA]")) return false;
  if (s.m_nFormatMajor > 5 || (s.m_nFormatMajor == 5 && s.m_nFormatMinor > 1)) return false;
  // The header may come as a tagged block or as bare fields right after the first line; both are
  // read.
  bool ok = s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s);
  if (!ok) return false;
  return ReadBody(s);
}

bool CWTurbData::ReadBody(CDataStream& s) {
  auto vecSize = [](int32_t n) { return static_cast<size_t>(std::max(n, 0)); };
  // Held back until the whole body is read, because the thrust curve can only be chosen then.
  int32_t fileThrustModel = 0;
  std::string tag;
  // The tag is only looked at here, and each branch takes it itself; the geometry branch leaves it
  // for the geometry's own TextInput.
  while (qvdd::PeekTag(s, tag)) {
    if (tag == "[ENDTURBINEDATA]") {
      s.InputTag(tag.c_str());
      break;
    }
    if (tag == "[TURBINE]") {
      s.InputTag(tag.c_str());
      if (!s.InputString("Manufacturer", m_strManufacturer) ||
          !s.InputString("Model", m_strModel) || !s.InputString("Source", m_strSource) ||
          !s.ReadFloat("HubHeight", m_fHubHeight, qvfile::FieldKind::metres) || !s.ReadFloat("Diameter", m_fDiameter, qvfile::FieldKind::metres) ||
          !s.ReadFloat("SweptArea", m_fSweptArea, qvfile::FieldKind::factor) || !s.ReadFloat("RPM", m_fRPM, qvfile::FieldKind::factor) ||
          !ReadLong(s, "NoOfBlades", m_nBlades, qvfile::FieldKind::Within(0, 100, "a number of blades")) || !ReadLong(s, "Rotation", m_nRotation, qvfile::FieldKind::degrees) ||
          !s.ReadFloat("CutInSpeed", m_fCutIn, qvfile::FieldKind::windSpeed) || !s.ReadFloat("CutOutSpeed", m_fCutOut, qvfile::FieldKind::windSpeed) ||
          !s.ReadFloat("RatedPower", m_fRatedPower, qvfile::FieldKind::factor) ||
          !s.ReadFloat("RatedSpeed", m_fRatedSpeed, qvfile::FieldKind::windSpeed) ||
          !ReadLong(s, "PowerControl", m_nPowerControl, qvfile::FieldKind::code) ||
          !ReadLong(s, "SpeedControl", m_nSpeedControl, qvfile::FieldKind::code) ||
          !ReadLong(s, "ControlCode", m_nControlCode, qvfile::FieldKind::code) || !s.InputTag("[ENDTURBINE]"))
        return false;
      // A missing area is worked out from the rotor circle: a diameter of 80 m gives 5026.5 square
      // metres.
      if (m_fSweptArea <= 0 && m_fDiameter > 0)
        m_fSweptArea = static_cast<float>(3.14159265358979 / 4 * m_fDiameter * m_fDiameter);
    } else if (tag == "[PERFORMANCE]") {
      s.InputTag(tag.c_str());
      int32_t np = 0, nt = 0;
      if (!s.ReadFloat("AirDensity", m_fAirDensity, qvfile::FieldKind::Within(0, 10, "an air density")) ||
          !ReadLong(s, "DensityCorrection", m_nDensityCorrection, qvfile::FieldKind::code) ||
          !ReadLong(s, "PowerRegulation", m_nPowerRegulation, qvfile::FieldKind::code) ||
          !ReadLong(s, "ThrustModel", fileThrustModel, qvfile::FieldKind::code) ||
          !ReadLong(s, "CalcThrustModel", m_nCalcThrustModel, qvfile::FieldKind::code) ||
          !ReadLong(s, "SplitIndex", m_nSplitIndex, qvfile::FieldKind::code) ||
          !s.ReadFloat("MaxPowerCoefficient", m_fMaxPowerCoefficient, qvfile::FieldKind::factor) ||
          !qvdd::ReadCount(s, "NoOfPowerPoints", kMaxCurvePoints, np))
        return false;
      m_powerSpeed.assign(vecSize(np), 0.0f);
      m_power.assign(vecSize(np), 0.0f);
      for (int32_t i = 0; i < np; ++i) {
        float xy[2];
        if (qvdd::ReadFloats(s, "Power", xy, 2, qvfile::FieldKind::factor) != 2 ||
            !s.TakeNumbers(qvfile::FieldKind::windSpeed, {xy[0]}))
          return false;
        m_powerSpeed[static_cast<size_t>(i)] = xy[0];
        m_power[static_cast<size_t>(i)] = xy[1];
      }
      m_nPowerPoints = np;
      m_bPowerCurve = np > 0;
      if (!qvdd::ReadCount(s, "NoOfThrustPoints", kMaxCurvePoints, nt)) return false;
      m_thrustSpeed.assign(vecSize(nt), 0.0f);
      m_storedThrustCoeff.assign(vecSize(nt), 0.0f);
      m_storedThrust.assign(vecSize(nt), 0.0f);
      m_fThrustMarker = 0;
      for (int32_t i = 0; i < nt; ++i) {
        float t[3];
        // Two numbers are enough. The thrust is then worked out with the density and area held at
        // this moment, so such a file needs [TURBINE] ahead of [PERFORMANCE], the order TextOutput
        // uses.
        const int got = qvdd::ReadFloats(s, "Thrust", t, 3, qvfile::FieldKind::factor);
        if (got < 2 || !s.TakeNumbers(qvfile::FieldKind::windSpeed, {t[0]})) return false;
        const size_t k = static_cast<size_t>(i);
        m_thrustSpeed[k] = t[0];
        m_storedThrustCoeff[k] = t[1];
        // A table of coefficients alone gets its thrust from the air density and area.
        m_storedThrust[k] =
            got == 3 ? t[2]
                     : static_cast<float>(t[1] * m_fAirDensity * 0.5 * m_fSweptArea * t[0] * t[0] /
                                          1000);
        // Keeps the largest magnitude in the table, so a table of nothing but zeros counts as no
        // table.
        m_fThrustMarker =
            std::max({m_fThrustMarker, std::fabs(t[1]), std::fabs(m_storedThrust[k])});
      }
      if (nt == 0) m_thrustSpeed = m_powerSpeed;  // derived thrust on the power speeds
      // Counted from the array, which covers both cases: 30 power points and no thrust lines give
      // 30 derived points.
      m_nThrustPoints = static_cast<int32_t>(m_thrustSpeed.size());
      // Done only now because the index points into the power points, whose number follows it in
      // the file.
      if (m_nPowerPoints > 0) m_nSplitIndex = std::clamp(m_nSplitIndex, 0, m_nPowerPoints - 1);
      if (!s.InputTag("[ENDPERFORMANCE]")) return false;
    } else if (tag == "[NOISE]") {
      s.InputTag(tag.c_str());
      int32_t n = 0, octaves = 0;
      if (!s.ReadFloat("ReferenceHeight", m_fNoiseRefHeight, qvfile::FieldKind::metres) ||
          !s.ReadFloat("ReferenceRoughness", m_fNoiseRefZ0, qvfile::FieldKind::roughness) ||
          !s.ReadFloat("NoiseGradient", m_fNoiseGradient, qvfile::FieldKind::decibels) ||
          !s.ReadFloat("Attenuation", m_fAttenuation, qvfile::FieldKind::decibels) ||
          !qvdd::ReadCount(s, "NoOfSpeeds", kMaxNoiseSpeeds, n))
        return false;
      for (int32_t i = 0; i < n; ++i) {
        float t[3];
        if (qvdd::ReadFloats(s, "Speed", t, 3, qvfile::FieldKind::decibels) < 2 ||
            !s.TakeNumbers(qvfile::FieldKind::windSpeed, {t[0]}))
          return false;
        m_noiseSpeed[static_cast<size_t>(i)] = t[0];
        m_soundPower[static_cast<size_t>(i)] = t[1];
        m_tonalPenalty[static_cast<size_t>(i)] = t[2];
      }
      m_nNoiseSpeeds = n;
      // An index from an earlier table could point past the end of this one.
      m_nNoiseSpeedIndex = 0;
      if (!qvdd::ReadCount(s, "NoOfOctaves", kOctaves, octaves)) return false;
      // A spectrum is complete or absent: with any other count of bands, no octave lines are read.
      m_nOctaves = octaves == kOctaves ? kOctaves : 0;
      if (m_nOctaves == kOctaves)
        for (int32_t i = 0; i < n; ++i) {
          if (qvdd::ReadFloats(s, "Octaves", m_octaveLevel[static_cast<size_t>(i)].data(), kOctaves,
                               qvfile::FieldKind::decibels) < 0)
            return false;
        }
      if (!s.InputTag("[ENDNOISE]")) return false;
    } else if (tag == "[TURBINEGEOMETRY]") {
      m_geometry.m_bEmbedded = true;
      if (!m_geometry.TextInput(s)) return false;
      // The result is not passed on, so a turbine whose geometry file is missing still loads;
      // m_bGeometryReady shows whether there is a geometry.
      if (m_geometry.m_nLoadFromFile) LoadGeometryFile();
      m_bGeometryReady = m_geometry.m_bGeometryReady;
    } else {
      // Sections of other releases are passed over.
      s.InputTag(tag.c_str());
      if (!s.SkipToNextTag()) break;
    }
  }
  // These zeros remain as the curve when there is neither a stored table nor anything to derive
  // one from.
  m_thrust.assign(static_cast<size_t>(m_nThrustPoints), 0.0f);
  m_thrustCoeff.assign(static_cast<size_t>(m_nThrustPoints), 0.0f);
  // A value that differs from the usual codes, so that SelectThrustCurve does not return early
  // because the model seems unchanged.
  m_nThrustModel = -1;
  SelectThrustCurve(fileThrustModel);
  // Still -1 only when one of the file's own model codes is -1; the file's code is then kept.
  if (m_nThrustModel == -1) m_nThrustModel = fileThrustModel;
  return true;
}
