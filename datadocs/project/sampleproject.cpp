#include "datadocs/project/sampleproject.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/layout/qvnoisereceiver.h"
#include "datadocs/layout/qvwindow.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/settings/qvyielddata.h"
#include "datadocs/turbines/wturbdata.h"
#include "foundation/files/datastream.h"
#include "foundation/files/filesearch.h"
#include "foundation/files/nextfilename.h"
#include "foundation/files/stdiofile.h"
#include "foundation/images/maplist.h"
#include "platform/paths.h"
#include "terrain/contours/mapcondata.h"
#include "terrain/grids/griddata.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The sample site's turbine type: a pitch-regulated, variable-speed 2 MW machine with an
// 80 m rotor on an 80 m tower, its power and thrust curves, sound power and drawing.
bool WriteTurbineFile(const std::string& path) {
  CWTurbData t;
  t.m_header.Title = "QV 2000 - 80 m rotor";
  t.m_header.Author = "Quorvane sample";
  t.m_strManufacturer = "Quorvane sample";
  t.m_strModel = "QV 2000";
  t.m_fHubHeight = 80;
  t.m_fDiameter = 80;
  t.m_fSweptArea = 5026.55f;
  t.m_fRPM = 16.7f;
  t.m_nBlades = 3;
  t.m_fCutIn = 3.5f;
  t.m_fCutOut = 25;
  t.m_fRatedPower = 2000;
  t.m_fRatedSpeed = 13;
  t.m_nPowerControl = 1;
  t.m_nSpeedControl = 2;
  t.m_nControlCode = 21;
  t.m_nPowerRegulation = 1;
  t.m_nCalcThrustModel = 211;
  t.m_nSplitIndex = 8;
  t.m_fMaxPowerCoefficient = 0.42f;
  const float power[] = {0,    55,   140,  260,  430,  650,  930,  1250, 1580, 1850, 1980, 2000,
                         2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000};
  const float ct[] = {0.85f, 0.84f, 0.83f, 0.82f, 0.80f, 0.78f, 0.74f, 0.68f,
                      0.58f, 0.46f, 0.37f, 0.30f, 0.25f, 0.21f, 0.18f, 0.15f,
                      0.13f, 0.12f, 0.10f, 0.09f, 0.08f, 0.07f, 0.06f};
  for (int i = 0; i < 23; ++i) {
    const float v = 3.0f + i;
    t.m_powerSpeed.push_back(v);
    t.m_power.push_back(power[i]);
    t.m_thrustSpeed.push_back(v);
    t.m_storedThrustCoeff.push_back(ct[i]);
    t.m_storedThrust.push_back(ct[i] * 0.5f * 1.225f * t.m_fSweptArea * v * v / 1000);
  }
  t.m_nPowerPoints = t.m_nThrustPoints = 23;
  t.m_bPowerCurve = true;
  t.m_fThrustMarker = 0.85f;
  const float noise[] = {100.5f, 102.3f, 103.8f, 104.5f, 105.0f};
  t.m_nNoiseSpeeds = 5;
  t.m_nOctaves = 8;
  for (int i = 0; i < 5; ++i) {
    t.m_noiseSpeed[i] = 6.0f + i;
    t.m_soundPower[i] = noise[i];
    t.m_octaveLevel[i] = {81.0f, 89.5f, 94.3f, 97.4f, 97.0f, 94.6f, 89.8f, 80.1f};
    for (auto& o : t.m_octaveLevel[i]) o += noise[i] - 103.8f;
  }

  CWTurbGeom& g = t.m_geometry;
  g.m_fDiameter = 80;
  g.m_fHubHeight = 80;
  g.m_fOverhang = 4.0f;
  g.m_fAxisAngle = 5;
  g.m_bTower = true;
  g.SetTowerSectionCount(3);
  const float towerHeight[] = {0, 40, 78}, towerDiameter[] = {4.2f, 3.6f, 2.8f};
  for (int i = 0; i < 3; ++i) {
    g.m_tower[i].height = towerHeight[i];
    g.m_tower[i].diameter = towerDiameter[i];
  }
  g.m_bBlades = true;
  g.SetBladeSectionCount(4);
  const float radius[] = {2, 10, 25, 40}, chord[] = {2.8f, 3.2f, 2.0f, 0.8f};
  const float thickness[] = {0.9f, 0.35f, 0.21f, 0.18f}, twist[] = {14, 8, 2, 0};
  for (int i = 0; i < 4; ++i) {
    auto& b = g.m_blade[i];
    b.radius = radius[i];
    b.chord = chord[i];
    b.thickness = thickness[i];
    b.twist = twist[i];
    b.pitchAxis = 0.3f;
    b.profile = i == 0 ? 1 : 2;
  }
  g.m_bHub = true;
  g.m_fHubFront = -3.5f;
  g.m_fHubEnd = 0.8f;
  g.m_fHubRadius = 1.6f;
  g.BuildHubProfile();
  g.m_nPartRows = 1;
  auto& body = g.m_parts[0];
  body.name = "Main Body";
  body.shapeKind = 4;
  body.cornerPercent = 20;
  body.referenceHeight = 80;
  body.stationCount = 2;
  body.stations[0] = {-1.0f, 3.4f, 2.0f, -1.6f, 0};
  body.stations[1] = {9.0f, 3.0f, 1.8f, -1.4f, 1};
  g.BuildPartSections(0);
  t.m_bGeometryReady = true;

  qvio::StdioFile f;
  if (!f.Open(path, qvio::StdioFile::modeWrite)) return false;
  {
    CDataStream s(f, CDataStream::store);
    t.SerializeText(s);
  }
  f.Close();
  return !f.WriteFailed();
}

// The site's terrain over 8 km square around the site centre (413000, 5613000): the
// turbines' ridge running east-north-east through the centre, a river valley north-west of
// it with hills beyond, a shallower valley south-east with three hills beyond that, the land
// falling towards a low coastal plain in the north-east, and small knolls and hollows from
// a fixed sequence over it all. Heights in metres; the shapes are smooth enough for 50 m
// sampling.
class SampleTerrain {
 public:
  SampleTerrain() {
    // A fixed linear congruential sequence, so that every build makes the same knolls.
    uint32_t seed = 2024;
    auto next = [&seed] {
      seed = static_cast<uint32_t>((uint64_t{seed} * 1103515245u + 12345u) % 2147483648u);
      return seed / 2147483648.0;
    };
    for (Knoll& k : m_knolls) {
      k.u = -4300 + 8600 * next();
      k.v = -4300 + 8600 * next();
      k.height = (next() * 2 - 1) * 14;
      k.sigma = 140 + 300 * next();
    }
  }

  double Height(double east, double north) const {
    const double u = east - kCentreEast, v = north - kCentreNorth;
    double s = 0, t = 0;
    ToRidge(u, v, s, t);
    const double base = 112 - 0.010 * (u + v) / std::sqrt(2.0);
    const double ridge = 165 * std::exp(-t * t / (2 * 480.0 * 480.0)) *
                         std::exp(-std::pow(s / 2700.0, 4)) * (1 + 0.07 * std::cos(s / 420.0));
    const double valley = -70 * Gauss(t - RiverOffset(s), 250);
    const double northHills = Hill(u, v, -1400, 2150, 190, 650, 420, 0.35) +
                              Hill(u, v, 1300, 2800, 170, 560, 420, 0.2) +
                              Hill(u, v, -2900, 1500, 150, 480, 480, 0);
    const double beyond = -25 * Gauss(t - 3900, 350);
    const double southValley = -45 * Gauss(t - StreamOffset(s), 280);
    const double southHills = Hill(u, v, 2300, -2100, 180, 600, 450, 0.5) +
                              Hill(u, v, 200, -2700, 150, 520, 380, 0.1) +
                              Hill(u, v, -2300, -2400, 130, 450, 450, 0);
    const double a = (u - 1500) * 0.9 - (v - 300) * 0.43, b = (u - 1500) * 0.43 + (v - 300) * 0.9;
    const double tributary = -18 * Gauss(a, 220) * std::exp(-(b / 700.0) * (b / 700.0));
    double knolls = 0;
    for (const Knoll& k : m_knolls)
      knolls += k.height * std::exp(-((u - k.u) * (u - k.u) + (v - k.v) * (v - k.v)) /
                                    (2 * k.sigma * k.sigma));
    return base + ridge + valley + northHills + beyond + southValley + southHills + tributary +
           knolls;
  }

  // The bottom lines of the river's and the stream's valleys, every 50 m along the ridge.
  static std::vector<SamplePoint> Course(bool river) {
    std::vector<SamplePoint> points;
    for (double s = -6000; s <= 6000; s += 50) {
      const double t = river ? RiverOffset(s) : StreamOffset(s);
      points.push_back(
          {kCentreEast - 300 + s * 0.936 - t * 0.351, kCentreNorth - 100 + s * 0.351 + t * 0.936});
    }
    return points;
  }

  static constexpr int32_t kCentreEast = 413000, kCentreNorth = 5613000;

 private:
  // Along (s) and across (t, positive to the north-west) the ridge through the turbines,
  // whose axis passes between their two rows.
  static void ToRidge(double u, double v, double& s, double& t) {
    const double du = u + 300, dv = v + 100;
    s = du * 0.936 + dv * 0.351;
    t = -du * 0.351 + dv * 0.936;
  }
  static double RiverOffset(double s) { return 1450 + 180 * std::sin(s / 850.0); }
  static double StreamOffset(double s) { return -2050 + 140 * std::sin(s / 700.0 + 1); }
  struct Knoll {
    double u, v, height, sigma;
  };
  static double Gauss(double x, double sigma) { return std::exp(-x * x / (2 * sigma * sigma)); }
  // An elliptic hill of the height, its axes sigmas turned by the angle (radians).
  static double Hill(double u, double v, double cu, double cv, double height, double su, double sv,
                     double angle) {
    const double c = std::cos(angle), sn = std::sin(angle);
    const double x = (u - cu) * c + (v - cv) * sn, y = -(u - cu) * sn + (v - cv) * c;
    return height * std::exp(-(x / su) * (x / su) / 2 - (y / sv) * (y / sv) / 2);
  }
  std::array<Knoll, 140> m_knolls{};
};

// The terrain as the designer builds height grids: "GTH2", heights in whole centimetres
// (value scale 100), coordinates in centimetres, 161 x 161 points 50 m apart from
// (409000, 5609000), a kilometre beyond the map region on every side.
bool WriteSampleHeights(const std::string& path) {
  constexpr int32_t x0 = 409000, y0 = 5609000, step = 50, n = 161;
  const SampleTerrain terrain;
  CGridData g;
  if (!g.CreateGrid(path, "GTH2", 3, n, n, 1)) return false;
  g.SetXYZGrid(x0 * 100, y0 * 100, 1, (x0 + step * (n - 1)) * 100, (y0 + step * (n - 1)) * 100, 1,
               step * 100, step * 100, 1, n, n, 1, 100);
  g.SetTitle("Sample wind farm terrain");
  g.Header().valueScale = 100;
  g.Header().noData = -999;
  g.SetModified();
  std::vector<int32_t> row(n);
  for (int32_t r = 0; r < n; ++r) {
    for (int32_t c = 0; c < n; ++c)
      row[static_cast<size_t>(c)] =
          static_cast<int32_t>(std::lround(terrain.Height(x0 + step * c, y0 + step * r) * 100));
    if (!g.WriteRow(r + 1, row.data())) return false;
  }
  return g.CloseGrid(true);
}

// The ground of every record of the layout, in whole metres, from the terrain grid.
bool SetAltitudesFromGrid(CQVLayout& layout, const std::string& gridPath) {
  CGridData g;
  if (!g.OpenGrid(gridPath, "GTH", CDAFile::modeRead)) return false;
  for (int i = 0; i < layout.GetLayoutCount(); ++i) {
    CLayout* group = layout.GetLayoutAt(i);
    for (int n = 1; n <= group->GetCount(); ++n) {
      CLocation* r = group->GetAt(n);
      r->m_nAltitude =
          static_cast<int32_t>(std::lround(g.GetScaledValueAt(r->m_nEasting, r->m_nNorthing)));
    }
  }
  g.CloseGrid();
  return true;
}

}  // namespace

std::vector<SamplePoint> SampleWaterCourse(bool river) { return SampleTerrain::Course(river); }

std::string SampleFileBase(const CQVProject& project, size_t prefixIndex) {
  const std::string letter =
      prefixIndex < project.m_strPrefix.size() ? project.m_strPrefix.substr(prefixIndex, 1) : "*";
  return ProjectFileNameBase(letter, project.GetAbbreviation());
}

namespace {

// The roughness regions west of the turbines, over the default 0.03 m: a forest block
// (0.4 m) and a lake (0.0002 m), as the suite's own contour file.
bool WriteSampleRoughness(const std::string& path) {
  CMapConData set;
  set.m_nDataType = CMapConList::dtRoughness;
  set.m_nContourType = CMapConList::ctRegion;
  set.m_dDefaultValue = 0.03;
  set.m_strTitle = "Sample roughness";
  struct Area {
    double west, south, east, north, z0;
  } const areas[] = {{410600, 5612600, 411500, 5613600, 0.4},
                     {411000, 5611800, 411600, 5612300, 0.0002}};
  for (const Area& a : areas) {
    auto c = std::make_unique<CMapContour>(a.z0, 0, 5, CMapConList::ctRegion);
    c->m_Eastings = {a.west, a.east, a.east, a.west, a.west};
    c->m_Northings = {a.south, a.south, a.north, a.north, a.south};
    c->m_nAttribute1 = 1;
    c->CalcExtents();
    set.AddContour(std::move(c));
    set.RegisterContour(a.z0, 0, static_cast<size_t>(set.GetCount() - 1));
  }
  return set.WriteFile(path, CMapConList::fmtOwn, 0) == 1;
}

}  // namespace

bool WriteSampleProject(const std::string& folder) {
  const std::string site = plat::JoinPath(folder, "Sample");
  plat::CreateFolders(plat::JoinPath(site, "Turbines"));
  if (!WriteTurbineFile(plat::JoinPath(site, "Turbines/QV2000.WTD"))) return false;

  const std::string heights = plat::JoinPath(site, "SampleHill.GTH");
  if (!WriteSampleHeights(heights)) return false;

  CQVProject project;
  project.SetPathName(plat::JoinPath(site, "Sample.QVP"));
  project.m_heightFiles = {"SampleHill.GTH"};
  if (!WriteSampleRoughness(plat::JoinPath(site, "SampleRough.CTR"))) return false;
  project.m_roughnessFiles = {"SampleRough.CTR"};
  project.m_nRoughnessFileType = 1;
  project.m_header.Title = "Sample wind farm";
  project.m_header.Author = "Quorvane sample";
  project.m_strProjectName = "SAMPLE";
  project.m_strAbbreviation = "SMP";
  project.SetFilePrefix("*L");
  project.m_mapRegion.SetTitle("Sample site");
  project.m_mapRegion.SetRegion(410000, 5610000, 416000, 5616000);
  project.m_mapRegion.SetGridSpacing(50);
  project.m_nNoOfMapRegions = project.m_nActiveMapRegion = 1;
  project.m_nReferenceEast = 413000;
  project.m_nReferenceNorth = 5613000;
  project.m_nLatitudeDeg = kSampleLatitudeDeg;
  project.m_nLatitudeMin = kSampleLatitudeMin;
  project.m_dLatitudeSec = kSampleLatitudeSec;
  project.m_nLongitudeDeg = kSampleLongitudeDeg;
  project.m_nLongitudeMin = kSampleLongitudeMin;
  project.m_dLongitudeSec = kSampleLongitudeSec;
  project.m_dTrueDirection = kSampleTrueDirection;
  project.m_dTimeZone = kSampleTimeZone;
  project.m_dDefaultHeight = 120;
  project.m_dDefaultRoughness = 0.03;
  project.m_strTurbinePath = ".\\Turbines";
  // The background map that the map-making script draws from the terrain, shown whole (no
  // tiling) in the designer and offered as the project's map group to the tools; its
  // tiled archive lies beside it for the map-tiling mode.
  const std::string map = plat::JoinPath(site, kSampleMapFile);
  project.m_strBackgroundMap = map;
  CQVProject::MapListRef group(new qvma::MapList("Sample map", 1, 1, 50000, 0));
  group->m_files = {map};
  group->m_archiveFiles = {qvma::GetMapArchiveName(map)};
  project.m_mapGroups.push_back(group);
  if (!project.OnSaveDocument(project.GetPathName())) return false;

  // The project's default energy-yield settings, which the designer's quick yield reads.
  plat::CreateFolders(plat::JoinPath(site, "EnergyYield"));
  CQVYieldData yield(&project);
  yield.m_header.Title = CQVYieldData::kProjectDefaults;
  yield.m_header.Author = "Quorvane sample";
  const std::string yieldPath =
      plat::JoinPath(site, "EnergyYield/" + project.GetAbbreviation() + ".QVY");
  if (!yield.OnSaveDocument(yieldPath)) return false;

  // The site's wind climate at the mast: a 12-sector Weibull rose at the mast's 60 m,
  // south-westerlies prevailing, in the project's WindData folder.
  plat::CreateFolders(plat::JoinPath(site, "WindData"));
  CQVRoseData rose(&project);
  if (!rose.CreateFromParameters(2, 2, 8766, 12, 0.1f, 2, 0.03f, 7.5f, 8.4f, 2.0f)) return false;
  rose.m_header.Title = "Sample mast, 60 m";
  rose.m_header.Author = "Quorvane sample";
  rose.ReferenceHeight = 60.0f;
  // Per mille of the year from N, 30, 60 ... 330 degrees, and each sector's Weibull scale.
  const int frequency[12] = {50, 45, 50, 60, 70, 95, 130, 150, 120, 90, 75, 65};
  const float scale[12] = {7.0f, 6.6f, 6.8f, 7.2f, 7.8f, 8.6f, 9.4f, 9.8f, 9.2f, 8.4f, 7.8f, 7.3f};
  for (size_t i = 0; i < 12; ++i) {
    rose.m_frequency[i] = frequency[i] / 1000.0f;
    rose.m_weibullScale[i] = scale[i];
    rose.m_weibullShape[i] = i >= 5 && i <= 8 ? 2.2f : 1.9f;
    rose.m_meanSpeed[i] =
        scale[i] * static_cast<float>(std::tgamma(1.0 + 1.0 / rose.m_weibullShape[i]));
  }
  rose.CalcSpeedDistribution();
  // Named as the designer numbers a project's first wind rose: the roses' prefix letter
  // (the fourth of the project's prefixes), the abbreviation and 001.
  const std::string rosePath =
      plat::JoinPath(site, "WindData/" + SampleFileBase(project, 3) + "001.QVR");
  if (!rose.OnSaveDocument(rosePath)) return false;

  CQVLayout layout(&project);
  layout.m_header.Title = "Six turbines, a mast and three houses";
  CLayout* turbines = layout.AddLayout("TURBINES");
  const int32_t pos[6][2] = {{412200, 5612400}, {412600, 5612550}, {413000, 5612700},
                             {412400, 5613100}, {412800, 5613250}, {413200, 5613400}};
  for (const auto& p : pos) {
    CLocation* r = turbines->AddLocation(p[0], p[1]);
    r->m_nHeight = 80;
    r->m_strFile = ".\\Turbines\\QV2000.WTD";
  }
  CLocation* mast = layout.AddLayout("ANEMOMETERS")->AddLocation(412000, 5613000, 0, "Mast");
  mast->m_nHeight = 60;
  CLayout* houses = layout.AddLayout("HOUSES");
  // Each house has a window in the wall that faces the turbines, which is where a planner
  // looks for flicker: Hillside's west-north-west to them, Mill's south-east, Ridge's
  // south-west.
  auto addWindow = [](CLocation* house, float direction) {
    auto window = std::make_unique<CQVWindow>();
    window->m_nIdent = 1;
    window->m_fWidth = 1.2f;
    window->m_fDepth = 1.0f;
    window->m_fHeight = 2.0f;
    window->m_fDirection = direction;
    house->m_objectList.Add(std::move(window));
  };
  CLocation* farm = houses->AddLocation(414100, 5612000, 0, "Hillside");
  addWindow(farm, 290.0f);
  auto receiver = std::make_unique<CQVNoiseReceiver>();
  receiver->m_nIdent = 2;
  receiver->m_fHeight = 4.0f;
  receiver->m_fPorosity = 0.5f;
  farm->m_objectList.Add(std::move(receiver));
  addWindow(houses->AddLocation(411300, 5613900, 0, "Mill"), 125.0f);
  addWindow(houses->AddLocation(413900, 5614300, 0, "Ridge"), 220.0f);
  // The photomontage's viewpoint on the lane south-west of the farm, aimed at its middle,
  // from where all six rotors stand above the skyline.
  layout.AddLayout("VIEWPOINTS")->AddLocation(410600, 5610900, 0, "Lane");
  layout.AddLayout("TARGETS")->AddLocation(412700, 5612900, 0, {});
  if (!SetAltitudesFromGrid(layout, heights)) return false;
  return layout.OnSaveDocument(plat::JoinPath(site, "Layout1.QVL"));
}

std::string DescribeSamples(const std::string& given) {
  // Stored paths resolve against absolute project folders.
  const std::string folder =
      plat::IsAbsolutePath(given) ? given : plat::JoinPath(plat::CurrentFolder(), given);
  std::vector<std::string> projects;
  CFileSearch search;
  std::vector<std::string> names;
  search.FindFiles(plat::JoinPath(folder, "*.QVP"), names);
  for (const auto& n : names) projects.push_back(plat::JoinPath(folder, n));
  std::vector<std::string> subs;
  search.FindFolders(plat::JoinPath(folder, "*"), subs);
  std::sort(subs.begin(), subs.end());
  for (const auto& sub : subs) {
    if (sub == "." || sub == "..") continue;
    search.FindFiles(plat::JoinPath(plat::JoinPath(folder, sub), "*.QVP"), names);
    std::sort(names.begin(), names.end());
    for (const auto& n : names) projects.push_back(plat::JoinPath(plat::JoinPath(folder, sub), n));
  }

  std::string out;
  for (const auto& path : projects) {
    CQVProject project;
    if (!project.OnOpenDocument(path)) continue;
    out += "Project " + project.GetProjectName() + " (" + project.GetAbbreviation() + ") \"" +
           project.GetTitle() + "\"\n";
    out += "  Project folder:  " + project.GetFolder() + "\n";
    const std::pair<const char*, const std::string*> folders[] = {
        {"Height data", &project.m_strAltitudePath},
        {"Roughness data", &project.m_strRoughnessPath},
        {"Turbine data", &project.m_strTurbinePath},
        {"Turbine geometry", &project.m_strGeometryPath},
        {"Maps", &project.m_strMapPath}};
    for (const auto& [label, path] : folders)
      if (!path->empty())
        out += qvdd::Fmt("  %-17s%s\n", (std::string(label) + ":").c_str(), path->c_str());
    const CMapRegion& r = project.GetMapRegion();
    out += qvdd::Fmt("  Map region:      %d %d to %d %d, spacing %d m\n", r.GetXMin(), r.GetYMin(),
                     r.GetXMax(), r.GetYMax(), r.GetSpacing());
    std::vector<std::string> layouts;
    search.FindFiles(plat::JoinPath(project.GetFolder(), "*.QVL"), layouts);
    std::sort(layouts.begin(), layouts.end());
    for (const auto& name : layouts) {
      CQVLayout layout(&project);
      if (!layout.OnOpenDocument(plat::JoinPath(project.GetFolder(), name))) continue;
      out += "  Layout " + name + " \"" + layout.m_header.Title + "\"\n";
      for (int i = 0; i < layout.GetLayoutCount(); ++i) {
        const CLayout* g = layout.GetLayoutAt(i);
        int objects = 0;
        for (int n = 1; n <= g->GetCount(); ++n) objects += g->GetAt(n)->m_objectList.GetCount();
        out += qvdd::Fmt("    %-12s %3d records, %d attached objects\n",
                         g->GetSectionName().c_str(), g->GetCount(), objects);
      }
    }
  }
  return out;
}
