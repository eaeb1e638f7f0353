/*
 * Paints a button that shows its colour and lets a click change it. The colour lives in one public
 * member, which the click handler updates and the next paint reads. DrawItem chooses between two
 * layouts by a look shared by the whole program, and builds both from filled rectangles and
 * one-pixel polylines.
 */
#include "foundation/ui/colourbtn.h"

#include <QColor>
#include <QColorDialog>
#include <QPainter>
#include <QPalette>

namespace {

plat::ColorRef ToColorRef(const QColor& c) { return plat::Rgb(c.red(), c.green(), c.blue()); }

QColor ToQColor(plat::ColorRef c) {
  return QColor(plat::GetRValue(c), plat::GetGValue(c), plat::GetBValue(c));
}

// Draws one connected line through the points in order; the list must hold at least one point, as
// the first is read unchecked.
void Line(plat::DC& dc, plat::ColorRef colour, std::initializer_list<plat::Point> pts) {
  dc.SelectPen(plat::Pen{plat::PS_SOLID, 1, colour});
  auto it = pts.begin();
  dc.MoveTo(it->x, it->y);
  for (++it; it != pts.end(); ++it) dc.LineTo(it->x, it->y);
}

CColourBtn::Look& ProgramLook() {
  static CColourBtn::Look look = CColourBtn::Look::Swatch;
  return look;
}

}  // namespace

// Existing buttons are not repainted here; they take the new look at their next paint.
void CColourBtn::SetLook(Look look) { ProgramLook() = look; }

CColourBtn::Look CColourBtn::GetLook() { return ProgramLook(); }

CColourBtn::CColourBtn(QWidget* parent) : QPushButton(parent) {
  setMinimumSize(32, 20);
  // The lambda calls the virtual OnClicked, so a derived class's override runs on a click.
  connect(this, &QPushButton::clicked, this, [this] { OnClicked(); });
}

void CColourBtn::OnClicked() {
  QColor chosen = QColorDialog::getColor(ToQColor(m_crColour), window(), QString(),
                                         QColorDialog::DontUseNativeDialog);
  // Cancelling the dialog returns an invalid colour, which leaves the old one in place.
  if (chosen.isValid()) m_crColour = ToColorRef(chosen);
  update();
}

void CColourBtn::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawItem(painter, rect(), isEnabled(), isDown(), hasFocus());
}

void CColourBtn::DrawItem(QPainter& painter, const QRect& qr, bool enabled, bool pressed,
                          bool focused) const {
  plat::DC dc(&painter);
  const CButtonColours c(palette());
  // r and b lie one past the last pixel, unlike QRect::right(): a button 32 wide at 0 has r = 32
  // and its last column at r - 1 = 31.
  int l = qr.left(), t = qr.top(), r = qr.left() + qr.width(), b = qr.top() + qr.height();
  if (GetLook() == Look::WholeFace) {
    dc.FillSolidRect(plat::Rect{l, t, r, b}, m_crColour);
    if (focused) {
      // The edges move inward with each pass, so for a 32 by 20 button l and t end at 2, r at 30
      // and b at 18, and the raised edge below is drawn inside the black frame.
      for (int i = 0; i < 2; ++i, ++l, ++t, --r, --b) {
        Line(dc, 0, {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}, {l, t}});
      }
    } else {
      Line(dc, c.light, {{l, b - 1}, {l, t}, {r, t}});
      Line(dc, c.shadow, {{l, b - 1}, {r - 1, b - 1}, {r - 1, t - 1}});
      ++l, ++t, --r, --b;
    }
    if (!pressed) {
      Line(dc, c.shadow, {{l, b - 1}, {r - 1, b - 1}, {r - 1, t - 1}});
      Line(dc, c.shadow, {{l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t}});
      Line(dc, c.light, {{l, b - 2}, {l, t}, {r - 1, t}});
    }
    return;
  }
  dc.FillSolidRect(plat::Rect{l, t, r, b}, c.face);
  if (!enabled) {
    Line(dc, c.shadow, {{l, b - 1}, {l, t}, {r, t}});
    Line(dc, c.shadow, {{l, b - 1}, {r - 1, b - 1}, {r - 1, t}});
    return;
  }
  // The inset leaves room for the edge: a 32 by 20 button gets a swatch of 24 by 14.
  dc.FillSolidRect(plat::Rect{l + 4, t + 3, r - 4, b - 3}, m_crColour);
  DrawButtonEdge(dc, qr, c, pressed ? ButtonEdge::Outer : ButtonEdge::Raised);
}

CButtonColours::CButtonColours(const QPalette& pal)
    : face(ToColorRef(pal.color(QPalette::Button))),
      shadow(ToColorRef(pal.color(QPalette::Dark))),
      light(ToColorRef(pal.color(QPalette::Light))) {}

void DrawButtonEdge(plat::DC& dc, const QRect& qr, const CButtonColours& c, ButtonEdge edge) {
  const int l = qr.left(), t = qr.top(), r = qr.left() + qr.width(), b = qr.top() + qr.height();
  Line(dc, c.light, {{l, b - 1}, {l, t}, {r - 1, t}});
  Line(dc, c.shadow, {{l, b - 1}, {r - 1, b - 1}, {r - 1, t - 1}});
  // On a 32 by 20 button the shadow above lies on row 19 and column 31; Raised adds rows 18 and 17
  // and columns 30 and 29.
  if (edge == ButtonEdge::Raised) {
    Line(dc, c.shadow, {{l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t}});
    Line(dc, c.shadow, {{l + 2, b - 3}, {r - 3, b - 3}, {r - 3, t + 1}});
    Line(dc, c.light, {{l + 1, b - 3}, {l + 1, t + 1}, {r - 2, t + 1}});
  } else if (edge == ButtonEdge::Sunken) {
    Line(dc, c.shadow, {{l + 1, b - 2}, {l + 1, t + 1}, {r - 2, t + 1}});
    Line(dc, c.light, {{l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t}});
  }
}
