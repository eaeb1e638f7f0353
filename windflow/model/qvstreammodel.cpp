/*
 * Solves one wind direction per Run. SetUp stores the parameters, Init derives the scaled values
 * from them, and Solve does the work and leaves its outcome in the error record, which Run turns
 * into its result. Solve tabulates the inner-layer depths, loads and transforms the input grids
 * once, then for each height fills the component spectra row by row, transforms them back and
 * hands them to the run files. Heights must go in index order, because the run files begin a grid
 * at level 1 and finish it at level NK. Inside the solve lengths are divided by BIGL.
 */
#include "windflow/model/qvstreammodel.h"

#include "foundation/threading/parallelfor.h"
#include "platform/messagebox.h"
#include "windflow/model/realfft2d.h"

#include <atomic>
#include <cmath>
#include <complex>
#include <cstdio>

namespace {

using Complex = std::complex<float>;
const char* const kSolve = "QvStreamModel::Solve";

float Ln(double v) { return static_cast<float>(std::log(v)); }

// exp(v), exactly 0 far below the range of a float.
float Decay(double v) { return v < -675.81 ? 0.0f : static_cast<float>(std::exp(v)); }

}  // namespace

QvStreamModel::QvStreamModel()
    : m_pBessel(std::make_unique<Bessel>()), m_pRunFiles(std::make_unique<QvStreamRunFiles>()) {
  m_pi = 4.0f * std::atan(1.0f);
}

QvStreamModel::~QvStreamModel() = default;

// The run files get a copy of the stored function, not of the parameter, which is empty after the
// move. Both objects therefore report to the same place.
void QvStreamModel::SetMessageFunction(std::function<void(const std::string&)> show) {
  m_fnShow = std::move(show);
  m_pRunFiles->SetMessageFunction(m_fnShow);
}

void QvStreamModel::ShowMessage(const std::string& text) const {
  if (m_fnShow)
    m_fnShow(text);
  else
    plat::MessageBox(text);
}

// Copies the inputs and resets VONKAR, IU, IF0 and the print switches, so a caller's own values
// for these must be set after this call. The run files need the same NI, NJ and NK, since they
// size the component grids by them.
void QvStreamModel::SetUp(const std::string& runName, const std::string& title, int ni, int nj,
                          float lx, float ly, float h, float l, float amplz0, float z0l, float z0u,
                          int nk, const float* hts) {
  Lx = lx;
  Ly = ly;
  SMALH = h;
  BIGL = l;
  AMPLZ0 = amplz0;
  Z0L = z0l;
  Z0U = z0u;
  NI = ni;
  NJ = nj;
  NK = nk;
  heights.assign(hts, hts + (nk > 0 ? nk : 0));
  NPRNT = 0;
  IF0 = 5;
  ICOS = 0;
  VONKAR = 0.4f;
  IU = 4;
  m_strRunName = runName;
  m_strTitle = title;
  m_pRunFiles->SetTitle(runName, title);
  m_pRunFiles->SetGrid(ni, nj, nk, heights.data());
}

int32_t QvStreamModel::SetError(int32_t number, const std::string& message,
                                const std::string& routine) {
  m_nError = number;
  m_strMessage = message;
  m_strRoutine = routine;
  return number;
}

std::string QvStreamModel::GetErrorText() const {
  if (m_nError == 0) return "There is no error number set.";
  std::string text = "Error number " + std::to_string(m_nError);
  if (!m_strMessage.empty()) text += "\n\n" + m_strMessage;
  if (!m_strRoutine.empty()) text += "\n\n" + m_strRoutine;
  return text;
}

// A file that does not open ends the run with only the error record set, while a failure in Init
// or Solve also shows "Error". The run files are closed on every path.
bool QvStreamModel::Run(float direction, const std::string& runBase) {
  SetError(0, {}, {});
  m_nHeightsDone.store(0);
  const int status = m_pRunFiles->OpenRunFiles(direction, runBase);
  if (status != 0) {
    SetError(status, "INITFILES", "Run_QvStream");
    m_pRunFiles->CloseRunFiles();
    return false;
  }
  if (!Init()) {
    ShowMessage("Error");
    m_pRunFiles->CloseRunFiles();
    return false;
  }
  m_pBessel->SetUp(IF0);
  // Must follow Init, because the listing prints the extents, spacings and epsilons that Init
  // derives.
  m_pRunFiles->WriteListing(*this, runBase, direction);
  Solve();
  m_pRunFiles->CloseRunFiles();
  if (m_nError == 0) return true;
  ShowMessage("Error");
  return false;
}

// Lx/Ly must match NI/NJ to 1e-4, which keeps the grid cells square: 20000 by 10000 fits 1024 by
// 512, as both ratios are 2.
bool QvStreamModel::Init() {
  const char* routine = "InitQvStream";
  if (NJ == 0 || Ly == 0 ||
      std::fabs(static_cast<double>(Lx / Ly) - static_cast<double>(static_cast<float>(NI) / NJ)) > 1e-4) {
    SetError(-1, "Aspect ratio error", routine);
    return false;
  }
  if (BIGL <= 0) {
    SetError(-2, "(bigl <= 0)", routine);
    return false;
  }
  // Half-extents in units of BIGL: Lx = 20000 and BIGL = 1000 give X0 = -10 and XN = 10. DX and DY
  // stay undivided.
  X0 = -0.5f * Lx / BIGL;
  XN = -X0;
  Y0 = -0.5f * Ly / BIGL;
  YN = -Y0;
  DX = Lx / NI;
  DY = Ly / NJ;
  // A zero AMPLZ0 becomes 1, which also switches the roughness part off (RoughnessOn).
  if (AMPLZ0 == 0) AMPLZ0 = 1;
  if (Z0U == 0) Z0U = Z0L;
  if (VONKAR == 0) VONKAR = 0.4f;
  EPSILONT = SMALH / BIGL;
  EPSILONR = Ln(AMPLZ0) / VONKAR;
  // VONKAR cancels, leaving ln(Z0U/Z0L) / ln(AMPLZ0): 0.3 over 0.03 with AMPLZ0 = 10 gives 1. With
  // AMPLZ0 near 1 the divisor vanishes, hence the explicit 0.
  GU = std::fabs(EPSILONR) < 1e-6f ? 0.0f : Ln(static_cast<double>(Z0U) / Z0L) / (EPSILONR * VONKAR);
  return true;
}

// Newton's method on l ln(b l / Z0U + 1) = 2 VONKAR² BIGL a, with l undivided until the result is
// stored. With Z0U = 0.03, b = 0.135 and BIGL a = 1000 the target is 320; l starts at 44.1, steps
// to about 57.8 and settles near 57.5. On failure depth is left as it was.
bool QvStreamModel::InnerLayerDepth(double a, double b, float& depth) const {
  const float z0u = Z0U, fb = static_cast<float>(b);
  const float e = BIGL * static_cast<float>(a);
  const float target = 2.0f * VONKAR * VONKAR * e;
  float l = std::max(2.0f * z0u / fb,
                     0.125f * z0u * static_cast<float>(std::pow(static_cast<double>(e) / z0u, 0.9)));
  for (int step = 0; step < 100; ++step) {
    const float t = fb * l;
    const float g = Ln(static_cast<double>(t) / z0u + 1.0);
    const float next = l - (g * l - target) / (g + 1.0f / (z0u / t + 1.0f));
    if (std::fabs((next - l) / next) < 1e-6f) {
      depth = next / BIGL;
      return true;
    }
    l = next;
  }
  return false;
}

bool QvStreamModel::LoadInputs(std::vector<float>& terrain, std::vector<float>& roughness) {
  const size_t count = static_cast<size_t>(NI) * NJ;
  // A row of NI reals becomes NI/2 + 1 complex values, so the in-place transform needs NI + 2
  // floats per row. The reader fills only the first NI x NJ, packed without gaps.
  const size_t room = static_cast<size_t>(NI + 2) * NJ;
  if (TerrainOn()) {
    terrain.assign(room, 0.0f);
    if (!m_pRunFiles->ReadModelGrid(3, NI, NJ, terrain.data())) {
      SetError(-9, "(height grid not read)", kSolve);
      return false;
    }
    for (size_t k = 0; k < count; ++k) terrain[k] /= SMALH;
    RealFFT2D(terrain.data(), NI, NJ, -1, 0, m_nThreads);
  }
  if (RoughnessOn()) {
    roughness.assign(room, 0.0f);
    if (!m_pRunFiles->ReadModelGrid(4, NI, NJ, roughness.data())) {
      SetError(-10, "(roughness grid not read)", kSolve);
      return false;
    }
    const bool scaled = !(std::fabs(AMPLZ0 - 1.0f) < 1e-6f);
    const float lnA = Ln(AMPLZ0);
    for (size_t k = 0; k < count; ++k) {
      // With AMPLZ0 = 10 and Z0L = Z0U = 0.03, a cell of 0.3 becomes 1 and a cell of 0.03 becomes
      // 0. Subtracting GU makes a cell equal to Z0U come out as 0.
      float r = Ln(static_cast<double>(roughness[k]) / Z0L);
      if (scaled) r = r / lnA - GU;
      roughness[k] = r;
    }
    RealFFT2D(roughness.data(), NI, NJ, -1, 0, m_nThreads);
  }
  return true;
}

// Fills one spectrum row per component at height zeta. It writes nothing but its own output rows,
// so rows can run on several threads; a null input counts as zero and a null output is skipped.
void QvStreamModel::SolveRow(int row, float zeta, const float* tRow, const float* rRow, float* uhRow,
                             float* vhRow, float* urRow) const {
  const int half = NI / 2;
  // Rows above NJ/2 hold the negative cross-wind wave numbers: with NJ = 512, row 511 is n = -1.
  // The depth depends on k alone, so the table is indexed by |n|.
  const int n = row <= NJ / 2 ? row : row - NJ;
  const int an = n < 0 ? -n : n;
  const float ky = static_cast<float>(n) * m_dky;
  const float kappa = VONKAR;
  auto T = [&](int m) { return tRow ? Complex(tRow[2 * m], tRow[2 * m + 1]) : Complex(); };
  auto R = [&](int m) { return rRow ? Complex(rRow[2 * m], rRow[2 * m + 1]) : Complex(); };
  auto put = [](float* out, int m, Complex v) {
    if (!out) return;
    out[2 * m] = v.real();
    out[2 * m + 1] = v.imag();
  };
  // The m = 0 column is set apart because kx is 0 there, and in row 0 k is too, which the loop
  // divides by.
  put(uhRow, 0, {});
  put(vhRow, 0, {});
  put(urRow, 0, -R(0));
  const Complex i(0.0f, 1.0f);
  for (int m = 1; m <= half; ++m) {
    const float kx = static_cast<float>(m) * m_dkx;
    const float k = static_cast<float>(std::sqrt(static_cast<double>(kx) * kx + static_cast<double>(ky) * ky));
    const float l = m_depth[static_cast<size_t>(m - 1) + static_cast<size_t>(an) * half];
    const float Ul = Ln(0.135 * l / m_zu + 1.0) / kappa;
    const float Y = Decay(-static_cast<double>(zeta) / (2.0 * l));
    const float hm = 2.0f / k;
    const float Hm = Ln(0.135 * hm / m_zu + 1.0) / kappa;
    const float E = Decay(-static_cast<double>(k) * zeta);
    const float c = 2.0f * (kx / k) / l;
    // The z0 offset keeps the argument of K0 off its singularity at 0. At zeta = 0 both arguments
    // agree, so rhoU is 1.
    const Complex z1 = i * (c * m_z0), z2 = i * (c * (zeta + m_z0));
    const Complex k01 = m_pBessel->Evaluate(0, 2.0f * std::sqrt(z1)).K0;
    const Complex k02 = m_pBessel->Evaluate(0, 2.0f * std::sqrt(z2)).K0;
    const Complex rhoU = k02 / k01;
    if (uhRow || vhRow) {
      const Complex k01v = m_pBessel->Evaluate(0, 2.0f * std::sqrt(2.0f * z1)).K0;
      const Complex k02v = m_pBessel->Evaluate(0, 2.0f * std::sqrt(2.0f * z2)).K0;
      const Complex rhoV = k02v / k01v;
      // O is the outer part and w the inner one, with Y fading from 1 at the ground to 0 aloft. At
      // zeta = 0, O is 0 and 1 - rhoU is 0, so the terrain components vanish there.
      const float O = (1.0f - Y) * Hm * E;
      const float w = Y * Hm * Hm / Ul;
      put(uhRow, m, (kx * kx / k) * T(m) * (O + w * (1.0f - rhoU)));
      put(vhRow, m, (kx * ky / k) * T(m) * (O + w * (1.0f - rhoV)));
    }
    put(urRow, m, -R(m) * rhoU);
  }
}

// Turns a spectrum into a packed NI x NJ field in place, divides by the point count and writes it
// as one level. SolveRow refills the whole buffer for the next height.
bool QvStreamModel::TransformBack(std::vector<float>& spectrum, int component, int level) {
  RealFFT2D(spectrum.data(), NI, NJ, +1, -1, m_nThreads);
  const float scale = 1.0f / static_cast<float>(NI * NJ);
  const size_t count = static_cast<size_t>(NI) * NJ;
  for (size_t k = 0; k < count; ++k) spectrum[k] *= scale;
  // Each row is taken relative to its own value in column IU (1-based), so IU = 4 makes the field
  // 0 at index 3 of every row.
  if (component == QvStreamRunFiles::kFRU && IU >= 1 && IU <= NI)
    for (int r = 0; r < NJ; ++r) {
      float* row = spectrum.data() + static_cast<size_t>(r) * NI;
      const float at = row[IU - 1];
      for (int c = 0; c < NI; ++c) row[c] -= at;
    }
  if (m_pRunFiles->WriteComponentGrid(component, level, spectrum.data())) return true;
  SetError(m_pRunFiles->GetComponentError(), m_pRunFiles->GetComponentErrorText(),
           "QvStreamRunFiles::WriteComponentGrid");
  return false;
}

void QvStreamModel::Solve() {
  // Sizes are checked before anything is allocated.
  if (NI > kMaxPoints) return void(SetError(-3, "(ni > nimax)", kSolve));
  if (NJ > kMaxPoints) return void(SetError(-4, "(nj > njmax)", kSolve));
  if (!IsPowerOfTwo(NI, 4)) return void(SetError(-6, "(ni not a power of two of at least 4)", kSolve));
  if (!IsPowerOfTwo(NJ, 4)) return void(SetError(-7, "(nj not a power of two of at least 4)", kSolve));
  if (NK < 1 || NK > kMaxHeights) return void(SetError(-8, "(nk < 1 or nk > nkmax)", kSolve));
  m_dkx = 2.0f * m_pi / (XN - X0);
  m_dky = 2.0f * m_pi / (YN - Y0);
  m_z0 = Z0L / BIGL;
  m_zu = Z0U / BIGL;
  if (Z0L <= 0) return void(SetError(-5, "(z0l <= 0.0f)", kSolve));
  SetError(0, {}, {});

  const int half = NI / 2, rowsY = NJ / 2 + 1;
  // Index 0 is m = 1, n = 0; with NI = 1024, index 513 is m = 2, n = 1. m never reaches 0, so k is
  // positive throughout.
  m_depth.assign(static_cast<size_t>(half) * rowsY, 0.0f);
  std::atomic<bool> depthFailed{false};
  qvma::ParallelFor(
      m_depth.size(),
      [&](size_t at) {
        const int m = static_cast<int>(at % half) + 1, n = static_cast<int>(at / half);
        const double kx = m * m_dkx, ky = n * m_dky;
        if (!InnerLayerDepth(2.0 / std::sqrt(kx * kx + ky * ky), 0.135, m_depth[at]))
          depthFailed.store(true);
      },
      m_nThreads);
  // The threads only raise a flag; the error record is written here, after they have finished.
  if (depthFailed.load()) SetError(-1, "No convergence", "VSCALE");

  std::vector<float> terrain, roughness;
  if (!LoadInputs(terrain, roughness)) {
    m_depth.clear();
    return;
  }
  const size_t room = static_cast<size_t>(NI + 2) * NJ;
  const size_t stride = static_cast<size_t>(NI + 2);
  std::vector<float> uh, vh, ur;
  if (TerrainOn()) {
    uh.resize(room);
    vh.resize(room);
  }
  if (RoughnessOn()) ur.resize(room);
  for (int k = 1; k <= NK; ++k) {
    const float z = heights[static_cast<size_t>(k - 1)];
    const float zeta = z / BIGL;
    float a = 0, phi = 0;
    // The logarithm is 0 at z = 0, so a and phi stay 0 there instead of dividing by it. For z = 10
    // and Z0U = 0.03, phi is about 14.5 and a about 0.069.
    if (z > 0) {
      a = VONKAR / Ln(static_cast<double>(z) / Z0U + 1.0);
      phi = 1.0f / a;
    }
    char line[160];
    // The fifth and sixth values, a EPSILONT and a EPSILONR, are the ones
    // CQvStreamCalc::ReadHeightListing takes, so their positions must not move.
    std::snprintf(line, sizeof line, "%4d%12.4e%8.2f%16.3e%12.3e%12.3e%12.3e\n", k, z / Z0L, z, zeta,
                  a * EPSILONT, a * EPSILONR, phi);
    m_pRunFiles->WriteHeightLine(line);
    qvma::ParallelFor(
        static_cast<size_t>(NJ),
        [&](size_t r) {
          const size_t at = r * stride;
          SolveRow(static_cast<int>(r), zeta, terrain.empty() ? nullptr : terrain.data() + at,
                   roughness.empty() ? nullptr : roughness.data() + at,
                   uh.empty() ? nullptr : uh.data() + at, vh.empty() ? nullptr : vh.data() + at,
                   ur.empty() ? nullptr : ur.data() + at);
        },
        m_nThreads);
    bool ok = true;
    if (TerrainOn())
      ok = TransformBack(uh, QvStreamRunFiles::kFHU, k) && TransformBack(vh, QvStreamRunFiles::kFHV, k);
    if (ok && RoughnessOn()) ok = TransformBack(ur, QvStreamRunFiles::kFRU, k);
    if (!ok) break;
    // Counted once all of this height's components are written, so a progress reader never sees a
    // height that failed.
    m_nHeightsDone.store(k);
  }
  m_depth.clear();
}
