/*
 * Runs the application's main window around a single document template. A command passes the busy
 * check, begins an operation and calls its handler; the file handlers go on to
 * DocTemplate::OpenDocumentFile or the document's save, then refresh the title. Closing runs from
 * the window's close event to CanClose, which may refuse, and which stores the settings once
 * nothing has. FrameWindow owns the template and the window, and the template owns document and
 * view. The view's widget is also the window's central widget, so the destructor takes it out
 * before either goes.
 */
#include "platform/ui/frame/frame.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/paths.h"
#include "platform/savetemps.h"
#include "platform/ui/frame/docview.h"
#include "platform/ui/frame/pump.h"
#include "platform/ui/dialogs/qtservices.h"
#include "platform/ui/drawing/text.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QKeySequence>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <utility>

namespace plat {

// ---------------------------------------------------------------- recent files

RecentFileList& RecentFileList::Instance() {
  // One list for the whole process: Document::SetPathName adds to it and the frame's File menu
  // shows it.
  static RecentFileList list;
  return list;
}

namespace {
bool SameName(const std::string& a, const std::string& b) {
  // Compares byte by byte without regard to case, so "Plan.TXT" equals "plan.txt". The casts are
  // needed because tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

void RecentFileList::Add(const std::string& path) {
  // An earlier entry goes first, so a reopened file moves to the front instead of appearing twice:
  // adding C to a, b, c gives C, a, b, in the new spelling. What exceeds size_ drops off the end.
  files_.erase(std::remove_if(files_.begin(), files_.end(),
                              [&](const std::string& f) { return SameName(f, path); }),
               files_.end());
  files_.insert(files_.begin(), path);
  if (files_.size() > size_) files_.resize(size_);
}

void RecentFileList::Remove(size_t index) {
  // An index past the end is ignored.
  if (index < files_.size()) files_.erase(files_.begin() + static_cast<long>(index));
}

void RecentFileList::SetSize(size_t size) {
  size_ = size;
  if (files_.size() > size_) files_.resize(size_);
}

// ---------------------------------------------------------------- template

DocTemplate::DocTemplate(std::string filterName, std::string extension, DocFactory doc,
                         ViewFactory view)
    : filterName_(std::move(filterName)),
      extension_(std::move(extension)),
      docFactory_(std::move(doc)),
      viewFactory_(std::move(view)) {}

DocTemplate::~DocTemplate() {
  // The view goes first: it detaches from the document.
  view_.reset();
  doc_.reset();
}

std::string DocTemplate::Filter() const {
  std::string f;
  // The extension carries its own dot: "Text" and ".txt" give "Text|*.txt|All Files (*.*)|*.*||".
  // If either is empty, the All Files entry stands alone.
  if (!filterName_.empty() && !extension_.empty()) f = filterName_ + "|*" + extension_ + "|";
  return f + "All Files (*.*)|*.*||";
}

void DocTemplate::CreateDocAndView(QWidget* parent) {
  // The template keeps one document and reuses it for later opens, so a second call changes
  // nothing.
  if (doc_) return;
  doc_ = docFactory_ ? docFactory_() : std::make_unique<Document>();
  doc_->SetDocTemplate(this);
  if (viewFactory_) {
    view_ = viewFactory_();
    if (view_) {
      // The widget is made before the view joins the document, so it exists by the time the
      // document can send updates.
      view_->Create(parent, true);
      doc_->AddView(view_.get());
    }
  }
}

Document* DocTemplate::OpenDocumentFile(const std::string& pathIn) {
  // Documents keep full paths, so that a change of the working folder loses nothing.
  const std::string path = FullPath(pathIn);
  if (!IsBusy()) BeginOperation();
  if (!doc_) CreateDocAndView(nullptr);
  // Asked before anything is touched: on Cancel, or when the save fails, the current document
  // stays as it is and the caller gets null.
  if (!doc_->SaveModified()) return nullptr;
  // Changes the user chose to discard are not asked about again by the open.
  if (!path.empty()) doc_->SetModifiedFlag(false);
  // What a killed save of this document left beside it goes.
  if (!path.empty()) RemoveStaleSaves(ResolvePath(path));
  // An empty path asks for a new document.
  bool ok = path.empty() ? doc_->OnNewDocument() : doc_->OnOpenDocument(path);
  if (!ok) {
    // A failed open leaves an empty document, as a new one, unless the document says.
    doc_->OnOpenFailed();
    return nullptr;
  }
  // Reached only after a successful open, so a file that failed to open does not enter the recent
  // list from here.
  if (!path.empty()) doc_->SetPathName(path);
  // Cleared once more, in case loading or setting the path marked the document modified. The
  // view's first update follows, when title, path and flag are final.
  doc_->SetModifiedFlag(false);
  if (view_) view_->OnInitialUpdate();
  return doc_.get();
}

bool DocTemplate::CloseDocument() {
  if (!doc_) return true;
  if (!doc_->SaveModified()) return false;
  // Only the contents go; the document and its view stay until the template is destroyed.
  doc_->DeleteContents();
  return true;
}

// ---------------------------------------------------------------- frame

class MainWindow : public QMainWindow {
 public:
  // A plain back pointer: the frame owns this window through its Impl and so outlives it.
  explicit MainWindow(FrameWindow* frame) : frame_(frame) {}
  // While unset, drags are not accepted.
  std::function<void(const std::vector<std::string>&)> dropped;

 protected:
  // Keeps the URLs that name local files and skips the rest, so a dragged web link alone yields an
  // empty list.
  static std::vector<std::string> LocalFiles(const QMimeData* mime) {
    std::vector<std::string> files;
    if (mime && mime->hasUrls())
      for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) files.push_back(PathFromQString(url.toLocalFile()));
    return files;
  }
  void dragEnterEvent(QDragEnterEvent* e) override {
    // Qt delivers no drop for a drag that was not accepted on entering.
    if (dropped && !LocalFiles(e->mimeData()).empty()) e->acceptProposedAction();
  }
  void dropEvent(QDropEvent* e) override {
    const std::vector<std::string> files = LocalFiles(e->mimeData());
    if (!dropped || files.empty()) return;
    e->acceptProposedAction();
    // Checked at the drop, since a calculation may have begun or ended after the drag entered the
    // window.
    if (RefuseWhileBusy()) return;
    // A copy: opening a file may replace the handler.
    const auto open = dropped;
    open(files);
  }
  void showEvent(QShowEvent* e) override {
    // Once every command of the start-up is there.
    if (!shortcutsBound_) BindMenuShortcuts(this);
    shortcutsBound_ = true;
    QMainWindow::showEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    // The busy test comes first, so that no save question appears and nothing is emptied while an
    // operation runs.
    if (IsBusy() || !frame_->CanClose()) {
      e->ignore();
      return;
    }
    e->accept();
    // The program ends with its frame, as the class library's does: windows of its own
    // still open (a modeless editor) go with it, so that they do not keep it running.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != this && w->isVisible()) w->hide();
  }

 private:
  FrameWindow* frame_;
  bool shortcutsBound_ = false;
};

// The frame's state. The plain widget and action pointers are not owned here: they belong to their
// Qt parents inside the window.
struct FrameWindow::Impl {
  std::unique_ptr<DocTemplate> docTemplate;
  std::unique_ptr<MainWindow> window;
  // Keyed by the exact title, ampersand included: "&File" and "File" would be two menus.
  std::map<std::string, QMenu*> menus;
  // Indicator panes from left to right; pane number n of the public methods is entry n - 1.
  std::vector<QLabel*> panes;
  QLabel* message = nullptr;
  QProgressBar* progress = nullptr;
  // Takes over the progress display once AdoptStatusBar has set it; each function left empty falls
  // back to the frame's own handling.
  StatusProgress adopted;
  QMenu* recentMenu = nullptr;
  QAction* recentSeparator = nullptr;
  std::vector<QAction*> recentActions;
  std::function<bool()> closeQuery;
  std::function<void()> idleUpdate;
  // Set while idleUpdate runs. It is shared by the menus and the idle handler, so an update that
  // lets events through is not entered again.
  bool inIdleUpdate = false;
};

FrameWindow::FrameWindow(std::unique_ptr<DocTemplate> docTemplate) : d_(std::make_unique<Impl>()) {
  d_->docTemplate = std::move(docTemplate);
  d_->window = std::make_unique<MainWindow>(this);
  d_->message = new QLabel;
  d_->window->statusBar()->addWidget(d_->message, 1);
  d_->progress = new QProgressBar;
  d_->progress->setTextVisible(false);
  d_->progress->setMaximumHeight(16);
  d_->progress->hide();
  d_->window->statusBar()->addWidget(d_->progress, 0);
  // Must precede OpenDocumentFile, which would otherwise make the view itself, with no parent
  // window.
  d_->docTemplate->CreateDocAndView(d_->window.get());
  if (View* v = d_->docTemplate->GetView()) d_->window->setCentralWidget(v->GetWidget());
  SetDialogParent(d_->window.get());
  d_->docTemplate->OpenDocumentFile({});
  UpdateTitle();
  // F1 in the main window is Help > Help Topics (command 57667), as in the Windows suite.
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), d_->window.get());
  f1->setContext(Qt::WindowShortcut);
  QObject::connect(f1, &QShortcut::activated, d_->window.get(), [this] {
    // Looked up at each press, so the Help menu may be built after the frame, and the key does
    // nothing while the command is missing or disabled.
    QAction* topics = FindCommandAction(d_->window.get(), kHelpTopicsCommand);
    if (topics && topics->isEnabled()) topics->trigger();
  });
}

FrameWindow::~FrameWindow() {
  // Cleared only if it is still this window, so that a parent set by someone else meanwhile is
  // kept.
  if (DialogParent() == d_->window.get()) SetDialogParent(nullptr);
  // The template's view owns the central widget's lifetime; take it out of the window.
  if (View* v = d_->docTemplate->GetView())
    if (QWidget* w = v->GetWidget()) w->setParent(nullptr);
  // Document and view go while the window still exists.
  d_->docTemplate.reset();
  d_->window.reset();
}

QMainWindow* FrameWindow::Window() const { return d_->window.get(); }
DocTemplate& FrameWindow::Template() const { return *d_->docTemplate; }
Document* FrameWindow::GetActiveDocument() const { return d_->docTemplate->GetDocument(); }
View* FrameWindow::GetActiveView() const { return d_->docTemplate->GetView(); }

QMenu* FrameWindow::Menu(const std::string& title) {
  auto it = d_->menus.find(title);
  // Asking again for a title returns the same menu, so several callers can add to one menu.
  if (it != d_->menus.end()) return it->second;
  QMenu* m = d_->window->menuBar()->addMenu(ToQString(title));
  d_->menus[title] = m;
  // A menu opened brings its commands' states up to date first, also while a calculation
  // pumps (when the idle update waits): its Stop is chosen so.
  QObject::connect(m, &QMenu::aboutToShow, d_->window.get(), [this] {
    Impl& d = *d_;
    if (d.inIdleUpdate || !d.idleUpdate) return;
    d.inIdleUpdate = true;
    d.idleUpdate();
    d.inIdleUpdate = false;
  });
  return m;
}

QToolBar* FrameWindow::AddToolBar(const std::string& name) {
  QToolBar* bar = d_->window->addToolBar(ToQString(name));
  // QMainWindow's saved state recognises tool bars by object name, so two bars need different
  // names.
  bar->setObjectName(ToQString(name));
  return bar;
}

void SetWindowTopMost(QWidget* window, bool topMost) {
  if (!window) return;
  Qt::WindowFlags flags = window->windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, topMost);
  // Once a native window exists, setWindowFlags is avoided because it hides a widget that is
  // already shown.
  QWindow* native = window->windowHandle();
  if (!native) {
    window->setWindowFlags(flags);  // taken when the window is made
    return;
  }
  // The native window takes the new flag where it stands; the widget's own flags follow.
  window->overrideWindowFlags(flags);
  native->setFlags(flags);
}

void SetCommandId(QAction* action, int id) {
  if (action) action->setProperty("qvCommandId", id);
}

int CommandId(const QAction* action) {
  // An action without the property reads as 0, so 0 means no command id.
  return action ? action->property("qvCommandId").toInt() : 0;
}

QAction* FindCommandAction(QWidget* root, int id) {
  // Id 0 would match the first action that has no id at all.
  if (!root || id == 0) return nullptr;
  for (QAction* a : root->findChildren<QAction*>())
    if (CommandId(a) == id) return a;
  return nullptr;
}

// Gives ids to actions by their full text, which must match exactly, with ampersand and shortcut
// column. Every action with that text gets the id. Texts found nowhere are returned, so the caller
// can tell which entries no longer match; a null root returns them all.
std::vector<std::string> SetCommandIds(QWidget* root,
                                       const std::vector<std::pair<int, const char*>>& ids) {
  std::vector<std::string> missing;
  const QList<QAction*> actions = root ? root->findChildren<QAction*>() : QList<QAction*>();
  for (const auto& [id, text] : ids) {
    bool found = false;
    for (QAction* a : actions)
      if (a->text() == ToQString(text)) {
        SetCommandId(a, id);
        found = true;
      }
    if (!found) missing.push_back(text);
  }
  return missing;
}

// Drops the shortcut column, the mnemonic ampersands and trailing dots or spaces: "Save &As..."
// followed by a tab and "F12" becomes "Save As". A doubled ampersand stands for a real one, so
// "Cut && Paste" becomes "Cut & Paste".
std::string ButtonText(const std::string& menuText) {
  std::string text = menuText.substr(0, menuText.find('\t'));
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') {
      out.push_back('&');
      ++i;
    } else if (text[i] != '&') {
      out.push_back(text[i]);
    }
  }
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
  return out;
}

// Reads the shortcut after the last tab of a menu text. The result is empty when there is none, a
// normalised key text when Qt understands it, and the raw text behind a "?" when it does not.
// "Ctrl+PgDn" becomes "Ctrl+PgDown".
std::string MenuTextShortcut(const std::string& menuText) {
  const size_t tab = menuText.rfind('\t');
  if (tab == std::string::npos) return {};
  std::string keys = menuText.substr(tab + 1);
  while (!keys.empty() && keys.back() == ' ') keys.pop_back();
  while (!keys.empty() && keys.front() == ' ') keys.erase(keys.begin());
  if (keys.empty()) return {};
  // The Windows spellings of the page keys.
  for (const auto& [windows, portable] : {std::pair{"PgDn", "PgDown"}, std::pair{"PageDown", "PgDown"},
                                          std::pair{"PageUp", "PgUp"}})
    if (const size_t at = keys.find(windows); at != std::string::npos && keys.compare(at, std::string::npos, windows) == 0)
      keys.replace(at, std::string(windows).size(), portable);
  // Reading the keys and writing them back gives each combination one spelling, so
  // BindMenuShortcuts can compare shortcuts as strings.
  const QKeySequence sequence = QKeySequence::fromString(ToQString(keys), QKeySequence::PortableText);
  const QString text = sequence.toString(QKeySequence::PortableText);
  // Exactly one key combination is accepted; a sequence such as "Ctrl+K, Ctrl+C" counts two and is
  // marked with "?".
  if (sequence.count() != 1 || text.isEmpty()) return "?" + keys;
  return FromQString(text);
}

namespace {

// Every menu item below the menu, submenus' items included.
void MenuItems(QMenu* menu, std::vector<QAction*>* items) {
  // An action that opens a submenu is not listed itself; its items take its place, in menu order.
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    if (QMenu* sub = a->menu())
      MenuItems(sub, items);
    else
      items->push_back(a);
  }
}

}  // namespace

void BindMenuShortcuts(QWidget* window) {
  auto* main = qobject_cast<QMainWindow*>(window);
  if (!main) return;
  // Holds the shortcuts already taken. Those set on actions beforehand win, then the first menu
  // item naming a key, because Qt triggers neither of two actions when their shortcut is
  // ambiguous.
  std::set<std::string> bound;
  for (const QAction* a : window->findChildren<QAction*>())
    for (const QKeySequence& k : a->shortcuts()) bound.insert(FromQString(k.toString(QKeySequence::PortableText)));
  std::vector<QAction*> items;
  for (QAction* a : main->menuBar()->actions())
    if (QMenu* m = a->menu()) MenuItems(m, &items);
  for (QAction* a : items) {
    const std::string keys = MenuTextShortcut(FromQString(a->text()));
    if (keys.empty() || keys.front() == '?' || bound.count(keys)) continue;
    const QKeySequence sequence = QKeySequence::fromString(ToQString(keys), QKeySequence::PortableText);
    // A key that types a character (the 3D view's F and R) is the view's own key, not an
    // accelerator of the window: bound there it would never reach the view.
    const QKeyCombination key = sequence[0];
    // Shift is left out on purpose: Shift with a letter still types a character.
    const Qt::KeyboardModifiers commandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Qt numbers the keys that type no character from Key_Escape upwards. So F alone is skipped,
    // while F5, Delete and Ctrl+F are bound.
    if (!(key.keyboardModifiers() & commandKeys) && key.key() < Qt::Key_Escape) continue;
    a->setShortcut(sequence);
    bound.insert(keys);
  }
}

// Makes the action and wraps its handler in the busy check and the start of an operation. With a
// null menu the action belongs to the window alone and can still be put on a tool bar.
QAction* FrameWindow::AddCommand(QMenu* menu, const std::string& text,
                                 std::function<void()> handler, bool allowedWhileBusy) {
  QAction* a =
      menu ? menu->addAction(ToQString(text)) : new QAction(ToQString(text), d_->window.get());
  // A toolbar button shows the name alone, not the menu's shortcut column.
  a->setIconText(ToQString(ButtonText(text)));
  // The window is the connection's context, so the handler is no longer called once the window is
  // gone.
  QObject::connect(a, &QAction::triggered, d_->window.get(), [handler, allowedWhileBusy] {
    if (!allowedWhileBusy && RefuseWhileBusy()) return;
    // A command given while a calculation runs (its Stop) is part of that operation.
    if (!IsBusy()) BeginOperation();
    if (handler) handler();
  });
  return a;
}

void FrameWindow::AddToToolBar(QToolBar* bar, QAction* action) { bar->addAction(action); }

void FrameWindow::AddFileMenu() {
  QMenu* file = Menu("&File");
  AddCommand(file, "&New", [this] { OnFileNew(); });
  AddCommand(file, "&Open...", [this] { OnFileOpen(); });
  AddCommand(file, "&Save", [this] { OnFileSave(); });
  AddCommand(file, "Save &As...", [this] { OnFileSaveAs(); });
  // This separator marks where the recent files go; the one added next closes their group, so
  // RebuildRecentMenu finds its place with any number of files.
  d_->recentSeparator = file->addSeparator();
  d_->recentMenu = file;
  file->addSeparator();
  // Goes through the window's close event, so Exit asks the same questions as the window's close
  // button.
  AddCommand(file, "E&xit", [this] { d_->window->close(); });
  RebuildRecentMenu();
}

void FrameWindow::RebuildRecentMenu() {
  if (!d_->recentMenu) return;
  for (QAction* a : d_->recentActions) {
    d_->recentMenu->removeAction(a);
    // Deleted later, not at once: choosing a recent file leads through OnFileOpen back to here
    // while that very action is still sending its signal.
    a->deleteLater();
  }
  d_->recentActions.clear();
  const auto& files = RecentFileList::Instance().Files();
  QAction* before = nullptr;
  auto acts = d_->recentMenu->actions();
  int idx = static_cast<int>(acts.indexOf(d_->recentSeparator));
  // The old entries are gone by now, so the action after the separator is the fixed point.
  // Inserting each file before it keeps the list's order; a null before appends at the end.
  if (idx >= 0 && idx + 1 < acts.size()) before = acts[idx + 1];
  for (size_t i = 0; i < files.size(); ++i) {
    std::string path = files[i];
    // The number is the mnemonic, counted from 1: "&1 /data/plan.txt".
    auto* a = new QAction(QString("&%1 %2").arg(i + 1).arg(PathToQString(path)), d_->recentMenu);
    // The path is captured by value, since opening the file reorders the list it came from. No
    // operation is begun here because OpenDocumentFile does that itself.
    QObject::connect(a, &QAction::triggered, d_->window.get(), [this, path] {
      if (!RefuseWhileBusy()) OnFileOpen(path);
    });
    d_->recentMenu->insertAction(before, a);
    d_->recentActions.push_back(a);
  }
}

void FrameWindow::SetIndicators(const std::vector<std::string>& texts) {
  for (QLabel* l : d_->panes) {
    d_->window->statusBar()->removeWidget(l);
    // Deleted at once, so pane widths and texts set earlier are lost and have to be set again.
    delete l;
  }
  d_->panes.clear();
  for (const auto& t : texts) {
    auto* l = new QLabel(ToQString(t));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    d_->window->statusBar()->addPermanentWidget(l);
    d_->panes.push_back(l);
  }
}

void FrameWindow::SetPaneText(int pane, const std::string& text) {
  // Pane 0 is the message, 1 and up the indicators: with three indicators, pane 3 is entry 2.
  // Other numbers are ignored.
  if (pane == 0)
    d_->message->setText(ToQString(text));
  else if (pane > 0 && static_cast<size_t>(pane) <= d_->panes.size())
    d_->panes[static_cast<size_t>(pane) - 1]->setText(ToQString(text));
}

void FrameWindow::SetPaneWidth(int pane, int pixels) {
  // Zero or a negative width lifts the minimum, and the pane sizes itself by its text again.
  if (pane > 0 && static_cast<size_t>(pane) <= d_->panes.size())
    d_->panes[static_cast<size_t>(pane) - 1]->setMinimumWidth(pixels > 0 ? pixels : 0);
}

int FrameWindow::GetPaneWidth(int pane) const {
  // Answers the minimum set by SetPaneWidth, not the width now on screen.
  if (pane > 0 && static_cast<size_t>(pane) <= d_->panes.size())
    return d_->panes[static_cast<size_t>(pane) - 1]->minimumWidth();
  return 0;
}

std::string FrameWindow::GetPaneText(int pane) const {
  if (pane == 0) return FromQString(d_->message->text());
  if (pane > 0 && static_cast<size_t>(pane) <= d_->panes.size())
    return FromQString(d_->panes[static_cast<size_t>(pane) - 1]->text());
  return {};
}

QStatusBar* FrameWindow::StatusBar() const { return d_->window->statusBar(); }

void FrameWindow::StartProgress(const std::string& text, int range) {
  if (d_->adopted.start) {
    d_->adopted.start(text, range);
    return;
  }
  if (!d_->progress) return;
  SetPaneText(0, text);
  // A range of 0 or less becomes 0 to 0, which QProgressBar shows as a busy indicator without a
  // position.
  d_->progress->setRange(0, std::max(0, range));
  d_->progress->setValue(0);
  d_->progress->show();
}

void FrameWindow::SetProgressPos(int pos) {
  // Progress may answer null, for instance after a bar was adopted without a control.
  if (QProgressBar* p = Progress()) p->setValue(pos);
}

void FrameWindow::EndProgress() {
  if (d_->adopted.end) {
    d_->adopted.end();
    return;
  }
  if (d_->progress) d_->progress->hide();
  // Also clears the message that StartProgress put into pane 0.
  SetPaneText(0, {});
}

QProgressBar* FrameWindow::Progress() const {
  if (d_->adopted.control) return d_->adopted.control();
  return d_->progress;
}

void FrameWindow::AdoptStatusBar(QStatusBar* bar, StatusProgress progress) {
  QStatusBar* old = d_->window->statusBar();
  // Without a new bar nothing is moved, and adopting the present one would delete it below.
  if (!bar || bar == old) return;
  // Taken out of a bar, a pane is hidden: each comes back as it was.
  const auto move = [&](QWidget* pane, bool permanent) {
    // isHidden rather than isVisible: before the window is first shown no pane is visible, yet
    // none was hidden on purpose.
    const bool hidden = pane->isHidden();
    old->removeWidget(pane);
    if (permanent)
      bar->addPermanentWidget(pane);
    else
      bar->addWidget(pane, 1);
    pane->setVisible(!hidden);
  };
  // The panes must leave before the old bar is deleted, as it would take its children with it.
  // Moving them in order keeps their numbers.
  move(d_->message, false);
  for (QLabel* l : d_->panes) move(l, true);
  if (d_->progress) {
    old->removeWidget(d_->progress);
    delete d_->progress;
    // Null from here on: StartProgress and EndProgress test it when the adopted set has no
    // functions of its own.
    d_->progress = nullptr;
  }
  d_->adopted = std::move(progress);
  // Read before the exchange, so the new bar takes over whether the user sees a status bar.
  const bool shown = !old->isHidden();
  d_->window->setStatusBar(bar);
  bar->setVisible(shown);
  // At once, not at the next turn of the loop: whoever looks for the window's status bar
  // among its children finds the new one only.
  delete old;
}

QLabel* FrameWindow::MessagePane() const { return d_->message; }

void FrameWindow::UpdateTitle() {
  Document* doc = GetActiveDocument();
  std::string title = (doc ? doc->GetTitle() : std::string()) + " - " + GetAppName();
  d_->window->setWindowTitle(ToQString(title));
}

bool FrameWindow::OnFileNew() {
  bool ok = d_->docTemplate->OpenDocumentFile({}) != nullptr;
  UpdateTitle();
  return ok;
}

bool FrameWindow::OnFileOpen(const std::string& path) {
  std::string target = path;
  if (target.empty()) {
    FileChoiceRequest req;
    req.kind = FileChoiceRequest::Kind::Open;
    req.title = "Open";
    req.filter = d_->docTemplate->Filter();
    auto chosen = ChooseFile(req);
    if (!chosen) return false;
    target = *chosen;
  }
  bool ok = d_->docTemplate->OpenDocumentFile(target) != nullptr;
  // Refreshed after a failure too, because a failed open may have left a new, untitled document.
  UpdateTitle();
  RebuildRecentMenu();
  return ok;
}

bool FrameWindow::OnFileSave() {
  Document* doc = GetActiveDocument();
  // Saving a document without a path asks for one and may add it to the recent files, hence the
  // menu rebuild below.
  bool ok = doc && doc->DoFileSave();
  UpdateTitle();
  RebuildRecentMenu();
  return ok;
}

bool FrameWindow::OnFileSaveAs() {
  Document* doc = GetActiveDocument();
  // The empty path makes DoSave ask for a file even when the document has one.
  bool ok = doc && doc->DoSave({});
  UpdateTitle();
  RebuildRecentMenu();
  return ok;
}

void FrameWindow::SetCloseQuery(std::function<bool()> query) { d_->closeQuery = std::move(query); }

void FrameWindow::AcceptDroppedFiles(std::function<void(const std::vector<std::string>& paths)> open) {
  d_->window->dropped = std::move(open);
  // An empty handler turns dropping off.
  d_->window->setAcceptDrops(static_cast<bool>(d_->window->dropped));
}

void FrameWindow::SetIdleUpdate(std::function<void()> update) {
  // Read before the new function moves in. Replacing an update that is set needs no further
  // connection, as the handler reads idleUpdate at each call.
  const bool connect = !d_->idleUpdate;
  d_->idleUpdate = std::move(update);
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(d_->window->thread());
  if (!connect || !dispatcher) return;
  // The loop is about to wait: the program's own loop only, not a modal dialog's or a
  // message box's, and never while a calculation or a drawing pumps.
  QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, d_->window.get(), [this] {
    Impl& d = *d_;
    if (d.inIdleUpdate || !d.idleUpdate || IsBusy() || IsPumpingOrPainting() ||
        QThread::currentThread()->loopLevel() > 1 || QApplication::activeModalWidget())
      return;
    d.inIdleUpdate = true;
    d.idleUpdate();
    d.inIdleUpdate = false;
  });
}

// Asks the program's own query, then the document, and stores the settings only when both agree.
// It is more than a question: a true answer means the document's contents are already gone, so
// call it only when the window is really closing.
bool FrameWindow::CanClose() {
  if (d_->closeQuery && !d_->closeQuery()) return false;
  if (!d_->docTemplate->CloseDocument()) return false;
  SavePlacement();
  SaveBarState();
  RecentFileList::Instance().Save();
  return true;
}

void FrameWindow::SavePlacement() {
  WindowPlacement p;
  // The geometry of the restored window, also while it is maximised or minimised, so that
  // restoring it later has a sensible size.
  QRect r = d_->window->normalGeometry();
  if (!r.isValid()) r = d_->window->geometry();
  p.left = r.left();
  p.top = r.top();
  // The edge lies one past the last pixel, unlike QRect::right(): left 100 and width 800 give 900,
  // and RestorePlacement subtracts them back to 800.
  p.right = r.left() + r.width();
  p.bottom = r.top() + r.height();
  p.minimised = d_->window->isMinimized();
  p.maximised = d_->window->isMaximized();
  QScreen* s = d_->window->screen() ? d_->window->screen() : QGuiApplication::primaryScreen();
  // Stored with the placement so that RestorePlacement can scale it when the screen's width has
  // changed; 0 when no screen is known.
  p.pixels = s ? s->geometry().width() : 0;
  SaveWindowPlacement(p);
}

bool FrameWindow::RestorePlacement() {
  WindowPlacement p;
  if (!LoadWindowPlacement(p)) return false;
  QScreen* s = QGuiApplication::primaryScreen();
  // Scaling comes first, so the on-screen step works with the size the window will really have.
  p = OnScreenPlacement(ScaledPlacement(p, s ? s->geometry().width() : 0));
  // A placement under 50 pixels either way is refused, and Show then uses its default size.
  if (p.right - p.left < 50 || p.bottom - p.top < 50) return false;
  d_->window->setGeometry(p.left, p.top, p.right - p.left, p.bottom - p.top);
  // Minimised comes back minimised without taking the focus, maximised when restored.
  if (p.minimised) {
    d_->window->setAttribute(Qt::WA_ShowWithoutActivating);
    d_->window->setWindowState(p.maximised ? Qt::WindowMinimized | Qt::WindowMaximized
                                           : Qt::WindowMinimized);
  } else if (p.maximised) {
    d_->window->setWindowState(Qt::WindowMaximized);
  }
  return true;
}

void FrameWindow::Show() {
  RecentFileList::Instance().Load();
  RebuildRecentMenu();
  // Without a stored placement the window opens as the system places a new one: three
  // quarters of the screen, an eighth in from its top left corner, not at the least
  // size its bars and view would allow.
  if (!RestorePlacement())
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      // The available area leaves out task bars and the like: 1600 by 1000 at 0, 0 gives a window
      // of 1200 by 750 at 200, 125.
      const QRect g = s->availableGeometry();
      d_->window->setGeometry(g.x() + g.width() / 8, g.y() + g.height() / 8, g.width() * 3 / 4,
                              g.height() * 3 / 4);
    }
  LoadBarState();
  // The first show binds the shortcuts named in the menu texts, so commands should be added before
  // this call; later ones are not bound by it.
  d_->window->show();
}

}  // namespace plat
