#pragma once
// Runs made of outside flow-model results: the run settings of an imported run and its
// speed-up grid (".FTV", every direction and height, normalised) with the normalisation
// listing (".FRF"), in the layout the analysis reads from a calculated run. The new files
// replace those of the same name only when every level was written.
#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "windflow/import/fieldgrid.h"
#include "windflow/import/waspgrid.h"

class CQVFlowData;
class CQvStreamCalcUI;

// ---- WAsP resource grids ----

struct CQVWaspImport {
  std::vector<std::string> files;  // one per height, lowest first
  double anemometerEast = 0, anemometerNorth = 0;
  std::string gridPath;  // the ".FTV" to write; the listing lies beside it
  std::string title;     // the run's title
  int32_t lowerHeight = 0, upperHeight = 0, roseHeight = 0;  // 0-based file indices
};

struct CQVWaspResult {
  int32_t sectors = 0;
  std::vector<float> heights;        // reference height of each file
  std::vector<std::vector<float>> normalisation;  // [sector][height], as listed
  // At the anemometer, from the wind rose height's file, per sector.
  std::array<double, CQVWaspRSFGrid::kMaxSectors> frequency{}, weibullA{}, weibullK{},
      meanSpeed{}, shear{};
  float roseHeight = 0.0f;
};

// The message for a file whose layout is not that of the first, empty when it agrees.
std::string CompareWaspLayout(const CQVWaspRSFGrid& first, const CQVWaspRSFGrid& other,
                              const std::string& path);
// Reads every file and writes the grid and listing. Every failure is shown once through
// the interface (the first file's layout question through the message service); false
// then, with the files of the grid's name as they were.
bool ConvertWasp(const CQVWaspImport& input, CQVWaspResult& result, CQvStreamCalcUI& ui);

// ---- Meteodyn and WindSim fields ----

// What tells the two kinds of field import apart.
struct CQVFieldImportKind {
  int16_t format;            // the run file's source mark
  const char* filesLabel;
  const char* progressText;
  const char* listingTitle;  // printf format of the listing's first line
  const char* location;      // where, in error messages
  const char* successText;
  const char* failureText;
};
const CQVFieldImportKind& MeteoDynImportKind();
const CQVFieldImportKind& WindSimImportKind();

// One field file read and resampled.
class CQVFieldSource {
 public:
  virtual ~CQVFieldSource() = default;
  // Loads the file; false with the text to show.
  virtual bool Load(std::istream& in, const std::string& path, std::string& failure) = 0;
  virtual void Interpolate(int32_t nCols, int32_t nRows, int32_t x0, int32_t y0, int32_t dx,
                           int32_t dy, float* out) const = 0;
};

class CQVMeteoDynSource : public CQVFieldSource {
 public:
  bool Load(std::istream& in, const std::string& path, std::string& failure) override;
  void Interpolate(int32_t nCols, int32_t nRows, int32_t x0, int32_t y0, int32_t dx, int32_t dy,
                   float* out) const override;
  CQVMeteoDyn m_field;
};

class CQVWindSimSource : public CQVFieldSource {
 public:
  // The grid description stays the caller's.
  explicit CQVWindSimSource(const CQVWindSimGrid& grid) : m_grid(grid) {}
  bool Load(std::istream& in, const std::string& path, std::string& failure) override;
  void Interpolate(int32_t nCols, int32_t nRows, int32_t x0, int32_t y0, int32_t dx, int32_t dy,
                   float* out) const override;
  const CQVWindSimGrid& m_grid;
  CQVWindSim m_field;
};

struct CQVFieldImport {
  std::vector<float> directions;   // ascending
  std::vector<float> heights;      // ascending
  std::vector<std::string> files;  // for each height, each direction
  double west = 0, south = 0, east = 0, north = 0;  // of the output grid, whole metres
  int32_t cell = 0, nx = 0, ny = 0;
  int32_t anemometerEast = 0, anemometerNorth = 0;
  std::string title, projectName;
  std::string gridPath;  // the ".FTV" to write
};

// The run settings of an imported run; the run file is the document's to write.
void FillRunData(CQVFlowData& run, const CQVFieldImport& input, const CQVFieldImportKind& kind);
// Writes the grid and listing; false with the failure text shown once through the interface.
bool ConvertFieldImport(const CQVFieldImport& input, const CQVFieldImportKind& kind,
                        CQVFieldSource& source, CQvStreamCalcUI& ui);
// The listing beside a grid: its last three characters become "FRF".
std::string NormalisationListingPath(const std::string& gridPath);
