#pragma once
// "Optimisation Noise Data": the noise settings of a run in the designer's noise data
// dialog, settings only (Close alone), with the run's own turbine noise and reference
// condition texts.
#include "designer/ui/dialogs/qvnoisedatadlg.h"

#include <memory>

class CQVNoiseData;
class CQVOptimData;
class CQVProject;

class CQvPlaceNoiseDataDlg : public CQVNoiseDataDlg {
 public:
  // Neither is owned; the run's settings are copied when the dialog is made.
  CQvPlaceNoiseDataDlg(CQVProject* project, const CQVOptimData* run, QWidget* parent = nullptr);
  ~CQvPlaceNoiseDataDlg() override;
  void ShowSettings() override;

 private:
  CQvPlaceNoiseDataDlg(std::unique_ptr<CQVNoiseData> settings, const CQVOptimData* run, QWidget* parent);
  std::unique_ptr<CQVNoiseData> m_pSettings;
  const CQVOptimData* m_pRun;
};
