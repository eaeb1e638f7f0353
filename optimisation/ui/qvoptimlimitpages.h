#pragma once
// The run-data sheet's Houses and Noise pages: one overall house constraint with its
// margin and, optionally, one value a house of the layout, ten houses shown at a time.
// Both run one page; the value type, limits, control numbers and texts are its form.
#include "optimisation/qvplacehouselimits.h"
#include "optimisation/ui/qvoptimsheetpages.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct COptimLimitForm {
  std::string title;
  int apply, overall, margin, individual, setUp, setAll, prev, next, notice;
  int firstLabel, firstEdit, headLeft, headRight;
  const char* applyText;
  const char* overallText;
  const char* marginText;
  const char* individualText;
  const char* setAllText;
  const char* noticeText;
  const char* headingText;
  double overallMin, overallMax;
  double marginFloor;  // the margin's least value is marginFloor minus the overall value
  double marginMax;
  double rowMin, rowMax;
};

template <class T>
class COptimLimitPage : public COptimPageBase {
 public:
  explicit COptimLimitPage(const COptimLimitForm& form, T overall);
  bool OnSetActive() override;
  bool OnKillActive() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  // The values the page holds (taken from the run, or the overall value each).
  void SetValues(int32_t count, const T* values) { m_list.SetValues(count, values, m_overall); }
  void SetHouseCount(int32_t houses) { m_list.SetHouseCount(houses, m_overall); }
  // Every value, as the page was left.
  std::vector<T> CopyValues() const;
  const CQvHouseLimitList<T>& List() const { return m_list; }

  void OnSetAll();
  void OnPrev();
  void OnNext();

  int32_t m_nApply = 0;
  T m_overall;
  T m_margin = 0;
  int32_t m_nUseIndividual = 0;
  // The layout's house identifiers in layout order (the sheet's); none before it gives them.
  const std::vector<int32_t>* m_pHouseIds = nullptr;
  // The form's set-up button (the Noise page's "Set up noise model"), once installed.
  std::function<void()> m_SetUp;

 protected:
  const COptimLimitForm& m_form;

 private:
  int32_t Houses() const { return m_pHouseIds ? static_cast<int32_t>(m_pHouseIds->size()) : 0; }
  void FillRows();
  void WriteRows();
  void UpdateControls();
  void Show(int id, bool shown);

  CQvHouseLimitList<T> m_list;
  T m_shown[CQvHouseLimitList<T>::kRows];
  int32_t m_shownIds[CQvHouseLimitList<T>::kRows] = {};
  std::vector<int> m_housesOnly;  // the controls shown only when the layout has houses
};

class COptimHousePage : public COptimLimitPage<int32_t> {
 public:
  enum : int {
    idApply = 4300, idFirstLabel = 4301, idFirstEdit = 4311, idMinimum = 4321, idMargin = 4322,
    idIndividual = 4324, idSetAll = 4325, idPrev = 4326, idNext = 4327, idNotice = 4328,
    idHeadLeft = 4334, idHeadRight = 4335,
  };
  COptimHousePage();
};

class COptimNoisePage : public COptimLimitPage<float> {
 public:
  enum : int {
    idApply = 4250, idFirstLabel = 4251, idFirstEdit = 4261, idLimit = 4271, idMargin = 4272,
    idSetUp = 4273, idIndividual = 4274, idSetAll = 4275, idPrev = 4276, idNext = 4277,
    idNotice = 4278, idHeadLeft = 4284, idHeadRight = 4285,
  };
  COptimNoisePage();
};
