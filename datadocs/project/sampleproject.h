#pragma once
// The bundled sample project: one site of hills and valleys around (413000, 5613000) with a
// layout of six turbines on its ridge, an anemometer and three houses. WriteSampleProject
// makes its documents in a folder (the samples folder holds what the sample script wrote);
// DescribeSamples opens every project below a folder with its layouts and describes them
// as the sample program prints them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CQVProject;

// The background map below the project folder, made from the terrain by the sample
// script; the project names it whether or not it is there yet.
inline constexpr const char* kSampleMapFile = "Maps/SampleMap.jpg";

// Where the sample's reference point (413000, 5613000 in WGS 84 / UTM zone 30N, EPSG:32630,
// the site's one coordinate system) lies on the globe: latitude and longitude in degrees,
// minutes and seconds (west negative), the angle from grid north to true north there
// (degrees, clockwise) and the site's time zone (hours east of Greenwich).
inline constexpr int32_t kSampleLatitudeDeg = 50, kSampleLatitudeMin = 39;
inline constexpr double kSampleLatitudeSec = 44.431;
inline constexpr int32_t kSampleLongitudeDeg = -4, kSampleLongitudeMin = 13;
inline constexpr double kSampleLongitudeSec = 51.452;
inline constexpr double kSampleTrueDirection = 0.9521, kSampleTimeZone = 0.0;

struct SamplePoint {
  double east = 0, north = 0;
};

// The middle line of the river in the valley north-west of the turbines' ridge (river) or
// of the stream in the valley south-east of it, in points 50 m apart, beyond the terrain
// at both ends: where the background map draws them.
std::vector<SamplePoint> SampleWaterCourse(bool river);

// Writes <folder>/Sample/Sample.QVP, its terrain grid SampleHill.GTH, Layout1.QVL with the
// ground heights taken from that grid, the turbine file, the default energy-yield settings
// EnergyYield/SMP.QVY and the mast's wind rose WindData/RSMP001.QVR. False when a file
// cannot be written (the message has been shown).
bool WriteSampleProject(const std::string& folder);

// The name, without number and extension, a program gives the project's files of one type:
// the type's prefix letter (the project's prefixes at prefixIndex) and the abbreviation.
std::string SampleFileBase(const CQVProject& project, size_t prefixIndex);

// The text the sample program prints for every project file in the folder's sub-folders
// (and the folder itself): the project's name, its folders and each layout's groups with
// their object counts. Empty when no project could be opened.
std::string DescribeSamples(const std::string& folder);
