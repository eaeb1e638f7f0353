/*
 * Lays out and paints text lines as a label and a value column. Layout does the measuring for both
 * sizeHint and paintEvent, so the requested size matches what is drawn.
 */
#include "conversion/ui/tabbedlabel.h"

#include <QPainter>

#include <algorithm>

QList<CQvTabbedLabel::Line> CQvTabbedLabel::Layout() const {
  const QFontMetrics fm(font());
  // At least 1, because the tab arithmetic divides by it.
  const int stop = std::max(1, 8 * fm.averageCharWidth());
  QList<Line> lines;
  for (const QString& text : this->text().split('\n')) {
    Line l;
    const qsizetype tab = text.indexOf('\t');
    if (tab < 0) {
      l.label = text;
      l.valueX = -1;
    } else {
      l.label = text.left(tab);
      qsizetype end = tab;
      int x = fm.horizontalAdvance(l.label);
      while (end < text.size() && text[end] == '\t') {
        // Moves to the next stop even from exactly on one: with stops every 48 pixels, a label 50
        // wide gives 96, and so does one 48 wide.
        x = (x / stop + 1) * stop;
        ++end;
      }
      l.value = text.mid(end);
      l.valueX = x;
    }
    lines.append(l);
  }
  // Each run of tabbed lines shares the furthest stop.
  for (qsizetype i = 0; i < lines.size();) {
    if (lines[i].valueX < 0) {
      ++i;
      continue;
    }
    // j finds the end of the run and the widest column; i then catches up, so the outer loop goes
    // on after the run.
    qsizetype j = i;
    int column = 0;
    while (j < lines.size() && lines[j].valueX >= 0) column = std::max(column, lines[j++].valueX);
    for (; i < j; ++i) lines[i].valueX = column;
  }
  return lines;
}

QSize CQvTabbedLabel::sizeHint() const {
  const QFontMetrics fm(font());
  int width = 0;
  const QList<Line> lines = Layout();
  for (const Line& l : lines)
    width = std::max(width, l.valueX < 0 ? fm.horizontalAdvance(l.label) : l.valueX + fm.horizontalAdvance(l.value));
  const QMargins m = contentsMargins();
  return {width + m.left() + m.right(), static_cast<int>(lines.size()) * fm.lineSpacing() + m.top() + m.bottom()};
}

void CQvTabbedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  p.setPen(palette().color(foregroundRole()));
  const QFontMetrics fm(font());
  const QRect r = contentsRect();
  // drawText takes the baseline, hence the ascent below the top edge.
  int y = r.top() + fm.ascent();
  for (const Line& l : Layout()) {
    p.drawText(r.left(), y, l.label);
    if (l.valueX >= 0) p.drawText(r.left() + l.valueX, y, l.value);
    y += fm.lineSpacing();
  }
}
