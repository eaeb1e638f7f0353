/*
 * Checks and converts the values of the 3D run's settings pages, apart from the pages themselves.
 * A check returns the first problem it meets, with its message and the control concerned, or an
 * empty result when there is none; some checks also correct the values passed to them. The wind
 * farm and object functions carry values between the run and the page and report whether anything
 * changed. The farm lists have a fixed number of slots with a separate count, and the four object
 * kinds share one index order throughout.
 */
#include "scene3d/data/scenepagechecks.h"

#include "foundation/files/pathutil.h"
#include "foundation/files/textutil.h"
#include "platform/paths.h"
#include "scene3d/data/qvscenedata.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A problem marked as information tells of a value that has already been corrected, whereas the
// others leave the correction to the user.
CQvScenePageProblem Problem(std::string message, int control, bool information = false) {
  return {std::move(message), control, information};
}

// The edges belong to the region, so a point exactly on the west or north limit is inside.
bool Inside(double e, double n, const CQvSceneRegion& r) {
  return e >= r.west && e <= r.east && n >= r.south && n <= r.north;
}

}  // namespace

// Forest, tree, hedge, model: the same order as the words in CheckSceneObjects, so one index
// serves for both.
const int32_t kSceneObjectTypes[4] = {2004, 1005, 2005, 1009};

CQvScenePageProblem CheckSceneFilePath(const std::string& projectFolder, const std::string& name,
                                       int control, std::string* fullPath) {
  const std::string full = MakeFullPath(projectFolder, name);
  // Handed over before the length is tested, so the caller has the full path even when it is
  // refused. 259 characters pass and 260 do not.
  if (fullPath) *fullPath = full;
  if (full.size() >= 260)
    return Problem("The full file path must be less than 260 characters long:\n\n" + full, control);
  return {};
}

// The run keeps red in the top byte and alpha in the lowest; the screen value has red lowest and
// no alpha. The default horizon 0xA0AADCFF becomes 0x00DCAAA0.
uint32_t SceneColourToScreen(uint32_t c) {
  return ((c >> 24) & 0xFF) | (((c >> 16) & 0xFF) << 8) | (((c >> 8) & 0xFF) << 16);
}

// Alpha is set to 0xFF because the screen value has none to give back: 0x11223380 returns from the
// round trip as 0x112233FF.
uint32_t SceneColourFromScreen(uint32_t c) {
  return ((c & 0xFF) << 24) | (((c >> 8) & 0xFF) << 16) | (((c >> 16) & 0xFF) << 8) | 0xFF;
}

// Only sky type 1 needs an image; for the others the name is neither checked nor altered. A good
// name is rewritten relative to the project folder, and whether the file exists is not tested
// here.
CQvScenePageProblem CheckSceneSky(const std::string& projectFolder, CQvSceneSkyValues& v) {
  if (v.skyType != 1) return {};
  if (v.imageFile.empty()) return Problem("A sky image file must be specified", idcSceneSkyImageFile);
  std::string full;
  if (auto p = CheckSceneFilePath(projectFolder, v.imageFile, idcSceneSkyImageFile, &full)) return p;
  v.imageFile = MakeRelativePath(projectFolder, full);
  return {};
}

void ApplySceneLightingPreset(CQvSceneSunValues& v) {
  // Row 0 is a filler so that the sun type can be the index. Types outside 1 to 3 return before
  // the lookup and keep their own figures.
  static const int32_t kPresets[4][3] = {{0, 0, 0}, {60, 40, 100}, {60, 40, 30}, {50, 40, 0}};
  if (v.sunType < 1 || v.sunType > 3) return;
  v.ambient = kPresets[v.sunType][0];
  v.diffuse = kPresets[v.sunType][1];
  v.specular = kPresets[v.sunType][2];
}

CQvScenePageProblem CheckSceneSun(const CQvSceneSunValues& v) {
  // A vector of three zeros has no direction and could not be brought to unit length.
  if (v.xSun == 0 && v.ySun == 0 && v.zSun == 0)
    return Problem("Sun location cannot be at wind farm", idcSceneSunAltitude);
  // There is no year to go by, so 29 February is accepted.
  if (v.month == 2 && v.day > 29) return Problem("Invalid day for February", idcSceneSunDay);
  if (v.day == 31) {
    static const char* const kShort[] = {"April", "June", "September", "November"};
    static const int32_t kMonths[] = {4, 6, 9, 11};
    for (int i = 0; i < 4; ++i)
      if (v.month == kMonths[i]) return Problem(std::string("Invalid day for ") + kShort[i], idcSceneSunDay);
  }
  return {};
}

bool SceneProjectHasPosition(double longitude, double latitude) {
  constexpr double eps = std::numeric_limits<double>::epsilon();
  // Both must be zero for the position to count as missing: a site on the Greenwich meridian, with
  // longitude 0 and latitude 51.5, has one.
  return !(std::fabs(longitude) < eps && std::fabs(latitude) < eps);
}

CQvScenePageProblem CheckSceneFog(const CQvSceneFogValues& v) {
  // Equal distances are refused too, and the negated form also catches a value that is not a
  // number.
  if (!(v.start < v.end)) return Problem("Start must be less than end", idcSceneFogStart);
  return {};
}

double SceneRoundMetres(double v) { return std::trunc(v + 0.5); }

// Rounds halves away from zero on both sides: with 10 units per one, -1.26 gives -12.6, then
// -13.1, is cut to -13 and returns -1.3.
double SceneRoundTo(double v, double unitsPerOne) {
  return std::trunc(v * unitsPerOne + (v < 0 ? -0.5 : 0.5)) / unitsPerOne;
}

// A quarter of the way up from the south edge, half-way across. For a region from 410000, 5610000
// to 416000, 5616000 that is 413000, 5611500, due south of the centre used for the target.
void SetSceneHomeDefault(CQvSceneHomeValues& v, const CQvSceneRegion& r) {
  v.east = (r.west + r.east) / 2.0;
  v.north = 0.25 * r.north + 0.75 * r.south;
}

void SetSceneTargetCentre(CQvSceneHomeValues& v, const CQvSceneRegion& r) {
  v.eastTarget = (r.west + r.east) / 2.0;
  v.northTarget = (r.south + r.north) / 2.0;
}

void PlaceSceneHomeOnRegion(CQvSceneHomeValues& v, const CQvSceneRegion& r) {
  // Four zeros stand for a home never set. The case is needed apart from the tests below, which
  // would accept the zeros in a region that contains the origin.
  if (v.east == 0 && v.north == 0 && v.eastTarget == 0 && v.northTarget == 0) {
    SetSceneHomeDefault(v, r);
    SetSceneTargetCentre(v, r);
  }
  // Viewpoint and target are tested separately, so one that lies on the region is kept when the
  // other has to move.
  if (!Inside(v.east, v.north, r)) SetSceneHomeDefault(v, r);
  if (!Inside(v.eastTarget, v.northTarget, r)) SetSceneTargetCentre(v, r);
}

CQvScenePageProblem CheckSceneHomeOnRegion(CQvSceneHomeValues& v, const CQvSceneRegion& r) {
  // Returns after the first correction, so a target that is off the region as well is found only
  // by a further call. The value is already changed when the message comes back.
  if (!Inside(v.east, v.north, r)) {
    SetSceneHomeDefault(v, r);
    return Problem("The viewpoint is not on the map region and is being reset.", idcSceneHomeEast, true);
  }
  if (!Inside(v.eastTarget, v.northTarget, r)) {
    SetSceneTargetCentre(v, r);
    return Problem("The target is not on the map region and is being reset.", idcSceneHomeEastTarget,
                   true);
  }
  return {};
}

CQvScenePageProblem SetSceneHomeFromTerrain(CQvSceneHomeValues& v, const CQvSceneRegion& r) {
  // One coordinate other than zero is enough to count as set by the user, and then nothing is
  // touched.
  if (v.east != 0 || v.north != 0 || v.eastTarget != 0 || v.northTarget != 0) return {};
  SetSceneHomeDefault(v, r);
  SetSceneTargetCentre(v, r);
  return Problem("The home viewpoint and target have been set.\n\n"
                 "The target is at the centre of the region and the\n"
                 "viewpoint is between the target and the south edge.",
                 idcSceneTerrainFile, true);
}

// Each list has its full length from the start, because the functions below index the slots
// without asking for the size.
CQvSceneFarmValues::CQvSceneFarmValues()
    : layouts(kSceneMaxFarms), turbines(kSceneMaxFarms), useTurbine(kSceneMaxFarms, 0),
      display(kSceneMaxFarms, 1) {}

// Slots from n upwards go back to their defaults rather than keeping old text, which StoreTo would
// otherwise take for a change.
void CQvSceneFarmValues::Load(int32_t n, const CQvSceneFarmValues& other) {
  n = std::clamp(n, 0, kSize);
  for (size_t k = 0; k < static_cast<size_t>(kSize); ++k) {
    const bool used = k < static_cast<size_t>(n);
    layouts[k] = used ? other.layouts[k] : std::string();
    turbines[k] = used ? other.turbines[k] : std::string();
    useTurbine[k] = used ? other.useTurbine[k] : 0;
    display[k] = used ? other.display[k] : 1;
  }
}

// All slots are compared and copied, also those beyond n. A different count alone makes the result
// true, but the other side's count is not written here.
bool CQvSceneFarmValues::StoreTo(int32_t n, int32_t otherN, CQvSceneFarmValues& other) const {
  bool changed = n != otherN;
  for (size_t k = 0; k < static_cast<size_t>(kSize); ++k) {
    if (layouts[k] != other.layouts[k] || turbines[k] != other.turbines[k] ||
        useTurbine[k] != other.useTurbine[k] || display[k] != other.display[k])
      changed = true;
    other.layouts[k] = layouts[k];
    other.turbines[k] = turbines[k];
    other.useTurbine[k] = useTurbine[k];
    other.display[k] = display[k];
  }
  return changed;
}

// k counts from 0. The later farms move down one slot: deleting 1 from A, B, C, D gives A, C, D.
// The last slot has no follower and is not written, and the count is not lowered here.
void CQvSceneFarmValues::Delete(int32_t k) {
  if (k < 0 || k >= kSize) return;
  for (size_t i = static_cast<size_t>(k); i + 1 < static_cast<size_t>(kSize); ++i) {
    layouts[i] = layouts[i + 1];
    turbines[i] = turbines[i + 1];
    useTurbine[i] = useTurbine[i + 1];
    display[i] = display[i + 1];
  }
}

CQvScenePageProblem CheckSceneFarm(const std::string& projectFolder, const std::string& layout,
                                   const std::string& turbine, bool useTurbine) {
  if (layout.empty()) return Problem("A layout file must be specified", idcSceneLayoutFile);
  std::string full;
  if (auto p = CheckSceneFilePath(projectFolder, layout, idcSceneLayoutFile, &full)) return p;
  if (!plat::IsPlainFile(full)) return Problem("Could not find layout file\n\n" + layout, idcSceneLayoutFile);
  // A turbine name is demanded only when it is to be used. One that is given but not used is still
  // checked for length, though not for existence.
  if (useTurbine && turbine.empty())
    return Problem("Specify a wind turbine file or un-check the use box", idcSceneTurbineFile);
  if (turbine.empty()) return {};
  if (auto p = CheckSceneFilePath(projectFolder, turbine, idcSceneTurbineFile, &full)) return p;
  if (useTurbine && !plat::IsPlainFile(full))
    return Problem("Could not find turbine file\n\n" + turbine, idcSceneTurbineFile);
  return {};
}

CQvScenePageProblem CheckSceneFarms(CQvSceneFarmValues& v) {
  const int32_t count = v.count < kSceneMaxFarms ? v.count : kSceneMaxFarms;
  for (int32_t i = 0; i < count; ++i) {
    const size_t k = static_cast<size_t>(i);
    if (v.layouts[k].empty()) {
      // The page counts farms from 1, so the slot's index goes up by one; this points the page at
      // the farm the message is about.
      v.current = i + 1;
      return Problem("A layout file must be specified for wind farm " + std::to_string(i + 1),
                     idcSceneLayoutFile);
    }
    if (v.useTurbine[k] && v.turbines[k].empty()) {
      v.current = i + 1;
      return Problem("A turbine file must be specified for wind farm " + std::to_string(i + 1) +
                         "\nor un-check the use box",
                     idcSceneTurbineFile);
    }
  }
  return {};
}

void SceneFarmsIn(const QvSceneData& run, CQvSceneFarmValues& v) {
  v = CQvSceneFarmValues();
  // The run's lists can be shorter than its count, so a missing entry takes the value of a blank
  // slot.
  const auto at = [](const auto& list, size_t i, auto fallback) {
    return i < list.size() ? list[i] : fallback;
  };
  int32_t count = run.m_nNoOfQuorvanes;
  if (count < 0) count = 0;
  if (count > kSceneMaxFarms) count = kSceneMaxFarms;
  v.count = count;
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    v.layouts[i] = at(run.m_LayoutFiles, i, std::string());
    v.turbines[i] = at(run.m_TurbineFiles, i, std::string());
    v.useTurbine[i] = at(run.m_UseTurbineFile, i, int32_t{0});
    v.display[i] = at(run.m_Display, i, int32_t{1});
  }
  v.yawAngle = run.m_dYawAngle;
  v.bladeAngle = run.m_dBladeAngle;
  v.bladeRandom = run.m_bBladeRandom;
}

bool SceneFarmsOut(const CQvSceneFarmValues& v, QvSceneData& run) {
  const size_t count = static_cast<size_t>(v.count < 0 ? 0 : v.count > kSceneMaxFarms ? kSceneMaxFarms : v.count);
  // The lengths are tested first so that the loop below can index the run's lists up to count.
  bool same = static_cast<size_t>(run.m_nNoOfQuorvanes) == count && run.m_LayoutFiles.size() >= count &&
              run.m_TurbineFiles.size() >= count && run.m_UseTurbineFile.size() >= count &&
              run.m_Display.size() >= count;
  for (size_t i = 0; same && i < count; ++i)
    same = run.m_UseTurbineFile[i] == v.useTurbine[i] && run.m_Display[i] == v.display[i] &&
           StringsEqualNoCase(run.m_LayoutFiles[i], v.layouts[i]) &&
           StringsEqualNoCase(run.m_TurbineFiles[i], v.turbines[i]);
  const bool turbineSame = run.m_dYawAngle == v.yawAngle && run.m_dBladeAngle == v.bladeAngle &&
                           run.m_bBladeRandom == v.bladeRandom;
  // The angles are stored in either case; the lists are rewritten only when they differ, and the
  // result is true if either part changed.
  run.m_dYawAngle = v.yawAngle;
  run.m_dBladeAngle = v.bladeAngle;
  run.m_bBladeRandom = v.bladeRandom;
  if (same) return !turbineSame;
  run.m_nNoOfQuorvanes = static_cast<int32_t>(count);
  // The run's lists end at the count, so the page's unused slots are not carried over.
  run.m_LayoutFiles.assign(v.layouts.begin(), v.layouts.begin() + static_cast<long>(count));
  run.m_TurbineFiles.assign(v.turbines.begin(), v.turbines.begin() + static_cast<long>(count));
  run.m_UseTurbineFile.assign(v.useTurbine.begin(), v.useTurbine.begin() + static_cast<long>(count));
  run.m_Display.assign(v.display.begin(), v.display.begin() + static_cast<long>(count));
  return true;
}

// The control numbers run on from 3126 in the order of the words, so a missing hedge list, k = 2,
// reports 3128.
CQvScenePageProblem CheckSceneObjects(const CQvSceneObjectValues& v) {
  static const char* const kWords[4] = {"forest", "tree", "hedge", "model"};
  for (int k = 0; k < 4; ++k)
    if (!v.notRequired[k] && v.files[k].empty())
      return Problem(std::string("Check the no ") + kWords[k] + " files flag or select some " +
                         kWords[k] + " files",
                     3126 + k);
  return {};
}

bool SceneObjectKindChanged(const std::string& projectFolder, const CQvSceneObjectValues& v,
                            int kind, const std::vector<std::string>& runNames,
                            std::vector<std::string>* names) {
  const std::vector<std::string>& page = v.files[kind];
  // With the kind marked as not required but files still listed, the comparison is skipped and the
  // kind counts as changed. If both lists are empty, the flag alone changes nothing.
  if (page.size() == runNames.size() && (!v.notRequired[kind] || page.empty())) {
    bool same = true;
    // Full paths are compared, so a relative and an absolute spelling of one file are equal. The
    // comparison goes by position, and a new order is therefore a change.
    for (size_t i = 0; same && i < page.size(); ++i)
      same = StringsEqualNoCase(MakeFullPath(projectFolder, page[i]),
                                MakeFullPath(projectFolder, runNames[i]));
    if (same) return false;
  }
  // The output is touched only on a change; after false it still holds what the caller had in it.
  // For a kind not required it ends up empty.
  names->clear();
  if (!v.notRequired[kind])
    for (const std::string& name : page)
      names->push_back(MakeRelativePath(projectFolder, MakeFullPath(projectFolder, name)));
  return true;
}
