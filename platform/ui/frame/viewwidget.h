#pragma once
// The window of a View: paints through the view's OnPrepareDC and OnDraw and scrolls
// over the size a ScrollView sets. Internal to the document/view framework.
#include "platform/ui/drawing/dc.h"

#include <QAbstractScrollArea>

namespace plat {

class View;

class ViewWidget : public QAbstractScrollArea {
  Q_OBJECT
public:
  ViewWidget(View* view, QWidget* parent);
  void Detach() { view_ = nullptr; }
  View* GetView() const { return view_; }
  void SetScrollRange(Size total, Size page, Size line);
  // The viewport's size with neither bar shown.
  QSize FullViewportSize() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  View* view_;
  Size total_, page_, line_;
};

}  // namespace plat
