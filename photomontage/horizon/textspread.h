#pragma once
// Moves a row of labels sideways so that no two overlap, each group of colliding labels
// staying centred where the group stood. Positions are label centres in the caller's
// horizontal units; widths come from the caller's surface.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A label text with "%I" and "%i" replaced by the number and "%%" by "%" (at most 259
// characters).
std::string ExpandLabelText(const std::string& text, int32_t number);

class CTextSpread {
 public:
  // The width of a text on the drawing surface.
  using Measure = std::function<int32_t(const std::string& text)>;

  // Labels are the numbers written with "%ld" (none for a number below 0).
  void SpreadByNumbers(const Measure& surface, const Measure& smooth, int32_t count,
                       int32_t* positions, const int32_t* numbers, int32_t gapChars);
  // A label's text, or its number when the text is empty; number -1 means no label. With
  // a smooth-text measurer, "%I", "%i" and "%%" are expanded first and the larger width
  // counts. The gap is the width of gapChars sevens. Positions change in place.
  void SpreadByTexts(const Measure& surface, const Measure& smooth, int32_t count,
                     int32_t* positions, const int32_t* numbers, int32_t gapChars,
                     const std::vector<std::string>& texts);
  // The spreading alone, on labels of the given widths (0: left where it is).
  void Spread(int32_t count, int32_t* positions, const int32_t* widths, int32_t gap);

  // The deepest level a step ran at in the last spreading (for the tests).
  int32_t m_nDeepest = 0;

 private:
  void Step(std::vector<int32_t>& x, const std::vector<int32_t>& w, int32_t gap, int32_t level);
};
