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
