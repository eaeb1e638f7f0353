/*
 * Shows local help pages in a single browser window that is made on the first request and reused
 * afterwards. OpenHelp finds the contents page, turns a context number into a topic page where the
 * help map has one, and hands both to the window, which loads the contents first so that Back
 * leads there. While a modal dialog waits, the window is reparented to it and taken off again when
 * the dialog hides. A separate process-wide route can take help requests by context number;
 * OpenHelp does not consult it, so callers choose between the two.
 */
#include "platform/ui/frame/help.h"

#include "platform/helpmap.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/text.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace plat {

namespace {

class HelpWindow : public QWidget {
public:
  HelpWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName("qvHelpWindow");
    // An open help window never keeps the program running once its main window closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    contents_ = bar->addAction("Contents", browser_, &QTextBrowser::home);
    back_ = bar->addAction("Back", browser_, &QTextBrowser::backward);
    forward_ = bar->addAction("Forward", browser_, &QTextBrowser::forward);
    // Nothing has been visited yet, and the browser's signals report only later changes.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
      const QString title = browser_->documentTitle();
      setWindowTitle(title.isEmpty() ? QStringLiteral("Help") : title);
    });
    layout->addWidget(bar);
    layout->addWidget(browser_);
    resize(720, 640);
  }

  // Shows the page; the contents page becomes what Contents goes back to.
  void Show(const QUrl& contents, const QUrl& page) {
    // History survives repeated requests under the same contents page; a different one starts it
    // afresh. Clearing after the load leaves the contents as the sole entry, which is where home()
    // goes.
    if (browser_->source().isEmpty() || home_ != contents) {
      home_ = contents;
      browser_->setSource(contents);
      browser_->clearHistory();
    }
    if (page != browser_->source()) browser_->setSource(page);
    OverModal();
    show();
    raise();
    activateWindow();
    // The keys scroll and follow links at once.
    browser_->setFocus();
  }

  QTextBrowser* Browser() const { return browser_; }
  // A greyed button does nothing here, as with a real click.
  void Press(HelpButton b) {
    QAction* a = b == HelpButton::Contents ? contents_ : b == HelpButton::Back ? back_ : forward_;
    if (a->isEnabled()) a->trigger();
  }

protected:
  // The waiting dialog we went over has closed: stand alone again, where we were.
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning false afterwards lets the dialog handle its own hiding.
    if (watched == owner_ && event->type() == QEvent::Hide) Release();
    return false;
  }

private:
  // A modal dialog blocks every window but its own: while one waits, the help window
  // becomes one of its windows, or the planner could not scroll the help he asked for.
  void OverModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == this || modal == owner_.data()) return;
    // Leaves an earlier dialog first, so that the filter sits on one owner at a time.
    Release();
    const QRect where = geometry();
    // Read before setParent, which hides the window and can lose its position.
    const bool wasShown = isVisible();
    setParent(modal, Qt::Window);
    if (wasShown) setGeometry(where);
    owner_ = modal;
    modal->installEventFilter(this);
  }

  // Ends the parent tie while the dialog still exists, since Qt deletes children along with their
  // parent.
  void Release() {
    if (!owner_) return;
    owner_->removeEventFilter(this);
    owner_ = nullptr;
    const QRect where = geometry();
    const bool wasShown = isVisible();
    setParent(nullptr, Qt::Window);
    setGeometry(where);
    if (wasShown) show();
  }

  QTextBrowser* browser_ = nullptr;
  QAction* contents_ = nullptr;
  QAction* back_ = nullptr;
  QAction* forward_ = nullptr;
  QUrl home_;
  // Null while the window stands alone, and also once the dialog is destroyed.
  QPointer<QWidget> owner_;
};

// Clears itself if the window is deleted, so the next OpenHelp makes a new one.
QPointer<HelpWindow>& TheWindow() {
  static QPointer<HelpWindow> window;
  return window;
}

std::function<void(int32_t)>& TheRoute() {
  static std::function<void(int32_t)> route;
  return route;
}

}  // namespace

// An empty function removes the route.
void SetHelpRoute(std::function<void(int32_t context)> route) { TheRoute() = std::move(route); }

bool HasHelpRoute() { return static_cast<bool>(TheRoute()); }

bool RouteHelp(int32_t context) {
  // A copy: the route may be replaced while the help it opens runs.
  const std::function<void(int32_t)> route = TheRoute();
  if (!route) return false;
  route(context);
  return true;
}

std::string HelpUrl(const std::string& path, const std::string& topic) {
  QUrl url = QUrl::fromLocalFile(PathToQString(path));
  if (!topic.empty()) url.setFragment(ToQString(topic));
  return url.toString(QUrl::FullyEncoded).toStdString();
}

bool OpenHelp(const std::string& contentsPath, int32_t context) {
  const auto found = FindExisting(contentsPath);
  if (!found || !IsPlainFile(*found)) {
    MessageBox("HtmlHelp failed to load.", {}, Buttons::Ok, Icon::Exclamation);
    return false;
  }
  const QUrl contents = QUrl::fromLocalFile(PathToQString(*found));
  QUrl page = contents;
  // Context 0, an unmapped number or a missing topic file all leave the contents page, and the
  // call still succeeds.
  if (context != 0) {
    if (auto topic = HelpMap::Load(FolderPart(*found)).Topic(context)) {
      // Topics are relative to the contents page and may carry a fragment: "a/b.htm#c" beside
      // /h/index.htm gives /h/a/b.htm#c, while the existence test looks at /h/a/b.htm alone.
      const QUrl target = contents.resolved(QUrl(ToQString(*topic)));
      if (target.isLocalFile() && PathExists(PathFromQString(target.toLocalFile())))
        page = target;
    }
  }
  QPointer<HelpWindow>& window = TheWindow();
  if (!window) window = new HelpWindow;
  window->Show(contents, page);
  return true;
}

QWidget* HelpWindowWidget() { return TheWindow().data(); }

std::string HelpWindowSource() {
  HelpWindow* w = TheWindow().data();
  return w ? w->Browser()->source().toString(QUrl::FullyEncoded).toStdString() : std::string();
}

// The null test matters before any window exists, when both sides would compare equal.
bool IsHelpWindow(const QWidget* window) { return window && window == TheWindow().data(); }

void PressHelpButton(HelpButton button) {
  if (HelpWindow* w = TheWindow().data()) w->Press(button);
}

}  // namespace plat
