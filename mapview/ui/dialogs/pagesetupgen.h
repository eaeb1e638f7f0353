#pragma once
// "Location and Margins", the general page of the page set-up: where the printout sits
// on the paper, margins, header and footer locations (all held in centimetres, shown in
// inches on request), border, scale or fit to page, orientation, the page font (twips)
// and the paper size (a Windows paper code). The page keeps the application's default
// printer settings in step with orientation and paper size.
#include "platform/logfont.h"
#include "platform/ui/dialogs/propertysheet.h"

#include <array>
#include <cstdint>

class QAbstractButton;
class QLineEdit;
class QPushButton;

namespace qvdlg {

// The page set-up's fonts: Courier New, 10 point (-200 twips), normal, fixed pitch, modern.
plat::LogFont PageSetupDefaultFont();

class CPageSetupGen : public plat::PropertyPage {
public:
  CPageSetupGen();
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  // Writes the orientation into the default printer settings (2 landscape, 1 portrait)
  // when there are any; returns the orientation field.
  int32_t ApplyOrientation();
  // read 1: the field takes the default printer's paper; read 0: the printer takes the
  // field's (9 for a field of 0). Without printer settings a field of 0 becomes 9.
  // Returns the field.
  int32_t ExchangePaperSize(int read);
  // After the printer set-up: the orientation and paper size fields take the default
  // printer's (a paper without a code leaves 0, which loading takes from the printer).
  void TakePrinterSetup();

  void OnSelectFont();
  void OnInches();
  void OnCentimetres();
  void OnScaleMode();  // the percentage only in "Adjust to" mode

  plat::LogFont m_font;
  int32_t m_nLocation = 4;
  float m_fMargBottom = 2.0f;
  float m_fMargLeft = 2.0f;
  float m_fMargRight = 2.0f;
  float m_fMargTop = 2.0f;
  int32_t m_nBorder = 0;
  int32_t m_nScale = 100;
  int32_t m_nMargUnits = 1;  // 0 inches, 1 centimetres
  float m_fHeadLocation = 1.0f;
  float m_fFootLocation = 1.5f;
  int32_t m_nOrientation = 0;  // 0 portrait, 1 landscape
  int32_t m_nFitToPage = 0;    // 0 adjust to the scale, 1 fit to page
  int32_t m_bInches = 0;       // the fields show inches
  int32_t m_nPaperSize = 9;    // A4
  bool m_bInitialised = false;

  std::array<QAbstractButton*, 9> m_location{};
  QLineEdit *m_pMargTop = nullptr, *m_pMargBottom = nullptr, *m_pMargLeft = nullptr,
            *m_pMargRight = nullptr, *m_pBorder = nullptr, *m_pScale = nullptr,
            *m_pHeadLocation = nullptr, *m_pFootLocation = nullptr;
  QAbstractButton *m_pInches = nullptr, *m_pCms = nullptr, *m_pPortrait = nullptr,
                  *m_pLandscape = nullptr, *m_pAdjust = nullptr, *m_pFit = nullptr;
  QPushButton* m_pFont = nullptr;
};

}  // namespace qvdlg
