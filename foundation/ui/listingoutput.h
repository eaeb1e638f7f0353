#pragma once
// A report's lines laid out on a listing, as the tool programs' reports print them;
// tables are drawn with column separators.
#include "foundation/files/listingitem.h"

#include <optional>
#include <string>
#include <vector>

class CListView;
namespace plat {
class DC;
}

void OutputListingItems(CListView& view, plat::DC* dc, const std::vector<CListingItem>& items);

// Asks whether to export tab-delimited text, then for the listing file (runName's stem +
// "." + extension) in the module folder (or its subfolder); the project folder is current
// afterwards. Empty when cancelled. The filter is the label and the extension.
std::optional<std::string> ChooseRunListingFile(const std::string& runName,
                                                const std::string& extension, bool* tabs,
                                                const std::string& label = "Run data listing ",
                                                const std::string& subfolder = {});
