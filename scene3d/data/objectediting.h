#pragma once
// Editing the run's objects without a window: the rules the plan view applies when the user
// digitises new forests, trees, hedges, models, animation paths and viewpoints, moves,
// inserts and deletes their points, and removes them; and the saves of the digitised objects
// into their object files.
#include "mapdata/objects/geom.h"
#include "mapdata/objects/group.h"

#include <cstdint>
#include <string>
#include <vector>

class QvSceneData;
class ViewpointData;

namespace qv {
class Viewpoint;
}

namespace qv3d {

// The image (relative to the tree folder) and name of the tree at a place in a digitised
// run: six alternating deciduous and conifer images, taken in turn.
struct TreeImage {
  const char* file;
  const char* name;
};
TreeImage DigitisedTreeImage(size_t index);

// Whether a type code is a line object (animation paths, forests, hedges) or a point object.
bool IsLineType(int32_t type);
bool IsPointType(int32_t type);

// A refusal shown to the user; empty text when the step may go on. Plain boxes have no icon.
struct Refusal {
  std::string text;
  bool information = true;
  explicit operator bool() const { return !text.empty(); }
};

// Finishing a digitised geometry of a type with a number of points, open or closed. Closing
// is only for line types (the caller does nothing for others); a forest can only be closed.
Refusal CheckFinishOpen(int32_t type, int points);
Refusal CheckFinishClosed(int32_t type, int points);
// Ending the addition or deletion of points on a selected line object.
Refusal CheckEndEditing(int32_t type, int points);

// The geometry that collects the clicks of a new object.
qv::Geom* NewDigitiseGeom(int32_t type);

// What a new object takes from the run and the document.
struct DigitiseContext {
  ViewpointData* viewpoints = nullptr;     // numbers new viewpoints
  const qv::Viewpoint* home = nullptr;     // target, height, angles of new viewpoints
  int32_t fileIndex = 0;                   // object file chosen at Add
};

// The viewpoint heading from (e, n) towards a target, in degrees from north clockwise,
// rounded to 0.001; 0 when the point is the target.
double HeadingTowards(double e, double n, double targetE, double targetN);

// One point object of the type at (e, n) metres appended to the group; null for types that
// have no point objects. The run index picks a digitised tree's image.
qv::Node* MakePointObject(int32_t type, double e, double n, size_t runIndex, qv::Group& group,
                          const DigitiseContext& ctx);

// Finishes the digitised geometry (closed or open) into objects of the digitise group:
// one line object, or one point object a point. Returns the number of objects made.
int MakeDigitisedObjects(qv::Geom& geom, bool closed, int32_t type, qv::Group& group,
                         const DigitiseContext& ctx);

// True when the geometry is a closed polygon (its last point repeats the first).
bool IsClosed(const qv::Geom& geom);

// Inserts a point (whole metres) after the selected one; a closed polygon's last point
// counts as its first. Returns the new selected point, or -1 when nothing was selected.
int InsertPointAfter(qv::Geom& geom, int selected, double e, double n);

// Moves a point to (e, n) whole metres; a closed polygon's first and last move together.
bool MovePoint(qv::Geom& geom, int index, double e, double n);

// Deletes the selected point of a line object, keeping a polygon closed. On a refusal
// nothing changes; the selected point is updated otherwise.
Refusal DeleteSelectedPoint(qv::Geom& geom, int& selected);

// The selection of the plan view: the item, its type, the selected point (or the object's
// index among its group for point objects) and the index of its group among the run's
// groups of its type.
struct EditSelection {
  qv::Node* item = nullptr;
  int32_t type = 0;
  int point = -1;
  int groupIndex = 0;
  void Clear() { *this = EditSelection{}; }
};

// Removes the selected item from its group. The selection moves to the object before it, or
// when the group empties, to the first object of the first group in the list that holds one
// (the run's groups of the type; a single group for paths and viewpoints).
bool RemoveSelected(EditSelection& sel, qv::Group& group, const std::vector<qv::Group*>& groups);

// The run's file groups of a type, in order.
std::vector<qv::Group*> FileGroups(const QvSceneData& run, int32_t type);

// Saves the digitised group together with every object of the type into one new file
// (relative to the project folder), then reloads the run's groups of the type from it.
bool SaveIntoSingleFile(QvSceneData& run, int32_t type, qv::Group& digitised,
                        const std::string& fileName, const std::string& title);

// Saves the digitised group into the object file chosen at Add: a further file when the index
// lies beyond the run's files of the type, else the file at that index, then reloads the
// run's groups from the file list.
bool SaveIntoChosenFile(QvSceneData& run, int32_t type, qv::Group& digitised, int32_t fileIndex,
                        const std::string& fileName, const std::string& title,
                        const std::vector<std::string>& fileList);

}  // namespace qv3d
