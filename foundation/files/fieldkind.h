#pragma once
// What a number read from a file stands for, and so the values a field of its kind can
// hold at all. Each kind's limits are no tighter than the widest range an editing page of
// the programs lets a planner type into a field of the kind; a value beyond them is none a
// writer of the file can have meant (a coordinate no map reaches, a time zone a day away,
// a spacing of nothing), and is refused where it is read, as a value that is no number is.
// Every numeric read of a keyed file names its kind: the readers take no number without
// one.
#include <string>

namespace qvfile {

struct FieldKind {
  double low = 0, high = 0;  // both finite
  bool lowOpen = false;      // the low end itself is no value of the kind (a spacing of 0)
  const char* name = "";

  // A field whose editing page gives its own range.
  static constexpr FieldKind Within(double low, double high, const char* name = "within its page's range") {
    return {low, high, false, name};
  }
  // The same above a low end that is no value itself.
  static constexpr FieldKind Above(double low, double high, const char* name = "above its page's lowest") {
    return {low, high, true, name};
  }

  // Any finite number: a field whose value the reader checks itself, or any value means
  // something (a coefficient of a fit).
  static const FieldKind number;
  // A position, height or length on the map, a speed in metres a second: within 100 000 km
  // (1e8 m) of zero, the reach of the widest coordinate page.
  static const FieldKind metres;
  // A spacing, cell size, resolution or step on the map (in metres or degrees): at least a
// millionth, within 1e8.
  static const FieldKind spacing;
  // A height of the terrain: within 12 000 m of sea level, beyond any the earth has.
  static const FieldKind terrainHeight;
  // An angle in degrees: within one turn either way.
  static const FieldKind degrees;
  // The whole degrees of a latitude: -90 to 90; of a longitude: -180 to 180.
  static const FieldKind latitude;
  static const FieldKind longitude;
  // The minutes or seconds of a latitude or longitude: -60 to 60.
  static const FieldKind arcPart;
  // Hours ahead of universal time: -12 to 12.
  static const FieldKind timeZone;
  // A coefficient or share of one (refraction, fog density): -1 to 1.
  static const FieldKind fraction;
  // A wind speed, a velocity component or a speed ratio: within 1000 m/s of zero.
  static const FieldKind windSpeed;
  // A count of records, items or steps: 0 to a billion (each reader checks its count
  // against what the file holds).
  static const FieldKind count;
  // A switch (0 off, anything else on), a choice among a program's options, a style, a type
  // or an identifier: any whole number of 32 bits, whose use the reader checks.
  static const FieldKind code;
  // A colour, a GDI COLORREF or an ARGB value, or a set of bits: any 32 bits.
  static const FieldKind colour;
  // One of a colour's red, green and blue parts: 0 to 255.
  static const FieldKind colourPart;
  // A position or size in pixels of a screen, window or picture: within a million.
  static const FieldKind pixels;
  // A percentage: -1000 to 1000 (shares, losses and changes alike).
  static const FieldKind percent;
  // A sound level in decibels: within 1000 of zero.
  static const FieldKind decibels;
  // A time or duration in seconds, minutes, hours or days, a year or a date's part: within
  // a billion either way.
  static const FieldKind time;
  // A factor, scale, exponent, tolerance, cost, power or area: within a billion either way.
  static const FieldKind factor;
  // A roughness length in metres: 0 to 100.
  static const FieldKind roughness;
};

inline constexpr FieldKind FieldKind::number{-1.7976931348623157e308, 1.7976931348623157e308, false, "a number"};
inline constexpr FieldKind FieldKind::metres{-1e8, 1e8, false, "metres"};
inline constexpr FieldKind FieldKind::spacing{1e-6, 1e8, false, "a spacing"};
inline constexpr FieldKind FieldKind::terrainHeight{-12000, 12000, false, "a terrain height"};
inline constexpr FieldKind FieldKind::degrees{-360, 360, false, "degrees"};
inline constexpr FieldKind FieldKind::latitude{-90, 90, false, "a latitude"};
inline constexpr FieldKind FieldKind::longitude{-180, 180, false, "a longitude"};
inline constexpr FieldKind FieldKind::arcPart{-60, 60, false, "minutes or seconds"};
inline constexpr FieldKind FieldKind::timeZone{-12, 12, false, "a time zone"};
inline constexpr FieldKind FieldKind::fraction{-1, 1, false, "a fraction"};
inline constexpr FieldKind FieldKind::windSpeed{-1000, 1000, false, "a wind speed"};
inline constexpr FieldKind FieldKind::count{0, 1e9, false, "a count"};
inline constexpr FieldKind FieldKind::code{-2147483648.0, 4294967295.0, false, "a code"};
inline constexpr FieldKind FieldKind::colour{-2147483648.0, 4294967295.0, false, "a colour"};
inline constexpr FieldKind FieldKind::colourPart{0, 255, false, "a colour part"};
inline constexpr FieldKind FieldKind::pixels{-1e6, 1e6, false, "pixels"};
inline constexpr FieldKind FieldKind::percent{-1000, 1000, false, "a percentage"};
inline constexpr FieldKind FieldKind::decibels{-1000, 1000, false, "decibels"};
inline constexpr FieldKind FieldKind::time{-1e9, 1e9, false, "a time"};
inline constexpr FieldKind FieldKind::factor{-1e9, 1e9, false, "a factor"};
inline constexpr FieldKind FieldKind::roughness{0, 100, false, "a roughness length"};

// Whether a field of the kind can hold the value; never for a value that is no number or
// one too small to be a normal number.
bool FieldHolds(const FieldKind& kind, double value);

// Told of every numeric field a keyed file's reader reads: its line, its kind and what
// became of the value. For the tests that check that every number of a file is read with
// its kind; none is told by default.
enum class FieldRead { taken, unscanned, refused };  // unscanned: the field keeps its value
using FieldReadObserver = void (*)(const std::string& line, const FieldKind& kind, FieldRead read);
void SetFieldReadObserver(FieldReadObserver observer);
void NoteFieldRead(const std::string& line, const FieldKind& kind, FieldRead read);

}  // namespace qvfile
