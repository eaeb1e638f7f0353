#pragma once
// The checks and value steps of the 3D run-data sheet's pages as functions of the page
// values, so that the pages call them and tests reach them without windows. A check
// returns an empty problem when the values pass, else the first failing check's message
// and the control that gets the focus. Range checks are the pages' own exchange.
#include <cstdint>
#include <string>
#include <vector>

class QvSceneData;

struct CQvScenePageProblem {
  std::string message;
  int control = 0;
  // The information icon rather than a plain box.
  bool information = false;
  explicit operator bool() const { return !message.empty(); }
};

// Controls of the sheet's pages that a check puts the focus on.
enum QvScenePageControl : int {
  idcSceneLayoutFile = 3100, idcSceneFarmNumber = 3105, idcSceneTurbineFile = 3109,
  idcSceneTerrainFile = 3139,
  idcSceneSunAltitude = 3143, idcSceneSunDay = 3156,
  idcSceneSkyImageFile = 3171,
  idcSceneHomeEast = 3180, idcSceneHomeEastTarget = 3187,
  idcSceneFogStart = 3194,
};

// A file name of a page, relative to the project folder: its full path, or the refusal of
// one of 260 characters or more.
CQvScenePageProblem CheckSceneFilePath(const std::string& projectFolder, const std::string& name,
                                       int control, std::string* fullPath);

// Run-file colours (RRGGBBAA) and the pages' screen colours (red in the low byte); back
// from the screen the alpha is FF.
uint32_t SceneColourToScreen(uint32_t runColour);
uint32_t SceneColourFromScreen(uint32_t screenColour);

// Sky page: with the image sky a file is required and passes the path rule; the stored
// name is relative to the project folder.
struct CQvSceneSkyValues {
  int32_t skyType = 0, imageType = 0;
  bool autoOffset = true;
  int32_t offset = 0;
  std::string imageFile;
  uint32_t horizon = 0, overhead = 0;  // screen colours
};
CQvScenePageProblem CheckSceneSky(const std::string& projectFolder, CQvSceneSkyValues& v);

// Sunlight page. Presets: 0 custom, 1 bright, 2 weak, 3 cloudy.
struct CQvSceneSunValues {
  int32_t directionType = 0;
  int32_t xSun = 1000, ySun = -1000, zSun = 1000;
  int32_t month = 1, day = 1, hour = 0, minute = 0;
  int32_t sunType = 1;
  int32_t ambient = 60, diffuse = 40, specular = 100;
};
// Sets the preset's three percentages; custom leaves them.
void ApplySceneLightingPreset(CQvSceneSunValues& v);
// The sun not at the wind farm, and a day the month has (29 February in any year).
CQvScenePageProblem CheckSceneSun(const CQvSceneSunValues& v);
// Whether the project places the site for a sun by date and time.
bool SceneProjectHasPosition(double longitude, double latitude);

// Fog page: the start below the end, whichever model.
struct CQvSceneFogValues {
  int32_t mode = 0;
  double density = 0.0001, start = 0, end = 10000;
  uint32_t colour = 0;  // screen colour
};
CQvScenePageProblem CheckSceneFog(const CQvSceneFogValues& v);

// Home page, in metres and degrees, and the terrain region in whole metres.
struct CQvSceneRegion {
  int32_t west = 0, south = 0, east = 0, north = 0;
};
struct CQvSceneHomeValues {
  double east = 0, north = 0, eyeHeight = 2, direction = 0, incAngle = 60, pitch = 0;
  double eastTarget = 0, northTarget = 0;
};
// The shown roundings: whole metres, 0.01, 0.001 (halves away from zero).
double SceneRoundMetres(double v);
double SceneRoundTo(double v, double unitsPerOne);
// The default location: between the region's centre and its south edge; the target stays.
void SetSceneHomeDefault(CQvSceneHomeValues& v, const CQvSceneRegion& r);
void SetSceneTargetCentre(CQvSceneHomeValues& v, const CQvSceneRegion& r);
// Activating the page: all zero takes the default and the centre; a viewpoint outside
// the region the default, a target outside the centre.
void PlaceSceneHomeOnRegion(CQvSceneHomeValues& v, const CQvSceneRegion& r);
// Leaving the page: a viewpoint, then a target, outside the region (edges inside) is
// reset and said; the page then stays.
CQvScenePageProblem CheckSceneHomeOnRegion(CQvSceneHomeValues& v, const CQvSceneRegion& r);
// The Terrain page's region found while the home viewpoint and target are all zero: both
// set and said once; else nothing.
CQvScenePageProblem SetSceneHomeFromTerrain(CQvSceneHomeValues& v, const CQvSceneRegion& r);

// Wind Farms page: 256 entries, wind farm n at n - 1.
constexpr int kSceneMaxFarms = 256;
struct CQvSceneFarmValues {
  int32_t count = 0, current = 1;
  std::vector<std::string> layouts, turbines;
  std::vector<int32_t> useTurbine, display;
  double yawAngle = 180, bladeAngle = 20;
  bool bladeRandom = true;
  CQvSceneFarmValues();

  // As the wind-farm list's table: every wind farm listed, wind farm 1 first.
  static constexpr int32_t kSize = kSceneMaxFarms;
  static constexpr int32_t kFirstListed = 0;
  // The first n entries of the four lists from the other, the rest free.
  void Load(int32_t n, const CQvSceneFarmValues& other);
  // All entries of the four lists into the other; true when n differs from otherN or any
  // entry does.
  bool StoreTo(int32_t n, int32_t otherN, CQvSceneFarmValues& other) const;
  // Entry k removed: the later ones move up one, the last keeps its value.
  void Delete(int32_t k);
  const std::string& LayoutName(int32_t k) const { return layouts[static_cast<size_t>(k)]; }
};
// The current wind farm's entries as left, checked in the page's order.
CQvScenePageProblem CheckSceneFarm(const std::string& projectFolder, const std::string& layout,
                                   const std::string& turbine, bool useTurbine);
// Leaving the page: the first wind farm without a layout, or using a turbine without one,
// becomes the current one.
CQvScenePageProblem CheckSceneFarms(CQvSceneFarmValues& v);
void SceneFarmsIn(const QvSceneData& run, CQvSceneFarmValues& v);
// True when the wind farms changed; the run's lists are then rebuilt.
bool SceneFarmsOut(const CQvSceneFarmValues& v, QvSceneData& run);

// Objects page: forests, trees, hedges, models.
struct CQvSceneObjectValues {
  bool notRequired[4] = {true, true, true, true};
  std::vector<std::string> files[4];  // relative to the project folder
  int32_t selected = 0;
};
// The object group types of the four kinds.
extern const int32_t kSceneObjectTypes[4];
// The first required kind without files.
CQvScenePageProblem CheckSceneObjects(const CQvSceneObjectValues& v);
// Whether a kind's page list differs from the run's (full paths, ignoring case); changed
// lists come back in *names (empty when not required).
bool SceneObjectKindChanged(const std::string& projectFolder, const CQvSceneObjectValues& v,
                            int kind, const std::vector<std::string>& runNames,
                            std::vector<std::string>* names);
