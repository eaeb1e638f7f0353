/*
 * Keeps one section's locations, such as turbines or houses, in an ordered list and reads and
 * writes them as text in format releases 3, 4 and 5. Positions passed in count from 1, while the
 * shared cursor m_nCursor is a zero-based index, -1 when unset, which lookups move and
 * GetNextLocation walks. AddLocation and InsertLocation number new records from m_nHighestIdent
 * and widen the extents; both readers go through AddLocation. SerializeText picks the reader or
 * writer by the stream's format. The wind-aligned list is a separate, derived set that is rebuilt
 * on request.
 */
#include "datadocs/layout/layout.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/settingsio.h"
#include "datadocs/turbines/wturblist.h"
#include "foundation/files/datastream.h"
#include "foundation/files/saturate.h"
#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

struct SectionEntry {
  const char* name;
  int32_t code;
};
constexpr SectionEntry kSections[] = {
    {"TURBINES", 1001},  {"ANEMOMETERS", 1002}, {"HOUSES", 1003},     {"BUILDINGS", 1004},
    {"TREES", 1005},     {"VIEWPOINTS", 1006},  {"LOCATORS", 1007},   {"TARGETS", 1008},
    {"MODELS", 1009},    {"TEXTBOXES", 1010},   {"FEATURES", 2001},   {"OPTBOUNDS", 2002},
    {"ANIMATIONS", 2003}, {"FORESTS", 2004},    {"HEDGES", 2005},     {"TRACKS", 3001},
};

int32_t ToInt32(double v) {
  // Truncation toward zero, kept inside the 32-bit range.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace

void TextOutputLayouts(CDataStream& s, const std::vector<std::unique_ptr<CLayout>>& groups,
                       void (*check)(const CLayout&, void*), void* context) {
  // No groups means no block at all, not an empty one, while TextInputLayouts fails without the
  // [LAYOUTS] tag; a reader has to look for the tag first.
  if (groups.empty()) return;
  s.OutputTag("[LAYOUTS]");
  s.OutputInt("NoOfLayouts", "%ld", static_cast<int32_t>(groups.size()));
  for (const auto& g : groups) {
    g->SerializeText(s);
    if (check) check(*g, context);
  }
  s.OutputTag("[ENDLAYOUTS]");
}

bool TextInputLayouts(CDataStream& s, std::vector<std::unique_ptr<CLayout>>& groups,
                      const std::string& folder) {
  int32_t count = 0;
  if (!s.InputTag("[LAYOUTS]") || !s.ReadInt("NoOfLayouts", count, qvfile::FieldKind::count)) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto g = std::make_unique<CLayout>();
    if (!g->SerializeText(s)) return false;
    g->SetFolder(folder);
    groups.push_back(std::move(g));
  }
  return s.InputTag("[ENDLAYOUTS]");
}

// The match is exact, so "Turbines" gives 0 like any unlisted name; TextInputRel3 turns its tag
// into capitals before it gets here.
int32_t SectionCodeForName(const std::string& name) {
  for (const auto& s : kSections)
    if (name == s.name) return s.code;
  return 0;
}

CLayout::~CLayout() { Clear(); }

void ReportDroppedObjects(const std::string& path,
                          const std::vector<std::unique_ptr<CLayout>>& groups) {
  std::string lines;
  for (const auto& g : groups)
    for (const auto& d : g->DroppedObjects()) lines += d + "\n";
  if (lines.empty()) return;
  plat::MessageBox(path +
                       "\n\nSome objects of the file could not be read and have been left out:\n\n" +
                       lines,
                   {}, plat::Buttons::Ok, plat::Icon::Exclamation);
}

int32_t CLayout::SetSectionName(const std::string& name) {
  m_strSectionName = name;
  m_nSectionCode = SectionCodeForName(name);
  return m_nSectionCode;
}

CLocation* CLayout::GetAt(int n) const {
  if (n < 1 || n > GetCount()) return nullptr;
  return m_locations[static_cast<size_t>(n - 1)].get();
}

void CLayout::Clear() {
  RemoveAll();
  m_strSectionName.clear();
  m_nHighestIdent = 0;
  m_nMaxEasting = m_nMinEasting = m_nMinNorthing = m_nMaxNorthing = 0;
  m_nSectionCode = 0;
}

// Unlike Clear, this keeps the section, the extents and the highest ident, so numbering goes on
// after the removed records instead of starting at 1.
void CLayout::RemoveAll() {
  m_locations.clear();
  m_windAligned.clear();
  m_nCursor = -1;
}

void CLayout::Widen(int32_t e, int32_t n) {
  // A highest ident of 0 marks a layout with no locations yet, so this must run before the new
  // ident is recorded. The first point sets all four limits: 100,200 and then 50,300 give eastings
  // 50 to 100 and northings 200 to 300.
  if (m_nHighestIdent == 0) {
    m_nMaxEasting = m_nMinEasting = e;
    m_nMaxNorthing = m_nMinNorthing = n;
    return;
  }
  m_nMaxEasting = std::max(m_nMaxEasting, e);
  m_nMinEasting = std::min(m_nMinEasting, e);
  m_nMaxNorthing = std::max(m_nMaxNorthing, n);
  m_nMinNorthing = std::min(m_nMinNorthing, n);
}

// Ident 0 asks for the next number: with 7 as the highest, the new record gets 8. A given ident is
// used as it stands, with no test for duplicates, and raises the highest if it is larger.
CLocation* CLayout::AddLocation(int32_t easting, int32_t northing, int32_t ident,
                                const char* label) {
  Widen(easting, northing);
  // Identifiers come from files: after the highest one a file can hold, new ones stay there.
  if (ident == 0) ident = SaturatingAdd(m_nHighestIdent, 1);
  if (ident > m_nHighestIdent) m_nHighestIdent = ident;
  m_locations.push_back(std::make_unique<CLocation>(easting, northing, m_nSectionCode, ident,
                                                    label ? std::string(label) : std::string()));
  return m_locations.back().get();
}

CLocation* CLayout::InsertLocation(int position, int32_t easting, int32_t northing) {
  Widen(easting, northing);
  int32_t ident = SaturatingAdd(m_nHighestIdent, 1);
  m_nHighestIdent = ident;
  auto rec = std::make_unique<CLocation>(easting, northing, m_nSectionCode, ident);
  CLocation* p = rec.get();
  // The new record goes behind the given position: in a list of three, 1 makes it the second, 0 or
  // less the first, and 3 or more the last.
  size_t at;
  if (position < 1) at = 0;
  else if (position < GetCount()) at = static_cast<size_t>(position);
  else at = m_locations.size();
  // The cursor is an index, so it moves up with the records behind the insertion and still names
  // the same location.
  if (m_nCursor >= 0 && static_cast<size_t>(m_nCursor) >= at) ++m_nCursor;
  m_locations.insert(m_locations.begin() + static_cast<std::ptrdiff_t>(at), std::move(rec));
  return p;
}

int32_t CLayout::SetLocationData(int n, int32_t easting, int32_t northing, int32_t ident,
                                 const char* label) {
  CLocation* r = GetAt(n);
  if (!r) return 0;
  m_nCursor = n - 1;
  r->m_nEasting = easting;
  r->m_nNorthing = northing;
  r->m_nType = m_nSectionCode;
  if (ident != 0) {
    r->m_nIdent = ident;
    if (ident > m_nHighestIdent) m_nHighestIdent = ident;
  }
  if (label) r->m_strLabel = label;
  return r->m_nIdent;
}

int32_t CLayout::SetLocationPosition(int n, int32_t easting, int32_t northing) {
  CLocation* r = GetAt(n);
  if (!r) return 0;
  m_nCursor = n - 1;
  r->m_nEasting = easting;
  r->m_nNorthing = northing;
  return r->m_nIdent;
}

int32_t CLayout::GetLocation(int n, int32_t& easting, int32_t& northing) {
  if (n < 1 || n > GetCount()) {
    easting = northing = 0;
    return 0;
  }
  m_nCursor = n - 1;
  return GetNextLocation(easting, northing);
}

int32_t CLayout::GetNextLocation(int32_t& easting, int32_t& northing) {
  if (m_nCursor < 0) m_nCursor = 0;
  if (m_nCursor >= GetCount()) {
    m_nCursor = -1;
    easting = northing = 0;
    return 0;
  }
  const CLocation* r = m_locations[static_cast<size_t>(m_nCursor)].get();
  easting = r->m_nEasting;
  northing = r->m_nNorthing;
  ++m_nCursor;
  // After the last location the cursor goes back to -1, and the next call starts over with the
  // first. A loop over a non-empty list therefore has to count its calls by GetCount(), as 0 is
  // not returned at the end.
  if (m_nCursor >= GetCount()) m_nCursor = -1;
  return r->m_nIdent;
}

// Const, yet it moves the cursor onto n itself, so a following GetNextLocation returns n again and
// RemoveCurrentLocation removes n. GetLocation, by contrast, leaves the cursor on the one after,
// if there is one.
int32_t CLayout::GetLocationIdent(int n) const {
  const CLocation* r = GetAt(n);
  if (r) m_nCursor = n - 1;
  return r ? r->m_nIdent : 0;
}

std::string CLayout::GetLocationLabel(int n) const {
  const CLocation* r = GetAt(n);
  if (r) m_nCursor = n - 1;
  return r ? r->m_strLabel : std::string();
}

CLocationRect CLayout::GetLocationRect(int n) const {
  const CLocation* r = GetAt(n);
  if (r) m_nCursor = n - 1;
  if (!r) return {};
  // m_rect is held relative to its location and is shifted to map coordinates here: left -5 and
  // right 5 at easting 1000 give 995 and 1005.
  CLocationRect rc = r->m_rect;
  rc.left += r->m_nEasting;
  rc.right += r->m_nEasting;
  rc.top += r->m_nNorthing;
  rc.bottom += r->m_nNorthing;
  return rc;
}

bool CLayout::RemoveAt(int n) {
  if (n < 1 || n > GetCount()) return false;
  m_locations.erase(m_locations.begin() + (n - 1));
  m_nCursor = -1;
  return true;
}

int32_t CLayout::RemoveCurrentLocation() {
  if (m_nCursor < 0 || m_nCursor >= GetCount()) return 0;
  int32_t ident = m_locations[static_cast<size_t>(m_nCursor)]->m_nIdent;
  m_locations.erase(m_locations.begin() + m_nCursor);
  m_nCursor = -1;
  return ident;
}

int CLayout::CountWithoutFile() const {
  return static_cast<int>(std::count_if(m_locations.begin(), m_locations.end(),
                                        [](const auto& r) { return r->m_strFile.empty(); }));
}

int CLayout::CountOutsideBounds(const CLayoutBounds* b) const {
  if (!b) return 0;
  int n = 0;
  for (const auto& r : m_locations)
    if (r->m_nEasting < b->west || r->m_nEasting > b->east || r->m_nNorthing < b->south ||
        r->m_nNorthing > b->north)
      ++n;
  return n;
}

int CLayout::CountOutsideRegion(const CMapRegion* region) const {
  if (!region) return 0;
  CLayoutBounds b{region->GetXMin(), region->GetYMin(), region->GetXMax(), region->GetYMax()};
  return CountOutsideBounds(&b);
}

std::string CLayout::GetLocationFullPath(int n) const {
  const CLocation* r = GetAt(n);
  if (!r) return {};
  if (m_strFolder.empty()) return r->m_strFile;
  return qvdd::FullPath(m_strFolder, r->m_strFile);
}

std::string CLayout::GetLocationRelativePath(int n) const {
  const CLocation* r = GetAt(n);
  if (!r) return {};
  if (m_strFolder.empty()) return r->m_strFile;
  return qvdd::RelativePath(m_strFolder, r->m_strFile);
}

// The list gets one entry for every location, empty paths included, so entry i - 1 belongs to
// position i. TextOutputRel3 relies on this when it asks for types by position. The return value
// counts only the locations with a path.
int CLayout::GetFileList(std::vector<std::string>* list) const {
  int n = 0;
  for (int i = 1; i <= GetCount(); ++i) {
    std::string p = GetLocationFullPath(i);
    if (!p.empty()) ++n;
    if (list) list->push_back(p);
  }
  return n;
}

void CLayout::SaveIdents() {
  int32_t i = 0;
  for (auto& r : m_locations) {
    r->m_nOldIdent = r->m_nIdent;
    r->m_nIdent = ++i;
  }
  m_nHighestIdent = i;
}

// Starts a renumbering by picks: a negative ident marks a location not picked yet.
// MoveLocationToEnd then gives the picked ones their numbers, and RestoreNegativeIdents turns the
// rest positive again. The old idents are cleared because a negative one there marks a picked
// record.
void CLayout::NegateIdents() {
  for (auto& r : m_locations) {
    r->m_nIdent = -r->m_nIdent;
    r->m_nOldIdent = 0;
  }
  m_nHighestIdent = 0;
}

// Returns 1 when the location was moved, 0 when nothing changed and -1 when a pick was undone.
// From idents -1, -2, -3, picking position 2 with ident 1 gives -1, -3, 1, the old ident being -2.
// Calling it again for position 3 undoes that and gives -2, -1, -3.
int CLayout::MoveLocationToEnd(int n, int32_t ident) {
  if (n < 1 || n > GetCount()) return 0;
  size_t i = static_cast<size_t>(n - 1);
  CLocation* r = m_locations[i].get();
  // A negative old ident means already picked; only the last of the list can be undone, so picks
  // are taken back in reverse order.
  if (r->m_nOldIdent < 0) {
    if (n != GetCount()) return 0;
    // Undo the last pick: back to the head with its negative ident.
    auto rec = std::move(m_locations[i]);
    m_locations.erase(m_locations.begin() + static_cast<std::ptrdiff_t>(i));
    rec->m_nIdent = rec->m_nOldIdent;
    rec->m_nOldIdent = 0;
    m_locations.insert(m_locations.begin(), std::move(rec));
    --m_nHighestIdent;
    m_nCursor = -1;
    return -1;
  }
  auto rec = std::move(m_locations[i]);
  m_locations.erase(m_locations.begin() + static_cast<std::ptrdiff_t>(i));
  m_locations.push_back(std::move(rec));
  m_nCursor = -1;
  if (ident == 0) return 1;
  r->m_nOldIdent = r->m_nIdent;
  r->m_nIdent = ident;
  if (ident > m_nHighestIdent) m_nHighestIdent = ident;
  return 1;
}

void CLayout::RestoreNegativeIdents() {
  for (auto& r : m_locations) {
    if (r->m_nIdent < 0) r->m_nIdent = -r->m_nIdent;
    r->m_nOldIdent = 0;
    m_nHighestIdent = std::max(m_nHighestIdent, r->m_nIdent);
  }
}

// With five locations, position 3 and first 10 give the last three 10, 11 and 12; the first two
// keep their idents. A position below 1 counts as 1.
void CLayout::RenumberFrom(int position, int32_t first) {
  int32_t next = first;
  for (int i = std::max(position, 1); i <= GetCount(); ++i) {
    CLocation* r = GetAt(i);
    r->m_nOldIdent = r->m_nIdent;
    r->m_nIdent = next++;
  }
  m_nHighestIdent = next - 1;
}

void CLayout::BuildWindAlignedEntries(float direction, float x, float y,
                                      std::vector<CWindAlignedEntry>& out) const {
  out.resize(m_locations.size());
  // Turns the map so that x runs downwind: at 270 degrees the angle is 0 and x is the distance
  // east, at 0 degrees x is the negative of the distance north. A location 100 m north then gets x
  // = -10000 in hundredths of a metre, and the ascending sort puts it ahead of one at the
  // reference point.
  const double angle = (static_cast<double>(direction) - 270.0) * 0.0174532925199433;
  const double c = std::cos(angle), s = std::sin(angle);
  int32_t pos = 0;
  for (const auto& r : m_locations) {
    const double dx = static_cast<double>(r->m_nEasting) - static_cast<double>(x);
    const double dy = static_cast<double>(r->m_nNorthing) - static_cast<double>(y);
    CWindAlignedEntry& w = out[static_cast<size_t>(pos)];
    w.x = ToInt32((dx * c - dy * s) * 100.0);
    w.y = ToInt32((dx * s + dy * c) * 100.0);
    // This is the one-based list position, not the location's own ident, so a sorted entry still
    // leads back to its record through GetAt.
    w.ident = ++pos;
  }
  // A stable sort gives the order of the neighbour-swapping passes: ascending easting,
  // equal eastings in list order.
  std::stable_sort(out.begin(), out.end(),
                   [](const CWindAlignedEntry& a, const CWindAlignedEntry& b) { return a.x < b.x; });
}

void CLayout::BuildWindAlignedList(float direction, float x, float y) {
  if (m_locations.empty()) return;
  std::vector<CWindAlignedEntry> entries;
  BuildWindAlignedEntries(direction, x, y, entries);
  // The records of the last build are reused: the yield calculation rebuilds the list
  // for every direction.
  if (m_windAligned.size() != m_locations.size()) {
    m_windAligned.clear();
    m_windAligned.reserve(m_locations.size());
    for (size_t i = 0; i < m_locations.size(); ++i)
      m_windAligned.push_back(std::make_unique<CLocation>(0, 0, m_nSectionCode, 0));
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    // These records only borrow the CLocation type: their easting and northing are rotated
    // distances in hundredths of a metre. They are not updated when locations are added or moved,
    // so the list has to be built again after such a change.
    CLocation& w = *m_windAligned[i];
    w.m_nEasting = entries[i].x;
    w.m_nNorthing = entries[i].y;
    w.m_nType = m_nSectionCode;
    w.m_nIdent = entries[i].ident;
    w.m_strLabel.clear();
  }
}

// The format release must be set on the stream before the call. Releases 4 and 5 share one form;
// release 3 is written here without a house list, so houses get type 0.
bool CLayout::SerializeText(CDataStream& s) {
  const int32_t major = s.m_nFormatMajor;
  if (s.IsLoading()) {
    if (major == 3) return TextInputRel3(s, nullptr);
    if (major == 4 || major == 5) return TextInputRel4(s);
    return false;
  }
  if (major == 3) return TextOutputRel3(s, 0, nullptr);
  if (major == 4 || major == 5) return TextOutputRel4(s);
  plat::MessageBox("Output release number not set - please contact Kelmor");
  return false;
}

// The order of the keys is the file format, since TextInputRel4 asks for them one by one in the
// same order; a change here needs the same change there. The object list is left out when empty
// and is the only optional part.
bool CLayout::TextOutputRel4(CDataStream& s) {
  s.OutputTag("[LAYOUT]");
  s.OutputKey("Section", m_strSectionName);
  s.OutputInt("Number", "%ld", GetCount());
  for (auto& r : m_locations) {
    s.OutputTag("[LOCATION]");
    s.OutputInt("Ident", "%d", r->m_nIdent);
    s.OutputInt("Type", "%d", r->m_nType);
    s.OutputInt("Easting", "%d", r->m_nEasting);
    s.OutputInt("Northing", "%d", r->m_nNorthing);
    s.OutputInt("Altitude", "%d", r->m_nAltitude);
    s.OutputInt("Height", "%d", r->m_nHeight);
    s.OutputKey("Label", r->m_strLabel);
    s.OutputKey("File", r->m_strFile);
    if (!r->m_objectList.IsEmpty()) r->m_objectList.TextOutput(s);
    s.OutputTag("[ENDLOCATION]");
  }
  s.OutputTag("[ENDLAYOUT]");
  return true;
}

bool CLayout::TextInputRel4(CDataStream& s) {
  m_dropped.clear();
  std::string name;
  int32_t number = 0;
  if (!s.InputTag("[LAYOUT]") || !s.InputString("Section", name)) return false;
  SetSectionName(name);
  if (!s.ReadInt("Number", number, qvfile::FieldKind::count)) return false;
  // Back to 0 so that the first location read starts the extents afresh.
  m_nHighestIdent = 0;
  for (int32_t i = 0; i < number; ++i) {
    int32_t ident = 0, type = 0, e = 0, n = 0, alt = 0, h = 0;
    std::string label, file;
    if (!s.InputTag("[LOCATION]") || !s.ReadInt("Ident", ident, qvfile::FieldKind::code) || !s.ReadInt("Type", type, qvfile::FieldKind::code) ||
        !s.ReadInt("Easting", e, qvfile::FieldKind::metres) || !s.ReadInt("Northing", n, qvfile::FieldKind::metres) || !s.ReadInt("Altitude", alt, qvfile::FieldKind::metres) ||
        !s.ReadInt("Height", h, qvfile::FieldKind::metres) || !s.InputString("Label", label) || !s.InputString("File", file))
      return false;
    // The record is added with an automatic number, which a positive ident from the file replaces;
    // 0 or a negative one keeps the automatic number. The Type read is not used, as AddLocation
    // takes the type from the section.
    CLocation* r = AddLocation(e, n, 0, nullptr);
    if (ident > 0) {
      r->m_nIdent = ident;
      if (ident > m_nHighestIdent) m_nHighestIdent = ident;
    }
    r->m_nAltitude = alt;
    r->m_nHeight = h;
    r->m_strLabel = label;
    r->m_strFile = file;
    // Objects the list had to drop do not fail the read; they are collected as lines for
    // ReportDroppedObjects, each opening with the section and ident, as in "TURBINES 3: ".
    if (s.IsNextKey("[OBJECTLIST]")) {
      r->m_objectList.TextInput(s);
      for (const auto& d : r->m_objectList.DroppedObjects())
        m_dropped.push_back(qvdd::Fmt("%s %d: %s", m_strSectionName.c_str(), r->m_nIdent, d.c_str()));
    }
    if (!s.InputTag("[ENDLOCATION]")) return false;
  }
  return s.InputTag("[ENDLAYOUT]");
}

// The type column of each release 3 location points into the table written here. Turbines list
// file names (TypeData 1), houses the numbers 1 to typeCount (TypeData 4), and other sections or
// empty ones write a count of 0.
void CLayout::TextOutputTypeData(CDataStream& s, int32_t typeCount,
                                 const std::vector<std::string>& typeNames) {
  if (typeCount <= 0 || m_locations.empty() || m_strSectionName == "ANEMOMETERS") {
    s.OutputKey("TypeCount", "0");
    return;
  }
  if (m_strSectionName == "TURBINES") {
    s.OutputInt("TypeCount", "%ld", static_cast<int32_t>(typeNames.size()));
    if (!typeNames.empty()) {
      s.OutputKey("TypeData", "1");
      for (const auto& t : typeNames) s.OutputKey("Type", t);
    }
    return;
  }
  if (m_strSectionName == "HOUSES") {
    s.OutputInt("TypeCount", "%ld", typeCount);
    s.OutputKey("TypeData", "4");
    for (int32_t i = 1; i <= typeCount; ++i) s.OutputInt("Type", "%ld", i);
    return;
  }
  s.OutputKey("TypeCount", "0");
}

bool CLayout::TextOutputRel3(CDataStream& s, int houseListCount,
                             const std::vector<int32_t>* houseListNumbers) {
  const bool turbines = m_strSectionName == "TURBINES";
  const bool houses = m_strSectionName == "HOUSES";
  if (!turbines && !houses && m_strSectionName != "ANEMOMETERS") return false;
  CWTurbList list;
  std::vector<std::string> typeNames;
  if (turbines) {
    std::vector<std::string> files;
    if (GetFileList(&files) > 0) {
      list.SetTurbineFiles(files);
      if (list.InitFileList() < 1)
        plat::MessageBox("Critical failure in InitFileList() - please contact Kelmor.");
      else
        list.CheckFilesExist();
      typeNames = list.GetTypeFiles();
    }
  }
  s.OutputTag(("[" + m_strSectionName + "]").c_str());
  TextOutputTypeData(s, turbines ? static_cast<int32_t>(typeNames.size()) : houseListCount,
                     typeNames);
  s.OutputInt("Number", "%ld", GetCount());
  s.OutputKey("Origin", "           0           0");
  int pos = 0;
  for (const auto& r : m_locations) {
    ++pos;
    int32_t type = 0;
    if (turbines) type = list.GetTypeIndex(pos);
    else if (houses && houseListNumbers && pos <= static_cast<int>(houseListNumbers->size()))
      type = (*houseListNumbers)[static_cast<size_t>(pos - 1)];
    s.OutputKey("Location", qvdd::Fmt("%12ld %11ld %4ld %4ld %s", static_cast<long>(r->m_nEasting),
                                      static_cast<long>(r->m_nNorthing), static_cast<long>(type),
                                      static_cast<long>(r->m_nIdent), r->m_strLabel.c_str()));
  }
  return true;
}

bool CLayout::TextInputTypeData(CDataStream& s, int32_t& typeCount, int32_t& kind,
                                std::vector<int32_t>& numbers, std::vector<float>& reals,
                                std::vector<std::string>& names) {
  if (!s.ReadInt("TypeCount", typeCount, qvfile::FieldKind::count)) return false;
  if (typeCount <= 0) {
    typeCount = 0;
    return true;
  }
  if (!s.ReadInt("TypeData", kind, qvfile::FieldKind::code)) return false;
  // TypeData decides how each line is read: 1 as a file name, 3 as a real, 2 and 4 as whole
  // numbers. Another kind fails the read.
  if (kind != 1 && kind != 2 && kind != 3 && kind != 4) return false;
  // Each entry needs its own line, so a count beyond the file's lines fails below; the
  // arrays grow with the lines actually read.
  for (int32_t i = 0; i < typeCount; ++i) {
    std::string value;
    if (!s.InputString("Type", value)) return false;
    if (kind == 1) {
      names.push_back(value);
    } else if (kind == 3) {
      float f = 0;
      if (!qvdd::TakeLeading(s, value, {qvfile::FieldKind::factor})) return false;
      std::sscanf(value.c_str(), "%f", &f);
      reals.push_back(f);
    } else {
      int32_t v = 0;
      if (!qvdd::TakeLeading(s, value, {qvfile::FieldKind::code})) return false;
      std::sscanf(value.c_str(), "%d", &v);
      numbers.push_back(v);
    }
  }
  return true;
}

bool CLayout::TextInputRel3(CDataStream& s,
                            const std::vector<std::unique_ptr<CQVObjectList>>* lists) {
  Clear();
  m_dropped.clear();
  if (!qvdd::ReadAnyLine(s)) return false;
  std::string line = s.GetLastLine();
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The tag is the text up to its "]"; the name is the tag without its brackets.
  size_t close = line.find(']');
  std::string tag = close == std::string::npos ? line : line.substr(0, close + 1);
  SetSectionName(tag.size() >= 2 ? tag.substr(1, tag.size() - 2) : std::string(" "));
  int32_t typeCount = 0, kind = 0;
  std::vector<int32_t> numbers;
  std::vector<float> reals;
  std::vector<std::string> names;
  // The type table may be missing; typeCount then stays 0, and a positive type below is cut to 0,
  // which gives no file and no objects. With a table of three, type 5 is read as 3.
  if (s.IsNextKey("TypeCount") &&
      !TextInputTypeData(s, typeCount, kind, numbers, reals, names))
    return false;
  int32_t number = 0;
  std::string origin;
  if (!s.ReadInt("Number", number, qvfile::FieldKind::count) || !s.InputString("Origin", origin)) return false;
  int32_t o[2] = {0, 0};
  if (!qvdd::TakeLeading(s, origin, {qvfile::FieldKind::metres, qvfile::FieldKind::metres}))
    return false;
  qvdd::ScanLongs(origin, o, 2);
  const bool turbines = m_strSectionName == "TURBINES";
  const bool houses = m_strSectionName == "HOUSES";
  for (int32_t i = 0; i < number; ++i) {
    std::string value;
    if (!s.InputString("Location", value) ||
        !qvdd::TakeLeading(s, value, {qvfile::FieldKind::metres, qvfile::FieldKind::metres,
                                      qvfile::FieldKind::code, qvfile::FieldKind::code}))
      return false;
    long e = 0, n = 0, type = 0, ident = 0;
    char label[260] = {0};
    std::sscanf(value.c_str(), "%ld %ld %ld %ld %259s", &e, &n, &type, &ident, label);
    if (type > typeCount) type = typeCount;
    // Stored positions are offsets from the origin, so 1500 with origin 400000 becomes 401500. The
    // sum is made in double and then held to the 32-bit range, so a large value cannot overflow.
    CLocation* r = AddLocation(ToInt32(static_cast<double>(e) + o[0]),
                               ToInt32(static_cast<double>(n) + o[1]), 0, nullptr);
    if (ident > 0 && ident <= std::numeric_limits<int32_t>::max()) {
      r->m_nIdent = static_cast<int32_t>(ident);
      if (r->m_nIdent > m_nHighestIdent) m_nHighestIdent = r->m_nIdent;
      if (label[0]) r->m_strLabel = label;
    }
    if (turbines && type >= 1 && kind == 1 && static_cast<size_t>(type) <= names.size())
      r->m_strFile = names[static_cast<size_t>(type - 1)];
    // For houses the type leads to a number in the table, and the number to an object list with
    // that ID; the first match is copied, so the list itself stays with the caller. A null lists
    // gives houses no objects.
    if (houses && lists && type >= 1 && type <= typeCount && (kind == 2 || kind == 4) &&
        static_cast<size_t>(type) <= numbers.size()) {
      const int32_t id = numbers[static_cast<size_t>(type - 1)];
      for (const auto& l : *lists) {
        if (l && l->m_nObjectListID == id) {
          r->m_objectList.CopyFrom(l.get());
          break;
        }
      }
    }
  }
  for (auto& r : m_locations) r->m_nType = m_nSectionCode;
  return true;
}
