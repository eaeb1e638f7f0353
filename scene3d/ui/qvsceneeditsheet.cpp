/*
 * Builds the tabbed sheet that edits a 3D scene's settings, and refuses bad input before a page
 * can be left. Page constructors lay out the controls under numeric ids, DoDataExchange moves
 * values both ways between those controls and the page's members, and the CheckScene functions
 * judge what was read. Click handlers change members at once so that UpdateEnables can match the
 * controls to the new choice. Pages depend on each other in one place: leaving the terrain page
 * hands its map region to the home page, which places the viewpoint by it. Run builds the sheet,
 * shows it and reports whether it was accepted.
 */
#include "scene3d/ui/qvsceneeditsheet.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/pathutil.h"
#include "foundation/files/textutil.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibimage.h"
#include "platform/filechoice.h"
#include "foundation/ui/colourbtn.h"
#include "foundation/ui/horzlistbox.h"
#include "foundation/ui/indexdialog.h"
#include "foundation/ui/mfiledialog.h"
#include "platform/paths.h"
#include "scene3d/data/qvscenedata.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdint>
#include <cstdio>
#include <initializer_list>

namespace {

// A count as typed: digits only.
bool ParseSceneCount(const std::string& text, int32_t* count) {
  // Six digits at most keeps the value at or below 999999, so std::stoi can neither throw nor
  // overflow. Empty text, signs and spaces fail and leave *count as it was; "007" gives 7.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  *count = std::stoi(text);
  return true;
}

// The cast is unchecked, so the page's window must already have a QVBoxLayout as its layout.
QVBoxLayout* PageLayout(plat::Dialog& page) {
  return static_cast<QVBoxLayout*>(page.GetWindow()->layout());
}

// Registers the control under its id, which is how GetDlgItem finds it later, and returns it in
// its own type so that the caller can go on setting it up. The label goes one column to the left,
// so a labelled control needs col to be 1 or more.
template <class T>
T* Add(plat::Dialog& page, int id, T* control, QGridLayout* grid, int row, int col,
       const char* label = nullptr) {
  page.AddControl(id, control);
  if (label) grid->addWidget(new QLabel(label), row, col - 1);
  grid->addWidget(control, row, col);
  return control;
}

// The cast is unchecked: id must belong to a button already added to the page, so this is called
// only after the matching Add.
QAbstractButton* PageButton(plat::Dialog& page, int id) {
  return static_cast<QAbstractButton*>(page.GetDlgItem(id));
}

// Radios of one parent exclude each other only within their group.
void Group(plat::Dialog& page, std::initializer_list<int> ids) {
  // The page's window is the parent and deletes the group with itself; the group does not own the
  // buttons.
  auto* group = new QButtonGroup(page.GetWindow());
  for (int id : ids) group->addButton(PageButton(page, id));
}

}  // namespace

// Turns a check's result into a failed exchange. An empty problem does nothing, so callers can
// pass a check's result straight in.
void CQvScenePage::Refuse(plat::DataExchange* dx, const CQvScenePageProblem& p) {
  // An exchange that has already failed gets no second message.
  if (!p || dx->Failed()) return;
  plat::MessageBox(p.message, {}, plat::Buttons::Ok,
                   p.information ? plat::Icon::Information : plat::Icon::None);
  // The control has to be named before Fail, so that the failure belongs to the field the check
  // complained of and not to the last one exchanged.
  dx->PrepareCtrl(GetDlgItem(p.control));
  dx->Fail();
}

// ---- Terrain

CQvSceneTerrPage::CQvSceneTerrPage(CQvSceneHomePage& home) : CQvScenePage("Terrain"), m_home(home) {
  auto* g = new QGridLayout;
  g->addWidget(new QLabel("Quorvane 3D must have a terrain database file in order to work.\n"
                          "Run the Terrain Creation tool to create one."), 0, 0, 1, 2);
  auto* file = Add(*this, idFile, new QLineEdit, g, 1, 1, "Terrain database run file name :");
  file->setMaxLength(260);
  g->addWidget(AddCommandButton(idSelect, "Select terrain database file", [this] { OnSelect(); }), 2, 1);
  Add(*this, idForceFull, new QCheckBox("Force full creation of the model instead of terrain update only"),
      g, 3, 0);
  PageLayout(*this)->addLayout(g);
  PageLayout(*this)->addStretch(1);
}

// A chosen path only replaces the text of the edit; m_strFile changes at the next saving exchange,
// which also checks it. The current folder is put back to the project folder whether or not a file
// was chosen.
void CQvSceneTerrPage::OnSelect() {
  qvdlg::CIndexDialog dialog("[QUORVANETERRAIN]", "Terrain Run File (*.TDB)|*.TDB||",
                             "Quorvane Terrain Run Data Selection", "Index of Terrain Run data files",
                             GetGlobalVars().GetFolder("Terrain"), CIndexFileList::kindText, GetWindow());
  if (dialog.DoModal() == plat::IdOk) SetDlgItemText(idFile, dialog.GetPathName());
  plat::SetCurrentFolder(m_strProjectFolder);
}

void CQvSceneTerrPage::DoDataExchange(plat::DataExchange* dx) {
  plat::SetCurrentFolder(m_strProjectFolder);
  // The check box exchange works on an int32_t, so the flag passes through a local in both
  // directions. When loading, the copy back leaves the member unchanged.
  int32_t force = m_bForceFull ? 1 : 0;
  plat::DDX_Check(dx, PageButton(*this, idForceFull), force);
  m_bForceFull = force != 0;
  dx->PrepareCtrl(GetDlgItem(idFile));
  plat::DDX_Text(dx, GetDlgItem(idFile), m_strFile);
  // The checks below are for saving only. After an earlier failure m_strFile may not hold what was
  // typed, so they are skipped then too.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  if (m_strFile.empty()) return Refuse(dx, {"A terrain data file must be specified", idFile});
  std::string full;
  if (const CQvScenePageProblem p = CheckSceneFilePath(m_strProjectFolder, m_strFile, idFile, &full))
    return Refuse(dx, p);
  // The member keeps the name relative to the project folder, worked out from the full path the
  // check filled in. The edit goes on showing the typed text until the next load.
  m_strFile = MakeRelativePath(m_strProjectFolder, full);
}

// Leaving the page is what publishes a new terrain: the file is opened, its extents become the
// region, and the home page is given both the region and a viewpoint to suit. A failed read or a
// bad file keeps the page and leaves the old region in place.
bool CQvSceneTerrPage::OnKillActive() {
  if (!UpdateData(true)) return false;
  // A temporary scene object reads the file, so a bad one changes nothing but the error list.
  QvSceneData check;
  check.m_TDBFiles = {m_strFile};
  if (!check.CheckTDBFiles()) {
    plat::MessageBox(GetErrorList().GetText());
    // The list is shared with the rest of the program; left uncleared, this text would still be
    // there for the next reader.
    GetErrorList().ClearError();
    return false;
  }
  // The order is west, south, east, north.
  m_region = {check.m_nWest, check.m_nSouth, check.m_nEast, check.m_nNorth};
  m_home.m_region = m_region;
  // Works on the home page's members directly, so it takes effect even if that page has not been
  // opened. A problem here is only reported; the page is left all the same.
  if (const CQvScenePageProblem p = SetSceneHomeFromTerrain(m_home.m_values, m_region))
    plat::MessageBox(p.message, {}, plat::Buttons::Ok, plat::Icon::Information);
  return true;
}

// ---- Sky

CQvSceneSkyPage::CQvSceneSkyPage() : CQvScenePage("Sky") {
  auto* g = new QGridLayout;
  Add(*this, idBlue, new QRadioButton("Blue sky"), g, 0, 0);
  m_pHorizon = Add(*this, idHorizon, new CColourBtn, g, 1, 2, "Horizon colour :");
  m_pOverhead = Add(*this, idOverhead, new CColourBtn, g, 2, 2, "Overhead colour :");
  Add(*this, idImage, new QRadioButton("Use image"), g, 3, 0);
  g->addWidget(AddCommandButton(idImageSelect, "Select sky image file", [this] { OnImageSelect(); }), 4, 0);
  auto* file = Add(*this, idImageFile, new QLineEdit, g, 5, 2, "Sky image file name :");
  file->setMaxLength(260);
  Add(*this, idPanorama, new QRadioButton("Image is a rectangular panorama"), g, 6, 0);
  Add(*this, idSkydome, new QRadioButton("Image is circular (skydome)"), g, 7, 0);
  Add(*this, idAutoOffset,
      new QCheckBox("Set angular offset of image to align automatically with sun's direction"), g, 8, 0);
  Add(*this, idOffset, new QLineEdit, g, 9, 2, "Angular offset of image (degs) :");
  // Two separate choices share one window. Without the groups, picking "Image is circular" would
  // clear "Use image".
  Group(*this, {idBlue, idImage});
  Group(*this, {idPanorama, idSkydome});
  for (int id : {idBlue, idImage})
    QObject::connect(PageButton(*this, id), &QAbstractButton::clicked, [this, id] {
      // The member is set by hand instead of through UpdateData, so switching the sky type does
      // not run the field checks on half-filled edits. The values 0 and 1 match the order of the
      // buttons in DoDataExchange.
      m_values.skyType = id == idImage ? 1 : 0;
      UpdateEnables();
    });
  QObject::connect(PageButton(*this, idAutoOffset), &QAbstractButton::clicked, [this] {
    // Follows the box by toggling, which holds as long as member and box agree beforehand. A
    // saving exchange reads the box itself.
    m_values.autoOffset = !m_values.autoOffset;
    UpdateEnables();
  });
  PageLayout(*this)->addLayout(g);
  PageLayout(*this)->addStretch(1);
}

// The chooser starts in the sky data folder, and the current folder returns to the project folder
// even when nothing is chosen. Only the edit's text is set; the name is checked at the next save.
void CQvSceneSkyPage::OnImageSelect() {
  CDIBImage images;
  images.BuildFilterTable();
  const std::string folder = GetGlobalVars().GetFolder("SkyData");
  plat::SetCurrentFolder(folder);
  plat::FileChoiceRequest request;
  request.initialFolder = folder;
  request.filter = images.m_importFilter;
  if (auto path = plat::ChooseFile(request)) SetDlgItemText(idImageFile, *path);
  plat::SetCurrentFolder(m_strProjectFolder);
}

bool CQvSceneSkyPage::OnInitDialog() {
  // Colours are not part of DoDataExchange's loading half, so the buttons are given them here by
  // hand.
  m_pHorizon->m_crColour = m_values.horizon;
  m_pOverhead->m_crColour = m_values.overhead;
  const bool ok = CQvScenePage::OnInitDialog();
  UpdateEnables();
  return ok;
}

// Colours apply to the plain sky and the other controls to the image sky. The offset needs both
// the image and a manual angle: with skyType 1 and autoOffset set, the image controls are live but
// the offset stays disabled.
void CQvSceneSkyPage::UpdateEnables() {
  const bool image = m_values.skyType == 1;
  m_pHorizon->setEnabled(!image);
  m_pOverhead->setEnabled(!image);
  for (int id : {idImageFile, idImageSelect, idPanorama, idSkydome, idAutoOffset})
    GetDlgItem(id)->setEnabled(image);
  GetDlgItem(idOffset)->setEnabled(image && !m_values.autoOffset);
}

void CQvSceneSkyPage::DoDataExchange(plat::DataExchange* dx) {
  CQvSceneSkyValues& v = m_values;
  plat::DDX_Radio(dx, {PageButton(*this, idBlue), PageButton(*this, idImage)}, v.skyType);
  plat::DDX_Radio(dx, {PageButton(*this, idPanorama), PageButton(*this, idSkydome)}, v.imageType);
  int32_t autoOffset = v.autoOffset ? 1 : 0;
  plat::DDX_Check(dx, PageButton(*this, idAutoOffset), autoOffset);
  v.autoOffset = autoOffset != 0;
  dx->PrepareCtrl(GetDlgItem(idOffset));
  plat::DDX_Text(dx, GetDlgItem(idOffset), v.offset);
  // The range holds whatever the sky type, so a disabled offset must still be from 0 to 360.
  plat::DDV_MinMaxInt(dx, v.offset, 0, 360);
  dx->PrepareCtrl(GetDlgItem(idImageFile));
  plat::DDX_Text(dx, GetDlgItem(idImageFile), v.imageFile);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  Refuse(dx, CheckSceneSky(m_strProjectFolder, v));
  // Reached even when the check above refused, so a colour just picked is kept while the user
  // corrects the other field.
  v.horizon = m_pHorizon->m_crColour;
  v.overhead = m_pOverhead->m_crColour;
}

// ---- Fog

CQvSceneFogPage::CQvSceneFogPage() : CQvScenePage("Fog") {
  auto* g = new QGridLayout;
  static const char* const kModels[] = {"None", "Exponential", "Exponential squared", "Linear"};
  for (int k = 0; k < 4; ++k) {
    // These four are the only radio buttons on the page, so Qt's default exclusion among buttons
    // of one parent is enough and no group is made. The ids must run on from idNone in the order
    // of mode.
    Add(*this, idNone + k, new QRadioButton(kModels[k]), g, k, 0);
    QObject::connect(PageButton(*this, idNone + k), &QAbstractButton::clicked, [this] {
      // The exchange reads the mode before the numeric fields, so UpdateEnables sees the new mode
      // even if one of those fields is then refused.
      UpdateData(true);
      UpdateEnables();
    });
  }
  Add(*this, idDensity, new QLineEdit, g, 4, 2, "Density :");
  Add(*this, idStart, new QLineEdit, g, 5, 2, "Start :");
  Add(*this, idEnd, new QLineEdit, g, 6, 2, "End :");
  m_pColour = Add(*this, idColour, new CColourBtn, g, 7, 2, "Colour :");
  PageLayout(*this)->addLayout(g);
  PageLayout(*this)->addStretch(1);
}

bool CQvSceneFogPage::OnInitDialog() {
  m_pColour->m_crColour = m_values.colour;
  const bool ok = CQvScenePage::OnInitDialog();
  UpdateEnables();
  return ok;
}

// Density belongs to modes 1 and 2, start and end to mode 3. Mode 0 makes all three read-only, but
// their text stays visible and is still exchanged.
void CQvSceneFogPage::UpdateEnables() {
  const int32_t m = m_values.mode;
  static_cast<QLineEdit*>(GetDlgItem(idDensity))->setReadOnly(m != 1 && m != 2);
  static_cast<QLineEdit*>(GetDlgItem(idStart))->setReadOnly(m != 3);
  static_cast<QLineEdit*>(GetDlgItem(idEnd))->setReadOnly(m != 3);
}

// The ranges are tested in every mode: with mode 0, a density of 2 still stops the save.
// CheckSceneFog then judges the values together, and only if each one passed by itself.
void CQvSceneFogPage::DoDataExchange(plat::DataExchange* dx) {
  CQvSceneFogValues& v = m_values;
  plat::DDX_Radio(dx, {PageButton(*this, idNone), PageButton(*this, idNone + 1), PageButton(*this, idNone + 2),
                       PageButton(*this, idLinear)},
                  v.mode);
  dx->PrepareCtrl(GetDlgItem(idDensity));
  plat::DDX_Text(dx, GetDlgItem(idDensity), v.density);
  plat::DDV_MinMaxDouble(dx, v.density, 0, 1);
  dx->PrepareCtrl(GetDlgItem(idStart));
  plat::DDX_Text(dx, GetDlgItem(idStart), v.start);
  plat::DDV_MinMaxDouble(dx, v.start, 0, 100000);
  dx->PrepareCtrl(GetDlgItem(idEnd));
  plat::DDX_Text(dx, GetDlgItem(idEnd), v.end);
  plat::DDV_MinMaxDouble(dx, v.end, 10, 100000);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  // Taken before the check, so a refusal does not lose the chosen colour.
  v.colour = m_pColour->m_crColour;
  Refuse(dx, CheckSceneFog(v));
}

// ---- Sunlight

CQvSceneSunPage::CQvSceneSunPage() : CQvScenePage("Sunlight") {
  auto* g = new QGridLayout;
  Add(*this, idVector, new QRadioButton("Use direction vector"), g, 0, 0);
  Add(*this, idEast, new QLineEdit, g, 1, 2, "Easting :");
  Add(*this, idNorth, new QLineEdit, g, 2, 2, "Northing :");
  Add(*this, idAltitude, new QLineEdit, g, 3, 2, "Altitude :");
  g->addWidget(new QLabel("The direction is relative to the map region.  It is only used to set "
                          "the direction of the sun."), 4, 0, 1, 3);
  Add(*this, idDateTime, new QRadioButton("Use date and time"), g, 5, 0);
  Add(*this, idMonth, new QLineEdit, g, 6, 2, "Month :");
  Add(*this, idDay, new QLineEdit, g, 7, 2, "Day :");
  Add(*this, idHour, new QLineEdit, g, 8, 2, "Hour :");
  Add(*this, idMinute, new QLineEdit, g, 9, 2, "Minute :");
  Add(*this, idLatitude, new QLabel, g, 10, 0);
  Add(*this, idLongitude, new QLabel, g, 11, 0);
  Add(*this, idTimeZone, new QLabel, g, 12, 0);
  g->addWidget(new QLabel("Latitude, longitude and time zone are set in the project data, which "
                          "is editied in the Designer."), 13, 0, 1, 3);
  static const char* const kPresets[] = {"Custom", "Bright sunlight", "Weak sunlight", "Cloudy no sun"};
  for (int k = 0; k < 4; ++k) Add(*this, idCustom + k, new QRadioButton(kPresets[k]), g, 14 + k, 0);
  Add(*this, idAmbient, new QLineEdit, g, 18, 2, "Ambient :");
  Add(*this, idDiffuse, new QLineEdit, g, 19, 2, "Diffuse :");
  Add(*this, idSpecular, new QLineEdit, g, 20, 2, "Specular :");
  Group(*this, {idVector, idDateTime});
  // The click handlers and the exchange count on idCloudy being idCustom + 3, since the index
  // within this group is the value of sunType.
  Group(*this, {idCustom, idCustom + 1, idCustom + 2, idCloudy});
  // These three choices bring no values of their own, so they only read the page and refresh the
  // enabling. The presets connected below also overwrite the lighting fields.
  for (int id : {idVector, idDateTime, idCustom})
    QObject::connect(PageButton(*this, id), &QAbstractButton::clicked, [this] {
      UpdateData(true);
      UpdateEnables();
    });
  for (int k = 1; k < 4; ++k)
    QObject::connect(PageButton(*this, idCustom + k), &QAbstractButton::clicked, [this, k] { OnPreset(k); });
  PageLayout(*this)->addLayout(g);
  PageLayout(*this)->addStretch(1);
}

bool CQvSceneSunPage::OnInitDialog() {
  char text[64];
  std::snprintf(text, sizeof text, "Latitude :\t%.2f", m_dLatitude);
  SetDlgItemText(idLatitude, text);
  std::snprintf(text, sizeof text, "Longitude :\t%.2f", m_dLongitude);
  SetDlgItemText(idLongitude, text);
  std::snprintf(text, sizeof text, "Time zone :\t%.1f", m_dTimeZone);
  SetDlgItemText(idTimeZone, text);
  // Without a position in the project data the sun cannot be worked out from a date, so the choice
  // falls back to the direction vector and its radio button is disabled further down.
  const bool placed = SceneProjectHasPosition(m_dLongitude, m_dLatitude);
  if (!placed) {
    plat::MessageBox("Longitude and latitude have to be set in the project data\n"
                     "before date and time can be used for the sun direction.\n\n"
                     "Return to the Designer to edit the project data and then\n"
                     "close and re-open the Quorvane 3D run file to update the data.",
                     {}, plat::Buttons::Ok, plat::Icon::Information);
    m_values.directionType = 0;
  }
  // Brings the lighting numbers into line with the stored sunType. The members have to be final
  // before the base call sets up the dialog.
  ApplySceneLightingPreset(m_values);
  const bool ok = CQvScenePage::OnInitDialog();
  GetDlgItem(idDateTime)->setEnabled(placed);
  UpdateEnables();
  return ok;
}

// Reads the page first so that numbers typed in other fields survive the write-back, then lets the
// preset replace the lighting values. Clicking "Weak sunlight" sets sunType to 2, shows that
// preset's numbers and leaves the three lighting edits read-only.
void CQvSceneSunPage::OnPreset(int32_t preset) {
  UpdateData(true);
  m_values.sunType = preset;
  ApplySceneLightingPreset(m_values);
  UpdateData(false);
  UpdateEnables();
}

// The lighting edits are free only for sunType 0, "Custom". They are made read-only where the
// direction fields are disabled, so a preset's numbers stay easy to read.
void CQvSceneSunPage::UpdateEnables() {
  for (int id : {idAmbient, idDiffuse, idSpecular})
    static_cast<QLineEdit*>(GetDlgItem(id))->setReadOnly(m_values.sunType != 0);
  const bool byDate = m_values.directionType == 1;
  for (int id : {idMonth, idDay, idHour, idMinute}) GetDlgItem(id)->setEnabled(byDate);
  for (int id : {idEast, idNorth, idAltitude}) GetDlgItem(id)->setEnabled(!byDate);
}

void CQvSceneSunPage::DoDataExchange(plat::DataExchange* dx) {
  CQvSceneSunValues& v = m_values;
  plat::DDX_Radio(dx, {PageButton(*this, idVector), PageButton(*this, idDateTime)}, v.directionType);
  plat::DDX_Radio(dx, {PageButton(*this, idCustom), PageButton(*this, idCustom + 1), PageButton(*this, idCustom + 2),
                       PageButton(*this, idCloudy)},
                  v.sunType);
  // One row for each edit: its id, the member it feeds and the limits. The full int32_t range
  // means that the direction parts have no limit of their own. Each field is tested by itself, so
  // month 2 with day 31 passes the loop and goes on to CheckSceneSun.
  const struct {
    int id;
    int32_t* value;
    int32_t min, max;
  } fields[] = {{idEast, &v.xSun, INT32_MIN, INT32_MAX},  {idNorth, &v.ySun, INT32_MIN, INT32_MAX},
                {idAltitude, &v.zSun, INT32_MIN, INT32_MAX}, {idMonth, &v.month, 1, 12},
                {idDay, &v.day, 1, 31},       {idHour, &v.hour, 0, 23},
                {idMinute, &v.minute, 0, 59}, {idAmbient, &v.ambient, 0, 100},
                {idDiffuse, &v.diffuse, 0, 100}, {idSpecular, &v.specular, 0, 100}};
  for (const auto& f : fields) {
    dx->PrepareCtrl(GetDlgItem(f.id));
    plat::DDX_Text(dx, GetDlgItem(f.id), *f.value);
    plat::DDV_MinMaxInt(dx, *f.value, f.min, f.max);
  }
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  Refuse(dx, CheckSceneSun(v));
}

// ---- Home

CQvSceneHomePage::CQvSceneHomePage() : CQvScenePage("Home") {
  auto* g = new QGridLayout;
  g->addWidget(new QLabel("This is the viewpoint used when  the view is reset"), 0, 0, 1, 2);
  Add(*this, idEast, new QLineEdit, g, 1, 1, "East : ");
  Add(*this, idNorth, new QLineEdit, g, 2, 1, "North : ");
  Add(*this, idEyeHeight, new QLineEdit, g, 3, 1, "Eye height : ");
  Add(*this, idDirection, new QLineEdit, g, 4, 1, "Direction : ");
  Add(*this, idIncAngle, new QLineEdit, g, 5, 1, "Included angle : ");
  Add(*this, idPitch, new QLineEdit, g, 6, 1, "Pitch : ");
  g->addWidget(AddCommandButton(idReset, "Reset to default location from terrain database",
                                [this] { OnReset(); }),
               7, 0, 1, 2);
  g->addWidget(new QLabel("This target is used for new viewpoints along with eye height, included "
                          "angle and pitch from above."), 8, 0, 1, 2);
  Add(*this, idEastTarget, new QLineEdit, g, 9, 1, "East target : ");
  Add(*this, idNorthTarget, new QLineEdit, g, 10, 1, "North target : ");
  PageLayout(*this)->addLayout(g);
  PageLayout(*this)->addStretch(1);
}

bool CQvSceneHomePage::OnInitDialog() {
  // The eye height field accepts 1 to 10000. A stored 0.3 is raised to 1 here, so the page does
  // not open with a value it would refuse on leaving.
  if (m_values.eyeHeight < 1) m_values.eyeHeight = 1;
  return CQvScenePage::OnInitDialog();
}

// Uses the region last handed over by the terrain page and shows the result at once, replacing
// whatever was typed.
void CQvSceneHomePage::OnReset() {
  SetSceneHomeDefault(m_values, m_region);
  UpdateData(false);
}

void CQvSceneHomePage::OnCancel() {
  // m_bShown is set the first time the page becomes active. Until then a cancel leaves the
  // viewpoint values alone.
  if (m_bShown) OnReset();
}

bool CQvSceneHomePage::OnSetActive() {
  if (!CQvScenePage::OnSetActive()) return false;
  m_bShown = true;
  // Read, move, write: the region may have changed since the page was last shown, so the viewpoint
  // is fitted to it and the edits are rewritten with the result.
  UpdateData(true);
  PlaceSceneHomeOnRegion(m_values, m_region);
  UpdateData(false);
  return true;
}

bool CQvSceneHomePage::OnKillActive() {
  // The members as last shown are tested; values typed outside are moved back on return.
  if (const CQvScenePageProblem p = CheckSceneHomeOnRegion(m_values, m_region)) {
    plat::MessageBox(p.message, {}, plat::Buttons::Ok, plat::Icon::Information);
    // Puts the tested members back in the edits, replacing newer text, and the page stays open.
    UpdateData(false);
    return false;
  }
  return CQvScenePage::OnKillActive();
}

void CQvSceneHomePage::DoDataExchange(plat::DataExchange* dx) {
  CQvSceneHomeValues& v = m_values;
  // Rounding happens only on the way to the controls and changes the members themselves, so screen
  // and members agree. A save keeps the number as typed.
  if (!dx->m_bSaveAndValidate) {
    for (double* m : {&v.east, &v.north, &v.eastTarget, &v.northTarget}) *m = SceneRoundMetres(*m);
    for (double* m : {&v.eyeHeight, &v.direction}) *m = SceneRoundTo(*m, 100);
    for (double* m : {&v.incAngle, &v.pitch}) *m = SceneRoundTo(*m, 1000);
  }
  // Id, member and limits for each edit. Directions run from 0 to 360, while pitch is lopsided:
  // -90 is accepted but 81 is not.
  const struct {
    int id;
    double* value;
    double min, max;
  } fields[] = {{idEast, &v.east, 0, 1e8},          {idNorth, &v.north, 0, 1e8},
                {idEyeHeight, &v.eyeHeight, 1, 10000}, {idDirection, &v.direction, 0, 360},
                {idIncAngle, &v.incAngle, 1, 170},  {idPitch, &v.pitch, -90, 80},
                {idEastTarget, &v.eastTarget, 0, 1e8}, {idNorthTarget, &v.northTarget, 0, 1e8}};
  for (const auto& f : fields) {
    dx->PrepareCtrl(GetDlgItem(f.id));
    plat::DDX_Text(dx, GetDlgItem(f.id), *f.value);
    plat::DDV_MinMaxDouble(dx, *f.value, f.min, f.max);
  }
}

// ---- Wind Farms

CQvSceneQvDesignPage::CQvSceneQvDesignPage() : CQvScenePage("Wind Farms") {
  auto* g = new QGridLayout;
  Add(*this, idCount, new QLineEdit, g, 0, 1, "Number of wind farms : ");
  g->addWidget(AddCommandButton(idList, "Edit wind farms list", [this] { OnList(); }), 0, 2);
  auto* number = Add(*this, idNumber, new QLineEdit, g, 1, 1, "Wind farm number :\n(1 is the main wind farm)");
  number->setReadOnly(true);
  g->addWidget(AddCommandButton(idPrev, "<< Prev", [this] { OnPrev(); }), 1, 2);
  g->addWidget(AddCommandButton(idNext, "Next >>", [this] { OnNext(); }), 1, 3);
  Add(*this, idLayout, new QLineEdit, g, 2, 1, "Wind farm layout file name :")->setMaxLength(260);
  g->addWidget(AddCommandButton(idLayoutBrowse, "Browse", [this] { OnLayoutBrowse(); }), 2, 2);
  // Hidden but still exchanged, so the display flag of each farm is carried through unchanged by
  // loading and storing.
  Add(*this, idDisplay, new QCheckBox("Display this wind farm layout"), g, 3, 0)->hide();
  Add(*this, idTurbine, new QLineEdit, g, 4, 1, "Wind turbine file name :")->setMaxLength(260);
  g->addWidget(AddCommandButton(idTurbineBrowse, "Browse", [this] { OnTurbineBrowse(); }), 4, 2);
  Add(*this, idUseTurbine,
      new QCheckBox("Use this turbine in preference to any specified in the layout file"), g, 5, 0);
  Add(*this, idYaw, new QLineEdit, g, 6, 1, "Wind direction (used to set yaw angle) :");
  Add(*this, idRotor, new QLineEdit, g, 7, 1, "Rotor angle :");
  Add(*this, idRandom, new QCheckBox("Use random blade angle :"), g, 8, 0);
  // The signal fires for typing and also when the program writes the edit, which is why
  // OnCountChanged looks at m_bInitialised first.
  QObject::connect(static_cast<QLineEdit*>(GetDlgItem(idCount)), &QLineEdit::textChanged,
                   [this] { OnCountChanged(); });
  PageLayout(*this)->addLayout(g);
  PageLayout(*this)->addStretch(1);
}

// Copies the farm numbered by current out of the lists into the single set of members that the
// page shows. Anything unsaved in those members is lost, so callers that want to keep it run
// UpdateData(true) first.
void CQvSceneQvDesignPage::LoadCurrent() {
  CQvSceneFarmValues& v = m_values;
  // With no farms there is no list entry to read. The number still becomes 1, because the exchange
  // accepts only 1 to 256.
  if (v.count < 1) {
    v.current = 1;
    m_strLayout.clear();
    m_strTurbine.clear();
    m_nUse = 0;
    m_nDisplay = 1;
    return;
  }
  // Farm numbers start at 1 and list indexes at 0. With count 3 and current 5, current becomes 3
  // and index 2 is loaded.
  if (v.current < 1) v.current = 1;
  if (v.current > v.count) v.current = v.count;
  const size_t k = static_cast<size_t>(v.current - 1);
  m_strLayout = v.layouts[k];
  m_strTurbine = v.turbines[k];
  m_nUse = v.useTurbine[k];
  m_nDisplay = v.display[k];
}

bool CQvSceneQvDesignPage::OnInitDialog() {
  LoadCurrent();
  const bool ok = CQvScenePage::OnInitDialog();
  // Set only after the base call, so the first filling of the count edit is not taken for a change
  // by the user.
  m_bInitialised = true;
  UpdateEnables();
  return ok;
}

// With a count of 0, current is 1 and neither button is live: 1 > 1 and 1 < 0 are both false.
void CQvSceneQvDesignPage::UpdateEnables() {
  const CQvSceneFarmValues& v = m_values;
  GetDlgItem(idPrev)->setEnabled(v.current > 1);
  GetDlgItem(idNext)->setEnabled(v.current < v.count);
  for (int id : {idLayout, idLayoutBrowse, idTurbine, idTurbineBrowse, idUseTurbine})
    GetDlgItem(id)->setEnabled(v.count > 0);
  GetDlgItem(idDisplay)->hide();
}

bool CQvSceneQvDesignPage::OnSetActive() {
  if (!CQvScenePage::OnSetActive()) return false;
  // If the read is refused, the page still opens and keeps the user's text for correction.
  // Otherwise the shown farm is stored before the view returns to farm 1.
  if (!UpdateData(true)) return true;
  m_values.current = 1;
  LoadCurrent();
  UpdateData(false);
  UpdateEnables();
  return true;
}

// The dialog is filled from the page's values, and they change only when it is accepted and Store
// succeeds. m_RunList, when set, takes the place of the modal call.
void CQvSceneQvDesignPage::OnList() {
  CListQVDlgOf<CQvSceneFarmValues> dialog(GetWindow());
  dialog.Load(m_values.count, m_values);
  const bool ok = m_RunList ? m_RunList(dialog) : dialog.DoModal() == plat::IdOk;
  if (!ok || !dialog.Store(&m_values.count, &m_values)) return;
  while (m_values.current > m_values.count && m_values.current > 1) {
    --m_values.current;
    LoadCurrent();
  }
  LoadCurrent();
  m_bInitialised = false;  // the reload writes the count edit again
  UpdateData(false);
  m_bInitialised = true;
  UpdateEnables();
}

void CQvSceneQvDesignPage::OnPrev() {
  // The exchange stores the edits at the index of the farm on view, so it must run before current
  // moves. From farm 2, the edits go to index 1, current becomes 1 and index 0 is loaded. A
  // refused exchange stays on the same farm.
  if (!UpdateData(true)) return;
  --m_values.current;
  LoadCurrent();
  UpdateData(false);
  UpdateEnables();
}

void CQvSceneQvDesignPage::OnNext() {
  if (!UpdateData(true)) return;
  // LoadCurrent holds the number at count, so a step past the last farm ends on the last one.
  ++m_values.current;
  LoadCurrent();
  UpdateData(false);
  UpdateEnables();
}

// Follows the count while it is being typed. With farm 3 on view, typing 2 sets count to 2, and
// LoadCurrent moves to farm 2 and shows it. Text that is no plain number leaves the count as it
// was.
void CQvSceneQvDesignPage::OnCountChanged() {
  if (!m_bInitialised) return;
  int32_t count = 0;
  if (ParseSceneCount(GetDlgItemText(idCount), &count)) {
    m_values.count = count;
    if (count < m_values.current) {
      LoadCurrent();
      m_bInitialised = false;  // the reload writes the count edit again
      UpdateData(false);
      m_bInitialised = true;
    }
  }
  UpdateEnables();
}

void CQvSceneQvDesignPage::OnLayoutBrowse() {
  qvdlg::CIndexDialog dialog("[QVLAYOUT]", "Layout data (*.QVL)|*.QVL||", "Wind Farm Layout Data Selection",
                             "Index of layout data files", m_strProjectFolder, CIndexFileList::kindText,
                             GetWindow());
  if (dialog.DoModal() == plat::IdOk) {
    const std::string path = dialog.GetPathName();
    // Only the folder part is compared. A path without a separator gives an empty folder, which
    // differs from the project's and so brings up the question.
    const size_t cut = plat::LastSeparator(path);
    const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut);
    std::string project = m_strProjectFolder;
    while (project.size() > 1 && plat::IsSeparator(project.back())) project.pop_back();
    // The folder must be the project folder itself, ignoring case; a subfolder counts as outside.
    // The question is asked only when they differ, and a refusal leaves the edit untouched.
    if (StringsEqualNoCase(folder, project) ||
        plat::MessageBox(path + " \n\nis not from the project folder - Continue?", {},
                         plat::Buttons::OkCancel, plat::Icon::Exclamation) == plat::IdOk)
      SetDlgItemText(idLayout, path);
  }
  plat::SetCurrentFolder(m_strProjectFolder);
}

void CQvSceneQvDesignPage::OnTurbineBrowse() {
  qvdlg::CIndexDialog dialog("[TURBINEDATA]", "Turbine data (*.WTD)|*.WTD||", "Wind Turbine Data Selection",
                             "Index of wind turbine data files", GetGlobalVars().GetFolder("WTDB"),
                             CIndexFileList::kindText, GetWindow());
  if (dialog.DoModal() == plat::IdOk) SetDlgItemText(idTurbine, dialog.GetPathName());
  plat::SetCurrentFolder(m_strProjectFolder);
}

// The upper fields belong to the whole scene and go straight to m_values. The layout, turbine and
// flags belong to the farm on view and go through the single members, reaching the lists only
// after the check has passed.
void CQvSceneQvDesignPage::DoDataExchange(plat::DataExchange* dx) {
  plat::SetCurrentFolder(m_strProjectFolder);
  CQvSceneFarmValues& v = m_values;
  dx->PrepareCtrl(GetDlgItem(idCount));
  plat::DDX_Text(dx, GetDlgItem(idCount), v.count);
  plat::DDV_MinMaxInt(dx, v.count, 0, 255);
  dx->PrepareCtrl(GetDlgItem(idNumber));
  plat::DDX_Text(dx, GetDlgItem(idNumber), v.current);
  plat::DDV_MinMaxInt(dx, v.current, 1, 256);
  dx->PrepareCtrl(GetDlgItem(idYaw));
  plat::DDX_Text(dx, GetDlgItem(idYaw), v.yawAngle);
  plat::DDV_MinMaxDouble(dx, v.yawAngle, 0, 360);
  dx->PrepareCtrl(GetDlgItem(idRotor));
  plat::DDX_Text(dx, GetDlgItem(idRotor), v.bladeAngle);
  plat::DDV_MinMaxDouble(dx, v.bladeAngle, 0, 360);
  int32_t random = v.bladeRandom ? 1 : 0;
  plat::DDX_Check(dx, PageButton(*this, idRandom), random);
  v.bladeRandom = random != 0;
  plat::DDX_Text(dx, GetDlgItem(idLayout), m_strLayout);
  plat::DDX_Text(dx, GetDlgItem(idTurbine), m_strTurbine);
  plat::DDX_Check(dx, PageButton(*this, idUseTurbine), m_nUse);
  plat::DDX_Check(dx, PageButton(*this, idDisplay), m_nDisplay);
  // With a count of 0 there is no list entry to write, so the farm fields are neither checked nor
  // stored.
  if (!dx->m_bSaveAndValidate || dx->Failed() || v.count < 1) return;
  if (const CQvScenePageProblem p = CheckSceneFarm(m_strProjectFolder, m_strLayout, m_strTurbine, m_nUse != 0))
    return Refuse(dx, p);
  const auto stored = [this](const std::string& name) {
    // An empty name means that no file is given and stays empty. Other names are made full first
    // and then relative, so absolute and relative input are stored in the same form.
    return name.empty() ? name : MakeRelativePath(m_strProjectFolder, MakeFullPath(m_strProjectFolder, name));
  };
  m_strLayout = stored(m_strLayout);
  m_strTurbine = stored(m_strTurbine);
  // current must lie within the lists here; OnCountChanged sees to that by pulling it down when
  // the count drops below it.
  const size_t k = static_cast<size_t>(v.current - 1);
  v.layouts[k] = m_strLayout;
  v.turbines[k] = m_strTurbine;
  v.useTurbine[k] = m_nUse;
  v.display[k] = m_nDisplay;
}

// The base call reads the farm on view into the lists, and only then can the whole list be
// checked. After a problem, the farm numbered by current is loaded and shown again, and the page
// stays.
bool CQvSceneQvDesignPage::OnKillActive() {
  if (!CQvScenePage::OnKillActive()) return false;
  if (const CQvScenePageProblem p = CheckSceneFarms(m_values)) {
    plat::MessageBox(p.message);
    LoadCurrent();
    UpdateData(false);
    UpdateEnables();
    return false;
  }
  return true;
}

// ---- Objects

namespace {

// Indexed by the kind of object, 0 to 3. The same index picks the filter, the radio button, the
// "Not required" box and the file list, so all of them must keep one order.
const char* const kObjectFolders[4] = {"Objects/Forests", "Objects/Trees", "Objects/Hedges",
                                       "Objects/Models"};
const char* const kObjectFilters[4] = {"Forest File (*.qof)|*.qof||", "Tree File (*.qot)|*.qot||",
                                       "Hedge File (*.qoh)|*.qoh||", "Model File (*.qom)|*.qom||"};

}  // namespace

CQvSceneObjectPage::CQvSceneObjectPage() : CQvScenePage("Objects") {
  auto* g = new QGridLayout;
  static const char* const kKinds[4] = {"Forest files", "Tree files", "Hedge files", "Model files"};
  for (int k = 0; k < 4; ++k) {
    Add(*this, idForests + k, new QRadioButton(kKinds[k]), g, k, 0);
    Add(*this, idNotRequired + k, new QCheckBox("Not required"), g, k, 1);
    g->addWidget(AddCommandButton(idSelect + k, "Select files", [this] { OnSelectFiles(); }), k, 2);
    QObject::connect(PageButton(*this, idForests + k), &QAbstractButton::clicked, [this, k] {
      m_values.selected = k;
      FillList();
      UpdateEnables();
    });
    QObject::connect(PageButton(*this, idNotRequired + k), &QAbstractButton::clicked, [this, k] {
      // Only the flag changes. The files chosen for this kind stay in m_values, so clearing the
      // box brings the list back.
      m_values.notRequired[k] = !m_values.notRequired[k];
      FillList();
      UpdateEnables();
    });
  }
  Group(*this, {idForests, idForests + 1, idForests + 2, idForests + 3});
  g->addWidget(new QLabel("Files"), 4, 0);
  Add(*this, idList, new CHorzListBox, g, 5, 0);
  PageLayout(*this)->addLayout(g);
  PageLayout(*this)->addStretch(1);
}

bool CQvSceneObjectPage::OnInitDialog() {
  const bool ok = CQvScenePage::OnInitDialog();
  FillList();
  UpdateEnables();
  return ok;
}

void CQvSceneObjectPage::FillList() {
  auto* list = static_cast<CHorzListBox*>(GetDlgItem(idList));
  list->clear();
  const int k = m_values.selected;
  // Guards the arrays against a selection outside 0 to 3, and shows an empty list for a kind that
  // is not required.
  if (k < 0 || k > 3 || m_values.notRequired[k]) return;
  for (const std::string& name : m_values.files[k]) list->AddPath(name);
}

// Only the selected kind's controls are live, and its file button only while the kind is required.
// With kind 1 selected and marked not required, its box alone can be used.
void CQvSceneObjectPage::UpdateEnables() {
  for (int k = 0; k < 4; ++k) {
    const bool selected = k == m_values.selected;
    GetDlgItem(idNotRequired + k)->setEnabled(selected);
    GetDlgItem(idSelect + k)->setEnabled(selected && !m_values.notRequired[k]);
  }
}

void CQvSceneObjectPage::OnSelectFiles() {
  const int k = m_values.selected;
  if (k < 0 || k > 3) return;
  const std::string folder = plat::JoinPath(m_strProjectFolder, kObjectFolders[k]);
  plat::SetCurrentFolder(folder);
  qvdlg::CMFileDialog dialog(kObjectFilters[k], folder, GetWindow());
  // The dialog works on the page's own list through this pointer, so the list must stay in place
  // until DoModal returns. The return value is not used: m_bClosed decides whether the shown list
  // is refreshed.
  dialog.m_pStrings = &m_values.files[k];
  dialog.DoModal();
  if (dialog.m_bClosed) FillList();
  plat::SetCurrentFolder(m_strProjectFolder);
}

// Carries the choice of kind and the four flags. The file lists are not exchanged, because the
// file dialog edits them directly.
void CQvSceneObjectPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {PageButton(*this, idForests), PageButton(*this, idForests + 1), PageButton(*this, idForests + 2),
                       PageButton(*this, idForests + 3)},
                  m_values.selected);
  for (int k = 0; k < 4; ++k) {
    int32_t flag = m_values.notRequired[k] ? 1 : 0;
    plat::DDX_Check(dx, PageButton(*this, idNotRequired + k), flag);
    m_values.notRequired[k] = flag != 0;
  }
}

// The base call comes first, so the check sees the flags as they stand in the boxes.
bool CQvSceneObjectPage::OnKillActive() {
  if (!CQvScenePage::OnKillActive()) return false;
  if (const CQvScenePageProblem p = CheckSceneObjects(m_values)) {
    plat::MessageBox(p.message, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    return false;
  }
  return true;
}

// ---- Sheet

CQvSceneEditSheet::CQvSceneEditSheet(QWidget* parent) : m_pParent(parent) {}

CQvSceneEditSheet::~CQvSceneEditSheet() = default;

// Makes a new sheet on each call and adds the pages by address. They are members of this object,
// so it has to outlive the sheet's use of them.
void CQvSceneEditSheet::Prepare() {
  m_pSheet = std::make_unique<plat::PropertySheet>(kCaption, m_pParent);
  int index = 0;
  // This is the tab order. HelpContext looks its numbers up by the same position, so a page moved
  // here must be moved there as well.
  for (plat::PropertyPage* page : std::initializer_list<plat::PropertyPage*>{
           &m_terrain, &m_farms, &m_sky, &m_sun, &m_fog, &m_home, &m_objects}) {
    // Help (the button or F1) asks the program's help route for the page's dialog.
    page->SetHelpId(HelpContext(index++) - kHelpContextBase);
    m_pSheet->AddPage(page);
  }
}

// Gives a page's full help context, from which Prepare takes the base off again. Page 2, the sky
// page, gives the base plus 317, and its help id becomes 317.
int CQvSceneEditSheet::HelpContext(int page) {
  // The pages' dialogs in tab order.
  static const int kDialogs[] = {313, 310, 317, 314, 319, 318, 312};
  // A page number outside 0 to 6 gives the base alone.
  return kHelpContextBase + (page >= 0 && page < 7 ? kDialogs[page] : 0);
}

// True only for OK. m_RunModal, when set, receives the prepared sheet and supplies the answer in
// place of DoModal.
bool CQvSceneEditSheet::Run() {
  Prepare();
  const int answer = m_RunModal ? m_RunModal(*m_pSheet) : m_pSheet->DoModal();
  return answer == plat::IdOk;
}
