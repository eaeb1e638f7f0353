/*
 * Edits how grid lines are labelled. The mode, interval and fixed-size switch pass between
 * controls and members in DoDataExchange, but the font and colour do not: the font button and the
 * reset write them at once, so a later Cancel does not bring the old ones back. The caller sets
 * m_pFont before opening; while it is null, the font button does nothing and the reset leaves the
 * font out.
 */
#include "mapview/ui/dialogs/gridlabeldlg.h"

#include "foundation/ui/fontdialog.h"
#include "mapview/gridsteps.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qvdlg {

CGridLabelDlg::CGridLabelDlg(QWidget* parent) : plat::Dialog(parent, "Grid Labels") {
  SetHelpId(365);
  auto* layout = static_cast<QBoxLayout*>(GetWindow()->layout());
  auto* group = new QGroupBox;
  auto* radios = new QVBoxLayout(group);
  m_pNone = new QRadioButton("No labels");
  m_pMetres = new QRadioButton("Number in metres");
  m_pKm = new QRadioButton("Number in kilometres");
  radios->addWidget(m_pNone);
  radios->addWidget(m_pMetres);
  radios->addWidget(m_pKm);
  layout->addWidget(group);
  auto* every = new QHBoxLayout;
  every->addWidget(new QLabel("Labels every"));
  m_pInterval = new QLineEdit;
  every->addWidget(m_pInterval);
  every->addWidget(new QLabel("kilometres"));
  layout->addLayout(every);
  m_pFixed = new QCheckBox("Fixed size font");
  layout->addWidget(m_pFixed);
  auto* buttons = new QHBoxLayout;
  m_pFontButton = new QPushButton("Grid label font");
  m_pReset = new QPushButton("Reset to Defaults");
  // Push buttons in a Qt dialog are auto-default, so Enter could press one of these two; switching
  // that off prevents it.
  m_pFontButton->setAutoDefault(false);
  m_pReset->setAutoDefault(false);
  buttons->addWidget(m_pFontButton);
  buttons->addWidget(m_pReset);
  layout->addLayout(buttons);
  AddControl(3651, m_pNone);
  AddControl(3652, m_pMetres);
  AddControl(3653, m_pKm);
  AddControl(3654, m_pInterval);
  AddControl(3657, m_pFontButton);
  AddControl(3658, m_pFixed);
  AddControl(3659, m_pReset);
  AddOkCancel();
  QObject::connect(m_pReset, &QPushButton::clicked, GetWindow(), [this] { OnResetDefaults(); });
  QObject::connect(m_pFontButton, &QPushButton::clicked, GetWindow(), [this] { OnGridLabelFont(); });
}

bool CGridLabelDlg::OnInitDialog() { return plat::Dialog::OnInitDialog(); }

void CGridLabelDlg::DoDataExchange(plat::DataExchange* dx) {
  // The order of this list gives m_nLabelMode its values, so moving a button would change what a
  // stored mode means.
  plat::DDX_Radio(dx, {m_pNone, m_pMetres, m_pKm}, m_nLabelMode);
  plat::DDX_Text(dx, m_pInterval, m_nInterval);
  plat::DDV_MinMaxInt(dx, m_nInterval, 1, 1000);
  plat::DDX_Check(dx, m_pFixed, m_bFixedSize);
}

void CGridLabelDlg::OnResetDefaults() {
  m_nLabelMode = 0;
  m_nInterval = 1;
  m_bFixedSize = 1;
  if (m_pFont) *m_pFont = DefaultGridFont();
  m_crColour = 0;
  // Without this the controls would still show the old values, and the next save would write them
  // back over the defaults.
  UpdateData(false);
}

void CGridLabelDlg::OnGridLabelFont() {
  if (!m_pFont) return;
  // The view's font is in tenths of a millimetre; the font choice works in pixels.
  plat::LogFont shown = *m_pFont;
  // 254 tenths of a millimetre are one inch and become 80 pixels. The division drops the
  // remainder, so a height of 40 is shown as 12.
  shown.lfHeight = m_pFont->lfHeight * 80 / 254;
  CFontDialog dlg(shown, m_crColour, GetWindow());
  if (dlg.DoModal() != 1) return;
  plat::LogFont chosen = dlg.GetLogFont();
  // A height of 12 pixels would come back as 38 instead of 40, so an unchanged height is taken
  // from the stored font.
  if (chosen.lfHeight != shown.lfHeight)
    chosen.lfHeight = chosen.lfHeight * 254 / 80;
  else
    chosen.lfHeight = m_pFont->lfHeight;
  // These three settings stay as the stored font has them, whatever the font dialog returns.
  chosen.lfOutPrecision = m_pFont->lfOutPrecision;
  chosen.lfClipPrecision = m_pFont->lfClipPrecision;
  chosen.lfQuality = m_pFont->lfQuality;
  *m_pFont = chosen;
  m_crColour = dlg.GetColor();
}

}  // namespace qvdlg
