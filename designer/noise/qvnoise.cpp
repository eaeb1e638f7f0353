/*
 * Adds up the sound energy that the turbines send to one point and turns the sum into decibels.
 * InitTurbines first stores levels in bels, penalties and octave coefficients in the turbine
 * types; CalcLevelAt then runs CalcBroadband or CalcOctaves, which subtract the losses along each
 * path from NoisePathTo. Because the prepared values live in the types, objects that share a
 * turbine source share them too. A new wind speed or new octave coefficients therefore need
 * another InitTurbines.
 */
#include "designer/noise/qvnoise.h"

#include "datadocs/turbines/wturblist.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// Sound power levels are kept in bels by the turbine type's look-ups.
inline double NoiseDecibels(float bels) { return 10.0 * static_cast<double>(bels); }

// 10^(level / 10), the energy of a level; exp is much quicker than pow on the grid.
inline double NoiseEnergy(double level) { return std::exp(level * (std::numbers::ln10 / 10.0)); }

// The general ground method's height functions a', b', c', d' of one region.
struct NoiseGroundTerms {
  double a = 0, b = 0, c = 0, d = 0;
};

// The height picks how much is computed: a hub at 80 m gets 1.5 throughout, a receiver at 4 m gets
// its own a and b, and one at 2 m gets all four. A factor of 0 can return zeros because
// GeneralGround multiplies each term by that factor.
NoiseGroundTerms NoiseGroundPrimes(double factor, double h, double dp) {
  NoiseGroundTerms p;
  if (factor <= 0) return p;
  p.a = p.b = p.c = p.d = 1.5;
  if (h >= 10.0) return p;
  const double w = 1.0 - std::exp(-dp / 50.0);
  p.a = 1.5 + 3.0 * std::exp(-0.12 * (h - 5.0) * (h - 5.0)) * w +
        5.7 * std::exp(-0.09 * h * h) * (1.0 - std::exp(-2.8e-6 * dp * dp));
  p.b = 1.5 + 8.6 * std::exp(-0.09 * h * h) * w;
  if (h >= 3.0) return p;
  p.c = 1.5 + 14.0 * std::exp(-0.46 * h * h) * w;
  p.d = 1.5 + 5.0 * std::exp(-0.9 * h * h) * w;
  return p;
}

// The distances and divergence of one turbine, shared by both spreadings. False when the
// distance limit leaves the turbine out.
struct CQVNoisePath {
  double dp = 0;          // ground distance
  double r = 0;           // source-receiver distance
  double divergence = 0;  // dB
};

// With offsets of 300 m and 400 m and a hub at 80 m, dp is 500 and r is 506.4 in line-of-sight
// mode. The divergence is then 65.1 dB for model 1 and 62.1 dB otherwise.
bool NoisePathTo(const CQVNoise& noise, double e, double nn, double x, double y, double hub,
                 CQVNoisePath& path) {
  const double de = e - x, dn = nn - y;
  const double dp2 = de * de + dn * dn;
  path.dp = std::sqrt(dp2);
  double s2 = noise.m_bLineOfSight ? dp2 + hub * hub : dp2;
  // Without this floor a point at the turbine's foot would give log10(0) when line of sight is
  // off, and AlternateGround would divide by a zero r.
  if (s2 < CQVNoise::kMinDistanceSquared) s2 = CQVNoise::kMinDistanceSquared;
  path.r = std::sqrt(s2);
  // The limit is compared with r, not with the ground distance; a turbine exactly at the limit
  // still counts.
  if (noise.m_bUseDistanceLimit && path.r > noise.m_nDistanceLimit) return false;
  path.divergence = noise.m_nNoiseModel == 1 ? 20.0 * std::log10(path.r) + 11.0
                                             : 10.0 * std::log10(2.0 * std::numbers::pi * s2);
  return true;
}

}  // namespace

CQVNoise::CQVNoise() = default;

CQVNoise::~CQVNoise() { ReleaseBuffers(); }

void CQVNoise::ReleaseBuffers() {
  // Swapping with an empty temporary gives the memory back, whereas clear() would keep the
  // capacity.
  for (auto& b : m_ownedBuffers) std::vector<double>().swap(b);
}

// The other source is cleared because InitTurbines and TypeOf try the single type first. The new
// type needs InitTurbines before any level is calculated.
int CQVNoise::SetTurbineData(CWTurbData* type) {
  ReleaseBuffers();
  m_pTurbineData = type;
  m_pTurbineList = nullptr;
  return 1;
}

int CQVNoise::SetTurbineList(CWTurbList* list) {
  ReleaseBuffers();
  m_pTurbineList = list;
  m_pTurbineData = nullptr;
  return 1;
}

// A null pointer leaves the present coefficients in place. CalcOctaves reads the copies held by
// the types, so new values count only after InitTurbines.
void CQVNoise::SetOctaveAttenuation(const float* coefficients) {
  if (!coefficients) return;
  for (int32_t b = 0; b < kBands; ++b)
    m_octaveAttenuation[static_cast<size_t>(b)] = std::max(0.0f, coefficients[b]);
}

void CQVNoise::SetDistanceLimit(int32_t flag, int32_t metres) {
  m_bUseDistanceLimit = flag;
  m_nDistanceLimit = flag ? std::max<int32_t>(1, metres) : 10000;
}

void CQVNoise::SetGroundModel(int32_t model, float source, float middle, float receiver,
                              float receiverHeight, int32_t useReceiverData) {
  m_nGroundModel = model;
  m_fGroundSource = std::clamp(source, 0.0f, 1.0f);
  m_fGroundMiddle = std::clamp(middle, 0.0f, 1.0f);
  m_fGroundReceiver = std::clamp(receiver, 0.0f, 1.0f);
  m_fReceiverHeight = std::max(0.0f, receiverHeight);
  m_bUseReceiverData = useReceiverData;
  m_fSimpleGround = 0;
}

// The largest penalty starts again from 0 on each run. The first failure ends the loop, leaving
// the types before it prepared and those after it untouched.
int CQVNoise::InitTurbines() {
  m_fMaxTonalPenalty = 0;
  if (m_pTurbineData) return InitTurbineType(*m_pTurbineData);
  if (!m_pTurbineList) return 1;
  for (int32_t i = 1; i <= m_pTurbineList->GetTypeCount(); ++i) {
    CWTurbData* type = m_pTurbineList->GetTypeData(i);
    if (!type) {
      char text[80];
      std::snprintf(text, sizeof text, "Initialising noise : turbine %d data is NULL.", int(i));
      plat::MessageBox(text);
      return 0;
    }
    if (!InitTurbineType(*type)) return 0;
  }
  return 1;
}

int CQVNoise::InitTurbineType(CWTurbData& type) {
  m_fMaxTonalPenalty = std::max(m_fMaxTonalPenalty, type.PickTonalPenalty(m_fWindSpeed));
  if (m_bUseReferenceSpeed) {
    // The index below is read only after this selection has succeeded.
    if (!type.SelectNoiseWindSpeed(m_fWindSpeed)) return 0;
    const size_t k = static_cast<size_t>(type.m_nNoiseSpeedIndex);
    // Tables hold decibels and the look-ups bels: 100 dB(A) is stored as 10, and NoiseDecibels
    // multiplies it back.
    type.m_fSoundPowerB = type.m_soundPower[k] / 10.0f;
    type.m_fTonalPenaltyB = type.m_tonalPenalty[k] / 10.0f;
    if (type.m_nOctaves == CWTurbData::kOctaves) {
      type.GetOctaveSpectrum(type.m_octaveB.data());
      for (auto& o : type.m_octaveB) o /= 10.0f;
    }
  } else {
    type.GetSoundPowerAtSpeed(m_fWindSpeed, m_fHeight, m_bUseExponent != 0, m_fRoughness,
                              m_fExponent);
  }
  type.m_octaveAttenuation = m_octaveAttenuation;
  return 1;
}

// The argument is a turbine number, not a type number as in InitTurbines; a single type answers
// for every turbine.
const CWTurbData* CQVNoise::TypeOf(int32_t turbine) const {
  if (m_pTurbineData) return m_pTurbineData;
  return m_pTurbineList ? m_pTurbineList->GetTurbineData(turbine) : nullptr;
}

double CQVNoise::CalcLevelAt(int32_t n, const double* easting, const double* northing, double x,
                             double y) const {
  double level;
  if (m_nSpreading == 1)
    level = CalcBroadband(n, easting, northing, x, y, 0.0);
  else if (m_nSpreading == 2)
    level = CalcOctaves(n, easting, northing, x, y, 0.0);
  else
    return 0.0;
  // Levels combine as energies: a base of 40 dB(A) and turbines at 40 give 43.01. A level of -1000
  // adds next to nothing, which leaves the base level.
  if (m_bUseBaseLevel && m_fBaseLevel > 0)
    level = 10.0 * std::log10(std::pow(10.0, m_fBaseLevel / 10.0) + std::pow(10.0, level / 10.0));
  return level;
}

// The sum argument is a starting energy, not a level. Energies add up over the turbines, and an
// empty sum returns -1000 because log10(0) would be minus infinity.
double CQVNoise::CalcBroadband(int32_t n, const double* easting, const double* northing, double x,
                               double y, double sum) const {
  // Broadband spreading has no bands for GeneralGround to fill, so under model 1 each non-zero
  // ground model uses AlternateGround.
  const bool groundTerm = m_nNoiseModel == 1 && m_nGroundModel != 0;
  for (int32_t i = 1; i <= n; ++i) {
    const CWTurbData* type = TypeOf(i);
    if (!type) continue;
    const double hub = type->m_fHubHeight;
    CQVNoisePath path;
    if (!NoisePathTo(*this, easting[i], northing[i], x, y, hub, path)) continue;
    // For 100 dB(A), no penalty, 65.1 dB divergence and 0.005 dB/m over 506.4 m, the level before
    // the ground term is 32.4.
    double level = NoiseDecibels(type->m_fSoundPowerB) + NoiseDecibels(type->m_fTonalPenaltyB) -
                   path.divergence - m_fAttenuation * path.r;
    if (groundTerm) level -= AlternateGround(path.r, hub, m_fReceiverHeight, path.dp);
    sum += NoiseEnergy(level);
  }
  return sum > 0 ? 10.0 * std::log10(sum) : -1000.0;
}

double CQVNoise::CalcOctaves(int32_t n, const double* easting, const double* northing, double x,
                             double y, double sum) const {
  const bool iso = m_nNoiseModel == 1;
  for (int32_t i = 1; i <= n; ++i) {
    const CWTurbData* type = TypeOf(i);
    // A type without the full set of octaves adds nothing here, though CalcBroadband would count
    // it.
    if (!type || type->m_nOctaves != CWTurbData::kOctaves) continue;
    const double hub = type->m_fHubHeight;
    CQVNoisePath path;
    if (!NoisePathTo(*this, easting[i], northing[i], x, y, hub, path)) continue;
    double ground[kBands] = {};
    if (iso) {
      switch (m_nGroundModel) {
        case 1:
          GeneralGround(m_fGroundSource, m_fGroundMiddle, m_fGroundReceiver, path.dp, hub,
                        m_fReceiverHeight, ground);
          break;
        case 2:
          std::fill(ground, ground + kBands,
                    AlternateGround(path.r, hub, m_fReceiverHeight, path.dp));
          break;
        case 3:
          // This value is subtracted below, so an adjustment of 0 raises each band by 3 dB.
          std::fill(ground, ground + kBands, -3.0 - m_fSimpleGround);
          break;
        default:
          break;
      }
    }
    // Adding the penalty to each band raises the turbine's total by the same number of decibels.
    const double penalty = NoiseDecibels(type->m_fTonalPenaltyB);
    for (int32_t b = 0; b < kBands; ++b) {
      const size_t k = static_cast<size_t>(b);
      const double level = NoiseDecibels(type->m_octaveB[k]) + penalty - path.divergence -
                           type->m_octaveAttenuation[k] * path.r - ground[b];
      sum += NoiseEnergy(level);
    }
  }
  return sum > 0 ? 10.0 * std::log10(sum) : -1000.0;
}

// The first part is held at 0 or above, then up to 3.01 dB is taken off, so the result can be
// negative and raise the level. With heights 80 and 2, dp 500 and r 506.4 it is 1.95 - 3.00, about
// -1.05 dB. r must not be 0.
double CQVNoise::AlternateGround(double r, double hs, double hr, double dp) const {
  double agr = 4.8 - ((hs + hr) / r) * (17.0 + 300.0 / r);
  if (agr < 0) agr = 0;
  const double dp2 = dp * dp;
  const double below = dp2 + (hs + hr) * (hs + hr);
  // Source and receiver both on the ground at one point: the ratio's limit is 1.
  const double ratio = below > 0 ? (dp2 + (hs - hr) * (hs - hr)) / below : 1.0;
  return agr - 10.0 * std::log10(1.0 + ratio);
}

void CQVNoise::GeneralGround(double gs, double gm, double gr, double dp, double hs, double hr,
                             double* bands) const {
  // The middle region counts only beyond 30 times the summed heights. For 80 m and 2 m that is
  // 2460 m; at 4920 m q is 0.5. The comparison also keeps a zero dp out of the division.
  const double q = dp > 30.0 * (hs + hr) ? 1.0 - 30.0 * (hs + hr) / dp : 0.0;
  const double am = -3.0 * q * (1.0 - gm);
  const NoiseGroundTerms s = NoiseGroundPrimes(gs, hs, dp);
  const NoiseGroundTerms r = NoiseGroundPrimes(gr, hr, dp);
  // The lowest band ignores the ground factors; with q at 0.5 it is -4.5 dB.
  bands[0] = -3.0 - 3.0 * q;
  bands[1] = gs * s.a - 3.0 + gr * r.a + am;
  bands[2] = gs * s.b - 3.0 + gr * r.b + am;
  bands[3] = gs * s.c - 3.0 + gr * r.c + am;
  bands[4] = gs * s.d - 3.0 + gr * r.d + am;
  // With the three factors at 1 these bands are 0 dB; with them at 0 they are -3 dB less 3q.
  bands[5] = bands[6] = bands[7] = am - 1.5 * (1.0 - gs) - 1.5 * (1.0 - gr);
}
