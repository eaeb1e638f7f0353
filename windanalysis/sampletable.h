#pragma once
// The sample site's generic frequency table: the hours of the mast series by speed at 60 m
// (30 bins of 1 m/s from 0) and direction (12 sectors of 30 degrees, the first centred on
// north), binned by the raw wind data's accumulation from the series read with its own
// definition; a title line, then one row a speed bin (the bin's lower speed and the 12
// sectors' hours), CR LF. Its table definition is written beside it.
#include <string>

struct CTableDefinition;

// The definition of WindData/SMPTABLE.TXT: free format, one header line holding the title,
// 12 values a row from value 2, the other values the defaults (hours, m/s, columns are
// directions from -15 degrees, speed bins of 1 m/s from 0 at their beginning).
CTableDefinition SampleTableDefinition();

// The table as the file holds it; empty when the mast series cannot be read.
std::string SampleTableText();

// Writes <folder>/Sample/WindData/SMPTABLE.TXT and SMPTABLE.TFW; false when either cannot
// be written.
bool WriteSampleTable(const std::string& folder);
