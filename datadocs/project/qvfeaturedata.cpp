/*
 * Holds map features, lines and areas, as runs of vertices in one shared list, and reads and
 * writes them as text files. A feature knows its first vertex, counted from 1, and its count; the
 * runs lie in feature order without gaps, and the editing methods work on the last feature, so
 * that adding vertices moves no other run. InputData calls ReadHeader, then opens the file again
 * for the records. The file key of a feature is an index into the stored names and titles, which
 * grow together.
 */
#include "datadocs/project/qvfeaturedata.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/fieldkind.h"
#include "foundation/files/saturate.h"
#include "mapdata/formats/contourtransform.h"
#include "mapdata/formats/textoutput.h"
#include "platform/messagebox.h"
#include "terrain/contours/gencontour.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// long has 64 bits on some platforms; a number too large is held at the 32-bit bound instead of
// losing its high bits.
int32_t Clamp(long v) { return qvfmt::ClampToInt32(v); }

}  // namespace

CQVFeatureData::CQVFeatureData() = default;
CQVFeatureData::~CQVFeatureData() = default;

void CQVFeatureData::RemoveAll() {
  m_Features.clear();
  m_OldFeatures.clear();
  m_Vertices.Clear();
  m_FileNames.clear();
  m_FileTitles.clear();
  m_strTitle.clear();
  m_nFeatures = 0;
  m_nError = 0;
  m_bEditing = 0;
  m_bModified = 0;
  m_bNotFromFile = 1;
}

void CQVFeatureData::ExtendExtent(int32_t e, int32_t n) {
  // A west of -1 marks an extent without points. A first point (500, 200) sets all four sides;
  // (450, 260) then gives west 450, east 500, south 200 and north 260.
  if (m_nWest == -1) {
    m_nWest = m_nEast = e;
    m_nSouth = m_nNorth = n;
    return;
  }
  m_nWest = std::min(m_nWest, e);
  m_nEast = std::max(m_nEast, e);
  m_nSouth = std::min(m_nSouth, n);
  m_nNorth = std::max(m_nNorth, n);
}

CLocation* CQVFeatureData::AddVertexRecord(int32_t e, int32_t n, int32_t type, int32_t ident) {
  CLocation* r = m_Vertices.AddLocation(e, n, ident);
  r->m_nType = type;
  return r;
}

// Idents run from 1 within each feature, so an insertion or removal in the middle needs them
// written anew. The list's highest ident follows the feature's count.
void CQVFeatureData::Renumber(const CQVFeature& f) {
  for (int32_t i = 0; i < f.m_nCount; ++i)
    if (CLocation* r = m_Vertices.GetAt(f.m_nFirst + i)) r->m_nIdent = i + 1;
  m_Vertices.SetHighestIdent(f.m_nCount);
}

void CQVFeatureData::RecomputeFirsts() {
  int32_t first = 1;
  for (auto& f : m_Features) {
    // Counts of 3, 5 and 2 give firsts 1, 4 and 9. The features must stand in the order of their
    // vertices.
    f->m_nFirst = first;
    first += f->m_nCount;
  }
}

void CQVFeatureData::AddFeature(int32_t e, int32_t n, int32_t type, int32_t value2, int32_t a1,
                                int32_t a2, int32_t a3, int32_t a4) {
  m_bEditing = 1;
  auto f = std::make_unique<CQVFeature>();
  f->m_nCount = 1;
  f->m_nType = type;
  f->m_nValue = 0;
  f->m_nValue2 = value2;
  f->m_nAttribute1 = a1;
  f->m_nAttribute2 = a2;
  f->m_nAttribute3 = a3;
  f->m_nAttribute4 = a4;
  f->m_nFileKey = 0;
  ++m_nFeatures;
  AddVertexRecord(e, n, type, 1);
  // Taken after the vertex was added: the count is then the 1-based place of that vertex.
  f->m_nFirst = m_Vertices.GetCount();
  m_Vertices.SetHighestIdent(1);
  m_Features.push_back(std::move(f));
  ExtendExtent(e, n);
  m_bModified = 1;
}

void CQVFeatureData::StartFeature(const std::string& fileName, const std::string& title,
                                  int32_t fileKey, int32_t e, int32_t n, int32_t type,
                                  int32_t value2, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  AddFeature(e, n, type, value2, a1, a2, a3, a4);
  CQVFeature* f = GetCurrent();
  const int32_t stored = static_cast<int32_t>(m_FileNames.size());
  // With two names stored, key 1 reuses the second, while -1 or 2 stores a third under key 2.
  if (fileKey < 0 || fileKey >= stored) {
    f->m_nFileKey = stored;
    m_FileNames.push_back(fileName);
    m_FileTitles.push_back(title);
    m_strTitle = title.substr(0, kMaxTitle);
  } else {
    f->m_nFileKey = fileKey;
    m_strTitle = m_FileTitles[static_cast<size_t>(fileKey)].substr(0, kMaxTitle);
  }
}

void CQVFeatureData::AddVertex(int32_t e, int32_t n) {
  if (!Editable()) return;
  CQVFeature* f = GetCurrent();
  ++f->m_nCount;
  AddVertexRecord(e, n, vertexEdited, f->m_nCount);
  m_Vertices.SetHighestIdent(f->m_nCount);
  ExtendExtent(e, n);
  m_bModified = 1;
}

void CQVFeatureData::AddVertexWithHeight(int position, int32_t e, int32_t n) {
  if (!Editable()) return;
  CQVFeature* f = GetCurrent();
  // The position counts in the whole list, not in the feature, and must lie in the current run,
  // because only that feature's count grows.
  CLocation* r = m_Vertices.InsertLocation(position, e, n);
  r->m_nType = vertexEdited;
  ++f->m_nCount;
  Renumber(*f);
  ExtendExtent(e, n);
  m_bModified = 1;
}

int32_t CQVFeatureData::RemoveLastVertex(int position) {
  if (!Editable()) return 0;
  m_bModified = 1;
  CQVFeature* f = GetCurrent();
  // A feature does not stay without vertices: removing its only one removes the feature, and the
  // result is 0.
  if (f->m_nCount <= 1) {
    RemoveLastFeature();
    return 0;
  }
  // Only a vertex of the current feature may go, so that the others keep their places.
  if (position < f->m_nFirst || position >= f->m_nFirst + f->m_nCount) return f->m_nCount;
  m_Vertices.RemoveAt(position);
  --f->m_nCount;
  Renumber(*f);
  return f->m_nCount;
}

void CQVFeatureData::RemoveLastFeature() {
  if (m_Features.size() < 2) {
    RemoveAll();
  } else {
    const CQVFeature& last = *m_Features.back();
    // From the back, so that the places still to be removed do not shift.
    for (int32_t i = last.m_nCount - 1; i >= 0; --i) m_Vertices.RemoveAt(last.m_nFirst + i);
    m_Features.pop_back();
    --m_nFeatures;
    m_Vertices.SetHighestIdent(m_Features.back()->m_nCount);
  }
  m_bEditing = 0;
  m_bModified = 1;
}

void CQVFeatureData::BringToFront(size_t index) {
  if (m_Features.empty() || index >= m_Features.size()) return;
  auto f = std::move(m_Features[index]);
  m_Features.erase(m_Features.begin() + static_cast<std::ptrdiff_t>(index));
  // Moving the first vertex to the end brings the next one into its place, so the same position
  // serves each time: a b c d with first 1 and count 2 becomes b c d a, then c d a b.
  for (int32_t i = 0; i < f->m_nCount; ++i) m_Vertices.MoveLocationToEnd(f->m_nFirst, 0);
  m_Features.push_back(std::move(f));
  m_Vertices.SetHighestIdent(m_Features.back()->m_nCount);
  RecomputeFirsts();
  m_bEditing = 1;
}

int32_t CQVFeatureData::GetCurrentType() const {
  const CQVFeature* f = GetCurrent();
  return f ? f->m_nType : 0;
}

int32_t CQVFeatureData::GetCurrentValue() const {
  const CQVFeature* f = GetCurrent();
  return f ? f->m_nValue : 0;
}

void CQVFeatureData::SetCurrentValue(int32_t value) {
  if (CQVFeature* f = GetCurrent()) {
    f->m_nValue = value;
    m_bModified = 1;
  }
}

const CQVFeature* CQVFeatureData::FeatureOfVertex(int n) const {
  for (const auto& f : m_Features)
    if (n >= f->m_nFirst && n < f->m_nFirst + f->m_nCount) return f.get();
  return nullptr;
}

// Sums the mean northing times the easting step of each edge, the last vertex joining the first.
// For (0,0), (0,10), (10,10), (10,0) only the upper edge counts, 10 * 10 = 100. The sign depends
// on the direction of travel, so it is dropped.
double CQVFeatureData::CalcArea(int first, int last) const {
  if (last - first + 1 < 3) return 0.0;
  double sum = 0.0;
  for (int i = first; i <= last; ++i) {
    const CLocation* a = m_Vertices.GetAt(i);
    const CLocation* b = m_Vertices.GetAt(i == last ? first : i + 1);
    if (!a || !b) continue;
    sum += (static_cast<double>(a->m_nNorthing) + b->m_nNorthing) / 2.0 *
           (static_cast<double>(b->m_nEasting) - a->m_nEasting);
  }
  return std::fabs(sum);
}

// Open lines stop at the last vertex; closed ones add the leg back to the first. (0,0), (3,0),
// (3,4) gives 7 open and 3 + 4 + 5 = 12 closed.
double CQVFeatureData::CalcLength(int first, int last, bool closed) const {
  double sum = 0.0;
  const int end = closed ? last : last - 1;
  for (int i = first; i <= end; ++i) {
    const CLocation* a = m_Vertices.GetAt(i);
    const CLocation* b = m_Vertices.GetAt(i == last ? first : i + 1);
    if (!a || !b || a == b) continue;
    double dx = static_cast<double>(b->m_nEasting) - a->m_nEasting;
    double dy = static_cast<double>(b->m_nNorthing) - a->m_nNorthing;
    sum += std::sqrt(dx * dx + dy * dy);
  }
  return sum;
}

// Gives the area of the feature that vertex n belongs to: 0 when it belongs to none, -1 when the
// feature is open.
double CQVFeatureData::GetValueOfVertex(int n) const {
  const CQVFeature* f = FeatureOfVertex(n);
  if (!f) return 0.0;
  if (!f->IsClosed()) return -1.0;
  return CalcArea(f->m_nFirst, f->m_nFirst + f->m_nCount - 1);
}

// Gives the length of the vertex's feature, or its perimeter when closed.
double CQVFeatureData::GetTypeOfVertex(int n) const {
  const CQVFeature* f = FeatureOfVertex(n);
  if (!f) return 0.0;
  return CalcLength(f->m_nFirst, f->m_nFirst + f->m_nCount - 1, f->IsClosed());
}

void CQVFeatureData::MakeFeatureSet(const std::string& path) {
  // Acts only while the data type is still -1, so values read from a file stay. ReadHeader accepts
  // types 1 to 5, so data written with -1 could not be read back.
  if (m_nDataType != -1) return;
  m_nDataType = 3;
  m_nContourType = 1;
  m_fDefaultValue = 1.0f;
  m_nDefaultType = 100;
  if (m_strTitle.empty()) m_strTitle = path.substr(0, kMaxTitle);
}

bool CQVFeatureData::WriteFeatures(const std::string& path, const std::string& title,
                                   int32_t fileKey, const char* where) {
  CFileOutput out;
  if (!out.Begin(path)) {
    int32_t cause = out.Cause() > 0 ? out.Cause() : plat::CauseGeneric;
    plat::MessageBox(GetErrorNumberText(10000 + cause, path.c_str(), where));
    return false;
  }
  // Readers count header lines, so a title is cut at its first line break.
  out.Printf("%s\n", title.substr(0, title.find_first_of("\r\n")).c_str());
  // The two leading digits are the version by which InputData chooses the record columns.
  out.Write("02DATATYPE   CONTYPE    DEFVAL   DEFTYPE\n");
  out.Printf("%10d %9d %9.4f %9d\n", m_nDataType, m_nContourType,
             static_cast<double>(m_fDefaultValue), m_nDefaultType);
  out.Write("      WEST     SOUTH      EAST     NORTH\n");
  out.Printf("%10d %9d %9d %9d\n", m_nWest, m_nSouth, m_nEast, m_nNorth);
  out.Write("    WEORIG    SNORIG\n");
  out.Printf("%10d %9d\n", m_nOriginEasting, m_nOriginNorthing);
  for (const auto& f : m_Features) {
    // Features of a single vertex are left out; a negative key takes the features of all files.
    if (f->m_nCount <= 1 || (fileKey >= 0 && f->m_nFileKey != fileKey)) continue;
    // Value and type share one number: value 12 and type 100 give 120100, which the reader splits
    // by division. 64 bits keep the product from overflowing.
    int64_t code = static_cast<int64_t>(f->m_nValue) * 10000 + f->m_nType;
    out.Printf("%10d %9.4f %9.4f %9.4f %9d %lld %d %d %d %d\n", f->m_nCount, 0.0, 0.0, 0.0,
               f->m_nValue2, static_cast<long long>(code), f->m_nAttribute1, f->m_nAttribute2,
               f->m_nAttribute3, f->m_nAttribute4);
    for (int32_t i = 0; i < f->m_nCount; ++i) {
      const CLocation* r = m_Vertices.GetAt(f->m_nFirst + i);
      // Points are written relative to the origin, which InputData adds back.
      int64_t e = (r ? r->m_nEasting : 0) - static_cast<int64_t>(m_nOriginEasting);
      int64_t n = (r ? r->m_nNorthing : 0) - static_cast<int64_t>(m_nOriginNorthing);
      out.Printf("%10lld %9lld\n", static_cast<long long>(e), static_cast<long long>(n));
    }
  }
  if (!out.Commit()) {
    int32_t cause = out.Cause() > 0 ? out.Cause() : plat::CauseGeneric;
    plat::MessageBox(GetErrorNumberText(10000 + cause, path.c_str(), where));
    return false;
  }
  return true;
}

bool CQVFeatureData::OutputData(const std::string& path) {
  MakeFeatureSet(path);
  return WriteFeatures(path, m_strTitle, -1, "CQVFeatureData::OutputData()");
}

bool CQVFeatureData::OutputDataToStoredNames() {
  if (!m_FileNames.empty()) MakeFeatureSet(m_FileNames.front());
  bool ok = true;
  // A file that fails does not stop the others. The index is also the file key, so each file gets
  // back its own features.
  for (size_t i = 0; i < m_FileNames.size(); ++i) {
    const std::string& title = m_FileTitles[i].empty() ? m_FileNames[i] : m_FileTitles[i];
    if (!WriteFeatures(m_FileNames[i], title, static_cast<int32_t>(i),
                       "CQVFeatureData::OutputData() - stored names"))
      ok = false;
  }
  return ok;
}

// Reads the seven head lines and tests the first record for the old layout. Returns -1 on an
// error, 0 for the new layout, else the number of old features, which wait in m_OldFeatures with
// their points counted.
int32_t CQVFeatureData::ReadHeader(const std::string& path) {
  m_OldFeatures.clear();
  std::ifstream in;
  if (int32_t cause = OpenTextForRead(path, in)) {
    m_nError = cause;
    return -1;
  }
  std::string line;
  auto next = [&]() {
    if (qvfmt::ReadTextLine(in, line)) return true;
    m_nError = errEndOfFile;
    return false;
  };
  if (!next()) return -1;
  m_strTitle = line.substr(0, kMaxTitle);
  if (!next()) return -1;
  m_nFileVersion = 0;
  if (line.size() >= 2 && std::isdigit(static_cast<unsigned char>(line[0])) &&
      std::isdigit(static_cast<unsigned char>(line[1])))
    m_nFileVersion = std::atoi(line.substr(0, 3).c_str());
  if (!next()) return -1;
  long dt = 0, ct = 0, deftype = 0;
  float defval = 0.0f;
  std::sscanf(line.c_str(), "%ld %ld %f %ld", &dt, &ct, &defval, &deftype);
  m_nDataType = Clamp(dt);
  m_nContourType = Clamp(ct);
  using qvfile::FieldHolds, qvfile::FieldKind;
  // A number of its kind or none: an extent or a point no map reaches would be clamped into
  // one that looks real.
  auto bad = [this] {
    m_nError = errBadNumber;
    return -1;
  };
  if (!FieldHolds(FieldKind::factor, defval)) return bad();
  m_fDefaultValue = defval;
  m_nDefaultType = Clamp(deftype);
  if (m_nDataType < 1 || m_nDataType > 5) {
    m_nError = errDataType;
    return -1;
  }
  if (m_nContourType < 1 || m_nContourType > 5) {
    m_nError = errContourType;
    return -1;
  }
  if (!next() || !next()) return -1;
  double w = 0, s = 0, e = 0, n = 0;
  std::sscanf(line.c_str(), "%lf %lf %lf %lf", &w, &s, &e, &n);
  for (double v : {w, s, e, n})
    if (!FieldHolds(FieldKind::metres, v)) return bad();
  m_nWest = RoundToInt32(w);
  m_nSouth = RoundToInt32(s);
  m_nEast = RoundToInt32(e);
  m_nNorth = RoundToInt32(n);
  if (!next() || !next()) return -1;
  double oe = 0, on = 0;
  std::sscanf(line.c_str(), "%lf %lf", &oe, &on);
  if (!FieldHolds(FieldKind::metres, oe) || !FieldHolds(FieldKind::metres, on)) return bad();
  m_nOriginEasting = RoundToInt32(oe);
  m_nOriginNorthing = RoundToInt32(on);
  m_nError = 0;

  // The record layout: a negative first number starts the old layout of head lines and
  // point lines.
  m_bOldFormat = 0;
  double v[3] = {0, 0, 0};
  if (!qvfmt::ReadTextLine(in, line) ||
      std::sscanf(line.c_str(), "%lf %lf %lf", &v[0], &v[1], &v[2]) < 1 || v[0] >= 0)
    return 0;
  m_bOldFormat = 1;
  do {
    double h[3] = {0, 0, 0};
    int got = std::sscanf(line.c_str(), "%lf %lf %lf", &h[0], &h[1], &h[2]);
    // Old head lines carry no point count, so the positive lines after them are counted here. A
    // head line "-1 50 120100" gives second value 50, type 100 and value 12.
    if (got >= 1 && h[0] < 0) {
      auto f = std::make_unique<CQVFeature>();
      int32_t code = RoundToInt32(h[2]);
      f->m_nType = code % 10000;
      f->m_nValue = code / 10000;
      f->m_nValue2 = RoundToInt32(h[1]);
      m_OldFeatures.push_back(std::move(f));
    } else if (got >= 1 && h[0] > 0 && !m_OldFeatures.empty()) {
      ++m_OldFeatures.back()->m_nCount;
    }
  } while (qvfmt::ReadTextLine(in, line));
  return static_cast<int32_t>(m_OldFeatures.size());
}

// On an error returns -1 and keeps the features read so far; otherwise returns the total,
// including earlier ones when appending. Header values are those of the file read last.
int32_t CQVFeatureData::InputData(const std::string& path, bool append) {
  if (!append) RemoveAll();
  m_Vertices.SetSectionName("FEATURES");
  if (ReadHeader(path) < 0) return -1;
  std::ifstream in;
  if (int32_t cause = OpenTextForRead(path, in)) {
    m_nError = cause;
    return -1;
  }
  std::string line;
  for (int i = 0; i < 7; ++i)
    if (!qvfmt::ReadTextLine(in, line)) {
      m_nError = errEndOfFile;
      return -1;
    }
  const int32_t fileKey = static_cast<int32_t>(m_FileNames.size());
  m_FileNames.push_back(path);
  m_FileTitles.push_back(m_strTitle);
  size_t oldNext = 0;
  while (qvfmt::ReadTextLine(in, line)) {
    std::unique_ptr<CQVFeature> f;
    if (m_bOldFormat) {
      if (oldNext >= m_OldFeatures.size()) break;
      f = std::move(m_OldFeatures[oldNext++]);
    } else {
      f = std::make_unique<CQVFeature>();
      long count = 0, code = 0, a[4] = {0, 0, 0, 0};
      double value = 0, ignored = 0;
      // Before version 2 a record has no three filler columns between the count and the value.
      if (m_nFileVersion < 2)
        std::sscanf(line.c_str(), "%ld %lf %ld %ld %ld %ld %ld", &count, &value, &code, &a[0],
                    &a[1], &a[2], &a[3]);
      else
        std::sscanf(line.c_str(), "%ld %lf %lf %lf %lf %ld %ld %ld %ld %ld", &count, &ignored,
                    &ignored, &ignored, &value, &code, &a[0], &a[1], &a[2], &a[3]);
      int32_t c = Clamp(code);
      f->m_nCount = Clamp(count);
      f->m_nType = c % 10000;
      f->m_nValue = c / 10000;
      // A value of the file: beyond the 32-bit range it stops at the nearest bound.
      f->m_nValue2 = FloorToInt32(value + 0.5);
      if (f->m_nType == 0) {
        f->m_nAttribute1 = Clamp(a[0]);
        f->m_nAttribute2 = Clamp(a[1]);
        f->m_nAttribute3 = Clamp(a[2]);
        f->m_nAttribute4 = Clamp(a[3]);
        // A record of type 0 without attribute numbers thus ends with 0, 0, 1, 0.
        if (f->m_nAttribute1 == 0 && f->m_nAttribute3 == 0) f->m_nAttribute3 = 1;
      }
    }
    f->m_nFileKey = fileKey;
    if (f->m_nCount <= 1) {
      // The single point line is used up, or it would be taken for the next record.
      if (f->m_nCount == 1) qvfmt::ReadTextLine(in, line);
      continue;
    }
    ++m_nFeatures;
    const int32_t declared = f->m_nCount;
    int32_t stored = 0;
    int32_t firstE = 0, firstN = 0;
    for (int32_t i = 0; i < declared; ++i) {
      double x = 0, y = 0;
      const bool point = qvfmt::ReadTextLine(in, line) &&
                         std::sscanf(line.c_str(), "%lf %lf", &x, &y) >= 2;
      if (!point || !qvfile::FieldHolds(qvfile::FieldKind::metres, x) ||
          !qvfile::FieldHolds(qvfile::FieldKind::metres, y)) {
        m_nError = point ? errBadNumber : errEndOfFile;
        // The points already stored stay as a shorter feature whose count matches its run; without
        // any, the feature is not counted.
        if (stored > 0) {
          f->m_nCount = stored;
          m_Features.push_back(std::move(f));
        } else {
          --m_nFeatures;
        }
        return -1;
      }
      int32_t e = qvfmt::ClampToInt32(static_cast<int64_t>(RoundToInt32(x)) + m_nOriginEasting);
      int32_t n = qvfmt::ClampToInt32(static_cast<int64_t>(RoundToInt32(y)) + m_nOriginNorthing);
      if (i == 0) {
        AddVertexRecord(e, n, f->m_nType, 1);
        f->m_nFirst = m_Vertices.GetCount();
        m_Vertices.SetHighestIdent(1);
        firstE = e;
        firstN = n;
        stored = 1;
        continue;
      }
      // Types from 100 are areas, whose closing leg is implied. After a first point (1000, 2000),
      // a last one at (1001, 2000) is dropped and one at (1002, 2000) stays; four declared points
      // can thus leave three.
      if (i == declared - 1 && f->m_nType >= 100 &&
          std::abs(static_cast<int64_t>(e) - firstE) <= 1 &&
          std::abs(static_cast<int64_t>(n) - firstN) <= 1)
        continue;  // the repeated closing point of an area
      ++stored;
      AddVertexRecord(e, n, vertexFromFile, stored);
    }
    f->m_nCount = stored;
    m_Features.push_back(std::move(f));
  }
  if (m_nFeatures > 0) m_bNotFromFile = 0;
  return m_nFeatures;
}
