/*
 * Builds the common frame of a listing dialog: list controls and a foot row go into the window's
 * own vertical layout, a list is refilled by SetColumns and then AddRow, and a listing view is
 * printed through PrintInPages. No pointer to a list is kept as state here; List finds it again by
 * its control id. Derived dialogs plug in through the virtual OnPrint, OnExport and RunPrint.
 */
#include "designer/ui/dialogs/listingdialog.h"

#include "foundation/globalvars.h"
#include "foundation/ui/listview.h"
#include "platform/ui/drawing/text.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

CListingDialog::CListingDialog(QWidget* parent, const std::string& title)
    : plat::Dialog(parent, title) {}

CListingDialog::~CListingDialog() = default;

QTreeWidget* CListingDialog::List(int id) const {
  // The cast is not checked at run time, so id has to be one that AddList registered.
  return static_cast<QTreeWidget*>(GetDlgItem(id));
}

QVBoxLayout* CListingDialog::TopLayout() const {
  return static_cast<QVBoxLayout*>(GetWindow()->layout());
}

QTreeWidget* CListingDialog::AddList(int id, QVBoxLayout* layout) {
  auto* list = new QTreeWidget;
  list->setRootIsDecorated(false);
  AddControl(id, list);
  layout->addWidget(list, 1);
  return list;
}

void CListingDialog::AddListingButtons(int printId, int exportId) {
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddCommandButton(printId, "Print", [this] { OnPrint(); }));
  buttons->addWidget(AddCommandButton(exportId, "Export", [this] { OnExport(); }));
  // The stretch takes up the spare width, which keeps Print and Export at the left and Close at
  // the right edge.
  buttons->addStretch(1);
  buttons->addWidget(AddCommandButton(1, "Close", [this] { OnOK(); }));
  TopLayout()->addLayout(buttons);
}

void CListingDialog::SetColumns(QTreeWidget* list, const std::vector<Column>& columns) {
  list->clear();
  // clear() removes the rows but leaves the header, so the count goes to 0 as well and no old
  // section is carried over.
  list->setColumnCount(0);
  QStringList names;
  for (const Column& c : columns) names << c.name;
  list->setColumnCount(int(columns.size()));
  list->setHeaderLabels(names);
  // The widths are the listing's own; a header that needs more room gets it, so that no
  // heading is cut short in this font.
  const double factor = GetGlobalVars().SmallIconScaleFactor;
  // Runs after the labels are set, because the size hint measures them. A width of 75 at factor
  // 1.5 is 112.5, rounded to 113; a heading that needs 130 gets 130.
  for (size_t i = 0; i < columns.size(); ++i)
    list->setColumnWidth(int(i), std::max(int(std::lround(columns[i].width * factor)),
                                          list->header()->sectionSizeHint(int(i))));
}

void CListingDialog::AddRow(QTreeWidget* list, const std::vector<std::string>& cells) {
  QStringList row;
  for (const std::string& c : cells) row << plat::ToQString(c);
  // The tree takes ownership of the item. Cells beyond the column count are not shown, and missing
  // ones stay blank.
  list->addTopLevelItem(new QTreeWidgetItem(row));
}

int CListingDialog::PrintInPages(CListView& listing, int32_t totalLines) {
  // The mode is set on the caller's view before RunPrint, so an override of it receives the view
  // prepared in the same way.
  listing.m_nOutputMode = 2;
  listing.m_nHeadLines = 3;
  listing.m_nFootLines = 0;
  listing.m_nTotalLines = totalLines;
  return RunPrint(listing);
}

int CListingDialog::RunPrint(CListView& listing) { return listing.PrintListing(); }
