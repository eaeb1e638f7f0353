/*
 * Builds the sample project in stages that feed one another: the documents and terrain grid, then
 * the background map and contours made from that grid, then the runs of the suite's tools on the
 * finished project. WriteSampleSite drives the stages in that order and stops at the first that
 * fails. The helpers return false with the reason in error, so a caller need only pass it on. The
 * terrain goes to GDAL's tools as an ASCII export in a work folder, and their intermediate
 * pictures stay there. SampleSiteFiles is a separate fixed list which the writer does not consult,
 * so a writer that makes a new file needs its name added there by hand.
 */
#include "samplesite/samplesite.h"

#include "conversion/sampleconvert.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/project/sampleproject.h"
#include "designer/noise/samplerun.h"
#include "flicker/samplerun.h"
#include "datadocs/timeseriesdefs/samplemast.h"
#include "designer/sitemap.h"
#include "foundation/images/dibworld.h"
#include "gridviewer/contourexport.h"
#include "gridviewer/genericgrid.h"
#include "mapdata/archive/maparchivecreate.h"
#include "optimisation/samplerun.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "photomontage/data/samplemontage.h"
#include "photomontage/horizon/samplephotograph.h"
#include "radar/samplerun.h"
#include "scene3d/data/samplescene.h"
#include "windanalysis/samplerun.h"
#include "terrain/contours/mapcondata.h"
#include "terrain/grids/griddata.h"
#include "windanalysis/sampletable.h"
#include "yield/yielddefaults.h"
#include "zvi/samplerun.h"
#include "windflow/samplerun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// The terrain grid's outer points, and the background map's pixel size over them.
constexpr int32_t kWest = 409000, kSouth = 5609000, kEast = 417000, kNorth = 5617000;
// Metres. The terrain is 8000 m each way, so the map has 8000 / 5 = 1600 pixels a side. MakeMap
// and GeoreferenceMap both take the size from here, which keeps picture and world file in step.
constexpr int32_t kMapPixel = 5;
constexpr const char* kTerrain = "Sample/SampleHill.GTH";
// A base name without extension: the shapefile parts and the three formats of WriteContourFiles
// add their own.
constexpr const char* kContours = "Sample/Contours/SampleHill";

// Colours of the map's relief by height (metres), before the hill shading darkens them:
// pale greens on the coastal plain and in the valleys, buff and brown on the hills.
constexpr const char* kReliefColours =
    "0 176 208 150\n"
    "40 190 214 152\n"
    "90 214 224 164\n"
    "140 232 228 176\n"
    "190 228 208 160\n"
    "240 212 184 140\n"
    "290 196 164 128\n"
    "320 186 154 122\n";

// Runs one tool with folder as its working directory, which is why the steps in MakeMap can name
// their pictures without a path. Both a tool that does not start and one that ends with a code
// other than 0 count as failure, so no later step reads a picture that was not made.
bool RunTool(const std::vector<std::string>& argv, const std::string& folder, std::string& error) {
  plat::Process p;
  if (!p.Start(argv, folder)) {
    error = "Could not start " + argv[0] + " (GDAL's command-line tools, package gdal-bin)";
    return false;
  }
  p.Wait(-1);
  if (p.ExitCode() != 0) {
    error = argv[0] + " ended with exit code " + std::to_string(p.ExitCode());
    return false;
  }
  return true;
}

// Binary mode keeps the line ends as plain newlines on every platform.
bool WriteText(const std::string& path, const char* text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fputs(text, f) >= 0;
  // The close comes first in the test so that the file is closed even after a failed write. Its
  // result counts too, since buffered text may reach the disk only then and a full disk would show
  // up here.
  return std::fclose(f) == 0 && ok;
}

// The terrain as an Arc/Info ASCII grid, the form GDAL's tools read.
bool ExportTerrain(const std::string& grid, const std::string& ascii, std::string& error) {
  CGridData g;
  if (!g.OpenGrid(grid, "GTH", CDAFile::modeRead)) {
    error = "Could not read the terrain grid " + grid;
    return false;
  }
  // The exporter is given a pointer to the open grid, so the grid is closed after Export, and
  // before ok is tested so that both outcomes close it.
  CGenericGrid out(&g);
  const bool ok = out.Export(ascii, CGenericGrid::kArcInfoASCII);
  g.CloseGrid();
  if (!ok) error = "Could not export the terrain to " + ascii;
  return ok;
}

using Ring = std::vector<std::pair<double, double>>;

// Polygons as a CSV file of WKT geometries: a form gdal_rasterize burns into the map
// without a coordinate system of its own.
bool WritePolygons(const std::string& path, const std::vector<Ring>& rings) {
  // GDAL takes a file of one column for something other than CSV.
  std::string text = "Id,WKT\n";
  char number[64];
  for (size_t r = 0; r < rings.size(); ++r) {
    const Ring& ring = rings[r];
    // The geometry is quoted because its own commas would otherwise split it into columns. A row
    // reads 1,"POLYGON ((409000.0 5609000.0, 409100.0 5609000.0, ...))". Rings are written as
    // handed in; closing them is up to the caller.
    text += std::to_string(r + 1) + ",\"POLYGON ((";
    for (size_t i = 0; i < ring.size(); ++i) {
      // A decimetre is far finer than the 5 m pixels the shapes are burnt into.
      std::snprintf(number, sizeof number, "%s%.1f %.1f", i ? ", " : "", ring[i].first,
                    ring[i].second);
      text += number;
    }
    text += "))\"\n";
  }
  return WriteText(path, text.c_str());
}

// A band of the width along a water course, closed.
Ring Band(const std::vector<SamplePoint>& course, double width) {
  // The course needs two points or more, and the points on either side of any one must lie apart,
  // because the distance between them is a divisor.
  Ring left, right;
  for (size_t i = 0; i < course.size(); ++i) {
    // The direction at a point runs from the point before it to the point after it, which shares a
    // bend between its two legs. The first and last points stand in for their missing neighbour
    // and so take the direction of their one leg.
    const SamplePoint& a = course[i > 0 ? i - 1 : i];
    const SamplePoint& b = course[i + 1 < course.size() ? i + 1 : i];
    const double dx = b.east - a.east, dy = b.north - a.north;
    const double length = std::hypot(dx, dy);
    // Half the width along the normal to the left of the course. For a course due east, dx = 100
    // and dy = 0 with width 14 give nx = 0 and ny = 7: the left bank lies 7 m north and the right
    // bank 7 m south.
    const double nx = -dy / length * width / 2, ny = dx / length * width / 2;
    left.push_back({course[i].east + nx, course[i].north + ny});
    right.push_back({course[i].east - nx, course[i].north - ny});
  }
  // Out along the left bank and back along the right one. Without the reversal the outline would
  // cross itself.
  left.insert(left.end(), right.rbegin(), right.rend());
  left.push_back(left.front());
  return left;
}

// The background map: the terrain resampled to 5 m pixels and coloured by height, with the
// river, the stream and the forestry block, shaded from the north-west, as a JPEG.
bool MakeMap(const std::string& work, const std::string& ascii, const std::string& map,
             std::string& error) {
  // The tools run inside work, so ascii and map must be absolute paths; a relative one would be
  // looked up below work. The qvsamplesite program makes its folder absolute before it calls the
  // writer.
  Ring forest;
  for (const auto& [e, n] : SampleForestOutline()) forest.push_back({double(e), double(n)});
  if (!WriteText(plat::JoinPath(work, "relief.txt"), kReliefColours) ||
      !WritePolygons(plat::JoinPath(work, "water.csv"),
                     {Band(SampleWaterCourse(true), 14), Band(SampleWaterCourse(false), 8)}) ||
      !WritePolygons(plat::JoinPath(work, "woods.csv"), {forest})) {
    error = "Could not write the map's colours and features in " + work;
    return false;
  }
  const std::string pixel = std::to_string(kMapPixel);
  // The order matters. Shading and colours both come from fine.tif, and heights between two
  // entries of the colour table are blended: 65 m, halfway from 40 to 90, gives 202 219 158. Woods
  // are burnt before water, so water wins where they overlap, and both before gdal_calc.py, so
  // they are shaded like the ground. That step scales a colour from 0.35 of itself where the shade
  // is 0 up to its full value at 255. Turning PAM off keeps gdal_translate from leaving an
  // .aux.xml file beside the JPEG.
  const std::vector<std::vector<std::string>> steps = {
      {"gdalwarp", "-q", "-overwrite", "-te", std::to_string(kWest), std::to_string(kSouth),
       std::to_string(kEast), std::to_string(kNorth), "-tr", pixel, pixel, "-r", "cubicspline",
       ascii, "fine.tif"},
      {"gdaldem", "hillshade", "-q", "-compute_edges", "-z", "2.5", "fine.tif", "shade.tif"},
      {"gdaldem", "color-relief", "-q", "fine.tif", "relief.txt", "relief.tif"},
      {"gdal_rasterize", "-q", "-b", "1", "-b", "2", "-b", "3", "-burn", "104", "-burn", "150",
       "-burn", "92", "woods.csv", "relief.tif"},
      {"gdal_rasterize", "-q", "-b", "1", "-b", "2", "-b", "3", "-burn", "96", "-burn", "152",
       "-burn", "206", "water.csv", "relief.tif"},
      {"gdal_calc.py", "--quiet", "--overwrite", "-A", "relief.tif", "--allBands=A", "-B",
       "shade.tif", "--calc=A*(0.35+0.65*B/255.0)", "--type=Byte", "--outfile=map.tif"},
      {"gdal_translate", "-q", "--config", "GDAL_PAM_ENABLED", "NO", "-of", "JPEG", "-co",
       "QUALITY=90", "map.tif", map}};
  for (const auto& step : steps)
    if (!RunTool(step, work, error)) return false;
  return true;
}

// The world file of the map, whose pixel centres lie half a pixel inside the terrain's
// outer points, and its tiled archive (reduced to 256 colours, as the map view offers).
bool GeoreferenceMap(const std::string& map, std::string& error) {
  CDIBWorld image;
  if (!image.OpenDIB(map)) {
    error = "Could not read the map " + map;
    return false;
  }
  const double half = kMapPixel / 2.0;
  // These are pixel centres: 409002.5 to 416997.5 eastward is 7995 m, the 1599 steps of 5 m
  // between 1600 pixels. Using the outer points instead would stretch the map by one pixel.
  image.SetWorldRect(kWest + half, kNorth - half, kEast - half, kSouth + half);
  // The result is held until the image is closed, so both outcomes close it.
  const bool written = image.WriteWorldFile(map);
  image.Close();
  if (!written) {
    error = "Could not write the world file of " + map;
    return false;
  }
  qvma::MapArchiveCreate archive;
  if (!archive.New(map, 2, nullptr)) {
    error = archive.GetErrorMessage();
    return false;
  }
  return true;
}

// Height contours every 10 m traced from the terrain grid as the grid viewer exports them,
// written in the suite's own format, as DXF and as a WAsP map.
bool WriteContourFiles(const std::string& grid, const std::string& base, std::string& error) {
  CGridData g;
  if (!g.OpenGrid(grid, "GTH", CDAFile::modeRead)) {
    error = "Could not read the terrain grid " + grid;
    return false;
  }
  const int32_t nx = g.GetNx(), ny = g.GetNy();
  // The buffers get their full size here and are not resized later, because pointers into them are
  // collected below. rows and pointers must both outlive MakeExportSet, which reads the heights
  // through job.
  std::vector<std::vector<int32_t>> rows(static_cast<size_t>(ny), std::vector<int32_t>(nx));
  std::vector<const void*> pointers;
  // The buffers hold 32-bit values, so a grid with values of another size is refused before a row
  // is read into them.
  bool ok = g.GetValueSize() == 4;
  for (int32_t r = 0; r < ny && ok; ++r) {
    // Grid rows count from 1 and the buffers from 0. A row that yields fewer than nx values ends
    // the loop and fails the export.
    ok = g.ReadRow(r + 1, rows[static_cast<size_t>(r)].data()) == nx;
    pointers.push_back(rows[static_cast<size_t>(r)].data());
  }
  ContourExportJob job;
  job.grid.valueType = 3;
  job.grid.rows = pointers.data();
  job.grid.nc = nx;
  job.grid.nr = ny;
  job.grid.x0 = kWest, job.grid.y0 = kSouth, job.grid.x1 = kEast, job.grid.y1 = kNorth;
  job.grid.hasNoData = 1;
  job.grid.noData = g.GetRawNoData();
  job.valueScale = g.GetValueScale();
  job.title = "Sample wind farm terrain, 10 m contours";
  // The grid keeps raw values, so the levels are scaled to match: with a scale of 1000 the 10 m
  // contour is looked for at 10000. The loop gives 30 levels, 10 to 300 m.
  for (int32_t level = 10; level <= 300; level += 10) job.levels.push_back(level * job.valueScale);
  job.west = kWest, job.south = kSouth, job.east = kEast, job.north = kNorth;
  // The no-data value and the scale have been taken by now, and the heights are in our own
  // buffers, so the grid is no longer needed.
  g.CloseGrid();
  if (!ok) {
    error = "Could not read the rows of " + grid;
    return false;
  }
  CMapConData set;
  if (!MakeExportSet(job, set, error)) return false;
  const std::pair<const char*, int32_t> files[] = {
      {".CTH", CMapConList::fmtOwn}, {".DXF", CMapConList::fmtDxf}, {".MAP", CMapConList::fmtWaspMap}};
  for (const auto& [extension, format] : files) {
    // WriteFile reports success as 1. When a later format fails, the files already written stay.
    if (set.WriteFile(base + extension, format, 0) != 1) {
      error = set.GetErrorText();
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<std::string> SampleSiteFiles() {
  std::vector<std::string> files = {"Sample/Contours/SampleHill.CTH", "Sample/Contours/SampleHill.DXF",
          "Sample/Contours/SampleHill.MAP", "Sample/Contours/SampleHill.dbf",
          "Sample/Contours/SampleHill.shp", "Sample/Contours/SampleHill.shx",
          "Sample/Convert/SampleHill.asc",
          "Sample/EnergyYield/SMP.QVY",     "Sample/EnergyYield/YSMP001.QVY",
          "Sample/Layout1.QVL",
          "Sample/Maps/SampleMap.jgw",      "Sample/Maps/SampleMap.jpg",
          "Sample/Maps/SampleMap.mapa",     "Sample/Noise/NSMP001.qvn",
          "Sample/Optimisation/OSMP001.QVO", "Sample/Photomontage/Photos/SMP01.jpg",
          "Sample/Photomontage/SMP01.QVV",  "Sample/Photomontage/SMP01.VPT",
          "Sample/Radar/SMP01.QVD",         "Sample/SMP001.GTH",
          "Sample/SMPSIT.GTH",              "Sample/Sample.QVP",
          "Sample/SampleHill.GTH",          "Sample/SampleRough.CTR",
          "Sample/ShadowFlicker/KSMP001.QVK", "Sample/ShadowFlicker/SMPSUN.TSW",
          "Sample/Turbines/QV2000.WTD",
          "Sample/WindData/RSMP001.QVR",    "Sample/WindData/SMPMAST.TSW",
          "Sample/WindData/SMPMAST.TXT",    "Sample/WindData/SMPTABLE.TFW",
          "Sample/WindData/SMPTABLE.TXT",   "Sample/WindData/WSMP001.QVW",
          "Sample/ZVI/ZSMP001.QVZ",
          "Sample/ZedeRazo/FSMP001.QVF"};
  const std::vector<std::string> scene = SampleSceneFiles();
  files.insert(files.end(), scene.begin(), scene.end());
  // The scene's files were appended at the end, so the whole list is sorted again. The order is by
  // character code, capitals before small letters: Sample/SMP001.GTH comes before
  // Sample/Sample.QVP.
  std::sort(files.begin(), files.end());
  return files;
}

bool WriteSampleSite(const std::string& folder, std::string& error) {
  error.clear();
  namespace fs = std::filesystem;
  const std::string site = plat::JoinPath(folder, "Sample");
  const std::string work = plat::JoinPath(folder, ".samplework");
  std::error_code ec;
  // Clears what an interrupted run may have left. The error code form does not throw, and a folder
  // that is not there is no error.
  fs::remove_all(work, ec);
  plat::CreateFolders(work);
  plat::CreateFolders(plat::JoinPath(site, "Maps"));
  plat::CreateFolders(plat::JoinPath(site, "Contours"));
  // Removes the work folder on every way out below, early returns included. The destructor uses
  // the error code form because an exception must not leave it.
  struct RemoveWork {
    std::string path;
    ~RemoveWork() {
      std::error_code rc;
      fs::remove_all(path, rc);
    }
  } removeWork{work};

  // The documents and the terrain first: the map and the contours are made from the terrain.
  if (!WriteSampleProject(folder)) {
    error = "Could not write the sample project in " + site;
    return false;
  }
  const std::string terrain = plat::JoinPath(folder, kTerrain);
  const std::string ascii = plat::JoinPath(work, "terrain.asc");
  const std::string map = plat::JoinPath(site, kSampleMapFile);
  // Evaluated left to right and stopped at the first failure: the map needs the ASCII export, and
  // the world file and archive need the map.
  if (!ExportTerrain(terrain, ascii, error) || !MakeMap(work, ascii, map, error) ||
      !GeoreferenceMap(map, error))
    return false;
  const std::string contours = plat::JoinPath(folder, kContours);
  // gdal_contour makes a new shapefile and refuses to write over one.
  for (const char* part : {".shp", ".shx", ".dbf", ".prj"}) fs::remove(contours + part, ec);
  // The shapefile is traced by GDAL from the ASCII export, while the other three formats are
  // traced by the suite itself from the grid, both at 10 m steps.
  if (!RunTool({"gdal_contour", "-q", "-a", "HEIGHT", "-i", "10", ascii, contours + ".shp"}, work,
               error) ||
      !WriteContourFiles(terrain, contours, error))
    return false;

  // What the programs make of the project: the designer's site map, then the tools' runs.
  CQVProject project;
  // The project is read from the files just written, so the site map is built from what a user
  // would open.
  if (!project.OnOpenDocument(plat::JoinPath(site, "Sample.QVP"))) {
    error = "Could not read the sample project back";
    return false;
  }
  CQVSiteMap siteMap(project);
  if (!siteMap.CreateSiteMap()) {
    error = "Could not build the site map of the sample project";
    return false;
  }
  // The first run that fails ends the chain, and the runs after it are not attempted. The text
  // below covers the whole group and does not tell which one it was.
  if (!WriteSampleNoiseRun(folder) || !WriteSampleRadarRun(folder) || !WriteSampleZVIRun(folder) ||
      !WriteSamplePhotomontage(folder) || !WriteSamplePhotograph(folder) ||
      !WriteSampleFlowRun(folder) || !WriteSampleScene(folder) || !WriteSampleFlickerRun(folder) ||
      !WriteSampleOptimisationRun(folder) || !WriteSampleMastSeries(folder) ||
      !WriteSampleConvertInputs(folder) || !WriteSampleYieldRun(folder) ||
      !WriteSampleTable(folder) || !WriteSampleWindAnalysisRun(folder)) {
    error = "Could not write the sample's noise, radar, ZVI, photomontage, wind-flow, 3D, flicker, "
            "optimisation, energy yield or wind analysis run, or its mast series, frequency table "
            "or conversion input";
    return false;
  }
  return true;
}
