/*
 * Edits the separation distances drawn around turbines and houses, which may be typed in metres or
 * in diameters. DoDataExchange moves and range-checks the fields, then WorkOutMetres derives the
 * rounded whole-number distances from them. Switching the unit goes through OnUseDiameters, which
 * converts the two distances so that they keep their meaning.
 */
#include "designer/ui/blocks/qvseparationdlg.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace qvdlg {

CQVSeparationDlg::CQVSeparationDlg(QWidget* parent)
    : plat::Dialog(parent, "Turbine and House Separation") {
  SetHelpId(488);
  auto* outer = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* form = new QFormLayout;
  outer->addLayout(form);
  auto check = [&](int id, const char* text) {
    auto* box = new QCheckBox;
    form->addRow(text, box);
    AddControl(id, box);
    return box;
  };
  auto edit = [&](int id, const char* text) {
    auto* line = new QLineEdit;
    form->addRow(text, line);
    AddControl(id, line);
    return line;
  };
  m_pDrawTurbines = check(4883, "Draw turbine separation ellipses :");
  m_pUseDiameters = check(4885, "Specify distances in diameters (D) :");
  m_pDownWind = edit(4880, "Downwind separation (metres or D) :");
  m_pCrossWind = edit(4881, "Crosswind separation (metres or D) :");
  m_pAngle = edit(4882, "Downwind direction (degs, 0 = north) :");
  m_pHalfSize = check(4884, "Draw ellipses at half size :");
  m_pRectangles = check(4894, "Draw as rectangles :");
  m_pUseLocal = check(4886, "Using local turbine diameter :");
  m_pDiameter = edit(4887, "Using diameter (metres) :");
  m_pDrawHouses = check(4888, "Draw separation around houses :");
  m_pHatchHouses = check(4890, "Draw hatched separation zones :");
  m_pNorth = check(4892, "Draw factored radius to the North :");
  m_pSouth = check(4893, "Draw factored radius to the South :");
  m_pPercent = edit(4891, "Using percentage factor :");
  m_pRadius = edit(4889, "Using radius (metres) :");
  // The setChecked calls in this class do not emit clicked, so putting the box right never starts
  // another conversion.
  QObject::connect(m_pUseDiameters, &QCheckBox::clicked, GetWindow(), [this] { OnUseDiameters(); });
  AddOkCancel();
}

CQVSeparationDlg::~CQVSeparationDlg() = default;

bool CQVSeparationDlg::OnInitDialog() {
  const bool ok = plat::Dialog::OnInitDialog();
  // DoDataExchange leaves this box out, so it is set by hand, along with the diameter edit that
  // depends on it.
  m_pUseDiameters->setChecked(m_bUseDiameters != 0);
  m_pDiameter->setEnabled(m_bUseDiameters != 0);
  return ok;
}

void CQVSeparationDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, m_pDrawTurbines, m_bDrawTurbines);
  plat::DDX_Text(dx, m_pDownWind, m_dDownWind);
  // The same limits apply to metres and diameters, as the number is checked in the unit it was
  // typed in.
  plat::DDV_MinMaxDouble(dx, m_dDownWind, 1.0, 100000.0);
  plat::DDX_Text(dx, m_pCrossWind, m_dCrossWind);
  plat::DDV_MinMaxDouble(dx, m_dCrossWind, 1.0, 100000.0);
  plat::DDX_Text(dx, m_pAngle, m_dAngle);
  plat::DDV_MinMaxDouble(dx, m_dAngle, 0.0, 360.0);
  plat::DDX_Check(dx, m_pHalfSize, m_bHalfSize);
  plat::DDX_Check(dx, m_pRectangles, m_bRectangles);
  plat::DDX_Check(dx, m_pUseLocal, m_bUseLocal);
  plat::DDX_Text(dx, m_pDiameter, m_dDiameter);
  // The minimum of 1 also keeps OnUseDiameters from dividing by zero.
  plat::DDV_MinMaxDouble(dx, m_dDiameter, 1.0, 10000.0);
  plat::DDX_Check(dx, m_pDrawHouses, m_bDrawHouses);
  plat::DDX_Check(dx, m_pHatchHouses, m_bHatchHouses);
  plat::DDX_Check(dx, m_pNorth, m_bNorth);
  plat::DDX_Check(dx, m_pSouth, m_bSouth);
  plat::DDX_Text(dx, m_pPercent, m_nPercent);
  plat::DDV_MinMaxInt(dx, m_nPercent, 0, 10000);
  plat::DDX_Text(dx, m_pRadius, m_nRadius);
  plat::DDV_MinMaxInt(dx, m_nRadius, 1, 10000);
  WorkOutMetres();
}

void CQVSeparationDlg::WorkOutMetres() {
  double factor = 1.0;
  // In metres the factor is 1. In diameters, 5 with a diameter of 80 gives 400; with m_bUseLocal
  // the factor is 100 whatever the diameter, so 5 gives 500.
  if (m_bUseDiameters) factor = m_bUseLocal ? 100.0 : m_dDiameter;
  // Halves round away from zero: 2.5 times 81 is 202.5 and gives 203. The largest accepted values,
  // 100000 times 10000, still fit in 32 bits.
  m_nDownWindMetres = static_cast<int32_t>(std::lround(m_dDownWind * factor));
  m_nCrossWindMetres = static_cast<int32_t>(std::lround(m_dCrossWind * factor));
}

void CQVSeparationDlg::OnUseDiameters() {
  if (!UpdateData(true)) {  // the refused field keeps the focus; nothing converts
    // The click has already flipped the box, so it is put back to the unit still in force.
    m_pUseDiameters->setChecked(m_bUseDiameters != 0);
    return;
  }
  // The flag still holds the old unit here: 5 diameters of 80 become 400 metres, and 400 metres
  // become 5 diameters. It must be flipped after the conversion.
  if (m_bUseDiameters) {
    m_dDownWind *= m_dDiameter;
    m_dCrossWind *= m_dDiameter;
  } else {
    m_dDownWind /= m_dDiameter;
    m_dCrossWind /= m_dDiameter;
  }
  m_bUseDiameters = m_bUseDiameters ? 0 : 1;
  m_pUseDiameters->setChecked(m_bUseDiameters != 0);
  m_pDiameter->setEnabled(m_bUseDiameters != 0);
  // Shows the converted numbers; without this the next store would read the old text as if it were
  // in the new unit.
  UpdateData(false);
  WorkOutMetres();
}

}  // namespace qvdlg
