#pragma once
// Pieces the designer's layout and noise listings share: the file-information lines of a
// data file's header, the 38-line block of a noise run's settings, and the altitude that
// every listing gives an object.
#include "designer/noise/noisesettingslisting.h"

#include <cstdint>
#include <functional>
#include <string>

class CDataHeader;
class CLocation;
class CQVNoiseReceiver;
class CGridView;
class CLayout;
class CListView;
class CQVLayout;
class CQVNoiseData;
class CQVWindow;

namespace plat {
class DC;
}

// "Created", "Revised", "Revision", the wrapped Title, "Author", the wrapped Comment.
void OutputFileInfoLines(CListView& view, plat::DC* dc, const CDataHeader& header);
// The page heading of the layout and house noise listings: project name, layout name and
// an empty line, without column separators.
void OutputLayoutHeading(CListView& view, plat::DC* dc, const CQVLayout* layout);
// The settings of the noise run, 38 lines.
void OutputNoiseSettings(CListView& view, plat::DC* dc, const CQVNoiseData& data);
// The terrain height at the point plus 0.5, truncated; 0 without a view.
int32_t ListingAltitude(CGridView* view, int32_t easting, int32_t northing);
// The house's noise receiver object, or null.
const CQVNoiseReceiver* HouseNoiseReceiver(const CLocation* house);
// Every window object of every house in layout order, with its number within the house
// (from 1).
void ForEachWindow(const CLayout* houses,
                   const std::function<void(const CLocation& house, int32_t number,
                                            const CQVWindow& window)>& visit);
int32_t CountAllWindows(const CLayout* houses);
// Lines Title and Comment take, each at least 1.
int32_t HeaderTextLines(const CDataHeader& header);

// The export of a listing: asks for tab-delimited text, makes the folder current and asks
// for the file there (the filter's first entry; no extension added), writes the listing
// that write is given, then makes the project folder current again. False when cancelled
// or the write failed (the listing view's message shown).
bool ExportListing(const std::string& defaultName, const std::string& folder,
                   const std::string& filter,
                   const std::function<bool(const std::string& path, bool tabs)>& write);
// The file name of path with its extension replaced by ext (".WLX"); empty for no path.
std::string ListingFileName(const std::string& path, const char* ext);
