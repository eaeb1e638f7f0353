#pragma once
// The value scale, colour bands and colour ramp of the wind-flow result charts, apart from
// any chart, so that the view and its tests share them.
#include <cstdint>
#include <string>
#include <vector>

struct CQvChartScale {
  double minimum = 0.5, maximum = 1.5, step = 0.1;
  // A far window's band numbers pass 32 bits (data of 1e12 in steps of 0.1).
  int64_t firstBand = 0, lastBand = 0;
  int32_t bandCount = 0;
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

// The titles the chart takes from the graph-title dialog's switches and texts.
struct CQvChartTitleSettings {
  bool customMain = false, customSub1 = false, showSub1 = true, customSub2 = false, showSub2 = true;
  bool customXAxis = false, customYAxis = false;
  std::string main, sub1, sub2, xAxis, yAxis;
};
// The placeholders of a title: for quantities 5 and 6 "%h" reads "hub height", for 2, 4
// and 6 "%d" reads "0 to 360"; then "%d" and "%h" the direction and height ("%.1lf"),
// "\n" (backslash n) a line break and "\t" four blanks.
std::string FlowChartPlaceholders(std::string text, int32_t quantity, double direction, double height);
// The main title of a chart of the quantity at the direction and height, with the shown
// custom sub-titles appended.
std::string FlowChartTitle(const CQvChartTitleSettings& t, int32_t quantity, double direction, double height);
