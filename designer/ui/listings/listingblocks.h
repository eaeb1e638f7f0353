#pragma once
// The designer's own listing pieces, over the shared ones: the page heading of the layout
// listings, the altitude that every listing gives an object (from the grid view) and the
// houses' noise receivers and windows.
#include "designer/ui/dialogs/listingblocks.h"

#include <cstdint>
#include <functional>

class CGridView;
class CLayout;
class CLocation;
class CListView;
class CQVLayout;
class CQVNoiseReceiver;
class CQVWindow;

namespace plat {
class DC;
}

// The page heading of the layout and house noise listings: project name, layout name and
// an empty line, without column separators.
void OutputLayoutHeading(CListView& view, plat::DC* dc, const CQVLayout* layout);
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
