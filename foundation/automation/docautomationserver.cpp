/*
 * Publishes a document object under a class id and answers the calls that arrive for it.
 * RegisterActive hands this object to the platform and keeps the registration number with which
 * RevokeActive withdraws it. Invoke checks the arguments, then passes each known dispatch id to
 * one of the document's own methods; its status tells whether id and arguments fitted, not how the
 * method fared.
 */
#include "foundation/automation/docautomationserver.h"

#include "foundation/automation/docautomation.h"

CDocAutomationServer::~CDocAutomationServer() { RevokeActive(); }

bool CDocAutomationServer::RegisterActive(const std::string& classId) {
  // Only one registration number is kept, so an earlier registration is withdrawn before its
  // number is overwritten.
  RevokeActive();
  m_lastStatus = plat::RegisterActiveObject(classId, this, &m_nRegistration);
  if (m_lastStatus == plat::AutoStatus::Refused) ReportAutomationRefusal();
  return m_lastStatus == plat::AutoStatus::Ok;
}

void CDocAutomationServer::RevokeActive() {
  plat::RevokeActiveObject(m_nRegistration);
  m_nRegistration = 0;
}

plat::AutoStatus CDocAutomationServer::Invoke(int32_t dispId,
                                              const std::vector<plat::Variant>& args,
                                              plat::Variant& result) {
  using plat::AutoStatus;
  using plat::Variant;
  const bool noArgs = args.empty();
  // The empty test must come first, since args[0] does not exist without arguments.
  const bool codeArg = !args.empty() && args[0].Kind() == plat::VarKind::Int;
  switch (dispId) {
    case DISPID_ISDOCACTIVE:
      if (!noArgs) return AutoStatus::BadArguments;
      result = Variant::FromBool(IsDocActive());
      return AutoStatus::Ok;
    case DISPID_ISDOCMODIFIED:
      if (!noArgs) return AutoStatus::BadArguments;
      result = Variant::FromBool(IsDocModified());
      return AutoStatus::Ok;
    case DISPID_SETDOCMODIFIED:
      if (!noArgs) return AutoStatus::BadArguments;
      SetDocModified();
      return AutoStatus::Ok;
    case DISPID_GETDOCUMENTNAME:
      if (!noArgs) return AutoStatus::BadArguments;
      result = GetDocumentName();
      return AutoStatus::Ok;
    case DISPID_SAVEDOCUMENT:
      if (!noArgs) return AutoStatus::BadArguments;
      SaveDocument();
      return AutoStatus::Ok;
    case DISPID_GETDOCUMENTINFO:
      if (args.size() != 1 || !codeArg) return AutoStatus::BadArguments;
      result = GetDocumentInfo(args[0].Int());
      return AutoStatus::Ok;
    case DISPID_SETDOCUMENTINFO:
      // The payload may be of any kind: (Int 5, text) passes, (text, Int 5) gives BadArguments.
      if (args.size() != 2 || !codeArg) return AutoStatus::BadArguments;
      SetDocumentInfo(args[0].Int(), args[1]);
      return AutoStatus::Ok;
    default:
      return AutoStatus::UnknownMember;
  }
}
