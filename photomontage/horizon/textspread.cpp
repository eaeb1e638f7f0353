/*
 * Moves labels along one axis until they no longer crowd each other, keeping their order. Texts
 * are first measured into widths, Spread sorts the labels by position, and Step merges a crowded
 * run into one wide box, solves the shorter list by recursion and then deals the box's room out to
 * its members. Positions are label centres and are changed in place.
 */
#include "photomontage/horizon/textspread.h"

#include "platform/messagebox.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int32_t kMaxLevel = 1000;
constexpr const char* kSevens = "77777777777777777777777777777777";

}  // namespace

// "%I" and "%i" become the number, "%%" one percent sign; at most 259 characters.
std::string ExpandLabelText(const std::string& text, int32_t number) {
  std::string out;
  // Skipping both characters of a pair keeps "%%I" from being read again: it yields "%I", not a
  // number.
  for (size_t i = 0; i < text.size() && out.size() < 259; ++i) {
    if (text[i] == '%' && i + 1 < text.size()) {
      const char c = text[i + 1];
      if (c == 'I' || c == 'i') {
        out += std::to_string(number);
        ++i;
        continue;
      }
      if (c == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  // The loop tests the length before appending, so a number of several digits can overshoot and is
  // cut here.
  return out.substr(0, 259);
}

void CTextSpread::SpreadByNumbers(const Measure& surface, const Measure& smooth, int32_t count,
                                  int32_t* positions, const int32_t* numbers, int32_t gapChars) {
  SpreadByTexts(surface, smooth, count, positions, numbers, gapChars,
                std::vector<std::string>(static_cast<size_t>(std::max(count, 0))));
}

void CTextSpread::SpreadByTexts(const Measure& surface, const Measure& smooth, int32_t count,
                                int32_t* positions, const int32_t* numbers, int32_t gapChars,
                                const std::vector<std::string>& texts) {
  if (count <= 0) return;
  std::vector<int32_t> widths(count, 0);
  for (int32_t i = 0; i < count; ++i) {
    // A negative number leaves the width at 0, so the label keeps its position and takes no room.
    if (numbers[i] < 0) continue;
    const std::string& given = static_cast<size_t>(i) < texts.size() ? texts[i] : std::string();
    const std::string text = given.empty() ? std::to_string(numbers[i]) : given;
    int32_t w = surface ? surface(text) : 0;
    if (smooth) {
      const std::string expanded = ExpandLabelText(text, numbers[i]);
      w = std::max(w, expanded.empty() ? 0 : smooth(expanded));
    }
    widths[i] = w;
  }
  // The string constructor below reads n characters from kSevens, so n must not exceed its length.
  const int32_t n = std::clamp(gapChars, 0, 32);
  const int32_t gap = surface && n > 0 ? surface(std::string(kSevens, n)) : 0;
  Spread(count, positions, widths.data(), gap);
}

void CTextSpread::Spread(int32_t count, int32_t* positions, const int32_t* widths, int32_t gap) {
  m_nDeepest = 0;
  std::vector<int32_t> order;
  for (int32_t i = 0; i < count; ++i)
    if (widths[i] > 0) order.push_back(i);
  // Stable, so labels at equal positions keep their input order.
  std::stable_sort(order.begin(), order.end(),
                   [&](int32_t a, int32_t b) { return positions[a] < positions[b]; });
  std::vector<int32_t> x(order.size()), w(order.size());
  for (size_t k = 0; k < order.size(); ++k) x[k] = positions[order[k]], w[k] = widths[order[k]];
  Step(x, w, gap, 0);
  for (size_t k = 0; k < order.size(); ++k) positions[order[k]] = x[k];
}

void CTextSpread::Step(std::vector<int32_t>& x, const std::vector<int32_t>& w, int32_t gap,
                       int32_t level) {
  if (level >= kMaxLevel) {
    plat::MessageBox("Overlap recursive level 1000 reached - please contact Kelmor.");
    return;
  }
  m_nDeepest = std::max(m_nDeepest, level);
  const int32_t n = static_cast<int32_t>(x.size());
  // Rounded up, so an odd width never counts as narrower than it is.
  auto half = [&](int32_t k) { return (w[k] + 1) / 2; };
  int32_t i = 0;
  while (i < n - 1 && half(i) + x[i] + gap < x[i + 1] - half(i + 1)) ++i;
  if (i >= n - 1) return;
  // Two labels of width 10 at 100 and 104 with gap 2 give total 22, left 95 and right 109, so the
  // merged box is centred on 102.
  int64_t total = w[i];
  int64_t left = int64_t{x[i]} - half(i), right = int64_t{x[i]} + half(i);
  int32_t j = i;
  while (j < n - 1) {
    const int64_t h = int64_t{x[j + 1]} - half(j + 1);
    if (half(j) + int64_t{x[j]} + gap < h) break;
    if (w[j + 1] > 0) total += gap + w[j + 1];
    left = std::min(left, h);
    right = std::max(right, h + w[j + 1]);
    ++j;
  }
  std::vector<int32_t> sx, sw;
  sx.reserve(n - (j - i));
  sw.reserve(n - (j - i));
  for (int32_t k = 0; k < i; ++k) sx.push_back(x[k]), sw.push_back(w[k]);
  sx.push_back(static_cast<int32_t>((left + right) / 2));
  sw.push_back(static_cast<int32_t>(total));
  for (int32_t k = j + 1; k < n; ++k) sx.push_back(x[k]), sw.push_back(w[k]);
  // At least two boxes became one, so the list shrinks at each level; the merged box may now crowd
  // a neighbour, which the next level resolves.
  Step(sx, sw, gap, level + 1);
  for (int32_t k = 0; k < i; ++k) x[k] = sx[k];
  // Behind the run, indices in the short list are lower by j - i: with i = 1 and j = 3, label 4 is
  // at sx[2].
  for (int32_t k = j + 1; k < n; ++k) x[k] = sx[k - j + i];
  // Continuing the example, s starts at 102 - 11 = 91, so the centres become 96 and 108, and the
  // labels span 91 to 101 and 103 to 113.
  int64_t s = int64_t{sx[i]} - sw[i] / 2;
  for (int32_t k = i; k <= j; ++k) {
    x[k] = static_cast<int32_t>(s + w[k] / 2);
    if (w[k] >= 1) s += gap + w[k];
  }
}
