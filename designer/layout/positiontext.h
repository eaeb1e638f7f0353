#pragma once
// The position texts that travel with the turbine, viewpoint, locator and target codes
// between the designer and the photomontage program: list position (1-based), identifier,
// easting and northing in whole metres, single blanks between, and from the photomontage
// program optionally a one-word label after them.
#include <cstdint>
#include <string>

struct CPositionText {
  // Labels are single words held in 80 characters: longer ones are cut to this length.
  static constexpr size_t kMaxLabel = 79;

  int32_t position = 0;
  int32_t ident = 0;
  int32_t easting = 0;
  int32_t northing = 0;
  std::string label;

  // "%ld %ld %ld %ld" of the four numbers, as the designer sends them.
  static std::string Format(int32_t a, int32_t b, int32_t c, int32_t d);
  // Reads the four numbers and the label; missing or unreadable fields read as 0 and an
  // empty label. A label that is the identifier written in decimal is emptied.
  void Parse(const std::string& text);
};
