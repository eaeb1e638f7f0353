/*
 * Edits a prefix string through a column of one-character boxes. m_strPrefix is the master copy:
 * loading splits it into m_boxes and the widgets, and storing reads the widgets back and rebuilds
 * it. The two command buttons replace the string and load it again, so they share the path used
 * when the dialog opens.
 */
#include "designer/ui/project/qvprefixdialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvdlg {
namespace {

// The order is part of the data: the label at index i names box i, which holds position i + 1 of
// the prefix string.
const char* const kPrefixLabels[kPrefixKinds] = {"Layout data :",
                                                 "Feature data :",
                                                 "Wind rose data :",
                                                 "Wind step data : ",
                                                 "Energy yield run file :",
                                                 "Optimisation run file : ",
                                                 "Wind flow run file :",
                                                 "Wind analysis run file :",
                                                 "ZVI run file :",
                                                 "Photomontage run file :",
                                                 "Shadow flicker run file :",
                                                 "Quorvane 3D run file :",
                                                 "Terrain run file :",
                                                 "Radar run file :"};

}  // namespace

CQVPrefixDialog::CQVPrefixDialog(QWidget* parent) : plat::Dialog(parent, "File Name Prefixes") {
  SetHelpId(462);
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  auto* grid = new QGridLayout;
  for (int i = 0; i < kPrefixKinds; ++i) {
    auto* label = new QLabel(kPrefixLabels[i]);
    auto* box = new QLineEdit;
    box->setMaxLength(1);
    box->setFixedWidth(32);
    // Prefixes are upper case whatever is typed.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& t) {
      // Qt does not emit textEdited for setText, so this correction does not call itself again.
      if (t != t.toUpper()) box->setText(t.toUpper());
    });
    m_pBoxes[static_cast<size_t>(i)] = box;
    grid->addWidget(label, i, 0);
    grid->addWidget(box, i, 1);
    // Row 0 gets 4621 and row 13 gets 4634, which stays below the button and check box identifiers
    // 4638 and 4639.
    AddControl(4621 + i, box);
    // No member keeps the label, so OnInitDialog finds it by this name.
    if (i == 1) label->setObjectName("featureLabel");
  }
  layout->addLayout(grid);
  m_pUseForAll = new QCheckBox("Use for all new projects");
  layout->addWidget(m_pUseForAll);
  AddControl(4639, m_pUseForAll);
  layout->addWidget(AddCommandButton(4620, "Defaults", [this] { OnDefaults(); }));
  layout->addWidget(AddCommandButton(4638, "Clear All", [this] { OnClearAll(); }));
  AddOkCancel();
}

CQVPrefixDialog::~CQVPrefixDialog() = default;

bool CQVPrefixDialog::OnInitDialog() {
  plat::Dialog::OnInitDialog();
  // Feature files take no automatic names: the box and its label are hidden.
  m_pBoxes[1]->hide();
  if (QWidget* label = GetWindow()->findChild<QWidget*>("featureLabel")) label->hide();
  return true;
}

void CQVPrefixDialog::DoDataExchange(plat::DataExchange* dx) {
  if (!dx->m_bSaveAndValidate)
    for (int i = 0; i < kPrefixKinds; ++i)
      m_boxes[static_cast<size_t>(i)] = PrefixBoxText(m_strPrefix, i + 1);
  for (int i = 0; i < kPrefixKinds; ++i) {
    plat::DDX_Text(dx, m_pBoxes[static_cast<size_t>(i)], m_boxes[static_cast<size_t>(i)]);
    plat::DDV_MaxChars(dx, m_boxes[static_cast<size_t>(i)], 1);
  }
  plat::DDX_Check(dx, m_pUseForAll, m_bUseForAll);
  // A failed check leaves m_strPrefix as it was. The hidden feature box is loaded and read back
  // like the others, so its character survives the rebuild.
  if (dx->m_bSaveAndValidate && !dx->Failed()) m_strPrefix = BuildFilePrefix(m_boxes);
}

// Changes m_strPrefix at once, even if the dialog is cancelled later, so a caller must take the
// string only after OK.
void CQVPrefixDialog::OnDefaults() {
  m_strPrefix = DefaultFilePrefix();
  UpdateData(false);
}

void CQVPrefixDialog::OnClearAll() {
  m_strPrefix = ClearedFilePrefix();
  UpdateData(false);
}

}  // namespace qvdlg
