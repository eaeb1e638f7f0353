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

// What the designer tells the photomontage program: an action on a kind of layout object.
// The kinds are the layout view's edit modes for the same objects.
enum DocInfoAction : int32_t {
  DIA_REFRESH = 9,
  DIA_SELECT = 11,
  DIA_MOVE = 12,
  DIA_ADD = 13,
  DIA_DELETE = 14,
  DIA_DELETE_ALL = 15,
  DIA_REORDER = 16,
};
enum DocInfoKind : int32_t {
  DIK_TURBINE = 1,
  DIK_VIEWPOINT = 6,
  DIK_LOCATOR = 7,
  DIK_TARGET = 8,
};

// Designer to the photomontage program (SetDocumentInfo). Values: an index, a position
// text "%ld %ld %ld %ld" (position, identifier, easting, northing) or none.
constexpr int32_t DTM_REFRESH = 0x10009;
constexpr int32_t DTM_TURBINE_SELECT = 0x103E9;
constexpr int32_t DTM_TURBINE_MOVE = 0x103EA;
constexpr int32_t DTM_TURBINE_ADD = 0x103EB;
constexpr int32_t DTM_TURBINE_DELETE = 0x103EC;
constexpr int32_t DTM_TURBINE_DELETE_ALL = 0x103ED;
constexpr int32_t DTM_VIEWPOINT_SELECT = 0x103EE;
constexpr int32_t DTM_VIEWPOINT_MOVE = 0x103EF;
constexpr int32_t DTM_VIEWPOINT_ADD = 0x103F0;
constexpr int32_t DTM_VIEWPOINT_DELETE = 0x103F1;
constexpr int32_t DTM_VIEWPOINT_REORDER = 0x103F2;
constexpr int32_t DTM_LOCATOR_SELECT = 0x103F3;
constexpr int32_t DTM_LOCATOR_MOVE = 0x103F4;
constexpr int32_t DTM_LOCATOR_ADD = 0x103F5;
constexpr int32_t DTM_LOCATOR_DELETE = 0x103F6;
constexpr int32_t DTM_LOCATOR_DELETE_ALL = 0x103F7;
constexpr int32_t DTM_LOCATOR_REORDER = 0x103F8;
constexpr int32_t DTM_TARGET_SELECT = 0x103F9;
constexpr int32_t DTM_TARGET_MOVE = 0x103FA;

// The designer's question for viewpoint n (GetDocumentInfo, n from 1); the answer is the
// viewpoint's text line, or "0".
constexpr int32_t DQM_VIEWPOINT = 0x107D0;
// Its questions for locator i (from 1) and the first viewpoint's target.
constexpr int32_t DQM_LOCATOR = 0x10708;
constexpr int32_t DQM_FIRST_TARGET = 0x107CF;
// The designer's changes by range: locator n (whatever the offset), viewpoint n's
// target, viewpoint n (the code's offset from DTM_SET_VIEWPOINT, from 1).
constexpr int32_t DTM_SET_LOCATOR = 0x10AF0;
constexpr int32_t DTM_SET_LOCATOR_LAST = 0x10BB6;
constexpr int32_t DTM_SET_VIEWPOINT_TARGET = 0x10BB7;
constexpr int32_t DTM_SET_VIEWPOINT = 0x10BB8;
constexpr int32_t DTM_SET_LAST = 0x10ED7;

// Photomontage program to the designer's layout document.
constexpr int32_t MTD_CLEAR = 0x20005;
constexpr int32_t MTD_RESET = 0x20008;
constexpr int32_t MTD_REDRAW = 0x20009;
constexpr int32_t MTD_TURBINE_SELECT = 0x203E9;
constexpr int32_t MTD_TURBINE_MOVE = 0x203EA;
constexpr int32_t MTD_VIEWPOINT_CHANGED = 0x203EB;
constexpr int32_t MTD_LAYOUT_FILE = 0x203EC;
constexpr int32_t MTD_NO_LAYOUT = 0x203ED;
constexpr int32_t MTD_VIEWPOINT_RECORD = 0x203EF;
constexpr int32_t MTD_VIEWPOINT_ADD = 0x203F0;
constexpr int32_t MTD_VIEWPOINT_DELETE = 0x203F1;
constexpr int32_t MTD_RESET_ALL = 0x203F2;
constexpr int32_t MTD_LOCATOR = 0x203F5;
constexpr int32_t MTD_TARGET_MOVE = 0x203F9;
constexpr int32_t MTD_TARGET = 0x203FA;

// Optimisation program to the designer's layout document (the value is not read).
constexpr int32_t OTD_RUN_START = 0x30001;
constexpr int32_t OTD_RUN_END = 0x30002;
constexpr int32_t OTD_BOUNDARIES_CHANGED = 0x30003;
constexpr int32_t OTD_EXITING = 0x30008;
constexpr int32_t OTD_REDRAW = 0x30009;
constexpr int32_t OTD_RUNFILE_OPEN = 0x303E9;
constexpr int32_t OTD_RUNFILE_CLOSED = 0x303EA;

// The code the designer sends for an action on a kind; 0 where none exists (a viewpoint
// deletion of all, a target addition, deletion or reordering, a turbine reordering), and
// such edits are not sent. A refresh is one code for every kind.
constexpr int32_t DesignerInfoCode(int32_t action, int32_t kind) {
  if (action == DIA_REFRESH) return DTM_REFRESH;
  switch (kind) {
    case DIK_TURBINE:
      switch (action) {
        case DIA_SELECT: return DTM_TURBINE_SELECT;
        case DIA_MOVE: return DTM_TURBINE_MOVE;
        case DIA_ADD: return DTM_TURBINE_ADD;
        case DIA_DELETE: return DTM_TURBINE_DELETE;
        case DIA_DELETE_ALL: return DTM_TURBINE_DELETE_ALL;
        default: return 0;
      }
    case DIK_VIEWPOINT:
      switch (action) {
        case DIA_SELECT: return DTM_VIEWPOINT_SELECT;
        case DIA_MOVE: return DTM_VIEWPOINT_MOVE;
        case DIA_ADD: return DTM_VIEWPOINT_ADD;
        case DIA_DELETE: return DTM_VIEWPOINT_DELETE;
        case DIA_REORDER: return DTM_VIEWPOINT_REORDER;
        default: return 0;
      }
    case DIK_LOCATOR:
      switch (action) {
        case DIA_SELECT: return DTM_LOCATOR_SELECT;
        case DIA_MOVE: return DTM_LOCATOR_MOVE;
        case DIA_ADD: return DTM_LOCATOR_ADD;
        case DIA_DELETE: return DTM_LOCATOR_DELETE;
        case DIA_DELETE_ALL: return DTM_LOCATOR_DELETE_ALL;
        case DIA_REORDER: return DTM_LOCATOR_REORDER;
        default: return 0;
      }
    case DIK_TARGET:
      switch (action) {
        case DIA_SELECT: return DTM_TARGET_SELECT;
        case DIA_MOVE: return DTM_TARGET_MOVE;
        default: return 0;
      }
    default: return 0;
  }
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
