#pragma once
// What the wind-flow document asks of the windows around it, one interface or function
// each, so that tests can script them: the run-data sheet, the new-run choice and the
// import wizards, which are installed per kind as they are built.
#include <cstdint>
#include <functional>
#include <string>

class CQVFlowData;
struct CQvStreamSheetData;

class IQvStreamSheet {
 public:
  virtual ~IQvStreamSheet() = default;
  // Runs the sheet on the values; true when it was confirmed (the values then hold the
  // user's changes).
  virtual bool Run(CQvStreamSheetData& values) = 0;
};

// The kinds of new run: the built-in model and the three imports.
enum QvStreamRunKind : int32_t {
  kFlowBuiltIn = 0, kFlowFromWasp = 1, kFlowFromWindSim = 2, kFlowFromMeteodyn = 3,
};

// What an import wizard is handed; it fills the run and names its file.
struct CQvStreamImportRequest {
  std::string projectFolder, projectName, abbreviation;
  char flowPrefix = '*', rosePrefix = '*';
  CQVFlowData* run = nullptr;
  bool hasAnemometer = false;
  int32_t anemometerEast = 0, anemometerNorth = 0;
  std::string runName;  // set by the wizard, without its extension
};
// True when the wizard ended with Finish.
using QvStreamImportWizard = std::function<bool(CQvStreamImportRequest&)>;

// The new-run choice: the kind, or -1 when cancelled. enabled[k] tells whether kind k
// can be chosen.
using QvStreamRunKindChoice = std::function<int32_t(const bool (&enabled)[4])>;
