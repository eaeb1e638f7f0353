#pragma once
// "Locations": the modeless editor beside the layout view. It shows one object of the
// list being edited (identifier, easting, northing, the altitude there and the nearest
// turbine), applies a typed position, steps through the list and opens the object
// dialogs. Escape and the close box only hide it; the view shows it again on demand.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <functional>

class CLayout;
class CQVLayView;
class QLabel;
class QLineEdit;
class QPushButton;
class CQVLabelSpecDlg;
class CQVTextBoxSpecDlg;
class CQVTurbineSpecDlg;
class CQVWindowSpecDlg;
class CQVNoiseRecSpecDlg;
namespace qvdlg {
class CQvPlaceTypeDlg;
class CQVFeatureDlg;
}

class CQVLayLocDlg : public plat::Dialog {
 public:
  enum : int {
    idEasting = 3200, idNorthing = 3201, idPrev = 3202, idNext = 3203, idApply = 3204,
    idType = 3205, idNoise = 3206, idLabel = 3207, idYield = 3208, idYieldText = 3209,
    idIdent = 3210, idNearIdent = 3211, idNearDistance = 3212, idAltitude = 3213, idArea = 3214
  };

  explicit CQVLayLocDlg(CQVLayView* view);
  ~CQVLayLocDlg() override;

  // Takes the view's list and selection; caption and object button per list.
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // Enter applies; the editor stays open.
  void OnOK() override;
  // Shows position n of the list (0: none).
  void SetLocation(int32_t n);
  void EnableControls();
  // -1 previous, 0 apply only, +1 next. Nothing without a shown location or past the ends.
  void ApplyAndStep(int32_t direction);
  void ShowNearestTurbine();
  // To the top-right corner of the view's client area.
  void PlaceInView();
  void OnPrev();
  void OnNext();
  void OnApplyChanges() { OnOK(); }
  // The object dialog of the shown object: turbine files, house windows, feature and
  // boundary types, text boxes.
  void OnType();
  // The labels of the turbines, anemometers or houses.
  void OnLabel();
  // The noise receivers of the houses.
  void OnNoise();
  // The quick energy yield of the layout (installed by the designer's frame; a layout
  // file must be open).
  void OnCalculateYield();

  // Whether the window was made and is on show.
  bool HasWindow() const { return m_bHasWindow; }
  bool IsShown() const;
  // Makes the window when it has none, or shows it again when hidden.
  void Show();

  CQVLayView* m_pView;
  CLayout* m_pList = nullptr;
  int32_t m_nCurrent = 0;
  int32_t m_nFirst = 0, m_nLast = 0;
  int32_t m_bReadOnly = 0;
  int32_t m_bPre42Yield = 0;
  int32_t m_nEasting = 0, m_nNorthing = 0;
  int32_t m_nIdent = 0;
  double m_dAltitude = 0.0;
  // The dialogs of OnType, one call each (tests answer them); unset they run modally.
  std::function<bool(qvdlg::CQvPlaceTypeDlg&)> m_runPlaceTypeDialog;
  std::function<bool(qvdlg::CQVFeatureDlg&)> m_runFeatureTypeDialog;
  std::function<bool(CQVLabelSpecDlg&)> m_runLabelDialog;
  std::function<bool(CQVTurbineSpecDlg&)> m_runTurbineDialog;
  std::function<bool(CQVWindowSpecDlg&)> m_runWindowDialog;
  std::function<bool(CQVTextBoxSpecDlg&)> m_runTextBoxDialog;
  std::function<bool(CQVNoiseRecSpecDlg&)> m_runNoiseDialog;
  // The quick yield: returns the yield line's text. Unset, the button does nothing.
  std::function<std::string(CQVLayLocDlg&)> m_calculateYield;

  QLineEdit *m_pIdentBox = nullptr, *m_pEastingBox = nullptr, *m_pNorthingBox = nullptr,
            *m_pAltitudeBox = nullptr;
  QPushButton *m_btnPrev = nullptr, *m_btnNext = nullptr, *m_btnApply = nullptr,
              *m_btnType = nullptr, *m_btnLabel = nullptr, *m_btnNoise = nullptr,
              *m_btnYield = nullptr;
  QLabel *m_pNearIdent = nullptr, *m_pNearDistance = nullptr, *m_pYieldText = nullptr,
         *m_pAreaText = nullptr;

 private:
  void SetEditable(bool editable);
  bool m_bHasWindow = false;
};
