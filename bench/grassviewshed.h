#pragma once
// GRASS's r.viewshed as a benchmark's outside tool: headless, in a location of its own made
// from a DEM's reference system in the benchmark's temporary folder (GRASS's own settings
// go there too), the DEM imported once; each run is r.viewshed's process alone.
#include "bench/outsidetool.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qvbench {

class GrassViewshed {
public:
  // Makes the location from dem (a GeoTIFF) under folder and imports it. False, with Why()
  // saying so, when GRASS is not installed or the import fails.
  bool Prepare(const std::string& folder, const std::string& dem) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib", ec))
      if (entry.path().filename().string().rfind("grass", 0) == 0 && fs::exists(entry.path() / "bin/r.viewshed"))
        m_base = entry.path().string();
    if (m_base.empty() || !fs::exists("/usr/bin/grass")) {
      m_why = "GRASS's r.viewshed is not installed (scripts/install-deps.sh --bench installs grass-core)";
      return false;
    }
    m_db = folder + "/grassdb";
    fs::create_directories(m_db, ec);
    const std::string location = m_db + "/dem";
    const std::string home = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", folder.c_str(), 1);
    const bool made = RunQuiet({"/usr/bin/grass", "-c", dem, "-e", location}) >= 0 &&
                      RunQuiet({"/usr/bin/grass", location + "/PERMANENT", "--exec", "r.in.gdal", "input=" + dem,
                                "output=dem", "--quiet"}) >= 0;
    setenv("HOME", home.c_str(), 1);
    if (!made) {
      m_why = "GRASS did not make a location from the DEM";
      return false;
    }
    m_gisrc = folder + "/gisrc";
    std::ofstream(m_gisrc) << "GISDBASE: " << m_db << "\nLOCATION_NAME: dem\nMAPSET: PERMANENT\nGUI: text\n";
    return true;
  }
  const std::string& Why() const { return m_why; }

  // The seconds of one r.viewshed from (x, y) with the heights above the ground, the
  // distance and the refraction, curvature on, visible or not for each cell; negative when
  // it fails.
  double Run(double x, double y, double observer, double target, double distance, double refraction) const {
    const char* oldPath = getenv("LD_LIBRARY_PATH");
    const std::string libraries = m_base + "/lib" + (oldPath && *oldPath ? ":" + std::string(oldPath) : "");
    const std::string savedLibraries = oldPath ? oldPath : "";
    setenv("GISBASE", m_base.c_str(), 1);
    setenv("GISRC", m_gisrc.c_str(), 1);
    setenv("LD_LIBRARY_PATH", libraries.c_str(), 1);
    const double seconds = RunQuiet({m_base + "/bin/r.viewshed", "input=dem", "output=view",
                                     "coordinates=" + std::to_string(x) + "," + std::to_string(y),
                                     "observer_elevation=" + std::to_string(observer),
                                     "target_elevation=" + std::to_string(target),
                                     "max_distance=" + std::to_string(distance), "refraction_coeff=" + std::to_string(refraction),
                                     "memory=8000", "-c", "-r", "-b", "--overwrite", "--quiet"});
    unsetenv("GISBASE");
    unsetenv("GISRC");
    if (oldPath) setenv("LD_LIBRARY_PATH", savedLibraries.c_str(), 1);
    else unsetenv("LD_LIBRARY_PATH");
    return seconds;
  }

private:
  std::string m_base, m_db, m_gisrc, m_why;
};

}  // namespace qvbench
