/*
 * Builds a small dialog of check boxes over three int flags; the flags set before DoModal become
 * the ticks, and OK writes the ticks back into them.
 */
#include "terrain/ui/contourconfigsavedlg.h"

#include <QCheckBox>
#include <QDialog>
#include <QLayout>

namespace qvdlg {

CContourConfigSaveDlg::CContourConfigSaveDlg(QWidget* parent)
    : plat::Dialog(parent, "Configuration Save Options") {
  m_pLines = new QCheckBox("Contour line specification");
  m_pShading = new QCheckBox("Contour shading specification");
  m_pRelief = new QCheckBox("Contour relief specification");
  // Hidden and disabled, yet still registered and exchanged, so m_bRelief comes back as it was
  // set.
  m_pRelief->hide();
  m_pRelief->setEnabled(false);
  for (QCheckBox* box : {m_pLines, m_pShading, m_pRelief}) GetWindow()->layout()->addWidget(box);
  AddControl(6111, m_pLines);
  AddControl(6112, m_pShading);
  AddControl(6113, m_pRelief);
  AddOkCancel();
}

void CContourConfigSaveDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Check(dx, m_pLines, m_bLines);
  plat::DDX_Check(dx, m_pShading, m_bShading);
  plat::DDX_Check(dx, m_pRelief, m_bRelief);
}

}  // namespace qvdlg
