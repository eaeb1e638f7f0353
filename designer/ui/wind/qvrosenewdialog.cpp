/*
 * Collects the values for a new wind rose file, or the name of a file to copy, and leaves them in
 * members for the caller to read after OK. Mean, scale and shape are tied together: a Weibull
 * distribution derives the mean from the other two, while Rayleigh fixes the shape at 2 and
 * derives the scale from the mean. The distribution buttons apply this to the raw edit texts at
 * once, and DoDataExchange applies it again to the checked values on OK. When m_strInitialiseFrom
 * is set, the copied file supplies the values instead.
 */
#include "designer/ui/wind/qvrosenewdialog.h"

#include "designer/ui/dialogs/fieldcheck.h"
#include "platform/ui/drawing/text.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

namespace qvdlg {
namespace {

// The rose dialog's edits as a C "%f" scan reads them: a text that is no number keeps the value.
float ScanRoseValue(const QLineEdit* edit, float value) {
  // The scan stops at the first character that does not fit, so "7.5 m/s" reads as 7.5.
  std::sscanf(plat::FromQString(edit->text()).c_str(), "%f", &value);
  return value;
}

QString RoseValueText(float value) {
  char text[32];
  // Three decimals are also what a later scan of the edit reads back, so a value passed through
  // the edits is rounded to them.
  std::snprintf(text, sizeof text, "%.3f", value);
  return QString::fromLatin1(text);
}

const NewFileDialogDef kRoseNewFile = {
    "New Wind Distribution Data File",
    {"Enter a new wind rose file name (without a qualifier) along with a title.  Alternatively "
     "use the generate button to obtain the next name.  The qualifier \"QVR\" will be appended.",
     "Location :", "Wind rose file name :", "Wind rose title :", 3235, 3238},
    3231, 3232, 3233, 3234, 3237, 3239, 0, "QVR"};

}  // namespace

CQVRoseNewDialog::CQVRoseNewDialog(const std::string& abbreviation, QWidget* parent)
    : CNewFileDialog(kRoseNewFile, abbreviation, parent) {
  SetHelpId(323);
  QDialog* w = GetWindow();
  auto* layout = static_cast<QVBoxLayout*>(w->layout());

  m_pSectorFormat = new QRadioButton("Sector Rayleigh/Weibull distributions");
  m_pTableFormat = new QRadioButton("Wind frequency table");
  m_pSectors = new QLineEdit;
  m_pTurbulence = new QLineEdit;
  m_pRefHeight = new QLineEdit;
  m_pUniform = new QRadioButton("Uniform");
  m_pLogarithmic = new QRadioButton("Logarithmic,  Z0 =");
  m_pExponential = new QRadioButton("Exponential,  exp =");
  m_pZ0 = new QLineEdit;
  m_pExponent = new QLineEdit;
  m_pHours = new QComboBox;
  m_pHours->setEditable(true);
  m_pHours->addItems({"8760", "8766"});
  m_pRayleigh = new QRadioButton("Rayleigh distribution");
  m_pWeibull = new QRadioButton("Weibull distibution");
  m_pMean = new QLineEdit;
  m_pScale = new QLineEdit;
  m_pShape = new QLineEdit;
  // Qt makes radio buttons with the same parent exclude one another. Without a group for each set,
  // choosing a profile would clear the chosen format and distribution.
  for (auto group : {std::initializer_list<QRadioButton*>{m_pSectorFormat, m_pTableFormat},
                     {m_pUniform, m_pLogarithmic, m_pExponential}, {m_pRayleigh, m_pWeibull}}) {
    auto* buttons = new QButtonGroup(w);
    for (QRadioButton* b : group) buttons->addButton(b);
  }
  auto* values = new QGridLayout;
  values->addWidget(m_pSectorFormat, 0, 0, 1, 2);
  values->addWidget(m_pTableFormat, 0, 2, 1, 2);
  values->addWidget(new QLabel("Number of sectors :"), 1, 0);
  values->addWidget(m_pSectors, 1, 1);
  values->addWidget(new QLabel("Hours in the year :"), 1, 2);
  values->addWidget(m_pHours, 1, 3);
  values->addWidget(new QLabel("Turbulence  % :"), 2, 0);
  values->addWidget(m_pTurbulence, 2, 1);
  values->addWidget(new QLabel("Reference height :"), 2, 2);
  values->addWidget(m_pRefHeight, 2, 3);
  values->addWidget(m_pUniform, 3, 0);
  values->addWidget(m_pLogarithmic, 4, 0);
  values->addWidget(m_pZ0, 4, 1);
  values->addWidget(m_pExponential, 5, 0);
  values->addWidget(m_pExponent, 5, 1);
  values->addWidget(m_pRayleigh, 3, 2, 1, 2);
  values->addWidget(m_pWeibull, 4, 2, 1, 2);
  values->addWidget(new QLabel("Mean wind speed (m/s) :"), 6, 0);
  values->addWidget(m_pMean, 6, 1);
  values->addWidget(new QLabel("Weibull scale factor (m/s) :"), 7, 0);
  values->addWidget(m_pScale, 7, 1);
  values->addWidget(new QLabel("Weibull shape factor :"), 8, 0);
  values->addWidget(m_pShape, 8, 1);
  layout->addLayout(values);

  AddControl(3241, m_pSectorFormat);
  AddControl(3377, m_pTableFormat);
  AddControl(3248, m_pSectors);
  AddControl(3375, m_pTurbulence);
  AddControl(3379, m_pRefHeight);
  AddControl(3376, m_pUniform);
  AddControl(3372, m_pLogarithmic);
  AddControl(3371, m_pExponential);
  AddControl(3374, m_pZ0);
  AddControl(3373, m_pExponent);
  AddControl(3249, m_pHours);
  AddControl(3247, m_pRayleigh);
  AddControl(3243, m_pWeibull);
  AddControl(3244, m_pMean);
  AddControl(3245, m_pScale);
  AddControl(3246, m_pShape);
  AddOkCancel();
  // The clicked signal is not sent by setChecked, so ShowDistribution can set the buttons without
  // calling these handlers again.
  QObject::connect(m_pRayleigh, &QRadioButton::clicked, w, [this] { OnRayleigh(); });
  QObject::connect(m_pWeibull, &QRadioButton::clicked, w, [this] { OnWeibull(); });
  for (QRadioButton* b : {m_pUniform, m_pLogarithmic, m_pExponential})
    QObject::connect(b, &QRadioButton::clicked, w, [this] { OnProfile(); });
}

CQVRoseNewDialog::~CQVRoseNewDialog() = default;

bool CQVRoseNewDialog::OnInitDialog() {
  // An index other than 1 or 2 becomes 0, uniform, so that one of the three buttons matches it.
  if (m_nProfile != 1 && m_nProfile != 2) m_nProfile = 0;
  plat::Dialog::OnInitDialog();
  // Running the handler once fills in the derived value and enables the matching edits: a Rayleigh
  // mean of 8 shows a scale of 9.027.
  if (m_nDistribution == 1) OnWeibull();
  else OnRayleigh();
  // Reads the radio buttons themselves, so it has to come after they have been loaded.
  OnProfile();
  return true;
}

void CQVRoseNewDialog::DoDataExchange(plat::DataExchange* dx) {
  ExchangeNameRows(dx);
  plat::DDX_Radio(dx, {m_pSectorFormat, m_pTableFormat}, m_nFormat);
  plat::DDX_Text(dx, m_pSectors, m_nSectors);
  plat::DDV_MinMaxInt(dx, m_nSectors, 1, 36);
  plat::DDX_Text(dx, m_pTurbulence, m_fTurbulence);
  plat::DDV_MinMaxFloat(dx, m_fTurbulence, 0.0f, 100.0f);
  plat::DDX_Text(dx, m_pRefHeight, m_fRefHeight);
  plat::DDV_MinMaxFloat(dx, m_fRefHeight, 0.0f, 500.0f);
  plat::DDX_Radio(dx, {m_pUniform, m_pLogarithmic, m_pExponential}, m_nProfile);
  plat::DDX_Text(dx, m_pZ0, m_fZ0);
  plat::DDV_MinMaxFloat(dx, m_fZ0, 0.00001f, 10.0f);
  plat::DDX_Text(dx, m_pExponent, m_fExponent);
  plat::DDV_MinMaxFloat(dx, m_fExponent, -1.0f, 1.0f);
  plat::DDX_CBString(dx, m_pHours, m_strHours);
  plat::DDV_MaxChars(dx, m_strHours, 4);
  plat::DDX_Radio(dx, {m_pRayleigh, m_pWeibull}, m_nDistribution);
  plat::DDX_Text(dx, m_pMean, m_fMean);
  plat::DDV_MinMaxFloat(dx, m_fMean, 1.0f, 20.0f);
  plat::DDX_Text(dx, m_pScale, m_fScale);
  plat::DDV_MinMaxFloat(dx, m_fScale, 1.0f, 20.0f);
  plat::DDX_Text(dx, m_pShape, m_fShape);
  plat::DDV_MinMaxFloat(dx, m_fShape, 1.0f, 10.0f);
  // The steps below run on OK with valid fields. The name is tested last, so its refusal does not
  // follow another field's.
  if (!dx->m_bSaveAndValidate || dx->Failed() || RefuseEmptyName(dx)) return;
  // The range check above admits 0, which is acceptable when a copied file brings its own height
  // but not for a rose built from these values.
  if (m_strInitialiseFrom.empty() && m_fRefHeight <= 0.0f)
    return RefuseField(dx, m_pRefHeight, "Please specify a reference height");
  // Asked after the other checks, so the user is not questioned about replacing a file for input
  // that would be refused anyway.
  if (!AskBeforeReplacing(dx, m_pFileName, TargetPath())) return;
  // The box is editable, but the result is one of two numbers: a text other than "8766" gives
  // 8760.
  m_nHours = m_strHours == "8766" ? 8766 : 8760;
  // The mean of a Weibull distribution is the scale times gamma(1 + 1/shape): scale 8 and shape 2
  // give 8 x 0.886 = 7.09. Rayleigh is the case of shape 2, so its scale is the mean divided by
  // gamma(1.5), and 7.09 leads back to 8.
  if (m_nDistribution == 1) {
    m_fMean = static_cast<float>(std::tgamma(1.0 + 1.0 / m_fShape) * m_fScale);
  } else {
    m_fShape = 2.0f;
    m_fScale = static_cast<float>(m_fMean / std::tgamma(1.5));
  }
}

// The numbers are the ids of the value controls registered in the constructor, from format to
// reference height. A value control added there belongs in this list too.
void CQVRoseNewDialog::OnInitialiseFrom() {
  // The copied file brings its own values.
  ChooseWindDataFile({"[WINDROSE]", "Rose data (*.QVR)|*.QVR|All (*.*)|*.*||",
                      "Select Wind Data File for Initialisation", "Index of wind data files"},
                     {3241, 3377, 3244, 3245, 3246, 3247, 3243, 3248, 3249, 3375, 3376, 3371,
                      3372, 3373, 3374, 3379});
}

// Reads the edits without range checks, as the user may still be typing. It must run while
// m_nDistribution holds the old choice, because that tells which values were entered and which has
// to be derived.
void CQVRoseNewDialog::CompleteFromEdits() {
  m_fMean = ScanRoseValue(m_pMean, m_fMean);
  m_fScale = ScanRoseValue(m_pScale, m_fScale);
  m_fShape = ScanRoseValue(m_pShape, m_fShape);
  if (m_nDistribution == 1) m_fMean = static_cast<float>(std::tgamma(1.0 + 1.0 / m_fShape) * m_fScale);
  else m_fScale = static_cast<float>(m_fMean / std::tgamma(1.5));
}

void CQVRoseNewDialog::ShowDistribution() {
  const bool weibull = m_nDistribution == 1;
  m_pRayleigh->setChecked(!weibull);
  m_pWeibull->setChecked(weibull);
  m_pMean->setText(RoseValueText(m_fMean));
  m_pScale->setText(RoseValueText(m_fScale));
  m_pShape->setText(RoseValueText(m_fShape));
  // The values a copied file brings stay disabled.
  if (!m_strInitialiseFrom.empty()) return;
  // The edits that are input for the chosen distribution are open and the derived ones closed: the
  // mean for Rayleigh, scale and shape for Weibull.
  m_pMean->setEnabled(!weibull);
  m_pScale->setEnabled(weibull);
  m_pShape->setEnabled(weibull);
}

void CQVRoseNewDialog::OnRayleigh() {
  // Comes before the switch so that a Weibull entry is first turned into its mean, the value
  // Rayleigh starts from: scale 8 and shape 3 give about 7.144.
  CompleteFromEdits();
  m_fShape = 2.0f;
  m_nDistribution = 0;
  ShowDistribution();
}

void CQVRoseNewDialog::OnWeibull() {
  // Coming from Rayleigh this derives the scale, so a mean of 7 starts the Weibull entry at scale
  // 7.899 and shape 2, which is the same curve.
  CompleteFromEdits();
  m_nDistribution = 1;
  ShowDistribution();
}

void CQVRoseNewDialog::OnProfile() {
  // With a file to copy, the profile edits keep the disabled state they were given. Otherwise the
  // chosen profile's edit is open, and uniform opens neither.
  if (!m_strInitialiseFrom.empty()) return;
  m_pZ0->setEnabled(m_pLogarithmic->isChecked());
  m_pExponent->setEnabled(m_pExponential->isChecked());
}

}  // namespace qvdlg
