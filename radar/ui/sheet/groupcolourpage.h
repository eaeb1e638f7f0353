#pragma once
// The colour page of a run whose results are coloured member by member (radars, or the
// ZVI's wind farms): every group of members in rows of eight with show, colour, intensity,
// hatch style and interval, the two presets, the blend modes, custom blending and the
// hatching of single members. Both programs' pages derive from it; each adds its own
// controls below the rows and says how its list is rebuilt from a preset.
#include "platform/ui/dialogs/propertysheet.h"

#include <array>
#include <cstdint>
#include <string>

class CColourBtn;
class CRadarDisplayList;
class QCheckBox;
class QLabel;
class QLineEdit;
namespace qvdlg { class CAreaTypeComboBox; }

class CGroupColourPage : public plat::PropertyPage {
 public:
  enum : int { idCmy = 3951, idRgb = 3952, idUpdate = 3953, idCustom = 3954, idPrev = 3955,
               idNext = 3956, idAnd = 3957, idOr = 3958, idAverage = 3959, idHatch = 3960,
               idStyleHead = 3961, idIntervalHead = 3962 };
  struct Options {
    std::string member = "radar";  // "single radars", "single wind farms"
    bool numberLabels = false;     // rows labelled "1 + 3" rather than by names
    bool blendSolidOnly = false;   // hatched members add nothing to a group's colour
  };
  // The list and the first and last group shown belong to the caller.
  CGroupColourPage(const std::string& title, CRadarDisplayList& groups, int32_t& firstGroup,
                   int32_t& lastGroup, Options options);

  void DoDataExchange(plat::DataExchange* dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;

  // Flips the hatching of single members; off sets style 1 (solid) on every group, also
  // those on other pages of rows.
  void OnUseHatching();
  // The rows' enabling and visibility from the list's state.
  void EnableRows();
  void OnPreset(int32_t preset);
  void OnBlend(int32_t type);
  void OnUpdateBlending();
  // Switching custom blending off asks first; No leaves it on.
  void OnCustom();
  void OnPrev();
  void OnNext();

 protected:
  // Rebuilds the list from the preset for the run's members.
  virtual void BuildPreset(int32_t preset) = 0;
  // After a preset: the page's own flags that a preset resets.
  virtual void AfterPreset() {}
  void RowsToList();
  void ListToRows();
  void ShowListFlags();
  CRadarDisplayList& m_groups;
  int32_t& m_nFirst;
  int32_t& m_nLast;

 private:
  Options m_options;
  std::array<QLabel*, 8> m_pName{};
  std::array<QCheckBox*, 8> m_pShow{};
  std::array<CColourBtn*, 8> m_pColour{};
  std::array<QLineEdit*, 8> m_pIntensity{}, m_pInterval{};
  std::array<qvdlg::CAreaTypeComboBox*, 8> m_pStyle{};
  std::array<int32_t, 8> m_Show{}, m_Intensity{}, m_Interval{}, m_Style{};
  bool m_bStretched = false;  // the page's spare room below its last control
};
