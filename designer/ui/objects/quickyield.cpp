#include "designer/ui/objects/quickyield.h"

#include "datadocs/project/qvprojectexc.h"
#include "designer/layouthold.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvlayview.h"
#include "designer/ui/objects/qvlaylocdlg.h"
#include "designer/ui/wind/qvrosedoc.h"
#include "designer/yield/qvyieldcalc.h"
#include "designer/yield/quickyield.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/ui/frame/pump.h"

#include <cstdio>
#include <optional>
#include <string>

std::string RunQuickYield(CQVLayR5Doc& doc, CQVRoseDoc& roseDoc, CQVLayView& view, bool pre42) {
  CQVProjectExc* project = doc.GetProject();
  if (!project) return {};
  if (!doc.IsLayoutOpen() || !doc.GetLayout()) {
    plat::MessageBox("There is no layout open", {}, plat::Buttons::Ok, plat::Icon::None);
    return {};
  }
  CLayoutHold hold(LayoutHoldKind::QuickYield);
  std::optional<plat::BusyGuard> busy;  // from the start of the calculation to its end
  const QuickYieldResult result = ComputeQuickYield(
      *project, *doc.GetLayout(), roseDoc.GetRoseData(), !roseDoc.IsRoseFile(), pre42, GetGlobalVars().GetFolder("QVExe"),
      [&](CQVYieldCalc& calc) {
        if (view.m_pLocEditor) view.m_pLocEditor->SetDlgItemText(CQVLayLocDlg::idYieldText, "Yield calculating");
        busy.emplace();
        calc.ShowProgress(view.GetWidget());
      });
  switch (result.outcome) {
    case QuickYieldResult::Stopped: return {};
    case QuickYieldResult::Failed: return "Failure";
    case QuickYieldResult::Done: break;
  }
  char text[64];
  std::snprintf(text, sizeof text, "Yield=%7.3f GWh", result.total);
  return text;
}
