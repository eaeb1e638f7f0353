/*
 * Combines the dumps of a run's used wind roses into one dump, weighting the roses for each
 * turbine by distance and, when asked, by confidence. AverageAnemometers drives the work: Counts
 * takes the sizes and positions from the inputs, ComputeWeights builds the weights, OpenDump
 * checks the rose dumps, and ReadStep brings both record layouts into one shape for summing step
 * by step. SetInputs must come first, since the sizes set by Counts decide what a valid dump looks
 * like and how long the buffers are. In weights-only mode the dumps are still read for the totals,
 * but nothing is written.
 */
#include "yield/qvyieldave.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/location.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/settings/qvyielddata.h"
#include "designer/yield/qvyieldcalc.h"
#include "foundation/errors/errorlist.h"
#include "foundation/threading/parallelfor.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "yield/yieldrun.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Sums below this count as zero, so that nothing is divided by a vanishing total.
constexpr double kGuard = 2.220446049250313e-16;  // 2^-52
constexpr uint32_t kDumpHeader = 128;
constexpr char kTag4[] = "IIDAYD02YDU1";
constexpr char kTag3[] = "IIDAYD01YDU1";

// The logarithm of a distance measure: the distance (method 1) or its integer power
// (method 2; a negative power is one over the distance to its size). Kept as a logarithm
// so that large powers of long distances neither overflow nor vanish.
double LogMeasure(int32_t type, int32_t power, double d) {
  // A distance of 0 gives -inf, which a positive power keeps and a negative power turns into +inf,
  // an infinite measure that earns no weight.
  const double l = std::log(d);  // -inf at 0
  if (type != 2) return l;
  // Power 0 makes the measure 1 at every distance, so its logarithm is 0. Returning early also
  // avoids 0 times -inf, which would be NaN for a turbine standing on an anemometer.
  if (power == 0) return 0.0;
  return double(power) * l;
}

// Weights proportional to one over each measure, summing to 1: the normalised inverse
// distance. One measure of zero takes all; several, or none usable, share equally (with
// equal set, else all are 1).
std::vector<double> InverseWeights(const std::vector<double>& logs, bool equalWhenNone) {
  const size_t n = logs.size();
  std::vector<double> w(n, 0.0);
  if (n == 0) return w;
  // Measures of zero are counted first because one over zero has no value. A single one is an
  // exact hit and takes the whole weight, while two or more leave the sum at 0 and fall through to
  // the equal shares below.
  size_t zeros = 0, zero = 0;
  for (size_t i = 0; i < n; ++i)
    if (logs[i] == -std::numeric_limits<double>::infinity()) {
      ++zeros;
      zero = i;
    }
  if (zeros == 1) {
    w[zero] = 1.0;
    return w;
  }
  // Scaling by the smallest finite measure makes the largest term exactly 1, so the exponentials
  // cannot overflow and the sum cannot vanish. Distances 100 and 300 give the terms 1 and 1/3, the
  // sum 4/3 and the weights 0.75 and 0.25.
  double least = std::numeric_limits<double>::infinity();
  for (double l : logs)
    if (std::isfinite(l)) least = std::min(least, l);
  double sum = 0;
  if (zeros == 0 && std::isfinite(least))
    for (size_t i = 0; i < n; ++i) {
      w[i] = std::isfinite(logs[i]) ? std::exp(least - logs[i]) : 0.0;
      sum += w[i];
    }
  // Written as a negated test so that a NaN sum also ends in the fallback.
  if (!(sum >= kGuard)) {
    std::fill(w.begin(), w.end(), equalWhenNone ? 1.0 / double(n) : 1.0);
    return w;
  }
  for (double& v : w) v /= sum;
  return w;
}

double Distance(double e1, double n1, double e2, double n2) { return std::hypot(e1 - e2, n1 - n2); }

// The bytes are put together from the lowest upwards, so a dump reads the same whatever the byte
// order of the machine. PutFloat and PutInt write in the same order.
float GetFloat(const uint8_t* p) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= uint32_t(p[i]) << (8 * i);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

void PutFloat(uint8_t* p, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(bits >> (8 * i));
}

void PutInt(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

CQVYieldAve::~CQVYieldAve() { m_main.DiscardFile(); }

double CQVYieldAve::GetWeight(int32_t a, int32_t t) const {
  if (a < 1 || a > m_nRoses || t < 1 || t > m_nTurbines) return 0.0;
  const size_t i = size_t(a - 1) * size_t(m_nTurbines) + size_t(t - 1);
  // The size test covers the time after Counts has set the numbers of roses and turbines but
  // before the weights have been filled for them.
  return i < m_weights.size() ? m_weights[i] : 0.0;
}

double CQVYieldAve::GetRoseTotal(int32_t a, int32_t t, Kind kind) const {
  if (a < 1 || a > m_nRoses || t < 1 || t > m_nTurbines || kind < 0 || kind >= kKinds) return 0.0;
  // The kinds of one turbine lie next to each other, inside the turbines of one rose, which is the
  // order AverageAnemometers fills.
  const size_t i = (size_t(a - 1) * size_t(m_nTurbines) + size_t(t - 1)) * kKinds + size_t(kind);
  return i < m_totals.size() ? m_totals[i] : 0.0;
}

std::vector<double> CQVYieldAve::AnemometerMatrix(const Method& m, const std::vector<double>& east,
                                                  const std::vector<double>& north,
                                                  const std::vector<double>& c) {
  const size_t A = east.size();
  std::vector<double> M(A * A, 0.0);
  for (size_t a = 0; a < A; ++a) {
    // The diagonal holds the anemometer's own confidence as a fraction. With two anemometers apart
    // at confidences 0.8 and 0.5, the rows become 0.8, 0.2 and 0.5, 0.5.
    M[a * A + a] = c[a];
    std::vector<double> logs;
    for (size_t b = 0; b < A; ++b)
      if (b != a)
        logs.push_back(LogMeasure(m.type, m.power, Distance(east[a], north[a], east[b], north[b])));
    const std::vector<double> inv = InverseWeights(logs, false);
    double sum = 0;
    // The logarithms were gathered without anemometer a itself, so k runs over the shorter list
    // while b runs over the columns.
    for (size_t b = 0, k = 0; b < A; ++b)
      if (b != a) {
        M[a * A + b] = inv[k++];
        sum += M[a * A + b] * c[b];
      }
    // Row a keeps its own confidence and shares the rest among the others by their
    // confidence and inverse distance.
    if (sum >= kGuard)
      for (size_t b = 0; b < A; ++b)
        if (b != a) M[a * A + b] = c[b] * (1 - c[a]) * M[a * A + b] / sum;
  }
  return M;
}

std::vector<double> CQVYieldAve::TurbineWeights(const Method& m, double east, double north,
                                                const std::vector<double>& aEast,
                                                const std::vector<double>& aNorth,
                                                const std::vector<double>& c,
                                                const std::vector<double>& M) {
  const size_t A = aEast.size();
  std::vector<double> w(A, 0.0);
  if (A == 0) return w;
  // Method 0 ignores distance. The roses share equally, or by confidence when that is switched on
  // and at least one confidence is above zero, which keeps the division valid.
  if (m.type == 0) {
    double sum = 0;
    for (size_t a = 0; a < A; ++a) sum += c[a];
    for (size_t a = 0; a < A; ++a)
      w[a] = m.confidence && sum > 0 ? c[a] / sum : 1.0 / double(A);
    return w;
  }
  if (m.type == 3) {
    size_t best = 0;
    double nearest = Distance(east, north, aEast[0], aNorth[0]);
    for (size_t a = 1; a < A; ++a) {
      const double d = Distance(east, north, aEast[a], aNorth[a]);
      // The strict comparison leaves a tie with the anemometer that comes first in the layout.
      if (d < nearest) {
        nearest = d;
        best = a;
      }
    }
    w[best] = 1.0;
    return w;
  }
  std::vector<double> logs(A);
  for (size_t a = 0; a < A; ++a)
    logs[a] = LogMeasure(m.type, m.power, Distance(east, north, aEast[a], aNorth[a]));
  const std::vector<double> v = InverseWeights(logs, true);
  if (!m.confidence) return v;
  // Each anemometer a passes its inverse distance share v[a] on through row a of the matrix. The
  // part it keeps for itself goes undamped, while the parts for the others shrink as the turbine
  // gets farther from a. With the plain distance as measure and H of 500, a turbine 500 away
  // passes on half of those parts.
  const double H = m.halfDistance;
  std::vector<double> u(A, 0.0);
  double sum = 0;
  for (size_t b = 0; b < A; ++b) {
    for (size_t a = 0; a < A; ++a) {
      double n = M[a * A + b];
      if (a != b) {
        // H / (f + H) with the measure f; a turbine on the anemometer with no half
        // distance gives 0, as every other would.
        const double f = std::isfinite(logs[a]) ? std::exp(logs[a]) : (logs[a] > 0 ? HUGE_VAL : 0.0);
        n = f + H > 0 ? H / (f + H) * n : 0.0;
      }
      u[b] += v[a] * n;
    }
    sum += u[b];
  }
  // The damping takes weight away, so the results are scaled back to a sum of 1.
  if (sum > kGuard)
    for (double& x : u) x /= sum;
  return u;
}

bool CQVYieldAve::Counts() {
  if (!m_pRun || !m_pLayout || !m_pRose) {
    plat::MessageBox("Calculation files have not been initialised");
    return false;
  }
  CLayout* anem = m_pLayout->FindLayout("ANEMOMETERS");
  if (!anem) {
    plat::MessageBox("Could not locate ANEMOMETERS in the layout file");
    return false;
  }
  CLayout* turb = m_pLayout->FindLayout("TURBINES");
  if (!turb) {
    plat::MessageBox("Could not locate TURBINES in the layout file");
    return false;
  }
  const CQVYieldData& y = *m_pRun;
  // The added half rounds to the nearest whole number of bins when the cast cuts off the fraction.
  // Speeds from 0 to 25 in bins of width 1 give 25.5 and so 25 bins.
  const float span = (y.LastWindSpeed - y.FirstWindSpeed) / y.BinWidth + 0.5f;
  // The range is tested before the cast because converting a float that does not fit an int32_t is
  // undefined. A bin width of zero or less, or a span outside 1 to 1000 bins, gives 0 and is
  // refused below.
  m_nBins = y.BinWidth > 0 && span >= 1.0f && span < 1001.0f ? static_cast<int32_t>(span) : 0;
  m_nSteps = std::max(m_pRose->NoOfSectors, 0) * std::max(y.StepsPerSector, 0);
  m_nTurbines = turb->GetCount();
  if (m_nBins < 1 || m_nSteps < 1 || m_nSteps > 360) {
    plat::MessageBox("Calculation files have not been initialised");
    return false;
  }
  m_turbineIdent.clear();
  m_turbineEast.clear();
  m_turbineNorth.clear();
  // A missing location still adds an entry of zeros, so that position t - 1 in these vectors stays
  // turbine t of the layout.
  for (int t = 1; t <= m_nTurbines; ++t) {
    const CLocation* l = turb->GetAt(t);
    m_turbineIdent.push_back(l ? l->m_nIdent : 0);
    m_turbineEast.push_back(l ? l->m_nEasting : 0);
    m_turbineNorth.push_back(l ? l->m_nNorthing : 0);
  }
  m_anemIdent.clear();
  m_anemEast.clear();
  m_anemNorth.clear();
  m_confidence.clear();
  // The count is held to the length of the use flags, so the loop cannot run past them.
  const size_t roses = std::min<size_t>(size_t(std::max(y.NoOfRoses, 0)), y.m_use.size());
  for (size_t r = 0; r < roses; ++r) {
    // Unused roses are left out, so from here on rose numbers count the used ones. With flags 1,
    // 0, 1 the used rose 2 has the position of the layout's third anemometer.
    if (!y.m_use[r]) continue;
    // The n-th rose of the run goes with the n-th anemometer of the layout.
    const CLocation* l = anem->GetAt(static_cast<int>(r + 1));
    m_anemIdent.push_back(l ? l->m_nIdent : 0);
    m_anemEast.push_back(l ? l->m_nEasting : 0);
    m_anemNorth.push_back(l ? l->m_nNorthing : 0);
    // Percent becomes a fraction from 0 to 1, as the matrix needs, and a rose without an entry
    // counts as 0.
    m_confidence.push_back(r < y.m_confidence.size() ? y.m_confidence[r] / 100.0 : 0.0);
  }
  m_nRoses = static_cast<int32_t>(m_anemIdent.size());
  return true;
}

bool CQVYieldAve::ComputeWeights() {
  if (!Counts()) return false;
  const CQVYieldData& y = *m_pRun;
  if (y.AverageType < 0 || y.AverageType > 3) {
    plat::MessageBox(qvdd::Fmt("Averaging method %d is not valid", y.AverageType));
    return false;
  }
  const size_t A = size_t(m_nRoses), T = size_t(m_nTurbines);
  std::vector<double> ae(A), an(A);
  for (size_t a = 0; a < A; ++a) {
    ae[a] = m_anemEast[a];
    an[a] = m_anemNorth[a];
  }
  // The automatic half distance is the largest separation between two used anemometers. With a
  // single one no pair exists and it stays 0.
  if (y.AutoHalfDistance) {
    m_dHalf = 0;
    for (size_t a = 0; a < A; ++a)
      for (size_t b = a + 1; b < A; ++b) m_dHalf = std::max(m_dHalf, Distance(ae[a], an[a], ae[b], an[b]));
  } else {
    m_dHalf = y.HalfDistance;
  }
  Method m;
  m.type = y.AverageType;
  m.power = y.AveragePower;
  m.confidence = y.UseConfidence != 0;
  m.halfDistance = m_dHalf;
  m_matrix = AnemometerMatrix(m, ae, an, m_confidence);
  m_weights.assign(A * T, 0.0);
  for (size_t t = 0; t < T; ++t) {
    const std::vector<double> w =
        TurbineWeights(m, m_turbineEast[t], m_turbineNorth[t], ae, an, m_confidence, m_matrix);
    for (size_t a = 0; a < A; ++a) m_weights[a * T + t] = w[a];
  }
  return true;
}

bool CQVYieldAve::OpenDump(int32_t a, CDAFile& file) {
  const std::string path = YieldDumpPath(*m_pRun, a);
  if (!file.OpenFile(path, CDAFile::modeRead | CDAFile::shareDenyWrite)) {
    plat::MessageBox("Unable to open the dump file:\n" + path + "\n\n" +
                     GetErrorNumberText(file.GetDAError(), path, "CQVYieldAve::OpenDump()"));
    return false;
  }
  const uint64_t T = uint64_t(m_nTurbines), S = uint64_t(m_nSteps);
  // The older layout stores one frequency record per step for the turbines together and five more
  // for each turbine, while the newer stores six for each. For 12 steps and 10 turbines that is
  // 612 or 720 records.
  const uint64_t count3 = S * (5 * T + 1), count4 = S * T * 6;
  const uint64_t count = file.GetRecordCount();
  const uint64_t needed = uint64_t(file.GetHeaderLength()) + uint64_t(file.GetRecordLength()) * count;
  if (file.GetRecordLength() != 4 * uint64_t(m_nBins) || (count != count3 && count != count4) ||
      file.GetFileLength() < needed) {
    file.CloseFile();
    plat::MessageBox("Run file does not match stored data for:\n" + path + "\n\n" +
                     "The run will have to be re-calculated.");
    return false;
  }
  std::vector<uint8_t> header(file.GetHeaderLength(), 0);
  file.ReadHeaderBlock(header.data());
  // With one turbine both layouts have six records per step, so the count cannot tell them apart
  // and the tag decides.
  if (count == count3 && std::memcmp(header.data(), kTag3, 12) == 0) {
    m_nDumpRead = 3;
  } else if (count == count4 && std::memcmp(header.data(), kTag4, 12) == 0) {
    m_nDumpRead = 4;
  } else {
    file.CloseFile();
    plat::MessageBox("Run file record length does not match stored data header for:\n" + path +
                     "\n\n" + "The run will have to be re-calculated.");
    return false;
  }
  return true;
}

bool CQVYieldAve::OpenDumpMain() {
  m_strDumpPath = YieldDumpPath(*m_pRun, 0);
  if (m_bWeightsOnly) {
    CQVYieldCalc::PumpMessages();
    return true;
  }
  const uint32_t length = 4 * static_cast<uint32_t>(m_nBins);
  const uint64_t count = uint64_t(m_nSteps) * uint64_t(m_nTurbines) * 6;
  const uint32_t records = count <= 0xFFFFFFFFull ? static_cast<uint32_t>(count) : 0;
  uint8_t header[kDumpHeader] = {};
  bool ok = m_main.CreateFile(m_strDumpPath, kDumpHeader, length, records);
  if (ok) {
    // The name may fill bytes 16 to 94, which leaves byte 95 zero as its end. Bytes 96 to 115 are
    // not set here; AverageAnemometers reads them back as the dump date. The three lengths follow
    // from byte 116.
    std::memcpy(header, kTag4, 12);
    const std::string name = plat::FileNamePart(m_strDumpPath);
    std::memcpy(header + 16, name.data(), std::min<size_t>(name.size(), 79));
    PutInt(header + 116, kDumpHeader);
    PutInt(header + 120, length);
    PutInt(header + 124, records);
    ok = m_main.WriteHeaderBlock(header);
  }
  if (!ok) {
    // The error is fetched before the file is discarded, so that the message reports the failed
    // creation.
    const int32_t error = m_main.GetDAError();
    m_main.DiscardFile();
    plat::MessageBox("Unable to create the dump file.\n\n" +
                     GetErrorNumberText(error, m_strDumpPath, "CQVYieldAve::OpenDumpMain()"));
  }
  CQVYieldCalc::PumpMessages();
  return ok;
}

bool CQVYieldAve::ReadStep(CDAFile& file, int32_t step, std::vector<float>& record,
                           std::vector<float>& values) {
  // values: per turbine, six kinds of B floats. The file is read in record order.
  const size_t B = size_t(m_nBins), T = size_t(m_nTurbines);
  std::vector<uint8_t> raw(4 * B);
  auto read = [&](uint32_t r, float* out) {
    if (file.ReadRecord(r, raw.data()) != raw.size()) return false;
    for (size_t b = 0; b < B; ++b) out[b] = GetFloat(&raw[4 * b]);
    return true;
  };
  const uint32_t s = static_cast<uint32_t>(step - 1);
  if (m_nDumpRead == 4) {
    // Records are numbered from 1, hence the added 1 in the call below. With 10 turbines, step 2
    // covers records 61 to 120.
    const uint32_t first = s * uint32_t(T) * 6;
    for (uint32_t r = 0; r < 6 * T; ++r)
      if (!read(first + r + 1, &values[size_t(r) * B])) return false;
    return true;
  }
  // With 10 turbines a step takes 51 records, so step 2 has its frequencies in record 52 and the
  // turbines' own records in 53 to 102. The shared frequencies are copied to each turbine, so the
  // caller sees the same six kinds from both layouts.
  const uint32_t first = s * (5 * uint32_t(T) + 1) + 1;
  if (!read(first, record.data())) return false;
  for (size_t t = 0; t < T; ++t) {
    std::copy(record.begin(), record.end(), values.begin() + std::ptrdiff_t(6 * B * t));
    for (uint32_t k = 2; k <= 6; ++k)
      if (!read(first + uint32_t(t) * 5 + (k - 1), &values[(6 * t + k - 1) * B])) return false;
  }
  return true;
}

bool CQVYieldAve::AverageAnemometers() {
  if (!ComputeWeights()) return false;
  const size_t A = size_t(m_nRoses), T = size_t(m_nTurbines), B = size_t(m_nBins);
  m_totals.assign(A * T * kKinds, 0.0);
  m_strDumpDate.clear();
  std::vector<CDAFile> files(A);
  std::vector<int32_t> types(A, 0);
  // The rose dumps are opened and checked before the run's dump is created, so a bad one stops the
  // run before that file is touched. OpenDump reports the layout through m_nDumpRead, which the
  // next call overwrites, so it is kept per file and put back before ReadStep.
  for (size_t a = 0; a < A; ++a) {
    if (!OpenDump(static_cast<int32_t>(a + 1), files[a])) return false;
    types[a] = m_nDumpRead;
  }
  if (!OpenDumpMain()) return false;

  const bool write = !m_bWeightsOnly;
  std::vector<float> acc(T * kKinds * B), values(T * kKinds * B), record(B);
  std::vector<uint8_t> raw(4 * B);
  bool ok = true;
  for (int32_t s = 1; ok && s <= m_nSteps; ++s) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    for (size_t a = 0; a < A; ++a) {
      m_nDumpRead = types[a];
      if (!ReadStep(files[a], s, record, values)) {
        ok = false;
        break;
      }
      // Each turbine's accumulators and totals are its own: the roses are added in order
      // on whichever core, so any number of threads gives the same bits.
      qvma::ParallelFor(
          T,
          [&](size_t t) {
            const double w = m_weights[a * T + t];
            double* total = &m_totals[(a * T + t) * kKinds];
            for (size_t k = 0; k < kKinds; ++k) {
              const float* v = &values[(t * kKinds + k) * B];
              float* out = &acc[(t * kKinds + k) * B];
              double sum = 0;
              for (size_t b = 0; b < B; ++b) {
                // The product and addition are done in double and rounded to float after each
                // rose, so changing the order of the roses could change the last bits. The totals
                // stay unweighted.
                out[b] = static_cast<float>(out[b] + double(v[b]) * w);
                sum += v[b];
              }
              total[k] += sum;
            }
          },
          m_nThreads);
    }
    if (!ok || !write) continue;
    // The result is written in the newer layout, whichever layout the roses came in, to match the
    // tag in its header.
    const uint32_t first = uint32_t(s - 1) * uint32_t(T) * kKinds;
    for (size_t r = 0; r < T * kKinds; ++r) {
      for (size_t b = 0; b < B; ++b) PutFloat(&raw[4 * b], acc[r * B + b]);
      // A failure stays in the file; the averaging goes on and fails at the close.
      m_main.WriteRecord(first + uint32_t(r) + 1, raw.data());
    }
  }
  for (auto& f : files) f.CloseFile();
  if (!ok) {
    m_main.DiscardFile();
    plat::MessageBox(
        "Stored run data does not match run files.\n\n"
        "The run will have to be re-calculated.");
    return false;
  }
  if (write) {
    std::vector<uint8_t> header(m_main.GetHeaderLength(), 0);
    // The date ends at byte 116, so a shorter header leaves it empty. It has to be read while the
    // file is still open.
    if (m_main.ReadHeaderBlock(header.data()) >= 116)
      m_strDumpDate = std::string(reinterpret_cast<const char*>(header.data()) + 96, 20);
    if (!m_main.CloseFile()) {
      m_strDumpDate.clear();
      plat::MessageBox("Unable to write the dump file.\n\n" +
                       GetErrorNumberText(m_main.GetDAError(), m_strDumpPath,
                                          "CQVYieldAve::AverageAnemometers()"));
      return false;
    }
  }
  CQVYieldCalc::PumpMessages();
  return true;
}
