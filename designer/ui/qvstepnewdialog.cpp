/*
 * Collects the name, title and value ranges of a new wind step file. The shared rows for the file
 * name come from AddNewFileNameRows, and the constructor adds the grid of start and end values
 * below them. On OK the exchange stores each field and checks its range, then applies the rules
 * that depend on several fields, and last asks before an existing file would be replaced. Folder
 * supplies the directory both for that test and for the generated name, so the two agree even when
 * no location was given.
 */
#include "designer/ui/qvstepnewdialog.h"

#include "foundation/nextfilename.h"
#include "designer/ui/fieldcheck.h"
#include "designer/ui/newfilenamerows.h"
#include "foundation/globalvars.h"
#include "foundation/ui/indexdialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/text.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qvdlg {

CQVStepNewDialog::CQVStepNewDialog(const std::string& abbreviation, QWidget* parent)
    : plat::Dialog(parent, "New Wind Step Data File"), m_strAbbreviation(abbreviation) {
  const NewFileNameRows rows = AddNewFileNameRows(
      *this,
      {"Enter a new wind step file name (without a qualifier) along with a title.  Alternatively "
       "use the generate button to obtain the next name.  The qualifier \"QVS\" will be appended.",
       "Location :", "Wind step file name :", "Wind step title :", 3435, 3438},
      [this] { OnGenerateName(); }, [this] { OnInitialiseFrom(); });
  m_pProjectName = rows.projectName;
  m_pLocation = rows.location;
  m_pFileName = rows.fileName;
  m_pTitle = rows.title;
  m_pInitialiseFrom = rows.initialiseFrom;
  m_pNames = rows.names;
  QDialog* w = GetWindow();
  auto* layout = static_cast<QVBoxLayout*>(w->layout());

  m_pSteps = new QLineEdit;
  m_pRefHeight = new QLineEdit;
  // The table holds the addresses of the member pointers, so the loop below can create each edit
  // and store it in its member in one step. Its rows must stay in the order of the labels.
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
  // Grid rows 0 and 1 hold the step count and the headings, so the four value rows land on 2 to 5
  // and the reference height follows on 6. A fifth value row would need the rows below moved down.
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
  auto* profiles = new QButtonGroup(w);
  for (QRadioButton* b : {m_pUniform, m_pLogarithmic, m_pExponential}) profiles->addButton(b);
  values->addWidget(m_pUniform, 7, 0);
  values->addWidget(m_pLogarithmic, 7, 1);
  values->addWidget(m_pExponential, 7, 2);
  layout->addLayout(values);

  AddControl(3431, m_pProjectName);
  AddControl(3432, m_pLocation);
  AddControl(3433, m_pFileName);
  AddControl(3434, m_pTitle);
  AddControl(3437, m_pNames);
  AddControl(3439, m_pInitialiseFrom);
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
  // The ids do not follow the order of the buttons on screen: 3451 is Exponential and 3452 is
  // Logarithmic.
  AddControl(3450, m_pUniform);
  AddControl(3452, m_pLogarithmic);
  AddControl(3451, m_pExponential);
  AddOkCancel();
}

CQVStepNewDialog::~CQVStepNewDialog() = default;

void CQVStepNewDialog::DoDataExchange(plat::DataExchange* dx) {
  // Labels are only filled, never read back; OnInitialiseFrom keeps m_strInitialiseFrom up to date
  // itself.
  if (!dx->m_bSaveAndValidate) {
    plat::DDX_Text(dx, m_pProjectName, m_strProjectName);
    plat::DDX_Text(dx, m_pLocation, m_strLocation);
    plat::DDX_Text(dx, m_pInitialiseFrom, m_strInitialiseFrom);
  }
  plat::DDX_Text(dx, m_pFileName, m_strFileName);
  plat::DDV_MaxChars(dx, m_strFileName, 80);
  plat::DDX_Text(dx, m_pTitle, m_strTitle);
  plat::DDV_MaxChars(dx, m_strTitle, 255);
  plat::DDX_Text(dx, m_pSteps, m_nSteps);
  plat::DDV_MinMaxInt(dx, m_nSteps, 1, 200);
  // Pairs each edit with its member and its limits, so that a value is always checked right after
  // it is exchanged. A start above its end is accepted, as each value is tested only against its
  // own limits.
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
  // No fixed range is given for these two, since their meaning depends on the profile chosen; the
  // logarithmic case is checked further down.
  plat::DDX_Text(dx, m_pProfileStart, m_fProfileStart);
  plat::DDX_Text(dx, m_pProfileEnd, m_fProfileEnd);
  plat::DDX_Text(dx, m_pRefHeight, m_fRefHeight);
  plat::DDV_MinMaxFloat(dx, m_fRefHeight, 1.0f, 500.0f);
  // The order in this list gives the number stored: 0 uniform, 1 logarithmic, 2 exponential. The
  // test for profile 1 below depends on it.
  plat::DDX_Radio(dx, {m_pUniform, m_pLogarithmic, m_pExponential}, m_nProfile);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;

  if (m_strFileName.empty())
    return RefuseField(dx, m_pFileName, "Please specify a file name or generate the next");
  // Only the logarithmic profile reads the two fields as Z0, a roughness length whose logarithm is
  // taken, so zero and negative values are refused. An entry of 0 passes with the other two
  // profiles.
  if (m_nProfile == 1) {
    if (m_fProfileStart <= 0.0f) return RefuseField(dx, m_pProfileStart, "Z0 must be greater than 0");
    if (m_fProfileEnd <= 0.0f) return RefuseField(dx, m_pProfileEnd, "Z0 must be greater than 0");
  }
  // Comes last, so the user is asked about replacing a file only when all the other entries have
  // been accepted.
  AskBeforeReplacing(dx, m_pFileName, TargetPath());
}

// With no location given, the result depends on the current folder at the time of the call, so a
// change of that folder between two calls changes the path too.
std::string CQVStepNewDialog::Folder() const {
  return m_strLocation.empty() ? plat::CurrentFolder() : m_strLocation;
}

// Location "/work/AB", name "AB01" and extension "QVS" give "/work/AB/AB01.QVS".
std::string CQVStepNewDialog::TargetPath() const {
  return plat::JoinPath(Folder(), m_strFileName + "." + m_strExtension);
}

std::string CQVStepNewDialog::NextFileName() const {
  return NextProjectFileName(ProjectFileNameBase(m_strPrefix, m_strAbbreviation), Folder(),
                             m_strExtension);
}

void CQVStepNewDialog::OnGenerateName() {
  // Goes to the field alone; the member follows when the controls are stored.
  m_pFileName->setText(plat::ToQString(NextFileName()));
  m_pNames->clear();
}

void CQVStepNewDialog::OnInitialiseFrom() {
  const std::string windData = GetGlobalVars().GetFolder("WindData");
  // The index opens on the wind data folder, if one is set, rather than on the project's own.
  if (!windData.empty()) plat::SetCurrentFolder(windData);
  CIndexDialog index("[WINDSTEP]", "Step data (*.QVS)|*.QVS|All (*.*)|*.*||",
                     "Select Wind Step File for Initialisation", "Index of wind step files", {},
                     CIndexFileList::kindText, GetWindow());
  index.m_bShowExtension = false;
  if (index.DoModal() == plat::IdOk) {
    m_strInitialiseFrom = index.GetPathName();
    // The copied file brings its steps; the reference height stays the caller's to set.
    for (const int id : {3440, 3442, 3443, 3444, 3445, 3446, 3447, 3448, 3449, 3450, 3451, 3452})
      GetDlgItem(id)->setEnabled(false);
  } else {
    m_strInitialiseFrom.clear();
  }
  // Only this label is refreshed, so entries typed but not yet stored stay in their fields.
  m_pInitialiseFrom->setText(plat::ToQString(m_strInitialiseFrom));
  // Moves on to the project folder whether or not a file was chosen. Folder falls back to the
  // current folder, so without this step a new file with no location would be aimed at the wind
  // data folder.
  const std::string project = GetGlobalVars().GetFolder("Project");
  if (!project.empty()) plat::SetCurrentFolder(project);
}

}  // namespace qvdlg
