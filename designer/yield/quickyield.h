#pragma once
// The designer's quick energy yield of a layout: the project's default energy yield
// settings, the given wind distribution (or, while it is empty, the settings' own rose
// file), the wind flow the settings name and the layout's first anemometer as reference.
// The location editor runs it on the open layout; tests run it headless on the sample.
#include <functional>
#include <string>

class CQVLayout;
class CQVProject;
class CQVRoseData;
class CQVYieldCalc;

struct QuickYieldResult {
  // Stopped: a check said why in a message; Failed: the calculation itself failed.
  enum Outcome { Stopped, Failed, Done } outcome = Stopped;
  double total = 0.0;  // GWh of the farm
};

// stepFile: the wind distribution open is a step file, which is refused. The project
// folder becomes the current folder. beforeRun sees the calculation once its
// inputs are set and before it starts (its progress window, a busy cursor).
QuickYieldResult ComputeQuickYield(CQVProject& project, CQVLayout& layout, CQVRoseData& rose,
                                   bool stepFile, bool pre42, const std::string& wakeFolder,
                                   const std::function<void(CQVYieldCalc&)>& beforeRun = {});
