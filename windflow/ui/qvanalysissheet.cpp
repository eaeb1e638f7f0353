/*
 * Edits a run's analysis settings in a three-page property sheet. AnalysisSheetValues copies the
 * run into a value struct, CQVAnalysisSheet::Run shows that struct through the pages, and
 * ApplyAnalysisValues writes it back into a run. The pages refer to one shared struct, so the
 * profile source chosen on the first page reaches the climate page. Free functions such as
 * ProfPageEnabling and CheckWindPage decide what is enabled and accepted; the pages carry values
 * between them and the Qt controls.
 */
#include "windflow/ui/qvanalysissheet.h"

#include "datadocs/settings/qvflowdata.h"
#include "foundation/ui/indexdialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/text.h"
#include "windflow/ui/qveditsheet.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <QHBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

QVBoxLayout* AnalysisPageLayout(plat::Dialog& page) { return static_cast<QVBoxLayout*>(page.GetWindow()->layout()); }

// The edit goes into column 1, which leaves column 2 free for a Browse button, and is returned so
// that the caller can limit its length.
QLineEdit* AddAnalysisEdit(plat::Dialog& page, int id, const char* label, QGridLayout* grid, int row) {
  auto* e = new QLineEdit;
  page.AddControl(id, e);
  grid->addWidget(new QLabel(label), row, 0);
  grid->addWidget(e, row, 1);
  return e;
}

QRadioButton* AddAnalysisRadio(plat::Dialog& page, int id, const char* text, QLayout* layout) {
  auto* r = new QRadioButton(text);
  page.AddControl(id, r);
  layout->addWidget(r);
  return r;
}

// The index dialog over the tag's files from the start folder; the chosen path into the
// edit. The working folder is the project's again afterwards.
void BrowseInto(plat::Dialog& page, int edit, const std::string& projectFolder, const char* tag, const char* filter,
                const char* title, const char* heading, const std::string& start) {
  qvdlg::CIndexDialog index(tag, filter, title, heading, start, CIndexFileList::kindText, page.GetWindow());
  const bool ok = index.DoModal() == plat::IdOk;
  // Done on Cancel as well as on OK, since the dialog may leave another working folder behind.
  // With no project folder the working folder stays as it is.
  if (!projectFolder.empty()) plat::SetCurrentFolder(projectFolder);
  if (ok) static_cast<QLineEdit*>(page.GetDlgItem(edit))->setText(plat::ToQString(index.GetPathName()));
}

}  // namespace

// The wind values get their own copy of the profile source, which CQVProfPage::DoDataExchange
// later keeps in step. Sizes, spacings, origins and heights are context for the pages and are not
// written back by ApplyAnalysisValues.
CQVAnalysisValues AnalysisSheetValues(const CQVFlowData& run, const std::string& projectFolder,
                                      const std::string& turbineFolder) {
  CQVAnalysisValues v;
  v.turbineFolder = turbineFolder;
  CQVProfPageValues& p = v.prof;
  p.source = run.ProfileSpec;
  // The run counts its heights from 1 and the lists count from 0, so height 2 becomes index 1. A
  // height of 0 becomes -1, which is no list row, and an unchanged -1 turns back into 0 in
  // ApplyAnalysisValues.
  p.lower = run.Height1 - 1;
  p.upper = run.Height2 - 1;
  p.roseFile = run.RoseFile;
  p.east = run.East;
  p.north = run.North;
  p.runFormat = run.m_header.Format;
  // Takes the first NoOfHeights entries but no more than the vector holds: a count of 3 with 20
  // stored heights gives 3, a count of 5 with 2 stored gives 2, and a negative count gives an
  // empty list.
  p.heights.assign(run.m_heights.begin(), run.m_heights.begin() + std::min<size_t>(run.m_heights.size(),
                                                                                   size_t(std::max(run.NoOfHeights, 0))));
  p.weOrigin = run.WEOrigin, p.snOrigin = run.SNOrigin;
  p.weSize = run.NoOfWEPoints * run.WESpacing, p.snSize = run.NoOfSNPoints * run.SNSpacing;
  p.weSpacing = run.WESpacing, p.snSpacing = run.SNSpacing, p.innerRegion = run.InnerRegion;
  p.heightCalculation = run.HeightCalculation, p.roughnessCalculation = run.RoughnessCalculation;
  p.projectFolder = projectFolder;
  CQVWindPageValues& w = v.wind;
  w.source = run.ProfileSpec;
  w.height = run.Height, w.mean = run.MeanWindSpeed, w.scale = run.WeibullScale, w.shape = run.WeibullShape;
  w.windSpec = run.WindSpec, w.density = run.DensityCorrection;
  w.altitude = run.Altitude, w.temperature = run.Temperature;
  v.turbineFile = run.TurbineFile;
  return v;
}

void ApplyAnalysisValues(const CQVAnalysisValues& v, CQVFlowData& run) {
  const CQVProfPageValues& p = v.prof;
  run.ProfileSpec = p.source;
  run.Height1 = p.lower + 1;
  run.Height2 = p.upper + 1;
  run.RoseFile = p.roseFile;
  // East and North must be stored before SetSingleRose at the end, which takes no arguments and so
  // works from the run's own fields.
  run.East = p.east;
  run.North = p.north;
  const CQVWindPageValues& w = v.wind;
  run.Height = w.height, run.MeanWindSpeed = w.mean, run.WeibullScale = w.scale, run.WeibullShape = w.shape;
  run.WindSpec = w.windSpec, run.DensityCorrection = w.density;
  run.Altitude = w.altitude, run.Temperature = w.temperature;
  run.TurbineFile = v.turbineFile;
  // The run's one rose stands at the anemometer.
  run.SetSingleRose();
}

void CQVAnalysisPage::Refuse(plat::DataExchange* dx, const CQVFlowPageProblem& p) { RefuseFlowProblem(*this, dx, p); }

// ---- Wind Profile

CQVProfPage::CQVProfPage(CQVAnalysisValues& values) : CQVAnalysisPage("Wind Profile", values) {
  auto* v = AnalysisPageLayout(*this);
  auto* source = new QGroupBox("Wind Profile");
  auto* sv = new QVBoxLayout(source);
  const char* const texts[3] = {"Calculated exponents", "Calculated Z0", "Wind rose file"};
  // The index k is control id offset, array position and stored source value at once, so the order
  // of the texts is fixed: 0 for exponents, 1 for Z0, 2 for the rose file.
  for (int k = 0; k < 3; ++k) {
    m_pSource[k] = AddAnalysisRadio(*this, idcSource + k, texts[k], sv);
    QObject::connect(m_pSource[k], &QRadioButton::clicked, GetWindow(), [this, k] {
      // Stored at the click rather than at the next exchange, because UpdateControls works from
      // the value and not from the button.
      d.prof.source = k;
      UpdateControls();
    });
  }
  v->addWidget(source);
  auto* grid = new QGridLayout;
  for (int k = 0; k < 2; ++k) {
    auto* list = new QComboBox;
    AddControl(k == 0 ? idcProfLower : idcProfUpper, list);
    grid->addWidget(new QLabel(k == 0 ? "Lower height :" : "Upper height :"), k, 0);
    grid->addWidget(list, k, 1);
  }
  AddAnalysisEdit(*this, idcProfRoseFile, "Wind rose file :", grid, 2)->setMaxLength(260);
  grid->addWidget(AddCommandButton(idcBrowse, "Browse", [this] { OnBrowse(); }), 2, 2);
  AddAnalysisEdit(*this, idcProfEast, "Reference point easting :", grid, 3);
  AddAnalysisEdit(*this, idcProfNorth, "Reference point northing :", grid, 4);
  v->addLayout(grid);
}

bool CQVProfPage::OnSetActive() {
  // The lists are filled on the first visit alone, as clearing a combo box later would lose its
  // selection. This happens before the base class activates the page, because a combo box can
  // select just the rows it already has.
  if (!m_bShown) {
    ShowProfPage(d.prof);
    for (int id : {int(idcProfLower), int(idcProfUpper)}) {
      auto* list = static_cast<QComboBox*>(GetDlgItem(id));
      list->clear();
      for (const std::string& t : GraphTypeListTexts(d.prof.heights)) list->addItem(plat::ToQString(t));
    }
    m_bShown = true;
  }
  const bool ok = CQVAnalysisPage::OnSetActive();
  UpdateControls();
  return ok;
}

void CQVProfPage::UpdateControls() {
  const CQVProfPageEnabling on = ProfPageEnabling(d.prof);
  m_pSource[0]->setEnabled(on.exponents);
  m_pSource[1]->setEnabled(on.z0);
  GetDlgItem(idcProfLower)->setEnabled(on.heightLists);
  GetDlgItem(idcProfUpper)->setEnabled(on.heightLists);
  GetDlgItem(idcBrowse)->setEnabled(on.browse);
}

void CQVProfPage::OnBrowse() {
  const std::string folder = plat::JoinPath(d.prof.projectFolder, "WindData");
  plat::SetCurrentFolder(folder);
  BrowseInto(*this, idcProfRoseFile, d.prof.projectFolder, "[WINDROSE]", "Rose data (*.QVR)|*.QVR|All (*.*)|*.*||",
             "Wind Rose Data Selection", "Index of wind rose data files", folder);
}

void CQVProfPage::DoDataExchange(plat::DataExchange* dx) {
  CQVProfPageValues& v = d.prof;
  plat::DDX_Radio(dx, {m_pSource[0], m_pSource[1], m_pSource[2]}, v.source);
  plat::DDX_CBIndex(dx, static_cast<QComboBox*>(GetDlgItem(idcProfLower)), v.lower);
  plat::DDX_CBIndex(dx, static_cast<QComboBox*>(GetDlgItem(idcProfUpper)), v.upper);
  plat::DDX_Text(dx, GetDlgItem(idcProfRoseFile), v.roseFile);
  plat::DDX_Text(dx, GetDlgItem(idcProfEast), v.east);
  plat::DDX_Text(dx, GetDlgItem(idcProfNorth), v.north);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  std::string warning;
  const CQVFlowPageProblem p = CheckProfPage(v, &warning);
  // A warning is shown when the page is otherwise acceptable; with a real problem the user sees
  // just the message from Refuse.
  if (!warning.empty() && !p) plat::MessageBox(warning);
  Refuse(dx, p);
  // Keeps the climate page's copy current, since WindPageEnabling and CheckWindPage are given the
  // wind values and not the profile values.
  d.wind.source = v.source;
}

// ---- Wind Climate

CQVWindPage::CQVWindPage(CQVAnalysisValues& values) : CQVAnalysisPage("Wind Climate", values) {
  auto* v = AnalysisPageLayout(*this);
  auto* wind = new QGroupBox("Wind Speed");
  auto* wv = new QVBoxLayout(wind);
  auto* specs = new QHBoxLayout;
  // The specs layout has no parent widget yet; addLayout below makes the buttons children of the
  // Wind Speed box. That separates them from the density buttons, as Qt groups exclusive radio
  // buttons by parent widget.
  m_pSpec[0] = AddAnalysisRadio(*this, idcRayleigh, "Rayleigh", specs);
  m_pSpec[1] = AddAnalysisRadio(*this, idcWeibull, "Weibull", specs);
  for (int k = 0; k < 2; ++k)
    QObject::connect(m_pSpec[k], &QRadioButton::clicked, GetWindow(), [this, k] { OnDistribution(k); });
  wv->addLayout(specs);
  auto* grid = new QGridLayout;
  AddAnalysisEdit(*this, idcWindHeight, "Height (m) : ", grid, 0);
  AddAnalysisEdit(*this, idcWindMean, "Mean wind speed (m/s) : ", grid, 1);
  AddAnalysisEdit(*this, idcWindScale, "Weibull scale (m/s) : ", grid, 2);
  AddAnalysisEdit(*this, idcWindShape, "Weibull shape : ", grid, 3);
  wv->addLayout(grid);
  v->addWidget(wind);
  auto* density = new QGroupBox("Air Density Correction");
  auto* dv = new QVBoxLayout(density);
  const char* const texts[3] = {"None", "Temperature at sea level", "Temperature at altitude"};
  for (int k = 0; k < 3; ++k) {
    m_pDensity[k] = AddAnalysisRadio(*this, idcDensity + k, texts[k], dv);
    QObject::connect(m_pDensity[k], &QRadioButton::clicked, GetWindow(), [this, k] {
      d.wind.density = k;
      UpdateControls();
    });
  }
  auto* dg = new QGridLayout;
  AddAnalysisEdit(*this, idcWindAltitude, "Altitude (m) : ", dg, 0);
  AddAnalysisEdit(*this, idcWindTemperature, "Mean temperature (C) : ", dg, 1);
  dv->addLayout(dg);
  v->addWidget(density);
}

bool CQVWindPage::OnSetActive() {
  const bool ok = CQVAnalysisPage::OnSetActive();
  if (!m_bShown) {
    // The three speed boxes made consistent once, as the distribution's button does.
    m_bShown = true;
    // OnDistribution takes its numbers from the text in the boxes, so this stands after the base
    // class activation.
    OnDistribution(d.wind.windSpec);
  }
  UpdateControls();
  return ok;
}

// Takes whatever the three boxes hold, lets ChooseWindDistribution adjust the values for the
// distribution, and writes all three back.
void CQVWindPage::OnDistribution(int32_t windSpec) {
  CQVWindPageValues& v = d.wind;
  const std::string mean = GetDlgItemText(idcWindMean), scale = GetDlgItemText(idcWindScale),
                    shape = GetDlgItemText(idcWindShape);
  // strtof gives 0 for an empty or non-numeric box and ignores trailing text, so 7.5x counts as
  // 7.5 here; CheckWindPage judges the entries at the saving exchange.
  v.mean = std::strtof(mean.c_str(), nullptr);
  v.scale = std::strtof(scale.c_str(), nullptr);
  v.shape = std::strtof(shape.c_str(), nullptr);
  ChooseWindDistribution(v, windSpec);
  char text[32];
  for (const auto& [id, value] : {std::pair{int(idcWindMean), v.mean}, std::pair{int(idcWindScale), v.scale},
                                  std::pair{int(idcWindShape), v.shape}}) {
    // Three decimals are shown, so 7.12345 appears as 7.123, and a later save reads the rounded
    // text.
    std::snprintf(text, sizeof text, "%.3f", value);
    static_cast<QLineEdit*>(GetDlgItem(id))->setText(text);
  }
  // setChecked does not emit clicked, so this does not call OnDistribution again. A windSpec other
  // than 1 selects Rayleigh.
  m_pSpec[windSpec == 1 ? 1 : 0]->setChecked(true);
  UpdateControls();
}

void CQVWindPage::UpdateControls() {
  const CQVWindPageEnabling on = WindPageEnabling(d.wind);
  m_pSpec[0]->setEnabled(on.distribution);
  m_pSpec[1]->setEnabled(on.distribution);
  GetDlgItem(idcWindHeight)->setEnabled(on.height);
  GetDlgItem(idcWindMean)->setEnabled(on.mean);
  GetDlgItem(idcWindScale)->setEnabled(on.weibull);
  GetDlgItem(idcWindShape)->setEnabled(on.weibull);
  GetDlgItem(idcWindAltitude)->setEnabled(on.densityValues);
  GetDlgItem(idcWindTemperature)->setEnabled(on.densityValues);
}

void CQVWindPage::DoDataExchange(plat::DataExchange* dx) {
  CQVWindPageValues& v = d.wind;
  plat::DDX_Radio(dx, {m_pSpec[0], m_pSpec[1]}, v.windSpec);
  plat::DDX_Text(dx, GetDlgItem(idcWindHeight), v.height);
  plat::DDX_Text(dx, GetDlgItem(idcWindMean), v.mean);
  plat::DDX_Text(dx, GetDlgItem(idcWindScale), v.scale);
  plat::DDX_Text(dx, GetDlgItem(idcWindShape), v.shape);
  plat::DDX_Radio(dx, {m_pDensity[0], m_pDensity[1], m_pDensity[2]}, v.density);
  plat::DDX_Text(dx, GetDlgItem(idcWindAltitude), v.altitude);
  plat::DDX_Text(dx, GetDlgItem(idcWindTemperature), v.temperature);
  if (dx->m_bSaveAndValidate && !dx->Failed()) Refuse(dx, CheckWindPage(v));
}

// ---- Turbine

CQVTurbPage::CQVTurbPage(CQVAnalysisValues& values) : CQVAnalysisPage("Turbine", values) {
  auto* grid = new QGridLayout;
  AddAnalysisEdit(*this, idcTurbFile, "Turbine file :", grid, 0)->setMaxLength(260);
  grid->addWidget(AddCommandButton(idcBrowse, "Browse", [this] { OnBrowse(); }), 0, 2);
  AnalysisPageLayout(*this)->addLayout(grid);
}

void CQVTurbPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(idcTurbFile), d.turbineFile);
  if (dx->m_bSaveAndValidate && !dx->Failed()) Refuse(dx, CheckTurbinePage(d.turbineFile, d.prof.projectFolder));
}

void CQVTurbPage::OnBrowse() {
  // Set before the start folder is worked out below, so that CurrentFolder() yields the project
  // folder when no turbine folder is given.
  if (!d.prof.projectFolder.empty()) plat::SetCurrentFolder(d.prof.projectFolder);
  BrowseInto(*this, idcTurbFile, d.prof.projectFolder, "[TURBINEDATA]", "Turbine data (*.WTD)|*.WTD|All (*.*)|*.*||",
             "Wind Turbine Data Selection", "Index of wind turbine data files",
             d.turbineFolder.empty() ? plat::CurrentFolder() : d.turbineFolder);
}

// ---- the sheet

CQVAnalysisSheet::CQVAnalysisSheet(QWidget* parent) : m_pParent(parent) {}

CQVAnalysisSheet::~CQVAnalysisSheet() { Release(); }

void CQVAnalysisSheet::Release() {
  // The sheet lets go of its pages' windows as it goes, so it goes first.
  m_pSheet.reset();
  m_pProf.reset();
  m_pWind.reset();
  m_pTurb.reset();
}

// The pages keep a reference to the values, so the object must outlive them, that is, until they
// are released or replaced by another call.
void CQVAnalysisSheet::Prepare(CQVAnalysisValues& values) {
  Release();
  m_pProf = std::make_unique<CQVProfPage>(values);
  m_pWind = std::make_unique<CQVWindPage>(values);
  m_pTurb = std::make_unique<CQVTurbPage>(values);
  m_pSheet = std::make_unique<plat::PropertySheet>(kCaption, m_pParent);
  m_pSheet->AddPage(m_pProf.get());
  m_pSheet->AddPage(m_pWind.get());
  m_pSheet->AddPage(m_pTurb.get());
}

bool CQVAnalysisSheet::Run(CQVAnalysisValues& values) {
  CQVAnalysisValues copy = values;
  Prepare(copy);
  const int answer = m_RunModal ? m_RunModal(*m_pSheet) : m_pSheet->DoModal();
  // The pages refer to the local copy, so they have to go before it does. The caller's values
  // change after this point, and just for OK, so Cancel leaves them untouched.
  Release();
  if (answer != plat::IdOk) return false;
  values = copy;
  return true;
}
