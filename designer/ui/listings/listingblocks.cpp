/*
 * Helpers for the layout listings that read the houses' mixed object lists by picking out
 * receivers and windows by type, and that accept a null layout, house or view.
 */
#include "designer/ui/listings/listingblocks.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/location.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/layout/qvnoisereceiver.h"
#include "datadocs/layout/qvwindow.h"
#include "foundation/ui/gridview/gridview.h"
#include "foundation/ui/listview.h"

int32_t ListingAltitude(CGridView* view, int32_t e, int32_t n) {
  return view ? static_cast<int32_t>(view->GetValueAt(e, n) + 0.5) : 0;
}

// The first receiver in the object list counts; later ones are ignored.
const CQVNoiseReceiver* HouseNoiseReceiver(const CLocation* house) {
  for (int i = 0; house && i < house->m_objectList.GetCount(); ++i)
    if (auto* r = dynamic_cast<const CQVNoiseReceiver*>(house->m_objectList.GetAt(i))) return r;
  return nullptr;
}

void OutputLayoutHeading(CListView& v, plat::DC* dc, const CQVLayout* layout) {
  // The heading lines are not columns, so separators are switched off and the caller's setting is
  // put back afterwards.
  const bool separators = v.m_bColumnSeparators;
  v.m_bColumnSeparators = false;
  v.OutputLine(dc, "Project name              : " + (layout ? layout->GetProjectName() : ""));
  v.OutputLine(dc, "Layout name               : " + (layout ? layout->GetFileName() : ""));
  v.OutputLine(dc, "");
  v.m_bColumnSeparators = separators;
}

void ForEachWindow(const CLayout* houses,
                   const std::function<void(const CLocation&, int32_t, const CQVWindow&)>& visit) {
  for (int p = 1; houses && p <= houses->GetCount(); ++p) {
    const CLocation* house = houses->GetAt(p);
    // Counts windows only and restarts at each house: a receiver followed by two windows gives the
    // numbers 1 and 2.
    int32_t number = 0;
    for (int i = 0; i < house->m_objectList.GetCount(); ++i)
      if (const auto* w = dynamic_cast<const CQVWindow*>(house->m_objectList.GetAt(i)))
        visit(*house, ++number, *w);
  }
}

int32_t CountAllWindows(const CLayout* houses) {
  int32_t n = 0;
  ForEachWindow(houses, [&n](const CLocation&, int32_t, const CQVWindow&) { ++n; });
  return n;
}
