/*
 * Works out how far the wakes of the turbines upwind slow a turbine and raise its turbulence.
 * InitWake takes the settings and machines, one of the two list methods then sets the order along
 * the wind, and CalcVelocityRatio handles one position and one speed bin at a time. It combines
 * the wakes that reach the rotor and stores the turbine's own speed, thrust, turbulence and
 * near-wake length. Positions further downwind read those cells, so within a bin the positions
 * must be run from 1 upward.
 */
#include "designer/wake/qvyieldwake.h"

#include "datadocs/keyio.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kWakeTiny = 1.1920929e-7;  // single-precision epsilon
constexpr double kWakePi = 3.14159265358979323846;

// Puts the number together from four bytes, lowest first, so the result does not depend on the
// byte order of the machine.
float WakeTableFloat(const unsigned char* p) {
  const uint32_t bits =
      uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Integer part of a non-negative scaled value, held to [0, top]; the fraction is taken
// from the index so that values above the top extend the last interval.
int WakeTableIndex(double scaled, int top) {
  if (!(scaled >= 1.0)) return 0;  // also a value that is not a number
  // The index stops at the top but the caller's fraction goes on: a thrust coefficient of 1.3
  // scales to 6.5, which gives index 5 and fraction 1.5.
  if (scaled >= top) return top;
  return static_cast<int>(scaled);
}

}  // namespace

CQVYieldWake::CQVYieldWake() = default;
CQVYieldWake::~CQVYieldWake() = default;

// Bins and turbines count from 1, and the turbines of one bin lie side by side: with 10 turbines,
// bin 2 and turbine 3 is element 12.
float CQVYieldWake::Cell(const std::vector<float>& t, int32_t bin, int32_t turbine) const {
  if (bin < 1 || bin > m_nBins || turbine < 1 || turbine > m_nTurbines) return 0;
  return t[static_cast<size_t>(bin - 1) * static_cast<size_t>(m_nTurbines) +
           static_cast<size_t>(turbine - 1)];
}

void CQVYieldWake::Allocate() {
  const size_t n = static_cast<size_t>(m_nBins) * static_cast<size_t>(m_nTurbines);
  for (auto* t : {&m_turb, &m_speed, &m_ratio, &m_thrust, &m_near}) t->assign(n, 0.0f);
}

bool CQVYieldWake::InitWake(int32_t deficit, int32_t combination, int32_t meander,
                            int32_t turbulence, int32_t rotorPoints, int32_t bins, int32_t turbines,
                            CLayout* group, CWTurbList* types, const std::string& folder) {
  m_pGroup = group;
  m_pTypes = types;
  m_nDeficit = deficit;
  m_nCombination = combination;
  m_nMeander = meander;
  m_nTurbulence = turbulence;
  m_nRotorPoints = rotorPoints;
  m_list.clear();
  // No position is numbered 0, so the next CalcVelocityRatio has to rebuild its upwind list.
  m_nUpwindFor = 0;
  if (bins <= 0 || turbines <= 0 || !group || !types) {
    plat::MessageBox("Invalid number of turbines or \nvelocities for wake calculation");
    return false;
  }
  // The point tables of the rotor hold 72 points.
  if (rotorPoints > kMaxRotorPoints) {
    plat::MessageBox(
        qvdd::Fmt("The wake calculation samples a rotor at %d points at most:\n"
                  "NoOfTurbSectors %d is too many",
                  kMaxRotorPoints, rotorPoints));
    return false;
  }
  if (combination > 4) {
    plat::MessageBox(
        qvdd::Fmt("Wake combination code %d has no combination rule:\n"
                  "WakeCombination must be 1 to 4",
                  combination));
    return false;
  }
  // Filled aside and moved in only when every turbine has data. A missing one leaves the former
  // machines and tables in place, although the settings above are already the new ones.
  std::vector<Machine> machines(static_cast<size_t>(turbines));
  for (int32_t n = 1; n <= turbines; ++n) {
    const CWTurbData* t = types->GetTurbineData(n);
    if (!t) {
      plat::MessageBox(qvdd::Fmt("Turbine %d has no turbine data for the wake calculation", n));
      return false;
    }
    Machine& m = machines[static_cast<size_t>(n - 1)];
    m.type = t;
    m.hub = t->m_fHubHeight;
    m.diameter = t->m_fDiameter;
    m.radius = m.diameter / 2;
    m.rpm = t->m_fRPM;
  }
  m_machines = std::move(machines);
  m_nBins = bins;
  m_nTurbines = turbines;
  Allocate();
  m_pointCos.clear();
  m_pointSin.clear();
  // The points are spread evenly round a circle from the top: 4 points lie at 0, 90, 180 and 270
  // degrees.
  for (int32_t i = 0; i < std::max(rotorPoints, 1); ++i) {
    const double a = i * 2 * kWakePi / std::max(rotorPoints, 1);
    m_pointCos.push_back(std::cos(a));
    m_pointSin.push_back(std::sin(a));
  }
  if (folder.empty()) {
    plat::MessageBox("Path for wake data has not been set");
    return false;
  }
  m_strFolder = folder;
  if (m_nDeficit == 1 && !m_table && !ReadWakeTable()) {
    plat::MessageBox("Error reading wake data file");
    return false;
  }
  return true;
}

void CQVYieldWake::CopySetUp(const CQVYieldWake& model) {
  m_nDeficit = model.m_nDeficit;
  m_nCombination = model.m_nCombination;
  m_nMeander = model.m_nMeander;
  m_nTurbulence = model.m_nTurbulence;
  m_nRotorPoints = model.m_nRotorPoints;
  m_fAmbient = model.m_fAmbient;
  m_table = model.m_table;
  m_strFolder = model.m_strFolder;
  m_pGroup = model.m_pGroup;
  m_pTypes = model.m_pTypes;
  m_machines = model.m_machines;
  m_pointCos = model.m_pointCos;
  m_pointSin = model.m_pointSin;
  // Tables of the right size keep their old contents; a run in position order overwrites a cell
  // before a later position reads it.
  if (m_nBins != model.m_nBins || m_nTurbines != model.m_nTurbines || m_turb.empty()) {
    m_nBins = model.m_nBins;
    m_nTurbines = model.m_nTurbines;
    Allocate();
  }
  m_list.clear();
  m_nUpwindFor = 0;
}

void CQVYieldWake::BuildWindAlignedList(float direction) {
  m_list.clear();
  m_nUpwindFor = 0;
  if (!m_pGroup) return;
  m_pGroup->BuildWindAlignedEntries(direction, 1000, 1000, m_list);
  // Positions beyond the tables (a group that grew after the set-up) take no part.
  std::erase_if(
      m_list, [this](const CWindAlignedEntry& e) { return e.ident < 1 || e.ident > m_nTurbines; });
}

// Takes the order the group already holds instead of building one for a direction. Identities
// outside the tables are dropped here too, since they index the machines and results.
void CQVYieldWake::TakeGroupWindAlignedList() {
  m_list.clear();
  m_nUpwindFor = 0;
  if (!m_pGroup) return;
  for (const auto& r : m_pGroup->GetWindAlignedList())
    if (r->m_nIdent >= 1 && r->m_nIdent <= m_nTurbines)
      m_list.push_back({r->m_nEasting, r->m_nNorthing, r->m_nIdent});
}

int32_t CQVYieldWake::GetTurbineAt(int32_t k) const {
  if (k < 1 || k > static_cast<int32_t>(m_list.size())) return 0;
  return m_list[static_cast<size_t>(k - 1)].ident;
}

bool CQVYieldWake::ReadWakeTable() {
  plat::File f;
  if (!f.Open(plat::JoinPath(m_strFolder, "wake.dat"), plat::OpenMode::Read)) return false;
  std::vector<unsigned char> bytes(static_cast<size_t>(kTableFileBytes));
  if (f.Read(bytes.data(), bytes.size()) != bytes.size()) return false;
  // Filled aside, so that a failed read leaves m_table as it was.
  auto table = std::make_shared<std::vector<float>>(static_cast<size_t>(kTableValues));
  for (int32_t i = 0; i < kTableValues; ++i) {
    const float v = WakeTableFloat(&bytes[kTableOffset + 4 * static_cast<size_t>(i)]);
    // A deficit that is no number would run on into every speed of the yield.
    if (!std::isfinite(v)) return false;
    (*table)[static_cast<size_t>(i)] = v;
  }
  m_table = std::move(table);
  return true;
}

// Interpolates linearly in distance, then thrust, then turbulence. The table steps by 1 D from 1
// D, by 0.2 in ct and by 0.05 in ti; the highest element read is (8 * 7 + 6) * 100 + 99 = 6299.
double CQVYieldWake::LookUpTable(const float* table, double x, double ct, double ti) {
  if (!table) return 0;
  // Distance: below 1 D the value at 1 D; beyond 100 D the 99 to 100 D interval extended.
  int i;
  double fi;
  if (!(x >= 1.0)) {
    i = 0;
    fi = 0;
  } else if (x >= 100.0) {
    i = 98;
    fi = x - 99;
  } else {
    // Column i holds the distance i + 1: x = 2.5 gives i = 1 and fi = 0.5, half way between 2 D
    // and 3 D.
    i = static_cast<int>(x) - 1;
    fi = x - std::trunc(x);
  }
  const int c = WakeTableIndex(5 * ct, 5);
  const double fc = 5 * ct - c;
  const int k = WakeTableIndex(20 * ti, 7);
  const double fk = 20 * ti - k;
  auto at = [table](int kk, int cc, int ii) {
    return static_cast<double>(table[(kk * 7 + cc) * 100 + ii]);
  };
  auto inDistance = [&](int kk, int cc) {
    const double a = at(kk, cc, i);
    return a + fi * (at(kk, cc, i + 1) - a);
  };
  auto inThrust = [&](int kk) {
    const double a = inDistance(kk, c);
    return a + fc * (inDistance(kk, c + 1) - a);
  };
  const double a = inThrust(k);
  return a + fk * (inThrust(k + 1) - a);
}

// Gives a length in rotor diameters, from three growth rates added as squares. With almost no wind
// or thrust it is 1, which avoids the division by U and still serves as a divisor in
// AddedTurbulence.
double CQVYieldWake::NearWakeLength(double ct, double U, double R, double rpm, double i0) {
  if (U < kWakeTiny || ct < kWakeTiny) return 1.0;
  const double lambda = rpm * 2 * kWakePi / 60 * R / U;
  // The root reaches 3.0 at about ct = 0.8888, so the cap joins without a jump and keeps 1 - ct
  // away from 0. It also holds a below 1 (0.80 at m = 3), so that n stays finite.
  const double m = ct > 0.8888 ? 3.0 : 1 / std::sqrt(1 - ct);
  const double r0 = 0.5 * std::sqrt((m + 1) / 2);
  const double a = std::sqrt(0.214 + 0.144 * m), b = std::sqrt(0.134 + 0.124 * m);
  const double n = (1 - b) * a / ((1 - a) * b);
  // The two lines meet at i0 = 0.02, where both give 0.1.
  const double ambient = i0 <= 0.02 ? 5 * i0 : 2.5 * i0 + 0.05;
  const double shear = std::sqrt(1.49 + m) * (1 - m) / (9.76 * (1 + m));
  const double rotor = 0.036 * lambda;
  return n * r0 / std::sqrt(ambient * ambient + shear * shear + rotor * rotor);
}

// Gives the square of the added turbulence, because CalcVelocityRatio sums it onto i0 * i0 and
// takes the root at the end. The speed is the one at the upwind turbine, and a code without a
// formula adds nothing.
double CQVYieldWake::AddedTurbulence(int32_t code, double x, double ct, double speed,
                                     double nearWake, double i0) {
  // A turbine level with the rotor plane is in no wake of it (every form divides by x).
  if (!(x > 0)) return 0;
  switch (code) {
    case 1:
      return 1.7051 * std::pow(i0, 1.36) * std::pow(ct, 1.4) / std::pow(x / nearWake, 1.92);
    case 1001:
      return 1.21 * std::pow(i0, 1.36) * std::pow(ct, 1.4) / std::pow(x / nearWake, 1.14);
    case 2:
      return 1.2 * ct / (x * x);
    case 3:
      return 0.0841 * (1 - std::sqrt(std::max(0.0, 1 - ct))) / std::pow(x, 0.66667);
    case 4:
      return 1.21 * ct * ct * i0 / x;
    case 99: {
      double c1;
      // The branches join: at 10 m/s both lower forms give 0.38, and at i0 = 0.15 both are 0.016 *
      // speed + 0.22. For i0 = 0.1 and 8 m/s, c1 is 0.328.
      if (speed < 10)
        c1 = i0 < 0.15 ? (0.046 - 0.2 * i0) * speed + 2 * i0 - 0.08 : 0.016 * speed + 0.22;
      else
        c1 = 0.38;
      const double c = 0.19 * ct * ct * ct + c1;
      return 1.21 * std::pow(i0, 0.448) * std::pow(ct, 1.4) / std::pow(x / c, 1.14);
    }
    default:
      return 0;
  }
}

double CQVYieldWake::ThrustCoefficient(const CWTurbData& t, double E) {
  if (E < 0.000001) return 0;
  const double rho = t.m_fAirDensity, A = t.m_fSweptArea;
  const double dynamic = 0.5 * rho * A * E * E;
  if (!(dynamic > 0)) return 0;
  // The shorter vector bounds the count, so that the look-up is not told of more points than both
  // hold.
  const int32_t n = std::min<int32_t>(
      t.m_nThrustPoints, static_cast<int32_t>(std::min(t.m_thrustSpeed.size(), t.m_thrust.size())));
  double thrust;
  // The type's own density correction stays out of the look-up.
  if ((n >= 1 && E < t.m_thrustSpeed[0]) || E > t.m_fCutOut)
    thrust = rho * 0.000025 * A * E * E;
  else
    thrust =
        t.GetCurveValueWith(0, static_cast<float>(E), t.m_thrustSpeed.data(), t.m_thrust.data(), n);
  // The curve is in kilonewtons, hence the 1000: 245 kN at 10 m/s, density 1.225 and area 5000
  // gives 245000 / 306250 = 0.8. Outside the curve's speeds the result is 0.025 / 0.5 = 0.05 for
  // any density, area and speed.
  return thrust * 1000 / dynamic;
}

// s is the distance from the wake axis over the wake radius. The Gaussian has fallen to 0.028 at s
// = 1, beyond which the caller counts nothing; model 2 is flat across the wake.
double CQVYieldWake::Profile(double s) const {
  if (m_nDeficit <= 0) return 0;
  if (m_nDeficit == 2) return 1;
  return std::exp(-3.56 * s * s);
}

// S starts at 0, or at 1 for the product of code 3, and RatioFrom must use the matching rule.
// Deficits of 0.3 and 0.4 end as a ratio of 0.5 by squares, 0.42 by product and 0.3 by plain sum.
void CQVYieldWake::Combine(double& S, double e, double upwindSpeed) const {
  if (m_nCombination <= 1)
    S += e * e;
  else if (m_nCombination == 2)
    S += (1 - (1 - e) * (1 - e)) * upwindSpeed * upwindSpeed;
  else if (m_nCombination == 3)
    S *= 1 - e;
  else
    S += e;
}

// Under code 2, deficits of 0.3 and 0.4 with 10 m/s everywhere give S = 115, more than v * v =
// 100. The root is then not a number, and the last line makes it 0.
double CQVYieldWake::RatioFrom(double S, double v) const {
  double q;
  if (m_nCombination <= 1)
    q = 1 - std::sqrt(S);
  else if (m_nCombination == 2)
    q = std::sqrt(1 - S / (v * v));
  else if (m_nCombination == 3)
    q = S;
  else
    q = 1 - S;
  return q > kWakeTiny ? q : 0.0;  // also a value that is not a number
}

// Gives the centre-line deficit d and the wake radius w, in rotor radii, at x diameters behind
// turbine j. It reads that turbine's stored thrust, turbulence and ratio for the bin; both results
// are 0 when there is no wake.
void CQVYieldWake::WakeShape(size_t row, int32_t j, double x, double& d, double& w) const {
  const size_t cell = row + static_cast<size_t>(j - 1);
  const double ct = m_thrust[cell];
  const double ti = m_turb[cell];
  d = 0;
  w = 0;
  if (ct <= 0.000001 || m_nDeficit <= 0) return;
  if (m_nDeficit == 1) {
    d = LookUpTable(GetWakeTable(), x, ct, ti);
  } else if (m_nDeficit == 2) {
    // With ti = 0.1 and x = 5 the width is 1.5; ct = 0.75 and a ratio of 1 then give d = 0.5 /
    // 2.25 = 0.22.
    w = 1 + ti * x;
    // A thrust coefficient above 1 would take the root of a negative number.
    d = (1 - m_ratio[cell] * std::sqrt(std::max(0.0, 1 - ct))) / (w * w);
  } else {
    // Not defined level with the rotor plane.
    d = x > 0 ? 0.176 * std::pow(ct, 0.83) / (std::pow(x, 0.77) * std::pow(ti, 0.63)) : 0;
  }
  // This also stops a zero or negative deficit before d becomes a divisor in the width.
  if (d < 0.00001) {
    d = 0;
    w = 0;
    return;
  }
  // The width at which a Gaussian of depth d carries the momentum of ct: ct = 0.8 and d = 0.4 give
  // 2.11.
  if (m_nDeficit != 2) w = std::sqrt(3.56 * ct / (2 * d * (1 - 0.5 * d)));
  const double i0 = m_fAmbient;
  // -1 stands for no meandering. Codes 1 to 999 follow a straight line that meets the curve at i0
  // = 0.19205, where both give 0.138; codes from 1001 use the curve alone, from about where it
  // rises above 0.
  double f = -1;
  if (m_nMeander >= 1 && m_nMeander <= 999 && i0 > 0.000001)
    f = i0 < 0.19205 ? 0.72 * i0 : 0.232 - 0.018 / i0;
  else if (m_nMeander >= 1001 && i0 > 0.0776)
    f = 0.232 - 0.018 / i0;
  if (f >= -0.5) {
    const double g = 2 * f * x / w;
    const double F = std::sqrt(1 + 7.12 * g * g);
    w *= F;
    d /= F;
  }
}

// Gives the speed at position k as a fraction of the free speed v. A bin or position out of range
// returns 1, no loss, and stores nothing.
float CQVYieldWake::CalcVelocityRatio(float v, int32_t bin, int32_t k) {
  if (bin < 1 || bin > m_nBins || k < 1 || k > static_cast<int32_t>(m_list.size())) return 1.0f;
  const size_t row = static_cast<size_t>(bin - 1) * static_cast<size_t>(m_nTurbines);
  const CWindAlignedEntry& me = m_list[static_cast<size_t>(k - 1)];
  const double X = me.x / 100.0, Y = me.y / 100.0;
  const int32_t n = me.ident;
  const Machine& m = m_machines[static_cast<size_t>(n - 1)];
  const double H = m.hub, R = m.radius, D = m.diameter;
  const double i0 = m_fAmbient;
  // The hub alone is sampled as one point at the hub.
  const bool hub = m_nRotorPoints <= 1;
  const int32_t N = hub ? 1 : m_nRotorPoints;
  // InitWake's limit on the rotor points is what keeps the loops inside these fixed arrays.
  double S[kMaxRotorPoints], Ti[kMaxRotorPoints], ox[kMaxRotorPoints], oz[kMaxRotorPoints];
  for (int32_t i = 0; i < N; ++i) {
    S[i] = m_nCombination == 3 ? 1.0 : 0.0;
    Ti[i] = i0 * i0;
    // The points lie at three quarters of the rotor radius, 30 m from the hub for a diameter of 80
    // m.
    oz[i] = hub ? 0 : 0.375 * D * m_pointCos[static_cast<size_t>(i)];  // point 1 above the hub
    ox[i] = hub ? 0 : 0.375 * D * m_pointSin[static_cast<size_t>(i)];
  }
  // The turbines upwind whose wakes can reach the hub (dx > r - R), with their distances:
  // the same for every bin of position k, whose bins are asked for one after another.
  if (m_nUpwindFor != k) {
    m_upwind.clear();
    // Only earlier positions are searched, so the list has to run from upwind to downwind.
    for (int32_t p = 0; p < k - 1; ++p) {
      const CWindAlignedEntry& up = m_list[static_cast<size_t>(p)];
      const Machine& mj = m_machines[static_cast<size_t>(up.ident - 1)];
      const double dh = H - mj.hub, dy = Y - up.y / 100.0;
      const double r = std::sqrt(dh * dh + dy * dy);
      const double dx = X - up.x / 100.0;
      if (dx > r - R) m_upwind.push_back({up.ident, dh, dy, r, dx / mj.diameter, mj.diameter});
    }
    m_nUpwindFor = k;
  }
  for (const Upwind& up : m_upwind) {
    const double dh = up.dh, dy = up.dy, r = up.r, x = up.x;
    double d, w;
    WakeShape(row, up.ident, x, d, w);
    const size_t cell = row + static_cast<size_t>(up.ident - 1);
    const double W = w * up.diameter / 2;  // wake radius, m
    // A rotor is passed over when even its nearest edge is outside the wake: r = 100 m and R = 40
    // m need W above 60 m. For the hub alone the test s < 1 decides.
    if (hub ? !(w > kWakeTiny) : !(W > 0) || !(W > r - R)) continue;
    double added = 0;  // worked out once, when a point lies inside
    bool inside = false;
    for (int32_t i = 0; i < N; ++i) {
      const double a = oz[i] + dh, b = ox[i] + dy;
      const double s = std::sqrt(a * a + b * b) / W;
      if (!(s < 1)) continue;
      if (!inside)
        added = AddedTurbulence(m_nTurbulence, x, m_thrust[cell], m_speed[cell], m_near[cell], i0);
      inside = true;
      Ti[i] += added;
      Combine(S[i], Profile(s) * d, m_speed[cell]);
    }
  }
  double sum = 0, sumT = 0;
  for (int32_t i = 0; i < N; ++i) {
    sum += RatioFrom(S[i], v);
    sumT += Ti[i];
  }
  // The speed ratio is averaged over the points; the turbulence is averaged as squares and rooted
  // only when stored.
  const double q = hub ? sum : (sum > kWakeTiny ? sum / N : 0.0);
  const double T = sumT / N;

  const size_t cell = row + static_cast<size_t>(n - 1);
  // Thrust and near-wake length follow from the slowed speed, not from v: with v = 10 and q = 0.8
  // they are taken at 8 m/s.
  const double E = q * v;
  const double ct = ThrustCoefficient(*m.type, E);
  m_turb[cell] = static_cast<float>(std::sqrt(T));
  m_speed[cell] = static_cast<float>(E);
  m_ratio[cell] = static_cast<float>(q);
  m_thrust[cell] = static_cast<float>(ct);
  m_near[cell] = static_cast<float>(NearWakeLength(ct, E, R, m.rpm, i0));
  return static_cast<float>(q);
}
