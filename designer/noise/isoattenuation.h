#pragma once
// The built-in table of ISO 9613-1 pure-tone atmospheric absorption coefficients that the
// noise attenuation page offers by air temperature and relative humidity, in dB/m for
// the octave bands 63 Hz to 8 kHz. The layout optimisation program uses it as well.
#include <cstdint>

class ISOAttenuation {
 public:
  static constexpr int32_t kTemperatures = 15;  // -20 to 50 degrees C in steps of 5
  static constexpr int32_t kHumidities = 11;    // 10, 15, 20, 30 ... 100 % relative humidity
  static constexpr int32_t kBands = 8;          // 63 Hz to 8 kHz

  ISOAttenuation() = default;
  virtual ~ISOAttenuation() = default;

  // Writes the eight coefficients (dB/m) for temperature index t and humidity index h,
  // the selection indices of the attenuation page's lists, and returns 1. An index out of
  // range (negative ones included) returns 0 and writes nothing; a null output with valid
  // indices returns 1 and writes nothing.
  int GetCoefficients(int32_t t, int32_t h, float* coefficients) const;

  // The air temperature (degrees C) and relative humidity (%) of the indices.
  static int32_t TemperatureAt(int32_t t) { return -20 + 5 * t; }
  static int32_t HumidityAt(int32_t h);
};
