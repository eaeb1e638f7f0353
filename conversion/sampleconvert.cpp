/*
 * Reads the sample site's height grid and exports it as an ASCII grid for the conversion wizard.
 */
#include "conversion/sampleconvert.h"

#include "gridviewer/genericgrid.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "terrain/grids/griddata.h"

bool WriteSampleConvertInputs(const std::string& folder) {
  const std::string site = plat::JoinPath(folder, "Sample");
  CGridData grid;
  if (!grid.OpenGrid(plat::JoinPath(site, "SampleHill.GTH"), "GTH", CDAFile::modeRead)) return false;
  const std::string out = plat::JoinPath(site, "Convert");
  plat::CreateFolders(out);
  CGenericGrid writer(&grid);
  // The result is kept so that the grid, which the writer still uses, is closed after a failed
  // export too.
  const bool ok = writer.Export(plat::JoinPath(out, "SampleHill.asc"), CGenericGrid::kArcInfoASCII);
  grid.CloseGrid(false);
  return ok;
}
