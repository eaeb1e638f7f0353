/*
 * Collects what to show of a calculated run and how: the axis, the turbine selection and the
 * run-data option go into m_choices, the button pressed into m_nAction. Clicks on the axis and
 * selection buttons write m_choices at once, so that Enable can switch the dependent controls; the
 * turbine number and the check box are read when End calls UpdateData. The graph button first asks
 * for a graph type and then ends the same way as the other two.
 */
#include "yield/ui/qvyieldlistdialog.h"

#include "datadocs/layout/layout.h"
#include "platform/messagebox.h"
#include "yield/ui/qvyieldgraphdialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The group is only pointed to and may be null, in which case no turbine identifier is shown.
CQVYieldListDialog::CQVYieldListDialog(bool stepping, int32_t turbines, const CLayout* group, QWidget* parent)
    : plat::Dialog(parent, "Data Selection"), m_bStepping(stepping), m_nTurbines(turbines), m_pGroup(group) {
  auto* layout = static_cast<QVBoxLayout*>(GetWindow()->layout());
  const char* against[3] = {"Turbine", "Wind Distribution Direction", "Wind Direction Integration Steps"};
  const char* steps[3] = {"Point", "Wind Direction - graph only", "Wind Speed - graph only"};
  const int againstIds[3] = {idAgainstTurbine, idAgainstDirection, idAgainstSteps};
  auto* box = new QGroupBox("Against");
  auto* boxLayout = new QVBoxLayout(box);
  for (int k = 0; k < 3; ++k) {
    // Only the wording depends on the run mode; the positions 0, 1 and 2 are stored in against
    // either way.
    m_pAgainst[k] = new QRadioButton(stepping ? steps[k] : against[k]);
    AddControl(againstIds[k], m_pAgainst[k]);
    boxLayout->addWidget(m_pAgainst[k]);
    QObject::connect(m_pAgainst[k], &QRadioButton::clicked, [this, k] {
      m_choices.against = k;
      // setChecked does not emit clicked, so the selection's own handler is not run here and
      // m_choices has to be set along with the button.
      if (!m_bStepping && k != 1) {
        m_choices.selection = 0;
        m_pSelection[0]->setChecked(true);
      }
      Enable();
    });
  }
  layout->addWidget(box);
  const char* selection[3] = {"Total for all turbines", "Single turbine - number", "All turbines (list/export only)"};
  const int selectionIds[3] = {idTotal, idSingle, idAll};
  box = new QGroupBox("Selection");
  boxLayout = new QVBoxLayout(box);
  for (int k = 0; k < 3; ++k) {
    m_pSelection[k] = new QRadioButton(selection[k]);
    AddControl(selectionIds[k], m_pSelection[k]);
    QObject::connect(m_pSelection[k], &QRadioButton::clicked, [this, k] {
      m_choices.selection = k;
      Enable();
    });
    if (k == 1) {
      auto* row = new QHBoxLayout;
      row->addWidget(m_pSelection[k]);
      m_pNumber = new QLineEdit;
      m_pNumber->setMaxLength(8);
      AddControl(idNumber, m_pNumber);
      row->addWidget(m_pNumber);
      m_pIdent = new QLineEdit;
      m_pIdent->setReadOnly(true);
      AddControl(idIdent, m_pIdent);
      row->addWidget(m_pIdent);
      boxLayout->addLayout(row);
      // textEdited comes from typing only, which is why OnInitDialog calls ShowIdent for the
      // number first filled in.
      QObject::connect(m_pNumber, &QLineEdit::textEdited, [this] { ShowIdent(); });
    } else {
      boxLayout->addWidget(m_pSelection[k]);
    }
  }
  layout->addWidget(box);
  m_pRunData = new QCheckBox("List run data (list/export only)");
  AddControl(idRunData, m_pRunData);
  layout->addWidget(m_pRunData);
  auto* buttons = new QHBoxLayout;
  m_pList = AddCommandButton(idList, "List", [this] { End(1); });
  m_pGraph = AddCommandButton(idGraph, "Graph...", [this] { OnGraph(); });
  m_pExport = AddCommandButton(idExport, "Export...", [this] { End(3); });
  auto* cancel = new QPushButton("Cancel");
  QObject::connect(cancel, &QPushButton::clicked, [this] { OnCancel(); });
  for (QAbstractButton* b : {m_pList, m_pGraph, m_pExport, static_cast<QAbstractButton*>(cancel)}) buttons->addWidget(b);
  layout->addLayout(buttons);
}

CQVYieldListDialog::~CQVYieldListDialog() = default;

bool CQVYieldListDialog::OnInitDialog() {
  const bool ok = plat::Dialog::OnInitDialog();
  Enable();
  ShowIdent();
  return ok;
}

void CQVYieldListDialog::DoDataExchange(plat::DataExchange* dx) {
  // On the way to the controls a selection kept from a direction axis falls back to the total,
  // because the other axes start with that button checked.
  if (!dx->m_bSaveAndValidate && m_choices.against != 1) m_choices.selection = 0;
  plat::DDX_Radio(dx, {m_pAgainst[0], m_pAgainst[1], m_pAgainst[2]}, m_choices.against);
  plat::DDX_Radio(dx, {m_pSelection[0], m_pSelection[1], m_pSelection[2]}, m_choices.selection);
  plat::DDX_Text(dx, m_pNumber, m_choices.turbine);
  // A single turbine needs a number from 1, the other selections accept 0. With 12 turbines and a
  // single one selected, 15 becomes 12 and 0 becomes 1. Raising the upper bound to least keeps the
  // clamp's range valid when there are no turbines.
  const int32_t least = m_choices.selection == 1 ? 1 : 0;
  if (dx->m_bSaveAndValidate) m_choices.turbine = std::clamp(m_choices.turbine, least, std::max(m_nTurbines, least));
  plat::DDX_Check(dx, m_pRunData, m_choices.includeRunData);
}

void CQVYieldListDialog::Enable() {
  // In a wind farm run one turbine or all of them can be chosen only against direction; a stepping
  // run allows it on each axis.
  const bool direction = m_bStepping || m_choices.against == 1;
  for (int k : {1, 2}) m_pSelection[k]->setEnabled(direction);
  m_pNumber->setEnabled(direction && m_choices.selection == 1);
  // A stepping run lists against its points only; the other axes are charts.
  const bool listable = !m_bStepping || m_choices.against == 0;
  m_pList->setEnabled(listable);
  m_pExport->setEnabled(listable);
  // Every turbine's own values are listed only.
  m_pGraph->setEnabled(m_choices.selection != 2);
}

void CQVYieldListDialog::ShowIdent() {
  bool ok = false;
  const int n = m_pNumber->text().toInt(&ok);
  if (ok && n >= 1 && n <= m_nTurbines && m_pGroup)
    m_pIdent->setText(QString::number(m_pGroup->GetLocationIdent(n)));
}

void CQVYieldListDialog::OnGraph() {
  CQVYieldGraphDialog dlg(GetWindow());
  // The type last used is offered again, and it is taken over only after OK.
  dlg.m_nGraphType = m_choices.graphType;
  // Cancel keeps this dialog open.
  if ((m_RunGraphDialog ? m_RunGraphDialog(dlg) : dlg.DoModal()) != plat::IdOk) return;
  m_choices.graphType = dlg.m_nGraphType;
  End(2);
}

void CQVYieldListDialog::End(int32_t action) {
  // When the exchange fails the dialog stays open and m_nAction keeps its former value.
  if (!UpdateData(true)) return;
  m_nAction = action;
  EndDialog(plat::IdOk);
}
