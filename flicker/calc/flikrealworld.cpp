// The run's real-world data: the [REALWORLD] section, the load of a year of hourly wind and
// sunshine records and the factor by which they weight each shadow event.
#include <algorithm>
#include <cmath>

#include "datadocs/keyio.h"
#include "flicker/calc/flikdata.h"
#include "flicker/calc/shadowcalc.h"
#include "datadocs/timeseriesdefs/qvmcptsdata.h"
#include "datadocs/timeseriesdefs/timeserieswindcfg.h"
#include "datadocs/timeseriesdefs/tspagechecks.h"
#include "foundation/files/datastream.h"
#include "foundation/files/pathutil.h"
#include "platform/files.h"
#include "platform/messagebox.h"

using qvdd::Fmt;

namespace {

// One slot per hour of a leap year, 366 × 24 = 8784, so the records of either kind of year fit,
// also after they are expanded in place.
constexpr int32_t kSlots = 8784;
constexpr int32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr const char* kAdjust = "If you answer No please change the year or adjust the real data.";
constexpr const char* kRealWorldUndefined =
    "The columns of the real World data file have not been defined.\n\n"
    "Please describe the file with Define in the Real World Data dialog.";

// The month counts from 0, so the leap day goes to month 1: MonthDays(1, true) is 28 + 1 = 29.
int32_t MonthDays(int32_t month, bool leap) { return kMonthDays[month] + (leap && month == 1); }

bool Ask(const std::string& text) {
  return plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
}

std::string WrongCount(int32_t n, const char* kind, const char* rule) {
  return Fmt("%d real World data records have been read.\n\n", n) + "This number of " + kind +
         " records is incorrect.\n\n" + rule;
}

// A sun amount as a share of the possible sunshine, at most 100.
float SunPercent(float sun, float possible) {
  // A sun amount above the possible one gives 100 without a division; 6 hours out of a possible 12
  // give 50. A negative amount stays negative, and GetRealWorldFactor later counts it as full
  // sunshine.
  return possible < sun ? 100.0f : sun * 100.0f / possible;
}

}  // namespace

// The keys go out in the order in which ReadRealWorld asks for them, so a key added or moved here
// has to change there too.
void CFlikData::WriteRealWorld(CDataStream& s) {
  s.OutputTag("[REALWORLD]");
  s.OutputKey("TimeSeries", TimeSeries);
  auto l = [&](const char* key, int32_t v) { s.OutputInt(key, "%ld", v); };
  auto f = [&](const char* key, float v, const char* format) {
    s.OutputKey(key, Fmt(format, static_cast<double>(v)));
  };
  l("UseRealWorld", UseRealWorld);
  l("UseVisibility", UseVisibility);
  l("UseWindSpeed", UseWindSpeed);
  l("UseWindAngle", UseWindAngle);
  l("IgnoreYear", IgnoreYear);
  l("DataYear", DataYear);
  l("Period", Period);
  l("VisibilityType", VisibilityType);
  f("MaximumWindAngle", MaximumWindAngle, "%.2f");
  f("MinimumWindSpeed", MinimumWindSpeed, "%.2f");
  f("MaximumWindSpeed", MaximumWindSpeed, "%.2f");
  l("Profile", Profile);
  f("Z0", Z0, "%.4f");
  f("Exponent", Exponent, "%.4f");
  f("ReferenceHeight", ReferenceHeight, "%.2f");
  CTimeSeriesWindCfg cfg(&m_RealWorldSheet);
  cfg.m_bEmbedded = true;
  cfg.TextOutputRel5(s);
  s.OutputTag("[ENDREALWORLD]");
}

// Stops at the first key that fails. The fields read up to then keep their new values, so the old
// settings are not intact after a false return.
bool CFlikData::ReadRealWorld(CDataStream& s) {
  if (!(s.InputString("TimeSeries", TimeSeries) && s.ReadInt("UseRealWorld", UseRealWorld, qvfile::FieldKind::code) &&
        s.ReadInt("UseVisibility", UseVisibility, qvfile::FieldKind::code) && s.ReadInt("UseWindSpeed", UseWindSpeed, qvfile::FieldKind::code) &&
        s.ReadInt("UseWindAngle", UseWindAngle, qvfile::FieldKind::code)))
    return false;
  // The four keys from IgnoreYear to VisibilityType form a group: with the first present the other
  // three are required. Without it all four get the values below, which mean hourly data with the
  // year check on.
  if (s.IsNextKey("IgnoreYear")) {
    if (!(s.ReadInt("IgnoreYear", IgnoreYear, qvfile::FieldKind::code) && s.ReadInt("DataYear", DataYear, qvfile::FieldKind::time) &&
          s.ReadInt("Period", Period, qvfile::FieldKind::time) && s.ReadInt("VisibilityType", VisibilityType, qvfile::FieldKind::code)))
      return false;
  } else {
    IgnoreYear = 0;
    DataYear = 1984;
    Period = 0;
    VisibilityType = 0;
  }
  if (!(s.ReadFloat("MaximumWindAngle", MaximumWindAngle, qvfile::FieldKind::degrees) &&
        s.ReadFloat("MinimumWindSpeed", MinimumWindSpeed, qvfile::FieldKind::windSpeed) &&
        s.ReadFloat("MaximumWindSpeed", MaximumWindSpeed, qvfile::FieldKind::windSpeed) && s.ReadInt("Profile", Profile, qvfile::FieldKind::code) &&
        s.ReadFloat("Z0", Z0, qvfile::FieldKind::roughness) && s.ReadFloat("Exponent", Exponent, qvfile::FieldKind::factor) &&
        s.ReadFloat("ReferenceHeight", ReferenceHeight, qvfile::FieldKind::metres)))
    return false;
  m_RealWorldSheet.SetDataFileName(TimeSeries.c_str());
  // A damaged definition shows in the end line not following it.
  CTimeSeriesWindCfg cfg(&m_RealWorldSheet);
  cfg.m_bEmbedded = true;
  (void)cfg.TextInput(s);
  return s.InputTag("[ENDREALWORLD]");
}

std::string CFlikData::RealWorldPath() const {
  return ResolveRealWorldPath(GetProjectFolder(), TimeSeries);
}

std::string CFlikData::ResolveRealWorldPath(const std::string& folder, const std::string& name) {
  // With no name or no folder there is nothing to join, so the name comes back unchanged.
  if (name.empty() || folder.empty()) return name;
  std::string path = MakeFullPath(folder, name);
  // A name with folders but no leading ".\\" is still below the project folder.
  const bool absolute = path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':');
  // If MakeFullPath leaves "data\wind.txt" as it is, there is no leading slash and no drive colon,
  // so the second call gets ".\data\wind.txt".
  if (!absolute) path = MakeFullPath(folder, ".\\" + path);
  return path;
}

// An empty name gives false without a message. A file that cannot be opened is reported with its
// resolved path, which shows the user where it was looked for.
bool CFlikData::RealWorldFileExists() const {
  if (TimeSeries.empty()) return false;
  const std::string path = RealWorldPath();
  plat::File probe;
  if (probe.Open(path, plat::OpenMode::Read)) return true;
  plat::MessageBox("Could not find real World data file:\n\n" + path);
  return false;
}

// With the usable count at 0 GetRealWorldFactor returns 1.0, so the shadows stay unweighted once
// the data are gone. clear() alone would keep the vector's memory, hence the request to shrink it.
void CFlikData::FreeRealWorldData() {
  m_RWData.clear();
  m_RWData.shrink_to_fit();
  m_nRWRecordsRead = 0;
  m_nRWUsable = 0;
}

// The lengths follow the calculation year, not DataYear. LoadRWData calls this before it compares
// record counts, and the expansions rely on the result.
void CFlikData::SetYear() {
  m_nYearDays = IsLeapYear(ShadowYear) ? 366 : 365;
  m_nYearHours = m_nYearDays * 24;
}

void CFlikData::ComputeDayLengths() {
  SetYear();
  const bool leap = m_nYearDays == 366;
  // The floor of 0.01 hours keeps the divisor in SunPercent above zero on days without a sunrise.
  // It is also the length of every day when there is no project to take sun times from.
  m_DayLengths.assign(static_cast<size_t>(m_nYearDays), 0.01f);
  if (GetProject()) {
    int32_t days = 0, daysMin = 0;
    std::vector<double> rise, set, riseMin, setMin;
    ShadowSunTables(*GetProject(), *this, days, rise, set, daysMin, riseMin, setMin);
    // The day count and the three vectors may differ in length, so the shortest sets the limit; a
    // negative count becomes 0.
    const size_t n = std::min({static_cast<size_t>(std::max(days, 0)), rise.size(), set.size(),
                               m_DayLengths.size()});
    for (size_t d = 0; d < n; ++d)
      m_DayLengths[d] = std::max(0.01f, static_cast<float>(set[d] - rise[d]));
  }
  // The day index runs on through the year while the months take their share: January sums entries
  // 0 to 30, February starts at 31. The sums are the possible sunshine that ExpandMonthly divides
  // by.
  size_t day = 0;
  for (int32_t m = 0; m < 12; ++m) {
    const int32_t days = MonthDays(m, leap);
    float sum = 0;
    for (int32_t i = 0; i < days && day < m_DayLengths.size(); ++i) sum += m_DayLengths[day++];
    m_MonthSunHours[static_cast<size_t>(m)] = sum;
    m_MonthHours[static_cast<size_t>(m)] = days * 24;
  }
}

// Expects one record a day in the first slots. Sun amounts have to become percentages before the
// spreading, while a slot still stands for a whole day.
bool CFlikData::ExpandDaily(int32_t days) {
  if (VisibilityType == 1) {
    ComputeDayLengths();
    for (int32_t i = 0; i < days && static_cast<size_t>(i) < m_DayLengths.size(); ++i) {
      float& sun = m_RWData[static_cast<size_t>(i)].sun;
      sun = SunPercent(sun, m_DayLengths[static_cast<size_t>(i)]);
    }
  }
  // Spreading in place has to start with the last day. Day i fills slots 24i to 24i + 23, which
  // lie at or above i, so the daily records still waiting below are not overwritten; going
  // upwards, day 0 would wipe out days 1 to 23.
  for (int32_t i = days - 1; i >= 0; --i) {
    const RWRecord r = m_RWData[static_cast<size_t>(i)];
    for (int32_t h = 0; h < 24; ++h) m_RWData[static_cast<size_t>(24 * i + h)] = r;
  }
  plat::MessageBox("Check - daily data");
  return true;
}

void CFlikData::ExpandMonthly() {
  const bool leap = m_nYearDays == 366;
  if (VisibilityType == 1) {
    ComputeDayLengths();
    // A month with 93 hours of sun out of 310 possible becomes 30 percent, the same for each hour
    // of that month.
    for (size_t j = 0; j < 12; ++j) m_RWData[j].sun = SunPercent(m_RWData[j].sun, m_MonthSunHours[j]);
  }
  // Filled from the last hour down for the same reason as in ExpandDaily: December goes first, and
  // January, slots 743 to 0, overwrites the twelve monthly records when they are no longer needed.
  int32_t at = m_nYearHours - 1;
  for (int32_t j = 11; j >= 0; --j) {
    const RWRecord r = m_RWData[static_cast<size_t>(j)];
    for (int32_t h = 0; h < MonthDays(j, leap) * 24 && at >= 0; ++h)
      m_RWData[static_cast<size_t>(at--)] = r;
  }
}

// Returns the number of usable hours, or 0 with the data freed. The steps are reading the file,
// checking the year, fitting the count to the calculation year and expanding to hours.
int32_t CFlikData::LoadRWData() {
  FreeRealWorldData();
  if (TimeSeries.empty()) return 0;
  // The full size is needed from the start, since the expansions and the inserted leap day write
  // beyond the records that were read.
  m_RWData.assign(kSlots, RWRecord());
  SetYear();
  const bool leap = m_nYearDays == 366;

  // The definition as it would be written: the real-world columns in their slots.
  CTimeSeriesDefinition d = m_RealWorldSheet.Definition;
  d.ResetParameters();
  d.CopyRealWorldToParameters();
  // A definition that reads none of the three values (a series named but never defined)
  // would make every hour a still, sunless one.
  if (d.Params[kTSVel1].Position <= 0 && d.Params[kTSDir].Position <= 0 &&
      d.Params[kTSTemp].Position <= 0) {
    plat::MessageBox(kRealWorldUndefined);
    FreeRealWorldData();
    return 0;
  }
  // The columns are speed, direction and sun, in that order. These positions hold for FixedFormat
  // 1; otherwise the definition's own apply, with the sun amount in the temperature slot.
  int32_t c1 = 7, c2 = 11, c3 = 12;
  if (d.Info.FixedFormat != 1) {
    c1 = d.Params[kTSVel1].Position;
    c2 = d.Params[kTSDir].Position;
    c3 = d.Params[kTSTemp].Position;
  }
  std::vector<std::array<float, 3>> records;
  records.reserve(kSlots);
  CQVMcpTSData series(&d);
  const int32_t n = series.LoadRealWorldRecords(RealWorldPath(), kSlots, c1, c2, c3, &records);
  for (size_t i = 0; i < records.size() && i < m_RWData.size(); ++i)
    m_RWData[i] = {records[i][0], records[i][1], records[i][2]};
  m_nRWRecordsRead = n;
  if (n <= 0) {
    plat::MessageBox("Failure reading real World data in LoadRWData().");
    FreeRealWorldData();
    return 0;
  }
  // The years are compared only while IgnoreYear is 0. The record count is checked in any case
  // further down.
  if (IgnoreYear == 0 && DataYear != ShadowYear) {
    plat::MessageBox(Fmt("The calculation year %d is not the same as the real data year %d.\n\n%s",
                         ShadowYear, DataYear,
                         "Change them to match or set the ignore data year check for the real "
                         "data."));
    FreeRealWorldData();
    return 0;
  }
  // The target lies above the source and overlaps it, so the copy runs from the back; a forward
  // copy would overwrite records before they had moved.
  auto move = [&](int32_t from, int32_t to, int32_t count) {
    std::copy_backward(m_RWData.begin() + from, m_RWData.begin() + from + count,
                       m_RWData.begin() + to + count);
  };
  // Stays 0 when the user answers No or the count is wrong, and the common exit below then frees
  // the data.
  int32_t usable = 0;
  switch (Period) {
    case 0:
      if (n == m_nYearHours) {
        usable = n;
      } else if (n == 8760 && leap) {
        if (Ask(std::string("The number of data records is 8760. This is a normal year.\n") +
                "The calculation year is a leap year with 8784 hours.\n\n" +
                "Do you want February 28 duplicated to represent February 29 (Yes/No)?\n\n" +
                kAdjust)) {
          // Slot 1392 = 58 × 24 is the first hour of February 28. Everything from there moves up
          // 24 hours, the old values stay in 1392 to 1415, and so the day stands twice; the last
          // record lands in slot 8783.
          move(1392, 1416, 8760 - 1392);
          usable = 8784;
        }
      } else if (n == 8784 && !leap) {
        if (Ask(std::string("The number of data records is 8784. This is a leap year.\n") +
                "The calculation year is a normal year with 8760 hours.\n\n" +
                "Do you want February 29 removed? (Yes/No)?.\n\n" + kAdjust)) {
          // Slot 1440 = 60 × 24 is the first hour of March 1 in a leap year. It moves onto 1416,
          // the first hour of February 29; the target lies below the source, so a forward copy is
          // right.
          std::copy(m_RWData.begin() + 1440, m_RWData.begin() + 8784, m_RWData.begin() + 1416);
          usable = 8760;
        }
      } else {
        plat::MessageBox(WrongCount(n, "hourly",
                                    "It must be 8760 or 8784 for hourly data\n"
                                    "and match the calculation year."));
      }
      // For hourly data the sun amount is a share of the hour: 0.25 becomes 25 percent, and more
      // than 1 counts as 100.
      if (UseRealWorld && VisibilityType == 1 && usable > 0)
        for (int32_t h = 0; h < usable; ++h) {
          float& sun = m_RWData[static_cast<size_t>(h)].sun;
          sun = sun > 1.0f ? 100.0f : sun * 100.0f;
        }
      break;
    case 1:
      if (n == 365 && leap) {
        if (Ask(std::string("The number of data records is 365. This is a normal year.\n") +
                "The calculation year is a leap year with 366 days.\n\n" +
                "Do you want February 28 duplicated to represent February 29 (Yes/No)?\n\n" +
                kAdjust)) {
          // The same as for hours, now with one record a day: index 58 is February 28, and the 307
          // records from there move up by one before the expansion to 366 days.
          move(58, 59, 365 - 58);
          usable = ExpandDaily(366) ? m_nYearHours : 0;
        }
      } else if ((n == 365 && !leap) || (n == 366 && leap)) {
        usable = ExpandDaily(n) ? m_nYearHours : 0;
      } else if (n == 366 && !leap) {
        if (Ask(std::string("The number of data records is 366. This is a leap year.\n") +
                "The calculation year is a normal year with 365 days.\n\n" +
                "Do you want February 29 removed? (Yes/No)?.\n\n" + kAdjust)) {
          // Index 60, March 1 of a leap year, moves onto 59, February 29.
          std::copy(m_RWData.begin() + 60, m_RWData.begin() + 366, m_RWData.begin() + 59);
          usable = ExpandDaily(365) ? m_nYearHours : 0;
        }
      } else {
        plat::MessageBox(WrongCount(n, "daily",
                                    "It must be 365 or 366 for daily data\n"
                                    "and match the calculation year."));
      }
      break;
    case 2:
      if (n == 12) {
        ExpandMonthly();
        usable = m_nYearHours;
      } else {
        plat::MessageBox(WrongCount(n, "monthly", "It must be 12 for monthly data."));
      }
      break;
    default:
      plat::MessageBox("The period is set incorrectly forLoadRWData().");
      break;
  }
  if (usable == 0) {
    FreeRealWorldData();
    return 0;
  }
  m_nRWUsable = usable;
  return usable;
}

// The absolute cosine of the angle between the wind direction and the line from window to turbine,
// which must come as a unit vector. For a line due east a wind from 90 degrees gives 1; one from 0
// gives 0, raised to 0.5 if MaximumWindAngle is 60.
double CFlikData::GetRotorAngleFactor(double unitEast, double unitNorth, double direction) const {
  if (direction < 0.0 || direction > 360.0) return 1.0;
  // Opposite winds count alike: turning by 180 degrees flips the sign of both sine and cosine, and
  // fabs removes it.
  double theta = direction > 180.0 ? direction - 180.0 : direction;
  theta *= 0.0174532925199433;
  const double c = std::fabs(std::sin(theta) * unitEast + std::cos(theta) * unitNorth);
  return std::max(c, std::cos(static_cast<double>(MaximumWindAngle) * 0.0174532925199433));
}

// The mean weight of the hours a shadow touches, by minutes. A stopped hour adds nothing to the
// sum but still counts in the minutes, so it lowers the result.
double CFlikData::GetRealWorldFactor(double windowEasting, double windowNorthing,
                                     int32_t turbineEasting, int32_t turbineNorthing,
                                     float hubHeight, int32_t day, double start,
                                     double end) const {
  const int32_t hours = m_nRWUsable;
  // The negated comparisons also catch NaN, and the limits keep the slot arithmetic within its
  // integer type. Without usable data the neutral factor 1.0 comes back.
  if (hours <= 0 || static_cast<size_t>(hours) > m_RWData.size() || !(std::fabs(start) < 1e6) ||
      !(std::fabs(end) < 1e6) || day < -100000 || day > 100000)
    return 1.0;
  double ue = 0, un = 0;
  if (UseWindSpeed || UseWindAngle) {
    double dx = turbineEasting - windowEasting, dy = turbineNorthing - windowNorthing;
    // Reversing the line changes nothing in the result, as GetRotorAngleFactor takes the absolute
    // value.
    if (dx < 0) dx = -dx, dy = -dy;
    const double dist = std::sqrt(dx * dx + dy * dy);
    // A turbine at the window's own position gives no direction to compare with the wind.
    if (!(dist > 0)) return 1.0;
    ue = dx / dist;
    un = dy / dist;
  }
  // Scales the recorded speed from ReferenceHeight to hub height. With Profile 2, a hub at 40, a
  // reference at 10 and an exponent of 0.5, k is 2. Other profiles, or Profile 1 without a
  // positive Z0, leave the speed as recorded.
  double k = 1.0;
  if (UseWindSpeed) {
    const double h = hubHeight;
    if (Profile == 1 && Z0 > 0)
      k = std::log(h / Z0) / std::log(ReferenceHeight / static_cast<double>(Z0));
    else if (Profile == 2)
      k = std::pow(h / ReferenceHeight, static_cast<double>(Exponent));
  }
  // The hour is counted from the event's day, so times below 0 or from 24 on fall in the
  // day before or after; the slot wraps round the year.
  auto record = [&](double hour) -> const RWRecord& {
    // The remainder of a negative number is negative in C++, hence the second addition: day 1 at
    // hour -1 gives slot -1, which becomes 8759 in a year of 8760 hours.
    const int64_t slot = (static_cast<int64_t>(day) - 1) * 24 + static_cast<int64_t>(hour);
    return m_RWData[static_cast<size_t>(((slot % hours) + hours) % hours)];
  };
  auto running = [&](const RWRecord& r) {
    if (!UseWindSpeed) return 1.0;
    const double v = k * r.speed;
    // A negative speed, NaN or a value from 99 on is not taken as a measurement, and the turbine
    // counts as running.
    if (!(v >= 0) || v >= 99.0) return 1.0;
    return v >= MinimumWindSpeed && v <= MaximumWindSpeed ? 1.0 : 0.0;
  };
  auto part = [&](const RWRecord& r) {
    const double orientation = UseWindAngle ? GetRotorAngleFactor(ue, un, r.direction) : 1.0;
    // A sun value outside 0 to 100 counts as full sunshine, so a bad record does not reduce the
    // shadow.
    const double sun = UseVisibility && r.sun >= 0.0f && r.sun <= 100.0f ? r.sun : 100.0;
    return running(r) * orientation * sun / 100.0;
  };
  const double bh = std::floor(start), eh = std::floor(end);
  const RWRecord& first = record(bh);
  // A period within one clock hour has a single record and needs no weighting by minutes.
  if (eh <= bh) {
    if (running(first) == 0.0) return 0.0;
    return part(first);
  }
  // A period from 9.5 to 11.25 takes 30 minutes of hour 9, 60 of hour 10 and 15 of hour 11, and
  // the sum is divided by 105.
  const double mb = (start - bh) * 60.0, me = (end - eh) * 60.0;
  double sum = part(first) * (60.0 - mb), minutes = 60.0 - mb;
  // Every whole hour between the first and the last counts with its own state.
  const double last = std::min(eh, bh + 24.0 * 366);
  for (double h = bh + 1; h < last; h += 1.0) {
    sum += 60.0 * part(record(h));
    minutes += 60.0;
  }
  // An end on the full hour gives me = 0, so the hour that begins there has no weight.
  sum += part(record(eh)) * me;
  minutes += me;
  return minutes > 0 ? sum / minutes : part(first);
}
