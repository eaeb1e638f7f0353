/*
 * Lets the user edit the noise model parameters on four pages and moves them between the pages,
 * the designer's settings file and a run. The sheet owns the values; the model, attenuation and
 * turbine pages work on them by reference, but the wind page has its own copy, which each load and
 * save has to carry across. The turbine page switches between noise read from a turbine type and
 * noise typed in by the user, and UpdateControls brings its controls into line after each change.
 */
#include "optimisation/ui/qvplacenoisesheet.h"

#include "datadocs/project/qvproject.h"
#include "designer/rundata/qvoptimdata.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <algorithm>
#include <initializer_list>

#include <QButtonGroup>
#include <QDialog>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qvplace {

namespace {

std::vector<QAbstractButton*> Pair(QRadioButton* a, QRadioButton* b) { return {a, b}; }

}  // namespace

// The values and the first-without-noise number are held by reference and must outlive the page.
// The turbine list comes through a function, so each load asks for the current one.
CNoiseTurbPage::CNoiseTurbPage(CPlaceTurbNoiseValues& values, std::function<CWTurbList*()> list,
                               const int32_t& firstWithoutNoise)
    : plat::PropertyPage("Turbine Noise Data"),
      m_v(values),
      m_list(std::move(list)),
      m_firstWithoutNoise(firstWithoutNoise) {
  auto* g = new QGridLayout;
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addLayout(g);
  int row = 0;
  m_pUse = new QRadioButton("Use turbine noise data");
  m_pSpecify = new QRadioButton("Specify turbine noise");
  AddControl(idUseData, m_pUse);
  AddControl(idSpecify, m_pSpecify);
  g->addWidget(m_pUse, row, 0);
  g->addWidget(m_pSpecify, row++, 1);
  auto* group = new QButtonGroup(m_pUse);
  group->addButton(m_pUse);
  group->addButton(m_pSpecify);
  // The clicked signal comes from the user and not from setChecked, so filling the radios from the
  // values does not start a load.
  QObject::connect(m_pUse, &QRadioButton::clicked, GetWindow(), [this] { OnUseData(); });
  QObject::connect(m_pSpecify, &QRadioButton::clicked, GetWindow(), [this] { OnSpecify(); });
  auto* file = new QLabel;
  AddControl(idFile, file);
  g->addWidget(new QLabel("Turbine :"), row, 0);
  g->addWidget(file, row++, 1, 1, 3);
  // Adds one labelled row and moves the shared row counter on, so the order of the calls below is
  // the order on the page.
  auto edit = [&](int id, const char* label) {
    auto* e = new QLineEdit;
    AddControl(id, e);
    g->addWidget(new QLabel(label), row, 0);
    g->addWidget(e, row++, 1);
    return e;
  };
  edit(idSoundPower, "Broadband sound power level (dB(A)) :");
  edit(idRefSpeed, "Reference wind speed (m/s) :");
  edit(idRefHeight, "Reference height (m) :");
  edit(idGradient, "Variation of noise with wind speed (dB(A) per m/s) :");
  edit(idTonal, "Tonal penalty (dB(A)) :");
  const char* bands[8] = {"63 Hz", "125 Hz", "250 Hz", "500 Hz", "1 kHz", "2 kHz", "4 kHz", "8 kHz"};
  auto* octaves = new QGridLayout;
  for (int i = 0; i < 8; ++i) {
    m_pOctave[static_cast<size_t>(i)] = new QLineEdit;
    // The eight ids run on from idFirstOctave in band order, so 500 Hz, at i = 3, is idFirstOctave
    // + 3. The data exchange pairs the same positions with m_fOctave.
    AddControl(idFirstOctave + i, m_pOctave[static_cast<size_t>(i)]);
    octaves->addWidget(new QLabel(bands[i]), 0, i);
    octaves->addWidget(m_pOctave[static_cast<size_t>(i)], 1, i);
  }
  g->addWidget(new QLabel("Octave sound power levels (dB(A)) :"), row++, 0, 1, 2);
  g->addLayout(octaves, row++, 0, 1, 4);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddCommandButton(idPrev, "<<", [this] { OnPrev(); }));
  buttons->addWidget(AddCommandButton(idNext, ">>", [this] { OnNext(); }));
  buttons->addWidget(AddCommandButton(idReset, "Reset to defaults", [this] { OnReset(); }));
  g->addLayout(buttons, row++, 0, 1, 4);
  static_cast<QVBoxLayout*>(GetWindow()->layout())->addStretch(1);
}

// Brings the page into line with the values each time it is shown. Without noise data in the
// turbines the source is forced to 1, the user's own figures; type 0 and an empty file name go
// with that source.
bool CNoiseTurbPage::OnSetActive() {
  UpdateData(false);  // loading a type reads the fields first
  if (!HasNoiseData()) {
    plat::MessageBox("The turbine data does not contain noise information.\nPlease specify the noise data.");
    m_v.m_nSource = 1;
  }
  if (m_v.m_nSource == 1) {
    m_v.m_nCurrent = 0;
    m_v.m_strFile.clear();
    UpdateData(false);
  } else {
    // Types count from 1 and 0 means none is chosen. Coming from 0 starts at type 1, while type 3
    // stays at 3.
    m_v.m_nCurrent = std::max(m_v.m_nCurrent, 1);
    Load(true);
  }
  UpdateControls();
  return plat::PropertyPage::OnSetActive();
}

// Runs in both directions, between the fields and the values. Each range check follows the
// transfer of its own field, so it tests the value just moved. The radio value is the position in
// the pair: 0 uses turbine data, 1 specifies it.
void CNoiseTurbPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, Pair(m_pUse, m_pSpecify), m_v.m_nSource);
  plat::DDX_Text(dx, GetDlgItem(idSoundPower), m_v.m_fSoundPower);
  plat::DDV_MinMaxFloat(dx, m_v.m_fSoundPower, 0.0f, 1000.0f);
  plat::DDX_Text(dx, GetDlgItem(idRefSpeed), m_v.m_fRefSpeed);
  plat::DDV_MinMaxFloat(dx, m_v.m_fRefSpeed, 0.0f, 50.0f);
  plat::DDX_Text(dx, GetDlgItem(idRefHeight), m_v.m_fRefHeight);
  plat::DDV_MinMaxFloat(dx, m_v.m_fRefHeight, 0.0f, 1000.0f);
  plat::DDX_Text(dx, GetDlgItem(idGradient), m_v.m_fGradient);
  plat::DDV_MinMaxFloat(dx, m_v.m_fGradient, -1.0f, 10.0f);
  plat::DDX_Text(dx, GetDlgItem(idTonal), m_v.m_fTonal);
  plat::DDV_MinMaxFloat(dx, m_v.m_fTonal, 0.0f, 100.0f);
  for (size_t i = 0; i < m_pOctave.size(); ++i) {
    plat::DDX_Text(dx, m_pOctave[i], m_v.m_fOctave[i]);
    plat::DDV_MinMaxFloat(dx, m_v.m_fOctave[i], 1.0f, 1000.0f);
  }
  // The turbine file is a label, filled on the way to the screen and not read back.
  if (!dx->m_bSaveAndValidate) SetDlgItemText(idFile, m_v.m_strFile);
}

// Reads the fields into the values first and gives up if that fails. After loading the current
// type it writes the values out again, so the fields must already hold sensible figures when this
// is called. Without a list function the load gets a null list.
void CNoiseTurbPage::Load(bool warn) {
  if (!UpdateData(true)) return;
  m_v.LoadFromType(m_list ? m_list() : nullptr, warn);
  UpdateData(false);
}

void CNoiseTurbPage::OnUseData() {
  m_v.m_nCurrent = 1;
  m_v.m_nSource = 0;
  Load(true);
  // Set again so that the source is 0 whatever the load left there, before the radios are refilled
  // from it.
  m_v.m_nSource = 0;
  UpdateData(false);
  UpdateControls();
}

// Only the file label is rewritten. The figures on display stay in their fields as a starting
// point for the user's own.
void CNoiseTurbPage::OnSpecify() {
  m_v.m_nCurrent = 0;
  m_v.m_strFile.clear();
  m_v.m_nSource = 1;
  SetDlgItemText(idFile, "");
  UpdateControls();
}

// The current type stays between 1 and m_nTypes: this stops at 1 and OnNext at the last. Both load
// without the warning.
void CNoiseTurbPage::OnPrev() {
  if (m_v.m_nCurrent <= 1) return;
  --m_v.m_nCurrent;
  Load(false);
  UpdateControls();
}

void CNoiseTurbPage::OnNext() {
  if (m_v.m_nCurrent >= m_v.m_nTypes) return;
  ++m_v.m_nCurrent;
  Load(false);
  UpdateControls();
}

// The fields are not read first, so anything typed and not yet taken over is replaced by the
// defaults.
void CNoiseTurbPage::OnReset() {
  m_v.ResetDefaults();
  UpdateData(false);
}

void CNoiseTurbPage::UpdateControls() {
  const bool specify = m_v.m_nSource == 1;
  m_pUse->setEnabled(HasNoiseData());
  for (int id : {static_cast<int>(idReset), static_cast<int>(idSoundPower), static_cast<int>(idRefSpeed),
                 static_cast<int>(idRefHeight), static_cast<int>(idGradient), static_cast<int>(idTonal)})
    GetDlgItem(id)->setEnabled(specify);
  for (QLineEdit* e : m_pOctave) {
    if (specify) e->setEnabled(true);
    // The octave fields are also shown for turbine data that has bands, but hidden when it has
    // none.
    e->setVisible(specify || m_v.m_nBands > 0);
  }
  // Stepping makes sense only between several types. With three types at type 1, both buttons show
  // and just the next one is enabled; with one type both are hidden.
  const bool several = !specify && m_v.m_nTypes > 1;
  GetDlgItem(idPrev)->setVisible(several);
  GetDlgItem(idNext)->setVisible(several);
  GetDlgItem(idPrev)->setEnabled(several && m_v.m_nCurrent > 1);
  GetDlgItem(idNext)->setEnabled(several && m_v.m_nCurrent < m_v.m_nTypes);
}

// --- the sheet ---

CNoiseCalcSheet::CNoiseCalcSheet(CQVProject* project, QWidget* parent)
    : m_windPage([this] { return m_pTurbines; }),
      m_modelPage(m_values.m_model),
      m_attenPage(m_values.m_atten, m_values.m_model),
      m_turbPage(m_values.m_turb, [this] { return m_pTurbines; }, m_nFirstWithoutNoise),
      m_pProject(project),
      m_pSheet(std::make_unique<plat::PropertySheet>("Noise Model Parameters", parent)) {
  m_attenPage.m_bResetOnCancel = false;
  // The element type is spelled out because the four pages have different types and none could be
  // deduced from their addresses.
  for (plat::PropertyPage* page : std::initializer_list<plat::PropertyPage*>{
           &m_windPage, &m_modelPage, &m_attenPage, &m_turbPage})
    m_pSheet->AddPage(page);
  LoadDesignerSettings();
}

CNoiseCalcSheet::~CNoiseCalcSheet() = default;

// Returns false without a project, leaving the values alone.
bool CNoiseCalcSheet::LoadDesignerSettings() {
  if (!m_pProject) return false;
  if (!m_pProject->GetFolder().empty()) plat::SetCurrentFolder(m_pProject->GetFolder());
  m_strDesignerFile = DesignerNoiseSettingsPath(*m_pProject);
  // The wind page's copy goes in before the read and comes back after it, so wind values the read
  // does not touch survive.
  m_values.m_wind = m_windPage.m_v;
  const bool read = LoadDesignerNoiseSettings(m_pProject, m_strDesignerFile, m_values);
  m_windPage.m_v = m_values.m_wind;
  return read;
}

bool CNoiseCalcSheet::SaveDesignerSettings() {
  if (!m_pProject) return false;
  m_strDesignerFile = DesignerNoiseSettingsPath(*m_pProject);
  // Without this the wind page's edits would be missing from the saved file.
  m_values.m_wind = m_windPage.m_v;
  return SaveDesignerNoiseSettings(m_pProject, m_strDesignerFile, m_values);
}

// A null run is ignored. The wind values make the same round trip as for the designer's settings.
void CNoiseCalcSheet::LoadRunData(const CQVOptimData* run) {
  if (!run) return;
  m_values.m_wind = m_windPage.m_v;
  m_values.LoadRunData(*run);
  m_windPage.m_v = m_values.m_wind;
}

void CNoiseCalcSheet::StoreRunData(CQVOptimData* run) {
  if (!run) return;
  m_values.m_wind = m_windPage.m_v;
  m_values.StoreRunData(*run);
}

// When m_RunModal is set it gets the sheet and its result is returned in place of the sheet's own
// modal run.
int CNoiseCalcSheet::DoModal() { return m_RunModal ? m_RunModal(*m_pSheet) : m_pSheet->DoModal(); }

}  // namespace qvplace
