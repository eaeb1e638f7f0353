// The normalisation listing of a flow run read by the analysis, over a fixed speed-up grid
// of two directions and two heights: the profile, the reference speeds and every grid.
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvflowdata.h"
#include "fuzz/support/fuzzsupport.h"
#include "terrain/grids/griddata.h"
#include "windflow/model/qvstreamanal.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A 5 x 5 speed-up grid 100 m apart round (0, 0), levels direction-major.
bool WriteSpeedUps(const std::string& path) {
  const int32_t n = 5, dims[4] = {n, n, 2, 2};
  CGridData g;
  if (!g.CreateGrid(path, "FTV1", 4, n, n, 4, 4, 256, 4, dims)) return false;
  g.SetXYZGrid(-200, -200, 1, 200, 200, 4, 100, 100, 1, n, n, 4, 1);
  for (int32_t level = 1; level <= 4; ++level) {
    g.SetLevel(level);
    for (int32_t r = 1; r <= n; ++r) {
      float row[n];
      // Rows count from 1 and columns from 0. The values rise with level, row and column, so no
      // two levels hold the same plane: 0.86 at level 1, row 1, column 0, and 1.09 at level 4, row
      // 5, column 4.
      for (int32_t c = 0; c < n; ++c) row[c] = 0.8f + 0.05f * level + 0.01f * (r + c);
      g.WriteRow(r, row);
    }
  }
  const float axis[n] = {-200, -100, 0, 100, 200}, heights[2] = {40, 80}, dirs[2] = {0, 180};
  g.WriteXCoordinates(axis);
  g.WriteYCoordinates(axis);
  // These heights and directions are the ones given to the run below, and the two places must
  // change together.
  g.WriteAxisVector(3, heights);
  g.WriteAxisVector(4, dirs);
  return g.CloseGrid(true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string folder = qvfuzz::Folder() + "/";
  // The speed-up grid is written once, on the first input, and reused by later ones; if that write
  // fails, every input ends at the next line.
  static const bool grid = WriteSpeedUps(folder + "RUN.FTV");
  if (!grid) return 0;
  qvfuzz::WriteInput(data, size, "RUN.FRF");
  CQVProject project;
  CQVFlowData run(&project);
  run.m_strRunName = "RUN";
  run.NoOfWEPoints = run.NoOfSNPoints = 8;
  run.WESpacing = run.SNSpacing = 100;
  run.m_directions = {0.0f, 180.0f};
  run.NoOfDirections = 2;
  run.m_heights = {40.0f, 80.0f};
  run.NoOfHeights = 2;
  run.Height1 = 1;
  run.Height2 = 2;
  // Both profile settings are tried on the same listing, and a refusal under one still leaves the
  // other to run.
  for (int32_t spec : {0, 1}) {
    run.ProfileSpec = spec;
    CQvStreamAnal anal;
    if (!anal.Init(&project, &run, folder) || !anal.AnalyseProfile()) continue;
    QV_FUZZ_CHECK(anal.m_refSpeed.size() == 2 && anal.m_refSpeed[0].size() == 2);
    for (int32_t kind = 0; kind <= 4; ++kind)
      if (anal.GetGridData(kind, 2, 2)) QV_FUZZ_CHECK(anal.m_rows.size() == 5);
  }
  return 0;
}
