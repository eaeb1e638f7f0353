#pragma once
// The designer's application object as far as the project document needs it: the
// program's folders, the default folders of new projects, the layout colours and the
// file-name prefix template, with the loading and saving of their profile sections.
// Start-up and the windows come with the program; a UI subclass keeps the page set-up
// sheet through the two page set-up hooks.
#include "foundation/automation/docautomation.h"

#include <cstdint>
#include <memory>
#include <string>

class CDocAutomation;
class CToolList;

class CQvDesignApp {
public:
  // The registry key and the application name of the designer's profile.
  static constexpr const char* kProfileKey = "Kelmor Release 5";
  static constexpr const char* kProfileName = "Designer";
  // The first 16 characters are the prefix template of a fresh profile.
  static constexpr const char* kPrefixTemplate = "*LMRSYOFWZVK3TD*****";

  // The newest application object becomes the process's current one.
  CQvDesignApp();
  virtual ~CQvDesignApp();
  CQvDesignApp(const CQvDesignApp&) = delete;
  CQvDesignApp& operator=(const CQvDesignApp&) = delete;

  // Copies "QVExe", "WTDB", "Data", "TreeData" and "SkyData" from the folder table.
  void SetUpFolders();
  // PATHS and COLOURS into the members (a missing or empty colour keeps its default),
  // PREFIX "Default" (written back as the template's 16 characters when missing or
  // empty), then the page set-up hook.
  void LoadSettings();
  // What the designer writes at exit: PATHS as they are, COLOURS in decimal, then the
  // page set-up hook.
  void SaveSettings();

  // The page set-up sheet's profile values; nothing here.
  virtual void LoadPageSetup() {}
  virtual void SavePageSetup() {}

  // The noise module's folders in the open project, "Noise" and "Noise/Results", with
  // their folder-table entries; false without a project or when a folder cannot be made.
  bool CreateNoiseFolders();
  // A folder of one level inside the project folder; false (after its message) when it
  // can be neither found nor made.
  bool CreateProjectSubfolder(const std::string& name);

  // The client through which the designer reaches the other programs' documents. A
  // replacement (a test's recorder) is used for every later call.
  CDocAutomation& GetAutomationClient();
  void SetAutomationClient(std::unique_ptr<CDocAutomation> client);

  // The link to a running optimisation program, as its information codes report it. The
  // link-closed flag starts set and is cleared when tool 902 is started from Tools, so an
  // optimiser started outside the designer gets no boundaries.
  void SetToolList(CToolList* tools) { m_pToolList = tools; }
  CToolList* GetToolList() const { return m_pToolList; }
  void NotifyOptimiserBoundariesChanged();
  bool IsOptimiserRunOpen() const;
  int32_t m_bOptimRunning = 0;
  int32_t m_bOptimRunOpen = 0;
  int32_t m_bOptimLinkClosed = 1;
  int32_t m_bOptimBoundariesChanged = 0;
  static constexpr int32_t kOptimiserTool = 902;
  static constexpr const char* kOptimiserClassId = ::kOptimiserClassId;

  std::string m_strQVExe, m_strWTDB, m_strData, m_strTreeData, m_strSkyData;
  std::string m_strPathAltitude, m_strPathRoughness, m_strPathGeometry, m_strPathMap;
  std::string m_strPrefixDefault;
  // Colours with red in the low byte.
  uint32_t m_colTurbine = 0;
  uint32_t m_colAnemometer = 0;
  uint32_t m_colHouse = 0;
  uint32_t m_colLocator = 0xFF0000;
  uint32_t m_colOptBoundary = 0;

private:
  CToolList* m_pToolList = nullptr;
  std::unique_ptr<CDocAutomation> m_pAutomation;
};

// The current application object; null when none exists.
CQvDesignApp* QvDesignApp();
