#pragma once
// A drop-down list whose items are drawn samples rather than texts: each item's data is
// the code it shows, and the derived list draws the sample for a code. The drop-down's
// items and the closed box (the edit part) are drawn by the same DrawItem; items are not
// sorted, and after filling nothing is selected until a code is chosen.
#include <QComboBox>

#include <cstdint>

namespace qvdlg {

class COwnerDrawComboBox : public QComboBox {
 public:
  explicit COwnerDrawComboBox(QWidget* parent = nullptr);

  // Draws the item of the code over the rectangle (device pixels). A selected item of the
  // drop-down is framed in black, any other in the background colour; the edit part has
  // no frame.
  virtual void DrawItem(QPainter& painter, const QRect& r, int32_t code, bool selected,
                        bool editPart) const = 0;

  // The code of entry i (0-based), -1 beyond the list.
  int32_t CodeAt(int i) const;
  // The entry showing the code, -1 when the list does not hold it.
  int FindCode(int32_t code) const;
  int ItemHeight() const { return m_nItemHeight; }

 protected:
  // Replaces the items by the codes, with the item height scaled to the screen (pixels
  // per inch ÷ 96, at least 1).
  void SetCodes(const int32_t* codes, int count);
  // The frame of step 3 of every item's drawing.
  void DrawSelectionFrame(QPainter& painter, const QRect& r, bool selected, bool editPart) const;
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_nItemHeight = 16;
};

}  // namespace qvdlg
