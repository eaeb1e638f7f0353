// The wind-flow program's import wizards over a folder of files (the input after its first
// byte, which chooses the wizard): WAsP resource grids, Meteodyn fields, or WindSim
// velocity files with dtm.log and view.geo. As the pages do: the file set, "Initialise",
// the leave checks, then the conversion into a speed-up grid and its listing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzzsupport.h"
#include "platform/paths.h"
#include "windflow/import/importconvert.h"
#include "windflow/import/importpages.h"
#include "windflow/model/qvstreamcalc.h"

namespace {

// Messages of the conversion go nowhere.
class QuietUI : public CQvStreamCalcUI {
 public:
  void ShowMessage(const std::string&) override {}
};

// Bigger grids than this take seconds to convert and find no more.
constexpr int64_t kMaxCells = int64_t{1} << 18;

void Wasp(const std::vector<std::string>& files, const std::string& folder) {
  CQVWaspRegion region;
  (void)InitialiseWaspRegion(files, region);
  if (!region.set || region.heights.size() != files.size()) return;
  const int32_t east = region.west / 2 + region.east / 2, north = region.south / 2 + region.north / 2;
  if (CheckWaspSpecLeave(files.size(), region, east, north)) return;
  if (int64_t{region.nx} * region.ny * region.sectors * int64_t(files.size()) > kMaxCells) return;
  int32_t lower = 0, upper = int32_t(files.size()) - 1, rose = 0;
  ClampWaspHeightChoices(files.size(), lower, upper, rose);
  CQVWaspImport in;
  in.files = files;
  in.anemometerEast = east;
  in.anemometerNorth = north;
  in.gridPath = plat::JoinPath(folder, "RUN001.FTV");
  in.title = "Imported";
  in.lowerHeight = lower;
  in.upperHeight = upper;
  in.roseHeight = rose;
  CQVWaspResult result;
  QuietUI ui;
  if (ConvertWasp(in, result, ui)) {
    QV_FUZZ_CHECK(result.sectors == region.sectors);
    QV_FUZZ_CHECK(result.heights.size() == files.size());
  }
}

void Field(std::vector<std::string> files, bool windSim, const std::string& folder) {
  std::string dtmLog;
  if (windSim) {
    // dtm.log and view.geo beside it are the grid's, the others the velocity files.
    std::vector<std::string> velocities;
    for (const std::string& f : files) {
      const std::string name = plat::FileNamePart(f);
      if (name == "dtm.log") dtmLog = f;
      else if (name != "view.geo") velocities.push_back(f);
    }
    files = velocities;
  }
  const CQVFieldFileSet set = CheckFieldFileSet(files, windSim);
  if (set.files.empty()) return;
  CQVWindSimGrid grid;
  CQVFieldRegion region;
  if (windSim) {
    if (dtmLog.empty()) return;
    (void)InitialiseWindSimRegion(dtmLog, set, grid, region);
  } else {
    (void)InitialiseMeteoDynRegion(set, region);
  }
  if (CheckFieldSpecStore(windSim, dtmLog, set.files.size(), region)) return;
  if (CheckFieldSpecNext(windSim, set.files.size(), region.set)) return;
  if (int64_t{region.nx} * region.ny * int64_t(set.files.size()) > kMaxCells) return;
  CQVFieldImport in;
  in.directions = set.directions;
  in.heights = set.heights;
  in.files = set.files;
  in.west = region.west;
  in.south = region.south;
  in.east = region.east;
  in.north = region.north;
  in.cell = region.cell;
  in.nx = region.nx;
  in.ny = region.ny;
  in.anemometerEast = region.anemometerEast;
  in.anemometerNorth = region.anemometerNorth;
  in.title = DefaultFieldTitle(set.files.front(), windSim);
  in.projectName = "Fuzz";
  in.gridPath = plat::JoinPath(folder, "RUN002.FTV");
  std::unique_ptr<CQVFieldSource> source;
  if (windSim)
    source = std::make_unique<CQVWindSimSource>(grid);
  else
    source = std::make_unique<CQVMeteoDynSource>();
  QuietUI ui;
  (void)ConvertFieldImport(in, windSim ? WindSimImportKind() : MeteoDynImportKind(), *source, ui);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  if (size < 1) return 0;
  const std::vector<std::string> files = qvfuzz::WriteFolder(
      std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), "import", 40);
  const std::string folder = qvfuzz::FolderOf("import");
  switch (data[0] % 3) {
    case 0: Wasp(files, folder); break;
    case 1: Field(files, false, folder); break;
    default: Field(files, true, folder); break;
  }
  return 0;
}
