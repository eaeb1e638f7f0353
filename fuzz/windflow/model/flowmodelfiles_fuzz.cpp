// The flow model's own files read back: a model grid into the solver's field (with its
// axes), a height listing, and component grids combined into a speed-up grid.
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvflowdata.h"
#include "fuzz/support/fuzzsupport.h"
#include "windflow/model/qvstreamcalc.h"
#include "windflow/model/qvstreamrunfiles.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::string folder = qvfuzz::Folder();
  qvfuzz::WriteInput(qvfuzz::Part(all, 0, 3), "g.fth");
  qvfuzz::WriteInput(qvfuzz::Part(all, 1, 3), "c.RES");
  qvfuzz::WriteInput(qvfuzz::Part(all, 2, 3), "c.FHU");
  // Both component files get the same bytes, so the two always agree in size and layout when they
  // are combined.
  qvfuzz::WriteInput(qvfuzz::Part(all, 2, 3), "c.FHV");

  QvStreamRunFiles files;
  const float heights[1] = {10};
  files.SetGrid(8, 8, 1, heights);
  // The path is a stem without extension. Zero means the files are open, and only then are they
  // closed below.
  if (files.OpenRunFiles(270.0f, folder + "/g") == 0) {
    std::vector<float> field(10 * 8, 0.0f);
    if (files.ReadModelGrid(3, 8, 8, field.data())) {
      // An axis may be empty, but one that was read must have a value for each of the 8 points.
      QV_FUZZ_CHECK(files.XAxis().empty() || files.XAxis().size() == 8);
      QV_FUZZ_CHECK(files.YAxis().empty() || files.YAxis().size() == 8);
    }
    files.CloseRunFiles();
  }

  CQVProject project;
  CQVFlowData run(&project);
  run.RoughnessCalculation = 0;
  CQvStreamCalc calc(&run);
  std::vector<float> at, ar;
  if (calc.ReadHeightListing(folder + "/c", 3, at, ar)) QV_FUZZ_CHECK(at.size() == 3 && ar.size() == 3);
  // This runs even when the height listing was refused, so the component files are tried on every
  // input.
  calc.CombineComponents(folder + "/c");
  return 0;
}
