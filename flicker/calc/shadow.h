#pragma once
// The daily shadow periods of a rotor on a receptor, their lists, and the merging of
// lists: the four corners of a window into the window, any set of lists into one.
#include <cstdint>
#include <vector>

#include "photomontage/sun/sunposition.h"

class CShadow {
public:
  CShadow() = default;
  CShadow(int32_t day, double dayNumber, double start, double end, double cover,
          double factor = 1.0)
      : m_nDay(day), m_dDayNumber(dayNumber), m_dStart(start), m_dEnd(end), m_dCover(cover),
        m_dFactor(factor) {}
  double Duration() const { return m_dEnd - m_dStart; }

  int32_t m_nDay = 0;         // 1 for January 1
  double m_dDayNumber = 0.0;  // the sun's day number of that day
  double m_dStart = 0.0;      // local standard time, hours
  double m_dEnd = 0.0;
  double m_dCover = 0.0;      // percent of the sun's diameter at the closest approach
  double m_dFactor = 1.0;     // real-world factor
};

// A list in day order and, within a day, start order; it owns its shadows.
class CShadowList : public CShadowDaySink {
public:
  void ClearDays() override { m_items.clear(); }
  void AddDay(int32_t day, double dayNumber, double start, double end, double cover) override {
    m_items.emplace_back(day, dayNumber, start, end, cover, 1.0);
  }
  size_t DayCount() const override { return m_items.size(); }

  void RemoveAll() { m_items.clear(); }
  void AddTail(const CShadow& shadow) { m_items.push_back(shadow); }
  size_t GetCount() const { return m_items.size(); }
  bool IsEmpty() const { return m_items.empty(); }
  const CShadow& operator[](size_t i) const { return m_items[i]; }
  CShadow& operator[](size_t i) { return m_items[i]; }
  std::vector<CShadow>::const_iterator begin() const { return m_items.begin(); }
  std::vector<CShadow>::const_iterator end() const { return m_items.end(); }

  std::vector<CShadow> m_items;
};

// What a merge gives (hours).
struct ShadowMergeResult {
  int32_t nPeriods = 0;
  int32_t nDays = 0;
  double dLongest = 0.0;  // longest period
  double dTotal = 0.0;
  double dReal = 0.0;     // sum of factor × duration
  double dMean = 0.0;     // total per period
  double dLongestDay = 0.0;
};

// One period a day from the corner lists into the window's list (appended): the earliest
// start, the latest end and the largest cover of the corners' periods of that day.
// Days, longest and mean come back in the result; the mean is per day.
ShadowMergeResult MergeCornerShadows(const CShadowList* const corners[4], CShadowList& window);

// The members merged into the destination (emptied first) in day and start order, the
// overlapping periods of a day folded into one; dayFlags (367 entries) when given marks
// the days with a period.
ShadowMergeResult MergeShadowLists(size_t count, const CShadowList* const* members,
                                   CShadowList& destination, int32_t* dayFlags = nullptr);
