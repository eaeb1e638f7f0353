#pragma once
// A forked process in the designer's place: its project and layout documents registered
// under the designer's identifiers, answering their names and recording every save.
#include "foundation/automation/docautomation.h"
#include "foundation/automation/docautomationserver.h"
#include "tests/support/automationchild.h"

#include <cstdio>
#include <string>

namespace qvtest {

class DesignerPeer {
 public:
  // An empty name answers a null string, as the designer does without a project.
  // saveRecord: the file each save appends "project" or "layout" to, and each optimiser
  // code sent to the layout "code 0x..." to. The wind distribution is registered only
  // when named.
  bool Start(const std::string& projectName, const std::string& layoutName,
             const std::string& saveRecord, const std::string& windDistName = {}) {
    const bool ok = child_.Start([=](const Child::Context& ctx) {
      Doc project("project", projectName, saveRecord);
      Doc layout("layout", layoutName, saveRecord);
      Doc windDist("winddist", windDistName, saveRecord);
      if (!project.RegisterActive(kDesignerProjectClassId)) return 2;
      if (!layout.RegisterActive(kDesignerLayoutClassId)) return 3;
      if (!windDistName.empty() && !windDist.RegisterActive(kDesignerWindDistClassId)) return 4;
      ctx.Ready();
      ServeUntilStopped(ctx);
      return 0;
    });
    return ok && child_.WaitReady();
  }
  int Stop() { return child_.Stop(); }

 private:
  class Doc : public CDocAutomationServer {
   public:
    Doc(std::string tag, std::string name, std::string record)
        : tag_(std::move(tag)), name_(std::move(name)), record_(std::move(record)) {}

   protected:
    bool IsDocActive() override { return !name_.empty(); }
    bool IsDocModified() override { return false; }
    void SetDocModified() override {}
    plat::Variant GetDocumentName() override {
      return name_.empty() ? plat::Variant::NullString() : plat::Variant::FromString(name_);
    }
    void SaveDocument() override { Record(tag_); }
    plat::Variant GetDocumentInfo(int32_t) override { return {}; }
    void SetDocumentInfo(int32_t code, const plat::Variant&) override {
      if ((code & 0xEFFF0000) == 0x30000) {
        char text[32];
        std::snprintf(text, sizeof text, "code 0x%X", static_cast<unsigned>(code));
        Record(text);
      }
    }
    void Record(const std::string& line) const {
      if (FILE* f = std::fopen(record_.c_str(), "ab")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
      }
    }

   private:
    std::string tag_, name_, record_;
  };

  Child child_;
};

}  // namespace qvtest
