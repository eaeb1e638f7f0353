/*
 * Loads shapes through shapelib into a group of Shape nodes and lets the attribute table add its
 * values to the same group. Open resolves the file names, checks the index and obtains the handle;
 * ReadShapes has to follow before ReadAttributes, which compares the table's record count with the
 * group's children. Close releases the handle and the table but keeps the group, so shapes already
 * read remain available. Failures are left in m_nError, which Close resets.
 */
#include "mapdata/formats/shapefile.h"

#include "foundation/files/textutil.h"
#include "mapdata/formats/shapelibhooks.h"
#include "mapdata/objects/group.h"
#include "mapdata/objects/shape.h"
#include "platform/paths.h"

#include <shapefil.h>

#include <cstdint>
#include <fstream>
#include <optional>

namespace qv {

namespace {
SHPHandle H(void* h) { return static_cast<SHPHandle>(h); }

// Whether the index file's header length (bytes 24 to 27, big-endian, in 16-bit words) is
// within the file: a shorter file cannot hold the records the length counts.
bool IndexLengthFits(const std::string& path) {
  // Opening at the end makes tellg give the file size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  unsigned char head[28];
  in.seekg(0);
  // A file too short for the 100-byte header, or one that cannot be read, is passed on for the
  // library to judge.
  if (size < 100 || !in.read(reinterpret_cast<char*>(head), sizeof head)) return true;
  const uint32_t words = uint32_t(head[24]) << 24 | uint32_t(head[25]) << 16 |
                         uint32_t(head[26]) << 8 | uint32_t(head[27]);
  // Ten index records of 8 bytes after the header make 180 bytes, stated as 90 words. Doubling in
  // 64 bits keeps a large count from wrapping round.
  return uint64_t(words) * 2 <= uint64_t(size);
}
}  // namespace

ShapeFile::ShapeFile() : m_pGroup(new Group) {}

ShapeFile::~ShapeFile() { Close(); }

bool ShapeFile::Open(const std::string& path) {
  if (m_bOpen || m_hSHP) Close();
  if (path.empty()) {
    m_nError = errNoFileName;
    return false;
  }
  if (path.size() < 4 || !EqualsNoCase(path.substr(path.size() - 4), ".shp")) {
    m_nError = errNotShp;
    return false;
  }
  std::optional<std::string> shp = plat::FindExisting(path);
  if (!shp) {
    m_nError = errMissing;
    return false;
  }
  std::string base = shp->substr(0, shp->size() - 4);
  std::optional<std::string> shx = plat::FindExisting(base + ".shx");
  if (!shx) shx = plat::FindExisting(base + ".SHX");
  if (!shx) {
    m_nError = errNoIndex;
    return false;
  }
  // The library sizes its record tables from the index's stated length before it reads
  // them: an index claiming more than it holds is refused here, as the library would
  // refuse it after allocating gigabytes for records that are not there.
  if (!IndexLengthFits(*shx)) {
    m_nError = errOpenFailed;
    return false;
  }
  SAHooks hooks = ReadHooks();
  m_hSHP = SHPOpenLL(shp->c_str(), "rb", &hooks);
  if (!m_hSHP) {
    m_nError = errOpenFailed;
    return false;
  }
  // The table is optional, so its failure leaves m_nError unset and only makes ReadAttributes
  // return false.
  if (m_Table.Open(*shp)) {
    m_Table.m_nOptions = m_nOptions;
    m_Table.m_pGroup = m_pGroup;
  }
  m_strPath = *shp;
  m_strFolder = plat::FolderPart(*shp);
  m_strFileName = plat::FileNamePart(*shp);
  m_bOpen = true;
  return true;
}

int ShapeFile::GetShapeCount() const {
  if (!m_hSHP) return 0;
  int count = 0, type = 0;
  SHPGetInfo(H(m_hSHP), &count, &type, nullptr, nullptr);
  return count;
}

bool ShapeFile::ReadShapes() {
  if (!m_hSHP) {
    m_nError = errOpenFailed;
    return false;
  }
  int count = GetShapeCount();
  if (count <= 0) {
    m_nError = errNoShapes;
    return false;
  }
  bool ok = true;
  for (int i = 0; i < count; ++i) {
    SHPObject* obj = SHPReadObject(H(m_hSHP), i);
    if (!obj) {
      m_nError = errReadFailed;
      ok = false;
      break;
    }
    smrt::ref_ptr<Shape> shape(new Shape);
    const int type = obj->nSHPType;
    shape->m_sequence = i + 1;
    shape->m_name = SHPTypeName(type);
    shape->m_geometryType = type;
    shape->SetParts(obj->nParts, obj->panPartStart, obj->panPartType);
    // Types 11 to 18 and 31 carry z, while 21 to 28 carry only a measure: 15 takes both, 25 takes
    // m alone.
    const bool takeZ = type > 9 && (type < 20 || type > 29);
    const bool takeM = type > 9;
    for (int k = 0; k < obj->nVertices; ++k) {
      double z = takeZ && obj->padfZ ? obj->padfZ[k] : 0.0;
      double m = takeM && obj->padfM ? obj->padfM[k] : 0.0;
      // The shapefile format marks missing values by numbers below -1e38; left in, they would
      // wreck the value range and bounds.
      if (z < -1e38) z = 0.0;
      if (m < -1e38) m = 0.0;
      shape->AddVertex(obj->padfX[k], obj->padfY[k], z, m);
    }
    SHPDestroyObject(obj);
    ComputeValueRange(*shape);
    m_pGroup->AddChild(shape.get());
    // The group takes its type, kind and name from the last shape read.
    m_pGroup->m_geometryType = type;
    m_pGroup->m_kind = shape->m_kind;
    m_pGroup->m_name = shape->m_name;
  }
  // The bounds are rebuilt after a failed read as well, so they match the shapes that were kept.
  m_pGroup->m_coveredRegion.Clear();
  AccumulateNodeBounds(m_pGroup->m_coveredRegion, m_pGroup.get());
  return ok;
}

bool ShapeFile::ReadAttributes() {
  if (!m_pGroup || m_pGroup->GetNumChildren() == 0 || !m_Table.m_bOpen) return false;
  if (static_cast<size_t>(m_Table.GetRecordCount()) != m_pGroup->GetNumChildren()) {
    m_nError = errRecordCount;
    return false;
  }
  if (!m_Table.ReadRecords()) {
    m_nError = m_Table.m_nError;
    return false;
  }
  return true;
}

void ShapeFile::Close() {
  if (m_hSHP) SHPClose(H(m_hSHP));
  m_hSHP = nullptr;
  m_nError = 0;
  m_strFolder.clear();
  m_strPath.clear();
  m_strFileName.clear();
  m_bOpen = false;
  if (m_Table.m_bOpen) m_Table.Close();
}

}  // namespace qv
