/*
 * Four modal dialogs over the platform's dialog class, which swaps values between controls and
 * public members through DoDataExchange. The two display dialogs act at once: a click changes the
 * GUI state and draws a frame, and the class dialog opens the paged one on a list of names and
 * flags, then applies that list when it closes with OK. The screen size and debug log dialogs only
 * leave their results in members for the caller to read.
 */
#include "scene3d/ui/scenedialogs.h"

#include "platform/messagebox.h"
#include "scene3d/ui/cosginterface.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/view/viewcommands.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

struct DisplayClass {
  const char* text;
  const char* item;
  const char* prefix;  // null: no single items
  const char* title;
};
// The index into this table is also the index of the check box, of its value and of its id offset.
// The entry without a prefix has to stay last, because m_pIndividual holds one element fewer than
// there are classes.
constexpr DisplayClass kClasses[DisplayDlg::kItems] = {
    {"Wind farms", "Quorvanes", "Quorvane0", "Wind Farm Display"},
    {"Forests", "Forests", "ForestGroup0", "Forest Display"},
    {"Forest shadows", "ForestBases", "ForestBaseGroup0", "Forest Bases Display"},
    {"Trees", "Trees", "TreeGroup0", "Tree Display"},
    {"Hedges", "Hedges", "HedgeGroup0", "Hedge Display"},
    {"Models", "Models", "ModelGroup0", "Model Display"},
    {"Sky", "Sky", nullptr, nullptr}};

// The cast is unchecked: it holds only while the dialog window's layout is a QVBoxLayout.
QVBoxLayout* Layout(plat::Dialog& d) { return static_cast<QVBoxLayout*>(d.GetWindow()->layout()); }

GUIState* StateOf(COSGInterface* osg) { return osg ? osg->GetGUIState() : nullptr; }

void RenderOne(COSGInterface* osg, const std::function<void()>& shown) {
  // The callback runs only when a frame was really drawn, so nothing is presented for an inactive
  // or absent view.
  if (osg && osg->RenderIfActive(true) && shown) shown();
}

}  // namespace

DisplayDlg::DisplayDlg(COSGInterface* osg, QWidget* parent)
    : plat::Dialog(parent, "Display"), m_pOSG(osg), m_pGUI(StateOf(osg)) {
  auto* grid = new QGridLayout;
  for (int i = 0; i < kItems; ++i) {
    m_pChecks[i] = new QCheckBox(kClasses[i].text);
    AddControl(idFirstCheck + i, m_pChecks[i]);
    grid->addWidget(m_pChecks[i], i, 0);
    // clicked is emitted for user clicks and not for setChecked, so OnCheck can correct the box
    // without calling itself.
    QObject::connect(m_pChecks[i], &QCheckBox::clicked, GetWindow(), [this, i] { OnCheck(i); });
    if (!kClasses[i].prefix) continue;
    m_pIndividual[i] = AddCommandButton(idFirstIndividual + i, "Individual", [this, i] { OnIndividual(i); });
    grid->addWidget(m_pIndividual[i], i, 1);
  }
  Layout(*this)->addLayout(grid);
  QPushButton* close = AddCommandButton(plat::IdOk, "Close", [this] { OnOK(); });
  close->setDefault(true);
  Layout(*this)->addWidget(close);
}

DisplayDlg::~DisplayDlg() = default;

bool DisplayDlg::OnInitDialog() {
  for (int i = 0; i < kItems; ++i) {
    // Values are taken from the scene before the base class call, as DoDataExchange copies them
    // from m_nCheck to the boxes. Without a GUI state every box is unchecked and disabled; a class
    // with no node in the scene is disabled too.
    m_nCheck[i] = m_pGUI && m_pGUI->IsItemShown(kClasses[i].item) ? 1 : 0;
    m_pChecks[i]->setEnabled(m_pGUI && m_pGUI->FindNode(kClasses[i].item));
  }
  plat::Dialog::OnInitDialog();
  UpdateButtons();
  Render();
  return true;
}

void DisplayDlg::DoDataExchange(plat::DataExchange* dx) {
  for (int i = 0; i < kItems; ++i) plat::DDX_Check(dx, m_pChecks[i], m_nCheck[i]);
}

void DisplayDlg::UpdateButtons() {
  for (int i = 0; i < kItems - 1; ++i)
    if (m_pIndividual[i]) m_pIndividual[i]->setEnabled(m_nCheck[i] != 0);
}

void DisplayDlg::Render() { RenderOne(m_pOSG, m_OnRendered); }

void DisplayDlg::OnCheck(int index) {
  if (index < 0 || index >= kItems) return;
  // The member decides, not the box: it is flipped and the box is then set to match, so a direct
  // call has the same effect as a click.
  m_nCheck[index] = m_nCheck[index] ? 0 : 1;
  m_pChecks[index]->setChecked(m_nCheck[index] != 0);
  if (m_pGUI) m_pGUI->ShowItem(kClasses[index].item, m_nCheck[index] != 0);
  UpdateButtons();
  Render();
}

void DisplayDlg::OnIndividual(int index) {
  // The upper bound leaves out the last class, whose title and prefix are null; a null title must
  // not be assigned to the caption string.
  if (index < 0 || index >= kItems - 1 || !m_pGUI) return;
  DisplaySelectDlg select(m_pOSG, GetWindow());
  select.m_strCaption = kClasses[index].title;
  select.m_nCount = static_cast<int>(m_pGUI->GetItemsWithPrefix(kClasses[index].prefix, select.m_Entries));
  select.m_nFirst = 0;
  // m_nLast is inclusive. With 20 items the first page runs from 0 to 7, with 3 items from 0 to 2,
  // and with none m_nLast is -1, which makes an empty page.
  select.m_nLast = std::min(select.m_nCount - 1, DisplaySelectDlg::kPage - 1);
  select.m_OnRendered = m_OnRendered;
  // Single ticks have already reached the scene through DisplaySelectDlg::OnCheck; OK applies the
  // whole list again, and any other result skips that step.
  if (select.DoModal() == plat::IdOk) m_pGUI->SetItemsShown(select.m_Entries);
}

DisplaySelectDlg::DisplaySelectDlg(COSGInterface* osg, QWidget* parent)
    : plat::Dialog(parent, "Select objects"), m_pOSG(osg) {
  for (int i = 0; i < kPage; ++i) {
    m_pChecks[i] = new QCheckBox;
    AddControl(idFirstCheck + i, m_pChecks[i]);
    Layout(*this)->addWidget(m_pChecks[i]);
    QObject::connect(m_pChecks[i], &QCheckBox::clicked, GetWindow(), [this, i] { OnCheck(i); });
  }
  auto* row = new QHBoxLayout;
  row->addWidget(AddCommandButton(idPrev, "<< Prev", [this] { OnPrev(); }));
  row->addWidget(AddCommandButton(idNext, "Next >>", [this] { OnNext(); }));
  QPushButton* close = AddCommandButton(plat::IdOk, "Close", [this] { OnOK(); });
  close->setDefault(true);
  row->addWidget(close);
  Layout(*this)->addLayout(row);
}

DisplaySelectDlg::~DisplaySelectDlg() = default;

bool DisplaySelectDlg::OnInitDialog() {
  GetWindow()->setWindowTitle(QString::fromStdString(m_strCaption));
  // The count is capped by the list's real size, because the other methods use it as the bound
  // before indexing m_Entries.
  m_nCount = std::min<int>(m_nCount, static_cast<int>(m_Entries.size()));
  m_nLast = std::min(m_nLast, m_nCount - 1);
  plat::Dialog::OnInitDialog();
  FillPage();
  UpdateButtons();
  return true;
}

void DisplaySelectDlg::OnOK() {
  // Only the visible page has to be read here, as OnNext and OnPrev read each page before leaving
  // it.
  ReadPage();
  plat::Dialog::OnOK();
}

void DisplaySelectDlg::UpdateButtons() {
  GetDlgItem(idPrev)->setEnabled(m_nFirst > 0);
  GetDlgItem(idNext)->setEnabled(m_nLast < m_nCount - 1);
  // Hides the slots past the end of a short page: entries 16 to 19 show slots 0 to 3, and an empty
  // list (0 and -1) shows none.
  for (int i = 0; i < kPage; ++i) m_pChecks[i]->setVisible(i <= m_nLast - m_nFirst);
}

void DisplaySelectDlg::FillPage() {
  for (int i = 0; i < kPage; ++i) {
    const int entry = m_nFirst + i;
    // Slots without an entry keep their old text and check, so each FillPage is followed by
    // UpdateButtons, which hides them.
    if (entry > m_nLast || entry < 0 || entry >= m_nCount) continue;
    m_pChecks[i]->setText(QString::fromStdString(viewcmd::DisplayItemLabel(m_Entries[entry].first)));
    m_pChecks[i]->setChecked(m_Entries[entry].second);
  }
}

void DisplaySelectDlg::ReadPage() {
  for (int i = 0; i < kPage; ++i) {
    const int entry = m_nFirst + i;
    if (entry > m_nLast || entry < 0 || entry >= m_nCount) continue;
    m_Entries[entry].second = m_pChecks[i]->isChecked();
  }
}

void DisplaySelectDlg::OnCheck(int slot) {
  const int entry = m_nFirst + slot;
  if (slot < 0 || slot >= kPage || entry > m_nLast || entry >= m_nCount) return;
  auto& e = m_Entries[entry];
  e.second = !e.second;
  // Keeps the box equal to the entry, so that a later ReadPage stores the same value again.
  m_pChecks[slot]->setChecked(e.second);
  if (GUIState* gui = StateOf(m_pOSG)) gui->ShowItem(e.first, e.second);
  RenderOne(m_pOSG, m_OnRendered);
}

void DisplaySelectDlg::OnNext() {
  // Has to come before m_nFirst moves, since ReadPage uses it to match the boxes to their entries.
  ReadPage();
  if (m_nLast < m_nCount - 1) m_nFirst += kPage;
  // Recomputed from m_nFirst, so the last page may be short: with 20 items the pages are 0 to 7, 8
  // to 15 and 16 to 19. A call on the last page changes nothing.
  m_nLast = std::min(m_nFirst + kPage - 1, m_nCount - 1);
  FillPage();
  UpdateButtons();
}

void DisplaySelectDlg::OnPrev() {
  ReadPage();
  if (m_nFirst > 0) m_nFirst = std::max(0, m_nFirst - kPage);
  m_nLast = std::min(m_nFirst + kPage - 1, m_nCount - 1);
  FillPage();
  UpdateButtons();
}

CScreenSizeDlg::CScreenSizeDlg(QWidget* parent) : plat::Dialog(parent, "Screen Size") {
  m_pMaximum = new QLabel;
  AddControl(idMaximum, m_pMaximum);
  Layout(*this)->addWidget(m_pMaximum);
  for (int i = 0; i < viewcmd::kPresetCount; ++i) {
    const viewcmd::Preset& p = viewcmd::ScreenPreset(i);
    auto* radio = new QRadioButton(p.text);
    AddControl(p.id, radio);
    // Buttons are stored in preset order, so a position in m_Presets is also the argument for
    // ScreenPreset. The last one is the custom size.
    m_Presets.push_back(radio);
    Layout(*this)->addWidget(radio);
    QObject::connect(radio, &QRadioButton::clicked, GetWindow(), [this] { OnChoice(); });
  }
  auto* custom = new QHBoxLayout;
  m_pCustomWidth = new QLineEdit;
  m_pCustomHeight = new QLineEdit;
  AddControl(idCustomWidth, m_pCustomWidth);
  AddControl(idCustomHeight, m_pCustomHeight);
  custom->addWidget(new QLabel("Width"));
  custom->addWidget(m_pCustomWidth);
  custom->addWidget(new QLabel("Height"));
  custom->addWidget(m_pCustomHeight);
  Layout(*this)->addLayout(custom);
  AddOkCancel();
}

CScreenSizeDlg::~CScreenSizeDlg() = default;

bool CScreenSizeDlg::OnInitDialog() {
  char text[128];
  std::snprintf(text, sizeof text, "The maximum 3D display window size is %d x %d", m_nMaxWidth, m_nMaxHeight);
  m_pMaximum->setText(text);
  plat::Dialog::OnInitDialog();
  UpdateEnabling();
  return true;
}

void CScreenSizeDlg::UpdateEnabling() {
  for (int i = 0; i < viewcmd::kPresetCount - 1; ++i) {
    const viewcmd::Preset& p = viewcmd::ScreenPreset(i);
    // The maximum must be larger than the preset in both directions; a preset exactly as wide as
    // the maximum stays disabled. The loop leaves out the custom entry, which is always available.
    m_Presets[i]->setEnabled(m_nMaxWidth > p.width && m_nMaxHeight > p.height);
  }
  const bool custom = m_Presets.back()->isChecked();
  m_pCustomWidth->setEnabled(custom);
  m_pCustomHeight->setEnabled(custom);
}

void CScreenSizeDlg::OnChoice() {
  for (int i = 0; i < viewcmd::kPresetCount; ++i)
    if (m_Presets[i]->isChecked()) m_nPreset = i;
  if (m_nPreset == viewcmd::kPresetCount - 1) {
    bool okW = false, okH = false;
    const int w = m_pCustomWidth->text().toInt(&okW), h = m_pCustomHeight->text().toInt(&okH);
    // Text that is not a number keeps the earlier size. No range is checked at this point; that
    // happens in DoDataExchange.
    if (okW) m_nWidth = w;
    if (okH) m_nHeight = h;
  } else {
    m_nWidth = viewcmd::ScreenPreset(m_nPreset).width;
    m_nHeight = viewcmd::ScreenPreset(m_nPreset).height;
  }
  UpdateEnabling();
}

void CScreenSizeDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, m_Presets, m_nPreset);
  dx->PrepareCtrl(m_pCustomWidth);
  plat::DDX_Text(dx, m_pCustomWidth, m_nCustomWidth);
  // The typed sizes must lie between 100 and 10000 whichever radio button is chosen, since this
  // check runs before the choice is looked at.
  plat::DDV_MinMaxInt(dx, m_nCustomWidth, 100, 10000);
  if (dx->Failed()) return;
  dx->PrepareCtrl(m_pCustomHeight);
  plat::DDX_Text(dx, m_pCustomHeight, m_nCustomHeight);
  plat::DDV_MinMaxInt(dx, m_nCustomHeight, 100, 10000);
  // When the dialog is being filled the work ends here; what follows applies only to saving.
  if (dx->Failed() || !dx->m_bSaveAndValidate) return;
  const bool custom = m_nPreset == viewcmd::kPresetCount - 1;
  // The window maximum limits only a custom size. With a maximum of 1280, a typed 1400 brings up
  // the message and fails the exchange, and m_nWidth and m_nHeight keep their values, because they
  // are assigned only after every check has passed.
  if (custom && m_nCustomWidth > m_nMaxWidth) {
    plat::MessageBox("Width is too large");
    dx->PrepareCtrl(m_pCustomWidth);
    dx->Fail();
    return;
  }
  if (custom && m_nCustomHeight > m_nMaxHeight) {
    plat::MessageBox("Height is too large");
    dx->PrepareCtrl(m_pCustomHeight);
    dx->Fail();
    return;
  }
  if (custom) {
    m_nWidth = m_nCustomWidth;
    m_nHeight = m_nCustomHeight;
  } else {
    m_nWidth = viewcmd::ScreenPreset(m_nPreset).width;
    m_nHeight = viewcmd::ScreenPreset(m_nPreset).height;
  }
}

CQVDebugLogDlg::CQVDebugLogDlg(QWidget* parent) : plat::Dialog(parent, "File Open Debug Log") {
  Layout(*this)->addWidget(new QLabel("Create a debug log for the file opening process in file:"));
  Layout(*this)->addWidget(new QLabel("  .\\Quorvane3D\\QvScene-YYYYMMDD-HHMMSS.log"));
  auto* group = new QGroupBox("Debug Level");
  auto* inner = new QVBoxLayout(group);
  const char* texts[3] = {"No debugging log", "Create only for the next file opened",
                          "Create for all opened files while Quorvane 3D is open this time"};
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(texts[i]);
    AddControl(idFirstLevel + i, radio);
    // The order of the buttons gives m_nLevel its meaning: 0 for no log, 1 for the next file only,
    // 2 for all files opened in this session.
    m_Levels.push_back(radio);
    inner->addWidget(radio);
  }
  Layout(*this)->addWidget(group);
  AddOkCancel();
}

CQVDebugLogDlg::~CQVDebugLogDlg() = default;

void CQVDebugLogDlg::DoDataExchange(plat::DataExchange* dx) { plat::DDX_Radio(dx, m_Levels, m_nLevel); }
