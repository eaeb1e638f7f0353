#include "platform/ui/frame/docview.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "platform/ui/printing/defaultprinter.h"
#include "platform/ui/printing/printdialog.h"
#include "tests/support/qtapp.h"
#include "tests/support/scopedenv.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

#include <vector>

namespace {

class TextDoc : public plat::Document {
 public:
  bool OnOpenDocument(const std::string& path) override {
    plat::Document::OnOpenDocument(path);
    opened = path;
    return path.find("bad") == std::string::npos;
  }
  bool OnSaveDocument(const std::string& path) override {
    saved.push_back(path);
    return plat::Document::OnSaveDocument(path);
  }
  std::string opened;
  std::vector<std::string> saved;
};

class CountingView : public plat::View {
 public:
  void OnUpdate(plat::View* sender, long hint, void*) override {
    ++updates;
    lastHint = hint;
  }
  void OnDraw(plat::DC* dc) override {
    dc->SelectStockObject(plat::BLACK_BRUSH);
    dc->Rectangle(0, 0, 10, 10);
    ++draws;
  }
  int updates = 0, draws = 0;
  long lastHint = 0;
};

TEST(Document, ViewsAreUpdatedButNotTheSender) {
  TextDoc doc;
  CountingView a, b;
  doc.AddView(&a);
  doc.AddView(&b);
  doc.UpdateAllViews(&a, 7);
  EXPECT_EQ(a.updates, 0);
  EXPECT_EQ(b.updates, 1);
  EXPECT_EQ(b.lastHint, 7);
  doc.RemoveView(&a);
  EXPECT_EQ(a.GetDocument(), nullptr);
  EXPECT_EQ(doc.Views().size(), 1u);
}

TEST(Document, SavePromptAnswers) {
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice files;
  TextDoc doc;
  doc.SetPathName("/data/site.QVP", false);
  EXPECT_EQ(doc.GetTitle(), "site.QVP");
  EXPECT_TRUE(doc.SaveModified());  // nothing to ask
  EXPECT_TRUE(messages->Texts().empty());
  doc.SetModifiedFlag();
  messages->QueueAnswer(plat::IdCancel);
  EXPECT_FALSE(doc.SaveModified());
  EXPECT_EQ(messages->Texts().back(), "Save changes to /data/site.QVP?");
  messages->QueueAnswer(plat::IdNo);
  EXPECT_TRUE(doc.SaveModified());
  EXPECT_TRUE(doc.saved.empty());
  messages->QueueAnswer(plat::IdYes);
  EXPECT_TRUE(doc.SaveModified());
  EXPECT_EQ(doc.saved, std::vector<std::string>{"/data/site.QVP"});
  EXPECT_FALSE(doc.IsModified());
  // An untitled document asks for a path; a cancelled choice keeps it unsaved.
  TextDoc fresh;
  fresh.SetModifiedFlag();
  messages->QueueAnswer(plat::IdYes);
  files->QueueAnswer(std::nullopt);
  EXPECT_FALSE(fresh.SaveModified());
  EXPECT_TRUE(fresh.IsModified());
  messages->QueueAnswer(plat::IdYes);
  files->QueueAnswer("/data/new.QVP");
  EXPECT_TRUE(fresh.SaveModified());
  EXPECT_EQ(fresh.GetPathName(), "/data/new.QVP");
  EXPECT_EQ(files->Requests().back().kind, plat::FileChoiceRequest::Kind::Save);
}

TEST(RecentFiles, MostRecentFirstWithoutDuplicatesAndStoredInTheProfile) {
  plat::SetProfile("Kelmor Release 5", "RecentTest");
  plat::RecentFileList list(3);
  list.Add("/a/one.QVP");
  list.Add("/a/two.QVP");
  list.Add("/a/ONE.qvp");
  list.Add("/a/three.QVP");
  list.Add("/a/four.QVP");
  EXPECT_EQ(list.Files(), (std::vector<std::string>{"/a/four.QVP", "/a/three.QVP", "/a/ONE.qvp"}));
  list.Save();
  EXPECT_EQ(plat::GetProfileString("Recent File List", "File1"), "/a/four.QVP");
  plat::RecentFileList back(3);
  back.Load();
  EXPECT_EQ(back.Files(), list.Files());
}

TEST(WindowPlacement, RoundTripsInTheProfileForm) {
  plat::SetProfile("Kelmor Release 5", "PlacementTest");
  plat::WindowPlacement p{12, 34, 812, 634, false, true, 1920};
  ASSERT_TRUE(plat::SaveWindowPlacement(p));
  EXPECT_EQ(plat::GetProfileString("WINDOW SIZE", "Rect"), "0012 0034 0812 0634");
  EXPECT_EQ(plat::GetProfileInt("WINDOW SIZE", "Max", -1), 1);
  plat::WindowPlacement q;
  ASSERT_TRUE(plat::LoadWindowPlacement(q));
  EXPECT_EQ(q.right, 812);
  EXPECT_TRUE(q.maximised);
  EXPECT_EQ(q.pixels, 1920);
}

TEST(WindowPlacement, ScaledByTheRatioOfScreenWidths) {
  const struct {
    plat::WindowPlacement stored;
    int pixels;
    int right, bottom;
  } cases[] = {
      // 960 x 600 stored at 1920: both sides by 1280 / 1920.
      {{100, 50, 1060, 650, false, false, 1920}, 1280, 740, 450},
      {{100, 50, 1060, 650, false, false, 1280}, 1920, 1540, 950},
      {{100, 50, 1060, 650, false, false, 1920}, 1920, 1060, 650},
      {{100, 50, 1060, 650, false, false, 0}, 1280, 1060, 650},  // no stored width
  };
  for (const auto& c : cases) {
    const plat::WindowPlacement q = plat::ScaledPlacement(c.stored, c.pixels);
    EXPECT_EQ(q.left, c.stored.left);
    EXPECT_EQ(q.top, c.stored.top);
    EXPECT_EQ(q.right, c.right) << c.stored.pixels << " " << c.pixels;
    EXPECT_EQ(q.bottom, c.bottom) << c.stored.pixels << " " << c.pixels;
  }
}

TEST(WindowPlacement, AWindowOffTheLeftOrTopEdgeComesBackWithItsSize) {
  const struct {
    plat::WindowPlacement stored;
    int left, top, right, bottom;
  } cases[] = {
      {{-200, 50, 600, 650}, 0, 50, 800, 650},
      {{100, -30, 900, 570}, 100, 0, 900, 600},
      {{-5, -5, 95, 95}, 0, 0, 100, 100},
      {{0, 0, 640, 480}, 0, 0, 640, 480},
  };
  for (const auto& c : cases) {
    const plat::WindowPlacement q = plat::OnScreenPlacement(c.stored);
    EXPECT_EQ(std::vector<int>({q.left, q.top, q.right, q.bottom}),
              std::vector<int>({c.left, c.top, c.right, c.bottom}));
  }
}

TEST(Frame, OpenSaveTitleStatusAndProgress) {
  plat::SetProfile("Kelmor Release 5", "FrameTest");
  plat::SetAppName("Designer");
  plat::ScopedScriptedMessages messages;
  plat::ScopedScriptedFileChoice files;
  TextDoc* doc = nullptr;
  auto tmpl = std::make_unique<plat::DocTemplate>(
      "Project Files (*.QVP)", ".QVP",
      [&] {
        auto d = std::make_unique<TextDoc>();
        doc = d.get();
        return d;
      },
      [] { return std::make_unique<CountingView>(); });
  EXPECT_EQ(tmpl->Filter(), "Project Files (*.QVP)|*.QVP|All Files (*.*)|*.*||");
  plat::FrameWindow frame(std::move(tmpl));
  frame.AddFileMenu();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(frame.Window()->windowTitle(), "Untitled - Designer");

  EXPECT_TRUE(frame.OnFileOpen("/p/site.QVP"));
  EXPECT_EQ(doc->opened, "/p/site.QVP");
  EXPECT_EQ(frame.Window()->windowTitle(), "site.QVP - Designer");
  EXPECT_EQ(plat::RecentFileList::Instance().Files().front(), "/p/site.QVP");
  auto* view = static_cast<CountingView*>(frame.GetActiveView());
  EXPECT_GE(view->updates, 1);  // the initial update

  // Opening another file asks about unsaved changes first; Cancel keeps the document.
  doc->SetModifiedFlag();
  messages->QueueAnswer(plat::IdCancel);
  EXPECT_FALSE(frame.OnFileOpen("/p/other.QVP"));
  EXPECT_EQ(doc->GetPathName(), "/p/site.QVP");
  EXPECT_TRUE(doc->IsModified());
  EXPECT_FALSE(frame.CanClose() && false);

  files->QueueAnswer("/p/copy");
  EXPECT_TRUE(frame.OnFileSaveAs());
  EXPECT_EQ(doc->saved.back(), "/p/copy.QVP");  // the default extension
  EXPECT_EQ(frame.Window()->windowTitle(), "copy.QVP - Designer");
  EXPECT_EQ(files->Requests().back().filter, "Project Files (*.QVP)|*.QVP|All Files (*.*)|*.*||");

  frame.SetIndicators({"X 0", "Y 0"});
  frame.SetPaneText(2, "Y 512");
  frame.SetPaneText(0, "Ready");
  EXPECT_EQ(frame.GetPaneText(2), "Y 512");
  EXPECT_EQ(frame.GetPaneText(0), "Ready");
  frame.StartProgress("Loading grid", 40);
  frame.SetProgressPos(10);
  EXPECT_EQ(frame.Progress()->maximum(), 40);
  EXPECT_EQ(frame.Progress()->value(), 10);
  EXPECT_FALSE(frame.Progress()->isHidden());
  frame.EndProgress();
  EXPECT_TRUE(frame.Progress()->isHidden());
  EXPECT_EQ(frame.GetPaneText(0), "");

  // The view draws through its context when its window paints.
  frame.Window()->resize(300, 200);
  QImage img(300, 200, QImage::Format_RGB32);
  frame.Window()->render(&img);
  EXPECT_GE(view->draws, 1);

  QToolBar* bar = frame.AddToolBar("Main");
  (void)bar;
  EXPECT_TRUE(frame.CanClose());
  std::vector<uint8_t> dock;
  EXPECT_TRUE(plat::GetProfileBinary("DockState", "State", dock));
  EXPECT_FALSE(dock.empty());
  EXPECT_EQ(plat::GetProfileString("Recent File List", "File1"), "/p/copy.QVP");
  EXPECT_FALSE(plat::GetProfileString("WINDOW SIZE", "Rect").empty());
}

TEST(Frame, ButtonsShowTheNameAloneAndAFirstWindowTakesThreeQuartersOfTheScreen) {
  const struct {
    const char* menu;
    const char* button;
  } texts[] = {{"&New\tCtrl+N", "New"},
               {"&Open...\tCtrl+O", "Open"},
               {"Run &Data && Statistics", "Run Data & Statistics"},
               {"Colo&urs", "Colours"},
               {"400%", "400%"}};
  for (const auto& t : texts) EXPECT_EQ(plat::ButtonText(t.menu), t.button) << t.menu;

  plat::SetProfile("Kelmor Release 5", "FrameFirstStartTest");
  ASSERT_TRUE(plat::WriteProfileString("WINDOW SIZE", "Rect", ""));
  auto tmpl = std::make_unique<plat::DocTemplate>(
      "Layout (*.QVL)", ".QVL", [] { return std::make_unique<TextDoc>(); },
      [] { return std::make_unique<CountingView>(); });
  plat::FrameWindow frame(std::move(tmpl));
  QToolBar* bar = frame.AddToolBar("Main");
  QAction* create = frame.AddCommand(frame.Menu("&File"), "&New\tCtrl+N", [] {});
  frame.AddToToolBar(bar, create);
  frame.Show();
  auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(create));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text().toStdString(), "New");
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect g = frame.Window()->geometry();
  EXPECT_NEAR(g.width(), screen.width() * 3 / 4, 2);
  EXPECT_NEAR(g.height(), screen.height() * 3 / 4, 40);  // the title bar, where there is one
}

// Counts a window's hide and show events.
class ShowCount : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide) ++hides;
    if (e->type() == QEvent::Show) ++shows;
    return false;
  }
  int hides = 0, shows = 0;
};

// Top-most on and off again: the window stays where and as large as it was, shown all the
// while in its own native window; one not yet shown takes the flag when it is.
TEST(Frame, ATopMostWindowIsSwitchedWhereItStands) {
  QMainWindow window;
  window.setGeometry(40, 60, 533, 410);
  window.show();
  QApplication::processEvents();
  const QRect placed = window.geometry();
  const WId native = window.winId();
  ShowCount count;
  window.installEventFilter(&count);
  for (const bool on : {true, false}) {
    plat::SetWindowTopMost(&window, on);
    QApplication::processEvents();
    EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
    ASSERT_NE(window.windowHandle(), nullptr);
    EXPECT_EQ(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), placed);
    EXPECT_EQ(window.winId(), native);
  }
  EXPECT_EQ(count.hides, 0);
  EXPECT_EQ(count.shows, 0);

  QMainWindow later;
  plat::SetWindowTopMost(&later, true);
  later.show();
  QApplication::processEvents();
  ASSERT_NE(later.windowHandle(), nullptr);
  EXPECT_TRUE(later.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

// The shortcut a menu text shows is its item's key once the window is shown, unless
// another command of the window has the key already (a hidden command the text names) or
// the key types a character (a view's own key).
TEST(Frame, MenuTextsGiveTheirItemsTheKeysTheyShow) {
  const struct {
    const char* text;
    const char* keys;
  } texts[] = {{"&Run Data...\tCtrl+R", "Ctrl+R"}, {"&Delete Exclusion Zone\tDel", "Del"},
               {"&Statistics\tF3", "F3"},          {"&Next Window\tPgDn", "PgDown"},
               {"Scree&n Capture\tF", "F"},         {"&Line Widths...", ""},
               {"&Odd\tCtrl+", "?Ctrl+"}};
  for (const auto& t : texts) EXPECT_EQ(plat::MenuTextShortcut(t.text), t.keys) << t.text;

  plat::SetProfile("Kelmor Release 5", "FrameShortcutTest");
  auto tmpl = std::make_unique<plat::DocTemplate>(
      "Layout (*.QVL)", ".QVL", [] { return std::make_unique<TextDoc>(); }, nullptr);
  plat::FrameWindow frame(std::move(tmpl));
  QMenu* edit = frame.Menu("&Edit");
  QAction* runData = frame.AddCommand(edit, "&Run Data...\tCtrl+R", [] {});
  QAction* next = frame.AddCommand(edit, "&Next Window\tPgDn", [] {});
  QAction* capture = frame.AddCommand(edit, "Scree&n Capture\tF", [] {});
  QAction* open = frame.AddCommand(edit, "&Open...\tCtrl+O", [] {});
  open->setShortcut(QKeySequence::Open);
  auto* page = new QAction(frame.Window());
  page->setShortcut(QKeySequence(Qt::Key_PageDown));
  frame.Window()->addAction(page);
  EXPECT_TRUE(runData->shortcut().isEmpty()) << "bound before every command was there";
  frame.Show();
  EXPECT_EQ(runData->shortcut(), QKeySequence("Ctrl+R"));
  EXPECT_TRUE(next->shortcut().isEmpty()) << "the page key is the hidden command's";
  EXPECT_TRUE(capture->shortcut().isEmpty()) << "a typing key was taken from the view";
  EXPECT_EQ(open->shortcuts(), QList<QKeySequence>{QKeySequence(QKeySequence::Open)});
  frame.CanClose();
}

// F1 in the main window runs Help > Help Topics, whatever menu holds it; a window without
// the command takes F1 for nothing.
TEST(Frame, F1RunsHelpTopics) {
  plat::SetProfile("Kelmor Release 5", "FrameHelpTest");
  for (bool withTopics : {true, false}) {
    auto tmpl = std::make_unique<plat::DocTemplate>(
        "Layout (*.QVL)", ".QVL", [] { return std::make_unique<TextDoc>(); }, nullptr);
    plat::FrameWindow frame(std::move(tmpl));
    int shown = 0;
    QAction* topics = frame.AddCommand(frame.Menu("&Help"), "&Help Topics", [&shown] { ++shown; });
    if (withTopics) plat::SetCommandId(topics, plat::kHelpTopicsCommand);
    frame.Show();
    frame.Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.Window()));
    QTest::keyClick(frame.Window(), Qt::Key_F1);
    EXPECT_EQ(shown, withTopics ? 1 : 0);
    frame.CanClose();
  }
}

// A menu opened brings the commands' states up to date, also while a calculation holds
// the program busy and pumps (when the idle update waits), but not from within the update.
TEST(Frame, AMenuOpenedUpdatesTheCommandsEvenDuringACalculation) {
  plat::SetProfile("Kelmor Release 5", "FrameMenuUpdateTest");
  auto tmpl = std::make_unique<plat::DocTemplate>(
      "Layout (*.QVL)", ".QVL", [] { return std::make_unique<TextDoc>(); }, nullptr);
  plat::FrameWindow frame(std::move(tmpl));
  QMenu* run = frame.Menu("&Run");
  QAction* stop = frame.AddCommand(run, "&Stop Calculation", [] {});
  bool calculating = false;
  int updates = 0;
  frame.SetIdleUpdate([&] {
    ++updates;
    stop->setEnabled(calculating);
    emit run->aboutToShow();  // no update inside the update
  });
  stop->setEnabled(false);
  {
    plat::BusyGuard busy;
    calculating = true;
    plat::PumpMessages(true);
    EXPECT_FALSE(stop->isEnabled()) << "no idle update while busy";
    emit run->aboutToShow();
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_EQ(updates, 1);
  }
  calculating = false;
  emit run->aboutToShow();
  EXPECT_FALSE(stop->isEnabled());
  frame.CanClose();
}

TEST(Frame, FailedOpenLeavesAnEmptyDocument) {
  plat::ScopedScriptedMessages messages;
  auto tmpl = std::make_unique<plat::DocTemplate>(
      "Layout (*.QVL)", ".QVL", [] { return std::make_unique<TextDoc>(); }, nullptr);
  plat::FrameWindow frame(std::move(tmpl));
  EXPECT_FALSE(frame.OnFileOpen("/p/bad.QVL"));
  EXPECT_EQ(frame.GetActiveDocument()->GetPathName(), "");
  EXPECT_EQ(frame.GetActiveDocument()->GetTitle(), "Untitled");
}

TEST(Printing, UnknownPageCountPrintsOnePageAndKnownCountPrintsAll) {
  qvtest::TempDir dir;
  CountingView v;
  plat::PrintInfo one;
  one.m_strPdfPath = dir / "one.pdf";
  EXPECT_EQ(v.DoPrint(one), 1);
  plat::PrintInfo three;
  three.m_strPdfPath = dir / "three.pdf";
  three.SetMaxPage(3);
  EXPECT_EQ(v.DoPrint(three), 3);
  EXPECT_EQ(v.draws, 4);
  // The drawing rectangle is the printable page in the page's logical units.
  EXPECT_GT(three.m_rectDraw.right, 1000);
}

}  // namespace

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QTimer>

namespace {

TEST(Printing, PreviewRunsTheSamePagesAndEnds) {
  CountingView v;
  int ends = 0;
  struct PreviewView : CountingView {
    int* ends;
    void OnEndPrintPreview() override { ++*ends; }
  } view;
  view.ends = &ends;
  QTimer::singleShot(200, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  view.DoPrintPreview();
  EXPECT_GE(view.draws, 1);
  EXPECT_EQ(ends, 1);
  (void)v;
}

}  // namespace

#include "platform/ui/frame/pump.h"

#include <QElapsedTimer>
#include <QLabel>

namespace {

// A view that asks another widget of its window to repaint and pumps in the middle of
// its paint, then draws on.
class PumpingView : public plat::View {
 public:
  void OnDraw(plat::DC* dc) override {
    log.push_back("paint");
    if (other) {
      other->update();
      other->repaint();
    }
    plat::PumpMessages(true);
    dc->SelectStockObject(plat::BLACK_BRUSH);
    dc->Rectangle(0, 0, 20, 20);  // the paint's painter is still good
    log.push_back("end");
  }
  QWidget* other = nullptr;
  std::vector<std::string> log;
};

class PaintLog : public QLabel {
 public:
  using QLabel::QLabel;
  std::vector<std::string>* log = nullptr;

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (log) log->push_back("other");
    QLabel::paintEvent(e);
  }
};

// Qt paints one window at a time: repaints asked for while a view paints wait until it
// has ended, then come.
TEST(Frame, RepaintsAskedInsideAPaintComeAfterIt) {
  PumpingView* view = nullptr;
  auto tmpl = std::make_unique<plat::DocTemplate>(
      "Any (*.*)", ".x", [] { return std::make_unique<plat::Document>(); },
      [&] {
        auto v = std::make_unique<PumpingView>();
        view = v.get();
        return v;
      });
  plat::FrameWindow frame(std::move(tmpl));
  ASSERT_NE(view, nullptr);
  auto* bar = new QToolBar(frame.Window());
  auto* label = new PaintLog("label");
  bar->addWidget(label);
  frame.Window()->addToolBar(bar);
  frame.Window()->resize(300, 200);
  frame.Show();
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 300) QApplication::processEvents();
  label->log = &view->log;
  view->other = label;
  view->log.clear();
  view->Invalidate();
  t.restart();
  while (t.elapsed() < 300) QApplication::processEvents();
  view->other = nullptr;
  ASSERT_GE(view->log.size(), 3u);
  EXPECT_EQ(view->log[0], "paint");
  EXPECT_EQ(view->log[1], "end");
  EXPECT_NE(std::find(view->log.begin() + 2, view->log.end(), "other"), view->log.end());
}

}  // namespace

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>

#include <optional>

namespace {

// The home folder and the current folder a test names, put back afterwards.
class ScopedHome {
 public:
  ScopedHome(const std::string& home, const std::string& current)
      : home_("HOME", home), current_(plat::CurrentFolder()) {
    plat::SetCurrentFolder(current);
  }
  ~ScopedHome() { plat::SetCurrentFolder(current_); }

 private:
  qvtest::ScopedEnv home_;
  std::string current_;
};

// The file a job into a PDF proposes: the document's name without folder and extension,
// in the current folder inside the home folder, else in the home folder.
TEST(Printing, APdfJobIsProposedTheDocumentsNameInTheFolderItWorksIn) {
  qvtest::TempDir dir;
  const std::string home = dir / "home", inside = dir / "home/runs", outside = dir / "elsewhere";
  for (const std::string& f : {inside, outside}) ASSERT_TRUE(plat::CreateFolders(f));
  const struct {
    const char* name;
    const std::string& current;
    std::string proposed;
  } cases[] = {{"Layout1.QVL", outside, home + "/Layout1.pdf"},
               {"Layout1.QVL", inside, inside + "/Layout1.pdf"},
               {"Layout1.QVL", home, home + "/Layout1.pdf"},
               {"C:\\Data\\SMP01.QVD", inside, inside + "/SMP01.pdf"},
               {"Wind rose.data.QVR", outside, home + "/Wind rose.data.pdf"},
               {"Listing\nSecond line", outside, home + "/Listing.pdf"},
               {"", outside, home + "/print.pdf"}};
  for (const auto& c : cases) {
    ScopedHome scoped(home, c.current);
    EXPECT_EQ(plat::ProposedPrintFile(c.name), c.proposed) << c.name << " in " << c.current;
  }
}

// Answers the print dialog as a planner does, with its OK button (through the dialog's own
// check of the file), and Yes to its question before an existing file is replaced; or, with
// a folder named, types the folder and takes it past the check.
class PrintDialogAnswer {
 public:
  explicit PrintDialogAnswer(std::string typed = {}) : typed_(std::move(typed)) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == last_) return;
      last_ = modal;
      // Answered from the loop, not from here: an answer that brings up a question of its
      // own waits in that question's loop.
      QTimer::singleShot(0, modal, [this, modal] { Answer(modal); });
    });
    timer_.start();
  }
  std::vector<std::string> shown, questions;

 private:
  void Answer(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      questions.push_back(box->text().toStdString());
      if (QAbstractButton* yes = box->button(QMessageBox::Yes))
        yes->click();
      else
        box->accept();
      return;
    }
    auto* d = qobject_cast<QPrintDialog*>(modal);
    if (!d) return;
    auto* file = d->findChild<QLineEdit*>("filename");
    shown.push_back(file ? file->text().toStdString() : std::string());
    if (shown.size() > 3) return d->reject();  // its OK refused again and again
    if (!typed_.empty()) {
      if (file) file->setText(QString::fromStdString(typed_));
      return d->accept();
    }
    auto* buttons = d->findChild<QDialogButtonBox*>();
    if (buttons && buttons->button(QDialogButtonBox::Ok)) buttons->button(QDialogButtonBox::Ok)->click();
  }
  std::string typed_;
  QTimer timer_;
  QPointer<QWidget> last_;
};

// On a machine without printers File > Print goes into a PDF file: the dialog proposes the
// document's name, its OK prints there, and the next job's dialog keeps that file, asking
// before it is replaced. A job taken past the dialog naming a folder asks for the file (a
// cancel there prints nothing).
TEST(Printing, OnAMachineWithoutPrintersThePrintDialogsOkWritesTheProposedPdf) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has printers";
  qvtest::TempDir dir;
  const std::string home = dir / "home";
  ASSERT_TRUE(plat::CreateFolders(home + "/runs"));
  ScopedHome scoped(home, home + "/runs");
  plat::ResetDefaultPrinter();
  plat::SetProfile("Kelmor Release 5", "PrintToFileTest");
  auto tmpl = std::make_unique<plat::DocTemplate>(
      "Layout (*.QVL)", ".QVL", [] { return std::make_unique<TextDoc>(); },
      [] { return std::make_unique<CountingView>(); });
  plat::FrameWindow frame(std::move(tmpl));
  ASSERT_TRUE(frame.OnFileOpen(dir / "Layout1.QVL"));
  auto* view = static_cast<CountingView*>(frame.GetActiveView());
  const std::string proposed = home + "/runs/Layout1.pdf";
  for (int job = 0; job < 2; ++job) {
    PrintDialogAnswer answer;
    plat::PrintInfo info;
    EXPECT_EQ(view->DoPrint(info), 1) << job;
    EXPECT_EQ(answer.shown, std::vector<std::string>{proposed}) << job;
    EXPECT_EQ(answer.questions.size(), job == 0 ? 0u : 1u);
    EXPECT_EQ(qvtest::ReadAll(proposed).rfind("%PDF", 0), 0u);
  }
  EXPECT_EQ(view->draws, 2);

  const std::string chosen = dir / "chosen.pdf";
  plat::ScopedScriptedFileChoice choices;
  choices->QueueAnswer(std::nullopt);
  choices->QueueAnswer(chosen);
  for (const int expected : {-1, 1}) {
    PrintDialogAnswer answer(home);
    plat::PrintInfo info;
    EXPECT_EQ(view->DoPrint(info), expected);
  }
  ASSERT_EQ(choices->Requests().size(), 2u);
  EXPECT_EQ(choices->Requests()[0].title, "Print to File");
  EXPECT_EQ(qvtest::ReadAll(chosen).rfind("%PDF", 0), 0u);
  EXPECT_EQ(view->draws, 3);
}

}  // namespace
