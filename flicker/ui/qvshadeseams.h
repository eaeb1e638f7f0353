#pragma once
// What the shadow flicker document asks of the windows around it, one interface or
// function each, so that tests can script them: the run-data sheet and the real-world
// data dialog.
#include <functional>

struct CQvShadeRealWorldValues;
struct CQvShadeSheetData;

class IQvShadeSheet {
 public:
  virtual ~IQvShadeSheet() = default;
  // Runs the sheet on the values; true when it was confirmed (the values then hold the
  // user's changes).
  virtual bool Run(CQvShadeSheetData& values) = 0;
};

// The real-world data dialog on the values; true after OK.
using QvShadeRealWorldEdit = std::function<bool(CQvShadeRealWorldValues&)>;
