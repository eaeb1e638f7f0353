#pragma once
// Holds on the open layout while work runs that a code from the photomontage program must
// not disturb. A layout file code (close or replace) waits during the quick yield and
// during a modal object dialog; a turbine move waits during the quick yield, whose inputs
// must stay unchanged. Held calls keep their caller waiting and are answered when the
// last hold ends. Every other call is served at once.
#include "foundation/automation/docautomation.h"
#include "platform/automation.h"

#include <cstdint>
#include <string>
#include <vector>

enum class LayoutHoldKind { QuickYield, ObjectDialog };

class CLayoutHold {
 public:
  explicit CLayoutHold(LayoutHoldKind kind);
  // The last hold to end answers the calls held meanwhile.
  ~CLayoutHold();
  CLayoutHold(const CLayoutHold&) = delete;
  CLayoutHold& operator=(const CLayoutHold&) = delete;

  static bool IsHeld(LayoutHoldKind kind);

 private:
  LayoutHoldKind m_kind;
};

// The designer's rule for every call to its documents: false holds the call.
bool LayoutCallMayRun(const std::string& classId, int32_t dispId,
                      const std::vector<plat::Variant>& args);
// Installs the rule as the process's call gate (one for all the designer's documents).
void InstallLayoutCallGate();
