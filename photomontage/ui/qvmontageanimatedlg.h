#pragma once
// The animation dialog (View > Animate): frame rate, RPM increase and the two tolerances,
// or the existing animation; OK works out how long the loop must last for the turbines
// and the flashing lights to come round together, and how many frames that takes.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <vector>

class CQvMontageAnimateDlg : public plat::Dialog {
public:
  enum : int {
    IDD = 390,
    idFramesPerSecond = 3901,
    idRpmIncrease = 3902,
    idUseExisting = 3903,
    idRpmTolerance = 3904,
    idLightTolerance = 3905,
  };

  explicit CQvMontageAnimateDlg(QWidget* parent = nullptr);
  ~CQvMontageAnimateDlg() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // Stores the form; with the existing animation closes at once. Otherwise the cycle and
  // the number of frames, with the questions about them; nothing that turns or flashes
  // keeps the dialog open with a message.
  void OnOK() override;
  // Toggles the existing animation and enables the fields again.
  void OnUseExisting();

  // Filled by the caller.
  int32_t m_nFramesPerSecond = 10;
  double m_dRpmIncrease = 0.0;
  int32_t m_bUseExisting = 0;
  int32_t m_nRpmTolerance = 5;
  int32_t m_nLightTolerance = 5;
  bool m_bNoExistingAnimation = true;
  std::vector<float> m_fSpeeds;      // revolutions per minute, per turbine
  std::vector<int32_t> m_nBlades;    // per turbine
  std::vector<int32_t> m_nLightCycles;  // hundredths of a second, 0 for a steady light
  // Results.
  double m_dCycle = 0.0;  // seconds
  int64_t m_nFrames = 0;

private:
  void EnableFields();
};
