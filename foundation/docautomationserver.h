#pragma once
// The served side of the document automation interface: a document that other
// programs reach derives from this, answers the seven members and registers itself
// under its interface identifier for as long as it lives.
#include "platform/automation.h"

#include <cstdint>
#include <string>

// Information codes: the code masked with the group mask names the flow. Bit 28 is
// masked off, so 0x10020005 belongs to the photomontage group. Receivers ignore the
// groups they do not handle and compare their own codes whole.
constexpr uint32_t DOCINFO_GROUP_MASK = 0xEFFF0000u;
constexpr int32_t DOCINFO_DESIGNER = 0x10000;   // designer to the photomontage program
constexpr int32_t DOCINFO_MONTAGE = 0x20000;    // photomontage program to the designer
constexpr int32_t DOCINFO_OPTIMISER = 0x30000;  // optimisation program to the designer

inline int32_t DocInfoGroup(int32_t code) {
  return static_cast<int32_t>(static_cast<uint32_t>(code) & DOCINFO_GROUP_MASK);
}

class CDocAutomationServer : public plat::AutomationObject {
 public:
  CDocAutomationServer() = default;
  ~CDocAutomationServer() override;  // revokes the registration
  CDocAutomationServer(const CDocAutomationServer&) = delete;
  CDocAutomationServer& operator=(const CDocAutomationServer&) = delete;

  // Enters the document under its identifier (a second call replaces the first
  // registration). False when the automation folder is refused or the socket cannot
  // be made; LastStatus() tells which. The program serves calls from its event loop.
  bool RegisterActive(const std::string& classId);
  void RevokeActive();
  bool IsRegistered() const { return m_nRegistration != 0; }
  plat::AutoStatus LastStatus() const { return m_lastStatus; }

 protected:
  // The members, in dispatch-id order. A text answer is a string variant; a document
  // without a name answers a null string.
  virtual bool IsDocActive() = 0;
  virtual bool IsDocModified() = 0;
  virtual void SetDocModified() = 0;
  virtual plat::Variant GetDocumentName() = 0;
  virtual void SaveDocument() = 0;
  virtual plat::Variant GetDocumentInfo(int32_t code) = 0;
  virtual void SetDocumentInfo(int32_t code, const plat::Variant& value) = 0;

 private:
  // Checks the arguments of each member (none; an integer code; a code and a value).
  plat::AutoStatus Invoke(int32_t dispId, const std::vector<plat::Variant>& args,
                          plat::Variant& result) override;

  uint32_t m_nRegistration = 0;
  plat::AutoStatus m_lastStatus = plat::AutoStatus::Ok;
};
