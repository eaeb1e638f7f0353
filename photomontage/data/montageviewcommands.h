#pragma once
// The state rules of the photomontage view's display commands, kept apart from the window
// so that they are tested alone: the wireframe, horizon-only and ridge-line switches, the
// projection types and their derived switches, the wind direction and yaw of the turbine
// settings, and the nudging of an exclusion zone.
#include <cstdint>
#include <string>

class CMapConList;

// Wireframe shown, horizon only, ridge lines.
struct CMontageWireSwitches {
  int32_t wire = 1, horizon = 0, ridge = 0;
};
// Wire Frame: horizon only off, else ridge lines off, else the wireframe toggled.
void ToggleWireFrame(CMontageWireSwitches& s);
// Horizon Only: toggled, the wireframe follows it, ridge lines off.
void ToggleHorizonOnly(CMontageWireSwitches& s);
// Ridgelines: horizon only off, ridge lines toggled, the wireframe follows them.
void ToggleRidgeLines(CMontageWireSwitches& s);

// The projection commands' types: 3 Plane, 2 Tilted Cylindrical, 4 Tilted Plane, 1 else.
int32_t ProjectionForCommand(int32_t command);
struct CMontageProjectionSwitches {
  int32_t level = 1, tilted = 0, cylindrical = 1, plane = 0, generalHorizon = 0;
};
// The derived switches of types 1 to 4; false (the switches unchanged) for any other.
bool SetProjectionSwitches(int32_t type, CMontageProjectionSwitches& s);

// The entered wind direction into [0, 360) and the yaw against the view direction into
// (-180, 180].
float NormaliseWindDirection(float degrees);
float YawFromWindDirection(float windDirection, float viewDirection);

// The zone nudges of the arrow-key commands 32923 to 32934: photograph pixels, x to the
// right and y upwards; false for another command.
bool ZoneNudgeForCommand(int32_t command, int32_t& dx, int32_t& dy);
// Moves every point of zone `zone` by (dx, dy); false when there is no such zone.
bool MoveZone(CMapConList& zones, int32_t zone, int32_t dx, int32_t dy);

// The debug log's file: the first of <project>/Photomontage/Dump/Log001.log to Log999.log
// that does not exist, Log999.log again when all do.
std::string NextDebugLogName(const std::string& projectFolder);
