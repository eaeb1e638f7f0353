/*
 * Shows a measurement as a line in the run's object tree and as a status text. Start hangs a type
 * group, a group and a two-point line below the object root; UpdateLine finds the line again
 * through GetLine on each call and moves its points, and the destructor takes the type group out.
 * The scene pointer is not owned, so the scene must outlive the CDistAngle.
 */
#include "scene3d/data/distang.h"

#include "mapdata/objects/group.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/sceneobjects.h"

#include <cmath>
#include <cstdio>

namespace qv {

DistAng::DistAng() : Geom(2, kDistAngType, "DistAng", 0, 0, 0) {
  GeomType() = 3;
  m_extent = GeoRegion();
  LineStyle line = Line();
  line.Visible = true;
  line.Kind = 1;
  line.Colour = 0xFFFFFFFFu;
}

std::string DistanceAngleText(double fromEast, double fromNorth, double toEast, double toNorth) {
  const double dx = toEast - fromEast, dy = toNorth - fromNorth;
  // East comes first in atan2, so the angle runs clockwise from north: from (0, 0) to (100, 0) is
  // 90, and to (-100, 0) is -90, made 270 below.
  double angle = std::atan2(dx, dy) * 180.0 / 3.14159265358979323846;
  if (angle < 0) angle += 360.0;
  // A tiny negative angle plus 360 can round to exactly 360, which becomes 0 here.
  if (angle >= 360.0) angle -= 360.0;
  char text[256];
  std::snprintf(text, sizeof text, "Distance  %ld,  Angle  %.1f,  from (%ld,%ld)  to (%ld,%ld)",
                static_cast<long>(std::sqrt(dx * dx + dy * dy)), angle, static_cast<long>(fromEast),
                static_cast<long>(fromNorth), static_cast<long>(toEast), static_cast<long>(toNorth));
  return text;
}

}  // namespace qv

namespace {
int32_t Stored(double metres, int32_t resolution) {
  return static_cast<int32_t>(std::trunc(metres * (resolution != 0 ? resolution : 1) + 0.5));
}
}  // namespace

CDistAngle::~CDistAngle() {
  // The index is the one Start found, so it fits only while the root's children keep their places.
  if (m_nIndex > 0 && m_bAdded && m_pQvScene) {
    qv::Group& root = m_pQvScene->GetObjectRoot();
    if (static_cast<size_t>(m_nIndex) < root.GetNumChildren()) root.RemoveChildren(static_cast<size_t>(m_nIndex), 1);
  }
}

void CDistAngle::Start() {
  m_nIndex = 0;
  m_bAdded = false;
  if (!m_pQvScene) return;
  qv::Group& root = m_pQvScene->GetObjectRoot();
  qv::Group* type = m_pQvScene->FindGroup(qv::kDistAngType);
  if (type) {
    type->RemoveChildren(0, type->GetNumChildren());
  } else {
    type = QvSceneData::MakeTypeGroup(2, 0, qv::kDistAngType, "DistAng");
    root.AddChild(type);
  }
  m_nIndex = static_cast<int>(root.IndexOfChild(type));
  smrt::ref_ptr<qv::Group> group = QvSceneData::MakeTypeGroup(2, 0, qv::kDistAngType, "DistAng");
  smrt::ref_ptr<qv::DistAng> line = new qv::DistAng;
  line->H() = 1400000;
  line->GroupIndex() = 0;
  // Both points must exist from the start: GetLine rejects a line with fewer than two, and
  // UpdateLine overwrites them in place.
  line->AddPoint(0, 0, 0);
  line->AddPoint(1, 1, 0);
  group->AddChild(line.get());
  type->AddChild(group.get());
  line->Modified() = false;
  group->Modified() = false;
  type->Modified() = false;
  m_bAdded = true;
}

qv::DistAng* CDistAngle::GetLine() const {
  if (!m_pQvScene) return nullptr;
  qv::Group* type = m_pQvScene->FindGroup(qv::kDistAngType);
  if (!type || type->GetNumChildren() == 0) return nullptr;
  qv::Group* group = type->GetChild(0) ? type->GetChild(0)->AsGroup() : nullptr;
  if (!group || group->GetNumChildren() == 0) return nullptr;
  auto* line = dynamic_cast<qv::DistAng*>(group->GetChild(0));
  return line && line->GetNumPoints() >= 2 ? line : nullptr;
}

bool CDistAngle::UpdateLine(double fromEast, double fromNorth, double toEast, double toNorth) {
  qv::DistAng* line = GetLine();
  if (!line) return false;
  const int32_t res = line->Resolution();
  // The points are written directly in node units, so metres are converted first: 12.34 at
  // resolution 100 is stored as 1234.
  line->m_points[0] = {Stored(fromEast, res), Stored(fromNorth, res), 0};
  line->m_points[1] = {Stored(toEast, res), Stored(toNorth, res), 0};
  line->Modified() = false;
  return true;
}
