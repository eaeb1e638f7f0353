/*
 * Writes the layout listing line by line through OutputLine. The constructor reads the turbine
 * types once, PrintHeader adds the layout heading, and PrintBody writes the file information and
 * then the turbine, anemometer, house and window tables in that order. The sections share the base
 * class's line counter, which RangeDone compares with the last line wanted, and the
 * m_bColumnSeparators flag, which a section switches on for its table and off again after it. A
 * section whose group is absent or empty writes nothing.
 */
#include "designer/ui/listings/qvlayoutprint.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/layout/qvnoisereceiver.h"
#include "datadocs/layout/qvwindow.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/layout/sortbyident.h"
#include "designer/ui/listings/listingblocks.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

using qvdd::Fmt;

namespace {

int Count(const CLayout* group) { return group ? group->GetCount() : 0; }

}  // namespace

// titles runs parallel to files, and typeOfTurbine holds 1-based numbers into both: turbine files
// A, B, A give two files and the type numbers 1, 2, 1. The vectors are cleared first, so a false
// return leaves Count() at 0.
bool CLayoutTurbineTypes::Read(const CLayout* turbines) {
  files.clear();
  titles.clear();
  typeOfTurbine.clear();
  CWTurbList list;
  std::vector<std::string> paths;
  if (turbines) turbines->GetFileList(&paths);
  list.SetTurbineFiles(paths);
  // Turbines without a file count as one type of no file, as the layout's own writer has it.
  if (!turbines || list.InitFileList() < 1) {
    plat::MessageBox("Critical failure in InitFileList() - please contact Kelmor.");
    return false;
  }
  files = list.GetTypeFiles();
  // Each file adds a title, empty when the file has no name, is not a plain file or does not open;
  // skipping one would shift the titles of the later types.
  for (const std::string& f : files) {
    CWTurbData data;
    titles.push_back(!f.empty() && plat::IsPlainFile(f) && data.OnOpenDocument(f) ? data.GetTitle()
                                                                                  : std::string());
  }
  for (int i = 1; i <= turbines->GetCount(); ++i) typeOfTurbine.push_back(list.GetTypeIndex(i));
  return true;
}

CQVLayoutPrint::CQVLayoutPrint() = default;

CQVLayoutPrint::CQVLayoutPrint(plat::Document* document, QWidget* parent, CQVLayout* layout,
                               CGridView* view, std::vector<float> levels)
    : CListView(document, parent), m_pLayout(layout), m_pView(view), m_levels(std::move(levels)) {
  // Read shows a failure message when it finds nothing to list, so a layout without turbines is
  // kept away from it and m_types stays empty.
  if (m_pLayout)
    if (const CLayout* t = m_pLayout->FindLayout("TURBINES"); t && t->GetCount() > 0)
      m_types.Read(t);
}

// Each turbine type counts twice, for its File line and its Type line. Ten turbines of 2 types, 3
// houses with 4 windows in all and 1 anemometer give 10 + 4 + 4 + 3 + 1 + 23 = 45, plus the lines
// of the file information.
int32_t CQVLayoutPrint::ExpectedLines() const {
  if (!m_pLayout) return 0;
  const CLayout* houses = m_pLayout->FindLayout("HOUSES");
  return HeaderTextLines(m_pLayout->m_header) + Count(m_pLayout->FindLayout("TURBINES")) +
         CountAllWindows(houses) + 2 * m_types.Count() + Count(houses) +
         Count(m_pLayout->FindLayout("ANEMOMETERS")) + 23;
}

void CQVLayoutPrint::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  OutputLayoutHeading(*this, dc, m_pLayout);
}

void CQVLayoutPrint::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  if (!m_pLayout) return;
  const CDataHeader& h = m_pLayout->m_header;
  OutputFileInfoLines(*this, dc, h);
  OutputLine(dc, "");
  PrintTurbines(dc);
  OutputLine(dc, "");
  // Later sections are skipped once the last requested line is out. The blank line before this
  // check is written even when the section above it was empty.
  if (RangeDone()) return;
  PrintAnemometers(dc);
  OutputLine(dc, "");
  if (RangeDone()) return;
  PrintHouses(dc);
  OutputLine(dc, "");
  if (RangeDone()) return;
  PrintWindows(dc);
}

void CQVLayoutPrint::PrintTurbines(plat::DC* dc) {
  const CLayout* t = m_pLayout->FindLayout("TURBINES");
  if (!t || t->GetCount() < 1) return;
  OutputLine(dc, Fmt("Number of Turbine Types   : %ld", long(m_types.Count())));
  OutputLine(dc, "");
  for (int32_t n = 1; n <= m_types.Count(); ++n) {
    OutputLine(
        dc, Fmt("File %3ld                  : %s", long(n), m_types.files[size_t(n - 1)].c_str()));
    OutputLine(
        dc, Fmt("Type %3ld                  : %s", long(n), m_types.titles[size_t(n - 1)].c_str()));
  }
  OutputLine(dc, "");
  OutputLine(dc, Fmt("Number of Turbines        : %ld", long(t->GetCount())));
  OutputLine(dc, "");
  m_bColumnSeparators = true;
  OutputLine(dc, "  ID    |Easting   |Northing |Altitude |Turbine Type");
  // SortByIdent yields 1-based layout positions, not IDs: position 3 is read with GetAt(3) and its
  // type from typeOfTurbine[2].
  for (int p : SortByIdent(t)) {
    const CLocation* r = t->GetAt(p);
    const size_t i = size_t(p - 1);
    const int32_t type = i < m_types.typeOfTurbine.size() ? m_types.typeOfTurbine[i] : 0;
    OutputLine(dc, Fmt("%4ld|%11ld|%11ld|%9ld|%8ld", long(r->m_nIdent), long(r->m_nEasting),
                       long(r->m_nNorthing),
                       long(ListingAltitude(m_pView, r->m_nEasting, r->m_nNorthing)), long(type)));
    // A break and not a return, so that the column flag below is still cleared.
    if (RangeDone()) break;
  }
  m_bColumnSeparators = false;
}

void CQVLayoutPrint::PrintAnemometers(plat::DC* dc) {
  const CLayout* a = m_pLayout->FindLayout("ANEMOMETERS");
  if (!a || a->GetCount() < 1) return;
  OutputLine(dc, Fmt("Number of Anemometers     : %ld", long(a->GetCount())));
  OutputLine(dc, "");
  m_bColumnSeparators = true;
  OutputLine(dc, "  ID    |Easting   |Northing |Altitude");
  for (int p : SortByIdent(a)) {
    const CLocation* r = a->GetAt(p);
    OutputLine(dc, Fmt("%4ld|%11ld|%11ld|%9ld", long(r->m_nIdent), long(r->m_nEasting),
                       long(r->m_nNorthing),
                       long(ListingAltitude(m_pView, r->m_nEasting, r->m_nNorthing))));
  }
  m_bColumnSeparators = false;
}

void CQVLayoutPrint::PrintHouses(plat::DC* dc) {
  const CLayout* h = m_pLayout->FindLayout("HOUSES");
  if (!h || h->GetCount() < 1) return;
  // Levels are the last run's, one per house; a layout with other houses gets none.
  const bool noise = !m_levels.empty() && m_levels.size() == size_t(h->GetCount());
  OutputLine(dc, Fmt("Number of Houses          : %ld", long(h->GetCount())));
  OutputLine(dc, "");
  m_bColumnSeparators = true;
  std::string heading =
      "  ID    |Easting   |Northing |Altitude|No of Windows |Porosity|Receiver Height";
  if (noise) heading += "|Noise (db)";
  OutputLine(dc, heading);
  for (int p : SortByIdent(h)) {
    const CLocation* r = h->GetAt(p);
    const CQVNoiseReceiver* rec = HouseNoiseReceiver(r);
    const std::string porosity =
        rec && rec->m_bUsePorosity ? Fmt("%7.3f", double(rec->m_fPorosity)) : "default";
    const std::string height =
        rec && rec->m_bUseHeight ? Fmt("%7.2f", double(rec->m_fHeight)) : "default";
    std::string line =
        Fmt("%4ld|%11ld|%11ld|%9ld|%13ld  |%s  |%s", long(r->m_nIdent), long(r->m_nEasting),
            long(r->m_nNorthing), long(ListingAltitude(m_pView, r->m_nEasting, r->m_nNorthing)),
            long(r->m_objectList.CountWindows()), porosity.c_str(), height.c_str());
    // Levels follow the layout order, so the position picks the level and not the house's ID: the
    // house at position 2 takes m_levels[1] wherever the sort puts it.
    if (noise) line += Fmt("|%12.2f", double(m_levels[size_t(p - 1)]));
    OutputLine(dc, line);
  }
  m_bColumnSeparators = false;
}

void CQVLayoutPrint::PrintWindows(plat::DC* dc) {
  const CLayout* h = m_pLayout->FindLayout("HOUSES");
  if (!h || h->GetCount() < 1) return;
  const int32_t total = CountAllWindows(h);
  OutputLine(dc, Fmt("Number of Windows         : %ld", long(total)));
  OutputLine(dc, "");
  m_bColumnSeparators = true;
  OutputLine(dc, "  No|House   |East  |North|Direction   |Tilt  |Width  |Depth |Height");
  int32_t written = 0;
  // written counts across all houses so that only the last window passes true to OutputLine, and
  // only in output mode 2: with 5 windows, the fifth call. CountAllWindows and ForEachWindow have
  // to agree on the windows they visit for this to work.
  ForEachWindow(h, [&](const CLocation& house, int32_t number, const CQVWindow& w) {
    ++written;
    OutputLine(
        dc,
        Fmt("%4ld|%5ld|%7ld|%7ld|%9.2f|%7.2f|%7.2f|%7.2f|%7.2f", long(number), long(house.m_nIdent),
            long(w.m_nEasting), long(w.m_nNorthing), double(w.m_fDirection), double(w.m_fTilt),
            double(w.m_fWidth), double(w.m_fDepth), double(w.m_fHeight)),
        m_nOutputMode == 2 && written == total);
  });
  m_bColumnSeparators = false;
}
