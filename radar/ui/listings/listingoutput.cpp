/*
 * Plays a report's items into a list view in order, passing text to the view's output methods and
 * turning its column separators on and off around tables.
 */
#include "radar/ui/listings/listingoutput.h"

#include "foundation/ui/listview.h"

void OutputListingItems(CListView& view, plat::DC* dc, const std::vector<CListingItem>& items) {
  for (const CListingItem& item : items) {
    switch (item.kind) {
      case CListingItem::Line:
        view.OutputLine(dc, item.text);
        break;
      case CListingItem::Wrapped:
        view.OutputWrappedText(dc, item.text, item.firstPrefix, item.nextPrefix);
        break;
      case CListingItem::TableOn:
        view.m_bColumnSeparators = true;
        break;
      case CListingItem::TableOff:
        view.m_bColumnSeparators = false;
        break;
    }
  }
  // Separators end up off even when the items stop inside a table.
  view.m_bColumnSeparators = false;
}
