/*
 * Writes and reads the run settings shared by several run files, in two layouts: tagged sections
 * that each have an end tag, and the older release-3 run of lines. WriteRunSections emits six
 * sections in a fixed order, while ReadRunSection takes one section per call, so the calling
 * reader loops over the tags and decides what to do with those it does not know. The rose list
 * sits inside the [ROSES] section and goes through WriteRoseList and ReadRoseList. Keys are read
 * in the order they are written, so a change to a writer needs the same change in its reader. The
 * readers assign members as they go, so after a false return the settings can be a mix of old and
 * new values.
 */
#include "datadocs/settings/yieldrunsettings.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/settingsio.h"
#include "foundation/files/datastream.h"
#include "platform/messagebox.h"

#include <algorithm>

using qvdd::Fmt;
using qvdd::RF;
using qvdd::RL;

// m_nRosesInUse is derived from m_use, so it goes back to 0 together with the lists.
void CRunRoses::ClearRoses() {
  NoOfRoses = 0;
  m_use.clear();
  m_east.clear();
  m_north.clear();
  m_confidence.clear();
  m_roseFiles.clear();
  m_nRosesInUse = 0;
}

// The order of the keys is the one ReadRoseList asks for. The confidence keeps two decimals, so
// 33.333 comes back as 33.33.
void CRunRoses::WriteRoseBlock(CDataStream& s, int32_t use, int32_t east, int32_t north,
                               double confidence, const std::string& file) {
  s.OutputTag("[ROSE]");
  s.OutputInt("Use", "%ld", use);
  s.OutputInt("East", "%ld", east);
  s.OutputInt("North", "%ld", north);
  s.OutputKey("Confidence", Fmt("%.2lf", confidence));
  s.OutputKey("RoseFile", file);
  s.OutputTag("[ENDROSE]");
}

void CRunRoses::WriteRoseList(CDataStream& s) const {
  // The lists are public and can differ in length, so the shortest one sets the count: NoOfRoses 3
  // with only two file names writes two blocks. A negative NoOfRoses is raised to 0 before the
  // cast, which would otherwise turn it into a huge size.
  const size_t n = std::min({static_cast<size_t>(std::max(NoOfRoses, 0)), m_roseFiles.size(),
                             m_use.size(), m_east.size(), m_north.size(), m_confidence.size()});
  s.OutputInt("NoOfRoses", "%ld", static_cast<int32_t>(n));
  for (size_t i = 0; i < n; ++i)
    WriteRoseBlock(s, m_use[i], m_east[i], m_north[i], m_confidence[i], m_roseFiles[i]);
}

// A count that is refused leaves the old roses untouched, since nothing is assigned before that
// check. A failure in a later block leaves NoOfRoses at the full count with fewer file names and
// m_nRosesInUse at 0.
bool CRunRoses::ReadRoseList(CDataStream& s, bool forceSingle) {
  int32_t n = 0;
  if (!qvdd::ReadCount(s, "NoOfRoses", kMaxRoses, n)) return false;
  NoOfRoses = n;
  const size_t count = static_cast<size_t>(n);
  m_roseFiles.clear();
  // The number lists get their full length first because the loop reads straight into their
  // elements; the file names are appended one by one instead.
  m_use.assign(count, 0);
  m_east.assign(count, 0);
  m_north.assign(count, 0);
  m_confidence.assign(count, 0.0);
  m_nRosesInUse = 0;
  for (size_t i = 0; i < count; ++i) {
    std::string file;
    if (!s.InputTag("[ROSE]") || !RL(s, "Use", m_use[i], qvfile::FieldKind::code) || !RL(s, "East", m_east[i], qvfile::FieldKind::metres) ||
        !RL(s, "North", m_north[i], qvfile::FieldKind::metres) || !s.ReadDouble("Confidence", m_confidence[i], qvfile::FieldKind::percent) ||
        !s.InputString("RoseFile", file) || !s.InputTag("[ENDROSE]"))
      return false;
    // The name is added only after the block's end tag was read, so m_roseFiles holds names of
    // complete blocks only.
    m_roseFiles.push_back(file);
  }
  // This has to come before the count below, so that a lone rose stored with Use 0 still gives
  // m_nRosesInUse 1. With two or more roses the flag changes nothing.
  if (forceSingle && n == 1) {
    m_use[0] = 1;
    m_confidence[0] = 100.0;
  }
  // Any Use value other than 0 counts as in use: 1, 0, 2 gives two roses.
  m_nRosesInUse = static_cast<int32_t>(std::count_if(m_use.begin(), m_use.end(),
                                                     [](int32_t u) { return u != 0; }));
  return true;
}

// The steps of an old run, the single rose file and the changed flag are not written; they only
// matter to release-3 runs and to the program while it runs.
void CYieldRunSettings::WriteRunSections(CDataStream& s, const std::string& project) const {
  s.OutputTag("[GENERAL]");
  s.OutputKey("Project", project);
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
  WriteRoseList(s);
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
}

bool CYieldRunSettings::ReadRunSection(CDataStream& s, const std::string& tag, bool format5,
                                       std::string& project,
                                       std::optional<std::string>& projectFile, bool& handled) {
  // An unknown tag returns true with handled false and stays in the stream, so the caller can tell
  // a section that is not one of these from one that failed to read.
  handled = tag == "[GENERAL]" || tag == "[FILENAMES]" || tag == "[ROSES]" ||
            tag == "[CLIMATE]" || tag == "[INTEGRATION]" || tag == "[MODELS]";
  if (!handled) return true;
  // The caller only looked at the tag, so it is consumed here before the keys that follow it.
  s.InputTag(tag.c_str());
  if (tag == "[GENERAL]") {
    if (!s.InputString("Project", project)) return false;
    // When the key is absent projectFile is not touched, so it keeps whatever the caller passed
    // in. In format 5 the key is not looked for, and RunMode has to follow Project directly.
    if (!format5 && s.IsNextKey("ProjectFile")) {
      std::string path;
      s.InputString("ProjectFile", path);
      projectFile = path;
    }
    return RL(s, "RunMode", RunMode, qvfile::FieldKind::code) && s.InputTag("[ENDGENERAL]");
  }
  if (tag == "[FILENAMES]")
    return s.InputString("FlowFile", FlowFile) && s.InputString("LayoutFile", LayoutFile) &&
           s.InputString("TurbineFile", TurbineFile) &&
           RL(s, "UseTurbineFile", UseTurbineFile, qvfile::FieldKind::code) && s.InputTag("[ENDFILENAMES]");
  if (tag == "[ROSES]") {
    if (!RL(s, "AverageType", AverageType, qvfile::FieldKind::code) || !RL(s, "AveragePower", AveragePower, qvfile::FieldKind::code)) return false;
    // The three keys come as a group: once UseConfidence is there, the other two must follow.
    // Without them the members keep their earlier values, which in a new object are 1, 1 and 1000.
    if (format5 || s.IsNextKey("UseConfidence")) {
      if (!RL(s, "UseConfidence", UseConfidence, qvfile::FieldKind::code) ||
          !RL(s, "AutoHalfDistance", AutoHalfDistance, qvfile::FieldKind::code) || !RL(s, "HalfDistance", HalfDistance, qvfile::FieldKind::metres))
        return false;
    }
    // With forceSingle off, a lone rose keeps the use and confidence the file gives it.
    if (!ReadRoseList(s, false)) return false;
    // The list now holds the run's roses, so a single rose name left from an earlier release-3
    // read must not remain beside it.
    m_strSingleRoseFile.clear();
    return s.InputTag("[ENDROSES]");
  }
  if (tag == "[CLIMATE]")
    return RF(s, "Altitude", Altitude, qvfile::FieldKind::metres) && RF(s, "Temperature", Temperature, qvfile::FieldKind::Within(-100, 100, "a temperature")) &&
           RL(s, "TempLocation", TempLocation, qvfile::FieldKind::code) && s.InputTag("[ENDCLIMATE]");
  // The range given for BinWidth starts at 0.01, which leaves out a width of zero.
  if (tag == "[INTEGRATION]")
    return RL(s, "StepsPerSector", StepsPerSector, qvfile::FieldKind::count) && RL(s, "NoOfTurbSectors", NoOfTurbSectors, qvfile::FieldKind::count) &&
           RF(s, "FirstWindSpeed", FirstWindSpeed, qvfile::FieldKind::windSpeed) && RF(s, "LastWindSpeed", LastWindSpeed, qvfile::FieldKind::windSpeed) &&
           RF(s, "BinWidth", BinWidth, qvfile::FieldKind::Within(0.01, 1000, "a speed bin width")) && s.InputTag("[ENDINTEGRATION]");
  // Only [MODELS] can get this far, because handled has ruled out other tags and the sections
  // above have returned. A seventh section needs its own branch before this line as well as its
  // tag in the handled test.
  return RL(s, "WakeDeficit", WakeDeficit, qvfile::FieldKind::code) && RL(s, "WakeCombination", WakeCombination, qvfile::FieldKind::code) &&
         RL(s, "WakeMeander", WakeMeander, qvfile::FieldKind::code) && RL(s, "Turbulence", Turbulence, qvfile::FieldKind::factor) &&
         RL(s, "Thrust", Thrust, qvfile::FieldKind::code) && s.InputTag("[ENDMODELS]");
}

// This layout has room for one rose name only. The rose list, the averaging, the confidence switch
// and the half distances are not written, so they are lost when a run is saved this way.
void CYieldRunSettings::WriteRel3RunLines(CDataStream& s, const std::string& project,
                                          const std::string& rose) const {
  // The cast is needed because %ld takes a long, which need not have the size of int32_t.
  auto l = [](int32_t v) { return Fmt("%ld", static_cast<long>(v)); };
  s.OutputTag("[GENERAL]");
  s.OutputColumns("Project=", project);
  s.OutputColumns("RoseFile=", rose);
  s.OutputColumns("FlowFile=", FlowFile);
  s.OutputColumns("LayoutFile=", LayoutFile);
  s.OutputColumns("TurbineFile=", TurbineFile);
  s.OutputColumns("UseTurbineFile=", Fmt("%d", UseTurbineFile));
  s.OutputColumns("RunMode=", l(RunMode));
  s.OutputColumns("StepsPerSector=", l(StepsPerSector));
  s.OutputColumns("Altitude=", Fmt("%.1f", Altitude));
  s.OutputColumns("Temperature=", Fmt("%.2f", Temperature));
  s.OutputColumns("TempLocation=", l(TempLocation));
  s.OutputColumns("FirstWindSpeed=", Fmt("%.2f", FirstWindSpeed));
  s.OutputColumns("LastWindSpeed=", Fmt("%.2f", LastWindSpeed));
  s.OutputColumns("BinWidth=", Fmt("%.2f", BinWidth));
  // [GENERAL] gets no end tag here and neither does [OVERRIDES]; the next tag or the last line
  // ends them. Several keys differ from the later sections, such as NoOfSects for NoOfTurbSectors.
  s.OutputTag("[OVERRIDES]");
  s.OutputColumns("WakeDeficitModel=", l(WakeDeficit));
  s.OutputColumns("WakeCombinationModel=", l(WakeCombination));
  s.OutputColumns("WakeMeander=", l(WakeMeander));
  s.OutputColumns("NoOfSects=", l(NoOfTurbSectors));
  s.OutputColumns("TurbulenceModel=", l(Turbulence));
  s.OutputColumns("ThrustModel=", l(Thrust));
}

// The rose name goes back through the parameter; neither the rose list nor m_strSingleRoseFile is
// set here, which is left to the caller.
bool CYieldRunSettings::ReadRel3RunLines(CDataStream& s, std::string& project,
                                         std::string& rose) {
  if (!s.InputTag("[GENERAL]") || !s.InputString("PROJECT", project) ||
      !s.InputString("ROSEFILE", rose) || !s.InputString("FLOWFILE", FlowFile) ||
      !s.InputString("LAYOUTFILE", LayoutFile) || !s.InputString("TURBINEFILE", TurbineFile) ||
      !s.ReadInt("USETURBINEFILE", UseTurbineFile, qvfile::FieldKind::code) || !RL(s, "RUNMODE", RunMode, qvfile::FieldKind::code))
    return false;
  // The old key stands in the place of STEPSPERSECTOR, so looking ahead decides which of the two
  // is read. The old total is kept in m_nOldStepCount but not converted: 72 steps around 12
  // sectors would be 6 per sector, yet the run gets 5.
  if (s.IsNextKey("NOOFSTEPS")) {
    RL(s, "NOOFSTEPS", m_nOldStepCount, qvfile::FieldKind::count);
    StepsPerSector = 5;
    // Set so the caller can tell that the settings now differ from the file, which keeps its old
    // steps until it is saved.
    m_bChangedOnRead = true;
    plat::MessageBox(
        "This is an old data format specifying the number of\n"
        "integration steps around the compass instead of the\n"
        "number of integration steps in each sector.\n\n"
        "The number of steps in each sector has been set to 5.\n\n"
        "If you want any other value please edit the run data.\n"
        "Save the run data to make the change permanent.");
  } else if (!RL(s, "STEPSPERSECTOR", StepsPerSector, qvfile::FieldKind::count)) {
    return false;
  }
  // The chain stops at the first line that fails, and the settings after it keep their earlier
  // values. Nothing is read beyond THRUSTMODEL, so the stream is left at whatever follows the
  // overrides.
  return RF(s, "ALTITUDE", Altitude, qvfile::FieldKind::metres) && RF(s, "TEMPERATURE", Temperature, qvfile::FieldKind::Within(-100, 100, "a temperature")) &&
         RL(s, "TEMPLOCATION", TempLocation, qvfile::FieldKind::code) && RF(s, "FIRSTWINDSPEED", FirstWindSpeed, qvfile::FieldKind::windSpeed) &&
         RF(s, "LASTWINDSPEED", LastWindSpeed, qvfile::FieldKind::windSpeed) && RF(s, "BINWIDTH", BinWidth, qvfile::FieldKind::Within(0.01, 1000, "a speed bin width")) &&
         s.InputTag("[OVERRIDES]") && RL(s, "WAKEDEFICITMODEL", WakeDeficit, qvfile::FieldKind::code) &&
         RL(s, "WAKECOMBINATIONMODEL", WakeCombination, qvfile::FieldKind::code) && RL(s, "WAKEMEANDER", WakeMeander, qvfile::FieldKind::code) &&
         RL(s, "NOOFSECTS", NoOfTurbSectors, qvfile::FieldKind::count) && RL(s, "TURBULENCEMODEL", Turbulence, qvfile::FieldKind::code) &&
         RL(s, "THRUSTMODEL", Thrust, qvfile::FieldKind::code);
}
