#pragma once
// "Summary Information": where a data file lies, when it was made and saved, and its
// editable title, author, comment and access from the header block.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>

class CDataHeader;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace qvdlg {

class CSumInfoDialog : public plat::Dialog {
public:
  explicit CSumInfoDialog(QWidget* parent = nullptr);
  // Folder before the last separator, file name after it (none: empty folder, whole path).
  void SetFilePath(const std::string& path);
  // Texts from the header; an access above 1 is shown as "Read only"; escaped line breaks
  // of the comment become real ones (CR LF).
  void SetFromHeader(const CDataHeader& header);
  // Title, author, comment (line breaks escaped as backslash n) and access back.
  void GetToHeader(CDataHeader& header) const;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  std::string m_strAuthor, m_strComment, m_strTitle;
  int32_t m_nAccess = 0;
  std::string m_strPath, m_strFolder, m_strFileName;
  std::string m_strCreated, m_strSaved;
  int16_t m_nRevision = 0;

  QLineEdit* m_pTitle = nullptr;
  QLineEdit* m_pAuthor = nullptr;
  QPlainTextEdit* m_pComment = nullptr;
  QComboBox* m_pAccess = nullptr;
};

}  // namespace qvdlg
