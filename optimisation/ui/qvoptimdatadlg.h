#pragma once
// "Optimisation Run Data": the open run's settings at a glance, read only, stepping through
// the individual house distances and noise limits with the layout's house idents, with
// Print and Export of the run-data listing (*.RUO, space- or tab-delimited).
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CQVOptimData;
class CQVProject;
class QTreeWidget;
namespace plat {
class Document;
}

class CQVOptimDataDlg : public plat::Dialog {
 public:
  enum : int {
    idExport = 3355, idPrint = 3356, idHouseValue = 4363, idHouseFirst = 4364, idHousePrev = 4365,
    idHouseNext = 4366, idHouseLast = 4367, idNoiseValue = 4373, idNoiseFirst = 4374,
    idNoisePrev = 4375, idNoiseNext = 4376, idNoiseLast = 4377, idViewNoise = 4378, idRoses = 3792,
  };

  // Nothing is owned.
  CQVOptimDataDlg(CQVProject* project, const CQVOptimData* run, plat::Document* document,
                  QWidget* parent = nullptr);
  ~CQVOptimDataDlg() override;
  bool OnInitDialog() override;

  // The fields as shown: control, label and text, in the dialog's order.
  static std::vector<std::pair<int, std::pair<std::string, std::string>>> Fields(
      const CQVOptimData& run, const std::vector<int32_t>& houseIds);
  // The house idents of the run's layout; an unreadable layout says so and keeps them.
  void ReadLayoutHouses();
  // Moves through the individual values: 0 first, 1 back, 2 on, 3 last.
  void StepHouse(int how);
  void StepNoise(int how);
  void UpdateButtons();
  // Prints the listing; pdfPath set: into that PDF. The pages printed, -1 on failure.
  int OnPrint(const std::string& pdfPath = {});
  // Asks for tabs, then the ".RUO" file in the module folder; the project folder after.
  void OnExport();
  const std::vector<int32_t>& HouseIds() const { return m_houseIds; }
  // "View noise data": the run's noise settings (tests answer the dialog here).
  int OnViewNoise();
  std::function<int(plat::Dialog&)> m_RunNoiseData;

 private:
  void FillAnemometerList();

  CQVProject* m_pProject;
  const CQVOptimData* m_pRun;
  plat::Document* m_pDocument;
  std::vector<int32_t> m_houseIds;
  int32_t m_nHousePos = 0, m_nNoisePos = 0;
  QTreeWidget* m_pRoses = nullptr;
};
