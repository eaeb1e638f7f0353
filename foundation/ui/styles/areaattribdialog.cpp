/*
 * Edits the fill of an area and the colour, style and width of its border, working on public
 * members that the caller sets beforehand. OnInitDialog loads them into the controls, and
 * EnableBorderControls keeps the border controls in step with m_bBorder. The area settings and the
 * border colour are read back when the fields are saved. The border switch, style and width change
 * their members as soon as the user picks them, so those members may differ even after a cancel.
 */
#include "foundation/ui/styles/areaattribdialog.h"

#include "foundation/ui/colourbtn.h"
#include "foundation/ui/styles/areatypecombobox.h"
#include "foundation/ui/styles/linetypecombobox.h"
#include "foundation/ui/styles/linewidthcombobox.h"
#include "foundation/ui/styles/linewidthdialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>

namespace qvdlg {

CAreaAttribDialog::CAreaAttribDialog(QWidget* parent) : plat::Dialog(parent, "Area Attributes") {
  m_pAreaColourBtn = new CColourBtn;
  m_pAreaCombo = new CAreaTypeComboBox;
  m_pBorderCheck = new QCheckBox("Area border :");
  m_pBorderColourBtn = new CColourBtn;
  m_pBorderTypeCombo = new CLineTypeComboBox;
  m_pBorderWidthCombo = new CLineWidthComboBox;
  auto* colourLabel = new QLabel("Border colour :");
  auto* styleLabel = new QLabel("Border style :");
  auto* widthLabel = new QLabel("Border width :");
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Area colour :"), 0, 0);
  grid->addWidget(m_pAreaColourBtn, 0, 1);
  grid->addWidget(new QLabel("Area style :"), 1, 0);
  grid->addWidget(m_pAreaCombo, 1, 1);
  grid->addWidget(m_pBorderCheck, 2, 0);
  grid->addWidget(colourLabel, 0, 2);
  grid->addWidget(m_pBorderColourBtn, 0, 3);
  grid->addWidget(styleLabel, 1, 2);
  grid->addWidget(m_pBorderTypeCombo, 1, 3);
  grid->addWidget(widthLabel, 2, 2);
  grid->addWidget(m_pBorderWidthCombo, 2, 3);
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(grid);
  AddControl(2071, m_pAreaCombo);
  AddControl(2072, m_pAreaColourBtn);
  AddControl(2073, m_pBorderCheck);
  AddControl(2074, m_pBorderColourBtn);
  AddControl(2075, m_pBorderTypeCombo);
  AddControl(2076, m_pBorderWidthCombo);
  AddControl(2077, colourLabel);
  AddControl(2078, styleLabel);
  AddControl(2079, widthLabel);
  AddOkCancel();
  QDialog* w = GetWindow();
  // clicked and activated come from user actions only, so filling the controls in code does not
  // run these handlers; with toggled, setting the check box at the start would flip m_bBorder.
  QObject::connect(m_pBorderCheck, &QCheckBox::clicked, w, [this] { OnBorderClicked(); });
  QObject::connect(m_pBorderTypeCombo, &QComboBox::activated, w,
                   [this](int entry) { OnBorderTypeSelected(entry); });
  QObject::connect(m_pBorderWidthCombo, &QComboBox::activated, w,
                   [this](int entry) { OnBorderWidthSelected(entry); });
}

bool CAreaAttribDialog::OnInitDialog() {
  m_pAreaCombo->Fill(m_nListMode);
  // The combo boxes are filled before a selection is made, since an empty one has no entry to
  // select.
  m_pAreaCombo->SelectStyle(m_nAreaStyle);
  m_pAreaColourBtn->m_crColour = m_crAreaColour;
  m_pBorderTypeCombo->Fill();
  m_pBorderTypeCombo->SelectType(m_nBorderType);
  m_pBorderWidthCombo->Fill();
  // The combo selects by entry number, so the width is first translated into its entry.
  m_pBorderWidthCombo->setCurrentIndex(CLineWidthComboBox::EntryOfWidth(m_nBorderWidth));
  m_pBorderColourBtn->m_crColour = m_crBorderColour;
  EnableBorderControls();
  return plat::Dialog::OnInitDialog();
}

void CAreaAttribDialog::DoDataExchange(plat::DataExchange* dx) {
  // DDX_Check works on an integer, so the flag passes through a local; it is copied back only when
  // the fields are being saved.
  int32_t border = m_bBorder ? 1 : 0;
  plat::DDX_Check(dx, m_pBorderCheck, border);
  if (!dx->m_bSaveAndValidate) return;
  m_bBorder = border != 0;
  m_crAreaColour = m_pAreaColourBtn->m_crColour;
  m_nAreaStyle = m_pAreaCombo->GetStyle();
  m_crBorderColour = m_pBorderColourBtn->m_crColour;
}

void CAreaAttribDialog::OnBorderClicked() {
  // Flipping stays correct because the exchange gives the check box the state of m_bBorder at the
  // start and each click changes both once.
  m_bBorder = !m_bBorder;
  EnableBorderControls();
}

void CAreaAttribDialog::EnableBorderControls() {
  // The grey goes to the button alone; m_crBorderColour keeps its value, so switching the border
  // on again brings that colour back.
  m_pBorderColourBtn->m_crColour = m_bBorder ? m_crBorderColour : kBorderOffGrey;
  // m_crColour is a plain field whose change does not repaint the button, so a repaint is
  // requested.
  m_pBorderColourBtn->update();
  m_pBorderTypeCombo->setEnabled(m_bBorder);
  m_pBorderWidthCombo->setEnabled(m_bBorder);
  m_pBorderColourBtn->setEnabled(m_bBorder);
}

void CAreaAttribDialog::OnBorderTypeSelected(int entry) {
  // Stores the line type behind the entry, not the entry number; SelectType takes the same kind of
  // value when the dialog opens.
  m_nBorderType = CLineTypeComboBox::TypeOfEntry(entry);
}

void CAreaAttribDialog::OnBorderWidthSelected(int entry) {
  CLineWidthDialog::ApplyWidthChoice(entry, m_nBorderWidth, GetWindow());
}

}  // namespace qvdlg
