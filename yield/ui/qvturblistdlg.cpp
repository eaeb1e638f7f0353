/*
 * Builds the options dialog for the turbulence listing and moves the user's choices to and from
 * m_options. The constructor makes the controls in code and ties them to two helpers: Enable,
 * which rules out choices that do not go together, and ShowIdent, which looks up the layout's
 * identifier for the turbine number typed. OnInitDialog runs both helpers after the base class's
 * part, so the dialog opens in a consistent state. DoDataExchange stops at the first value that
 * fails, then checks the two turbulence limits against each other.
 */
#include "yield/ui/qvturblistdlg.h"

#include "datadocs/layout/layout.h"
#include "platform/messagebox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CQVTurbListDlg::CQVTurbListDlg(int32_t turbines, const CLayout* group, QWidget* parent)
    : plat::Dialog(parent, "Turbulence Listing"), m_nTurbines(turbines), m_pGroup(group) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  // Each call makes its own button group. Listing kind and rebinning sit in the same box, and
  // without separate groups Qt would treat all six buttons as one exclusive set.
  auto radios = [&](QAbstractButton** out, std::initializer_list<std::pair<int, const char*>> items, QLayout* to) {
    auto* g = new QButtonGroup(GetWindow());
    int k = 0;
    for (const auto& [id, text] : items) {
      out[k] = new QRadioButton(text);
      AddControl(id, out[k]);
      g->addButton(out[k]);
      to->addWidget(out[k]);
      QObject::connect(out[k], &QAbstractButton::clicked, [this] { Enable(); });
      ++k;
    }
  };
  auto* box = new QGroupBox("Listing");
  auto* boxLayout = new QVBoxLayout(box);
  radios(m_pKind, {{idHours, "Hours"}, {idSpeeds, "Wind speeds"}, {idTurbulence, "Turbulence data"}}, boxLayout);
  radios(m_pRebin,
         {{idNoRebin, "No rebinning"}, {idRebinSpeeds, "Rebin wind speeds"}, {idRebinBoth, "Rebin wind speeds and turbulence"}},
         boxLayout);
  layout->addWidget(box);
  auto* row = new QHBoxLayout;
  radios(m_pWhich, {{idAll, "All turbines"}, {idOne, "One turbine :   number :"}}, row);
  m_pNumber = new QLineEdit;
  AddControl(idNumber, m_pNumber);
  row->addWidget(m_pNumber);
  m_pIdent = new QLineEdit;
  m_pIdent->setReadOnly(true);
  AddControl(idIdent, m_pIdent);
  row->addWidget(m_pIdent);
  layout->addLayout(row);
  // textEdited fires for typing only, not for text set by the program, so OnInitDialog has to call
  // ShowIdent itself for the starting number.
  QObject::connect(m_pNumber, &QLineEdit::textEdited, [this] { ShowIdent(); });
  m_pRunData = new QCheckBox("Include run data");
  AddControl(idRunData, m_pRunData);
  layout->addWidget(m_pRunData);
  m_pExport = new QCheckBox("Export to file");
  AddControl(idExport, m_pExport);
  layout->addWidget(m_pExport);
  QObject::connect(m_pExport, &QAbstractButton::clicked, [this] { Enable(); });
  auto* formats = new QHBoxLayout;
  radios(m_pFormat, {{idText, "Text file"}, {idTabs, "Tab delimited"}}, formats);
  layout->addLayout(formats);
  box = new QGroupBox("Turbulence Binning Limits");
  auto* form = new QFormLayout(box);
  const char* labels[3] = {"Minimum turbulence (%) : ", "Maximum turbulence (%) : ", "Width of bins (%) : "};
  for (int k = 0; k < 3; ++k) {
    m_pLimits[k] = new QLineEdit;
    // Relies on idMinimum, idMaximum and idWidth being consecutive: k = 2 gives 3818, which is
    // idWidth. The order of labels and m_pLimits must follow the same sequence.
    AddControl(idMinimum + k, m_pLimits[k]);
    form->addRow(labels[k], m_pLimits[k]);
  }
  layout->addWidget(box);
  AddOkCancel();
}

CQVTurbListDlg::~CQVTurbListDlg() = default;

bool CQVTurbListDlg::OnInitDialog() {
  const bool ok = plat::Dialog::OnInitDialog();
  // The dialog still opens without a layout group; ShowIdent then skips the lookup.
  if (!m_pGroup) plat::MessageBox("Could not locate TURBINES in the layout file");
  ShowIdent();
  Enable();
  return ok;
}

void CQVTurbListDlg::DoDataExchange(plat::DataExchange* dx) {
  // The position in the list is the stored value, so the order of the buttons must match the
  // meaning of the option: the third rebin button stands for 2, as in Enable.
  plat::DDX_Radio(dx, {m_pKind[0], m_pKind[1], m_pKind[2]}, m_options.kind);
  plat::DDX_Radio(dx, {m_pRebin[0], m_pRebin[1], m_pRebin[2]}, m_options.rebin);
  plat::DDX_Radio(dx, {m_pWhich[0], m_pWhich[1]}, m_options.oneTurbine);
  plat::DDX_Text(dx, m_pNumber, m_options.turbineNumber);
  // The radio pair is exchanged first, so when saving this tests the choice just made. With all
  // turbines chosen, the number is not range-checked.
  if (m_options.oneTurbine) plat::DDV_MinMaxInt(dx, m_options.turbineNumber, 1, m_nTurbines);
  if (dx->Failed()) return;
  plat::DDX_Check(dx, m_pRunData, m_options.includeRunData);
  plat::DDX_Check(dx, m_pExport, m_options.exportToFile);
  plat::DDX_Radio(dx, {m_pFormat[0], m_pFormat[1]}, m_options.tabDelimited);
  plat::DDX_Text(dx, m_pLimits[0], m_options.minimum);
  plat::DDV_MinMaxFloat(dx, m_options.minimum, 0.0f, 100.0f);
  if (dx->Failed()) return;
  plat::DDX_Text(dx, m_pLimits[1], m_options.maximum);
  plat::DDV_MinMaxFloat(dx, m_options.maximum, 0.0f, 100.0f);
  if (dx->Failed()) return;
  plat::DDX_Text(dx, m_pLimits[2], m_options.width);
  // The lower bound keeps a bin width of zero out.
  plat::DDV_MinMaxFloat(dx, m_options.width, 0.01f, 100.0f);
  if (dx->Failed()) return;
  // Checked only when saving and only once both limits have passed their own range. Equal limits
  // are refused too: 10 and 10 leave no span to divide into bins.
  if (dx->m_bSaveAndValidate && m_options.minimum >= m_options.maximum) {
    plat::MessageBox("Minimum must be less than maximum");
    m_pLimits[0]->setFocus();
    dx->Fail();
  }
}

void CQVTurbListDlg::Enable() {
  // Re-binning narrows the listing kinds: speeds only unbinned, turbulence not after
  // re-binning on turbulence.
  const int rebin = m_pRebin[2]->isChecked() ? 2 : m_pRebin[1]->isChecked() ? 1 : 0;
  // A kind about to be disabled must not stay selected, so the choice falls back to hours. With
  // wind speeds selected, picking rebin 1 moves it to hours; turbulence survives rebin 1 but not
  // rebin 2. setChecked does not emit clicked, so Enable is not entered again.
  if ((rebin >= 1 && m_pKind[1]->isChecked()) || (rebin == 2 && m_pKind[2]->isChecked())) m_pKind[0]->setChecked(true);
  m_pKind[1]->setEnabled(rebin == 0);
  m_pKind[2]->setEnabled(rebin < 2);
  m_pNumber->setEnabled(m_pWhich[1]->isChecked());
  const bool exporting = m_pExport->isChecked();
  m_pFormat[0]->setEnabled(exporting);
  m_pFormat[1]->setEnabled(exporting);
}

void CQVTurbListDlg::ShowIdent() {
  bool ok = false;
  const int n = m_pNumber->text().toInt(&ok);
  // Numbers count from 1. With 20 turbines, 1 to 20 are looked up, while 0, 21 or an empty field,
  // which toInt reports as not ok, are not.
  if (ok && n >= 1 && n <= m_nTurbines && m_pGroup)
    m_pIdent->setText(QString::number(m_pGroup->GetLocationIdent(n)));
}
