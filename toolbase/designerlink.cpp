#include "toolbase/designerlink.h"

CDocAutomation& CDesignerLink::Client(const std::string& classId) {
  return classId == kDesignerLayoutClassId ? m_layout : m_project;
}

bool CDesignerLink::IsRunning(const std::string& classId) {
  CDocAutomation& client = Client(classId);
  const bool was = client.IsAttached();
  const bool ok = client.AttachToActive(classId);
  if (ok && !was) client.ReleaseDispatch();
  return ok;
}

bool CDesignerLink::GetDocumentName(const std::string& classId, std::string* path) {
  return Client(classId).GetDocumentName(classId, path);
}

bool CDesignerLink::SaveDocument(const std::string& classId) {
  return Client(classId).SaveDocument(classId);
}
