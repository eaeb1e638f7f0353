/*
 * Moves cameras between the objects of the 3D program and the records of a viewpoint file, and
 * holds the list of the open file. Loading empties the list, opens the document with the map
 * region set, then turns its records into children of one group. Saving goes the other way,
 * replacing the document's records with ones built from the group. Stepping through the list
 * shares a 1-based current number, where 0 means none.
 */
#include "scene3d/data/viewpoints.h"

#include "datadocs/viewpoint.h"
#include "foundation/files/pathutil.h"
#include "photomontage/data/qvwiredata.h"
#include "platform/messagebox.h"
#include "scene3d/data/sceneobjects.h"

#include <algorithm>

namespace qv {

Viewpoint::Viewpoint() : Node(1, kViewpointType, "Viewpoint", 0, 0, 0) { Reset(); }

void Viewpoint::Reset() {
  // The base reset comes first so that the defaults set below are the values that remain.
  Node::Reset();
  H() = ToUnits(2.0);
  IncAngle = 40.0;
  Direction = Pitch = Bank = 0.0;
  Projection = 3;
  UseTarget = false;
  TargetEast = TargetNorth = 0;
  TurbineHubHeight = TurbineDiameter = 60.0;
  UseSpecGeom = false;
  TitleLeft = 10000;
  TitleTop = 0;
  SymbolStyle s = Symbol();
  s.Visible = 1;
  s.Enabled = 0;
  s.Kind = 128;
  s.Size = 240;
  s.MinSize = 40;
  s.MaxSize = 720;
  s.Width = 2;
  s.Colour = 0xFFFFFFFF;
}

// A number out of range leaves the projection as it was, so a record holding 0 read into a new
// viewpoint keeps 3.
void Viewpoint::SetProjection(int32_t projection) {
  if (projection >= 1 && projection <= 4) Projection = projection;
}

void RecordToViewpoint(const CViewPoint& r, Viewpoint& v) {
  v.Ident() = r.Ident;
  v.Label() = r.ViewID;
  v.Title() = r.Title;
  v.H() = v.ToUnits(r.ViewEyeHeight);
  v.X() = v.ToUnits(r.ViewEasting);
  v.Y() = v.ToUnits(r.ViewNorthing);
  v.TargetEast = v.ToUnits(r.TargetEasting);
  v.TargetNorth = v.ToUnits(r.TargetNorthing);
  v.UseTarget = r.UseTarget != 0;
  v.UseSpecGeom = r.UseSpecGeom != 0;
  v.IncAngle = r.ViewIncAngle;
  v.Direction = r.ViewDirection;
  v.Pitch = r.ViewPitch;
  v.Bank = r.ViewBank;
  v.TurbineHubHeight = r.TurbineHuhHeight;
  v.TurbineDiameter = r.TurbineDiameter;
  v.SetProjection(r.Projection);
  v.TitleLeft = r.TitleLeft;
  v.TitleTop = r.TitleTop;
}

// Positions lose their centimetres here: 123456 units, or 1234.56 m, is stored as 1235. The eye
// height skips that rounding.
void ViewpointToRecord(const Viewpoint& v, CViewPoint& r) {
  // Whole metres to the nearest metre, the object model's one rounding rule.
  auto metres = [&](int32_t units) { return ScaleToUnits(v.ToMetres(units), 1); };
  r.Ident = v.Ident();
  r.ViewID = v.Label();
  r.Title = v.Title();
  r.ViewEyeHeight = v.ToMetres(v.H());
  r.ViewEasting = metres(v.X());
  r.ViewNorthing = metres(v.Y());
  r.TargetEasting = metres(v.TargetEast);
  r.TargetNorthing = metres(v.TargetNorth);
  r.UseTarget = v.UseTarget ? 1 : 0;
  r.UseSpecGeom = v.UseSpecGeom ? 1 : 0;
  r.ViewIncAngle = static_cast<float>(v.IncAngle);
  r.ViewDirection = static_cast<float>(v.Direction);
  r.ViewPitch = static_cast<float>(v.Pitch);
  r.ViewBank = static_cast<float>(v.Bank);
  r.TurbineHuhHeight = static_cast<float>(v.TurbineHubHeight);
  r.TurbineDiameter = static_cast<float>(v.TurbineDiameter);
  r.Projection = v.Projection;
  r.TitleLeft = v.TitleLeft;
  r.TitleTop = v.TitleTop;
}

}  // namespace qv

ViewpointData::ViewpointData() : m_pGroup(new qv::Group) { Reset(); }

// Needs the group to exist, which the constructor's initialiser sees to. The open flag is not
// touched; LoadFile sets it itself.
void ViewpointData::Reset() {
  m_Header.Clear();
  m_strPathName.clear();
  m_strFileName.clear();
  m_strProjectName.clear();
  m_nFormat = 5;
  if (m_pGroup->GetNumChildren()) m_pGroup->RemoveChildren(0, m_pGroup->GetNumChildren());
  m_nCurrent = m_nHighestIdent = 0;
}

// Takes a 1-based number, so 0 for none current falls out as null, as does a child that is not a
// viewpoint.
qv::Viewpoint* ViewpointData::At(int32_t n) {
  if (n < 1 || n > GetCount()) return nullptr;
  return dynamic_cast<qv::Viewpoint*>(m_pGroup->GetChild(static_cast<size_t>(n - 1)));
}

qv::Viewpoint* ViewpointData::GetCurrentViewpoint() { return At(m_nCurrent); }

qv::Viewpoint* ViewpointData::GetFirstViewpoint() {
  if (GetCount() == 0) return nullptr;
  m_nCurrent = 1;
  return At(1);
}

qv::Viewpoint* ViewpointData::GetPreviousViewpoint() {
  if (GetCount() == 0) return nullptr;
  // Wraps at the start: with three viewpoints, 1 and 0 both go to 3, and 3 goes to 2.
  m_nCurrent = m_nCurrent < 2 ? GetCount() : m_nCurrent - 1;
  return At(m_nCurrent);
}

qv::Viewpoint* ViewpointData::GetNextViewpoint() {
  if (GetCount() == 0) return nullptr;
  // With three viewpoints, 3 wraps to 1. A number outside the list also restarts at 1.
  m_nCurrent = m_nCurrent >= 1 && m_nCurrent < GetCount() ? m_nCurrent + 1 : 1;
  return At(m_nCurrent);
}

bool ViewpointData::LoadFile(CQvWireData& wire, const std::string& path, int32_t west,
                             int32_t south, int32_t east, int32_t north, bool justCreated) {
  // Cleared before anything can fail, so a failed load leaves the data marked as not open.
  m_bOpen = false;
  Reset();
  m_strPathName = path;
  m_strFileName = GetFileNamePart(path);
  // The region wants centimetres: an edge at 350 m becomes 35000.
  auto cm = [](int32_t metres) { return qv::ScaleToUnits(metres, 100); };
  m_Region.SetRegionCM(cm(west), cm(south), cm(east), cm(north));
  wire.SetMapRegion(&m_Region);
  wire.m_bAllowEmpty = 1;
  if (!wire.OnOpenDocument(path)) {
    // Only the two names were set since the reset, so clearing them leaves everything empty again.
    m_strPathName.clear();
    m_strFileName.clear();
    return false;
  }
  m_Header = wire.m_header;
  m_strProjectName = wire.GetProjectName();
  // An empty file is still a successful load. The highest identifier stays at 0 from the reset, so
  // NextIdent gives 1 first.
  if (wire.GetViewpointCount() == 0) {
    plat::MessageBox(std::string(justCreated ? "The new viewpoint file has been created.\n\n"
                                             : "There are no viewpoints in this file.\n\n") +
                         "Use the Edit / Viewpoints / Add menu item\n"
                         "when in plan view to add some viewpoints.",
                     {}, plat::Buttons::Ok, plat::Icon::Information);
    m_bOpen = true;
    return true;
  }
  // This only informs the user; viewpoints off the region are loaded like the others.
  if (!wire.CheckViewpointsOnRegion()) {
    plat::MessageBox(wire.m_nOnRegion == 0 ? "None of the viewpoints are on the terrain map region."
                                           : "Some of the viewpoints are not on the terrain map region.",
                     {}, plat::Buttons::Ok, plat::Icon::Information);
  }
  for (CViewPoint* r = wire.GetFirstViewpoint(); r; r = wire.GetNextViewpoint(r)) {
    smrt::ref_ptr<qv::Viewpoint> v(new qv::Viewpoint);
    qv::RecordToViewpoint(*r, *v);
    m_pGroup->AddChild(v.get());
  }
  // Carried over so that new identifiers follow those in the file: after a highest of 12,
  // NextIdent returns 13.
  m_nHighestIdent = std::max(m_nHighestIdent, wire.m_nHighestIdent);
  m_bOpen = true;
  return true;
}

bool ViewpointData::SaveFile(CQvWireData& wire, const std::string& path,
                             const std::string& projectName) {
  m_strProjectName = projectName;
  wire.SetProjectName(projectName);
  // The document may still hold the records it was loaded with; without this, saving would add the
  // list to them.
  wire.RemoveAllViewpoints();
  for (size_t i = 0; i < m_pGroup->GetNumChildren(); ++i) {
    auto* v = dynamic_cast<qv::Viewpoint*>(m_pGroup->GetChild(i));
    if (!v) continue;
    CViewPoint* r = wire.AddViewpoint();
    qv::ViewpointToRecord(*v, *r);
    wire.m_nHighestIdent = std::max(wire.m_nHighestIdent, r->Ident);
  }
  // On failure the modified flag stays as it was, though the document already holds the new
  // records and project name.
  if (!wire.OnSaveDocument(path)) return false;
  m_bModified = false;
  return true;
}
