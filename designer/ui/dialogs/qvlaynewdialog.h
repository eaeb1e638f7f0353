#pragma once
// "New Quorvane Layout" and, in save-as mode, "Save Quorvane Layout As": the file name of
// a layout of the project (the caller adds ".QVL"), its title and, for a new layout only,
// an earlier layout to start from.
#include "designer/ui/dialogs/newfiledialog.h"

#include <string>

namespace qvdlg {

class CQVLayNewDialog : public CNewFileDialog {
public:
  explicit CQVLayNewDialog(const std::string& abbreviation, QWidget* parent = nullptr);
  ~CQVLayNewDialog() override;

  // Save-as mode renames the dialog and hides the initialisation controls.
  bool OnInitDialog() override;
  // Storing asks before a name that would replace an existing layout; No keeps the
  // dialog on the name. An empty name is left to the caller (it means Cancel).
  void DoDataExchange(plat::DataExchange* dx) override;
  // The layout index of the project folder; Cancel clears the choice.
  void OnInitialiseFrom() override;

  bool m_bSaveAs = false;
};

}  // namespace qvdlg
