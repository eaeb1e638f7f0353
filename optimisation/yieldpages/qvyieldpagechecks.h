#pragma once
// The checks of the energy-yield run-data pages as functions of the page values, so that
// every program's pages call them and tests reach them without windows. A check returns an
// empty problem when the values pass, else the first failing check's message and the
// control that gets the focus.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CQVProject;

struct CQvYieldPageProblem {
  std::string message;
  int control = 0;
  explicit operator bool() const { return !message.empty(); }
};

// True when the path's folder is the project folder or a folder directly inside it,
// compared as resolved folders (links, either separator, letter case).
bool IsInOrDirectlyBelowProject(const std::string& projectFolder, const std::string& path);

// The data-files page's entries as typed (relative to the project folder or full).
struct CQvYieldFileValues {
  std::string FlowFile, LayoutFile, TurbineFile;
  int32_t UseTurbineFile = 0;
  int32_t NoZedeRazo = 0;  // "Do not use wind flow data"
};
// The entries' checks in the page's order; with a layout (defaultSet 0) the layout is
// opened and its anemometers counted into *anemometers (0 when it has none).
CQvYieldPageProblem CheckYieldFileEntries(CQVProject* project, const std::string& projectFolder,
                                          const CQvYieldFileValues& v, int defaultSet,
                                          int32_t* anemometers);

// One wind rose of the anemometer page.
struct CQvYieldRose {
  int32_t Use = 0;
  int32_t East = 0, North = 0;
  float Confidence = 0.0f;
  std::string File;
};
// Reading the current rose back: a rose in use needs a name, and a given name must exist.
CQvYieldPageProblem CheckRoseEntry(const std::string& projectFolder, int32_t use,
                                   const std::string& file, bool stepping);

// The selection check when the anemometer page is left. Roses not in use get confidence 0.
// askLowConfidence answers the question for a confidence below 5 (true goes on).
struct CQvYieldRoseProblem {
  std::string message;
  int rose = -1;  // 0-based rose made current, -1 for the whole selection
  explicit operator bool() const { return !message.empty(); }
};
CQvYieldRoseProblem CheckRoseSelection(std::vector<CQvYieldRose>* roses, bool stepping,
                                       const std::function<bool(const std::string&)>& askLowConfidence);

// The options page in member order, with its limits.
struct CQvYieldOptValues {
  float Altitude = 0.0f, Temperature = 15.0f, LastWindSpeed = 30.0f, FirstWindSpeed = 0.0f;
  float BinWidth = 1.0f;
  int32_t RunMode = 0, StepsPerSector = 5, TempLocation = 0, NoOfTurbSectors = 12;
};
CQvYieldPageProblem CheckYieldOptions(const CQvYieldOptValues& v);

// A matrix of floats, row by row, for the pages' per-rose tables.
using CQvFloatMatrix = std::vector<std::vector<float>>;
// Replaces the matrix by one of rows rows of columns zeros. With rows or columns 0 or
// less, or when memory runs out, the matrix is left empty and the answer is false.
bool AllocateFloatMatrix(CQvFloatMatrix* matrix, int32_t rows, int32_t columns);
