/*
 * Turns an analysed run into listing lines: a short heading, then a body with two tables that have
 * a row per direction. The source number from FlowRunSource picks the titles and decides whether
 * the first table can show an upstream Z0. The body puts TableOn and TableOff items round the
 * tables, and FlowResultsLength gives its line count without building it.
 */
#include "windflow/resultslisting.h"

#include "datadocs/settings/qvflowdata.h"
#include "terrain/inputs/formats/gridreader.h"
#include "windflow/flowlisting.h"
#include "windflow/model/qvstreamanal.h"

#include <cstdio>

namespace {

const char* ProfileTitle(int32_t source) {
  switch (source) {
    case 4: return "WIND PROFILE CALCULATION BASED ON MeteoDyn FILES";
    case 3: return "WIND PROFILE CALCULATION BASED ON WindSim FILES";
    case 2: return "WIND PROFILE CALCULATION BASED ON WAsP RSF FILES";
    default: return "WIND PROFILE CALCULATION";
  }
}

}  // namespace

// Must be kept in step with FlowResultsBody: 13 fixed lines and one row per direction in each of
// the two tables, so 12 directions give 37. The TableOn and TableOff items are not counted.
int32_t FlowResultsLength(const CQVFlowData& run) { return 2 * run.NoOfDirections + 13; }

std::vector<std::string> FlowResultsHeader(const CQVFlowData& run, const std::string& runFileName,
                                           const CQvStreamAnal& anal) {
  std::vector<std::string> lines;
  lines.push_back("Project  : " + run.GetProjectName());
  lines.push_back("Run Name : " + runFileName);
  lines.push_back("Title    : " + run.m_header.Title);
  const std::string& t = anal.m_strStamp;
  // The offsets fit a stamp laid out as dd mmm yyyy hh:mm:ss, which is 20 characters, and print
  // the time before the date. A shorter stamp leaves the field blank, as substr throws when it
  // starts past the end.
  lines.push_back(t.size() >= 20 ? "Time     : " + t.substr(12, 8) + ", " + t.substr(0, 2) + " " +
                                       t.substr(3, 3) + " " + t.substr(7, 4)
                                 : std::string("Time     : "));
  lines.push_back(" ");
  return lines;
}

std::vector<CListingItem> FlowResultsBody(const CQVFlowData& run, const CQvStreamAnal& anal) {
  std::vector<CListingItem> items;
  auto line = [&](const std::string& text) { items.push_back({CListingItem::Line, text, {}, {}}); };
  const int32_t source = FlowRunSource(run);
  line(ProfileTitle(source));
  line(" ");
  if (run.Height1 == run.Height2)
    line("A profile calculation was not made as there is only one height.");
  else
    line(qvgrid::Printf("Based on calculations at %.2fm, and %.2fm", FlowRunHeight(run, run.Height1),
                FlowRunHeight(run, run.Height2)));
  line(" ");
  items.push_back({CListingItem::TableOn, {}, {}, {}});
  line("   Wind   |Upstream  |Calculated at Anemometer Location");
  line("Direction    |Z0     |Velocity Ratio   |Z0    |Exponent");
  const size_t D = anal.m_speedRatio.size();
  // The bound comes from m_speedRatio and the run's directions, so m_z0 and m_exponent must be at
  // least as long as m_speedRatio, and m_upstreamZ0 too when the source is 0.
  for (size_t d = 0; d < D && d < run.m_directions.size(); ++d) {
    if (source == 0)
      line(qvgrid::Printf("%8.2f|%9.4f|%13.4f|%11.4f|%10.4f", run.m_directions[d], anal.m_upstreamZ0[d],
                  anal.m_speedRatio[d], anal.m_z0[d], anal.m_exponent[d]));
    else
      line(qvgrid::Printf("%8.2f  |No value|%12.4f|%11.4f|%10.4f", run.m_directions[d], anal.m_speedRatio[d],
                  anal.m_z0[d], anal.m_exponent[d]));
  }
  line(" ");
  line(source == 4 || source == 3 ? ProfileTitle(source)
       : source == 2              ? "WIND SPEED PROFILES BASED ON WAsP RSF FILES"
                                  : "WIND SPEED PROFILES");
  line(" ");
  if (run.ProfileSpec == 0) line("Based on calculated exponents");
  else if (run.ProfileSpec == 1) line("Based on calculated Z0");
  else line("Based on wind rose " + run.RoseFile);
  line(" ");
  line("   Wind   |Heights");
  // Ten characters, the width of the direction and two blanks in the rows below. Each height and
  // each speed then takes a bar and seven places, which keeps the columns aligned.
  std::string heads = "Direction ";
  for (int32_t h = 0; h < run.NoOfHeights && h < static_cast<int32_t>(run.m_heights.size()); ++h)
    heads += qvgrid::Printf("|%7.2f", run.m_heights[static_cast<size_t>(h)]);
  line(heads);
  for (size_t d = 0; d < anal.m_refSpeed.size() && d < run.m_directions.size(); ++d) {
    std::string row = qvgrid::Printf("%8.2f  ", run.m_directions[d]);
    for (double v : anal.m_refSpeed[d]) row += qvgrid::Printf("|%7.3f", v);
    line(row);
  }
  items.push_back({CListingItem::TableOff, {}, {}, {}});
  return items;
}
