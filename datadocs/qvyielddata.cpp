/*
 * Converts the settings of one energy-yield run between its members and three keyed-text layouts.
 * Formats 4 and 5 share WriteBody and ReadBody, where sections are found by their tags; format 3
 * has its own writer and reader with one fixed key order and room for a single rose. The roses
 * live in five parallel vectors indexed alike, with NoOfRoses as their count, and the readers
 * derive m_nRosesInUse and m_nMultiAnemometer from them. ResetData has to run before a read,
 * because ReadBody changes only what the file contains and a file without [ROSES] would otherwise
 * keep the old list.
 */
#include "datadocs/qvyielddata.h"

#include "datadocs/graphtitles.h"
#include "datadocs/keyio.h"
#include "datadocs/settingsio.h"
#include "foundation/datastream.h"
#include "platform/messagebox.h"

#include <algorithm>

using qvdd::Fmt;
using qvdd::RL;
using qvdd::RF;

namespace {
}  // namespace

CQVYieldData::CQVYieldData(CQVProject* project)
    : CQVData("energy yield", "[QVENERGYYIELD]", 5, 0, project) {
  // The message does not stop construction: the object still comes into being, with no project
  // path, folder or name copied into it.
  if (!project)
    plat::MessageBox("CQVYieldData : the open project must be specified for this class.");
  m_nOutputFormat = 5;
}

CQVYieldData::~CQVYieldData() = default;

bool CQVYieldData::OnSaveDocument(const std::string& path, bool force) {
  // The title must equal one of the two constants exactly to count as a defaults set; with any
  // other title the caller's force goes through as it came.
  if (!force && (m_header.Title == kSystemDefaults || m_header.Title == kProjectDefaults))
    force = true;
  return CQVData::OnSaveDocument(path, force);
}

void CQVYieldData::ResetData() {
  CQVData::ResetData();
  // The count and the five lists are emptied together, because the code indexes them all with one
  // rose number. The two values derived from them go back to 0 as well.
  NoOfRoses = 0;
  m_roseFiles.clear();
  m_use.clear();
  m_east.clear();
  m_north.clear();
  m_confidence.clear();
  m_nMultiAnemometer = 0;
  m_nRosesInUse = 0;
  m_nOldMeander = m_nOldTurbulence = 0;
}

// Common body of formats 4 and 5, written after the first line and the header. Keys inside a
// section must stay in this order, because ReadBody asks for them by name one after another; whole
// sections could move, as it picks those by tag. Real values are rounded by their format: an
// altitude of 210.37 is written as 210.4.
void CQVYieldData::WriteBody(CDataStream& s, bool withTitles) {
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", m_strProjectName);
  s.OutputInt("RunMode", "%ld", RunMode);
  s.OutputTag("[ENDGENERAL]");
  s.OutputTag("[FILENAMES]");
  s.OutputKey("FlowFile", FlowFile);
  s.OutputKey("LayoutFile", LayoutFile);
  s.OutputKey("TurbineFile", TurbineFile);
  s.OutputInt("UseTurbineFile", "%ld", UseTurbineFile);
  s.OutputTag("[ENDFILENAMES]");
  s.OutputTag("[ROSES]");
  s.OutputInt("AverageType", "%ld", AverageType);
  s.OutputInt("AveragePower", "%ld", AveragePower);
  s.OutputInt("UseConfidence", "%ld", UseConfidence);
  s.OutputInt("AutoHalfDistance", "%ld", AutoHalfDistance);
  s.OutputInt("HalfDistance", "%ld", HalfDistance);
  // The count written is the number of blocks that follow, so the file reads back.
  const size_t n = std::min({static_cast<size_t>(std::max(NoOfRoses, 0)), m_roseFiles.size(),
                             m_use.size(), m_east.size(), m_north.size(), m_confidence.size()});
  // A NoOfRoses of 3 with only two file names gives a count of 2 and two blocks. The max with 0
  // matters because a negative count cast to size_t would become a huge number and no longer limit
  // anything.
  s.OutputInt("NoOfRoses", "%ld", static_cast<int32_t>(n));
  for (size_t i = 0; i < n; ++i) {
    s.OutputTag("[ROSE]");
    s.OutputInt("Use", "%ld", m_use[i]);
    s.OutputInt("East", "%ld", m_east[i]);
    s.OutputInt("North", "%ld", m_north[i]);
    s.OutputKey("Confidence", Fmt("%.2lf", m_confidence[i]));
    s.OutputKey("RoseFile", m_roseFiles[i]);
    s.OutputTag("[ENDROSE]");
  }
  s.OutputTag("[ENDROSES]");
  s.OutputTag("[CLIMATE]");
  s.OutputKey("Altitude", Fmt("%.1f", Altitude));
  s.OutputKey("Temperature", Fmt("%.2f", Temperature));
  s.OutputInt("TempLocation", "%ld", TempLocation);
  s.OutputTag("[ENDCLIMATE]");
  s.OutputTag("[INTEGRATION]");
  s.OutputInt("StepsPerSector", "%ld", StepsPerSector);
  s.OutputInt("NoOfTurbSectors", "%ld", NoOfTurbSectors);
  s.OutputKey("FirstWindSpeed", Fmt("%.2f", FirstWindSpeed));
  s.OutputKey("LastWindSpeed", Fmt("%.2f", LastWindSpeed));
  s.OutputKey("BinWidth", Fmt("%.2f", BinWidth));
  s.OutputTag("[ENDINTEGRATION]");
  s.OutputTag("[MODELS]");
  s.OutputInt("WakeDeficit", "%ld", WakeDeficit);
  s.OutputInt("WakeCombination", "%ld", WakeCombination);
  s.OutputInt("WakeMeander", "%ld", WakeMeander);
  s.OutputInt("Turbulence", "%ld", Turbulence);
  s.OutputInt("Thrust", "%ld", Thrust);
  s.OutputTag("[ENDMODELS]");
  // The chart titles have to come before the end tag, because ReadBody stops there. A run with a
  // null title pointer is written without them.
  if (withTitles && m_pGraphTitles) m_pGraphTitles->TextOutput(s);
  s.OutputTag("[ENDQVENERGYYIELD]");
}

bool CQVYieldData::TextOutputRel5(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 5, 0);
  if (!m_header.Output(s)) return false;
  WriteBody(s, true);
  return true;
}

// Differs from format 5 only in the first line and the absent chart titles. The confidence keys
// are written here too, although ReadRoses treats them as optional in format 4.
bool CQVYieldData::TextOutputRel4(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 4, 0);
  if (!m_header.Output(s)) return false;
  WriteBody(s, false);
  return true;
}

// Writes one flat list of keys in the order in which TextInputRel3 asks for them. Whatever has no
// key here is lost: roses after the first, positions, confidences, use flags and the averaging
// settings. A first rose at 412000, 5613000 with confidence 80 comes back at 0, 0 with confidence
// 100.
bool CQVYieldData::TextOutputRel3(CDataStream& s) {
  s.OutputFirstLine(m_strTag.c_str(), 3, 1);
  if (!m_header.Output(s)) return false;
  s.OutputTag("[GENERAL]");
  s.OutputColumns("Project=", m_strProjectName);
  // Calling front() on an empty vector is undefined, so a run without roses writes an empty name,
  // which TextInputRel3 takes as no rose.
  s.OutputColumns("RoseFile=", m_roseFiles.empty() ? std::string() : m_roseFiles.front());
  s.OutputColumns("FlowFile=", FlowFile);
  s.OutputColumns("LayoutFile=", LayoutFile);
  s.OutputColumns("TurbineFile=", TurbineFile);
  s.OutputColumns("UseTurbineFile=", Fmt("%d", UseTurbineFile));
  s.OutputColumns("RunMode=", Fmt("%ld", static_cast<long>(RunMode)));
  s.OutputColumns("StepsPerSector=", Fmt("%ld", static_cast<long>(StepsPerSector)));
  s.OutputColumns("Altitude=", Fmt("%.1f", Altitude));
  s.OutputColumns("Temperature=", Fmt("%.2f", Temperature));
  s.OutputColumns("TempLocation=", Fmt("%ld", static_cast<long>(TempLocation)));
  s.OutputColumns("FirstWindSpeed=", Fmt("%.2f", FirstWindSpeed));
  s.OutputColumns("LastWindSpeed=", Fmt("%.2f", LastWindSpeed));
  s.OutputColumns("BinWidth=", Fmt("%.2f", BinWidth));
  s.OutputTag("[OVERRIDES]");
  s.OutputColumns("WakeDeficitModel=", Fmt("%ld", static_cast<long>(WakeDeficit)));
  s.OutputColumns("WakeCombinationModel=", Fmt("%ld", static_cast<long>(WakeCombination)));
  s.OutputColumns("WakeMeander=", Fmt("%ld", static_cast<long>(WakeMeander)));
  s.OutputColumns("NoOfSects=", Fmt("%ld", static_cast<long>(NoOfTurbSectors)));
  s.OutputColumns("TurbulenceModel=", Fmt("%ld", static_cast<long>(Turbulence)));
  s.OutputColumns("ThrustModel=", Fmt("%ld", static_cast<long>(Thrust)));
  return true;
}

// Starts after the [ROSES] tag, which ReadBody has already taken, and reads through [ENDROSES]. On
// false the lists may be partly filled and of unequal length, so they must not be used until the
// document has been reset.
bool CQVYieldData::ReadRoses(CDataStream& s, bool format5) {
  int32_t n = 0;
  if (!RL(s, "AverageType", AverageType) || !RL(s, "AveragePower", AveragePower)) return false;
  // Format 5 must have these three keys. In format 4 they are optional as a group, recognised by
  // the first one; without them the three members keep the values they had before the read.
  if (format5 || s.IsNextKey("UseConfidence")) {
    if (!RL(s, "UseConfidence", UseConfidence) || !RL(s, "AutoHalfDistance", AutoHalfDistance) ||
        !RL(s, "HalfDistance", HalfDistance))
      return false;
  }
  if (!qvdd::ReadCount(s, "NoOfRoses", kMaxRoses, n)) return false;
  NoOfRoses = n;
  m_roseFiles.clear();
  // Four lists get their full length now so that each value can be read straight into its slot.
  // File names are appended instead, and only once their whole block has been read.
  m_use.assign(static_cast<size_t>(n), 0);
  m_east.assign(static_cast<size_t>(n), 0);
  m_north.assign(static_cast<size_t>(n), 0);
  m_confidence.assign(static_cast<size_t>(n), 0.0);
  m_nRosesInUse = 0;
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    std::string file;
    if (!s.InputTag("[ROSE]") || !RL(s, "Use", m_use[i]) || !RL(s, "East", m_east[i]) ||
        !RL(s, "North", m_north[i]) || !s.ReadDouble("Confidence", m_confidence[i]) ||
        !s.InputString("RoseFile", file) || !s.InputTag("[ENDROSE]"))
      return false;
    m_roseFiles.push_back(file);
    if (m_use[i] != 0) ++m_nRosesInUse;
  }
  m_strSingleRoseFile.clear();
  // The closing tag is expected right after the last counted block, so the count and the blocks
  // must agree: a count of 2 followed by three blocks leaves a [ROSE] where [ENDROSES] should be.
  return s.InputTag("[ENDROSES]");
}

// Sections may come in any order, and the members of an absent one keep their present values. The
// format5 flag decides three things: ProjectFile is looked for only in format 4, the confidence
// keys are required only in format 5, and chart titles are read only in format 5.
bool CQVYieldData::ReadBody(CDataStream& s, bool format5) {
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  std::string tag;
  bool ok = true;
  // Ends at the end tag, at the first section that fails, or when PeekTag finds no further tag.
  // The last case also counts as success.
  while (ok && qvdd::PeekTag(s, tag)) {
    if (tag == "[ENDQVENERGYYIELD]") {
      s.InputTag(tag.c_str());
      break;
    }
    if (tag == "[GENERAL]") {
      s.InputTag(tag.c_str());
      ok = s.InputString("Project", m_strProjectName);
      // A format 4 file may name its project file, and that path then replaces the one copied from
      // the open project.
      if (ok && !format5 && s.IsNextKey("ProjectFile")) {
        std::string path;
        s.InputString("ProjectFile", path);
        SetProjectPathName(path);
      }
      ok = ok && RL(s, "RunMode", RunMode) && s.InputTag("[ENDGENERAL]");
    } else if (tag == "[FILENAMES]") {
      s.InputTag(tag.c_str());
      ok = s.InputString("FlowFile", FlowFile) && s.InputString("LayoutFile", LayoutFile) &&
           s.InputString("TurbineFile", TurbineFile) &&
           RL(s, "UseTurbineFile", UseTurbineFile) && s.InputTag("[ENDFILENAMES]");
    } else if (tag == "[ROSES]") {
      s.InputTag(tag.c_str());
      ok = ReadRoses(s, format5);
    } else if (tag == "[CLIMATE]") {
      s.InputTag(tag.c_str());
      ok = RF(s, "Altitude", Altitude) && RF(s, "Temperature", Temperature) &&
           RL(s, "TempLocation", TempLocation) && s.InputTag("[ENDCLIMATE]");
    } else if (tag == "[INTEGRATION]") {
      s.InputTag(tag.c_str());
      ok = RL(s, "StepsPerSector", StepsPerSector) && RL(s, "NoOfTurbSectors", NoOfTurbSectors) &&
           RF(s, "FirstWindSpeed", FirstWindSpeed) && RF(s, "LastWindSpeed", LastWindSpeed) &&
           RF(s, "BinWidth", BinWidth) && s.InputTag("[ENDINTEGRATION]");
    } else if (tag == "[MODELS]") {
      s.InputTag(tag.c_str());
      ok = RL(s, "WakeDeficit", WakeDeficit) && RL(s, "WakeCombination", WakeCombination) &&
           RL(s, "WakeMeander", WakeMeander) && RL(s, "Turbulence", Turbulence) &&
           RL(s, "Thrust", Thrust) && s.InputTag("[ENDMODELS]");
    } else if (tag == "[GRAPHTITLES]" && format5 && m_pGraphTitles) {
      // The tag is left in the stream here, unlike in the other branches, so the titles' own
      // reader meets it first.
      ok = m_pGraphTitles->TextInput(s);
    } else {
      // Passes over a section this reader does not know. Its closing tag is unknown as well, so
      // the next turn of the loop takes that one the same way.
      s.InputTag(tag.c_str());
      if (!s.SkipToNextTag()) break;
    }
  }
  if (!ok) return false;
  // Use flags of 1, 0, 1 give two roses in use and so 1 here; flags of 1, 0, 0 give 0, however
  // long the list is.
  m_nMultiAnemometer = m_nRosesInUse > 1 ? 1 : 0;
  return true;
}

bool CQVYieldData::TextInputRel5(CDataStream& s) { return ReadBody(s, true); }
bool CQVYieldData::TextInputRel4(CDataStream& s) { return ReadBody(s, false); }

bool CQVYieldData::TextInputRel3(CDataStream& s) {
  if (!(s.IsNextKey("[HEADER]") ? m_header.Input(s) : m_header.InputFields(s))) return false;
  std::string rose;
  if (!s.InputTag("[GENERAL]") || !s.InputString("PROJECT", m_strProjectName)) return false;
  // Format 3 records the project's name but no path, so the path copied from the open project is
  // dropped.
  SetProjectPathName("");
  if (!s.InputString("ROSEFILE", rose) || !s.InputString("FLOWFILE", FlowFile) ||
      !s.InputString("LAYOUTFILE", LayoutFile) || !s.InputString("TURBINEFILE", TurbineFile) ||
      !RL(s, "USETURBINEFILE", UseTurbineFile) || !RL(s, "RUNMODE", RunMode))
    return false;
  // The old count goes to m_nOldStepCount and is not converted: 60 and 120 steps around the
  // compass both become 5 per sector. No writer here puts NOOFSTEPS in a file, so the message
  // stops once the run has been saved.
  if (s.IsNextKey("NOOFSTEPS")) {
    RL(s, "NOOFSTEPS", m_nOldStepCount);
    StepsPerSector = 5;
    plat::MessageBox(
        "This is an old data format specifying the number of\n"
        "integration steps around the compass instead of the\n"
        "number of integration steps in each sector.\n\n"
        "The number of steps in each sector has been set to 5.\n\n"
        "If you want any other value please edit the run data.\n"
        "Save the run data to make the change permanent.");
  } else if (!RL(s, "STEPSPERSECTOR", StepsPerSector)) {
    return false;
  }
  if (!RF(s, "ALTITUDE", Altitude) || !RF(s, "TEMPERATURE", Temperature) ||
      !RL(s, "TEMPLOCATION", TempLocation) || !RF(s, "FIRSTWINDSPEED", FirstWindSpeed) ||
      !RF(s, "LASTWINDSPEED", LastWindSpeed) || !RF(s, "BINWIDTH", BinWidth) ||
      !s.InputTag("[OVERRIDES]") || !RL(s, "WAKEDEFICITMODEL", WakeDeficit) ||
      !RL(s, "WAKECOMBINATIONMODEL", WakeCombination) || !RL(s, "WAKEMEANDER", WakeMeander) ||
      !RL(s, "NOOFSECTS", NoOfTurbSectors) || !RL(s, "TURBULENCEMODEL", Turbulence) ||
      !RL(s, "THRUSTMODEL", Thrust))
    return false;
  m_roseFiles.clear();
  // Builds the list form that the later formats use. The single rose gets position 0, 0, full
  // confidence and its use flag set, as the file has no values for these.
  if (!rose.empty()) {
    NoOfRoses = 1;
    m_use = {1};
    m_east = {0};
    m_north = {0};
    m_confidence = {100.0};
    m_roseFiles = {rose};
    m_nRosesInUse = 1;
  } else {
    NoOfRoses = 0;
    m_use.clear();
    m_east.clear();
    m_north.clear();
    m_confidence.clear();
    m_nRosesInUse = 0;
  }
  m_nMultiAnemometer = 0;
  m_strSingleRoseFile.clear();  // the rose list holds it now
  return true;
}
