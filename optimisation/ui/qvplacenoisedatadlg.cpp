/*
 * Shows a run's noise settings in the designer's noise dialog by copying them into a settings
 * object the dialog owns. The base class displays that copy, and ShowSettings then replaces the
 * texts that depend on the run itself. The run is kept by pointer and must outlive the dialog.
 */
#include "optimisation/ui/qvplacenoisedatadlg.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/qvnoisedata.h"
#include "designer/rundata/qvoptimdata.h"
#include "optimisation/placerunlisting.h"

namespace {

std::unique_ptr<CQVNoiseData> RunSettings(CQVProject* project, const CQVOptimData* run) {
  auto settings = std::make_unique<CQVNoiseData>(project);
  if (run) CopyRunNoiseSettings(*run, *settings);
  return settings;
}

}  // namespace

CQvPlaceNoiseDataDlg::CQvPlaceNoiseDataDlg(CQVProject* project, const CQVOptimData* run, QWidget* parent)
    : CQvPlaceNoiseDataDlg(RunSettings(project, run), run, parent) {}

// Base classes are initialised before members, so the base takes the raw pointer while the
// parameter still owns the settings. The move afterwards leaves the object at the same address.
CQvPlaceNoiseDataDlg::CQvPlaceNoiseDataDlg(std::unique_ptr<CQVNoiseData> settings, const CQVOptimData* run,
                                           QWidget* parent)
    : CQVNoiseDataDlg(settings.get(), SettingsOnly{"Optimisation Noise Data"}, parent),
      m_pSettings(std::move(settings)),
      m_pRun(run) {}

CQvPlaceNoiseDataDlg::~CQvPlaceNoiseDataDlg() = default;

void CQvPlaceNoiseDataDlg::ShowSettings() {
  CQVNoiseDataDlg::ShowSettings();
  if (!m_pRun) return;
  const CQVOptimData& r = *m_pRun;
  // A noise specification takes precedence over a turbine file when both are set.
  if (r.UseNoiseSpec) {
    SetDlgItemText(4950, "Noise data specified");
    SetDlgItemText(4951, "N/A");
  } else if (r.UseTurbineFile) {
    SetDlgItemText(4950, "Overridden by turbine file");
    SetDlgItemText(4951, r.TurbineFile);
  } else {
    SetDlgItemText(4950, "From the layout - no override file");
    SetDlgItemText(4951, "N/A");
  }
  // The reference conditions are the turbine noise page's.
  if (r.UseRefConditions) {
    SetDlgItemText(4967, qvdd::Fmt("%.2f", double(r.ReferenceSpeed)));
    SetDlgItemText(4968, qvdd::Fmt("%.1f", double(r.ReferenceHeight)));
  }
}
