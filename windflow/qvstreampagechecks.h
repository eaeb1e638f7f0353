#pragma once
// The checks and value steps of the wind-flow run-data sheet's pages as functions of the
// page values, so that the pages call them and tests reach them without windows. A check
// returns an empty problem when the values pass, else the first failing check's message
// and the control (or table cell) that gets the focus.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CQVFlowData;

struct CQVFlowPageProblem {
  std::string message;
  int control = 0;
  int32_t row = 0, column = 0;  // the upstream table's cell (1-based), else 0
  explicit operator bool() const { return !message.empty(); }
};

// Controls of the sheet's pages that a check puts the focus on.
enum QvStreamPageControl : int {
  idcFlowDirections = 3601, idcFlowHeightEntry = 3602, idcFlowHeightCalc = 3603,
  idcFlowMinimumHeight = 3604, idcFlowEdgeHeight = 3605, idcFlowSpectralRough = 3606,
  idcFlowSempreviva = 3607,
  idcFlowWECentre = 3611, idcFlowSNCentre = 3612, idcFlowWEPoints = 3613, idcFlowSNPoints = 3614,
  idcFlowWESize = 3615, idcFlowSNSize = 3616, idcFlowSpacing = 3617, idcFlowInner = 3618,
  idcFlowOuter = 3619,
  idcFlowIncludedAngle = 3621, idcFlowUpstreamTable = 3622,
};

// The class library's range messages for a number box, empty when the value is inside.
CQVFlowPageProblem FlowIntRange(int32_t v, int32_t lo, int32_t hi, int control);
CQVFlowPageProblem FlowRealRange(double v, double lo, double hi, const char* loText, const char* hiText,
                                 int control);

// The directions the General page gives N of: i x (360 / N) in single precision.
std::vector<float> FlowDirectionAngles(int32_t count);
// Adds a typed height (the first 30 characters read as a number) to the ascending list of
// "%.3f" texts; one already listed is not added twice. The message for a height that is
// not above 0, else empty.
std::string AddFlowHeight(std::vector<std::string>* list, const std::string& typed);
// The heights of the list's texts in list order.
std::vector<float> FlowHeightsOfList(const std::vector<std::string>& list);

// The General page as left: directions 1 to 36, heights -100 to 10000, a height listed and
// a calculation chosen.
struct CQVFlowGeneralValues {
  int32_t directions = 12;
  double minimumHeight = 0, edgeHeight = 100;
  size_t heightCount = 0;
  bool heightCalc = false, spectralRoughness = false, sempreviva = false;
};
CQVFlowPageProblem CheckFlowGeneral(const CQVFlowGeneralValues& v);

// The Map Region page as left (the region shape: 0 circular, 1 square, 2 rectangular).
// The north-south points follow the east-west ones unless rectangular, and both domain
// sizes become points x spacing, also when a check fails past the range checks.
struct CQVFlowRegionValues {
  int32_t shape = 1;
  int32_t weCentre = 0, snCentre = 0;
  int32_t wePoints = 256, snPoints = 256;
  int32_t weSize = 12800, snSize = 12800;
  int32_t spacing = 50;
  int32_t inner = 80, outer = 90;
};
CQVFlowPageProblem CheckFlowRegion(CQVFlowRegionValues& v);

// The Upstream Z0 page's table as left: per direction row (5 on) the Z0 (column 2), the
// distance (3) and the use flag (6) as the table holds them. halfDomain is the east-west
// domain size over 2. On success the stored entries are set, those from the count on zero.
struct CQVFlowUpstreamRow {
  double z0 = 0, distance = 0, use = 0;
};
struct CQVFlowUpstreamValues {
  std::array<float, 36> z0{};
  std::array<int32_t, 36> distance{}, use{};
};
CQVFlowPageProblem CheckFlowUpstream(double includedAngle, const std::vector<CQVFlowUpstreamRow>& rows,
                                     int32_t halfDomain, CQVFlowUpstreamValues* out);

// The run after an accepted edit: one spacing for both axes, the domain sizes and the
// inner radius as a reader derives them, and the profile height indices kept inside the
// height list (upper index the height count when above it or 1, lower 1 when not below).
void ApplyFlowRunEdit(CQVFlowData& run, int32_t spacing);
