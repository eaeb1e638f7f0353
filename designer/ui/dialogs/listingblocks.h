#pragma once
// Pieces the designer's listings share with the other programs' listings: the
// file-information lines of a data file's header, the 38-line block of a noise run's
// settings and the export of a listing.
#include "designer/noise/noisesettingslisting.h"

#include <cstdint>
#include <functional>
#include <string>

class CDataHeader;
class CListView;
class CQVNoiseData;

namespace plat {
class DC;
}

// "Created", "Revised", "Revision", the wrapped Title, "Author", the wrapped Comment.
void OutputFileInfoLines(CListView& view, plat::DC* dc, const CDataHeader& header);
// The settings of the noise run, 38 lines.
void OutputNoiseSettings(CListView& view, plat::DC* dc, const CQVNoiseData& data);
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
