/*
 * Looks up an identifier typed by the user in a list supplied by the caller and hands back the
 * position of the object found. The caller sets m_pList and m_nKind before the dialog runs; the
 * kind only picks the label, while the list decides what can be found. The search is part of the
 * field exchange, so a miss is refused like any invalid entry, and m_nEasting and m_nNorthing are
 * set only on a match.
 */
#include "designer/ui/layout/qvgotodlg.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/location.h"
#include "designer/ui/dialogs/fieldcheck.h"
#include "platform/ui/drawing/text.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace qvdlg {

CQVGoToDlg::CQVGoToDlg(QWidget* parent) : plat::Dialog(parent, "Go To") {
  SetHelpId(491);
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* row = new QHBoxLayout;
  m_pKindLabel = new QLabel("Identifier :");
  m_pIdent = new QLineEdit;
  row->addWidget(m_pKindLabel);
  row->addWidget(m_pIdent);
  layout->addLayout(row);
  AddControl(4901, m_pIdent);
  AddControl(4902, m_pKindLabel);
  AddOkCancel();
}

CQVGoToDlg::~CQVGoToDlg() = default;

// Kind 9 and mode 0 have no text, and the empty result makes OnInitDialog keep the general
// "Identifier :" label.
std::string CQVGoToDlg::KindLabel(int32_t kind) {
  switch (kind) {
    case 1: return "Turbine identifier :";
    case 2: return "Anemometer identifier :";
    case 3: return "House identifier :";
    case 4: return "Feature :";
    case 5: return "Boundary :";
    case 6: return "Viewpoint identifier :";
    case 7: return "Locator identifier :";
    case 8: return "Target identifier :";
    case 10: return "Text box identifier :";
    default: return {};
  }
}

bool CQVGoToDlg::OnInitDialog() {
  const std::string label = KindLabel(m_nKind);
  if (!label.empty()) m_pKindLabel->setText(plat::ToQString(label));
  return plat::Dialog::OnInitDialog();
}

void CQVGoToDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pIdent, m_nIdent);
  plat::DDV_MinMaxInt(dx, m_nIdent, 1, 100000);
  // Filling the controls ends here, as does a store whose number is malformed or outside 1 to
  // 100000.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  int32_t largest = 0;
  const int count = m_pList ? m_pList->GetCount() : 0;
  // Positions run from 1 to the count; a null list counts as empty.
  for (int n = 1; n <= count; ++n) {
    const CLocation* loc = m_pList->GetAt(n);
    if (!loc) continue;
    if (loc->m_nIdent == m_nIdent) {
      m_nEasting = loc->m_nEasting;
      m_nNorthing = loc->m_nNorthing;
      return;
    }
    largest = std::max(largest, loc->m_nIdent);
  }
  // With identifiers 3 and 7, entering 9 reports the maximum 7, while 5 falls through to "not
  // found". An empty list reports a maximum of 0.
  if (largest < m_nIdent)
    return RefuseField(dx, m_pIdent, "Maximum identifier value is " + std::to_string(largest));
  RefuseField(dx, m_pIdent, "Identifier not found");
}

}  // namespace qvdlg
