/*
 * Reads, writes and edits a set of viewpoints together with its wind farms, their aviation lights
 * and the Earth curvature values, either as a text file of its own or nested inside a larger
 * stream. Reading goes from TextInput to the reader of the stream's major format, which hands each
 * tagged block to an Input method; the three TextOutputRel methods write the matching layouts. The
 * Input methods note the block they are in as the read stage, which GetReadErrorText turns into a
 * message after a failure. The editing methods share a current viewpoint, held both as a pointer
 * into the list and as a position counted from 1, and the two have to be changed together. Which
 * viewpoints lie on the map region is worked out afresh after changes, because deleting and
 * selecting depend on it.
 */
#include "photomontage/data/qvwiredata.h"

#include "datadocs/keyio.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/settingsio.h"
#include "foundation/files/datastream.h"
#include "foundation/files/fieldkind.h"
#include "foundation/geometry/mapregion.h"
#include "photomontage/data/keyedtext.h"
#include "platform/messagebox.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// Written on the first line in formats 3, 4 and 5 and demanded there by TextInput. A nested set
// has no such line.
const char* const kTag = "[QVWIREDATA]";

using qvpm::F2;
using qvpm::Ld;

// A colour of the Windows suite: 0x00BBGGRR written as a signed 32-bit number.
std::string Colour(uint32_t v) { return Ld(static_cast<int32_t>(v)); }

// Used by MergeFarms to recognise a layout that is already in the table.
bool SameNoCase(const std::string& a, const std::string& b) {
  // strcasecmp stops at the first zero byte, so the lengths are compared first; strings that
  // differ only after such a byte would otherwise count as equal.
  return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Takes the next tag line when it is the given one.
bool TakeTag(CDataStream& s, const char* tag) {
  // The tag is looked at before it is taken, so that a different one stays in the stream.
  // InputFarms relies on this to try the form without a light block next.
  std::string next;
  if (!qvdd::PeekTag(s, next) || next != tag) return false;
  return s.InputTag(tag);
}

}  // namespace

// The farm table gets its full size once, so an index below kMaxFarms is valid from here on,
// whatever the number of farms in use. The region is held by address and belongs to the project,
// which has to outlive this object or be replaced through SetMapRegion.
CQvWireData::CQvWireData(CQVProject* project)
    : CQVData("view point", kTag, 5, 0, project), m_Farms(kMaxFarms) {
  if (!project)
    plat::MessageBox("CQvWireData : the open project must be specified for this class.");
  else
    m_pRegion = &project->GetMapRegion();
  ClearFarmList();
}

CQvWireData::~CQvWireData() = default;

// The current pointer refers to an object owned by the list, so it has to go with the list.
// Positions count from 1, which leaves 0 to mean no viewpoint.
void CQvWireData::ClearViewpoints() {
  m_Viewpoints.clear();
  m_nNoOfViewPoints = m_nHighestIdent = m_nCurrent = 0;
  m_nFirstOnRegion = m_nOnRegion = 0;
  m_pCurrent = nullptr;
}

// Through ClearFarmList this also clears the nested flag and restores the curvature values, so a
// caller that needs the flag has to set it after the reset, as ReadNested does.
void CQvWireData::ResetData() {
  CQVData::ResetData();
  ClearViewpoints();
  ClearFarmList();
  // The read stage outlives the reset of a failed read: the caller names it.
  m_bCurvatureRead = false;
}

// Resets more than the farms: the nested flag, the curvature and the profile description go back
// to their defaults too.
void CQvWireData::ClearFarmList() {
  m_bNested = 0;
  UseCurvature = 1;
  UseRefraction = 0;
  RadiusKM = 6370;
  RefractCoeff = 0.075;
  // Counts the additional farms only. At 0 the set still has its main farm in entry 0.
  m_nNoOfQuorvanes = 0;
  // The whole table is reset, not just the entries in use, so that a farm added later does not
  // start with values left by an earlier set.
  for (size_t i = 0; i < m_Farms.size(); ++i) {
    Farm& f = m_Farms[i];
    ClearAviationLights(f.Lights);
    f = Farm{};
    // Entry 0, the main farm, starts with its markers on and the additional ones with theirs off.
    f.Markers = i == 0 ? 1 : 0;
  }
  UseProfileDesc = 0;
  ProfileDesc.clear();
}

// ---- Writing ----

void CQvWireData::OutputCurvature(CDataStream& s) {
  s.OutputTag("[EARTHCURVATURE]");
  s.OutputKey("UseCurvature", Ld(UseCurvature));
  s.OutputKey("UseRefraction", Ld(UseRefraction));
  s.OutputKey("RadiusKM", Ld(RadiusKM));
  // Four decimals are kept: 0.075 is written as 0.0750, and 0.00004 would come back as 0.
  s.OutputKey("RefractCoeff", qvdd::Fmt("%.4f", RefractCoeff));
  s.OutputTag("[ENDEARTHCURVATURE]");
}

// The keys stand in the order in which InputViewpoint asks for them, so a key added or moved here
// needs the same change there.
void CQvWireData::OutputViewpoint(CDataStream& s, const CViewPoint& v, bool release3) {
  s.OutputTag("[VIEWPOINT]");
  s.OutputKey("Ident", Ld(v.Ident));
  s.OutputKey("ViewID", v.ViewID);
  s.OutputKey("Title", v.Title);
  s.OutputKey("ViewEyeHeight", F2(v.ViewEyeHeight));
  s.OutputKey("ViewEasting", Ld(v.ViewEasting));
  s.OutputKey("ViewNorthing", Ld(v.ViewNorthing));
  s.OutputKey("UseTarget", Ld(v.UseTarget));
  s.OutputKey("TargetEasting", Ld(v.TargetEasting));
  s.OutputKey("TargetNorthing", Ld(v.TargetNorthing));
  s.OutputKey("ViewIncAngle", F2(v.ViewIncAngle));
  s.OutputKey("ViewDirection", F2(v.ViewDirection));
  s.OutputKey("ViewPitch", F2(v.ViewPitch));
  s.OutputKey("ViewBank", F2(v.ViewBank));
  s.OutputKey("TurbineHuhHeight", F2(v.TurbineHuhHeight));
  s.OutputKey("TurbineDiameter", F2(v.TurbineDiameter));
  s.OutputKey("UseSpecGeom", Ld(v.UseSpecGeom));
  // A release 3 record has no projection or title position and no end tag. InputViewpoint stops at
  // the same place and fills in fixed values.
  if (release3) return;
  s.OutputKey("Projection", Ld(v.Projection));
  s.OutputKey("TitleLeft", Ld(v.TitleLeft));
  s.OutputKey("TitleTop", Ld(v.TitleTop));
  s.OutputTag("[ENDVIEWPOINT]");
}

void CQvWireData::OutputFarms(CDataStream& s, bool release5) {
  s.OutputTag("[QUORVANES]");
  // The count in the file includes the main farm. With two additional farms 3 is written, and
  // InputFarms turns it back into 2.
  const int32_t count = GetFarmCount();
  s.OutputKey("NoOfQuorvanes", Ld(count));
  for (int32_t i = 0; i < count; ++i) {
    const Farm& f = m_Farms[static_cast<size_t>(i)];
    s.OutputTag("[QUORVANE]");
    s.OutputKey("LayoutFile", f.LayoutFile);
    s.OutputKey("Label", f.Label);
    s.OutputKey("Display", Ld(f.Display));
    s.OutputKey("Markers", Ld(f.Markers));
    s.OutputKey("MarkPosition", Ld(f.MarkPosition));
    s.OutputKey("QuorvaneMark", Ld(f.QuorvaneMark));
    s.OutputKey("QVMarkPosition", Ld(f.QVMarkPosition));
    s.OutputKey("ColourTurbine", Colour(f.ColourTurbine));
    s.OutputKey("ColourFill", Colour(f.ColourFill));
    if (release5) {
      s.OutputTag("[AVIATIONLIGHTS]");
      s.OutputKey("NoOfAvLights", qvdd::Fmt("%d", static_cast<int>(f.Lights.size())));
      for (const auto& light : f.Lights) TextOutputAviationLight(s, *light);
      s.OutputTag("[ENDAVIATIONLIGHTS]");
    } else if (m_bRel4253) {
      // Release 4.2.5.3 read at most two lights, standing directly in the entry.
      for (size_t k = 0; k < f.Lights.size() && k < 2; ++k) TextOutputAviationLight(s, *f.Lights[k]);
    }
    s.OutputTag("[ENDQUORVANE]");
  }
  s.OutputTag("[ENDQUORVANES]");
}

// A nested set leaves out the first line, the header, the general block and the closing tag, and
// writes only the blocks between them. False comes only from a header that could not be written.
bool CQvWireData::TextOutputRel5(CDataStream& s) {
  if (!m_bNested) {
    s.OutputFirstLine(kTag, 5, 0);
    if (!m_header.Output(s)) return false;
    s.OutputTag("[GENERAL]");
    s.OutputKey("Project", m_strProjectName);
    s.OutputTag("[ENDGENERAL]");
  }
  s.OutputTag("[PROFILEDESC]");
  s.OutputKey("UseProfileDesc", Ld(UseProfileDesc));
  s.OutputKey("ProfileDesc", ProfileDesc);
  s.OutputTag("[ENDPROFILEDESC]");
  OutputCurvature(s);
  OutputFarms(s, true);
  s.OutputTag("[VIEWPOINTS]");
  s.OutputKey("NoOfViewPoints", Ld(static_cast<int32_t>(m_Viewpoints.size())));
  for (const auto& v : m_Viewpoints) OutputViewpoint(s, *v, false);
  s.OutputTag("[ENDVIEWPOINTS]");
  if (!m_bNested) s.OutputTag("[ENDQVWIREDATA]");
  return true;
}

// Release 4 has no profile description block, so both of its values are dropped, and OutputFarms
// is told to leave out the counted light blocks.
bool CQvWireData::TextOutputRel4(CDataStream& s) {
  if (!m_bNested) {
    s.OutputFirstLine(kTag, 4, 0);
    if (!m_header.Output(s)) return false;
    s.OutputTag("[GENERAL]");
    s.OutputKey("Project", m_strProjectName);
    s.OutputTag("[ENDGENERAL]");
  }
  OutputCurvature(s);
  OutputFarms(s, false);
  s.OutputTag("[VIEWPOINTS]");
  s.OutputKey("NoOfViewPoints", Ld(static_cast<int32_t>(m_Viewpoints.size())));
  for (const auto& v : m_Viewpoints) OutputViewpoint(s, *v, false);
  s.OutputTag("[ENDVIEWPOINTS]");
  if (!m_bNested) s.OutputTag("[ENDQVWIREDATA]");
  return true;
}

// The poorest format: no farms, and of the curvature values only the switch, as EarthCurve.
// Reading it back gives no refraction, a radius of 6370 and a coefficient of 0.075, whatever the
// set held before.
bool CQvWireData::TextOutputRel3(CDataStream& s) {
  if (!m_bNested) {
    s.OutputFirstLine(kTag, 3, 1);
    if (!m_header.Output(s)) return false;
    s.OutputTag("[GENERAL]");
    s.OutputKey("Project", m_strProjectName);
    s.OutputKey("EarthCurve", Ld(UseCurvature));
    s.OutputKey("NoOfViewPoints", Ld(static_cast<int32_t>(m_Viewpoints.size())));
  }
  // No tags surround the records here. The number in the general block is what tells the reader of
  // a separate file where the list ends.
  for (const auto& v : m_Viewpoints) OutputViewpoint(s, *v, true);
  return true;
}

// Writes one light in the key order that TextInputAviationLight expects. Keys that depend on a
// count or a mode are written under the same conditions under which the reader looks for them.
bool CQvWireData::TextOutputAviationLight(CDataStream& s, const CAviationLight& light) {
  const auto d = [](int32_t v) { return qvdd::Fmt("%d", v); };
  s.OutputTag("[AVIATIONLIGHT]");
  s.OutputKey("Type", d(light.m_nType));
  s.OutputKey("Mode", d(light.m_nMode));
  s.OutputKey("Light", d(light.m_nLight));
  // The limit keeps the loop inside the position arrays and keeps the file readable, since the
  // reader refuses a larger number.
  const uint32_t number = std::min<uint32_t>(light.GetNumber(), CAviationLight::kMaxPositions);
  s.OutputKey("Number", d(static_cast<int32_t>(number)));
  for (uint32_t i = 0; i < number; ++i)
    s.OutputKey("Location", qvdd::Fmt(" %7.2f %7.2f %7.2f %4d", light.m_dX[i], light.m_dY[i],
                                      light.m_dHeight[i], light.m_nHeightRef[i]));
  s.OutputKey("Model", d(light.m_nModel));
  s.OutputKey("EdgeModel", d(light.m_nEdgeModel));
  s.OutputKey("Size", F2(light.m_dSize));
  s.OutputKey("SizeAtKm", F2(light.m_dSizeAtKm));
  s.OutputKey("SizeGrad", d(light.m_nSizeGrad));
  s.OutputKey("SizeCore", d(light.m_nSizeCore));
  s.OutputKey("MinPixel", d(light.m_nMinPixel));
  s.OutputKey("Linear", d(light.m_nLinear));
  s.OutputKey("Square", d(light.m_nSquare));
  s.OutputKey("Range", d(light.m_nRange));
  s.OutputKey("MinLight", d(light.m_nMinLight));
  s.OutputKey("AttConstant", qvdd::Fmt("%.3f", light.m_dAttConstant));
  s.OutputKey("Colour", qvdd::Fmt("%08x", light.m_nColour));
  // Only a value of exactly 1 counts as random; any other number is written as 0.
  s.OutputKey("RandomFlash", d(light.m_nRandomFlash == 1 ? 1 : 0));
  const int32_t flashes = light.GetNumOfFlashes();
  s.OutputKey("NumOfFlashes", d(flashes));
  // The Flashes line is left out when there are no flashes, and the reader does not look for it
  // after a count of 0.
  if (flashes > 0) {
    std::string value;
    // The leading blank separates the durations even when one is wider than three digits: 500 and
    // 1500 become " 500 1500".
    for (int32_t i = 0; i < flashes; ++i) value += qvdd::Fmt(" %3ld", static_cast<long>(light.m_nFlashes[i]));
    s.OutputKey("Flashes", value);
  }
  // The turbine identifiers are written for mode 1 only. For other modes the reader gives the
  // light an empty list without looking for these keys.
  if (light.m_nMode == 1) {
    const int32_t n = light.GetNumOfTurbs();
    s.OutputKey("NumOfTurbs", d(n));
    const int32_t* ids = light.GetTurbineIDs();
    for (int32_t i = 0; ids && i < n; ++i) s.OutputKey("TurbineID", d(ids[i]));
  }
  // Release 4 files go without the schematic keys. The reader notices that SchematicDraw is absent
  // and sets values by the light's type.
  if (m_nOutputFormat != 4 && !m_bRel4253) {
    s.OutputKey("SchematicDraw", d(light.m_nSchematicDraw));
    s.OutputKey("SizeType", d(light.m_nSizeType));
    s.OutputKey("SizeMM", d(light.m_nSizeMM));
    s.OutputKey("SizeMetres", d(light.m_nSizeMetres));
    s.OutputKey("Symbol", d(light.m_nSymbol));
    s.OutputKey("ColourSch", qvdd::Fmt("%08x", light.m_nColourSch));
  }
  s.OutputTag("[ENDAVIATIONLIGHT]");
  return true;
}

// ---- Reading ----

bool CQvWireData::TextInputAviationLight(CDataStream& s, CAviationLight& light) {
  // The type is read ahead of the other fields because the defaults set next depend on it.
  int32_t type = 0;
  if (!s.InputTag("[AVIATIONLIGHT]") || !s.ReadInt("Type", type, qvfile::FieldKind::code)) return false;
  // This has to come before the remaining reads, so that values from the file replace the defaults
  // and not the other way round.
  light.SetDefaults(type);
  if (!s.ReadInt("Mode", light.m_nMode, qvfile::FieldKind::code) || !s.ReadInt("Light", light.m_nLight, qvfile::FieldKind::code)) return false;
  // Two forms are accepted: a numbered list of positions, or a single height with its reference,
  // which becomes one position at x and y 0.
  if (s.IsNextKey("Number")) {
    uint32_t number = 0;
    // A light has 32 positions: a file that declares more is refused, not cut.
    if (!s.ReadULong("Number", number, qvfile::FieldKind::count) || number > CAviationLight::kMaxPositions) return false;
    // The line is kept because the reads below replace the stream's last line. If the locations
    // run out early, the refusal can still point at the count.
    const std::string countLine = s.GetLastLine();
    for (uint32_t i = 0; i < number; ++i) {
      std::string value;
      if (!s.RecordFollows("Location", nullptr, countLine) || !s.InputString("Location", value) ||
          !qvdd::TakeLeading(s, value, {qvfile::FieldKind::metres, qvfile::FieldKind::metres,
                                        qvfile::FieldKind::metres, qvfile::FieldKind::code}))
        return false;
      // The format %ld stores a long, which is wider than int32_t on some platforms. Scanning
      // straight into the array element could overwrite its neighbour, so the value passes through
      // this variable.
      long code = 0;
      std::sscanf(value.c_str(), " %lf %lf %lf %ld", &light.m_dX[i], &light.m_dY[i],
                  &light.m_dHeight[i], &code);
      light.m_nHeightRef[i] = static_cast<int32_t>(code);
    }
    light.SetNumber(number);
  } else {
    int32_t above = 0;
    double height = 0.0;
    if (!s.ReadInt("HeightAbove", above, qvfile::FieldKind::metres) ||
        !s.ReadDouble("Height", height, qvfile::FieldKind::metres))
      return false;
    light.SetNumber(1);
    light.m_nHeightRef[0] = above;
    light.m_dHeight[0] = height;
    light.m_dX[0] = light.m_dY[0] = 0.0;
  }
  int32_t flashes = 0;
  // The chain stops at the first field that fails, which leaves that field's line as the last one
  // read, the line SerializeNested shows in its message.
  if (!(s.ReadInt("Model", light.m_nModel, qvfile::FieldKind::code) && s.ReadInt("EdgeModel", light.m_nEdgeModel, qvfile::FieldKind::code) &&
        s.ReadDouble("Size", light.m_dSize, qvfile::FieldKind::pixels) && s.ReadDouble("SizeAtKm", light.m_dSizeAtKm, qvfile::FieldKind::pixels) &&
        s.ReadInt("SizeGrad", light.m_nSizeGrad, qvfile::FieldKind::pixels) && s.ReadInt("SizeCore", light.m_nSizeCore, qvfile::FieldKind::pixels) &&
        s.ReadInt("MinPixel", light.m_nMinPixel, qvfile::FieldKind::pixels) && s.ReadInt("Linear", light.m_nLinear, qvfile::FieldKind::code) &&
        s.ReadInt("Square", light.m_nSquare, qvfile::FieldKind::code) && s.ReadInt("Range", light.m_nRange, qvfile::FieldKind::metres) &&
        s.ReadInt("MinLight", light.m_nMinLight, qvfile::FieldKind::code) &&
        s.ReadDouble("AttConstant", light.m_dAttConstant, qvfile::FieldKind::decibels) && s.ReadHex("Colour", light.m_nColour) &&
        s.ReadInt("RandomFlash", light.m_nRandomFlash, qvfile::FieldKind::code) && s.ReadInt("NumOfFlashes", flashes, qvfile::FieldKind::count)))
    return false;
  // Ten durations at most, and never a negative count.
  if (flashes < 0 || flashes > CAviationLight::kMaxFlashes) return false;
  light.SetNumOfFlashes(flashes);
  if (flashes > 0) {
    std::string value;
    if (!s.InputString("Flashes", value) ||
        !qvdd::TakeLeading(s, value, qvfile::FieldKind::time, CAviationLight::kMaxFlashes))
      return false;
    // The array starts as zeros and is copied whole, so slots without a duration in the file end
    // as 0 and keep nothing from the defaults. Three durations 500, 1500 and 500 are followed by
    // seven zeros.
    int32_t durations[CAviationLight::kMaxFlashes] = {};
    qvdd::ScanLongs(value, durations, CAviationLight::kMaxFlashes);
    std::copy(std::begin(durations), std::end(durations), light.m_nFlashes);
  }
  if (light.m_nMode == 1) {
    int32_t n = 0;
    if (!s.ReadInt("NumOfTurbs", n, qvfile::FieldKind::count)) return false;
    // A negative count would skip the loop and reach SetTurbineIDs as it is, so it is refused at
    // its own line.
    if (n < 0) return s.RefuseValue();
    const std::string countLine = s.GetLastLine();
    // The list grows with the lines read; a count beyond them is refused at its line.
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < n; ++i) {
      int32_t id = 0;
      if (!s.RecordFollows("TurbineID", nullptr, countLine) || !s.ReadInt("TurbineID", id, qvfile::FieldKind::code))
        return false;
      ids.push_back(id);
    }
    light.SetTurbineIDs(n, ids.data());
    // Set again after the call, so the light ends in mode 1 whatever SetTurbineIDs does with the
    // mode.
    light.m_nMode = 1;
  } else {
    light.SetTurbineIDs(0, nullptr);
  }
  // The six schematic keys come together or not at all. Without them a tower light gets symbol 2
  // and any other light symbol 1, each with its own colour, while the sizes are the same for both.
  if (s.IsNextKey("SchematicDraw")) {
    if (!(s.ReadInt("SchematicDraw", light.m_nSchematicDraw, qvfile::FieldKind::code) &&
          s.ReadInt("SizeType", light.m_nSizeType, qvfile::FieldKind::code) && s.ReadInt("SizeMM", light.m_nSizeMM, qvfile::FieldKind::pixels) &&
          s.ReadInt("SizeMetres", light.m_nSizeMetres, qvfile::FieldKind::metres) && s.ReadInt("Symbol", light.m_nSymbol, qvfile::FieldKind::code) &&
          s.ReadHex("ColourSch", light.m_nColourSch)))
      return false;
  } else {
    const bool tower = light.m_nType == CAviationLight::kTower;
    light.m_nSchematicDraw = 1;
    light.m_nSizeType = 0;
    light.m_nSizeMM = 30;
    light.m_nSizeMetres = 2;
    light.m_nSymbol = tower ? 2 : 1;
    light.m_nColourSch = tower ? 0x0000FFFFu : 0xFF0000FFu;
  }
  return s.InputTag("[ENDAVIATIONLIGHT]");
}

// The light is built on its own and joins the farm's list only once it has been read completely,
// so a failed read adds nothing to the list.
bool CQvWireData::ReadAviationLight(CDataStream& s, int32_t farm) {
  if (farm < 0 || farm >= kMaxFarms) return false;
  auto light = std::make_unique<CAviationLight>();
  light->SetDefaults(0);
  if (!TextInputAviationLight(s, *light)) return false;
  // Called after the read, when the sizes from the file have replaced the defaults.
  light->UpdateSizeFactors();
  m_Farms[static_cast<size_t>(farm)].Lights.push_back(std::move(light));
  return true;
}

// True when the name is just the viewpoint's own number in plain decimal form: for 7, "7" matches
// but "07" and an empty name do not.
bool CQvWireData::IsDefaultViewID(int32_t ident, const std::string& viewId) {
  return !viewId.empty() && viewId == std::to_string(ident);
}

// Chooses the reader by the major format number. A nested set has no first line, so it relies on
// the format the stream already carries, and m_nFormatRead is left alone.
bool CQvWireData::TextInput(CDataStream& s) {
  if (!m_bNested) {
    if (!s.InputFirstLine(kTag)) return false;
    // A file in a later format is refused here, before any of its blocks is read.
    if (IsLaterFormat(s.m_nFormatMajor, s.m_nFormatMinor)) return false;
    m_nFormatRead = s.m_nFormatMajor;
  }
  switch (s.m_nFormatMajor) {
    case 3: return TextInputRel3(s);
    case 4: return TextInputRel4(s);
    case 5: return TextInputRel5(s);
    default: return false;
  }
}

bool CQvWireData::InputGeneral(CDataStream& s) {
  // The stage is set before the first read, so that a failure on any key of the block is reported
  // as one in the general data.
  m_nReadStage = stageGeneral;
  if (!s.InputTag("[GENERAL]") || !s.InputString("Project", m_strProjectName)) return false;
  if (s.IsNextKey("ProjectFile")) {
    std::string path;
    s.InputString("ProjectFile", path);
    SetProjectPathName(path);
  }
  // An older file gives only the curvature switch, so the other three values are set to their
  // defaults beside it. An Earth curvature block further on replaces all four.
  if (s.IsNextKey("EarthCurve")) {
    if (!s.ReadInt("EarthCurve", UseCurvature, qvfile::FieldKind::code)) return false;
    UseRefraction = 0;
    RadiusKM = 6370;
    RefractCoeff = 0.075;
  }
  return s.InputTag("[ENDGENERAL]");
}

bool CQvWireData::InputProfileDesc(CDataStream& s) {
  m_nReadStage = stageProfileDesc;
  return s.InputTag("[PROFILEDESC]") && s.ReadInt("UseProfileDesc", UseProfileDesc, qvfile::FieldKind::code) &&
         s.InputString("ProfileDesc", ProfileDesc) && s.InputTag("[ENDPROFILEDESC]");
}

bool CQvWireData::InputCurvature(CDataStream& s) {
  m_nReadStage = stageCurvature;
  // Set on entering the block, before its keys are read, so it tells that the block was there and
  // not that it was read in full. ResetData clears it.
  m_bCurvatureRead = true;
  return s.InputTag("[EARTHCURVATURE]") && s.ReadInt("UseCurvature", UseCurvature, qvfile::FieldKind::code) &&
         s.ReadInt("UseRefraction", UseRefraction, qvfile::FieldKind::code) && s.ReadInt("RadiusKM", RadiusKM, qvfile::FieldKind::metres) &&
         s.ReadDouble("RefractCoeff", RefractCoeff, qvfile::FieldKind::fraction) &&
         s.InputTag("[ENDEARTHCURVATURE]");
}

// Fills the table from entry 0 upwards. Lights are added to what an entry already holds, so the
// lists have to be empty beforehand, as the reset in ReadNested leaves them.
bool CQvWireData::InputFarms(CDataStream& s, bool lightBlock) {
  m_nReadStage = stageFarms;
  int32_t count = 0;
  if (!s.InputTag("[QUORVANES]") || !s.ReadInt("NoOfQuorvanes", count, qvfile::FieldKind::count)) return false;
  // The table holds 256 wind farms: a file that declares more is refused, not cut.
  if (count < 0 || count > kMaxFarms) return s.RefuseValue();
  const std::string countLine = s.GetLastLine();
  // The file counts the main farm too: 3 gives two additional farms, while 0 and 1 both give none.
  m_nNoOfQuorvanes = std::max(0, count - 1);
  for (int32_t i = 0; i < count; ++i) {
    m_nReadStage = stageFarms;
    if (!s.RecordFollows("[QUORVANE]", "[ENDQUORVANES]", countLine)) return false;
    Farm& f = m_Farms[static_cast<size_t>(i)];
    if (!(s.InputTag("[QUORVANE]") && s.InputString("LayoutFile", f.LayoutFile) &&
          s.InputString("Label", f.Label) && s.ReadInt("Display", f.Display, qvfile::FieldKind::code) &&
          s.ReadInt("Markers", f.Markers, qvfile::FieldKind::code) && s.ReadInt("MarkPosition", f.MarkPosition, qvfile::FieldKind::code) &&
          s.ReadInt("QuorvaneMark", f.QuorvaneMark, qvfile::FieldKind::code) &&
          s.ReadInt("QVMarkPosition", f.QVMarkPosition, qvfile::FieldKind::code) &&
          s.ReadULong("ColourTurbine", f.ColourTurbine, qvfile::FieldKind::colour) && s.ReadULong("ColourFill", f.ColourFill, qvfile::FieldKind::colour)))
      return false;
    // The stage changes to the lights for this part and back before the end tag, so a failure is
    // reported under the right heading.
    m_nReadStage = stageLights;
    // A release 5 entry has a counted block. If that tag is absent, or the file is release 4, up
    // to two bare light records are read instead.
    if (lightBlock && TakeTag(s, "[AVIATIONLIGHTS]")) {
      uint32_t lights = 0;
      if (!s.ReadULong("NoOfAvLights", lights, qvfile::FieldKind::count)) return false;
      // A count beyond the lights the file holds is refused at its line, as the other counts are.
      const std::string lightsLine = s.GetLastLine();
      for (uint32_t k = 0; k < lights; ++k)
        if (!s.RecordFollows("[AVIATIONLIGHT]", "[ENDAVIATIONLIGHTS]", lightsLine) ||
            !ReadAviationLight(s, i))
          return false;
      if (!s.InputTag("[ENDAVIATIONLIGHTS]")) return false;
    } else {
      for (int k = 0; k < 2 && s.IsNextKey("[AVIATIONLIGHT]"); ++k)
        if (!ReadAviationLight(s, i)) return false;
    }
    m_nReadStage = stageFarms;
    if (!s.InputTag("[ENDQUORVANE]")) return false;
  }
  return s.InputTag("[ENDQUORVANES]");
}

// Reads a record in the key order of OutputViewpoint. The position, counted from 1, serves only as
// the number of a release 3 viewpoint that has none of its own.
bool CQvWireData::InputViewpoint(CDataStream& s, CViewPoint& v, bool release3, int32_t position) {
  if (!s.InputTag("[VIEWPOINT]")) return false;
  if (!release3 || s.IsNextKey("Ident")) {
    if (!s.ReadInt("Ident", v.Ident, qvfile::FieldKind::code)) return false;
  } else {
    v.Ident = position;
  }
  // The highest number is followed while reading, because AddViewpoint numbers a new viewpoint
  // from it.
  m_nHighestIdent = std::max(m_nHighestIdent, v.Ident);
  // A position, height or angle no field of its kind holds is refused at its line.
  using qvfile::FieldKind;
  if (!(s.InputString("ViewID", v.ViewID) && s.InputString("Title", v.Title) &&
        s.ReadDouble("ViewEyeHeight", v.ViewEyeHeight, FieldKind::metres) &&
        s.ReadInt("ViewEasting", v.ViewEasting, FieldKind::metres) &&
        s.ReadInt("ViewNorthing", v.ViewNorthing, FieldKind::metres) &&
        s.ReadInt("UseTarget", v.UseTarget, qvfile::FieldKind::code) &&
        s.ReadInt("TargetEasting", v.TargetEasting, FieldKind::metres) &&
        s.ReadInt("TargetNorthing", v.TargetNorthing, FieldKind::metres) &&
        s.ReadFloat("ViewIncAngle", v.ViewIncAngle, FieldKind::degrees) &&
        s.ReadFloat("ViewDirection", v.ViewDirection, FieldKind::degrees) &&
        s.ReadFloat("ViewPitch", v.ViewPitch, FieldKind::degrees) &&
        s.ReadFloat("ViewBank", v.ViewBank, FieldKind::degrees) &&
        s.ReadFloat("TurbineHuhHeight", v.TurbineHuhHeight, FieldKind::metres) &&
        s.ReadFloat("TurbineDiameter", v.TurbineDiameter, FieldKind::metres) &&
        s.ReadInt("UseSpecGeom", v.UseSpecGeom, qvfile::FieldKind::code)))
    return false;
  // A name that only repeats the viewpoint's number is stored as empty: viewpoint 3 named "3" ends
  // with no name of its own.
  if (IsDefaultViewID(v.Ident, v.ViewID)) v.ViewID.clear();
  // A release 3 record ends here. The three values it does not hold are the ones
  // ApplyViewpointDefaults gives a new viewpoint, and there is no end tag to take.
  if (release3) {
    v.Projection = 1;
    v.TitleLeft = 10000;
    v.TitleTop = 0;
    return true;
  }
  return s.ReadInt("Projection", v.Projection, qvfile::FieldKind::code) && s.ReadInt("TitleLeft", v.TitleLeft, qvfile::FieldKind::pixels) &&
         s.ReadInt("TitleTop", v.TitleTop, qvfile::FieldKind::pixels) && s.InputTag("[ENDVIEWPOINT]");
}

bool CQvWireData::InputViewpoints(CDataStream& s) {
  m_nReadStage = stageViewpoint;
  int32_t count = 0;
  // An empty set is written with a count of 0; a reader that allows one takes it back.
  if (!s.InputTag("[VIEWPOINTS]") || !s.ReadInt("NoOfViewPoints", count, qvfile::FieldKind::count)) return false;
  // An empty list passes only when the caller has allowed one; otherwise the smallest count is 1.
  if (count < (m_bAllowEmpty ? 0 : 1)) return s.RefuseValue();
  const std::string countLine = s.GetLastLine();
  // Viewpoints are added as their records are read: a count beyond them is refused at its
  // line once they run out, rather than sizing anything.
  for (int32_t i = 0; i < count; ++i) {
    if (!s.RecordFollows("[VIEWPOINT]", "[ENDVIEWPOINTS]", countLine)) return false;
    // The viewpoint joins the list before its record is read, so after a failure a partly filled
    // one remains. SerializeNested and ReadNested remove it with their reset.
    m_Viewpoints.push_back(std::make_unique<CViewPoint>());
    m_pCurrent = m_Viewpoints.back().get();
    m_nCurrent = static_cast<int32_t>(m_Viewpoints.size());
    if (!InputViewpoint(s, *m_pCurrent, false, i + 1)) return false;
  }
  return s.InputTag("[ENDVIEWPOINTS]");
}

// The blocks are recognised by their tags and may come in any order; those not known are passed
// over. The keys inside a block are left to its own reader.
bool CQvWireData::InputRel45(CDataStream& s, bool release5) {
  m_nReadStage = stageNone;
  // The header may stand under its own tag or as bare fields, and both forms are taken. A nested
  // set has none.
  if (!m_bNested && !(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s)))
    return false;
  std::string tag;
  while (qvdd::PeekTag(s, tag)) {
    bool ok = true;
    // This end tag belongs to the photomontage around a nested set, so it is left in the stream
    // for the reader of that data. The set's own end tag is consumed below.
    if (tag == "[ENDQVMONTAGEDATA]") {
      break;
    } else if (tag == "[ENDQVWIREDATA]") {
      s.InputTag(tag.c_str());
      break;
    } else if (tag == "[GENERAL]") {
      ok = InputGeneral(s);
    } else if (release5 && tag == "[PROFILEDESC]") {
      ok = InputProfileDesc(s);
    } else if (tag == "[EARTHCURVATURE]") {
      ok = InputCurvature(s);
    } else if (tag == "[QUORVANES]") {
      ok = InputFarms(s, release5);
    } else if (tag == "[VIEWPOINTS]") {
      ok = InputViewpoints(s);
    } else {
      if (!s.SkipToNextTag()) break;
      continue;
    }
    if (!ok) return false;
    // With the block finished, the stage returns to none, so a later failure is not blamed on it.
    m_nReadStage = stageNone;
  }
  // A set read from a file holds a viewpoint.
  if (!m_bAllowEmpty && m_Viewpoints.empty()) {
    m_nReadStage = stageViewpoint;
    return false;
  }
  FinishRead();
  return true;
}

bool CQvWireData::TextInputRel5(CDataStream& s) { return InputRel45(s, true); }
bool CQvWireData::TextInputRel4(CDataStream& s) { return InputRel45(s, false); }

bool CQvWireData::TextInputRel3(CDataStream& s) {
  // A nested release 3 set carries no count, so exactly one viewpoint is read. The empty count
  // line also switches off the check for a following record in the loop.
  int32_t count = 1;
  std::string countLine;
  if (!m_bNested) {
    m_nReadStage = stageGeneral;
    if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
    if (!s.InputTag("[GENERAL]") || !s.InputString("Project", m_strProjectName)) return false;
    // The general block of this format gives a project name but no path, so a path from earlier
    // data must not remain beside it.
    m_strProjectPath.clear();
    m_strProjectFolder.clear();
    if (!s.ReadInt("EarthCurve", UseCurvature, qvfile::FieldKind::code)) return false;
    UseRefraction = 0;
    RadiusKM = 6370;
    RefractCoeff = 0.075;
    if (!s.ReadInt("NoOfViewPoints", count, qvfile::FieldKind::count)) return false;
    if (count < 1) return s.RefuseValue();
    countLine = s.GetLastLine();
  }
  m_nReadStage = stageViewpoint;
  for (int32_t i = 0; i < count; ++i) {
    if (!countLine.empty() && !s.RecordFollows("[VIEWPOINT]", nullptr, countLine)) return false;
    m_Viewpoints.push_back(std::make_unique<CViewPoint>());
    m_pCurrent = m_Viewpoints.back().get();
    m_nCurrent = static_cast<int32_t>(m_Viewpoints.size());
    if (!InputViewpoint(s, *m_pCurrent, true, i + 1)) return false;
  }
  m_nReadStage = stageNone;
  FinishRead();
  return true;
}

// The region check has to come first, since the first viewpoint on the region becomes the current
// one. If viewpoint 1 lies outside and 2 inside, 2 is chosen; if none lies inside, the position is
// 0 and the pointer null. Clearing m_bConverted marks the set as unchanged; adding or deleting a
// viewpoint sets it again.
void CQvWireData::FinishRead() {
  CheckViewpointsOnRegion();
  RefreshCount();
  m_nCurrent = m_nFirstOnRegion;
  m_pCurrent = m_nCurrent > 0 ? GetViewpointAt(m_nCurrent) : nullptr;
  m_bConverted = false;
}

// Stores or loads depending on the direction of the stream. Unlike ReadNested it shows a message
// itself when loading fails.
bool CQvWireData::SerializeNested(CDataStream& s) {
  if (s.IsStoring()) return TextOutput(s);
  // Both conditions count: the blocks have to be read to their end, and no value may have been
  // refused on the way.
  if (TextInput(s) && !s.IsValueRefused()) return true;
  plat::MessageBox(
      "This is not a QvMontage data viewpoint or it has been corrupted.\n\nFailure caused by line:\n" +
          s.GetLastLine(),
      {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  // The stage is carried across the reset, so that GetReadErrorText still names the block that
  // failed.
  const int32_t stage = m_nReadStage;
  ResetData();
  m_nReadStage = stage;
  return false;
}

// Reads the set as part of a larger document and reports failure by its result alone. A failed
// read leaves an empty set with its defaults, and the read stage remains for GetReadErrorText.
bool CQvWireData::ReadNested(CDataStream& s) {
  ResetData();
  // The reset above clears this flag, and TextInput needs it to know that no first line or header
  // follows, so the order of the two matters.
  m_bNested = 1;
  const bool ok = TextInput(s) && !s.IsValueRefused();
  if (!ok) {
    const int32_t stage = m_nReadStage;
    ResetData();
    m_nReadStage = stage;
  }
  m_bEmpty = !ok;
  return ok;
}

// Has meaning after a failed read. Between blocks the stage is none, which gives the last, general
// text.
std::string CQvWireData::GetReadErrorText() const {
  switch (m_nReadStage) {
    case stageGeneral: return "Error reading general data.";
    case stageCurvature: return "Error reading Earth curvature.";
    case stageFarms: return "Error reading wind farm data.";
    case stageLights: return "Error reading aviation light data.";
    case stageViewpoint: return "Error reading viewpoint.";
    case stageProfile: return "Error reading profile.";
    case stageProfileDesc: return "Error reading profile description.";
    default: return "Undefined error reading viewpoint data.";
  }
}

// ---- The viewpoint list ----

CViewPoint* CQvWireData::GetViewpointAt(int32_t n) {
  // Positions run from 1 to the size of the list; 0 and anything beyond give null. The list is
  // walked from its start, so the cost grows with the position.
  if (n < 1 || n > static_cast<int32_t>(m_Viewpoints.size())) return nullptr;
  auto it = m_Viewpoints.begin();
  std::advance(it, n - 1);
  return it->get();
}

// Compares addresses, not values, so a copy of a viewpoint is not found. The result counts from 1,
// and 0 means that it is not in the list.
int32_t CQvWireData::IndexOf(const CViewPoint* viewpoint) const {
  int32_t i = 1;
  for (const auto& v : m_Viewpoints) {
    if (v.get() == viewpoint) return i;
    ++i;
  }
  return 0;
}

// Writes the answer into the viewpoint as well as returning it. The edges of the region count as
// inside, and without a region every viewpoint is outside.
bool CQvWireData::IsOnRegion(CViewPoint& v) const {
  v.OnRegion = m_pRegion && m_pRegion->GetXMin() <= v.ViewEasting &&
                       v.ViewEasting <= m_pRegion->GetXMax() &&
                       m_pRegion->GetYMin() <= v.ViewNorthing && v.ViewNorthing <= m_pRegion->GetYMax()
                   ? 1
                   : 0;
  return v.OnRegion != 0;
}

// Renews the flag of each viewpoint, the number inside and the position of the first one inside.
// True only for a list that is not empty and lies wholly on the region.
bool CQvWireData::CheckViewpointsOnRegion() {
  m_nFirstOnRegion = m_nOnRegion = 0;
  int32_t i = 1;
  for (auto& v : m_Viewpoints) {
    if (IsOnRegion(*v)) {
      if (m_nFirstOnRegion == 0) m_nFirstOnRegion = i;
      ++m_nOnRegion;
    }
    ++i;
  }
  return !m_Viewpoints.empty() && m_nOnRegion == static_cast<int32_t>(m_Viewpoints.size());
}

// True means that the current viewpoint can be kept. The first region a set receives gives true
// without testing the current viewpoint, as there was no earlier region to move away from.
bool CQvWireData::SetMapRegion(const CMapRegion* region) {
  const bool hadRegion = m_pRegion != nullptr;
  m_pRegion = region;
  CheckViewpointsOnRegion();
  if (!hadRegion) return true;
  if (m_pCurrent && IsOnRegion(*m_pCurrent)) return true;
  CheckViewpointsOnRegion();
  // When no viewpoint lies on the new region, one is added and becomes current. A nested set is
  // left as it is.
  if (m_nOnRegion == 0 && !m_bNested) AddViewpoint();
  return false;
}

bool CQvWireData::IsCurrentOnRegion() {
  if (!m_pCurrent || !m_pRegion) return false;
  return IsOnRegion(*m_pCurrent);
}

// Overwrites the current viewpoint completely, number and name included, so AddViewpoint gives it
// its own number afterwards.
void CQvWireData::ApplyViewpointDefaults() {
  if (!m_pCurrent) return;
  CViewPoint& v = *m_pCurrent;
  v = CViewPoint{};
  v.Ident = 1;
  v.ViewEyeHeight = 2.0;
  v.UseTarget = 1;
  v.TargetEasting = v.TargetNorthing = 1000;
  v.ViewIncAngle = 40.0f;
  v.ViewDirection = 45.0f;
  v.TurbineHuhHeight = 40.0f;
  v.TurbineDiameter = 40.0f;
  v.Projection = 1;
  v.TitleLeft = 10000;
  if (m_pRegion) {
    const int32_t w = m_pRegion->GetXMin(), e = m_pRegion->GetXMax();
    const int32_t so = m_pRegion->GetYMin(), n = m_pRegion->GetYMax();
    // The eye stands 100 m in from the west and south edges, or 1 m when the region is 100 m wide
    // or less; the target is the middle. From 0 to 10000 this gives 100 and 5000, and from 0 to 80
    // it gives 1 and 40.
    v.ViewEasting = w + (e - w <= 100 ? 1 : 100);
    v.ViewNorthing = so + (n - so <= 100 ? 1 : 100);
    v.TargetEasting = (w + e) / 2;
    v.TargetNorthing = (so + n) / 2;
  }
  IsOnRegion(v);
}

// Starts the set over with a single viewpoint. The reset also drops the farms, lights, curvature
// values and nested flag, so anything to be kept has to be put back afterwards.
CViewPoint* CQvWireData::SetDefaultViewpoint() {
  ResetData();
  m_Viewpoints.push_back(std::make_unique<CViewPoint>());
  m_pCurrent = m_Viewpoints.back().get();
  m_nNoOfViewPoints = m_nHighestIdent = m_nCurrent = 1;
  ApplyViewpointDefaults();
  CheckViewpointsOnRegion();
  m_header.Access = 1;
  m_bConverted = true;
  m_bEmpty = false;
  return m_pCurrent;
}

// Puts a new viewpoint at the end of the list and makes it current, whether or not another one was
// selected.
CViewPoint* CQvWireData::AddViewpoint() {
  m_Viewpoints.push_back(std::make_unique<CViewPoint>());
  m_pCurrent = m_Viewpoints.back().get();
  RefreshCount();
  ApplyViewpointDefaults();
  CheckViewpointsOnRegion();
  m_pCurrent->ViewID.clear();
  m_pCurrent->Title.clear();
  // Numbered after the defaults, which set 1. Counting on from the highest number, and not from
  // the size, avoids a number in use: after 1, 2 and 5 comes 6.
  m_pCurrent->Ident = ++m_nHighestIdent;
  m_nCurrent = m_nNoOfViewPoints;
  m_bConverted = true;
  return m_pCurrent;
}

// Removes the first viewpoint with this number. False means that there was none or that it is the
// current one.
bool CQvWireData::DeleteViewpointByIdent(int32_t ident) {
  if (m_Viewpoints.empty()) return false;
  int32_t i = 1;
  for (auto it = m_Viewpoints.begin(); it != m_Viewpoints.end(); ++it, ++i) {
    if ((*it)->Ident != ident) continue;
    // The current viewpoint is refused because m_pCurrent would be left pointing at a deleted
    // object; DeleteCurrentViewpoint first moves the selection.
    if (i == m_nCurrent) return false;
    // Viewpoints behind the deleted one move up by one place. With position 3 current, deleting
    // position 1 makes it 2, while deleting position 4 changes nothing.
    if (i < m_nCurrent) --m_nCurrent;
    m_Viewpoints.erase(it);
    m_bConverted = true;
    RefreshCount();
    return true;
  }
  RefreshCount();
  return false;
}

// The tests run from the most general to the most specific, and the first that applies shows its
// message and keeps the viewpoint. The region counts are renewed beforehand because the third test
// depends on them.
CViewPoint* CQvWireData::DeleteCurrentViewpoint() {
  CheckViewpointsOnRegion();
  if (m_bNested) {
    plat::MessageBox("This view point is attached to a photomontage\nand cannot be deleted");
  } else if (m_Viewpoints.size() <= 1) {
    plat::MessageBox("There must be at least one view point.\nYou cannot delete the last one");
  } else if (m_nOnRegion <= 1) {
    plat::MessageBox(
        "There must be at least one view point available.\nYou cannot delete the last one on the "
        "map region");
  } else if (m_pCurrent) {
    CViewPoint* old = m_pCurrent;
    // The selection moves while the old viewpoint is still in the list, since both searches start
    // from its position. At least two viewpoints are on the region here, so another one is found
    // before or after it.
    SelectPreviousOnRegion();
    if (m_pCurrent == old) {
      SelectNextOnRegion();
      // The next viewpoint moves up one place when the old one goes: with position 1 deleted,
      // position 2 is selected and becomes 1. A previous viewpoint keeps its place and needs no
      // correction.
      --m_nCurrent;
    }
    m_Viewpoints.remove_if([old](const std::unique_ptr<CViewPoint>& v) { return v.get() == old; });
    m_bConverted = true;
  }
  RefreshCount();
  return m_pCurrent;
}

CViewPoint* CQvWireData::GetFirstViewpoint() {
  return m_Viewpoints.empty() ? nullptr : m_Viewpoints.front().get();
}

CViewPoint* CQvWireData::GetNextViewpoint(const CViewPoint* viewpoint) {
  const int32_t i = IndexOf(viewpoint);
  // An unknown viewpoint has index 0, and without this test it would lead to the first viewpoint
  // instead of ending the walk.
  return i > 0 ? GetViewpointAt(i + 1) : nullptr;
}

// Goes forward from the current position and shows a message for each viewpoint it passes over. If
// none further on lies on the region, the selection stays where it was.
CViewPoint* CQvWireData::SelectNextOnRegion() {
  if (m_Viewpoints.empty()) return nullptr;
  for (int32_t i = m_nCurrent + 1; i <= static_cast<int32_t>(m_Viewpoints.size()); ++i) {
    CViewPoint* v = GetViewpointAt(i);
    if (IsOnRegion(*v)) {
      m_pCurrent = v;
      m_nCurrent = i;
      break;
    }
    plat::MessageBox(qvdd::Fmt("Viewpoint %ld is not on the map region", static_cast<long>(v->Ident)));
  }
  return m_pCurrent;
}

// The same search backwards to position 1. The pointer comes back unchanged when nothing is found,
// which is how DeleteCurrentViewpoint knows to try the other direction.
CViewPoint* CQvWireData::SelectPreviousOnRegion() {
  if (m_Viewpoints.empty()) return nullptr;
  for (int32_t i = m_nCurrent - 1; i >= 1; --i) {
    CViewPoint* v = GetViewpointAt(i);
    if (IsOnRegion(*v)) {
      m_pCurrent = v;
      m_nCurrent = i;
      break;
    }
    plat::MessageBox(qvdd::Fmt("Viewpoint %ld is not on the map region", static_cast<long>(v->Ident)));
  }
  return m_pCurrent;
}

// Returns the current viewpoint whether or not the selection changed, so a caller has to compare
// to find out. A position outside the list is passed over without a message.
CViewPoint* CQvWireData::SelectViewpoint(int32_t n) {
  if (m_Viewpoints.empty()) return nullptr;
  if (CViewPoint* v = GetViewpointAt(n)) {
    if (IsOnRegion(*v)) {
      m_pCurrent = v;
      m_nCurrent = n;
    } else {
      plat::MessageBox(qvdd::Fmt("Viewpoint %ld is not on the map region", static_cast<long>(v->Ident)));
    }
  }
  return m_pCurrent;
}

// The new number also says what to do: 0 renumbers the list from 1 in its present order and
// ignores n, a negative number moves viewpoint n to the front, and a positive one moves it to the
// end. With -5 the viewpoint comes first and is numbered 5.
CViewPoint* CQvWireData::MoveViewpoint(int32_t n, int32_t newIdent) {
  if (m_Viewpoints.empty()) return nullptr;
  if (newIdent == 0) {
    int32_t i = 1;
    for (auto& v : m_Viewpoints) v->Ident = i++;
    return m_pCurrent;
  }
  if (n < 1 || n > static_cast<int32_t>(m_Viewpoints.size())) return m_pCurrent;
  auto it = m_Viewpoints.begin();
  std::advance(it, n - 1);
  // Ownership is taken out of the list before the entry is erased, so the viewpoint itself
  // survives and pointers to it stay valid.
  std::unique_ptr<CViewPoint> v = std::move(*it);
  m_Viewpoints.erase(it);
  m_pCurrent = v.get();
  if (newIdent < 0) {
    v->Ident = -newIdent;
    m_Viewpoints.push_front(std::move(v));
    m_nCurrent = 1;
  } else {
    v->Ident = newIdent;
    m_Viewpoints.push_back(std::move(v));
    m_nCurrent = static_cast<int32_t>(m_Viewpoints.size());
  }
  // Keeps the highest number at or above the one just given, so that a viewpoint added later does
  // not repeat it.
  m_nHighestIdent = std::max(m_nHighestIdent, m_pCurrent->Ident);
  m_bConverted = true;
  return m_pCurrent;
}

// Copies into the current viewpoint, which keeps its own number. The region flag is not copied but
// worked out again, because this set may have a different region from the source.
void CQvWireData::CopyViewpointValues(const CViewPoint* from) {
  if (!from) return;
  // An empty set gets a viewpoint to copy into, and this also resets its farms and curvature
  // values.
  if (m_Viewpoints.empty()) SetDefaultViewpoint();
  if (!m_pCurrent) return;
  CViewPoint& v = *m_pCurrent;
  v.ViewID = from->ViewID;
  v.ViewEyeHeight = from->ViewEyeHeight;
  v.ViewEasting = from->ViewEasting;
  v.ViewNorthing = from->ViewNorthing;
  v.UseTarget = from->UseTarget;
  v.TargetEasting = from->TargetEasting;
  v.TargetNorthing = from->TargetNorthing;
  v.ViewIncAngle = from->ViewIncAngle;
  v.ViewDirection = from->ViewDirection;
  v.ViewPitch = from->ViewPitch;
  v.ViewBank = from->ViewBank;
  v.TurbineHuhHeight = from->TurbineHuhHeight;
  v.TurbineDiameter = from->TurbineDiameter;
  v.UseSpecGeom = from->UseSpecGeom;
  v.Projection = from->Projection;
  v.TitleLeft = from->TitleLeft;
  v.TitleTop = from->TitleTop;
  v.Title = from->Title;
  CheckViewpointsOnRegion();
}

void CQvWireData::CopyEarthCurvature(const CQvWireData* other) {
  if (!other) return;
  UseCurvature = other->UseCurvature;
  UseRefraction = other->UseRefraction;
  RadiusKM = other->RadiusKM;
  RefractCoeff = other->RefractCoeff;
}

// The two entries have to be different ones, since the target's lights are emptied before the
// source's are copied. CopyFarmList and MergeFarms therefore turn away a set given to itself.
void CQvWireData::CopyFarm(const Farm& from, Farm& to) const {
  to.LayoutFile = from.LayoutFile;
  to.Label = from.Label;
  to.Display = from.Display;
  to.Markers = from.Markers;
  to.QuorvaneMark = from.QuorvaneMark;
  to.MarkPosition = from.MarkPosition;
  to.QVMarkPosition = from.QVMarkPosition;
  to.ColourTurbine = from.ColourTurbine;
  to.ColourFill = from.ColourFill;
  ClearAviationLights(to.Lights);
  CopyAviationLights(from.Lights, to.Lights);
}

void CQvWireData::CopyFarmList(const CQvWireData* other) {
  if (!other || other == this) return;
  // The count is taken over first because GetFarmCount in the loop depends on it. Entries above it
  // keep their old values.
  m_nNoOfQuorvanes = other->m_nNoOfQuorvanes;
  for (int32_t i = 0; i < GetFarmCount(); ++i)
    CopyFarm(other->m_Farms[static_cast<size_t>(i)], m_Farms[static_cast<size_t>(i)]);
}

// Copies chosen entries of another set, behind this set's own farms or, without append, from entry
// 0. A layout already present is replaced in its place. With A and B here, appending b and C puts
// b over entry 1 and C into entry 2. False leaves this set untouched.
bool CQvWireData::MergeFarms(const CQvWireData* other, int32_t count, const int32_t* entries,
                             bool append) {
  if (!other || other == this || count < 0 || (count > 0 && !entries)) return false;
  // Where each chosen entry lands, worked out first so that a merge that would not fit
  // leaves the set as it was.
  std::vector<std::string> names;
  // Without append the list of names starts empty, so the existing farms play no part in the
  // search and are overwritten from the main one on.
  const int32_t kept = append ? GetFarmCount() : 0;
  for (int32_t i = 0; i < kept; ++i) names.push_back(m_Farms[static_cast<size_t>(i)].LayoutFile);
  std::vector<std::pair<int32_t, int32_t>> plan;  // (source entry, destination entry)
  for (int32_t k = 0; k < count; ++k) {
    const int32_t from = entries[k];
    if (from < 0 || from >= other->GetFarmCount()) return false;
    const std::string& name = other->m_Farms[static_cast<size_t>(from)].LayoutFile;
    int32_t to = -1;
    for (size_t j = 0; j < names.size(); ++j)
      if (SameNoCase(names[j], name)) {
        to = static_cast<int32_t>(j);
        break;
      }
    if (to < 0) {
      // Only a name not yet listed needs a free entry, so a full table can still take
      // replacements.
      if (static_cast<int32_t>(names.size()) >= kMaxFarms) return false;
      to = static_cast<int32_t>(names.size());
      names.push_back(name);
    }
    plan.emplace_back(from, to);
  }
  // The copies are made in the order chosen, so when two chosen entries share a layout the later
  // one remains.
  for (const auto& [from, to] : plan)
    CopyFarm(other->m_Farms[static_cast<size_t>(from)], m_Farms[static_cast<size_t>(to)]);
  // An empty result keeps the one entry every set has.
  m_nNoOfQuorvanes = std::max<int32_t>(0, static_cast<int32_t>(names.size()) - 1);
  return true;
}

// Counts the lights of the main farm and the additional farms in use; entries above them do not
// count.
int32_t CQvWireData::CountAviationLights() const {
  int32_t n = 0;
  for (int32_t i = 0; i < GetFarmCount(); ++i)
    n += static_cast<int32_t>(m_Farms[static_cast<size_t>(i)].Lights.size());
  return n;
}

// Gives one number for each light, farm by farm and in the order of each list, so the result is as
// long as CountAviationLights says. A light without flashes gets 0, which keeps the positions in
// step with the lights.
std::vector<int32_t> CQvWireData::GetFlashCycles() {
  std::vector<int32_t> cycles;
  for (int32_t i = 0; i < GetFarmCount(); ++i)
    for (auto& light : m_Farms[static_cast<size_t>(i)].Lights)
      cycles.push_back(light->GetNumOfFlashes() > 0 ? light->GetFlashTotal() : 0);
  return cycles;
}

// The index counts the main farm as 0. One outside the farms in use gives an empty path, even
// though the table has an entry there.
std::string CQvWireData::GetFarmLayoutPath(int32_t i) const {
  if (i < 0 || i >= GetFarmCount()) return {};
  return MakeProjectFilePath(m_Farms[static_cast<size_t>(i)].LayoutFile);
}
