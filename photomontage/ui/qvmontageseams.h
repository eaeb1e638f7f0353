#pragma once
// What the photomontage views ask of their document: the aviation lights of a wind farm
// (0 the run's own layout), the run data, the viewpoint set, the terrain, the project
// folder and the layout's turbines, and the document's modified flag and view updates.
// The photomontage document implements it; every call has a harmless answer so that a
// document can give only what it holds.
#include "photomontage/horizon/horizonmodel.h"
#include "photomontage/lights/aviationlight.h"

#include <cstdint>
#include <string>
#include <vector>

class CGridData;
class CQVProject;
class CQvMontageData;
class CQvWireData;

class IQvMontageViewDocument {
 public:
  virtual ~IQvMontageViewDocument() = default;
  // Null when the farm has no lights or does not exist.
  virtual const CAviationLightList* GetAviationLights(int32_t farm) const = 0;
  // The open run, or null without a run file.
  virtual CQvMontageData* GetRunData() const { return nullptr; }
  // The open project, or null.
  virtual CQVProject* GetProject() const { return nullptr; }
  // The viewpoint set in use (the run's own when a run file is open), or null.
  virtual CQvWireData* GetWireData() const { return nullptr; }
  virtual CGridData* GetTerrainGrid() const { return nullptr; }
  virtual std::string GetTerrainGridPath() const { return {}; }
  // The project folder that run files name their files from.
  virtual std::string GetProjectFolder() const { return {}; }
  // The layout's turbines (and its added wind farms') in turbine order, and the turbine
  // data file of each turbine that has a type.
  virtual void GetTurbines(std::vector<CHorizonModel::Turbine>& turbines,
                           std::vector<std::string>& turbineFiles) const {
    turbines.clear();
    turbineFiles.clear();
  }
  // The locator display settings while they are in use: the cross size in tenths of a
  // millimetre and the line width in device pixels; false when they are not.
  virtual bool GetLocatorSizes(int32_t& crossTenthMM, int32_t& lineWidthPixels) const {
    (void)crossTenthMM, (void)lineWidthPixels;
    return false;
  }
  // The viewpoint form shows the current viewpoint's values again.
  virtual void RefreshViewpointForm() {}
  virtual void SetModifiedFlag(bool) {}
  virtual void UpdateAllViews(long) {}
};

struct CQvMontageSheetData;

// The start-up wire-frame choice (dialog 396) when the module folder holds viewpoints
// files: 0 none, 1 the full wire frame, 2 the horizon only; -1 cancelled. Without a
// dialog the start answers Cancel.
class IQvWireFrameStartDialog {
 public:
  virtual ~IQvWireFrameStartDialog() = default;
  virtual int32_t Run() = 0;
};

// The run-data sheet over its values: true when confirmed (the values then hold the edits).
class IQvMontageEditSheet {
 public:
  virtual ~IQvMontageEditSheet() = default;
  virtual bool Run(CQvMontageSheetData& data) = 0;
};
