/*
 * Turns the houses of a layout into two factors between 0 and 1, one for a point's distance from
 * them and one for the noise that a set of turbines makes at them. SetCalculationOrder and
 * SetupHouses come first, since SetupNoise reads the turbine order and fills in limits and models
 * for the houses already loaded. SetupNoise also stores the fixed turbines' intensity at each
 * house. A noise call then sorts its positions by type into shared lists, lets the pool work out
 * the houses from them, and reads the stored levels back in house order.
 */
#include "optimisation/qvplacehouse.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/layout/qvnoisereceiver.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/rundata/qvoptimdata.h"
#include "foundation/threading/workerpool.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

double Intensity(double level) { return std::pow(10.0, level / 10.0); }
// -1000 stands for silence, as zero has no logarithm; LevelAt and ComputeBackground compare with
// it before turning a level back into an intensity.
double Decibels(double intensity) { return intensity > 0 ? 10.0 * std::log10(intensity) : -1000.0; }

// The first tagged object decides, even if the cast then gives null. This object list counts from
// 0, the house group in SetupHouses from 1.
const CQVNoiseReceiver* ReceiverOf(const CLocation& house) {
  for (int k = 0; k < house.m_objectList.GetCount(); ++k) {
    const CQVObject* o = house.m_objectList.GetAt(k);
    if (o && o->HasTag(CQVNoiseReceiver::kTag)) return dynamic_cast<const CQVNoiseReceiver*>(o);
  }
  return nullptr;
}

const char* const kCountNote =
    "The number of houses in the layout does not match the number set up with limits";

}  // namespace

CQvPlaceHouse::CQvPlaceHouse() = default;
CQvPlaceHouse::~CQvPlaceHouse() = default;

// The order is copied, the pool only borrowed, so it has to outlive the noise calls. PrepareTypes
// reads the order, so a new one has no effect until SetupNoise runs again.
void CQvPlaceHouse::SetCalculationOrder(const std::vector<int32_t>& layoutIndex,
                                        qvma::WorkerPool* pool) {
  m_layoutIndex = layoutIndex;
  m_pPool = pool;
}

// On a pool the bodies may overlap, so each may write only to the element of its own index.
// Callers read the results as soon as this returns.
void CQvPlaceHouse::Run(size_t count, const std::function<void(size_t)>& body) const {
  if (m_pPool && count > 1)
    m_pPool->Run(count, body);
  else
    for (size_t i = 0; i < count; ++i) body(i);
}

// Loads the houses even with the separation limit off, since the noise limit uses the same list;
// only the radii are skipped then. Without a HOUSES group the list stays empty and both factors
// are 1.
bool CQvPlaceHouse::SetupHouses(const CQVOptimData& data, CQVLayout& layout) {
  m_bApply = data.HouseApply;
  m_houses.clear();
  CLayout* group = layout.FindLayout("HOUSES");
  if (!group) return true;
  m_houses.resize(static_cast<size_t>(group->GetCount()));
  for (int h = 1; h <= group->GetCount(); ++h) {
    const CLocation* loc = group->GetAt(h);
    House& house = m_houses[size_t(h - 1)];
    house.ident = loc->m_nIdent;
    house.easting = loc->m_nEasting;
    house.northing = loc->m_nNorthing;
    // A house without a receiver keeps the defaults of House: height 2, porosity 0 and both use
    // flags off.
    if (const CQVNoiseReceiver* r = ReceiverOf(*loc)) {
      house.height = r->m_fHeight;
      house.porosity = r->m_fPorosity;
      house.useHeight = r->m_bUseHeight;
      house.usePorosity = r->m_bUsePorosity;
    }
  }
  if (!m_bApply) return true;
  const int32_t m = data.HouseMargin;
  // A positive margin widens the band outwards, a negative one inwards. With a minimum of 500, a
  // margin of 100 gives a band from 500 to 600 and -100 one from 400 to 500.
  const int32_t outerAdd = m >= 0 ? m : 0, innerAdd = m >= 0 ? 0 : m;
  m_dHouseBand = outerAdd - innerAdd;
  if (data.HouseUseIndividual &&
      data.m_houseSeparation.size() != m_houses.size()) {
    plat::MessageBox(std::string("House separation distances\n\n") + kCountNote +
                         "\n\nReturn to the run data editing dialog and select the Houses page to check.",
                     {}, plat::Buttons::Ok, plat::Icon::Information);
    return false;
  }
  for (size_t h = 0; h < m_houses.size(); ++h) {
    const double o = data.HouseUseIndividual ? data.m_houseSeparation[h] : data.HouseMinimum;
    House& house = m_houses[h];
    house.outer = o + outerAdd;
    // Kept squared so that HouseFactor needs a square root only for a point inside a band.
    house.inner2 = (o + innerAdd) * (o + innerAdd);
    house.outer2 = house.outer * house.outer;
  }
  return true;
}

double CQvPlaceHouse::HouseFactor(double easting, double northing) const {
  if (!m_bApply || m_houses.empty()) return 1.0;
  double f = 1.0;
  for (const House& h : m_houses) {
    const double de = easting - h.easting, dn = northing - h.northing;
    const double d2 = de * de + dn * dn;
    // Tested before the band, which also covers a zero margin: both radii are then equal and no
    // distance reaches the division by the zero band width.
    if (d2 <= h.inner2) return 0.0;
    if (d2 < h.outer2) {
      // t runs from 0 at the outer radius to 1 at the inner one. With a band from 500 to 600 and a
      // distance of 550, t is 0.5 and the factor 0.75; two such houses give 0.5625.
      const double t = (h.outer - std::sqrt(d2)) / m_dHouseBand;
      f *= 1.0 - t * t;
    }
  }
  return f;
}

// Needs the houses from SetupHouses, whose limits it fills in. A specified turbine that cannot be
// initialised does not fail the set-up but makes NoiseFactor return 1.
bool CQvPlaceHouse::SetNoiseSettings(const CQVOptimData& d, bool specified) {
  m_bSpecified = specified;
  m_nSpreading = d.SpreadingModel;
  m_bUseReferenceSpeed = d.UseRefConditions ? 1 : 0;
  m_fHeight = d.Height;
  m_fWindSpeed = d.WindSpeed;
  m_bUseExponent = d.UseExponent ? 1 : 0;
  m_fExponent = d.Exponent;
  m_fRoughness = d.Z0;
  m_fAttenuation = d.AttenuationBroad;
  m_bLineOfSight = d.LineOfSight;
  m_nNoiseModel = d.NoiseModel;
  m_bUseBaseLevel = d.UseBaseLevel;
  m_fBaseLevel = d.BaseLevelNoise;
  SetDistanceLimit(d.UseDistanceLimit, d.DistanceLimit);
  SetGroundModel(d.GroundModel, d.PorositySource, d.PorosityMiddle, d.PorosityReceiver,
                 d.HeightReceiver, d.UseReceiverData);

  m_specified.SetNoiseReferenceDefaults();
  m_specified.m_fNoiseGradient = d.NoiseGradient;
  m_specified.m_fNoiseRefHeight = d.ReferenceHeight;
  // The specified turbine has a single noise speed, so its whole table is the entry at index 0.
  m_specified.m_noiseSpeed[0] = d.ReferenceSpeed;
  m_specified.m_soundPower[0] = d.SoundPowerLevel;
  m_specified.m_tonalPenalty[0] = d.TonePenalty;
  m_specified.m_nNoiseSpeeds = 1;
  if (d.NoOfOctaves != 0 && d.NoOfOctaves != CQVOptimData::kOctaves) {
    plat::MessageBox("Number of octaves can only be 0 or 8");
  } else {
    m_specified.m_nOctaves = d.NoOfOctaves;
    if (d.NoOfOctaves == CQVOptimData::kOctaves) {
      SetOctaveAttenuation(d.OctAttenuation.data());
      for (int b = 0; b < CQVOptimData::kOctaves; ++b)
        m_specified.m_octaveLevel[0][size_t(b)] = d.OctNoise[size_t(b)];
    }
  }
  // Availability: the specified turbine only counts while the noise limit applies.
  m_bAvailable = !specified || d.NoiseApply;

  const float margin = d.NoiseMargin;
  // Same rule as the distance margin: a limit of 45 with a margin of 2 gives a band from 45 to 47,
  // with -2 one from 43 to 45.
  const double upperAdd = margin > 0 ? margin : 0, lowerAdd = margin > 0 ? 0 : margin;
  m_dNoiseBand = upperAdd - lowerAdd;
  if (d.NoiseUseIndividual) {
    if (d.m_houseNoiseLimit.size() != m_houses.size()) {
      plat::MessageBox(std::string("Noise maximum limits\n\n") + kCountNote +
                           "\n\nReturn to the run data editing dialog and select the Noise page to check.",
                       {}, plat::Buttons::Ok, plat::Icon::Information);
      return false;
    }
    for (size_t h = 0; h < m_houses.size(); ++h) {
      m_houses[h].upper = d.m_houseNoiseLimit[h] + upperAdd;
      m_houses[h].lower = d.m_houseNoiseLimit[h] + lowerAdd;
    }
  } else {
    for (House& h : m_houses) {
      h.upper = d.NoiseLimit + upperAdd;
      h.lower = d.NoiseLimit + lowerAdd;
    }
  }
  // Has to follow the general settings, as it replaces their wind speed and height with the
  // reference conditions that belong to the specified sound power.
  if (specified) {
    m_bUseReferenceSpeed = 1;
    m_fWindSpeed = d.ReferenceSpeed;
    m_fHeight = d.ReferenceHeight;
    SetTurbineData(&m_specified);
    if (!InitTurbines()) m_bAvailable = false;
  }
  return true;
}

// Gives each position an index into the distinct types and builds the noise models. These copy
// this object's settings, so it has to run again after a change to them.
bool CQvPlaceHouse::PrepareTypes(CWTurbList* turbines, int32_t n) {
  m_types.clear();
  m_ownTypes.clear();
  m_typeOf.assign(size_t(std::max(n, 0)), 0);
  auto typeIndex = [this](const CWTurbData* t) {
    const auto at = std::find(m_types.begin(), m_types.end(), t);
    if (at != m_types.end()) return static_cast<int32_t>(at - m_types.begin());
    m_types.push_back(t);
    return static_cast<int32_t>(m_types.size() - 1);
  };
  for (int32_t k = 0; k < n; ++k) {
    const int32_t li = size_t(k) < m_layoutIndex.size() ? m_layoutIndex[size_t(k)] : k + 1;
    const CWTurbData* own = turbines ? turbines->GetTurbineData(li) : nullptr;
    if (!m_bSpecified) {
      if (!own) {
        // One missing turbine makes NoiseFactor return 1 for the whole set; the loop goes on so
        // that the other positions still get their types.
        m_bAvailable = false;
        continue;
      }
      if (own->m_nNoiseSpeeds < 1) m_bAvailable = false;
      m_typeOf[size_t(k)] = typeIndex(own);
      continue;
    }
    // The specified turbine stands at each turbine's own hub height.
    const float hub = own ? own->m_fHubHeight : m_specified.m_fHubHeight;
    // Hub heights are compared exactly: hubs of 80, 80 and 100 give two copies, the first shared
    // by two turbines.
    const CWTurbData* copy = nullptr;
    for (const auto& t : m_ownTypes)
      if (t->m_fHubHeight == hub) copy = t.get();
    if (!copy) {
      auto t = std::make_unique<CWTurbData>();
      t->SetNoiseReferenceDefaults();
      t->m_fNoiseGradient = m_specified.m_fNoiseGradient;
      t->m_fNoiseRefHeight = m_specified.m_fNoiseRefHeight;
      t->m_noiseSpeed = m_specified.m_noiseSpeed;
      t->m_soundPower = m_specified.m_soundPower;
      t->m_tonalPenalty = m_specified.m_tonalPenalty;
      t->m_nNoiseSpeeds = m_specified.m_nNoiseSpeeds;
      t->m_nOctaves = m_specified.m_nOctaves;
      t->m_octaveLevel = m_specified.m_octaveLevel;
      t->m_fHubHeight = hub;
      t->m_fDiameter = own ? own->m_fDiameter : 0;
      InitTurbineType(*t);
      copy = t.get();
      m_ownTypes.push_back(std::move(t));
    }
    m_typeOf[size_t(k)] = typeIndex(copy);
  }
  // Per house and type: the settings with the house's receiver in place.
  m_models.clear();
  m_models.reserve(m_houses.size() * m_types.size());
  for (const House& h : m_houses) {
    // Houses outside, types inside, because LevelAt looks for a model at house * types + type:
    // with 3 types, house 2 and type 1 are at 7.
    for (const CWTurbData* t : m_types) {
      // Copies only the CQVNoise part, so each model takes its own receiver and type without
      // touching the shared settings.
      CQVNoise model(static_cast<const CQVNoise&>(*this));
      if (m_bUseReceiverData) {
        if (h.useHeight) model.m_fReceiverHeight = h.height;
        if (h.usePorosity) model.m_fGroundReceiver = h.porosity;
      }
      model.SetTurbineData(const_cast<CWTurbData*>(t));
      m_models.push_back(std::move(model));
    }
  }
  m_groupE.assign(m_types.size(), {});
  m_groupN.assign(m_types.size(), {});
  return true;
}

// The order matters: PrepareTypes copies the finished settings, and the background needs its
// models. A specified turbine is already initialised by SetNoiseSettings, the layout's types only
// here.
bool CQvPlaceHouse::SetupNoise(const CQVOptimData& data, CWTurbList* turbines, int32_t n,
                               int32_t m, const double* x, const double* y) {
  if (!SetNoiseSettings(data, data.UseNoiseSpec != 0)) return false;
  if (!data.UseNoiseSpec) {
    SetTurbineList(turbines);
    // A type without a noise table is named, as a missing one is, rather than failing unsaid.
    for (int32_t i = 1; turbines && i <= turbines->GetTypeCount(); ++i) {
      const CWTurbData* type = turbines->GetTypeData(i);
      if (type && type->m_nNoiseSpeeds >= 1) continue;
      char text[80];
      std::snprintf(text, sizeof text, "Initialising noise : turbine %d data is NULL.", int(i));
      plat::MessageBox(text);
      return false;
    }
    if (!InitTurbines()) return false;
  }
  if (!PrepareTypes(turbines, n)) return false;
  return ComputeBackground(n, m, x, y);
}

// The lists serve all houses at once, so they have to be filled before the pool starts and stay
// unchanged while it runs.
void CQvPlaceHouse::Group(int32_t first, int32_t count, const double* x, const double* y) {
  for (size_t t = 0; t < m_types.size(); ++t) {
    m_groupE[t].assign(1, 0.0);
    m_groupN[t].assign(1, 0.0);
  }
  for (int32_t k = first; k < first + count; ++k) {
    const size_t t = size_t(k) < m_typeOf.size() ? size_t(m_typeOf[size_t(k)]) : 0;
    if (t >= m_types.size()) continue;
    m_groupE[t].push_back(x[k]);
    m_groupN[t].push_back(y[k]);
  }
}

// Sums over the types as intensities. The running sum goes into each call and is replaced by the
// level that comes back, so the starting intensity is carried through to the end.
double CQvPlaceHouse::LevelAt(size_t house, double start, bool background) const {
  double sum = start;
  for (size_t t = 0; t < m_types.size(); ++t) {
    const int32_t n = static_cast<int32_t>(m_groupE[t].size()) - 1;
    if (n < 1) continue;
    CQVNoise const* model = &m_models[house * m_types.size() + t];
    // Declared outside the branch because model may point to it until the level is worked out. The
    // copy keeps the changed ground model out of m_models.
    CQVNoise quiet;
    if (background) {
      // The fixed turbines' own level: no ground term.
      quiet = *model;
      quiet.m_nGroundModel = 0;
      model = &quiet;
    }
    const double x = m_houses[house].easting, y = m_houses[house].northing;
    const double level =
        m_nSpreading == 2
            ? model->CalcOctaves(n, m_groupE[t].data(), m_groupN[t].data(), x, y, sum)
            : model->CalcBroadband(n, m_groupE[t].data(), m_groupN[t].data(), x, y, sum);
    if (level > -1000.0) sum = Intensity(level);
  }
  return sum;
}

// Resets the stored values first, so that a layout without fixed turbines keeps no background from
// an earlier set-up.
bool CQvPlaceHouse::ComputeBackground(int32_t n, int32_t m, const double* x, const double* y) {
  for (House& h : m_houses) h.background = 0, h.level = 0;
  if (n <= m || m_types.empty()) return true;
  Group(m, n - m, x, y);
  Run(m_houses.size(), [&](size_t h) {
    const double level = Decibels(LevelAt(h, 0.0, true));
    m_houses[h].background = level > -1000.0 ? Intensity(level) : 0.0;
  });
  return true;
}

void CQvPlaceHouse::ComputeLevels(int32_t count, const double* x, const double* y,
                                  bool withBackground) {
  Group(0, count, x, y);
  const bool base = m_bUseBaseLevel && m_fBaseLevel > 0;
  Run(m_houses.size(), [&](size_t h) {
    House& house = m_houses[h];
    double level = Decibels(LevelAt(h, withBackground ? house.background : 0.0, false));
    // Levels add as intensities: 40 and 40 give about 43. A silent house enters with 1e-100, so
    // the base level alone remains.
    if (base) level = 10.0 * std::log10(Intensity(level) + Intensity(m_fBaseLevel));
    house.level = level;
  });
}

// An early 1 leaves the stored levels as they were. Otherwise all levels are complete before the
// first house can end the loop with 0.
double CQvPlaceHouse::NoiseFactor(int32_t count, const double* x, const double* y) {
  if (count < 1 || m_houses.empty() || !m_bAvailable || m_types.empty()) return 1.0;
  ComputeLevels(count, x, y, true);
  double f = 1.0;
  for (const House& h : m_houses) {
    if (h.level >= h.upper) return 0.0;
    if (h.level > h.lower) {
      // With a band from 45 to 47 and a level of 46, t is 0.5 and the factor 0.75; 47 itself
      // already gives 0.
      const double t = (h.level - h.lower) / m_dNoiseBand;
      f *= 1.0 - t * t;
    }
  }
  return f;
}

// Houses count from 1 here and in the getters below; a number out of range gives 0.
int32_t CQvPlaceHouse::GetHouseIdent(int32_t house) const {
  return house >= 1 && size_t(house) <= m_houses.size() ? m_houses[size_t(house - 1)].ident : 0;
}

double CQvPlaceHouse::GetHouseLevel(int32_t house) const {
  return house >= 1 && size_t(house) <= m_houses.size() ? m_houses[size_t(house - 1)].level : 0;
}

double CQvPlaceHouse::GetHouseEasting(int32_t house) const {
  return house >= 1 && size_t(house) <= m_houses.size() ? m_houses[size_t(house - 1)].easting : 0;
}

double CQvPlaceHouse::GetHouseNorthing(int32_t house) const {
  return house >= 1 && size_t(house) <= m_houses.size() ? m_houses[size_t(house - 1)].northing : 0;
}

double CQvPlaceHouse::GetLowerLimit(int32_t house) const {
  return house >= 1 && size_t(house) <= m_houses.size() ? m_houses[size_t(house - 1)].lower : 0;
}

double CQvPlaceHouse::GetUpperLimit(int32_t house) const {
  return house >= 1 && size_t(house) <= m_houses.size() ? m_houses[size_t(house - 1)].upper : 0;
}

// Also 0 while the separation limit is off, since SetupHouses then skips the radii.
double CQvPlaceHouse::GetOuterRadius(int32_t house) const {
  return house >= 1 && size_t(house) <= m_houses.size() ? m_houses[size_t(house - 1)].outer : 0;
}
