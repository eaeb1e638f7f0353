#pragma once
// A message field whose lines are "label<tabs>value": the tabs advance to stops every eight
// average character widths, and the values of consecutive tabbed lines begin together at
// the furthest stop their labels' tabs reach, whatever the font's letter widths. Lines
// without a tab are drawn as they stand.
#include <QLabel>

class CQvTabbedLabel : public QLabel {
 public:
  using QLabel::QLabel;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Line {
    QString label, value;
    int valueX = 0;  // -1 for a line without a tab
  };
  QList<Line> Layout() const;
};
