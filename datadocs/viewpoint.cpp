/*
 * Converts a viewpoint to and from its one-line text. Parse and Format share one field order,
 * which differs from the order of the members, so a change to one needs the same change in the
 * other. Reals are written with three decimals, so finer digits are lost on the way.
 */
#include "datadocs/viewpoint.h"

#include "foundation/files/saturate.h"

#include <cstdio>

namespace {

// "%ld" is 32 bits in the Windows suite: scan wide, keep the nearest 32-bit value.
int32_t NarrowViewField(long value) { return SaturateToInt32(static_cast<double>(value)); }

}  // namespace

int32_t CViewPoint::Parse(const std::string& text) {
  long n = 0, ident = 0, east = 0, north = 0, useTarget = 0, targetEast = 0, targetNorth = 0;
  long useSpec = 0;
  double eye = 0.0;
  float inc = 0.0f, direction = 0.0f, pitch = 0.0f, bank = 0.0f, hub = 0.0f, diameter = 0.0f;
  // One character more than kMaxName, for the terminator; the 79 in the scan format must follow
  // kMaxName.
  char name[kMaxName + 1] = {};
  // The scan stops at the first field it cannot read, and the rest keep their zeros.
  std::sscanf(text.c_str(), "%ld %ld %ld %ld %ld %ld %ld %lf %f %f %f %f %ld %f %f %79s", &n,
              &ident, &east, &north, &useTarget, &targetEast, &targetNorth, &eye, &inc, &direction,
              &pitch, &bank, &useSpec, &hub, &diameter, name);
  ViewID = name;
  Ident = NarrowViewField(ident);
  ViewEyeHeight = eye;
  ViewEasting = NarrowViewField(east);
  ViewNorthing = NarrowViewField(north);
  UseTarget = NarrowViewField(useTarget);
  TargetEasting = NarrowViewField(targetEast);
  TargetNorthing = NarrowViewField(targetNorth);
  ViewIncAngle = inc;
  ViewDirection = direction;
  ViewPitch = pitch;
  ViewBank = bank;
  UseSpecGeom = NarrowViewField(useSpec);
  TurbineHuhHeight = hub;
  TurbineDiameter = diameter;
  return NarrowViewField(n);
}

std::string CViewPoint::Format(int32_t n) const {
  // Sized by the values: the largest float in "%.3f" alone takes 43 characters, the largest
  // double 313, so no fixed buffer holds every record.
  auto print = [&](char* text, size_t size) {
    return std::snprintf(
        text, size, "%ld %ld %ld %ld %ld %ld %ld %.3f %.3f %.3f %.3f %.3f %ld %.3f %.3f",
        static_cast<long>(n), static_cast<long>(Ident), static_cast<long>(ViewEasting),
        static_cast<long>(ViewNorthing), static_cast<long>(UseTarget),
        static_cast<long>(TargetEasting), static_cast<long>(TargetNorthing), ViewEyeHeight,
        static_cast<double>(ViewIncAngle), static_cast<double>(ViewDirection),
        static_cast<double>(ViewPitch), static_cast<double>(ViewBank),
        static_cast<long>(UseSpecGeom), static_cast<double>(TurbineHuhHeight),
        static_cast<double>(TurbineDiameter));
  };
  // The first pass only measures; the second may use size() + 1 because snprintf puts its
  // terminator onto the string's own.
  const int length = print(nullptr, 0);
  std::string out(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) print(out.data(), out.size() + 1);
  if (!ViewID.empty()) out += " " + ViewID;
  return out;
}

// The match is on text: with Ident 12 the name "12" is cleared and "012" stays.
void CViewPoint::ClearNameEqualToIdent() {
  if (ViewID == std::to_string(Ident)) ViewID.clear();
}
