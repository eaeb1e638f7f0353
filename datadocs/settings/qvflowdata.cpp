/*
 * Keeps the settings of a wind-flow run and moves them to and from tagged text in three formats.
 * Formats 5 and 4 share WriteBody and ReadBody, which work section by section; format 3 has its
 * own writer and reader with a fixed sequence and no end tags. Small key-group methods are shared
 * by all three, so a change to one group changes each format. The direction count governs the
 * upstream table as well, so it has to be read before that table. Readers store straight into the
 * members and finish with Derive; a read that fails returns before Derive and leaves the members
 * partly replaced.
 */
#include "datadocs/settings/qvflowdata.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/graphtitles.h"
#include "datadocs/settings/settingsio.h"
#include "foundation/files/datastream.h"
#include "foundation/files/saturate.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

using qvdd::Fmt;
using qvdd::RL;
using qvdd::RF;

namespace {


// Consumes a tag line (or any other line) and the lines up to the next tag line.
// False at the end of the data.
bool SkipSection(CDataStream& s) {
  // The callers have only peeked at the tag, so it has to be taken here before the search for the
  // next one. The end tag of an unknown section is itself an unknown tag: it comes up next and is
  // skipped by a second call.
  s.InputTag("");
  return s.SkipToNextTag();
}

}  // namespace

// The tag and the 5, 0 given to the base are the same as those TextOutputRel5 puts on the first
// line. A null project is reported but does not stop the construction; the object still gets its
// defaults.
CQVFlowData::CQVFlowData(CQVProject* project) : CQVData("wind flow", "[ZEDERAZO]", 5, 0, project) {
  if (!project)
    plat::MessageBox("CQVFlowData : the open project must be specified for this class.");
  SetDefaults();
}

CQVFlowData::~CQVFlowData() = default;

// Resets the scalars and the upstream arrays but not the run name, the height and direction lists
// or the rose lists; ResetData deals with those. Called alone it leaves old lists behind zero
// counts. The title pointer is not touched here.
void CQVFlowData::SetDefaults() {
  WEOrigin = SNOrigin = 0;
  // Extents are points times spacing: 256 x 50 = 12800. Change the three together, since nothing
  // recomputes the extents until Derive runs.
  WEExtent = SNExtent = 12800;
  WESpacing = SNSpacing = 50;
  NoOfWEPoints = NoOfSNPoints = 256;
  NoOfDirections = NoOfHeights = 0;
  HeightCalculation = 1;
  RoughnessCalculation = 0;
  ActiveRadius = 3200;
  InnerRegion = 80;
  OuterRegion = 90;
  SquareRegion = 1;
  MinimumHeight = 0.0f;
  EdgeHeight = 100.0f;
  MinimumRoughness = 0.0001f;
  EdgeRoughness = 0.04f;
  HeightScaleFactor = 100.0f;
  LengthScaleFactor = 2000.0f;
  Z0Amplitude = 2.0f;
  Z0Reference = Z0Upstream = 0.04f;
  IncludedAngle = 30.0f;
  m_upstreamZ0.fill(0);
  m_upstreamDistance.fill(0);
  m_upstreamApplied.fill(0);
  Height = 40.0f;
  MeanWindSpeed = 8.0f;
  // The scale belongs to the mean speed and shape around it: for shape 2 the Weibull mean is the
  // scale times 0.8862, and 8.0 / 0.8862 = 9.027. Changing one of the three alone makes the
  // defaults disagree.
  WeibullScale = 9.027f;
  WeibullShape = 2.0f;
  Altitude = 0.0f;
  Temperature = 15.0f;
  DensityCorrection = 0;
  WindSpec = ProfileSpec = 0;
  Height1 = 1;
  Height2 = 2;
  East = North = 0;
  TurbineCalc = 0;
  RoseFile.clear();
  TurbineFile.clear();
  AverageType = 1;
  AveragePower = 2;
  NoOfRoses = 0;
}

void CQVFlowData::ResetData() {
  CQVData::ResetData();
  m_strRunName.clear();
  m_heights.clear();
  m_directions.clear();
  ClearRoses();
  SetDefaults();
}

// Fills entry 0 of the five parallel rose lists from the scalar fields, the opposite direction to
// ReadRoses. RoseFile, East and North must therefore be set before the call; later changes to them
// do not reach the lists.
void CQVFlowData::SetSingleRose() {
  NoOfRoses = 1;
  m_roseFiles = {RoseFile};
  m_east = {East};
  m_north = {North};
  m_use = {1};
  m_confidence = {100.0};
}

// True means refused, and the user has been told. The writers ask this before their first line, so
// a refused run puts nothing in the stream, and WriteUpstream can index its fixed arrays up to
// NoOfDirections. With a limit of 36, a run of 36 passes and one of 37 is refused.
bool CQVFlowData::RefuseTooManyDirections() const {
  if (NoOfDirections <= kMaxDirections) return false;
  plat::MessageBox(Fmt("A wind flow run can hold at most %d directions; this one has %d.",
                       static_cast<int>(kMaxDirections), static_cast<int>(NoOfDirections)),
                   {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  return true;
}

// ---- key groups ----

void CQVFlowData::WriteGridKeys(CDataStream& s) const {
  s.OutputInt("NoOfWEPoints", "%ld", NoOfWEPoints);
  s.OutputInt("NoOfSNPoints", "%ld", NoOfSNPoints);
  s.OutputInt("WEOrigin", "%ld", WEOrigin);
  s.OutputInt("SNOrigin", "%ld", SNOrigin);
  s.OutputInt("WESpacing", "%ld", WESpacing);
  s.OutputInt("SNSpacing", "%ld", SNSpacing);
}

void CQVFlowData::WriteRegionKeys(CDataStream& s) const {
  s.OutputInt("InnerRegion", "%ld", InnerRegion);
  s.OutputInt("OuterRegion", "%ld", OuterRegion);
  s.OutputInt("SquareRegion", "%ld", SquareRegion);
}

void CQVFlowData::WriteHeightKeys(CDataStream& s) const {
  s.OutputInt("HeightCalculation", "%ld", HeightCalculation);
  s.OutputKey("MinimumHeight", Fmt("%.1f", MinimumHeight));
  s.OutputKey("EdgeHeight", Fmt("%.1f", EdgeHeight));
  s.OutputKey("HeightScaleFactor", Fmt("%.2f", HeightScaleFactor));
  s.OutputKey("LengthScaleFactor", Fmt("%.2f", LengthScaleFactor));
}

// Five decimals keep small roughness lengths: the default minimum of 0.0001 would be written as
// 0.00 with the two decimals that the scale factors use.
void CQVFlowData::WriteRoughnessKeys(CDataStream& s) const {
  s.OutputInt("RoughnessCalculation", "%ld", RoughnessCalculation);
  s.OutputKey("MinimumRoughness", Fmt("%.5f", MinimumRoughness));
  s.OutputKey("EdgeRoughness", Fmt("%.5f", EdgeRoughness));
  s.OutputKey("Z0Amplitude", Fmt("%.5f", Z0Amplitude));
  s.OutputKey("Z0Reference", Fmt("%.5f", Z0Reference));
  s.OutputKey("Z0Upstream", Fmt("%.5f", Z0Upstream));
}

// The count line and the number of Height lines always agree, even when the list does not match
// the count. With NoOfHeights 3 and two stored heights the third line is 0.00; stored heights
// beyond the count are not written.
void CQVFlowData::WriteHeights(CDataStream& s) const {
  s.OutputInt("NoOfHeights", "%ld", NoOfHeights);
  for (int32_t i = 0; i < NoOfHeights; ++i)
    s.OutputKey("Height", Fmt("%.2f", i < static_cast<int32_t>(m_heights.size()) ? m_heights[i] : 0.0f));
}

// Indexes the arrays without a check and relies on RefuseTooManyDirections having been called by
// the writer. The three numbers share one line separated by blanks, in the order in which
// ReadUpstream scans them; the casts to long match %ld.
void CQVFlowData::WriteUpstream(CDataStream& s) const {
  s.OutputKey("IncludedAngle", Fmt("%.2f", IncludedAngle));
  for (int32_t i = 0; i < NoOfDirections; ++i)
    s.OutputKey("Direction", Fmt("%8.4f %7ld %3ld", m_upstreamZ0[i], long(m_upstreamDistance[i]),
                                 long(m_upstreamApplied[i])));
}

void CQVFlowData::WriteWindKeys(CDataStream& s) const {
  s.OutputInt("WindSpec", "%ld", WindSpec);
  s.OutputKey("Height", Fmt("%.2f", Height));
  s.OutputKey("MeanWindSpeed", Fmt("%.3f", MeanWindSpeed));
  s.OutputKey("WeibullScale", Fmt("%.3f", WeibullScale));
  s.OutputKey("WeibullShape", Fmt("%.3f", WeibullShape));
}

void CQVFlowData::WriteClimateKeys(CDataStream& s) const {
  s.OutputInt("DensityCorrection", "%ld", DensityCorrection);
  s.OutputKey("Altitude", Fmt("%.1f", Altitude));
  s.OutputKey("Temperature", Fmt("%.1f", Temperature));
}

void CQVFlowData::WriteProfileKeys(CDataStream& s) const {
  s.OutputInt("ProfileSpec", "%ld", ProfileSpec);
  s.OutputInt("Height1", "%ld", Height1);
  s.OutputInt("Height2", "%ld", Height2);
}

bool CQVFlowData::ReadGridKeys(CDataStream& s) {
  // The domain's sizes, points times spacing, are whole metres of 32 bits.
  auto sized = [&s](int32_t points, int32_t spacing) {
    // Widened before multiplying, so the product itself cannot overflow: 50000 points at 50000 m
    // make 2500000000, which is above 2147483647 and is refused.
    const int64_t extent = int64_t{points} * spacing;
    return (extent >= INT32_MIN && extent <= INT32_MAX) || s.RefuseValue();
  };
  // The chain stops at the first failure, and its order is the order of the keys in the data. Each
  // size test has to follow both the point count and the spacing it multiplies, or it would test
  // the value left from before.
  return qvdd::RLIn(s, "NoOfWEPoints", 0, INT32_MAX, NoOfWEPoints) &&
         qvdd::RLIn(s, "NoOfSNPoints", 0, INT32_MAX, NoOfSNPoints) &&
         RL(s, "WEOrigin", WEOrigin, qvfile::FieldKind::metres) && RL(s, "SNOrigin", SNOrigin, qvfile::FieldKind::metres) &&
         RL(s, "WESpacing", WESpacing, qvfile::FieldKind::spacing) && sized(NoOfWEPoints, WESpacing) &&
         RL(s, "SNSpacing", SNSpacing, qvfile::FieldKind::spacing) && sized(NoOfSNPoints, SNSpacing);
}

bool CQVFlowData::ReadRegionKeys(CDataStream& s) {
  return RL(s, "InnerRegion", InnerRegion, qvfile::FieldKind::code) && RL(s, "OuterRegion", OuterRegion, qvfile::FieldKind::code) &&
         RL(s, "SquareRegion", SquareRegion, qvfile::FieldKind::code);
}

bool CQVFlowData::ReadHeightKeys(CDataStream& s) {
  return RL(s, "HeightCalculation", HeightCalculation, qvfile::FieldKind::code) && RF(s, "MinimumHeight", MinimumHeight, qvfile::FieldKind::metres) &&
         RF(s, "EdgeHeight", EdgeHeight, qvfile::FieldKind::metres) && RF(s, "HeightScaleFactor", HeightScaleFactor, qvfile::FieldKind::factor) &&
         RF(s, "LengthScaleFactor", LengthScaleFactor, qvfile::FieldKind::factor);
}

bool CQVFlowData::ReadRoughnessKeys(CDataStream& s) {
  return RL(s, "RoughnessCalculation", RoughnessCalculation, qvfile::FieldKind::code) &&
         RF(s, "MinimumRoughness", MinimumRoughness, qvfile::FieldKind::roughness) && RF(s, "EdgeRoughness", EdgeRoughness, qvfile::FieldKind::roughness) &&
         RF(s, "Z0Amplitude", Z0Amplitude, qvfile::FieldKind::roughness) && RF(s, "Z0Reference", Z0Reference, qvfile::FieldKind::roughness) &&
         RF(s, "Z0Upstream", Z0Upstream, qvfile::FieldKind::roughness);
}

bool CQVFlowData::ReadWindKeys(CDataStream& s) {
  return RL(s, "WindSpec", WindSpec, qvfile::FieldKind::code) && RF(s, "Height", Height, qvfile::FieldKind::metres) &&
         RF(s, "MeanWindSpeed", MeanWindSpeed, qvfile::FieldKind::windSpeed) && RF(s, "WeibullScale", WeibullScale, qvfile::FieldKind::windSpeed) &&
         RF(s, "WeibullShape", WeibullShape, qvfile::FieldKind::factor);
}

bool CQVFlowData::ReadClimateKeys(CDataStream& s) {
  return RL(s, "DensityCorrection", DensityCorrection, qvfile::FieldKind::code) && RF(s, "Altitude", Altitude, qvfile::FieldKind::metres) &&
         RF(s, "Temperature", Temperature, qvfile::FieldKind::Within(-100, 100, "a temperature"));
}

bool CQVFlowData::ReadProfileKeys(CDataStream& s) {
  return RL(s, "ProfileSpec", ProfileSpec, qvfile::FieldKind::code) && RL(s, "Height1", Height1, qvfile::FieldKind::metres) &&
         RL(s, "Height2", Height2, qvfile::FieldKind::metres);
}

// ---- writers ----

bool CQVFlowData::TextOutputRel5(CDataStream& s) {
  if (RefuseTooManyDirections()) return false;
  s.OutputFirstLine(m_strTag.c_str(), 5, 0);
  if (!m_header.Output(s)) return false;
  return WriteBody(s, true);
}

// Same body as format 5 but without the chart titles; ReadBody likewise skips a title section when
// it reads format 4.
bool CQVFlowData::TextOutputRel4(CDataStream& s) {
  if (RefuseTooManyDirections()) return false;
  s.OutputFirstLine(m_strTag.c_str(), 4, 1);
  if (!m_header.Output(s)) return false;
  return WriteBody(s, false);
}

// Writes the keys inside each section in the order ReadTopSection and ReadAnalysisSection expect
// them. [CALCDATA] has to come before [UPSTREAMZ0], because the reader takes the number of
// upstream lines from the direction count.
bool CQVFlowData::WriteBody(CDataStream& s, bool withTitles) {
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", m_strProjectName);
  s.OutputTag("[ENDGENERAL]");
  s.OutputTag("[REGION]");
  WriteGridKeys(s);
  WriteRegionKeys(s);
  s.OutputTag("[ENDREGION]");
  s.OutputTag("[HEIGHTDATA]");
  WriteHeightKeys(s);
  s.OutputTag("[ENDHEIGHTDATA]");
  s.OutputTag("[ROUGHNESSDATA]");
  WriteRoughnessKeys(s);
  s.OutputTag("[ENDROUGHNESSDATA]");
  s.OutputTag("[CALCDATA]");
  s.OutputInt("NoOfDirections", "%ld", NoOfDirections);
  for (int32_t i = 0; i < NoOfDirections; ++i)
    s.OutputKey("Direction",
                Fmt("%.3f", i < static_cast<int32_t>(m_directions.size()) ? m_directions[i] : 0.0f));
  WriteHeights(s);
  s.OutputTag("[ENDCALCDATA]");
  s.OutputTag("[UPSTREAMZ0]");
  WriteUpstream(s);
  s.OutputTag("[ENDUPSTREAMZ0]");
  s.OutputTag("[ANALYSIS]");
  s.OutputTag("[PROFILE]");
  WriteProfileKeys(s);
  s.OutputTag("[ENDPROFILE]");
  s.OutputTag("[WIND]");
  WriteWindKeys(s);
  s.OutputTag("[ENDWIND]");
  s.OutputTag("[CLIMATE]");
  WriteClimateKeys(s);
  s.OutputTag("[ENDCLIMATE]");
  s.OutputTag("[ROSES]");
  s.OutputInt("AverageType", "%ld", AverageType);
  s.OutputInt("AveragePower", "%ld", AveragePower);
  // A single rose is written from the scalar fields with confidence 100, so an edited RoseFile,
  // East or North is saved without refreshing the lists. Any other count, zero included, goes
  // through the list writer.
  if (NoOfRoses == 1) {
    s.OutputInt("NoOfRoses", "%ld", 1);
    WriteRoseBlock(s, 1, East, North, 100.0, RoseFile);
  } else {
    WriteRoseList(s);
  }
  s.OutputTag("[ENDROSES]");
  s.OutputTag("[TURBINE]");
  s.OutputInt("TurbineCalc", "%ld", TurbineCalc);
  s.OutputKey("TurbineFile", TurbineFile);
  s.OutputTag("[ENDTURBINE]");
  // Titles must stay between [ANALYSIS] and [ENDANALYSIS], since the reader looks for them among
  // the analysis sections. Without an attached record the section is left out.
  if (withTitles && m_pGraphTitles) m_pGraphTitles->TextOutput(s);
  s.OutputTag("[ENDANALYSIS]");
  s.OutputTag("[ENDZEDERAZO]");
  return true;
}

// Keeps the fixed sequence that TextInputRel3 demands: the reference position sits among the
// general keys, and the analysis part runs wind, climate, profile, unlike WriteBody. Of the roses
// it carries just RoseFile and that position, and TurbineCalc has no key.
bool CQVFlowData::TextOutputRel3(CDataStream& s) {
  if (RefuseTooManyDirections()) return false;
  s.OutputFirstLine(m_strTag.c_str(), 3, 1);
  if (!m_header.Output(s)) return false;
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", m_strProjectName);
  WriteGridKeys(s);
  s.OutputInt("WEReference", "%ld", East);
  s.OutputInt("SNReference", "%ld", North);
  WriteRegionKeys(s);
  s.OutputTag("[HEIGHTDATA]");
  WriteHeightKeys(s);
  s.OutputTag("[ROUGHNESSDATA]");
  WriteRoughnessKeys(s);
  s.OutputTag("[ZEDERAZODATA]");
  s.OutputInt("NoOfDirections", "%ld", NoOfDirections);
  // The single directions are not written, so the format carries evenly spaced ones alone. A run
  // with 0, 10 and 20 degrees is read back as 0, 120 and 240.
  s.OutputKey("FirstDirection", "0.00");
  WriteHeights(s);
  s.OutputTag("[UPSTREAMZ0]");
  WriteUpstream(s);
  s.OutputTag("[ANALYSIS]");
  WriteWindKeys(s);
  WriteClimateKeys(s);
  WriteProfileKeys(s);
  s.OutputKey("RoseFile", RoseFile);
  s.OutputKey("TurbineFile", TurbineFile);
  return true;
}

// ---- readers ----

void CQVFlowData::Derive(bool fromActiveRadius) {
  // Values a sheet or a file gave: products beyond 32 bits stop at the range's ends.
  WEExtent = SaturatingMul(NoOfWEPoints, WESpacing);
  SNExtent = SaturatingMul(NoOfSNPoints, SNSpacing);
  const int32_t extent = std::min(WEExtent, SNExtent);
  // A zero extent takes the other branch, which avoids the division and makes the radius 0. For a
  // radius of 3200 on 12800 m the region is 3200 x 200 / 12800 = 50 per cent, plus the half for
  // rounding.
  if (fromActiveRadius && extent != 0) {
    OuterRegion = 90;
    SquareRegion = 0;
    InnerRegion = SaturateToInt32(ActiveRadius * 200.0f / static_cast<float>(extent) + 0.5f);
  } else {
    // The divisor 200 joins per cent with half the extent: 12800 x 80 / 200 = 5120. The product
    // saturates before the division, so a very large extent gives a capped radius instead of a
    // wrapped one.
    ActiveRadius = SaturateToInt32(
        static_cast<float>(SaturatingMul(extent, InnerRegion)) / 200.0 + 0.5);
  }
  const std::string& name = GetFileName();
  // Cuts at the last dot: "hill.v2.qvf" becomes "hill.v2", and a name without a dot is kept whole.
  const size_t dot = name.rfind('.');
  m_strRunName = dot == std::string::npos ? name : name.substr(0, dot);
}

bool CQVFlowData::ReadHeights(CDataStream& s) {
  int32_t n = 0;
  if (!qvdd::ReadCount(s, "NoOfHeights", kMaxHeights, n)) return false;
  // The list gets its full length before the values are read, so count and list agree even if a
  // Height line fails; the heights not reached stay 0.
  m_heights.assign(static_cast<size_t>(n), 0.0f);
  NoOfHeights = n;
  for (auto& h : m_heights)
    if (!RF(s, "Height", h, qvfile::FieldKind::metres)) return false;
  return true;
}

bool CQVFlowData::ReadUpstream(CDataStream& s) {
  if (!RF(s, "IncludedAngle", IncludedAngle, qvfile::FieldKind::degrees)) return false;
  // Uses the direction count already in the document, which [CALCDATA] or the format 3 reader has
  // just limited to the size of these arrays. There must be one line for each direction.
  for (int32_t i = 0; i < NoOfDirections; ++i) {
    std::string v;
    if (!s.InputString("Direction", v)) return false;
    // Preset to zero because sscanf leaves a variable alone when its number is missing: "0.03 500"
    // yields an applied value of 0. The table entry is stored after all three numbers have been
    // accepted.
    float z0 = 0;
    long distance = 0, applied = 0;
    std::sscanf(v.c_str(), "%f %ld %ld", &z0, &distance, &applied);
    if (!s.TakeNumbers(qvfile::FieldKind::roughness, {z0}) ||
        !s.TakeNumbers(qvfile::FieldKind::metres, {double(distance)}) ||
        !s.TakeNumbers(qvfile::FieldKind::code, {double(applied)}))
      return false;
    m_upstreamZ0[i] = z0;
    m_upstreamDistance[i] = static_cast<int32_t>(distance);
    m_upstreamApplied[i] = static_cast<int32_t>(applied);
  }
  return true;
}

// The caller has taken the [ROSES] tag; the end tag is taken here, after the list.
bool CQVFlowData::ReadRoses(CDataStream& s) {
  if (!RL(s, "AverageType", AverageType, qvfile::FieldKind::code) || !RL(s, "AveragePower", AveragePower, qvfile::FieldKind::code) ||
      !ReadRoseList(s, true))
    return false;
  if (!s.InputTag("[ENDROSES]")) return false;
  // Without a rose the reference position and rose file stay as they were.
  if (NoOfRoses > 0) {
    East = m_east[0];
    North = m_north[0];
    RoseFile = m_roseFiles[0];
  }
  return true;
}

bool CQVFlowData::ReadTopSection(CDataStream& s, const std::string& tag, bool format5) {
  s.InputTag(tag.c_str());
  if (tag == "[GENERAL]") {
    if (!s.InputString("Project", m_strProjectName)) return false;
    // ProjectFile is looked for in format 4 alone and may be absent there; in format 5 the key
    // would make the end tag fail to match.
    if (!format5 && s.IsNextKey("ProjectFile")) {
      std::string path;
      s.InputString("ProjectFile", path);
      SetProjectPathName(path);
    }
    return s.InputTag("[ENDGENERAL]");
  }
  if (tag == "[REGION]")
    return ReadGridKeys(s) && ReadRegionKeys(s) && s.InputTag("[ENDREGION]");
  if (tag == "[HEIGHTDATA]") return ReadHeightKeys(s) && s.InputTag("[ENDHEIGHTDATA]");
  if (tag == "[ROUGHNESSDATA]") return ReadRoughnessKeys(s) && s.InputTag("[ENDROUGHNESSDATA]");
  if (tag == "[CALCDATA]") {
    m_directions.clear();
    m_heights.clear();
    int32_t n = 0;
    // The upstream table has no room for more directions than it holds.
    if (!qvdd::ReadCount(s, "NoOfDirections", kMaxDirections, n)) return false;
    NoOfDirections = n;
    m_directions.assign(static_cast<size_t>(n), 0.0f);
    // Two layouts are accepted. With FirstDirection no single directions follow and n of them are
    // spread evenly from 0: for n = 12 the step is 30, so entry 3 is 90 degrees. Otherwise n
    // Direction lines follow.
    if (s.IsNextKey("FirstDirection")) {
      float first = 0;
      RF(s, "FirstDirection", first, qvfile::FieldKind::degrees);
      for (int32_t i = 0; i < n; ++i) m_directions[i] = i * 360.0f / n;
    } else {
      for (auto& d : m_directions)
        if (!RF(s, "Direction", d, qvfile::FieldKind::degrees)) return false;
    }
    return ReadHeights(s) && s.InputTag("[ENDCALCDATA]");
  }
  if (tag == "[UPSTREAMZ0]") return ReadUpstream(s) && s.InputTag("[ENDUPSTREAMZ0]");
  return true;
}

// Each branch takes the tag itself. For a tag it does not handle it sets known to false, returns
// true and leaves the tag in the stream, because SkipSection expects to find it there. A false
// result means that a known section was malformed.
bool CQVFlowData::ReadAnalysisSection(CDataStream& s, const std::string& tag, bool format5,
                                      bool& known) {
  known = true;
  if (tag == "[PROFILE]") {
    s.InputTag(tag.c_str());
    return ReadProfileKeys(s) && s.InputTag("[ENDPROFILE]");
  }
  if (tag == "[WIND]") {
    s.InputTag(tag.c_str());
    return ReadWindKeys(s) && s.InputTag("[ENDWIND]");
  }
  if (tag == "[CLIMATE]") {
    s.InputTag(tag.c_str());
    return ReadClimateKeys(s) && s.InputTag("[ENDCLIMATE]");
  }
  if (tag == "[ROSES]") {
    s.InputTag(tag.c_str());
    return ReadRoses(s);
  }
  if (tag == "[TURBINE]") {
    s.InputTag(tag.c_str());
    return RL(s, "TurbineCalc", TurbineCalc, qvfile::FieldKind::code) && s.InputString("TurbineFile", TurbineFile) &&
           s.InputTag("[ENDTURBINE]");
  }
  // TextInput takes the opening tag itself, so it is not consumed here as in the other branches.
  // In format 4, or with no record attached, the section counts as unknown and is skipped.
  if (tag == "[GRAPHTITLES]" && format5 && m_pGraphTitles) return m_pGraphTitles->TextInput(s);
  known = false;
  return true;
}

bool CQVFlowData::ReadBody(CDataStream& s, bool format5) {
  // Accepts a header with its own [HEADER] tag as well as bare header fields.
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  std::string tag;
  bool analysis = false;
  // Top sections may come in any order, or be missing, in which case the members keep their
  // values. Data that ends without an end tag is still a successful read, so each of the ways out
  // with true calls Derive first.
  while (!analysis) {
    if (!qvdd::PeekTag(s, tag)) {
      Derive(false);
      return true;
    }
    if (tag == "[ANALYSIS]") {
      s.InputTag(tag.c_str());
      analysis = true;
    } else if (tag == "[ENDZEDERAZO]") {
      s.InputTag(tag.c_str());
      Derive(false);
      return true;
    } else if (tag == "[GENERAL]" || tag == "[REGION]" || tag == "[HEIGHTDATA]" ||
               tag == "[ROUGHNESSDATA]" || tag == "[CALCDATA]" || tag == "[UPSTREAMZ0]") {
      if (!ReadTopSection(s, tag, format5)) return false;
    } else if (!SkipSection(s)) {
      Derive(false);
      return true;
    }
  }
  // From here on the top sections are no longer recognised: a [REGION] after [ANALYSIS] would be
  // skipped as unknown. [ENDANALYSIS] does not end the loop; [ENDZEDERAZO] or the end of the data
  // does.
  while (qvdd::PeekTag(s, tag)) {
    if (tag == "[ENDANALYSIS]") {
      s.InputTag(tag.c_str());
      continue;
    }
    if (tag == "[ENDZEDERAZO]") {
      s.InputTag(tag.c_str());
      break;
    }
    bool known = false;
    if (!ReadAnalysisSection(s, tag, format5, known)) return false;
    if (!known && !SkipSection(s)) break;
  }
  Derive(false);
  return true;
}

bool CQVFlowData::TextInputRel5(CDataStream& s) { return ReadBody(s, true); }
bool CQVFlowData::TextInputRel4(CDataStream& s) { return ReadBody(s, false); }

bool CQVFlowData::TextInputRel3(CDataStream& s) {
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  if (!s.InputTag("[GENERAL]") || !s.InputString("Project", m_strProjectName)) return false;
  SetProjectPathName("");
  if (!ReadGridKeys(s) || !RL(s, "WEReference", East, qvfile::FieldKind::metres) || !RL(s, "SNReference", North, qvfile::FieldKind::metres))
    return false;
  // Two variants exist: one gives the regions, the other the radius. A radius of 0 marks the
  // first, and the call of Derive at the end tests it to decide which of the two is computed from
  // the other.
  if (s.IsNextKey("InnerRegion")) {
    if (!ReadRegionKeys(s)) return false;
    ActiveRadius = 0;
  } else if (!RL(s, "ActiveRadius", ActiveRadius, qvfile::FieldKind::metres)) {
    return false;
  }
  if (!s.InputTag("[HEIGHTDATA]") || !ReadHeightKeys(s) || !s.InputTag("[ROUGHNESSDATA]") ||
      !ReadRoughnessKeys(s))
    return false;
  int32_t n = 0;
  float first = 0;
  if (!s.InputTag("[ZEDERAZODATA]") || !qvdd::ReadCount(s, "NoOfDirections", kMaxDirections, n) ||
      !RF(s, "FirstDirection", first, qvfile::FieldKind::degrees))
    return false;
  NoOfDirections = n;
  m_directions.assign(static_cast<size_t>(n), 0.0f);
  for (int32_t i = 0; i < n; ++i) m_directions[i] = i * 360.0f / n;
  if (!ReadHeights(s)) return false;
  if (s.IsNextKey("[UPSTREAMZ0]")) {
    s.InputTag("[UPSTREAMZ0]");
    if (!ReadUpstream(s)) return false;
  }
  // The analysis part is optional. Without it the profile runs from height 1 to the last height,
  // and the wind and climate members keep the values they had.
  if (s.IsNextKey("[ANALYSIS]")) {
    s.InputTag("[ANALYSIS]");
    if (!ReadWindKeys(s) || !ReadClimateKeys(s) || !ReadProfileKeys(s) ||
        !s.InputString("RoseFile", RoseFile) ||
        !s.InputString("TurbineFile", TurbineFile))
      return false;
  } else {
    Height1 = 1;
    Height2 = NoOfHeights;
  }
  TurbineCalc = 0;
  // Must follow the reading of RoseFile and the reference position, which it copies into the rose
  // lists.
  SetSingleRose();
  Derive(ActiveRadius != 0);
  return true;
}
