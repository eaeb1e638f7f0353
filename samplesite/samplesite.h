#pragma once
// The whole sample site as the samples folder bundles it: the project's documents and
// terrain, the designer's site map, the radar, ZVI and noise runs, the terrain's height
// contours in the suite's own format, DXF, WAsP map and shapefile, and a background map
// (colour relief over hill shading) with its world file and tiled map archive.
#include <string>
#include <vector>

// The files below <folder>/Sample that the site writer makes, as paths relative to the
// folder ("Sample/Sample.QVP"), sorted.
std::vector<std::string> SampleSiteFiles();

// Writes every file of SampleSiteFiles into <folder>/Sample (made when missing; other files
// there are left alone). The map and the shapefile come from GDAL's tools (gdalwarp,
// gdaldem, gdal_rasterize, gdal_calc.py, gdal_translate, gdal_contour), run on an Arc/Info
// ASCII export of the terrain grid in a work folder that is removed afterwards. False with
// the reason in error when a writer fails (its message has been shown) or a tool cannot be
// run.
bool WriteSampleSite(const std::string& folder, std::string& error);
