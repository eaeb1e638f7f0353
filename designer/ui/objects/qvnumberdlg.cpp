#include "designer/ui/objects/qvnumberdlg.h"

#include "designer/ui/dialogs/fieldcheck.h"
#include "designer/ui/frame/designerimages.h"
#include "designer/ui/objects/textlocationdlg.h"
#include "foundation/ui/fontdialog.h"
#include "platform/crt.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/text.h"

#include <QBitmap>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr const char* kRowNames[CQVNumberDlg::kRows] = {"Turbines", "Anemometers", "Houses",
                                                        "Viewpoints", "Locators", "Target"};

struct RowDefaults {
  const char* prefix;
  int32_t showText, showIdent, symbol, minimum, maximum, weight;
};
constexpr RowDefaults kDefaults[CQVNumberDlg::kRows] = {
    {"T", 0, 1, 1, 10, 60, 1},  {"A", 1, 1, 2, 10, 60, 1},  {"H", 1, 1, 3, 10, 60, 1},
    {"V", 1, 1, 14, 10, 96, 2}, {"L", 0, 0, 6, 10, 60, 2},  {"Target", 0, 0, 8, 10, 120, 2},
};

}  // namespace

CQVNumberDlg::CQVNumberDlg(QWidget* parent) : plat::Dialog(parent, "Identifiers, Labels and Fonts") {
  SetHelpId(465);
  auto* top = static_cast<QVBoxLayout*>(GetWindow()->layout());
  m_pShowLabels = new QCheckBox("Display object labels");
  AddControl(idShowLabels, m_pShowLabels);
  QObject::connect(m_pShowLabels, &QCheckBox::clicked, GetWindow(), [this] { OnShowLabels(); });
  top->addWidget(m_pShowLabels);
  auto* grid = new QGridLayout;
  const char* heads[] = {"", "Prefix Text", "Show Text", "Show Identifier", "Identifier Location",
                         "Symbol", "Minimum", "Maximum", "Symbol Weight"};
  for (int c = 0; c < 9; ++c) grid->addWidget(new QLabel(heads[c]), 0, c);
  for (int r = 0; r < kRows; ++r) {
    grid->addWidget(new QLabel(kRowNames[r]), r + 1, 0);
    m_pPrefix[r] = new QLineEdit;
    m_pShowText[r] = new QCheckBox;
    m_pShowIdent[r] = new QCheckBox;
    m_pLocation[r] = AddCommandButton(kLocation[r], "Location", [this, r] { OnLocation(r); });
    m_pSymbol[r] = new QComboBox;
    m_pMin[r] = new QLineEdit;
    m_pMax[r] = new QLineEdit;
    m_pWeight[r] = new QLineEdit;
    QWidget* row[] = {m_pPrefix[r], m_pShowText[r], m_pShowIdent[r], m_pLocation[r],
                      m_pSymbol[r], m_pMin[r],      m_pMax[r],       m_pWeight[r]};
    for (int c = 0; c < 8; ++c) grid->addWidget(row[c], r + 1, c + 1);
    AddControl(kPrefix[r], m_pPrefix[r]);
    AddControl(kShowText[r], m_pShowText[r]);
    AddControl(kShowIdent[r], m_pShowIdent[r]);
    AddControl(kSymbol[r], m_pSymbol[r]);
    AddControl(kMinSize[r], m_pMin[r]);
    AddControl(kMaxSize[r], m_pMax[r]);
    AddControl(kWeight[r], m_pWeight[r]);
  }
  top->addWidget(new QLabel("Symbol Size (0.1mm)"));
  top->addLayout(grid);
  auto* fonts = new QGridLayout;
  m_pIdentFontButton = AddCommandButton(idIdentFont, "Identifier font", [this] { OnFont(false); });
  m_pIdentFixed = new QCheckBox("Fixed size font");
  m_pGridFontButton = AddCommandButton(idGridFont, "Grid label font", [this] { OnFont(true); });
  m_pGridFixed = new QCheckBox("Fixed size font");
  AddControl(idIdentFixed, m_pIdentFixed);
  AddControl(idGridFixed, m_pGridFixed);
  m_pGridFontButton->hide();
  m_pGridFixed->hide();
  fonts->addWidget(m_pIdentFontButton, 0, 0);
  fonts->addWidget(m_pIdentFixed, 0, 1);
  fonts->addWidget(m_pGridFontButton, 1, 0);
  fonts->addWidget(m_pGridFixed, 1, 1);
  top->addLayout(fonts);
  m_pReset = AddCommandButton(idReset, "Reset to Defaults", [this] { OnResetDefaults(); });
  top->addWidget(m_pReset);
  AddOkCancel();
  SetRowDefaults();
}

CQVNumberDlg::~CQVNumberDlg() = default;

plat::LogFont CQVNumberDlg::DefaultFont() {
  plat::LogFont f;
  f.lfHeight = -51;
  f.lfWeight = 700;
  f.lfOutPrecision = 1;
  f.lfClipPrecision = 2;
  f.lfQuality = 2;
  f.lfCharSet = 0;
  f.lfPitchAndFamily = 1 | 48;  // fixed pitch, modern family
  plat::SetFaceName(f, "Courier New");
  return f;
}

bool CQVNumberDlg::OnInitDialog() {
  // The strip's pictures, red shown as what lies beneath.
  const QImage strip = SymbolStripImage();
  for (int r = 0; r < kRows; ++r) {
    m_pSymbol[r]->clear();
    m_pSymbol[r]->setIconSize(QSize(16, 16));
    for (int i = 0; i < 14; ++i) {
      QPixmap picture = QPixmap::fromImage(strip.copy(16 * i, 0, 16, 16));
      picture.setMask(picture.createMaskFromColor(Qt::red));
      m_pSymbol[r]->addItem(QIcon(picture), QString());
    }
  }
  plat::Dialog::OnInitDialog();
  UpdateControls();
  return true;
}

void CQVNumberDlg::DoDataExchange(plat::DataExchange* dx) {
  std::array<int32_t, kRows> chosen{};
  for (int r = 0; r < kRows; ++r) {
    chosen[r] = std::max(0, m_nSymbol[r] - 1);
    plat::DDX_CBIndex(dx, m_pSymbol[r], chosen[r]);
  }
  plat::DDX_Check(dx, m_pShowLabels, m_bShowLabels);
  for (int r = 0; r < kRows; ++r) {
    plat::DDX_Check(dx, m_pShowText[r], m_bShowText[r]);
    plat::DDX_Check(dx, m_pShowIdent[r], m_bShowIdent[r]);
    plat::DDX_Text(dx, m_pWeight[r], m_nWeight[r]);
    plat::DDV_MinMaxInt(dx, m_nWeight[r], 1, 100);
    plat::DDX_Text(dx, m_pPrefix[r], m_strPrefix[r]);
    plat::DDV_MaxChars(dx, m_strPrefix[r], 260);
    plat::DDX_Text(dx, m_pMax[r], m_nMaxSize[r]);
    plat::DDV_MinMaxInt(dx, m_nMaxSize[r], 0, 1000);
    plat::DDX_Text(dx, m_pMin[r], m_nMinSize[r]);
    plat::DDV_MinMaxInt(dx, m_nMinSize[r], 0, 1000);
  }
  plat::DDX_Check(dx, m_pIdentFixed, m_bIdentFixed);
  plat::DDX_Check(dx, m_pGridFixed, m_bGridFixed);
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  // Every row, the locators and the target too: a maximum below the minimum would draw
  // nothing sensible for any of them.
  for (int r = 0; r < kRows; ++r) {
    if (m_nMaxSize[r] < m_nMinSize[r])
      return RefuseField(dx, m_pMin[r], "Minimum size must not be greater than maximum");
  }
  for (int r = 0; r < kRows; ++r) m_nSymbol[r] = chosen[r] + 1;
}

void CQVNumberDlg::UpdateControls() {
  const bool on = m_bShowLabels != 0;
  for (int r = 0; r < kRows; ++r) {
    QWidget* row[] = {m_pPrefix[r], m_pShowText[r], m_pShowIdent[r], m_pLocation[r],
                      m_pSymbol[r], m_pMin[r],      m_pMax[r],       m_pWeight[r]};
    for (QWidget* w : row) w->setEnabled(on);
  }
  m_pReset->setEnabled(on);
  m_pIdentFontButton->setEnabled(on);
  m_pIdentFixed->setEnabled(on);
}

void CQVNumberDlg::OnShowLabels() {
  m_bShowLabels = m_pShowLabels->isChecked() ? 1 : 0;
  UpdateControls();
}

void CQVNumberDlg::OnLocation(int row) {
  if (row < 0 || row >= kRows) return;
  CTextLocationDlg dialog(GetWindow());
  dialog.m_nPosition = m_nIdentPos[row];
  dialog.m_nHorz = m_nIdentHorz[row];
  dialog.m_nVert = m_nIdentVert[row];
  if (!(m_runLocationDialog ? m_runLocationDialog(dialog) : dialog.DoModal() == plat::IdOk)) return;
  m_nIdentPos[row] = dialog.m_nPosition;
  m_nIdentHorz[row] = dialog.m_nHorz;
  m_nIdentVert[row] = dialog.m_nVert;
}

void CQVNumberDlg::OnFont(bool grid) {
  plat::LogFont* font = grid ? m_pGridFont : m_pIdentFont;
  uint32_t& colour = grid ? m_crGridFont : m_crIdentFont;
  plat::LogFont start = font ? *font : plat::LogFont{};
  // The record holds tenths of a millimetre; the dialog works in pixels of 80 a unit.
  start.lfHeight = plat::MulDiv(start.lfHeight, 80, 254);
  qvdlg::CFontDialog dialog(start, colour, GetWindow());
  if (!(m_runFontDialog ? m_runFontDialog(dialog) : dialog.DoModal() == plat::IdOk)) return;
  plat::LogFont chosen = dialog.GetLogFont();
  chosen.lfHeight = plat::MulDiv(chosen.lfHeight, 254, 80);
  if (font) {
    chosen.lfOutPrecision = font->lfOutPrecision;
    chosen.lfClipPrecision = font->lfClipPrecision;
    chosen.lfQuality = font->lfQuality;
    *font = chosen;
  }
  colour = dialog.GetColor();
}

void CQVNumberDlg::SetRowDefaults() {
  for (int r = 0; r < kRows; ++r) {
    m_strPrefix[r] = kDefaults[r].prefix;
    m_bShowText[r] = kDefaults[r].showText;
    m_bShowIdent[r] = kDefaults[r].showIdent;
    m_nSymbol[r] = kDefaults[r].symbol;
    m_nMinSize[r] = kDefaults[r].minimum;
    m_nMaxSize[r] = kDefaults[r].maximum;
    m_nWeight[r] = kDefaults[r].weight;
    m_nIdentPos[r] = 5;
    m_nIdentHorz[r] = m_nIdentVert[r] = 2;
  }
}

void CQVNumberDlg::OnResetDefaults() {
  SetRowDefaults();
  // "Display object labels" stays as the planner set it.
  const int32_t show = m_pShowLabels->isChecked() ? 1 : 0;
  UpdateData(false);
  m_pShowLabels->setChecked(show != 0);
  m_bShowLabels = show;
  if (m_pIdentFont) *m_pIdentFont = DefaultFont();
  if (m_pGridFont) *m_pGridFont = DefaultFont();
  m_crIdentFont = m_crGridFont = 0;
  m_bIdentFixed = m_bGridFixed = 1;
  m_pIdentFixed->setChecked(true);
  m_pGridFixed->setChecked(true);
}
