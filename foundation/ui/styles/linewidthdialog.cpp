/*
 * Asks for a whole number of points and applies a choice from a width list to a caller's variable.
 * ApplyWidthChoice handles the plain entries itself and runs the dialog just for the custom one.
 */
#include "foundation/ui/styles/linewidthdialog.h"

#include "foundation/ui/styles/linewidthcombobox.h"
#include "platform/messagebox.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace qvdlg {

CLineWidthDialog::CLineWidthDialog(QWidget* parent) : plat::Dialog(parent, "Line Width") {
  auto* row = new QHBoxLayout;
  m_pWidth = new QLineEdit;
  row->addWidget(new QLabel("Line width (points) : "));
  row->addWidget(m_pWidth);
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(row);
  AddControl(2091, m_pWidth);
  AddOkCancel();
}

void CLineWidthDialog::DoDataExchange(plat::DataExchange* dx) {
  // On saving, the text must reach m_nWidth before the range check can test it.
  plat::DDX_Text(dx, m_pWidth, m_nWidth);
  plat::DDV_MinMaxInt(dx, m_nWidth, 0, 144);
}

void CLineWidthDialog::ApplyWidthChoice(int entry, int32_t& width, QWidget* parent) {
  if (entry >= 0 && entry < CLineWidthComboBox::customEntry) {
    width = entry + 1;
  } else if (entry == CLineWidthComboBox::customEntry) {
    CLineWidthDialog dlg(parent);
    dlg.m_nWidth = width < 1 ? 0 : width;
    // Cancelling leaves the caller's width as it was.
    if (dlg.DoModal() == plat::IdOk) width = dlg.m_nWidth;
  }
}

}  // namespace qvdlg
