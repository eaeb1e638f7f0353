/*
 * Builds four property pages of noise settings and keeps their widgets in step with value objects.
 * The constructors place widgets and register them under ids, and on the three pages with input
 * DoDataExchange moves and checks the data; the turbine page only fills labels. Enabling is
 * decided from the values and not from the widgets, so a handler first brings the values up to
 * date, lets them recalculate where needed, reloads the page and sets the enabling last. The
 * attenuation page also depends on the model page's spreading and model choice.
 */
#include "designer/ui/dialogs/noisepages.h"

#include "datadocs/turbines/wturblist.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

QGridLayout* NoisePageGrid(plat::Dialog& page) {
  auto* grid = new QGridLayout;
  static_cast<QVBoxLayout*>(page.GetWindow()->layout())->addLayout(grid);
  return grid;
}

// Places a widget and registers it under its id in one step, returning it with its own type so
// that the caller can store it. The id matters later: GetDlgItem finds controls by it in the model
// check and in the attenuation page's UpdateControls.
template <class W>
W* Put(plat::Dialog& page, QGridLayout* grid, int id, W* w, int row, int col, int span = 1) {
  grid->addWidget(w, row, col, 1, span);
  page.AddControl(id, w);
  return w;
}

// Radios of one group exclude each other, as a group box of the dialog would make them.
void SetRadioGroup(const std::vector<QRadioButton*>& group) {
  // The group is a child of its first radio and is deleted with it. The list must not be empty,
  // since front() needs an element.
  auto* g = new QButtonGroup(group.front());
  for (QRadioButton* r : group) g->addButton(r);
}

// The order of the list is the stored value: the first button stands for 0, the second for 1, and
// so on. Reordering a list changes the meaning of the saved number.
std::vector<QAbstractButton*> Buttons(std::initializer_list<QRadioButton*> list) {
  return std::vector<QAbstractButton*>(list.begin(), list.end());
}

// The format must take one floating-point value; "%.1f" turns 102.46 into "102.5". Text beyond 63
// characters would be cut off by the buffer size.
QString Fixed(float v, const char* format) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, static_cast<double>(v));
  return QString::fromLatin1(buf);
}

}  // namespace

// --- the wind group ---

CNoiseWindControls AddNoiseWindControls(plat::PropertyPage& page) {
  CNoiseWindControls c;
  auto* box = new QGroupBox("Wind conditions");
  auto* grid = new QGridLayout(box);
  static_cast<QVBoxLayout*>(page.GetWindow()->layout())->addWidget(box);
  c.refSpeed = Put(page, grid, 4124, new QRadioButton("Use reference wind speed"), 0, 0);
  c.speeds = Put(page, grid, 4128, new QComboBox, 0, 1);
  c.label = Put(page, grid, 4129, new QLabel("m/s  at 10.00m height"), 0, 2);
  c.givenSpeed = Put(page, grid, 4125, new QRadioButton("Use specified wind speed"), 1, 0);
  grid->addWidget(new QLabel("Wind speed (m/s) :"), 2, 0);
  c.speed = Put(page, grid, 4121, new QLineEdit, 2, 1);
  grid->addWidget(new QLabel("Height (m) :"), 3, 0);
  c.height = Put(page, grid, 4120, new QLineEdit, 3, 1);
  c.useExponent = Put(page, grid, 4126, new QRadioButton("Use exponent"), 4, 0);
  c.exponent = Put(page, grid, 4122, new QLineEdit, 4, 1);
  c.useZ0 = Put(page, grid, 4127, new QRadioButton("Use roughness length"), 5, 0);
  c.z0 = Put(page, grid, 4123, new QLineEdit, 5, 1);
  // All four radios sit in the same group box, where Qt would let only one of them be checked. Two
  // groups make the choice of speed independent of the choice of profile.
  SetRadioGroup({c.refSpeed, c.givenSpeed});
  SetRadioGroup({c.useExponent, c.useZ0});
  return c;
}

void ExchangeNoiseWind(plat::DataExchange* dx, const CNoiseWindControls& c, CNoiseWindValues& v) {
  plat::DDX_CBIndex(dx, c.speeds, v.m_nSelIndex);
  plat::DDX_Text(dx, c.exponent, v.m_fExponent);
  plat::DDV_MinMaxFloat(dx, v.m_fExponent, 0.0f, 2.0f);
  plat::DDX_Text(dx, c.height, v.m_fHeight);
  plat::DDV_MinMaxFloat(dx, v.m_fHeight, 1.0f, 200.0f);
  plat::DDX_Text(dx, c.speed, v.m_fWindSpeed);
  plat::DDV_MinMaxFloat(dx, v.m_fWindSpeed, 1.0f, 50.0f);
  plat::DDX_Radio(dx, Buttons({c.useExponent, c.useZ0}), v.m_nProfile);
  plat::DDX_Radio(dx, Buttons({c.refSpeed, c.givenSpeed}), v.m_nWindMode);
  plat::DDX_Text(dx, c.z0, v.m_fZ0);
  // The lower limit lies just above zero, so a roughness length of 0 is refused, while an exponent
  // of 0 is accepted.
  plat::DDV_MinMaxFloat(dx, v.m_fZ0, 0.00001f, 10.0f);
  // The reference speed is derived only when saving, once every field has passed. With three
  // common speeds, index 2 takes the last one; index 3, or -1 for no selection, gives 0.
  if (dx->m_bSaveAndValidate && !dx->Failed()) {
    const bool selected =
        v.m_nSelIndex >= 0 && v.m_nSelIndex < static_cast<int32_t>(v.m_commonSpeeds.size());
    v.m_fRefSpeed = selected ? v.m_commonSpeeds[static_cast<size_t>(v.m_nSelIndex)] : 0.0f;
  }
}

void ShowNoiseSpeeds(const CNoiseWindControls& c, const CNoiseWindValues& v) {
  c.label->setText(QString::fromStdString(v.SpeedLabel()));
  // Clearing and filling move the current index, since the first item added to an empty box
  // becomes current. Signals are held back over these passing states, and the stored index is set
  // last.
  c.speeds->blockSignals(true);
  c.speeds->clear();
  for (const std::string& t : v.SpeedTexts()) c.speeds->addItem(QString::fromStdString(t));
  c.speeds->setCurrentIndex(v.m_nSelIndex);
  c.speeds->blockSignals(false);
}

void EnableNoiseWind(const CNoiseWindControls& c, const CNoiseWindValues& v) {
  // Mode 0 takes the speed from the list, so the list is enabled and the fields of the specified
  // speed are not.
  const bool ref = v.m_nWindMode == 0;
  c.speeds->setEnabled(ref);
  for (QWidget* w : {static_cast<QWidget*>(c.height), static_cast<QWidget*>(c.speed),
                     static_cast<QWidget*>(c.useExponent), static_cast<QWidget*>(c.useZ0)})
    w->setEnabled(!ref);
  // A profile field needs both choices: with a specified speed and profile 1, the roughness field
  // is open and the exponent field closed; with the reference speed both are closed.
  c.z0->setEnabled(!ref && v.m_nProfile == 1);
  c.exponent->setEnabled(!ref && v.m_nProfile == 0);
}

// --- Model ---

CNoiseModelPage::CNoiseModelPage(CNoiseModelValues& values)
    : plat::PropertyPage("Model"), m_v(values) {
  SetHelpId(413);
  QGridLayout* g = NoisePageGrid(*this);
  m_pDanish = Put(*this, g, 4130, new QRadioButton("Danish noise standard"), 0, 0, 2);
  m_pIso = Put(*this, g, 4131, new QRadioButton("ISO 9613"), 1, 0, 2);
  m_pBroadband = Put(*this, g, 4132,
                     new QRadioButton("Use broadband sound power level and attenuation :"), 2, 0);
  m_pBroadAtt = Put(*this, g, 4134, new QLineEdit, 2, 1);
  m_pOctaves = Put(*this, g, 4133,
                   new QRadioButton("Use speading by octaves (attenuation is specified on the "
                                    "attenuation page)"),
                   3, 0, 2);
  m_pLineOfSight =
      Put(*this, g, 4135, new QCheckBox("Use line of sight distance (includes turbine hub height)"),
          4, 0, 2);
  m_pUseBase = Put(*this, g, 4136, new QCheckBox("Add a base level noise of"), 5, 0);
  m_pBaseLevel = Put(*this, g, 4137, new QLineEdit, 5, 1);
  m_pUseDistance = Put(*this, g, 4138, new QCheckBox("Use a distance limit of"), 6, 0);
  m_pDistance = Put(*this, g, 4139, new QLineEdit, 6, 1);
  SetRadioGroup({m_pDanish, m_pIso});
  SetRadioGroup({m_pBroadband, m_pOctaves});
  // clicked comes from the user and not from setChecked, so loading the page does not run these
  // handlers. They store just the one choice instead of exchanging the page, so a half-typed
  // number elsewhere is not checked yet.
  for (QRadioButton* r : {m_pBroadband, m_pOctaves})
    QObject::connect(r, &QRadioButton::clicked, GetWindow(), [this] {
      // The radio has already switched when clicked is emitted, so looking at one of the two is
      // enough for either click.
      m_v.m_nSpreading = m_pOctaves->isChecked() ? 1 : 0;
      UpdateControls();
    });
  // The box is captured by value, so each connection keeps its own pointer after the loop variable
  // has moved on.
  for (QCheckBox* c : {m_pUseBase, m_pUseDistance})
    QObject::connect(c, &QCheckBox::clicked, GetWindow(), [this, c] {
      if (c == m_pUseBase) m_v.m_bBaseLevel = c->isChecked() ? 1 : 0;
      if (c == m_pUseDistance) m_v.m_bDistanceLimit = c->isChecked() ? 1 : 0;
      UpdateControls();
    });
}

bool CNoiseModelPage::OnInitDialog() {
  const bool ok = plat::PropertyPage::OnInitDialog();
  UpdateControls();
  return ok;
}

bool CNoiseModelPage::OnSetActive() {
  UpdateControls();
  return plat::PropertyPage::OnSetActive();
}

void CNoiseModelPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, Buttons({m_pDanish, m_pIso}), m_v.m_nModel);
  plat::DDX_Radio(dx, Buttons({m_pBroadband, m_pOctaves}), m_v.m_nSpreading);
  plat::DDX_Text(dx, m_pBroadAtt, m_v.m_fBroadband);
  plat::DDV_MinMaxFloat(dx, m_v.m_fBroadband, 0.0f, 1.0f);
  plat::DDX_Check(dx, m_pLineOfSight, m_v.m_bLineOfSight);
  plat::DDX_Check(dx, m_pUseBase, m_v.m_bBaseLevel);
  plat::DDX_Check(dx, m_pUseDistance, m_v.m_bDistanceLimit);
  plat::DDX_Text(dx, m_pBaseLevel, m_v.m_fBaseLevel);
  plat::DDX_Text(dx, m_pDistance, m_v.m_nDistanceLimit);
  // The check across fields runs only after the single fields have passed. Its result is the id of
  // the control to return to, and 0 means that nothing is wrong.
  if (dx->m_bSaveAndValidate && !dx->Failed()) {
    if (const int32_t focus = m_v.Check()) {
      dx->PrepareCtrl(GetDlgItem(focus));
      dx->Fail();
    }
  }
}

// Reads the values alone, so whoever changes a choice must store it before calling this.
void CNoiseModelPage::UpdateControls() {
  m_pBroadAtt->setEnabled(m_v.m_nSpreading == 0);
  m_pBaseLevel->setEnabled(m_v.m_bBaseLevel != 0);
  m_pDistance->setEnabled(m_v.m_bDistanceLimit != 0);
}

// --- Attenuation ---

CNoiseAttenPage::CNoiseAttenPage(CNoiseAttenValues& values, const CNoiseModelValues& model)
    : plat::PropertyPage("Attenuation"), m_v(values), m_model(model) {
  SetHelpId(417);
  QGridLayout* g = NoisePageGrid(*this);
  const char* ground[4] = {
      "No ground attenuation   (Danish = hard ground,  3dB more than with ISO 9613)", "ISO 9613",
      "Alternative ISO 9613", "Simple"};
  // The index is both the stored ground value and the offset of the id: 4161 is no attenuation,
  // 4162 ISO 9613, 4163 the alternative and 4164 the simple one. UpdateControls names some of
  // these ids directly.
  for (int i = 0; i < 4; ++i)
    m_pGround[i] = Put(*this, g, 4161 + i, new QRadioButton(ground[i]), i, 0, 4);
  const char* factors[3] = {"Source :", "Middle :", "Receiver :"};
  // Pointers to the member pointers let one loop fill three separately named fields, with ids 4165
  // to 4167.
  QLineEdit** fe[3] = {&m_pSourceFactor, &m_pMiddleFactor, &m_pReceiverFactor};
  for (int i = 0; i < 3; ++i) {
    g->addWidget(new QLabel(factors[i]), 4, i);
    *fe[i] = Put(*this, g, 4165 + i, new QLineEdit, 5, i);
  }
  g->addWidget(new QLabel("Receiver height (m) :"), 6, 0);
  m_pReceiverHeight = Put(*this, g, 4175, new QLineEdit, 6, 1);
  m_pUseReceiver =
      Put(*this, g, 4185, new QCheckBox("Use receiver height and porosity from layout"), 7, 0, 4);
  const char* sources[3] = {"Use default attenuation for Danish model",
                            "Specify attenuation manually",
                            "Use ISO 9613 attenuation (specify humidity and temperature)"};
  // Ids 4168 to 4170 stand for sources 0 to 2, so 4170 is the ISO 9613 source.
  for (int i = 0; i < 3; ++i)
    m_pSource[i] = Put(*this, g, 4168 + i, new QRadioButton(sources[i]), 8 + i, 0, 4);
  m_pHumidity = Put(*this, g, 4171, new QComboBox, 11, 0);
  // Eleven entries, indexes 0 to 10; OnInitDialog clamps the stored index to this range, so a
  // change here has to be made there too.
  for (const char* h :
       {"10%", "15%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%"})
    m_pHumidity->addItem(h);
  m_pTemperature = Put(*this, g, 4172, new QComboBox, 11, 1);
  // Gives 15 entries, indexes 0 to 14, which is the other clamp in OnInitDialog. The temperature
  // is index * 5 - 20, so index 8 is 20 degrees.
  for (int t = -20; t <= 50; t += 5) m_pTemperature->addItem(QString::number(t));
  // Two rows of four: coefficient 5 gets id 4181 and stands in row 13, column 1.
  for (int i = 0; i < 8; ++i)
    m_pCoeff[i] = Put(*this, g, 4176 + i, new QLineEdit, 12 + i / 4, i % 4);
  m_pKeep = Put(*this, g, 4173, new QCheckBox("Keep attenuation as default"), 14, 0, 2);
  m_pReset = AddCommandButton(4174, "Reset attenuation to original defaults",
                              [this] { OnResetDefaults(); });
  g->addWidget(m_pReset, 14, 2, 1, 2);
  m_pBroadbandNote = Put(*this, g, 4184,
                         new QLabel("Octave attenuation can only be selected when spreading by "
                                    "octaves is selected on the model page"),
                         15, 0, 4);
  SetRadioGroup({m_pGround[0], m_pGround[1], m_pGround[2], m_pGround[3]});
  SetRadioGroup({m_pSource[0], m_pSource[1], m_pSource[2]});
  for (QRadioButton* r : m_pGround)
    QObject::connect(r, &QRadioButton::clicked, GetWindow(), [this] { OnGround(); });
  for (QRadioButton* r : m_pSource)
    QObject::connect(r, &QRadioButton::clicked, GetWindow(), [this] { OnSource(); });
  // activated is sent for a choice by the user only, so the reload inside OnListChange does not
  // call the handler again.
  for (QComboBox* c : {m_pHumidity, m_pTemperature})
    QObject::connect(c, QOverload<int>::of(&QComboBox::activated), GetWindow(),
                     [this] { OnListChange(); });
}

bool CNoiseAttenPage::OnInitDialog() {
  // Clamped before the base class initialises the page, so the lists are not given an index they
  // do not have.
  m_v.m_nHumidity = std::clamp(m_v.m_nHumidity, 0, 10);
  m_v.m_nTemperature = std::clamp(m_v.m_nTemperature, 0, 14);
  const bool ok = plat::PropertyPage::OnInitDialog();
  UpdateControls();
  return ok;
}

bool CNoiseAttenPage::OnSetActive() {
  // The model settings may have changed on their own page since the last visit, so the values are
  // adapted to them first, then loaded into the fields, and the enabling follows from the result.
  m_v.Activate(m_model);
  UpdateData(false);
  UpdateControls();
  return plat::PropertyPage::OnSetActive();
}

void CNoiseAttenPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_CBIndex(dx, m_pHumidity, m_v.m_nHumidity);
  plat::DDX_CBIndex(dx, m_pTemperature, m_v.m_nTemperature);
  plat::DDX_Radio(dx, Buttons({m_pSource[0], m_pSource[1], m_pSource[2]}), m_v.m_nSource);
  plat::DDX_Radio(dx, Buttons({m_pGround[0], m_pGround[1], m_pGround[2], m_pGround[3]}),
                  m_v.m_nGround);
  plat::DDX_Text(dx, m_pSourceFactor, m_v.m_fSourceFactor);
  plat::DDV_MinMaxFloat(dx, m_v.m_fSourceFactor, 0.0f, 1.0f);
  plat::DDX_Text(dx, m_pMiddleFactor, m_v.m_fMiddleFactor);
  plat::DDV_MinMaxFloat(dx, m_v.m_fMiddleFactor, 0.0f, 1.0f);
  plat::DDX_Text(dx, m_pReceiverFactor, m_v.m_fReceiverFactor);
  plat::DDV_MinMaxFloat(dx, m_v.m_fReceiverFactor, 0.0f, 1.0f);
  plat::DDX_Text(dx, m_pReceiverHeight, m_v.m_fReceiverHeight);
  plat::DDV_MinMaxFloat(dx, m_v.m_fReceiverHeight, 0.0f, 10000.0f);
  plat::DDX_Check(dx, m_pUseReceiver, m_v.m_bUseReceiverData);
  plat::DDX_Check(dx, m_pKeep, m_v.m_bKeepDefault);
  // Only the bands in use are exchanged, and no more than the eight fields there are. A field past
  // m_nBands is neither loaded nor checked.
  for (int32_t i = 0; i < m_v.m_nBands && i < 8; ++i) {
    plat::DDX_Text(dx, m_pCoeff[static_cast<size_t>(i)], m_v.m_fCoeff[static_cast<size_t>(i)]);
    plat::DDV_MinMaxFloat(dx, m_v.m_fCoeff[static_cast<size_t>(i)], 0.0f, 1.0f);
  }
}

void CNoiseAttenPage::OnCancel() {
  // Cancel leaves whatever the fields hold unchecked: the reset starts from the members.
  if (m_bResetOnCancel) m_v.Reset(m_model);
}

void CNoiseAttenPage::OnGround() {
  // The click has changed only the radio; the exchange brings the new ground value into the member
  // that UpdateControls reads.
  UpdateData(true);
  UpdateControls();
}

void CNoiseAttenPage::OnSource() {
  // Saving first picks up the new source and what was typed in the other fields, which the reload
  // below would otherwise overwrite with older values. ApplySource then works on the stored
  // choice.
  UpdateData(true);
  m_v.ApplySource();
  UpdateData(false);
  UpdateControls();
}

void CNoiseAttenPage::OnListChange() {
  m_v.m_nHumidity = m_pHumidity->currentIndex();
  m_v.m_nTemperature = m_pTemperature->currentIndex();
  // The two lists are open only for source 2, so with the other sources the coefficients are left
  // alone.
  if (m_v.m_nSource == 2) m_v.ApplySource();
  UpdateData(false);
  UpdateControls();
}

void CNoiseAttenPage::OnResetDefaults() {
  // The fields are taken over before the reset, so that the reload afterwards does not bring back
  // older members for entries the reset leaves untouched.
  UpdateData(true);
  m_v.Reset(m_model);
  UpdateData(false);
  UpdateControls();
}

// The steps go from general to special and later ones override earlier ones, so their order
// counts. For example, with octaves, ground 1, source 2 and a model other than 0, the factors and
// both lists are open and the coefficients closed; model 0 then closes the factors and lists as
// well.
void CNoiseAttenPage::UpdateControls() {
  const bool octaves = m_model.m_nSpreading == 1;
  for (int i = 1; i < 4; ++i) m_pGround[static_cast<size_t>(i)]->setEnabled(true);
  // Coefficients can be typed only for the manual source, and only when spreading is by octaves.
  for (QLineEdit* e : m_pCoeff) e->setEnabled(m_v.m_nSource == 1 && octaves);
  for (QWidget* w : {static_cast<QWidget*>(m_pGround[1]), static_cast<QWidget*>(m_pSource[0]),
                     static_cast<QWidget*>(m_pSource[1]), static_cast<QWidget*>(m_pSource[2]),
                     static_cast<QWidget*>(m_pReset), static_cast<QWidget*>(m_pKeep)})
    w->setEnabled(octaves);
  m_pBroadbandNote->setVisible(!octaves);
  m_pHumidity->setEnabled(m_v.m_nSource == 2 && octaves);
  m_pTemperature->setEnabled(m_v.m_nSource == 2 && octaves);
  // The three factors belong to ground choices 1 and 3, while the receiver height below is open
  // for each choice except 0.
  for (QLineEdit* e : {m_pSourceFactor, m_pMiddleFactor, m_pReceiverFactor})
    e->setEnabled(m_v.m_nGround == 1 || m_v.m_nGround == 3);
  m_pReceiverHeight->setEnabled(m_v.m_nGround > 0);
  m_pUseReceiver->setEnabled(m_v.m_nGround > 0);
  // Model 0 is the Danish one. It closes both ISO ground choices, the ISO source with its two
  // lists, the three factors and the receiver controls, whatever the steps above have set.
  if (m_model.m_nModel == 0)
    for (int id : {4162, 4163, 4170, 4171, 4172, 4165, 4166, 4167, 4175, 4185})
      GetDlgItem(id)->setEnabled(false);
  // The fourth radio stays in its group, so the value 3 keeps its place in the exchange although
  // the choice is not shown.
  m_pGround[3]->hide();
}

// --- Turbine Noise Information ---

CNoiseTInfoPage::CNoiseTInfoPage(const CNoiseCalcValues& calc,
                                 std::function<const CWTurbList*()> list)
    : plat::PropertyPage("Turbine Noise Information"), m_calc(calc), m_list(std::move(list)) {
  SetHelpId(414);
  QGridLayout* g = NoisePageGrid(*this);
  // Adds a caption and an empty value label in one grid row and returns the value label, which
  // Fill writes to later.
  auto row = [&](const char* label, int id, int r) {
    g->addWidget(new QLabel(label), r, 0);
    return Put(*this, g, id, new QLabel, r, 1);
  };
  m_pFile = row("Turbine file :", 4156, 0);
  m_pBroadband = row("Broadband sound power level (dB(A)) :", 4155, 1);
  m_pSpeed = row("Reference measurement wind speed (m/s) :", 4143, 2);
  m_pHeight = row("Reference measurement height (m) :", 4144, 3);
  m_pZ0 = row("Reference measurement roughness (m) :", 4159, 4);
  m_pGradient = row("Variation of noise with wind speed (dB(A) per m/s) :", 4145, 5);
  m_pTonal = row("Tonal penalty (dB(A)) :", 4154, 6);
  const char* bands[8] = {
      "63 Hz :", "125 Hz :", "250 Hz :", "500 Hz :", "1 kHz :", "2 kHz :", "4 kHz :", "8 kHz :"};
  // The bands follow the seven rows above: 1 kHz is band 4, with id 4150 in row 11. The last band
  // ends in row 14, just above the two buttons.
  for (int i = 0; i < 8; ++i) m_pOctave[static_cast<size_t>(i)] = row(bands[i], 4146 + i, 7 + i);
  m_pPrev = AddCommandButton(4157, "<<", [this] { OnPrev(); });
  m_pNext = AddCommandButton(4158, ">>", [this] { OnNext(); });
  g->addWidget(m_pPrev, 15, 0);
  g->addWidget(m_pNext, 15, 1);
}

bool CNoiseTInfoPage::OnSetActive() {
  // The list is fetched through the function at each use instead of being held as a pointer.
  // Activate has to come first, since the labels and the buttons are both filled from m_info.
  m_info.Activate(m_list(), m_calc.m_nTurbineSource == 1, m_calc.m_strTurbineFile);
  Fill();
  UpdateButtons();
  return plat::PropertyPage::OnSetActive();
}

void CNoiseTInfoPage::ShowTurbine(bool firstShowing) {
  m_info.ShowTurbine(m_list(), m_calc.m_nTurbineSource == 1, m_calc.m_strTurbineFile, firstShowing);
  Fill();
}

void CNoiseTInfoPage::Fill() {
  // An empty record blanks the numbers instead of showing zeros that could pass for measurements;
  // the file text is still set from the record.
  const bool blank = m_info.m_bEmpty;
  auto show = [blank](QLabel* l, float v, const char* f) {
    l->setText(blank ? QString() : Fixed(v, f));
  };
  m_pFile->setText(QString::fromStdString(m_info.m_strFile));
  show(m_pBroadband, m_info.m_fBroadband, "%.1f");
  show(m_pSpeed, m_info.m_fSpeed, "%.1f");
  show(m_pHeight, m_info.m_fRefHeight, "%.1f");
  show(m_pZ0, m_info.m_fRefZ0, "%.3f");
  show(m_pGradient, m_info.m_fGradient, "%.2f");
  show(m_pTonal, m_info.m_fTonal, "%.1f");
  for (size_t i = 0; i < 8; ++i) show(m_pOctave[i], m_info.m_fOctave[i], "%.1f");
}

void CNoiseTInfoPage::UpdateButtons() {
  const CNoiseTurbineInfo::Buttons b = m_info.GetButtons();
  m_pPrev->setVisible(b.visible);
  m_pNext->setVisible(b.visible);
  m_pPrev->setEnabled(b.prevEnabled);
  m_pNext->setEnabled(b.nextEnabled);
  for (QLabel* l : m_pOctave) l->setVisible(b.octavesVisible);
}

void CNoiseTInfoPage::OnNext() {
  // The labels are refilled only when the step reports success, but the buttons are refreshed in
  // either case.
  if (m_info.Next(m_list(), m_calc.m_nTurbineSource == 1, m_calc.m_strTurbineFile)) Fill();
  UpdateButtons();
}

void CNoiseTInfoPage::OnPrev() {
  if (m_info.Prev(m_list(), m_calc.m_nTurbineSource == 1, m_calc.m_strTurbineFile)) Fill();
  UpdateButtons();
}

// --- Wind ---

CNoiseWindPage::CNoiseWindPage(std::function<CWTurbList*()> list)
    : plat::PropertyPage("Wind"), m_list(std::move(list)) {
  SetHelpId(412);
  m_wind = AddNoiseWindControls(*this);
  // The exchange comes first because EnableNoiseWind reads the stored mode and profile, not the
  // radios.
  auto changed = [this] {
    UpdateData(true);
    UpdateControls();
  };
  for (QRadioButton* r : {m_wind.givenSpeed, m_wind.useExponent, m_wind.useZ0})
    QObject::connect(r, &QRadioButton::clicked, GetWindow(), changed);
  // Going back to the reference speed also changes values, so this radio needs a reload between
  // storing the page and setting the enabling.
  QObject::connect(m_wind.refSpeed, &QRadioButton::clicked, GetWindow(), [this] {
    UpdateData(true);
    m_v.UseReferenceSpeed();
    UpdateData(false);
    UpdateControls();
  });
}

bool CNoiseWindPage::OnInitDialog() {
  // In reference mode the speed, exponent and roughness are preset before the base class
  // initialises the page; in the specified mode the stored values are kept.
  if (m_v.m_nWindMode == 0) {
    m_v.UseReferenceSpeed();
    m_v.m_fExponent = 0.16f;
    m_v.m_fZ0 = 0.05f;
  }
  const bool ok = plat::PropertyPage::OnInitDialog();
  UpdateControls();
  return ok;
}

bool CNoiseWindPage::OnSetActive() {
  // The list is built while m_bNotShown still tells whether this is the first showing. The box is
  // filled before the exchange, which needs the items to select one, and the flag is cleared
  // afterwards so that later visits count as repeats.
  m_v.FillSpeedList(m_list(), false, m_v.m_bNotShown != 0);
  ShowNoiseSpeeds(m_wind, m_v);
  UpdateData(false);
  m_v.m_bNotShown = 0;
  UpdateControls();
  return plat::PropertyPage::OnSetActive();
}

bool CNoiseWindPage::OnKillActive() {
  // A page that fails its checks returns here, so the turbines are given a selection only from
  // values that passed.
  if (!UpdateData(true)) return false;
  m_v.SelectInTurbines(m_list());
  return true;
}

void CNoiseWindPage::DoDataExchange(plat::DataExchange* dx) { ExchangeNoiseWind(dx, m_wind, m_v); }

void CNoiseWindPage::UpdateControls() { EnableNoiseWind(m_wind, m_v); }
