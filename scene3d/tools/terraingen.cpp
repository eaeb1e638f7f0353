// Build step: writes the sample's terrain archive from its terrain-database run into the
// staged data folder, keyed, and the same archive as the 3D terrain data the designer looks
// for before it starts the 3D program. Usage: terraingen <samples folder> <data folder>.
#include "foundation/errors/errorlist.h"
#include "foundation/files/pathutil.h"
#include "scene3d/data/qvreliefdata.h"
#include "scene3d/engine/terrain/terrainarchivewriter.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: terraingen <samples folder> <data folder>\n");
    return 2;
  }
  const std::string samples = argv[1], data = argv[2];
  CQvReliefData run;
  if (!run.OnOpenDocument(samples + "/Sample/Terrain/TSMP001.tdb")) {
    std::fprintf(stderr, "terraingen: %s\n", GetErrorList().GetText().c_str());
    return 1;
  }
  const std::string archive = MakeFullPath(data, run.OutputFile);
  TerrainArchiveWriter writer(TerrainArchiveWriter::kSampleKeyWord);
  if (!writer.Write(run, samples, archive)) {
    std::fprintf(stderr, "terraingen: %s\n", GetErrorList().GetText().c_str());
    return 1;
  }
  namespace fs = std::filesystem;
  const fs::path turh = fs::path(data) / "Turh" / "Terrain";
  std::error_code ec;
  fs::create_directories(turh, ec);
  fs::copy_file(archive, turh / "TTURH001.tdba.tmp", fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(turh / "TTURH001.tdba.tmp", turh / "TTURH001.tdba", ec);
  if (ec) {
    std::fprintf(stderr, "terraingen: %s\n", ec.message().c_str());
    return 1;
  }
  return 0;
}
