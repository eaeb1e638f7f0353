#pragma once
// The designer's tools: the programs (and internal commands) that TOOLS.TXT in the
// program folder lists for the Tools menu, each with the process it was last started as.
// The designer only asks whether a tool still runs; it never ends or waits for one.
#include "designer/mainmenu.h"
#include "platform/process.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CTool {
 public:
  CTool(int32_t id, int32_t menuPos, uint16_t flags, std::string program, std::string menuText,
        std::string description);
  virtual ~CTool() = default;
  CTool(const CTool&) = delete;
  CTool& operator=(const CTool&) = delete;

  // The menu text without its first "&".
  std::string GetName() const;
  // The process is known and has not ended; an ended one is forgotten.
  bool IsRunning();
  bool HasProcess() const { return m_Process.Pid() > 0; }

  int32_t m_nID;
  int32_t m_nMenuPos;
  uint16_t m_wFlags;         // bit 0: project open; bit 1: layout open
  std::string m_strProgram;  // full path, or "NOPROG" for a command inside the designer
  std::string m_strMenuText;
  std::string m_strDescription;
  plat::Process m_Process;
};

class CToolList {
 public:
  static constexpr int32_t kQuickTour = 915;
  static constexpr const char* kNoProgram = "NOPROG";

  enum class StartResult { NotListed, Internal, AlreadyRunning, Started, Failed };

  CToolList() = default;
  virtual ~CToolList() = default;
  CToolList(const CToolList&) = delete;
  CToolList& operator=(const CToolList&) = delete;

  // Reads the folder's TOOLS.TXT into the list and into a copy of the main menu; the
  // number of tools. A missing or empty file gives 0 and no message.
  int ReadToolsFile(const std::string& programFolder);
  // The menu built from the file: set when tools were added and reading was not stopped.
  const std::optional<CMenuBar>& BuiltMenu() const { return m_BuiltMenu; }
  void RemoveAll();

  bool HasTool(int32_t id) const;
  uint16_t ToolFlag(int32_t id, int n) const;
  // Virtual so that tests can stand in for running programs.
  virtual bool IsToolRunning(int32_t id);
  // Starts the tool's program in a process group of its own. A failed start shows the
  // program and the reason and leaves the tool not running.
  StartResult StartTool(int32_t id);
  std::string GetToolName(int n) const;  // 1-based list position
  CTool* FindTool(int32_t id) const;
  int GetCount() const { return static_cast<int>(m_Tools.size()); }
  const std::string& GetProgramFolder() const { return m_strFolder; }

  // The running tools other than the quick tour.
  int CountRunningTools();
  // Lists each running tool (the quick tour aside) after "Close down " and then the
  // reason; true (refused) when anything was listed.
  bool CheckToolsRunning(const std::string& reason);
  // "There are no modules running", or the running modules one a line.
  std::string ProcessInformationText();

  // What a Tools command needs of the frame.
  struct CommandContext {
    bool projectOpen = false;
    double longitude = 0, latitude = 0;
    std::string dataFolder;                     // the folder table's "Data"
    std::function<void()> runNoiseCommand;      // tool 905 without a program
    std::function<void()> optimiserLinkOpened;  // tool 902 started
    std::function<void()> placeForQuickTour;    // tool 915
  };
  void OnToolCommand(int32_t id, const CommandContext& ctx);
  // A Tools command's enabled state.
  bool IsCommandEnabled(int32_t id, bool projectOpen, bool layoutOpen) const;

  // The expected program of a reserved identifier ("QVGAINR5"); empty when any may be named.
  static std::string ExpectedProgram(int32_t id);

 private:
  bool LaunchProgram(CTool& tool);

  std::string m_strFolder;
  std::vector<std::unique_ptr<CTool>> m_Tools;
  std::optional<CMenuBar> m_BuiltMenu;
};
