// Wind analysis run files (*.QVW) with their embedded definitions, read for their output
// name alone and into the run data with chart titles attached; the page checks run on what
// was read, and the run is saved and read back.
#include "datadocs/settings/graphtitles.h"
#include "fuzz/datadocs/docfuzz.h"
#include "windanalysis/mcppagechecks.h"
#include "windanalysis/mcpsheetdata.h"
#include "windanalysis/roseowners.h"
#include "windanalysis/winddata.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  const std::string path = qvfuzz::WriteInput(data, size, "input.QVW");
  // The quiet look at the output name, as another run's analysis takes it.
  std::string outputName;
  if (ReadRunOutputName(path, outputName)) QV_FUZZ_CHECK(!outputName.empty());
  CQVMcpSheetData run;
  QVGraphTitles titles;
  CWindData doc(nullptr);
  doc.Bind(&run);
  doc.AttachGraphTitles(&titles);
  if (!doc.OnOpenDocument(path)) {
    // A refused file leaves the defaults.
    QV_FUZZ_CHECK(run.Method.NoOfSectors == -1 && run.Site.Definition.Info.NoofRecords == 1);
    return 0;
  }
  (void)CheckMcpMethod(run);
  (void)CountMcpSpeedBins(run.Output.VelMinimum, run.Output.VelMaximum, run.Output.VelInterval);
  CQVMcpOutputValues output = run.Output;
  (void)CheckMcpOutput(output);
  const std::string saved = qvfuzz::Folder() + "/saved.QVW";
  if (!doc.OnSaveDocument(saved, true)) return 0;
  CQVMcpSheetData back;
  CWindData again(nullptr);
  again.Bind(&back);
  QV_FUZZ_CHECK(again.OnOpenDocument(saved));
  QV_FUZZ_CHECK(back.Files.DataType == run.Files.DataType &&
                back.Method.Model == run.Method.Model &&
                back.Output.OutputName == run.Output.OutputName);
  return 0;
}
