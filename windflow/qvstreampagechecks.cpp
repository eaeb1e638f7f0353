/*
 * Checks the values of the run sheet's pages and reports the first failure as a message with the
 * control, or table cell, to focus. An empty problem converts to false, so a page check can test
 * each range helper's result and return at the first one that is set. CheckFlowRegion also
 * corrects its argument in place, while CheckFlowUpstream fills a separate result.
 * ApplyFlowRunEdit works on the run itself and brings its dependent values into line after an
 * edit.
 */
#include "windflow/qvstreampagechecks.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/qvflowdata.h"

#include <algorithm>
#include <cstdlib>

using qvdd::Fmt;

namespace {

CQVFlowPageProblem Problem(std::string message, int control, int32_t row = 0, int32_t column = 0) {
  return {std::move(message), control, row, column};
}

// Doubling from 16 reaches 32, 64, 128, 256, 512 and 1024, so 8 and 2048 are refused although they
// are powers of two.
bool PowerOfTwoPoints(int32_t n) {
  for (int32_t p = 16; p <= 1024; p *= 2)
    if (n == p) return true;
  return false;
}

}  // namespace

// The class library's range messages.
CQVFlowPageProblem FlowIntRange(int32_t v, int32_t lo, int32_t hi, int control) {
  if (v >= lo && v <= hi) return {};
  return Problem("Please enter an integer between " + std::to_string(lo) + " and " +
                     std::to_string(hi) + ".",
                 control);
}

// The limits come a second time as text because std::to_string would print 179.9 as 179.900000. A
// NaN fails the comparison and so gets the message.
CQVFlowPageProblem FlowRealRange(double v, double lo, double hi, const char* loText, const char* hiText,
                                 int control) {
  if (v >= lo && v <= hi) return {};
  return Problem(std::string("Please enter a number between ") + loText + " and " + hiText + ".",
                 control);
}

std::vector<float> FlowDirectionAngles(int32_t count) {
  std::vector<float> out;
  if (count < 1) return out;
  const float step = 360.0f / static_cast<float>(count);
  for (int32_t i = 0; i < count; ++i) out.push_back(static_cast<float>(i) * step);
  return out;
}

std::string AddFlowHeight(std::vector<std::string>* list, const std::string& typed) {
  const double value = std::atof(typed.substr(0, 30).c_str());
  // atof gives 0 for text without a leading number, so an empty entry ends here too; the negated
  // test also catches a NaN.
  if (!(value > 0)) return "Heights must be greater than 0";
  // Duplicates are found by text, so the height is first brought to one form: 60, 60.0 and 60.0001
  // all become 60.000.
  const std::string text = Fmt("%.3f", static_cast<double>(static_cast<float>(value)));
  if (std::find(list->begin(), list->end(), text) != list->end()) return {};
  auto at = std::find_if(list->begin(), list->end(),
                         [&](const std::string& s) { return std::atof(s.c_str()) > std::atof(text.c_str()); });
  list->insert(at, text);
  return {};
}

std::vector<float> FlowHeightsOfList(const std::vector<std::string>& list) {
  std::vector<float> out;
  for (const std::string& s : list) out.push_back(static_cast<float>(std::atof(s.c_str())));
  return out;
}

CQVFlowPageProblem CheckFlowGeneral(const CQVFlowGeneralValues& v) {
  if (auto p = FlowIntRange(v.directions, 1, 36, idcFlowDirections)) return p;
  if (auto p = FlowRealRange(v.minimumHeight, -100, 10000, "-100", "10000", idcFlowMinimumHeight)) return p;
  if (auto p = FlowRealRange(v.edgeHeight, -100, 10000, "-100", "10000", idcFlowEdgeHeight)) return p;
  if (v.heightCount == 0)
    return Problem("At least one calculation height must be specified", idcFlowHeightEntry);
  if (!v.heightCalc && !v.spectralRoughness && !v.sempreviva)
    return Problem("Please select a calculation type", idcFlowHeightCalc);
  return {};
}

CQVFlowPageProblem CheckFlowRegion(CQVFlowRegionValues& v) {
  const bool rectangular = v.shape == 2;
  // The braced list runs all the range checks before the loop looks at them. The first failure in
  // list order is returned, with v still unchanged.
  for (auto p : {FlowIntRange(v.snSize, 100, 1000000, idcFlowSNSize),
                 FlowIntRange(v.snPoints, 16, 1024, idcFlowSNPoints),
                 FlowIntRange(v.snCentre, -10000000, 10000000, idcFlowSNCentre),
                 FlowIntRange(v.weSize, 100, 1000000, idcFlowWESize),
                 FlowIntRange(v.wePoints, 16, 1024, idcFlowWEPoints),
                 FlowIntRange(v.weCentre, -10000000, 10000000, idcFlowWECentre),
                 FlowIntRange(v.inner, 10, 93, idcFlowInner), FlowIntRange(v.outer, 20, 98, idcFlowOuter),
                 FlowIntRange(v.spacing, 1, 10000, idcFlowSpacing)})
    if (p) return p;
  CQVFlowPageProblem problem;
  if (!PowerOfTwoPoints(v.wePoints)) {
    problem = Problem("The number of points must be a power of 2", idcFlowWEPoints);
  } else if (rectangular && !PowerOfTwoPoints(v.snPoints)) {
    problem = Problem("The number of points must be a power of 2", idcFlowSNPoints);
  } else {
    // Reached only when wePoints has passed, so a refused count is not copied to the other axis.
    if (!rectangular) v.snPoints = v.wePoints;
    if (v.outer < v.inner + 5)
      problem = Problem("The outer region must be at least\n\n5% greater than the inner region",
                        idcFlowOuter);
  }
  // The range checks hold points to 1024 and spacing to 10000, so a product is at most 10240000
  // and fits an int32_t.
  v.weSize = v.wePoints * v.spacing;
  v.snSize = v.snPoints * v.spacing;
  return problem;
}

CQVFlowPageProblem CheckFlowUpstream(double includedAngle, const std::vector<CQVFlowUpstreamRow>& rows,
                                     int32_t halfDomain, CQVFlowUpstreamValues* out) {
  if (auto p = FlowRealRange(includedAngle, 0, 179.9, "0", "179.9", idcFlowIncludedAngle)) return p;
  CQVFlowUpstreamValues values;
  const size_t n = std::min<size_t>(rows.size(), 36);
  for (size_t i = 0; i < n; ++i) {
    const int32_t row = static_cast<int32_t>(i) + 5;
    const CQVFlowUpstreamRow& r = rows[i];
    auto invalid = [&](int32_t column) {
      return Problem("Invalid data entry", idcFlowUpstreamTable, row, column);
    };
    if (r.z0 < 0) return invalid(2);
    // Both are truncated toward zero after adding 0.4, as the table's numbers are read.
    const double distance = r.distance + 0.4;
    // Tested before the cast, since converting a double outside the range of int32_t is undefined.
    // With the 0.4 added, 6400.7 is stored as 6401, 6400.5 as 6400 and -1.3 as 0.
    if (!(distance > -1 && distance < 1000001)) return invalid(3);
    const int32_t d = static_cast<int32_t>(distance);
    const double useValue = r.use + 0.4;
    // A value that would not truncate to 0 or 1 becomes -1 and is refused below; 0.7 counts as 1,
    // 0.5 as 0.
    const int32_t use = useValue > -1 && useValue < 2 ? static_cast<int32_t>(useValue) : -1;
    if (use != 0 && use != 1) return invalid(6);
    if (use == 1) {
      if (d < halfDomain)
        return Problem(Fmt("%s%ldm)", "Distance must be greater than half the domain size (",
                           static_cast<long>(halfDomain)),
                       idcFlowUpstreamTable, row, 3);
      if (!(r.z0 > 0)) return Problem("Z0 must be greater than 0", idcFlowUpstreamTable, row, 2);
    }
    values.z0[i] = static_cast<float>(r.z0);
    values.distance[i] = d;
    values.use[i] = use;
  }
  // Written only after the rows have passed, so a failure leaves the caller's values as they were.
  if (out) *out = values;
  return {};
}

// NoOfHeights must be up to date before the call. The upper index is settled first because the
// lower one is compared with it: indices 2 and 5 become 2 and 3 over three heights, but 1 and 2
// over two.
void ApplyFlowRunEdit(CQVFlowData& run, int32_t spacing) {
  run.WESpacing = run.SNSpacing = spacing;
  run.Derive(false);
  if (run.NoOfHeights < run.Height2 || run.Height2 == 1) run.Height2 = run.NoOfHeights;
  if (run.Height1 >= run.Height2) run.Height1 = 1;
}
