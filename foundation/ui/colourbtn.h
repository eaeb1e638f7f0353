#pragma once
// A push button that shows a colour (0x00BBGGRR, read and written directly by the dialogs
// that use it) as a swatch on a raised 3D face; a click opens the colour dialog with that
// colour and takes the one chosen on OK. Disabled, only the flat face is drawn.
#include "platform/ui/dc.h"

#include <QPushButton>

class CColourBtn : public QPushButton {
public:
  explicit CColourBtn(QWidget* parent = nullptr);

  // The face as the button paints it, into any painter (the button's rectangle r).
  void DrawItem(QPainter& painter, const QRect& r, bool enabled, bool pressed) const;
  // Opens the colour dialog (modal; it pumps messages) and repaints.
  virtual void OnClicked();

  plat::ColorRef m_crColour = 0;

protected:
  void paintEvent(QPaintEvent* event) override;
};
