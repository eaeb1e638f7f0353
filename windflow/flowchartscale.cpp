/*
 * Turns a result quantity and the range of its data into a window of values, numbered colour bands
 * and a title. SetFlowValueScale takes the custom window or fits the default one to the data, and
 * SetBands then derives the band numbers from window and step, so a change to either needs
 * SetBands again. FlowChartBands places the bands by those numbers and takes their colours from
 * FlowChartRamp. Titles are built apart from the scale and pass through FlowChartPlaceholders
 * last.
 */
#include "windflow/flowchartscale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Falls from 255 at t = 0 to 0 at t = 1, rounded to the nearest whole; t must stay within 0 to 1,
// or the result no longer fits the byte Rgb gives it.
int32_t RampFall(double t, double power) {
  return 255 - static_cast<int32_t>(std::floor(std::pow(t, power) * 255.0 + 0.5));
}

uint32_t Rgb(int32_t r, int32_t g, int32_t b) {
  return 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

// A band number, held within what 64 bits hold (and 0 for no number).
int64_t BandNumber(double v) {
  if (!(v == v)) return 0;
  return static_cast<int64_t>(std::clamp(std::trunc(v), -9.0e18, 9.0e18));
}

// The factors 1.001 and 0.999 keep rounding in the division from shifting a band number by one.
// For 0 to 200 in steps of 20 the first is 0 and the last 220 x 0.999 / 20 = 10.989, cut to 10,
// which makes 11 bands.
void SetBands(CQvChartScale& s) {
  s.firstBand = BandNumber(s.minimum * 1.001 / s.step);
  s.lastBand = BandNumber((s.maximum + s.step) * 0.999 / s.step);
  s.bandCount = static_cast<int32_t>(std::clamp<int64_t>(s.lastBand - s.firstBand + 1, 0, kMaxChartDivisions + 2));
}

// Moves the window by whole steps; a far window is reached in one move, not step by step.
// The count stays a real: a far window's would not fit 64 bits.
void Shift(CQvChartScale& s, double by, double count) {
  s.minimum += by * count;
  s.maximum += by * count;
}

}  // namespace

// Runs from black through blue, cyan, green, yellow and red to nearly white at 249, then a flat
// light grey; a must not be negative.
uint32_t FlowChartRamp(int32_t a) {
  if (a < 48) return Rgb(0, 0, RampFall(1.0 - a / 47.0, 1.5));
  if (a <= 112) return Rgb(0, (160 * a - 7680) / 65 + 95, 255);
  if (a <= 127) return Rgb(0, 255, RampFall((a - 113) / 15.0, 1.5));
  if (a <= 142) return Rgb(RampFall(1.0 - (a - 128) / 15.0, 1.5), 255, 0);
  if (a <= 207) return Rgb(255, (208 - a) * 160 / 65 + 95, 0);
  if (a <= 249) {
    const int32_t c = RampFall(1.0 - (a - 208) / 47.0, 2.0);
    return Rgb(255, c, c);
  }
  return Rgb(230, 230, 230);
}

CQvChartScale DefaultChartScale(int32_t quantity) {
  CQvChartScale s;
  switch (quantity) {
    case 1:
    case 2: s.minimum = 0, s.maximum = 10, s.step = 1; break;
    case 3: s.minimum = 0, s.maximum = 200, s.step = 20; break;
    case 4: s.minimum = 0, s.maximum = 1000, s.step = 100; break;
    case 5: s.minimum = 0, s.maximum = 1, s.step = 0.1; break;
    case 6: s.minimum = 0, s.maximum = 2, s.step = 0.2; break;
    default: break;
  }
  return s;
}

std::string SetFlowValueScale(CQvChartScale& scale, int32_t quantity, const CQvChartCustomScale& custom,
                              double dataMin, double dataMax) {
  if (custom.on) {
    const double divisions = (custom.maximum - custom.minimum) / custom.increment;
    // Both tests are negated so that NaN is refused too; the 1e-9 admits 100 divisions that
    // rounding puts a hair above 100.
    if (!(custom.increment > 0) || !(divisions <= kMaxChartDivisions * (1 + 1e-9)))
      return "The increment gives more than 100 divisions";
    scale.minimum = custom.minimum;
    scale.maximum = custom.maximum;
    scale.step = custom.increment;
    SetBands(scale);
    return {};
  }
  CQvChartScale s = DefaultChartScale(quantity);
  const double base = s.step;
  const double dmin = std::max(dataMin, 0.0), dmax = dataMax;
  if (std::isfinite(dmin) && std::isfinite(dmax) && !(s.maximum >= dmax && dmin >= s.minimum)) {
    bool covered = false;
    // The first multiple whose ten steps span the data wins: 3 to 27 for quantity 1 spans 24,
    // which passes over 10, 15 and 20 and takes step 3, window 0 to 30.
    for (double f : {1.0, 1.5, 2.0, 3.0, 4.0, 5.0, 10.0}) {
      s.step = f * base;
      s.maximum = s.minimum + 10 * s.step;
      if (10 * s.step >= dmax - dmin) {
        covered = true;
        break;
      }
    }
    if (!covered) {
      s.maximum = s.minimum + 100 * base;
      s.step = base;
    } else {
      if (s.minimum > dmin && s.minimum > 0) {
        const double far = (s.minimum - std::max(dmin, 0.0)) / base;
        if (far > 1e6) Shift(s, -base, std::trunc(far));
        // A step too small to move a far window ends the walk.
        for (double was = NAN; s.minimum > dmin && s.minimum > 0 && s.minimum != was;) {
          was = s.minimum;
          Shift(s, -base, 1);
        }
      }
      if (dmax > s.maximum) {
        const double far = (dmax - s.maximum) / base;
        if (far > 1e6) Shift(s, base, std::trunc(far));
        // Data of 12 to 18 for quantity 1 moves the window 0 to 10 up eight steps, to 8 to 18. NAN
        // equals nothing, so the test against the last value cannot stop the first pass.
        for (double was = NAN; dmax > s.maximum && s.maximum != was;) {
          was = s.maximum;
          Shift(s, base, 1);
        }
      }
    }
  }
  SetBands(s);
  scale = s;
  return {};
}

CQvChartBands FlowChartBands(const CQvChartScale& scale) {
  CQvChartBands b;
  if (scale.bandCount < 1) return b;
  // Whole division keeps the highest index within 255: 11 bands give a spacing of 23, so the last
  // one takes index 253.
  const int32_t spacing = 255 / scale.bandCount;
  for (int32_t i = 0; i < scale.bandCount; ++i) {
    b.starts.push_back(static_cast<double>(scale.firstBand + i) * scale.step);
    b.colours.push_back(FlowChartRamp((i + 1) * spacing));
  }
  return b;
}

namespace {

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  // Searching on from behind the inserted text ends the loop even when it contains the searched
  // text, which must not be empty.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

std::string Format1(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1lf", v);
  return buf;
}

}  // namespace

std::string FlowChartPlaceholders(std::string text, int32_t quantity, double direction, double height) {
  // The worded forms come first and use up their placeholder, so the numbers below find none left
  // to replace.
  if (quantity == 5 || quantity == 6) ReplaceAll(text, "%h", "hub height");
  if (quantity == 2 || quantity == 4 || quantity == 6) ReplaceAll(text, "%d", "0 to 360");
  ReplaceAll(text, "%d", Format1(direction));
  ReplaceAll(text, "%h", Format1(height));
  ReplaceAll(text, "\\n", "\n");
  ReplaceAll(text, "\\t", "    ");
  return text;
}

std::string FlowChartTitle(const CQvChartTitleSettings& t, int32_t quantity, double direction, double height) {
  static const char* const kLabels[7] = {"Normalised Wind Speed", "Wind Speed", "Mean Wind Speed", "Watts/m2",
                                         "Mean Watts/m2", "Energy (GWh/yr)", "Mean Energy (GWh/yr)"};
  std::string title;
  char buf[512];
  const char* label = kLabels[quantity >= 0 && quantity <= 6 ? quantity : 0];
  if (t.customMain) {
    title = t.main;
  } else if (quantity == 2 || quantity == 4) {
    std::snprintf(buf, sizeof buf, "%s for %.1fm Height", label, height);
    title = buf;
  } else if (quantity == 5) {
    std::snprintf(buf, sizeof buf, "%s for %.1f degs Direction", label, direction);
    title = buf;
  } else if (quantity == 6) {
    title = label;
  } else {
    std::snprintf(buf, sizeof buf, "%s for %.1f degs Direction, %.1fm Height", label, direction, height);
    title = buf;
  }
  if (t.showSub1 && t.customSub1) title += "      \n      " + t.sub1;
  if (t.showSub2 && t.customSub2) title += "      \n      " + t.sub2;
  return FlowChartPlaceholders(title, quantity, direction, height);
}
