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
#include "foundation/files/stdiofile.h"
#include "platform/paths.h"
#include "terrain/grids/griddata.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// The site's terrain: a smooth hill of 80 m above a 120 m plain, centred on the site, as a
// 100 m grid of whole metres a little larger than the map region.
bool WriteSampleHeights(const std::string& path) {
  constexpr int32_t x0 = 409000, y0 = 5609000, step = 100, n = 81;
  CGridData g;
  if (!g.CreateGrid(path, "GTH1", 2, n, n, 1)) return false;
  g.SetXYZGrid(x0, y0, 1, x0 + step * (n - 1), y0 + step * (n - 1), 1, step, step, 1, n, n, 1, 1);
  g.SetTitle("Sample wind farm terrain");
  std::vector<int16_t> row(n);
  for (int32_t r = 0; r < n; ++r) {
    for (int32_t c = 0; c < n; ++c) {
      const double dx = (c - 40) * step, dy = (r - 40) * step;
      const double h = 120.0 + 80.0 * std::exp(-(dx * dx + dy * dy) / (1500.0 * 1500.0));
      row[static_cast<size_t>(c)] = static_cast<int16_t>(std::lround(h));
    }
    if (!g.WriteRow(r + 1, row.data())) return false;
  }
  return g.CloseGrid(true);
}

}  // namespace

bool WriteSampleProject(const std::string& folder) {
  const std::string site = plat::JoinPath(folder, "Sample");
  plat::CreateFolders(plat::JoinPath(site, "Turbines"));
  if (!WriteTurbineFile(plat::JoinPath(site, "Turbines/QV2000.WTD"))) return false;

  if (!WriteSampleHeights(plat::JoinPath(site, "SampleHill.GTH"))) return false;

  CQVProject project;
  project.SetPathName(plat::JoinPath(site, "Sample.QVP"));
  project.m_heightFiles = {"SampleHill.GTH"};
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
  project.m_nLatitudeDeg = 50;
  project.m_nLatitudeMin = 39;
  project.m_dLatitudeSec = 10.5;
  project.m_nLongitudeDeg = -3;
  project.m_nLongitudeMin = 45;
  project.m_dTrueDirection = -0.8;
  project.m_dDefaultHeight = 120;
  project.m_dDefaultRoughness = 0.03;
  project.m_strTurbinePath = ".\\Turbines";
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
  const char roseLetter = project.m_strPrefix.size() > 3 ? project.m_strPrefix[3] : '*';
  const std::string roseBase =
      (roseLetter == '*' ? std::string() : std::string(1, roseLetter)) + project.GetAbbreviation();
  const std::string rosePath = plat::JoinPath(site, "WindData/" + roseBase + "001.QVR");
  if (!rose.OnSaveDocument(rosePath)) return false;

  CQVLayout layout(&project);
  layout.m_header.Title = "Six turbines, a mast and three houses";
  CLayout* turbines = layout.AddLayout("TURBINES");
  const int32_t pos[6][2] = {{412200, 5612400}, {412600, 5612550}, {413000, 5612700},
                             {412400, 5613100}, {412800, 5613250}, {413200, 5613400}};
  for (const auto& p : pos) {
    CLocation* r = turbines->AddLocation(p[0], p[1]);
    r->m_nHeight = 80;
    r->m_nAltitude = 210;
    r->m_strFile = ".\\Turbines\\QV2000.WTD";
  }
  CLocation* mast = layout.AddLayout("ANEMOMETERS")->AddLocation(412000, 5613000, 0, "Mast");
  mast->m_nHeight = 60;
  CLayout* houses = layout.AddLayout("HOUSES");
  CLocation* farm = houses->AddLocation(414100, 5612000, 0, "Hillside");
  auto window = std::make_unique<CQVWindow>();
  window->m_nIdent = 1;
  window->m_fWidth = 1.2f;
  window->m_fDepth = 1.0f;
  window->m_fHeight = 2.0f;
  window->m_fDirection = 290.0f;
  farm->m_objectList.Add(std::move(window));
  auto receiver = std::make_unique<CQVNoiseReceiver>();
  receiver->m_nIdent = 2;
  receiver->m_fHeight = 4.0f;
  receiver->m_fPorosity = 0.5f;
  farm->m_objectList.Add(std::move(receiver));
  houses->AddLocation(411300, 5613900, 0, "Mill");
  houses->AddLocation(413900, 5614300, 0, "Ridge");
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
        {"Height data", &project.m_strAltitudePath}, {"Roughness data", &project.m_strRoughnessPath},
        {"Turbine data", &project.m_strTurbinePath}, {"Turbine geometry", &project.m_strGeometryPath},
        {"Maps", &project.m_strMapPath}};
    for (const auto& [label, path] : folders)
      if (!path->empty()) out += qvdd::Fmt("  %-17s%s\n", (std::string(label) + ":").c_str(), path->c_str());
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
        out += qvdd::Fmt("    %-12s %3d records, %d attached objects\n", g->GetSectionName().c_str(),
                         g->GetCount(), objects);
      }
    }
  }
  return out;
}
