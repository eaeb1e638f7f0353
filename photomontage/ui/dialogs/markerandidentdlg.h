#pragma once
// "Turbine Markers and Identifiers" (dialog 342): per turbine a marker line and its
// identifier, or per wind farm an umbrella and its label; the line ends, spacing, label
// background colour and the identifier font. The view fills every value and reads them
// all back after OK; the dialog keeps its controls consistent with the chosen mode.
#include "photomontage/data/montageoptions.h"
#include "platform/logfont.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class CColourBtn;

class CMarkerAndIdentDlg : public plat::Dialog {
 public:
  enum : int {
    IDD = 342, idShowMarkers = 3421, idMarkersHidden = 3422, idShowIdents = 3423,
    idIdentsHidden = 3424, idOverlap = 3425, idFont = 3426, idStartValue = 3427,
    idEndValue = 3428, idEndRadius = 3429, idEndView = 3430, idEndLabel = 3431,
    idStartRadius = 3432, idStartView = 3433, idStartLabel = 3434, idMarkers = 3435,
    idUmbrellas = 3436, idOutlineMarkers = 3437, idOutlineIdents = 3438, idSpacing = 3439,
    idSpacingLabel = 3440, idUmbrellaEnds = 3441, idBackColour = 3442, idUseBack = 3443,
    idAutoAdjust = 3446, idOnTop = 3447, idMainOther = 3448, idDesignerLabels = 3449,
    idGap = 3450
  };
  explicit CMarkerAndIdentDlg(QWidget* parent = nullptr);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnMarkers();
  void OnUmbrellas();
  // A base radio: the start or end base (0 radius, 1 view height).
  void OnBase(bool start, int32_t base);
  // The font chooser with the identifier font at screen size and its colour.
  void OnFont();
  // Labels and shown controls for the mode.
  void SetLabels();

  CMarkerModes m_Modes;  // type, start and end base, the kept end base
  int32_t m_bOutlineMarkers = 0, m_bOutlineIdents = 0;
  int32_t m_bShowMarkers = 0, m_bMarkersHidden = 0, m_bShowIdents = 0, m_bIdentsHidden = 0;
  int32_t m_bDesignerLabels = 0, m_bOverlap = 0, m_bUmbrellaEnds = 1, m_bMainOther = 0;
  int32_t m_bOnTop = 0, m_bAutoAdjust = 1, m_bUseBack = 1;
  plat::ColorRef m_crBack = 0xFFFFFF;
  int32_t m_nStartValue = 0, m_nEndValue = 0;
  int32_t m_nGap = 1;
  int32_t m_nSpacing = 110;
  plat::LogFont m_IdentFont;  // height in tenths of a millimetre
  uint32_t m_crIdentColour = 0;

 private:
  CColourBtn* m_pBack;
};
