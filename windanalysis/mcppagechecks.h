#pragma once
// The checks and derived values of the wind analysis sheet's pages as functions of the run
// data, so that the pages call them and tests reach them without windows. A check returns
// an empty problem when the values pass, else its message and the control that gets the
// focus.
#include "datadocs/timeseries/tablepagechecks.h"

#include <cstdint>
#include <string>

class CQVProject;
struct CQVMcpFilesValues;
struct CQVMcpOutputValues;
struct CQVMcpSheetData;

using CMcpPageProblem = CTablePageProblem;

// Controls of the pages.
enum : int {
  kIdcMcpSiteFile = 2100,
  kIdcMcpMetFile = 2103,
  kIdcMcpHistFile = 2106,
  kIdcMcpSectors = 2203,
  kIdcMcpStartDirection = 2204,
  kIdcMcpOutputName = 2300,
  kIdcMcpVelMinimum = 2310,
};

// The limits of the engine's tables, with the rose check's texts.
inline constexpr int32_t kMcpMaxSectors = 36;
inline constexpr int32_t kMcpMaxSpeeds = 100;
extern const char* const kMcpTooManySectors;
extern const char* const kMcpTooManySpeeds;
// Shown when a historical time series is chosen; the data is accepted.
extern const char* const kMcpHistorySeriesWarning;

// The three names given and their full paths (against projectFolder) below 260 characters.
CMcpPageProblem CheckMcpFileNames(const CQVMcpFilesValues& v, const std::string& projectFolder);
// The names in their stored form, relative to the base folder.
void StoreMcpFileNames(CQVMcpFilesValues& v);

// The historical frequency table read through its definition (DataType 0): its sectors and
// start direction into the input page's values. Refuses an unreadable table, or one of more
// than 36 sectors or 100 speed bins.
CMcpPageProblem CheckHistoricalTable(CQVMcpSheetData& d);
// A wind rose file as the historical table (DataType 2): a full frequency table of at most
// 100 speeds and 36 sectors, whose table the table definition is then set to read, with
// the calm hours the table lacks. A rose that cannot be opened fails with no message of its
// own (ok false, empty problem). Asks before going on when the table starts early.
CMcpPageProblem CheckHistoricalRose(CQVMcpSheetData& d, CQVProject* project, bool* ok);
// The whole input page as its OK runs it (after the names were taken): names, storage,
// the historical check of the data type, the warning for a series.
CMcpPageProblem CheckMcpFilesPage(CQVMcpSheetData& d, const std::string& projectFolder,
                                  CQVProject* project, bool* ok);

// The method page's first showing takes the historical sectors and start.
void ProposeMcpSectors(CQVMcpSheetData& d);
// The sectors against the historical ones (nothing to check for a historical series).
CMcpPageProblem CheckMcpMethod(const CQVMcpSheetData& d);

// The number of speed bins from minimum to maximum.
int32_t CountMcpSpeedBins(float minimum, float maximum, float width);
// The output page on OK: a name, at most 100 bins; stores the name relative to the base
// folder and sets NoOfVels and HoursInYear.
CMcpPageProblem CheckMcpOutput(CQVMcpOutputValues& v);
// The hours choice that shows HoursInYear.
inline int32_t McpHoursChoice(int32_t hoursInYear) { return hoursInYear != 8760 ? 1 : 0; }
// The next numbered wind rose name in the module folder.
std::string GenerateNextName(const CQVMcpOutputValues& v, const std::string& moduleFolder);
