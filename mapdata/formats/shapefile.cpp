#include "mapdata/formats/shapefile.h"

#include "foundation/textutil.h"
#include "mapdata/objects/group.h"
#include "mapdata/objects/shape.h"
#include "platform/paths.h"

#include <shapefil.h>

#include <optional>

namespace qv {

namespace {
SHPHandle H(void* h) { return static_cast<SHPHandle>(h); }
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
  if (!plat::FindExisting(base + ".shx") && !plat::FindExisting(base + ".SHX")) {
    m_nError = errNoIndex;
    return false;
  }
  m_hSHP = SHPOpen(shp->c_str(), "rb");
  if (!m_hSHP) {
    m_nError = errOpenFailed;
    return false;
  }
  if (m_Table.Open(*shp)) m_Table.m_pGroup = m_pGroup;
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
    const bool takeZ = type > 9 && (type < 20 || type > 29);
    const bool takeM = type > 9;
    for (int k = 0; k < obj->nVertices; ++k) {
      double z = takeZ && obj->padfZ ? obj->padfZ[k] : 0.0;
      double m = takeM && obj->padfM ? obj->padfM[k] : 0.0;
      if (z < -1e38) z = 0.0;
      if (m < -1e38) m = 0.0;
      shape->AddVertex(obj->padfX[k], obj->padfY[k], z, m);
    }
    SHPDestroyObject(obj);
    ComputeValueRange(*shape);
    m_pGroup->AddChild(shape.get());
    m_pGroup->m_geometryType = type;
    m_pGroup->m_kind = shape->m_kind;
    m_pGroup->m_name = shape->m_name;
  }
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
