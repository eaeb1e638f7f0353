/*
 * Builds two dialogs' controls in code and moves one number each between a member and those
 * controls, a radio choice or a height in metres.
 */
#include "radar/ui/sheet/radarsmalldialogs.h"

#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cctype>
#include <cmath>

namespace {

double ThreeDecimals(double v) { return std::trunc(v * 1000.0) / 1000.0; }

QVBoxLayout* LayoutOf(plat::Dialog& dlg) {
  QDialog* w = dlg.GetWindow();
  auto* layout = qobject_cast<QVBoxLayout*>(w->layout());
  // Creating the layout with the window as parent also installs it there.
  if (!layout) layout = new QVBoxLayout(w);
  return layout;
}

}  // namespace

CQVRadarDisplayTypeDlg::CQVRadarDisplayTypeDlg(QWidget* parent)
    : plat::Dialog(parent, "Multiple Radar Display Options") {
  QVBoxLayout* layout = LayoutOf(*this);
  auto* combined = new QRadioButton("Display radar ceiling obtained by combining radars");
  auto* individual = new QRadioButton("Display using colouring and style for individual radars");
  layout->addWidget(combined);
  layout->addWidget(individual);
  AddControl(idCombined, combined);
  AddControl(idIndividual, individual);
  m_pCombined = combined;
  m_pIndividual = individual;
  AddOkCancel();
}

void CQVRadarDisplayTypeDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {m_pCombined, m_pIndividual}, m_nDisplay);
}

CExcZHeightDlg::CExcZHeightDlg(QWidget* parent, const std::string& word, double minimum)
    : plat::Dialog(parent, word + " Zone Height"), m_dMinimum(minimum) {
  QVBoxLayout* layout = LayoutOf(*this);
  std::string lower = word;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  layout->addWidget(
      new QLabel(QString::fromStdString("Height of " + lower + " zone above ground level : ")));
  m_pHeight = new QLineEdit;
  layout->addWidget(m_pHeight);
  AddControl(idHeight, m_pHeight);
  AddOkCancel();
}

void CExcZHeightDlg::DoDataExchange(plat::DataExchange* dx) {
  // Cut before the exchange, so that the field shows a height already at three decimals.
  m_dHeight = ThreeDecimals(m_dHeight);
  plat::DDX_Text(dx, m_pHeight, m_dHeight);
  plat::DDV_MinMaxDouble(dx, m_dHeight, m_dMinimum, 10000.0);
  // A typed height is cut as well, but only after the exchange and range check succeed.
  if (!dx->Failed()) m_dHeight = ThreeDecimals(m_dHeight);
}
