#pragma once
// What tells one tool program's start-up from another's: one record per program, read by
// the shared start-up (CQvToolBase, CQvToolApp). A null text means the step is not taken.

// Whether a program needs an open project or only the running designer.
enum class ToolProjectUse {
  Required,  // no project: "Project must be opened first\n" and the program ends
  Optional,  // the designer must run; without a project the program runs without one
  DesignerOnly,  // the designer must run; no project is asked for or read
};

// How File > Open picks a file.
enum class ToolOpenKind {
  KeyedIndex,  // the index dialog of keyed text files with the tag
  GridIndex,   // the index dialog of grid files
  FileDialog,  // the plain open-file dialog
};

// A folder below the module folder, with its folder key and its label in the first-time
// message.
struct ToolModuleFolder {
  const char* name;  // "Results"
  const char* key;
  const char* label;
};

// What the refresh before a run asks of the designer.
enum class ToolRefresh {
  SaveProjectThenLayout,    // the designer saves its project, which is read again, then its layout
  ReadProjectThenSaveLayout,  // the working copy is read again as it is, then the layout is saved
  // The working copy is read again (a failure said), then the layout and the wind
  // distribution are saved.
  ReadProjectThenSaveLayoutAndWind,
};

// One folder of a program's module-folder list: made one level at a time inside its base
// folder, given its folder key and, with a label, named in the first-use text.
enum class ToolFolderBase { Project, Data };
struct ToolFolderEntry {
  ToolFolderBase base;
  const char* path;   // "Objects/Forests"
  const char* key;    // null: no folder key
  const char* label;  // null: not named in the first-use text
  // Named only when this start made it (a folder made whenever missing).
  bool namedOnlyWhenNew = false;
};

struct ToolProgram {
  const char* programName;    // "QvEchoR5": profile and process name
  const char* caption;        // "Quorvane Radar": window and message captions
  const char* identity;       // "Kelmor.Quorvane.QvEcho.5000"
  const char* documentType;   // "QvEchoR5.Document"
  const char* serverRefusal;  // shown when started for automation; null: the flag is ignored
  ToolProjectUse projectUse;
  const char* designerOnlyText;  // Optional: shown when the designer does not run
  bool asksLayout;               // the designer's layout path is asked for as well
  // The module folder inside the project, with its Results folder below it: the folder
  // keys "Module" and moduleKey name the first, resultsKey the second; the labels head
  // the first-time message. Null: no module folders.
  const char* moduleFolder;
  const char* moduleKey;
  const char* resultsKey;
  const char* moduleLabel;
  const char* resultsLabel;
  bool projectMapArchive;  // the project's map-archive switches replace the user's
  const char* helpFile;    // the help's name: its folder in the program folder's "help"
  const char* aboutCaption;
  const char* aboutText;
  ToolOpenKind openKind;
  const char* openTag;      // KeyedIndex: the first-line tag
  const char* openFilter;   // the class library's filter form
  const char* openTitle;    // index dialogs: title and list caption
  const char* openCaption;
  // An empty TurbinePath of the project takes the user's turbine folder ("WTDB"), so that
  // the program's layouts find their turbines there.
  bool fillTurbinePath = false;
  // KeyedIndex: the word for the files' kind in the refusal of a damaged file ("radar").
  const char* openKindName = nullptr;
  // The folders below the module folder, in the order they are made; null: "Results"
  // with resultsKey and resultsLabel.
  const ToolModuleFolder* moduleSubfolders = nullptr;
  int moduleSubfolderCount = 0;
  // Asked (Yes/No) when the designer has a project but no layout; No ends start-up. Null:
  // not asked.
  const char* noLayoutQuestion = nullptr;
  ToolRefresh refresh = ToolRefresh::SaveProjectThenLayout;
  // The designer's wind distribution (wind rose or step file) is asked for as well.
  bool asksWindDistribution = false;
  // A file of the project that must exist before the module folders are made: in the
  // folder below the project, named by the project's abbreviation and the extension;
  // without it (or the folder) the message ends start-up. Null: none needed.
  const char* requiredFolder = nullptr;
  const char* requiredExtension = nullptr;
  const char* requiredMessage = nullptr;
  // A module-folder list replaces moduleFolder's tree: its first entry is the module
  // folder (folder key "Module") and the first use is its absence; the text heads the
  // first-use message. Null: the module folder above.
  const ToolFolderEntry* moduleFolderList = nullptr;
  int moduleFolderListCount = 0;
  const char* firstUseText = nullptr;
  // The program's name in the first-time message of the module folders; null: the module
  // folder's name.
  const char* firstTimeName = nullptr;

  bool HasModuleFolders() const { return moduleFolder || moduleFolderList; }
};

// The programs whose start-up this base carries.
extern const ToolProgram kRadarProgram;
extern const ToolProgram kZviProgram;
extern const ToolProgram kGridViewerProgram;
extern const ToolProgram kContourViewerProgram;
extern const ToolProgram kWindFlowProgram;
extern const ToolProgram kFlickerProgram;
extern const ToolProgram kPlaceProgram;
extern const ToolProgram kSceneProgram;
extern const ToolProgram kConversionProgram;
extern const ToolProgram kYieldProgram;
extern const ToolProgram kMontageProgram;
extern const ToolProgram kWindAnalysisProgram;
