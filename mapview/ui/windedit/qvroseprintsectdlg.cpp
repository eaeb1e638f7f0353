/*
 * Asks for the number of sectors per block of the rose listing, with one edit field tied to
 * m_nSectors.
 */
#include "mapview/ui/windedit/qvroseprintsectdlg.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace qvdlg {

CQVRosePrintSectDlg::CQVRosePrintSectDlg(QWidget* parent)
    : plat::Dialog(parent, "Sectors to Print") {
  SetHelpId(387);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Number of sectors across the page :"));
  m_pSectors = new QLineEdit;
  row->addWidget(m_pSectors);
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(row);
  AddControl(3871, m_pSectors);
  AddOkCancel();
}

void CQVRosePrintSectDlg::DoDataExchange(plat::DataExchange* dx) {
  // The range check tests m_nSectors, so it has to follow the transfer that fills it from the
  // field.
  plat::DDX_Text(dx, m_pSectors, m_nSectors);
  plat::DDV_MinMaxInt(dx, m_nSectors, 1, 36);
}

}  // namespace qvdlg
