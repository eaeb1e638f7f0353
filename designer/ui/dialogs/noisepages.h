#pragma once
// The model, attenuation, turbine information and wind pages of the noise calculation
// sheet. The pages show and take the values that the sheet holds for them; the rules
// behind them are those of the values (designer/noise/noiserunvalues.h).
#include "designer/noise/noiserunvalues.h"
#include "designer/noise/noiseturbineinfo.h"
#include "platform/ui/dialogs/propertysheet.h"

#include <array>
#include <functional>

class CWTurbList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The wind group's controls (4120 to 4129) on a page, shared by the calculation and wind
// pages; the exchange of the wind values with them.
struct CNoiseWindControls {
  QLineEdit *exponent = nullptr, *height = nullptr, *speed = nullptr, *z0 = nullptr;
  QRadioButton *useExponent = nullptr, *useZ0 = nullptr, *refSpeed = nullptr, *givenSpeed = nullptr;
  QComboBox* speeds = nullptr;
  QLabel* label = nullptr;
};
CNoiseWindControls AddNoiseWindControls(plat::PropertyPage& page);
void ExchangeNoiseWind(plat::DataExchange* dx, const CNoiseWindControls& c, CNoiseWindValues& v);
// Refills the speed list and label from the values.
void ShowNoiseSpeeds(const CNoiseWindControls& c, const CNoiseWindValues& v);
// Enables the wind group by its mode and profile.
void EnableNoiseWind(const CNoiseWindControls& c, const CNoiseWindValues& v);

// "Model": propagation model, spreading, broadband attenuation and the additions.
class CNoiseModelPage : public plat::PropertyPage {
 public:
  explicit CNoiseModelPage(CNoiseModelValues& values);
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void UpdateControls();

  CNoiseModelValues& m_v;
  QRadioButton *m_pDanish = nullptr, *m_pIso = nullptr;
  QRadioButton *m_pBroadband = nullptr, *m_pOctaves = nullptr;
  QLineEdit *m_pBroadAtt = nullptr, *m_pBaseLevel = nullptr, *m_pDistance = nullptr;
  QCheckBox *m_pLineOfSight = nullptr, *m_pUseBase = nullptr, *m_pUseDistance = nullptr;
};

// "Attenuation": octave coefficients (Danish defaults, manual or the ISO 9613-1 table)
// and the ground attenuation.
class CNoiseAttenPage : public plat::PropertyPage {
 public:
  CNoiseAttenPage(CNoiseAttenValues& values, const CNoiseModelValues& model);
  bool OnInitDialog() override;
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnCancel() override;  // the sheet's cancel resets the coefficients, where asked
  void OnGround();
  void OnSource();
  void OnListChange();
  void OnResetDefaults();
  void UpdateControls();

  CNoiseAttenValues& m_v;
  const CNoiseModelValues& m_model;
  // The designer's sheet resets the coefficients on Cancel; the optimiser's keeps the run's.
  bool m_bResetOnCancel = true;
  std::array<QRadioButton*, 4> m_pGround{};
  std::array<QRadioButton*, 3> m_pSource{};
  QLineEdit *m_pSourceFactor = nullptr, *m_pMiddleFactor = nullptr, *m_pReceiverFactor = nullptr;
  QLineEdit* m_pReceiverHeight = nullptr;
  QComboBox *m_pHumidity = nullptr, *m_pTemperature = nullptr;
  QCheckBox *m_pKeep = nullptr, *m_pUseReceiver = nullptr;
  std::array<QLineEdit*, 8> m_pCoeff{};
  QPushButton* m_pReset = nullptr;
  QLabel* m_pBroadbandNote = nullptr;
};

// "Turbine Noise Information": the noise data of the turbine types in use.
class CNoiseTInfoPage : public plat::PropertyPage {
 public:
  // The calculation page's values and its turbine list.
  CNoiseTInfoPage(const CNoiseCalcValues& calc, std::function<const CWTurbList*()> list);
  bool OnSetActive() override;
  void ShowTurbine(bool firstShowing);
  void UpdateButtons();
  void OnNext();
  void OnPrev();

  CNoiseTurbineInfo m_info;
  QLabel* m_pFile = nullptr;
  QLabel *m_pBroadband = nullptr, *m_pSpeed = nullptr, *m_pHeight = nullptr, *m_pZ0 = nullptr,
         *m_pGradient = nullptr, *m_pTonal = nullptr;
  std::array<QLabel*, 8> m_pOctave{};
  QPushButton *m_pPrev = nullptr, *m_pNext = nullptr;

 private:
  void Fill();
  const CNoiseCalcValues& m_calc;
  std::function<const CWTurbList*()> m_list;
};

// "Wind": the calculation page's wind group on a page of its own, for sheets that want it.
class CNoiseWindPage : public plat::PropertyPage {
 public:
  explicit CNoiseWindPage(std::function<CWTurbList*()> list);
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void UpdateControls();

  CNoiseWindValues m_v;
  CNoiseWindControls m_wind{};

 private:
  std::function<CWTurbList*()> m_list;
};
