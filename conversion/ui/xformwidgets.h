#pragma once
// Small helpers the conversion wizard's pages build and exchange their controls with.
#include "platform/messagebox.h"
#include "platform/ui/dialogs/dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>

namespace qvxfui {

inline QVBoxLayout* PageLayout(plat::Dialog& page) {
  return static_cast<QVBoxLayout*>(page.GetWindow()->layout());
}

inline QLineEdit* AddEdit(plat::Dialog& page, int id) {
  auto* e = new QLineEdit;
  page.AddControl(id, e);
  return e;
}

inline QRadioButton* AddRadio(plat::Dialog& page, int id, const char* text) {
  auto* r = new QRadioButton(text);
  page.AddControl(id, r);
  return r;
}

// Radio buttons of one page that exclude only each other.
inline void Group(plat::Dialog& page, std::initializer_list<int> ids) {
  auto* group = new QButtonGroup(page.GetWindow());
  for (int id : ids) group->addButton(page.GetDlgButton(id));
}

inline QCheckBox* AddCheck(plat::Dialog& page, int id, const char* text) {
  auto* c = new QCheckBox(text);
  page.AddControl(id, c);
  return c;
}

inline std::string Real2(double v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

inline std::string Whole(int32_t v) { return std::to_string(v); }

// A real shown with two decimals, read back as typed.
inline void DDX_Real2(plat::DataExchange* dx, plat::Dialog& page, int id, double& v) {
  if (dx->m_bSaveAndValidate) plat::DDX_Text(dx, page.GetDlgItem(id), v);
  else page.SetDlgItemText(id, Real2(v));
}

inline void Enable(plat::Dialog& page, int id, bool on) {
  if (QWidget* w = page.GetDlgItem(id)) w->setEnabled(on);
}

// The output file rows of an output page: title, file name and Browse.
inline void AddOutputFileRows(plat::Dialog& page, int title, int file, int browse,
                              std::function<void()> onBrowse) {
  auto* g = new QGridLayout;
  g->addWidget(new QLabel("File title :"), 0, 0);
  AddEdit(page, title)->setMaxLength(80);
  g->addWidget(page.GetDlgItem(title), 0, 1, 1, 2);
  g->addWidget(new QLabel("File name :"), 1, 0);
  AddEdit(page, file)->setMaxLength(260);
  g->addWidget(page.GetDlgItem(file), 1, 1);
  g->addWidget(page.AddCommandButton(browse, "Browse", std::move(onBrowse)), 1, 2);
  PageLayout(page)->addLayout(g);
}

// The two output kind radio buttons; onKind(0 or 1) when one is clicked.
inline void AddOutputKinds(plat::Dialog& page, int gridded, const char* griddedText, int contour,
                           const char* contourText, std::function<void(int32_t)> onKind) {
  auto* row = new QHBoxLayout;
  QRadioButton* g = AddRadio(page, gridded, griddedText);
  QRadioButton* c = AddRadio(page, contour, contourText);
  QObject::connect(g, &QRadioButton::clicked, [onKind] { onKind(0); });
  QObject::connect(c, &QRadioButton::clicked, [onKind] { onKind(1); });
  row->addWidget(g);
  row->addWidget(c);
  PageLayout(page)->addLayout(row);
  Group(page, {gridded, contour});
}

struct RegionIds {
  int init, spacing, north, west, east, south, force;
};

// The "Data Region" group: initialise button, spacing, the four edges and the force box.
inline void AddRegionBox(plat::Dialog& page, const RegionIds& id, std::function<void()> onInit) {
  auto* region = new QGroupBox("Data Region");
  auto* g = new QGridLayout(region);
  g->addWidget(page.AddCommandButton(id.init, "Initialise from input data", std::move(onInit)), 0, 0, 1, 2);
  g->addWidget(new QLabel("Grid spacing :"), 0, 2);
  g->addWidget(AddEdit(page, id.spacing), 0, 3);
  g->addWidget(new QLabel("North"), 1, 2);
  g->addWidget(AddEdit(page, id.north), 2, 2);
  g->addWidget(new QLabel("West"), 3, 0);
  g->addWidget(AddEdit(page, id.west), 3, 1);
  g->addWidget(AddEdit(page, id.east), 3, 3);
  g->addWidget(new QLabel("East"), 3, 4);
  g->addWidget(AddEdit(page, id.south), 4, 2);
  g->addWidget(new QLabel("South"), 5, 2);
  g->addWidget(AddCheck(page, id.force, "Force coordinates to a multiple of the grid spacing"), 6, 0, 1, 5);
  PageLayout(page)->addWidget(region);
}

// Next from an output page: on when the region was initialised or the user goes on anyway.
inline bool GoOnWithRegion(bool initialised) {
  return initialised ||
         plat::MessageBox("The data region has not been initialised from the data,\nthough you may have "
                          "set it manually.\n\nDo you wish to continue?",
                          {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
}

}  // namespace qvxfui
