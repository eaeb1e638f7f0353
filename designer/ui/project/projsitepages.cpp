/*
 * Builds four tabs of the project sheet and moves their values between member variables and Qt
 * fields, checking ranges and asking about implausible combinations on the way in.
 * UpdateData(false) runs a page's DoDataExchange to show the members, and UpdateData(true) runs it
 * to read and check the fields. Pages reach each other through GetProjSheet(): the title page
 * copies from the hidden new-project page, and the longitude page compares its reference point
 * with the site page's extents. The site page may hold its extents relative to the origins while
 * it is active, so OnSetActive and OnKillActive must stay paired. The Earth page also exchanges
 * defaults with the EARTH section of the profile.
 */
#include "designer/ui/project/projsitepages.h"

#include "designer/projectrules.h"
#include "designer/ui/dialogs/fieldcheck.h"
#include "designer/ui/project/projnewsheet.h"
#include "platform/messagebox.h"
#include "platform/registry.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Relies on the dialog window already having a QVBoxLayout, since the cast is unchecked. Adding
// the grid to that layout passes ownership to Qt, which is why no page deletes its grid or
// widgets.
QGridLayout* PageGrid(plat::Dialog& page) {
  auto* grid = new QGridLayout;
  static_cast<QVBoxLayout*>(page.GetWindow()->layout())->addLayout(grid);
  return grid;
}

// A labelled edit in the next row of a grid, registered under its control id.
QLineEdit* AddEdit(plat::Dialog& page, QGridLayout* grid, const char* label, int id, int row,
                   int column = 0) {
  // The label takes the given column and the edit the one after it, so two edits on one row need
  // columns 0 and 2.
  auto* edit = new QLineEdit;
  grid->addWidget(new QLabel(label), row, column);
  grid->addWidget(edit, row, column + 1);
  page.AddControl(id, edit);
  return edit;
}

// Yes returns true and leaves the exchange alone. Any other answer marks the field, fails the
// exchange and returns false; Fail() comes back normally, so the caller must return itself before
// asking anything further.
bool Ask(plat::DataExchange* dx, QWidget* field, const std::string& text) {
  if (plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes)
    return true;
  dx->PrepareCtrl(field);
  dx->Fail();
  return false;
}

}  // namespace

// The derived pages that override this call it first. A page without a sheet skips the button text
// and gets only the base initialisation.
bool CProjPage::OnInitDialog() {
  if (CProjNewSheet* sheet = GetProjSheet(); sheet && sheet->m_bWizardMode)
    sheet->SetFinishText("OK");
  return plat::PropertyPage::OnInitDialog();
}

// --- Project Title ----------------------------------------------------------------------

CProjEditPage::CProjEditPage() : CProjPage("Project Title") {
  SetHelpId(311);
  QGridLayout* grid = PageGrid(*this);
  m_pLocation = new QLabel;
  m_pProjectId = new QLabel;
  m_pAbbreviation = new QLabel;
  m_pTitle = new QLineEdit;
  // The same limit of 260 is checked again in DoDataExchange, so the two must change together.
  m_pTitle->setMaxLength(260);
  m_pAutoNames = new QCheckBox("Automatic file names");
  grid->addWidget(new QLabel("Directory :"), 0, 0);
  grid->addWidget(m_pLocation, 0, 1);
  grid->addWidget(new QLabel("Project Identifier :"), 1, 0);
  grid->addWidget(m_pProjectId, 1, 1);
  grid->addWidget(new QLabel("Abbreviation :"), 2, 0);
  grid->addWidget(m_pAbbreviation, 2, 1);
  grid->addWidget(new QLabel("Title :"), 3, 0);
  grid->addWidget(m_pTitle, 3, 1);
  grid->addWidget(m_pAutoNames, 4, 1);
  AddControl(3101, m_pLocation);
  AddControl(3103, m_pProjectId);
  AddControl(3112, m_pAbbreviation);
  AddControl(3111, m_pTitle);
  AddControl(3113, m_pAutoNames);
}

CProjEditPage::~CProjEditPage() = default;

bool CProjEditPage::OnInitDialog() {
  CProjPage::OnInitDialog();
  // The box is hidden but still takes part in DoDataExchange, so m_nAutoFileNames passes through
  // the page unchanged.
  m_pAutoNames->hide();
  return true;
}

bool CProjEditPage::OnSetActive() {
  CProjPage::OnSetActive();
  // Copied on each activation, so the labels follow the sheet's current values; without a sheet
  // the page keeps its own strings.
  if (CProjNewSheet* sheet = GetProjSheet()) {
    m_strLocation = sheet->m_newPage.m_strLocation;
    m_strProjectId = sheet->m_newPage.m_strProjectId;
  }
  UpdateData(false);
  return true;
}

void CProjEditPage::DoDataExchange(plat::DataExchange* dx) {
  // The three labels cannot be edited, so they are filled when loading and never read back.
  if (!dx->m_bSaveAndValidate) {
    plat::DDX_Text(dx, m_pLocation, m_strLocation);
    plat::DDX_Text(dx, m_pProjectId, m_strProjectId);
    plat::DDX_Text(dx, m_pAbbreviation, m_strAbbreviation);
  }
  plat::DDX_Text(dx, m_pTitle, m_strTitle);
  plat::DDV_MaxChars(dx, m_strTitle, 260);
  plat::DDX_Check(dx, m_pAutoNames, m_nAutoFileNames);
}

// --- Wind Farm Site Region ----------------------------------------------------------------

CProjSitePage::CProjSitePage() : CProjPage("Wind Farm Site Region") {
  SetHelpId(312);
  QGridLayout* grid = PageGrid(*this);
  m_pNorth = AddEdit(*this, grid, "North:", 3124, 0, 2);
  m_pWest = AddEdit(*this, grid, "West:", 3121, 1, 0);
  m_pEast = AddEdit(*this, grid, "East:", 3123, 1, 2);
  m_pSouth = AddEdit(*this, grid, "South:", 3122, 2, 2);
  m_pOriginX = AddEdit(*this, grid, "West-East origin:", 3126, 3, 0);
  m_pOriginY = AddEdit(*this, grid, "South-North origin:", 3127, 3, 2);
  m_pSpacing = AddEdit(*this, grid, "Grid spacing (m):", 3125, 4, 0);
  m_pShowRelative = new QCheckBox("Show relative to origin");
  grid->addWidget(m_pShowRelative, 4, 2, 1, 2);
  AddControl(3128, m_pShowRelative);
  // Qt emits clicked only for user action, not for setChecked, so OnShowRelative can set the box
  // itself without being called again.
  QObject::connect(m_pShowRelative, &QCheckBox::clicked, GetWindow(), [this] { OnShowRelative(); });
}

CProjSitePage::~CProjSitePage() = default;

bool CProjSitePage::OnInitDialog() {
  CProjPage::OnInitDialog();
  // This box is not part of DoDataExchange, so code that changes m_bShowRelative has to update it
  // by hand.
  m_pShowRelative->setChecked(m_bShowRelative != 0);
  return true;
}

// A sign of -1 turns absolute extents into relative ones and 1 turns them back. m_bRelativeNow is
// left untouched, so each caller must update it together with the shift.
void CProjSitePage::ShiftExtents(int sign) {
  m_nWest += sign * m_nOriginX;
  m_nEast += sign * m_nOriginX;
  m_nSouth += sign * m_nOriginY;
  m_nNorth += sign * m_nOriginY;
}

bool CProjSitePage::OnSetActive() {
  CProjPage::OnSetActive();
  // The m_bRelativeNow test stops a second activation from subtracting the origins twice. With
  // west 302000 and origin 300000, the field shows 2000.
  if (m_bShowRelative && !m_bRelativeNow) {
    ShiftExtents(-1);
    m_bRelativeNow = true;
  }
  UpdateData(false);
  return true;
}

bool CProjSitePage::OnKillActive() {
  // The fields must be read before the shift, because they show relative numbers and would
  // otherwise overwrite the absolute ones. The shift then uses the origin just typed: relative
  // west 2000 with the origin changed from 300000 to 310000 is stored as 312000, so editing the
  // origin moves the region.
  if (!UpdateData(true)) return false;
  if (m_bRelativeNow) {
    ShiftExtents(1);
    m_bRelativeNow = false;
  }
  return true;
}

void CProjSitePage::DoDataExchange(plat::DataExchange* dx) {
  if (!dx->m_bSaveAndValidate) m_dSpacing = SpacingHundredths(m_dSpacing);
  // The exchange works on a copy, and the members change only after every check has passed. A
  // refused entry therefore leaves the last accepted region in place.
  RegionValues v{m_nWest, m_nSouth, m_nEast, m_nNorth, m_nOriginX, m_nOriginY, m_dSpacing};
  ExchangeRegionFields(
      dx, {m_pWest, m_pSouth, m_pEast, m_pNorth, m_pOriginX, m_pOriginY, m_pSpacing}, v);
  const int32_t west = v.west, south = v.south, east = v.east, north = v.north;
  const int32_t ox = v.originX, oy = v.originY;
  double spacing = v.spacing;
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  // Applied to the typed spacing before the region check, so the value checked is the value
  // stored.
  spacing = SpacingHundredths(spacing);
  // The extents may be relative at this point, so the check is given the origins and the flag as
  // well. Field 1 puts the focus on West, any other refusal on South.
  if (RegionRefusal r =
          CheckRegionExtents(west, south, east, north, ox, oy, m_bRelativeNow, spacing))
    return RefuseField(dx, r.field == 1 ? m_pWest : m_pSouth, r.text);
  m_nWest = west;
  m_nSouth = south;
  m_nEast = east;
  m_nNorth = north;
  m_nOriginX = ox;
  m_nOriginY = oy;
  m_dSpacing = spacing;
  // The whole-metre copy is rounded to nearest: 50.25 gives 50 and 25.5 gives 26.
  m_nSpacing = static_cast<int32_t>(spacing + 0.5);
}

void CProjSitePage::OnShowRelative() {
  // Typed values must be stored before the shift, or the reload at the end would discard them. Qt
  // has already flipped the box by now, so a refusal has to set it back.
  if (!UpdateData(true)) {
    m_pShowRelative->setChecked(m_bShowRelative != 0);
    return;
  }
  // Ticking subtracts the origins and unticking adds them. Relative west 2000 with origin 300000
  // becomes 302000, and both flags flip with it.
  ShiftExtents(m_bRelativeNow ? 1 : -1);
  m_bRelativeNow = !m_bRelativeNow;
  m_bShowRelative = m_bShowRelative ? 0 : 1;
  m_pShowRelative->setChecked(m_bShowRelative != 0);
  UpdateData(false);
}

// --- Longitude and Latitude ----------------------------------------------------------------

CProjLongLatPage::CProjLongLatPage() : CProjPage("Longitude and Latitude") {
  SetHelpId(318);
  QGridLayout* grid = PageGrid(*this);
  grid->addWidget(new QLabel("Degrees"), 0, 1);
  grid->addWidget(new QLabel("Minutes"), 0, 2);
  grid->addWidget(new QLabel("Seconds"), 0, 3);
  grid->addWidget(new QLabel("Latitude (negative south):"), 1, 0);
  grid->addWidget(new QLabel("Longitude (negative west):"), 2, 0);
  m_pLatDeg = new QLineEdit;
  m_pLatMin = new QLineEdit;
  m_pLatSec = new QLineEdit;
  m_pLongDeg = new QLineEdit;
  m_pLongMin = new QLineEdit;
  m_pLongSec = new QLineEdit;
  const std::pair<QLineEdit*, int> cells[] = {{m_pLatDeg, 3185},  {m_pLatMin, 3186},
                                              {m_pLatSec, 3187},  {m_pLongDeg, 3182},
                                              {m_pLongMin, 3183}, {m_pLongSec, 3184}};
  // Latitude fills grid row 1 and longitude row 2, with degrees, minutes and seconds across. For i
  // = 4 the cell is row 2, column 2: longitude minutes.
  for (int i = 0; i < 6; ++i) {
    grid->addWidget(cells[i].first, 1 + i / 3, 1 + i % 3);
    AddControl(cells[i].second, cells[i].first);
  }
  m_pTrueDirection = AddEdit(*this, grid, "Grid north to true north (degrees clockwise):", 3188, 3);
  m_pRefEast = AddEdit(*this, grid, "Reference point east (m):", 3180, 4);
  m_pRefNorth = AddEdit(*this, grid, "Reference point north (m):", 3181, 5);
  m_pTimeZone = AddEdit(*this, grid, "Time zone (hours ahead of UTC):", 3189, 6);
}

CProjLongLatPage::~CProjLongLatPage() = default;

void CProjLongLatPage::DoDataExchange(plat::DataExchange* dx) {
  // The sign sits on the first part that is not zero, so the later parts may be negative
  // only when the earlier ones are zero.
  auto angle = [dx](QLineEdit* d, QLineEdit* m, QLineEdit* s, int32_t& deg, int32_t& min,
                    double& sec, int32_t limit) {
    // Each part's lower limit depends on the parts before it, so they must be exchanged in this
    // order. Half a degree south is 0, -30, 0; three and a half degrees south is -3, 30, 0, and
    // -3, -30 is refused.
    plat::DDX_Text(dx, d, deg);
    plat::DDV_MinMaxInt(dx, deg, -limit, limit);
    plat::DDX_Text(dx, m, min);
    plat::DDV_MinMaxInt(dx, min, deg == 0 ? -59 : 0, 59);
    plat::DDX_Text(dx, s, sec);
    plat::DDV_MinMaxDouble(dx, sec, deg == 0 && min == 0 ? -59.999 : 0.0, 59.999);
  };
  // A limit of 89 whole degrees keeps the latitude short of the pole, at most 89 degrees 59
  // minutes 59.999 seconds.
  angle(m_pLatDeg, m_pLatMin, m_pLatSec, m_nLatitudeDeg, m_nLatitudeMin, m_dLatitudeSec, 89);
  angle(m_pLongDeg, m_pLongMin, m_pLongSec, m_nLongitudeDeg, m_nLongitudeMin, m_dLongitudeSec, 180);
  plat::DDX_Text(dx, m_pTrueDirection, m_dTrueDirection);
  plat::DDV_MinMaxDouble(dx, m_dTrueDirection, -180.0, 180.0);
  plat::DDX_Text(dx, m_pRefEast, m_nReferenceEast);
  plat::DDV_MinMaxInt(dx, m_nReferenceEast, 0, 100000000);
  plat::DDX_Text(dx, m_pRefNorth, m_nReferenceNorth);
  plat::DDV_MinMaxInt(dx, m_nReferenceNorth, 0, 100000000);
  plat::DDX_Text(dx, m_pTimeZone, m_dTimeZone);
  plat::DDV_MinMaxDouble(dx, m_dTimeZone, -12.0, 12.0);
  // The questions are asked only when storing and only once all ranges hold; loading the page must
  // not raise them.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;

  // Only the whole degrees of longitude are used. A difference of exactly one hour passes without
  // a question.
  if (std::fabs(ImpliedTimeZone(m_nLongitudeDeg) - m_dTimeZone) > 1.0 &&
      !Ask(dx, m_pLongDeg,
           "The difference between the longitude and time zone is greater than 1 "
           "hour.\n\nContinue?"))
    return;
  if (CProjNewSheet* sheet = GetProjSheet()) {
    const CProjSitePage& site = sheet->m_sitePage;
    // The sum is formed in 64 bits so that two large coordinates cannot overflow. The site extents
    // are absolute here once that page's OnKillActive has run. West 300000 and east 302000 give
    // 301000, so a reference east of 321000 passes and 321001 asks.
    const int64_t cx = (int64_t{site.m_nWest} + site.m_nEast) / 2;
    const int64_t cy = (int64_t{site.m_nSouth} + site.m_nNorth) / 2;
    // A reference point at 0, 0 skips the distance question and is left to the two questions
    // below.
    const bool atZero = m_nReferenceEast == 0 && m_nReferenceNorth == 0;
    if (!atZero &&
        (std::llabs(m_nReferenceEast - cx) > 20000 || std::llabs(m_nReferenceNorth - cy) > 20000) &&
        !Ask(dx, m_pRefEast,
             "The reference point is more than 20km from the centre of the site "
             "region.\n\nContinue?"))
      return;
  }
  // Any non-zero part counts as a position having been entered; with all three at zero, the
  // matching zero reference coordinate is accepted silently.
  const bool latitude = m_nLatitudeDeg != 0 || m_nLatitudeMin != 0 || m_dLatitudeSec != 0;
  const bool longitude = m_nLongitudeDeg != 0 || m_nLongitudeMin != 0 || m_dLongitudeSec != 0;
  if (m_nReferenceNorth == 0 && latitude &&
      !Ask(dx, m_pRefNorth,
           "The reference point northing is zero and should normally be inside the site region.\n\n"
           "Continue?"))
    return;
  // The answer needs no test because nothing follows; Ask has already failed the exchange on No.
  if (m_nReferenceEast == 0 && longitude)
    Ask(dx, m_pRefEast,
        "The reference point easting is zero should normally be inside the site "
        "region.\n\nContinue?");
}

// --- Earth's Radius ----------------------------------------------------------------------

CProjEarthPage::CProjEarthPage() : CProjPage("Earth's Radius") {
  SetHelpId(319);
  QGridLayout* grid = PageGrid(*this);
  m_pCurve = new QCheckBox("Include the Earth's curvature");
  m_pRefract = new QCheckBox("Include atmospheric refraction");
  grid->addWidget(m_pCurve, 0, 0, 1, 2);
  m_pRadius = AddEdit(*this, grid, "Earth's radius (km):", 3191, 1);
  grid->addWidget(m_pRefract, 2, 0, 1, 2);
  m_pCoeff = AddEdit(*this, grid, "Refraction coefficient:", 3192, 3);
  AddControl(3190, m_pCurve);
  AddControl(3193, m_pRefract);
  grid->addWidget(AddCommandButton(3194, "Reset to Quorvane defaults", [this] { OnReset(); }), 4,
                  0);
  grid->addWidget(AddCommandButton(3195, "Save as Quorvane defaults", [this] { OnSaveDefaults(); }),
                  4, 1);
  // The click flips the member directly rather than calling UpdateData(true), so a half-typed
  // radius or coefficient is not checked just because a box was clicked.
  QObject::connect(m_pCurve, &QCheckBox::clicked, GetWindow(), [this] {
    m_nEarthCurve = m_nEarthCurve ? 0 : 1;
    EnableControls();
  });
  QObject::connect(m_pRefract, &QCheckBox::clicked, GetWindow(), [this] {
    m_nEarthRefract = m_nEarthRefract ? 0 : 1;
    EnableControls();
  });
}

CProjEarthPage::~CProjEarthPage() = default;

bool CProjEarthPage::OnInitDialog() {
  CProjPage::OnInitDialog();
  // The coefficient stands for the whole set: if it is missing, all four entries are written,
  // replacing any that exist. The page's own members are not changed here.
  if (plat::GetProfileString("EARTH", "EarthRCoeff").empty()) {
    plat::WriteProfileInt("EARTH", "EarthCurve", 1);
    plat::WriteProfileInt("EARTH", "EarthRefract", 0);
    plat::WriteProfileInt("EARTH", "EarthRadKM", 6370);
    plat::WriteProfileString("EARTH", "EarthRCoeff", "0.0750");
  }
  EnableControls();
  return true;
}

bool CProjEarthPage::OnKillActive() { return UpdateData(true); }

void CProjEarthPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, m_pCurve, m_nEarthCurve);
  plat::DDX_Check(dx, m_pRefract, m_nEarthRefract);
  plat::DDX_Text(dx, m_pRadius, m_nEarthRadiusKM);
  plat::DDV_MinMaxInt(dx, m_nEarthRadiusKM, 2000, 10000);
  plat::DDX_Text(dx, m_pCoeff, m_dEarthRCoeff);
  plat::DDV_MinMaxDouble(dx, m_dEarthRCoeff, 0.0, 0.5);
}

// Refraction depends on curvature, so switching curvature off disables the other three controls,
// and the coefficient needs both. Must be called after any change to either flag.
void CProjEarthPage::EnableControls() {
  m_pRadius->setEnabled(m_nEarthCurve != 0);
  m_pRefract->setEnabled(m_nEarthCurve != 0);
  m_pCoeff->setEnabled(m_nEarthCurve != 0 && m_nEarthRefract != 0);
}

void CProjEarthPage::OnReset() {
  m_nEarthCurve = plat::GetProfileInt("EARTH", "EarthCurve", 1);
  m_nEarthRefract = plat::GetProfileInt("EARTH", "EarthRefract", 0);
  m_nEarthRadiusKM = plat::GetProfileInt("EARTH", "EarthRadKM", 6370);
  const std::string coeff = plat::GetProfileString("EARTH", "EarthRCoeff");
  double value = 0.075;
  // A missing or unreadable coefficient falls back to 0.075, the number form of the default text
  // written in OnInitDialog.
  if (coeff.empty() || std::sscanf(coeff.c_str(), "%lf", &value) != 1) value = 0.075;
  m_dEarthRCoeff = value;
  UpdateData(false);
  EnableControls();
}

void CProjEarthPage::OnSaveDefaults() {
  // The values are taken even when one is out of range.
  UpdateData(true);
  plat::WriteProfileInt("EARTH", "EarthCurve", m_nEarthCurve);
  plat::WriteProfileInt("EARTH", "EarthRefract", m_nEarthRefract);
  plat::WriteProfileInt("EARTH", "EarthRadKM", m_nEarthRadiusKM);
  char text[32];
  // The profile keeps four decimals, so 0.07512 is saved as 0.0751 and comes back as that on
  // reset.
  std::snprintf(text, sizeof text, "%.4f", m_dEarthRCoeff);
  plat::WriteProfileString("EARTH", "EarthRCoeff", text);
}
