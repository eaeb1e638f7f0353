/*
 * Builds and runs the tabbed sheet through which a radar run's parameters or its display are
 * edited. CQvEchoSheet::Prepare chooses the pages from the data's kind, and they all work by
 * reference on one CQvEchoSheetData, moving values in and out in DoDataExchange. Some pages check
 * a copy before they store it, while others, and the font, radar list and circle buttons, write
 * straight into the data. The data can therefore have changed even when Run returns false. The
 * CRun pages hold what is not tied to the radar's data and reach their values through references
 * or pointers.
 */
#include "radar/ui/sheet/qvechosheet.h"

#include "radar/ui/sheet/radarsmalldialogs.h"

#include "radar/radardata.h"
#include "radar/ui/map/echooverlays.h"
#include "radar/ui/sheet/radarselectdlg.h"

#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "foundation/ui/colourbtn.h"
#include "foundation/ui/fontdialog.h"
#include "foundation/ui/styles/areatypecombobox.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The cast is unchecked: it holds only while a page's window is laid out by a QVBoxLayout.
QVBoxLayout* PageLayout(plat::Dialog& page) {
  return static_cast<QVBoxLayout*>(page.GetWindow()->layout());
}

// An empty folder setting leaves the current folder alone. Run calls this before and after the
// sheet, so a folder change made while the sheet is open does not outlast it.
void ProjectFolder() {
  const std::string folder = GetGlobalVars().GetFolder("Project");
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

}  // namespace

// The font changes only on OK; Cancel returns false and leaves it untouched. A font without a
// LogFont starts the dialog from a default one.
bool ChooseRunFont(qvmfc::CQVFont& font, QWidget* parent) {
  plat::LogFont lf;
  if (font.GetFont()) lf = *font.GetFont();
  qvdlg::CFontDialog dlg(lf, font.m_crColour, parent);
  if (dlg.DoModal() != plat::IdOk) return false;
  font.SetFont(dlg.GetLogFont());
  font.m_crColour = dlg.GetColor();
  return true;
}

// Fails a save over a problem that a single field's range check cannot see. It keeps quiet if the
// exchange has already failed, so one save does not bring up a second message, and it names the
// control to the exchange before failing it.
void CRunSheetPage::Refuse(plat::DataExchange* dx, const CQvEchoPageProblem& p) {
  if (!p || dx->Failed()) return;
  plat::MessageBox(p.message);
  dx->PrepareCtrl(GetDlgItem(p.control));
  dx->Fail();
}

// The label takes column col and the edit col + 1, so a caller must leave both free; the returned
// edit is already registered under its id.
QLineEdit* CRunSheetPage::AddEdit(int id, const std::string& label, QGridLayout* grid, int row,
                                int col) {
  auto* e = new QLineEdit;
  AddControl(id, e);
  grid->addWidget(new QLabel(QString::fromStdString(label)), row, col);
  grid->addWidget(e, row, col + 1);
  return e;
}

// ---- Calculation

CQvEchoCalcPage::CQvEchoCalcPage(CQvEchoSheetData& data) : CQvEchoPage("Calculation", data) {
  auto* grid = new QGridLayout;
  AddEdit(idResolution, "Radar resolution (m) :", grid, 0);
  AddEdit(idHeightResolution, "Height data resolution (m) :", grid, 1);
  AddEdit(idNorth, "North :", grid, 2);
  AddEdit(idWest, "West :", grid, 3);
  AddEdit(idEast, "East :", grid, 4);
  AddEdit(idSouth, "South :", grid, 5);
  AddEdit(idOriginWE, "West-east origin :", grid, 6);
  AddEdit(idOriginSN, "South-north origin :", grid, 7);
  auto* rel = new QCheckBox("Show Region Relative to Origin");
  AddControl(idRelative, rel);
  grid->addWidget(rel, 8, 0, 1, 2);
  PageLayout(*this)->addLayout(grid);
  QObject::connect(rel, &QCheckBox::clicked, GetWindow(), [this] { OnRelative(); });
  // The page edits its own copy, m_v. The origin and the relative flag are neither read from d nor
  // written to it: they belong to the page alone.
  m_v.Resolution = d.Resolution;
  m_v.HeightResolution = d.HeightResolution;
  m_v.West = d.West;
  m_v.South = d.South;
  m_v.East = d.East;
  m_v.North = d.North;
}

// Sign 1 turns absolute bounds into bounds relative to the origin and -1 turns them back. With a
// west-east origin of 400000, a west of 412000 becomes 12000, and -1 makes it 412000 again.
void CQvEchoCalcPage::ToShown(int sign) {
  m_v.West += sign * -m_v.OriginWE;
  m_v.East += sign * -m_v.OriginWE;
  m_v.South += sign * -m_v.OriginSN;
  m_v.North += sign * -m_v.OriginSN;
}

void CQvEchoCalcPage::DoDataExchange(plat::DataExchange* dx) {
  auto number = [&](int id, int32_t& v, int32_t lo, int32_t hi) {
    plat::DDX_Text(dx, GetDlgItem(id), v);
    plat::DDV_MinMaxInt(dx, v, lo, hi);
  };
  number(idResolution, m_v.Resolution, 1, 1000);
  number(idHeightResolution, m_v.HeightResolution, 1, 1000);
  // The limits apply to the bounds as shown, and these may well be negative when they are relative
  // to the origin.
  number(idWest, m_v.West, -10000000, 10000000);
  number(idSouth, m_v.South, -10000000, 10000000);
  number(idEast, m_v.East, -10000000, 10000000);
  number(idNorth, m_v.North, -10000000, 10000000);
  number(idOriginWE, m_v.OriginWE, 0, 10000000);
  number(idOriginSN, m_v.OriginSN, 0, 10000000);
  if (dx->m_bSaveAndValidate && !dx->Failed()) Refuse(dx, CheckCalcPage(m_v));
  if (dx->m_bSaveAndValidate && !dx->Failed()) {
    // The data holds absolute bounds, so they are converted in a second copy: a west of 12000 with
    // origin 400000 is stored as 412000. Adding the origin to m_v itself would shift the shown
    // bounds at every save.
    CQvEchoCalcValues a = m_v;
    if (a.Relative) {
      a.West += a.OriginWE;
      a.East += a.OriginWE;
      a.South += a.OriginSN;
      a.North += a.OriginSN;
    }
    d.Resolution = a.Resolution;
    d.HeightResolution = a.HeightResolution;
    d.West = a.West;
    d.South = a.South;
    d.East = a.East;
    d.North = a.North;
  }
}

bool CQvEchoCalcPage::OnSetActive() {
  // The box is not part of DoDataExchange, so it is set from m_v by hand.
  GetDlgButton(idRelative)->setChecked(m_v.Relative);
  return plat::PropertyPage::OnSetActive();
}

bool CQvEchoCalcPage::OnKillActive() { return UpdateData(true); }

// The click has already flipped the box, but the fields still hold bounds of the old kind. The box
// is put back while they are saved under the old flag, so a refused save leaves box and fields in
// agreement. Then the bounds are converted with the origin just typed, the flag follows, and the
// fields are refilled.
void CQvEchoCalcPage::OnRelative() {
  const bool wanted = GetDlgButton(idRelative)->isChecked();
  GetDlgButton(idRelative)->setChecked(m_v.Relative);
  if (!UpdateData(true)) return;
  ToShown(wanted ? 1 : -1);
  m_v.Relative = wanted;
  GetDlgButton(idRelative)->setChecked(wanted);
  UpdateData(false);
}

// ---- Radars

CQvEchoRadarPage::CQvEchoRadarPage(CQvEchoSheetData& data, CQVProject* project)
    : CQvEchoPage("Radars", data), m_pProject(project) {
  m_pList = new QTreeWidget;
  m_pList->setRootIsDecorated(false);
  m_pList->setHeaderLabels({"Name", "Easting", "Northing", "Height", "ASL", "Radius"});
  const double factor = GetGlobalVars().SmallIconScaleFactor;
  const int widths[] = {115, 55, 55, 50, 35, 50};
  // The widths are scaled and rounded to whole pixels: 115 at a factor of 1.5 is 172.5 and becomes
  // 173.
  for (int c = 0; c < 6; ++c)
    m_pList->setColumnWidth(c, static_cast<int>(std::lround(widths[c] * factor)));
  AddControl(idList, m_pList);
  PageLayout(*this)->addWidget(m_pList);
  PageLayout(*this)->addWidget(
      AddCommandButton(idEditList, "Edit radar list", [this] { OnEditList(); }));
  // Held as a function so that a caller can put another selection in place of the dialog. The list
  // passed in is changed only when the dialog ends with OK.
  m_RunSelect = [this](std::vector<CRadarLocation>* radars) {
    CRadarSelectDlg dlg(m_pProject, GetWindow());
    // Read when the dialog opens, because Prepare sets the page's m_Help after this constructor
    // has run.
    dlg.m_Help = m_Help;
    dlg.m_InternalList = *radars;
    if (dlg.DoModal() != plat::IdOk) return false;
    *radars = dlg.m_InternalList;
    return true;
  };
}

bool CQvEchoRadarPage::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  FillList();
  return true;
}

// The limit is checked on leaving the page and not in OnEditList, so a list that is too long can
// be stored and then shortened here. Three radars over the limit give a request to delete 3; the
// subtraction cannot wrap because the size is known to be larger.
bool CQvEchoRadarPage::OnKillActive() {
  FillList();
  if (d.radars.size() > static_cast<size_t>(CRadarData::kMaxRadars)) {
    plat::MessageBox("A run can use at most " + std::to_string(CRadarData::kMaxRadars) +
                     " radars.\n\nPlease delete " +
                     std::to_string(d.radars.size() - CRadarData::kMaxRadars) + " of them.");
    m_pList->setFocus();
    return false;
  }
  return true;
}

// Rebuilds the whole list in the order of d.radars, so it has to be called after each change to
// that vector.
void CQvEchoRadarPage::FillList() {
  m_pList->clear();
  for (const CRadarLocation& r : d.radars) {
    char height[64];
    std::snprintf(height, sizeof height, "%.2lf", r.Height);
    m_pList->addTopLevelItem(
        new QTreeWidgetItem({QString::fromLatin1(r.Name.c_str()), QString::number(r.Easting),
                             QString::number(r.Northing), QString::fromLatin1(height),
                             r.AboveSeaLevel ? "Yes" : "No", QString::number(r.Radius)}));
  }
}

// The selection works on a copy; when it is cancelled, d.radars and the shown list stay as they
// were.
void CQvEchoRadarPage::OnEditList() {
  std::vector<CRadarLocation> copy = d.radars;
  if (!m_RunSelect(&copy)) return;
  d.radars = std::move(copy);
  FillList();
}

// ---- Earth

CRunEarthPage::CRunEarthPage(const Texts& t, int32_t& curvature, int32_t& refraction,
                             int32_t& radiusKM, double& coeff)
    : CRunSheetPage(t.title), m_nCurvature(curvature), m_nRefraction(refraction),
      m_nRadiusKM(radiusKM), m_dCoeff(coeff), m_dMaxCoeff(t.maxCoeff) {
  auto* grid = new QGridLayout;
  auto* curv = new QCheckBox("Include Earth's curvature");
  auto* refr = new QCheckBox(QString::fromStdString(t.refraction));
  AddControl(idCurvature, curv);
  AddControl(idRefraction, refr);
  grid->addWidget(curv, 0, 0, 1, 2);
  AddEdit(idRadius, t.radius, grid, 1);
  grid->addWidget(refr, 2, 0, 1, 2);
  AddEdit(idCoeff, t.coeff, grid, 3);
  grid->addWidget(AddCommandButton(idReset, t.reset, [this] { OnReset(); }), 4, 0);
  PageLayout(*this)->addLayout(grid);
  // The radar keeps the curvature as loaded.
  if (!t.curvatureShown) curv->hide();
  // The toggled signal also comes when code changes a box, unlike clicked, so the fields follow
  // either way.
  QObject::connect(curv, &QCheckBox::toggled, GetWindow(), [this] { Enable(); });
  QObject::connect(refr, &QCheckBox::toggled, GetWindow(), [this] { Enable(); });
}

// Disabled fields are exchanged and checked like the others: the radius must lie between 2000 and
// 10000 even with the curvature off.
void CRunEarthPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, GetDlgButton(idCurvature), m_nCurvature);
  plat::DDX_Text(dx, GetDlgItem(idRadius), m_nRadiusKM);
  plat::DDV_MinMaxInt(dx, m_nRadiusKM, 2000, 10000);
  plat::DDX_Check(dx, GetDlgButton(idRefraction), m_nRefraction);
  plat::DDX_Text(dx, GetDlgItem(idCoeff), m_dCoeff);
  plat::DDV_MinMaxDouble(dx, m_dCoeff, 0, m_dMaxCoeff);
}

bool CRunEarthPage::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  Enable();
  return true;
}

// The options form a chain: curvature opens the radius and the refraction box, and refraction
// opens the coefficient. With curvature off, a checked refraction box keeps its mark but the
// coefficient is still disabled.
void CRunEarthPage::Enable() {
  const bool curv = GetDlgButton(idCurvature)->isChecked();
  GetDlgItem(idRadius)->setEnabled(curv);
  GetDlgItem(idRefraction)->setEnabled(curv);
  GetDlgItem(idCoeff)->setEnabled(curv && GetDlgButton(idRefraction)->isChecked());
}

// The last two entries of the texts are the highest refraction factor, 10, and the flag that hides
// the curvature box. The hidden box still takes part in the exchange and in Enable, so a run
// without curvature shows the whole page disabled.
CQvEchoEarthPage::CQvEchoEarthPage(CQvEchoSheetData& d, CQVProject* project)
    : CRunEarthPage({"Refraction", "Earth radius (km) :", "Include radar refraction",
                     "Refraction factor :", "Reset from project", 10, false},
                    d.UseCurvature, d.UseRefraction, d.RadiusKM, d.RefractFactor),
      m_pProject(project) {}

// Changes the text of the radius field alone; the run's radius follows at the next save. The
// refraction settings stay as they are, and without a project nothing happens.
void CQvEchoEarthPage::OnReset() {
  if (!m_pProject) return;
  SetDlgItemText(idRadius, std::to_string(m_pProject->m_nEarthRadiusKM));
  Enable();
}

// ---- Interference zones

CQvEchoExcZPage::CQvEchoExcZPage(CQvEchoSheetData& data) : CQvEchoPage("Interference Zones", data) {
  const std::pair<int, const char*> radios[] = {
      {idNone, "Do not use any interference zones"},
      {idNoWalls, "Use interference zones but not boundary (equivalent to Release 4)"},
      {idWalls, "Use interference zones and boundary (Release 5 default)"}};
  for (const auto& [id, text] : radios) {
    auto* r = new QRadioButton(text);
    AddControl(id, r);
    PageLayout(*this)->addWidget(r);
  }
}

// The stored choice is the button's place in this list, counted from 0, so its order must not
// change: idNoWalls is 1.
void CQvEchoExcZPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {GetDlgButton(idNone), GetDlgButton(idNoWalls), GetDlgButton(idWalls)},
                  d.zoneChoice);
}

// ---- Combined ceiling colours

CQvEchoOptPage::CQvEchoOptPage(CQvEchoSheetData& data) : CQvEchoPage("Colours && Style", data) {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("From (m)"), 0, 1);
  grid->addWidget(new QLabel("To (m)"), 0, 2);
  grid->addWidget(new QLabel("Intensity (%)"), 0, 3);
  for (int b = 0; b < 8; ++b) {
    m_pColours[b] = new CColourBtn;
    AddControl(3301 + b, m_pColours[b]);
    grid->addWidget(m_pColours[b], b + 1, 0);
    for (int c = 0; c < 3; ++c) {
      auto* e = new QLineEdit;
      // The ids run down the columns, eight to each: From starts at 3309, To at 3317 and Intensity
      // at 3325. Band 2 of To is 3309 + 8 + 2 = 3319, the same field that the exchange reaches as
      // 3317 + 2.
      AddControl(3309 + 8 * c + b, e);
      grid->addWidget(e, b + 1, c + 1);
    }
  }
  PageLayout(*this)->addLayout(grid);
  PageLayout(*this)->addWidget(
      new QLabel("The ceiling height is the minimum of multiple radar ceilings."));
}

// The numbers pass through local copies, so a save that fails on a range or on the bands as a
// whole leaves all of d's bands untouched.
void CQvEchoOptPage::DoDataExchange(plat::DataExchange* dx) {
  std::array<int32_t, 8> from = d.From, to = d.To, intensity = d.Intensity;
  for (int b = 0; b < 8; ++b) {
    plat::DDX_Text(dx, GetDlgItem(3309 + b), from[b]);
    plat::DDV_MinMaxInt(dx, from[b], 0, 3000);
    plat::DDX_Text(dx, GetDlgItem(3317 + b), to[b]);
    plat::DDV_MinMaxInt(dx, to[b], 0, 3000);
    plat::DDX_Text(dx, GetDlgItem(3325 + b), intensity[b]);
    plat::DDV_MinMaxInt(dx, intensity[b], 0, 100);
  }
  if (!dx->m_bSaveAndValidate) {
    // The colours bypass the exchange: the buttons are loaded here when showing, and read back at
    // the end of a successful save.
    for (int b = 0; b < 8; ++b) m_pColours[b]->m_crColour = d.Colour[b];
    return;
  }
  if (dx->Failed()) return;
  // The bands are judged together, which is possible only after all eight rows have been read.
  Refuse(dx, CheckCeilingBands(from, to));
  if (dx->Failed()) return;
  d.From = from;
  d.To = to;
  d.Intensity = intensity;
  for (int b = 0; b < 8; ++b) d.Colour[b] = m_pColours[b]->m_crColour;
}

// ---- Individual radar colours

CQvEchoColPage::CQvEchoColPage(CQvEchoSheetData& data)
    : CGroupColourPage("Colours and Style", data.groups, data.firstGroup, data.lastGroup, {}),
      d(data) {
  auto* ceil = new QGridLayout;
  auto* edit = new QLineEdit;
  AddControl(idCeiling, edit);
  ceil->addWidget(new QLabel("Radar ceiling (m) :"), 0, 0);
  ceil->addWidget(edit, 0, 1);
  auto* below = new QRadioButton("Colour heights <= radar ceiling");
  auto* above = new QRadioButton("Colour heights >= radar ceiling");
  AddControl(idBelow, below);
  AddControl(idAbove, above);
  ceil->addWidget(below, 1, 0);
  ceil->addWidget(above, 1, 1);
  PageLayout(*this)->addLayout(ceil);
}

// Uses the member count and labels the list already holds, so the page needs no access to the run
// itself.
void CQvEchoColPage::BuildPreset(int32_t preset) {
  d.groups.Build(d.groups.GetMemberCount(), d.groups.GetMemberLabels(), preset);
}

// The base class goes first and stores the rows itself, so a ceiling outside 1 to 10000 fails the
// save after the groups have been written.
void CQvEchoColPage::DoDataExchange(plat::DataExchange* dx) {
  CGroupColourPage::DoDataExchange(dx);
  plat::DDX_Text(dx, GetDlgItem(idCeiling), d.Ceiling);
  plat::DDV_MinMaxInt(dx, d.Ceiling, 1, 10000);
  plat::DDX_Radio(dx, {GetDlgButton(idBelow), GetDlgButton(idAbove)}, d.CeilingType);
}

// ---- Legend

CRunLegPage::CRunLegPage(const std::string& member, const std::string& note, Values values)
    : CRunSheetPage("Legend"), v(std::move(values)) {
  auto* title = new QTextEdit;
  title->setAcceptRichText(false);
  AddControl(idTitle, title);
  PageLayout(*this)->addWidget(new QLabel("Title : "));
  PageLayout(*this)->addWidget(title);
  PageLayout(*this)->addWidget(new QLabel(QString::fromStdString(note)));
  auto* show = new QCheckBox("Show legend");
  auto* label = new QCheckBox("Show label text");
  AddControl(idShow, show);
  AddControl(idShowLabel, label);
  PageLayout(*this)->addWidget(show);
  PageLayout(*this)->addWidget(label);
  // The chosen font goes straight into the caller's font, without waiting for the page to be
  // saved.
  PageLayout(*this)->addWidget(
      AddCommandButton(idFont, "Legend font", [this] { ChooseRunFont(*v.font, GetWindow()); }));
  const std::string types[] = {"Single line showing numbers alone",
                               "Single line numbers plus main " + member + " labels",
                               "Single line text", "Multi-line text",
                               "Circular graphics (only 2 or 3 " + member + "s)"};
  // A button's number is the stored legend type, so the order of the texts matters; the circular
  // legend, the last one, is type 4.
  for (int i = 0; i < 5; ++i) {
    m_pTypes[i] = new QRadioButton(QString::fromStdString(types[i]));
    AddControl(idType0 + i, m_pTypes[i]);
    PageLayout(*this)->addWidget(m_pTypes[i]);
    QObject::connect(m_pTypes[i], &QRadioButton::clicked, GetWindow(), [this] { Enable(); });
  }
  auto* grid = new QGridLayout;
  AddEdit(idCircleSize, "Circle size (mm) :", grid, 0);
  PageLayout(*this)->addLayout(grid);
}

// Bit 0 of the display type is the bit by which Prepare picks the page of individual radar
// colours. With it set, 2 or 3 members allow the circular legend; 1 or 4 do not.
bool CRunLegPage::CircularAllowed() const {
  const int32_t n = v.members();
  return (*v.displayType & 1) && n >= 2 && n <= 3;
}

void CRunLegPage::DoDataExchange(plat::DataExchange* dx) {
  // The title keeps CR LF between its lines; the editor shows them as line breaks.
  std::string title = *v.title;
  if (!dx->m_bSaveAndValidate) {
    for (size_t p; (p = title.find("\r\n")) != std::string::npos;) title.replace(p, 2, "\n");
  }
  plat::DDX_Text(dx, GetDlgItem(idTitle), title);
  // The limit counts a line break as one character, because the CR is put back only afterwards:
  // three lines that make up 260 characters here are stored as 262.
  plat::DDV_MaxChars(dx, title, 260);
  if (dx->m_bSaveAndValidate && !dx->Failed()) {
    std::string crlf;
    for (char c : title) {
      // Dropping every CR and adding one before each LF gives the same result for both kinds of
      // input: "A\nB" and "A\r\nB" are both stored as CR LF.
      if (c == '\r') continue;
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    *v.title = crlf;
  }
  plat::DDX_Check(dx, GetDlgButton(idShow), *v.show);
  plat::DDX_Check(dx, GetDlgButton(idShowLabel), *v.showLabel);
  // Without the circular legend on offer a stored circular type becomes type 1.
  int32_t type = *v.cumulativeType;
  if (!CircularAllowed() && type == 4) type = 1;
  plat::DDX_Radio(dx, {m_pTypes[0], m_pTypes[1], m_pTypes[2], m_pTypes[3], m_pTypes[4]}, type);
  // A negative type means that no button is checked; the stored type is then kept.
  if (dx->m_bSaveAndValidate && !dx->Failed()) *v.cumulativeType = type < 0 ? *v.cumulativeType : type;
  plat::DDX_Text(dx, GetDlgItem(idCircleSize), *v.circleSize);
  plat::DDV_MinMaxInt(dx, *v.circleSize, 1, 100);
}

bool CRunLegPage::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  Enable();
  return true;
}

bool CRunLegPage::OnSetActive() {
  const bool shown = plat::PropertyPage::OnSetActive();
  if (UpdateData(true)) UpdateData(false);
  // Comes after the refill, since Enable looks at which type button is checked.
  Enable();
  return shown;
}

// The type matters only for individual display with at least two members. The circle size needs
// the circular type to be both allowed and chosen.
void CRunLegPage::Enable() {
  const bool some = (*v.displayType & 1) && v.members() >= 2;
  for (int i = 0; i < 4; ++i) m_pTypes[i]->setEnabled(some);
  m_pTypes[4]->setEnabled(some && CircularAllowed());
  GetDlgItem(idCircleSize)->setEnabled(some && CircularAllowed() && m_pTypes[4]->isChecked());
}

// The member count is a function, so it is worked out from d at each use: a lastRadar of 2 gives 3
// members, and -1 gives none. It captures d by reference and the other values are pointers into d,
// so d must outlive the page.
CQvEchoLegPage::CQvEchoLegPage(CQvEchoSheetData& d)
    : CRunLegPage("radar",
                  "Use ctrl-enter to start a new line of text.\n"
                  "Use %C to insert the radar ceiling height.",
                  {&d.displayType, [&d] { return d.lastRadar + 1; }, &d.Title, &d.LegendShow,
                   &d.LegendShowLabel, &d.CumulativeType, &d.CircleSize, &d.legendFont}) {}

// ---- Circles

CRunCircPage::CRunCircPage(const std::string& title, Ids ids, Values values)
    : CRunSheetPage(title), m_ids(ids), m_v(values) {}

// Fills five grid rows from row on, so a call with 2 takes rows 2 to 6; the deriving page must
// keep them free.
void CRunCircPage::AddRadiusRows(QGridLayout* grid, int row, const char* entryLabel,
                                 const char* solid, const char* dash) {
  AddEdit(m_ids.entry, entryLabel, grid, row);
  grid->addWidget(AddCommandButton(m_ids.add, "Add", [this] { OnAdd(); }), row, 2);
  m_pRadii = new QListWidget;
  AddControl(m_ids.list, m_pRadii);
  grid->addWidget(m_pRadii, row + 1, 0, 1, 2);
  grid->addWidget(AddCommandButton(m_ids.remove, "Delete", [this] { OnDelete(); }), row + 1, 2);
  QObject::connect(m_pRadii, &QListWidget::itemDoubleClicked, GetWindow(), [this] { OnDelete(); });
  AddEdit(m_ids.width, "Line width :", grid, row + 2);
  auto* type = new QComboBox;
  type->addItems({solid, dash});
  AddControl(m_ids.lineType, type);
  grid->addWidget(new QLabel("Line type :"), row + 3, 0);
  grid->addWidget(type, row + 3, 1);
  m_pColour = new CColourBtn;
  AddControl(m_ids.colour, m_pColour);
  grid->addWidget(new QLabel("Colour :"), row + 4, 0);
  grid->addWidget(m_pColour, row + 4, 1);
}

void CRunCircPage::AddLabelChoices(QVBoxLayout* layout) {
  // Their own group: the page may hold other radio buttons.
  auto* group = new QButtonGroup(GetWindow());
  const char* labels[] = {"No labels", "Label in kilometres", "Label in metres"};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(labels[i]);
    AddControl(m_ids.label0 + i, r);
    group->addButton(r);
    layout->addWidget(r);
  }
}

// A deriving page calls this from its own DoDataExchange. The radii are shown here but not saved:
// OnAdd and OnDelete change the caller's vector at once.
void CRunCircPage::ExchangeCircles(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(m_ids.width), *m_v.lineWidth);
  plat::DDV_MinMaxInt(dx, *m_v.lineWidth, 0, 1000);
  // A stored 1 shows as dashed too; dashed is stored as 2.
  int32_t entry = *m_v.lineType == 0 ? 0 : 1;
  plat::DDX_CBIndex(dx, static_cast<QComboBox*>(GetDlgItem(m_ids.lineType)), entry);
  if (dx->m_bSaveAndValidate) *m_v.lineType = entry == 1 ? 2 : 0;
  plat::DDX_Radio(dx, {GetDlgButton(m_ids.label0), GetDlgButton(m_ids.label0 + 1),
                       GetDlgButton(m_ids.label0 + 2)},
                  *m_v.label);
  if (dx->m_bSaveAndValidate) {
    *m_v.colour = m_pColour->m_crColour;
  } else {
    m_pColour->m_crColour = *m_v.colour;
    FillRadii();
  }
}

bool CRunCircPage::OnSetActive() {
  const bool shown = plat::PropertyPage::OnSetActive();
  if (UpdateData(true)) UpdateData(false);
  return shown;
}

// The count is optional; when present it says how many entries of the vector are in use, and the
// rest is cut off. This must precede the sort: 500, 1000, 2000 and a spare 0 with count 3 would
// otherwise sort the 0 to the front and lose 2000. The clamp keeps a count larger than the vector
// from growing it.
void CRunCircPage::FillRadii() {
  std::vector<int32_t>& radii = *m_v.radii;
  if (m_v.count)
    radii.resize(static_cast<size_t>(
        std::clamp<int32_t>(*m_v.count, 0, static_cast<int32_t>(radii.size()))));
  std::sort(radii.begin(), radii.end());
  m_pRadii->clear();
  for (int32_t r : radii) m_pRadii->addItem(QString::number(r));
}

void CRunCircPage::OnAdd() {
  const std::string text = GetDlgItemText(m_ids.entry);
  if (text.empty()) return;
  // AddCircleRadius reports a refusal as text; an empty text means there is nothing to report and
  // the list can be refreshed.
  const std::string problem = AddCircleRadius(m_v.radii, text);
  if (!problem.empty()) {
    plat::MessageBox(problem);
    return;
  }
  // The count has to follow before FillRadii runs, which would otherwise cut the vector back to
  // the old count and drop a radius.
  if (m_v.count) *m_v.count = static_cast<int32_t>(m_v.radii->size());
  FillRadii();
}

// The row serves as index into the vector, which works because FillRadii sorts the vector itself
// and lists it in that order. With no row selected the row is -1 and nothing is deleted.
void CRunCircPage::OnDelete() {
  const int row = m_pRadii->currentRow();
  if (row < 0 || row >= static_cast<int>(m_v.radii->size())) return;
  m_v.radii->erase(m_v.radii->begin() + row);
  if (m_v.count) *m_v.count = static_cast<int32_t>(m_v.radii->size());
  FillRadii();
}

// The base class receives pointers into data, which must therefore outlive the page. The last id
// is the first of the three label choices, whose ids must be consecutive.
CQvEchoCircPage::CQvEchoCircPage(CQvEchoSheetData& data)
    : CRunCircPage("Circles",
                   {idRadius, idAdd, idList, idDelete, idWidth, idLineType, idColour, idNoLabel},
                   {&data.radii, &data.NoOfCircles, &data.LineWidth, &data.LineType, &data.Label,
                    &data.CircleColour}),
      d(data) {
  auto* v = PageLayout(*this);
  // The limits get a group of their own because the label choices stand on the same page; as one
  // set, choosing a label would clear the limit.
  auto* limitGroup = new QButtonGroup(GetWindow());
  const std::pair<int, const char*> limits[] = {
      {idNoLimit, "No radar radius limit"},
      {idFixed, "Fixed limit for each radar, radius (m) :"},
      {idOwnLimit, "Use radar specified radius limit"}};
  for (const auto& [id, text] : limits) {
    auto* r = new QRadioButton(text);
    AddControl(id, r);
    limitGroup->addButton(r);
    v->addWidget(r);
    QObject::connect(r, &QRadioButton::clicked, GetWindow(), [this] { Enable(); });
  }
  auto* grid = new QGridLayout;
  AddEdit(idFixedRadius, "Radius (m) :", grid, 0);
  auto* draw = new QCheckBox("Draw circles at radar radius if specified");
  AddControl(idDrawRadius, draw);
  grid->addWidget(draw, 1, 0, 1, 2);
  AddRadiusRows(grid, 2, "Circle radius (m) :", "Solid line", "Dotted line");
  v->addLayout(grid);
  AddLabelChoices(v);
}

void CQvEchoCircPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {GetDlgButton(idNoLimit), GetDlgButton(idFixed), GetDlgButton(idOwnLimit)},
                  d.SpecifyCircleRad);
  plat::DDX_Text(dx, GetDlgItem(idFixedRadius), d.DisplayCircleRad);
  plat::DDV_MinMaxInt(dx, d.DisplayCircleRad, 0, 10000000);
  if (dx->m_bSaveAndValidate && !dx->Failed()) {
    // The check receives the radius by address and may alter it, so the field is rewritten from d
    // to show the value in force.
    Refuse(dx, CheckCircleRadius(d.SpecifyCircleRad, &d.DisplayCircleRad));
    if (!dx->Failed()) SetDlgItemText(idFixedRadius, std::to_string(d.DisplayCircleRad));
  }
  plat::DDX_Check(dx, GetDlgButton(idDrawRadius), d.DrawRadius);
  ExchangeCircles(dx);
  // The radius field depends on the limit button, which has just been set from d.
  if (!dx->m_bSaveAndValidate) Enable();
}

void CQvEchoCircPage::Enable() {
  GetDlgItem(idFixedRadius)->setEnabled(GetDlgButton(idFixed)->isChecked());
}

// ---- Symbols

CQvEchoSymPage::CQvEchoSymPage(CQvEchoSheetData& data) : CQvEchoPage("Symbols && Labels", data) {
  auto* v = PageLayout(*this);
  auto* number = new QLabel;
  AddControl(idNumber, number);
  v->addWidget(number);
  auto* paging = new QHBoxLayout;
  paging->addWidget(AddCommandButton(idPrev, "<< Prev", [this] { OnPrev(); }));
  paging->addWidget(AddCommandButton(idNext, "Next >>", [this] { OnNext(); }));
  v->addLayout(paging);
  auto* grid = new QGridLayout;
  AddEdit(idLabel, "Radar label :", grid, 0);
  auto* show = new QCheckBox("Show label with symbol");
  AddControl(idShowLabel, show);
  grid->addWidget(show, 1, 0, 1, 2);
  auto* symbols = new QListWidget;
  // Symbols are numbered from 1 and list rows from 0, so symbol s stands in row s - 1; the
  // exchange relies on this.
  for (int s = 1; s <= 14; ++s)
    symbols->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(SymbolPicture(s))),
                                         QString::number(s)));
  AddControl(idSymbols, symbols);
  grid->addWidget(symbols, 2, 0, 1, 2);
  AddEdit(idSize, "Size (0.1mm) : ", grid, 3);
  AddEdit(idWeight, "Weight : ", grid, 4);
  grid->addWidget(AddCommandButton(idFont, "Label font (same for all labels)",
                                   [this] { ChooseRunFont(d.labelFont, GetWindow()); }),
                  5, 0, 1, 2);
  v->addLayout(grid);
}

// Shows or saves the one radar that m_nCurrent points to. ShowLabel, SymbolSize and SymbolWeight
// are not resized here, so they must already have an entry for that radar.
void CQvEchoSymPage::DoDataExchange(plat::DataExchange* dx) {
  const int32_t n = std::min<int32_t>(d.NoOfRadars, static_cast<int32_t>(d.Symbol.size()));
  if (n <= 0) return;  // no radars: the fields stay disabled
  // The range may have shrunk since the last exchange: with 3 radars left, a current index of 5
  // becomes 2.
  m_nCurrent = std::clamp(m_nCurrent, 0, n - 1);
  const auto k = static_cast<size_t>(m_nCurrent);
  // The label list may be shorter than the symbol list; the entries added are empty labels, and
  // index k is then valid.
  if (d.RadarLabel.size() < d.Symbol.size()) d.RadarLabel.resize(d.Symbol.size());
  plat::DDX_Text(dx, GetDlgItem(idLabel), d.RadarLabel[k]);
  plat::DDV_MaxChars(dx, d.RadarLabel[k], 260);
  plat::DDX_Check(dx, GetDlgButton(idShowLabel), d.ShowLabel[k]);
  // Symbol 5 selects row 4 and is saved as 5 again; a stored 0 selects row 0. A negative row on
  // saving, with nothing selected, keeps the stored symbol.
  int32_t entry = std::max(d.Symbol[k] - 1, 0);
  plat::DDX_LBIndex(dx, static_cast<QListWidget*>(GetDlgItem(idSymbols)), entry);
  if (dx->m_bSaveAndValidate && entry >= 0) d.Symbol[k] = entry + 1;
  plat::DDX_Text(dx, GetDlgItem(idSize), d.SymbolSize[k]);
  plat::DDV_MinMaxInt(dx, d.SymbolSize[k], 1, 1000);
  plat::DDX_Text(dx, GetDlgItem(idWeight), d.SymbolWeight[k]);
  plat::DDV_MinMaxInt(dx, d.SymbolWeight[k], 0, 100);
  if (!dx->m_bSaveAndValidate) {
    char text[64];
    std::snprintf(text, sizeof text, "Radar number %ld", static_cast<long>(m_nCurrent + 1));
    SetDlgItemText(idNumber, text);
  }
}

bool CQvEchoSymPage::OnSetActive() {
  const bool shown = plat::PropertyPage::OnSetActive();
  if (UpdateData(true)) UpdateData(false);
  Enable();
  return shown;
}

// With no radars the last index is -1, so both paging buttons are disabled along with the fields.
void CQvEchoSymPage::Enable() {
  const int32_t n = d.NoOfRadars;
  GetDlgItem(idPrev)->setEnabled(n > 0 && m_nCurrent > 0);
  GetDlgItem(idNext)->setEnabled(m_nCurrent < n - 1);
  for (int id : {idLabel, idShowLabel, idSymbols, idSize, idWeight, idFont})
    GetDlgItem(id)->setEnabled(n > 0);
}

// The fields are saved before the index moves, because the exchange writes to the radar m_nCurrent
// names; moving first would give this radar's label and symbol to its neighbour.
void CQvEchoSymPage::OnPrev() {
  if (!UpdateData(true) || m_nCurrent <= 0) return;
  --m_nCurrent;
  UpdateData(false);
  Enable();
}

// A refused save keeps the current radar on show, so its bad entry can be corrected.
void CQvEchoSymPage::OnNext() {
  if (!UpdateData(true) || m_nCurrent >= d.NoOfRadars - 1) return;
  ++m_nCurrent;
  UpdateData(false);
  Enable();
}

// ---- The sheet

struct CQvEchoSheet::Impl {
  // Members are destroyed in reverse order, so the sheet, declared last, goes before the pages it
  // knows by plain pointer.
  std::vector<std::unique_ptr<plat::PropertyPage>> pages;  // outlive the sheet
  std::vector<int> dialogs;                                // each page's dialog number
  std::unique_ptr<plat::PropertySheet> sheet;
};

CQvEchoSheet::CQvEchoSheet(CQVProject* project, QWidget* parent)
    : p_(std::make_unique<Impl>()), m_pProject(project), m_pParent(parent) {}

// Defined here, where Impl is complete, as the unique_ptr needs in order to delete it.
CQvEchoSheet::~CQvEchoSheet() = default;

// Null until the first Prepare; the next Prepare destroys the sheet this points to.
plat::PropertySheet* CQvEchoSheet::GetSheet() const { return p_->sheet.get(); }

void CQvEchoSheet::Prepare(CQvEchoSheetData& data) {
  // The sheet lets go of its pages' windows as it goes, so it goes first.
  p_->sheet.reset();
  p_->pages.clear();
  // Kind 2 gives the display pages and every other kind the parameter pages. The pages keep
  // references to data, so it must stay alive as long as they are in use.
  const bool display = data.kind == 2;
  p_->dialogs.clear();
  p_->sheet = std::make_unique<plat::PropertySheet>(display ? "Radar Display" : "Radar Parameters",
                                                    m_pParent);
  // Pages and dialog numbers are added together so that a page's index in the sheet is also its
  // index in dialogs, on which the help lookup depends.
  auto add = [&](std::unique_ptr<plat::PropertyPage> page, int dialog) {
    p_->sheet->AddPage(page.get());
    p_->pages.push_back(std::move(page));
    p_->dialogs.push_back(dialog);
  };
  if (!display) {
    add(std::make_unique<CQvEchoCalcPage>(data), 310);
    auto radars = std::make_unique<CQvEchoRadarPage>(data, m_pProject);
    // Looks at m_Help when help is asked for, not when the page is built, and does nothing if
    // there is none.
    radars->m_Help = [this](int context) {
      if (m_Help) m_Help(context);
    };
    add(std::move(radars), 381);
    add(std::make_unique<CQvEchoEarthPage>(data, m_pProject), 398);
    add(std::make_unique<CQvEchoExcZPage>(data), 397);
  } else {
    // Bit 0 of the display type selects colours for each radar and their blends; without it the
    // page shows the bands of the combined ceiling.
    if (data.displayType & 1)
      add(std::make_unique<CQvEchoColPage>(data), 390);
    else
      add(std::make_unique<CQvEchoOptPage>(data), 330);
    add(std::make_unique<CQvEchoLegPage>(data), 383);
    add(std::make_unique<CQvEchoCircPage>(data), 350);
    add(std::make_unique<CQvEchoSymPage>(data), 386);
  }
  // The sheet gets help only if m_Help is set by now. The active page's dialog number is added to
  // the base: on the third parameter page, index 2, that is kHelpContextBase + 398.
  if (m_Help) {
    p_->sheet->SetHelp([this] {
      const int page = p_->sheet->GetActiveIndex();
      if (page >= 0 && page < static_cast<int>(p_->dialogs.size()))
        m_Help(kHelpContextBase + p_->dialogs[static_cast<size_t>(page)]);
    });
  }
}

// The sheet and its pages remain after the call, still referring to data, until the next Prepare
// or the destructor. When m_RunModal is set it stands in for the modal loop, and its answer counts
// in the same way.
bool CQvEchoSheet::Run(CQvEchoSheetData& data) {
  ProjectFolder();
  Prepare(data);
  const int answer = m_RunModal ? m_RunModal(*p_->sheet) : p_->sheet->DoModal();
  ProjectFolder();
  return answer == plat::IdOk;
}

// The flag is both the choice offered and the answer: true preselects 1, and it is overwritten
// only on OK.
bool CQvEchoSheet::AskDisplayType(bool* individual) {
  CQVRadarDisplayTypeDlg dlg(m_pParent);
  dlg.m_nDisplay = *individual ? 1 : 0;
  if (dlg.DoModal() != plat::IdOk) return false;
  *individual = dlg.m_nDisplay == 1;
  return true;
}
