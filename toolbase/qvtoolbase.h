#pragma once
// The model half of a tool program's application object: the start-up steps that follow
// the command line (the designer's documents, the settings, the error texts, the project's
// working copy, the folder table and the module folders), and the refresh of the project
// from the designer before a calculation. Every step that ends start-up shows its message
// first. Steps that wait on the designer serve this program's own documents meanwhile.
#include "datadocs/project/qvproject.h"
#include "toolbase/designerlink.h"
#include "toolbase/toolprogram.h"

#include <memory>
#include <string>

class CQvToolBase {
 public:
  explicit CQvToolBase(const ToolProgram& program);
  virtual ~CQvToolBase();
  CQvToolBase(const CQvToolBase&) = delete;
  CQvToolBase& operator=(const CQvToolBase&) = delete;

  const ToolProgram& GetProgram() const { return m_program; }
  // Tests stand in for the designer here; the default link is document automation.
  void SetDesignerLink(std::unique_ptr<IDesignerLink> link);
  IDesignerLink& GetDesignerLink() { return *m_pLink; }

  // The steps from the designer to the help file, in order. False ends start-up.
  bool StartWithDesigner();
  // The working copy's path (the project's name with "QP$" for its last three
  // characters) and, when the program asks for it, the layout's path; empty when the
  // designer has none.
  virtual void GetDesignerPaths();
  // The designer's open layout and wind distribution asked for again, as far as the
  // program asks for them; the project stays the one read at start-up.
  void GetDesignerDocumentPaths();
  // Reads the working copy and sets the project folders. False with an empty path (no
  // message), when the working copy cannot be read by a program that needs its project
  // ("Error opening project file.") and when the project folder cannot be entered. A
  // viewer that cannot read it runs on without a project.
  bool ReadProject();
  // The project file the program needs before its folders, when its record names one;
  // false after the record's message.
  bool CheckRequiredFile();
  // The module folder and the folders below it (Results unless the program names its
  // own), with their folder keys; the first time in a project says so. False when a
  // folder cannot be made.
  bool CreateModuleFolders();
  // One level inside the project folder; "Could not create new folder\n" and the folder,
  // and false, when it can be neither entered nor made.
  bool CreateProjectSubfolder(const std::string& name);
  // The same inside another base folder.
  bool CreateSubfolder(std::string base, const std::string& name);
  void SetHelpFilePath();
  // The refresh before a run, as the program's record asks: the designer saves its
  // project and then its layout, the working copy read again between the two; or the
  // working copy is read again as it stands (no message) and the designer then saves its
  // layout (RefreshProjectAndSaveLayout). False when the working copy could not be read.
  virtual bool RefreshProject();
  bool RefreshProjectAndSaveLayout();

  CQVProject& GetProject() { return m_project; }
  const CQVProject& GetProject() const { return m_project; }
  bool HasProject() const { return m_bProjectRead; }
  const std::string& GetProjectPath() const { return m_strProjectPath; }
  const std::string& GetProjectFilePath() const { return m_strProjectFilePath; }
  const std::string& GetProjectTitle() const { return m_strProjectTitle; }
  const std::string& GetLayoutPath() const { return m_strLayoutPath; }
  // The designer's wind distribution, for programs that ask for it; else empty.
  const std::string& GetWindDistPath() const { return m_strWindDistPath; }
  const std::string& GetHelpFilePath() const { return m_strHelpFile; }
  // The program folder, and the user's turbine folder when the project names none.
  const std::string& GetProgramFolder() const { return m_strQVExe; }
  const std::string& GetDefaultTurbineFolder() const { return m_strWTDB; }

 protected:
  void Message(const std::string& text) const;

 private:
  bool CreateModuleFolderList();

  const ToolProgram& m_program;
  std::unique_ptr<IDesignerLink> m_pLink;
  CQVProject m_project;
  bool m_bProjectRead = false;
  std::string m_strProjectPath, m_strProjectFilePath, m_strProjectTitle, m_strLayoutPath;
  std::string m_strWindDistPath;
  std::string m_strHelpFile, m_strQVExe, m_strWTDB;
};
