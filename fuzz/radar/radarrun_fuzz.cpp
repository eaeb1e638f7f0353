// Radar run files, opened under a project as the radar document opens them: the result
// names, the zone heights at the zones' own points, the band and group colours of the map
// and the legend, the listings and the report are made from what was read, then the run
// is saved and read back.
#include <cstdint>
#include <string>

#include "fuzz/datadocs/docfuzz.h"
#include "radar/ceilingimage.h"
#include "radar/radardata.h"
#include "radar/radarreport.h"
#include "radar/radarstatistics.h"

namespace {
volatile double g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  CQVProject& owner = qvfuzz::OwnerProject();
  CRadarData run(&owner);
  if (!run.OnOpenDocument(qvfuzz::WriteInput(data, size, "input.QVD"))) return 0;
  double sum = run.SetResultFileNames(qvfuzz::Folder(), "input.QVD");
  for (int32_t z = 0; z < run.m_IntZones.GetCount() && z < 64; ++z) {
    const CMapContour* c = run.m_IntZones.GetContour(z);
    for (size_t k = 0; k < c->m_Eastings.size() && k < 64; ++k)
      sum += run.GetZoneHeightAt(static_cast<int32_t>(c->m_Eastings[k]),
                                 static_cast<int32_t>(c->m_Northings[k]));
  }
  for (int32_t b = 0; b < CRadarData::kMaxCeilings; ++b) {
    int32_t from = 0, to = 0, red = 0, green = 0, blue = 0;
    GetBandInfo(run, b, &from, &to, &red, &green, &blue);
    sum += run.GetCeilingDisplayColour(b) + red + green + blue;
  }
  CCeilingPalette palette;
  sum += BuildCeilingPalette(run, palette);
  QV_FUZZ_CHECK(palette.count < static_cast<int32_t>(palette.entries.size()));
  int32_t characters = 0;
  sum += CountBandRows(run, &characters) + characters;
  const CRadarDisplayList& groups = run.m_GroupList;
  for (int32_t g = 0; g < groups.GetGroupCount(); ++g)
    sum += groups.GetBlendedColour(g) + groups.GetLabelLine(g, 1, true).size() +
           groups.GetListLabel(g).size();
  const CRadarPointCounts none;
  for (const CRadarRows& rows : {RadarListRows(run), BandListRows(run), GroupListRows(run),
                                 StatisticsRows(run, none)})
    sum += rows.size();
  sum += RunReportExpectedLines(run) + RunReportHeader(run, "input.QVD").size() +
         RunReportBody(run, none).size();
  run.SelectRadar(0);
  sum += run.FindMatchingRadar(run) + run.SameCalculation(run);
  g_sink = sum;
  const std::string saved = qvfuzz::Folder() + "/saved.QVD";
  if (run.OnSaveDocument(saved, true)) {
    CRadarData back(&owner);
    QV_FUZZ_CHECK(back.OnOpenDocument(saved));
    QV_FUZZ_CHECK(back.NoOfRadars == run.NoOfRadars);
  }
  return 0;
}
