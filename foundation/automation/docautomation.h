#pragma once
// The client that reaches another program's open document through the document
// automation interface: attach by the document's identifier, make one call, let go.
#include "platform/automation.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Dispatch ids of the document interface; part of the protocol between the programs.
enum DocDispId : int32_t {
  DISPID_ISDOCACTIVE = 1,
  DISPID_ISDOCMODIFIED = 2,
  DISPID_SETDOCMODIFIED = 3,
  DISPID_GETDOCUMENTNAME = 4,
  DISPID_SAVEDOCUMENT = 5,
  DISPID_GETDOCUMENTINFO = 6,
  DISPID_SETDOCUMENTINFO = 7,
};

// The identifiers under which the designer registers its project and layout documents;
// every tool program finds the open project and layout through them.
constexpr const char* kDesignerProjectClassId = "{211986A2-8CB3-FA50-BB53-D816194E116B}";
constexpr const char* kDesignerLayoutClassId = "{CCB1EC82-89DB-FA50-BB53-D816194E116B}";
// The designer's wind distribution (wind rose or wind step file), and the optimisation
// program's run document.
constexpr const char* kDesignerWindDistClassId = "{5DCCB563-F093-FA50-BB53-D816194E116B}";
constexpr const char* kOptimiserClassId = "{79539EE2-5211-FA50-9DB9-95386B400510}";
// The photomontage program's run document, which the designer keeps in step with its layout.
constexpr const char* kMontageClassId = "{BE392542-8BC5-FA50-9DC8-FCF1C8D81D1C}";

// Says once in a process, through the message service, which automation folder or socket
// was refused and why: the programs then cannot reach one another, and would otherwise
// only find each other missing.
void ReportAutomationRefusal();

// A command-line word that asks for an automation or embedding start ("/Embedding",
// "-Automation" ..., any case): no program of the suite runs as a server.
bool IsAutomationStartFlag(const std::string& word);

// Each call remembers whether the client was attached, attaches when it was not,
// makes its call and detaches again afterwards, so it leaves the attachment as it
// found it. A document that is not running (not registered, or its program ended)
// fails at the lookup: nothing is called and the client stays detached. A call that
// fails inside the other program returns false (or an empty value) and LastStatus()
// tells why. Calls wait for the answer and serve this program's own documents
// meanwhile (platform/automation.h). The calls that carry information codes are
// virtual, so a program's tests can record what it would send.
class CDocAutomation : public plat::DispatchDriver {
 public:
  CDocAutomation() = default;
  ~CDocAutomation() override = default;  // the held connection goes with the driver

  // True at once when attached; otherwise looks the identifier up and attaches.
  bool AttachToActive(const std::string& classId);

  // Dispatch ids 1 and 2: false when the call failed; the answer goes to *value.
  bool IsDocActive(const std::string& classId, bool* active);
  bool IsDocModified(const std::string& classId, bool* modified);
  // Dispatch id 3.
  virtual bool SetDocModified(const std::string& classId);
  // Dispatch id 4. Empties the buffer first; copies the returned text (up to its first
  // zero byte). False when the document is not running, the name is a null string or
  // empty, or the name does not fit the buffer with its zero byte (the buffer then
  // stays empty: a cut path would name another file).
  bool GetDocumentName(const std::string& classId, char* path, size_t size);
  bool GetDocumentName(const std::string& classId, std::string* path);
  // Dispatch id 5: returns once the other program has finished saving.
  bool SaveDocument(const std::string& classId);
  // Dispatch id 6 with the information code. Empty when the document is not running
  // or the call failed; a string comes back as the text up to its first zero byte.
  virtual plat::Variant GetDocumentInfo(const std::string& classId, int32_t code);
  // Dispatch id 7 with the code and the payload; the payload stays the caller's.
  virtual bool SetDocumentInfo(const std::string& classId, int32_t code,
                               const plat::Variant& payload);

  // Outcome of the last call or attach (Ok after a successful one).
  plat::AutoStatus LastStatus() const { return m_lastStatus; }

 private:
  bool Call(const std::string& classId, int32_t dispId, const std::vector<plat::Variant>& args,
            plat::Variant* result);

  plat::AutoStatus m_lastStatus = plat::AutoStatus::Ok;
};
