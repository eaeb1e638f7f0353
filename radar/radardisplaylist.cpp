/*
 * Lists every non-empty combination of a set of members as a bit mask, and gives each such group a
 * blended colour, an intensity and labels. Build fills the parallel vectors, which share one
 * 0-based group index and hold m_nGroups entries each. Recolour and Relabel then redo only the
 * colours or the texts from the masks, and the getters read the vectors after CheckIndex.
 */
#include "radar/radardisplaylist.h"

#include "foundation/files/saturate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// Red sits in the low byte: Rgb(255, 128, 0) is 255 + 256 * 128 = 33023. Channels must stay within
// 0 to 255, or they spill into the next one.
constexpr int32_t Rgb(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }

using Table = std::array<int32_t, CRadarDisplayList::kTableSize>;

// Cycles the values through the whole table, so with three values member 3 gets the first again.
// The list must not be empty, because its size is the divisor.
Table Repeating(std::initializer_list<int32_t> values) {
  Table t{};
  for (size_t i = 0; i < t.size(); ++i) t[i] = values.begin()[i % values.size()];
  return t;
}

const Table& Ones() {
  static const Table t = Repeating({1});
  return t;
}

std::string MemberLabel(const std::vector<std::string>& labels, int32_t k) {
  if (k < static_cast<int32_t>(labels.size()) && !labels[k].empty()) return labels[k];
  return "Radar " + std::to_string(k + 1);
}

// Compares lengths in bytes, and the first of equals wins. The result refers into texts, so
// callers with a local vector must return a copy.
const std::string& Longest(const std::vector<std::string>& texts) {
  static const std::string empty;
  const std::string* best = &empty;
  for (const auto& t : texts)
    if (t.size() > best->size()) best = &t;
  return *best;
}

}  // namespace

// The table is a function-level static, so the returned pointer stays valid after the call.
const int32_t* CRadarDisplayList::StandardColours() {
  static const Table t = Repeating({Rgb(0, 255, 255), Rgb(255, 0, 255), Rgb(255, 255, 0)});
  return t.data();
}
const int32_t* CRadarDisplayList::StandardIntensities() {
  static const Table t = Repeating({40, 20, 40});
  return t.data();
}
const int32_t* CRadarDisplayList::StandardInclude() { return Ones().data(); }
const int32_t* CRadarDisplayList::PresetColours() {
  static const Table t = Repeating({Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255)});
  return t.data();
}
const int32_t* CRadarDisplayList::PresetIntensities() {
  static const Table t = Repeating({30, 40, 30});
  return t.data();
}

void CRadarDisplayList::Clear() {
  for (auto* v : {&Show, &Mask, &Size, &Intensity, &Interval, &Style, &Colour}) v->clear();
  Labels.clear();
  NumberLabels.clear();
  m_MemberLabels.clear();
  m_nMembers = m_nGroups = 0;
  BlendType = Custom = UseHatch = 0;
}

// Bit k of the mask picks entry k of the tables. Type 0 keeps the lowest value of each channel,
// type 1 the highest, type 2 the average. With the standard tables, mask 3 under type 0 mixes cyan
// and magenta to blue (0, 0, 255), with intensity (40 + 20) / 2 = 30.
void CRadarDisplayList::BlendMask(int32_t mask, int32_t blendType, const int32_t* colours,
                                  const int32_t* intensities, const int32_t* include,
                                  int32_t& colour, int32_t& intensity) {
  // A single member keeps its own colour and intensity, even when include leaves it out of the
  // blends.
  if (std::popcount(static_cast<uint32_t>(mask)) == 1) {
    const int k = std::countr_zero(static_cast<uint32_t>(mask));
    colour = colours[k];
    intensity = intensities[k];
    return;
  }
  // The start value must be neutral: 255 for a minimum, 0 for a maximum or a sum.
  const int32_t start = blendType == 0 ? 255 : 0;
  int32_t ch[3] = {start, start, start};
  int32_t count = 0;
  int64_t intensitySum = 0;  // intensities come from run files
  for (int k = 0; k < kTableSize && (mask >> k) != 0; ++k) {
    if (!((mask >> k) & 1) || include[k] != 1) continue;
    const int32_t c = colours[k];
    const int32_t own[3] = {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF};
    for (int i = 0; i < 3; ++i) {
      if (blendType == 0)
        ch[i] = std::min(ch[i], own[i]);
      else if (blendType == 1)
        ch[i] = std::max(ch[i], own[i]);
      else
        ch[i] += own[i];
    }
    intensitySum += intensities[k];
    ++count;
  }
  // With every member left out there is nothing to blend, and the divisions below would be by
  // zero.
  if (count == 0) {
    colour = Rgb(255, 255, 255);
    intensity = 100;
    return;
  }
  if (blendType == 2)
    for (int32_t& c : ch) c /= count;
  colour = Rgb(ch[0], ch[1], ch[2]);
  intensity = static_cast<int32_t>(intensitySum / count);
}

// Groups are ordered by size, then by mask: three members give 1, 2, 4, 3, 5, 6, 7. A member count
// out of range leaves the list empty and returns 0.
int32_t CRadarDisplayList::Build(int32_t members, const std::vector<std::string>& labels,
                                 int32_t preset) {
  Clear();
  if (members <= 0 || members > kMaxMembers) return 0;
  m_nMembers = members;
  m_nGroups = static_cast<int32_t>(std::lround(std::pow(2.0, members))) - 1;
  for (int32_t s = 1; s <= members; ++s)
    for (int32_t m = 1; m <= m_nGroups; ++m)
      if (std::popcount(static_cast<uint32_t>(m)) == s) {
        Mask.push_back(m);
        Size.push_back(s);
      }
  const bool three = preset == presetThreeColour;
  if (three) {
    BlendType = 1;
    Custom = members == 3 ? 1 : 0;
  }
  const int32_t* colours = three ? PresetColours() : StandardColours();
  const int32_t* intensities = three ? PresetIntensities() : StandardIntensities();
  const int32_t* include = StandardInclude();
  Colour.resize(m_nGroups);
  Intensity.resize(m_nGroups);
  // Reads m_nGroups entries from the table, not one per member, so kTableSize must be at least
  // that large.
  Interval.assign(include, include + m_nGroups);
  Style.assign(include, include + m_nGroups);
  Show.assign(m_nGroups, 1);
  for (int32_t g = 0; g < m_nGroups; ++g)
    BlendMask(Mask[g], BlendType, colours, intensities, include, Colour[g], Intensity[g]);
  // The maximum of red, green and blue would be white, so the group of all three gets orange
  // instead. It is the last one, being the only group of the largest size.
  if (three && members == 3) Colour[m_nGroups - 1] = Rgb(255, 128, 0);
  Relabel(labels);
  return m_nGroups;
}

// A type above 2 keeps the current one. A null table means the standard one, even for a list built
// with the three-colour preset.
int32_t CRadarDisplayList::Recolour(int32_t blendType, const int32_t* colours,
                                    const int32_t* intensities, const int32_t* include) {
  if (blendType <= 2) BlendType = blendType;
  if (!colours) colours = StandardColours();
  if (!intensities) intensities = StandardIntensities();
  if (!include) include = StandardInclude();
  for (int32_t g = 0; g < m_nGroups; ++g)
    BlendMask(Mask[g], BlendType, colours, intensities, include, Colour[g], Intensity[g]);
  return m_nGroups;
}

// Keeps the member labels so that CopyFrom can rebuild from them. Mask 5 with labels A, B, C gives
// "A + C" and "1 + 3"; an absent or empty third label gives "A + Radar 3".
void CRadarDisplayList::Relabel(const std::vector<std::string>& labels) {
  m_MemberLabels.assign(labels.begin(), labels.begin() + std::min<size_t>(labels.size(), m_nMembers));
  Labels.assign(m_nGroups, {});
  NumberLabels.assign(m_nGroups, {});
  for (int32_t g = 0; g < m_nGroups; ++g)
    for (int32_t k = 0; k < m_nMembers; ++k) {
      if (!((Mask[g] >> k) & 1)) continue;
      if (!Labels[g].empty()) {
        Labels[g] += " + ";
        NumberLabels[g] += " + ";
      }
      Labels[g] += MemberLabel(labels, k);
      NumberLabels[g] += std::to_string(k + 1);
    }
}

void CRadarDisplayList::CopyFrom(const CRadarDisplayList& other) {
  // Build clears this list first, which would wipe the source if both were the same.
  if (&other == this) return;
  Build(other.m_nMembers, other.m_MemberLabels);
  if (m_nGroups != other.m_nGroups) return;
  BlendType = other.BlendType;
  Custom = other.Custom;
  UseHatch = other.UseHatch;
  Show = other.Show;
  Mask = other.Mask;
  Size = other.Size;
  Intensity = other.Intensity;
  Interval = other.Interval;
  Style = other.Style;
  Colour = other.Colour;
  Labels = other.Labels;
  NumberLabels = other.NumberLabels;
}

void CRadarDisplayList::CheckIndex(int32_t group) const {
  if (group < 0 || group >= m_nGroups) throw std::out_of_range("radar group index");
}

void CRadarDisplayList::GetGroupColour(int32_t group, bool blend, int32_t& red, int32_t& green,
                                       int32_t& blue) const {
  CheckIndex(group);
  const int32_t c = Colour[group];
  red = c & 0xFF;
  green = (c >> 8) & 0xFF;
  blue = (c >> 16) & 0xFF;
  if (!blend) return;
  const int32_t in = Intensity[group];
  for (int32_t* ch : {&red, &green, &blue}) *ch = LightenChannel(*ch, in);
}

int32_t CRadarDisplayList::GetBlendedColour(int32_t group) const {
  int32_t r, g, b;
  GetGroupColour(group, true, r, g, b);
  return Rgb(r, g, b);
}

// By size, a shown group counts once per member: shown groups of 1, 1 and 2 members give 4 instead
// of 3.
int32_t CRadarDisplayList::CountDisplayed(bool bySize) const {
  int32_t n = 0;
  for (int32_t g = 0; g < m_nGroups; ++g)
    if (Show[g]) n += bySize ? Size[g] : 1;
  return n;
}

std::string CRadarDisplayList::GetLabel(int32_t group) const {
  CheckIndex(group);
  return Labels[group];
}

std::string CRadarDisplayList::GetNumberLabel(int32_t group) const {
  CheckIndex(group);
  return NumberLabels[group];
}

std::string CRadarDisplayList::GetCompactNumberLabel(int32_t group) const {
  std::string t = GetNumberLabel(group);
  t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
  return t;
}

// A single member reads like "2 Bravo", a larger group just "1 + 2".
std::string CRadarDisplayList::GetListLabel(int32_t group) const {
  CheckIndex(group);
  if (Size[group] > 1) return NumberLabels[group];
  return NumberLabels[group] + " " + Labels[group];
}

std::string CRadarDisplayList::GetLabelLine(int32_t group, int32_t line, bool multiLine) const {
  CheckIndex(group);
  const std::string& label = Labels[group];
  if (!multiLine || Size[group] <= 1) return label;
  size_t start = 0;
  for (int32_t k = 0;; ++k) {
    const size_t plus = label.find('+', start);
    if (plus == std::string::npos) return k == line ? label.substr(start) : std::string();
    if (k == line) return label.substr(start, plus + 1 - start);
    start = plus + 1;
    // Skips the separator's second space, so that the next line does not begin with it.
    if (start < label.size() && label[start] == ' ') ++start;
  }
}

std::string CRadarDisplayList::GetLongestNumberLabel() const { return Longest(NumberLabels); }

std::string CRadarDisplayList::GetLongestListLabel() const {
  std::vector<std::string> all;
  for (int32_t g = 0; g < m_nGroups; ++g) all.push_back(GetListLabel(g));
  return Longest(all);
}

std::string CRadarDisplayList::GetLongestLabel(bool multiLine) const {
  if (!multiLine) return Longest(Labels);
  return GetLongestLabelLine();
}

std::string CRadarDisplayList::GetLongestLabelLine() const {
  std::vector<std::string> all;
  for (int32_t g = 0; g < m_nGroups; ++g)
    for (int32_t k = 0; k < Size[g]; ++k) all.push_back(GetLabelLine(g, k, true));
  return Longest(all);
}
