#pragma once
// The house noise dialog: the receiver height and ground porosity that a house uses
// in place of the noise run's own, for every house of the layout, one house at a time or
// many at once. The dialog works on its own copies; GetData writes them into the houses'
// object lists as noise receivers after OK.
#include "designer/ui/objects/locationstepdlg.h"

#include <cstdint>
#include <vector>

class CLayout;
class CQVLayView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CQVNoiseRecSpecDlg : public CLocationStepDlg {
 public:
  enum : int {
    idCount = 5000, idHouseNo = 5001, idIdent = 5002, idPrev = 5003, idNext = 5004, idList = 5005,
    idOverrideHeight = 5006, idHeight = 5007, idOverridePorosity = 5008, idPorosity = 5009,
    idUseForAll = 5010, idFollowing = 5011, idClearAll = 5012
  };

  explicit CQVNoiseRecSpecDlg(CQVLayView* view, QWidget* parent = nullptr);
  ~CQVNoiseRecSpecDlg() override;

  // The four values of every house from its noise receivers (the last one counts), with
  // position n (1-based) shown. "Use for all locations" starts ticked when no house has a
  // receiver, or every house has one with the same four values.
  void SetData(const CLayout& houses, int32_t n);
  // Without houses only the message "Layout not set in SetData() - number of houses is 0"
  // and false.
  bool OnInitDialog() override;
  // Reading back refuses a height outside 1 to 1000 m or a porosity outside 0 to 1 with
  // its message and the focus on its box, ticked override or not.
  void DoDataExchange(plat::DataExchange* dx) override;
  // Every house's receivers replaced by one with the dialog's values when either of its
  // overrides is on (none otherwise); the objects of each house numbered 1, 2, ... again.
  // Only the positions both the list and the dialog hold are written.
  void GetData(CLayout& houses) const;

  void SelectCurrent() override;
  void OnOverrideHeight();
  void OnOverridePorosity();
  void OnUseForAll();
  void OnUseFollowing();
  void OnClearAll();
  // Typing into the height or porosity box while its override is ticked.
  void OnChangeHeight();
  void OnChangePorosity();

  int32_t m_nHouseNo = 1;
  int32_t m_nHouseIdent = 1;
  int32_t m_bOverrideHeight = 0;
  int32_t m_bOverridePorosity = 0;
  float m_fHeight = 2.0f;
  float m_fPorosity = 0.0f;
  CQVLayView* m_pView;
  std::vector<float> m_pHeights, m_pPorosities;
  std::vector<int32_t> m_pUseHeight, m_pUsePorosity;
  std::vector<int32_t> m_pIdents;

  QTreeWidget* m_List = nullptr;
  QLabel *m_pCount = nullptr, *m_pHouseNo = nullptr, *m_pIdent = nullptr;
  QCheckBox *m_pUseForAll = nullptr, *m_pOverrideHeight = nullptr, *m_pOverridePorosity = nullptr;
  QLineEdit *m_pHeight = nullptr, *m_pPorosity = nullptr;

 private:
  void FillValues();
  // Both flags and both values of the dialog into houses first to last (0-based).
  void ApplyTo(int32_t first, int32_t last);
};
