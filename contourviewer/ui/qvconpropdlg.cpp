/*
 * Shows a contour set's properties and writes the accepted kinds and default value back into the
 * set it refers to. The constructor copies title and default value into members, the dialog's
 * start fills the controls, and OK reads them back, checks them as a combination and only then
 * touches the set. The set is held by reference, so it must outlive the dialog. The edited title
 * stays in the member for whoever ran the dialog.
 */
#include "contourviewer/ui/qvconpropdlg.h"

#include "platform/messagebox.h"
#include "terrain/contours/mapconlist.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {

const char* const kDataTypeNames[] = {"Height", "Roughness", "Feature", "Boundary"};
const char* const kContourTypeNames[] = {"Normal", "Stepped", "Region", "Polyline", "Points"};

// Values count from 1, so data type 2 gives names[1], "Roughness"; a value outside 1 to count
// gives an empty text.
const char* NameOf(const char* const* names, int count, int32_t value) {
  return value >= 1 && value <= count ? names[value - 1] : "";
}

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' ||
                        s.back() == '\n'))
    s.pop_back();
  return s;
}

}  // namespace

CQVConPropDlg::CQVConPropDlg(CMapConList& data, QWidget* parent)
    : plat::Dialog(parent, "Contour File Properties"), m_Data(data) {
  auto* grid = new QGridLayout;
  int row = 0;
  // Each call adds a caption and a value label on the current row and moves on to the next, so the
  // order of the calls is the order on screen.
  auto label = [&](const char* text, int id) {
    grid->addWidget(new QLabel(text), row, 0);
    auto* value = new QLabel;
    grid->addWidget(value, row++, 1);
    AddControl(id, value);
  };
  grid->addWidget(new QLabel("Title :"), row, 0);
  m_pTitle = new QLineEdit;
  grid->addWidget(m_pTitle, row++, 1, 1, 3);
  AddControl(5400, m_pTitle);
  label("Data type :", 5401);
  label("Contour type :", 5402);
  grid->addWidget(new QLabel("Default value :"), row, 0);
  m_pDefault = new QLineEdit;
  grid->addWidget(m_pDefault, row++, 1);
  AddControl(5403, m_pDefault);
  label("West :", 5404);
  label("South :", 5405);
  label("North :", 5406);
  label("East :", 5407);
  m_pDataType = new QComboBox;
  for (const char* n : kDataTypeNames) m_pDataType->addItem(n);
  m_pContourType = new QComboBox;
  for (const char* n : kContourTypeNames) m_pContourType->addItem(n);
  grid->addWidget(m_pDataType, row, 0);
  grid->addWidget(m_pContourType, row++, 1);
  AddControl(5408, m_pDataType);
  AddControl(5409, m_pContourType);
  grid->addWidget(AddCommandButton(5441, "Change file data type", [this] { OnChangeDataType(); }),
                  row++, 0);
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(grid);
  AddOkCancel();
  m_strTitle = TrimRight(m_Data.m_strTitle);
  m_dDefaultValue = m_Data.m_dDefaultValue;
}

bool CQVConPropDlg::OnInitDialog() {
  const bool ok = plat::Dialog::OnInitDialog();
  // The combo entries follow the type numbers less one: feature data, type 3, selects index 2.
  // OnOK adds the one back, so the name tables must keep the order of the type numbers.
  m_pDataType->setCurrentIndex(m_Data.m_nDataType - 1);
  m_pContourType->setCurrentIndex(m_Data.m_nContourType - 1);
  // A disabled combo still holds its index, so OnOK reads the set's present kinds when the user
  // has not asked to change them.
  m_pDataType->setEnabled(false);
  m_pContourType->setEnabled(false);
  char text[64];
  // Four decimals are shown, so 1.23456 appears as 1.2346, and OK takes its value from this text.
  std::snprintf(text, sizeof text, "%.4f", m_dDefaultValue);
  m_pDefault->setText(text);
  SetDlgItemText(5401, NameOf(kDataTypeNames, 4, m_Data.m_nDataType));
  SetDlgItemText(5402, NameOf(kContourTypeNames, 5, m_Data.m_nContourType));
  const std::pair<int, int32_t> extent[] = {{5404, m_Data.m_nWest}, {5407, m_Data.m_nEast},
                                            {5405, m_Data.m_nSouth}, {5406, m_Data.m_nNorth}};
  for (const auto& [id, v] : extent) SetDlgItemText(id, std::to_string(v));
  return ok;
}

void CQVConPropDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pTitle, m_strTitle);
  plat::DDV_MaxChars(dx, m_strTitle, 256);
  plat::DDX_Text(dx, m_pDefault, m_dDefaultValue);
  plat::DDV_MinMaxDouble(dx, m_dDefaultValue, -100000, 100000);
}

void CQVConPropDlg::OnChangeDataType() {
  plat::MessageBox(
      "If changed the file qualifier will be changed on exiting the dialog.\n\n"
      "Also any open contours will be closed if changing to region contour type.",
      {}, plat::Buttons::Ok, plat::Icon::Information);
  // This only unlocks the combos; the set keeps its kinds until OK accepts the new pair.
  m_pDataType->setEnabled(true);
  m_pContourType->setEnabled(true);
}

void CQVConPropDlg::OnOK() {
  if (!UpdateData(true)) return;
  const int32_t dataType = m_pDataType->currentIndex() + 1;
  const int32_t contourType = m_pContourType->currentIndex() + 1;
  auto refuse = [](const char* text, QWidget* focus) {
    plat::MessageBox(text);
    focus->setFocus();
  };
  // The pair is checked even when the kinds were not changed. Height and feature data pass only as
  // normal contours, roughness and boundary data only as regions, so stepped, polyline and point
  // types are refused for all four data types.
  switch (dataType) {
    case CMapConList::dtHeight:
      if (contourType != CMapConList::ctNormal)
        return refuse("Height data must be normal contour type", m_pContourType);
      break;
    case CMapConList::dtRoughness:
      if (contourType != CMapConList::ctRegion)
        return refuse("Quorvane roughness data must be region contour type", m_pContourType);
      // Zero and negative values are refused here, while small positive ones pass and are raised
      // further down.
      if (m_dDefaultValue <= 0)
        return refuse("The default value for roughness must be greater than 0", m_pDefault);
      if (m_dDefaultValue > 3.2)
        return refuse("The default value for roughness must not be greater than 3.2", m_pDefault);
      break;
    case CMapConList::dtFeature:
      if (contourType != CMapConList::ctNormal)
        return refuse("Feature data must be normal contour type", m_pContourType);
      break;
    case CMapConList::dtBoundary:
      if (contourType != CMapConList::ctRegion)
        return refuse("Quorvane boundary data must be region contour type", m_pContourType);
      break;
    default:
      break;
  }
  double value = m_dDefaultValue;
  // Example: a roughness of 0.00005 is above 0 and so was accepted, and is stored as 0.0001. A
  // height default of -5 is stored as 0. Feature and boundary defaults keep their value, negative
  // ones included.
  if (dataType == CMapConList::dtRoughness && value < 0.0001) value = 0.0001;
  if (dataType == CMapConList::dtHeight && value < 0) value = 0;
  // The set is written only after every check has passed, so a refused OK leaves it unchanged.
  m_Data.m_nDataType = dataType;
  m_Data.m_nContourType = contourType;
  m_Data.m_dDefaultValue = value;
  EndDialog(plat::IdOk);
}
