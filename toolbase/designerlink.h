#pragma once
// The tool programs' link to the running designer: the names of its open project and
// layout, and its save of both before a calculation. Behind an interface so that tests
// can stand in for the designer.
#include "foundation/automation/docautomation.h"

#include <cstdint>
#include <string>

class IDesignerLink {
 public:
  virtual ~IDesignerLink() = default;
  // True when a document runs under the identifier (attached and released again).
  virtual bool IsRunning(const std::string& classId) = 0;
  // The document's path; false with an empty path when the document is not running or
  // has no name.
  virtual bool GetDocumentName(const std::string& classId, std::string* path) = 0;
  // Asks the document to save itself; returns once it has. False when not running.
  virtual bool SaveDocument(const std::string& classId) = 0;
  // Sends an information code with an empty value; false when not running.
  virtual bool SetDocumentInfo(const std::string& classId, int32_t code) { return false; }
};

// The link over document automation, one client per designer document. Each call
// attaches only for itself.
class CDesignerLink : public IDesignerLink {
 public:
  bool IsRunning(const std::string& classId) override;
  bool GetDocumentName(const std::string& classId, std::string* path) override;
  bool SaveDocument(const std::string& classId) override;
  bool SetDocumentInfo(const std::string& classId, int32_t code) override;

 private:
  CDocAutomation& Client(const std::string& classId);

  CDocAutomation m_project;
  CDocAutomation m_layout;
  CDocAutomation m_windDist;
};
