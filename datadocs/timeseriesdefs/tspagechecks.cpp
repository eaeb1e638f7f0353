/*
 * Checks the values entered on the wizard's pages and chooses the page that comes next or before.
 * A check returns the first problem found, as a message with the control it concerns, or an empty
 * result when the values pass. Small range helpers build these results and First keeps the
 * earliest, so the order of its arguments is the order in which a user is told. The page choice
 * also stores the format flag and column count in the sheet.
 */
#include "datadocs/timeseriesdefs/tspagechecks.h"

#include "datadocs/keyio.h"
#include "datadocs/timeseriesdefs/tsdefinition.h"

using qvdd::Fmt;

// Three orders of day, month and year, each with two or four year digits and without or with
// slashes: twelve layouts with a numeric month, then the same twelve with a three-letter one. The
// longest has 11 characters, within the limit of 16.
const char* const kTSDateLayouts[24] = {
    "YYMMDD",    "YY/MM/DD",    "YYYYMMDD",  "YYYY/MM/DD",  "DDMMYY",    "DD/MM/YY",
    "DDMMYYYY",  "DD/MM/YYYY",  "MMDDYY",    "MM/DD/YY",    "MMDDYYYY",  "MM/DD/YYYY",
    "YYMMMDD",   "YY/MMM/DD",   "YYYYMMMDD", "YYYY/MMM/DD", "DDMMMYY",   "DD/MMM/YY",
    "DDMMMYYYY", "DD/MMM/YYYY", "MMMDDYY",   "MMM/DD/YY",   "MMMDDYYYY", "MMM/DD/YYYY"};
const char* const kTSTimeLayouts[5] = {"HH", "HHMM", "HHMMSS", "HH:MM", "HH:MM:SS"};

namespace {
// The class library's range messages.
CTSPageProblem Int(int32_t v, int32_t lo, int32_t hi, int control) {
  // Both bounds are allowed values; the empty result stands for no problem.
  if (v >= lo && v <= hi) return {};
  return {"Please enter an integer between " + std::to_string(lo) + " and " +
              std::to_string(hi) + ".",
          control};
}

CTSPageProblem Real(float v, float lo, float hi, int control) {
  // A NaN fails both comparisons and so gets the message too.
  if (v >= lo && v <= hi) return {};
  return {Fmt("Please enter a number between %g and %g.", static_cast<double>(lo),
              static_cast<double>(hi)),
          control};
}

template <class... P>
CTSPageProblem First(const P&... problems) {
  // The arguments are all evaluated before the call. Once out holds a problem the later ones are
  // skipped, so with problems in the second and third argument the second is returned.
  CTSPageProblem out;
  ((out ? void() : void(out = problems)), ...);
  return out;
}

CTSPageProblem StartDate(const std::array<int32_t, 3>& d) {
  const int32_t y = d[0], m = d[1], day = d[2];
  if (y < 1000 || y > 3000) return {"Invalid year - specify 1000 to 3000", kIdcTSDateStart};
  if (m < 1 || m > 12) return {"Invalid month - specify 1 to 12", kIdcTSDateStart + 1};
  if (day < 1 || day > 31) return {"Invalid day - specify 1 to 31", kIdcTSDateStart + 2};
  // February is left to the next two tests, which also catch its 30th and 31st.
  if (day == 31 && (m == 4 || m == 6 || m == 9 || m == 11))
    return {"Invalid day specified for month", kIdcTSDateStart + 2};
  // 29 February 2000 passes here and 30 February 2000 does not; the test below already refuses 29
  // February 2001.
  if (m == 2 && IsLeapYear(y) && day > 29)
    return {"Invalid day specified for February in a leap year", kIdcTSDateStart + 2};
  if (m == 2 && !IsLeapYear(y) && day >= 29)
    return {"Invalid day specified for February", kIdcTSDateStart + 2};
  return {};
}

// The text column and the three part columns of one group, limited by its mode.
CTSPageProblem Columns(int32_t spec, const std::array<int32_t, 4>& pos, int32_t perRecord,
                       int control) {
  // Only the columns that the mode uses are held to the record's column count; the others may go
  // up to 100. With mode 2 and 10 columns the text column ends at 10. Zero is accepted in both.
  const int32_t parts = spec == 1 ? perRecord : 100;
  const int32_t text = spec == 2 ? perRecord : 100;
  return First(Int(pos[0], 0, text, control), Int(pos[1], 0, parts, control + 1),
               Int(pos[2], 0, parts, control + 2), Int(pos[3], 0, parts, control + 3));
}

CTSPageProblem Parameter(const CTSParameter& p, int32_t lowest, int32_t highest, int control,
                         int endControl) {
  // The end character is checked in free format as well, where its default of 0 passes.
  return First(Int(p.Position, lowest, highest, control), Int(p.End, 0, 256, endControl));
}
}  // namespace

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not, 2004 is.
bool IsLeapYear(int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

CTSPageProblem CheckTSInfo(const CTSRecordInfo& g, bool realWorld) {
  CTSPageProblem p = First(Int(g.NoOfHeaders, 0, 100000, kIdcTSHeaders),
                           Int(g.LineTitle, 0, 100000, kIdcTSTitleLine),
                           Int(g.MaximumRecords, 0, 1000000000, kIdcTSMaxRecords));
  if (p) return p;
  // Lines per record are checked only for the ordinary variant; for real-world data p is still
  // empty here and the check goes on to the parameter count.
  if (!realWorld) p = Int(g.NoofRecords, 1, 100, kIdcTSLinesPerRecord);
  if (p) return p;
  p = Int(g.NoOfParameters, 1, 100, kIdcTSParameters);
  // The sample time is likewise left unchecked for real-world data.
  if (p || realWorld) return p;
  return Real(g.SampleTime, 0.1f, 10000.0f, kIdcTSSampleTime);
}

CTSPageProblem CheckTSDateFree(const CTSDateFree& f, int32_t perRecord) {
  // The upper bounds are inclusive, so hour 24 and minute or second 60 are accepted.
  CTSPageProblem p = First(Columns(f.DateSpec, f.DatePos, perRecord, kIdcTSDateColumn),
                           Int(f.TimeStart[0], 0, 24, kIdcTSTimeStart),
                           Int(f.TimeStart[1], 0, 60, kIdcTSTimeStart + 1),
                           Int(f.TimeStart[2], 0, 60, kIdcTSTimeStart + 2),
                           Columns(f.TimeSpec, f.TimePos, perRecord, kIdcTSTimeColumn),
                           Int(f.FirstYear, 1000, 4000, kIdcTSFirstYear));
  if (p) return p;
  if (f.DateDefn.size() > 16) return {"Please enter no more than 16 characters.", kIdcTSDateDefn};
  if (f.TimeDefn.size() > 16) return {"Please enter no more than 16 characters.", kIdcTSTimeDefn};
  // The start date matters only when the file has no date columns, so an invalid one passes in the
  // other modes.
  if (f.DateSpec == 0) return StartDate(f.DateStart);
  return {};
}

CTSPageProblem CheckTSDateFixed(const CTSDateFixed& f) {
  for (int i = 0; i < 3; ++i) {
    const size_t k = static_cast<size_t>(i);
    // The six controls of a row hold the three date parts and then the three time parts: for i = 1
    // the date start is at offset 1 and the time start at offset 4.
    CTSPageProblem p = First(Int(f.DateP1[k], 0, 256, kIdcTSFixedStart + i),
                             Int(f.DateP2[k], 0, 256, kIdcTSFixedEnd + i),
                             Int(f.TimeP1[k], 0, 256, kIdcTSFixedStart + 3 + i),
                             Int(f.TimeP2[k], 0, 256, kIdcTSFixedEnd + 3 + i));
    if (p) return p;
  }
  return Int(f.FirstYear, 1000, 4000, kIdcTSFirstYear);
}

CTSPageProblem CheckTSParams(const CTimeSeriesDefinition& d, bool fixed, int32_t perRecord) {
  // Positions count characters in fixed format and columns in free format, hence the different
  // limits.
  const int32_t highest = fixed ? 256 : perRecord;
  for (int i = 0; i < kTSParameters; ++i) {
    // The first wind speed is the only parameter that must be present; 0 marks the others as not
    // read.
    CTSPageProblem p = Parameter(d.Params[static_cast<size_t>(i)], i == kTSVel1 ? 1 : 0, highest,
                                 kIdcTSPosition + i, kIdcTSEnd + i);
    if (p) return p;
  }
  if (CTSPageProblem p = Real(d.Other.VelHeight1, 1.0f, 1000.0f, kIdcTSHeight1)) return p;
  // The second height is needed only when the second speed is read, so a height of 0 passes while
  // its position is 0.
  if (d.Params[kTSVel2].Position != 0 && d.Other.VelHeight2 <= 0.0f)
    return {"Please specify a height for the 2nd anemometer", kIdcTSHeight2};
  return {};
}

CTSPageProblem CheckTSParamsRW(const CTSRealWorld& r, bool fixed, int32_t perRecord) {
  const int32_t highest = fixed ? 256 : perRecord;
  // As with the ordinary parameters, only the speed needs a position; direction and sun may be 0.
  return First(Parameter(r.Speed, 1, highest, kIdcTSRWPosition, kIdcTSRWEnd),
               Parameter(r.Direction, 0, highest, kIdcTSRWPosition + 1, kIdcTSRWEnd + 1),
               Parameter(r.Sun, 0, highest, kIdcTSRWPosition + 2, kIdcTSRWEnd + 2),
               Real(r.Height, 1.0f, 1000.0f, kIdcTSRWHeight));
}

CTSPageProblem CheckTSUnits(const CTSOther& o) {
  return First(Real(o.VelRepUnits, 0.0f, 50.0f, kIdcTSVelRepUnits),
               Real(o.DirRepUnits, 0.0f, 360.0f, kIdcTSDirRepUnits));
}

// Repairs each part on its own and leaves valid ones alone: 2001, 0, 15 becomes 2001, 1, 15. The
// parts are not checked together, so 31 February stays as it is and is left to the check of the
// start date.
void FixStartDateForDisplay(CTSDateFree& f) {
  if (f.DateStart[1] < 1 || f.DateStart[1] > 12) f.DateStart[1] = 1;
  if (f.DateStart[2] < 1 || f.DateStart[2] > 31) f.DateStart[2] = 1;
  if (f.DateStart[0] < 1000 || f.DateStart[0] > 3000) f.DateStart[0] = 2000;
}

int NextFromInfo(CTimeSeriesSheetData& sheet) {
  const CTSRecordInfo& g = sheet.Definition.Info;
  // Both values are stored before the choice, so the pages that follow work with what was just
  // entered. Real-world data goes to the free-format page whatever its flag says.
  sheet.FixedFormat = g.FixedFormat;
  sheet.ParametersPerRecord = g.NoOfParameters;
  if (sheet.RealWorld || g.FixedFormat != 1) return kTSPageDateFree;
  return kTSPageDateFixed;
}

int BackFromParams(const CTimeSeriesSheetData& sheet) {
  // Reads the sheet's copy of the flag, which NextFromInfo and the file reader keep in step with
  // the definition.
  return sheet.FixedFormat == 1 ? kTSPageDateFixed : kTSPageDateFree;
}
