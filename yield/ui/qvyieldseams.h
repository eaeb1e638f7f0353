#pragma once
// What the energy yield document asks of the windows around it, so that tests can script
// it: the run-data sheet in one of its four modes.
#include <cstdint>

class CQVYieldData;

class IQvYieldSheet {
 public:
  virtual ~IQvYieldSheet() = default;
  // The sheet on the run data in a mode (400 wind-farm run, 401 stepping run, 1 project
  // defaults, 2 system defaults); true when it was confirmed (the run data then hold the
  // user's changes).
  virtual bool Run(CQVYieldData& run, int32_t mode) = 0;
};
