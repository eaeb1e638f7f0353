#pragma once
// What the Add Line and Add Block dialogs share over their model (CLineOfTurbines,
// CBlockOfTurbines): labelled edits in a grid, the start and end point fields, the mode
// radios that enable the fields of the mode, and the model's checks when OK is pressed.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class CMapRegion;
class QGridLayout;
class QLineEdit;

template <class Turbines>
class CAddTurbinesDlg : public plat::Dialog, public Turbines {
 public:
  CAddTurbinesDlg(const CMapRegion* region, QWidget* parent, const char* caption);
  ~CAddTurbinesDlg() override;
  // Fills the controls, then enables those of the mode.
  bool OnInitDialog() override;
  void OnMode(int32_t mode);
  virtual void UpdateControls() = 0;

  QLineEdit *m_pStartE = nullptr, *m_pStartN = nullptr, *m_pEndE = nullptr, *m_pEndN = nullptr;

 protected:
  // An edit known by id, its label in column col and the edit in col + 1.
  QLineEdit* AddEdit(QGridLayout* grid, const char* label, int id, int row, int col);
  // The start point's easting and northing in row, the end point's in the row after.
  void AddPointEdits(QGridLayout* grid, int row);
  void ExchangePoints(plat::DataExchange* dx);
  // Storing: the model's checks; the first failure shows its message and keeps the
  // dialog open with the focus on its field.
  void CheckOnStore(plat::DataExchange* dx);
};
