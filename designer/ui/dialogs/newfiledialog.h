#pragma once
// What the designer's new-file dialogs (noise run, wind rose, wind step, layout) share:
// the name rows with their control ids, the exchange of name and title, the next
// numbered name, the target path and the choice of a file to start from.
#include "designer/ui/dialogs/newfilenamerows.h"
#include "platform/ui/dialogs/dialog.h"

#include <initializer_list>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;

namespace qvdlg {

// One dialog's caption, row texts and button ids, the ids of its rows (project,
// location, name, title, hidden name list, initialise-from text, and the initialise-from
// label, 0 when it has none) and its file extension.
struct NewFileDialogDef {
  const char* caption;
  NewFileNameTexts texts;
  int projectId, locationId, fileNameId, titleId, namesId, initialiseFromId, initialiseLabelId;
  const char* extension;
};

// The index a file to start from is chosen in: its tag, filter, title and caption.
struct InitialiseIndex {
  const char* tag;
  const char* filter;
  const char* title;
  const char* caption;
};

class CNewFileDialog : public plat::Dialog {
public:
  CNewFileDialog(const NewFileDialogDef& def, const std::string& abbreviation, QWidget* parent);
  ~CNewFileDialog() override;

  // The next numbered name of the folder's files of the extension into the name field.
  void OnGenerateName();
  std::string NextFileName() const;
  // The folder the names stand in: the location.
  virtual std::string Folder() const;
  // The file the name stands for: folder, name and extension.
  std::string TargetPath() const;
  virtual void OnInitialiseFrom() = 0;

  std::string m_strFileName;
  std::string m_strTitle;
  std::string m_strProjectName;
  std::string m_strLocation;
  std::string m_strInitialiseFrom;
  std::string m_strAbbreviation;
  std::string m_strExtension;
  std::string m_strPrefix = "*";

  QLabel *m_pProjectName = nullptr, *m_pLocation = nullptr, *m_pInitialiseFrom = nullptr,
         *m_pInitialiseLabel = nullptr;
  QLineEdit *m_pFileName = nullptr, *m_pTitle = nullptr;
  QListWidget* m_pNames = nullptr;

protected:
  // Loading shows project, location and the file to start from; both ways the name
  // (at most 80 characters) and the title (at most 255).
  void ExchangeNameRows(plat::DataExchange* dx);
  // An empty name is refused with its message on the name field; true when it was.
  bool RefuseEmptyName(plat::DataExchange* dx);
  // Runs the index without extensions: its choice, or nothing on Cancel, becomes the file
  // to start from and is shown. True on OK.
  bool ChooseInitialiseFrom(const InitialiseIndex& index);
  // The same from the WindData folder, then back in the project folder; OK disables the
  // controls whose values the copied file brings.
  void ChooseWindDataFile(const InitialiseIndex& index, std::initializer_list<int> copied);
};

}  // namespace qvdlg
