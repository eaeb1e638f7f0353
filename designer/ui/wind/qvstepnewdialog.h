#pragma once
// "New Wind Step Data File": the name, title and steps of a new wind step file of the
// project (the caller adds ".QVS"): start and end values of wind speed, direction,
// turbulence and profile, run linearly over the steps; or an earlier step file to copy.
#include "designer/ui/dialogs/newfiledialog.h"

#include <cstdint>
#include <string>

class QLineEdit;
class QRadioButton;

namespace qvdlg {

class CQVStepNewDialog : public CNewFileDialog {
public:
  explicit CQVStepNewDialog(const std::string& abbreviation, QWidget* parent = nullptr);
  ~CQVStepNewDialog() override;

  // Storing: the ranges, then a name, a positive Z0 at both ends for a logarithmic
  // profile, and Yes before an existing file.
  void DoDataExchange(plat::DataExchange* dx) override;
  // The step file index in the WindData folder; OK disables the values the copy brings.
  void OnInitialiseFrom() override;
  // The location, or the working folder when none is set: the names are generated there
  // rather than in the working folder, which an initialisation turns to the project folder.
  std::string Folder() const override;

  int32_t m_nSteps = 200;
  float m_fSpeedStart = 0.0f, m_fSpeedEnd = 0.0f;          // m/s
  float m_fDirectionStart = 0.0f, m_fDirectionEnd = 0.0f;  // degrees
  float m_fTurbStart = 0.0f, m_fTurbEnd = 0.0f;            // percent
  float m_fProfileStart = 0.0f, m_fProfileEnd = 0.0f;      // exponent or Z0
  float m_fRefHeight = 40.0f;                              // metres
  int32_t m_nProfile = 2;  // 0 uniform, 1 logarithmic, 2 exponential

  QLineEdit *m_pSteps = nullptr, *m_pSpeedStart = nullptr, *m_pSpeedEnd = nullptr,
            *m_pDirectionStart = nullptr, *m_pDirectionEnd = nullptr, *m_pTurbStart = nullptr,
            *m_pTurbEnd = nullptr, *m_pProfileStart = nullptr, *m_pProfileEnd = nullptr,
            *m_pRefHeight = nullptr;
  QRadioButton *m_pUniform = nullptr, *m_pLogarithmic = nullptr, *m_pExponential = nullptr;
};

}  // namespace qvdlg
