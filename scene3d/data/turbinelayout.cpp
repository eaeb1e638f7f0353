/*
 * Reads turbine positions from a layout file into a group of Turbine nodes, with one reader for
 * format 3 and another for format 4. OnOpenDocument picks the reader from the first line, and both
 * readers fill the same turbine count and group. Each turbine takes either the wind farm's single
 * data file or the one its layout names, depending on the flag given to the constructor. A failed
 * parse empties the object, whereas a layout without turbines or with missing data files is
 * reported separately.
 */
#include "scene3d/data/turbinelayout.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/datastream.h"
#include "foundation/files/stdiofile.h"
#include "scene3d/data/keyedfile.h"
#include "scene3d/data/sceneobjects.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

namespace qv {

Turbine::Turbine() : Node(1, kTurbineType, "Turbine", 0, 0.0, 0.0) {
  SymbolStyle s = Symbol();
  s.Visible = 1;
  s.Enabled = 1;
  s.Kind = 13;
  s.Colour = 0xFFFFFFFF;
}

}  // namespace qv

namespace {

// Line ends are stripped only from the back, blanks and tabs from both sides. Text of nothing but
// blanks becomes empty, which the readers count as no data file.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n'))
    text.pop_back();
  size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  return text.substr(start);
}

// Reads lines up to and including the tag; false at the end of the data.
bool SkipPast(CDataStream& ds, const char* tag) {
  std::string key;
  while (ds.InputLine(key)) {
    if (key == tag) return true;
  }
  return false;
}

bool ReadHeader(CDataStream& ds, CDataHeader& header) {
  return ds.IsNextKey("[HEADER]") ? header.Input(ds) : header.InputFields(ds);
}

// A count that must fit the turbine number.
bool ReadNumber(CDataStream& ds, const char* key, int64_t& n) {
  // The count is read as 64 bits and limited here, so the later casts to the 32-bit m_nNumber keep
  // its value.
  return qv3d::ReadCount(ds, key, n) && n <= std::numeric_limits<int32_t>::max();
}

}  // namespace

TurbineLayout::TurbineLayout(const std::string& layoutPath, const std::string& turbineFile,
                             bool useTurbineFile)
    : m_strLayoutPath(layoutPath), m_strTurbineFile(turbineFile), m_bUseTurbineFile(useTurbineFile) {}

TurbineLayout::~TurbineLayout() {
  m_strLayoutPath.clear();
  m_strTurbineFile.clear();
  m_Header.Clear();
}

bool TurbineLayout::OnOpenDocument(const std::string& path) {
  qvio::StdioFile file;
  // A file that cannot be opened leaves the path and turbines of an earlier read as they were.
  if (!qv3d::OpenToRead(file, path, "TurbineLayout::OnOpenDocument()")) return false;
  m_strLayoutPath = path;
  m_nNumber = 0;
  m_pTurbines = nullptr;
  CDataStream ds(file, CDataStream::load);
  bool ok = ds.InputFirstLine("[QVLAYOUT]");
  // Format 3 is taken with whatever minor number it has, while format 4 must pass the check for
  // 4.0 to 4.2.
  if (ok && ds.m_nFormatMajor == 3)
    ok = TextInputRel3(ds);
  else if (ok && qv3d::FormatIn(ds, 4, 0, 2))
    ok = TextInputRel4(ds);
  else
    ok = false;
  // A value can be refused although the reader returned true, so both are tested. When only
  // CheckData fails, its own error stands and the path is kept.
  if (ok && !ds.IsValueRefused()) return CheckData() && m_pTurbines;
  // The message names the layout path, so it comes before the clearing. The turbine file and its
  // flag are cleared too, so a later open on this object no longer has the constructor's choice.
  qv3d::SetReadError(ds, 4, 2, "This is not a Quorvane layout file or it has been corrupted.",
                     "\n\nFailure caused by line:\n", m_strLayoutPath);
  m_strLayoutPath.clear();
  m_strTurbineFile.clear();
  m_bUseTurbineFile = false;
  m_nNumber = 0;
  m_pTurbines = nullptr;
  return false;
}

bool TurbineLayout::CheckData() {
  // This is the declared count. The readers set it only when it is above zero, so a layout with no
  // turbines block also ends up here with 0.
  if (m_nNumber > 0) return true;
  GetErrorList().SetError(19005, m_strLayoutPath.c_str(), "TurbineLayout::CheckData()");
  return false;
}

void TurbineLayout::ReportMissingData(int64_t withData, const char* place) {
  // With 5 turbines of which 3 have a file, one 19006 is recorded for the whole layout, and the
  // reader still returns true.
  if (withData < m_nNumber) GetErrorList().SetError(19006, m_strLayoutPath.c_str(), place);
}

// Adds one turbine to m_pTurbines, which the caller must have created, and raises withData when it
// has a data file. Type, altitude, height and label are read to get past them but are not kept.
bool TurbineLayout::ReadLocation(CDataStream& ds, int64_t& withData) {
  int32_t ident = 0, type = 0, easting = 0, northing = 0, altitude = 0, height = 0;
  std::string label, file;
  if (!ds.InputTag("[LOCATION]") || !ds.ReadInt("Ident", ident, qvfile::FieldKind::code) || !ds.ReadInt("Type", type, qvfile::FieldKind::code) ||
      !ds.ReadInt("Easting", easting, qvfile::FieldKind::metres) || !ds.ReadInt("Northing", northing, qvfile::FieldKind::metres) ||
      !ds.ReadInt("Altitude", altitude, qvfile::FieldKind::metres) || !ds.ReadInt("Height", height, qvfile::FieldKind::metres) ||
      !ds.InputString("Label", label) || !ds.InputString("File", file) ||
      !SkipPast(ds, "[ENDLOCATION]"))
    return false;
  smrt::ref_ptr<qv::Turbine> t = new qv::Turbine;
  // Whole metres become units here: an easting of 412350 is stored as 41235000.
  t->X() = t->ToUnits(easting);
  t->Y() = t->ToUnits(northing);
  t->Ident() = ident;
  // With the single file chosen, the name in the layout is ignored. If that single file is empty,
  // no turbine counts as having data.
  t->File() = m_bUseTurbineFile ? m_strTurbineFile : Trimmed(file);
  if (!t->File().empty()) ++withData;
  m_pTurbines->AddChild(t.get());
  return true;
}

bool TurbineLayout::TextInputRel4(CDataStream& ds) {
  if (!ReadHeader(ds, m_Header)) return false;
  std::string key;
  while (ds.InputLine(key)) {
    if (key == "[ENDQVLAYOUT]") return true;
    // Lines of every other block are passed over.
    if (key != "[LAYOUTS]") continue;
    int64_t layouts = 0;
    // Reads the layouts in turn until the first TURBINES section with a positive count, which ends
    // the whole read. Sections of other kinds are skipped to their end tag.
    if (!qv3d::ReadCount(ds, "NoOfLayouts", layouts)) return false;
    for (int64_t i = 0; i < layouts; ++i) {
      std::string section;
      if (!ds.InputTag("[LAYOUT]") || !ds.InputString("Section", section)) return false;
      if (Trimmed(section) != "TURBINES") {
        if (!SkipPast(ds, "[ENDLAYOUT]")) return false;
        continue;
      }
      int64_t number = 0;
      if (!ReadNumber(ds, "Number", number)) return false;
      // No turbines: the loop ends here and the next line is not the end of the layouts.
      if (number <= 0) break;
      // The count and group are set before the locations, since ReadLocation adds to the group and
      // ReportMissingData compares with the count. If a location fails, OnOpenDocument drops the
      // partly filled group.
      m_nNumber = static_cast<int32_t>(number);
      m_pTurbines = new qv::Group;
      int64_t withData = 0;
      for (int64_t k = 0; k < number; ++k)
        if (!ReadLocation(ds, withData)) return false;
      // The rest of the file is not needed.
      ReportMissingData(withData, "TurbineLayout::TextInputRel4()");
      return true;
    }
    if (!ds.InputTag("[ENDLAYOUTS]")) return false;
  }
  // Data that ends without the closing tag is accepted; with no turbines found, CheckData then
  // reports 19005.
  return true;
}

bool TurbineLayout::TextInputRel3(CDataStream& ds) {
  if (!ReadHeader(ds, m_Header)) return false;
  // Without a turbines block the read succeeds with no turbines.
  if (!SkipPast(ds, "[TURBINES]")) return true;
  int64_t typeCount = 0;
  if (!qv3d::ReadCount(ds, "TypeCount", typeCount)) return false;
  std::vector<std::string> types;
  if (typeCount > 0) {
    // The TypeData line is expected only when there are types to list.
    if (!ds.InputKeyLine("TypeData")) return false;
    // Each type has its own line, so a damaged count fails at the end of the data.
    for (int64_t i = 0; i < typeCount; ++i) {
      std::string type;
      if (!ds.InputString("Type", type)) return false;
      types.push_back(Trimmed(type));
    }
  }
  int64_t number = 0;
  std::string origin;
  if (!ReadNumber(ds, "Number", number) || !ds.InputString("Origin", origin)) return false;
  long ox = 0, oy = 0;
  double o[2] = {};
  // The text is scanned as doubles for the number check and again below as whole metres for the
  // values used. An empty origin makes sscanf return a negative result, hence the test before the
  // cast to size_t.
  const int origins = std::sscanf(origin.c_str(), "%lf %lf", &o[0], &o[1]);
  if (!ds.TakeNumbers(qvfile::FieldKind::metres, o, origins > 0 ? size_t(origins) : 0))
    return false;
  std::sscanf(origin.c_str(), "%ld %ld", &ox, &oy);
  if (number <= 0) return true;
  m_nNumber = static_cast<int32_t>(number);
  m_pTurbines = new qv::Group;
  int64_t withData = 0;
  for (int64_t k = 0; k < number; ++k) {
    std::string value;
    if (!ds.InputString("Location", value)) return false;
    double d[4] = {};
    // Up to four numbers are easting, northing, type and ident. The first two are checked as
    // metres and the rest as codes, and those absent from the line stay 0.
    const size_t got = size_t(std::max(0, std::sscanf(value.c_str(), "%lf %lf %lf %lf", &d[0],
                                                      &d[1], &d[2], &d[3])));
    if (!ds.TakeNumbers(qvfile::FieldKind::metres, d, std::min<size_t>(got, 2)) ||
        (got > 2 && !ds.TakeNumbers(qvfile::FieldKind::code, d + 2, got - 2)))
      return false;
    long e = 0, n = 0, type = 0, ident = 0;
    std::sscanf(value.c_str(), "%ld %ld %ld %ld", &e, &n, &type, &ident);
    smrt::ref_ptr<qv::Turbine> t = new qv::Turbine;
    // Locations are offsets from the origin: origin "400000 300000" and location "1250 -300 2 7"
    // give 401250 east, 299700 north, the second type and ident 7. Adding as doubles keeps the sum
    // from overflowing a 32-bit long.
    t->X() = t->ToUnits(static_cast<double>(ox) + static_cast<double>(e));
    t->Y() = t->ToUnits(static_cast<double>(oy) + static_cast<double>(n));
    t->Ident() = static_cast<int32_t>(ident);
    if (m_bUseTurbineFile)
      t->File() = m_strTurbineFile;
    else if (type >= 1 && static_cast<size_t>(type) <= types.size())
      t->File() = types[static_cast<size_t>(type - 1)];
    if (!t->File().empty()) ++withData;
    m_pTurbines->AddChild(t.get());
  }
  // The place named is the one the format 4 reader gives.
  ReportMissingData(withData, "TurbineLayout::TextInputRel4()");
  return true;
}
