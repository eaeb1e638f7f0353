/*
 * Edits the values and display of one contour, with labels and enabled controls chosen by data
 * type and contour type. The caller sets the members first; OnInitDialog adapts the controls to
 * them, DoDataExchange moves values between members and controls, and OnOK closes the dialog once
 * the roughness limits hold. Display changes take their own path through OnSetDisplay, which
 * stores them and sets m_bDisplayChanged as soon as the display dialog is confirmed, before this
 * dialog's own OK.
 */
#include "contourviewer/ui/contourboundarydlg.h"

#include "platform/messagebox.h"
#include "terrain/contours/mapconlist.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

CContourBoundaryDlg::CContourBoundaryDlg(QWidget* parent)
    : plat::Dialog(parent, "Contour Parameters") {
  auto* grid = new QGridLayout;
  m_pLabel1 = new QLabel("First value :");
  m_pLabel2 = new QLabel("Second value :");
  m_pMarginLabel = new QLabel("Optimisation margin (m) :");
  m_pValue1 = new QLineEdit;
  m_pValue2 = new QLineEdit;
  m_pMargin = new QLineEdit;
  m_pAll1 = new QCheckBox("Use for all contours");
  m_pAll2 = new QCheckBox("Use for all contours");
  m_pAllMargin = new QCheckBox("Use for all contours");
  // Belongs to the box above it, which covers the boundary kind as well as the margin.
  m_pAllMarginLabel = new QLabel("(Type and margin)");
  m_pExclusion = new QRadioButton("Exclusion boundary");
  m_pInclusion = new QRadioButton("Inclusion boundary ");
  grid->addWidget(m_pLabel1, 0, 0);
  grid->addWidget(m_pValue1, 0, 1);
  grid->addWidget(m_pAll1, 0, 2);
  grid->addWidget(m_pLabel2, 1, 0);
  grid->addWidget(m_pValue2, 1, 1);
  grid->addWidget(m_pAll2, 1, 2);
  grid->addWidget(m_pMarginLabel, 2, 0);
  grid->addWidget(m_pMargin, 2, 1);
  grid->addWidget(m_pAllMargin, 2, 2);
  grid->addWidget(m_pAllMarginLabel, 3, 2);
  grid->addWidget(m_pExclusion, 3, 0);
  grid->addWidget(m_pInclusion, 3, 1);
  grid->addWidget(AddCommandButton(1339, "Set display properties", [this] { OnSetDisplay(); }),
                  4, 0);
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(grid);
  // The numbers do not follow the layout: the exclusion button stands first but has 1335, the
  // inclusion button 1334.
  const std::pair<int, QWidget*> controls[] = {
      {1331, m_pValue1}, {1332, m_pValue2},    {1333, m_pMargin},     {1334, m_pInclusion},
      {1335, m_pExclusion}, {1330, m_pAll1},   {1341, m_pAll2},       {1342, m_pAllMargin},
      {1336, m_pLabel1}, {1337, m_pLabel2},    {1338, m_pMarginLabel}, {1343, m_pAllMarginLabel}};
  for (const auto& [id, w] : controls) AddControl(id, w);
  AddOkCancel();
}

bool CContourBoundaryDlg::OnInitDialog() {
  const bool ok = plat::Dialog::OnInitDialog();
  using L = CMapConList;
  // Null means that no case below matched, and the label keeps the constructor's text, as with
  // height data of the region type.
  const char* first = nullptr;
  const char* second = nullptr;
  bool boundary = false;
  if (m_nDataType == L::dtHeight && m_nContourType == L::ctNormal) {
    first = "Contour height level (m) :", second = "Not used";
  } else if (m_nDataType == L::dtHeight && m_nContourType == L::ctStepped) {
    first = "Contour height left level (m) :", second = "Contour height right level (m) :";
  } else if (m_nDataType == L::dtRoughness && m_nContourType == L::ctRegion) {
    first = "Roughness height inside contour (m) :";
    second = "Interior height above ground level (m) :";
  } else if (m_nDataType == L::dtRoughness && m_nContourType == L::ctStepped) {
    first = "Roughness height left level (m) :", second = "Roughness height right level (m) :";
  } else if (m_nDataType == L::dtFeature) {
    first = second = "Not used";
  } else if (m_nDataType == L::dtBoundary) {
    first = "Roughness height inside contour (m) :";
    second = "Interior height above ground level (m) :";
    boundary = true;
  }
  if (first) m_pLabel1->setText(first);
  if (second) m_pLabel2->setText(second);
  for (QWidget* w : std::initializer_list<QWidget*>{m_pMarginLabel, m_pMargin, m_pInclusion,
                                                     m_pExclusion})
    w->setEnabled(boundary);
  // The margin's box needs both boundary data and the caller's permission; the boxes of the two
  // values need the permission alone.
  const bool all = m_bUseForAllAllowed != 0;
  m_pAllMargin->setEnabled(boundary && all);
  m_pAllMarginLabel->setEnabled(boundary && all);
  m_pAll1->setEnabled(all);
  m_pAll2->setEnabled(all);
  return ok;
}

// One routine serves both directions, as dx decides. m_nBoundaryKind is a position in the radio
// list, so exclusion must stay ahead of inclusion for 0 and 1 to keep their meaning.
void CContourBoundaryDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pValue1, m_dValue1);
  plat::DDX_Text(dx, m_pValue2, m_dValue2);
  plat::DDX_Text(dx, m_pMargin, m_dMargin);
  // Buttons in the template's order: exclusion (0), inclusion (1).
  plat::DDX_Radio(dx, {m_pExclusion, m_pInclusion}, m_nBoundaryKind);
  plat::DDX_Check(dx, m_pAll1, m_bAllValue1);
  plat::DDX_Check(dx, m_pAll2, m_bAllValue2);
  plat::DDX_Check(dx, m_pAllMargin, m_bAllMargin);
}

void CContourBoundaryDlg::OnSetDisplay() {
  if (m_nDataType == CMapConList::dtRoughness || m_nDataType == CMapConList::dtBoundary)
    m_Display.MakeRegion();
  // The display dialog works on copies, so a cancelled one leaves the for-all switch and the
  // region choice as they were.
  ContourDisplay display = m_Display;
  int32_t forAll = m_bDisplayForAll, region = m_nRegion;
  if (!EditContourDisplay(display, m_nDataType, m_nContourType, forAll, true, &region)) return;
  m_bDisplayChanged = 1;
  m_Display = display;
  m_bDisplayForAll = forAll;
  m_nRegion = region;
}

void CContourBoundaryDlg::OnOK() {
  // The check below reads m_dValue1, so the controls must be transferred first; if that fails the
  // dialog stays open.
  if (!UpdateData(true)) return;
  // Both limits apply to the first value: 0 is refused, 0.04 and 3.2 pass, and 3.3 is refused.
  // Height and feature data skip the check, so a level of 0 or 250 is accepted there.
  if (m_nDataType == CMapConList::dtRoughness || m_nDataType == CMapConList::dtBoundary) {
    const char* refusal = nullptr;
    if (m_dValue1 <= 0)
      refusal =
          "The roughness height must be greater than 0.\n\n"
          "If it is not roughness data then set the value to 0.04";
    else if (m_dValue1 > 3.2)
      refusal = "The roughness height must not be greater than 3.2";
    if (refusal) {
      plat::MessageBox(refusal);
      // Returning without EndDialog keeps the dialog open, with the cursor in the field to
      // correct.
      m_pValue1->setFocus();
      return;
    }
  }
  EndDialog(plat::IdOk);
}
