#pragma once
// The base of the layout's per-location dialogs (turbine files, labels, noise receivers):
// one location of a list shown at a time, picked in the dialog's list or stepped to with
// "<< Prev" and "Next >>". The subclass shows the picked location in SelectCurrent.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QGridLayout;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CLocationStepDlg : public plat::Dialog {
 public:
  using plat::Dialog::Dialog;

  // Shows location m_nCurrent (0-based) in the list and the fields.
  virtual void SelectCurrent() = 0;
  // A row (0-based) picked in the list: shown without reading the boxes back; rows
  // outside the list do nothing.
  void OnListClicked(int row);
  // The boxes read back (a failed check keeps the location), then the location before or
  // after it, never past the ends.
  void OnPrev() { Step(-1); }
  void OnNext() { Step(1); }

  // The step buttons for the current location: never past the ends, and the copy to the
  // following locations only while one setting does not serve them all.
  void EnableSteps();
  // Selects row m_nCurrent of the list alone; its item, or null past the list's end.
  QTreeWidgetItem* SelectRow(QTreeWidget* list);

  // The three rows at the top of each of these dialogs, from row 0 of the grid: how many
  // locations, which one is shown (after the two texts given), its identifier.
  struct LocationRows {
    QLabel *count, *number, *ident;
  };
  static LocationRows AddLocationRows(QGridLayout* grid, QLabel* countText, QLabel* numberText);

  int32_t m_nCurrent = 0;
  int32_t m_nCount = 0;
  int32_t m_bUseForAll = 0;
  QPushButton *m_btnPrev = nullptr, *m_btnNext = nullptr, *m_btnFollowing = nullptr;

 private:
  void Step(int32_t by);
};
