#pragma once
// The new-file dialog of the module programs (radar, visual influence, photomontage, 3D):
// the name (without its qualifier) and title of a new run file or of the file a run is
// saved as, the next numbered name on request, and for a new file an earlier run file to
// start from. OK refuses an empty name and one holding a folder or drive, and asks before
// an existing file would be replaced; each refusal keeps the dialog open on the name.
#include "platform/ui/dialogs/dialog.h"

#include <string>
#include <vector>

class QLabel;
class QLineEdit;

namespace qvdlg {

// A program's own wording of the dialog; an empty text keeps the one made from the
// module's name.
struct CQVNewDialogTexts {
  std::string caption;             // "New Radar File"
  std::string saveAsCaption;       // "Save Radar File As"
  std::string explanation;         // the help text above the fields
  std::string initialiseFilter;    // of the index dialog for the file to start from
  std::string initialiseCaption;   // "Select Radar File for Initialisation"
  std::string initialiseTitle;     // "Index of Radar data files :"
  // Initialise from previous file lists the location and puts the current folder back,
  // instead of going to the module and then the project folder.
  bool keepFolder = false;
};

class CQVNewDialog : public plat::Dialog {
 public:
  enum : int {
    idProjectName = 5101, idLocation = 5102, idFileName = 5103, idTitle = 5104, idGenerate = 5105,
    idInitialise = 5108, idInitialiseFrom = 5109, idCopyLabel = 5110, idNameLabel = 5111,
    idExplanation = 5112, idProjectLabel = 5113,
  };

  // The module's name ("Radar"), qualifier without its dot ("qvd"), first-line tag
  // ("[RADARDATA]"), the character put before the name prefix ('*' for none), whether the
  // generate button is offered, and save-as mode.
  CQVNewDialog(const std::string& namePrefix, const std::string& module, const std::string& qualifier,
               const std::string& tag, char prefixCharacter, bool generate, bool saveAs,
               QWidget* parent = nullptr);
  ~CQVNewDialog() override;

  void SetTexts(const CQVNewDialogTexts& texts);
  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // The next numbered name of the run file location, put into the name field.
  void OnGenerate();
  std::string NextFileName() const;
  // The index dialog over the module's run files; its choice (or nothing) in 5109.
  void OnInitialiseFrom();
  // The photomontage's initialise-from-files mode: the button chooses several run files
  // into the list (not owned), and OK needs at least one.
  void SetInitialiseFromFiles(std::vector<std::string>* files) { m_pInitialiseFiles = files; }

  std::string m_strFileName;
  std::string m_strTitle;
  std::string m_strProjectName;
  std::string m_strLocation;
  std::string m_strInitialiseFrom;

 private:
  std::string m_strPrefix;
  std::string m_strModule;
  std::string m_strQualifier;
  std::string m_strTag;
  char m_cPrefix;
  bool m_bGenerate;
  bool m_bSaveAs;
  CQVNewDialogTexts m_texts;
  std::vector<std::string>* m_pInitialiseFiles = nullptr;
};

}  // namespace qvdlg
