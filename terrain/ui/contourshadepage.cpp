/*
 * Edits the shading settings of a contour display: a colour scale, the index and level at each
 * end, and the interval. The caller fills the fields, OnInitDialog shows them, and DoDataExchange
 * stores and checks them on OK. The two colour indexes and Display are also written as the user
 * works, so handlers can rely on them between exchanges. Each index is shown by an edit and a
 * slider, and m_bSyncing stops a change made by code in one from coming back through the other's
 * handler. The scale list belongs to the caller, and its current position decides the ScaleIndex
 * handed back.
 */
#include "terrain/ui/contourshadepage.h"

#include "platform/messagebox.h"
#include "platform/ui/dialogs/dialog.h"
#include "terrain/levels/colourscale.h"
#include "terrain/levels/colourscalelist.h"
#include "terrain/ui/new2colourscaledlg.h"
#include "terrain/ui/scalebtn.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

namespace qvdlg {
namespace {

// Each set gets its own QButtonGroup because the page's radio buttons end up under one parent,
// where Qt would otherwise treat them as a single exclusive set. The order of the texts gives the
// stored value, the first being 0.
std::vector<QRadioButton*> RadioGroup(QWidget* owner, std::initializer_list<const char*> texts) {
  auto* group = new QButtonGroup(owner);
  std::vector<QRadioButton*> buttons;
  for (const char* t : texts) {
    auto* b = new QRadioButton(t);
    group->addButton(b);
    buttons.push_back(b);
  }
  return buttons;
}

// A vector of derived pointers does not convert to a vector of base pointers, so the pointers are
// copied for DDX_Radio.
std::vector<QAbstractButton*> AsButtons(const std::vector<QRadioButton*>& radios) {
  return std::vector<QAbstractButton*>(radios.begin(), radios.end());
}

QSlider* IndexSlider() {
  auto* s = new QSlider(Qt::Horizontal);
  // The same range as the clamp in OnIndexEdited, and one step for each of the 256 entries of a
  // new scale.
  s->setRange(0, 255);
  s->setPageStep(1);
  s->setSingleStep(1);
  return s;
}

// The typed text as a whole number; false while it is not one (being typed).
bool TypedInt(const QString& text, long& value) {
  const QByteArray bytes = text.trimmed().toLatin1();
  if (bytes.isEmpty()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would reject
  // a good number.
  errno = 0;
  value = std::strtol(bytes.constData(), &end, 10);
  // The whole text must be used up: "12a" stops at the a, and a lone "-" converts nothing and
  // stops at the minus, so both are refused. "300" is accepted here and limited by the caller.
  return *end == '\0' && errno != ERANGE;
}

}  // namespace

CContourShadePage::CContourShadePage() : plat::PropertyPage("Shading") {
  QWidget* w = GetWindow();
  m_pDisplay = new QCheckBox("Display");
  m_pFull = new QCheckBox("Use opaque colour when there is no background map");
  m_pBlock = new QCheckBox("Show shading as blocks at grid points");
  m_pTransparency = new QLineEdit;
  m_pIntensity = new QLineEdit;
  m_pIntensityLabel = new QLabel("Intensity (%) :");
  m_pIndex1 = new QLineEdit;
  m_pIndex2 = new QLineEdit;
  m_pSlider1 = IndexSlider();
  m_pSlider2 = IndexSlider();
  m_IntervalTypes = RadioGroup(w, {"Use line contour interval", "Use line label interval",
                                   "Specified contour interval :"});
  m_StartLimits = RadioGroup(w, {"Anchor", "Limit"});
  m_EndLimits = RadioGroup(w, {"Anchor", "Limit"});
  m_pInterval = new QLineEdit;
  m_pStartLevel = new QLineEdit;
  m_pEndLevel = new QLineEdit;
  m_pScaleBtn = new CScaleBtn;
  m_pScaleBtn->setMinimumSize(169, 24);
  m_pPrevious = new QPushButton("<");
  m_pNext = new QPushButton(">");
  m_pResetLevels = new QPushButton("Reset levels from data");
  m_pResetFromScale = new QPushButton("Reset defaults from scale");
  m_pNewScale = new QPushButton("  Create new 2-colour scale");

  auto* grid = new QGridLayout;
  int row = 0;
  grid->addWidget(m_pDisplay, row++, 0, 1, 4);
  grid->addWidget(m_pFull, row++, 0, 1, 4);
  grid->addWidget(m_pBlock, row++, 0, 1, 4);
  grid->addWidget(new QLabel("Transparency (%) :"), row, 0);
  grid->addWidget(m_pTransparency, row, 1);
  grid->addWidget(m_pIntensityLabel, row, 2);
  grid->addWidget(m_pIntensity, row++, 3);
  auto* strip = new QHBoxLayout;
  strip->addWidget(m_pPrevious);
  strip->addWidget(m_pScaleBtn, 1);
  strip->addWidget(m_pNext);
  grid->addLayout(strip, row++, 0, 1, 4);
  grid->addWidget(new QLabel("Starting colour index :"), row, 0);
  grid->addWidget(m_pIndex1, row, 1);
  grid->addWidget(m_pSlider1, row++, 2, 1, 2);
  grid->addWidget(new QLabel("at level :"), row, 0);
  grid->addWidget(m_pStartLevel, row, 1);
  grid->addWidget(m_StartLimits[0], row, 2);
  grid->addWidget(m_StartLimits[1], row++, 3);
  grid->addWidget(new QLabel("Ending colour index :"), row, 0);
  grid->addWidget(m_pIndex2, row, 1);
  grid->addWidget(m_pSlider2, row++, 2, 1, 2);
  grid->addWidget(new QLabel("at level :"), row, 0);
  grid->addWidget(m_pEndLevel, row, 1);
  grid->addWidget(m_EndLimits[0], row, 2);
  grid->addWidget(m_EndLimits[1], row++, 3);
  grid->addWidget(m_IntervalTypes[0], row++, 0, 1, 4);
  grid->addWidget(m_IntervalTypes[1], row++, 0, 1, 4);
  grid->addWidget(m_IntervalTypes[2], row, 0, 1, 2);
  grid->addWidget(m_pInterval, row++, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_pResetLevels);
  buttons->addWidget(m_pResetFromScale);
  buttons->addWidget(m_pNewScale);
  grid->addLayout(buttons, row++, 0, 1, 4);
  // Relies on the page's window already having a QVBoxLayout; the cast does not check.
  static_cast<QVBoxLayout*>(w->layout())->addLayout(grid);

  AddControl(6021, m_pDisplay);
  AddControl(6037, m_pFull);
  AddControl(6038, m_pBlock);
  AddControl(6022, m_pTransparency);
  AddControl(6047, m_pIntensity);
  AddControl(6048, m_pIntensityLabel);
  AddControl(6030, m_pIndex1);
  AddControl(6032, m_pSlider1);
  AddControl(6027, m_pIndex2);
  AddControl(6029, m_pSlider2);
  AddControl(6023, m_IntervalTypes[0]);
  AddControl(6024, m_IntervalTypes[1]);
  AddControl(6025, m_IntervalTypes[2]);
  AddControl(6044, m_StartLimits[0]);
  AddControl(6045, m_StartLimits[1]);
  AddControl(6042, m_EndLimits[0]);
  AddControl(6043, m_EndLimits[1]);
  AddControl(6026, m_pInterval);
  AddControl(6031, m_pStartLevel);
  AddControl(6028, m_pEndLevel);
  AddControl(6033, m_pScaleBtn);
  AddControl(6036, m_pPrevious);
  AddControl(6035, m_pNext);
  AddControl(6034, m_pResetLevels);
  AddControl(6039, m_pResetFromScale);
  AddControl(6046, m_pNewScale);

  QObject::connect(m_pDisplay, &QCheckBox::toggled, w, [this](bool on) { OnDisplay(on); });
  // valueChanged also fires when code moves the slider, hence the m_bSyncing guard; textEdited,
  // used for the index edits, fires for typing only.
  QObject::connect(m_pSlider1, &QSlider::valueChanged, w, [this](int v) { OnSlider(true, v); });
  QObject::connect(m_pSlider2, &QSlider::valueChanged, w, [this](int v) { OnSlider(false, v); });
  QObject::connect(m_pIndex1, &QLineEdit::textEdited, w, [this] { OnIndexEdited(true); });
  QObject::connect(m_pIndex2, &QLineEdit::textEdited, w, [this] { OnIndexEdited(false); });
  QObject::connect(m_pNext, &QPushButton::clicked, w, [this] { OnNextScale(); });
  QObject::connect(m_pPrevious, &QPushButton::clicked, w, [this] { OnPreviousScale(); });
  QObject::connect(m_pResetLevels, &QPushButton::clicked, w, [this] { OnResetLevels(); });
  QObject::connect(m_pResetFromScale, &QPushButton::clicked, w, [this] { OnResetFromScale(); });
  QObject::connect(m_pNewScale, &QPushButton::clicked, w, [this] { OnNewTwoColourScale(); });
}

CContourShadePage::~CContourShadePage() = default;

bool CContourShadePage::OnInitDialog() {
  // Hidden but still exchanged, so Intensity is kept; its 0 to 100 check applies although the user
  // cannot see the field.
  m_pIntensity->hide();
  m_pIntensityLabel->hide();
  m_pScaleBtn->m_pScale = m_pScale;
  // Must come before UpdateData: loading a ticked box would fire OnDisplay, which reports the lack
  // of scales in a message.
  if (!m_pColourScales) Display = 0;
  // The sliders take no part in DoDataExchange and are set here. Without the flag a limited
  // position would flow back: Index1 of 300 puts the slider at 255, and OnSlider would then store
  // 255.
  m_bSyncing = true;
  m_pSlider1->setValue(Index1);
  m_pSlider2->setValue(Index2);
  m_bSyncing = false;
  UpdateData(false);
  UpdateControls();
  m_bOpened = true;
  return true;
}

void CContourShadePage::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, m_pDisplay, Display);
  plat::DDX_Check(dx, m_pFull, Full);
  plat::DDX_Check(dx, m_pBlock, Block);
  plat::DDX_Text(dx, m_pTransparency, Transparency);
  plat::DDV_MinMaxInt(dx, Transparency, 0, 100);
  plat::DDX_Text(dx, m_pIntensity, Intensity);
  plat::DDV_MinMaxInt(dx, Intensity, 0, 100);
  plat::DDX_Text(dx, m_pIndex1, Index1);
  plat::DDX_Text(dx, m_pIndex2, Index2);
  plat::DDX_Radio(dx, AsButtons(m_IntervalTypes), IntervalType);
  plat::DDX_Radio(dx, AsButtons(m_StartLimits), StartLimit);
  plat::DDX_Radio(dx, AsButtons(m_EndLimits), EndLimit);
  plat::DDX_Text(dx, m_pInterval, Interval);
  plat::DDX_Text(dx, m_pStartLevel, StartLevel);
  plat::DDX_Text(dx, m_pEndLevel, EndLevel);
  // Loading ends here, and so does a store that already failed; what follows judges and takes
  // accepted values only.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  // Levels matter only while shading is displayed. Equal levels are refused as well: 100 to 100
  // fails, and 100 to 100.5 passes.
  if (Display && !(StartLevel < EndLevel)) {
    dx->PrepareCtrl(m_pEndLevel);
    plat::MessageBox("End level must be greater than start level", {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
    dx->Fail();
    return;
  }
  // Taken from the list's current position, not from m_pScale. With no list, ScaleIndex keeps the
  // value the caller gave.
  if (m_pColourScales) ScaleIndex = m_pColourScales->GetCurrentIndex();
}

void CContourShadePage::UpdateControls() {
  const bool on = Display != 0;
  // The Display box is left out of this list, as it must stay usable to turn shading on again.
  for (QWidget* c : std::initializer_list<QWidget*>{
           m_pFull, m_pBlock, m_pTransparency, m_pIntensity, m_pIndex1, m_pIndex2, m_pSlider1,
           m_pSlider2, m_pInterval, m_pStartLevel, m_pEndLevel, m_pResetLevels, m_pNewScale})
    c->setEnabled(on);
  for (const auto* group : {&m_IntervalTypes, &m_StartLimits, &m_EndLimits})
    for (QRadioButton* r : *group) r->setEnabled(on);
  // These defaults turn both arrows off without a list or scale, as -1 < -1 and -1 > 0 are false.
  // With three scales, position 0 allows only Next, 1 allows both and 2 only Previous.
  int32_t current = -1, count = 0;
  if (m_pColourScales && m_pScale) {
    current = m_pColourScales->GetCurrentIndex();
    count = m_pColourScales->GetCount();
  }
  m_pNext->setEnabled(on && m_pScale && current < count - 1);
  m_pPrevious->setEnabled(on && m_pScale && current > 0);
  m_pResetFromScale->setEnabled(on && m_pScale && m_pScale->LevelsSpecified);
  // Hiding the box does not change Block, which is still exchanged.
  m_pBlock->setVisible(GridPoints != 0);
}

void CContourShadePage::Refresh() {
  // An unopened page needs no redraw, because OnInitDialog will load the fields and the scale.
  if (!m_bOpened) return;
  m_pScaleBtn->m_pScale = m_pScale;
  m_pScaleBtn->update();
  UpdateData(false);
  // UpdateData has filled the index edits, but the sliders follow only through ShowIndex.
  ShowIndex(true);
  ShowIndex(false);
  UpdateControls();
}

// Shows a scale and works out the arrows again, so the list must already be at its new position
// when this is called. A null scale disables the arrows and the reset from scale.
void CContourShadePage::SetScale(CColourScale* scale) {
  m_pScale = scale;
  m_pScaleBtn->m_pScale = scale;
  m_pScaleBtn->update();
  UpdateControls();
}

void CContourShadePage::OnDisplay(bool on) {
  if (on && !m_pColourScales) {
    plat::MessageBox("There are no colour scales. Shaded contours cannot be shown.");
    // Signals are blocked because unticking the box would call OnDisplay a second time; the
    // earlier blocking state is then restored.
    const bool was = m_pDisplay->blockSignals(true);
    m_pDisplay->setChecked(false);
    m_pDisplay->blockSignals(was);
    Display = 0;
  } else {
    Display = on ? 1 : 0;
  }
  UpdateControls();
}

void CContourShadePage::ShowIndex(bool start) {
  // The field is the source here; the flag keeps OnSlider from answering setValue by writing the
  // field and edit again.
  m_bSyncing = true;
  const int32_t index = start ? Index1 : Index2;
  (start ? m_pIndex1 : m_pIndex2)->setText(QString::number(index));
  (start ? m_pSlider1 : m_pSlider2)->setValue(index);
  m_bSyncing = false;
}

void CContourShadePage::ShowLevels() {
  // A separate exchange for the two level edits alone. UpdateData(false) would reload the whole
  // page and drop what was typed but not yet stored: a Transparency typed as 40 would go back to
  // its old value.
  plat::DataExchange dx(this, false);
  plat::DDX_Text(&dx, m_pStartLevel, StartLevel);
  plat::DDX_Text(&dx, m_pEndLevel, EndLevel);
}

void CContourShadePage::OnSlider(bool start, int position) {
  // Code is moving the slider, so the field and the edit are already being looked after.
  if (m_bSyncing) return;
  (start ? Index1 : Index2) = position;
  m_bSyncing = true;
  (start ? m_pIndex1 : m_pIndex2)->setText(QString::number(position));
  m_bSyncing = false;
}

void CContourShadePage::OnIndexEdited(bool start) {
  if (m_bSyncing) return;
  QLineEdit* edit = start ? m_pIndex1 : m_pIndex2;
  long typed = 0;
  // Half-typed text such as "" or "-" leaves the index and slider at their last good value.
  if (!TypedInt(edit->text(), typed)) return;
  // Limits the number to the slider's range: 300 becomes 255 and -5 becomes 0.
  const int32_t index = static_cast<int32_t>(std::clamp(typed, 0L, 255L));
  (start ? Index1 : Index2) = index;
  m_bSyncing = true;
  // The text is rewritten only when it was limited, so that ordinary typing keeps its cursor
  // position; "007" stays as typed and gives 7.
  if (index != typed) edit->setText(QString::number(index));
  (start ? m_pSlider1 : m_pSlider2)->setValue(index);
  m_bSyncing = false;
}

void CContourShadePage::OnNextScale() {
  if (!m_pColourScales) return;
  // With no current scale the first one is taken. Otherwise the step up needs no bounds check
  // here, as UpdateControls enables Next only below the last position.
  if (!m_pColourScales->GetCurrent())
    SetScale(m_pColourScales->GetScale(0));
  else
    SetScale(m_pColourScales->GetScale(m_pColourScales->GetCurrentIndex() + 1));
}

void CContourShadePage::OnPreviousScale() {
  if (!m_pColourScales) return;
  // Mirrors OnNextScale: Previous is enabled only above position 0, so the step down does not go
  // under 0.
  if (!m_pColourScales->GetCurrent())
    SetScale(m_pColourScales->GetScale(0));
  else
    SetScale(m_pColourScales->GetScale(m_pColourScales->GetCurrentIndex() - 1));
}

void CContourShadePage::OnResetLevels() {
  // Changes the fields first and then shows them, since ShowLevels copies from the fields to the
  // edits.
  StartLevel = DataMinimum;
  EndLevel = DataMaximum;
  ShowLevels();
}

void CContourShadePage::OnResetFromScale() {
  if (!m_pScale) return;
  // The scale's defaults replace both indexes and both levels; the button is enabled only when the
  // scale has LevelsSpecified.
  Index1 = m_pScale->StartIndex;
  Index2 = m_pScale->EndIndex;
  StartLevel = m_pScale->StartLevel;
  EndLevel = m_pScale->EndLevel;
  ShowIndex(true);
  ShowIndex(false);
  ShowLevels();
}

void CContourShadePage::OnNewTwoColourScale() {
  if (!m_pColourScales) return;
  CNew2ColourScaleDlg dlg(GetWindow());
  if (dlg.DoModal() != plat::IdOk) return;
  auto scale = std::make_unique<CColourScale>();
  // 256 entries, so each index from 0 to 255 that the page can select has a colour.
  scale->AllocateColours(256);
  // The colours are passed as separate red, green and blue bytes; a start of 0x000000FF is pure
  // red and gives 255, 0, 0.
  MakeTwoColourScale(*scale, plat::GetRValue(dlg.m_crStart), plat::GetGValue(dlg.m_crStart),
                     plat::GetBValue(dlg.m_crStart), plat::GetRValue(dlg.m_crEnd),
                     plat::GetGValue(dlg.m_crEnd), plat::GetBValue(dlg.m_crEnd));
  // The list takes ownership, leaving the local pointer empty, so the page shows the pointer that
  // Add returns.
  SetScale(m_pColourScales->Add(std::move(scale)));
}

}  // namespace qvdlg
