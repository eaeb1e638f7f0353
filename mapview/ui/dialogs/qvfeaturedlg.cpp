/*
 * Translates between a stored feature description (feature code, packed style, style colour, fill
 * type) and the working values a user edits. OnInitDialog derives the kind, the combo entry and
 * the unpacked style; RunLineStyle and RunAreaStyle change the working values; OnOK writes the
 * description back from the entry chosen. The tables, the combo entries and the arithmetic in
 * OnInitDialog depend on one shared order, with entry 0 for "Custom", so they have to change
 * together.
 */
#include "mapview/ui/dialogs/qvfeaturedlg.h"

#include "foundation/ui/styles/areaattribdialog.h"
#include "foundation/ui/styles/lineattribdialog.h"
#include "platform/messagebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QRadioButton>

namespace qvdlg {
namespace {

struct FeatureType {
  const char* name;
  int32_t code;
};
// Entry n of the combo has code 10 + n; OnInitDialog finds the entry by subtracting 10 instead of
// searching here.
constexpr FeatureType kFeatureLines[] = {
    {"Motorway", 11}, {"Major road", 12}, {"Secondary road", 13}, {"Minor road", 14},
    {"Track", 15},    {"Footpath", 16},   {"Fence", 17},          {"Boundary", 18},
    {"Railway", 19},  {"River", 20}};
// OnInitDialog computes the entry from the hundreds of the code, so a new row must also fit that
// arithmetic.
constexpr FeatureType kFeatureRegions[] = {
    {"Urban", 1100}, {"Woodland", 1200}, {"Water", 2000}, {"Sand", 2100}, {"Mud", 2200}};

template <size_t N>
void FillFeatureCombo(QComboBox* combo, const FeatureType (&types)[N]) {
  // Goes first so that table row i becomes entry i + 1.
  combo->addItem("Custom");
  for (const FeatureType& t : types) combo->addItem(t.name);
  // Adding the first item to an empty combo selects it; -1 undoes that, so that nothing counts as
  // chosen yet.
  combo->setCurrentIndex(-1);
}

}  // namespace

// Entry 0 and entries out of range give 0, the code of a custom feature. The limit is written out
// and has to match the table's length.
int32_t CQVFeatureDlg::LineCode(int entry) {
  return entry >= 1 && entry <= 10 ? kFeatureLines[entry - 1].code : 0;
}

int32_t CQVFeatureDlg::RegionCode(int entry) {
  return entry >= 1 && entry <= 5 ? kFeatureRegions[entry - 1].code : 0;
}

CQVFeatureDlg::CQVFeatureDlg(QWidget* parent) : plat::Dialog(parent, "Line / Region Type") {
  SetHelpId(330);
  m_pLineButton = new QRadioButton("Line");
  m_pRegionButton = new QRadioButton("Region");
  m_pLineCombo = new QComboBox;
  m_pRegionCombo = new QComboBox;
  FillFeatureCombo(m_pLineCombo, kFeatureLines);
  FillFeatureCombo(m_pRegionCombo, kFeatureRegions);
  m_pUseForAll = new QCheckBox("Use for all contours");
  auto* grid = new QGridLayout;
  grid->addWidget(m_pLineButton, 0, 0);
  grid->addWidget(m_pLineCombo, 0, 1);
  grid->addWidget(m_pRegionButton, 1, 0);
  grid->addWidget(m_pRegionCombo, 1, 1);
  grid->addWidget(m_pUseForAll, 2, 0, 1, 2);
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(grid);
  AddControl(idLineCombo, m_pLineCombo);
  AddControl(idRegionCombo, m_pRegionCombo);
  AddControl(idLine, m_pLineButton);
  AddControl(idRegion, m_pRegionButton);
  AddControl(idUseForAll, m_pUseForAll);
  AddOkCancel();
  QDialog* w = GetWindow();
  // clicked and activated report user actions only, so the setChecked and setCurrentIndex calls
  // made in this class start no handler. activated also fires when the current entry is picked
  // again, which lets "Custom" reopen its style dialog.
  QObject::connect(m_pLineButton, &QRadioButton::clicked, w, [this] { SetKind(kindLine); });
  QObject::connect(m_pRegionButton, &QRadioButton::clicked, w, [this] { SetKind(kindRegion); });
  QObject::connect(m_pLineCombo, &QComboBox::activated, w,
                   [this](int entry) { OnLineSelected(entry); });
  QObject::connect(m_pRegionCombo, &QComboBox::activated, w,
                   [this](int entry) { OnRegionSelected(entry); });
}

// Leaves the fill type to the caller. Code 0 then sends OnInitDialog into its custom branch, where
// that fill type decides the kind: 257 gives a region, 0 a line.
void CQVFeatureDlg::ResetCustomAttributes() {
  m_crFillColour = 0;
  m_nOutlineDrawn = 0;
  m_nOutlineType = 0;
  m_nOutlineWidth = 1;
  m_nLineType = 0;
  m_nLineWidth = 1;
  m_crLineColour = 0;
  m_nFeatureCode = 0;
}

bool CQVFeatureDlg::OnInitDialog() {
  // A feature of a kind that is not allowed (a custom one by its fill type) starts as a
  // custom feature of the allowed kind.
  const bool isRegion = m_nFeatureCode >= 100 || (m_nFeatureCode == 0 && m_nFillType > 0);
  if (m_nAllowedKinds == allowRegions && !isRegion && m_nFeatureCode >= 0) {
    m_nKind = kindRegion;
    m_nFillType = 257;
    ResetCustomAttributes();
  } else if (m_nAllowedKinds == allowLines && isRegion) {
    m_nKind = kindLine;
    m_nFillType = 0;
    ResetCustomAttributes();
  }
  if (m_nFeatureCode == 0) {
    m_nKind = m_nFillType > 0 ? kindRegion : kindLine;
    // Undoes PackStyle: bit 0 is the flag, the next seven bits the type, the rest the width. Width
    // 2 and type 3 pack to 519; 519 >> 8 is 2, and 259 & 127 is 3.
    const int32_t width = m_nPackedStyle >> 8, type = (m_nPackedStyle >> 1) & 127;
    if (m_nKind == kindRegion) {
      // Packed styles are always odd, so 0 can stand for "no outline".
      m_nOutlineDrawn = m_nPackedStyle > 0 ? 1 : 0;
      m_nOutlineWidth = width;
      m_nOutlineType = type;
      m_crOutlineColour = m_crStyleColour;
    }
    m_nLineWidth = width;
    m_nLineType = type;
    m_crLineColour = m_crStyleColour;
    m_nSelection = 0;
  } else if (m_nFeatureCode >= 100) {
    m_nKind = kindRegion;
    // Maps the hundreds to an entry by closing the gap between 12 and 20: 1200 gives 12 - 10 = 2,
    // 2000 gives 20 - 7 - 10 = 3, 2200 gives 5. Codes below 1000 would come out negative and fall
    // to entry 0.
    int32_t s = m_nFeatureCode / 100;
    if (s > 19) s -= 7;
    s -= 10;
    m_nSelection = s < 0 ? 0 : s;
  } else {
    m_nKind = kindLine;
    m_nSelection = m_nFeatureCode - 10;
  }
  plat::Dialog::OnInitDialog();
  m_pLineButton->setEnabled(m_nAllowedKinds != allowRegions);
  m_pRegionButton->setEnabled(m_nAllowedKinds != allowLines);
  QComboBox* chosen = m_nKind == kindRegion ? m_pRegionCombo : m_pLineCombo;
  // A code with no matching entry, such as 50 (entry 40) or a negative one, leaves the box empty,
  // and OnOK then asks for a choice.
  chosen->setCurrentIndex(m_nSelection >= 0 && m_nSelection < chosen->count() ? m_nSelection : -1);
  m_pUseForAll->setVisible(m_nShowUseForAll != 0);
  UpdateKindControls();
  return true;
}

// The combos are not exchanged here; OnOK reads the one that belongs to the kind.
void CQVFeatureDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {m_pLineButton, m_pRegionButton}, m_nKind);
  plat::DDX_Check(dx, m_pUseForAll, m_nUseForAll);
}

void CQVFeatureDlg::UpdateKindControls() {
  m_pLineButton->setChecked(m_nKind == kindLine);
  m_pRegionButton->setChecked(m_nKind == kindRegion);
  m_pLineCombo->setEnabled(m_nKind == kindLine);
  m_pRegionCombo->setEnabled(m_nKind == kindRegion);
}

// Any value other than kindRegion counts as a line.
void CQVFeatureDlg::SetKind(int32_t kind) {
  m_nKind = kind == kindRegion ? kindRegion : kindLine;
  UpdateKindControls();
}

// A built-in entry needs no action now, as OnOK reads the combo.
void CQVFeatureDlg::OnLineSelected(int entry) {
  if (entry == 0) RunLineStyle();
}

void CQVFeatureDlg::OnRegionSelected(int entry) {
  if (entry == 0) RunAreaStyle();
}

// Works on the unpacked values; they reach the packed style only in OnOK, so cancelling the outer
// dialog leaves that style as it was.
void CQVFeatureDlg::RunLineStyle() {
  CLineAttribDialog dlg(GetWindow());
  dlg.m_nLineType = m_nLineType;
  dlg.m_nLineWidth = m_nLineWidth;
  dlg.m_crColour = m_crLineColour;
  if (dlg.DoModal() != plat::IdOk) return;
  m_nLineType = dlg.m_nLineType;
  m_nLineWidth = dlg.m_nLineWidth;
  m_crLineColour = dlg.m_crColour;
}

void CQVFeatureDlg::RunAreaStyle() {
  CAreaAttribDialog dlg(GetWindow());
  dlg.m_nAreaStyle = m_nFillType;
  dlg.m_crAreaColour = m_crFillColour;
  dlg.m_bBorder = m_nOutlineDrawn != 0;
  dlg.m_nBorderType = m_nOutlineType;
  dlg.m_nBorderWidth = m_nOutlineWidth;
  dlg.m_crBorderColour = m_crOutlineColour;
  if (dlg.DoModal() != plat::IdOk) return;
  m_nFillType = dlg.m_nAreaStyle;
  m_crFillColour = dlg.m_crAreaColour;
  m_nOutlineDrawn = dlg.m_bBorder ? 1 : 0;
  m_nOutlineType = dlg.m_nBorderType;
  m_nOutlineWidth = dlg.m_nBorderWidth;
  m_crOutlineColour = dlg.m_crBorderColour;
}

void CQVFeatureDlg::OnOK() {
  if (!UpdateData(true)) return;
  if (m_nKind == kindRegion) {
    const int entry = m_pRegionCombo->currentIndex();
    if (entry < 0) {
      plat::MessageBox("Please select a region type");
      m_pRegionCombo->setFocus();
      return;
    }
    if (entry > 0) {
      m_nFeatureCode = RegionCode(entry);
      m_nPackedStyle = 0;
      m_crStyleColour = 0;
      // A positive fill type marks a region, 0 a line.
      m_nFillType = 1;
      m_crFillColour = 0;
    } else {
      m_nFeatureCode = 0;
      // The fill type and colour stay as the area style dialog left them; only the outline is
      // packed, with 0 when it is not drawn.
      m_nPackedStyle = m_nOutlineDrawn ? PackStyle(m_nOutlineWidth, m_nOutlineType) : 0;
      m_crStyleColour = m_crOutlineColour;
    }
    m_nSelection = entry;
  } else {
    const int entry = m_pLineCombo->currentIndex();
    if (entry < 0) {
      plat::MessageBox("Please select a line type");
      m_pLineCombo->setFocus();
      return;
    }
    // With code 0 this is the only sign that a custom feature is a line when OnInitDialog reads it
    // again.
    m_nFillType = 0;
    if (entry > 0) {
      m_nFeatureCode = LineCode(entry);
      // Equals PackStyle(0, 0): the flag bit alone, with no custom width or type.
      m_nPackedStyle = 1;
      m_crStyleColour = 0;
    } else {
      m_nFeatureCode = 0;
      m_nPackedStyle = PackStyle(m_nLineWidth, m_nLineType);
      m_crStyleColour = m_crLineColour;
    }
    m_crFillColour = 0;
    m_nSelection = entry;
  }
  EndDialog(plat::IdOk);
}

}  // namespace qvdlg
