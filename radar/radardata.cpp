/*
 * Holds the settings, radars, ceiling bands, groups, circles, legend and zones of a radar run and
 * moves them to and from tagged text. TextOutputRel4 writes the sections in a fixed order, while
 * TextInputRel4 picks a reader by each tag it meets; the groups need the radars read before them,
 * and the zones take over the region. The zone contours are the source of the per-zone boxes,
 * which ComputeZoneExtents has to rebuild before GetZoneHeightAt relies on them. The remaining
 * methods name the result files, present one radar at a time and compare the inputs of two runs.
 */
#include "radar/radardata.h"

#include "datadocs/keyio.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/settingsio.h"
#include "foundation/files/datastream.h"
#include "foundation/files/saturate.h"
#include "platform/messagebox.h"
#include "terrain/contours/zonerules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

using qvdd::Fmt;
using qvdd::RF;
using qvdd::RL;

namespace {

// Red is the low byte, so 0x0000FF is red, 0x00FF00 green and 0xFFFF00 cyan.
constexpr uint32_t kDefaultBandColours[CRadarData::kMaxCeilings] = {
    0x00FF00, 0xFFFF00, 0x0000FF, 0x00FFFF, 0xFF0000, 0xFF00FF, 0x808080, 0xA0A0A0};
constexpr int32_t kDefaultBandFrom[CRadarData::kMaxCeilings] = {0, 60, 80, 100, 0, 0, 0, 0};
// Paired with the From table, this gives the bands 0 to 60, 60 to 80, 80 to 100 and 100 to 120.
// The zero pairs lie beyond the default count of 4.
constexpr int32_t kDefaultBandTo[CRadarData::kMaxCeilings] = {60, 80, 100, 120, 0, 0, 0, 0};
constexpr int32_t kDefaultBandIntensity[CRadarData::kMaxCeilings] = {60, 25, 20, 40,
                                                                      40, 50, 60, 60};
// Group lines a file may hold, whatever its counts say.
constexpr int32_t kMaxGroupLines = 256;

// The "%ld" formats need a long, which an int32_t is not on every platform.
long L(int32_t v) { return static_cast<long>(v); }

// "%ld" scanned n times from a value; false when fewer are present.
// A key line of n whole numbers of the kind, all there.
bool ReadInts(CDataStream& s, const char* key, int32_t* out, int n, const qvfile::FieldKind& kind) {
  return qvdd::ReadLongs(s, key, out, n, kind) == n;
}

// 0x00BBGGRR from red, green and blue as a file gives them: each channel is its low byte,
// so a channel out of range cannot spill into its neighbour.
uint32_t ColourOf(const int32_t* rgb) {
  // Parts 255, 128, 0 give 0x0080FF, and a part of 300 is kept as 44. The casts to unsigned come
  // first so that no negative value is shifted.
  return (uint32_t(rgb[0]) & 0xFF) | (uint32_t(rgb[1]) & 0xFF) << 8 |
         (uint32_t(rgb[2]) & 0xFF) << 16;
}

// SetDefault has to come first, as it would undo the fields set after it, and CreateFont last, so
// that the font is made from the finished fields.
void SetRunFont(qvmfc::CQVFont& font, const char* name) {
  font.SetDefault();
  font.SetName(name);
  font.m_nPixPerInch = 254;  // sizes in the 0.1 mm units of the map and the legend
  font.m_nPointSize = 10;
  font.m_nWeight = plat::FW_BOLD;
  font.m_nPitch = plat::VARIABLE_PITCH;
  font.m_nFamily = plat::FF_SWISS;
  font.m_strFace = "Arial";
  font.CreateFont();
}

}  // namespace

// A missing project is reported, but construction goes on and the object still gets its defaults.
CRadarData::CRadarData(CQVProject* project) : CQVData("radar", "[RADARDATA]", 4, 1, project) {
  if (!project)
    plat::MessageBox("CRadarData : the open project must be specified for this class.");
  SetDefaults();
}

CRadarData::~CRadarData() = default;

// SetDefaults also empties the result names, so a reset run has no results until
// SetResultFileNames is called again.
void CRadarData::ResetData() {
  CQVData::ResetData();
  m_GroupList.Clear();
  m_IntZones.Clear();
  m_IntZones.m_Contours.clear();
  SetDefaults();
}

// Shared by the constructor and ResetData. A field left out here would keep the previous
// document's value after a reset. The groups and zone contours are not touched; ResetData clears
// those itself.
void CRadarData::SetDefaults() {
  m_strMergedResultFile.clear();
  m_strRunCopyFile.clear();
  UseCurvature = UseRefraction = 1;
  RadiusKM = 6370;
  RefractFactor = 1.3333;
  East = 8000, West = 0, South = 0, North = 8000;
  Resolution = HeightResolution = 50;
  DisplayCircleRad = 10000;
  SpecifyCircleRad = 0;
  Easting = Northing = AboveSeaLevel = 0;
  Height = Pitch = 0;
  Radius = 0;
  DisplayType = CeilingType = 0;
  NoOfCeilings = 4;
  // All the bands are filled, not just the four in use, so raising NoOfCeilings later finds
  // defined values.
  for (int32_t i = 0; i < kMaxCeilings; ++i) {
    CeilingFrom[i] = kDefaultBandFrom[i];
    CeilingTo[i] = kDefaultBandTo[i];
    CeilingIntensity[i] = kDefaultBandIntensity[i];
    CeilingColour[i] = kDefaultBandColours[i];
  }
  Ceiling = 100;
  NoOfRadars = 0;
  RadarShowLabel.fill(1);
  RadarEasting.fill(0);
  RadarNorthing.fill(0);
  RadarSymbol.fill(9);
  RadarSymbolSize.fill(40);
  RadarSymbolWeight.fill(1);
  RadarAboveSeaLevel.fill(0);
  RadarHeight.fill(100.0f);
  RadarPitch.fill(0.0f);
  RadarRadius.fill(0);
  for (auto& s : RadarLabel) s.clear();
  for (auto& s : RadarResultFile) s.clear();
  NoOfCircles = 0;
  CircleRadius.fill(0);
  LineType = 0;
  LineWidth = 1;
  Label = 1;
  DrawRadius = 0;
  Colour = 0;
  NoOfIntZones = 0;
  // The default for a new run only: ReadZones falls back to 1 when a file has zones but no such
  // key.
  IntBoundary = 3;
  // With the boxes empty GetZoneHeightAt looks at no zone.
  ZoneMinEasting.clear();
  ZoneMaxEasting.clear();
  ZoneMinNorthing.clear();
  ZoneMaxNorthing.clear();
  LegendShow = LegendShowLabel = 1;
  LegendWest = LegendNorth = 0;
  CumulativeType = 1;
  CircleSize = 25;
  Title = "Radar Ceiling";
  SetLabelFontDefaults();
  SetLegendFontDefaults();
}

void CRadarData::SetLabelFontDefaults() { SetRunFont(m_LabelFont, "Label"); }
void CRadarData::SetLegendFontDefaults() { SetRunFont(m_LegendFont, "Legend"); }

// A band outside 0 to 7 gives white. Otherwise the red, green and blue bytes are taken out in
// turn, lightened by the band's intensity and put back at the same position.
uint32_t CRadarData::GetCeilingDisplayColour(int32_t band) const {
  if (band < 0 || band >= kMaxCeilings) return 0xFFFFFF;
  const uint32_t c = CeilingColour[band];
  const int32_t in = CeilingIntensity[band];
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    out |= uint32_t{LightenChannel(static_cast<int32_t>((c >> shift) & 0xFF), in)} << shift;
  return out;
}

// ---- writing ----

void CRadarData::WriteRadars(CDataStream& s) {
  s.OutputTag("[RADARS]");
  m_LabelFont.OutputFontBlock(s);
  // The clamped count is both written and looped over, so the number in the file matches the
  // blocks that follow it.
  const int32_t n = std::clamp(NoOfRadars, 0, kMaxRadars);
  s.OutputInt("NoOfRadars", "%ld", n);
  for (int32_t k = 0; k < n; ++k) {
    s.OutputTag("[RADAR]");
    s.OutputKey("RadarLabel", RadarLabel[k]);
    s.OutputInt("ShowLabel", "%ld", RadarShowLabel[k]);
    s.OutputInt("Easting", "%ld", RadarEasting[k]);
    s.OutputInt("Northing", "%ld", RadarNorthing[k]);
    s.OutputInt("AboveSeaLevel", "%ld", RadarAboveSeaLevel[k]);
    s.OutputKey("Height", Fmt("%.2f", double(RadarHeight[k])));
    s.OutputKey("Pitch", Fmt("%.3f", double(RadarPitch[k])));
    s.OutputInt("Radius", "%ld", RadarRadius[k]);
    s.OutputInt("Symbol", "%ld", RadarSymbol[k]);
    s.OutputInt("SymbolSize", "%ld", RadarSymbolSize[k]);
    s.OutputInt("SymbolWeight", "%ld", RadarSymbolWeight[k]);
    s.OutputTag("[ENDRADAR]");
  }
  s.OutputTag("[ENDRADARS]");
}

void CRadarData::WriteGroups(CDataStream& s) {
  const CRadarDisplayList& g = m_GroupList;
  // A run without groups gets no section at all, not an empty one.
  if (g.GetGroupCount() < 1) return;
  s.OutputTag("[RADARGROUPS]");
  s.OutputInt("Ceiling", "%ld", Ceiling);
  s.OutputInt("CeilingType", "%ld", CeilingType);
  s.OutputInt("Custom", "%ld", g.Custom);
  s.OutputInt("UseHatch", "%ld", g.UseHatch);
  s.OutputInt("BlendType", "%ld", g.BlendType);
  // Custom groups need a line each. Otherwise only the single radars are written, because
  // ReadGroups works out the combinations from them again. If 3 radars make 7 groups, that is 7
  // lines or 3.
  const int32_t n =
      std::min({g.Custom ? g.GetGroupCount() : NoOfRadars, g.GetGroupCount(), kMaxGroupLines});
  s.OutputInt("NoOfGroups", "%ld", n);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t c = g.Colour[i];
    s.OutputKey("RadarGroup",
                Fmt(" %4ld %4ld %4ld %4ld %4ld %4ld %4ld", L(g.Show[i]), L(c & 0xFF),
                    L((c >> 8) & 0xFF), L((c >> 16) & 0xFF), L(g.Intensity[i]), L(g.Style[i]),
                    L(g.Interval[i])));
  }
  s.OutputTag("[ENDRADARGROUPS]");
}

void CRadarData::WriteZones(CDataStream& s) {
  const int32_t count = m_IntZones.GetCount();
  if (count < 1) return;
  s.OutputTag("[INTERFERENCEZONES]");
  s.OutputInt("NoOfIntZones", "%ld", count);
  s.OutputInt("IntBoundary", "%ld", IntBoundary);
  for (int32_t z = 0; z < count; ++z) {
    const CMapContour* c = m_IntZones.GetContour(z);
    s.OutputTag("[INTZONE]");
    // The zone's height is held in m_dValue2, the same field that SameZones compares.
    s.OutputKey("Height", Fmt("%.3f", c->m_dValue2));
    // Takes the smallest of the stored count and the two coordinate lengths, so a contour whose
    // lengths disagree is not read past either end.
    const int32_t n = std::min<int32_t>(c->m_nPoints, static_cast<int32_t>(std::min(
                                                          c->m_Eastings.size(), c->m_Northings.size())));
    s.OutputInt("NoOfPoints", "%ld", n);
    for (int32_t i = 0; i < n; ++i)
      s.OutputKey("Point", Fmt("%13.2lf %12.2lf", c->m_Eastings[i], c->m_Northings[i]));
    s.OutputTag("[ENDINTZONE]");
  }
  s.OutputTag("[ENDINTERFERENCEZONES]");
}

bool CRadarData::TextOutputRel4(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 4, 1);
  if (!m_header.Output(s)) return false;
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", m_strProjectName);
  s.OutputTag("[ENDGENERAL]");
  s.OutputTag("[EARTHCURVATURE]");
  s.OutputInt("UseCurvature", "%ld", UseCurvature);
  s.OutputInt("UseRefraction", "%ld", UseRefraction);
  s.OutputInt("RadiusKM", "%ld", RadiusKM);
  s.OutputKey("RefractFactor", Fmt("%.4f", RefractFactor));
  s.OutputTag("[ENDEARTHCURVATURE]");
  s.OutputTag("[REGION]");
  s.OutputInt("West", "%ld", West);
  s.OutputInt("East", "%ld", East);
  s.OutputInt("South", "%ld", South);
  s.OutputInt("North", "%ld", North);
  s.OutputInt("Resolution", "%ld", Resolution);
  s.OutputInt("HeightResolution", "%ld", HeightResolution);
  s.OutputInt("SpecifyCircleRad", "%ld", SpecifyCircleRad);
  s.OutputInt("DisplayCircleRad", "%ld", DisplayCircleRad);
  s.OutputTag("[ENDREGION]");
  WriteRadars(s);
  s.OutputTag("[DISPLAY]");
  s.OutputInt("DisplayType", "%ld", DisplayType);
  s.OutputTag("[ENDDISPLAY]");
  s.OutputTag("[CEILINGS]");
  const int32_t bands = std::clamp(NoOfCeilings, 0, kMaxCeilings);
  s.OutputInt("NoOfCeilings", "%ld", bands);
  for (int32_t i = 0; i < bands; ++i) {
    // The colour goes out as three numbers with red first, the order ColourOf expects: 0x0000FF is
    // written as 255 0 0.
    const uint32_t c = CeilingColour[i];
    s.OutputKey("Ceiling", Fmt(" %4ld %4ld %4ld %4ld %4ld %4ld", L(CeilingFrom[i]), L(CeilingTo[i]),
                               L(CeilingIntensity[i]), long(c & 0xFF), long((c >> 8) & 0xFF),
                               long((c >> 16) & 0xFF)));
  }
  s.OutputTag("[ENDCEILINGS]");
  // Has to stay after WriteRadars, because ReadGroups fails while no radar has been read.
  WriteGroups(s);
  s.OutputTag("[CIRCLES]");
  const int32_t circles = std::clamp(NoOfCircles, 0, kMaxCircles);
  s.OutputInt("NoOfCircles", "%ld", circles);
  s.OutputInt("DrawRadius", "%ld", DrawRadius);
  s.OutputInt("LineType", "%ld", LineType);
  s.OutputInt("LineWidth", "%ld", LineWidth);
  s.OutputInt("Label", "%ld", Label);
  s.OutputKey("Colour", Fmt("%8ld%8ld%8ld", long(Colour & 0xFF), long((Colour >> 8) & 0xFF),
                            long((Colour >> 16) & 0xFF)));
  for (int32_t i = 0; i < circles; ++i) s.OutputKey("Radius", Fmt("%8ld", L(CircleRadius[i])));
  s.OutputTag("[ENDCIRCLES]");
  s.OutputTag("[LEGEND]");
  s.OutputInt("Show", "%ld", LegendShow);
  s.OutputInt("ShowLabel", "%ld", LegendShowLabel);
  s.OutputInt("West", "%ld", LegendWest);
  s.OutputInt("North", "%ld", LegendNorth);
  s.OutputInt("CumulativeType", "%ld", CumulativeType);
  s.OutputInt("CircleSize", "%ld", CircleSize);
  s.OutputKey("Title", Title);
  m_LegendFont.OutputFontBlock(s);
  s.OutputTag("[ENDLEGEND]");
  // Has to stay after the region section, because reading the zones copies the region's limits
  // into the zone set.
  WriteZones(s);
  s.OutputTag("[ENDRADARDATA]");
  return true;
}

// ---- reading ----

bool CRadarData::ReadRadars(CDataStream& s) {
  if (!m_LabelFont.InputFontBlock(s)) return false;
  // Set again after reading, so the font is called "Label" whatever name the block carried.
  m_LabelFont.SetName("Label");
  int32_t n = 0;
  // The limit is the size of the per-radar arrays, and NoOfRadars changes only once the count has
  // been accepted.
  if (!qvdd::ReadCount(s, "NoOfRadars", kMaxRadars, n)) return false;
  NoOfRadars = n;
  for (int32_t k = 0; k < n; ++k) {
    if (!s.InputTag("[RADAR]") || !s.InputString("RadarLabel", RadarLabel[k]) ||
        !RL(s, "ShowLabel", RadarShowLabel[k], qvfile::FieldKind::code) || !RL(s, "Easting", RadarEasting[k], qvfile::FieldKind::metres) ||
        !RL(s, "Northing", RadarNorthing[k], qvfile::FieldKind::metres))
      return false;
    // This key and Radius below may be missing. The radar then keeps what the array held, which is
    // 0 after a reset.
    if (s.IsNextKey("AboveSeaLevel") && !RL(s, "AboveSeaLevel", RadarAboveSeaLevel[k], qvfile::FieldKind::metres)) return false;
    if (!RF(s, "Height", RadarHeight[k], qvfile::FieldKind::metres) || !RF(s, "Pitch", RadarPitch[k], qvfile::FieldKind::degrees)) return false;
    if (s.IsNextKey("Radius") && !RL(s, "Radius", RadarRadius[k], qvfile::FieldKind::metres)) return false;
    if (!RL(s, "Symbol", RadarSymbol[k], qvfile::FieldKind::code) || !RL(s, "SymbolSize", RadarSymbolSize[k], qvfile::FieldKind::pixels) ||
        !RL(s, "SymbolWeight", RadarSymbolWeight[k], qvfile::FieldKind::code) || !s.InputTag("[ENDRADAR]"))
      return false;
    // The file holds no result names, so one left from an earlier calculation must not stay
    // attached to this radar.
    RadarResultFile[k].clear();
  }
  return s.InputTag("[ENDRADARS]");
}

bool CRadarData::ReadCeilings(CDataStream& s) {
  int32_t n = 0;
  if (!qvdd::ReadCount(s, "NoOfCeilings", kMaxCeilings, n)) return false;
  // Bands from n upward keep what they held, which is the defaults after a reset.
  NoOfCeilings = n;
  for (int32_t i = 0; i < n; ++i) {
    // Heights, an intensity and a colour's parts.
    int32_t v[6];
    // The whole line is read under one kind, so the intensity and the colour parts go through
    // TakeNumbers again under their own kinds. A false from any of these rejects the file.
    if (!ReadInts(s, "Ceiling", v, 6, qvfile::FieldKind::metres) ||
        !s.TakeNumbers(qvfile::FieldKind::percent, {double(v[2])}) ||
        !s.TakeNumbers(qvfile::FieldKind::colourPart, v + 3, 3))
      return false;
    CeilingFrom[i] = v[0];
    CeilingTo[i] = v[1];
    CeilingIntensity[i] = v[2];
    CeilingColour[i] = ColourOf(v + 3);
  }
  return s.InputTag("[ENDCEILINGS]");
}

bool CRadarData::ReadGroups(CDataStream& s) {
  // Groups are made from radars, so this section fails when it comes before the radars or when the
  // run has none.
  if (NoOfRadars == 0) return false;
  CRadarDisplayList& g = m_GroupList;
  // Builds the list from the radars just read, so that GetGroupCount is known and the lines below
  // can overwrite the entries.
  BuildGroups();
  int32_t custom = 0, useHatch = 0, blend = 0, ignored = 0;
  // The group count is read only to get past its line; the number of lines to expect is worked out
  // below from Custom and the radars.
  if (!RL(s, "Ceiling", Ceiling, qvfile::FieldKind::metres) || !RL(s, "CeilingType", CeilingType, qvfile::FieldKind::code) || !RL(s, "Custom", custom, qvfile::FieldKind::code) ||
      !RL(s, "UseHatch", useHatch, qvfile::FieldKind::code) || !RL(s, "BlendType", blend, qvfile::FieldKind::code) || !RL(s, "NoOfGroups", ignored, qvfile::FieldKind::count))
    return false;
  if (NoOfRadars > CRadarDisplayList::kMaxMembers) {
    // Too many radars for groups: the lines are read past and group display is dropped.
    for (int32_t i = 0; i < kMaxGroupLines && s.IsNextKey("RadarGroup"); ++i) {
      int32_t v[7] = {};
      // The numbers are thrown away, so a line with fewer than seven is accepted and only a
      // negative result fails.
      if (qvdd::ReadLongs(s, "RadarGroup", v, 7, qvfile::FieldKind::code) < 0) return false;
    }
    return s.InputTag("[ENDRADARGROUPS]");
  }
  g.Custom = custom;
  g.UseHatch = useHatch;
  g.BlendType = blend;
  // Follows the rule in WriteGroups: a line per group when custom, else a line per radar.
  const int32_t lines = std::min(custom ? g.GetGroupCount() : NoOfRadars, kMaxGroupLines);
  for (int32_t i = 0; i < lines; ++i) {
    // A switch, a colour's parts, an intensity, a style and an interval.
    int32_t v[7];
    if (!ReadInts(s, "RadarGroup", v, 7, qvfile::FieldKind::code) ||
        !s.TakeNumbers(qvfile::FieldKind::colourPart, v + 1, 3) ||
        !s.TakeNumbers(qvfile::FieldKind::percent, {double(v[4]), double(v[6])}))
      return false;
    // The line has been read to keep the stream in step, but there is no group to store it in.
    if (i >= g.GetGroupCount()) continue;
    g.Show[i] = v[0];
    g.Colour[i] = static_cast<int32_t>(ColourOf(v + 1));
    g.Intensity[i] = v[4];
    g.Style[i] = v[5];
    g.Interval[i] = v[6];
  }
  if (!custom) {
    // The combinations take their colours from the single radars read.
    int32_t colours[CRadarDisplayList::kTableSize], intensities[CRadarDisplayList::kTableSize],
        include[CRadarDisplayList::kTableSize];
    // Starting from the standard tables gives every entry a value; only the first NoOfRadars are
    // then replaced. The test against kMaxMembers above has already ruled out a larger radar
    // count.
    std::copy_n(CRadarDisplayList::StandardColours(), CRadarDisplayList::kTableSize, colours);
    std::copy_n(CRadarDisplayList::StandardIntensities(), CRadarDisplayList::kTableSize, intensities);
    std::copy_n(CRadarDisplayList::StandardInclude(), CRadarDisplayList::kTableSize, include);
    for (int32_t k = 0; k < NoOfRadars; ++k) {
      colours[k] = g.Colour[k];
      intensities[k] = g.Intensity[k];
      include[k] = g.Style[k];
    }
    g.Recolour(blend, colours, intensities, include);
  }
  return s.InputTag("[ENDRADARGROUPS]");
}

bool CRadarData::ReadCircles(CDataStream& s) {
  int32_t n = 0;
  if (!qvdd::ReadCount(s, "NoOfCircles", kMaxCircles, n)) return false;
  NoOfCircles = n;
  // A file may hold DrawAll in place of DrawRadius. Its value is read past and DrawRadius becomes
  // 0. With neither key DrawRadius stays as it was.
  if (s.IsNextKey("DrawRadius")) {
    if (!RL(s, "DrawRadius", DrawRadius, qvfile::FieldKind::code)) return false;
  } else if (s.IsNextKey("DrawAll")) {
    int32_t all = 0;
    RL(s, "DrawAll", all, qvfile::FieldKind::code);
    DrawRadius = 0;
  }
  int32_t rgb[3];
  if (!RL(s, "LineType", LineType, qvfile::FieldKind::code) || !RL(s, "LineWidth", LineWidth, qvfile::FieldKind::pixels) || !RL(s, "Label", Label, qvfile::FieldKind::code) ||
      !ReadInts(s, "Colour", rgb, 3, qvfile::FieldKind::colourPart))
    return false;
  Colour = ColourOf(rgb);
  for (int32_t i = 0; i < n; ++i)
    if (!RL(s, "Radius", CircleRadius[i], qvfile::FieldKind::metres)) return false;
  return s.InputTag("[ENDCIRCLES]");
}

bool CRadarData::ReadLegend(CDataStream& s) {
  // All these keys are required. A failure leaves the fields before it already overwritten, so the
  // run is not usable as a whole after false.
  if (!RL(s, "Show", LegendShow, qvfile::FieldKind::code) || !RL(s, "ShowLabel", LegendShowLabel, qvfile::FieldKind::code) ||
      !RL(s, "West", LegendWest, qvfile::FieldKind::metres) || !RL(s, "North", LegendNorth, qvfile::FieldKind::metres) ||
      !RL(s, "CumulativeType", CumulativeType, qvfile::FieldKind::code) || !RL(s, "CircleSize", CircleSize, qvfile::FieldKind::pixels) ||
      !s.InputString("Title", Title))
    return false;
  if (!m_LegendFont.InputFontBlock(s)) return false;
  m_LegendFont.SetName("Legend");
  return s.InputTag("[ENDLEGEND]");
}

// Empties the zone list and stamps it with the run's present region, so West, East, South and
// North have to be set before this is called.
void CRadarData::PrepareZoneSet() {
  m_IntZones.Clear();
  m_IntZones.m_Contours.clear();
  m_IntZones.m_nDataType = CMapConList::dtBoundary;
  m_IntZones.m_nContourType = CMapConList::ctRegion;
  m_IntZones.m_strTitle.clear();
  m_IntZones.m_dDefaultValue = 0.0;
  m_IntZones.m_nDefaultType = 100;
  m_IntZones.m_nOriginEasting = m_IntZones.m_nOriginNorthing = 0;
  m_IntZones.m_nWest = West;
  m_IntZones.m_nEast = East;
  m_IntZones.m_nSouth = South;
  m_IntZones.m_nNorth = North;
}

// Both forms have the same layout of height, point count and points. The older flag changes the
// key and tag names, and the older form does not look for a boundary key.
bool CRadarData::ReadZones(CDataStream& s, bool older) {
  PrepareZoneSet();
  int32_t n = 0;
  if (!RL(s, older ? "NoOfExcZones" : "NoOfIntZones", n, qvfile::FieldKind::count) || n < 0) return false;
  if (older) {
    IntBoundary = 1;
  } else {
    IntBoundary = 1;
    if (s.IsNextKey("IntBoundary") && !RL(s, "IntBoundary", IntBoundary, qvfile::FieldKind::code)) return false;
  }
  const char* open = older ? "[XZONE]" : "[INTZONE]";
  const char* close = older ? "[ENDXZONE]" : "[ENDINTZONE]";
  // Zones and points are added as their lines are read, so a count the file does not hold
  // fails at the missing line rather than sizing anything.
  for (int32_t z = 0; z < n; ++z) {
    double height = 0;
    int32_t points = 0;
    if (!s.InputTag(open) || !s.ReadDouble("Height", height, qvfile::FieldKind::metres) || !s.ReadInt("NoOfPoints", points, qvfile::FieldKind::count) ||
        points < 0)
      return false;
    // Owned here until AddContour takes it, so an early return on a bad line frees the unfinished
    // zone.
    auto zone = std::make_unique<CMapContour>(0.0, height, 0, CMapConList::ctRegion);
    for (int32_t i = 0; i < points; ++i) {
      double en[2];
      if (qvdd::ReadDoubles(s, "Point", en, 2, qvfile::FieldKind::metres) != 2) return false;
      const double e = en[0], nn = en[1];
      zone->m_Eastings.push_back(e);
      zone->m_Northings.push_back(nn);
    }
    // The loop added one easting and one northing per point, so the count equals both lengths
    // here. The extents need the finished point list.
    zone->m_nPoints = points;
    zone->CalcExtents();
    if (!s.InputTag(close)) return false;
    m_IntZones.AddContour(std::move(zone));
  }
  if (!s.InputTag(older ? "[ENDEXCLUSIONZONES]" : "[ENDINTERFERENCEZONES]")) return false;
  // Without this the boxes would still describe the zones held before the file was read.
  ComputeZoneExtents();
  return true;
}

bool CRadarData::TextInputRel4(CDataStream& s) {
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  std::string tag;
  bool ok = true;
  // A failed section ends the loop through ok. A file that stops without the end tag leaves it
  // with ok still true, just like a complete one.
  while (ok && qvdd::PeekTag(s, tag)) {
    if (tag == "[ENDRADARDATA]") {
      s.InputTag("[ENDRADARDATA]");
      break;
    }
    // Takes the opening tag for every section, so the readers called below start at the first line
    // after it.
    s.InputTag(tag.c_str());
    if (tag == "[GENERAL]") {
      ok = InputProjectKeys(s) && s.InputTag("[ENDGENERAL]");
    } else if (tag == "[EARTHCURVATURE]") {
      ok = RL(s, "UseCurvature", UseCurvature, qvfile::FieldKind::code) && RL(s, "UseRefraction", UseRefraction, qvfile::FieldKind::code) &&
           RL(s, "RadiusKM", RadiusKM, qvfile::FieldKind::metres) && s.ReadDouble("RefractFactor", RefractFactor, qvfile::FieldKind::factor) &&
           s.InputTag("[ENDEARTHCURVATURE]");
    } else if (tag == "[REGION]") {
      ok = RL(s, "West", West, qvfile::FieldKind::metres) && RL(s, "East", East, qvfile::FieldKind::metres) && RL(s, "South", South, qvfile::FieldKind::metres) &&
           RL(s, "North", North, qvfile::FieldKind::metres) && RL(s, "Resolution", Resolution, qvfile::FieldKind::metres) &&
           RL(s, "HeightResolution", HeightResolution, qvfile::FieldKind::metres) &&
           RL(s, "SpecifyCircleRad", SpecifyCircleRad, qvfile::FieldKind::code) &&
           RL(s, "DisplayCircleRad", DisplayCircleRad, qvfile::FieldKind::pixels) && s.InputTag("[ENDREGION]");
      // In mode 1 a radius below 1 is kept as read. In the other modes it becomes 10000, the value
      // CheckCircleRadius also puts in.
      if (ok && SpecifyCircleRad != 1 && DisplayCircleRad < 1) DisplayCircleRad = 10000;
    } else if (tag == "[RADARS]") {
      ok = ReadRadars(s);
    } else if (tag == "[DISPLAY]") {
      ok = RL(s, "DisplayType", DisplayType, qvfile::FieldKind::code) && s.InputTag("[ENDDISPLAY]");
    } else if (tag == "[CEILINGS]") {
      ok = ReadCeilings(s);
    } else if (tag == "[RADARGROUPS]") {
      ok = ReadGroups(s);
    } else if (tag == "[CIRCLES]") {
      ok = ReadCircles(s);
    } else if (tag == "[LEGEND]") {
      ok = ReadLegend(s);
    } else if (tag == "[INTERFERENCEZONES]") {
      ok = ReadZones(s, false);
    } else if (tag == "[EXCLUSIONZONES]") {
      ok = ReadZones(s, true);
    } else if (!s.SkipToNextTag()) {
      break;  // the file ended inside a section of another release
    }
  }
  if (!ok) return false;
  // ReadGroups skipped the lines but had already built the list, so it is emptied here. Clearing
  // bit 0 turns display type 1 into 0 and 3 into 2. This waits until after the loop because the
  // display section may come before or after the radars.
  if (NoOfRadars > CRadarDisplayList::kMaxMembers) {
    m_GroupList.Clear();
    DisplayType &= ~1;
  }
  // Names from an earlier document must not be taken for this run's results; SetResultFileNames
  // fills them again.
  m_strMergedResultFile.clear();
  m_strRunCopyFile.clear();
  return true;
}

// ---- zones ----

void CRadarData::ComputeZoneExtents() {
  // The count follows the contour list, so code that changes the list has to call this before
  // using the count or the boxes.
  NoOfIntZones = m_IntZones.GetCount();
  // Minimum above maximum marks an empty box: a zone without points keeps 100000000 and 0, and no
  // location passes its test.
  ZoneMinEasting.assign(NoOfIntZones, 100000000);
  ZoneMaxEasting.assign(NoOfIntZones, 0);
  ZoneMinNorthing.assign(NoOfIntZones, 100000000);
  ZoneMaxNorthing.assign(NoOfIntZones, 0);
  for (int32_t z = 0; z < NoOfIntZones; ++z) {
    CMapContour* c = m_IntZones.GetContour(z);
    c->CalcExtents();  // the zone height test reads the zone's own extents too
    const size_t n = std::min(c->m_Eastings.size(), c->m_Northings.size());
    for (size_t i = 0; i < n; ++i) {
      // Rounds to whole metres by adding a half and cutting: 1234.4 gives 1234 and 1234.5 gives
      // 1235.
      const auto e = static_cast<int32_t>(std::trunc(c->m_Eastings[i] + 0.5));
      const auto nn = static_cast<int32_t>(std::trunc(c->m_Northings[i] + 0.5));
      ZoneMinEasting[z] = std::min(ZoneMinEasting[z], e);
      ZoneMaxEasting[z] = std::max(ZoneMaxEasting[z], e);
      ZoneMinNorthing[z] = std::min(ZoneMinNorthing[z], nn);
      ZoneMaxNorthing[z] = std::max(ZoneMaxNorthing[z], nn);
    }
  }
}

double CRadarData::GetZoneHeightAt(int32_t easting, int32_t northing) const {
  // Uses the smaller of the zone and box counts, so zones added since the last ComputeZoneExtents
  // are left out and the box arrays are not read past their end.
  const auto count = static_cast<size_t>(
      std::max(0, std::min<int32_t>(m_IntZones.GetCount(), static_cast<int32_t>(ZoneMinEasting.size()))));
  // The whole-metre boxes pass over most zones before the polygon test.
  auto zoneAt = [&](size_t z) -> const CMapContour* {
    // The edges belong to the box, so a point exactly on one still goes on to the polygon test.
    if (easting < ZoneMinEasting[z] || easting > ZoneMaxEasting[z] ||
        northing < ZoneMinNorthing[z] || northing > ZoneMaxNorthing[z])
      return nullptr;
    return m_IntZones.GetContour(static_cast<int32_t>(z));
  };
  return qvzone::ZoneHeightAt(count, zoneAt, easting, northing, qvzone::NegativeZone::Ends);
}

// ---- results ----

std::string CRadarData::ResultExtension(int32_t radar) { return Fmt(".R%02ld", L(radar)); }

bool CRadarData::SetResultFileNames(const std::string& projectFolder,
                                    const std::string& runFileName) {
  // Only the part after the last slash of either kind is used. Folder "/P/" and run "a/Run1.QVD"
  // give "/P/Radar/Results/Run1.RAD".
  const size_t slash = runFileName.find_last_of("/\\");
  const std::string file = slash == std::string::npos ? runFileName : runFileName.substr(slash + 1);
  const size_t dot = file.find(".QVD");
  // The extension is matched in capitals only. On failure the result names set earlier stay as
  // they were.
  if (dot == std::string::npos) {
    plat::MessageBox("Error setting output file names");
    return false;
  }
  std::string base = projectFolder;
  while (!base.empty() && (base.back() == '/' || base.back() == '\\')) base.pop_back();
  base += "/Radar/Results/" + file.substr(0, dot);
  m_strMergedResultFile = base + ".RAD";
  m_strRunCopyFile = base + ".R00";
  const int32_t n = std::clamp(NoOfRadars, 0, kMaxRadars);
  // Extensions count from 1: index 0 gets ".R01" and index 11 gets ".R12". That leaves ".R00" for
  // the run copy.
  for (int32_t k = 0; k < n; ++k) RadarResultFile[k] = base + ResultExtension(k + 1);
  return true;
}

// Copies one radar into the single-radar fields that FindMatchingRadar compares. An index outside
// the run's count changes nothing, so the fields then still describe the radar selected before.
void CRadarData::SelectRadar(int32_t k) {
  if (k < 0 || k >= std::min(NoOfRadars, kMaxRadars)) return;
  Easting = RadarEasting[k];
  Northing = RadarNorthing[k];
  AboveSeaLevel = RadarAboveSeaLevel[k];
  Height = RadarHeight[k];
  Pitch = RadarPitch[k];
  Radius = RadarRadius[k];
}

// Looks for this run's selected radar among those of the other run, so SelectRadar has to come
// first. The result counts from 1 to leave 0 for no match: a match at index 2 returns 3, and of
// duplicates the first is returned. The regions are not compared, unlike in SameCalculation.
int32_t CRadarData::FindMatchingRadar(const CRadarData& o) const {
  if (UseCurvature != o.UseCurvature || UseRefraction != o.UseRefraction ||
      RadiusKM != o.RadiusKM || RefractFactor != o.RefractFactor ||
      Resolution != o.Resolution || HeightResolution != o.HeightResolution || o.NoOfRadars < 1)
    return 0;
  for (int32_t k = 0; k < std::min(o.NoOfRadars, kMaxRadars); ++k)
    if (o.RadarAboveSeaLevel[k] == AboveSeaLevel && o.RadarHeight[k] == Height &&
        o.RadarPitch[k] == Pitch && o.RadarRadius[k] == Radius && o.RadarEasting[k] == Easting &&
        o.RadarNorthing[k] == Northing)
      return k + 1;
  return 0;
}

namespace {

// Compares the zones pair by pair in list order, so equal zones in a different order count as
// different. Equal counts are needed first, since one index runs over both lists. Coordinates must
// match exactly.
bool SameZones(const CMapConList& a, const CMapConList& b) {
  if (a.GetCount() != b.GetCount()) return false;
  for (int32_t z = 0; z < a.GetCount(); ++z) {
    const CMapContour* p = a.GetContour(z);
    const CMapContour* q = b.GetContour(z);
    if (p->m_dValue2 != q->m_dValue2 || p->m_Eastings != q->m_Eastings ||
        p->m_Northings != q->m_Northings)
      return false;
  }
  return true;
}

}  // namespace

// Compares the region, resolutions, curvature values, radar positions and zones. Labels, symbols,
// bands, circles and the legend are left out, so changing those does not make two runs differ. A
// new value that affects the calculated grids has to be added here.
bool CRadarData::SameCalculation(const CRadarData& o) const {
  if (Resolution != o.Resolution || HeightResolution != o.HeightResolution || West != o.West ||
      East != o.East || South != o.South || North != o.North || IntBoundary != o.IntBoundary ||
      UseCurvature != o.UseCurvature || UseRefraction != o.UseRefraction ||
      RadiusKM != o.RadiusKM || RefractFactor != o.RefractFactor || NoOfRadars != o.NoOfRadars)
    return false;
  // The counts are already known to be equal, so one clamped limit serves both runs.
  for (int32_t k = 0; k < std::clamp(NoOfRadars, 0, kMaxRadars); ++k)
    if (RadarEasting[k] != o.RadarEasting[k] || RadarNorthing[k] != o.RadarNorthing[k] ||
        RadarAboveSeaLevel[k] != o.RadarAboveSeaLevel[k] || RadarHeight[k] != o.RadarHeight[k] ||
        RadarPitch[k] != o.RadarPitch[k] || RadarRadius[k] != o.RadarRadius[k])
      return false;
  // Zones take part only when there is at least one and IntBoundary is 1 or more. Two runs with
  // the same IntBoundary of 0 therefore match even if their outlines differ.
  const bool zones = m_IntZones.GetCount() >= 1 && IntBoundary >= 1;
  const bool otherZones = o.m_IntZones.GetCount() >= 1 && o.IntBoundary >= 1;
  if (zones != otherZones) return false;
  return !zones || SameZones(m_IntZones, o.m_IntZones);
}

// Reads the saved run copy into a second object, so this run is left unchanged. A copy that cannot
// be opened gives the same false as one that differs.
bool CRadarData::MatchesResultRun(const std::string& copyPath) const {
  CRadarData copy(m_pProject);
  // The copy is this project's own file: its reading asks nothing.
  copy.m_bProjectCheck = false;
  copy.m_bProjectSearch = false;
  if (!copy.OnOpenDocument(copyPath)) return false;
  return SameCalculation(copy);
}

// Returns only the labels of radars in use; those further up the array may be left over from
// removed radars.
std::vector<std::string> CRadarData::GetRadarLabels() const {
  const int32_t n = std::clamp(NoOfRadars, 0, kMaxRadars);
  return {RadarLabel.begin(), RadarLabel.begin() + n};
}

// Works from the present radar count and labels, so it has to be called again after either
// changes.
int32_t CRadarData::BuildGroups(int32_t preset) {
  return m_GroupList.Build(NoOfRadars, GetRadarLabels(), preset);
}
