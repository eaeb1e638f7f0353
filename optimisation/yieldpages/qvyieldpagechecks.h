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
class CWTurbList;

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
  double Confidence = 0.0;  // percent, as the run file keeps it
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
  bool asked = false;  // the message was a question already put to the user
  explicit operator bool() const { return !message.empty(); }
};
// askUnused, when given, is asked about a rose not in use that still names a file (true
// goes on); without it such a rose passes.
CQvYieldRoseProblem CheckRoseSelection(std::vector<CQvYieldRose>* roses, bool stepping,
                                       const std::function<bool(const std::string&)>& askLowConfidence,
                                       const std::function<bool(const std::string&)>& askUnused = {});

// The 260-character limit of a rose or step file's full path.
CQvYieldPageProblem CheckRosePathLength(const std::string& projectFolder, const std::string& file);

// The layout's turbines and houses in layout order; refused at the layout entry (3711) when
// the layout does not read or holds no turbines.
CQvYieldPageProblem ReadYieldLayoutCounts(CQVProject* project, const std::string& projectFolder,
                                          const std::string& layoutFile,
                                          std::vector<int32_t>* turbineIds,
                                          std::vector<int32_t>* houseIds);

// The run's turbine types, read again from the layout (or the one turbine file that serves
// every turbine when useTurbineFile is set), and the 1-based number of the first type
// without noise data (0 when every type has some) into *firstWithoutNoise. Refused at the
// turbine entry (3717); a refusal with an empty message was shown by the turbine loader.
struct CQvYieldTurbineTypes {
  CQvYieldPageProblem problem;
  bool ok = false;
};
CQvYieldTurbineTypes ReadYieldTurbineTypes(CQVProject* project, const std::string& projectFolder,
                                           const std::string& layoutFile, int32_t useTurbineFile,
                                           const std::string& turbineFile, CWTurbList* types,
                                           int32_t* firstWithoutNoise);

// One anemometer of the layout, in whole metres.
struct CQvYieldAnemometer {
  int32_t Ident = 0, East = 0, North = 0;
};
// The layout's anemometers in layout order; the message when the layout is missing,
// unreadable or has none (the list is then empty).
std::string ReadLayoutAnemometers(CQVProject* project, const std::string& projectFolder,
                                  const std::string& layoutFile,
                                  std::vector<CQvYieldAnemometer>* anemometers);
// Brings the run's roses in step with the layout: one unused rose per anemometer when there
// are none, else cut or grown to the layout's count (inform tells which), then each rose
// at another position is offered the anemometer's (ask; false stops the offers). False
// when the roses still differ from the layout.
bool ReconcileRoses(std::vector<CQvYieldRose>* roses, const std::vector<CQvYieldAnemometer>& anemometers,
                    const std::function<void(const std::string&)>& inform,
                    const std::function<bool(const std::string&)>& ask);
// At least one rose, one per anemometer, each at its anemometer's position.
bool RosesMatchLayout(const std::vector<CQvYieldRose>& roses,
                      const std::vector<CQvYieldAnemometer>& anemometers);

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
