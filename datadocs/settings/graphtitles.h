#pragma once
// The chart titles of the wind-flow and energy-yield programs, kept in their run files'
// [GRAPHTITLES] section. The record belongs to the program; a document only points at it.
#include <cstdint>
#include <string>

class CDataStream;

struct QVGraphTitles {
  std::string Main, Sub1, Sub2, XAxis, Yaxis;
  int32_t MainCustom = 0, Sub1Custom = 0, Sub1Show = 0, Sub2Custom = 0, Sub2Show = 0,
          XAxisCustom = 0, YAxisCustom = 0;

  // The section with its end tag.
  void TextOutput(CDataStream& stream) const;
  // The section's keys in order after its tag, and the end tag; false at the first
  // key that does not match.
  bool TextInput(CDataStream& stream);
};
