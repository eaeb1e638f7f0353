/*
 * Combines Qt's font dialog with a colour button in one window and converts between pixel heights
 * and points. The constructor remembers the size and family it started with; GetLogFont compares
 * against them, so a size or face the user left alone keeps its value from the record. GetLogFont
 * and GetColor read the live controls, so the caller has to check DoModal's result before using
 * them.
 */
#include "foundation/ui/fontdialog.h"

#include "foundation/ui/colourbtn.h"
#include "platform/ui/drawing/font.h"
#include "platform/ui/dialogs/qtservices.h"
#include "platform/ui/drawing/text.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace qvdlg {
namespace {

// The metric twins back to the faces the suite's files name.
std::string WindowsFace(const std::string& family) {
  if (family == "Liberation Sans") return "Arial";
  if (family == "Liberation Mono") return "Courier New";
  if (family == "Liberation Serif") return "Times New Roman";
  if (family == "Liberation Sans Narrow") return "Arial Narrow";
  return family;
}

}  // namespace

// The window owns the other two widgets as its Qt children, so they are plain pointers and die
// with it.
struct CFontDialog::Impl {
  std::unique_ptr<QDialog> window;
  QFontDialog* font = nullptr;
  CColourBtn* colour = nullptr;
  double startPoints = 0;
  QString startFamily;
};

// The mask keeps the three colour bytes. A resolution of zero or less becomes 96, so the
// conversion to points never divides by zero.
CFontDialog::CFontDialog(const plat::LogFont& font, uint32_t colour, QWidget* parent,
                         int pixelsPerInch)
    : m_Font(font),
      m_crColour(colour & 0x00FFFFFF),
      m_nPixelsPerInch(pixelsPerInch > 0 ? pixelsPerInch : 96),
      d_(std::make_unique<Impl>()) {
  d_->window = std::make_unique<QDialog>(parent ? parent : plat::DialogParent());
  d_->window->setWindowTitle("Font");
  auto* layout = new QVBoxLayout(d_->window.get());

  // The font part is Qt's own dialog embedded as a widget, without its buttons.
  d_->font = new QFontDialog(d_->window.get());
  d_->font->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
  d_->font->setWindowFlags(Qt::Widget);
  QFont start = plat::ToQFont(font, font.lfHeight);
  // 16 pixels at 96 per inch become 12 points, the unit the font dialog shows.
  d_->startPoints = start.pixelSize() * 72.0 / m_nPixelsPerInch;
  start.setPointSizeF(d_->startPoints);
  d_->startFamily = start.family();
  d_->font->setCurrentFont(start);
  layout->addWidget(d_->font);

  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("&Colour:"));
  d_->colour = new CColourBtn;
  d_->colour->setObjectName("colourButton");
  d_->colour->setMinimumWidth(60);
  d_->colour->m_crColour = m_crColour;
  row->addWidget(d_->colour);
  row->addStretch(1);
  layout->addLayout(row);

  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(box, &QDialogButtonBox::accepted, d_->window.get(), &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, d_->window.get(), &QDialog::reject);
  layout->addWidget(box);
}

CFontDialog::~CFontDialog() = default;

QDialog* CFontDialog::GetWindow() const { return d_->window.get(); }
QFontDialog* CFontDialog::GetFontPart() const { return d_->font; }
QPushButton* CFontDialog::GetColourButton() const { return d_->colour; }

// Changes the button only; m_crColour keeps the colour the dialog was made with.
void CFontDialog::SetColor(uint32_t colour) {
  d_->colour->m_crColour = colour & 0x00FFFFFF;
  d_->colour->update();
}

uint32_t CFontDialog::GetColor() const { return d_->colour->m_crColour; }

int CFontDialog::DoModal() { return d_->window->exec() == QDialog::Accepted ? 1 : 2; }

plat::LogFont CFontDialog::GetLogFont() const {
  const QFont chosen = d_->font->currentFont();
  // Starting from the given record keeps the fields the dialog has no control for.
  plat::LogFont lf = m_Font;
  // An unchanged size keeps the record's own height (a cell height stays a cell height).
  double points = chosen.pointSizeF();
  // The tolerance absorbs rounding in the point size, and a size of -1, which Qt gives for a font
  // set in pixels, is passed over. A choice of 18 points at 96 per inch gives -24; the negative
  // sign marks a character height, not a cell height.
  if (points > 0 && std::fabs(points - d_->startPoints) > 0.01)
    lf.lfHeight = -static_cast<int32_t>(std::lround(points * m_nPixelsPerInch / 72.0));
  lf.lfWeight = chosen.weight();
  lf.lfItalic = chosen.italic() ? 1 : 0;
  lf.lfUnderline = chosen.underline() ? 1 : 0;
  lf.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
  // An unchanged family keeps the record's face name, even where ToQFont gave a different family
  // for it.
  if (chosen.family() != d_->startFamily) {
    plat::SetFaceName(lf, WindowsFace(plat::FromQString(chosen.family())));
    lf.lfPitchAndFamily = plat::FromQFont(chosen).lfPitchAndFamily;
  }
  return lf;
}

}  // namespace qvdlg
