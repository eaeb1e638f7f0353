/*
 * Passes each designer request to the automation client kept for that document class, so that the
 * project, layout and wind distribution attachments stay apart.
 */
#include "toolbase/designerlink.h"

CDocAutomation& CDesignerLink::Client(const std::string& classId) {
  if (classId == kDesignerWindDistClassId) return m_windDist;
  // An unrecognised identifier falls to the project client.
  return classId == kDesignerLayoutClassId ? m_layout : m_project;
}

bool CDesignerLink::IsRunning(const std::string& classId) {
  CDocAutomation& client = Client(classId);
  const bool was = client.IsAttached();
  const bool ok = client.AttachToActive(classId);
  // Releases only an attachment made here; an earlier one stays.
  if (ok && !was) client.ReleaseDispatch();
  return ok;
}

bool CDesignerLink::GetDocumentName(const std::string& classId, std::string* path) {
  return Client(classId).GetDocumentName(classId, path);
}

bool CDesignerLink::SaveDocument(const std::string& classId) {
  return Client(classId).SaveDocument(classId);
}

bool CDesignerLink::SetDocumentInfo(const std::string& classId, int32_t code) {
  return Client(classId).SetDocumentInfo(classId, code, plat::Variant());
}
