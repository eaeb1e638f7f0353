/*
 * Merges day-ordered lists of shadow periods by keeping a read position in every input list. The
 * corner merge walks the days of the year and joins what the four corners give for a day into one
 * period. The general merge picks the earliest head each time, then folds overlapping periods in a
 * second pass and totals the result in a third. Both depend on inputs sorted by day and do not
 * sort them.
 */
#include "flicker/calc/shadow.h"

#include <algorithm>

// A corner list may hold one period a day at most: a second one would stay at the head and block
// the later days of that list.
ShadowMergeResult MergeCornerShadows(const CShadowList* const corners[4], CShadowList& window) {
  ShadowMergeResult r;
  size_t next[4] = {0, 0, 0, 0};
  const size_t before = window.GetCount();
  for (int32_t d = 1; d <= 366; ++d) {
    // Start and end begin at opposite extremes, so the first corner found replaces both; an end
    // still at 0 means no corner has a shadow that day.
    double start = 24.0, end = 0.0, cover = 0.0, dayNumber = 0.0;
    for (int c = 0; c < 4; ++c) {
      const CShadowList* list = corners[c];
      if (!list || next[c] >= list->GetCount())
        continue;
      const CShadow& head = (*list)[next[c]];
      if (head.m_nDay != d)
        continue;
      ++next[c];
      start = std::min(start, head.m_dStart);
      end = std::max(end, head.m_dEnd);
      cover = std::max(cover, head.m_dCover);
      dayNumber = head.m_dDayNumber;
    }
    if (end > 0.0) {
      window.AddTail(CShadow(d, dayNumber, start, end, cover, 1.0));
      r.dTotal += end - start;
      r.dLongest = std::max(r.dLongest, end - start);
    }
  }
  r.nDays = static_cast<int32_t>(window.GetCount() - before);
  r.nPeriods = r.nDays;
  if (r.nDays > 0) {
    r.dMean = r.dTotal / r.nDays;
  } else {
    r.dLongest = 0.0;
    r.dMean = 0.0;
  }
  // The new periods carry the factor 1.0, so the real hours equal the total.
  r.dReal = r.dTotal;
  return r;
}

ShadowMergeResult MergeShadowLists(size_t count, const CShadowList* const* members,
                                   CShadowList& destination, int32_t* dayFlags) {
  // The destination must not be one of the members, since it is emptied before they are read.
  destination.RemoveAll();
  std::vector<size_t> next(count, 0);
  for (;;) {
    // The earliest head; on equal day and start the member listed first.
    size_t best = count;
    for (size_t m = 0; m < count; ++m) {
      if (!members[m] || next[m] >= members[m]->GetCount())
        continue;
      const CShadow& s = (*members[m])[next[m]];
      if (best == count) {
        best = m;
        continue;
      }
      const CShadow& b = (*members[best])[next[best]];
      if (s.m_nDay < b.m_nDay || (s.m_nDay == b.m_nDay && s.m_dStart < b.m_dStart))
        best = m;
    }
    if (best == count)
      break;
    destination.AddTail((*members[best])[next[best]++]);
  }

  std::vector<CShadow>& items = destination.m_items;
  std::vector<CShadow> folded;
  folded.reserve(items.size());
  for (const CShadow& e : items) {
    if (!folded.empty()) {
      CShadow& c = folded.back();
      // Periods that merely touch are joined as well.
      if (c.m_nDay == e.m_nDay && c.m_dEnd >= e.m_dStart) {
        if (c.m_dEnd >= e.m_dEnd) {
          // Inside: weighted by half its relative duration.
          const double span = c.m_dEnd - c.m_dStart;
          // With 10 to 12 at factor 1 and 10.5 to 11.5 at factor 0, g is 1 / 4 and the joint
          // factor 0.75.
          const double g = span > 0.0 ? (e.m_dEnd - e.m_dStart) / (2.0 * span) : 0.0;
          c.m_dFactor = (1.0 - g) * c.m_dFactor + g * e.m_dFactor;
        } else {
          const double span = e.m_dEnd - c.m_dStart;
          // The overlap is shared equally and the two weights add up to 1. For 10 to 12 and 11 to
          // 13 the span is 3 and m is 1/6, so each weighs 1/3 + 1/6 = 0.5.
          const double m = (c.m_dEnd - e.m_dStart) / (2.0 * span);
          c.m_dFactor = ((e.m_dEnd - c.m_dEnd) / span + m) * e.m_dFactor +
                        ((e.m_dStart - c.m_dStart) / span + m) * c.m_dFactor;
        }
        c.m_dEnd = std::max(c.m_dEnd, e.m_dEnd);
        continue;
      }
    }
    folded.push_back(e);
  }
  items.swap(folded);

  ShadowMergeResult r;
  r.nPeriods = static_cast<int32_t>(items.size());
  int32_t lastDay = -1;
  double daySum = 0.0;
  for (const CShadow& s : items) {
    const double d = s.Duration();
    r.dTotal += d;
    r.dLongest = std::max(r.dLongest, d);
    r.dReal += s.m_dFactor * d;
    if (s.m_nDay != lastDay) {
      ++r.nDays;
      lastDay = s.m_nDay;
      daySum = 0.0;
      // Marks are only added; clearing the array is up to the caller.
      if (dayFlags && s.m_nDay >= 0 && s.m_nDay <= 366)
        dayFlags[s.m_nDay] = 1;
    }
    daySum += d;
    r.dLongestDay = std::max(r.dLongestDay, daySum);
  }
  r.dMean = r.nPeriods > 0 ? r.dTotal / r.nPeriods : 0.0;
  return r;
}
