#pragma once
// "New 2-Colour Scale": the start and end colours (0x00BBGGRR) of a scale made by
// interpolating between them; the caller reads them after OK.
#include "platform/ui/drawing/dc.h"
#include "platform/ui/dialogs/dialog.h"

class CColourBtn;

namespace qvdlg {

class CNew2ColourScaleDlg : public plat::Dialog {
public:
  explicit CNew2ColourScaleDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;

  plat::ColorRef m_crStart = 0;         // black
  plat::ColorRef m_crEnd = 0xFFFFFF;    // white
  CColourBtn* m_pStart = nullptr;       // 6231
  CColourBtn* m_pEnd = nullptr;         // 6232
};

}  // namespace qvdlg
