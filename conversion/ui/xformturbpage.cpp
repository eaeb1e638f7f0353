// The turbine output page: the output file and the turbine properties that WAsP turbine
// files do not carry.
#include "conversion/ui/xformsheet.h"
#include "conversion/ui/xformwidgets.h"

#include "platform/filechoice.h"
#include "platform/paths.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

using namespace qvxfui;

// The controls are registered under their ids here, and DoDataExchange looks them up by the same
// ids. A new edit therefore needs a row in this table and an entry in the exchange.
CQvXformTurbPage::CQvXformTurbPage(CQvXformSheetState& sheet) : CQvXformPage(xfPageTurbine, sheet) {
  auto* layout = PageLayout(*this);
  AddOutputFileRows(*this, idcXtTitle, idcXtOutFile, idcXtOutBrowse, [this] { OnBrowse(); });
  auto* g = new QGridLayout;
  const std::pair<const char*, int> rows[] = {
      {"Number of blades :", idcXtBlades},     {"Diameter (m) :", idcXtDiameter},
      {"Hub height (m) :", idcXtHubHeight},    {"RPM :", idcXtRPM},
      {"Cut in wind speed (m/s) :", idcXtCutIn}, {"Cut out wind speed (m/s) :", idcXtCutOut},
      {"Nominal rated power (kW) :", idcXtRatedPower}, {"Nominal rated speed (m/s) :", idcXtRatedSpeed},
      {"Air density for the data (kg/m3) :", idcXtDensity}};
  int row = 0;
  for (const auto& [label, id] : rows) {
    g->addWidget(new QLabel(label), row, 0);
    g->addWidget(AddEdit(*this, id), row++, 1);
  }
  layout->addLayout(g);
  auto* control = new QHBoxLayout;
  control->addWidget(AddRadio(*this, idcXtPitch, "Pitch regulation"));
  control->addWidget(AddRadio(*this, idcXtStall, "Stall regulation"));
  layout->addLayout(control);
  auto* speed = new QHBoxLayout;
  speed->addWidget(AddRadio(*this, idcXtConstant, "Constant speed"));
  speed->addWidget(AddRadio(*this, idcXtVariable, "Variable speed"));
  layout->addLayout(speed);
  layout->addStretch();
  // Qt makes radio buttons with one parent exclude each other, so without the two groups a choice
  // of speed would clear the choice of regulation.
  Group(*this, {idcXtPitch, idcXtStall});
  Group(*this, {idcXtConstant, idcXtVariable});
}

// Runs in both directions: it fills the controls from the shared record, or with
// m_bSaveAndValidate reads and checks them back into it.
void CQvXformTurbPage::DoDataExchange(plat::DataExchange* dx) {
  CQvXformTurbValues& v = m_Sheet.m_TurbValues;
  plat::DDX_Text(dx, GetDlgItem(idcXtOutFile), v.outputFile);
  plat::DDV_MaxChars(dx, v.outputFile, 260);
  plat::DDX_Text(dx, GetDlgItem(idcXtTitle), v.title);
  plat::DDV_MaxChars(dx, v.title, 80);
  plat::DDX_Text(dx, GetDlgItem(idcXtBlades), v.blades);
  plat::DDV_MinMaxInt(dx, v.blades, 1, 16);
  const struct {
    int id;
    double* value;
    double low, high;
  } reals[] = {{idcXtDiameter, &v.diameter, 0.1, 1000},   {idcXtHubHeight, &v.hubHeight, 1, 1000},
               {idcXtRPM, &v.rpm, 1, 1000},               {idcXtCutIn, &v.cutIn, 0, 100},
               {idcXtCutOut, &v.cutOut, 1, 100},          {idcXtRatedPower, &v.ratedPower, 0.1, 20000},
               {idcXtRatedSpeed, &v.ratedSpeed, 1, 50},   {idcXtDensity, &v.airDensity, 0.1, 2.0}};
  for (const auto& r : reals) {
    // A field that fails ends the exchange, so the values after it stay as they were in the
    // record.
    if (dx->Failed()) return;
    plat::DDX_Text(dx, GetDlgItem(r.id), *r.value);
    plat::DDV_MinMaxDouble(dx, *r.value, r.low, r.high);
  }
  // The stored number is tied to the order of the buttons in this list, so they must not be
  // swapped.
  plat::DDX_Radio(dx, {GetDlgButton(idcXtPitch), GetDlgButton(idcXtStall)}, v.powerControl);
  plat::DDX_Radio(dx, {GetDlgButton(idcXtConstant), GetDlgButton(idcXtVariable)}, v.speedControl);
  // CheckXformTurb needs a complete set of values, so it waits until the single fields have
  // passed. With m_bCheck off it is skipped, though the range limits above still apply.
  if (!dx->m_bSaveAndValidate || dx->Failed() || !m_bCheck) return;
  if (const CQvXformProblem p = CheckXformTurb(v)) Refuse(dx, p);
}

void CQvXformTurbPage::OnBrowse() {
  plat::FileChoiceRequest r;
  r.kind = plat::FileChoiceRequest::Kind::Save;
  // The output file need not exist yet, as this picks a name to save under.
  r.mustExist = false;
  r.initialFolder = plat::CurrentFolder();
  r.filter = "Wind turbine data (*.WTD)|*.WTD||";
  r.defaultExtension = "WTD";
  if (const auto path = plat::ChooseFile(r)) {
    // The path goes to the record and to the edit, because a later save reads the edit back over
    // the record. A cancelled choice changes neither.
    m_Sheet.m_TurbValues.outputFile = *path;
    SetDlgItemText(idcXtOutFile, *path);
  }
}

int CQvXformTurbPage::OnWizardNext() {
  // Back may have switched the check off, so it is switched on again here.
  m_bCheck = true;
  return xfPageFinish;
}

int CQvXformTurbPage::OnWizardBack() {
  m_bCheck = false;
  return xfPageInput;
}

bool CQvXformTurbPage::ConvertData(const std::string& inputFile, int32_t code) {
  // Works from the record and not from the controls, so the page's values must have been exchanged
  // before.
  return XformTurbConvert(m_Sheet.m_TurbValues, inputFile, code);
}
