/*
 * Builds the general page of the page set-up and moves its values between controls, members and
 * the default printer settings. DoDataExchange is the one place where lengths are converted, so a
 * change of unit is a save in the old unit followed by a load in the new one. The printer methods
 * work on the members alone, so choices made on screen must have been saved with UpdateData(true)
 * before ApplyOrientation can pass them on.
 */
#include "mapview/ui/dialogs/pagesetupgen.h"

#include "mapview/ui/dialogs/chooseprintfont.h"
#include "platform/ui/printing/defaultprinter.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qvdlg {
namespace {

constexpr float kCmPerInch = 2.54f;

// The group makes its buttons exclusive but does not own them; a button gets its parent when its
// layout is attached to a widget.
QRadioButton* Radio(const char* text, QButtonGroup* group) {
  auto* r = new QRadioButton(text);
  group->addButton(r);
  return r;
}

}  // namespace

plat::LogFont PageSetupDefaultFont() {
  plat::LogFont lf;
  // A negative height asks for the character height instead of the cell height; at 20 twips to the
  // point, 200 make 10 points.
  lf.lfHeight = -200;
  lf.lfWeight = plat::FW_NORMAL;
  lf.lfCharSet = plat::ANSI_CHARSET;
  lf.lfPitchAndFamily = plat::FIXED_PITCH | plat::FF_MODERN;
  plat::SetFaceName(lf, "Courier New");
  return lf;
}

CPageSetupGen::CPageSetupGen() : plat::PropertyPage("Location and Margins") {
  m_font = PageSetupDefaultFont();
  QDialog* w = GetWindow();
  auto* layout = static_cast<QVBoxLayout*>(w->layout());
  auto* top = new QHBoxLayout;

  auto* where = new QGroupBox("Location of printout");
  auto* grid = new QGridLayout(where);
  auto* locations = new QButtonGroup(w);
  // The order of the names is the meaning of m_nLocation, since DDX_Radio gets the buttons in the
  // same order: the default 4 is "Centre", and 5 is "Right" in row 1, column 2, with id 4066.
  const char* names[9] = {"Top Left", "Top",    "Top Right",   "Left",        "Centre",
                          "Right",    "Bottom Left", "Bottom", "Bottom Right"};
  for (int i = 0; i < 9; ++i) {
    m_location[static_cast<size_t>(i)] = Radio(names[i], locations);
    grid->addWidget(m_location[static_cast<size_t>(i)], i / 3, i % 3);
    AddControl(4061 + i, m_location[static_cast<size_t>(i)]);
  }
  top->addWidget(where);

  auto* margins = new QGroupBox("Margins");
  auto* form = new QGridLayout(margins);
  auto edit = [&](int id, const char* label, int row, int col) {
    auto* e = new QLineEdit;
    // Each logical column takes two grid columns, label then field, so col 1 uses 2 and 3. The
    // unit buttons below sit in 1 and 3, under the fields.
    form->addWidget(new QLabel(label), row, col * 2);
    form->addWidget(e, row, col * 2 + 1);
    AddControl(id, e);
    return e;
  };
  m_pMargTop = edit(4070, "Top:", 0, 0);
  m_pMargBottom = edit(4071, "Bottom:", 1, 0);
  m_pMargLeft = edit(4072, "Left:", 0, 1);
  m_pMargRight = edit(4073, "Right:", 1, 1);
  m_pHeadLocation = edit(4080, "Header from top edge:", 2, 0);
  m_pFootLocation = edit(4081, "Footer from bottom edge:", 2, 1);
  auto* units = new QButtonGroup(w);
  m_pInches = Radio("Inches", units);
  m_pCms = Radio("Cms", units);
  form->addWidget(m_pInches, 3, 1);
  form->addWidget(m_pCms, 3, 3);
  AddControl(4077, m_pInches);
  AddControl(4078, m_pCms);
  top->addWidget(margins);
  layout->addLayout(top);

  auto* bottom = new QHBoxLayout;
  auto* scale = new QGroupBox("Scaling");
  auto* scaleGrid = new QGridLayout(scale);
  auto* modes = new QButtonGroup(w);
  m_pAdjust = Radio("Adjust to", modes);
  m_pFit = Radio("Fit to page", modes);
  m_pScale = new QLineEdit;
  scaleGrid->addWidget(m_pAdjust, 0, 0);
  scaleGrid->addWidget(m_pScale, 0, 1);
  scaleGrid->addWidget(new QLabel("% normal size"), 0, 2);
  scaleGrid->addWidget(m_pFit, 1, 0);
  AddControl(4075, m_pAdjust);
  AddControl(4074, m_pFit);
  AddControl(4076, m_pScale);
  bottom->addWidget(scale);

  auto* orientation = new QGroupBox("Orientation");
  auto* orientRow = new QVBoxLayout(orientation);
  auto* orients = new QButtonGroup(w);
  m_pPortrait = Radio("Portrait", orients);
  m_pLandscape = Radio("Landscape", orients);
  orientRow->addWidget(m_pPortrait);
  orientRow->addWidget(m_pLandscape);
  AddControl(4082, m_pPortrait);
  AddControl(4083, m_pLandscape);
  bottom->addWidget(orientation);

  auto* other = new QVBoxLayout;
  auto* borderRow = new QHBoxLayout;
  m_pBorder = new QLineEdit;
  borderRow->addWidget(new QLabel("Border line width (0 = none):"));
  borderRow->addWidget(m_pBorder);
  AddControl(4079, m_pBorder);
  other->addLayout(borderRow);
  m_pFont = new QPushButton("Select Font");
  m_pFont->setAutoDefault(false);
  AddControl(4084, m_pFont);
  other->addWidget(m_pFont);
  bottom->addLayout(other);
  layout->addLayout(bottom);

  QObject::connect(m_pFont, &QPushButton::clicked, w, [this] { OnSelectFont(); });
  // These handlers hang on clicked, which setChecked does not emit, so loading the page cannot
  // start a unit change.
  QObject::connect(m_pInches, &QAbstractButton::clicked, w, [this] { OnInches(); });
  QObject::connect(m_pCms, &QAbstractButton::clicked, w, [this] { OnCentimetres(); });
  QObject::connect(m_pAdjust, &QAbstractButton::clicked, w, [this] { OnScaleMode(); });
  QObject::connect(m_pFit, &QAbstractButton::clicked, w, [this] { OnScaleMode(); });
}

bool CPageSetupGen::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  // The member decides here; later clicks go through OnScaleMode, which asks the button because
  // the member changes only on a save.
  m_pScale->setEnabled(m_nFitToPage == 0);
  m_bInitialised = true;
  return true;
}

// The members always hold centimetres; m_bInches says what the fields show, so leaving
// the page, cancelling or saving never takes inch values for centimetres.
void CPageSetupGen::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {m_location.begin(), m_location.end()}, m_nLocation);
  // Only a load changes the unit shown. During a save the unit button may already be on the new
  // unit while the fields still hold numbers in the old one, so m_bInches has to keep its value
  // until the fields are rewritten.
  if (!dx->m_bSaveAndValidate) m_bInches = m_nMargUnits == 0 ? 1 : 0;
  const float factor = m_bInches ? kCmPerInch : 1.0f;
  // The limit is 100 cm in either unit, which reads as about 39.37 when inches are shown.
  const float most = 100.0f / factor;
  auto length = [&](QLineEdit* e, float& cm) {
    // With inches shown, 2.54 cm appears as 1, and a typed 2 is stored as 5.08 cm. After a failure
    // in the same pass the member keeps its earlier value.
    float shown = cm / factor;
    plat::DDX_Text(dx, e, shown);
    plat::DDV_MinMaxFloat(dx, shown, 0.0f, most);
    if (dx->m_bSaveAndValidate && !dx->Failed()) cm = shown * factor;
  };
  length(m_pMargBottom, m_fMargBottom);
  length(m_pMargLeft, m_fMargLeft);
  length(m_pMargRight, m_fMargRight);
  length(m_pMargTop, m_fMargTop);
  plat::DDX_Text(dx, m_pBorder, m_nBorder);
  plat::DDV_MinMaxInt(dx, m_nBorder, 0, 100);
  // The percentage is exchanged and range checked in both scaling modes, also while its field is
  // disabled.
  plat::DDX_Text(dx, m_pScale, m_nScale);
  plat::DDV_MinMaxInt(dx, m_nScale, 1, 1000);
  plat::DDX_Radio(dx, {m_pInches, m_pCms}, m_nMargUnits);
  length(m_pHeadLocation, m_fHeadLocation);
  length(m_pFootLocation, m_fFootLocation);
  plat::DDX_Radio(dx, {m_pPortrait, m_pLandscape}, m_nOrientation);
  plat::DDX_Radio(dx, {m_pAdjust, m_pFit}, m_nFitToPage);
}

void CPageSetupGen::OnInches() {
  if (m_bInches) return;
  // The save still converts with the old unit and also picks up the new m_nMargUnits; the load
  // then switches m_bInches and rewrites the fields. If the save fails, the fields and m_bInches
  // stay as they are, so the typed text is not read in the wrong unit.
  if (!UpdateData(true)) return;
  UpdateData(false);
}

void CPageSetupGen::OnCentimetres() {
  if (!m_bInches) return;
  if (!UpdateData(true)) return;
  UpdateData(false);
}

void CPageSetupGen::OnScaleMode() { m_pScale->setEnabled(m_pAdjust->isChecked()); }

// The font bypasses DoDataExchange: the chooser is given m_font directly.
void CPageSetupGen::OnSelectFont() { ChoosePrintFont(m_font, GetWindow()); }

int32_t CPageSetupGen::ApplyOrientation() {
  // The field counts from 0 and the printer from 1, so landscape is 1 here and 2 there.
  if (plat::DefaultPrinter()) plat::SetDefaultOrientation(m_nOrientation == 1 ? 2 : 1);
  return m_nOrientation;
}

int32_t CPageSetupGen::ExchangePaperSize(int read) {
  if (!plat::DefaultPrinter()) {
    if (m_nPaperSize == 0) m_nPaperSize = 9;
    return m_nPaperSize;
  }
  if (read) {
    m_nPaperSize = plat::GetDefaultPaperSize();
  } else {
    // A field of 0 sends 9 to the printer but stays 0 itself, unlike the branch without printer
    // settings.
    plat::SetDefaultPaperSize(m_nPaperSize != 0 ? m_nPaperSize : 9);
  }
  return m_nPaperSize;
}

void CPageSetupGen::TakePrinterSetup() {
  if (!plat::DefaultPrinter()) return;
  // Only the members change; the orientation buttons follow at the next UpdateData(false).
  m_nOrientation = plat::GetDefaultOrientation() == 2 ? 1 : 0;
  ExchangePaperSize(1);
}

}  // namespace qvdlg
