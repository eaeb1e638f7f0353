#pragma once
// "New Quorvane Noise Run File": the name and title of a new noise run file of the
// project (the caller adds ".qvn"), and an earlier run file to start from.
#include "platform/ui/dialog.h"

#include <string>

class QLabel;
class QLineEdit;
class QListWidget;

namespace qvdlg {

class CNoiseNewDialog : public plat::Dialog {
public:
  explicit CNoiseNewDialog(const std::string& abbreviation, QWidget* parent = nullptr);
  ~CNoiseNewDialog() override;

  // Storing: a name, and Yes before an existing run file.
  void DoDataExchange(plat::DataExchange* dx) override;
  // The next numbered name of the location's run files into the name field.
  void OnGenerateName();
  std::string NextFileName() const;
  // The run file index in the working folder, which is the same again afterwards.
  void OnInitialiseFrom();
  std::string TargetPath() const;

  std::string m_strFileName;
  std::string m_strTitle;
  std::string m_strProjectName;
  std::string m_strLocation;
  std::string m_strInitialiseFrom;
  std::string m_strAbbreviation;
  std::string m_strExtension = "qvn";
  std::string m_strPrefix = "*";

  QLabel *m_pProjectName = nullptr, *m_pLocation = nullptr, *m_pInitialiseFrom = nullptr;
  QLineEdit *m_pFileName = nullptr, *m_pTitle = nullptr;
  QListWidget* m_pNames = nullptr;
};

}  // namespace qvdlg
