#pragma once
// What the ZVI document asks of the windows around it, one interface each, so that tests
// can script them: the run-data sheet and the document's calls on its view. The new-file
// dialog is the radar's seam, served by CQvSightNewDialog.
#include "radar/ui/qvechoseams.h"

#include <cstdint>

class CZVIData;

class IQvSightSheet {
 public:
  virtual ~IQvSightSheet() = default;
  // Runs the sheet in its form (1 full edit, 2 display data) on the run data; true when
  // confirmed, the run data then holding the user's changes. creating: a new run.
  virtual bool Run(int32_t form, CZVIData& run, bool creating) = 0;
  // The cumulative display question (count of wind farms, or each wind farm's colouring):
  // false when cancelled; *individual is preset and receives the choice.
  virtual bool AskDisplayType(bool* individual, int32_t countType) { return false; }
  // The release-5.0.1.2 question: 1 keeps the older method, 0 takes the newer.
  virtual int32_t AskZoneMethod(int32_t current) { return current; }
};

class IQvSightViewCalls {
 public:
  virtual ~IQvSightViewCalls() = default;
  virtual void SetRunData(CZVIData* run) = 0;
  // The calculation and the display image cleared, no result shown, repainted.
  virtual void ClearResults() = 0;
  // The run's stored results read and shown; false (with the reason shown) otherwise.
  virtual bool ShowPreviousResults() = 0;
  virtual bool IsCalculating() const = 0;
};
