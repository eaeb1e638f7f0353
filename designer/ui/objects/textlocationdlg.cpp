/*
 * Builds three groups of radio buttons and exchanges the checked button of each with an integer
 * member. The constructor fills one button vector per group in the order of the values, and
 * DoDataExchange relies on that order in both directions.
 */
#include "designer/ui/objects/textlocationdlg.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

CTextLocationDlg::CTextLocationDlg(QWidget* parent) : plat::Dialog(parent, "Text Location") {
  SetHelpId(507);
  auto* top = static_cast<QVBoxLayout*>(GetWindow()->layout());
  // A button's place in texts gives its grid cell, its control id and its index in the vector. In
  // the first group "&Centre" is i = 4: row 1, column 1, id 5075, value 4. Reordering the texts
  // therefore changes what a stored value means.
  auto group = [&](const char* title, std::vector<QAbstractButton*>& buttons, int firstId,
                   std::initializer_list<const char*> texts, int columns) {
    auto* box = new QGroupBox(title);
    auto* grid = new QGridLayout(box);
    int i = 0;
    for (const char* t : texts) {
      auto* b = new QRadioButton(t);
      grid->addWidget(b, i / columns, i % columns);
      AddControl(firstId + i, b);
      buttons.push_back(b);
      ++i;
    }
    top->addWidget(box);
  };
  group("Location of Identifier Text Relative to the Symbol", m_position, 5071,
        {"Top L&eft", "&Top", "Top R&ight", "&Left", "&Centre", "&Right", "Botto&m Left", "&Bottom",
         "Bottom Ri&ght"}, 3);
  group("Horizontal Text Alignment Relative to the Location Point", m_horz, 5081,
        {"Left", "Centre", "Right"}, 3);
  group("Vertical Text Alignment Relative to the Location Point", m_vert, 5084,
        {"Below", "Centre", "Above"}, 3);
  AddOkCancel();
}

CTextLocationDlg::~CTextLocationDlg() = default;

void CTextLocationDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, m_position, m_nPosition);
  plat::DDX_Radio(dx, m_horz, m_nHorz);
  plat::DDX_Radio(dx, m_vert, m_nVert);
}
