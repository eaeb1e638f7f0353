/*
 * Builds a small radar run in memory and saves it inside the sample project's folder. The project
 * is opened first, because the run is created against it and takes its calculation region from the
 * project's map region. Radars, groups, circles, legend position and one forest zone are then
 * filled in, and the result of the save is the result of the function.
 */
#include "radar/samplerun.h"

#include "datadocs/project/qvproject.h"
#include "platform/paths.h"
#include "radar/radardata.h"

#include <memory>

std::vector<std::pair<int32_t, int32_t>> SampleForestOutline() {
  return {{413300, 5611500}, {413800, 5611450}, {413900, 5611850}, {413600, 5612050},
          {413250, 5611850}, {413300, 5611500}};
}

bool WriteSampleRadarRun(const std::string& folder) {
  const std::string site = plat::JoinPath(folder, "Sample");
  CQVProject project;
  if (!project.OnOpenDocument(plat::JoinPath(site, "Sample.QVP"))) return false;
  CRadarData run(&project);
  run.m_header.Title = "A valley radar and a coast radar";
  run.m_header.Author = "Quorvane sample";
  const CMapRegion& region = project.GetMapRegion();
  run.West = region.GetXMin();
  run.East = region.GetXMax();
  run.South = region.GetYMin();
  run.North = region.GetYMax();
  run.Resolution = run.HeightResolution = 50;
  run.RefractFactor = 1.3333;
  struct Radar {
    const char* label;
    int32_t e, n, asl;
    float height;
    int32_t radius, symbol;
  } const radars[] = {{"Valley radar", 410350, 5613450, 0, 15.0f, 0, 9},
                      {"Coast radar", 415800, 5615500, 0, 30.0f, 8000, 3}};
  run.NoOfRadars = 2;
  for (int32_t k = 0; k < 2; ++k) {
    run.RadarLabel[k] = radars[k].label;
    run.RadarEasting[k] = radars[k].e;
    run.RadarNorthing[k] = radars[k].n;
    run.RadarAboveSeaLevel[k] = radars[k].asl;
    run.RadarHeight[k] = radars[k].height;
    run.RadarRadius[k] = radars[k].radius;
    run.RadarSymbol[k] = radars[k].symbol;
  }
  // Called once both radars are in place, as the groups are built from the radars the run holds.
  run.BuildGroups();
  run.NoOfCircles = 2;
  run.CircleRadius[0] = 2000;
  run.CircleRadius[1] = 5000;
  // The legend starts 200 m in from the region's north-west corner.
  run.LegendWest = run.West + 200;
  run.LegendNorth = run.North - 200;
  // The forestry block of 25 m trees, stored closed.
  const auto forest = SampleForestOutline();
  auto zone = std::make_unique<CMapContour>(0.0, 25.0, static_cast<int32_t>(forest.size()),
                                            CMapConList::ctRegion);
  // The constructor was given the point count, so both lists are emptied first; the appended
  // points are then exactly the outline's six, the last repeating the first.
  zone->m_Eastings.clear();
  zone->m_Northings.clear();
  for (const auto& [e, n] : forest) {
    zone->m_Eastings.push_back(e);
    zone->m_Northings.push_back(n);
  }
  // The extents follow from the points, so they are computed after the last one and before the
  // zone is handed over; zone is null after the move.
  zone->CalcExtents();
  run.m_IntZones.AddContour(std::move(zone));
  run.ComputeZoneExtents();
  plat::CreateFolders(plat::JoinPath(site, "Radar/Results"));
  return run.OnSaveDocument(plat::JoinPath(site, "Radar/SMP01.QVD"));
}
