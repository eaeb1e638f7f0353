#pragma once
// A button face that paints a colour scale as a strip: one band per colour, left to right
// (or bottom to top with the vertical style), each band i from i x width / n to
// (i + 1) x width / n, and then 3 device pixels of colour 0 at the start so that the first
// colour shows even when bands are narrower than a pixel. Without a scale nothing is drawn.
#include <QPushButton>

class CColourScale;

class CScaleBtn : public QPushButton {
public:
  explicit CScaleBtn(QWidget* parent = nullptr);

  // The strip into any painter, over the rectangle r.
  void DrawItem(QPainter& painter, const QRect& r) const;

  CColourScale* m_pScale = nullptr;  // not owned
  bool m_bVertical = false;

protected:
  void paintEvent(QPaintEvent* event) override;
};
