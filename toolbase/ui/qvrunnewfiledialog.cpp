/*
 * Puts one program's wording into the shared new-file dialog, runs it and hands back what was
 * entered. Each word record supplies the module name, qualifier, tag, index filter and two
 * spellings of the kind. Texts turns a record into the dialog's captions and explanation, the
 * constructor stores them, and Run gives them to the dialog before filling in the request's
 * folder, project and title.
 */
#include "toolbase/ui/qvrunnewfiledialog.h"

#include "platform/messagebox.h"

const CQvRunFileWords kFlickerRunFiles = {
    "Shadow flicker", "QVK", "[SHADOWFLICKER]", "Shadow Flicker", "shadow flicker",
    "Shadow Flicker data (*.QVK)|*.QVK|All (*.*)|*.*||"};
const CQvRunFileWords kPlaceRunFiles = {
    "Optimisation", "QVO", "[QVOPTIMISATION]", "Optimisation", "optimisation",
    "Optimisation data (*.QVO)|*.QVO|All (*.*)|*.*||"};
const CQvRunFileWords kWindAnalysisRunFiles = {
    "Wind analysis", "QVW", "[WINDANALYSIS]", "Wind Analysis", "wind analysis",
    "Wind analysis data (*.QVW)|*.QVW|All (*.*)|*.*||"};
const CQvRunFileWords kWindFlowRunFiles = {
    "Wind Flow", "QVF", "[ZEDERAZO]", "Wind Flow", "wind flow",
    "Wind flow data (*.qvf)|*.qvf|All (*.*)|*.*||"};
const CQvRunFileWords kYieldRunFiles = {
    "Energy yield", "QVY", "[QVENERGYYIELD]", "Energy Yield", "energy yield",
    "Yield data (*.QVY)|*.QVY|All (*.*)|*.*||"};

qvdlg::CQVNewDialogTexts CQvRunNewFileDialog::Texts(const CQvRunFileWords& words) {
  const std::string kind = words.kind, lower = words.words;
  qvdlg::CQVNewDialogTexts t;
  t.caption = "New " + kind + " File";
  t.saveAsCaption = "Save Run File As";
  // With kFlickerRunFiles this reads "Enter a new shadow flicker file name", and its last sentence
  // names the qualifier "QVK".
  t.explanation = "Enter a new " + lower +
                  " file name (without a qualifier) along with a title.  "
                  "Alternatively use the generate button to obtain the next name.  "
                  "The qualifier \"" +
                  std::string(words.extension) + "\" will be appended.";
  t.initialiseFilter = words.filter;
  t.initialiseCaption = "Select " + kind + " File for Initialisation";
  t.initialiseTitle = "Index of " + lower + " data files";
  return t;
}

bool CQvRunNewFileDialog::Run(const CQvRunNewFileRequest& request, CQvRunNewFileAnswer* answer) {
  qvdlg::CQVNewDialog dlg(request.prefix, m_strModule, m_strExtension, m_strTag,
                          request.prefixCharacter, true, request.saveAs, m_pParent);
  dlg.SetTexts(m_texts);
  dlg.m_strLocation = request.folder;
  dlg.m_strProjectName = request.projectName;
  dlg.m_strTitle = request.title;
  // A set m_RunModal stands in for DoModal and must return plat::IdOk to count as accepted. On any
  // other result the answer is left untouched.
  if ((m_RunModal ? m_RunModal(dlg) : dlg.DoModal()) != plat::IdOk) return false;
  answer->name = dlg.m_strFileName;
  answer->title = dlg.m_strTitle;
  // In save-as mode the starting run comes back empty whatever the dialog holds.
  answer->initialiseFrom = request.saveAs ? std::string() : dlg.m_strInitialiseFrom;
  return true;
}
