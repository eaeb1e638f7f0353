/*
 * Writes and reads radar locations as tagged text, one block per radar after a count. Writing uses
 * a fixed order of sections, while reading acts on whichever tag comes next and passes over
 * sections it does not know. Since reading adds to the list in memory, ResetData has to come first
 * when the old records are not wanted.
 */
#include "radar/qvradarlist.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/settingsio.h"
#include "foundation/files/datastream.h"

using qvdd::Fmt;
using qvdd::RL;

CQVRadarList::CQVRadarList() : CQVData("radar list", "[QVRADARLIST]", 4, 1, nullptr) {}

CQVRadarList::~CQVRadarList() = default;

void CQVRadarList::ResetData() {
  CQVData::ResetData();
  m_nOutputFormat = 5;
  m_Radars.clear();
}

bool CQVRadarList::TextOutputRel4(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 4, 1);
  if (!m_header.Output(s)) return false;
  s.OutputTag("[GENERAL]");
  s.OutputTag("[ENDGENERAL]");
  s.OutputTag("[RADARS]");
  s.OutputInt("NoOfRadars", "%ld", static_cast<int32_t>(m_Radars.size()));
  for (const CRadarLocation& r : m_Radars) {
    s.OutputTag("[RADAR]");
    s.OutputKey("RadarName", r.Name);
    s.OutputInt("Easting", "%ld", r.Easting);
    s.OutputInt("Northing", "%ld", r.Northing);
    s.OutputInt("AboveSeaLevel", "%ld", r.AboveSeaLevel);
    // Rounded on writing: a height of 12.346 is read back as 12.35. Pitch keeps three decimals.
    s.OutputKey("Height", Fmt("%.2f", r.Height));
    s.OutputKey("Pitch", Fmt("%.3f", r.Pitch));
    s.OutputInt("Radius", "%ld", r.Radius);
    s.OutputTag("[ENDRADAR]");
  }
  s.OutputTag("[ENDRADARS]");
  s.OutputTag("[ENDQVRADARLIST]");
  return true;
}

namespace {

// On false r may be partly filled, so the caller must drop it.
bool ReadRadarBlock(CDataStream& s, CRadarLocation& r) {
  if (!s.InputTag("[RADAR]") || !s.InputString("RadarName", r.Name)) return false;
  // An overlong name is cut instead of failing the file.
  if (r.Name.size() > CRadarLocation::kMaxName) r.Name.resize(CRadarLocation::kMaxName);
  if (!RL(s, "Easting", r.Easting, qvfile::FieldKind::metres) || !RL(s, "Northing", r.Northing, qvfile::FieldKind::metres) ||
      !s.ReadInt("AboveSeaLevel", r.AboveSeaLevel, qvfile::FieldKind::metres) || !s.ReadDouble("Height", r.Height, qvfile::FieldKind::metres) ||
      !s.ReadDouble("Pitch", r.Pitch, qvfile::FieldKind::degrees))
    return false;
  r.Radius = 0;
  // A block without a radius is accepted and keeps 0, but a radius line that cannot be read fails
  // the block.
  if (s.IsNextKey("Radius") && !RL(s, "Radius", r.Radius, qvfile::FieldKind::metres)) return false;
  return s.InputTag("[ENDRADAR]");
}

}  // namespace

bool CQVRadarList::TextInputRel4(CDataStream& s) {
  // The header may start with its own tag line or directly with its fields.
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  std::string tag;
  while (qvdd::PeekTag(s, tag)) {
    if (tag == "[ENDQVRADARLIST]") return s.InputTag("[ENDQVRADARLIST]");
    if (tag == "[GENERAL]") {
      s.InputTag("[GENERAL]");
      if (!s.InputTag("[ENDGENERAL]")) return false;
    } else if (tag == "[RADARS]") {
      s.InputTag("[RADARS]");
      int32_t count = 0;
      // The limit applies to this section's count, not to the total already in the list.
      if (!qvdd::ReadCount(s, "NoOfRadars", kMaxRadars, count)) return false;
      // Records are appended as their blocks are read, so a count the file does not hold
      // fails at the missing block rather than sizing anything.
      for (int32_t i = 0; i < count; ++i) {
        CRadarLocation r;
        if (!ReadRadarBlock(s, r)) return false;
        m_Radars.push_back(r);
      }
      if (!s.InputTag("[ENDRADARS]")) return false;
    } else {
      s.InputTag(tag.c_str());
      // When no further tag follows an unknown section, the records read so far are kept.
      if (!s.SkipToNextTag()) return true;
    }
  }
  // The file ended after a whole section without its end line: what was read stands.
  return true;
}
