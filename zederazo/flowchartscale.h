#pragma once
// The value scale, colour bands and colour ramp of the wind-flow result charts, apart from
// any chart, so that the view and its tests share them.
#include <cstdint>
#include <string>
#include <vector>

struct CQvChartScale {
  double minimum = 0.5, maximum = 1.5, step = 0.1;
  int32_t firstBand = 0, lastBand = 0, bandCount = 0;
};

// The axis-scale dialog's values as the view takes them.
struct CQvChartCustomScale {
  bool on = false;
  double minimum = 0, maximum = 0, increment = 1;
};

// A custom scale of more than this many divisions is refused: more bands than this would
// stall the chart and overrun the ramp.
constexpr int32_t kMaxChartDivisions = 100;

// The ramp's colour at index a (0 to 255) as 0xFFRRGGBB.
uint32_t FlowChartRamp(int32_t a);
// The default window of a quantity (0 to 6).
CQvChartScale DefaultChartScale(int32_t quantity);
// The scale for a quantity: the custom one when on, else the default fitted to the data
// (dataMin, dataMax; negative values count as 0). A custom scale of more than 100
// divisions leaves the scale as it was and returns the message; else empty.
std::string SetFlowValueScale(CQvChartScale& scale, int32_t quantity, const CQvChartCustomScale& custom,
                              double dataMin, double dataMax);
// Band i (0-based) starts at (firstBand + i) x step and is coloured by the ramp at
// (i + 1) x (255 div bandCount).
struct CQvChartBands {
  std::vector<double> starts;
  std::vector<uint32_t> colours;
};
CQvChartBands FlowChartBands(const CQvChartScale& scale);
