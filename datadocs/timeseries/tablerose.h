#pragma once
// A generic frequency table turned into a wind rose of the frequency-table kind: the
// table-to-rose page's settings, the rose built from a table read with its definition, and
// the conversion that reads the table file and saves the rose.
#include <cstdint>
#include <string>

class CQVMcpTableData;
class CQVRoseData;
struct CTableDefinition;
struct CTableSheetData;

struct CTableRoseSettings {
  std::string OutputFile;
  std::string Title;
  int32_t HoursInYear = 8760;  // 8760 or 8766
  float Turbulence = 10.0f;    // percent
  float AnemometerHeight = 0.0f;
  int32_t Profile = 2;  // 0 uniform, 1 logarithmic, 2 exponential
  float Z0 = 0.04f;
  float Exponent = 0.143f;
};

// The speed unit's factor to m/s (UnitsVel 0 to 4; any other value is taken as m/s).
double SpeedUnitFactor(int32_t unitsVel);

// Fills the rose from a table read with one sample per row. False with the reason when the
// table gives no sector or speed bin, more than the rose holds, or no frequencies at all.
bool BuildTableRose(const CTableDefinition& d, const CQVMcpTableData& table,
                    const CTableRoseSettings& settings, CQVRoseData& rose, std::string* error);

// Reads the sheet's table file and saves the rose to the settings' output file. Nothing is
// written when the table cannot be read or the rose not built; the summary's first message
// field is the result: "The file has been converted.\n\n", or "The file has not been
// converted.\n\n" with the reason.
bool ConvertTableToRose(const CTableSheetData& sheet, const CTableRoseSettings& settings,
                        std::string* summary);
