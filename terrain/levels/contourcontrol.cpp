/*
 * Turns one control's contour settings into a table of line levels and parallel tables of shade
 * levels, colour indices and colours. Settings go out through GetSettings to an editor callback
 * shared by all controls and come back through ApplySettings; SetLevels then rebuilds the tables,
 * linear or logarithmic. The line routines run first and end by computing the shades, because
 * linear shading can fall back on the line interval and range. Those settings stay unscaled and
 * the unit factor is multiplied into the finished tables, so a rebuild does not scale twice.
 */
#include "terrain/levels/contourcontrol.h"

#include "platform/messagebox.h"
#include "terrain/levels/colourscale.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Used as an absolute tolerance, not relative to the size of the values compared.
constexpr double kEpsilon = 2.220446049250313e-16;
constexpr uint32_t kTransparentWhite = 0x00FFFFFFu;

// The callback is built on first use and is empty until SetSettingsEditor stores one; EditSettings
// then skips the editing step.
CContourControl::SettingsEditor& Editor() {
  static CContourControl::SettingsEditor editor;
  return editor;
}

// Level and band counts beyond these come only from settings that make no sense (an
// interval far below the range); they are not allocated.
constexpr int32_t kMaxLineLevels = 1000000;
constexpr int32_t kMaxShadeBands = 65536;

// The integer part, saturated so that absurd ratios cannot overflow.
int32_t Trunc(double v) {
  // Only NaN differs from itself. It must be caught here because converting it to an integer is
  // undefined.
  if (!(v == v)) return 0;
  // The limit of 2^30 is half the int32_t range, so callers can still add small counts to a
  // saturated result. The cast rounds towards zero, which the bracketing functions below correct
  // for.
  return static_cast<int32_t>(std::clamp(v, -1073741824.0, 1073741824.0));
}

// Multiples of an interval this far from zero are beyond the integer range: the steps
// towards them would not end.
constexpr double kMultipleLimit = 1073741824.0 - 2;

// The multiples t and v of the interval that bracket the data range (lines without a
// limit): t I is the first level at or above the minimum, v I the last at or below the
// maximum, with at least two levels. False for a minimum above the integer range or a
// maximum below it: the steps towards them would not end.
bool BracketRange(double dataMin, double dataMax, double interval, int32_t& t, int32_t& v) {
  t = v = 0;
  // Written as a negated "in range" test so that a NaN ratio is refused too.
  if (!(dataMin / interval < kMultipleLimit && dataMax / interval > -kMultipleLimit)) return false;
  t = Trunc(dataMin / interval);
  v = Trunc(dataMax / interval);
  // Example: data 12 to 48 at interval 10 gives t = 1 and v = 4; 12 > 10 moves t to 2, while 40 is
  // within the maximum, so the levels are 20, 30 and 40.
  if (v > t + 1) {
    while (dataMin > t * interval) ++t;
    while (v * interval > dataMax) --v;
  } else {
    // Too narrow a range for two inner levels: t stays at the truncated multiple, so the first
    // level may lie below the minimum. Data 12 to 18 at interval 10 gives levels 10 and 20.
    v = t + 1;
  }
  return true;
}

// First multiple a at or below the start, last multiple d at or above the end. False
// when the multiples lie beyond the integer range: the steps towards them would not end.
bool ShadeMultiples(double start, double end, double interval, int32_t& a, int32_t& d) {
  if (!(std::fabs(start / interval) < kMultipleLimit && std::fabs(end / interval) < kMultipleLimit))
    return false;
  // Truncation rounds a negative start upwards, so the loop steps down: -25 at interval 10 gives
  // -2, then -3. The end is treated the other way round: 25 gives 2, then 3.
  a = Trunc(start / interval);
  while (a * interval > start) --a;
  d = Trunc(end / interval);
  while (end > d * interval) ++d;
  return true;
}

// A positive width as m 10^p with 1 <= m < 10. Widths of sane data take the steps of ten
// they always took, bit for bit; a width far beyond them jumps by its logarithm first, so
// that the steps stay few. False for a width that is no finite positive number, which no
// steps bring into a decade.
bool ScaleToDecade(double& h, int& p) {
  p = 0;
  if (!(h > 0) || !std::isfinite(h)) return false;
  if (h >= 1e30 || h < 1e-30) {
    // Rounding in the logarithm or the power may leave h just outside the decade; the loops below
    // still put that right.
    p = static_cast<int>(std::floor(std::log10(h)));
    h /= std::pow(10.0, p);
  }
  // h and p change together so that h times 10^p stays the original width: 250 becomes 2.5 with p
  // = 2, and 0.03 becomes 3 with p = -2.
  while (h >= 10) {
    h /= 10;
    ++p;
  }
  while (h < 1) {
    h *= 10;
    --p;
  }
  return true;
}

// Extra bands below Index1 until the colour index reaches 0, and above Index2 until it
// reaches 255.
int32_t BandsBelow(int32_t index1, double g) {
  // Example: index1 20 and g 8 give 20, 12, 4 and then a value below zero, so b is 3. With g = 0
  // the index would not move, and the cap of 256 ends the loop.
  int32_t b = 0;
  while (Trunc(index1 - b * g + 0.5) > 0 && b < 256) ++b;
  return b;
}

// Mirror of BandsBelow: index2 240 and g 8 give 240, 248 and 256, so u is 2. The same cap covers g
// = 0.
int32_t BandsAbove(int32_t index2, double g) {
  int32_t u = 0;
  while (Trunc(u * g + index2 + 0.5) < 255 && u < 256) ++u;
  return u;
}

}  // namespace

void CContourControl::SetSettingsEditor(SettingsEditor editor) { Editor() = std::move(editor); }

CContourControl::CContourControl() = default;

CContourControl::~CContourControl() {
  FreeLineLevels();
  FreeShadeArrays();
}

void CContourControl::FreeLineLevels() {
  m_pLineLevels.clear();
  m_nLineLevelCount = 0;
}

void CContourControl::FreeShadeArrays() {
  m_pShadeLevels.clear();
  m_pColourIndices.clear();
  m_ppShadeColours.clear();
  m_nShadeCount = 0;
}

// The three arrays are indexed together and must keep the length m_nShadeCount. n must not be
// negative, since it is cast to an unsigned size.
void CContourControl::AllocShadeArrays(int32_t n) {
  m_nShadeCount = n;
  m_pShadeLevels.assign(static_cast<size_t>(n), 0.0);
  m_pColourIndices.assign(static_cast<size_t>(n), 0);
  m_ppShadeColours = AllocColourArray(n);
}

// Also overwrites the stored factor with 1 when scaling is off, so the earlier factor is lost
// until it is set again.
double CContourControl::UnitFactorInForce() {
  if (!m_bScaled) m_dUnitFactor = 1.0;
  return m_dUnitFactor;
}

ContourSettings CContourControl::GetSettings() {
  ContourSettings s;
  s.Grid = m_bGrid;
  s.Display = m_bLines;
  s.Limit = m_bLimit;
  s.All = m_bAllLevels;
  s.Interval = m_dLineInterval;
  s.Minimum = m_dLineMin;
  s.Maximum = m_dLineMax;
  s.Width = m_nLineWidth;
  s.Type = m_nLineType;
  s.Label = m_bLabels;
  s.LabelInterval = m_nLabelInterval;
  s.LabelWidth = m_nLabelLineWidth;
  s.LabelType = m_nLabelLineType;
  s.Colour = m_crLineColour;
  s.ShadeDisplay = m_bShading;
  s.Full = m_bOpaque;
  s.AND = m_bAndBlend;
  // Bits of m_nShadeFlags: 1 is the start limit, 2 the end limit, 4 the block setting.
  // ApplySettings packs them in the same way.
  s.Block = (m_nShadeFlags & 4) ? 1 : 0;
  s.Transparency = m_nTransparency;
  s.Intensity = m_nIntensity;
  s.Index1 = m_nStartIndex;
  s.Index2 = m_nEndIndex;
  s.IntervalType = m_nShadeIntervalType;
  s.ShadeInterval = m_dShadeInterval;
  s.ShadeMinimum = m_dShadeMin;
  s.ShadeMaximum = m_dShadeMax;
  s.StartLimit = (m_nShadeFlags & 1) ? 1 : 0;
  s.EndLimit = (m_nShadeFlags & 2) ? 1 : 0;
  s.DataMinimum = m_dDataMin;
  s.DataMaximum = m_dDataMax;
  s.ColourScale = m_nColourScale;
  // Points at the control's own scales, not a copy: changes made through it take effect even if
  // the edit is cancelled, and the settings must not outlive the control.
  s.ColourScales = &m_ColourScales;
  return s;
}

// Stores the settings but computes no levels; the caller has to run SetLevels afterwards, as
// EditSettings does.
void CContourControl::ApplySettings(const ContourSettings& s) {
  m_bLines = s.Display;
  m_bLimit = s.Limit;
  m_bAllLevels = s.All;
  m_dLineInterval = s.Interval;
  // Without a limit the range is derived from the data when the levels are computed, so the values
  // passed in are ignored.
  if (s.Limit) {
    m_dLineMin = s.Minimum;
    m_dLineMax = s.Maximum;
  }
  m_nLineWidth = s.Width;
  m_nLineType = s.Type;
  m_bLabels = s.Label;
  m_nLabelInterval = s.LabelInterval;
  m_nLabelLineWidth = s.LabelWidth;
  m_nLabelLineType = s.LabelType;
  m_crLineColour = s.Colour;
  if (m_bGrid) {
    double interval = s.ShadeInterval;
    // Type 0 follows the line interval and type 1 the labelled lines: every 5th line at interval
    // 10 gives 50. Other types keep the interval passed in. This relies on the line interval
    // having been stored above.
    if (s.IntervalType == 0)
      interval = m_dLineInterval;
    else if (s.IntervalType == 1)
      interval = m_nLabelInterval * m_dLineInterval;
    int32_t flags = (s.StartLimit ? 1 : 0) | (s.EndLimit ? 2 : 0) | (s.Block ? 4 : 0);
    // Both change flags compare new values with old members, so they must be worked out before the
    // assignments below.
    m_bShadeChanged =
        (s.ColourScale != m_nColourScale || s.Index1 != m_nStartIndex || s.Index2 != m_nEndIndex ||
         s.IntervalType != m_nShadeIntervalType || s.ShadeMinimum != m_dShadeMin ||
         s.ShadeMaximum != m_dShadeMax || interval != m_dShadeInterval || flags != m_nShadeFlags)
            ? 1
            : 0;
    m_bBlendChanged = (s.Full != m_bOpaque || s.AND != m_bAndBlend ||
                       s.Transparency != m_nTransparency || s.Intensity != m_nIntensity)
                          ? 1
                          : 0;
    m_bShading = s.ShadeDisplay;
    m_bOpaque = s.Full;
    m_bAndBlend = s.AND;
    m_nTransparency = s.Transparency;
    m_nIntensity = s.Intensity;
    m_nStartIndex = s.Index1;
    m_nEndIndex = s.Index2;
    m_nShadeIntervalType = s.IntervalType;
    m_dShadeInterval = interval;
    m_dShadeMin = s.ShadeMinimum;
    m_dShadeMax = s.ShadeMaximum;
    m_nShadeFlags = flags;
    m_nColourScale = s.ColourScale;
    m_bVisible = (m_bLines || m_bShading) ? 1 : 0;
  }
  m_bChanged = 1;
}

void CContourControl::EditSettings() {
  if (Editor()) {
    // Cleared first, so after an edit it is 1 only if the editor returned true and ApplySettings
    // ran.
    m_bChanged = 0;
    ContourSettings s = GetSettings();
    if (m_bGrid) m_ColourScales.GetScale(m_nColourScale);
    if (Editor()(s)) ApplySettings(s);
  }
  m_ColourScales.GetScale(m_nColourScale);
  // Runs after a cancelled edit too. The forced call lets the question about too many levels
  // appear even when the contours are not visible.
  SetLevels(true);
}

void CContourControl::SetLevels(bool force) {
  if (m_bLogarithmic)
    ComputeLogLineLevels();
  else
    ComputeLineLevels();
  if (m_nLineLevelCount > 100 && !m_pLineLevels.empty() && (force || m_bVisible)) {
    plat::Answer a = plat::MessageBox(
        "There are over 100 contour intervals.\n\nDo you want the contour levels reset to "
        "defaults?",
        {}, plat::Buttons::YesNo, plat::Icon::Question);
    if (a == plat::IdYes) {
      // An interval of 0 with no limit makes the linear routine pick a round interval, and the
      // logarithmic one its fixed table of five levels a decade.
      FreeLineLevels();
      m_dLineInterval = 0;
      m_bLimit = 0;
      if (m_bLogarithmic)
        ComputeLogLineLevels();
      else
        ComputeLineLevels();
      // The line routine has already built shades from the old shade settings, so these are
      // replaced by the new line values and the shades are built again.
      m_dShadeInterval = m_dLineInterval;
      m_dShadeMin = m_dLineMin;
      m_dShadeMax = m_dLineMax;
      if (m_bLogarithmic)
        ComputeLogShadeLevels();
      else
        ComputeShadeLevels();
    }
  }
}

void CContourControl::ResetLevels() {
  m_nLineLevelCount = 0;
  m_dLineInterval = 0;
  m_bLimit = 0;
  SetLevels(false);
  // SetLevels has already built the shades, so a second pass is needed only where the shade
  // settings differ from the new line settings.
  if (std::fabs(m_dShadeInterval - m_dLineInterval) > kEpsilon ||
      std::fabs(m_dShadeMin - m_dLineMin) > kEpsilon || std::fabs(m_dShadeMax - m_dLineMax) > kEpsilon) {
    m_dShadeInterval = m_dLineInterval;
    m_dShadeMin = m_dLineMin;
    m_dShadeMax = m_dLineMax;
    if (m_bLogarithmic)
      ComputeLogShadeLevels();
    else
      ComputeShadeLevels();
  }
}

void CContourControl::ComputeLineLevels() {
  FreeLineLevels();
  const double interval = m_dLineInterval;
  // Stays in force for flat data without a limit: with no interval set, that gives levels from 0
  // to 1 in steps of 0.1.
  double lo = 0, hi = 1;
  if (interval <= 0 && m_bLimit) {
    double w = m_dLineMax - m_dLineMin;
    // Widened by a hundredth at each end so that a level falling exactly on a limit is not lost to
    // rounding.
    lo = m_dLineMin - w / 100;
    hi = m_dLineMax + w / 100;
  } else if (m_dDataMax - m_dDataMin > kEpsilon) {
    double w = m_dDataMax - m_dDataMin;
    lo = m_dDataMin - w / 100;
    hi = m_dDataMax + w / 100;
  }
  std::vector<double> levels;
  double h = (hi - lo) / 10;
  int p = 0;
  if (interval > 0 && m_bLimit) {
    // The extra 1.1 intervals count both ends and leave a tenth for rounding: 0 to 50 at interval
    // 10 gives 61 / 10, so 6 levels. A maximum below the minimum by more than a tenth of an
    // interval gives none.
    int32_t count =
        std::min(kMaxLineLevels, Trunc((m_dLineMax - m_dLineMin + 1.1 * interval) / interval));
    for (int32_t k = 0; k < count; ++k) levels.push_back(m_dLineMin + k * interval);
  } else if (interval > 0) {
    int32_t t = 0, v = 0;
    if (BracketRange(m_dDataMin, m_dDataMax, interval, t, v)) {
      m_dLineMin = t * interval;
      m_dLineMax = v * interval;
      double level = m_dLineMin;
      const int32_t count =
          static_cast<int32_t>(std::min<int64_t>(kMaxLineLevels, int64_t{v} - t + 1));
      for (int32_t k = 0; k < count; ++k, level += interval) levels.push_back(level);
    }
  } else if (hi - lo > 1e-8 && ScaleToDecade(h, p)) {
    // Rounds a tenth of the range down to 1, 2 or 5 times a power of ten. Data 100 to 340 widens
    // to 97.6 to 342.4, so h is 2.448 with p = 1 and the interval 20; the first multiple, 80,
    // moves up to 100 and the levels run to 340.
    double chosen = (h < 2 ? 1.0 : h < 5 ? 2.0 : 5.0) * std::pow(10.0, p);
    double first = Trunc(lo / chosen) * chosen;
    if (first < lo) first += chosen;
    // At most about 26 levels are expected. The bound also ends the loop when the interval is too
    // small to change a large level value.
    int32_t room = std::max(50, Trunc((hi - lo) / chosen + 2));
    for (double level = first; level <= hi && static_cast<int32_t>(levels.size()) < room;
         level += chosen)
      levels.push_back(level);
    m_dLineInterval = chosen;
    if (!levels.empty()) {
      m_dLineMin = levels.front();
      m_dLineMax = levels.back();
    }
  } else {
    m_bLimit = 0;
    m_dLineMin = m_dLineMax = 0;
  }
  // Reached when the interval or range yields no level. The interval goes back to 0, so the next
  // call chooses one itself; the shades are still rebuilt to replace the old table.
  if (levels.empty()) {
    m_bLimit = 0;
    m_dLineInterval = 0;
    m_dLineMin = m_dLineMax = 0;
    ComputeShadeLevels();
    return;
  }
  double u = UnitFactorInForce();
  for (double& l : levels) l *= u;
  m_pLineLevels = std::move(levels);
  m_nLineLevelCount = static_cast<int32_t>(m_pLineLevels.size());
  ComputeShadeLevels();
}

void CContourControl::FillShadeColours(bool sea, bool lighten) {
  const CColourScale* scale = m_ColourScales.GetCurrent();
  const int32_t n = m_nShadeCount;
  for (int32_t k = 0; k < n; ++k) {
    // A limited end is left transparent: the entry below the first level, and at the top both the
    // last level of the range and the entry beyond it. A sea band at the bottom keeps its colour.
    if ((k == 0 && (m_nShadeFlags & 1) && !sea) || (k >= n - 2 && (m_nShadeFlags & 2))) {
      m_ppShadeColours[static_cast<size_t>(k)] = kTransparentWhite;
      continue;
    }
    int32_t index = m_pColourIndices[static_cast<size_t>(k)];
    int32_t r, g, b;
    if (scale && scale->GetColourCount() > 0) {
      uint32_t c = scale->GetColour(index);
      r = (c >> 16) & 0xFF;
      g = (c >> 8) & 0xFF;
      b = c & 0xFF;
    } else {
      // Without a usable scale the index itself serves as a grey value.
      r = g = b = std::clamp(index, 0, 255);
    }
    if (lighten && (m_bBackgroundMap || !m_bOpaque)) {
      // Moves each channel towards white: at intensity 50 a value of 55 becomes 55 + 200 * 50 /
      // 100 = 155. Intensity 100 leaves it unchanged and 0 gives white.
      r = r + (255 - r) * (100 - m_nIntensity) / 100;
      g = g + (255 - g) * (100 - m_nIntensity) / 100;
      b = b + (255 - b) * (100 - m_nIntensity) / 100;
    }
    m_ppShadeColours[static_cast<size_t>(k)] =
        0xFF000000u | (static_cast<uint32_t>(r & 0xFF) << 16) |
        (static_cast<uint32_t>(g & 0xFF) << 8) | static_cast<uint32_t>(b & 0xFF);
  }
}

void CContourControl::ComputeShadeLevels() {
  FreeShadeArrays();
  double interval = m_dShadeInterval;
  // A zero interval is replaced by the line interval, else a tenth of the shade range, else 1, and
  // stored. This must precede the divisions below.
  if (std::fabs(interval) < kEpsilon) {
    if (std::fabs(m_dLineInterval) > kEpsilon)
      interval = m_dLineInterval;
    else if (std::fabs(m_dShadeMax - m_dShadeMin) > 2.220446049250313e-14)
      interval = (m_dShadeMax - m_dShadeMin) / 10;
    else
      interval = 1;
    m_dShadeInterval = interval;
  }
  if (m_dShadeMax - m_dShadeMin < kEpsilon) {
    if (m_dLineMax - m_dLineMin > kEpsilon) {
      m_dShadeMin = m_dLineMin;
      m_dShadeMax = m_dLineMax;
    } else {
      m_dShadeMin = 0;
      m_dShadeMax = 10;
    }
  }
  // Placed after the defaults, so the interval and range are filled in even while shading is off.
  if (!m_bShading) return;
  // A negative interval steps as its size does; one far below the range gives no table.
  interval = std::fabs(interval);
  if (!((m_dShadeMax - m_dShadeMin) / interval < kMaxShadeBands)) return;
  const CColourScale* scale = m_ColourScales.GetCurrent();
  // With a sea colour in the scale, index 0 is kept for the sea and the other bands are clamped to
  // 1 or more.
  const int32_t seaClamp = (scale && scale->SeaColour) ? 1 : 0;
  const bool sea = seaClamp && m_nStartIndex == 0 && std::fabs(m_dShadeMin) < kEpsilon;
  int32_t a = 0, d = 0;
  if (!ShadeMultiples(m_dShadeMin + kEpsilon, m_dShadeMax + kEpsilon, interval, a, d)) return;
  if (sea) a = 0;
  // At least 2, so the division for g cannot be by zero even when the range spans a single
  // interval.
  const int32_t m = std::max(d - a, 2);
  const double g = std::abs(m_nEndIndex - m_nStartIndex) / static_cast<double>(m);
  const int32_t below = ((m_nShadeFlags & 1) || sea) ? 0 : BandsBelow(m_nStartIndex, g);
  const int32_t above = (m_nShadeFlags & 2) ? 0 : BandsAbove(m_nEndIndex, g);
  const bool shift = sea && interval > 0.01;
  // Example without sea: range 0 to 100, interval 10, indices 20 to 220 give m = 10, g = 20, one
  // band below and two above. So c is 14 and n is 16, with levels from -20 to 130.
  const int32_t c = m + 1 + below + above + (shift ? 1 : 0);
  const int32_t n = c + 2;
  AllocShadeArrays(n);
  auto& level = m_pShadeLevels;
  auto& index = m_pColourIndices;
  for (int32_t i = 0; i < c; ++i) {
    int32_t j = i - below;
    int32_t q = a - below + i;
    if (sea && i == 0) {
      level[1] = 0;
      index[1] = 0;
      continue;
    }
    // A sea table starts 0, 0.01 and then goes on with the multiples, so only values up to 0.01
    // get the sea index. The extra level takes a slot, hence the step back by one when shift is
    // set.
    if (sea && i == 1) {
      level[2] = 0.01;
      index[2] = 1;
      continue;
    }
    if (shift) {
      --q;
      --j;
    }
    level[static_cast<size_t>(i + 1)] = q * interval;
    index[static_cast<size_t>(i + 1)] =
        std::clamp(Trunc(j * g + m_nStartIndex + 0.5), seaClamp, 255);
  }
  // The outermost entries extend the table by one interval at each end. They are derived from
  // their neighbours, so the loop must have finished.
  level[0] = level[1] - interval;
  index[0] = Trunc(index[1] - g + 0.5);
  if (index[0] < seaClamp) index[0] = sea ? 0 : seaClamp;
  level[static_cast<size_t>(n - 1)] = level[static_cast<size_t>(n - 2)] + interval;
  index[static_cast<size_t>(n - 1)] =
      std::min(255, Trunc(index[static_cast<size_t>(n - 2)] + g + 0.5));
  // Scaled last, because the steps above work in unscaled intervals.
  double u = UnitFactorInForce();
  for (double& l : level) l *= u;
  FillShadeColours(sea, true);
}

void CContourControl::ComputeLogLineLevels() {
  FreeLineLevels();
  const double u = UnitFactorInForce();
  m_dLineMin = std::clamp(m_dLineMin, 1e-4, 10.0);
  m_dLineMax = std::clamp(m_dLineMax, 1e-4, 10.0);
  // The raw range carries the unit factor, unlike the line range, so its bounds are multiplied by
  // u.
  m_dRawMin = std::clamp(m_dRawMin, u * 1e-4, u * 10);
  m_dRawMax = std::clamp(m_dRawMax, u * 1e-4, u * 10);
  if (m_dRawMin >= m_dRawMax) {
    m_dRawMin = u * 1e-4;
    m_dRawMax = u * 10;
  }
  const double interval = m_dLineInterval;
  std::vector<double> levels;
  // The interval is a step in log10 here: 0.5 gives two levels a decade. Values up to 2.1e-4
  // select a fixed table instead, with five levels a decade up to 1.1e-4 and three above that.
  if (interval > 2.1e-4) {
    double logMin = std::log10(m_dLineMin);
    double logMax = std::log10(m_dLineMax);
    double dataMin = std::log10(m_dRawMin / u);
    double dataMax = std::log10(m_dRawMax / u);
    int32_t count = 0;
    if (m_bLimit) {
      count = std::min(kMaxLineLevels, Trunc((logMax - logMin + 1.1 * interval) / interval));
    } else {
      int32_t t = 0, v = 0;
      // The result needs no check: the logarithms lie between -4 and 1 and the interval exceeds
      // 2.1e-4, so the ratios stay far inside the limit. Data 0.002 to 3 at interval 0.5 gives t =
      // -5 and v = 0, six levels from 10^-2.5 to 1.
      BracketRange(dataMin, dataMax, interval, t, v);
      logMin = t * interval;
      logMax = v * interval;
      count = std::min(kMaxLineLevels, v - t + 1);
    }
    for (int32_t k = 0; k < count; ++k) levels.push_back(std::pow(10.0, logMin + k * interval));
    m_dLineMin = std::pow(10.0, logMin);
    m_dLineMax = std::pow(10.0, logMax);
    m_dDataMin = m_dRawMin / u;
    m_dDataMax = m_dRawMax / u;
  } else {
    // A fixed table covers the whole span, so the line, data and raw ranges are all set to match
    // it.
    m_dLineMin = m_dDataMin = 1e-4;
    m_dLineMax = m_dDataMax = 10;
    m_dRawMin = u * 1e-4;
    m_dRawMax = u * 10;
    int32_t count = 0;
    levels = BuildLogLevelTable(interval <= 1.1e-4 ? 5 : 3, count, false);
  }
  for (double& l : levels) l *= u;
  m_pLineLevels = std::move(levels);
  m_nLineLevelCount = static_cast<int32_t>(m_pLineLevels.size());
  ComputeLogShadeLevels();
}

void CContourControl::ComputeLogShadeLevels() {
  FreeShadeArrays();
  if (!m_bShading) return;
  m_dShadeMin = std::clamp(m_dShadeMin, 1e-4, 10.0);
  m_dShadeMax = std::clamp(m_dShadeMax, 1e-4, 10.0);
  const CColourScale* scale = m_ColourScales.GetCurrent();
  const int32_t seaClamp = (scale && scale->SeaColour) ? 1 : 0;
  const double interval = m_dShadeInterval;
  bool sea = false;
  if (interval > 2.1e-4) {
    const double lo = std::log10(m_dShadeMin);
    const double hi = std::log10(m_dShadeMax);
    // The sea band applies when the range starts at 10^-3.6, about 0.00025, or lower; the
    // multiples then start from -4.
    sea = seaClamp && m_nStartIndex == 0 && lo <= -3.6;
    int32_t a = 0, d = 0;
    if (!ShadeMultiples(sea ? -4.0 : lo + kEpsilon, hi + kEpsilon, interval, a, d)) return;
    const int32_t m = std::max(d - a, 2);
    const double g = std::abs(m_nEndIndex - m_nStartIndex) / static_cast<double>(m);
    const int32_t below = ((m_nShadeFlags & 1) || sea) ? 0 : BandsBelow(m_nStartIndex, g);
    const int32_t above = (m_nShadeFlags & 2) ? 0 : BandsAbove(m_nEndIndex, g);
    const int32_t n = below + above + m + 3;
    AllocShadeArrays(n);
    auto& level = m_pShadeLevels;
    auto& index = m_pColourIndices;
    for (int32_t i = 0; i <= n - 3; ++i) {
      level[static_cast<size_t>(i + 1)] = (a - below + i) * interval;
      index[static_cast<size_t>(i + 1)] =
          std::clamp(Trunc((i - below) * g + m_nStartIndex + 0.5), seaClamp, 255);
    }
    if (sea) {
      // The first multiple can fall below -4: interval 0.3 gives -4.2. The sea level is pinned
      // before the entry below it is derived.
      level[1] = -4;
      index[1] = 0;
    }
    level[0] = level[1] - interval;
    index[0] = Trunc(index[1] - g + 0.5);
    if (index[0] < seaClamp) index[0] = sea ? 0 : seaClamp;
    level[static_cast<size_t>(n - 1)] = level[static_cast<size_t>(n - 2)] + interval;
    index[static_cast<size_t>(n - 1)] =
        std::min(255, Trunc(index[static_cast<size_t>(n - 2)] + g + 0.5));
    // Levels are logarithms up to this point, so the end entries lie one interval away in log10, a
    // constant factor in value.
    for (double& l : level) l = std::pow(10.0, l);
  } else {
    m_dShadeMin = 1e-4;
    m_dShadeMax = 10;
    int32_t n = 0;
    // The table brings its own end entries, so n is 28 or 18 and n - 3 is the number of steps
    // between the first and last real level, 25 or 15. Indices 0 to 255 over 25 steps give g =
    // 10.2.
    std::vector<double> table = BuildLogLevelTable(interval <= 1.1e-4 ? 5 : 3, n, true);
    AllocShadeArrays(n);
    m_pShadeLevels = std::move(table);
    const double g = std::abs(m_nEndIndex - m_nStartIndex) / static_cast<double>(n - 3);
    for (int32_t i = 0; i <= n - 3; ++i)
      m_pColourIndices[static_cast<size_t>(i + 1)] =
          std::clamp(Trunc(i * g + m_nStartIndex + 0.5), 0, 255);
    m_pColourIndices[0] = 0;
    m_pColourIndices[static_cast<size_t>(n - 1)] = 255;
  }
  FillShadeColours(sea, false);
  double u = UnitFactorInForce();
  for (double& l : m_pShadeLevels) l *= u;
}

// Entries start as opaque black; a negative count gives an empty array.
std::vector<uint32_t> AllocColourArray(int32_t n) {
  return std::vector<uint32_t>(static_cast<size_t>(std::max(n, 0)), 0xFF000000u);
}

// Builds five decades from 1e-4 and closes them with 10. A kind other than 3 gives five levels a
// decade. The count returned includes the end entries when they are asked for.
std::vector<double> BuildLogLevelTable(int32_t kind, int32_t& count, bool withEnds) {
  const std::vector<double> firstDecade = kind == 3
                                              ? std::vector<double>{1e-4, 2e-4, 5e-4}
                                              : std::vector<double>{1e-4, 2e-4, 3e-4, 5e-4, 7e-4};
  std::vector<double> table;
  std::vector<double> decade = firstDecade;
  for (int p = 0; p < 5; ++p) {
    table.insert(table.end(), decade.begin(), decade.end());
    for (double& v : decade) v *= 10;
  }
  table.push_back(10.0);
  if (withEnds) {
    // The first and last levels are repeated as end entries, so this table has the same layout as
    // the computed ones, with real levels from entry 1 to n - 2.
    table.insert(table.begin(), table.front());
    table.push_back(table.back());
  }
  count = static_cast<int32_t>(table.size());
  return table;
}
