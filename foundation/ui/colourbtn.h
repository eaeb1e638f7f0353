#pragma once
// A push button that shows a colour (0x00BBGGRR, read and written directly by the dialogs
// that use it) as a swatch on a raised 3D face; a click opens the colour dialog with that
// colour and takes the one chosen on OK. Disabled, only the flat face is drawn. The
// programs built on the radar's template paint the whole face in the colour instead, in
// every state (SetLook).
#include "platform/ui/drawing/dc.h"

#include <QPushButton>

class QPalette;

// The colours of an owner-drawn button's face and its edges, from its palette.
struct CButtonColours {
  explicit CButtonColours(const QPalette& palette);
  plat::ColorRef face, shadow, light;
};

// The 3D edge of an owner-drawn button inside r: light up the left and along the top,
// shadow along the bottom and up the right; one pixel further in nothing more, a raised
// look (two shadow lines and a light one) or a sunken one (shadow and light swapped).
enum class ButtonEdge { Outer, Raised, Sunken };
void DrawButtonEdge(plat::DC& dc, const QRect& r, const CButtonColours& colours, ButtonEdge edge);

class CColourBtn : public QPushButton {
public:
  // Swatch: the colour inside a raised face, a flat face when disabled. WholeFace: the
  // whole face in the colour, enabled or not, framed by a raised edge (its inner half
  // gone while pressed) or, with the keyboard focus, by a black frame two pixels wide.
  enum class Look { Swatch, WholeFace };
  // The look of every colour button of the program, chosen at its start.
  static void SetLook(Look look);
  static Look GetLook();

  explicit CColourBtn(QWidget* parent = nullptr);

  // The face as the button paints it, into any painter (the button's rectangle r).
  void DrawItem(QPainter& painter, const QRect& r, bool enabled, bool pressed,
                bool focused = false) const;
  // Opens the colour dialog (modal; it pumps messages) and repaints.
  virtual void OnClicked();

  plat::ColorRef m_crColour = 0;

protected:
  void paintEvent(QPaintEvent* event) override;
};
