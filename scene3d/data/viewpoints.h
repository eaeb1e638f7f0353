#pragma once
// Viewpoints of the 3D program: the camera object of the run's home position and of an open
// viewpoint file, the list that holds the file's viewpoints, and the conversions to and from
// the shared viewpoint records of the viewpoint file document.
#include "foundation/files/dataheader.h"
#include "foundation/geometry/mapregion.h"
#include "mapdata/objects/group.h"
#include "mapdata/objects/node.h"

#include <cstdint>
#include <string>

class CQvWireData;
class CViewPoint;

namespace qv {

// Positions in the node's units (100 a metre); angles in degrees.
class Viewpoint : public Node {
 public:
  Viewpoint();
  Viewpoint(const Viewpoint& other) = default;
  const char* ClassName() const override { return "Viewpoint"; }
  Object* Clone() const override { return new Viewpoint(*this); }
  bool IsSameKindAs(const Object* other) const override {
    return dynamic_cast<const Viewpoint*>(other) != nullptr;
  }
  // The node's reset, then the defaults: eye 2 m, 40 degrees wide, projection 3.
  void Reset();
  // Only 1 to 4 are taken.
  void SetProjection(int32_t projection);

  double IncAngle = 40.0;
  double Direction = 0.0;
  double Pitch = 0.0;
  int32_t Projection = 3;
  bool UseTarget = false;
  int32_t TargetEast = 0;
  int32_t TargetNorth = 0;
  double Bank = 0.0;
  double TurbineHubHeight = 60.0;
  double TurbineDiameter = 60.0;
  bool UseSpecGeom = false;
  int32_t TitleLeft = 10000;
  int32_t TitleTop = 0;
};

// A file record as a viewpoint, and back (whole metres to the nearest metre).
void RecordToViewpoint(const CViewPoint& record, Viewpoint& viewpoint);
void ViewpointToRecord(const Viewpoint& viewpoint, CViewPoint& record);

}  // namespace qv

// The viewpoints of the open viewpoint file, in file order.
class ViewpointData {
 public:
  ViewpointData();
  void Reset();
  // Null when the current number is not between 1 and the count.
  qv::Viewpoint* GetCurrentViewpoint();
  int32_t GetCurrentIndex() const { return m_nCurrent; }
  // 1-based; 0 (or a number past the list) makes none current.
  void SetCurrentIndex(int32_t n) { m_nCurrent = n >= 1 && n <= GetCount() ? n : 0; }
  // Makes the first current; null for an empty list.
  qv::Viewpoint* GetFirstViewpoint();
  // The one before the current, or the last when the current is below 2.
  qv::Viewpoint* GetPreviousViewpoint();
  // The one after the current, or the first when the current is the last or none.
  qv::Viewpoint* GetNextViewpoint();
  qv::Group& GetGroup() { return *m_pGroup; }
  int32_t GetCount() const { return static_cast<int32_t>(m_pGroup->GetNumChildren()); }
  int32_t GetHighestIdent() const { return m_nHighestIdent; }
  // A new identifier: the highest plus one, which becomes the highest.
  int32_t NextIdent() { return ++m_nHighestIdent; }

  // Reads a viewpoint file through the viewpoint file document, with the run's map region
  // (metres) for the on-region marks, and tells the user about an empty file or viewpoints
  // off the region. False, with the list empty and no path, when the file cannot be read
  // (the document has reported why).
  bool LoadFile(CQvWireData& wire, const std::string& path, int32_t west, int32_t south,
                int32_t east, int32_t north, bool justCreated);
  // Writes the list through the document under the project's name.
  bool SaveFile(CQvWireData& wire, const std::string& path, const std::string& projectName);

  std::string m_strPathName;
  std::string m_strFileName;
  std::string m_strProjectName;
  CDataHeader m_Header;
  int32_t m_nFormat = 5;
  bool m_bOpen = false;
  bool m_bModified = false;

 private:
  qv::Viewpoint* At(int32_t n);

  smrt::ref_ptr<qv::Group> m_pGroup;
  int32_t m_nCurrent = 0;
  int32_t m_nHighestIdent = 0;
  CMapRegion m_Region;
};
