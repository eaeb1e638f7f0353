/*
 * Lets the user overwrite fitted gradients and intercepts in a fixed grid of 36 sector rows.
 * EditFits copies the caller's vectors into the dialog's arrays, runs it, and copies them back
 * only on OK. The row count set there decides which rows are exchanged and which are merely shown,
 * so it must be set before the dialog runs.
 */
#include "windanalysis/ui/gradandintdlg.h"

#include "platform/messagebox.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

CQVGradAndIntDlg::CQVGradAndIntDlg(QWidget* parent) : plat::Dialog(parent, "Gradient and Intercept") {
  m_gradient.fill(1.0);
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  layout->addWidget(new QLabel("Modify calculated gradient and intercept of the correlation if desired."));
  auto* grid = new QGridLayout;
  // Three column pairs of 12 sectors each.
  for (int pair = 0; pair < 3; ++pair) {
    grid->addWidget(new QLabel("Gradient"), 0, pair * 3 + 1);
    grid->addWidget(new QLabel("Intercept"), 0, pair * 3 + 2);
  }
  for (int k = 0; k < kRows; ++k) {
    // Sectors run down a column pair, then on to the next: k = 14 (sector 15) gives pair 1, row 3,
    // with its label in grid column 3 and its edits in 4 and 5.
    const int pair = k / 12, row = 1 + k % 12;
    grid->addWidget(new QLabel(QString::fromStdString("Sector " + std::to_string(k + 1))), row, pair * 3);
    m_pGradient[k] = new QLineEdit;
    m_pIntercept[k] = new QLineEdit;
    AddControl(kGradientBase + k + 1, m_pGradient[k]);
    AddControl(kInterceptBase + k + 1, m_pIntercept[k]);
    grid->addWidget(m_pGradient[k], row, pair * 3 + 1);
    grid->addWidget(m_pIntercept[k], row, pair * 3 + 2);
  }
  layout->addLayout(grid);
  AddOkCancel();
}

CQVGradAndIntDlg::~CQVGradAndIntDlg() = default;

bool CQVGradAndIntDlg::OnInitDialog() {
  const bool ok = plat::Dialog::OnInitDialog();
  for (int k = 0; k < kRows; ++k) {
    if (k < m_nRows) continue;
    // Rows beyond the sectors keep the construction's 1 and 0, disabled.
    m_pGradient[k]->setText("1");
    m_pIntercept[k]->setText("0");
    m_pGradient[k]->setEnabled(false);
    m_pIntercept[k]->setEnabled(false);
  }
  return ok;
}

void CQVGradAndIntDlg::DoDataExchange(plat::DataExchange* dx) {
  // The clamp keeps the loop inside the arrays for any row count. Disabled rows are not exchanged,
  // so their texts do not reach the arrays.
  for (int k = 0; k < std::clamp(m_nRows, 0, kRows); ++k) {
    dx->PrepareCtrl(m_pIntercept[k]);
    plat::DDX_Text(dx, m_pIntercept[k], m_intercept[k]);
    dx->PrepareCtrl(m_pGradient[k]);
    plat::DDX_Text(dx, m_pGradient[k], m_gradient[k]);
  }
}

bool CQVGradAndIntDlg::EditFits(QWidget* parent, std::vector<double>& gradients,
                                std::vector<double>& intercepts) {
  CQVGradAndIntDlg dlg(parent);
  // The shorter vector and the 36 rows both limit the edit; entries beyond n keep their values
  // even after OK.
  const size_t n = std::min({gradients.size(), intercepts.size(), static_cast<size_t>(kRows)});
  dlg.m_nRows = static_cast<int32_t>(n);
  for (size_t k = 0; k < n; ++k) {
    dlg.m_gradient[k] = gradients[k];
    dlg.m_intercept[k] = intercepts[k];
  }
  if (dlg.DoModal() != plat::IdOk) return false;
  for (size_t k = 0; k < n; ++k) {
    gradients[k] = dlg.m_gradient[k];
    intercepts[k] = dlg.m_intercept[k];
  }
  return true;
}
