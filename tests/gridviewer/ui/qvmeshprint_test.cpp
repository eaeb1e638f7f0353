// The grid viewer's map export and printing offscreen: the exported image carries the
// grid's shading on both sides of a step, a print goes through the page set-up's texts,
// and the preview hides the rulers only while it is up.
#include "foundation/ui/dialogs/pagesetupsheet.h"
#include "gridviewer/ui/qvmeshapp.h"
#include "gridviewer/ui/qvmeshframe.h"
#include "gridviewer/ui/qvmeshgridview.h"
#include "gridviewer/ui/qvmeshr5doc.h"
#include "mapview/ui/rulerbar.h"
#include "platform/messagebox.h"
#include "platform/ui/printing/defaultprinter.h"
#include "terrain/grids/griddata.h"
#include "terrain/levels/contourcontrol.h"
#include "tests/gridviewer/gridfixture.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QPrintPreviewDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// 11 x 11 heights at 100 m: 10 m west of the middle column, 90 m east of it.
std::string HalvesGrid(const qvtest::TempDir& dir) {
  qvtest::GridShape shape;
  shape.x0 = 500000;
  shape.y0 = 6000000;
  shape.dx = shape.dy = 100;
  shape.title = "Two halves";
  std::vector<int16_t> row(11);
  for (int i = 0; i < 11; ++i) row[size_t(i)] = static_cast<int16_t>(i < 5 ? 10 : i > 5 ? 90 : 50);
  return qvtest::MakeGrid<int16_t>(dir / "halves.gth", shape,
                                   std::vector<std::vector<int16_t>>(11, row));
}

struct PrintFrame {
  CQvMeshApp app;
  CQvMeshFrame frame{app};
  PrintFrame() {
    plat::ResetDefaultPrinter(false);  // the PDF printer: no system printer needed
    frame.Window()->resize(600, 500);
    frame.Window()->show();
    QApplication::processEvents();
  }
  CQvMeshR5Doc& Doc() { return frame.GetDocument(); }
  CQvMeshGridView& View() { return frame.GetView(); }
  bool Enabled(int id) {
    frame.UpdateCommandUI();
    return frame.Command(id)->isEnabled();
  }
};

// Red below 50 m, blue above, opaque.
void TwoBands(CQvMeshGridView& v) {
  CContourControl& cc = *v.m_pContourControl;
  v.m_bGridShown = v.m_bShadeShown = 1;
  v.m_bContourShown = 0;
  v.m_nGridMode = 0;
  cc.m_bShading = 1;
  cc.m_bOpaque = 1;
  cc.m_nTransparency = 0;
  cc.m_nShadeFlags = 0;
  cc.m_pShadeLevels = {0, 50, 100};
  cc.m_nShadeCount = 3;
  cc.m_ppShadeColours = {0xFFFF0000, 0xFF0000FF, 0xFF0000FF};
  cc.m_bShadeChanged = 1;
}

TEST(MeshExportMap, TheImageCarriesTheShadingOnBothSidesOfTheStep) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  PrintFrame f;
  ASSERT_TRUE(f.Doc().OnOpenDocument(HalvesGrid(dir)));
  TwoBands(f.View());
  const std::string out = dir / "map.bmp";
  QTimer::singleShot(0, [out] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("6320")->setText(QString::fromStdString(out));
    dialog->accept();
  });
  messages->QueueAnswer(plat::IdNo);  // a full-colour image
  ASSERT_TRUE(f.Enabled(CQvMeshFrame::ID_EXPORT_MAP));
  f.frame.Command(CQvMeshFrame::ID_EXPORT_MAP)->trigger();
  const QImage image(QString::fromStdString(out));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), f.View().m_nOutputWidthPixels);
  EXPECT_EQ(image.height(), f.View().m_nOutputHeightPixels);
  // The grid spans the image: columns 0..4 of 10 cells hold 10 m, 6..10 hold 90 m.
  const int y = image.height() / 2;
  EXPECT_EQ(image.pixel(image.width() * 15 / 100, y) | 0xFF000000, QColor(255, 0, 0).rgb());
  EXPECT_EQ(image.pixel(image.width() * 85 / 100, y) | 0xFF000000, QColor(0, 0, 255).rgb());
  EXPECT_TRUE(std::filesystem::exists(dir / "map.wld") || std::filesystem::exists(dir / "map.bpw"));
  EXPECT_EQ(f.View().m_bExportMode, 0);
}

TEST(MeshPrint, CommandsFollowTheGridDigitisingAndZoom) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  PrintFrame f;
  struct Row {
    int id;
    bool none, open, digitising, zoom;
  } rows[] = {{CQvMeshFrame::ID_FILE_PRINT, false, true, false, true},
              {CQvMeshFrame::ID_FILE_PRINT_PREVIEW, false, true, false, true},
              {CQvMeshFrame::ID_FILE_PRINT_SETUP, false, true, false, true},
              {CQvMeshFrame::ID_EXPORT_MAP, false, true, false, false}};
  for (const Row& r : rows) EXPECT_EQ(f.Enabled(r.id), r.none) << r.id;
  ASSERT_TRUE(f.Doc().OnOpenDocument(HalvesGrid(dir)));
  for (const Row& r : rows) EXPECT_EQ(f.Enabled(r.id), r.open) << r.id;
  f.View().m_bDigitising = 1;
  for (const Row& r : rows) EXPECT_EQ(f.Enabled(r.id), r.digitising) << r.id;
  f.View().m_bDigitising = 0;
  f.View().m_bZoomMode = 1;
  for (const Row& r : rows) EXPECT_EQ(f.Enabled(r.id), r.zoom) << r.id;
}

TEST(MeshPrint, APrintTakesTheGridsPathTitleAndScaleForTheHeader) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  PrintFrame f;
  const std::string path = HalvesGrid(dir);
  ASSERT_TRUE(f.Doc().OnOpenDocument(path));
  const std::string pdf = dir / "page.pdf";
  EXPECT_EQ(f.frame.OnFilePrint(pdf), 1);
  EXPECT_GT(std::filesystem::file_size(pdf), 0u);
  qvdlg::CPageSetupSheet* sheet = f.app.GetPageSetupSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->m_strRunName, path);
  EXPECT_EQ(sheet->m_strRunTitle, "Two halves");
  EXPECT_EQ(sheet->m_nMapScale, std::abs(f.View().m_nScale));
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];

  // Without data the grid's texts are empty.
  f.Doc().CloseGrid();
  f.frame.PreparePrint();
  EXPECT_EQ(sheet->m_strRunName, "");
  EXPECT_EQ(sheet->m_strRunTitle, "");
}

// Runs the action once a modal dialog is up, then closes it: the preview paints the grid
// (its contours too) before it runs its own loop, so a single queued call can come too early.
void WhenDialogUp(std::function<void(QDialog*)> action) {
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, action] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d && ++*tries < 2000) return;
    timer->stop();
    timer->deleteLater();
    if (!d) return;
    action(d);
    d->reject();
  });
  timer->start(5);
}

TEST(MeshPrint, ThePreviewHidesTheRulersWhileItIsUp) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  PrintFrame f;
  ASSERT_TRUE(f.Doc().OnOpenDocument(HalvesGrid(dir)));
  ASSERT_TRUE(f.frame.HorzRuler()->UpdateVisibleCmd());
  bool shownDuring = true, previewSeen = false;
  WhenDialogUp([&](QDialog* d) {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(d);
    previewSeen = preview != nullptr;
    shownDuring = f.frame.HorzRuler()->UpdateVisibleCmd() || f.frame.VertRuler()->UpdateVisibleCmd();
  });
  f.frame.OnFilePrintPreview();
  EXPECT_TRUE(previewSeen);
  EXPECT_FALSE(shownDuring);
  EXPECT_TRUE(f.frame.HorzRuler()->UpdateVisibleCmd());
  EXPECT_TRUE(f.frame.VertRuler()->UpdateVisibleCmd());

  // Rulers hidden before stay hidden.
  f.frame.Command(CQvMeshFrame::ID_VIEW_MAPSCALES)->trigger();
  ASSERT_FALSE(f.frame.HorzRuler()->UpdateVisibleCmd());
  WhenDialogUp([](QDialog*) {});
  f.frame.OnFilePrintPreview();
  EXPECT_FALSE(f.frame.HorzRuler()->UpdateVisibleCmd());
}

// Save goes through the view's rows: a complete write clears the modification, a file
// that refuses it keeps the document modified with its boundaries.
TEST(MeshSave, TheViewsRowsReachTheFileOrTheModificationIsKept) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  PrintFrame f;
  const std::string path = HalvesGrid(dir);
  ASSERT_TRUE(f.Doc().OnOpenDocument(path));
  auto modify = [&f](int16_t value) {
    auto* row = const_cast<int16_t*>(static_cast<const int16_t*>(f.View().GetRows()[4]));
    row[3] = value;
    f.Doc().File().m_nBoundaries = 2;
    f.Doc().SetModifiedFlag(true);
  };
  modify(77);
  messages->QueueAnswer(plat::IdYes);  // save with the modification
  ASSERT_TRUE(f.Doc().OnSaveDocument(path));
  EXPECT_FALSE(f.Doc().IsModified());
  EXPECT_EQ(f.Doc().File().m_nBoundaries, 0);
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(path, {}, CDAFile::modeRead));
  std::vector<int16_t> row(11);
  ASSERT_EQ(g.ReadRow(5, row.data()), 11);
  EXPECT_EQ(row[3], 77);
  EXPECT_EQ(row[2], 10);
  g.DiscardGrid();

  modify(88);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  messages->Clear();
  messages->QueueAnswer(plat::IdYes);
  EXPECT_FALSE(f.Doc().OnSaveDocument(path));
  EXPECT_TRUE(f.Doc().IsModified());
  EXPECT_EQ(f.Doc().File().m_nBoundaries, 2);
  ASSERT_GE(messages->Texts().size(), 2u);
  EXPECT_EQ(messages->Texts().back().rfind("The grid file could not be saved :", 0), 0u);
  ASSERT_TRUE(g.OpenGrid(path, {}, CDAFile::modeRead));
  ASSERT_EQ(g.ReadRow(5, row.data()), 11);
  EXPECT_EQ(row[3], 77);
  g.DiscardGrid();
}

}  // namespace
