#pragma once
// What the measured-series and frequency-table wizards' pages are built from: the page's
// own layout, radio groups by control id, and the folder a page's file choice starts in.
#include "platform/ui/dialogs/dialog.h"

#include <QAbstractButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <vector>

namespace qvwizard {

// The vertical layout a page is made with.
QVBoxLayout* PageLayout(plat::Dialog& page);
// Makes the global folder `key` (Module, Project) current when it is set.
void ToFolder(const char* key);
// A radio group in a box of its own; the buttons get ids first, first + 1 ...
std::vector<QAbstractButton*> AddRadios(plat::Dialog& page, int first, const char* title,
                                        std::initializer_list<const char*> labels, QLayout* into,
                                        Qt::Orientation direction = Qt::Vertical);
// The buttons of ids first .. first + count - 1, for a radio exchange.
std::vector<QAbstractButton*> Group(plat::Dialog& page, int first, int count);

}  // namespace qvwizard
