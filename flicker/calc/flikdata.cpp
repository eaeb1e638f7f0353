/*
 * Holds the settings of one shadow flicker run, gives the greatest distance a turbine's shadow
 * counts for, and converts the settings to and from three revisions of a keyed text file. Formats
 * 5 and 4 share one section writer and one section reader, switched by a flag; format 3 has a flat
 * layout with its own pair, and all of them share the map region code. Reading overwrites the
 * members in place, so a key or section that the file lacks leaves the value already there unless
 * the reader sets a substitute. Map bounds are absolute in memory and relative to the origin in
 * the file.
 */
#include "flicker/calc/flikdata.h"

#include <algorithm>

#include "datadocs/keyio.h"
#include "datadocs/settings/graphtitles.h"
#include "datadocs/settings/settingsio.h"
#include "foundation/files/datastream.h"
#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"

using qvdd::Fmt;

namespace {

void OutLong(CDataStream& s, const char* key, int32_t v) { s.OutputInt(key, "%ld", v); }
// Only two decimals survive a save: a chord of 2.346 comes back as 2.35.
void OutF2(CDataStream& s, const char* key, float v) { s.OutputKey(key, Fmt("%.2f", v)); }

}  // namespace

// A null project only brings up a message; construction goes on and the defaults are still set.
CFlikData::CFlikData(CQVProject* project)
    : CQVData("shadow flicker", "[SHADOWFLICKER]", 5, 0, project) {
  if (!project)
    plat::MessageBox("CFlikData : the open project must be specified for this class.");
  m_nOutputFormat = 5;
  SetDefaults();
}

CFlikData::~CFlikData() = default;

void CFlikData::ResetData() {
  CQVData::ResetData();
  SetDefaults();
}

// The project folder is looked up in the global folder table at each call, not taken from the
// project given to the constructor, so the result follows that table.
std::string CFlikData::GetLayoutFullPath() const {
  return MakeFullPath(GetGlobalVars().GetFolder("Project"), LayoutFile);
}

// Serves both construction and reset, so a new setting needs its default here as well as in the
// class, or a reset would keep the old run's value. The attached graph titles are left attached.
void CFlikData::SetDefaults() {
  UseCurvature = 1;
  UseRefraction = 0;
  RadiusKM = 6370;
  RefractCoeff = 0.075;
  LayoutFile.clear();
  UseSpecifiedGeom = 0;
  TurbineHuhHeight = 60.0f;
  TurbineDiameter = 60.0f;
  TurbineAveChord = 2.0f;
  ShadowYear = 1984;
  VisibilityMode = 3;
  MaxMode = 0;
  MaxMetres = 2000;
  MaxDiams = 10;
  MaxBTips = 10;
  MaxChords = 682;
  MinimumSunHeight = 2.0f;
  TimeSeries.clear();
  UseRealWorld = 0;
  UseVisibility = UseWindSpeed = UseWindAngle = 1;
  IgnoreYear = 0;
  DataYear = 1984;
  Period = 0;
  VisibilityType = 0;
  MaximumWindAngle = 85.0f;
  MinimumWindSpeed = 3.0f;
  MaximumWindSpeed = 25.0f;
  Profile = 2;
  Z0 = 0.04f;
  Exponent = 0.143f;
  ReferenceHeight = 10.0f;
  // Only the calculation year of the time-series definition is set; its other values are not
  // touched here.
  m_RealWorldSheet.CalcYear = 1984;
  // Hours already loaded belong to the settings being replaced, so they go with them.
  FreeRealWorldData();
  OriginEast = OriginNorth = 4000;
  West = South = 0;
  East = North = 8000;
  GridSpacing = 50;
  m_bOlderFormat = false;
}

// With the default settings and geometry, mode 0 gives 2000 m, mode 1 gives 10 * 60 = 600 m, mode
// 2 gives 10 * (60 + 30) = 900 m to ten tip heights, and mode 3 gives 682 * 2 = 1364 m.
float CFlikData::GetMaxShadowDistance(float hubHeight, float diameter, float chord) const {
  // A fixed distance needs no geometry, so this mode returns before the fallback below.
  if (MaxMode == 0)
    return static_cast<float>(MaxMetres);
  // The run's own geometry steps in only when all three arguments are zero. A turbine with a
  // height and diameter but a zero chord keeps that chord, and mode 3 then gives 0.
  if (UseSpecifiedGeom || (hubHeight == 0.0f && diameter == 0.0f && chord == 0.0f)) {
    hubHeight = TurbineHuhHeight;
    diameter = TurbineDiameter;
    chord = TurbineAveChord;
  }
  switch (MaxMode) {
    case 1: return static_cast<float>(MaxDiams) * diameter;
    case 2: return static_cast<float>(MaxBTips) * (hubHeight + diameter / 2.0f);
    case 3: return static_cast<float>(MaxChords) * chord;
    // A mode outside 0 to 3, which a file can bring in since the readers here do not check its
    // range, gets this fixed distance.
    default: return 20000.0f;
  }
}

// ------------------------------------------------------------------------------ writers

void CFlikData::WriteMapRegion(CDataStream& s, bool endLine) {
  s.OutputTag("[MAPREGION]");
  OutLong(s, "OriginEast", OriginEast);
  OutLong(s, "OriginNorth", OriginNorth);
  // Stored relative to the origin; a region far outside the 32-bit range is held there.
  auto rel = [](int32_t v, int32_t origin) {
    // The difference is taken in 64 bits because it can pass the 32-bit range: -2000000000 less an
    // origin of 2000000000 is -4000000000, held at -2147483648. A bound held this way does not
    // come back as it was.
    const int64_t d = static_cast<int64_t>(v) - origin;
    return static_cast<int32_t>(std::clamp<int64_t>(d, INT32_MIN, INT32_MAX));
  };
  // With the default origin of 4000, West 0 is stored as -4000 and East 8000 as 4000.
  OutLong(s, "West", rel(West, OriginEast));
  OutLong(s, "East", rel(East, OriginEast));
  OutLong(s, "South", rel(South, OriginNorth));
  OutLong(s, "North", rel(North, OriginNorth));
  OutLong(s, "GridSpacing", GridSpacing);
  if (endLine)
    s.OutputTag("[ENDMAPREGION]");
}

// The keys must keep the order in which ReadSections asks for them. Format 4 differs only in
// leaving out the real-world section and the graph titles.
void CFlikData::WriteSections(CDataStream& s, bool rel5) {
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", m_strProjectName);
  s.OutputTag("[ENDGENERAL]");

  s.OutputTag("[EARTHCURVATURE]");
  OutLong(s, "UseCurvature", UseCurvature);
  OutLong(s, "UseRefraction", UseRefraction);
  OutLong(s, "RadiusKM", RadiusKM);
  s.OutputKey("RefractCoeff", Fmt("%.4f", RefractCoeff));
  s.OutputTag("[ENDEARTHCURVATURE]");

  s.OutputTag("[QUORVANE]");
  s.OutputKey("LayoutFile", LayoutFile);
  OutLong(s, "UseSpecifiedGeom", UseSpecifiedGeom);
  OutF2(s, "TurbineHuhHeight", TurbineHuhHeight);
  OutF2(s, "TurbineDiameter", TurbineDiameter);
  OutF2(s, "TurbineAveChord", TurbineAveChord);
  s.OutputTag("[ENDQUORVANE]");

  s.OutputTag("[CALCULATION]");
  OutLong(s, "ShadowYear", ShadowYear);
  OutLong(s, "VisibilityMode", VisibilityMode);
  OutLong(s, "MaxMode", MaxMode);
  OutLong(s, "MaxMetres", MaxMetres);
  OutLong(s, "MaxDiams", MaxDiams);
  OutLong(s, "MaxBTips", MaxBTips);
  OutLong(s, "MaxChords", MaxChords);
  OutF2(s, "MinimumSunHeight", MinimumSunHeight);
  s.OutputTag("[ENDCALCULATION]");

  // With no series named the whole section is left out, so its other settings, such as the wind
  // limits, are not saved either.
  if (rel5 && !TimeSeries.empty())
    WriteRealWorld(s);

  WriteMapRegion(s, true);

  if (rel5 && m_pGraphTitles)
    m_pGraphTitles->TextOutput(s);
  s.OutputTag("[ENDSHADOWFLICKER]");
}

bool CFlikData::TextOutputRel5(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 5, 0);
  if (!m_header.Output(s))
    return false;
  WriteSections(s, true);
  return true;
}

bool CFlikData::TextOutputRel4(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 4, 2);
  if (!m_header.Output(s))
    return false;
  WriteSections(s, false);
  return true;
}

// Format 3 puts all settings in one [GENERAL] block and closes neither that nor the map region
// with an end line. The shadow year, visibility mode, refraction, earth radius and chord settings
// have no key here and are lost on such a save.
bool CFlikData::TextOutputRel3(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 3, 1);
  if (!m_header.Output(s))
    return false;
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", m_strProjectName);
  s.OutputKey("LayoutFile", LayoutFile);
  OutLong(s, "EarthCurve", UseCurvature);
  OutLong(s, "UseSpecifiedGeom", UseSpecifiedGeom);
  OutF2(s, "TurbineHuhHeight", TurbineHuhHeight);
  OutF2(s, "TurbineDiameter", TurbineDiameter);
  OutLong(s, "MaxMode", MaxMode);
  OutLong(s, "MaxMetres", MaxMetres);
  OutLong(s, "MaxDiams", MaxDiams);
  OutLong(s, "MaxBTips", MaxBTips);
  OutF2(s, "MinimumSunHeight", MinimumSunHeight);
  WriteMapRegion(s, false);
  return true;
}

// ------------------------------------------------------------------------------ readers

bool CFlikData::ReadMapRegionKeys(CDataStream& s) {
  if (!(s.ReadInt("OriginEast", OriginEast, qvfile::FieldKind::metres) && s.ReadInt("OriginNorth", OriginNorth, qvfile::FieldKind::metres) &&
        s.ReadInt("West", West, qvfile::FieldKind::metres) && s.ReadInt("East", East, qvfile::FieldKind::metres) && s.ReadInt("South", South, qvfile::FieldKind::metres) &&
        s.ReadInt("North", North, qvfile::FieldKind::metres) && s.ReadInt("GridSpacing", GridSpacing, qvfile::FieldKind::spacing)))
    return false;
  // Absolute again; wrapping as the 32-bit sum of the Windows suite would, without the
  // undefined overflow.
  auto abs = [](int32_t v, int32_t origin) {
    // Unsigned addition wraps by definition: 2000000000 + 2000000000 becomes -294967296.
    return static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(origin));
  };
  // This runs once, after both origins have been read. On a false return above, the bounds may
  // still be relative, so the region must not be used then.
  West = abs(West, OriginEast);
  East = abs(East, OriginEast);
  South = abs(South, OriginNorth);
  North = abs(North, OriginNorth);
  return true;
}

// Sections are accepted in whatever order they come and none is required, but within a section the
// keys must follow the writer's order. A failure returns at once and keeps the values read so far.
bool CFlikData::ReadSections(CDataStream& s, bool rel5) {
  // The header may stand under its own tag or as bare fields directly after the first line.
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s)))
    return false;
  std::string tag;
  while (qvdd::PeekTag(s, tag)) {
    if (tag == "[ENDSHADOWFLICKER]") {
      s.InputTag(tag.c_str());
      return true;
    }
    bool ok = true;
    if (tag == "[GENERAL]") {
      s.InputTag(tag.c_str());
      if (rel5)
        ok = s.InputString("Project", m_strProjectName);
      else
        ok = InputProjectKeys(s);
      ok = ok && s.InputTag("[ENDGENERAL]");
    } else if (tag == "[EARTHCURVATURE]") {
      s.InputTag(tag.c_str());
      ok = s.ReadInt("UseCurvature", UseCurvature, qvfile::FieldKind::code) && s.ReadInt("UseRefraction", UseRefraction, qvfile::FieldKind::code) &&
           s.ReadInt("RadiusKM", RadiusKM, qvfile::FieldKind::metres) && s.ReadDouble("RefractCoeff", RefractCoeff, qvfile::FieldKind::fraction) &&
           s.InputTag("[ENDEARTHCURVATURE]");
    } else if (tag == "[QUORVANE]") {
      s.InputTag(tag.c_str());
      ok = s.InputString("LayoutFile", LayoutFile) &&
           s.ReadInt("UseSpecifiedGeom", UseSpecifiedGeom, qvfile::FieldKind::code) &&
           s.ReadFloat("TurbineHuhHeight", TurbineHuhHeight, qvfile::FieldKind::metres) &&
           s.ReadFloat("TurbineDiameter", TurbineDiameter, qvfile::FieldKind::metres);
      // Format 5 must have the chord; in format 4 it is optional, and without it the member keeps
      // its value.
      if (ok && (rel5 || s.IsNextKey("TurbineAveChord")))
        ok = s.ReadFloat("TurbineAveChord", TurbineAveChord, qvfile::FieldKind::metres);
      ok = ok && s.InputTag("[ENDQUORVANE]");
    } else if (tag == "[CALCULATION]") {
      s.InputTag(tag.c_str());
      ok = s.ReadInt("ShadowYear", ShadowYear, qvfile::FieldKind::time);
      if (ok) {
        if (rel5 || s.IsNextKey("VisibilityMode"))
          ok = s.ReadInt("VisibilityMode", VisibilityMode, qvfile::FieldKind::code);
        else
          VisibilityMode = 1;
      }
      ok = ok && s.ReadInt("MaxMode", MaxMode, qvfile::FieldKind::count) && s.ReadInt("MaxMetres", MaxMetres, qvfile::FieldKind::metres) &&
           s.ReadInt("MaxDiams", MaxDiams, qvfile::FieldKind::metres) && s.ReadInt("MaxBTips", MaxBTips, qvfile::FieldKind::metres);
      if (ok && (rel5 || s.IsNextKey("MaxChords")))
        ok = s.ReadInt("MaxChords", MaxChords, qvfile::FieldKind::metres);
      ok = ok && s.ReadFloat("MinimumSunHeight", MinimumSunHeight, qvfile::FieldKind::degrees) &&
           s.InputTag("[ENDCALCULATION]");
    } else if (tag == "[MAPREGION]") {
      s.InputTag(tag.c_str());
      ok = ReadMapRegionKeys(s) && s.InputTag("[ENDMAPREGION]");
    } else if (rel5 && tag == "[REALWORLD]") {
      s.InputTag(tag.c_str());
      ok = ReadRealWorld(s);
    } else if (rel5 && tag == "[GRAPHTITLES]" && m_pGraphTitles) {
      ok = m_pGraphTitles->TextInput(s);
    } else {
      // An unknown section is passed over rather than refused. Its tag has to be consumed first,
      // or the search for the next tag could stop at the same one again. Running out of tags
      // counts as a normal end.
      if (!tag.empty())
        s.InputTag(tag.c_str());
      if (!s.SkipToNextTag())
        return true;
      continue;
    }
    if (!ok)
      return false;
  }
  // The end of the file in place of the end line.
  return true;
}

bool CFlikData::TextInputRel5(CDataStream& s) {
  if (!ReadSections(s, true))
    return false;
  m_bOlderFormat = false;
  return true;
}

bool CFlikData::TextInputRel4(CDataStream& s) {
  if (!ReadSections(s, false))
    return false;
  // Set only after a complete read, so a failed one leaves the flag as it was.
  m_bOlderFormat = true;
  return true;
}

bool CFlikData::TextInputRel3(CDataStream& s) {
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s)))
    return false;
  if (!s.InputTag("[GENERAL]") || !s.InputString("Project", m_strProjectName))
    return false;
  // Format 3 names the project without a path, so a path left from earlier data is cleared.
  SetProjectPathName(std::string());
  if (!s.InputString("LayoutFile", LayoutFile) || !s.ReadInt("EarthCurve", UseCurvature, qvfile::FieldKind::code))
    return false;
  // These have no key in format 3 and are set outright, so that values from an earlier run do not
  // stay. The chord settings are not reset and keep what the object held.
  UseRefraction = 0;
  RadiusKM = 6370;
  RefractCoeff = 0.075;
  // The year is optional, and TextOutputRel3 does not write it; without it the current year
  // setting stays.
  if (s.IsNextKey("ShadowYear") && !s.ReadInt("ShadowYear", ShadowYear, qvfile::FieldKind::time))
    return false;
  if (!(s.ReadInt("UseSpecifiedGeom", UseSpecifiedGeom, qvfile::FieldKind::code) &&
        s.ReadFloat("TurbineHuhHeight", TurbineHuhHeight, qvfile::FieldKind::metres) &&
        s.ReadFloat("TurbineDiameter", TurbineDiameter, qvfile::FieldKind::metres) && s.ReadInt("MaxMode", MaxMode, qvfile::FieldKind::count) &&
        s.ReadInt("MaxMetres", MaxMetres, qvfile::FieldKind::metres) && s.ReadInt("MaxDiams", MaxDiams, qvfile::FieldKind::metres) &&
        s.ReadInt("MaxBTips", MaxBTips, qvfile::FieldKind::metres) && s.ReadFloat("MinimumSunHeight", MinimumSunHeight, qvfile::FieldKind::degrees)))
    return false;
  // No end tag is asked for, matching the writer, and reading stops after the grid spacing.
  if (!s.InputTag("[MAPREGION]") || !ReadMapRegionKeys(s))
    return false;
  VisibilityMode = 1;
  m_bOlderFormat = true;
  return true;
}
