/*
 * Builds the expected text of a wind analysis run file and sets up a project to compare it with. K
 * and T make single lines, Series and Table put them together into definition blocks, Body joins
 * these with file names and settings, and File sets the title line and header in front. Line
 * order, blanks and the CR LF ends are all part of the text, so a changed helper changes the files
 * built from it. The fixture holds the clock at kFixedTime in UTC, which the dates and times in
 * FixedHeader rely on.
 */
#pragma once
// A project folder, scripted messages and a fixed clock for the run file tests, so that
// the header stamps of a saved file are known.
#include "datadocs/project/qvproject.h"
#include "foundation/time.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace rdtest {

// 5 March 2024, 12:34:56 UTC.
constexpr std::time_t kFixedTime = 1709642096;

// Changes the clock and TZ for the whole process, so these objects must not be nested: the inner
// destructor sets the clock to 0 while the outer one is still in use.
class ScopedFixedClock {
 public:
  ScopedFixedClock() {
    // The text is copied into old_ because the pointer from getenv may go stale at the setenv
    // below. had_ keeps an unset TZ apart from an empty one, so that the destructor can restore
    // either.
    const char* tz = std::getenv("TZ");
    had_ = tz != nullptr;
    if (had_) old_ = tz;
    setenv("TZ", "UTC", 1);
    tzset();
    qvutil::SetFixedClock(kFixedTime);
  }
  ~ScopedFixedClock() {
    qvutil::SetFixedClock(0);
    if (had_)
      setenv("TZ", old_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};

// The key line of a keyed text file: the key, "=", blanks to column 26 and the value.
inline std::string K(const std::string& key, const std::string& value) {
  std::string line = key + "=";
  // Title has 5 letters and gets 19 blanks: 5 + 1 + 19 = 25 characters stand before the value. The
  // test also keeps the unsigned subtraction from wrapping round for a key longer than 24.
  if (key.size() < 24) line += std::string(24 - key.size(), ' ');
  return line + value + "\r\n";
}
inline std::string T(const std::string& tag) { return tag + "\r\n"; }

// The header block written at the fixed time into a file saved once.
inline std::string FixedHeader(int version = 1) {
  return T("[HEADER]") + K("Title", "") + K("Author", "") + K("Comment", "") +
         K("DateCreated", "05-Mar-2024") + K("TimeCreated", "12:34:56") +
         K("DateRevised", "05-Mar-2024") + K("TimeRevised", "12:34:56") +
         K("Version", std::to_string(version)) + K("Access", "1") + K("Format", "1") +
         T("[ENDHEADER]");
}

// Wind analysis run files: the definition blocks of the data conversion program.
// A time-series definition: fixed format ("...1", 6 date lines) or free (10 date lines).
inline std::string Series(bool fixed) {
  // The line title begins and ends with two blanks and holds brackets. Its leading blanks run on
  // from the padding, so only the fixed value column tells them apart.
  std::string s = T("[TIMESERIESWIND]") + K("FixedFormat", fixed ? "1" : "0") +
                  K("NoOfHeaders", "2") + K("LineTitle", "  Site mast [10 min]  ") +
                  K("NoofRecords", "52560") + K("NoOfParameters", "4") + K("MaximumRecords", "0") +
                  K("SampleTime", "600");
  s += T("[DATEANDTIME]") + K("FirstYear", "2019") + K("TimeLocation", "0");
  if (fixed) {
    s += K("DateP1", "1") + K("DateP2", "10") + K("TimeP1", "12") + K("TimeP2", "16");
  } else {
    for (const char* k : {"DateSpec", "DatePos", "DateStart", "DateDefn", "TimeSpec", "TimePos",
                          "TimeStart", "TimeDefn"})
      s += K(k, "1");
  }
  s += T("[PARAMETERS]");
  // Seven Param lines are written in both formats, from "1 0 1.0" to "7 0 1.0", independent of the
  // 4 in NoOfParameters.
  for (int i = 0; i < 7; ++i) s += K("Param", std::to_string(i + 1) + " 0 1.0");
  s += T("[OTHER]");
  for (const char* k : {"VelHeight1", "VelHeight2", "StdDeviation", "UnitsTemp", "UnitsVel",
                        "VelRepresentation", "VelRepUnits", "DirRepresentation", "DirRepUnits"})
    s += K(k, "0");
  return s;
}

inline std::string Table() {
  std::string s = T("[TABLEWINDFREQDIST]");
  for (const char* k : {"FixedFormat", "NoOfHeaders", "LineTitle", "NoOfFooters", "NoofRecords",
                        "NoOfParameters", "MaximumRecords"})
    s += K(k, "3");
  s += T("[TABLEFORMAT]");
  for (const char* k :
       {"ParamStart", "FirstChar", "FirstPar", "CharsPerVal", "DataFact", "DataOffset"})
    s += K(k, "1");
  s += T("[TABLEORIENTATION]");
  for (const char* k : {"DirAlongCols", "DirLocation", "DirBinWidth", "DirMinimum", "VelLocation",
                        "VelBinWidth", "VelMinimum"})
    s += K(k, "30");
  s += T("[OTHER]") + K("UnitsData", "0") + K("UnitsVel", "0") + K("NoOfCalms", "0");
  return s;
}

// The site series is fixed format and the met series free. The history part is a free series for
// data type 1 and a frequency table for any other value. Without censor the TurbCensor line is
// left out altogether, not written as zero.
inline std::string Body(int32_t dataType, bool censor,
                        const std::string& site = ".\\WindData\\SITE.txt",
                        const std::string& met = "MET.txt", const std::string& hist = "HIST.txt",
                        const std::string& output = "OUT.QVR") {
  std::string s = T("[GENERAL]") + K("Project", "NH") + T("[SITEDATA]") + K("SiteFileName", site) +
                  Series(true) + T("[METDATA]") + K("MetFileName", met) + Series(false) +
                  T("[HISTDATA]") + K("HistFileName", hist) +
                  K("DataType", std::to_string(dataType)) +
                  (dataType == 1 ? Series(false) : Table());
  s += T("[METHOD]") + K("Method", "2") + K("VeerCorrection", "1") + K("Model", "3") +
       K("NoOfSectors", "12") + K("StartDirection", "-15.00");
  s += T("[OUTPUT]") + K("OutputName", output) + K("Title", "Long term") + K("Turbulence", "0.12");
  if (censor) s += K("TurbCensor", "0.250");
  s += K("Profile", "2") + K("Exponent", "0.1400") + K("Z0", "0.0300") + K("HoursInYear", "8766") +
       K("NoOfVels", "30") + K("VelMinimum", "0.000") + K("VelMaximum", "30.000") +
       K("VelInterval", "1.000");
  return s;
}

// A wind analysis run file as the designer reads it, saved once at the fixed time.
inline std::string File(int32_t dataType, bool censor = true) {
  return "[WINDANALYSIS]           Release=5.0 Format=3.1\r\n" + FixedHeader() +
         Body(dataType, censor);
}

class RunDataTest : public ::testing::Test {
 protected:
  RunDataTest() {
    project.SetPathName(dir / "NH.QVP");
    project.m_strProjectName = "NH";
  }
  std::string Messages() {
    std::string all;
    for (const auto& t : msgs->Texts()) all += t + "\n";
    return all;
  }

  // Members are destroyed in reverse order, so the project goes first, while its folder, the fixed
  // clock and the scripted messages still exist.
  qvtest::TempDir dir;
  ScopedFixedClock clock;
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
};

}  // namespace rdtest
