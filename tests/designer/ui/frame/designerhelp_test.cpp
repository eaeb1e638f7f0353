// The designer's help in its dialogs: its start-up routes help to its own help, F1 in a
// dialog asks for 0x20000 plus the dialog's number, and every number a dialog the designer
// shows carries has its topic in the staged help.
#include "designer/ui/blocks/qvaddblockdlg.h"
#include "designer/ui/dialogs/qvlaynewdialog.h"
#include "designer/ui/frame/qvdesignuiapp.h"
#include "foundation/geometry/mapregion.h"
#include "mapview/ui/dialogs/colourdialog.h"
#include "platform/messagebox.h"
#include "platform/ui/frame/help.h"
#include "tests/support/helptopics.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/support/testpaths.h"

#include <QDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The dialog numbers the windows of these folders give their dialogs (SetHelpId(<number>)).
// Only the designer routes help to dialogs, so the shared library's numbers are its too.
std::set<int> HelpIdsIn(const std::vector<const char*>& folders) {
  std::set<int> ids;
  static const std::regex call(R"(SetHelpId\((\d+)\))");
  for (const char* folder : folders)
    for (const auto& e : fs::recursive_directory_iterator(qvtest::SourcePath(folder))) {
      if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
      const std::string text = qvtest::ReadAll(e.path().string());
      for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
        ids.insert(std::stoi((*it)[1]));
    }
  return ids;
}

TEST(DesignerHelp, EveryDialogNumberHasItsTopic) {
  std::set<int> ids = HelpIdsIn({"designer/ui", "mapview/ui", "foundation/ui"});
  // The layout's colours dialog takes its number from its template.
  ids.insert(qvdlg::CColourDialog().GetHelpId());
  // The noise sheet's pages, New Layout and Add Block of Turbines are among them.
  for (int id : {411, 413, 414, 417, 419, 322, 477, 200}) EXPECT_TRUE(ids.count(id)) << id;
  std::vector<int> contexts;
  for (int id : ids) contexts.push_back(plat::kHelpIdBase + id);
  qvtest::ExpectHelpTopics("qvdesign", contexts);
}

// F1 where the planner types, while New Quorvane Layout or Add Block of Turbines waits,
// asks the route for the dialog's topic.
TEST(DesignerHelp, F1InADialogAsksForItsTopic) {
  std::vector<int32_t> asked;
  plat::SetHelpRoute([&asked](int32_t c) { asked.push_back(c); });
  auto pressF1 = [](plat::Dialog& d) {
    QTimer::singleShot(0, d.GetWindow(), [&d] {
      QDialog* w = d.GetWindow();
      w->activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(w));
      QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_F1);
      d.EndDialog(plat::IdCancel);
    });
    return d.DoModal();
  };
  qvdlg::CQVLayNewDialog layout("SMP");
  EXPECT_EQ(pressF1(layout), plat::IdCancel);
  CMapRegion region;
  region.SetRegion(10000, 20000, 14000, 26000);
  CQVAddBlockDlg block(&region);
  EXPECT_EQ(pressF1(block), plat::IdCancel);
  EXPECT_EQ(asked, (std::vector<int32_t>{0x20142, 0x201DD}));
  plat::SetHelpRoute({});
}

// The start-up's help step installs the route, to the designer's own help: without the
// help file there, a request says so as the help always does.
TEST(DesignerHelp, TheStartUpRoutesHelpToTheDesignersHelp) {
  plat::SetHelpRoute({});
  plat::ScopedScriptedMessages msgs;
  {
    CQvDesignUiApp app;
    app.SetHelpFile();
    ASSERT_TRUE(plat::HasHelpRoute());
    EXPECT_TRUE(plat::RouteHelp(0x20142));
  }
  EXPECT_FALSE(plat::HasHelpRoute());  // gone with the application
}

}  // namespace
