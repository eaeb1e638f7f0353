/*
 * Turns the clicks and point edits of the plan view into scene objects and hands the finished
 * objects to the object files. A new object starts as a Geom from NewDigitiseGeom; once the Check
 * functions raise no refusal, MakeDigitisedObjects turns its points into children of a digitise
 * group, and one of the two SaveInto functions writes that group out and updates the run's groups
 * of the type. The point edits work on an existing Geom in place and depend on IsClosed, because a
 * polygon stores its first point again at the end and both copies have to stay equal. Coordinates
 * arrive in metres and are converted by the node that stores them.
 */
#include "scene3d/data/objectediting.h"

#include "foundation/errors/errorlist.h"
#include "foundation/globalvars.h"
#include "foundation/files/pathutil.h"
#include "scene3d/data/animationdata.h"
#include "scene3d/data/qvobjectdata.h"
#include "scene3d/data/qvscenedata.h"
#include "scene3d/data/sceneobjects.h"
#include "scene3d/data/viewpoints.h"

#include <cmath>
#include <numbers>

namespace qv3d {

namespace {

// The order is the planting order, deciduous and conifer by turns. The length is repeated as the
// modulus in DigitisedTreeImage, so both change together.
constexpr TreeImage kTreeImages[6] = {
    {".\\Deciduous\\Deciduous_ZB001.png", "Deciduous_ZB001"},
    {".\\Conifer\\Conifer_ZB001.png", "Conifer_ZB001"},
    {".\\Deciduous\\Deciduous_ZB002.png", "Deciduous_ZB002"},
    {".\\Conifer\\Conifer_ZB002.png", "Conifer_ZB002"},
    {".\\Deciduous\\Deciduous_ZB003.png", "Deciduous_ZB003"},
    {".\\Conifer\\Conifer_ZB003.png", "Conifer_ZB003"},
};

const char* const kTwoInAnimation = "There must be at least 2 points in an animation";
const char* const kTwoInHedge = "There must be at least 2 points in a hedge";
const char* const kThreeInForest = "There must be at least 3 points in a forest";

// Clicks are stored to the whole metre.
int32_t WholeMetres(const qv::Node& node, double metres) {
  // Rounding comes before the conversion to stored units and takes halves away from zero: 1234.5
  // becomes 1235.
  return node.ToUnits(std::round(metres));
}

}  // namespace

// The index may be any size, as it wraps: 7 gives entry 1, the first conifer image.
TreeImage DigitisedTreeImage(size_t index) { return kTreeImages[index % 6]; }

bool IsLineType(int32_t type) {
  return type == qv::kAnimationType || type == qv::kForestType || type == qv::kHedgeType;
}

bool IsPointType(int32_t type) {
  return type == qv::kTreeType || type == qv::kViewpointType || type == qv::kModelType;
}

// Types without a rule here, such as the point types, pass with an empty refusal whatever the
// count.
Refusal CheckFinishOpen(int32_t type, int points) {
  if (type == qv::kAnimationType && points < 2) return {kTwoInAnimation};
  if (type == qv::kHedgeType && points < 2) return {kTwoInHedge};
  // Forests are areas: only Close and save finishes them.
  if (type == qv::kForestType) return {kThreeInForest};
  return {};
}

// A hedge needs one point more here than in CheckFinishOpen, and its refusal is the one with
// information set to false. A path may close with two points.
Refusal CheckFinishClosed(int32_t type, int points) {
  if (type == qv::kForestType && points < 3) return {kThreeInForest};
  if (type == qv::kAnimationType && points < 2) return {kTwoInAnimation};
  if (type == qv::kHedgeType && points < 3)
    return {"There must be at least 3 points to close a hedge line", false};
  return {};
}

// This check is not told whether the line is open or closed, so a hedge passes with two points.
Refusal CheckEndEditing(int32_t type, int points) {
  if (type == qv::kAnimationType && points < 2) return {kTwoInAnimation};
  if (type == qv::kForestType && points <= 2) return {kThreeInForest};
  if (type == qv::kHedgeType && points < 2) return {kTwoInHedge};
  return {};
}

// The first argument is the thousands part of the type code, the same derivation that TypeGroup
// uses. No reference is kept here, so the caller takes charge of the new Geom.
qv::Geom* NewDigitiseGeom(int32_t type) {
  return new qv::Geom(type / 1000, type, "", 0, 0, 0);
}

double HeadingTowards(double e, double n, double targetE, double targetN) {
  const double de = targetE - e, dn = targetN - n;
  if (de == 0 && dn == 0) return 0.0;
  // East goes in as the first argument and north as the second, which makes the angle run
  // clockwise from north. A target due east gives 90; one due west gives -90, which the next step
  // turns into 270.
  double deg = std::atan2(de, dn) * 180.0 / std::numbers::pi;
  if (deg < 0) deg += 360.0;
  deg = std::round(deg * 1000.0) / 1000.0;
  // Rounding can lift 359.9996 to 360, which is the same heading as 0, so the result stays below
  // 360.
  return deg >= 360.0 ? 0.0 : deg;
}

// The group's child list is what keeps the returned object alive: the local reference ends with
// this function, so the pointer is good while the object stays in the group.
qv::Node* MakePointObject(int32_t type, double e, double n, size_t runIndex, qv::Group& group,
                          const DigitiseContext& ctx) {
  smrt::ref_ptr<qv::Node> made;
  if (type == qv::kViewpointType) {
    auto* v = new qv::Viewpoint;
    made = v;
    if (ctx.viewpoints) v->Ident() = ctx.viewpoints->NextIdent();
    v->UseTarget = true;
    if (const qv::Viewpoint* home = ctx.home) {
      // The target goes through metres because the home viewpoint and the new one each convert
      // with their own units; copying the stored numbers would be right only if both used the same
      // ones.
      const double te = home->ToMetres(home->TargetEast);
      const double tn = home->ToMetres(home->TargetNorth);
      v->TargetEast = v->ToUnits(te);
      v->TargetNorth = v->ToUnits(tn);
      v->H() = v->ToUnits(home->ToMetres(home->H()));
      v->IncAngle = home->IncAngle;
      v->Pitch = home->Pitch;
      // The direction is worked out from the new position instead of being copied, so that each
      // new viewpoint faces the shared target. The target has to be set before this.
      v->Direction = HeadingTowards(e, n, v->ToMetres(v->TargetEast), v->ToMetres(v->TargetNorth));
    }
  } else if (type == qv::kTreeType) {
    auto* t = new qv::Tree;
    made = t;
    const TreeImage image = DigitisedTreeImage(runIndex);
    t->SetFile(image.file);
    t->SetName(image.name);
  } else if (type == qv::kModelType) {
    made = new qv::Model;
  } else {
    // Leaving here keeps the group's children, type and name as they were.
    return nullptr;
  }
  made->X() = made->ToUnits(e);
  made->Y() = made->ToUnits(n);
  made->Z() = 0;
  made->Modified() = true;
  group.AddChild(made.get());
  // The group takes its type and name from the object added last.
  group.Type() = made->Type();
  group.SetName(made->Name());
  return made.get();
}

// The geometry itself is changed: its type is set and, when closed, its outline is completed
// before the points are copied. An empty geometry or a type without an object class makes nothing
// and returns 0.
int MakeDigitisedObjects(qv::Geom& geom, bool closed, int32_t type, qv::Group& group,
                         const DigitiseContext& ctx) {
  if (geom.m_points.empty()) return 0;
  geom.GeomType() = closed ? 5 : (IsPointType(type) ? 1 : 3);
  if (closed) geom.ClosePolygon();
  if (IsPointType(type)) {
    int made = 0;
    // The count is taken before the loop because MakePointObject makes the group grow. With 4
    // trees already there, three clicks take images 4, 5 and 0; reading the count inside the loop
    // would skip images.
    const size_t base = group.GetNumChildren();
    for (size_t i = 0; i < geom.m_points.size(); ++i) {
      const double e = geom.ToMetres(geom.m_points[i].x);
      const double n = geom.ToMetres(geom.m_points[i].y);
      // Trees take their images in turn along the whole digitise group.
      if (MakePointObject(type, e, n, base + i, group, ctx)) ++made;
    }
    return made;
  }
  smrt::ref_ptr<qv::Geom> object;
  if (type == qv::kForestType) {
    auto* f = new qv::Forest;
    // This is the file chosen at Add; both save functions write the index again when they settle
    // where the object goes.
    f->GroupIndex() = ctx.fileIndex;
    object = f;
  } else if (type == qv::kHedgeType) {
    auto* h = new qv::Hedge;
    h->GroupIndex() = ctx.fileIndex;
    object = h;
  } else if (type == qv::kAnimationType) {
    auto* a = new qv::Animation;
    // An open path does not run on from its end back to its start.
    if (!closed) a->Continuous = false;
    object = a;
  } else {
    return 0;
  }
  // Points are read in the units of the digitised geometry and stored in those of the new object,
  // with metres in between.
  for (const qv::PointInt& p : geom.m_points)
    object->AddPointInt(object->ToUnits(geom.ToMetres(p.x)), object->ToUnits(geom.ToMetres(p.y)),
                        0);
  object->GeomType() = geom.GeomType();
  object->ComputeExtent();
  object->Modified() = true;
  group.AddChild(object.get());
  group.Type() = object->Type();
  group.SetName(object->Name());
  return 1;
}

// The type code alone is not enough: the last point must also equal the first, so a change to one
// end makes the polygon count as open.
bool IsClosed(const qv::Geom& geom) {
  return geom.GeomType() == 5 && geom.m_points.size() >= 2 &&
         geom.m_points.front() == geom.m_points.back();
}

int InsertPointAfter(qv::Geom& geom, int selected, double e, double n) {
  const int count = geom.GetNumPoints();
  if (selected < 0 || selected >= count) return -1;
  const int32_t x = WholeMetres(geom, e), y = WholeMetres(geom, n);
  int i = selected;
  // The closing copy stands for point 0. In A B C D A with the last point selected, the new point
  // goes to index 1 and 1 is returned; appending it would leave the outline open.
  if (IsClosed(geom) && i == count - 1) i = 0;
  if (i == count - 1)
    geom.AddPointInt(x, y, 0);
  else
    geom.InsertPointInt(static_cast<size_t>(i) + 1, x, y, 0);
  geom.Modified() = true;
  geom.ComputeExtent();
  return i + 1;
}

bool MovePoint(qv::Geom& geom, int index, double e, double n) {
  const int count = geom.GetNumPoints();
  if (index < 0 || index >= count) return false;
  // This is read before the point is written, because moving one end makes the two ends differ and
  // IsClosed would then say no.
  const bool closed = IsClosed(geom);
  const qv::PointInt p{WholeMetres(geom, e), WholeMetres(geom, n), 0};
  geom.m_points[static_cast<size_t>(index)] = p;
  if (closed && index == 0) geom.m_points.back() = p;
  if (closed && index == count - 1) geom.m_points.front() = p;
  geom.Modified() = true;
  geom.ComputeExtent();
  return true;
}

Refusal DeleteSelectedPoint(qv::Geom& geom, int& selected) {
  const int count = geom.GetNumPoints();
  const bool closed = IsClosed(geom);
  // The count includes the closing copy, so 4 stored points are a triangle and cannot lose one.
  if (closed && count <= 4) return {"There must be at least 3 points in a polygon."};
  if (!closed && count <= 2) return {"There must be at least 2 points in a line."};
  // An index out of range returns an empty refusal too, with the geometry and the selection
  // unchanged.
  if (selected < 0 || selected >= count) return {};
  // Point 0 of a polygon goes with its closing copy: the copy is dropped, then point 0 takes
  // the new last point so that the outline stays closed.
  const int removed = closed && selected == 0 ? count - 1 : selected;
  geom.RemovePoint(static_cast<size_t>(removed));
  selected = removed > 0 ? removed - 1 : 0;
  // Example: A B C D A with point 0 selected loses its last A, then the front takes D, giving D B
  // C D. The selection goes to the new joint.
  if (closed && removed == count - 1) {
    geom.m_points.front() = geom.m_points.back();
    selected = 0;
  }
  geom.Modified() = true;
  geom.ComputeExtent();
  return {};
}

// Returns false, with nothing removed, when there is no selection or the item is not in the group.
bool RemoveSelected(EditSelection& sel, qv::Group& group, const std::vector<qv::Group*>& groups) {
  if (!sel.item || !sel.type) return false;
  const size_t index = group.IndexOfChild(sel.item);
  if (index >= group.GetNumChildren()) return false;
  // The group may have held the last reference, so the old item pointer is not followed after this
  // line, just replaced or cleared.
  group.RemoveChildren(index, 1);
  const int32_t type = sel.type;
  if (group.GetNumChildren() == 0) {
    sel.Clear();
    // The group just emptied may be in this list and is passed over because it has no children. If
    // none has any, the selection stays cleared.
    for (size_t g = 0; g < groups.size(); ++g) {
      if (groups[g] && groups[g]->GetNumChildren()) {
        sel = {groups[g]->GetChild(0), type, 0, static_cast<int>(g)};
        break;
      }
    }
    return true;
  }
  // Removing index 3 selects index 2; removing index 0 selects the object that moved up into its
  // place.
  sel.item = group.GetChild(index > 0 ? index - 1 : 0);
  sel.point = 0;
  return true;
}

// The walk ends at the first index without a group, so a position in the result is also the file
// index that SaveIntoChosenFile takes.
std::vector<qv::Group*> FileGroups(const QvSceneData& run, int32_t type) {
  std::vector<qv::Group*> out;
  for (size_t i = 0; qv::Group* g = run.GetFileGroup(type, i); ++i) out.push_back(g);
  return out;
}

namespace {

std::string ProjectFile(const std::string& name) {
  return MakeFullPath(GetGlobalVars().GetFolder("Project"), name);
}

bool WriteNewFile(const std::string& fileName, const std::string& project,
                  const std::string& title, const qv::Group& objects) {
  smrt::ref_ptr<QVObjectData> doc(new QVObjectData);
  doc->SetPath(ProjectFile(fileName));
  doc->Project = project;
  doc->Header.Title = title;
  doc->AddNodes(&objects);
  if (!doc->Groups.empty()) {
    // AddNodes sets just the type and name of the group it makes, so the base is carried over
    // here.
    doc->Groups.front()->Base() = objects.Base();
    doc->SetFirstGroupTitle(title);
  }
  const bool saved = doc->OnSaveDocument(ProjectFile(fileName));
  // The document's group took the objects as its children; they stay the caller's.
  for (const auto& child : objects.m_children) child->m_parent = const_cast<qv::Group*>(&objects);
  return saved;
}

// The last argument lends nothing but its name to a newly made group.
qv::Group& TypeGroup(QvSceneData& run, int32_t type, const qv::Group& like) {
  if (qv::Group* g = run.FindGroup(type)) return *g;
  qv::Group* g = QvSceneData::MakeTypeGroup(type / 1000, 0, type, like.Name());
  run.GetObjectRoot().AddChild(g);
  return *g;
}

}  // namespace

bool SaveIntoSingleFile(QvSceneData& run, int32_t type, qv::Group& digitised,
                        const std::string& fileName, const std::string& title) {
  qv::Group& typeGroup = TypeGroup(run, type, digitised);
  // A copy of the group node joins the run, so the digitised group itself is not placed under the
  // type group.
  smrt::ref_ptr<qv::Group> joined(new qv::Group(digitised));
  typeGroup.AddChild(joined.get());
  run.MergeGroupFiles(type, fileName.c_str());
  qv::Group* first = run.GetFileGroup(type, 0);
  if (!first) return false;
  // One file is left for the type, so its objects all belong to file 0.
  for (auto& child : first->m_children) child->GroupIndex() = 0;
  if (!WriteNewFile(fileName, run.m_strProjectName, title, *first)) return false;
  return run.SetGroupFiles(type, {fileName});
}

// The file name and title serve just the new file; the file list serves just the existing one.
bool SaveIntoChosenFile(QvSceneData& run, int32_t type, qv::Group& digitised, int32_t fileIndex,
                        const std::string& fileName, const std::string& title,
                        const std::vector<std::string>& fileList) {
  const std::vector<qv::Group*> groups = FileGroups(run, type);
  if (fileIndex < 0 || static_cast<size_t>(fileIndex) >= groups.size()) {
    // A new file goes after the present ones: with files 0 and 1, its objects get index 2.
    for (auto& child : digitised.m_children)
      child->GroupIndex() = static_cast<int32_t>(groups.size());
    if (!WriteNewFile(fileName, run.m_strProjectName, title, digitised)) return false;
    return run.AddObjectFile(type, fileName);
  }
  qv::Group* file = groups[static_cast<size_t>(fileIndex)];
  // This is tested before any object is added, so the refusal leaves the file's group as it was.
  if (!dynamic_cast<QVObjectData*>(file->m_userData.get())) {
    GetErrorList().SetError(10025, ProjectFile(file->File()).c_str(),
                            "qv3d::SaveIntoChosenFile()");
    return false;
  }
  for (auto& child : digitised.m_children) {
    child->GroupIndex() = fileIndex;
    file->AddChild(child.get());
  }
  file->Modified() = true;
  if (!run.OutputObjectFile(file)) return false;
  return run.SetGroupFiles(type, fileList);
}

}  // namespace qv3d
