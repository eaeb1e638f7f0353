#pragma once
// "New Wind Distribution Data File": the name, title and contents of a new wind rose of
// the project (the caller adds ".QVR" and writes it): sector distributions or a frequency
// table, sectors, turbulence, the height profile, the hours of the year and one Rayleigh
// or Weibull distribution; or an earlier wind rose to copy.
#include "designer/ui/dialogs/newfiledialog.h"

#include <cstdint>
#include <string>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace qvdlg {

class CQVRoseNewDialog : public CNewFileDialog {
public:
  explicit CQVRoseNewDialog(const std::string& abbreviation, QWidget* parent = nullptr);
  ~CQVRoseNewDialog() override;

  // Runs the current distribution's handler once and sets the profile edits.
  bool OnInitDialog() override;
  // Storing: the ranges, then a name, a reference height unless a file is copied, and
  // Yes before an existing file; then the hours and the distribution are completed.
  void DoDataExchange(plat::DataExchange* dx) override;
  // The wind rose index in the WindData folder; OK disables the values the copy brings.
  void OnInitialiseFrom() override;
  // The distribution radios: the other values follow from the one the choice keeps.
  void OnRayleigh();
  void OnWeibull();
  // Z0 only for a logarithmic profile, the exponent only for an exponential one.
  void OnProfile();

  int32_t m_nFormat = 0;        // 0 sector distributions, 1 frequency table
  int32_t m_nSectors = 12;
  float m_fTurbulence = 10.0f;  // percent
  float m_fRefHeight = 0.0f;    // metres
  int32_t m_nProfile = 2;       // 0 uniform, 1 logarithmic, 2 exponential
  float m_fZ0 = 0.04f;
  float m_fExponent = 0.1429f;
  std::string m_strHours = "8760";
  int32_t m_nHours = 8760;
  int32_t m_nDistribution = 0;  // 0 Rayleigh, 1 Weibull
  float m_fMean = 8.0f;
  float m_fScale = 9.027f;
  float m_fShape = 2.0f;

  QLineEdit *m_pSectors = nullptr, *m_pTurbulence = nullptr, *m_pRefHeight = nullptr,
            *m_pZ0 = nullptr, *m_pExponent = nullptr, *m_pMean = nullptr, *m_pScale = nullptr,
            *m_pShape = nullptr;
  QRadioButton *m_pSectorFormat = nullptr, *m_pTableFormat = nullptr, *m_pUniform = nullptr,
               *m_pLogarithmic = nullptr, *m_pExponential = nullptr, *m_pRayleigh = nullptr,
               *m_pWeibull = nullptr;
  QComboBox* m_pHours = nullptr;

private:
  // Reads mean, scale and shape from their edits and completes them from the values the
  // distribution shown so far keeps.
  void CompleteFromEdits();
  void ShowDistribution();
};

}  // namespace qvdlg
