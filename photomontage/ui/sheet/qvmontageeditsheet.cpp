/*
 * Builds and runs the tabbed sheet that edits a photomontage's run data: files, sunlight, colour
 * and fog, Earth's radius, labels and further wind farms. The pages work on one shared
 * CQvMontageSheetData, so what one page reads back is there for the others, and the data can have
 * changed even when Run returns false. Each page moves its values in DoDataExchange and turns a
 * failed check into a refusal through Refuse. Prepare makes the pages and then the sheet; Run
 * shows the sheet and destroys it, while the pages stay.
 */
#include "photomontage/ui/sheet/qvmontageeditsheet.h"

#include "photomontage/ui/sheet/avlightdlgs.h"
#include "photomontage/ui/viewpoints/profiledlg.h"

#include "photomontage/ui/sheet/farmeditor.h"

#include "datadocs/project/qvproject.h"
#include "foundation/files/pathutil.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibworld.h"
#include "foundation/ui/colourbtn.h"
#include "foundation/ui/fontdialog.h"
#include "foundation/ui/indexdialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The cast is unchecked, so the page's window must have a QVBoxLayout.
QVBoxLayout* PageLayout(plat::Dialog& page) {
  return static_cast<QVBoxLayout*>(page.GetWindow()->layout());
}

QCheckBox* AddCheck(plat::Dialog& page, int id, const char* text) {
  auto* c = new QCheckBox(text);
  page.AddControl(id, c);
  return c;
}

QRadioButton* AddRadio(plat::Dialog& page, int id, const char* text) {
  auto* r = new QRadioButton(text);
  page.AddControl(id, r);
  return r;
}

// Radio buttons of one page that belong together; the others of the page are apart.
void Group(plat::Dialog& page, std::initializer_list<int> ids) {
  // The buttons are looked up by id, so they must have been added to the page before this call.
  auto* group = new QButtonGroup(page.GetWindow());
  for (int id : ids) group->addButton(page.GetDlgButton(id));
}

// A control that is not a line edit, or an id that finds nothing, is passed over by the cast.
void ReadOnly(plat::Dialog& page, int id, bool readOnly) {
  if (auto* e = qobject_cast<QLineEdit*>(page.GetDlgItem(id))) e->setReadOnly(readOnly);
}

// A result longer than 63 characters is cut, not written past the buffer.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void ToFolder(const std::string& folder) {
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

}  // namespace

// The first refusal wins: once the exchange has failed, a later problem shows no message and does
// not change the control to return to. A silent problem skips the message but still fails the
// exchange.
void CQvMontagePage::Refuse(plat::DataExchange* dx, const CQvMontagePageProblem& p) {
  if (!p || dx->Failed()) return;
  if (!p.silent) plat::MessageBox(p.message);
  dx->PrepareCtrl(GetDlgItem(p.control));
  dx->Fail();
}

// ---- Files

CQvMontageFilePage::CQvMontageFilePage(CQvMontageSheetData& data, CQvMontageCumPage& cum)
    : CQvMontagePage("Files", data), m_cum(cum) {
  auto* g = new QGridLayout;
  AddMontageEdit(*this, idLayout, "Wind farm layout file :", g, 0);
  g->addWidget(AddCommandButton(idLayoutBrowse, "Browse", [this] { OnLayoutBrowse(); }), 0, 2);
  AddMontageEdit(*this, idPhoto, "Photo file :", g, 1);
  g->addWidget(AddCommandButton(idPhotoBrowse, "Browse", [this] { OnPhotoBrowse(); }), 1, 2);
  AddMontageEdit(*this, idAngle, "Photo rotation angle (degrees clockwise) :", g, 2);
  g->addWidget(AddCheck(*this, idTiled, "Use a tiled photo"), 3, 0, 1, 3);
  AddMontageEdit(*this, idTurbine, "Turbine data file :", g, 4);
  g->addWidget(AddCommandButton(idTurbineBrowse, "Browse", [this] { OnTurbineBrowse(); }), 4, 2);
  g->addWidget(AddCheck(*this, idUseTurbine,
                        "Use this turbine in preference to any specified in the layout file"),
               5, 0, 1, 3);
  AddMontageEdit(*this, idProfile, "Display profile :", g, 6);
  g->addWidget(AddCommandButton(idProfileBrowse, "Browse", [this] { OnProfileBrowse(); }), 6, 2);
  g->addWidget(AddCheck(*this, idUseProfile, "Use this profile in preference to the present settings"),
               7, 0, 1, 3);
  PageLayout(*this)->addLayout(g);
  PageLayout(*this)->addStretch(1);
  m_ChooseLayout = LayoutIndexChooser(GetWindow());
  // An empty optional stands for a cancel, which keeps it apart from a profile whose description
  // is empty.
  m_ChooseProfile = [this]() -> std::optional<std::string> {
    CProfileDlg dlg(CProfileDlg::modeSelect, nullptr, GetWindow());
    if (dlg.DoModal() != plat::IdOk) return std::nullopt;
    return dlg.m_strDescription;
  };
}

bool CQvMontageFilePage::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  // The profile is picked through the chooser and not typed; without a chooser its Browse button
  // stays off.
  ReadOnly(*this, idProfile, true);
  GetDlgItem(idProfileBrowse)->setEnabled(static_cast<bool>(m_ChooseProfile));
  return true;
}

// Filling takes the values straight from d. Reading back goes through locals, and d is written
// only after the range checks and CheckMontageFiles have passed, so a refusal leaves the run data
// as it was.
void CQvMontageFilePage::DoDataExchange(plat::DataExchange* dx) {
  const std::string& folder = d.projectFolder;
  if (!dx->m_bSaveAndValidate) {
    SetDlgItemText(idPhoto, MontageShownName(MontageStoredName(folder, d.PhotoFile)));
    SetDlgItemText(idLayout, MontageShownName(MontageStoredName(folder, d.LayoutFile)));
    SetDlgItemText(idTurbine, MontageShownName(MontageStoredName(folder, d.TurbineFile)));
    plat::DDX_Check(dx, GetDlgButton(idTiled), d.UseTiledPhoto);
    plat::DDX_Check(dx, GetDlgButton(idUseTurbine), d.UseTurbineFile);
    plat::DDX_Text(dx, GetDlgItem(idAngle), d.PhotoAngle);
    plat::DDX_Text(dx, GetDlgItem(idProfile), d.ProfileDesc);
    plat::DDX_Check(dx, GetDlgButton(idUseProfile), d.UseProfileDesc);
    return;
  }
  CQvMontageFileValues v;
  v.PhotoFile = GetDlgItemText(idPhoto);
  v.LayoutFile = GetDlgItemText(idLayout);
  v.TurbineFile = GetDlgItemText(idTurbine);
  // The limit applies to the names as typed, before MontageStoredName turns them into the form
  // that is kept.
  for (const std::string* s : {&v.PhotoFile, &v.LayoutFile, &v.TurbineFile})
    plat::DDV_MaxChars(dx, *s, 260);
  int32_t tiled = d.UseTiledPhoto, use = d.UseTurbineFile, useProfile = d.UseProfileDesc;
  float angle = d.PhotoAngle;
  std::string profile = d.ProfileDesc;
  plat::DDX_Check(dx, GetDlgButton(idTiled), tiled);
  plat::DDX_Check(dx, GetDlgButton(idUseTurbine), use);
  plat::DDX_Text(dx, GetDlgItem(idAngle), angle);
  plat::DDX_Text(dx, GetDlgItem(idProfile), profile);
  plat::DDX_Check(dx, GetDlgButton(idUseProfile), useProfile);
  if (dx->Failed()) return;
  // The check must see the tick just read, not the old one still in d.
  v.UseTurbineFile = use;
  Refuse(dx, CheckMontageFiles(folder, v));
  if (dx->Failed()) return;
  d.PhotoFile = MontageStoredName(folder, v.PhotoFile);
  d.LayoutFile = MontageStoredName(folder, v.LayoutFile);
  d.TurbineFile = MontageStoredName(folder, v.TurbineFile);
  d.UseTiledPhoto = tiled;
  d.UseTurbineFile = use;
  d.PhotoAngle = angle;
  d.ProfileDesc = profile;
  d.UseProfileDesc = useProfile;
  // The main wind farm is entry 0 of the farm table and has the same layout as this page. The
  // Cumulative page holds the name a third time, so the three are set together.
  d.farms.farms[0].LayoutFile = d.LayoutFile;
  m_cum.m_strLayout = d.LayoutFile;
}

// Only the box changes; d gets the name at the next read-back, after the checks. The project
// folder is made current again whether or not a file was chosen.
void CQvMontageFilePage::OnLayoutBrowse() {
  const std::string chosen = BrowseRunLayout(m_ChooseLayout, d.projectFolder);
  if (!chosen.empty()) SetDlgItemText(idLayout, MontageShownName(chosen));
  ToFolder(d.projectFolder);
}

void CQvMontageFilePage::OnPhotoBrowse() {
  std::string chosen;
  if (m_ChoosePhoto) {
    chosen = m_ChoosePhoto();
  } else {
    const std::string module = GetGlobalVars().GetFolder("Module");
    ToFolder(module);
    CDIBWorld image;
    int32_t filter = 0;
    chosen = image.SelectImportFile(&filter, module.c_str());
  }
  if (!chosen.empty()) SetDlgItemText(idPhoto, chosen);
  ToFolder(GetGlobalVars().GetFolder("Project"));
}

void CQvMontageFilePage::OnTurbineBrowse() {
  // The folder is set before CurrentFolder is asked below, so with no turbine folder the picker
  // starts in the project folder when there is one.
  ToFolder(d.projectFolder);
  std::string chosen;
  if (m_ChooseTurbine) {
    chosen = m_ChooseTurbine();
  } else {
    const std::string folder = d.turbineFolder.empty()
                                   ? plat::CurrentFolder()
                                   : MakeFullPath(d.projectFolder, d.turbineFolder);
    qvdlg::CIndexDialog dialog("[TURBINEDATA]", "Turbine data (*.WTD)|*.WTD|All (*.*)|*.*||",
                               "Wind Turbine Data Selection", "Index of wind turbine data files",
                               folder, CIndexFileList::kindText, GetWindow());
    if (dialog.DoModal() == plat::IdOk) chosen = dialog.GetPathName();
  }
  if (!chosen.empty()) SetDlgItemText(idTurbine, chosen);
  ToFolder(d.projectFolder);
}

void CQvMontageFilePage::OnProfileBrowse() {
  if (!m_ChooseProfile) return;
  // A cancel leaves the box alone, while a chosen profile with an empty description clears it.
  if (auto chosen = m_ChooseProfile()) SetDlgItemText(idProfile, *chosen);
}

// ---- Sunlight

CQvMontageSunPage::CQvMontageSunPage(CQvMontageSheetData& data) : CQvMontagePage("Sunlight", data) {
  auto* top = new QGridLayout;
  top->addWidget(AddRadio(*this, idVector, "Use direction vector"), 0, 0);
  top->addWidget(AddRadio(*this, idDateTime, "Use date and time"), 0, 1);
  auto* site = new QGridLayout;
  const std::pair<int, const char*> statics[] = {{idLatitude, "Latitude :"},
                                                  {idLongitude, "Longitude :"},
                                                  {idTimeZone, "Time zone :"},
                                                  {idNorthAngle, "Grid to true north :"}};
  int row = 0;
  for (auto [id, text] : statics) {
    auto* l = new QLabel;
    AddControl(id, l);
    site->addWidget(new QLabel(text), row, 0);
    site->addWidget(l, row++, 1);
  }
  auto* date = new QGridLayout;
  AddMontageEdit(*this, idYear, "Year :", date, 0);
  AddMontageEdit(*this, idMonth, "Month :", date, 1);
  AddMontageEdit(*this, idDay, "Day :", date, 2);
  AddMontageEdit(*this, idHour, "Hour :", date, 3);
  AddMontageEdit(*this, idMinute, "Minute :", date, 4);
  date->addWidget(AddCommandButton(idUpdate, "Update from date && time", [this] { OnUpdate(); }),
                  5, 0, 1, 2);
  auto* vec = new QGridLayout;
  AddMontageEdit(*this, idEast, "Sun easting :", vec, 0);
  AddMontageEdit(*this, idNorth, "Sun northing :", vec, 1);
  AddMontageEdit(*this, idUp, "Sun altitude :", vec, 2);
  auto* light = new QGridLayout;
  AddMontageEdit(*this, idAmbient, "Ambient (%) :", light, 0);
  AddMontageEdit(*this, idAmbientVar, "Ambient variability (%) :", light, 1);
  AddMontageEdit(*this, idDiffuse, "Diffuse (%) :", light, 2);
  AddMontageEdit(*this, idSpecular, "Specular (%) :", light, 3);
  const std::pair<int, const char*> presets[] = {{idCustom, "Custom"},
                                                  {idBright, "Bright sunlight"},
                                                  {idWeak, "Weak sunlight"},
                                                  {idCloudy, "Cloudy no sun"},
                                                  {idDark, "Dark"}};
  auto* radios = new QVBoxLayout;
  // Counts along with the presets and gives each button its SunType: 0 custom, 1 bright, 2 weak, 3
  // cloudy, 4 dark. The order must match the radio list in DoDataExchange. The lambda takes choice
  // by value, so each button keeps its own number.
  int32_t choice = 0;
  for (auto [id, text] : presets) {
    QRadioButton* r = AddRadio(*this, id, text);
    radios->addWidget(r);
    QObject::connect(r, &QRadioButton::clicked, GetWindow(), [this, choice] { OnLighting(choice); });
    ++choice;
  }
  light->addLayout(radios, 0, 2, 4, 1);
  auto* v = PageLayout(*this);
  v->addLayout(top);
  v->addLayout(site);
  v->addLayout(date);
  v->addLayout(vec);
  v->addLayout(light);
  v->addStretch(1);
  Group(*this, {idVector, idDateTime});
  Group(*this, {idCustom, idBright, idWeak, idCloudy, idDark});
  // clicked is emitted for the user's presses and not by setChecked, so selecting a radio from
  // code does not run these handlers.
  QObject::connect(GetDlgButton(idVector), &QRadioButton::clicked, GetWindow(), [this] { OnDirection(); });
  QObject::connect(GetDlgButton(idDateTime), &QRadioButton::clicked, GetWindow(), [this] {
    // Date and time: values read (stopping at a refusal), refreshed, enabled.
    if (!UpdateData(true)) return;
    UpdateData(false);
    Enable();
  });
}

bool CQvMontageSunPage::OnInitDialog() {
  // Without a project the four site values show as 0, and the position then counts as not set.
  const CQVProject* p = d.project;
  const double lat = p ? p->m_dLatitude : 0, lon = p ? p->m_dLongitude : 0;
  SetDlgItemText(idLatitude, Format("%.2f", lat));
  SetDlgItemText(idLongitude, Format("%.2f", lon));
  SetDlgItemText(idTimeZone, Format("%.1f", p ? p->m_dTimeZone : 0));
  SetDlgItemText(idNorthAngle, Format("%.1f", p ? p->m_dTrueDirection : 0));
  // 2 to the power -52, about 2.2e-16, so in effect zero. Both values must be that small for the
  // position to count as missing: latitude 0 with longitude 32.5 is a site on the equator and
  // passes.
  const double tiny = std::ldexp(1.0, -52);
  if (std::fabs(lon) < tiny && std::fabs(lat) < tiny) {
    plat::MessageBox(
        "Longitude and latitude have to be set in the project data\n"
        "before date and time can be used for the sun direction.\n\n"
        "Return to the Designer to edit the project data and then\n"
        "close and re-open the Photomontage run file to update the data.",
        "", plat::Buttons::Ok, plat::Icon::Information);
    // Changed before the base class call, so that the page opens with the direction vector chosen.
    d.DirectionType = 0;
    GetDlgItem(idDateTime)->setEnabled(false);
  }
  plat::PropertyPage::OnInitDialog();
  // A stored preset is applied again on opening. OnLighting reads the controls back first, so this
  // has to wait until the base class call has filled them. Custom lighting needs only the
  // enabling.
  if (d.SunType >= 1 && d.SunType <= 4)
    OnLighting(d.SunType);
  else
    Enable();
  return true;
}

// Unlike the Files page this one reads straight into d, field by field, so the fields before a
// refused one already have their new values.
void CQvMontageSunPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {GetDlgButton(idVector), GetDlgButton(idDateTime)}, d.DirectionType);
  plat::DDX_Text(dx, GetDlgItem(idYear), d.Year);
  plat::DDV_MinMaxInt(dx, d.Year, 0, 3000);
  plat::DDX_Text(dx, GetDlgItem(idMonth), d.Month);
  plat::DDV_MinMaxInt(dx, d.Month, 1, 12);
  plat::DDX_Text(dx, GetDlgItem(idDay), d.Day);
  plat::DDV_MinMaxInt(dx, d.Day, 1, 31);
  plat::DDX_Text(dx, GetDlgItem(idHour), d.Hour);
  plat::DDV_MinMaxInt(dx, d.Hour, 0, 23);
  plat::DDX_Text(dx, GetDlgItem(idMinute), d.Minute);
  plat::DDV_MinMaxInt(dx, d.Minute, 0, 59);
  plat::DDX_Text(dx, GetDlgItem(idEast), d.XSun);
  plat::DDX_Text(dx, GetDlgItem(idNorth), d.YSun);
  plat::DDX_Text(dx, GetDlgItem(idUp), d.ZSun);
  const std::pair<int, int32_t*> lighting[] = {{idAmbient, &d.Ambient}, {idAmbientVar, &d.AmbientVar},
                                               {idDiffuse, &d.Diffuse}, {idSpecular, &d.Specular}};
  // The four percentages share one range, 0 to 100, and are checked under the presets too,
  // although the boxes are then read-only.
  for (auto [id, value] : lighting) {
    plat::DDX_Text(dx, GetDlgItem(id), *value);
    plat::DDV_MinMaxInt(dx, *value, 0, 100);
  }
  plat::DDX_Radio(dx, {GetDlgButton(idCustom), GetDlgButton(idBright), GetDlgButton(idWeak),
                       GetDlgButton(idCloudy), GetDlgButton(idDark)},
                  d.SunType);
  // The check takes d itself, so it comes after the last read, and it is skipped when a range has
  // already refused.
  if (dx->m_bSaveAndValidate && !dx->Failed()) Refuse(dx, CheckMontageSun(d));
}

// Works from the radios on screen and not from d, so it is right even after a refused read-back.
// The percentages can be edited under Custom only; being read-only instead of disabled, they keep
// a preset's figures readable. The date boxes and the vector boxes are enabled in turn, never
// both.
void CQvMontageSunPage::Enable() {
  const bool custom = GetDlgButton(idCustom)->isChecked();
  for (int id : {idAmbient, idAmbientVar, idDiffuse, idSpecular}) ReadOnly(*this, id, !custom);
  const bool dated = GetDlgButton(idDateTime)->isChecked();
  for (int id : {idUpdate, idYear, idMonth, idDay, idHour, idMinute}) GetDlgItem(id)->setEnabled(dated);
  for (int id : {idEast, idNorth, idUp}) GetDlgItem(id)->setEnabled(!dated);
}

// The enabling follows the radios whether or not the read-back succeeds.
void CQvMontageSunPage::OnDirection() {
  UpdateData(true);
  Enable();
}

// The read-back saves the other boxes before the refill at the end overwrites them. The choice is
// then written to d.SunType itself, so it holds even when the read-back stopped before the
// lighting radios.
void CQvMontageSunPage::OnLighting(int32_t choice) {
  UpdateData(true);
  d.SunType = choice;
  MontageLightingPreset(choice, d);
  Enable();
  UpdateData(false);
}

void CQvMontageSunPage::OnUpdate() {
  // The calculation works from the date and time in d, so the boxes must be read first; the refill
  // then shows its result.
  if (!UpdateData(true)) return;
  MontageSunFromDateTime(d);
  Enable();
  UpdateData(false);
}

// ---- Colour, blur and fog

CQvMontageColourPage::CQvMontageColourPage(CQvMontageSheetData& data)
    : CQvMontagePage("Colour, Blur && Fog", data) {
  auto* g = new QGridLayout;
  const std::tuple<int, int, const char*> shifts[] = {{idBrightSlider, idBright, "Brightness (%) :"},
                                                      {idRedSlider, idRed, "Red (%) :"},
                                                      {idGreenSlider, idGreen, "Green (%) :"},
                                                      {idBlueSlider, idBlue, "Blue (%) :"}};
  int row = 0;
  for (auto [slider, box, text] : shifts) {
    auto* s = new QSlider(Qt::Horizontal);
    AddControl(slider, s);
    g->addWidget(new QLabel(text), row, 0);
    g->addWidget(s, row, 1);
    auto* e = new QLineEdit;
    AddControl(box, e);
    g->addWidget(e, row++, 2);
    // valueChanged also fires when code moves the slider, so OnSlider is guarded by m_bFilling.
    // textEdited fires for the user's typing only, so setting a box from code does not reach
    // OnShiftEdited.
    QObject::connect(s, &QSlider::valueChanged, GetWindow(), [this] { OnSlider(); });
    // The capture box = box copies the value, because a structured binding could not be captured
    // directly before C++20.
    QObject::connect(e, &QLineEdit::textEdited, GetWindow(), [this, box = box] { OnShiftEdited(box); });
  }
  AddMontageEdit(*this, idBlur, "Blur level (0 = none) :", g, row++);
  auto* fog = new QHBoxLayout;
  const std::pair<int, const char*> models[] = {{idFogNone, "None"}, {idFogExp, "Exponential"},
                                                 {idFogExp2, "Exponential squared"},
                                                 {idFogLinear, "Linear"}};
  for (auto [id, text] : models) {
    QRadioButton* r = AddRadio(*this, id, text);
    fog->addWidget(r);
    QObject::connect(r, &QRadioButton::clicked, GetWindow(), [this] { OnFogModel(); });
  }
  g->addLayout(fog, row++, 0, 1, 3);
  AddMontageEdit(*this, idStart, "Fog start (m) :", g, row++);
  AddMontageEdit(*this, idEnd, "Fog end (m) :", g, row++);
  AddMontageEdit(*this, idDensity, "Fog density :", g, row++);
  m_pColour = new CColourBtn;
  AddControl(idColour, m_pColour);
  g->addWidget(new QLabel("Fog colour :"), row, 0);
  g->addWidget(m_pColour, row++, 1);
  g->addWidget(AddCheck(*this, idUsePhoto, "For fog use photo colour at the"), row, 0);
  g->addWidget(AddRadio(*this, idTip, "blade tip"), row, 1);
  g->addWidget(AddRadio(*this, idNacelle, "or nacelle"), row++, 2);
  g->addWidget(AddCheck(*this, idFogLights, "Apply fog to aviation lights"), row++, 0, 1, 3);
  Group(*this, {idFogNone, idFogExp, idFogExp2, idFogLinear});
  Group(*this, {idTip, idNacelle});
  PageLayout(*this)->addLayout(g);
  PageLayout(*this)->addStretch(1);
}

bool CQvMontageColourPage::OnInitDialog() {
  // Held up over the whole set-up, so that no slider change made while the ranges are set and the
  // page is filled is taken for the user's.
  m_bFilling = true;
  for (int id : {idBrightSlider, idRedSlider, idGreenSlider, idBlueSlider}) {
    auto* s = static_cast<QSlider*>(GetDlgItem(id));
    s->setRange(-100, 100);
    s->setTickInterval(20);
    s->setTickPosition(QSlider::TicksBelow);
    s->setPageStep(20);
    s->setSingleStep(5);
  }
  plat::PropertyPage::OnInitDialog();
  m_bFilling = false;
  EnableFog();
  return true;
}

void CQvMontageColourPage::DoDataExchange(plat::DataExchange* dx) {
  // OnSlider copies all four sliders into d, so without the flag, setting the brightness slider to
  // 30 would overwrite the other three shifts with the old positions of sliders not yet set. The
  // former state is kept and put back, not just cleared, because OnInitDialog and OnShiftEdited
  // manage the same flag around their own work.
  const bool filling = m_bFilling;
  m_bFilling = true;
  int32_t* values[] = {&d.BrightShift, &d.RedShift, &d.GreenShift, &d.BlueShift};
  const int sliders[] = {idBrightSlider, idRedSlider, idGreenSlider, idBlueSlider};
  const int boxes[] = {idBright, idRed, idGreen, idBlue};
  if (!dx->m_bSaveAndValidate) {
    for (int i = 0; i < 4; ++i) static_cast<QSlider*>(GetDlgItem(sliders[i]))->setValue(*values[i]);
    // FogColourSource is 0 for the page's own colour, 1 for the photo colour at the nacelle and 2
    // for the blade tip. The radios count the other way, tip 0 and nacelle 1. So source 2 shows as
    // a tick with the tip chosen, and source 0 as no tick, again with the tip.
    m_nUsePhoto = d.FogColourSource > 0 ? 1 : 0;
    m_nPlace = d.FogColourSource == 1 ? 1 : 0;
    m_pColour->m_crColour = d.FogColour;
    m_pColour->update();
  }
  for (int i = 0; i < 4; ++i) {
    plat::DDX_Text(dx, GetDlgItem(boxes[i]), *values[i]);
    plat::DDV_MinMaxInt(dx, *values[i], -100, 100);
  }
  plat::DDX_Text(dx, GetDlgItem(idBlur), d.BlurLevel);
  plat::DDV_MinMaxInt(dx, d.BlurLevel, 0, 6);
  plat::DDX_Radio(dx, {GetDlgButton(idFogNone), GetDlgButton(idFogExp), GetDlgButton(idFogExp2),
                       GetDlgButton(idFogLinear)},
                  d.FogModel);
  plat::DDX_Text(dx, GetDlgItem(idStart), d.Start);
  plat::DDV_MinMaxDouble(dx, d.Start, 0, 100000);
  plat::DDX_Text(dx, GetDlgItem(idEnd), d.End);
  plat::DDV_MinMaxDouble(dx, d.End, 10, 100000);
  plat::DDX_Text(dx, GetDlgItem(idDensity), d.Density);
  plat::DDV_MinMaxDouble(dx, d.Density, 0, 1);
  plat::DDX_Check(dx, GetDlgButton(idFogLights), d.AVLights);
  plat::DDX_Check(dx, GetDlgButton(idUsePhoto), m_nUsePhoto);
  plat::DDX_Radio(dx, {GetDlgButton(idTip), GetDlgButton(idNacelle)}, m_nPlace);
  // Put back ahead of the returns below, so that none of them leaves the flag raised and the
  // sliders ignored.
  m_bFilling = filling;
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  // With the fog model None the function stops here: the photo source is cleared, the fog colour
  // in d stays as it was, and start and end are not compared.
  d.FogColourSource = 0;
  if (d.FogModel == 0) return;
  if (m_nUsePhoto) d.FogColourSource = m_nPlace == 1 ? 1 : 2;
  d.FogColour = m_pColour->m_crColour;
  // Equal distances are refused as well: 500 to 500 fails, 500 to 501 passes. The test runs for
  // each model except None.
  if (!(d.Start < d.End)) Refuse(dx, {"Start must be less than end", idStart});
}

// One handler serves the four sliders, so all of them are copied whichever moved. Here the boxes
// follow the sliders; in OnShiftEdited a slider follows its box.
void CQvMontageColourPage::OnSlider() {
  if (m_bFilling) return;
  m_bFilling = true;
  d.BrightShift = static_cast<QSlider*>(GetDlgItem(idBrightSlider))->value();
  d.RedShift = static_cast<QSlider*>(GetDlgItem(idRedSlider))->value();
  d.GreenShift = static_cast<QSlider*>(GetDlgItem(idGreenSlider))->value();
  d.BlueShift = static_cast<QSlider*>(GetDlgItem(idBlueSlider))->value();
  SetDlgItemText(idBright, std::to_string(d.BrightShift));
  SetDlgItemText(idRed, std::to_string(d.RedShift));
  SetDlgItemText(idGreen, std::to_string(d.GreenShift));
  SetDlgItemText(idBlue, std::to_string(d.BlueShift));
  m_bFilling = false;
}

void CQvMontageColourPage::OnShiftEdited(int box) {
  if (m_bFilling) return;
  // Half-typed input is left alone without a message. Typing -25 goes through a lone minus, which
  // is ignored, then -2, which moves the slider to -2, then -25. The cast to unsigned char is
  // needed because isdigit is undefined for negative values.
  const std::string text = GetDlgItemText(box).substr(0, 7);
  if (text.empty() || (text[0] == '-' && (text.size() < 2 || !std::isdigit(static_cast<unsigned char>(text[1])))))
    return;
  // This reads the whole page, so a value out of range in another box also keeps the slider where
  // it is.
  if (!UpdateData(true)) return;
  m_bFilling = true;
  // Relies on each slider's id being one below that of its box. The flag stops OnSlider from
  // writing the boxes back while the user is typing in one.
  static_cast<QSlider*>(GetDlgItem(box - 1))->setValue(std::atoi(text.c_str()));
  m_bFilling = false;
}

// The refill matters when None is chosen: the read-back has set the colour source to 0, so the
// photo colour tick goes off on screen too.
void CQvMontageColourPage::OnFogModel() {
  if (!UpdateData(true)) return;
  UpdateData(false);
  EnableFog();
}

// Density belongs to the two exponential models, start and end to the linear one; with None all
// three boxes are read-only.
void CQvMontageColourPage::EnableFog() {
  const bool exp = GetDlgButton(idFogExp)->isChecked() || GetDlgButton(idFogExp2)->isChecked();
  const bool linear = GetDlgButton(idFogLinear)->isChecked();
  ReadOnly(*this, idDensity, !exp);
  ReadOnly(*this, idStart, !linear);
  ReadOnly(*this, idEnd, !linear);
}

// ---- Earth's radius

CQvMontageEarthPage::CQvMontageEarthPage(CQvMontageSheetData& data)
    : CQvMontagePage("Earth's Radius", data) {
  auto* g = new QGridLayout;
  QCheckBox* curv = AddCheck(*this, idcEarthCurvature, "Include Earth's curvature");
  g->addWidget(curv, 0, 0, 1, 2);
  AddMontageEdit(*this, idcEarthRadius, "Earth's radius (km) :", g, 1);
  QCheckBox* refr = AddCheck(*this, idcEarthRefraction, "Include atmospheric refraction");
  g->addWidget(refr, 2, 0, 1, 2);
  AddMontageEdit(*this, idcEarthCoeff, "Refraction coefficient :", g, 3);
  g->addWidget(AddCommandButton(idcEarthReset, "Reset to project defaults", [this] { OnReset(); }), 4, 0);
  PageLayout(*this)->addLayout(g);
  PageLayout(*this)->addStretch(1);
  // toggled fires for changes made by code as well as by the user, so filling the page also
  // updates the enabling.
  QObject::connect(curv, &QCheckBox::toggled, GetWindow(), [this] { Enable(); });
  QObject::connect(refr, &QCheckBox::toggled, GetWindow(), [this] { Enable(); });
}

bool CQvMontageEarthPage::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  Enable();
  return true;
}

void CQvMontageEarthPage::DoDataExchange(plat::DataExchange* dx) {
  // Both directions go through v. On filling, the values copied back at the end are those just
  // taken from d; on reading back, d changes only once the checks have passed, so a refusal leaves
  // it whole.
  CQvEarthRadiusValues v{d.UseCurvature, d.UseRefraction, d.RadiusKM, d.RefractCoeff};
  plat::DDX_Check(dx, GetDlgButton(idcEarthCurvature), v.UseCurvature);
  plat::DDX_Check(dx, GetDlgButton(idcEarthRefraction), v.UseRefraction);
  plat::DDX_Text(dx, GetDlgItem(idcEarthRadius), v.RadiusKM);
  plat::DDX_Text(dx, GetDlgItem(idcEarthCoeff), v.RefractCoeff);
  if (dx->Failed()) return;
  if (dx->m_bSaveAndValidate) {
    Refuse(dx, CheckEarthRadiusValues(v));
    if (dx->Failed()) return;
  }
  d.UseCurvature = v.UseCurvature;
  d.UseRefraction = v.UseRefraction;
  d.RadiusKM = v.RadiusKM;
  d.RefractCoeff = v.RefractCoeff;
}

// Uses the ticks on screen, so it is right before anything has been read back. The rule itself
// lies in EarthRadiusEnabling; only the two ticks are filled in for it.
void CQvMontageEarthPage::Enable() {
  CQvEarthRadiusValues v;
  v.UseCurvature = GetDlgButton(idcEarthCurvature)->isChecked();
  v.UseRefraction = GetDlgButton(idcEarthRefraction)->isChecked();
  const CQvEarthRadiusEnabling e = EarthRadiusEnabling(v);
  GetDlgItem(idcEarthRadius)->setEnabled(e.radius);
  GetDlgItem(idcEarthRefraction)->setEnabled(e.refraction);
  GetDlgItem(idcEarthCoeff)->setEnabled(e.coeff);
}

void CQvMontageEarthPage::OnReset() {
  // Starts from d and not from the boxes, so figures typed but not yet read back are replaced by
  // the refill. When the reset returns false, the page and d stay as they are.
  CQvEarthRadiusValues v{d.UseCurvature, d.UseRefraction, d.RadiusKM, d.RefractCoeff};
  if (!ResetEarthRadiusFromProject(d.project, v)) return;
  d.UseCurvature = v.UseCurvature;
  d.UseRefraction = v.UseRefraction;
  d.RadiusKM = v.RadiusKM;
  d.RefractCoeff = v.RefractCoeff;
  UpdateData(false);
  Enable();
}

// ---- Labels

CQvMontageLegPage::CQvMontageLegPage(CQvMontageSheetData& data) : CQvMontagePage("Labels", data) {
  auto* g = new QGridLayout;
  auto* title = new QPlainTextEdit;
  AddControl(idTitle, title);
  g->addWidget(new QLabel("Label text :"), 0, 0);
  g->addWidget(title, 0, 1, 1, 2);
  g->addWidget(new QLabel("%T inserts the run (viewpoint) title\n%W inserts the project title\n"
                          "%R inserts the run name"),
               1, 1, 1, 2);
  g->addWidget(AddCheck(*this, idShowLabel, "Show label"), 2, 0);
  g->addWidget(AddCheck(*this, idShowLegend, "Show legend (only if not rendered)"), 2, 1);
  g->addWidget(AddCommandButton(idFont, "Label font", [this] { OnFont(); }), 2, 2);
  AddMontageEdit(*this, idCount, "Number of locators :", g, 3);
  AddMontageEdit(*this, idShown, "Locator :", g, 4);
  AddMontageEdit(*this, idLabel, "Locator label :", g, 5);
  AddMontageEdit(*this, idLabelHeight, "Label height (m above ground) :", g, 6);
  AddMontageEdit(*this, idMarkerHeight, "Marker ending height (m above ground) :", g, 7);
  auto* paging = new QHBoxLayout;
  paging->addWidget(AddCommandButton(idPrev, "<< Prev", [this] { OnPrev(); }));
  paging->addWidget(AddCommandButton(idNext, "Next >>", [this] { OnNext(); }));
  g->addLayout(paging, 8, 0, 1, 3);
  // The user moves between locators with Prev and Next only, so both number boxes are for display.
  ReadOnly(*this, idCount, true);
  ReadOnly(*this, idShown, true);
  PageLayout(*this)->addLayout(g);
  PageLayout(*this)->addStretch(1);
  m_ChooseFont = [this](qv::LogFont& font, int32_t& colour) {
    plat::LogFont shown = font;
    // The font dialog works in another height unit: a stored height of 254 goes in as 80 and comes
    // back as 254. Both directions round to the nearest whole number.
    shown.lfHeight = static_cast<int32_t>(std::lround(static_cast<double>(font.lfHeight) * 80 / 254));
    qvdlg::CFontDialog dlg(shown, static_cast<uint32_t>(colour), GetWindow());
    if (dlg.DoModal() != plat::IdOk) return false;
    plat::LogFont chosen = dlg.GetLogFont();
    chosen.lfHeight = static_cast<int32_t>(std::lround(static_cast<double>(chosen.lfHeight) * 254 / 80));
    // These three attributes are taken from the font as stored and not from the dialog's result. A
    // cancel has already returned by now, with font and colour unchanged.
    chosen.lfOutPrecision = font.lfOutPrecision;
    chosen.lfClipPrecision = font.lfClipPrecision;
    chosen.lfQuality = font.lfQuality;
    font = chosen;
    colour = static_cast<int32_t>(dlg.GetColor());
    return true;
  };
}

bool CQvMontageLegPage::OnInitDialog() {
  plat::PropertyPage::OnInitDialog();
  // Set once here and not in DoDataExchange; this page changes locators but does not add or remove
  // any.
  SetDlgItemText(idCount, std::to_string(d.locators.size()));
  Enable();
  return true;
}

bool CQvMontageLegPage::OnSetActive() {
  // The first activation opens (fills) the page; later ones read back and refill.
  if (m_bActivated) {
    UpdateData(true);
    UpdateData(false);
  }
  m_bActivated = true;
  return plat::PropertyPage::OnSetActive();
}

void CQvMontageLegPage::DoDataExchange(plat::DataExchange* dx) {
  const int32_t n = static_cast<int32_t>(d.locators.size());
  // The position counts from 0 and the box from 1: position 2 of 3 locators shows as 3. With no
  // locators the box shows 0 and an empty record stands in for the current one.
  m_nCurrent = n > 0 ? std::clamp(m_nCurrent, 0, n - 1) : 0;
  int32_t shown = n > 0 ? m_nCurrent + 1 : 0;
  // A copy, so that a refused height or label leaves the locator in d as it was.
  CQvMontageLocatorValues cur = n > 0 ? d.locators[static_cast<size_t>(m_nCurrent)]
                                      : CQvMontageLocatorValues{};
  if (!dx->m_bSaveAndValidate) {
    SetDlgItemText(idLabelHeight, Format("%.2f", cur.LabelHeight));
    SetDlgItemText(idMarkerHeight, Format("%.2f", cur.MarkerHeight));
  } else {
    Refuse(dx, ReadLocatorHeight(GetDlgItemText(idLabelHeight), &cur.LabelHeight, idLabelHeight));
    Refuse(dx, ReadLocatorHeight(GetDlgItemText(idMarkerHeight), &cur.MarkerHeight, idMarkerHeight));
    if (dx->Failed()) return;
  }
  // The box breaks lines with LF; the record with CR LF.
  if (!dx->m_bSaveAndValidate) {
    std::string shownTitle;
    for (char c : d.Title)
      if (c != '\r') shownTitle += c;
    SetDlgItemText(idTitle, shownTitle);
  } else {
    // A CR in the box text is dropped and each LF is given a new one, so reading the same text
    // twice does not pile them up. A line A and a line B become four characters, and the added CR
    // counts towards the limit of 260.
    std::string title;
    for (char c : GetDlgItemText(idTitle)) {
      if (c == '\r') continue;
      if (c == '\n') title += '\r';
      title += c;
    }
    plat::DDV_MaxChars(dx, title, 260);
    if (dx->Failed()) return;
    d.Title = title;
  }
  plat::DDX_Check(dx, GetDlgButton(idShowLabel), d.ShowLabel);
  plat::DDX_Check(dx, GetDlgButton(idShowLegend), d.ShowLegend);
  plat::DDX_Text(dx, GetDlgItem(idShown), shown);
  plat::DDX_Text(dx, GetDlgItem(idLabel), cur.Label);
  if (!dx->m_bSaveAndValidate || dx->Failed() || n == 0) return;
  // The locator box is read-only, so this normally gives back the position already held; the clamp
  // keeps the index inside the list in any case.
  m_nCurrent = std::clamp(shown - 1, 0, n - 1);
  d.locators[static_cast<size_t>(m_nCurrent)] = cur;
}

void CQvMontageLegPage::Enable() {
  // The size is made signed so that an empty list gives n - 1 = -1, which turns Next off without a
  // case of its own.
  const int32_t n = static_cast<int32_t>(d.locators.size());
  GetDlgItem(idPrev)->setEnabled(m_nCurrent > 0);
  GetDlgItem(idNext)->setEnabled(m_nCurrent < n - 1);
  for (int id : {idLabel, idLabelHeight, idMarkerHeight}) GetDlgItem(id)->setEnabled(n > 0);
}

// The label and heights on show must go into their locator before the position moves, because the
// refill replaces them. Enable comes last, as it depends on the new position.
void CQvMontageLegPage::OnPrev() {
  UpdateData(true);
  m_nCurrent = std::max(m_nCurrent - 1, 0);
  UpdateData(false);
  Enable();
}

void CQvMontageLegPage::OnNext() {
  UpdateData(true);
  const int32_t n = static_cast<int32_t>(d.locators.size());
  // The inner max keeps the upper bound from falling below 0 when there are no locators, since
  // std::clamp needs its bounds in order.
  m_nCurrent = std::clamp(m_nCurrent + 1, 0, std::max(n - 1, 0));
  UpdateData(false);
  Enable();
}

void CQvMontageLegPage::OnFont() {
  // The chooser changes the font and colour in d directly. Its result can be dropped, as the
  // default chooser leaves both alone on a cancel.
  if (m_ChooseFont) m_ChooseFont(d.labelFont, d.labelColour);
}

// ---- Cumulative

CQvMontageCumPage::CQvMontageCumPage(CQvMontageSheetData& data)
    : CQvMontagePage("Cumulative", data),
      m_editor(*this, CQvMontageFarmEditor::kCumulativePage, data.farms, data.projectFolder) {
  auto* g = new QGridLayout;
  m_editor.Build(g);
  PageLayout(*this)->addLayout(g);
  PageLayout(*this)->addStretch(1);
  m_editor.m_ChooseLayout = LayoutIndexChooser(GetWindow());
  m_editor.m_DefineLights = [this] { OnDefineLights(); };
  m_RunLights = [](CAvLightListDlg& dlg) { return dlg.DoModal() == plat::IdOk; };
}

void CQvMontageCumPage::OnDefineLights() {
  // The read-back comes first because it can change the position, the count and the layout name
  // that the lines below use.
  if (!UpdateData(true) || m_editor.Failed()) return;
  CQvMontageFarmEntry& e = d.farms.farms[std::clamp(m_editor.m_nCurrent, 0, d.farms.count)];
  CAvLightListDlg dlg(GetWindow());
  // The identifiers come from the layout of the wind farm being edited, so the lights can be tied
  // to turbines of that layout.
  dlg.m_WTID = GetMontageTurbineIDs(d.project, d.projectFolder, e.LayoutFile);
  // The list dialog works on copies, so a cancel leaves the wind farm's lights as they were.
  CopyAviationLights(e.Lights, dlg.m_Lights);
  if (!m_RunLights(dlg)) return;
  // The old lights are cleared before the edited ones are moved in. The refresh then updates the
  // number of lights shown and the schematic button, which needs at least one light.
  ClearAviationLights(e.Lights);
  e.Lights = std::move(dlg.m_Lights);
  m_editor.Refresh();
}

bool CQvMontageCumPage::OnInitDialog() {
  // Done before the page is filled, because Exchange clamps the position between 0 and the count,
  // and those bounds must be in order.
  d.farms.count = std::max(d.farms.count, 0);
  plat::PropertyPage::OnInitDialog();
  m_editor.Open();
  return true;
}

bool CQvMontageCumPage::OnSetActive() {
  // The first activation opens the page; later ones read back first.
  const bool first = !m_bActivated;
  if (!first) UpdateData(true);
  m_bActivated = true;
  // The read-back above can have put this page's own layout box into entry 0, so the name from the
  // Files page is copied after it and wins. An empty name there leaves entry 0 alone.
  CQvMontageFarmEntry& main = d.farms.farms[0];
  if (!d.LayoutFile.empty()) main.LayoutFile = m_strLayout = d.LayoutFile;
  // The main wind farm's label as loaded, on the first activation only: an edit of it made
  // here survives leaving the page.
  if (first) main.Label = d.mainLabel;
  const bool opened = plat::PropertyPage::OnSetActive();
  // Entry 0 was changed above, so a page that is already open has to be filled again to show it.
  m_editor.Refresh();
  return opened;
}

void CQvMontageCumPage::DoDataExchange(plat::DataExchange* dx) {
  m_editor.Exchange(dx);
  // Keeps m_strLayout in step with the main wind farm's layout when that is the entry just read
  // back.
  if (dx->m_bSaveAndValidate && !dx->Failed() && m_editor.m_nCurrent == 0)
    m_strLayout = d.farms.farms[0].LayoutFile;
}

// The page is left only when its own values read back and the whole table passes its check. The
// check is given the address of current so that it can name the wind farm to show; the editor
// moves there before the focus goes to the layout box.
bool CQvMontageCumPage::OnKillActive() {
  if (!UpdateData(true)) return false;
  int32_t current = m_editor.m_nCurrent;
  const CQvMontagePageProblem p = CheckCumulativeLeave(d.project, d.projectFolder, d.farms, kSheetFarmTexts,
                                                       &current, CQvMontageFarmEditor::kCumulativePage.ids.layout);
  if (p) {
    if (!p.silent) plat::MessageBox(p.message);
    m_editor.m_nCurrent = current;
    m_editor.Refresh();
    GetDlgItem(idLayout)->setFocus();
    return false;
  }
  return plat::PropertyPage::OnKillActive();
}

// ---- The sheet

CQvMontageEditSheet::CQvMontageEditSheet(QWidget* parent) : m_pParent(parent) {}

CQvMontageEditSheet::~CQvMontageEditSheet() {
  // The sheet's window goes before the pages it shows.
  m_pSheet.reset();
}

void CQvMontageEditSheet::Prepare(CQvMontageSheetData& data) {
  // An earlier sheet still refers to the pages that are about to be replaced, so it goes first.
  m_pSheet.reset();
  // Made before the Files page, which keeps a reference to it and writes the layout name into it,
  // although its tab comes last.
  m_pCum = std::make_unique<CQvMontageCumPage>(data);
  m_pFiles = std::make_unique<CQvMontageFilePage>(data, *m_pCum);
  m_pSun = std::make_unique<CQvMontageSunPage>(data);
  m_pColour = std::make_unique<CQvMontageColourPage>(data);
  m_pEarth = std::make_unique<CQvMontageEarthPage>(data);
  m_pLeg = std::make_unique<CQvMontageLegPage>(data);
  m_pSheet = std::make_unique<plat::PropertySheet>("Photomontage Run Data", m_pParent);
  for (plat::PropertyPage* p : std::initializer_list<plat::PropertyPage*>{
           m_pFiles.get(), m_pSun.get(), m_pColour.get(), m_pEarth.get(), m_pLeg.get(), m_pCum.get()})
    m_pSheet->AddPage(p);
  // In the order in which the pages were added, so moving a tab means moving its number here. The
  // third tab, index 2, asks for help on kHelpContextBase + 331. An index outside the six pages is
  // ignored.
  static const int kDialogs[] = {311, 314, 331, 322, 383, 384};
  m_pSheet->SetHelp([this] {
    const int page = m_pSheet->GetActiveIndex();
    if (m_Help && page >= 0 && page < 6) m_Help(kHelpContextBase + kDialogs[page]);
  });
  // Called once the sheet has all its pages, so the hook can reach each of them before the sheet
  // is shown.
  if (m_OnPrepared) m_OnPrepared(*this);
}

// Only the sheet is destroyed after the run; the pages live on until the next Prepare or the
// destructor. They still refer to data, so it must not go away while they are in use. The project
// folder is made current again on OK and on cancel alike, because the browse buttons can change
// it.
bool CQvMontageEditSheet::Run(CQvMontageSheetData& data) {
  Prepare(data);
  const int answer = m_RunModal ? m_RunModal(*m_pSheet) : m_pSheet->DoModal();
  m_pSheet.reset();
  ToFolder(data.projectFolder);
  return answer == plat::IdOk;
}
