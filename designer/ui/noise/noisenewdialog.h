#pragma once
// "New Quorvane Noise Run File": the name and title of a new noise run file of the
// project (the caller adds ".qvn"), and an earlier run file to start from.
#include "designer/ui/dialogs/newfiledialog.h"

#include <string>

namespace qvdlg {

class CNoiseNewDialog : public CNewFileDialog {
public:
  explicit CNoiseNewDialog(const std::string& abbreviation, QWidget* parent = nullptr);
  ~CNoiseNewDialog() override;

  // Storing: a name, and Yes before an existing run file.
  void DoDataExchange(plat::DataExchange* dx) override;
  // The run file index in the working folder, which is the same again afterwards.
  void OnInitialiseFrom() override;
};

}  // namespace qvdlg
