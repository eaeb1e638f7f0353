/*
 * Keeps the settings of a noise calculation and moves them to and from tagged text in formats 4
 * and 3. Both readers peek at the next tag, take it, read that section's keys in fixed order and
 * go on, so sections may be reordered or missing but the keys inside one may not. Values go
 * straight into the members: an absent section leaves its members as they were, and a failed read
 * leaves earlier sections applied. The octave table is shared by both formats through WriteOctaves
 * and ReadOctaves.
 */
#include "datadocs/settings/qvnoisedata.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/settingsio.h"
#include "foundation/files/datastream.h"
#include "platform/messagebox.h"

#include <algorithm>

using qvdd::Fmt;
using qvdd::RL;
using qvdd::RF;

namespace {
}  // namespace

// One value for each octave band held. SetDefaults copies this table into OctAttenuation.
const std::array<float, CQVNoiseData::kOctaves> CQVNoiseData::kHandSetDefaults = {
    0, 0, 0.001f, 0.002f, 0.004f, 0.007f, 0.017f, 0.056f};
const std::array<float, CQVNoiseData::kOctaves> CQVNoiseData::kIsoDefaults = {
    0.00012f, 0.00041f, 0.00104f, 0.00193f, 0.00366f, 0.00966f, 0.0328f, 0.117f};

// The tag and the 4, 2 given to the base are the same as those TextOutputRel4 puts on the first
// line. A null project is reported, yet the object is still built with its defaults.
CQVNoiseData::CQVNoiseData(CQVProject* project)
    : CQVData("noise", "[QVNOISEDATA]", 4, 2, project) {
  if (!project)
    plat::MessageBox("CQVNoiseData : the open project must be specified for this class.");
  SetDefaults();
}

CQVNoiseData::~CQVNoiseData() = default;

// Also puts the output format back to 4, so a reset document does not remember that it was in
// format 3. The Exponent and Z0 values are repeated at the end of TextInputRel3 and have to be
// changed there too.
void CQVNoiseData::SetDefaults() {
  m_nOutputFormat = 4;
  CalculateGrid = CalculateHouse = 1;
  UseSpecifiedTurb = 0;
  TurbineName.clear();
  NoiseModel = UseTerrainHeight = UseTerrainBarrier = 0;
  LineOfSight = 1;
  SpreadingModel = 0;
  AttenuationBroad = 0.005f;
  UseRefConditions = 1;
  Height = 10.0f;
  WindSpeed = 8.0f;
  UseTurbineProfile = UseExponent = 0;
  Exponent = 0.16f;
  Z0 = 0.05f;
  UseReceiverData = UseBaseLevel = 0;
  BaseLevelNoise = 0;
  UseDistanceLimit = 0;
  DistanceLimit = 5000;
  GroundModel = 0;
  PorositySource = PorosityMiddle = PorosityReceiver = 0;
  HeightReceiver = 2.0f;
  AttenuationModel = 0;
  Humidity = 7;
  Temperature = 6;
  NoOfOctaves = 8;
  OctAttenuation = kHandSetDefaults;
}

// The defaults go in last, so they stand over whatever the base class reset leaves in the members
// they share.
void CQVNoiseData::ResetData() {
  CQVData::ResetData();
  SetDefaults();
}

// Clamps the count so that the loop stays inside the array and the count line matches the lines
// after it: a count of 10 writes 8 lines, a negative one writes none. Five decimals are needed for
// coefficients as small as 0.00012.
void CQVNoiseData::WriteOctaves(CDataStream& s) {
  const int32_t n = std::clamp(NoOfOctaves, 0, kOctaves);
  s.OutputInt("NoOfOctaves", "%ld", n);
  for (int32_t i = 0; i < n; ++i) s.OutputKey("OctAttenuation", Fmt("%.5lf", double(OctAttenuation[i])));
}

// Returns false for more lines than kMaxOctaveLines, which bounds the loop whatever count the data
// gives. A negative count is treated as zero.
bool CQVNoiseData::ReadOctaves(CDataStream& s) {
  int32_t n = 0;
  if (!RL(s, "NoOfOctaves", n, qvfile::FieldKind::count) || n > kMaxOctaveLines) return false;
  n = std::max(n, 0);
  // The document holds eight bands; further lines are read so the next keys stay in step.
  for (int32_t i = 0; i < n; ++i) {
    float v = 0;
    if (!RF(s, "OctAttenuation", v, qvfile::FieldKind::decibels)) return false;
    // With a count of 10, values 9 and 10 are read and dropped and NoOfOctaves becomes 8. With a
    // count of 6 the last two bands keep the values they had before.
    if (i < kOctaves) OctAttenuation[i] = v;
  }
  NoOfOctaves = std::min(n, kOctaves);
  return true;
}

// The key order inside each section is the order TextInputRel4 checks, so a key has to be added to
// both at the same place. The sections themselves could be moved without harm to that reader.
bool CQVNoiseData::TextOutputRel4(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 4, 2);
  if (!m_header.Output(s)) return false;
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", m_strProjectName);
  s.OutputTag("[ENDGENERAL]");
  s.OutputTag("[CALCULATION]");
  s.OutputInt("CalculateGrid", "%ld", CalculateGrid);
  s.OutputInt("CalculateHouse", "%ld", CalculateHouse);
  s.OutputInt("UseSpecifiedTurb", "%ld", UseSpecifiedTurb);
  s.OutputKey("TurbineName", TurbineName);
  s.OutputTag("[ENDCALCULATION]");
  s.OutputTag("[MODEL]");
  s.OutputInt("NoiseModel", "%ld", NoiseModel);
  s.OutputInt("SpreadingModel", "%ld", SpreadingModel);
  s.OutputInt("LineOfSight", "%ld", LineOfSight);
  s.OutputInt("UseTerrainHeight", "%ld", UseTerrainHeight);
  s.OutputInt("UseTerrainBarrier", "%ld", UseTerrainBarrier);
  s.OutputTag("[ENDMODEL]");
  s.OutputTag("[ATMOSATTENUATION]");
  // Written with the same five decimals as the octave values; the default of 0.005 would vanish at
  // two.
  s.OutputKey("AttenuationBroad", Fmt("%.5lf", double(AttenuationBroad)));
  s.OutputInt("AttenuationModel", "%ld", AttenuationModel);
  s.OutputInt("Humidity", "%ld", Humidity);
  s.OutputInt("Temperature", "%ld", Temperature);
  WriteOctaves(s);
  s.OutputTag("[ENDATMOSATTENUATION]");
  s.OutputTag("[GROUNDATTENUATION]");
  s.OutputInt("GroundModel", "%ld", GroundModel);
  s.OutputKey("PorositySource", Fmt("%.3lf", double(PorositySource)));
  s.OutputKey("PorosityMiddle", Fmt("%.3lf", double(PorosityMiddle)));
  s.OutputKey("PorosityReceiver", Fmt("%.3lf", double(PorosityReceiver)));
  s.OutputKey("HeightReceiver", Fmt("%.2lf", double(HeightReceiver)));
  s.OutputInt("UseReceiverData", "%ld", UseReceiverData);
  s.OutputTag("[ENDGROUNDATTENUATION]");
  s.OutputTag("[BASELEVEL]");
  s.OutputInt("UseBaseLevel", "%ld", UseBaseLevel);
  s.OutputKey("BaseLevelNoise", Fmt("%.2lf", double(BaseLevelNoise)));
  s.OutputTag("[ENDBASELEVEL]");
  s.OutputTag("[DISTANCELIMIT]");
  s.OutputInt("UseDistanceLimit", "%ld", UseDistanceLimit);
  s.OutputInt("DistanceLimit", "%ld", DistanceLimit);
  s.OutputTag("[ENDDISTANCELIMIT]");
  s.OutputTag("[WIND]");
  s.OutputInt("UseRefConditions", "%ld", UseRefConditions);
  s.OutputKey("Height", Fmt("%.3lf", double(Height)));
  s.OutputKey("WindSpeed", Fmt("%.3lf", double(WindSpeed)));
  s.OutputInt("UseTurbineProfile", "%ld", UseTurbineProfile);
  s.OutputInt("UseExponent", "%ld", UseExponent);
  s.OutputKey("Exponent", Fmt("%.4lf", double(Exponent)));
  s.OutputKey("Z0", Fmt("%.4lf", double(Z0)));
  s.OutputTag("[ENDWIND]");
  s.OutputTag("[ENDQVNOISEDATA]");
  return true;
}

bool CQVNoiseData::TextInputRel4(CDataStream& s) {
  // Accepts a header with its own [HEADER] tag as well as bare header fields.
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  std::string tag;
  // PeekTag leaves the tag in the stream, so each branch has to take it before reading keys. The
  // loop ends with success at [ENDQVNOISEDATA] or when no further tag is found, so a missing end
  // tag is no error.
  while (qvdd::PeekTag(s, tag)) {
    bool ok = true;
    if (tag == "[ENDQVNOISEDATA]") {
      s.InputTag(tag.c_str());
      return true;
    }
    if (tag == "[GENERAL]") {
      s.InputTag(tag.c_str());
      ok = InputProjectKeys(s) && s.InputTag("[ENDGENERAL]");
    } else if (tag == "[CALCULATION]") {
      s.InputTag(tag.c_str());
      ok = RL(s, "CalculateGrid", CalculateGrid, qvfile::FieldKind::code) && RL(s, "CalculateHouse", CalculateHouse, qvfile::FieldKind::code) &&
           RL(s, "UseSpecifiedTurb", UseSpecifiedTurb, qvfile::FieldKind::code) &&
           s.InputString("TurbineName", TurbineName) && s.InputTag("[ENDCALCULATION]");
    } else if (tag == "[MODEL]") {
      s.InputTag(tag.c_str());
      ok = RL(s, "NoiseModel", NoiseModel, qvfile::FieldKind::code) && RL(s, "SpreadingModel", SpreadingModel, qvfile::FieldKind::code) &&
           RL(s, "LineOfSight", LineOfSight, qvfile::FieldKind::code) && RL(s, "UseTerrainHeight", UseTerrainHeight, qvfile::FieldKind::code) &&
           RL(s, "UseTerrainBarrier", UseTerrainBarrier, qvfile::FieldKind::code) && s.InputTag("[ENDMODEL]");
    } else if (tag == "[ATMOSATTENUATION]") {
      s.InputTag(tag.c_str());
      ok = RF(s, "AttenuationBroad", AttenuationBroad, qvfile::FieldKind::decibels) &&
           RL(s, "AttenuationModel", AttenuationModel, qvfile::FieldKind::code) && RL(s, "Humidity", Humidity, qvfile::FieldKind::percent) &&
           RL(s, "Temperature", Temperature, qvfile::FieldKind::Within(-100, 100, "a temperature")) && ReadOctaves(s) &&
           s.InputTag("[ENDATMOSATTENUATION]");
    } else if (tag == "[GROUNDATTENUATION]") {
      s.InputTag(tag.c_str());
      ok = RL(s, "GroundModel", GroundModel, qvfile::FieldKind::code) && RF(s, "PorositySource", PorositySource, qvfile::FieldKind::fraction) &&
           RF(s, "PorosityMiddle", PorosityMiddle, qvfile::FieldKind::fraction) && RF(s, "PorosityReceiver", PorosityReceiver, qvfile::FieldKind::fraction) &&
           RF(s, "HeightReceiver", HeightReceiver, qvfile::FieldKind::metres);
      // This key may be absent, and UseReceiverData then keeps its value. The test of ok matters:
      // after a failed key the stream is not where this one would be expected.
      if (ok && s.IsNextKey("UseReceiverData")) RL(s, "UseReceiverData", UseReceiverData, qvfile::FieldKind::code);
      ok = ok && s.InputTag("[ENDGROUNDATTENUATION]");
    } else if (tag == "[BASELEVEL]") {
      s.InputTag(tag.c_str());
      ok = RL(s, "UseBaseLevel", UseBaseLevel, qvfile::FieldKind::code) && RF(s, "BaseLevelNoise", BaseLevelNoise, qvfile::FieldKind::decibels) &&
           s.InputTag("[ENDBASELEVEL]");
    } else if (tag == "[DISTANCELIMIT]") {
      s.InputTag(tag.c_str());
      ok = RL(s, "UseDistanceLimit", UseDistanceLimit, qvfile::FieldKind::code) && RL(s, "DistanceLimit", DistanceLimit, qvfile::FieldKind::metres) &&
           s.InputTag("[ENDDISTANCELIMIT]");
    } else if (tag == "[WIND]") {
      s.InputTag(tag.c_str());
      ok = RL(s, "UseRefConditions", UseRefConditions, qvfile::FieldKind::code) && RF(s, "Height", Height, qvfile::FieldKind::metres) &&
           RF(s, "WindSpeed", WindSpeed, qvfile::FieldKind::windSpeed) && RL(s, "UseTurbineProfile", UseTurbineProfile, qvfile::FieldKind::code) &&
           RL(s, "UseExponent", UseExponent, qvfile::FieldKind::code) && RF(s, "Exponent", Exponent, qvfile::FieldKind::factor) && RF(s, "Z0", Z0, qvfile::FieldKind::roughness) &&
           s.InputTag("[ENDWIND]");
    } else {
      // Skips a section that is not known here. Its end tag comes up as another unknown tag in the
      // next round and is skipped the same way.
      s.InputTag(tag.c_str());
      if (!s.SkipToNextTag()) return true;
    }
    if (!ok) return false;
  }
  return true;
}

// Format 3 has no end tags; a section stops where the next tag begins. It has no keys for the
// noise model, terrain, ground, base level, distance limit, humidity or temperature, so these
// settings are not saved, and reading such data leaves them as they are in the document.
bool CQVNoiseData::TextOutputRel3(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 3, 1);
  if (!m_header.Output(s)) return false;
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", m_strProjectName);
  s.OutputTag("[FILESPAGEDATA]");
  s.OutputInt("CalculateGrid", "%ld", CalculateGrid);
  s.OutputInt("CalculateHouse", "%ld", CalculateHouse);
  s.OutputInt("UseSpecifiedTurb", "%ld", UseSpecifiedTurb);
  s.OutputKey("TurbineName", TurbineName);
  s.OutputTag("[MODELPAGEDATA]");
  s.OutputInt("LineOfSight", "%ld", LineOfSight);
  // Two keys have other names here than in format 4: Mode carries SpreadingModel and Attenuation
  // carries AttenuationBroad. TextInputRel3 maps them back to the same members.
  s.OutputInt("Mode", "%ld", SpreadingModel);
  s.OutputKey("Attenuation", Fmt("%.5lf", double(AttenuationBroad)));
  s.OutputInt("UseRefConditions", "%ld", UseRefConditions);
  s.OutputKey("Height", Fmt("%.3lf", double(Height)));
  s.OutputKey("WindSpeed", Fmt("%.3lf", double(WindSpeed)));
  s.OutputInt("UseExponent", "%ld", UseExponent);
  s.OutputKey("Exponent", Fmt("%.4lf", double(Exponent)));
  s.OutputKey("Z0", Fmt("%.4lf", double(Z0)));
  s.OutputTag("[INFOPAGEDATA]");
  WriteOctaves(s);
  return true;
}

bool CQVNoiseData::TextInputRel3(CDataStream& s) {
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  // [GENERAL] has to come first and hold the project name; the three page sections after it may
  // come in any order.
  if (!s.InputTag("[GENERAL]") || !s.InputString("Project", m_strProjectName)) return false;
  SetProjectPathName("");
  std::string tag;
  while (qvdd::PeekTag(s, tag)) {
    bool ok = true;
    if (tag == "[FILESPAGEDATA]") {
      s.InputTag(tag.c_str());
      ok = RL(s, "CalculateGrid", CalculateGrid, qvfile::FieldKind::code) && RL(s, "CalculateHouse", CalculateHouse, qvfile::FieldKind::code) &&
           RL(s, "UseSpecifiedTurb", UseSpecifiedTurb, qvfile::FieldKind::code) && s.InputString("TurbineName", TurbineName);
    } else if (tag == "[MODELPAGEDATA]") {
      s.InputTag(tag.c_str());
      ok = RL(s, "LineOfSight", LineOfSight, qvfile::FieldKind::code) && RL(s, "Mode", SpreadingModel, qvfile::FieldKind::code) &&
           RF(s, "Attenuation", AttenuationBroad, qvfile::FieldKind::decibels) && RL(s, "UseRefConditions", UseRefConditions, qvfile::FieldKind::code) &&
           RF(s, "Height", Height, qvfile::FieldKind::metres) && RF(s, "WindSpeed", WindSpeed, qvfile::FieldKind::windSpeed) &&
           RL(s, "UseExponent", UseExponent, qvfile::FieldKind::code) && RF(s, "Exponent", Exponent, qvfile::FieldKind::factor) && RF(s, "Z0", Z0, qvfile::FieldKind::roughness);
    } else if (tag == "[INFOPAGEDATA]") {
      s.InputTag(tag.c_str());
      ok = ReadOctaves(s);
    } else {
      // The tag is taken before the skip, as it was only peeked at. Running out of data leaves the
      // loop instead of returning, so that the adjustment below is still made.
      s.InputTag(tag.c_str());
      if (!s.SkipToNextTag()) break;
    }
    if (!ok) return false;
  }
  // Reference conditions override what was read, so this has to follow the loop: data with
  // UseRefConditions 1 and Exponent 0.2 ends up with 0.16. Height and WindSpeed are kept as read.
  // The format 4 reader makes no such adjustment.
  if (UseRefConditions) {
    UseExponent = 0;
    Exponent = 0.16f;
    Z0 = 0.05f;
  }
  return true;
}
