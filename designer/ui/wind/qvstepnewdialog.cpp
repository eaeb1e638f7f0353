/*
 * Lays out the step count, four start and end pairs, the reference height and the profile choice,
 * and checks them when the dialog stores. The name rows and the choice of a file to copy come from
 * CNewFileDialog, which gets its texts and control ids through kStepNewFile. DoDataExchange serves
 * both directions, but the name, Z0 and overwrite checks are for storing only. The ids given to
 * AddControl reappear in OnInitialiseFrom, so the two lists have to change together.
 */
#include "designer/ui/wind/qvstepnewdialog.h"

#include "designer/ui/dialogs/fieldcheck.h"
#include "platform/paths.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qvdlg {
namespace {

const NewFileDialogDef kStepNewFile = {
    "New Wind Step Data File",
    {"Enter a new wind step file name (without a qualifier) along with a title.  Alternatively "
     "use the generate button to obtain the next name.  The qualifier \"QVS\" will be appended.",
     "Location :", "Wind step file name :", "Wind step title :", 3435, 3438},
    3431, 3432, 3433, 3434, 3437, 3439, 0, "QVS"};

}  // namespace

CQVStepNewDialog::CQVStepNewDialog(const std::string& abbreviation, QWidget* parent)
    : CNewFileDialog(kStepNewFile, abbreviation, parent) {
  SetHelpId(337);
  QDialog* w = GetWindow();
  auto* layout = static_cast<QVBoxLayout*>(w->layout());

  m_pSteps = new QLineEdit;
  m_pRefHeight = new QLineEdit;
  // Pointers to the member pointers, in the order of labels, so that the loop can create each edit
  // and store it in its member. Pair n goes to grid row n + 2: the wind direction, pair 1, lands
  // in row 3.
  QLineEdit** ends[][2] = {{&m_pSpeedStart, &m_pSpeedEnd},
                           {&m_pDirectionStart, &m_pDirectionEnd},
                           {&m_pTurbStart, &m_pTurbEnd},
                           {&m_pProfileStart, &m_pProfileEnd}};
  const char* labels[] = {"Wind speed (m/s) :", "Wind direction :", "Turbulence  % :", "Exponent/Z0 :"};
  auto* values = new QGridLayout;
  values->addWidget(new QLabel("Number of steps :"), 0, 0);
  values->addWidget(m_pSteps, 0, 1);
  values->addWidget(new QLabel("Start"), 1, 1);
  values->addWidget(new QLabel("End"), 1, 2);
  for (int row = 0; row < 4; ++row) {
    values->addWidget(new QLabel(labels[row]), row + 2, 0);
    for (int end = 0; end < 2; ++end) {
      *ends[row][end] = new QLineEdit;
      values->addWidget(*ends[row][end], row + 2, end + 1);
    }
  }
  values->addWidget(new QLabel("Reference height :"), 6, 0);
  values->addWidget(m_pRefHeight, 6, 1);
  m_pUniform = new QRadioButton("Uniform");
  m_pLogarithmic = new QRadioButton("Logarithmic");
  m_pExponential = new QRadioButton("Exponential");
  // The group makes the three profile buttons exclusive among themselves, whatever other radio
  // buttons the window holds.
  auto* profiles = new QButtonGroup(w);
  for (QRadioButton* b : {m_pUniform, m_pLogarithmic, m_pExponential}) profiles->addButton(b);
  values->addWidget(m_pUniform, 7, 0);
  values->addWidget(m_pLogarithmic, 7, 1);
  values->addWidget(m_pExponential, 7, 2);
  layout->addLayout(values);

  AddControl(3440, m_pSteps);
  AddControl(3442, m_pSpeedStart);
  AddControl(3443, m_pSpeedEnd);
  AddControl(3444, m_pDirectionStart);
  AddControl(3445, m_pDirectionEnd);
  AddControl(3446, m_pProfileStart);
  AddControl(3447, m_pProfileEnd);
  AddControl(3448, m_pTurbStart);
  AddControl(3449, m_pTurbEnd);
  AddControl(3378, m_pRefHeight);
  AddControl(3450, m_pUniform);
  AddControl(3452, m_pLogarithmic);
  AddControl(3451, m_pExponential);
  AddOkCancel();
}

CQVStepNewDialog::~CQVStepNewDialog() = default;

void CQVStepNewDialog::DoDataExchange(plat::DataExchange* dx) {
  ExchangeNameRows(dx);
  plat::DDX_Text(dx, m_pSteps, m_nSteps);
  plat::DDV_MinMaxInt(dx, m_nSteps, 1, 200);
  // One row for each value with a fixed range. The profile pair is left out because its limit
  // depends on the profile chosen.
  struct Ranged {
    QLineEdit* edit;
    float* value;
    float min, max;
  } const ranged[] = {{m_pSpeedStart, &m_fSpeedStart, 0.0f, 100.0f},
                      {m_pSpeedEnd, &m_fSpeedEnd, 0.0f, 100.0f},
                      {m_pDirectionStart, &m_fDirectionStart, 0.0f, 360.0f},
                      {m_pDirectionEnd, &m_fDirectionEnd, 0.0f, 360.0f},
                      {m_pTurbStart, &m_fTurbStart, 0.0f, 100.0f},
                      {m_pTurbEnd, &m_fTurbEnd, 0.0f, 100.0f}};
  for (const Ranged& r : ranged) {
    plat::DDX_Text(dx, r.edit, *r.value);
    plat::DDV_MinMaxFloat(dx, *r.value, r.min, r.max);
  }
  plat::DDX_Text(dx, m_pProfileStart, m_fProfileStart);
  plat::DDX_Text(dx, m_pProfileEnd, m_fProfileEnd);
  plat::DDX_Text(dx, m_pRefHeight, m_fRefHeight);
  plat::DDV_MinMaxFloat(dx, m_fRefHeight, 1.0f, 500.0f);
  plat::DDX_Radio(dx, {m_pUniform, m_pLogarithmic, m_pExponential}, m_nProfile);
  // Loading ends here, and so does storing once a check has failed or the name is empty.
  if (!dx->m_bSaveAndValidate || dx->Failed() || RefuseEmptyName(dx)) return;
  // For a logarithmic profile both numbers are Z0, which must be positive to be used in a
  // logarithm. The other profiles are not checked here, so their default of 0 at both ends passes.
  if (m_nProfile == 1) {
    if (m_fProfileStart <= 0.0f) return RefuseField(dx, m_pProfileStart, "Z0 must be greater than 0");
    if (m_fProfileEnd <= 0.0f) return RefuseField(dx, m_pProfileEnd, "Z0 must be greater than 0");
  }
  // This comes last, so that the user is asked about an existing file only when all other entries
  // have passed.
  AskBeforeReplacing(dx, m_pFileName, TargetPath());
}

std::string CQVStepNewDialog::Folder() const {
  return m_strLocation.empty() ? plat::CurrentFolder() : m_strLocation;
}

void CQVStepNewDialog::OnInitialiseFrom() {
  // The copied file brings its steps; the reference height stays the caller's to set.
  ChooseWindDataFile({"[WINDSTEP]", "Step data (*.QVS)|*.QVS|All (*.*)|*.*||",
                      "Select Wind Step File for Initialisation", "Index of wind step files"},
                     {3440, 3442, 3443, 3444, 3445, 3446, 3447, 3448, 3449, 3450, 3451, 3452});
}

}  // namespace qvdlg
