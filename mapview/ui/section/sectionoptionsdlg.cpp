/*
 * Edits the section's display settings and two font records in its own members, which the caller
 * fills before DoModal and takes back after OK. Checks, texts and radio choices pass through
 * DoDataExchange, while line types and widths, the curvature switches and the fonts are written by
 * their handlers as the user acts. Code that replaces m_Settings must therefore refresh the line
 * controls and the enabled states itself, besides calling UpdateData(false). Further buttons store
 * the whole set in the profile, load it back or return to the built-in values.
 */
#include "mapview/ui/section/sectionoptionsdlg.h"

#include "datadocs/project/qvproject.h"
#include "foundation/ui/colourbtn.h"
#include "foundation/ui/styles/linetypecombobox.h"
#include "foundation/ui/styles/linewidthcombobox.h"
#include "foundation/ui/styles/linewidthdialog.h"
#include "mapview/ui/section/qvfont.h"
#include "platform/ui/drawing/dc.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qvdlg {

CSectionOptionsDlg::CSectionOptionsDlg(QWidget* parent) : plat::Dialog(parent, "Options") {
  SetHelpId(496);
  // Gives every field a usable value for a caller that assigns no settings of its own.
  m_Settings.SetDefaults();
  QDialog* window = GetWindow();
  auto* layout = static_cast<QBoxLayout*>(window->layout());

  // Title and fonts.
  auto* titleBox = new QGroupBox("Title and fonts");
  auto* titleGrid = new QGridLayout(titleBox);
  m_pShowTitle = new QCheckBox("Show title :");
  m_pTitle = new QLineEdit;
  titleGrid->addWidget(m_pShowTitle, 0, 0);
  titleGrid->addWidget(m_pTitle, 0, 1, 1, 3);
  // The position is the value kept in m_nTitleJustify: left 0, middle 1, right 2. DoDataExchange
  // lists the buttons in the same order, so a change here needs the same change there.
  const char* justify[] = {"Justify left :", "middle :", "right :"};
  // The group makes its buttons exclude one another. It is a child of the window, which deletes
  // it.
  auto* justifyGroup = new QButtonGroup(window);
  for (int i = 0; i < 3; ++i) {
    m_pJustify[i] = new QRadioButton(justify[i]);
    justifyGroup->addButton(m_pJustify[i]);
    titleGrid->addWidget(m_pJustify[i], 1, 1 + i);
    AddControl(4995 + i, m_pJustify[i]);
  }
  m_pTitleFontButton = AddCommandButton(4993, "Title font", [this] { OnTitleFont(); });
  m_pLabelFontButton = AddCommandButton(4994, "Label font", [this] { OnLabelFont(); });
  titleGrid->addWidget(m_pTitleFontButton, 2, 1);
  titleGrid->addWidget(m_pLabelFontButton, 2, 2);
  layout->addWidget(titleBox);
  AddControl(4991, m_pShowTitle);
  AddControl(4992, m_pTitle);

  // Height axis.
  auto* heightBox = new QGroupBox("Height");
  auto* heightGrid = new QGridLayout(heightBox);
  m_pFalseZero = new QCheckBox("Use false zero for height at");
  m_pHeightZero = new QLineEdit;
  heightGrid->addWidget(m_pFalseZero, 0, 0);
  heightGrid->addWidget(m_pHeightZero, 0, 1);
  auto* scaleGroup = new QButtonGroup(window);
  // Index 0 or 1 is what m_nHeightScale holds, by the order in DoDataExchange.
  m_pHeightScale[0] = new QRadioButton("Fit height to window");
  m_pHeightScale[1] = new QRadioButton("Set height to same scale as distance");
  for (int i = 0; i < 2; ++i) {
    scaleGroup->addButton(m_pHeightScale[i]);
    heightGrid->addWidget(m_pHeightScale[i], 1 + i, 0, 1, 2);
    AddControl(4962 + i, m_pHeightScale[i]);
  }
  layout->addWidget(heightBox);
  AddControl(4960, m_pFalseZero);
  AddControl(4961, m_pHeightZero);

  // Lines 1 to 3.
  auto* linesBox = new QGroupBox("Lines");
  auto* linesGrid = new QGridLayout(linesBox);
  const char* lineNames[] = {"Landscape section :", "Line joining end heights :",
                             "Earth's curvature line :"};
  for (int i = 0; i < kEditedLines; ++i) {
    m_pLineShow[i] = new QCheckBox(lineNames[i]);
    m_pColour[i] = new CColourBtn;
    m_pColour[i]->setMinimumWidth(48);
    m_pStyle[i] = new CLineTypeComboBox;
    m_pWidth[i] = new CLineWidthComboBox;
    linesGrid->addWidget(m_pLineShow[i], i, 0);
    linesGrid->addWidget(m_pColour[i], i, 1);
    linesGrid->addWidget(m_pStyle[i], i, 2);
    linesGrid->addWidget(m_pWidth[i], i, 3);
    AddControl(4964 + i, m_pLineShow[i]);
    AddControl(4967 + i, m_pColour[i]);
    AddControl(4970 + i, m_pStyle[i]);
    AddControl(4973 + i, m_pWidth[i]);
    // The activated signal comes from the user's choice alone. RefreshLineControls can set the
    // current entry without running these handlers and writing the settings back.
    QObject::connect(m_pStyle[i], &QComboBox::activated, window, [this, i] { OnSelchangeStyle(i + 1); });
    QObject::connect(m_pWidth[i], &QComboBox::activated, window, [this, i] { OnSelchangeWidth(i + 1); });
  }
  layout->addWidget(linesBox);

  // Curvature and refraction.
  auto* earthBox = new QGroupBox("Earth's curvature");
  auto* earthGrid = new QGridLayout(earthBox);
  m_pEarthCurve = new QCheckBox("Include Earth's curvature");
  m_pEarthRadius = new QLineEdit;
  earthGrid->addWidget(m_pEarthCurve, 0, 0);
  earthGrid->addWidget(new QLabel("Earth radius (km) :"), 0, 1);
  earthGrid->addWidget(m_pEarthRadius, 0, 2);
  m_pEarthRefract = new QCheckBox("Include refraction using :");
  earthGrid->addWidget(m_pEarthRefract, 1, 0);
  auto* methodGroup = new QButtonGroup(window);
  // Index 0 is the factor and 1 the coefficient. OnRefractFactor, OnRefractCoefficient and
  // EnableCurvatureControls all rely on these numbers.
  m_pRMethod[0] = new QRadioButton("Refraction factor : ");
  m_pRMethod[1] = new QRadioButton("Refraction coefficient :");
  m_pRFactor = new QLineEdit;
  m_pRCoeff = new QLineEdit;
  for (int i = 0; i < 2; ++i) {
    methodGroup->addButton(m_pRMethod[i]);
    earthGrid->addWidget(m_pRMethod[i], 1 + i, 1);
    AddControl(4984 + i, m_pRMethod[i]);
  }
  earthGrid->addWidget(m_pRFactor, 1, 2);
  earthGrid->addWidget(m_pRCoeff, 2, 2);
  m_pFromProject =
      AddCommandButton(4982, "Reset the curvature from the project", [this] { OnResetFromProject(); });
  earthGrid->addWidget(m_pFromProject, 3, 0, 1, 3);
  layout->addWidget(earthBox);
  AddControl(4980, m_pEarthCurve);
  AddControl(4981, m_pEarthRadius);
  AddControl(4983, m_pEarthRefract);
  AddControl(4986, m_pRFactor);
  AddControl(4987, m_pRCoeff);
  // Setting a check box from code sends no clicked signal, so each method that loads new settings
  // into the controls also calls EnableCurvatureControls.
  QObject::connect(m_pEarthCurve, &QCheckBox::clicked, window, [this] { OnEarthCurve(); });
  QObject::connect(m_pEarthRefract, &QCheckBox::clicked, window, [this] { OnEarthRefract(); });
  QObject::connect(m_pRMethod[0], &QRadioButton::clicked, window, [this] { OnRefractFactor(); });
  QObject::connect(m_pRMethod[1], &QRadioButton::clicked, window, [this] { OnRefractCoefficient(); });

  // Stored defaults.
  auto* defaults = new QHBoxLayout;
  defaults->addWidget(AddCommandButton(4988, "Set as defaults", [this] { OnSetAsDefaults(); }));
  defaults->addWidget(
      AddCommandButton(4989, "Reset to present defaults", [this] { OnResetPresentDefaults(); }));
  defaults->addWidget(
      AddCommandButton(4990, "Reset to Quorvane defaults", [this] { OnResetQuorvaneDefaults(); }));
  layout->addLayout(defaults);
  AddOkCancel();
}

// Uses the font's own resolution so that a height put into the record suits the font it goes back
// to. The screen's serves when the caller has set no font.
int32_t CSectionOptionsDlg::TitlePixelsPerInch() const {
  return m_pTitleFont ? m_pTitleFont->m_nPixPerInch : qvmfc::ScreenPixelsPerInchY();
}

int32_t CSectionOptionsDlg::LabelPixelsPerInch() const {
  return m_pLabelFont ? m_pLabelFont->m_nPixPerInch : qvmfc::ScreenPixelsPerInchY();
}

bool CSectionOptionsDlg::OnInitDialog() {
  for (int i = 0; i < kEditedLines; ++i) {
    // The lists have to be filled before RefreshLineControls selects entries in them.
    m_pStyle[i]->Fill();
    m_pWidth[i]->Fill();
  }
  RefreshLineControls();
  if (m_pTitleFont) {
    // A font that has no record yet leaves m_TitleLogFont unchanged.
    if (m_pTitleFont->GetFont()) m_TitleLogFont = *m_pTitleFont->GetFont();
    // The size is read from the font and replaces what the caller put in m_nTitleSize. The colour
    // is not read here, so the caller has to set m_crTitle, and likewise m_crLabel for the labels.
    m_nTitleSize = m_pTitleFont->m_nPointSize;
  }
  if (m_pLabelFont) {
    if (m_pLabelFont->GetFont()) m_LabelLogFont = *m_pLabelFont->GetFont();
    m_nLabelSize = m_pLabelFont->m_nPointSize;
  }
  const bool shown = plat::Dialog::OnInitDialog();
  // No handler has run yet, so the first enabled state has to be set here.
  EnableCurvatureControls();
  return shown;
}

void CSectionOptionsDlg::DoDataExchange(plat::DataExchange* dx) {
  CSectionSettings& s = m_Settings;
  plat::DDX_Check(dx, m_pShowTitle, s.m_bShowTitle);
  plat::DDX_Text(dx, m_pTitle, s.m_strTitle);
  // Each limit check follows the exchange of its own field, because it tests the member which that
  // exchange has just filled.
  plat::DDV_MaxChars(dx, s.m_strTitle, 260);
  plat::DDX_Radio(dx, {m_pJustify[0], m_pJustify[1], m_pJustify[2]}, s.m_nTitleJustify);
  plat::DDX_Check(dx, m_pFalseZero, s.m_bFalseZero);
  plat::DDX_Text(dx, m_pHeightZero, s.m_nHeightZero);
  plat::DDV_MinMaxInt(dx, s.m_nHeightZero, 0, 100000);
  plat::DDX_Radio(dx, {m_pHeightScale[0], m_pHeightScale[1]}, s.m_nHeightScale);
  plat::DDX_Check(dx, m_pEarthCurve, s.m_bEarthCurve);
  plat::DDX_Check(dx, m_pEarthRefract, s.m_bEarthRefract);
  plat::DDX_Radio(dx, {m_pRMethod[0], m_pRMethod[1]}, s.m_nEarthRMethod);
  plat::DDX_Text(dx, m_pEarthRadius, s.m_nEarthRadKM);
  plat::DDV_MinMaxInt(dx, s.m_nEarthRadKM, 2, 10000);
  plat::DDX_Text(dx, m_pRFactor, s.m_dEarthRFactor);
  plat::DDV_MinMaxDouble(dx, s.m_dEarthRFactor, 0.1, 10.0);
  plat::DDX_Text(dx, m_pRCoeff, s.m_dEarthRCoeff);
  plat::DDV_MinMaxDouble(dx, s.m_dEarthRCoeff, 0.0, 0.499);
  // Only the show switches are exchanged; line types and widths are already in the settings
  // through OnSelchangeStyle and OnSelchangeWidth.
  for (int i = 0; i < kEditedLines; ++i)
    plat::DDX_Check(dx, m_pLineShow[i], s.m_Lines[i + 1].show);
  // The picked colours stay in the buttons until a save in which no earlier check has failed. In
  // the other direction they are shown by RefreshLineControls, not here.
  if (dx->m_bSaveAndValidate && !dx->Failed())
    for (int i = 0; i < kEditedLines; ++i) s.m_Lines[i + 1].colour = m_pColour[i]->m_crColour;
}

// Carries type, width and colour from the settings to the controls, the three things
// UpdateData(false) does not show.
void CSectionOptionsDlg::RefreshLineControls() {
  for (int i = 0; i < kEditedLines; ++i) {
    const SectionLineStyle& line = m_Settings.m_Lines[i + 1];
    m_pStyle[i]->SelectType(line.type);
    // An empty list has no entry to select, so it is left alone until OnInitDialog has filled it.
    if (m_pWidth[i]->count() > 0)
      m_pWidth[i]->setCurrentIndex(CLineWidthComboBox::EntryOfWidth(line.width));
    m_pColour[i]->m_crColour = line.colour;
    // m_crColour is a plain member, so the button does not know of the change until it is told to
    // repaint.
    m_pColour[i]->update();
  }
}

// Works from the members and not from the controls, so a handler has to write m_Settings before
// calling this. Switching curvature off greys the refraction controls but keeps their values,
// which return when it is switched on again.
void CSectionOptionsDlg::EnableCurvatureControls() {
  const CSectionSettings& s = m_Settings;
  const bool curve = s.m_bEarthCurve != 0;
  const bool refract = curve && s.m_bEarthRefract != 0;
  m_pEarthRadius->setEnabled(curve);
  m_pEarthRefract->setEnabled(curve);
  m_pRMethod[0]->setEnabled(refract);
  m_pRMethod[1]->setEnabled(refract);
  // With curvature and refraction on and method 1, the coefficient field is open and the factor
  // field greyed. With refraction off both are greyed, whatever the method.
  m_pRFactor->setEnabled(refract && s.m_nEarthRMethod == 0);
  m_pRCoeff->setEnabled(refract && s.m_nEarthRMethod == 1);
}

void CSectionOptionsDlg::OnTitleFont() {
  // The result needs no test: on Cancel the size and colour are unchanged, and the height is set
  // again for the same points at the font's resolution.
  qvmfc::ChooseFontAndColour(m_TitleLogFont, m_nTitleSize, TitlePixelsPerInch(), m_crTitle,
                             GetWindow());
}

void CSectionOptionsDlg::OnLabelFont() {
  qvmfc::ChooseFontAndColour(m_LabelLogFont, m_nLabelSize, LabelPixelsPerInch(), m_crLabel,
                             GetWindow());
}

void CSectionOptionsDlg::OnSelchangeStyle(int32_t line) {
  // The line number also indexes the control arrays at line - 1, so 0 would reach in front of
  // them.
  if (line < 1 || line > kEditedLines) return;
  m_Settings.m_Lines[line].type = CLineTypeComboBox::TypeOfEntry(m_pStyle[line - 1]->currentIndex());
}

void CSectionOptionsDlg::OnSelchangeWidth(int32_t line) {
  if (line < 1 || line > kEditedLines) return;
  CLineWidthDialog::ApplyWidthChoice(m_pWidth[line - 1]->currentIndex(),
                                     m_Settings.m_Lines[line].width, GetWindow());
}

void CSectionOptionsDlg::OnEarthCurve() {
  // Takes over this one switch without UpdateData(true), which would also run the range checks on
  // fields the user may still be filling in.
  m_Settings.m_bEarthCurve = m_pEarthCurve->isChecked() ? 1 : 0;
  EnableCurvatureControls();
}

void CSectionOptionsDlg::OnEarthRefract() {
  m_Settings.m_bEarthRefract = m_pEarthRefract->isChecked() ? 1 : 0;
  EnableCurvatureControls();
}

void CSectionOptionsDlg::OnRefractFactor() {
  m_Settings.m_nEarthRMethod = 0;
  EnableCurvatureControls();
}

void CSectionOptionsDlg::OnRefractCoefficient() {
  m_Settings.m_nEarthRMethod = 1;
  EnableCurvatureControls();
}

void CSectionOptionsDlg::OnResetFromProject() {
  if (!m_pProject) return;
  // The project supplies a coefficient and no factor, so the method changes to match. The factor
  // already entered stays in the settings for a later switch back.
  m_Settings.m_nEarthRMethod = 1;
  m_Settings.m_bEarthCurve = m_pProject->m_nEarthCurve;
  m_Settings.m_bEarthRefract = m_pProject->m_nEarthRefract;
  m_Settings.m_dEarthRCoeff = m_pProject->m_dEarthRCoeff;
  m_Settings.m_nEarthRadKM = m_pProject->m_nEarthRadiusKM;
  UpdateData(false);
  EnableCurvatureControls();
}

void CSectionOptionsDlg::OnSetAsDefaults() {
  // A value out of range ends the method before anything is written, so the profile keeps its
  // earlier defaults. The same call collects the line colours for saving.
  if (!UpdateData(true)) return;
  // Takes effect at once: cancelling the dialog afterwards does not bring the earlier defaults
  // back.
  m_Settings.Save();
  qvmfc::SaveFontSetting("Title", m_nTitleSize, m_TitleLogFont, m_crTitle);
  qvmfc::SaveFontSetting("Label", m_nLabelSize, m_LabelLogFont, m_crLabel);
}

void CSectionOptionsDlg::OnResetPresentDefaults() {
  m_Settings.Load();
  qvmfc::LoadFontSetting("Title", m_nTitleSize, m_TitleLogFont, m_crTitle);
  qvmfc::LoadFontSetting("Label", m_nLabelSize, m_LabelLogFont, m_crLabel);
  // The stored height belongs to the resolution in use when it was saved, so it is worked out
  // again from the points: 12 points at 96 pixels per inch give -16.
  m_TitleLogFont.lfHeight = -plat::MulDiv(m_nTitleSize, TitlePixelsPerInch(), 72);
  m_LabelLogFont.lfHeight = -plat::MulDiv(m_nLabelSize, LabelPixelsPerInch(), 72);
  RefreshLineControls();
  UpdateData(false);
  EnableCurvatureControls();
}

// Changes the members and controls; the profile gets these values only through a later
// OnSetAsDefaults.
void CSectionOptionsDlg::OnResetQuorvaneDefaults() {
  m_Settings.SetDefaults();
  m_crTitle = m_crLabel = 0;
  RefreshLineControls();
  m_nTitleSize = 12;
  m_nLabelSize = 10;
  qvmfc::CQVFont fresh;  // SetDefault
  fresh.m_nPointSize = 10;
  fresh.ApplyStyle();
  // One font object serves for both records, so the label's is copied while it is still at 10
  // points and normal weight. Taken after the title's steps, it would come out at 12 points and
  // bold.
  m_LabelLogFont = *fresh.GetFont();
  fresh.m_nPointSize = 12;
  fresh.ApplyStyle();
  fresh.m_nWeight = plat::FW_BOLD;
  fresh.ApplyStyle();
  // Both records carry heights for the resolution of this temporary font. After OK,
  // CSectionDlg::OnOptions applies the sizes 12 and 10 again at the window fonts' own resolution.
  m_TitleLogFont = *fresh.GetFont();
  UpdateData(false);
  EnableCurvatureControls();
}

}  // namespace qvdlg
