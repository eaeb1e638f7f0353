/*
 * Puts the contour parsers of several file formats behind the one CContourReader interface.
 * IdentifyContourFormat guesses a format code from a file's first bytes and name, and
 * CreateContourReader makes the adapter for a code. Each adapter owns its parser, passes it the
 * transform in Open or OpenPath, and copies one contour per ReadNext call into the caller's
 * record. m_Transform must therefore be set before opening.
 */
#include "mapdata/formats/contourreader.h"

#include "foundation/files/textutil.h"
#include "mapdata/formats/arce00contour.h"
#include "mapdata/formats/arcshape.h"
#include "mapdata/formats/dxf14contour.h"
#include "mapdata/formats/ntfgbcontour.h"
#include "mapdata/formats/ntfircontour.h"
#include "mapdata/formats/ntfnicontour.h"
#include "mapdata/formats/waspcontour.h"

#include <cctype>
#include <cstring>

namespace {

// Each code here needs its case in CreateContourReader, or a format would be listed that cannot be
// opened.
const std::vector<ContourFormatInfo> kFormats = {
    {1222, "NTF (Great Britain)", "ntf", true, false, false, true, false},
    {1223, "NTF (Northern Ireland)", "ntf", true, false, false, true, false},
    {1224, "NTF (Ireland)", "ntf", true, false, false, true, false},
    {1234, "AutoCAD DXF", "dxf", true, true, false, false, false},
    {1241, "WAsP map", "map", true, false, false, false, true},
    {1250, "ArcInfo E00", "e00", true, true, true, false, false},
    {1251, "ESRI shapefile", "shp", true, false, true, false, true},
};

// Changes the first pointCount points in place and leaves the heights alone. It must run just once
// for each record.
void Transform(const ContourTransform& t, ContourRecord& c) {
  if (!t.on) return;
  for (int32_t i = 0; i < c.pointCount; ++i) {
    c.x[i] = t.X(c.x[i]);
    c.y[i] = t.Y(c.y[i]);
  }
}

// A template because the parsers are used through equal member names and not through a common base
// class.
template <class R>
void TakeExtent(CContourReader& to, const R& from) {
  to.m_nWest = from.m_nXMin;
  to.m_nSouth = from.m_nYMin;
  to.m_nEast = from.m_nXMax;
  to.m_nNorth = from.m_nYMax;
}

class DxfReader : public CContourReader {
 public:
  int32_t Open(std::istream& file) override {
    // Passed on only when it is on; otherwise the parser keeps its own default.
    if (m_Transform.on) r.m_Transform = m_Transform;
    int32_t e = r.ReadHeader(file);
    TakeExtent(*this, r);
    m_nXOrigin = r.m_nXOrigin;
    m_nYOrigin = r.m_nYOrigin;
    return e;
  }
  int32_t ReadNext(ContourRecord& c) override {
    c.pointCount = 0;
    int32_t e = r.ReadNextContour(c.pointCount, c.value);
    if (e || c.pointCount < 1) {
      TakeExtent(*this, r);  // a file without a valid header extent: that of the points
      return e;
    }
    c.x.resize(c.pointCount);
    c.y.resize(c.pointCount);
    const double* p = r.GetPoints();
    // The parser hands out x and y interleaved: point 2 is at p[4] and p[5].
    for (int32_t i = 0; i < c.pointCount; ++i) c.x[i] = p[2 * i], c.y[i] = p[2 * i + 1];
    Transform(m_Transform, c);
    return 0;
  }
  CDXF14Contour r;
};

class E00Reader : public CContourReader {
 public:
  int32_t Open(std::istream& file) override {
    if (m_Transform.on) r.m_Transform = m_Transform;
    int32_t e = r.ChooseHeightAttribute(file);
    TakeExtent(*this, r);
    return e;
  }
  int32_t ReadNext(ContourRecord& c) override {
    c.pointCount = 0;
    c.value = 0.0;
    // The fallback code makes sure that a failure without an error number of its own is not
    // returned as 0, which would read as success.
    if (r.ReadArcHeight(c.pointCount, c.value) != 0) return r.m_nError ? r.m_nError : 15012;
    if (c.pointCount < 1) {
      c.pointCount = 0;
      return 0;
    }
    c.x.resize(c.pointCount);
    c.y.resize(c.pointCount);
    if (!r.ReadArcPoints(c.pointCount, c.x.data(), c.y.data(), false, false)) return r.m_nError;
    Transform(m_Transform, c);
    return 0;
  }
  CArcE00Contour r;
};

class WaspReader : public CContourReader {
 public:
  int32_t Open(std::istream& file) override {
    in = &file;
    // A transform that is off leaves the reader's identity, heights included.
    r.m_bTransformOn = m_Transform.on;
    if (m_Transform.on) r.m_Transform = m_Transform;
    int32_t e = r.ReadHeader(file);
    m_strTitle = r.m_strTitle;
    return e;
  }
  int32_t ReadNext(ContourRecord& c) override {
    c.pointCount = 0;
    if (!in) return 15016;
    // The line header has to be read first: it gives the point count that sizes the arrays and
    // tells ReadPoints how much to take from the same stream.
    int32_t e = r.ReadLineHeader(*in, m_nDataType, c.pointCount, c.value, c.value2);
    if (e || c.pointCount < 1) return e;
    c.x.resize(c.pointCount);
    c.y.resize(c.pointCount);
    if (!r.ReadPoints(*in, c.pointCount, c.x.data(), c.y.data(), false)) return 15203;
    return 0;
  }
  CWASPContour r;
  // Borrowed in Open and not owned, so the stream must live as long as ReadNext is called. Null
  // until then, which ReadNext reports as 15016.
  std::istream* in = nullptr;
};

// One adapter for the three NTF parsers, which must offer the same method and member names.
template <class R>
class NtfReader : public CContourReader {
 public:
  int32_t Open(std::istream& file) override {
    if (m_Transform.on) r.m_Transform = m_Transform;
    int32_t e = r.ReadVolumeHeader(file);
    TakeExtent(*this, r);
    m_nXOrigin = r.m_nXOrigin;
    m_nYOrigin = r.m_nYOrigin;
    m_strTitle = r.m_strSection;
    return e;
  }
  int32_t ReadNext(ContourRecord& c) override {
    c.pointCount = 0;
    int32_t e = r.ReadNextContour(c.pointCount, c.value);
    if (e || c.pointCount < 1) return e;
    // Copies only the first pointCount entries, so the record does not depend on the parser's
    // arrays afterwards.
    c.x.assign(r.m_X.begin(), r.m_X.begin() + c.pointCount);
    c.y.assign(r.m_Y.begin(), r.m_Y.begin() + c.pointCount);
    Transform(m_Transform, c);
    return 0;
  }
  R r;
};

class ShapeReader : public CContourReader {
 public:
  // A shapefile is read by path, as its attributes are in a second file beside it; a stream alone
  // is refused.
  int32_t Open(std::istream&) override { return 10021; }
  int32_t OpenPath(const std::string& path) override {
    r.m_strName = r.m_strPath = path;
    if (m_Transform.on) r.m_Transform = m_Transform;
    int32_t e = r.ReadShapes();
    if (e) return e;
    TakeExtent(*this, r);
    m_strTitle = path;
    // Comes after ReadShapes, which collects the names and preview values the question shows.
    // Declining zero heights makes the whole open fail with 15305.
    return r.ChooseHeightAttribute(0);
  }
  int32_t ReadNext(ContourRecord& c) override {
    // The end is reported as 0 with a point count of 0, so an empty or deleted record must be
    // skipped here or it would look like the end. GetNextContour does not move the cursor; without
    // the empty ReadContourPoints call the loop would never finish.
    for (;;) {
      c.pointCount = 0;
      c.value = 0.0;
      if (r.GetNextContour(c.pointCount, c.value) != 0) {
        c.pointCount = 0;
        return 0;
      }
      if (c.pointCount < 1) {
        r.ReadContourPoints(0, nullptr, nullptr);
        continue;
      }
      // Type, shape and part are taken before ReadContourPoints, which moves the cursor to the
      // next part.
      c.shapeType = r.m_nShapeType;
      c.shape = r.m_nCurrentShape;
      c.part = r.m_nCurrentPart;
      c.x.resize(c.pointCount);
      c.y.resize(c.pointCount);
      // The points come back already transformed, so Transform is not called: with scale 2 and
      // offset 10, an x of 5 becomes 20, and a second pass would make it 50.
      r.ReadContourPoints(c.pointCount, c.x.data(), c.y.data());
      return 0;
    }
  }
  CArcShape r;
};

// The prefix must be in upper case, as only the text is converted.
bool StartsWithNoCase(const std::string& text, size_t pos, const char* prefix) {
  size_t n = std::strlen(prefix);
  if (text.size() < pos + n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::toupper(static_cast<unsigned char>(text[pos + i])) != prefix[i]) return false;
  return true;
}

}  // namespace

// The default for formats read from a stream; of the adapters here only ShapeReader overrides it.
int32_t CContourReader::OpenPath(const std::string&) { return 10021; }

const std::vector<ContourFormatInfo>& ContourFormats() { return kFormats; }

// The pointer leads into the constant table, so the caller must not free it. Null for an unknown
// code.
const ContourFormatInfo* FindContourFormat(int32_t code) {
  for (const ContourFormatInfo& f : kFormats)
    if (f.code == code) return &f;
  return nullptr;
}

// Tests run from the most distinct mark to the weakest, and the first match wins. An NTF file is
// reported as 1222 whatever its country; 1223 and 1224 are never returned. The result is 0 when
// nothing matches, for which CreateContourReader gives null.
int32_t IdentifyContourFormat(const std::string& b, const std::string& name) {
  if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0 &&
      static_cast<unsigned char>(b[1]) == 0 && static_cast<unsigned char>(b[2]) == 0x27 &&
      static_cast<unsigned char>(b[3]) == 0x0a)
    return 1251;  // the shapefile's file code 9994
  if (name.size() >= 4 && EqualsNoCase(name.substr(name.size() - 4), ".shp")) return 1251;
  if (StartsWithNoCase(b, 0, "EXP ")) return 1250;
  if (!b.empty() && b[0] == '+') return 1241;
  if (b.size() >= 2 && b[0] == '0' && b[1] == '1') {
    // Without a line end the whole buffer counts as the first line. Trailing white space goes
    // first, so that a line ending in "%" and a carriage return still matches.
    size_t eol = b.find('\n');
    std::string first = b.substr(0, eol);
    while (!first.empty() && std::isspace(static_cast<unsigned char>(first.back())))
      first.pop_back();
    if (!first.empty() && first.back() == '%') return 1222;
  }
  // DXF: groups of a code line and a value line; a drawing starts with comments (999)
  // or with "0" and SECTION.
  size_t pos = 0;
  while (pos < b.size() && std::isspace(static_cast<unsigned char>(b[pos]))) ++pos;
  if (b.compare(pos, 3, "999") == 0) return 1234;
  // This also matches longer codes that begin with 0, so the next line must hold SECTION before
  // the file counts as DXF.
  if (b.compare(pos, 1, "0") == 0) {
    size_t eol = b.find('\n', pos);
    if (eol != std::string::npos) {
      size_t v = eol + 1;
      while (v < b.size() && (b[v] == ' ' || b[v] == '\t')) ++v;
      if (StartsWithNoCase(b, v, "SECTION")) return 1234;
    }
  }
  return 0;
}

std::unique_ptr<CContourReader> CreateContourReader(int32_t formatCode) {
  switch (formatCode) {
    case 1222:
      return std::make_unique<NtfReader<CNTFGBContour>>();
    case 1223:
      return std::make_unique<NtfReader<CNTFNIContour>>();
    case 1224:
      return std::make_unique<NtfReader<CNTFIRContour>>();
    case 1234:
      return std::make_unique<DxfReader>();
    case 1241:
      return std::make_unique<WaspReader>();
    case 1250:
      return std::make_unique<E00Reader>();
    case 1251:
      return std::make_unique<ShapeReader>();
    default:
      return nullptr;
  }
}
