#include "platform/ui/frame/help.h"

#include "platform/messagebox.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/dialogs/propertysheet.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// A small help: contents, two topic pages, one of them with an anchor.
struct SmallHelp {
  qvtest::TempDir dir;
  std::string contents;
  SmallHelp() {
    contents = dir.Write("help/qvtest/index.html",
                         "<html><head><title>Test Help</title></head><body>"
                         "<h1>Contents</h1><a href=\"sheet.html\">Sheet</a></body></html>");
    dir.Write("help/qvtest/sheet.html",
              "<html><head><title>Test Help: the sheet</title></head><body><h1>Sheet</h1>"
              "<h2><a name=\"files\"></a>Files</h2><p>The files page.</p></body></html>");
    dir.Write("help/qvtest/points.html",
              "<html><head><title>Test Help: points</title></head><body>Points</body></html>");
    dir.Write("help/qvtest/map.txt",
              "0x20136 sheet.html#files\r\n131555 points.html\r\n0x20200 gone.html\r\n");
  }
  std::string Url(const std::string& page, const std::string& anchor = {}) const {
    return plat::HelpUrl(dir / ("help/qvtest/" + page), anchor);
  }
};

std::string Title() { return plat::HelpWindowWidget()->windowTitle().toStdString(); }

TEST(HelpWindow, ShowsTheContentsOrTheTopicOfAContextAndSteps) {
  SmallHelp help;
  struct Case {
    int32_t context;
    std::string page, anchor, title;
  } cases[] = {
      {0, "index.html", "", "Test Help"},
      {0x20136, "sheet.html", "files", "Test Help: the sheet"},
      {131555, "points.html", "", "Test Help: points"},
      // A context without a topic, and one whose page is missing, show the contents.
      {0x20999, "index.html", "", "Test Help"},
      {0x20200, "index.html", "", "Test Help"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(plat::OpenHelp(help.contents, c.context)) << c.context;
    EXPECT_EQ(plat::HelpWindowSource(), help.Url(c.page, c.anchor)) << c.context;
    EXPECT_EQ(Title(), c.title) << c.context;
    EXPECT_TRUE(plat::HelpWindowWidget()->isVisible());
  }
  // One window for the process, whose history the buttons walk.
  QWidget* window = plat::HelpWindowWidget();
  ASSERT_TRUE(plat::OpenHelp(help.contents, 131555));
  EXPECT_EQ(plat::HelpWindowWidget(), window);
  plat::PressHelpButton(plat::HelpButton::Back);
  EXPECT_EQ(plat::HelpWindowSource(), help.Url("index.html"));
  plat::PressHelpButton(plat::HelpButton::Forward);
  EXPECT_EQ(plat::HelpWindowSource(), help.Url("points.html"));
  plat::PressHelpButton(plat::HelpButton::Contents);
  EXPECT_EQ(plat::HelpWindowSource(), help.Url("index.html"));
  EXPECT_TRUE(plat::IsHelpWindow(window));
  EXPECT_FALSE(plat::IsHelpWindow(nullptr));
  window->hide();
}

TEST(HelpWindow, AMissingHelpSaysSoAndOpensNothing) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  for (const std::string& path : {dir / "help/qvnone/index.html", std::string(), dir.Path()}) {
    EXPECT_FALSE(plat::OpenHelp(path, 0x20136)) << path;
    EXPECT_EQ(messages->Texts().back(), "HtmlHelp failed to load.") << path;
  }
}

TEST(HelpWindow, OpenedFromAWaitingDialogStaysUsableAndOutlivesIt) {
  SmallHelp help;
  QDialog dialog;
  bool over = false, blockedParent = true;
  QTimer::singleShot(0, &dialog, [&] {
    ASSERT_TRUE(plat::OpenHelp(help.contents, 0x20136));
    QWidget* w = plat::HelpWindowWidget();
    // A window of the waiting dialog's own is not blocked by it.
    over = w->parentWidget() == &dialog && w->isWindow() && w->isVisible();
    dialog.reject();
  });
  dialog.exec();
  EXPECT_TRUE(over);
  QWidget* w = plat::HelpWindowWidget();
  ASSERT_NE(w, nullptr);
  blockedParent = w->parentWidget() != nullptr;
  EXPECT_FALSE(blockedParent);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(plat::HelpWindowSource(), help.Url("sheet.html", "files"));
  w->hide();
}

// F1 in a sheet with Help is its Help button; without Help it does nothing.
TEST(HelpWindow, F1InASheetPressesItsHelp) {
  for (bool withHelp : {true, false}) {
    plat::PropertyPage page("Files");  // outlives the sheet, as the programs' pages do
    plat::PropertySheet sheet("Run Data");
    sheet.AddPage(&page);
    int pressed = 0;
    if (withHelp) sheet.SetHelp([&pressed] { ++pressed; });
    QDialog* w = sheet.GetWindow();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_F1);
    EXPECT_EQ(pressed, withHelp ? 1 : 0);
    w->hide();
  }
}

// The contexts a program's help route was asked for while it was installed.
struct RecordedRoute {
  std::vector<int32_t> asked;
  RecordedRoute() { plat::SetHelpRoute([this](int32_t c) { asked.push_back(c); }); }
  ~RecordedRoute() { plat::SetHelpRoute({}); }
};

// A modal dialog with a help number: F1 where the user types, while it waits, asks the
// route for 0x20000 plus the number; a dialog without one, or a program without a route,
// asks nothing and F1 changes nothing.
TEST(HelpRoute, F1InAWaitingDialogAsksForItsNumber) {
  struct Case {
    int helpId;
    bool routed;
    std::vector<int32_t> asked;
  } cases[] = {{322, true, {0x20142}}, {0, true, {}}, {477, false, {}}};
  for (const Case& c : cases) {
    std::optional<RecordedRoute> route;
    if (c.routed) route.emplace();
    plat::Dialog dialog(nullptr, "New Quorvane Layout");
    auto* edit = new QLineEdit;
    dialog.GetWindow()->layout()->addWidget(edit);
    dialog.AddControl(3220, edit);
    dialog.AddOkCancel();
    dialog.SetHelpId(c.helpId);
    bool pressed = false;
    QTimer::singleShot(0, dialog.GetWindow(), [&] {
      dialog.GetWindow()->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.GetWindow()));
      edit->setFocus();
      QTest::keyClick(edit, Qt::Key_F1);
      pressed = dialog.PressHelp();
      dialog.EndDialog(plat::IdCancel);
    });
    EXPECT_EQ(dialog.DoModal(), plat::IdCancel);
    // The press asks again when there is a route and a number.
    std::vector<int32_t> expected = c.asked;
    if (c.routed && c.helpId) expected.push_back(0x20000 + c.helpId);
    if (route) EXPECT_EQ(route->asked, expected) << c.helpId;
    EXPECT_EQ(pressed, c.routed && c.helpId != 0) << c.helpId;
  }
}

// A sheet without help of its own routes the page in front: its Help button shows once the
// program routes help, and Help and F1 ask for that page's number; a sheet given its own
// help keeps it.
TEST(HelpRoute, ASheetAsksForThePageInFront) {
  RecordedRoute route;
  plat::PropertyPage file("Noise Run File"), calc("Calculation"), plain("Plain");
  file.SetHelpId(419);
  calc.SetHelpId(411);
  plat::PropertySheet sheet("Noise Calculation");
  for (plat::PropertyPage* p : {&file, &calc, &plain}) sheet.AddPage(p);
  QAbstractButton* help = nullptr;
  bool shown = false;
  QTimer::singleShot(0, sheet.GetWindow(), [&] {
    for (QPushButton* b : sheet.GetWindow()->findChildren<QPushButton*>())
      if (b->text() == "Help") help = b;
    shown = help && help->isVisible();
    sheet.GetWindow()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(sheet.GetWindow()));
    QTest::keyClick(sheet.GetWindow(), Qt::Key_F1);
    sheet.SetActivePage(1);
    if (help) help->click();
    sheet.SetActivePage(2);  // a page without a number asks nothing
    sheet.PressHelp();
    sheet.PressCancel();
  });
  sheet.DoModal();
  EXPECT_TRUE(shown);
  EXPECT_EQ(route.asked, (std::vector<int32_t>{0x201A3, 0x2019B}));

  plat::PropertyPage page("Page");  // outlives its sheet, as the programs' pages do
  plat::PropertySheet own("Own help");
  page.SetHelpId(300);
  own.AddPage(&page);
  int pressed = 0;
  own.SetHelp([&pressed] { ++pressed; });
  own.PressHelp();
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(route.asked.size(), 2u);
}

// Without a route the sheet's Help button stays hidden, whatever its pages' numbers.
TEST(HelpRoute, NoRouteNoHelpButton) {
  plat::SetHelpRoute({});
  plat::PropertyPage page("Calculation");
  page.SetHelpId(411);
  plat::PropertySheet sheet("Noise Calculation");
  sheet.AddPage(&page);
  bool shown = true;
  QTimer::singleShot(0, sheet.GetWindow(), [&] {
    shown = false;
    for (QPushButton* b : sheet.GetWindow()->findChildren<QPushButton*>())
      if (b->text() == "Help" && b->isVisible()) shown = true;
    sheet.PressCancel();
  });
  sheet.DoModal();
  EXPECT_FALSE(shown);
  EXPECT_FALSE(plat::RouteHelp(0x2019B));
}

}  // namespace
