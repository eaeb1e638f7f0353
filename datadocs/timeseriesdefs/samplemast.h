#pragma once
// The sample site's measured mast series: hourly means of 2001 at 60 m and 40 m (speeds
// with their standard deviations), direction, temperature, pressure and the sunshine share
// of each hour (none while the sun is down at the site), as a free-format text file with a
// date text "YYYY/MM/DD" and a time text "HH:MM"; and its wind-data definition, written
// through the definition file writer.
#include <cstdint>
#include <string>

struct CTimeSeriesDefinition;

// The columns of WindData/SMPMAST.TXT.
enum : int32_t {
  kMastDate = 1,
  kMastTime,
  kMastSpeed60,
  kMastStDev60,
  kMastSpeed40,
  kMastStDev40,
  kMastDirection,
  kMastTemperature,
  kMastPressure,
  kMastSun,
  kMastColumns = kMastSun
};

// The wind-data definition of the series.
CTimeSeriesDefinition SampleMastDefinition();
// The same file as the flicker's real-world data: speed at 60 m, direction and sunshine.
CTimeSeriesDefinition SampleMastRealWorldDefinition();

// The whole series as the file holds it (two header lines, 8760 records, CR LF).
std::string SampleMastSeriesText();

// Writes <folder>/Sample/WindData/SMPMAST.TXT and SMPMAST.TSW; false when either cannot be
// written.
bool WriteSampleMastSeries(const std::string& folder);

// A definition of the sample as a stand-alone *.TSW file (format 5, the sample's author),
// in the real-world form when asked; false when it cannot be written.
bool WriteSampleDefinition(const CTimeSeriesDefinition& definition, bool realWorld,
                           const std::string& title, const std::string& path);
