/*
 * Holds two checkbox dialogs over the same three kinds of output, whose order is shared by the
 * labels, control ids and arrays. The first shows a pair of file names for each kind, taken from
 * m_names, which the caller fills before the dialog initialises. The second looks for a run's
 * stored output and offers only the kinds it finds. Both prepare their controls before calling the
 * base OnInitDialog.
 */
#include "windflow/ui/qvoutputdlg.h"

#include "windflow/qvanalysischecks.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const char* const kKinds[3] = {"Wind speeds (m/s)", "Energy density (Watts / m2)", "Turbine energy yield (GWh)"};

}  // namespace

CQVOutputDlg::CQVOutputDlg(QWidget* parent) : plat::Dialog(parent, "Output Data") {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  layout->addWidget(new QLabel("Select the output files that you want created.\nThe present analysis settings will be used."));
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Data file created"), 0, 2);
  for (int k = 0; k < 3; ++k) {
    m_pChoice[k] = new QCheckBox(kKinds[k]);
    AddControl(idcSpeed + k, m_pChoice[k]);
    // Each kind takes two grid rows below the heading, with its box spanning both. For k = 2 these
    // are rows 5 and 6, and the names are m_pName[4] and m_pName[5] with ids 3548 and 3549.
    grid->addWidget(m_pChoice[k], 1 + 2 * k, 0, 2, 1);
    for (int m = 0; m < 2; ++m) {
      grid->addWidget(new QLabel(m == 0 ? "By direction : " : "Mean data : "), 1 + 2 * k + m, 1);
      m_pName[2 * k + m] = new QLabel;
      AddControl(idcFirstName + 2 * k + m, m_pName[2 * k + m]);
      grid->addWidget(m_pName[2 * k + m], 1 + 2 * k + m, 2);
    }
  }
  layout->addLayout(grid);
  layout->addWidget(new QLabel("Turbine energy yield is only available if a turbine file has been specified in the analysis data."));
  AddOkCancel();
}

bool CQVOutputDlg::OnInitDialog() {
  // Only the displayed text is cut to 260 characters; m_names keeps the full names for the test
  // below.
  for (int k = 0; k < 6; ++k) m_pName[k]->setText(QString::fromStdString(m_names[static_cast<size_t>(k)].substr(0, 260)));
  // Energy output needs a turbine file, which the names show.
  const bool energy = OutputEnergyEnabled(m_names);
  m_pChoice[2]->setEnabled(energy);
  m_pName[4]->setEnabled(energy);
  m_pName[5]->setEnabled(energy);
  return plat::Dialog::OnInitDialog();
}

void CQVOutputDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, m_pChoice[0], m_bSpeed);
  plat::DDX_Check(dx, m_pChoice[1], m_bWatts);
  plat::DDX_Check(dx, m_pChoice[2], m_bEnergy);
}

CQVOutputCheckDlg::CQVOutputCheckDlg(const std::string& resultsFolder, const std::string& runName, QWidget* parent)
    : plat::Dialog(parent, "Output File Check"), m_strFolder(resultsFolder), m_strRun(runName) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  for (int k = 0; k < 3; ++k) {
    m_pLabel[k] = new QLabel(kKinds[k]);
    AddControl(idcFirstLabel + k, m_pLabel[k]);
    m_pUse[k] = new QCheckBox("Use :");
    m_pUse[k]->setLayoutDirection(Qt::RightToLeft);  // the text on the left of the box
    AddControl(idcUseSpeed + k, m_pUse[k]);
    grid->addWidget(m_pLabel[k], k, 0);
    grid->addWidget(m_pUse[k], k, 1);
  }
  layout->addLayout(grid);
  AddOkCancel();
}

bool CQVOutputCheckDlg::OnInitDialog() {
  // A kind whose pair of files is not complete cannot be used.
  const CQVOutputUse found = CheckExistingOutput(m_strFolder, m_strRun);
  for (size_t k = 0; k < 3; ++k) {
    // The value itself is cleared as well as the box disabled, so the default of 1 does not
    // survive for a kind that cannot be used. Kinds that were found keep the caller's value.
    if (!found.enabled[k]) m_use[k] = 0;
    m_pUse[k]->setEnabled(found.enabled[k]);
    m_pLabel[k]->setEnabled(found.enabled[k]);
  }
  return plat::Dialog::OnInitDialog();
}

void CQVOutputCheckDlg::DoDataExchange(plat::DataExchange* dx) {
  for (size_t k = 0; k < 3; ++k) plat::DDX_Check(dx, m_pUse[k], m_use[k]);
}
