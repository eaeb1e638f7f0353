#pragma once
// The results of a calculated energy yield run as the view shows, prints and exports them:
// the result arrays for the choices of the results dialog, the page heading, the listing
// title and the listing's lines (table lines columned with "|").
#include "foundation/files/listingitem.h"

#include <cstdint>
#include <string>
#include <vector>

class CLayout;
class CQVRoseData;
class CQVYieldCalc;
class CQVYieldData;

// What the results dialog chooses.
struct CQVYieldChoices {
  int32_t against = 1;    // 0 turbine (stepping: point), 1 direction, 2 integration steps
  int32_t selection = 0;  // 0 total, 1 single turbine, 2 all turbines
  int32_t turbine = 0;    // 1-based position in TURBINES of the single turbine
  int32_t includeRunData = 0;
  int32_t graphType = 0;  // 0 basic and net, 1 % changes, 2 efficiency
};

// Rows from 1; energies in GWh (kW in stepping mode).
struct CQVYieldResultArrays {
  int32_t rows = 0;
  std::vector<float> x, speed, base, net, topo, wake;
  float singleBase = 0, singleTopo = 0, singleNet = 0;
};

// The percentage change from before to after; 0 for a before below 2^-23.
float YieldChange(float before, float after);

// The direction of sector (or step) i from 1 of the run's rose, and a step's wind speed.
float YieldSectorDirection(const CQVRoseData& rose, int32_t i);
float YieldStepSpeed(const CQVRoseData& rose, int32_t i);

int32_t YieldResultRows(const CQVYieldCalc& calc, const CQVYieldChoices& c);
CQVYieldResultArrays BuildYieldResultArrays(const CQVYieldCalc& calc, const CQVRoseData& rose,
                                            const CLayout* turbines, const CQVYieldChoices& c);

// "Project  : ", "Run Name : ", "Title    : ", the time line and a blank line.
std::vector<std::string> YieldResultsHeader(const CQVYieldData& run, const std::string& timeStamp);
// The listing title (graph: with the shown custom sub-titles), codes replaced.
std::string YieldListingTitle(const CQVYieldData& run, const CQVYieldCalc& calc, const CLayout* turbines,
                              const CQVYieldChoices& c, bool graph);
// "%t" as the chosen turbine's identifier, or the smallest and largest ones; "\n" as a line
// break and "\t" as four blanks.
std::string YieldReplaceTitleCodes(std::string text, const CLayout* turbines, const CQVYieldChoices& c);
// "RUN DATA" and the run-data listing.
std::vector<CListingItem> YieldRunDataItems(const CQVYieldData& run);
// The body: the run data when chosen, the title line and the table. exportLines puts every
// step of a stepping run with all turbines on one line.
std::vector<CListingItem> YieldResultsBody(const CQVYieldData& run, const CQVYieldCalc& calc,
                                           const CQVRoseData& rose, const CLayout* turbines,
                                           const CQVYieldChoices& c, const CQVYieldResultArrays& r,
                                           bool exportLines);
// Every message of the checks of a prepared run against its layout's anemometers: the
// count, each moved rose, no rose in use. None when the run may be calculated.
std::vector<std::string> YieldRunCheckMessages(const CQVYieldData& run, const CLayout* anemometers);
