/*
 * Carries out the state changes behind the view's commands: drawing switches, projection, wind
 * angles, zone moves and log names. Command numbers are first translated to a projection type or a
 * step, which SetProjectionSwitches and MoveZone can then apply. The functions hold no state of
 * their own and change only what the caller passes in.
 */
#include "photomontage/data/montageviewcommands.h"

#include "foundation/geometry/periods.h"
#include "platform/paths.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"

#include <cstdio>

// An active horizon or ridge mode is cancelled first and wire is left as it was, so leaving
// horizon-only mode shows the full wire frame; a second call then switches it off.
void ToggleWireFrame(CMontageWireSwitches& s) {
  if (s.horizon) s.horizon = 0;
  else if (s.ridge) s.ridge = 0;
  else s.wire = !s.wire;
}

void ToggleHorizonOnly(CMontageWireSwitches& s) {
  s.horizon = !s.horizon;
  // The wire switch follows the mode, so turning the mode off also turns the wire frame off.
  s.wire = s.horizon;
  s.ridge = 0;
}

void ToggleRidgeLines(CMontageWireSwitches& s) {
  s.horizon = 0;
  s.ridge = !s.ridge;
  s.wire = s.ridge;
}

int32_t ProjectionForCommand(int32_t command) {
  switch (command) {
    case 32862: return 3;
    case 32863: return 2;
    case 32864: return 4;
    default: return 1;
  }
}

bool SetProjectionSwitches(int32_t type, CMontageProjectionSwitches& s) {
  if (type < 1 || type > 4) return false;
  // Types 1 and 2 are cylindrical, 3 and 4 plane; the even ones are tilted. An invalid type
  // returns earlier with the switches untouched.
  const bool tilted = type == 2 || type == 4, plane = type >= 3;
  s.level = !tilted;
  s.tilted = tilted;
  s.cylindrical = !plane;
  s.plane = plane;
  s.generalHorizon = type != 1;
  return true;
}

float NormaliseWindDirection(float degrees) {
  // The loops after this settle the ends of the range: 360 becomes 0.
  degrees = static_cast<float>(qvgeo::NearPeriod(degrees, 180, 360));
  while (degrees < 0) degrees += 360;
  while (degrees >= 360) degrees -= 360;
  return degrees;
}

float YawFromWindDirection(float windDirection, float viewDirection) {
  // The result lies above -180 and up to 180. Wind from 270 with a view towards 90 gives 270 - 90
  // - 180 = 0.
  float yaw = static_cast<float>(qvgeo::NearPeriod(windDirection - viewDirection - 180, 0, 360));
  while (yaw <= -180) yaw += 360;
  while (yaw > 180) yaw -= 360;
  return yaw;
}

bool ZoneNudgeForCommand(int32_t command, int32_t& dx, int32_t& dy) {
  if (command < 32923 || command > 32934) return false;
  static constexpr int32_t kSteps[3] = {1, 10, 100};
  // Twelve commands form three groups of four directions, one group per step size: 32929 gives k =
  // 6, step 10 and direction 2, so dx = -10 and dy = 0.
  const int32_t k = command - 32923, step = kSteps[k / 4];
  static constexpr int32_t kDx[4] = {0, 0, -1, 1}, kDy[4] = {1, -1, 0, 0};
  dx = kDx[k % 4] * step;
  dy = kDy[k % 4] * step;
  return true;
}

bool MoveZone(CMapConList& zones, int32_t zone, int32_t dx, int32_t dy) {
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  CMapContour* c = zone >= 0 ? zones.GetContour(static_cast<size_t>(zone)) : nullptr;
  if (!c) return false;
  for (double& e : c->m_Eastings) e += dx;
  for (double& n : c->m_Northings) n += dy;
  c->CalcExtents();
  return true;
}

std::string NextDebugLogName(const std::string& projectFolder) {
  const std::string base = plat::JoinPath(projectFolder, "Photomontage/Dump/Log");
  auto name = [&](int n) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d.log", n);
    return base + number;
  };
  // Takes the first unused number from 001; the search stops at 999, which is returned without
  // being tested.
  int n = 1;
  while (n < 999 && plat::PathExists(name(n))) ++n;
  return name(n);
}
