#pragma once
// A push button showing a justification icon: four lines ragged right (0), centred (1)
// or ragged left (2) on a raised face, or a sunken white face while it is the current
// choice. The dialog that owns it handles its clicks.
#include "platform/ui/drawing/dc.h"

#include <QPushButton>

class CJustBtn : public QPushButton {
public:
  explicit CJustBtn(int32_t justify = 0, QWidget* parent = nullptr);

  // The face as the button paints it, into any painter (the button's rectangle r).
  void DrawItem(QPainter& painter, const QRect& r, bool enabled) const;

  int32_t m_nJustify = 0;
  int32_t m_bSelected = 0;

protected:
  void paintEvent(QPaintEvent* event) override;
};
