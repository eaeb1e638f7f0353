#pragma once
// The lines of a noise run's settings as the listings print them (38 lines): turbine data,
// noise model, atmospheric and ground attenuation, wind speed and additional factors. The
// designer's noise listings and the optimiser's run-data listing print the same text.
#include <cstdint>
#include <string>
#include <vector>

class CQVNoiseData;

// The humidity (%) and temperature (deg C) of the ISO 9613 indexes.
int32_t HumidityPercent(int32_t index);
int32_t TemperatureDegrees(int32_t index);

// With windFromTurbineData, a run on the turbines' reference conditions says its wind
// speed and height come from the turbine data (the optimiser's form); otherwise the
// settings' speed and height are listed.
std::vector<std::string> NoiseSettingsLines(const CQVNoiseData& data, bool windFromTurbineData = false);
