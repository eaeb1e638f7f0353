/*
 * Carries the requests of the document interface over one private path: each names its dispatch id
 * and arguments, and Call attaches, invokes and lets go. The return value only says whether a
 * request succeeded, while m_lastStatus keeps the outcome of the attach or invoke behind it. Text
 * answers are cut at their first zero byte before a caller sees them. A caller with several
 * requests can attach first, and the connection is then kept between them.
 */
#include "foundation/automation/docautomation.h"

#include "foundation/files/textutil.h"
#include "platform/messagebox.h"

#include <atomic>
#include <cstring>

namespace {

// The other program's text is read as a zero-terminated 8-bit string.
std::string UpToZero(const std::string& text) {
  const size_t zero = text.find('\0');
  return zero == std::string::npos ? text : text.substr(0, zero);
}

}  // namespace

void ReportAutomationRefusal() {
  static std::atomic<bool> said{false};
  const std::string why = plat::AutomationRefusal();
  // An empty reason returns before the flag is touched, so a later refusal can still be shown;
  // exchange lets one thread through.
  if (why.empty() || said.exchange(true)) return;
  plat::MessageBox(why, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
}

bool IsAutomationStartFlag(const std::string& word) {
  for (const char* flag : {"/Embedding", "-Embedding", "/Automation", "-Automation"})
    if (EqualsNoCase(word, flag)) return true;
  return false;
}

bool CDocAutomation::AttachToActive(const std::string& classId) {
  // An existing attachment is kept whatever classId names, so release it before reaching for
  // another document.
  if (IsAttached()) {
    m_lastStatus = plat::AutoStatus::Ok;
    return true;
  }
  std::unique_ptr<plat::ActiveObject> object;
  m_lastStatus = plat::GetActiveObject(classId, &object);
  if (m_lastStatus == plat::AutoStatus::Refused) ReportAutomationRefusal();
  if (m_lastStatus != plat::AutoStatus::Ok) return false;
  AttachDispatch(std::move(object));
  return true;
}

bool CDocAutomation::Call(const std::string& classId, int32_t dispId,
                          const std::vector<plat::Variant>& args, plat::Variant* result) {
  if (result) result->Clear();
  // Must be read before attaching, or a connection opened here would look like the caller's and
  // never be released.
  const bool wasAttached = IsAttached();
  if (!AttachToActive(classId)) return false;
  m_lastStatus = InvokeHelper(dispId, args, result);
  if (!wasAttached) ReleaseDispatch();
  return m_lastStatus == plat::AutoStatus::Ok;
}

bool CDocAutomation::IsDocActive(const std::string& classId, bool* active) {
  plat::Variant v;
  const bool ok = Call(classId, DISPID_ISDOCACTIVE, {}, &v);
  // A failed call also writes false, so only the return value tells "not active" from "not
  // reached".
  if (active) *active = ok && v.Bool();
  return ok;
}

bool CDocAutomation::IsDocModified(const std::string& classId, bool* modified) {
  plat::Variant v;
  const bool ok = Call(classId, DISPID_ISDOCMODIFIED, {}, &v);
  if (modified) *modified = ok && v.Bool();
  return ok;
}

bool CDocAutomation::SetDocModified(const std::string& classId) {
  return Call(classId, DISPID_SETDOCMODIFIED, {}, nullptr);
}

bool CDocAutomation::GetDocumentName(const std::string& classId, std::string* path) {
  if (path) path->clear();
  plat::Variant v;
  if (!Call(classId, DISPID_GETDOCUMENTNAME, {}, &v)) return false;
  std::string name = UpToZero(v.Text());  // a null string or another kind reads as none
  // The call itself succeeded here, so LastStatus() still reads Ok beside the false result.
  if (name.empty()) return false;
  if (path) *path = std::move(name);
  return true;
}

bool CDocAutomation::GetDocumentName(const std::string& classId, char* path, size_t size) {
  if (path && size > 0) path[0] = '\0';
  std::string name;
  if (!GetDocumentName(classId, &name)) return false;
  // The zero byte counts: a 10-character path fails with size 10 (11 > 10) and fits with size 11.
  if (!path || name.size() + 1 > size) {
    m_lastStatus = plat::AutoStatus::BadArguments;
    return false;
  }
  std::memcpy(path, name.c_str(), name.size() + 1);
  return true;
}

bool CDocAutomation::SaveDocument(const std::string& classId) {
  return Call(classId, DISPID_SAVEDOCUMENT, {}, nullptr);
}

plat::Variant CDocAutomation::GetDocumentInfo(const std::string& classId, int32_t code) {
  plat::Variant v;
  if (!Call(classId, DISPID_GETDOCUMENTINFO, {plat::Variant::FromInt(code)}, &v)) return {};
  if (v.HasText()) return plat::Variant::FromString(UpToZero(v.Text()));
  return v;
}

bool CDocAutomation::SetDocumentInfo(const std::string& classId, int32_t code,
                                     const plat::Variant& payload) {
  return Call(classId, DISPID_SETDOCUMENTINFO, {plat::Variant::FromInt(code), payload}, nullptr);
}
