#pragma once
// The single-document frame of a program: its document template, menus and toolbars,
// the status bar with its panes and progress control, the recent files and the window
// placement kept in the profile.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QProgressBar;
class QStatusBar;
class QToolBar;
class QWidget;

namespace plat {

class Document;
class View;

// The class library's recent-file list: most recent first, at most the given size,
// names compared without regard to case. Stored under "Recent File List" as "File1"...
class RecentFileList {
 public:
  static RecentFileList& Instance();
  explicit RecentFileList(size_t size = 8) : size_(size) {}
  void Add(const std::string& path);
  void Remove(size_t index);
  const std::vector<std::string>& Files() const { return files_; }
  void SetSize(size_t size);
  void Load();        // from the profile
  void Save() const;  // to the profile

 private:
  size_t size_;
  std::vector<std::string> files_;
};

class DocTemplate {
 public:
  using DocFactory = std::function<std::unique_ptr<Document>()>;
  using ViewFactory = std::function<std::unique_ptr<View>()>;
  // filterName as shown ("Project Files (*.QVP)"), extension with its dot (".QVP").
  DocTemplate(std::string filterName, std::string extension, DocFactory doc, ViewFactory view);
  ~DocTemplate();
  std::string Filter() const;  // "<name>|*<ext>|All Files (*.*)|*.*||"
  const std::string& Extension() const { return extension_; }
  Document* GetDocument() const { return doc_.get(); }
  View* GetView() const { return view_.get(); }
  // Makes the document and its view (the view's window a child of parent) once.
  void CreateDocAndView(QWidget* parent);
  // The one document of the frame is reused: unsaved changes are asked about first.
  // An empty path makes a new document. Returns null when cancelled or failed.
  Document* OpenDocumentFile(const std::string& path);
  // SaveModified, then close; false when the user cancelled.
  bool CloseDocument();

 private:
  std::string filterName_, extension_;
  DocFactory docFactory_;
  ViewFactory viewFactory_;
  std::unique_ptr<Document> doc_;
  std::unique_ptr<View> view_;
};

// Window rectangle and state as the profile keeps them (section "WINDOW SIZE").
struct WindowPlacement {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool minimised = false, maximised = false;
  int pixels = 0;  // the screen's width when stored
};
// "Rect" as "%04d %04d %04d %04d", "Icon", "Max", "Pixels".
bool SaveWindowPlacement(const WindowPlacement& p, const std::string& section = "WINDOW SIZE");
bool LoadWindowPlacement(WindowPlacement& p, const std::string& section = "WINDOW SIZE");
// The stored rectangle on a screen `pixels` wide: width and height both scaled by the
// ratio of the widths, from the top left corner. Unchanged without a stored width.
WindowPlacement ScaledPlacement(const WindowPlacement& p, int pixels);
// A window stored partly off the screen's left or top edge moved onto it, its size kept.
WindowPlacement OnScreenPlacement(const WindowPlacement& p);

// Makes a window top-most or not without moving, sizing, hiding or activating it. Qt's own
// flag change re-creates a shown window's native window, which the window manager then
// places and activates as a new one.
void SetWindowTopMost(QWidget* window, bool topMost);

// The command identifier a menu item or button answers to; scripted runs find commands
// by it. CommandId is 0 for an action without one.
void SetCommandId(QAction* action, int id);
int CommandId(const QAction* action);
// Help > Help Topics, which F1 in a main window runs.
inline constexpr int kHelpTopicsCommand = 57667;
// The action below root (menus, bars, the window's own) with the identifier; null when none.
QAction* FindCommandAction(QWidget* root, int id);
// Gives the actions below root whose text is one of the texts their identifiers (for a
// program whose menus are built by text). The texts no action has.
std::vector<std::string> SetCommandIds(QWidget* root,
                                       const std::vector<std::pair<int, const char*>>& ids);
// The text a toolbar button shows for a menu text: without the "\t" shortcut part, the
// "&" marks and a closing "...".
std::string ButtonText(const std::string& menuText);
// The shortcut a menu text shows after its tab ("&Run Data...\tCtrl+R"), in the toolkit's
// portable spelling ("Ctrl+R", "Del", "PgDown"); empty when it shows none, "?" followed by
// the text when the toolkit cannot read it.
std::string MenuTextShortcut(const std::string& menuText);
// Binds each shortcut that a menu text of the window shows and no command of the window
// has yet to that menu item, as the accelerator tables of the menus do. The frame does this
// when its window is first shown; commands that take the key otherwise (a hidden command
// that a menu text names) keep it, and a key that types a character stays a view's key.
void BindMenuShortcuts(QWidget* window);

class FrameWindow {
 public:
  explicit FrameWindow(std::unique_ptr<DocTemplate> docTemplate);
  ~FrameWindow();
  FrameWindow(const FrameWindow&) = delete;
  FrameWindow& operator=(const FrameWindow&) = delete;

  QMainWindow* Window() const;
  DocTemplate& Template() const;
  Document* GetActiveDocument() const;
  View* GetActiveView() const;

  // Menus by title ("&File"), commands into menus and toolbars. A command is refused
  // while a calculation runs unless it is marked as allowed then (Stop Calculation).
  QMenu* Menu(const std::string& title);
  QToolBar* AddToolBar(const std::string& name);
  QAction* AddCommand(QMenu* menu, const std::string& text, std::function<void()> handler,
                      bool allowedWhileBusy = false);
  void AddToToolBar(QToolBar* bar, QAction* action);
  // The standard File commands (New, Open..., Save, Save As..., recent files, Exit).
  void AddFileMenu();

  // Status bar: pane 0 carries messages; the others show the given texts.
  void SetIndicators(const std::vector<std::string>& texts);
  void SetPaneText(int pane, const std::string& text);
  // The least width of a pane after the message pane, in pixels (0 gives the text's).
  void SetPaneWidth(int pane, int pixels);
  int GetPaneWidth(int pane) const;
  std::string GetPaneText(int pane) const;
  QStatusBar* StatusBar() const;
  // The progress control beside the message of pane 0.
  void StartProgress(const std::string& text, int range);
  void SetProgressPos(int pos);
  void EndProgress();
  QProgressBar* Progress() const;
  // A status bar that shows its progress its own way takes the plain one's place: the
  // message pane and the panes after it move into it, the plain bar and its control go,
  // and the progress calls above become the bar's (start shows the text and the control,
  // end hides them; control is null until the first start).
  struct StatusProgress {
    std::function<bool(const std::string& text, int range)> start;
    std::function<void()> end;
    std::function<QProgressBar*()> control;
  };
  void AdoptStatusBar(QStatusBar* bar, StatusProgress progress);
  // Pane 0, where messages and the progress text go.
  QLabel* MessagePane() const;

  void UpdateTitle();  // "<document title> - <program name>"
  bool OnFileNew();
  bool OnFileOpen(const std::string& path = {});  // an empty path asks for one
  bool OnFileSave();
  bool OnFileSaveAs();
  // Asks about unsaved changes, saves the placement and the recent files; false when
  // the user cancelled.
  bool CanClose();
  // Asked first when the window is to close (a program's own refusals and questions);
  // false keeps the window open.
  void SetCloseQuery(std::function<bool()> query);
  // Run whenever the program's own message loop has nothing left to do (not inside a
  // modal dialog or a calculation's pump), as the class library updates its toolbars at
  // idle time: button states follow the program's state without a menu being opened.
  void SetIdleUpdate(std::function<void()> update);
  // Files dragged onto the window from the desktop are taken: the dropped local files are
  // handed over in their order (refused with the busy message while a calculation runs).
  void AcceptDroppedFiles(std::function<void(const std::vector<std::string>& paths)> open);
  void SavePlacement();
  // False when the profile holds no usable placement.
  bool RestorePlacement();
  // Toolbar positions in the profile section "DockState".
  void SaveBarState();
  void LoadBarState();
  void Show();

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
  void RebuildRecentMenu();
};

}  // namespace plat
