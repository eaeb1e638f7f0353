/*
 * Moves the 3D program's preferences between the profile, the GUIState and a property sheet of
 * three pages. For the speeds, steps and colours, constant tables pair a profile key with a
 * GUIState field and a page row, so the loops that read, write, fill and take share one index
 * order. An edit runs through Fill, the dialog's data exchange into the page members, and then
 * Take. None of these touches the profile, which changes only through WriteScenePreferences.
 */
#include "scene3d/ui/scenepreferences.h"

#include "foundation/ui/colourbtn.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "scene3d/data/scenepagechecks.h"
#include "scene3d/engine/animation/avifile.h"
#include "scene3d/engine/view/guistate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace {

constexpr const char* kNoCodecs =
    "There does not appear to be any codecs installed on this PC - please contact Kelmor.";

// The control panel's values in the profile's order, with their page rows.
struct Setting {
  const char* key;
  double GUIState::*field;
};
// The index here is also the index into CQvSceneControlPage::m_Values: 0 is the eye height, 1 to 7
// the speeds and 8 to 14 the steps. Fill and Take copy by position, so a reordered row would put
// values into the wrong edit boxes.
constexpr Setting kSettings[15] = {
    {"EyeHeightDef", &GUIState::EyeHeightDef}, {"VelForwardMax", &GUIState::VelForwardMax},
    {"VelSideMax", &GUIState::VelSideMax},     {"VelPanMax", &GUIState::VelPanMax},
    {"VelHeightMax", &GUIState::VelHeightMax}, {"VelPitchMax", &GUIState::VelPitchMax},
    {"VelIncAngMax", &GUIState::VelIncAngMax}, {"VelZoomMax", &GUIState::VelZoomMax},
    {"DeltaForward", &GUIState::DeltaForward}, {"DeltaSide", &GUIState::DeltaSide},
    {"DeltaPan", &GUIState::DeltaPan},         {"DeltaHeight", &GUIState::DeltaHeight},
    {"DeltaPitch", &GUIState::DeltaPitch},     {"DeltaIncAng", &GUIState::DeltaIncAng},
    {"DeltaZoom", &GUIState::DeltaZoom}};

struct ColourSetting {
  const char* key;  // null: not kept
  uint32_t GUIState::*field;
  const char* label;
  // Reset colours in GUIState order, red in the highest byte and alpha in the lowest, so opaque
  // red is 0xFF0000FF. The two sets differ only in the rows that are white in one and black in the
  // other.
  uint32_t set1, set2;
};
constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0x000000FF, kRed = 0xFF0000FF,
                   kYellow = 0xFFFF00FF, kBlue = 0x0000FFFF;
// The row number is shared with m_Colours, m_pButtons and kProfileColourOrder. Row 6 has a null
// key and must stay out of that order list, because the profile loops pass the key on unchecked.
constexpr ColourSetting kColours[9] = {
    {"Digitisation", &GUIState::m_DigitisationColour, "Digitisation :", kWhite, kBlack},
    {"Turbine", &GUIState::m_TurbineColour, "Turbine location :", kWhite, kBlack},
    {"Forest", &GUIState::m_ForestColour, "Forest outline :", kRed, kRed},
    {"Tree", &GUIState::m_TreeColour, "Tree location :", kRed, kRed},
    {"Hedge", &GUIState::m_HedgeColour, "Hedge line :", kYellow, kYellow},
    {"Model", &GUIState::m_ModelColour, "Model location :", kWhite, kBlack},
    {nullptr, &GUIState::m_DistAngleColour, "Distance angle :", kWhite, kBlack},
    {"Animation", &GUIState::m_AnimationColour, "Animation path :", kBlue, kBlue},
    {"Viewpoint", &GUIState::m_ViewpointColour, "Viewpoint location :", kWhite, kBlack}};
// The page's colours as the profile keeps them: all but the distance-and-angle colour.
constexpr int kProfileColourOrder[8] = {0, 1, 2, 3, 4, 5, 7, 8};

// The limits are enforced in DoDataExchange. The reset values have to lie inside them, or the
// reset button would fill in numbers that the page then rejects.
struct Range {
  const char* label;
  double speedMin, speedMax, stepMin, stepMax, speedReset, stepReset;
};
// Row r serves m_Values[1 + r] for the speed and m_Values[8 + r] for the step. Panning is r = 2,
// so it uses entries 3 and 10, which are VelPanMax and DeltaPan in kSettings, with resets of 60
// and 10.
constexpr Range kRows[7] = {{"Forwards (m/s) :", 1, 1000, 1, 5000, 1000, 200},
                            {"Sideways (m/s) :", 1, 1000, 1, 5000, 1000, 200},
                            {"Panning (degs/s) :", 1, 1000, 0.1, 360, 60, 10},
                            {"Height (m/s) :", 1, 1000, 0.1, 1000, 200, 5},
                            {"Pitch (degs/s) :", 1, 1000, 0.1, 50, 30, 2},
                            {"Included angle (degs/s) :", 1, 1000, 0.1, 50, 20, 5},
                            {"Zoom (level/s) - plan view :", 1, 100, 0.01, 5, 5, 1}};

// The cast is unchecked: it relies on the page's window already having a QVBoxLayout when a page
// constructor runs.
QVBoxLayout* PageLayout(plat::Dialog& page) {
  return static_cast<QVBoxLayout*>(page.GetWindow()->layout());
}

}  // namespace

// The GUIState must hold its defaults before this call, since speeds, steps and colours without a
// usable profile entry are left as they are.
void ReadScenePreferences(GUIState& gui) {
  for (const Setting& s : kSettings) {
    const std::string text = plat::GetProfileString("CONTROLPANEL", s.key, "");
    double v = 0;
    // The field is assigned only after a number has been parsed, so text such as "abc" leaves the
    // default in place, while "12abc" gives 12.
    if (!text.empty() && std::sscanf(text.c_str(), "%lf", &v) == 1) gui.*s.field = v;
  }
  for (int k : kProfileColourOrder) {
    const ColourSetting& c = kColours[k];
    // The profile stores signed integers, so a colour passes through int32_t with its bits
    // unchanged: white, 0xFFFFFFFF, is kept as -1 and comes back as 0xFFFFFFFF. The current field
    // value serves as the default.
    gui.*c.field = static_cast<uint32_t>(
        plat::GetProfileInt("COLOURS", c.key, static_cast<int32_t>(gui.*c.field)));
  }
  // A missing entry counts as hidden, and a stored value other than 1 counts as not hidden. Unlike
  // the colours, these defaults are fixed here and replace whatever the GUIState held.
  gui.m_bHideControlCap = plat::GetProfileInt("VIDEO", "HideControlCap", 1) == 1;
  gui.m_bHideControlAni = plat::GetProfileInt("VIDEO", "HideControlAni", 1) == 1;
  gui.m_bHideControlRec = plat::GetProfileInt("VIDEO", "HideControlRec", 1) == 1;
  gui.m_FrameRate = plat::GetProfileInt("VIDEO", "FrameRate", 25);
  gui.m_DefaultCodec = plat::GetProfileString("VIDEO", "DefaultCodec", "");
  if (gui.m_DefaultCodec.empty()) {
    FourCCData list;
    list.SetDefaults();
    // With no codecs to choose from, the default codec simply stays empty.
    if (!list.m_FourCCs.empty()) gui.m_DefaultCodec = list.m_FourCCs.front();
  }
}

void WriteScenePreferences(const GUIState& gui) {
  char text[64];
  for (const Setting& s : kSettings) {
    // Three decimals are kept, so 12.3456 is stored as 12.346. The smallest step the page accepts,
    // 0.01, survives the rounding.
    std::snprintf(text, sizeof text, "%.3f", gui.*s.field);
    plat::WriteProfileString("CONTROLPANEL", s.key, text);
  }
  for (int k : kProfileColourOrder)
    plat::WriteProfileInt("COLOURS", kColours[k].key, static_cast<int32_t>(gui.*kColours[k].field));
  plat::WriteProfileInt("VIDEO", "HideControlCap", gui.m_bHideControlCap ? 1 : 0);
  plat::WriteProfileInt("VIDEO", "HideControlAni", gui.m_bHideControlAni ? 1 : 0);
  plat::WriteProfileInt("VIDEO", "HideControlRec", gui.m_bHideControlRec ? 1 : 0);
  plat::WriteProfileInt("VIDEO", "FrameRate", gui.m_FrameRate);
  plat::WriteProfileString("VIDEO", "DefaultCodec", gui.m_DefaultCodec);
}

CQvSceneControlPage::CQvSceneControlPage() : plat::PropertyPage("Control Panel") {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Control Maximum Speed and Step"), 0, 0, 1, 3);
  for (int r = 0; r < 7; ++r) {
    grid->addWidget(new QLabel(kRows[r].label), r + 1, 0);
    m_pEdits[1 + r] = new QLineEdit;
    m_pEdits[8 + r] = new QLineEdit;
    AddControl(idFirstSpeed + r, m_pEdits[1 + r]);
    AddControl(idFirstStep + r, m_pEdits[8 + r]);
    grid->addWidget(m_pEdits[1 + r], r + 1, 1);
    grid->addWidget(m_pEdits[8 + r], r + 1, 2);
  }
  grid->addWidget(new QLabel("Default eye height (m) :"), 8, 0);
  m_pEdits[0] = new QLineEdit;
  AddControl(idEyeHeight, m_pEdits[0]);
  grid->addWidget(m_pEdits[0], 8, 1);
  auto* reset = new QPushButton("Reset to Quorvane 3D defaults");
  AddControl(idReset, reset);
  grid->addWidget(reset, 9, 0, 1, 3);
  // Only the page's members and edit boxes change here. The GUIState keeps its old values until
  // Take is called, so cancelling the sheet also undoes a reset.
  QObject::connect(reset, &QPushButton::clicked, GetWindow(), [this] {
    m_Values[0] = 2;
    for (int r = 0; r < 7; ++r) m_Values[1 + r] = kRows[r].speedReset, m_Values[8 + r] = kRows[r].stepReset;
    UpdateData(false);
  });
  PageLayout(*this)->addLayout(grid);
}

// Each value is transferred before its range check, so that on saving the check sees what was just
// typed rather than the previous number.
void CQvSceneControlPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pEdits[0], m_Values[0]);
  plat::DDV_MinMaxDouble(dx, m_Values[0], 1, 100000);
  for (int r = 0; r < 7; ++r) {
    plat::DDX_Text(dx, m_pEdits[1 + r], m_Values[1 + r]);
    plat::DDV_MinMaxDouble(dx, m_Values[1 + r], kRows[r].speedMin, kRows[r].speedMax);
    plat::DDX_Text(dx, m_pEdits[8 + r], m_Values[8 + r]);
    plat::DDV_MinMaxDouble(dx, m_Values[8 + r], kRows[r].stepMin, kRows[r].stepMax);
  }
}

CQvSceneColourPage::CQvSceneColourPage() : plat::PropertyPage("Colours") {
  auto* grid = new QGridLayout;
  for (int k = 0; k < 9; ++k) {
    grid->addWidget(new QLabel(kColours[k].label), k, 0);
    m_pButtons[k] = new CColourBtn;
    AddControl(idFirst + k, m_pButtons[k]);
    grid->addWidget(m_pButtons[k], k, 1);
  }
  // The loop value doubles as the grid offset, putting the buttons in rows 10 and 11 below the
  // nine colours, and is captured by value so that each button keeps its own set number.
  for (int set : {1, 2}) {
    auto* b = new QPushButton(set == 1 ? "Reset to Quorvane 3D default set 1"
                                       : "Reset to Quorvane 3D default set 2");
    AddControl(set == 1 ? idSet1 : idSet2, b);
    grid->addWidget(b, 9 + set, 0, 1, 2);
    QObject::connect(b, &QPushButton::clicked, GetWindow(), [this, set] { SetDefaults(set); });
  }
  PageLayout(*this)->addLayout(grid);
}

// Writes the converted colour to both the array and the button. On saving, DoDataExchange reads
// the buttons, so changing the array alone would lose the reset.
void CQvSceneColourPage::SetDefaults(int set) {
  for (int k = 0; k < 9; ++k) {
    m_Colours[k] = SceneColourToScreen(set == 1 ? kColours[k].set1 : kColours[k].set2);
    m_pButtons[k]->m_crColour = m_Colours[k];
    m_pButtons[k]->update();
  }
}

// The buttons hold the edited colours while the page is open. Saving collects them into m_Colours,
// and the other direction loads them and repaints, since assigning m_crColour alone draws nothing.
void CQvSceneColourPage::DoDataExchange(plat::DataExchange* dx) {
  for (int k = 0; k < 9; ++k) {
    if (dx->m_bSaveAndValidate) {
      m_Colours[k] = m_pButtons[k]->m_crColour;
    } else {
      m_pButtons[k]->m_crColour = m_Colours[k];
      m_pButtons[k]->update();
    }
  }
}

CQvSceneVideoPage::CQvSceneVideoPage() : plat::PropertyPage("Video Settings") {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Four character codec identifier :"), 0, 0);
  m_pCodec = new QComboBox;
  AddControl(idCodec, m_pCodec);
  grid->addWidget(m_pCodec, 0, 1);
  m_pDescription = new QLabel;
  m_pFile = new QLabel;
  AddControl(idDescription, m_pDescription);
  AddControl(idFile, m_pFile);
  grid->addWidget(m_pDescription, 1, 0, 1, 2);
  grid->addWidget(m_pFile, 2, 0, 1, 2);
  grid->addWidget(new QLabel("Frames per second when recording :"), 3, 0);
  m_pFrameRate = new QLineEdit;
  AddControl(idFrameRate, m_pFrameRate);
  grid->addWidget(m_pFrameRate, 3, 1);
  const std::pair<int, const char*> hides[3] = {
      {idHideCap, "Hide the control panel when capturing the screen"},
      {idHideAni, "Hide the control panel when running animation"},
      {idHideRec, "Hide the control panel when recording"}};
  // The box order (capture, animation, recording) must match the hide array in DoDataExchange,
  // which pairs the two by index. The control ids run in a different order and cannot be used for
  // that.
  for (int k = 0; k < 3; ++k) {
    m_pHide[k] = new QCheckBox(hides[k].second);
    AddControl(hides[k].first, m_pHide[k]);
    grid->addWidget(m_pHide[k], 4 + k, 0, 1, 2);
  }
  auto* reset = new QPushButton("Reset to Quorvane 3D defaults");
  AddControl(idReset, reset);
  grid->addWidget(reset, 7, 0, 1, 2);
  QObject::connect(reset, &QPushButton::clicked, GetWindow(), [this] {
    // With the name cleared, FillCodecs finds no match and falls back to the first codec in the
    // list.
    m_strCodec.clear();
    m_bHideCap = m_bHideAni = m_bHideRec = true;
    m_nFrameRate = 25;
    FillCodecs();
    UpdateData(false);
  });
  // QComboBox emits activated only for a choice by the user, so the setCurrentIndex call in
  // FillCodecs does not come through here.
  QObject::connect(m_pCodec, qOverload<int>(&QComboBox::activated), GetWindow(), [this](int i) {
    if (i >= 0 && i < static_cast<int>(m_Codecs.size())) m_strCodec = m_Codecs[i].name;
    ShowDescription();
  });
  PageLayout(*this)->addLayout(grid);
}

// Rebuilds the combo box and selects m_strCodec, or the first entry if that name is not listed.
// Afterwards m_strCodec holds the name really selected, so an unknown saved codec is replaced.
void CQvSceneVideoPage::FillCodecs() {
  m_pCodec->clear();
  // The codec list is fetched once and kept. Later calls, such as those from the reset button,
  // fetch it again only while it is still empty.
  if (m_Codecs.empty()) {
    FourCCData list;
    list.SetDefaults();
    for (const auto& c : list.m_Compressors) m_Codecs.push_back({c.name, c.description, c.encoder});
  }
  if (m_Codecs.empty()) {
    m_strCodec.clear();
    plat::MessageBox(kNoCodecs, "Quorvane 3D", plat::Buttons::Ok, plat::Icon::Information);
    return;
  }
  int chosen = 0;
  for (size_t i = 0; i < m_Codecs.size(); ++i) {
    // Items are added in m_Codecs order, which is what lets the other methods use a combo index
    // directly as an index into m_Codecs.
    m_pCodec->addItem(QString::fromStdString(m_Codecs[i].name));
    if (m_Codecs[i].name == m_strCodec) chosen = static_cast<int>(i);
  }
  m_pCodec->setCurrentIndex(chosen);
  m_strCodec = m_Codecs[static_cast<size_t>(chosen)].name;
  ShowDescription();
}

// Both labels are blanked when nothing is selected, as currentIndex is -1 for an empty combo box.
void CQvSceneVideoPage::ShowDescription() {
  const int i = m_pCodec->currentIndex();
  const bool ok = i >= 0 && i < static_cast<int>(m_Codecs.size());
  m_pDescription->setText(ok ? QString::fromStdString(m_Codecs[i].description) : QString());
  m_pFile->setText(ok ? QString::fromStdString(m_Codecs[i].encoder) : QString());
}

bool CQvSceneVideoPage::OnInitDialog() {
  // The combo box is filled here because DoDataExchange handles the codec only when saving and
  // never selects one.
  FillCodecs();
  return plat::PropertyPage::OnInitDialog();
}

bool CQvSceneVideoPage::OnSetActive() {
  if (m_Codecs.empty())
    plat::MessageBox(kNoCodecs, "Quorvane 3D", plat::Buttons::Ok, plat::Icon::Information);
  return plat::PropertyPage::OnSetActive();
}

void CQvSceneVideoPage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pFrameRate, m_nFrameRate);
  plat::DDV_MinMaxInt(dx, m_nFrameRate, 1, 100);
  bool* hide[3] = {&m_bHideCap, &m_bHideAni, &m_bHideRec};
  for (int k = 0; k < 3; ++k) {
    // DDX_Check works on an integer, so the flag goes through v and is copied back only when
    // saving.
    int32_t v = *hide[k] ? 1 : 0;
    plat::DDX_Check(dx, m_pHide[k], v);
    if (dx->m_bSaveAndValidate) *hide[k] = v != 0;
  }
  if (dx->m_bSaveAndValidate) {
    const int i = m_pCodec->currentIndex();
    // Without a valid selection the codec becomes empty. Once written to the profile, that makes
    // the next ReadScenePreferences pick the first codec available.
    m_strCodec = i >= 0 && i < static_cast<int>(m_Codecs.size()) ? m_Codecs[i].name : std::string();
  }
}

CQvScenePreferencesSheet::CQvScenePreferencesSheet(QWidget* parent)
    : m_Sheet("Quorvane 3D Run Data", parent) {
  // Help (the button or F1) asks the program's help route for the page's dialog.
  m_control.SetHelpId(370);
  m_colours.SetHelpId(372);
  m_video.SetHelpId(373);
  // The sheet is given pointers to pages that are members of this object, so they must outlive it.
  // m_Sheet is declared last and is therefore destroyed first.
  m_Sheet.AddPage(&m_control);
  m_Sheet.AddPage(&m_colours);
  m_Sheet.AddPage(&m_video);
}

CQvScenePreferencesSheet::~CQvScenePreferencesSheet() = default;

// Call this before the sheet is shown, since it sets only the pages' members and not their
// widgets.
void CQvScenePreferencesSheet::Fill(const GUIState& gui) {
  for (int k = 0; k < 15; ++k) m_control.m_Values[k] = gui.*kSettings[k].field;
  for (int k = 0; k < 9; ++k) m_colours.m_Colours[k] = SceneColourToScreen(gui.*kColours[k].field);
  m_video.m_nFrameRate = gui.m_FrameRate;
  m_video.m_bHideCap = gui.m_bHideControlCap;
  m_video.m_bHideAni = gui.m_bHideControlAni;
  m_video.m_bHideRec = gui.m_bHideControlRec;
  m_video.m_strCodec = gui.m_DefaultCodec;
}

// Relies on the pages having saved their widgets into the members. The distance angle colour is
// taken too, but lasts only as long as the GUIState because it has no profile key.
void CQvScenePreferencesSheet::Take(GUIState& gui) const {
  for (int k = 0; k < 15; ++k) gui.*kSettings[k].field = m_control.m_Values[k];
  for (int k = 0; k < 9; ++k) gui.*kColours[k].field = SceneColourFromScreen(m_colours.m_Colours[k]);
  gui.m_FrameRate = m_video.m_nFrameRate;
  gui.m_bHideControlCap = m_video.m_bHideCap;
  gui.m_bHideControlAni = m_video.m_bHideAni;
  gui.m_bHideControlRec = m_video.m_bHideRec;
  gui.m_DefaultCodec = m_video.m_strCodec;
}
