/*
 * Turns a grid of roughness lengths, with rows running downwind, into speed factors per height
 * that reflect the roughness changes upstream of each point. SetDirection comes before Calc and
 * sets the rotation, the driver and the site limits. Calc loads the .FTR input, builds column sums
 * and creates the .FRU output; ComputeDirection hands blocks of rows to threads running ComputeRow
 * and writes the finished rows itself. For a point, ComputeRow lists the changes,
 * BoundaryLayerHeight gives each its layer height, RemoveOvertaken merges them and Factor
 * multiplies the effects of those left.
 */
#include "windflow/model/qvroughcalc.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvflowdata.h"
#include "foundation/threading/parallelfor.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "windflow/model/qvstreamcalc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// The input level, shared by the threads and not changed while they run. The prefix sums make a
// lateral mean cost the same for any width and have to be filled before Lateral is called.
struct CQVRoughCalc::Rows {
  int32_t ni = 0, nj = 0;
  std::vector<float> x, y;
  std::vector<float> z0;       // row j, column i at j ni + i
  std::vector<double> prefix;  // per column: sums of the first r rows, (nj + 1) each

  float At(int32_t j, int32_t i) const { return z0[static_cast<size_t>(j) * ni + i]; }
  // The mean of column c over rows j - w .. j + w (whole rows weight 1, the two partial
  // rows at the ends weight w - int(w)); rows beyond the grid count as its edge rows.
  float Lateral(int32_t c, int32_t j, float w) const {
    const int32_t b = static_cast<int32_t>(w);
    const float f = w - static_cast<float>(b);
    const double* p = prefix.data() + static_cast<size_t>(c) * (nj + 1);
    auto clampRow = [&](int64_t r) { return static_cast<int32_t>(std::clamp<int64_t>(r, 0, nj - 1)); };
    int64_t lo = int64_t{j} - b, hi = int64_t{j} + b;
    double sum = 0;
    if (lo < 0) {
      // For j = 1 and b = 3 the window starts at row -2: two rows count as row 0, and the prefix
      // sums then cover rows 0 to 4 if the grid has them.
      sum += static_cast<double>(std::min<int64_t>(hi, -1) - lo + 1) * At(0, c);
      lo = 0;
    }
    if (hi > nj - 1) {
      sum += static_cast<double>(hi - std::max<int64_t>(lo, nj) + 1) * At(nj - 1, c);
      hi = nj - 1;
    }
    if (lo <= hi) sum += p[hi + 1] - p[lo];
    sum += static_cast<double>(f) * (At(clampRow(int64_t{j} - b - 1), c) + At(clampRow(int64_t{j} + b + 1), c));
    return static_cast<float>(sum / (2.0 * b + 1.0 + 2.0 * f));
  }
};

CQVRoughCalc::CQVRoughCalc() { Reset(); }

CQVRoughCalc::~CQVRoughCalc() { Reset(); }

void CQVRoughCalc::Reset() {
  m_nError = 0;
  m_bComponent = true;
  m_bEdgeExtension = true;
  m_bFixedUpstream = false;
  m_fFixedDistance = m_fFixedZ0 = 0;
  m_bUniformEdge = false;
}

void CQVRoughCalc::SetFixedUpstream(bool on, float distance, float z0) {
  m_bFixedUpstream = on;
  m_fFixedDistance = on ? distance : 0.0f;
  m_fFixedZ0 = on ? z0 : 0.0f;
}

void CQVRoughCalc::SetDirection(float direction, CQvStreamCalc* driver) {
  m_fDirection = direction;
  m_pDriver = driver;
  // Direction 270 gives angle 0, so the rows run along the map's x axis; direction 0 gives cos 0
  // and sin 1, and the rows then run towards falling y.
  const double theta = (direction - 270.0) * 3.14159265358979323846 / 180.0;
  m_fCos = static_cast<float>(std::cos(theta));
  m_fSin = static_cast<float>(std::sin(theta));
  m_bSiteTest = false;
  // Without a driver, run data or a project m_bSiteTest stays false and ComputeRow works on the
  // whole grid.
  if (!driver || !driver->GetRunData() || !driver->GetProject()) return;
  const CQVFlowData& d = *driver->GetRunData();
  const CMapRegion& site = driver->GetProject()->GetMapRegion();
  const float e = 2.0f * static_cast<float>(std::max(d.WESpacing, site.GetSpacing())) + 10.0f;
  m_fTestXMin = static_cast<float>(site.GetXMin() - d.WEOrigin) - e;
  m_fTestXMax = static_cast<float>(site.GetXMax() - d.WEOrigin) + e;
  m_fTestYMin = static_cast<float>(site.GetYMin() - d.SNOrigin) - e;
  m_fTestYMax = static_cast<float>(site.GetYMax() - d.SNOrigin) + e;
  m_bSiteTest = true;
}

float CQVRoughCalc::BoundaryLayerHeight(float X, float z01, float z02) {
  if (X <= 0 || z01 <= 0 || z02 <= 0) return 0.0f;
  const float z0 = std::max(z01, z02);
  const float r = 0.9f * X / z0;
  if (r < 14.0f) return 10.5f * z0;
  const float lg = static_cast<float>(std::log10(static_cast<double>(X)));
  float eta = static_cast<float>(std::pow(10.0, 0.866f * lg - 0.466f)) / z0;
  const float tolerance = 0.001f / z0;
  // Solves eta (ln eta - 1) = r for eta = height / z0 by repeated substitution; the floor of 11
  // keeps the divisor positive. X = 1000 with z0 = 0.1 gives r = 9000, starts from a height of
  // about 135.5 and settles near 143.6.
  for (int it = 0; it < 100; ++it) {
    if (eta < 11.0f) eta = 11.0f;
    float next = r / (static_cast<float>(std::log(static_cast<double>(eta))) - 1.0f);
    if (next < 11.0f) next = 11.0f;
    const bool done = std::fabs(next - eta) < tolerance;
    eta = next;
    if (done) break;
  }
  return eta * z0;
}

// Expects the changes from upstream to downstream with their deltas set. A layer at least as high
// as the one upstream of it swallows that one: 0.1 to 0.3 with height 40, then 0.3 to 0.5 with
// height 50, become 0.1 to 0.5 with height 50. The heights left fall strictly downstream, and -1
// can serve as the mark because BoundaryLayerHeight returns nothing negative.
void CQVRoughCalc::RemoveOvertaken(std::vector<Change>& changes) {
  if (changes.size() < 2) return;
  size_t n = changes.size() - 1;
  for (size_t m = n; m-- > 0;) {
    if (changes[m].delta <= changes[n].delta) {
      changes[n].z01 = changes[m].z01;
      changes[m].delta = -1.0f;
    } else {
      n = m;
    }
  }
  changes.erase(std::remove_if(changes.begin(), changes.end(), [](const Change& c) { return c.delta == -1.0f; }),
                changes.end());
}

float CQVRoughCalc::Factor(const std::vector<Change>& changes, float z) {
  auto ln = [](float v) { return static_cast<float>(std::log(static_cast<double>(v))); };
  float factor = 1.0f;
  for (const Change& c : changes) {
    const float d = c.delta;
    // From 0.3 of the layer height upwards the change is not felt. A layer height of 0, returned
    // for unusable input, drops out here too for any z from 0 up.
    if (z >= 0.3f * d) continue;
    // The ratio makes the profile over z02 meet the one over z01 at height d. With d = 100, z01 =
    // 0.03, z02 = 0.3 and z = 5 it is 1.396, and g becomes 0.768.
    const float ratio = ln(d / c.z01) / ln(d / c.z02);
    float g;
    if (z <= 0.09f * d) {
      g = ratio * ln(z / c.z02) / ln(z / c.z01);
    } else {
      // Between 0.09 d and 0.3 d the speed is interpolated in ln z, so g joins the lower formula
      // at one end and reaches 1 at the other. The 3.333 is 0.3 / 0.09.
      const float u1 = ratio * ln(0.09f * d / c.z02);
      const float u2 = ln(0.3f * d / c.z01);
      const float s = ln(z / (0.09f * d)) / static_cast<float>(std::log(3.3333333333333335));
      g = (u1 + s * (u2 - u1)) / ln(z / c.z01);
    }
    factor *= g;
  }
  return factor;
}

bool CQVRoughCalc::ComputeRow(const Rows& rows, int32_t j, int32_t heights, const float* z, float t,
                              float* out, std::vector<Change>& changes, std::vector<float>& q,
                              float& upstream) const {
  const int32_t ni = rows.ni, nj = rows.nj;
  const bool lateral = t > 0;
  const bool samples = !(m_bUniformEdge && !m_bFixedUpstream);
  const float yj = rows.y[j];
  const float xs = static_cast<float>(m_nXSpacing);
  q.resize(static_cast<size_t>(ni));
  float F[kSamples];
  for (int32_t i = 0; i < ni; ++i) {
    const float xi = rows.x[i];
    if (m_bSiteTest) {
      const float u = xi * m_fCos + yj * m_fSin, v = yj * m_fCos - xi * m_fSin;
      // Points outside the site area keep the 0 that ComputeDirection put into the result block.
      if (u < m_fTestXMin || u > m_fTestXMax || v < m_fTestYMin || v > m_fTestYMax) continue;
    }
    for (int32_t k = 0; k <= i; ++k) {
      // Half the width of the upstream cone in rows, less half a row for the point's own: ten
      // columns away with an included angle of 30 degrees, t = 0.268 gives 2.68 - 0.5 = 2.18. The
      // cone starts at point i, so q is rebuilt for each i.
      const float w = static_cast<float>(i - k) * t - 0.5f;
      q[k] = !lateral || w <= 0 ? rows.At(j, k) : rows.Lateral(k, j, w);
    }
    if (samples) {
      for (int m = 0; m < kSamples; ++m) {
        // Sample distances are negative, so the difference is how many columns the sample lies
        // upstream. The first column stands in for the ground before the grid.
        const float w = (static_cast<float>(i) - m_fSampleDistance[m]) * t - 0.5f;
        F[m] = !lateral || w <= 0 ? rows.At(j, 0) : rows.Lateral(0, j, w);
      }
      if (j == nj / 2 && !m_bFixedUpstream) upstream = F[0];
    }
    changes.clear();
    if (changes.capacity() < static_cast<size_t>(kChangeBlock)) changes.reserve(kChangeBlock);
    auto add = [&](float x, float a, float b) {
      if (changes.size() == changes.capacity()) changes.reserve(changes.capacity() + kChangeBlock);
      changes.push_back({x, a, b, 0.0f});
    };
    const float x0 = rows.x[0];
    if (samples) {
      int start = 1;
      if (m_bFixedUpstream) {
        start = kSamples;  // no sample changes unless a first one is found
        // Ground before the fixed distance has the fixed roughness. The first sample past it that
        // differs marks the change, and neighbours are compared from the next sample on.
        for (int m = 0; m < kSamples; ++m) {
          if (x0 + m_fSampleDistance[m] * xs < -m_fFixedDistance) continue;
          if (F[m] == m_fFixedZ0) continue;
          add(-m_fFixedDistance, m_fFixedZ0, F[m]);
          start = m + 1;
          break;
        }
      }
      for (int m = start; m < kSamples; ++m)
        if (F[m] != F[m - 1])
          add(x0 + (m_fSampleDistance[m - 1] + m_fSampleDistance[m]) * xs / 2.0f, F[m - 1], F[m]);
    }
    for (int32_t k = 1; k <= i; ++k)
      if (q[k] != q[k - 1]) add((rows.x[k - 1] + rows.x[k]) / 2.0f, q[k - 1], q[k]);
    for (Change& c : changes) c.delta = BoundaryLayerHeight(xi - c.x, c.z01, c.z02);
    RemoveOvertaken(changes);
    for (int32_t h = 0; h < heights; ++h) {
      const float f = changes.empty() ? 1.0f : Factor(changes, z[h]);
      out[static_cast<size_t>(h) * ni + i] = m_bComponent ? f - 1.0f : f;
    }
  }
  return true;
}

bool CQVRoughCalc::ComputeDirection(const Rows& rows, CGridData& out, int32_t heights,
                                    const float* z, float includedAngle) {
  const int32_t ni = rows.ni, nj = rows.nj;
  m_nRows = nj;
  m_nRowsDone.store(0);
  const float ref = rows.At(nj / 2, 0);
  // A uniform first column gives samples without changes, so ComputeRow leaves them out unless a
  // fixed upstream roughness is set.
  m_bUniformEdge = true;
  for (int32_t j = 0; j < nj; ++j)
    if (std::fabs(rows.At(j, 0) - ref) > 1e-5f) m_bUniformEdge = false;
  m_fUpstreamZ0 = m_bFixedUpstream ? m_fFixedZ0 : ref;
  m_nSamples = kSamples;
  // Counted in column spacings: -8191, -4095, -2047 and so on, closer together towards the grid.
  for (int m = 0; m < kSamples; ++m) m_fSampleDistance[m] = -static_cast<float>((1 << (13 - m)) - 1);
  const float alpha = std::min(includedAngle, 179.0f);
  const float t = alpha <= 0 ? 0.0f
                             : static_cast<float>(std::tan(alpha / 2.0 * 3.14159265358979323846 / 180.0));

  // Rows are done in blocks, so that memory stays a block of rows at every height.
  const int32_t block = 64;
  std::vector<float> result;
  std::vector<char> done;
  float middle = m_fUpstreamZ0;
  bool middleSet = false;
  for (int32_t j0 = 0; j0 < nj; j0 += block) {
    const int32_t count = std::min(block, nj - j0);
    result.assign(static_cast<size_t>(count) * heights * ni, 0.0f);
    done.assign(static_cast<size_t>(count), 0);
    qvma::ParallelFor(
        static_cast<size_t>(count),
        [&](size_t k) {
          if (m_pDriver && m_pDriver->IsStopped()) return;
          thread_local std::vector<Change> changes;
          thread_local std::vector<float> q;
          const int32_t j = j0 + static_cast<int32_t>(k);
          float upstream = m_fUpstreamZ0;
          ComputeRow(rows, j, heights, z, t, result.data() + k * static_cast<size_t>(heights) * ni,
                     changes, q, upstream);
          // Just one row has this index, so a single thread writes middle and middleSet.
          if (j == nj / 2) {
            middle = upstream;
            middleSet = true;
          }
          done[k] = 1;
          m_nRowsDone.fetch_add(1);
        },
        m_nThreads);
    for (int32_t k = 0; k < count; ++k) {
      // Rows skipped after a stop keep the zeros that Calc filled in. A stop is not an error: Calc
      // still goes on to close the grid.
      if (!done[static_cast<size_t>(k)]) continue;
      for (int32_t h = 0; h < heights; ++h) {
        out.SetLevel(h + 1);
        const float* row = result.data() + (static_cast<size_t>(k) * heights + h) * ni;
        if (!out.WriteRow(j0 + k + 1, row)) m_nError = out.GetGridError();
      }
    }
    if (m_pDriver && m_pDriver->IsStopped()) break;
  }
  if (middleSet) m_fUpstreamZ0 = middle;
  return m_nError == 0;
}

bool CQVRoughCalc::Calc(const std::string& base, int32_t heights, const float* z,
                        float includedAngle) {
  m_strBase = base;
  m_nError = 0;
  auto fail = [&](const std::string& path, int32_t number) {
    m_nError = number;
    char text[600];
    std::snprintf(text, sizeof text, "%s open errno : %d\n", path.c_str(), number);
    if (m_pDriver)
      m_pDriver->ShowMessage(text);
    else
      plat::MessageBox(text);
    return false;
  };
  const std::string inPath = base + ".FTR", outPath = base + ".FRU";
  CGridData in;
  if (!in.OpenGrid(inPath, "", CDAFile::modeRead)) return fail(inPath, in.GetGridError());
  Rows rows;
  rows.ni = in.GetNx();
  rows.nj = in.GetNy();
  if (in.GetDataType() != 4) return fail(inPath, 15114);
  // Two columns are the least, since the spacing below comes from x[1] - x[0].
  if (rows.ni < 2 || rows.nj < 1 || heights < 1) return fail(inPath, 15113);
  rows.x.resize(static_cast<size_t>(rows.ni));
  rows.y.resize(static_cast<size_t>(rows.nj));
  if (!in.ReadXCoordinates(rows.x.data()) || !in.ReadYCoordinates(rows.y.data()))
    return fail(inPath, in.GetGridError() ? in.GetGridError() : 15115);
  m_nXSpacing = static_cast<int32_t>(rows.x[1] - rows.x[0] + 0.5f);
  m_nYSpacing = rows.nj > 1 ? static_cast<int32_t>(rows.y[1] - rows.y[0] + 0.5f) : m_nXSpacing;

  CGridData out;
  if (!out.CreateGrid(outPath, "", 4, rows.ni, rows.nj, heights, 4))
    return fail(outPath, out.GetGridError());
  out.SetTitle(outPath.substr(0, 80));
  if (!out.SetXYZGrid(1, 1, 1, rows.ni, rows.nj, heights, 1, 1, 1, rows.ni, rows.nj, heights, 1))
    (m_pDriver ? m_pDriver->ShowMessage("SetXYZGrid failure") : void(plat::MessageBox("SetXYZGrid failure")));
  const float zero = 0.0f;
  bool ok = out.FillAllRecords(&zero) && out.WriteXCoordinates(rows.x.data()) &&
            out.WriteYCoordinates(rows.y.data()) && out.WriteLevelCoordinates(z);
  if (!ok) {
    const int32_t number = out.GetGridError();
    out.DiscardGrid();
    return fail(outPath, number);
  }

  rows.z0.resize(static_cast<size_t>(rows.ni) * rows.nj);
  in.SetLevel(1);
  for (int32_t j = 0; j < rows.nj; ++j)
    if (in.ReadRow(j + 1, rows.z0.data() + static_cast<size_t>(j) * rows.ni) == 0) {
      out.DiscardGrid();
      return fail(inPath, in.GetGridError());
    }
  in.CloseGrid();
  rows.prefix.assign(static_cast<size_t>(rows.ni) * (rows.nj + 1), 0.0);
  for (int32_t c = 0; c < rows.ni; ++c) {
    double* p = rows.prefix.data() + static_cast<size_t>(c) * (rows.nj + 1);
    // p[r] sums the first r rows: 0.1, 0.3, 0.2 gives 0, 0.1, 0.4, 0.6, and rows 1 to 2 are 0.6 -
    // 0.1 = 0.5.
    for (int32_t j = 0; j < rows.nj; ++j) p[j + 1] = p[j] + rows.At(j, c);
  }
  ComputeDirection(rows, out, heights, z, includedAngle);
  // A failed WriteRow does not end the loop over the blocks; it is judged here, and the last
  // number recorded is the one reported.
  if (m_nError != 0) {
    const int32_t number = m_nError;
    out.DiscardGrid();
    return fail(outPath, number);
  }
  if (!out.CloseGrid(true)) return fail(outPath, out.GetGridError() ? out.GetGridError() : 15104);
  return true;
}
