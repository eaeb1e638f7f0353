#pragma once
// Appending turbines, anemometers or houses to the open layout, from another layout file or
// from the points of a column text file. The groups of the open layout change directly;
// the caller marks the document modified and redraws. Every refusal shows its message and
// leaves the layout as it was; locations outside the map region are appended and counted.
#include <cstdint>
#include <string>
#include <vector>

class CMapRegion;
class CQVLayout;
struct CColumnTextPoint;

// The kinds that can be appended, in the dialogs' order.
enum class AppendKind : int32_t { Turbines = 0, Anemometers = 1, Houses = 2 };
const char* AppendGroupName(AppendKind kind);

// What the open layout's turbines say about turbine files, found when a dialog opens.
struct COriginalTurbines {
  bool m_bOrigTurbines = false;      // the layout has turbines
  bool m_bOrigTurbineFiles = false;  // all of them have a turbine file
};

// Fills the flags from the layout's TURBINES group. False after the message when some but
// not all of its turbines lack a turbine file: the dialog then closes as cancelled.
bool CheckOriginalTurbines(const CQVLayout& layout, COriginalTurbines& original);

// Appended turbines must match the open layout's: all with a turbine file or all without.
// True when the open layout has no turbines; false after the message otherwise.
bool CheckAppendedTurbineFiles(const COriginalTurbines& original, bool appendedHaveFiles);

// Appends one kind from a source layout read for the project: identifiers are kept when
// the target group is empty and continue from its Number otherwise; turbine files are
// stored relative to the project folder; houses take copies of their objects. Returns
// whether anything was appended (false after the message for a missing or empty source
// group or mixed or mismatched turbine files).
bool AppendLayoutKind(CQVLayout& target, const CQVLayout& source, AppendKind kind,
                      const std::string& projectFolder, const CMapRegion* region,
                      const COriginalTurbines& original);

// Appends the points read from a column text file as locations of the kind, numbered on
// from the group's Number, with the file names read as turbine files. False after the
// message (mixed file names, mismatched turbine files), nothing appended.
bool AppendColumnPoints(CQVLayout& target, AppendKind kind,
                        const std::vector<CColumnTextPoint>& points, bool readFileNames,
                        const CMapRegion* region, const COriginalTurbines& original);
