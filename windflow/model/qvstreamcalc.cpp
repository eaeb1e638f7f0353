/*
 * Carries a flow run from terrain to site results: height and roughness grids are turned into the
 * wind direction and faded to edge values, the flow model is solved, its components are combined
 * into a speed-up grid per direction, and those grids are sampled back onto the site map.
 * PrepareModelGrid comes first, because it writes the length, height and roughness scales into the
 * run data that SetModelParameters hands to the model. RunDirection then solves a direction,
 * CombineComponents merges its component grids into .FVV, and SiteVel gathers the directions into
 * .FTV and .FRF. Two members link the steps: m_bounds, set while preparing and used in combining,
 * and m_upstreamZ0, filled per direction and printed by SiteVel. Long calculations go through
 * RunOnWorker, which keeps the interface pumped and holds back messages from other threads until
 * the work ends.
 */
#include "windflow/model/qvstreamcalc.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvflowdata.h"
#include "foundation/errors/errorlist.h"
#include "foundation/files/stdiofile.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "windflow/model/modeltext.h"
#include "terrain/grids/griddata.h"
#include "windflow/model/qvroughcalc.h"
#include "windflow/model/qvstreammodel.h"
#include "terrain/inputs/convert/gridprogress.h"
#include "terrain/inputs/convert/rotatedlattice.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Time between the ticks on which RunOnWorker pumps the interface and moves the progress bar.
constexpr auto kPumpInterval = std::chrono::milliseconds(30);

// The axes a component grid carries after its levels: a 256-byte dimension block, then
// the x (ni), y (nj) and level (nk) values.
bool ReadComponentAxes(const std::string& path, int32_t ni, int32_t nj, int32_t nk,
                       std::vector<float>& x, std::vector<float>& y, std::vector<float>& z) {
  plat::File f;
  if (!f.Open(path, plat::OpenMode::Read)) return false;
  // The axes start after a 256-byte header, the 4-byte values and the dimension block: 100 by 80
  // points on 3 levels give 256 + 96000 + 256 = 96512. Starting the product from int64_t keeps
  // large grids from overflowing 32 bits.
  const int64_t start = 256 + int64_t{nj} * nk * 4 * ni + 256;
  x.assign(static_cast<size_t>(ni), 0.0f);
  y.assign(static_cast<size_t>(nj), 0.0f);
  z.assign(static_cast<size_t>(nk), 0.0f);
  // A short read of one axis fails the whole call, and the vectors may then be partly filled.
  return f.Seek(start) && f.Read(x.data(), x.size() * 4) == x.size() * 4 &&
         f.Read(y.data(), y.size() * 4) == y.size() * 4 && f.Read(z.data(), z.size() * 4) == z.size() * 4;
}

}  // namespace

void CQvStreamCalcUI::ShowMessage(const std::string& text) { plat::MessageBox(text); }

CQvStreamCalc::CQvStreamCalc(CQVFlowData* data) : m_pModel(std::make_unique<QvStreamModel>()) {
  SetRunData(data);
  // Model messages pass through ShowMessage so that those raised during a worker run are queued.
  // The lambda holds this, so the object must stay at its address while the model can call it.
  m_pModel->SetMessageFunction([this](const std::string& text) { ShowMessage(text); });
}

CQvStreamCalc::CQvStreamCalc() : CQvStreamCalc(nullptr) {}

CQvStreamCalc::~CQvStreamCalc() = default;

// Null clears the run but leaves the project as it was, and so does a run without a project;
// SiteVel needs both.
void CQvStreamCalc::SetRunData(CQVFlowData* data) {
  m_pRunData = data;
  if (data && data->GetProject()) m_pProject = data->GetProject();
}

void CQvStreamCalc::SetThreadCount(unsigned threads) {
  // Kept here as well because the grid sampling and the roughness calculation take the count
  // directly, not through the model.
  m_nThreads = threads;
  m_pModel->SetThreadCount(threads);
}

// While work is running, a text from a thread other than the one that called RunOnWorker is
// queued, since the interface belongs to the caller. The caller's own texts, and those raised
// outside a run, are shown at once.
void CQvStreamCalc::ShowMessage(const std::string& text) {
  if (m_bRunning.load() && std::this_thread::get_id() != m_caller) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_queued.push_back(text);
    return;
  }
  m_pUI->ShowMessage(text);
}

void CQvStreamCalc::FlushMessages() {
  std::vector<std::string> texts;
  {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    // Swapping under the lock and showing afterwards keeps the mutex free while a message box
    // waits for the user.
    texts.swap(m_queued);
  }
  for (const std::string& t : texts) m_pUI->ShowMessage(t);
}

// Runs the work while the calling thread's interface stays alive, and returns when it is done, so
// callers may let the work write to their locals by reference. Progress needs both a caption and a
// done function; without either, the interface is just pumped.
void CQvStreamCalc::RunOnWorker(const std::function<void()>& work, const std::string& caption,
                                int64_t range, const std::function<int64_t()>& done) {
  const bool progress = !caption.empty() && done;
  if (progress) m_pUI->StartProgress(caption, range);
  // Stored before the flag is raised: ShowMessage reads m_caller once it sees m_bRunning true, so
  // the reverse order could compare against an old thread id.
  m_caller = std::this_thread::get_id();
  m_bRunning.store(true);
  qvgrid::RunBesideTicks(work,
                         [&] {
                           m_pUI->Pump();
                           if (progress) m_pUI->MoveProgress(done(), caption);
                         },
                         kPumpInterval);
  m_bRunning.store(false);
  if (progress) {
    // The last tick may precede the last step of the work, so the bar is moved once more to its
    // final count.
    m_pUI->MoveProgress(done(), caption);
    m_pUI->EndProgress();
  }
  // Comes after m_bRunning is cleared and the progress box has ended, so queued texts appear in
  // their order of arrival with nothing running.
  FlushMessages();
}

// ------------------------------------------------------------------- model grids

void CQvStreamCalc::SetRegionBounds(bool blend, float x0, float y0) {
  // x0 and y0 are the negative south-west corner relative to the model origin, so hx and hy are
  // half extents in metres. Without blending the inner and outer limits both become the half
  // extent, which the length scale in PrepareModelGrid still needs.
  const CQVFlowData& d = *m_pRunData;
  const float hx = -x0, hy = -y0;
  RegionBounds& b = m_bounds;
  if (!blend) {
    b.xIn = b.xOut = hx;
    b.yIn = b.yOut = hy;
    return;
  }
  // InnerRegion and OuterRegion are percentages of the half extent: with hx = 2500, 60 and 80 give
  // limits of 1500 and 2000 m.
  b.xIn = d.InnerRegion * hx / 100.0f;
  b.xOut = d.OuterRegion * hx / 100.0f;
  b.yIn = d.InnerRegion * hy / 100.0f;
  b.yOut = d.OuterRegion * hy / 100.0f;
  // SquareRegion 1 takes the limits of the shorter side for both axes, so the region is square in
  // metres; other values keep the proportions of the grid.
  if (d.SquareRegion == 1 && hx != hy) {
    if (hx > hy) {
      b.xIn = b.yIn;
      b.xOut = b.yOut;
    } else {
      b.yIn = b.xIn;
      b.yOut = b.xOut;
    }
  }
  const int32_t ni = d.NoOfWEPoints, nj = d.NoOfSNPoints;
  const float sx = static_cast<float>(d.WESpacing), sy = static_cast<float>(d.SNSpacing);
  // Adding 0.5 before the cast rounds to the nearest node, and the clamp keeps the index on the
  // grid. With x0 = -2500 and 50 m spacing, the limits 1500 and 2000 give columns 20 and 10 on the
  // low side, 80 and 90 on the high side.
  auto col = [&](float v) { return std::clamp(static_cast<int32_t>((v - x0) / sx + 0.5f), 0, ni - 1); };
  auto row = [&](float v) { return std::clamp(static_cast<int32_t>((v - y0) / sy + 0.5f), 0, nj - 1); };
  b.colLowIn = col(-b.xIn);
  b.colLowOut = col(-b.xOut);
  b.colHighIn = col(b.xIn);
  b.colHighOut = col(b.xOut);
  b.rowLowIn = row(-b.yIn);
  b.rowLowOut = row(-b.yOut);
  b.rowHighIn = row(b.yIn);
  b.rowHighOut = row(b.yOut);
}

// Fades the grid to the edge value between the inner and outer rectangles, working in place. Rows
// are done first and columns second: the column pass starts from values the row pass has already
// faded, so the corners fall off in both directions. The statistics cover just the inner
// rectangle, where the terrain is unblended.
void CQvStreamCalc::BlendSquareRegion(std::vector<float>& v, float edge, float minimum,
                                      Stats& stats) const {
  const int32_t ni = m_pRunData->NoOfWEPoints, nj = m_pRunData->NoOfSNPoints;
  const RegionBounds& b = m_bounds;
  auto at = [&](int32_t r, int32_t c) -> float& { return v[static_cast<size_t>(r) * ni + c]; };
  for (int32_t r = 0; r < nj; ++r)
    if (r <= b.rowLowOut || r >= b.rowHighOut)
      for (int32_t c = 0; c < ni; ++c) at(r, c) = edge;
  // Both sides use the high side's distance.
  const float rd = static_cast<float>(std::max(1, b.rowHighOut - b.rowHighIn));
  // At least 1, so the weights never divide by zero when the inner and outer limits round to the
  // same index.
  const float cd = static_cast<float>(std::max(1, b.colHighOut - b.colHighIn));
  for (int32_t r = b.rowLowOut + 1; r < b.rowLowIn; ++r) {
    const float d = static_cast<float>(r - b.rowLowIn);
    // The weight is 1 at the inner row and falls as a parabola to 0 at the outer one: with a band
    // of 10 rows, 5 rows out gives 1 - 25/100 = 0.75 of the difference from the edge value.
    const float w = 1.0f - d * d / (rd * rd);
    for (int32_t c = 0; c < ni; ++c) at(r, c) = (at(b.rowLowIn, c) - edge) * w + edge;
  }
  for (int32_t r = b.rowHighIn + 1; r < b.rowHighOut; ++r) {
    const float d = static_cast<float>(r - b.rowHighIn);
    const float w = 1.0f - d * d / (rd * rd);
    for (int32_t c = 0; c < ni; ++c) at(r, c) = (at(b.rowHighIn, c) - edge) * w + edge;
  }
  // Rows outside this range already hold the edge value across their full width.
  for (int32_t r = b.rowLowOut; r <= b.rowHighOut; ++r) {
    for (int32_t c = b.colLowOut + 1; c < b.colLowIn; ++c) {
      const float d = static_cast<float>(c - b.colLowIn);
      at(r, c) = (at(r, b.colLowIn) - edge) * (1.0f - d * d / (cd * cd)) + edge;
    }
    for (int32_t c = b.colHighIn + 1; c < b.colHighOut; ++c) {
      const float d = static_cast<float>(c - b.colHighIn);
      at(r, c) = (at(r, b.colHighIn) - edge) * (1.0f - d * d / (cd * cd)) + edge;
    }
    for (int32_t c = 0; c < ni; ++c)
      if (c <= b.colLowOut || c >= b.colHighOut) at(r, c) = edge;
  }
  bool first = true;
  double sumLn = 0;
  int64_t positive = 0;
  for (int32_t r = b.rowLowIn; r <= b.rowHighIn; ++r)
    for (int32_t c = b.colLowIn; c <= b.colHighIn; ++c) {
      float& x = at(r, c);
      // The minimum is applied before the value is counted, so the scales derived from the
      // statistics match what is written. Cells outside the inner rectangle get their minimum
      // later, in PrepareModelGrid.
      if (x < minimum) x = minimum;
      if (first || x < stats.minimum) stats.minimum = x;
      if (first || x > stats.maximum) stats.maximum = x;
      first = false;
      if (x > 0) {
        sumLn += std::log(static_cast<double>(x));
        ++positive;
      }
    }
  // Mean logarithm of the positive values; 0 when there are none, which PrepareModelGrid treats as
  // having no usable mean roughness.
  stats.meanLn = positive > 0 ? sumLn / positive : 0.0;
}

// Fades the grid to the edge value over a ring between the radii rA and rB. Each ring point takes
// the terrain found at radius rA on its own ray, weighted down with distance, so the terrain's own
// shape inside the ring is replaced.
void CQvStreamCalc::BlendCircularRegion(std::vector<float>& v, float edge, float x0, float y0) const {
  const CQVFlowData& d = *m_pRunData;
  const int32_t ni = d.NoOfWEPoints, nj = d.NoOfSNPoints;
  const float sx = static_cast<float>(d.WESpacing), sy = static_cast<float>(d.SNSpacing);
  const float R = std::min(-x0, -y0);
  const float r0 = std::round(static_cast<float>(std::min(ni * d.WESpacing, nj * d.SNSpacing)) *
                              d.InnerRegion / 200.0f);
  // The ring covers the middle half of the span from the inner radius r0 to 0.9 R. With R = 2500
  // and an inner region of 60 percent of a 5000 m extent, r0 = 1500, rA = 1687.5 and rB = 2062.5.
  // OuterRegion plays no part here.
  const float rA = r0 + 0.25f * (0.9f * R - r0), rB = r0 + 0.75f * (0.9f * R - r0);
  auto at = [&](int32_t r, int32_t c) -> float& { return v[static_cast<size_t>(r) * ni + c]; };
  auto xOf = [&](int32_t c) { return x0 + static_cast<float>(c) * sx; };
  auto yOf = [&](int32_t r) { return y0 + static_cast<float>(r) * sy; };
  for (int32_t r = 0; r < nj; ++r)
    for (int32_t c = 0; c < ni; ++c) {
      const float x = xOf(c), y = yOf(r);
      if (x * x + y * y >= rB * rB) at(r, c) = edge;
    }
  // Working with differences from the edge lets the fade simply multiply towards 0; the edge is
  // added back at the end.
  for (float& x : v) x -= edge;
  for (int32_t r = 0; r < nj; ++r)
    for (int32_t c = 0; c < ni; ++c) {
      const float x = xOf(c), y = yOf(r);
      const float dist = std::sqrt(x * x + y * y);
      // The test for zero distance protects the division below at the centre node.
      if (dist < rA || dist > rB || dist <= 0) continue;
      const float px = rA / dist * x, py = rA / dist * y;
      // Lower corner of the cell around the point at radius rA. The upper limit of ni - 2 keeps cc
      // + 1 on the grid, which relies on the caller having refused grids of fewer than 2 points a
      // side.
      const int32_t cc = std::clamp(static_cast<int32_t>((px - x0) / sx), 0, ni - 2);
      const int32_t rr = std::clamp(static_cast<int32_t>((py - y0) / sy), 0, nj - 2);
      const float mean = (at(rr, cc) + at(rr, cc + 1) + at(rr + 1, cc) + at(rr + 1, cc + 1)) / 4.0f;
      // Falls from 1 at rA to 0 at rB and is applied squared: halfway through the ring a quarter
      // of the difference remains.
      const float w = (rB - dist) / (rB - rA);
      at(r, c) = w * w * mean;
    }
  for (float& x : v) x += edge;
}

// Writes the model's input grid for one direction and, as a side effect, the scale factors and
// reference roughness in the run data. The height and roughness calls share the Z0 fields and the
// last one wins, so heights must be prepared before roughness for the values from the roughness
// grid to survive.
bool CQvStreamCalc::PrepareModelGrid(const std::string& source, const std::string& model,
                                     float direction, bool roughness, bool blend) {
  if (!m_pRunData) return false;
  CQVFlowData& d = *m_pRunData;
  const int32_t ni = d.NoOfWEPoints, nj = d.NoOfSNPoints;
  if (ni < 2 || nj < 2) return false;
  // Integer halving puts the origin exactly on a node: 100 columns at 50 m run from -2500 to 2450,
  // with 0 at index 50.
  const float x0 = -static_cast<float>((ni / 2) * d.WESpacing);
  const float y0 = -static_cast<float>((nj / 2) * d.SNSpacing);
  std::vector<float> xs(static_cast<size_t>(ni)), ys(static_cast<size_t>(nj));
  for (int32_t i = 0; i < ni; ++i) xs[i] = x0 + static_cast<float>(i * d.WESpacing);
  for (int32_t j = 0; j < nj; ++j) ys[j] = y0 + static_cast<float>(j * d.SNSpacing);
  // Points that the sampling leaves unset keep -999 and, without blending, are raised to the
  // minimum further down.
  std::vector<float> values(static_cast<size_t>(ni) * nj, -999.0f);

  CGridData src;
  if (!src.OpenGrid(source, roughness ? "GTR" : "GTH", CDAFile::modeRead)) {
    ShowMessage(qvflow::Format("%s open errno : %d\n", source.c_str(), src.GetGridError()));
    return false;
  }
  CGridData out;
  const int32_t dims[3] = {ni, nj, 1};
  if (!out.CreateGrid(model, roughness ? "FTR1" : "FTH1", 4, ni, nj, 1, 4, 256, 3, dims)) {
    ShowMessage(qvflow::Format("%s new errno : %d\n", model.c_str(), out.GetGridError()));
    src.CloseGrid();
    return false;
  }
  out.SetTitle(model.substr(0, 80));
  out.SetXYZGrid(1, 1, 1, ni, nj, 1, 1, 1, 1, ni, nj, 1, 1);
  const float zero = 0.0f;
  bool ok = out.FillAllRecords(&zero) && out.WriteXCoordinates(xs.data()) &&
            out.WriteYCoordinates(ys.data()) && out.WriteLevelCoordinates(&zero);
  // The error number is read before the grid is discarded. Returning false lets the failure
  // branches end in one statement.
  auto failWrite = [&] {
    ShowMessage(qvflow::Format("%s new errno : %d\n", model.c_str(), out.GetGridError()));
    out.DiscardGrid();
    src.CloseGrid();
    return false;
  };
  if (!ok) return failWrite();
  // Without a height calculation the zero-filled grid is already the flat terrain wanted, so it is
  // closed as it is, with fixed scales and without sampling or blending. The Z0 fields are left
  // alone on this path.
  if (!roughness && d.HeightCalculation == 0) {
    d.LengthScaleFactor = 2000.0f;
    d.HeightScaleFactor = 200.0f;
    src.CloseGrid();
    if (!out.CloseGrid(true)) return failWrite();
    return !IsStopped();
  }
  src.SetLevel(1);
  // Turning by direction - 270 puts the model's x axis along the wind: a west wind (270) needs no
  // turn, 300 gives 30 degrees. SiteVel samples with the opposite sign to turn the result back.
  RunOnWorker([&] {
    SampleGridOnRotatedLattice(src, direction - 270.0f, static_cast<float>(d.WEOrigin),
                               static_cast<float>(d.SNOrigin), ni,
                               static_cast<float>(d.WEOrigin) + x0, static_cast<float>(d.WESpacing),
                               nj, static_cast<float>(d.SNOrigin) + y0,
                               static_cast<float>(d.SNSpacing), values.data(), m_nThreads);
  });
  m_pUI->Pump();
  // Called without blending too, because the length scale below reads the inner limits.
  SetRegionBounds(blend, x0, y0);
  const float edge = roughness ? d.EdgeRoughness : d.EdgeHeight;
  const float minimum = roughness ? d.MinimumRoughness : d.MinimumHeight;
  Stats stats;
  bool haveStats = false;
  if (blend) {
    if (d.SquareRegion != 0) {
      BlendSquareRegion(values, edge, minimum, stats);
      haveStats = true;
    } else {
      BlendCircularRegion(values, edge, x0, y0);
    }
  }
  for (float& v : values)
    if (v < minimum) v = minimum;
  // Without a square blend the statistics come from the whole grid, after the minimum has been
  // applied.
  if (!haveStats) {
    stats.minimum = *std::min_element(values.begin(), values.end());
    stats.maximum = *std::max_element(values.begin(), values.end());
    double sum = 0;
    int64_t n = 0;
    for (float v : values)
      if (v > 0) {
        sum += std::log(static_cast<double>(v));
        ++n;
      }
    stats.meanLn = n > 0 ? sum / n : 0.0;
  }
  // The reference roughness is the geometric mean of the grid: equal shares of 0.01 and 0.1 give
  // exp(-3.454) = 0.0316, and the amplitude is the maximum over that, here 3.16. A mean of 1 or
  // more, no positive values, or a mean below 1e-8 falls back to the edge roughness with amplitude
  // 1.1.
  if (d.SquareRegion != 0 && roughness) {
    if (stats.meanLn < 0) {
      d.Z0Reference = static_cast<float>(std::exp(stats.meanLn));
      if (d.Z0Reference < 1e-8f) {
        d.Z0Reference = d.EdgeRoughness;
        d.Z0Amplitude = 1.1f;
      } else {
        d.Z0Amplitude = stats.maximum / d.Z0Reference;
      }
    } else {
      d.Z0Reference = d.EdgeRoughness;
      d.Z0Amplitude = 1.1f;
    }
    d.Z0Upstream = d.EdgeRoughness;
  } else if (d.SquareRegion != 0) {
    const float hx = -x0, hy = -y0;
    // Half the smallest of the half extents and inner limits: 2500 m half extents with 1500 m
    // inner limits give 750 m.
    d.LengthScaleFactor = 0.5f * std::min({hx, hy, m_bounds.xIn, m_bounds.yIn});
    // The floor of 1 keeps level terrain from producing a zero height scale.
    d.HeightScaleFactor = std::max(stats.maximum - stats.minimum, 1.0f);
    d.Z0Reference = d.EdgeRoughness;
    d.Z0Amplitude = 2.0f;
    d.Z0Upstream = d.EdgeRoughness;
  } else {
    d.LengthScaleFactor = 2000.0f;
    d.HeightScaleFactor = 200.0f;
    d.Z0Amplitude = 2.0f;
    d.Z0Reference = d.Z0Upstream = d.EdgeRoughness;
  }
  for (int32_t j = 0; j < nj && ok; ++j) ok = out.WriteRow(j + 1, values.data() + static_cast<size_t>(j) * ni);
  src.CloseGrid();
  if (!ok || !out.CloseGrid(true)) return failWrite();
  m_pUI->Pump();
  // A stop makes the result false even though the grid has been written in full.
  return !IsStopped();
}

// Reads the scales that PrepareModelGrid stored, so it has to follow the preparation of the same
// direction's grids.
void CQvStreamCalc::SetModelParameters() {
  if (!m_pRunData) return;
  const CQVFlowData& d = *m_pRunData;
  // RoughnessCalculation 1 solves roughness inside the model and needs an amplitude clearly above
  // 1; in the other modes 1 means no roughness variation.
  const float amplitude = d.RoughnessCalculation == 1 ? std::max(d.Z0Amplitude, 1.1f) : 1.0f;
  m_pModel->SetUp(d.m_strRunName, d.m_header.Title, d.NoOfWEPoints, d.NoOfSNPoints,
                  static_cast<float>(d.NoOfWEPoints) * static_cast<float>(d.WESpacing),
                  static_cast<float>(d.NoOfSNPoints) * static_cast<float>(d.SNSpacing),
                  d.HeightScaleFactor, d.LengthScaleFactor, amplitude, d.Z0Reference, d.Z0Upstream,
                  d.NoOfHeights, d.m_heights.data());
}

// Solves one direction, with index counted from 1. The checks for a stop sit between the long
// steps, so a stop yields false before the next step begins.
bool CQvStreamCalc::RunDirection(const std::string& runBase, int32_t index, float direction) {
  if (!m_pRunData) return false;
  CQVFlowData& d = *m_pRunData;
  if (index < 1 || index > d.NoOfDirections) return false;
  // The first direction starts a new list, and so does a changed number of directions; otherwise
  // values of earlier directions are kept for SiteVel.
  if (index == 1 || m_upstreamZ0.size() != static_cast<size_t>(d.NoOfDirections))
    m_upstreamZ0.assign(static_cast<size_t>(d.NoOfDirections), 0.0f);
  m_pUI->Pump();
  if (IsStopped()) return false;
  bool solved = false;
  RunOnWorker([&] { solved = m_pModel->Run(direction, runBase); }, "Flow model", d.NoOfHeights,
              [&] { return int64_t{m_pModel->HeightsDone()}; });
  if (!solved) {
    ShowMessage(m_pModel->GetErrorText());
    return false;
  }
  m_pUI->Pump();
  if (IsStopped()) return false;
  // In mode 2 the roughness effect is calculated separately, after the model has succeeded. An
  // upstream roughness and distance marked as applied for this direction are passed in as fixed;
  // otherwise, including when the list is too short, none is imposed.
  if (d.RoughnessCalculation == 2) {
    CQVRoughCalc rough;
    rough.SetThreadCount(m_nThreads);
    const size_t k = static_cast<size_t>(index - 1);
    if (k < d.m_upstreamApplied.size() && d.m_upstreamApplied[k] == 1)
      rough.SetFixedUpstream(true, static_cast<float>(d.m_upstreamDistance[k]), d.m_upstreamZ0[k]);
    else
      rough.SetFixedUpstream(false);
    rough.SetDirection(direction, this);
    bool ok = false;
    RunOnWorker([&] { ok = rough.Calc(runBase, d.NoOfHeights, d.m_heights.data(), d.IncludedAngle); },
                "Roughness changes", d.NoOfSNPoints, [&] { return int64_t{rough.m_nRowsDone.load()}; });
    m_upstreamZ0[k] = rough.m_fUpstreamZ0;
    // A roughness component that was not written whole must not be combined.
    if (!ok) return false;
  } else {
    // The other modes have one upstream roughness for the grid, the value PrepareModelGrid stored
    // or the run already held.
    m_upstreamZ0[static_cast<size_t>(index - 1)] = d.Z0Upstream;
  }
  m_pUI->Pump();
  return !IsStopped();
}

// ------------------------------------------------------------------- speed-up grids

bool CQvStreamCalc::OpenFlowGrid(CGridData& grid, const std::string& base, const std::string& extension) {
  const std::string path = base + extension;
  // Others may read it meanwhile: the axes are read beside it.
  if (grid.OpenGrid(path, "", CDAFile::modeRead | CDAFile::shareDenyWrite)) return true;
  ShowMessage(qvflow::Format("%s open errno : %d\n", path.c_str(), grid.GetGridError()));
  return false;
}

// Reads one line per height from the .RES listing, from its first line on, taking the fourth and
// fifth numbers after the index as the factors for the terrain and roughness components. The index
// is not compared with k, so the order of the lines decides the height.
bool CQvStreamCalc::ReadHeightListing(const std::string& runBase, int32_t nk, std::vector<float>& at,
                                      std::vector<float>& ar) {
  const std::string path = runBase + ".RES";
  qvio::StdioFile file;
  if (!file.Open(path, qvio::StdioFile::modeRead)) {
    ShowMessage(qvflow::Format("%s open error\n", path.c_str()));
    return false;
  }
  at.assign(static_cast<size_t>(std::max(nk, 0)), 0.0f);
  ar.assign(at.size(), 0.0f);
  std::string line;
  for (int32_t k = 0; k < nk; ++k) {
    long index = 0;
    float v[6];
    if (!file.GetLine(line, 400) ||
        std::sscanf(line.c_str(), "%ld %f %f %f %f %f %f", &index, &v[0], &v[1], &v[2], &v[3], &v[4],
                    &v[5]) != 7) {
      ShowMessage(qvflow::Format("%s open error\n", path.c_str()));
      return false;
    }
    at[static_cast<size_t>(k)] = v[3];
    ar[static_cast<size_t>(k)] = v[4];
  }
  return true;
}

// Builds one level of the speed-up: 1 for the undisturbed flow plus the scaled components along
// the wind, combined with the cross-wind part. With at = 0.5, u = 0.4 and v = 0.2 and no
// roughness, su = 1.2, sv = 0.1 and the speed-up is 1.204.
bool CQvStreamCalc::CombineLevel(CGridData& hu, CGridData& hv, CGridData* ru, CGridData& out,
                                 int32_t level, float at, float ar) {
  const int32_t ni = hu.GetNx(), nj = hu.GetNy();
  const int32_t rc = m_pRunData->RoughnessCalculation;
  std::vector<float> u(static_cast<size_t>(ni)), v(u.size()), r(u.size(), 0.0f), s(u.size());
  hu.SetLevel(level);
  hv.SetLevel(level);
  if (ru) ru->SetLevel(level);
  // In mode 1 the roughness component is taken relative to its value in the middle row, two
  // columns upstream of the outer limit, so that the approaching flow gets no roughness
  // correction. The column comes from m_bounds, as filled by a blended PrepareModelGrid.
  float f = 0;
  if (rc == 1 && ru) {
    if (ru->ReadRow(nj / 2, r.data()) == 0) return false;
    f = r[static_cast<size_t>(std::clamp(m_bounds.colLowOut - 2, 0, ni - 1))];
  }
  out.SetLevel(level);
  for (int32_t j = 1; j <= nj; ++j) {
    if (hu.ReadRow(j, u.data()) == 0 || hv.ReadRow(j, v.data()) == 0) return false;
    if (ru && ru->ReadRow(j, r.data()) == 0) return false;
    for (int32_t i = 0; i < ni; ++i) {
      float su = 1.0f + at * u[i];
      if (rc == 1) su += ar * (r[i] - f);
      // The separately calculated component is added as it stands, without the factor ar.
      if (rc == 2) su += r[i];
      const float sv = at * v[i];
      s[i] = std::sqrt(su * su + sv * sv);
    }
    if (!out.WriteRow(j, s.data())) return false;
  }
  return true;
}

bool CQvStreamCalc::CombineComponents(const std::string& runBase) {
  if (!m_pRunData) return false;
  const CQVFlowData& d = *m_pRunData;
  const bool rough = d.RoughnessCalculation == 1 || d.RoughnessCalculation == 2;
  CGridData hu, hv, ru;
  if (!OpenFlowGrid(hu, runBase, ".FHU") || !OpenFlowGrid(hv, runBase, ".FHV")) return false;
  if (rough && !OpenFlowGrid(ru, runBase, ".FRU")) return false;
  // The components are combined point by point with shared row buffers, so their dimensions must
  // agree before the output is created.
  const int32_t ni = hu.GetNx(), nj = hu.GetNy(), nk = hu.GetNz();
  if (hv.GetNx() != ni || hv.GetNy() != nj || hv.GetNz() != nk ||
      (rough && (ru.GetNx() != ni || ru.GetNy() != nj || ru.GetNz() != nk))) {
    ShowMessage(qvflow::Format("%s open errno : %d\n", (runBase + ".FHV").c_str(), 15113));
    return false;
  }
  const std::string path = runBase + ".FVV";
  CGridData out;
  const int32_t dims[3] = {ni, nj, nk};
  if (!out.CreateGrid(path, "", 4, ni, nj, nk, 4, 256, 3, dims)) {
    ShowMessage(qvflow::Format("%s new errno : %d\n", path.c_str(), out.GetGridError()));
    return false;
  }
  out.SetTitle(path.substr(0, 80));
  // The frame is placed on the map around the run's origin: 100 columns at 50 m around 10000 run
  // from 7500 to 12450. The coordinate vectors are copied from .FHU instead.
  const int32_t xw = d.WEOrigin - d.WESpacing * (ni / 2), xe = d.WEOrigin + d.WESpacing * (ni / 2 - 1);
  const int32_t ys = d.SNOrigin - d.SNSpacing * (nj / 2), yn = d.SNOrigin + d.SNSpacing * (nj / 2 - 1);
  if (!out.SetXYZGrid(xw, ys, 1, xe, yn, nk, d.WESpacing, d.SNSpacing, 1, ni, nj, nk, 1))
    ShowMessage("SetXYZGrid failure");
  std::vector<float> x, y, z;
  const float zero = 0.0f;
  bool ok = out.FillAllRecords(&zero) && ReadComponentAxes(runBase + ".FHU", ni, nj, nk, x, y, z) &&
            out.WriteXCoordinates(x.data()) && out.WriteYCoordinates(y.data()) &&
            out.WriteLevelCoordinates(z.data());
  std::vector<float> at, ar;
  // The listing reader has shown its own message, so this path discards the grid without showing a
  // second one.
  if (ok && !ReadHeightListing(runBase, nk, at, ar)) {
    out.DiscardGrid();
    return false;
  }
  for (int32_t k = 1; k <= nk && ok; ++k)
    ok = CombineLevel(hu, hv, rough ? &ru : nullptr, out, k, at[static_cast<size_t>(k - 1)],
                      ar[static_cast<size_t>(k - 1)]);
  if (!ok || !out.CloseGrid(true)) {
    // A failed read leaves no error in the output grid, so the number then comes from the .FHU
    // grid. It is fetched before the grid is discarded.
    const int32_t number = out.GetGridError() ? out.GetGridError() : hu.GetGridError();
    out.DiscardGrid();
    ShowMessage(qvflow::Format("%s new errno : %d\n", path.c_str(), number));
    return false;
  }
  return true;
}

// Turns the .FVV grids of the directions back onto the site map, divides each level by the
// speed-up at the anemometer and lists those references. position is the end of the three-digit
// run number in firstRunBase: for "run001" it is 6, and direction 12 reads "run012".
bool CQvStreamCalc::SiteVel(const std::string& outputBase, const std::string& firstRunBase,
                            size_t position) {
  if (!m_pRunData || !m_pProject) return false;
  const CQVFlowData& d = *m_pRunData;
  const CMapRegion& site = m_pProject->GetMapRegion();
  const int32_t nx = site.GetNumX(), ny = site.GetNumY(), spacing = site.GetSpacing();
  const int32_t nh = d.NoOfHeights, nd = d.NoOfDirections;
  const std::string gridPath = outputBase + ".FTV", listPath = outputBase + ".FRF";
  // Refused without a message: an empty site or run, a position with no room for three digits, or
  // height and direction lists shorter than their counts, which are indexed and written as axes
  // below.
  if (nx < 1 || ny < 1 || nh < 1 || nd < 1 || position < 3 || position > firstRunBase.size() ||
      d.m_heights.size() < static_cast<size_t>(nh) || d.m_directions.size() < static_cast<size_t>(nd))
    return false;
  CGridData grid;
  const int32_t dims[4] = {nx, ny, nh, nd};
  if (!grid.CreateGrid(gridPath, "FTV1", 4, nx, ny, nh * nd, 4, 256, 4, dims)) {
    ShowMessage(qvflow::Format("%s new errno : %d\n", gridPath.c_str(), grid.GetGridError()));
    return false;
  }
  grid.SetTitle(gridPath.substr(0, 80));
  const int32_t west = site.GetXMin(), south = site.GetYMin();
  if (!grid.SetXYZGrid(west, south, 1, west + (nx - 1) * spacing, south + (ny - 1) * spacing, nh * nd,
                       spacing, spacing, 1, nx, ny, nh * nd, 1))
    ShowMessage("SetXYZGrid failure");
  std::vector<float> xs(static_cast<size_t>(nx)), ys(static_cast<size_t>(ny));
  for (int32_t i = 0; i < nx; ++i) xs[i] = static_cast<float>(west + i * spacing);
  for (int32_t j = 0; j < ny; ++j) ys[j] = static_cast<float>(south + j * spacing);
  const float zero = 0.0f;
  bool ok = grid.FillAllRecords(&zero) && grid.WriteXCoordinates(xs.data()) &&
            grid.WriteYCoordinates(ys.data()) && grid.WriteAxisVector(3, d.m_heights.data()) &&
            grid.WriteAxisVector(4, d.m_directions.data());
  if (!ok) {
    ShowMessage(qvflow::Format("%s new errno : %d\n", gridPath.c_str(), grid.GetGridError()));
    grid.DiscardGrid();
    return false;
  }
  plat::AtomicWriter listing;
  if (!listing.Begin(listPath, true)) {
    ShowMessage("Could not create FRF file\n\n" +
                GetErrorNumberText(listing.Cause(), listPath, "CQvStreamCalc::SiteVel()"));
    grid.DiscardGrid();
    return false;
  }
  auto line = [&](const std::string& text) {
    const std::string out = qvflow::WithCrLf(text);
    std::fwrite(out.data(), 1, out.size(), listing.Stream());
  };
  line(qvflow::Format("%s - Anemometer Normalisation Velocity\n", listPath.c_str()));
  line("     Dir  Height UpstrZ0  RefVel\n");
  std::vector<float> values(static_cast<size_t>(nx) * ny);
  for (int32_t di = 1; di <= nd && ok; ++di) {
    const float dir = d.m_directions[static_cast<size_t>(di - 1)];
    std::string base = firstRunBase;
    base.replace(position - 3, 3, qvflow::Format("%03ld", static_cast<long>(di)));
    CGridData speed;
    if (!speed.OpenGrid(base + ".FVV", "", CDAFile::modeRead)) {
      ShowMessage("Could not open FVV file");
      ok = false;
      break;
    }
    for (int32_t h = 1; h <= nh && ok; ++h) {
      m_pUI->Pump();
      speed.SetLevel(h);
      // Cleared for each level so that site points outside the turned model grid read 0 and not
      // the previous level's values.
      std::fill(values.begin(), values.end(), 0.0f);
      SampleGridOnRotatedLattice(speed, 270.0f - dir, static_cast<float>(d.WEOrigin),
                                 static_cast<float>(d.SNOrigin), nx, static_cast<float>(west),
                                 static_cast<float>(spacing), ny, static_cast<float>(south),
                                 static_cast<float>(spacing), values.data(), m_nThreads);
      // The reference is the speed-up at the run's anemometer, by which the analysis and its
      // graphs normalise too, so that the site grid reads 1 there; an anemometer off the
      // model grid falls back to the grid's centre.
      float ref = std::numeric_limits<float>::quiet_NaN();
      SampleGridOnRotatedLattice(speed, 270.0f - dir, static_cast<float>(d.WEOrigin),
                                 static_cast<float>(d.SNOrigin), 1, static_cast<float>(d.East),
                                 1.0f, 1, static_cast<float>(d.North), 1.0f, &ref, 1);
      // Still NaN means the sampling did not reach the anemometer. Should the centre lie outside
      // as well, the reference becomes 0.
      if (std::isnan(ref)) {
        ref = static_cast<float>(speed.GetValueAt(static_cast<double>(d.WEOrigin),
                                                  static_cast<double>(d.SNOrigin)));
        if (speed.GetOutsideFlag()) ref = 0.0f;
      }
      const size_t u = static_cast<size_t>(di - 1);
      // Listed before the substitution below, so the listing shows the reference as found.
      line(qvflow::Format("%8.3f %7.2f %7.4f %7.4f\n", dir, d.m_heights[static_cast<size_t>(h - 1)],
                  u < m_upstreamZ0.size() ? m_upstreamZ0[u] : d.Z0Upstream, ref));
      // A reference below 0.01 is replaced by 1, which leaves the level unnormalised and avoids
      // dividing by almost nothing. Otherwise a site value of 1.5 with a reference of 1.25 is
      // stored as 1.2.
      if (ref < 0.01f) ref = 1.0f;
      for (float& v : values) v /= ref;
      // Heights run fastest within a direction: with 3 heights, direction 2 at height 1 is level
      // 4.
      grid.SetLevel((di - 1) * nh + h);
      for (int32_t j = 0; j < ny && ok; ++j) ok = grid.WriteRow(j + 1, values.data() + static_cast<size_t>(j) * nx);
    }
    speed.CloseGrid();
  }
  // The earlier results stay unless every level reached the new files.
  if (!ok) {
    listing.Abandon();
    grid.DiscardGrid();
    return false;
  }
  // The grid is closed before the listing is committed, so a grid that fails to close leaves the
  // earlier listing in place.
  if (!grid.CloseGrid(true)) {
    listing.Abandon();
    ShowMessage(qvflow::Format("%s new errno : %d\n", gridPath.c_str(), grid.GetGridError()));
    return false;
  }
  if (!listing.Commit()) {
    ShowMessage("Could not create FRF file\n\n" +
                GetErrorNumberText(listing.Cause(), listPath, "CQvStreamCalc::SiteVel()"));
    return false;
  }
  return true;
}
