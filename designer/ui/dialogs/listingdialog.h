#pragma once
// The base of the designer's listing dialogs: list controls filled column by column, the
// Print, Export and Close buttons, and the print of a listing view, which tests divert
// into a file.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class CListView;
class QTreeWidget;
class QVBoxLayout;

class CListingDialog : public plat::Dialog {
 public:
  struct Column {
    const char* name;
    int width;  // at the display's scale 1
  };

  CListingDialog(QWidget* parent, const std::string& title);
  ~CListingDialog() override;

  QTreeWidget* List(int id) const;

 protected:
  QVBoxLayout* TopLayout() const;
  // A list control registered under id, added to the layout.
  QTreeWidget* AddList(int id, QVBoxLayout* layout);
  // The foot row: Print and Export (running OnPrint and OnExport) and Close.
  void AddListingButtons(int printId, int exportId);
  virtual void OnPrint() {}
  virtual void OnExport() {}
  // Removes every row and column, then sets the columns at the display's scale.
  static void SetColumns(QTreeWidget* list, const std::vector<Column>& columns);
  static void AddRow(QTreeWidget* list, const std::vector<std::string>& cells);
  // The listing in print mode (3 heading lines, no footer, the expected total), then the
  // print command on it.
  int PrintInPages(CListView& listing, int32_t totalLines);
  // The print command; tests print into a file instead.
  virtual int RunPrint(CListView& listing);
};
