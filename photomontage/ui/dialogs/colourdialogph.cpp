/*
 * Adds turbine group fields to a shared colour dialog. The base class takes the button labels from
 * Labels(), and the constructor then fits a grid of first and last turbine numbers and a check box
 * into the base layout. DoDataExchange moves those values between controls and members after the
 * base has moved its own. OnOK runs that exchange first, because the test for reversed groups
 * reads the members and not the fields.
 */
#include "photomontage/ui/dialogs/colourdialogph.h"

#include "photomontage/data/montageoptions.h"
#include "platform/messagebox.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Labels() {
  std::vector<std::string> labels = {"Turbine outline : ", "Turbine fill : ",
                                     "Selected turbine outline : ", "Selected turbine fill : ",
                                     "Wire frame lines : ", "Locators : ", "Marker lines :",
                                     "Background :", "Border :"};
  // Label order fixes which colour each button edits: nine general colours, then the eight
  // outlines, then the eight fills. Counting from 0, group 3 has its outline at 9 + 2 = 11 and its
  // fill at 17 + 2 = 19.
  for (int g = 1; g <= 8; ++g) labels.push_back("Group " + std::to_string(g) + " Turbine outline");
  for (int g = 1; g <= 8; ++g) labels.push_back("Group " + std::to_string(g) + " Turbine fill");
  return labels;
}

}  // namespace

CColourDialogPh::CColourDialogPh(QWidget* parent) : CColourDialog(parent, Labels(), IDD) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Group"), 0, 0);
  grid->addWidget(new QLabel("First"), 0, 1);
  grid->addWidget(new QLabel("Last"), 0, 2);
  for (int g = 0; g < 8; ++g) {
    grid->addWidget(new QLabel(QString::number(g + 1)), g + 1, 0);
    auto* first = new QLineEdit;
    auto* last = new QLineEdit;
    // The ids come from tables because they are not evenly spaced: 3968 between groups 4 and 5
    // belongs to the check box.
    AddControl(kFirstIds[size_t(g)], first);
    AddControl(kLastIds[size_t(g)], last);
    grid->addWidget(first, g + 1, 1);
    grid->addWidget(last, g + 1, 2);
  }
  auto* use = new QCheckBox("Use group colours to draw turbines");
  AddControl(idUseGroups, use);
  // Above the OK and Cancel of the base class.
  const int at = layout->count() - 1;
  // Each insertion pushes the last item of the base layout down by one, so the next goes to at +
  // 1, then at + 2.
  layout->insertLayout(at, grid);
  layout->insertWidget(at + 1, use);
  layout->insertWidget(at + 2, new QLabel("Specify turbine number according to their order\n and "
                                          "not their identifiers.  \"0\" signifies not used."));
}

void CColourDialogPh::DoDataExchange(plat::DataExchange* dx) {
  CColourDialog::DoDataExchange(dx);
  auto field = [&](int id, int32_t& v) {
    dx->PrepareCtrl(GetDlgItem(id));
    plat::DDX_Text(dx, GetDlgItem(id), v);
    plat::DDV_MinMaxInt(dx, v, 0, kMaxGroupTurbine);
  };
  for (size_t g = 0; g < 8; ++g) field(kFirstIds[g], m_nFirst[g]);
  for (size_t g = 0; g < 8; ++g) field(kLastIds[g], m_nLast[g]);
  plat::DDX_Check(dx, GetDlgButton(idUseGroups), m_bUseGroups);
}

void CColourDialogPh::OnOK() {
  if (!UpdateData(true)) return;
  // A negative result means that no group is reversed; otherwise it is the group's index from 0,
  // which also picks the field to focus.
  const int32_t g = FindReversedColourGroup({m_nFirst.begin(), m_nFirst.end()},
                                            {m_nLast.begin(), m_nLast.end()});
  if (g >= 0) {
    plat::MessageBox("Start value must be equal to or less then end value");
    GetDlgItem(kFirstIds[size_t(g)])->setFocus();
    return;
  }
  EndDialog(plat::IdOk);
}
