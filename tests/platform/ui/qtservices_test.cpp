#include "platform/ui/dialogs/qtservices.h"

#include "platform/filechoice.h"
#include "platform/paths.h"

#include "platform/ui/dialogs/dialogsize.h"
#include "platform/ui/drawing/text.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

TEST(QtFilters, ClassLibraryFilterBecomesQtNameFilters) {
  auto f = plat::QtNameFilters("Project Files (*.QVP)|*.QVP|All Files (*.*)|*.*||");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0], "Project Files (*.QVP)");
  EXPECT_EQ(f[1], "All Files (*)");
  // A pattern list with semicolons, and a label that names no pattern.
  f = plat::QtNameFilters("All Image Files |*.bmp;*.jpg|Chart|*.vtc||");
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0], "All Image Files (*.bmp *.jpg)");
  EXPECT_EQ(f[1], "Chart (*.vtc)");
  auto p = plat::FilterPatterns("A (*.a)|*.a|B|*.b;*.c||");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1], "*.b;*.c");
}

TEST(QtFilters, DefaultExtensionOnlyWhenTheNameHasNone) {
  EXPECT_EQ(plat::WithDefaultExtension("/a.b/name", "QVP"), "/a.b/name.QVP");
  EXPECT_EQ(plat::WithDefaultExtension("/a/name.txt", "QVP"), "/a/name.txt");
  EXPECT_EQ(plat::WithDefaultExtension("/a/name", ".lst"), "/a/name.lst");
  EXPECT_EQ(plat::WithDefaultExtension("/a/name", ""), "/a/name");
}

TEST(QtText, Windows1252RoundTrips) {
  std::string text = "Caf\xe9 \x80 \x93quoted\x94 \x81";
  QString q = plat::ToQString(text);
  EXPECT_EQ(q.at(5).unicode(), 0x20AC);
  EXPECT_EQ(q.at(7).unicode(), 0x201C);
  EXPECT_EQ(plat::FromQString(q), text);
}

// The open dialog starts at the request's filter entry and reports the one the user left
// it with; the shown filter decides nothing about the chosen path.
TEST(QtFileChoice, TheChosenFilterEntryComesBack) {
  plat::QtFileChoiceService service;
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Open;
  request.mustExist = false;
  request.initialFolder = "/";
  request.filter = "Maps (*.png)|*.png|Bitmaps (*.bmp)|*.bmp|All (*.*)|*.*||";
  request.filterIndex = 2;
  int32_t chosen = 0;
  request.chosenFilterIndex = &chosen;
  std::string startFilter;
  QTimer::singleShot(0, [&startFilter] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    startFilter = plat::FromQString(dialog->selectedNameFilter());
    dialog->selectNameFilter(dialog->nameFilters().at(2));
    dialog->selectFile("/tmp/anything.png");
    static_cast<QDialog*>(dialog)->accept();
  });
  auto path = service.Choose(request);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(startFilter, "Bitmaps (*.bmp)");
  EXPECT_EQ(chosen, 3);
  // Cancelled: the caller's value stays.
  chosen = 7;
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
      dialog->reject();
  });
  EXPECT_FALSE(service.Choose(request).has_value());
  EXPECT_EQ(chosen, 7);
}

// A choice without a title shows the class library's, "Open" or "Save As"; one with a
// title shows it.
TEST(QtFileChoice, AnUntitledDialogShowsOpenOrSaveAs) {
  const struct {
    plat::FileChoiceRequest::Kind kind;
    const char* title;
    const char* shown;
  } cases[] = {{plat::FileChoiceRequest::Kind::Open, "", "Open"},
               {plat::FileChoiceRequest::Kind::Save, "", "Save As"},
               {plat::FileChoiceRequest::Kind::Open, "Open Layout", "Open Layout"},
               {plat::FileChoiceRequest::Kind::Save, "Print to File", "Print to File"}};
  plat::QtFileChoiceService service;
  for (const auto& c : cases) {
    plat::FileChoiceRequest request;
    request.kind = c.kind;
    request.title = c.title;
    request.initialFolder = "/";
    EXPECT_EQ(plat::FileChoiceTitle(request), c.shown);
    std::string shown;
    QTimer::singleShot(0, [&shown] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      shown = plat::FromQString(dialog->windowTitle());
      dialog->reject();
    });
    EXPECT_FALSE(service.Choose(request).has_value());
    EXPECT_EQ(shown, c.shown) << c.title;
  }
}

// The save dialog adds the default extension before it asks about an existing file: a
// typed "mod" beside mod.GTH gets the question, and the answer No keeps the dialog open.
TEST(QtFileChoice, TheDefaultExtensionIsAddedBeforeTheOverwriteQuestion) {
  qvtest::TempDir dir;
  dir.Write("mod.GTH", "kept");
  plat::QtFileChoiceService service;
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.mustExist = false;
  request.initialFolder = dir.Path();
  request.filter = "Quorvane grid data (*.GTH)|*.GTH||";
  request.defaultExtension = "GTH";
  std::string question;
  bool stillOpen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    QTimer::singleShot(0, [&, dialog] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        question = plat::FromQString(box->text());
        box->button(QMessageBox::No)->click();
      }
      QTimer::singleShot(0, [&, dialog] {
        stillOpen = dialog->isVisible();
        dialog->reject();
      });
    });
    dialog->selectFile("mod");
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_FALSE(service.Choose(request).has_value());
  EXPECT_NE(question.find("mod.GTH"), std::string::npos) << question;
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(qvtest::ReadAll(dir / "mod.GTH"), "kept");
}

// The extension a save gives a bare name follows the file type in use, as the class
// library's dialog does: the entry's first pattern when it names one, else the default.
TEST(QtFilters, TheSaveExtensionFollowsTheFileType) {
  plat::FileChoiceRequest r;
  r.filter = "Heights (*.CTH)|*.CTH|AutoCad DXF data (*.DXF)|*.DXF|Images|*.tif;*.png|All (*.*)|*.*||";
  r.defaultExtension = "MAP";
  const struct {
    int32_t entry;
    const char* extension;
  } cases[] = {{0, "CTH"}, {1, "CTH"}, {2, "DXF"}, {3, "tif"}, {4, "MAP"}, {9, "MAP"}};
  for (const auto& c : cases) EXPECT_EQ(plat::SaveExtension(r, c.entry), c.extension) << c.entry;
  r.filter.clear();
  r.defaultExtension = ".lst";
  EXPECT_EQ(plat::SaveExtension(r, 1), "lst");
}

// A name typed without an extension under another file type than the first gets that
// type's extension, and the question before replacing names that file.
TEST(QtFileChoice, ASaveNameTakesTheExtensionOfTheFileTypeInUse) {
  qvtest::TempDir dir;
  dir.Write("frommap_d.DXF", "kept");
  plat::QtFileChoiceService service;
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.mustExist = false;
  request.initialFolder = dir.Path();
  request.filter = "Quorvane height data (*.CTH)|*.CTH|AutoCad DXF data (*.DXF)|*.DXF||";
  request.defaultExtension = "MAP";
  std::string question;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    QTimer::singleShot(0, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        question = plat::FromQString(box->text());
        box->button(QMessageBox::Yes)->click();
      }
    });
    dialog->selectNameFilter(dialog->nameFilters().at(1));
    dialog->selectFile("frommap_d");
    static_cast<QDialog*>(dialog)->accept();
  });
  const auto chosen = service.Choose(request);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(plat::FileNamePart(*chosen), "frommap_d.DXF");
  EXPECT_NE(question.find("frommap_d.DXF"), std::string::npos) << question;
  // With the first type a bare name is a height file.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->selectFile("hill");
    static_cast<QDialog*>(dialog)->accept();
  });
  const auto first = service.Choose(request);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(plat::FileNamePart(*first), "hill.CTH");
}

// Presses a button of the next modal message box once it is up.
void PressLater(QMessageBox::StandardButton which, std::string* seenText) {
  QTimer::singleShot(0, [which, seenText] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    *seenText = plat::FromQString(box->text()) + "|" + plat::FromQString(box->windowTitle());
    box->button(which)->click();
  });
}

TEST(QtMessageService, AnswersWithThePressedButton) {
  plat::QtMessageService service;
  std::string seen;
  PressLater(QMessageBox::No, &seen);
  EXPECT_EQ(service.Show("Save changes?", "Designer", plat::Buttons::YesNoCancel,
                         plat::Icon::Question),
            plat::IdNo);
  EXPECT_EQ(seen, "Save changes?|Designer");
  PressLater(QMessageBox::Retry, &seen);
  EXPECT_EQ(service.Show("x", "c", plat::Buttons::AbortRetryIgnore, plat::Icon::Stop), plat::IdRetry);
  PressLater(QMessageBox::Ok, &seen);
  EXPECT_EQ(service.Show("x", "c", plat::Buttons::Ok, plat::Icon::None), plat::IdOk);
}

// The box's default button is the one Enter presses: No for YesNoDefaultNo, else the first.
TEST(QtMessageService, DefaultButtonFollowsTheButtons) {
  plat::QtMessageService service;
  for (const auto& [buttons, expected] :
       {std::pair{plat::Buttons::YesNoDefaultNo, QMessageBox::No},
        std::pair{plat::Buttons::YesNo, QMessageBox::Yes}}) {
    QMessageBox::StandardButton seenDefault = QMessageBox::NoButton;
    QTimer::singleShot(0, [&seenDefault] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      if (box->defaultButton()) seenDefault = box->standardButton(box->defaultButton());
      box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(service.Show("Replace?", "c", buttons, plat::Icon::Question), plat::IdYes);
    EXPECT_EQ(seenDefault, expected);
  }
}

// The dialog is Qt's own on every desktop, and a filter lists the names of its type in
// either case, as the suite's Windows dialogs do.
TEST(QtFileChoice, AFilterListsNamesInEitherCase) {
  qvtest::TempDir dir;
  for (const char* name : {"a.wrg", "B.WRG", "c.txt"}) dir.Write(name, "x");
  plat::QtFileChoiceService service;
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Open;
  request.initialFolder = dir.Path();
  request.filter = "WAsP V6 grid file (*.WRG)|*.WRG||";
  bool own = false;
  std::set<std::string> listed;
  QElapsedTimer clock;
  clock.start();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    own = dialog->testOption(QFileDialog::DontUseNativeDialog);
    // The dialog's list of files (beside its list of places).
    if (auto* view = dialog->findChild<QListView*>("listView")) {
      const QModelIndex root = view->rootIndex();
      for (int r = 0; r < view->model()->rowCount(root); ++r)
        listed.insert(plat::FromQString(view->model()->index(r, 0, root).data().toString()));
    }
    if (listed.size() >= 2 || clock.elapsed() > 5000) dialog->reject();
  });
  poll.start(20);
  EXPECT_FALSE(service.Choose(request).has_value());
  EXPECT_TRUE(own);
  EXPECT_EQ(listed, (std::set<std::string>{"a.wrg", "B.WRG"}));
}

// A box is as wide as its whole title needs, and comes up with the keyboard on its default
// button, so that Return answers it without a click.
TEST(QtMessageService, ABoxShowsItsWholeTitleAndTakesTheKeyboardOnItsDefault) {
  plat::QtMessageService service;
  int width = -1, wanted = 0;
  bool focused = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || width >= 0 || QApplication::focusWidget() == nullptr) return;
    width = box->width();
    wanted = plat::TitleWidth(box);
    QWidget* focus = QApplication::focusWidget();
    focused = focus == box->defaultButton();
    QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    QCoreApplication::postEvent(focus, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
  });
  poll.start(5);
  EXPECT_EQ(service.Show("Done.", "Quorvane Radar Ceiling Calculation", plat::Buttons::YesNoDefaultNo,
                         plat::Icon::Question),
            plat::IdNo);
  EXPECT_GT(wanted, 0);
  EXPECT_GE(width, wanted);
  EXPECT_TRUE(focused);
}

}  // namespace

#include "platform/ui/printing/rawprint.h"

namespace {

TEST(RawPrint, PlotFilesGoToTheQueueUnchangedByArgumentVector) {
  EXPECT_EQ(plat::RawPrintCommand("/p/plot -x.PLT"),
            (std::vector<std::string>{"lp", "-o", "raw", "--", "/p/plot -x.PLT"}));
  EXPECT_EQ(plat::RawPrintCommand("a.PLT", "plotter"),
            (std::vector<std::string>{"lp", "-o", "raw", "-d", "plotter", "--", "a.PLT"}));
  plat::ScopedScriptedMessages messages;
  EXPECT_TRUE(plat::PrintRawFile("a.PLT", {}, "/bin/true"));
  EXPECT_FALSE(plat::PrintRawFile("a.PLT", {}, "/bin/false"));
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Could not print a.PLT"});
}

}  // namespace
