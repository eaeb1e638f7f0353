#pragma once
// What a number read from a file stands for, and so the values a field of its kind can
// hold at all. Each kind's limits are no tighter than the widest range an editing page of
// the programs lets a planner type into a field of the kind; a value beyond them is none a
// writer of the file can have meant (a coordinate no map reaches, a time zone a day away),
// and is refused where it is read, as a value that is no number is.
namespace qvfile {

enum class FieldKind {
  number,     // any finite number
  metres,     // a position, height or length on the map, a speed in metres a second:
              // within 100 000 km (1e8 m) of zero, the reach of the widest coordinate page
  degrees,    // an angle in degrees: within one turn either way
  latitude,   // the whole degrees of a latitude: -90 to 90
  longitude,  // the whole degrees of a longitude: -180 to 180
  arcPart,    // the minutes or seconds of a latitude or longitude: -60 to 60
  timeZone,   // hours ahead of universal time: -12 to 12
  fraction,   // a coefficient or share of one (refraction, fog density): -1 to 1
  windSpeed,  // a wind speed, a velocity component or a speed ratio: within 1000 m/s of zero
};

// Whether a field of the kind can hold the value; never for a value that is no number.
bool FieldHolds(FieldKind kind, double value);

}  // namespace qvfile
