#pragma once
// An ESRI shapefile (.shp with its .shx) read through shapelib into a qv::Group of
// qv::Shape nodes, with the .dbf attributes attached to each shape.
#include "foundation/referenced.h"
#include "mapdata/formats/attributetable.h"

#include <cstdint>
#include <string>

namespace qv {

class Group;

class ShapeFile {
 public:
  enum : int32_t {
    errNoFileName = 10021,
    errRecordCount = 10024,
    errNoShapes = 15025,
    errNotShp = 15310,
    errMissing = 15311,
    errNoIndex = 15312,
    errOpenFailed = 15313,
    errReadFailed = 15314
  };

  ShapeFile();
  ~ShapeFile();
  ShapeFile(const ShapeFile&) = delete;
  ShapeFile& operator=(const ShapeFile&) = delete;

  // Opens the .shp, its .shx and, when present, its .dbf. False with 10021, 15310 (not
  // .shp), 15311 (missing), 15312 (no .shx) or 15313 (unreadable); a missing or
  // unreadable .dbf does not make it fail.
  bool Open(const std::string& path);
  int GetShapeCount() const;
  // Every shape into the group. False with 15313 when not open, 15025 without shapes,
  // 15314 at a shape that cannot be read (the shapes before it stay).
  bool ReadShapes();
  // The .dbf values onto the shapes. False without shapes or table, 10024 when the
  // record count differs from the shape count, 15324 for an unreadable record.
  bool ReadAttributes();
  void Close();

  smrt::ref_ptr<Group> m_pGroup;
  AttributeTable m_Table;
  int32_t m_nError = 0;
  bool m_bOpen = false;
  std::string m_strFolder, m_strPath, m_strFileName;
  uint32_t m_nOptions = 0;  // option bits; the reader gives its own to the table it opens
  void* m_hSHP = nullptr;  // shapelib SHPHandle
};

}  // namespace qv
