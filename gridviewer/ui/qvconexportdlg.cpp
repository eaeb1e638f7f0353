/*
 * Asks for the output file, title, format and default roughness of a contour export. OnInitDialog
 * fills the controls from the members and the caller's table, and the radio buttons and OnBrowse
 * keep m_nOutputType and m_strFileName up to date while the dialog is open. OnOK checks that a
 * file was chosen and writes the selected roughness into the first entry of the table.
 */
#include "gridviewer/ui/qvconexportdlg.h"

#include "gridviewer/contourexport.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <system_error>

// The table stays the caller's and is changed by OnOK, so it must outlive the dialog. It may be
// null.
CQVConExportDlg::CQVConExportDlg(std::vector<EdgeValue>* table, double scale, QWidget* parent)
    : plat::Dialog(parent, "Contour File Export"), m_pTable(table), m_dScale(scale) {
  auto* form = new QFormLayout;
  static_cast<QBoxLayout*>(GetWindow()->layout())->addLayout(form);
  auto* name = new QLineEdit;
  name->setReadOnly(true);
  name->setMaxLength(260);
  AddControl(IDC_FILENAME, name);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(name, 1);
  fileRow->addWidget(AddCommandButton(IDC_BROWSE, "Browse", [this] { OnBrowse(); }));
  form->addRow("Output file :", fileRow);
  auto* title = new QLineEdit;
  title->setMaxLength(260);
  AddControl(IDC_TITLE, title);
  form->addRow("File title :", title);
  m_pOwn = new QRadioButton("Quorvane height data (*.CTH)");
  m_pWasp = new QRadioButton("WAsP contour data (*.MAP)");
  AddControl(IDC_OWNDATA, m_pOwn);
  AddControl(IDC_WASPDATA, m_pWasp);
  form->addRow(m_pOwn);
  form->addRow(m_pWasp);
  // clicked comes from the user, not from setChecked, so filling the dialog does not run this.
  // With the window as context, the connection ends when the window goes.
  QObject::connect(m_pOwn, &QRadioButton::clicked, GetWindow(), [this] {
    m_nOutputType = 0;
    UpdateDefaultEnabled();
  });
  QObject::connect(m_pWasp, &QRadioButton::clicked, GetWindow(), [this] {
    m_nOutputType = 1;
    UpdateDefaultEnabled();
  });
  m_pDefault = new QComboBox;
  AddControl(IDC_DEFAULT, m_pDefault);
  auto* defaultRow = new QHBoxLayout;
  defaultRow->addWidget(m_pDefault, 1);
  defaultRow->addWidget(new QLabel("m"));
  form->addRow("Default roughness : ", defaultRow);
  AddOkCancel();
}

CQVConExportDlg::~CQVConExportDlg() = default;

bool CQVConExportDlg::OnInitDialog() {
  m_pOwn->setText(m_bRoughness ? "Quorvane roughness data (*.CTR)"
                               : "Quorvane height data (*.CTH)");
  // Any value but 1 becomes 0, so one of the two buttons always matches.
  if (m_nOutputType != 1) m_nOutputType = 0;
  m_pDefault->clear();
  if (m_bRoughness && m_pTable && !m_pTable->empty()) {
    // A scale of 0 would divide by zero and is taken as 1. A stored value of 300 at a scale of
    // 1000 is listed as 0.3000.
    const double scale = m_dScale != 0 ? m_dScale : 1.0;
    for (const EdgeValue& e : *m_pTable) {
      char text[64];
      std::snprintf(text, sizeof text, "%.4lf", e.value / scale);
      m_pDefault->addItem(QString::fromLatin1(text));
    }
  } else {
    m_pDefault->addItem("0.0");
  }
  m_pDefault->setCurrentIndex(0);
  const bool ok = plat::Dialog::OnInitDialog();
  UpdateDefaultEnabled();
  return ok;
}

// The default can be chosen only for roughness in the first format, so this runs again whenever
// the format changes.
void CQVConExportDlg::UpdateDefaultEnabled() {
  m_pDefault->setEnabled(m_nOutputType == 0 && m_bRoughness);
}

void CQVConExportDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Text(dx, GetDlgItem(IDC_FILENAME), m_strFileName);
  plat::DDX_Text(dx, GetDlgItem(IDC_TITLE), m_strTitle);
  plat::DDV_MaxChars(dx, m_strTitle, 260);
  plat::DDX_Radio(dx, {m_pOwn, m_pWasp}, m_nOutputType);
}

void CQVConExportDlg::OnBrowse() {
  // Brings the members up to date first, since the filter and extension below depend on
  // m_nOutputType.
  UpdateData(true);
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.mustExist = false;
  request.confirmOverwrite = true;
  std::error_code ec;
  // With an error code current_path does not throw; on failure the folder is just empty.
  request.initialFolder = std::filesystem::current_path(ec).string();
  if (m_nOutputType == 1) {
    request.filter = "WAsP Contour Data (*.MAP)|*.MAP||";
    request.defaultExtension = "MAP";
  } else if (m_bRoughness) {
    request.filter = "Quorvane Roughness Data (*.CTR)|*.CTR||";
    request.defaultExtension = "CTR";
  } else {
    request.filter = "Quorvane Height Data (*.CTH)|*.CTH||";
    request.defaultExtension = "CTH";
  }
  const std::optional<std::string> chosen = plat::ChooseFile(request);
  // Cancelling keeps the file name chosen before.
  if (!chosen) return;
  m_strFileName = *chosen;
  SetDlgItemText(IDC_FILENAME, m_strFileName);
}

void CQVConExportDlg::OnOK() {
  // When the exchange refuses an entry, the dialog stays open.
  if (!UpdateData(true)) return;
  if (m_strFileName.empty()) {
    plat::MessageBox("Please select an output file");
    GetDlgItem(IDC_FILENAME)->setFocus();
    return;
  }
  // The list was filled in table order, so its index is also the table's: choosing the third entry
  // gives 2, and the value of entry 2 is copied over that of entry 0. Index 0 needs no copy, and
  // -1 means no selection. Only value is copied; the rest of entry 0 stays.
  const int sel = m_pDefault->currentIndex();
  if (m_pTable && sel > 0 && static_cast<size_t>(sel) < m_pTable->size())
    (*m_pTable)[0].value = (*m_pTable)[static_cast<size_t>(sel)].value;
  EndDialog(plat::IdOk);
}
