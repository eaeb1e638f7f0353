/*
 * Edits the sky and fog settings of a 3D run on two property pages. The caller fills each page's
 * m_values, then Run builds the sheet and shows it; DoDataExchange moves values between controls
 * and members, and a failed page check goes through Refuse, which fails the exchange. Colours
 * travel outside the exchange calls: OnInitDialog puts them in the colour buttons and a saving
 * exchange reads them back. UpdateEnables works from m_values, not from the controls, so a click
 * handler must bring m_values up to date before calling it.
 */
#include "scene3d/app/qvsceneeditsheet.h"

#include "foundation/ui/colourbtn.h"
#include "platform/messagebox.h"
#include "platform/ui/text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The cast holds only while the page's window is laid out by a QVBoxLayout.
QVBoxLayout* PageLayout(plat::Dialog& page) {
  return static_cast<QVBoxLayout*>(page.GetWindow()->layout());
}

// A label goes one column left of its control, so a labelled control needs a column of at least 1:
// the horizon button in column 2 has its text in column 1. The labels get their parent when the
// finished grid is added to the page's layout.
template <class T>
T* Add(plat::Dialog& page, int id, T* control, QGridLayout* grid, int row, int col,
       const char* label = nullptr) {
  page.AddControl(id, control);
  if (label) grid->addWidget(new QLabel(label), row, col - 1);
  grid->addWidget(control, row, col);
  return control;
}

// The cast is unchecked: the id must belong to a button that Add has already put on the page.
QAbstractButton* Button(plat::Dialog& page, int id) {
  return static_cast<QAbstractButton*>(page.GetDlgItem(id));
}

// Radios of one parent exclude each other only within their group.
void Group(plat::Dialog& page, std::initializer_list<int> ids) {
  auto* group = new QButtonGroup(page.GetWindow());
  for (int id : ids) group->addButton(Button(page, id));
}

}  // namespace

void CQvScenePage::Refuse(plat::DataExchange* dx, const CQvScenePageProblem& p) {
  // After an earlier failure in the same exchange nothing more is shown.
  if (!p || dx->Failed()) return;
  plat::MessageBox(p.message, {}, plat::Buttons::Ok,
                   p.information ? plat::Icon::Information : plat::Icon::None);
  // The control is named before the failure, so that the failure belongs to it.
  dx->PrepareCtrl(GetDlgItem(p.control));
  dx->Fail();
}

// ---- Sky

CQvSceneSkyPage::CQvSceneSkyPage() : CQvScenePage("Sky") {
  auto* g = new QGridLayout;
  Add(*this, idBlue, new QRadioButton("Blue sky"), g, 0, 0);
  m_pHorizon = Add(*this, idHorizon, new CColourBtn, g, 1, 2, "Horizon colour :");
  m_pOverhead = Add(*this, idOverhead, new CColourBtn, g, 2, 2, "Overhead colour :");
  Add(*this, idImage, new QRadioButton("Use image"), g, 3, 0);
  g->addWidget(AddCommandButton(idImageSelect, "Select sky image file", [] {}), 4, 0);
  auto* file = Add(*this, idImageFile, new QLineEdit, g, 5, 2, "Sky image file name :");
  file->setMaxLength(260);
  Add(*this, idPanorama, new QRadioButton("Image is a rectangular panorama"), g, 6, 0);
  Add(*this, idSkydome, new QRadioButton("Image is circular (skydome)"), g, 7, 0);
  Add(*this, idAutoOffset,
      new QCheckBox("Set angular offset of image to align automatically with sun's direction"), g, 8, 0);
  Add(*this, idOffset, new QLineEdit, g, 9, 2, "Angular offset of image (degs) :");
  // Sky type and image shape are separate choices: picking a panorama must not clear "Use image".
  Group(*this, {idBlue, idImage});
  Group(*this, {idPanorama, idSkydome});
  for (int id : {idBlue, idImage})
    QObject::connect(Button(*this, id), &QAbstractButton::clicked, [this, id] {
      m_values.skyType = id == idImage ? 1 : 0;
      UpdateEnables();
    });
  // The flag is flipped, not read from the box, so the two must start equal; the loading exchange
  // sees to that.
  QObject::connect(Button(*this, idAutoOffset), &QAbstractButton::clicked, [this] {
    m_values.autoOffset = !m_values.autoOffset;
    UpdateEnables();
  });
  PageLayout(*this)->addLayout(g);
}

bool CQvSceneSkyPage::OnInitDialog() {
  m_pHorizon->m_crColour = m_values.horizon;
  m_pOverhead->m_crColour = m_values.overhead;
  const bool ok = CQvScenePage::OnInitDialog();
  UpdateEnables();
  return ok;
}

void CQvSceneSkyPage::UpdateEnables() {
  const bool image = m_values.skyType == 1;
  m_pHorizon->setEnabled(!image);
  m_pOverhead->setEnabled(!image);
  for (int id : {idImageFile, idImageSelect, idPanorama, idSkydome, idAutoOffset})
    GetDlgItem(id)->setEnabled(image);
  // The typed offset is open only for an image that is not aligned automatically; a blue sky or a
  // set autoOffset closes it.
  GetDlgItem(idOffset)->setEnabled(image && !m_values.autoOffset);
}

void CQvSceneSkyPage::DoDataExchange(plat::DataExchange* dx) {
  CQvSceneSkyValues& v = m_values;
  plat::DDX_Radio(dx, {Button(*this, idBlue), Button(*this, idImage)}, v.skyType);
  plat::DDX_Radio(dx, {Button(*this, idPanorama), Button(*this, idSkydome)}, v.imageType);
  // The check box is exchanged as an integer, so the flag goes through a local; when loading it
  // comes back unchanged.
  int32_t autoOffset = v.autoOffset ? 1 : 0;
  plat::DDX_Check(dx, Button(*this, idAutoOffset), autoOffset);
  v.autoOffset = autoOffset != 0;
  dx->PrepareCtrl(GetDlgItem(idOffset));
  plat::DDX_Text(dx, GetDlgItem(idOffset), v.offset);
  plat::DDV_MinMaxInt(dx, v.offset, 0, 360);
  dx->PrepareCtrl(GetDlgItem(idImageFile));
  plat::DDX_Text(dx, GetDlgItem(idImageFile), v.imageFile);
  // Only a saving exchange whose single fields passed goes on, so CheckSceneSky sees a complete
  // set of values.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  Refuse(dx, CheckSceneSky(m_strProjectFolder, v));
  v.horizon = m_pHorizon->m_crColour;
  v.overhead = m_pOverhead->m_crColour;
}

// ---- Fog

CQvSceneFogPage::CQvSceneFogPage() : CQvScenePage("Fog") {
  auto* g = new QGridLayout;
  static const char* const kModels[] = {"None", "Exponential", "Exponential squared", "Linear"};
  // The radio ids run on from idNone: 3190 + 3 is 3193, which must stay equal to idLinear because
  // DoDataExchange names the last radio that way.
  for (int k = 0; k < 4; ++k) {
    Add(*this, idNone + k, new QRadioButton(kModels[k]), g, k, 0);
    QObject::connect(Button(*this, idNone + k), &QAbstractButton::clicked, [this] {
      // The mode is the first value exchanged, so UpdateEnables sees the new model even when a
      // number field then fails.
      UpdateData(true);
      UpdateEnables();
    });
  }
  Add(*this, idDensity, new QLineEdit, g, 4, 2, "Density :");
  Add(*this, idStart, new QLineEdit, g, 5, 2, "Start :");
  Add(*this, idEnd, new QLineEdit, g, 6, 2, "End :");
  m_pColour = Add(*this, idColour, new CColourBtn, g, 7, 2, "Colour :");
  PageLayout(*this)->addLayout(g);
}

bool CQvSceneFogPage::OnInitDialog() {
  m_pColour->m_crColour = m_values.colour;
  const bool ok = CQvScenePage::OnInitDialog();
  UpdateEnables();
  return ok;
}

void CQvSceneFogPage::UpdateEnables() {
  // The mode is the radio's position: 1 and 2 are the exponential models, which take a density,
  // and 3 is linear, which takes start and end. With 0 all three fields are read-only.
  const int32_t m = m_values.mode;
  static_cast<QLineEdit*>(GetDlgItem(idDensity))->setReadOnly(m != 1 && m != 2);
  static_cast<QLineEdit*>(GetDlgItem(idStart))->setReadOnly(m != 3);
  static_cast<QLineEdit*>(GetDlgItem(idEnd))->setReadOnly(m != 3);
}

void CQvSceneFogPage::DoDataExchange(plat::DataExchange* dx) {
  CQvSceneFogValues& v = m_values;
  plat::DDX_Radio(dx, {Button(*this, idNone), Button(*this, idNone + 1), Button(*this, idNone + 2),
                       Button(*this, idLinear)},
                  v.mode);
  dx->PrepareCtrl(GetDlgItem(idDensity));
  plat::DDX_Text(dx, GetDlgItem(idDensity), v.density);
  plat::DDV_MinMaxDouble(dx, v.density, 0, 1);
  dx->PrepareCtrl(GetDlgItem(idStart));
  plat::DDX_Text(dx, GetDlgItem(idStart), v.start);
  plat::DDV_MinMaxDouble(dx, v.start, 0, 100000);
  dx->PrepareCtrl(GetDlgItem(idEnd));
  plat::DDX_Text(dx, GetDlgItem(idEnd), v.end);
  // The ranges are checked whichever model is chosen, so even with None the end must lie between
  // 10 and 100000.
  plat::DDV_MinMaxDouble(dx, v.end, 10, 100000);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  v.colour = m_pColour->m_crColour;
  Refuse(dx, CheckSceneFog(v));
}

// ---- Sheet

CQvSceneEditSheet::CQvSceneEditSheet(QWidget* parent) : m_pParent(parent) {}

CQvSceneEditSheet::~CQvSceneEditSheet() = default;

// The sheet is given pointers to the page members. m_pSheet is declared after them, so it is
// destroyed first and does not outlive its pages.
void CQvSceneEditSheet::Prepare() {
  m_pSheet = std::make_unique<plat::PropertySheet>(kCaption, m_pParent);
  m_pSheet->AddPage(&m_sky);
  m_pSheet->AddPage(&m_fog);
}

bool CQvSceneEditSheet::Run() {
  Prepare();
  // Anything but IdOk counts as not accepted, whatever the pages' members hold by then.
  const int answer = m_RunModal ? m_RunModal(*m_pSheet) : m_pSheet->DoModal();
  return answer == plat::IdOk;
}
