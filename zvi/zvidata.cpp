/*
 * Holds the values of one ZVI run and writes and reads them as tagged text in three releases of
 * the format. Releases 4 and 5 share one writer, steered by m_nOutputFormat, and one reader that
 * picks its branch by the next section tag; release 3 is a fixed sequence of keys. Small paired
 * helpers write and read the runs of keys the releases have in common, so a change to one of a
 * pair needs the same change in the other. The readers store values as they go, so a false answer
 * can leave a partly read run.
 */
#include "zvi/zvidata.h"

#include "datadocs/keyio.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/settingsio.h"
#include "foundation/files/datastream.h"
#include "platform/crt.h"
#include "platform/messagebox.h"

#include <cmath>
#include <cstdio>

using qvdd::Fmt;
using qvdd::RL;

namespace {

// Red sits in the lowest byte: Rgb(255, 128, 0) is 255 + 128 * 256 = 33023. Red, Green and Blue
// take the parts out again in that layout.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }
int32_t Red(uint32_t c) { return static_cast<int32_t>(c & 0xFF); }
int32_t Green(uint32_t c) { return static_cast<int32_t>((c >> 8) & 0xFF); }
int32_t Blue(uint32_t c) { return static_cast<int32_t>((c >> 16) & 0xFF); }

// Columns are From, To, Intensity and Colour. ResetFields puts only the first four rows in use,
// for counts 1 to 4; the others have a colour and an intensity but a 0 to 0 range.
const CZVICountGroup kDefaultGroups[CZVIData::kMaxGroups] = {
    {1, 1, 60, Rgb(0, 255, 0)},    {2, 2, 25, Rgb(0, 255, 255)},  {3, 3, 20, Rgb(255, 0, 0)},
    {4, 4, 40, Rgb(255, 255, 0)},  {0, 0, 40, Rgb(0, 0, 255)},    {0, 0, 50, Rgb(255, 0, 255)},
    {0, 0, 60, Rgb(128, 128, 128)}, {0, 0, 60, Rgb(160, 160, 160)}};

void OutInt(CDataStream& s, const char* key, int32_t v) { s.OutputInt(key, "%ld", v); }

// An optional key: absent leaves the field and answers true.
bool OptRL(CDataStream& s, const char* key, int32_t& v, const qvfile::FieldKind& kind) {
  // Only absence is forgiven: a key that is present but cannot be read still answers false.
  return !s.IsNextKey(key) || RL(s, key, v, kind);
}

// "%ld %ld %ld" colour triple.
bool ReadColour(CDataStream& s, const char* key, uint32_t& colour) {
  int32_t rgb[3] = {0, 0, 0};
  if (qvdd::ReadLongs(s, key, rgb, 3, qvfile::FieldKind::code) < 0) return false;
  // Masking to a byte keeps an oversized part from spilling into its neighbour: 300 is stored as
  // 44.
  colour = Rgb(rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF);
  return true;
}

bool ReadGroupLine(CDataStream& s, CZVICountGroup& g) {
  // Counts of turbines seen, an intensity and a colour's parts.
  int32_t f[6] = {0, 0, 0, 0, 0, 0};
  // The line goes into a local array first, so a failed read leaves the group as it was.
  if (qvdd::ReadLongs(s, "Group", f, 6, qvfile::FieldKind::pixels) < 0) return false;
  g.From = f[0], g.To = f[1], g.Intensity = f[2];
  g.Colour = Rgb(f[3] & 0xFF, f[4] & 0xFF, f[5] & 0xFF);
  return true;
}

}  // namespace

CZVIData::CZVIData(CQVProject* project)
    : CQVData("ZVI", "[ZVIDATA]", 5, 0, project), m_DisplayList(this) {
  // A null project is only reported; construction goes on, so later uses of m_pProject have to
  // test it, as ResetData does.
  if (!project) plat::MessageBox("CZVIData : the open project must be specified for this class.");
  m_nOutputFormat = 5;
  // A run belongs to its project by name; the document compares it with the open one.
  m_bProjectCheck = m_bProjectSearch = false;
  // ResetFields leaves the project's name alone; ResetData is the one that takes it from the
  // project.
  ResetFields();
}

CZVIData::~CZVIData() { m_ExcBlock.FreeAll(); }

void CZVIData::SetDefaultFonts() {
  for (qvmfc::CQVFont* f : {&m_LabelFont, &m_LegendFont}) {
    f->SetDefault();
    f->m_strFace = "Arial";
    f->m_nPointSize = 10;
    f->m_nWeight = 700;
    f->m_nPitch = 2;     // variable
    f->m_nFamily = 32;   // Swiss
    f->m_nPixPerInch = 254;
    f->CreateFont();
    f->ApplyStyle();
  }
  // Both fonts have the same settings up to here and differ only in name. InputFontBlockNamed sets
  // these same names again after a font is read.
  m_LabelFont.SetName("Label");
  m_LegendFont.SetName("Legend");
}

void CZVIData::ResetFields() {
  UseCurvature = 1, UseRefraction = 0, RadiusKM = 6370, RefractCoeff = 0.075;
  Mode = 0, CountNumber = 0, CountType = 0, CountBladeTip = 1, CountNacelle = 1, CountTower = 1;
  VisiblePoint = 1, TowerPoint = 0, TowerPtMtr = 1.0f, ViewHeight = 2.0f;
  // Centre 4000 with radius 4000 spans 0 to 8000, which is the region set below. Change the two
  // together.
  RadiusCalcWT = 0, RadiusCalc = 0, CentreEast = 4000, CentreNorth = 4000, Radius = 4000;
  Resolution = 50, HeightResolution = 50;
  West = 0, East = 8000, South = 0, North = 8000, Shape = 1;
  SpecifyCircleRad = 0, DisplayCircleRad = 0, RadiusFromWT = 0, RadiusLocal = 0;
  DisplayType = 0, Decay = 0, DecayBands = 0, DecayKM = 5.0;
  GroupsCustom = 0, NoOfGroups = 4;
  // The whole table is copied, rows beyond NoOfGroups included, so no old row comes back when the
  // number of groups is raised.
  std::copy(std::begin(kDefaultGroups), std::end(kDefaultGroups), Groups.begin());
  Farms.clear();
  DrawAll = 1, DrawAtRadius = 0, LineType = 0, LineWidth = 1, CircleLabel = 1, CircleColour = 0;
  CircleRadii.clear();
  LegendShow = 1, LegendShowLabel = 1, LegendWest = 0, LegendNorth = 0;
  CumulativeType = 1, CircleSize = 25, LegendTitle = "Visibility";
  SetDefaultFonts();
  // Method 3 lies above 0 and 1, the methods for which NeedsRecalculation answers true whatever
  // was edited.
  ExcBoundary = 3, m_bTurbineHeightFlag = false, m_bZoneMethodFlag = false;
  ExcBlockSize = 500, ExcTurbs = 0, NoOfExcZones = 0;
  m_ExcBlock.Clear();
  m_Zones.Clear();
  m_DisplayList.Clear();
  m_strResultName.clear();
  m_strCopyName.clear();
  m_strCurLayout.clear();
  m_nCurUseSpecified = 0, m_fCurHubHeight = 60.0f, m_fCurDiameter = 60.0f;
}

// The base class is reset first, then the run's own fields, and last the project name. Without a
// project the name stays as the base class left it.
void CZVIData::ResetData() {
  CQVData::ResetData();
  ResetFields();
  if (m_pProject) m_strProjectName = m_pProject->GetProjectName();
}

// Gives one label per farm, in the order of Farms. An empty label is replaced by the farm's
// position counted from 1, so an unnamed third farm becomes "Wind Farm 3" and its label changes if
// a farm before it is removed.
std::vector<std::string> CZVIData::FarmLabels() const {
  std::vector<std::string> labels;
  for (size_t i = 0; i < Farms.size(); ++i)
    labels.push_back(Farms[i].QuorvaneLabel.empty() ? Fmt("Wind Farm %zu", i + 1)
                                                    : Farms[i].QuorvaneLabel);
  return labels;
}

// ---------------------------------------------------------------- writing
// Runs of keys that every generation writes in the same order.

void CZVIData::OutputCountKeys(CDataStream& s) {
  OutInt(s, "CountType", CountType);
  OutInt(s, "CountBladeTip", CountBladeTip);
  OutInt(s, "CountNacelle", CountNacelle);
  OutInt(s, "CountTower", CountTower);
  OutInt(s, "VisiblePoint", VisiblePoint);
  OutInt(s, "TowerPoint", TowerPoint);
  // Two decimals are kept, so a height of 1.234 comes back as 1.23 after saving and loading.
  s.OutputKey("TowerPtMtr", Fmt("%.2f", TowerPtMtr));
  s.OutputKey("ViewHeight", Fmt("%.2f", ViewHeight));
}

// Reads the keys in the order OutputCountKeys writes them. The chain stops at the first key that
// fails, with the fields before it already changed.
bool CZVIData::InputCountKeys(CDataStream& s) {
  return RL(s, "CountType", CountType, qvfile::FieldKind::code) && RL(s, "CountBladeTip", CountBladeTip, qvfile::FieldKind::code) &&
         RL(s, "CountNacelle", CountNacelle, qvfile::FieldKind::code) && RL(s, "CountTower", CountTower, qvfile::FieldKind::code) &&
         RL(s, "VisiblePoint", VisiblePoint, qvfile::FieldKind::code) && RL(s, "TowerPoint", TowerPoint, qvfile::FieldKind::code) &&
         qvdd::RF(s, "TowerPtMtr", TowerPtMtr, qvfile::FieldKind::metres) && qvdd::RF(s, "ViewHeight", ViewHeight, qvfile::FieldKind::metres);
}

void CZVIData::OutputFarmGeometry(CDataStream& s, const CZVIFarm& f) {
  OutInt(s, "NoOfTurbines", f.NoOfTurbines);
  OutInt(s, "Easting", f.Easting);
  OutInt(s, "Northing", f.Northing);
  OutInt(s, "UseSpecifiedGeom", f.UseSpecifiedGeom);
  // The key text is part of the file format: InputFarmGeometry asks for exactly this spelling, so
  // the two can only change together, and then files already written no longer read.
  s.OutputKey("TurbineHuhHeight", Fmt("%.2f", f.TurbineHuhHeight));
  s.OutputKey("TurbineDiameter", Fmt("%.2f", f.TurbineDiameter));
}

// Used for all three releases, so a key added here would be demanded of release 3 files as well.
bool CZVIData::InputFarmGeometry(CDataStream& s, CZVIFarm& f) {
  return RL(s, "NoOfTurbines", f.NoOfTurbines, qvfile::FieldKind::count) && RL(s, "Easting", f.Easting, qvfile::FieldKind::metres) &&
         RL(s, "Northing", f.Northing, qvfile::FieldKind::metres) && RL(s, "UseSpecifiedGeom", f.UseSpecifiedGeom, qvfile::FieldKind::code) &&
         qvdd::RF(s, "TurbineHuhHeight", f.TurbineHuhHeight, qvfile::FieldKind::metres) &&
         qvdd::RF(s, "TurbineDiameter", f.TurbineDiameter, qvfile::FieldKind::metres);
}

void CZVIData::OutputSymbolKeys(CDataStream& s, const CZVIFarm& f) {
  OutInt(s, "Symbol", f.Symbol);
  OutInt(s, "SymbolSize", f.SymbolSize);
  OutInt(s, "SymbolWeight", f.SymbolWeight);
}

// Kept apart from the geometry because a release 3 farm may lack these keys. TextInputRel3 tests
// for the first one and then expects all of them.
bool CZVIData::InputSymbolKeys(CDataStream& s, CZVIFarm& f) {
  return RL(s, "Symbol", f.Symbol, qvfile::FieldKind::code) && RL(s, "SymbolSize", f.SymbolSize, qvfile::FieldKind::pixels) &&
         RL(s, "SymbolWeight", f.SymbolWeight, qvfile::FieldKind::code);
}

// HeightResolution is not among these keys, since release 3 does not have it; the writer for
// releases 4 and 5 adds it right after this call.
void CZVIData::OutputCentreKeys(CDataStream& s) {
  OutInt(s, "CentreEast", CentreEast);
  OutInt(s, "CentreNorth", CentreNorth);
  OutInt(s, "Radius", Radius);
  OutInt(s, "Resolution", Resolution);
}

bool CZVIData::InputCentreKeys(CDataStream& s) {
  return RL(s, "CentreEast", CentreEast, qvfile::FieldKind::metres) && RL(s, "CentreNorth", CentreNorth, qvfile::FieldKind::metres) &&
         RL(s, "Radius", Radius, qvfile::FieldKind::metres) && RL(s, "Resolution", Resolution, qvfile::FieldKind::metres);
}

void CZVIData::OutputRegionKeys(CDataStream& s) {
  OutInt(s, "West", West);
  OutInt(s, "East", East);
  OutInt(s, "South", South);
  OutInt(s, "North", North);
  OutInt(s, "Shape", Shape);
  OutInt(s, "SpecifyCircleRad", SpecifyCircleRad);
  OutInt(s, "DisplayCircleRad", DisplayCircleRad);
}

// Stops at Shape although OutputRegionKeys writes two circle keys more. The callers read those
// themselves, because they are required in releases 4 and 5 but optional in release 3.
bool CZVIData::InputRegionKeys(CDataStream& s) {
  return RL(s, "West", West, qvfile::FieldKind::metres) && RL(s, "East", East, qvfile::FieldKind::metres) && RL(s, "South", South, qvfile::FieldKind::metres) &&
         RL(s, "North", North, qvfile::FieldKind::metres) && RL(s, "Shape", Shape, qvfile::FieldKind::code);
}

// ShowLabel and Radius are written for both release 4 and release 5, while InputFarms insists on
// them for release 5 only. The farm's result name is not written, and the readers clear it.
void CZVIData::OutputFarm(CDataStream& s, const CZVIFarm& f) {
  s.OutputTag("[QUORVANE]");
  s.OutputKey("LayoutFile", f.LayoutFile);
  s.OutputKey("QuorvaneLabel", f.QuorvaneLabel);
  OutInt(s, "ShowLabel", f.ShowLabel);
  OutputFarmGeometry(s, f);
  OutInt(s, "Radius", f.Radius);
  OutputSymbolKeys(s, f);
  OutInt(s, "SymbolPosition", f.SymbolPosition);
  s.OutputTag("[ENDQUORVANE]");
}

void CZVIData::OutputGroupsSection(CDataStream& s) {
  const CZVIDisplayList& dl = m_DisplayList;
  // Farm colour groups are written only in mode 1, with bit 0 of DisplayType set and groups
  // present: display type 1 or 3 qualifies, 2 does not. The function then returns, so a file holds
  // either these groups or the count groups below, not both.
  if (Mode == 1 && (DisplayType & 1) && dl.GetGroupCount() > 0) {
    s.OutputTag("[QUORVANEGROUPS]");
    OutInt(s, "Custom", dl.Custom);
    OutInt(s, "UseHatch", dl.UseHatch);
    OutInt(s, "BlendType", dl.BlendType);
    // Without custom groups one line per farm is enough, since the reader rebuilds the standard
    // groups before it applies the lines. With 3 farms and 7 groups that makes 3 lines, or 7 when
    // custom, as long as kMaxFarmGroupLines allows it.
    int32_t lines = dl.Custom ? dl.GetGroupCount() : NoOfQuorvanes();
    lines = std::min({lines, kMaxFarmGroupLines, dl.GetGroupCount()});
    OutInt(s, "NoOfQVGroups", lines);
    for (int32_t i = 0; i < lines; ++i) {
      const uint32_t c = static_cast<uint32_t>(dl.Colour[i]);
      s.OutputKey("QuorvaneGroup", Fmt(" %4ld %4ld %4ld %4ld %4ld %4ld %4ld", long(dl.Show[i]),
                                       long(Red(c)), long(Green(c)), long(Blue(c)),
                                       long(dl.Intensity[i]), long(dl.Style[i]),
                                       long(dl.Interval[i])));
    }
    s.OutputTag("[ENDQUORVANEGROUPS]");
    return;
  }
  s.OutputTag("[GROUPS]");
  OutInt(s, "Custom", GroupsCustom);
  OutInt(s, "NoOfGroups", NoOfGroups);
  for (int32_t i = 0; i < NoOfGroups; ++i) {
    const CZVICountGroup& g = Groups[i];
    s.OutputKey("Group", Fmt(" %4ld %4ld %4ld %4ld %4ld %4ld", long(g.From), long(g.To),
                             long(g.Intensity), long(Red(g.Colour)), long(Green(g.Colour)),
                             long(Blue(g.Colour))));
  }
  s.OutputTag("[ENDGROUPS]");
}

// The flag is true for release 4 as well as 5; only the release 3 writer passes false. It adds the
// two draw switches and the end tag, and InputCircles takes its flag in the same way.
void CZVIData::OutputCircles(CDataStream& s, bool rel5) {
  s.OutputTag("[CIRCLES]");
  OutInt(s, "NoOfCircles", NoOfCircles());
  if (rel5) {
    OutInt(s, "DrawAll", DrawAll);
    OutInt(s, "DrawAtRadius", DrawAtRadius);
  }
  OutInt(s, "LineType", LineType);
  OutInt(s, "LineWidth", LineWidth);
  OutInt(s, "Label", CircleLabel);
  s.OutputKey("Colour", Fmt("%8ld%8ld%8ld", long(Red(CircleColour)), long(Green(CircleColour)),
                            long(Blue(CircleColour))));
  for (int32_t r : CircleRadii) s.OutputKey("Radius", Fmt("%8ld", long(r)));
  if (rel5) s.OutputTag("[ENDCIRCLES]");
}

void CZVIData::OutputZones(CDataStream& s, bool withEnds) {
  for (int32_t i = 0; i < m_Zones.GetCount(); ++i) {
    const CMapContour* z = m_Zones.GetContour(i);
    s.OutputTag("[XZONE]");
    s.OutputKey("Height", Fmt("%.3f", z->m_dValue2));
    // The count is the shorter of the two arrays, not m_nPoints, so the loop stays inside both and
    // the number written matches the points that follow.
    const size_t n = std::min(z->m_Eastings.size(), z->m_Northings.size());
    OutInt(s, "NoOfPoints", static_cast<int32_t>(n));
    for (size_t k = 0; k < n; ++k)
      s.OutputColumns("Point=", Fmt("%13.2lf %12.2lf", z->m_Eastings[k], z->m_Northings[k]));
    if (withEnds) s.OutputTag("[ENDXZONE]");
  }
}

// The release written depends on m_nOutputFormat and not on which of these two methods is called.
bool CZVIData::TextOutputRel5(CDataStream& s) { return TextOutputRel4(s); }

bool CZVIData::TextOutputRel4(CDataStream& s) {
  const bool rel5 = m_nOutputFormat >= 5;
  s.OutputFirstLine("[ZVIDATA]", rel5 ? 5 : 4, rel5 ? 0 : 1);
  if (!m_header.Output(s)) return false;
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", m_strProjectName);
  s.OutputTag("[ENDGENERAL]");
  s.OutputTag("[EARTHCURVATURE]");
  OutInt(s, "UseCurvature", UseCurvature);
  OutInt(s, "UseRefraction", UseRefraction);
  OutInt(s, "RadiusKM", RadiusKM);
  s.OutputKey("RefractCoeff", Fmt("%.4f", RefractCoeff));
  s.OutputTag("[ENDEARTHCURVATURE]");
  s.OutputTag("[CALCULATION]");
  OutInt(s, "Mode", Mode);
  OutInt(s, "CountNumber", CountNumber);
  OutputCountKeys(s);
  // Release 4 has no place for these two. On reading, InputSections derives RadiusCalcWT from the
  // region section and sets RadiusCalc to Radius.
  if (rel5) {
    OutInt(s, "RadiusCalcWT", RadiusCalcWT);
    OutInt(s, "RadiusCalc", RadiusCalc);
  }
  s.OutputTag("[ENDCALCULATION]");
  s.OutputTag("[LOCATION]");
  OutputCentreKeys(s);
  OutInt(s, "HeightResolution", HeightResolution);
  s.OutputTag("[ENDLOCATION]");
  // The farms must come before the groups: InputFarmGroupsSection fails while Farms is empty and
  // uses the number of farms to know how many lines to read.
  s.OutputTag("[QUORVANES]");
  m_LabelFont.OutputFontBlock(s);
  OutInt(s, "NoOfQuorvanes", NoOfQuorvanes());
  for (const CZVIFarm& f : Farms) OutputFarm(s, f);
  s.OutputTag("[ENDQUORVANES]");
  s.OutputTag("[REGION]");
  OutputRegionKeys(s);
  OutInt(s, "RadiusFromWT", RadiusFromWT);
  OutInt(s, "RadiusLocal", RadiusLocal);
  s.OutputTag("[ENDREGION]");
  s.OutputTag("[DISPLAY]");
  OutInt(s, "DisplayType", DisplayType);
  OutInt(s, "Decay", Decay);
  OutInt(s, "DecayBands", DecayBands);
  s.OutputKey("DecayKM", Fmt("%.3f", DecayKM));
  s.OutputTag("[ENDDISPLAY]");
  OutputGroupsSection(s);
  OutputCircles(s, true);
  s.OutputTag("[LEGEND]");
  OutInt(s, "Show", LegendShow);
  OutInt(s, "ShowLabel", LegendShowLabel);
  OutInt(s, "West", LegendWest);
  OutInt(s, "North", LegendNorth);
  OutInt(s, "CumulativeType", CumulativeType);
  OutInt(s, "CircleSize", CircleSize);
  s.OutputKey("Title", LegendTitle);
  m_LegendFont.OutputFontBlock(s);
  s.OutputTag("[ENDLEGEND]");
  // With no zones the whole section is left out, boundary method and block size included, and a
  // reader then keeps the values it already has.
  if (m_Zones.GetCount() > 0) {
    // Refreshed from the zone set, so that the count in the file equals the number of [XZONE]
    // blocks OutputZones writes.
    NoOfExcZones = m_Zones.GetCount();
    s.OutputTag("[EXCLUSIONZONES]");
    OutInt(s, "NoOfExcZones", NoOfExcZones);
    if (rel5) {
      // Release 5 packs two switches into the boundary number by adding a constant for each.
      // Method 3 with only the zone-method switch on is written as flagZoneMethod + 3, and
      // InputSections subtracts the constants again. Release 4 writes the bare method.
      OutInt(s, "ExcBoundary", ExcBoundary + (m_bTurbineHeightFlag ? flagTurbineHeight : 0) +
                                   (m_bZoneMethodFlag ? flagZoneMethod : 0));
      OutInt(s, "ExcBlockSize", ExcBlockSize);
      OutInt(s, "ExcTurbs", ExcTurbs);
    } else {
      OutInt(s, "ExcBoundary", ExcBoundary);
    }
    OutputZones(s, true);
    s.OutputTag("[ENDEXCLUSIONZONES]");
  }
  s.OutputTag("[ENDZVIDATA]");
  return true;
}

// Release 3 has hardly any structure to search by: sections carry no end tags and TextInputRel3
// expects them in exactly this order, so a line moved here makes the file unreadable there.
bool CZVIData::TextOutputRel3(CDataStream& s) {
  s.OutputFirstLine("[ZVIDATA]", 3, 1);
  if (!m_header.Output(s)) return false;
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", m_strProjectName);
  OutInt(s, "Mode", Mode);
  OutInt(s, "EarthCurve", UseCurvature);
  OutputCountKeys(s);
  // This release has one symbol position for the whole run. The first farm's is written, and
  // TextInputRel3 gives it to all the farms it reads.
  OutInt(s, "SymbolPosition", Farms.empty() ? 0 : Farms[0].SymbolPosition);
  OutInt(s, "NoOfQuorvanes", NoOfQuorvanes());
  for (const CZVIFarm& f : Farms) {
    s.OutputTag("[QUORVANE]");
    s.OutputKey("LayoutFile", f.LayoutFile);
    OutputFarmGeometry(s, f);
    OutputSymbolKeys(s, f);
  }
  s.OutputTag("[LOCATION]");
  OutputCentreKeys(s);
  s.OutputTag("[DISPLAY]");
  OutputRegionKeys(s);
  OutInt(s, "Custom", GroupsCustom);
  OutInt(s, "NoOfGroups", NoOfGroups);
  // A blank between the fields: the same bytes as five-wide fields wherever those leave
  // one, and values of 10000 or more do not run into each other.
  for (int32_t i = 0; i < NoOfGroups; ++i) {
    const CZVICountGroup& g = Groups[i];
    s.OutputKey("Group", Fmt("%8ld %4ld %4ld %4ld %4ld %4ld", long(g.From), long(g.To),
                             long(g.Intensity), long(Red(g.Colour)), long(Green(g.Colour)),
                             long(Blue(g.Colour))));
  }
  OutputCircles(s, false);
  // The zones go between the circles and the legend because the reader looks for them at that
  // point only.
  if (m_Zones.GetCount() > 0) {
    NoOfExcZones = m_Zones.GetCount();
    s.OutputTag("[EXCLUSIONZONES]");
    OutInt(s, "NoOfExcZones", NoOfExcZones);
    OutputZones(s, false);
  }
  s.OutputTag("[LEGEND]");
  OutInt(s, "Show", LegendShow);
  OutInt(s, "West", LegendWest);
  OutInt(s, "North", LegendNorth);
  s.OutputKey("Title", LegendTitle);
  // Without a font the section is left out, which the reader accepts.
  if (const plat::LogFont* lf = m_LegendFont.GetFont()) {
    s.OutputTag("[LEGENDFONT]");
    s.OutputKey("FaceName", lf->lfFaceName);
    s.OutputKey("Font", plat::FormatLogFont(*lf));
    OutInt(s, "FixedSize", m_LegendFont.m_bFixedSize);
    s.OutputInt("Colour", "%ld", static_cast<int32_t>(m_LegendFont.m_crColour));
  }
  return true;
}

// ---------------------------------------------------------------- reading

void CZVIData::PrepareZoneSet() {
  m_Zones.m_strTitle.clear();
  // The extents start from the run's region, which is why TextInputRel3 reads the region keys
  // before it calls this. Both readers call UpdateZoneExtents once the zones are in.
  m_Zones.m_nWest = West, m_Zones.m_nEast = East;
  m_Zones.m_nSouth = South, m_Zones.m_nNorth = North;
  m_Zones.m_nOriginEasting = m_Zones.m_nOriginNorthing = 0;
  m_Zones.m_dDefaultValue = 0.0;
  m_Zones.m_nDataType = CMapConList::dtBoundary;
  m_Zones.m_nContourType = CMapConList::ctRegion;
  m_Zones.m_nDefaultType = 100;
}

// Takes over the two coordinate arrays and adds them as one closed-off contour with its height in
// m_dValue2. The arrays should be of equal length, as only the eastings are counted.
void CZVIData::AppendZone(double height, std::vector<double> eastings,
                          std::vector<double> northings) {
  auto z = std::make_unique<CMapContour>();
  z->m_nContourType = CMapConList::ctRegion;
  z->m_dValue2 = height;
  // The count has to be taken before the moves below, which would leave the eastings empty and the
  // count at 0.
  z->m_nPoints = static_cast<int32_t>(eastings.size());
  z->m_Eastings = std::move(eastings);
  z->m_Northings = std::move(northings);
  m_Zones.AddContour(std::move(z));
  // Emptied whenever a zone is added, so it holds nothing that belongs to the former set of zones.
  m_ExcBlock.Clear();
}

// NoOfExcZones zones; each is appended as soon as it is read, so a count larger than the
// file holds fails at the file's end instead of sizing anything.
bool CZVIData::InputZones(CDataStream& s, bool withEnds) {
  for (int32_t i = 0; i < NoOfExcZones; ++i) {
    double height = 0;
    int32_t points = 0;
    // A negative point count is refused; zero is accepted and gives a zone without points.
    if (!s.InputTag("[XZONE]") || !s.ReadDouble("Height", height, qvfile::FieldKind::metres) ||
        !s.ReadInt("NoOfPoints", points, qvfile::FieldKind::count) || points < 0)
      return false;
    std::vector<double> xs, ys;
    for (int32_t k = 0; k < points; ++k) {
      double xy[2];
      // Points are also taken one at a time without reserving room, so an exaggerated NoOfPoints
      // fails at the first missing line and not by using up memory.
      if (qvdd::ReadDoubles(s, "Point", xy, 2, qvfile::FieldKind::metres) < 0) return false;
      const double x = xy[0], y = xy[1];
      xs.push_back(x);
      ys.push_back(y);
    }
    if (withEnds && !s.InputTag("[ENDXZONE]")) return false;
    // A zone is added only when it is complete, but zones added before a later failure stay in
    // m_Zones.
    AppendZone(height, std::move(xs), std::move(ys));
  }
  return true;
}

// The name is set after the read, whether or not it succeeded, so the label and legend fonts keep
// their own names whatever the block held.
bool CZVIData::InputFontBlockNamed(CDataStream& s, qvmfc::CQVFont& font, const char* name) {
  const bool ok = font.InputFontBlock(s);
  font.SetName(name);
  return ok;
}

bool CZVIData::InputFarms(CDataStream& s, bool rel5) {
  int32_t count = 0;
  if (!InputFontBlockNamed(s, m_LabelFont, "Label") ||
      !qvdd::ReadCount(s, "NoOfQuorvanes", kMaxFarms, count))
    return false;
  // The old farms are dropped only once the font and the count have been read.
  Farms.clear();
  for (int32_t i = 0; i < count; ++i) {
    // A fresh farm for each pass: an optional key that is absent then leaves the farm's default
    // and not the value of the farm before it.
    CZVIFarm f;
    if (!s.InputTag("[QUORVANE]") || !s.InputString("LayoutFile", f.LayoutFile) ||
        !s.InputString("QuorvaneLabel", f.QuorvaneLabel))
      return false;
    // Release 5 demands this key, while release 4 may lack it. The same holds for Radius below.
    if (rel5 ? !RL(s, "ShowLabel", f.ShowLabel, qvfile::FieldKind::code) : !OptRL(s, "ShowLabel", f.ShowLabel, qvfile::FieldKind::code)) return false;
    if (!InputFarmGeometry(s, f)) return false;
    if (rel5 ? !RL(s, "Radius", f.Radius, qvfile::FieldKind::metres) : !OptRL(s, "Radius", f.Radius, qvfile::FieldKind::metres)) return false;
    if (!InputSymbolKeys(s, f) || !RL(s, "SymbolPosition", f.SymbolPosition, qvfile::FieldKind::code) ||
        !s.InputTag("[ENDQUORVANE]"))
      return false;
    // Added only after its end tag was found, so a half-read farm never gets into the list.
    Farms.push_back(std::move(f));
  }
  return s.InputTag("[ENDQUORVANES]");
}

// Expects the keys without their section tags, because release 3 has them directly inside
// [DISPLAY]; InputSections handles the tags for the later releases.
bool CZVIData::InputGroupsSection(CDataStream& s) {
  int32_t count = 0;
  if (!RL(s, "Custom", GroupsCustom, qvfile::FieldKind::code) || !qvdd::ReadCount(s, "NoOfGroups", kMaxGroups, count))
    return false;
  NoOfGroups = count;
  // Groups is indexed with no further check, so the limit given to ReadCount must not exceed its
  // size. Rows from count upwards keep their earlier values.
  for (int32_t i = 0; i < count; ++i)
    if (!ReadGroupLine(s, Groups[i])) return false;
  return true;
}

bool CZVIData::InputFarmGroupsSection(CDataStream& s) {
  // The groups are built from the farms, so this section cannot be read before [QUORVANES].
  if (Farms.empty()) return false;
  CZVIDisplayList& dl = m_DisplayList;
  // The standard groups are built first and the file's lines laid over them. Groups without a line
  // of their own keep the standard look.
  dl.Build(CRadarDisplayList::presetStandard);
  // The stored number of lines is read only to get past it. The number actually used comes from
  // Custom and the count of farms, by the rule OutputGroupsSection follows.
  int32_t unused = 0;
  if (!RL(s, "Custom", dl.Custom, qvfile::FieldKind::code) || !RL(s, "UseHatch", dl.UseHatch, qvfile::FieldKind::code) ||
      !RL(s, "BlendType", dl.BlendType, qvfile::FieldKind::code) || !RL(s, "NoOfQVGroups", unused, qvfile::FieldKind::count))
    return false;
  const int32_t groups = dl.GetGroupCount();
  if (groups == 0) {
    // Too many wind farms for groups of their own: the lines are read past.
    for (int32_t i = 0; i < kMaxFarmGroupLines && s.IsNextKey("QuorvaneGroup"); ++i) {
      int32_t f[7] = {};
      if (qvdd::ReadLongs(s, "QuorvaneGroup", f, 7, qvfile::FieldKind::pixels) < 0) return false;
    }
    return true;
  }
  const int32_t lines = std::min(dl.Custom ? groups : NoOfQuorvanes(), kMaxFarmGroupLines);
  for (int32_t i = 0; i < lines; ++i) {
    // A switch, a colour's parts, an intensity, a style and an interval.
    int32_t f[7] = {0, 0, 0, 0, 0, 0, 0};
    if (qvdd::ReadLongs(s, "QuorvaneGroup", f, 7, qvfile::FieldKind::pixels) < 0) return false;
    // A line with no group to go to is still read, so that the stream stands at the end tag
    // afterwards, but it is dropped to stay within the group arrays.
    if (i >= groups) continue;
    dl.Show[i] = f[0];
    dl.Colour[i] = static_cast<int32_t>(Rgb(f[1] & 0xFF, f[2] & 0xFF, f[3] & 0xFF));
    dl.Intensity[i] = f[4];
    dl.Style[i] = f[5];
    dl.Interval[i] = f[6];
  }
  return true;
}

bool CZVIData::InputCircles(CDataStream& s, bool rel5) {
  int32_t count = 0;
  if (!qvdd::ReadCount(s, "NoOfCircles", kMaxCircles, count)) return false;
  // DrawAtRadius may be missing even where DrawAll is required; the field then keeps its present
  // value.
  if (rel5 && (!RL(s, "DrawAll", DrawAll, qvfile::FieldKind::code) || !OptRL(s, "DrawAtRadius", DrawAtRadius, qvfile::FieldKind::metres))) return false;
  if (!RL(s, "LineType", LineType, qvfile::FieldKind::code) || !RL(s, "LineWidth", LineWidth, qvfile::FieldKind::pixels) ||
      !RL(s, "Label", CircleLabel, qvfile::FieldKind::code) || !ReadColour(s, "Colour", CircleColour))
    return false;
  CircleRadii.clear();
  for (int32_t i = 0; i < count; ++i) {
    int32_t r = 0;
    if (!RL(s, "Radius", r, qvfile::FieldKind::metres)) return false;
    CircleRadii.push_back(r);
  }
  return true;
}

// Reads releases 4 and 5, where rel5 makes certain keys compulsory. Sections may be missing, and
// what they hold then stays as it was before the call. The first section that fails ends the read
// with false.
bool CZVIData::InputSections(CDataStream& s, bool rel5) {
  // The header may stand under its own tag or as bare fields; both forms are accepted.
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  std::string tag;
  while (qvdd::PeekTag(s, tag)) {
    if (tag == "[ENDZVIDATA]") {
      s.InputTag("[ENDZVIDATA]");
      break;
    }
    bool ok = true;
    if (tag == "[GENERAL]") {
      ok = s.InputTag("[GENERAL]") &&
           (rel5 ? s.InputString("Project", m_strProjectName) : InputProjectKeys(s)) &&
           s.InputTag("[ENDGENERAL]");
    } else if (tag == "[EARTHCURVATURE]") {
      ok = s.InputTag(tag.c_str()) && RL(s, "UseCurvature", UseCurvature, qvfile::FieldKind::code) &&
           RL(s, "UseRefraction", UseRefraction, qvfile::FieldKind::code) && RL(s, "RadiusKM", RadiusKM, qvfile::FieldKind::metres) &&
           s.ReadDouble("RefractCoeff", RefractCoeff, qvfile::FieldKind::fraction) && s.InputTag("[ENDEARTHCURVATURE]");
    } else if (tag == "[CALCULATION]") {
      ok = s.InputTag(tag.c_str()) && RL(s, "Mode", Mode, qvfile::FieldKind::code);
      // Some files of this release carry the single EarthCurve key here. It says nothing about
      // refraction or radius, so those get the same values ResetFields uses: none, 6370 and 0.075.
      if (ok && !rel5 && s.IsNextKey("EarthCurve")) {
        ok = RL(s, "EarthCurve", UseCurvature, qvfile::FieldKind::code);
        UseRefraction = 0, RadiusKM = 6370, RefractCoeff = 0.075;
      }
      ok = ok && (rel5 ? RL(s, "CountNumber", CountNumber, qvfile::FieldKind::count) : OptRL(s, "CountNumber", CountNumber, qvfile::FieldKind::count));
      ok = ok && InputCountKeys(s);
      if (ok && rel5) {
        // Set before the optional reads, so a release 5 file without RadiusCalcWT gives 1, unlike
        // the 0 of ResetFields. The 0 in RadiusCalc marks it as not given for the location
        // section.
        RadiusCalcWT = 1, RadiusCalc = 0;
        ok = OptRL(s, "RadiusCalcWT", RadiusCalcWT, qvfile::FieldKind::metres) && OptRL(s, "RadiusCalc", RadiusCalc, qvfile::FieldKind::metres);
      }
      ok = ok && s.InputTag("[ENDCALCULATION]");
    } else if (tag == "[LOCATION]") {
      ok = s.InputTag(tag.c_str()) && InputCentreKeys(s);
      if (ok && rel5) {
        ok = RL(s, "HeightResolution", HeightResolution, qvfile::FieldKind::metres);
      } else if (ok) {
        // A file without a height resolution gets the ordinary one: with Resolution 50 both become
        // 50. The default must be set before the optional read, which may replace it.
        HeightResolution = Resolution;
        ok = OptRL(s, "HeightResolution", HeightResolution, qvfile::FieldKind::metres);
      }
      ok = ok && s.InputTag("[ENDLOCATION]");
      // When no calculation radius was given, the run's radius stands in for it. This relies on
      // [CALCULATION] coming before [LOCATION], as the writer puts them, because that section sets
      // RadiusCalc back to 0.
      if (!rel5 || RadiusCalc == 0) RadiusCalc = Radius;
    } else if (tag == "[QUORVANES]") {
      ok = s.InputTag(tag.c_str()) && InputFarms(s, rel5);
    } else if (tag == "[REGION]") {
      ok = s.InputTag(tag.c_str()) && InputRegionKeys(s) &&
           RL(s, "SpecifyCircleRad", SpecifyCircleRad, qvfile::FieldKind::code) &&
           RL(s, "DisplayCircleRad", DisplayCircleRad, qvfile::FieldKind::pixels);
      if (ok && rel5) {
        ok = RL(s, "RadiusFromWT", RadiusFromWT, qvfile::FieldKind::code) && RL(s, "RadiusLocal", RadiusLocal, qvfile::FieldKind::metres);
      } else if (ok) {
        // Release 4 does not store RadiusCalcWT, so the presence of the RadiusFromWT key decides
        // it: present gives 1 and both radius keys are read, absent gives 0 and they are left
        // alone.
        RadiusCalcWT = s.IsNextKey("RadiusFromWT") ? 1 : 0;
        if (RadiusCalcWT) ok = RL(s, "RadiusFromWT", RadiusFromWT, qvfile::FieldKind::code) && RL(s, "RadiusLocal", RadiusLocal, qvfile::FieldKind::metres);
      }
      ok = ok && s.InputTag("[ENDREGION]");
    } else if (tag == "[DISPLAY]") {
      // Bit 0 may be cleared again after the loop, turning 3 into 2, when there are too many
      // farms. That waits until the sections are read because the farm count may not be known
      // here.
      ok = s.InputTag(tag.c_str()) && RL(s, "DisplayType", DisplayType, qvfile::FieldKind::code) &&
           RL(s, "Decay", Decay, qvfile::FieldKind::time) && RL(s, "DecayBands", DecayBands, qvfile::FieldKind::count) &&
           s.ReadDouble("DecayKM", DecayKM, qvfile::FieldKind::metres) && s.InputTag("[ENDDISPLAY]");
    } else if (tag == "[GROUPS]") {
      ok = s.InputTag(tag.c_str()) && InputGroupsSection(s) && s.InputTag("[ENDGROUPS]");
    } else if (tag == "[QUORVANEGROUPS]") {
      ok = s.InputTag(tag.c_str()) && InputFarmGroupsSection(s) &&
           s.InputTag("[ENDQUORVANEGROUPS]");
    } else if (tag == "[CIRCLES]") {
      ok = s.InputTag(tag.c_str()) && InputCircles(s, true) && s.InputTag("[ENDCIRCLES]");
    } else if (tag == "[LEGEND]") {
      ok = s.InputTag(tag.c_str()) && RL(s, "Show", LegendShow, qvfile::FieldKind::code) &&
           RL(s, "ShowLabel", LegendShowLabel, qvfile::FieldKind::code) && RL(s, "West", LegendWest, qvfile::FieldKind::metres) &&
           RL(s, "North", LegendNorth, qvfile::FieldKind::metres) && RL(s, "CumulativeType", CumulativeType, qvfile::FieldKind::code) &&
           RL(s, "CircleSize", CircleSize, qvfile::FieldKind::pixels) && s.InputString("Title", LegendTitle) &&
           InputFontBlockNamed(s, m_LegendFont, "Legend") && s.InputTag("[ENDLEGEND]");
    } else if (tag == "[EXCLUSIONZONES]") {
      ok = s.InputTag(tag.c_str());
      PrepareZoneSet();
      if (ok && rel5) {
        int32_t packed = 0;
        ok = RL(s, "NoOfExcZones", NoOfExcZones, qvfile::FieldKind::count) && NoOfExcZones >= 0 &&
             RL(s, "ExcBoundary", packed, qvfile::FieldKind::code) && OptRL(s, "ExcBlockSize", ExcBlockSize, qvfile::FieldKind::metres) &&
             RL(s, "ExcTurbs", ExcTurbs, qvfile::FieldKind::code);
        // Undoes the writer's sum. The turbine-height constant has to be tested first, and this
        // works only while it is larger than flagZoneMethod plus the highest method number;
        // otherwise one switch would be taken for the other.
        m_bTurbineHeightFlag = packed >= flagTurbineHeight;
        if (m_bTurbineHeightFlag) packed -= flagTurbineHeight;
        m_bZoneMethodFlag = packed >= flagZoneMethod;
        if (m_bZoneMethodFlag) packed -= flagZoneMethod;
        ExcBoundary = packed;
      } else if (ok) {
        // Release 4 stores neither the switches nor the turbine choice, so they get fixed values.
        // Method 1 stands unless the file names another, and with it NeedsRecalculation answers
        // true after any edit.
        ExcBoundary = 1, ExcTurbs = 0, m_bTurbineHeightFlag = m_bZoneMethodFlag = true;
        ok = RL(s, "NoOfExcZones", NoOfExcZones, qvfile::FieldKind::count) && NoOfExcZones >= 0 &&
             OptRL(s, "ExcBoundary", ExcBoundary, qvfile::FieldKind::code);
      }
      ok = ok && InputZones(s, true) && s.InputTag("[ENDEXCLUSIONZONES]");
      UpdateZoneExtents();
    } else {
      // Not a section of this file: passed over up to the next tag line.
      if (!s.SkipToNextTag()) break;
      // Going on here passes over the test of ok. If no further tag is found the loop ends and the
      // read still succeeds, so a missing [ENDZVIDATA] is not an error.
      continue;
    }
    if (!ok) return false;
  }
  // Groups of their own exist for few wind farms only.
  if (NoOfQuorvanes() > CRadarDisplayList::kMaxMembers) DisplayType &= ~1;
  // Result names are not part of the text, so names left from before must not be taken for results
  // of the run just read.
  for (CZVIFarm& f : Farms) f.ResultName.clear();
  m_strResultName.clear();
  m_strCopyName.clear();
  return true;
}

bool CZVIData::TextInputRel5(CDataStream& s) { return InputSections(s, true); }

bool CZVIData::TextInputRel4(CDataStream& s) { return InputSections(s, false); }

// Reads the keys strictly in the order TextOutputRel3 writes them, with the circles, zones, legend
// and legend font each optional. Values this release does not have are filled in at the end.
bool CZVIData::TextInputRel3(CDataStream& s) {
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  int32_t symbolPosition = 0, farms = 0;
  if (!s.InputTag("[GENERAL]") || !s.InputString("Project", m_strProjectName)) return false;
  // This release gives a project name but no path, so a path from earlier data is cleared.
  SetProjectPathName("");
  if (!RL(s, "Mode", Mode, qvfile::FieldKind::code) || !RL(s, "EarthCurve", UseCurvature, qvfile::FieldKind::code)) return false;
  UseRefraction = 0, RadiusKM = 6370, RefractCoeff = 0.075;
  if (!InputCountKeys(s) || !OptRL(s, "SymbolPosition", symbolPosition, qvfile::FieldKind::code) ||
      !qvdd::ReadCount(s, "NoOfQuorvanes", kMaxFarms, farms))
    return false;
  for (int32_t i = 0; i < farms; ++i) {
    CZVIFarm f;
    if (!s.InputTag("[QUORVANE]") || !s.InputString("LayoutFile", f.LayoutFile) ||
        !InputFarmGeometry(s, f) || (s.IsNextKey("Symbol") && !InputSymbolKeys(s, f)))
      return false;
    f.SymbolPosition = symbolPosition;
    Farms.push_back(std::move(f));
  }
  if (!s.InputTag("[LOCATION]") || !InputCentreKeys(s) || !s.InputTag("[DISPLAY]") ||
      !InputRegionKeys(s))
    return false;
  if (s.IsNextKey("SpecifyCircleRad")) {
    if (!RL(s, "SpecifyCircleRad", SpecifyCircleRad, qvfile::FieldKind::code) || !RL(s, "DisplayCircleRad", DisplayCircleRad, qvfile::FieldKind::pixels))
      return false;
  } else {
    // Without the circle keys the display radius becomes the run's radius, 4000 for a radius of
    // 4000. InputCentreKeys must therefore have run already.
    SpecifyCircleRad = 0, DisplayCircleRad = Radius;
  }
  if (!InputGroupsSection(s)) return false;
  if (s.IsNextKey("[CIRCLES]") && (!s.InputTag("[CIRCLES]") || !InputCircles(s, false)))
    return false;
  if (s.IsNextKey("[EXCLUSIONZONES]")) {
    PrepareZoneSet();
    if (!s.InputTag("[EXCLUSIONZONES]") || !RL(s, "NoOfExcZones", NoOfExcZones, qvfile::FieldKind::count) ||
        NoOfExcZones < 0 || !InputZones(s, false))
      return false;
    UpdateZoneExtents();
  }
  if (s.IsNextKey("[LEGEND]") &&
      (!s.InputTag("[LEGEND]") || !RL(s, "Show", LegendShow, qvfile::FieldKind::code) || !RL(s, "West", LegendWest, qvfile::FieldKind::metres) ||
       !RL(s, "North", LegendNorth, qvfile::FieldKind::metres) || !s.InputString("Title", LegendTitle)))
    return false;
  if (s.IsNextKey("[LEGENDFONT]")) {
    // Parsing starts from the present legend font, or from a default one when there is none.
    plat::LogFont lf = m_LegendFont.GetFont() ? *m_LegendFont.GetFont() : plat::LogFont();
    std::string face, numbers;
    int32_t fixed = 0;
    uint32_t colour = 0;
    if (!s.InputTag("[LEGENDFONT]") || !s.InputString("FaceName", face) ||
        !s.InputString("Font", numbers) || !plat::ParseLogFont(numbers, lf) || !s.TakeFont(lf) ||
        !s.ReadInt("FixedSize", fixed, qvfile::FieldKind::code) || !s.ReadULong("Colour", colour, qvfile::FieldKind::colour))
      return false;
    plat::SetFaceName(lf, face);
    m_LegendFont.SetFont(lf);
    m_LegendFont.m_strFace = lf.lfFaceName;
    m_LegendFont.m_bFixedSize = fixed;
    m_LegendFont.m_crColour = colour;
    // Turns a negative font height, at 254 pixels to the inch, into points: -35 gives 35 * 72 /
    // 254, about 10. A positive height or a result of 3 or less leaves the point size alone.
    const int32_t points = plat::MulDiv(-lf.lfHeight, 72, 254);
    if (points > 3) {
      m_LegendFont.m_nPointSize = points;
      m_LegendFont.SetFont(lf);
    }
  }
  // These have no keys in release 3 and are cleared outright, so nothing from an earlier run stays
  // in them.
  RadiusCalcWT = RadiusFromWT = RadiusLocal = DrawAtRadius = 0;
  // The same fixed exclusion values InputSections uses for release 4, set here even when the file
  // has no zones.
  ExcBoundary = 1, ExcTurbs = 0, m_bTurbineHeightFlag = m_bZoneMethodFlag = true;
  for (CZVIFarm& f : Farms) f.Radius = 0, f.ResultName.clear();
  m_strResultName.clear();
  m_strCopyName.clear();
  // Built last, when the farms are known; release 3 stores no farm groups to lay over the result.
  m_DisplayList.Build();
  return true;
}
