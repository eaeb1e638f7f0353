/*
 * Small helpers for building wizard pages, in which AddRadios creates a radio group under
 * consecutive control ids and Group later collects the same buttons by those ids.
 */
#include "datadocs/timeseries/ui/wizardpagekit.h"

#include "foundation/globalvars.h"
#include "platform/paths.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace qvwizard {

QVBoxLayout* PageLayout(plat::Dialog& page) {
  return static_cast<QVBoxLayout*>(page.GetWindow()->layout());
}

// A folder that is not set leaves the current folder as it was.
void ToFolder(const char* key) {
  const std::string folder = GetGlobalVars().GetFolder(key);
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

std::vector<QAbstractButton*> AddRadios(plat::Dialog& page, int first, const char* title,
                                        std::initializer_list<const char*> labels, QLayout* into,
                                        Qt::Orientation direction) {
  auto* box = new QGroupBox(title);
  // The two layout classes are siblings, so one branch needs the cast to give the conditional a
  // common type.
  QBoxLayout* l = direction == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(box))
                                              : new QVBoxLayout(box);
  std::vector<QAbstractButton*> group;
  int id = first;
  for (const char* text : labels) {
    auto* r = new QRadioButton(text);
    page.AddControl(id++, r);
    l->addWidget(r);
    group.push_back(r);
  }
  into->addWidget(box);
  return group;
}

// The first id and count must match what AddRadios was given: first 10 and count 3 fetch ids 10,
// 11 and 12, in label order.
std::vector<QAbstractButton*> Group(plat::Dialog& page, int first, int count) {
  std::vector<QAbstractButton*> group;
  for (int k = 0; k < count; ++k) group.push_back(page.GetDlgButton(first + k));
  return group;
}

}  // namespace qvwizard
