/*
 * Edits how turbine markers and umbrellas are drawn. m_Modes holds the mode and the bases of the
 * two line ends; SetLabels derives from it which controls are visible and what they say, so it
 * must follow each change of mode or base. A change of mode reads the form, alters m_Modes and
 * writes the form back, while a change of base touches just m_Modes and the labels. The identifier
 * font and its colour stay outside DoDataExchange and are set by OnFont.
 */
#include "photomontage/ui/dialogs/markerandidentdlg.h"

#include "foundation/ui/colourbtn.h"
#include "foundation/ui/fontdialog.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/text.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Computes a * b / c rounded to the nearest whole number, halves away from zero, for a positive c.
// The product is 64 bits wide so that it cannot overflow. For 42 * 96 / 254, 4032 + 127 = 4159
// divides to 16, and -42 gives -16; a plain division would cut 15.87 to 15. A zero c gives 0.
int32_t MarkerMulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return 0;
  const int64_t p = static_cast<int64_t>(a) * b;
  return static_cast<int32_t>((p >= 0 ? p + c / 2 : p - c / 2) / c);
}

}  // namespace

CMarkerAndIdentDlg::CMarkerAndIdentDlg(QWidget* parent)
    : plat::Dialog(parent, "Turbine Markers and Identifiers"), m_pBack(new CColourBtn) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  int row = 0;
  auto radio = [&](int id, const char* text) {
    auto* r = new QRadioButton(text);
    AddControl(id, r);
    return r;
  };
  auto check = [&](int id, const char* text) {
    auto* c = new QCheckBox(text);
    AddControl(id, c);
    return c;
  };
  // Labels made here have an id because SetLabels has to find them; captions that stay the same
  // are plain QLabels.
  auto label = [&](int id, const char* text) {
    auto* l = new QLabel(text);
    AddControl(id, l);
    return l;
  };
  auto edit = [&](int id) {
    auto* e = new QLineEdit;
    AddControl(id, e);
    return e;
  };
  // Each radio pair is a group of its own.
  auto group = [&](std::initializer_list<QRadioButton*> buttons) {
    // The window owns the group, so it outlives this lambda and goes when the window does.
    auto* g = new QButtonGroup(GetWindow());
    for (QRadioButton* b : buttons) g->addButton(b);
  };
  QRadioButton* markers = radio(idMarkers, "Use markers and identifiers");
  QRadioButton* umbrellas = radio(idUmbrellas, "Use umbrellas and labels");
  group({markers, umbrellas});
  grid->addWidget(markers, row, 0);
  grid->addWidget(umbrellas, row++, 1);
  grid->addWidget(new QLabel("Use outline colour"), row, 0);
  grid->addWidget(check(idOutlineMarkers, "for markers:"), row, 1);
  grid->addWidget(check(idOutlineIdents, "for identifiers:"), row++, 2);
  grid->addWidget(check(idShowMarkers, "Show markers:"), row, 0);
  grid->addWidget(check(idMarkersHidden, "Draw if turbine is not visible:"), row++, 1);
  grid->addWidget(check(idShowIdents, "Show identifiers:"), row, 0);
  grid->addWidget(check(idIdentsHidden, "Draw if turbine is not visible:"), row++, 1);
  grid->addWidget(check(idDesignerLabels, "Draw identifiers using turbine labels from the Designer :"),
                  row++, 0, 1, 3);
  grid->addWidget(check(idOverlap, "Allow identifier text overlap :"), row, 0);
  grid->addWidget(check(idUmbrellaEnds, "Draw umbrella ends"), row++, 1);
  grid->addWidget(check(idMainOther, "Draw main wind farm with umbrellas :"), row++, 0, 1, 3);
  grid->addWidget(check(idOnTop, "Draw markers and identifiers on top of turbine outline :"), row++,
                  0, 1, 3);
  grid->addWidget(check(idAutoAdjust, "Automatic adjustment to keep umbrella label on display:"),
                  row++, 0, 1, 3);
  grid->addWidget(check(idUseBack, "Background colour for label text      Use"), row, 0);
  m_pBack->setMinimumSize(48, 22);
  AddControl(idBackColour, m_pBack);
  grid->addWidget(m_pBack, row++, 1);
  QRadioButton* startRadius = radio(idStartRadius, "Start point based on turbine radius");
  QRadioButton* startView = radio(idStartView, "Start point based on view height");
  group({startRadius, startView});
  grid->addWidget(startRadius, row, 0);
  grid->addWidget(startView, row++, 1);
  // Left empty here, since the wording depends on the mode and the base and comes from SetLabels.
  grid->addWidget(label(idStartLabel, ""), row, 0, 1, 2);
  grid->addWidget(edit(idStartValue), row++, 2);
  QRadioButton* endRadius = radio(idEndRadius, "End point based on turbine radius");
  QRadioButton* endView = radio(idEndView, "End point based on view height");
  group({endRadius, endView});
  grid->addWidget(endRadius, row, 0);
  grid->addWidget(endView, row++, 1);
  grid->addWidget(label(idEndLabel, ""), row, 0, 1, 2);
  grid->addWidget(edit(idEndValue), row++, 2);
  grid->addWidget(label(idSpacingLabel, "Umbrella vertical spacing (%):"), row, 0, 1, 2);
  grid->addWidget(edit(idSpacing), row++, 2);
  grid->addWidget(new QLabel("Draw identifiers with number of characters gap :"), row, 0, 1, 2);
  grid->addWidget(edit(idGap), row++, 2);
  layout->addLayout(grid);
  layout->addWidget(AddCommandButton(idFont, "Identifier Font", [this] { OnFont(); }));
  // The clicked signal comes from the user and not from setChecked, so writing the form back in
  // OnMarkers or OnUmbrellas does not call these handlers again.
  QObject::connect(markers, &QAbstractButton::clicked, [this] { OnMarkers(); });
  QObject::connect(umbrellas, &QAbstractButton::clicked, [this] { OnUmbrellas(); });
  QObject::connect(startRadius, &QAbstractButton::clicked, [this] { OnBase(true, 0); });
  QObject::connect(startView, &QAbstractButton::clicked, [this] { OnBase(true, 1); });
  QObject::connect(endRadius, &QAbstractButton::clicked, [this] { OnBase(false, 0); });
  QObject::connect(endView, &QAbstractButton::clicked, [this] { OnBase(false, 1); });
  AddOkCancel();
}

bool CMarkerAndIdentDlg::OnInitDialog() {
  // Comes before the controls are filled and before SetLabels, so both work from the modes that
  // Open leaves.
  m_Modes.Open();
  const bool ok = plat::Dialog::OnInitDialog();
  SetLabels();
  return ok;
}

void CMarkerAndIdentDlg::DoDataExchange(plat::DataExchange* dx) {
  // The colour button has no exchange call of its own. Loading copies the colour into the button
  // and repaints it; saving is at the end of this method.
  if (!dx->m_bSaveAndValidate) {
    m_pBack->m_crColour = m_crBack;
    m_pBack->update();
  }
  plat::DDX_Radio(dx, {GetDlgButton(idMarkers), GetDlgButton(idUmbrellas)}, m_Modes.type);
  const std::pair<int, int32_t*> checks[] = {
      {idOutlineMarkers, &m_bOutlineMarkers}, {idOutlineIdents, &m_bOutlineIdents},
      {idShowMarkers, &m_bShowMarkers},       {idMarkersHidden, &m_bMarkersHidden},
      {idShowIdents, &m_bShowIdents},         {idIdentsHidden, &m_bIdentsHidden},
      {idOverlap, &m_bOverlap},               {idUmbrellaEnds, &m_bUmbrellaEnds},
      {idUseBack, &m_bUseBack},               {idOnTop, &m_bOnTop},
      {idMainOther, &m_bMainOther},           {idDesignerLabels, &m_bDesignerLabels},
      {idAutoAdjust, &m_bAutoAdjust}};
  for (const auto& [id, value] : checks) plat::DDX_Check(dx, GetDlgButton(id), *value);
  dx->PrepareCtrl(GetDlgItem(idStartValue));
  plat::DDX_Text(dx, GetDlgItem(idStartValue), m_nStartValue);
  dx->PrepareCtrl(GetDlgItem(idEndValue));
  plat::DDX_Text(dx, GetDlgItem(idEndValue), m_nEndValue);
  // The positions in these two lists, 0 for radius and 1 for view height, are the same numbers
  // that the constructor passes to OnBase. Change them together.
  plat::DDX_Radio(dx, {GetDlgButton(idStartRadius), GetDlgButton(idStartView)}, m_Modes.startBase);
  plat::DDX_Radio(dx, {GetDlgButton(idEndRadius), GetDlgButton(idEndView)}, m_Modes.endBase);
  dx->PrepareCtrl(GetDlgItem(idSpacing));
  plat::DDX_Text(dx, GetDlgItem(idSpacing), m_nSpacing);
  dx->PrepareCtrl(GetDlgItem(idGap));
  plat::DDX_Text(dx, GetDlgItem(idGap), m_nGap);
  plat::DDV_MinMaxInt(dx, m_nGap, 0, kMaxIdentifierGap);
  // Copied last and only if no field has failed, so a rejected form keeps the earlier background
  // colour.
  if (dx->m_bSaveAndValidate && !dx->Failed()) m_crBack = m_pBack->m_crColour;
}

// Controls are shown first and hidden second, so an id in both lists ends up hidden. A control in
// neither list keeps its present state.
void CMarkerAndIdentDlg::SetLabels() {
  const CMarkerLabels l = MarkerDialogLabels(m_Modes);
  for (int id : l.shown) GetDlgItem(id)->setVisible(true);
  for (int id : l.hidden) GetDlgItem(id)->setVisible(false);
  for (const auto& [id, text] : l.texts) SetDlgItemText(id, text);
}

void CMarkerAndIdentDlg::OnMarkers() {
  // Saves what has been typed so far; without it, UpdateData(false) below would overwrite the
  // fields with older member values. The clicked radio is already set, so this also reads the new
  // type.
  UpdateData(true);
  m_Modes.ChooseMarkers();
  SetLabels();
  UpdateData(false);
}

void CMarkerAndIdentDlg::OnUmbrellas() {
  // The radio shows umbrellas already; the form is read as markers to keep their base.
  const int32_t before = m_Modes.type;
  UpdateData(true);
  // ChooseUmbrellas has to see the mode being left. Coming from markers, the form has just set
  // type to 1 and this puts back 0; a second click on the umbrellas radio puts back 1.
  m_Modes.type = before;
  m_Modes.ChooseUmbrellas();
  SetLabels();
  UpdateData(false);
}

// The conditional picks one of the two members and assigns to it. There is no UpdateData, so text
// typed in the fields stays there unread.
void CMarkerAndIdentDlg::OnBase(bool start, int32_t base) {
  (start ? m_Modes.startBase : m_Modes.endBase) = base;
  SetLabels();
}

void CMarkerAndIdentDlg::OnFont() {
  QScreen* screen = GetWindow()->screen();
  // Rounded to the nearest whole number, with 96 dots per inch when the window has no screen.
  const int dpi = screen ? static_cast<int>(screen->logicalDotsPerInchX() + 0.5) : 96;
  plat::LogFont font = m_IdentFont;
  // An inch is 254 tenths of a millimetre, so this turns the stored height into pixels for the
  // chooser. At 96 dpi 42 becomes 16, and the reverse step below makes 16 into 42 again. The sign
  // of the height is kept.
  font.lfHeight = MarkerMulDiv(m_IdentFont.lfHeight, dpi, 254);
  qvdlg::CFontDialog dlg(font, m_crIdentColour, GetWindow(), dpi);
  // Cancel leaves the font and its colour as they were, since the scaled height is in a copy.
  if (dlg.DoModal() != plat::IdOk) return;
  plat::LogFont chosen = dlg.GetLogFont();
  chosen.lfHeight = MarkerMulDiv(chosen.lfHeight, 254, dpi);
  // These three settings are carried over from the stored font, whatever the chooser returns for
  // them.
  chosen.lfOutPrecision = m_IdentFont.lfOutPrecision;
  chosen.lfClipPrecision = m_IdentFont.lfClipPrecision;
  chosen.lfQuality = m_IdentFont.lfQuality;
  m_IdentFont = chosen;
  m_crIdentColour = dlg.GetColor();
}
