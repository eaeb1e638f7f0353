#pragma once
// "Noise Model Parameters": the optimiser's noise model sheet. Its Wind, Model and
// Attenuation pages are the designer's; "Turbine Noise Data" is the optimiser's own. The
// sheet takes the run's noise settings and gives them back, and takes them from or gives
// them to the noise settings file that the designer keeps for the project.
#include "designer/ui/dialogs/noisepages.h"
#include "optimisation/qvplacenoisemodel.h"
#include "platform/ui/dialogs/propertysheet.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CQVOptimData;
class CQVProject;
class CWTurbList;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qvplace {

class CNoiseTurbPage : public plat::PropertyPage {
 public:
  enum : int {
    idUseData = 4141, idSpecify = 4142, idRefSpeed = 4143, idRefHeight = 4144, idGradient = 4145,
    idFirstOctave = 4146, idTonal = 4154, idSoundPower = 4155, idFile = 4156, idPrev = 4157,
    idNext = 4158, idReset = 4159,
  };
  // The values and the run's turbine types are the sheet's; firstWithoutNoise is the
  // 1-based type without noise data, 0 when every type has some.
  CNoiseTurbPage(CPlaceTurbNoiseValues& values, std::function<CWTurbList*()> list,
                 const int32_t& firstWithoutNoise);
  bool OnSetActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnUseData();
  void OnSpecify();
  void OnPrev();
  void OnNext();
  void OnReset();
  void UpdateControls();

  CPlaceTurbNoiseValues& m_v;

 private:
  void Load(bool warn);
  bool HasNoiseData() const { return m_firstWithoutNoise == 0; }
  std::function<CWTurbList*()> m_list;
  const int32_t& m_firstWithoutNoise;
  QRadioButton *m_pUse = nullptr, *m_pSpecify = nullptr;
  std::array<QLineEdit*, 8> m_pOctave{};
};

class CNoiseCalcSheet {
 public:
  // The project is not owned; the designer's settings are loaded at once.
  explicit CNoiseCalcSheet(CQVProject* project, QWidget* parent = nullptr);
  ~CNoiseCalcSheet();
  CNoiseCalcSheet(const CNoiseCalcSheet&) = delete;
  CNoiseCalcSheet& operator=(const CNoiseCalcSheet&) = delete;

  // From and to the designer's noise settings file; saving is guarded (see
  // SaveDesignerNoiseSettings). False when nothing was read or written.
  bool LoadDesignerSettings();
  bool SaveDesignerSettings();
  // From and to the run; nothing without one.
  void LoadRunData(const CQVOptimData* run);
  void StoreRunData(CQVOptimData* run);
  int DoModal();

  plat::PropertySheet& Sheet() { return *m_pSheet; }
  // Shows the sheet and answers its result (tests press its buttons here).
  std::function<int(plat::PropertySheet&)> m_RunModal;

  CPlaceNoiseModel m_values;
  CWTurbList* m_pTurbines = nullptr;  // the run's turbine types (not owned)
  int32_t m_nFirstWithoutNoise = 0;
  std::string m_strDesignerFile;
  CNoiseWindPage m_windPage;
  CNoiseModelPage m_modelPage;
  CNoiseAttenPage m_attenPage;
  CNoiseTurbPage m_turbPage;

 private:
  CQVProject* m_pProject;
  std::unique_ptr<plat::PropertySheet> m_pSheet;
};

}  // namespace qvplace
