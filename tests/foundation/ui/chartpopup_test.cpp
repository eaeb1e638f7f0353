#include "foundation/ui/menuvcpopup.h"
#include "platform/filechoice.h"
#include "platform/ui/drawing/chartwidget.h"
#include "platform/ui/frame/help.h"
#include "platform/ui/dialogs/tableeditor.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// The extension matches in any case and keeps its spelling. A different one is extended, not
// replaced, and bmp without a dot does not count as one.
TEST(ChartPopup, SaveAsExtensionRules) {
  struct Case {
    const char* path;
    const char* want;
  } cases[] = {{"/out/graph", "/out/graph.bmp"},
               {"/out/graph.BMP", "/out/graph.BMP"},
               {"/out/graph.Bmp", "/out/graph.Bmp"},
               {"/out/graph.png", "/out/graph.png.bmp"},
               {"bmp", "bmp.bmp"}};
  for (const auto& c : cases) EXPECT_EQ(qvdlg::CMenuVCPopup::WithChartExtension(c.path, ".bmp"), c.want);
}

TEST(ChartPopup, MenuOffersOnlyWhatTheChartWidgetCanDo) {
  QWidget window;
  qvdlg::CMenuVCPopup popup;
  EXPECT_FALSE(popup.OnCommand(qvdlg::ID_CHART_COPY));  // no chart attached yet
  popup.CreateMenu(&window);
  ASSERT_TRUE(popup.m_bCreated);
  auto actions = popup.GetMenu()->actions();
  ASSERT_EQ(actions.size(), 8);
  EXPECT_EQ(actions[0]->text(), "Chart Designer...");
  EXPECT_EQ(actions[7]->text(), "Paste");
  std::vector<int> enabled;
  for (QAction* a : actions)
    if (a->isEnabled()) enabled.push_back(a->data().toInt());
  EXPECT_EQ(enabled, (std::vector<int>{37011, 37014, 37015, 37016, 37017}));
  plat::ChartWidget chart;
  popup.Attach(&chart);
  // Attaching a chart does not help here: the widget has no wizard, and 37018 is not among the
  // enabled commands above.
  EXPECT_FALSE(popup.OnCommand(qvdlg::ID_CHART_WIZARD));
  EXPECT_FALSE(popup.OnCommand(37018));
}

TEST(ChartPopup, CopyPasteAndSaveAsBitmapOnTheChart) {
  qvtest::TempDir dir;
  plat::ChartWidget chart;
  chart.SetKind(plat::ChartWidget::Kind::Bar);
  chart.SetTitle("Wind rose frequency");
  chart.SetCategories({"N", "E", "S", "W"});
  chart.SetSeries({"Frequency"}, {{10, 20, 30, 40}});
  qvdlg::CMenuVCPopup popup;
  popup.Attach(&chart);
  ASSERT_TRUE(popup.OnCommand(qvdlg::ID_CHART_COPY));
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
            "\tFrequency\r\nN\t10\r\nE\t20\r\nS\t30\r\nW\t40\r\n");
  // Paste reads the layout that copy writes: series names after an empty corner, then a category
  // and its values per row. The 4 by 1 chart becomes 2 by 2, and the zero-based cell 1, 1 is 4.
  QApplication::clipboard()->setText("\tA\tB\r\nx\t1\t2\r\ny\t3\t4\r\n");
  ASSERT_TRUE(popup.OnCommand(qvdlg::ID_CHART_PASTE));
  EXPECT_EQ(chart.ColumnCount(), 2);
  EXPECT_EQ(chart.RowCount(), 2);
  EXPECT_EQ(chart.Value(1, 1), 4.0);
  EXPECT_EQ(chart.SeriesName(0), "A");

  plat::ScopedScriptedFileChoice files;
  // The answer has no extension, so the file read back as graph.bmp also shows that the command
  // adds it.
  files->QueueAnswer(dir / "graph");
  ASSERT_TRUE(popup.OnCommand(qvdlg::ID_CHART_SAVEAS));
  EXPECT_EQ(files->Requests().back().filter, "Windows Bitmap (*.bmp)|*.bmp||");
  QImage saved(QString::fromStdString(dir / "graph.bmp"));
  EXPECT_FALSE(saved.isNull());
  EXPECT_GT(saved.width(), 100);
}

TEST(TableEditor, CellsNumbersAndTabDelimitedCopyPaste) {
  plat::TableEditor t;
  t.SetMaxRow(2);
  t.SetMaxCol(2);
  t.SetNumber(1, 1, 4.5);
  t.SetText(1, 2, "m/s");
  double v = 0;
  EXPECT_TRUE(t.GetNumber(1, 1, v));
  EXPECT_EQ(v, 4.5);
  EXPECT_FALSE(t.GetNumber(1, 2, v));
  EXPECT_FALSE(t.GetNumber(2, 2, v));  // empty
  // Cells count from 1. Two rows pasted at row 2 end at row 3, so the table grows by one.
  t.PasteText(2, 1, "7\t8\r\n9\t10\r\n");
  EXPECT_EQ(t.GetMaxRow(), 3);
  EXPECT_EQ(t.CopyRange(1, 1, 3, 2), "4.5\tm/s\r\n7\t8\r\n9\t10\r\n");
  // A cell outside the table reads as empty text.
  EXPECT_EQ(t.GetText(9, 9), "");
}

TEST(Help, AddressesAFileWithItsTopicAndSaysWhenTheHelpIsMissing) {
  qvtest::TempDir dir;
  // The space is escaped as %20 and the topic becomes the fragment after the # sign.
  EXPECT_EQ(plat::HelpUrl("/q/help file.htm", "Tools"), "file:///q/help%20file.htm#Tools");
  plat::ScopedScriptedMessages messages;
  EXPECT_FALSE(plat::OpenHelp(dir / "missing.htm"));
  EXPECT_EQ(messages->Texts().back(), "HtmlHelp failed to load.");
}

}  // namespace

