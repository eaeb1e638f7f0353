#pragma once
// The optimisation program's small dialogs: the boundary information of the open run,
// page by page, and the noise level at every house of the layout just set up.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class CQVOptimData;
class CQvPlaceHouse;
class QListWidget;

// "Boundary Information": one boundary of the run at a time.
class CQvPlaceBoundDlg : public plat::Dialog {
 public:
  enum : int {
    idPrev = 3891, idNext = 3892, idNumber = 3893, idMargin = 3894, idPoints = 3895,
    idList = 3896, idCount = 3897, idText = 3898,
  };
  // The run is not owned; index counts from 0.
  CQvPlaceBoundDlg(const CQVOptimData& run, int32_t index, QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void ShowBoundary();
  void Step(int32_t by);
  int32_t GetIndex() const { return m_nIndex; }
  std::vector<std::string> GetPointLines() const;

 private:
  const CQVOptimData& m_run;
  int32_t m_nIndex;
  QListWidget* m_pList = nullptr;
};

// "Noise Level Information": ident, easting, northing and level of every house.
class CQvPlaceNoiseLevelsDlg : public plat::Dialog {
 public:
  enum : int { idList = 3901 };
  // The houses are not owned; their levels are computed before.
  explicit CQvPlaceNoiseLevelsDlg(const CQvPlaceHouse& houses, QWidget* parent = nullptr);
  bool OnInitDialog() override;
  // "%6ld%16ld%14ld%14.2f" per house in layout order.
  static std::vector<std::string> Lines(const CQvPlaceHouse& houses);

 private:
  const CQvPlaceHouse& m_houses;
  QListWidget* m_pList = nullptr;
};
