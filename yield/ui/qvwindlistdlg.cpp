/*
 * Collects the options for the wind distribution listing and for the files made from it. The
 * constructor lays out the controls and connects them to Enable, which follows the turbine and
 * export choices, and ShowIdent, which turns a turbine number into the layout's identifier.
 * OnInitDialog fixes two options that have no control here before the base class starts the
 * dialog, then brings the dependent fields up to date. DoDataExchange moves the remaining choices
 * to and from m_options and gives up early on a bad turbine number.
 */
#include "yield/ui/qvwindlistdlg.h"

#include "datadocs/layout/layout.h"
#include "platform/messagebox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CQVWindListDlg::CQVWindListDlg(int32_t turbines, const CLayout* group, QWidget* parent)
    : plat::Dialog(parent, "Wind Distribution Output"), m_nTurbines(turbines), m_pGroup(group) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  // Handles exactly two buttons per call. The turbine pair and the format pair each get their own
  // group, so choosing a file format leaves the turbine choice alone.
  auto radios = [&](QAbstractButton** out, int id0, int id1, const char* a, const char* b, QLayout* to) {
    auto* g = new QButtonGroup(GetWindow());
    out[0] = new QRadioButton(a);
    out[1] = new QRadioButton(b);
    for (int k = 0; k < 2; ++k) {
      AddControl(k == 0 ? id0 : id1, out[k]);
      g->addButton(out[k]);
      to->addWidget(out[k]);
      QObject::connect(out[k], &QAbstractButton::clicked, [this] { Enable(); });
    }
  };
  auto* row = new QHBoxLayout;
  radios(m_pWhich, idAll, idOne, "All turbines", "One turbine;    number : ", row);
  m_pNumber = new QLineEdit;
  // Eight digits at most, so 99999999 is the largest number that can be typed and it still fits an
  // int; the limit on turbines is checked separately.
  m_pNumber->setMaxLength(8);
  AddControl(idNumber, m_pNumber);
  row->addWidget(m_pNumber);
  m_pIdent = new QLineEdit;
  m_pIdent->setReadOnly(true);
  AddControl(idIdent, m_pIdent);
  row->addWidget(m_pIdent);
  layout->addLayout(row);
  QObject::connect(m_pNumber, &QLineEdit::textEdited, [this] { ShowIdent(); });
  // Takes the member pointer by reference, so the new check box is stored in the member that
  // Enable and DoDataExchange use later.
  auto check = [&](QAbstractButton*& out, int id, const char* text) {
    out = new QCheckBox(text);
    AddControl(id, out);
    layout->addWidget(out);
  };
  check(m_pRunData, idRunData, "Include run data");
  check(m_pExport, idExport, "Export to file");
  QObject::connect(m_pExport, &QAbstractButton::clicked, [this] { Enable(); });
  auto* formats = new QHBoxLayout;
  radios(m_pFormat, idText, idTabs, "Text file", "Tab delimited", formats);
  layout->addLayout(formats);
  check(m_pCreate, idCreateFiles, "Create wind distribution files");
  check(m_pSummary, idSummary, "Summary listing of mean wind speeds only");
  layout->addWidget(new QLabel(
      "Wind distribution files will be created in the \\EnergyYield folder of\nthe project with names "
      "RUNNAMExxx.QVR, where RUNNAME\nis the present run file name and xxx is the turbine identifier."));
  AddOkCancel();
}

CQVWindListDlg::~CQVWindListDlg() = default;

bool CQVWindListDlg::OnInitDialog() {
  // DoDataExchange does not touch these two, so whatever a caller put in them is replaced each
  // time the dialog opens.
  m_options.quantity = 0;
  m_options.rebin = 1;
  const bool ok = plat::Dialog::OnInitDialog();
  if (!m_pGroup) plat::MessageBox("Could not locate TURBINES in the layout file");
  // Needed once by hand, because the signals tied to these helpers come from user input and
  // nothing has been typed or clicked yet.
  ShowIdent();
  Enable();
  return ok;
}

void CQVWindListDlg::DoDataExchange(plat::DataExchange* dx) {
  plat::DDX_Radio(dx, {m_pWhich[0], m_pWhich[1]}, m_options.oneTurbine);
  plat::DDX_Text(dx, m_pNumber, m_options.turbineNumber);
  // With 12 turbines, 13 fails here, but only under "One turbine"; under "All turbines" the number
  // is carried along without a range check.
  if (m_options.oneTurbine) plat::DDV_MinMaxInt(dx, m_options.turbineNumber, 1, m_nTurbines);
  if (dx->Failed()) return;
  plat::DDX_Check(dx, m_pRunData, m_options.includeRunData);
  plat::DDX_Check(dx, m_pExport, m_options.exportToFile);
  plat::DDX_Radio(dx, {m_pFormat[0], m_pFormat[1]}, m_options.tabDelimited);
  plat::DDX_Check(dx, m_pCreate, m_options.createFiles);
  plat::DDX_Check(dx, m_pSummary, m_options.summary);
}

void CQVWindListDlg::Enable() {
  m_pNumber->setEnabled(m_pWhich[1]->isChecked());
  const bool exporting = m_pExport->isChecked();
  // The format matters only for an exported file. The buttons are disabled rather than cleared, so
  // the earlier choice is still there when export is ticked again.
  m_pFormat[0]->setEnabled(exporting);
  m_pFormat[1]->setEnabled(exporting);
}

void CQVWindListDlg::ShowIdent() {
  bool ok = false;
  const int n = m_pNumber->text().toInt(&ok);
  if (ok && n >= 1 && n <= m_nTurbines && m_pGroup)
    m_pIdent->setText(QString::number(m_pGroup->GetLocationIdent(n)));
}
