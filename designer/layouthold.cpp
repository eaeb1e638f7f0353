/*
 * Counts the running holds of each kind and lets the call gate decide from those counts, so nested
 * holds of one kind end only with the last of them. The destructor that brings both counts to zero
 * has the held calls served.
 */
#include "designer/layouthold.h"

#include "foundation/automation/docautomation.h"
#include "foundation/automation/docautomationserver.h"

namespace {

int g_quickYield = 0;
int g_objectDialog = 0;

int& HoldCount(LayoutHoldKind kind) {
  return kind == LayoutHoldKind::QuickYield ? g_quickYield : g_objectDialog;
}

}  // namespace

CLayoutHold::CLayoutHold(LayoutHoldKind kind) : m_kind(kind) { ++HoldCount(kind); }

CLayoutHold::~CLayoutHold() {
  --HoldCount(m_kind);
  // Comes after the decrement, because the gate reads the same counts when a held call is tried
  // again.
  if (g_quickYield == 0 && g_objectDialog == 0) plat::ServeAutomation(0);
}

bool CLayoutHold::IsHeld(LayoutHoldKind kind) { return HoldCount(kind) > 0; }

bool LayoutCallMayRun(const std::string& classId, int32_t dispId,
                      const std::vector<plat::Variant>& args) {
  if (dispId != DISPID_SETDOCUMENTINFO || args.empty()) return true;
  if (plat::NormaliseClassId(classId) != kDesignerLayoutClassId) return true;
  switch (args[0].Int()) {
    case MTD_LAYOUT_FILE:
      return g_quickYield == 0 && g_objectDialog == 0;
    case MTD_TURBINE_MOVE:
      return g_quickYield == 0;
    default:
      return true;
  }
}

void InstallLayoutCallGate() { plat::SetAutomationCallGate(LayoutCallMayRun); }
