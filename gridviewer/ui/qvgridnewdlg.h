#pragma once
// "New Grid File": the output file, its title, the based-on grid files (one kind), the
// rectangle and spacing (Initialise takes them from the files), and the default and
// minimum values. OK stays disabled until files are chosen and the spacing is above 0.
#include "gridviewer/gridnew.h"

#include "platform/ui/dialogs/dialog.h"

class CHorzListBox;
class QCheckBox;

class CQVGridNewDlg : public plat::Dialog {
 public:
  explicit CQVGridNewDlg(QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // The range checks, then the model's checks; a failure keeps the dialog open with the
  // focus on the field.
  void OnOK() override;
  void OnBrowseFiles();
  void OnInitialise();
  void OnBrowseOutput();
  // Enables the buttons and value fields by the state.
  void UpdateControls();
  CHorzListBox* GetList() const { return m_pList; }

  CQVGridNew m_New;

 private:
  void RefillList();
  CHorzListBox* m_pList = nullptr;
  QCheckBox* m_pSetMissing = nullptr;
  QCheckBox* m_pSetMinimum = nullptr;
};
