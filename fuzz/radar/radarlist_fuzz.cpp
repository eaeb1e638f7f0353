// Radar list files, opened as the radar selection dialog opens them (no project), then
// saved and read back: the records keep their count, positions and radii.
#include <cstdint>
#include <string>

#include "fuzz/datadocs/docfuzz.h"
#include "radar/qvradarlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  CQVRadarList list;
  if (!list.OnOpenDocument(qvfuzz::WriteInput(data, size, "input.WRD"))) return 0;
  list.m_nOutputFormat = 4;
  const std::string saved = qvfuzz::Folder() + "/saved.WRD";
  if (!list.OnSaveDocument(saved, true)) return 0;
  CQVRadarList back;
  QV_FUZZ_CHECK(back.OnOpenDocument(saved));
  QV_FUZZ_CHECK(back.m_Radars.size() == list.m_Radars.size());
  for (size_t i = 0; i < list.m_Radars.size(); ++i) {
    const CRadarLocation& a = list.m_Radars[i];
    const CRadarLocation& b = back.m_Radars[i];
    QV_FUZZ_CHECK(a.Easting == b.Easting && a.Northing == b.Northing &&
                  a.AboveSeaLevel == b.AboveSeaLevel && a.Radius == b.Radius);
  }
  return 0;
}
