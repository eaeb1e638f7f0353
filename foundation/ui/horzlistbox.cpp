/*
 * Measures each line in pixels of the list's font and sets the horizontal scroll range from the
 * widest. Insertions and deletions adjust the stored widths and then the range. While updates are
 * suspended both leave the widths alone, and MeasureAll rebuilds them from the items. Tab stops
 * feed the measuring, so new stops measure the whole list again.
 */
#include "foundation/ui/horzlistbox.h"

#include "platform/ui/drawing/text.h"

#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>

CHorzListBox::CHorzListBox(QWidget* parent, bool useTabStops)
    : QListWidget(parent), m_bUseTabStops(useTabStops) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

bool CHorzListBox::SetTabStops(const std::vector<int>& stops) {
  QFontMetrics m(font());
  int w = m.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  m_tabStops.clear();
  // w covers 52 letters, so w / 26 is twice the mean letter width and (w / 26 + 1) / 2 is that
  // mean, rounded. A template unit is a quarter of it: with w = 364 the mean is 7, and a stop at
  // 32 units becomes (224 + 2) / 4 = 56 pixels.
  for (int t : stops) m_tabStops.push_back(((w / 26 + 1) / 2 * t + 2) / 4);
  if (!m_bSuspend) MeasureAll();
  return true;
}

int CHorzListBox::MeasureItem(const std::string& text) {
  if (m_tabStops.empty()) {
    // The first measure gives the list one stop of 2 template units.
    bool keep = m_bSuspend;
    // Without this SetTabStops would measure every line already in the list, and the caller would
    // then store the width of its own line a second time.
    m_bSuspend = true;
    SetTabStops({2});
    m_bSuspend = keep;
  }
  QFontMetrics m(font());
  int width = 0;
  if (m_bUseTabStops) {
    // Tabs move to the next stop; past the last one the last interval repeats.
    int x = 0;
    std::string seg;
    auto flush = [&] {
      x += m.horizontalAdvance(plat::ToQString(seg));
      seg.clear();
    };
    for (char c : text) {
      if (c != '\t') {
        seg += c;
        continue;
      }
      flush();
      int next = -1;
      // The first stop beyond x wins, so stops must be in ascending order. Text that ends exactly
      // on a stop moves on to the next one.
      for (int s : m_tabStops)
        if (s > x) {
          next = s;
          break;
        }
      if (next < 0) {
        int last = m_tabStops.back();
        int step = m_tabStops.size() > 1 ? last - m_tabStops[m_tabStops.size() - 2] : last;
        // Equal last stops would give a step of 0 and a division by zero below. With stops 40 and
        // 100 and x = 230, the step is 60 and the tab lands on 100 + 3 * 60 = 280.
        step = std::max(1, step);
        next = last + ((x - last) / step + 1) * step;
      }
      x = next;
    }
    flush();
    width = x;
  } else {
    width = m.horizontalAdvance(plat::ToQString(text));
  }
  width += 6;
  m_nWidest = std::max(m_nWidest, width);
  return width;
}

void CHorzListBox::ApplyExtent() {
  // The list's own range follows its items; the extent is kept for callers and tests.
  horizontalScrollBar()->setRange(0, std::max(0, m_nWidest - viewport()->width()));
}

int CHorzListBox::AddString(const std::string& text) {
  return InsertString(count(), text);
}

int CHorzListBox::InsertPath(int index, const std::string& path) {
  index = InsertString(index, path);
  QListWidgetItem* it = item(index);
  it->setText(plat::PathToQString(path));
  it->setData(Qt::UserRole, QByteArray::fromStdString(path));
  return index;
}

std::string CHorzListBox::GetPath(int index) const {
  const QListWidgetItem* it = item(index);
  if (!it) return {};
  const QVariant bytes = it->data(Qt::UserRole);
  return bytes.isValid() ? bytes.toByteArray().toStdString() : plat::FromQString(it->text());
}

int CHorzListBox::InsertString(int index, const std::string& text) {
  if (index < 0 || index > count()) index = count();
  insertItem(index, plat::ToQString(text));
  if (!m_bSuspend) {
    int w = MeasureItem(text);
    // Lines added during a suspension have no stored width, so the position is held within the
    // shorter vector.
    m_widths.insert(m_widths.begin() + std::min<size_t>(static_cast<size_t>(index), m_widths.size()), w);
    ApplyExtent();
  }
  return index;
}

int CHorzListBox::DeleteString(int index) {
  if (index < 0 || index >= count()) return -1;
  // takeItem hands the item over to the caller, which must delete it.
  delete takeItem(index);
  if (!m_bSuspend && static_cast<size_t>(index) < m_widths.size()) {
    int32_t w = m_widths[static_cast<size_t>(index)];
    m_widths.erase(m_widths.begin() + index);
    // Only the loss of a widest line can shrink the extent, so other deletions skip the search.
    if (w >= m_nWidest) {
      m_nWidest = 0;
      for (int32_t x : m_widths) m_nWidest = std::max(m_nWidest, x);
    }
    ApplyExtent();
  }
  return count();
}

void CHorzListBox::ResetContent() {
  clear();
  m_widths.clear();
  m_nWidest = 0;
  ApplyExtent();
}

void CHorzListBox::MeasureAll() {
  m_widths.clear();
  m_nWidest = 0;
  for (int i = 0; i < count(); ++i)
    m_widths.push_back(MeasureItem(plat::FromQString(item(i)->text())));
  ApplyExtent();
}
