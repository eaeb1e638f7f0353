/*
 * Holds the shared bodies of the line and block dialogs, written once as a template over the
 * model. A derived constructor lays out fields with AddEdit and AddPointEdits; its DoDataExchange
 * calls ExchangePoints, then its own fields, then CheckOnStore.
 */
#include "designer/ui/blocks/addturbinesdlg.h"

#include "designer/layout/blockofturbines.h"
#include "designer/layout/lineofturbines.h"
#include "designer/ui/dialogs/fieldcheck.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

template <class Turbines>
CAddTurbinesDlg<Turbines>::CAddTurbinesDlg(const CMapRegion* region, QWidget* parent,
                                           const char* caption)
    : plat::Dialog(parent, caption), Turbines(region) {}

template <class Turbines>
CAddTurbinesDlg<Turbines>::~CAddTurbinesDlg() = default;

template <class Turbines>
bool CAddTurbinesDlg<Turbines>::OnInitDialog() {
  const bool ok = plat::Dialog::OnInitDialog();
  // UpdateControls is pure virtual here and needs the derived dialog's controls, so it is called
  // at this point and not from the constructor.
  UpdateControls();
  return ok;
}

template <class Turbines>
void CAddTurbinesDlg<Turbines>::OnMode(int32_t mode) {
  // The model is a dependent base class, so its members are found only through this-> or
  // Turbines::.
  this->m_nMode = mode;
  UpdateControls();
}

template <class Turbines>
QLineEdit* CAddTurbinesDlg<Turbines>::AddEdit(QGridLayout* grid, const char* label, int id,
                                              int row, int col) {
  auto* edit = new QLineEdit;
  grid->addWidget(new QLabel(label), row, col);
  grid->addWidget(edit, row, col + 1);
  // CheckOnStore finds the edit by this id, so it must equal the field number that the model's
  // Check returns.
  AddControl(id, edit);
  return edit;
}

template <class Turbines>
void CAddTurbinesDlg<Turbines>::AddPointEdits(QGridLayout* grid, int row) {
  m_pStartE = AddEdit(grid, "Start point - easting :", Turbines::kStartE, row, 0);
  m_pStartN = AddEdit(grid, "Start point - northing :", Turbines::kStartN, row, 2);
  m_pEndE = AddEdit(grid, "End point - easting :", Turbines::kEndE, row + 1, 0);
  m_pEndN = AddEdit(grid, "End point - northing :", Turbines::kEndN, row + 1, 2);
}

template <class Turbines>
void CAddTurbinesDlg<Turbines>::ExchangePoints(plat::DataExchange* dx) {
  plat::DDX_Text(dx, m_pStartE, this->m_nStartE);
  plat::DDX_Text(dx, m_pStartN, this->m_nStartN);
  plat::DDX_Text(dx, m_pEndE, this->m_nEndE);
  plat::DDX_Text(dx, m_pEndN, this->m_nEndN);
}

template <class Turbines>
void CAddTurbinesDlg<Turbines>::CheckOnStore(plat::DataExchange* dx) {
  // Nothing is checked while filling the controls, or after a field has already been refused.
  if (!dx->m_bSaveAndValidate || dx->Failed()) return;
  const auto f = this->Check();
  if (f.message) RefuseField(dx, GetDlgItem(f.field), f.message);
}

// The bodies are visible only here, so a dialog over another model needs its own line or it will
// not link.
template class CAddTurbinesDlg<CLineOfTurbines>;
template class CAddTurbinesDlg<CBlockOfTurbines>;
