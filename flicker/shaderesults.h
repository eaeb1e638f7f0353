#pragma once
// The result listing's texts of a shadow flicker run, over the calculation's results: day
// and time texts, the shutdown list's lines, the page header and the three summaries with
// their line counts. Table lines separate their columns with "|".
#include <cstdint>
#include <string>
#include <vector>

class CQVShadowCalc;
class CShadow;

// Month (1 to 12) and day of month of a day of the year, by the Gregorian calendar.
void DayToDate(int32_t year, int32_t dayOfYear, int32_t& month, int32_t& dayOfMonth);
// " dd-mm" with the date shown, else the day of the year in six characters.
std::string FormatDayText(int32_t dayOfYear, bool showDate, int32_t year);
// "hh:mm:ss" of decimal hours; minutes truncated, seconds rounded and held at 59.
std::string ShadeTimeText(double hours);

// The shutdown list's column line and the line of one merged event; "%%" stands for a
// literal "%" in the format.
std::string ShutdownColumnLine(const std::string& format);
std::string ShutdownEventLine(const std::string& format, const CShadow& event, int32_t year,
                              double sunrise, double sunset);

// The page header: project, run name, title, time of the results and a blank line.
std::vector<std::string> ShadePageHeader(const std::string& projectName,
                                         const std::string& runName, const std::string& title,
                                         const std::string& timeStamp);

// The summary by window (type 0), house (1) or turbine (2): basis 0 the merged times per
// day, 1 the events. Every line is a table line.
std::vector<std::string> ShadeSummaryLines(const CQVShadowCalc& calc, int32_t type,
                                           int32_t basis, bool realWorld);
// The line count that sizes the summary's scrolling area.
int32_t ShadeSummaryLineCount(const CQVShadowCalc& calc, int32_t type);

class CQVProject;
// The questions the site checks ask before a run, in order: the time zone against the
// longitude, the reference point against the region centre, a zero northing, a zero
// easting. Empty when the site passes.
std::vector<std::string> ShadeSiteQuestions(const CQVProject& project);

// What a detailed listing (types 10 to 32) shows: the selection (0 all, else the 1-based
// position), the real-data columns, dates or day numbers, and the shutdown list of type 32.
struct ShadeListingChoice {
  int32_t type = 10;
  int32_t house = 0, window = 0, turbine = 0;
  bool realWorld = false;
  bool showDate = false;
  int32_t year = 0;
  bool shutdown = false;
  std::string shutdownFormat = "%d%m;%B%b;%E%e";
};
// One listing line; a table line separates its columns with "|", a plain line is kept whole.
struct ShadeLine {
  std::string text;
  bool table = true;
};
// The detailed listing: its title and one block per window, house or turbine listed.
std::vector<ShadeLine> ShadeDetailedLines(const CQVShadowCalc& calc, const ShadeListingChoice& choice);
