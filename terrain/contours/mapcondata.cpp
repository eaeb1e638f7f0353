/*
 * Reads contour files of many formats into one contour list and writes the list out in four.
 * ReadFile checks the format, prepares the set, opens the file and hands over to the method for
 * that format. The import methods shown here mostly take title and extent from a reader's header,
 * then loop over its contours and add them through AddImported. WriteFile runs its checks before
 * it starts the output, and then commits or abandons the whole file. A failure returns -1 from
 * reading and 0 from writing, with the cause normally left in m_nError.
 */
#include "terrain/contours/mapcondata.h"

#include "foundation/files/saturate.h"
#include "foundation/files/textutil.h"
#include "mapdata/formats/arce00contour.h"
#include "mapdata/formats/arce00output.h"
#include "mapdata/formats/arcshape.h"
#include "mapdata/formats/dxf14contour.h"
#include "mapdata/formats/dxfoutput.h"
#include "mapdata/formats/ntfgbcontour.h"
#include "mapdata/formats/ntfircontour.h"
#include "mapdata/formats/ntfnicontour.h"
#include "mapdata/formats/textoutput.h"
#include "mapdata/formats/waspcontour.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

bool AskYes(const std::string& text) {
  return plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
}

// Must stay in step with the switch in ReadFile: its default branch reads a shapefile, so a format
// let through here without a case there would be read as one.
bool IsImportFormat(int32_t f) {
  switch (f) {
    case CMapConList::fmtOwn:
    case CMapConList::fmtGeneric:
    case CMapConList::fmtNtfGB:
    case CMapConList::fmtNtfNI:
    case CMapConList::fmtNtfIR:
    case CMapConList::fmtDxf:
    case CMapConList::fmtWaspMap:
    case CMapConList::fmtColumn:
    case CMapConList::fmtRoughnessColumn:
    case CMapConList::fmtE00:
    case CMapConList::fmtShapefile:
      return true;
    default:
      return false;
  }
}

}  // namespace

CMapConData::CMapConData() = default;

CMapConData::~CMapConData() {
  m_pShapeReader.reset();
  CMapConData::Clear();
}

void CMapConData::DeleteShapeReader() { m_pShapeReader.reset(); }

// The shape reader is not touched; it lives until DeleteShapeReader, the next ReadShapefile or the
// destructor.
void CMapConData::Clear() {
  CMapConList::Clear();
  m_Seeds.Clear();
  m_WorkA = {};
  m_WorkB = {};
}

int32_t CMapConData::ReadFile(const std::string& fileName, int32_t format, bool append,
                              int32_t lowestFreeType, int32_t highestFreeType) {
  // Tested before Clear, so an unknown format leaves the loaded set as it was. A file that cannot
  // be opened is found out only after the clearing.
  if (!IsImportFormat(format)) {
    m_nError = errFormat;
    return -1;
  }
  if (!(append && !m_Contours.empty())) Clear();
  // Added before any reading: the list's size becomes the 1-based source number of each imported
  // contour, and ReadShapefile takes its path from the last entry.
  m_FileList.push_back(fileName);
  if (m_nDataType <= 0 || m_nContourType <= 0) {
    // Answering no returns -1 without setting m_nError, so this -1 does not come with a new error
    // code.
    if (!AskYes("Data and/or contour type not set.  Continue?")) return -1;
  }
  std::ifstream in;
  // The shapefile reader gets a path and opens its files itself, so no stream is needed.
  if (format != fmtShapefile) {
    if (int32_t cause = OpenTextForRead(fileName, in)) {
      m_nError = cause;
      return -1;
    }
  }
  m_nFormat = format;
  // Done before the format's method runs, because AddImported widens the level range value by
  // value.
  ResetLevelRange();
  int32_t read = -1;
  switch (format) {
    case fmtOwn:
      read = ReadContourFile(in, append, lowestFreeType, highestFreeType);
      break;
    case fmtGeneric:
      read = ReadGenericContourFile(in);
      break;
    case fmtNtfGB:
      read = ReadNTFGB(in);
      break;
    case fmtNtfNI:
      read = ReadNTFNI(in);
      break;
    case fmtNtfIR:
      read = ReadNTFIR(in);
      break;
    case fmtDxf:
      read = ReadDXF(in);
      break;
    case fmtWaspMap:
      read = ReadWAsPMap(in);
      break;
    case fmtColumn:
      read = ReadColumnFile(in);
      break;
    case fmtRoughnessColumn:
      read = ReadRoughnessColumnFile(in);
      break;
    case fmtE00:
      read = ReadE00(in);
      break;
    default:
      read = ReadShapefile();
      break;
  }
  // Whatever the format: a level or a point that is no finite number has no place on a map.
  if (read >= 0 && !AllFinite()) {
    m_nError = errBadNumber;
    return -1;
  }
  return read;
}

void CMapConData::TakeReaderHeader(int32_t west, int32_t south, int32_t east, int32_t north,
                                   int32_t originE, int32_t originN) {
  m_nWest = west;
  m_nSouth = south;
  m_nEast = east;
  m_nNorth = north;
  m_nOriginEasting = originE;
  m_nOriginNorthing = originN;
}

// Takes over both vectors and returns a pointer to the contour that the list now owns. Only points
// are transformed here; the value must arrive as it is to be stored. With clipping on, the result
// is null when RegisterContour turns the contour down, so callers test it before using it.
CMapContour* CMapConData::AddImported(double value, std::vector<double>&& eastings,
                                      std::vector<double>&& northings, bool transformPoints) {
  // The size is read before the vectors are moved from.
  auto contour = std::make_unique<CMapContour>(value, static_cast<int32_t>(eastings.size()));
  contour->m_Eastings = std::move(eastings);
  contour->m_Northings = std::move(northings);
  if (transformPoints && m_Transform.on) {
    for (double& e : contour->m_Eastings) e = m_Transform.X(e);
    for (double& n : contour->m_Northings) n = m_Transform.Y(n);
  }
  contour->m_nSourceFile = static_cast<int32_t>(m_FileList.size());
  // Must follow the transform, or the extents would be in the file's coordinates.
  contour->CalcExtents();
  CMapContour* c = AddContour(std::move(contour));
  // The index relies on AddContour putting the new contour last.
  if (m_nClip) return RegisterContour(value, 0.0, m_Contours.size() - 1) ? c : nullptr;
  // Without clipping the extent stays the file's, but default contour levels need the
  // range of the values read.
  WidenLevels(value);
  return c;
}

template <class Reader>
int32_t CMapConData::ReadNTF(std::istream& file, Reader& reader) {
  if (m_Transform.on) reader.m_Transform = m_Transform;
  if (int32_t r = reader.ReadVolumeHeader(file)) {
    m_nError = r;
    return -1;
  }
  m_strTitle = reader.m_strSection;
  TakeReaderHeader(reader.m_nXMin, reader.m_nYMin, reader.m_nXMax, reader.m_nYMax,
                   reader.m_nXOrigin, reader.m_nYOrigin);
  if (m_nExtentOnly) return GetCount();
  while (reader.m_bReady) {
    int32_t count = 0;
    double value = 0.0;
    // The end of the data and an error both leave the loop; the reader's m_nError tells them apart
    // below.
    if (reader.ReadNextContour(count, value) != 0 || count < 1) break;
    // Bounded by what the buffers hold: a count of 500 with 480 eastings copies 480 points.
    size_t n = std::min({static_cast<size_t>(count), reader.m_X.size(), reader.m_Y.size()});
    std::vector<double> e(reader.m_X.begin(), reader.m_X.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<double> no(reader.m_Y.begin(), reader.m_Y.begin() + static_cast<std::ptrdiff_t>(n));
    AddImported(value, std::move(e), std::move(no), true);
  }
  // Contours added before the error stay in the list.
  if (reader.m_nError >= 1) {
    m_nError = reader.m_nError;
    return -1;
  }
  return GetCount();
}

int32_t CMapConData::ReadNTFGB(std::istream& file) {
  CNTFGBContour reader;
  return ReadNTF(file, reader);
}

int32_t CMapConData::ReadNTFNI(std::istream& file) {
  CNTFNIContour reader;
  return ReadNTF(file, reader);
}

int32_t CMapConData::ReadNTFIR(std::istream& file) {
  CNTFIRContour reader;
  return ReadNTF(file, reader);
}

int32_t CMapConData::ReadDXF(std::istream& file) {
  CDXF14Contour reader;
  if (m_Transform.on) reader.m_Transform = m_Transform;
  // Without these fixed choices an extent-only read would need the questions asked further down.
  if (m_nExtentOnly) {
    reader.m_bAcceptPolyface = false;
    reader.m_bAcceptTwoPoint = true;
    reader.m_bCheckVertexHeights = true;
  }
  if (int32_t r = reader.ReadHeader(file)) {
    m_nError = r;
    return -1;
  }
  m_strTitle.clear();
  TakeReaderHeader(reader.m_nXMin, reader.m_nYMin, reader.m_nXMax, reader.m_nYMax,
                   reader.m_nXOrigin, reader.m_nYOrigin);
  // Asked after the header has been read, so an unreadable file fails before the user has answered
  // anything.
  if (!m_nExtentOnly) {
    reader.m_bAcceptPolyface =
        !AskYes("Do you wish to exclude contours specified as a polyface mesh?\n\n");
    reader.m_bAcceptTwoPoint = AskYes("Do you wish to include 2 point contours?\n\n");
    reader.m_bCheckVertexHeights =
        AskYes("Do you wish to check that vertex heights are same as the contour height?\n\n");
    reader.m_bRejectZeroHeights = !AskYes("Do you wish to include zero height contours?\n\n");
  }
  const bool headerExtent = reader.HasHeaderExtent();
  if (!headerExtent) {
    // No usable extent in the header: it comes from the contours read.
    m_nWest = 1;
    m_nEast = 0;
  } else if (m_nExtentOnly) {
    // An extent-only read can stop here only because the header gave the extent. Otherwise it goes
    // on through the contours to find it.
    return GetCount();
  }
  bool first = true;
  while (reader.m_bHeaderRead) {
    int32_t count = 0;
    double value = 0.0;
    if (reader.ReadNextContour(count, value) != 0 || count < 1) break;
    const double* p = reader.GetPoints();
    // The points lie as x, y pairs in one array, so point 2 is at p[4] and p[5]. The smaller of
    // the two counts keeps the copy inside the reader's data.
    size_t n =
        std::min<size_t>(static_cast<size_t>(count), static_cast<size_t>(reader.GetPointCount()));
    std::vector<double> e(n), no(n);
    for (size_t i = 0; i < n; ++i) {
      e[i] = p[2 * i];
      no[i] = p[2 * i + 1];
    }
    CMapContour* c = AddImported(value, std::move(e), std::move(no), true);
    if (!c || headerExtent) continue;
    // The first contour replaces the empty extent outright; later ones can only widen it.
    if (first) {
      m_nWest = FloorToInt32(c->m_dMinEasting);
      m_nSouth = FloorToInt32(c->m_dMinNorthing);
      // Rounds up to a whole number, so that the extent covers the contour: 1200.4 becomes 1201,
      // while 1200.0 stays 1200. The lower edges are rounded down for the same reason.
      m_nEast = FloorToInt32(c->m_dMaxEasting + 0.999);
      m_nNorth = FloorToInt32(c->m_dMaxNorthing + 0.999);
      first = false;
    } else {
      WidenExtent(*c);
    }
  }
  if (reader.m_nError >= 1) {
    m_nError = reader.m_nError;
    return -1;
  }
  return GetCount();
}

int32_t CMapConData::ReadE00(std::istream& file) {
  CArcE00Contour reader;
  if (m_Transform.on) reader.m_Transform = m_Transform;
  m_strTitle.clear();
  if (m_nExtentOnly) {
    if (int32_t r = reader.OpenE00(file)) {
      m_nError = r;
      return -1;
    }
    TakeReaderHeader(reader.m_nXMin, reader.m_nYMin, reader.m_nXMax, reader.m_nYMax, 0, 0);
    // An extent-only read returns the number of arcs in the file, as no contours have been added.
    return static_cast<int32_t>(reader.m_ArcDefs.size());
  }
  // Only a positive result is an error; after a negative one the reader's ready flag decides
  // whether the loop runs.
  if (int32_t r = reader.ChooseHeightAttribute(file); r > 0) {
    m_nError = r;
    return -1;
  }
  TakeReaderHeader(reader.m_nXMin, reader.m_nYMin, reader.m_nXMax, reader.m_nYMax, 0, 0);
  while (reader.m_bReady) {
    int32_t count = 0;
    double value = 0.0;
    if (reader.ReadArcHeight(count, value) != 0 || count < 1) break;
    // The level is transformed here because AddImported transforms only points.
    if (m_Transform.on) value = m_Transform.Height(value);
    // Sized beforehand, since the reader writes through plain pointers. If the points cannot be
    // read, the arc is dropped and the loop ends.
    std::vector<double> e(static_cast<size_t>(count)), no(static_cast<size_t>(count));
    if (!reader.ReadArcPoints(count, e.data(), no.data(), false, false)) break;
    AddImported(value, std::move(e), std::move(no), true);
  }
  if (reader.m_nError >= 1) {
    m_nError = reader.m_nError;
    return -1;
  }
  return GetCount();
}

int32_t CMapConData::ReadShapefile() {
  if (m_pShapeReader) m_pShapeReader->Clear();
  // Kept as a member, unlike the other readers, so it outlives this call.
  m_pShapeReader = std::make_unique<CArcShape>();
  CArcShape& reader = *m_pShapeReader;
  if (m_Transform.on) reader.m_Transform = m_Transform;
  // The file just added to the list: the first one only when nothing is appended.
  reader.m_strPath = m_FileList.empty() ? std::string() : m_FileList.back();
  reader.m_strName = plat::FileNamePart(reader.m_strPath);
  if (int32_t r = reader.ReadShapes()) {
    m_nError = r;
    return -1;
  }
  m_strTitle = reader.m_strName;
  TakeReaderHeader(reader.m_nXMin, reader.m_nYMin, reader.m_nXMax, reader.m_nYMax,
                   reader.m_nXOrigin, reader.m_nYOrigin);
  if (m_nExtentOnly) return reader.m_nShapeCount;
  if (reader.ChooseHeightAttribute(m_nDataType) >= 1) {
    m_nError = reader.m_nError;
    return -1;
  }
  while (reader.m_bReady) {
    int32_t count = 0;
    double value = 0.0;
    // Only a negative count ends the loop. A count of 0 is an empty part with more possibly to
    // follow, unlike in the other formats, where it means the end.
    if (reader.GetNextContour(count, value) != 0 || count < 0) break;
    if (count == 0) {
      // Still called for an empty part, so that each GetNextContour is paired with a
      // ReadContourPoints.
      reader.ReadContourPoints(0, nullptr, nullptr);
      continue;
    }
    // The reader maps the points; the level goes through the set's value transform here.
    if (m_Transform.on) value = m_Transform.Height(value);
    // Noted before the points are read, so that they belong to this contour whatever that call
    // does to the reader's position.
    const int32_t shape = reader.m_nCurrentShape, part = reader.m_nCurrentPart;
    std::vector<double> e(static_cast<size_t>(count)), no(static_cast<size_t>(count));
    reader.ReadContourPoints(count, e.data(), no.data());
    // False, because the points are already transformed; passing true would apply the transform
    // twice.
    CMapContour* c = AddImported(value, std::move(e), std::move(no), false);
    if (!c) continue;
    c->m_nShapeType = reader.m_nShapeType;
    c->m_nShapeNumber = shape;
    c->m_nPartNumber = part;
    std::fill(std::begin(c->m_nReference), std::end(c->m_nReference), -1);
  }
  if (reader.m_nError > 0) {
    m_nError = reader.m_nError;
    return -1;
  }
  if (GetCount() < reader.m_nShapeCount) {
    char text[400];
    std::snprintf(text, sizeof text,
                  "There are %d records, but %d have the deleted flag set.\n\n%s%d%s",
                  reader.m_nShapeCount, reader.m_nShapeCount - GetCount(), "As a result only ",
                  GetCount(), " records have been read.");
    plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::Information);
  }
  return GetCount();
}

int32_t CMapConData::ReadWAsPMap(std::istream& file) {
  CWASPContour reader;
  if (int32_t r = reader.ReadHeader(file)) {
    m_nError = r;
    return -1;
  }
  // The data type's number is stored as the contour type, so both sets of codes must agree for
  // heights and roughness. This replaces a contour type set earlier.
  if (m_nDataType == dtHeight || m_nDataType == dtRoughness) m_nContourType = m_nDataType;
  m_strTitle = reader.m_strTitle;
  if (m_Transform.on) {
    // The reader applies the transform itself, so the contours are built here and do not pass
    // through AddImported.
    reader.m_Transform = m_Transform;
    reader.m_bTransformOn = true;
  }
  const int32_t source = static_cast<int32_t>(m_FileList.size());
  for (;;) {
    int32_t count = 0;
    double value = 0.0, value2 = 0.0;
    // Overwritten by each record header, so 0 after the loop means that the file ended normally.
    m_nError = reader.ReadLineHeader(file, m_nDataType, count, value, value2);
    if (m_nError != 0 || count < 1) break;
    auto contour = std::make_unique<CMapContour>(value, count);
    if (m_nContourType != ctNormal) {
      contour->m_nContourType = m_nContourType;
      contour->m_dValue2 = value2;
    }
    contour->m_nSourceFile = source;
    // The point arrays need their full size before the reader fills them through raw pointers.
    contour->AllocatePoints();
    if (!reader.ReadPoints(file, count, contour->m_Eastings.data(), contour->m_Northings.data(),
                           false)) {
      m_nError = errEndOfFile;
      return -1;
    }
    contour->CalcExtents();
    AddContour(std::move(contour));
    // Called with or without clipping, and with the second value, where AddImported passes 0.
    RegisterContour(value, value2, m_Contours.size() - 1);
  }
  return m_nError != 0 ? -1 : GetCount();
}

// Sets both types itself, whatever was chosen before. A record header "1 250 40" means 250 points
// at level 40; the first column is not used.
int32_t CMapConData::ReadColumnFile(std::istream& file) {
  m_nDataType = dtHeight;
  m_nContourType = ctNormal;
  CGenContour& g = m_GenReader;
  g.m_nHeaderLines = 2;
  g.m_nTitleLine = 1;
  g.m_nRecordHeaderLines = 1;
  g.m_nValueLine = 1;
  g.m_nColumns = 3;
  g.m_nCountColumn = 2;
  g.m_nValueColumn = 3;
  g.m_nValue2Column = 0;
  // The generic reader is a member and keeps its last layout, so the marker flag has to be
  // switched off along with setting the numbers.
  g.m_nMarkerFlag = 0;
  return ReadGenericContourFile(file);
}

// Here the value comes first: "0.03 120" is a roughness of 0.03 with 120 points.
int32_t CMapConData::ReadRoughnessColumnFile(std::istream& file) {
  m_nDataType = dtRoughness;
  m_nContourType = ctNormal;
  CGenContour& g = m_GenReader;
  g.m_nHeaderLines = 1;
  g.m_nTitleLine = 1;
  g.m_nRecordHeaderLines = 1;
  g.m_nValueLine = 1;
  g.m_nColumns = 2;
  g.m_nCountColumn = 2;
  g.m_nValueColumn = 1;
  g.m_nValue2Column = 0;
  g.m_nMarkerFlag = 0;
  // The contours must be read first, as the seeds are taken from the same stream where that
  // reading stopped. Without at least one seed the whole read returns -1, though the contours stay
  // in the list.
  if (ReadGenericContourFile(file) < 0) return -1;
  m_Seeds.Clear();
  if (m_Transform.on) m_Seeds.m_Transform = m_Transform;
  return m_Seeds.ReadSeeds(file) >= 1 ? GetCount() : -1;
}

int32_t CMapConData::WriteFile(const std::string& fileName, int32_t format, int32_t sourceFile) {
  if (format != fmtOwn && format != fmtDxf && format != fmtWaspMap && format != fmtE00) {
    m_nError = errFormat;
    return 0;
  }
  std::string name;
  if (!OutputName(fileName, sourceFile, name)) return 0;
  if (m_Contours.empty()) {
    m_nError = errNothingToWrite;
    return 0;
  }
  // Refused before the file is touched, so that an existing map file stays as it was.
  if (format == fmtWaspMap && m_nDataType != dtHeight && m_nDataType != dtRoughness) {
    m_nError = errWaspDataType;
    return 0;
  }
  CFileOutput out;
  if (!out.Begin(name)) {
    // A missing cause becomes the generic one, so a failure never leaves 0 in m_nError.
    m_nError = out.Cause() > 0 ? out.Cause() : plat::CauseGeneric;
    return 0;
  }
  TrimTitle();
  int32_t result = 0;
  switch (format) {
    case fmtOwn:
      result = WriteContourFile(out, sourceFile);
      break;
    case fmtDxf:
      result = WriteDXF(out);
      break;
    case fmtE00:
      result = WriteE00(out, name);
      break;
    default:
      result = WriteWAsPMap(out);
      break;
  }
  // A writer that returns 0 has to set m_nError itself, as WriteWAsPMap does; here the output is
  // only dropped.
  if (!result) {
    out.Abandon();
    return 0;
  }
  // WriteDXF and WriteE00 return 1 without checking their writes, so the result of Commit must not
  // be ignored.
  if (!out.Commit()) {
    m_nError = out.Cause() > 0 ? out.Cause() : plat::CauseGeneric;
    return 0;
  }
  return 1;
}

int32_t CMapConData::WriteDXF(CTextOutput& file) {
  CDXFOutput dxf;
  dxf.m_pFile = &file;
  dxf.m_dXMin = m_nWest;
  dxf.m_dYMin = m_nSouth;
  dxf.m_dXMax = m_nEast;
  dxf.m_dYMax = m_nNorth;
  dxf.m_dZMin = m_dLowLevel;
  dxf.m_dZMax = m_dHighLevel;
  dxf.m_strTitle = m_strTitle;
  dxf.WriteHeader();
  dxf.WriteTables();
  // DXF is made of pairs of lines, a group code and then its value. The BLOCKS section is written
  // empty, and ENTITIES stays open until all polylines are out.
  file.Write("  0\nSECTION\n");
  file.Write("  2\nBLOCKS\n");
  file.Write("  0\nENDSEC\n");
  file.Write("  0\nSECTION\n");
  file.Write("  2\nENTITIES\n");
  for (const auto& c : m_Contours) {
    dxf.WritePolylineStart(c->m_dValue);
    // The shorter of the two arrays sets the number of vertices, so a contour with uneven arrays
    // is not read past its end.
    size_t n = std::min(c->m_Eastings.size(), c->m_Northings.size());
    for (size_t i = 0; i < n; ++i)
      dxf.WriteVertex(c->m_Eastings[i], c->m_Northings[i], c->m_dValue);
    // Closes the vertex list of this polyline; it is needed even when there are no vertices.
    file.Write("  0\nSEQEND\n");
  }
  file.Write("  0\nENDSEC\n");
  file.Write("  0\nEOF\n");
  return 1;
}

int32_t CMapConData::WriteE00(CTextOutput& file, const std::string& outputName) {
  CARCE00Output e00;
  e00.m_strTitle = m_strTitle;
  e00.m_pFile = &file;
  e00.SetFileName(outputName);
  // The count, levels and extent are set before anything is written, since the same object also
  // writes the tables after the arcs.
  e00.SetContourCount(GetCount());
  e00.m_dZMin = m_dLowLevel;
  e00.m_dZMax = m_dHighLevel;
  e00.m_nZMin = RoundToInt32(m_dLowLevel);
  e00.m_nZMax = RoundToInt32(m_dHighLevel);
  e00.m_dXMin = m_nWest;
  e00.m_dYMin = m_nSouth;
  e00.m_dXMax = m_nEast;
  e00.m_dYMax = m_nNorth;
  file.Write("EXP  0 ");
  file.Write(outputName);
  file.Write("\n");
  file.Write("ARC  3\n");
  for (const auto& c : m_Contours) {
    int32_t n = static_cast<int32_t>(std::min(c->m_Eastings.size(), c->m_Northings.size()));
    e00.WriteArc(n, c->m_Eastings.data(), c->m_Northings.data(), c->m_dValue);
  }
  // An arc header numbered -1 ends the ARC section, so it must follow the last arc.
  file.Write("        -1         0         0         0         0         0         0\n");
  file.Write("LOG  2\n");
  // Only the first line of the title goes into the log, since further lines would upset its
  // layout. Without a line break find returns npos and substr takes it all; an empty result is
  // replaced by the output name.
  std::string log = m_strTitle.substr(0, m_strTitle.find('\n'));
  file.Write(log.empty() ? outputName : log);
  file.Write("\n~\nEOL\n");
  file.Write("IFO  3\n");
  e00.WriteAAT();
  e00.WriteBND();
  file.Write("EOI\n");
  file.Write("EOS\n");
  return 1;
}

int32_t CMapConData::WriteWAsPMap(CTextOutput& file) {
  if (m_nDataType != dtHeight && m_nDataType != dtRoughness) {
    m_nError = errWaspDataType;
    return 0;
  }
  // The title line has to begin with a plus sign: "Hill" is written as "+ Hill", while a title
  // that already has the sign is not given a second one.
  if (m_strTitle.compare(0, 1, "+") != 0)
    file.Printf("+ %s\n", m_strTitle.c_str());
  else
    file.Printf("%s\n", m_strTitle.c_str());
  // Two fixed points that map onto themselves, then a height scale of 1 and offset of 0, so the
  // coordinates and heights below stand as written.
  file.Write("         0.0         0.0         0.0         0.0\n");
  file.Write("         1.0         1.0         1.0         1.0\n");
  file.Write("         1.0         0.0\n");
  for (const auto& c : m_Contours) {
    int32_t n = static_cast<int32_t>(std::min(c->m_Eastings.size(), c->m_Northings.size()));
    // Heights take one value and one decimal. Roughness lines take two values and five decimals,
    // as 0.03 would shrink to 0.0 with one.
    if (m_nDataType == dtHeight)
      file.Printf("%12.1f %11d\n", c->m_dValue, n);
    else
      file.Printf("%12.5f %11.5f %11d\n", c->m_dValue, c->m_dValue2, n);
    // Coordinates are rounded to whole numbers and the ".0" is fixed text: 4210.6 is written as
    // 4211.0.
    for (int32_t i = 0; i < n; ++i)
      file.Printf("%10d.0 %9d.0\n", RoundToInt32(c->m_Eastings[static_cast<size_t>(i)]),
                  RoundToInt32(c->m_Northings[static_cast<size_t>(i)]));
  }
  return 1;
}
