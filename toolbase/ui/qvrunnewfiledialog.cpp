#include "toolbase/ui/qvrunnewfiledialog.h"

#include "platform/messagebox.h"

bool CQvRunNewFileDialog::Run(const CQvRunNewFileRequest& request, CQvRunNewFileAnswer* answer) {
  qvdlg::CQVNewDialog dlg(request.prefix, m_strModule, m_strExtension, m_strTag,
                          request.prefixCharacter, true, request.saveAs, m_pParent);
  dlg.SetTexts(m_texts);
  dlg.m_strLocation = request.folder;
  dlg.m_strProjectName = request.projectName;
  dlg.m_strTitle = request.title;
  if ((m_RunModal ? m_RunModal(dlg) : dlg.DoModal()) != plat::IdOk) return false;
  answer->name = dlg.m_strFileName;
  answer->title = dlg.m_strTitle;
  answer->initialiseFrom = request.saveAs ? std::string() : dlg.m_strInitialiseFrom;
  return true;
}
